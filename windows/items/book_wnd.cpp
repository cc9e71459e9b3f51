/*
 * Wraps a book item's text file into lines and either shows them in pages of 19 or reads them out
 * one at a time. UM_OPENBOOK leads to OpenBook, which fills m_lines and the counts and then sends
 * the window itself UM_SHOWBOOKPAGE or UM_READBOOKALOUD. ShowPage fills the viewer that OnCreate
 * made, while ToggleReadAloud hides the window and leaves the work to OnProcess and ReadNextLine.
 * Both ways share m_page and m_readingAloud. Bookmarks sit in the registry under the book's title,
 * and the close command writes one before the window goes.
 */
#include "windows/items/book_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "platform/os/registry.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/text_viewer.h"
#include "ui/skin_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

constexpr size_t kTitleBytes = 100;
constexpr int kDragBand = 17;
constexpr int kLineWrap = 100;
constexpr int kBalloonY = 81;
constexpr uint32_t kReadColour = RgbColor(255, 228, 225);
const std::string kBookmarkKey = "\\BookMark";

// The order matters: OnCreate uses one index for this table, its places array and m_buttons.
struct BookButton {
    const char* base;  // under "book\"
    int id;
    int tipMsg;
};
// "책갈피", "책왼쪽", "책오른쪽", "책닫기".
constexpr BookButton kButtons[4] = {
    {"\xC3\xA5\xB0\xA5\xC7\xC7", UIBookWnd::ID_BOOKMARK, 1296},
    {"\xC3\xA5\xBF\xDE\xC2\xCA", UIBookWnd::ID_PREVPAGE, 1297},
    {"\xC3\xA5\xBF\xC0\xB8\xA5\xC2\xCA", UIBookWnd::ID_NEXTPAGE, 1298},
    {"\xC3\xA5\xB4\xDD\xB1\xE2", ID_SYS_CLOSE, 1299},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Characters past the end count as '0' and HexDigit turns other non-hex characters into 0, so a
// short "%FF" gives red 255, green 0 and blue 0.
int HexPair(const std::string& text, size_t at) {
    const char hi = at < text.size() ? text[at] : '0';
    const char lo = at + 1 < text.size() ? text[at + 1] : '0';
    return HexDigit(hi) * 16 + HexDigit(lo);
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsBlankLine(const std::string& line) { return line.empty() || line == " "; }

std::string BookFileName(const std::string& idText) {
    std::string name = "book\\" + idText + ".txt";
    if (g_serviceType == ServiceType::Germany && g_language) name = g_language->GetLanguageFolder() + name;
    return g_language ? g_language->GetLocalizedPath(name) : name;
}

}  // namespace

// The colour is read from the raw text, but the whole text is wrapped first, so the colour line
// comes out as the first wrapped line and is erased there. "%FFE4E1" gives 255, 228, 225.
BookText ReadBookText(UIWindow& measurer, const std::string& text, int width) {
    BookText book;
    measurer.WrapTextByWidth(text.c_str(), book.lines, width);
    if (!text.empty() && text[0] == '%') {
        book.hasColour = true;
        book.red = HexPair(text, 1);
        book.green = HexPair(text, 3);
        book.blue = HexPair(text, 5);
        if (!book.lines.empty()) book.lines.erase(book.lines.begin());
    }
    return book;
}

std::string StripColorCodes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A code needs six hex digits after the caret: "^FF0000Hi" becomes "Hi", while "^12" stays
        // as text. The test on i + 6 keeps the range below inside the string.
        if (text[i] == '^' && i + 6 < text.size() &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        text.begin() + static_cast<std::ptrdiff_t>(i + 7), IsHex)) {
            i += 6;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string BookmarkKeyPath() {
    const char* player = g_session.GetPlayerName();
    return g_regPath + kBookmarkKey + "\\" + g_session.m_serverName + "\\" + (player ? player : "");
}

void UIBookWnd::SaveBookmark(const std::string& title, int page) {
    tol::os::RegKey key;
    if (!key.Create(tol::os::Hive::LocalMachine, BookmarkKeyPath())) return;
    key.SetDword(title, static_cast<uint32_t>(page));
}

int UIBookWnd::LoadBookmark(const std::string& title) {
    tol::os::RegKey key;
    if (!key.Open(tol::os::Hive::LocalMachine, BookmarkKeyPath())) return 1;
    uint32_t page = 1;
    key.QueryDword(title, page);
    return static_cast<int>(page);
}

void UIBookWnd::OnCreate(int w, int h) {
    m_viewer = new UITextViewer;
    m_viewer->CreateAt(30, 45, w - 60, h - 60, 0);
    AddChild(m_viewer);
    const int places[4][2] = {{10, 25}, {w - 57, 25}, {w - 35, 25}, {w - 25, h - 25}};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new UISpriteButton;
        button->SetSpriteName(std::string("book\\") + kButtons[i].base + ".");
        button->Create(button->GetSpriteWidth(0, 0), button->GetSpriteHeight(0, 0));
        button->Move(places[i][0], places[i][1]);
        button->SetId(kButtons[i].id);
        button->SetToolTip(MsgStr(kButtons[i].tipMsg));
        AddChild(button);
        m_buttons[i] = button;
    }
    g_skinMgr.GetColorChip(2, 2, m_backR, m_backG, m_backB);
}

