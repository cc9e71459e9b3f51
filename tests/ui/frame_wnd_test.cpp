/*
 * Tests frame windows in three areas: dragging and snapping through the global window manager,
 * drawing of boxes, bars and buttons into a window's own pixels, and item icons found through a
 * session callback. The drag fixture works on g_windowMgr and g_snapMgr, which outlive a test, so
 * it resets them around each one and passes pointer positions straight to the frame's mouse
 * handlers. The drawing fixture writes small bitmaps of known colours into a game folder, lets the
 * window load them by name and reads single pixels back. It empties the resource manager around
 * each test, since the same picture names recur with other contents.
 */
#include "ui/frame_wnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "render/dc.h"
#include "tests/app/file/game_folder.h"
#include "tests/ui/ui_test_support.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/button.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::FakeClock;
using tol::test::FakeSession;
using tol::test::ScreenSize;

// "유저인터페이스" as the game names it (code page 949) and as the host folder is named.
const std::string kUi949 = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";
// Has no trailing separator, unlike kUi949: Bitmap and Chart put the slash in themselves.
const std::string kUiHost = "\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4";

// A frame that notes the commands it sends itself and what reaches its parent.
class TestFrame : public UIFrameWnd {
public:
    // The frame's own commands pass through this virtual call, so they are noted here before the
    // base class acts on them. Other messages are forwarded without a record.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t e1, intptr_t e2) override {
        if (msg == UM_COMMAND) commands.push_back({sender, static_cast<int>(wparam)});
        return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, e1, e2);
    }
    struct Command {
        UIWindow* sender;
        int id;
    };
    // In order of arrival, oldest first. The tests count on that order to tell the Enter command
    // from the Escape command.
    std::vector<Command> commands;
};

// Reads the bitmap behind the window as rows laid end to end: in a 40 pixel wide window (14, 28)
// is entry 28 * 40 + 14 = 1134. There is no range check, so the window needs a bitmap DC that
// holds the point.
uint32_t Pixel(UIWindow& w, int x, int y) {
    auto* dc = static_cast<CDCBitmap*>(w.GetDC());
    return dc->GetBits()[static_cast<size_t>(y) * dc->GetWidth() + x];
}

// FillRect stores colours with red and blue exchanged.
constexpr uint32_t Stored(uint32_t colour) {
    // Green and alpha keep their place: 0xFF102030 becomes 0xFF302010. White comes out unchanged,
    // which is why the cleared background can be compared through this function as well.
    return (colour & 0xFF00FF00u) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
}

// A chip colour as a window picture stores it: red, green, blue, no alpha.
uint32_t StoredChip(uint32_t argb) { return argb & 0x00FFFFFF; }

TEST(FrameWindow, EnterAndEscapeBecomeTheDefaultCommands) {
    TestFrame frame;
    tol::test::ProbeWindow parent;
    parent.AddChild(&frame);
    // Never set: the frame still sends itself ID_NONE.
    EXPECT_EQ(frame.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0), 0);
    EXPECT_EQ(frame.SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0), 0);
    // One command for each key, although no default was ever set on the frame.
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_EQ(frame.commands[0].id, ID_NONE);
    EXPECT_EQ(frame.commands[0].sender, &frame);
    EXPECT_EQ(frame.commands[1].id, ID_NONE);

    frame.m_defPushId = ID_OK;
    frame.m_defCancelPushId = 0;  // 0 sends nothing
    frame.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    frame.SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    EXPECT_EQ(frame.SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0), 0);
    // The two earlier commands plus the one from Enter. Escape with a default of 0 added none, and
    // UM_REFRESHITEM was answered with 0 without becoming a command.
    ASSERT_EQ(frame.commands.size(), 3u);
    EXPECT_EQ(frame.commands[2].id, ID_OK);
    // Unlike the base, nothing goes on to the parent.
    EXPECT_TRUE(parent.msgs.empty());
    // Both windows are on the stack and the parent, declared later, is destroyed first. Unlinking
    // the frame keeps the parent's destructor away from a child it did not allocate.
    parent.m_children.clear();
}

