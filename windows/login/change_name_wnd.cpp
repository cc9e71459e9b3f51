/*
 * Takes a new name for one character record and sends the rename request. UM_SETINFO supplies the
 * record and fills the edit, so it has to come after OnCreate for the old name to show. OK checks
 * the text, puts it into a private copy of the record, sends it, and leaves the character id and
 * name in globals for the later confirmation.
 */
#include "windows/login/change_name_wnd.h"

#include <algorithm>
#include <string>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "windows/login/char_slot_view.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_mgr.h"

UIChangeNameWnd::UIChangeNameWnd() { m_defPushId = ID_OK; }

void UIChangeNameWnd::OnCreate(int w, int h) {
    m_okButton = AddLoginButton(this, "", "btn_ok", ID_OK, w - 93, h - 24);
    m_cancelButton = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 46, h - 24);
    // The login mode's character-name buffer, asked before the edit is made.
    m_modeCharName = nullptr;
    // Passes the address of the member, so the receiver can fill in the pointer; it was set to
    // null first and stays so without an answer.
    SendModeMsg(MM_GETCHARNAME, reinterpret_cast<intptr_t>(&m_modeCharName));
    // The edit takes the keyboard focus as it is made.
    m_nameEdit = AddNameEdit(this, 60, 44);
    m_defPushId = ID_OK;
}

void UIChangeNameWnd::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "login_interface\\change_name.bmp"), false); }

void UIChangeNameWnd::Rename() {
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    const NameCheck check = CheckCharName(name, false);
    switch (ShowNameCheck(check, m_nameEdit)) {
    case NameVerdict::TooShort:
    case NameVerdict::Refused: return;
    case NameVerdict::TooLong: return;
    case NameVerdict::Silent:
    case NameVerdict::Ok: break;
    }
    CopyBoundedText(m_newName, sizeof m_newName, name);
    // Copied again at OK, so changes since UM_SETINFO are picked up. This must precede the name
    // copy below, which it would otherwise overwrite with the old name.
    if (m_slotRecord) m_recordCopy = *m_slotRecord;
    // The copy carries the new name in its name field.
    std::copy(std::begin(m_newName), std::end(m_newName), m_recordCopy.bytes.begin() + charinfo::kName);
    // A Silent verdict gets as far as the local copy, but sends nothing and leaves the window
    // open.
    if (check.verdict == NameVerdict::Silent) return;
    const uint32_t gid = m_recordCopy.Gid();
    SendModeMsg(MM_REQ_RENAME_CHAR, gid, reinterpret_cast<intptr_t>(m_newName), static_cast<uint32_t>(g_session.m_aid));
    g_renameCharId = gid;
    std::copy(std::begin(m_newName), std::end(m_newName), std::begin(g_renameNewName));
    g_windowMgr.RemoveWindow(this);
}

int UIChangeNameWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_ENTER: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_SETINFO:
        // The pointer is kept and read again in Rename, so the record has to outlive this window's
        // use of it.
        m_slotRecord = reinterpret_cast<CHARACTER_INFO*>(wparam);
        if (m_slotRecord) {
            m_recordCopy = *m_slotRecord;
            if (m_nameEdit) m_nameEdit->SetText(m_slotRecord->Name().c_str());
        }
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) Rename();
        if (wparam == ID_CANCEL) g_windowMgr.RemoveWindow(this);
        return 0;
    default: return 0;
    }
}
