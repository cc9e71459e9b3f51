/*
 * Shows an NPC's text, its menu and a warp skill's destinations, and posts the player's answers as
 * mode messages. Each window is filled by messages after creation: text, choices and ids arrive
 * through SendMsg, and UM_COMMAND turns a button or list line into the answer. The say dialog's
 * next or close button and the menu's OK share one clock, g_npcAnswerTime, so an answer in one
 * also holds back the other for a moment. The two lists keep a vector parallel to their visible
 * lines, because what is shown is not what is sent.
 */
#include "windows/npc/npc_dialog_wnds.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "session/item_info.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/login_wnd_common.h"

// Written only by AnswerAllowed in this file, in the milliseconds of timeGetTime.
uint32_t g_npcAnswerTime = 0;

namespace {

constexpr uint32_t kAnswerPause = 300;
constexpr const char* kItemLink = "^nItemID^";

// Lets an answer through when at least 300 ms have passed since the last accepted one, and records
// its time. After an answer at 1000, a try at 1299 is refused and one at 1300 passes. A refused
// try does not restart the pause, and the unsigned subtraction stays right when the millisecond
// counter wraps to 0.
bool AnswerAllowed() {
    const uint32_t now = tol::os::timeGetTime();
    if (now - g_npcAnswerTime < kAnswerPause) return false;
    g_npcAnswerTime = now;
    return true;
}

UIListBox* AddChoiceList(UIWindow* parent, int w, int h) {
    auto* list = new UIListBox;
    // Leaves 12 pixels at each side, 26 above and 29 below, where the buttons go at h - 24. A 280
    // x 120 window gets a list of 256 x 65; the minimums keep a very small window from giving a
    // negative size.
    list->CreateAt(12, 26, std::max(w - 24, 20), std::max(h - 55, 30), 0);
    list->m_bgR = list->m_bgG = list->m_bgB = 240;
    // The list shares the OK button's id, so a command sent under that id takes the same path as
    // OK.
    list->SetId(ID_OK);
    parent->AddChild(list);
    return list;
}

void AddOkCancel(UIWindow* parent, int w, int h) {
    AddLoginButton(parent, "", "btn_ok", ID_OK, w - 92, h - 24);
    AddLoginButton(parent, "", "btn_cancel", ID_CANCEL, w - 46, h - 24);
}

}  // namespace

// Only a link at the very start of the text counts, and whatever follows its digits is dropped:
// "^nItemID^501 x" becomes the name of item 501. A link without digits is returned unchanged.
std::string MenuChoiceText(const std::string& text) {
    if (text.rfind(kItemLink, 0) != 0) return text;
    const size_t start = std::char_traits<char>::length(kItemLink);
    size_t end = start;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == start) return text;
    // At most nine digits are read, so the largest value, 999999999, still fits an int.
    const int id = std::atoi(text.substr(start, std::min<size_t>(end - start, 9)).c_str());
    if (id == 0) return {};
    ITEM_INFO item;
    item.SetItemName(id);
    // Marked as identified so that the item's identified name is the one printed.
    item.m_isIdentified = 1;
    char name[256] = {};
    item.PrintIdentifiedName(name, sizeof name);
    return name;
}

// ---- UISayDialogWnd ----

void UISayDialogWnd::OnCreate(int w, int h) {
    auto* viewer = new UITextViewer;
    viewer->CreateAt(10, 10, w - 20, h - 40, 0);
    AddChild(viewer);
    m_textViewer = viewer;
    m_npcId = 0;
    m_defPushId = ID_NONE;
    m_nextPressed = false;
}

// Uses the same margins as OnCreate: 10 pixels at the left, right and top, and 30 at the bottom
// for the buttons.
void UISayDialogWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    if (m_textViewer) m_textViewer->Resize(w - 20, h - 40);
}

void UISayDialogWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Writes the place and size back into the record that UM_SETINFO handed over. The window keeps
// only a pointer to it, so the record must outlive the window; without one nothing is stored.
void UISayDialogWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
}

// Buttons are laid from the right edge leftwards with 4 pixels between them. In a window 280 wide
// holding one button of 42, a new one of 42 goes to 280 - 4 - 46 - 42 = 188. The new button must
// not be in m_buttons yet, or its width would count twice.
int UISayDialogWnd::GetButtonX(int newWidth) const {
    int x = m_w - 4;
    for (const UIBitmapButton* b : m_buttons) x -= b->GetWidth() + 4;
    return x - newWidth;
}

int UISayDialogWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_NONE) return 0;
        if (wparam == ID_NEXT) {
            if (!AnswerAllowed()) return 0;
            // m_answerMsg tells whether this press means next or close, as both buttons carry
            // ID_NEXT. The button is then taken away, so one page cannot be answered twice with
            // it.
            SendModeMsg(m_answerMsg, static_cast<intptr_t>(m_npcId), ID_NEXT);
            m_nextPressed = true;
            SendMsg(this, UM_CLEARDLGBTN, 0, 0, 0, 0);
            return 0;
        }
        // Other ids, such as the ID_SYS_CLOSE that is the default while the close button shows,
        // are passed on without the pause check and leave the button in place.
        SendModeMsg(m_answerMsg, static_cast<intptr_t>(m_npcId), wparam);
        return 0;
    case UM_SELECTUP:
    case UM_SELECTDOWN:
        if (m_textViewer) m_textViewer->SendMsg(this, msg, wparam, lparam, extra1, extra2);
        return 0;
    case UM_SHOWNEXTBTN:
        m_defPushId = ID_NEXT;
        m_answerMsg = MM_NPC_NEXT;
        SendMsg(this, UM_ADDBITMAPBUTTON, ID_NEXT, reinterpret_cast<intptr_t>("btn_next"), 0, 0);
        Invalidate();
        return 0;
    case UM_SHOWCLOSEBTN:
        m_defPushId = ID_SYS_CLOSE;
        m_answerMsg = MM_NPC_CLOSE;
        // Added under ID_NEXT like the next button, which lets UM_CLEARDLGBTN remove either of
        // them by one id.
        SendMsg(this, UM_ADDBITMAPBUTTON, ID_NEXT, reinterpret_cast<intptr_t>("btn_close"), 0, 0);
        Invalidate();
        return 0;
    case UM_CLEARDLGBTN:
        m_defPushId = ID_NONE;
        SendMsg(this, UM_REMOVEBITMAPBUTTON, ID_NEXT, 0, 0, 0);
        Invalidate();
        return 0;
    case UM_ADDNPCTEXT:
        if (wparam && m_textViewer) {
            // The old page is cleared only when the first text after a press arrives, so the
            // player keeps reading it until then. Further lines are appended.
            if (m_nextPressed) {
                m_textViewer->ClearItems();
                m_nextPressed = false;
            }
            m_textViewer->SendMsg(this, UM_ADDTEXT, wparam, extra1, 1, 0);
        }
        m_npcId = static_cast<uint32_t>(lparam);
        return 0;
    case UM_INIT: m_answerMsg = static_cast<int32_t>(wparam); return 0;
    case UM_SETINFO: {
        auto* info = reinterpret_cast<SAYDIALOGWNDINFO*>(wparam);
        if (!info) return 0;
        m_info = info;
        // A record that fails its own check is reset to defaults before its position is used.
        if (!info->IsValid()) info->SetDefault();
        Move(info->x, info->y);
        return 0;
    }
    case UM_ADDBITMAPBUTTON: {
        const std::string base = lparam ? reinterpret_cast<const char*>(lparam) : "";
        auto* button = new UIBitmapButton;
        button->SetBitmapName((kUIFolder + base + ".bmp").c_str(), UIBitmapButton::BMP_NORMAL);
        button->SetBitmapName((kUIFolder + base + "_a.bmp").c_str(), UIBitmapButton::BMP_HOVER);
        button->SetBitmapName((kUIFolder + base + "_b.bmp").c_str(), UIBitmapButton::BMP_PRESSED);
        // The size comes from the bitmaps, so they must be set before Create, and Create must run
        // before GetButtonX asks for the width.
        button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
        button->Move(GetButtonX(button->GetWidth()), m_h - 24);
        button->SetId(static_cast<int>(wparam));
        AddChild(button);
        m_buttons.push_back(button);
        return 0;
    }
    case UM_REMOVEBITMAPBUTTON: {
        auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                               [&](UIBitmapButton* b) { return b->GetId() == static_cast<int>(wparam); });
        if (it == m_buttons.end()) return 0;
        // It stays a child, out of reach, until the dialog goes.
        (*it)->Move(m_w, m_h);
        // Out of the vector it no longer takes up room in GetButtonX, so the next button gets its
        // place.
        m_buttons.erase(it);
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIChooseWnd ----

void UIChooseWnd::OnCreate(int w, int h) {
    m_list = AddChoiceList(this, w, h);
    AddOkCancel(this, w, h);
    m_defPushId = ID_OK;
}

void UIChooseWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

void UIChooseWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
}

int UIChooseWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_OK) {
            if (!AnswerAllowed()) return 0;
            // With no visible choice there is no line to pick, so OK acts as Cancel.
            if (m_choiceNumbers.empty()) return SendMsg(this, UM_COMMAND, ID_CANCEL, 0, 0, 0);
            const int line = m_list ? m_list->m_curItem : -1;
            // Only a line of the list answers.
            if (line < 0 || static_cast<size_t>(line) >= m_choiceNumbers.size()) return 0;
            // The stored number counts from 0 and the answer from 1. Cancel posts -1 in the same
            // place.
            SendModeMsg(MM_NPC_CHOOSE, m_choiceNumbers[static_cast<size_t>(line)] + 1, static_cast<intptr_t>(m_npcId));
            g_windowMgr.DeleteWindow(WID_CHOOSEWND);
        } else if (wparam == ID_CANCEL) {
            SendModeMsg(MM_NPC_CHOOSE, -1, static_cast<intptr_t>(m_npcId));
            SendModeMsg(MM_CLOSE_SHOPWINDOWS);
        }
        return 0;
    case UM_SELECTUP:
    case UM_SELECTDOWN:
        if (m_list) m_list->SendMsg(this, msg, wparam, lparam, extra1, extra2);
        return 0;
    case UM_ADDCHOICE: {
        if (!wparam) return 0;
        // Counted before the hidden check, so a hidden choice still uses up a number. With the
        // second of three choices hidden, the list shows two lines with the numbers 0 and 2, and
        // picking the second answers 3.
        ++m_choiceCounter;
        const std::string text = reinterpret_cast<const char*>(wparam);
        const std::string hidden = MsgStr(666);
        // The empty test matters because find with an empty string matches everywhere and would
        // hide every choice.
        if (!hidden.empty() && text.find(hidden) != std::string::npos) return 0;
        if (m_list) m_list->AddItem(MenuChoiceText(text).c_str());
        m_choiceNumbers.push_back(m_choiceCounter);
        return 0;
    }
    case UM_SETNAID: m_npcId = static_cast<uint32_t>(wparam); return 0;
    case UM_SETINFO: {
        auto* info = reinterpret_cast<CHOOSEWNDINFO*>(wparam);
        if (!info) return 0;
        m_info = info;
        if (!info->IsValid()) info->SetDefault();
        Move(info->x, info->y);
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIChooseWarpWnd ----

void UIChooseWarpWnd::OnCreate(int w, int h) {
    auto* caption = new UIStaticText;
    caption->Create(w - 30, 15);
    caption->Move(12, 9);
    caption->SetText(MsgStr(213), 0);
    AddChild(caption);
    m_list = AddChoiceList(this, w, h);
    AddOkCancel(this, w, h);
    m_defPushId = ID_OK;
    m_destinations.reserve(3);
}

void UIChooseWarpWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

// Posts the chosen destination by the name it was received under, together with the skill id. OK
// without a selected line keeps the window open, while Cancel sends the word "cancel", the same
// answer as picking a line of that name.
int UIChooseWarpWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: {
        std::string chosen;
        if (wparam == ID_OK) {
            const int line = m_list ? m_list->m_curItem : -1;
            if (line < 0 || static_cast<size_t>(line) >= m_destinations.size()) return 0;
            chosen = m_destinations[static_cast<size_t>(line)];
        } else if (wparam == ID_CANCEL) {
            chosen = "cancel";
        } else {
            return 0;
        }
        // The name is a copy in a local string, which keeps the pointer good for the whole call.
        SendModeMsg(MM_SELECT_WARPPOINT, reinterpret_cast<intptr_t>(chosen.c_str()), m_skillId);
        g_windowMgr.DeleteWindow(WID_CHOOSEWARPWND);
        return 0;
    }
    case UM_SELECTUP:
    case UM_SELECTDOWN:
        if (m_list) m_list->SendMsg(this, msg, wparam, lparam, extra1, extra2);
        return 0;
    case UM_ADDCHOICE: {
        if (!wparam) return 0;
        const std::string text = reinterpret_cast<const char*>(wparam);
        std::string shown;
        // The two special words are matched exactly, including case. Other texts are taken as map
        // names and shown by their display name, or by message 187 when there is none.
        if (text == "Random")
            shown = MsgStr(212);
        else if (text == "cancel")
            shown = MsgStr(218);
        else {
            const char* name = g_session.GetMapDisplayName(g_session.ToRswName(text.c_str()));
            shown = name && *name ? name : MsgStr(187);
        }
        if (m_list) m_list->AddItem(shown.c_str());
        // The received text is kept, not the shown one, and pushed once per list line so that the
        // line number finds it.
        m_destinations.push_back(text);
        return 0;
    }
    case UM_SETSKILLID: m_skillId = static_cast<int32_t>(wparam); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

UIWindow* NewNpcDialogWindow(int id) {
    switch (id) {
    case WID_SAYDIALOGWND: return new UISayDialogWnd;
    case WID_CHOOSEWND: return new UIChooseWnd;
    case WID_CHOOSEWARPWND: return new UIChooseWarpWnd;
    default: return nullptr;
    }
}
