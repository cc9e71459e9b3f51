/*
 * Answers yes or no to box and ray overlap questions and supplies small numeric helpers for
 * texture scale, linear mapping, line side and random picks. The functions keep no state of their
 * own and call each other only through the two axis helpers above them.
 */
#include "world/geometry.h"

#include <cmath>
#include <cstdlib>

#include "render/texture.h"

namespace {

float Component(const vector3d& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

vector3d WorldAxis(int i) { return {i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f}; }

}  // namespace

bool BoxIntersectsOrientedBox(const AABox& box, const box3d& obb) {
    const vector3d centre = (box.min + box.max) * 0.5f;
    const vector3d half = (box.max - box.min) * 0.5f;
    const vector3d t = obb.center - centre;
    vector3d axes[15];
    int n = 0;
    for (int j = 0; j < 3; ++j) axes[n++] = obb.axis[j];
    // With two parallel edges the cross product below is the zero vector; both sides of the test
    // are then 0, so such an axis cannot separate the boxes.
    for (int i = 0; i < 3; ++i) axes[n++] = WorldAxis(i);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes[n++] = Cross(WorldAxis(i), obb.axis[j]);
    for (const vector3d& l : axes) {
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) ra += Component(half, i) * std::fabs(Component(l, i));
        for (int j = 0; j < 3; ++j) rb += obb.extent[j] * std::fabs(Dot(obb.axis[j], l));
        if (std::fabs(Dot(t, l)) - (ra + rb) > 0.000001f) return false;
    }
    return true;
}

bool RayIntersectsBox(const QueryRay& ray, const AABox& box) {
    float tNear = -999999.0f, tFar = 999999.0f;
    for (int i = 0; i < 3; ++i) {
        const float c = (Component(box.min, i) + Component(box.max, i)) * 0.5f;
        const float h = Component(box.max, i) - c;
        const float e = c - Component(ray.origin, i);
        const float d = Component(ray.dir, i);
        if (std::fabs(d) > 0.00001f) {
            float t1 = (e - h) / d, t2 = (e + h) / d;
            // A negative direction meets the far face first, so the two distances are put in
            // order.
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tNear) tNear = t1;
            if (t2 < tFar) tFar = t2;
            // A negative exit distance means the whole box lies behind the origin.
            if (tFar < tNear || tFar < 0.0f) return false;
        } else if (e < -0.7f * h || e > 0.7f * h) {
            return false;
        }
    }
    // tNear is not positive when the origin is inside the box, and the exit distance is measured
    // instead.
    return !(ray.length < (tNear > 0.0f ? tNear : tFar));
}

float TexUScale(const CTexture* texture) {
    if (!texture || texture->m_width == 0) return 1.0f;
    return static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->m_width);
}

float TexVScale(const CTexture* texture) {
    if (!texture || texture->m_height == 0) return 1.0f;
    return static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->m_height);
}

float LinearMap(float a, float b, float c, float d, float e) {
    const float f = (c - a) / (b - a);
    return (1.0f - f) * d + f * e;
}

int SideOfLine(float a, float b, float c, float d, float e, float f) {
    return (e - a) * (d - b) - (c - a) * (f - b) > 0.0f ? 1 : 0;
}

int RandomBelow(int n) { return n > 0 ? std::rand() % n : 0; }
