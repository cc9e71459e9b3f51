/*
 * Wraps an edit control's text over several lines, scrolls them and moves the caret between them.
 * Measure is the heart of it: it syncs with the language object, wraps the text and locates the
 * caret, and the drawing, the keys and the vertical moves rely on the layout fields it leaves. The
 * caret itself belongs to the language object, so a key is turned into a number of bytes to move
 * there and shows up at the next Measure. Layout offsets include the charset tag in front of a
 * focused text, while the selection fields do not, hence the corrections by TagLength. The first
 * visible line is shared by drawing, the scroll bar and ScrollBy.
 */
#include "ui/controls/edit_ctrl3.h"

#include <algorithm>

#include "app/client_info.h"
#include "app/language.h"
#include "app/main_window.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "ui/controls/control_links.h"

namespace {

namespace os = tol::os;

// The range runs from Backspace (0x08) to the letter X (0x58) and takes in the keys handled in
// OnKey.
constexpr int kFirstKey = 0x08;
constexpr int kLastKey = 0x58;
// Two bytes that stay at the end of their line in the layout; this is the 2 subtracted wherever
// only the visible part counts.
constexpr char kHardBreak[] = "\r\n";

bool BlinkOn() { return (os::timeGetTime() / 500) % 2 == 0; }
// The key state is negative while the key is down.
bool ShiftHeld() { return os::GetKeyState(os::VK_SHIFT) < 0; }

}  // namespace

// Zero without the focus, when no tag is put before the text and layout offsets equal text
// offsets.
int UIEditCtrl3::TagLength() const {
    return HasFocus() && g_language ? static_cast<int>(g_language->GetCharsetTag(false).size()) : 0;
}

int UIEditCtrl3::BarWidth() const { return m_scrollBar ? m_scrollBar->m_w : 0; }

void UIEditCtrl3::OnCreate(int w, int h) {
    // The dialog look with the narrow arrows, which fits the 10 pixels at the right edge.
    m_scrollBar = new UIScrollBar3;
    m_scrollBar->Create(w - 10, 0, 1, h);
    AddChild(m_scrollBar);
    UpdateScrollBar();
}

void UIEditCtrl3::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 10, 0);
        m_scrollBar->Resize(m_scrollBar->m_w, h);
    }
    // A new height changes how many lines fit, so the range is set again here. The text is wrapped
    // to the new width at the next Measure.
    UpdateScrollBar();
}

void UIEditCtrl3::ApplyLimit() {
    const size_t limit = static_cast<size_t>(std::max(m_maxchar, 0));
    if (m_text.size() <= limit) return;
    m_text.resize(CharBoundaryAtOrBefore(m_text, limit));
    // The language object gets the cut text before the padding is added, so the spaces stay in the
    // control's copy. With a limit of 5 and three double-byte characters it receives 4 bytes,
    // while m_text ends up with 5.
    if (HasFocus() && g_language) {
        g_language->ClearInput();
        g_language->InsertText(m_text);
    }
    m_text.append(limit - m_text.size(), ' ');
}

void UIEditCtrl3::UpdateScrollBar() {
    const int visible = GetVisibleLines();
    const int excess = m_numLines - visible;
    // One line too many shows the bar only while the view is already scrolled.
    const bool show = excess > 1 || (excess == 1 && m_firstVisibleLine > 0);
    if (show) {
        if (m_scrollBar) {
            m_scrollBar->SetRange(excess, visible, m_numLines);
            m_scrollBar->SetPos(m_firstVisibleLine);
        }
    } else {
        if (m_scrollBar) m_scrollBar->SetRange(0, visible, m_numLines);
        m_firstVisibleLine = 0;
    }
    m_isScrollBarShown = show ? 1 : 0;
    if (m_scrollBar) {
        m_scrollBar->SetShow(m_isScrollBarShown);
        m_scrollBar->Invalidate();
    }
}

