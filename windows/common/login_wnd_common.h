// What the windows of the login flow share: their UI messages, the button click
// sound, bitmap buttons from the interface folder, the registry values they remember
// under the client key, bounded copies of the names they hand on, and the name checks
// of the make and rename windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class UIBitmapButton;
class UIBitmapEditCtrl;
class UIEditCtrl;
class UIWindow;

enum : int { ID_EXIT = 162 };

// "버튼소리.wav" at the listener.
void PlayButtonSound();

// A button of "유저인터페이스\" + folder + base with ".bmp", "_a.bmp" and "_b.bmp",
// sized to its pictures. tooltip null: none.
UIBitmapButton* AddLoginButton(UIWindow* parent, const std::string& folder, const std::string& base, int id, int x,
                               int y, const char* tooltip = nullptr);
// The same picture for every state.
UIBitmapButton* AddPictureButton(UIWindow* parent, const std::string& picture, int id, int x, int y,
                                 const char* tooltip = nullptr);

// The name field of the make and rename windows: "login_interface\name-edit.bmp",
// at most 24 characters, control id 125, with the keyboard focus.
UIBitmapEditCtrl* AddNameEdit(UIWindow* parent, int x, int y);
// The tiled sides of the item-window look of a frame: the left and right pictures
// down the body below the title bar.
void DrawItemWinSides(UIWindow& window);

// DWORD values under HKEY_LOCAL_MACHINE\g_regPath. Reading answers false when the key or
// the value is missing; writing creates the key and does nothing when that fails.
bool ReadClientDword(const std::string& name, uint32_t& value);
void WriteClientDword(const std::string& name, uint32_t value);

// A message text with its first "%s" replaced by text ("%%" a percent sign); any
// other conversion is shown as written, so a text from the data files never steers
// the formatting.
std::string FormatTextArg(const std::string& format, const std::string& text);
// The same with its first "%d" replaced by a number.
std::string FormatIntArg(const std::string& format, int n);

// At most n - 1 bytes of text into dst, cut on a character boundary, zero-filled to n.
void CopyBoundedText(char* dst, size_t n, const std::string& text);

// The messages a new character name gets, in the order they are shown; empty when the
// name passes. asciiOnly: the service accepts Latin letters only.
enum class NameVerdict { Ok, TooShort, Refused, TooLong, Silent };
struct NameCheck {
    NameVerdict verdict = NameVerdict::Ok;
    int messages[3] = {0, 0, 0};  // MsgStr ids, 0 ends
};
NameCheck CheckCharName(const std::string& name, bool asciiOnly);
// Shows the check's boxes (type 0) and empties the edit of a name that is too long;
// answers the verdict.
NameVerdict ShowNameCheck(const NameCheck& check, UIEditCtrl* edit);
