// A member entering the player's chat room: the room's count, its member list and its
// notice line, from literal bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "platform/base/byte_io.h"
#include "tests/game/game_fixture.h"
#include "ui/controls/small_controls.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

// A window that logs the messages it gets instead of showing them, so a test can check their order
// and contents.
struct RoomProbe : UIWindow {
    struct Got {
        int msg;
        std::string text;
        // The member count for UM_SETINFO, the message's second argument for the other two.
        intptr_t number;
    };
    std::vector<Got>* log = nullptr;
    int SendMsg(UIWindow*, int msg, intptr_t w, intptr_t l, intptr_t, intptr_t) override {
        switch (msg) {
        // The window argument is a pointer to the sender's record, so the count is read during the
        // call; the texts below are copied for the same reason.
        case UM_SETINFO: log->push_back({msg, "", reinterpret_cast<ChatRoomInfo*>(w)->curMembers}); break;
        case UM_ADDMEMBER:
        case UM_ADDCHAT: log->push_back({msg, reinterpret_cast<const char*>(w), l}); break;
        default: break;
        }
        return 0;
    }
};

class ZcChatMemberInTest : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        tol::test::UseNumberedMessages(m_restore, {{179, "%s joined"}});
        room.curMembers = 2;
        room.maxMembers = 20;
        // Only the chat room window is built, as a probe writing to this fixture's log; other ids
        // get none.
        GetUIWindowSeam().newWindow = [this](int id) -> UIWindow* {
            if (id != WID_CHATROOMWND) return nullptr;
            auto* wnd = new RoomProbe;
            wnd->log = &got;
            return wnd;
        };
        GetUIWindowSeam().chatRoomInfo = [this](UIWindow*) { return &room; };
    }
    void TearDown() override {
        // The probes point at got, so they are removed while the fixture still exists.
        g_windowMgr.RemoveAllWindows();
        GameModeTest::TearDown();
    }

    CGameMode mode;
    ChatRoomInfo room;
    std::vector<RoomProbe::Got> got;
};

TEST_F(ZcChatMemberInTest, TheRoomCountsListsAndAnnouncesTheNewMember) {
    tol::ByteWriter w;
    // The packet is 28 bytes: the id, the new count of 3 and a 24-byte name field.
    w.u16(0x00dc).i16(3).fixedString("Nia", 24);
    mode.OnChatRoomMemberEntered(w.data().data(), w.size());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].msg, UM_SETINFO);
    // The 3 comes from the packet, as the room's record still says 2.
    EXPECT_EQ(got[0].number, 3);
    EXPECT_EQ(got[1].msg, UM_ADDMEMBER);
    EXPECT_EQ(got[1].text, "Nia");
    EXPECT_EQ(got[1].number, 1);
    EXPECT_EQ(got[2].msg, UM_ADDCHAT);
    EXPECT_EQ(got[2].text, "Nia joined");
    EXPECT_EQ(got[2].number, 0x808000);
    EXPECT_EQ(room.curMembers, 2) << "the room's own record changes only through its window";
}

TEST_F(ZcChatMemberInTest, AShortPacketOpensNoRoom) {
    // The id and count are whole, but the name stops after one byte of its 24.
    const std::vector<uint8_t> cut = {0xdc, 0x00, 0x03, 0x00, 'N'};
    mode.OnChatRoomMemberEntered(cut.data(), cut.size());
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CHATROOMWND), nullptr);
}

}  // namespace