// Drives frames by direct calls to their mouse handlers, so capture, pressed frame and recent list
// can be checked after each step without any input routing.
class FrameDrag : public ::testing::Test {
protected:
    void SetUp() override {
        g_snapMgr.Clear();
        g_snapWindows = 1;
        // The edges that frames snap to come from this size. A frame 200 wide meets the right edge
        // at x 600, one 50 high meets the bottom at y 550.
        mgr.SetUISize(800, 600);
        mgr.m_snapRects.clear();
        mgr.m_recentIds.clear();
        mgr.m_pressedFrameId = -1;
        mgr.ReleaseCapture();
    }
    void TearDown() override {
        // The snap group is emptied while its windows still exist, before the manager removes
        // them.
        g_snapMgr.Clear();
        mgr.RemoveAllWindows();
        mgr.m_recentIds.clear();
        mgr.m_pressedFrameId = -1;
    }
    // The frame is handed over to the manager, so callers keep only a borrowed pointer. Width and
    // height are set before Move, because snapping measures the right and bottom edges from them.
    TestFrame* Make(int id, int x, int y, int w, int h) {
        auto* f = new TestFrame;
        f->SetId(id);
        f->m_w = w;
        f->m_h = h;
        f->Move(x, y);
        mgr.AddWindow(f);
        return f;
    }

    // The pointer at a screen point, in the frame's coordinates as routing gives them.
    static void DragTo(UIFrameWnd* frame, int x, int y) { frame->OnMouseMove(x - frame->m_x, y - frame->m_y); }

    // Fades run on this clock, so a test moves time forward itself instead of waiting.
    FakeClock clock;
    ScreenSize screen{800, 600};
    UIWindowMgr& mgr = g_windowMgr;
};

TEST_F(FrameDrag, PressTakesTheCaptureAndFadesReleaseGivesItBack) {
    TestFrame* frame = Make(8, 100, 100, 200, 100);
    frame->OnLBtnDown(10, 20);
    EXPECT_EQ(mgr.GetCapture(), frame);
    EXPECT_EQ(mgr.m_pressedFrameId, 8);
    EXPECT_EQ(mgr.m_recentIds, std::list<int>{8});
    // The press point is kept in screen coordinates: frame origin 100 plus local 10 gives 110, and
    // 100 plus 20 gives 120. The frame's own position is kept beside it, and a drag is worked out
    // from the two.
    EXPECT_EQ(frame->m_startGlobalX, 110);
    EXPECT_EQ(frame->m_startGlobalY, 120);
    EXPECT_EQ(frame->m_orgX, 100);
    // The press only sets the target. The colour's top byte, its alpha, reaches 128 once the clock
    // has run on.
    EXPECT_EQ(frame->GetTargetAlpha(), 128u);
    clock.Advance(16 * 200);
    EXPECT_EQ(frame->GetColor() >> 24, 128u);

    // A second press with no release between leaves the recent list alone.
    mgr.TouchWindowOrder(3);
    frame->OnLBtnDown(10, 20);
    // The list was {8}, and touching 3 put it in front. The press finds 8 still noted as the
    // pressed frame, so it does not move 8 forward.
    EXPECT_EQ(mgr.m_recentIds, (std::list<int>{3, 8}));

    frame->OnLBtnUp(10, 20);
    EXPECT_EQ(mgr.GetCapture(), nullptr);
    EXPECT_EQ(mgr.m_pressedFrameId, -1);
    EXPECT_EQ(frame->GetTargetAlpha(), 255u);
    clock.Advance(16 * 200);
    EXPECT_EQ(frame->GetColor() >> 24, 255u);
    frame->OnLBtnDown(10, 20);
    // The release set the pressed id back to -1, so this press counts as a new one and 8 moves
    // ahead of 3.
    EXPECT_EQ(mgr.m_recentIds, (std::list<int>{8, 3}));
    frame->OnLBtnUp(0, 0);
}

