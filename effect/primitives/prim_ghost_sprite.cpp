// The ghost and summon sprite kinds: act/sprite animations drawn through the sprite
// records with passes of their own: three wandering ghosts with green halos (152), a
// monster image on the ground with a tinted rim (153), an effect sprite that follows its
// effect (168), and one animation drawn at four points that spread outward (167).
#include <algorithm>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_sprite_clips.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// Each channel is cut to its low 8 bits before shifting, so a value outside 0..255 wraps and
// cannot spill into its neighbour. Callers must bound the alpha themselves. Argb(100, 10, 255, 10)
// gives 0x640AFF0A.
uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a) & 0xFFu) << 24 | (static_cast<uint32_t>(r) & 0xFFu) << 16 |
           (static_cast<uint32_t>(g) & 0xFFu) << 8 | (static_cast<uint32_t>(b) & 0xFFu);
}

// The quad comes in by value, so the caller's quad stays put and can be the starting point for
// several ghosts in a row.
SpriteQuad Moved(SpriteQuad q, float dx, float dy) {
    q.left += dx, q.right += dx, q.top += dy, q.bottom += dy;
    return q;
}

// n is added on every side, so width and height each grow by 2n while the middle stays: a growth
// of 2 makes the quad 4 wider and 4 taller.
SpriteQuad Grown(SpriteQuad q, float n) {
    q.left -= n, q.top -= n, q.right += n, q.bottom += n;
    return q;
}

// Both edges take the same offset, which keeps the difference between top and bottom. Passing a
// different offset per layer gives stacked quads different depth values.
SpriteQuad Deeper(SpriteQuad q, float offset) {
    q.rhwTop += offset, q.rhwBottom += offset;
    return q;
}

// A wandering angle steps 2 degrees toward its target and draws a new one on reaching it.
void Wander(float& current, float& target) {
    // The walk is plain numeric and does not take the short way round: from 350 to 10 it goes down
    // through 340 degrees. Equal angles fall into the other branch, which steps down and redraws.
    if (current < target) {
        current += 2;
        // The target is compared before the angle wraps. At 358 with target 359 the step gives
        // 360, which counts as reached; wrapped to 0 first, it would miss the target.
        if (current >= target) target = static_cast<float>(RandMod(360));
        if (current >= 360) current -= 360;
    } else {
        current -= 2;
        if (current <= target) target = static_cast<float>(RandMod(360));
        if (current < 0) current += 360;
    }
}

// The summon sprite's rim by tint code, in its three variants.
struct Tint {
    int code;
    Rgb variant[3];
};
// Searched in order by SummonTint; a code without a row here gets kSummonGreen.
constexpr Tint kSummonTints[] = {
    {2, {{255, 255, 1}, {255, 255, 51}, {255, 255, 101}}},   {3, {{1, 1, 255}, {51, 51, 255}, {101, 101, 255}}},
    {4, {{255, 1, 1}, {255, 51, 51}, {255, 101, 101}}},      {6, {{255, 1, 255}, {255, 51, 255}, {255, 101, 255}}},
    {7, {{1, 255, 255}, {51, 255, 255}, {101, 255, 255}}},   {8, {{151, 151, 151}, {201, 201, 201}, {255, 255, 255}}},
    {13, {{71, 71, 255}, {101, 101, 255}, {131, 131, 255}}},
};
constexpr Rgb kSummonGreen[3] = {{1, 255, 1}, {51, 255, 51}, {101, 255, 101}};

// A variant other than 0 or 1 is read as the third, so the index stays within the three colours.
// Code 8 with variant 5 gives {255, 255, 255}; code 5 has no row and gives a green.
Rgb SummonTint(int code, int variant) {
    const int v = variant == 0 ? 0 : variant == 1 ? 1 : 2;
    for (const Tint& t : kSummonTints)
        if (t.code == code) return t.variant[v];
    return kSummonGreen[v];
}

}  // namespace

