/*
 * Checks the three chat history boxes: how they store, wrap, trim, scroll, draw and save lines,
 * and how log file names are formed. A box keeps two stores: display lines, each with a colour and
 * a speaker name, and unwrapped entries from which the display lines can be rebuilt at a new
 * width. Callers feed both, first the raw entry and then the wrapped text. Both stores drop their
 * older half when a 241st item arrives, and the scroll position must stay in step with the display
 * lines. Reports go to an owner window that records them.
 */
#include "ui/controls/chat_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "tests/ui/controls/list_test_support.h"
#include "ui/controls/scroll_bar.h"

namespace {

using tol::test::DrawsOn;
using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Stored;

// Boxes of 100 x 140 (10 rows of 14); lines wrap at 100 - 16 = 84 pixels, 14 glyphs.
class ChatBoxTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        owner.Create(300, 300);
    }
    void TearDown() override {
        // The flag is global and the drawing test sets it, so it is reset here to keep later tests
        // drawing from the left.
        g_uiRightToLeftText = 0;
        ControlTest::TearDown();
    }

    // Creates any of the three kinds on the heap and gives it to the owner; the default place and
    // size are those the row and wrap figures above assume.
    template <typename Box = UIChatHisBox>
    Box& Make(int x = 10, int y = 10, int w = 100, int h = 140) {
        auto* box = new Box;
        box->CreateAt(x, y, w, h, 0);
        owner.AddChild(box);
        return *box;
    }
    // Covers from up to but not including to. Text, colour and name all carry the line's number,
    // so after a trim the checks can see which lines are left and whether the three lists still
    // match.
    static void AddLines(UIChatHisBox& box, int from, int to) {
        for (int i = from; i < to; ++i)
            box.AddLine(("l" + std::to_string(i)).c_str(), i, ("n" + std::to_string(i)).c_str());
    }

    Recorder owner;
};

TEST_F(ChatBoxTest, KindsAndTheirBars) {
    UIChatHisBox& one = Make();
    UIChatHisBox2& two = Make<UIChatHisBox2>();
    UIChatHisBox3& three = Make<UIChatHisBox3>();
    EXPECT_EQ(one.m_itemSpacing, 14);
    EXPECT_EQ(one.m_isTransParent, 1) << "the main box is always transparent";
    EXPECT_EQ(two.m_isTransParent, 0);
    EXPECT_EQ(three.m_isTransParent, 0);
    EXPECT_TRUE(one.IsPassThrough());
    EXPECT_FALSE(two.IsPassThrough());
    EXPECT_FALSE(three.IsPassThrough());
    EXPECT_NE(dynamic_cast<UIScrollBar2*>(one.m_vertScrollBar), nullptr);
    EXPECT_NE(dynamic_cast<UIScrollBar2*>(one.m_horzScrollBar), nullptr);
    // The second kind is the odd one out: its horizontal bar is of the UIScrollBar2 type but its
    // vertical one is not.
    EXPECT_EQ(dynamic_cast<UIScrollBar2*>(two.m_vertScrollBar), nullptr);
    EXPECT_NE(dynamic_cast<UIScrollBar2*>(two.m_horzScrollBar), nullptr);
    EXPECT_NE(dynamic_cast<UIScrollBar3*>(three.m_vertScrollBar), nullptr);
    // The bars are 10 thick and lie along the right and bottom edges: 100 - 10 = 90 and 140 - 10 =
    // 130. After the resize to 120 x 100 they move to 110 and 90.
    EXPECT_EQ(three.m_vertScrollBar->GetX(), 90);
    EXPECT_EQ(three.m_horzScrollBar->GetY(), 130);
    three.Resize(120, 100);
    EXPECT_EQ(three.m_vertScrollBar->GetX(), 110);
    EXPECT_EQ(three.m_horzScrollBar->GetY(), 90);
    EXPECT_EQ(three.m_horzScrollBar->GetWidth(), 110);
}

