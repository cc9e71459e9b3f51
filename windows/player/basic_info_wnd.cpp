/*
 * Shows the player's name, job, levels, health, experience, weight and money in two views, compact
 * and full, told apart by m_h. SetViewHeight switches between them: it resizes the window, shows
 * or hides the button strip and moves the child controls in or out of sight, after which OnDraw
 * picks the matching drawing method. Commands go to OnCommand, which opens and closes other
 * windows or switches the view. The drawn figures come straight from g_session, and the strip
 * below is a separate window that PlaceStrip has to move along.
 */
#include "windows/player/basic_info_wnd.h"

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/static_text.h"
#include "ui/snap_mgr.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
// Red sits in the lowest byte of these colour values.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// The strip may not exist yet (its Lua table did not load): then nothing moves.
void PlaceStrip(const UIWindow& below, int show) {
    UIWindow* strip = g_windowMgr.GetWindow(WID_BUTTONSOFBASICWND);
    if (!strip) return;
    if (show >= 0) strip->SetShow(show);
    int x = 0, y = 0;
    below.GetGlobalCoor(x, y);
    strip->Move(x, y + below.m_h);
}

void Toggle(int id) {
    if (!g_windowMgr.DeleteWindow(id)) g_windowMgr.MakeWindow(id);
}

bool BelowQuarter(int value, int maximum) {
    // Exactly a quarter is not below: 25 of 100 gives false, 24 gives true. The callers rule out a
    // maximum of 0 first.
    return static_cast<double>(value) * 100.0 / static_cast<double>(maximum) < 25.0;
}

}  // namespace

int BaseLevelCap(int job) { return CSession::IsJob4054To4112(job) ? 150 : 99; }

// Job 4010 gives 70, 4023 gives 10, and a job no test names, such as 7, gives 50.
int JobLevelCap(int job) {
    if (job == 23 || job == 4045) return 99;
    if ((job >= 4008 && job <= 4022) || job == 24 || job == 25) return 70;
    if (job == 0 || job == 4001 || job == 4023) return 10;
    return 50;
}

double BaseExpFraction(int exp, int nextExp, int baseLevel, int job) {
    const double e = exp < 0 ? 0.0 : exp;
    // With no next value the divisor becomes exp + 1, which avoids a division by zero and stays
    // below full: 40 of 0 gives 40 / 41.
    const double n = nextExp < 1 ? e + 1.0 : nextExp;
    if (CSession::IsJob4054To4112(job)) return baseLevel == 150 ? 1.0 : e / n;
    return baseLevel == 99 ? 1.0 : e / n;
}

bool IsWeightHeavy(int weight, int maxWeight) {
    const int64_t limit = maxWeight > 1 ? maxWeight : 1;
    // The division drops the remainder, so 999 of 2000 is 49 and not heavy while 1000 is 50 and
    // heavy. 64 bits keep weight * 100 from overflowing.
    return int64_t{weight} * 100 / limit >= 50;
}

// The maximum must not be 0, which DrawFull checks. Remainders are dropped: 2 of 3 reads 66%.
std::string PercentText(int32_t value, int32_t maximum) {
    return std::to_string(static_cast<int64_t>(value) * 100 / maximum) + "%";
}

int WeightPercent(int weight, int maxWeight) {
    return maxWeight == 0 ? 0 : static_cast<int>(int64_t{weight} * 100 / maxWeight);
}

void UIBasicInfoWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

void UIBasicInfoWnd::OnCreate(int w, int h) {
    AddBaseButton();
    if (UIBitmapButton* mini = AddMiniButton("Alt+V, Ctrl+V", 0)) mini->Move(w - 14, 3);

    m_nameText = new UIStaticText;
    m_nameText->Create(w - 20, 15);
    m_nameText->Move(9, 23);
    m_nameText->SetFont(0, 12);
    m_nameText->SetTextWithEllipsis(g_session.GetPlayerName());
    AddChild(m_nameText);

    // Parked off the window until a view places them.
    const auto bar = [this](auto* b, const int32_t* current, const int32_t* maximum) {
        b->Create(135, 9);
        b->Move(-100, -100);
        b->SetValue(current, maximum);
        AddChild(b);
        return b;
    };
    m_hpBar = bar(new UIBarGraphPlayerHp, &g_session.m_hp, &g_session.m_maxHp);
    m_spBar = bar(new UIBarGraphPlayerSp, &g_session.m_sp, &g_session.m_maxSp);

    const auto gauge = [this](int y, const int32_t* current, const int32_t* maximum) {
        auto* g = new UIBarGraph4;
        g->m_noWarning = 1;
        g->Create(112, 6);
        g->Move(84, kRowOffset + y);
        g->SetValueSource(current, maximum);
        AddChild(g);
        return g;
    };
    m_expGauge = gauge(76, &g_session.m_exp, &g_session.m_nextExp);
    m_jobExpGauge = gauge(86, &g_session.m_jobExp, &g_session.m_nextJobExp);

    // Made before SetViewHeight, which places the strip and shows or hides it; without it
    // PlaceStrip would find nothing to move.
    g_windowMgr.MakeWindow(WID_BUTTONSOFBASICWND);
    SetViewHeight(h);
}

