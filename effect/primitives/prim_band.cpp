/*
 * Turns the state of a primitive's four bands into coloured quads and holds the helpers that
 * change that state between ticks. RenderBandSquares picks its look from m_scale, while
 * RenderBandSprites takes one colour code from band 0 for the whole set and turns its squares by
 * the yaws kept in bands 0 and 1. Wander and the two trail shifts draw nothing and update angles
 * and bands in place. Both renders also write to the bands they draw.
 */
#include "effect/primitives/prim_band.h"

#include <cstdlib>

#include "effect/primitives/prim_ring.h"
#include "render/math/trig_table.h"

namespace band {

// A row matches by exact float equality: 113 gives 5, 5, 255, additive and in front, while 4 has
// no row and falls to additive white drawn once.
SquarePreset SquarePresetOf(float p) {
    struct Row {
        float p;
        SquarePreset preset;
    };
    static constexpr Row kRows[] = {
        {0, {255, 255, 255, false, false, false}}, {15, {35, 255, 35, true, false, false}},
        {17, {105, 105, 255, true, false, false}}, {18, {35, 35, 255, true, false, false}},
        {100, {255, 255, 255, true, true, false}}, {101, {255, 0, 0, true, true, false}},
        {102, {255, 255, 0, true, false, false}},  {110, {255, 255, 255, false, false, false}},
        {111, {55, 55, 255, true, false, false}},  {112, {105, 225, 105, true, false, false}},
        {113, {5, 5, 255, true, false, true}},     {114, {155, 5, 5, true, false, true}},
    };
    for (const Row& row : kRows)
        if (row.p == p) return row.preset;
    return {255, 255, 255, true, false, false};
}

// Codes without a case, such as 5 or a negative one, and code 9 with a sub outside 1..6 return
// drawn false, which makes RenderBandSprites skip all four bands.
SpriteColour SpriteColourOf(int8_t code, uint8_t sub) {
    switch (code) {
    case 0: return {true, 255, 255, 255, false, false};
    case 1: return {true, 150, 150, 250, true, false};
    case 2: return {true, 130, 130, 250, true, false};
    case 3: return {true, 200, 200, 100, true, false};
    case 4: return {true, 255, 255, 255, false, false};
    case 7: return {true, 255, 255, 255, true, false};
    case 8: return {true, 135, 255, 135, false, false};
    case 9:
        switch (sub) {
        case 1: return {true, 255, 135, 135, false, false};
        case 2: return {true, 255, 205, 135, false, false};
        case 3: return {true, 255, 255, 135, false, false};
        case 4: return {true, 255, 255, 255, false, false};
        case 5: return {true, 135, 135, 255, false, false};
        case 6: return {true, 255, 255, 255, true, false};
        default: return {false, 0, 0, 0, false, false};
        }
    case 10: return {true, 250, 250, 150, true, false};
    case 11: return {true, 220, 250, 220, true, false};
    case 12: return {true, 252, 171, 143, false, false};
    case 13: return {true, 250, 100, 100, true, false};
    case 14: return {true, 94, 0, 0, false, false};
    case 15: return {true, 255, 200, 255, false, false};
    case 16: return {true, 0, 0, 0, false, false};
    case 17: return {true, 255, 180, 180, false, false};
    case 18: return {true, 255, 255, 255, true, true};
    case 23: return {true, 255, 255, 255, true, false};
    default: return {false, 0, 0, 0, false, false};
    }
}

void Wander(float& current, float& target, float up, float down) {
    if (current < target) {
        current += up;
        if (current > 359) current = 359;
        if (current > target) {
            // Going up, the new target lies below current: 50 gives 0..49. The n test avoids a
            // modulo by 0 when current is under 1.
            const int n = static_cast<int>(current);
            target = n != 0 ? static_cast<float>(std::rand() % n) : 0.0f;
        }
    } else {
        current -= down;
        if (current < 0) current = 0;
        if (target >= current) {
            // The new target can still lie below current: 99 gives 261..359, which turns the angle
            // upward, but 300 gives 60..359, so the descent may go on.
            const int n = static_cast<int>(current);
            target = n != 0 ? static_cast<float>(359 - std::rand() % n) : 359.0f;
        }
    }
}

void Wander(float& current, float& target) { Wander(current, target, 1, 1); }

namespace {

void CopyTrailBand(const EffectBand& from, EffectBand& to, int step) {
    to.m_radius = from.m_radius;
    to.m_seg[8] = from.m_seg[8];
    to.m_arc = from.m_arc;
    to.m_center = from.m_center;
    to.m_segDone[0] = from.m_segDone[0];
    const int a = from.m_alpha - step;
    to.m_alpha = static_cast<int16_t>(a < 0 ? 0 : a);
}

}  // namespace

void ShiftTrail(EffectBand (&bands)[4], const TrailShift& shift) {
    // Running from the back hands a band on before it is overwritten; from the front, the head
    // could reach all three in one tick. Tick 2 fills band 1, tick 3 bands 2 and 1, and from tick
    // 4 on all are filled. With a steady head alpha of 100 and a headStep of 40 the trail settles
    // at 60, 35 and 10.
    for (int j = 2; j >= 0; --j)
        if (shift.tick > j + 1) CopyTrailBand(bands[j], bands[j + 1], j == 0 ? shift.headStep : 25);
}

void ShiftTrailIntoOnBands(EffectBand (&bands)[4]) {
    for (int j = 2; j >= 0; --j) {
        EffectBand& to = bands[j + 1];
        if (static_cast<int8_t>(to.m_on) <= 0) continue;
        // The copy must come first because it sets the radius widened next; with all bands on,
        // band 3 ends up 1.5 wider than the head it came from.
        CopyTrailBand(bands[j], to, 50);
        to.m_radius += 0.5f;
        to.m_seg[7] = 0;
        to.m_segDone[2] = 2;
    }
}

}  // namespace band

