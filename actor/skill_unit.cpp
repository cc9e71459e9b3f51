/*
 * Turns the messages a ground unit receives into what it shows on the ground. A place message sets
 * the id, job, visibility, position and trigger effect; from then on the job selects the look,
 * which is launched again or kept alive tick by tick, and the trap model, which a job change plays
 * once. The unit owns its model while the world's quadtree holds a plain pointer to it, so
 * attaching and detaching must stay paired. A skill report becomes a series of timed hits queued
 * on the target. Graffiti goes its own way: a message with a text composes a texture, which
 * rendering lays over the ground cells.
 */
#include "actor/skill_unit.h"
#include "actor/tol_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "app/file/res_mgr.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "resource/model_res.h"
#include "resource/wave.h"
#include "session/session.h"
#include "world/ground.h"
#include "world/model.h"
#include "world/pick_node.h"
#include "world/world.h"

namespace {

// Milliseconds between two hits of one report; MultiHit adds it to a time taken from timeGetTime.
constexpr int kHitSpacing = 200;

// Model folders and names in code page 949: 외부소품\, 트랩, 3차트랩_, 변, 화, 수, 지, 풍, 가시.
const std::string kProps = "\277\334\272\316\274\322\307\260\\";
// Must stay above kTrap3, which is built from it: these strings are initialised in the order they
// are written. The bytes are octal escapes so that the file names do not depend on the encoding of
// the source.
const std::string kTrap = "\306\256\267\246";
const std::string kTrap3 = "event\\3\302\367" + kTrap + "_";
const std::string kChange = "\272\257";
const std::string kFire = "\310\255";
const std::string kWater = "\274\366";
const std::string kEarth = "\301\366";
const std::string kWind = "\307\263";
const std::string kThorn = "\260\241\275\303";

uint32_t Now() { return tol::os::timeGetTime(); }

bool JobIn(int job, std::initializer_list<int> jobs) { return std::find(jobs.begin(), jobs.end(), job) != jobs.end(); }

// Without a duration seam the answer is 0, which makes RunLook launch a periodic look on every
// tick.
int EffectDuration(int effectId) { return CallSeamOr(GetActorEffectSeam().effectDuration, 0, effectId); }

// A null wave is silent; most periodic looks have none.
void PlayAtListener(const char* wave) {
    if (wave) PlayWave(wave, 0, 0, 0, 250, 40, 1.0f);
}

}  // namespace

// Until a place message arrives the unit has job 126, is hidden and cannot be picked. Place leaves
// the pick flag alone for jobs it does not list, so those keep the 0 set here.
CSkill::CSkill() {
    SetJob(126);
    m_isBodyVisible = 0;
    m_isPickable = 0;
}

// The model has to leave the quadtree before the unit's memory goes, which DetachModel sees to.
CSkill::~CSkill() {
    RemoveWindow(m_chatBalloon);
    DetachModel();
}

// Maps a job to a file through an index into the list, or returns null for a job without a model.
// Entries 3 to 9 belong to jobs 147 to 153 and entries 10 to 17 to jobs 210 to 217 by plain
// subtraction, so their order must not change: job 151 gives 151 - 147 + 3 = 7, the file ending in
// 03_2.rsm. The strings are static, so the returned pointer stays valid after the call.
const char* CSkill::TrapModelName(int job) {
    static const std::string names[] = {
        kProps + kTrap + "03_3.rsm",
        kProps + kTrap + "02.rsm",
        kProps + kTrap + "01.rsm",
        kProps + kTrap + "03.rsm",
        kProps + kTrap + "03_6.rsm",
        kProps + kTrap + "03_4.rsm",
        kProps + kTrap + "03_5.rsm",
        kProps + kTrap + "03_2.rsm",
        kProps + kTrap + "04.rsm",
        kProps + kTrap + "05.rsm",
        kTrap3 + kChange + kFire + "01.rsm",
        kTrap3 + kChange + kWater + "01.rsm",
        kTrap3 + kChange + kEarth + "01.rsm",
        kTrap3 + kChange + kWind + "01.rsm",
        kTrap3 + kFire + "01.rsm",
        kTrap3 + kWater + "01.rsm",
        kTrap3 + kWind + "01.rsm",
        kTrap3 + kEarth + "01.rsm",
        kTrap3 + kThorn + "01.rsm",
    };
    int i = -1;
    if (JobIn(job, {143, 218, 222, 230}))
        i = 0;
    else if (job == 144)
        i = 1;
    else if (job == 145 || job == 203)
        i = 2;
    else if (job >= 147 && job <= 153)
        i = job - 147 + 3;
    else if (job >= 210 && job <= 217)
        i = job - 210 + 10;
    else if (job == 229)
        i = 18;
    return i < 0 ? nullptr : names[i].c_str();
}

