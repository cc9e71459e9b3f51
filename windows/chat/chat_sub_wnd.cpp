/*
 * Runs a chat tab that stands as a small window of its own, with a caption tab, a history box and
 * three title buttons. Its name and rectangle are kept outside it: in g_session.m_subChatWndInfos
 * under m_index, or, for the rectangle, in the record handed over with UM_SETINFO, which StoreInfo
 * prefers. The window manager's m_subChatMap uses the same numbers as the session list, so closing
 * a tab renumbers both. Dropping the window on the chat window, or pressing its attach button,
 * asks that window to take the tab back.
 */
#include "windows/chat/chat_sub_wnd.h"

#include <algorithm>
#include <map>

#include "app/msg_str.h"
#include "render/renderer.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/small_controls.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"
#include "windows/common/player_windows.h"

namespace {

constexpr int kResizeHandle = 7;
constexpr int kStep = 32;
constexpr int kOffScreen = -100;
// Passed to the options window as the last argument when a tab is pressed or renamed; opening the
// options passes 0 and closing a tab passes 1.
constexpr int kOptionsRefresh = 2;

// The buttons start outside the window and stay there until LayoutTitleButtons places them.
UIWindow* TitleButton(UIWindow* parent, const char* name, int id) {
    const std::string base = kUIBasicFolder + name;
    return MakeBitmapButton(parent, base + "_a.bmp", base + "_b.bmp", base + "_b.bmp", id, -100, -100, nullptr);
}

// Clamps, then rounds down to a step counted from min. With min 100 and max 300, 170 gives 100 +
// 70 / 32 * 32 = 164. The maximum itself is reached only when the range is a multiple of 32.
int Stepped(int value, int min, int max) { return min + (std::clamp(value, min, max) - min) / kStep * kStep; }

}  // namespace

void UISubChatHisWnd::OnCreate(int w, int h) {
    m_attach = TitleButton(this, "stickon", 298);
    m_options = TitleButton(this, "battle_option2", 134);
    m_close = TitleButton(this, "wnd_mini", 143);
    m_history = new UIChatHisBox();
    m_history->Create(w - 8, h - kBottomMargin - kTabHeight - 4);
    m_history->Move(5, 20);
    AddChild(m_history);
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM_RIGHT, w, h);
    m_resizer->Resize(14, 14);
    // The name has to be read before its width is measured below. Without a session record m_name
    // keeps the value it had.
    const auto it = g_session.m_subChatWndInfos.find(m_index);
    if (it != g_session.m_subChatWndInfos.end()) m_name = it->second.name;
    const int captionWidth = GetTextWidth(m_name.c_str(), 0, 0, 12, 0);
    // Ten pixels of margin with a floor of 25: captions of 14 and 15 pixels both give 25, one of
    // 60 gives 70. Rename uses the same rule.
    m_tabWidth = captionWidth < 15 ? 25 : captionWidth + 10;
    m_renameEdit = new UIEditCtrl2();
    m_renameEdit->Create(100, 19);
    // The place of this edit doubles as a flag: while its x is kOffScreen, no rename is going on,
    // and UM_ENTER tests for that.
    m_renameEdit->Move(kOffScreen, kOffScreen);
    AddChild(m_renameEdit);
    LayoutTitleButtons();
}

// Fills the ground behind the tab and behind the body, each one pixel inside its edge, which
// leaves room for the frame lines from OnDraw.
void UISubChatHisWnd::DrawBoxScreen() {
    TransBoxInfo box;
    GetTransBoxInfo2(&box);
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    DrawFilledRect(gx + 1, gy + 1, m_tabWidth - 2, kTabHeight, 0x66000000);
    DrawFilledRect(box.x + 1, box.y + 1, box.width - 2, box.height - 2, box.color);
}

void UISubChatHisWnd::OnLBtnDown(int x, int y) {
    // While dragging is switched off the press is dropped before the base class sees it, so no
    // drag can start.
    if (!g_session.m_canDragWnd) return;
    // GetWindow only finds an options window that is already open, so a press moves it to this tab
    // but does not open it.
    if (UIWindow* options = g_windowMgr.GetWindow(WID_BATTLEMSGOPTIONWND))
        options->SendMsg(this, UM_COMMAND, 134, m_index, 0, kOptionsRefresh);
    UIFrameWnd::OnLBtnDown(x, y);
}

