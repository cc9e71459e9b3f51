/*
 * Runs five small text-entry windows and turns their OK into a mode message or a session change.
 * OnCreate makes the edit and gives it the focus; for four of the windows a setup message then
 * names the target (a chat room, a skill, or a skill with its cell), and UM_COMMAND with ID_OK
 * acts on the typed text. Text travels to SendModeMsg as a pointer into a local string, so it is
 * good only until that call returns. The automatic reply differs: it needs no target and keeps its
 * text in g_session.
 */
#include "windows/npc/input_dialog_wnds.h"

#include <cstring>
#include <string>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/zone_packets.h"
#include "net/login_mode.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/login_wnd_common.h"

namespace {

constexpr int kEditGrey = 232;
constexpr int kSkillEditGrey = 242;
constexpr int kPasswordLimit = 8;
constexpr int kSkillNameLimit = 255;
constexpr int kAutoReplyLimit = 100;
constexpr int kGroundTextLimit = 78;
// (255, 255, 100): the colour of the automatic reply's on and off lines.
constexpr uint32_t kAutoReplyLineColour = 0x64FFFF;

// The edit is handed to the parent through AddChild and the returned pointer is for the window's
// own use. One grey level fills all three colour channels, and the height is fixed at 16.
UIEditCtrl* AddLineEdit(UIWindow* parent, int x, int y, int w, int limit, int grey) {
    auto* edit = new UIEditCtrl;
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->SetMaxLength(limit);
    edit->SetBackColor(grey, grey, grey);
    parent->AddChild(edit);
    return edit;
}

void PromptText(UIWindow& w, const char* text) { w.TextOut(15, 6, text, 0, 0, 12, 0); }

}  // namespace

// ---- UIPasswordWnd (29) ----

// Shown and hidden as a plain window: none of the amount dialog's filling.
void UIPasswordWnd::SetShow(int shown) { UIWindow::SetShow(shown); }

// Unlike its neighbours this dialog makes its prompt a child control, so OnDraw paints only the
// box. The room id starts at 0, so UM_SETCHATROOMID has to come after creation.
void UIPasswordWnd::OnCreate(int w, int h) {
    m_prompt = new UIStaticText;
    m_prompt->Create(w - 30, 15);
    m_prompt->Move(15, 6);
    AddChild(m_prompt);
    m_prompt->SetText(MsgStr(15), 0);

    m_edit = AddLineEdit(this, 15, 22, 90, kPasswordLimit, kEditGrey);
    // The mask changes only what is shown; GetText below still yields the typed characters for the
    // request.
    m_edit->m_maskchar = '*';
    g_windowMgr.SetFocusEdit(m_edit);

    AddLoginButton(this, "", "btn_ok", ID_OK, w - 55, h - 32);
    m_defPushId = ID_OK;
    m_roomId = 0;
}

void UIPasswordWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

int UIPasswordWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_SETCHATROOMID: m_roomId = static_cast<uint32_t>(wparam); return 0;
    case UM_COMMAND: {
        if (wparam != ID_OK || !m_edit) return 0;
        // Copied out first, because the edit goes away with the window on the next line.
        std::string typed = m_edit->GetText();
        g_windowMgr.DeleteWindow(WID_PASSWORDWND);
        SendModeMsg(MM_REQ_ENTER_CHATROOM, static_cast<intptr_t>(m_roomId), reinterpret_cast<intptr_t>(typed.c_str()));
        // The typed password does not outlive its request.
        ClearSecret(typed.data(), typed.size());
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UISkillNameChangeWnd (55) ----

void UISkillNameChangeWnd::OnCreate(int w, int h) {
    m_edit = AddLineEdit(this, 15, 22, 203, kSkillNameLimit, kEditGrey);
    g_windowMgr.SetFocusEdit(m_edit);
    m_edit->SelectAll();
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 55, h - 32);
    m_defPushId = ID_OK;
    // With -1 here, OK closes the dialog without a request until UM_SETSKILLINFO has named a
    // skill.
    m_skillId = -1;
}

// The prompt is the skill's name as it was when UM_SETSKILLINFO came, so it stays readable while
// the edit below it is overwritten.
void UISkillNameChangeWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    PromptText(*this, m_skillName.c_str());
}

int UISkillNameChangeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                  intptr_t extra2) {
    switch (msg) {
    case UM_SETSKILLINFO:
        m_skillId = static_cast<int32_t>(wparam);
        m_skillName = GetSkillName(m_skillId);
        if (m_edit) {
            m_edit->SetText(m_skillName.c_str());
            g_windowMgr.SetFocusEdit(m_edit);
            // SetText has replaced the contents, so the selection is made again; the first key
            // typed then replaces the whole old name.
            m_edit->SelectAll();
        }
        Invalidate();
        return 0;
    case UM_COMMAND: {
        if (wparam != ID_OK) return 0;
        const std::string text = m_edit ? m_edit->GetText() : std::string();
        // The id and the text are taken into locals because the window is deleted before the
        // request is posted.
        const int32_t skill = m_skillId;
        g_windowMgr.DeleteWindow(WID_SKILLNAMECHANGEWND);
        // An empty name or an unset skill still closes the dialog, but nothing is posted.
        if (skill != -1 && !text.empty()) SendModeMsg(MM_SKILL_RENAME, skill, reinterpret_cast<intptr_t>(text.c_str()));
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIAutoMessageWnd (116) ----

void UIAutoMessageWnd::OnCreate(int w, int h) {
    m_edit = AddLineEdit(this, 15, 22, 203, kAutoReplyLimit, kEditGrey);
    // The current reply is offered for editing, and selecting it all below lets the player either
    // keep it or type over it.
    m_edit->SetText(g_session.m_autoReplyText.c_str());
    // The box opens from a chat command: what is typed next is its text.
    g_windowMgr.SetFocusEdit(m_edit);
    m_edit->SelectAll();
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 55, h - 32);
    m_defPushId = ID_OK;
}

void UIAutoMessageWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    PromptText(*this, MsgStr(944));
}

// OK only stores the text, even an empty one, in g_session.m_autoReplyText and reports it with a
// chat line; no mode message is posted from here. Commands other than ID_OK are swallowed.
int UIAutoMessageWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    if (wparam != ID_OK) return 0;
    if (m_edit) g_session.m_autoReplyText = m_edit->GetText();
    const std::string line = MsgStr(942);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), kAutoReplyLineColour);
    g_windowMgr.FocusFirstEdit();
    g_windowMgr.DeleteWindow(WID_AUTOMESSAGEWND);
    return 0;
}

// ---- UITalkboxTrapInputWnd (84) and UIGraffiStrboxWnd (101) ----

void UITalkboxTrapInputWnd::OnCreate(int, int) {
    // The positions are fixed and the size passed in is ignored, so the frame has to be large
    // enough for an edit ending at x 262 (22 + 240) and a button row at y 96.
    m_edit = AddLineEdit(this, 22, 50, 240, kGroundTextLimit, kSkillEditGrey);
    g_windowMgr.SetFocusEdit(m_edit);
    AddLoginButton(this, "", "btn_ok", ID_OK, 189, 96);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 234, 96);
    m_defPushId = ID_OK;
}

void UITalkboxTrapInputWnd::DrawRaisedText(int x, int y, const char* text) {
    // The white copy has to come first; drawn second it would cover parts of the black text.
    TextOut(x + 1, y + 1, text, 0, 0, 12, 0xFFFFFF);
    TextOut(x, y, text, 0, 0, 12, 0);
}

// The two caption lines are virtual so that a derived window can change them while sharing the
// rest of OnDraw, the edit and the command handling.
void UITalkboxTrapInputWnd::DrawPrompt() {
    DrawRaisedText(16, 2, MsgStr(435));
    DrawRaisedText(16, 22, MsgStr(436));
}

void UIGraffiStrboxWnd::DrawPrompt() { DrawRaisedText(16, 22, MsgStr(436)); }

void UITalkboxTrapInputWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    DrawBackground(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    DrawPrompt();
}

int UITalkboxTrapInputWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                   intptr_t extra2) {
    switch (msg) {
    case UM_SETSKILLINFO:
        // The caller's record must hold four 32-bit words, since 16 bytes are copied whatever it
        // points to. A null record leaves the earlier target in place.
        if (const auto* record = reinterpret_cast<const int32_t*>(wparam)) std::memcpy(m_skill, record, sizeof m_skill);
        return 0;
    case UM_COMMAND:
        if (wparam == ID_CANCEL) {
            // Removed by pointer and not by id, because this code serves both window 84 and window
            // 101.
            g_windowMgr.RemoveWindow(this);
        } else if (wparam == ID_OK) {
            const std::string text = m_edit ? m_edit->GetText() : std::string();
            // The request only borrows the text's characters, so both locals must live until
            // SendModeMsg returns. Building them before RemoveWindow also means nothing is read
            // from the window after it has gone.
            const GroundSkillRequest request{m_skill[0], m_skill[1], m_skill[2], m_skill[3], text.c_str()};
            g_windowMgr.RemoveWindow(this);
            SendModeMsg(MM_USESKILL_GROUND_TEXT, reinterpret_cast<intptr_t>(&request));
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// The new window has not been through OnCreate, so its control pointers are still null. Ids
// outside the five give null.
UIWindow* NewInputDialogWindow(int id) {
    switch (id) {
    case WID_PASSWORDWND: return new UIPasswordWnd;
    case WID_SKILLNAMECHANGEWND: return new UISkillNameChangeWnd;
    case WID_AUTOMESSAGEWND: return new UIAutoMessageWnd;
    case WID_TALKBOXTRAPINPUTWND: return new UITalkboxTrapInputWnd;
    case WID_GRAFFISTRBOXWND: return new UIGraffiStrboxWnd;
    default: return nullptr;
    }
}
