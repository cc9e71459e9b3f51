/*
 * Lets the player try out skill points on up to three tabs, in a grid or a one-column list, before
 * they are sent. ResetPending copies the session's lists and points; AddSkillPoint changes just
 * these copies and notes the skill in m_changedList, and ApplyPending requests each level by which
 * a copy is ahead of the session. Hovering or pinning a skill fills m_needList, which the grid
 * paints and also spends points by. Changes to the grid have to set m_redrawAll, or OnDraw
 * repaints just the portrait.
 */
#include "windows/skills/skill_tree_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "platform/os/clock.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/tab_ctrl.h"
#include "windows/common/player_windows.h"
#include "windows/skills/skill_describe_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kColorKey = 0xFFFF00FF;
constexpr uint32_t kTextGrey = 0x666666;
constexpr uint32_t kTextFaded = 0x787878;
constexpr uint32_t kRaised = 0xFF3C7F;
constexpr uint32_t kNeedTab = 0xE1E7FC;
constexpr int kCmdApply = 212;
constexpr int kCmdReset = 304;
constexpr int kCmdDescript = 154;
// The row buttons count up from here, while the use-level arrows take 0 to 2 * kCells - 1. A
// larger grid must keep the arrows clear of the command ids above.
constexpr int kCmdLevelUp = 180;
constexpr int kSimpleWidth = 280;
// The list layout's height steps down from this value by 32, the height of a row.
constexpr int kSimpleMaxHeight = 400;
constexpr int kOffScreen = -200;
constexpr int kTintGrey = 0, kTintRed = 1, kTintBlue = 3;
constexpr int kPortraitAction = 23;
constexpr uint32_t kPortraitStep = 300;

std::string Basic(const char* name) { return kUIBasicFolder + name; }

// Buttons start off the screen and appear when LayoutButtons gives them a place.
UIBitmapButton* MakeButton(UIWindow* parent, const std::string& normal, const std::string& hover,
                           const std::string& pressed, int id) {
    return MakeBitmapButton(parent, normal, hover, pressed, id, kOffScreen, kOffScreen, nullptr);
}

std::string SkillIcon(const SkillInfo& skill) {
    char path[256];
    return g_session.MakeItemBmpPath(skill.m_idName.c_str(), path);
}

CBitmapRes* SkillIconBitmap(const SkillInfo& skill) {
    // A skill whose own icon cannot be loaded is shown with a stock icon instead of an empty cell.
    if (CBitmapRes* icon = GetBitmapRes(SkillIcon(skill))) return icon;
    return GetBitmapRes(kUIFolder + "item\\am_berserkpitcher.bmp");
}

int ChosenLevel(const SkillInfo& skill) {
    // A stored level outside 1 to the learned level counts as the full level: with level 5, a
    // stored 0 or 8 gives 5. The session's value is left as it is.
    const int chosen = g_session.GetSkillUseLevel(skill.m_skillId);
    return chosen < 1 || chosen > skill.m_level ? skill.m_level : chosen;
}

}  // namespace

UINewSkillListWnd::UINewSkillListWnd() {
    m_visibleRows = 1;
    // Starts the portrait's animation at its first frame.
    m_portraitTime = tol::os::timeGetTime();
}

// The choice of layout is held in the session, so it outlasts the window.
bool UINewSkillListWnd::IsSimple() const { return g_session.m_isSimpleSkillWnd != 0; }

int UINewSkillListWnd::TabOfSkill(int id) {
    // The ranges include both ends, and an id outside all of them belongs to tab 1: 142 gives 0,
    // 2100 gives 2 and 500 gives 1. BuildNeedList uses this to find the tab to colour for a needed
    // skill.
    if ((id >= 1 && id <= 54) || (id >= 142 && id <= 157) || (id >= 411 && id <= 444)) return 0;
    if (id >= 2000 && id <= 2532) return 2;
    return 1;
}

const std::list<SkillInfo>& UINewSkillListWnd::TabList(int tab, bool fromSession) const {
    static const std::list<SkillInfo> kNone;
    // A tab outside 0 to 2 gives an empty static list, since the result is a reference.
    // fromSession picks the levels the session holds; otherwise the copies with unsent points are
    // read.
    if (tab < 0 || tab >= 3) return kNone;
    return fromSession ? g_session.m_skillTreeLists[static_cast<size_t>(tab)] : m_workLists[static_cast<size_t>(tab)];
}

// ---- Creation

