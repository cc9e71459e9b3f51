/*
 * Shows one quest: its fixed texts and picture from the quest display table, its time and hunt
 * counts from the session's quest list. UM_SETQUEST loads everything, including the target names;
 * UM_REFRESHITEM copies only the time, ids and counts, so the target on show stays. The list
 * button opens a combo box of the names. The row chosen there indexes both m_targetNames and
 * m_counts, so the two must keep the same order.
 */
#include "windows/quest/quest_detail_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/file/res_mgr.h"
#include "app/msg_str.h"
#include "session/quest_info.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "ui/controls/control_links.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kLineChars = 50;
constexpr int kFontHeight = 12;
constexpr uint32_t kGrey = 0x969696;

// Returns a pointer into the session's own list, or null when the quest isn't there. The callers
// copy what they need and don't keep it.
const QUEST_INFO* FindQuest(int id) {
    for (const QUEST_INFO& q : g_session.m_questList)
        if (q.m_questId == id) return &q;
    return nullptr;
}

// Table texts can be null, and building a std::string from null is undefined.
std::string Or(const char* text) { return text ? text : ""; }

UITextViewer* Viewer(UIWindow* parent, int x, int y, int w, int h) {
    auto* v = new UITextViewer;
    v->CreateAt(x, y, w, h, 0);
    v->m_backR = v->m_backG = v->m_backB = 250;
    parent->AddChild(v);
    return v;
}

}  // namespace

void UIQuestDetailWnd::OnCreate(int w, int) {
    m_texts[1] = MsgStr(526);
    m_description = Viewer(this, 21, 131, 307, 122);
    m_summary = Viewer(this, 21, 281, 307, 42);
    const std::string close = kUIBasicFolder + "que_close";
    MakeBitmapButton(this, close + "_off.bmp", close + "_on.bmp", close + "_on.bmp", ID_SYS_CLOSE, w - 16, 3, "ESC");
    const std::string list = kUIBasicFolder + "que_btn_";
    MakeBitmapButton(this, list + "a.bmp", list + "b.bmp", list + "c.bmp", kTargetListId, 164, 340, nullptr);
    // One blank entry, so that m_targetNames[0] exists for the label before a quest is set.
    m_targetNames = {" "};
    m_chosen = 0;
    m_targetLabel = new UIStaticText;
    m_targetLabel->Create(100, 14);
    m_targetLabel->Move(40, 343);
    m_targetLabel->m_drawBackGround = 1;
    m_targetLabel->m_backR = m_targetLabel->m_backG = m_targetLabel->m_backB = 242;
    m_targetLabel->SetText(m_targetNames[0], 0);
    AddChild(m_targetLabel);
}

// The texts come from the display table and are filled even if the quest isn't in the session's
// list; the time and targets need the list entry.
void UIQuestDetailWnd::SetQuest(int id) {
    m_questId = id;
    const QuestDisplayEntry& d = GetQuestItemDisplay(id);
    for (auto [viewer, text] : {std::pair{m_description, d.m_text1}, std::pair{m_summary, d.m_text2}}) {
        if (!viewer) continue;
        viewer->ClearItems();
        // Only a pointer goes into the message, so this string has to live through the call.
        const std::string shown = Or(text);
        viewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(shown.c_str()), kLineChars, 0, 0);
    }
    m_targetNames.clear();
    const QUEST_INFO* q = FindQuest(id);
    if (!q) {
        Invalidate();
        return;
    }
    m_time = {q->m_year, q->m_month, q->m_day, q->m_hour, q->m_minute, 0, 0};
    // Capped at kMissions before it is narrowed to 8 bits, since it bounds the loops over the
    // quest's arrays.
    m_huntCount = static_cast<int8_t>(std::min<int>(q->m_huntCount, QUEST_INFO::kMissions));
    // Without targets the loop below never sets the label, so the previous quest's name is cleared
    // here.
    if (m_huntCount == 0 && m_targetLabel) m_targetLabel->SetText("", 0);
    for (int i = 0; i < m_huntCount; ++i) {
        m_targetIds[static_cast<size_t>(i)] = q->m_monsterIds[i];
        m_counts[static_cast<size_t>(i)] = q->m_counts[i];
        m_targetNames.push_back(q->m_monsterNames[i]);
        // Set after the push, when entry 0 is sure to exist; the label ends up with the first
        // target's name.
        if (m_targetLabel) m_targetLabel->SetText(m_targetNames[0], 0);
    }
    Invalidate();
}

