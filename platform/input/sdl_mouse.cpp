// The system mouse over SDL2. In full screen the device runs SDL's relative mode
// (the pointer is hidden and held); in a window it reports the pointer's motion
// deltas and its place in the window. The wheel has no state in SDL, so an event
// watch sums its events between two reads; it queues the button changes too, with
// their places, so a click shorter than a frame is not lost between two reads of the
// button state and lands where it was made.
#include <SDL.h>

#include <atomic>
#include <mutex>

#include "platform/input/button_queue.h"
#include "platform/input/input.h"

namespace tol::input {

namespace {

class SdlMouse final : public MouseDevice {
public:
    bool CreateInput() override {
        if (m_created) return true;
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
        SDL_AddEventWatch(&SdlMouse::Watch, this);
        m_created = true;
        return true;
    }
    bool CreateDevice() override { return m_created; }
    bool SetCooperativeLevel() override { return m_created; }
    bool Acquire() override {
        if (!m_created) return false;
        SDL_Window* window = SDL_GetKeyboardFocus();
        if (!window) return false;  // another application is in front
        const bool fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (fullScreen && SDL_SetRelativeMouseMode(SDL_TRUE) == 0) m_relative = true;
        // Motion and clicks from before the device was ours are not reported.
        SDL_GetRelativeMouseState(nullptr, nullptr);
        m_wheel = 0;
        {
            const Uint32 now = SDL_GetMouseState(nullptr, nullptr);
            const bool down[ButtonQueue::kButtons] = {(now & SDL_BUTTON_LMASK) != 0, (now & SDL_BUTTON_RMASK) != 0,
                                                      (now & SDL_BUTTON_MMASK) != 0, (now & SDL_BUTTON_X1MASK) != 0};
            std::lock_guard lock(m_buttonsLock);
            m_buttons.Reset(down);
        }
        m_acquired = true;
        return true;
    }
    void Unacquire() override {
        if (m_relative) SDL_SetRelativeMouseMode(SDL_FALSE);
        m_relative = false;
        m_acquired = false;
    }
    bool GetState(MouseReading& reading) override {
        if (!m_acquired) return false;
        SDL_PumpEvents();
        if (!SDL_GetKeyboardFocus()) {
            Unacquire();
            return false;
        }
        int dx = 0, dy = 0;
        SDL_GetRelativeMouseState(&dx, &dy);
        reading.dx = dx;
        reading.dy = dy;
        reading.wheel = m_wheel.exchange(0);
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        {
            // A read that hands out a click reports the place of the click; the pointer's
            // later place comes with the next read.
            std::lock_guard lock(m_buttonsLock);
            m_buttons.Take(reading.buttons, &x, &y);
        }
        reading.hasPosition = true;
        reading.x = x;
        reading.y = y;
        return true;
    }
    void Release() override {
        if (!m_created) return;
        Unacquire();
        SDL_DelEventWatch(&SdlMouse::Watch, this);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        m_created = false;
    }
    // SDL hands out the buttons after the system's own swap, so the left one is
    // already the primary one.
    bool ButtonsSwapped() override { return false; }
    bool IsCreated() const override { return m_created; }

private:
    static int ButtonIndex(uint8_t button) {
        switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        default: return -1;
        }
    }

    static int SDLCALL Watch(void* self, SDL_Event* event) {
        SdlMouse* mouse = static_cast<SdlMouse*>(self);
        if (event->type == SDL_MOUSEWHEEL) {
            int y = event->wheel.y;
            if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            mouse->m_wheel += y * WHEEL_DELTA;
        } else if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP) {
            std::lock_guard lock(mouse->m_buttonsLock);
            mouse->m_buttons.Push(ButtonIndex(event->button.button), event->button.state == SDL_PRESSED,
                                  event->button.x, event->button.y);
        }
        return 1;
    }

    bool m_created = false;
    bool m_acquired = false;
    bool m_relative = false;
    std::atomic<int32_t> m_wheel{0};
    std::mutex m_buttonsLock;
    ButtonQueue m_buttons;
};

}  // namespace

MouseDevice& SdlMouseInstance() {
    static SdlMouse mouse;
    return mouse;
}

}  // namespace tol::input
