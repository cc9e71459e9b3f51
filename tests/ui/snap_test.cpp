#include "ui/snap_mgr.h"

#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// A frame window as far as snapping sees one: a rectangle and a drag origin.
class TestFrame : public UIWindow {
public:
    void SaveOriginalPos() override {
        originX = m_x;
        originY = m_y;
    }
    void MoveDelta(int dx, int dy) override {
        m_x = originX + dx;
        m_y = originY + dy;
    }
    int originX = 0, originY = 0;
};

// The snap manager between test frames and the window manager's snap rectangles.
class SnapTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_snapMgr.Clear();
        g_useSnapGroups = 1;
        g_snapWindows = 1;
        g_windowMgr.m_uiWidth = kScreenW;
        g_windowMgr.m_uiHeight = kScreenH;
        g_windowMgr.m_snapRects.clear();
    }
    void TearDown() override {
        g_snapMgr.Clear();
        g_useSnapGroups = 1;
        g_windowMgr.m_snapRects.clear();
    }

    TestFrame* Make(int x, int y, int w, int h) {
        m_windows.push_back(std::make_unique<TestFrame>());
        TestFrame* wnd = m_windows.back().get();
        wnd->m_x = x;
        wnd->m_y = y;
        wnd->m_w = w;
        wnd->m_h = h;
        g_windowMgr.UpdateSnapRect(wnd);  // as placing a frame does
        return wnd;
    }

    // A frame dragged by (dx, dy), the way frame windows drag: pressed, moved once,
    // released.
    static void Drag(TestFrame* w, int dx, int dy) {
        w->SaveOriginalPos();
        g_snapMgr.BeginMove(w);
        int sx = 0, sy = 0;
        if (!g_snapMgr.HasWindow(w)) {
            w->MoveDelta(dx, dy);
            g_windowMgr.GetSnapOffset(w, sx, sy, false);
            w->m_x += sx;
            w->m_y += sy;
            g_windowMgr.UpdateSnapRect(w);
        } else {
            w->MoveDelta(dx, dy);
            g_windowMgr.GetSnapOffset(w, sx, sy, false);
            int gx = dx, gy = dy;
            g_snapMgr.GetGroupCorrection(w, gx, gy);
            const int cx = std::abs(sx) > std::abs(gx) ? sx : gx;
            const int cy = std::abs(sy) > std::abs(gy) ? sy : gy;
            w->MoveDelta(dx + cx, dy + cy);
            g_windowMgr.UpdateSnapRect(w);
            g_snapMgr.MoveGroup(w, dx + cx, dy + cy);
        }
        g_snapMgr.EndMove(w);
    }

    static void ExpectAt(UIWindow* w, int x, int y) {
        EXPECT_EQ(w->m_x, x);
        EXPECT_EQ(w->m_y, y);
    }
    // The root and its members, registered as the window factory does, then linked.
    static void Group(TestFrame* root, std::initializer_list<UIWindow*> members) {
        g_snapMgr.SetRootWindow(root);
        for (UIWindow* w : members) g_snapMgr.AddWindow(w);
        g_snapMgr.EndMove(root);
    }
    SnapObject* Obj(UIWindow* w) { return g_snapMgr.FindObject(w); }
    bool Neighbour(UIWindow* a, int side, UIWindow* b) {
        for (SnapObject* n : Obj(a)->GetNeighbors(side))
            if (n->GetWindow() == b) return true;
        return false;
    }

    std::vector<std::unique_ptr<TestFrame>> m_windows;
};

TEST(SnapRectTest, EdgesOfARectangle) {
    SnapRect r(10, 20, 100, 50);
    EXPECT_EQ(r.left.pos, 10);
    EXPECT_EQ(r.left.from, 20);
    EXPECT_EQ(r.left.to, 70);
    EXPECT_EQ(r.right.pos, 110);
    EXPECT_EQ(r.top.pos, 20);
    EXPECT_EQ(r.top.from, 10);
    EXPECT_EQ(r.top.to, 110);
    EXPECT_EQ(r.bottom.pos, 70);
    r.Mirror();
    EXPECT_EQ(r.left.pos, 110);
    EXPECT_EQ(r.right.pos, 10);
    EXPECT_EQ(r.top.pos, 70);
    EXPECT_EQ(r.bottom.pos, 20);
    EXPECT_TRUE(SnapRect::Overlaps(0, 10, 10, 20));  // one shared point
    EXPECT_FALSE(SnapRect::Overlaps(0, 10, 11, 20));
}