// A frame acts on moves and releases only while it holds the capture itself. Otherwise one frame
// could end the drag of another.
TEST_F(FrameDrag, WithoutTheCaptureMovesAndReleasesAreIgnored) {
    TestFrame* frame = Make(8, 100, 100, 200, 100);
    TestFrame* other = Make(9, 500, 100, 100, 100);
    frame->OnMouseMove(50, 50);
    EXPECT_EQ(frame->m_x, 100);
    mgr.SetCapture(other);
    frame->OnLBtnUp(0, 0);
    EXPECT_EQ(mgr.GetCapture(), other);
    mgr.m_pressedFrameId = 9;
    frame->OnLBtnUp(0, 0);
    // The id stays although a release arrived, because that release came to frame 8 while frame 9
    // held the capture.
    EXPECT_EQ(mgr.m_pressedFrameId, 9);
}

TEST_F(FrameDrag, DraggedFrameFollowsThePointerAndSnapsToTheEdges) {
    TestFrame* frame = Make(8, 100, 100, 200, 100);
    frame->OnLBtnDown(10, 10);  // screen (110, 110)
    DragTo(frame, 160, 140);
    // The frame was gripped 10 pixels in from its corner, so its origin is the pointer less 10:
    // 160 - 10 = 150 across and 140 - 10 = 130 down.
    EXPECT_EQ(frame->m_x, 150);
    EXPECT_EQ(frame->m_y, 130);
    // 11 pixels from the left edge stays; 10 is pulled onto it.
    DragTo(frame, 21, 140);
    EXPECT_EQ(frame->m_x, 11);
    DragTo(frame, 20, 140);
    EXPECT_EQ(frame->m_x, 0);
    // The manager's rectangle for the frame holds the snapped position, not the 10 that the
    // pointer alone would give.
    ASSERT_EQ(mgr.m_snapRects.count(frame), 1u);
    EXPECT_EQ(mgr.m_snapRects[frame].x, 0);
    frame->OnLBtnUp(0, 0);
}

TEST_F(FrameDrag, MoveSnapsMoveDeltaDoesNot) {
    TestFrame* frame = Make(8, 100, 100, 200, 100);
    frame->Move(795 - 200, 50);  // 5 pixels short of the right edge
    // The right edge would be at 795. It is within 10 pixels of 800, so x becomes 800 - 200 = 600.
    EXPECT_EQ(frame->m_x, 600);
    EXPECT_EQ(mgr.m_snapRects[frame].x, 600);
    frame->Move(589, 50);  // 11 short
    EXPECT_EQ(frame->m_x, 589);
    // MoveDelta counts from the saved position, so it has to be stored first: 589 + 6 = 595.
    frame->SaveOriginalPos();
    frame->MoveDelta(6, 0);  // 5 short again, but no snapping
    EXPECT_EQ(frame->m_x, 595);
    // MoveDelta also leaves the snap rectangle where the last Move put it, so the frame and its
    // rectangle differ here.
    EXPECT_EQ(mgr.m_snapRects[frame].x, 589);
}

// The snap rectangles are keyed by window pointer. An entry left behind by a destroyed frame would
// be a target that later windows still snap to.
TEST_F(FrameDrag, AFrameFreedOutsideTheManagerTakesItsSnapRectangleAlong) {
    {
        TestFrame loose;
        loose.Create(100, 50);
        // Move notes a rectangle even for a frame the manager was not given. This one reaches from
        // y 300 to 350.
        loose.Move(300, 300);
        ASSERT_EQ(mgr.m_snapRects.count(&loose), 1u);
    }
    EXPECT_TRUE(mgr.m_snapRects.empty());
    // Nothing is left for a later window to snap to.
    TestFrame* frame = Make(8, 100, 100, 200, 100);
    frame->Move(300, 355);  // 5 pixels under where the freed frame ended
    // With the old rectangle still present, 355 would be within the 10 pixel pull of its lower
    // edge at 350.
    EXPECT_EQ(frame->m_y, 355);
}

