// Reading a model file: the header and its sections, then every record of the main
// section, each checked against the bytes and the records before it.
#include "platform/base/byte_io.h"
#include "platform/model/model_internal.h"

#include <cmath>

namespace tol::model {

namespace {

bool Finite(float v) { return std::isfinite(v); }

// Finite inputs can still overflow when matrices are multiplied or inverted, so results are
// checked as well as the numbers read.
bool FiniteMatrix(const Matrix4x4& m) {
    for (const auto& row : m.m)
        for (float v : row)
            if (!Finite(v)) return false;
    return true;
}

// Walks the main section once, front to back, filling m_file.info; the first failed check ends the
// whole read. Records keep pointers to one another and to m_file, so the FileData must stay at one
// address while they are in use.
class MainReader {
public:
    MainReader(FileData& file) : m_file(file), m_in(file.sections[kSectionMain]) {}

    bool Read() {
        // This is the order of the stream and also of the references: materials point at textures,
        // meshes at materials, and models at skeletons and meshes. Index can only check against a
        // list that is already filled.
        return ReadTextures() && ReadMaterials() && ReadSkeletons() && ReadMeshes() && ReadModels() && ReadAnimations();
    }

private:
    // A count no larger than limit whose records, each at least minSize bytes, could
    // fit in what is left.
    bool Count(uint32_t limit, size_t minSize, uint32_t& n) {
        if (!m_in.u32(n) || n > limit) return false;
        // Dividing avoids an overflowing product and bounds the resize that follows: with 100
        // bytes left and bones of at least 46, 100 / 46 = 2, so a count of 3 is refused before
        // memory is taken for it.
        return n <= m_in.remaining() / minSize;
    }
    // count records, each read by one (a record's reader takes it by reference).
    template <typename T, typename F>
    bool List(uint32_t limit, size_t minSize, std::vector<T>& out, F one) {
        uint32_t n = 0;
        if (!Count(limit, minSize, n)) return false;
        // Sized once, before its records are read, so pointers later taken to the elements stay
        // valid. Growing such a list afterwards could leave them dangling.
        out.resize(n);
        for (T& item : out)
            if (!one(item)) return false;
        return true;
    }
    // A list of indices into records already read, kept as pointers to them.
    template <typename T>
    bool Pointers(uint32_t limit, const std::vector<T>& records, std::vector<const T*>& out) {
        return List(limit, 4, out, [&](const T*& p) {
            int32_t index = 0;
            if (!Index(index, records.size(), false)) return false;
            p = &records[index];
            return true;
        });
    }
    bool Text(std::string& out) {
        uint16_t len = 0;
        if (!m_in.u16(len) || len > kMaxName) return false;
        // A string that comes back shorter than its length prefix is refused too.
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
        // With an empty list (n = 0), -1 is the one value that can pass, and only where none is
        // allowed.
        if (v == -1) return noneAllowed;
        return v >= 0 && static_cast<size_t>(v) < n;
    }
    // A payload of size bytes at the offset read next, inside section s.
    bool Take(int s, uint64_t size, Payload& p) {
        uint32_t offset = 0;
        if (!m_in.u32(offset)) return false;
        const uint64_t sectionSize = m_file.sections[s].size();
        // The first test keeps the subtraction from wrapping. In a section of 100 bytes, offset 90
        // with size 20 fails because 20 > 10, while offset 100 with size 0 passes. Callers compute
        // size in 64 bits so that a large product is not cut down to one that fits.
        if (offset > sectionSize || size > sectionSize - offset) return false;
        p = {static_cast<uint32_t>(s), offset, static_cast<uint32_t>(size)};
        return true;
    }