void UIBookWnd::OnDraw() {
    const int bar = DrawTitleBar(false, "", 0);
    DrawBackground(bar, 0, nullptr);
    char caption[160];
    std::snprintf(caption, sizeof caption, "%s ( %d / %d )", m_title.c_str(), m_page, m_pageCount);
    TextOut(m_w / 2 - 72, 2, caption, 0, 0, 12, 0);
    FillBox(1, bar, m_w - 2, m_h - 18, RgbColor(m_backR, m_backG, m_backB));
    if (m_viewer) {
        m_viewer->m_backR = m_backR;
        m_viewer->m_backG = m_backG;
        m_viewer->m_backB = m_backB;
    }
}

void UIBookWnd::OnLBtnDown(int x, int y) {
    if (y < kDragBand) UIFrameWnd::OnLBtnDown(x, y);
}

// Page 0 is resolved before the range check, so a bookmark of 12 in a book of 10 pages opens page
// 1. Bookmarks of zero or less pass through unchanged.
int UIBookWnd::ChosenPage(int page) const {
    if (page == 0) page = LoadBookmark(m_title);
    return page > m_pageCount ? 1 : page;
}

// The balloon is added to the window manager and not to this window's children, so it is taken out
// separately. The null lets ReadNextLine build a new one.
void UIBookWnd::RemoveBalloon() {
    if (!m_balloon) return;
    g_windowMgr.RemoveWindow(m_balloon);
    m_balloon = nullptr;
}

void UIBookWnd::StopReading() {
    RemoveBalloon();
    g_windowMgr.DeleteWindow(WID_BOOKWND);
}

void UIBookWnd::OpenBook(const char* idText, intptr_t mode, int page) {
    const ItemTableEntry& entry = GetItemTableEntry(std::atoi(idText ? idText : "0"));
    std::string title = entry.m_identifiedName ? entry.m_identifiedName : "";
    if (title.size() > kTitleBytes) title.resize(kTitleBytes);
    // Asking again for pages of the same book does nothing. Switching between pages and reading
    // aloud keeps the current page in place of the one asked for.
    if (title == m_title) {
        if (mode == kPageMode && !m_readingAloud) return;
        page = m_page;
    }
    m_title = title;
    CFile file;
    if (!file.Open(BookFileName(idText ? idText : "").c_str(), 0)) return;
    const std::string text(reinterpret_cast<const char*>(file.GetBuf()), file.GetLength());
    file.Close();
    const int width = m_viewer ? m_viewer->GetWidth() - 10 : m_w - 70;
    BookText book = ReadBookText(*this, text, width);
    if (book.hasColour) {
        m_backR = book.red;
        m_backG = book.green;
        m_backB = book.blue;
    } else {
        g_skinMgr.GetColorChip(2, 2, m_backR, m_backG, m_backB);
    }
    m_lines = std::move(book.lines);
    m_lineCount = static_cast<int32_t>(m_lines.size());
    // Rounds up: 40 lines give 58 / 19 = 3 pages, 38 give 2 and an empty book 0.
    m_pageCount = (m_lineCount + kLinesPerPage - 1) / kLinesPerPage;
    SendMsg(this, mode == kPageMode ? UM_SHOWBOOKPAGE : UM_READBOOKALOUD, page, 0, 0, 0);
}

void UIBookWnd::ShowPage(int page) {
    // Showing a page ends a reading in progress, since OnProcess does nothing once this is false.
    m_readingAloud = false;
    SetShow(1);
    RemoveBalloon();
    m_page = ChosenPage(page);
    if (m_viewer) {
        m_viewer->ClearItems();
        const std::string tag = g_useCharsetTag && g_language ? g_language->GetCharsetTag(false) : std::string();
        // A stored bookmark may be any number: a page below the first shows no lines.
        for (int k = 0; k < kLinesPerPage && m_page >= 1; ++k) {
            const size_t at = static_cast<size_t>(kLinesPerPage * (static_cast<int64_t>(m_page) - 1) + k);
            if (at >= m_lines.size()) break;
            const std::string line = tag + m_lines[at];
            m_viewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(line.c_str()), kLineWrap, 0, 0);
        }
    }
    Invalidate();
    g_windowMgr.MoveToTop(this);
}

