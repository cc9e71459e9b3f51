// The e-mail address (or birth date) box that asks before a character is deleted: the
// modal box of UIWindowMgr::AskEmailAddress. OK hands the typed text to the login mode
// (MM_SETEMAIL); every button answers the box with its id.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"

class UIEditCtrl;

class UIEmailAddressWnd : public UIFrameWnd {
public:
    UIEmailAddressWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIEditCtrl* m_edit = nullptr;
};

// UIWindowSeam::newEmailAddressWnd: constructed only.
UIWindow* NewEmailAddressWnd();
