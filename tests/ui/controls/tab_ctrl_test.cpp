/*
 * Drives a tab strip through presses, drags, renames and drawing, and checks its fields, its
 * pixels and the messages its owner gets. Make adds a strip to the owner and calls Init, then
 * AddTab sizes it to the captions. A press selects a tab and takes the mouse capture, which drag
 * reports depend on; a double click opens the rename edit, whose UM_ENTER comes back through the
 * strip's SendMsg. Expected sizes rest on 6 pixels a byte along a row and 12 a character down a
 * column.
 */
#include "ui/controls/tab_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/msg_str.h"
#include "tests/ui/controls/list_test_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::DrawsOn;
using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Stored;

// Four different values, so that a pixel tells which of the strip's colours painted it.
constexpr uint32_t kSelFill = 0x0000C0, kFill = 0x00C000, kFrame = 0xC00000, kInner = 0x404040;

struct Box {
    std::string text;
    int type;
    std::string caption;
};

// A tab control inside a 300-pixel-wide owner that records what it is sent; message
// boxes are recorded and refused (no modal loop runs).
class TabTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        owner.Create(300, 200);
        GetUIWindowSeam().newMessageBox = [this](const char* text, int type, int, int, const char* caption) {
            msgBoxes.push_back({text, type, caption});
            return nullptr;
        };
    }

    UITabControl& Make(int style, int tabW, int tabH, bool renamable = true, bool noFill = false) {
        auto* tabs = new UITabControl;
        owner.AddChild(tabs);
        // Init takes noFill before renamable, the reverse of this helper's own order. Both are
        // bool, so a swap would compile without complaint.
        tabs->Init(style, tabW, tabH, noFill, renamable, kSelFill, kFill, kFrame, kInner, 0x111111, 0x222222);
        return *tabs;
    }
    std::vector<Recorder::Msg> Sent(int msg) const { return owner.Of(msg); }

    Recorder owner;
    std::vector<Box> msgBoxes;
};

// A 0 for a fill or frame colour selects the default, 0xFFFFFF or 0xC3C3C3, while a 0 for a text
// colour is used as it is. Without tabs the strip is 1 by 1, and the rename edit waits outside it
// at (-100, -100). Init also moves the selection from -1 to 0.
TEST_F(TabTest, InitKeepsGivenColoursAndParksTheEdit) {
    UITabControl fresh;
    EXPECT_EQ(fresh.m_selected, -1);
    auto* tabs = new UITabControl;
    owner.AddChild(tabs);
    tabs->Init(UITabControl::STYLE_TOP, 30, 20, false, true, 0, 0, 0, 0, 0, 0x123456);
    EXPECT_EQ(tabs->m_selectedFill, 0xFFFFFFu);
    EXPECT_EQ(tabs->m_fill, 0xFFFFFFu);
    EXPECT_EQ(tabs->m_frameColor, 0xC3C3C3u);
    EXPECT_EQ(tabs->m_innerFrameColor, 0xC3C3C3u);
    EXPECT_EQ(tabs->m_selectedTextColor, 0u) << "0 is black for the texts";
    EXPECT_EQ(tabs->m_textColor, 0x123456u);
    EXPECT_EQ(tabs->m_selected, 0);
    EXPECT_EQ(tabs->GetWidth(), 1);
    EXPECT_EQ(tabs->GetHeight(), 1);
    ASSERT_NE(tabs->m_renameEdit, nullptr);
    EXPECT_EQ(tabs->m_renameEdit->GetX(), -100);
    EXPECT_EQ(tabs->m_renameEdit->GetY(), -100);
    EXPECT_EQ(tabs->m_renameEdit->GetWidth(), 100);
    EXPECT_EQ(tabs->m_renameEdit->GetHeight(), 19);
    EXPECT_FALSE(tabs->IsRenaming());
}

