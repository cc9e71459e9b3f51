/*
 * Keeps chat text in two sets of parallel vectors, display lines and unwrapped entries, and draws,
 * scrolls and saves the display lines. StoreRawLine fills the entries, Rewrap rebuilds the display
 * lines from them through AddWrappedText and AddLine, and AppendLine does the trimming and
 * scrolling as each display line goes in. A caller that wants a text shown now and wrapped again
 * later has to call both StoreRawLine and AddWrappedText. The draw methods walk the lines through
 * ForEachShownLine, and a press followed by a double click turns a line back into its speaker's
 * name. ChatLogPath picks a free file name that SaveToFile can then write.
 */
#include "ui/controls/chat_history.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/client_info.h"
#include "app/util.h"
#include "platform/os/game_path.h"
#include "platform/os/process.h"
#include "render/dc.h"
#include "ui/controls/scroll_bar.h"
#include "ui/window_text.h"

uint8_t g_uiRightToLeftText = 0;

namespace {

const std::string kNoName;

// The chat boxes space their rows by 14 pixels whatever their line height.
constexpr int kRowStep = 14;

// Keeps the newer half of each (each by its own count).
template <typename... Vectors>
void DropOlderHalf(Vectors&... vectors) {
    (vectors.erase(vectors.begin(), vectors.begin() + static_cast<std::ptrdiff_t>(vectors.size() / 2)), ...);
}

}  // namespace

UIChatHisBox::UIChatHisBox() {
    // The same 14 as kRowStep, by which the draw methods place the rows; change both together.
    m_itemSpacing = 14;
    m_lineColors.reserve(kLineLimit);
    m_lineNames.reserve(kLineLimit);
    m_entryTexts.reserve(kLineLimit);
    m_entryColors.reserve(kLineLimit);
    m_entryNames.reserve(kLineLimit);
}

// ---- Creation and layout ----

void UIChatHisBox::CreateAt(int x, int y, int w, int h, int) { UIListBoxBase::CreateAt(x, y, w, h, 1); }
void UIChatHisBox2::CreateAt(int x, int y, int w, int h, int) { UIListBoxBase::CreateAt(x, y, w, h, 0); }

// The 13 is also the distance from the right edge at which Resize puts the vertical bar, so the
// two have to agree.
void UIChatHisBox::OnCreate(int w, int h) { AddScrollBars(new UIScrollBar2, new UIScrollBar2, w, h, 13); }
void UIChatHisBox2::OnCreate(int w, int h) { AddScrollBars(new UIScrollBar, new UIScrollBar2, w, h, 13); }
void UIChatHisBox3::OnCreate(int w, int h) { AddScrollBars(new UIScrollBar3, new UIScrollBar3, w, h, 10); }

void UIChatHisBox::Resize(int w, int h) {
    UIListBoxBase::Resize(w, h);
    // A resized box shows its newest lines.
    m_vertScrollPos = m_isScrollable ? GetBottomLine() : 0;
    if (!m_vertScrollBar) return;
    m_vertScrollBar->SetPos(m_vertScrollPos);
    m_vertScrollBar->Move(w - 13, 0);
    if (m_isScrollable) m_vertScrollBar->Invalidate();
}

// Goes straight to UIWindow::Resize and places both bars itself, so the view does not jump to the
// newest line as in UIChatHisBox. At width 200 the vertical bar is 9 wide and starts at 190, and
// the horizontal bar is 190 long and ends before it.
void UIChatHisBox3::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_vertScrollBar) {
        m_vertScrollBar->Resize(9, h);
        m_vertScrollBar->Move(w - 10, 0);
    }
    if (m_horzScrollBar) {
        m_horzScrollBar->Resize(w - 10, 9);
        m_horzScrollBar->Move(0, h - 10);
    }
    UpdateScroll();
}

void UIChatHisBox::SetSize(int w, int h, bool rewrap) {
    // Read before Resize changes the width. Only a new width moves the line breaks, so a change of
    // height alone skips the rewrap.
    const int oldWidth = m_w;
    Resize(w, h);
    if (rewrap && w != oldWidth) Rewrap();
}

void UIChatHisBox::SetShow(int shown) {
    m_show = shown;
    if (shown) Invalidate();
}

// ---- Lines and entries ----

void UIChatHisBox::ClearItems() {
    UIListBoxBase::ClearItems();
    // Names and colours share their index with m_items; clearing one without the others would give
    // later lines the wrong speaker or colour.
    m_lineNames.clear();
    m_lineColors.clear();
}