void UINewSkillListWnd::OnCreate(int w, int h) {
    m_tabCtrl = new UITabControl;
    m_tabCtrl->Init(UITabControl::STYLE_LEFT, kTabWidth, 90, false, false, 0, 0, 0, 0, 0, 0);
    m_tabCtrl->Create(kTabWidth, 90);
    m_tabCtrl->Move(0, 6);
    AddChild(m_tabCtrl);

    m_baseButton = AddBaseButton();
    if (m_baseButton) m_baseButton->Move(22, 5);
    m_miniButton = AddMiniButton("", w);
    if (m_miniButton) m_miniButton->Move(w - 30, 5);
    m_closeButton = AddCloseButton("Alt+S", w);
    if (m_closeButton) m_closeButton->Move(w - 16, 5);

    m_scrollBar = new UIScrollBar;
    // The bar starts at y 20 and leaves 32 pixels at the bottom for the points, apply and reset.
    m_scrollBar->Create(w - 15, 20, 1, h - 32 - 20);
    AddChild(m_scrollBar);

    for (int i = 0; i < kRowButtons; ++i)
        m_levelUpButtons[static_cast<size_t>(i)] = MakeButton(this, Basic("skill_up_a.bmp"), Basic("skill_up_b.bmp"),
                                                              Basic("skill_up_c.bmp"), kCmdLevelUp + i);
    // An arrow's id holds both its cell and its direction: i lowers and kCells + i raises.
    for (int i = 0; i < kCells; ++i) {
        m_levelDownArrows[static_cast<size_t>(i)] =
            MakeButton(this, Basic("arw_left.bmp"), Basic("arw_left.bmp"), Basic("arw_left.bmp"), i);
        m_levelUpArrows[static_cast<size_t>(i)] =
            MakeButton(this, Basic("arw_right.bmp"), Basic("arw_right.bmp"), Basic("arw_right.bmp"), kCells + i);
    }
    const auto pair = [this](const char* name, int id, int x, int y) {
        const std::string base = kUIFolder + name;
        UIBitmapButton* b = MakeBitmapButton(this, base + ".bmp", base + "_a.bmp", base + "_b.bmp", id, x, y, nullptr);
        // Both stay disabled until LayoutButtons finds unsent points.
        if (b) b->SetDisabled(1);
        return b;
    };
    m_applyButton = pair("btn_apply", kCmdApply, w - 100, h - 27);
    m_resetButton = pair("btn_reset", kCmdReset, w - 50, h - 27);

    m_descriptCheck = new UICheckBox;
    m_descriptCheck->Create(95, 12);
    m_descriptCheck->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(1376));
    m_descriptCheck->Move(w - 130, 5);
    m_descriptCheck->m_id = kCmdDescript;
    // Set directly: SetCheck would report a change to the window.
    m_descriptCheck->m_state = g_session.m_bShowSkillDescript ? 1 : 0;
    AddChild(m_descriptCheck);

    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM, w, h);

    // Has to come before the refresh, which lays out the list of the tab that is chosen here.
    RefreshTabs();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UINewSkillListWnd::RefreshTabs() {
    if (!m_tabCtrl) return;
    static constexpr int kCaptions[3] = {1378, 1379, 1395};
    // Starts at the number of tabs already present, so a later UM_UPDATE adds new ones without
    // repeating the old.
    for (int tab = m_tabCtrl->m_count; tab <= 2; ++tab) {
        if (g_session.m_skillTreeLists[static_cast<size_t>(tab)].empty()) continue;
        m_tabCtrl->AddTab(MsgStr(kCaptions[tab]));
        // The tab added last becomes the current one: with skills in lists 0 and 1, the window
        // opens on tab 1.
        m_curTab = tab;
    }
    m_tabCtrl->m_selected = m_curTab;
    m_tabCtrl->Invalidate();
}

// ---- Layout

int UINewSkillListWnd::TotalRows() const {
    const std::list<SkillInfo>& list = TabList(m_curTab, false);
    if (IsSimple()) return static_cast<int>(list.size());
    // Positions of -1 mean no place in the tree, so a tab holding nothing else has 0 rows.
    // Otherwise the row of the largest position, plus one, is the count, and gaps in the tree
    // count as rows too.
    int largest = -1;
    for (const SkillInfo& s : list) largest = std::max(largest, s.m_treePos);
    return largest < 0 ? 0 : largest / kColumns + 1;
}

void UINewSkillListWnd::UpdateScroll() {
    if (IsSimple()) {
        m_columns = 1;
        // Of the window's height, 62 pixels are not rows: at 400 this gives 338 / 32 = 10 rows.
        m_visibleRows = (m_h - 32 - 30) / 32;
    } else {
        m_columns = kColumns;
        m_visibleRows = kGridRows;
    }
    const int total = TotalRows();
    if (m_scrollBar) m_scrollBar->Move(m_w - 15, 20);
    SetRowScroll(m_scrollBar, total, m_visibleRows, m_scrollRow, m_canScroll);
    // The grid would otherwise keep showing the old rows, because OnDraw skips it while this flag
    // is clear.
    m_redrawAll = true;
}

bool UINewSkillListWnd::IsInSkillArea(int x, int y) const {
    if (IsSimple()) return y >= 20 && y < m_visibleRows * 32 + 34 && x >= 40;
    return y >= 20 && y < m_visibleRows * 56 + 44 && x >= 76 && x <= 504;
}

int UINewSkillListWnd::HitTestSkill(int x, int y) const {
    if (!IsInSkillArea(x, y)) return -1;
    // With m_scrollRow at 2, y 100 gives (100 - 34) / 32 = 2, so index 4. For y 20 to 33 the
    // division cuts a small negative number to 0, the first visible row. The index may lie past
    // the list's end; GetSkillEntry then returns an empty record.
    if (IsSimple()) return ((y - 34) / 32 + m_scrollRow) * m_columns;
    // The point 150, 110 gives column 74 / 68 = 1 and row 66 / 56 = 1. It is within 168 and 114,
    // the limits for that cell, so it hits; at y 120 the same cell is missed.
    const int c = (x - 76) / 68, r = (y - 44) / 56;
    // Only the top part of a cell (the icon) is hit.
    if (y < 44 || x > 68 * c + 100 || y > 56 * r + 58) return -1;
    return c + (r + m_scrollRow) * kColumns;
}

SkillInfo UINewSkillListWnd::GetSkillEntry(int position, bool fromSession) const {
    const std::list<SkillInfo>& list = TabList(m_curTab, fromSession);
    // A position is an index into the list in the simple layout but a place in the tree in the
    // grid. A number kept from one layout therefore names another skill in the other.
    if (IsSimple()) {
        if (position < 0 || position >= static_cast<int>(list.size())) return EmptySkillInfo();
        return *std::next(list.begin(), position);
    }
    for (const SkillInfo& s : list)
        if (s.m_treePos == position) return s;
    return EmptySkillInfo();
}

