/*
 * Keeps one line of editable text, scrolls it under its caret and draws it, and adds variants with
 * histories, field hopping or a picture behind. OnBeginEdit loads the text into the language
 * object, Sync brings it back with its selection, and DrawText runs Sync before painting a focused
 * control. Code that changes the text of a focused control must therefore also write it to the
 * language object, as SetText does, or the next Sync overwrites the change. Positions and the
 * scroll offset are byte counts, turned into pixels by Width. The histories share StepHistory,
 * where a position equal to the size means past the newest entry.
 */
#include "ui/controls/edit_ctrl.h"

#include <algorithm>
#include <iterator>

#include "app/client_info.h"
#include "app/language.h"
#include "platform/os/clock.h"
#include "render/dc.h"
#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// The caret and the composition blink in half seconds.
bool BlinkOn() { return (tol::os::timeGetTime() / 500) % 2 == 0; }

// Components of 10 or less stay as they are, so the result never drops below zero: 255 gives 245,
// 11 gives 1 and 10 stays 10.
int Darker(int component) { return component > 10 ? component - 10 : component; }

}  // namespace

// ---- UIEditCtrl

UIEditCtrl::UIEditCtrl() { m_text.reserve(255); }

bool UIEditCtrl::CanGetFocus() { return !m_isDisabled; }

bool UIEditCtrl::HasFocus() const { return g_windowMgr.GetFocusEdit() == this; }

std::string UIEditCtrl::ShownText(const std::string& text) const {
    return m_maskchar ? std::string(text.size(), static_cast<char>(m_maskchar)) : text;
}

uint32_t UIEditCtrl::BackColor() const {
    return m_isDisabled ? RgbColor(Darker(m_r), Darker(m_g), Darker(m_b)) : RgbColor(m_r, m_g, m_b);
}

uint32_t UIEditCtrl::TextColor() const { return RgbColor(m_textR, m_textG, m_textB); }

// A count past the end measures the whole text, and zero bytes give 0 without asking the font. A
// negative position must be raised to 0 before it is cast to size_t, or it would count as the
// whole text.
int UIEditCtrl::Width(const std::string& text, size_t bytes) {
    bytes = std::min(bytes, text.size());
    return bytes ? GetTextWidth(text.c_str(), static_cast<int>(bytes), 0, 12, 0) : 0;
}

// Outside chat mode the message line of the chat window shows no caret; other edit controls keep
// theirs.
bool UIEditCtrl::CaretHidden() const {
    if (g_windowMgr.m_chatMode) return false;
    UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND);
    auto& messageEdit = GetUIWindowSeam().chatMessageEdit;
    return chat && messageEdit && messageEdit(chat) == this;
}

// Null counts as an empty text. The limit is applied before the length is taken, so the selection
// covers the text as cut and padded.
void UIEditCtrl::SetText(const char* text) {
    m_text = text ? text : "";
    ApplyLimit();
    const int length = static_cast<int>(m_text.size());
    if (HasFocus() && g_language) {
        // Clearing first makes the insert a replacement rather than an addition to what was typed.
        g_language->ClearInput();
        g_language->InsertText(m_text);
        g_language->SetSelection(0, length);
    } else {
        m_selectionOrigin = 0;
        m_selectionCursor = length;
    }
    if (m_parent) m_parent->Invalidate();
}

// The reference points at the control's own copy, which a later Sync or SetText rewrites; copy it
// to keep the value.
const std::string& UIEditCtrl::GetText() {
    if (HasFocus()) Sync();
    return m_text;
}

// Asks the language object directly and leaves the stored copy alone, so it can be const where
// GetText cannot.
int UIEditCtrl::GetTextLength() const {
    if (HasFocus() && g_language) return static_cast<int>(g_language->GetInputText().size());
    return static_cast<int>(m_text.size());
}

void UIEditCtrl::SelectAll() {
    if (HasFocus() && g_language) {
        g_language->SetSelection(0, static_cast<int>(g_language->GetInputText().size()));
        return;
    }
    m_selectionOrigin = 0;
    m_selectionCursor = static_cast<int>(m_text.size());
}

