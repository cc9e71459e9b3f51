/*
 * Lets the player switch the message kinds of one chat record, and draws a small strip with two
 * toggles. The options window keeps its own copy of the flags for drawing, and a click or the
 * all-on box changes both that copy and the record in g_session, so there is no separate apply
 * step. A kShowRecord command picks the record, and every later write finds it again by its key.
 * The strip holds no state of its own: it draws and flips two flags of g_windowMgr.
 */
#include "windows/chat/chat_options_wnd.h"

#include <algorithm>

#include "app/msg_str.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "windows/chat/command_list_wnd.h"  // the lamp list's drawing
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kShowRecord = 134;
constexpr int kModeRefresh = 2;
constexpr int kModeClosed = 1;
constexpr int kRowsTop = 17;
constexpr int kMiniMove = 138;
constexpr int kMiniToggle = 143;

}  // namespace

// ---- The message-kind options ----

UIBattleMsgOptionWnd::UIBattleMsgOptionWnd() : m_title(MsgStr(1289)) {
    // The order matters: a text's position here is both its row and the index of the flag it
    // switches. There are 20 texts for 21 flags, so flag 20 has no row.
    for (int id : {1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285,
                   1286, 1287, 1288, 1331, 1549, 1618, 1619, 1620, 1622, 1623})
        m_rowTexts.emplace_back(MsgStr(id));
}

void UIBattleMsgOptionWnd::OnCreate(int w, int h) {
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, 14, 1, h - 38);
    AddChild(m_scrollBar);
    AddBaseButton();
    AddCloseButton("ESC", w);
    m_allOnBox = new UICheckBox();
    m_allOnBox->Create(70, 12);
    m_allOnBox->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", " all on");
    m_allOnBox->Move(20, h - 16);
    AddChild(m_allOnBox);
    ShowAllOn();
    // Must be set before UpdateScroll, which works from it. A height of 238 gives (238 - 38) / 20
    // = 10 whole rows.
    m_visibleRows = (h - 38) / kRowHeight;
    UpdateScroll();
}

void UIBattleMsgOptionWnd::UpdateScroll() {
    // Rows that do not fit, which is also the highest first row: with 8 of 20 visible, m_firstRow
    // may run from 0 to 12. When all rows fit, the list is put back to its top.
    const int beyond = kRows - m_visibleRows;
    m_scrolling = beyond > 0;
    if (m_scrolling) {
        m_firstRow = std::clamp(m_firstRow, 0, beyond);
        if (m_scrollBar) {
            m_scrollBar->SetRange(beyond, m_visibleRows, kRows);
            m_scrollBar->SetPos(m_firstRow);
        }
    } else {
        m_firstRow = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, m_visibleRows, kRows);
    }
    if (m_scrollBar) m_scrollBar->Invalidate();
}

int UIBattleMsgOptionWnd::HitTestRow(int, int y) const {
    if (y < kRowsTop || y >= m_visibleRows * kRowHeight + kRowsTop) return -1;
    // With m_firstRow at 3, y = 60 gives 3 + (60 - 17) / 20 = 5. The check below turns the empty
    // space under the last text into -1.
    const int row = m_firstRow + (y - kRowsTop) / kRowHeight;
    return row < static_cast<int>(m_rowTexts.size()) ? row : -1;
}

void UIBattleMsgOptionWnd::OnDraw() {
    DrawTitleBar(true, m_title.c_str(), 0);
    DrawBackground(17, 0, nullptr);
    DrawLampListBorders(*this);
    DrawButtonBar(0, 0, 1);
    for (int k = 0; k < m_visibleRows; ++k) {
        const int row = m_firstRow + k;
        if (row >= static_cast<int>(m_rowTexts.size())) break;
        DrawLampEntry(*this, 0, kRowsTop + kRowHeight * k, m_w - 40, row == m_hover,
                      m_flags[static_cast<size_t>(row)] != 0, m_rowTexts[static_cast<size_t>(row)]);
    }
}

// Points into the session's own map, so writing through it changes the live record. It is looked
// up again on each use instead of being stored, since the record may have been removed meanwhile;
// the result is then null and callers change their copy only.
std::array<uint8_t, 24>* UIBattleMsgOptionWnd::RecordFlags() const {
    if (m_index < 0) return nullptr;
    SubChatWndList& list = m_onMap ? g_session.m_chatTabInfos : g_session.m_subChatWndInfos;
    const auto it = list.find(m_index);
    return it != list.end() ? &it->second.options : nullptr;
}

void UIBattleMsgOptionWnd::ShowAllOn() {
    // Tests all 21 flags, including the one without a row, so the box is ticked only when that one
    // is set too.
    m_allOn = std::all_of(m_flags.begin(), m_flags.end(), [](uint8_t f) { return f != 0; });
    if (!m_allOnBox) return;
    // Shown only: the box reports a change of its own.
    m_allOnBox->SetState(m_allOn ? 1 : 0);
    m_allOnBox->Invalidate();
}

