// The ring kinds whose walls rise in: 23, 25, 41, 63, 65, 107, 108, 113 and 118. Each
// follows its master and then steps every band that is on; the walls are drawn by
// RenderRing.
#include <cstdlib>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_ring.h"
#include "render/math/trig_table.h"

using ring::FadeIn;
using ring::FadeOut;
using ring::RiseStep;
using ring::Spin;

namespace {

float Floor0(float v) { return v < 0 ? 0 : v; }

// The edges of a band that are not done, all set to one height.
void SetOpenEdges(EffectBand& b, float height) {
    for (int j = 0; j <= 20; ++j)
        if (!b.m_segDone[j]) b.m_seg[j] = Floor0(height);
}

}  // namespace

// Kinds 23 and 25 differ only in band 3: 25 fades it further and lets it pulse.
bool CEffectPrim::ProcessRaisedRing(bool pulsing) {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        // Preset 3.0 keeps bands 0..2 as launched (still drawn).
        if (m_scale == 3.0f && k != 3) continue;
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // Bands 0 to 2 turn by 3, 4 and 5 degrees a tick. Band 3 does not turn.
        Spin(b, k < 3 ? k + 3 : 0);
        // Forty ticks are enough for each fade to finish from its cap: 180 at 5 takes 36, 100 at 3
        // takes 34 and 60 at 2 takes 30.
        if (b.m_tick >= m_duration - 40) {
            // In the non-pulsing kind m_yaw 1 skips the fade-in, so such a band keeps the alpha it
            // was launched with.
            FadeOut(b, k < 3 ? 5 : pulsing ? 3 : 2);
        } else if (b.m_tick < 20 && (pulsing || b.m_yaw != 1)) {
            if (k == 3)
                FadeIn(b, 8, pulsing ? 100 : 60);
            else
                FadeIn(b, 10, 180);
        }
        if (!pulsing || k != 3) {
            RiseStep(b);
            continue;
        }
        // In band 3 of the pulsing kind m_segDone means that the edge has finished rising and now
        // pulses, not that it is frozen.
        for (int j = 0; j <= 20; ++j) {
            const float full = b.m_height * g_sinTable[9 * j];
            if (b.m_segDone[j]) {
                // The pulse runs between 0.1 and 1.0 of the full height. It takes over at tick 92,
                // where the sine is still almost 1, so there is no visible step from the finished
                // rise.
                b.m_seg[j] = full * (0.55f + 0.45f * ring::Sin(b.m_tick % 360));
            } else if (b.m_tick > 90) {
                b.m_segDone[j] = 1;
            } else {
                b.m_seg[j] = full * ring::Sin(b.m_tick);
                if (b.m_seg[j] > full) b.m_segDone[j] = 1;
                b.m_seg[j] = Floor0(b.m_seg[j]);
            }
        }
    }
    return true;
}

// The wall has no height before tick 200, rises over the next 90 ticks, stands, and from tick 800
// sinks by 1 a tick until it is gone.
bool CEffectPrim::ProcessRing41() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        Spin(b, 1);
        if (b.m_yaw == 1 && b.m_tick > 250) FadeOut(b, 1);
        if (b.m_tick >= 800) b.m_height = Floor0(b.m_height - 1);
        // The rise is worked out on a copy, because m_height itself is the state that the sinking
        // wears down; writing the scaled value back would shrink it again each tick.
        float h = b.m_height;
        if (b.m_tick < 200)
            h = 0;
        else if (b.m_tick <= 290)
            h = b.m_height * ring::Sin(b.m_tick - 200);
        ring::SetAllEdges(b, Floor0(h));
    }
    return true;
}

// Three rings that keep expanding (or contracting) and starting again; band 3 holds the
// variant (m_yaw) and the total tick count (m_tick).
bool CEffectPrim::ProcessRing63() {
    m_pos = m_master->m_pos;
    EffectBand& own = m_band[3];
    const int variant = own.m_yaw;
    for (int k = 0; k < 3; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // The total is counted along with band 0, including its launch delay. It stops when band 0
        // is switched off, but by then it is past the limit, so the other bands still end at their
        // next dark moment.
        if (k == 0) ++own.m_tick;
        if (b.m_tick <= 0) continue;
        const int total = own.m_tick;
        if (variant == 3) {
            // Contracting variant: from 14 the radius takes 28 ticks to reach 7, then alpha drops
            // while the ring closes, and the radius waits at 0 until the band is dark.
            b.m_radius -= 0.25f;
            if (b.m_radius < 7) {
                if (b.m_radius < 0) b.m_radius = 0;
                b.m_alpha = static_cast<int16_t>(b.m_alpha - 7);
                if (b.m_alpha < 0) {
                    b.m_alpha = 0;
                    if (total > 1400) {
                        b.m_on = 0;
                    } else {
                        b.m_tick = 0;
                        b.m_radius = 14;
                    }
                }
            }
        } else {
            // Expanding variants: the radius is 7 at tick 14 and dimming starts at tick 15. With
            // 240 lost at 15 a tick, alpha falls below 0 on tick 31 and the band restarts from the
            // centre.
            b.m_radius += 0.5f;
            if (b.m_radius > 7) {
                b.m_alpha = static_cast<int16_t>(b.m_alpha - (variant == 4 ? 5 : 15));
                if (b.m_alpha < 0) {
                    b.m_alpha = 0;
                    // Variants 1 and 4 end after 120 ticks in total, the rest after 1400. The test
                    // is made only when the band has gone dark, so no ring vanishes while visible.
                    if ((total > 120 && (variant == 1 || variant == 4)) || total > 1400) {
                        b.m_on = 0;
                    } else {
                        b.m_tick = 0;
                        b.m_radius = 0;
                    }
                }
            }
        }
        // This comes after the restart, so tick 0 already brightens. A restarted ring gets ten
        // steps of 24, or 4 in variant 4, and twenty of 12 in variant 3, which lands exactly on
        // the cap.
        if (variant == 3) {
            if (b.m_tick < 20) FadeIn(b, 12, 240);
        } else if (variant == 4) {
            if (b.m_tick < 10) FadeIn(b, 4, 40);
        } else if (b.m_tick < 10) {
            FadeIn(b, 24, 240);
        }
        // The wall rises over ten ticks, 9 degrees of sine each, and a restart at tick 0 gives it
        // no height.
        ring::SetAllEdges(b, b.m_tick <= 10 ? b.m_height * ring::Sin(9 * b.m_tick) : b.m_height);
    }
    return true;
}

