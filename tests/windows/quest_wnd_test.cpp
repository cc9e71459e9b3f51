// The quest window: the quests of each tab, the snapped heights, the request a right
// click sends to switch a quest, and the detail window its view button opens; and the
// session's quest journal it reads.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "net/packet_trace.h"
#include "net/tol_connection.h"
#include "session/quest_info.h"
#include "session/session.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "windows/quest/quest_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Sets just the id and the flag, the latter as 1 or 0; the other fields keep what QUEST_INFO gives
// them by default.
QUEST_INFO Quest(int id, bool active) {
    QUEST_INFO q;
    q.m_questId = id;
    q.m_active = active ? 1 : 0;
    return q;
}

// Quest 7 is added as active, then again as inactive. The list stays at two entries and 7 keeps
// its place at the front, so the second add updates in place and neither appends nor moves.
TEST(QuestJournal, AQuestListedAgainTakesTheNewFlag) {
    std::list<QUEST_INFO> list;
    AddQuestEntry(list, Quest(7, true));
    AddQuestEntry(list, Quest(8, false));
    AddQuestEntry(list, Quest(7, false));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_questId, 7);
    EXPECT_EQ(list.front().m_active, 0);
}

class QuestWnd : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_session.m_questList);
        // Two active quests around an inactive one: the active tab's row 1 is then 1003 while the
        // full tab's row 1 is 1002, which shows whether a click is resolved against the tab shown.
        g_session.m_questList = {Quest(1001, true), Quest(1002, false), Quest(1003, true)};
        g_windowMgr.m_rectInfo.quest.SetDefault();
        // Keeps a copy of the bytes of sent packets, since the traced pointer isn't the test's to
        // hold. Received packets and ones without bytes are skipped.
        m_previousSink = SetPacketTraceSink([this](const TracedPacket& p) {
            if (p.direction == PacketDirection::Sent && p.bytes) m_sent.emplace_back(p.bytes, p.bytes + p.length);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so the previous one goes back before the fixture is
        // destroyed.
        SetPacketTraceSink(m_previousSink);
        GetTolConnection()->ResetQueues();
        ItemWindowTest::TearDown();
    }
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int id) -> UIWindow* { return id == WID_QUESTWND ? new UIQuestWnd() : nullptr; };
    }
    std::initializer_list<int> ProbeIds() override {
        // Static because an initializer_list doesn't own its elements: the array behind a local
        // one would be gone once the function returned.
        static const std::initializer_list<int> ids = {WID_QUESTDETAILWND, WID_NOTIFYQUESTWND};
        return ids;
    }
    UIQuestWnd* Open() {
        auto* w = dynamic_cast<UIQuestWnd*>(g_windowMgr.MakeWindow(WID_QUESTWND));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A y inside the row: the rows start at 20 and are 40 high, and 10 more lands clear of the
    // edge. Row 1 gives 20 + 40 + 10 = 70.
    static int RowY(int row) { return 20 + 40 * row + 10; }

    PacketTraceSink m_previousSink;
    std::vector<std::vector<uint8_t>> m_sent;
};

// The window opens on the tab of active quests, 1001 and 1003. Tab 1 holds the inactive 1002, and
// tab 2 holds the three together.
TEST_F(QuestWnd, EachTabShowsItsQuests) {
    UIQuestWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TabQuests().size(), 2u);
    w->SendMsg(nullptr, UM_TABSELECTED, 1, 0, 0, 0);
    ASSERT_EQ(w->TabQuests().size(), 1u);
    EXPECT_EQ(w->TabQuests()[0]->m_questId, 1002);
    w->SendMsg(nullptr, UM_TABSELECTED, 2, 0, 0, 0);
    EXPECT_EQ(w->TabQuests().size(), 3u);
}

TEST_F(QuestWnd, HeightsSnapToWholeRows) {
    UIQuestWnd* w = Open();
    // The height outside the rows is 46. Of 400, 354 is left for rows, which holds 8 whole ones,
    // so the height becomes 8 * 40 + 46 = 366.
    w->SendMsg(nullptr, UM_RESIZE, 7, 280, 400, 0);
    EXPECT_EQ(w->m_h, 366);
    EXPECT_EQ(w->m_rows, 8);
    // Below the smallest size both measures are raised: the width from 260 to 280, the height from
    // 100 to three rows, 3 * 40 + 46 = 166. The view button follows the new bottom edge.
    w->SendMsg(nullptr, UM_RESIZE, 7, 260, 100, 0);
    EXPECT_EQ(w->m_w, 280);
    EXPECT_EQ(w->m_h, 166);
    EXPECT_EQ(w->m_viewButton->m_y, 166 - 24);
}