SkillInfo UINewSkillListWnd::FindSkillEntry(int skillId, bool fromSession) const {
    // Searches every tab the control shows, not just the current one, since a skill may need
    // others from another tab.
    const int tabs = m_tabCtrl ? m_tabCtrl->m_count : 0;
    for (int tab = 0; tab < tabs && tab < 3; ++tab)
        for (const SkillInfo& s : TabList(tab, fromSession))
            if (s.m_skillId == skillId) return s;
    return EmptySkillInfo();
}

SkillInfo UINewSkillListWnd::GetRowEntry(int n) const {
    const std::list<SkillInfo>& list = TabList(m_curTab, false);
    // Counts list entries, so it suits the simple layout; in the grid, skills are found by their
    // tree position.
    const int at = m_scrollRow + n;
    if (at < 0 || at >= static_cast<int>(list.size())) return EmptySkillInfo();
    return *std::next(list.begin(), at);
}

void UINewSkillListWnd::LayoutButtons() {
    const bool simple = IsSimple();
    if (m_resizer) {
        if (simple) {
            m_resizer->Move(m_w - 15, m_h - 15);
            // The index under the mouse may have been a grid position, which means nothing in the
            // list, so it is dropped.
            m_hoverIndex = -1;
        } else {
            m_resizer->Move(-100, -100);
        }
    }
    if (m_miniButton) m_miniButton->Move(m_w - 30, 5);
    if (m_closeButton) m_closeButton->Move(m_w - 16, 5);
    // In the simple layout apply and reset move 15 pixels left to leave the corner to the resize
    // grip.
    const int a = simple ? 15 : 0;
    for (UIBitmapButton* b : {m_applyButton, m_resetButton}) {
        if (!b) continue;
        b->Move(m_w - a - (b == m_applyButton ? 100 : 50), m_h - 27);
        // Apply and reset can be pressed only while there are unsent points.
        b->SetDisabled(m_hasPending ? 0 : 1);
        if (!m_hasPending) b->SetState(0);
    }
    if (m_descriptCheck) m_descriptCheck->Move(m_w - 130, 5);
    // Every row button is parked first and just the ones that apply are placed below, so none
    // stays behind after a change of tab, layout or scroll row.
    for (UIBitmapButton* b : m_levelUpButtons)
        if (b) b->Move(kOffScreen, kOffScreen);
    for (size_t i = 0; i < kCells; ++i) {
        if (m_levelDownArrows[i]) m_levelDownArrows[i]->Move(kOffScreen, kOffScreen);
        if (m_levelUpArrows[i]) m_levelUpArrows[i]->Move(kOffScreen, kOffScreen);
    }
    const int tabSize = static_cast<int>(TabList(m_curTab, false).size());
    if (simple) {
        for (int i = 0; i < kRowButtons; ++i) {
            const int y0 = 48 + 32 * i;
            const SkillInfo e = GetRowEntry(i);
            const bool rowExists = i < m_visibleRows && m_scrollRow + i < tabSize;
            // Tests the points left after those already tried out, not the session's count.
            if (rowExists && e.m_level < e.m_maxLevel && m_pointLeft > 0 && e.m_isValid && e.m_upgradable)
                m_levelUpButtons[static_cast<size_t>(i)]->Move(78, y0 - 14);
            // The arrows disappear while points are unsent, and DrawSimpleList then moves the
            // level text left into the free space.
            if (!m_hasPending && rowExists && e.m_isValid && e.m_level > 0 && IsLevelUseSkill(e.m_skillId)) {
                m_levelDownArrows[static_cast<size_t>(i)]->Move(112, y0);
                m_levelUpArrows[static_cast<size_t>(i)]->Move(192, y0);
            }
        }
        return;
    }
    // The grid has no level-up buttons, as a click on the icon spends the points there. What
    // remains are the arrows, which are also left out while points are unsent.
    if (m_hasPending) return;
    for (const SkillInfo& e : TabList(m_curTab, false)) {
        if (e.m_treePos == -1) continue;
        // Turns the tree position into a cell on the screen; a result outside 0 to kCells - 1 is
        // scrolled out of view and would index past the arrow arrays.
        const int k = e.m_treePos - kColumns * m_scrollRow;
        if (k < 0 || k >= kCells || !e.m_isValid || e.m_level <= 0 || !IsLevelUseSkill(e.m_skillId)) continue;
        const int c = k % kColumns, r = k / kColumns;
        // The icon starts at 76 in each cell, so the raising arrow stands to its right and the
        // lowering one to its left.
        m_levelUpArrows[static_cast<size_t>(k)]->Move(68 * c + 111, 56 * r + 70);
        m_levelDownArrows[static_cast<size_t>(k)]->Move(68 * c + 56, 56 * r + 70);
    }
}

// ---- Spending points

void UINewSkillListWnd::SetEntryLevel(int skillId, int level) {
    // Looks through all tabs and changes the working copies alone; the session keeps its levels
    // until the points are applied.
    for (auto& list : m_workLists)
        for (SkillInfo& s : list)
            if (s.m_skillId == skillId) s.m_level = level;
}

void UINewSkillListWnd::NoteChanged(int skillId, int level) {
    // Keeps one entry for each skill, with the highest level reached. ApplyPending walks this list
    // and compares full levels, so a second entry for a skill would send its requests twice.
    for (auto& [id, kept] : m_changedList)
        if (id == skillId) {
            kept = std::max(kept, level);
            return;
        }
    m_changedList.emplace_back(skillId, level);
}