void UIBattleMsgOptionWnd::OnLBtnDown(int x, int y) {
    // The title bar ends at y = 16 and the rows start at 17; presses up here belong to the frame.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int row = HitTestRow(x, y);
    m_hover = row;
    if (row >= 0) {
        uint8_t& flag = m_flags[static_cast<size_t>(row)];
        flag = flag ? 0 : 1;
        if (auto* record = RecordFlags()) (*record)[static_cast<size_t>(row)] = flag;
        ShowAllOn();
    }
    Invalidate();
}

void UIBattleMsgOptionWnd::OnLBtnDblClk(int x, int y) {
    // Over the rows a double click flips nothing; on the title bar it counts as an ordinary press.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBattleMsgOptionWnd::OnMouseHover(int x, int y) {
    const int row = HitTestRow(x, y);
    if (row == m_hover) return;
    m_hover = row;
    Invalidate();
}

int UIBattleMsgOptionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                  intptr_t extra2) {
    // Scroll messages are taken first, and their result is returned before any command is looked
    // at.
    if (int change = 0; HandleScroll(msg, wparam, change)) return change;
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case kShowRecord: {
            const int index = static_cast<int>(lparam);
            const bool on = extra1 != 0;
            const int mode = static_cast<int>(extra2);
            // Asking again for the record already shown closes the window, so the same command
            // works as a toggle. Mode kModeRefresh is exempt and loads the record anew.
            if (index == m_index && on == m_onMap && mode != kModeRefresh) {
                g_windowMgr.DeleteWindow(WID_BATTLEMSGOPTIONWND);
                return 0;
            }
            // A closing request for some other record leaves the one on show alone.
            if (mode == kModeClosed) return 0;
            // Both members have to be set before RecordFlags, which chooses the list by m_onMap
            // and the entry by m_index.
            m_index = index;
            m_onMap = on;
            if (auto* record = RecordFlags()) {
                // The record has room for 24 flags; only the first 21 are copied, as many as
                // m_flags holds.
                std::copy_n(record->begin(), kFlags, m_flags.begin());
                // RecordFlags has just found the index in this same list, so at() below cannot
                // throw.
                const SubChatWndList& list = on ? g_session.m_chatTabInfos : g_session.m_subChatWndInfos;
                m_title = list.at(index).name + MsgStr(1777);
            }
            ShowAllOn();
            UpdateScroll();
            Invalidate();
            return 0;
        }
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_BATTLEMSGOPTIONWND); return 0;
        case ID_CHECKBOX: {
            const uint8_t state = lparam ? 1 : 0;
            // The box already shows its new state, so the flags follow it and ShowAllOn is not
            // called. Flags 21 to 23 of the record stay untouched.
            m_flags.fill(state);
            if (auto* record = RecordFlags()) std::fill_n(record->begin(), kFlags, state);
            m_allOn = state != 0;
            Invalidate();
            return 0;
        }
        default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
        }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The strip of two toggles ----

void UISubChatMiniWnd::OnCreate(int, int) { Resize(m_buttons * m_buttonWidth, m_buttonHeight); }

void UISubChatMiniWnd::OnDraw() {
    const std::string base = kUIBasicFolder;
    if (CBitmapRes* st = GetUIBitmap(base + (g_windowMgr.m_onStSubChat ? "st_a.tga" : "st_b.tga")))
        DrawBitmap(0, 0, st, false);
    if (CBitmapRes* bt = GetUIBitmap(base + (g_windowMgr.m_onBtSubChat ? "bt_a.tga" : "bt_b.tga")))
        DrawBitmap(m_buttonWidth, 0, bt, false);
}

void UISubChatMiniWnd::OnLBtnDown(int x, int) {
    // x from 1 to 32 means the first toggle; any other value means the second.
    auto& flag = x >= 1 && x <= m_buttonWidth ? g_windowMgr.m_onStSubChat : g_windowMgr.m_onBtSubChat;
    flag = flag ? 0 : 1;
    Invalidate();
}

int UISubChatMiniWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    if (msg == UM_COMMAND && wparam == kMiniMove) {
        // The y received is where the strip's bottom edge goes: 400 puts its top at 368.
        Move(static_cast<int>(lparam), static_cast<int>(extra1) - m_buttonHeight);
        return 0;
    }
    if (msg == UM_COMMAND && wparam == kMiniToggle) {
        // Turns a toggle's number into a click: 0 becomes x = 1 and 1 becomes x = 33. Without the
        // + 1, number 0 would give x = 0 and flip the second toggle.
        OnLBtnDown(static_cast<int>(lparam) * m_buttonWidth + 1, 0);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
