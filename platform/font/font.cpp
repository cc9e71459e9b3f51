/*
 * Opens font faces with FreeType, sizes them to a pixel cell and writes their one-bit glyphs into
 * the caller's pictures. CreateFont turns a description into a face source, opens it and fixes the
 * font's size and metrics before handing it out. DrawText and MeasureText then walk the text
 * through Font::GetGlyph, which answers from the font's cache or has FaceFor choose a face and
 * Render rasterise from it. All faces share one FreeType library and its mutex, which is not
 * recursive, so code holding it must not open or destroy a Face.
 */
#include "platform/font/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/base/lru_cache.h"
#include "platform/font/font_internal.h"

namespace tol::font {

namespace {

// The FreeType library lives as long as the last face made with it, so fonts kept in
// static caches can still be freed after this module's own statics are gone.
struct Library {
    FT_Library lib = nullptr;
    std::mutex mutex;
    Library() {
        // A null lib marks the failed start; OpenFace and IsFontData test it before using
        // FreeType.
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    }
    ~Library() {
        if (lib) FT_Done_FreeType(lib);
    }
};

std::shared_ptr<Library> GetLibrary() {
    static std::shared_ptr<Library> library = std::make_shared<Library>();
    return library;
}

struct Face {
    std::shared_ptr<Library> library;
    std::shared_ptr<const std::vector<uint8_t>> data;  // memory faces read from it
    FT_Face face = nullptr;

    // The body runs before the members are released, so the library and the font bytes are still
    // there while FreeType closes the face.
    ~Face() {
        if (face) {
            std::lock_guard lock(library->mutex);
            FT_Done_Face(face);
        }
    }
};

// Null when FreeType did not start or refuses the source. Bytes in the source win over its path.
std::unique_ptr<Face> OpenFace(const detail::FaceSource& source) {
    auto face = std::make_unique<Face>();
    face->library = GetLibrary();
    if (!face->library->lib) return nullptr;
    std::lock_guard lock(face->library->mutex);
    FT_Error err;
    if (source.data) {
        // FreeType does not copy the bytes, so this share keeps them alive even after the embedded
        // font is removed.
        face->data = source.data;
        err = FT_New_Memory_Face(face->library->lib, source.data->data(), static_cast<FT_Long>(source.data->size()),
                                 source.index, &face->face);
    } else {
        err = FT_New_Face(face->library->lib, source.path.c_str(), source.index, &face->face);
    }
    if (err != 0) {
        // Leaves ~Face nothing to close.
        face->face = nullptr;
        return nullptr;
    }
    return face;
}

// Vertical metrics in font units the way the system sizes a cell: the Windows
// ascent and descent of the OS/2 table where the font has them.
void CellUnits(FT_Face face, int& ascent, int& descent) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType sets version 0xFFFF when the font has no usable OS/2 table.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        // FreeType counts the descender upward from the baseline, so it is normally negative: -300
        // becomes a descent of 300.
        descent = -face->descender;
    }
    // CreateFont divides by ascent + descent, so the sum must leave here above zero.
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM ? face->units_per_EM : 1;
        descent = 0;
    }
}

bool IsBoldFace(FT_Face face) {
    if (face->style_flags & FT_STYLE_FLAG_BOLD) return true;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    return os2 && os2->version != 0xFFFF && os2->usWeightClass >= 600;
}

constexpr int kDefaultCellHeight = 16;  // the system's size for a height of 0

// Pixels lie row after row, width bytes each, without padding. A space has no pixels but still an
// advance.
struct Glyph {
    int left = 0;  // from the pen to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<uint8_t> bits;  // one byte per pixel, 1 where the glyph is
};

}  // namespace

class Font {
public:
    std::string family;
    bool bold = false;
    bool widen = false;  // bold asked of a face that is not bold
    // Pixels per em, at least 1; scalable faces, fallbacks included, are set to it.
    int ppem = 0;
    int ascent = 0;
    int height = 0;
    std::unique_ptr<Face> primary;
    // Faces that lent characters the primary face lacks, filled while drawing.
    mutable std::vector<std::unique_ptr<Face>> fallbacks;
    // Paths already opened, each with its position in fallbacks, so that no path is opened twice
    // for a font.
    mutable std::unordered_map<std::string, size_t> fallbackByPath;
    // Rendered glyphs, a bounded number per font: a long game meets a great many
    // Hangul and Han characters, each drawn again from its face when it comes back.
    mutable tol::LruCache<char32_t, Glyph> glyphs{kGlyphCacheSize};

    bool SizeFace(FT_Face face) const;
    // The reference points into the cache, and a later call may drop that glyph: finish with one
    // before asking for the next.
    const Glyph& GetGlyph(char32_t c) const;
    Glyph Render(FT_Face face, FT_UInt index) const;
    FT_Face FaceFor(char32_t c, FT_UInt& index) const;
};

// Defined here because deleting needs the complete Font, which the header only declares.
void FontDeleter::operator()(Font* font) const { delete font; }