TEST_F(FrameDrag, TheRootOfASnapGroupDragsItsGroup) {
    TestFrame* root = Make(0, 100, 100, 200, 100);
    TestFrame* member = Make(36, 100, 200, 200, 50);  // right under the root
    TestFrame* loose = Make(9, 500, 400, 100, 100);
    // The group's links are worked out from touching edges. The root ends at y 200, where the
    // member begins; the third frame is 200 pixels away to the right, so it is in the group but
    // not linked to the root.
    g_snapMgr.SetRootWindow(root);
    g_snapMgr.AddWindow(member);
    g_snapMgr.AddWindow(loose);
    ASSERT_TRUE(g_snapMgr.IsLinkedToRoot(member));
    ASSERT_FALSE(g_snapMgr.IsLinkedToRoot(loose));

    root->OnLBtnDown(5, 5);  // screen (105, 105)
    DragTo(root, 145, 165);
    // The pointer went from (105, 105) to (145, 165), a shift of 40 and 60. Root and member both
    // take it, from y 100 to 160 and from 200 to 260, while the unlinked frame stays.
    EXPECT_EQ(root->m_x, 140);
    EXPECT_EQ(root->m_y, 160);
    EXPECT_EQ(member->m_x, 140);
    EXPECT_EQ(member->m_y, 260);
    EXPECT_EQ(loose->m_x, 500);
    // The member near the bottom edge pulls the whole group down onto it.
    DragTo(root, 145, 450);  // the member's bottom would be at 595
    EXPECT_EQ(member->m_y + member->m_h, 600);
    // The pointer alone would put the root at 100 + 345 = 445 and the member's bottom at 595. The
    // 5 pixels that the member lacks are added to the root too, so the group keeps its shape.
    EXPECT_EQ(root->m_y, 450);
    root->OnLBtnUp(0, 0);
    EXPECT_TRUE(g_snapMgr.IsLinkedToRoot(member));
    EXPECT_EQ(mgr.GetCapture(), nullptr);
}

TEST_F(FrameDrag, FramesDeletedTogetherLeaveTheirSnapGroup) {
    TestFrame* root = Make(0, 100, 100, 200, 100);
    TestFrame* member = Make(36, 100, 200, 200, 50);
    g_snapMgr.SetRootWindow(root);
    g_snapMgr.AddWindow(member);
    mgr.RemoveAllWindows();
    // Group and root are already gone when RemoveAllWindows returns, so the group holds no pointer
    // to a removed window.
    EXPECT_TRUE(g_snapMgr.GetObjects().empty());
    EXPECT_EQ(g_snapMgr.GetRoot(), nullptr);
    // A new group forms without reaching the old windows.
    TestFrame* next = Make(9, 100, 100, 200, 100);
    g_snapMgr.SetRootWindow(next);
    g_snapMgr.AddWindow(Make(10, 100, 200, 200, 50));
    // The root counts as a member: the new root and the frame below it make two.
    EXPECT_EQ(g_snapMgr.GetObjects().size(), 2u);
}

// ---- Chrome ----

class FrameChrome : public ::testing::Test {
protected:
    // Pictures are found by name, and names recur with other contents: sys_base_off.bmp is 2 by 2
    // in the title bar test and 9 by 9 in the button test. Unloading keeps one test from drawing
    // another's picture.
    void SetUp() override { GetResMgr()->UnloadAll(); }
    void TearDown() override { GetResMgr()->UnloadAll(); }

