// Models (.rsm, folder "model\"): a tree of named nodes, each with its own mesh, its
// textures, a static transform and position and rotation key tracks. Model instances
// of the world build their scene-node tree from the first node and draw it.
#pragma once

#include "platform/base/byte_io.h"
#include "render/3d_device.h"
#include "render/math/key_track.h"
#include "render/math/math3d.h"
#include "resource/res.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CTexture;
class C3dModelRes;

// A face, 24 bytes in the file and in memory.
struct C3dFace {
    uint16_t vertIdx[3] = {};   // corners 0, 1, 2 in the vertices
    uint16_t tvertIdx[3] = {};  // corners 0, 1, 2 in the texture vertices
    uint16_t texIdx = 0;        // slot of the node's textures
    uint16_t padding = 0;
    int32_t twoSide = 0;
    int32_t smoothGroup = 0;  // 0 to 31
};
static_assert(sizeof(C3dFace) == 24);

// A texture vertex, 12 bytes.
struct C3dTexVertex {
    uint32_t color = 0xFFFFFFFF;  // ARGB
    float u = 0;
    float v = 0;
};
static_assert(sizeof(C3dTexVertex) == 12);

inline constexpr int kNumSmoothGroups = 32;

// The normals of ComputeNormals over any vertex array, shared with the animated models'
// frame build. Face corners must lie inside the vertices. faceNormals gets one normal
// per face, vertNormals three; a face whose group is outside 0..31 belongs to no group
// and keeps its face normal at its corners.
void ComputeFaceNormals(const vector3d* vertices, const std::vector<C3dFace>& faces,
                        std::vector<vector3d>& faceNormals);
void ComputeSmoothNormals(size_t numVert, const std::vector<C3dFace>& faces, const std::vector<vector3d>& faceNormals,
                          std::vector<vector3d>& vertNormals, std::array<std::vector<int>, kNumSmoothGroups>& groups);

// A node texture from the texture manager by its name as stored, locked for the node;
// never null.
CTexture* LockModelTexture(const std::string& name);
// Unlocks and releases each texture and empties the list.
void ReleaseModelTextures(std::vector<CTexture*>& textures);

class C3dMesh {
public:
    C3dMesh() = default;
    ~C3dMesh();
    C3dMesh(const C3dMesh&) = delete;
    C3dMesh& operator=(const C3dMesh&) = delete;

    // Face normals, the smoothing-group lists and the corner normals; a corner averages
    // only the faces of its own group that share its vertex.
    void ComputeNormals();
    // Empties the five arrays (and the group lists) and zeroes the counts.
    void FreeArrays();

    int32_t m_numVert = 0;
    int32_t m_numFace = 0;
    int32_t m_numTVert = 0;
    std::vector<vector3d> m_vert;  // already through the node's offset matrix
    std::vector<vector3d> m_faceNormal;
    std::vector<vector3d> m_vertNormal;  // three per face, by corner
    std::vector<C3dTexVertex> m_tvert;
    std::vector<C3dFace> m_face;  // by texture slot, ascending
    std::array<std::vector<int>, kNumSmoothGroups> m_smoothGroup;
    VertexBufferHolder m_vertexBuffer;
};

class C3dModelNode {
public:
    std::string m_name;
    std::string m_parentName;  // empty for none
    C3dModelRes* m_model = nullptr;
    C3dModelNode* m_parent = nullptr;  // null for a root
    std::vector<C3dModelNode*> m_children;
    std::unique_ptr<C3dMesh> m_mesh;
    int32_t m_numTexture = 0;
    std::vector<CTexture*> m_texture;  // locked while the node holds them
    // The static transform: the single key of a scene node's empty track.
    vector3d m_pos;
    vector3d m_rotAxis;
    float m_rotAngle = 0;  // radians
    vector3d m_scale{1, 1, 1};
    uint8_t m_alpha = 255;
    CPositionTrack m_posKeyframes;
    CRotationTrack m_rotKeyframes;
};

