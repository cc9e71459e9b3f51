// The attack and skill hit packets: each record goes to its source, which plays it and
// hands the target its damage; monsters take their own skill action, others shout.
#include "game/game_mode.h"

#include <algorithm>

#include "actor/skill_unit.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "resource/wave.h"
#include "session/session.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

using tol::ByteReader;

namespace {

// Unpacks attack, skill hit and option packets at fixed offsets and passes them on. The three
// skill hit handlers check the length, let ReadHead fill the shared first part of a
// SkillHitRecord, read their own tail and call DeliverSkillHit, which finds the source and sends
// it the record. Only Zc_SkillHit2 asks for the extra effects that SkillHitEffects launches. The
// record lives on the handler's stack, so the pointer sent with AM_SKILL_TARGET is valid only
// until the handler returns.
struct SkillHitRecord {
    int32_t skillId, damage, action, targetId, startTime, level, count, cellX, cellY, sourceSpeed, targetSpeed;
};

void Sound(const char* file) { PlayWave(file, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f); }

// The record's head: offsets 2 to 23 of every skill hit packet.
SkillHitRecord ReadHead(ByteReader& in, uint32_t& source) {
    // Damage, action, level and count start at 0 and stay so until the caller reads its tail. No
    // length is tested here, so the handlers must do that first; the reader is left at offset 24.
    SkillHitRecord r{};
    in.seek(2);
    r.skillId = in.u16();
    source = in.u32();
    r.targetId = static_cast<int32_t>(in.u32());
    r.startTime = static_cast<int32_t>(in.u32());
    r.sourceSpeed = static_cast<int32_t>(in.u32());
    r.targetSpeed = static_cast<int32_t>(in.u32());
    // Only Zc_SkillHitAtCell replaces these; -1 marks a record that came without a cell.
    r.cellX = r.cellY = -1;
    return r;
}

}  // namespace

void CGameMode::Zc_ActorAction(const uint8_t* packet, size_t length) {
    // Packet id 0x02e1, low byte first, has 32-bit damages and ends at byte 33 (22 + 4 + 2 + 1 +
    // 4); the other layout has 16-bit ones and ends at 29.
    const bool wide = length >= 33 && packet[0] == 0xe1 && packet[1] == 0x02;
    if (length < 29) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t source = in.u32(), target = in.u32(), time = in.u32();
    const int sourceSpeed = static_cast<int>(in.u32()), targetSpeed = static_cast<int>(in.u32());
    const int damage = wide ? in.i32() : in.i16();
    const int count = in.u16();
    const int type = in.u8();
    const int damage2 = wide ? in.i32() : in.i16();
    ShowAttack(source, target, time, sourceSpeed, targetSpeed, damage, count, type, damage2);
}

void CGameMode::DeliverSkillHit(uint32_t source, const void* record, int skillId, int level, bool hitEffects) {
    // SkillHitRecord is local to this file, so the class can't name it in the signature; callers
    // must pass exactly that type.
    const auto& r = *static_cast<const SkillHitRecord*>(record);
    CGameActor* actor = nullptr;
    bool inActorList = false;
    if (m_world) {
        if (source == static_cast<uint32_t>(g_session.m_aid)) {
            actor = zc::PlayerOf(m_world);
        } else if ((actor = m_world->GetActorByAid(source))) {
            inActorList = true;
        } else if (CSkill* unit = m_world->GetSkillByAid(source)) {
            // A skill unit gets the record here and actor stays null, so the send below is skipped
            // and no monster action follows.
            unit->SendMsg(nullptr, AM_SKILL_TARGET, reinterpret_cast<intptr_t>(&r));
        }
    }
    if (actor) actor->SendMsg(nullptr, AM_SKILL_TARGET, reinterpret_cast<intptr_t>(&r));
    if (hitEffects) SkillHitEffects(actor, r.targetId, skillId, level);
    if (actor && g_session.IsMonsterActor(actor)) {
        int action = -1, loop = 0;
        g_session.GetMonsterSkillInfo(g_session.GetJobName(actor->GetJob()), skillId, &action, &loop);
        // Actions count from 1 in steps of 8: action 1 gives 0, action 3 gives 16. The player's
        // own actor is not found through the actor list and so never takes this action. Either way
        // a monster returns without the shout.
        if (action != -1 && inActorList) actor->SetAction(action * 8 - 8, 1, loop == 0 ? 1 : 0);
        return;
    }
    SendMsg(MM_SKILL_SHOUT, skillId, reinterpret_cast<intptr_t>(actor), level);
}

