// Map entry accept, map change, map-server change and the session-ending packets.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/client_info.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "actor/game_actor.h"
#include "actor/map_objects.h"
#include "net/outbox.h"
#include "game/packet_fields.h"
#include "net/login_mode.h"
#include "net/net_seams.h"
#include "net/packet_key_seed.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "platform/base/seam.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "render/renderer.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/game_object.h"

using tol::os::timeGetTime;

namespace {

// Handlers here move the client between maps, servers and modes. They put the map name and start
// cell into g_session, and the mode switch or the in-place reset then builds the map. A change of
// server also drops what belonged to the old one, reconnects and sends a new entry packet, after
// which OnEnterAccept lifts the block on the connection. The packets that end play disconnect
// first and then quit or switch to the login mode.
constexpr int kStayAnswer = 210;

void OpenWaitBox(int msgId) {
    if (UIWindow* wait = g_windowMgr.MakeWindow(WID_WAITWND))
        CallSeam(GetNetUIWindowSeam().setWaitText, wait, MsgStr(msgId));
}

// The map name of 0x91 and 0x92, up to its first zero or its 16 bytes (a name that
// fills the field has no end): refused when it is not a plain base name (it becomes a
// file name under the game folder).
bool ReadMapName(const uint8_t* field, std::string& out) {
    std::string name = FieldText(field, 16);
    // A refused name leaves the output untouched, and both callers return before they change any
    // state.
    if (!IsPlainBaseName(name)) return false;
    // The extension is removed so that callers can compare names and add their own: "town.gat"
    // becomes "town", later loaded as "town.rsw".
    out = MapNameWithoutExtension(std::move(name));
    return true;
}

}  // namespace

void CGameMode::OnEnterAccept(const uint8_t* packet, size_t length) {
    tol::ByteReader r(packet, length);
    r.seek(2);
    g_session.SetServerTime(r.u32());
    int x, y, dir;
    DecodePosDir(packet + 6, x, y, dir);
    g_session.SetPlayerStartPos(x, y, dir);
    // Only packet 0x2eb carries the font byte; after any other entry packet the stored font stays
    // as it was.
    if (GetPacketId(packet) == 0x2eb && length >= 13) g_session.m_myFont = packet[11];
    // This packet brings no map name, so m_curMapName must have been set before it arrives.
    g_modeMgr.Switch(MODE_GAME, (g_session.m_curMapName + ".rsw").c_str());
    // Undoes the SetBlock(true) that Zc_MapServerChange leaves in place while it waits for this
    // answer.
    GetTolConnection()->SetBlock(false);
    WritePingLogHeader();
}

void CGameMode::OnEnterAccept2(const uint8_t* packet, size_t length) { OnEnterAccept(packet, length); }

void CGameMode::Zc_MapChange(const uint8_t* packet, size_t length) {
    tol::ByteReader r(packet, length);
    // The name field takes bytes 2 to 17, so the coordinates start at 18.
    r.seek(18);
    const int16_t x = r.i16(), y = r.i16();
    std::string map;
    // The name is checked before the session is written, so a refused packet leaves both map and
    // position alone.
    if (!ReadMapName(packet + 2, map)) return;
    g_session.m_startX = x;
    g_session.m_startY = y;
    // Only a different map needs a mode switch and a wait box. A warp within the same map rebuilds
    // it in place.
    if (map != g_session.m_curMapName) {
        g_session.m_curMapName = map;
        g_modeMgr.Switch(MODE_GAME, (map + ".rsw").c_str());
        OpenWaitBox(121);
        g_modalResult = ID_CANCEL;
        g_session.ClearStoreSearchResults();
    } else {
        ResetMapInPlace();
        FadeOut(false);
    }
    std::vector<StatusEffectRecord>& states = g_windowMgr.m_statusEffectList;
    const auto warp = std::find_if(states.begin(), states.end(),
                                   [](const StatusEffectRecord& r) { return r.stateId == 200 || r.stateId == 201; });
    // Erasing at end() is undefined, so the search result has to be tested first.
    if (warp != states.end()) states.erase(warp);
}

