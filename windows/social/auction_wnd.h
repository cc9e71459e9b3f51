// The auction house: the auction window (UIAuctionWnd, 120) with its four tabs (search,
// register, my sales, my bids), the confirmation of one action on one auction
// (UIAuctionMsgWnd, 121) and the bitmap pop-up menu (UIImgMenuWnd, 122) the search tab
// opens on a row. The lists are the session's; every request goes to the game mode.
#pragma once

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIBitmapButton2;
class UIEditCtrl;
class UIImgMenu;
class UIRadioBtn;
class UITextButton;
struct AuctionRecord;

// An auction record's item: none (index 0) when its item id is 0.
ITEM_INFO AuctionItem(const AuctionRecord& record);

class UIAuctionWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 5;
    enum Tab : int32_t { kView = 0, kAdd = 1, kSelling = 2, kBuying = 3 };
    enum : int {
        kTabView = 252,
        kTabAdd = 253,
        kTabSell = 254,
        kTabBuy = 255,
        kNameButton = 256,
        kPrevPage = 257,
        kNextPage = 258,
        kAddButton = 259,
        kFinishButton = 260,
        kBuyButton = 261,
        kSearchButton = 262,
    };
    static constexpr int kMaxPrice = 999999999;
    static constexpr int kMaxHours = 48;
    static constexpr int kFeePerHour = 12000;

    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The add tab's edits as they show without the focus: the price comma-grouped and
    // capped, the buy-now price at least the price + 1, the hours within 0 .. 48.
    void TidyAddEdits();
    // The fee the hours typed cost.
    int Fee() const;
    // The item being offered is emptied and the window laid out again.
    void ClearAddItem();
    // Selects the record of an auction id; false when the page has none.
    bool Select(int auctionId);
    void Layout();

    UIBitmapButton2* m_icons[kRows] = {};
    UITextButton* m_names[kRows] = {};
    UITextButton* m_sellers[kRows] = {};
    UITextButton* m_buyers[kRows] = {};
    UIBitmapButton2* m_addIcon = nullptr;
    UITextButton* m_addName = nullptr;
    UITextButton* m_playerName = nullptr;
    UIEditCtrl* m_priceEdit = nullptr;
    UIEditCtrl* m_buyNowEdit = nullptr;
    UIEditCtrl* m_hoursEdit = nullptr;
    UIEditCtrl* m_searchEdit = nullptr;
    UIBitmapButton* m_searchButton = nullptr;
    UIBitmapButton* m_addButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_finishButton = nullptr;
    UIBitmapButton* m_buyButton = nullptr;
    UITextButton* m_prev = nullptr;
    UITextButton* m_next = nullptr;
    UIRadioBtn* m_classRadios[4] = {};
    UIRadioBtn* m_modeRadios[2] = {};
    int32_t m_tab = kView;
    int32_t m_page = 1;
    int32_t m_pageCount = 0;
    int32_t m_searching = 0;
    int32_t m_selRow = -1;
    int32_t m_selAuctionId = 0;  // 0: nothing selected
    int32_t m_classIndex = 0;
    int32_t m_modeIndex = 0;
    ITEM_INFO m_addItem;  // placed when its index is not 0

private:
    const AuctionRecord* SelectedRecord() const;
    void Search(int type, intptr_t value);
    void OpenMessage(int mode, const AuctionRecord* record, bool buyNowPrice);
    void Register();
    void DropItem();
    void Command(UIWindow* sender, int id);
    void CloseImageMenu();
};

class UIAuctionMsgWnd : public UIFrameWnd {
public:
    enum Mode : int32_t { kBid = 0, kBuyNow = 1, kFinish = 2, kRebid = 3 };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIBitmapButton* m_ok = nullptr;
    UIEditCtrl* m_amountEdit = nullptr;
    int32_t m_mode = kBid;
    int32_t m_price = 0;
    int32_t m_auctionId = 0;
    std::string m_itemName;
};

class UIImgMenuWnd : public UIFrameWnd {
public:
    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIImgMenu* m_menu = nullptr;
};
