// Exact tests of the world's culling, picking and quadtree code, and the small numeric
// helpers beside them.
#pragma once

#include <cstdint>

#include "render/math/math3d.h"

class CTexture;

// An axis-aligned box.
struct AABox {
    vector3d min;
    vector3d max;
};

// The ray of a quadtree query: origin, unit direction and length.
struct QueryRay {
    vector3d origin;
    vector3d dir;
    float length = 0.0f;
};

// Separating-axis test over the fifteen axes; touching boxes intersect.
bool BoxIntersectsOrientedBox(const AABox& box, const box3d& obb);
// Slab test. A ray parallel to a slab must pass within 70 % of its half extent of the
// box's centre; a hit needs the entry (or, from inside, the exit) within the length.
bool RayIntersectsBox(const QueryRay& ray, const AABox& box);

// The used fraction of a texture's surface (1 for no texture or no surface size).
float TexUScale(const CTexture* texture);
float TexVScale(const CTexture* texture);

// a when b > a, else b.
inline float MinFloat(float a, float b) { return b > a ? a : b; }
// With f = (c - a) / (b - a): (1 - f) d + f e.
float LinearMap(float a, float b, float c, float d, float e);
// 1 when (e, f) lies on the positive side of the line from (a, b) to (c, d).
int SideOfLine(float a, float b, float c, float d, float e, float f);
// A random integer below n; 0 for n <= 0.
int RandomBelow(int n);
