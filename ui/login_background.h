// What lies behind the windows on the screens without a world: the wallpaper the
// modes set and the login background, tiles and pieces the user can drag about, with
// its hidden code text. Those are UIWindowMgr members (window_mgr.h); this header holds
// what goes with them: the picture names, the code text setting and the bitmap put
// straight on the screen for the mode fade-out.
//
// Takes: the renderer's screen size and quad records, the texture manager, the
// device (wallpaper surfaces, bitmap contexts), the mouse, the service type and the
// login background number of the configuration, the registry (the code text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CBitmapRes;

// The piece a press on the login background picked (UIWindowMgr::m_draggedPiece).
enum : uint8_t {
    LOGINPIECE_NONE = 0,
    LOGINPIECE_TITLE = 1,
    LOGINPIECE_MARK = 2,
    LOGINPIECE_RATING = 3,
    LOGINPIECE_TAPE = 4,
    LOGINPIECE_SPARE = 5,
};

// Names of the login background's pictures, in the code page of the data files.
// row 1..3, column 1..4; the set follows g_serviceType and g_loginBackground.
std::string LoginTileName(int row, int column);
std::string LoginTapeName(int column);   // 1..4
std::string LoginTitleName(int number);  // 1..4
extern const char kLoginRatingPicture[];
extern const char kLoginMarkPicture[];

// The code text is a setting: HKEY_CURRENT_USER "Software\tolclient\login", value
// "CodeText". A value that is missing or not of the code's form (five groups of seven
// capital letters and digits joined by hyphens) leaves the default.
inline constexpr const char* kLoginCodeTextKey = "Software\\tolclient\\login";
inline constexpr const char* kLoginCodeTextValue = "CodeText";
inline constexpr const char* kDefaultLoginCodeText = "TQ7M2XK-8BR4NZD-5WH9CJP-3FV6LAS-0EYU1GT";
bool IsLoginCodeTextForm(std::string_view text);
// Read from the registry at the first call.
const std::string& GetLoginCodeText();
// The next GetLoginCodeText reads the registry again.
void ReloadLoginCodeText();

// The bitmap at (x, y) of the screen, 1:1, magenta left out; nothing for null.
void DrawBitmapToScreen(int x, int y, CBitmapRes* bitmap);
// Drops the pictures DrawBitmapToScreen keeps until their frame was drawn.
void FreeScreenBitmaps();
