// The book reader: the text split into pages, the colour line, the bookmark kept per
// book and character, the page buttons and the reading aloud a line a turn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/globals.h"
#include "platform/os/registry.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/items/book_wnd.h"
#include "windows/shops/economy_windows.h"

namespace {

// Checks the book text functions on plain strings and the book window on files written into a
// temporary game folder. The window is driven by UM_OPENBOOK: page mode shows a page at a time and
// takes the page buttons and arrow keys, while the mode 229 used here hides the window and reads
// lines into a balloon as OnProcess is called and the fake clock moves on. A requested page of 0
// means the stored bookmark, which is kept in the registry under the server and character names.
// ColourCase pairs a file's text with the colour and lines expected from it.
struct ColourCase {
    const char* name;
    const char* text;
    bool hasColour;
    int red, green, blue;
    std::vector<std::string> lines;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class BookColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(BookColour, ALeadingPercentLineGivesThePageColourAndIsDropped) {
    const ColourCase& c = GetParam();
    UIWindow measurer;
    measurer.Create(600, 40);
    const BookText book = ReadBookText(measurer, c.text, 500);
    EXPECT_EQ(book.hasColour, c.hasColour);
    // The three parts are compared only when a colour was found; without one they carry no
    // meaning.
    if (c.hasColour) {
        EXPECT_EQ(book.red, c.red);
        EXPECT_EQ(book.green, c.green);
        EXPECT_EQ(book.blue, c.blue);
    }
    EXPECT_EQ(book.lines, c.lines);
}

// Each pair of characters is one colour part: FF is 255, 80 is 128. A character that is no hex
// digit counts as zero, so "zz" is 0, "12" is 18 and "G1" is 1. In the short line "F" with the
// carriage return gives 240, and the "A" used for the green part is still kept as the first line.
INSTANTIATE_TEST_SUITE_P(
    Files, BookColour,
    ::testing::Values(ColourCase{"HexPairs", "%FF8000\r\nA\r\nB", true, 255, 128, 0, {"A", "B"}},
                      ColourCase{"LowerCase", "%0a0b0c\r\nA", true, 10, 11, 12, {"A"}},
                      ColourCase{"NoDigitIsZero", "%zz12G1\r\nA", true, 0, 18, 1, {"A"}},
                      // The six characters are read past the line end: "\n" is no digit, "A" is 10.
                      ColourCase{"ShortLine", "%F\r\nA", true, 240, 10, 0, {"A"}},
                      ColourCase{"Plain", "A\r\nB", false, 0, 0, 0, {"A", "B"}},
                      ColourCase{"Empty", "", false, 0, 0, 0, {}}),
    tol::test::NameFromLabel(&ColourCase::name));

// A code is a caret and exactly six hex digits. Too few digits, or a letter such as G, leave the
// text as it is, caret included. A code at the very end must go without anything following it.
TEST(BookText, ColourCodesAreTakenOutOfReadLines) {
    EXPECT_EQ(StripColorCodes("^FF0000red^000000 text"), "red text");
    EXPECT_EQ(StripColorCodes("^12 short"), "^12 short");
    EXPECT_EQ(StripColorCodes("^GG0000x"), "^GG0000x");
    EXPECT_EQ(StripColorCodes("end^ABCDEF"), "end");
}

// Lines "L1" .. "Ln" with CRLF, as book files are written.
std::string Lines(int n, const char* prefix = "L") {
    std::string text;
    // The last line gets no line break, so a text of n lines is not counted as n + 1.
    for (int i = 1; i <= n; ++i) text += std::string(prefix) + std::to_string(i) + (i < n ? "\r\n" : "");
    return text;
}

constexpr int kBook = 7001;
constexpr const char* kBookTitle = "Old Tale";

class BookWnd : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // The registry path and the names are saved before they are replaced, since the bookmark
        // functions read them from these globals on each call.
        m_restore.Save(g_itemTable, g_regPath, g_session.m_serverName, g_session.m_charName, g_useCharsetTag);
        // The process id keeps test runs that go on at the same time out of each other's
        // bookmarks.
        g_regPath = "Software\\tolclient-book-test-" + std::to_string(::getpid());
        g_session.m_serverName = "Demo";
        std::snprintf(g_session.m_charName, sizeof g_session.m_charName, "%s", "Aster");
        g_useCharsetTag = 0;
        g_itemTable[kBook].m_identifiedName = kBookTitle;
        // The next item number has a title but never a file, which is what the missing-book test
        // needs.
        g_itemTable[kBook + 1].m_identifiedName = "Missing";
        // Also cleared at the start, because a run that was cut short could have left bookmarks
        // under the same path.
        tol::os::RegDeleteTree(tol::os::Hive::LocalMachine, g_regPath);
    }
    void TearDown() override {
        ItemWindowTest::TearDown();
        // This relies on g_regPath still being the test's own path, so the saved value must not be
        // put back before this line, or the delete would hit another key.
        tol::os::RegDeleteTree(tol::os::Hive::LocalMachine, g_regPath);
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }

