// Message boxes. Every box is also written to stderr as one line, "title: text" (line
// breaks of the text as spaces). With a display they are SDL message boxes; headless
// (the "dummy" video driver, no display, or TOLCLIENT_HEADLESS=1) the answer is IDOK
// (IDYES for MB_YESNO). Tests can install a hook that records boxes and answers them
// (a hooked box is not printed).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tol::os {

enum MessageBoxFlags : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONINFORMATION = 0x40,
};
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// owner: true when the box belongs to the main window (shown over it). Text and
// title are in the message-box code page. Button sets other than OK, OK/Cancel and
// Yes/No show OK.
int MessageBox(bool owner, const std::string& text, const std::string& title, uint32_t flags);
// The same with the text in textCodePage (a game file's name is in the code page the
// game's data names its files in, whatever the service's page); the title stays in
// the message-box code page. A hook sees the text's bytes as given.
int MessageBox(bool owner, const std::string& text, const std::string& title, uint32_t flags, int textCodePage);

// The line a box writes to stderr, for a box the client draws in its own windows:
// "title: text" (the text alone without a title), both in the message-box code page.
// Nothing while a QuietMessageBoxes lives or a hook is installed, as for a box.
void PrintBoxLine(const std::string& text, const std::string& title);
// The same with the title in titleCodePage (a caption the client holds in Korean,
// whatever the service's page); the text stays in the message-box code page.
void PrintBoxLine(const std::string& text, const std::string& title, int titleCodePage);

using MessageBoxHook = std::function<int(const std::string& text, const std::string& title, uint32_t flags)>;
// Installs a hook (empty function to remove it); returns the previous hook.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// A box with buttons of the caller's, left to right; the answer is the id of the
// button pressed. Enter presses returnButton; Escape, closing the box, or no display
// at all answer escapeButton. A hook installed with SetMessageBoxHook answers it as an
// OK box (IDOK presses returnButton, anything else escapeButton) unless a button-box
// hook is installed, which sees the buttons.
struct MessageBoxButton {
    int id = 0;
    std::string label;  // in the message-box code page
};
int ButtonMessageBox(bool owner, const std::string& text, const std::string& title, uint32_t iconFlags,
                     const std::vector<MessageBoxButton>& buttons, int returnButton, int escapeButton);

using ButtonBoxHook = std::function<int(const std::string& text, const std::string& title, uint32_t iconFlags,
                                        const std::vector<MessageBoxButton>& buttons, int returnButton)>;
// Installs a hook for the button boxes (empty function to remove it); returns the
// previous one.
ButtonBoxHook SetButtonBoxHook(ButtonBoxHook hook);

// For a stop signal (safe in a signal handler): closes the box on screen, and every
// later box goes to stderr with its default answer, so nothing keeps the client from
// ending. A box is shown by a process of its own, which ends with the client.
void CloseMessageBoxes();

// While one lives, boxes of this thread are neither shown nor printed nor seen by a
// hook: they answer at once as a box without a display does.
class QuietMessageBoxes {
public:
    QuietMessageBoxes();
    ~QuietMessageBoxes();
    QuietMessageBoxes(const QuietMessageBoxes&) = delete;
    QuietMessageBoxes& operator=(const QuietMessageBoxes&) = delete;
};

// Code page of the texts (default 949; 0 is the system page).
void SetMessageBoxCodePage(int codePage);

// The main window that owned boxes are shown over: the window layer's SDL_Window,
// opaque here; null when there is none.
void SetMessageBoxWindow(void* window);

}  // namespace tol::os