    bool ReadTexture(Texture& t) {
        t.owner = &m_file;
        uint32_t type = 0, encoding = 0;
        if (!Text(t.fromFileName) || !m_in.u32(type) || !m_in.u32(encoding) || !m_in.u32(t.width) ||
            !m_in.u32(t.height))
            return false;
        if (type >= kTextureTypeCount || encoding >= kTextureEncodingCount) return false;
        if (t.width < 1 || t.height < 1 || t.width > kMaxTextureSize || t.height > kMaxTextureSize) return false;
        t.type = static_cast<TextureType>(type);
        t.encoding = static_cast<TextureEncoding>(encoding);
        const uint64_t bpp = t.encoding == TextureEncoding::RGBA8888 ? 4 : 3;
        return List(kMaxTextureImages, 4, t.images, [&](TextureImage& image) {
            // The level number starts again at 0 for each image.
            uint32_t l = 0;
            return List(kMaxTextureLevels, 4, image.levels, [&](TextureLevel& level) {
                // Each level halves the one before and a side never drops below 1: an 8 x 2
                // texture gives 8 x 2, 4 x 1, 2 x 1, 1 x 1. At 3 bytes a pixel the first takes 48
                // bytes and the second 12.
                level.width = t.width >> l ? t.width >> l : 1;
                level.height = t.height >> l ? t.height >> l : 1;
                ++l;
                return Take(kSectionTextures, uint64_t{level.width} * level.height * bpp, level.pixels);
            });
        });
    }

    bool ReadTextures() {
        return List(kMaxTextures, 2 + 5 * 4, m_file.info.textures, [&](Texture& t) { return ReadTexture(t); });
    }

    bool ReadMaterials() {
        return List(kMaxMaterials, 2 + 4, m_file.info.materials, [&](Material& m) {
            return Text(m.name) && List(kMaxMaterialMaps, 8, m.maps, [&](MaterialMap& map) {
                       uint32_t usage = 0;
                       int32_t texture = -1;
                       if (!m_in.u32(usage) || !Index(texture, m_file.info.textures.size(), true)) return false;
                       map.usage = static_cast<MaterialTextureType>(usage);
                       // An index of -1 becomes a null texture, so users of a map must test the
                       // pointer.
                       map.texture = texture >= 0 ? &m_file.info.textures[texture] : nullptr;
                       return true;
                   });
        });
    }

    bool ReadSkeleton(Skeleton& s) {
        if (!Text(s.name)) return false;
        // World matrices are needed only while reading; what the bone keeps is the inverse.
        std::vector<Matrix4x4> world;
        // Bone number i may name only bones 0 to i - 1 as its parent, or -1 for a root. The first
        // bone is therefore always a root.
        uint32_t i = 0;
        return List(kMaxBones, 2 + 4 + 40, s.bones,
                    [&](Bone& b) {
                        // A parent after its child would have the pose read a matrix not yet built.
                        if (!Text(b.name) || !Index(b.parentIndex, i++, true) || !ReadTransform(b.localTransform))
                            return false;
                        const Matrix4x4 local = TransformMatrix(b.localTransform);
                        // The local matrix goes on the left and the parent's world matrix on the
                        // right; swapping them would change the pose. One matrix is pushed per
                        // bone, so world[parentIndex] is the parent's.
                        world.push_back(b.parentIndex >= 0 ? Multiply(local, world[b.parentIndex]) : local);
                        return FiniteMatrix(world.back()) && AffineInverse(world.back(), b.inverseWorld) &&
                               FiniteMatrix(b.inverseWorld);
                    }) &&
               !s.bones.empty();
    }

    bool ReadSkeletons() {
        return List(kMaxSkeletons, 2 + 4, m_file.info.skeletons, [&](Skeleton& s) { return ReadSkeleton(s); });
    }

