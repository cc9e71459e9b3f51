/*
 * Checks the choice of a font by face and character set, the measuring of text, drawing into pixel
 * buffers owned by the caller, and fonts loaded from EOT data. Drawing tests fill a buffer with a
 * key colour, draw in one ink colour and count the ink, so stray or blended pixels show up.
 * Embedded font tests wrap an installed TrueType file as EOT in memory, load it through a read
 * callback and delete the loaded fonts in TearDown. Several expectations name concrete families,
 * so results depend on the fonts installed.
 */
#include "platform/font/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <filesystem>
#include <vector>

#include "tools/eot_writer.h"

namespace {

using namespace tol::font;

// The key and ink values differ and are compared over all 32 bits, so the colour has to arrive in
// the buffer unchanged.
constexpr uint32_t kKey = 0xFFFF00FF;
constexpr uint32_t kInk = 0x00123456;
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A 32-bit picture inside a larger buffer, so writes past its edges would show in
// the guard pixels around it.
struct GuardedPicture {
    // Width of the guard band in pixels, on each of the four sides.
    static constexpr int kGuard = 8;
    // The stride is the width of the whole buffer in pixels, both guard bands included.
    int width, height, stride;
    std::vector<uint32_t> buffer;

    GuardedPicture(int w, int h) : width(w), height(h), stride(w + 2 * kGuard) {
        // A picture of 16 by 10 gets a buffer of 32 by 26 pixels, all set to the key.
        buffer.assign(static_cast<size_t>(stride) * (h + 2 * kGuard), kKey);
    }
    // The result points into the buffer of this object, so it must not be used after the object is
    // gone.
    Picture picture() {
        Picture p;
        // Pixel (0, 0) lies eight rows down and eight columns in. For a width of 16 the stride is
        // 32, so its index is 8 * 32 + 8 = 264.
        p.bits = &buffer[static_cast<size_t>(kGuard) * stride + kGuard];
        p.width = width;
        p.height = height;
        // The pitch is in bytes, unlike the stride, hence the factor of four.
        p.pitch = stride * 4;
        p.bytesPerPixel = 4;
        return p;
    }
    // Takes picture coordinates, which may reach into the guard band: x from -kGuard to width +
    // kGuard - 1, and y likewise with the height. Values beyond that would index the wrong pixel
    // or leave the buffer.
    uint32_t at(int x, int y) const { return buffer[static_cast<size_t>(y + kGuard) * stride + x + kGuard]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Counts ink pixels inside the picture, and fails on anything but ink or key, or
    // on ink outside.
    int inkCount() const {
        int n = 0;
        for (int y = -kGuard; y < height + kGuard; ++y)
            for (int x = -kGuard; x < width + kGuard; ++x) {
                const uint32_t v = at(x, y);
                // A third value would mean blended edges; glyph pixels are expected to be either
                // fully set or left alone.
                EXPECT_TRUE(v == kKey || v == kInk) << x << "," << y;
                if (v == kInk) {
                    EXPECT_TRUE(inside(x, y)) << "ink outside at " << x << "," << y;
                    ++n;
                }
            }
        return n;
    }
    // Ink inside the rectangle [x0, x1) x [y0, y1).
    int inkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        // The rectangle may stick out of the picture. Such pixels are skipped before they are
        // read, so callers need not clip it.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (inside(x, y) && at(x, y) == kInk) ++n;
        return n;
    }
};

TEST(FontFaces, FaceMapSendsTheClientsFacesToInstalledFonts) {
    struct Case {
        const char* name;
        int charset;
        bool exists;
    } cases[] = {
        {"굴림", CHARSET_HANGUL, true},        {"Gulim", CHARSET_HANGUL, true},
        {"GULIM", CHARSET_HANGUL, true},       {"Arial", CHARSET_ANSI, true},
        {"arial", CHARSET_RUSSIAN, true},      {"Verdana", CHARSET_ANSI, true},
        {"Arial", CHARSET_HANGUL, false},  // no installed Latin stand-in has Hangul
        {"NanumGothic", CHARSET_HANGUL, true}, {"nanumgothic", CHARSET_HANGUL, true},
        {"No Such Face", CHARSET_ANSI, false}, {"", CHARSET_ANSI, false},
    };
    // Name and character set count together: Arial exists for the ANSI set but not for Hangul.
    // Names match without regard to case, and an empty name matches nothing.
    for (const auto& c : cases) EXPECT_EQ(FamilyExists(c.name, c.charset), c.exists) << c.name << " " << c.charset;

    FontPtr gulim = CreateFont({"굴림", 12, 400, CHARSET_HANGUL});
    ASSERT_TRUE(gulim);
    // FontFamily tells which family was really opened, not the name that was asked for.
    EXPECT_EQ(FontFamily(*gulim), "NanumGothic");
    FontPtr arial = CreateFont({"Arial", 12, 400, CHARSET_ANSI});
    ASSERT_TRUE(arial);
    const std::string family = FontFamily(*arial);
    // Which of these families is installed varies between machines, so any one of them will do.
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans" || family == "Arimo" ||
                family == "DejaVu Sans Condensed" || family == "DejaVu Sans")
        << family;
}

