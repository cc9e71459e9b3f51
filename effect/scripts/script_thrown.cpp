// The waterfall, thrown-object and link scripts: waterfalls and their splashes (349, 557),
// a camera-facing quad (410), a burst (348), shields and items thrown at the target (249,
// 520, 298), objects rising from below the master (365), glow quads in a ring (366), a
// sparkle (309) and beams that link the master with another actor (232, 384, 395).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "effect/scripts/script_steps.h"
#include "render/math/trig_table.h"
#include "session/session.h"
#include "world/view.h"
#include "world/world.h"

namespace {

using effect::Script;
using script::R;

float F(int v) { return static_cast<float>(v); }

// Launches the primitive, then gives it render flags 5 and the effect's duration. False means the
// launch failed, so a caller must return before it uses s.P().
bool LaunchRecords(Script& s, int kind, std::initializer_list<const char*> textures) {
    if (!s.Launch(kind)) return false;
    s.P().m_renderFlags = 5;
    s.P().m_duration = s.E().m_duration;
    if (textures.size() != 0) s.Textures(textures);
    return true;
}

// Records 1 to 3 of a one-record kind: on, but transparent.
void LaterRecordsClear(CEffectPrim& p) {
    for (int i = 1; i < 4; ++i) {
        p.m_band[i].m_on = 1;
        p.m_band[i].m_alpha = 0;
    }
}

// Unlike LaterRecordsClear, which keeps these records on at alpha 0, this switches them off;
// record 0 is the caller's in both.
void LaterRecordsOff(CEffectPrim& p) {
    for (int i = 1; i < 4; ++i) p.m_band[i].m_on = 0;
}

float GroundDistance(const vector3d& a, const vector3d& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The height step that brings an object from P's height to T's over a distance walked at
// step per frame; none when the two stand on one point.
float HeightStep(float step, float distance, float rise) { return distance > 0 ? step / distance * rise : 0.0f; }

// The falling water of 349 and 557 (kind 79).
struct Waterfall {
    int16_t alpha;
    uint8_t flip, icon, done1;
    int radius;          // base radius, + i
    float zBase, zStep;  // m_origin.z = zBase + zStep * i
    int shape;           // 0: heights 80, 67, 54, 41; 1: 30 - 6i; 10: flat
};

// The s.On(0) gate stands before s.Follow(), so a call that fails it returns without following.
// 348, 520 and 298 follow first and test afterwards.
void FallingWater(CScriptedEffect& e, std::initializer_list<const char*> textures, const Waterfall& w) {
    Script s(e);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 79, textures)) return;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = s.P().m_band[i];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_alpha = w.alpha;
        b.m_segDone[0] = w.flip;
        b.m_radius = F(w.radius + i);
        b.m_segDone[2] = w.icon;
        for (int j = 0; j < 20; ++j) b.m_seg[j] = F(40 * j);
        b.m_center.z = w.zBase + w.zStep * F(i);
        // Shape 1 gives 30, 24, 18 and 12. Every shape other than 0 and 1 ends up flat, not just
        // 10.
        b.m_height = w.shape == 0 ? F(80 - 13 * i) : w.shape == 1 ? F(30 - 6 * i) : 0.0f;
        b.m_segDone[1] = w.done1;
    }
}

// The kind-79 icon byte from the effect's first colour value, which the server may set
// to anything.
uint8_t ColorByte(float v) {
    // Written as !(v > 0) so that NaN also gives 0. The cap is needed because converting a float
    // beyond the byte's range is undefined: 300 becomes 255, and 12.7 becomes 12.
    if (!(v > 0)) return 0;
    return static_cast<uint8_t>(std::min(v, 255.0f));
}

// The beams of 232, 384 and 395 (kind 38) toward the actor whose id is in m_offset.y.
struct Link {
    const char* texture;
    int16_t alpha;
    float height, variant;
};

void LinkBeam(CScriptedEffect& e, const Link& l) {
    Script s(e);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 38, {l.texture})) return;
    CEffectPrim& p = s.P();
    EffectBand& b = p.m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_alpha = l.alpha;
    b.m_radius = 0;
    b.m_height = l.height;
    b.m_seg[4] = l.variant;
    b.m_from = e.m_pos;
    // m_offset carries an id here, so these scripts must not treat it as a target point.
    const int id = static_cast<int>(e.m_offset.y);
    b.m_seg[0] = F(id);
    const CRenderObject* other = nullptr;
    if (id > 0) {
        // The player's own id is answered by PlayerObject and other positive ids by the world. An
        // id of zero or less is not looked up, and other stays null.
        if (id == g_session.m_aid)
            other = actor::PlayerObject();
        else if (const CWorld* world = actor::World())
            other = world->GetActorByAid(static_cast<uint32_t>(id));
    }
    // With no actor to end at, record 0 goes off as well. The primitive is already launched by
    // then and stays, with records 0 to 3 all off.
    if (other)
        b.m_to = other->m_pos;
    else
        b.m_on = 0;
    LaterRecordsOff(p);
}

