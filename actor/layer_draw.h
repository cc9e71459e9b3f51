// What the layered drawings (player characters, mercenaries) share with each other:
// placing one clip's quad and colouring it.
#pragma once

#include <cstdint>

#include "actor/render_object.h"

struct CSprClip;

// A clip's quad around the projected point (sx, sy) at scale (zx, zy), offset by
// (dx, dy) sprite pixels; a mirrored clip exchanges left and right.
SpriteQuad PlaceClip(const CSprClip& clip, const SprImage* image, float sx, float sy, float zx, float zy, float dx,
                     float dy);
// The clip's colour times the object's colour and the ground light.
uint32_t ModulateClip(const CSprClip& clip, uint32_t color, float lr, float lg, float lb);
// The view-space depth and the rhw of a quad's two rows, as the sprite drawing gives them.
void SetQuadDepth(SpriteQuad& q, const CRenderObject& object, float sy, float z0, int depthIndex);