// The ring closes in from radius 10 to 0 in about 200 ticks, then jumps back out with alpha 0 so
// that the jump is not seen.
bool CEffectPrim::ProcessRing65() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        b.m_radius -= 0.05f;
        if (b.m_radius <= 0) {
            b.m_radius = 10;
            b.m_alpha = 0;
        }
        // Tilt and height follow from the radius, so they must come after the reset above. Radius
        // 10 gives tilt 0, radius 5 gives 45, and near 0 the wall stands almost upright.
        b.m_tilt = static_cast<int16_t>(static_cast<int>(90 - 9 * b.m_radius));
        b.m_height = b.m_radius;
        if (b.m_tick >= m_duration - 40)
            FadeOut(b, 3);
        else if (b.m_alpha < 70)
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 1);
        SetOpenEdges(b, b.m_height);
    }
    return true;
}

bool CEffectPrim::ProcessRing107() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        b.m_radius += 0.1f;
        if (b.m_radius >= 13) {
            b.m_radius = 3;
            b.m_alpha = 0;
            // A band launched at radius 3 needs about 100 ticks to get here and ends after one
            // pass. One launched at 9 arrives around tick 40 and makes a further full pass first.
            if (b.m_tick > 50) b.m_on = 0;
        }
        // x is the progress of a pass, 0 to 10. Height, doubled below, goes 0, 10, 0 with its peak
        // at x = 5, alpha gains and then loses 2 a tick, and the tilt sinks from 90 towards 40.
        const float x = b.m_radius - 3;
        if (x <= 5) {
            b.m_height = x;
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 2);
        } else {
            b.m_height = 10 - x;
            if (b.m_alpha > 0) b.m_alpha = static_cast<int16_t>(b.m_alpha - 2);
        }
        b.m_height *= 2;
        b.m_tilt = static_cast<int16_t>(static_cast<int>(90 - 5 * x));
        SetOpenEdges(b, b.m_height);
    }
    return true;
}

bool CEffectPrim::ProcessRing108() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // A step of 0 turns nothing; it just takes a start angle of 360 or more down by one turn.
        Spin(b, 0);
        if (b.m_tilt >= 360) b.m_tilt = static_cast<int16_t>(b.m_tilt - 360);
        if (b.m_tilt < 0) b.m_tilt = static_cast<int16_t>(b.m_tilt + 360);
        // The height swings by 2.5 around m_from.y, one full wave in 90 ticks. It is set before
        // the edges, which are scaled from it below.
        b.m_height = b.m_from.y + 2.5f * ring::Sin(4 * (b.m_tick % 90));
        if (b.m_tick > 110)
            FadeOut(b, 1);
        else if (b.m_tick < 20)
            FadeIn(b, 5, 180);
        if (b.m_tick <= 90) {
            RiseStep(b);
        } else {
            // Past the rise the open edges keep following the pulse.
            for (int j = 0; j <= 20; ++j)
                if (!b.m_segDone[j]) b.m_seg[j] = b.m_height * g_sinTable[9 * j];
        }
    }
    return true;
}

bool CEffectPrim::ProcessRing113() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        Spin(b, 4);
        // Alpha gains 8 a tick, so from 0 it reaches the cap of 160 at tick 20; nothing here fades
        // it afterwards.
        if (b.m_tick <= 30) FadeIn(b, 8, 160);
        b.m_radius -= 0.2f;
        RiseStep(b);
    }
    return true;
}

bool CEffectPrim::ProcessRing118() {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // The speed is drawn anew each tick: 4 to 6 degrees for bands 0 to 2, 2 or 3 for band 3.
        Spin(b, k < 3 ? 4 + std::rand() % 3 : 2 + std::rand() % 2);
        // From the cap of 80 the band is dark six ticks later, at tick 45.
        if (b.m_tick >= 40)
            FadeOut(b, 15);
        else if (b.m_tick < 20)
            FadeIn(b, 5, 80);
        // The growth compounds: after 40 ticks bands 0 to 2 are about 1.2 times as high and band 3
        // about 2.7 times.
        b.m_height *= k < 3 ? 1.005f : 1.025f;
        if (b.m_tick <= 90)
            for (int j = 0; j <= 20; ++j) b.m_seg[j] = Floor0(b.m_height * g_sinTable[9 * j] * ring::Sin(b.m_tick));
    }
    return true;
}
