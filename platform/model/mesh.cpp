// Textures, meshes and materials of a loaded file; mesh bindings and the skinning
// deformer.
#include "platform/model/model_internal.h"

#include <cmath>

namespace tol::model {

// Copies or converts textures, indices and vertices out of a loaded file, and skins weighted
// vertices with bone matrices. The mesh and texture readers fetch raw bytes through the owner's
// FileData and give up when the byte count differs from what the record says, which is how a freed
// section shows. For skinning, NewMeshBinding turns the mesh's bone names into bone numbers of a
// skeleton, and DeformVertices takes those numbers together with the composite matrices of a world
// pose. Bindings and deformers hold no pointer to a mesh, skeleton or file, so they may outlive
// them.
struct MeshBinding {
    std::vector<int32_t> toBone;
};

// Holds just the choice made in NewMeshDeformer, with no per-call state, so one deformer can serve
// many meshes of the same vertex type.
struct MeshDeformer {
    VertexType from;
    VertexType to;
    DeformationType type;
};

namespace {

std::span<const uint8_t> Bytes(const Mesh* mesh, const Payload& p) {
    return mesh && mesh->owner ? mesh->owner->Bytes(p) : std::span<const uint8_t>{};
}

// The payload holds what the mesh says, or it is gone.
bool Whole(std::span<const uint8_t> bytes, uint64_t size) { return size == 0 || bytes.size() == size; }

}  // namespace

bool TextureHasAlpha(const Texture* texture) { return texture && texture->encoding == TextureEncoding::RGBA8888; }

bool CopyTextureImage(const Texture* texture, int image, int level, PixelFormat format, int width, int height,
                      int stride, void* pixels) {
    if (!texture || !texture->owner || !pixels || format != PixelFormat::RGBA8888) return false;
    if (image < 0 || static_cast<size_t>(image) >= texture->images.size()) return false;
    const std::vector<TextureLevel>& levels = texture->images[image].levels;
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return false;
    const TextureLevel& l = levels[level];
    // The level's own size is compared before width * 4 is worked out, so the product is bounded
    // by a real level width. A 5 pixel wide level needs a stride of at least 20; a larger one
    // leaves the padding bytes of each row untouched.
    if (width != static_cast<int>(l.width) || height != static_cast<int>(l.height) || stride < width * 4) return false;
    const bool alpha = TextureHasAlpha(texture);
    const uint32_t bpp = alpha ? 4 : 3;
    const std::span<const uint8_t> src = texture->owner->Bytes(l.pixels);
    // The product is taken in size_t and checked before the first write, so a failed copy leaves
    // the target as it was. A 4 x 2 level without alpha must hold 4 * 2 * 3 = 24 bytes.
    if (src.size() != size_t{l.width} * l.height * bpp) return false;
    auto* out = static_cast<uint8_t*>(pixels);
    for (uint32_t y = 0; y < l.height; ++y) {
        const uint8_t* s = src.data() + size_t{y} * l.width * bpp;
        uint8_t* d = out + size_t{y} * static_cast<size_t>(stride);
        for (uint32_t x = 0; x < l.width; ++x, s += bpp, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // RGB888 has no fourth byte to read, so those pixels come out fully opaque.
            d[3] = alpha ? s[3] : 255;
        }
    }
    return true;
}

// The count comes from the mesh record, not from the payload, so it stays the same after the index
// section is freed; CopyMeshIndices then returns false.
int GetMeshIndexCount(const Mesh* mesh) { return mesh ? static_cast<int>(mesh->indexCount) : 0; }

bool CopyMeshIndices(const Mesh* mesh, int bytesPerIndex, void* dest) {
    if (!mesh || !dest || (bytesPerIndex != 2 && bytesPerIndex != 4)) return false;
    const std::span<const uint8_t> src = Bytes(mesh, mesh->indices);
    if (!Whole(src, uint64_t{mesh->indexCount} * 4)) return false;
    for (uint32_t i = 0; i < mesh->indexCount; ++i) {
        // Indices are stored as little-endian 32-bit values and assembled byte by byte. The memcpy
        // calls below write them in the machine's own order and let dest have any alignment.
        const uint32_t v = LoadU32(src.data() + 4 * i);
        if (bytesPerIndex == 2) {
            // The reader holds every index below kMaxVertices, so 16 bits keep it whole.
            const auto v16 = static_cast<uint16_t>(v);
            std::memcpy(static_cast<uint8_t*>(dest) + 2 * i, &v16, 2);
        } else {
            std::memcpy(static_cast<uint8_t*>(dest) + 4 * i, &v, 4);
        }
    }
    return true;
}

int GetMeshVertexCount(const Mesh* mesh) { return mesh ? static_cast<int>(mesh->vertexCount) : 0; }

// A null mesh gives false here although GetMeshVertexType reports PNT332 for it, so false alone
// does not prove that there are weights.
bool MeshIsRigid(const Mesh* mesh) { return mesh && !VertexHasWeights(mesh->vertexType); }

VertexType GetMeshVertexType(const Mesh* mesh) { return mesh ? mesh->vertexType : VertexType::PNT332; }

bool CopyMeshVertices(const Mesh* mesh, VertexType type, void* dest) {
    if (!mesh || !dest) return false;
    const VertexLayout from = LayoutOf(mesh->vertexType), to = LayoutOf(type);
    const std::span<const uint8_t> src = Bytes(mesh, mesh->vertices);
    // The source is measured with the stride of the mesh's own type, while dest must have room for
    // vertexCount times the stride of the requested type.
    if (!Whole(src, uint64_t{mesh->vertexCount} * from.stride)) return false;
    auto* out = static_cast<uint8_t*>(dest);
    for (uint32_t v = 0; v < mesh->vertexCount; ++v) {
        const uint8_t* s = src.data() + size_t{v} * from.stride;
        uint8_t* d = out + size_t{v} * to.stride;
        // Clearing the whole target vertex first is what makes members the source lacks read as
        // zero, for example the weights when a PNT332 mesh is copied as PWNT3432.
        std::memset(d, 0, to.stride);
        auto floats = [&](int fromOffset, int toOffset, int n) {
            // An offset of -1 marks a member that a type does not have. Without this test it would
            // be used as an address just before the vertex.
            if (toOffset < 0 || fromOffset < 0) return;
            for (int k = 0; k < n; ++k) {
                const float f = LoadF32(s + fromOffset + 4 * k);
                std::memcpy(d + toOffset + 4 * k, &f, 4);
            }
        };
        floats(from.position, to.position, 3);
        floats(from.normal, to.normal, 3);
        floats(from.uv, to.uv, 2);
        // Weights and bone numbers are bytes, so they are copied as they stand and not through the
        // float path. The numbers still refer to the mesh's bone bindings.
        if (from.weights >= 0 && to.weights >= 0) {
            std::memcpy(d + to.weights, s + from.weights, 4);
            std::memcpy(d + to.indices, s + from.indices, 4);
        }
    }
    return true;
}

std::span<const uint8_t> GetMeshVertices(const Mesh* mesh) {
    if (!mesh) return {};
    const std::span<const uint8_t> src = Bytes(mesh, mesh->vertices);
    // This is a view into the loaded section, not a copy, so it must not be used once that section
    // or the file data is gone.
    return Whole(src, uint64_t{mesh->vertexCount} * VertexStride(mesh->vertexType)) ? src : std::span<const uint8_t>{};
}

std::span<const TriangleGroup> GetMeshTriangleGroups(const Mesh* mesh) {
    return mesh ? std::span<const TriangleGroup>(mesh->triangleGroups) : std::span<const TriangleGroup>{};
}

const Texture* GetMaterialTextureByType(const Material* material, MaterialTextureType type) {
    if (!material) return nullptr;
    // The first map with the wanted usage decides, even if its texture is null; later maps of the
    // same usage are not looked at.
    for (const MaterialMap& map : material->maps)
        if (map.usage == type) return map.texture;
    return nullptr;
}

MeshBinding* NewMeshBinding(const Mesh* mesh, const Skeleton* fromSkeleton, const Skeleton* toSkeleton) {
    (void)fromSkeleton;  // bones are matched by name, which both skeletons share
    if (!mesh || !toSkeleton || toSkeleton->bones.empty()) return nullptr;
    auto* binding = new MeshBinding;
    binding->toBone.reserve(mesh->boneBindings.size());
    for (const std::string& name : mesh->boneBindings) {
        // Bone 0 stands in for a name that is not found. Pushing an entry for every name keeps
        // toBone parallel to boneBindings, which the vertices' bone numbers rely on.
        int32_t found = 0;
        for (size_t b = 0; b < toSkeleton->bones.size(); ++b)
            if (SameName(toSkeleton->bones[b].name, name)) {
                found = static_cast<int32_t>(b);
                break;
            }
        binding->toBone.push_back(found);
    }
    return binding;
}

void FreeMeshBinding(MeshBinding* binding) { delete binding; }

std::span<const int32_t> GetMeshBindingToBoneIndices(const MeshBinding* binding) {
    return binding ? std::span<const int32_t>(binding->toBone) : std::span<const int32_t>{};
}

MeshDeformer* NewMeshDeformer(VertexType from, VertexType to, DeformationType type) {
    // Of the three vertex types PWNT3432 alone has both weights and texture coordinates, so it is
    // the one source accepted. DeformVertices relies on this and reads those offsets without
    // testing for -1.
    if (!VertexHasWeights(from) || to != VertexType::PNT332 || !VertexHasUV(from)) return nullptr;
    if (type != DeformationType::Position && type != DeformationType::PositionNormal) return nullptr;
    return new MeshDeformer{from, to, type};
}

void FreeMeshDeformer(MeshDeformer* deformer) { delete deformer; }

bool DeformVertices(const MeshDeformer* deformer, std::span<const int32_t> boneIndices,
                    std::span<const Matrix4x4> composites, int vertexCount, std::span<const uint8_t> source,
                    std::span<PNT332Vertex> dest) {
    if (!deformer || vertexCount < 0) return false;
    const VertexLayout from = LayoutOf(deformer->from);
    const size_t count = static_cast<size_t>(vertexCount);
    // Dividing the source size avoids a product that could overflow. With a stride of 40, 100
    // bytes hold 2 whole vertices, so a count of 3 is refused.
    if (source.size() / from.stride < count || dest.size() < count) return false;
    for (size_t v = 0; v < count; ++v) {
        const uint8_t* s = source.data() + v * from.stride;
        float p[3], n[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = LoadF32(s + from.position + 4 * k);
            n[k] = LoadF32(s + from.normal + 4 * k);
        }
        float outP[3] = {0, 0, 0}, outN[3] = {0, 0, 0};
        const Matrix4x4* bones[4] = {};
        float weights[4] = {};
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const uint8_t w = s[from.weights + k], bone = s[from.indices + k];
            // A skipped influence leaves its bones entry null and does not count towards total, so
            // the remaining bones share the full weight.
            if (w == 0 || bone >= boneIndices.size()) continue;
            const int32_t m = boneIndices[bone];
            if (m < 0 || static_cast<size_t>(m) >= composites.size()) continue;
            bones[k] = &composites[m];
            weights[k] = w;
            total += w;
        }
        // With no usable influence the vertex keeps its source position and normal, which also
        // avoids a division by zero below.
        if (total == 0) {
            std::memcpy(outP, p, sizeof p);
            std::memcpy(outN, n, sizeof n);
        } else {
            for (int k = 0; k < 4; ++k) {
                if (!bones[k]) continue;
                const auto& m = bones[k]->m;
                // Dividing by the sum actually gathered makes the weights add up to 1. Bytes 100,
                // 100 and 55 with the last one skipped give a total of 200 and 0.5 for each of the
                // other two.
                const float w = weights[k] / total;
                for (int c = 0; c < 3; ++c) {
                    // Positions take the translation in row 3; normals are directions and leave it
                    // out.
                    outP[c] += w * (p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c]);
                    outN[c] += w * (n[0] * m[0][c] + n[1] * m[1][c] + n[2] * m[2][c]);
                }
            }
            if (deformer->type == DeformationType::PositionNormal) {
                // Blending and scaled bones change the length of the normal, so it is brought back
                // to 1. A sum of length zero is left alone.
                const float len = std::sqrt(outN[0] * outN[0] + outN[1] * outN[1] + outN[2] * outN[2]);
                if (len > 0)
                    for (float& c : outN) c /= len;
            } else {
                std::memcpy(outN, n, sizeof n);
            }
        }
        PNT332Vertex& d = dest[v];
        std::memcpy(d.position, outP, sizeof outP);
        std::memcpy(d.normal, outN, sizeof outN);
        d.uv[0] = LoadF32(s + from.uv);
        d.uv[1] = LoadF32(s + from.uv + 4);
    }
    return true;
}

}  // namespace tol::model
