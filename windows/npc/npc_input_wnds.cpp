/*
 * Asks the player for a number or a line of text on an NPC's behalf and posts the answer with that
 * NPC's id. The text dialog derives from the number dialog and shares its edit builder, its
 * m_npcId and the handling of UM_SETNAID, which has to arrive after OnCreate because that resets
 * the id. Neither window has a cancel button, and OK on an empty edit does nothing.
 */
#include "windows/npc/npc_input_wnds.h"

#include <cstdlib>
#include <string>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/manner_filter.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/login_wnd_common.h"

namespace {

constexpr int kEditGrey = 232;
constexpr uint32_t kBannedLineColour = 255;

}  // namespace

// The edit ends 62 pixels before the right edge, clear of the OK button at w - 55: in a window 280
// wide it spans 15 to 218 and the button starts at 225. The starting text is selected, so the
// first key typed replaces it.
void UINpcEditDialogWnd::MakeEdit(int w, int maxLength, const char* text) {
    auto* edit = new UIEditCtrl;
    edit->Create(w - 77, 16);
    edit->Move(15, 22);
    edit->SetMaxLength(maxLength);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    edit->SetText(text);
    AddChild(edit);
    m_edit = edit;
    g_windowMgr.SetFocusEdit(edit);
    edit->SelectAll();
}

void UINpcEditDialogWnd::OnCreate(int w, int h) {
    MakeEdit(w, 12, "0");
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 55, h - 32);
    m_defPushId = ID_OK;
    m_npcId = 0xffffffff;
}

void UINpcEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    std::string prompt = "Input number ";
    if (g_serviceType == ServiceType::Brazil) prompt = "Insira o Numero";
    if (g_serviceType == ServiceType::Vietnam) prompt = MsgStr(928);
    TextOut(15, 6, prompt.c_str(), 0, 0, 12, 0);
}

int UINpcEditDialogWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    switch (msg) {
    case UM_SETNAID: m_npcId = static_cast<uint32_t>(wparam); return 0;
    case UM_COMMAND: {
        if (wparam != ID_OK || !m_edit || m_edit->GetText().empty()) return 0;
        // atoi reads the leading digits only: "12abc" gives 12, and a text without leading digits
        // gives 0.
        const int number = std::atoi(m_edit->GetText().c_str());
        SendModeMsg(MM_NPC_INPUT_NUMBER, static_cast<intptr_t>(m_npcId), number);
        g_windowMgr.DeleteWindow(WID_NPCEDITDIALOGWND);
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UINpcTextEditDialogWnd::OnCreate(int w, int h) {
    MakeEdit(w, 70, "");
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 55, h - 32);
    m_defPushId = ID_OK;
    m_npcId = 0xffffffff;
}

void UINpcTextEditDialogWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

int UINpcTextEditDialogWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                    intptr_t extra2) {
    // Everything but a command goes to the number dialog's handler, which stores the NPC id.
    // Commands must stay here, or the text would be posted as a number.
    if (msg != UM_COMMAND) return UINpcEditDialogWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    if (wparam != ID_OK || !m_edit || m_edit->GetText().empty()) return 0;
    const std::string text = m_edit->GetText();
    if (!g_mannerFilter.IsCleanText(text)) {
        // Refused text is marked red and reported in the chat. The dialog stays open with the text
        // in it, so the player can change it and press OK again.
        m_edit->SetTextColor(255, 0, 0);
        const std::string line = MsgStr(14);
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), kBannedLineColour, 0, 0);
        return 0;
    }
    // The pointer leads into the local copy, so it holds for the whole call.
    SendModeMsg(MM_NPC_INPUT_TEXT, static_cast<intptr_t>(m_npcId), reinterpret_cast<intptr_t>(text.c_str()));
    g_windowMgr.DeleteWindow(WID_NPCTEXTEDITDIALOGWND);
    return 0;
}

UIWindow* NewNpcInputWindow(int id) {
    if (id == WID_NPCEDITDIALOGWND) return new UINpcEditDialogWnd;
    if (id == WID_NPCTEXTEDITDIALOGWND) return new UINpcTextEditDialogWnd;
    return nullptr;
}