// Does not cut the present text; the new limit takes effect at the next SetText or Sync. A
// negative limit is kept here and treated as 0 by ApplyLimit.
void UIEditCtrl::SetMaxLength(int n) { m_maxchar = std::min(n, kMaxLengthLimit); }

// Sets the control's own copy only. While the control is focused, the next Sync replaces it with
// the language object's selection.
void UIEditCtrl::SetCaret(int position) {
    m_selectionOrigin = m_selectionCursor = std::clamp(position, 0, static_cast<int>(m_text.size()));
}

void UIEditCtrl::SetTextColor(int red, int green, int blue) {
    m_textR = red;
    m_textG = green;
    m_textB = blue;
    Invalidate();
}

void UIEditCtrl::SetBackColor(int red, int green, int blue) {
    m_r = red;
    m_g = green;
    m_b = blue;
    Invalidate();
}

void UIEditCtrl::SetFrameColor(int red, int green, int blue) {
    m_frameR = red;
    m_frameG = green;
    m_frameB = blue;
}

void UIEditCtrl::ApplyLimit() {
    const size_t limit = static_cast<size_t>(std::max(m_maxchar, 0));
    if (m_text.size() <= limit) return;
    // With a limit of 5 and three double-byte characters, the text is cut to 4 bytes and one space
    // brings it to 5.
    m_text.resize(CharBoundaryAtOrBefore(m_text, limit));
    m_text.append(limit - m_text.size(), ' ');
}

void UIEditCtrl::Sync() {
    if (!g_language) return;
    // Must be read before GetSelection overwrites it: the direction of the caret's move decides
    // below how the view scrolls.
    const int oldCursor = m_selectionCursor;
    g_language->GetTextWithComposition(m_text);
    g_language->GetSelection(m_selectionOrigin, m_selectionCursor);
    ApplyLimit();
    const int length = static_cast<int>(m_text.size());
    bool clamped = false;
    // Cutting the text can leave the selection past its end. The clamped values go back to the
    // language object so that both sides agree.
    if (length < m_selectionCursor || length < m_selectionOrigin) {
        m_selectionCursor = std::min(m_selectionCursor, length);
        m_selectionOrigin = std::min(m_selectionOrigin, length);
        g_language->SetSelection(m_selectionOrigin, m_selectionCursor);
        clamped = true;
    }
    if (m_selectionCursor == 0) {
        m_xScroll = 0;
        return;
    }
    int start = 0, end = 0;
    g_language->GetSelectionRange(start, end);
    // A selection that covers the whole text brings the view back to its first byte.
    if (end - start >= length) m_xScroll = 0;

    const std::string shown = ShownText(m_text);
    const int room = m_w - 12;
    const int cursor = m_selectionCursor;
    if (cursor > oldCursor || clamped) {
        // f is the width scrolled out on the left and g the width up to the caret, so g - f is
        // where the caret falls inside the box. The extra 3 is the left margin used when drawing.
        const int f = m_xScroll ? Width(shown, static_cast<size_t>(m_xScroll)) : 0;
        const int g = Width(shown, static_cast<size_t>(cursor));
        if (g - f + 3 > room) {
            // The longest tail of the text that fits the box decides the new offset.
            const char* text = shown.c_str();
            const char* textEnd = text + shown.size();
            const char* p = NextChar(text);
            while (p < textEnd && GetTextWidth(p, static_cast<int>(textEnd - p), 0, 12, 0) + 3 > room) p = NextChar(p);
            // The view follows the caret by at most the bytes it moved, and no further than needed
            // to show the tail. With offset 0, a caret going from 29 to 30 in a 30-byte text and a
            // fitting tail of 20 bytes, the choice is between 1 and 10, and 1 is taken.
            m_xScroll = std::min(m_xScroll + cursor - oldCursor, cursor - static_cast<int>(textEnd - p));
        }
    } else if (cursor < oldCursor) {
        // Going back, the offset shrinks only when the caret would be hidden on the left and the
        // text before it fits the box. A caret moving from 8 to 7 with offset 8 gives offset 7.
        if (Width(shown, static_cast<size_t>(cursor)) + 3 < room && m_xScroll > cursor) m_xScroll += cursor - oldCursor;
    }
    m_xScroll = std::clamp(m_xScroll, 0, length);
}