const char* CSkill::GetTrapModelName() const { return TrapModelName(m_job); }

// Pure lookup, asked again on every tick, so a job change needs no further bookkeeping here. Job
// 128 also depends on the session's effect switch and follows it at the next launch. Jobs that are
// not listed, such as 140, get the default look of kind None.
SkillUnitLook CSkill::LookOfJob(int job) {
    using K = SkillUnitLook::Kind;
    const auto periodic = [](int id, int lead, const char* wave = nullptr) {
        return SkillUnitLook{K::Periodic, id, lead, wave};
    };
    const auto kept = [](int id) { return SkillUnitLook{K::Kept, id, 0, nullptr}; };
    constexpr const char* kFireWall = "effect\\EF_FireWall.wav";
    switch (job) {
    case 126: return periodic(315, 7);
    case 127:
    case 237: return periodic(25, 7);
    case 128: return periodic(g_session.m_isEffectOn ? 317 : 36, 8);
    case 129: return periodic(316, 8);
    case 130: return periodic(91, 8);
    case 131: return kept(319);
    case 132: return kept(318);
    case 135:
    case 197: return kept(138);
    case 136: return periodic(97, 8);
    case 141:
    case 195:
    case 196: return kept(74);
    case 142: return periodic(95, 20);
    case 146:
    case 224: return kept(171);
    case 166: return kept(277);
    case 177: return kept(302);
    case 178: return periodic(341, 8);
    case 179: return kept(370);
    case 180: return kept(374);
    case 182: return kept(405);
    case 183: return kept(404);
    case 184: return kept(522);
    case 185: return kept(517);
    case 187: return kept(620);
    case 188: return kept(631);
    case 189: return periodic(634, 1);
    case 199: return kept(674);
    case 200: return kept(671);
    case 201: return kept(672);
    case 202: return periodic(883, 7);
    case 203: return kept(142);
    case 204: return kept(822);
    case 205: return periodic(825, 8);
    case 218: return periodic(856, 8, "effect\\REVERBERATION.wav");
    case 219: return periodic(857, 8, "effect\\rainstorm.wav");
    case 220: return periodic(920, 7);
    case 221: return periodic(926, 7);
    case 222: return periodic(860, 8, "effect\\POEMOFNETHERWORLD.wav");
    case 225: return kept(772);
    case 226: return kept(783);
    case 227: return kept(784);
    case 228: return periodic(929, 1, "effect\\S\277\366\270\323.wav");  // S워머
    case 230: return periodic(912, 1);
    case 231:
    case 240:
    case 241:
    case 242:
    case 243:
    case 244: return periodic(916, 1, kFireWall);
    case 232: return periodic(917, 1, kFireWall);
    case 233: return periodic(918, 1, kFireWall);
    case 234: return periodic(919, 1, "effect\\G\260\241\275\303\263\252\271\253\265\243.wav");  // G가시나무덫
    case 235: return periodic(921, 1, "effect\\S\275\272\306\347\307\307\275\272\306\256.wav");  // S스펠피스트
    case 238: return kept(939);
    case 239: return periodic(465, 1);
    case 245: return {K::LauncherGrid, 959, 20, nullptr};
    case 246: return {K::SingleLauncher, 964, 20, nullptr};
    default: break;
    }
    // Runs of jobs with consecutive effect ids: job 156 gives 239 + 156 - 154 = 241. They are
    // reached because the switch breaks out for jobs it does not list.
    if (job >= 154 && job <= 157) return kept(239 + job - 154);
    if (job >= 158 && job <= 165) return kept(278 + job - 158);
    if (job >= 167 && job <= 175) return kept(286 + job - 167);
    if (job >= 190 && job <= 194) return periodic(638 + job - 190, 1);
    if (job >= 206 && job <= 208) return periodic(827 + job - 206, 8);
    return {};
}

