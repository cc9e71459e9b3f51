// A mouse for tests: movement, wheel and buttons are set by the test and handed
// out by the next read, as the system mouse would between two frames.
#pragma once

#include "platform/input/input.h"

namespace tol::input {

class SyntheticMouse : public MouseDevice {
public:
    // Forgets pending input and every setting; the device is then not created.
    virtual void Reset() = 0;
    virtual void Move(int32_t dx, int32_t dy) = 0;
    // Reads from now on tell where the pointer is in the window, as a desktop
    // pointer's device does; before the first call they tell only movement.
    virtual void SetPosition(int32_t x, int32_t y) = 0;
    virtual void Wheel(int32_t delta) = 0;
    virtual void SetButtons(bool left, bool right) = 0;
    // Leaving the front unacquires the device; reads then fail until re-acquired.
    virtual void SetForeground(bool front) = 0;
    virtual void SetSwapped(bool swapped) = 0;
    // Makes one of the opening steps fail: 1 CreateInput, 2 CreateDevice, 3 SetCooperativeLevel.
    virtual void FailStep(int step) = 0;
    virtual bool Acquired() const = 0;
};

SyntheticMouse& Synthetic();

}  // namespace tol::input