// A macro because only adjacent string literals are joined: followed by "11.tga" it forms one
// name, which a constant could not do.
#define TOL_EFFECT_WATER "effect\\waterfall"

}  // namespace

void CScriptedEffect::ScriptEffect349(int flip, int narrow, int set) {
    // In field order: alpha 80, the flip bit, the icon byte, done1 0, the radius, zBase -1, zStep
    // 1 and shape 0. The wide form thus gets radii 36 to 39, and z runs -1, 0, 1, 2.
    const Waterfall w{80, static_cast<uint8_t>(flip & 1), ColorByte(m_color[0]), 0, narrow ? 18 : 36, -1, 1, 0};
    if (set == 0)
        FallingWater(*this, {TOL_EFFECT_WATER "11.tga", TOL_EFFECT_WATER "12.tga", TOL_EFFECT_WATER "13.tga"}, w);
    else
        FallingWater(*this, {TOL_EFFECT_WATER "31.tga", TOL_EFFECT_WATER "32.tga", TOL_EFFECT_WATER "33.tga"}, w);
}

// Shape 10 changes three things at once: alpha is 70 instead of 120, done1 is 10 instead of 1, and
// the heights are 0. The z values run from -1 to -0.25 in quarter steps.
void CScriptedEffect::ScriptEffect557(int flip, int shape, int set) {
    const Waterfall w{static_cast<int16_t>(shape == 10 ? 70 : 120),
                      static_cast<uint8_t>(flip & 1),
                      10,
                      static_cast<uint8_t>(shape == 10 ? 10 : 1),
                      36,
                      -1,
                      0.25f,
                      shape};
    // Naming one texture three times keeps the count at three, as in the other sets.
    if (set == 10)
        FallingWater(*this, {"effect\\alpha_down.tga", "effect\\alpha_down.tga", "effect\\alpha_down.tga"}, w);
    else if (set == 1)
        FallingWater(*this, {TOL_EFFECT_WATER "31.tga", TOL_EFFECT_WATER "32.tga", TOL_EFFECT_WATER "33.tga"}, w);
    else
        FallingWater(*this, {TOL_EFFECT_WATER "11.tga", TOL_EFFECT_WATER "12.tga", TOL_EFFECT_WATER "13.tga"}, w);
}

void CScriptedEffect::ScriptEffect349Splash(int flip, int narrow) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    // One draw for the whole primitive: 0, one case in ten, picks the first texture. The radius
    // below tests the same draw, so texture and size stay matched.
    const int d = R(10);
    if (!LaunchRecords(s, 80, {d == 0 ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp"})) return;
    CEffectPrim& p = s.P();
    p.m_scale = 4;
    for (EffectBand& b : p.m_band) {
        b.m_on = 1;
        b.m_height = 0.05f;
        b.m_segDone[11] = static_cast<uint8_t>(flip);
        b.m_segDone[12] = static_cast<uint8_t>(narrow);
        b.m_radius = d == 0 ? 7.0f : 4.5f;
        // Four vectors of the band serve as the places of four drops. Drop k also owns m_seg[4k]
        // to m_seg[4k + 3], so k = 2 uses m_to and m_seg[8] to m_seg[11].
        vector3d* drops[4] = {&b.m_shift, &b.m_center, &b.m_to, &b.m_from};
        for (int k = 0; k < 4; ++k) {
            float x = F(narrow ? R(23) - 11 : R(45) - 22);
            const float y = F(R(30));
            float z = F(R(11) - 5);
            for (int a = 0; a < 4; ++a) b.m_seg[4 * k + a] = F(R(360));
            // Swaps the long and the short axis, so the row of drops runs along z: x 20 and z -3
            // become x -3 and z 20.
            if (flip == 1) {
                const float oldX = x;
                x = z;
                z = std::trunc(oldX);
            }
            *drops[k] = vector3d{x, y, z};
        }
        b.m_segDone[0] = 2;
    }
}

void CScriptedEffect::ScriptEffect410(const char* texture) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 93, {texture})) return;
    CEffectPrim& p = s.P();
    const CView* view = actor::View();
    // Turns the quad against the camera's yaw, so 90 gives 270. Without a view the yaw counts as
    // 0.
    const int a = 360 - effect::WholeDegrees(view ? view->m_yaw : 0.0f);
    EffectBand& b = p.m_band[0];
    b.m_yaw = static_cast<int16_t>(a);
    LaterRecordsOff(p);
    b.m_on = 1;
    b.m_tick = 0;
    b.m_alpha = 0;
    b.m_radius = 50;
    b.m_arc = 180;
    b.m_startAngle = 0;
    b.m_tilt = static_cast<int16_t>(a);
}