TEST_F(ChatBoxTest, TheLineLimitDropsTheOlderHalf) {
    UIChatHisBox& box = Make();
    // 240 lines still fit. The next one first removes the oldest 120 and is then appended, which
    // leaves 240 - 120 + 1 = 121.
    AddLines(box, 0, 240);
    ASSERT_EQ(box.GetLineCount(), 240);
    AddLines(box, 240, 241);
    ASSERT_EQ(box.GetLineCount(), 121) << "the newer 120 and the new one";
    EXPECT_EQ(box.GetLineText(0), "l120");
    EXPECT_EQ(box.GetLineText(120), "l240");
    EXPECT_EQ(box.m_lineColors.front(), 120);
    EXPECT_EQ(box.GetLineName(120), "n240");
    EXPECT_EQ(box.m_lineNames.size(), 121u);
    EXPECT_EQ(box.m_vertScrollPos, 121 - 10) << "at the bottom the view follows";
}

TEST_F(ChatBoxTest, TheViewFollowsOnlyFromTheBottom) {
    UIChatHisBox& box = Make();
    AddLines(box, 0, 30);
    EXPECT_EQ(box.m_vertScrollPos, 20);
    EXPECT_EQ(box.m_vertScrollBar->GetPos(), 20);
    // The return value is the distance really moved, here from 20 to 15.
    EXPECT_EQ(box.SendMsg(&owner, UM_SCROLL, -5, 0, 0, 0), -5);
    AddLines(box, 30, 35);
    EXPECT_EQ(box.m_vertScrollPos, 15) << "scrolled up: the user stays where they are";
    // With 35 lines and 10 rows the last position is 25, so from 15 a request for 100 moves just
    // 10.
    EXPECT_EQ(box.SendMsg(&owner, UM_SCROLL, 100, 0, 0, 0), 10);
    AddLines(box, 35, 36);
    EXPECT_EQ(box.m_vertScrollPos, 26);

    UIChatHisBox3& mail = Make<UIChatHisBox3>();
    mail.m_followBottom = 0;
    // 15 lines in 10 rows would put a following view at 5; with m_followBottom at 0 it stays at
    // the top.
    for (int i = 0; i < 15; ++i) mail.AddLine3("x", 0);
    EXPECT_EQ(mail.m_vertScrollPos, 0) << "the mail reader follows only when asked";
    EXPECT_EQ(mail.GetLineName(3), "");
}

// Scrolled up when the older half goes, the view keeps the lines it showed; scrolled
// back down, it follows the new lines again.
TEST_F(ChatBoxTest, AScrolledUpViewKeepsItsLinesWhenTheOlderHalfGoes) {
    UIChatHisBox& box = Make();
    AddLines(box, 0, 240);
    ASSERT_EQ(box.m_vertScrollPos, 230);
    box.SendMsg(&owner, UM_SCROLL, -100, 0, 0, 0);
    ASSERT_EQ(box.GetLineText(box.m_vertScrollPos), "l130");
    AddLines(box, 240, 241);
    ASSERT_EQ(box.GetLineCount(), 121);
    // 120 lines went from the front, so the position drops by the same amount: 130 - 120 = 10.
    EXPECT_EQ(box.m_vertScrollPos, 10);
    EXPECT_EQ(box.GetLineText(box.m_vertScrollPos), "l130") << "the same line on top";
    EXPECT_EQ(box.m_vertScrollBar->GetPos(), 10);
    // The request is cut to the last position, 121 - 10 = 111, which counts as the bottom and
    // turns following on again.
    box.SendMsg(&owner, UM_SCROLL, 1000, 0, 0, 0);
    EXPECT_TRUE(box.IsAtBottom());
    AddLines(box, 241, 242);
    EXPECT_EQ(box.m_vertScrollPos, 122 - 10) << "back at the bottom the view follows";
}

