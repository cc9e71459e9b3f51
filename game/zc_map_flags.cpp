// What kind of map the player is on, the on-screen timer and progress bar, the PvP
// rank numbers over the players' heads and the lines of the protecting skill.
#include "game/game_mode.h"

#include "actor/player.h"
#include "actor/tol_effect.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "game/map_flags.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "resource/wave.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

using tol::ByteReader;
using tol::os::timeGetTime;

// Two packets describe the map and raise flags on the world, and other handlers depend on them:
// ranks are taken only when g_mapFlag17 or the world's PvP flag is set. The remaining handlers
// turn packet values into session timer fields or into messages to actors, such as the cast gauge
// and the rank and link effects. Rank and link effects are removed before new ones are launched,
// so repeated packets do not pile them up.
int32_t g_mapFlag16 = 0;
int32_t g_mapFlag17 = 0;
int32_t g_mapFlag18 = 0;

namespace {

constexpr int kRankEffect = 159;
constexpr int kDevotionEffect = 232;
constexpr int kDevotionTargets = 5;
constexpr uint32_t kYellow = 0x00FFFF;

// Compared as doubles: an id near the top rounds to 2^32 as a float, which no uint32_t holds.
bool ExactAsFloat(uint32_t id) { return static_cast<double>(static_cast<float>(id)) == static_cast<double>(id); }

// The map property type indexes the 30-row table; a type outside it reads no row.
bool ValidMapType(int type) { return type >= 0 && type < kMapPropertyTypes; }

}  // namespace

void CGameMode::Zc_MapKind(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int kind = in.u16();
    // Lowered first and raised again only by kind 3 or by the session's own map type. The world's
    // flags are only ever raised here.
    g_mapFlag15 = 0;
    if (m_world) {
        if (kind == 1 || kind == 5) m_world->m_isPvpMap = 1;
        if (kind == 2) m_world->m_isKind2Map = 1;
        if (kind == 3) {
            m_world->m_isGuildWarMap = 1;
            g_mapFlag15 = 1;
        }
    }
    if (kind == 4) zc::Chat(zc::Text(855), 0x9B9BFF);
    if (g_session.GetMapTypeFlag15()) g_mapFlag15 = 1;
    // Outside Korea every column of the map table is set to zero, after the flag above has been
    // read.
    if (g_serviceType != ServiceType::Korea)
        for (auto& row : g_session.m_mapInfoTable)
            for (int32_t& column : row) column = 0;
}

void CGameMode::Zc_MapKind2(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int type = in.i16();
    // Lowered even when the type is then refused, while the stored property type keeps its old
    // value in that case.
    g_mapFlag15 = 0;
    // A type outside the table would index past its rows wherever the flags are read.
    if (!ValidMapType(type)) return;
    CSession& s = g_session;
    // Stored before the GetMapTypeFlag calls below, which take no type and go by the session.
    s.m_mapPropertyType = type;
    if (m_world) {
        // The order of tests decides: 5 and 6 are PvP whatever the table says, 11 and 12 set no
        // world flag, and flag 9 wins over type 19. Type 8, for example, raises the guild war flag
        // and g_mapFlag15.
        if (type == 5 || type == 6) {
            m_world->m_isPvpMap = 1;
        } else if (type != 11 && type != 12) {
            if (s.GetMapTypeFlag9() || type == 8 || type == 18) {
                m_world->m_isGuildWarMap = 1;
                g_mapFlag15 = 1;
            } else if (type == 19) {
                m_world->m_isBattleMap = 1;
                m_world->m_isPvpMap = 1;
            }
        }
    }
    if (s.GetMapTypeFlag15()) g_mapFlag15 = 1;
    // The state effects are refreshed for the first few packets only. The counter rises even when
    // there is no player yet, and this stops once it reaches 3.
    if (g_playerStateInitCount <= 2) {
        if (CPlayer* player = m_world ? m_world->GetPlayer<CPlayer>() : nullptr) player->UpdateStateEffects();
        ++g_playerStateInitCount;
    }
}

