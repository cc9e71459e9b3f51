// The burst scripts: sprays, sparks and sparkles whose four band records each hold one
// small particle or spray, with fresh draws per record.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The launch every burst shares: the primitive at the effect, scale 0, all records on
// and clear.
CEffectPrim* Burst(CScriptedEffect& e, int primId, std::initializer_list<const char*> textures) {
    // Returns null when the launch fails, and callers must stop there. Only m_on and m_alpha are
    // set on the records; every other band field the primitive needs is the caller's to fill.
    CEffectPrim* p = Launch(e, primId, textures);
    if (!p) return nullptr;
    p->m_scale = 0;
    p->m_pos = e.m_pos;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_alpha = 0;
    }
    return p;
}

// A sparkle of primitive 59 around a point.
void Sparkle(EffectBand& b, float radius, const vector3d& centre, float rise, uint8_t kind) {
    // Leaves m_on and m_alpha alone, so the band has to come from a primitive prepared by Burst.
    b.m_tick = 0;
    b.m_radius = radius;
    b.m_seg[8] = 0;
    b.m_center = centre;
    b.m_startAngle = 0;
    b.m_seg[1] = 0;
    b.m_seg[2] = rise;
    b.m_arc = 0;
    b.m_segDone[0] = 0;
    b.m_segDone[1] = 1;
    b.m_segDone[2] = kind;
    b.m_seg[7] = 0;
}

}  // namespace

void CScriptedEffect::ScriptEffect624(const char* texture) {
    Follow(*this);
    // One launch per frame on frames 0 to 4. The test also protects kShift, which is indexed by
    // m_frame and has exactly five rows.
    if (m_frame < 0 || m_frame > 4) return;
    CEffectPrim* p = Burst(*this, 126, {texture});
    if (!p) return;
    p->m_offset = m_offset;
    // The five sprays: at the centre, then 5 units along +x, -x, +z and -z.
    constexpr float kShift[5][2] = {{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}};
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        // Ticks start at -3, -2, -1 and 0, so the four records are staggered by one step each
        // instead of moving as one.
        b.m_tick = c - 3;
        b.m_radius = 20;
        b.m_center.x = m_pos.x + kShift[m_frame][0];
        b.m_center.z = m_pos.z + kShift[m_frame][1];
        b.m_center.y = m_pos.y - 10 + static_cast<float>(R(5));
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_tilt = static_cast<int16_t>(c);
        b.m_seg[1] = 1.5f;
        b.m_segDone[0] = 0;
        b.m_segDone[3] = 1;
    }
}

void CScriptedEffect::ScriptEffect553(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Burst(*this, 122, {texture});
    if (!p) return;
    p->m_offset = m_offset;
    // Only the low byte of kind counts, so 257 behaves as 1. Below, k >= 2 picks the small form
    // and an odd k sets m_segDone[2]: 0 is large, 1 large with the flag, 2 small, 3 small with the
    // flag.
    const int k = kind & 0xFF;
    const bool small = k >= 2;
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_tick = 0;
        b.m_radius = small ? 6.0f : 25.0f;
        b.m_segDone[3] = small ? 2 : 0;
        b.m_center = vector3d{m_pos.x, m_pos.y - 10, m_pos.z};
        b.m_startAngle = 0;
        b.m_tilt = static_cast<int16_t>(c);
        b.m_seg[1] = 2;
        b.m_segDone[0] = 0;
        b.m_segDone[1] = 0;
        b.m_segDone[2] = k % 2 == 1 ? 1 : 0;
        b.m_segDone[4] = small ? 1 : 0;
    }
}

void CScriptedEffect::ScriptEffect621(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Burst(*this, 125, {texture});
    if (!p) return;
    p->m_offset = m_offset;
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_tick = 0;
        // Drawn inside the loop so that the records differ: the radius goes up from 10 in half
        // units, and m_seg[1] below from 1 in tenths.
        b.m_radius = 10 + static_cast<float>(R(11)) * 0.5f;
        b.m_center = vector3d{m_pos.x, m_pos.y - 10, m_pos.z};
        b.m_startAngle = 0;
        b.m_tilt = static_cast<int16_t>(c);
        b.m_seg[1] = 1 + static_cast<float>(R(21)) * 0.1f;
        b.m_segDone[0] = 0;
        b.m_segDone[1] = 0;
        b.m_segDone[2] = static_cast<uint8_t>(kind & 0xFF);
        b.m_segDone[3] = 1;
    }
}

void CScriptedEffect::ScriptEffect551(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    // Launches directly instead of through Burst, since there is no texture to pass. The setup
    // Burst would have done, along with the duration and the texture count, is therefore repeated
    // here and has to be kept in step by hand.
    CEffectPrim* p = LaunchEffectPrim(120, 0, 0, 0);
    // Stored before the null test, so after a failed launch m_curPrim is null and doesn't keep
    // pointing at an earlier primitive.
    m_curPrim = p;
    if (!p) return;
    p->m_duration = m_duration;
    p->m_texCount = 0;
    p->m_scale = 0;
    p->m_pos = m_pos;
    p->m_offset = m_offset;
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_on = 1;
        b.m_alpha = 0;
        b.m_tick = c - 3;
        b.m_center.x = m_pos.x;
        b.m_center.z = m_pos.z;
        b.m_center.y = m_pos.y - 10 + static_cast<float>(R(5));
        b.m_startAngle = 0;
        b.m_seg[1] = 0.8f;
        b.m_segDone[0] = static_cast<uint8_t>(kind & 0xFF);
    }
}

