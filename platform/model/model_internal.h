// What the parts of the model runtime share: the loaded file and the small matrix
// arithmetic of poses and skinning.
#pragma once

#include "platform/model/model.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace tol::model {

struct FileData : std::enable_shared_from_this<FileData> {
    std::array<std::vector<uint8_t>, kSectionCount> sections;
    std::array<bool, kSectionCount> present{};
    FileInfo info;

    // Empty when the section has been freed (or the payload is empty).
    std::span<const uint8_t> Bytes(const Payload& p) const {
        if (p.section >= static_cast<uint32_t>(kSectionCount) || !present[p.section]) return {};
        const std::vector<uint8_t>& s = sections[p.section];
        if (p.offset > s.size() || p.size > s.size() - p.offset) return {};
        return {s.data() + p.offset, p.size};
    }
};

struct File {
    std::shared_ptr<FileData> data;
};

inline uint32_t LoadU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline float LoadF32(const uint8_t* p) { return std::bit_cast<float>(LoadU32(p)); }
inline void StoreF32(uint8_t* p, float v) {
    const uint32_t u = std::bit_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

// Byte offsets of a vertex type's members; -1 where it has none.
struct VertexLayout {
    uint32_t stride;
    int position;
    int weights;
    int indices;
    int normal;
    int uv;
};
VertexLayout LayoutOf(VertexType type);

// a then b.
Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b);
// Scale, then rotation, then translation.
Matrix4x4 TransformMatrix(const Transform& t);
// false (and the identity) for a matrix whose 3x3 part cannot be inverted.
bool AffineInverse(const Matrix4x4& m, Matrix4x4& out);

bool SameName(const std::string& a, const std::string& b);

}  // namespace tol::model
