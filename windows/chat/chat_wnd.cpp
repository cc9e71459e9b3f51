/*
 * Runs the main chat window: its tabs and history boxes, the input row, the title buttons and the
 * drop-down lists, along with typed-line and log-path helpers that the whisper window shares. Each
 * tab exists three times, as a record in g_session.m_chatTabInfos, a caption in m_tabs and a box
 * in m_boxes, and all three must keep the same index. Incoming lines go through RouteChatLine to
 * the tabs and sub-chat windows whose options want them. Typed lines go through ReadTypedLine to
 * the game mode. The window state is the number of shown lines, 0 meaning collapsed, and
 * SetLineCount is where size, children and buttons are brought in line with it.
 */
#include "windows/chat/chat_wnd.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/game_path.h"
#include "platform/os/process.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "session/text_utils.h"
#include "ui/controls/button.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/tab_ctrl.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_text.h"
#include "windows/chat/chat_layout.h"
#include "windows/chat/chat_sub_wnd.h"

// Index of the entry picked in the range list; OpenRangeList uses it to preselect that entry.
int32_t g_chatRange = 0;

namespace {

constexpr int kWhisperListButton = 166;
constexpr int kRangeListButton = 179;
constexpr int kDropDownWidth = 112;
constexpr int kDropDownLine = 16;
// A tab strip needs this much beside it for the title buttons.
constexpr int kTitleRoom = 90;
// Lines of this kind skip the option test in RouteChatLine.
constexpr int kAlwaysShownKind = 20;
constexpr uint32_t kRefusalColour = 255;
constexpr uint32_t kSavedColour = 65280;
constexpr uint32_t kBoxColour = 0x66000000;
constexpr uint32_t kCurrentTabBox = 0x66000000;
constexpr uint32_t kOtherTabBox = 0x99000000;
constexpr uint32_t kCurrentTabCaption = 0xFFFFFF;
constexpr uint32_t kOtherTabCaption = 0xC8C8C8;
constexpr uint32_t kGrey = 0x8E8E8E;
// Children are hidden by moving them out of the window, so they keep their content and can be
// moved back.
constexpr int kOffScreen = -100;

void ChatLine(const char* text, uint32_t colour) {
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text, colour);
}

// Created out of sight; LayoutTitleButtons gives the button its place.
UIBitmapButton* TitleButton(UIWindow* parent, const char* name, int id) {
    const std::string base = kUIBasicFolder + name;
    return MakeBitmapButton(parent, base + "_a.bmp", base + "_b.bmp", base + "_b.bmp", id, kOffScreen, kOffScreen,
                            nullptr);
}

// Records re-keyed 0 .. n-1 in their order once one has left.
void Rekey(SubChatWndList& list) {
    // Keys double as indexes into m_boxes and the tab strip, so a gap would pair records with the
    // wrong box. Keys 0, 2, 3 become 0, 1, 2.
    SubChatWndList out;
    int32_t key = 0;
    for (auto& [old, entry] : list) out[key++] = std::move(entry);
    list = std::move(out);
}

// The next line count of the sys_base button: 1, 4, 7, 10, 13, then 16 (which means 0).
int NextLineCount(int n, bool down) {
    // Integer division snaps counts between the steps: 5 goes up to 4 / 3 * 3 + 4 = 7 and down to
    // 3 / 3 * 3 + 1 = 4. Going down from 0 gives -1, which SetLineCount turns into the maximum.
    if (!down) return n == 0 ? 1 : (n - 1) / 3 * 3 + 4;
    if (n == 0) return -1;
    if (n == 1) return 0;
    return (n - 2) / 3 * 3 + 1;
}

}  // namespace

// Also used by the whisper window. The 30 pixels left free on the right make room for the corner
// handle.
UIChatEditCtrl* AddBottomChatEdit(UIWindow* parent, int w, int h) {
    auto* edit = new UIChatEditCtrl();
    edit->Create(w - 30, 16);
    edit->Move(3, h - 18);
    edit->m_maxchar = 70;
    parent->AddChild(edit);
    return edit;
}

// The caller sets the handle's type, which comes back as wparam of UM_RESIZE and tells which
// handle was dragged.
UIResizer* AddCornerResizer(UIWindow* parent, int w, int h) {
    auto* resizer = new UIResizer();
    resizer->Create(16, 16);
    resizer->Move(w - 15, h - 15);
    parent->AddChild(resizer);
    return resizer;
}

UINewChatWnd::UINewChatWnd() = default;

// The file is written from g_session alone, so the session must still be alive when this window is
// destroyed.
UINewChatWnd::~UINewChatWnd() { WriteLayoutFile(); }

void UINewChatWnd::WriteLayoutFile() {
    WriteChatLayoutFile(g_session.m_canDragWnd, g_session.m_chatTabInfos, g_session.m_subChatWndInfos);
}

void UINewChatWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    // m_box keeps size and colour between calls; its screen position is filled in by
    // GetTransBoxInfo2 when asked.
    m_box.width = w - 6;
    m_box.height = h - kTabBarHeight;
}

void UINewChatWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    // The strip of toggles follows the window's lower right corner.
    if (UIWindow* mini = g_windowMgr.GetWindow(WID_SUBCHATMINIWND)) {
        int gx = 0, gy = 0;
        GetGlobalCoor(gx, gy);
        mini->SendMsg(this, UM_COMMAND, 138, gx + GetWidth(), gy + GetHeight(), 0);
    }
}

// UM_SETINFO reads the state and position back, with the state serving as the line count.
void UINewChatWnd::StoreInfo() {
    g_windowMgr.m_chatWndStatus = GetState();
    g_windowMgr.m_chatWndHeight = GetHeight();
    g_windowMgr.m_chatWndX = GetX();
    g_windowMgr.m_chatWndY = GetY();
}

