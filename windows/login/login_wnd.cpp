/*
 * Collects a user id and password, checks their length and hands them to the login mode as a
 * series of messages ending in the login request. The id and the save tick travel between the
 * edits, m_isSaveId and the registry: they are loaded while the controls are built and saved on
 * connect, on exit and when the box is toggled. The password is not written to the registry, and
 * its local copy is wiped on both ways out of the connect step.
 */
#include "windows/login/login_wnd.h"

#include <string>

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/intro_movie.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "net/login_mode.h"
#include "platform/os/registry.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "windows/common/login_wnd_common.h"
#include "windows/common/message_box_wnd.h"
#include "ui/window_mgr.h"

namespace {

constexpr size_t kIdField = 51;  // 50 characters and the terminator
constexpr int kIdLimit = 50;
constexpr int kPasswordLimit = 24;
constexpr int kEditGrey = 242;

// Gates the intro button as well as the registration button: OnCreate looks for the movie only
// inside this check.
bool HasRequestButton(ServiceType serviceType) {
    switch (serviceType) {
    case ServiceType::Korea:
    case ServiceType::China:
    case ServiceType::Germany:
    case ServiceType::India:
    case ServiceType::Australia:
    case ServiceType::Russia: return true;
    default: return false;
    }
}

UIEditCtrl* AddEdit(UIWindow* parent, int x, int y, int limit) {
    auto* edit = new UIEditCtrl;
    edit->Create(100, 16);
    edit->Move(x, y);
    edit->SetMaxLength(limit);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    parent->AddChild(edit);
    return edit;
}

}  // namespace

UILoginWnd::UILoginWnd() { m_defPushId = ID_CONNECT; }

void UILoginWnd::OnCreate(int, int) {
    const std::string folder = "login_interface\\";
    AddLoginButton(this, folder, "btn_connect", ID_CONNECT, 189, 96);
    AddLoginButton(this, folder, "btn_exit", ID_EXIT, 234, 96);
    // Starts 200 pixels to the right of its working place; UM_SHOWCANCEL moves it to 234, 96, the
    // position of the exit button.
    m_cancelButton = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 434, 96);
    if (HasRequestButton(g_serviceType)) {
        AddLoginButton(this, folder, "btn_request", ID_REQUEST, 4, 96, MsgStr(314));
        if (CFile::IsExist("..\\openning.bik")) AddLoginButton(this, folder, "btn_intro", ID_INTRO, 137, 96);
    }
    m_passwordEdit = AddEdit(this, 92, 62, kPasswordLimit);
    m_passwordEdit->m_maskchar = '*';
    m_userIdEdit = AddEdit(this, 92, 30, kIdLimit);
    // Both edits must exist by now, because LoadRegistry fills them, and it must run before the
    // check box below takes its state from m_isSaveId.
    LoadRegistry();
    m_passwordEdit->SetText("");

    auto* box = new UICheckBox;
    box->SetBitmap(kUIFolder + folder + "chk_saveon.bmp", kUIFolder + folder + "chk_saveoff.bmp");
    box->Create(box->m_w, box->m_h);
    box->Move(232, 33);
    AddChild(box);
    m_saveIdBox = box;
    box->SetCheck(m_isSaveId);

    // With a remembered id the cursor goes straight to the password.
    g_windowMgr.SetFocusEdit(m_userIdEdit->GetText().empty() ? m_userIdEdit : m_passwordEdit);
}

void UILoginWnd::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "login_interface\\win_login.bmp"), false); }

void UILoginWnd::StoreInfo() { SaveRegistry(); }

