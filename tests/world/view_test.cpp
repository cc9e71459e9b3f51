// The camera: easing, the quake on the fake clock, the eye over the ground, the
// projection factors, the frustum's classes and the order of a drawn frame.
#include "tests/world/world_fixture.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/os/clock.h"
#include "world/ground.h"
#include "world/model.h"

namespace {

using namespace tol::test;

class ViewTest : public WorldTest {
protected:
    // Runs even when an ASSERT ends a test early, so a fake clock set by one test does not reach
    // the next. The world is emptied before the base fixture takes down its own state.
    void TearDown() override {
        tol::os::ClearFakeClock();
        m_world.Exit();
        WorldTest::TearDown();
    }
    CWorld m_world;
};

// Each tick covers a tenth of the shorter arc. From 350 to 10 that arc is 20 degrees upward, so
// the yaw gains 2. From 359.5 it is 10.5, so the yaw gains 1.05 and 360.55 wraps to 0.55.
TEST_F(ViewTest, YawTurnsTheShortWayThroughZero) {
    CView view(&m_world);
    view.m_yaw = 350.0f;
    view.m_yawDest = 10.0f;
    view.ProcessCamera();
    EXPECT_FLOAT_EQ(view.m_yaw, 352.0f);
    view.m_yaw = 359.5f;
    view.ProcessCamera();
    EXPECT_NEAR(view.m_yaw, 0.55f, 1e-4);
    // The turn moves the destination, not the yaw: 10 - 30 = -20, which reads 340 once
    // ProcessCamera has run.
    view.RotateYaw(-30.0f);
    view.ProcessCamera();
    EXPECT_FLOAT_EQ(view.m_yawDest, 340.0f);
}

// The gap shrinks by a tenth each tick, so the steps get smaller: 300 + 100 / 10 = 310, then 310 +
// 90 / 10 = 319. The latitude goes from -45 toward -35 by 1, to -44.
TEST_F(ViewTest, DistanceAndLatitudeEaseATenthATick) {
    CView view(&m_world);
    view.m_distanceDest = 400.0f;
    view.ProcessCamera();
    EXPECT_FLOAT_EQ(view.m_distance, 310.0f);
    view.ProcessCamera();
    EXPECT_FLOAT_EQ(view.m_distance, 319.0f);
    view.m_latitudeDest = -35.0f;
    view.ProcessCamera();
    EXPECT_FLOAT_EQ(view.m_latitude, -44.0f);
}

TEST_F(ViewTest, LookAtFollowsThePlayerEasedOrAtOnce) {
    m_world.MakePlayer();
    m_world.GetPlayer()->m_pos = {100, -10, 50};
    CView view(&m_world);
    view.OnProcess();
    EXPECT_TRUE(Near(view.m_atDest, {100, -10, 50}));
    // The point looked at starts at the origin, so one eased tick brings it a tenth of the way.
    EXPECT_TRUE(Near(view.m_at, {10, -1, 5}));
    // With the camera fixed, the point looked at takes the player's place in a single tick,
    // without easing.
    g_isFixedCamera = 1;
    m_world.GetPlayer()->m_pos = {-20, 0, 7};
    view.OnProcess();
    EXPECT_TRUE(Near(view.m_at, {-20, 0, 7}));
}

TEST_F(ViewTest, QuakeLastsItsTimeAndPutsTheValuesBack) {
    tol::os::SetFakeClock(1000);
    CView view(&m_world);
    view.m_latitude = view.m_latitudeDest = -40.0f;
    view.StartQuake(1, 1, 1.0f, 0.24f, 0.2f);
    EXPECT_EQ(view.m_quakeDuration, 200u);
    // The frames run at 1000, 1040, 1080 and 1120 and the clock stands at 1160 after the loop, so
    // the 200 ms are not yet over and the latitude is still shaken.
    for (int step = 0; step < 4; ++step) {
        view.Render();  // one shake step per drawn frame
        view.OnProcess();
        tol::os::AdvanceFakeClock(40);
    }
    EXPECT_NE(view.m_quakeKind, 0);
    EXPECT_NE(view.m_latitude, -40.0f);
    tol::os::AdvanceFakeClock(40);  // 1200: the quake has run its 200 ms
    view.OnProcess();
    EXPECT_EQ(view.m_quakeKind, 0);
    // Compared exactly, since the end of the quake puts the destination values back whole; easing
    // would only come near them.
    EXPECT_EQ(view.m_latitude, view.m_latitudeDest);
    EXPECT_EQ(view.m_distance, view.m_distanceDest);
    EXPECT_EQ(view.m_at.x, view.m_atDest.x);
    EXPECT_EQ(view.m_at.z, view.m_atDest.z);

    // With 0 as the second argument the quake lasts 650 ms, while 900 is taken as its
    // milliseconds.
    view.StartQuake(1, 0, 0, 0, 0);
    EXPECT_EQ(view.m_quakeDuration, 650u);
    view.StartQuake(1, 900, 0, 0, 0);
    EXPECT_EQ(view.m_quakeDuration, 900u);
}

TEST_F(ViewTest, EyeStaysAboveTheGround) {
    tol::tools::GatFile gat = FlatAttr(128, 128);
    auto flat = ReadAttr(gat);
    for (CAttrCell& c : gat.cells) c.h1 = c.h2 = c.h3 = c.h4 = -300.0f;
    auto high = ReadAttr(gat);
    CView view(&m_world);
    m_world.m_attr = flat.get();
    view.UpdateViewMatrix();
    // The eye is 300 units from the point looked at, at latitude -45: 300 * sin 45 = 212.132, both
    // upward (negative y) and back along z.
    EXPECT_NEAR(view.m_eye.y, -212.132f, 0.01f);
    EXPECT_NEAR(view.m_eye.z, -212.132f, 0.01f);
    // y grows downward: ground at -300 lies above the eye, which is raised to it.
    m_world.m_attr = high.get();
    view.UpdateViewMatrix();
    EXPECT_FLOAT_EQ(view.m_eye.y, -300.0f);
    const vector3d dir = view.GetViewVector();
    EXPECT_NEAR(dir.Length(), 1.0f, 1e-5);
    // The world holds a bare pointer to a grid this test owns. Without the reset it would point at
    // freed memory when TearDown calls Exit.
    m_world.m_attr = nullptr;
}

TEST_F(ViewTest, ProjectionFactorsFollowTheLatitudeAndDistance) {
    CView view(&m_world);
    // The latitude and its destination are set together, so ProcessCamera has nothing to ease and
    // the factors belong to exactly this angle.
    view.m_latitude = view.m_latitudeDest = -45.0f;
    view.ProcessCamera();
    EXPECT_NEAR(g_spriteScaleX, 0.16f, 1e-5);
    EXPECT_NEAR(g_spriteScaleY, 0.16f, 1e-5);
    EXPECT_NEAR(g_camSpriteScaleY, 0.000009f, 1e-9);
    EXPECT_NEAR(g_camSpriteScale, 0.000036f, 1e-9);
    // At latitude 0 the cotangent would divide by 0: it keeps its value.
    view.m_latitude = view.m_latitudeDest = 0.0f;
    // A value set by hand: finding it unchanged after the tick shows that the factor was not
    // written.
    g_spriteScaleY = 0.5f;
    view.ProcessCamera();
    EXPECT_EQ(g_spriteScaleY, 0.5f);
    EXPECT_EQ(g_spriteScaleX, 0.0f);
}

TEST_F(ViewTest, NodeOnAPlaneStraddlesIt) {
    ViewFrustum f;
    f.Build(g_renderer->m_wideAngleX, g_renderer->m_wideAngleY, g_identityMatrix, nullptr);
    CQuadTreeNode n;
    // Thin in x and y, so that the side planes play no part and z alone decides.
    n.m_halfX = n.m_halfY = 0.1f;
    n.m_halfZ = 5.0f;
    // Spans z 11 to 21, wholly past the near plane at 10. At centre 4 it ends at 9 and is outside.
    n.m_centerZ = 16.0f;
    EXPECT_EQ(f.ClassifyBox(n), ViewFrustum::INSIDE);
    n.m_centerZ = 15.0f;  // its near face on the near plane at 10
    EXPECT_EQ(f.ClassifyBox(n), ViewFrustum::STRADDLING);
    n.m_centerZ = 4.0f;
    EXPECT_EQ(f.ClassifyBox(n), ViewFrustum::OUTSIDE);
    box3d b;
    b.center = {0, 0, 1600};
    b.extent[0] = b.extent[1] = b.extent[2] = 50;
    b.axis[0] = {1, 0, 0}, b.axis[1] = {0, 1, 0}, b.axis[2] = {0, 0, 1};
    // The oriented box is tried at the far end of the view: outside with its centre at 1600, cut
    // at 1500.
    EXPECT_EQ(f.ClassifyOrientedBox(b), ViewFrustum::OUTSIDE);
    b.center.z = 1500;
    EXPECT_EQ(f.ClassifyOrientedBox(b), ViewFrustum::STRADDLING);
}

// Half extents over the x and z limits and 50 on each side of y = 0, down to the leaves.
void SizeBoxes(CQuadTreeNode& n) {
    // The frustum's box test goes by a node's centre and half extents, so these must agree with
    // the limits before a tree is walked.
    n.m_halfX = (n.m_maxX - n.m_minX) * 0.5f;
    n.m_halfZ = (n.m_maxZ - n.m_minZ) * 0.5f;
    n.m_halfY = 50.0f;
    for (CQuadTreeNode* c : n.m_child)
        if (c) SizeBoxes(*c);
}

// A frustum used again with unchanged planes must still notice that the tree has changed. After
// each change, the lists of the reused frustum are compared with those of a new one.
TEST_F(ViewTest, LeavesOfAnUnmovedViewFollowTheTree) {
    // The limits must be set before Build, which derives the children's boxes from them, and
    // SizeBoxes must follow it, as it goes down into the children Build made.
    const auto square = [](CQuadTreeNode& n, float x0, float z0, float size) {
        n.m_minX = x0, n.m_minZ = z0;
        n.m_maxX = x0 + size, n.m_maxZ = z0 + size;
        n.Build(0);
        SizeBoxes(n);
    };
    // Returns copies of both leaf lists, so a result can still be compared after the frustum has
    // walked again. The lists hold node pointers, so equality means the same nodes in the same
    // order.
    const auto walk = [](ViewFrustum& f, CQuadTreeNode& root) {
        f.ClearLists();
        f.Build(g_renderer->m_wideAngleX, g_renderer->m_wideAngleY, g_identityMatrix, &root);
        return std::pair{f.m_fullLeaves, f.m_partLeaves};
    };
    CQuadTreeNode root, moved;
    square(root, -1000, -1000, 2000);
    square(moved, -1000, 0, 2000);
    ViewFrustum kept;
    const auto before = walk(kept, root);
    EXPECT_FALSE(before.first.empty());
    EXPECT_EQ(walk(kept, root), before);
    const auto freshWalk = [&] {
        ViewFrustum fresh;
        return walk(fresh, root);
    };
    // Other boxes on the same nodes, then new nodes, the planes unchanged each time.
    root.CopyBoxes(0, &moved);
    const auto shifted = freshWalk();
    // Moving the boxes from z -1000..1000 to 0..2000 has to change the result, or the next
    // comparison would pass even with the old lists.
    EXPECT_NE(shifted, before);
    EXPECT_EQ(walk(kept, root), shifted);
    root.Clear();
    square(root, -500, -500, 1000);
    const auto rebuilt = freshWalk();
    // Sizes are compared here because pointers to new nodes say nothing about whether the boxes
    // gave another result.
    EXPECT_NE(rebuilt.first.size(), shifted.first.size());
    EXPECT_EQ(walk(kept, root), rebuilt);
}

// ---- A drawn frame --------------------------------------------------------------

std::vector<std::string>* g_events = nullptr;

// Adds the number of models queued so far, so the event list shows whether a model came before or
// after a leaf's cells.
std::string Count(const char* what) {
    return std::string(what) + " models " + std::to_string(g_renderer->m_opaqueList.size());
}

// Notes each call and then passes it on to the real ground, so the frame's lists fill as usual.
// g_events must point at a list before anything is drawn, as it is used without a null check.
class RecordingGround : public C3dGround15 {
public:
    void RenderCells(const matrix& view, const CellRange& cells, int clip) override {
        g_events->push_back(Count("cells"));
        m_asked.push_back({cells.x0, cells.y0, cells.x1, cells.y1, clip});
        C3dGround15::RenderCells(view, cells, clip);
    }
    void DrawCellMarker(const matrix& view, int a, int b, uint32_t colour) override {
        g_events->push_back("marker " + std::to_string(a) + "," + std::to_string(b));
        C3dGround15::DrawCellMarker(view, a, b, colour);
    }
    // Each RenderCells call: its range and clip.
    std::vector<std::array<int, 5>> m_asked;
};

// Stands in for a game object and only notes its turn. It keeps the name's pointer, so the text
// must outlive it; the test passes literals.
class RecordingObject : public CGameObject {
public:
    explicit RecordingObject(const char* name) : m_name(name) {}
    void Render(const matrix&) override { g_events->push_back(std::string("object ") + m_name); }
    const char* m_name;
};

TEST_F(ViewTest, FrameDrawsModelsThenCellsThenMarkersThenObjects) {
    std::vector<std::string> events;
    g_events = &events;
    // A flat 8 x 8 ground, x and z from -40 to 39, one box on it.
    tol::tools::GndFile g;
    g.width = g.height = 8;
    g.textures = {"t.bmp"};
    g.lightmaps = {tol::tools::Lightmap{}};
    // Every cell gets a top surface of its own, which is where the 64 tops counted after the frame
    // come from.
    for (int i = 0; i < 64; ++i) {
        g.surfaces.push_back(GndSurface{});
        GndCell c;
        c.topSurface = i;
        g.cells.push_back(c);
    }
    std::vector<uint8_t> bytes;
    auto gnd = ReadGround(g, bytes);
    auto attr = ReadAttr(FlatAttr(16, 16));
    auto* ground = new RecordingGround;
    ground->Build(*gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    ground->m_attr = attr.get();
    m_world.m_ground = ground;
    m_world.m_attr = attr.get();
    auto model = ReadModel(tol::tools::DemoBoxModel());
    ASSERT_TRUE(model);
    auto* box = new C3dModelInstance;
    box->SetScale({4, 4, 4});
    box->AssignModel(model.get());
    box->UpdateLighting({0, 1, 0}, {1, 1, 1}, {0, 0, 0}, ground);
    m_world.m_modelInstances.push_back(box);
    // The ground and the box must be in the world by now, as the leaves take their cell ranges and
    // models from them.
    m_world.BuildQuadTree();
    m_world.m_gameObjectList.push_back(new RecordingObject("a"));
    m_world.m_gameObjectList.push_back(new RecordingObject("b"));

    CView view(&m_world);
    view.UpdateViewMatrix();
    // The box carries the number of the frame that last drew it, checked below as 5. The second
    // Render gets 6 so that it counts as a new frame.
    g_renderer->m_frameCounter = 5;
    g_cursorCellHidden = 0;
    // The two markers get different cells, so the events tell them apart: the cursor's is drawn
    // first.
    g_cursorCellX = 8, g_cursorCellY = 8;
    g_markedCellMode = 1;
    g_markedCellX = 3, g_markedCellY = 4;
    // The leaves a frame goes through, as its frustum finds them: the cut ones (clipped)
    // first, then the ones wholly inside, each list in its order.
    const auto leavesOfTheView = [&view, this] {
        // Uses a frustum of its own, since Render leaves the view's lists empty. It reads
        // m_viewMatrix, so UpdateViewMatrix has to run before this is called.
        ViewFrustum frustum;
        frustum.Build(g_renderer->m_wideAngleX, g_renderer->m_wideAngleY, view.m_viewMatrix, &m_world.m_quadTree);
        std::vector<std::array<int, 5>> leaves;
        for (int clip : {1, 0})
            for (const CQuadTreeNode* leaf : clip ? frustum.m_partLeaves : frustum.m_fullLeaves)
                leaves.push_back({leaf->m_groundX0, leaf->m_groundY0, leaf->m_groundX1, leaf->m_groundY1, clip});
        frustum.ClearLists();
        return leaves;
    };
    const std::vector<std::array<int, 5>> leaves = leavesOfTheView();
    view.Render();

    // Every leaf's cells asked for once, in that order.
    ASSERT_EQ(leaves.size(), 1024u);
    EXPECT_EQ(ground->m_asked, leaves);
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[events.size() - 4], "marker 8,8");
    EXPECT_EQ(events[events.size() - 3], "marker 3,4");
    EXPECT_EQ(events[events.size() - 2], "object a");
    EXPECT_EQ(events[events.size() - 1], "object b");
    // All events before the last four must be cell calls. Adding 4 to i, instead of taking it from
    // the unsigned size, cannot wrap below 0.
    for (size_t i = 0; i + 4 < events.size(); ++i) EXPECT_EQ(events[i].rfind("cells", 0), 0u) << events[i];
    // The box, in the leaves at the centre, is drawn once, before the cells of its leaf.
    EXPECT_EQ(box->m_lastDrawnFrame, 5u);
    EXPECT_EQ(g_renderer->m_opaqueList.size(), 1u);  // one texture run
    const auto firstWithModels =
        std::find_if(events.begin(), events.end(), [](const std::string& e) { return e == "cells models 1"; });
    EXPECT_NE(firstWithModels, events.end());
    EXPECT_EQ(g_visibleCellMinX, 0);
    EXPECT_EQ(g_visibleCellMaxX, 7);
    EXPECT_TRUE(Near(g_renderer->m_viewDirection, view.GetViewVector()));
    EXPECT_TRUE(view.m_frustum.m_partLeaves.empty() && view.m_frustum.m_fullLeaves.empty());
    // The cells drawn: every top of the grid, once.
    EXPECT_EQ(g_renderer->m_lmList[0].size(), 64u);

    // Closer, over a corner, the frustum cuts leaves as well.
    view.m_at = {30, 0, 30};
    view.m_distance = 60;
    view.UpdateViewMatrix();
    const std::vector<std::array<int, 5>> corner = leavesOfTheView();
    // The calls of the first frame would otherwise stand in front of those of the second.
    ground->m_asked.clear();
    g_renderer->m_frameCounter = 6;
    view.Render();
    ASSERT_EQ(corner.size(), 67u);
    // The last of a leaf's five numbers is its clip flag: 16 leaves are cut and the other 51 lie
    // wholly inside.
    EXPECT_EQ(std::count_if(corner.begin(), corner.end(), [](const auto& l) { return l[4] == 1; }), 16);
    EXPECT_EQ(ground->m_asked, corner);
    // The list is local to this test, so the global must not keep its address.
    g_events = nullptr;
}

}  // namespace