void UIChatHisBox::AppendLine(const char* text, int colour, const char* name, bool follow) {
    if (static_cast<int>(m_items.size()) >= m_lineLimit) {
        const int dropped = static_cast<int>(m_items.size() / 2);
        DropOlderHalf(m_items, m_lineColors, m_lineNames);
        // A view scrolled up keeps showing the lines it showed (the first of them moved
        // down by the dropped half); left where it was it would point past the lines,
        // show nothing and never be at the bottom again.
        if (!follow) {
            m_vertScrollPos = std::max(m_vertScrollPos - dropped, 0);
            if (m_vertScrollBar) m_vertScrollBar->SetPos(m_vertScrollPos);
        }
        UpdateScroll();
    }
    m_lineNames.emplace_back(name ? name : "");
    m_lineColors.push_back(colour);
    AddItem(text);
    // Runs after AddItem, so that the bottom line already counts the new line.
    if (m_isScrollable && follow) {
        m_vertScrollPos = GetBottomLine();
        if (m_vertScrollBar) {
            m_vertScrollBar->SetPos(m_vertScrollPos);
            m_vertScrollBar->Invalidate();
        }
    }
    Invalidate();
}

// IsAtBottom is asked before the line goes in; afterwards a view that stood at the old bottom
// would look scrolled up and stop following.
void UIChatHisBox::AddLine(const char* text, int colour, const char* name) {
    AppendLine(text, colour, name, IsAtBottom());
}

void UIChatHisBox3::AddLine3(const char* text, int colour) {
    const bool atBottom = IsAtBottom();
    AppendLine(text, colour, nullptr, atBottom && m_followBottom);
}

void UIChatHisBox::AddWrappedText(const char* text, int colour, const char* name) {
    std::vector<std::string> pieces;
    // Without a bar the full width is used. Every piece carries the speaker's name, so a double
    // click works on the continuation lines too.
    WrapTextByWidth(text, pieces, m_vertScrollBar ? m_w - 16 : m_w);
    for (const std::string& piece : pieces) AddLine(piece.c_str(), colour, name);
}

void UIChatHisBox::StoreRawLine(const char* text, int colour, const char* name) {
    if (static_cast<int>(m_entryTexts.size()) >= m_lineLimit) {
        DropOlderHalf(m_entryTexts, m_entryColors, m_entryNames);
        // Rewraps before the new entry is stored, so the display loses the dropped entries but
        // does not gain the new one. The other way round, a caller that also calls AddWrappedText
        // would show it twice.
        Rewrap();
    }
    m_entryTexts.emplace_back(text ? text : "");
    m_entryColors.push_back(colour);
    m_entryNames.emplace_back(name ? name : "");
}

void UIChatHisBox::Rewrap() {
    ClearItems();
    const UIWrapWidthsScope widths(*this);
    for (size_t i = 0; i < m_entryTexts.size(); ++i)
        AddWrappedText(m_entryTexts[i].c_str(), m_entryColors[i], m_entryNames[i].c_str());
    UpdateScroll();
}

// Copies entries and not display lines, because the other box may have wrapped them to another
// width. Given itself, it only rewraps.
void UIChatHisBox::CopyFrom(const UIChatHisBox& other) {
    if (&other != this) {
        m_entryTexts = other.m_entryTexts;
        m_entryColors = other.m_entryColors;
        m_entryNames = other.m_entryNames;
    }
    Rewrap();
}

// Any index may be passed. The reference points into m_lineNames, or to kNoName when out of range,
// so use it before the lines change.
const std::string& UIChatHisBox::GetLineName(int index) const {
    return index >= 0 && index < static_cast<int>(m_lineNames.size()) ? m_lineNames[static_cast<size_t>(index)]
                                                                      : kNoName;
}

// Expects an index of zero or more, as ForEachShownLine hands out; past the end the colour is 0.
int UIChatHisBox::LineColour(int index) const {
    return index < static_cast<int>(m_lineColors.size()) ? m_lineColors[static_cast<size_t>(index)] : 0;
}

void UIChatHisBox3::AddTextWithPrefix(const char* text, int colour, const char* prefix) {
    const std::string head = prefix ? prefix : "";
    std::vector<std::string> lines;
    std::vector<bool> hardBreaks;
    // Sets aside two font heights for each byte of the prefix: two bytes at height 12 take 48
    // pixels off the width.
    WrapTextWithBreaks(text, lines, hardBreaks, m_w - static_cast<int>(head.size()) * m_fontHeight * 2);
    for (std::string& line : lines) {
        // Cuts a carriage return in the last place but one together with the byte after it:
        // "abc\r\n" becomes "abc".
        if (line.size() >= 2 && line[line.size() - 2] == '\r') line.resize(line.size() - 2);
        AddLine3((head + line).c_str(), colour);
    }
}

int UIChatHisBox::SaveToFile(const char* path) const {
    const auto host = path ? tol::os::ResolveGamePathForWrite(path) : std::nullopt;
    if (!host) return 0;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(host->c_str(), "w"), std::fclose);
    if (!file) return 0;
    for (const std::string& line : m_items) {
        std::fputs(line.c_str(), file.get());
        std::fputc('\n', file.get());
    }
    // Closes the file, which writes out what is buffered, before the path cache is dropped.
    // ChatLogPath finds taken names by resolving paths, so later lookups should see this file.
    file.reset();
    tol::os::InvalidateGamePathCache();
    return 1;
}

// ---- Drawing and input ----

