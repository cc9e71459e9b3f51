// The scripts of the ghost and summon sprite kinds: ghosts of one monster (152), monster
// images called up around the master one per frame (153), an effect sprite that follows
// the effect (168) and sprites spreading outward from the master (167).
#include <string>

#include "actor/actor_world.h"
#include "effect/primitives/prim_util.h"
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// "몬스터\<stem>.spr" and its act on the primitive.
void MonsterSprite(CEffectPrim& p, const char* stem) {
    // The sprite and its act share one stem, so both files must exist under the same name in this
    // folder.
    const std::string base = std::string("\xB8\xF3\xBD\xBA\xC5\xCD\\") + stem;  // "몬스터\"
    p.SetSprite((base + ".spr").c_str());
    p.SetAct((base + ".act").c_str());
}

// "이팩트\<stem>.spr" and its act on the primitive.
void EffectSprite(CEffectPrim& p, const char* stem) {
    const std::string base = std::string("\xC0\xCC\xC6\xD1\xC6\xAE\\") + stem;  // "이팩트\"
    p.SetSprite((base + ".spr").c_str());
    p.SetAct((base + ".act").c_str());
}

CEffectPrim* LaunchSprite(CScriptedEffect& e, int primId) {
    CEffectPrim* p = e.LaunchEffectPrim(primId, 0, 0, 0);
    // Stored before any test, so m_curPrim becomes null when the launch fails; callers check the
    // returned pointer.
    e.m_curPrim = p;
    return p;
}

// The images of effect 853 and its siblings by kind: how many frames launch one, where
// it stands, its size, its sprite and its pace.
struct SummonKind {
    // Counted from frame 0, one image per frame. It must agree with the angle step in SummonPlace
    // for the ring to close.
    int frames;
    const char* stem;
};

SummonKind SummonOf(int kind) {
    switch (kind) {
    case 0:
    case 1: return {50, "geographer"};
    case 2: return {10, "\xBF\xF6\xB1\xD7"};  // "워그"
    case 3: return {10, "violy"};
    case 4: return {10, "succubus"};
    case 5: return {10, "mineral"};
    case 6: return {10, "ktullanux"};
    case 7: return {10, "garm"};
    case 8: return {10, "miyabi_ningyo"};
    case 9: return {20, "garden_keeper"};
    case 10:
    case 11:
    case 12: return {20, "ifrit"};
    case 13: return {30, "ginseng_bullet"};
    case 14: return {30, "nepenthes2_bullet"};
    // Takes kind 15 and any unknown kind, as do the defaults of SummonPlace; the tint and pace
    // switches treat 15 separately.
    default: return {20, "imp"};
    }
}

// The angle, distance and scale of the image launched on frame f.
void SummonPlace(int kind, int f, int& a, int& r, float& scale) {
    const bool even = f % 2 == 0;
    switch (kind) {
    case 0:
    case 1:
        // The only kinds placed at random; the others below stand at fixed angles.
        a = R(360);
        r = 5 + R(45);
        scale = 0.7f;
        return;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // Ten frames of 36 degrees make one full circle, from 0 to 324. With more frames in
        // SummonOf the images would start to overlap.
        a = 36 * f;
        r = 40;
        scale = kind == 2 ? 0.6f : 1.0f;
        return;
    case 9:
        a = 18 * f;
        // Twenty steps of 18 degrees fill the circle while odd and even frames alternate between
        // two distances, giving two rings of ten.
        r = even ? 12 : 24;
        scale = even ? 0.85f : 0.95f;
        return;
    case 10:
    case 11:
    case 12:
        a = 18 * f;
        r = even ? 6 : 12;
        scale = (even ? 0.4f : 0.5f) + 0.03f * static_cast<float>(R(11));
        return;
    case 13:
    case 14: {
        constexpr int kNear[3] = {8, 15, 22}, kNear14[3] = {8, 14, 20};
        constexpr float kScale13[3] = {0.9f, 1.0f, 1.1f}, kScale14[3] = {0.5f, 0.65f, 0.8f};
        a = 12 * f;
        // Three rings of ten, taken in turn by f % 3 over 30 steps of 12 degrees. For kind 13,
        // frame 4 stands at 48 degrees, distance 15, scale 1.0.
        r = kind == 13 ? kNear[f % 3] : kNear14[f % 3];
        scale = kind == 13 ? kScale13[f % 3] : kScale14[f % 3];
        return;
    }
    default:
        a = 18 * f;
        r = even ? 4 : 10;
        scale = (even ? 1.5f : 2.0f) + 0.05f * static_cast<float>(R(11));
        return;
    }
}

