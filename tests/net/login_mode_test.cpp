// The login mode's flow against the scripted peer (account, character and zone roles
// on loopback), its packet handlers fed directly, and its time-outs on the fake clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <ostream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/xml.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "net/outbox.h"
#include "net/login_mode.h"
#include "net/net_seams.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "platform/os/registry.h"
#include "render/renderer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "tests/peer/test_peer.h"
#include "tests/support/box_recorder.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/script_mode.h"
#include "ui/ui_seams.h"

namespace {

using namespace tol::peer;
using Bytes = std::vector<uint8_t>;

// What the session would keep of the login.
struct FakeSession {
    uint32_t key1 = 0, aid = 0, key2 = 0, gid = 0, tick = 0;
    // The starting -1 tells a value that was never stored from a stored 0, which is a valid
    // coordinate, direction and slot.
    int sex = 0, x = -1, y = -1, dir = -1, playerSlot = -1;
    std::string serverName, mapName;
};

// Exposes the loop's step that enters a pending sub-state.
class TestLoginMode : public CLoginMode {
public:
    // One pass of the login loop without its drawing. The pending sub-state is entered first, so a
    // sub-state requested by a packet in this pass is entered in the next one. StepUntil can
    // therefore stop on GetNextSubState() before the entry code has run. The time-out is checked
    // against the sub-state current after polling.
    void Step() {
        EnterPendingSubState();
        PollNetwork();
        SendKeepAlive();
        CheckTimeout(GetSubState());
    }
    // Requests a sub-state and enters it at once, without polling the network or checking the
    // time-out, so a test can look at the effects of the entry alone.
    void Enter(int s) {
        SetNextSubState(s);
        EnterPendingSubState();
    }
};

// Builds one character record as the server sends it: the id in bytes 0 to 3, low byte first, the
// name at 78, the slot at 108 and the map name at 112. An id of 901 (0x385) gives the bytes 85 03
// 00 00.
Bytes CharRecord(uint32_t gid, int slot, const std::string& name, const std::string& map) {
    CHARACTER_INFO c;
    for (int i = 0; i < 4; ++i) c.bytes[i] = uint8_t(gid >> (8 * i));
    // Copies at most 23 name bytes from offset 78 and at most 15 map bytes from offset 112. Longer
    // text is cut, so it cannot run into the fields behind it.
    std::memcpy(c.bytes.data() + 78, name.data(), std::min<size_t>(name.size(), 23));
    c.bytes[108] = uint8_t(slot);
    std::memcpy(c.bytes.data() + 112, map.data(), std::min<size_t>(map.size(), 15));
    return Bytes(c.bytes.begin(), c.bytes.end());
}

// Builds one 32-byte server entry: 4 address bytes for loopback, a 2-byte port, a 20-byte name and
// three 2-byte fields, of which the first is the user count and the second the state.
Bytes ServerRecord(uint16_t port, const std::string& name, uint16_t users = 0, uint16_t state = 0) {
    tol::ByteWriter w;
    w.u8(127).u8(0).u8(0).u8(1).u16(port).fixedString(name, 20).u16(users).u16(state).u16(0);
    return w.data();
}

// Builds the account server's acceptance 0x0069. Its fixed part is 43 bytes (four 4-byte numbers,
// 24 zeros, 2 bytes and the sex), then come the server entries. The first three numbers are login
// key 1, the account id and login key 2, in the order setAccount receives them. The default sex of
// 11 reaches the session as 1, which the token login test checks.
Bytes AcceptLogin(const std::vector<Bytes>& servers, uint8_t sex = 11) {
    tol::ByteWriter w;
    w.u32(0x11111111).u32(0x2222).u32(0x33333333).u32(0).zeros(24).u16(0).u8(sex);
    for (const Bytes& s : servers) w.bytes(s.data(), s.size());
    return VariablePacket(0x0069, w.data());
}

class LoginModeTest : public ::testing::Test {
protected:
    // Puts the process-wide state the login mode reads into a known condition and routes its
    // session calls to the FakeSession. The values are saved before the first one is changed; a
    // global that a test changes beyond this list has to be saved by that test.
    void SetUp() override {
        m_restore.Save(g_tokenLogin, g_loginToken, g_tokenAccount, g_serviceType, g_serverType, g_serverAddr,
                       g_serverPort, g_clientVersion, g_passwordEncrypt, g_waitCharServerAid, g_selectedSlot,
                       g_loginStartState, g_useCharsetTag, g_charServerAddr, g_zoneAddr, g_pingLog, g_blockedChars);
        m_restore.Save(GetNetSessionSeam(), GetNetUIWindowSeam(), GetNetGameSeam(), GetUIWindowSeam());
        // A fixed start makes times predictable: the token login test expects exactly 500000 as
        // the tick in the zone login packet, and the time-out tests count from it.
        tol::os::SetFakeClock(500000);
        ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        SeedPacketKey(0, 0, 0);
        g_serviceType = ServiceType::Korea;
        g_serverType = 0;
        g_clientVersion = 20;
        g_passwordEncrypt = 0;
        g_waitCharServerAid = false;
        g_loginStartState = LS_LOGIN;
        // Boxes are recorded and answered with Cancel at once (no modal loop runs).
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) {
            // The lambda records the text and returns null instead of a window, so the handler
            // under test carries on at once and the test can compare boxes afterwards.
            boxes.push_back(text);
            return nullptr;
        };
        NetSessionSeam& s = GetNetSessionSeam();
        // The session setters and getters share one FakeSession, so what an earlier server's
        // answer stored is what the login to the next server reads back, as in the client.
        s.setAccount = [this](uint32_t k1, uint32_t aid, uint32_t k2) {
            session.key1 = k1;
            session.aid = aid;
            session.key2 = k2;
        };
        s.setSex = [this](int sex) { session.sex = sex; };
        s.getSex = [this] { return session.sex; };
        s.accountId = [this] { return session.aid; };
        s.loginKey1 = [this] { return session.key1; };
        s.loginKey2 = [this] { return session.key2; };
        s.setCharacterId = [this](uint32_t gid) { session.gid = gid; };
        s.characterId = [this] { return session.gid; };
        s.setServerName = [this](const std::string& n) { session.serverName = n; };
        s.serverName = [this] { return session.serverName; };
        // Keeps the slot and drops the record; the tests need to know which character was chosen,
        // not its contents.
        s.setPlayer = [this](int slot, const CHARACTER_INFO&) { session.playerSlot = slot; };
        s.setServerTime = [this](uint32_t t) { session.tick = t; };
        s.setPlayerStartPos = [this](int x, int y, int d) {
            session.x = x;
            session.y = y;
            session.dir = d;
        };
        s.setCurMapName = [this](const std::string& m) { session.mapName = m; };
        s.curMapName = [this] { return session.mapName; };
    }
    // The connection, the reassembly manager, the clock and the mode manager outlive a test, so
    // each is brought back here. The socket is closed before the queues are emptied, so no late
    // bytes refill them, and the block is lifted because a test that stops early in the zone login
    // leaves it set.
    void TearDown() override {
        GetTolConnection()->Disconnect();
        CPacketQueue& in = GetTolConnection()->GetRecvQueue();
        in.Skip(in.GetSize());
        GetTolConnection()->SetBlock(false);
        GetTolConnection()->ResetQueues();
        CReassemblyPacketMgr::DestroyInstance();
        tol::os::ClearFakeClock();
        // Replaces the request for the game mode that an accepted zone login leaves in the mode
        // manager, so the next test starts with the login mode requested.
        g_modeMgr.Switch(MODE_LOGIN, "");
    }

