/*
 * Hands out fonts by type, height, charset and weight, creating each at its first request and
 * remembering the answer. GetFont looks through m_entries first; on a miss it describes either an
 * embedded font or a face chosen by FaceFor, creates it and records it. m_fonts owns the fonts,
 * while the entries and callers hold plain handles to them.
 */
#include "render/font_cache.h"

#include <algorithm>

#include "app/embed_font.h"
#include "platform/text/code_page.h"

CFontCache g_fontCache;

namespace {

// Native names in their own code pages: 굴림, ＭＳ Ｐゴシック, 宋体, 細明體.
const FontTypeFace kFaces[] = {
    {"\xB1\xBC\xB8\xB2", 949, "Gulim", tol::font::CHARSET_HANGUL},
    {"Arial", 0, "Arial", tol::font::CHARSET_ANSI},
    {"\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 932, "MS Gothic", tol::font::CHARSET_SHIFTJIS},
    {"\xCB\xCE\xCC\xE5", 936, "SimSun", tol::font::CHARSET_GB2312},
    {"\xB2\xD3\xA9\xFA\xC5\xE9", 950, "MingLiU", tol::font::CHARSET_CHINESEBIG5},
    {"Tahoma", 0, "Tahoma", tol::font::CHARSET_THAI},
    {"Arial", 0, "Arial", tol::font::CHARSET_TURKISH},
    {"Verdana", 0, "Verdana", tol::font::CHARSET_ANSI},
    {"Verdana", 0, "Verdana", tol::font::CHARSET_ANSI},
    {"Arial", 0, "Arial", tol::font::CHARSET_RUSSIAN},
    {"Arial", 0, "Arial", tol::font::CHARSET_VIETNAMESE},
    {"Tahoma", 0, "Tahoma", tol::font::CHARSET_ARABIC},
};

// The embedded fonts' size: -MulDiv(13, 72, 72).
constexpr int kEmbeddedFontHeight = -13;

// Tries the native name first, then the alternative, each for the charset asked for rather than
// the table's own. An unknown type, or neither family being present, gives an empty name.
std::string FaceFor(int type, int charset) {
    const FontTypeFace* face = GetFontTypeFace(type);
    if (!face) return {};
    const std::string native =
        face->nativeCodePage ? tol::text::ToUtf8(face->nativeName, face->nativeCodePage) : face->nativeName;
    if (tol::font::FamilyExists(native, charset)) return native;
    if (tol::font::FamilyExists(face->altName, charset)) return face->altName;
    return {};
}

}  // namespace

const FontTypeFace* GetFontTypeFace(int type) {
    // The type is the index into kFaces, so the order of that table must not change.
    if (type < 0 || type >= static_cast<int>(std::size(kFaces))) return nullptr;
    return &kFaces[type];
}

int GetFontTypeCharset(int type) {
    const FontTypeFace* face = GetFontTypeFace(type);
    return face ? face->charset : 0;
}

CFontCache::~CFontCache() { Clear(); }

// Destroys the fonts, so handles handed out earlier must not be used afterwards. The entries go
// too, as they hold the same handles.
void CFontCache::Clear() {
    m_entries.clear();
    m_fonts.clear();
}

FontHandle CFontCache::GetFont(int type, int height, int charset, bool bold) {
    const uint8_t b = bold ? 1 : 0;
    for (const Entry& e : m_entries)
        if (e.type == type && e.height == height && e.charset == charset && e.bold == b) return e.font;

    tol::font::FontDesc desc;
    if (type >= kFirstEmbeddedFontType && type <= kLastEmbeddedFontType) {
        // Embedded fonts keep one size and weight whatever is asked.
        const std::string& file = EmbeddedFontFiles()[static_cast<size_t>(type - kFirstEmbeddedFontType)];
        desc.face = tol::text::ToUtf8(file, 0);
        desc.height = kEmbeddedFontHeight;
        desc.weight = 400;
        desc.charset = tol::font::CHARSET_DEFAULT;
    } else {
        desc.face = FaceFor(type, charset);
        desc.height = height;
        desc.weight = bold ? 700 : 400;
        desc.charset = charset;
    }
    tol::font::FontPtr font = tol::font::CreateFont(desc);
    // Read before the move below, which leaves font empty.
    FontHandle handle = font.get();
    if (font) m_fonts.push_back(std::move(font));
    // A null handle is recorded too, so a font that could not be created is not tried again until
    // Clear. The key is what was asked, so an embedded font requested at two heights gets two
    // entries.
    m_entries.push_back(Entry{type, height, charset, b, handle});
    // Weight is not compared, so the stable sort leaves regular and bold of one font in the order
    // they were first requested.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& c) {
        if (a.type != c.type) return a.type < c.type;
        if (a.height != c.height) return a.height < c.height;
        return a.charset < c.charset;
    });
    return handle;
}
