/*
 * Shows a notice text in pages of 19 visible lines and keeps two small files beside it: a copy of
 * the last notice shown and one byte for the reading position. OnCreate compares notice and copy,
 * and from that starts at the top, resumes at the stored line or removes the window. Afterwards
 * m_curPage and m_topLine are the state: paging and scrolling change them and then call ShowPage,
 * which refills the line controls and the scroll bar. OK turns the same two values into the byte
 * the next OnCreate reads.
 */
#include "windows/login/notice_wnd.h"

#include <algorithm>
#include <cstdio>

#include "platform/os/game_path.h"
#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_mgr.h"

namespace {

constexpr const char kCheckPath[] = "notice_check.txt";
constexpr const char kReadPath[] = "notice_read.txt";
// "공지사항파일없음" and "없으니만들자" in code page 949: what a missing file starts as.
constexpr const char kMissingNotice[] = "\xB0\xF8\xC1\xF6\xBB\xE7\xC7\xD7\xC6\xC4\xC0\xCF\xBE\xF8\xC0\xBD";
constexpr const char kMissingCheck[] = "\xBE\xF8\xC0\xB8\xB4\xCF\xB8\xB8\xB5\xE9\xC0\xDA";
constexpr uint8_t kReadToEnd = 255;
constexpr size_t kComparedBytes = 1000;

bool ReadHostFile(const std::string& name, std::string& out) {
    out.clear();
    const auto path = tol::os::ResolveGamePath(name);
    if (!path) return false;
    FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return true;
}

void WriteHostFile(const std::string& name, const std::string& bytes) {
    const auto path = tol::os::ResolveGamePathForWrite(name);
    if (!path) return;
    if (FILE* f = std::fopen(path->c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    tol::os::InvalidateGamePathCache();
}

}  // namespace

NoticePages SplitNoticePages(const std::string& text) {
    NoticePages p;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            p.lines.push_back(line);
            line.clear();
            ++p.lineCount;
            continue;
        }
        if (c == '\r') continue;
        // The tables hold ten pages: further marks are plain text.
        if (c == '^' && p.pageCount + 1 < static_cast<int>(p.starts.size())) {
            p.ends[static_cast<size_t>(p.pageCount)] = p.lineCount - 1;
            ++p.pageCount;
            p.starts[static_cast<size_t>(p.pageCount)] = p.lineCount + 1;
        }
        line += c;
    }
    // A last line without a line feed is stored but not counted, so the end set below is its
    // index. When the text ends in a line feed, the end is one past the last stored line.
    if (!line.empty()) p.lines.push_back(line);
    p.ends[static_cast<size_t>(p.pageCount)] = p.lineCount;
    return p;
}

bool NoticeChanged(const std::string& notice, const std::string& copy) {
    if (copy.empty()) return true;
    const size_t n = std::min(notice.size(), kComparedBytes);
    for (size_t i = 0; i < n; ++i) {
        const char c = notice[i];
        if (c == '\n' || c == '\r' || c == '^') continue;
        if (i >= copy.size() || copy[i] != c) return true;
    }
    return false;
}

uint8_t NoticeReadPosition(int page, int top, int pageEnd) {
    // For a first page ending at 60, top 0 stores 19, top 30 stores 41 because a full step would
    // pass the last top line, and top 41 stores 255 as read to the end. Later pages store 255 as
    // well.
    if (page != 0 || top > 255 || top == pageEnd - UINoticeWnd::kLines) return kReadToEnd;
    if (top + UINoticeWnd::kLines <= pageEnd - UINoticeWnd::kLines)
        return static_cast<uint8_t>(top + UINoticeWnd::kLines);
    return static_cast<uint8_t>(std::max(0, pageEnd - UINoticeWnd::kLines));
}

UINoticeWnd::UINoticeWnd() { m_defPushId = ID_OK; }

