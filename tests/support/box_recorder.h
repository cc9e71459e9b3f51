// Records the message boxes shown while it lives, as "title: text", and answers OK.
#pragma once

#include "platform/os/message_box.h"

#include <string>
#include <vector>

namespace tol::test {

class BoxRecorder {
public:
    BoxRecorder() {
        m_old = os::SetMessageBoxHook([this](const std::string& text, const std::string& title, uint32_t) {
            boxes.push_back(title + ": " + text);
            return os::IDOK;
        });
    }
    ~BoxRecorder() { os::SetMessageBoxHook(m_old); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<std::string> boxes;

private:
    os::MessageBoxHook m_old;
};

}  // namespace tol::test
