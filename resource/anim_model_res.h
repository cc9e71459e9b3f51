// Animated models (.rsx, folder "model\"): a tree of named nodes whose meshes store one
// whole set of vertex positions per animation frame (no key tracks). Guard words
// between the nodes check the file's structure.
#pragma once

#include "platform/base/byte_io.h"
#include "render/math/math3d.h"
#include "resource/model_res.h"
#include "resource/res.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTexture;
class C3dAnimModelRes;

class C3dAnimNode {
public:
    // Frame f's vertices, null for a frame outside 0..frames - 1 or a node without
    // vertices.
    const vector3d* GetFrameVertices(int frame) const;
    // The texture vertices that entry f holds: with the shared flag set only entry 0
    // holds any (null for the others); null outside the frames or without texture
    // vertices.
    const C3dTexVertex* GetFrameTexVertices(int frame) const;

    // This node and its descendants at one frame: the frame's vertices through m, and
    // normals by the model's shade type (0 none, 1 one per face, 2 averaged inside the
    // smoothing groups); any other type shows "Invalid Shade Type" and builds no
    // normals. A frame the node does not have leaves it nothing to draw.
    void Build(int frame, const matrix& m);

    std::string m_name;
    std::string m_parentName;  // empty for none
    C3dAnimModelRes* m_model = nullptr;
    C3dAnimNode* m_parent = nullptr;  // null for a root
    std::vector<C3dAnimNode*> m_children;
    int32_t m_numTexture = 0;
    std::vector<CTexture*> m_texture;  // locked while the node holds them
    int32_t m_numVert = 0;
    int32_t m_numTVert = 0;
    int32_t m_numFace = 0;
    int32_t m_numFrame = 0;  // the model's frame count when the node was read
    int32_t m_shared = 0;
    // The frames, flat: entry f's vertices start at f * m_numVert; the texture vertex
    // sets, one when shared, else one per entry, start at f * m_numTVert.
    std::vector<vector3d> m_frameVert;
    std::vector<C3dTexVertex> m_frameTVert;
    std::vector<C3dFace> m_face;
    std::vector<vector3d> m_faceNormal;  // one per face, for the build

    // What the last Build left.
    std::vector<vector3d> m_buildVert;
    std::vector<vector3d> m_vertNormal;  // three per face, shade type 2
    std::array<std::vector<int>, kNumSmoothGroups> m_smoothGroup;

private:
    void BuildOne(int frame, const matrix& m, int shadeType);
};

class C3dAnimModelRes : public CRes {
public:
    static constexpr uint32_t kGuard = 0x12345678;
    static constexpr size_t kNameSize = 40;

    C3dAnimModelRes() = default;
    ~C3dAnimModelRes() override;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dAnimModelRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it. A wrong guard word shows "data corrupt", and so
    // does a file that ends early or holds a count larger than its bytes or an index
    // outside its table; the nodes read whole until then stay until the next reset.
    bool Read(const uint8_t* data, size_t size);
    // Deletes the nodes; each node texture is unlocked and released.
    void Reset() override;

    // The first node of exactly that name, or null.
    C3dAnimNode* FindNode(const char* name) const;

    std::vector<std::unique_ptr<C3dAnimNode>> m_nodeList;  // file order
    std::vector<std::string> m_rootObjList;
    int32_t m_shadeType = 2;
    int32_t m_numFrame = 0;
    int32_t m_headerWord = 0;  // the third header word
    // Read from version 1.2 on (the last only in 1.3) and not used further.
    float m_headerFloat = 1.0f;
    vector3d m_headerVector;
    int32_t m_headerInt = 255;

private:
    bool ReadNode(tol::ByteReader& in, const std::vector<std::string>& texNames);
};