    // Steps the mode until pred holds; the peers run on their own threads, so this
    // waits in real time (a safety limit, not a measurement).
    bool StepUntil(TestLoginMode& mode, const std::function<bool()>& pred, int limitMs = 4000) {
        // The deadline uses the real steady clock because the fake clock stands still unless a
        // test moves it; a limit measured on the fake clock would not run out.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            mode.Step();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look after the deadline, for a condition that became true during the final
        // sleep.
        return pred();
    }

    // Runs body with a current mode whose frames answer the boxes body opens, in turn
    // from answers (the boxes run their nested frames as in the client). Without it
    // every box is answered with Cancel at once.
    void WithAnsweredBoxes(std::deque<int> answers, const std::function<void()>& body) {
        // Replaces the recorder from SetUp with one that also returns a real window, so the box
        // stays open and its modal loop runs. The replacement stays in place for the rest of the
        // test.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            boxes.push_back(text);
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        };
        g_sysQuit = 0;
        // The factory, the frame and the body refer to this function's arguments by reference.
        // That holds because Run returns before the arguments go out of scope and UnregisterAll
        // drops the factory afterwards.
        g_modeMgr.RegisterMode(MODE_LOGIN, [&] {
            auto mode = std::make_unique<tol::test::ScriptMode>();
            // Called for each nested frame. It gives one answer per open box, taken from the
            // front; with no box open it waits, so answers are not used up early. With the answers
            // used up it leaves a box unanswered, so the caller passes at least as many answers as
            // the body opens boxes.
            mode->frame = [&answers](tol::test::ScriptMode&) {
                if (!g_windowMgr.IsModalBoxOpen() || answers.empty()) return;
                g_windowMgr.m_modalResult = answers.front();
                answers.pop_front();
            };
            mode->body = [&body](tol::test::ScriptMode&) { body(); };
            return mode;
        });
        g_modeMgr.SetRunning();
        g_modeMgr.Run(MODE_LOGIN, "test.rsw");
        g_modeMgr.SetRunning();
        g_modeMgr.UnregisterAll();
        g_windowMgr.RemoveAllWindows();
    }

    // Declared before session and boxes, so it is destroyed after them, and it lives through
    // TearDown, which still works on the saved globals.
    tol::test::RestoreGuard m_restore;
    FakeSession session;
    std::vector<std::string> boxes;
};

