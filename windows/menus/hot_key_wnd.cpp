/*
 * Shows the key bindings and edits them through a layer of pending changes, one map per list keyed
 * by script index. A click picks a row; the pressed key then goes through AssignPressedKey, which
 * judges it, settles a conflict with another binding and stores the result as pending. Drawing and
 * conflict checks read bindings through GetEntry, so they see pending edits before the session's
 * values. OK passes the edits to the Lua script and saves them, while Cancel or destroying the
 * window drops them. Rows, pages and script indexes are three different numberings, converted by
 * SelectedPosition and GetHotKeyIndex.
 */
#include "windows/menus/hot_key_wnd.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "platform/os/keys.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/tab_ctrl.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace vk = tol::os;

namespace {

// "메시지"
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kLineColor = 0xC0C0C0;
constexpr uint32_t kKeyBoxColor = 0xDFFFFE;
constexpr uint32_t kSelectedColor = 0xE1E1FF;

// The description is kept: OnDraw skips entries without one, and ApplyAndSave passes it to the
// script with the emptied key.
HotKeyInfo Cleared(HotKeyInfo info) {
    info.keyCode = 0;
    info.modifiers = 0;
    info.keyText.clear();
    return info;
}

// The message texts are data: each "%s" in turn takes the next argument, nothing
// else is read.
std::string FillTwoArgs(const std::string& format, const std::string& first, const std::string& second) {
    std::string out;
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // Inserted text is not scanned again, so a "%s" inside a directory name stays as it is.
        // After two arguments a further "%s" is copied literally.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && used < 2) {
            out += used++ == 0 ? first : second;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string CurrentDirectory() {
    char buf[4096];
    // Gives an empty string when getcwd fails, for instance when the path does not fit the buffer.
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool IsModifierKey(int key) { return key == vk::VK_MENU || key == vk::VK_CONTROL || key == vk::VK_SHIFT; }

}  // namespace

UIHotKeyWnd::~UIHotKeyWnd() {
    for (auto& list : m_pending) list.clear();
    // When the manager clears all its windows the prompt may have gone first.
    const auto& windows = g_windowMgr.m_windows;
    // The pointer is only compared with the manager's list, never followed, until it is known to
    // be there.
    if (m_balloon && std::find(windows.begin(), windows.end(), m_balloon) != windows.end())
        g_windowMgr.RemoveWindow(m_balloon);
    m_balloon = nullptr;
}

void UIHotKeyWnd::OnCreate(int w, int h) {
    AddBaseButton();
    AddCloseButton("", 0);

    // The prompt is a window of the manager, not a child of this one. That is why it is placed in
    // screen coordinates and why the destructor has to take it away.
    m_balloon = new UITransBalloonText;
    m_balloon->Create(w, 20);
    m_balloon->SetText(MsgStr(1486), 60);
    m_balloon->SetShow(0);
    g_windowMgr.AddWindow(m_balloon);

    m_tabCtrl = new UITabControl;
    m_tabCtrl->Init(UITabControl::STYLE_TOP, 90, m_tabHeight - 3, false, false, 0, 0, 0, 0, 0, 0);
    m_tabCtrl->Move(m_leftMargin, m_topMargin + m_titleHeight);
    AddChild(m_tabCtrl);
    // The tab number arrives in SelectList as the list number, so the tabs must be added in the
    // order of the lists.
    for (int text : {1491, 1492, 1493}) m_tabCtrl->AddTab(MsgStr(text));

    const std::string ui = kUIFolder;
    auto button = [&](const char* base, int id, int x) {
        MakeBitmapButton(this, ui + base + ".bmp", ui + base + "_a.bmp", ui + base + "_b.bmp", id, x, h - 25, nullptr);
    };
    button("btn_ok", ID_OK, w - 139);
    button("btn_cancel", ID_CANCEL, w - 92);
    button("btn_reset", ID_RESET, 5);
    button("btn_close", ID_SYS_CLOSE, w - 46);

    m_chatModeCheck = new UICheckBox;
    m_chatModeCheck->Create(150, 12);
    m_chatModeCheck->SetBitmapAndText(ui + "checkbox_1.bmp", ui + "checkbox_0.bmp", MsgStr(1775));
    m_chatModeCheck->Resize(150, 12);
    m_chatModeCheck->Move(80, h - 22);
    m_chatModeCheck->m_state = g_windowMgr.m_bCanSetChatMode ? 1 : 0;
    AddChild(m_chatModeCheck);

    const std::string left = kUIBasicFolder + "arw_left.bmp";
    const std::string right = kUIBasicFolder + "arw_right.bmp";
    m_prevButton = MakeBitmapButton(this, left, left, left, ID_PREVPAGE, w - 80, 25, MsgStr(1053));
    m_nextButton = MakeBitmapButton(this, right, right, right, ID_NEXTPAGE, w - 20, 25, MsgStr(1054));
    // Both arrows start hidden because m_paged is false at first; PlacePageButtons brings them in
    // when there is a page to go to.
    m_prevButton->Move(-100, -100);
    m_nextButton->Move(-100, -100);
}

void UIHotKeyWnd::PlacePageButtons() {
    // On page 1 of 2 just the next arrow shows, on page 2 just the previous one; an unpaged list
    // shows neither.
    const bool prev = m_paged && m_page > 1;
    const bool next = m_paged && m_page < m_pageCount;
    if (m_prevButton) m_prevButton->Move(prev ? m_w - 80 : -100, prev ? 25 : -100);
    if (m_nextButton) m_nextButton->Move(next ? m_w - 20 : -100, next ? 25 : -100);
}

void UIHotKeyWnd::UpdatePageButtons() {
    PlacePageButtons();
    Invalidate();
}

int UIHotKeyWnd::SelectedPosition() const {
    if (m_selectedRow < 0) return -1;
    // Row 4 on page 2 is position 4 + 36 = 40.
    return m_selectedRow + (m_paged ? (m_page - 1) * kRowsPerPage : 0);
}

// Returns the row within the page, 0 to 35, or -1. It uses the title and button bar heights stored
// by OnDraw, so it follows what was last drawn.
int UIHotKeyWnd::HitTestRow(int x, int y) const {
    if (x < m_leftMargin || x > m_w - m_leftMargin) return -1;
    const int top = ListTop();
    if (y < top || y > m_h - m_buttonBarHeight - 3) return -1;
    int row = (y - top) / m_rowHeight;
    // This must come before the column offset is added: a click below the left column would
    // otherwise count as row 18, the top of the right one.
    if (row >= kRowsPerColumn) return -1;
    if (x > m_w / 2) row += kRowsPerColumn;
    const int position = row + (m_paged ? (m_page - 1) * kRowsPerPage : 0);
    // With the default measures the list starts at 40, so y = 85 in the right half gives row 2 +
    // 18 = 20. On page 2 that is position 56, which is a hit only if the list has at least 57
    // entries.
    return position < SessionOptions::GetHotKeyCount(m_curList) ? row : -1;
}

// Passes the verdict through unchanged except for the chat-mode action, which has stricter rules
// because its key must not get in the way of plain typing.
int UIHotKeyWnd::JudgeKey(int verdict) const {
    if (m_curList != kChatModeList ||
        SessionOptions::GetHotKeyIndex(kChatModeList, SelectedPosition()) != kChatModeIndex)
        return verdict;
    const int key = g_windowMgr.m_lastKey;
    const int modifier = g_windowMgr.m_lastModifier;
    if (IsModifierKey(key) || IsModifierKey(modifier)) return KEY_NOT_BINDABLE;
    // Space and Num Lock are accepted with a modifier and refused alone, whatever the incoming
    // verdict was.
    if (key == vk::VK_SPACE || key == vk::VK_NUMLOCK) return modifier == 0 ? KEY_NOT_ALONE : KEY_ASK;
    // Another bindable key also needs a modifier here, unless it is a system key.
    if (verdict == KEY_ASK && modifier == 0 && !UIWindowMgr::IsSystemKey(key)) return KEY_NOT_BINDABLE;
    return verdict;
}

// Gives a default, empty entry for a list out of range or a position without a script index, so
// callers can test the description instead of an error code.
HotKeyInfo UIHotKeyWnd::GetEntry(int list, int position) const {
    HotKeyInfo info;
    if (list < 0 || list >= kHotKeyListCount) return info;
    const int index = SessionOptions::GetHotKeyIndex(list, position);
    if (index < 0) return info;
    const auto& pending = m_pending[static_cast<size_t>(list)];
    if (auto it = pending.find(index); it != pending.end()) return it->second;
    SessionOptions::GetHotKey(info, list, index);
    return info;
}

void UIHotKeyWnd::SetPending(int list, int position, const HotKeyInfo& info) {
    if (list < 0 || list >= kHotKeyListCount) return;
    const int index = SessionOptions::GetHotKeyIndex(list, position);
    // Stored under the script index, as GetEntry looks it up and ApplyAndSave hands it to Lua. A
    // second edit of the same binding replaces the first.
    if (index >= 0) m_pending[static_cast<size_t>(list)][index] = info;
}

// Searches all lists, not just the shown one, for the last key with the same modifier. The first
// match decides: the selected row itself already has the key, so nothing changes; for another row
// the player is asked whether to take the key from it.
int UIHotKeyWnd::ResolveConflict() {
    const int key = g_windowMgr.m_lastKey;
    const int modifier = g_windowMgr.m_lastModifier;
    const int selected = SelectedPosition();
    for (int list = 0; list < kHotKeyListCount; ++list) {
        const int count = SessionOptions::GetHotKeyCount(list);
        for (int position = 0; position < count; ++position) {
            const HotKeyInfo entry = GetEntry(list, position);
            if (entry.keyCode != key || entry.modifiers != modifier) continue;
            if (list == m_curList && position == selected) return 1;
            const std::string question = FillTextArg(MsgStr(1489), entry.description);
            if (g_windowMgr.ErrorMsg(question.c_str(), 2, 0, false, 0, kMessageCaption) != ID_YES) return 1;
            // The other binding loses its key as a pending edit too, so Cancel gives it back.
            SetPending(list, position, Cleared(entry));
            return 0;
        }
    }
    return 0;
}

void UIHotKeyWnd::ShowPrompt(const char* text, uint32_t colour) {
    if (!m_balloon) return;
    m_balloon->SetTextColored(text, colour);
    if (m_selectedRow >= 0) {
        int gx = 0, gy = 0;
        GetGlobalCoor(gx, gy);
        // The remainder gives both columns the same heights: with the default measures rows 2 and
        // 20 both lie at 80, and the prompt goes one row higher, at 60 below the window's top.
        const int rowY = m_titleHeight + (m_selectedRow % kRowsPerColumn) * m_rowHeight + m_topMargin + m_tabHeight;
        m_balloon->Move(gx + (m_w - m_balloon->m_w) / 2, gy + rowY - m_rowHeight);
    }
}

// Returns true only when an edit was stored. It reads the key from the window manager, so it has
// to run before another key press replaces m_lastKey and m_lastModifier.
bool UIHotKeyWnd::AssignPressedKey(int judgement) {
    // The normal prompt comes back first, so a warning left by an earlier refused key does not
    // stay beside a key that is accepted.
    ShowPrompt(MsgStr(1486), kWhite);
    Invalidate();
    if (m_selectedRow < 0) return false;

    int verdict = JudgeKey(judgement);
    if (verdict == KEY_ASK) {
        if (ResolveConflict() == 1) return false;
        // Once the conflict is settled, the key is treated as accepted and falls through the
        // switch to the binding below.
        verdict = 0;
    }
    switch (verdict) {
    case KEY_IGNORE: return false;
    case KEY_NOT_ALONE: ShowPrompt(MsgStr(1487), kYellow); return false;
    case KEY_NOT_BINDABLE: ShowPrompt(MsgStr(1488), kYellow); return false;
    default: break;
    }

    const int position = SelectedPosition();
    HotKeyInfo entry = GetEntry(m_curList, position);
    const int key = g_windowMgr.m_lastKey;
    // Escape removes the binding of the row instead of becoming its key.
    if (key == vk::VK_ESCAPE) {
        entry = Cleared(entry);
    } else {
        entry.keyCode = key;
        entry.modifiers = g_windowMgr.m_lastModifier;
        std::string text;
        if (CLuaBridge* lua = GetLuaBridge(); lua && lua->CallFunc("GetKeyDes", "dd>s", key, entry.modifiers, &text))
            entry.keyText = text;
        else
            entry.keyText.clear();
    }
    SetPending(m_curList, position, entry);
    Invalidate();
    return true;
}

// Puts the original bindings in as pending edits, replacing those made so far. The saved bindings
// change only after OK, and Cancel undoes the reset.
void UIHotKeyWnd::LoadDefaults() {
    m_selectedRow = -1;
    for (auto& list : m_pending) list.clear();
    Invalidate();
    CLuaBridge* lua = GetLuaBridge();
    for (int list = 0; list < kHotKeyListCount && lua; ++list) {
        const int count = SessionOptions::GetHotKeyCount(list);
        for (int position = 0; position < count; ++position) {
            const int index = SessionOptions::GetHotKeyIndex(list, position);
            if (index < 0) continue;
            HotKeyInfo user;
            // Lists count from 1 in the script, hence list + 1; the index is passed as it is. The
            // user entry serves just to check that the binding exists and has a description.
            if (!lua->CallFunc("GetUserHotKeyInfo", "dd>ddss", list + 1, index, &user.keyCode, &user.modifiers,
                               &user.keyText, &user.description) ||
                user.description.empty())
                continue;
            HotKeyInfo original;
            if (!lua->CallFunc("GetOriginalHotKeyInfo", "dd>ddss", list + 1, index, &original.keyCode,
                               &original.modifiers, &original.keyText, &original.description) ||
                original.description.empty())
                continue;
            m_pending[static_cast<size_t>(list)][index] = original;
        }
    }
    Invalidate();
}

// Sends the edited bindings only, one call each, and then has the script write the file once.
// Without the Lua bridge nothing is applied. The pending maps are not emptied here; they go with
// the window, which the OK command closes next.
void UIHotKeyWnd::ApplyAndSave() {
    CLuaBridge* lua = GetLuaBridge();
    if (!lua) return;
    for (int list = 0; list < kHotKeyListCount; ++list)
        for (const auto& [index, info] : m_pending[static_cast<size_t>(list)])
            lua->CallFunc("ChangeUserHotKey", "ddsdd", list + 1, index, info.description, info.keyCode, info.modifiers);
    lua->CallFunc("SaveUserHotKeys", "s", kUserKeysFile);
    const std::string line = FillTwoArgs(MsgStr(1707), CurrentDirectory(), kUserKeysFile);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), kYellow, 1);
}

