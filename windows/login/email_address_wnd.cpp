/*
 * Asks one question in a modal box: on OK the typed text is passed to the login mode, and the
 * pressed button's id then becomes the modal result.
 */
#include "windows/login/email_address_wnd.h"

#include <string>

#include "app/client_info.h"
#include "app/msg_str.h"
#include "net/login_mode.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kLimit = 49;
constexpr int kEditGrey = 232;

}  // namespace

UIEmailAddressWnd::UIEmailAddressWnd() { m_defPushId = ID_OK; }

void UIEmailAddressWnd::OnCreate(int w, int h) {
    auto* edit = new UIEditCtrl;
    edit->Create(203, 16);
    edit->Move(15, 22);
    edit->SetMaxLength(kLimit);
    edit->m_maskchar = '*';
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    AddChild(edit);
    m_edit = edit;
    g_windowMgr.SetFocusEdit(edit);
    edit->SelectAll();
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 55, h - 28);
    m_defPushId = ID_OK;
}

void UIEmailAddressWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    TextOut(15, 6, MsgStr(g_serviceType == ServiceType::Korea ? 1815 : 299), 0, 0, 12, 0);
}

int UIEmailAddressWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    // Only OK sends the text; for another button the id alone is the answer.
    if (wparam == ID_OK && m_edit) {
        // The mode keeps its own bounded copy; this one does not outlive the answer.
        std::string text = m_edit->GetText();
        // The mode gets a bare pointer into the local string, which is wiped right after the call,
        // so it has to take the text over before SendModeMsg returns.
        SendModeMsg(MM_SETEMAIL, reinterpret_cast<intptr_t>(text.c_str()));
        ClearSecret(text.data(), text.size());
    }
    // Set after the text is delivered, so an OK result means the mode has already been given it.
    g_modalResult = static_cast<int>(wparam);
    return 0;
}

UIWindow* NewEmailAddressWnd() { return new UIEmailAddressWnd; }