TEST_F(LoginModeTest, TokenLoginWalksAccountCharacterAndZoneServersToTheGameMode) {
    // The three peers are constructed before any script is written because each script carries the
    // port of the next server: the account server's list names the character peer, and the
    // character server's answer names the zone peer.
    TestPeer zone(PeerRole::Zone);
    TestPeer chars(PeerRole::Character);
    TestPeer account(PeerRole::Account);

    g_tokenLogin = 1;
    g_loginToken = "0123456789";
    g_tokenAccount = "player1";
    g_serverAddr = "127.0.0.1";
    g_serverPort = std::to_string(account.Port());

    account.Start(PeerScript()
                      .Expect(0x0825,
                              [](const PeerPacket& p) {
                                  // The token login packet is 102 bytes: id, length, client
                                  // version at 4, client type at 8 and the account name in 51
                                  // bytes from 9. The token fills the last 10 bytes, 92 to 101,
                                  // hence the seek past the fields between.
                                  tol::ByteReader r(p.bytes);
                                  r.seek(2);
                                  if (p.bytes.size() != 102 || r.u16() != 102 || r.u32() != 20) return false;
                                  if (r.u8() != ClientTypeCode(0, ServiceType::Korea)) return false;
                                  if (r.fixedString(51) != "player1") return false;
                                  r.seek(92);
                                  return r.fixedString(10) == "0123456789";
                              })
                      .Send(AcceptLogin({ServerRecord(chars.Port(), "Alpha", 5)}))
                      .ExpectClose());

    // The first four bytes are only padding that the erase below takes off again. What remains in
    // front of the records is 23 bytes: the three slot numbers and the 20-byte block. Other tests
    // build the same head as Bytes(23, 0).
    Bytes list = {0, 0, 0, 0, 3, 0, 2};  // body after id and length: 3 slots, usable 0 .. 2
    list.resize(list.size() + 20, 0);    // billing block
    for (int i = 0; i < 3; ++i) {
        Bytes rec = CharRecord(900 + i, i, "hero" + std::to_string(i), "abc01.gat");
        list.insert(list.end(), rec.begin(), rec.end());
    }
    list.erase(list.begin(), list.begin() + 4);
    tol::ByteWriter zoneAddr;
    // Tells the client which zone server to join: the character id, the 16-byte map name, then
    // address and port. The id 901 is that of the record in slot 1, which the test selects below.
    zoneAddr.u16(0x0071).u32(901).fixedString("abc01.gat", 16).u8(127).u8(0).u8(0).u8(1).u16(zone.Port());
    chars.Start(PeerScript()
                    .Expect(0x0065,
                            [](const PeerPacket& p) {
                                // The character server gets the account id before the two login
                                // keys, unlike the acceptance, which starts with key 1. The last
                                // byte is the sex as the session holds it, 1, not the 11 sent by
                                // the account server.
                                tol::ByteReader r(p.bytes);
                                r.seek(2);
                                return r.u32() == 0x2222 && r.u32() == 0x11111111 && r.u32() == 0x33333333 &&
                                       r.u16() == 0 && r.u8() == 1;
                            })
                    .SendSplit(Bytes{0x22, 0x22, 0, 0}, {2})
                    .Send(VariablePacket(0x006B, list))
                    .Expect(0x0066, [](const PeerPacket& p) { return p.bytes[2] == 1; })
                    .Send(zoneAddr.data())
                    .ExpectClose());

    tol::ByteWriter accept;
    // The three bytes after the tick pack the start position: 10 bits x, 10 bits y, 4 bits
    // direction. From 12 34 56, x is 0x12 * 4 + (0x34 >> 6) = 72, y is (0x34 & 0x3F) * 16 + (0x56
    // >> 4) = 832 + 5 = 837, and the direction is the low half of 0x56, 6.
    accept.u16(0x0073).u32(0xABCDEF).u8(0x12).u8(0x34).u8(0x56).u8(0).u8(0);
    zone.Start(PeerScript()
                   .Expect(0x0889,
                           [](const PeerPacket& p) {
                               tol::ByteReader r(p.bytes);
                               r.seek(2);
                               return r.u32() == 0x2222 && r.u32() == 901 && r.u32() == 0x11111111 &&
                                      r.u32() == 500000 && r.u8() == 1;
                           })
                   .Send(accept.data())
                   .Send(FixedPacket(0x0080))
                   .Expect(0x0187)
                   .Expect(0x0066));

    TestLoginMode mode;
    mode.Enter(LS_LOGIN);
    // Entering the sub-state uses up the token request, so a later return to LS_LOGIN does not log
    // in with the same token again.
    EXPECT_FALSE(g_tokenLogin);
    ASSERT_TRUE(StepUntil(mode, [&] { return mode.GetSubState() == LS_CHARSERVERS; })) << account.Failure();
    EXPECT_TRUE(g_loginToken.empty());
    ASSERT_EQ(mode.GetServerCount(), 1);
    EXPECT_STREQ(mode.GetServer(0).name, "Alpha");
    EXPECT_EQ(session.sex, 1);
    ASSERT_TRUE(account.Finish()) << account.Failure();

    mode.SendMsg(MM_SELECT_SERVER, 0);
    EXPECT_EQ(session.serverName, "Alpha");
    // Both conditions are needed: the sub-state alone says that the connect was started, while the
    // received packet shows that the peer has read the login and sent the first half of its raw
    // answer.
    ASSERT_TRUE(StepUntil(mode, [&] { return mode.GetSubState() == LS_CONNECT_CHAR && chars.Received().size() == 1; }));
    // Two of the four raw bytes: nothing is framed yet.
    for (int i = 0; i < 30; ++i) mode.Step();
    // The account id that opens the character server's answer has no packet header. Until all four
    // bytes are there the flag stays set, so the bytes are not mistaken for a packet id.
    EXPECT_TRUE(g_waitCharServerAid);
    chars.Resume();
    ASSERT_TRUE(StepUntil(mode, [&] { return mode.GetSubState() == LS_SELECTCHAR; })) << chars.Failure();
    EXPECT_FALSE(g_waitCharServerAid);
    ASSERT_EQ(mode.GetCharCount(), 3);
    // The record carries the .gat name; MapName gives the .rsw name that the game mode is started
    // with.
    EXPECT_EQ(mode.GetCharSlots()[1].MapName(), "abc01.rsw");

    g_selectedSlot = 1;
    mode.SendMsg(MM_COMMAND, MM_SELECTCHAR);
    // Waits for the request and not for the entry, so that the end of the character connection can
    // be checked before the zone connect begins. StepUntil tests the condition right after the
    // packet is handled, before another Step could enter LS_ZONE.
    ASSERT_TRUE(StepUntil(mode, [&] { return mode.GetNextSubState() == LS_ZONE; })) << chars.Failure();
    ASSERT_TRUE(chars.Finish()) << chars.Failure();
    mode.Enter(LS_ZONE);
    EXPECT_EQ(session.gid, 901u);
    EXPECT_EQ(session.playerSlot, 1);
    EXPECT_EQ(session.mapName, "abc01");
    // From here until the zone server's acceptance, packets other than the zone login itself are
    // kept back.
    EXPECT_TRUE(GetTolConnection()->IsBlocked());

    // Sent before the acceptance: held until it.
    for (uint16_t id : {uint16_t(0x0187), uint16_t(0x0066)}) {
        Bytes p = FixedPacket(id);
        GetOutbox().SendPacket(static_cast<int>(p.size()), p.data());
    }
    ASSERT_TRUE(StepUntil(mode, [&] { return g_modeMgr.GetNextModeType() == MODE_GAME; })) << zone.Failure();
    EXPECT_STREQ(g_modeMgr.GetNextModeName(), "abc01.rsw");
    EXPECT_EQ(session.tick, 0xABCDEFu);
    EXPECT_EQ(session.x, 72);
    EXPECT_EQ(session.y, 837);
    EXPECT_EQ(session.dir, 6);
    EXPECT_FALSE(GetTolConnection()->IsBlocked());
    // Lifting the block does not by itself put the held packets on the wire, so the connection is
    // polled until the peer has seen 0x0187 and 0x0066 in the order they were sent, for at most
    // 200 rounds.
    for (int i = 0; i < 200 && !zone.Done(); ++i) {
        GetTolConnection()->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(zone.Finish()) << zone.Failure();
    // What follows the acceptance stays for the game mode's dispatcher.
    uint8_t next[64] = {};
    EXPECT_TRUE(GetTolConnection()->RecvPacket(next, sizeof next));
    EXPECT_EQ(GetPacketId(next), 0x0080);
    // The message operand runs in the failing branch alone, so front() is called when there is at
    // least one box.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The agreement screen borrows the NPC dialog: no NPC id, the text wrapped at 58
// characters (53 for service type 6), agree left of disagree.
TEST_F(LoginModeTest, AgreementTextHasNoNpcAndItsOwnWrap) {
    // Stands in for the dialog window and keeps what the agreement sub-state sends to it: the NPC
    // id and wrap length of each text, and the button ids in the order they were added.
    class SayRecorder : public UIWindow {
    public:
        int SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t) override {
            if (msg == UM_ADDNPCTEXT) texts.push_back({lparam, extra1});
            if (msg == UM_ADDBITMAPBUTTON) buttons.push_back(static_cast<int>(wparam));
            return 0;
        }
        std::vector<std::pair<intptr_t, intptr_t>> texts;  // NPC id, wrap length
        std::vector<int> buttons;
    };
    for (const auto& [service, wrap] : {std::pair{0, 58}, std::pair{6, 53}}) {
        g_serviceType = static_cast<ServiceType>(service);
        // Other window ids get null, so the dialog is the one window this entry can create.
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            return id == WID_SAYDIALOGWND ? new SayRecorder : nullptr;
        };
        TestLoginMode mode;
        mode.Enter(LS_AGREEMENT);
        auto* say = dynamic_cast<SayRecorder*>(g_windowMgr.GetWindow(WID_SAYDIALOGWND));
        ASSERT_NE(say, nullptr);
        ASSERT_EQ(say->texts.size(), 1u);
        EXPECT_EQ(say->texts[0].first, 0) << service;
        EXPECT_EQ(say->texts[0].second, wrap) << service;
        EXPECT_EQ(say->buttons, (std::vector<int>{142, 159}));
        // Removes the dialog before the next round, which would otherwise look up the recorder of
        // the first service and its texts.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginModeTest, WithoutATokenTheLoginSubStateEndsTheProgram) {
    g_tokenLogin = 0;
    g_modeMgr.SetRunning();
    TestLoginMode mode;
    mode.Enter(LS_LOGIN);
    EXPECT_FALSE(g_modeMgr.IsRunning());
    // The running flag is not among the values SetUp saves, so it is set again by hand for the
    // tests that follow.
    g_modeMgr.SetRunning();
}

TEST_F(LoginModeTest, ServerListStoresAtMostItsCapacityAndShowsLoadTexts) {
    TestLoginMode mode;
    std::vector<Bytes> servers;
    // Ports count up from 6000, so entry 99 must show 6099. That proves the kept entries are the
    // first 100 of the 120, in order.
    for (int i = 0; i < 120; ++i) servers.push_back(ServerRecord(uint16_t(6000 + i), "S" + std::to_string(i), 7));
    const Bytes p = AcceptLogin(servers);
    mode.HandlePacket(p.data(), p.size());
    ASSERT_EQ(mode.GetServerCount(), 100);
    EXPECT_STREQ(mode.GetServer(99).name, "S99");
    EXPECT_EQ(mode.GetServer(99).port, 6099);
    EXPECT_EQ(mode.GetNextSubState(), LS_CHARSERVERS);

    SERVER_ADDR s = mode.GetServer(0);
    // These counts sit on both sides of a limit: 100 users is still Ok and 101 is Normal. The
    // Chinese service shows the bare name for the same count of 4001.
    s.userCount = 100;
    EXPECT_EQ(CharServerLine(s, ServiceType::Philippine), "S0(Ok)");
    s.userCount = 101;
    EXPECT_EQ(CharServerLine(s, ServiceType::Philippine), "S0(Normal)");
    s.userCount = 4001;
    EXPECT_EQ(CharServerLine(s, ServiceType::Philippine), "S0(Extreme)");
    EXPECT_EQ(CharServerLine(s, ServiceType::China), "S0");
    // GetServerLoadText has limits of its own, and here too the limit belongs to the lower step:
    // 1000 gives text 825 and 1001 gives 826.
    EXPECT_STREQ(GetServerLoadText(1000), MsgStr(825));
    EXPECT_STREQ(GetServerLoadText(1001), MsgStr(826));
    EXPECT_STREQ(GetServerLoadText(10001), MsgStr(829));

    // A server that free members cannot enter, and indexes that name no server.
    mode.SetNextSubState(-1);
    // With 100 servers stored the valid indexes are 0 to 99, so 100 is the first one past the end.
    // The pending sub-state was set to -1 beforehand, so any accepted choice would show.
    mode.SendMsg(MM_SELECT_SERVER, 100);
    mode.SendMsg(MM_SELECT_SERVER, -1);
    EXPECT_EQ(mode.GetNextSubState(), -1);
}

TEST_F(LoginModeTest, HostilePacketsStayInsideTheirArrays) {
    TestLoginMode mode;
    // 50 records: the array keeps its capacity, the count says what is stored.
    Bytes body(23, 0);
    for (int i = 0; i < 50; ++i) {
        Bytes rec = CharRecord(i, i, "c", "m.gat");
        body.insert(body.end(), rec.begin(), rec.end());
    }
    Bytes list = VariablePacket(0x006B, body);
    mode.HandlePacket(list.data(), list.size());
    EXPECT_EQ(mode.GetCharCount(), static_cast<int>(kMaxCharSlots));
    EXPECT_EQ(mode.GetCharSlots().size(), kMaxCharSlots);

    // Declared shorter than the table's minimum: no handler runs.
    Bytes shortList = VariablePacket(0x006B, {}, 4);
    mode.SetNextSubState(-1);
    // The 4 bytes hold just the id and the length. The pending sub-state stays at -1, where a
    // handled list would have asked for the character select.
    mode.HandlePacket(shortList.data(), 4);
    EXPECT_EQ(mode.GetNextSubState(), -1);

    // 0x006B of 24..26 bytes carries no record.
    Bytes empty = VariablePacket(0x006B, Bytes(21, 0));
    // 21 body bytes and the 4-byte header make 25, less than the 27 bytes in front of the first
    // record. The count has to drop to 0 here, although the previous list had filled the array.
    mode.HandlePacket(empty.data(), empty.size());
    EXPECT_EQ(mode.GetCharCount(), 0);

    // Blocked list of 60 entries: at most 42 kept.
    Bytes blocked = VariablePacket(0x020D, Bytes(60 * 24, 0));
    // Each entry takes 24 bytes, so the packet is 1444 bytes long and consistent in itself; it is
    // the number of entries that exceeds the array.
    mode.HandlePacket(blocked.data(), blocked.size());
    EXPECT_EQ(g_blockedChars.size(), kMaxBlockedChars);

    // A map name of two characters keeps them.
    tol::ByteWriter zoneAddr;
    // The name is shorter than the four characters of an extension, so cutting a fixed number of
    // characters off the end would go below zero. The number 0x0100007F is written low byte first
    // and gives the address bytes 127, 0, 0, 1.
    zoneAddr.u16(0x0071).u32(1).fixedString("ab", 16).u32(0x0100007F).u16(1);
    mode.HandlePacket(zoneAddr.data().data(), zoneAddr.size());
    EXPECT_EQ(session.mapName, "ab");
    // A 16-byte name without terminator is read as 16 bytes.
    tol::ByteWriter longName;
    // The name fills its 16-byte field completely and the address bytes follow directly, so
    // reading up to a zero byte would take them into the name. The result is the name without its
    // extension.
    longName.u16(0x0071).u32(1).bytes("0123456789ab.gat", 16).u32(0x0100007F).u16(1);
    mode.HandlePacket(longName.data().data(), longName.size());
    EXPECT_EQ(session.mapName, "0123456789ab");
}

TEST_F(LoginModeTest, DeleteRemovesTheSelectedSlotWhereverItSits) {
    TestLoginMode mode;
    Bytes body(23, 0);
    // The slots are out of order on purpose: slot 2 sits at index 1, so a handler that took the
    // slot number for an index would remove the record of slot 7.
    for (int slot : {4, 2, 7}) {
        Bytes rec = CharRecord(slot, slot, "c", "m.gat");
        body.insert(body.end(), rec.begin(), rec.end());
    }
    Bytes list = VariablePacket(0x006B, body);
    mode.HandlePacket(list.data(), list.size());
    g_selectedSlot = 2;
    const Bytes deleted = FixedPacket(0x006F);
    mode.HandlePacket(deleted.data(), deleted.size());
    ASSERT_EQ(mode.GetCharCount(), 2);
    EXPECT_EQ(mode.GetCharSlots()[0].Slot(), 4);
    EXPECT_EQ(mode.GetCharSlots()[1].Slot(), 7);
    CHARACTER_INFO* found = nullptr;
    // The slot number goes in the first argument and the address for the result in the second. A
    // slot without a character gives 0 and a null pointer.
    EXPECT_EQ(mode.SendMsg(MM_GETCHARSLOT, 2, reinterpret_cast<intptr_t>(&found)), 0);
    EXPECT_EQ(found, nullptr);
    // Here the address for the result is the first argument. The character handed out is the last
    // in the list, slot 7, which shows that the list was closed up after the removal.
    EXPECT_EQ(mode.SendMsg(MM_GETNEWCHARSLOT, reinterpret_cast<intptr_t>(&found)), 1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Slot(), 7);
    // Slot 2 is still selected but has already left the list, so the packet arrives for a
    // character that is gone. The two deletions after it then empty the list.
    mode.HandlePacket(deleted.data(), deleted.size());
    g_selectedSlot = 4;
    mode.HandlePacket(deleted.data(), deleted.size());
    g_selectedSlot = 7;
    mode.HandlePacket(deleted.data(), deleted.size());
    EXPECT_EQ(mode.GetCharCount(), 0);
    EXPECT_EQ(mode.SendMsg(MM_GETNEWCHARSLOT, reinterpret_cast<intptr_t>(&found)), 0);
}

// One row of the refusal table. The label also becomes part of the test's name, so it must be
// unique and consist of letters, digits and underscores, as GoogleTest requires.
struct RefusalCase {
    const char* label;
    uint16_t id;
    int reason;
    int msgId;
    bool keepsSocket;
};
// A failing case prints by its label.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

// Takes the fixture with its seams and adds the parameter, so each row runs with a fresh SetUp and
// TearDown.
class LoginRefusalTest : public LoginModeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginRefusalTest, ShowsItsTextAndEndsTheProgram) {
    const RefusalCase& c = GetParam();
    TestLoginMode mode;
    g_modeMgr.SetRunning();
    tol::ByteWriter w;
    // The two refusals differ in the width of the reason: 0x006A has one byte and 0x083E four,
    // which a reason such as 5050 needs. The 20 text bytes fill their field without a terminator.
    w.u16(c.id);
    if (c.id == 0x006A)
        w.u8(uint8_t(c.reason)).bytes("ABCDEFGHIJKLMNOPQRST", 20);
    else
        w.u32(uint32_t(c.reason)).bytes("ABCDEFGHIJKLMNOPQRST", 20);
    mode.HandlePacket(w.data().data(), w.size());
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 is a test for the start of the string. Eight characters
    // are enough to tell the message, and the rest may differ from the table's text once values
    // are filled in.
    EXPECT_EQ(boxes[0].rfind(std::string(MsgStr(c.msgId)).substr(0, 8), 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("(" + std::to_string(c.reason) + ")"), std::string::npos);
    EXPECT_FALSE(g_modeMgr.IsRunning());
    g_modeMgr.SetRunning();
}

INSTANTIATE_TEST_SUITE_P(Refusals, LoginRefusalTest,
                         ::testing::Values(RefusalCase{"NotRegistered", 0x006A, 0, 6, false},
                                           RefusalCase{"WrongPassword", 0x006A, 1, 267, false},
                                           RefusalCase{"Crowded", 0x006A, 7, 439, false},
                                           RefusalCase{"IllegalProgram", 0x006A, 18, 1381, true},
                                           RefusalCase{"Unknown", 0x006A, 77, 9, false},
                                           RefusalCase{"WideDeleted", 0x083E, 99, 368, false},
                                           RefusalCase{"WideNoPayment", 0x083E, 5050, 1830, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoginModeTest, ConnectTimeOutsOnTheFakeClock) {
    struct Case {
        int serviceType;
        int subState;
        uint32_t limit;
    };
    // Service type 5 waits 120 seconds for the account server; the other rows wait 15.
    // CheckTimeout is given the sub-state directly, so no connection is needed to test its limit.
    for (const Case& c : {Case{0, LS_CONNECT_ACCOUNT, 15000}, Case{5, LS_CONNECT_ACCOUNT, 120000},
                          Case{0, LS_CONNECT_CHAR, 15000}, Case{0, LS_ZONE, 15000}}) {
        g_serviceType = static_cast<ServiceType>(c.serviceType);
        boxes.clear();
        TestLoginMode mode;
        mode.SetNextSubState(-1);
        // The sub-state's entry stamps the time; the connect itself fails at once
        // without a server, so only the time-out is watched here.
        mode.Enter(LS_SELECTCHAR);
        const uint32_t start = mode.GetStateTime();
        // The limit itself still counts as in time. With a start of 500000 and a limit of 15000,
        // nothing happens at 515000, and at 515001 one box is shown and the login sub-state
        // requested.
        tol::os::SetFakeClock(start + c.limit);
        mode.CheckTimeout(c.subState);
        EXPECT_EQ(mode.GetNextSubState(), -1) << c.subState;
        tol::os::SetFakeClock(start + c.limit + 1);
        mode.CheckTimeout(c.subState);
        EXPECT_EQ(mode.GetNextSubState(), LS_LOGIN) << c.subState;
        EXPECT_EQ(boxes.size(), 1u);
        // Back to the starting time, so that the next row does not begin on the clock this one
        // moved forward.
        tol::os::SetFakeClock(500000);
    }
}

TEST_F(LoginModeTest, PlayTimeNoticeDelaysTheTimeOut) {
    TestLoginMode mode;
    mode.Enter(LS_SELECTCHAR);
    const uint32_t start = mode.GetStateTime();
    const Bytes notice = FixedPacket(0x01B5, {0, 0, 0, 0, 0, 0, 0, 0});
    mode.HandlePacket(notice.data(), notice.size());
    // The start was read before the notice came, so the 90 seconds it grants have to be added by
    // hand. The last moment in time is 500000 + 90000 + 15000 = 605000, and one millisecond later
    // the login is given up.
    tol::os::SetFakeClock(start + 90000 + 15000);
    mode.SetNextSubState(-1);
    mode.CheckTimeout(LS_CONNECT_CHAR);
    EXPECT_EQ(mode.GetNextSubState(), -1);
    tol::os::SetFakeClock(start + 90000 + 15001);
    mode.CheckTimeout(LS_CONNECT_CHAR);
    EXPECT_EQ(mode.GetNextSubState(), LS_LOGIN);
}

TEST_F(LoginModeTest, KeepAliveEveryTwelveSecondsOnlyInItsSubStates) {
    TestPeer chars(PeerRole::Character);
    chars.Start(PeerScript().Expect(0x0187).Expect(0x0187).ExpectClose());
    ASSERT_TRUE(GetTolConnection()->Connect(chars.Address()));
    session.aid = 77;
    TestLoginMode mode;
    // Polls until the peer has read the given number of packets, for at most 300 rounds, and
    // returns the number seen. Sending alone does not mean that the peer's thread has received
    // anything yet.
    auto pump = [&](size_t count) {
        for (int i = 0; i < 300 && chars.Received().size() < count; ++i) {
            GetTolConnection()->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return chars.Received().size();
    };
    mode.Enter(LS_CHARSERVERS);
    // 13 seconds pass in the server list, which is not a sub-state that sends. The interval is
    // already over when the character select is entered, so the first keep-alive is due there at
    // once, at 513000.
    tol::os::AdvanceFakeClock(13000);
    mode.SendKeepAlive();
    mode.Enter(LS_SELECTCHAR);
    mode.SendKeepAlive();
    EXPECT_EQ(pump(1), 1u);
    // The interval runs from that first keep-alive. At 525000 exactly 12 seconds have passed,
    // which is not yet more than the interval; at 525001 the second one is due.
    tol::os::AdvanceFakeClock(12000);
    mode.SendKeepAlive();
    tol::os::AdvanceFakeClock(1);
    mode.SendKeepAlive();
    EXPECT_EQ(pump(2), 2u);
    GetTolConnection()->Disconnect();
    ASSERT_TRUE(chars.Finish()) << chars.Failure();
    const std::vector<PeerPacket> got = chars.Received();
    ASSERT_EQ(got.size(), 2u);
    tol::ByteReader r(got[0].bytes);
    // Behind the 2-byte id the keep-alive carries the account id, taken from the session.
    r.seek(2);
    EXPECT_EQ(r.u32(), 77u);
}

TEST_F(LoginModeTest, WindowTextsAreCopiedBoundedAndTerminated) {
    TestLoginMode mode;
    const std::string longText(300, 'x');
    mode.SendMsg(MM_SETCHARNAME, reinterpret_cast<intptr_t>(longText.c_str()));
    mode.SendMsg(MM_SETEMAIL, reinterpret_cast<intptr_t>(longText.c_str()));
    char* name = nullptr;
    char* email = nullptr;
    // The getters store a pointer to the mode's own text in the caller's variable and do not copy,
    // so the pointers are good as long as the mode lives. Of the 300 characters, 63 and 127 are
    // kept, each followed by its terminator.
    mode.SendMsg(MM_GETCHARNAME, reinterpret_cast<intptr_t>(&name));
    mode.SendMsg(MM_GETEMAIL, reinterpret_cast<intptr_t>(&email));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(std::strlen(name), 63u);
    EXPECT_EQ(std::strlen(email), 127u);
    // Login-server indexes outside the list count as no choice.
    mode.SendMsg(MM_SELECT_LOGINSERVER, 5);
    EXPECT_EQ(mode.GetLoginServerIndex(), -1);
}

}  // namespace

// The short-cuts and skill levels are kept per slot: they are read for the chosen slot.
TEST_F(LoginModeTest, ChosenCharacterSetsItsSlotBeforeItsShortCutsAreRead) {
    // The UI session seam is not among those SetUp saves, so it is saved here before its functions
    // are replaced.
    m_restore.Save(GetUISessionSeam(), g_selectedSlot);
    std::vector<std::string> order;
    int sessionSlot = -1;
    // Each step writes the slot known at that moment into one shared list. Reading the short-cuts
    // first would leave "short-cuts of slot -1" as its first entry.
    GetNetSessionSeam().setCharSlot = [&](int slot) {
        sessionSlot = slot;
        order.push_back("slot " + std::to_string(slot));
    };
    UISessionSeam& ui = GetUISessionSeam();
    ui.resetShortcutNames = [] {};
    ui.clearShortcutSkillLevels = [] {};
    ui.setShortcutPage = [](int) {};
    ui.setShortcutName = [](const std::string&, int) {};
    ui.setShortcutSlot = [](const std::string&, int, int) {};
    ui.setShortcutSkillLevel = [](int, int) {};
    ui.shortcutName = [](int) { return std::string(); };
    ui.shortcutSkillLevel = [](int) { return 0; };
    // Reading the short-cuts asks for the server name, so this call serves as the mark that the
    // reading has begun. The stubs above it keep the reading from needing a real session.
    ui.serverName = [&] {
        order.push_back("short-cuts of slot " + std::to_string(sessionSlot));
        return std::string("Demo");
    };
    ui.charSlot = [&] { return sessionSlot; };

    TestLoginMode mode;
    Bytes body(23, 0);
    for (int slot : {0, 2}) {
        Bytes rec = CharRecord(uint32_t(100 + slot), slot, "c", "m.gat");
        body.insert(body.end(), rec.begin(), rec.end());
    }
    Bytes list = VariablePacket(0x006B, body);
    mode.HandlePacket(list.data(), list.size());
    // Slot 2 sits at index 1 of the list, so the checks also tell the slot from the index.
    g_selectedSlot = 2;
    mode.SendMsg(MM_SETCHARINFO);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "slot 2");
    EXPECT_EQ(order[1], "short-cuts of slot 2");
    EXPECT_EQ(session.playerSlot, 2);
}

TEST_F(LoginModeTest, WebPagesOfRefusalsFollowTheServiceAndAccountType) {
    m_restore.Save(g_loginAccountType, g_registrationWeb);
    g_registrationWeb = "https://example.org/register";
    g_loginAccountType = 0;
    EXPECT_EQ(RegistrationWebPage(ServiceType::Korea), MsgStr(528));
    // The Korean page depends on the account type: type 0 gives text 528 and type 1 gives 1308.
    // The type stays 1 for the rest of the test, so the Philippine 528 further down shows that
    // this service does not look at it.
    g_loginAccountType = 1;
    EXPECT_EQ(RegistrationWebPage(ServiceType::Korea), MsgStr(1308));
    EXPECT_EQ(AccountWebPage(), MsgStr(1308));
    for (ServiceType service : {ServiceType::America, ServiceType::China})
        EXPECT_EQ(RegistrationWebPage(service), g_registrationWeb) << ServiceNumber(service);
    EXPECT_EQ(RegistrationWebPage(ServiceType::Japan), "");
    EXPECT_EQ(RegistrationWebPage(ServiceType::Philippine), MsgStr(528));

    // The password-change page is a setting with no page by default.
    EXPECT_EQ(PasswordChangeWebPage(), "");
    {
        // The inner scope ends the life of the writing key before the page is read back through
        // the function under test.
        tol::os::RegKey key;
        ASSERT_TRUE(key.Create(tol::os::Hive::CurrentUser, kZoneKeySeedRegKey));
        ASSERT_TRUE(key.SetString("PasswordChangeWeb", "https://example.org/password"));
    }
    EXPECT_EQ(PasswordChangeWebPage(), "https://example.org/password");
    // The registry outlives the process and the guard does not cover it. A value left behind would
    // make the check for an empty default fail in the next run.
    tol::os::RegKey key;
    ASSERT_TRUE(key.Open(tol::os::Hive::CurrentUser, kZoneKeySeedRegKey));
    key.DeleteValue("PasswordChangeWeb");
}

// The third wrong password of the home service shows its own text, not MsgStr 267.
TEST_F(LoginModeTest, ThirdWrongPasswordOfTheHomeServiceShowsItsOwnText) {
    TestLoginMode mode;
    g_serviceType = ServiceType::Korea;
    // The same one-byte reason 1 is sent three times to one mode, since the count must carry over
    // from one refusal to the next. The first box still has the usual text with the reason
    // appended.
    const Bytes refusal = FixedPacket(0x006A, {1});
    for (int i = 0; i < 3; ++i) mode.HandlePacket(refusal.data(), refusal.size());
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], std::string(MsgStr(267)) + "(1)");
    // Compared byte by byte and as a prefix, so whatever follows the text, such as the reason,
    // does not matter.
    EXPECT_EQ(boxes[2].rfind("\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6\x20\x33\xC8\xB8", 0), 0u) << boxes[2];
}

