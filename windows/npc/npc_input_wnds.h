// The two one-line answers an NPC asks for: a number and a text.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"

class UIEditCtrl;

class UINpcEditDialogWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIEditCtrl* m_edit = nullptr;
    // Starts with all bits set, so an NPC id of 0 can be told apart from one not yet assigned.
    uint32_t m_npcId = 0xffffffff;

protected:
    void MakeEdit(int w, int maxLength, const char* text);
};

// Shares the base's edit pointer, NPC id and MakeEdit, and overrides creation, drawing and message
// handling with its own versions.
class UINpcTextEditDialogWnd : public UINpcEditDialogWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
};

UIWindow* NewNpcInputWindow(int id);
