// The scattered particle scripts: each band of the primitive holds a particle or a group
// of particles with random angles, delays and offsets, and many effects call their script
// several times a run so that one launch frame makes a cloud of primitives.
#include <algorithm>

#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The four point vectors of a band, in the order the scripts fill them.
vector3d* Points(EffectBand& b, int i) {
    // i must be 0 to 3. Callers rely on this order when they pair a point with a slot group or a
    // formula: index 0 is m_shift and index 3 is m_from, so reordering the array would move values
    // to other particles.
    vector3d* const points[4] = {&b.m_shift, &b.m_center, &b.m_to, &b.m_from};
    return points[i];
}

// Both ends count, so 0 and 3 fill four slots with a separate draw for each. The callers in this
// file stay within slots 0 to 15.
void RandomAngles(EffectBand& b, int first, int last) {
    for (int i = first; i <= last; ++i) b.m_seg[i] = static_cast<float>(R(360));
}

// The four particle groups of the super sparkles (primitives 35 and 99).
void SparkleGroups(CScriptedEffect& e, int primId, int count, int kind, const float (&levels)[4], float radius) {
    CEffectPrim* p = e.m_curPrim;
    // This has to run before the loop, which turns on just the first n bands.
    BandsOff(*p);
    // The count comes from the case; more than the four bands is held to four.
    const int n = std::clamp(count & 0xFF, 0, 4);
    // Only the low byte of count matters: 3 fills bands 0 to 2, 0 fills none, and 300 becomes 44
    // and is then held to 4.
    for (int k = 0; k < n; ++k) {
        EffectBand& b = p->m_band[k];
        // Primitive 35 keeps the tick its launch gave it.
        if (primId == 99) b.m_tick = 0;
        b.m_on = 1;
        b.m_radius = radius;
        // The sixteen slots are four runs of four, one for each point. With g = 2, slots 8 to 11
        // hold 10, levels[2] and two draws, and the point that belongs to them is m_to.
        for (int g = 0; g < 4; ++g) {
            b.m_seg[4 * g] = 10;
            b.m_seg[4 * g + 1] = levels[g];
            b.m_seg[4 * g + 2] = static_cast<float>(R(5));
            b.m_seg[4 * g + 3] = static_cast<float>(R(360));
            Points(b, g)->y = static_cast<float>(-R(10));
        }
        // One kind byte at index 4 serves the whole band, so its four groups share a kind.
        b.m_segDone[4] = static_cast<uint8_t>(kind);
    }
}

// The coin and item showers (primitive 43) of 274 and 495.
void Shower(CScriptedEffect& e, const char* texture, float seg0, float seg1, uint8_t flag) {
    // The frame test comes before Follow, so both Follow and the shift of m_pos.y are done on
    // frame 0 only and later ticks do nothing here.
    if (e.m_frame != 0) return;
    Follow(e);
    // The shift is made before the launch and stays in m_pos even when the launch gives no
    // primitive.
    e.m_pos.y -= 12;
    CEffectPrim* p = Launch(e, 43, {texture});
    if (!p) return;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_center = e.m_offset;
        // The start tick is negative to act as a delay. A draw of 10 gives -28, and a separate
        // draw per band keeps the bands from starting together.
        b.m_tick = -R(30) - 18;
        b.m_radius = 12;
        b.m_seg[0] = seg0;
        b.m_tilt = static_cast<int16_t>(R(360));
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_seg[2] = static_cast<float>(R(360));
        b.m_seg[1] = seg1;
        b.m_alpha = 0;
        b.m_segDone[0] = flag;
    }
}