    // Writes the file first, as the window reads it while handling UM_OPENBOOK. The id travels as
    // a pointer to text, which is why m_id is a member and not a temporary. The result is null if
    // no window was made, and callers check for that.
    UIBookWnd* Open(const std::string& text, intptr_t mode = UIBookWnd::kPageMode, intptr_t page = 1) {
        m_folder.write("data/book/" + std::to_string(kBook) + ".txt", text);
        auto* w = dynamic_cast<UIBookWnd*>(g_windowMgr.MakeWindow(WID_BOOKWND));
        if (w) w->SendMsg(nullptr, UM_OPENBOOK, reinterpret_cast<intptr_t>(m_id.c_str()), mode, page, 0);
        return w;
    }
    // The viewer may not exist, in which case nothing is shown and the list is empty.
    static std::vector<std::string> Shown(UIBookWnd* w) {
        return w->m_viewer ? w->m_viewer->m_items : std::vector<std::string>{};
    }

    tol::test::GameFolder m_folder;
    tol::test::FakeClock m_clock{200000};
    const std::string m_id = std::to_string(kBook);
};

// A page holds 19 lines, so 20 lines give a full page and a second one with L20 alone. At either
// end the buttons keep the page and its lines as they are.
TEST_F(BookWnd, TwentyLinesMakeTwoPagesAndThePageButtonsStopAtTheEnds) {
    UIBookWnd* w = Open(Lines(20));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_title, kBookTitle);
    EXPECT_EQ(w->m_lineCount, 20);
    EXPECT_EQ(w->m_pageCount, 2);
    EXPECT_EQ(w->m_page, 1);
    EXPECT_EQ(Shown(w).size(), 19u);
    EXPECT_EQ(Shown(w).front(), "L1");

    w->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_PREVPAGE, 0, 0, 0);
    EXPECT_EQ(w->m_page, 1);
    w->SendMsg(nullptr, UM_ARROWRIGHT, 0, 0, 0, 0);
    EXPECT_EQ(w->m_page, 2);
    EXPECT_EQ(Shown(w), std::vector<std::string>{"L20"});
    w->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_NEXTPAGE, 0, 0, 0);
    EXPECT_EQ(w->m_page, 2);
    EXPECT_EQ(Shown(w), std::vector<std::string>{"L20"});
    w->SendMsg(nullptr, UM_ARROWLEFT, 0, 0, 0, 0);
    EXPECT_EQ(w->m_page, 1);
}

TEST_F(BookWnd, ClosingKeepsThePageAndTheBookmarkOpensIt) {
    UIBookWnd* w = Open(Lines(50));
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UM_SHOWBOOKPAGE, 3, 0, 0, 0);
    w->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_BOOKWND), nullptr);
    EXPECT_EQ(UIBookWnd::LoadBookmark(kBookTitle), 3);
    tol::os::RegKey key;
    // The title serves as the value name below the server and character keys, so each character
    // keeps a page of its own for the same book.
    ASSERT_TRUE(key.Open(tol::os::Hive::LocalMachine, g_regPath + "\\BookMark\\Demo\\Aster"));
    uint32_t stored = 0;
    EXPECT_TRUE(key.QueryDword(kBookTitle, stored));
    EXPECT_EQ(stored, 3u);

    UIBookWnd* again = Open(Lines(50), UIBookWnd::kPageMode, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_page, 3);
    EXPECT_EQ(Shown(again).front(), "L39");
    EXPECT_EQ(UIBookWnd::LoadBookmark("never read"), 1);
}

// 30 lines make 2 pages, and a bookmark of 9 leads to the first page and not to the last.
TEST_F(BookWnd, ABookmarkPastAShorterBookOpensTheFirstPage) {
    UIBookWnd::SaveBookmark(kBookTitle, 9);
    UIBookWnd* w = Open(Lines(30), UIBookWnd::kPageMode, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_page, 1);
}

