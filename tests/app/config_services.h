// Wires the configuration's table reading to the session's table reader the way the
// program does, and records message boxes, for the configuration tests.
#pragma once

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "resource/res.h"
#include "platform/os/message_box.h"
#include "session/table_reader.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/app_seams_guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tol::test {

// Records every message box (text, title) while it lives; boxes are answered OK.
class MessageBoxLog {
public:
    MessageBoxLog() {
        m_previous = os::SetMessageBoxHook([this](const std::string& text, const std::string& title, uint32_t) {
            boxes.emplace_back(text, title);
            return os::IDOK;
        });
    }
    ~MessageBoxLog() { os::SetMessageBoxHook(m_previous); }
    MessageBoxLog(const MessageBoxLog&) = delete;
    MessageBoxLog& operator=(const MessageBoxLog&) = delete;

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : boxes) t.push_back(b.first);
        return t;
    }

    std::vector<std::pair<std::string, std::string>> boxes;

private:
    os::MessageBoxHook m_previous;
};

// "유저인터페이스\" in code page 949, the folder of the interface pictures.
inline const std::string kUiFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";
// The same folder below the texture folder of a game folder, as a host path.
inline const std::string kUiTextureDir = "data/texture/\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA/";

// A game folder and a configuration that starts unread, with the shell's seams and the
// table reading wired as the program does, and every message box recorded.
class ConfigTest : public testing::Test {
protected:
    void SetUp() override {
        ResetClientInfo();
        WireTableFileAccess();
    }
    void TearDown() override {
        SetTableFileAccess({});
        ResetClientInfo();
    }

    GameFolder folder;
    MessageBoxLog boxes;
    WiredAppSeams seams;
};

}  // namespace tol::test