TEST_F(ChatBoxTest, LongEntriesWrapWithTheirColourAndName) {
    UIChatHisBox& box = Make();
    box.AddWrappedText(std::string(30, 'a').c_str(), 0xFF00, "bob");
    // 30 glyphs at 14 a line make 14 + 14 + 2; each piece repeats the colour and name of the whole
    // entry, so a click on any of them finds the speaker.
    ASSERT_EQ(box.GetLineCount(), 3);
    EXPECT_EQ(box.GetLineText(0), std::string(14, 'a'));
    EXPECT_EQ(box.GetLineText(2), "aa");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(box.m_lineColors[static_cast<size_t>(i)], 0xFF00);
        EXPECT_EQ(box.GetLineName(i), "bob");
    }
    box.AddWrappedText("short", 1, nullptr);
    EXPECT_EQ(box.GetLineName(3), "") << "a null name is stored empty";
    // An index past the last line gives an empty name.
    EXPECT_EQ(box.GetLineName(99), "");
}

TEST_F(ChatBoxTest, ResizingRewrapsStoredEntriesOnlyWhenAsked) {
    UIChatHisBox& box = Make();
    const std::string entry(40, 'b');
    // The raw entry and its display lines are added by separate calls. A rewrap reads the raw
    // entries, so text added without this call would not come back after one.
    box.StoreRawLine(entry.c_str(), 5, "ann");
    box.AddWrappedText(entry.c_str(), 5, "ann");
    ASSERT_EQ(box.GetLineCount(), 3);  // 14 + 14 + 12

    // 216 - 16 = 200 pixels hold 33 glyphs, so a rewrap would give two lines; three shows that
    // none took place.
    box.SetSize(216, 140, false);
    EXPECT_EQ(box.GetLineCount(), 3) << "without rewrap the old wrapping stays";
    box.SetSize(216, 140, true);
    EXPECT_EQ(box.GetLineCount(), 3) << "the same width does not rewrap";
    // Back to a narrow width without a rewrap, so that the next call is a real change of width.
    box.SetSize(100, 140, false);
    box.SetSize(256, 140, true);  // 240 pixels: the whole entry on one line
    ASSERT_EQ(box.GetLineCount(), 1);
    EXPECT_EQ(box.GetLineText(0), entry);
    EXPECT_EQ(box.GetLineName(0), "ann");
    EXPECT_EQ(box.m_lineColors[0], 5);
}

TEST_F(ChatBoxTest, TheEntryStoreHalvesAndRewraps) {
    UIChatHisBox& box = Make();
    for (int i = 0; i < 240; ++i) {
        const std::string t = "e" + std::to_string(i);
        box.StoreRawLine(t.c_str(), i, "");
        box.AddWrappedText(t.c_str(), i, "");
    }
    box.StoreRawLine("e240", 240, "");
    ASSERT_EQ(box.m_entryTexts.size(), 121u);
    EXPECT_EQ(box.m_entryTexts.front(), "e120");
    EXPECT_EQ(box.m_entryColors.front(), 120);
    // The trim rebuilds the display from the 120 entries that are kept, before the new one is
    // stored.
    EXPECT_EQ(box.GetLineCount(), 120) << "re-wrapped from the kept half; the new entry shows when added";
    EXPECT_EQ(box.GetLineText(0), "e120");

    UIChatHisBox& copy = Make(0, 0, 40, 140);  // 24 pixels: 4 glyphs a line
    // The copy wraps the entries at its own width instead of taking over the display lines. "e120"
    // is exactly 4 glyphs, so 121 entries give 121 lines, one more than the source shows.
    copy.CopyFrom(box);
    EXPECT_EQ(copy.m_entryTexts.size(), 121u);
    EXPECT_EQ(copy.GetLineCount(), 121);
    box.ClearItems();
    EXPECT_EQ(box.GetLineCount(), 0);
    EXPECT_TRUE(box.m_lineColors.empty());
    EXPECT_TRUE(box.m_lineNames.empty());
    EXPECT_EQ(box.m_entryTexts.size(), 121u) << "a clear keeps the entries";
    EXPECT_EQ(box.m_curItem, -1);
}

