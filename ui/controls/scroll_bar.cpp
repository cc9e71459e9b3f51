/*
 * Converts the range and position set by the owner into pixels, and pointer pixels back into line
 * counts. GetThumbSize, GetTrackSpace and GetThumbPos build on one another, and both HitTestPart
 * and the drawing start from them, so a change to one moves the picture and the clickable parts
 * together. A press stores the grab point and clears m_linesSent; the moves that follow while the
 * bar holds the capture are measured from there. m_pos is not changed by the input handlers: it
 * takes a new value only through SetPos or the clamp in SetRange.
 */
#include "ui/controls/scroll_bar.h"

#include <algorithm>
#include <string>

#include "render/dc.h"
#include "ui/controls/control_links.h"
#include "ui/window_mgr.h"

namespace {

// The pictures of one orientation of the first look.
struct BarLook {
    const char* firstArrow;
    const char* track;
    const char* secondArrow;
    const char* thumbStart;
    const char* thumbMiddle;
    const char* thumbEnd;
};

constexpr BarLook kVerticalLook{"scroll0up.bmp",     "scroll0mid.bmp",     "scroll0down.bmp",
                                "scroll0bar_up.bmp", "scroll0bar_mid.bmp", "scroll0bar_down.bmp"};
constexpr BarLook kHorizontalLook{"scroll1left.bmp",     "scroll1mid.bmp",     "scroll1right.bmp",
                                  "scroll1bar_left.bmp", "scroll1bar_mid.bmp", "scroll1bar_right.bmp"};

}  // namespace

// ---- Numbers ----

int UIScrollBar::GetThumbSize() {
    // The thumb takes the visible share of the room between the arrows. A bar 126 long with 13
    // pixel buttons has room for 100, so 20 visible of 80 lines give a thumb of 25. A total of 0
    // fills the room and avoids the division.
    const int room = GetTrackLength() - 2 * m_buttonLength;
    int size = m_totalCount != 0 ? room * m_visibleCount / m_totalCount : room;
    if (m_minThumb && size < 8) size = 8;
    return size;
}

// GetThumbSize is virtual, so a bar with a fixed thumb gets its own travel here. In the example
// above it is 100 - 25 = 75.
int UIScrollBar::GetTrackSpace() { return GetTrackLength() - 2 * m_buttonLength - GetThumbSize(); }

int UIScrollBar::GetThumbPos() {
    // Nothing to scroll draws and hits nothing; the guard only keeps the division sound.
    if (m_maxPos == 0) return 0;
    // Multiplying first keeps the fraction until the end: position 30 of 60 on 75 free pixels
    // gives 2250 / 60 = 37, where 30 / 60 first would give 0.
    return GetTrackSpace() * m_pos / m_maxPos;
}

// The tests run in order along the bar, so each one needs only its upper limit. With length 126,
// buttons of 13, a thumb of 25 and offset 37, the parts begin at 0, 13, 50, 75 and 113.
int UIScrollBar::HitTestPart(int x, int y) {
    if (m_maxPos == 0 || x < 0 || y < 0 || x >= m_w || y >= m_h) return PART_NONE;
    if (m_orientation != 0 && m_orientation != 1) return PART_NONE;
    const int p = m_orientation == 1 ? y : x;
    const int offset = GetThumbPos();
    if (p < m_buttonLength) return PART_FIRST_ARROW;
    if (p < m_buttonLength + offset) return PART_TRACK_BEFORE;
    if (p < m_buttonLength + GetThumbSize() + offset) return PART_THUMB;
    if (p < GetTrackLength() - m_buttonLength) return PART_TRACK_AFTER;
    return PART_SECOND_ARROW;
}

void UIScrollBar::Create(int x, int y, int orientation, int length) {
    m_orientation = orientation;
    int w = length, h = length;
    if (orientation == 0) h = m_thickness;
    if (orientation == 1) w = m_thickness;
    // The base Resize is called directly because this class's own also runs OnPostCreate, which
    // would then run twice. m_thickness must be set before Create, as it decides the size across
    // the bar.
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnPostCreate(w, h);
}

void UIScrollBar::SetRange(int maximum, int visible, int total) {
    m_maxPos = maximum;
    m_visibleCount = visible;
    m_totalCount = total;
    Invalidate();
    // A shrinking range pulls the position back to the new maximum. SetPos does no such check.
    m_pos = std::min(m_pos, m_maxPos);
}