bool UINewSkillListWnd::AddSkillPoint(int skillId) {
    // No points can be spent while a skill is pinned, as the needs shown then stay those of the
    // pinned skill.
    if (m_pointLeft < 1 || m_isPinned) return false;
    if (IsSimple()) {
        // The simple layout raises the one skill by one level and does not look at m_needList.
        for (SkillInfo& s : m_workLists[static_cast<size_t>(std::clamp(m_curTab, 0, 2))]) {
            if (s.m_skillId != skillId) continue;
            // False tells the caller that nothing changed, so it does not mark points as unsent.
            if (s.m_level >= s.m_maxLevel) return false;
            ++s.m_level;
            --m_pointLeft;
            NoteChanged(skillId, s.m_level);
            return true;
        }
        return false;
    }
    // In the grid one click also pays for the skills that the clicked one needs. m_needList must
    // therefore have been built for this skill, which hovering over it does.
    for (const auto& [id, needed] : std::list<std::pair<int32_t, int32_t>>(m_needList)) {
        if (m_pointLeft <= 0) break;
        const SkillInfo e = FindSkillEntry(id, false);
        if (!e.m_isValid) continue;
        int level = e.m_level;
        if (id == skillId) {
            if (level < e.m_maxLevel) {
                ++level;
                --m_pointLeft;
            }
        } else if (level < needed) {
            // Raises a needed skill as far as the points go: with 5 needed, level 2 and 2 points
            // left, min(2, 3) = 2 brings it to level 4, and the loop then ends for lack of points.
            const int raise = std::min(m_pointLeft, std::max(needed, 1) - level);
            level += raise;
            m_pointLeft -= raise;
        }
        if (level != e.m_level) {
            SetEntryLevel(id, level);
            NoteChanged(id, level);
        }
    }
    return true;
}

void UINewSkillListWnd::ApplyPending() {
    // Every skill raised in either layout, on any tab, against the session's level.
    for (const auto& [id, ignored] : m_changedList) {
        (void)ignored;
        const SkillInfo working = FindSkillEntry(id, false);
        const SkillInfo held = FindSkillEntry(id, true);
        // Each request stands for one level, so 3 held and 5 tried out sends two. A skill without
        // unsent levels sends none.
        for (int n = held.m_level; n < working.m_level; ++n) SendModeMsg(MM_REQ_SKILL_UP, id);
    }
    // Emptied after sending, so applying again does not repeat the requests.
    m_changedList.clear();
    m_hasPending = false;
    LayoutButtons();
}

void UINewSkillListWnd::ResetPending() {
    // Throws away all unsent points. UM_REFRESHITEM comes through here too, so a refresh sent for
    // another reason also undoes what the player was trying out.
    m_hasPending = false;
    m_pointLeft = g_session.m_skillPoint;
    // The lists are copied whole, which lets the levels in m_workLists change without touching the
    // session.
    for (size_t tab = 0; tab < m_workLists.size(); ++tab) m_workLists[tab] = g_session.m_skillTreeLists[tab];
    m_changedList.clear();
}

int UINewSkillListWnd::NeededLevel(int skillId) const {
    // Three kinds of answer matter to DrawGrid: -1 for a skill not in the list, 0 for the hovered
    // skill itself, and 1 or more for the level needed.
    for (const auto& [id, level] : m_needList)
        if (id == skillId) return level;
    return -1;
}

void UINewSkillListWnd::BuildNeedList() {
    m_needList.clear();
    // The colours from the previous skill have to go first, or tabs it needed would stay marked.
    if (m_tabCtrl)
        for (int32_t& colour : m_tabCtrl->m_tabColors) colour = -1;
    // Nothing under the mouse (-1) or a position in a row scrolled off the top leaves the list
    // empty.
    if (m_hoverIndex < m_scrollRow * m_columns) return;
    const SkillInfo e = GetSkillEntry(m_hoverIndex, false);
    if (!e.m_isValid) return;
    // The skill itself goes in with level 0, so it is highlighted without a number.
    m_needList.emplace_back(e.m_skillId, 0);
    for (const auto& [id, level] : e.m_needSkills) {
        const int tab = TabOfSkill(id);
        // Marks another tab that holds a needed skill, which would otherwise go unseen from the
        // current one.
        if (m_tabCtrl && tab != m_curTab && tab < static_cast<int>(m_tabCtrl->m_tabColors.size()))
            m_tabCtrl->m_tabColors[static_cast<size_t>(tab)] = static_cast<int32_t>(kNeedTab);
        // A skill named more than once keeps its highest level and moves to the end: needs of A 3,
        // B 1 and A 5 leave B 1, A 5.
        int keep = level;
        for (auto it = m_needList.begin(); it != m_needList.end(); ++it)
            if (it->first == id) {
                keep = std::max(keep, it->second);
                m_needList.erase(it);
                break;
            }
        m_needList.emplace_back(id, keep);
    }
}

// ---- Messages

void UINewSkillListWnd::ResizeTo(int width, int height) {
    if (IsSimple()) {
        const int tabHeight = m_tabCtrl ? m_tabCtrl->m_h : 0;
        // The list layout may not be shorter than the tabs beside it, with 6 pixels above and
        // below.
        height = std::max(height, tabHeight + 12);
        // Heights are 400, 368, 336 and so on, rounded up to the next step: 350 gives 400 - 32 *
        // (50 / 32) = 368.
        height = height >= kSimpleMaxHeight + 1 ? kSimpleMaxHeight
                                                : kSimpleMaxHeight - 32 * ((kSimpleMaxHeight - height) / 32);
    }
    if (width != m_w || height != m_h) {
        Resize(width, height);
        if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, height - 32 - 20);
        // The number of visible rows depends on the new height, so it is worked out before the
        // buttons are placed by it.
        UpdateScroll();
        LayoutButtons();
        Invalidate();
    }
    // The window returns to the position in its record even when the size stays the same.
    if (m_info) Move(m_info->x, m_info->y);
    g_windowMgr.UpdateSnapRect(this);
}

