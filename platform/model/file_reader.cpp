// Reading a model file: the header and its sections, then every record of the main
// section, each checked against the bytes and the records before it.
#include "platform/base/byte_io.h"
#include "platform/model/model_internal.h"

#include <cmath>

namespace tol::model {

namespace {

bool Finite(float v) { return std::isfinite(v); }

bool FiniteMatrix(const Matrix4x4& m) {
    for (const auto& row : m.m)
        for (float v : row)
            if (!Finite(v)) return false;
    return true;
}

class MainReader {
public:
    MainReader(FileData& file) : m_file(file), m_in(file.sections[kSectionMain]) {}

    bool Read() {
        return ReadTextures() && ReadMaterials() && ReadSkeletons() && ReadMeshes() && ReadModels() &&
               ReadAnimations();
    }

private:
    // A count no larger than limit whose records, each at least minSize bytes, could
    // fit in what is left.
    bool Count(uint32_t limit, size_t minSize, uint32_t& n) {
        if (!m_in.u32(n) || n > limit) return false;
        return n <= m_in.remaining() / minSize;
    }
    bool Text(std::string& out) {
        uint16_t len = 0;
        if (!m_in.u16(len) || len > kMaxName) return false;
        return m_in.fixedString(len, out) && out.size() == len;
    }
    bool Float(float& v) { return m_in.f32(v) && Finite(v); }
    bool Floats(float* v, int n) {
        for (int i = 0; i < n; ++i)
            if (!Float(v[i])) return false;
        return true;
    }
    bool ReadTransform(Transform& t) { return Floats(t.position, 3) && Floats(t.orientation, 4) && Floats(t.scale, 3); }
    // An index of records already read: -1 when allowed, else 0 .. n - 1.
    bool Index(int32_t& v, size_t n, bool noneAllowed) {
        if (!m_in.i32(v)) return false;
        if (v == -1) return noneAllowed;
        return v >= 0 && static_cast<size_t>(v) < n;
    }
    // A payload of size bytes at the offset read next, inside section s.
    bool Take(int s, uint64_t size, Payload& p) {
        uint32_t offset = 0;
        if (!m_in.u32(offset)) return false;
        const uint64_t sectionSize = m_file.sections[s].size();
        if (offset > sectionSize || size > sectionSize - offset) return false;
        p = {static_cast<uint32_t>(s), offset, static_cast<uint32_t>(size)};
        return true;
    }

    bool ReadTextures() {
        uint32_t n = 0;
        if (!Count(kMaxTextures, 2 + 5 * 4, n)) return false;
        auto& textures = m_file.info.textures;
        textures.resize(n);
        for (Texture& t : textures) {
            t.owner = &m_file;
            uint32_t type = 0, encoding = 0, images = 0;
            if (!Text(t.fromFileName) || !m_in.u32(type) || !m_in.u32(encoding) || !m_in.u32(t.width) ||
                !m_in.u32(t.height))
                return false;
            if (type >= kTextureTypeCount || encoding >= kTextureEncodingCount) return false;
            if (t.width < 1 || t.height < 1 || t.width > kMaxTextureSize || t.height > kMaxTextureSize) return false;
            t.type = static_cast<TextureType>(type);
            t.encoding = static_cast<TextureEncoding>(encoding);
            const uint64_t bpp = t.encoding == TextureEncoding::RGBA8888 ? 4 : 3;
            if (!Count(kMaxTextureImages, 4, images)) return false;
            t.images.resize(images);
            for (TextureImage& image : t.images) {
                uint32_t levels = 0;
                if (!Count(kMaxTextureLevels, 4, levels)) return false;
                image.levels.resize(levels);
                for (uint32_t l = 0; l < levels; ++l) {
                    TextureLevel& level = image.levels[l];
                    level.width = t.width >> l ? t.width >> l : 1;
                    level.height = t.height >> l ? t.height >> l : 1;
                    if (!Take(kSectionTextures, uint64_t{level.width} * level.height * bpp, level.pixels)) return false;
                }
            }
        }
        return true;
    }

    bool ReadMaterials() {
        uint32_t n = 0;
        if (!Count(kMaxMaterials, 2 + 4, n)) return false;
        auto& materials = m_file.info.materials;
        materials.resize(n);
        for (Material& m : materials) {
            uint32_t maps = 0;
            if (!Text(m.name) || !Count(kMaxMaterialMaps, 8, maps)) return false;
            m.maps.resize(maps);
            for (MaterialMap& map : m.maps) {
                uint32_t usage = 0;
                int32_t texture = -1;
                if (!m_in.u32(usage) || !Index(texture, m_file.info.textures.size(), true)) return false;
                map.usage = static_cast<MaterialTextureType>(usage);
                map.texture = texture >= 0 ? &m_file.info.textures[texture] : nullptr;
            }
        }
        return true;
    }