// The faces of the Japanese, Chinese and Thai font types, as the font cache names
// them, go to the packaged faces that cover their scripts: drawn with no glyph
// borrowed from another face.
TEST(FontFaces, AsianFontTypesDrawWithTheirPackagedFaces) {
    struct Case {
        const char* label;
        const char* face;
        int charset;
        // The family that must really be opened for the requested face.
        const char* family;
        std::u32string text;
    } cases[] = {
        {"Japanese", "ＭＳ Ｐゴシック", CHARSET_SHIFTJIS, "Noto Sans CJK JP", U"日本語のテキスト、カタカナ"},
        {"Japanese by its Latin name", "MS Gothic", CHARSET_SHIFTJIS, "Noto Sans CJK JP", U"ひらがな"},
        {"simplified Chinese", "宋体", CHARSET_GB2312, "Noto Sans CJK SC", U"简体中文测试"},
        {"traditional Chinese", "細明體", CHARSET_CHINESEBIG5, "Noto Sans CJK TC", U"繁體中文測試"},
        {"Thai", "Tahoma", CHARSET_THAI, "Loma", U"ภาษาไทย ทดสอบ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(FamilyExists(c.face, c.charset));
        FontPtr font = CreateFont({c.face, 12, 400, c.charset});
        ASSERT_TRUE(font);
        EXPECT_EQ(FontFamily(*font), c.family);
        // DrawText can borrow missing glyphs from another face, so ink alone would not show that
        // this one covers the script. FontHasGlyphs looks at the font's own glyphs only.
        EXPECT_TRUE(FontHasGlyphs(*font, c.text));
        GuardedPicture pic(200, 20);
        DrawText(*font, pic.picture(), 0, 2, c.text, kInk);
        EXPECT_GT(pic.inkCount(), 30);
    }
    // A Latin face does not hold them: the query sees what would be borrowed.
    FontPtr latin = CreateFont({"Verdana", 12, 400, CHARSET_ANSI});
    ASSERT_TRUE(latin);
    EXPECT_TRUE(FontHasGlyphs(*latin, U"Latin"));
    EXPECT_FALSE(FontHasGlyphs(*latin, U"日本"));
}

TEST(FontFaces, UnknownFaceFallsBackToOneForTheCharset) {
    // Unlike FamilyExists, CreateFont does not fail on an unknown name; it picks another face,
    // with the character set as its guide.
    FontPtr font = CreateFont({"No Such Face", 12, 400, CHARSET_HANGUL});
    ASSERT_TRUE(font);
    GuardedPicture pic(40, 20);
    DrawText(*font, pic.picture(), 0, 0, U"한", kInk);
    EXPECT_GT(pic.inkCount(), 10);
}

TEST(FontMetrics, CellHeightAndAdvancesFollowTheSystemsRules) {
    // As in the Windows LOGFONT, a positive height asks for the whole cell and a negative one for
    // the character height, which leaves out the internal leading.
    FontPtr cell = CreateFont({"Arial", 12, 400, CHARSET_ANSI});
    FontPtr em = CreateFont({"Arial", -12, 400, CHARSET_ANSI});
    ASSERT_TRUE(cell && em);
    EXPECT_EQ(FontHeight(*cell), 12);
    EXPECT_EQ(MeasureText(*cell, U"").cx, 0);
    // Empty text has no width but keeps the height of a line.
    EXPECT_EQ(MeasureText(*cell, U"").cy, 12);
    // A character height of 12 makes a taller cell than a cell height of 12.
    EXPECT_GT(FontHeight(*em), 12);
    EXPECT_GT(FontAscent(*cell), 0);
    EXPECT_LT(FontAscent(*cell), 12);

    const int a = MeasureText(*cell, U"A").cx, b = MeasureText(*cell, U"b").cx;
    EXPECT_GT(a, 0);
    // Advances are whole pixels that simply add up, with no kerning between the letters. The
    // drawing test that walks from cell to cell relies on this.
    EXPECT_EQ(MeasureText(*cell, U"Ab").cx, a + b);
    EXPECT_EQ(MeasureText(*cell, U"AbAb").cx, 2 * (a + b));
}

TEST(FontDrawing, KoreanAndLatinTextLandsInItsCellsAndLeavesTheKey) {
    FontPtr font = CreateFont({"굴림", 12, 400, CHARSET_HANGUL});
    ASSERT_TRUE(font);
    GuardedPicture pic(120, 30);
    const std::u32string text = U"한글 AB";
    DrawText(*font, pic.picture(), 10, 5, text, kInk);
    const int total = pic.inkCount();
    ASSERT_GT(total, 40);

    // Every ink pixel lies inside the text's box; each character has ink in its own cell.
    const TextSize size = MeasureText(*font, text);
    // The box gets one extra column on the right for a glyph that reaches past its advance. As
    // total counts all the ink, equality means that none lies elsewhere.
    EXPECT_EQ(pic.inkIn(10, 5, 10 + size.cx + 1, 5 + size.cy), total);
    int x = 10;
    for (char32_t c : text) {
        const int w = MeasureText(*font, std::u32string(1, c)).cx;
        if (c != U' ') {
            EXPECT_GT(pic.inkIn(x, 5, x + w, 5 + size.cy), 3) << static_cast<uint32_t>(c);
        } else {
            // The outer columns of the blank's cell are left out, since a neighbouring glyph may
            // touch them; what lies between must be empty.
            EXPECT_EQ(pic.inkIn(x + 1, 5, x + w - 1, 5 + size.cy), 0);
        }
        x += w;
    }
    // Drawing text must not paint a background, so the far corners still hold the key.
    EXPECT_EQ(pic.at(0, 0), kKey);
    EXPECT_EQ(pic.at(119, 29), kKey);
}

// Past the glyph bound the first glyphs are drawn again from the face, with the same
// pixels as the first time.
TEST(FontDrawing, AGlyphDroppedFromTheCacheDrawsTheSameAgain) {
    FontDesc desc;
    desc.face = "Gulim";
    desc.height = 12;
    desc.charset = CHARSET_HANGUL;
    FontPtr font = CreateFont(desc);
    ASSERT_TRUE(font);
    const std::u32string first = U"\uD55C\uAE00A";
    // Each call draws on a fresh picture and returns the whole buffer with its guard band.
    // Comparing two results therefore also covers the pixels that must stay untouched.
    auto draw = [&](const std::u32string& text) {
        GuardedPicture pic(40, 16);
        DrawText(*font, pic.picture(), 1, 1, text, kInk);
        return pic.buffer;
    };
    const std::vector<uint32_t> before = draw(first);
    const TextSize sizeBefore = MeasureText(*font, first);
    // Every Hangul syllable from the first one on, more of them than the cache keeps.
    std::u32string others;
    // Eight more glyphs than the cache keeps, so the first ones have to make room. Characters of
    // the first text are left out, since using them again could keep them in the cache.
    for (char32_t c = 0xAC00; others.size() < kGlyphCacheSize + 8; ++c)
        if (first.find(c) == std::u32string::npos) others.push_back(c);
    EXPECT_GT(MeasureText(*font, others).cx, 0);
    EXPECT_EQ(draw(first), before);
    EXPECT_EQ(MeasureText(*font, first), sizeBefore);
}

TEST(FontDrawing, WritesAreClippedToThePicture) {
    FontPtr font = CreateFont({"Arial", 20, 400, CHARSET_ANSI});
    ASSERT_TRUE(font);
    GuardedPicture pic(16, 10);
    // The positions lie before, on and past each edge, negative ones included. The draws may
    // overlap, as they all use the same ink.
    for (int x : {-30, -7, 0, 9, 15, 40})
        for (int y : {-25, -6, 0, 4, 9, 30}) DrawText(*font, pic.picture(), x, y, U"WMW", kInk);
    EXPECT_GT(pic.inkCount(), 0);  // fails on ink in the guard band
}

TEST(FontDrawing, SixteenBitPicturesTakeTheLowHalf) {
    FontPtr font = CreateFont({"Arial", 12, 400, CHARSET_ANSI});
    ASSERT_TRUE(font);
    std::vector<uint16_t> px(20 * 14, 0xF81F);
    // The pitch is 40 bytes: 20 pixels of two bytes each, with no padding between rows.
    Picture p{px.data(), 20, 14, 40, 2};
    // Of this colour only 07E0 may reach the buffer. The upper half ABCD is there to show up as a
    // wrong value if it leaks into a pixel.
    DrawText(*font, p, 2, 1, U"H", 0xABCD07E0);
    int ink = 0;
    for (uint16_t v : px) {
        EXPECT_TRUE(v == 0xF81F || v == 0x07E0);
        ink += v == 0x07E0;
    }
    EXPECT_GT(ink, 8);
}

TEST(FontDrawing, BoldIsHeavier) {
    FontPtr regular = CreateFont({"Arial", 14, 400, CHARSET_ANSI});
    FontPtr bold = CreateFont({"Arial", 14, 700, CHARSET_ANSI});
    ASSERT_TRUE(regular && bold);
    EXPECT_FALSE(FontIsBold(*regular));
    EXPECT_TRUE(FontIsBold(*bold));
    GuardedPicture a(80, 20), b(80, 20);
    // Text, position and size are the same for both fonts, so only the weight can account for more
    // ink.
    DrawText(*regular, a.picture(), 0, 0, U"Hello", kInk);
    DrawText(*bold, b.picture(), 0, 0, U"Hello", kInk);
    EXPECT_GT(b.inkCount(), a.inkCount());
    // Bold may come out as wide as regular at this size, but not narrower.
    EXPECT_GE(MeasureText(*bold, U"Hello").cx, MeasureText(*regular, U"Hello").cx);
}

// ---- Embedded fonts -------------------------------------------------------------

class EmbeddedFont : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the source font there is nothing to wrap, so these tests are skipped rather than
        // failed.
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
        ttf = tol::tools::ReadFileBytes(kDejaVu);
        ASSERT_FALSE(ttf.empty());
    }
    void TearDown() override {
        // A loaded family keeps its name taken until it is deleted, so one left behind could make
        // a later load under that name fail.
        for (EmbedRef r : refs) DeleteEmbeddedFont(r);
    }
    // Feeds a file held in memory to the loader and returns its status. Every call also checks the
    // rule for the reference, nonzero on success and 0 on failure, and successful ones are noted
    // for TearDown.
    int Load(const std::vector<uint8_t>& file, const std::string& family, const std::string& root,
             EmbedRef* refOut = nullptr) {
        size_t pos = 0;
        // Starts at a value that is neither 0 nor likely to be handed out, so a failed load that
        // leaves the reference untouched is noticed.
        EmbedRef ref = 99;
        const int status = LoadEmbeddedFont(
            ref,
            [&](void* buf, size_t len) {
                // Small reads, as a stream may give.
                const size_t n = std::min({len, file.size() - pos, size_t{1000}});
                // Once the file is used up n is 0, which tells the loader that the data has ended.
                // The copy is skipped then, as an empty vector may have a null data pointer.
                if (n) std::memcpy(buf, file.data() + pos, n);
                pos += n;
                return n;
            },
            family, root);
        if (status == EMBED_OK) {
            EXPECT_NE(ref, 0u);
            refs.push_back(ref);
        } else {
            EXPECT_EQ(ref, 0u);
        }
        if (refOut) *refOut = ref;
        return status;
    }
    std::vector<uint8_t> ttf;
    // References still to be deleted in TearDown. A test that deletes one itself has to take it
    // out of here.
    std::vector<EmbedRef> refs;
};