void UINewChatWnd::OnCreate(int w, int h) {
    // A first estimate from the height given; UM_SETINFO replaces it with the stored line count.
    SetState(h > kInputRowHeight ? std::min((h - kTabBarHeight - 74) / 42 + 1, 4) : 0);
    // Anchor for the whole right end of the title: the lock icon is drawn here and the buttons are
    // laid out leftwards from it.
    m_lockX = w - 20;
    if (g_serviceType == ServiceType::America || g_serviceType == ServiceType::Philippine ||
        g_serviceType == ServiceType::India)
        m_avgTabWidth = 110;
    else if (g_serviceType == ServiceType::France)
        m_avgTabWidth = 90;

    m_tabs = new UITabControl();
    // The tabs stand on the dark translucent boxes of DrawBoxScreen: light captions.
    m_tabs->Init(UITabControl::STYLE_TOP, 0, kTabBarHeight, true, true, 0xFFFFFF, 0x8E8E8E, 0xFFFFFF, 0xFFFFFF,
                 kCurrentTabCaption, kOtherTabCaption);
    m_tabs->Create(w - 90, kTabBarHeight);
    m_tabs->Move(3, 0);
    AddChild(m_tabs);
    m_detachTab = TitleButton(this, "stickoff", 299);
    m_kindOptions = TitleButton(this, "battle_option2", 134);
    m_addTab = TitleButton(this, "battle_option", 315);
    m_closeTab = TitleButton(this, "wnd_mini", 143);

    // Caption and box are added together in the map's order, which gives both the index that
    // equals the record's key. The boxes wait outside the window until SetLineCount or SelectTab
    // brings the current one in.
    for (const auto& [key, entry] : g_session.m_chatTabInfos) {
        m_tabs->AddTab(entry.name);
        auto* box = new UIChatHisBox();
        box->Create(w - 8, 70);
        box->Move(-w - 100, kOffScreen);
        AddChild(box);
        m_boxes.push_back(box);
    }
    // With stored tabs the real strip width replaces the per-country default above. The test also
    // keeps the division from meeting zero.
    if (!m_boxes.empty()) m_avgTabWidth = m_tabs->GetWidth() / static_cast<int>(m_boxes.size());
    for (const auto& [key, entry] : g_session.m_subChatWndInfos)
        g_windowMgr.MakeSubChatWnd(key, entry.values[0], entry.values[1], entry.values[2], entry.values[3]);

    m_messageEdit = new UIChatEditCtrl();
    m_messageEdit->Create(460, 16);
    m_messageEdit->m_maxchar = 70;
    m_messageEdit->SetBackColor(240, 240, 240);
    AddChild(m_messageEdit);
    m_whisperEdit = new UIWhisperEditCtrl();
    m_whisperEdit->Create(90, 16);
    m_whisperEdit->m_maxchar = 24;
    m_whisperEdit->SetBackColor(240, 240, 240);
    AddChild(m_whisperEdit);
    m_focusEdit = m_messageEdit;
    m_defPushId = ID_OK;
    const std::string button = kUIBasicFolder;
    // The order of these three buttons is tied to the table of places in ApplyChatMode.
    m_modeButtons[0] = MakeBitmapButton(this, button + "dialog_btn0.bmp", button + "dialog_btn1.bmp",
                                        button + "dialog_btn2.bmp", 166, 97, h - kInputRowHeight + 3, nullptr);
    m_modeButtons[1] = MakeBitmapButton(this, button + "sys_base_off.bmp", button + "sys_base_on.bmp",
                                        button + "sys_base_on.bmp", 153, 586, h - kInputRowHeight + 7, nullptr);
    m_modeButtons[2] = MakeBitmapButton(this, button + "sys_base_off.bmp", button + "sys_base_on.bmp",
                                        button + "sys_base_on.bmp", 179, 572, h - kInputRowHeight + 7, nullptr);
    // The input row's left end (its resizing is not the window's) and the strip under
    // the tabs that sets how many lines show.
    m_inputPiece = new UIResizer();
    m_inputPiece->Create(8, kInputRowHeight);
    m_inputPiece->SetType(UIResizer::LEFT);
    m_inputPiece->SetBitmap(button + "dialog_mid.bmp");
    m_inputPiece->Move(2, h - m_inputPiece->GetHeight());
    AddChild(m_inputPiece);
    auto* lines = new UIResizer();
    lines->Create(w - 26, 6);
    lines->SetType(UIResizer::TOP);
    lines->SetColor(0xFFFF00FF, 0xFFFF00FF);
    lines->Move(3, kTabBarHeight);
    AddChild(lines);

    m_box = {};
    m_box.width = w - 6;
    m_box.height = h - kTabBarHeight - kInputRowHeight;
    m_box.color = kBoxColour;
    // Where the mode can't be switched, the input row is on from the start. Otherwise its parts
    // get their places when SetLineCount calls ApplyChatMode.
    if (!g_windowMgr.m_bCanSetChatMode) {
        g_windowMgr.m_chatMode = 1;
        ApplyChatMode();
        g_windowMgr.SetFocusEdit(m_messageEdit);
    }
}

bool UINewChatWnd::GetTransBoxInfo2(TransBoxInfo* box) {
    if (!box) return false;
    int x = 0, y = 0;
    GetGlobalCoor(x, y);
    m_box.x = x + 3;
    m_box.y = y + kTabBarHeight;
    *box = m_box;
    return true;
}

