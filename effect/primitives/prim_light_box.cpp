// Light boxes, wall strips and ground quads (kinds 37, 48, 55 and 56): flat textured
// quads fixed in the world, offsets from the primitive's position.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// Each kind pairs a step, which ages the bands in m_band and moves their alpha, size or position,
// with a render pass that turns the same fields into corners for FlatQuad. Both halves skip a band
// whose m_on is not 1, and the render passes also skip zero alpha. The wall strip and the ground
// patch copy the master's position every tick, while the box and the stripe leave m_pos alone. The
// two ground kinds build their corners through AxesOf and Across. Height runs toward negative y
// throughout.
constexpr Rgb kWhite{255, 255, 255};

// Stops a fade at zero, so a step larger than the alpha left cannot turn it negative. There is no
// upper limit.
int16_t Clamp0(int v) { return static_cast<int16_t>(v < 0 ? 0 : v); }

// The ground directions of the patch kinds: e1 along beta, e2 across it, and their
// opposites as the table gives them.
struct GroundAxes {
    vector3d e1, e2, ne1, ne2;
};
GroundAxes AxesOf(int beta) {
    // Beta is expected in 0 to 359, since the sums below take off at most one turn. Beta 200 gives
    // 110 across, 20 back and 290 to the side; beta 0 gives e1 = (1, 0, 0) and e2 = (0, 0, -1).
    const int across = Wrap360(beta - 90);
    const int back = Deg(beta + 180 >= 360 ? beta + 180 - 360 : beta + 180);
    const int side = Deg(beta + 90 >= 360 ? beta + 90 - 360 : beta + 90);
    return {vector3d{Cos(beta), 0, Sin(beta)}, vector3d{Cos(across), 0, Sin(across)}, vector3d{Cos(back), 0, Sin(back)},
            vector3d{Cos(side), 0, Sin(side)}};
}

// w along e2 (its sign picking e2 or -e2 per term), d along e1.
vector3d Across(const GroundAxes& ax, float w, float h, float d, bool plusH, float y) {
    // Yields w + h or w - h along e2, the two long edges of a strip 2h wide whose middle lies w
    // off the centre.
    const vector3d side = plusH ? Scale(ax.e2, w + h) : Add(Scale(ax.e2, w), Scale(ax.ne2, h));
    vector3d along = d >= 0 ? Scale(ax.e1, d) : Scale(ax.ne1, -d);
    vector3d p = Add(side, along);
    // The axes are flat, so the height is simply set here after the sum.
    p.y = y;
    return p;
}

}  // namespace

bool CEffectPrim::ProcessLightBox() {
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int n = ++band.m_tick;
        if (n < 10) {
            // From alpha 0 the box gains 81 over ticks 1 to 9, then loses 1 a tick and reaches
            // zero at tick 90.
            band.m_alpha = static_cast<int16_t>(band.m_alpha + 9);
        } else {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 1);
            if (band.m_alpha <= 0) {
                band.m_alpha = 0;
                // A band that is dark early stays on until tick 31; after that, zero alpha ends it
                // for good.
                if (n > 30) band.m_on = 0;
            }
        }
        band.m_seg[1] += 0.005f;
        band.m_seg[0] += 0.005f;
        // The tick serves as an angle in degrees, so the walls stand at half of m_height at tick
        // 30 and at full height at tick 90, just as a box that began at alpha 0 goes dark.
        band.m_seg[2] = Sin(n) * band.m_height;
    }
    return true;
}

void CEffectPrim::RenderLightBox(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const float c = Cos(static_cast<int>(band.m_startAngle)), s = Sin(static_cast<int>(band.m_startAngle));
        const float w = band.m_seg[0], h = band.m_seg[1];
        // The four corners are (w, h), (w, -h), (-w, -h) and (-w, h) turned by m_startAngle. They
        // go round the rectangle in order, which the wall loop needs to join each corner to the
        // next.
        band.m_shift = vector3d{w * c - h * s, -1.0f, w * s + h * c};
        band.m_center = vector3d{w * c + h * s, -1.0f, w * s - h * c};
        band.m_from = vector3d{-w * c + h * s, -1.0f, -w * s - h * c};
        band.m_to = vector3d{-w * c - h * s, -1.0f, -w * s + h * c};
        const vector3d foot[4] = {band.m_shift, band.m_center, band.m_from, band.m_to};
        vector3d top[4];
        for (int i = 0; i < 4; ++i) top[i] = vector3d{foot[i].x, foot[i].y - band.m_seg[2], foot[i].z};
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            FlatQuad(*this, slot, band.m_alpha, foot[i], foot[j], top[j], top[i], view, true, 0, false, kWhite);
        }
        // The floor is sent twice with opposite winding, each time at half the alpha of the walls.
        // Integer division makes an alpha of 1 vanish here.
        const int half = band.m_alpha / 2;
        FlatQuad(*this, slot, half, foot[0], foot[1], foot[2], foot[3], view, false, 0, false, kWhite);
        FlatQuad(*this, slot, half, foot[3], foot[2], foot[1], foot[0], view, false, 0, false, kWhite);
    }
}

