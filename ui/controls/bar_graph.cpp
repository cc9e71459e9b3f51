/*
 * Turns a value and its maximum into a filled bar, in three drawing paths that share the low-value
 * limit. Picture bars go through DrawPictureBar, the coloured graphs fill their boxes in their own
 * OnDraw, and the gauges hand their numbers to DrawOneBar or DrawTwoBars. Setters that take plain
 * numbers store them and call Invalidate. Setters that take pointers just store the addresses, so
 * a change behind the pointer appears at whatever redraw comes next. The percentage is worked out
 * while drawing, with a zero maximum handled before the division.
 */
#include "ui/controls/bar_graph.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"

namespace {

constexpr uint32_t kPureRed = RgbColor(255, 0, 0);

uint32_t Gdi(const GageColor& c) { return RgbColor(c.r, c.g, c.b); }

// The background, then the left piece, one middle piece per filled pixel column and
// the right piece, red when low and blue otherwise. Nothing but the background at 0.
void DrawPictureBar(UIWindow& bar, const std::string& background, float percent) {
    bar.DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + background), false);
    // The test is for exactly 0, so 0.5 still draws the two end pieces, touching each other
    // because no middle column is filled.
    if (percent == 0.0f) return;
    const std::string pieces = kUIBasicFolder + "gze" + (percent < kLowPercent ? "red" : "blue");
    // The middle columns start at x 4 and 4 pixels stay free for the right piece, hence 8. The
    // fraction of the percentage is dropped: with m_w 108 the track is 100, and 37.9 percent fills
    // 37 columns.
    const int track = std::max(bar.m_w - 8, 0);
    // A value outside 0 .. 100 still keeps the pieces on the track.
    const int n = std::clamp(track * static_cast<int>(percent) / 100, 0, track);
    bar.DrawBitmap(0, 0, GetUIBitmap(pieces + "_left.bmp"), true);
    CBitmapRes* middle = GetUIBitmap(pieces + "_mid.bmp");
    for (int i = 0; i < n; ++i) bar.DrawBitmap(4 + i, 0, middle, true);
    bar.DrawBitmap(n + 4, 0, GetUIBitmap(pieces + "_right.bmp"), true);
}

// The player's HP or SP bar with its "current / maximum" text.
void DrawPlayerBar(UIWindow& bar, const int32_t* current, const int32_t* maximum) {
    // A stale maximum below the value draws nothing at all.
    if (!current || !maximum || *maximum < *current) return;
    // Keeps the division below from seeing 0. The empty background is shown, without the text.
    if (*maximum == 0) {
        bar.DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "gze_bg1.bmp"), false);
        return;
    }
    // Multiplying by 100.0 moves the sum to double before it can overflow 32 bits. 30 of 200 gives
    // 15, which picks the red pieces.
    const float percent = static_cast<float>(*current * 100.0 / *maximum);
    DrawPictureBar(bar, "gze_bg1.bmp", percent);
    if (percent == 0.0f) return;
    char text[40];
    std::snprintf(text, sizeof text, "%3d  /  %3d", *current, *maximum);
    const int width = bar.GetTextWidth(text, 0, 1, 13, 0);
    bar.TextOut((bar.m_w - width) / 2, -2, text, 0, 1, 13, 0);
}

// value x 100 / maximum in integers (wide enough for any 32-bit value), as a float.
float GagePercent(int value, int maximum) { return static_cast<float>(static_cast<int64_t>(value) * 100 / maximum); }

// A value a server sent above its maximum (or below 0) fills the bar (or none of it).
int GageBarWidth(float percent, int width) {
    // The 2 taken off is the one-pixel frame on both sides: at width 60, 100 percent gives 58,
    // exactly the inner width, and 50 percent gives 28.
    const float shown = std::clamp(percent, 0.0f, 100.0f);
    return static_cast<int>(shown * static_cast<float>(width) / 100.0f - 2.0f);
}

}  // namespace

// ---- Picture bars