// All tabs of a strip share one length. A caption longer than the current length raises it to the
// caption plus 8. Neighbours overlap by one pixel, so n tabs take n * (length - 1) + 1: two of 50
// give 2 * 49 + 1 = 99. Across the strip the size is the given one plus 1. A tab colour of -1
// means the tab has none of its own.
TEST_F(TabTest, TabsGrowToTheirCaptions) {
    struct Case {
        int style, tabW, tabH;
        std::vector<std::string> captions;
        int length, w, h;
    } cases[] = {
        // 6 pixels a byte: "ab" is 12 wide, below the 25-pixel minimum.
        {UITabControl::STYLE_TOP, 20, 18, {"ab"}, 25, 25, 19},
        {UITabControl::STYLE_TOP, 20, 18, {"ab", "abcdefg"}, 50, 99, 19},  // 42 is more than 25: 42 + 8
        {UITabControl::STYLE_BOTTOM, 60, 18, {"ab", "cd", "ef"}, 60, 178, 19},
        // Columns measure the stacked height: 12 a character.
        {UITabControl::STYLE_LEFT, 20, 20, {"abc"}, 44, 21, 44},
        {UITabControl::STYLE_RIGHT, 20, 30, {"a", "b"}, 30, 21, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.captions.size() << " tabs");
        UITabControl& tabs = Make(c.style, c.tabW, c.tabH);
        for (const auto& caption : c.captions) tabs.AddTab(caption);
        EXPECT_EQ(tabs.m_count, static_cast<int>(c.captions.size()));
        EXPECT_EQ(tabs.IsRow() ? tabs.m_tabWidth : tabs.m_tabHeight, c.length);
        EXPECT_EQ(tabs.GetWidth(), c.w);
        EXPECT_EQ(tabs.GetHeight(), c.h);
        EXPECT_EQ(tabs.m_tabColors, std::vector<int32_t>(c.captions.size(), -1));
    }
}