void CGameMode::Zc_PvpRankValue(const uint8_t* packet, size_t length) {
    if (length < 14 || !m_world) return;
    if (!g_mapFlag17 && !m_world->m_isPvpMap) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t id = in.u32();
    const int32_t rank = in.i32();
    const int32_t second = in.i32();
    CGameActor* actor = nullptr;
    if (id == static_cast<uint32_t>(g_session.m_aid)) {
        CPlayer* player = m_world->GetPlayer<CPlayer>();
        if (!player) return;
        CSession& s = g_session;
        if (rank == 1) {
            // The clock starts on reaching rank 1 and is not restarted by a repeated packet. This
            // relies on m_rankTotal still holding the old rank, so it must be written after this
            // test.
            if (player->m_rankTotal != 1) s.m_rankOneStartTime = timeGetTime();
        } else {
            s.m_rankOneStartTime = 0;
        }
        if (rank != player->m_rankTotal) {
            // A line appears only when the border between 10 and 11 is crossed: 12 to 9 prints
            // message 582, 9 to 12 prints 583, and 5 to 3 only plays the sound.
            const bool wasTop = player->m_rankTotal <= 10;
            const bool isTop = rank <= 10;
            if (!wasTop && isTop) zc::Chat(zc::Format(582, "sd", s.GetPlayerName(), rank), kYellow);
            if (wasTop && !isTop) zc::Chat(zc::Format(583, "sd", s.GetPlayerName(), rank), kYellow);
            PlayWave("effect\\number_change.wav", player->m_pos.x, 0.0f, player->m_pos.z, 250, 40, 1.0f);
        }
        player->m_rankShown = second;
        player->m_rankTotal = rank;
        actor = player;
    } else {
        actor = m_world->GetActorByAid(id);
        if (!actor) return;
        const int32_t effect = actor->m_effectState;
        // Ranks are not put on concealed actors, as a number over the head would show where they
        // stand.
        if (IsConcealBit1(effect) || IsConcealBit2(effect) || IsConcealBit6(effect)) return;
        if (IsAdminAid(id) && !g_session.HasAdminRight(7)) return;
    }
    actor->SendMsg(nullptr, AM_SET_RANKS, second, rank);
    // The old number effect ends first, so an actor that falls below rank 10 is left without one.
    actor->SendMsg(nullptr, AM_END_EFFECT, kRankEffect);
    if (rank <= 10)
        if (CTolEffect* effect = zc::Launch(actor, kRankEffect)) effect->SendMsg(nullptr, AM_EFFECT_LEVEL, rank);
}

void CGameMode::Zc_ChatBanTimer(const uint8_t* packet, size_t length) {
    if (length < 7) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int mode = in.u8();
    const int32_t seconds = in.i32();
    CSession& s = g_session;
    const uint32_t now = timeGetTime();
    switch (mode) {
    // The mode decides what the value means. For 10 seconds, mode 0 stores 10000, mode 1 the end
    // time now + 10000, mode 2 the start time now - 10000, and mode 3 stores 10 * 30 + 29 = 329.
    // The unsigned arithmetic wraps, so time differences stay right when the clock rolls over.
    case 0: s.m_timerValue = static_cast<uint32_t>(seconds) * 1000u; break;
    case 1: s.m_timerValue = now + static_cast<uint32_t>(seconds) * 1000u; break;
    case 2: s.m_timerValue = now - static_cast<uint32_t>(seconds) * 1000u; break;
    case 3: s.m_timerValue = static_cast<uint32_t>(seconds) * 30u + 29u; break;
    default: break;
    }
    // An unknown mode keeps the earlier mode and value, but the timer is still shown.
    if (mode <= 3) s.m_timerMode = mode;
    s.m_isTimerShown = 1;
}

void CGameMode::Zc_ProgressStart(const uint8_t* packet, size_t length) {
    if (length < 10 || !m_world) return;
    ByteReader in(packet, length);
    in.seek(6);
    const int32_t seconds = in.i32();
    if (CGameActor* player = zc::PlayerOf(m_world)) {
        // Widened before multiplying, so with 64-bit pointers a large number of seconds does not
        // overflow 32 bits.
        player->SendMsg(nullptr, AM_CAST_GAUGE, static_cast<intptr_t>(seconds) * 1000);
        g_session.m_progressBarFlag = 1;
    }
}

void CGameMode::Zc_ProgressStop(const uint8_t*, size_t) {
    if (CGameActor* player = zc::PlayerOf(m_world)) player->SendMsg(nullptr, AM_CAST_GAUGE_OFF);
}

void CGameMode::Zc_DevotionLinks(const uint8_t* packet, size_t length) {
    if (length < 28 || !g_session.m_isEffectOn) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t source = in.u32();
    uint32_t targets[kDevotionTargets];
    // All five targets are read before any is used, because the overflow line prints the complete
    // set.
    for (uint32_t& t : targets) t = in.u32();
    CGameActor* actor = zc::ActorOf(m_world, source);
    // One removal for each possible link: the packet replaces the whole set, so a packet with only
    // zero targets just clears the links.
    for (int i = 0; i < kDevotionTargets; ++i) zc::RemoveEffect(actor, kDevotionEffect);
    for (uint32_t target : targets) {
        if (target == 0) continue;
        // The effect receives both ids as floats, which hold every whole number only up to
        // 16777216. The id 16777217 would round to its neighbour and link the wrong actor, so such
        // a pair is reported instead.
        if (!ExactAsFloat(source) || !ExactAsFloat(target)) {
            char line[160];
            std::snprintf(line, sizeof line, "DEVOTION OVERFLOW : %d -- %d , %d , %d , %d , %d",
                          static_cast<int>(source), static_cast<int>(targets[0]), static_cast<int>(targets[1]),
                          static_cast<int>(targets[2]), static_cast<int>(targets[3]), static_cast<int>(targets[4]));
            zc::Chat(line, 0x3232FA);
            zc::Chat("DEVOTION OVERFLOW : 브렌빅에 메일로 문의해주십시요"_cp949, 0x3232FA);
            continue;
        }
        if (CTolEffect* effect = zc::Launch(actor, kDevotionEffect)) {
            vector3d ends(static_cast<float>(source), static_cast<float>(target), 0.0f);
            // The vector is local, so the effect must take its values during this call.
            effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&ends));
        }
    }
}