void UIBarGraph::SetValue(float percent) {
    m_value = percent;
    Invalidate();
}

void UIBarGraph::OnDraw() { DrawPictureBar(*this, "gze_bg.bmp", m_value); }

// Stores addresses without asking for a redraw. Null is accepted and makes the bar draw nothing.
void UIBarGraphPlayerHp::SetValue(const int32_t* current, const int32_t* maximum) {
    m_curValue = current;
    m_maxValue = maximum;
}

void UIBarGraphPlayerHp::OnDraw() { DrawPlayerBar(*this, m_curValue, m_maxValue); }

void UIBarGraphPlayerSp::SetValue(const int32_t* current, const int32_t* maximum) {
    m_curValue = current;
    m_maxValue = maximum;
}

void UIBarGraphPlayerSp::OnDraw() { DrawPlayerBar(*this, m_curValue, m_maxValue); }

// ---- UIBarGraph2

void UIBarGraph2::OnDraw() {
    const uint32_t back = RgbColor(m_backR, m_backG, m_backB);
    const uint32_t fill = RgbColor(m_fillR, m_fillG, m_fillB);
    if (m_isVertical) {
        ClearDC(back);
        if (m_value != 0.0f) {
            // The fill grows from the bottom edge: with m_h 50 and value 30, f is 15 and the box
            // starts at row 35. The vertical form has no frame and no text.
            const int f = static_cast<int>(m_value * static_cast<float>(m_h) / 100.0f);
            FillBox(0, m_h - f, m_w, f, fill);
        }
        return;
    }
    // The clear colour survives as a one-pixel frame, because the boxes that follow are inset by
    // 1.
    ClearDC(0xFFFF00);
    FillBox(1, 1, m_w - 2, m_h - 2, back);
    if (m_value != 0.0f) FillBox(1, 1, static_cast<int>(m_value * static_cast<float>(m_w - 2) / 100.0f), m_h - 2, fill);
    char text[16];
    // The cast cuts the fraction off, so 99.9 reads 99%.
    std::snprintf(text, sizeof text, "%3ld%%", static_cast<long>(m_value));
    TextOut(m_w / 2 - 20, m_h / 2 - 7, text, 0, 1, 16, 0x00FFFF);
}

// ---- UIBarGraph3 and UIBarGraph4

void UIBarGraph3::SetValueSource(const int32_t* current, const int32_t* maximum) {
    m_curValue = current;
    m_maxValue = maximum;
}

// The order matters: both pointers are tested before either is read. Callers dereference them on
// the strength of this result.
bool UIBarGraph3::HasValues() const { return m_curValue && m_maxValue && *m_maxValue >= *m_curValue; }

void UIBarGraph4::OnDraw() {
    if (!HasValues()) return;
    ClearDC(SkinChipColor(26, 2));
    FillBox(1, 1, m_w - 2, m_h - 2, SkinChipColor(30, 2));
    // Placed after the background, so a maximum of 0 shows an empty framed bar, while failed
    // HasValues leaves the picture untouched.
    if (*m_maxValue == 0) return;
    const float ratio = static_cast<float>(*m_curValue) / static_cast<float>(*m_maxValue);
    if (ratio == 0.0f) return;
    const uint32_t colour = !m_noWarning && ratio * 100.0f < kLowPercent ? kPureRed : SkinChipColor(2, 6);
    FillBox(1, 1, static_cast<int>(ratio * static_cast<float>(m_w - 2)), m_h - 2, colour);
}