void UISubChatHisWnd::OnLBtnDblClk(int x, int y) {
    // Only a double click inside the caption tab starts a rename. The field opens empty, and
    // leaving it empty keeps the old name.
    if (!g_session.m_canDragWnd || !m_renameEdit || x <= 0 || x >= m_tabWidth || y <= 0 || y >= kTabHeight) return;
    m_renameEdit->SetText("");
    m_renameEdit->Resize(m_tabWidth - 10, kTabHeight - 2);
    m_renameEdit->Move(5, 2);
    g_windowMgr.SetFocusEdit(m_renameEdit);
}

void UISubChatHisWnd::OnLBtnUp(int x, int y) {
    // The base class handles the release first, and the position is read after it.
    UIFrameWnd::OnLBtnUp(x, y);
    if (!g_session.m_canDragWnd) return;
    UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND);
    if (!chat) return;
    int sx = 0, sy = 0, cx = 0, cy = 0;
    GetGlobalCoor(sx, sy);
    chat->GetGlobalCoor(cx, cy);
    // Dropped with its left edge over the chat window and its bottom inside it: a tab again.
    const int bottom = sy + GetHeight();
    // Only the left edge and the bottom count. With the chat window at (0, 400), 600 by 200, a tab
    // window at (100, 250) with height 200 has its bottom at 450 and is attached again. The
    // message is the last step, so nothing here relies on the window after it.
    if (sx >= cx && sx <= cx + chat->GetWidth() && bottom >= cy && bottom <= cy + chat->GetHeight())
        chat->SendMsg(this, UM_ATTACHSUBCHAT, 0, 0, 0, 0);
}

void UISubChatHisWnd::Rename(const std::string& name) {
    const int width = GetTextWidth(name.c_str(), 0, 0, 12, 0);
    // The caption must leave room for the title buttons: in a window 280 wide a name of 219 pixels
    // passes (229 < 230) and one of 220 is refused with a message. In each case, an empty name
    // included, the field is put away below.
    if (!name.empty() && width + 10 < GetWidth() - 50) {
        m_name = name;
        const auto it = g_session.m_subChatWndInfos.find(m_index);
        if (it != g_session.m_subChatWndInfos.end()) it->second.name = name;
        m_tabWidth = std::max(width + 10, 25);
    } else if (!name.empty()) {
        g_windowMgr.ErrorMsg(MsgStr(1577), 0, 0, false, 0, kMessageCaption);
    }
    if (m_renameEdit) {
        m_renameEdit->SetText("");
        m_renameEdit->Move(kOffScreen, kOffScreen);
        // The keyboard goes back to the chat line.
        if (g_windowMgr.GetFocusEdit() == m_renameEdit) {
            g_windowMgr.SetFocusEdit(nullptr);
            g_windowMgr.FocusChatEdit();
        }
    }
    Invalidate();
    LayoutTitleButtons();
    if (UIWindow* options = g_windowMgr.GetWindow(WID_BATTLEMSGOPTIONWND))
        options->SendMsg(this, UM_COMMAND, 134, m_index, 0, kOptionsRefresh);
}

// Places the buttons from the right edge inward, close button first, with 2 pixels after each.
// With a window 300 wide and buttons 12 wide they stand at 286, 272 and 258.
void UISubChatHisWnd::LayoutTitleButtons() {
    int x = GetWidth();
    for (UIWindow* b : {m_close, m_attach, m_options}) {
        if (!b) continue;
        x -= b->GetWidth() + 2;
        b->Move(x, 4);
    }
}

// The title buttons are not moved here; the handlers of UM_RESIZE and UM_SETINFO call
// LayoutTitleButtons afterwards.
void UISubChatHisWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    if (m_history) m_history->SetSize(w - 8, h - kBottomMargin - kTabHeight - 4, true);
    if (m_resizer) m_resizer->Move(w - 15, h - 15);
    const auto it = g_session.m_subChatWndInfos.find(m_index);
    if (it != g_session.m_subChatWndInfos.end()) {
        // The record's values are x, y, width and height in that order, as StoreInfo writes them.
        it->second.values[2] = w;
        it->second.values[3] = h;
    }
}

