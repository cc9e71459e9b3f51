/*
 * Shows the chat bans recorded for one account on the current server and offers commands to set or
 * lift a ban. UM_SETINFO chooses the account, and ListLines then filters the session's ban records
 * afresh at each drawing, so no lines are cached. The arrow button and the caption area send the
 * same command, which opens a drop-down list; the chosen entry comes back as UM_COMBOBOX_SELECTED.
 * Each choice is checked against the player's own account, not the listed one.
 */
#include "windows/chat/chat_prohibit_list_wnd.h"

#include <cstdio>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "session/text_utils.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "windows/common/cnt_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kOpenCommands = 209;
constexpr int kLiftAllMinutes = 30000;
// "ProhibitTime : %d분   LogTime : %d년 %d월 %d일   %d시 %d분 %d초"
constexpr const char* kBanLine =
    "ProhibitTime : %d\272\320   LogTime : %d\263\342 %d\277\371 %d\300\317   %d\275\303 %d\272\320 %d\303\312";

}  // namespace

void UIProhibitListWnd::OnCreate(int w, int) {
    AddCloseButton("", w);
    // The caption area beside the arrow opens the command list too.
    auto* area = new UINoneVisibleButton;
    area->Create(120, 18);
    area->Move(350, 59);
    area->SetId(kOpenCommands);
    AddChild(area);
    const std::string base = kUIBasicFolder;
    UIBitmapButton* commands = MakeBitmapButton(this, base + "txtbox_btn_a.bmp", base + "txtbox_btn_b.bmp",
                                                base + "txtbox_btn_c.bmp", kOpenCommands, 0, 44, "Command");
    // Placed by its right edge, which stays at x = 270 whatever the bitmap's width.
    if (commands) commands->Move(270 - commands->GetWidth(), 44);
}

void UIProhibitListWnd::OnProcess() {
    // The record count is compared on each pass, so the window redraws when a ban is added while
    // it is open.
    const auto count = static_cast<int32_t>(g_session.m_chatBanRecords.size());
    if (count != m_seenCount) {
        m_seenCount = count;
        Invalidate();
    }
}

std::vector<std::string> UIProhibitListWnd::ListLines() const {
    std::vector<std::string> lines;
    char text[256];
    for (const ChatBanRecord& r : g_session.m_chatBanRecords) {
        // The account alone is not enough: a record must also carry the current server's name.
        if (TextInBuffer(r.server, sizeof r.server) != g_session.m_serverName || static_cast<uint32_t>(r.aid) != m_aid)
            continue;
        if (lines.empty()) {
            // The first match supplies the two heading lines, so an account without records yields
            // an empty list and no heading. The temporary string lives until snprintf returns,
            // which keeps its c_str() valid.
            std::snprintf(text, sizeof text, "AID : %d        CharacterName : %s", r.aid,
                          std::string(TextInBuffer(r.name, sizeof r.name)).c_str());
            lines.push_back(text);
            lines.push_back("ServerName : " + std::string(TextInBuffer(r.server, sizeof r.server)));
        }
        // Date and time are packed alike: the high part above bit 16, then one byte each for the
        // middle and low parts. A time of 918793 is 14 * 65536 + 5 * 256 + 9, shown as 14, 5 and
        // 9.
        std::snprintf(text, sizeof text, kBanLine, r.minutes, r.date >> 16, (r.date >> 8) & 0xFF, r.date & 0xFF,
                      r.time >> 16, (r.time >> 8) & 0xFF, r.time & 0xFF);
        lines.push_back(text);
    }
    return lines;
}

void UIProhibitListWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(714), 0);
    DrawBackground(17, 0, nullptr);
    if (CBitmapRes* ld = GetUIBitmap(kUIFolder + "sysboxs_ld.bmp")) DrawBitmap(0, m_h - ld->GetHeight(), ld, true);
    if (CBitmapRes* rd = GetUIBitmap(kUIFolder + "sysboxs_rd.bmp"))
        DrawBitmap(m_w - rd->GetWidth(), m_h - rd->GetHeight(), rd, true);
    const std::vector<std::string> lines = ListLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The two heading lines sit at 25 and 41; the bans start at 65 and go down in steps of 18,
        // so index 3 lands at 83.
        const int y = i == 0 ? 25 : i == 1 ? 41 : 65 + 18 * static_cast<int>(i - 2);
        TextOut(10, y, lines[i].c_str(), 0, 0, 12, 0);
    }
}

int UIProhibitListWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) g_windowMgr.DeleteWindow(WID_PROHIBITLISTWND);
        if (wparam == kOpenCommands) {
            UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND);
            if (!list) return 0;
            // The order fixes the numbers tested under UM_COMBOBOX_SELECTED: 719 is choice 0, 720
            // is 1 and 721 is 2.
            for (int id : {719, 720, 721})
                list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(MsgStr(id)), 0, 0, 0);
            list->SendMsg(this, UM_SETSELECT, 0, 0, 0, 0);
            list->Resize(130, 48);
            // Names this window by its id as the list's owner.
            list->SendMsg(this, UM_SETMENUOWNER, WID_PROHIBITLISTWND, 0, 0, 0);
            int x = 160, y = 44;
            GetGlobalCoor(x, y);
            list->Move(x, y);
        }
        return 0;
    case UM_SETINFO: m_aid = static_cast<uint32_t>(wparam); return 0;
    case UM_COMBOBOX_SELECTED: {
        // The player's own account, which decides what is allowed; m_aid is the account being
        // listed. Choice 0 needs IsYellowAdmin, choices 1 and 2 need IsAdminAid, and a refused
        // choice does nothing.
        const uint32_t own = static_cast<uint32_t>(g_session.m_aid);
        if (wparam == 0 && IsYellowAdmin(own)) OpenCountWnd(MM_CHATBAN_SET, MsgStr(390), 1);
        // Lifting a ban whole is the one command without an amount to ask for.
        if (wparam == 1 && IsAdminAid(own))
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_CHATBAN_CANCEL, kLiftAllMinutes, 0, 0);
        if (wparam == 2 && IsAdminAid(own)) OpenCountWnd(MM_CHATBAN_CANCEL, MsgStr(389), 1);
        return 0;
    }
    // Other messages end here with 0 and are not passed on to the base class.
    default: return 0;
    }
}