TEST(SnapRectTest, MovingRectangleAgainstAFixedOne) {
    // Fixed window (200, 200) to (300, 300).
    const int fixed[4] = {200, 200, 100, 100};
    struct Row {
        int x, y, w, h;
        int dx, dy;
    };
    const Row rows[] = {
        {92, 250, 100, 20, 8, 0},     // right edge 8 short of the left edge
        {90, 250, 100, 20, 10, 0},    // 10: still near
        {89, 250, 100, 20, 0, 0},     // 11: apart
        {110, 250, 100, 20, -10, 0},  // 10 over the left edge
        {306, 250, 50, 20, -6, 0},    // left edge 6 past the right edge
        {92, 204, 100, 20, 8, -4},    // beside, and the tops meet
        {92, 276, 100, 20, 8, 4},     // beside, and the bottoms meet
        {92, 400, 100, 20, 0, 0},     // near in x, but no rows in common
        {230, 95, 50, 100, 0, 5},     // bottom 5 above the top edge
        {204, 95, 50, 100, -4, 5},    // ... and the left edges meet
        {246, 95, 50, 100, 4, 5},     // ... and the right edges meet
        {230, 309, 50, 50, 0, -9},    // top 9 below the bottom edge
        {230, 311, 50, 50, 0, 0},     // 11 below
    };
    for (const Row& r : rows) {
        const int moving[4] = {r.x, r.y, r.w, r.h};
        int dx = 99, dy = 99;
        GetEdgeSnapOffset(fixed, false, moving, dx, dy);
        EXPECT_EQ(dx, r.dx) << r.x << "," << r.y;
        EXPECT_EQ(dy, r.dy) << r.x << "," << r.y;
    }
}

TEST(SnapRectTest, WindowsSnapToTheInsideOfTheScreen) {
    const int screen[4] = {0, 0, kScreenW, kScreenH};
    struct Row {
        int x, y;
        int dx, dy;
    };
    // A 100 x 50 window.
    const Row rows[] = {
        {532, 200, 8, 0},   // 8 from the right edge: flush
        {529, 200, 0, 0},   // 11: stays
        {10, 200, -10, 0},  // 10 inside the left edge
        {11, 200, 0, 0},    // 11
        {-7, 200, 7, 0},    // partly off the left edge
        {300, 423, 0, 7},   // 7 above the bottom edge
        {300, 6, 0, -6},    // 6 below the top edge
        {534, 424, 6, 6},   // into the corner
    };
    for (const Row& r : rows) {
        const int moving[4] = {r.x, r.y, 100, 50};
        int dx = 0, dy = 0;
        GetEdgeSnapOffset(screen, true, moving, dx, dy);
        EXPECT_EQ(dx, r.dx) << r.x << "," << r.y;
        EXPECT_EQ(dy, r.dy) << r.x << "," << r.y;
    }
}

TEST_F(SnapTest, RemovingEveryWindowLeavesNoSnapObjectBehind) {
    // Owned by the window manager, as the factory's windows are.
    auto* root = new TestFrame;
    auto* member = new TestFrame;
    root->m_w = member->m_w = 100;
    root->m_h = member->m_h = 50;
    member->m_y = 50;
    g_windowMgr.AddWindow(root);
    g_windowMgr.AddWindow(member);
    Group(root, {member});
    ASSERT_TRUE(g_snapMgr.HasWindow(member));
    g_windowMgr.RemoveAllWindows();
    EXPECT_FALSE(g_snapMgr.HasWindow(root));
    EXPECT_FALSE(g_snapMgr.HasWindow(member));
    // A later window links against nothing freed (the sanitizer build sees a stale one).
    TestFrame* next = Make(0, 100, 100, 50);
    g_snapMgr.AddWindow(next);
    EXPECT_TRUE(g_snapMgr.HasWindow(next));
}

