/*
 * Puts a text and a set of buttons before the user and returns the id of the answer. A request
 * passes through stages: a quiet thread answers at once, then an installed hook may take over,
 * then the line goes to stderr, and only then is an SDL box tried, with a default answer when none
 * can be shown. Fork handlers around the SDL call learn the pid of the process that draws the box,
 * so that CloseMessageBoxes can kill it.
 */
#include "platform/os/message_box.h"

#include "platform/os/events.h"
#include "platform/text/code_page.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tol::os {

namespace {

std::mutex g_hookMutex;
MessageBoxHook g_hook;
ButtonBoxHook g_buttonHook;
std::atomic<int> g_codePage{949};
std::atomic<void*> g_ownerWindow{nullptr};

enum class Buttons { Ok, OkCancel, YesNo };

// The low four bits pick the buttons and the next four the icon: 0x14 is Yes/No with the error
// icon.
Buttons ButtonsOf(uint32_t flags) {
    switch (flags & 0x0F) {
    case MB_OKCANCEL: return Buttons::OkCancel;
    case MB_YESNO: return Buttons::YesNo;
    default: return Buttons::Ok;
    }
}

// SDL shows an X11 box in a process of its own (forked) and waits for it. That
// process must end with the client, and a stop signal must be able to close it.
thread_local int t_quiet = 0;
std::atomic<bool> g_closing{false};
std::atomic<bool> g_inBox{false};
std::atomic<pid_t> g_boxProcess{0};
pid_t g_clientPid = 0;
int g_forkPipe[2] = {-1, -1};

void InForkedChild() {
    // The handlers also run for forks that have nothing to do with a box, and must leave those
    // alone.
    if (!g_inBox.load()) return;
    // Killed with the client, even when the client is killed outright.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The client may have died before prctl took effect, and then no signal would come; a changed
    // parent pid shows that case.
    if (getppid() != g_clientPid) _exit(1);
    const pid_t self = getpid();
    [[maybe_unused]] const ssize_t n = write(g_forkPipe[1], &self, sizeof self);
}

void InForkingParent() {
    if (!g_inBox.load()) return;
    pid_t child = 0;
    pollfd p{g_forkPipe[0], POLLIN, 0};
    // Waits at most a second, so a child that never reports its pid can't hang the client here.
    if (poll(&p, 1, 1000) <= 0 || read(g_forkPipe[0], &child, sizeof child) != sizeof child) return;
    g_boxProcess.store(child);
    // A stop may have come before the pid was stored, when CloseMessageBoxes had nothing to kill.
    // Storing first and testing g_closing second covers that.
    if (g_closing.load()) kill(child, SIGKILL);
}

void WatchBoxProcesses() {
    static std::once_flag once;
    // Fork handlers can't be unregistered, and a second registration would make the parent wait
    // again for a pid it has already read.
    std::call_once(once, [] {
        g_clientPid = getpid();
        if (pipe2(g_forkPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        pthread_atfork(nullptr, InForkingParent, InForkedChild);
    });
}

bool Headless() {
    if (g_closing.load()) return true;  // the client is ending: nothing may wait for a click
    if (const char* h = std::getenv("TOLCLIENT_HEADLESS"); h && std::strcmp(h, "1") == 0) return true;
    // Stays null when video is not started and SDL_VIDEODRIVER is not set. That does not count as
    // headless: the box is tried, and a failure comes back as kNoBox.
    const char* driver = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        driver = SDL_GetCurrentVideoDriver();
    else if (const char* env = std::getenv("SDL_VIDEODRIVER"))
        driver = env;
    return driver && SDL_strcasecmp(driver, "dummy") == 0;
}

// Answer when the box can't be shown, or is closed without a button.
int DefaultAnswer(Buttons b, bool closed) {
    // Closing a box declines, while a box that could not be shown agrees: for Yes/No that is IDNO
    // against IDYES.
    switch (b) {
    case Buttons::OkCancel: return closed ? IDCANCEL : IDOK;
    case Buttons::YesNo: return closed ? IDNO : IDYES;
    default: return IDOK;
    }
}

// Both are negative to stay apart from button ids, which must therefore be zero or above.
constexpr int kNoBox = -1;
constexpr int kClosed = -2;

// The button pressed, kClosed when the box was closed without one, kNoBox when none
// could be shown. Texts in UTF-8.
int ShowSdlBox(bool owner, const std::string& text, const std::string& title, uint32_t flags,
               const std::vector<SDL_MessageBoxButtonData>& buttons) {
    Uint32 boxFlags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    switch (flags & 0xF0) {
    case MB_ICONERROR: boxFlags |= SDL_MESSAGEBOX_ERROR; break;
    case MB_ICONINFORMATION: boxFlags |= SDL_MESSAGEBOX_INFORMATION; break;
    default: break;
    }
    SDL_MessageBoxData data{};
    data.flags = boxFlags;
    data.window = owner ? static_cast<SDL_Window*>(g_ownerWindow.load()) : nullptr;
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    if (const WaitHook& hook = ThreadWaitHook()) hook(true);
    WatchBoxProcesses();
    g_inBox.store(true);
    const int shown = SDL_ShowMessageBox(&data, &pressed);
    g_inBox.store(false);
    // The box is gone and the system may reuse its pid, so a later stop must not signal it.
    g_boxProcess.store(0);
    if (shown != 0) return kNoBox;
    return pressed < 0 ? kClosed : pressed;
}

std::vector<SDL_MessageBoxButtonData> StandardButtons(Buttons kind) {
    switch (kind) {
    case Buttons::OkCancel:
        return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"}};
    case Buttons::YesNo:
        return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"}};
    default: return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
    }
}

// Returns a copy so that the hook is called with the mutex released. A hook may then install
// another hook or open a box itself without locking g_hookMutex twice.
MessageBoxHook CurrentHook() {
    std::lock_guard lock(g_hookMutex);
    return g_hook;
}

// Every box is also one line on stderr, shown or not, so a person without a display (or
// with the box hidden behind another window) reads why the client stopped.
void PrintBox(const std::string& utf8Title, const std::string& utf8Text) {
    std::string line = utf8Title.empty() ? utf8Text : utf8Title + ": " + utf8Text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

void PrintBoxLine(const std::string& text, const std::string& title) { PrintBoxLine(text, title, g_codePage.load()); }

void PrintBoxLine(const std::string& text, const std::string& title, int titleCodePage) {
    if (t_quiet || CurrentHook()) return;
    PrintBox(text::ToUtf8(title, titleCodePage), text::ToUtf8(text, g_codePage.load()));
}

int MessageBox(bool owner, const std::string& text, const std::string& title, uint32_t flags) {
    return MessageBox(owner, text, title, flags, g_codePage.load());
}

int MessageBox(bool owner, const std::string& text, const std::string& title, uint32_t flags, int textCodePage) {
    if (t_quiet) return DefaultAnswer(ButtonsOf(flags), false);
    if (MessageBoxHook hook = CurrentHook()) return hook(text, title, flags);

    const int page = g_codePage.load();
    const std::string utf8Text = text::ToUtf8(text, textCodePage);
    const std::string utf8Title = text::ToUtf8(title, page);
    const Buttons kind = ButtonsOf(flags);
    PrintBox(utf8Title, utf8Text);
    if (!Headless()) {
        const int answer = ShowSdlBox(owner, utf8Text, utf8Title, flags, StandardButtons(kind));
        if (answer == kClosed) return DefaultAnswer(kind, true);
        if (answer != kNoBox) return answer;
    }
    return DefaultAnswer(kind, false);
}

int ButtonMessageBox(bool owner, const std::string& text, const std::string& title, uint32_t iconFlags,
                     const std::vector<MessageBoxButton>& buttons, int returnButton, int escapeButton) {
    if (t_quiet) return escapeButton;
    ButtonBoxHook buttonHook;
    {
        std::lock_guard lock(g_hookMutex);
        buttonHook = g_buttonHook;
    }
    if (buttonHook) return buttonHook(text, title, iconFlags, buttons, returnButton);
    // The mask drops the button bits, so this hook sees a plain OK box with its icon.
    if (MessageBoxHook hook = CurrentHook())
        return hook(text, title, iconFlags & 0xF0) == IDOK ? returnButton : escapeButton;

    const int page = g_codePage.load();
    const std::string utf8Text = text::ToUtf8(text, page);
    const std::string utf8Title = text::ToUtf8(title, page);
    PrintBox(utf8Title, utf8Text);
    if (!Headless() && !buttons.empty()) {
        // Owns the UTF-8 labels, since data holds only pointers into them. It is filled completely
        // before the first pointer is taken and must outlive the SDL call.
        std::vector<std::string> labels;
        labels.reserve(buttons.size());
        for (const MessageBoxButton& b : buttons) labels.push_back(text::ToUtf8(b.label, page));
        std::vector<SDL_MessageBoxButtonData> data;
        for (size_t i = 0; i < buttons.size(); ++i) {
            Uint32 f = 0;
            if (buttons[i].id == returnButton) f |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (buttons[i].id == escapeButton) f |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            data.push_back({f, buttons[i].id, labels[i].c_str()});
        }
        const int answer = ShowSdlBox(owner, utf8Text, utf8Title, iconFlags, data);
        if (answer == kClosed) return escapeButton;
        if (answer != kNoBox) return answer;
    }
    return escapeButton;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard lock(g_hookMutex);
    // After the swap the parameter holds the previous hook, which the caller can put back later.
    std::swap(g_hook, hook);
    return hook;
}

ButtonBoxHook SetButtonBoxHook(ButtonBoxHook hook) {
    std::lock_guard lock(g_hookMutex);
    std::swap(g_buttonHook, hook);
    return hook;
}

void CloseMessageBoxes() {
    // Set before the pid is read, so a box that is just being forked meets the flag in
    // InForkingParent.
    g_closing.store(true);
    if (const pid_t box = g_boxProcess.load(); box > 0) kill(box, SIGKILL);
}

// A count rather than a flag lets these objects nest. Each must end on the thread that made it,
// since t_quiet is per thread.
QuietMessageBoxes::QuietMessageBoxes() { ++t_quiet; }
QuietMessageBoxes::~QuietMessageBoxes() { --t_quiet; }

void SetMessageBoxCodePage(int codePage) { g_codePage.store(codePage); }

void SetMessageBoxWindow(void* window) { g_ownerWindow.store(window); }

}  // namespace tol::os