void UIEditCtrl::OnDraw() {
    const uint32_t back = BackColor();
    if (m_isSingleColorFrame) {
        ClearDC(back);
    } else {
        // The frame is what remains of the first fill after the inner rectangle, one pixel in, is
        // painted over it.
        ClearDC(RgbColor(m_frameR, m_frameG, m_frameB));
        const int inside[4] = {1, 1, m_w - 1, m_h - 1};
        ClearDCRect(back, inside);
    }
    // Set at each draw because DrawText is shared and a derived control may place the text at
    // another height.
    m_textTop = 2;
    DrawText();
}

// Sync has to come first, since it settles the text, the selection and the scroll offset used
// below. After that one of four pictures is drawn: plain text without focus, a selection, a
// running composition, or text with a caret.
void UIEditCtrl::DrawText() {
    const bool focused = HasFocus() && g_language;
    if (focused) Sync();
    const std::string own = ShownText(m_text);
    // The scrolled part is pushed out to the left: 24 hidden pixels give x = -21.
    const int x = m_noScroll ? 3 : 3 - Width(own, static_cast<size_t>(m_xScroll));
    const uint32_t colour = TextColor();
    if (!focused) {
        TextOut(x, m_textTop, own.c_str(), 0, 0, 12, colour);
        if (m_noScroll && m_parent) m_parent->Invalidate();
        return;
    }

    std::string shown = own;
    int lower = std::min(m_selectionOrigin, m_selectionCursor);
    int upper = std::max(m_selectionOrigin, m_selectionCursor);
    // The charset tag is drawn before the text, so byte positions move right by its length. With a
    // 2-byte tag and no composition, a selection of 3 to 5 becomes 5 to 7. A masked control shows
    // no tag and keeps its positions.
    if (!m_maskchar) {
        const std::string tag = g_language->GetCharsetTag(false);
        shown = tag + m_text;
        lower += static_cast<int>(tag.size());
        upper += static_cast<int>(tag.size() + g_language->GetComposition().size());
    }
    const int e = Width(shown, static_cast<size_t>(std::max(lower, 0)));
    const int f = Width(shown, static_cast<size_t>(std::max(upper, 0)));

    if (m_selectionOrigin != m_selectionCursor) {
        // The highlight is cut to the box, as a selection may begin in the scrolled part. It is
        // filled before the text is written, or it would cover the letters.
        const int left = std::max(x + e, 3);
        const int right = std::min(x + f, m_w);
        if (right > left) FillBox(left, 0, right - left, m_h, SkinChipColor(6, 2));
        TextOut(x, m_textTop, shown.c_str(), 0, 0, 12, colour);
        return;
    }
    if (!g_language->GetComposition().empty()) {
        // The candidate list under the composition start, the key strokes at its end.
        const auto place = [this](int id, int localX) {
            UIWindow* window = g_windowMgr.GetWindow(id);
            if (!window) return;
            int sx = localX, sy = m_h + 6;
            GetGlobalCoor(sx, sy);
            if (sx + window->m_w > UIScreenWidth()) sx = UIScreenWidth() - window->m_w;
            // Moves the window above the control when it does not fit below. For a control at y
            // 500, 20 high, and a window 100 high on a screen of 600, sy is 526; subtracting 132
            // gives 394, so the window ends 6 pixels above the control.
            if (sy + window->m_h > UIScreenHeight()) sy -= m_h + window->m_h + 12;
            window->Move(sx, sy);
        };
        place(WID_CANDIDATEWND, e);
        place(WID_KEYSTROKEWND, f);
        // The blinking block covers the composition and is at least 2 pixels wide, so it stays
        // visible when the measured width is zero.
        if (BlinkOn()) FillBox(x + e, 0, std::max(f - e, 2), m_h, SkinChipColor(6, 2));
        TextOut(x, m_textTop, shown.c_str(), 0, 0, 12, colour);
        return;
    }
    TextOut(x, m_textTop, shown.c_str(), 0, 0, 12, colour);
    if (BlinkOn() && !CaretHidden()) TextOut(x + e - 2, m_textTop, "|", 0, 0, 12, colour);
    if (m_noScroll && m_parent) m_parent->Invalidate();
}

