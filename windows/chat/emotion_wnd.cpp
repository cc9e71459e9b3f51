/*
 * Runs two windows that share the emotion phrases: a paged picker and an editor for ten phrases.
 * In the picker, mouse movement turns the pointer into a stored cell index, and clicks, double
 * clicks and drawing choose the emotion from that index. Script calls turn the index plus the page
 * into a phrase or an action. A picked phrase goes to the editor when that window exists,
 * otherwise to the chat input. Both windows are handed a placement record by message and write
 * their geometry back into that same record.
 */
#include "windows/chat/emotion_wnd.h"

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "app/options.h"
#include "platform/os/registry.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_wnd.h"

namespace {

// "이팩트\emotion."
const std::string kEmotionSprite = "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.";
constexpr int kStillFrame = 5;
// A 40-pixel button plus a 7-pixel gap. Columns() in the class repeats this 47 and the left margin
// 11 as plain numbers, so they have to change together.
constexpr int kCell = 47;
constexpr int kHiddenAt = -100;
// The emotion short-cut list of the hot-key script.
constexpr int kEmotionHotKeyList = 2;

// Keeps the pointer itself, not a copy, so the record has to outlive its use here, and KeepInfo
// later writes into the same one. Only the position is applied, not the stored size. A null record
// leaves the window where it is.
template <typename Info>
void TakeInfo(UIWindow& wnd, Info*& kept, intptr_t record) {
    kept = reinterpret_cast<Info*>(record);
    if (!kept) return;
    if (!kept->IsValid()) kept->SetDefault();
    wnd.Move(kept->x, kept->y);
}

template <typename Info>
void KeepInfo(const UIWindow& wnd, Info* info) {
    if (!info) return;
    info->x = wnd.GetX();
    info->y = wnd.GetY();
    info->w = wnd.GetWidth();
    info->h = wnd.GetHeight();
}

UITextButton* PageButton(UIWindow* parent, int msgId, int id) {
    auto* b = new UITextButton;
    b->CreateWithText(MsgStr(msgId), static_cast<int>(RgbColor(225, 179, 159)), 0, 12, 0);
    b->m_hoverColour = static_cast<int>(RgbColor(255, 154, 154));
    b->SetToolTip(MsgStr(msgId));
    b->SetId(id);
    b->Move(kHiddenAt, kHiddenAt);
    parent->AddChild(b);
    return b;
}

std::string EmotionPhrase(int n) {
    std::string phrase;
    if (!g_luaBridge || !g_luaBridge->CallFunc("GetEmotionMsg", "d>s", n, &phrase)) return {};
    return phrase;
}

}  // namespace

// ---- The emotion list (87) ----

UIEmotionListWnd::~UIEmotionListWnd() = default;

void UIEmotionListWnd::StoreInfo() { KeepInfo(*this, m_info); }

void UIEmotionListWnd::OnCreate(int, int) {
    m_hover = m_lastHover = -1;
    AddCloseButton("Alt+L", 0);
    for (int i = 0; i < kCount; ++i) {
        auto* b = new UISpriteButton;
        b->Create(40, 40);
        b->SetSpriteName(kEmotionSprite);
        int action = -1;
        // No script, a failed call and a negative answer all end as action 0, so a negative index
        // does not reach the button.
        if (!g_luaBridge || !g_luaBridge->CallFunc("GetEmotionActionByWndIdx", "d>d", i, &action) || action < 0)
            action = 0;
        b->m_curAction = action;
        b->m_curMotion = kStillFrame;
        b->SetId(kButtonId);
        b->Move(kHiddenAt, kHiddenAt);
        AddChild(b);
        m_buttons[static_cast<size_t>(i)] = b;
    }
    m_prev = PageButton(this, 1053, kPrevId);
    m_next = PageButton(this, 1054, kNextId);
    // Has to come last: LayoutPage moves the sprite buttons and both page buttons without null
    // checks.
    LayoutPage();
}

