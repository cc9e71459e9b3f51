// The scrolling list of text lines the windows use (choice lists, server and
// character lists; the text viewer, the chat-history boxes and the drop-down lists of
// the combo boxes derive from it). It keeps its lines, a selection (-1 none), a first
// line and a horizontal offset, and two scroll bar children, and answers the list
// messages that the bars, its owner and the keyboard handlers send it. Scroll
// messages are answered with the lines (or pixels) really moved, which keeps a thumb
// drag in step with the view.
//
// UIListBoxEx behaves the same, but each line carries the colour it starts in; it is
// the base of the coloured drop-down list. Both share UIListBoxBase, which holds the
// members and the behaviour; the lines themselves are the derived class's.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/window.h"

class UIScrollBar;

// Rows kept empty at the bottom, line heights and the like are plain members that
// owners write right after CreateAt.
class UIListBoxBase : public UIWindow {
public:
    ~UIListBoxBase() override = default;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The low byte of style is the transparent flag.
    virtual void CreateAt(int x, int y, int w, int h, int style);
    // Selection -1, everything else 0, no lines; neither redraws nor touches the bar.
    virtual void ClearItems();
    virtual void UpdateScroll();

    void SetScrollBarPos(int position);
    // The line under a window-local point; -1 outside the window or past the last line.
    int GetIndexAt(int x, int y) const;
    int GetVisibleLines() const;
    virtual int GetLineCount() const = 0;
    virtual const std::string& GetLineText(int index) const = 0;
    // The view shows the last lines (or there is nothing to scroll).
    bool IsAtBottom() const;
    // The first line that shows the last lines: lines + extra lines - visible.
    int GetBottomLine() const { return GetLineCount() + m_extraLines - GetVisibleLines(); }

    uint32_t BackColor() const {
        return static_cast<uint32_t>(m_bgB) << 16 | static_cast<uint32_t>(m_bgG) << 8 | static_cast<uint32_t>(m_bgR);
    }

    int32_t m_bgR = 255, m_bgG = 255, m_bgB = 255;
    int32_t m_curItem = 0;        // selection, -1 none
    int32_t m_vertScrollPos = 0;  // first line shown
    int32_t m_horzScrollPos = 0;  // pixels the text is shifted left
    int32_t m_maxTextWidth = 0;   // widest line added (font 0, height 12)
    int32_t m_isScrollable = 0;
    int32_t m_extraLines = 0;  // rows kept empty at the bottom
    UIScrollBar* m_vertScrollBar = nullptr;
    UIScrollBar* m_horzScrollBar = nullptr;
    uint8_t m_isTransParent = 0;  // no background: the parent shows through
    int32_t m_itemSpacing = 16;   // line height
    int32_t m_viewerMode = 0;     // the text viewer's
    uint32_t m_selectionColor = 0xFBDFCA;

protected:
    UIListBoxBase() = default;

    // Lines are added and dropped by the derived class.
    virtual void RemoveLines() = 0;
    // The colour drawing starts a line in: the list carries the colour from the line
    // before, the coloured list starts each line in its own.
    virtual uint32_t LineStartColour(int index, uint32_t carried) const;
    // Both kinds add a line of text and colour through this (the plain list drops the
    // colour).
    virtual void AddEntry(const char* text, int colour) = 0;
    // After a vertical scroll moved the view; the coloured list repaints its window.
    virtual void OnScrolled() {}

    // Raises the content width to the text's width and updates the bar.
    void NoteLineAdded(const std::string& text);
    // Vertical and horizontal scrolling to a wanted position; the answer is the
    // amount moved.
    int ScrollTo(int first);
    int ScrollHorizontallyTo(int offset);
    // A bar's new position shown, with the list and (when transparent) its parent.
    void ShowScrolled(UIScrollBar* bar, int position);
    // The colour key with the parent repainted behind, or the background colour.
    void ClearBackground();
    // The selection messages 18, 19 and 40.
    void MoveSelection(int msg, intptr_t wparam);
    // Places the two bars as children: the vertical one along the right edge, the
    // horizontal one along the bottom, inset pixels in from the edge.
    void AddScrollBars(UIScrollBar* vertical, UIScrollBar* horizontal, int w, int h, int inset);
    int GetLineHeight() const { return m_itemSpacing > 0 ? m_itemSpacing : 1; }
};

class UIListBox : public UIListBoxBase {
public:
    UIListBox() = default;

    virtual void AddItem(const char* text);
    int GetLineCount() const override { return static_cast<int>(m_items.size()); }
    const std::string& GetLineText(int index) const override { return m_items[static_cast<size_t>(index)]; }

    std::vector<std::string> m_items;

protected:
    void RemoveLines() override { m_items.clear(); }
    void AddEntry(const char* text, int) override { AddItem(text); }
};

// A line of the coloured list.
struct ListLine {
    std::string text;
    int32_t colour = 0;
};

class UIListBoxEx : public UIListBoxBase {
public:
    UIListBoxEx() = default;

    virtual void AddItem(const char* text, int colour);
    // The line of that number; null when there is none.
    const ListLine* GetLine(int index) const;
    int GetLineCount() const override { return m_lineCount; }
    const std::string& GetLineText(int index) const override;

    std::map<int, ListLine> m_lines;  // by line number, in insertion order
    int32_t m_lineCount = 0;

protected:
    void RemoveLines() override;
    uint32_t LineStartColour(int index, uint32_t carried) const override;
    void AddEntry(const char* text, int colour) override { AddItem(text, colour); }
    void OnScrolled() override;
};
