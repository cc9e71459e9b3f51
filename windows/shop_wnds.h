// The NPC shop's three lists: the goods (or the player's sellable items), the items
// picked to buy with their total, and the items picked to sell.
#pragma once

#include <cstdint>
#include <string>

#include "windows/item_base_wnd.h"

class UICheckBox;
class UIEditCtrl;
class UIStaticText;

// The shop's option not to ask amounts.
extern int32_t g_noAskItemCount;

// One purchase of an item is held to this many.
inline constexpr int kMaxSameItemPurchase = 30000;

class UIItemShopWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIStaticText* m_titleText = nullptr;
    UICheckBox* m_noAskCheck = nullptr;
    int32_t m_sellMode = 0;
    int32_t m_selected = -1;
    int32_t m_bottomHeight = 29;
    int32_t m_cashStrip = 0;
    int32_t m_cashMode = 0;
};

class UIItemPurchaseWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The goods of the drag record, count of them, onto the list (or the line saying why
    // not).
    void AddGoods(ITEM_INFO goods);

    UIStaticText* m_totalText = nullptr;
    int32_t m_selected = -1;
    int32_t m_cashMode = 0;
    UIEditCtrl* m_freeCashEdit = nullptr;
    std::string m_shownTotal;
};

class UIItemSellWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIStaticText* m_totalText = nullptr;
    int32_t m_selected = -1;
    std::string m_shownTotal;
};

// "Total : %s Zeny" and its cash forms.
std::string ShopTotalText(int64_t total, bool cash);

UIWindow* NewShopWindow(int id);