// Creates one launcher at the unit, or a grid of 7 by 7 = 49 around it at steps of 6 units. The
// duration given to each launcher is the one RunLook read for the effect.
void CSkill::MakeLaunchers(int effectId, int duration, bool grid) {
    static constexpr int kOffsets[] = {-18, -12, -6, 0, 6, 12, 18};
    const auto one = [&](float ox, float oz) {
        // rand() % 11 gives 0 to 10, so x and z shift by -1.0 to +1.0 and grid neighbours stay at
        // least 4 units apart. The height is sampled after the shift, at the final spot, and then
        // lowered in value by 0 to 4.0.
        const float x = m_pos.x + ox + static_cast<float>(std::rand() % 11) * 0.2f - 1.0f;
        const float z = m_pos.z + oz + static_cast<float>(std::rand() % 11) * 0.2f - 1.0f;
        const float y = actor::GroundHeight(x, z) - static_cast<float>(std::rand() % 11) * 0.4f;
        CallSeam(GetPlayerGameSeam().makeEffectLauncher, vector3d{x, y, z}, effectId, duration, 0);
    };
    if (!grid) {
        one(0, 0);
        return;
    }
    for (int ox : kOffsets)
        for (int oz : kOffsets) one(static_cast<float>(ox), static_cast<float>(oz));
}

// Called once a tick from OnProcess. Timed looks compare the tick counter with the effect's
// length; a kept look holds on to one effect and prolongs it.
void CSkill::RunLook() {
    const SkillUnitLook look = LookOfJob(m_job);
    switch (look.kind) {
    case SkillUnitLook::Periodic:
    case SkillUnitLook::LauncherGrid:
    case SkillUnitLook::SingleLauncher: {
        const int duration = EffectDuration(look.effectId);
        // The counter is unsigned: a due count below 0 launches every tick.
        const int due = duration - look.lead;
        // With a lead of 7 and an effect of 100 ticks, due is 93, so the next launch comes 93
        // ticks after the last and overlaps its final 7. A due of 0 launches on every tick too.
        // The cast is reached only for a positive due.
        if (due > 0 && m_effectCounter < static_cast<uint32_t>(due)) return;
        // Reset before launching and whatever the launch returns, so a launch that yields no
        // effect is tried again only after the full wait.
        m_effectCounter = 0;
        if (look.kind == SkillUnitLook::Periodic) {
            LaunchEffect(look.effectId, 0, 0, 0);
            PlayAtListener(look.wave);
        } else {
            MakeLaunchers(look.effectId, duration, look.kind == SkillUnitLook::LauncherGrid);
        }
        return;
    }
    case SkillUnitLook::Kept:
        // The pointer may outlive its effect, so ownership is checked before the effect is
        // touched; one that has gone is replaced by a new launch.
        if (!m_keptEffect || !OwnsEffect(m_keptEffect)) m_keptEffect = LaunchEffect(look.effectId, 0, 0, 0);
        if (m_keptEffect) {
            // Each tick moves the end of the effect 21 further, so it does not run out while the
            // unit is being processed.
            m_keptEffect->m_duration += 21;
            // Job 203 sends the quake message on each tick in which its effect exists, not just
            // once.
            if (m_job == 203) actor::SendGameMsg(MM_QUAKE, 0);
        }
        return;
    case SkillUnitLook::None: return;
    }
}

// The counter goes up after RunLook: a launch sets it to 0 and it reads 1 on the next tick, so it
// counts the ticks since the last launch.
bool CSkill::OnProcess() {
    UpdateWindows();
    ProcessDelayedMsgs();
    RunLook();
    ++m_effectCounter;
    return true;
}

