// Skills used on a ground cell and skills being cast: the caster acts them out, the
// notice of the player's and the party's casts, the cast pose, effect and gauge, the
// target mark or the ground scope, and the few skills with effects of their own.
#include "game/game_mode.h"

#include "actor/projectiles.h"
#include "actor/skill_tables.h"
#include "actor/tol_effect.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "resource/attr_res.h"
#include "resource/wave.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

using tol::ByteReader;

namespace {

// Handed to the caster by address with AM_SKILL_GROUND. The instance lives on the handler's stack,
// so a receiver must not keep the pointer.
struct GroundSkillRecord {
    int32_t skillId, startTime, x, y, level;
};

void Sound(const char* file) { PlayWave(file, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f); }

// The monster's own action of a skill; false when the table gives none.
bool MonsterAction(CGameActor* monster, int skillId) {
    // -1 stands for "not in the table" and has to be set before the lookup.
    int action = -1, loop = 0;
    g_session.GetMonsterSkillInfo(g_session.GetJobName(monster->GetJob()), skillId, &action, &loop);
    if (action == -1) return false;
    // Table actions count from 1 in blocks of eight: action 1 gives 0 and action 3 gives 16. The
    // last argument is the loop flag inverted.
    monster->SetAction(action * 8 - 8, 1, loop == 0 ? 1 : 0);
    return true;
}

}  // namespace

// A cell's y becomes world z; world y is the height. It is looked up from x and z, so they come
// first, and it stays 0 when no map attributes are loaded.
vector3d CGameMode::GroundPoint(int x, int y) const {
    vector3d p(0, 0, 0);
    CellToWorld(x, y, &p.x, &p.z);
    if (m_world && m_world->m_attr) p.y = m_world->m_attr->GetHeight(p.x, p.z);
    return p;
}

void CGameMode::Zc_GroundSkillUsed(const uint8_t* packet, size_t length) {
    if (length < 18) return;
    ByteReader in(packet, length);
    in.seek(2);
    GroundSkillRecord r{};
    r.skillId = in.u16();
    const uint32_t casterId = in.u32();
    r.level = in.i16();
    r.x = in.i16();
    r.y = in.i16();
    r.startTime = static_cast<int32_t>(in.u32());
    CGameActor* caster = zc::ActorOf(m_world, casterId);
    if (caster) caster->SendMsg(nullptr, AM_SKILL_GROUND, reinterpret_cast<intptr_t>(&r));
    // Monsters finish here, whether or not the table had an action, so the shout and the effects
    // below are for other casters. A caster without an actor goes on, and its sounds and ground
    // effects still play.
    if (caster && g_session.IsMonsterActor(caster)) {
        MonsterAction(caster, r.skillId);
        return;
    }
    SendMsg(MM_SKILL_SHOUT, r.skillId, reinterpret_cast<intptr_t>(caster), r.level);
    const vector3d p = GroundPoint(r.x, r.y);
    auto launcher = [&](int effect, int ticks) { MakeEffectLauncher(p, effect, ticks, 0); };
    auto onCaster = [&](int effect) { return zc::Launch(caster, effect); };
    switch (r.skillId) {
    case 47: {
        // This skill needs the caster's position, which the ones that only play a sound or mark
        // the ground do not.
        if (!caster) break;
        LaunchArrow(caster->m_pos, caster->m_pos, 18);
        // The eight neighbours of the target cell, without the cell itself. With the launch above,
        // nine arrows leave the caster.
        static const int kSteps[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
        for (const auto& d : kSteps) LaunchArrow(caster->m_pos, GroundPoint(r.x + d[0], r.y + d[1]), 18);
        break;
    }
    // Paths with Korean letters carry the _cp949 suffix; plain ASCII paths are the same bytes in
    // either encoding and go without.
    case 362: Sound("effect\\바실리카.wav"_cp949); break;
    case 369: Sound("effect\\가스펠.wav"_cp949); break;
    case 541: launcher(622, 200); break;
    case 2301: Sound("effect\\chaospanic.wav"); break;
    case 2302: Sound("effect\\maelstrom.wav"); break;
    case 2303: Sound("effect\\bloodylust.wav"); break;
    case 2317:
        onCaster(886);
        for (int i = 0; i < 3; ++i) launcher(366, 210);
        Sound("effect\\LG_OVERBRAND.wav");
        break;
    case 2417:
        // The effect is created on the caster, then moved to the ground point. The quake and the
        // sound depend on it having been created.
        if (CTolEffect* e = onCaster(863)) {
            e->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&p));
            SendMsg(MM_QUAKE, 0);
            Sound("effect\\invisibility.wav");
        }
        break;
    case 2422:
        Sound("effect\\안식의자장가.wav"_cp949);
        if (CTolEffect* e = onCaster(858)) e->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&p));
        break;
    case 2446:
        Sound("effect\\G가시나무덫.wav"_cp949);
        onCaster(886);
        launcher(927, 150);
        break;
    case 2449:
        Sound("effect\\S사이킥웨이브.wav"_cp949);
        onCaster(886);
        launcher(922, 150);
        break;
    case 2450: {
        onCaster(886);
        Sound("effect\\S클라우드킬.wav"_cp949);
        // Six offsets on each axis, 4 units apart, give 36 launchers in a square around the point,
        // with none at its centre.
        static const int kOffsets[] = {-10, -6, -2, 2, 6, 10};
        for (int dz : kOffsets)
            for (int dx : kOffsets) MakeEffectLauncher(vector3d(p.x + dx, p.y, p.z + dz), 924, 400, 0);
        break;
    }
    case 2483:
        Sound("effect\\G가시나무덫.wav"_cp949);
        launcher(915, 150);
        break;
    case 2518:
        onCaster(886);
        launcher(886, 300);
        launcher(885, 200);
        launcher(899, 999);
        Sound("effect\\SR_RIDEINLIGHTNING.wav");
        break;
    default: break;
    }
}

