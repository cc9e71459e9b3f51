/*
 * Offers a list of lines and turns the chosen one into a mode message. UM_INIT has to arrive
 * before OK can work, since it supplies the message to post and the registry value name, and loads
 * the remembered line. AddLine fills the list, and UM_SETSELECT then moves the list to the
 * remembered line. OK reads the list's current line, posts it and stores it for the next time.
 */
#include "windows/login/select_server_wnd.h"

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "net/login_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/server_list.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kListId = 125;
constexpr int kTitleBarHeight = 17;

}  // namespace

UISelectServerWnd::UISelectServerWnd() { m_defPushId = ID_OK; }

void UISelectServerWnd::OnCreate(int w, int h) {
    auto* list = new UIServerListBox;
    // The list ends at h - 33 (22 + h - 55), which leaves 9 pixels above the button row at h - 24.
    list->CreateAt(12, 22, w - 24, h - 55, 0);
    list->SetId(kListId);
    list->m_bgR = list->m_bgG = list->m_bgB = 240;
    AddChild(list);
    m_listBox = list;

    AddLoginButton(this, "", "btn_ok", ID_OK, 189, h - 24);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 234, h - 24);
    m_exitButton = AddLoginButton(this, "login_interface\\", "btn_exit", ID_EXIT, 434, h - 24);
}

void UISelectServerWnd::AddLine(const std::string& text, const std::string& balloon) {
    if (!m_listBox) return;
    m_listBox->AddItem(text.c_str());
    // Pushed once per item, so a description has the same index as its line. Lines added to the
    // list by another path would shift the balloons.
    m_listBox->m_descriptions.push_back(balloon);
    Invalidate();
}

void UISelectServerWnd::OnDraw() {
    std::string picture = kUIFolder + "login_interface\\win_service.bmp";
    const std::string mapPicture = kUIFolder + "login_interface\\win_selectmap.bmp";
    const CMode* mode = g_modeMgr.GetCurMode();
    // The map picture needs both the map choice state and an existing file; otherwise the service
    // picture stays.
    if (mode && mode->GetSubState() == LS_MAPCHOICE && GetResMgr()->IsExist(ResolveUIResName(mapPicture).c_str()))
        picture = mapPicture;
    DrawBitmap(0, 0, GetUIBitmap(picture), false);
    DrawBackground(kTitleBarHeight, 0, "");
    DrawButtonBar(2, 0, 1);
}

void UISelectServerWnd::LoadSelection() {
    // The service number is the fallback, kept when there is no registry name or the value can't
    // be read.
    m_rememberedIndex = ServiceNumber(g_serviceType);
    uint32_t value = 0;
    if (!m_regName.empty() && ReadClientDword(m_regName, value)) m_rememberedIndex = static_cast<int>(value);
}

void UISelectServerWnd::SaveSelection() {
    if (!m_listBox) return;
    m_rememberedIndex = m_listBox->m_curItem;
    if (!m_regName.empty()) WriteClientDword(m_regName, static_cast<uint32_t>(m_rememberedIndex));
}

int UISelectServerWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_ENTER:
    case UM_ESCAPE: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_COMMAND:
        switch (wparam) {
        case ID_OK: {
            // A missing list and a list without a selection both give -1, and OK then leaves the
            // window open.
            const int line = m_listBox ? m_listBox->m_curItem : -1;
            if (line == -1) return 0;
            // The steps below still read m_modeMsg and the list, so this handler depends on the
            // object outliving RemoveWindow.
            g_windowMgr.RemoveWindow(this);
            SendModeMsg(m_modeMsg, line);
            PlayButtonSound();
            SaveSelection();
            return 0;
        }
        case ID_CANCEL:
            g_windowMgr.RemoveWindow(this);
            SendModeMsg(MM_BACK);
            return 0;
        case ID_EXIT:
            if (g_windowMgr.ErrorMsg(MsgStr(17), 2, 1) == ID_YES) {
                SendModeMsg(MM_QUIT);
                g_windowMgr.RemoveWindow(this);
            }
            return 0;
        default: return 0;
        }
    case UM_SELECTUP:
    case UM_SELECTDOWN:
        if (m_listBox) m_listBox->SendMsg(this, msg, wparam, lparam, extra1, extra2);
        return 0;
    case UM_SETSELECT:
        if (m_listBox) m_listBox->SendMsg(this, UM_SETSELECT, m_rememberedIndex, 0, 0, 0);
        return 0;
    case UM_INIT:
        m_modeMsg = static_cast<int>(wparam);
        // A null name becomes an empty one, which turns off both reading and writing of the
        // registry value.
        m_regName = lparam ? reinterpret_cast<const char*>(lparam) : "";
        LoadSelection();
        return 0;
    case UM_SHOWEXIT:
        // 234 is the x that OnCreate gave the cancel button, so Exit takes Cancel's place in the
        // row.
        if (m_exitButton) m_exitButton->Move(234, m_exitButton->m_y);
        return 0;
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
