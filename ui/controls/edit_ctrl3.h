// The multi-line editor (the mail body): the text is soft-wrapped to the width on
// every draw, "\r\n" kept inside a line marks a hard break, a vertical scroll bar
// appears when the lines outgrow the box. Unlike the one-line controls it takes the
// keys it needs (line ends, caret steps over "\r\n", Up and Down by pixel column)
// and answers them with kKeyConsumed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"

class UIEditCtrl3 : public UIEditCtrl2 {
public:
    static constexpr int kLineHeight = 14;

    UIEditCtrl3() = default;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void DrawText() override;
    // Also reloads the language object with the cut text while focused.
    void ApplyLimit() override;
    virtual void UpdateScrollBar();

    int GetVisibleLines() const { return m_h / m_lineHeight; }
    const std::vector<std::string>& GetLines() const { return m_lines; }

    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_isScrollBarShown = 0;
    int32_t m_lineHeight = kLineHeight;
    int32_t m_numLines = 0;
    int32_t m_caretLine = 0;
    int32_t m_caretColumn = 0;  // bytes into the caret's line
    int32_t m_caretPixelX = 0;
    int32_t m_caretLineLength = 0;
    int32_t m_bytesToLineEnd = 0;  // the line's "\r\n" included
    // The last Up or Down move: where it left the cursor and how far it went.
    int32_t m_moveCursor = -1;
    int32_t m_moveDistance = 0;
    int32_t m_firstVisibleLine = 0;
    uint8_t m_userScrolled = 0;
    uint8_t m_movedUp = 0;
    uint8_t m_movedDown = 0;
    std::string m_lineAbove;
    std::string m_lineBelow;
    std::vector<std::string> m_lines;
    std::vector<bool> m_hardBreaks;
    uint8_t m_caretAtLineEnd = 0;
    uint8_t m_shiftEnterNewLine = 0;

private:
    // Synchronises while focused, wraps the shown text and finds the caret.
    void Measure();
    void MoveUp();
    void MoveDown();
    void RememberMove(bool up, int distance);
    int ScrollBy(int lines);
    void Relayout(const std::string& shown);
    // Finds the caret's line and column for a cursor given in bytes of the shown text.
    void LocateCaret(int cursor);
    // The boundary in a line nearest to the caret's pixel column.
    int NearestBoundary(const std::string& line);
    void OnKey(int virtualKey);
    bool AtLineStartAfterBreak() const;
    bool BeforeHardBreak() const;
    int TagLength() const;
    int BarWidth() const;
};