void CGameMode::Zc_MapServerChange(const uint8_t* packet, size_t length) {
    tol::ByteReader r(packet, length);
    r.seek(18);
    const int16_t x = r.i16(), y = r.i16();
    uint8_t ip[4] = {};
    r.bytes(ip, 4);
    const int32_t port = r.i16();
    std::string map;
    if (!ReadMapName(packet + 2, map)) return;

    // All clearing waits until the map name has passed, since a refused packet must leave the
    // current session as it is.
    ForgetServerState();
    g_session.ClearStoreSearchResults();
    g_session.ClearInventory();
    g_session.m_curMapName = map;
    g_session.m_startX = x;
    g_session.m_startY = y;
    // Sixteen bytes hold the longest address text, fifteen characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip[0], ip[1], ip[2], ip[3]);
    // The port was read as a signed 16-bit number, and the mask restores it: 40000 arrives as
    // -25536 and becomes 40000 again.
    g_zoneAddr = MakeServerAddr(text, port & 0xFFFF);

    CTolConnection* conn = GetTolConnection();
    // The same connection object is reused, so the old link is closed before Connect is called on
    // it.
    conn->Disconnect();
    g_windowMgr.m_statusEffectList.clear();
    m_waitingForServer = 1;
    m_waitStartTime = timeGetTime();
    StandPlayer();

    m_connectResult = conn->Connect(g_zoneAddr) ? 1 : 0;
    if (m_connectResult) {
        // The packet key is seeded for the new server before the entry packet is built and sent.
        SeedZonePacketKey();
        // Set ahead of the send below, so the one-second hold already covers the entry packet.
        conn->SetSendNotBefore(timeGetTime() + 1000);
        GetOutbox().Send(BuildZoneEntry(static_cast<uint32_t>(g_session.m_aid), static_cast<uint32_t>(g_session.m_gid),
                                        static_cast<uint32_t>(g_session.m_loginKey1), timeGetTime(),
                                        static_cast<uint8_t>(g_session.GetSex())));
        // Blocked only after the entry packet has been handed over; the accept handler lifts it.
        conn->SetBlock(true);
        OpenWaitBox(122);
        g_modalResult = ID_CANCEL;
        return;
    }
    conn->Disconnect();
    // Every answer except kStayAnswer leads back to the login.
    if (g_windowMgr.ErrorMsg(MsgStr(1), 1, 1, true, 0, kMessageCaption) != kStayAnswer) SendMsg(MM_BACKTO_LOGIN);
}

void CGameMode::Zc_SessionEnded(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    const int reason = packet[2];
    GetTolConnection()->Disconnect();
    // Reason 15 quits without a box, except on server type 4, where message 579 is shown first.
    if (reason != 15 || g_serverType == 4) {
        struct Reason {
            int code, msg;
            const char* name;
        };
        static constexpr const char* kNoMatch =
            "\xB8\xC5\xC4\xA1\xB5\xC7\xB4\xC2 \xBF\xA1\xB7\xAF\xC4\xDA\xB5\xE5 "
            "\xBE\xF8\xC0\xBD.";  // "매치되는 에러코드 없음."
        static constexpr Reason kReasons[] = {
            {0, 3, "BAN_UNFAIR"},        {1, 4, "BAN_SERVER_SHUTDOWN"},
            {2, 5, "BAN_ANOTHER_LOGIN"}, {3, 241, "BAN_DETECTED_SPEEDHACK"},
            {4, 264, "BAN_PC_OVERFLOW"}, {5, 305, "BAN_UNDER_AGE"},
            {9, 529, "BAN_IP_OVERFLOW"}, {10, 530, "BAN_PAY_OUT"},
            {15, 579, "BAN_OP_FORCE"},   {110, 1589, kNoMatch},
        };
        // These defaults cover codes the table lacks: reason 4 shows message 264, while reason 6
        // finds no row and shows message 3.
        int msg = 3;
        const char* name = kNoMatch;
        for (const Reason& e : kReasons)
            if (e.code == reason) {
                msg = e.msg;
                name = e.name;
            }
        // The local configuration only picks which text the box shows.
        const bool debugView = CSession::IsHomeService() && g_debugAccountId != 0 &&
                               static_cast<uint32_t>(g_session.m_aid) == g_debugAccountId;
        g_windowMgr.ErrorMsg(debugView ? name : MsgStr(msg), 0, 0, false, 0, kMessageCaption);
    }
    SendMsg(MM_QUIT);
}

void CGameMode::Zc_RestartAnswer(const uint8_t* packet, size_t length) {
    if (length < 3 || packet[2] != 1) return;
    GetTolConnection()->Disconnect();
    // Set before the switch, so that the login mode starts at the character server step.
    g_loginStartState = LS_CONNECT_CHAR;
    g_modeMgr.Switch(MODE_LOGIN, "login.rsw");
}

void CGameMode::Zc_QuitAnswer(const uint8_t* packet, size_t length) {
    tol::ByteReader r(packet, length);
    r.seek(2);
    const int16_t result = r.i16();
    if (result == 0) {
        GetTolConnection()->Disconnect();
        SendMsg(MM_QUIT);
    } else if (result == 1) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(502), 0x0000FF);
    }
}

CGameActor* CGameMode::ActorOfId(uint32_t aid) const {
    // The player's own id is answered by Player(); only other ids go through the actor lookup.
    if (aid == static_cast<uint32_t>(g_session.m_aid)) return Player();
    return ActorByAid(aid);
}

void CGameMode::ResetMapInPlace() {
    // Old objects and frame pools are released, and the freed memory returned, before SetupMap
    // allocates for the new map.
    ResetWorldObjects();
    if (g_renderer) g_renderer->ReleaseFramePools();
    // Emptying a busy map frees many objects at once; the allocator would keep their pages.
    tol::os::ReturnFreedMemory();
    m_heapTrimDue = true;
    SetupMap();
}

// Both name caches belong to one server, so they are dropped when the server changes and kept on a
// plain map change.
void CGameMode::ForgetServerState() {
    m_actorNames.clear();
    m_charNames.clear();
}

void CGameMode::StandPlayer() {
    if (CPlayer* player = Player()) player->SendMsg(nullptr, AM_PLAYER_HALT);
}