TEST_F(ChatBoxTest, DoubleClickReportsTheSpeaker) {
    UIChatHisBox& box = Make();
    box.AddLine("hello", 0, "kim");
    box.AddLine("system", 0, "");
    // Rows are 14 high: y 16 falls in row 1, y 3 in row 0, and y 100 in row 7, where there is no
    // line, so the current item becomes -1.
    box.OnLBtnDown(5, 16);
    EXPECT_EQ(box.m_curItem, 1);
    box.OnLBtnDblClk(5, 16);
    EXPECT_TRUE(owner.msgs.empty()) << "a line without a name does not react";
    box.OnLBtnDown(5, 3);
    box.OnLBtnDblClk(5, 3);
    ASSERT_EQ(owner.msgs.size(), 1u);
    EXPECT_EQ(owner.msgs[0].msg, UM_COMMAND);
    EXPECT_EQ(owner.msgs[0].wparam, kChatNameCommand);
    // The lparam holds a pointer to the name's characters, not a number.
    EXPECT_STREQ(reinterpret_cast<const char*>(owner.msgs[0].lparam), "kim");
    box.OnLBtnDown(5, 100);
    EXPECT_EQ(box.m_curItem, -1);
}

TEST_F(ChatBoxTest, DrawingTheThreeLooks) {
    UIChatHisBox& one = Make();
    one.AddLine("hi", 0x00FF00, "");
    one.m_curItem = 0;
    one.OnDraw();
    auto draws = DrawsOn(metrics, one);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].colour, 0u) << "a black copy first";
    EXPECT_EQ(draws[0].x, 3);
    EXPECT_EQ(draws[0].y, 4);
    EXPECT_EQ(draws[1].colour, 0x00FF00u);
    EXPECT_EQ(draws[1].x, 2);
    EXPECT_EQ(draws[1].y, 3);
    EXPECT_EQ(PixelAt(one, 50, 5), kColorKey) << "no selection, no background";
    // Drawing the main box also tells its owner, with UM_TABCAPTIONCHANGED; the second kind sends
    // nothing when drawn.
    ASSERT_EQ(owner.msgs.size(), 1u);
    EXPECT_EQ(owner.msgs[0].msg, UM_TABCAPTIONCHANGED);
    EXPECT_EQ(owner.msgs[0].sender, &one);

    one.Move(-1, 10);
    owner.msgs.clear();
    one.OnDraw();
    EXPECT_TRUE(owner.msgs.empty()) << "only while x and y are not negative";

    g_serviceType = ServiceType::Uae;
    g_uiRightToLeftText = 1;
    metrics.draws.clear();
    one.OnDraw();
    draws = DrawsOn(metrics, one);
    ASSERT_EQ(draws.size(), 2u);
    // Laid out from the right edge: two glyphs are 12 wide, so the text starts at 100 - 12 - 19 =
    // 69 and its black copy stays one pixel to the right, at 70.
    EXPECT_EQ(draws[0].x, 100 - 12 - 18);
    EXPECT_EQ(draws[1].x, 100 - 12 - 19);

    UIChatHisBox2& two = Make<UIChatHisBox2>();
    two.m_backR = 10;
    two.m_backG = 20;
    two.m_backB = 30;
    two.AddLine("a", 7, "x");
    two.AddLine("b", 8, "y");
    owner.msgs.clear();
    two.OnDraw();
    draws = DrawsOn(metrics, two);
    ASSERT_EQ(draws.size(), 2u) << "once per line";
    EXPECT_EQ(draws[1].x, 100 - 6 - 19);
    // The second row starts at 14, and the text sits 3 pixels below the top of its row.
    EXPECT_EQ(draws[1].y, 17);
    EXPECT_EQ(draws[1].colour, 8u);
    // Red is the low byte and blue the high one, so 10, 20, 30 is packed as 30, 20, 10.
    EXPECT_EQ(PixelAt(two, 50, 100), Stored(30 << 16 | 20 << 8 | 10));
    EXPECT_TRUE(owner.msgs.empty());

    g_serviceType = ServiceType::Korea;
    UIChatHisBox3& three = Make<UIChatHisBox3>();
    // Spacing and font height differ on purpose: a second line at 14 + 3 = 17 follows the font
    // height, where the spacing would give 21.
    three.m_itemSpacing = 18;
    three.m_fontHeight = 14;
    three.m_bgR = 200;
    three.AddLine3("m1", 3);
    three.AddLine3("m2", 4);
    three.OnDraw();
    draws = DrawsOn(metrics, three);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].x, 2);
    EXPECT_EQ(draws[1].y, 17) << "rows are 14 apart whatever the line height";
    EXPECT_EQ(draws[1].height, 14);
    EXPECT_EQ(PixelAt(three, 50, 100), Stored(255 << 16 | 255 << 8 | 200));
    three.m_isTransParent = 1;
    // The owner's flag is cleared so that the check below shows that drawing a transparent box
    // marks the window behind it for repainting.
    owner.m_isDirty = 0;
    three.OnDraw();
    EXPECT_EQ(PixelAt(three, 50, 100), kColorKey);
    EXPECT_TRUE(owner.IsDirty());
}

