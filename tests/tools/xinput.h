// Mouse and keyboard input for e2e tests that drive the client on the X display they
// run under (xvfb-run): xdotool sends the events through the XTEST extension, so the
// client sees them as a player's, not as synthetic events it could ignore.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tol::test {

// Whether the tests run in CI (CI=true, as CI services set it): there a test that lacks
// its display or tools fails instead of skipping, so a machine without them is not green.
inline bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

// An e2e test's first line: it needs a display (and xdotool); skipped without them, but in CI a failure.
#define TOL_NEED(available, what)                                                           \
    do {                                                                                    \
        if (!(available)) {                                                                 \
            if (::tol::test::InCi()) GTEST_FAIL() << "needs " what " (and CI=true is set)"; \
            GTEST_SKIP() << "needs " what;                                                  \
        }                                                                                   \
    } while (0)
#define TOL_NEED_DISPLAY() TOL_NEED(std::getenv("DISPLAY"), "a display")
#define TOL_NEED_XINPUT() TOL_NEED(::tol::test::XInputAvailable(), "a display and xdotool")

// How input waits for the client to take it: a test that started the client with its
// frame probe (tests/tools/served_demo.h) sets this to wait for that many frames the
// client presents; false when they did not come (the client ended, or hung). Without
// one, a short pause stands in.
inline std::function<bool(int)>& ClientFrameWait() {
    static std::function<bool(int)> wait;
    return wait;
}

// Lets the client present frames frames, so that it has read what was sent before and
// drawn what it made of it.
inline bool LetFramesPass(int frames) {
    if (const std::function<bool(int)>& wait = ClientFrameWait()) return wait(frames);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return true;
}

// The text as one single-quoted shell word.
inline std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Runs an xdotool command line; its first output line, or nothing when it failed.
inline std::optional<std::string> RunXdotool(const std::string& arguments) {
    FILE* out = popen(("xdotool " + arguments + " 2>/dev/null").c_str(), "r");
    if (!out) return std::nullopt;
    std::string line;
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, out)) line = buffer;
    while (std::fgets(buffer, sizeof buffer, out)) {}
    if (pclose(out) != 0) return std::nullopt;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// Whether input can be sent: a display and xdotool on the path.
inline bool XInputAvailable() {
    return std::getenv("DISPLAY") && std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

// The visible window of the process, waiting up to wait for it to be mapped.
inline std::optional<std::string> FindClientWindow(pid_t pid, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
        if (auto id = RunXdotool("search --onlyvisible --pid " + std::to_string(pid)); id && !id->empty()) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

// Moves the pointer to (x, y) of the window's client area and clicks the button there
// (1 left, 3 right). The pointer stays over the window, which gives it the keyboard
// focus on a display without a window manager.
inline bool ClickAt(const std::string& window, int x, int y, int button = 1) {
    if (!RunXdotool("mousemove --sync --window " + window + " " + std::to_string(x) + " " + std::to_string(y)))
        return false;
    // Frames between the move and the press, so a client that polls once a frame sees
    // the pointer at the cell before the button goes down, and between press and release.
    return LetFramesPass(2) && RunXdotool("mousedown " + std::to_string(button)).has_value() && LetFramesPass(2) &&
           RunXdotool("mouseup " + std::to_string(button)).has_value() && LetFramesPass(2);
}

// Moves the pointer to (x, y) of the window's client area and lets a frame pass.
inline bool MoveTo(const std::string& window, int x, int y) {
    return RunXdotool("mousemove --sync --window " + window + " " + std::to_string(x) + " " + std::to_string(y))
               .has_value() &&
           LetFramesPass(2);
}

// The game moves its own pointer by the mouse's motion and holds it inside the window:
// a sweep from the lower right corner to the upper left one leaves both pointers at
// the window's origin, so from then on they go together.
inline bool SyncPointer(const std::string& window, int width, int height) {
    // Twice, with frames at each corner, so no frame reads both moves as one.
    for (int sweep = 0; sweep < 2; ++sweep) {
        if (!MoveTo(window, width - 1, height - 1) || !LetFramesPass(3)) return false;
        if (!MoveTo(window, 0, 0) || !LetFramesPass(3)) return false;
    }
    return true;
}

// From the window's origin (where SyncPointer leaves both pointers) to (x0, y0), then
// with the left button held to (x1, y1), in steps, so a client that reads the pointer
// once a frame follows the move.
inline bool Drag(const std::string& window, int x0, int y0, int x1, int y1) {
    auto move = [&](int x, int y) { return MoveTo(window, x, y); };
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i)
        if (!move(x0 * i / kSteps, y0 * i / kSteps)) return false;
    if (!LetFramesPass(2) || !RunXdotool("mousedown 1") || !LetFramesPass(2)) return false;
    for (int i = 1; i <= kSteps; ++i)
        if (!move(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps)) return false;
    return LetFramesPass(3) && RunXdotool("mouseup 1").has_value() && LetFramesPass(3);
}

// Presses a key combination in xdotool's names ("Return", "ctrl+Print") in the window
// that has the focus.
inline bool PressKeys(const std::string& keys) { return RunXdotool("key " + ShellWord(keys)).has_value(); }

// Holds a key down (or lets it go) until the matching call, for a client that reads
// a modifier's state when it acts on a later key.
inline bool KeyDown(const std::string& key) { return RunXdotool("keydown " + ShellWord(key)).has_value(); }
inline bool KeyUp(const std::string& key) { return RunXdotool("keyup " + ShellWord(key)).has_value(); }

// Types the text, a character at a time, into the window that has the focus.
inline bool TypeText(const std::string& text) {
    return RunXdotool("type --delay 30 -- " + ShellWord(text)).has_value();
}

// What the window shows now, as a 24-bit bottom-up BMP (ImageMagick reads it off the
// display, as a person sees it, without the client's own screenshot key).
inline bool CaptureWindow(const std::string& window, const std::string& bmpPath) {
    const std::string command =
        "import -window " + window + " -type TrueColor " + ShellWord("bmp3:" + bmpPath) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace tol::test
