// The patch notice (window 93): the text of "notice_patch.txt" page by page, 19 lines
// at a time ('^' ends a page), remembering in "notice_read.txt" how far the player read
// and, through a copy in "notice_check.txt", whether the text changed since.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIScrollBar;
class UIStaticText;

// The lines and pages of a notice text.
struct NoticePages {
    std::vector<std::string> lines;  // '\r' dropped
    int lineCount = 0;               // line feeds seen
    int pageCount = 0;               // page marks kept
    std::array<int, 10> starts{};
    std::array<int, 10> ends{};
};
NoticePages SplitNoticePages(const std::string& text);
// The notice differs from its copy: an empty copy, or a text byte among the first 1000
// (line ends and page marks aside) that differs from the copy's byte at that offset.
bool NoticeChanged(const std::string& notice, const std::string& copy);
// The byte stored when the notice is closed at that top line of that page.
uint8_t NoticeReadPosition(int page, int top, int pageEnd);

class UINoticeWnd : public UIFrameWnd {
public:
    static constexpr int kLines = 19;
    enum : int { ID_BACK = 187, ID_NEXT = 159 };

    UINoticeWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void ShowPage();
    const std::string& GetShownLine(int k) const;

    std::array<UIStaticText*, kLines> m_lineTexts{};
    std::string m_noticePath = "notice_patch.txt";
    NoticePages m_pages;
    int m_curPage = 0;
    int m_topLine = 0;
    UIScrollBar* m_scrollBar = nullptr;

private:
    int PageStart() const { return m_pages.starts[static_cast<size_t>(m_curPage)]; }
    int PageEnd() const { return m_pages.ends[static_cast<size_t>(m_curPage)]; }
    int ScrollTo(int top);
};