void UINewSkillListWnd::SwitchLayout() {
    // Runs while the window still has the size of the layout being left.
    StoreInfo();
    m_redrawAll = true;
    g_session.m_isSimpleSkillWnd = IsSimple() ? 0 : 1;
    // The flag has just been turned over, so this is the layout being entered. The grid has a
    // fixed size, while the list takes its height from the record, or keeps the present one
    // without a record.
    if (IsSimple())
        SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, kSimpleWidth, m_info ? m_info->h : m_h, 0);
    else
        SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, kGridWidth, kGridHeight, 0);
}

int UINewSkillListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    if (int result = 0; OnListMsg(msg, wparam, lparam, extra1, result)) return result;
    switch (msg) {
    case UM_COMMAND: {
        const int id = static_cast<int>(wparam);
        if (id == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_NEWSKILLLISTWND);
            return 0;
        }
        if (id == ID_SYS_MINI) {
            SwitchLayout();
            return 0;
        }
        if (id == kCmdDescript) {
            // Changes the session's value only; the box's own mark was read from it when the
            // window was created.
            g_session.m_bShowSkillDescript = g_session.m_bShowSkillDescript ? 0 : 1;
            return 0;
        }
        if (id >= kCmdLevelUp && id < kCmdLevelUp + kRowButtons) {
            if (m_pointLeft <= 0) return 0;
            const SkillInfo e = GetRowEntry(id - kCmdLevelUp);
            if (e.m_isValid && e.m_upgradable && AddSkillPoint(e.m_skillId)) {
                // The pending flag goes up before LayoutButtons, which enables apply and reset by
                // it.
                m_hasPending = true;
                m_redrawAll = true;
                LayoutButtons();
                Invalidate();
            }
            return 0;
        }
        if (id == kCmdApply) {
            const int answer = g_windowMgr.ErrorMsg(MsgStr(1377), 2, 0, false, 0, kMessageCaption);
            // The box ran frames of its own: the window may have been closed meanwhile.
            if (answer != ID_YES || g_windowMgr.GetWindow(WID_NEWSKILLLISTWND) != this) return 0;
            ApplyPending();
            // Puts the copies back to the session's levels. The raised levels appear once the
            // session holds them and the window is refreshed again.
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            if (g_windowMgr.GetWindow(WID_NEWCHATWND)) g_windowMgr.FocusChatEdit();
            return 0;
        }
        if (id == kCmdReset) {
            ResetPending();
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            return 0;
        }
        if (id >= 0 && id < 2 * kCells) {
            // One formula serves both layouts: m_columns is 1 in the list, so the sum is a list
            // index, and in the grid it is a tree position.
            const SkillInfo e = GetSkillEntry(id % kCells + m_scrollRow * m_columns, false);
            if (!e.m_isValid) return 0;
            const int chosen = g_session.GetSkillUseLevel(e.m_skillId) + (id < kCells ? -1 : 1);
            // The use level stays between 1 and the learned level. The inner max keeps the upper
            // bound at 1 for a skill at level 0, as std::clamp needs bounds in order.
            g_session.SetSkillUseLevel(e.m_skillId, std::clamp(chosen, 1, std::max(e.m_level, 1)));
            m_redrawAll = true;
            Invalidate();
        }
        return 0;
    }
    case UM_TABSELECTED: {
        const int tab = static_cast<int>(wparam);
        // An empty tab cannot be opened, so the control is set back to the tab whose skills are
        // still shown.
        if (TabList(tab, false).empty()) {
            if (m_tabCtrl) {
                m_tabCtrl->m_selected = m_curTab;
                m_tabCtrl->Invalidate();
            }
            return 0;
        }
        if (tab != m_curTab) {
            // The index belongs to the old tab and would point at an unrelated skill in the new
            // one.
            m_hoverIndex = -1;
            m_curTab = tab;
            m_redrawAll = true;
        }
        UpdateScroll();
        LayoutButtons();
        Invalidate();
        return 0;
    }
    case UM_REFRESHITEM:
        ResetPending();
        UpdateScroll();
        LayoutButtons();
        Invalidate();
        return 0;
    case UM_SETINFO: {
        auto* info = reinterpret_cast<SKILLLISTWNDINFO*>(wparam);
        if (!info) return 0;
        // Stored before the size is sent, because ResizeTo takes the window's position from it.
        // The record is held by pointer and has to outlive that use.
        m_info = info;
        if (!info->IsValid()) info->SetDefault();
        if (IsSimple())
            SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, kSimpleWidth, info->h, 0);
        else
            SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, kGridWidth, kGridHeight, 0);
        return 0;
    }
    case UM_USESKILL: {
        const auto* skill = reinterpret_cast<const SkillInfo*>(wparam);
        // The session's use level is brought into range by ChosenLevel before it goes out beside
        // the record's pointer.
        if (skill && skill->m_level > 0) SendModeMsg(MM_SKILLLIST_SELECT, wparam, ChosenLevel(*skill));
        return 0;
    }
    case UM_UPDATE: RefreshTabs(); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Pointer

void UINewSkillListWnd::ShowDescription(int index, int x, int y) {
    UIWindow* shown = g_windowMgr.GetWindow(WID_SKILLDESCRIBEWND);
    if (index < 0 || !g_session.m_bShowSkillDescript) {
        // The description is hidden rather than destroyed, so moving over the next skill can show
        // it again.
        if (shown) shown->SetShow(0);
        return;
    }
    const SkillInfo e = GetSkillEntry(index, false);
    if (!e.m_isValid) {
        if (shown) shown->SetShow(0);
        return;
    }
    UIWindow* describe = g_windowMgr.MakeWindow(WID_SKILLDESCRIBEWND);
    if (!describe) return;
    // The level sent is the working one, so the description follows points that are not yet
    // applied.
    describe->SendMsg(this, UM_SHOWSKILLDESC, e.m_skillId, e.m_upgradable, e.m_level, 1);
    int sx = x, sy = y;
    GetGlobalCoor(sx, sy);
    int at = sx + 24;
    // Changes to the left side when the right has no room: on a screen 1024 wide, a description
    // 300 wide at 900 would end at 1224, so it goes to 900 - 300 - 48 = 552.
    if (at + describe->m_w > UIScreenWidth()) at = sx - describe->m_w - 48;
    int top = sy;
    if (top + describe->m_h > UIScreenHeight()) top = sy - describe->m_h;
    // A description taller than the space above the mouse starts at the top edge, not beyond it.
    describe->Move(at, std::max(top, 0));
    describe->SetShow(1);
}

