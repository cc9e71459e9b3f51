/*
 * Keeps a filtered copy of one companion's skills in m_skills and turns clicks on its rows into
 * requests to use, raise or drag a skill. The kind picks which session list, point count and use
 * levels are read. Refresh makes the copy, then updates the scroll state and places the row
 * buttons; hit tests, commands and drawing work on the copy by index, which is a visible row plus
 * m_scrollRow. Double click and the use button both pass through UM_USESKILL, which adds the
 * chosen use level. The globals record when the number of skills last changed and restrict
 * level-up clicks for a short time afterwards.
 */
#include "windows/skills/skill_list_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "platform/os/clock.h"
#include "render/mouse.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/member_list.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "windows/common/player_windows.h"
#include "windows/skills/skill_describe_wnd.h"
#include "windows/skills/skill_tree_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

// While this is set, the title bar is drawn from its "2.bmp" images and level-up clicks work for
// g_lastRaisedSkill alone.
bool g_skillListChanged = false;
int g_skillListCount = 0;
// Zero means that no count has been recorded yet; the first one is stored without setting the
// mark.
uint32_t g_skillListTime = 0;
int g_lastRaisedSkill = 0;

namespace {

constexpr int kCmdLevelUp = 180;
// Row ids are a base plus the row. With 7 rows the lowering arrows use 194 to 200 and the raising
// arrows 201 to 207, so the two ranges touch, and SendMsg tests them as one. A change of kRows has
// to keep these ranges apart.
constexpr int kCmdLevelDown = 194;
constexpr int kCmdLevelRaise = 201;
constexpr int kMenuDescribe = 3;
// Row buttons that do not apply are parked at this coordinate instead of being hidden or
// destroyed.
constexpr int kOffScreen = -200;
constexpr uint32_t kFaded = 0x787878;

std::string Basic(const char* name) { return kUIBasicFolder + name; }

// Rounds up, so that tiles cover a partly filled last step; a zero or negative size gives no
// tiles.
int CeilDiv(int a, int b) { return a > 0 ? (a + b - 1) / b : 0; }

CBitmapRes* SkillIconBitmap(const SkillInfo& skill) {
    char path[256];
    return GetBitmapRes(g_session.MakeItemBmpPath(skill.m_idName.c_str(), path));
}

}  // namespace

// ---- The kind's session values

const std::list<SkillInfo>& UISkillListWnd::KindList() const {
    // The result is a reference, so an unset kind needs an empty list that outlives the call.
    static const std::list<SkillInfo> kNone;
    if (m_kind == 1) return g_session.m_homunSkillList;
    return m_kind == 2 ? g_session.m_mercSkillList : kNone;
}

void UISkillListWnd::SetKind(int kind) {
    // The kind has to be stored before Refresh, because the list, the points and the use levels
    // are all chosen by it.
    m_kind = kind;
    Refresh();
}

int UISkillListWnd::KindPoints() const {
    return m_kind == 2 ? g_session.m_mercSkillPoint : g_session.m_homunSkillPoint;
}

int UISkillListWnd::UseLevel(int id) const {
    return m_kind == 2 ? g_session.GetMercSkillUseLevel(id) : g_session.GetHomunSkillUseLevel(id);
}

void UISkillListWnd::SetUseLevel(int id, int level) {
    if (m_kind == 2)
        g_session.SetMercSkillUseLevel(id, level);
    else
        g_session.SetHomunSkillUseLevel(id, level);
}

// ---- Records and sizes

int UISkillListWnd::SnapWidth(int w) {
    // Leaves three widths, 248, 280 and 312: a request for 300 gives 280, and one for 500 is cut
    // to 320 and gives 312.
    w = std::min(w, 320);
    if (w <= 248) return 248;
    return w < 312 ? 280 : 312;
}