// Replaces whatever the language object held with this control's text, sets or clears password
// mode to match the mask, and selects everything.
void UIEditCtrl::OnBeginEdit() {
    if (!g_language) return;
    g_language->ClearInput();
    g_language->InsertText(m_text);
    g_language->SetPasswordMode(m_maskchar != 0);
    g_language->SetSelection(0, static_cast<int>(g_language->GetInputText().size()));
}

void UIEditCtrl::OnFinishEdit() {
    // The last chance to copy the typed text: it must run while the language object still holds
    // this control's input.
    Sync();
    Invalidate();
}

void UIEditCtrl::OnLBtnDown(int, int) {
    if (!m_isDisabled) g_windowMgr.SetFocusEdit(this);
}

void UIEditCtrl::OnMouseHover(int x, int y) {
    if (m_isDisabled) return;
    OnMouseMove(x, y);
    if (!m_toolTip.empty()) ShowBalloonAt(*this, m_toolTip, 10, -20);
}

int UIEditCtrl::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    // The window's own handling of Enter runs before the input is cleared, so code it calls can
    // still read the typed line.
    const int result = UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    if (msg == UM_ENTER && g_language) g_language->ClearInput();
    return result;
}

// ---- UIEditCtrl2

int UIEditCtrl2::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    // Enter skips UIEditCtrl::SendMsg on purpose of order: once the focus has moved, the language
    // object holds the next field's text, and the clear done there would wipe it.
    if (msg != UM_ENTER) return UIEditCtrl::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    if (focus && focus->m_parent) {
        const auto& siblings = focus->m_parent->m_children;
        // This test also guards the branch below: a focus that is not the last child has a
        // successor, so next can be dereferenced.
        if (siblings.back() == focus) {
            // Back to the first field; the focus ends when no child takes it.
            g_windowMgr.FocusFirstInParent();
        } else {
            // Only the very next child, when it takes the focus.
            auto next = std::next(std::find(siblings.begin(), siblings.end(), focus));
            if ((*next)->CanGetFocus()) g_windowMgr.SetFocusEdit(*next);
        }
    }
    return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- UIEditCtrlVarId

void UIEditCtrlVarId::OnFinishEdit() {
    Sync();
    Invalidate();
    // Comes after Sync, so a parent that reads the text on UM_COMMAND gets the final value.
    SendMsg(this, UM_ENTER, 0, 0, 0, 0);
}

void UIEditCtrlVarId::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

int UIEditCtrlVarId::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    if (msg != UM_ENTER) return UIEditCtrl::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    // The base class is not called for Enter, so the input stays in the box after it has been
    // reported.
    if (m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, 0, 0, 0);
    return 0;
}

void UIEditCtrlVarId::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    // The base version invalidates only the parent, so the control asks for its own redraw here.
    Invalidate();
}

// ---- Histories

namespace {

// Up and Down over a history: the entry shown, or null when nothing changes.
const std::string* StepHistory(const std::vector<std::string>& history, int32_t& pos, bool up) {
    if (history.empty()) return nullptr;
    const int32_t end = static_cast<int32_t>(history.size());
    // The position runs from 0 to the size, where the size stands for the empty text past the
    // newest entry. With three entries, Up from 3 gives entry 2 and Down from 2 gives the empty
    // text. Up at 0 returns the oldest entry again; Down at the end returns null.
    pos = std::clamp(pos, 0, end);
    if (up) {
        if (pos > 0) --pos;
    } else {
        if (pos >= end) return nullptr;
        ++pos;
    }
    // Static, so the returned pointer stays valid after the call.
    static const std::string kNone;
    return pos < end ? &history[static_cast<size_t>(pos)] : &kNone;
}

}  // namespace

void UIWhisperEditCtrl::OnBeginEdit() { UIEditCtrl::OnBeginEdit(); }

