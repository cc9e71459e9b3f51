// Maps game paths ("data\\sprite\\a.spr", relative, backslashes, any ASCII case,
// code-page bytes) to host paths under the game folder. A path that would leave the
// game folder (absolute, or ".." above its root) is refused here for every caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tol::os {

// The game folder; defaults to the working directory at the first call.
void SetGameFolder(const std::string& hostDir);
const std::string& GameFolder();

// Lexical form of a game path below the game folder: slashes, no "." or empty
// components, ".." folded ("data\\..\\x" is "x"). nullopt when the path is absolute
// (rooted, or with a drive letter) or climbs above the root ("..\\x"); callers that own
// a fixed prefix such as "..\\_tmpEmblem\\" strip it first.
std::optional<std::string> NormalizeGamePath(std::string_view gamePath);

// Host path of an existing file or folder, each component matched without regard
// to ASCII case (a code-page name is also tried as UTF-8 through platform/text).
// nullopt when refused or not found.
std::optional<std::string> ResolveGamePath(std::string_view gamePath);

// Host path for creating a file: existing folders are matched as above, the missing
// tail is kept as given (a code-page name in its UTF-8 form). nullopt when refused.
std::optional<std::string> ResolveGamePathForWrite(std::string_view gamePath);

// Forgets cached folder listings (after the client writes or renames files). A name
// missing from a cached listing is looked up again once the folder has changed.
void InvalidateGamePathCache();
// Counts the changes above and every change of the game folder or its code page: an
// answer about a path that is kept with it holds while it stays the same.
uint32_t GamePathGeneration();
// How many folder listings the lookups have read so far (what a miss costs).
uint64_t GamePathListingsRead();

// Code page of the game's file names (default 949; 0 is the system page).
void SetPathCodePage(int codePage);
int PathCodePage();

}  // namespace tol::os
