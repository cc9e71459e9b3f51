// The chat command list: rows and scrolling of the on/off commands, which entry a
// point is over, and a click that runs the command on the first tab only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cmd_on_off.h"
#include "app/mode_msg.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "windows/chat/command_list_wnd.h"

namespace {

using tol::test::ModeMsg;
using tol::test::RunInMode;

// Fills g_cmdOnOffList with 17 commands numbered from 100, builds the list window on them and
// checks rows, hit testing and clicks. The window reads the shared list, so a test that resizes it
// calls UpdateScroll afterwards.
class CommandListTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_cmdOnOffList);
        g_cmdOnOffList.clear();
        for (int i = 0; i < 17; ++i)
            g_cmdOnOffList.push_back({"/c" + std::to_string(i), 100 + i, &values[static_cast<size_t>(i)]});
        list.Create(250, 200);
    }

    // The entries point into this array. Members are destroyed in reverse order, so it outlives
    // both the window and m_restore.
    std::array<int32_t, 17> values{};
    tol::test::ScreenSize screen{800, 600};
    tol::test::RestoreGuard m_restore;
    UICommandListWnd list;
};

TEST_F(CommandListTest, SeventeenCommandsScrollByOneRow) {
    EXPECT_EQ(list.m_visibleRows, 8);
    EXPECT_TRUE(list.m_scrolling);
    EXPECT_EQ(list.m_scrollBar->m_maxPos, 1);
    // Two commands share a row, so 17 need 9 rows, and with 8 visible the first row can be 0 or 1.
    // A scroll by 5 is cut to 1, and the result is the distance really moved.
    EXPECT_EQ(list.SendMsg(nullptr, UM_SCROLL, 5, 0, 0, 0), 1);
    EXPECT_EQ(list.m_firstRow, 1);
    EXPECT_EQ(list.SendMsg(nullptr, UM_PAGEUP, 0, 0, 0, 0), -1);
    g_cmdOnOffList.resize(16);
    list.UpdateScroll();
    EXPECT_FALSE(list.m_scrolling);
    EXPECT_EQ(list.m_firstRow, 0);
}

// Rows are 20 high from y 17 and the right column starts at x 125. At (10, 176) the row is (176 -
// 17) / 20 = 7, which gives entry 14; scrolled by one row it gives 16.
TEST_F(CommandListTest, EntriesUnderPoints) {
    struct Case {
        int x, y, entry;
    } cases[] = {
        {124, 20, 0}, {125, 20, 1}, {10, 37, 2},           {200, 37, 3},
        {10, 16, -1}, {-1, 20, -1}, {10, 8 * 20 + 17, -1}, {10, 8 * 20 + 16, 14},
    };
    for (const Case& c : cases) EXPECT_EQ(list.HitTestEntry(c.x, c.y), c.entry) << c.x << "," << c.y;
    list.SendMsg(nullptr, UM_SCROLL, 1, 0, 0, 0);
    EXPECT_EQ(list.HitTestEntry(10, 8 * 20 + 16), 16);
    EXPECT_EQ(list.HitTestEntry(200, 8 * 20 + 16), -1);  // past the last command
}

TEST_F(CommandListTest, AClickRunsTheCommandOnTheFirstTabOnly) {
    std::vector<ModeMsg> sent = RunInMode([&] { list.OnLBtnDown(200, 40); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MM_CHATCOMMAND);
    EXPECT_EQ(sent[0].a, 103);
    EXPECT_EQ(list.m_selected, 3);
    // The second tab lists nothing.
    list.m_tab->SendMsg(nullptr, UM_SETSTATE, 1, 0, 0, 0);
    EXPECT_TRUE(RunInMode([&] { list.OnLBtnDown(200, 40); }).empty());
    EXPECT_EQ(list.ShownCount(), 0);
}

}  // namespace
