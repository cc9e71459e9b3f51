// How a sprite kind's copies become screen rectangles: each copy's point projected, each
// clip of the current act frame placed by its offset, size, zoom and mirror flag and
// the copy's scale, and clips off the screen dropped. The kinds that draw extra passes
// around a clip (halos, shifted ghosts) take the placed rectangle from here.
#pragma once

#include <utility>

#include "actor/render_object.h"
#include "effect/primitives/effect_prim.h"
#include "render/renderer.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"

namespace prim {

// fn(clip, copy, quad) for every clip on the screen, the quad's rectangle, depths (without
// a depth offset), rotation and image set, its colour left to fn. shift moves every
// copy's point in the world first.
template <class Fn>
void PlaceSpriteClips(CEffectPrim& p, const matrix& view, const vector3d& shift, Fn&& fn) {
    const CSprRes* spr = p.GetSprite();
    const CActRes* act = p.GetAct();
    if (!spr || !act || !g_renderer) return;
    const CMotion* motion = act->GetMotion(p.m_curAction, p.m_curMotion);
    if (!motion) return;
    const float screenW = static_cast<float>(g_renderer->m_width), screenH = static_cast<float>(g_renderer->m_height);
    for (int i = 0; i < p.CopyCount(); ++i) {
        const SpriteCopy& copy = p.m_spriteRec[i];
        const vector3d at = copy.m_pos + shift;
        const float depth = at.x * view.m[0][2] + at.y * view.m[1][2] + at.z * view.m[2][2] + view.m[3][2];
        float sx = 0, sy = 0, rhw = 0;
        g_renderer->ProjectPoint(at, view, &sx, &sy, &rhw);
        const float k = g_renderer->GetProjectedScale(rhw), s = copy.m_scale;
        for (const CSprClip& clip : motion->sprClips) {
            // An image index the sprite does not hold draws nothing.
            const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
            if (!image) continue;
            const float width = static_cast<float>(image->width) * (image->isHalfW ? 2.0f : 1.0f);
            const float height = static_cast<float>(image->height) * (image->isHalfH ? 2.0f : 1.0f);
            SpriteQuad quad;
            quad.top = sy + static_cast<float>(clip.y) * s * clip.zoomy * k;
            quad.bottom = sy + (static_cast<float>(clip.y) + height) * s * clip.zoomy * k;
            if (!(quad.top < screenH && quad.bottom > 0)) continue;
            quad.left = sx + static_cast<float>(clip.x) * s * clip.zoomx * k;
            quad.right = sx + (static_cast<float>(clip.x) + width) * s * clip.zoomx * k;
            if (!(quad.left < screenW && quad.right > 0)) continue;
            if (clip.flags & 1) std::swap(quad.left, quad.right);
            quad.rhwTop = 1.0f / (depth + g_rhwSlopeUp * (quad.top - sy));
            quad.rhwBottom = 1.0f / (depth + g_rhwSlopeUp * (quad.bottom - sy));
            quad.angle = static_cast<float>(clip.angle) + p.m_roll;
            quad.image = image;
            fn(clip, copy, quad);
        }
    }
}

}  // namespace prim
