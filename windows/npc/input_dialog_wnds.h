// The one-line dialogs of the play screen besides the NPC answers: the password of a
// private chat room, a new name for a skill, the automatic whisper reply, and the
// message the talkie-box and graffiti ground skills leave on their cell. Each is a
// small frame with a prompt, one edit and OK; what OK does is the window's own.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"

class UIEditCtrl;
class UIStaticText;

// Window 29: the password of the chat room the sign was double-clicked on. OK posts
// MM_REQ_ENTER_CHATROOM with the room id and the typed text, after closing.
class UIPasswordWnd : public UIItemDropCntWnd {
public:
    void SetShow(int shown) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIStaticText* m_prompt = nullptr;
    UIEditCtrl* m_edit = nullptr;
    uint32_t m_roomId = 0;
};

// Window 55: a new name for a skill (UM_SETSKILLINFO with the skill id).
class UISkillNameChangeWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIEditCtrl* m_edit = nullptr;
    int32_t m_skillId = -1;
    std::string m_skillName;
};

// Window 116: the text the automatic reply answers whispers with.
class UIAutoMessageWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIEditCtrl* m_edit = nullptr;
};

// Window 84: the talkie box's message, for the cell the skill was aimed at
// (UM_SETSKILLINFO with the four words skill id, cell x, cell y, level). OK removes the
// window and posts MM_USESKILL_GROUND_TEXT; Cancel only removes it.
class UITalkboxTrapInputWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIEditCtrl* m_edit = nullptr;
    int32_t m_skill[4] = {0, 0, 0, 0};

protected:
    // The caption lines over the edit.
    virtual void DrawPrompt();
    // A text in white one pixel right and down, then in black.
    void DrawRaisedText(int x, int y, const char* text);
};

// Window 101: the graffiti's message; the talkie box without its title line.
class UIGraffiStrboxWnd : public UITalkboxTrapInputWnd {
protected:
    void DrawPrompt() override;
};

// The window of one of the ids 29, 55, 84, 101 and 116, or null.
UIWindow* NewInputDialogWindow(int id);