TEST_F(LoginModeTest, MergedServerNamesComeFromTheConfiguration) {
    const std::string xml =
        "<clientinfo><mergedserver><name>Iris</name><merged>Lyra, Vega</merged></mergedserver>"
        "<mergedserver><name>Orion</name><merged>Rigel</merged></mergedserver></clientinfo>";
    ASSERT_TRUE(g_xmlDocument.Parse(xml.data(), xml.data() + xml.size()));
    SERVER_ADDR server;
    std::strcpy(server.name, "Iris");
    EXPECT_EQ(CharServerLine(server, ServiceType::China), "Iris - Lyra, Vega");
    // A configured name has to match as a whole: Irises begins with Iris but gets no merged names.
    std::strcpy(server.name, "Irises");
    EXPECT_EQ(CharServerLine(server, ServiceType::China), "Irises");
    EXPECT_EQ(MergedServerText("Orion"), "Rigel");
    // The document is global, so it is emptied for the tests that follow; the lookup then has to
    // cope with a missing configuration and gives an empty text.
    g_xmlDocument.Clear();
    EXPECT_EQ(MergedServerText("Orion"), "");
}

TEST_F(LoginModeTest, AcceptanceResetsTheAutoReplyText) {
    std::string text = "back in five";
    GetNetSessionSeam().setAutoReplyText = [&](const char* t) { text = t; };
    TestLoginMode mode;
    // An acceptance without servers is enough, because the reset belongs to the acceptance and not
    // to the server list.
    const Bytes accept = AcceptLogin({});
    mode.HandlePacket(accept.data(), accept.size());
    EXPECT_EQ(text, MsgStr(940));
}