// Works as a switch: a second request during a reading ends it and closes the window.
void UIBookWnd::ToggleReadAloud(int page) {
    m_readingAloud = !m_readingAloud;
    SetShow(0);
    if (!m_readingAloud) {
        StopReading();
        return;
    }
    // Set a full step back so that the first line comes once the clock moves on by a millisecond,
    // not after four seconds. Zero means idle to OnProcess, hence the replacement by 1 below.
    m_lastReadTime = tol::os::timeGetTime() - kReadStepMs;
    if (m_lastReadTime == 0) m_lastReadTime = 1;
    m_page = ChosenPage(page);
    const int64_t first = kLinesPerPage * (static_cast<int64_t>(m_page) - 1);
    m_readIndex = first < 0 || first >= m_lineCount ? 0 : static_cast<int32_t>(first);
}

void UIBookWnd::ReadNextLine() {
    // Reached one step after the last line, which therefore keeps its four seconds. Zeroing the
    // time stops OnProcess from coming back here.
    if (m_readIndex >= m_lineCount) {
        m_lastReadTime = 0;
        StopReading();
        return;
    }
    // Skips a single blank line so that it costs no pause. Of two in a row the second is read out
    // as blank, and a blank last line is kept so that the index stays in range.
    if (IsBlankLine(m_lines[static_cast<size_t>(m_readIndex)]) && m_readIndex + 1 < m_lineCount) ++m_readIndex;
    const std::string line = StripColorCodes(m_lines[static_cast<size_t>(m_readIndex)]);
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), kReadColour);
    if (!m_balloon) {
        m_balloon = new UITransBalloonText;
        m_balloon->Create(8, 8);
        g_windowMgr.AddWindowBottom(m_balloon);
    }
    m_balloon->SetText(line, kLineWrap);
    m_balloon->m_fontColor = kReadColour;
    // Centres the balloon: at a screen width of 1024 the middle is 192 + 320 = 512, so a balloon
    // 200 wide starts at 412.
    m_balloon->Move((UIScreenWidth() - 640) / 2 + 320 - m_balloon->GetWidth() / 2, kBalloonY);
    ++m_readIndex;
    m_lastReadTime = tol::os::timeGetTime();
}

void UIBookWnd::OnProcess() {
    if (!m_readingAloud || m_lastReadTime == 0) return;
    // Unsigned subtraction survives the wrap of the millisecond clock: 1000 less 0xFFFFF000 is
    // 5096, which is over the step.
    if (tol::os::timeGetTime() - m_lastReadTime <= static_cast<uint32_t>(kReadStepMs)) return;
    ReadNextLine();
}

int UIBookWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t) {
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case ID_SYS_CLOSE:
            SendMsg(this, UM_COMMAND, ID_BOOKMARK, 0, 0, 0);
            g_windowMgr.DeleteWindow(WID_BOOKWND);
            return 0;
        case ID_PREVPAGE:
            if (!m_readingAloud) SendMsg(this, UM_SHOWBOOKPAGE, m_page > 1 ? m_page - 1 : 1, 0, 0, 0);
            return 0;
        case ID_NEXTPAGE:
            // An empty book has 0 pages, and page 0 would ask ShowPage for the bookmark, so the
            // upper limit is at least 1.
            if (!m_readingAloud)
                SendMsg(this, UM_SHOWBOOKPAGE, std::min(std::max(1, m_pageCount), m_page + 1), 0, 0, 0);
            return 0;
        case ID_BOOKMARK: SaveBookmark(m_title, m_page); return 0;
        default: return 0;
        }
    case UM_ARROWLEFT: return SendMsg(this, UM_COMMAND, ID_PREVPAGE, 0, 0, 0);
    case UM_ARROWRIGHT: return SendMsg(this, UM_COMMAND, ID_NEXTPAGE, 0, 0, 0);
    case UM_SHOWBOOKPAGE: ShowPage(static_cast<int>(wparam)); return 0;
    case UM_READBOOKALOUD: ToggleReadAloud(static_cast<int>(wparam)); return 0;
    case UM_OPENBOOK: OpenBook(reinterpret_cast<const char*>(wparam), lparam, static_cast<int>(extra1)); return 0;
    case UM_STOPBOOKREADING: StopReading(); return 0;
    default: return 0;
    }
}

UIWindow* NewBookWindow(int id) { return id == WID_BOOKWND ? new UIBookWnd : nullptr; }