bool CEffectPrim::ProcessWallStrip() {
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        ++band.m_tick;
        // m_arc is the phase of the height wave: mode 1 runs through it in 90 ticks, the other
        // modes in 180.
        band.m_arc = static_cast<int16_t>(band.m_arc + (band.m_seg[0] == 1.0f ? 4 : 2));
        if (band.m_arc >= 360) band.m_arc = static_cast<int16_t>(band.m_arc - 360);
        // Overwrites m_height every tick with a value between 10 and 30, so a height set
        // beforehand does not last.
        band.m_height = 20.0f + 10.0f * Sin(static_cast<int>(band.m_arc));
    }
    return true;
}

void CEffectPrim::RenderWallStrip(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        // Only x and z of the two end points count; the wall always stands from y = 0 up to -h.
        const vector3d& p = band.m_center;
        const vector3d& q = band.m_shift;
        const float h = band.m_height;
        const float mode = band.m_seg[0];
        Rgb colour = kWhite;
        bool blend = false;
        if (mode == 1.0f)
            colour = {255, 155, 155}, blend = true;
        else if (mode == 2.0f)
            colour = {155, 255, 155}, blend = true;
        else if (mode == 3.0f)
            colour = {255, 255, 100};
        else if (mode == 4.0f)
            colour = {255, 150, 150};
        FlatQuad(*this, slot, band.m_alpha, vector3d{p.x, 0, p.z}, vector3d{q.x, 0, q.z}, vector3d{q.x, -h, q.z},
                 vector3d{p.x, -h, p.z}, view, blend, 0, false, colour);
    }
}

bool CEffectPrim::ProcessGroundPatch() {
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int n = ++band.m_tick;
        // Adds 80 over the first 20 ticks, holds through tick 50, then fades by 2 a tick, so a
        // patch that began at 0 is dark at tick 90. The band itself stays on.
        if (n <= 20) band.m_alpha = static_cast<int16_t>(band.m_alpha + 4);
        if (n > 50) band.m_alpha = Clamp0(band.m_alpha - 2);
    }
    return true;
}

void CEffectPrim::RenderGroundPatch(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const GroundAxes ax = AxesOf(band.m_tilt);
        const float w = band.m_seg[0], h = band.m_height, d = band.m_radius;
        // With w = 10, h = 3 and d = 5 the patch spans 7 to 13 across and -5 to 5 along beta. The
        // call below passes q2, q3, q4, q1, which follows the outline without crossing it.
        const vector3d q1 = Across(ax, w, h, d, true, 0);
        const vector3d q2 = Across(ax, w, h, d, false, 0);
        const vector3d q3 = Across(ax, w, h, -d, false, 0);
        const vector3d q4 = Across(ax, w, h, -d, true, 0);
        FlatQuad(*this, slot, band.m_alpha, q2, q3, q4, q1, view, true, 0, false, kWhite);
    }
}

bool CEffectPrim::ProcessGroundStripe() {
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int code = static_cast<int8_t>(band.m_segDone[0]);
        const int n = ++band.m_tick;
        if (n <= 10) band.m_alpha = static_cast<int16_t>(band.m_alpha + (code < 10 ? 12 : 20));
        // The speed rises before it is applied, so a start of 1.0 moves the stripe 1.05 in the
        // first tick.
        if (code >= 10) band.m_seg[3] += 0.05f;
        band.m_seg[1] += band.m_seg[3];
        // One subtraction is enough as long as the speed stays below 200.
        if (band.m_seg[1] >= 200) band.m_seg[1] -= 200;
        // Codes below 10 gain 120 and lose it in 30 ticks, by tick 50; the others gain 200 and
        // take 100 ticks, until tick 120.
        if (n > 20) band.m_alpha = Clamp0(band.m_alpha - (code < 10 ? 4 : 2));
    }
    return true;
}

void CEffectPrim::RenderGroundStripe(const matrix& view) {
    struct Row {
        int code;
        Rgb colour;
        bool blend, front;
    };
    static constexpr Row kRows[] = {
        {0, {225, 225, 255}, true, false},  {1, {205, 205, 255}, true, false},  {2, {185, 185, 255}, true, false},
        {10, {255, 255, 225}, true, false}, {11, {255, 255, 205}, true, false}, {12, {255, 255, 185}, true, false},
        {20, {225, 255, 225}, true, false}, {21, {205, 255, 205}, true, false}, {22, {185, 255, 185}, true, false},
        {30, {105, 105, 255}, false, true}, {31, {65, 65, 255}, false, true},   {32, {25, 25, 255}, false, true},
    };
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const Row* row = nullptr;
        for (const Row& r : kRows)
            if (r.code == band.m_segDone[0]) row = &r;
        // A code without a row draws nothing, though its band keeps ageing.
        if (!row) continue;
        const GroundAxes ax = AxesOf(band.m_tilt);
        const float w = band.m_seg[0], h = band.m_height, m = band.m_seg[1], f = band.m_seg[2], s = band.m_radius;
        // The stripe is f long and starts m beyond the -s end. With s = 100, f = 20 and m = 50 it
        // covers -50 to -30, and the wrap at 200 then matches the whole track. Nothing clips it at
        // the far end: m = 190 gives 90 to 110.
        const float a = m - s, b = m + f - s;
        const vector3d x1 = Across(ax, w, h, a, true, -6.0f);
        const vector3d x2 = Across(ax, w, h, b, true, -6.0f);
        const vector3d x3 = Across(ax, w, h, a, false, -6.0f);
        const vector3d x4 = Across(ax, w, h, b, false, -6.0f);
        FlatQuad(*this, slot, band.m_alpha, x4, x3, x1, x2, view, row->blend, 0, false, row->colour, row->front);
    }
}
