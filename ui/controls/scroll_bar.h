// The scroll bar control: a child along one edge of its owner (a list, a chat box, a
// text viewer, a window) that never scrolls anything itself. It draws a track, two
// arrows and a thumb from the owner's numbers and turns presses and thumb drags into
// scroll messages to its parent. The parent answers a drag step with the amount it
// really moved, and the bar adds that answer to what it has reported, so a drag
// stays in step with an owner that clamps. A bar with nothing to scroll (maximum 0)
// is invisible and hands its mouse input to its owner.
//
// UIScrollBar2 and UIScrollBar3 are the dialog looks (chat boxes, the tree view);
// UIScrollBar4 is a thin bar of two pictures.
#pragma once

#include <cstdint>

#include "ui/window.h"

class UIScrollBar : public UIWindow {
public:
    // Parts under the pointer (HitTestPart).
    enum : int {
        PART_NONE = -1,
        PART_FIRST_ARROW = 0,
        PART_TRACK_BEFORE = 1,
        PART_THUMB = 2,
        PART_TRACK_AFTER = 3,
        PART_SECOND_ARROW = 4,
    };
    // Hover states.
    enum : int { HOVER_NONE = 0, HOVER_FIRST = 1, HOVER_SECOND = 2, HOVER_THUMB = 3 };

    UIScrollBar() = default;
    ~UIScrollBar() override = default;

    void Resize(int w, int h) override;
    bool IsPassThrough() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    // Length of the thumb along the bar.
    virtual int GetThumbSize();

    using UIWindow::Create;
    // orientation 0 horizontal, 1 vertical; the owner adds the bar as its child.
    void Create(int x, int y, int orientation, int length);
    void SetRange(int maximum, int visible, int total);
    void SetPos(int position) { m_pos = position; }
    int GetPos() const { return m_pos; }

    // Pixels of track the thumb can travel.
    int GetTrackSpace();
    // Where the thumb starts, after the first arrow.
    int GetThumbPos();
    // One of the PART_ values for a window-local point.
    int HitTestPart(int x, int y);
    // Height of a vertical bar, width of a horizontal one.
    int GetTrackLength() const { return m_orientation == 0 ? m_w : m_h; }
    bool HasRange() const { return m_maxPos != 0; }

    int32_t m_hoverPart = HOVER_NONE;
    int32_t m_maxPos = 0;
    int32_t m_pos = 0;
    int32_t m_orientation = 1;
    int32_t m_dragStartX = 0, m_dragStartY = 0;
    int32_t m_linesSent = 0;
    int32_t m_totalCount = 0;
    int32_t m_visibleCount = 0;
    int32_t m_buttonLength = 13;
    int32_t m_thickness = 13;
    int32_t m_minThumb = 1;

protected:
    // The first and second arrow messages for this bar's orientation.
    int LineMsg() const { return m_orientation == 0 ? UM_HSCROLL : UM_SCROLL; }
    // Window-local point to the parent's coordinates.
    int ToParentX(int x) const { return x + m_x; }
    int ToParentY(int y) const { return y + m_y; }
};

class UIScrollBar2 : public UIScrollBar {
public:
    UIScrollBar2() { m_buttonLength = 10; }
    void OnDraw() override;
};

class UIScrollBar3 : public UIScrollBar {
public:
    UIScrollBar3() { m_buttonLength = 9; }
    void OnDraw() override;
};

class UIScrollBar4 : public UIScrollBar {
public:
    UIScrollBar4() {
        m_buttonLength = 0;
        m_thickness = 6;
    }
    void OnDraw() override;
    int GetThumbSize() override { return m_fixedThumb; }

    int32_t m_fixedThumb = 12;
};
