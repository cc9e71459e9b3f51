/*
 * Shows the state of the player's instance dungeon, 0 to 3, as the session holds it. UM_UPDATE
 * runs ApplyState, which sets the OK button and the default push id for the state, while OnDraw
 * reads the session again and picks the texts. A change of state therefore needs UM_UPDATE, or the
 * button and the texts disagree. The close button only hides the window; OK deletes it.
 */
#include "windows/quest/memorial_dun_wnd.h"

#include <ctime>
#include <vector>

#include "app/msg_str.h"
#include "game/game_types.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kFontHeight = 12;
constexpr uint32_t kFrameColor = 0x8E8E8E;
// "^%02X%02X%02X" of (65, 105, 225) and of (0, 0, 0).
constexpr const char kNameColor[] = "^4169E1";
constexpr const char kTextColor[] = "^000000";

}  // namespace

// The layout comes from message 1260, used as a strftime format. A time that can't be converted
// gives an empty string. So does a result too long for the buffer: strftime then returns 0, and
// the buffer's contents aren't used.
std::string FormatMemorialDunTime(uint32_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[128];
    const size_t n = std::strftime(text, sizeof text, MsgStr(1260), &local);
    return std::string(text, n);
}

// Each move is copied to the window manager, so the last place is already there when the window is
// deleted.
void UIMemorialDunWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    g_windowMgr.m_memorialDunX = x;
    g_windowMgr.m_memorialDunY = y;
}

void UIMemorialDunWnd::OnCreate(int, int) {
    AddBaseButton();
    AddCloseButton("Alt+B", 0);
    // Created out of view; ApplyState brings it in when the state calls for it.
    m_okButton = MakeBitmapButton(this, kUIFolder + "btn_ok.bmp", kUIFolder + "btn_ok_a.bmp",
                                  kUIFolder + "btn_ok_b.bmp", ID_OK, -100, -100, nullptr);
    ApplyState();
}

// States 0 to 2 have nothing to confirm, so the button is parked and the default push is cleared;
// state 3 brings both back. Any other state leaves them as they were and just redraws.
void UIMemorialDunWnd::ApplyState() {
    const int state = g_session.m_memorialDunState;
    if (state >= 0 && state <= 2) {
        if (m_okButton) m_okButton->Move(-100, -100);
        m_defPushId = ID_NONE;
    } else if (state == 3) {
        // Centred near the bottom: in a window 280 wide, a button 42 wide goes to x = 119.
        if (m_okButton) m_okButton->Move((m_w - m_okButton->m_w) / 2, m_h - 30);
        m_defPushId = ID_OK;
    }
    Invalidate();
}

int UIMemorialDunWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    switch (msg) {
    case UM_UPDATE: ApplyState(); return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_OK: g_windowMgr.DeleteWindow(WID_MEMORIALDUNWND); break;
        // The current state goes along as the argument of the request.
        case kEnterCommand: SendModeMsg(MM_REQ_MEMORIAL_DUN_COMMAND, g_session.m_memorialDunState); break;
        case ID_SYS_CLOSE:
            SetShow(0);
            if (g_session.m_memorialDunState == 2) g_reopenInstanceWnd = 0;
            break;
        default: break;
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIMemorialDunWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(1336), 0);
    // Folded to its title bar, the window has no room for the body or the frame.
    if (m_h <= kTitleHeight) return;
    FillBox(0, kTitleHeight, m_w, m_h - kTitleHeight, 0xFFFFFF);

    const CSession& s = g_session;
    const int state = s.m_memorialDunState;
    // The width is taken with the colour-code version of the measure because these texts can hold
    // codes such as ^4169E1. Each call starts from its own colour 0, so no colour carries over
    // from one line to the next.
    auto centred = [this](const std::string& text, int y) {
        uint32_t colour = 0;
        const int width = GetColorTextWidth(text.c_str(), 0, 0, kFontHeight, 0);
        TextOutWithColorCode((m_w - width) / 2, y, text.c_str(), 0, colour, 0, kFontHeight);
    };
    auto at = [this](const std::string& text, int x, int y) {
        uint32_t colour = 0;
        TextOutWithColorCode(x, y, text.c_str(), 0, colour, 0, kFontHeight);
    };

    if (state != 3 && state >= 0 && state <= 2) {
        // The name is coloured and then set back to black, because the message text may go on
        // after it. States 0, 1 and 2 use messages 1337, 1338 and 1339.
        const std::string name = std::string(kNameColor) + "[" + s.m_memorialDunName + "]" + kTextColor;
        centred(FormatTextArg(MsgStr(1337 + state), name), 30);
    }
    switch (state) {
    case 0: centred(FormatIntArg(MsgStr(1342), s.m_memorialDunRank), (m_h - kTitleHeight) / 2); break;
    case 1: {
        // 0 means no deadline is known, and the line is left out rather than shown as a date in
        // 1970.
        if (s.m_memorialDunDeadline == 0) break;
        std::vector<std::string> lines;
        WrapTextByWidth(FormatTextArg(MsgStr(1343), FormatMemorialDunTime(s.m_memorialDunDeadline)).c_str(), lines,
                        m_w - 20);
        if (lines.size() == 1) {
            centred(lines[0], 55);
            break;
        }
        // Centres the block of lines with some room kept for the heading: two lines in a window
        // 200 high give (200 - 34 - 72) / 2 + 40 = 87, and the second line is at 104.
        const int top = (m_h - static_cast<int>(lines.size()) * 17 - 72) / 2 + 40;
        for (size_t i = 0; i < lines.size(); ++i) at(lines[i], 10, top + 17 * static_cast<int>(i));
        break;
    }
    case 2:
        if (s.m_memorialDunEndTime == 0) break;
        at(MsgStr(1344), 10, 55);
        centred("^ff0000" + FormatMemorialDunTime(s.m_memorialDunEndTime) + "^ffffff", 75);
        break;
    case 3: {
        std::vector<std::string> lines;
        WrapTextByWidth(MsgStr(1340), lines, m_w - 20);
        int y = 55;
        for (const std::string& line : lines) {
            at(line, 5, y);
            y += 15;
        }
        lines.clear();
        WrapTextByWidth(MsgStr(1341), lines, m_w - 20);
        // A fixed start, one row of 15 below the first text at 55, so message 1340 has room for
        // one line.
        y = 70;
        for (const std::string& line : lines) {
            at(line, 10, y);
            y += 15;
        }
        break;
    }
    default: break;
    }
    // The frame with cut corners.
    FillBox(1, 0, m_w - 2, 1, kFrameColor);
    FillBox(1, m_h - 1, m_w - 2, 1, kFrameColor);
    FillBox(0, 1, 1, m_h - 2, kFrameColor);
    FillBox(m_w - 1, 1, 1, m_h - 2, kFrameColor);
}