// Heights other than the two known ones change nothing.
void UIBasicInfoWnd::SetViewHeight(int h) {
    if (h == kCompactHeight) {
        Resize(m_w, kCompactHeight);
        PlaceStrip(*this, 0);
        if (m_nameText) {
            m_nameText->Resize(m_w - 30, 15);
            // Set again after the resize so that the ellipsis fits the new width.
            m_nameText->SetTextWithEllipsis(g_session.GetPlayerName());
            m_nameText->Move(17, 3);
        }
        for (UIWindow* c : {static_cast<UIWindow*>(m_hpBar), static_cast<UIWindow*>(m_spBar),
                            static_cast<UIWindow*>(m_expGauge), static_cast<UIWindow*>(m_jobExpGauge)})
            if (c) c->Move(-100, -100);
    } else if (h == kFullHeight) {
        Resize(m_w, kFullHeight);
        PlaceStrip(*this, 1);
        if (m_hpBar) m_hpBar->Move(35, 53);
        if (m_spBar) m_spBar->Move(35, 68);
        if (m_nameText) {
            m_nameText->Resize(m_w - 20, 15);
            m_nameText->SetTextWithEllipsis(g_session.GetPlayerName());
            m_nameText->Move(9, 22);
        }
        const int job = g_session.GetDisplayJob();
        if (m_expGauge) {
            // At the level cap the gauge stays off the window: a job with a cap of 99 loses it at
            // base level 99.
            if (g_session.m_baseLevel >= BaseLevelCap(job))
                m_expGauge->Move(-200, 78);
            else
                m_expGauge->Move(85, 89);
        }
        if (m_jobExpGauge) {
            if (g_session.m_jobLevel >= JobLevelCap(job))
                m_jobExpGauge->Move(-200, 88);
            else
                m_jobExpGauge->Move(85, 101);
        }
    }
}

void UIBasicInfoWnd::SwitchView() {
    const int oldHeight = m_h;
    const int newHeight = oldHeight == kCompactHeight ? kFullHeight : kCompactHeight;
    SetViewHeight(newHeight);
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.MoveToTop(this);
    // The snap group is moved by the change in height, which is negative when the window shrinks.
    // oldHeight is taken beforehand because SetViewHeight changes m_h.
    if (m_h != oldHeight) g_snapMgr.MoveSnapGroup(this, 0, m_h - oldHeight, 3);
}

void UIBasicInfoWnd::OnCommand(int id) {
    switch (id) {
    case 133:
    case 136: Toggle(WID_EQUIPWND); break;
    case 134: Toggle(WID_ESCOPTIONWND); break;
    case 135: Toggle(WID_ITEMWND); break;
    case 137: Toggle(WID_NEWSKILLLISTWND); break;
    case 140: Toggle(WID_MESSENGERGROUPTAB); break;
    case ID_SYS_MINI: SwitchView(); break;
    case 155:
        // Closes the window if it was open. Otherwise nothing happens inside a chat room, and an
        // open shop window brings an error message instead of the new window.
        if (g_windowMgr.DeleteWindow(WID_CHATROOMMAKEWND)) break;
        if (g_windowMgr.GetWindow(WID_CHATROOMWND)) break;
        if (g_windowMgr.GetWindow(WID_MERCHANTSHOPMAKEWND) || g_windowMgr.GetWindow(WID_MERCHANTITEMMYSHOPWND))
            g_windowMgr.ErrorMsg(MsgStr(587), 0, 0, false, 0, "\xB8\xDE\xBD\xC3\xC1\xF6");
        else
            g_windowMgr.MakeWindow(WID_CHATROOMMAKEWND);
        break;
    case 160: Toggle(WID_TLMAPWND); break;
    case 163:
        // Closes the listed windows and ends in the compact view. The shortcut window is hidden
        // rather than deleted, and SwitchView is bypassed, so the snap group isn't moved along.
        for (int w : {WID_STATUSWND, WID_OPTIONWND, WID_ITEMWND, WID_QUESTWND, WID_EQUIPWND, WID_MESSENGERGROUPTAB,
                      WID_CHATROOMMAKEWND, WID_CHATROOMCHANGEWND, WID_NEWSKILLLISTWND, WID_TIPOFTHEDAYWND,
                      WID_PETINFOWND, WID_EMOTIONWND, WID_EMOTIONLISTWND, WID_MERCHANTITEMWND, WID_GUILDWND})
            g_windowMgr.DeleteWindow(w);
        g_windowMgr.SetWindowShow(WID_SHORTCUTWND, false);
        SetViewHeight(kCompactHeight);
        g_windowMgr.UpdateSnapRect(this);
        break;
    case 188:
        // Closing needs no condition; opening needs the cart option bit.
        if (!g_windowMgr.DeleteWindow(WID_MERCHANTITEMWND) && IsCartOn(g_session.m_option))
            g_windowMgr.MakeWindow(WID_MERCHANTITEMWND);
        break;
    case 211: Toggle(WID_DETAILLEVELWND); break;
    case 302: Toggle(WID_QUESTWND); break;
    case 314: Toggle(WID_GUILDWND); break;
    default: break;
    }
}

int UIBasicInfoWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: OnCommand(static_cast<int>(wparam)); return 0;
    case UM_SETINFO:
        m_info = reinterpret_cast<BASICINFOWNDINFO*>(wparam);
        if (!m_info) return 0;
        if (!m_info->IsValid()) m_info->SetDefault();
        SetViewHeight(m_info->h);
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATE:
        // In the full view the strip is left alone, since SetViewHeight has shown it; otherwise
        // m_showStrip decides.
        if (m_h != kFullHeight) {
            if (UIWindow* strip = g_windowMgr.GetWindow(WID_BUTTONSOFBASICWND)) strip->SetShow(m_showStrip ? 1 : 0);
        }
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIBasicInfoWnd::OnLBtnDown(int x, int y) {
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // This is the spot where DrawCompact puts the view bitmap, at m_w - 12 and m_h - 17, so the
    // two have to change together. Other clicks below the title bar are ignored.
    if (m_h == kCompactHeight && x >= m_w - 12 && y >= m_h - 17 && y <= m_h - 6) {
        m_showStrip = !m_showStrip;
        SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
    }
}

void UIBasicInfoWnd::OnLBtnDblClk(int x, int y) {
    (void)x;
    // Goes through the message so that a double click takes the same path as the ID_SYS_MINI
    // command.
    if (y < 17) SendMsg(this, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
}

void UIBasicInfoWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    // The frame may have dragged the window by now, so the strip is placed again, its visibility
    // untouched.
    PlaceStrip(*this, -1);
}

void UIBasicInfoWnd::OnMouseHover(int x, int y) {
    // Answers just in the full view, over the lowest 20 rows and the leftmost 100 columns.
    if (m_h != kFullHeight || x < 0 || x > 99 || y < m_h - 20 || y >= m_h) return;
    const int percent = WeightPercent(g_session.m_weight, g_session.m_maxWeight);
    char text[64];
    std::snprintf(text, sizeof text, "Weight %d%%", percent);
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    ShowModeBalloon(text, gx, gy + m_h - 39, 0xFFFFFFFF);
}

void UIBasicInfoWnd::OnDraw() {
    if (m_h == kCompactHeight)
        DrawCompact();
    else
        DrawFull();
}