bool UISubChatHisWnd::GetTransBoxInfo2(TransBoxInfo* box) {
    if (!box) return false;
    int x = 0, y = 0;
    GetGlobalCoor(x, y);
    *box = {};
    // The box is the body without the caption tab, in global coordinates; DrawBoxScreen takes its
    // rectangle and colour from here.
    box->x = x;
    box->y = y + kTabHeight;
    box->width = GetWidth();
    box->height = GetHeight() - kTabHeight;
    box->color = 0x66000000;
    return true;
}

void UISubChatHisWnd::OnDraw() {
    const int w = GetWidth(), h = GetHeight(), tw = m_tabWidth, th = kTabHeight;
    ClearDC(0xFFFF00FF);
    TextOut(5, 4, m_name.c_str(), 0, 0, 12, 0x000000);
    // The frame lines take the colour the name ends in.
    uint32_t line = 0xFFFFFF;
    // The name has to be drawn before the frame, since this call settles the colour in line; a
    // name without colour codes leaves the white set above.
    TextOutWithColorCode(4, 3, m_name.c_str(), 0, line, 0, 12);
    // The top and left edges take the name's colour, the right and bottom edges are grey. Single
    // pixels set in from the corners make them look rounded.
    FillBox(2, 0, tw - 5, 1, line);
    FillBox(1, 1, 1, 1, line);
    FillBox(0, 2, 1, h - 4, line);
    FillBox(tw, th, w - tw - 3, 1, line);
    constexpr uint32_t kGrey = 0x8E8E8E;
    FillBox(tw - 3, 0, 1, 1, kGrey);
    FillBox(tw - 2, 1, 1, 1, kGrey);
    FillBox(tw - 1, 2, 1, th - 1, kGrey);
    FillBox(w - 3, th, 1, 1, kGrey);
    FillBox(w - 2, th + 1, 1, 1, kGrey);
    FillBox(w - 1, th + 2, 1, h - th - 4, kGrey);
    FillBox(1, h - 2, 1, 1, kGrey);
    FillBox(w - 2, h - 2, 1, 1, kGrey);
    FillBox(2, h - 1, w - 4, 1, kGrey);
}

void UISubChatHisWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    // Each move is written back at once, so code that moves the window from a stored record must
    // read that record first.
    StoreInfo();
}

void UISubChatHisWnd::StoreInfo() {
    if (m_info) {
        StoreWindowRect(m_info, *this);
        return;
    }
    // An index without a record, such as the -1 set in Close, ends here and writes nothing.
    const auto it = g_session.m_subChatWndInfos.find(m_index);
    if (it == g_session.m_subChatWndInfos.end()) return;
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    it->second.values[0] = sx;
    it->second.values[1] = sy;
    it->second.values[2] = GetWidth();
    it->second.values[3] = GetHeight();
}

void UISubChatHisWnd::Close() {
    // Windows 130 and 131 have no tab record: only the window goes.
    if (m_info) {
        g_windowMgr.DeleteWindow(GetId());
        return;
    }
    SubChatWndList& off = g_session.m_subChatWndInfos;
    off.erase(m_index);
    SubChatWndList rekeyed;
    int32_t key = 0;
    // Closes the gap in the numbers: after tab 1 of 0 to 3 is removed, the records 0, 2 and 3
    // become 0, 1 and 2.
    for (auto& [old, entry] : off) rekeyed[key++] = std::move(entry);
    off = std::move(rekeyed);
    const int index = m_index;
    // Its record is gone: the window, deleted later, must not write into the one that
    // took its number.
    m_index = -1;
    if (UIWindow* options = g_windowMgr.GetWindow(WID_BATTLEMSGOPTIONWND))
        options->SendMsg(this, UM_COMMAND, 134, index, 0, 1);
    // The window map still holds the old numbers, so the window is deleted under its old index
    // first. Renumbering before that would put another tab under this number.
    g_windowMgr.DeleteSubChatWnd(index);
    RenumberSubChatWindows();
}

