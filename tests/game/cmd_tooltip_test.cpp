// The command switches the option script sets, and the status-icon strip's hit test and
// remaining-time text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/msg_str.h"
#include "game/cmd_on_off.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::RestoreGuard;

class CmdOnOffTest : public testing::Test {
protected:
    void SetUp() override {
        // The commands are classified by the session's table, built at start-up.
        g_session.InitChatCommandTable();
    }
    RestoreGuard restore{g_cmdOnOffList,
                         g_session.m_isNoShift,
                         g_session.m_isStateInfoOn,
                         g_session.m_chatCommandTable,
                         g_session.m_helpCommandList,
                         g_session.m_windowNameList,
                         g_session.m_shortcutLabelList};
};

TEST_F(CmdOnOffTest, SetsTheOptionAndKeepsOneRecordPerCommand) {
    g_cmdOnOffList.clear();
    g_session.m_isNoShift = 0;
    std::string text = "/noshift";
    EXPECT_EQ(SetCmdOnOff(text.c_str(), 1), 1);
    EXPECT_EQ(g_session.m_isNoShift, 1);
    ASSERT_EQ(g_cmdOnOffList.size(), 1u);
    // The list keeps its own copy of the text.
    text = "garbage!";
    EXPECT_EQ(g_cmdOnOffList[0].text, "/noshift");
    EXPECT_EQ(g_cmdOnOffList[0].code, 105);
    // A second call for the same switch adds a second record.
    EXPECT_EQ(SetCmdOnOff("/NOSHIFT", 0), 1);
    EXPECT_EQ(g_session.m_isNoShift, 0);
    ASSERT_EQ(g_cmdOnOffList.size(), 2u);
    EXPECT_EQ(g_cmdOnOffList[1].text, "/NOSHIFT");
    EXPECT_EQ(g_cmdOnOffList[1].code, 105);
    EXPECT_EQ(SetCmdOnOff("/stateinfo", 0), 1);
    EXPECT_EQ(g_cmdOnOffList.size(), 3u);
}

TEST_F(CmdOnOffTest, CommandsWithoutAnOptionSetNothing) {
    g_cmdOnOffList.clear();
    EXPECT_EQ(SetCmdOnOff("/stand", 1), 0);
    EXPECT_EQ(SetCmdOnOff("", 1), 0);
    EXPECT_TRUE(g_cmdOnOffList.empty());
    const CmdOnOff empty = FindCmdOnOff("");
    EXPECT_EQ(empty.code, CHATCMD_UNKNOWN);
    EXPECT_EQ(empty.option, nullptr);
    const CmdOnOff noshift = FindCmdOnOff("/noshift");
    EXPECT_EQ(noshift.code, 105);
    EXPECT_EQ(noshift.option, &g_session.m_isNoShift);
    EXPECT_EQ(FindCmdOnOff("/noshiftx").option, nullptr);
}

class StateTooltipTest : public testing::Test {
protected:
    void SetUp() override {
        restore.Save(g_renderer, g_windowMgr.m_statusEffectList);
        std::copy(std::begin(g_statusIconOrder), std::end(g_statusIconOrder), savedOrder);
        screen.m_width = 1024;
        screen.m_height = 768;
        g_renderer = &screen;
        tol::os::SetFakeClock(10000000);
    }
    void TearDown() override {
        tol::os::ClearFakeClock();
        std::copy(std::begin(savedOrder), std::end(savedOrder), g_statusIconOrder);
    }

    // Twenty entries; the strip shows them in this order.
    void Fill(int n) {
        g_windowMgr.m_statusEffectList.clear();
        for (int i = 0; i < n; ++i) {
            g_windowMgr.m_statusEffectList.push_back({100 + i, 0, 0});
            g_statusIconOrder[i] = 100 + i;
        }
    }

    RestoreGuard restore;
    int32_t savedOrder[kStatusIconOrderSize] = {};
    CRenderer screen;
    CGameMode mode;
};

struct HitCase {
    const char* label;
    int x, y;
    int index;  // the icon under the pointer; -1 a gap, -2 outside the strip
};
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.label; }

class StateStripHits : public StateTooltipTest, public testing::WithParamInterface<HitCase> {};

TEST_P(StateStripHits, PointerToIcon) {
    const HitCase& c = GetParam();
    Fill(20);
    // An empty place of the order clears the hover: it marks the icon that was hit.
    // For a gap every place is empty, so a hit anywhere would show.
    if (c.index >= 0) g_statusIconOrder[c.index] = -1;
    if (c.index == -1) std::fill(g_statusIconOrder, g_statusIconOrder + 20, -1);
    mode.m_hoverStateIcon = 555;
    mode.UpdateStateIconTooltip(c.x, c.y);
    EXPECT_EQ(mode.m_hoverStateIcon, c.index == -1 ? 555 : -1);
    if (c.index >= 0) {
        // Another icon under the pointer leaves the hover alone (its description has no
        // lines without a Lua bridge, so the tooltip stays hidden).
        Fill(20);
        mode.m_hoverStateIcon = 555;
        mode.UpdateStateIconTooltip(c.x, c.y);
        EXPECT_EQ(mode.m_hoverStateIcon, 555);
    }
}

// 1024 x 768: 17 rows, the right edge at 1006, two columns from x 931.
INSTANTIATE_TEST_SUITE_P(Screen1024, StateStripHits,
                         testing::Values(HitCase{"FirstIcon", 1006, 168, 0}, HitCase{"SecondIcon", 1006, 203, 1},
                                         HitCase{"SecondColumn", 961, 168, 17}, HitCase{"ColumnGap", 971, 168, -1},
                                         HitCase{"LeftOfTheStrip", 930, 168, -2},
                                         HitCase{"AboveTheStrip", 1000, 160, -2}),
                         [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.label); });

TEST_F(StateTooltipTest, AnEmptyPlaceOfTheOrderClearsTheHover) {
    Fill(20);
    g_statusIconOrder[17] = -1;
    mode.m_hoverStateIcon = 555;
    mode.UpdateStateIconTooltip(961, 168);  // index 17
    EXPECT_EQ(mode.m_hoverStateIcon, -1);
}

TEST_F(StateTooltipTest, RemainingTimeIsJoinedWithoutSeparators) {
    const uint32_t now = tol::os::timeGetTime();
    g_windowMgr.m_statusEffectList = {{12, static_cast<int32_t>(now + 3661 * 1000), 0},
                                      {30, static_cast<int32_t>(now + 3600 * 1000), 0},
                                      {31, 999999, 0}};
    int entry = 0;
    const std::string all = std::string("1 ") + MsgStr(1697) + "1 " + MsgStr(1807) + "1 " + MsgStr(1808);
    EXPECT_EQ(mode.GetStateRemainTimeText(12, &entry), all);
    EXPECT_EQ(entry, 12);
    EXPECT_EQ(mode.GetStateRemainTimeText(30, &entry), std::string("1 ") + MsgStr(1697));
    EXPECT_EQ(mode.GetStateRemainTimeText(31, &entry), "");
    // Status 42 is shown as 12.
    g_windowMgr.m_statusEffectList = {{42, static_cast<int32_t>(now + 61 * 1000), 0}};
    EXPECT_EQ(mode.GetStateRemainTimeText(12, &entry), std::string("1 ") + MsgStr(1807) + "1 " + MsgStr(1808));
    EXPECT_EQ(entry, 42);
    EXPECT_FALSE(HasStateIcon(42));
}

}  // namespace
