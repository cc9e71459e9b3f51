/*
 * Turns SDL's text editing and text input events into Windows-style IME messages, and the
 * environment's locale into a Windows language id. OnTextEditing and OnTextInput update one static
 * InputState and return the messages to deliver; whoever handles those reads the strings back
 * through the getters. The state has no lock, so events and getters belong on one thread.
 */
#include "platform/os/text_input.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace tol::os {

namespace {

// result outlives the composition: it stays until the next commit or ResetTextInput.
struct InputState {
    bool composing = false;
    std::string composition;
    int cursor = 0;
    std::string result;
};

InputState& State() {
    static InputState state;
    return state;
}

// The first match in the table wins, so rows with a territory must stand before the row of the
// same language without one; otherwise zh_TW would get 0x0804 and not 0x0404.
struct LocaleId {
    const char* language;
    const char* territory;  // null: any
    uint16_t id;
};

// Windows language ids of the locales a player is likely to run under.
constexpr LocaleId kLocales[] = {
    {"zh", "TW", 0x0404},    {"zh", "HK", 0x0C04},    {"zh", "MO", 0x1404},    {"zh", "SG", 0x1004},
    {"zh", nullptr, 0x0804}, {"pt", "PT", 0x0816},    {"pt", nullptr, 0x0416}, {"en", "GB", 0x0809},
    {"en", "AU", 0x0C09},    {"en", nullptr, 0x0409}, {"ar", nullptr, 0x0401}, {"bg", nullptr, 0x0402},
    {"ca", nullptr, 0x0403}, {"cs", nullptr, 0x0405}, {"da", nullptr, 0x0406}, {"de", nullptr, 0x0407},
    {"el", nullptr, 0x0408}, {"es", nullptr, 0x0C0A}, {"fi", nullptr, 0x040B}, {"fr", nullptr, 0x040C},
    {"he", nullptr, 0x040D}, {"hu", nullptr, 0x040E}, {"is", nullptr, 0x040F}, {"it", nullptr, 0x0410},
    {"ja", nullptr, 0x0411}, {"ko", nullptr, 0x0412}, {"nl", nullptr, 0x0413}, {"nb", nullptr, 0x0414},
    {"no", nullptr, 0x0414}, {"pl", nullptr, 0x0415}, {"ro", nullptr, 0x0418}, {"ru", nullptr, 0x0419},
    {"hr", nullptr, 0x041A}, {"sk", nullptr, 0x041B}, {"sv", nullptr, 0x041D}, {"th", nullptr, 0x041E},
    {"tr", nullptr, 0x041F}, {"id", nullptr, 0x0421}, {"uk", nullptr, 0x0422}, {"be", nullptr, 0x0423},
    {"sl", nullptr, 0x0424}, {"et", nullptr, 0x0425}, {"lv", nullptr, 0x0426}, {"lt", nullptr, 0x0427},
    {"vi", nullptr, 0x042A}, {"mk", nullptr, 0x042F}, {"ms", nullptr, 0x043E}, {"fil", nullptr, 0x0464},
    {"tl", nullptr, 0x0464},
};

std::string EnvironmentLocale() {
    // In POSIX order of precedence; a variable that is set but empty is passed over.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return "";
}

}  // namespace

void StartTextInput() { SDL_StartTextInput(); }
void StopTextInput() { SDL_StopTextInput(); }

void SetTextInputRect(int x, int y, int w, int h) {
    SDL_Rect r{x, y, w, h};
    SDL_SetTextInputRect(&r);
}

std::vector<ImeMessage> OnTextEditing(std::string_view utf8, int cursorChars) {
    InputState& s = State();
    std::vector<ImeMessage> out;
    // Empty editing text ends an open composition without a result; when none is open, no message
    // is due.
    if (utf8.empty()) {
        if (s.composing) {
            s.composing = false;
            s.composition.clear();
            s.cursor = 0;
            out.push_back({WM_IME_ENDCOMPOSITION, 0, 0});
        }
        return out;
    }
    // The start message goes out once, ahead of the first update.
    if (!s.composing) {
        s.composing = true;
        out.push_back({WM_IME_STARTCOMPOSITION, 0, 0});
    }
    s.composition.assign(utf8);
    // A negative position becomes 0; there is no check against the length of the text.
    s.cursor = cursorChars < 0 ? 0 : cursorChars;
    out.push_back({WM_IME_COMPOSITION, 0, static_cast<intptr_t>(GCS_COMPSTR | GCS_CURSORPOS)});
    return out;
}

std::vector<ImeMessage> OnTextInput(std::string_view utf8) {
    InputState& s = State();
    std::vector<ImeMessage> out;
    // Text that arrives outside a composition gives no messages and leaves the last result as it
    // was.
    if (!s.composing) return out;
    // Stored before the messages are returned, so the handler of GCS_RESULTSTR finds the new text.
    // That message precedes the end message.
    s.result.assign(utf8);
    s.composition.clear();
    s.cursor = 0;
    s.composing = false;
    out.push_back({WM_IME_COMPOSITION, 0, static_cast<intptr_t>(GCS_RESULTSTR)});
    out.push_back({WM_IME_ENDCOMPOSITION, 0, 0});
    return out;
}

bool IsComposing() { return State().composing; }
std::string GetCompositionString() { return State().composition; }
int GetCompositionCursor() { return State().cursor; }
std::string GetResultString() { return State().result; }

// Returns no end message, and the last result is kept.
void CancelComposition() {
    InputState& s = State();
    s.composing = false;
    s.composition.clear();
    s.cursor = 0;
}

CandidateList GetCandidateList() { return {}; }

// "de_AT.UTF-8" is cut to "de_AT" and split into "de" and "AT"; the "de" row takes any territory
// and gives 0x0407.
uint16_t LangIdFromLocale(std::string_view locale) {
    // "ll_TT.codeset@modifier"
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::string_view language = locale, territory;
    const size_t us = locale.find('_');
    if (us != std::string_view::npos) {
        language = locale.substr(0, us);
        territory = locale.substr(us + 1);
    }
    for (const LocaleId& l : kLocales) {
        if (language != l.language) continue;
        if (l.territory && territory != l.territory) continue;
        return l.id;
    }
    // An empty locale, "C" and languages outside the table fall back to US English.
    return 0x0409;
}

uint16_t GetUserDefaultLangID() { return LangIdFromLocale(EnvironmentLocale()); }

uint32_t GetKeyboardLayout() {
    const uint32_t id = GetUserDefaultLangID();
    // The id fills both halves: 0x0407 gives 0x04070407.
    return (id << 16) | id;
}

void ResetTextInput() { State() = InputState{}; }

}  // namespace tol::os
