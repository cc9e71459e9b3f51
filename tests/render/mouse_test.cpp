/*
 * Drives CMouse with scripted input and a fake clock, so that button states, cursor position and
 * wheel can be checked read by read. The fixture selects the synthetic backend and gives the mouse
 * an 800 x 600 renderer to keep its cursor in. Frame sets the time, movement and buttons first and
 * then makes a single ReadState call, so one call stands for one game frame. Failed reads and
 * failed start-up steps are scripted through the same synthetic device, and message boxes are
 * caught by a recorder.
 */
#include "render/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/input/synthetic.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"

namespace {

using tol::input::Synthetic;

class MouseTest : public testing::Test {
protected:
    void SetUp() override {
        Synthetic().Reset();
        ASSERT_TRUE(tol::input::SelectMouseBackend(tol::input::MouseBackendKind::Synthetic));
        // The clock starts far above zero, so a stored click time of 0 lies much more than the 500
        // ms double-click time in the past and cannot pair with a first press.
        tol::os::SetFakeClock(1000000);
        // The cursor is kept inside the renderer's screen.
        restore.Save(g_renderer, g_isAppActive);
        screen.m_width = 800;
        screen.m_height = 600;
        g_renderer = &screen;
        g_isAppActive = 1;
        mouse = CMouse{};
    }
    void TearDown() override {
        // The mouse lets go of its device while the synthetic backend is still the selected one;
        // the SDL backend comes back only after that.
        mouse.Release();
        tol::os::ClearFakeClock();
        tol::input::SelectMouseBackend(tol::input::MouseBackendKind::Sdl);
    }

    // One frame: the time that passed, the movement and the buttons as read.
    void Frame(uint32_t ms, int dx, int dy, bool left, bool right) {
        // Time and input have to be in place before ReadState, which turns them into states and
        // click times in that one call.
        tol::os::AdvanceFakeClock(ms);
        Synthetic().Move(dx, dy);
        Synthetic().SetButtons(left, right);
        mouse.ReadState();
    }

