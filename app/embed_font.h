// Embedded fonts of the home service (service type 0): font files (.eot) in the
// "data" folder, installed for this process only under a family name equal to the
// file name, so that the font cache can make the embedded font types by that name.
//
// Takes: the font layer's embedded-font load (platform/font), the game folder
// (platform/os), ErrorMessageBox.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using EmbedFontRef = uintptr_t;  // 0: none

inline constexpr int kEmbeddedFontCount = 9;

// LoadFontFile: the file is not there; its message box has been shown and the
// program must end.
inline constexpr int kFontFileMissing = -100;

class CEmbedFont {
public:
    virtual ~CEmbedFont();

    // Makes g_embedFont (root address empty) and binds it to the font layer.
    static void Create();
    // Deletes g_embedFont (the session's destructor calls it at exit).
    static void Destroy();

    // At most 255 characters are kept.
    void SetRootUrl(const char* text);
    const char* GetRootUrl() const { return m_rootUrl; }
    bool HasLibrary() const { return m_library; }

    // "data\" + fileName from the game folder: kFontFileMissing after the box when the
    // file can't be read, else LoadEmbeddedFont's result.
    int LoadFontFile(EmbedFontRef* out, const char* fileName);
    // 1 loaded; 2 a font of that name is loaded already; -2 no library or the file
    // does not open; -3 the file is bound to other web addresses; -4 bad font data;
    // -5 a packing failure; -1 any other failure.
    int LoadEmbeddedFont(EmbedFontRef* out, const char* name, const char* path);
    void DeleteEmbeddedFont(EmbedFontRef ref);

private:
    CEmbedFont() = default;

    bool m_library = false;
    int m_reserved = 0;
    char m_rootUrl[256] = {};
};

extern CEmbedFont* g_embedFont;

// The result codes of LoadEmbeddedFont for the font layer's load statuses.
int MapEmbedStatus(int status);

// The nine font files of the home service in load order; font type 20 + i is made
// from file i. Deployment data (names ending in "_10.eot"); an empty name is a slot
// the deployment does not fill and is skipped.
std::array<std::string, kEmbeddedFontCount>& EmbeddedFontFiles();

// The embedded-font start-up of CSession::Start: Create, SetRootUrl, then every font
// file in order, the last reference kept in *reference. False when a file is missing
// (after its message box): start-up then ends with exit code 1. Failed loads of
// present files are ignored.
bool StartEmbeddedFonts(EmbedFontRef* reference, const std::string& rootUrl);