// Builds a still model at the unit's position, lights it and enters it in the quadtree. m_pos and
// m_isBodyVisible must be set before the call.
void CSkill::AttachModel(const char* name) {
    // This test comes before DetachModel on purpose of the job change: a null name leaves the
    // present model standing. Job 140 has no model name, so a trap that turns into 140 keeps its
    // old model and can still play its animation.
    if (!name || !m_isBodyVisible) return;
    DetachModel();
    // The cast gives null when the resource is not a model; the old model is gone by then, so the
    // unit is left without one.
    auto* res = dynamic_cast<C3dModelRes*>(GetResMgr()->Get(name));
    if (!res) return;
    auto model = std::make_unique<C3dModelInstance>();
    model->SetAnimSpeed(1.0f);
    model->CopyModelRecords(res);
    model->SetPosition(m_pos);
    model->AssignModel(res);
    model->m_name = name;
    model->SetFrame(3);
    model->m_animType = 0;  // still
    model->UpdateMatrix();
    model->UpdateBounds();
    CWorld* world = actor::World();
    // Lighting gives the faces their colours and texture coordinates: an unlit model
    // draws black and untextured.
    model->UpdateLighting(g_worldLightDir, g_worldLightDiffuse, g_worldLightAmbient, world ? world->m_ground : nullptr);
    // The tree gets the raw pointer while the unit keeps ownership. Moving the unique_ptr in the
    // next step does not move the model, so the pointer in the tree stays good.
    if (world) world->m_quadTree.InsertModel(model.get(), 0);
    m_model = std::move(model);
}

// Undoes AttachModel and does nothing without a model, so it can be called repeatedly.
void CSkill::DetachModel() {
    if (!m_model) return;
    // Must happen before the reset, or the tree would keep a pointer to a deleted model.
    if (CWorld* world = actor::World()) world->m_quadTree.RemoveModel(m_model.get(), 0);
    m_model.reset();
    // A kept effect is told that its master is gone, provided the unit still owns it. Clearing the
    // pointer makes RunLook launch a fresh one if the unit lives on with a kept look.
    if (m_keptEffect && OwnsEffect(m_keptEffect)) m_keptEffect->SendMsg(this, AM_MASTER_GONE);
    m_keptEffect = nullptr;
}

// Switches the model from still to playing once and advances it straight away; a unit without a
// model is left alone.
void CSkill::PlayAnimationOnce() {
    if (!m_model) return;
    m_model->m_animType = C3dModelInstance::ANIM_ONCE;
    m_model->AdvanceAnimation();
}

// Reads six words: id, creator, job, cell x, cell y and a visibility flag in the low byte of the
// last. Visibility and position are worked out before the model is attached at the end, because
// AttachModel uses both.
void CSkill::Place(const int32_t* r) {
    const int job = r[2];
    SetAid(static_cast<uint32_t>(r[0]));
    SetJob(job);
    const uint32_t creator = static_cast<uint32_t>(r[1]);
    const bool partyMember =
        std::any_of(g_session.m_partyMemberList.begin(), g_session.m_partyMemberList.end(),
                    [creator](const PartyMemberInfo& m) { return static_cast<uint32_t>(m.m_aid) == creator; });
    // A unit flagged as hidden is still shown to its creator and to the creator's party; for
    // others it stays hidden until AM_UNIT_SHOW.
    m_isBodyVisible = (r[5] & 0xFF) != 0 || creator == static_cast<uint32_t>(g_session.m_aid) || partyMember;
    actor::CellToWorld(r[3], r[4], m_pos.x, m_pos.z);
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    m_triggerEffect = -1;

    bool model = false;
    // -1 means that the job has no say and m_isPickable keeps its value.
    int pickable = -1;
    if (job == 127 || job == 237) {
        pickable = 0;
        actor::PlaySoundAt("effect\\EF_FireWall.wav", m_pos);
    } else if (JobIn(job, {138, 144, 145, 147, 153, 229})) {
        pickable = 1, model = true;
    } else if (job == 141) {
        pickable = 1;
    } else if (job >= 148 && job <= 152) {
        // One entry per job from 148 on: job 151 takes index 3, effect 108. The -1 of job 148
        // means that nothing is launched when the unit changes to job 140.
        static constexpr int kTriggers[] = {-1, 139, 99, 108, 107};
        pickable = 1, model = true;
        m_triggerEffect = kTriggers[job - 148];
        // The check keeps a second place message from stacking the same effect.
        if (job == 148 && !HasEffect(145)) LaunchEffect(145);
    } else if (job == 143) {
        pickable = 1, model = true, m_triggerEffect = 106;
    } else if (JobIn(job, {188, 220, 221, 235})) {
        pickable = 0;
    } else if (job == 189) {
        pickable = 0;
        // One placement in eight on average plays the sound, so units placed together do not all
        // sound at once.
        if (std::rand() % 8 == 0) actor::PlaySoundAt("effect\\\310\255\277\260\301\370.wav", m_pos);  // 화염진
    } else if (job >= 190 && job <= 194) {
        static constexpr int kTriggers[] = {107, 99, 139, 108, 99};
        pickable = 0, m_triggerEffect = kTriggers[job - 190];
    } else if (job >= 210 && job <= 217) {
        // Indexed from job 210: job 215 takes index 5, effect 108. The table needs one entry for
        // each job of the range.
        static constexpr int kTriggers[] = {139, 139, 139, 139, 107, 108, 107, 107};
        pickable = 0, model = true, m_triggerEffect = kTriggers[job - 210];
        if (job == 216 && !HasEffect(145)) LaunchEffect(145);
    } else if (job == 218 || job == 222) {
        pickable = 1, m_triggerEffect = 464;
    } else if (job == 228) {
        pickable = 0, m_triggerEffect = 106;
    } else if ((job >= 230 && job <= 233) || job == 240) {
        pickable = 1, m_triggerEffect = 106;
    }
    if (pickable >= 0) m_isPickable = static_cast<uint8_t>(pickable);
    if (model) AttachModel(GetTrapModelName());
}

