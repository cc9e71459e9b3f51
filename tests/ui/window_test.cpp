/*
 * Checks the base window class through small trees of ProbeWindow objects, which count and log the
 * calls that reach them. Most drawing tests create a window so that it has a picture, draw into
 * it, and read single pixels back through Pixel, with Stored giving the expected value where red
 * and blue differ. Tree tests build children with new and hand them to a parent, which from then
 * on deletes them. The drag test also goes through the global mode manager and must leave it
 * running and empty for later tests.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "render/dc.h"
#include "resource/bitmap_res.h"
#include "tests/ui/ui_test_support.h"

namespace {

using tol::test::FakeClock;
using tol::test::ProbeWindow;
using tol::test::ScreenSize;

// Reads one pixel from the window's picture, stored row by row: in a picture 10 wide, (9, 9) is
// element 99. The window must have been created, since GetDC is null before that, and x and y are
// not checked against the size.
uint32_t Pixel(UIWindow& w, int x, int y) {
    auto* dc = static_cast<CDCBitmap*>(w.GetDC());
    return dc->GetBits()[static_cast<size_t>(y) * dc->GetWidth() + x];
}

// FillRect stores colours with red and blue exchanged.
constexpr uint32_t Stored(uint32_t colour) {
    // Alpha and green stay in place while the two outer colour bytes change places, so 0xFF0000FF
    // becomes 0xFFFF0000. White and black come out unchanged, which is why tests using those
    // colours compare without it.
    return (colour & 0xFF00FF00u) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
}

TEST(WindowBase, NewWindowState) {
    ProbeWindow w;
    EXPECT_TRUE(w.IsDirty());
    EXPECT_EQ(w.GetShow(), 1);
    EXPECT_EQ(w.GetAlpha(), 255u);
    EXPECT_EQ(w.GetTargetAlpha(), 255u);
    EXPECT_EQ(w.GetId(), ID_NONE);
    // Pins the number as well as the name, so renumbering the ids shows up here.
    EXPECT_EQ(w.GetId(), 124);
    EXPECT_EQ(w.GetDC(), nullptr);
    EXPECT_EQ(w.GetParent(), nullptr);
}

TEST(WindowBase, CreateMakesPictureThenBuildsChildren) {
    std::vector<std::string> log;
    ProbeWindow w(&log);
    w.Create(30, 20);
    ASSERT_NE(w.GetDC(), nullptr);
    EXPECT_EQ(w.GetWidth(), 30);
    EXPECT_EQ(w.GetHeight(), 20);
    EXPECT_TRUE(w.IsDirty());
    EXPECT_EQ(log, std::vector<std::string>{"w create 30x20"});
    // The last pixel of a 30 by 20 picture; finding the key there shows that the fill reached the
    // far corner.
    EXPECT_EQ(Pixel(w, 29, 19), kColorKey);
}

TEST(WindowBase, LastAddedChildWinsHitTest) {
    ProbeWindow parent;
    // The child's 40 by 40 area at (10, 10) covers x 110 to 149 and y 60 to 99 in the coordinates
    // HitTest is given. The point (120, 70) is (20, 20) in the parent and (10, 10) in the child.
    parent.Move(100, 50);
    parent.Create(100, 100);
    // Children come from new because the parent deletes them; a child on the stack would be
    // destroyed twice.
    auto* first = new ProbeWindow;
    auto* second = new ProbeWindow;
    for (ProbeWindow* c : {first, second}) {
        c->Create(40, 40);
        c->Move(10, 10);
        parent.AddChild(c);
    }
    EXPECT_EQ(first->GetParent(), &parent);
    // The point is given in the parent's parent's coordinates.
    EXPECT_EQ(parent.HitTest(120, 70), second);
    second->SetShow(0);
    EXPECT_EQ(parent.HitTest(120, 70), first);
    EXPECT_EQ(parent.HitTest(105, 55), &parent);
    EXPECT_EQ(parent.HitTest(200, 70), nullptr);  // right edge is outside
    EXPECT_EQ(parent.HitTest(199, 149), &parent);
}

// A window that is hidden or refuses the test takes its descendants out with it: the grandchild
// stays shown and testable throughout, yet the hit falls back to the parent.
TEST(WindowBase, HiddenOrUntestableSubtreesAreSkipped) {
    ProbeWindow parent;
    parent.Create(100, 100);
    auto* child = new ProbeWindow;
    child->Create(50, 50);
    auto* grandChild = new ProbeWindow;
    grandChild->Create(10, 10);
    child->AddChild(grandChild);
    parent.AddChild(child);

    EXPECT_EQ(parent.HitTest(5, 5), grandChild);
    child->SetShow(0);
    EXPECT_EQ(parent.HitTest(5, 5), &parent);
    child->SetShow(1);
    child->hitTestable = false;
    EXPECT_EQ(parent.HitTest(5, 5), &parent);
    parent.hitTestable = false;
    EXPECT_EQ(parent.HitTest(5, 5), nullptr);

    // Zero-sized windows are never hit.
    ProbeWindow empty;
    EXPECT_EQ(empty.HitTest(0, 0), nullptr);
}

TEST(WindowBase, DrawTreeSkipsHiddenAndInvalidateAllSkipsHidden) {
    ProbeWindow parent;
    parent.Create(20, 20);
    auto* shown = new ProbeWindow;
    auto* hidden = new ProbeWindow;
    shown->Create(5, 5);
    hidden->Create(5, 5);
    hidden->SetShow(0);
    parent.AddChild(shown);
    parent.AddChild(hidden);

    parent.DrawTree(false);
    EXPECT_EQ(parent.draws, 1);
    EXPECT_EQ(shown->draws, 1);
    EXPECT_EQ(hidden->draws, 0);
    // A skipped window keeps its dirty mark, so its first picture is still owed when it is shown.
    EXPECT_TRUE(hidden->IsDirty());

    parent.InvalidateAll();
    EXPECT_EQ(parent.invalidateAlls, 1);
    EXPECT_EQ(shown->invalidateAlls, 1);
    EXPECT_EQ(hidden->invalidateAlls, 0);
    // The draw above had cleared this mark, so it can only have come from InvalidateAll.
    EXPECT_TRUE(shown->IsDirty());

    // ResetStateAll reaches hidden children too.
    hidden->SetState(2);
    parent.ResetStateAll();
    EXPECT_EQ(hidden->GetState(), 0);
}

// The 4 by 4 child at (3, 2) covers x 3 to 6 and y 2 to 5. So (6, 5) is its last pixel and must be
// green, while (7, 5) and (2, 2) lie just outside and keep the parent's red.
TEST(WindowBase, DrawTreeCopiesChildAfterParentsOwnDraw) {
    ProbeWindow parent;
    parent.Create(20, 20);
    parent.fill = true;
    parent.fillColour = 0xFF0000FF;  // red
    auto* child = new ProbeWindow;
    child->Create(4, 4);
    child->Move(3, 2);
    child->fill = true;
    child->fillColour = 0xFF00FF00;  // green
    parent.AddChild(child);

    parent.DrawTree(false);
    EXPECT_EQ(Pixel(parent, 3, 2), Stored(0xFF00FF00));
    EXPECT_EQ(Pixel(parent, 6, 5), Stored(0xFF00FF00));
    EXPECT_EQ(Pixel(parent, 7, 5), Stored(0xFF0000FF));
    EXPECT_EQ(Pixel(parent, 2, 2), Stored(0xFF0000FF));

    // A child repainted on its own is copied again without repainting the parent.
    child->fillColour = 0xFFFF0000;
    child->Invalidate();
    parent.DrawTree(false);
    EXPECT_EQ(parent.draws, 1);
    EXPECT_EQ(child->draws, 2);
    EXPECT_EQ(Pixel(parent, 4, 3), Stored(0xFFFF0000));

    // A parent repainted forces the copy of a clean child over its new picture.
    parent.Invalidate();
    parent.DrawTree(false);
    EXPECT_EQ(child->draws, 2);
    EXPECT_EQ(Pixel(parent, 4, 3), Stored(0xFFFF0000));
}

// The alpha moves when GetColor is read, by an amount that depends on the clock, so the number of
// reads matters. Three reads 16 ms apart take off 1, 2 and 3, giving 254, 252 and 249, while a
// single read after 800 ms adds 50.
TEST(WindowBase, AlphaEasing) {
    FakeClock clock;
    ProbeWindow w;
    w.SetTargetAlpha(128);
    std::vector<uint32_t> seen;
    for (int i = 0; i < 3; ++i) {
        clock.Advance(16);
        seen.push_back(w.GetColor() >> 24);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{254, 252, 249}));
    EXPECT_EQ(w.GetColor() & 0xFFFFFF, 0xFFFFFFu);

    clock.Advance(100000);
    EXPECT_EQ(w.GetColor() >> 24, 128u);
    // A second read without clock movement must not push the alpha past the target it has reached.
    EXPECT_EQ(w.GetColor() >> 24, 128u);

    // Back up: lands exactly on the target, never passes it.
    w.SetTargetAlpha(255);
    clock.Advance(16 * 50);
    EXPECT_EQ(w.GetColor() >> 24, 178u);
    clock.Advance(100000);
    EXPECT_EQ(w.GetColor() >> 24, 255u);
}

// Only kids[1] cannot take focus, so the walk from kids[0] must step over it to kids[2]. The
// search follows the order in which children were added and gives null at either end, and also
// when the starting window is not a child of the parent.
TEST(WindowBase, FocusOrder) {
    ProbeWindow parent;
    ProbeWindow* kids[4];
    for (auto*& k : kids) {
        k = new ProbeWindow;
        parent.AddChild(k);
    }
    kids[0]->focusable = true;
    kids[2]->focusable = true;
    kids[3]->focusable = true;
    EXPECT_EQ(parent.GetNextFocusable(kids[0]), kids[2]);
    EXPECT_EQ(parent.GetNextFocusable(kids[2]), kids[3]);
    EXPECT_EQ(parent.GetNextFocusable(kids[3]), nullptr);  // no wrap-around
    EXPECT_EQ(parent.GetNextFocusable(kids[1]), nullptr);  // cannot get focus
    EXPECT_EQ(parent.GetPrevFocusable(kids[3]), kids[2]);
    EXPECT_EQ(parent.GetPrevFocusable(kids[2]), kids[0]);
    EXPECT_EQ(parent.GetPrevFocusable(kids[0]), nullptr);
    ProbeWindow stranger;
    stranger.focusable = true;
    EXPECT_EQ(parent.GetNextFocusable(&stranger), nullptr);
}

TEST(WindowBase, AncestryAndCoordinates) {
    ProbeWindow root;
    root.Move(100, 200);
    auto* mid = new ProbeWindow;
    mid->Move(10, 20);
    auto* leaf = new ProbeWindow;
    leaf->Move(1, 2);
    mid->AddChild(leaf);
    root.AddChild(mid);
    EXPECT_TRUE(leaf->IsDescendantOf(&root));
    EXPECT_TRUE(leaf->IsDescendantOf(mid));
    EXPECT_FALSE(leaf->IsDescendantOf(leaf));
    EXPECT_FALSE(root.IsDescendantOf(leaf));
    EXPECT_TRUE(root.IsSelfOrDescendant(leaf));
    EXPECT_TRUE(root.IsSelfOrDescendant(&root));
    EXPECT_FALSE(leaf->IsSelfOrDescendant(&root));
    EXPECT_FALSE(root.IsSelfOrDescendant(nullptr));
    EXPECT_EQ(leaf->GetRootWindow(), &root);
    // The point is changed in place by adding the position of the leaf and of its ancestors, the
    // root included: 3 + 1 + 10 + 100 = 114 and 4 + 2 + 20 + 200 = 226.
    int x = 3, y = 4;
    leaf->GetGlobalCoor(x, y);
    EXPECT_EQ(x, 114);
    EXPECT_EQ(y, 226);
}

TEST(WindowBase, RemoveChildDeletesOnlyAChildItUnlinked) {
    // Declared before the windows so that it outlives them; they still write to it when they are
    // destroyed at the end of the test.
    std::vector<std::string> log;
    ProbeWindow parent(&log, "parent");
    auto* child = new ProbeWindow(&log, "child");
    parent.AddChild(child);
    ProbeWindow stranger(&log, "stranger");
    parent.RemoveChild(&stranger);  // not ours: left alone
    parent.RemoveChild(nullptr);
    EXPECT_TRUE(log.empty());
    // The child is deleted here, so the pointer must not be used afterwards.
    parent.RemoveChild(child);
    EXPECT_EQ(log, std::vector<std::string>{"child deleted"});
    EXPECT_TRUE(parent.GetChildren().empty());
}

TEST(WindowBase, DeletingAWindowDeletesItsSubtree) {
    std::vector<std::string> log;
    auto* root = new ProbeWindow(&log, "root");
    auto* a = new ProbeWindow(&log, "a");
    a->AddChild(new ProbeWindow(&log, "a1"));
    root->AddChild(a);
    root->AddChild(new ProbeWindow(&log, "b"));
    delete root;
    // A window reports before its children, and siblings go in the order they were added, so the
    // subtree of a is finished before b.
    EXPECT_EQ(log, (std::vector<std::string>{"root deleted", "a deleted", "a1 deleted", "b deleted"}));
}

TEST(WindowBase, ResizeKeepsChildrenAndMarksOnlyItself) {
    ProbeWindow parent;
    parent.Create(10, 10);
    auto* child = new ProbeWindow;
    child->Create(2, 2);
    parent.AddChild(child);
    // Drawing first clears both dirty marks, so the checks below see only what Resize sets.
    parent.DrawTree(false);
    parent.Resize(40, 30);
    EXPECT_TRUE(parent.IsDirty());
    EXPECT_FALSE(child->IsDirty());
    EXPECT_EQ(parent.GetChildren().size(), 1u);
    EXPECT_EQ(static_cast<CDCBitmap*>(parent.GetDC())->GetWidth(), 40);
    EXPECT_EQ(parent.GetHeight(), 30);
}

TEST(WindowBase, SendMsgPassesOnlyEnterAndEscapeUp) {
    ProbeWindow parent;
    // A plain UIWindow, so that the base SendMsg runs; the probe above it records what arrives.
    auto* child = new UIWindow;
    parent.AddChild(child);
    for (int msg : {int{UM_ENTER}, int{UM_ESCAPE}, int{UM_COMMAND}, 2, 37})
        EXPECT_EQ(child->SendMsg(nullptr, msg, 5, 6, 7, 8), 0);
    ASSERT_EQ(parent.msgs.size(), 2u);
    EXPECT_EQ(parent.msgs[0].msg, UM_ENTER);
    EXPECT_EQ(parent.msgs[1].msg, UM_ESCAPE);
    // The null sender is replaced by the child that passed the message on, and the arguments 5 to
    // 8 do not travel with it.
    EXPECT_EQ(parent.msgs[0].sender, child);
    EXPECT_EQ(parent.msgs[0].wparam, 0);
    EXPECT_EQ(parent.msgs[0].lparam, 0);
}

// A mode whose loop runs one step and quits.
class StepMode : public CMode {
public:
    // Keeps a reference to msgs, so the vector must outlive the mode.
    StepMode(std::function<void()> step, std::vector<int>& msgs) : m_step(std::move(step)), m_msgs(msgs) {}
    int OnRun() override {
        m_step();
        g_modeMgr.Quit();
        return 1;
    }
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        m_msgs.push_back(msg);
        // The three arguments are folded into one number, so each message adds two entries, and
        // nonzero low bits in any argument would show as a nonzero second entry.
        m_msgs.push_back(static_cast<int>(a | b | c));
        return 0;
    }

private:
    std::function<void()> m_step;
    std::vector<int>& m_msgs;
};

TEST(WindowBase, BaseDropEndsTheDrag) {
    UIWindow w;
    DragInfo info;
    w.DragAndDrop(1, 2, &info);  // no mode: nothing to tell

    std::vector<int> msgs;
    // The drop has to happen inside the step, while the mode is running, because only then is
    // there a mode to receive MM_ENDDRAG.
    g_modeMgr.RegisterMode(MODE_LOGIN,
                           [&] { return std::make_unique<StepMode>([&] { w.DragAndDrop(1, 2, &info); }, msgs); });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_LOGIN, "x");
    // The registered factory refers to locals of this test and must be gone before they are.
    g_modeMgr.UnregisterAll();
    g_modeMgr.SetRunning();  // the loop's end left it stopped for the tests after
    EXPECT_EQ(msgs, (std::vector<int>{MM_ENDDRAG, 0}));
}

TEST(WindowBase, BoxesAreClampedToThePicture) {
    ProbeWindow w;
    w.Create(10, 10);
    w.ClearDC(0xFF000000);
    // The last two sizes are width and height: from -3 a width of 5 ends before 2, so only columns
    // and rows 0 and 1 are painted. The later box at (8, 8) would run to 18 and stops at 10.
    w.FillBox(-3, -3, 5, 5, 0xFF0000FF);
    EXPECT_EQ(Pixel(w, 0, 0), Stored(0xFF0000FF));
    EXPECT_EQ(Pixel(w, 1, 1), Stored(0xFF0000FF));
    EXPECT_EQ(Pixel(w, 2, 2), 0xFF000000u);
    w.FillBox(8, 8, 10, 10, 0xFF00FF00);
    EXPECT_EQ(Pixel(w, 9, 9), Stored(0xFF00FF00));

    w.ClearDC(0xFF000000);
    w.DrawBoxOutline(2, 2, 4, 3, 0xFFFFFFFF);
    // The outline is one pixel thick and lies inside its box: x 2 to 5 and y 2 to 4 for a 4 by 3
    // box at (2, 2).
    const char* rows[] = {"..........", "..........", "..####....", "..#..#....", "..####....", ".........."};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(Pixel(w, x, y) == 0xFFFFFFFF, rows[y][x] == '#') << x << "," << y;
}

TEST(WindowBase, RoundBoxHasCutCorners) {
    ProbeWindow w;
    w.Create(10, 10);
    w.ClearDC(0xFF000000);
    w.DrawRoundBoxOutline(0, 0, 10, 10, 0xFFFFFFFF);
    // Five pixels are missing at each corner: three in the outer row and one in each of the next
    // two.
    const char* rows[] = {"...####...", ".##....##.", ".#......#.", "#........#", "#........#",
                          "#........#", "#........#", ".#......#.", ".##....##.", "...####..."};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(Pixel(w, x, y) == 0xFFFFFFFF, rows[y][x] == '#') << x << "," << y;
}

TEST(WindowBase, TriangleFillsItsInside) {
    ProbeWindow w;
    w.Create(10, 10);
    w.ClearDC(0xFF000000);
    // The inside is where x + y stays below 8. The points tested lie clearly on one side, so the
    // rule for pixels on the slanted edge is left open.
    w.DrawTriangle(0, 0, 8, 0, 0, 8, 0xFF00FF00);
    EXPECT_EQ(Pixel(w, 0, 0), Stored(0xFF00FF00));
    EXPECT_EQ(Pixel(w, 6, 0), Stored(0xFF00FF00));
    EXPECT_EQ(Pixel(w, 0, 6), Stored(0xFF00FF00));
    EXPECT_EQ(Pixel(w, 7, 7), 0xFF000000u);
    EXPECT_EQ(Pixel(w, 9, 0), 0xFF000000u);
    ProbeWindow none;
    none.DrawTriangle(0, 0, 5, 0, 0, 5, 0);  // no picture: nothing happens
}

TEST(WindowBase, BitmapsWithAndWithoutTheKey) {
    ProbeWindow w;
    w.Create(4, 1);
    w.ClearDC(0xFF000000);
    CBitmapRes bmp;
    bmp.CreateBlank(2, 1);
    // A blank bitmap is white; making its second pixel the key lets one draw show both a copied
    // and a skipped pixel.
    bmp.GetPixels()[1] = kColorKey;
    w.DrawBitmap(1, 0, &bmp, true);
    EXPECT_EQ(Pixel(w, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(w, 2, 0), 0xFF000000u);
    w.DrawBitmap(1, 0, &bmp, false);
    // With the flag off the key is copied like any other colour and replaces the black below it.
    EXPECT_EQ(Pixel(w, 2, 0), kColorKey);
    w.DrawBitmap(0, 0, nullptr, false);

    w.DrawTintedBitmap(1, 0, 0, &bmp, true, false);
    // Tinting builds a second set of pixels in the bitmap, and the window must show those instead
    // of the white originals.
    ASSERT_NE(bmp.GetTintedPixels(), nullptr);
    EXPECT_EQ(Pixel(w, 0, 0), bmp.GetTintedPixels()[0]);
    EXPECT_NE(Pixel(w, 0, 0), 0xFFFFFFFFu);
}

TEST(WindowBase, ScaleToScreen) {
    {
        ScreenSize screen(1024, 768);
        // Scaling is from a 640 by 480 layout: 100 * 1024 / 640 = 160 and 300 * 768 / 480 = 480.
        EXPECT_EQ(ScaleToScreenX(100), 160);
        EXPECT_EQ(ScaleToScreenY(300), 480);
    }
    ScreenSize screen(800, 600);
    // The exact result is -1.25, which rounding down would have made -2.
    EXPECT_EQ(ScaleToScreenY(-1), -1);  // truncation toward zero
    EXPECT_EQ(ScaleToScreenX(-1), -1);
}

}  // namespace
