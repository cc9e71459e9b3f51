// The text clipboard. Texts are given and taken in a code page and converted to
// and from UTF-8 at the system clipboard. Without a video subsystem (headless) the
// clipboard is kept inside the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tol::os {

// false when the clipboard can't be opened.
bool SetClipboardText(std::string_view bytes, int codePage);
// nullopt when the clipboard can't be opened or holds no text.
std::optional<std::string> GetClipboardText(int codePage);

}  // namespace tol::os