// The job is set first, since the model name and the look are derived from it. A change to 140
// fires the trigger effect that Place stored for the former job.
void CSkill::ChangeJob(int job) {
    SetJob(job);
    if (job == 128) actor::PlaySoundAt("effect\\EF_Portal.wav", m_pos);
    if (job == 140 && m_triggerEffect != -1) {
        if (CTolEffect* effect = LaunchEffect(m_triggerEffect)) {
            // The message carries the address of this local array, which is valid only until the
            // block ends.
            const float p[3] = {m_pos.x, m_pos.y, m_pos.z};
            effect->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(p));
        }
    }
    // A counter of 36000 is past the due count of any effect shorter than that, so a timed look of
    // the new job launches on the next tick instead of waiting out the old count.
    m_effectCounter = kRestartCounter;
    AttachModel(GetTrapModelName());
    PlayAnimationOnce();
}

// Splits the reported damage into equal hits and queues them on the target 200 ms apart. If the
// target is not found no hit is queued, but the unit's animation still plays.
void CSkill::MultiHit(const int32_t* w) {
    // The words of the skill report: skill, damage, type, target, -, level, count,
    // destX, destY, attack motion, target motion.
    const int skill = w[0];
    const int total = w[1];
    const uint32_t targetId = static_cast<uint32_t>(w[3]);
    int count = w[6];
    // Guards the division below; a report without a count is one hit.
    if (count == 0) count = 1;
    // Whole-number division: 100 damage in 3 hits gives 33 each, with running totals of 33, 66 and
    // 99 in the messages.
    const int perHit = total / count;
    if (CGameActor* target = FindActor(targetId)) {
        ATTACK_INFO info;
        info.msg = AM_SKILL_DAMAGE;
        info.damage = perHit;
        info.dueTime = static_cast<int32_t>(Now());
        info.targetId = static_cast<int32_t>(m_targetId);
        info.attackerId = static_cast<int32_t>(m_aid);
        info.destX = w[7];
        info.destY = w[8];
        // The first match wins: skill 85 gives 52, skill 429 gives 583, skill 500 gives -1 and an
        // unlisted skill below 493 gives 0.
        info.effectId = skill == 18                      ? 49
                        : skill == 79                    ? 152
                        : skill == 85                    ? 52
                        : skill == 89                    ? 51
                        : (skill >= 428 && skill <= 430) ? 583
                        : skill >= 493                   ? -1
                                                         : 0;
        info.effectId2 = -1;
        // Holds the level word of the report here, not a second damage.
        info.damage2 = w[5];
        // A target motion of 288 gives a factor of 1.0, and 576 gives 2.0.
        info.motionFactor = static_cast<float>(w[10]) / 288.0f;
        target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), perHit);
        for (int i = 1; i < count; ++i) {
            // The same record is sent again with a later due time; info.damage stays the damage of
            // one hit, while the message argument carries the total so far.
            info.dueTime += kHitSpacing;
            target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), perHit * (i + 1));
        }
    }
    PlayAnimationOnce();
}