void CEffectPrim::RenderBandSquares(const matrix& view) {
    const band::SquarePreset preset = band::SquarePresetOf(m_scale);
    int slot = 0;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const bool turns = m_scale == 0 || m_scale == 100 || m_scale >= 110 || (m_scale == 4 && b.m_seg[4] == 4.0f);
        const int a = turns ? b.m_startAngle : 23 * k;
        // The half-diagonal swings with m_tilt between 0.8 and 1.0 of the radius: radius 10 gives
        // 8 at 270 degrees, 9 at 0 and 10 at 90.
        const float l = b.m_radius * 0.8f + (ring::Sin(b.m_tilt) + 1.0f) * b.m_radius * 0.1f;
        const float y = b.m_seg[0];
        // The corners are stored in the band's own vectors, so for these kinds m_center and the
        // other three keep no lasting position.
        vector3d* corners[4] = {&b.m_shift, &b.m_center, &b.m_from, &b.m_to};
        for (int c = 0; c < 4; ++c) *corners[c] = vector3d{l * ring::Cos(a + 90 * c), y, l * ring::Sin(a + 90 * c)};
        for (int n = preset.twice ? 2 : 1; n > 0; --n)
            EmitColorQuad(slot, b.m_alpha, b.m_shift, b.m_center, b.m_from, b.m_to, view, preset.additive ? 0 : 1, 0, 0,
                          preset.red, preset.green, preset.blue, 0.0f, 1.0f, 0.0f, 1.0f, preset.front ? 1 : 0);
    }
}

void CEffectPrim::RenderBandSprites(const matrix& view) {
    const band::SpriteColour colour =
        band::SpriteColourOf(static_cast<int8_t>(m_band[0].m_segDone[2]), m_band[0].m_segDone[3]);
    if (!colour.drawn) return;
    const int8_t code = static_cast<int8_t>(m_band[0].m_segDone[2]);
    const bool straight = code == 0 || code == 1 || code == 15;
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha < 1) continue;
        if (b.m_seg[8] >= 360.0f || b.m_seg[8] < 0) b.m_seg[8] = 0;
        const float l = b.m_radius + ring::Sin(static_cast<int>(b.m_seg[8])) * b.m_radius * 0.05f;
        vector3d p[4];
        for (int c = 0; c < 4; ++c)
            p[c] = vector3d{l * ring::Cos(b.m_arc + 90 * c), 0, l * ring::Sin(b.m_arc + 90 * c)};
        if (b.m_seg[9] == 10.0f)
            for (vector3d& q : p) q.x += 4.0f;
        // The turn is made around the origin, so the 4 unit x shift above turns with the square,
        // and the centre is added afterwards so that it isn't swung round too.
        RotateCorners(p[0], p[1], p[2], p[3], m_band[0].m_yaw, m_band[1].m_yaw);
        for (vector3d& q : p) q = q + b.m_center;
        const int16_t alpha = colour.halfAlpha ? static_cast<int16_t>(b.m_alpha / 2) : b.m_alpha;
        const int8_t texture = static_cast<int8_t>(b.m_segDone[0]);
        if (straight)
            EmitColorQuad(slot, alpha, p[0], p[1], p[2], p[3], view, colour.additive ? 0 : 1, texture, 1, colour.red,
                          colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        else
            EmitColorQuad(slot, alpha, p[1], p[0], p[3], p[2], view, colour.additive ? 0 : 1, texture, 1, colour.red,
                          colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}
