// Textured quads over the screen, as every mode draws its overlays (CMode::DrawTexture
// and its sprites): transparent, without depth, in the interface list.
#pragma once

#include <cstdint>

class CTexture;

// One quad; corners and texture coordinates in strip order (top-left, top-right,
// bottom-left, bottom-right). Needs the renderer.
void SubmitScreenQuad(CTexture* texture, const float xs[4], const float ys[4], float z, float rhw, uint32_t colour,
                      float u0, float v0, float u1, float v1);

// A quad over an integer screen rectangle (left, top, right, bottom), turned by angle
// degrees about its centre; s0, t0, s1, t1 address the used part of the texture,
// which is rounded up to the device's sizes. A null texture is the default one;
// nothing is drawn without a renderer.
void DrawScreenTexture(int left, int top, int right, int bottom, float angle, float rhw, uint32_t colour,
                       CTexture* texture, float s0, float t0, float s1, float t1);