    // A solid bitmap under "유저인터페이스\" (rel uses backslashes after the folder).
    void Bitmap(const std::string& rel, int w, int h, uint32_t argb) {
        tol::tools::ArgbImage image{w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb)};
        std::string host = rel;
        // The game's names use backslashes, the host folder slashes.
        for (char& c : host)
            if (c == '\\') c = '/';
        folder.write("data/texture/" + kUiHost + "/" + host, tol::tools::WriteBmp24(image));
    }
    // A colour chart whose chips (2, 2) and (14, 6) are told apart.
    void Chart() {
        tol::tools::ArgbImage image{32, 8, std::vector<uint32_t>(32 * 8, 0xFF000000)};
        // Pixels are stored row by row, 32 to a row: chip (2, 2) is entry 2 * 32 + 2 = 66 and chip
        // (14, 6) is entry 6 * 32 + 14 = 206.
        image.pixels[2 * 32 + 2] = kBody;
        image.pixels[6 * 32 + 14] = kOutline;
        folder.write("data/texture/" + kUiHost + "/colorchip.bmp", tol::tools::WriteBmp24(image));
    }

    // Red, green and blue all differ, so a colour stored with its channels exchanged does not pass
    // for the right one.
    static constexpr uint32_t kBody = 0xFF102030;
    static constexpr uint32_t kOutline = 0xFF405060;
    tol::test::GameFolder folder;
    tol::test::BoxRecorder boxes;
    ScreenSize screen{800, 600};
};

TEST_F(FrameChrome, SysBoxCornersSidesAndFill) {
    const char* pieces[] = {"sysbox_lu", "sysbox_mu", "sysbox_ru", "sysbox_lm",
                            "sysbox_rm", "sysbox_ld", "sysbox_md", "sysbox_rd"};
    std::map<std::string, uint32_t> colour;
    uint32_t c = 0xFF000011;
    for (const char* p : pieces) {
        colour[p] = c;
        Bitmap(std::string(p) + ".bmp", 14, 14, c);
        // Raises red and green by one for each piece, so the eight colours run from 0xFF000011 to
        // 0xFF070711 and no two are alike.
        c += 0x00010100;
    }
    Chart();

    UIWindow box;
    box.Create(40, 40);
    box.ClearDC(0xFFFFFFFF);
    // Each piece is 14 pixels square, so a 28 pixel box has no room between its corners. Pixel
    // (28, 28) is the first one outside and keeps the background.
    box.DrawSysBox(0, 0, 28, 28);  // the four corners only
    EXPECT_EQ(Pixel(box, 0, 0), colour["sysbox_lu"]);
    EXPECT_EQ(Pixel(box, 14, 0), colour["sysbox_ru"]);
    EXPECT_EQ(Pixel(box, 0, 14), colour["sysbox_ld"]);
    EXPECT_EQ(Pixel(box, 14, 14), colour["sysbox_rd"]);
    EXPECT_EQ(Pixel(box, 28, 28), Stored(0xFFFFFFFF));

    box.ClearDC(0xFFFFFFFF);
    // The right and bottom pieces now start at 29 - 14 = 15, which leaves column 14 and row 14 to
    // the middle pieces and pixel (14, 14) to the fill.
    box.DrawSysBox(0, 0, 29, 29);  // one middle piece per side and a one-pixel fill
    EXPECT_EQ(Pixel(box, 14, 0), colour["sysbox_mu"]);
    EXPECT_EQ(Pixel(box, 0, 14), colour["sysbox_lm"]);
    EXPECT_EQ(Pixel(box, 28, 14), colour["sysbox_rm"]);
    EXPECT_EQ(Pixel(box, 14, 28), colour["sysbox_md"]);
    EXPECT_EQ(Pixel(box, 14, 14), StoredChip(kBody));
    EXPECT_EQ(Pixel(box, 28, 28), colour["sysbox_rd"]);

    // 0 means the window's own size.
    box.ClearDC(0xFFFFFFFF);
    box.DrawSysBox(0, 0, 0, 0);
    EXPECT_EQ(Pixel(box, 39, 39), colour["sysbox_rd"]);
    EXPECT_EQ(Pixel(box, 20, 20), StoredChip(kBody));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FrameChrome, TitleBarTilesItsMiddleUnderTheRightPiece) {
    Bitmap("basic_interface\\titlebar_left.bmp", 5, 17, 0xFF0000AA);
    Bitmap("basic_interface\\titlebar_mid.bmp", 4, 17, 0xFF0000BB);
    Bitmap("basic_interface\\titlebar_right.bmp", 6, 17, 0xFF0000CC);
    Bitmap("basic_interface\\sys_base_off.bmp", 2, 2, 0xFF0000DD);
    TestFrame frame;
    frame.Create(30, 40);
    frame.ClearDC(0xFFFFFFFF);
    // The right piece covers x 14 to 19. Middle tiles start at 5, 9 and 13, and the last one
    // reaches 16, so it lies over the first three columns of the right piece. The result is the
    // bar's height.
    EXPECT_EQ(frame.DrawTitleBar(true, "", 20), 17);
    EXPECT_EQ(Pixel(frame, 4, 0), 0xFF0000AAu);
    EXPECT_EQ(Pixel(frame, 5, 0), 0xFF0000BBu);
    EXPECT_EQ(Pixel(frame, 16, 0), 0xFF0000BBu);  // the third tile, over the right piece
    EXPECT_EQ(Pixel(frame, 17, 0), 0xFF0000CCu);
    EXPECT_EQ(Pixel(frame, 19, 16), 0xFF0000CCu);
    EXPECT_EQ(Pixel(frame, 20, 0), Stored(0xFFFFFFFF));
    EXPECT_EQ(Pixel(frame, 3, 3), 0xFF0000DDu);

    frame.ClearDC(0xFFFFFFFF);
    EXPECT_EQ(frame.DrawTitleBar(false, "", 0), 17);  // the frame's width
    EXPECT_EQ(Pixel(frame, 29, 0), 0xFF0000CCu);
    // With the first argument false the small base picture is left out and the left piece shows at
    // the same point.
    EXPECT_EQ(Pixel(frame, 3, 3), 0xFF0000AAu);
}