    bool ReadSkeletons() {
        uint32_t n = 0;
        if (!Count(kMaxSkeletons, 2 + 4, n)) return false;
        auto& skeletons = m_file.info.skeletons;
        skeletons.resize(n);
        std::vector<Matrix4x4> world;
        for (Skeleton& s : skeletons) {
            uint32_t bones = 0;
            if (!Text(s.name) || !Count(kMaxBones, 2 + 4 + 40, bones) || bones < 1) return false;
            s.bones.resize(bones);
            world.assign(bones, Matrix4x4{});
            for (uint32_t i = 0; i < bones; ++i) {
                Bone& b = s.bones[i];
                // A parent after its child would have the pose read a matrix not yet built.
                if (!Text(b.name) || !Index(b.parentIndex, i, true) || !ReadTransform(b.localTransform)) return false;
                const Matrix4x4 local = TransformMatrix(b.localTransform);
                world[i] = b.parentIndex >= 0 ? Multiply(local, world[b.parentIndex]) : local;
                if (!FiniteMatrix(world[i]) || !AffineInverse(world[i], b.inverseWorld) ||
                    !FiniteMatrix(b.inverseWorld))
                    return false;
            }
        }
        return true;
    }

    bool ReadMesh(Mesh& m) {
        m.owner = &m_file;
        uint32_t type = 0, bones = 0, groups = 0, bindings = 0;
        if (!Text(m.name) || !m_in.u32(type) || type >= kVertexTypeCount) return false;
        m.vertexType = static_cast<VertexType>(type);
        const bool rigid = !VertexHasWeights(m.vertexType);
        const VertexLayout layout = LayoutOf(m.vertexType);
        if (!m_in.u32(m.vertexCount) || m.vertexCount > kMaxVertices) return false;
        if (!Take(rigid ? kSectionRigidVertices : kSectionDeformableVertices, uint64_t{m.vertexCount} * layout.stride,
                  m.vertices))
            return false;

        if (!Count(kMaxMeshBones, 2, bones) || (rigid && bones < 1)) return false;
        m.boneBindings.resize(bones);
        for (std::string& name : m.boneBindings)
            if (!Text(name)) return false;

        if (!m_in.u32(m.indexCount) || m.indexCount % 3 != 0 || m.indexCount > kMaxIndices) return false;
        if (!Take(rigid ? kSectionRigidIndices : kSectionDeformableIndices, uint64_t{m.indexCount} * 4, m.indices))
            return false;

        if (!Count(kMaxTriangleGroups, 12, groups)) return false;
        m.triangleGroups.resize(groups);
        const uint64_t triangles = m.indexCount / 3;
        for (TriangleGroup& g : m.triangleGroups) {
            if (!m_in.i32(g.materialIndex) || !m_in.u32(g.triFirst) || !m_in.u32(g.triCount)) return false;
            if (uint64_t{g.triFirst} + g.triCount > triangles) return false;
        }

        if (!Count(kMaxMaterialBindings, 4, bindings)) return false;
        m.materialBindings.resize(bindings);
        for (const Material*& material : m.materialBindings) {
            int32_t index = 0;
            if (!Index(index, m_file.info.materials.size(), false)) return false;
            material = &m_file.info.materials[index];
        }
        for (const TriangleGroup& g : m.triangleGroups)
            if (g.materialIndex < -1 || (g.materialIndex >= 0 && static_cast<uint32_t>(g.materialIndex) >= bindings))
                return false;

        const std::span<const uint8_t> indices = m_file.Bytes(m.indices);
        for (uint32_t i = 0; i < m.indexCount; ++i)
            if (LoadU32(indices.data() + 4 * i) >= m.vertexCount) return false;

        const std::span<const uint8_t> vertices = m_file.Bytes(m.vertices);
        for (uint32_t v = 0; v < m.vertexCount; ++v) {
            const uint8_t* p = vertices.data() + size_t{v} * layout.stride;
            for (int k = 0; k < 3; ++k)
                if (!Finite(LoadF32(p + layout.position + 4 * k)) || !Finite(LoadF32(p + layout.normal + 4 * k)))
                    return false;
            if (layout.uv >= 0 && (!Finite(LoadF32(p + layout.uv)) || !Finite(LoadF32(p + layout.uv + 4)))) return false;
            if (layout.indices >= 0)
                for (int k = 0; k < 4; ++k)
                    if (p[layout.indices + k] >= bones) return false;
        }
        return true;
    }