void UIBarGraph4::OnMouseHover(int, int) {
    if (!HasValues() || *m_maxValue == 0) return;
    // Cutting to whole thousandths first makes the text round down: 1 of 3 becomes 333 and shows
    // 33.3 %.
    const int perMille = static_cast<int>(static_cast<float>(*m_curValue) / static_cast<float>(*m_maxValue) * 1000.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", perMille / 10.0);
    ShowBalloonAt(*this, text, 0, -16);
}

// ---- Gauges

bool UIGage::IsHitTestable() { return false; }

// The percentage is a whole number by the time it is tested: 1 of 200 becomes 0 and draws no fill,
// and 249 of 1000 becomes 24 and counts as low.
void UIGage::DrawOneBar(int value, int maximum, const GageColor* warning) {
    ClearDC(Gdi(m_frameColor));
    FillBox(1, 1, m_w - 2, m_h - 2, Gdi(m_bar1BackColor));
    if (maximum == 0) return;
    const float percent = GagePercent(value, maximum);
    if (percent == 0.0f) return;
    FillBox(1, 1, GageBarWidth(percent, m_w), m_h - 2,
            warning && percent < kLowPercent ? Gdi(*warning) : Gdi(m_bar1Color));
}

void UIGage::DrawTwoBars(int hp, int maxHp, int sp, int maxSp, const GageColor& warning) {
    // Leaves a frame line above, between and below the bands. With m_h 9, band is 3 and lower is
    // 5: the bands take rows 1 to 3 and 5 to 7, the frame rows 0, 4 and 8. An even height makes
    // the middle line two rows thick.
    const int band = (m_h - 3) / 2;
    const int lower = m_h / 2 + 1;
    ClearDC(Gdi(m_frameColor));
    FillBox(1, 1, m_w - 2, band, Gdi(m_bar1BackColor));
    FillBox(1, lower, m_w - 2, band, Gdi(m_bar2BackColor));
    // One maximum of 0 leaves both bands empty, even if the other value could be shown.
    if (maxHp == 0 || maxSp == 0) return;
    const float hpPercent = GagePercent(hp, maxHp);
    const float spPercent = GagePercent(sp, maxSp);
    if (hpPercent != 0.0f)
        FillBox(1, 1, GageBarWidth(hpPercent, m_w), band, hpPercent < kLowPercent ? Gdi(warning) : Gdi(m_bar1Color));
    // The lower band has no warning colour, however small its value.
    if (spPercent != 0.0f) FillBox(1, lower, GageBarWidth(spPercent, m_w), band, Gdi(m_bar2Color));
}

void UIRechargeGage::SetValue(int value, int maximum) {
    m_value = value;
    m_maxValue = maximum;
    Invalidate();
}

// The null warning keeps the normal colour at low values.
void UIRechargeGage::OnDraw() { DrawOneBar(m_value, m_maxValue, nullptr); }

void UIPcGage::SetHp(int hp, int maxHp) {
    m_hp = hp;
    m_maxHp = maxHp;
    Invalidate();
}

void UIPcGage::SetSp(int sp, int maxSp) {
    m_sp = sp;
    m_maxSp = maxSp;
    Invalidate();
}

void UIPcGage::OnDraw() {
    if (m_showSp)
        DrawTwoBars(m_hp, m_maxHp, m_sp, m_maxSp, m_warningColor);
    else
        DrawOneBar(m_hp, m_maxHp, &m_warningColor);
}

bool UIPlayerGage::IsPlayerDataWnd() { return true; }

void UIPlayerGage::SetHp(const int32_t* hp, const int32_t* maxHp) {
    m_hp = hp;
    m_maxHp = maxHp;
}

void UIPlayerGage::SetSp(const int32_t* sp, const int32_t* maxSp) {
    m_sp = sp;
    m_maxSp = maxSp;
}

void UIPlayerGage::OnDraw() {
    // All four pointers must be set before anything is drawn. Unlike DrawPlayerBar, a maximum
    // below the value is then raised to it: 100 with a maximum of 80 draws a full bar.
    if (!m_hp || !m_maxHp || !m_sp || !m_maxSp) return;
    // The bars never pass 100 percent, and a maximum of 0 divides nothing.
    const int maxHp = std::max({*m_maxHp, *m_hp, 1});
    const int maxSp = std::max({*m_maxSp, *m_sp, 1});
    DrawTwoBars(*m_hp, maxHp, *m_sp, maxSp, m_warningColor);
}