TEST_F(ChatBoxTest, PrefixedMailLines) {
    UIChatHisBox3& mail = Make<UIChatHisBox3>(0, 0, 112, 140);
    // 112 - 1 * 12 * 2 = 88 pixels: 14 glyphs a line.
    mail.AddTextWithPrefix("abc\r\ndef", 9, ">");
    mail.AddTextWithPrefix(std::string(20, 'z').c_str(), 9, ">");
    ASSERT_EQ(mail.GetLineCount(), 4);
    EXPECT_EQ(mail.GetLineText(0), ">abc") << "the return is cut off";
    EXPECT_EQ(mail.GetLineText(1), ">def");
    // The prefix goes in front of each wrapped piece and is not counted in the 14 glyphs, so a
    // full line holds 15; 20 letters split into 14 and 6.
    EXPECT_EQ(mail.GetLineText(2), ">" + std::string(14, 'z'));
    EXPECT_EQ(mail.GetLineText(3), ">zzzzzz");
    EXPECT_EQ(mail.m_lineColors[3], 9);
}

TEST_F(ChatBoxTest, ResizeShowsTheNewestLines) {
    UIChatHisBox& box = Make();
    AddLines(box, 0, 30);
    box.SendMsg(&owner, UM_SCROLL, -10, 0, 0, 0);
    // 70 / 14 = 5 rows, so the view jumps to 30 - 5 = 25 although it had been scrolled up to 10.
    box.Resize(120, 70);  // 5 rows
    EXPECT_EQ(box.m_vertScrollPos, 25);
    EXPECT_EQ(box.m_vertScrollBar->GetPos(), 25);
    EXPECT_EQ(box.m_vertScrollBar->GetX(), 107);
    // 600 pixels hold 42 rows, more than the 30 lines, so the position stops at 0 instead of going
    // negative.
    box.Resize(120, 600);
    EXPECT_EQ(box.m_vertScrollPos, 0);
    EXPECT_EQ(box.m_vertScrollBar->GetPos(), 0);
}

TEST_F(ChatBoxTest, ShowingRepaintsAndRightClicksReachTheWindow) {
    UIChatHisBox& box = Make();
    box.m_isDirty = 0;
    box.SetShow(0);
    EXPECT_FALSE(box.IsDirty());
    EXPECT_EQ(box.GetShow(), 0);
    box.SetShow(1);
    EXPECT_TRUE(box.IsDirty());

    struct RightLog : UIWindow {
        void OnRBtnUp(int x, int y) override { at.push_back({x, y}); }
        std::vector<std::pair<int, int>> at;
    } window;
    window.Create(200, 200);
    auto* two = new UIChatHisBox2;
    two->CreateAt(15, 25, 100, 100, 1);
    window.AddChild(two);
    two->OnRBtnUp(3, 4);
    ASSERT_EQ(window.at.size(), 1u);
    // The point is passed on in the window's own coordinates: 3 + 15 = 18 and 4 + 25 = 29.
    EXPECT_EQ(window.at[0], std::make_pair(18, 29));
}

