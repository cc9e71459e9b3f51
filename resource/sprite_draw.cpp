/*
 * Draws one motion of an action as screen quads, one per clip and in list order. Each clip's
 * corners come from its offset, its zoom and the full image size; the texture is the image's own
 * for 32-bit images and one from the renderer for palette images. The corners are then shifted or
 * turned about the given point. Clips without an image are skipped and not counted.
 */
#include "resource/sprite_draw.h"

#include <utility>

#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/screen_quad.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"

namespace {

constexpr float kSpriteZ = 1.0e-6f;
constexpr float kSpriteRhw = 0.9999989867f;

}  // namespace

int DrawActSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int motion, float zoom, float angle,
                  uint32_t colour) {
    if (!g_renderer || !act || !spr) return 0;
    const CMotion* mo = act->GetMotion(action, motion);
    if (!mo) return 0;
    int drawn = 0;
    for (const CSprClip& clip : mo->sprClips) {
        const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
        if (!image) continue;
        // Undoes halving so that the quad keeps its size: a stored width of 12 with the flag set
        // gives 24.
        const int fullW = image->width * (1 + image->isHalfW), fullH = image->height * (1 + image->isHalfH);
        float L = zoom * static_cast<float>(clip.x) * clip.zoomx;
        float R = zoom * static_cast<float>(clip.x + fullW - 1) * clip.zoomx;
        const float T = zoom * static_cast<float>(clip.y) * clip.zoomy;
        const float B = zoom * static_cast<float>(clip.y + fullH - 1) * clip.zoomy;

        CTexture* tex = nullptr;
        float uv[4] = {0, 0, 1, 1};
        if (clip.clipType == SPR_32BIT) {
            tex = image->tex;
            if (tex && tex->m_width && tex->m_height) {
                // The picture may fill only part of its texture: 48 used of 64 ends at 0.75.
                uv[2] = static_cast<float>(tex->m_usedWidth) / tex->m_width;
                uv[3] = static_cast<float>(tex->m_usedHeight) / tex->m_height;
            }
        } else {
            const SpriteImageRef ref{image, image->width, image->height, image->spriteBits.data(),
                                     image->spriteBits.size()};
            tex = g_renderer->FindSpriteTexture(ref, spr->m_pal, uv);
            // Adds the image only after a failed lookup; whichever call finds the texture also
            // receives uv to fill.
            if (!tex) tex = g_renderer->AddSpriteTexture(ref, spr->m_pal, uv);
        }
        if (!tex) tex = &g_defaultTexture;

        float xs[4], ys[4];
        if (angle == 0.0f) {
            // Mirrors by swapping the x edges while the texture coordinates stay as they are.
            if (clip.flags & 1) std::swap(L, R);
            const float ox[4] = {L, R, L, R}, oy[4] = {T, T, B, B};
            for (int i = 0; i < 4; ++i) {
                xs[i] = x + ox[i] + 0.5f;
                ys[i] = y + oy[i] + 0.5f;
            }
        } else {
            // Drops the fraction, so 45.9 turns by 45.
            const int deg = static_cast<int>(angle);
            const float c = CosTable(deg), s = SinTable(deg);
            const float ox[4] = {L, R, L, R}, oy[4] = {T, T, B, B};
            for (int i = 0; i < 4; ++i) {
                // With c = 0 and s = 1, the offset (10, 0) turns to (0, 10).
                xs[i] = x + ox[i] * c - oy[i] * s + 0.5f;
                ys[i] = y + ox[i] * s + oy[i] * c + 0.5f;
            }
        }
        SubmitScreenQuad(tex, xs, ys, kSpriteZ, kSpriteRhw, colour, uv[0], uv[1], uv[2], uv[3]);
        ++drawn;
    }
    return drawn;
}