// Leaves the names and the label alone, so the player's choice survives a change of counts. If the
// quest has left the list, the last values stay on show.
void UIQuestDetailWnd::Refresh() {
    if (const QUEST_INFO* q = FindQuest(m_questId)) {
        m_time = {q->m_year, q->m_month, q->m_day, q->m_hour, q->m_minute, 0, 0};
        m_huntCount = static_cast<int8_t>(std::min<int>(q->m_huntCount, QUEST_INFO::kMissions));
        for (int i = 0; i < m_huntCount; ++i) {
            m_targetIds[static_cast<size_t>(i)] = q->m_monsterIds[i];
            m_counts[static_cast<size_t>(i)] = q->m_counts[i];
        }
    }
    Invalidate();
}

void UIQuestDetailWnd::OpenTargetList() {
    // Other windows use the same combo box id, so one still open is removed before a new one is
    // filled.
    g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
    UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND);
    if (!list) return;
    for (const std::string& name : m_targetNames)
        list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
    list->SendMsg(this, UM_SETSELECT, 0, 0, 0, 0);
    list->Resize(140, TargetListHeight(m_targetNames.size()));
    // The owner is named by window id, and the choice arrives here as UM_COMBOBOX_SELECTED.
    list->SendMsg(this, UM_SETMENUOWNER, WID_QUESTDETAILWND, 0, 0, 0);
    list->Move(m_x + 20 + 1, m_y + 340);
}

int UIQuestDetailWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    switch (msg) {
    case UM_SETQUEST: SetQuest(static_cast<int>(wparam)); return 0;
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_COMBOBOX_SELECTED: {
        // A negative row becomes a huge index and fails the test, so the label keeps its text.
        // Stored in 8 bits, -1 becomes 255, which is why OnDraw checks m_chosen against the counts
        // again.
        const size_t i = static_cast<size_t>(wparam);
        if (i < m_targetNames.size() && m_targetLabel) m_targetLabel->SetText(m_targetNames[i], 0);
        m_chosen = static_cast<uint8_t>(i);
        Invalidate();
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) g_windowMgr.DeleteWindow(WID_QUESTDETAILWND);
        if (wparam == kTargetListId) OpenTargetList();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIQuestDetailWnd::OnDraw() {
    if (CBitmapRes* back = GetUIBitmap(kUIBasicFolder + "quest_window.bmp")) DrawBitmap(0, 0, back, false);
    const QuestDisplayEntry& d = GetQuestItemDisplay(m_questId);
    if (d.m_imageName) {
        char path[256] = {};
        g_session.MakeItemBmpPath(d.m_imageName, path);
        // The path is built from a table name, so the resource is looked up before it is loaded;
        // without it the place stays empty.
        if (GetResMgr()->IsExist(path))
            if (CBitmapRes* picture = GetUIBitmap(path)) DrawBitmap(20, 20, picture, true);
    }
    // The grey copy, one pixel right and down, must come first so that the black text lies over
    // its own shadow.
    const auto twice = [this](int x, int y, const std::string& text) {
        TextOut(x + 1, y + 1, text.c_str(), 0, 0, kFontHeight, kGrey);
        TextOut(x, y, text.c_str(), 0, 0, kFontHeight, 0);
    };
    twice(120, 60, Or(d.m_title));
    if (m_huntCount > 0 && m_chosen < m_counts.size()) twice(230, 344, std::to_string(m_counts[m_chosen]));
    // Indices 3 and 4 are the hour and minute; both 0 is taken as no time to show. Month 5, day 3,
    // 9 hours and 30 minutes gives "5/3  9:30", with a blank instead of a leading zero.
    if (m_time[3] >= 1 || m_time[4] >= 1) {
        char when[64];
        std::snprintf(when, sizeof when, "%d/%d %2d:%2d", m_time[1], m_time[2], m_time[3], m_time[4]);
        twice(264, 344, when);
    }
}