    // Fields are read in stream order, and some checks have to wait for later fields. The vertex
    // and index bytes are examined last, when their ranges, the vertex count and the number of
    // bone bindings are known.
    bool ReadMesh(Mesh& m) {
        m.owner = &m_file;
        uint32_t type = 0;
        if (!Text(m.name) || !m_in.u32(type) || type >= kVertexTypeCount) return false;
        m.vertexType = static_cast<VertexType>(type);
        // Having no weights is what makes a mesh rigid here; it decides which two sections hold
        // its data and whether a bone binding is required.
        const bool rigid = !VertexHasWeights(m.vertexType);
        const VertexLayout layout = LayoutOf(m.vertexType);
        if (!m_in.u32(m.vertexCount) || m.vertexCount > kMaxVertices) return false;
        if (!Take(rigid ? kSectionRigidVertices : kSectionDeformableVertices, uint64_t{m.vertexCount} * layout.stride,
                  m.vertices))
            return false;

        if (!List(kMaxMeshBones, 2, m.boneBindings, [&](std::string& name) { return Text(name); })) return false;
        const size_t bones = m.boneBindings.size();
        // A rigid vertex carries no bone indices, so the mesh itself must name a bone.
        if (rigid && bones < 1) return false;

        if (!m_in.u32(m.indexCount) || m.indexCount % 3 != 0 || m.indexCount > kMaxIndices) return false;
        if (!Take(rigid ? kSectionRigidIndices : kSectionDeformableIndices, uint64_t{m.indexCount} * 4, m.indices))
            return false;

        const uint64_t triangles = m.indexCount / 3;
        // Groups count in triangles, not indices. The sum is taken in 64 bits because in 32 bits a
        // triFirst of 0xFFFFFFFF plus a triCount of 2 would wrap to 1 and pass.
        if (!List(kMaxTriangleGroups, 12, m.triangleGroups, [&](TriangleGroup& g) {
                return m_in.i32(g.materialIndex) && m_in.u32(g.triFirst) && m_in.u32(g.triCount) &&
                       uint64_t{g.triFirst} + g.triCount <= triangles;
            }))
            return false;

        if (!Pointers(kMaxMaterialBindings, m_file.info.materials, m.materialBindings)) return false;
        // Material indices refer to this mesh's own bindings, which come after the groups in the
        // stream, so they can only be checked now. -1 is let through as no material, and users of
        // a group must expect it.
        for (const TriangleGroup& g : m.triangleGroups)
            if (g.materialIndex < -1 ||
                (g.materialIndex >= 0 && static_cast<size_t>(g.materialIndex) >= m.materialBindings.size()))
                return false;

        const std::span<const uint8_t> indices = m_file.Bytes(m.indices);
        // Take has already bounded the payload to 4 * indexCount bytes, so each load stays inside
        // it. A mesh with no vertices passes only if it has no indices either.
        for (uint32_t i = 0; i < m.indexCount; ++i)
            if (LoadU32(indices.data() + 4 * i) >= m.vertexCount) return false;

        const std::span<const uint8_t> vertices = m_file.Bytes(m.vertices);
        for (uint32_t v = 0; v < m.vertexCount; ++v) {
            const uint8_t* p = vertices.data() + size_t{v} * layout.stride;
            for (int k = 0; k < 3; ++k)
                if (!Finite(LoadF32(p + layout.position + 4 * k)) || !Finite(LoadF32(p + layout.normal + 4 * k)))
                    return false;
            if (layout.uv >= 0 && (!Finite(LoadF32(p + layout.uv)) || !Finite(LoadF32(p + layout.uv + 4))))
                return false;
            // All four bone indices of a vertex must be valid, even one whose weight is zero. A
            // weighted mesh that has vertices but no bindings therefore fails.
            if (layout.indices >= 0)
                for (int k = 0; k < 4; ++k)
                    if (p[layout.indices + k] >= bones) return false;
        }
        return true;
    }

    bool ReadMeshes() {
        return List(kMaxMeshes, 2 + 7 * 4, m_file.info.meshes, [&](Mesh& m) { return ReadMesh(m); });
    }

    bool ReadModels() {
        return List(kMaxModels, 2 + 8, m_file.info.models, [&](Model& m) {
            m.owner = &m_file;
            int32_t skeleton = 0;
            if (!Text(m.name) || !Index(skeleton, m_file.info.skeletons.size(), false)) return false;
            m.skeleton = &m_file.info.skeletons[skeleton];
            return Pointers(kMaxModelMeshes, m_file.info.meshes, m.meshBindings);
        });
    }