void UIHotKeyWnd::SelectList(int list) {
    if (list < 0 || list >= kHotKeyListCount) return;
    // The tab control reports every press, also on the tab already shown: that one
    // keeps its page and its selection.
    if (list == m_curList) return;
    // The row number belongs to the list being left and would point at an unrelated binding in the
    // new one.
    m_selectedRow = -1;
    m_curList = list;
    m_paged = false;
    m_page = 1;
    m_pageCount = 1;
    const int count = SessionOptions::GetHotKeyCount(list);
    if (count > kRowsPerPage) {
        m_paged = true;
        // Rounds up: 37 entries give 72 / 36 = 2 pages, and 72 entries give 107 / 36 = 2 as well.
        // Exactly 36 entries fit without paging.
        m_pageCount = (count + kRowsPerPage - 1) / kRowsPerPage;
    }
    PlacePageButtons();
    if (m_balloon && m_selectedRow < 0) m_balloon->SetShow(0);
    Invalidate();
}

int UIHotKeyWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    switch (msg) {
    case UM_TABSELECTED: SelectList(static_cast<int>(wparam)); return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_OK:
            ApplyAndSave();
            g_windowMgr.DeleteWindow(WID_HOTKEYWND);
            return 0;
        case ID_CANCEL:
            // Cancel drops the edits but leaves the window open, showing the session's bindings
            // again; ID_SYS_CLOSE is the command that closes it.
            for (auto& list : m_pending) list.clear();
            m_selectedRow = -1;
            if (m_balloon) m_balloon->SetShow(0);
            Invalidate();
            return 0;
        case ID_RESET: LoadDefaults(); return 0;
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_HOTKEYWND); return 0;
        case ID_CHECKBOX:
            // The check box acts at once and is not part of the pending edits, so Cancel does not
            // take it back.
            g_windowMgr.m_bCanSetChatMode = lparam != 0 ? 1 : 0;
            if (UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND)) {
                if (lparam != 0)
                    chat->Invalidate();
                else
                    CallSeam(GetUIWindowSeam().toggleChatMode, chat);
            }
            return 0;
        case ID_PREVPAGE:
            if (m_page > 1) --m_page;
            UpdatePageButtons();
            return 0;
        case ID_NEXTPAGE:
            if (m_page < m_pageCount) ++m_page;
            UpdatePageButtons();
            return 0;
        default: return 0;
        }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIHotKeyWnd::OnLBtnDown(int x, int y) {
    // The title drags the window; it is over no row, so the selection goes as well.
    if (y < m_titleHeight) UIFrameWnd::OnLBtnDown(x, y);
    const int before = m_selectedRow;
    // A click outside the rows gives -1, which clears the selection and hides the prompt below.
    m_selectedRow = HitTestRow(x, y);
    if (m_selectedRow < 0) {
        if (m_balloon) m_balloon->SetShow(0);
    } else if (m_balloon) {
        ShowPrompt(MsgStr(1486), kWhite);
        m_balloon->SetShow(1);
        g_windowMgr.MoveToTop(m_balloon);
    }
    if (m_selectedRow != before) Invalidate();
}

