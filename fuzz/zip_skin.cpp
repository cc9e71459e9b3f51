// Skin unpacking: the input is a whole ".zip" in the skin folder. Whatever it holds,
// nothing may appear anywhere but below its target folder.
#include "platform/os/game_path.h"
#include "platform/os/zip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// <root>/game is the game folder, so a name that climbs out of it still lands where
// the check below sees it.
struct Scratch {
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "tolclient-fuzz-zip-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root = tmpl;
        fs::create_directories(root / "game" / "skin");
        tol::os::SetGameFolder((root / "game").string());
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

size_t CountBelow(const fs::path& dir) {
    size_t n = 0;
    for (fs::recursive_directory_iterator it(dir), end; it != end; ++it) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    const fs::path target = scratch.root / "game" / "_tmpskin_" / "f";
    fs::create_directories(target);
    std::ofstream(scratch.root / "game" / "skin" / "f.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tol::os::InvalidateGamePathCache();

    const tol::os::UnzipResult result = tol::os::ExtractZip("skin\\f.zip", "_tmpskin_\\f");

    // game, game/skin, game/skin/f.zip, game/_tmpskin_, game/_tmpskin_/f and what the
    // target holds: nothing else.
    if (CountBelow(scratch.root) != 5 + CountBelow(target)) __builtin_trap();
    if (result == tol::os::UnzipResult::RefusedName && !fs::is_empty(target)) __builtin_trap();
    std::error_code ec;
    fs::remove_all(target, ec);
    return 0;
}