void UINewChatWnd::OnDraw() {
    const int w = GetWidth(), h = GetHeight();
    ClearDC(0xFFFF00FF);
    FillBox(4, h - kInputRowHeight, w - 8, 1, kGrey);
    if (kTabBarHeight + kInputRowHeight < h) {
        // The rule under the strip starts where the last tab ends, so the tabs look joined to the
        // box: three tabs of 100 pixels give 303.
        const int tabsEnd = static_cast<int>(m_boxes.size()) * m_avgTabWidth + 3;
        FillBox(3, kTabBarHeight, 1, h - kTabBarHeight, 0xFFFFFF);
        FillBox(tabsEnd, kTabBarHeight, w - tabsEnd - 7, 1, 0xFFFFFF);
        FillBox(w - 6, 16, 1, 1, kGrey);
        FillBox(w - 5, 17, 1, 1, kGrey);
        FillBox(w - 4, 18, 1, h - 18, kGrey);
    }
    if (g_windowMgr.m_chatMode)
        if (CBitmapRes* bg = GetUIBitmap(kUIBasicFolder + "dialog_bg.bmp"))
            DrawBitmap(0, h - bg->GetHeight(), bg, false);
    if (GetState() < 1) return;
    if (g_windowMgr.m_bCanSetChatMode) {
        if (CBitmapRes* icon =
                GetUIBitmap(kUIBasicFolder + (g_windowMgr.m_chatMode ? "chatmode_on.bmp" : "chatmode_off.bmp"))) {
            // Sits left of the options button, the leftmost one in LayoutTitleButtons. OnLBtnDown
            // tests clicks against this stored position, so it must be set by a drawing before the
            // icon can be hit.
            m_chatModeIconX = (m_kindOptions ? m_kindOptions->GetX() : m_lockX) - icon->GetWidth() - 2;
            DrawBitmap(m_chatModeIconX, 4, icon, true);
        }
    }
    if (CBitmapRes* lock =
            GetUIBitmap(kUIBasicFolder + (g_session.m_canDragWnd ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp")))
        DrawBitmap(m_lockX, 4, lock, true);
}

// When expanded, draws one box per tab and one for the history; when collapsed, just a box behind
// the input row.
void UINewChatWnd::DrawBoxScreen() {
    TransBoxInfo box;
    GetTransBoxInfo2(&box);
    int gx = 3, gy = 0;
    GetGlobalCoor(gx, gy);
    if (GetState() > 0) {
        for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
            const bool current = i == m_curTab;
            // Tabs other than the current one start a pixel lower, which makes the current one
            // stand out.
            const int d = current ? 0 : 1;
            DrawFilledRect(gx + 1 + i * m_avgTabWidth, gy + 1 + d, m_avgTabWidth - 1, kTabBarHeight - d,
                           current ? kCurrentTabBox : kOtherTabBox);
        }
        DrawFilledRect(box.x + 1, box.y + 1, box.width - 2, box.height - 1, box.color);
        return;
    }
    // gx began at 3 for the tab strip, so 3 is taken off again to reach the window's left edge.
    DrawFilledRect(gx - 3, gy + GetHeight() - kInputRowHeight, GetWidth(), kInputRowHeight, box.color);
}

void UINewChatWnd::OnLBtnDown(int x, int y) {
    // Clicks outside the title go to the base class, after the focus returns to the edit used
    // last.
    if (y < 1 || y > 20) {
        if (m_focusEdit) g_windowMgr.SetFocusEdit(m_focusEdit);
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Inside the title, just the upper part reacts, and only when expanded; rows 14 to 20 swallow
    // the click.
    if (GetState() < 1 || y >= 14) return;
    if (x > m_lockX && x < m_lockX + 9) {
        // This flag is also what DetachTab and AttachSubChat test before they move a tab.
        g_session.m_canDragWnd = !g_session.m_canDragWnd;
        Invalidate();
    } else if (g_windowMgr.m_bCanSetChatMode && x >= m_chatModeIconX && x < m_chatModeIconX + 14) {
        g_windowMgr.m_chatMode = g_windowMgr.m_chatMode ? 0 : 1;
        ApplyChatMode();
    }
}

// Sets how many lines show and lays everything out again. History boxes are moved, not deleted,
// when the window collapses, so they go on collecting lines while hidden.
void UINewChatWnd::SetLineCount(int n) {
    g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
    // Out-of-range counts wrap around: above the maximum collapses the window, below zero opens it
    // fully. NextLineCount relies on both.
    if (n > kMaxLines) n = 0;
    if (n < 0) n = kMaxLines;
    // Taken before the resize so that the lower edge stays put and the window grows upwards. At y
    // 500 and height 200 the edge is 700; a new height of 242 then puts y at 458.
    const int bottom = GetY() + GetHeight();
    const int w = GetWidth();
    // Must come before the layout calls below, since LayoutTitleButtons reads the state.
    SetState(n);
    if (n > 0) {
        const int h = kInputRowHeight + kLineHeight * n + kTabBarHeight + 42;
        Resize(w, h);
        Move(GetX(), bottom - h);
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            m_boxes[i]->Resize(w - 8, h - kInputRowHeight - kTabBarHeight - 4);
            m_boxes[i]->Invalidate();
            if (static_cast<int>(i) == m_curTab)
                m_boxes[i]->Move(5, 18);
            else
                m_boxes[i]->Move(-w - 100, kOffScreen);
        }
        m_tabs->Move(3, 0);
    } else {
        Resize(w, kInputRowHeight);
        Move(GetX(), bottom - kInputRowHeight);
        for (UIChatHisBox* box : m_boxes) box->Move(-w - 100, kOffScreen);
        m_tabs->Move(kOffScreen, kOffScreen);
    }
    LayoutTitleButtons();
    ApplyChatMode();
}

void UINewChatWnd::LayoutTitleButtons() {
    if (GetState() == 0) {
        for (UIWindow* b : {static_cast<UIWindow*>(m_closeTab), static_cast<UIWindow*>(m_addTab),
                            static_cast<UIWindow*>(m_detachTab), static_cast<UIWindow*>(m_kindOptions)})
            if (b) b->Move(kOffScreen, kOffScreen);
        return;
    }
    // Works from right to left, so the list order is close, add, detach, options. With the anchor
    // at 580 and buttons 10 wide, they land at 568, 556, 544 and 532.
    int x = m_lockX;
    for (UIWindow* b : {static_cast<UIWindow*>(m_closeTab), static_cast<UIWindow*>(m_addTab),
                        static_cast<UIWindow*>(m_detachTab), static_cast<UIWindow*>(m_kindOptions)}) {
        if (!b) continue;
        x -= b->GetWidth() + 2;
        b->Move(x, 4);
    }
}

// Places or hides the input row according to g_windowMgr.m_chatMode, which the caller sets first.
// It measures from the current height, so a resize has to come before it.
void UINewChatWnd::ApplyChatMode() {
    const int y = GetHeight() - kInputRowHeight + 4;
    if (g_windowMgr.m_chatMode) {
        if (m_whisperEdit) m_whisperEdit->Move(6, y);
        if (m_messageEdit) m_messageEdit->Move(110, y);
        if (m_inputPiece) m_inputPiece->Move(3, GetHeight() - m_inputPiece->GetHeight());
        // The input row's buttons follow it when the line count changes the height.
        const int row = GetHeight() - kInputRowHeight;
        // Rows match m_modeButtons by index, and the numbers repeat those used in OnCreate.
        const int places[3][2] = {{97, row + 3}, {586, row + 7}, {572, row + 7}};
        for (size_t i = 0; i < m_modeButtons.size(); ++i)
            if (m_modeButtons[i]) m_modeButtons[i]->Move(places[i][0], places[i][1]);
    } else {
        if (m_whisperEdit) m_whisperEdit->Move(kOffScreen, kOffScreen);
        if (m_messageEdit) m_messageEdit->Move(kOffScreen, kOffScreen);
        if (m_inputPiece) m_inputPiece->Move(kOffScreen, kOffScreen);
        for (UIWindow* b : m_modeButtons)
            if (b) b->Move(kOffScreen, kOffScreen);
    }
    Invalidate();
}

// Switches the input row off only if the mode may change and nothing is typed, so a half-written
// message isn't hidden. In the other direction the row is shown, emptied and focused. Where the
// mode is fixed, each call takes that second path and lays the window out again.
void UINewChatWnd::ToggleChatMode() {
    if (g_windowMgr.m_chatMode && g_windowMgr.m_bCanSetChatMode) {
        if (!m_messageEdit->GetText().empty()) return;
        g_windowMgr.m_chatMode = 0;
        ApplyChatMode();
        return;
    }
    g_windowMgr.m_chatMode = 1;
    ApplyChatMode();
    g_windowMgr.SetFocusEdit(m_messageEdit);
    m_messageEdit->SetText("");
    if (!g_windowMgr.m_bCanSetChatMode) SetLineCount(GetState());
}

// Collapsing remembers the current line count and expanding restores it, with 1 standing in when
// none was remembered. Expanding also goes back to the first tab.
void UINewChatWnd::SetExpanded(bool on) {
    m_expanded = on;
    if (on) {
        m_curTab = 0;
        SetLineCount(m_rememberedLines ? m_rememberedLines : 1);
    } else {
        m_rememberedLines = GetState();
        SetLineCount(0);
    }
    Invalidate();
}

// Callers set m_curTab first. With show false, or while collapsed, no box is moved, but the
// options window is still told the current tab and the picture refreshed.
void UINewChatWnd::SelectTab(bool show) {
    if (show && GetState() > 0)
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            if (static_cast<int>(i) == m_curTab) {
                m_boxes[i]->Move(5, 18);
                m_boxes[i]->Invalidate();
            } else {
                m_boxes[i]->Move(-GetWidth() - 100, kOffScreen);
            }
        }
    if (UIWindow* options = g_windowMgr.GetWindow(132)) options->SendMsg(this, UM_COMMAND, 134, m_curTab, 1, 2);
    m_tabs->Invalidate();
    Invalidate();
}

// Works out the speaker's name, breaks the text into pieces once, and hands the line to each tab
// and sub-chat window that wants it. Null text is ignored.
void UINewChatWnd::RouteChatLine(const char* text, uint32_t colour, int kind, const char* sender) {
    if (!text) return;
    std::string name = sender ? std::string(sender).substr(0, 24) : std::string();
    if (kind == 1 || kind == 3 || kind == 4) {
        // For these kinds the name is what stands before " :", so "Bob : hi" gives "Bob". Text
        // that begins with " :" or lacks it keeps the sender's name.
        const char* colon = std::strstr(text, " :");
        if (colon && colon > text) name.assign(text, colon);
    }
    // The sender was cut to 24 bytes above, so only a name read from the text can be longer; such
    // a line is dropped in these two countries.
    if ((g_serviceType == ServiceType::Germany || g_serviceType == ServiceType::Vietnam) && name.size() > 24) return;
    // The player's own lines are stored with an empty name.
    if (name == g_session.GetPlayerName()) name.clear();
    std::vector<std::string> pieces;
    WrapTextByLength(text, pieces, kPieceBytes);
    // Everything else must be switched on in the record's options. A negative kind, or one past
    // the end of the options, is wanted by nobody.
    const bool everywhere = kind == kAlwaysShownKind || (kind == 0 && colour == kRefusalColour);
    auto wants = [&](const SubChatWndEntry& e) {
        return everywhere ||
               (kind >= 0 && kind < static_cast<int>(e.options.size()) && e.options[static_cast<size_t>(kind)]);
    };
    size_t i = 0;
    for (const auto& [key, entry] : g_session.m_chatTabInfos) {
        if (i >= m_boxes.size()) break;
        // The index moves on before the option test, so a skipped tab doesn't shift the later
        // records onto the wrong boxes.
        UIChatHisBox* box = m_boxes[i++];
        if (!wants(entry)) continue;
        // Both forms are kept: the whole line as it came, and the pieces cut to length for
        // display.
        box->StoreRawLine(text, static_cast<int>(colour), name.c_str());
        for (const std::string& piece : pieces) box->AddLine(piece.c_str(), static_cast<int>(colour), name.c_str());
    }
    for (const auto& [key, entry] : g_session.m_subChatWndInfos) {
        if (!wants(entry)) continue;
        // A record may have no window in the map; it is then passed over. The window gets the
        // uncut text, and both pointers hold only for the length of this call.
        const auto it = g_windowMgr.m_subChatMap.find(key);
        if (it != g_windowMgr.m_subChatMap.end() && it->second)
            it->second->SendMsg(this, UM_ADDCHAT, reinterpret_cast<intptr_t>(text), colour,
                                reinterpret_cast<intptr_t>(name.c_str()), 0);
    }
}

// Sorts a typed line into whisper, command or neither. Its result is split: kind, code and words
// come back in the struct, while the message text goes into g_windowMgr.m_chatText for the game
// mode to read. In the early returns the kind keeps its default and the callers send nothing.
TypedLine ReadTypedLine(const std::string& text, const std::string& whisperTarget) {
    TypedLine line;
    if (text.empty()) return line;
    // Bytes from 0x80 up are refused for this country. The cast matters, because a signed char
    // would compare as negative.
    if (g_serviceType == ServiceType::America &&
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; })) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(190), kRefusalColour);
        return line;
    }
    // A leading '/' gets past the target, so "/q" is still read as a command in a whisper window.
    // This test comes before the emotion check, so other text with a target is whispered as typed.
    if (!whisperTarget.empty() && text[0] != '/') {
        g_windowMgr.m_chatText = text;
        line.kind = TypedLine::Whisper;
        return line;
    }
    if (g_session.IsEmotionText(text.c_str())) return line;
    // The result is the offset where the message proper begins. A negative one leaves m_chatText
    // as it was; one equal to the length gives an empty text.
    const int at = g_session.ParseChatInput(text.c_str(), line.code, line.words);
    if (at >= 0 && static_cast<size_t>(at) <= text.size())
        g_windowMgr.m_chatText = text.substr(static_cast<size_t>(at));
    line.kind = TypedLine::Command;
    return line;
}