TEST_F(EmbeddedFont, LoadsUnderTheGivenFamilyAndDrawsLikeTheFontItHolds) {
    ASSERT_EQ(Load(tol::tools::WriteEot(ttf), "Emb_10.eot", ""), EMBED_OK);
    // The name is found without regard to case, while FontFamily gives back the spelling used when
    // loading.
    FontPtr embedded = CreateFont({"emb_10.EOT", -13, 400, CHARSET_DEFAULT});
    ASSERT_TRUE(embedded);
    EXPECT_EQ(FontFamily(*embedded), "Emb_10.eot");
    EXPECT_FALSE(FamilyExists("Emb_10.eot", CHARSET_DEFAULT));  // private fonts are not listed

    FontPtr installed = CreateFont({"DejaVu Sans", -13, 400, CHARSET_DEFAULT});
    ASSERT_TRUE(installed);
    GuardedPicture a(60, 20), b(60, 20);
    DrawText(*embedded, a.picture(), 1, 1, U"Text", kInk);
    DrawText(*installed, b.picture(), 1, 1, U"Text", kInk);
    EXPECT_GT(a.inkCount(), 10);
    // The embedded data comes from the DejaVu file itself, so the two drawings must agree pixel
    // for pixel, guard band included.
    EXPECT_EQ(a.buffer, b.buffer);
}

