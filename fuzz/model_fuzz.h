// Shared by the model fuzz targets: boxes answered silently, and an empty game folder
// (removed at exit), so texture names the files give find no file.
#pragma once

#include "fuzz_support.h"
#include "platform/os/game_path.h"

inline void SetUpModelFuzzing() {
    static const bool once = [] {
        SilenceMessageBoxes();
        tol::os::SetGameFolder(ScratchFolder("model"));
        return true;
    }();
    (void)once;
}
