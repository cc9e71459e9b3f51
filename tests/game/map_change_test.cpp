/*
 * Feeds hand-built zone packets to a game mode and checks the session, the mode manager and the
 * connection afterwards. A map name loses its last four characters: another map becomes the
 * current one and the next mode's name with ".rsw", while the same map only resets the world in
 * place. A server change also connects to the new address and holds back later requests until the
 * server accepts the entry. Further tests cover disconnect reasons, the restart answer, the lookup
 * of actors and what entering a map sets and sends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "platform/base/byte_io.h"
#include "tests/game/game_fixture.h"
#include "tests/support/box_recorder.h"
#include "ui/window.h"
#include "actor/game_actor.h"
#include "actor/map_objects.h"
#include "world/game_object.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace tol::peer;

// An actor of the world that does nothing of its own.
class IdleActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// 22 bytes: the id, a name field of 16 and two coordinates. The field is filled up with zeros; a
// name that uses all 16 bytes has to be copied over it by hand, as the refusal test does.
Bytes MapChange(const std::string& name, int16_t x, int16_t y) {
    return tol::ByteWriter().u16(0x0091).fixedString(name, 16).i16(x).i16(y).data();
}

// The map change with 4 address bytes and a port behind it, 28 bytes in all. The address bytes go
// out in the order they are written.
Bytes MapServerChange(const std::string& name, int16_t x, int16_t y, const uint8_t ip[4], uint16_t port) {
    tol::ByteWriter w;
    w.u16(0x0092).fixedString(name, 16).i16(x).i16(y).bytes(ip, 4).u16(port);
    return w.data();
}

class MapChangeTest : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_session.m_inventoryList);
        // The map that counts as "the same" in these tests. It has no extension, because a
        // packet's name is compared after its last four characters are gone.
        g_session.m_curMapName = "prontera";
    }
    // Runs frames of the dispatcher until pred holds; the peer runs on its own thread,
    // so this waits in real time (a safety limit, not a measurement).
    static bool PollUntil(CGameMode& mode, const std::function<bool()>& pred) {
        // Taken from the steady clock, not from the fake clock the tests move forward, because the
        // peer's thread needs real time to answer.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (std::chrono::steady_clock::now() < end) {
            mode.PollNetworkStatus();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more look after the deadline, in case the condition came true during the last sleep.
        return pred();
    }
};

TEST_F(MapChangeTest, AnotherMapSwitchesTheWorld) {
    CGameMode mode;
    // Cleared so that the ID_CANCEL checked below can only come from the packet: a switch of maps
    // also closes a box that is waiting for an answer.
    g_modalResult = 0;
    const Bytes p = MapChange("geffen.gat", 10, 20);
    mode.DispatchZonePacket(p.data(), p.size());
    EXPECT_EQ(g_session.m_curMapName, "geffen");
    EXPECT_EQ(g_modeMgr.GetNextModeType(), MODE_GAME);
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "geffen.rsw");
    EXPECT_EQ(g_modalResult, ID_CANCEL);
    EXPECT_EQ(g_session.m_startX, 10);
    EXPECT_EQ(g_session.m_startY, 20);
}

TEST_F(MapChangeTest, TheSameMapResetsInPlace) {
    CGameMode mode;
    mode.m_world = new CWorld();  // the mode deletes it
    auto* other = new IdleActor();
    // Entered in both lists, as an object and as an actor. The reset empties them, so this pointer
    // must not be used after the packet is dispatched.
    other->m_aid = 200;
    mode.m_world->m_gameObjectList.push_back(other);
    mode.m_world->m_actorList.push_back(other);
    // A marker: if mode and name are still these afterwards, no switch was asked for.
    g_modeMgr.Switch(MODE_LOGIN, "before");
    const Bytes p = MapChange("prontera.gat", 7, 8);
    mode.DispatchZonePacket(p.data(), p.size());
    EXPECT_TRUE(mode.m_world->m_actorList.empty()) << "the world's objects are made anew";
    EXPECT_NE(mode.m_world->m_player, nullptr);
    EXPECT_EQ(g_modeMgr.GetNextModeType(), MODE_LOGIN) << "no switch for the same map";
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "before");
    EXPECT_EQ(g_session.m_startX, 7);
    EXPECT_EQ(g_session.m_startY, 8);
}

TEST_F(MapChangeTest, AMapChangeDropsTheFirstWarpStateAndAServerChangeEveryState) {
    CGameMode mode;
    // 201 stands between the two that stay, so the check also covers that the others keep their
    // order. 200 is its neighbour in number and must not go with it.
    g_windowMgr.m_statusEffectList = {{5, 0, 0}, {201, 0, 0}, {200, 0, 0}};
    const Bytes change = MapChange("prontera.gat", 1, 1);
    mode.DispatchZonePacket(change.data(), change.size());
    ASSERT_EQ(g_windowMgr.m_statusEffectList.size(), 2u);
    EXPECT_EQ(g_windowMgr.m_statusEffectList[0].stateId, 5);
    EXPECT_EQ(g_windowMgr.m_statusEffectList[1].stateId, 200);

    const uint8_t ip[4] = {255, 255, 255, 255};
    // The connect to this address fails, and the list is emptied all the same, 5 and 200 included.
    const Bytes server = MapServerChange("geffen.gat", 1, 1, ip, 7000);
    mode.DispatchZonePacket(server.data(), server.size());
    EXPECT_TRUE(g_windowMgr.m_statusEffectList.empty());
}

TEST_F(MapChangeTest, TheMapNameIsComparedCaseSensitively) {
    CGameMode mode;
    // Differs from the packet's name in one capital letter. That is enough to count as another
    // map, so a switch is expected instead of a reset in place.
    g_session.m_curMapName = "Town01";
    const Bytes p = MapChange("town01.gat", 1, 1);
    mode.DispatchZonePacket(p.data(), p.size());
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "town01.rsw");
}

TEST_F(MapChangeTest, AMapNameLosesItsLastFourCharactersWhateverTheyAre) {
    struct Case {
        Bytes packet;
        const char* map;
    };
    // Written byte by byte so that the place of each field is fixed. "morocc_in" has 9 characters
    // and keeps 5, "moroc". The coordinates have their low byte first: 0x05, 0x00 is 5.
    const Case cases[] = {
        // "geffen.gat" at (5, 6).
        {{0x91, 0x00, 'g', 'e', 'f', 'f', 'e', 'n', '.', 'g', 'a', 't', 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x06, 0x00},
         "geffen"},
        // "morocc_in" has no extension and still loses four characters.
        {{0x91, 0x00, 'm', 'o', 'r', 'o', 'c', 'c', '_', 'i', 'n', 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x06, 0x00},
         "moroc"},
        // Four characters or fewer leave nothing.
        {{0x91, 0x00, 'a', '.', 'g', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x06, 0x00}, ""},
        {{0x91, 0x00, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x06, 0x00}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        CGameMode mode;
        // Set again for each case, because the one before has put its own name there.
        g_session.m_curMapName = "prontera";
        mode.DispatchZonePacket(c.packet.data(), c.packet.size());
        EXPECT_EQ(g_session.m_curMapName, c.map);
        // An empty map name is still taken, and the next mode's name is then just ".rsw".
        EXPECT_EQ(g_modeMgr.GetNextModeName(), std::string(c.map) + ".rsw");
        EXPECT_EQ(g_session.m_startX, 5);
        EXPECT_EQ(g_session.m_startY, 6);
    }
}

TEST_F(MapChangeTest, AMapNameThatIsNotAPlainFileNameIsRefused) {
    // A backslash, a slash or a colon refuses the name, and both the current map and the next mode
    // stay as they were. The last name fills all 16 bytes with its slash in the middle, so the
    // check can't depend on a closing zero.
    for (const char* name : {"..\\..\\evil.gat", "a/b.gat", "c:map.gat", "sixteen/bytes.ga"}) {
        SCOPED_TRACE(name);
        CGameMode mode;
        g_modeMgr.Switch(MODE_LOGIN, "before");
        Bytes p = MapChange(name, 3, 3);
        if (std::string(name).size() >= 16) std::memcpy(p.data() + 2, name, 16);  // no end within the field
        mode.DispatchZonePacket(p.data(), p.size());
        EXPECT_EQ(g_session.m_curMapName, "prontera");
        EXPECT_STREQ(g_modeMgr.GetNextModeName(), "before");
    }
}

// A name that fills its 16 bytes has no zero after it: it is read to the field's end.
TEST_F(MapChangeTest, AMapNameThatFillsItsFieldIsTakenWhole) {
    CGameMode mode;
    // "prt_church_x.gat" at (7, 8), no zero byte within the field.
    const Bytes p = {0x91, 0x00, 'p', 'r', 't', '_', 'c', 'h',  'u',  'r',  'c',
                     'h',  '_',  'x', '.', 'g', 'a', 't', 0x07, 0x00, 0x08, 0x00};
    // The byte after the name is 0x07, the low byte of x. Reading on to a zero would take it into
    // the name, and the four characters cut off would be the wrong ones.
    mode.DispatchZonePacket(p.data(), p.size());
    EXPECT_EQ(g_session.m_curMapName, "prt_church_x");
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "prt_church_x.rsw");
    EXPECT_EQ(g_session.m_startX, 7);
    EXPECT_EQ(g_session.m_startY, 8);
}

TEST_F(MapChangeTest, AServerChangeReconnectsReKeysAnnouncesAndHoldsLaterSends) {
    // Three values with different bytes, so that a swapped order or a field read from the wrong
    // place is noticed in the entry packet.
    g_session.m_aid = 0x01020304;
    g_session.m_gid = 0x0a0b0c0d;
    g_session.m_loginKey1 = 0x55667788;
    TestPeer zone(PeerRole::Zone);
    ASSERT_TRUE(zone.Listening());
    const uint8_t ip[4] = {127, 0, 0, 1};
    // The three bytes 04 80 A3 pack 10 bits of x, 10 of y and 4 of direction. x is 0x04 * 4 + 2,
    // the top two bits of 0x80, so 18. y is the low six bits of 0x80, which are 0, then 0xA of the
    // last byte, so 10. The direction is the remaining 3.
    const Bytes accept = tol::ByteWriter().u16(0x0073).u32(1000).u8(0x04).u8(0x80).u8(0xA3).u16(0).data();
    // The peer's side of the talk. The pause keeps the accept back until Resume, which gives the
    // test time to look at the connection while it is still blocked. 0x0802 has to follow the
    // accept.
    zone.Start(PeerScript()
                   .Expect(0x0889,
                           [](const PeerPacket& p) {
                               tol::ByteReader r(p.bytes);
                               r.seek(2);
                               // The size is tested first and the reads run from left to right, so
                               // each takes the next 4 bytes after the id: account, character,
                               // login key. Those 14 bytes are part of the 19 the packet must
                               // have.
                               return p.bytes.size() == 19 && r.u32() == 0x01020304u && r.u32() == 0x0a0b0c0du &&
                                      r.u32() == 0x55667788u;
                           })
                   .Pause()
                   .Send(accept)
                   .Expect(0x0802)
                   .Close());

    CGameMode mode;
    const Bytes change = MapServerChange("geffen.gat", 40, 50, ip, zone.Port());
    mode.DispatchZonePacket(change.data(), change.size());
    EXPECT_EQ(mode.m_connectResult, 1);
    EXPECT_EQ(mode.m_waitingForServer, 1);
    EXPECT_EQ(g_session.m_curMapName, "geffen");
    EXPECT_EQ(g_zoneAddr.port, zone.Port());
    CTolConnection* conn = GetTolConnection();
    EXPECT_TRUE(conn->IsBlocked());

    // The enter packet waits a second; then it goes, and a later request is held.
    tol::os::AdvanceFakeClock(1001);
    // Sent while the entry is not accepted yet, so it has to land in the hold queue and not go out
    // behind the enter packet.
    mode.SendMsg(MM_REQ_MOVE, 12, 34);
    EXPECT_GT(conn->GetHoldQueue().GetSize(), 0u);
    ASSERT_TRUE(PollUntil(mode, [&] { return conn->GetSendQueue().GetSize() == 0; }));
    // Only after the hold queue was checked and the send queue has run empty. An earlier accept
    // could release the request before the test saw it held.
    zone.Resume();

    // The entry accept releases what was held, and the game mode restarts on the world.
    ASSERT_TRUE(PollUntil(mode, [&] { return zone.Done(); }));
    EXPECT_TRUE(zone.Finish()) << zone.Failure();
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "geffen.rsw");
    EXPECT_FALSE(conn->IsBlocked());
    // The start cell is the accept's 18, 10 and no longer the 40, 50 of the server change: the
    // later packet wins.
    EXPECT_EQ(g_session.m_startX, 18);
    EXPECT_EQ(g_session.m_startY, 10);
    EXPECT_EQ(g_session.m_startDir, 3);
}

TEST_F(MapChangeTest, AFailedConnectShowsItsBoxAndGoesBackToLogin) {
    CGameMode mode;
    // A broadcast address refuses a plain connect at once.
    const uint8_t ip[4] = {255, 255, 255, 255};
    const Bytes change = MapServerChange("geffen.gat", 1, 1, ip, 40000);
    mode.DispatchZonePacket(change.data(), change.size());
    EXPECT_EQ(mode.m_connectResult, 0);
    // 40000 is above 32767, so a port read as a signed 16-bit number would come out as -25536.
    EXPECT_EQ(g_zoneAddr.port, 40000) << "the port is read as 16 bits";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], MsgStr(1));
    EXPECT_EQ(g_modeMgr.GetNextModeType(), MODE_LOGIN);
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "login.rsw");
    EXPECT_EQ(g_loginStartState, LS_LOGIN);
}

struct ReasonCase {
    const char* label;
    int reason;
    int serverType;
    // Whether the session's account, 77, is also the debug account. Reasons then show a different
    // text.
    bool debugView;
    const char* shown;  // null: no box
};
void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.label; }

class DisconnectReason : public tol::test::GameModeTest, public testing::WithParamInterface<ReasonCase> {};

TEST_P(DisconnectReason, ShowsItsTextAndEndsTheProgram) {
    const ReasonCase& c = GetParam();
    g_serverType = c.serverType;
    g_serviceType = ServiceType::Korea;
    LoadMsgStrings();  // the built-in texts, whatever table an earlier test loaded
    g_session.m_aid = 77;
    g_debugAccountId = c.debugView ? 77 : 0;
    CGameMode mode;
    const Bytes p = {0x81, 0x00, static_cast<uint8_t>(c.reason)};
    mode.DispatchZonePacket(p.data(), p.size());
    if (c.shown) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.shown);
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    // Both loops stop in every case, also where no box is shown.
    EXPECT_FALSE(mode.IsLooping());
    EXPECT_FALSE(g_modeMgr.IsRunning());
}

// Reason 15 is silent on server type 0 and shows text 579 on type 4. Reason 7 has no text of its
// own and falls back to text 3; with the debug view the same reason shows another text. The labels
// become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Reasons, DisconnectReason,
    testing::Values(ReasonCase{"ForcedOffOnServerType0", 15, 0, false, nullptr},
                    ReasonCase{"ForcedOffOnServerType4", 15, 4, false, MsgStr(579)},
                    ReasonCase{"UnlistedReason", 7, 0, false, MsgStr(3)},
                    ReasonCase{"UnlistedReasonDebugView", 7, 0, true,
                               "\xB8\xC5\xC4\xA1\xB5\xC7\xB4\xC2 \xBF\xA1\xB7\xAF\xC4\xDA\xB5\xE5 \xBE\xF8\xC0\xBD."},
                    ReasonCase{"SpeedHackDebugView", 3, 0, true, "BAN_DETECTED_SPEEDHACK"},
                    ReasonCase{"AnotherLogin", 2, 0, false, GetBuiltInMsgStr(5)}),
    [](const testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.label); });

TEST_F(MapChangeTest, ARestartAnswerOfZeroLeavesTheConnectionAlone) {
    tol::test::OpenZoneConnection wire;
    ASSERT_TRUE(wire.Open());
    CGameMode mode;
    // The refusal comes first because the accepted answer closes the connection. Only an answer of
    // 1 closes it and returns to the login mode, at the state that connects to the character
    // server.
    const Bytes refused = {0xb3, 0x00, 0x00};
    mode.DispatchZonePacket(refused.data(), refused.size());
    EXPECT_TRUE(GetTolConnection()->IsOpen());
    const Bytes accepted = {0xb3, 0x00, 0x01};
    mode.DispatchZonePacket(accepted.data(), accepted.size());
    EXPECT_FALSE(GetTolConnection()->IsOpen());
    EXPECT_EQ(g_loginStartState, LS_CONNECT_CHAR);
    EXPECT_EQ(g_modeMgr.GetNextModeType(), MODE_LOGIN);
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "login.rsw");
}

}  // namespace

namespace {

class ActorOfIdTest : public tol::test::GameModeTest {};

TEST_F(ActorOfIdTest, TheOwnAccountIsThePlayerAndOthersComeFromTheWorld) {
    g_session.m_aid = 100;
    CGameMode mode;
    EXPECT_EQ(mode.ActorOfId(100), nullptr) << "no world yet";
    mode.m_world = new CWorld();  // the mode deletes it
    auto* player = new CPlayer();
    auto* other = new IdleActor();
    other->m_aid = 200;
    // The player's own m_aid is not set here, so the lookup of 100 has to go by the session's
    // account id to m_player. The other actor is found by the id it carries, and an id that fits
    // neither gives null.
    mode.m_world->m_player = player;
    mode.m_world->m_gameObjectList.push_back(player);
    mode.m_world->m_gameObjectList.push_back(other);
    mode.m_world->m_actorList.push_back(other);
    EXPECT_EQ(mode.ActorOfId(100), player);
    EXPECT_EQ(mode.ActorOfId(200), other);
    EXPECT_EQ(mode.ActorOfId(300), nullptr);
}

}  // namespace

namespace {

// The map loads its near models around the cell the entry packets left in the session.
TEST_F(MapChangeTest, TheWorldLoadsAroundTheSessionsStartCell) {
    tol::test::BoxRecorder boxes;  // the missing world file's box
    tol::test::RestoreGuard keep{g_startCellX, g_startCellY};
    // Zero before the start, so that 33 and 44 can only have been copied from the session by
    // OnInit. That happens even though no world file of this name can be loaded.
    g_startCellX = g_startCellY = 0;
    g_session.m_startX = 33;
    g_session.m_startY = 44;
    CGameMode mode;
    mode.OnInit("missing.rsw");
    EXPECT_EQ(g_startCellX, 33);
    EXPECT_EQ(g_startCellY, 44);
    mode.OnExit();
}

}  // namespace

namespace {

// The refusals of whispers are the server's per connection: entering a map tells the
// new server every refused name again.
TEST_F(MapChangeTest, EnteringAMapSendsEveryWhisperRefusalAgain) {
    tol::test::BoxRecorder boxes;  // the missing world file's box
    tol::test::RestoreGuard keep{g_session.m_whisperBlockList};
    g_session.m_whisperBlockList = {"Bob", "Kim"};
    tol::test::RecordingOutbox conn;
    CGameMode mode;
    mode.OnInit("missing.rsw");
    // Taken before OnExit, so that only what entering the map sent is looked at.
    const Bytes sent = conn.Take();
    mode.OnExit();
    const auto refusal = [](const char* name) {
        return tol::ByteWriter().u16(0x00cf).fixedString(name, 24).u8(0).data();
    };
    for (const char* name : {"Bob", "Kim"}) {
        const Bytes packet = refusal(name);
        // Entering may send other packets too, so each refusal is searched for as a run of bytes
        // anywhere in the output. The order of the names is not checked.
        EXPECT_NE(std::search(sent.begin(), sent.end(), packet.begin(), packet.end()), sent.end()) << name;
    }
}

}  // namespace