void UINewSkillListWnd::OnMouseHover(int x, int y) {
    // In the list just the icon and the level-up button bring up the description, not the rest of
    // the row.
    const bool inside = IsInSkillArea(x, y) && (!IsSimple() || x <= 96);
    if (!inside) {
        ShowDescription(-1, x, y);
        return;
    }
    const int index = HitTestSkill(x, y);
    // The needs are rebuilt and the window fully redrawn when the skill changes, not at each
    // movement of the mouse.
    if (index != m_hoverIndex) {
        m_hoverIndex = index;
        // While pinned, the needs on show stay as they are. Only the index follows the mouse, so a
        // right click on the cell under it releases the pin.
        if (m_isPinned)
            m_pinnedIndex = index;
        else
            BuildNeedList();
        m_redrawAll = true;
        Invalidate();
    }
    ShowDescription(index, x, y);
}

void UINewSkillListWnd::OnLBtnDown(int x, int y) {
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int index = HitTestSkill(x, y);
    if (index != m_hoverIndex) {
        m_hoverIndex = index;
        Invalidate();
    }
    // A skill cannot be dragged while points are unsent, as its level here may be ahead of the
    // session's.
    if (m_hasPending) return;
    const SkillInfo e = GetSkillEntry(index, false);
    if (!e.m_isValid || e.m_level <= 0 || e.m_type == 0) return;
    const int chosen = g_session.GetSkillUseLevel(e.m_skillId);
    if (CGameMode* mode = GetGameMode())
        mode->SetDragItemByName(8, e.m_skillId, e.m_idName.c_str(), chosen > 0 ? chosen : e.m_level, -1);
}

void UINewSkillListWnd::OnLBtnDblClk(int x, int y) {
    if (y < m_topMargin) {
        OnLBtnDown(x, y);
        return;
    }
    // Takes the skill under the mouse from the hover or press before it, without testing x and y
    // again.
    const SkillInfo e = GetSkillEntry(m_hoverIndex, false);
    if (e.m_isValid && e.m_level > 0 && e.m_spCost != 0)
        SendMsg(this, UM_USESKILL, reinterpret_cast<intptr_t>(&e), 0, 0, 0);
}

void UINewSkillListWnd::OnLBtnUp(int x, int y) {
    // A release while the window holds the mouse ends a move or another action of the frame, and
    // the new position is stored. It must not count as a click on a skill.
    if (y < m_topMargin || g_windowMgr.GetCapture() == this) {
        UIFrameWnd::OnLBtnUp(x, y);
        StoreInfo();
        return;
    }
    // The list spends points through its level-up buttons; here a click on an icon in the grid
    // does so.
    if (IsSimple()) return;
    const SkillInfo e = GetSkillEntry(HitTestSkill(x, y), false);
    if (!e.m_isValid || !e.m_learnable) return;
    if (AddSkillPoint(e.m_skillId)) {
        m_hasPending = true;
        m_redrawAll = true;
        LayoutButtons();
        Invalidate();
    }
}

void UINewSkillListWnd::OnRBtnUp(int x, int y) {
    const int index = HitTestSkill(x, y);
    // A right click beside the icons releases the pin and clears all marks; one on the pinned cell
    // releases it but leaves the marks until the mouse moves to another cell; one on any other
    // icon pins it.
    if (index == -1) {
        m_isPinned = 0;
        m_pinnedIndex = -1;
        m_needList.clear();
        if (m_tabCtrl)
            for (int32_t& colour : m_tabCtrl->m_tabColors) colour = -1;
    } else if (m_isPinned && index == m_pinnedIndex) {
        m_isPinned = 0;
    } else {
        m_isPinned = 1;
        m_pinnedIndex = index;
        // Has to be set before BuildNeedList, which works from the hover index.
        m_hoverIndex = index;
        BuildNeedList();
    }
    m_redrawAll = true;
    Invalidate();
}

// ---- Drawing

void UINewSkillListWnd::DrawFrame() {
    const int t = kTabWidth, w = m_w, h = m_h;
    // The frame starts at kTabWidth, so the strip behind the tabs keeps this colour.
    ClearDC(kColorKey);
    FillBox(t, 20, w - t, h - 32 - 20, 0xFFFFFF);
    DrawRoundBoxOutline(t, 0, w - t, h, 0xC3C3C3);
    DrawRoundBoxOutline(t + 2, 2, w - t - 4, h - 4, 0xC3C3C3);
    const auto bar = [this, w](int y, const char* left, const char* mid, const char* right, bool bottom) {
        CBitmapRes* l = GetUIBitmap(Basic(left));
        CBitmapRes* m = GetUIBitmap(Basic(mid));
        CBitmapRes* r = GetUIBitmap(Basic(right));
        const int height = l ? l->GetHeight() : 0;
        // The bottom bar is given its lower edge, so the height of its left image is taken off.
        const int top = bottom ? y - height : y;
        DrawBitmap(t, top, l, false);
        // Adding 4 before dividing by 5 rounds up: 203 pixels between the caps need 41 tiles.
        for (int k = 0; k < (w - t - 24 + 4) / 5; ++k) DrawBitmap(t + 12 + 5 * k, top, m, false);
        DrawBitmap(w - (r ? r->GetWidth() : 0), top, r, false);
    };
    bar(0, "skill_upbar_left.bmp", "skill_upbar_mid.bmp", "skill_upbar_right.bmp", false);
    bar(h, "skill_botbar_left.bmp", "skill_botbar_mid.bmp", "skill_botbar_right.bmp", true);
    TextOut(41, 6, MsgStr(283), 0, 0, 12, 0xFFFFFF);
    TextOut(40, 5, MsgStr(283), 0, 0, 12, 0x000000);
}

