/*
 * Turns in-memory model descriptions into the bytes of .rsm and .rsx files, and builds a cube node
 * to put in them. WriteRsm and WriteRsx append to one ByteWriter strictly in file order, so the
 * order of calls is the format, and the version numbers decide which optional fields appear.
 * Nothing here checks that indices, counts and frame sets agree; that is left to the caller.
 */
#include "tools/model_writer.h"

#include "platform/base/byte_io.h"

#include <utility>

namespace tol::tools {

namespace {

constexpr size_t kNameSize = 40;

void WriteVector(ByteWriter& out, const vector3d& v) { out.f32(v.x).f32(v.y).f32(v.z); }

// A declared count replaces the number in the file but not the loop after it: three textures with
// a declared count of 5 give the number 5 and then three name slots.
int32_t Count(const std::optional<int32_t>& declared, size_t actual) {
    return declared.value_or(static_cast<int32_t>(actual));
}

void WriteIndices(ByteWriter& out, const std::vector<int32_t>& indices, const std::optional<int32_t>& declared) {
    out.i32(Count(declared, indices.size()));
    for (int32_t i : indices) out.i32(i);
}

void WriteFace(ByteWriter& out, const C3dFace& face, bool withGroup) {
    for (uint16_t v : face.vertIdx) out.u16(v);
    for (uint16_t t : face.tvertIdx) out.u16(t);
    out.u16(face.texIdx).u16(face.padding).i32(face.twoSide);
    if (withGroup) out.i32(face.smoothGroup);
}

void WriteTexVertex(ByteWriter& out, const C3dTexVertex& t, bool withColor) {
    if (withColor) out.u32(t.color);
    out.f32(t.u).f32(t.v);
}

template <typename Key>
void WriteKeys(ByteWriter& out, const std::vector<Key>& keys, const std::optional<int32_t>& declared);

template <>
void WriteKeys(ByteWriter& out, const std::vector<CPosKey>& keys, const std::optional<int32_t>& declared) {
    out.i32(Count(declared, keys.size()));
    for (const CPosKey& k : keys) out.i32(k.frame).f32(k.px).f32(k.py).f32(k.pz);
}

template <>
void WriteKeys(ByteWriter& out, const std::vector<CRotKey>& keys, const std::optional<int32_t>& declared) {
    out.i32(Count(declared, keys.size()));
    for (const CRotKey& k : keys) out.i32(k.frame).f32(k.q.x).f32(k.q.y).f32(k.q.z).f32(k.q.w);
}

void WriteRsmNode(ByteWriter& out, const RsmNode& node, uint8_t minor) {
    // Minor 1 alone drops the texture vertex colour and the smoothing group; minor 0 writes both,
    // as do 2 and later.
    const bool oneOne = minor == 1;
    out.fixedString(node.name, kNameSize).fixedString(node.parent, kNameSize);
    WriteIndices(out, node.textures, node.declaredTextures);
    for (const auto& row : node.offset.m)
        for (float value : row) out.f32(value);
    WriteVector(out, node.pos);
    out.f32(node.rotAngle);
    WriteVector(out, node.rotAxis);
    WriteVector(out, node.scale);
    out.i32(Count(node.declaredVertices, node.vertices.size()));
    for (const vector3d& v : node.vertices) WriteVector(out, v);
    out.i32(Count(node.declaredTVertices, node.tvertices.size()));
    for (const C3dTexVertex& t : node.tvertices) WriteTexVertex(out, t, !oneOne);
    out.i32(Count(node.declaredFaces, node.faces.size()));
    for (const C3dFace& face : node.faces) WriteFace(out, face, !oneOne);
    // Position keys have one place per version: here in the node from minor 5, otherwise once
    // after all nodes, from mainPosKeys in WriteRsm. Keys held in the other place are silently
    // left out.
    if (minor >= 5) WriteKeys(out, node.posKeys, node.declaredPosKeys);
    WriteKeys(out, node.rotKeys, node.declaredRotKeys);
}

}  // namespace

std::vector<uint8_t> WriteRsm(const RsmFile& rsm) {
    ByteWriter out;
    out.bytes(rsm.magic).u8(rsm.major).u8(rsm.minor).i32(rsm.animLen).i32(rsm.shadeType);
    if (rsm.minor >= 4) out.u8(rsm.alpha);
    out.zeros(16);
    out.i32(Count(rsm.declaredTextures, rsm.textures.size()));
    for (const std::string& name : rsm.textures) out.fixedString(name, kNameSize);
    out.fixedString(rsm.mainNode, kNameSize);
    out.i32(Count(rsm.declaredNodes, rsm.nodes.size()));
    for (const RsmNode& node : rsm.nodes) WriteRsmNode(out, node, rsm.minor);
    if (rsm.minor < 5) WriteKeys(out, rsm.mainPosKeys, rsm.declaredMainPosKeys);
    // Below minor 2 no records follow the count, so a 1.1 file given two boxes holds the number 2
    // and then ends.
    out.i32(Count(rsm.declaredBoxes, rsm.volumeBoxes.size()));
    if (rsm.minor >= 2)
        for (const C3dVolumeBox& box : rsm.volumeBoxes) {
            WriteVector(out, box.m_size);
            WriteVector(out, box.m_pos);
            WriteVector(out, box.m_rot);
            if (rsm.minor >= 3) out.i32(box.m_flag);
        }
    return out.data();
}

std::vector<uint8_t> WriteRsx(const RsxFile& rsx) {
    ByteWriter out;
    // A copy, because the field is exactly four bytes: longer text is cut and shorter text filled
    // with zero bytes, which keeps the version at offsets 4 and 5.
    std::string signature = rsx.signature;
    signature.resize(4, '\0');
    out.bytes(signature).u8(rsx.major).u8(rsx.minor);
    if (rsx.major == 1 && rsx.minor >= 2) {
        out.f32(rsx.headerFloat);
        WriteVector(out, rsx.headerVector);
    }
    // This tests for 1.3 exactly, so the default 1.4 carries the float and vector above but not
    // this word.
    if (rsx.major == 1 && rsx.minor == 3) out.i32(rsx.headerInt);
    out.i32(rsx.shadeType).i32(rsx.frames).i32(rsx.headerWord).zeros(16);
    out.i32(Count(rsx.declaredTextures, rsx.textures.size()));
    for (const std::string& name : rsx.textures) out.fixedString(name, kNameSize);
    out.fixedString(rsx.mainNode, kNameSize);
    out.i32(Count(rsx.declaredNodes, rsx.nodes.size()));
    for (const RsxNode& node : rsx.nodes) {
        out.u32(node.openGuard);
        out.fixedString(node.name, kNameSize).fixedString(node.parent, kNameSize);
        WriteIndices(out, node.textures, node.declaredTextures);
        // Taken from the first frame, while the loop below writes each frame at its own size. A
        // consistent file needs frames of equal size, as many as rsx.frames states in the header.
        out.i32(Count(node.declaredVertices, node.frames.empty() ? 0 : node.frames.front().size()));
        for (const auto& frame : node.frames)
            for (const vector3d& v : frame) WriteVector(out, v);
        out.i32(Count(node.declaredTVertices, node.tvertices.empty() ? 0 : node.tvertices.front().size()));
        out.i32(node.shared);
        for (const auto& set : node.tvertices)
            for (const C3dTexVertex& t : set) WriteTexVertex(out, t, true);
        out.i32(Count(node.declaredFaces, node.faces.size()));
        for (const C3dFace& face : node.faces) WriteFace(out, face, true);
        out.u32(node.closeGuard);
    }
    return out.data();
}

C3dFace MakeFace(const std::array<uint16_t, 3>& vertices, const std::array<uint16_t, 3>& tvertices, uint16_t texIdx,
                 int32_t smoothGroup, int32_t twoSide) {
    C3dFace face;
    for (int k = 0; k < 3; ++k) {
        face.vertIdx[k] = vertices[k];
        face.tvertIdx[k] = tvertices[k];
    }
    face.texIdx = texIdx;
    face.smoothGroup = smoothGroup;
    face.twoSide = twoSide;
    return face;
}

RsmNode CubeNode(const std::string& name, int (*group)(int side)) {
    RsmNode node;
    node.name = name;
    // Corner i has x, y, z = +1 where bits 0, 1, 2 of i are set, else -1.
    for (int i = 0; i < 8; ++i)
        node.vertices.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    node.tvertices.push_back({});
    for (int side = 0; side < 6; ++side) {
        // The quotient picks the axis and the remainder its end. Side 3 gives axis 1, bit 2 and
        // fixed 2: the y = +1 side, with corners 2, 3, 6 and 7.
        const int axis = side / 2;
        const int bit = 1 << axis;
        const int fixed = side % 2 ? bit : 0;
        // Each side is split along the diagonal of its two corners with an even number
        // of set bits, so that every corner meets its three sides the same number of
        // times and a smooth corner normal points along the cube's diagonal.
        int even[2], odd[2], ne = 0, no = 0;
        // Fixing one bit leaves four corners, two of each parity, so both arrays are filled
        // exactly. Side 3 gives even 3, 6 and odd 2, 7, hence triangles 3-6-2 and 3-6-7.
        for (int i = 0; i < 8; ++i) {
            if ((i & bit) != fixed) continue;
            if (__builtin_popcount(static_cast<unsigned>(i)) % 2 == 0)
                even[ne++] = i;
            else
                odd[no++] = i;
        }
        for (int k = 0; k < 2; ++k) {
            C3dFace face;
            face.vertIdx[0] = static_cast<uint16_t>(even[0]);
            face.vertIdx[1] = static_cast<uint16_t>(even[1]);
            face.vertIdx[2] = static_cast<uint16_t>(odd[k]);
            // The reader's normal is (c - b) x (c - a); turn the face outward.
            const vector3d& a = node.vertices[face.vertIdx[0]];
            const vector3d& b = node.vertices[face.vertIdx[1]];
            const vector3d& c = node.vertices[face.vertIdx[2]];
            // The cube is centred on the origin, so a + b + c points outward and a negative
            // product means an inward normal, which exchanging two corners reverses. On side 3 the
            // first triangle gives 12 and stays; the second gives -12 and becomes 6-3-7.
            if (Dot(Cross(c - b, c - a), a + b + c) < 0) std::swap(face.vertIdx[0], face.vertIdx[1]);
            // Called once per triangle, so twice per side; group has to answer the same both times
            // to keep a side in one group.
            face.smoothGroup = group(side);
            node.faces.push_back(face);
        }
    }
    return node;
}

}  // namespace tol::tools