// Several kinds share a code: 4, 5 and 10 all give 4, and 8, 12, 14 and 15 all give 8. Kinds not
// listed are their own code, so a new kind needs a case if it is to share one.
int SummonTintCode(int kind) {
    switch (kind) {
    case 5:
    case 10: return 4;
    case 11: return 6;
    case 12:
    case 14:
    case 15: return 8;
    default: return kind;
    }
}

// The pace (ticks per act frame) and the action of the image.
void SummonPace(int kind, int& delay, int& action) {
    const auto d6 = [] { return 6 + R(3); };
    switch (kind) {
    case 0:
    case 1: delay = 4, action = 0; return;
    case 4: {
        // The delay is drawn before the action, as in the other cases, where the comma runs left
        // to right. Changing the order would change the random values each gets.
        delay = d6();
        const int pick = R(3);
        // Chooses one of three action groups starting at 56, 48 or 40, then adds an offset within
        // it.
        action = (pick == 0 ? 56 : pick == 1 ? 48 : 40) + R(8);
        return;
    }
    case 8: delay = d6(), action = 48 + R(8); return;
    case 9: delay = 4, action = 16 + R(8); return;
    case 10:
    case 11:
    case 12: delay = 4, action = 32 + R(8); return;
    case 13: delay = 3, action = R(8); return;
    case 14: delay = 4, action = 0; return;
    case 15: delay = 4, action = R(8); return;
    default: delay = d6(), action = R(8); return;
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect851(int kind) {
    Follow(*this);
    // One ghost is launched on each of the frames 0 to 9, while Follow goes on for the whole
    // effect.
    if (m_frame >= 10) return;
    CEffectPrim* p = LaunchSprite(*this, 152);
    if (!p) return;
    p->m_duration = m_duration;
    p->m_scale = 0.3f;
    for (EffectBand& b : p->m_band) {
        b.m_tick = 0;
        b.m_on = 1;
        b.m_shift.x = b.m_shift.y = 0;
        b.m_center.x = b.m_center.y = 0;
        b.m_to.x = b.m_to.y = 0;
        b.m_startAngle = 0;
        b.m_tilt = 0;
        b.m_radius = 2.0f;
        for (int i = 0; i < 6; ++i) b.m_seg[i] = static_cast<float>(R(360));
        for (int i = 6; i < 12; ++i) b.m_seg[i] = static_cast<float>(R(360));
        // Keeps the low byte of the kind, so -1 is stored as 255.
        b.m_segDone[0] = static_cast<uint8_t>(static_cast<int8_t>(kind));
    }
    p->m_alpha = 0;
    MonsterSprite(*p, "mavka");
    p->m_frameDelay = 8;
    p->m_renderFlags |= 0x200;
    p->SetAction(0, 16, 1);
    // Comes last in each script here, once the sprite, the act and the bands are set.
    p->InitSpriteRecords();
}

void CScriptedEffect::ScriptEffect853(int kind) {
    Follow(*this);
    const int f = m_frame;
    const SummonKind summon = SummonOf(kind);
    // The number of images depends on the kind; after its last frame the script only follows.
    if (f < 0 || f >= summon.frames) return;
    CEffectPrim* p = LaunchSprite(*this, 153);
    if (!p) return;
    // Shortened by the launch frame so that all images end together: with a duration of 200 the
    // image of frame 19 lives 181 frames.
    p->m_duration = m_duration - f;
    BandsOff(*p);
    p->m_band[0].m_tick = 0;
    p->m_band[0].m_on = 1;
    int a = 0, r = 0;
    float scale = 1.0f;
    SummonPlace(kind, f, a, r, scale);
    p->m_scale = scale;
    vector3d at = m_pos;
    // Sine goes to x and cosine to z, so angle 0 lies on the +z side and 90 on the +x side. Effect
    // 901 has them the other way round.
    at.x += static_cast<float>(r) * prim::Sin(a);
    at.z += static_cast<float>(r) * prim::Cos(a);
    // Read after x and z have moved, so each image stands on the ground at its own spot and not at
    // the master's height.
    at.y = actor::GroundHeight(at.x, at.z);
    p->m_pos = at;
    EffectBand& b = p->m_band[0];
    b.m_segDone[0] = static_cast<uint8_t>(SummonTintCode(kind));
    b.m_segDone[2] = kind == 15 ? 1 : 0;
    p->m_alpha = 0;
    // Drawn between the place and the pace; moving it would shift the random values that
    // SummonPace gets.
    b.m_segDone[1] = static_cast<uint8_t>(R(3));
    MonsterSprite(*p, summon.stem);
    int delay = 4, action = 0;
    SummonPace(kind, delay, action);
    p->m_frameDelay = delay;
    p->SetAction(action, 16, 1);
    p->InitSpriteRecords();
}

void CScriptedEffect::ScriptEffect933(int) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = LaunchSprite(*this, 168);
    if (!p) return;
    p->m_duration = m_duration;
    // Replaces the render flags outright, while the next line only adds a bit to the other flags.
    p->m_renderFlags = 5;
    p->m_flags |= 0x200;
    BandsOff(*p);
    p->m_band[0].m_tick = 0;
    p->m_band[0].m_on = 1;
    p->m_scale = 1.0f;
    p->m_pos = m_pos;
    p->m_band[0].m_segDone[0] = 0;
    p->m_band[0].m_segDone[2] = 0;
    p->m_alpha = 0;
    EffectSprite(*p, "charEffect");
    p->m_frameDelay = 4;
    p->SetAction(0, 16, 1);
    p->InitSpriteRecords();
}

void CScriptedEffect::ScriptEffect901(int kind) {
    Follow(*this);
    const int f = m_frame;
    // Two primitives are launched, on frames 0 and 1, each carrying half of the circle.
    if (f != 0 && f != 1) return;
    CEffectPrim* p = LaunchSprite(*this, 167);
    if (!p) return;
    p->m_duration = m_duration;
    p->m_masterOffset.y = 0;
    p->m_renderFlags = 5;
    p->m_flags |= 0x200;
    p->m_loop = 0;
    p->m_frameDelay = 4;
    EffectSprite(*p, kind == 20 ? "m_ef05" : "m_ef03");
    // Kinds 9 and 10 have their own codes; any other, including the 20 that picks another sprite
    // above, gets 4.
    const uint8_t code = kind == 9 ? 0 : kind == 10 ? 1 : 4;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        // Frame 0 covers 0, 45, 90 and 135 degrees and frame 1 covers 180 to 315, so together
        // eight sprites are spread evenly.
        b.m_startAngle = static_cast<int16_t>((4 * f + k) * 45);
        b.m_seg[0] = 0.3f;
        // Reads the start angle set above, so it must follow it. The sprite begins 5 units out in
        // its own direction.
        b.m_center = vector3d{5 * prim::Cos(b.m_startAngle), -5, 5 * prim::Sin(b.m_startAngle)};
        b.m_segDone[0] = code;
    }
    p->InitSpriteRecords();
}
