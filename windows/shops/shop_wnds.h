// The NPC shop's three lists: the goods (or the player's sellable items, or the cash
// shop's goods), the items picked to buy with their total (and, for the cash shop,
// the free cash to spend), and the items picked to sell.
#pragma once

#include <cstdint>
#include <string>

#include "ui/window_factory.h"
#include "windows/common/item_base_wnd.h"

class UICheckBox;
class UIEditCtrl;
class UIStaticText;
struct WndRect;

// The shop's option not to ask amounts.
extern int32_t g_noAskItemCount;

// One purchase of an item is held to this many.
inline constexpr int kMaxSameItemPurchase = 30000;

class UIItemShopWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The height the rows take: below the title bar, above the cash strip and the
    // bottom strip.
    int RowsHeight() const { return m_h - m_cashStrip - m_bottomHeight - 17; }
    // The cash mode's two footer lines: the cash, and the free cash, of the player.
    std::string CashLine();
    std::string FreeCashLine() const;
    // The balloon text of an entry.
    std::string HoverText(const ITEM_INFO& item) const;

    UIStaticText* m_titleText = nullptr;
    UICheckBox* m_noAskCheck = nullptr;
    int32_t m_sellMode = 0;
    WndRect* m_info = nullptr;
    int32_t m_selected = -1;
    int32_t m_bottomHeight = 29;
    int32_t m_cashStrip = 0;
    int32_t m_cashMode = 0;
    // The list its double click moves an entry to, and whether the rows show prices
    // (the conversion NPC's list shows none).
    int m_partnerId = WID_ITEMSELLWND;
    bool m_showPrices = true;
};

class UIItemPurchaseWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The goods of the drag record, count of them, onto the list (or the line saying why
    // not).
    void AddGoods(ITEM_INFO goods);
    // The cash purchase: the free cash asked, the question, and the request.
    void BuyWithCash();
    // Enter in the free-cash edit: its number held to the free cash points.
    void TakeFreeCash();

    UIStaticText* m_totalText = nullptr;
    WndRect* m_info = nullptr;
    int32_t m_selected = -1;
    int32_t m_cashMode = 0;
    UIEditCtrl* m_freeCashEdit = nullptr;
    std::string m_shownTotal;
};

class UIItemSellWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIStaticText* m_totalText = nullptr;
    WndRect* m_info = nullptr;
    int32_t m_selected = -1;
    std::string m_shownTotal;
    // What the conversion NPC's list changes: its title, its first button, whether it
    // writes a total and shows prices, and the goods list it pairs with.
    int m_titleMsg = 168;
    const char* m_okButton = "btn_sell";
    bool m_showPrices = true;
    int m_partnerId = WID_ITEMSHOPWND;
};

// The cash shop's currency: the word of the totals and balloons ("Zeny" outside cash
// mode) and the letter of the rows ("Z").
const char* ShopCurrencyWord(bool cash);
const char* ShopCurrencyLetter(bool cash);
// "Total : %s Zeny" and its cash forms.
std::string ShopTotalText(int64_t total, bool cash);

UIWindow* NewShopWindow(int id);