void CGameMode::Zc_SkillCasting(const uint8_t* packet, size_t length) {
    if (length < 24) return;
    ByteReader in(packet, length);
    // in.u16() must stay left of the &&: it moves the reader past the packet id. On the right, a
    // 24-byte packet would skip that read and shift every later field by two bytes.
    const bool newer = in.u16() == 0x07fb && length >= 25;
    const uint32_t casterId = in.u32();
    const uint32_t targetId = in.u32();
    const int x = in.i16();
    const int y = in.i16();
    const int skillId = in.u16();
    const int element = in.i32();
    const int32_t castTime = in.i32();
    // The flag at offset 24 exists only in the longer form; testing newer first keeps the read
    // inside the packet.
    const bool noNotice = newer && packet[24] != 0;
    CGameActor* caster = zc::ActorOf(m_world, casterId);
    if (!caster) return;
    CGameActor* target = zc::ActorOf(m_world, targetId);
    CSession& s = g_session;
    const bool own = casterId == static_cast<uint32_t>(s.m_aid);
    const bool party = !own && s.IsPartyMember(static_cast<int>(casterId), true);
    // The notice is for the player's own casts and those of party members, and is decided before
    // the cast time is looked at, so instant skills are announced too.
    if (!noNotice && (own || party)) {
        auto nameOf = [&](uint32_t aid) {
            // An aid whose name is not known yet shows message 1604 in its place.
            std::string n = GetActorName(aid);
            return n.empty() ? zc::Text(1604) : n;
        };
        std::string text;
        // The text is built from up to three parts: the caster for party casts only, the target if
        // it has an actor, and the skill in every case.
        if (party) text += zc::Format(1612, "s", nameOf(casterId).c_str());
        if (target) text += zc::Format(1624, "s", nameOf(targetId).c_str());
        text += zc::Format(1625, "s", GetSkillName(skillId).c_str());
        zc::Chat(text, 0xFFFF, party ? 16 : 15);
    }
    // An instant skill gets no cast pose, gauge, target mark or ground scope.
    if (castTime == 0) return;
    const SkillMotion motion = GetSkillCastMotion(skillId, element, caster->GetJob());
    const uint32_t now = tol::os::timeGetTime();
    // These two skills freeze on their last motion until the cast ends, and go without the cast
    // effect, the gauge and the shout.
    if (skillId == 57 || skillId == 62) {
        caster->SetState(motion.state);
        caster->m_holdLastMotion = 1;
        caster->m_holdUntil = now + static_cast<uint32_t>(castTime);
    } else {
        caster->SetState(motion.state);
        // The shift divides by 16, so a cast time of 1600 passes 100.
        caster->SendMsg(nullptr, AM_SLOTA, motion.effectId, castTime >> 4);
        caster->SendMsg(nullptr, AM_CAST_GAUGE, castTime);
        switch (skillId) {
        case 2032: zc::Launch(caster, 768); break;
        case 2206: zc::Launch(caster, 803); break;
        case 2304:
            if (CTolEffect* e = zc::Launch(caster, 824)) e->SendMsg(nullptr, AM_EFFECT_LEVEL, 0xFFFF, 824);
            break;
        case 2464:
            Sound("_heal_effect.wav");
            if (CTolEffect* e = zc::Launch(caster, 216))
                e->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&caster->m_pos));
            break;
        default: break;
        }
        if (s.IsMonsterActor(caster)) {
            // MonsterAction does its work inside this condition, so it must stay on the left of
            // the &&. Skill 193 also stretches the motion with the cast: 3000 / 300 gives 10.
            if (MonsterAction(caster, skillId) && skillId == 193) caster->SetMotionDelay(castTime / 300);
        } else {
            // Skills 334 and 335 pass the target's aid with the shout; the others pass 0.
            SendMsg(MM_SKILL_SHOUT, skillId, reinterpret_cast<intptr_t>(caster),
                    skillId == 334 || skillId == 335 ? static_cast<intptr_t>(targetId) : 0);
        }
    }
    // Target id 0 means the skill is aimed at a cell. With a non-zero id, a target that is the
    // caster or has no actor gets no mark.
    if (targetId != 0) {
        if (target && target != caster) {
            const bool companion = CSession::IsHomunJobFrom6018(target->GetJob()) || target->m_objectType == 9;
            const bool openMap = m_world->m_isPvpMap || m_world->m_isGuildWarMap;
            // The mark is withheld only when all three hold: the target is a companion, the skill
            // is a shift-target one, and the map is neither PvP nor guild war. On a PvP map the
            // same cast does show it.
            if (!companion || !IsShiftTargetSkill(skillId) || openMap)
                caster->SendMsg(nullptr, AM_SET_TARGET, static_cast<intptr_t>(targetId));
            caster->FaceToward(target->m_pos.x, target->m_pos.z);
            target->SendMsg(nullptr, AM_SLOTB, 60, castTime >> 4);
            if (skillId == 490 || skillId == 2259)
                if (CTolEffect* e = zc::Launch(caster, skillId == 490 ? 539 : 787))
                    e->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&target->m_pos));
        }
    } else {
        const vector3d p = GroundPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
        caster->FaceToward(p.x, p.z);
        // The scope is filled in by messages before the world's object list receives it; this
        // method keeps no pointer to it afterwards.
        auto* scope = new CGroundScope;
        scope->SendMsg(nullptr, AM_MSG_OWNER, static_cast<intptr_t>(casterId));
        scope->SendMsg(nullptr, AM_SETPOS, x, y);
        // Uses the clock value read earlier, so the scope ends castTime after the same instant the
        // cast was timed from.
        scope->SendMsg(nullptr, AM_SCOPE_END_TIME, static_cast<intptr_t>(now + static_cast<uint32_t>(castTime)));
        scope->SendMsg(nullptr, AM_SCOPE_SKILL, skillId);
        m_world->m_gameObjectList.push_back(scope);
    }
    // Comes after the cast state set above and applies to targeted and ground casts alike.
    switch (skillId) {
    case 261:
    case 1015: caster->SetTimedMotion(96, 0, 0, 96, 0, 0, 0, 0); break;
    // This motion gets the cast time plus 1000, so a cast of 2000 passes 3000.
    case 268: caster->SetTimedMotion(96, 0, 0, 96, 0, 1, castTime + 1000, 0); break;
    case 401:
        caster->SetTimedMotion(96, 0, 0, 96, 0, 0, 0, 0);
        zc::Launch(caster, 402);
        break;
    default: break;
    }
}