int UISkillListWnd::SnapHeight(int h) {
    // Heights run from 120 in steps of 32, so 200 becomes 120 + 32 * 2 = 184. The cap of 288 gives
    // 280 at most, which shows (280 - 38) / 32 = 7 rows; a higher cap would need more buttons than
    // kRows.
    h = std::min(h, 288);
    return h < 120 ? 120 : 120 + 32 * ((h - 120) / 32);
}

// ---- Creation

void UISkillListWnd::OnCreate(int w, int h) {
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM, w, h);

    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - 38);
    AddChild(m_scrollBar);

    const auto button = [this](const char* name, int id, int x, int y) {
        const std::string base = kUIFolder + name;
        return MakeBitmapButton(this, base + ".bmp", base + "_a.bmp", base + "_b.bmp", id, x, y, nullptr);
    };
    m_useButton = button("btn_use", ID_OK, w - 107, h - 24);
    m_closeBtn = button("btn_close", ID_SYS_CLOSE, w - 61, h - 24);

    // Rows start at y 17 and leave 21 pixels below them, 38 in all. This must be set before the
    // refresh at the end, which lays out buttons by it.
    m_visibleRows = (h - 38) / 32;
    AddBaseButton();
    AddCloseButton("Alt+S", w);

    // The buttons are made once for the largest number of rows. Their ids name a visible row, not
    // a skill, so the skill is looked up through m_scrollRow when a click arrives.
    for (int i = 0; i < kRows; ++i) {
        const size_t n = static_cast<size_t>(i);
        m_levelUpButtons[n] =
            MakeBitmapButton(this, Basic("skill_up_a.bmp"), Basic("skill_up_b.bmp"), Basic("skill_up_b.bmp"),
                             kCmdLevelUp + i, kOffScreen, kOffScreen, nullptr);
        m_levelDownArrows[n] =
            MakeBitmapButton(this, Basic("arw_left.bmp"), Basic("arw_left.bmp"), Basic("arw_left.bmp"),
                             kCmdLevelDown + i, kOffScreen, kOffScreen, nullptr);
        m_levelUpArrows[n] =
            MakeBitmapButton(this, Basic("arw_right.bmp"), Basic("arw_right.bmp"), Basic("arw_right.bmp"),
                             kCmdLevelRaise + i, kOffScreen, kOffScreen, nullptr);
    }
    // Comes last because LayoutButtons moves the buttons of all rows without testing the pointers.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

// ---- The list

void UISkillListWnd::Refresh() {
    m_skills.clear();
    for (const SkillInfo& s : KindList()) {
        // A skill at level 0 is listed only while it can be raised; a learned one stays even when
        // it cannot.
        if (!s.m_isValid || (!s.m_upgradable && s.m_level <= 0)) continue;
        m_skills.push_back(s);
        if (s.m_level > 0 && IsLevelUseSkill(s.m_skillId)) {
            const int chosen = UseLevel(s.m_skillId);
            // A stored use level outside 1 to the skill's level falls back to the full level: with
            // level 5, both 0 and 7 become 5.
            if (chosen < 1 || chosen > s.m_level) SetUseLevel(s.m_skillId, s.m_level);
        }
    }
    const int count = static_cast<int>(m_skills.size());
    // With kind 0 the list is empty, and counting that would make the creation of a window look
    // like a change of skills.
    if (m_kind != 0 && count != g_skillListCount) {
        if (g_skillListTime != 0) g_skillListChanged = true;
        g_skillListCount = count;
        g_skillListTime = tol::os::timeGetTime();
    }
    Invalidate();
    UpdateScroll();
    // Follows UpdateScroll, since the buttons are placed by m_scrollRow.
    LayoutButtons();
}

// No timer ends the mark: it goes at the first message or mouse hover that comes more than
// kChangeMarkMs after the change.
void UISkillListWnd::ClearExpiredMark() {
    if (!g_skillListChanged) return;
    const uint32_t now = tol::os::timeGetTime();
    // A time below the stored one means that the millisecond counter has wrapped round; the mark
    // then ends at once.
    if (now < g_skillListTime || now - g_skillListTime > kChangeMarkMs) {
        g_skillListChanged = false;
        Invalidate();
    }
}

