// Message boxes. With a display they are SDL message boxes; headless (no video
// driver, or TOLCLIENT_HEADLESS=1) the text goes to stderr and the answer is OK.
// Tests can install a hook that records boxes and answers them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tol::os {

enum MessageBoxFlags : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONINFORMATION = 0x40,
};
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// owner: true when the box belongs to the main window (shown over it).
int MessageBox(bool owner, const std::string& text, const std::string& title, uint32_t flags);

using MessageBoxHook = std::function<int(const std::string& text, const std::string& title, uint32_t flags)>;
// Installs a hook (empty function to remove it); returns the previous hook.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

}  // namespace tol::os