bool UIChatHisBox::RightToLeft() { return g_serviceType == ServiceType::Uae && g_uiRightToLeftText; }

template <typename Draw>
void UIChatHisBox::ForEachShownLine(Draw draw) {
    const int end = std::min(m_vertScrollPos + GetVisibleLines() - m_extraLines, GetLineCount());
    for (int i = m_vertScrollPos; i < end; ++i) draw(i, (i - m_vertScrollPos) * kRowStep);
}

void UIChatHisBox::OnDraw() {
    ClearDC(kColorKey);
    if (m_x >= 0 && m_y >= 0 && m_parent) m_parent->SendMsg(this, UM_TABCAPTIONCHANGED, 0, 0, 0, 0);
    const bool rightToLeft = RightToLeft();
    ForEachShownLine([&](int i, int top) {
        const char* text = m_items[static_cast<size_t>(i)].c_str();
        const auto colour = static_cast<uint32_t>(LineColour(i));
        // Right-aligned text ends 19 pixels before the box edge, clear of the scroll bar: at width
        // 300 a text of 100 starts at 181.
        const int x = rightToLeft ? m_w - GetTextWidth(text, 0, 0, 12, 0) - 19 : 2;
        // The shadow in colour 0 goes first, one pixel right and down, so the coloured text lies
        // over it.
        TextOut(x + 1, top + 4, text, 0, 0, 12, 0);
        TextOut(x, top + 3, text, 0, 0, 12, colour);
    });
}

void UIChatHisBox2::OnDraw() {
    // Packed with red in the lowest byte: red 16, green 32, blue 48 give 0x302010.
    const uint32_t ground =
        static_cast<uint32_t>(m_backB) << 16 | static_cast<uint32_t>(m_backG) << 8 | static_cast<uint32_t>(m_backR);
    // The ground (255, 0, 255) is the transparent colour key: the lines then stand on the
    // window's own box.
    ClearDC(ground == (kColorKey & 0xFFFFFFu) ? kColorKey : ground);
    const bool rightToLeft = RightToLeft();
    ForEachShownLine([&](int i, int top) {
        const char* text = m_items[static_cast<size_t>(i)].c_str();
        const int x = rightToLeft ? m_w - GetTextWidth(text, 0, 0, 12, 0) - 19 : 2;
        TextOut(x, top + 3, text, 0, 0, 12, static_cast<uint32_t>(LineColour(i)));
    });
}

void UIChatHisBox3::OnDraw() {
    ClearBackground();
    ForEachShownLine([&](int i, int top) {
        // The font height may vary here, but rows stay 14 pixels apart.
        TextOut(2, top + 3, m_items[static_cast<size_t>(i)].c_str(), 0, 0, m_fontHeight,
                static_cast<uint32_t>(LineColour(i)));
    });
}

void UIChatHisBox::OnLBtnDown(int x, int y) { m_curItem = GetIndexAt(x, y); }

void UIChatHisBox::OnLBtnDblClk(int, int) {
    // Relies on the line that OnLBtnDown stored, not on the double click's own position; -1 means
    // no line was hit. The name is sent as a pointer into m_lineNames, so a receiver must take its
    // copy before it changes this box's lines.
    if (m_curItem == -1 || !m_parent) return;
    const std::string& name = GetLineName(m_curItem);
    if (!name.empty())
        m_parent->SendMsg(this, UM_COMMAND, kChatNameCommand, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

void UIChatHisBox2::OnRBtnUp(int x, int y) {
    // Adds the box's position, since the parent expects the point in its own coordinates.
    if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

// ---- Chat log files ----

bool IsChatLogName(const std::string& name) {
    // Any separator byte is refused, also where a code page would read it as the second
    // byte of a character: the path resolver splits at it all the same.
    return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

std::string ChatLogPath(ChatLogKind kind, const std::string& name) {
    if (!IsChatLogName(name)) return {};
    const std::string folder = kind == ChatLogKind::Whisper ? "Whisper" : "Chat";
    const auto isFolder = [&folder] {
        const auto host = tol::os::ResolveGamePath(folder);
        return host && tol::os::IsDirectory(*host);
    };
    // Looks again after making the folder, so a path is returned only once the folder can really
    // be resolved.
    if (!isFolder() && !(MakeDirectoryPath(folder) && isFolder())) return {};
    const std::string stem = folder + "\\" + (kind == ChatLogKind::Tab ? "Chat_" + name : name);
    std::string path = stem + ".txt";
    const char* counterFormat = kind == ChatLogKind::Tab ? "_%03d.txt" : "%03d.txt";
    // Tries names until one does not resolve. Nothing is reserved, so two calls without a save
    // between them return the same path.
    for (int counter = 1; tol::os::ResolveGamePath(path); ++counter) {
        char suffix[32];
        // Three digits are the least, not the most: 7 gives 007 and 1000 stays 1000, and even the
        // largest int fits the buffer.
        std::snprintf(suffix, sizeof suffix, counterFormat, counter);
        path = stem + suffix;
    }
    return path;
}
