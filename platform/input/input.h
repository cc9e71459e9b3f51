// The system mouse as a device that is read once per frame: movement since the
// last read, wheel movement and the button bits.
//
// Backends, chosen while no device exists:
//   Sdl        SDL2 mouse: relative mode in full screen, motion deltas in a window; the
//              pointer's place in the window and the buttons in the order they changed
//   Synthetic  input made up by tests (platform/input/synthetic.h)
#pragma once

#include <cstdint>

namespace tol::input {

// Wheel movement of one notch.
constexpr int32_t WHEEL_DELTA = 120;

struct MouseReading {
    int32_t dx = 0, dy = 0;   // movement since the last read
    int32_t wheel = 0;        // WHEEL_DELTA a notch, positive away from the user
    uint8_t buttons[4] = {};  // 0x80 while down: left, right, middle, fourth
    // Where the system pointer is in the window's client area, when the device knows:
    // a desktop pointer roams free, so a position made of summed movement drifts from it.
    bool hasPosition = false;
    int32_t x = 0, y = 0;
};

class MouseDevice {
public:
    virtual ~MouseDevice() = default;
    // The three steps of opening the device; each may fail on its own.
    virtual bool CreateInput() = 0;
    virtual bool CreateDevice() = 0;
    virtual bool SetCooperativeLevel() = 0;  // exclusive while the window is in front
    // Acquire fails while another window has the input.
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // False while not acquired; losing the front window unacquires the device.
    virtual bool GetState(MouseReading& reading) = 0;
    virtual void Release() = 0;
    // True when the system swaps the buttons; the device reports them unswapped.
    virtual bool ButtonsSwapped() = 0;
    // Between CreateInput and Release.
    virtual bool IsCreated() const = 0;
};

enum class MouseBackendKind { Sdl, Synthetic };

// Refused (false) while a device is created.
bool SelectMouseBackend(MouseBackendKind kind);
MouseDevice& Mouse();

}  // namespace tol::input