// Finds an unused log name in the folder, making the folder if needed, and returns an empty path
// when that fails. The last argument is a printf format that takes one int: "_%03d.txt" turns a
// taken Chat_All.txt into Chat_All_001.txt. Stems must already be fit for file names.
std::string FreeLogPath(const char* folder, const std::string& stem, const char* numbered) {
    const auto host = tol::os::ResolveGamePathForWrite(folder);
    if (!host || (!tol::os::IsDirectory(*host) && !tol::os::MakeDirectories(*host))) return {};
    // Name lookups below must see the folder as it is now, including a log saved just before by
    // the same loop.
    tol::os::InvalidateGamePathCache();
    const std::string base = std::string(folder) + "\\" + stem;
    std::string path = base + ".txt";
    for (int n = 1; tol::os::ResolveGamePath(path); ++n) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, numbered, n);
        path = base + suffix;
    }
    return path;
}

void UINewChatWnd::SendTypedLine() {
    // With the input row switched off there is no line to send.
    if (!g_windowMgr.m_chatMode && g_windowMgr.m_bCanSetChatMode) return;
    const std::string text = m_messageEdit->GetText();
    // The text was copied beforehand, so whatever happens to the edit here doesn't affect the line
    // being sent.
    m_messageEdit->StoreHistory();
    m_focusEdit = m_messageEdit;
    g_windowMgr.SetFocusEdit(m_messageEdit);
    const std::string target = m_whisperEdit->GetText();
    TypedLine line = ReadTypedLine(text, target);
    if (line.kind == TypedLine::Whisper) SendModeMsg(MM_WHISPER, reinterpret_cast<intptr_t>(target.c_str()));
    if (line.kind == TypedLine::Command)
        SendModeMsg(MM_CHATCOMMAND, line.code, reinterpret_cast<intptr_t>(&line.words));
}