void UINewSkillListWnd::DrawPoints(int x) {
    char text[128];
    std::snprintf(text, sizeof text, "%s", FormatMsgText(MsgStr(284), "d", static_cast<int>(m_pointLeft)).c_str());
    const int y = m_h - 23;
    TextOut(x, y, text, 0, 0, 12, 0x000000);
    // The total is added only after points have been tried out.
    if (m_pointLeft >= g_session.m_skillPoint) return;
    const int end = x + GetTextWidth(text, 0, 0, 12, 0);
    char total[32];
    std::snprintf(total, sizeof total, " / %d", g_session.m_skillPoint);
    TextOut(end, y, total, 0, 0, 12, 0x000000);
    const std::string left = std::to_string(m_pointLeft);
    // Draws the number again in another colour over the end of the line, which works because the
    // number stands last in the text. Its width, measured back from the end, gives the place.
    TextOut(end - GetTextWidth(left.c_str(), 0, 0, 12, 0), y, left.c_str(), 0, 0, 12, 0xFF0000);
}

void UINewSkillListWnd::DrawGrid() {
    CBitmapRes* empty = GetUIBitmap(Basic("no_skill.bmp"));
    // All cells are drawn empty first, and the skills then cover their own.
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kColumns; ++c) DrawBitmap(68 * c + 76, 56 * r + 44, empty, false);
    for (const SkillInfo& e : TabList(m_curTab, false)) {
        if (e.m_treePos == -1) continue;
        const int k = e.m_treePos - kColumns * m_scrollRow;
        if (k < 0 || k >= kCells) continue;
        const int x = 68 * (k % kColumns), y = 56 * (k / kColumns);
        const int needed = NeededLevel(e.m_skillId);
        const bool upgradable = m_pointLeft > 0 && e.m_isValid && e.m_upgradable;
        // A needed skill is marked as such even when it could also be raised, so this test has to
        // come first.
        if (needed >= 0) {
            FillBox(x + 75, y + 43, 26, 26, 0xCCC0FF);
            DrawRoundBoxOutline(x + 74, y + 42, 28, 28, 0xC1B6FF);
        } else if (upgradable) {
            FillBox(x + 75, y + 43, 26, 26, 0xF0C4AF);
            DrawRoundBoxOutline(x + 74, y + 42, 28, 28, 0xF0C4AF);
        } else {
            FillBox(x + 75, y + 43, 26, 26, 0xFFFFFF);
        }
        CBitmapRes* icon = SkillIconBitmap(e);
        uint32_t textColour = kTextGrey;
        if (needed >= 0) {
            DrawTintedBitmap(kTintRed, x + 76, y + 44, icon, true, false);
            // The hovered skill has 0 here and gets no number.
            if (needed >= 1) {
                const std::string n = std::to_string(needed);
                TextOutWithOutline(x + 102, y + 58, n.c_str(), 0, 0xFFFFFF, 0x000000, 0, 11, 0);
            }
        } else if (upgradable) {
            DrawTintedBitmap(kTintBlue, x + 76, y + 44, icon, true, false);
        } else if (e.m_level > 0) {
            DrawBitmap(x + 76, y + 44, icon, true);
        } else {
            DrawTintedBitmap(kTintGrey, x + 76, y + 44, icon, true, false);
            textColour = kTextFaded;
        }
        // Holds the level known to the session; a higher one in the working copy is an unsent
        // raise and gets its own colour.
        const SkillInfo held = GetSkillEntry(e.m_treePos, true);
        const uint32_t levelColour = e.m_level > held.m_level ? kRaised : textColour;
        if (e.m_level > 0) {
            if (IsLevelUseSkill(e.m_skillId)) {
                const int chosen = ChosenLevel(e);
                char whole[32];
                std::snprintf(whole, sizeof whole, "%d / %d", chosen, e.m_level);
                // The three parts have different colours and are drawn one by one, but their joint
                // width centres them under the 24 pixel icon: a text 40 wide starts 8 pixels left
                // of it.
                int at = x + 76 + (24 - GetTextWidth(whole, 0, 0, 11, 0)) / 2;
                const std::string c = std::to_string(chosen), l = std::to_string(e.m_level);
                TextOutWithOutline(at, y + 70, c.c_str(), 0, chosen == e.m_level ? kTextGrey : 0x7F3CFF, 0xFFFFFF, 0,
                                   11, 0);
                at += GetTextWidth(c.c_str(), 0, 0, 11, 0);
                TextOutWithOutline(at, y + 70, " / ", 0, kTextGrey, 0xFFFFFF, 0, 11, 0);
                at += GetTextWidth(" / ", 0, 0, 11, 0);
                TextOutWithOutline(at, y + 70, l.c_str(), 0, levelColour, 0xFFFFFF, 0, 11, 0);
            } else {
                const std::string l = std::to_string(e.m_level);
                TextOutWithOutline(x + 76 + (24 - GetTextWidth(l.c_str(), 0, 0, 11, 0)) / 2, y + 70, l.c_str(), 0,
                                   levelColour, 0xFFFFFF, 0, 11, 0);
            }
        }
        // The name is cut to 48 pixels and centred on the same middle line as the icon, x + 88, so
        // neighbouring names do not run together.
        const std::string name = ShortenText(e.GetSkillName().c_str(), 48, 0, 11, 0);
        TextOut(x + 64 + (48 - GetTextWidth(name.c_str(), 0, 0, 11, 0)) / 2, y + 30, name.c_str(), 0, 0, 11,
                textColour);
    }
}

