/*
 * Turns device readings into a clamped cursor, the movement since the last read and a state for
 * each button, all kept in g_mouse. Init opens the input system, then the device, and two flags
 * record how far it got. ReadState compares the buttons with those stored by the read before, so a
 * second call in one frame would turn a press into a hold.
 */
#include "render/mouse.h"

#include "app/main_window.h"
#include "platform/input/input.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "render/renderer.h"

CMouse g_mouse;

namespace {

int ScreenWidth() { return g_renderer ? g_renderer->m_width : 640; }
int ScreenHeight() { return g_renderer ? g_renderer->m_height : 480; }

void ErrorBox(const char* text) { tol::os::MessageBox(true, text, "Error", tol::os::MB_OK); }

// The lower bound is applied last, so a hi of -1 (a screen size of 0) still gives 0.
int32_t Clamp(int32_t v, int32_t hi) {
    if (v > hi) v = hi;
    return v < 0 ? 0 : v;
}

// One button's state from its bits at this read and the last.
void StepButton(bool downNow, int32_t downBefore, bool moved, uint32_t now, uint32_t dblTime, int32_t& state,
                uint32_t& clickTime) {
    if (moved) clickTime = now - dblTime;  // a move cancels a pending double click
    if (!downNow) {
        state = downBefore ? 3 : 0;
    } else if (downBefore) {
        state = 2;
    } else if (now < clickTime + dblTime) {
        // With a dblTime of 500, a press at 10000 and another at 10300 give 4, since 10300 <
        // 10500. The click time then becomes 9800, so a further press at 10400 gives 1.
        state = 4;
        clickTime = now - dblTime;  // a third press is a plain one again
    } else {
        state = 1;
        clickTime = now;
    }
}

}  // namespace

void CMouse::Init() {
    tol::input::MouseDevice& device = tol::input::Mouse();
    if (!device.CreateInput()) {
        ErrorBox("DirectInput not available");
        return;
    }
    m_hasInput = true;
    if (!device.CreateDevice()) {
        ErrorBox("ErrorMsg :: CreateDevice(SysMouse)");
        return;
    }
    m_hasDevice = true;
    if (!device.SetCooperativeLevel()) {
        ErrorBox("ErrorMsg :: SetCooperativeLevel(SysMouse)");
        // m_hasInput stays set, so Release still releases the input after this failure.
        m_hasDevice = false;
        return;
    }
    device.Acquire();
    m_x = 320;
    m_y = 240;
    m_leftDown = m_rightDown = 0;
    m_leftState = m_rightState = 0;
    m_dblClickTime = 500;
    m_buttonsSwapped = device.ButtonsSwapped() ? 1 : 0;
}

void CMouse::Release() {
    if (m_hasInput) tol::input::Mouse().Release();
    m_hasDevice = false;
    m_hasInput = false;
}

void CMouse::ReadState() {
    m_dx = m_dy = m_wheel = 0;
    // A failed read keeps the last button bits, so a held button stays held instead of looking
    // released.
    bool leftNow = m_leftDown != 0, rightNow = m_rightDown != 0;
    if (m_hasDevice) {
        tol::input::MouseDevice& device = tol::input::Mouse();
        tol::input::MouseReading reading;
        bool read = device.GetState(reading);
        if (!read && IsAppActive()) {
            device.Acquire();
            read = device.GetState(reading);
        }
        if (read) {
            // A desktop pointer roams free of the device's movement: the pointer is
            // where the system shows it, so clicks land where the user points.
            if (reading.hasPosition) {
                m_x = reading.x;
                m_y = reading.y;
            } else {
                m_x += reading.dx;
                m_y += reading.dy;
            }
            m_dx = reading.dx;
            m_dy = reading.dy;
            m_wheel = reading.wheel;
            leftNow = reading.buttons[0] != 0;
            rightNow = reading.buttons[1] != 0;
        }
    }
    m_x = Clamp(m_x, ScreenWidth() - 1);
    m_y = Clamp(m_y, ScreenHeight() - 1);

    const uint32_t now = tol::os::timeGetTime();
    const bool moved = m_dx != 0 || m_dy != 0;
    const uint32_t dbl = static_cast<uint32_t>(m_dblClickTime);
    StepButton(leftNow, m_leftDown, moved, now, dbl, m_leftState, m_leftClickTime);
    StepButton(rightNow, m_rightDown, moved, now, dbl, m_rightState, m_rightClickTime);
    // Stored only after both steps, which need the bits of the read before.
    m_leftDown = leftNow ? 1 : 0;
    m_rightDown = rightNow ? 1 : 0;
}

// A button still held down counts as a new press at the next ReadState, because its stored bit is
// gone.
void CMouse::ResetButtons() {
    m_leftState = m_rightState = 0;
    m_leftDown = m_rightDown = 0;
    m_leftClickTime = m_rightClickTime = 0;
}

int CMouse::SetAcquire(bool acquire) {
    if (!m_hasDevice) return 1;
    if (acquire)
        tol::input::Mouse().Acquire();
    else
        tol::input::Mouse().Unacquire();
    return 0;
}
