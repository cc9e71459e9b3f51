/*
 * Converts text between the caller's code page and UTF-8, and asks on each call whether SDL video
 * is running to choose SDL's clipboard or a process-local string. Text moves between the two in
 * neither direction.
 */
#include "platform/os/clipboard.h"

#include "platform/text/code_page.h"

#include <SDL.h>

namespace tol::os {

namespace {

// An empty optional means nothing was set yet, unlike a stored empty string.
std::optional<std::string>& LocalClipboard() {
    static std::optional<std::string> text;
    return text;
}

}  // namespace

bool SetClipboardText(std::string_view bytes, int codePage) {
    const std::string utf8 = tol::text::ToUtf8(bytes, codePage);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        LocalClipboard() = utf8;
        return true;
    }
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::optional<std::string> GetClipboardText(int codePage) {
    std::string utf8;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (!LocalClipboard()) return std::nullopt;
        utf8 = *LocalClipboard();
    } else {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        utf8 = text;
        // SDL allocated this text, so it is released with SDL_free once copied.
        SDL_free(text);
    }
    return tol::text::FromUtf8(utf8, codePage);
}

}  // namespace tol::os