TEST_F(SnapTest, TouchingSides) {
    TestFrame* a = Make(100, 100, 100, 100);
    g_snapMgr.SetRootWindow(a);
    struct Row {
        int x, y, w, h;
        int side;
    };
    const Row rows[] = {
        {50, 120, 50, 10, SNAP_LEFT},  // b's right edge on a's left
        {200, 150, 50, 10, SNAP_RIGHT},  {120, 50, 10, 50, SNAP_TOP},
        {120, 200, 10, 50, SNAP_BOTTOM}, {200, 200, 20, 20, SNAP_RIGHT},  // only the corner: the first test that holds
        {0, 0, 100, 100, SNAP_LEFT},                                      // the other corner
        {201, 150, 50, 10, -1},                                           // one pixel apart
        {200, 201, 50, 10, -1},                                           // edge on edge, but no rows in common
        {120, 120, 10, 10, -1},                                           // inside
    };
    for (const Row& r : rows) {
        TestFrame* b = Make(r.x, r.y, r.w, r.h);
        g_snapMgr.AddWindow(b);
        EXPECT_EQ(Obj(a)->GetTouchingSide(Obj(b)), r.side) << r.x << "," << r.y;
        if (r.side >= 0) {
            EXPECT_TRUE(Neighbour(b, kOppositeSide[r.side], a));
            EXPECT_TRUE(Neighbour(a, r.side, b));
        }
        g_snapMgr.RemoveWindow(b);
    }
    EXPECT_EQ(g_snapMgr.GetObjects().size(), 1u);
}

TEST_F(SnapTest, LinksFollowTheWindowsWhenAMoveEnds) {
    TestFrame* a = Make(100, 100, 100, 100);
    TestFrame* b = Make(200, 120, 80, 40);
    g_snapMgr.AddWindow(a);
    g_snapMgr.AddWindow(b);
    EXPECT_TRUE(Neighbour(a, SNAP_RIGHT, b));
    EXPECT_TRUE(Neighbour(b, SNAP_LEFT, a));
    EXPECT_TRUE(g_snapMgr.IsLinked(a, b));
    b->m_x += 1;
    g_snapMgr.EndMove(b);
    for (int side = 0; side < 4; ++side) {
        EXPECT_TRUE(Obj(a)->GetNeighbors(side).empty());
        EXPECT_TRUE(Obj(b)->GetNeighbors(side).empty());
    }
    EXPECT_FALSE(g_snapMgr.IsLinked(a, b));
    // Relinking the same pair twice keeps one link each way.
    b->m_x -= 1;
    g_snapMgr.EndMove(a);
    g_snapMgr.EndMove(b);
    EXPECT_EQ(Obj(a)->GetNeighbors(SNAP_RIGHT).size(), 1u);
    EXPECT_EQ(Obj(b)->GetNeighbors(SNAP_LEFT).size(), 1u);
    // A window the manager does not know ends no move.
    TestFrame* stranger = Make(0, 0, 10, 10);
    b->m_x += 5;
    g_snapMgr.EndMove(stranger);
    EXPECT_TRUE(g_snapMgr.IsLinked(a, b));
}

TEST_F(SnapTest, RootAndMembersAreRegisteredOnce) {
    TestFrame* root = Make(0, 0, 220, 55);
    TestFrame* below = Make(0, 55, 280, 100);
    g_snapMgr.AddWindow(below);
    g_snapMgr.SetRootWindow(root);
    // The root makes no links of its own when it comes.
    EXPECT_TRUE(Obj(root)->GetNeighbors(SNAP_BOTTOM).empty());
    EXPECT_FALSE(g_snapMgr.IsLinkedToRoot(below));
    g_snapMgr.SetRootWindow(below);  // there is a root already
    g_snapMgr.AddWindow(root);       // the root is no member
    g_snapMgr.AddWindow(below);      // nor twice
    EXPECT_TRUE(g_snapMgr.IsRootWindow(root));
    EXPECT_FALSE(g_snapMgr.IsRootWindow(below));
    EXPECT_EQ(g_snapMgr.GetObjects().size(), 2u);
    g_snapMgr.EndMove(root);
    EXPECT_TRUE(g_snapMgr.IsLinkedToRoot(below));
    EXPECT_FALSE(g_snapMgr.IsLinkedToRoot(root));

    g_snapMgr.Clear();
    EXPECT_EQ(g_snapMgr.GetRoot(), nullptr);
    g_useSnapGroups = 0;
    Group(root, {below});
    EXPECT_TRUE(g_snapMgr.GetObjects().empty());
}