// Both callers hold the library's mutex. A bitmap face cannot be scaled, so it takes the strike
// nearest in height; on a tie the earlier one stays: for 16, strikes of 15 and 17 give 15.
bool Font::SizeFace(FT_Face face) const {
    if (FT_IS_SCALABLE(face)) return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) == 0;
    if (face->num_fixed_sizes <= 0) return false;
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - height) < std::abs(face->available_sizes[best].height - height))
            best = i;
    return FT_Select_Size(face, best) == 0;
}

Glyph Font::Render(FT_Face face, FT_UInt index) const {
    Glyph g;
    // A glyph that fails to load comes back empty with no advance, so it takes no room in the
    // text.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    // Advances are in 64ths of a pixel, rounded here to the nearest whole: 490 gives (490 + 32) >>
    // 6 = 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.bits.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int r = 0; r < g.rows; ++r) {
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (int c = 0; c < g.width; ++c) {
            bool on;
            // Mono rows pack eight pixels to a byte, leftmost in the highest bit: column 10 is bit
            // 5 of byte 1.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                on = (row[c >> 3] >> (7 - (c & 7))) & 1;
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                on = row[c] >= 128;
            else
                on = false;
            g.bits[static_cast<size_t>(r) * g.width + c] = on ? 1 : 0;
        }
    }
    if (widen && g.width > 0) {
        // The system's simulated bold: the stroke doubled one pixel to the right.
        std::vector<uint8_t> wide(static_cast<size_t>(g.width + 1) * g.rows, 0);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c)
                if (g.bits[static_cast<size_t>(r) * g.width + c]) {
                    // Neighbouring strokes merge: a row 0 1 1 0 becomes 0 1 1 1 0.
                    wide[static_cast<size_t>(r) * (g.width + 1) + c] = 1;
                    wide[static_cast<size_t>(r) * (g.width + 1) + c + 1] = 1;
                }
        g.bits.swap(wide);
        ++g.width;
    }
    // Blank glyphs such as the space widen too, though they have no pixels to double.
    if (widen) ++g.advance;
    return g;
}

FT_Face Font::FaceFor(char32_t c, FT_UInt& index) const {
    FT_Face face = primary->face;
    index = FT_Get_Char_Index(face, c);
    // Index 0 means the face lacks the character. Control characters stay with the primary face
    // and start no search.
    if (index != 0 || c < 0x20) return face;
    for (const auto& fb : fallbacks) {
        index = FT_Get_Char_Index(fb->face, c);
        if (index != 0) return fb->face;
    }
    // Like the system's font linking: a character the face lacks comes from an
    // installed face that has it.
    if (auto source = detail::FaceWithChar(c, bold)) {
        // A path already open was tried in the loop above and lacked the character, so opening it
        // again would gain nothing.
        if (fallbackByPath.find(source->path) == fallbackByPath.end()) {
            if (auto fb = OpenFace(*source)) {
                // Declared after fb, so it is released first when sizing fails; ~Face then locks
                // the same mutex.
                std::lock_guard lock(fb->library->mutex);
                if (SizeFace(fb->face)) {
                    fallbackByPath[source->path] = fallbacks.size();
                    fallbacks.push_back(std::move(fb));
                    FT_Face f = fallbacks.back()->face;
                    index = FT_Get_Char_Index(f, c);
                    if (index != 0) return f;
                }
            }
        }
    }
    // No face has it: the primary face's glyph 0, its missing-character shape, is drawn.
    index = 0;
    return face;
}

const Glyph& Font::GetGlyph(char32_t c) const {
    if (const Glyph* kept = glyphs.Find(c)) return *kept;
    FT_UInt index = 0;
    FT_Face face = FaceFor(c, index);
    Glyph g;
    {
        // Locked only after FaceFor, which takes this mutex itself when it opens a fallback.
        // Fallbacks share the library, so the primary's mutex covers them.
        std::lock_guard lock(primary->library->mutex);
        g = Render(face, index);
    }
    // Empty and missing-character glyphs are kept as well, which spares a repeated search while
    // they stay cached.
    return glyphs.Insert(c, std::move(g));
}

namespace detail {

bool IsFontData(const std::vector<uint8_t>& data) {
    auto library = GetLibrary();
    if (!library->lib || data.empty()) return false;
    std::lock_guard lock(library->mutex);
    // A bare handle closed by hand, since ~Face would lock the mutex already held here.
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library->lib, data.data(), static_cast<FT_Long>(data.size()), 0, &face) != 0) return false;
    const bool ok = face->num_glyphs > 0 && (FT_IS_SCALABLE(face) || face->num_fixed_sizes > 0);
    FT_Done_Face(face);
    return ok;
}

}  // namespace detail