// Removing a tab puts the selection back to 0 and does not follow the selected tab: "c" moves from
// index 2 to 1, yet 0 ends up selected. An index out of range changes nothing, also on an empty
// strip.
TEST_F(TabTest, RemovingAndClearing) {
    UITabControl& tabs = Make(UITabControl::STYLE_TOP, 30, 18);
    for (const char* caption : {"a", "b", "c"}) tabs.AddTab(caption);
    tabs.m_selected = 2;
    tabs.RemoveTab(3);
    EXPECT_EQ(tabs.m_count, 3) << "an index past the last tab removes nothing";
    EXPECT_EQ(tabs.m_selected, 2);
    tabs.RemoveTab(0);
    EXPECT_EQ(tabs.m_captions, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(tabs.m_selected, 0);
    EXPECT_EQ(tabs.GetWidth(), 59);
    tabs.ClearTabs();
    EXPECT_EQ(tabs.m_count, 0);
    EXPECT_EQ(tabs.GetWidth(), 1);
    tabs.RemoveTab(0);
    EXPECT_EQ(tabs.m_count, 0);
}

// A press is reported even if the selection stays the same. For the hit test each tab takes its
// full 30 pixels: 89 still picks tab 2, while 95 is past 90, so 0 stays selected and is sent
// again. The press takes the capture and the release gives it back.
TEST_F(TabTest, EveryPressReportsUmTabSelected) {
    UITabControl& row = Make(UITabControl::STYLE_TOP, 30, 18);
    for (const char* caption : {"a", "b", "c"}) row.AddTab(caption);
    struct Case {
        int x, y, selected;
    } cases[] = {{35, 5, 1}, {89, 5, 2}, {10, 5, 0}, {95, 5, 0} /* beyond the last tab */, {65, 5, 2}};
    for (const auto& c : cases) {
        owner.msgs.clear();
        row.OnLBtnDown(c.x, c.y);
        EXPECT_EQ(row.m_selected, c.selected) << c.x;
        const auto sent = Sent(UM_TABSELECTED);
        ASSERT_EQ(sent.size(), 1u) << c.x;
        EXPECT_EQ(sent[0].sender, &row);
        EXPECT_EQ(sent[0].wparam, c.selected);
        EXPECT_EQ(g_windowMgr.GetCapture(), &row);
        row.OnLBtnUp(c.x, c.y);
        EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    }

    UITabControl& column = Make(UITabControl::STYLE_LEFT, 20, 30);
    for (const char* caption : {"a", "b"}) column.AddTab(caption);
    column.OnLBtnDown(5, 40);
    EXPECT_EQ(column.m_selected, 1) << "columns pick by y";
}

// Distance is measured from the last reported point, not from the press or the last move. After
// the report at (50, 50) the refused steps leave that point alone, so 44 counts as 6 left. The
// report at (44, 44) then makes (39, 39) exactly 5 away each way, which is not enough.
TEST_F(TabTest, DragsReportOnlyMovesLeftOrUpOfMoreThanFive) {
    UITabControl& tabs = Make(UITabControl::STYLE_TOP, 30, 18);
    tabs.AddTab("a");
    tabs.OnMouseMove(50, 50);
    EXPECT_TRUE(Sent(UM_DETACHTAB).empty()) << "only while the strip holds the capture";
    tabs.OnLBtnDown(10, 5);
    struct Step {
        int x, y;
        bool sent;
    } steps[] = {
        {50, 50, true},   // the first report (no drag point yet)
        {47, 50, false},  // 3 left
        {80, 90, false},  // right and down never count
        {44, 50, true},   // 6 left of the last report (50, 50)
        {44, 44, true},   // 6 up
        {39, 39, false},  // 5 each way
    };
    for (const auto& s : steps) {
        owner.msgs.clear();
        tabs.OnMouseMove(s.x, s.y);
        EXPECT_EQ(Sent(UM_DETACHTAB).size(), s.sent ? 1u : 0u) << s.x << "," << s.y;
    }
    tabs.OnLBtnUp(39, 39);
    EXPECT_EQ(tabs.m_dragX, 44) << "the drag point outlives the release";
}

// UM_ENTER from the open edit takes its text as the selected tab's caption, sizes the tabs again,
// tells the owner, and then hides and empties the edit.
TEST_F(TabTest, RenamingTheSelectedTab) {
    UITabControl& tabs = Make(UITabControl::STYLE_TOP, 30, 18);
    for (const char* caption : {"one", "two"}) tabs.AddTab(caption);
    tabs.m_selected = 1;
    tabs.OnLBtnDblClk(40, 5);
    UIEditCtrl2& edit = *tabs.m_renameEdit;
    ASSERT_TRUE(tabs.IsRenaming());
    EXPECT_EQ(edit.GetText(), "two");
    // Tab 1 starts at 29 because neighbours overlap by a pixel. The edit lies 2 pixels inside the
    // tab, so its width is 30 - 4 = 26.
    EXPECT_EQ(edit.GetX(), 29 + 2);
    EXPECT_EQ(edit.GetY(), 2);
    EXPECT_EQ(edit.GetWidth(), 26);
    EXPECT_EQ(edit.GetHeight(), 16);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &edit);

    // "thirteen!" is 54 pixels: (54 + 8) * 2 = 124 < 300 - 90, and the tabs become 62.
    edit.SetText("thirteen!");
    owner.msgs.clear();
    tabs.SendMsg(&edit, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(tabs.m_captions[1], "thirteen!");
    EXPECT_EQ(tabs.m_tabWidth, 62);
    EXPECT_EQ(tabs.GetWidth(), 61 * 2 + 1);
    auto renamed = Sent(UM_TABCAPTIONCHANGED);
    ASSERT_EQ(renamed.size(), 1u);
    // wparam is a pointer cast to an integer, so it is read here before the next rename changes
    // the caption.
    EXPECT_STREQ(reinterpret_cast<const char*>(renamed[0].wparam), "thirteen!");
    EXPECT_EQ(renamed[0].lparam, 1);
    EXPECT_FALSE(tabs.IsRenaming());
    EXPECT_EQ(edit.GetText(), "");

    // Shorter captions shrink the tabs below the minimum, and the old width is told.
    tabs.OnLBtnDblClk(40, 5);
    edit.SetText("x");
    owner.msgs.clear();
    tabs.SendMsg(&edit, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(tabs.m_tabWidth, 18 + 8) << "the widest caption, \"one\", and no minimum";
    renamed = Sent(UM_TABCAPTIONCHANGED);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].lparam, 1);
    EXPECT_TRUE(msgBoxes.empty());
}