TEST_F(FrameChrome, MissingPiecesAreSkipped) {
    TestFrame frame;
    frame.Create(30, 40);
    frame.ClearDC(0xFFFFFFFF);
    // No bitmap was written for this test. Bars whose pictures are missing report a height of 0
    // and leave the pixels alone.
    EXPECT_EQ(frame.DrawTitleBar(true, "title", 0), 0);
    EXPECT_EQ(frame.DrawButtonBar(0, 0, 2), 0);
    frame.DrawBackground(0, 0, "missing.bmp");
    EXPECT_EQ(Pixel(frame, 10, 10), Stored(0xFFFFFFFF));
}

TEST_F(FrameChrome, ButtonBarRowsStackUpFromTheBottom) {
    Bitmap("basic_interface\\btnbar_left2.bmp", 3, 10, 0xFF0000AA);
    Bitmap("basic_interface\\btnbar_mid2.bmp", 4, 12, 0xFF0000BB);
    Bitmap("basic_interface\\btnbar_right2.bmp", 3, 10, 0xFF0000CC);
    Bitmap("basic_interface\\btnbar_mid.bmp", 4, 9, 0xFF0000EE);
    TestFrame frame;
    frame.Create(20, 50);
    frame.ClearDC(0xFFFFFFFF);
    // The result is the height of the middle piece, 12, not the 10 of the side pieces. Two left
    // pieces of 10 stacked from the bottom of the 50 pixel frame cover y 30 to 49, so row 29 stays
    // untouched.
    EXPECT_EQ(frame.DrawButtonBar(2, 0, 2), 12);
    EXPECT_EQ(Pixel(frame, 0, 40), 0xFF0000AAu);
    EXPECT_EQ(Pixel(frame, 0, 30), 0xFF0000AAu);
    EXPECT_EQ(Pixel(frame, 0, 29), Stored(0xFFFFFFFF));
    EXPECT_EQ(Pixel(frame, 19, 45), 0xFF0000CCu);
    EXPECT_EQ(Pixel(frame, 10, 32), 0xFF0000BBu);
    EXPECT_EQ(frame.DrawButtonBar(0, 0, 1), 9);  // style 0 has names without a number
}

