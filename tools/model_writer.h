// Writers of model (.rsm) and animated model (.rsx) files for fixtures. Each writes
// what it is given in the layout of its version (.rsm 1.0 to 1.5, .rsx with the header
// words of 1.2 and 1.3); declared counts can be set apart from the records written,
// to make files that lie.
#pragma once

#include "render/math/key_track.h"
#include "render/math/math3d.h"
#include "resource/model_res.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tol::tools {

struct RsmNode {
    std::string name;
    std::string parent;
    std::vector<int32_t> textures;  // indices into the model's names
    matrix offset = g_identityMatrix;
    vector3d pos;
    float rotAngle = 0;
    vector3d rotAxis{0, 1, 0};
    vector3d scale{1, 1, 1};
    std::vector<vector3d> vertices;       // before the offset matrix
    std::vector<C3dTexVertex> tvertices;  // 1.1 writes u and v alone
    std::vector<C3dFace> faces;           // 1.1 writes no smoothing group
    std::vector<CPosKey> posKeys;         // written from 1.5 on
    std::vector<CRotKey> rotKeys;
    std::optional<int32_t> declaredTextures;
    std::optional<int32_t> declaredVertices;
    std::optional<int32_t> declaredTVertices;
    std::optional<int32_t> declaredFaces;
    std::optional<int32_t> declaredPosKeys;
    std::optional<int32_t> declaredRotKeys;
};

struct RsmFile {
    std::string magic = "QXSM";
    uint8_t major = 1;
    uint8_t minor = 5;
    int32_t animLen = 0;
    int32_t shadeType = 2;
    uint8_t alpha = 255;  // written from 1.4 on
    std::vector<std::string> textures;
    std::string mainNode;
    std::vector<RsmNode> nodes;
    std::vector<CPosKey> mainPosKeys;  // after the nodes, 1.0 to 1.4
    // Written from 1.2 on (the flag from 1.3 on); the count is written always.
    std::vector<C3dVolumeBox> volumeBoxes;
    std::optional<int32_t> declaredTextures;
    std::optional<int32_t> declaredNodes;
    std::optional<int32_t> declaredMainPosKeys;
    std::optional<int32_t> declaredBoxes;
};

std::vector<uint8_t> WriteRsm(const RsmFile& rsm);

struct RsxNode {
    uint32_t openGuard = 0x12345678;
    uint32_t closeGuard = 0x12345678;
    std::string name;
    std::string parent;
    std::vector<int32_t> textures;
    // One vertex set per frame, each of the node's vertex count; written as given.
    std::vector<std::vector<vector3d>> frames;
    int32_t shared = 0;
    // One set when shared, else one per frame; written as given.
    std::vector<std::vector<C3dTexVertex>> tvertices;
    std::vector<C3dFace> faces;
    std::optional<int32_t> declaredTextures;
    std::optional<int32_t> declaredVertices;   // otherwise the size of the first set
    std::optional<int32_t> declaredTVertices;  // likewise
    std::optional<int32_t> declaredFaces;
};

struct RsxFile {
    std::string signature = "GRSX";  // not checked by the reader
    uint8_t major = 1;
    uint8_t minor = 4;
    float headerFloat = 1.0f;  // major 1, minor 2 and later, with the vector
    vector3d headerVector;
    int32_t headerInt = 255;  // version 1.3 only
    int32_t shadeType = 2;
    int32_t frames = 1;
    int32_t headerWord = 0;
    std::vector<std::string> textures;
    std::string mainNode;
    std::vector<RsxNode> nodes;
    std::optional<int32_t> declaredTextures;
    std::optional<int32_t> declaredNodes;
};

std::vector<uint8_t> WriteRsx(const RsxFile& rsx);

C3dFace MakeFace(const std::array<uint16_t, 3>& vertices, const std::array<uint16_t, 3>& tvertices, uint16_t texIdx,
                 int32_t smoothGroup, int32_t twoSide = 0);

// A unit cube of 8 vertices and 12 faces (two per side, outward), each side in the
// smoothing group that group gives for the side index 0..5; texture slot 0, texture
// vertex 0.
RsmNode CubeNode(const std::string& name, int (*group)(int side));

}  // namespace tol::tools