TEST_F(LoginModeTest, BrazilianServiceNamesTheMiniJobsBySex) {
    // The map is kept across both logins, so the change of job 24 from Justiceiro to Justiceira
    // shows that the second acceptance names the jobs again.
    std::map<int, std::string> names;
    GetNetSessionSeam().setJobName = [&](int job, const std::string& name) { names[job] = name; };
    TestLoginMode mode;
    g_serviceType = ServiceType::Brazil;
    const Bytes male = AcceptLogin({}, 1);
    mode.HandlePacket(male.data(), male.size());
    EXPECT_EQ(names[24], "Justiceiro");
    EXPECT_EQ(names[4045], "S.Aprendiz - Jr.");
    EXPECT_EQ(names[4036], "Mini Cavaleiro");
    const Bytes female = AcceptLogin({}, 0);
    mode.HandlePacket(female.data(), female.size());
    EXPECT_EQ(names[24], "Justiceira");
    EXPECT_EQ(names[4039], "Mini S?ia ");
    EXPECT_EQ(names[4023], "Mini Aprendiz");
    EXPECT_EQ(names[4050], "Munak");
}

TEST_F(LoginModeTest, ServiceNineteenSwitchesTheLanguageWithTheLoginServer) {
    m_restore.Save(g_windowMgr.m_languageFlag);
    const std::string xml =
        "<clientinfo><connection><display>A</display></connection>"
        "<connection><display>B</display></connection></clientinfo>";
    ASSERT_TRUE(g_xmlDocument.Parse(xml.data(), xml.data() + xml.size()));
    int reloads = 0;
    GetNetSessionSeam().reloadTalkTables = [&] { ++reloads; };
    TestLoginMode mode;
    g_serviceType = ServiceType::Uae;
    // The two connections must be read before one is chosen, because an index outside the list
    // counts as no choice and would leave the language alone.
    ASSERT_TRUE(mode.ReadServerList());
    // The folder belongs to the global language object and is put back by hand at the end. The
    // object may be absent, hence the null checks here and below.
    const std::string folder = g_language ? g_language->GetLanguageFolder() : std::string();
    mode.SendMsg(MM_SELECT_LOGINSERVER, 1);
    EXPECT_EQ(g_windowMgr.m_languageFlag, 1);
    if (g_language) {
        EXPECT_EQ(g_language->GetLanguageFolder(), "uae\\");
    }
    mode.SendMsg(MM_SELECT_LOGINSERVER, 0);
    EXPECT_EQ(g_windowMgr.m_languageFlag, 0);
    if (g_language) {
        EXPECT_EQ(g_language->GetLanguageFolder(), "english\\");
    }
    // One reload for each of the two choices, since the talk tables depend on the language folder.
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(mode.GetNextSubState(), LS_LOGIN);
    if (g_language) g_language->SetLanguageFolder(folder, 0);
    g_xmlDocument.Clear();
}