struct C3dVolumeBox {
    vector3d m_size;
    vector3d m_pos;
    vector3d m_rot;
    int32_t m_flag = 0;
};

class C3dModelRes : public CRes {
public:
    static constexpr size_t kNameSize = 40;
    static constexpr size_t kPathSize = 80;
    static constexpr uint8_t kMaxMinorVersion = 5;

    C3dModelRes() = default;
    ~C3dModelRes() override;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dModelRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it; path goes into m_path. A wrong magic or version
    // shows its box. A file that ends early, a count larger than the bytes left, or a
    // texture or face index outside its table is refused without a box (the resource
    // manager reports the name). Either way a refused file leaves no nodes.
    bool Read(const uint8_t* data, size_t size, const char* path = "");
    // Deletes the nodes with their meshes; each node texture is unlocked and released.
    void Reset() override;

    // The first node of exactly that name, or null.
    C3dModelNode* FindNode(const char* name) const;

    std::vector<std::unique_ptr<C3dModelNode>> m_objectList;  // file order; the first is the root
    std::vector<std::string> m_rootObjList;
    std::map<std::string, C3dMesh*> m_meshList;  // a later node of a name takes its entry
    std::string m_path;                          // kept to kPathSize - 1 characters
    int32_t m_shadeType = 0;
    int32_t m_animLen = 0;
    uint8_t m_alpha = 255;
    std::vector<std::unique_ptr<C3dVolumeBox>> m_volumeBoxList;

private:
    bool ReadNode(tol::ByteReader& in, uint8_t minor, const std::vector<std::string>& texNames);
};

// A face record (without its smoothing group in the oldest layout, which means group
// 0); false when it ends the bytes or a corner lies outside the vertices or the
// texture vertices, which every normal and draw indexes by it.
bool ReadModelFace(tol::ByteReader& in, C3dFace& face, bool withGroup, int32_t numVert, int32_t numTVert);

// The first node of exactly that name, or null.
template <typename Node>
Node* FindNamedNode(const std::vector<std::unique_ptr<Node>>& nodes, const char* name) {
    if (!name) return nullptr;
    for (const auto& node : nodes)
        if (node->m_name == name) return node.get();
    return nullptr;
}

// Gives back every node's textures and deletes the nodes.
template <typename Node>
void DeleteNodes(std::vector<std::unique_ptr<Node>>& nodes) {
    for (const auto& node : nodes) {
        ReleaseModelTextures(node->m_texture);
        node->m_numTexture = 0;
    }
    nodes.clear();
}

// Links each node to the first node of its parent name, appending it to that node's
// children in list order. A name that matches no node, or a link that would close a
// cycle (a node under itself or under one of its own descendants), leaves the node a
// root: every tree walked from a node ends.
template <typename Node>
void LinkNodeTree(const std::vector<std::unique_ptr<Node>>& nodes);

namespace model_tree_detail {
// Union-find over tree roots: linking a root n under p closes a cycle exactly when p's
// root is n. Indexes are positions in the node list.
struct Roots {
    explicit Roots(size_t n);
    size_t Find(size_t i);
    std::vector<size_t> up;
};
}  // namespace model_tree_detail

template <typename Node>
void LinkNodeTree(const std::vector<std::unique_ptr<Node>>& nodes) {
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->m_parent = nullptr;
        nodes[i]->m_children.clear();
        first.try_emplace(nodes[i]->m_name, i);
    }
    model_tree_detail::Roots roots(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& node = *nodes[i];
        if (node.m_parentName.empty()) continue;
        const auto it = first.find(node.m_parentName);
        if (it == first.end()) continue;
        const size_t parent = it->second;
        // Each node is linked once, in list order, so it is still a root here.
        if (roots.Find(parent) == i) continue;
        roots.up[i] = roots.Find(parent);
        node.m_parent = nodes[parent].get();
        nodes[parent]->m_children.push_back(&node);
    }
}
