// What the band kinds of the primitive share beyond CEffectPrim's own helpers: table
// angles that never read outside the 361 entries, the flat-quad emit with the usual
// texture rectangle, and the random source the kinds draw from in their stated order.
#pragma once

#include <cstdint>

#include "effect/primitives/effect_prim.h"

class CAbleToMakeEffect;
#include "render/math/trig_table.h"

namespace prim {

// The kinds' random draws (the C library's rand). A test replays a scripted sequence by
// pointing it elsewhere for the test's length.
extern int (*g_rand)();
inline int Rand() { return g_rand(); }
// rand() modulo n; 0 for n of 0 or less, which the data would otherwise divide by.
inline int RandMod(int n) { return n > 0 ? Rand() % n : 0; }

// A whole-degree table index. Angles in 0..360 are the kinds' own; anything else (bad
// data, a long-running counter) is wrapped before the lookup.
inline int Deg(int a) {
    if (a >= 0 && a <= 360) return a;
    a %= 360;
    return a < 0 ? a + 360 : a;
}
inline int Deg(float a) { return Deg(static_cast<int>(a)); }
inline float Sin(int a) { return g_sinTable[Deg(a)]; }
inline float Cos(int a) { return g_cosTable[Deg(a)]; }
inline float Sin(float a) { return Sin(static_cast<int>(a)); }
inline float Cos(float a) { return Cos(static_cast<int>(a)); }
// An angle brought into 0..359 by one step of 360, as most kinds keep theirs.
inline int Wrap360(int a) {
    if (a >= 360) return a - 360;
    if (a < 0) return a + 360;
    return a;
}

inline vector3d Add(const vector3d& a, const vector3d& b) { return vector3d{a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vector3d Sub(const vector3d& a, const vector3d& b) { return vector3d{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vector3d Scale(const vector3d& a, float k) { return vector3d{a.x * k, a.y * k, a.z * k}; }

struct Rgb {
    uint8_t r, g, b;
};

// EmitColorQuad with P0 (0, 1), P1 (1, 1), P2 (1, 0), P3 (0, 0).
inline void FlatQuad(CEffectPrim& p, int& slot, int alpha, const vector3d& p0, const vector3d& p1, const vector3d& p2,
                     const vector3d& p3, const matrix& view, bool alphaBlend, int texture, bool absolute, Rgb c,
                     bool front = false) {
    p.EmitColorQuad(slot, static_cast<int16_t>(alpha), p0, p1, p2, p3, view, alphaBlend ? 1 : 0,
                    static_cast<int8_t>(texture), absolute ? 1 : 0, c.r, c.g, c.b, 0.0f, 1.0f, 0.0f, 1.0f,
                    front ? 1 : 0);
}

// The four corners (s cos a, 0, s sin a) at 45, 135, 225 and 315 degrees.
inline void DiagonalCorners(float s, vector3d out[4]) {
    const int angles[4] = {45, 135, 225, 315};
    for (int i = 0; i < 4; ++i) out[i] = vector3d{s * Cos(angles[i]), 0.0f, s * Sin(angles[i])};
}

// The corners turned toward the camera by the angles of the camera step.
inline void FaceCamera(const CEffectPrim& p, vector3d c[4]) {
    CEffectPrim::RotateCorners(c[0], c[1], c[2], c[3], p.m_band[0].m_yaw, p.m_band[1].m_yaw);
}

// The effect's master as a render object (its facing), or null.
CRenderObject* MasterObject(const CEffectPrim& p);
// The actor of an id stored as a float: the world's player when it carries the player's
// own account id, else the world's actor of that id. Null when there is none.
CRenderObject* TargetOfId(float id);
// The same actor as one that carries effects (null when it cannot).
CAbleToMakeEffect* EffectCarrierOfId(float id);

}  // namespace prim
