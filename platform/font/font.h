// Text for the client's pictures, in place of the system's text drawing and its font
// embedding library: faces found by name (a face map sends the faces the client asks
// for to installed fonts, and fontconfig finds the rest), text drawn without
// smoothing and without a background into 16- or 32-bit pictures (only the pixels of
// the glyphs are written, so a colour key around them survives), text measured the
// way the system measures it, bold, and embedded-font files registered privately
// under a family name of the caller's choosing.
//
// Needs: FreeType and fontconfig (private to the module). Threads: the text calls
// run on the main thread; embedded-font registration is locked and may run anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tol::font {

// ---- Pictures -------------------------------------------------------------------

// Rows of pixels that text is drawn into. Nothing is drawn while bits is null.
struct Picture {
    void* bits = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;          // bytes from one row to the next
    int bytesPerPixel = 4;  // 2 or 4
};

// ---- Fonts ----------------------------------------------------------------------

// Character sets, by the system's numbers.
enum Charset : int {
    CHARSET_ANSI = 0,
    CHARSET_DEFAULT = 1,
    CHARSET_SYMBOL = 2,
    CHARSET_SHIFTJIS = 128,
    CHARSET_HANGUL = 129,
    CHARSET_JOHAB = 130,
    CHARSET_GB2312 = 134,
    CHARSET_CHINESEBIG5 = 136,
    CHARSET_GREEK = 161,
    CHARSET_TURKISH = 162,
    CHARSET_VIETNAMESE = 163,
    CHARSET_HEBREW = 177,
    CHARSET_ARABIC = 178,
    CHARSET_BALTIC = 186,
    CHARSET_RUSSIAN = 204,
    CHARSET_THAI = 222,
    CHARSET_EASTEUROPE = 238,
};

struct FontDesc {
    std::string face;  // UTF-8 family name; empty lets the layer choose one for the charset
    // Pixels, with the system's sign rule: > 0 the cell height (ascent + descent),
    // < 0 the character (em) height, 0 a default size.
    int height = 0;
    int weight = 400;  // 600 and above draws bold (a bold face, else a widened stroke)
    int charset = CHARSET_DEFAULT;
};

struct TextSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const TextSize&) const = default;
};

class Font;
struct FontDeleter {
    void operator()(Font* font) const;
};
using FontPtr = std::unique_ptr<Font, FontDeleter>;

// Never null while any font is installed: a face that is not found falls back to the
// one the layer picks for the charset, as the system does.
FontPtr CreateFont(const FontDesc& desc);

// The family the font was made from (UTF-8) and its cell metrics in pixels.
std::string FontFamily(const Font& font);
bool FontIsBold(const Font& font);
int FontAscent(const Font& font);
int FontHeight(const Font& font);
// True when the font's own face holds every character of the text, so drawing it
// borrows no glyph from another installed face.
bool FontHasGlyphs(const Font& font, std::u32string_view text);

// True when a family of this name (ASCII letters without regard to case) is there
// for the charset: a face of the face map whose installed font covers it, or an
// installed family that covers it. Embedded families are not listed, as the
// system does not list private fonts.
bool FamilyExists(std::string_view name, int charset);

// Draws the text with its top-left cell corner at (x, y); every glyph pixel inside
// the picture is set to pixel (the low 16 bits in a 16-bit picture).
void DrawText(const Font& font, const Picture& picture, int x, int y, std::u32string_view text, uint32_t pixel);
// Width of the advances and the cell height.
TextSize MeasureText(const Font& font, std::u32string_view text);

// Glyphs a font keeps rendered; past it the least recently drawn one goes.
inline constexpr size_t kGlyphCacheSize = 4096;

// ---- Embedded fonts -------------------------------------------------------------

// Results of an embedded-font load, by the embedding library's numbers.
enum EmbedStatus : int {
    EMBED_OK = 0,
    EMBED_BAD_ARGUMENT = 0x19,
    EMBED_DATA_INVALID = 0x102,
    EMBED_READ_FAILED = 0x107,
    EMBED_FONT_EXISTS = 0x10E,
    EMBED_FAMILY_EXISTS = 0x10F,
    EMBED_DECOMPRESS_FAILED = 0x111,
    EMBED_ROOT_MISMATCH = 0x11A,
};

// Reads up to length bytes into buffer; returns how many were read (0 at the end).
using EmbedReader = std::function<size_t(void* buffer, size_t length)>;
using EmbedRef = uintptr_t;  // 0: none

// Reads an embedded-font file (.eot) through read and installs its font for this
// process under familyName (UTF-8), which CreateFont then finds before any installed
// family. rootUrl is the web address the caller runs for: a file bound to root
// addresses loads only when rootUrl begins with one of them. The font data is read
// plain or with the file's XOR mask; compressed font data is refused.
int LoadEmbeddedFont(EmbedRef& out, const EmbedReader& read, const std::string& familyName, const std::string& rootUrl);
// Removes a font that LoadEmbeddedFont installed; fonts already made from it keep
// working. False for an unknown reference.
bool DeleteEmbeddedFont(EmbedRef ref);

}  // namespace tol::font
