/*
 * Helpers for building login windows, keeping DWORD values in the registry, filling message texts
 * and judging character names. The name check is split in two: CheckCharName decides and returns a
 * verdict with message ids, and ShowNameCheck puts them on screen, so the rules can be applied
 * without opening a box. Callers must act on the verdict, because one kind of refusal carries no
 * message.
 */
#include "windows/common/login_wnd_common.h"

#include "app/util.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/client_info.h"
#include "app/msg_str.h"
#include "windows/common/message_box_wnd.h"
#include "platform/os/registry.h"
#include "resource/wave.h"
#include "session/manner_filter.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/window_mgr.h"
#include "resource/bitmap_res.h"
#include "ui/frame_wnd.h"

namespace {

// Names a character may not take: the game's own name ("브렌빅" in code page 949) and
// anything that looks like a game master's mark near the start.
constexpr const char kReservedName[] = "\xBA\xEA\xB7\xBB\xBA\xF2";
constexpr size_t kNameField = 24;

// Changes bytes from A to Z only, without regard to locale. The second byte of a double-byte
// character can fall in that range too, so the result is fit for matching but not for showing or
// storing.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

bool IsReservedName(const std::string& name) {
    if (name.find(kReservedName) != std::string::npos) return true;
    const std::string lower = Lower(name);
    if (lower.find("brenvik") != std::string::npos) return true;
    // Looks for the mark at offsets 0, 1 and 2 only: "x[GM]y" is reserved, "abc[GM]" is not.
    // compare throws when the offset lies beyond the end, so the name needs at least 2 bytes;
    // CheckCharName has already turned away those under 4.
    for (size_t at = 0; at < 3; ++at)
        if (lower.compare(at, 3, "[gm") == 0) return true;
    return false;
}

}  // namespace

void PlayButtonSound() { PlayWave(kButtonSoundName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f); }

// The parts are joined as they are, so folder must end with its separator and base must come
// without an extension.
UIBitmapButton* AddLoginButton(UIWindow* parent, const std::string& folder, const std::string& base, int id, int x,
                               int y, const char* tooltip) {
    const std::string path = kUIFolder + folder + base;
    return MakeBitmapButton(parent, path + ".bmp", path + "_a.bmp", path + "_b.bmp", id, x, y, tooltip);
}

UIBitmapButton* AddPictureButton(UIWindow* parent, const std::string& picture, int id, int x, int y,
                                 const char* tooltip) {
    const std::string path = kUIFolder + picture;
    return MakeBitmapButton(parent, path, path, path, id, x, y, tooltip);
}

UIBitmapEditCtrl* AddNameEdit(UIWindow* parent, int x, int y) {
    auto* edit = new UIBitmapEditCtrl;
    edit->SetBitmap(kUIFolder + "login_interface\\name-edit.bmp");
    // Create takes its size from the edit's own fields, so the picture has to be set before it.
    edit->Create(edit->m_w, edit->m_h);
    edit->Move(x, y);
    edit->SetMaxLength(kNameField);
    edit->SetId(ID_OK);
    parent->AddChild(edit);
    g_windowMgr.SetFocusEdit(edit);
    return edit;
}

void DrawItemWinSides(UIWindow& window) {
    // Rounds up so the last partial tile is drawn as well: a height of 100 leaves 62 pixels,
    // giving 69 / 8 = 8 tiles.
    const int n = (window.m_h - 38 + 7) / 8;
    CBitmapRes* left = GetUIBitmap(kUIBasicFolder + "itemwin_left.bmp");
    CBitmapRes* right = GetUIBitmap(kUIBasicFolder + "itemwin_right.bmp");
    const int rightWidth = right ? right->GetWidth() : 0;
    for (int k = 0; k < n; ++k) {
        window.DrawBitmap(0, 17 + 8 * k, left, false);
        window.DrawBitmap(window.m_w - rightWidth, 17 + 8 * k, right, false);
    }
}

// If the key cannot be opened, the query is skipped and value keeps what the caller put there.
bool ReadClientDword(const std::string& name, uint32_t& value) {
    tol::os::RegKey key;
    return key.Open(tol::os::Hive::LocalMachine, g_regPath) && key.QueryDword(name, value);
}

void WriteClientDword(const std::string& name, uint32_t value) {
    tol::os::RegKey key;
    if (key.Create(tol::os::Hive::LocalMachine, g_regPath)) key.SetDword(name, value);
}

std::string FormatTextArg(const std::string& format, const std::string& text) { return FillTextArg(format, text); }

std::string FormatIntArg(const std::string& format, int n) { return FormatSecondsText(format, n); }

// Clearing first supplies the terminator and leaves no old bytes behind the text. The n == 0 test
// also keeps n - 1 from wrapping around. With n = 24, a longer text keeps 23 bytes, or 22 if the
// cut would split a character.
void CopyBoundedText(char* dst, size_t n, const std::string& text) {
    if (!dst || n == 0) return;
    std::memset(dst, 0, n);
    const size_t length = CharBoundaryAtOrBefore(text, std::min(text.size(), n - 1));
    std::memcpy(dst, text.data(), length);
}

NameCheck CheckCharName(const std::string& name, bool asciiOnly) {
    NameCheck check;
    // Lengths are in bytes, so two double-byte characters are enough to pass.
    if (name.size() < 4) {
        check.verdict = NameVerdict::TooShort;
        check.messages[0] = 21;
        return check;
    }
    const bool clean = g_mannerFilter.IsCleanText(name.c_str());
    const bool latin = !asciiOnly || CSession::IsAsciiText(name.c_str());
    const bool blank = CSession::HasEdgeBlank(name.c_str());
    // These three tests are gathered before returning, so a name with a refused word and a blank
    // at its edge gets messages 20 and 199 together. At most three are stored, which is the size
    // of the array.
    if (!clean || !latin || blank) {
        int n = 0;
        if (!clean) check.messages[n++] = 20;
        if (!latin) check.messages[n++] = 190;
        if (blank) check.messages[n++] = 199;
        check.verdict = NameVerdict::Refused;
        return check;
    }
    // 23 bytes is the longest name that passes, the same amount CopyBoundedText keeps in a 24-byte
    // field.
    if (name.size() >= kNameField) {
        check.verdict = NameVerdict::TooLong;
        check.messages[0] = 531;
        return check;
    }
    // Silent leaves the message ids at 0, so ShowNameCheck opens no box and only the verdict tells
    // the caller of the refusal.
    if (IsReservedName(name)) check.verdict = NameVerdict::Silent;
    return check;
}

NameVerdict ShowNameCheck(const NameCheck& check, UIEditCtrl* edit) {
    for (int id : check.messages)
        if (id) g_windowMgr.ErrorMsg(MsgStr(id), 0, 1);
    // Only a name that is too long is wiped; after other refusals the text stays for the user to
    // correct. edit may be null.
    if (check.verdict == NameVerdict::TooLong && edit) edit->SetText("");
    return check.verdict;
}
