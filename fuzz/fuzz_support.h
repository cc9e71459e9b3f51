// What many fuzz targets share: message boxes answered at once without a window, and
// a scratch folder for the game files a target writes (in memory where the machine
// offers it, since some targets write files for every input), removed at exit.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/message_box.h"

inline void SilenceMessageBoxes() {
    static const bool once = [] {
        tol::os::SetMessageBoxHook([](const std::string&, const std::string&, uint32_t) { return tol::os::IDOK; });
        return true;
    }();
    (void)once;
}

inline std::string ScratchFolder(const char* name) {
    namespace fs = std::filesystem;
    static std::vector<std::string> made;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string dir = (base / (std::string("tolclient-fuzz-") + name + "-XXXXXX")).string();
    if (!mkdtemp(dir.data())) std::abort();
    if (made.empty())
        std::atexit([] {
            std::error_code ec;
            for (const std::string& d : made) fs::remove_all(d, ec);
        });
    made.push_back(dir);
    return dir;
}

// The input (or a part of it) as a whole file, for targets whose reader takes a file.
inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
    WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

// The input as n parts, for targets that read several files together: each part but
// the last comes after its length (four bytes, little-endian, cut to what is left);
// parts past the end of the input are empty. tools/fuzz_seeds.cpp joins seeds alike.
inline std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size, size_t n) {
    std::vector<std::string_view> parts;
    const char* p = reinterpret_cast<const char*>(data);
    size_t left = size;
    for (size_t i = 0; i + 1 < n; ++i) {
        size_t length = 0;
        if (left >= 4) {
            length = static_cast<size_t>(static_cast<uint8_t>(p[0])) |
                     static_cast<size_t>(static_cast<uint8_t>(p[1])) << 8 |
                     static_cast<size_t>(static_cast<uint8_t>(p[2])) << 16 |
                     static_cast<size_t>(static_cast<uint8_t>(p[3])) << 24;
            p += 4;
            left -= 4;
        } else {
            p += left;
            left = 0;
        }
        if (length > left) length = left;
        parts.emplace_back(p, length);
        p += length;
        left -= length;
    }
    parts.emplace_back(p, left);
    return parts;
}
