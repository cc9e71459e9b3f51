#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "app/msg_str.h"
#include "app/client_info.h"
#include "app/mode_mgr.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "game/zone_dispatch.h"
#include "net/login_mode.h"
#include "net/packet_len_map.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"

uint32_t g_lastPlayHourNotice = 0;

namespace {

// The handlers read their own packet out of this buffer; it is cleared once per call.
uint8_t g_zoneRecvBuffer[kPacketBufferSize];

constexpr uint32_t kHourMs = 3600000;
// How long a wait for a server blocks warp requests at most.
constexpr uint32_t kServerWaitMs = 5000;

// The notice balloon's text colour, in the balloon's own colour form.
constexpr uint32_t kPlayTimeNoticeColour = 0x62B0FF;

}  // namespace

void CGameMode::PollNetworkStatus() {
    std::memset(g_zoneRecvBuffer, 0, sizeof g_zoneRecvBuffer);
    const uint32_t now = tol::os::timeGetTime();
    if (m_waitingForServer && now - m_waitStartTime >= kServerWaitMs) m_waitingForServer = 0;
    const uint32_t hours = (now - g_playStartTime) / kHourMs;
    std::string notice;
    if (g_serviceType == ServiceType::Korea) {
        if (hours > 0 && hours != g_lastPlayHourNotice) {
            char text[128];
            std::snprintf(text, sizeof text,
                          hours < 3 ? "%d \xBD\xC3\xB0\xA3\xC0\xCC \xB0\xE6\xB0\xFA\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9."
                                    : "%d \xBD\xC3\xB0\xA3\xC0\xCC \xB0\xE6\xB0\xFA\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9. "
                                      "\xC0\xE1\xBD\xC3 \xBD\xAC\xBE\xFA\xB4\xD9 \xC7\xCF\xBD\xC3\xB1\xE2 "
                                      "\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9.",
                          static_cast<int>(hours));
            notice = text;
            g_lastPlayHourNotice = hours;
        }
    } else if (g_serviceType == ServiceType::Vietnam && (hours == 3 || hours == 5)) {
        char text[256];
        std::snprintf(text, sizeof text, "%d %s", static_cast<int>(hours), MsgStr(hours == 3 ? 1403 : 1404));
        notice = text;
    }
    if (!notice.empty()) {
        m_noticeTime = now;
        if (!m_noticeBalloon) {
            m_noticeBalloon = new UITransBalloonText();
            m_noticeBalloon->Create(8, 8);
            g_windowMgr.AddWindowBottom(m_noticeBalloon);
        }
        m_noticeBalloon->SetText(notice, 72);
        m_noticeBalloon->Move(static_cast<int>(g_screenWidth - 640) / 2 - m_noticeBalloon->GetWidth() / 2 + 320, 51);
        m_noticeBalloon->m_fontColor = kPlayTimeNoticeColour;
        m_noticeBalloon->m_bgColor = 0;
    }

    CTolConnection* conn = GetTolConnection();
    if (!conn->Poll()) {
        if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_CONNECTION_LOST, 0, 0, 0);
    }

    if (g_waitCharServerAid) {
        uint8_t raw[4];
        if (conn->Recv(raw, 4, true) == 4) g_waitCharServerAid = false;
        return;
    }

    // Framed where it lies, its length known from the framing, then copied into the
    // buffer: a handler may reconnect, which resets the queue under the packet.
    while (const CTolConnection::PacketView packet = conn->TakePacket(sizeof g_zoneRecvBuffer)) {
        std::memcpy(g_zoneRecvBuffer, packet.bytes, packet.length);
        if (!DispatchZonePacket(g_zoneRecvBuffer, packet.length)) {
            // Only what arrived is dropped: a held enter packet of a server change and the
            // packets queued to send stay.
            conn->GetRecvQueue().Init(kPacketQueueCapacity);
        }
        // A handler that ended the mode (a map change, a quit) leaves the rest for the
        // next mode's dispatcher.
        if (!m_loopCond) break;
    }
}

bool CGameMode::DispatchZonePacket(const uint8_t* packet, size_t length) {
    if (!packet || length < 2) return false;
    const uint16_t id = GetPacketId(packet);
    const ZoneDispatchEntry* entry = FindZoneDispatchEntry(id);
    // An id the framing knows was taken at its own length, so the packets behind it are
    // still whole: it is consumed (the game has no use for it here: a login answer, a
    // request the client itself sends). Only an id the framing does not know leaves a
    // stream that cannot be trusted any further.
    if (!entry) return g_packetLenMap.Lookup(id).kind != -1;
    // The framing guarantees the table's length; a caller that hands fewer bytes (the
    // fuzz target, a test) gets the packet dropped rather than read past its end.
    if (length < entry->length) return true;
    switch (entry->kind) {
    case ZoneIdKind::Ignored: return true;
    case ZoneIdKind::Handler:
        if (entry->handler) (this->*entry->handler)(packet, length);
        return true;
    case ZoneIdKind::Inline: break;
    }
    tol::ByteReader r(packet, length);
    r.seek(2);
    switch (entry->inlineCase) {
    case 1: m_waitingForServer = 0; break;
    case 2: g_session.m_attackRange = r.i16(); break;
    case 3: g_guildInfo.m_menuFlags = r.i32(); break;
    case 4: {
        const int16_t a = r.i16(), b = r.i16();
        g_session.m_teamScore = {a, b};
        // What the screen's score display draws; a negative one hides it.
        g_teamScoreA = a;
        g_teamScoreB = b;
        break;
    }
    case 5: {
        const int16_t x = r.i16(), y = r.i16();
        g_session.m_storeSearchMark = {x, y};
        // What the mini-map draws; a negative one hides it.
        g_searchStoreMarkX = x;
        g_searchStoreMarkY = y;
        break;
    }
    case 6: ErrorMessageBox("No Packet Encryption !!!"); break;
    default: break;
    }
    return true;
}