// Pointer arguments are tested for null before their words are read, and the message counts as
// handled either way. Messages not listed go to the base actor.
int CSkill::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (msg) {
    case AM_CHAT: ShowChat(reinterpret_cast<const char*>(a1), 0xff8080); return 1;
    case AM_SKILL_TARGET:
        if (a1) MultiHit(reinterpret_cast<const int32_t*>(a1));
        return 1;
    case AM_UNIT_PLACE:
        if (a1) Place(reinterpret_cast<const int32_t*>(a1));
        return 1;
    case AM_UNIT_JOB: ChangeJob(static_cast<int>(a1)); return 1;
    case AM_UNIT_SHOW:
        // A unit that is already visible keeps its model; a hidden one was refused a model by
        // AttachModel, so it is attached now.
        if (!m_isBodyVisible) {
            m_isBodyVisible = 1;
            AttachModel(GetTrapModelName());
        }
        return 1;
    default: return CGameActor::SendMsg(sender, msg, a1, a2, a3);
    }
}

// Draws nothing itself: it projects the position and registers a rectangle for picking. A hidden
// unit just updates its screen position and so cannot be picked.
void CSkill::Render(const matrix& view) {
    if (!g_renderer) return;
    if (!m_isBodyVisible) {
        UpdateScreenPos(view);
        return;
    }
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
    const float depth = rhw != 0 ? 1.0f / rhw : 0.0f;
    const float scale = g_renderer->GetProjectedScale(rhw) / 1.34f;
    m_pixelRatio = scale;
    const float h = g_renderer->GetXFactor(), v = g_renderer->GetYFactor();
    DrawnRect rect;
    // The rectangle stands on the projected point, four scaled units wide and two high: with a
    // scale of 10 and factors of 1 it runs from x - 20 to x + 20 and from y - 20 to y.
    rect.left = x - 2 * scale * h;
    rect.top = y - 2 * scale * v;
    rect.right = x + 2 * scale * h;
    rect.bottom = y;
    rect.depth = depth;
    rect.empty = false;
    RegisterPickInfo(rect, x, y);
}

void CSkill::RegisterPickInfo(const DrawnRect& rect, float x, float y) {
    if (m_isPickable) {
        // Worked out on first use and then kept: an x factor of 1.5 gives 51 pixels.
        static const int minSize = static_cast<int>(34.0f * (g_renderer ? g_renderer->GetXFactor() : 1.0f));
        AddPickRecord(rect, 350.0f, this, m_aid, GetJob(), 2, 0, minSize);
    }
    SetScreenPos(x, y);
}

// ---- CGraffiSkill

CGraffiSkill::~CGraffiSkill() { ReleaseTexture(); }

// Gives back the composed texture alone, since the glyph sheet belongs to the texture manager.
// Clearing the pointer makes a second call harmless.
void CGraffiSkill::ReleaseTexture() {
    if (m_texture) g_texMgr.ReleaseTexture(m_texture);
    m_texture = nullptr;
}

// Unlisted messages go straight to CGameActor, past CSkill's handling of placing, job changes and
// hits.
int CGraffiSkill::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (msg) {
    case AM_MSG_OWNER: SetAid(static_cast<uint32_t>(a1)); return 1;
    case AM_SCOPE_END_TIME: m_value = static_cast<int32_t>(a1); return 1;
    case AM_SCOPE_SKILL:
        if (const char* text = reinterpret_cast<const char*>(a1)) {
            std::strncpy(m_text, text, sizeof(m_text) - 1);
            // strncpy adds no terminator when the text fills the space, so the last byte is set by
            // hand; at most 255 bytes are kept. A null text leaves the old one, and the texture is
            // still rebuilt from it.
            m_text[sizeof(m_text) - 1] = '\0';
        }
        m_cellX = static_cast<int32_t>(a2);
        m_cellY = static_cast<int32_t>(a3);
        BuildTexture();
        return 1;
    default: return CGameActor::SendMsg(sender, msg, a1, a2, a3);
    }
}