TEST_F(EmbeddedFont, StatusTable) {
    using tol::tools::EotOptions;
    auto eot = [&](EotOptions o) { return tol::tools::WriteEot(ttf, o); };
    EotOptions masked;
    masked.flags = tol::tools::kEotFlagXorMasked;
    EotOptions v1;
    v1.version = tol::tools::kEotVersion1;
    EotOptions v22;
    v22.version = tol::tools::kEotVersion22;
    EotOptions compressed;
    compressed.flags = tol::tools::kEotFlagCompressed;
    EotOptions badMagic;
    badMagic.magic = 0x1234;
    EotOptions rooted;
    // One fitting root is enough, here the second. It differs in case from the address given in
    // the table, and that address goes on after it, so the match must ignore case and compare only
    // the start.
    rooted.rootUrls = {"http://other.example/", "HTTP://Home.Example/"};
    EotOptions rootedElsewhere;
    rootedElsewhere.rootUrls = {"http://other.example/"};

    std::vector<uint8_t> truncated = eot({});
    // Half a file has its header but breaks off within the font data; the 40 bytes kept below end
    // before the font data begins.
    truncated.resize(truncated.size() / 2);
    std::vector<uint8_t> header = eot({});
    header.resize(40);

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        // The address the caller claims to be loading for. A file that lists roots loads only if
        // this begins with one of them, so an empty address is refused; a file without roots loads
        // with an empty one.
        const char* root;
        int status;
    } cases[] = {
        {"plain", eot({}), "", EMBED_OK},
        {"xor masked", eot(masked), "", EMBED_OK},
        {"version 1", eot(v1), "", EMBED_OK},
        {"version 2.2", eot(v22), "", EMBED_OK},
        {"root matches a prefix", eot(rooted), "http://home.example/fonts/", EMBED_OK},
        {"root elsewhere", eot(rootedElsewhere), "http://home.example/", EMBED_ROOT_MISMATCH},
        {"rooted, no address given", eot(rootedElsewhere), "", EMBED_ROOT_MISMATCH},
        {"compressed", eot(compressed), "", EMBED_DECOMPRESS_FAILED},
        {"bad magic", eot(badMagic), "", EMBED_DATA_INVALID},
        {"truncated", truncated, "", EMBED_DATA_INVALID},
        {"header only", header, "", EMBED_DATA_INVALID},
        {"empty", {}, "", EMBED_DATA_INVALID},
        {"not a font", tol::tools::WriteEot(std::vector<uint8_t>(5000, 0x41)), "", EMBED_DATA_INVALID},
    };
    int n = 0;
    // Each case gets a family name of its own. Loaded fonts stay until TearDown, so a repeated
    // name would give EMBED_FAMILY_EXISTS and hide the status under test.
    for (const auto& c : cases) EXPECT_EQ(Load(c.file, "Case" + std::to_string(n++), c.root), c.status) << c.what;
}

