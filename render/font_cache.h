// The font cache: (font type, height, charset, bold) -> font, made once and kept until
// exit. Font types 0 to 11 are language faces, 20 to 28 the nine embedded fonts;
// 12 to 19 have no face of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/font/font.h"
#include "render/dc.h"

inline constexpr int kFirstEmbeddedFontType = 20;
inline constexpr int kLastEmbeddedFontType = 28;

struct FontTypeFace {
    const char* nativeName;  // bytes in nativeCodePage
    int nativeCodePage;
    const char* altName;
    int charset;
};

// The face of a language font type (0 to 11); null for the others.
const FontTypeFace* GetFontTypeFace(int type);
// The charset of a font type: the table's for 0 to 11, 0 for the others.
int GetFontTypeCharset(int type);

class CFontCache {
public:
    struct Entry {
        int32_t type;
        int32_t height;
        int32_t charset;
        uint8_t bold;
        FontHandle font;  // null: the font could not be made
    };

    CFontCache() = default;
    ~CFontCache();
    CFontCache(const CFontCache&) = delete;
    CFontCache& operator=(const CFontCache&) = delete;

    FontHandle GetFont(int type, int height, int charset, bool bold);
    // Sorted by (type, height, charset).
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // Deletes every font (at exit).
    void Clear();

private:
    std::vector<Entry> m_entries;
    std::vector<tol::font::FontPtr> m_fonts;
};

extern CFontCache g_fontCache;