    // N is the number of floats in a key's value. With the time in front, a key takes 4 * (1 + N)
    // bytes: 16 for three floats, 20 for four.
    template <typename Key, int N>
    bool ReadCurve(std::vector<Key>& keys) {
        uint32_t n = 0;
        if (!Count(kMaxKeys, 4 * (1 + N), n)) return false;
        keys.resize(n);
        // Lets the first key have any finite time, negative ones included. Equal times in a row
        // are accepted, since only a step backwards is refused.
        float last = -INFINITY;
        for (Key& k : keys) {
            // Sampling looks keys up by time, which needs them in order.
            if (!Float(k.time) || k.time < last || !Floats(k.value, N)) return false;
            last = k.time;
        }
        return true;
    }

    bool ReadAnimations() {
        return List(kMaxAnimations, 2 + 8, m_file.info.animations, [&](Animation& a) {
            a.owner = &m_file;
            if (!Text(a.name) || !Float(a.duration) || a.duration < 0) return false;
            // Tracks keep the bone's name and are not matched to a skeleton here, so a name that
            // no bone has does not fail the read.
            return List(kMaxTracks, 2 + 12, a.tracks, [&](TransformTrack& t) {
                return Text(t.boneName) && ReadCurve<VectorKey, 3>(t.position) &&
                       ReadCurve<QuaternionKey, 4>(t.orientation) && ReadCurve<VectorKey, 3>(t.scale);
            });
        });
    }

    FileData& m_file;
    ByteReader m_in;
};

}  // namespace

// All four numbers must be equal; a newer build does not match either.
bool VersionsMatch(int major, int minor, int customization, int build) {
    return major == kVersionMajor && minor == kVersionMinor && customization == kVersionCustomization &&
           build == kVersionBuild;
}

// Gives the stride and the byte offsets of a vertex's attributes, with -1 for one the type lacks.
// The longest type adds up to 12 + 4 + 4 + 12 + 8 = 40 bytes. Loaders and the queries below depend
// on these numbers, so a new type needs its own case.
VertexLayout LayoutOf(VertexType type) {
    switch (type) {
    case VertexType::PNT332: return {32, 0, -1, -1, 12, 24};
    case VertexType::PWNT3432: return {40, 0, 12, 16, 20, 32};
    case VertexType::PWN343: return {32, 0, 12, 16, 20, -1};
    }
    // Reached only by a value outside the enumerators, which is treated as PNT332.
    return {32, 0, -1, -1, 12, 24};
}

uint32_t VertexStride(VertexType type) { return LayoutOf(type).stride; }
bool VertexHasWeights(VertexType type) { return LayoutOf(type).weights >= 0; }
bool VertexHasUV(VertexType type) { return LayoutOf(type).uv >= 0; }

// Checks the magic, version and section table, copies every section, then parses the main one.
// Null means failure, with nothing left allocated; otherwise the caller owns the File and hands it
// to FreeFile. The input buffer may go once this returns, as the sections are copies.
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
        // Testing offset first keeps size - offset from wrapping below zero.
        if (offset > size || length > size - offset) return nullptr;
        const uint8_t* start = static_cast<const uint8_t*>(data) + offset;
        file->sections[s].assign(start, start + length);
        file->present[s] = true;
    }
    if (!MainReader(*file).Read()) return nullptr;
    // Moving the shared pointer leaves the FileData where it is, so the owner pointers set while
    // reading still hold.
    return new File{std::move(file)};
}

void FreeFile(File* file) { delete file; }

// Returns a pointer into the file's data, not a copy; a null file gives null.
const FileInfo* GetFileInfo(const File* file) { return file ? &file->data->info : nullptr; }

void FreeFileSection(File* file, int section) {
    if (!file || section < 0 || section >= kSectionCount) return;
    file->data->present[section] = false;
    // Swapping with an empty vector gives the memory back, which clear() would not do. Calling
    // this twice for one section is harmless.
    std::vector<uint8_t>().swap(file->data->sections[section]);
}

// Compares without regard to case for A to Z only, whatever the locale: "Bone" equals "bONE",
// while other bytes must match exactly.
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
