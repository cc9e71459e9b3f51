/*
 * Tests how the global window manager passes mouse and keyboard input on to windows. Probe windows
 * write what they receive into a log or a message list, and each test sets the mouse state or
 * presses a key, lets the manager handle it and compares the record. Mouse tests step through
 * ProcessInput one frame at a time; key tests call the manager's key functions, some inside a
 * scripted game or login mode. Manager, mouse and key states are global, so the fixture sets them
 * back around each test. The focus and chat fixtures build on the same one and add a window tree
 * with edits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/keys.h"
#include "render/mouse.h"
#include "tests/ui/script_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::RunInMode;
using tol::test::ScreenSize;
using tol::test::ScriptMode;
namespace keystate = tol::os::keystate;

// A window that writes every mouse event and focus change it gets into the log.
class MouseProbe : public ProbeWindow {
public:
    // The log is borrowed and has to outlive the window, which also notes its own storing and
    // deletion there.
    MouseProbe(std::vector<std::string>* log, std::string name) : ProbeWindow(log, std::move(name)) {}

    void OnLBtnDown(int x, int y) override { Event("ldown", x, y); }
    void OnLBtnDblClk(int x, int y) override { Event("ldbl", x, y); }
    void OnLBtnUp(int x, int y) override { Event("lup", x, y); }
    void OnRBtnDown(int x, int y) override { Event("rdown", x, y); }
    void OnRBtnDblClk(int x, int y) override { Event("rdbl", x, y); }
    void OnRBtnUp(int x, int y) override { Event("rup", x, y); }
    void OnMouseMove(int x, int y) override { Event("move", x, y); }
    void OnMouseHover(int x, int y) override { Event("hover", x, y); }
    void OnMouseShape(int x, int y) override { Event("shape", x, y); }
    // The wheel comes without coordinates and skips onEvent, as do the focus notes, so test
    // callbacks react to pointer events only.
    void OnWheel(int delta) override { Note("wheel " + std::to_string(delta)); }
    void OnBeginEdit() override { Note("begin"); }
    void OnFinishEdit() override { Note("finish"); }
    // Counts redraw requests and still passes them on, so the window behaves as it would without
    // the counter.
    void Invalidate() override {
        ++invalidates;
        UIWindow::Invalidate();
    }
    bool IsFrameWnd() override { return frame; }
    bool IsPassThrough() override { return passThrough; }

    // Decides whether a click raises the window and whether messages meant for all frames reach
    // it.
    bool frame = false;
    bool passThrough = false;
    int invalidates = 0;
    // Runs inside the handler, after the event is noted. Tests use it to move the capture or close
    // windows in the middle of a frame.
    std::function<void(const std::string&)> onEvent;

private:
    void Event(const std::string& what, int x, int y) {
        Note(what + " " + std::to_string(x) + "," + std::to_string(y));
        if (onEvent) onEvent(what);
    }
};

// Puts probe windows into the global manager and feeds it one frame of mouse state at a time.
// Tests that set the modal box or the focus field directly take it back themselves, since Reset
// does not touch either.
class InputRouting : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        // The factory put some of the windows into the snap groups.
        g_snapMgr.Clear();
        mgr.RemoveAllWindows();
        Reset();
    }
    void Reset() {
        g_mouse = CMouse{};
        // No pointer position in these tests equals -1, so the first frame counts as a movement
        // and gives "move", not "hover".
        mgr.m_lastMouseX = mgr.m_lastMouseY = -1;
        mgr.m_recentIds.clear();
        mgr.m_pressedFrameId = -1;
        mgr.m_chatMode = 0;
        mgr.m_bCanSetChatMode = 1;
        mgr.m_lastModifier = 0;
        mgr.m_modalResult = 0;
        mgr.m_subChatMap.clear();
        // Shift and Control set by one test would otherwise change what Tab does in the next.
        keystate::ResetAll();
    }

    // Adds the window on top of the others and leaves it to the manager; the returned pointer is
    // only borrowed.
    MouseProbe* Top(const std::string& name, int x, int y, int w, int h, bool frame = true) {
        auto* p = new MouseProbe(&log, name);
        Place(p, x, y, w, h);
        p->frame = frame;
        mgr.AddWindow(p);
        return p;
    }
    // The position is relative to the parent: a child at (10, 20) in a window at (100, 100) begins
    // at screen (110, 120).
    MouseProbe* Child(UIWindow* parent, const std::string& name, int x, int y, int w, int h) {
        auto* p = new MouseProbe(&log, name);
        Place(p, x, y, w, h);
        parent->AddChild(p);
        return p;
    }
    static void Place(UIWindow* w, int x, int y, int width, int height) {
        // The fields are written directly, so the rectangle is exactly the one given and no Move
        // logic can adjust it.
        w->m_x = x;
        w->m_y = y;
        w->m_w = width;
        w->m_h = height;
    }
    // One frame of mouse input: position, button states (left, right) and wheel.
    int Frame(int x, int y, int left = 0, int right = 0, int wheel = 0) {
        g_mouse.m_x = x;
        g_mouse.m_y = y;
        // In these tests 1 is a press, 3 a release and 4 a double click; 2 and 0 bring no button
        // event.
        g_mouse.m_leftState = left;
        g_mouse.m_rightState = right;
        g_mouse.m_wheel = wheel;
        // Cleared just before the call, so the log holds this frame alone, including deletions
        // done at its start.
        log.clear();
        return mgr.ProcessInput();
    }

    // Tests replace callbacks in these two sets with ones that refer to their own locals, so the
    // callbacks must not stay in place after the test.
    tol::test::RestoreGuard restore{GetUIWindowSeam(), GetUINetSeam()};
    ScreenSize screen{800, 600};
    UIWindowMgr& mgr = g_windowMgr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(InputRouting, WindowUnderThePointerGetsEventsInOrder) {
    MouseProbe* back = Top("back", 0, 0, 100, 100);
    MouseProbe* front = Top("front", 100, 100, 200, 200);
    MouseProbe* button = Child(front, "button", 10, 20, 50, 30);

    // The result tells whether a window took the pointer: 0 for none. The later checks show 1 and,
    // for a pass-through window, 2.
    EXPECT_EQ(Frame(500, 500), 0);  // nothing there
    EXPECT_TRUE(log.empty());

    // Left double click and right press in one frame, the wheel turned: local
    // coordinates of the deepest child, its frame raised first.
    mgr.MoveToTop(back);
    // The button's corner is at screen (110, 120), so the pointer at (115, 125) is (5, 5) in it.
    // Though the click lands on a child, the frame around it is the window that rises.
    EXPECT_EQ(Frame(115, 125, 4, 1, -120), 1);
    EXPECT_EQ(log,
              (Log{"button ldbl 5,5", "button rdown 5,5", "button shape 5,5", "button move 5,5", "button wheel -120"}));
    EXPECT_EQ(mgr.m_windows.back(), front);

    // Still pointer: a hover; releases right before left.
    EXPECT_EQ(Frame(115, 125, 3, 3), 1);
    // The position equals the last one, so a hover takes the place of the move.
    EXPECT_EQ(log, (Log{"button shape 5,5", "button hover 5,5", "button rup 5,5", "button lup 5,5"}));

    mgr.MoveToTop(back);
    Frame(116, 125, 1);
    EXPECT_EQ(log.front(), "button ldown 6,5");
    EXPECT_EQ(mgr.m_windows.back(), front);
    // A window that is not a frame is not raised.
    front->frame = false;
    mgr.MoveToTop(back);
    Frame(116, 125, 0, 1);
    EXPECT_EQ(log.front(), "button rdown 6,5");
    EXPECT_EQ(mgr.m_windows.back(), back);

    // A pass-through window answers 2; its child that does not pass through, 1.
    front->passThrough = true;
    EXPECT_EQ(Frame(250, 250), 2);
    EXPECT_EQ(Frame(115, 125), 1);
    (void)button;
}

TEST_F(InputRouting, SwappedButtonsChangeRoles) {
    MouseProbe* w = Top("w", 0, 0, 100, 100);
    g_mouse.m_buttonsSwapped = 1;
    // Only the right button reports a press, yet the window gets the left one, and the other way
    // round below.
    Frame(10, 10, 0, 1);
    EXPECT_EQ(log.front(), "w ldown 10,10");
    Frame(10, 10, 1, 0);
    EXPECT_EQ(log.front(), "w rdown 10,10");
    (void)w;
}

TEST_F(InputRouting, CaptureHoldsTheMouseDuringADrag) {
    MouseProbe* other = Top("other", 0, 0, 800, 600);
    MouseProbe* frame = Top("frame", 100, 100, 200, 200);
    MouseProbe* grip = Child(frame, "grip", 10, 10, 20, 20);
    // Adds the same window a second time at the top. The list is then other, frame, other, and
    // dropping its first entry leaves frame below other.
    mgr.AddWindow(other);
    mgr.m_windows.pop_front();  // other on top now, over the whole screen
    mgr.SetCapture(grip);

    // Over another window: the capture still gets everything, in its own
    // coordinates; a press raises its frame; the right button is not reported.
    EXPECT_EQ(Frame(500, 400, 1, 1, 3), 1);
    // The grip's corner is at screen (110, 110), so (500, 400) becomes (390, 290). The pointer is
    // far outside the grip, which does not matter while it holds the capture.
    EXPECT_EQ(log, (Log{"grip ldown 390,290", "grip shape 390,290", "grip move 390,290", "grip wheel 3"}));
    EXPECT_EQ(mgr.m_windows.back(), frame);

    // A double click while captured is a press and a double click.
    EXPECT_EQ(Frame(500, 400, 4, 3), 1);
    // Without a capture state 4 gives the double click alone. A captured control gets a press
    // first, so a quick second click can begin a new drag.
    EXPECT_EQ(log, (Log{"grip ldown 390,290", "grip ldbl 390,290", "grip shape 390,290", "grip hover 390,290"}));

    // The release arrives last; after it the capture is gone and the hit test is back.
    grip->onEvent = [&](const std::string& what) {
        if (what == "lup") mgr.ReleaseCapture();
    };
    Frame(501, 400, 3);
    // Because the release comes last, the handler that gives up the capture cuts off no other
    // event of that frame.
    EXPECT_EQ(log.back(), "grip lup 391,290");
    EXPECT_EQ(mgr.GetCapture(), nullptr);
    Frame(501, 400);
    // The window under the pointer is found by position again, and other fills the screen from (0,
    // 0).
    EXPECT_EQ(log.front(), "other shape 501,400");
}

TEST_F(InputRouting, CaptureHandedOnOrDroppedMidFrame) {
    MouseProbe* a = Top("a", 0, 0, 100, 100);
    MouseProbe* b = Top("b", 200, 0, 100, 100);
    mgr.SetCapture(a);
    a->onEvent = [&](const std::string& what) {
        if (what == "ldown") mgr.SetCapture(b);
    };
    Frame(50, 50, 1);
    // Window a gives the capture away in its press handler, and the rest of the same frame goes to
    // b. Its left edge is at 200, so x 50 becomes -150.
    EXPECT_EQ(log, (Log{"a ldown 50,50", "b shape -150,50", "b move -150,50"}));

    // A capture window closed during a frame is forgotten at once; the windows are
    // freed when the next frame starts, never under the handler that closed them.
    b->onEvent = [&](const std::string& what) {
        if (what == "shape") mgr.RemoveAllWindows();
    };
    Frame(60, 50);
    // No "move" follows the "shape" although the pointer moved: the manager looks at the capture
    // again after each handler. Windows are stored from the top down.
    EXPECT_EQ(log, (Log{"b shape -140,50", "b store", "a store"}));
    EXPECT_EQ(mgr.GetCapture(), nullptr);
    Frame(60, 50);
    // The deletions run at the start of the frame, after the log was cleared, so they appear here.
    EXPECT_EQ(log, (Log{"b deleted", "a deleted"}));
}

TEST_F(InputRouting, WindowsEmptiedByAClickAreNotTouchedAgain) {
    MouseProbe* w = Top("w", 0, 0, 100, 100);
    w->onEvent = [&](const std::string& what) {
        if (what == "ldown") mgr.RemoveAllWindows();
    };
    EXPECT_EQ(Frame(10, 10, 1, 0, 5), 1);
    // The frame also had a move and a wheel turn of 5. Neither is sent once the press handler has
    // closed the window.
    EXPECT_EQ(log, (Log{"w ldown 10,10", "w store"}));
    // The remembered window is dropped together with the windows; the next frame would otherwise
    // send its leave events to freed memory.
    EXPECT_EQ(mgr.m_lastHitWnd, nullptr);
    Frame(10, 10);
    EXPECT_EQ(log, (Log{"w deleted"}));
}

TEST_F(InputRouting, DoubleClickWithoutCaptureIsOnlyADoubleClick) {
    Top("w", 0, 0, 100, 100);
    Frame(10, 10, 4);
    EXPECT_EQ(log.front(), "w ldbl 10,10");
    // Only a window that holds the capture gets the extra press, as the capture test shows.
    EXPECT_EQ(std::count(log.begin(), log.end(), "w ldown 10,10"), 0);
}

TEST_F(InputRouting, PointerLeavingAWindowTellsItOnce) {
    MouseProbe* a = Top("a", 0, 0, 100, 100);
    MouseProbe* b = Top("b", 200, 0, 100, 100);
    Frame(50, 50);
    EXPECT_EQ(mgr.m_lastHitWnd, a);
    Frame(250, 50);
    // The new window is served first. Then the old one gets one move and one shape with the
    // pointer in its own coordinates, here outside its 100 pixels, from which it can tell that the
    // pointer left.
    EXPECT_EQ(log, (Log{"b shape 50,50", "b move 50,50", "a move 250,50", "a shape 250,50"}));
    EXPECT_EQ(mgr.m_lastHitWnd, b);
    // Empty screen keeps the last window; coming back to it says nothing to anyone else.
    Frame(500, 500);
    EXPECT_TRUE(log.empty());
    // No leave event is sent over empty screen, so b stays remembered and coming back to it is no
    // change of window.
    EXPECT_EQ(mgr.m_lastHitWnd, b);
    Frame(260, 50);
    EXPECT_EQ(log, (Log{"b shape 60,50", "b move 60,50"}));
}

TEST_F(InputRouting, ModalBoxTakesEveryClick) {
    MouseProbe* other = Top("other", 0, 0, 800, 600);
    MouseProbe* box = Top("box", 300, 300, 200, 100);
    MouseProbe* ok = Child(box, "ok", 10, 10, 40, 20);
    mgr.m_modalBox = box;
    MouseProbe* queued = Top("queued", 700, 0, 50, 50);
    // Removing only queues the window. It stays in the queue through the two frames with the box
    // open and goes in the first frame after the box is gone.
    mgr.RemoveWindow(queued);

    // The click lies on a window that fills the screen, but while a box is open only the box and
    // its children are searched.
    EXPECT_EQ(Frame(50, 50, 1), 1);  // outside the box: nobody, and still 1
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Frame(315, 315, 1), 1);
    EXPECT_EQ(log.front(), "ok ldown 5,5");
    // The queue waits while the box is open.
    EXPECT_EQ(mgr.m_deleteQueue.size(), 1u);
    mgr.m_modalBox = nullptr;
    Frame(50, 50);
    EXPECT_TRUE(mgr.m_deleteQueue.empty());
    (void)other;
    (void)ok;
}

TEST_F(InputRouting, PressOutsideTheDropListClosesIt) {
    // Makes the factory build probes for the listed ids, so MakeWindow can be used without the
    // real drop list.
    ProbeClasses classes({WID_COMBOBOXWND}, &log);
    Top("w", 0, 0, 100, 100);
    UIWindow* list = mgr.MakeWindow(WID_COMBOBOXWND);
    ASSERT_NE(list, nullptr);
    Place(list, 300, 300, 100, 100);
    Child(list, "entry", 0, 0, 100, 20);

    // The pointer is on a child of the list. A press anywhere inside the list's tree keeps it
    // open.
    Frame(310, 305, 1);  // on an entry of the list
    EXPECT_EQ(mgr.GetWindow(WID_COMBOBOXWND), list);
    Frame(310, 350, 3);  // a release elsewhere is no press
    // State 2 over another window is no press either, so the list stays.
    Frame(10, 10, 2);
    EXPECT_EQ(mgr.GetWindow(WID_COMBOBOXWND), list);
    Frame(10, 10, 1);
    EXPECT_EQ(mgr.GetWindow(WID_COMBOBOXWND), nullptr);

    list = mgr.MakeWindow(WID_COMBOBOXWND);
    Place(list, 300, 300, 100, 100);
    // The check does not depend on hitting a window: a press on empty screen closes the list as
    // well.
    Frame(700, 500, 1);  // on no window at all
    EXPECT_EQ(mgr.GetWindow(WID_COMBOBOXWND), nullptr);
}

TEST_F(InputRouting, ThePointerOverAWindowIsTheCurrentModesCursor) {
    auto* frame = new UIWindow;
    Place(frame, 100, 100, 200, 100);
    mgr.AddWindow(frame);
    auto* button = new UIButton;
    Place(button, 10, 10, 40, 20);
    frame->AddChild(button);
    // The cursor belongs to the running mode, so the frames have to be played inside one.
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        Frame(115, 115);  // over the button: the hand
        // 2 is the hand and 0 the arrow in these checks.
        EXPECT_EQ(mode.GetCursorAction(), 2);
        // Over the window beside it. The button hears of the leave last in that frame
        // (its shape handler answers the hand wherever the point is); from the next
        // frame on the window under the pointer alone picks the arrow.
        Frame(250, 150);
        Frame(250, 150);
        EXPECT_EQ(mode.GetCursorAction(), 0);
        // A disabled button no longer asks for the hand, and enabling it brings the hand back.
        button->SetDisabled(1);
        Frame(116, 116);
        EXPECT_EQ(mode.GetCursorAction(), 0);
        button->SetDisabled(0);
        Frame(117, 117);
        EXPECT_EQ(mode.GetCursorAction(), 2);
    });
}

TEST_F(InputRouting, AnimatedWindowsAndTheFocusRedrawEveryFrame) {
    std::map<int, MouseProbe*> animated;
    for (int id : {WID_SELECTCHARWND, WID_EQUIPWND, WID_PCOINWND, WID_OTHEREQUIPWND, WID_SELCHARFORUSERVERWND,
                   WID_NEWSKILLLISTWND}) {
        animated[id] = Top(std::to_string(id), 0, 0, 1, 1);
        // The windows were not made by the factory, so each is entered by hand in both tables that
        // look windows up by id.
        mgr.m_idMap[id] = animated[id];
        mgr.m_windowRefs[static_cast<size_t>(id)] = animated[id];
    }
    bool paused = false;
    // Refers to the locals by reference, so changing paused below takes effect in the next frame.
    GetUIWindowSeam().skillTreePaused = [&](UIWindow* w) { return w == animated[WID_NEWSKILLLISTWND] && paused; };
    Frame(700, 500);
    for (auto& [id, w] : animated) EXPECT_EQ(w->invalidates, 1) << id;
    paused = true;
    Frame(700, 500);
    // Paused, the skill list stays at one redraw while the equipment window goes on to two.
    EXPECT_EQ(animated[WID_NEWSKILLLISTWND]->invalidates, 1);
    EXPECT_EQ(animated[WID_EQUIPWND]->invalidates, 2);

    // The focus and its frame, except the guild position page.
    MouseProbe* frame = Top("frame", 0, 0, 10, 10);
    MouseProbe* edit = Child(frame, "edit", 1, 1, 5, 5);
    // Set directly instead of through SetFocusEdit, so no begin or finish handler runs. The field
    // is cleared at the end, before the windows go.
    mgr.m_focusEdit = edit;
    Frame(700, 500);
    EXPECT_EQ(edit->invalidates, 1);
    EXPECT_EQ(frame->invalidates, 1);
    frame->SetId(WID_GUILDPOSITIONMANAGEWND);
    Frame(700, 500);
    EXPECT_EQ(edit->invalidates, 2);
    // With the guild page's id the frame is left at its old count, while the edit in it is still
    // redrawn each time.
    EXPECT_EQ(frame->invalidates, 1);
    mgr.m_focusEdit = nullptr;
}

// ---- Focus ----

class Focus : public InputRouting {
protected:
    void SetUp() override {
        InputRouting::SetUp();
        window = Top("win", 10, 10, 300, 200);
        // Added first and placed left of the window: it comes first in child order but is off the
        // visible area. Tests use it to show which searches skip such an edit.
        spare = Child(window, "spare", -100, 5, 10, 10);
        label = Child(window, "label", 5, 5, 10, 10);
        for (int i = 0; i < 3; ++i) {
            // The edits stand at y 20, 40 and 60, and child order matches the order from top to
            // bottom.
            edits[i] = Child(window, "e" + std::to_string(i), 5, 20 + 20 * i, 100, 18);
            edits[i]->focusable = true;
        }
        spare->focusable = true;
    }
    MouseProbe* window = nullptr;
    MouseProbe* spare = nullptr;
    MouseProbe* label = nullptr;
    MouseProbe* edits[3] = {};
};

TEST_F(Focus, SetFocusEndsTheOldEditAndBeginsTheNew) {
    mgr.SetFocusEdit(edits[0]);
    EXPECT_EQ(log, (Log{"e0 begin"}));
    log.clear();
    mgr.SetFocusEdit(edits[0]);  // the same again runs both
    // Setting the same edit again is not skipped: it is finished and begun anew.
    EXPECT_EQ(log, (Log{"e0 finish", "e0 begin"}));
    log.clear();
    mgr.EndFocusEdit();
    EXPECT_EQ(log, (Log{"e0 finish"}));
    // EndFocusEdit runs the finish handler but keeps the pointer; only SetFocusEdit(nullptr)
    // clears it.
    EXPECT_EQ(mgr.GetFocusEdit(), edits[0]);
    log.clear();
    mgr.SetFocusEdit(nullptr);
    EXPECT_EQ(log, (Log{"e0 finish"}));
    EXPECT_EQ(mgr.GetFocusEdit(), nullptr);
}

TEST_F(Focus, FirstEditSkipsHiddenWindowsAndParkedEdits) {
    MouseProbe* hidden = Top("hidden", 0, 0, 10, 10);
    // Top placed the window above the rest. It is taken off the list and added again at the
    // bottom, where the search starts.
    mgr.m_windows.pop_back();
    mgr.AddWindowBottom(hidden);
    MouseProbe* hiddenEdit = Child(hidden, "he", 1, 1, 5, 5);
    hiddenEdit->focusable = true;
    hidden->m_show = 0;
    // A window with no edit lies below: the walk goes on past it.
    MouseProbe* plain = Top("plain", 0, 0, 10, 10);
    mgr.m_windows.pop_back();
    mgr.AddWindowBottom(plain);

    // From the bottom up the search passes plain, which has no edit, then the hidden window, whose
    // edit does not count, and finds its edit in the third.
    mgr.FocusFirstEdit();
    EXPECT_EQ(mgr.GetFocusEdit(), edits[0]);  // the spare at x -100 is skipped
    edits[0]->m_y = 0;
    mgr.SetFocusEdit(nullptr);
    mgr.FocusFirstEdit();
    // An edit at y 0 counts as parked just like one at a negative x, so the second edit is taken.
    EXPECT_EQ(mgr.GetFocusEdit(), edits[1]);
}

TEST_F(Focus, NextPrevAndTheEnds) {
    mgr.SetFocusEdit(edits[1]);
    mgr.FocusNextEdit();
    EXPECT_EQ(mgr.GetFocusEdit(), edits[2]);
    EXPECT_TRUE(mgr.IsLastFocusable(edits[2]));
    EXPECT_FALSE(mgr.IsFirstFocusable(edits[0]));  // the parked spare comes first
    EXPECT_TRUE(mgr.IsFirstFocusable(spare));
    EXPECT_FALSE(mgr.IsFirstFocusable(nullptr));
    log.clear();
    mgr.FocusNextEdit();  // none after the last: the focus ends
    EXPECT_EQ(log, (Log{"e2 finish"}));
    EXPECT_EQ(mgr.GetFocusEdit(), nullptr);

    mgr.SetFocusEdit(edits[0]);
    mgr.FocusPrevEdit();
    // Stepping goes by child order and accepts the parked spare, which FocusFirstEdit passes over.
    EXPECT_EQ(mgr.GetFocusEdit(), spare);
    mgr.FocusPrevEdit();
    EXPECT_EQ(mgr.GetFocusEdit(), nullptr);

    mgr.SetFocusEdit(edits[1]);
    mgr.FocusLastInParent();
    EXPECT_EQ(mgr.GetFocusEdit(), edits[2]);
    mgr.FocusFirstInParent();
    EXPECT_EQ(mgr.GetFocusEdit(), spare);

    // A lone control without a parent has nowhere to go.
    MouseProbe* lone = Top("lone", 0, 0, 5, 5);
    lone->focusable = true;
    mgr.SetFocusEdit(lone);
    EXPECT_TRUE(mgr.IsFirstFocusable(lone));
    // The lone window counts as its own first control, yet without a parent there is nothing to
    // search and the focus ends.
    mgr.FocusFirstInParent();
    EXPECT_EQ(mgr.GetFocusEdit(), nullptr);
}

TEST_F(Focus, TabCyclesWithinTheWindow) {
    // Takes the parked edit out of the cycle, which then runs through the three visible edits
    // alone.
    spare->focusable = false;
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);  // no focus yet: the first edit
    EXPECT_EQ(mgr.GetFocusEdit(), edits[0]);
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);
    EXPECT_EQ(mgr.GetFocusEdit(), edits[1]);
    mgr.SetFocusEdit(edits[2]);
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);
    // After the last edit Tab returns to the first. FocusNextEdit by itself would have ended the
    // focus there.
    EXPECT_EQ(mgr.GetFocusEdit(), edits[0]);

    keystate::SetAsync(tol::os::VK_SHIFT, true);
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);
    // With Shift held the order is reversed and wraps as well: from the first edit to the last,
    // then to the middle one.
    EXPECT_EQ(mgr.GetFocusEdit(), edits[2]);
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);
    EXPECT_EQ(mgr.GetFocusEdit(), edits[1]);
    keystate::SetAsync(tol::os::VK_SHIFT, false);

    keystate::SetAsync(tol::os::VK_CONTROL, true);
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);
    // Control with Tab leaves the focus where it was.
    EXPECT_EQ(mgr.GetFocusEdit(), edits[1]);
    keystate::SetAsync(tol::os::VK_CONTROL, false);

    // The world map takes Tab and Alt while no modifier is stored.
    MouseProbe* map = Top("map", 0, 0, 10, 10);
    mgr.m_idMap[WID_TLMAPWND] = map;
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);
    EXPECT_EQ(mgr.GetFocusEdit(), edits[1]);
    mgr.ProcessKeyDown(tol::os::VK_MENU, true);
    // One command for each of the two keys, and the focus did not move: the open map comes before
    // the edits.
    ASSERT_EQ(map->msgs.size(), 2u);
    EXPECT_EQ(map->msgs[0].msg, UM_COMMAND);
    EXPECT_EQ(map->msgs[0].wparam, 133);
    EXPECT_EQ(map->msgs[1].wparam, 160);
    mgr.m_lastModifier = tol::os::VK_SHIFT;
    mgr.ProcessKeyDown(tol::os::VK_TAB, true);
    mgr.ProcessKeyDown(tol::os::VK_MENU, true);
    EXPECT_EQ(map->msgs.size(), 2u);
    // With Shift stored as the last modifier the map gets nothing more. Tab moves the focus on
    // from the second edit to the third.
    EXPECT_EQ(mgr.GetFocusEdit(), edits[2]);
    mgr.m_idMap.erase(WID_TLMAPWND);
}

// ---- The chat window's edits ----

class ChatFocus : public InputRouting {
protected:
    void SetUp() override {
        InputRouting::SetUp();
        chat = Top("chat", 0, 500, 400, 100);
        input = Child(chat, "input", 0, 80, 400, 20);
        message = Child(input, "message", 50, 0, 300, 20);
        whisper = Child(input, "whisper", 0, 0, 50, 20);
        message->focusable = whisper->focusable = true;
        // The chat window is entered by hand in both tables, since it was not made by the factory.
        mgr.m_windowRefs[WID_NEWCHATWND] = chat;
        mgr.m_idMap[WID_NEWCHATWND] = chat;
        UIWindowSeam& parts = GetUIWindowSeam();
        // The manager asks these callbacks for the parts of the chat window. They answer null for
        // any other window, so a wrong argument shows up as a missing edit.
        parts.chatMessageEdit = [this](UIWindow* c) { return c == chat ? message : nullptr; };
        parts.chatWhisperEdit = [this](UIWindow* c) { return c == chat ? whisper : nullptr; };
        parts.chatInputWnd = [this](UIWindow* c) { return c == chat ? input : nullptr; };
        // Counts how often the manager has the chat mode applied again.
        parts.applyChatMode = [this](UIWindow*) { ++applied; };
        other = Top("other", 0, 0, 200, 200);
        otherEdit = Child(other, "oe", 5, 5, 50, 20);
        otherEdit->focusable = true;
    }
    MouseProbe *chat = nullptr, *input = nullptr, *message = nullptr, *whisper = nullptr;
    MouseProbe *other = nullptr, *otherEdit = nullptr;
    int applied = 0;
};

TEST_F(ChatFocus, WhichEditHasTheFocus) {
    EXPECT_FALSE(mgr.IsChatEditFocused());
    mgr.FocusChatEdit();
    EXPECT_EQ(mgr.GetFocusEdit(), message);
    EXPECT_TRUE(mgr.IsChatEditFocused());
    mgr.SetFocusEdit(whisper);
    EXPECT_TRUE(mgr.IsChatEditFocused());
    EXPECT_TRUE(mgr.IsFocusInShownFrame());  // the input row is not the chat window itself
    mgr.SetFocusEdit(otherEdit);
    EXPECT_FALSE(mgr.IsChatEditFocused());
    EXPECT_TRUE(mgr.IsFocusInShownFrame());
    other->m_show = 0;
    // The edit still has the focus, but the frame that holds it is hidden.
    EXPECT_FALSE(mgr.IsFocusInShownFrame());
    MouseProbe* direct = Child(chat, "direct", 1, 1, 1, 1);
    mgr.SetFocusEdit(direct);
    // An edit directly in the chat window does not count, though the window is shown. The message
    // edit counts because its parent is the input row.
    EXPECT_FALSE(mgr.IsFocusInShownFrame());
}

TEST_F(ChatFocus, ResetAfterAChatKey) {
    // Real edit controls are used here because the probes hold no text. The two chat callbacks are
    // pointed at them further down.
    auto* messageEdit = new UIEditCtrl;
    auto* whisperEdit = new UIEditCtrl;
    auto* otherText = new UIEditCtrl;
    input->AddChild(messageEdit);
    input->AddChild(whisperEdit);
    other->AddChild(otherText);
    GetUIWindowSeam().chatMessageEdit = [&](UIWindow*) { return messageEdit; };
    GetUIWindowSeam().chatWhisperEdit = [&](UIWindow*) { return whisperEdit; };
    messageEdit->SetText("hello");
    whisperEdit->SetText("Bob");
    otherText->SetText("keep");

    mgr.SetFocusEdit(messageEdit);
    mgr.ResetFocusedChatEdit();  // the sent line goes
    EXPECT_EQ(messageEdit->GetText(), "");
    mgr.SetFocusEdit(whisperEdit);
    mgr.ResetFocusedChatEdit();  // the whisper name stays
    EXPECT_EQ(whisperEdit->GetText(), "Bob");
    mgr.SetFocusEdit(otherText);
    mgr.ResetFocusedChatEdit();
    EXPECT_EQ(otherText->GetText(), "keep");
    mgr.SetFocusEdit(message);  // not an edit control at all
    // The focused window is a probe without edit text, so the reset has to leave it alone.
    mgr.ResetFocusedChatEdit();
    mgr.SetFocusEdit(nullptr);
}

TEST_F(ChatFocus, EnterInTheChatLineIsLeftToTheGame) {
    mgr.SetFocusEdit(message);
    EXPECT_TRUE(mgr.SendEnter());  // its parent is the input row, not the chat window
    EXPECT_EQ(message->msgs.back().msg, UM_ENTER);
    MouseProbe* direct = Child(chat, "direct", 1, 1, 1, 1);
    mgr.SetFocusEdit(direct);
    // The focused edit's parent is the chat window itself and the chat mode option is on, so Enter
    // is reported as not handled and the edit hears nothing.
    EXPECT_FALSE(mgr.SendEnter());
    EXPECT_TRUE(direct->msgs.empty());
    mgr.m_bCanSetChatMode = 0;
    // With the option off the same edit gets the key like any other.
    EXPECT_TRUE(mgr.SendEnter());
    EXPECT_EQ(direct->msgs.back().msg, UM_ENTER);
}

TEST_F(ChatFocus, EscapeLeavesTheChatModeOrTheChatInput) {
    mgr.SetFocusEdit(message);
    mgr.m_chatMode = 1;
    mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
    EXPECT_EQ(mgr.m_chatMode, 0);
    EXPECT_EQ(applied, 1);
    // The first Escape is used up by leaving the chat mode, so the input row hears nothing of it.
    EXPECT_TRUE(input->msgs.empty());

    // Out of the chat mode, Escape in a chat edit goes to its input row.
    mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
    ASSERT_EQ(input->msgs.size(), 1u);
    EXPECT_EQ(input->msgs[0].msg, UM_ENTER);
    EXPECT_EQ(input->msgs[0].sender, message);
    // The input row gets an Enter message with 1 in its first value and the edit as sender, which
    // sets it apart from a plain Enter.
    EXPECT_EQ(input->msgs[0].wparam, 1);
    mgr.ProcessKeyDown(tol::os::VK_ESCAPE, false);  // held keys repeat nothing
    EXPECT_EQ(input->msgs.size(), 1u);

    // The chat mode also ends when the chat window was used last, whatever has the focus.
    mgr.SetFocusEdit(otherEdit);
    mgr.m_chatMode = 1;
    // Makes the chat window the most recent one. That is enough to leave the chat mode although
    // the focus is in another window.
    mgr.TouchWindowOrder(WID_NEWCHATWND);
    mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
    EXPECT_EQ(mgr.m_chatMode, 0);
    EXPECT_EQ(applied, 2);
    // Without the option the chat mode stays; the chat edit's input row hears of it.
    mgr.m_bCanSetChatMode = 0;
    mgr.m_chatMode = 1;
    // Empties the recent list, so the focused chat edit alone decides what Escape does.
    mgr.m_recentIds.clear();
    mgr.SetFocusEdit(message);
    mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
    EXPECT_EQ(mgr.m_chatMode, 1);
    EXPECT_EQ(input->msgs.size(), 2u);

    // A sub-chat window holding the edit takes Escape too; a parked edit does not.
    MouseProbe* sub = Top("sub", 0, 0, 100, 100);
    MouseProbe* subEdit = Child(sub, "se", 5, 5, 10, 10);
    // Sub-chat windows are known through this map; an edit in one sends Escape to its own window.
    mgr.m_subChatMap[0] = sub;
    mgr.SetFocusEdit(subEdit);
    EXPECT_TRUE(mgr.EscapeFocusEdit());
    EXPECT_EQ(sub->msgs.back().sender, subEdit);
    subEdit->m_x = -100;
    // Moved to x -100, the edit no longer takes the key, so the caller can go on to other uses of
    // Escape.
    EXPECT_FALSE(mgr.EscapeFocusEdit());
    mgr.SetFocusEdit(otherEdit);
    EXPECT_FALSE(mgr.EscapeFocusEdit());
}

TEST_F(ChatFocus, PageKeysOnlyInTheChatMode) {
    MouseProbe* hiddenFrame = Top("hf", 0, 0, 1, 1);
    hiddenFrame->m_show = 0;
    MouseProbe* plain = Top("plain", 0, 0, 1, 1, false);
    mgr.SetFocusEdit(message);
    mgr.ProcessKeyDown(tol::os::VK_PRIOR, true);
    // Outside the chat mode the page keys reach no frame.
    EXPECT_TRUE(hiddenFrame->msgs.empty());
    mgr.m_chatMode = 1;
    mgr.ProcessKeyDown(tol::os::VK_PRIOR, true);
    // The false marks a repeat from a held key. Page keys act on it, so holding one scrolls on,
    // while Enter and Escape do not.
    mgr.ProcessKeyDown(tol::os::VK_NEXT, false);
    ASSERT_EQ(hiddenFrame->msgs.size(), 2u);
    EXPECT_EQ(hiddenFrame->msgs[0].msg, UM_PAGEUPKEY);
    EXPECT_EQ(hiddenFrame->msgs[1].msg, UM_PAGEDOWNKEY);
    EXPECT_EQ(chat->msgs.size(), 2u);
    EXPECT_TRUE(plain->msgs.empty());
}

// ---- Keys that find their window ----

TEST_F(InputRouting, EnterGoesToTheFirstWindowOfItsList) {
    ProbeClasses classes({WID_CHOOSEWND, WID_SAYDIALOGWND, WID_QUITWND});
    MouseProbe* frameA = Top("a", 0, 0, 1, 1);
    MouseProbe* plain = Top("plain", 0, 0, 1, 1, false);
    // The answer is false although the frames got the message: sending to all frames does not
    // count as handled.
    EXPECT_FALSE(mgr.SendEnter());  // no focus: every frame
    EXPECT_EQ(frameA->msgs.size(), 1u);
    EXPECT_TRUE(plain->msgs.empty());

    auto* say = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_SAYDIALOGWND));
    auto* choose = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_CHOOSEWND));
    // Windows may already have received messages while being made, so the checks compare with a
    // count taken now.
    const size_t sayMsgs = say->msgs.size();
    mgr.ProcessKeyDown(tol::os::VK_RETURN, true);
    EXPECT_EQ(choose->msgs.back().msg, UM_ENTER);
    // The order of search decides, not the order of opening. The choice list comes before the
    // dialog, and the quit window, opened below, before both.
    EXPECT_EQ(say->msgs.size(), sayMsgs);
    auto* quit = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_QUITWND));
    const size_t quitMsgs = quit->msgs.size();
    EXPECT_TRUE(mgr.SendEnter());
    EXPECT_EQ(quit->msgs.size(), quitMsgs + 1);
    EXPECT_EQ(quit->msgs.back().msg, UM_ENTER);
    mgr.ProcessKeyDown(tol::os::VK_RETURN, false);  // a held Enter repeats nothing
    EXPECT_EQ(quit->msgs.size(), quitMsgs + 1);

    MouseProbe* box = Top("box", 0, 0, 1, 1);
    mgr.m_modalBox = box;
    EXPECT_TRUE(mgr.SendEnter());
    // An open box comes before the whole list, so the quit window's count stays as it was.
    EXPECT_EQ(box->msgs.back().msg, UM_ENTER);
    EXPECT_EQ(quit->msgs.size(), quitMsgs + 1);
    mgr.m_modalBox = nullptr;
}

TEST_F(InputRouting, ArrowsFindTheirWindow) {
    ProbeClasses classes({WID_SAYDIALOGWND, WID_MAKETARGETLISTWND, WID_BOOKWND, WID_CHANGENAMEWND});
    MouseProbe* frame = Top("frame", 0, 0, 1, 1);
    mgr.ProcessKeyDown(tol::os::VK_UP, true);
    mgr.ProcessKeyDown(tol::os::VK_LEFT, true);
    // With no focus and none of the special windows open, the arrows go to the frames.
    ASSERT_EQ(frame->msgs.size(), 2u);
    EXPECT_EQ(frame->msgs[0].msg, UM_SELECTUP);
    EXPECT_EQ(frame->msgs[1].msg, UM_ARROWLEFT);

    MouseProbe* edit = Child(frame, "edit", 0, 0, 1, 1);
    mgr.m_focusEdit = edit;
    mgr.ProcessKeyDown(tol::os::VK_DOWN, true);
    // A focused edit takes the arrows instead of the frames, and the frame stays at two messages
    // to the end.
    EXPECT_EQ(edit->msgs.back().msg, UM_SELECTDOWN);

    auto* making = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_MAKETARGETLISTWND));
    auto* say = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_SAYDIALOGWND));
    mgr.ProcessKeyDown(tol::os::VK_DOWN, true);
    // The dialog is served before the target list and also before the focused edit.
    EXPECT_EQ(say->msgs.back().msg, UM_SELECTDOWN);
    EXPECT_TRUE(making->msgs.empty());

    auto* book = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_BOOKWND));
    mgr.ProcessKeyDown(tol::os::VK_RIGHT, false);
    // The book takes left and right ahead of the focused edit, for a repeated key too. The rename
    // window, opened next, comes before the book.
    EXPECT_EQ(book->msgs.back().msg, UM_ARROWRIGHT);
    auto* rename = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_CHANGENAMEWND));
    mgr.ProcessKeyDown(tol::os::VK_LEFT, true);
    EXPECT_EQ(rename->msgs.back().msg, UM_ARROWLEFT);
    EXPECT_EQ(book->msgs.size(), 1u);
    EXPECT_EQ(frame->msgs.size(), 2u);
    mgr.m_focusEdit = nullptr;
}

TEST_F(InputRouting, EscapeAndBroadcastsReachTheirWindows) {
    MouseProbe* frameA = Top("a", 0, 0, 1, 1);
    MouseProbe* plain = Top("plain", 0, 0, 1, 1, false);
    MouseProbe* frameB = Top("b", 0, 0, 1, 1);
    frameB->SetShow(0);  // hidden frames hear it too
    // Gives -1 for a window that has heard nothing, so the checks need no test for an empty list.
    auto last = [](const MouseProbe* w) { return w->msgs.empty() ? -1 : w->msgs.back().msg; };

    // Escape: the focus control, else the modal box, else every frame window.
    MouseProbe* holder = Top("holder", 0, 0, 1, 1, false);
    MouseProbe* edit = Child(holder, "edit", 0, 0, 1, 1);
    MouseProbe* box = Top("box", 0, 0, 1, 1, false);
    mgr.m_focusEdit = edit;
    mgr.m_modalBox = box;
    mgr.SendEscape();
    // The focused edit gets Escape first, and the box, although open, hears nothing until the
    // focus is gone.
    EXPECT_EQ(last(edit), UM_ESCAPE);
    EXPECT_TRUE(box->msgs.empty());
    EXPECT_TRUE(frameA->msgs.empty());
    mgr.m_focusEdit = nullptr;
    mgr.SendEscape();
    EXPECT_EQ(last(box), UM_ESCAPE);
    EXPECT_TRUE(frameA->msgs.empty());
    mgr.m_modalBox = nullptr;
    mgr.SendEscape();
    EXPECT_EQ(last(frameA), UM_ESCAPE);
    EXPECT_EQ(last(frameB), UM_ESCAPE);
    EXPECT_TRUE(plain->msgs.empty());

    mgr.BroadcastMsg(7);
    for (MouseProbe* frame : {frameA, frameB}) {
        ASSERT_FALSE(frame->msgs.empty());
        // The value passed in travels as the first parameter of message 2, not as the message
        // number.
        EXPECT_EQ(frame->msgs.back().msg, 2);
        EXPECT_EQ(frame->msgs.back().wparam, 7);
    }
    mgr.BroadcastMsg33();
    EXPECT_EQ(last(frameA), 33);
    EXPECT_EQ(last(frameB), 33);
    EXPECT_TRUE(plain->msgs.empty());
}

TEST_F(InputRouting, ResetAllStatesReachesEveryWindowAndHiddenChildren) {
    MouseProbe* top = Top("top", 0, 0, 1, 1);
    MouseProbe* child = Child(top, "child", 0, 0, 1, 1);
    MouseProbe* grandChild = Child(child, "grand", 0, 0, 1, 1);
    MouseProbe* other = Top("other", 0, 0, 1, 1, false);
    // Hiding the child must not shield it or the window below it from the reset.
    child->SetShow(0);
    for (MouseProbe* w : {top, child, grandChild, other}) {
        w->m_state = 2;
        // Set back to 0 because the preparation may have caused redraws; each window should then
        // count exactly one.
        w->invalidates = 0;
    }
    mgr.ResetAllStates();
    for (MouseProbe* w : {top, child, grandChild, other}) {
        EXPECT_EQ(w->GetState(), 0);
        EXPECT_EQ(w->invalidates, 1);
    }
}

TEST_F(InputRouting, EscapeClosesSpecialWindowsByTheirOwnCommand) {
    ProbeClasses classes({WID_MERCHANTSHOPMAKEWND, WID_BATTLEMSGOPTIONWND, WID_ITEMWND});
    struct Case {
        int id;
        intptr_t command;
    };
    for (const Case& c : {Case{WID_MERCHANTSHOPMAKEWND, ID_CANCEL}, Case{WID_BATTLEMSGOPTIONWND, ID_SYS_CLOSE}}) {
        // With the window closed there is nothing to send to, so the answer is false and Escape
        // can go on.
        EXPECT_FALSE(mgr.EscapeSpecialWindow(c.id)) << c.id;  // not open
        auto* w = static_cast<ProbeWindow*>(mgr.MakeWindow(c.id));
        ASSERT_NE(w, nullptr);
        const size_t before = w->msgs.size();
        EXPECT_TRUE(mgr.EscapeSpecialWindow(c.id));
        ASSERT_EQ(w->msgs.size(), before + 1);
        EXPECT_EQ(w->msgs.back().msg, UM_COMMAND);
        // One window is closed as if cancelled, the other as if its close button had been pressed.
        EXPECT_EQ(w->msgs.back().wparam, c.command);
    }
    mgr.MakeWindow(WID_ITEMWND);
    // An open window without a command of its own is refused, and so is an id of -1.
    EXPECT_FALSE(mgr.EscapeSpecialWindow(WID_ITEMWND));
    EXPECT_FALSE(mgr.EscapeSpecialWindow(-1));
}

TEST_F(InputRouting, EscapeWithABoxOpenAnswersNo) {
    MouseProbe* box = Top("box", 0, 0, 1, 1);
    mgr.m_modalBox = box;
    mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
    // Escape answers the box with No instead of sending it a message.
    EXPECT_EQ(mgr.m_modalResult, ID_NO);
    EXPECT_EQ(g_modalResult, ID_NO);

    // The same through the window procedure's key dispatch, Enter included.
    mgr.m_modalResult = 0;
    mgr.OnKeyDown(tol::os::VK_ESCAPE, 1, true);
    EXPECT_EQ(g_modalResult, ID_NO);
    const size_t before = box->msgs.size();
    mgr.OnKeyDown(tol::os::VK_RETURN, 1, true);
    ASSERT_EQ(box->msgs.size(), before + 1);
    EXPECT_EQ(box->msgs.back().msg, UM_ENTER);
    mgr.m_modalBox = nullptr;
}

TEST_F(InputRouting, EscapeClosesTheRecentWindowThenTheEscapeMenu) {
    ProbeClasses classes({WID_ITEMWND, WID_ESCOPTIONWND, WID_SAYDIALOGWND, WID_AUTOMESSAGEWND});
    int autoMessageClears = 0;
    GetUIWindowSeam().clearAutoMessage = [&] { ++autoMessageClears; };
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        mgr.MakeWindow(WID_ITEMWND);
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        EXPECT_EQ(mgr.GetWindow(WID_ITEMWND), nullptr);
        ASSERT_EQ(mode.msgs.size(), 1u);
        // Closing a recent window with Escape also tells the mode, here with message 40.
        EXPECT_EQ(mode.msgs[0].msg, 40);

        // Nothing recent: the escape menu opens, and the next Escape closes it.
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        EXPECT_NE(mgr.GetWindow(WID_ESCOPTIONWND), nullptr);
        EXPECT_EQ(mgr.GetRecentWindowId(), WID_ESCOPTIONWND);
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        EXPECT_EQ(mgr.GetWindow(WID_ESCOPTIONWND), nullptr);
        // Opening the menu sent nothing to the mode; closing the item window and closing the menu
        // sent one message each.
        EXPECT_EQ(mode.msgs.size(), 2u);
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        EXPECT_NE(mgr.GetWindow(WID_ESCOPTIONWND), nullptr);
        mgr.DeleteWindow(WID_ESCOPTIONWND);

        // With the NPC dialog open no mode message goes out and no menu opens.
        mode.msgs.clear();
        UIWindow* say = mgr.MakeWindow(WID_SAYDIALOGWND);
        // Takes the dialog off the recent list, so that Escape picks the item window and not the
        // dialog.
        mgr.RemoveWindowOrder(WID_SAYDIALOGWND);
        mgr.MakeWindow(WID_ITEMWND);
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        EXPECT_EQ(mgr.GetWindow(WID_ITEMWND), nullptr);
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        // Nothing recent is left, but the open dialog keeps the escape menu from appearing.
        EXPECT_EQ(mgr.GetWindow(WID_ESCOPTIONWND), nullptr);
        EXPECT_TRUE(mode.msgs.empty());
        EXPECT_EQ(mgr.GetWindow(WID_SAYDIALOGWND), say);

        // The auto-message flag is cleared on the way.
        mgr.MakeWindow(WID_AUTOMESSAGEWND);
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        EXPECT_EQ(autoMessageClears, 1);
    });
}

TEST_F(InputRouting, EscapeThatClosesTheNpcDialogItselfTellsTheGame) {
    ProbeClasses classes({WID_SAYDIALOGWND});
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        mgr.MakeWindow(WID_SAYDIALOGWND);
        mgr.TouchWindowOrder(WID_SAYDIALOGWND);  // as a click on the dialog does
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        // Here the dialog itself is the recent window. The mode is told only once it is closed,
        // which is why this case sends a message and the one with an open dialog does not.
        EXPECT_EQ(mgr.GetWindow(WID_SAYDIALOGWND), nullptr);
        // The dialog is gone, so the game closes the NPC and shop windows with it.
        ASSERT_EQ(mode.msgs.size(), 1u);
        EXPECT_EQ(mode.msgs[0].msg, MM_CLOSE_SHOPWINDOWS);
    });
}

TEST_F(InputRouting, EscapeInTheLoginModeAsksToQuit) {
    struct Asked {
        std::string text, caption;
        int type, flag;
    };
    std::vector<Asked> asked;
    int answer = ID_NO;
    // Stands in for the real message box: it notes what was asked and returns a probe that answers
    // by itself.
    GetUIWindowSeam().newMessageBox = [&](const char* text, int type, int flag, int, const char* caption) {
        asked.push_back({text, caption, type, flag});
        auto* box = new ProbeWindow;
        // The answer is held by reference, so changing it later alters what the next box replies.
        // The result is set only when Enter reaches the box.
        box->onMsg = [&answer](ProbeWindow*, int msg, intptr_t) {
            if (msg == UM_ENTER) g_modalResult = answer;
            return 0;
        };
        return box;
    };
    int disconnects = 0;
    GetUINetSeam().disconnect = [&] { ++disconnects; };
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        // Runs in each frame of the mode, so also while the question waits, and presses Enter.
        // Without it nothing would answer the box and the wait would not end.
        mode.frame = [&](ScriptMode&) { mgr.ProcessKeyDown(tol::os::VK_RETURN, true); };
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, MsgStr(17));
        EXPECT_EQ(asked[0].caption, "\xB8\xDE\xBD\xC3\xC1\xF6");
        EXPECT_EQ(asked[0].type, 2);
        EXPECT_EQ(asked[0].flag, 1);
        // Answered with No, the question has no effect: no message, no disconnect, and the mode
        // goes on.
        EXPECT_TRUE(mode.msgs.empty());
        EXPECT_TRUE(mode.IsLooping());
        EXPECT_EQ(disconnects, 0);

        answer = ID_YES;
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        // Yes sends the quit message, disconnects once and stops both the mode and the mode
        // manager.
        ASSERT_EQ(mode.msgs.size(), 1u);
        EXPECT_EQ(mode.msgs[0].msg, MM_QUIT);
        EXPECT_EQ(disconnects, 1);
        EXPECT_FALSE(mode.IsLooping());
        EXPECT_FALSE(g_modeMgr.IsRunning());
        // Once the manager stops, Escape has nothing more to ask.
        mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        // Still the two questions from before: the third Escape found the manager stopped.
        EXPECT_EQ(asked.size(), 2u);
    });
}

TEST_F(InputRouting, PrintScreenAsksForAScreenshot) {
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        mgr.ProcessKeyDown(tol::os::VK_SNAPSHOT, true);
        mgr.ProcessKeyDown(tol::os::VK_SCROLL, true);
        mgr.ProcessKeyDown(tol::os::VK_SNAPSHOT, false);
        // Print Screen and Scroll Lock each ask once; the repeat of a held key adds no third
        // picture.
        ASSERT_EQ(mode.msgs.size(), 2u);
        EXPECT_EQ(mode.msgs[0].msg, MM_SETTEXT);
        EXPECT_EQ(mode.msgs[0].a, 0);
        // A letter key is none of the manager's, and false leaves it to the caller.
        EXPECT_EQ(mgr.ProcessKeyDown('A', true), false);
    });
}

}  // namespace