// A stored bookmark below the first page (a damaged or edited settings file): the
// pages show nothing until a page key turns to the first, and reading aloud starts at
// the first line.
TEST_F(BookWnd, ABookmarkBelowTheFirstPageShowsNoLinesUntilAPageKey) {
    for (const uint32_t stored : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(stored);
        tol::os::RegKey key;
        ASSERT_TRUE(key.Create(tol::os::Hive::LocalMachine, BookmarkKeyPath()));
        ASSERT_TRUE(key.SetDword(kBookTitle, stored));

        UIBookWnd* w = Open(Lines(40), UIBookWnd::kPageMode, 0);
        ASSERT_NE(w, nullptr);
        // The stored value is unsigned but the page is signed, so 0xFFFFFFFF is read as -1 and
        // 0x80000000 as the lowest int. Both lie below page 1, as 0 does.
        EXPECT_EQ(w->m_page, static_cast<int32_t>(stored));
        EXPECT_TRUE(Shown(w).empty());
        w->SendMsg(nullptr, UM_COMMAND, UIBookWnd::ID_PREVPAGE, 0, 0, 0);
        EXPECT_EQ(w->m_page, 1);
        ASSERT_FALSE(Shown(w).empty());
        EXPECT_EQ(Shown(w).front(), "L1");
        g_windowMgr.DeleteWindow(WID_BOOKWND);

        UIBookWnd* aloud = Open(Lines(40), 229, 0);
        ASSERT_NE(aloud, nullptr);
        // Page 2 starts reading at index 19, so by the same count a page below 1 would give a
        // negative index. It has to be held at 0.
        EXPECT_EQ(aloud->m_readIndex, 0);
        g_windowMgr.DeleteWindow(WID_BOOKWND);
    }
}

TEST_F(BookWnd, OpeningTheShownBookInPagesAgainChangesNothing) {
    UIBookWnd* w = Open(Lines(40));
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UM_SHOWBOOKPAGE, 2, 0, 0, 0);
    // The file is changed on disk so that a second reading would show: the line count would fall
    // to 5. It stays at 40, and the page stays at 2 although 1 is asked for.
    m_folder.write("data/book/" + m_id + ".txt", Lines(5, "X"));
    w->SendMsg(nullptr, UM_OPENBOOK, reinterpret_cast<intptr_t>(m_id.c_str()), UIBookWnd::kPageMode, 1, 0);
    EXPECT_EQ(w->m_page, 2);
    EXPECT_EQ(w->m_lineCount, 40);
}

TEST_F(BookWnd, AMissingBookFileChangesOnlyTheTitle) {
    UIBookWnd* w = Open(Lines(40));
    ASSERT_NE(w, nullptr);
    const std::string missing = std::to_string(kBook + 1);
    w->SendMsg(nullptr, UM_OPENBOOK, reinterpret_cast<intptr_t>(missing.c_str()), UIBookWnd::kPageMode, 1, 0);
    EXPECT_EQ(w->m_title, "Missing");
    EXPECT_EQ(w->m_lineCount, 40);
    // The old text remains: 40 lines fill two pages of 19 and leave 2 lines for a third.
    EXPECT_EQ(w->m_pageCount, 3);
    EXPECT_EQ(Shown(w).front(), "L1");
}

TEST_F(BookWnd, ReadingAloudSkipsOneEmptyLineATurnAndClosesAfterTheLast) {
    // The text has four lines, two of them empty. The first empty one is skipped and the second is
    // spoken as a single space, so three turns are enough to reach "two".
    UIBookWnd* w = Open("one\r\n\r\n\r\ntwo", 229, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->m_readingAloud);
    EXPECT_EQ(w->GetShow(), 0);
    // The page keys do nothing while reading.
    w->SendMsg(nullptr, UM_ARROWRIGHT, 0, 0, 0, 0);
    EXPECT_TRUE(w->m_readingAloud);

    std::vector<std::string> read;
    for (int turn = 0; turn < 3; ++turn) {
        // The first line does not wait, so one tick is enough for it. Later lines need more than
        // four seconds since the one before.
        m_clock.Advance(turn == 0 ? 1 : 4001);
        w->OnProcess();
        ASSERT_NE(w->m_balloon, nullptr);
        read.push_back(w->m_balloon->GetLines().empty() ? "" : w->m_balloon->GetLines().front());
        m_clock.Advance(1000);
        // If this call took a line too early, that line would be missing from the list and the
        // comparison below would fail.
        w->OnProcess();  // within the four seconds: nothing
    }
    EXPECT_EQ(read, (std::vector<std::string>{"one", " ", "two"}));
    // The last line keeps the window for its full time; only the next turn, with no line left,
    // closes it.
    EXPECT_EQ(g_windowMgr.GetWindow(WID_BOOKWND), w);
    m_clock.Advance(4001);
    w->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(WID_BOOKWND), nullptr);
}

TEST_F(BookWnd, ReadingAloudStartsAtThePageAsked) {
    UIBookWnd* w = Open(Lines(40), 229, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_readIndex, 19);
    m_clock.Advance(1);
    w->OnProcess();
    ASSERT_NE(w->m_balloon, nullptr);
    EXPECT_EQ(w->m_balloon->GetLines(), std::vector<std::string>{"L20"});
    // Stopping takes away the balloon as well as the window, even though most of the book is still
    // unread.
    w->SendMsg(nullptr, UM_STOPBOOKREADING, 0, 0, 0, 0);
    EXPECT_EQ(w->m_balloon, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_BOOKWND), nullptr);
}

}  // namespace