void UIScrollBar::Resize(int w, int h) {
    Invalidate();
    // The size across the bar is fixed by m_thickness, whatever the caller passes; only the length
    // is taken over.
    if (m_orientation == 0) h = m_thickness;
    if (m_orientation == 1) w = m_thickness;
    UIWindow::Resize(w, h);
    OnPostCreate(w, h);
}

bool UIScrollBar::IsPassThrough() {
    if (HasRange()) return false;
    return m_parent ? m_parent->IsPassThrough() : false;
}

// ---- Input ----

void UIScrollBar::OnLBtnDown(int x, int y) {
    if (!HasRange()) {
        if (m_parent) m_parent->OnLBtnDown(ToParentX(x), ToParentY(y));
        return;
    }
    const int part = HitTestPart(x, y);
    // Stored before the capture is taken, since OnMouseMove measures from this point and subtracts
    // m_linesSent. A count left from an earlier drag would make the view jump.
    m_dragStartX = x;
    m_dragStartY = y;
    m_linesSent = 0;
    if (part == PART_THUMB) {
        g_windowMgr.SetCapture(this);
        return;
    }
    if (part == PART_NONE || !m_parent) return;
    const bool vertical = m_orientation == 1;
    int msg = LineMsg();
    intptr_t amount = 0;
    // The arrows send one line back or forward, while a press on the track sends a page or side
    // message with amount 0. The thumb and PART_NONE have already returned, so the default case is
    // the track after the thumb.
    switch (part) {
    case PART_FIRST_ARROW: amount = -1; break;
    case PART_SECOND_ARROW: amount = 1; break;
    case PART_TRACK_BEFORE: msg = vertical ? UM_PAGEUP : UM_SCROLLLEFT; break;
    default: msg = vertical ? UM_PAGEDOWN : UM_SCROLLRIGHT; break;
    }
    m_parent->SendMsg(this, msg, amount, 0, 0, 0);
}

void UIScrollBar::OnLBtnDblClk(int x, int y) {
    // The second press of a quick pair counts as a full press, so fast clicks on an arrow scroll
    // every time. Without a range the parent gets the press and then the double click.
    OnLBtnDown(x, y);
    if (!HasRange() && m_parent) m_parent->OnLBtnDblClk(ToParentX(x), ToParentY(y));
}

void UIScrollBar::OnMouseMove(int x, int y) {
    if (!HasRange()) {
        if (m_parent) m_parent->OnMouseMove(ToParentX(x), ToParentY(y));
        return;
    }
    // A thumb as long as the whole track has nowhere to go.
    const int freeTrack = GetTrackSpace();
    // Also keeps the division by freeTrack below from dividing by zero.
    if (freeTrack == 0) return;

    int hover = HOVER_NONE;
    switch (HitTestPart(x, y)) {
    case PART_FIRST_ARROW: hover = HOVER_FIRST; break;
    case PART_THUMB: hover = HOVER_THUMB; break;
    case PART_SECOND_ARROW: hover = HOVER_SECOND; break;
    default: break;
    }
    if (hover != m_hoverPart) {
        m_hoverPart = hover;
        Invalidate();
    }

    if (g_windowMgr.GetCapture() != this || !m_parent) return;
    const int p = m_orientation == 1 ? y : x;
    const int start = m_orientation == 1 ? m_dragStartY : m_dragStartX;
    // The whole distance since the grab is converted, so rounding does not add up from move to
    // move. With 75 free pixels and maximum 60, a drag of 30 gives 30 * 61 / 75 = 24 lines. The +
    // 1 lets the last line be reached at 74 pixels, just before the end of the track.
    const int lines = (p - start) * (m_maxPos + 1) / freeTrack;
    // Relative to the grab point, and in step with what the owner really did.
    if (lines != m_linesSent) m_linesSent += m_parent->SendMsg(this, LineMsg(), lines - m_linesSent, 0, 0, 0);
}

void UIScrollBar::OnMouseShape(int, int) { SetModeCursor(HasRange() ? 2 : 0); }

