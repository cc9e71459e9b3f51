/*
 * Draws labels and pictures from stored state and passes input on to the parent window. A label
 * keeps two strings, the whole text and the one drawn; the text setters write both and clear the
 * clipped flag, and only shortening makes them differ. That flag decides whether hovering opens a
 * balloon with the whole text. The slot picture turns a press into two messages to its parent and
 * takes its own state back through UM_SETSTATE.
 */
#include "ui/controls/static_text.h"

#include <vector>

#include "app/msg_str.h"
#include "render/dc.h"
#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"

namespace {

constexpr char kEllipsis[] = "...";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kOutlineGrey = 0x969696;

}  // namespace

// ---- UIStaticText

int UIStaticText::MeasureText(const std::string& text) {
    return GetTextWidth(text.c_str(), 0, m_fontType, m_fontHeight, 0);
}

void UIStaticText::OnDraw() {
    ClearDC(m_drawBackGround ? RgbColor(m_backR, m_backG, m_backB) : kColorKey);
    const char* text = m_text.c_str();
    // The shadow and the four outline copies are painted before the text, so the text in its own
    // colour lies on top of them.
    if (m_drawShadow) TextOut(1, 1, text, 0, m_fontType, m_fontHeight, kWhite);
    if (m_drawOutline) {
        static constexpr int kAround[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (const auto& d : kAround) TextOut(d[0], d[1], text, 0, m_fontType, m_fontHeight, kOutlineGrey);
    }
    TextOut(0, 0, text, 0, m_fontType, m_fontHeight, RgbColor(m_textR, m_textG, m_textB));
}

void UIStaticText::SetText(const std::string& text, int outline) {
    m_text = m_fullText = text;
    m_drawOutline = outline;
    m_isClipped = 0;
    Invalidate();
}

// Measuring needs a drawing surface: without one the text is stored whole and counts as unclipped.
// The font must be set first, because SetFont does not measure again.
void UIStaticText::SetTextWithEllipsis(const std::string& text) {
    m_fullText = text;
    m_isClipped = 0;
    m_text = text;
    if (GetDC() && MeasureText(text) > m_w) {
        m_isClipped = 1;
        // Whole characters only: a trail byte may look like a single-byte character. A
        // character ends where it does in the whole text, so its ends are found once.
        std::vector<size_t> ends{0};
        for (const char* p = text.c_str(); *p;) {
            p = NextChar(p);
            ends.push_back(static_cast<size_t>(p - text.c_str()));
        }
        std::string rest = text;
        // Each round drops at least one byte and then goes back to a character end, so the loop
        // always finishes. "ABCD" becomes "ABC...", then "AB...", until it fits. With fewer than
        // two bytes left the result is taken even if it is still too wide.
        while (MeasureText(m_text) > m_w) {
            if (rest.size() < 2) {
                m_text = rest + kEllipsis;
                break;
            }
            while (ends.back() > rest.size() - 1) ends.pop_back();
            rest.resize(ends.back());
            m_text = rest + kEllipsis;
        }
    }
    Invalidate();
}

void UIStaticText::SetTextAndFit(const std::string& text) {
    m_isClipped = 0;
    m_fullText = m_text = text;
    Invalidate();
    // The parent repaints what the old text covered.
    if (!m_drawBackGround && m_parent) m_parent->Invalidate();
    Resize(MeasureText(text) + 2, m_h);
}

void UIStaticText::SetNumber(int n) {
    m_text = m_fullText = std::to_string(n);
    m_isClipped = 0;
    Invalidate();
}

void UIStaticText::SetTextColor(int red, int green, int blue) {
    m_textR = red;
    m_textG = green;
    m_textB = blue;
    Invalidate();
}

void UIStaticText::SetFont(int fontType, int fontHeight) {
    m_fontType = fontType;
    m_fontHeight = fontHeight;
}

void UIStaticText::OnLBtnDown(int x, int y) {
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UIStaticText::OnLBtnDblClk(int x, int y) {
    if (m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}

void UIStaticText::OnMouseMove(int x, int y) {
    // The move is what opens the balloon for a clipped label; only the move itself goes on to the
    // parent, shifted into its coordinates.
    OnMouseHover(x, y);
    if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
}

void UIStaticText::OnMouseHover(int, int) {
    if (m_isClipped) ShowBalloonAt(*this, m_fullText, -6, -4);
}

void UIStaticText::OnMouseShape(int x, int y) {
    if (m_parent) m_parent->OnMouseShape(x + m_x, y + m_y);
}

void UIStaticText::OnLBtnUp(int x, int y) {
    if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
}

void UIStaticText::OnRBtnDown(int x, int y) {
    if (m_parent) m_parent->OnRBtnDown(x + m_x, y + m_y);
}

void UIStaticText::OnRBtnUp(int x, int y) {
    if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

void UIStaticText::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

// ---- UIStaticBitmap

void UIStaticBitmap::SetBitmap(const std::string& name) {
    m_bitmapName = name;
    // If no picture is found, the name is still kept and the old size stays.
    if (CBitmapRes* bitmap = GetBitmapRes(SizingName(name))) {
        m_w = bitmap->GetWidth();
        m_h = bitmap->GetHeight();
    }
}

void UIStaticBitmap::OnDraw() {
    if (m_bitmapName.empty()) return;
    // State 1 leaves nothing but the colour key; a state other than 0 or 1 paints nothing here.
    if (m_state == 0)
        DrawBitmap(0, 0, GetUIBitmap(m_bitmapName), false);
    else if (m_state == 1)
        ClearDC(kColorKey);
}

void UIStaticBitmap::OnLBtnDown(int, int) {}
void UIStaticBitmap::OnMouseMove(int, int) {}
void UIStaticBitmap::OnLBtnUp(int, int) {}

// ---- UISlotBitmap

void UISlotBitmap::OnLBtnDown(int, int) {
    if (!m_parent) return;
    // The slot goes out before the command, so a parent that stores it already knows the slot when
    // the command arrives.
    m_parent->SendMsg(this, UM_SETSTATE, m_slot, 0, 0, 0);
    m_parent->SendMsg(this, UM_COMMAND, m_id, 0, 0, 0);
}

void UISlotBitmap::OnLBtnDblClk(int, int) {
    if (m_parent) m_parent->SendMsg(this, UM_COMMAND, ID_OK, 0, 0, 0);
}

int UISlotBitmap::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_SETSTATE: m_state = static_cast<int32_t>(wparam); return 0;
    case UM_ENTER:
    case UM_ESCAPE: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return 0;
    }
}
