// The status window (window 11): the six base stats with their bonuses and raise
// costs, the combat values, the free status points and the guild name, with one raise
// button per stat. It hangs below the equipment window, which opens, closes and moves
// it; it has no drag of its own.
//
// Takes: the session's status values, the guild record (its name), the game mode (the
// status-up request), the snap manager.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"

struct STATUSWNDINFO;
class UIBitmapButton;

class UIStatusWnd : public UIFrameWnd {
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 103;
    static constexpr int kFoldedHeight = 17;
    static constexpr int kFirstRaiseButton = 146;

    UIStatusWnd() = default;

    bool IsPlayerDataWnd() override { return true; }
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnMouseHover(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // A saved record fits this window: 280 wide, unfolded or folded, on the screen.
    static bool IsRecordValid(const STATUSWNDINFO& r);
    // The record's defaults for this window (hidden).
    static void SetRecordDefault(STATUSWNDINFO& r);
    // Whether row n's raise button is shown.
    static bool CanRaise(int n);

    STATUSWNDINFO* m_info = nullptr;
    UIBitmapButton* m_raiseButtons[6] = {};
    int32_t m_orgHeight = kHeight;

private:
    void Fold();
    void UpdateStatButtons();
};