// The lens flashes (primitive 44) of 262 and 276.
// Delays of -(r(spread) + base) ticks.
void LensBurst(CEffectPrim& p, int spread, int base, float seg0, float seg1, uint8_t kind, uint8_t life) {
    for (EffectBand& b : p.m_band) {
        b.m_on = 1;
        // Effect 262 passes spread 25 and base 10, effect 276 passes 10 and 20; a draw of 5 gives
        // -15 for the first and -25 for the second.
        b.m_tick = -R(spread) - base;
        b.m_radius = -10;
        b.m_seg[0] = seg0;
        b.m_tilt = static_cast<int16_t>(R(360));
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_seg[1] = seg1;
        b.m_alpha = 0;
        b.m_segDone[0] = kind;
        b.m_segDone[1] = life;
    }
}

}  // namespace

// Follow runs at every call, but a primitive is launched on frame 0 only. Several calls within
// that frame make one primitive each, which is how a cloud is built up.
void CScriptedEffect::ScriptEffect203(int count, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    if (!Launch(*this, 35,
                {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp", "effect\\super4.bmp",
                 "effect\\super5.bmp"}))
        return;
    // The levels step by 60 and land in slots 1, 5, 9 and 13 of each band in use.
    SparkleGroups(*this, 35, count, kind & 0xFF, {70, 130, 190, 250}, 3.5f);
}

// Works like ScriptEffect203 on primitive 99, for which SparkleGroups also zeroes the band ticks.
// The levels step by 40, and the radius is 2.0 instead of 3.5.
void CScriptedEffect::ScriptEffect418(int count, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(
        *this, 99,
        {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp", "effect\\super4.bmp", "effect\\super5.bmp"});
    if (!p) return;
    p->m_scale = 0;
    SparkleGroups(*this, 99, count, kind & 0xFF, {40, 80, 120, 160}, 2.0f);
}

void CScriptedEffect::ScriptEffect651(const char* texture, int height, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 27, {texture});
    if (!p) return;
    p->m_scale = 0;
    // The low byte of height is read as signed: 10 gives y = -20, while 0xF6 reads as -10 and
    // gives 20.
    const float y = -2.0f * static_cast<float>(static_cast<int8_t>(height & 0xFF));
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_height = 0.15f;
        b.m_radius = 1.0f;
        RandomAngles(b, 0, 3);
        // All points of the primitive start equal, so the particles differ only by the angles
        // drawn into slots 0 to 7.
        for (int i = 0; i < 4; ++i) *Points(b, i) = vector3d{0, y, 0};
        RandomAngles(b, 4, 7);
        b.m_segDone[0] = 1;
        b.m_segDone[1] = (kind & 0xFF) == 2 ? 2 : 0;
    }
}