void UIEditCtrl3::Relayout(const std::string& shown) {
    m_lines.clear();
    m_hardBreaks.clear();
    // Uses the bar state left by the last UpdateScrollBar, so a bar that appears or goes during a
    // draw changes the wrapping only at the next one. With m_w 200 and a bar 10 wide, the text
    // gets 187 pixels, and 194 without the bar.
    const int width = m_isScrollBarShown ? m_w - BarWidth() - 3 : m_w - 6;
    WrapTextWithBreaks(shown.c_str(), m_lines, m_hardBreaks, width);
    // A text that ends with a hard break has an empty line after it, where the caret
    // stands and the next character goes.
    const int trailing = !m_hardBreaks.empty() && m_hardBreaks.back() ? 1 : 0;
    // May exceed m_lines.size(), so it serves for scrolling and must not be used to index m_lines.
    m_numLines = static_cast<int>(m_lines.size()) + trailing + (m_shiftEnterNewLine ? 1 : 0);
}

void UIEditCtrl3::LocateCaret(int cursor) {
    const int count = static_cast<int>(m_lines.size());
    m_caretLine = 0;
    m_caretColumn = 0;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int end = start + static_cast<int>(m_lines[static_cast<size_t>(i)].size());
        if (cursor < end) {
            m_caretLine = i;
            m_caretColumn = std::max(cursor - start, 0);
            break;
        }
        if (cursor == end) {
            // At a wrap point: after a hard break the caret opens the next line; at a
            // soft one it stays at the line end only when a line-end move put it there.
            const bool next = m_hardBreaks[static_cast<size_t>(i)] || (i + 1 < count && !m_caretAtLineEnd);
            m_caretLine = next ? i + 1 : i;
            m_caretColumn = next ? 0 : end - start;
            break;
        }
        start = end;
    }
    const bool onLine = m_caretLine < count;
    const std::string& line = onLine ? m_lines[static_cast<size_t>(m_caretLine)] : std::string();
    m_caretLineLength = static_cast<int>(line.size());
    m_bytesToLineEnd = std::max(m_caretLineLength - m_caretColumn, 0);
    // The break bytes are left out, so the pixel position never counts them as visible characters.
    const int visibleLength = m_caretLineLength - (onLine && m_hardBreaks[static_cast<size_t>(m_caretLine)] ? 2 : 0);
    const int column = std::min(m_caretColumn, std::max(visibleLength, 0));
    m_caretPixelX = column ? GetTextWidth(line.c_str(), column, 0, 12, 0) : 0;
    m_lineAbove = m_caretLine > 0 ? m_lines[static_cast<size_t>(m_caretLine - 1)] : std::string();
    m_lineBelow = m_caretLine + 1 < count ? m_lines[static_cast<size_t>(m_caretLine + 1)] : std::string();
}

// Finds the byte offset in a line that lies closest to the caret's pixel column. With characters 6
// wide and the caret at 14, the third spans 12 to 18 and its left side is nearer, giving offset 2;
// at 15 the tie gives 3. The walk ends before a line break, so a short line gives its visible end.
int UIEditCtrl3::NearestBoundary(const std::string& line) {
    const char* text = line.c_str();
    const char* p = text;
    int sum = 0;
    while (*p && *p != '\r' && *p != '\n') {
        const char* next = NextChar(p);
        const int right = sum + GetTextWidth(p, static_cast<int>(next - p), 0, 12, 0);
        if (right > m_caretPixelX) {
            // The nearer side of the character; a tie takes the later one.
            return static_cast<int>((m_caretPixelX - sum < right - m_caretPixelX ? p : next) - text);
        }
        sum = right;
        p = next;
    }
    return static_cast<int>(p - text);
}

void UIEditCtrl3::OnDraw() {
    ClearDC(BackColor());
    DrawText();
}

// Sync must come first, as wrapping needs the current text and LocateCaret the current cursor.
// LocateCaret in turn reads the lines Relayout has just made.
void UIEditCtrl3::Measure() {
    const bool focused = HasFocus() && g_language;
    if (focused) Sync();
    Relayout((focused ? g_language->GetCharsetTag(false) : std::string()) + ShownText(m_text));
    LocateCaret(m_selectionCursor + TagLength());
}

