/*
 * Draws the session's quests as a scrolled list of rows and turns clicks into a selection, an open
 * detail window or a request to switch a quest's state. No copy of the list is kept: TabQuests
 * filters g_session.m_questList anew for drawing, hit tests and scrolling, so all three agree on
 * what a row holds. A row's quest is found at m_scrollPos plus the row number. After a change of
 * tab, height or list, UpdateQuestScroll has to run to bring m_scrollPos back into range.
 */
#include "windows/quest/quest_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "session/quest_info.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kTabQuests = 2;  // the tab strip's quest pictures
constexpr int kLeftBorderFrom = 99;

// Active quests on tab 0, inactive ones on tab 1, all of them on tab 2.
bool OnTab(const QUEST_INFO& quest, int tab) {
    // A quest whose m_active is neither 0 nor 1 shows up on tab 2 alone.
    if (tab == 0) return quest.m_active == 1;
    if (tab == 1) return quest.m_active == 0;
    return true;
}

void SendQuestState(int questId, bool active) { SendModeMsg(MM_REQ_QUEST_ACTIVE, questId, active ? 1 : 0); }

}  // namespace

int UIQuestWnd::SnapQuestHeight(int h) {
    h = std::clamp(h, 180, 380);
    // Rounds down to whole rows plus 6 pixels, after the clamp, so results run from 166 to 366. A
    // height of 300 gives 6 + 40 * 7 = 286, and OnResize then counts (286 - 40) / 40 = 6 rows.
    return 6 + kRowHeight * ((h - 6) / kRowHeight);
}

// The pointers lead into the session's own list, so use them at once and don't keep them past a
// change of that list.
std::vector<const QUEST_INFO*> UIQuestWnd::TabQuests() const {
    std::vector<const QUEST_INFO*> quests;
    for (const QUEST_INFO& q : g_session.m_questList)
        if (OnTab(q, m_curTab)) quests.push_back(&q);
    return quests;
}

const QUEST_INFO* UIQuestWnd::QuestAt(int y) const {
    // Rows start at y 20, and a y below the last row counts as the last row. With m_scrollPos 3, y
    // 105 is row 85 / 40 = 2 and so entry 5 of the tab.
    const int row = std::max(0, std::min((y - 20) / kRowHeight, m_rows - 1));
    const std::vector<const QUEST_INFO*> quests = TabQuests();
    const size_t at = static_cast<size_t>(m_scrollPos + row);
    return at < quests.size() ? quests[at] : nullptr;
}

void UIQuestWnd::StoreInfo() {
    StoreWindowRect(m_info, *this);
    if (!m_info) return;
    // Kept apart from the stored rectangle because a folded window is only as high as its title
    // bar; UM_SETINFO compares the two heights to learn whether to fold again.
    m_info->orgHeight = m_orgHeight;
    m_info->curTab = m_curTab;
}