void UINoticeWnd::OnCreate(int, int h) {
    AddLoginButton(this, "", "btn_ok", ID_OK, 534, 376);
    AddLoginButton(this, "", "btn_back", ID_BACK, 244, 376);
    AddLoginButton(this, "", "btn_next", ID_NEXT, 294, 376);
    m_defPushId = ID_OK;

    std::string notice, check, read;
    if (!ReadHostFile(m_noticePath, notice)) {
        notice = kMissingNotice;
        WriteHostFile(m_noticePath, notice);
        g_windowMgr.RemoveWindow(this);
    }
    // The copy is read before the end of this method overwrites it with the current text; in the
    // other order the comparison would find no change.
    if (!ReadHostFile(kCheckPath, check)) {
        check = kMissingCheck;
        WriteHostFile(kCheckPath, check);
    }
    if (!ReadHostFile(kReadPath, read)) {
        read.assign(1, '\0');
        WriteHostFile(kReadPath, read);
    }
    const bool changed = NoticeChanged(notice, check);
    m_pages = SplitNoticePages(notice);
    const uint8_t readByte = read.empty() ? 0 : static_cast<uint8_t>(read[0]);
    // A changed text makes the old position meaningless, so the stored byte goes back to zero. An
    // unchanged one already read to the end needs no window.
    if (changed) {
        WriteHostFile(kReadPath, std::string(1, '\0'));
    } else if (readByte == kReadToEnd) {
        g_windowMgr.RemoveWindow(this);
    }

    for (int k = 0; k < kLines; ++k) {
        auto* text = new UIStaticText;
        m_lineTexts[static_cast<size_t>(k)] = text;
        text->Create(540, 16);
        text->Move(30, 22 + 18 * k);
        text->SetFont(0, 16);
        AddChild(text);
    }
    auto* bar = new UIScrollBar;
    bar->Create(583, 18, 1, h - 48);
    AddChild(bar);
    m_scrollBar = bar;
    m_curPage = 0;
    m_topLine = 0;
    WriteHostFile(kCheckPath, notice);
    if (!changed && readByte != kReadToEnd) m_topLine = std::max(0, std::min<int>(readByte, PageEnd() - kLines));
    ShowPage();
}

const std::string& UINoticeWnd::GetShownLine(int k) const {
    static const std::string kNone;
    const UIStaticText* text = m_lineTexts[static_cast<size_t>(k)];
    return text ? text->GetText() : kNone;
}

void UINoticeWnd::ShowPage() {
    const int start = PageStart(), end = PageEnd();
    const int length = end - start;
    if (m_scrollBar) {
        if (length < kLines)
            m_scrollBar->SetRange(0, kLines, kLines);
        else
            m_scrollBar->SetRange(length - kLines, kLines, length);
        m_scrollBar->SetPos(m_topLine - start);
    }
    const int lines = static_cast<int>(m_pages.lines.size());
    // Controls outside the page are emptied, not skipped, or they would keep text from the page
    // shown before.
    for (int k = 0; k < kLines; ++k) {
        const int at = m_topLine + k;
        const bool inPage = at >= start && at <= end && at < lines && m_pages.lines[static_cast<size_t>(at)] != "^";
        if (UIStaticText* text = m_lineTexts[static_cast<size_t>(k)])
            text->SetText(inPage ? m_pages.lines[static_cast<size_t>(at)] : "", 0);
    }
    Invalidate();
}

int UINoticeWnd::ScrollTo(int top) {
    const int old = m_topLine;
    // The page start must be applied last: on a page from 20 to 30 the first clamp gives 11, and
    // the second brings it back to 20.
    top = std::min(top, PageEnd() - kLines);
    top = std::max(top, PageStart());
    m_topLine = top;
    ShowPage();
    return m_topLine - old;
}

void UINoticeWnd::OnWheel(int delta) { SendMsg(this, UM_SCROLL, delta < 0 ? 6 : -6, 0, 0, 0); }

int UINoticeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    switch (msg) {
    case UM_ENTER:
    case UM_ESCAPE: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_SCROLL: return ScrollTo(m_topLine + static_cast<int>(wparam));
    case UM_PAGEUP: return ScrollTo(m_topLine - 1);
    case UM_PAGEDOWN: return ScrollTo(m_topLine + 1);
    case UM_COMMAND: break;
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
    switch (wparam) {
    case ID_OK:
        PlayButtonSound();
        WriteHostFile(kReadPath,
                      std::string(1, static_cast<char>(NoticeReadPosition(m_curPage, m_topLine, PageEnd()))));
        g_windowMgr.RemoveWindow(this);
        return 0;
    case ID_NEXT:
        // pageCount counts marks, so it is also the index of the last page: two marks allow pages
        // 0 to 2.
        if (m_curPage + 1 > m_pages.pageCount) return 0;
        ++m_curPage;
        m_topLine = PageStart();
        ShowPage();
        return 0;
    case ID_BACK:
        if (m_curPage - 1 < 0) return 0;
        --m_curPage;
        m_topLine = PageStart();
        ShowPage();
        return 0;
    default: return 0;
    }
}

void UINoticeWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h == 17) return;
    const int body = m_h - 38;
    DrawItemWinSides(*this);
    const uint32_t colour = SkinChipColor(2, 2);
    FillBox(20, 17, m_w - 40, body, colour);
    // Fills the strip left after whole bands of 32 pixels: at height 400 the body is 362, eleven
    // bands cover 352, and the last 10 pixels start at y 369.
    FillBox(20, 17 + 32 * (body / 32), m_w - 24, body % 32, colour);
    DrawButtonBar(2, 0, 1);
}