void UIEditCtrl3::DrawText() {
    const bool focused = HasFocus() && g_language;
    Measure();
    const int tag = TagLength();
    const std::string shown = (focused ? g_language->GetCharsetTag(false) : std::string()) + ShownText(m_text);

    const int visible = GetVisibleLines();
    const bool caretPhase = focused && BlinkOn();
    // The view follows the caret only in the lit half of the blink, and not after a manual scroll,
    // which would otherwise be undone at once.
    if (caretPhase && !m_userScrolled) {
        if (m_movedUp) {
            // After Up the view moves only when the caret has left it at the top.
            if (m_caretLine < m_firstVisibleLine) m_firstVisibleLine = std::min(m_caretLine, m_numLines - visible);
        } else if (m_movedDown) {
            if (m_caretLine >= m_firstVisibleLine + visible)
                m_firstVisibleLine = m_caretLine < visible ? 0 : m_caretLine - visible + 1;
        } else {
            // Otherwise the view shows the end of the text. The extra line that Relayout counts
            // for m_shiftEnterNewLine is taken off again: 9 lines with 5 visible give 3.
            m_firstVisibleLine = m_numLines - visible - (m_shiftEnterNewLine ? 1 : 0);
        }
        m_firstVisibleLine = std::max(m_firstVisibleLine, 0);
    }
    // Runs after the first visible line is chosen and before it is used, because it may set that
    // line back to 0.
    UpdateScrollBar();

    const int x = m_noScroll ? 3 : 3 - Width(shown, static_cast<size_t>(std::max(m_xScroll, 0)));
    const uint32_t colour = TextColor();
    const int lower = std::min(m_selectionOrigin, m_selectionCursor) + tag;
    int upper = std::max(m_selectionOrigin, m_selectionCursor) + tag;
    if (focused && !m_maskchar) upper += static_cast<int>(g_language->GetComposition().size());
    const bool selection = focused && m_selectionOrigin != m_selectionCursor;
    int start = 0;
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
        const std::string& line = m_lines[static_cast<size_t>(i)];
        const int length = static_cast<int>(line.size());
        const int shownLength = std::max(length - (m_hardBreaks[static_cast<size_t>(i)] ? 2 : 0), 0);
        if (i >= m_firstVisibleLine && i < m_firstVisibleLine + visible) {
            const int y = (i - m_firstVisibleLine) * m_lineHeight;
            if (selection) {
                // Turns the selection into columns of this line and cuts it to the visible part. A
                // selection from 3 to 9 on a line that starts at 6 covers columns 0 to 3; a line
                // outside the selection gets an empty range.
                const int from = std::clamp(lower - start, 0, shownLength);
                const int to = std::clamp(upper - start, 0, shownLength);
                if (to > from) {
                    const int left = Width(line, static_cast<size_t>(from));
                    FillBox(x + left, y, Width(line, static_cast<size_t>(to)) - left, m_lineHeight,
                            SkinChipColor(6, 2));
                }
            }
            // A line with nothing but its break is skipped: the calls that draw a whole string
            // pass length 0, so 0 cannot stand for no text here.
            if (shownLength) TextOut(x, y, line.c_str(), shownLength, 0, 12, colour);
        }
        // Lines outside the view count too, or the selection would be shifted on the lines below
        // them.
        start += length;
    }
    if (caretPhase && !selection && !CaretHidden() && m_caretLine >= m_firstVisibleLine &&
        m_caretLine < m_firstVisibleLine + visible)
        TextOut(x + m_caretPixelX - 2, (m_caretLine - m_firstVisibleLine) * m_lineHeight, "|", 0, 0, 12, colour);
    if (m_parent) m_parent->Invalidate();
}