void CScriptedEffect::ScriptEffect552(const char* texture) {
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 121, {texture});
    if (!p) return;
    p->m_scale = 4;
    p->m_offset = m_offset;
    p->m_masterOffset = m_targetPos;
    // A second point with any height gives the shorter arcs.
    const float shorter = m_targetPos.y != 0 ? 1.0f : 0.0f;
    constexpr float kHeight[3] = {13, 11, 9};
    constexpr int16_t kTilt[3] = {55, 50, 45};
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        // Done for all four records, the unused last one included, before the test below can skip
        // the rest.
        Segments(b, 0, 0);
        // kHeight and kTilt have three entries, so the fourth record must leave the loop body
        // before they are indexed.
        if (k == 3) {
            b.m_on = 0;
            continue;
        }
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = 315;
        b.m_height = kHeight[k];
        b.m_startAngle = static_cast<int16_t>(90 * k);
        b.m_alpha = 0;
        b.m_radius = 3.4f + 0.2f * static_cast<float>(k) - shorter;
        b.m_tilt = kTilt[k];
        b.m_center.y = 0;
    }
}

void CScriptedEffect::ScriptEffect310() {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Burst(*this, 59, {"effect\\thunder_center.bmp"});
    if (!p) return;
    for (EffectBand& b : p->m_band) {
        // The start tick is drawn below zero per record, so the four sparks don't begin together.
        b.m_tick = R(10) - 10;
        b.m_radius = static_cast<float>(R(16)) * 0.03f + 0.1f;
        b.m_seg[8] = 0;
        // Subtracting 4 from a draw of 9 centres the scatter on the effect instead of pushing it
        // to one side.
        b.m_center.x = m_pos.x + static_cast<float>(R(9) - 4);
        b.m_center.z = m_pos.z + static_cast<float>(R(9) - 4);
        b.m_center.y = m_pos.y;
        b.m_startAngle = 0;
        b.m_seg[1] = static_cast<float>(R(10)) * 0.01f;
        b.m_seg[2] = static_cast<float>(R(40)) * 0.01f + 0.2f;
        b.m_arc = 0;
        b.m_segDone[0] = 0;
        b.m_segDone[1] = 0;
        b.m_segDone[2] = 10;
        b.m_seg[7] = 0;
    }
}

void CScriptedEffect::ScriptEffect543(const char* /*unused*/, int kind) {
    Follow(*this);
    const int k = kind & 0xFF;
    // Kind 2 waits 40 frames and runs from 40 to 120; the others run from 0 to 80. Both ends are
    // multiples of 4, so either window gives 21 launches of four sparkles. A start that isn't a
    // multiple of 4 would lose a launch.
    const int first = k == 2 ? 40 : 0;
    if (m_frame < first || m_frame > first + 80 || m_frame % 4 != 0) return;
    CEffectPrim* p = Burst(*this, 59, {"effect\\pok1.tga", "effect\\pok3.tga"});
    if (!p) return;
    const uint8_t look = k == 0 ? 11 : k == 3 ? 13 : 1;
    for (EffectBand& b : p->m_band) {
        // The draws go into named locals first, which fixes their order. Written straight into the
        // call's arguments, their order would be left to the compiler.
        const float radius = static_cast<float>(R(10)) * 0.1f + 2;
        const float x = m_pos.x + static_cast<float>(R(11) - 5);
        const float z = m_pos.z + static_cast<float>(R(11) - 5);
        const float rise = static_cast<float>(R(20)) * 0.01f + 0.1f;
        Sparkle(b, radius, vector3d{x, m_pos.y - 6, z}, rise, look);
    }
}

void CScriptedEffect::ScriptEffect556(const char* /*unused*/, int kind) {
    if (m_frame != 0) return;
    const int k = kind & 0xFF;
    // Kind picks the texture pair here and the matching look below (1 gives 1, 2 gives 7, anything
    // else 11), so a new kind needs an entry in both.
    CEffectPrim* p = k == 1   ? Burst(*this, 59, {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"})
                     : k == 2 ? Burst(*this, 59, {"effect\\meteo_comet_b.bmp", "effect\\meteo_comet_c.bmp"})
                              : Burst(*this, 59, {"effect\\pok1.tga", "effect\\pok3.tga"});
    if (!p) return;
    const uint8_t look = k == 1 ? 1 : k == 2 ? 7 : 11;
    for (EffectBand& b : p->m_band) {
        const float radius = static_cast<float>(R(10)) * 0.08f + 1.2f;
        // Scattered around m_offset and not m_pos, so the caller must supply the offset as the
        // actual centre of the sparkles.
        const float x = m_offset.x + static_cast<float>(R(9) - 4);
        const float z = m_offset.z + static_cast<float>(R(9) - 4);
        const float rise = static_cast<float>(R(20)) * 0.01f + 0.1f;
        Sparkle(b, radius, vector3d{x, m_offset.y - 6, z}, rise, look);
    }
}
