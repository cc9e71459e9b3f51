// The book reader: a book item's text page by page, with a bookmark per book and
// character, or read aloud one line every four seconds as a balloon and a chat line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UISpriteButton;
class UITextViewer;
class UITransBalloonText;

// A book file's text split for the reader: a leading "%RRGGBB" line gives the page
// colour and is dropped.
struct BookText {
    bool hasColour = false;
    int red = 0, green = 0, blue = 0;
    std::vector<std::string> lines;
};

// Splits the text into lines of at most width pixels as measurer measures them.
BookText ReadBookText(UIWindow& measurer, const std::string& text, int width);
// The text without its "^RRGGBB" colour codes.
std::string StripColorCodes(const std::string& text);
// The registry key of the player's bookmarks on this server.
std::string BookmarkKeyPath();

class UIBookWnd : public UIFrameWnd {
public:
    static constexpr int kLinesPerPage = 19;
    static constexpr int kReadStepMs = 4000;
    // lparam of UM_OPENBOOK that asks for pages; other values read aloud.
    static constexpr int kPageMode = 228;
    enum : int { ID_PREVPAGE = 295, ID_NEXTPAGE = 296, ID_BOOKMARK = 297 };

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    static void SaveBookmark(const std::string& title, int page);
    // 1 when none is stored.
    static int LoadBookmark(const std::string& title);

    UITextViewer* m_viewer = nullptr;
    UITransBalloonText* m_balloon = nullptr;
    std::string m_title;
    int32_t m_lineCount = 0;
    int32_t m_pageCount = 0;
    int32_t m_page = 1;
    int32_t m_readIndex = -1;
    uint32_t m_lastReadTime = 0;
    bool m_readingAloud = false;
    int32_t m_backR = 0, m_backG = 0, m_backB = 0;
    std::vector<std::string> m_lines;
    std::array<UISpriteButton*, 4> m_buttons{};

private:
    void OpenBook(const char* idText, intptr_t mode, int page);
    void ShowPage(int page);
    void ToggleReadAloud(int page);
    void StopReading();
    void RemoveBalloon();
    void ReadNextLine();
    // wparam 0 asks for the bookmark; a page past the last is the first.
    int ChosenPage(int page) const;
};

UIWindow* NewBookWindow(int id);