// Adds a tab, or a separate window if the strip is full. Tabs and windows share one limit, checked
// first.
void UINewChatWnd::AddTab() {
    SubChatWndList& on = g_session.m_chatTabInfos;
    SubChatWndList& off = g_session.m_subChatWndInfos;
    if (on.size() + off.size() >= static_cast<size_t>(kChatLayoutRecordMax)) {
        g_windowMgr.ErrorMsg(MsgStr(1578), 0, 0, false, 0, kMessageCaption);
        return;
    }
    SubChatWndEntry entry;
    entry.name = "NewTab_" + std::to_string(on.size() + off.size() + 1);
    // Tests whether one more tab of the present width fits. At width 600 with four tabs of 110,
    // 510 is less than 550, so the fifth becomes a window.
    if (GetWidth() - 90 < static_cast<int>(on.size() + 1) * m_avgTabWidth) {
        // Keys run from 0 without gaps, so the size is the next free key; Rekey keeps that true
        // after removals.
        const auto key = static_cast<int32_t>(off.size());
        off[key] = entry;
        g_windowMgr.MakeSubChatWnd(key, -1, -1, 0, 0);
        return;
    }
    const auto key = static_cast<int32_t>(on.size());
    on[key] = entry;
    m_tabs->AddTab(entry.name);
    auto* box = new UIChatHisBox();
    // A collapsed window would give a negative height here, so the height has a lower bound.
    box->Create(GetWidth() - 8, std::max(GetHeight() - kInputRowHeight - kTabBarHeight - 4, kInputRowHeight));
    AddChild(box);
    m_boxes.push_back(box);
    m_avgTabWidth = m_tabs->GetWidth() / static_cast<int>(m_boxes.size());
    m_curTab = key;
    SelectTab(true);
}

