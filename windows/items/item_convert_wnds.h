// The item-conversion NPC's pair of lists: the player's items it takes, and the items
// picked to be converted with the exchange and cancel buttons.
#pragma once

#include <cstdint>

#include "windows/shops/shop_wnds.h"

class UIItemShopWnd2 : public UIItemShopWnd {
public:
    UIItemShopWnd2() {
        m_partnerId = WID_ITEMSELLWND2;
        m_showPrices = false;
    }
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
};

class UIItemSellWnd2 : public UIItemSellWnd {
public:
    UIItemSellWnd2() {
        m_titleMsg = 1569;
        m_okButton = "btn_exchange";
        m_showPrices = false;
        m_partnerId = WID_ITEMSHOPWND2;
    }
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_npcId = 0;
};

UIWindow* NewItemConvertWindow(int id);
