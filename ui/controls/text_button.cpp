/*
 * Sizes caption buttons and turns mouse input on buttons into messages for the parent. The layout
 * functions only compute a text and a size; the text button stores the result and creates or
 * resizes itself. Releases share one path that acts only while the button holds the mouse capture.
 * The whole caption stays in m_text, so each new fit starts from it and not from a shortened one.
 */
#include "ui/controls/text_button.h"

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

TextButtonLayout TextButtonCreateLayout(const std::string& text, int fontHeight, bool bold) {
    TextButtonLayout out;
    out.shown = text;
    // An estimate from the byte count, with nothing measured. "Hello" at height 12 gives 12 * 5 /
    // 2 + 6 = 36 when bold and 32 otherwise.
    out.width = fontHeight * static_cast<int>(text.size()) / 2 + 6 - (bold ? 0 : 4);
    out.height = fontHeight + 2;
    return out;
}

TextButtonLayout TextButtonFitToText(UIWindow& measurer, const std::string& caption, int fontType, int fontHeight,
                                     int bold) {
    TextButtonLayout out;
    out.shown = caption;
    // OnDraw puts the text at (1, 1), so the 2 extra pixels leave one free on each side.
    out.width = measurer.GetTextWidth(caption.c_str(), 0, fontType, fontHeight, bold) + 2;
    out.height = fontHeight + 2;
    return out;
}

TextButtonLayout TextButtonFitWidth(UIWindow& measurer, const std::string& caption, int fontType, int fontHeight,
                                    int bold, int w, int h, const TextButtonLayout& current) {
    TextButtonLayout out =
        caption.empty() ? current : TextButtonFitToText(measurer, caption, fontType, fontHeight, bold);
    // w is an upper limit, and h counts only when the limit applies. A caption measuring 80 needs
    // 82: w = 60 gives a shortened text in 60 by h, while w = 100 keeps 82 and the font's own
    // height.
    if (w < out.width) {
        out.shown = measurer.ShortenText(caption.c_str(), w, fontType, fontHeight, bold);
        out.width = w;
        out.height = h;
    }
    return out;
}

namespace {

void SendToParent(UIWindow* button, int msg, int lparam) {
    // The id travels as wparam, so a parent with several buttons can tell them apart.
    if (UIWindow* parent = button->GetParent()) parent->SendMsg(button, msg, button->GetId(), lparam, 0, 0);
}

// The release of a press this button holds: inside reports msg, outside resets.
template <typename Button>
void ReleaseHeld(Button* b, int x, int y, int msg, int lparam) {
    if (g_windowMgr.GetCapture() != b) return;
    // The far edges are outside: a button 32 wide accepts x from 0 to 31.
    if (x >= 0 && x < b->GetWidth() && y >= 0 && y < b->GetHeight()) {
        b->m_state = 1;
        // The parent handles the message while the button still holds the capture. The button must
        // outlive this call, because it is used again below.
        SendToParent(b, msg, lparam);
    } else {
        b->m_state = 0;
    }
    b->Invalidate();
    g_windowMgr.ReleaseCapture();
}

}  // namespace

UITextButton::~UITextButton() = default;

void UITextButton::CreateWithText(const std::string& text, int colour, int fontType, int fontHeight, int bold) {
    m_text = text;
    // The three colours start out equal, so a hover colour has to be set after this call to show
    // any difference.
    m_currentColour = m_normalColour = m_hoverColour = colour;
    m_fontType = fontType;
    m_fontHeight = fontHeight;
    m_bold = bold;
    const TextButtonLayout l = TextButtonCreateLayout(text, fontHeight, bold != 0);
    m_shownText = l.shown;
    Create(l.width, l.height);
}

void UITextButton::FitToText() {
    if (m_text.empty()) return;
    const TextButtonLayout l = TextButtonFitToText(*this, m_text, m_fontType, m_fontHeight, m_bold);
    m_shownText = l.shown;
    Resize(l.width, l.height);
}

void UITextButton::FitWidth(int w, int h) {
    const TextButtonLayout l =
        TextButtonFitWidth(*this, m_text, m_fontType, m_fontHeight, m_bold, w, h, {m_shownText, m_w, m_h});
    m_shownText = l.shown;
    if (l.width != m_w || l.height != m_h) Resize(l.width, l.height);
}

void UITextButton::OnDraw() {
    ClearDC(0xFFFF00FF);
    if (m_parent) m_parent->Invalidate();
    const auto colour = static_cast<uint32_t>(m_currentColour);
    if (m_bold)
        TextOutWithOutline(1, 1, m_shownText.c_str(), 0, colour, static_cast<uint32_t>(m_outlineColour), m_fontType,
                           m_fontHeight, 1);
    else
        TextOut(1, 1, m_shownText.c_str(), 0, m_fontType, m_fontHeight, colour);
}

void UITextButton::OnMouseMove(int x, int y) {
    if (m_isDisabled) return;
    int state = 0;
    if (IsInside(x, y)) {
        m_currentColour = m_hoverColour;
        // State 2 is a held press with the mouse inside, 1 is plain hovering and 0 is outside.
        // Dragging a held press out and back in therefore switches between 2 and 0.
        state = g_windowMgr.GetCapture() == this ? 2 : 1;
    } else {
        m_currentColour = m_normalColour;
    }
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
}

void UITextButton::OnMouseHover(int x, int y) {
    if (m_isDisabled) return;
    if (m_parent) m_parent->OnMouseHover(x + m_x, y + m_y);
    UIButton::OnMouseHover(x, y);
}

void UITextButton::OnLBtnUp(int x, int y) {
    if (m_isDisabled) return;
    ReleaseHeld(this, x, y, UM_TEXTBUTTONCLICK, m_userValue);
}

void UITextButton::OnRBtnDown(int, int) {
    if (m_isDisabled) return;
    // A right click is reported on the press itself, without waiting for the release.
    SendToParent(this, UM_TEXTBUTTONRCLICK, m_userValue);
    Invalidate();
}

void UITextButton::OnRBtnUp(int x, int y) {
    if (m_isDisabled) return;
    ReleaseHeld(this, x, y, UM_TEXTBUTTONRCLICK, m_userValue);
}

UIBitmapButton2::~UIBitmapButton2() = default;

void UIBitmapButton2::DragAndDrop(int x, int y, const DragInfo* info) {
    // While this window is open the drop never reaches the parent; the current mode is told to end
    // the drag instead.
    if (g_windowMgr.GetWindow(WID_EXCHANGEWND)) {
        if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_ENDDRAG, 0, 0, 0);
        return;
    }
    if (m_parent) m_parent->DragAndDrop(x, y, info);
}

void UIBitmapButton2::OnLBtnUp(int x, int y) {
    if (m_isDisabled) return;
    ReleaseHeld(this, x, y, UM_BITMAPBUTTON2_CLICK, 0);
}

void UIBitmapButton2::OnRBtnDown(int, int) {
    if (m_isDisabled) return;
    SendToParent(this, UM_BITMAPBUTTON2_RCLICK, 0);
    Invalidate();
}

void UIBitmapButton2::OnRBtnUp(int x, int y) {
    if (m_isDisabled) return;
    ReleaseHeld(this, x, y, UM_BITMAPBUTTON2_RCLICK, 0);
}
