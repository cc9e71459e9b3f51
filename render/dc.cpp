/*
 * Draws and measures text for the drawing contexts: a text context holds a picture, a font and a
 * colour, and TextOut turns the colour into a pixel of the picture's format before the font code
 * draws the glyphs. Drawing needs a font and a picture, measuring only a font.
 */
#include "render/dc.h"

#include <bit>

#include "render/text_writer.h"

void CDC::HandDC(CDCTextWriter& writer, CTextDC* dc) { writer.m_hdc = dc; }

uint32_t PackRgb(uint32_t red, uint32_t green, uint32_t blue, uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
    auto channel = [](uint32_t value, uint32_t mask) -> uint32_t {
        if (!mask) return 0;
        const int shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        // The mask's width sets how many top bits survive: red 200 under 0xF800 (5 bits, shift 11)
        // becomes 200 >> 3 = 25, stored as 0xC800.
        const uint32_t v = bits >= 8 ? (value & 0xFF) << (bits - 8) : (value & 0xFF) >> (8 - bits);
        return (v << shift) & mask;
    };
    return channel(red, redMask) | channel(green, greenMask) | channel(blue, blueMask);
}

void CTextDC::Attach(const tol::font::Picture& picture, uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
    m_picture = picture;
    m_masks[0] = redMask;
    m_masks[1] = greenMask;
    m_masks[2] = blueMask;
}

// Font, colour, masks and picture maker stay, so a later TextOut can have a picture attached
// again.
void CTextDC::Detach() { m_picture = tol::font::Picture{}; }

FontHandle CTextDC::SelectFont(FontHandle font) {
    if (!font) return nullptr;
    FontHandle old = m_font;
    m_font = font;
    return old;
}

uint32_t CTextDC::SetTextColor(uint32_t colour) {
    const uint32_t old = m_textColor;
    m_textColor = colour;
    return old;
}

void CTextDC::TextOut(int x, int y, std::u32string_view text) {
    if (!m_font || text.empty()) return;
    // Comes after the font and empty-text test, so a call that draws nothing makes no picture; the
    // maker may attach none, hence the second test.
    if (!m_picture.bits && m_makePicture) m_makePicture();
    if (!m_picture.bits) return;
    const uint32_t r = m_textColor & 0xFF, g = (m_textColor >> 8) & 0xFF, b = (m_textColor >> 16) & 0xFF;
    // The system's text leaves the alpha byte of a 32-bit picture at 0.
    const uint32_t pixel =
        m_picture.bytesPerPixel == 4 ? (r << 16 | g << 8 | b) : PackRgb(r, g, b, m_masks[0], m_masks[1], m_masks[2]);
    tol::font::DrawText(*m_font, m_picture, x, y, text, pixel);
}

DCSize CTextDC::GetTextExtent(std::u32string_view text) const {
    if (!m_font) return {};
    return tol::font::MeasureText(*m_font, text);
}
