/*
 * Serialises a ModelFile into one run of bytes, with a separate ByteWriter for each section.
 * Records with names, counts and links go to the main section in a fixed order, while pixels,
 * vertices and indices go to payload sections and leave their offset behind in the main one. The
 * header and section table are built last, because they need the final section sizes. TwoBoneModel
 * and BendAnimation build sample input; the animation is returned on its own, so a caller appends
 * it to a ModelFile before writing.
 */
#include "tools/granny_writer.h"

#include "platform/base/byte_io.h"

#include <type_traits>

#include <cmath>

namespace tol::tools {

namespace {

// The length takes 16 bits, so s must not exceed 65535 bytes for the count to match what follows.
void Text(ByteWriter& w, const std::string& s) {
    w.u16(static_cast<uint16_t>(s.size()));
    w.bytes(s);
}

void Floats(ByteWriter& w, const float* v, int n) {
    for (int i = 0; i < n; ++i) w.f32(v[i]);
}

void WriteTransform(ByteWriter& w, const model::Transform& t) {
    Floats(w, t.position, 3);
    Floats(w, t.orientation, 4);
    Floats(w, t.scale, 3);
}

// N is the number of floats in the key's value and must fit Key: 3 for VectorKey, 4 for
// QuaternionKey. A curve of two quaternion keys takes 4 + 2 * (4 + 16) = 44 bytes; an empty one is
// just a count of 0.
template <typename Key, int N>
void Curve(ByteWriter& w, const std::vector<Key>& keys) {
    w.u32(static_cast<uint32_t>(keys.size()));
    for (const Key& k : keys) {
        w.f32(k.time);
        Floats(w, k.value, N);
    }
}

// Appends bytes to a payload section; the offset written into the main section.
uint32_t Append(ByteWriter& section, const void* bytes, size_t n) {
    // The offset is taken before the bytes go in and counts from the start of the section, so it
    // holds wherever the section lands in the file.
    const auto offset = static_cast<uint32_t>(section.size());
    section.bytes(bytes, n);
    return offset;
}

template <typename V>
void Vertices(ByteWriter& w, const std::vector<V>& v) {
    for (const V& x : v) {
        Floats(w, x.position, 3);
        // The constexpr tests let one template serve vertex types that lack the skipped fields. A
        // vertex takes 32 bytes as PNT332, 40 as PWNT3432 and 32 as PWN343.
        if constexpr (!std::is_same_v<V, model::PNT332Vertex>) {
            w.bytes(x.boneWeights, 4);
            w.bytes(x.boneIndices, 4);
        }
        Floats(w, x.normal, 3);
        if constexpr (!std::is_same_v<V, model::PWN343Vertex>) Floats(w, x.uv, 2);
    }
}

}  // namespace

std::vector<uint8_t> WriteModelFile(const ModelFile& file) {
    std::array<ByteWriter, model::kSectionCount> s;
    ByteWriter& w = s[model::kSectionMain];

    w.u32(static_cast<uint32_t>(file.textures.size()));
    for (const ModelTexture& t : file.textures) {
        Text(w, t.fromFileName);
        w.u32(t.type).u32(t.encoding).u32(t.width).u32(t.height);
        w.u32(static_cast<uint32_t>(t.images.size()));
        for (const auto& image : t.images) {
            w.u32(static_cast<uint32_t>(image.size()));
            // The main section gets a level's offset but no byte count; two levels of 8 bytes in a
            // fresh section get 0 and 8.
            for (const auto& level : image) w.u32(Append(s[model::kSectionTextures], level.data(), level.size()));
        }
    }

    w.u32(static_cast<uint32_t>(file.materials.size()));
    for (const ModelMaterial& m : file.materials) {
        Text(w, m.name);
        w.u32(static_cast<uint32_t>(m.maps.size()));
        for (const ModelMaterialMap& map : m.maps) w.u32(map.usage).i32(map.texture);
    }

    w.u32(static_cast<uint32_t>(file.skeletons.size()));
    for (const ModelSkeleton& sk : file.skeletons) {
        Text(w, sk.name);
        w.u32(sk.declaredBones.value_or(static_cast<uint32_t>(sk.bones.size())));
        for (const ModelBone& b : sk.bones) {
            Text(w, b.name);
            w.i32(b.parent);
            WriteTransform(w, b.transform);
        }
    }

    w.u32(static_cast<uint32_t>(file.meshes.size()));
    for (const ModelMesh& m : file.meshes) {
        const auto type = static_cast<model::VertexType>(m.type);
        // The range test comes first, so VertexHasWeights is asked about known types alone. An
        // unknown type counts as not rigid, writes no vertices, and still puts its indices in the
        // deformable section.
        const bool rigid = m.type < model::kVertexTypeCount && !model::VertexHasWeights(type);
        ByteWriter vertices;
        size_t count = 0;
        switch (type) {
        case model::VertexType::PNT332: Vertices(vertices, m.rigid), count = m.rigid.size(); break;
        case model::VertexType::PWNT3432: Vertices(vertices, m.skinned), count = m.skinned.size(); break;
        case model::VertexType::PWN343: Vertices(vertices, m.skinnedNoUV), count = m.skinnedNoUV.size(); break;
        default: break;
        }
        Text(w, m.name);
        w.u32(m.type).u32(m.declaredVertices.value_or(static_cast<uint32_t>(count)));
        w.u32(Append(s[rigid ? model::kSectionRigidVertices : model::kSectionDeformableVertices],
                     vertices.data().data(), vertices.size()));
        w.u32(static_cast<uint32_t>(m.bones.size()));
        for (const std::string& b : m.bones) Text(w, b);
        ByteWriter indices;
        for (uint32_t i : m.indices) indices.u32(i);
        w.u32(m.declaredIndices.value_or(static_cast<uint32_t>(m.indices.size())));
        w.u32(Append(s[rigid ? model::kSectionRigidIndices : model::kSectionDeformableIndices], indices.data().data(),
                     indices.size()));
        w.u32(static_cast<uint32_t>(m.groups.size()));
        for (const model::TriangleGroup& g : m.groups) w.i32(g.materialIndex).u32(g.triFirst).u32(g.triCount);
        w.u32(static_cast<uint32_t>(m.materials.size()));
        for (int32_t i : m.materials) w.i32(i);
    }

    w.u32(static_cast<uint32_t>(file.models.size()));
    for (const ModelModel& m : file.models) {
        Text(w, m.name);
        w.i32(m.skeleton).u32(static_cast<uint32_t>(m.meshes.size()));
        for (int32_t i : m.meshes) w.i32(i);
    }

    w.u32(static_cast<uint32_t>(file.animations.size()));
    for (const ModelAnimation& a : file.animations) {
        Text(w, a.name);
        w.f32(a.duration).u32(static_cast<uint32_t>(a.tracks.size()));
        for (const ModelTrack& t : a.tracks) {
            Text(w, t.bone);
            Curve<model::VectorKey, 3>(w, t.position);
            Curve<model::QuaternionKey, 4>(w, t.orientation);
            Curve<model::VectorKey, 3>(w, t.scale);
        }
    }

    ByteWriter out;
    out.bytes(model::kMagic, 4).u32(file.version).u32(model::kSectionCount);
    // The table starts after 12 bytes and takes 8 per section, so the first section begins right
    // behind it.
    uint32_t offset = static_cast<uint32_t>(4 + 4 + 4 + 8 * model::kSectionCount);
    for (int i = 0; i < model::kSectionCount; ++i) {
        const auto size = static_cast<uint32_t>(s[i].size());
        const std::array<uint32_t, 2> placed = file.sectionOverride[i].value_or(std::array<uint32_t, 2>{offset, size});
        out.u32(placed[0]).u32(placed[1]);
        // The real size is added even when an override was written, so the entries of later
        // sections still point at their data. The sections follow below in the same order and
        // without gaps, which these sums rely on.
        offset += size;
    }
    for (const ByteWriter& section : s) out.bytes(section.data().data(), section.size());
    return out.data();
}

ModelFile TwoBoneModel() {
    ModelFile f;
    ModelTexture t;
    t.fromFileName = "skin.bmp";
    t.width = 2;
    t.height = 1;
    t.images = {{{0x10, 0x20, 0x30, 0x40, 0xA0, 0xB0, 0xC0, 0xFF}}};
    f.textures.push_back(t);
    f.materials.push_back({"skin", {{static_cast<uint32_t>(model::MaterialTextureType::DiffuseColor), 0}}});

    ModelSkeleton sk;
    sk.name = "arm";
    sk.bones.push_back({"root", -1, {}});
    ModelBone arm{"arm", 0, {}};
    arm.transform.position[1] = 1;
    sk.bones.push_back(arm);
    f.skeletons.push_back(sk);

    // The weights of a vertex add up to 255, as in 255 + 0 or 128 + 127, and the indices count in
    // the mesh's bones list, where 0 is root and 1 is arm.
    auto skinned = [](float x, float y, uint8_t w0, uint8_t i0, uint8_t w1, uint8_t i1) {
        model::PWNT3432Vertex v;
        v.position[0] = x;
        v.position[1] = y;
        v.boneWeights[0] = w0;
        v.boneIndices[0] = i0;
        v.boneWeights[1] = w1;
        v.boneIndices[1] = i1;
        v.normal[2] = 1;
        v.uv[0] = x;
        v.uv[1] = y;
        return v;
    };
    ModelMesh skin;
    skin.name = "skin";
    skin.type = static_cast<uint32_t>(model::VertexType::PWNT3432);
    skin.skinned = {skinned(1, 0, 255, 0, 0, 0), skinned(-1, 0, 255, 0, 0, 0), skinned(0, 2, 255, 1, 0, 0),
                    skinned(1, 1, 128, 0, 127, 1)};
    skin.bones = {"root", "arm"};
    skin.indices = {0, 1, 2, 0, 2, 3};
    skin.groups = {{0, 0, 2}};
    skin.materials = {0};
    f.meshes.push_back(skin);

    // The type is left at its default, PNT332, which is why the vertices go in the rigid list.
    ModelMesh pivot;
    pivot.name = "hair_pivot";
    pivot.rigid.resize(3);
    pivot.rigid[1].position[0] = 1;
    pivot.rigid[2].position[1] = 1;
    for (auto& v : pivot.rigid) v.normal[2] = 1;
    pivot.bones = {"arm"};
    pivot.indices = {0, 1, 2};
    pivot.groups = {{0, 0, 1}};
    pivot.materials = {0};
    f.meshes.push_back(pivot);

    f.models.push_back({"arm", 0, {0, 1}});
    return f;
}

ModelAnimation BendAnimation(float duration) {
    ModelAnimation a;
    a.name = "bend";
    a.duration = duration;
    ModelTrack t;
    t.bone = "arm";
    // A turn by 90 degrees about z has the sine and cosine of 45 degrees as its z and w, both
    // about 0.7071. Position and scale stay empty and are written as curves of 0 keys.
    const float h = std::sqrt(0.5f);
    t.orientation = {{0, {0, 0, 0, 1}}, {duration, {0, 0, h, h}}};
    a.tracks.push_back(t);
    return a;
}

}  // namespace tol::tools
