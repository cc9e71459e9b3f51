// The world quadtree: five levels below the root (1365 nodes, 1024 leaves) over the
// map's ground area; also the prebuilt tree that a world file carries.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/base/byte_io.h"
#include "resource/resource_seams.h"
#include "world/geometry.h"

class C3dModelInstance;
class C3dGround15;
class C3dAttr;

class CQuadTreeNode {
public:
    static constexpr int kLeafDepth = 5;
    static constexpr int kNodeCount = 1365;
    static constexpr size_t kRecordSize = 48;

    CQuadTreeNode() = default;
    ~CQuadTreeNode();
    CQuadTreeNode(const CQuadTreeNode&) = delete;
    CQuadTreeNode& operator=(const CQuadTreeNode&) = delete;

    // On a node whose x and z limits are set: the centre, the open y range, and the
    // four quarters below it down to the leaves.
    void Build(int depth);
    // Twelve floats per node in pre-order down to the leaves (65520 bytes for the
    // whole tree). false when the section ends early; the rest stays as it was.
    bool Read(tol::ByteReader& in, int depth);
    // Deletes the children recursively and frees the model list.
    void Clear();

    // At the leaves: appended to the list, the leaf and its ancestors dirty. Above
    // them: into every child whose box meets the model's oriented box. Callers start
    // at the root's children with depth 1.
    void InsertModel(C3dModelInstance* model, int depth);
    // Every occurrence in every leaf below; a leaf that lost one and its ancestors
    // become dirty.
    void RemoveModel(C3dModelInstance* model, int depth);
    // The height range of the dirty leaves below, carried up to the root.
    void UpdateHeights(int depth);
    // The model list of the leaf that holds (x, z).
    std::vector<C3dModelInstance*>* FindLeaf(float x, float z, int depth);
    void SetGroundCells(C3dGround15* ground, int depth);
    void SetAttrCells(C3dAttr* attr, int depth);
    // Boxes, centres and half extents of a prebuilt tree of the same shape.
    void CopyBoxes(int depth, const CQuadTreeNode* source);

    AABox Box() const { return {{m_minX, m_minY, m_minZ}, {m_maxX, m_maxY, m_maxZ}}; }
    // Moves on whenever any tree's shape or boxes change, so a result drawn from them
    // can be kept while it stands.
    static uint32_t BoxRevision() { return s_boxRevision.load(std::memory_order_relaxed); }
    bool IsLeaf() const { return m_child[0] == nullptr; }

    CQuadTreeNode* m_parent = nullptr;
    // 0 (min x, min z), 1 (max x, min z), 2 (min x, max z), 3 (max x, max z) quarter.
    CQuadTreeNode* m_child[4] = {};
    float m_minX = 0, m_minY = 0, m_minZ = 0;
    float m_maxX = 0, m_maxY = 0, m_maxZ = 0;
    float m_centerX = 0, m_centerY = 0, m_centerZ = 0;
    float m_halfX = 0, m_halfY = 0, m_halfZ = 0;
    int32_t m_dirty = 1;
    std::vector<C3dModelInstance*> m_models;
    C3dGround15* m_ground = nullptr;
    int32_t m_groundX0 = 0, m_groundY0 = 0, m_groundX1 = 0, m_groundY1 = 0;
    C3dAttr* m_attr = nullptr;
    int32_t m_attrX0 = 0, m_attrY0 = 0, m_attrX1 = 0, m_attrY1 = 0;

private:
    static inline std::atomic<uint32_t> s_boxRevision{0};
    static void NoteBoxChange() { s_boxRevision.fetch_add(1, std::memory_order_relaxed); }
    void MarkDirtyUp();
    void RecomputeSize();
};

// The leaves a ray crosses, in the order the walk meets them.
class CQuadTreeRayQuery {
public:
    static constexpr float kNoLimit = 999999.0f;

    // From the start node (itself never tested) down to the leaves.
    void Collect(const vector3d& origin, const vector3d& dir, CQuadTreeNode* start);
    // The same with a given nearest distance. Nothing calls it.
    void CollectRecord(const vector3d& origin, const vector3d& dir, float nearest, CQuadTreeNode* start);

    const QueryRay& Ray() const { return m_ray; }

    std::vector<CQuadTreeNode*> m_leaves;

private:
    void CollectNode(CQuadTreeNode* node, int depth);

    QueryRay m_ray;  // its length is the nearest distance
};

// The prebuilt tree a world file carries: a whole tree with the stored node values
// read into it; null when the section ends early (ResourceWorldSeam::readQuadTree).
QuadTreeRoot ReadStoredQuadTree(tol::ByteReader& in);