// The last tab can't be closed, which also keeps the later division by the number of boxes from
// meeting zero. Record, box and caption are all removed at the same index before the next tab is
// selected.
void UINewChatWnd::CloseCurrentTab() {
    SubChatWndList& on = g_session.m_chatTabInfos;
    if (on.size() < 2 || m_curTab < 0 || m_curTab >= static_cast<int>(m_boxes.size())) return;
    on.erase(m_curTab);
    Rekey(on);
    UIChatHisBox* box = m_boxes[static_cast<size_t>(m_curTab)];
    m_boxes.erase(m_boxes.begin() + m_curTab);
    RemoveChild(box);  // deletes it
    m_tabs->RemoveTab(m_curTab);
    m_avgTabWidth = m_tabs->GetWidth() / static_cast<int>(m_boxes.size());
    // The tab to the left takes over: closing 2 selects 1. Closing 0 selects the tab that moved
    // into its place.
    if (m_curTab > 0) --m_curTab;
    SelectTab(true);
    LayoutTitleButtons();
    if (UIWindow* options = g_windowMgr.GetWindow(132)) options->SendMsg(this, UM_COMMAND, 134, m_curTab, 1, 1);
}

void UINewChatWnd::SaveChatLog() {
    size_t i = 0;
    for (const auto& [key, entry] : g_session.m_chatTabInfos) {
        if (i >= m_boxes.size()) break;
        const UIChatHisBox* box = m_boxes[i++];
        // A nameless tab isn't saved, but its box has already been counted, so the later ones stay
        // in step.
        if (entry.name.empty()) continue;
        // Tab names become file names only in the one safe form, inside "Chat".
        const std::string path = FreeLogPath("Chat", "Chat_" + SafeFileNamePart(entry.name), "_%03d.txt");
        // An empty path means the folder can't be used, so the remaining tabs and windows are not
        // tried either.
        if (path.empty()) return;
        if (box->SaveToFile(path.c_str())) ChatLine((path + " is Saved.").c_str(), kSavedColour);
    }
    // Then each sub-chat window, under its own name.
    for (const auto& [key, entry] : g_session.m_subChatWndInfos) {
        const auto it = g_windowMgr.m_subChatMap.find(key);
        const auto* sub = it != g_windowMgr.m_subChatMap.end() ? dynamic_cast<UISubChatHisWnd*>(it->second) : nullptr;
        if (!sub || !sub->m_history) continue;
        const std::string path = FreeLogPath("Chat", "Chat_" + SafeFileNamePart(entry.name), "_%03d.txt");
        if (path.empty()) return;
        if (sub->m_history->SaveToFile(path.c_str())) ChatLine((path + " is Saved.").c_str(), kSavedColour);
    }
}

// One drop-down window serves both lists. The mode stored here tells UM_COMBOBOX_SELECTED which of
// them was answered: 0 for whisper names, 1 for the range.
UIWindow* UINewChatWnd::OpenDropDown(int mode) {
    m_whisperListMode = mode;
    if (g_windowMgr.GetWindow(WID_COMBOBOXWND)) g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
    return g_windowMgr.MakeWindow(WID_COMBOBOXWND);
}

void UINewChatWnd::OpenWhisperList() {
    const std::vector<std::string> names = m_whisperEdit ? m_whisperEdit->m_history : std::vector<std::string>();
    if (names.empty()) {
        m_whisperListMode = 0;
        if (g_windowMgr.GetWindow(WID_COMBOBOXWND)) g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
        ChatLine(MsgStr(192), kRefusalColour);
        return;
    }
    UIWindow* list = OpenDropDown(0);
    if (!list) return;
    for (const std::string& name : names)
        list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
    // A blank last entry lets the player clear the whisper target. Its index equals the number of
    // names, a value m_historyPos may also hold.
    list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(""), 0, 0, 0);
    list->SendMsg(this, UM_SETSELECT, m_whisperEdit->m_historyPos, 0, 0, 0);
    // One row per name plus the blank one, but at least 80 pixels: two names need 48 and get 80,
    // six names get 112. The list is then placed above the input row by its full height.
    const int h = std::max(static_cast<int>(names.size() + 1) * kDropDownLine, 80);
    list->Resize(kDropDownWidth, h);
    list->SendMsg(this, UM_SETMENUOWNER, WID_NEWCHATWND, 0, 0, 0);
    int x = 1, y = GetHeight() - kInputRowHeight;
    GetGlobalCoor(x, y);
    list->Move(x, y - h);
}

void UINewChatWnd::OpenRangeList() {
    UIWindow* list = OpenDropDown(1);
    if (!list) return;
    // The order here fixes the meaning of g_chatRange and must match kRangeColours in SendMsg.
    for (int id : {85, 86, 437}) list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(MsgStr(id)), 0, 0, 0);
    list->SendMsg(this, UM_SETSELECT, g_chatRange, 0, 0, 0);
    list->Resize(kDropDownWidth, 48);
    list->SendMsg(this, UM_SETMENUOWNER, WID_NEWCHATWND, 0, 0, 0);
    int x = GetWidth() - 115 + 1, y = GetHeight() - kInputRowHeight - 47;
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

// Takes over a caption that m_tabs has reported, so the record alone is written here. The average
// width is worked out again from the strip.
void UINewChatWnd::RenameCurrentTab(const char* name) {
    SubChatWndList& on = g_session.m_chatTabInfos;
    const auto it = on.find(m_curTab);
    if (it == on.end()) return;
    it->second.name = name;
    if (!m_boxes.empty()) m_avgTabWidth = m_tabs->GetWidth() / static_cast<int>(m_boxes.size());
    if (m_focusEdit) g_windowMgr.SetFocusEdit(m_focusEdit);
    if (UIWindow* options = g_windowMgr.GetWindow(WID_BATTLEMSGOPTIONWND))
        options->SendMsg(this, UM_COMMAND, 134, m_curTab, 1, 2);
    LayoutTitleButtons();
}