void UIBasicInfoWnd::DrawCompact() {
    const CSession& s = g_session;
    const uint32_t outline = SkinChipColor(14, 6);
    DrawRoundBoxOutline(0, 17, m_w, m_h - 17, outline);
    FillBox(0, 17, m_w, 5, outline);
    const uint32_t body = SkinChipColor(2, 2);
    FillBox(1, 17, m_w - 2, m_h - 19, body);
    FillBox(2, m_h - 2, m_w - 4, 1, body);
    DrawBitmap(m_w - 12, m_h - 17, GetUIBitmap(kUIBasicFolder + (m_showStrip ? "viewoff.bmp" : "viewon.bmp")), true);
    DrawTitleBar(false, "", 0);

    const int job = g_session.GetDisplayJob();
    const char* jobName = g_session.GetJobName(job);
    if (!jobName) jobName = "";
    const double fraction = BaseExpFraction(s.m_exp, s.m_nextExp, s.m_baseLevel, job);
    char line[256];
    int x = 9;
    bool longForm = true;
    if (g_serviceType == ServiceType::Brazil) {
        std::snprintf(line, sizeof line, "Nv. %2d / %s / Nv. %2d / Exp. %d %%", s.m_baseLevel, jobName, s.m_jobLevel,
                      static_cast<int>(fraction * 100));
        TextOut(x, 20, line, 0, 1, 14, kBlack);
    } else {
        const bool small = g_serviceType == ServiceType::Korea || (job >= 4046 && job <= 4049);
        const int fontType = small ? 0 : 1;
        const int fontHeight = small ? 11 : 14;
        // Cuts to one decimal instead of rounding: 0.9999 gives 999, shown as 99.9, where plain
        // formatting would show 100.0.
        const double percent = static_cast<int>(fraction * 1000) / 10.0;
        std::snprintf(line, sizeof line, "Lv.%2d / %s / Lv.%2d / Exp. %.1f %%", s.m_baseLevel, jobName, s.m_jobLevel,
                      percent);
        // If the line is too wide, a shorter form is centred, starting at 3 if even that doesn't
        // fit. longForm makes the HP and SP line follow suit.
        if (GetTextWidth(line, 0, fontType, fontHeight, 0) > m_w - 9) {
            longForm = false;
            std::snprintf(line, sizeof line, "Lv%2d / %s / Lv%2d / Exp%.1f%%", s.m_baseLevel, jobName, s.m_jobLevel,
                          percent);
            x = (m_w - GetTextWidth(line, 0, fontType, fontHeight, 0)) / 2;
            if (x < 0) x = 3;
        }
        TextOut(x, 20, line, 0, fontType, fontHeight, kBlack);
    }

    // The HP part and the separator add their widths to this running position, which starts under
    // the first line.
    int at = x;
    // A maximum of 0 skips the part, which also keeps BelowQuarter from dividing by 0.
    if (s.m_maxHp != 0) {
        std::snprintf(line, sizeof line, longForm ? "HP. %d / %d" : "HP %d / %d", s.m_hp, s.m_maxHp);
        TextOut(at, 36, line, 0, 1, 14, BelowQuarter(s.m_hp, s.m_maxHp) ? kRed : kBlack);
        at += GetTextWidth(line, 0, 1, 14, 0);
    }
    TextOut(at, 36, " | ", 0, 1, 14, kBlack);
    at += GetTextWidth(" | ", 0, 1, 14, 0);
    if (s.m_maxSp != 0) {
        std::snprintf(line, sizeof line, longForm ? "SP. %d / %d" : "SP %d / %d", s.m_sp, s.m_maxSp);
        TextOut(at, 36, line, 0, 1, 14, BelowQuarter(s.m_sp, s.m_maxSp) ? kRed : kBlack);
    }
}

void UIBasicInfoWnd::DrawFull() {
    const CSession& s = g_session;
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "basewin_bg2.bmp"), false);
    DrawTitleBar(false, "", 0);

    const char* jobName = g_session.GetJobName(g_session.GetDisplayJob());
    if (g_serviceType == ServiceType::Korea)
        TextOut(9, 36, jobName ? jobName : "", 0, 0, 12, kBlack);
    else
        TextOut(9, 36, jobName ? jobName : "", 0, 1, 14, kBlack);

    const char* title = g_serviceType == ServiceType::America ? "Basic Info" : MsgStr(238);
    // The white copy, one pixel right and down, goes first so that the black text lies over it.
    TextOut(18, 3, title, 0, 0, 12, kWhite);
    TextOut(17, 2, title, 0, 0, 12, kBlack);

    char line[128];
    TextOut(17, 51, "HP", 0, 1, 14, kBlack);
    TextOut(17, 65, "SP", 0, 1, 14, kBlack);
    if (s.m_maxHp != 0) TextOut(173, 51, PercentText(s.m_hp, s.m_maxHp).c_str(), 0, 1, 14, kBlack);
    if (s.m_maxSp != 0) TextOut(173, 65, PercentText(s.m_sp, s.m_maxSp).c_str(), 0, 1, 14, kBlack);

    const bool br = g_serviceType == ServiceType::Brazil;
    std::snprintf(line, sizeof line, br ? "Base. %d" : "Base Lv. %d", s.m_baseLevel);
    TextOut(17, kRowOffset + 71, line, 0, 1, 14, kBlack);
    std::snprintf(line, sizeof line, br ? "Classe. %d" : "Job Lv. %d", s.m_jobLevel);
    TextOut(17, kRowOffset + 83, line, 0, 1, 14, kBlack);

    const std::string zeny = "Zeny : " + FormatNumberWithCommas(s.m_zeny);
    TextOutRight(m_w - 5, kRowOffset + 103, zeny.c_str(), 0, 1, 14, kBlack);
    const int zenyWidth = GetTextWidth(zeny.c_str(), 0, 1, 14, 0);
    std::snprintf(line, sizeof line, br ? "Peso : %3d / %3d" : "Weight : %3d / %3d", s.m_weight, s.m_maxWeight);
    // Ends 5 pixels left of the money text: with m_w 220 and a money width of 80, the money starts
    // at 135 and the weight ends at 130.
    TextOutRight(m_w - zenyWidth - 10, kRowOffset + 103, line, 0, 1, 14,
                 IsWeightHeavy(s.m_weight, s.m_maxWeight) ? kRed : kBlack);
}