// Places the current page's buttons row by row and parks the others outside the window. Page 2
// shows indices 30 to 59, page 3 just 60 to 63.
void UIEmotionListWnd::LayoutPage() {
    int x = 11, y = 28;
    const int first = kPerPage * (m_page - 1), last = kPerPage * m_page;
    for (int i = 0; i < kCount; ++i) {
        UISpriteButton* b = m_buttons[static_cast<size_t>(i)];
        if (i < first || i >= last) {
            b->Move(kHiddenAt, kHiddenAt);
            continue;
        }
        b->Move(x, y);
        // The next cell would end at x + 47 + 40, so it stays on this row only if x + 87 is inside
        // the width. At width 300 the cells start at 11, 58, 105, 152, 199 and 246, which is six
        // columns.
        if (x + 87 < m_w) {
            x += kCell;
        } else {
            x = 11;
            y += kCell;
        }
    }
    char pages[32];
    std::snprintf(pages, sizeof pages, "%d / %d", m_page, kPageCount);
    const int t = GetTextWidth(pages, 0, 0, 12, 0);
    const int left = (m_w - t) / 2;
    if (m_page >= 2)
        m_prev->Move(left - m_prev->GetWidth() - 10, m_h - 22);
    else
        m_prev->Move(kHiddenAt, kHiddenAt);
    if (m_page < kPageCount)
        m_next->Move(left + t + 10, m_h - 22);
    else
        m_next->Move(kHiddenAt, kHiddenAt);
    // After a page change the old index would point at a different emotion, so it is dropped until
    // the mouse moves again.
    m_hover = -1;
    Invalidate();
}

void UIEmotionListWnd::OnProcess() {
    for (UISpriteButton* b : m_buttons)
        if (b && b->m_isAnimate) b->Invalidate();
}

// At width 300 there are 6 columns, so the point (110, 80) gives 6 * 1 + 2 = 8. The index is
// relative to the page; EmotionNumber adds the page's offset, making it 38 on page 2.
void UIEmotionListWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    const int columns = Columns();
    m_hover = columns * ((y - 20) / kCell) + (x - 11) / kCell;
    if ((m_page - 1) * kPerPage + m_hover >= kCount) m_hover = -1;
    if (m_hover == m_lastHover) return;
    Invalidate();
    m_lastHover = m_hover;
}

void UIEmotionListWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (!HoverValid()) return;
    const std::string phrase = EmotionPhrase(EmotionNumber());
    // An open editor takes the phrase before the chat input does. Row -1 lets it pick the row that
    // has the focus; with no focused row the click changes nothing.
    if (auto* editor = dynamic_cast<UIEmotionWnd*>(g_windowMgr.GetWindow(WID_EMOTIONWND))) {
        editor->SetFocusedEditText(phrase, -1);
        return;
    }
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(WID_NEWCHATWND));
    if (!chat || !chat->m_messageEdit) return;
    chat->m_messageEdit->SetText(phrase.c_str());
    chat->m_messageEdit->Invalidate();
}

void UIEmotionListWnd::OnLBtnDblClk(int, int) {
    if (!HoverValid() || !g_luaBridge) return;
    g_luaBridge->CallFunc("ReqEmotionByIndex", "d", EmotionNumber());
}

void UIEmotionListWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(542), 0);
    DrawBackground(17, 0, nullptr);
    if (HoverValid() && m_hover < kPerPage) {
        const int columns = Columns();
        // The check keeps the modulo and the division from a zero divisor. Index 8 in six columns
        // gives (105, 75), the same spot LayoutPage uses.
        if (columns > 0)
            DrawRoundBoxOutline((m_hover % columns) * kCell + 11, (m_hover / columns) * kCell + 28, 40, 40,
                                SkinChipColor(14, 6));
    }
    char pages[32];
    std::snprintf(pages, sizeof pages, "%d / %d", m_page, kPageCount);
    const int t = GetTextWidth(pages, 0, 0, 12, 0);
    TextOut((m_w - t) / 2, m_h - 20, pages, 0, 0, 12, 0);
}

int UIEmotionListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_EMOTIONLISTWND);
            return 0;
        }
        break;
    case UM_TEXTBUTTONCLICK:
        if (wparam == kPrevId && m_page > 1) --m_page;
        if (wparam == kNextId && m_page < kPageCount) ++m_page;
        LayoutPage();
        return 0;
    case UM_SETINFO: TakeInfo(*this, m_info, wparam); return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- The short-cut editor (86) ----