TEST_F(QuestWnd, ARightClickSwitchesTheQuestAndSelectsIt) {
    InGameMode([&](WindowGameMode&) {
        UIQuestWnd* w = Open();
        w->SendMsg(nullptr, UM_TABSELECTED, 2, 0, 0, 0);
        // On the tab of all quests row 1 is the inactive 1002, so the request asks for the
        // opposite state, 1. Row 0 is the active 1001 and asks for 0.
        w->OnRBtnDown(100, RowY(1));
        EXPECT_EQ(w->m_selectedQuest, 1002);
        w->OnRBtnDown(100, RowY(0));
        ASSERT_EQ(m_sent.size(), 2u);
        // Low byte first: the opcode 0x02B6, the quest id in four bytes (0x03EA is 1002) and one
        // byte for the state wanted.
        const std::vector<uint8_t> activate = {0xb6, 0x02, 0xea, 0x03, 0x00, 0x00, 0x01};
        const std::vector<uint8_t> deactivate = {0xb6, 0x02, 0xe9, 0x03, 0x00, 0x00, 0x00};
        EXPECT_EQ(m_sent[0], activate);
        EXPECT_EQ(m_sent[1], deactivate);
    });
}

TEST_F(QuestWnd, AnEmptyTabHasNoRowsToSwitch) {
    // The list is replaced before the window opens, leaving the first tab nothing to show. A click
    // where row 0 would be must neither send a request nor change the selection.
    g_session.m_questList = {Quest(1002, false)};
    UIQuestWnd* w = Open();
    EXPECT_TRUE(w->TabQuests().empty());
    w->OnRBtnDown(100, RowY(0));
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(w->m_selectedQuest, 0);
}

TEST_F(QuestWnd, TheViewButtonOpensTheSelectedQuestsDetails) {
    UIQuestWnd* w = Open();
    // With no quest selected yet the button opens nothing; the same message after the click below
    // does.
    w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    EXPECT_EQ(Probe(WID_QUESTDETAILWND), nullptr);
    // The opening tab leaves out the inactive 1002, so its row 1 is 1003.
    w->OnLBtnDown(100, RowY(1));
    EXPECT_EQ(w->m_selectedQuest, 1003);
    w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    tol::test::ProbeWindow* detail = Probe(WID_QUESTDETAILWND);
    ASSERT_NE(detail, nullptr);
    ASSERT_FALSE(detail->msgs.empty());
    // The detail window is a probe that records its messages. The last one it got carries the
    // quest id as wparam.
    EXPECT_EQ(detail->msgs.back().msg, UM_SETQUEST);
    EXPECT_EQ(detail->msgs.back().wparam, 1003);
}

// The selected quest's row stands on a light grey box from x 88, two pixels above the
// row's top, 40 high and w - 110 wide; the rows beside it do not.
TEST_F(QuestWnd, TheSelectedQuestStandsOnAGreyBox) {
    UIQuestWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UM_TABSELECTED, 2, 0, 0, 0);
    w->OnLBtnDown(100, RowY(1));
    ASSERT_EQ(w->m_selectedQuest, 1002);
    w->OnDraw();
    // Row 1 starts at 60, so the box covers y 58 to 97. In a window 280 wide it would run from x
    // 88 to 257, the right edge included.
    const int top = 20 + 40 - 2, right = 88 + w->m_w - 110 - 1;
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*w, 88, top)), 0xC8C8C8u);
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*w, right, top + 39)), 0xC8C8C8u);
    // These four points lie one pixel beyond the left, right, top and bottom edges, so a box too
    // large by a single pixel fails.
    EXPECT_NE(tol::test::Rgb24(tol::test::PixelAt(*w, 87, top)), 0xC8C8C8u);
    EXPECT_NE(tol::test::Rgb24(tol::test::PixelAt(*w, right + 1, top)), 0xC8C8C8u);
    EXPECT_NE(tol::test::Rgb24(tol::test::PixelAt(*w, 88, top - 1)), 0xC8C8C8u);
    EXPECT_NE(tol::test::Rgb24(tol::test::PixelAt(*w, 88, top + 40)), 0xC8C8C8u);
}

}  // namespace