// Turns a tab into a sub-chat window. It needs the windows unlocked and at least two tabs, so one
// tab stays behind.
void UINewChatWnd::DetachTab(int index, bool dragged) {
    SubChatWndList& on = g_session.m_chatTabInfos;
    SubChatWndList& off = g_session.m_subChatWndInfos;
    if (!g_session.m_canDragWnd || on.size() < 2) return;
    const auto it = on.find(index);
    if (it == on.end() || index < 0 || index >= static_cast<int>(m_boxes.size())) return;
    const auto key = static_cast<int32_t>(off.size());
    // The record is copied before it is erased, and its stored rectangle is cleared so the window
    // doesn't take an old place.
    off[key] = it->second;
    off[key].values = {};
    on.erase(it);
    Rekey(on);
    m_tabs->RemoveTab(index);
    UIChatHisBox* box = m_boxes[static_cast<size_t>(index)];
    m_boxes.erase(m_boxes.begin() + index);
    // The old box has left m_boxes but is still a child, so its lines can be copied before
    // RemoveChild deletes it. If no window was made, the lines go with the box.
    auto* sub = dynamic_cast<UISubChatHisWnd*>(g_windowMgr.MakeSubChatWnd(key, -1, -1, 0, 0));
    if (sub && sub->m_history) sub->m_history->CopyFrom(*box);
    RemoveChild(box);  // deletes it
    m_avgTabWidth = m_tabs->GetWidth() / static_cast<int>(m_boxes.size());
    // Keeps the same tab current when an earlier one leaves: with 2 current, detaching 1 gives 1.
    // Detaching the current tab selects its left neighbour, and detaching a later one changes
    // nothing.
    if (m_curTab >= index && m_curTab > 0) --m_curTab;
    m_curTab = std::min(m_curTab, static_cast<int>(m_boxes.size()) - 1);
    m_tabs->m_selected = m_curTab;
    SelectTab(true);
    LayoutTitleButtons();
    if (!dragged || !sub) return;
    // Pulled out of the tab strip: the new window follows the pointer as if grabbed at the tab.
    int x = 0, y = 0;
    GetGlobalCoor(x, y);
    sub->Move(x, y);
    // The mouse capture is let go first, so the new window's button-down handling starts without
    // it.
    g_windowMgr.ReleaseCapture();
    const int px = g_mouse.m_x, py = g_mouse.m_y;
    // Removes the tabs to the left from the pointer's position. With index 2, an average width of
    // 100 and the pointer 230 pixels in, the new window is grabbed at 30.
    sub->OnLBtnDown(px - index * m_avgTabWidth - sub->GetX(), py - sub->GetY());
}

// The reverse of DetachTab: record, caption and lines move into a new last tab, which becomes
// current. Nothing is changed until all the tests have passed.
void UINewChatWnd::AttachSubChat(UISubChatHisWnd* sub) {
    SubChatWndList& on = g_session.m_chatTabInfos;
    SubChatWndList& off = g_session.m_subChatWndInfos;
    if (!sub || !g_session.m_canDragWnd) return;
    const auto it = off.find(sub->m_index);
    if (it == off.end()) return;
    // Room for one more tab of average width. At width 600, a strip of 420 plus 110 is over 510,
    // so the request ends without a message.
    if (GetWidth() - kTitleRoom < m_tabs->GetWidth() + m_avgTabWidth) return;
    const int nameWidth = GetTextWidth(it->second.name.c_str(), 0, 0, 12, 0);
    // The second test supposes each tab to be as wide as this name; a name too long for that gets
    // a message, and the window stays in front.
    if (GetWidth() - kTitleRoom < nameWidth * static_cast<int>(on.size() + 1)) {
        ChatLine(MsgStr(1776), kRefusalColour);
        g_windowMgr.MoveToTop(sub);
        return;
    }
    const auto key = static_cast<int32_t>(on.size());
    on[key] = it->second;
    on[key].values = {};
    off.erase(it);
    Rekey(off);
    m_tabs->AddTab(on[key].name);
    auto* box = new UIChatHisBox();
    const int h = GetHeight() - kTabBarHeight - kInputRowHeight - 4;
    box->Create(GetWidth() - 8, h < 0 ? kInputRowHeight : h);
    box->Move(-GetWidth() - 100, kOffScreen);
    AddChild(box);
    // The lines have to be copied while the sub-chat window still exists.
    if (sub->m_history) box->CopyFrom(*sub->m_history);
    m_boxes.push_back(box);
    // The window still carries its old index, the key under which it is deleted; renumbering must
    // wait until it is gone. After this call sub may not be used. Renumbering then matches the
    // windows to the records re-keyed above.
    g_windowMgr.DeleteSubChatWnd(sub->m_index);  // deletes sub
    RenumberSubChatWindows();
    m_avgTabWidth = m_tabs->GetWidth() / static_cast<int>(m_boxes.size());
    m_curTab = key;
    m_tabs->m_selected = m_curTab;
    SelectTab(true);
    LayoutTitleButtons();
}

