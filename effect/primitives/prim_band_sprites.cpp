// Band sprites whose bands move on their own: wandering lights (33), scattering (45),
// rising (49), pulsing (58), bursting (59) and drifting (123) sprites. Each band is one
// camera-facing square at an absolute point, drawn by RenderBandSprites.
#include <cstdlib>

#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_band.h"
#include "effect/primitives/prim_ring.h"

namespace {

int16_t Turn(int angle, int by) { return static_cast<int16_t>(ring::WrapDeg(angle + by)); }

// The pulse phase (m_seg[8]) and other float angles: less 360 once at 360 or more.
void Advance(float& angle, float by) {
    angle += by;
    if (angle >= 360) angle -= 360;
}

void Fly(EffectBand& b) {
    b.m_center.x += ring::Cos(b.m_startAngle) * b.m_seg[1];
    b.m_center.z += ring::Sin(b.m_startAngle) * b.m_seg[1];
}

// A random offset of -150..149.
float Spread() { return static_cast<float>(std::rand() % 300 - 150); }

// 25..224 away, on either side.
float Away() {
    float v = static_cast<float>(std::rand() % 200 + 25);
    if (std::rand() % 2 == 0) v = -v;
    return v;
}

}  // namespace

// m_seg[7] selects the variant, and m_startAngle is no angle here but the tick after which the
// light fades by 1. Starting at alpha 0 with a gain of 2 and m_startAngle 200, a light reaches 158
// at tick 79, begins to fade at 201 and is moved to a new spot around the master at tick 358.
bool CEffectPrim::ProcessWanderingLights() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int v = static_cast<int>(b.m_seg[7]);
        // From 99 on the light is held in place: the pulse alone goes on, without ageing or
        // drifting.
        if (b.m_seg[7] >= 99) {
            Advance(b.m_seg[8], 1);
            continue;
        }
        const int t = ++b.m_tick;
        if (b.m_segDone[2] == 23 && t % 14 == 0) {
            b.m_segDone[0] = static_cast<uint8_t>(b.m_segDone[0] + 1);
            if (b.m_segDone[0] > 5) b.m_segDone[0] = 0;
        }
        int gain = 0;
        if (v == 0)
            gain = t < 80 && m_pos.y < b.m_seg[6] ? 2 : 0;
        else if (v == 2 || v == 5)
            gain = t < 80 ? 2 : 0;
        else if (v == 3)
            gain = t < 170 ? 1 : 0;
        else
            gain = t < 80 ? 3 : 0;
        b.m_alpha = static_cast<int16_t>(b.m_alpha + gain);
        if (t > b.m_startAngle) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 1);
            if (b.m_alpha < 1) {
                b.m_tick = 0;
                b.m_alpha = 0;
                float x, z;
                if (v == 0 || v == 2 || v == 3 || v == 5) {
                    x = Spread();
                    z = Spread();
                } else {
                    x = Away();
                    z = Away();
                }
                // Tick 300 is past the fade-in window, so while m_seg[6] is below m_pos.y the
                // light stays dark; with m_startAngle up to 300 it comes back here on the next
                // tick and tests the height again.
                if (v == 0 && b.m_seg[6] < m_pos.y) b.m_tick = 300;
                b.m_center.x = x + m_pos.x;
                b.m_center.z = z + m_pos.z;
                // The ground is read at the new x and z, so these must be set first. Up is
                // negative y, which puts the light 20..24 above the ground.
                if (v == 3)
                    b.m_center.y =
                        actor::GroundHeight(b.m_center.x, b.m_center.z) - 20 - static_cast<float>(std::rand() % 5);
            }
        }
        band::Wander(b.m_seg[0], b.m_seg[1]);
        band::Wander(b.m_seg[2], b.m_seg[3]);
        const float w0 = ring::Sin(static_cast<int>(b.m_seg[0])), w2 = ring::Sin(static_cast<int>(b.m_seg[2]));
        switch (v) {
        case 3: b.m_center.x += 0.015f * w0, b.m_center.z += 0.015f * w2; break;
        // The absolute value makes this variant drift towards +x alone, while z sways both ways.
        case 4: b.m_center.x += 0.2f * (w0 < 0 ? -w0 : w0), b.m_center.z += 0.05f * w2; break;
        case 5: b.m_center.x += 0.035f * w0, b.m_center.z += 0.035f * w2; break;
        default: b.m_center.x += 0.05f * w0, b.m_center.z += 0.05f * w2; break;
        }
        Advance(b.m_seg[8], 1);
    }
    return true;
}

