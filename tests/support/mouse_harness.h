// Mouse gestures delivered as the device reports them: a screen point and the button
// states of one frame, handed to the window manager's own input routing. A window's
// handlers see only what that routing makes of it, as in the running client, so a
// handler that treats its window's coordinates as screen ones misses its control.
#pragma once

#include "render/mouse.h"
#include "tests/support/restore_guard.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

namespace tol::test {

class MouseHarness {
public:
    // The device's button states of one frame.
    enum : int { kUp = 0, kPressed = 1, kHeld = 2, kReleased = 3, kDoubleClicked = 4 };

    MouseHarness() : m_restore(g_mouse, g_windowMgr.m_lastMouseX, g_windowMgr.m_lastMouseY) {
        g_mouse = CMouse{};
        g_windowMgr.m_lastMouseX = g_windowMgr.m_lastMouseY = -1;
    }

    // The screen point of a point of the window (its own coordinates).
    static void ToScreen(const UIWindow& window, int x, int y, int& sx, int& sy) {
        sx = x;
        sy = y;
        window.GetGlobalCoor(sx, sy);
    }

    // One frame of the device at a screen point; answers what ProcessInput answers.
    int Frame(int sx, int sy, int left = kUp, int right = kUp) {
        g_mouse.m_x = sx;
        g_mouse.m_y = sy;
        g_mouse.m_leftState = left;
        g_mouse.m_rightState = right;
        g_mouse.m_wheel = 0;
        return g_windowMgr.ProcessInput();
    }

    // The gestures at a point of a window, as screen points. The window's place is
    // read once, before the first frame: a press may start a drag that moves it.
    void Press(const UIWindow& w, int x, int y) {
        At(w, x, y, [this](int sx, int sy) { Frame(sx, sy, kPressed); });
    }
    void Release(const UIWindow& w, int x, int y) {
        At(w, x, y, [this](int sx, int sy) { Frame(sx, sy, kReleased); });
    }
    void Click(const UIWindow& w, int x, int y) {
        At(w, x, y, [this](int sx, int sy) {
            Frame(sx, sy, kPressed);
            Frame(sx, sy, kReleased);
        });
    }
    // Press, release, the second press the device reports as a double click, release.
    void DoubleClick(const UIWindow& w, int x, int y) {
        At(w, x, y, [this](int sx, int sy) {
            Frame(sx, sy, kPressed);
            Frame(sx, sy, kReleased);
            Frame(sx, sy, kDoubleClicked);
            Frame(sx, sy, kReleased);
        });
    }
    void RightClick(const UIWindow& w, int x, int y) {
        At(w, x, y, [this](int sx, int sy) {
            Frame(sx, sy, kUp, kPressed);
            Frame(sx, sy, kUp, kReleased);
        });
    }

private:
    template <class F>
    static void At(const UIWindow& w, int x, int y, F frames) {
        int sx = 0, sy = 0;
        ToScreen(w, x, y, sx, sy);
        frames(sx, sy);
    }

    RestoreGuard m_restore;
};

}  // namespace tol::test
