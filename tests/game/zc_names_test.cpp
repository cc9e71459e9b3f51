// The chat room packets against the room window the player has open, from literal bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/game_mode.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "ui/controls/small_controls.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Checks that the packet for a vanished chat room closes the room window and its change window
// when its room id equals the id the open window shows. Window creation and the window's room data
// go through seams, which the fixture replaces before any window is made. The shown room and the
// last entered room are set separately, so a case can tell which of them the handler compares.
struct RoomGoneCase {
    const char* label;
    int32_t shownRoom;        // the room the open room window shows
    int32_t lastEnteredRoom;  // the room the player entered last
    std::vector<uint8_t> packet;
    bool closed;
};
void PrintTo(const RoomGoneCase& c, std::ostream* out) { *out << c.label; }

class ChatRoomGone : public tol::test::GameModeTest, public testing::WithParamInterface<RoomGoneCase> {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        // Plain windows stand in for the two room windows; any other id gets none.
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            return id == WID_CHATROOMWND || id == WID_CHATROOMCHANGEWND ? new UIWindow : nullptr;
        };
        // Room data is given out just for the window registered as the room window at that moment.
        GetUIWindowSeam().chatRoomInfo = [this](UIWindow* w) {
            return w == g_windowMgr.GetWindow(WID_CHATROOMWND) ? &shown : nullptr;
        };
    }
    void TearDown() override {
        // The windows go first, while the fixture that the seam callbacks refer to is still whole.
        g_windowMgr.RemoveAllWindows();
        GameModeTest::TearDown();
    }

    CGameMode mode;
    ChatRoomInfo shown;
};

TEST_P(ChatRoomGone, ClosesTheRoomWindowOnlyForTheRoomItShows) {
    const RoomGoneCase& c = GetParam();
    shown.roomId = c.shownRoom;
    mode.m_curChatRoom.roomId = c.lastEnteredRoom;
    ASSERT_NE(g_windowMgr.MakeWindow(WID_CHATROOMWND), nullptr);
    ASSERT_NE(g_windowMgr.MakeWindow(WID_CHATROOMCHANGEWND), nullptr);
    mode.Zc_ChatRoomGone(c.packet.data(), c.packet.size());
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CHATROOMWND) == nullptr, c.closed);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CHATROOMCHANGEWND) == nullptr, c.closed);
}

// After the two id bytes comes the room as four bytes, low byte first: 07 00 00 00 is room 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatRoomGone,
    testing::Values(RoomGoneCase{"TheShownRoom", 7, 7, {0xd8, 0x00, 0x07, 0x00, 0x00, 0x00}, true},
                    RoomGoneCase{"AnotherRoom", 7, 7, {0xd8, 0x00, 0x08, 0x00, 0x00, 0x00}, false},
                    // The player entered room 7, left it, and the window now shows room 9.
                    RoomGoneCase{"TheRoomEnteredBeforeTheShownOne", 9, 7, {0xd8, 0x00, 0x07, 0x00, 0x00, 0x00}, false}),
    tol::test::NameFromLabel(&RoomGoneCase::label));

}  // namespace