void RenumberSubChatWindows() {
    // The windows take the numbers 0 .. n-1 in their order, as their records did.
    std::map<int, UIWindow*> renumbered;
    int n = 0;
    for (auto& [old, window] : g_windowMgr.m_subChatMap) {
        // An entry of another window type still gets its new key but has no index of its own to
        // update.
        if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window)) sub->SetIndex(n);
        renumbered[n++] = window;
    }
    // The new map is built on the side and swapped in at the end, so no key changes while the old
    // one is being walked.
    g_windowMgr.m_subChatMap = std::move(renumbered);
}

int UISubChatHisWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_ENTER:
        // Enter finishes a rename only while the field is in view. Otherwise it goes on to the
        // chat window with the same sender and arguments.
        if (sender && sender == m_renameEdit && m_renameEdit->GetX() != kOffScreen) {
            Rename(m_renameEdit->GetText());
            return 0;
        }
        if (UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND))
            return chat->SendMsg(sender, msg, wparam, lparam, extra1, extra2);
        return 0;
    case UM_PAGEUPKEY:
    case UM_PAGEDOWNKEY: m_history->SendMsg(this, msg == UM_PAGEUPKEY ? UM_PAGEUP : UM_PAGEDOWN, 0, 0, 0, 0); return 0;
    case UM_TABCAPTIONCHANGED:
        // The box draws on its own over this window's picture: its place is cleared
        // first, so the lines it showed before do not stay under its transparent ground.
        if (sender && sender == m_history)
            FillBox(sender->GetX(), sender->GetY(), sender->GetWidth(), sender->GetHeight(), 0xFFFF00FF);
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case 134:
            // Unlike a press on the window, this button creates the options window through
            // MakeWindow.
            if (UIWindow* options = g_windowMgr.MakeWindow(WID_BATTLEMSGOPTIONWND))
                options->SendMsg(this, UM_COMMAND, 134, m_index, 0, 0);
            return 0;
        case 143: Close(); return 0;
        case kChatNameCommand:
            if (lparam) g_windowMgr.SetWhisperTarget(reinterpret_cast<const char*>(lparam));
            return 0;
        case 298:
            if (UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND))
                chat->SendMsg(this, UM_ATTACHSUBCHAT, 0, 0, 0, 0);
            return 0;
        default: break;
        }
        break;
    case UM_RESIZE: {
        if (wparam != kResizeHandle || !g_session.m_canDragWnd) return 0;
        const int w = Stepped(static_cast<int>(lparam), kMinWidth, kMaxWidth);
        const int h = Stepped(static_cast<int>(extra1), kMinHeight, kMaxHeight);
        // Sizes that fall on the present 32-pixel step stop here, so a slow drag does not lay out
        // the window each time.
        if (w != GetWidth() || h != GetHeight()) {
            Resize(w, h);
            LayoutTitleButtons();
        }
        return 0;
    }
    case UM_SETINFO: {
        auto* info = reinterpret_cast<SUBCHATWNDINFO*>(wparam);
        if (!info) return 0;
        // The record is kept by pointer and must outlive the window. From here on StoreInfo writes
        // to it instead of the session list, and Close skips the renumbering.
        m_info = info;
        // Window 131 has the second default place.
        if (!info->IsValid()) info->SetDefault(info == &g_windowMgr.m_rectInfo.subChatBt ? 1 : 0);
        // Moving writes the record back: its size is taken first.
        const WndRect place = *info;
        Resize(place.w, place.h);
        Move(place.x, place.y);
        LayoutTitleButtons();
        return 0;
    }
    case UM_ADDCHAT: {
        const char* text = reinterpret_cast<const char*>(wparam);
        if (!text) return 0;
        // The speaker's name is cut to 24 bytes; a null pointer gives an empty name.
        std::string name = extra1 ? std::string(reinterpret_cast<const char*>(extra1)).substr(0, 24) : std::string();
        // The history takes the line twice, raw and wrapped, with the same colour and name; both
        // calls belong together for each line.
        m_history->StoreRawLine(text, static_cast<int>(lparam), name.c_str());
        m_history->AddWrappedText(text, static_cast<int>(lparam), name.c_str());
        return 0;
    }
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