void UILoginWnd::LoadRegistry() {
    tol::os::RegKey key;
    if (!key.Open(tol::os::Hive::LocalMachine, g_regPath)) {
        if (m_userIdEdit) m_userIdEdit->SetText("");
        if (m_passwordEdit) m_passwordEdit->SetText("");
        return;
    }
    uint32_t check = 0;
    // Only a stored 1 counts as ticked; a missing value or another number means off, and the edits
    // are then left as they are.
    m_isSaveId = key.QueryDword("CHECKSAVE", check) && check == 1 ? 1 : 0;
    if (!m_isSaveId) return;
    std::string id;
    key.QueryString("ID", id, kIdField);
    // The stored value is the whole padded field, so it is cut at the first zero byte. For "anna"
    // followed by 47 zeros, find gives 4 and four characters stay; without a zero find gives npos
    // and min keeps the full size.
    id = id.substr(0, std::min(id.size(), id.find('\0')));
    // Cut at a character boundary, so a multi-byte character at the limit is not split.
    if (id.size() > static_cast<size_t>(kIdLimit)) id.resize(CharBoundaryAtOrBefore(id, kIdLimit));
    if (m_userIdEdit) m_userIdEdit->SetText(id.c_str());
    if (m_passwordEdit) m_passwordEdit->SetText("");
}

void UILoginWnd::SaveRegistry() {
    tol::os::RegKey key;
    if (!key.Create(tol::os::Hive::LocalMachine, g_regPath)) return;
    // Zero-filled, so saving with the box unticked overwrites an earlier id with 51 zero bytes.
    char id[kIdField] = {};
    if (m_isSaveId && m_userIdEdit) CopyBoundedText(id, sizeof id, m_userIdEdit->GetText());
    key.SetString("ID", std::string(id, sizeof id));
    key.SetDword("CHECKSAVE", m_isSaveId ? 1 : 0);
    key.SetDword("BITWISE", 1);
}

void UILoginWnd::OpenRegistrationPage() { OpenWebPage(g_registrationWeb); }

int UILoginWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    if (msg == UM_SHOWCANCEL) {
        if (m_cancelButton) m_cancelButton->Move(234, 96);
        return 0;
    }
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    switch (wparam) {
    case ID_CANCEL: SendModeMsg(MM_GOTO_ACCOUNTLIST); return 0;
    case ID_CONNECT: {
        PlayButtonSound();
        // Copied and wiped after use: the texts go to the mode and nowhere else.
        std::string password = m_passwordEdit ? m_passwordEdit->GetText() : std::string();
        const std::string userId = m_userIdEdit ? m_userIdEdit->GetText() : std::string();
        // Sizes are in bytes, and both texts need at least 4. The password is wiped before the
        // message box opens, while the edits keep what was typed.
        if (password.size() < 4 || userId.size() < 4) {
            ClearSecret(password.data(), password.size());
            g_windowMgr.ErrorMsg(MsgStr(18), 0, 1);
            return 0;
        }
        // The password and the user id must reach the mode before MM_REQ_LOGIN. The password
        // pointer is good only during this call, since the string is wiped next.
        SendModeMsg(MM_SETPASSWORD, reinterpret_cast<intptr_t>(password.c_str()));
        ClearSecret(password.data(), password.size());
        if (m_passwordEdit) m_passwordEdit->SetText("");
        SendModeMsg(MM_SETUSERID, reinterpret_cast<intptr_t>(userId.c_str()));
        SendModeMsg(MM_REQ_LOGIN);
        g_windowMgr.RemoveWindow(this);
        SaveRegistry();
        return 0;
    }
    case ID_CHECKBOX:
        m_isSaveId = lparam ? 1 : 0;
        SaveRegistry();
        return 0;
    case ID_EXIT:
        // Saved before the question, so the settings are kept even when the answer is no.
        SaveRegistry();
        if (g_windowMgr.ErrorMsg(MsgStr(17), 2, 1) == ID_YES) {
            SendModeMsg(MM_QUIT);
            g_windowMgr.RemoveWindow(this);
        }
        return 0;
    case ID_REQUEST:
        // Only the Korean service asks first; elsewhere the left side is false and no box is
        // shown.
        if (g_serviceType == ServiceType::Korea && g_windowMgr.ErrorMsg(MsgStr(662), 2, 1) != ID_YES) return 0;
        g_modeMgr.Quit();
        OpenRegistrationPage();
        return 0;
    case ID_INTRO: PlayIntroMovie(0); return 0;
    default: return 0;
    }
}