// Central switch for buttons, keys, child controls and the manager. Messages and commands not
// listed go to the base class.
int UINewChatWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_CYCLECHATLINES:
        // A nonzero wparam steps down; the button with id 153 sends 0 and so steps up.
        if (m_expanded) SetLineCount(NextLineCount(GetState(), wparam != 0));
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_OK: SendTypedLine(); return 0;
        case 134:
            if (UIWindow* options = g_windowMgr.MakeWindow(WID_BATTLEMSGOPTIONWND))
                options->SendMsg(this, UM_COMMAND, 134, m_curTab, 1, 0);
            return 0;
        case 143: CloseCurrentTab(); return 0;
        case 153: return SendMsg(this, UM_CYCLECHATLINES, 0, 0, 0, 0);
        case kWhisperListButton: OpenWhisperList(); return 0;
        case kRangeListButton: OpenRangeList(); return 0;
        // Sent with this window as sender, which UM_DETACHTAB reads as a button press rather than
        // a drag.
        case 299: return SendMsg(this, UM_DETACHTAB, m_curTab, 0, 0, 0);
        case kChatNameCommand:
            if (lparam) g_windowMgr.SetWhisperTarget(reinterpret_cast<const char*>(lparam));
            return 0;
        case 298: SetExpanded(true); return 0;
        case 315: AddTab(); return 0;
        default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
        }
    case UM_SETCHATLINES: SetLineCount(static_cast<int>(wparam)); return 0;
    case UM_PAGEUPKEY:
    case UM_PAGEDOWNKEY:
        if (m_curTab >= 0 && m_curTab < static_cast<int>(m_boxes.size())) {
            UIChatHisBox* box = m_boxes[static_cast<size_t>(m_curTab)];
            if (box->m_isScrollable) box->SendMsg(this, msg == UM_PAGEUPKEY ? UM_PAGEUP : UM_PAGEDOWN, 0, 0, 0, 0);
        }
        return 0;
    case UM_RESIZE: {
        // Just the strip under the tabs changes the line count; the handle at the input row's left
        // end reports another type and is ignored.
        if (wparam != UIResizer::TOP || !m_expanded) return 0;
        const int h = static_cast<int>(extra1);
        int lines = 0;
        // Turns the dragged height into lines, rounded down and capped. Exactly 56 pixels below
        // the tab bar gives 1 line; less gives 0 and collapses the window, unless it is collapsed
        // already.
        if (h >= kTabBarHeight + 56)
            lines = std::min((h - kTabBarHeight - 56) / kLineHeight + 1, kMaxLines);
        else if (GetState() == 0)
            return 0;
        if (lines != GetState()) SetLineCount(lines);
        return 0;
    }
    case UM_ADDCHAT2: return 0;
    case UM_OPENCHAT:
        if (m_expanded && GetState() == 0) SetLineCount(1);
        return 0;
    case UM_TABSELECTED:
        // Choosing the current tab again refreshes the window without moving any box.
        if (static_cast<int>(wparam) == m_curTab) {
            SelectTab(false);
        } else {
            m_curTab = static_cast<int>(wparam);
            SelectTab(true);
        }
        return 0;
    case UM_SETINFO: {
        int x = g_windowMgr.m_chatWndX, y = g_windowMgr.m_chatWndY;
        const int h = GetHeight();
        // A stored place that no longer fits on the screen is replaced by the lower left corner.
        // The test uses the present height, and SetLineCount then keeps the lower edge while it
        // applies the stored count.
        if (y > UIScreenHeight() - h || x < 0 || y < 0 || x > UIScreenWidth() - GetWidth()) {
            x = 0;
            y = UIScreenHeight() - h;
        }
        Move(x, y);
        SetLineCount(g_windowMgr.m_chatWndStatus);
        return 0;
    }
    case UM_ADDCHAT:
        RouteChatLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam), static_cast<int>(extra1),
                      reinterpret_cast<const char*>(extra2));
        return 0;
    case UM_FOCUSCHATEDIT: g_windowMgr.SetFocusEdit(m_messageEdit); return 0;
    case UM_TABCAPTIONCHANGED:
        // The tab control asks this on every drawing of its own; only a new name is news.
        if (sender == m_tabs && wparam) {
            RenameCurrentTab(reinterpret_cast<const char*>(wparam));
            Invalidate();
        } else if (sender && sender != m_tabs) {
            // A history box draws on its own: the lines it showed before are still on
            // this window's picture behind its transparent ground, so that ground is
            // cleared before the box's new picture goes over it.
            FillBox(sender->GetX(), sender->GetY(), sender->GetWidth(), sender->GetHeight(), 0xFFFF00FF);
        }
        return 0;
    case UM_DETACHTAB: DetachTab(static_cast<int>(wparam), sender != this); return 0;
    // A sender of another type becomes null in the cast, and AttachSubChat returns on null.
    case UM_ATTACHSUBCHAT: AttachSubChat(dynamic_cast<UISubChatHisWnd*>(sender)); return 0;
    case UM_COMBOBOX_SELECTED: {
        const int i = static_cast<int>(wparam);
        if (m_whisperListMode == 0) {
            const std::vector<std::string>& names = m_whisperEdit->m_history;
            // An index equal to the number of names is the blank entry and is let through; it
            // empties the target.
            if (i < 0 || i > static_cast<int>(names.size())) return 0;
            m_whisperEdit->SetText(i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)].c_str() : "");
            m_whisperEdit->m_historyPos = i;
            g_windowMgr.SetFocusEdit(m_messageEdit);
        } else {
            // Stored whatever its value; an index outside the three entries leaves the text colour
            // as it was.
            g_chatRange = i;
            static constexpr int kRangeColours[3][3] = {{0, 0, 0}, {128, 0, 128}, {0, 128, 128}};
            if (i >= 0 && i < 3)
                m_messageEdit->SetTextColor(kRangeColours[i][0], kRangeColours[i][1], kRangeColours[i][2]);
            Invalidate();
        }
        return 0;
    }
    case UM_REMOVEWHISPERNAME: {
        if (!wparam || !m_whisperEdit) return 0;
        std::vector<std::string>& names = m_whisperEdit->m_history;
        const auto it = std::find(names.begin(), names.end(), reinterpret_cast<const char*>(wparam));
        if (it == names.end()) return 0;
        const int at = static_cast<int>(it - names.begin());
        names.erase(it);
        int& sel = m_whisperEdit->m_historyPos;
        // Keeps the selection on the same name. With three names and index 2 selected, removing
        // the first moves it to 1. Removing the selected name itself moves it to the blank entry,
        // whose index is the new number of names.
        if (at < sel)
            --sel;
        else if (at == sel)
            sel = static_cast<int>(names.size());
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