// A refused name brings up one message box, keeps the old caption, hides the edit and tells the
// owner nothing.
TEST_F(TabTest, RenamesThatDoNotFitOrAreEmpty) {
    UITabControl& tabs = Make(UITabControl::STYLE_TOP, 30, 18);
    for (const char* caption : {"one", "two"}) tabs.AddTab(caption);
    UIEditCtrl2& edit = *tabs.m_renameEdit;

    // (102 + 8) * 2 = 220 is not below 300 - 90 = 210.
    tabs.OnLBtnDblClk(5, 5);
    edit.SetText(std::string(17, 'w').c_str());
    owner.msgs.clear();
    tabs.SendMsg(&edit, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(tabs.m_captions[0], "one");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].text, MsgStr(1577));
    EXPECT_EQ(msgBoxes[0].type, 0);
    EXPECT_EQ(msgBoxes[0].caption, "\xB8\xDE\xBD\xC3\xC1\xF6");
    EXPECT_FALSE(tabs.IsRenaming());
    EXPECT_TRUE(Sent(UM_TABCAPTIONCHANGED).empty());

    // Empty: nothing changes, the edit is only hidden.
    tabs.OnLBtnDblClk(5, 5);
    edit.SetText("");
    tabs.SendMsg(&edit, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(tabs.m_captions[0], "one");
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_FALSE(tabs.IsRenaming());

    // An empty text still fails the width test when the owner is narrow.
    owner.Resize(100, 100);
    // The limit is now 100 - 90 = 10, and two tabs with a margin of 8 each need at least 16. The
    // box appears even without a text because width is tested before emptiness.
    tabs.OnLBtnDblClk(5, 5);
    edit.SetText("");
    tabs.SendMsg(&edit, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(msgBoxes.size(), 2u);

    // wparam 1 asks for nothing.
    owner.Resize(300, 100);
    tabs.OnLBtnDblClk(5, 5);
    edit.SetText("new");
    tabs.SendMsg(&edit, UM_ENTER, 1, 0, 0, 0);
    EXPECT_EQ(tabs.m_captions[0], "one");
    EXPECT_FALSE(tabs.IsRenaming());
}

// Renaming needs both a row style and the renamable flag; the first two strips lack one each.
TEST_F(TabTest, OnlyRowsThatAllowItRename) {
    UITabControl& column = Make(UITabControl::STYLE_LEFT, 20, 30);
    column.AddTab("a");
    column.OnLBtnDblClk(5, 5);
    EXPECT_FALSE(column.IsRenaming());
    UITabControl& fixed = Make(UITabControl::STYLE_BOTTOM, 30, 18, false);
    fixed.AddTab("a");
    fixed.OnLBtnDblClk(5, 5);
    EXPECT_FALSE(fixed.IsRenaming());

    UITabControl& tabs = Make(UITabControl::STYLE_BOTTOM, 30, 18);
    tabs.AddTab("a");
    tabs.OnLBtnDblClk(5, 5);
    ASSERT_TRUE(tabs.IsRenaming());
    tabs.OnLBtnDown(5, 5);
    EXPECT_FALSE(tabs.IsRenaming()) << "a press hides the edit";
    tabs.OnLBtnDblClk(5, 5);
    tabs.AddTab("b");
    EXPECT_FALSE(tabs.IsRenaming()) << "so does a change of the tabs";

    // Enter from anywhere else goes on to the owner.
    owner.msgs.clear();
    // The sender alone does not make it a rename: Enter from the rename edit is consumed only
    // while that edit is open, and is passed up otherwise.
    tabs.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    tabs.SendMsg(tabs.m_renameEdit, UM_ENTER, 0, 0, 0, 0);  // the edit, but hidden
    EXPECT_EQ(Sent(UM_ENTER).size(), 2u);
    EXPECT_EQ(tabs.SendMsg(nullptr, UM_COMMAND, 5, 0, 0, 0), 0);
}

// The selected tab is open toward the page: its fill runs through the bottom row, where an
// unselected tab shows the frame line. Tab 2 covers x 58..87, so (70, 10) shows its own
// m_tabColors entry in place of the common fill.
TEST_F(TabTest, DrawingARowOnTop) {
    UITabControl& tabs = Make(UITabControl::STYLE_TOP, 30, 18);
    for (const char* caption : {"a", "bb", "c"}) tabs.AddTab(caption);  // 30 wide: 88 x 19
    tabs.m_selected = 1;
    tabs.m_tabColors[2] = 0x0A0B0C;
    // Drawing sends UM_TABCAPTIONCHANGED too, so the list is emptied first. An owner that answered
    // this message by calling OnDraw would recurse.
    owner.msgs.clear();
    tabs.OnDraw();
    EXPECT_EQ(Sent(UM_TABCAPTIONCHANGED).size(), 1u);

    // The selected tab 1 spans x 29..58 and is filled from its top row down.
    EXPECT_EQ(PixelAt(tabs, 40, 1), Stored(kSelFill));
    EXPECT_EQ(PixelAt(tabs, 40, 18), Stored(kSelFill)) << "open at the bottom";
    EXPECT_EQ(PixelAt(tabs, 40, 0), Stored(kFrame)) << "its outline on top";
    EXPECT_EQ(PixelAt(tabs, 29, 10), Stored(kFrame));
    EXPECT_EQ(PixelAt(tabs, 30, 1), Stored(kFrame)) << "the cut corner";
    EXPECT_EQ(PixelAt(tabs, 29, 1), kColorKey);
    // Unselected tab 0 starts a pixel lower, has an inner outline and a frame line below.
    EXPECT_EQ(PixelAt(tabs, 10, 0), kColorKey);
    EXPECT_EQ(PixelAt(tabs, 10, 1), Stored(kInner));
    EXPECT_EQ(PixelAt(tabs, 10, 10), Stored(kFill));
    EXPECT_EQ(PixelAt(tabs, 10, 18), Stored(kFrame));
    EXPECT_EQ(PixelAt(tabs, 70, 10), Stored(0x0A0B0C)) << "a tab's own colour";

    const auto draws = DrawsOn(metrics, tabs);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].x, 0 + 12 + 0);  // (30 - 6) / 2, no odd pixel
    EXPECT_EQ(draws[1].x, 29 + 9);      // (30 - 12) / 2
    EXPECT_EQ(draws[1].colour, 0x111111u);
    EXPECT_EQ(draws[0].colour, 0x222222u);
    EXPECT_EQ(draws[1].y, (19 - 12) / 2 + 1);
}

