// The game-path resolver with names as the data files and the servers give them.
// Input: [mode][name]; mode bits 0-1 pick the code page of file names, bits 2-3 the
// folder the client puts in front (none, "data\", "data\sprite\", the interface
// folder in code page 949). Over a small game folder with mixed-case and UTF-8 names:
// a normal form holds no "." or ".." and normalises to itself, every host path lies
// inside the game folder, a found path exists, and the path for writing an existing
// file is the file itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/os/game_path.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages[] = {949, 932, 1252, 0};
const char* const kPrefixes[] = {"", "data\\", "data\\sprite\\",
                                 "data\\texture\\\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"};

std::string g_folder;

bool SetUp() {
    SilenceMessageBoxes();
    // <root>/game is the game folder; a name that climbs out of it has somewhere to go.
    const fs::path root = ScratchFolder("gamepath");
    g_folder = (root / "game").string();
    for (const char* file :
         {"data/sprite/Monster/a.spr", "data/sprite/monster/B.SPR", "data/wav/a.wav", "data/wav/A.WAV",
          "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0"
          "\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/x.bmp",
          "clientinfo.xml"}) {
        const fs::path p = fs::path(g_folder) / file;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    std::ofstream(root / "outside.txt") << "outside";
    tol::os::SetGameFolder(g_folder);
    return true;
}

// The part of a host path below the game folder, as components: none may be empty,
// "." or "..", and none may hold a zero byte.
void CheckInside(const std::string& host) {
    if (host.compare(0, g_folder.size(), g_folder) != 0) std::abort();
    const std::string_view rest = std::string_view(host).substr(g_folder.size());
    if (rest.find('\0') != std::string_view::npos) std::abort();
    if (rest.empty()) return;
    if (rest.front() != '/') std::abort();
    size_t start = 1;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") std::abort();
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    if (size == 0) return 0;
    tol::os::SetPathCodePage(kPages[data[0] & 3]);
    const std::string name =
        kPrefixes[(data[0] >> 2) & 3] + std::string(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto norm = tol::os::NormalizeGamePath(name);
    if (norm) {
        if (!norm->empty() && (norm->front() == '/' || norm->back() == '/')) std::abort();
        if (norm->find('\\') != std::string::npos) std::abort();
        CheckInside(g_folder + (norm->empty() ? "" : "/" + *norm));
        if (tol::os::NormalizeGamePath(*norm) != norm) std::abort();
    }
    const auto found = tol::os::ResolveGamePath(name);
    const auto forWrite = tol::os::ResolveGamePathForWrite(name);
    if ((found || forWrite) && !norm) std::abort();
    if (found) {
        CheckInside(*found);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(*found, ec))) std::abort();
        if (forWrite != found) std::abort();
    }
    if (forWrite) CheckInside(*forWrite);
    return 0;
}