TEST_F(SnapTest, DraggingTheRootCarriesItsConnectedWindows) {
    TestFrame* root = Make(100, 100, 220, 55);
    TestFrame* below = Make(100, 155, 220, 100);       // under the root
    TestFrame* chained = Make(320, 160, 100, 50);      // beside below: linked through it
    TestFrame* loner = Make(400, 350, 100, 50);        // far away
    TestFrame* lonerFriend = Make(400, 400, 100, 50);  // linked only to loner
    Group(root, {below, chained, loner, lonerFriend});
    EXPECT_TRUE(g_snapMgr.IsLinkedToRoot(chained));
    EXPECT_TRUE(g_snapMgr.IsLinked(loner, lonerFriend));
    EXPECT_FALSE(g_snapMgr.IsLinkedToRoot(lonerFriend));

    Drag(root, 30, -40);
    ExpectAt(root, 130, 60);
    ExpectAt(below, 130, 115);
    ExpectAt(chained, 350, 120);
    ExpectAt(loner, 400, 350);
    ExpectAt(lonerFriend, 400, 400);
    EXPECT_EQ(g_windowMgr.m_snapRects[chained].x, 350);  // its snap rectangle went with it
    EXPECT_TRUE(g_snapMgr.IsLinkedToRoot(chained));

    // Dragging a member moves it alone, out of the group.
    Drag(below, 0, 100);
    ExpectAt(below, 130, 215);
    ExpectAt(root, 130, 60);
    EXPECT_FALSE(g_snapMgr.IsLinkedToRoot(below));
    EXPECT_FALSE(g_snapMgr.IsLinkedToRoot(chained));
}

TEST_F(SnapTest, ADraggedWindowSnapsToAnotherWithinTheDistance) {
    TestFrame* fixed = Make(300, 100, 100, 100);
    TestFrame* moving = Make(100, 120, 100, 50);
    g_snapMgr.AddWindow(fixed);
    g_snapMgr.AddWindow(moving);
    Drag(moving, 94, 0);  // right edge 6 short of the fixed window's left edge
    ExpectAt(moving, 200, 120);
    EXPECT_TRUE(g_snapMgr.IsLinked(moving, fixed));
    Drag(moving, -11, 0);  // 11 away
    ExpectAt(moving, 189, 120);
    EXPECT_FALSE(g_snapMgr.IsLinked(moving, fixed));
    // A window the snap manager does not know snaps the same way.
    TestFrame* plain = Make(100, 300, 100, 50);
    Drag(plain, 97, -145);
    ExpectAt(plain, 200, 150);  // right edge 3 short, and the bottom edges 5 apart
}