void UIScrollBar::OnLBtnUp(int x, int y) {
    if (!HasRange()) {
        if (m_parent) m_parent->OnLBtnUp(ToParentX(x), ToParentY(y));
        return;
    }
    // Only a press on the thumb takes the capture, so a release after an arrow or track press has
    // nothing to give back.
    if (g_windowMgr.GetCapture() == this) g_windowMgr.ReleaseCapture();
}

void UIScrollBar::OnRBtnUp(int x, int y) {
    if (!HasRange() && m_parent) m_parent->OnRBtnUp(ToParentX(x), ToParentY(y));
}

void UIScrollBar::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

// ---- Drawing ----

void UIScrollBar::OnDraw() {
    ClearDC(kColorKey);
    if (!HasRange() || (m_orientation != 0 && m_orientation != 1)) return;
    const bool vertical = m_orientation == 1;
    const BarLook& look = vertical ? kVerticalLook : kHorizontalLook;
    // Places along the bar; the other coordinate is 0.
    auto put = [&](int along, const char* name, bool keyed) {
        CBitmapRes* bitmap = GetUIBitmap(kUIFolder + name);
        if (vertical)
            DrawBitmap(0, along, bitmap, keyed);
        else
            DrawBitmap(along, 0, bitmap, keyed);
    };
    const int length = GetTrackLength();
    const int button = m_buttonLength;

    put(1, look.firstArrow, false);
    // The tile count is rounded up, so the loop may run into the second arrow's place: length 126
    // with a button of 13 gives 8 tiles, reaching from 13 to 117. That is why the box from 113 is
    // cleared before the arrow is drawn over it.
    const int track = length - button - 14;
    const int tiles = track > 0 ? (track + 12) / 13 : 0;
    for (int i = 0; i < tiles; ++i) put(button + 13 * i, look.track, false);
    put(length - button - 13, look.track, false);

    const int rect[4] = {vertical ? 0 : length - button, vertical ? length - button : 0,
                         vertical ? m_w : length - button + 13, vertical ? length - button + 13 : m_h};
    ClearDCRect(kColorKey, rect);
    put(length - button - 1, look.secondArrow, true);

    const int top = button + GetThumbPos();
    const int thumb = GetThumbSize();
    put(top, look.thumbStart, true);
    // The end piece goes on last and covers any overlap. A thumb of 25 at 50 gets middles from 54
    // to 70 and its end at 71; a thumb of 8 has no middle piece.
    for (int at = top + 4; at < top + thumb - 4; at += 4) put(at, look.thumbMiddle, true);
    put(top + thumb - 4, look.thumbEnd, true);
}

void UIScrollBar2::OnDraw() {
    ClearDC(kColorKey);
    if (!HasRange() || m_orientation != 1) return;
    FillBox(0, 11, 10, m_h - 21, 0x000000);
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "dialscr_up.bmp"), false);
    // Starting one pixel late and being one pixel shorter keeps the lower edge where HitTestPart
    // ends the thumb.
    FillBox(0, m_buttonLength + GetThumbPos() + 1, 10, GetThumbSize() - 1, 0xAFAAA5);
    DrawBitmap(0, m_h - m_buttonLength - 1, GetUIBitmap(kUIBasicFolder + "dialscr_down.bmp"), false);
}

void UIScrollBar3::OnDraw() {
    ClearDC(kColorKey);
    if (!HasRange() || m_orientation != 1) return;
    FillBox(0, 10, 9, m_h - 20, 0xF1F1F1);
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "dialscr_up1.bmp"), false);
    const int thumb = GetThumbSize();
    const int top = std::max(m_buttonLength + GetThumbPos() + 1, 10);
    const int length = m_h - 20 < thumb ? 0 : thumb - 1;
    FillBox(0, top, 9, length, 0xE9E9E9);
    DrawBitmap(0, m_h - m_buttonLength, GetUIBitmap(kUIBasicFolder + "dialscr_down1.bmp"), false);
    m_minThumb = 0;
}

void UIScrollBar4::OnDraw() {
    ClearDC(kColorKey);
    if (!HasRange() || m_orientation != 0) return;
    DrawBitmap(0, 0, GetUIBitmap("scrollbar.bmp"), true);
    // With no buttons and the fixed thumb of 12, a bar 112 long leaves the thumb 100 pixels to
    // travel.
    DrawBitmap(GetThumbPos(), 0, GetUIBitmap("scroll_bar.bmp"), true);
    m_minThumb = 0;
}