// The character server asks whether the pending rename goes ahead: Yes confirms it
// for the character the rename window named, No sends nothing.
TEST_F(LoginModeTest, RenameQuestionConfirmsThePendingRenameOnYes) {
    m_restore.Save(g_renameCharId, g_renameNewName);
    g_renameCharId = 0x01020304;
    // Clearing the whole array first gives the seven copied characters their terminator.
    std::memset(g_renameNewName, 0, sizeof g_renameNewName);
    std::memcpy(g_renameNewName, "NewName", 7);
    char question[256];
    std::snprintf(question, sizeof question, MsgStr(1213), "NewName");
    tol::ByteWriter ask;
    ask.u16(0x028E).u16(1);

    for (const int answer : {ID_NO, ID_YES}) {
        SCOPED_TRACE(answer == ID_YES ? "yes" : "no");
        boxes.clear();
        TestPeer chars(PeerRole::Character);
        PeerScript script;
        // The script differs by answer: for Yes the peer waits for 0x028F before the close, for No
        // the close has to come without a packet before it.
        if (answer == ID_YES) script.Expect(0x028F);
        chars.Start(script.ExpectClose());
        ASSERT_TRUE(GetTolConnection()->Connect(chars.Address()));
        TestLoginMode mode;
        WithAnsweredBoxes({answer}, [&] { mode.HandlePacket(ask.data().data(), ask.size()); });
        EXPECT_EQ(boxes, std::vector<std::string>{std::string(question)});
        // Gives the peer's thread time to read the confirmation. For No the number awaited is 0,
        // so the loop ends before its first round.
        for (int i = 0; i < 200 && chars.Received().size() < (answer == ID_YES ? 1u : 0u); ++i) {
            GetTolConnection()->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The peer's script ends with the close, so the client has to disconnect before Finish can
        // succeed.
        GetTolConnection()->Disconnect();
        ASSERT_TRUE(chars.Finish()) << chars.Failure();
        if (answer == ID_YES) {
            tol::ByteWriter confirm;
            confirm.u16(0x028F).u32(0x01020304);
            ASSERT_EQ(chars.Received().size(), 1u);
            EXPECT_EQ(chars.Received()[0].bytes, confirm.data());
        } else {
            EXPECT_TRUE(chars.Received().empty());
        }
    }
}

// Every connect to the character server starts the party booking list afresh, before
// the connect and whether it succeeds or not.
TEST_F(LoginModeTest, ConnectingToTheCharacterServerResetsThePartyBooking) {
    int resets = 0;
    GetNetSessionSeam().resetPartyBooking = [&] {
        // The check inside the callback fixes the order: the connection must still be closed when
        // the reset arrives.
        ++resets;
        EXPECT_FALSE(GetTolConnection()->IsOpen()) << "reset before the connect";
    };
    g_charServerAddr = MakeServerAddr("127.0.0.1", 1);  // nothing listens there
    TestLoginMode mode;
    mode.Enter(LS_CONNECT_CHAR);
    EXPECT_EQ(resets, 1);
    // Entering the server list opens no character connection, so the count must not move.
    mode.Enter(LS_CHARSERVERS);
    EXPECT_EQ(resets, 1);
}

TEST_F(LoginModeTest, CharacterSelectResetsWhatTheLastPlayLeft) {
    int resets = 0;
    std::vector<bool> storeSearch;
    // Records the flag of each call as well as the count, because the two character selects differ
    // in it: the normal one passes true and the unified server's passes false.
    GetNetSessionSeam().resetLastPlay = [&](bool storeSearchToo) {
        ++resets;
        storeSearch.push_back(storeSearchToo);
    };
    m_restore.Save(g_screenWaveCount, g_screenWaveMode);
    g_screenWaveCount = 10000;  // the sine wave a state of the player's started
    g_screenWaveMode = 2;
    TestLoginMode mode;
    mode.Enter(LS_SELECTCHAR);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(g_screenWaveCount, 0);
    EXPECT_EQ(g_screenWaveMode, 0);
    // Set to a value other than 0 again, so that it shows whether the character creation leaves
    // the wave alone.
    g_screenWaveCount = 1;
    mode.Enter(LS_MAKECHAR);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(g_screenWaveCount, 1) << "only the character select resets";
    // The unified server's select resets the ammunition but keeps the store search.
    g_screenWaveCount = 1;
    mode.Enter(LS_USERVER_SELECTCHAR);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(g_screenWaveCount, 0);
    EXPECT_EQ(storeSearch, (std::vector<bool>{true, false}));
}

namespace {

TEST_F(LoginModeTest, TheMapChoiceListsTheMapsByTheirDisplayNames) {
    std::map<std::string, std::string> names = {{"prt_fild01.rsw", "Prontera Field"},
                                                {"gef_fild02.rsw", "Geffen Field"}};
    // An unknown map would appear as "?", so the expected lines also prove that the .gat names of
    // the packet were turned into .rsw names before the lookup.
    GetNetSessionSeam().mapDisplayName = [&](const std::string& rsw) { return names.count(rsw) ? names[rsw] : "?"; };
    std::vector<std::string> lines;
    GetNetUIWindowSeam().addListLine = [&](UIWindow*, const std::string& text, const std::string&) {
        lines.push_back(text);
    };
    GetUIWindowSeam().newWindow = [](int) {
        auto* w = new UIWindow;
        w->Create(280, 200);
        return w;
    };
    TestLoginMode mode;
    // Three maps, the second closed (flag 1): the list keeps the open ones.
    tol::ByteWriter body;
    // Each entry is 20 bytes, a 4-byte flag and a 16-byte map name, so the three make a 64-byte
    // packet with its header.
    body.u32(0).fixedString("prt_fild01.gat", 16).u32(1).fixedString("pay_fild01.gat", 16);
    body.u32(0).fixedString("gef_fild02.gat", 16);
    const Bytes table = VariablePacket(0x0840, body.data());
    mode.HandlePacket(table.data(), table.size());
    ASSERT_EQ(mode.GetNextSubState(), LS_MAPCHOICE);
    mode.Enter(LS_MAPCHOICE);
    EXPECT_EQ(lines, (std::vector<std::string>{"Prontera Field", "Geffen Field"}));
    ASSERT_EQ(mode.GetZoneList().size(), 2u);
    // The index is the map's place in the server's table, not in the filtered list: the closed map
    // at 1 is left out, and the second open one keeps 2.
    EXPECT_EQ(mode.GetZoneList()[1].index, 2u);
    g_windowMgr.RemoveAllWindows();
}

TEST_F(LoginModeTest, AcceptedAccountTurnsThePartyNamePlatesOffForSomeServices) {
    m_restore.Save(g_showPartyName, g_boldNameFont);
    TestLoginMode mode;
    const Bytes accept = AcceptLogin({});
    struct Row {
        int service;
        uint8_t shownAfter;
    };
    // Services 6, 10 and 12 turn both settings off, while 0 and 1 leave them as they were. Both
    // are set to 1 before each packet, since a 0 from the row before would hide what this one
    // does.
    for (const Row r : {Row{6, 0}, Row{10, 0}, Row{12, 0}, Row{0, 1}, Row{1, 1}}) {
        SCOPED_TRACE(r.service);
        g_serviceType = static_cast<ServiceType>(r.service);
        g_showPartyName = 1;
        g_boldNameFont = 1;
        mode.HandlePacket(accept.data(), accept.size());
        EXPECT_EQ(g_showPartyName, r.shownAfter);
        EXPECT_EQ(g_boldNameFont, r.shownAfter);
    }
}

TEST_F(LoginModeTest, TheSecondZoneAcceptanceKeepsThePlayersFont) {
    std::vector<int> fonts;
    GetNetSessionSeam().setMyFont = [&](int font) { fonts.push_back(font); };
    // Set by hand because no zone address was handled here, and the acceptance starts the game
    // mode on the session's map.
    session.mapName = "abc01";
    TestLoginMode mode;
    tol::ByteWriter second;
    // The second form is the first one with a 2-byte font field at its end. Of 0x0107 the low
    // byte, 7, is the font, so taking the whole field would give 263. The position bytes decode to
    // 72, 837 and 6.
    second.u16(0x02EB).u32(1234).u8(0x12).u8(0x34).u8(0x56).u16(0).u16(0x0107);
    // Stop ends the login mode's packet loop at the acceptance, so that later packets stay in the
    // queue for the game mode.
    EXPECT_EQ(mode.HandlePacket(second.data().data(), second.size()), CLoginMode::Handled::Stop);
    EXPECT_EQ(fonts, std::vector<int>{7}) << "the font field's low byte";
    EXPECT_EQ(session.tick, 1234u);
    EXPECT_EQ(session.x, 72);
    EXPECT_EQ(session.y, 837);
    EXPECT_EQ(session.dir, 6);
    tol::ByteWriter first;
    first.u16(0x0073).u32(1234).u8(0x12).u8(0x34).u8(0x56).u16(0);
    EXPECT_EQ(mode.HandlePacket(first.data().data(), first.size()), CLoginMode::Handled::Stop);
    EXPECT_EQ(fonts.size(), 1u) << "the first form carries no font";
}

}  // namespace