void UIQuestWnd::OnCreate(int w, int h) {
    m_tabCtrl =
        AddTabbedChrome(w, h, kTabQuests, 94, h - 46, "Ctrl+U", "Alt+U", m_baseButton, m_miniButton, m_closeButton);
    const auto button = [this](const char* name, int id, int x, int y) {
        const std::string base = kUIFolder + name;
        return MakeBitmapButton(this, base + ".bmp", base + "_a.bmp", base + "_b.bmp", id, x, y, nullptr);
    };
    m_viewButton = button("btn_view", ID_OK, w - 107, h - 24);
    m_closeBtn = button("btn_close", ID_SYS_CLOSE, w - 61, h - 24);
    m_orgHeight = h;
    // Has to be set before the refresh below, which works out the scroll range from it.
    m_rows = (h - 40) / kRowHeight;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

// ---- Scrolling, folding, resizing

void UIQuestWnd::UpdateQuestScroll() {
    if (!m_scrollBar) return;
    const int count = static_cast<int>(TabQuests().size());
    // The number of quests that don't fit is also the highest scroll position: 10 quests in 6 rows
    // leave 4, so m_scrollPos may be 0 to 4.
    int spare = count - m_rows;
    if (spare < 0) spare = 0;
    m_canScroll = spare != 0;
    if (m_canScroll) {
        m_scrollBar->SetRange(spare, m_rows, count);
        m_scrollPos = std::clamp(m_scrollPos, 0, spare);
        m_scrollBar->SetPos(m_scrollPos);
    } else {
        m_scrollPos = 0;
        m_scrollBar->SetRange(0, m_rows, count);
    }
    m_scrollBar->Invalidate();
}

// Returns the rows really moved, not the rows asked for: from position 3 with a limit of 4, a
// delta of 5 returns 1.
int UIQuestWnd::ScrollQuests(int delta) {
    const int before = m_scrollPos;
    m_scrollPos += delta;
    UpdateQuestScroll();
    if (m_scrollPos != before) Invalidate();
    return m_scrollPos - before;
}

void UIQuestWnd::Fold() { ToggleFold(m_orgHeight); }

void UIQuestWnd::OnResize(int width, int height) {
    width = SnapGridWidth(width);
    height = SnapQuestHeight(height);
    if (width != m_w || height != m_h) {
        Resize(width, height);
        m_rows = (height - 40) / kRowHeight;
        if (m_resizer) m_resizer->Move(width - 15, height - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(width - 15, kTitleHeight);
            m_scrollBar->Resize(m_scrollBar->m_w, height - 46);
        }
        UpdateQuestScroll();
        Invalidate();
        PlaceTitleButtons(width, m_baseButton, m_miniButton, m_closeButton);
        if (m_viewButton) m_viewButton->Move(width - 107, height - 24);
        if (m_closeBtn) m_closeBtn->Move(width - 61, height - 24);
    }
    // The unfolded height, which Fold hands to ToggleFold; it is set even when the size stays the
    // same.
    m_orgHeight = height;
    g_windowMgr.UpdateSnapRect(this);
}

void UIQuestWnd::OpenDetail() {
    // Ids of 0 or less mean that no quest has been selected yet.
    if (m_selectedQuest <= 0) return;
    if (UIWindow* detail = g_windowMgr.MakeWindow(WID_QUESTDETAILWND))
        detail->SendMsg(this, UM_SETQUEST, m_selectedQuest, 0, 0, 0);
}

int UIQuestWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_QUESTWND);
            return 0;
        }
        if (wparam == ID_SYS_MINI) Fold();
        if (wparam == ID_OK) OpenDetail();
        return 0;
    case UM_TABSELECTED:
        m_curTab = std::clamp(static_cast<int>(wparam), 0, 2);
        Invalidate();
        // The new tab may hold fewer quests, so the scroll position is fitted to it again.
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        return 0;
    case UM_REFRESHITEM:
        Invalidate();
        UpdateQuestScroll();
        return 0;
    case UM_SCROLL: return ScrollQuests(static_cast<int>(wparam));
    // A page is one row less than the window shows, so one row of the old page stays in sight.
    case UM_PAGEUP: return ScrollQuests(-(m_rows - 1));
    case UM_PAGEDOWN: return ScrollQuests(m_rows - 1);
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM_RIGHT) OnResize(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    case UM_SETINFO: {
        auto* info = reinterpret_cast<QUESTWNDINFO*>(wparam);
        if (!info) return 0;
        m_info = info;
        if (!info->IsValid()) info->SetDefault();
        // The window is first sized to its unfolded height, so that rows and scroll range are
        // worked out for the full list; folding comes after that.
        OnResize(info->w, info->orgHeight);
        m_curTab = std::clamp(static_cast<int>(info->curTab), 0, 2);
        if (m_tabCtrl) m_tabCtrl->SendMsg(this, UM_SETSTATE, m_curTab, 0, 0, 0);
        Invalidate();
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        if (info->h != info->orgHeight) Fold();
        Move(info->x, info->y);
        return 0;
    }
    // Drops are swallowed here and don't reach the base class.
    case UM_DROPITEM: return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Pointer

void UIQuestWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (const QUEST_INFO* quest = QuestAt(y)) {
        m_selectedQuest = quest->m_questId;
        Invalidate();
    }
}

// The pointer's place is ignored: what opens is the quest already selected. The selection is an
// id, so it outlasts scrolling and a change of tab.
void UIQuestWnd::OnLBtnDblClk(int, int) { OpenDetail(); }

void UIQuestWnd::OnRBtnDown(int, int y) {
    if (y < kTitleHeight) return;
    const QUEST_INFO* quest = QuestAt(y);
    if (!quest) return;
    m_selectedQuest = quest->m_questId;
    // Asks for the opposite state; m_active itself is not changed here, so the row keeps its look
    // until the session's list changes.
    SendQuestState(quest->m_questId, quest->m_active == 0);
    Invalidate();
}

// ---- Drawing

void UIQuestWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(1317), 0);
    if (m_h == kTitleHeight) return;
    const int w = m_w, h = m_h;
    // The frame is drawn with m_altButtonBar forced to 1, and the window's own value is put back
    // right after.
    const int savedBar = m_altButtonBar;
    m_altButtonBar = 1;
    DrawGridFrame(kLeftBorderFrom);
    m_altButtonBar = savedBar;
    FillBox(kGridLeft, kTitleHeight, w - kGridLeft, h - 21 - kTitleHeight, SkinChipColor(2, 2));

    const std::vector<const QUEST_INFO*> quests = TabQuests();
    const int rows = (h - 40) / kRowHeight;
    for (int i = 0; i < rows; ++i) {
        const size_t at = static_cast<size_t>(m_scrollPos + i);
        if (at >= quests.size()) break;
        const QUEST_INFO& q = *quests[at];
        const int y = 20 + kRowHeight * i;
        if (q.m_questId == m_selectedQuest) FillBox(88, y - 2, w - 110, kRowHeight, 0xC8C8C8);
        const QuestDisplayEntry& shown = GetQuestItemDisplay(q.m_questId);
        std::string title;
        // A quest without display data has no icon and shows its id and state as its title
        // instead.
        if (shown.m_title) {
            char path[256];
            DrawBitmap(kGridLeft, y, GetBitmapRes(g_session.MakeItemBmpPath(shown.m_iconName, path)), true);
            title = shown.m_title;
        } else {
            char text[64];
            std::snprintf(text, sizeof text, "ID=%d , active=%d", q.m_questId, q.m_active);
            title = text;
        }
        const bool active = q.m_active != 0;
        // The lighter copy, one pixel right and down, is a shadow and must be drawn before the
        // text that covers it.
        TextOut(101, y + 1, title.c_str(), 0, 0, 12, active ? 0x969696 : 0xC8C8C8);
        TextOut(100, y, title.c_str(), 0, 0, 12, active ? 0x000000 : 0x464646);
    }
}