    bool ReadMeshes() {
        uint32_t n = 0;
        if (!Count(kMaxMeshes, 2 + 7 * 4, n)) return false;
        m_file.info.meshes.resize(n);
        for (Mesh& m : m_file.info.meshes)
            if (!ReadMesh(m)) return false;
        return true;
    }

    bool ReadModels() {
        uint32_t n = 0;
        if (!Count(kMaxModels, 2 + 8, n)) return false;
        auto& models = m_file.info.models;
        models.resize(n);
        for (Model& m : models) {
            m.owner = &m_file;
            int32_t skeleton = 0;
            uint32_t meshes = 0;
            if (!Text(m.name) || !Index(skeleton, m_file.info.skeletons.size(), false)) return false;
            m.skeleton = &m_file.info.skeletons[skeleton];
            if (!Count(kMaxModelMeshes, 4, meshes)) return false;
            m.meshBindings.resize(meshes);
            for (const Mesh*& mesh : m.meshBindings) {
                int32_t index = 0;
                if (!Index(index, m_file.info.meshes.size(), false)) return false;
                mesh = &m_file.info.meshes[index];
            }
        }
        return true;
    }

    template <typename Key, int N>
    bool ReadCurve(std::vector<Key>& keys) {
        uint32_t n = 0;
        if (!Count(kMaxKeys, 4 * (1 + N), n)) return false;
        keys.resize(n);
        float last = -INFINITY;
        for (Key& k : keys) {
            // Sampling looks keys up by time, which needs them in order.
            if (!Float(k.time) || k.time < last || !Floats(k.value, N)) return false;
            last = k.time;
        }
        return true;
    }

    bool ReadAnimations() {
        uint32_t n = 0;
        if (!Count(kMaxAnimations, 2 + 8, n)) return false;
        auto& animations = m_file.info.animations;
        animations.resize(n);
        for (Animation& a : animations) {
            a.owner = &m_file;
            uint32_t tracks = 0;
            if (!Text(a.name) || !Float(a.duration) || a.duration < 0) return false;
            if (!Count(kMaxTracks, 2 + 12, tracks)) return false;
            a.tracks.resize(tracks);
            for (TransformTrack& t : a.tracks)
                if (!Text(t.boneName) || !ReadCurve<VectorKey, 3>(t.position) ||
                    !ReadCurve<QuaternionKey, 4>(t.orientation) || !ReadCurve<VectorKey, 3>(t.scale))
                    return false;
        }
        return true;
    }

    FileData& m_file;
    ByteReader m_in;
};

}  // namespace

bool VersionsMatch(int major, int minor, int customization, int build) {
    return major == kVersionMajor && minor == kVersionMinor && customization == kVersionCustomization &&
           build == kVersionBuild;
}

VertexLayout LayoutOf(VertexType type) {
    switch (type) {
        case VertexType::PNT332: return {32, 0, -1, -1, 12, 24};
        case VertexType::PWNT3432: return {40, 0, 12, 16, 20, 32};
        case VertexType::PWN343: return {32, 0, 12, 16, 20, -1};
    }
    return {32, 0, -1, -1, 12, 24};
}

uint32_t VertexStride(VertexType type) { return LayoutOf(type).stride; }
bool VertexHasWeights(VertexType type) { return LayoutOf(type).weights >= 0; }
bool VertexHasUV(VertexType type) { return LayoutOf(type).uv >= 0; }

File* ReadEntireFileFromMemory(size_t size, const void* data) {
    ByteReader in(data, size);
    char magic[4] = {};
    uint32_t version = 0, sections = 0;
    if (!in.bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return nullptr;
    if (!in.u32(version) || version < 1 || version > kFileVersion) return nullptr;
    if (!in.u32(sections) || sections != static_cast<uint32_t>(kSectionCount)) return nullptr;

    auto file = std::make_shared<FileData>();
    for (int s = 0; s < kSectionCount; ++s) {
        uint32_t offset = 0, length = 0;
        if (!in.u32(offset) || !in.u32(length)) return nullptr;
        if (offset > size || length > size - offset) return nullptr;
        const uint8_t* start = static_cast<const uint8_t*>(data) + offset;
        file->sections[s].assign(start, start + length);
        file->present[s] = true;
    }
    if (!MainReader(*file).Read()) return nullptr;
    return new File{std::move(file)};
}

void FreeFile(File* file) { delete file; }

const FileInfo* GetFileInfo(const File* file) { return file ? &file->data->info : nullptr; }

void FreeFileSection(File* file, int section) {
    if (!file || section < 0 || section >= kSectionCount) return;
    file->data->present[section] = false;
    std::vector<uint8_t>().swap(file->data->sections[section]);
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace tol::model
