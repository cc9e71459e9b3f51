// The system mouse over SDL2. In full screen the device runs SDL's relative mode
// (the pointer is hidden and held); in a window it reports the pointer's motion
// deltas. The wheel has no state in SDL, so an event watch sums its events
// between two reads.
#include <SDL.h>

#include <atomic>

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
        // Motion from before the device was ours is not reported.
        SDL_GetRelativeMouseState(nullptr, nullptr);
        m_wheel = 0;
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
        Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
        reading.dx = dx;
        reading.dy = dy;
        reading.wheel = m_wheel.exchange(0);
        reading.buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
        reading.buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
        reading.buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
        reading.buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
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
    static int SDLCALL Watch(void* self, SDL_Event* event) {
        if (event->type == SDL_MOUSEWHEEL) {
            int y = event->wheel.y;
            if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            static_cast<SdlMouse*>(self)->m_wheel += y * WHEEL_DELTA;
        }
        return 1;
    }

    bool m_created = false;
    bool m_acquired = false;
    bool m_relative = false;
    std::atomic<int32_t> m_wheel{0};
};

}  // namespace

MouseDevice& SdlMouseInstance() {
    static SdlMouse mouse;
    return mouse;
}

}  // namespace tol::input