void CScriptedEffect::ScriptEffect202(int kind) {
    Follow(*this);
    // This stands before the frame test so that, should it put m_frame back to 0, the launch below
    // happens in the same tick.
    EndlessRestart(*this);
    if (m_frame != 0) return;
    // The low byte is read as signed, so 0xFF becomes -1 and takes the branches for k <= 0 and k <
    // 0: the freezing circle texture and a radius of 0.8.
    const int k = static_cast<int8_t>(kind & 0xFF);
    const char* texture = k == 3   ? "effect\\ghost.bmp"
                          : k <= 0 ? "effect\\freezing_circle.bmp"
                                   : "effect\\whitelight.tga";
    CEffectPrim* p = Launch(*this, 29, {texture});
    if (!p) return;
    p->m_scale = k == 2 ? 7.0f : 0.0f;
    // Kinds 5, 7 and 8 keep the points level and carry their kind in the flag bytes.
    const bool pairOnly = k == 7 || k == 8;
    const float radius = k == 3 ? 3.2f : (k == 0 || k == 2 || k == 7 || k < 0) ? 0.8f : 2.4f;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        // Kind 3 lights band 0, kinds 7 and 8 light bands 0 and 1, and the rest light all four.
        // Bands that stay off are still filled below, so the number of draws doesn't depend on
        // this line.
        b.m_on = k == 3 ? i == 0 : pairOnly ? i < 2 : 1;
        b.m_height = k == 3 ? 0.6f : 0.15f;
        b.m_radius = radius;
        for (int v = 0; v < 4; ++v) {
            vector3d& pt = *Points(b, v);
            if (k == 3) {
                pt.x = static_cast<float>(R(15) - 8);
                pt.z = static_cast<float>(R(15) - 8);
            } else if (k == 6) {
                pt.x = static_cast<float>(R(35) - 17);
                pt.z = 0;
            } else {
                pt.x = pt.z = 0;
            }
        }
        // Kinds 4, 5, 6 and 7 replace these heights further down; the others, 8 included, keep
        // them. The later loops must therefore stay after this one.
        for (int v = 0; v < 4; ++v) Points(b, v)->y = static_cast<float>(R(100));
        RandomAngles(b, 0, 15);
        if (k == 4) {
            // The heights are evenly spaced instead of drawn: -40, -50, -60 and -70 for v = 0 to
            // 3.
            for (int v = 0; v < 4; ++v) Points(b, v)->y = static_cast<float>(-40 - 10 * v);
            b.m_segDone[0] = 14;
        } else if (k == 5 || k == 7 || k == 8) {
            if (k != 8)
                for (int v = 0; v < 4; ++v) Points(b, v)->y = 0;
            // Kinds 5, 7 and 8 share code 15, so byte 5 has to carry the kind to tell them apart.
            b.m_segDone[0] = 15;
            for (int d = 1; d <= 4; ++d) b.m_segDone[d] = 0;
            b.m_segDone[5] = static_cast<uint8_t>(k);
        } else if (k == 6) {
            for (int v = 0; v < 4; ++v) Points(b, v)->y = static_cast<float>(-R(40) - 40);
            b.m_segDone[0] = 16;
        } else {
            // Kinds 0 and 2 both end with code 0 here; they differ in their texture and in the
            // scale of 7 that kind 2 gets above.
            b.m_segDone[0] = k == 1 ? 1 : k == 3 ? 11 : 0;
        }
    }
}

void CScriptedEffect::ScriptEffect713(int kind) {
    Follow(*this);
    EndlessRestart(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 130, {"effect\\whitelight.tga"});
    if (!p) return;
    p->m_scale = 0;
    const int k = kind & 0xFF;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        // Reads as (k == 1 && i > 0) ? 0 : 1, so kind 1 lights band 0 alone and the other kinds
        // light all four.
        b.m_on = k == 1 && i > 0 ? 0 : 1;
        b.m_height = 0.15f;
        b.m_radius = 2.4f;
        for (int v = 0; v < 4; ++v) {
            vector3d& pt = *Points(b, v);
            // Kind 1 keeps its first light on the master.
            if (v == 0 && k == 1) {
                pt.x = pt.z = 0;
            } else {
                pt.x = static_cast<float>(R(41) - 20);
                pt.z = static_cast<float>(R(41) - 20);
            }
            pt.y = 0;
        }
        RandomAngles(b, 0, 15);
        // With the second loop this clears bytes 1 to 4 and 7 to 14. Bytes 0 and 5 get values of
        // their own below.
        for (int d = 7; d <= 14; ++d) b.m_segDone[d] = 0;
        b.m_segDone[0] = static_cast<uint8_t>(k);
        for (int d = 1; d <= 4; ++d) b.m_segDone[d] = 0;
        b.m_segDone[5] = k == 2 ? 10 : 8;
    }
}

void CScriptedEffect::ScriptEffect506(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 111, {texture});
    if (!p) return;
    p->m_scale = 0;
    BandsOff(*p);
    const int k = kind & 0xFF;
    // Only the first two bands are used; the rest stay as BandsOff left them.
    for (int i = 0; i < 2; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        b.m_height = 0.07f;
        // A draw of 5 gives 0.5 + 1 = 1.5, so the two bands can differ in size.
        b.m_radius = static_cast<float>(R(11)) * 0.1f + 1;
        b.m_tick = 0;
        b.m_shift = b.m_center = b.m_to = m_offset;
        RandomAngles(b, 0, 11);
        b.m_seg[12] = b.m_seg[13] = b.m_seg[14] = 0;
        // Kind 2 has a fixed 4. Kind 3 adds 1 to a draw made per band, so its two bands may
        // differ, and other kinds get 0.
        b.m_seg[15] = k == 2 ? 4.0f : k == 3 ? static_cast<float>(R(3) + 1) : 0.0f;
    }
}