void UINewSkillListWnd::DrawSimpleList() {
    const std::list<SkillInfo>& list = TabList(m_curTab, false);
    int i = 0, n = 0;
    for (const SkillInfo& e : list) {
        // n counts list entries and i the rows drawn, so entries above m_scrollRow are passed over
        // without taking a row.
        const int at = n++;
        if (at < m_scrollRow) continue;
        if (i >= m_columns * m_visibleRows) break;
        const int y = 32 * i;
        const bool learned = e.m_level > 0;
        if (at == m_hoverIndex) {
            const uint32_t box = !learned          ? SkinChipColor(10, 2)
                                 : e.m_spCost == 0 ? SkinChipColor(14, 2)
                                                   : SkinChipColor(6, 2);
            FillBox(104, y + 32, 164, 28, box);
        }
        const uint32_t rowColour = learned ? 0x000000 : kTextFaded;
        if (learned)
            DrawBitmap(44, y + 34, SkillIconBitmap(e), true);
        else
            DrawTintedBitmap(kTintGrey, 44, y + 34, SkillIconBitmap(e), true, false);
        // Compares by list index, which holds because the working lists are copied whole from the
        // session and keep its order.
        const SkillInfo held = GetSkillEntry(at, true);
        const uint32_t levelColour = e.m_level > held.m_level ? 0xFF0000 : rowColour;
        const bool levelUse = IsLevelUseSkill(e.m_skillId);
        if (learned) {
            const char* lv = g_serviceType == ServiceType::Brazil ? "Nv :" : "Lv :";
            TextOut(levelUse && !m_hasPending ? 124 : 113, y + 47, lv, 0, 0, 12, rowColour);
            char text[32];
            if (levelUse) {
                const int chosen = ChosenLevel(e);
                // Without arrows the text starts 12 pixels further left.
                const int x0 = m_hasPending ? 137 : 149;
                std::snprintf(text, sizeof text, "%2d", chosen);
                TextOut(x0, y + 47, text, 0, 0, 12, chosen == e.m_level ? rowColour : 0x0000FF);
                // Each part starts where the measured width of the one before ends, so the full
                // level can have its own colour.
                const int slash = x0 + GetTextWidth(text, 0, 0, 12, 0) + 7;
                TextOut(slash, y + 47, "/ ", 0, 0, 12, rowColour);
                std::snprintf(text, sizeof text, "%2d", e.m_level);
                TextOut(slash + GetTextWidth("/ ", 0, 0, 12, 0), y + 47, text, 0, 0, 12, levelColour);
            } else {
                std::snprintf(text, sizeof text, "%d", e.m_level);
                TextOut(137, y + 47, text, 0, 0, 12, levelColour);
            }
        }
        char sp[48];
        if (e.m_type == 0) {
            std::snprintf(sp, sizeof sp, "%s", MsgStr(286));
        } else {
            int cost = e.m_spCost;
            if (levelUse) {
                const int atLevel = e.GetLevelUseSpAmount(ChosenLevel(e));
                // A level without a cost of its own, given as 0, keeps the skill's general cost.
                if (atLevel != 0) cost = atLevel;
            }
            // Some skills cost a share of the SP, and for them the number is followed by a percent
            // sign.
            std::snprintf(sp, sizeof sp, CSession::IsSpPercentSkill(e.m_skillId) ? "Sp : %d%%" : "Sp : %d", cost);
        }
        TextOut(212, y + 47, sp, 0, 0, 12, rowColour);
        TextOut(112, y + 35, e.GetSkillName().c_str(), 0, 0, 12, rowColour);
        ++i;
    }
}

void UINewSkillListWnd::DrawPortrait() {
    int head = g_session.m_head;
    m_portrait.FillBodyAndHead(g_session.m_job, head, g_session.m_sex, g_session.m_bodyPalette,
                               g_session.m_headPalette);
    const uint32_t now = tol::os::timeGetTime();
    // Three frames of 300 ms: 650 ms gives frame 2, and from 900 ms on the count starts again at
    // 0. A clock that has wrapped round restarts it too.
    uint32_t frame = (now - m_portraitTime) / kPortraitStep;
    if (frame >= 3 || now < m_portraitTime) {
        m_portraitTime = now;
        frame = 0;
    }
    m_portrait.action = kPortraitAction;
    m_portrait.frame = static_cast<int>(frame);
    m_portrait.x = 48;
    m_portrait.y = m_h - 25;
    CharSlotView::DrawOptions options;
    options.imfOffsets = true;
    options.startTime = m_portraitTime;
    m_portrait.Draw(*this, options);
}

void UINewSkillListWnd::OnDraw() {
    const bool simple = IsSimple();
    // In the grid only the portrait moves, so between changes just its box is cleared and drawn
    // again. The list layout is painted in full each time.
    if (!simple && !m_redrawAll) {
        FillBox(kTabWidth + 10, 302, 45, 60, 0xFFFFFF);
        DrawPortrait();
        return;
    }
    DrawFrame();
    if (simple) {
        DrawPoints(30);
        DrawSimpleList();
    } else {
        DrawPoints(80);
        DrawGrid();
        DrawPortrait();
    }
    // Cleared after a full paint, so the next change to the grid must set it again to become
    // visible.
    m_redrawAll = false;
}