// Returns a copy, and an empty record for an index outside the list, such as the -1 of no
// selection. Callers test m_isValid instead of the index.
SkillInfo UISkillListWnd::GetEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(m_skills.size())) return EmptySkillInfo();
    return *std::next(m_skills.begin(), index);
}

SkillInfo UISkillListWnd::GetRowEntry(int n) const { return GetEntry(m_scrollRow + n); }

int UISkillListWnd::HitTestRow(int x, int y) const {
    if (x < 40 || y <= 16 || y >= m_visibleRows * 32 + 17) return -1;
    // With m_scrollRow at 3, a click at y 85 gives (85 - 17) / 32 = 2, so index 5. Space below the
    // last skill gives -1.
    const int index = (y - 17) / 32 + m_scrollRow;
    return index < static_cast<int>(m_skills.size()) ? index : -1;
}

SkillInfo UISkillListWnd::GetEntryAt(int x, int y) const {
    // Accepts just the icon column, x 40 to 71, while HitTestRow takes the row's whole width. A
    // click on the name therefore selects the row but starts no drag.
    if (x > 71) return EmptySkillInfo();
    return GetEntry(HitTestRow(x, y));
}

void UISkillListWnd::UpdateScroll() {
    const int total = static_cast<int>(m_skills.size());
    SetRowScroll(m_scrollBar, total, m_visibleRows, m_scrollRow, m_canScroll);
}

void UISkillListWnd::LayoutButtons() {
    const int rows = static_cast<int>(m_skills.size());
    for (int i = 0; i < kRows; ++i) {
        const size_t n = static_cast<size_t>(i);
        // This is the top of the row's second text line. The level-up button sits 13 pixels
        // higher, level with the icon, and the arrows stand on either side of the use level.
        const int y0 = 34 + 32 * i;
        const SkillInfo e = GetRowEntry(i);
        const bool exists = m_scrollRow + i < rows;
        // The points come from the session at each layout, so the buttons leave the rows once a
        // refresh finds none left.
        if (i < m_visibleRows && exists && KindPoints() > 0 && e.m_isValid && e.m_upgradable)
            m_levelUpButtons[n]->Move(78, y0 - 13);
        else
            m_levelUpButtons[n]->Move(kOffScreen, y0 - 17);
        const bool arrows = exists && e.m_isValid && e.m_level > 0 && IsLevelUseSkill(e.m_skillId);
        m_levelDownArrows[n]->Move(arrows ? 112 : kOffScreen, y0);
        m_levelUpArrows[n]->Move(arrows ? 192 : kOffScreen, y0);
    }
}

// ---- Messages

void UISkillListWnd::ResizeTo(int width, int height) {
    width = SnapWidth(width);
    height = SnapHeight(height);
    // The sizes are snapped before this test, so a drag that stays within one step moves nothing.
    if (width != m_w || height != m_h) {
        Resize(width, height);
        m_visibleRows = (height - 38) / 32;
        if (m_resizer) m_resizer->Move(width - 15, height - 15);
        if (m_useButton) m_useButton->Move(width - 107, height - 24);
        if (m_closeBtn) m_closeBtn->Move(width - 61, height - 24);
        if (m_scrollBar) {
            m_scrollBar->Move(width - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, height - 38);
        }
        UpdateScroll();
        LayoutButtons();
    }
    g_windowMgr.UpdateSnapRect(this);
}