void UIEmotionWnd::OnCreate(int w, int h) {
    m_unused = 0;
    for (int k = 0; k < kRows; ++k) {
        const int y = 23 + 21 * k;
        auto* edit = new UIEditCtrl2;
        edit->Create(270, 16);
        edit->Move(83, y - 3);
        edit->SetMaxLength(50);
        edit->SetBackColor(232, 232, 232);
        edit->SetText(g_session.m_emotionShortcuts[static_cast<size_t>(k)].c_str());
        AddChild(edit);
        m_edits[static_cast<size_t>(k)] = edit;
        auto* label = new UIStaticText;
        label->Create(70, 16);
        label->Move(20, y);
        char text[16];
        std::snprintf(text, sizeof text, "Alt + %d", k + 1);
        label->SetText(text, 0);
        AddChild(label);
        m_labels[static_cast<size_t>(k)] = label;
    }
    m_labels[kRows - 1]->SetText("Alt + 0", 0);
    AddCloseButton("Alt+M", 0);
    const std::string stem = kUIFolder + "btn_view";
    m_viewButton = MakeBitmapButton(this, stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp", kViewId, 0, 0, nullptr);
    if (m_viewButton) m_viewButton->Move(w - 50, h - 25);
    g_windowMgr.SetFocusEdit(m_edits[0]);
    m_edits[0]->SetCaret(255);
    // Runs after the default labels so that a hot-key entry with a description replaces them; rows
    // without one keep the default.
    for (int k = 0; k < kRows; ++k) {
        HotKeyInfo key;
        SessionOptions::GetHotKey(key, kEmotionHotKeyList, k);
        if (!key.description.empty()) m_labels[static_cast<size_t>(k)]->SetText(key.keyText, 0);
    }
}

void UIEmotionWnd::SetFocusedEditText(const std::string& text, int row) {
    if (row < 0) {
        UIWindow* focus = g_windowMgr.GetFocusEdit();
        for (int k = 0; k < kRows && row < 0; ++k)
            if (focus && focus == m_edits[static_cast<size_t>(k)]) row = k;
        if (row < 0) return;
    }
    if (row >= kRows) return;
    m_edits[static_cast<size_t>(row)]->SetText(text.c_str());
}

// Values are named by row index, so the row labelled Alt + 0 by default is stored as "9". If the
// key can't be opened, the session is left untouched too. An empty row is written to the registry
// as empty text, while the session keeps its previous phrase.
void UIEmotionWnd::SaveShortcuts() {
    tol::os::RegKey key;
    if (!key.Create(tol::os::Hive::LocalMachine, g_regPath + "\\ShortCutList")) return;
    for (int k = 0; k < kRows; ++k) {
        const std::string text = m_edits[static_cast<size_t>(k)]->GetText();
        key.SetString(std::to_string(k), text);
        if (!text.empty()) g_session.m_emotionShortcuts[static_cast<size_t>(k)] = text;
    }
    key.Close();
}

// Storing the placement also saves the phrases, so edits not confirmed with Enter are kept as
// well.
void UIEmotionWnd::StoreInfo() {
    KeepInfo(*this, m_info);
    SaveShortcuts();
}

void UIEmotionWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(574), 0);
    DrawBackground(17, 0, nullptr);
    DrawButtonBar(0, 0, 2);
}

void UIEmotionWnd::OnLBtnDown(int x, int y) {
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

int UIEmotionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_ENTER: SaveShortcuts(); return 0;
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_EMOTIONWND);
            return 0;
        }
        if (wparam == kViewId) {
            // DeleteWindow answering false is taken as the list not being open, so the same button
            // opens and closes it.
            if (!g_windowMgr.DeleteWindow(WID_EMOTIONLISTWND)) g_windowMgr.MakeWindow(WID_EMOTIONLISTWND);
            return 0;
        }
        break;
    case UM_SETINFO: TakeInfo(*this, m_info, wparam); return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