void CScriptedEffect::ScriptEffect348(const char* texture) {
    Script s(*this);
    s.Follow();
    // The effect has already followed its master by now, whatever the gate says; the || keeps a
    // closed gate from launching anything.
    if (!s.On(0) || !LaunchRecords(s, 81, {texture})) return;
    CEffectPrim& p = s.P();
    // Two slots, only the first one filled.
    p.m_textures = {p.m_textures[0], nullptr};
    p.m_texCount = 2;
    for (EffectBand& b : p.m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_alpha = 40;
        b.m_radius = 1;
        b.m_seg[3] = 10;
        b.m_tilt = static_cast<int16_t>(R(360));
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_height = F(R(2) + 1);
        // One draw sets three values together, so a band gets either 55, 55, 225 or 105, 105, 255
        // and never a mix.
        const bool odd = std::rand() % 2 != 0;
        b.m_seg[0] = b.m_seg[1] = odd ? 55.0f : 105.0f;
        b.m_seg[2] = odd ? 225.0f : 255.0f;
    }
}

void CScriptedEffect::ScriptEffect249(const char* texture) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    // Requested before the launch, so it does not depend on a primitive being made.
    s.Sound("effect\\cru_shield boomerang.wav");
    if (!LaunchRecords(s, 42, {texture})) return;
    CEffectPrim& p = s.P();
    const vector3d P = m_pos, T = m_offset;
    p.m_scale = 0;
    p.m_offset = T;
    EffectBand& b = p.m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_height = GroundDistance(P, T);
    b.m_radius = 7;
    b.m_seg[8] = 0;
    b.m_alpha = 255;
    b.m_center = vector3d{P.x, P.y - 8.0f, P.z};
    b.m_startAngle = 0;
    b.m_seg[1] = 2;
    // The 2 must equal m_seg[1], the step along the ground. Over a distance of 50 with a y
    // difference of 10 it gives 0.4 per step, which adds up to 10 after 25 steps.
    b.m_seg[2] = HeightStep(2, b.m_height, T.y - P.y);
    b.m_arc = 0;
    b.m_segDone[0] = b.m_segDone[1] = b.m_segDone[2] = 0;
    LaterRecordsClear(p);
}

void CScriptedEffect::ScriptEffect520(const char* texture) {
    Script s(*this);
    s.Follow();
    // Frames 0, 3, 6, 9 and 12 pass, so up to five primitives are launched, each with its own
    // random heading.
    if (m_frame < 0 || m_frame > 12 || m_frame % 3 != 0) return;
    s.SoundOn(0, "effect\\cru_shield boomerang.wav");
    if (!LaunchRecords(s, 116, {texture})) return;
    CEffectPrim& p = s.P();
    p.m_scale = 0;
    EffectBand& b = p.m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_center = vector3d{m_pos.x, m_pos.y - 8.0f, m_pos.z};
    b.m_radius = 5;
    b.m_seg[8] = 0;
    b.m_alpha = 25;
    const int r = R(360);
    b.m_startAngle = static_cast<int16_t>(r);
    b.m_seg[1] = 2.5f;
    // Sets the start back from the effect by 37.5 against heading r, which is fifteen steps of the
    // 2.5 in m_seg[1]. The 2.5 has to change in all three places together.
    b.m_center.x -= 15.0f * 2.5f * script::Cos(r);
    b.m_center.z -= 15.0f * 2.5f * script::Sin(r);
    b.m_arc = 0;
    b.m_segDone[0] = b.m_segDone[2] = 0;
    LaterRecordsClear(p);
}

void CScriptedEffect::ScriptEffect365(const char* texture, int type) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 87, {texture})) return;
    CEffectPrim& p = s.P();
    p.m_scale = 0;
    EffectBand& b = p.m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = type == 0 ? 12.0f : type == 4 ? 14.0f : 8.0f;
    b.m_alpha = 0;
    // Type 4 draws its start between -115 and -170, so several of them do not begin level.
    const float y = type == 0 ? -115.0f : type == 4 ? -115.0f - F(R(56)) : -80.0f;
    b.m_shift = vector3d{0, y, 0};
    b.m_startAngle = 0;
    b.m_seg[1] = 3;
    b.m_arc = static_cast<int16_t>(R(360));
    b.m_segDone[0] = 0;
    b.m_segDone[2] = 7;
    // The range check also guards the table index: types 1, 2 and 3 read 1, 3 and 4. Other types
    // keep the 7 set above and leave m_segDone[3] alone.
    if (type >= 1 && type <= 3) {
        static constexpr uint8_t kVariant[] = {1, 3, 4};
        b.m_segDone[2] = 9;
        b.m_segDone[3] = kVariant[type - 1];
    }
    b.m_segDone[4] = static_cast<uint8_t>(type);
    LaterRecordsClear(p);
}