TEST_F(EmbeddedFont, OneFamilyOnceUntilDeleted) {
    const auto file = tol::tools::WriteEot(ttf);
    EmbedRef ref = 0;
    ASSERT_EQ(Load(file, "Twice", "", &ref), EMBED_OK);
    // Twice and TWICE count as the same family, so the second load is refused although the file is
    // valid.
    EXPECT_EQ(Load(file, "TWICE", ""), EMBED_FAMILY_EXISTS);
    FontPtr kept = CreateFont({"Twice", 12, 400, CHARSET_DEFAULT});
    ASSERT_TRUE(kept);
    EXPECT_TRUE(DeleteEmbeddedFont(ref));
    // The first delete used up the reference, so the second finds nothing and says so.
    EXPECT_FALSE(DeleteEmbeddedFont(ref));
    // The deleted reference is removed from the list so that TearDown does not delete it again.
    // The load at the end of the test adds a new one.
    refs.clear();
    // A font made before the delete keeps drawing from the bytes it holds.
    GuardedPicture pic(40, 20);
    DrawText(*kept, pic.picture(), 0, 0, U"ok", kInk);
    EXPECT_GT(pic.inkCount(), 5);
    // With the family gone, CreateFont falls back to another face, and the name is free to be
    // loaded again.
    EXPECT_NE(FontFamily(*CreateFont({"Twice", 12, 400, CHARSET_DEFAULT})), "Twice");
    EXPECT_EQ(Load(file, "Twice", ""), EMBED_OK);
}

TEST_F(EmbeddedFont, RefusesMissingArguments) {
    // A nonzero start shows that the reference is set to 0 even when the arguments are refused.
    EmbedRef ref = 5;
    EXPECT_EQ(LoadEmbeddedFont(ref, nullptr, "Name", ""), EMBED_BAD_ARGUMENT);
    EXPECT_EQ(ref, 0u);
    // The file is valid here; the empty family name alone causes the refusal.
    EXPECT_EQ(Load(tol::tools::WriteEot(ttf), "", ""), EMBED_BAD_ARGUMENT);
}

}  // namespace