int UIEditCtrl3::ScrollBy(int lines) {
    const int old = m_firstVisibleLine;
    const int last = std::max(m_numLines - GetVisibleLines(), 0);
    m_firstVisibleLine = std::clamp(m_firstVisibleLine + lines, 0, last);
    // Holds the view where the user put it until the next UM_KEYDOWN clears the flag.
    m_userScrolled = 1;
    if (m_scrollBar) m_scrollBar->Invalidate();
    Invalidate();
    if (m_parent) m_parent->Invalidate();
    return m_firstVisibleLine - old;
}

// The caret line may be one past the last line, after a final break; the line before it is still a
// valid index.
bool UIEditCtrl3::AtLineStartAfterBreak() const {
    return m_caretColumn == 0 && m_caretLine > 0 && m_hardBreaks[static_cast<size_t>(m_caretLine - 1)];
}

// True when just the two break bytes are left on the line, so the caret stands behind its last
// visible character.
bool UIEditCtrl3::BeforeHardBreak() const {
    return m_caretLine < static_cast<int>(m_lines.size()) && m_hardBreaks[static_cast<size_t>(m_caretLine)] &&
           m_bytesToLineEnd == 2;
}

void UIEditCtrl3::OnKey(int virtualKey) {
    if (virtualKey < kFirstKey || virtualKey > kLastKey || !g_language) return;
    // Drops the remembered vertical move, so the next Up or Down measures its distance anew.
    m_moveCursor = -1;
    // The layout of the last draw may be stale: the language object took characters since.
    const bool noSelection = g_language->GetAnchor() == g_language->GetCursor();
    Measure();
    // Measure still needs the old flag to place the caret at a soft wrap, so it is cleared only
    // afterwards. A key the switch does not handle gets it back.
    const bool lineEnd = m_caretAtLineEnd;
    m_caretAtLineEnd = 0;
    switch (virtualKey) {
    case os::VK_BACK:
        // The window procedure's own backspace takes the "\r", this one the "\n".
        if (noSelection && AtLineStartAfterBreak()) g_language->OnChar(os::VK_BACK, 0);
        break;
    case os::VK_END: {
        const int visibleEnd =
            m_caretLineLength -
            (m_caretLine < static_cast<int>(m_lines.size()) && m_hardBreaks[static_cast<size_t>(m_caretLine)] ? 2 : 0);
        // Stops before the break bytes: on "ab" with a break, column 1 moves by 1. The flag set
        // next keeps the caret on this line when it ends in a soft wrap.
        g_language->MoveCursorRight(std::max(visibleEnd - m_caretColumn, 0));
        m_caretAtLineEnd = 1;
        break;
    }
    // On the first line the column includes the tag, which the language object's text does not:
    // column 5 with a 2-byte tag moves 3 bytes.
    case os::VK_HOME: g_language->MoveCursorLeft(m_caretColumn - (m_caretLine == 0 ? TagLength() : 0)); break;
    case os::VK_LEFT:
        g_language->OnKeyDown(os::VK_LEFT, 0);
        // The test still uses the layout measured before the key, since only Measure updates it.
        // The first step passes the "\n" and this one the "\r", so the caret does not stop between
        // them.
        if (AtLineStartAfterBreak()) g_language->OnKeyDown(os::VK_LEFT, 0);
        break;
    case os::VK_RIGHT:
        g_language->OnKeyDown(os::VK_RIGHT, 0);
        if (BeforeHardBreak()) g_language->OnKeyDown(os::VK_RIGHT, 0);
        break;
    case os::VK_DELETE:
        // Both bytes of a hard break go together.
        g_language->OnKeyDown(os::VK_DELETE, 0);
        // With a selection the first key press deals with the selected text, and a second would
        // take a byte more.
        if (noSelection && BeforeHardBreak()) g_language->OnKeyDown(os::VK_DELETE, 0);
        break;
    case os::VK_INSERT:
    case 'C':
    case 'V':
    case 'X': g_language->OnKeyDown(virtualKey, 0); break;
    default: m_caretAtLineEnd = lineEnd; break;
    }
    Invalidate();
}

