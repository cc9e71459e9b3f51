#include "platform/os/message_box.h"

#include "platform/text/code_page.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tol::os {

namespace {

std::mutex g_hookMutex;
MessageBoxHook g_hook;
std::atomic<int> g_codePage{949};
std::atomic<void*> g_ownerWindow{nullptr};

enum class Buttons { Ok, OkCancel, YesNo };

Buttons ButtonsOf(uint32_t flags) {
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        return Buttons::OkCancel;
    case MB_YESNO:
        return Buttons::YesNo;
    default:
        return Buttons::Ok;
    }
}

bool Headless() {
    if (const char* h = std::getenv("TOLCLIENT_HEADLESS"); h && std::strcmp(h, "1") == 0) return true;
    const char* driver = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        driver = SDL_GetCurrentVideoDriver();
    else if (const char* env = std::getenv("SDL_VIDEODRIVER"))
        driver = env;
    return driver && SDL_strcasecmp(driver, "dummy") == 0;
}

// Answer when the box can't be shown, or is closed without a button.
int DefaultAnswer(Buttons b, bool closed) {
    switch (b) {
    case Buttons::OkCancel:
        return closed ? IDCANCEL : IDOK;
    case Buttons::YesNo:
        return closed ? IDNO : IDYES;
    default:
        return IDOK;
    }
}

// -1 when no box could be shown.
int ShowSdlBox(bool owner, const std::string& text, const std::string& title, uint32_t flags) {
    const Buttons kind = ButtonsOf(flags);
    SDL_MessageBoxButtonData buttons[2]{};
    int count = 0;
    auto add = [&](int id, const char* label, Uint32 f) { buttons[count++] = {f, id, label}; };
    switch (kind) {
    case Buttons::Ok:
        add(IDOK, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        break;
    case Buttons::OkCancel:
        add(IDOK, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
        add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        break;
    case Buttons::YesNo:
        add(IDYES, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
        add(IDNO, "No", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        break;
    }
    Uint32 boxFlags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        boxFlags |= SDL_MESSAGEBOX_ERROR;
        break;
    case MB_ICONINFORMATION:
        boxFlags |= SDL_MESSAGEBOX_INFORMATION;
        break;
    default:
        break;
    }
    SDL_MessageBoxData data{};
    data.flags = boxFlags;
    data.window = owner ? static_cast<SDL_Window*>(g_ownerWindow.load()) : nullptr;
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return -1;
    return pressed < 0 ? DefaultAnswer(kind, true) : pressed;
}

}  // namespace

int MessageBox(bool owner, const std::string& text, const std::string& title, uint32_t flags) {
    MessageBoxHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook) return hook(text, title, flags);

    const int page = g_codePage.load();
    const std::string utf8Text = text::ToUtf8(text, page);
    const std::string utf8Title = text::ToUtf8(title, page);
    if (!Headless()) {
        const int answer = ShowSdlBox(owner, utf8Text, utf8Title, flags);
        if (answer >= 0) return answer;
    }
    std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    return DefaultAnswer(ButtonsOf(flags), false);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard lock(g_hookMutex);
    std::swap(g_hook, hook);
    return hook;
}

void SetMessageBoxCodePage(int codePage) { g_codePage.store(codePage); }

void SetMessageBoxWindow(void* window) { g_ownerWindow.store(window); }

}  // namespace tol::os
