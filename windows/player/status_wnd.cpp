/*
 * Shows the player's stats from the session and asks the game mode to raise them. The figures are
 * read again at each redraw, but the raise buttons move in or out of view only on
 * UM_UPDATESTATBUTTONS, so a change of points or costs needs that message. UM_SETINFO attaches the
 * saved record, repairs it if it doesn't fit, folds the window if it was saved folded and then
 * places it. StoreInfo writes the place and the unfolded height back.
 */
#include "windows/player/status_wnd.h"

#include <string>

#include "app/msg_str.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "windows/common/player_windows.h"
#include "ui/snap_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kStatusIdFirst = 13;  // STR; the six stats are 13 .. 18
constexpr int kButtonX = 79;
// Far enough left to put a button outside the window; this is how a row that can't be raised loses
// its arrow.
constexpr int kHiddenButtonX = -261;

std::string Num(int v) { return std::to_string(v); }
std::string Pair(int a, int b) { return Num(a) + " + " + Num(b); }

// An anchor point and the MsgStr number of its help text. The hover box and the balloon's place
// are both worked out from the anchor in OnMouseHover.
struct HelpArea {
    int x, y, msg;
};
constexpr HelpArea kHelp[] = {
    {25, 22, 248},  {25, 38, 249},  {25, 54, 250},  {25, 70, 251},  {25, 86, 252},  {25, 102, 253},
    {118, 22, 254}, {118, 38, 260}, {118, 54, 256}, {118, 70, 257}, {118, 86, 259}, {118, 102, 258},
    {199, 22, 255}, {199, 38, 261}, {199, 54, 262}, {199, 70, 263},
};

}  // namespace

bool UIStatusWnd::IsRecordValid(const STATUSWNDINFO& r) {
    // The window's own unfolded height, so a place saved at close is kept.
    return r.w == kWidth && (r.h == kHeight || r.h == kFoldedHeight) && r.orgHeight == kHeight && IsRectOnScreen(r);
}

void UIStatusWnd::SetRecordDefault(STATUSWNDINFO& r) {
    r.x = 185;
    r.y = 300;
    r.w = kWidth;
    r.h = kHeight;
    r.orgHeight = kHeight;
    r.show = 0;
}

// A cost of 0 means the stat can't be raised at all. With 3 free points a cost of 2 shows the
// button and a cost of 4 hides it. The index isn't checked, so n must be 0 to 5.
bool UIStatusWnd::CanRaise(int n) {
    const int cost = g_session.m_statRaiseCosts[static_cast<size_t>(n)];
    return cost != 0 && g_session.m_statusPoint >= cost;
}

void UIStatusWnd::OnCreate(int w, int h) {
    (void)w;
    const std::string arrow = kUIBasicFolder + "arw_right.bmp";
    // Rows are 16 pixels apart, so the last button sits at y = 86; the ids run from 146 to 151 and
    // SendMsg turns them back into rows.
    for (int n = 0; n < 6; ++n)
        m_raiseButtons[n] =
            MakeBitmapButton(this, arrow, arrow, arrow, kFirstRaiseButton + n, kButtonX, 6 + 16 * n, nullptr);
    // Remembered as the unfolded height, which Fold needs to open the window again.
    m_orgHeight = h;
}

void UIStatusWnd::StoreInfo() {
    StoreWindowRect(m_info, *this);
    // Saved beside the current height because UM_SETINFO knows a folded window by the two being
    // different.
    if (m_info) m_info->orgHeight = m_orgHeight;
}

void UIStatusWnd::Fold() { FoldWindow(*this, m_orgHeight, kFoldedHeight); }

void UIStatusWnd::UpdateStatButtons() {
    for (int n = 0; n < 6; ++n)
        if (m_raiseButtons[n]) m_raiseButtons[n]->Move(CanRaise(n) ? kButtonX : kHiddenButtonX, 6 + 16 * n);
    Invalidate();
}

int UIStatusWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: {
        const int id = static_cast<int>(wparam);
        if (id == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_STATUSWND);
        } else if (id == ID_SYS_MINI) {
            Fold();
        } else if (id >= kFirstRaiseButton && id < kFirstRaiseButton + 6) {
            const int n = id - kFirstRaiseButton;
            if (g_session.m_statusPoint >= g_session.m_statRaiseCosts[static_cast<size_t>(n)]) {
                // The stat id is 13 plus the row: button 149 is row 3 and asks for stat 16, by one
                // point.
                SendModeMsg(MM_REQ_STATUS_UP, kStatusIdFirst + n, 1);
                // The session's points aren't changed here, so this works with the values as they
                // stand after the request.
                SendMsg(this, UM_UPDATESTATBUTTONS, 0, 0, 0, 0);
            }
        }
        return 0;
    }
    case UM_SETINFO:
        m_info = reinterpret_cast<STATUSWNDINFO*>(wparam);
        if (!m_info) return 0;
        if (!IsRecordValid(*m_info)) SetRecordDefault(*m_info);
        // A record with h 17 and orgHeight 103 was saved folded. It goes through the same command
        // as the title's mini button, and only after the record has been checked.
        if (m_info->h != m_info->orgHeight) SendMsg(this, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
        SendMsg(this, UM_UPDATESTATBUTTONS, 0, 0, 0, 0);
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATESTATBUTTONS: UpdateStatButtons(); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIStatusWnd::OnDraw() {
    const CSession& s = g_session;
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "statwin_bg.bmp"), false);
    for (int n = 0; n < 6; ++n) {
        const size_t i = static_cast<size_t>(n);
        const int y = 5 + 16 * n;
        TextOut(38, y, Num(s.m_stats[i]).c_str(), 0, 1, 14, 0);
        // A bonus of 0 isn't drawn. A base above 99 has three digits, so the bonus moves right
        // (the plus from 51 to 56), down 2 pixels, and into a smaller font to fit before the cost.
        if (s.m_statBonuses[i] != 0) {
            if (s.m_stats[i] > 99) {
                TextOut(56, y + 2, "+", 0, 1, 10, 0);
                TextOut(62, y + 2, Num(s.m_statBonuses[i]).c_str(), 0, 1, 12, 0);
            } else {
                TextOut(51, y, "+", 0, 1, 14, 0);
                TextOut(58, y, Num(s.m_statBonuses[i]).c_str(), 0, 1, 14, 0);
            }
        }
        TextOutRight(103, y, Num(s.m_statRaiseCosts[i]).c_str(), 0, 1, 14, 0);
    }
    TextOutRight(192, 4, Pair(s.m_attPower, s.m_refiningPow).c_str(), 0, 1, 14, 0);
    TextOutRight(192, 20, Pair(s.m_maxMatPow, s.m_minMatPower).c_str(), 0, 1, 14, 0);
    TextOutRight(192, 36, Num(s.m_hitSuccessVal).c_str(), 0, 1, 14, 0);
    TextOutRight(192, 52, Num(s.m_statusValue52).c_str(), 0, 1, 14, 0);
    TextOutRight(273, 4, Pair(s.m_itemdefPow, s.m_plusdefPow).c_str(), 0, 1, 14, 0);
    TextOutRight(273, 20, Pair(s.m_mdefPower, s.m_plusmdefPow).c_str(), 0, 1, 14, 0);
    TextOutRight(273, 36, Pair(s.m_avoidSuccessVal, s.m_plusAvoidSuccessValue).c_str(), 0, 1, 14, 0);
    // A lower m_aspd shows as a higher figure: 500 gives 150. The division drops the remainder, so
    // 505 gives 149.
    TextOutRight(273, 52, Num((2000 - s.m_aspd) / 10).c_str(), 0, 1, 14, 0);
    TextOutRight(273, 68, Num(s.m_statusPoint).c_str(), 0, 1, 14, 0);
    // The guild record's own name: empty while the player has no guild.
    const std::string& guild = g_guildInfo.m_guildName;
    if (!guild.empty()) TextOutRight(273, 84, guild.c_str(), 0, 0, 12, 0);
}

// Each box is 28 by 13 and starts 16 left of and 11 above its anchor: (25, 22) covers x 9 to 36
// and y 11 to 23. Rows are 16 apart, so boxes don't overlap and the first hit is enough. The
// balloon goes 30 above the anchor, converted to screen coordinates in place.
void UIStatusWnd::OnMouseHover(int x, int y) {
    for (const HelpArea& a : kHelp) {
        const int left = a.x - 16, top = a.y - 11;
        if (x < left || x >= left + 28 || y < top || y >= top + 13) continue;
        int sx = a.x - 16, sy = a.y - 30;
        GetGlobalCoor(sx, sy);
        ShowModeBalloon(MsgStr(a.msg), sx, sy, 0xFFFFFFFF);
        return;
    }
}