// Tab 0 is selected, as Init left it, and each style opens it toward another side: bottom strips
// upward, left strips to the right, right strips to the left. Unselected tabs carry the frame line
// on that side instead.
TEST_F(TabTest, DrawingTheOtherStyles) {
    UITabControl& bottom = Make(UITabControl::STYLE_BOTTOM, 30, 18);
    for (const char* caption : {"a", "b"}) bottom.AddTab(caption);
    bottom.OnDraw();
    EXPECT_EQ(PixelAt(bottom, 10, 0), Stored(kSelFill)) << "open at the top";
    EXPECT_EQ(PixelAt(bottom, 10, 18), Stored(kFrame));
    EXPECT_EQ(PixelAt(bottom, 40, 0), Stored(kFrame)) << "the frame line above an unselected tab";
    EXPECT_EQ(PixelAt(bottom, 40, 18), kColorKey);
    EXPECT_EQ(PixelAt(bottom, 40, 17), Stored(kInner));

    UITabControl& left = Make(UITabControl::STYLE_LEFT, 20, 30);
    // "ab" stacks to 24 pixels, which is not more than 30, so no margin is added and the given
    // height stays: 2 * 29 + 1 = 59.
    for (const char* caption : {"ab", "c"}) left.AddTab(caption);  // 21 x 59
    left.OnDraw();
    EXPECT_EQ(PixelAt(left, 20, 10), Stored(kSelFill)) << "open to the right";
    EXPECT_EQ(PixelAt(left, 0, 10), Stored(kFrame));
    EXPECT_EQ(PixelAt(left, 20, 40), Stored(kFrame)) << "the frame line right of an unselected tab";
    EXPECT_EQ(PixelAt(left, 0, 40), kColorKey);
    EXPECT_EQ(PixelAt(left, 10, 40), Stored(kFill));
    // The bottom strip has already drawn its captions into the same metrics, so DrawsOn picks out
    // the draws of this strip.
    const auto draws = DrawsOn(metrics, left);
    ASSERT_EQ(draws.size(), 3u) << "one draw per character of the column captions";
    EXPECT_EQ(draws[0].x, (21 - 12) / 2);
    EXPECT_EQ(draws[0].y, (30 - 24) / 2);
    EXPECT_EQ(draws[1].y, 3 + 12);
    EXPECT_EQ(draws[2].x, (21 - 12) / 2 + 1);

    UITabControl& right = Make(UITabControl::STYLE_RIGHT, 20, 30, true, true);
    for (const char* caption : {"a", "b"}) right.AddTab(caption);
    right.OnDraw();
    EXPECT_EQ(PixelAt(right, 10, 10), kColorKey) << "no fill";
    EXPECT_EQ(PixelAt(right, 0, 10), kColorKey) << "open to the left";
    EXPECT_EQ(PixelAt(right, 20, 10), Stored(kFrame));
    EXPECT_EQ(PixelAt(right, 0, 40), Stored(kFrame)) << "the frame line left of an unselected tab";
}

}  // namespace
