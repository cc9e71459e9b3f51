/*
 * Checks how the quad tree over a ground is built, read from bytes and cleared. BuildRoot gives a
 * root its x and z limits and splits it down to the leaf depth; the tests then walk the nodes and
 * compare them with worked-out values. Read fills nodes that already exist, in pre-order, so a
 * tree has to be built before it is read, and ForEachPreOrder visits the nodes in that same order.
 */
#include "world/quad_tree.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns the size of the subtree and adds its leaves to the count passed in, which the caller
// sets to 0 first. A node without children must sit at kLeafDepth, so a branch that ends early
// fails here.
int CountNodes(const CQuadTreeNode& n, int depth, int& leaves) {
    int count = 1;
    bool hasChildren = false;
    for (const CQuadTreeNode* c : n.m_child) {
        if (!c) continue;
        hasChildren = true;
        EXPECT_EQ(c->m_parent, &n);
        count += CountNodes(*c, depth + 1, leaves);
    }
    if (!hasChildren) {
        EXPECT_EQ(depth, CQuadTreeNode::kLeafDepth);
        ++leaves;
    }
    return count;
}

// Needs a full tree: above the leaf depth the children are dereferenced without a null check.
void ForEachPreOrder(CQuadTreeNode& n, int depth, const std::function<void(CQuadTreeNode&, int)>& f) {
    f(n, depth);
    if (depth == CQuadTreeNode::kLeafDepth) return;
    for (CQuadTreeNode* c : n.m_child) ForEachPreOrder(*c, depth + 1, f);
}

void BuildRoot(CQuadTreeNode& root) {
    // A ground of 32 x 32 cells with zoom 10.
    root.m_minX = -160.0f;
    // The limits span 319 units, not 320, so the centre is (-160 + 159) / 2 = -0.5 and the
    // quarters meet there.
    root.m_maxX = 159.0f;
    root.m_minZ = -160.0f;
    root.m_maxZ = 159.0f;
    root.Build(0);
}

TEST(QuadTree, BuildMakesTheFullTreeWithQuarterBoxes) {
    CQuadTreeNode root;
    BuildRoot(root);
    int leaves = 0;
    // Five levels below the root: 1 + 4 + 16 + 64 + 256 + 1024 = 1365 nodes.
    EXPECT_EQ(CountNodes(root, 0, leaves), CQuadTreeNode::kNodeCount);
    EXPECT_EQ(leaves, 1024);
    EXPECT_FLOAT_EQ(root.m_centerX, -0.5f);
    EXPECT_FLOAT_EQ(root.m_centerY, 0.0f);
    EXPECT_FLOAT_EQ(root.m_minY, -999999.0f);
    EXPECT_FLOAT_EQ(root.m_maxY, 999999.0f);
    const CQuadTreeNode* c1 = root.m_child[1];  // max x, min z quarter
    EXPECT_FLOAT_EQ(c1->m_minX, -0.5f);
    EXPECT_FLOAT_EQ(c1->m_maxX, 159.0f);
    EXPECT_FLOAT_EQ(c1->m_minZ, -160.0f);
    EXPECT_FLOAT_EQ(c1->m_maxZ, -0.5f);
    const CQuadTreeNode* c2 = root.m_child[2];  // min x, max z quarter
    EXPECT_FLOAT_EQ(c2->m_minX, -160.0f);
    EXPECT_FLOAT_EQ(c2->m_maxZ, 159.0f);
    // Five halvings: leaves 319 / 32 units wide, not on cell lines.
    const CQuadTreeNode* leaf = &root;
    while (leaf->m_child[0]) leaf = leaf->m_child[0];
    EXPECT_FLOAT_EQ(leaf->m_maxX - leaf->m_minX, 319.0f / 32.0f);
    EXPECT_EQ(leaf->m_dirty, 1);
}

TEST(QuadTree, ReadConsumesExactlyTheSectionInPreOrder) {
    tol::ByteWriter w;
    for (int i = 0; i < CQuadTreeNode::kNodeCount; ++i)
        for (int f = 0; f < 12; ++f) w.f32(static_cast<float>(i * 100 + f));
    w.u32(0xDEADBEEF);  // whatever follows the section
    // 1365 nodes of 12 floats, 48 bytes each, make 65520; the other 4 are the end mark.
    EXPECT_EQ(w.size(), 65520u + 4u);

    CQuadTreeNode root;
    BuildRoot(root);
    tol::ByteReader in(w.data());
    ASSERT_TRUE(root.Read(in, 0));
    EXPECT_EQ(in.pos(), 65520u);
    EXPECT_EQ(in.u32(), 0xDEADBEEFu);

    int index = 0;
    ForEachPreOrder(root, 0, [&](CQuadTreeNode& n, int) {
        // Each float written was node * 100 + field, so a value names its place. The largest,
        // 136411, is exact in a float, which allows EXPECT_EQ.
        float b = static_cast<float>(index * 100);
        EXPECT_EQ(n.m_maxX, b + 0);
        EXPECT_EQ(n.m_maxY, b + 1);
        EXPECT_EQ(n.m_maxZ, b + 2);
        EXPECT_EQ(n.m_minX, b + 3);
        EXPECT_EQ(n.m_minY, b + 4);
        EXPECT_EQ(n.m_minZ, b + 5);
        EXPECT_EQ(n.m_halfX, b + 6);
        EXPECT_EQ(n.m_halfY, b + 7);
        EXPECT_EQ(n.m_halfZ, b + 8);
        EXPECT_EQ(n.m_centerX, b + 9);
        EXPECT_EQ(n.m_centerY, b + 10);
        EXPECT_EQ(n.m_centerZ, b + 11);
        ++index;
    });
    EXPECT_EQ(index, CQuadTreeNode::kNodeCount);
}

TEST(QuadTree, ShortSectionStopsWithoutReadingPastIt) {
    tol::ByteWriter w;
    // A hundred whole nodes and 5 floats of the next; node 100 is cut short, so neither branch
    // below checks it.
    for (int i = 0; i < 100 * 12 + 5; ++i) w.f32(7.0f);
    CQuadTreeNode root;
    BuildRoot(root);
    tol::ByteReader in(w.data());
    EXPECT_FALSE(root.Read(in, 0));
    int index = 0;
    ForEachPreOrder(root, 0, [&](CQuadTreeNode& n, int) {
        if (index < 100) {
            EXPECT_EQ(n.m_maxX, 7.0f);
        } else if (index > 100) {
            EXPECT_EQ(n.m_maxY, 999999.0f);  // left as Build made it
        }
        ++index;
    });

    CQuadTreeNode bare;  // no children: nowhere to read the children into
    tol::ByteReader again(w.data());
    EXPECT_FALSE(bare.Read(again, 0));
    // The node's own 48 bytes are taken before the missing children make the read fail.
    EXPECT_EQ(again.pos(), 48u);
    tol::ByteReader leafOnly(w.data());
    // At the leaf depth no children are wanted, so the same bare node reads well.
    EXPECT_TRUE(bare.Read(leafOnly, CQuadTreeNode::kLeafDepth));
}

TEST(QuadTree, ClearDeletesTheSubtree) {
    CQuadTreeNode root;
    BuildRoot(root);
    root.m_child[3]->m_child[0]->m_models.resize(3);
    root.Clear();
    for (CQuadTreeNode* c : root.m_child) EXPECT_EQ(c, nullptr);
    // Clearing a node that has no children left is allowed.
    root.Clear();
    root.Build(0);  // a cleared node builds again
    int leaves = 0;
    EXPECT_EQ(CountNodes(root, 0, leaves), CQuadTreeNode::kNodeCount);
}

}  // namespace