// Steps the fade, moves the three ghost offsets of each band in use, then advances the animation.
// The result is whatever StepActFrame returns; the bands do not decide it.
bool CEffectPrim::ProcessGhostSprite() {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // The alpha is the primitive's: every band in use moves it once.
        if (b.m_tick < 30) {
            // Starting from tick 0 and alpha 0, one band of code 2 gains 3 on each of 29 ticks and
            // ends at 87, short of the cap. Two such bands gain 6 a tick and stop at 100. Other
            // codes stay at a faint 10.
            if (b.m_segDone[0] == 2)
                m_alpha = std::min(m_alpha + 3, 100.0f);
            else
                m_alpha = std::min(m_alpha + 1, 10.0f);
        } else if (b.m_tick > m_duration - 30) {
            // With a duration of 100 the fade-out begins at tick 71. The fade-in is tested first,
            // so on a very short duration it wins wherever the two spans overlap.
            m_alpha = std::max(m_alpha - 3, 0.0f);
        }
        // Slots 0 to 5 hold the current angles and slots 6 to 11 their targets.
        for (int i = 0; i < 6; ++i) Wander(b.m_seg[i], b.m_seg[i + 6]);
        const float r = b.m_radius;
        // The offsets accumulate, by at most r per axis and tick. x and y follow separate angles,
        // so a ghost meanders instead of circling, and the differing signs help to part the three.
        b.m_shift.x += Cos(b.m_seg[0]) * r;
        b.m_shift.y += Sin(b.m_seg[1]) * r;
        b.m_center.x -= Cos(b.m_seg[2]) * r;
        b.m_center.y += Sin(b.m_seg[3]) * r;
        b.m_to.x -= Cos(b.m_seg[4]) * r;
        b.m_to.y -= Sin(b.m_seg[5]) * r;
    }
    // These run once per tick however many bands are in use, after the bands have moved m_alpha.
    UpdateAlpha();
    ShiftSpriteRecords();
    return StepActFrame();
}

void CEffectPrim::RenderGhostSprite(const matrix& view) {
    const CSprRes* spr = GetSprite();
    if (!spr) return;
    const int a = static_cast<int>(m_alpha);
    for (const EffectBand& b : m_band) {
        if (b.m_on == 0 || m_alpha <= 0 || m_copyCount <= 0) continue;
        const Rgb halo = b.m_segDone[0] == 2 ? Rgb{10, 255, 10} : Rgb{100, 255, 100};
        const vector3d offsets[3] = {b.m_shift, b.m_center, b.m_to};
        PlaceSpriteClips(*this, view, vector3d{}, [&](const CSprClip& clip, const SpriteCopy&, SpriteQuad& quad) {
            for (const vector3d& o : offsets) {
                // The offset is added to the placed quad itself, so it counts in the quad's units,
                // not in world units. The clip supplies the colour but its own alpha is replaced
                // by m_alpha.
                SpriteQuad ghost = Deeper(Moved(quad, o.x, o.y), 0.0001f);
                ghost.color = Argb(a, clip.r, clip.g, clip.b);
                DrawSpriteQuad(ghost, spr->m_pal, 0x101);
                // The rim is the same clip 2 larger on each side, with a larger depth offset than
                // its ghost so the two do not share a depth.
                SpriteQuad rim = Deeper(Grown(Moved(quad, o.x, o.y), 2), 0.0002f);
                rim.color = Argb(a, halo.r, halo.g, halo.b);
                DrawSpriteQuad(rim, spr->m_pal, 5);
            }
        });
    }
}

bool CEffectPrim::ProcessSummonSprite() {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // One band climbing from 0 reaches 150 in 30 ticks. The fall takes 30 ticks as well, so it
        // is over about 20 ticks before the duration ends. Each further band in use speeds both
        // up.
        if (b.m_tick < 50)
            m_alpha = std::min(m_alpha + 5, 150.0f);
        else if (b.m_tick > m_duration - 50)
            m_alpha = std::max(m_alpha - 5, 0.0f);
    }
    UpdateAlpha();
    ShiftSpriteRecords();
    return StepActFrame();
}

