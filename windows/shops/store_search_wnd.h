// The store search window: sale or buying stores, an item name (and a card name or
// word), a price range; the hits ten a page, and a double click asks the server to
// show that store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UITextButton;

// An empty text reads as 0; false when the text does not read back as it stands.
bool ReadPriceText(const std::string& text, int32_t& price);

class UISerachStoreInfoWnd : public UIFrameWnd {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kMostIds = 20;
    enum : int { ID_FIND = 306, ID_PREV = 257, ID_NEXT = 258 };
    // UM_UPDATE's wparam 1 codes the server answers with.
    enum : int { kNoStores = 0, kTooMany = 1, kNoMoreSearches = 2, kNotYet = 3, kNoGoods = 4, kFirstPage = 328 };

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The row of the page under (x, y) among the hits held; -1 none.
    int RowAt(int x, int y) const;

    UIRadioBtn* m_saleRadio = nullptr;
    UIRadioBtn* m_buyRadio = nullptr;
    UIEditCtrl* m_cardEdit = nullptr;
    UIEditCtrl* m_itemEdit = nullptr;
    UIEditCtrl* m_minPriceEdit = nullptr;
    UIEditCtrl* m_maxPriceEdit = nullptr;
    UICheckBox* m_partialCheck = nullptr;
    UIBitmapButton* m_findButton = nullptr;
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    int32_t m_page = 1;
    int32_t m_selIndex = -1;
    int32_t m_storeType = 0;
    int32_t m_rowHeight = 25;
    bool m_isSearching = false;
    bool m_isPartial = false;
    std::string m_statusText;

private:
    void Search();
    // What the search found wrong: the status line, and the window ready again.
    void SearchFailed(int msgId);
    void Update(intptr_t fromServer, intptr_t code);
    void Close();
    void ShowStore(size_t hit);
    // The find button and the further edits are off while the item name is empty.
    void ApplyItemTextState();
    size_t FirstHitOfPage() const { return static_cast<size_t>(m_page - 1) * kRowsPerPage; }
};

UIWindow* NewStoreSearchWindow(int id);