bool CEffectPrim::ProcessScatterSprites() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        // A negative tick is a delay: a band starting at -5 skips five calls, then picks its
        // direction on the call that finds 0.
        const int before = b.m_tick++;
        if (before < 0) continue;  // still waiting
        b.m_arc = Turn(b.m_arc, -5);
        if (before == 0) {
            int16_t toward = 0;
            // The aim is taken once, from the master towards m_offset, with -30..29 degrees of
            // scatter; Fly keeps to it afterwards.
            VectorToAngle(m_offset.x - m_pos.x, m_offset.z - m_pos.z, &toward);
            b.m_startAngle = Turn(toward, std::rand() % 60 - 30);
        } else if (b.m_tick <= 10) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 15);
        } else {
            // From alpha 0, ticks 2..10 add up to 135, and the loss of 3 per tick then turns the
            // band off at tick 56.
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 3);
            if (b.m_alpha < 0) b.m_alpha = 0, b.m_on = 0;
        }
        b.m_center.y += b.m_seg[2];
        Fly(b);
    }
    return true;
}

bool CEffectPrim::ProcessBurstSprites() {
    CameraStep();
    m_pos = m_master->m_pos;
    static constexpr int kFlash[4] = {35, 28, 21, 14};
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int t = ++b.m_tick;
        if (t <= 0) continue;
        b.m_arc = Turn(b.m_arc, -5);
        if (t == 1) {
            b.m_startAngle = static_cast<int16_t>(std::rand() % 360);
        } else if (t <= 10) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 15);
        } else {
            // With m_segDone[1] at 1, texture 1 flashes for two ticks, from 35 and 36 for band 0
            // down to 14 and 15 for band 3.
            if (b.m_segDone[1] == 1) b.m_segDone[0] = (t == kFlash[k] || t == kFlash[k] + 1) ? 1 : 0;
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 3);
            if (b.m_alpha < 0) b.m_alpha = 0, b.m_on = 0;
        }
        b.m_center.y -= b.m_seg[2];
        Fly(b);
    }
    return true;
}

bool CEffectPrim::ProcessRisingSprites() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int t = ++b.m_tick;
        if (t <= 10) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 25);
        } else {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 5);
            // From alpha 0 a cycle lasts 60 ticks: up to 250 by tick 10, then down by 5 until the
            // sprite restarts near the master's height. Its x and z are left alone, so it doesn't
            // follow the master sideways.
            if (b.m_alpha < 1) {
                b.m_alpha = 0;
                b.m_tick = 0;
                b.m_center.y = m_pos.y - (b.m_segDone[1] ? 5.0f : 0.0f);
            }
            b.m_center.y -= 0.2f;
        }
        Advance(b.m_seg[8], 5);
        if (b.m_segDone[1] == 1) b.m_arc = Turn(b.m_arc, 5);
    }
    return true;
}

// Band 0 climbs to 80 above its starting alpha in 20 ticks, holds until tick 100, then fades; at 3
// degrees a tick one pulse takes 120 ticks.
bool CEffectPrim::ProcessPulseSprite() {
    CameraStep();
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    if (b.m_on != 1) return true;
    Advance(b.m_seg[8], 3);
    ++b.m_tick;
    if (b.m_tick <= 20) b.m_alpha = static_cast<int16_t>(b.m_alpha + 4);
    if (b.m_tick > 100) ring::FadeOut(b, 1);
    return true;
}

bool CEffectPrim::ProcessDriftSprites() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int t = ++b.m_tick;
        // Ticks 1..49 add 245; m_startAngle is again the tick after which fading begins, and
        // RenderBandSprites skips the band once its alpha is under 1.
        if (t < 50) b.m_alpha = static_cast<int16_t>(b.m_alpha + 5);
        // No floor, but no wrap-around into a visible alpha either.
        if (t > b.m_startAngle && b.m_alpha > -32000) b.m_alpha = static_cast<int16_t>(b.m_alpha - 5);
        band::Wander(b.m_seg[0], b.m_seg[1]);
        band::Wander(b.m_seg[2], b.m_seg[3]);
        b.m_center.x += 0.1f * ring::Sin(static_cast<int>(b.m_seg[0]));
        b.m_center.z += 0.1f * ring::Sin(static_cast<int>(b.m_seg[2]));
        Advance(b.m_seg[8], 1);
        b.m_arc = Turn(b.m_arc, 1);
    }
    return true;
}