// Gives every character a place, including those without a glyph, and starts shorter texts lower:
// 20 characters give (144 - 20) / 24 = 5 lines, so y starts at 180.
std::vector<CGraffiSkill::GlyphPlace> CGraffiSkill::LayOut(const std::string& text) {
    std::vector<GlyphPlace> out;
    int x = 0;
    // A long text starts at the top rather than above the texture.
    int y = std::max(0, ((144 - static_cast<int>(text.size())) / 24) * kLineHeight);
    int lastWidth = 16;  // a space at the very start advances as a narrow character
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A character that matches no branch keeps glyph -1 and width 16, which leaves a narrow
        // gap.
        int glyph = -1, width = 16;
        if (c >= 'A' && c <= 'Z')
            glyph = c - 'A', width = 32;
        else if (c >= 'a' && c <= 'z')
            glyph = 26 + c - 'a', width = 32;
        else if (c >= '0' && c <= '9')
            glyph = 54 + c - '0', width = 32;
        else if (c == '?')
            glyph = 53;
        else if (c == '!')
            glyph = 54;
        else if (c == ' ') {
            // A space is as wide as the character before it. It then measures the next word at 32
            // per character and breaks early if the word would reach the line end: at x 256 a word
            // of 3 gives 256 + 96 = 352 and wraps, and the space itself opens the new line.
            width = lastWidth;
            size_t word = 0;
            for (size_t j = i + 1; j < text.size() && text[j] != ' '; ++j) ++word;
            if (x + 32 * static_cast<int>(word) >= kLineEnd) y += kLineHeight, x = 0;
        }
        // Breaks inside a long word as well. A wide glyph at x 320 would end at 352 and moves
        // down, so a line of wide glyphs holds ten.
        if (x + width >= kLineEnd) y += kLineHeight, x = 0;
        out.push_back({glyph, x, y, width});
        x += width;
        lastWidth = width;
    }
    return out;
}

// Releases the old texture first, because m_texture is about to be overwritten. The layout runs
// even if a texture could not be had, so the cursor still ends behind the last character.
void CGraffiSkill::BuildTexture() {
    ReleaseTexture();
    m_cursorX = m_cursorY = 0;
    m_glyphs = g_texMgr.GetTexture("effect\\alpabet.bmp", 0);
    m_texture = g_texMgr.CreateTexture(kTextureSize, kTextureSize, TF_ARGB1555, nullptr);
    for (const GlyphPlace& p : LayOut(m_text)) {
        // The sheet has 8 glyphs of 32 by 32 to a row: glyph 28 is at column 4, row 3, pixel (128,
        // 96). The place's width is the target width, so a narrow character is squeezed to 16.
        if (p.glyph >= 0 && m_texture && m_glyphs)
            m_texture->BltFrom(m_glyphs, (p.glyph % 8) * 32, (p.glyph / 8) * 32, 32, 32, p.x, p.y, p.width, 32);
        m_cursorX = p.x + p.width;
        m_cursorY = p.y;
    }
    const CRenderObject* player = actor::PlayerObject();
    // The player's heading is read once, when the text is composed, so the sign does not turn with
    // the player afterwards.
    m_angle = player ? player->m_roty : 0.0f;
}

// Covers 18 by 18 ground cells around the sign's cell. The cells stay fixed and the texture
// coordinates are turned instead, so the text follows the ground.
void CGraffiSkill::Render(const matrix& view) {
    CWorld* world = actor::World();
    if (!world || !world->m_ground || !m_texture) return;
    const float rad = m_angle / 180.0f * 3.141592f;
    const float s = std::sin(rad), c = std::cos(rad);
    for (int t = 0; t < 18; ++t) {
        for (int i = 0; i < 18; ++i) {
            const float corners[4][2] = {{static_cast<float>(i - 9), static_cast<float>(t - 9)},
                                         {static_cast<float>(i - 8), static_cast<float>(t - 9)},
                                         {static_cast<float>(i - 9), static_cast<float>(t - 8)},
                                         {static_cast<float>(i - 8), static_cast<float>(t - 8)}};
            float uv[4][2];
            for (int k = 0; k < 4; ++k) {
                const float xr = corners[k][0] * c - corners[k][1] * s;
                const float yr = corners[k][0] * s + corners[k][1] * c;
                // Maps -9..9 to 0..1 with u mirrored: without rotation corner (-9, -9) gets (1, 0)
                // and corner (9, 9) gets (0, 1). At angles between quarter turns the outermost
                // corners fall outside 0..1.
                uv[k][0] = 1.0f - (xr + 9.0f) / 18.0f;
                uv[k][1] = (yr + 9.0f) / 18.0f;
            }
            world->m_ground->DrawCellTexture(view, m_cellX - 9 + i, m_cellY - 9 + t, 0xFFFFFFFFu, m_texture, uv);
        }
    }
}