TEST_F(FrameChrome, BackgroundBodyOrPicture) {
    Chart();
    TestFrame frame;
    frame.Create(40, 60);
    frame.ClearDC(0xFFFFFFFF);
    // Drawing starts at row 17, just under a title bar of that height, and row 16 keeps the
    // background. An empty picture name selects the body drawn from the colour chart.
    frame.DrawBackground(17, 0, "");
    EXPECT_EQ(Pixel(frame, 0, 18), StoredChip(kOutline));   // the top bar
    EXPECT_EQ(Pixel(frame, 20, 18), StoredChip(kBody));     // filled over by the body
    EXPECT_EQ(Pixel(frame, 0, 40), StoredChip(kOutline));   // the left edge
    EXPECT_EQ(Pixel(frame, 39, 40), StoredChip(kOutline));  // the right edge
    EXPECT_EQ(Pixel(frame, 20, 40), StoredChip(kBody));
    EXPECT_EQ(Pixel(frame, 20, 58), StoredChip(kBody));  // the line above the bottom
    EXPECT_EQ(Pixel(frame, 20, 59), StoredChip(kOutline));
    EXPECT_EQ(Pixel(frame, 20, 16), Stored(0xFFFFFFFF));

    Bitmap("back.bmp", 4, 4, 0xFF0000AA);
    frame.ClearDC(0xFFFFFFFF);
    frame.DrawBackground(10, 0, (kUi949 + "back.bmp").c_str());
    EXPECT_EQ(Pixel(frame, 0, 10), 0xFF0000AAu);
    // The 4 by 4 picture is drawn once at its place and is neither tiled nor stretched, so the
    // middle of the frame stays clear.
    EXPECT_EQ(Pixel(frame, 20, 40), Stored(0xFFFFFFFF));
}

TEST_F(FrameChrome, TitleBarButtons) {
    Bitmap("basic_interface\\sys_close_off.bmp", 11, 11, 0xFF0000AA);
    Bitmap("basic_interface\\sys_close_on.bmp", 12, 10, 0xFF0000BB);
    Bitmap("basic_interface\\sys_mini_off.bmp", 11, 11, 0xFF0000CC);
    Bitmap("basic_interface\\sys_mini_on.bmp", 11, 11, 0xFF0000DD);
    Bitmap("basic_interface\\sys_base_off.bmp", 9, 9, 0xFF0000EE);
    Bitmap("basic_interface\\sys_base_on.bmp", 9, 9, 0xFF0000EF);
    TestFrame frame;
    frame.Create(280, 120);
    // A width of 0 means the frame's own, so the button stands at 280 - 14. The next call passes
    // 200 and is placed from that instead.
    UIBitmapButton* close = frame.AddCloseButton("Close", 0);
    UIBitmapButton* mini = frame.AddMiniButton(nullptr, 200);
    UIBitmapButton* base = frame.AddBaseButton();
    ASSERT_EQ(frame.GetChildren().size(), 3u);
    EXPECT_EQ(close->GetParent(), &frame);
    EXPECT_EQ(close->GetId(), ID_SYS_CLOSE);
    EXPECT_EQ(close->m_x, 280 - 14);
    EXPECT_EQ(close->m_y, 3);
    // Width and height are taken separately: 12 comes from the 12 by 10 picture, 11 from the 11 by
    // 11 one.
    EXPECT_EQ(close->GetWidth(), 12);  // the largest of its pictures
    EXPECT_EQ(close->GetHeight(), 11);
    EXPECT_EQ(close->GetToolTip(), "Close");
    EXPECT_EQ(close->GetBitmapName(UIBitmapButton::BMP_PRESSED), kUi949 + "basic_interface\\sys_close_on.bmp");
    EXPECT_EQ(mini->GetId(), ID_SYS_MINI);
    EXPECT_EQ(mini->m_x, 200 - 28);
    // A null tooltip becomes an empty string.
    EXPECT_EQ(mini->GetToolTip(), "");
    EXPECT_EQ(base->GetId(), ID_NONE);
    EXPECT_EQ(base->m_x, 3);
    EXPECT_EQ(base->m_y, 3);
    EXPECT_EQ(base->GetBitmapName(UIBitmapButton::BMP_HOVER), kUi949 + "basic_interface\\sys_base_on.bmp");
}