// ---- Saving and log names ----

using ChatLogTest = ChatBoxTest;

TEST_F(ChatLogTest, SaveWritesEveryDisplayLine) {
    UIChatHisBox& box = Make();
    // A box without lines still succeeds and leaves an empty file behind.
    EXPECT_EQ(box.SaveToFile("empty.txt"), 1);
    EXPECT_TRUE(game.exists("empty.txt"));
    EXPECT_EQ(game.read("empty.txt"), "");

    box.AddWrappedText(std::string(20, 'q').c_str(), 0, "");
    box.AddLine("end", 0, "");
    // The old contents are longer than the new ones, so leftovers would show if the file were not
    // cut first.
    game.write("two.txt", "old contents that are longer");
    EXPECT_EQ(box.SaveToFile("two.txt"), 1);
    // Saving follows the display lines, so a wrapped entry is broken in the file as well, and the
    // last line also ends with a newline.
    EXPECT_EQ(game.read("two.txt"), std::string(14, 'q') + "\n" + std::string(6, 'q') + "\nend\n");

    // Saving returns 0 when the folder is missing, and likewise for a path that climbs out of the
    // game folder or a null name.
    EXPECT_EQ(box.SaveToFile("missing\\folder\\x.txt"), 0);
    EXPECT_EQ(box.SaveToFile("..\\outside.txt"), 0);
    EXPECT_FALSE(game.exists("../outside.txt"));
    EXPECT_EQ(box.SaveToFile(nullptr), 0);
}

TEST_F(ChatLogTest, LogPathsTakeTheFirstFreeName) {
    struct Case {
        ChatLogKind kind;
        const char* name;
        const char* first;
        const char* second;
        const char* third;
    } cases[] = {
        {ChatLogKind::Room, "Party", "Chat\\Party.txt", "Chat\\Party001.txt", "Chat\\Party002.txt"},
        {ChatLogKind::Whisper, "kim", "Whisper\\kim.txt", "Whisper\\kim001.txt", "Whisper\\kim002.txt"},
        {ChatLogKind::Tab, "General", "Chat\\Chat_General.txt", "Chat\\Chat_General_001.txt",
         "Chat\\Chat_General_002.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIChatHisBox& box = Make();
        box.AddLine(c.name, 0, "");
        // Saving after each call takes the name just returned, which pushes the next call to 001
        // and then 002. ChatLogPath has to make the folder itself, as saving into a missing one
        // fails.
        for (const char* expected : {c.first, c.second, c.third}) {
            const std::string path = ChatLogPath(c.kind, c.name);
            EXPECT_EQ(path, expected);
            ASSERT_EQ(box.SaveToFile(path.c_str()), 1);
        }
    }
    EXPECT_TRUE(game.exists("Whisper/kim001.txt"));
    EXPECT_EQ(game.read("Chat/Party.txt"), "Party\n");
}

TEST_F(ChatLogTest, NamesThatWouldLeaveTheFolderAreRefused) {
    // Two dots in a row are refused anywhere in the name, even inside "x..y", and so are both
    // slashes and the colon.
    for (const char* bad : {"..", "..\\..\\evil", "a/b", "a\\b", "c:x", "x..y", "/abs"}) {
        EXPECT_FALSE(IsChatLogName(bad)) << bad;
        EXPECT_EQ(ChatLogPath(ChatLogKind::Whisper, bad), "") << bad;
    }
    // A single dot, spaces, bytes above 0x7F and even an empty name are accepted.
    for (const char* good : {"kim", "", "a.b", "\xB1\xE8\xC3\xB6\xBC\xF6", "name with spaces"})
        EXPECT_TRUE(IsChatLogName(good)) << good;
    EXPECT_FALSE(game.exists("Whisper")) << "a refused name makes no folder";

    // A file where the folder should be: the folder can be neither found nor made.
    game.write("Chat", "not a folder");
    EXPECT_EQ(ChatLogPath(ChatLogKind::Room, "room"), "");
}

}  // namespace