void UIHotKeyWnd::OnRBtnDown(int, int) {
    // A right click leaves the selection alone and just lifts the prompt back above this window.
    if (m_balloon) g_windowMgr.MoveToTop(m_balloon);
}

void UIHotKeyWnd::OnDraw() {
    m_titleHeight = DrawTitleBar(true, MsgStr(1494), 0);
    // The height is used by the hit test and the prompt as well, so a bar that reports no height
    // falls back to the default 17.
    if (m_titleHeight <= 0) m_titleHeight = 17;
    if (m_h <= m_titleHeight) return;
    // The body first: it would cover the bar.
    DrawBackground(m_titleHeight, 0, nullptr);
    // HitTestRow ends the clickable area by this value, which is 0 until the first draw.
    m_buttonBarHeight = 2 * DrawButtonBar(0, 0, 2);

    const int count = SessionOptions::GetHotKeyCount(m_curList);
    // Page 2 covers positions 36 to 71; the loop also stops at the count, since the last page may
    // be short.
    const int first = m_paged ? (m_page - 1) * kRowsPerPage : 0;
    const int last = m_paged ? first + kRowsPerPage : count;
    int row = 0;
    for (int position = first; position < last && position < count; ++position) {
        const HotKeyInfo entry = GetEntry(m_curList, position);
        if (entry.description.empty()) continue;
        const int r = row++;
        const int column = r / kRowsPerColumn;
        const int y = m_titleHeight + (r % kRowsPerColumn) * m_rowHeight + m_topMargin + m_tabHeight;
        const int keyX = column == 0 ? m_w / 2 - m_keyBoxWidth : m_w - m_keyBoxWidth - m_leftMargin;
        const int nameX = column == 0 ? m_leftMargin : m_w / 2;
        // Three cases: the key's name if known, message 1700 for a key without a name, message
        // 1518 for no key at all.
        const char* keyText = !entry.keyText.empty() ? entry.keyText.c_str()
                              : entry.keyCode != 0   ? MsgStr(1700)
                                                     : MsgStr(1518);
        FillBox(keyX, y, m_keyBoxWidth, 19, kKeyBoxColor);
        // Drawn after the key box and before the texts, so the highlight lies under the name.
        if (r == m_selectedRow) FillBox(nameX, y, m_w / 2 - 4, 19, kSelectedColor);
        FillBox(nameX, y + 19, m_nameWidth + m_keyBoxWidth, 1, kLineColor);
        FillBox(keyX, y, 1, 19, kLineColor);
        const int nameWidth = GetTextWidth(entry.description.c_str(), 0, 0, 12, 0);
        TextOut(nameX + (m_nameWidth - nameWidth) / 2, y + 5, entry.description.c_str(), 0, 0, 12, 0);
        const int keyWidth = GetTextWidth(keyText, 0, 0, 12, 0);
        TextOut(keyX + (m_keyBoxWidth - keyWidth) / 2, y + 5, keyText, 0, 0, 12, 0);
    }

    if (m_paged) {
        char page[16], total[24];
        std::snprintf(page, sizeof page, "%d", m_page);
        std::snprintf(total, sizeof total, " / %d", m_pageCount);
        // The page number and the total are measured separately because they are drawn in
        // different colours, yet centred as one text.
        const int width = GetTextWidth(page, 0, 0, 11, 0) + GetTextWidth(total, 0, 0, 11, 0);
        // The centre is 5 right of the midpoint between the two arrows: in a window 440 wide, (360
        // + 420) / 2 + 5 = 395, so a text 30 wide starts at 380.
        const int x = (m_w - 80 + m_w - 20) / 2 + 5 - width / 2;
        TextOutWithOutline(x, 25, page, 0, 0x7F3CFF, kWhite, 0, 11, 0);
        TextOutWithOutline(x + GetTextWidth(page, 0, 0, 11, 0), 25, total, 0, 0x666666, kWhite, 0, 11, 0);
    }

    const int top = m_topMargin + m_tabHeight + m_titleHeight;
    const int bottom = m_h - m_buttonBarHeight;
    DrawBoxOutline(m_leftMargin, top, m_w - 2 * m_leftMargin, bottom - top, kLineColor);
    FillBox(m_w / 2, top, 1, bottom - top, kLineColor);
    if (m_selectedRow >= 0 && m_balloon) {
        // The same row formula as in ShowPrompt but without the global offset, so this white strip
        // lies right behind the prompt window.
        const int y = m_titleHeight + (m_selectedRow % kRowsPerColumn) * m_rowHeight + m_topMargin + m_tabHeight;
        FillBox((m_w - m_balloon->m_w) / 2, y - m_rowHeight, m_balloon->m_w, 19, kWhite);
    }
}