void UISkillListWnd::BuildMenu() {
    m_menuItems.clear();
    // An open menu is closed even when no new one follows, because its entries are indexes into
    // the m_menuItems just cleared.
    g_windowMgr.DeleteWindow(WID_MENUWND);
    if (GetEntry(m_selIndex).m_isValid) m_menuItems.push_back({MsgStr(322), kMenuDescribe});
    if (m_menuItems.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(WID_MENUWND);
    if (!menu) return;
    // The menu receives pointers into m_menuItems, so the vector must be complete before this
    // loop; adding to it later could move the strings.
    for (const MenuItemInfo& item : m_menuItems)
        menu->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(item.text.c_str()), 0, 0, 0);
    menu->SendMsg(this, UM_SETMENUOWNER, m_kind == 2 ? WID_MERSKILLLISTWND : WID_HOMUNSKILLLISTWND, 0, 0, 0);
    menu->SendMsg(this, UM_FITMENU, 0, 0, 0, 0);
    // Keeps the menu on the screen: with a width of 1024, a menu 100 wide and the mouse at 1000, x
    // is 924 instead of 1001. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const int x = std::clamp(g_mouse.m_x + 1, 0, std::max(0, UIScreenWidth() - menu->m_w));
    const int y = std::clamp(g_mouse.m_y + 1, 0, std::max(0, UIScreenHeight() - menu->m_h));
    menu->Move(x, y);
}

int UISkillListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    // Runs before the message is handled, so a level-up click made after the mark's time is not
    // held back by it.
    ClearExpiredMark();
    // The base class sees each message first; what it handles does not reach the switch.
    if (int result = 0; OnListMsg(msg, wparam, lparam, extra1, result)) return result;
    switch (msg) {
    case UM_COMMAND: {
        const int id = static_cast<int>(wparam);
        if (id == ID_OK) {
            const SkillInfo e = GetEntry(m_selIndex);
            // The pointer refers to a local copy, which exists only until this call returns.
            if (e.m_isValid && e.m_level > 0 && e.m_spCost != 0)
                SendMsg(this, UM_USESKILL, reinterpret_cast<intptr_t>(&e), 0, 0, 0);
            return 0;
        }
        if (id == ID_SYS_CLOSE) {
            // Return straight after this, without using members of the window that was asked to
            // go.
            g_windowMgr.DeleteWindow(m_kind == 2 ? WID_MERSKILLLISTWND : WID_HOMUNSKILLLISTWND);
            return 0;
        }
        if (id >= kCmdLevelUp && id < kCmdLevelUp + kRows) {
            if (KindPoints() <= 0) return 0;
            const SkillInfo e = GetRowEntry(id - kCmdLevelUp);
            // Just after the list changed, a row may hold another skill than the one
            // the player was raising: only that one is raised until the mark expires.
            if (g_skillListChanged) {
                if (e.m_skillId != g_lastRaisedSkill) return 0;
            } else {
                // Remembered so that, if this raise changes the number of rows, further clicks on
                // the same skill still count.
                g_lastRaisedSkill = e.m_skillId;
            }
            // Neither level nor points change here; the row shows a new level after a Refresh has
            // copied it from the session.
            if (e.m_isValid) SendModeMsg(MM_REQ_SKILL_UP, e.m_skillId);
            return 0;
        }
        if (id >= kCmdLevelDown && id < kCmdLevelRaise + kRows) {
            const bool lower = id < kCmdLevelRaise;
            const SkillInfo e = GetRowEntry(id - (lower ? kCmdLevelDown : kCmdLevelRaise));
            if (!e.m_isValid) return 0;
            const int chosen = UseLevel(e.m_skillId);
            // Lowering stops at 1 and raising at the learned level: at level 5 a chosen 5 goes to
            // 6 and is cut back to 5.
            int level = lower ? (chosen < 2 ? 1 : chosen - 1) : chosen + 1;
            level = std::min(level, e.m_level);
            SetUseLevel(e.m_skillId, level);
            Invalidate();
        }
        return 0;
    }
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_SETINFO: {
        auto* info = reinterpret_cast<SKILLLISTWNDINFO*>(wparam);
        if (!info) return 0;
        // The record is kept by pointer and may be changed below, so it has to outlive its use by
        // this window.
        m_info = info;
        // The narrowest width a drag gives (248) is below the record's own test (280):
        // such a record is replaced by the default when the window opens again.
        if (!info->IsValid()) info->SetDefault();
        Move(info->x, info->y);
        SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, info->w, info->h, 0);
        return 0;
    }
    case UM_BUILDMENU: BuildMenu(); return 0;
    case UM_MENUCOMMAND: {
        const int entry = static_cast<int>(wparam);
        // The value is a position in m_menuItems, not a command id, so it is checked against the
        // list before use.
        if (entry < 0 || entry >= static_cast<int>(m_menuItems.size())) return 0;
        const SkillInfo e = GetEntry(m_selIndex);
        if (m_menuItems[static_cast<size_t>(entry)].command != kMenuDescribe || !e.m_isValid) return 0;
        if (UIWindow* describe = g_windowMgr.MakeWindow(WID_SKILLDESCRIBEWND))
            describe->SendMsg(this, UM_SHOWSKILLDESC, e.m_skillId, 0, 0, 0);
        return 0;
    }
    case UM_USESKILL: {
        const auto* skill = reinterpret_cast<const SkillInfo*>(wparam);
        // The record's pointer is passed on as it came; the chosen use level travels beside it.
        if (skill && skill->m_level > 0) SendModeMsg(MM_SKILLLIST_SELECT, wparam, UseLevel(skill->m_skillId));
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Pointer

void UISkillListWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int row = HitTestRow(x, y);
    if (row != m_selIndex) {
        m_selIndex = row;
        Invalidate();
    }
    const SkillInfo e = GetEntryAt(x, y);
    if (!e.m_isValid || e.m_level <= 0 || e.m_type == 0) return;
    // The drag carries the use level, so what is dropped stands for the skill at that level.
    if (CGameMode* mode = GetGameMode())
        mode->SetDragItemByName(8, e.m_skillId, e.m_idName.c_str(), g_session.GetAnySkillUseLevel(e.m_skillId), -1);
}