void CGameMode::SkillHitEffects(CGameActor* user, int32_t targetId, int skillId, int level) {
    CGameActor* target = zc::ActorOf(m_world, static_cast<uint32_t>(targetId));
    auto onT = [&](int e) { zc::Launch(target, e); };
    // The guards differ by skill: some rows need both actors, some only the user, and 2238 tests
    // for neither, so a new row must choose its own.
    const bool both = user && target;
    switch (skillId) {
    case 141:
        // The handler read the level as a signed 16-bit value, so 0xFFFF in the packet arrives
        // here as -1.
        if (both && level == -1) onT(129);
        break;
    case 662:
        if (both && user != target) onT(372);
        break;
    case 2003:
        if (!both) break;
        user->SetState(2);
        onT(183);
        break;
    case 2259:
        if (!both) break;
        onT(583);
        onT(49);
        Sound("effect\\폭염룡.wav"_cp949);
        break;
    case 2261:
        if (!both) break;
        onT(585);
        Sound("effect\\폭염룡.wav"_cp949);
        break;
    case 2304:
        if (both) onT(183);
        break;
    case 2454:
        if (!both) break;
        zc::Launch(user, 886);
        onT(886);
        onT(894);
        onT(930);
        break;
    case 2481:
        if (!both) break;
        Sound("effect\\폭염룡.wav"_cp949);
        onT(901);
        break;
    case 2008:
        if (!user) break;
        onT(587);
        Sound("effect\\폭염룡.wav"_cp949);
        break;
    case 2203:
        // An effect 726 still on the user blocks both the relaunch and the state change, so
        // repeated hits don't stack it.
        if (user && !user->HasEffect(726)) {
            zc::Launch(user, 726);
            user->SetState(7);
        }
        break;
    case 2213:
        if (!user) break;
        onT(92);
        user->SetState(7);
        break;
    case 2239:
        if (!user) break;
        onT(585);
        Sound("effect\\hunter_landmine.wav");
        break;
    case 2253:
        if (!user) break;
        onT(583);
        Sound("effect\\폭염룡.wav"_cp949);
        break;
    case 2254:
        if (!user) break;
        onT(135);
        Sound("effect\\ef_frostdiver.wav");
        break;
    case 2238:
        Sound("effect\\hunter_shockwavetrap.wav");
        onT(146);
        break;
    default: break;
    }
}

void CGameMode::Zc_SkillHit(const uint8_t* packet, size_t length) {
    // 24 bytes of head, then damage, level and count at 2 bytes each and 1 for the action make 31.
    if (length < 31) return;
    ByteReader in(packet, length);
    uint32_t source = 0;
    SkillHitRecord r = ReadHead(in, source);
    r.damage = in.i16();
    r.level = in.i16();
    r.count = in.i16();
    r.action = in.u8();
    DeliverSkillHit(source, &r, r.skillId, r.level, false);
}

void CGameMode::Zc_SkillHitAtCell(const uint8_t* packet, size_t length) {
    if (length < 35) return;
    ByteReader in(packet, length);
    uint32_t source = 0;
    SkillHitRecord r = ReadHead(in, source);
    r.cellX = in.i16();
    r.cellY = in.i16();
    r.damage = in.i16();
    r.level = in.i16();
    r.count = in.i16();
    r.action = in.u8();
    DeliverSkillHit(source, &r, r.skillId, r.level, false);
}

void CGameMode::Zc_SkillHit2(const uint8_t* packet, size_t length) {
    if (length < 33) return;
    ByteReader in(packet, length);
    uint32_t source = 0;
    SkillHitRecord r = ReadHead(in, source);
    r.damage = in.i32();
    r.level = in.i16();
    r.count = in.i16();
    r.action = in.u8();
    // Skill 2242 on the player's own actor is dropped whole: no hit message, no effects and no
    // shout.
    if (r.skillId == 2242 && r.targetId == g_session.m_aid) return;
    DeliverSkillHit(source, &r, r.skillId, r.level, true);
}

void CGameMode::Zc_ActorOptionWords(const uint8_t* packet, size_t length) {
    if (length < 18) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    const int32_t option = in.i32();
    const int level = in.i32();
    const uint32_t flags = in.u32();
    ApplyActorStateEffects(aid, option, level, flags);
}
