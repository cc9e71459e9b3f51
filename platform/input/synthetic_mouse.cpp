/*
 * Plays the mouse device from a single State that tests write and reads drain. Move and Wheel add
 * to a pending reading, SetButtons and SetPosition overwrite parts of it, and GetState copies it
 * out whole. Reads succeed only after CreateInput and then Acquire, with the device in front.
 * Synthetic() hands the same object to every caller, so settings carry over until Reset.
 */
#include "platform/input/synthetic.h"

namespace tol::input {

namespace {

class Synth final : public SyntheticMouse {
public:
    bool CreateInput() override {
        if (m.failStep == 1) return false;
        m.created = true;
        return true;
    }
    bool CreateDevice() override { return m.created && m.failStep != 2; }
    bool SetCooperativeLevel() override { return m.created && m.failStep != 3; }
    bool Acquire() override {
        if (!m.created || !m.front) return false;
        // A fresh acquisition starts from the device's state as it is now.
        m.pending.dx = m.pending.dy = m.pending.wheel = 0;
        m.acquired = true;
        return true;
    }
    void Unacquire() override { m.acquired = false; }
    bool GetState(MouseReading& reading) override {
        if (!m.acquired) return false;
        reading = m.pending;
        // Only movement and wheel are used up; buttons and position stay for later reads. Move(3,
        // 0) called twice reads as dx 6, then 0.
        m.pending.dx = m.pending.dy = m.pending.wheel = 0;
        return true;
    }
    // Pending input, front, swapped and failStep outlive a Release.
    void Release() override {
        m.acquired = false;
        m.created = false;
    }
    bool ButtonsSwapped() override { return m.swapped; }
    bool IsCreated() const override { return m.created; }

    void Reset() override { m = State{}; }
    void Move(int32_t dx, int32_t dy) override {
        m.pending.dx += dx;
        m.pending.dy += dy;
    }
    void SetPosition(int32_t x, int32_t y) override {
        m.pending.hasPosition = true;
        m.pending.x = x;
        m.pending.y = y;
    }
    void Wheel(int32_t delta) override { m.pending.wheel += delta; }
    void SetButtons(bool left, bool right) override {
        m.pending.buttons[0] = left ? 0x80 : 0;
        m.pending.buttons[1] = right ? 0x80 : 0;
    }
    void SetForeground(bool front) override {
        m.front = front;
        // Returning to the front does not undo this; Acquire has to be called again.
        if (!front) m.acquired = false;
    }
    void SetSwapped(bool swapped) override { m.swapped = swapped; }
    void FailStep(int step) override { m.failStep = step; }
    bool Acquired() const override { return m.acquired; }

private:
    struct State {
        MouseReading pending;
        bool created = false;
        bool acquired = false;
        bool front = true;
        bool swapped = false;
        int failStep = 0;
    } m;
};

}  // namespace

SyntheticMouse& Synthetic() {
    static Synth mouse;
    return mouse;
}

}  // namespace tol::input