    // Declared before the guard, and members die in reverse order, so the guard goes first and
    // this screen outlives it while g_renderer still points here.
    CRenderer screen;
    tol::test::RestoreGuard restore;
    tol::test::BoxRecorder boxes;
    CMouse mouse;
};

TEST_F(MouseTest, InitPlacesTheCursorAndReadsTheSwap) {
    Synthetic().SetSwapped(true);
    mouse.Init();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(mouse.m_hasDevice);
    EXPECT_TRUE(Synthetic().Acquired());
    // The start position is a fixed 320,240; the middle of this 800 x 600 screen would be 400,300.
    EXPECT_EQ(mouse.m_x, 320);
    EXPECT_EQ(mouse.m_y, 240);
    EXPECT_EQ(mouse.m_dblClickTime, 500);
    EXPECT_EQ(mouse.m_buttonsSwapped, 1);
    EXPECT_EQ(mouse.SetAcquire(false), 0);
    EXPECT_FALSE(Synthetic().Acquired());
    EXPECT_EQ(mouse.SetAcquire(true), 0);
    EXPECT_TRUE(Synthetic().Acquired());
}

TEST_F(MouseTest, ButtonStatesFrameByFrame) {
    // The expected states are 0 up, 1 pressed in this frame, 2 held, 3 released in this frame and
    // 4 pressed as a double click. Times add up over the steps: in the second case the presses
    // fall at 16, 416 and 716 ms. The second comes 400 ms after the first and gives 4; the third
    // comes only 300 ms later but gives 1, because a double click uses up the press before it.
    struct Step {
        uint32_t ms;
        int dx;
        bool left, right;
        int leftState, rightState;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"held over several frames",
         {{16, 0, true, false, 1, 0},
          {16, 0, true, false, 2, 0},
          {16, 0, true, false, 2, 0},
          {16, 0, false, false, 3, 0},
          {16, 0, false, false, 0, 0}}},
        {"two presses 400 ms apart, a third 300 ms later",
         {{16, 0, true, false, 1, 0},
          {16, 0, false, false, 3, 0},
          {384, 0, true, false, 4, 0},
          {16, 0, false, false, 3, 0},
          {284, 0, true, false, 1, 0}}},
        {"a move between two presses",
         {{16, 0, true, false, 1, 0},
          {16, 0, false, false, 3, 0},
          {100, 5, false, false, 0, 0},
          {284, 0, true, false, 1, 0}}},
        {"a move while the button is held",
         {{16, 0, true, false, 1, 0},
          {16, 3, true, false, 2, 0},
          {16, 0, false, false, 3, 0},
          {100, 0, true, false, 1, 0}}},
        {"presses 600 ms apart",
         {{16, 0, true, false, 1, 0}, {16, 0, false, false, 3, 0}, {584, 0, true, false, 1, 0}}},
        {"the right button on its own",
         {{16, 0, false, true, 0, 1},
          {16, 0, false, false, 0, 3},
          {100, 0, false, true, 0, 4},
          {16, 0, true, true, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh mouse drops the click time of the case before. The clock runs on between cases,
        // so an old press could otherwise turn the first one here into a double click.
        mouse = CMouse{};
        Synthetic().Reset();
        mouse.Init();
        int n = 0;
        for (const Step& s : c.steps) {
            Frame(s.ms, s.dx, 0, s.left, s.right);
            EXPECT_EQ(mouse.m_leftState, s.leftState) << "frame " << n;
            EXPECT_EQ(mouse.m_rightState, s.rightState) << "frame " << n;
            ++n;
        }
        mouse.Release();
    }
}

// ReadState samples the buttons as they are at the call and gets no events, so only the last
// SetButtons before it counts.
TEST_F(MouseTest, PressAndReleaseBetweenTwoReadsIsNotSeen) {
    mouse.Init();
    Synthetic().SetButtons(true, false);
    Synthetic().SetButtons(false, false);
    mouse.ReadState();
    EXPECT_EQ(mouse.m_leftState, 0);
}

TEST_F(MouseTest, CursorFollowsMovementInsideTheScreen) {
    mouse.Init();
    Frame(16, 30, -40, false, false);
    EXPECT_EQ(mouse.m_x, 350);
    EXPECT_EQ(mouse.m_y, 200);
    EXPECT_EQ(mouse.m_dx, 30);
    EXPECT_EQ(mouse.m_dy, -40);
    // Movement far past an edge stops at the edge: 0 on one side and size minus one, 799 and 599,
    // on the other.
    Frame(16, -5000, -5000, false, false);
    EXPECT_EQ(mouse.m_x, 0);
    EXPECT_EQ(mouse.m_y, 0);
    Frame(16, 5000, 5000, false, false);
    EXPECT_EQ(mouse.m_x, 799);
    EXPECT_EQ(mouse.m_y, 599);
    Frame(16, 0, 0, false, false);
    EXPECT_EQ(mouse.m_dx, 0);
    EXPECT_EQ(mouse.m_x, 799);

    // The wheel is a per-read amount like m_dx: one notch down gives -120 once, and the next read
    // without wheel movement gives 0.
    Synthetic().Wheel(-tol::input::WHEEL_DELTA);
    Frame(16, 0, 0, false, false);
    EXPECT_EQ(mouse.m_wheel, -120);
    Frame(16, 0, 0, false, false);
    EXPECT_EQ(mouse.m_wheel, 0);
}

// A desktop pointer moves without the device's movement adding up to it (it left the
// window and came back elsewhere, or was warped): the cursor is where the pointer is.
TEST_F(MouseTest, CursorIsThePointersPlaceInTheWindowWhenTheDeviceTellsIt) {
    mouse.Init();
    const struct {
        int x, y;    // the pointer in the window
        int dx, dy;  // the device's movement in the same read
        int wantX, wantY;
    } cases[] = {
        {12, 34, 0, 0, 12, 34},       {500, 400, -7, 3, 500, 400},  // movement does not add to it
        {900, -20, 0, 0, 799, 0},     {-1, 700, 0, 0, 0, 599},      // outside: kept on the screen
        {640, 480, 40, 40, 640, 480},
    };
    for (const auto& c : cases) {
        // Once a position is set, the cursor takes it and clamps it to the screen, while m_dx and
        // m_dy still report the raw movement. With 500,400 and a movement of -7,3 the cursor is at
        // 500,400, not 493,403.
        Synthetic().SetPosition(c.x, c.y);
        Frame(16, c.dx, c.dy, false, false);
        EXPECT_EQ(mouse.m_x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(mouse.m_y, c.wantY) << c.x << "," << c.y;
        EXPECT_EQ(mouse.m_dx, c.dx);
        EXPECT_EQ(mouse.m_dy, c.dy);
    }
}

TEST_F(MouseTest, FailedReadsKeepTheButtonsAndThePosition) {
    mouse.Init();
    Frame(16, 10, 0, true, false);
    ASSERT_EQ(mouse.m_leftState, 1);
    Synthetic().SetForeground(false);
    // The button goes up and the mouse moves while the window is in the back.
    Frame(16, 50, 0, false, false);
    // The failed read keeps the last known button, which was down, so the state still moves on
    // from 1 to 2. The movement of 50 is not applied: the cursor stays at 320 + 10 = 330.
    EXPECT_EQ(mouse.m_leftState, 2);
    EXPECT_EQ(mouse.m_x, 330);
    EXPECT_EQ(mouse.m_dx, 0);
    Frame(16, 50, 0, false, false);
    EXPECT_EQ(mouse.m_leftState, 2);

    // Back in front, the next read re-acquires (the application is active).
    Synthetic().SetForeground(true);
    Frame(16, 0, 0, false, false);
    EXPECT_EQ(mouse.m_leftState, 3);
    EXPECT_TRUE(Synthetic().Acquired());

    // An inactive application does not try to re-acquire.
    Synthetic().SetForeground(false);
    // Going to the back and to the front again leaves the device unacquired. With the application
    // inactive the next read does not take it back, so the pressed button is not seen and state 3
    // runs out to 0.
    Synthetic().SetForeground(true);
    SetAppActive(false);
    Frame(16, 0, 0, true, false);
    EXPECT_EQ(mouse.m_leftState, 0);
    EXPECT_FALSE(Synthetic().Acquired());
}

TEST_F(MouseTest, ResetButtonsForgetsStatesAndClickTimes) {
    mouse.Init();
    Frame(16, 0, 0, true, true);
    Frame(16, 0, 0, false, false);
    // The next press comes 116 ms after the old one, well inside 500 ms. Without the reset it
    // would read as 4.
    mouse.ResetButtons();
    EXPECT_EQ(mouse.m_leftState, 0);
    EXPECT_EQ(mouse.m_rightDown, 0);
    EXPECT_EQ(mouse.m_leftClickTime, 0u);
    Frame(100, 0, 0, true, false);
    EXPECT_EQ(mouse.m_leftState, 1);  // no double click with the old press
}

TEST_F(MouseTest, InitFailuresLeaveNoDevice) {
    struct Case {
        int step;
        const char* box;
    } cases[] = {
        {1, "Error: DirectInput not available"},
        {2, "Error: ErrorMsg :: CreateDevice(SysMouse)"},
        {3, "Error: ErrorMsg :: SetCooperativeLevel(SysMouse)"},
    };
    for (const Case& c : cases) {
        mouse = CMouse{};
        Synthetic().Reset();
        Synthetic().FailStep(c.step);
        // Emptied for each case, so the comparison proves that a failing step shows exactly one
        // box.
        boxes.boxes.clear();
        mouse.Init();
        EXPECT_EQ(boxes.boxes, std::vector<std::string>{c.box});
        EXPECT_FALSE(mouse.m_hasDevice);
        EXPECT_EQ(mouse.SetAcquire(true), 1);
        Frame(16, 10, 0, true, false);  // no device: nothing moves, the buttons stay up
        EXPECT_EQ(mouse.m_leftState, 0);
        EXPECT_EQ(mouse.m_dx, 0);
        mouse.Release();
    }
}

}  // namespace
