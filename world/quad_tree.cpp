#include "world/quad_tree.h"

CQuadTreeNode::~CQuadTreeNode() { Clear(); }

void CQuadTreeNode::Build(int depth) {
    m_centerX = (m_minX + m_maxX) * 0.5f;
    m_centerZ = (m_minZ + m_maxZ) * 0.5f;
    m_centerY = 0.0f;
    m_minY = -999999.0f;
    m_maxY = 999999.0f;
    if (depth >= kLeafDepth) return;
    for (int i = 0; i < 4; ++i) {
        CQuadTreeNode* c = new CQuadTreeNode;
        c->m_parent = this;
        bool highX = i & 1, highZ = i & 2;
        c->m_minX = highX ? m_centerX : m_minX;
        c->m_maxX = highX ? m_maxX : m_centerX;
        c->m_minZ = highZ ? m_centerZ : m_minZ;
        c->m_maxZ = highZ ? m_maxZ : m_centerZ;
        m_child[i] = c;
        c->Build(depth + 1);
    }
}

bool CQuadTreeNode::Read(tol::ByteReader& in, int depth) {
    float* fields[12] = {&m_maxX,  &m_maxY,  &m_maxZ,    &m_minX,    &m_minY,    &m_minZ,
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
    for (CQuadTreeNode*& c : m_child) {
        if (!c) continue;
        c->Clear();
        delete c;
        c = nullptr;
    }
    m_models.clear();
    m_models.shrink_to_fit();
}

QuadTreeRoot ReadStoredQuadTree(tol::ByteReader& in) {
    QuadTreeRoot root(new CQuadTreeNode, [](CQuadTreeNode* n) { delete n; });
    root->Build(0);
    if (!root->Read(in, 0)) root.reset();
    return root;
}