void UIWhisperEditCtrl::OnFinishEdit() {
    // Brings m_text up to date before it is compared with the history.
    UIEditCtrl::OnFinishEdit();
    const int32_t end = static_cast<int32_t>(m_history.size());
    if (m_text.empty()) {
        m_historyPos = end;
        return;
    }
    // A name already in the list is not added again, and the position stays where it was.
    if (std::find(m_history.begin(), m_history.end(), m_text) != m_history.end()) return;
    if (m_historyPos >= end && m_history.size() >= kHistoryMax) {
        m_history.erase(m_history.begin());
        --m_historyPos;
    }
    m_history.push_back(m_text);
    // The position rests on the name just added, so the next Up shows the one before it: with
    // three names it goes from 2 to 1.
    m_historyPos = static_cast<int32_t>(m_history.size()) - 1;
}

void UIWhisperEditCtrl::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    // Emptying the box ends browsing, and the next Up starts from the newest name.
    if (!text || !*text) m_historyPos = static_cast<int32_t>(m_history.size());
}

int UIWhisperEditCtrl::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    if (msg != UM_SELECTUP && msg != UM_SELECTDOWN)
        return UIEditCtrl::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    if (const std::string* entry = StepHistory(m_history, m_historyPos, msg == UM_SELECTUP)) {
        const std::string shown = *entry;
        SetText(shown.c_str());
        OnBeginEdit();
    }
    return 0;
}

UIChatEditCtrl::UIChatEditCtrl() { m_history.reserve(kHistoryMax); }

void UIChatEditCtrl::OnLBtnDown(int x, int y) {
    UIEditCtrl::OnLBtnDown(x, y);
    // The parent gets the click too, in its own coordinates: (4, 3) in a control at (10, 200)
    // arrives as (14, 203).
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

int UIChatEditCtrl::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    if (msg != UM_SELECTUP && msg != UM_SELECTDOWN)
        return UIEditCtrl::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    if (m_history.empty()) return 0;
    const bool up = msg == UM_SELECTUP;
    // What was typed before browsing comes back past the newest entry.
    if (up && m_historyPos >= static_cast<int32_t>(m_history.size())) m_savedText = GetText();
    if (const std::string* entry = StepHistory(m_history, m_historyPos, up)) {
        // StepHistory gives an empty text past the newest entry; the saved line takes its place.
        // With two entries and "abc" typed, Up saves "abc" and shows entry 1, and Down then brings
        // "abc" back.
        const std::string shown = m_historyPos < static_cast<int32_t>(m_history.size()) ? *entry : m_savedText;
        SetText(shown.c_str());
        OnBeginEdit();
    }
    return 0;
}

// A new line is appended and the box emptied. A line recalled from the history overwrites its
// entry, and the following entry is put in the box, so a series can be sent again in order:
// sending from entry 1 of 5 shows entry 2.
void UIChatEditCtrl::StoreHistory() {
    if (GetText().empty()) return;
    const int32_t end = static_cast<int32_t>(m_history.size());
    if (m_historyPos >= end) {
        if (m_history.size() >= kHistoryMax) {
            m_history.erase(m_history.begin());
            // Keeps the position level with the shortened list. From 30 entries and position 30 it
            // becomes 29, and the append and the increment below bring both back to 30.
            --m_historyPos;
        }
        m_history.push_back(GetText());
    } else {
        m_history[static_cast<size_t>(std::max(m_historyPos, 0))] = GetText();
    }
    ++m_historyPos;
    const bool atEnd = m_historyPos >= static_cast<int32_t>(m_history.size());
    const std::string shown = atEnd ? std::string() : m_history[static_cast<size_t>(m_historyPos)];
    SetText(shown.c_str());
}

// ---- UIBitmapEditCtrl

void UIBitmapEditCtrl::SetBitmap(const std::string& name) {
    m_bitmapName = name;
    // When the picture does not load, the control keeps the size it had.
    if (CBitmapRes* bitmap = GetUIBitmap(name)) {
        m_w = bitmap->GetWidth();
        m_h = bitmap->GetHeight();
    }
}

void UIBitmapEditCtrl::OnDraw() {
    ClearDC(0xFFFFFFFF);
    // The name as stored: it is not resolved again here.
    DrawBitmap(0, 0, GetBitmapRes(m_bitmapName), false);
    m_textTop = 3;
    DrawText();
}
