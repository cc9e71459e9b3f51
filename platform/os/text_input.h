// Text input and the input method over SDL2: the event layer hands SDL's editing and
// text events here and queues the input-method messages (with the values
// the client's code uses) they turn into; the language object's hook then reads the composition and
// result strings from here. The default handling of a result message types the result
// as WM_CHAR, and a keyboard-layout change reports GetKeyboardLayout. SDL gives no
// candidate list, so the list is always empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/events.h"

namespace tol::os {

// Message and flag values of the input-method hook.
constexpr uint32_t WM_INPUTLANGCHANGE = 0x0051;
constexpr uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
constexpr uint32_t WM_IME_ENDCOMPOSITION = 0x010E;
constexpr uint32_t WM_IME_COMPOSITION = 0x010F;
constexpr uint32_t WM_IME_NOTIFY = 0x0282;
constexpr uint32_t GCS_COMPSTR = 0x0008;
constexpr uint32_t GCS_CURSORPOS = 0x0080;
constexpr uint32_t GCS_RESULTSTR = 0x0800;
constexpr uint32_t IMN_CHANGECANDIDATE = 0x0003;
constexpr uint32_t IMN_CLOSECANDIDATE = 0x0004;
constexpr uint32_t IMN_OPENCANDIDATE = 0x0005;

struct ImeMessage {
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
};

// SDL text input on and off, and where the input method shows its window.
void StartTextInput();
void StopTextInput();
void SetTextInputRect(int x, int y, int w, int h);

// An SDL editing event (composition text in UTF-8, cursor in characters): the
// messages to offer the language object, in order.
std::vector<ImeMessage> OnTextEditing(std::string_view utf8, int cursorChars);
// An SDL text event. While a composition is open this is its result (the messages
// are returned); otherwise the text was typed plainly, no message is returned and
// the caller delivers its characters (in the input code page) as typed characters.
std::vector<ImeMessage> OnTextInput(std::string_view utf8);
bool IsComposing();

// What the input context holds, as the hook reads it (UTF-8).
std::string GetCompositionString();
int GetCompositionCursor();  // in characters
std::string GetResultString();
// Drops the composition (the language object's ClearInput).
void CancelComposition();

struct CandidateList {
    int count = 0;
    int selection = 0;
    int pageSize = 0;
    std::vector<std::string> items;  // UTF-8
};
CandidateList GetCandidateList();

// The input language (a keyboard layout id) and the user's language, as Windows
// language ids derived from the locale (LC_ALL, LC_MESSAGES, LANG).
uint32_t GetKeyboardLayout();
uint16_t GetUserDefaultLangID();
uint16_t LangIdFromLocale(std::string_view locale);

// Forgets the composition state (tests).
void ResetTextInput();

}  // namespace tol::os
