// The system mouse as the game sees it: the cursor at the system pointer's place in
// the window when the device tells it (else moved by the device's movement), kept
// inside the renderer's screen (640 x 480 before there is a renderer), and a
// per-frame state for each button, read once per frame by the modes. A failed read
// is retried only while the application is active.
#pragma once

#include <cstdint>

// Button states: 0 up, 1 pressed (went down this frame), 2 held, 3 released
// (went up this frame), 4 double-clicked (went down within the double-click
// time of the previous press).
class CMouse {
public:
    void Init();
    void Release();
    void ReadState();
    void ResetButtons();
    // 1 when there is no device, else 0.
    int SetAcquire(bool acquire);

    bool m_hasInput = false;   // the input system
    bool m_hasDevice = false;  // the mouse device
    int32_t m_dx = 0, m_dy = 0;
    int32_t m_x = 0, m_y = 0;
    int32_t m_wheel = 0;
    int32_t m_leftDown = 0, m_rightDown = 0;
    int32_t m_leftState = 0, m_rightState = 0;
    uint32_t m_leftClickTime = 0, m_rightClickTime = 0;
    int32_t m_dblClickTime = 500;
    // The device always reports the first button as the left one; readers take
    // the right button as their primary one when this is set.
    int32_t m_buttonsSwapped = 0;
};

extern CMouse g_mouse;