void CScriptedEffect::ScriptEffect366(const char* texture, int index, int type) {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    if (!LaunchRecords(s, 89, {texture})) return;
    const bool atOnce = type == 2 || type == 3 || type == 6;
    const int stagger = type == 3 ? 7 : 22;
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = s.P().m_band[c];
        b.m_on = 1;
        b.m_seg[4] = F(type);
        b.m_tick = atOnce ? 0 : -24;
        b.m_radius = 2;
        // Quarter turns within one launch, shifted by index between launches: index 2 gives 44,
        // 134, 224 and 314 with a stagger of 22, and 14, 104, 194 and 284 with the 7 of type 3.
        b.m_tilt = static_cast<int16_t>(90 * c + stagger * index);
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_alpha = 0;
        b.m_seg[0] = -12;
    }
}

void CScriptedEffect::ScriptEffect309() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Follow();
    s.Sound("_heal_effect.wav", 150);
    if (!LaunchRecords(s, 58, {"effect\\pikapika2.bmp"})) return;
    CEffectPrim& p = s.P();
    p.m_scale = 0;
    EffectBand& b = p.m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 10;
    b.m_alpha = 0;
    b.m_center = vector3d{m_pos.x, m_pos.y - 12.0f, m_pos.z};
    b.m_seg[6] = 0.02f;
    b.m_arc = static_cast<int16_t>(R(360));
    b.m_segDone[0] = 0;
    b.m_segDone[2] = 1;
    b.m_seg[8] = F(R(360));
    LaterRecordsOff(p);
}

void CScriptedEffect::ScriptEffect298(const char* texture, int type) {
    Script s(*this);
    s.Follow();
    // Types 10 and 11 pass a later gate than the rest. The master is followed before the test, so
    // the throw starts from the position at launch.
    if (!s.On(type == 10 ? 5 : type == 11 ? 10 : 0)) return;
    if (!LaunchRecords(s, 53, {texture})) return;
    CEffectPrim& p = s.P();
    const vector3d P = m_pos, T = m_offset;
    p.m_scale = 0;
    p.m_offset = T;
    EffectBand& b = p.m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    const float distance = GroundDistance(P, T);
    b.m_height = distance;
    b.m_radius = type == 2 ? 2.0f : type == 3 ? 4.0f : 3.0f;
    b.m_seg[8] = 0;
    b.m_alpha = 255;
    b.m_center = vector3d{P.x, 0, P.z};
    b.m_shift.y = P.y - 8.0f;
    b.m_startAngle = 0;
    // Types 2 and 3 have a fixed step, so a longer throw takes more steps. The others split any
    // distance into 25, so 100 gives a step of 4.
    const float step = type == 2 ? 2.0f : type == 3 ? 3.0f : distance / 25.0f;
    b.m_seg[1] = step;
    b.m_seg[2] = HeightStep(step, distance, T.y - P.y);
    b.m_arc = type == 3 ? 330 : 0;
    b.m_segDone[0] = 0;
    b.m_seg[7] = 0;
    switch (type) {
    case 0: b.m_segDone[2] = 8; break;
    case 1:
        b.m_segDone[2] = 9;
        // Clamped before the cast to a byte, so a level of 300 is stored as 50 and does not wrap
        // to 44.
        b.m_segDone[3] = static_cast<uint8_t>(std::clamp(m_level, 0, 50));
        break;
    case 2: b.m_segDone[2] = 0; break;
    case 3: b.m_segDone[2] = 15; break;
    default:
        if (type >= 10) b.m_segDone[2] = 9, b.m_segDone[3] = 4;
        break;
    }
    // Finds the first step count that passes the target: type 2 over a distance of 30 gives 16, as
    // 15 * 2 only equals it. If no i below 100 qualifies, as for type 2 at 200, m_segDone[1] keeps
    // its launched value.
    for (int i = 0; i < 100; ++i) {
        if (F(i) * step > distance) {
            b.m_segDone[1] = static_cast<uint8_t>(i);
            break;
        }
    }
    LaterRecordsClear(p);
}

void CScriptedEffect::ScriptEffect232(int type) {
    LinkBeam(*this, {"effect\\cloud11.tga", 45, 0.4f, type == 2 ? 4.0f : 0.0f});
}
void CScriptedEffect::ScriptEffect384() { LinkBeam(*this, {"effect\\alpha_center.tga", 0, 0.2f, 2}); }
// Differs from 384 only in the height and the variant.
void CScriptedEffect::ScriptEffect395() { LinkBeam(*this, {"effect\\alpha_center.tga", 0, 0.7f, 3}); }
