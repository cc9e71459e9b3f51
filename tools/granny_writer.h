// Writer of skinned-model files (.gr2, in the layout of platform/model/model.h) for
// fixtures: textures, materials, skeletons, meshes, models and animations, each
// written as given, so a fixture can hold values the reader must refuse. Declared
// counts can be set apart from the records written, to make files that lie.
#pragma once

#include "platform/model/model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tol::tools {

struct ModelTexture {
    std::string fromFileName;
    uint32_t type = static_cast<uint32_t>(model::TextureType::ColorMap);
    uint32_t encoding = static_cast<uint32_t>(model::TextureEncoding::RGBA8888);
    uint32_t width = 0;
    uint32_t height = 0;
    // Per image, per level, the pixel bytes (3 or 4 a pixel, rows top first).
    std::vector<std::vector<std::vector<uint8_t>>> images;
};

struct ModelMaterialMap {
    uint32_t usage = static_cast<uint32_t>(model::MaterialTextureType::DiffuseColor);
    int32_t texture = -1;
};
struct ModelMaterial {
    std::string name;
    std::vector<ModelMaterialMap> maps;
};

struct ModelBone {
    std::string name;
    int32_t parent = -1;
    model::Transform transform;
};
struct ModelSkeleton {
    std::string name;
    std::vector<ModelBone> bones;
    std::optional<uint32_t> declaredBones;
};

// The vertices of the mesh's type are written; the other lists are ignored.
struct ModelMesh {
    std::string name;
    uint32_t type = static_cast<uint32_t>(model::VertexType::PNT332);
    std::vector<model::PNT332Vertex> rigid;
    std::vector<model::PWNT3432Vertex> skinned;
    std::vector<model::PWN343Vertex> skinnedNoUV;
    std::vector<std::string> bones;
    std::vector<uint32_t> indices;
    std::vector<model::TriangleGroup> groups;
    std::vector<int32_t> materials;
    std::optional<uint32_t> declaredVertices;
    std::optional<uint32_t> declaredIndices;
};

struct ModelModel {
    std::string name;
    int32_t skeleton = 0;
    std::vector<int32_t> meshes;
};

struct ModelTrack {
    std::string bone;
    std::vector<model::VectorKey> position;
    std::vector<model::QuaternionKey> orientation;
    std::vector<model::VectorKey> scale;
};
struct ModelAnimation {
    std::string name;
    float duration = 0;
    std::vector<ModelTrack> tracks;
};

struct ModelFile {
    uint32_t version = model::kFileVersion;
    std::vector<ModelTexture> textures;
    std::vector<ModelMaterial> materials;
    std::vector<ModelSkeleton> skeletons;
    std::vector<ModelMesh> meshes;
    std::vector<ModelModel> models;
    std::vector<ModelAnimation> animations;
    // Offset and size written for a section in place of where it lies.
    std::array<std::optional<std::array<uint32_t, 2>>, model::kSectionCount> sectionOverride;
};

std::vector<uint8_t> WriteModelFile(const ModelFile& file);

// A two-bone arm: bones "root" at the origin and "arm" one unit up +y from it; a
// skinned mesh "skin" of four vertices (two on root alone, one on arm alone, one
// half each, texture "skin.bmp" through its material), a rigid mesh "hair_pivot" on
// arm, and no animation.
ModelFile TwoBoneModel();
// An animation "bend" of the given length: arm turns from 0 to 90 degrees about z
// over it (root is not keyed).
ModelAnimation BendAnimation(float duration);

}  // namespace tol::tools
