/*
 * Asks for a number and reports it back as a mode message. OpenCountWnd creates the box and then
 * configures it with messages: the mode message to send, the prompt and the starting number. Enter
 * and Escape are turned into button commands, so a single branch sends the answer and closes the
 * box.
 */
#include "windows/common/cnt_wnd.h"

#include <cstdlib>
#include <string>

#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kWidth = 182, kHeight = 46;
constexpr int kDigits = 6;
constexpr int kEditGrey = 232;

}  // namespace

void UICntWnd::OnCreate(int w, int) {
    auto* prompt = new UIStaticText;
    prompt->Create(w - 30, 15);
    prompt->Move(15, 6);
    AddChild(prompt);
    m_prompt = prompt;

    auto* edit = new UIEditCtrl;
    edit->Create(80, 16);
    edit->Move(15, 22);
    edit->SetMaxLength(kDigits);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    AddChild(edit);
    m_edit = edit;
    g_windowMgr.SetFocusEdit(edit);
    edit->SelectAll();

    AddLoginButton(this, "", "btn_ok", ID_OK, w - 55, kHeight - 32);
}

void UICntWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

int UICntWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_INIT: m_modeMsg = static_cast<int32_t>(wparam); return 0;
    case UM_ADDTEXT:
        if (m_prompt)
            m_prompt->SetText(reinterpret_cast<const char*>(wparam) ? reinterpret_cast<const char*>(wparam) : "", 0);
        return 0;
    case UM_SETNUMBER:
        if (m_edit) {
            m_edit->SetText(std::to_string(wparam).c_str());
            // Selected again after the text changes, so that typing replaces the proposed number.
            m_edit->SelectAll();
        }
        return 0;
    case UM_ENTER: return SendMsg(this, UM_COMMAND, ID_OK, 0, 0, 0);
    case UM_ESCAPE: return SendMsg(this, UM_COMMAND, ID_NONE, 0, 0, 0);
    case UM_COMMAND:
        if (wparam == ID_OK && m_edit) {
            // The edit takes six characters, so a typed number stays within 999999 and fits an
            // int. An empty or non-numeric text is read as 0 and is still sent.
            const int number = std::atoi(m_edit->GetText().c_str());
            SendModeMsg(m_modeMsg, number, 0, 0);
        }
        g_windowMgr.RemoveWindow(this);
        return 0;
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

UIWindow* OpenCountWnd(int modeMsg, const char* prompt, int number) {
    auto* window = new UICntWnd;
    window->Create(kWidth, kHeight);
    // Multiplying before dividing matters, as 200 / 480 alone would be 0. A 1024 x 768 screen
    // gives (392, 320).
    window->Move((UIScreenWidth() - 640) / 2 + 200, 200 * UIScreenHeight() / 480);
    g_windowMgr.AddWindow(window);
    window->SendMsg(nullptr, UM_INIT, modeMsg, 0, 0, 0);
    window->SendMsg(nullptr, UM_ADDTEXT, reinterpret_cast<intptr_t>(prompt), 0, 0, 0);
    window->SendMsg(nullptr, UM_SETNUMBER, number, 0, 0, 0);
    return window;
}
