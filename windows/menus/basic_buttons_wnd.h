// The strip of window buttons under the basic information window (window 182, placed
// by the script's GetWindowInfo), drawn straight to the screen with a translucent
// colour that turns opaque while the pointer is on a button; and the picture button
// that shows or hides another window (no window of the client makes one).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIBitmapButton;

class UIButtonsOfBasicWnd : public UIFrameWnd {
public:
    static constexpr uint32_t kIdleColor = 0x90FFFFFF;
    static constexpr uint32_t kHoverColor = 0xFFFFFFFF;
    static constexpr int kButtonCount = 8;

    void OnCreate(int w, int h) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void LayoutButtons();
    // Each button's picture on the screen at its place, in the draw colour.
    void DrawToScreen();

    std::array<UIBitmapButton*, kButtonCount> m_buttons{};
    UIBitmapButton* m_bookingButton = nullptr;
    uint32_t m_drawColor = kIdleColor;
};

// The window a command of the strip toggles, or -1.
int BasicStripTarget(int command);

class UIMiniBtnWnd : public UIFrameWnd {
public:
    static constexpr int kToggleCommand = 212;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // Keeps both names only when both pictures load.
    void SetBitmaps(const std::string& on, const std::string& off);

    std::string m_onBitmap;
    std::string m_offBitmap;
    int32_t m_targetId = -1;
};