void UISkillListWnd::OnLBtnDblClk(int x, int y) {
    if (y <= 16) {
        OnLBtnDown(x, y);
        return;
    }
    // Acts on the row selected by the button press before it; x and y are not tested against the
    // rows again.
    const SkillInfo e = GetEntry(m_selIndex);
    if (e.m_isValid && e.m_level > 0 && e.m_spCost != 0)
        SendMsg(this, UM_USESKILL, reinterpret_cast<intptr_t>(&e), 0, 0, 0);
}

void UISkillListWnd::OnMouseHover(int, int) { ClearExpiredMark(); }

void UISkillListWnd::OnRBtnDown(int x, int y) {
    // The press selects the row and the release builds the menu, so the menu is about the skill
    // under the press.
    const int row = HitTestRow(x, y);
    if (row != m_selIndex) {
        m_selIndex = row;
        Invalidate();
    }
}

void UISkillListWnd::OnRBtnUp(int, int) { SendMsg(this, UM_BUILDMENU, 0, 0, 0, 0); }

// ---- Drawing

void UISkillListWnd::OnDraw() {
    const int w = m_w, h = m_h;
    const char* suffix = g_skillListChanged ? "2.bmp" : ".bmp";
    CBitmapRes* left = GetUIBitmap(kUIBasicFolder + "titlebar_left" + suffix);
    CBitmapRes* mid = GetUIBitmap(kUIBasicFolder + "titlebar_mid" + suffix);
    CBitmapRes* right = GetUIBitmap(kUIBasicFolder + "titlebar_right" + suffix);
    DrawBitmap(0, 0, left, false);
    DrawBitmap(w - (right ? right->GetWidth() : 0), 0, right, false);
    // The middle starts after a 12 pixel cap. At width 248, 224 / 12 is rounded up to 19 tiles.
    for (int k = 0; k < CeilDiv(w - 24, 12); ++k) DrawBitmap(12 + 12 * k, 0, mid, false);

    const int area = h - 38, rows = area / 32;
    // 17 is the height of the title bar, and a window of that height has no body to draw.
    if (h != 17) {
        CBitmapRes* sideLeft = GetUIBitmap(Basic("itemwin_left.bmp"));
        CBitmapRes* sideRight = GetUIBitmap(Basic("itemwin_right.bmp"));
        for (int k = 0; k < CeilDiv(area, 8); ++k) {
            DrawBitmap(0, 17 + 8 * k, sideLeft, false);
            DrawBitmap(w - (sideRight ? sideRight->GetWidth() : 0), 17 + 8 * k, sideRight, false);
        }
        const uint32_t back = SkinChipColor(2, 2);
        FillBox(20, 17, (w - 60) % 32, area, back);
        // Fills what is left below the last whole row: at height 184 the area is 146, so 4 rows
        // and a strip of 18 pixels at y 145.
        FillBox(20, 17 + 32 * rows, w - 24, area % 32, back);
        DrawButtonBar(0, w, 1);
        for (int k = 0; k < rows; ++k) DrawItemWinMid(40, 17 + 32 * k);
        // Covers all item cells but the first of each row, which stays visible as the frame of the
        // icon.
        FillBox(72, 17, 32 * ((w - 40) / 32) - 32, 32 * rows, back);
    }

    const char* title = MsgStr(m_kind == 2 ? 1262 : 937);
    // The white copy, one pixel right and down, must be drawn before the black text that covers
    // it.
    TextOut(17, 4, title, 0, 0, 12, 0xFFFFFF);
    TextOut(16, 3, title, 0, 0, 12, 0x000000);
    char text[128];
    std::snprintf(text, sizeof text, "%s", FormatMsgText(MsgStr(284), "d", static_cast<int>(KindPoints())).c_str());
    TextOut(16, h - 20, text, 0, 0, 12, 0x000000);

    const char* lv = g_serviceType == ServiceType::Brazil ? "Nv :" : "Lv :";
    for (int k = 0; k < m_visibleRows; ++k) {
        const int index = m_scrollRow + k;
        if (index >= static_cast<int>(m_skills.size())) break;
        const SkillInfo& e = *std::next(m_skills.begin(), index);
        const bool learned = e.m_level > 0;
        if (index == m_selIndex) {
            // The colour of the selected row tells three cases apart: not learned, learned without
            // an SP cost, and learned with one.
            const uint32_t box = !learned          ? SkinChipColor(10, 2)
                                 : e.m_spCost == 0 ? SkinChipColor(14, 2)
                                                   : SkinChipColor(6, 2);
            FillBox(104, 32 * k + 19, 164, 28, box);
        }
        DrawBitmap(44, 32 * k + 21, SkillIconBitmap(e), true);
        const int y = 32 * k + 34;
        const bool levelUse = IsLevelUseSkill(e.m_skillId);
        const int chosen = UseLevel(e.m_skillId);
        if (learned) {
            if (levelUse) {
                TextOut(124, y, lv, 0, 0, 12, 0x000000);
                std::snprintf(text, sizeof text, "%2d", chosen);
                TextOut(149, y, text, 0, 0, 12, chosen == e.m_level ? 0x000000 : 0x0000FF);
                std::snprintf(text, sizeof text, "/ %2d", e.m_level);
                TextOut(168, y, text, 0, 0, 12, 0x000000);
            } else {
                std::snprintf(text, sizeof text, "%s %d", lv, e.m_level);
                TextOut(113, y, text, 0, 0, 12, 0x000000);
            }
        }
        if (e.m_type != 0) {
            int cost = e.m_spCost;
            if (levelUse) {
                const int atLevel = e.GetLevelUseSpAmount(chosen);
                // The cost at the chosen level replaces the general one unless it is 0 or the
                // chosen level is above the learned one.
                if (atLevel != 0 && e.m_level >= chosen) cost = atLevel;
            }
            std::snprintf(text, sizeof text, "Sp : %d", cost);
            TextOut(212, y, text, 0, 0, 12, 0x000000);
        } else {
            TextOut(212, y, MsgStr(286), 0, 0, 12, 0x000000);
        }
        TextOut(112, 32 * k + 22, e.GetSkillName().c_str(), 0, 0, 12, learned ? 0x000000 : kFaded);
    }
}