// Moves left by the whole line above plus the caret column, less the target column. A line above
// of 10 bytes, column 3 and target 4 give 9 bytes. On the first line it goes to the start of the
// text.
void UIEditCtrl3::MoveUp() {
    if (!g_language) return;
    Measure();
    if (m_lines.empty() || (m_lines.size() == 1 && !m_hardBreaks[0])) return;
    const int cursor = g_language->GetCursor();
    int distance = m_moveDistance;
    // Down then Up goes back by the same bytes, whatever the pixel columns say.
    if (!(m_movedDown && cursor == m_moveCursor)) {
        int boundary = m_caretColumn == 0 ? 0 : NearestBoundary(m_lineAbove);
        // The target is then on the first line, which begins with the tag; the caret must not be
        // sent in front of the text.
        if (m_caretLine <= 1) boundary = std::max(boundary, TagLength());
        distance = static_cast<int>(m_lineAbove.size()) + m_caretColumn - boundary;
    }
    if (distance > 0) g_language->MoveCursorLeft(distance);
    RememberMove(true, distance);
}

void UIEditCtrl3::MoveDown() {
    if (!g_language) return;
    Measure();
    const int count = static_cast<int>(m_lines.size());
    if (count == 0) return;
    // One line ending in a break has an empty line below it that is not in m_lines, so moving down
    // is still possible there.
    const bool singleBrokenLine = count == 1 && m_hardBreaks[0] && m_bytesToLineEnd > 0 && m_caretLine == 0;
    if (m_caretLine >= count - 1 && !singleBrokenLine) return;
    const int cursor = g_language->GetCursor();
    int distance = m_moveDistance;
    // The bytes left on the line, break included, plus the target column below: 6 left and target
    // 4 give 10. Straight after an Up the same distance is used again.
    if (!(m_movedUp && cursor == m_moveCursor))
        distance = m_bytesToLineEnd + (m_caretLine + 1 < count ? NearestBoundary(m_lineBelow) : 0);
    if (distance > 0) g_language->MoveCursorRight(distance);
    RememberMove(false, distance);
}

void UIEditCtrl3::RememberMove(bool up, int distance) {
    // A caret that lands on a wrap point stays on the line it walked to.
    m_caretAtLineEnd = 1;
    m_movedUp = up ? 1 : 0;
    m_movedDown = up ? 0 : 1;
    // Read after the move: the opposite key reuses the distance only while the cursor still stands
    // here.
    m_moveCursor = g_language->GetCursor();
    m_moveDistance = distance;
    Invalidate();
}

void UIEditCtrl3::OnWheel(int delta) {
    // A negative delta scrolls three lines towards the end, any other three towards the start.
    if (m_isScrollBarShown) SendMsg(this, UM_SCROLL, delta < 0 ? 3 : -3, 0, 0, 0);
}

int UIEditCtrl3::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    switch (msg) {
    case UM_ENTER:
        // With m_shiftEnterNewLine set, Enter alone goes to the window's own handling, past the
        // clear in UIEditCtrl::SendMsg, and Shift with Enter inserts a break. Without the flag,
        // Enter inserts a break either way.
        if (m_shiftEnterNewLine && !ShiftHeld()) return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
        if (g_language) g_language->InsertText(kHardBreak);
        Invalidate();
        return 0;
    case UM_SCROLL: return ScrollBy(static_cast<int>(wparam));
    // A page is one line less than the view, so one line stays in sight: 5 visible lines scroll by
    // 4.
    case UM_PAGEUP: return ScrollBy(-(GetVisibleLines() - 1));
    case UM_PAGEDOWN: return ScrollBy(GetVisibleLines() - 1);
    case UM_SELECTUP: MoveUp(); return 0;
    case UM_SELECTDOWN: MoveDown(); return 0;
    case UM_KEYDOWN:
        // Typing lets the view follow the caret again after a manual scroll.
        m_userScrolled = 0;
        OnKey(static_cast<int>(wparam));
        return kKeyConsumed;
    default: return UIEditCtrl::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
