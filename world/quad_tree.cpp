/*
 * Keeps models in the leaves of a quadtree over x and z, with a box on each node that lets a ray
 * query skip whole branches. Build splits the area, the cell setters and InsertModel attach what
 * gives a leaf its height, and UpdateHeights then works out the boxes of dirty leaves and widens
 * their ancestors. Boxes can also come ready-made through Read or CopyBoxes, which need the child
 * nodes to exist already.
 */
#include "world/quad_tree.h"

#include <algorithm>
#include <cmath>

#include "resource/attr_res.h"
#include "world/ground.h"
#include "world/model.h"

CQuadTreeNode::~CQuadTreeNode() { Clear(); }

// The node's x and z bounds must be set before, as the children are cut from them. Heights are not
// known yet, so y gets a very wide range.
void CQuadTreeNode::Build(int depth) {
    NoteBoxChange();
    m_centerX = (m_minX + m_maxX) * 0.5f;
    m_centerZ = (m_minZ + m_maxZ) * 0.5f;
    m_centerY = 0.0f;
    m_minY = -999999.0f;
    m_maxY = 999999.0f;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i) {
        CQuadTreeNode* c = new CQuadTreeNode;
        c->m_parent = this;
        // Bit 0 of the index picks the upper x half and bit 1 the upper z half, so child 2 is low
        // x, high z. FindLeaf counts on the same numbering.
        bool highX = i & 1, highZ = i & 2;
        c->m_minX = highX ? m_centerX : m_minX;
        c->m_maxX = highX ? m_maxX : m_centerX;
        c->m_minZ = highZ ? m_centerZ : m_minZ;
        c->m_maxZ = highZ ? m_maxZ : m_centerZ;
        m_child[i] = c;
        c->Build(depth + 1);
    }
}

// Records come parent first, then the four children in index order, each with twelve floats,
// maxima before minima. On false, the nodes read so far keep their new values.
bool CQuadTreeNode::Read(tol::ByteReader& in, int depth) {
    NoteBoxChange();
    float* fields[12] = {&m_maxX,  &m_maxY,  &m_maxZ,  &m_minX,    &m_minY,    &m_minZ,
                         &m_halfX, &m_halfY, &m_halfZ, &m_centerX, &m_centerY, &m_centerZ};
    for (float* f : fields)
        if (!in.f32(*f)) return false;
    if (depth >= kLeafDepth) return true;
    for (CQuadTreeNode* c : m_child) {
        // A tree not built below this node has nowhere to put the children's records.
        if (!c || !c->Read(in, depth + 1)) return false;
    }
    return true;
}

void CQuadTreeNode::Clear() {
    NoteBoxChange();
    for (CQuadTreeNode*& c : m_child) {
        if (!c) continue;
        c->Clear();
        delete c;
        c = nullptr;
    }
    // Only the pointers go; the models are not deleted here.
    m_models.clear();
    m_models.shrink_to_fit();
}

// UpdateHeights goes down only into dirty children, so a changed leaf is reached only if its
// ancestors are marked as well.
void CQuadTreeNode::MarkDirtyUp() {
    for (CQuadTreeNode* n = this; n; n = n->m_parent) n->m_dirty = 1;
}

void CQuadTreeNode::RecomputeSize() {
    // The y centre comes first because m_halfY is taken from it; the x and z centres must already
    // be set.
    m_centerY = (m_minY + m_maxY) * 0.5f;
    m_halfX = m_maxX - m_centerX;
    m_halfY = m_maxY - m_centerY;
    m_halfZ = m_maxZ - m_centerZ;
}

void CQuadTreeNode::InsertModel(C3dModelInstance* model, int depth) {
    if (depth >= kLeafDepth || IsLeaf()) {
        m_models.push_back(model);
        MarkDirtyUp();
        return;
    }
    // A model whose box crosses a border is listed in each leaf it meets.
    for (CQuadTreeNode* c : m_child)
        if (BoxIntersectsOrientedBox(c->Box(), model->m_obb)) c->InsertModel(model, depth + 1);
}

// Visits the leaves without a box test, so a model is found even if its box changed after it was
// inserted. Leaves that did not list it are not marked dirty.
void CQuadTreeNode::RemoveModel(C3dModelInstance* model, int depth) {
    if (depth >= kLeafDepth || IsLeaf()) {
        const auto end = std::remove(m_models.begin(), m_models.end(), model);
        if (end == m_models.end()) return;
        m_models.erase(end, m_models.end());
        MarkDirtyUp();
        return;
    }
    for (CQuadTreeNode* c : m_child) c->RemoveModel(model, depth + 1);
}

