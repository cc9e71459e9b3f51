// The amount dialog (window 15): when an item window takes a dragged stack whose
// amount must be chosen, it shows this dialog and tells it the purpose of the amount.
// OK clamps the typed number to what the source holds, stores it as the drag's count
// and hands the drop to the target window; the dialog also asks the amount of an item
// dropped on the ground. And the edit control that hands wheel turns to its parent.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/edit_ctrl.h"
#include "ui/frame_wnd.h"

class UIStaticText;
class UIBitmapButton;

// The purposes of an amount (UM_SETDROPCNTTYPE).
enum : int {
    DROPCNT_GROUND = 0,
    DROPCNT_TO_PURCHASE = 1,
    DROPCNT_TO_SELL = 2,
    DROPCNT_PURCHASE_TO_GOODS = 3,
    DROPCNT_SELL_TO_GOODS = 4,
    DROPCNT_TO_TRADE = 5,
    DROPCNT_TO_INVENTORY = 6,
    DROPCNT_TO_STORAGE = 7,
    DROPCNT_TO_CART = 8,
    DROPCNT_TO_SHOPMAKE = 9,
    DROPCNT_TO_VENDMIRROR = 10,
    DROPCNT_TO_VENDGOODS = 11,
    DROPCNT_TO_VENDPURCHASE = 12,
    DROPCNT_TO_MAIL = 13,
    DROPCNT_SELL2_TO_GOODS2 = 15,
    DROPCNT_TO_SELL2 = 16,
    DROPCNT_TO_BUYSELL = 17,
    DROPCNT_TO_BUYSELLMIRROR = 18,
    DROPCNT_TO_CASHSHOP = 19,
};

// A decimal amount as typed: leading blanks, an optional sign, digits; anything else
// ends the number, no digits read as 0, and the value saturates instead of overflowing.
int ParseAmount(const std::string& text);

class UIItemDropCntWnd : public UIFrameWnd {
public:
    UIItemDropCntWnd() = default;

    void SetShow(int shown) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int GetPurpose() const { return m_state; }

    UIEditCtrl* m_countEdit = nullptr;
    UIStaticText* m_nameText = nullptr;

private:
    // The drag's count in the edit, focused and selected, and the dragged item's name.
    void FillFromDrag();
    void ApplyAmount(int n);
};

class UIEditCtrlWheel : public UIEditCtrl {
public:
    void OnWheel(int delta) override;
};
