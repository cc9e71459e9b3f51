// Shared by the model fuzz targets: boxes answered silently, and an empty game folder
// (removed at exit), so texture names the files give find no file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/game_path.h"
#include "platform/os/message_box.h"

inline void SetUpModelFuzzing() {
    static const bool once = [] {
        tol::os::SetMessageBoxHook([](const std::string&, const std::string&, uint32_t) { return tol::os::IDOK; });
        static std::string dir = (std::filesystem::temp_directory_path() / "tolclient-fuzz-model-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        tol::os::SetGameFolder(dir);
        return true;
    }();
    (void)once;
}
