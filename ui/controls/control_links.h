// What the controls share: the UI message and control ids only controls use, the
// interface bitmaps by name, skin colours, the current mode's balloon, pointer and
// messages, and stepping through texts of the current code page. What the controls ask
// of the session, the actors, the game mode and the window classes goes through the
// seams of ui/ui_seams.h.
//
// Takes: the resource manager (CBitmapRes), ResolveUIResName, the skin manager's
// colour chips, the mode manager (the current mode's balloon, pointer and messages)
// and the language object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CBitmapRes;
class UIWindow;

// A focused edit control that took a key answers UM_KEYDOWN with this.
inline constexpr int kKeyConsumed = 3;

// Default control ids of the check box and the radio button.
enum : int {
    ID_CHECKBOX = 154,
    ID_RADIOBTN = 156,
};

// "유저인터페이스\" in code page 949: the folder of the interface pictures.
inline const std::string kUIFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";
// "유저인터페이스\basic_interface\".
inline const std::string kUIBasicFolder = kUIFolder + "basic_interface\\";

// A GDI colour: red in the low byte.
constexpr uint32_t RgbColor(int red, int green, int blue) {
    return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(blue & 0xFF) << 16;
}

// ---- Pictures

// The bitmap resource of that name as given; null when it does not load.
CBitmapRes* GetBitmapRes(const std::string& name);
// Through ResolveUIResName first (skin, language and "UI\" folders).
CBitmapRes* GetUIBitmap(const std::string& name);
// The name controls use when they take their size from a picture: resolved only for
// service types other than 0.
std::string SizingName(const std::string& name);

// ---- Skin, current mode, focus

// Skin colour chip (column, row) as a GDI colour.
uint32_t SkinChipColor(int column, int row);
// The current mode's balloon (CMode::ShowBalloon); colour 0x00RRGGBB. Nothing
// without a mode.
void ShowModeBalloon(const std::string& text, int x, int y, uint32_t colour);
// The same in white at a point of a control (window-local), as tooltips show.
void ShowBalloonAt(const UIWindow& control, const std::string& text, int x, int y);
// The current mode's pointer (CMode::SetCursor): 0 normal, 2 over something clickable.
// Nothing without a mode.
void SetModeCursor(int cursor);
// The current mode's message handler, called at once: it has handled the message when
// this returns, so the arguments may point at the caller's locals. 0 without a mode.
int SendModeMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);

// The next character of a text in the current code page (stays on the terminator).
const char* NextChar(const char* p);
// The last character boundary at or before limit, stepping whole characters from the
// start, so a double-byte character is never split.
size_t CharBoundaryAtOrBefore(const std::string& text, size_t limit);
