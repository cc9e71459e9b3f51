// Button changes in the order they happened, handed out one change per button a read,
// so a press and a release that came between two reads are both seen: the press at
// the first read, the release at the next.
#pragma once

#include <cstdint>
#include <deque>

namespace tol::input {

class ButtonQueue {
public:
    static constexpr int kButtons = 4;  // left, right, middle, fourth

    // Forgets the queued changes; the buttons are as given from now on.
    void Reset(const bool (&down)[kButtons]);
    // A button (0 .. kButtons - 1) went down or up at (x, y); other buttons are ignored.
    void Push(int button, bool down, int x = 0, int y = 0);
    // The button bits of this read (0x80 while down). A change waits for the next read
    // when its button has already changed in this one, and so does every change after it.
    // True when a change is handed out, with the place of the first one in x, y: a click
    // counts where it was made, not where the pointer has gone since.
    bool Take(uint8_t (&buttons)[kButtons], int* x = nullptr, int* y = nullptr);
    bool Empty() const { return m_changes.empty(); }

private:
    struct Change {
        int button;
        bool down;
        int x, y;
    };
    std::deque<Change> m_changes;
    bool m_down[kButtons] = {};
};

}  // namespace tol::input
