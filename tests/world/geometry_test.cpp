// The exact tests under culling and picking, and the quadtree walks over them.
#include "tests/world/world_fixture.h"

#include <algorithm>
#include <functional>

#include "world/geometry.h"
#include "world/ground.h"
#include "world/model.h"
#include "world/quad_tree.h"

namespace {

using namespace tol::test;

box3d Obb(const vector3d& centre, float ex, float ey, float ez) {
    box3d b;
    b.center = centre;
    b.extent[0] = ex, b.extent[1] = ey, b.extent[2] = ez;
    b.axis[0] = {1, 0, 0}, b.axis[1] = {0, 1, 0}, b.axis[2] = {0, 0, 1};
    return b;
}

TEST(Geometry, BoxesThatTouchIntersect) {
    const AABox box{{0, 0, 0}, {10, 10, 10}};
    EXPECT_TRUE(BoxIntersectsOrientedBox(box, Obb({12, 5, 5}, 2, 1, 1)));
    EXPECT_FALSE(BoxIntersectsOrientedBox(box, Obb({12.01f, 5, 5}, 2, 1, 1)));
    // Turned 45 degrees about y off the box's corner: the world axes do not separate
    // them, the turned box's own axis does.
    box3d turned = Obb({14, 5, 14}, 4, 1, 4);
    const float r = 0.70710678f;
    turned.axis[0] = {r, 0, r};
    turned.axis[2] = {-r, 0, r};
    EXPECT_FALSE(BoxIntersectsOrientedBox(box, turned));
    turned.center = {12, 5, 12};
    EXPECT_TRUE(BoxIntersectsOrientedBox(box, turned));
}

TEST(Geometry, RayAgainstABox) {
    const AABox box{{-10, -10, -10}, {10, 10, 10}};
    // Parallel to the x slabs: within 70 % of the half extent it goes on to the other
    // axes, beyond it misses.
    EXPECT_FALSE(RayIntersectsBox(QueryRay{{0, 8, -50}, {0, 0, 1}, 1000}, box));
    EXPECT_TRUE(RayIntersectsBox(QueryRay{{0, 6, -50}, {0, 0, 1}, 1000}, box));
    // From inside: the exit within the length.
    EXPECT_TRUE(RayIntersectsBox(QueryRay{{0, 0, 0}, {0, 0, 1}, 10.5f}, box));
    EXPECT_FALSE(RayIntersectsBox(QueryRay{{0, 0, 0}, {0, 0, 1}, 9.5f}, box));
    // An entry beyond the length misses; behind the origin misses.
    EXPECT_FALSE(RayIntersectsBox(QueryRay{{0, 0, -50}, {0, 0, 1}, 39}, box));
    EXPECT_TRUE(RayIntersectsBox(QueryRay{{0, 0, -50}, {0, 0, 1}, 41}, box));
    EXPECT_FALSE(RayIntersectsBox(QueryRay{{0, 0, 50}, {0, 0, 1}, 1000}, box));
}

TEST(Geometry, SmallHelpers) {
    EXPECT_EQ(MinFloat(1, 2), 1);
    EXPECT_EQ(MinFloat(3, 2), 2);
    EXPECT_FLOAT_EQ(LinearMap(0, 10, 2.5f, 100, 200), 125.0f);
    EXPECT_EQ(SideOfLine(0, 0, 1, 0, 0, -1), 1);
    EXPECT_EQ(SideOfLine(0, 0, 1, 0, 0, 1), 0);
    EXPECT_EQ(RandomBelow(0), 0);
    for (int i = 0; i < 20; ++i) EXPECT_LT(RandomBelow(3), 3);
}

// A root over 32 x 32 cells of zoom 10: x and z from -160 to 159.
void BuildRoot(CQuadTreeNode& root) {
    root.m_minX = root.m_minZ = -160.0f;
    root.m_maxX = root.m_maxZ = 159.0f;
    root.Build(0);
}

int LeavesHolding(CQuadTreeNode& n, const C3dModelInstance* model, int depth = 0) {
    if (depth == CQuadTreeNode::kLeafDepth)
        return static_cast<int>(std::count(n.m_models.begin(), n.m_models.end(), model));
    int total = 0;
    for (CQuadTreeNode* c : n.m_child) total += LeavesHolding(*c, model, depth + 1);
    return total;
}

void ClearDirty(CQuadTreeNode& n, int depth = 0) {
    n.m_dirty = 0;
    if (depth < CQuadTreeNode::kLeafDepth)
        for (CQuadTreeNode* c : n.m_child) ClearDirty(*c, depth + 1);
}

void InsertFromRoot(CQuadTreeNode& root, C3dModelInstance* model) {
    for (CQuadTreeNode* c : root.m_child)
        if (BoxIntersectsOrientedBox(c->Box(), model->m_obb)) c->InsertModel(model, 1);
}

TEST(QuadTreeWalks, ModelAtTheCentreSitsInTheFourLeavesAroundIt) {
    CQuadTreeNode root;
    BuildRoot(root);
    C3dModelInstance model;
    model.m_obb = Obb({-0.5f, 0, -0.5f}, 1, 1, 1);
    InsertFromRoot(root, &model);
    EXPECT_EQ(LeavesHolding(root, &model), 4);
    EXPECT_EQ(root.m_dirty, 1);

    ClearDirty(root);
    C3dModelInstance absent;
    root.RemoveModel(&absent, 0);
    EXPECT_EQ(root.m_dirty, 0);
    root.RemoveModel(&model, 0);
    EXPECT_EQ(LeavesHolding(root, &model), 0);
    EXPECT_EQ(root.m_dirty, 1);
    EXPECT_EQ(root.m_child[1]->m_child[1]->m_dirty, 0) << "only the leaves that lost it and their ancestors";
}

TEST(QuadTreeWalks, FindLeafDescendsByTheCentres) {
    CQuadTreeNode root;
    BuildRoot(root);
    CQuadTreeNode* leaf = &root;
    for (int d = 0; d < CQuadTreeNode::kLeafDepth; ++d) leaf = leaf->m_child[3];
    EXPECT_EQ(root.FindLeaf(158, 158, 0), &leaf->m_models);
    EXPECT_EQ(root.FindLeaf(-0.5f, -0.5f, 0),
              &root.m_child[3]->m_child[0]->m_child[0]->m_child[0]->m_child[0]->m_models);
}

class QuadTreeHeightTest : public WorldTest {};

TEST_F(QuadTreeHeightTest, LeafHeightsJoinGroundAttributesAndModels) {
    // A ground of 32 x 32 flat cells, one cell raised; attributes down to 3.
    tol::tools::GndFile g;
    g.width = g.height = 32;
    g.textures = {"t.bmp"};
    g.lightmaps = {tol::tools::Lightmap{}};
    for (int i = 0; i < 32 * 32; ++i) {
        GndSurface s;
        g.surfaces.push_back(s);
        GndCell c;
        c.topSurface = i;
        g.cells.push_back(c);
    }
    for (float& h : g.cells[0].height) h = -20.0f;  // cell (0, 0), up high
    std::vector<uint8_t> bytes;
    auto gnd = ReadGround(g, bytes);
    ASSERT_TRUE(gnd);
    C3dGround15 ground;
    ground.Build(*gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    tol::tools::GatFile gat = FlatAttr(64, 64);
    gat.cells[0] = CAttrCell{3, 3, 3, 3, 0};
    auto attr = ReadAttr(gat);
    attr->m_zoom = 5;

    CQuadTreeNode root;
    BuildRoot(root);
    C3dModelInstance model;
    model.m_obb = Obb({100, -30, 100}, 2, 30, 2);
    model.m_worldMin = {98, -60, 98};
    model.m_worldMax = {102, 0, 102};
    InsertFromRoot(root, &model);
    root.SetGroundCells(&ground, 0);
    root.SetAttrCells(attr.get(), 0);
    root.m_dirty = 0;
    for (CQuadTreeNode* c : root.m_child)
        if (c->m_dirty) c->UpdateHeights(1);

    const CQuadTreeNode* corner = root.m_child[0];
    while (corner->m_child[0]) corner = corner->m_child[0];
    EXPECT_EQ(corner->m_groundX0, 0);
    // A leaf 9.97 wide sits in one ground column: the ground answers (0, 0) for it, so
    // the raised cell does not count; the attributes do.
    EXPECT_EQ(corner->m_groundX1, 0);
    EXPECT_EQ(corner->m_attrX1, 1);
    EXPECT_FLOAT_EQ(corner->m_minY, 0.0f);
    EXPECT_FLOAT_EQ(corner->m_maxY, 3.0f);
    EXPECT_FLOAT_EQ(corner->m_centerY, 1.5f);
    EXPECT_FLOAT_EQ(corner->m_halfY, 1.5f);
    EXPECT_FLOAT_EQ(corner->m_halfX, corner->m_maxX - corner->m_centerX);
    std::vector<C3dModelInstance*>* leaf = root.FindLeaf(100, 100, 0);
    ASSERT_EQ(leaf->size(), 1u);
    const CQuadTreeNode* holder = root.m_child[3];
    while (holder->m_child[0]) {
        const int i = (100 >= holder->m_centerX ? 1 : 0) + (100 >= holder->m_centerZ ? 2 : 0);
        holder = holder->m_child[i];
    }
    EXPECT_FLOAT_EQ(holder->m_minY, -60.0f);
    EXPECT_FLOAT_EQ(holder->m_maxY, 0.0f);
    // Inner nodes keep their open range; the root too.
    EXPECT_FLOAT_EQ(root.m_child[3]->m_minY, -999999.0f);
    EXPECT_EQ(root.m_child[2]->m_dirty, 0);
}

TEST(QuadTreeWalks, RayQueryCollectsTheLeavesItCrosses) {
    CQuadTreeNode root;
    BuildRoot(root);
    // Every node a thin slab about y 0. A ray parallel to a slab must pass within 70 %
    // of its half extent of the centre at every depth: 26 is such a place.
    std::function<void(CQuadTreeNode&, int)> flat = [&](CQuadTreeNode& n, int depth) {
        n.m_minY = -1, n.m_maxY = 1;
        if (depth < CQuadTreeNode::kLeafDepth)
            for (CQuadTreeNode* c : n.m_child) flat(*c, depth + 1);
    };
    flat(root, 0);
    CQuadTreeRayQuery above;
    above.Collect({-200, -50, 3}, {1, 0, 0}, &root);
    EXPECT_TRUE(above.m_leaves.empty());
    CQuadTreeRayQuery down;
    down.Collect({26, -50, 26}, {0, 1, 0}, &root);
    ASSERT_EQ(down.m_leaves.size(), 1u);
    EXPECT_EQ(&down.m_leaves[0]->m_models, root.FindLeaf(26, 26, 0));
    EXPECT_FLOAT_EQ(down.Ray().length, 999999.0f);
    CQuadTreeRayQuery along;
    along.Collect({-200, 0, 26}, {1, 0, 0}, &root);
    EXPECT_EQ(along.m_leaves.size(), 32u);
}

TEST(QuadTreeWalks, CopyBoxesTakesAPrebuiltTree) {
    CQuadTreeNode source;
    BuildRoot(source);
    CQuadTreeNode* s = source.m_child[2]->m_child[1];
    s->m_minY = -7, s->m_halfY = 4, s->m_centerY = -3;
    CQuadTreeNode target;
    target.m_minX = target.m_minZ = -10;
    target.m_maxX = target.m_maxZ = 9;
    target.Build(0);
    target.CopyBoxes(0, &source);
    EXPECT_EQ(target.m_dirty, 0);
    EXPECT_EQ(target.m_maxX, 159.0f);
    EXPECT_EQ(target.m_child[2]->m_child[1]->m_minY, -7.0f);
    EXPECT_EQ(target.m_child[2]->m_child[1]->m_halfY, 4.0f);
    EXPECT_EQ(target.m_child[2]->m_child[1]->m_dirty, 0);
}

class BlockedCellTest : public WorldTest {};

TEST_F(BlockedCellTest, PointIsPushedHalfAUnitBeyondTheNearerEdge) {
    auto attr = ReadAttr(FlatAttr(10, 10));
    CWorld world;
    world.m_attr = attr.get();
    attr->m_zoom = 5;
    // Cell (5, 5) spans 0..5 in x and z; 1 in from its lower z edge.
    vector3d p{2.5f, 0, 1.0f};
    world.PushOutOfBlockedCell(p);
    EXPECT_FLOAT_EQ(p.z, -0.5f);
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    // At the exact centre both edges are as near: along x.
    vector3d c{2.5f, 0, 2.5f};
    world.PushOutOfBlockedCell(c);
    EXPECT_FLOAT_EQ(c.x, 5.5f);
    EXPECT_FLOAT_EQ(c.z, 2.5f);
    // Where the step lands on a blocked cell the other edge is crossed instead.
    attr->GetCell(4, 5)->flag = 1;
    vector3d q{1.0f, 0, 2.0f};
    world.PushOutOfBlockedCell(q);
    EXPECT_FLOAT_EQ(q.x, 1.0f);
    EXPECT_FLOAT_EQ(q.z, -0.5f);
    world.m_attr = nullptr;
    world.Exit();
}

}  // namespace