TEST_F(SnapTest, TheGroupSnapsWhenOneOfItsWindowsComesNearAnEdge) {
    TestFrame* root = Make(100, 100, 220, 55);
    TestFrame* side = Make(320, 130, 100, 200);  // right of the root
    Group(root, {side});
    // Dragged 213 right the member's right edge would be 7 short of the screen's.
    Drag(root, 213, 0);
    ExpectAt(side, 540, 130);
    ExpectAt(root, 320, 100);
    // The root's own snap wins when it is the larger one: the root 9 below the top,
    // the member nowhere near an edge.
    Drag(root, -200, -91);
    ExpectAt(root, 120, 0);
    ExpectAt(side, 340, 30);

    int dx = 5, dy = 5;
    g_snapMgr.GetGroupCorrection(side, dx, dy);  // not the root
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST_F(SnapTest, GroupCorrectionKeepsTheLargestOffsetOfTheGroup) {
    TestFrame* root = Make(200, 200, 100, 100);
    TestFrame* left = Make(100, 200, 100, 50);
    TestFrame* right = Make(300, 200, 100, 50);
    Group(root, {left, right});
    g_snapMgr.BeginMove(root);
    // 96 left: left's left edge 4 from the screen's; 235 right: right's 5 from it.
    int dx = -96, dy = 0;
    g_snapMgr.GetGroupCorrection(root, dx, dy);
    EXPECT_EQ(dx, -4);
    EXPECT_EQ(dy, 0);
    dx = 235;
    g_snapMgr.GetGroupCorrection(root, dx, dy);
    EXPECT_EQ(dx, 5);
    // Every window was put back where it was.
    ExpectAt(left, 100, 200);
    ExpectAt(right, 300, 200);
}

TEST_F(SnapTest, FoldingAtTheTopPullsTheWindowsBelowUp) {
    TestFrame* root = Make(0, 0, 220, 55);
    TestFrame* status = Make(0, 55, 280, 103);
    TestFrame* item = Make(0, 158, 280, 120);
    Group(root, {status, item});
    root->m_h = 17;  // folded
    g_snapMgr.MoveSnapGroup(root, 0, -38, SNAP_BOTTOM);
    ExpectAt(root, 0, 0);
    ExpectAt(status, 0, 17);
    ExpectAt(item, 0, 120);
    EXPECT_EQ(g_windowMgr.m_snapRects[item].y, 120);
    EXPECT_TRUE(g_snapMgr.IsLinkedToRoot(item));
    // Unfolding pushes them back down.
    root->m_h = 55;
    g_snapMgr.MoveSnapGroup(root, 0, 38, SNAP_BOTTOM);
    ExpectAt(status, 0, 55);
    ExpectAt(item, 0, 158);
    // A member below the root folds: only the windows below it follow.
    status->m_h = 17;
    g_snapMgr.MoveSnapGroup(status, 0, -86, SNAP_BOTTOM);
    ExpectAt(root, 0, 0);
    ExpectAt(status, 0, 55);
    ExpectAt(item, 0, 72);
}

TEST_F(SnapTest, FoldingAColumnOnTheBottomEdgeKeepsItThere) {
    TestFrame* above = Make(0, 225, 280, 100);
    TestFrame* root = Make(0, 325, 220, 55);
    TestFrame* below = Make(0, 380, 280, 100);  // on the screen's bottom edge
    TestFrame* top = Make(0, 125, 280, 100);    // above the window above the root
    Group(root, {above, below, top});
    root->m_h = 17;
    g_snapMgr.MoveSnapGroup(root, 0, -38, SNAP_BOTTOM);
    ExpectAt(root, 0, 363);
    ExpectAt(above, 0, 263);
    ExpectAt(top, 0, 163);
    ExpectAt(below, 0, 380);
    EXPECT_TRUE(g_snapMgr.IsLinkedToRoot(top));
    // A window above the root folds: it and those above it move down to stay on it.
    above->m_h = 60;
    g_snapMgr.MoveSnapGroup(above, 0, -40, SNAP_BOTTOM);
    ExpectAt(above, 0, 303);
    ExpectAt(top, 0, 203);
    ExpectAt(root, 0, 363);
    EXPECT_TRUE(g_snapMgr.IsAboveRoot(top));
    EXPECT_FALSE(g_snapMgr.IsAboveRoot(below));
    EXPECT_TRUE(g_snapMgr.ReachesScreenBottom(root));
    EXPECT_FALSE(g_snapMgr.ReachesScreenTop(root));
}

TEST_F(SnapTest, ColumnWalks) {
    TestFrame* a = Make(0, 0, 100, 50);
    TestFrame* flat = Make(0, 50, 100, 0);  // no height: the walk passes it by
    TestFrame* b = Make(0, 50, 100, 40);
    g_snapMgr.AddWindow(a);
    g_snapMgr.AddWindow(flat);
    g_snapMgr.AddWindow(b);
    g_snapMgr.EndMove(a);
    for (int side = 0; side < 4; ++side) EXPECT_FALSE(Neighbour(flat, side, flat)) << side;  // touches itself
    int sum = 0;
    Obj(a)->SumChainHeight(sum, SNAP_BOTTOM);
    EXPECT_EQ(sum, 90);
    EXPECT_TRUE(Obj(b)->IsAbove(Obj(a)));
    EXPECT_FALSE(Obj(a)->IsAbove(Obj(b)));
    EXPECT_FALSE(Obj(a)->IsAbove(Obj(a)));
    EXPECT_TRUE(Obj(a)->IsAboveOrSelf(Obj(a)));
    EXPECT_TRUE(g_snapMgr.ReachesScreenTop(b));
    // Links left over from windows moved without relinking may form a ring; the walks end.
    Obj(a)->AddNeighbor(SNAP_TOP, Obj(b));
    sum = 0;
    Obj(a)->SumChainHeight(sum, SNAP_TOP);
    EXPECT_EQ(sum, 90);
    EXPECT_TRUE(Obj(a)->IsAbove(Obj(a)));
    EXPECT_TRUE(Obj(b)->IsAbove(Obj(flat)));
}

TEST_F(SnapTest, RemovingAWindowFromTheMiddleOfAChain) {
    TestFrame* root = Make(0, 0, 100, 50);
    TestFrame* middle = Make(0, 50, 100, 50);
    TestFrame* end = Make(0, 100, 100, 50);
    Group(root, {middle, end});
    ASSERT_TRUE(g_snapMgr.IsLinkedToRoot(end));
    g_snapMgr.RemoveWindow(middle);
    EXPECT_FALSE(g_snapMgr.HasWindow(middle));
    EXPECT_TRUE(Obj(root)->GetNeighbors(SNAP_BOTTOM).empty());
    EXPECT_TRUE(Obj(end)->GetNeighbors(SNAP_TOP).empty());
    EXPECT_FALSE(g_snapMgr.IsLinkedToRoot(end));
    g_snapMgr.RemoveWindow(middle);  // gone already
    g_snapMgr.RemoveWindow(root);
    EXPECT_EQ(g_snapMgr.GetRoot(), nullptr);
    EXPECT_FALSE(g_snapMgr.IsLinkedToRoot(end));
    // Without a root there are no group moves.
    g_snapMgr.BeginMove(end);
    g_snapMgr.MoveGroup(end, 50, 50);
    ExpectAt(end, 0, 100);
}

TEST_F(SnapTest, WindowsTheManagerDeletesLeaveTheGroups) {
    UIWindowMgr mgr;
    auto* root = new TestFrame;
    auto* member = new TestFrame;
    mgr.AddWindow(root);
    mgr.AddWindow(member);
    g_snapMgr.SetRootWindow(root);
    g_snapMgr.AddWindow(member);
    EXPECT_TRUE(g_snapMgr.IsRootWindow(root));
    mgr.DeleteQueuedWindow(member);  // deleted: the groups forget it
    EXPECT_FALSE(g_snapMgr.HasWindow(member));
    mgr.DeleteQueuedWindow(root);
    EXPECT_EQ(g_snapMgr.GetRoot(), nullptr);
    EXPECT_TRUE(g_snapMgr.GetObjects().empty());
}

TEST_F(SnapTest, MovingTheRootWithItsGroupThenCorrectingTheRoot) {
    TestFrame* root = Make(100, 100, 100, 50);
    TestFrame* below = Make(100, 150, 100, 50);
    Group(root, {below});
    g_snapMgr.BeginMove(root);
    root->originX = 100;
    root->originY = 100;
    // Below ends 6 short of the bottom edge; only the root takes the correction.
    g_snapMgr.MoveRootWithGroup(root, 0, 274);
    ExpectAt(root, 100, 380);
    ExpectAt(below, 100, 424);
}

}  // namespace
