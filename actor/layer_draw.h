// What the layered drawings (player characters, mercenaries) share with each other:
// placing one clip's quad and colouring it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "actor/render_object.h"

#include "resource/act_res.h"
#include "resource/spr_res.h"

// A clip's quad around the projected point (sx, sy) at scale (zx, zy), offset by
// (dx, dy) sprite pixels; a mirrored clip exchanges left and right. Inline: each
// layer of each character places its clip every frame, on screen or not.
inline SpriteQuad PlaceClip(const CSprClip& clip, const SprImage* image, float sx, float sy, float zx, float zy,
                            float dx, float dy) {
    const float w = static_cast<float>(image->width) * static_cast<float>(image->isHalfW + 1);
    const float h = static_cast<float>(image->height) * static_cast<float>(image->isHalfH + 1);
    const float ox = static_cast<float>(clip.x) + dx, oy = static_cast<float>(clip.y) + dy;
    SpriteQuad q;
    q.image = image;
    q.top = sy + zy * oy;
    q.bottom = sy + zy * (oy + h) + 1.0f;
    if (clip.flags & 1) {
        q.left = sx + zx * (ox + w);
        q.right = sx + zx * ox + 1.0f;
    } else {
        q.left = sx + zx * ox;
        q.right = sx + zx * (ox + w) + 1.0f;
    }
    return q;
}
// The clip's colour times the object's colour and the ground light. Inline: every
// layer of every character drawn colours its clip.
inline uint32_t ModulateClip(const CSprClip& clip, uint32_t color, float lr, float lg, float lb) {
    auto ch = [](int clipByte, int objByte, float f) {
        return std::clamp(static_cast<int>(static_cast<float>(clipByte) * (static_cast<float>(objByte) * f) / 255.0f),
                          0, 255);
    };
    const int a = clip.a * static_cast<int>(color >> 24) / 255;
    const int r = ch(clip.r, (color >> 16) & 0xFF, lr);
    const int g = ch(clip.g, (color >> 8) & 0xFF, lg);
    const int b = ch(clip.b, color & 0xFF, lb);
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}
// The view-space depth and the rhw of a quad's two rows, as the sprite drawing gives them.
void SetQuadDepth(SpriteQuad& q, const CRenderObject& object, float sy, float z0, int depthIndex);
