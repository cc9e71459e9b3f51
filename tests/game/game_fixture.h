// What the game mode's tests share: the connection, the session values and the seams
// they touch are put back after each test; message boxes are recorded, not run.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "net/login_mode.h"
#include "net/net_seams.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"
#include "wiring.h"
#include "world/world_seams.h"

namespace tol::test {

// A message table whose every text names its id ("text 917"), so a test can tell one
// message from another, with the given texts in place of some. The guard puts the
// table and its source back.
inline void UseNumberedMessages(RestoreGuard& restore, std::map<int, std::string> texts = {}) {
    restore.Save(g_msgStrTable, GetAppSessionSeam());
    GetAppSessionSeam().readTable = [texts](std::vector<std::string>& out, const std::string&) {
        out.clear();
        for (int i = 0; i < MSI_COUNT; ++i) {
            const auto given = texts.find(i);
            out.push_back(given != texts.end() ? given->second : "text " + std::to_string(i));
        }
        return true;
    };
    LoadMsgStrings();
}

class GameModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_serviceType, g_serverType, g_waitCharServerAid, g_zoneAddr, g_pingLog, g_loginStartState,
                       g_playStartTime, g_modalResult, g_debugAccountId);
        m_restore.Save(g_session.m_curMapName, g_session.m_startX, g_session.m_startY, g_session.m_startDir,
                       g_session.m_attackRange, g_session.m_teamScore, g_session.m_storeSearchMark, g_session.m_myFont,
                       g_session.m_aid, g_session.m_gid, g_session.m_loginKey1, g_session.m_serverTimeBase,
                       g_session.m_serverTimeDrift);
        m_restore.Save(GetUIWindowSeam(), GetNetUIWindowSeam(), GetNetGameSeam(), GetWorldActorSeam(),
                       g_windowMgr.m_statusEffectList);
        WireWorldSeams();  // the world finds and makes its actors as the program wires it
        os::SetFakeClock(500000);
        ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        SeedPacketKey(0, 0, 0);
        g_serviceType = ServiceType::America;
        g_serverType = 0;
        g_waitCharServerAid = false;
        g_pingLog = 0;
        g_playStartTime = os::timeGetTime();
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) {
            boxes.push_back(text ? text : "");
            return nullptr;
        };
    }
    void TearDown() override {
        CTolConnection* conn = GetTolConnection();
        conn->Disconnect();
        conn->SetBlock(false);
        conn->ResetQueues();
        conn->SetSendNotBefore(0);
        CReassemblyPacketMgr::DestroyInstance();
        os::ClearFakeClock();
        g_modeMgr.Switch(MODE_LOGIN, "");
        g_modeMgr.SetRunning();
    }

    // Bytes as if they had arrived from the server.
    static void Arrive(const std::vector<uint8_t>& bytes) {
        GetTolConnection()->GetRecvQueue().Append(bytes.size(), bytes.data());
    }
    static size_t Unread() { return GetTolConnection()->GetRecvQueue().GetSize(); }

    RestoreGuard m_restore;
    std::vector<std::string> boxes;
};

}  // namespace tol::test

#include "net/outbox.h"
#include "tests/peer/test_peer.h"

namespace tol::test {

// What the program sends, kept in memory: while it lives every packet leaves the outbox
// into it, keyed as it would leave (the key is seeded 0, so the ids read as built), and
// no socket is touched.
class RecordingOutbox {
public:
    RecordingOutbox() { GetOutbox().RecordInto(&m_packets); }
    ~RecordingOutbox() { GetOutbox().RecordInto(nullptr); }
    RecordingOutbox(const RecordingOutbox&) = delete;
    RecordingOutbox& operator=(const RecordingOutbox&) = delete;

    // The packets sent since the last Take, one by one.
    std::vector<std::vector<uint8_t>> TakePackets() { return std::exchange(m_packets, {}); }
    // The same, end to end as they would stand in the send queue.
    std::vector<uint8_t> Take() {
        std::vector<uint8_t> out;
        for (const std::vector<uint8_t>& packet : TakePackets()) out.insert(out.end(), packet.begin(), packet.end());
        return out;
    }

private:
    std::vector<std::vector<uint8_t>> m_packets;
};

// The zone connection, open to a peer that reads nothing, for a test of what the game
// mode does to the connection itself.
class OpenZoneConnection {
public:
    OpenZoneConnection() : m_peer(peer::PeerRole::Zone) {
        m_peer.Start(peer::PeerScript().Pause());
        m_open = GetTolConnection()->Connect(m_peer.Address());
    }
    ~OpenZoneConnection() {
        GetTolConnection()->Disconnect();
        m_peer.Resume();
        m_peer.Finish(1000);
    }
    bool Open() const { return m_open; }

private:
    peer::TestPeer m_peer;
    bool m_open = false;
};

}  // namespace tol::test
