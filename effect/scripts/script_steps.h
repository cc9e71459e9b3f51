// The steps the effect scripts are made of (script_*.cpp): following the master, the
// endless restart, the launch of a primitive with its textures, a sound at the effect,
// band presets, the whole-degree aim toward the target and the C library draws. Private
// to effect/.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/primitives/effect_prim.h"
#include "render/math/trig_table.h"
#include "render/tex_mgr.h"
#include "resource/wave.h"

namespace script {

// The frame at which an endless effect starts over, and the duration it then gets.
inline constexpr int kEndlessRestartFrame = 99999998;
inline constexpr int kEndlessDuration = 99999999;

// rand() modulo n, drawn from the C library generator as every script does.
inline int R(int n) { return n > 0 ? std::rand() % n : 0; }

inline void Follow(CScriptedEffect& e) {
    if (const CRenderObject* master = e.MasterObject()) e.m_pos = master->m_pos;
}

inline void EndlessRestart(CScriptedEffect& e) {
    if (e.m_frame == kEndlessRestartFrame) {
        e.m_frame = 0;
        e.m_duration = kEndlessDuration;
    }
}

// The primitive's texture array, filled by name in order (an empty list leaves none).
inline void SetTextures(CEffectPrim& p, std::initializer_list<const char*> names) {
    if (names.size() == 0) return;
    p.m_texCount = static_cast<int32_t>(names.size());
    p.m_textures.assign(names.size(), nullptr);
    int i = 0;
    for (const char* name : names) p.m_textures[i++] = g_texMgr.GetTexture(name, 0);
}

// One run of numbered texture names: the printf pattern with first, first + step, ...
struct NumberedRun {
    const char* pattern;
    int first, count, step;
};

// The primitive's texture array, filled from the runs in order.
inline void NumberedTextures(CEffectPrim& p, std::initializer_list<NumberedRun> runs) {
    int total = 0;
    for (const NumberedRun& run : runs) total += run.count;
    p.m_texCount = total;
    p.m_textures.assign(total > 0 ? total : 1, nullptr);
    int i = 0;
    for (const NumberedRun& run : runs) {
        for (int n = 0; n < run.count; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, run.pattern, run.first + n * run.step);
            p.m_textures[i++] = g_texMgr.GetTexture(name, 0);
        }
    }
}

// The names "<pattern>" numbered first..last.
inline void NumberedTextures(CEffectPrim& p, const char* pattern, int first, int last) {
    NumberedTextures(p, {NumberedRun{pattern, first, last - first + 1, 1}});
}

// A primitive of an id on the effect, remembered in m_curPrim; null (and nothing set)
// when no world takes it. renderFlags < 0 keeps the primitive's default.
inline CEffectPrim* Launch(CScriptedEffect& e, int primId, std::initializer_list<const char*> textures,
                           int renderFlags = 5) {
    CEffectPrim* p = e.LaunchEffectPrim(primId, 0, 0, 0);
    e.m_curPrim = p;
    if (!p) return nullptr;
    if (renderFlags >= 0) p->m_renderFlags = renderFlags;
    p->m_duration = e.m_duration;
    SetTextures(*p, textures);
    return p;
}

inline void SoundAtEffect(const CScriptedEffect& e, const char* file, float y = 0) {
    const CRenderObject* player = actor::PlayerObject();
    if (!player) return;
    PlayWave(file, e.m_pos.x - player->m_pos.x, y, e.m_pos.z - player->m_pos.z, 250, 40, 1.0f);
}

inline void BandsOff(CEffectPrim& p) {
    for (EffectBand& b : p.m_band) b.m_on = 0;
}

// Every segment value a and every segment flag b (0 and 0: a cleared band).
inline void Segments(EffectBand& b, float a, uint8_t flag) {
    for (float& s : b.m_seg) s = a;
    for (uint8_t& d : b.m_segDone) d = flag;
}

// One ring band of the wall and circle scripts: switched on at alpha 0, its centre at
// the effect's height, every segment given one value and flag.
struct BandRing {
    int16_t tick, arc;
    float height;
    int16_t startAngle;  // -1: a fresh r(360)
    float radius;
    int16_t tilt, yaw;
    float seg;
    uint8_t segFlag;
};

inline void SetBandRing(EffectBand& b, const BandRing& r) {
    b.m_on = 1;
    b.m_tick = r.tick;
    b.m_arc = r.arc;
    b.m_height = r.height;
    b.m_startAngle = r.startAngle < 0 ? static_cast<int16_t>(R(360)) : r.startAngle;
    b.m_alpha = 0;
    b.m_radius = r.radius;
    b.m_tilt = r.tilt;
    b.m_yaw = r.yaw;
    b.m_center.y = 0;
    Segments(b, r.seg, r.segFlag);
}

// The whole-degree heading of a ground vector; a zero vector gives 180, as VectorToAngle.
inline int Heading(float x, float z) {
    int16_t a = 0;
    VectorToAngle(x, z, &a);
    return a;
}
inline int TowardTarget(const CScriptedEffect& e) {
    return Heading(e.m_offset.x - e.m_pos.x, e.m_offset.z - e.m_pos.z);
}
inline int FromTarget(const CScriptedEffect& e) { return Heading(e.m_pos.x - e.m_offset.x, e.m_pos.z - e.m_offset.z); }
// An angle brought into 0..359 by one turn either way.
inline int Wrap(int a) { return a > 359 ? a - 360 : a < 0 ? a + 360 : a; }

// Table entries of a whole degree that may come from a sum (0..360).
inline float Cos(int deg) { return g_cosTable[Wrap(deg)]; }
inline float Sin(int deg) { return g_sinTable[Wrap(deg)]; }

// The horizontal distance from the effect to its target.
inline float TargetDistance(const CScriptedEffect& e) {
    const float dx = e.m_offset.x - e.m_pos.x, dz = e.m_offset.z - e.m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The sprite kinds' copy records, set up once the members are filled.
inline void InitSprites(CEffectPrim& p) { p.InitSpriteRecords(); }

}  // namespace script
