/*
 * Push appends changes and Take replays them onto m_down, which is therefore the state last handed
 * out, not the newest one pushed. There is no lock here, so a caller that pushes and reads from
 * different threads must hold its own.
 */
#include "platform/input/button_queue.h"

namespace tol::input {

void ButtonQueue::Reset(const bool (&down)[kButtons]) {
    m_changes.clear();
    for (int i = 0; i < kButtons; ++i) m_down[i] = down[i];
}

void ButtonQueue::Push(int button, bool down, int x, int y) {
    if (button < 0 || button >= kButtons) return;
    m_changes.push_back({button, down, x, y});
}

bool ButtonQueue::Take(uint8_t (&buttons)[kButtons], int* x, int* y) {
    bool changed[kButtons] = {};
    bool any = false;
    while (!m_changes.empty()) {
        const Change c = m_changes.front();
        // A repeat of the state the button is in is no change at all.
        if (m_down[c.button] == c.down) {
            m_changes.pop_front();
            continue;
        }
        // Left down then up: this read stops before the up, leaving it queued.
        if (changed[c.button]) break;
        if (!any) {
            if (x) *x = c.x;
            if (y) *y = c.y;
            any = true;
        }
        m_down[c.button] = c.down;
        changed[c.button] = true;
        m_changes.pop_front();
    }
    for (int i = 0; i < kButtons; ++i) buttons[i] = m_down[i] ? 0x80 : 0;
    return any;
}

}  // namespace tol::input
