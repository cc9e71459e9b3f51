// The tool-tip window (window 9): a framed box with two placeholder lines and OK and
// Cancel buttons; either button removes it. The factory makes a new one on every call.
#pragma once

#include "ui/frame_wnd.h"

class UIListBox;

class UIToolTipWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIListBox* m_list = nullptr;
};