FontPtr CreateFont(const FontDesc& desc) {
    const bool bold = desc.weight >= 600;
    // Embedded fonts are asked first, then installed ones, then the charset's default face.
    std::optional<detail::FaceSource> source;
    if (!desc.face.empty()) {
        source = detail::FindEmbedded(desc.face);
        if (!source) source = detail::FindInstalled(desc.face, desc.charset, bold);
    }
    if (!source) source = detail::DefaultFace(desc.charset, bold);
    if (!source) return FontPtr(nullptr);

    auto face = OpenFace(*source);
    if (!face) return FontPtr(nullptr);

    FontPtr font(new Font);
    font->family = source->family;
    font->bold = bold;
    FT_Face f = face->face;
    // Widening a face that is already bold would thicken it twice, so both the source and the face
    // itself are asked.
    font->widen = bold && !source->boldFace && !IsBoldFace(f);

    int ascentUnits = 0, descentUnits = 0;
    CellUnits(f, ascentUnits, descentUnits);
    const double upem = f->units_per_EM ? f->units_per_EM : 1.0;
    const int cell = desc.height == 0 ? kDefaultCellHeight : desc.height;
    // With 1000 units per em, ascent 900 and descent 300, a height of 16 gives 16 * 1000 / 1200,
    // so ppem 13 and ascent 12. A height of -13 gives ppem 13 directly, and a cell of 12 + 4 = 16.
    if (cell > 0)
        font->ppem = static_cast<int>(std::lround(cell * upem / (ascentUnits + descentUnits)));
    else
        font->ppem = -cell;
    // A tiny cell can round to 0.
    font->ppem = std::max(font->ppem, 1);
    font->ascent = static_cast<int>(std::lround(ascentUnits * font->ppem / upem));
    font->height = cell > 0 ? cell : font->ascent + static_cast<int>(std::lround(descentUnits * font->ppem / upem));

    {
        // SizeFace reads ppem and height, so both are set by now. The block ends the lock before a
        // failed return destroys face.
        std::lock_guard lock(face->library->mutex);
        if (!font->SizeFace(f)) return FontPtr(nullptr);
        // The chosen strike may differ from the size asked for, so its own metrics, rounded up to
        // whole pixels, replace the computed ones.
        if (!FT_IS_SCALABLE(f)) {
            font->ascent = static_cast<int>((f->size->metrics.ascender + 63) >> 6);
            font->height = static_cast<int>((f->size->metrics.height + 63) >> 6);
        }
    }
    font->primary = std::move(face);
    return font;
}

std::string FontFamily(const Font& font) { return font.family; }
bool FontIsBold(const Font& font) { return font.bold; }
int FontAscent(const Font& font) { return font.ascent; }
int FontHeight(const Font& font) { return font.height; }

bool FontHasGlyphs(const Font& font, std::u32string_view text) {
    // Control characters are passed over, and an empty text gives true.
    std::lock_guard lock(font.primary->library->mutex);
    for (char32_t c : text)
        if (c >= 0x20 && FT_Get_Char_Index(font.primary->face, c) == 0) return false;
    return true;
}

void DrawText(const Font& font, const Picture& picture, int x, int y, std::u32string_view text, uint32_t pixel) {
    if (!picture.bits || picture.width <= 0 || picture.height <= 0) return;
    if (picture.bytesPerPixel != 2 && picture.bytesPerPixel != 4) return;
    auto* base = static_cast<uint8_t*>(picture.bits);
    int pen = x;
    // Glyph tops are measured up from here: with y 10, ascent 12 and top 9, the first row lands on
    // 13.
    const int baseline = y + font.ascent;
    for (char32_t c : text) {
        const Glyph& g = font.GetGlyph(c);
        const int gx = pen + g.left;
        const int gy = baseline - g.top;
        for (int r = 0; r < g.rows; ++r) {
            const int py = gy + r;
            // Clipping is per row and per pixel, so text partly outside the picture still shows
            // its inner part.
            if (py < 0 || py >= picture.height) continue;
            uint8_t* row = base + static_cast<ptrdiff_t>(py) * picture.pitch;
            for (int col = 0; col < g.width; ++col) {
                const int px = gx + col;
                if (px < 0 || px >= picture.width) continue;
                if (!g.bits[static_cast<size_t>(r) * g.width + col]) continue;
                if (picture.bytesPerPixel == 4) {
                    // memcpy puts no alignment demand on the caller's rows.
                    std::memcpy(row + static_cast<ptrdiff_t>(px) * 4, &pixel, 4);
                } else {
                    const uint16_t v = static_cast<uint16_t>(pixel);
                    std::memcpy(row + static_cast<ptrdiff_t>(px) * 2, &v, 2);
                }
            }
        }
        // Moves on for clipped glyphs too, keeping later characters in place.
        pen += g.advance;
    }
}

TextSize MeasureText(const Font& font, std::u32string_view text) {
    TextSize size{0, font.height};
    // Uses the same cached advances as DrawText, so the width equals the pen's travel there;
    // measuring also renders glyphs not yet cached.
    for (char32_t c : text) size.cx += font.GetGlyph(c).advance;
    return size;
}

}  // namespace tol::font
