// Point queries on a placed model's volume boxes.
#include <cmath>

#include "world/model.h"

// The distances compare as whole units; a box of a broken file may give a value no int
// holds, which counts as the nearest one that does.
static int TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}
namespace {

// The corner triples of a box's surface triangles, as the height query walks them.
constexpr int kBoxTriangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {5, 4, 7}, {7, 6, 5}, {1, 5, 6}, {6, 2, 1},
                                      {4, 0, 3}, {3, 7, 4}, {4, 5, 1}, {1, 0, 4}, {3, 2, 6}, {6, 7, 3}};

bool Inside(const VolumeBox& box, const vector3d& q) {
    return -box.size.x <= q.x && q.x <= box.size.x && -box.size.y <= q.y && q.y <= box.size.y && -box.size.z <= q.z &&
           q.z <= box.size.z;
}

float EdgeSide(float px, float pz, const vector3d& a, const vector3d& b) {
    return (px - a.x) * (b.z - a.z) - (b.x - a.x) * (pz - a.z);
}

}  // namespace

bool C3dModelInstance::IsInsideVolume(const vector3d& p) {
    if (m_dirty) UpdateMatrix();
    const vector3d local = m_invWorldMatrix.TransformPoint(p);
    for (const auto& box : m_volumeBoxes)
        if (Inside(*box, box->invBoxMatrix.TransformPoint(local))) return true;
    return false;
}

void C3dModelInstance::PushOutOfVolume(vector3d& p) {
    if (m_dirty) UpdateMatrix();
    const vector3d local = m_invWorldMatrix.TransformPoint(p);
    for (const auto& box : m_volumeBoxes) {
        vector3d q = box->invBoxMatrix.TransformPoint(local);
        if (!Inside(*box, q)) continue;
        if (box->topFlag) {
            // Just above the top face (y grows downward).
            q.y = -box->size.y - 0.5f;
        } else if (TruncToInt(std::fabs(box->size.x) - std::fabs(q.x)) <
                   TruncToInt(std::fabs(box->size.z) - std::fabs(q.z))) {
            q.x = q.x < 0.0f ? -box->size.x - 0.5f : box->size.x + 0.5f;
        } else {
            q.z = q.z < 0.0f ? -box->size.z - 0.5f : box->size.z + 0.5f;
        }
        const vector3d out = m_worldMatrix.TransformPoint(box->boxMatrix.TransformPoint(q));
        if (box->topFlag) {
            p.y = out.y;
        } else {
            p = out;
        }
        return;
    }
}

void C3dModelInstance::GetVolumeHeight(const vector3d& p, float& height) {
    if (m_dirty) UpdateMatrix();
    const bool mirrored = IsMirrored();
    for (const auto& box : m_volumeBoxes)
        for (const auto& tri : kBoxTriangles) {
            const vector3d& a = box->corners[tri[0]];
            const vector3d& b = box->corners[mirrored ? tri[2] : tri[1]];
            const vector3d& c = box->corners[mirrored ? tri[1] : tri[2]];
            if (!(EdgeSide(p.x, p.z, a, b) > 0.0f && EdgeSide(p.x, p.z, b, c) > 0.0f &&
                  EdgeSide(p.x, p.z, c, a) > 0.0f))
                continue;
            // The plane's height over (x, z): the edges span it, so its normal has a y part.
            const vector3d n = Cross(b - a, c - a);
            if (n.y == 0.0f) continue;
            const float y = a.y - (n.x * (p.x - a.x) + n.z * (p.z - a.z)) / n.y;
            if (y > p.y - 1.0f && y < height) height = y;
        }
}
