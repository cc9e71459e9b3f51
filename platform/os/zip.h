// Unpacking a ".zip" archive into a folder of the game folder (the skin unpacker).
// Archives are outside data: every entry name is held to the game-path resolver's
// rules (nothing absolute, no ".." above the target folder), so an archive can only
// ever write below its target.
#pragma once

#include <cstdint>
#include <string_view>

namespace tol::os {

enum class UnzipResult {
    Ok,
    NoArchive,    // the archive is missing or is a folder
    NoTarget,     // the target folder is missing, or its path is refused
    BadArchive,   // not a zip archive, or an entry that can't be read (damaged, encrypted)
    RefusedName,  // an entry would land outside the target; nothing was written
    TooLarge,     // the entries would unpack to more than kMaxUnzipBytes
    WriteFailed,  // a folder or file could not be made
};

// A skin is a few hundred small pictures; anything near this is a bomb, not a skin.
inline constexpr uint64_t kMaxUnzipBytes = 512ull << 20;

// Unpacks every entry of the archive (a game path) into the existing target folder (a
// game path). Entry names are code-page bytes unless the archive marks them UTF-8;
// '\' and '/' both separate folders. Files that exist already are kept, never
// overwritten; nothing is written through a link.
UnzipResult ExtractZip(std::string_view archive, std::string_view target);

}  // namespace tol::os
