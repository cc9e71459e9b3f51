// The character rename window (window 128): a new name for the character chosen in
// the character select window, sent to the character server (0x28d); the login mode
// then asks for the confirmation with g_renameCharId and g_renameNewName.
#pragma once

#include <cstdint>

#include "net/login_mode.h"
#include "ui/frame_wnd.h"

class UIBitmapEditCtrl;

class UIChangeNameWnd : public UIFrameWnd {
public:
    UIChangeNameWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIWindow* m_okButton = nullptr;
    UIWindow* m_cancelButton = nullptr;
    UIBitmapEditCtrl* m_nameEdit = nullptr;
    // The login mode's character-name buffer (MM_GETCHARNAME), asked at creation.
    char* m_modeCharName = nullptr;
    CHARACTER_INFO* m_slotRecord = nullptr;
    CHARACTER_INFO m_recordCopy;
    char m_newName[24] = {};

private:
    void Rename();
};