void CQuadTreeNode::UpdateHeights(int depth) {
    NoteBoxChange();
    m_dirty = 0;
    if (depth < kLeafDepth && !IsLeaf()) {
        for (CQuadTreeNode* c : m_child)
            if (c->m_dirty) c->UpdateHeights(depth + 1);
        return;
    }
    // The range starts with its ends swapped, so the first source sets both.
    float lo = C3dAttr::kFar, hi = -C3dAttr::kFar;
    if (m_ground) {
        float gmin = 0, gmax = 0;
        m_ground->GetRectHeightRange(CellRange{m_groundX0, m_groundY0, m_groundX1, m_groundY1}, gmin, gmax);
        lo = std::min(lo, gmin);
        hi = std::max(hi, gmax);
    }
    if (m_attr) {
        float amin = 0, amax = 0;
        m_attr->GetHeightRange(CellRect{m_attrX0, m_attrY0, m_attrX1, m_attrY1}, &amin, &amax);
        lo = std::min(lo, amin);
        hi = std::max(hi, amax);
    }
    for (const C3dModelInstance* model : m_models) {
        lo = std::min(lo, model->m_worldMin.y);
        hi = std::max(hi, model->m_worldMax.y);
    }
    m_minY = lo;
    m_maxY = hi;
    // A leaf's own range was replaced above, but ancestors are only widened, as they must still
    // cover their other children: a leaf of 5..40 turns a parent's -10..30 into -10..40.
    for (CQuadTreeNode* n = this; n; n = n->m_parent) {
        n->m_minY = std::min(n->m_minY, lo);
        n->m_maxY = std::max(n->m_maxY, hi);
        n->RecomputeSize();
    }
}

// A point on the centre line goes to the upper side, and one outside the area ends in a leaf at
// the edge. The result points into the leaf, so it must not be used after the tree is cleared.
std::vector<C3dModelInstance*>* CQuadTreeNode::FindLeaf(float x, float z, int depth) {
    CQuadTreeNode* n = this;
    for (; depth < kLeafDepth && !n->IsLeaf(); ++depth) {
        const int i = (x >= n->m_centerX ? 1 : 0) + (z >= n->m_centerZ ? 2 : 0);
        n = n->m_child[i];
    }
    return &n->m_models;
}

void CQuadTreeNode::SetGroundCells(C3dGround15* ground, int depth) {
    m_dirty = 1;
    m_ground = ground;
    // With null the old cell range stays, but UpdateHeights does not read it without a ground.
    if (ground) {
        ground->WorldToCell(m_minX, m_minZ, m_groundX0, m_groundY0);
        ground->WorldToCell(m_maxX, m_maxZ, m_groundX1, m_groundY1);
    }
    if (depth >= kLeafDepth) return;
    for (CQuadTreeNode* c : m_child)
        if (c) c->SetGroundCells(ground, depth + 1);
}

void CQuadTreeNode::SetAttrCells(C3dAttr* attr, int depth) {
    m_dirty = 1;
    m_attr = attr;
    if (attr && attr->m_zoom != 0) {
        const float size = static_cast<float>(attr->m_zoom);
        // World 0 lies at the middle of the grid, and floor keeps negative positions apart from
        // positive ones: with size 5 and 100 cells, -3 gives 49 and 3 gives 50. The result is not
        // clamped to the grid.
        const auto cell = [size](float v, int count) { return static_cast<int>(std::floor(v / size)) + count / 2; };
        m_attrX0 = cell(m_minX, attr->m_width);
        m_attrY0 = cell(m_minZ, attr->m_height);
        m_attrX1 = cell(m_maxX, attr->m_width);
        m_attrY1 = cell(m_maxZ, attr->m_height);
    }
    if (depth >= kLeafDepth) return;
    for (CQuadTreeNode* c : m_child)
        if (c) c->SetAttrCells(attr, depth + 1);
}

void CQuadTreeNode::CopyBoxes(int depth, const CQuadTreeNode* source) {
    if (!source) return;
    NoteBoxChange();
    // Copied boxes count as up to date, so UpdateHeights passes over these children until
    // something marks them again.
    m_dirty = 0;
    m_maxX = source->m_maxX, m_maxY = source->m_maxY, m_maxZ = source->m_maxZ;
    m_minX = source->m_minX, m_minY = source->m_minY, m_minZ = source->m_minZ;
    m_halfX = source->m_halfX, m_halfY = source->m_halfY, m_halfZ = source->m_halfZ;
    m_centerX = source->m_centerX, m_centerY = source->m_centerY, m_centerZ = source->m_centerZ;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i)
        if (m_child[i]) m_child[i]->CopyBoxes(depth + 1, source->m_child[i]);
}

void CQuadTreeRayQuery::Collect(const vector3d& origin, const vector3d& dir, CQuadTreeNode* start) {
    CollectRecord(origin, dir, kNoLimit, start);
}

void CQuadTreeRayQuery::CollectRecord(const vector3d& origin, const vector3d& dir, float nearest,
                                      CQuadTreeNode* start) {
    // The list holds the leaves of the latest query only.
    m_leaves.clear();
    m_ray.origin = origin;
    m_ray.dir = dir;
    m_ray.length = nearest;
    // The start node's own box is not tested, so a start that is a leaf is always collected.
    if (start) CollectNode(start, 0);
}

// Leaves are collected in child order, not by distance along the ray.
void CQuadTreeRayQuery::CollectNode(CQuadTreeNode* node, int depth) {
    if (depth >= CQuadTreeNode::kLeafDepth || node->IsLeaf()) {
        m_leaves.push_back(node);
        return;
    }
    for (CQuadTreeNode* c : node->m_child)
        if (RayIntersectsBox(m_ray, c->Box())) CollectNode(c, depth + 1);
}

QuadTreeRoot ReadStoredQuadTree(tol::ByteReader& in) {
    QuadTreeRoot root(new CQuadTreeNode, [](CQuadTreeNode* n) { delete n; });
    // Makes the full set of nodes for Read to fill; the boxes set here are overwritten. If the
    // data ends early, the half-read tree is dropped and the result is empty.
    root->Build(0);
    if (!root->Read(in, 0)) root.reset();
    return root;
}