// ---- Item icons ----

struct Item {
    // The name and the flag below are enough for DrawItemIcon, which accepts this type local to
    // the test.
    std::string m_itemName;
    bool m_isIdentified = false;
};

// Answers the picture lookup and notes each question. The callback holds this object's address, so
// the session must live as long as icons are drawn with it.
class IconSession : public FakeSession {
public:
    IconSession() {
        GetUISessionSeam().itemBmpName = [this](const char* itemId, bool identified) {
            asked.push_back(std::string(itemId) + (identified ? "+" : "-"));
            // The picture depends on the identified flag alone, so items 512 and 513 share the
            // apple.
            return kUi949 + "item\\" + (identified ? "apple" : "unknown") + ".bmp";
        };
    }
    std::vector<std::string> asked;
};

TEST_F(FrameChrome, ItemIconsComeFromTheItemTable) {
    tol::tools::ArgbImage apple{2, 1, {0xFFFF00FF, 0xFF00AA00}};  // the left pixel is the key
    folder.write("data/texture/" + kUiHost + "/item/apple.bmp", tol::tools::WriteBmp24(apple));
    Bitmap("item\\unknown.bmp", 2, 1, 0xFF0000AA);
    Bitmap("basic_interface\\itemwin_mid.bmp", 2, 1, 0xFFFF00FF);

    UIWindow w;
    w.Create(10, 10);
    w.ClearDC(0xFFFFFFFF);
    w.DrawItemBitmap(0, 0, "512", true);  // no session: no icon
    EXPECT_EQ(Pixel(w, 1, 0), Stored(0xFFFFFFFF));

    IconSession session;
    w.DrawItemBitmap(0, 0, "512", true);
    EXPECT_EQ(Pixel(w, 0, 0), Stored(0xFFFFFFFF));  // keyed
    EXPECT_EQ(Pixel(w, 1, 0), 0xFF00AA00u);
    w.DrawItemIcon(0, 1, Item{"512", false}, false);
    w.DrawItemIcon(0, 2, Item{"512", false}, true);
    w.DrawItemIcon(0, 3, Item{"513", true}, false);
    // The draw before the session existed is absent. An unidentified item asks with "-" unless the
    // last argument is true, which makes it ask as identified; an identified item asks with "+" by
    // itself.
    EXPECT_EQ(session.asked, (std::vector<std::string>{"512+", "512-", "512+", "513+"}));
    EXPECT_EQ(Pixel(w, 1, 1), 0xFF0000AAu);
    EXPECT_EQ(Pixel(w, 1, 2), 0xFF00AA00u);

    w.DrawItemWinMid(4, 4);  // opaque: the key colour is drawn too
    EXPECT_EQ(Pixel(w, 4, 4), 0xFFFF00FFu);
}

TEST(FileName, ForbiddenCharactersBecomeUnderscores) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"chat:log?.txt", "chat_log_.txt"},
        {"a\\b/c*d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"plain name.txt", "plain name.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // SanitizeFileName changes its argument in place, so it gets a copy. One character
        // replaces one, which keeps the length; dots and spaces stay.
        std::string s = c.in;
        SanitizeFileName(s);
        EXPECT_EQ(s, c.out);
    }
}

}  // namespace