void CScriptedEffect::ScriptEffect503(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 109, {texture});
    if (!p) return;
    p->m_scale = 0;
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 2.5f;
    // Slot 10 keeps the height that m_offset had on the launch frame; RandomAngles below stops at
    // slot 3 and leaves it alone.
    b.m_seg[10] = m_offset.y;
    b.m_seg[13] = b.m_seg[14] = b.m_seg[15] = 0;
    RandomAngles(b, 0, 3);
    b.m_from.x = 0;
    b.m_shift = vector3d{-30, -40, 0};
}

void CScriptedEffect::ScriptEffect411(const char* texture, int kind) {
    const int k = kind & 0xFF;
    // Kind doubles as a launch time: 0 waits for frame 35, 1 launches on frame 0, and a larger
    // value is the frame itself, so 12 launches on frame 12.
    const int launchFrame = k == 0 ? 35 : k == 1 ? 0 : k;
    if (m_frame != launchFrame) return;
    CEffectPrim* p = Launch(*this, 96, {texture});
    if (!p) return;
    p->m_scale = 0;
    BandsOff(*p);
    if (k > 1) return;
    const int bands = k == 0 ? 1 : 4;
    for (int i = 0; i < bands; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        // Kind 0 makes one larger particle and kind 1 four smaller ones. A draw of 10 gives a
        // height of 0.2 against 0.13, and in the next line a radius of 4 against 2.5.
        b.m_height = k == 0 ? static_cast<float>(R(16)) * 0.01f + 0.1f : static_cast<float>(R(11)) * 0.005f + 0.08f;
        b.m_radius = k == 0 ? static_cast<float>(R(11)) * 0.1f + 3 : static_cast<float>(R(11)) * 0.05f + 2;
        b.m_tick = -R(26);
        b.m_alpha = 0;
        b.m_shift.y = static_cast<float>(-R(8));
        // One draw serves both table lookups, so the point lies on a circle with the radius of
        // reach. Separate draws for x and z would take it off that circle.
        const int t = R(360);
        const float reach = k == 0 ? 2.5f : 3.5f;
        b.m_shift.x = g_cosTable[t] * reach;
        b.m_shift.z = g_sinTable[t] * reach;
        RandomAngles(b, 0, 3);
        b.m_segDone[0] = static_cast<uint8_t>(k == 0 ? 1 : 2);
    }
}

void CScriptedEffect::ScriptEffect411Shards(const char* texture, int baseAngle) {
    // The same frame as kind 0 of ScriptEffect411, so the shards start together with its particle.
    if (m_frame != 35) return;
    CEffectPrim* p = Launch(*this, 94, {texture});
    if (!p) return;
    p->m_scale = 0;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_radius = static_cast<float>(R(11)) * 0.2f + 2.5f;
        b.m_alpha = 0;
        int n = static_cast<int16_t>(baseAngle) + R(90);
        // A base of 300 and a draw of 80 give 380, which becomes 20. A negative base isn't caught
        // by this test, so Wrap has to stay between here and the table lookups.
        if (n >= 360) n -= 360;
        n = Wrap(n);
        b.m_tick = -R(11);
        // The tilt is the same angle that places the shard on its circle of radius 4, so changing
        // one without the other would turn the shard away from its own direction.
        b.m_tilt = static_cast<int16_t>(n);
        b.m_height = 0.03f;
        b.m_shift = vector3d{g_cosTable[n] * 4, 0, g_sinTable[n] * 4};
        b.m_center.y = -4;
        RandomAngles(b, 0, 3);
    }
}