void CEffectPrim::RenderSummonSprite(const matrix& view) {
    const CSprRes* spr = GetSprite();
    if (!spr) return;
    const int a = static_cast<int>(m_alpha);
    for (const EffectBand& b : m_band) {
        if (b.m_on == 0 || m_alpha <= 0 || m_copyCount <= 0) continue;
        const Rgb rim = SummonTint(b.m_segDone[0], b.m_segDone[1]);
        // A silhouette drops the clip's colours for a flat red and is drawn with the same flags as
        // the rim.
        const bool silhouette = b.m_segDone[2] == 1;
        PlaceSpriteClips(*this, view, vector3d{}, [&](const CSprClip& clip, const SpriteCopy&, SpriteQuad& quad) {
            SpriteQuad body = Deeper(quad, 0.0001f);
            body.color = silhouette ? Argb(a, 255, 1, 1) : Argb(a, clip.r, clip.g, clip.b);
            DrawSpriteQuad(body, spr->m_pal, silhouette ? 5 : 0x101);
            // Body and edge have equal depth offsets here, so their drawing order matters: the
            // edge comes second.
            SpriteQuad edge = Deeper(Grown(quad, 1), 0.0001f);
            edge.color = Argb(a, rim.r, rim.g, rim.b);
            DrawSpriteQuad(edge, spr->m_pal, 5);
        });
    }
}

// Copies position and action from m_master every tick, so a master must be set. The remainder by 8
// keeps a non-negative action within 0..7.
bool CEffectPrim::ProcessFollowSprite() {
    m_pos = m_master->m_pos;
    m_curAction = m_master->m_curAction % 8;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // With no band in use m_alpha keeps its earlier value.
        m_alpha = 255;
    }
    UpdateAlpha();
    ShiftSpriteRecords();
    return StepActFrame();
}

void CEffectPrim::RenderFollowSprite(const matrix& view) {
    const CSprRes* spr = GetSprite();
    if (!spr) return;
    for (const EffectBand& b : m_band) {
        if (b.m_on == 0 || m_alpha <= 0 || m_copyCount <= 0) continue;
        PlaceSpriteClips(*this, view, vector3d{}, [&](const CSprClip& clip, const SpriteCopy&, SpriteQuad& quad) {
            // m_alpha only decides whether anything is drawn; the quad's own alpha comes from the
            // clip.
            SpriteQuad q = Deeper(quad, 0.001f);
            q.color = Argb(clip.a, clip.r, clip.g, clip.b);
            DrawSpriteQuad(q, spr->m_pal, static_cast<uint32_t>(m_renderFlags));
        });
    }
}

bool CEffectPrim::ProcessSpreadSprite() {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        // The heading never changes here, so each band's point leaves in a straight line on the
        // ground plane, m_seg[0] units a tick. At angle 90 and speed 0.5, z grows by 0.5 and x
        // stays.
        b.m_center.x += Cos(b.m_startAngle) * b.m_seg[0];
        b.m_center.z += Sin(b.m_startAngle) * b.m_seg[0];
    }
    return ProcessDriftingSprite(true);
}

void CEffectPrim::RenderSpreadSprite(const matrix& view) {
    const CSprRes* spr = GetSprite();
    if (!spr || m_copyCount <= 0) return;
    for (const EffectBand& b : m_band) {
        const int code = b.m_segDone[0];
        PlaceSpriteClips(*this, view, b.m_center, [&](const CSprClip& clip, const SpriteCopy&, SpriteQuad& quad) {
            // Both alphas derive from the clip, not from m_alpha: a clip alpha of 255 gives 216
            // for the body and 127 for the rim.
            const int a1 = static_cast<int>(0.85f * static_cast<float>(clip.a));
            const int a2 = static_cast<int>(0.5f * static_cast<float>(clip.a));
            // Code 0 keeps the clip's colour with a reddish rim; every other code (941
            // passes 4) draws both quads blue, as code 1 does.
            SpriteQuad body = Deeper(quad, 0.0001f);
            body.color = code == 0 ? Argb(a1, clip.r, clip.g, clip.b) : Argb(a1, 55, 55, 255);
            DrawSpriteQuad(body, spr->m_pal, 5);
            SpriteQuad rim = Deeper(Grown(quad, 4), 0.0002f);
            rim.color = code == 0 ? Argb(a2, clip.r, 55, 55) : Argb(a2, 55, 55, 255);
            DrawSpriteQuad(rim, spr->m_pal, 5);
        });
    }
}
