// Sounds the server plays near an actor, the marks NPCs put on the mini map, the
// targeting states of capture, marriage and adoption, the partner's name, a taming
// result and the mercenary's status record.
#include "game/game_mode.h"

#include <algorithm>

#include "game/packet_fields.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "resource/wave.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

// Width of the name fields of the sound, the partner and the mercenary.
constexpr int kNameField = 24;

// Puts the mode in a targeting state through the pending skill fields. The three callers differ
// only in the id they pass, so that id is what tells capture, marriage and adoption apart later.
void StartTargeting(CGameMode& mode, int skillId) {
    mode.m_pendingSkillId = skillId;
    mode.m_pendingSkillAux = 5;
    mode.m_pendingSkillLevel = 0;
    mode.m_pendingSkill = 2;
}

}  // namespace

void CGameMode::Zc_PlaySound(const uint8_t* packet, size_t length) {
    // The size is 2 for the type, 24 for the name, 1 for the act and 4 + 4 for interval and actor
    // id.
    if (length < 35) return;
    ByteReader in(packet, length);
    const std::string name = FieldText(packet + 2, kNameField);
    in.seek(26);
    const int act = in.u8();
    const uint32_t interval = in.u32();
    const uint32_t aid = in.u32();
    switch (act) {
    case 0: {
        CGameActor* actor = m_world ? m_world->GetActorByAid(aid) : nullptr;
        CGameActor* player = zc::PlayerOf(m_world);
        // At the actor's place relative to the listener, as its repeats play.
        if (actor && player)
            PlayWave(name.c_str(), actor->m_pos.x - player->m_pos.x, 0.0f, actor->m_pos.z - player->m_pos.z, 250, 40,
                     1.0f);
        else
            PlayWave(name.c_str(), 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
        break;
    }
    case 1:
        // The sound is played right away, so its first repeat is due one interval from now.
        m_loopSounds.push_back({name, aid, interval, tol::os::timeGetTime() + interval});
        PlayWave(name.c_str(), 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
        break;
    case 2: {
        // A stop matches by name alone and erases the first entry found; the actor id plays no
        // part, and two entries of one name need two stops.
        const auto it = std::find_if(m_loopSounds.begin(), m_loopSounds.end(),
                                     [&](const LoopSound& s) { return s.waveName == name; });
        if (it != m_loopSounds.end()) m_loopSounds.erase(it);
        break;
    }
    default: break;
    }
}

void CGameMode::Zc_Compass(const uint8_t* packet, size_t length) {
    if (length < 23) return;
    ByteReader in(packet, length);
    in.seek(6);
    const uint32_t type = in.u32();
    const int32_t x = static_cast<int32_t>(in.u32());
    const int32_t y = static_cast<int32_t>(in.u32());
    const int id = in.u8();
    const uint32_t colour = in.u32();
    // Type 2 takes the mark away; other types set it, replacing an earlier mark of the same id.
    if (type == 2) {
        EraseMapMark(id);
        return;
    }
    // The top byte of the colour is forced to full, so 0x00FF0000 is stored as 0xFFFF0000. The
    // current time is kept with the mark.
    m_mapMarks[id] = {x, y, static_cast<int32_t>(type), colour | 0xFF000000u, tol::os::timeGetTime()};
}

void CGameMode::Zc_QuestNpcMark(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t npc = in.u32();
    const int16_t x = in.i16(), y = in.i16(), type = in.i16(), number = in.i16();
    // Creates the entry the first time this NPC is named and overwrites it after that.
    QuestIconInfo& mark = m_questIcons[npc];
    // Type 0 keeps the entry without a place on the map.
    mark.x = static_cast<uint16_t>(type == 0 ? -1 : x);
    // In the unsigned 16-bit field, -1 is held as 65535, so that is the value to test for when
    // looking for a mark without a place.
    mark.y = static_cast<uint16_t>(type == 0 ? -1 : y);
    mark.iconKind = type;
    mark.iconNumber = number;
}

void CGameMode::Zc_TamingTargeting(const uint8_t*, size_t) { StartTargeting(*this, 10000); }
void CGameMode::Zc_MarriageTargeting(const uint8_t*, size_t) { StartTargeting(*this, 20000); }
void CGameMode::Zc_AdoptionTargeting(const uint8_t*, size_t) { StartTargeting(*this, 20001); }

void CGameMode::Zc_SpouseName(const uint8_t* packet, size_t length) {
    if (length < 26) return;
    m_partnerName = FieldText(packet + 2, kNameField);
}

void CGameMode::Zc_TamingResult(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // A nonzero result byte is passed to the window as 7, zero as 3.
    zc::ToWindow(WID_PETTAMINGDECEIVEWND, UM_INIT, 1, packet[2] != 0 ? 7 : 3);
}

void CGameMode::Zc_MercenaryRecord(const uint8_t* packet, size_t length) {
    // The fixed layout ends at byte 80: stats from 6, the name at 22, the level at 46 and the
    // attack range in the last two bytes.
    if (length < 80) return;
    CSession& s = g_session;
    s.m_mercSkillList.clear();
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    s.m_mercId = static_cast<int32_t>(aid);
    s.m_hasMerc = 1;
    // If the actor is not in the world yet, m_mercJob keeps the value it had.
    if (CGameActor* merc = zc::WorldActor(m_world, aid)) s.m_mercJob = merc->GetJob();
    for (int32_t& stat : s.m_mercStats) stat = in.i16();
    s.m_mercName = FieldText(packet + 22, kNameField);
    // FieldText reads the packet directly and does not move the reader, so the reader has to be
    // set past the name by hand.
    in.seek(46);
    s.m_mercLevel = in.i16();
    const int32_t hp = in.i32(), maxHp = in.i32(), sp = in.i32(), maxSp = in.i32();
    const uint32_t expire = in.u32();
    const int trust = in.i16();
    const uint32_t summons = in.u32();
    const uint32_t kills = in.u32();
    const int range = in.i16();
    s.SetMercHp(hp);
    s.SetMercSp(sp);
    s.SetMercMaxHp(maxHp);
    s.SetMercMaxSp(maxSp);
    s.m_mercTrust = trust;
    s.m_mercSummonCount = static_cast<int32_t>(summons);
    s.m_mercKills = static_cast<int32_t>(kills);
    s.m_mercAttackRange = range;
    s.m_mercExpireTime = static_cast<int32_t>(expire);
}