// Fills primitive 43 much as Shower does, but the switch picks the delay, the flag and slot 1 by
// kind.
void CScriptedEffect::ScriptEffect227(int kind) {
    if (m_frame != 0) return;
    Follow(*this);
    m_pos.y -= 9;
    const int k = kind & 0xFF;
    CEffectPrim* p = Launch(*this, 43, {k == 4 ? "effect\\white03.bmp" : "effect\\white01.bmp"});
    if (!p) return;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_center = m_offset;
        b.m_radius = 12;
        b.m_seg[0] = 1.5f;
        b.m_tilt = static_cast<int16_t>(R(360));
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_seg[2] = static_cast<float>(R(360));
        b.m_alpha = 0;
        switch (k) {
        case 2:
            // The draw is doubled, so the ticks are even: 10 gives -20. With no fixed base, a draw
            // of 0 starts the band at once, unlike in the other cases.
            b.m_tick = -2 * R(26);
            b.m_segDone[0] = 2;
            b.m_seg[1] = 2.5f;
            break;
        case 3:
            b.m_tick = -R(30) - 70;
            // The flag is drawn per band, so the bands of one primitive can carry different flags.
            b.m_segDone[0] = static_cast<uint8_t>(3 + R(3));
            b.m_seg[1] = 4.0f;
            break;
        case 4:
            b.m_tick = -R(20) - 30;
            b.m_segDone[0] = static_cast<uint8_t>(3 + R(3));
            b.m_seg[1] = 3.0f;
            break;
        // Takes kinds 0 and 1 and those above 4. The delay is that of kind 3, but the flag is
        // fixed at 0.
        default:
            b.m_tick = -R(30) - 70;
            b.m_segDone[0] = 0;
            b.m_seg[1] = 3.5f;
            break;
        }
    }
}

void CScriptedEffect::ScriptEffect274(const char* texture) { Shower(*this, texture, 1.5f, 3.5f, 1); }

void CScriptedEffect::ScriptEffect495(const char* texture, float value, int kind) {
    const int k = kind & 0xFF;
    // Only the low byte counts, so 257 acts as kind 1. Kind 1 gives flag 6, kind 7 gives 7, and
    // the rest give 2; value goes to slot 1 of the bands.
    Shower(*this, texture, 1.0f, value, static_cast<uint8_t>(k == 1 ? 6 : k == 7 ? 7 : 2));
}

void CScriptedEffect::ScriptEffect262(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    // Follow runs at every call, but this shift is made on the launch frame only.
    m_pos.y -= 9;
    CEffectPrim* p = Launch(*this, 44, {texture});
    if (!p) return;
    LensBurst(*p, 25, 10, 3, 0.7f, static_cast<uint8_t>(kind & 0xFF), 24);
}

void CScriptedEffect::ScriptEffect276(const char* texture, int kind) {
    // Unlike in ScriptEffect262, the test comes before Follow, so nothing at all is done after
    // frame 0.
    if (m_frame != 0) return;
    Follow(*this);
    m_pos.y -= 9;
    CEffectPrim* p = Launch(*this, 44, {texture});
    if (!p) return;
    LensBurst(*p, 10, 20, 2, 1.0f, static_cast<uint8_t>(kind & 0xFF), 16);
}

void CScriptedEffect::ScriptEffect300(int angle) {
    Follow(*this);
    if (m_frame != 0) return;
    m_pos.y -= 9;
    CEffectPrim* p = Launch(*this, 54, {"effect\\shockwave_c.bmp"});
    if (!p) return;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_radius = 100;
        // The bands stand a quarter turn apart: an angle of 45 gives 45, 135, 225 and 315. The sum
        // isn't wrapped, so 180 gives 450 for the last band.
        b.m_tilt = static_cast<int16_t>(static_cast<int16_t>(angle) + 90 * k);
        b.m_alpha = 0;
    }
}
