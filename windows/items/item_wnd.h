// The inventory window (window 8): the player's carried items in a grid on three
// tabs (usable, equipment, other). A double click uses or wears an item, a press
// drags it (to the short-cut bar, the equipment, the ground, a shop), a right click
// describes it; it takes items dragged in from the equipment, the storage, the cart
// and the mail. It folds to its title bar and keeps its place, height and tab.
#pragma once

#include <cstdint>

#include "windows/common/item_base_wnd.h"

struct ITEMWNDINFO;
class UITab;
class UIBitmapButton;

class UIItemWnd : public UIItemBaseWnd {
public:
    UIItemWnd() = default;

    bool IsPlayerDataWnd() override { return true; }
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // Whether an item type shows on a tab with the three sub-filters.
    static bool PassesTabFilter(int type, int tab, const int32_t filters[3]);
    // A saved record this window can take: the record's own test and a size the grid
    // can have (folded to the title bar or unfolded).
    static bool IsUsableRecord(const ITEMWNDINFO& info);

    ITEMWNDINFO* m_info = nullptr;
    UITab* m_tabCtrl = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int32_t m_typeFilter[3] = {};
    int32_t m_curTab = 0;
    int32_t m_orgHeight = 0;

private:
    void Refresh();
    void Fold();
    void OnResize(int width, int height);
    void TakeDrop();
};
