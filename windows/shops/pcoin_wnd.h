// The cash shop (window 184): eight goods a page under eight category buttons, a cart
// of up to eight entries, the owned and free cash; and its call button (window 190),
// which only asks the server to open it.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "session/item_info.h"
#include "windows/common/item_base_wnd.h"

class UIEditCtrl;
class UIScrollBar;

class UIpCoinWnd : public UIItemBaseWnd {
public:
    enum : int {
        ID_BUY = 165,
        ID_EMPTY_CART = 327,
        ID_FIRST_PAGE = 328,
        ID_PREV_PAGE = 257,
        ID_NEXT_PAGE = 258,
        ID_LAST_PAGE = 329,
        ID_CATEGORY0 = 330,
        kCategories = 8,
        kPerPage = 8,
        kCartLimit = 8,
    };

    bool IsPlayerDataWnd() override { return true; }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int, int) override {}
    void OnMouseHover(int, int) override {}
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The goods entry under a window point (its index in the goods list), or -1.
    int GoodsAt(int x, int y) const;
    void SelectCategory(int buttonIndex);
    // Moves the cart view by step entries, within 0..4; the scroll bar follows.
    void ScrollCart(int step);
    void EmptyCart();

    UIEditCtrl* m_freeCashEdit = nullptr;
    std::vector<ITEM_INFO> m_cart;
    std::vector<ITEM_INFO> m_goods;
    int16_t m_pageCount = 1, m_page = 1;
    int32_t m_category = 0;
    int32_t m_ownedCash = 0, m_freeCash = 0;
    int64_t m_total = 0;
    int32_t m_cartScroll = 0;
    UIScrollBar* m_cartScrollBar = nullptr;
    int32_t m_selectedButton = 9;
    UIWindow* m_categoryButtons[kCategories] = {};
};

class UIpCoin_CallWnd : public UIFrameWnd {
public:
    enum : int { ID_CALL = 133 };

    void OnCreate(int w, int h) override;
    void OnDraw() override {}
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
};

UIWindow* NewCashShopWindow(int id);
