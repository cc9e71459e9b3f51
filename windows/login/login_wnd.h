// The login window (window 3): a user id and a password handed to the login mode,
// the user id remembered in the registry when asked, the member-registration page and
// the intro movie. No step of the login flow opens it; it is made when asked for.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"

class UICheckBox;
class UIEditCtrl;

class UILoginWnd : public UIFrameWnd {
public:
    enum : int { ID_CONNECT = 127, ID_REQUEST = 208, ID_INTRO = 226 };

    UILoginWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void LoadRegistry();
    void SaveRegistry();
    void OpenRegistrationPage();

    UIEditCtrl* m_userIdEdit = nullptr;
    UIEditCtrl* m_passwordEdit = nullptr;
    UIWindow* m_cancelButton = nullptr;
    UICheckBox* m_saveIdBox = nullptr;
    int m_isSaveId = 0;
};
