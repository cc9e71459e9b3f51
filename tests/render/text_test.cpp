/*
 * Draws and measures text through CDCTextWriter on in-memory bitmaps and a fake 16-bit surface,
 * then checks pixels, extents, chosen fonts and font cache entries. The fixture sets four global
 * configuration values to one baseline, and single tests change them from there. Several drawing
 * checks work by comparison: the same text is drawn in two ways, each into a fresh bitmap, and the
 * pixel vectors must be equal or differ. A writer holds its drawing context until it is destroyed,
 * so tests that look at what it leaves behind close it in an inner scope first. The font cache is
 * global and outlives each test, so its size is checked as growth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/language.h"
#include "dc_fakes.h"
#include "render/dc.h"
#include "render/font_cache.h"
#include "render/text_writer.h"
#include "tests/support/restore_guard.h"

namespace {

constexpr uint32_t K = kColorKey;

// The configuration values the writer reads, put back after each test.
class TextTest : public ::testing::Test {
protected:
    // Save has to run before the assignments, or the guard would keep the baseline instead of the
    // values that were there before the test.
    void SetUp() override {
        restore.Save(g_languageType, g_serviceType, g_useCharsetTag, g_language);
        g_languageType = 0;
        g_serviceType = ServiceType::Korea;
        g_useCharsetTag = 1;
        g_language = nullptr;
    }

    // A picture of text drawn by fn into a keyed bitmap.
    template <typename Fn>
    static std::vector<uint32_t> Draw(Fn fn, int w = 160, int h = 24) {
        CDCBitmap dc(w, h);
        dc.FillRect(nullptr, 0xFFFF00FF);
        {
            // The inner scope ends the writer before the pixels are copied out. The copy is needed
            // because the bitmap dies when Draw returns.
            CDCTextWriter writer(&dc);
            writer.SetTextColor(0x000000);
            fn(writer);
        }
        return std::vector<uint32_t>(dc.GetBits(), dc.GetBits() + static_cast<size_t>(w) * h);
    }

    // Counts the pixels that differ from the key colour, so it measures drawn strokes without
    // caring about their colour.
    static int Ink(const std::vector<uint32_t>& px) {
        int n = 0;
        for (uint32_t v : px) n += v != K;
        return n;
    }

    tol::test::RestoreGuard restore;
};

TEST_F(TextTest, FindCharsetTagTable) {
    // A tag is a bar and two hex digits in either case. The result is the index of the first tag,
    // or the length when there is none: in "ab|8g|81" the bar at 2 fails on g, and the search goes
    // on to 5. A length of -1 means up to the NUL.
    struct Case {
        std::string text;
        int length;
        int want;
    } cases[] = {
        {"|81abc", 6, 0},   {"ab|81cd", 7, 2}, {"ab|DEx", 6, 2},
        {"ab|dex", 6, 2},   {"ab|dEx", 6, 2},  {"ab|8", 4, 4},                     // cut off by the end
        {"ab|81", 4, 4},                                                           // cut off by the length
        {"ab|8g|81", 8, 5},                                                        // not hex, then a tag
        {"|x|", 3, 3},      {"a|GF", 4, 4},    {std::string("ab\0|81", 6), 6, 6},  // past the NUL
        {"ab|81", -1, 2},   {"", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FindCharsetTag(c.text.data(), c.length), c.want) << c.text;
    // With tags switched off the same text that gave 0 above gives its whole length, 6, so a
    // caller sees a single untagged piece.
    g_useCharsetTag = 0;
    EXPECT_EQ(FindCharsetTag("|81abc", 6), 6);
}

TEST_F(TextTest, SetFontByLanguageAndServiceType) {
    // g_language points at these two locals while the loop runs, so they must outlive every writer
    // made in it.
    CLanguage turkish;
    turkish.SetLanguageFolder("turkish\\", 0x1F);
    CLanguage english;
    english.SetLanguageFolder("english\\", 9);
    struct Case {
        // The first five values are the input, the last three the outcome. With language type 1,
        // type 0 becomes 1, or 6 for the Turkish object, but service type 6 wins over Turkish and
        // gives type 8 at height 14.
        int languageType, serviceType;
        CLanguage* language;
        int type, height;
        int wantType, wantHeight, wantCharset;
    } cases[] = {
        {0, 0, nullptr, 0, 12, 0, 12, 129},   {1, 0, &english, 0, 12, 1, 15, 0},
        {1, 0, &turkish, 0, 12, 6, 15, 162},  {1, 0, nullptr, 0, 12, 1, 15, 0},
        {1, 6, &turkish, 0, 12, 8, 14, 0},    {1, 14, &english, 0, 12, 9, 15, 204},
        {2, 0, nullptr, 0, 12, 2, 12, 128},   {3, 0, nullptr, 0, 12, 3, 12, 134},
        {4, 0, nullptr, 0, 12, 4, 12, 136},   {5, 0, nullptr, 0, 12, 5, 15, 222},
        {6, 0, nullptr, 0, 12, 7, 15, 0},     {6, 12, nullptr, 0, 12, 7, 13, 0},
        {6, 18, nullptr, 0, 12, 7, 13, 0},    {7, 0, nullptr, 0, 12, 10, 15, 163},
        {11, 0, nullptr, 0, 12, 11, 15, 178}, {8, 0, nullptr, 0, 12, 0, 12, 129},
        {1, 0, nullptr, 1, 12, 1, 12, 0},  // only type 0 is adjusted
        {3, 0, nullptr, 9, 12, 9, 12, 204},   {0, 0, nullptr, 15, 12, 15, 12, 0},
        {0, 0, nullptr, 20, 12, 20, 12, 129},  // embedded types draw Hangul with language type 0
        {1, 0, nullptr, 20, 12, 20, 12, 0},
    };
    CDCBitmap dc(4, 4);
    for (const auto& c : cases) {
        g_languageType = c.languageType;
        g_serviceType = static_cast<ServiceType>(c.serviceType);
        g_language = c.language;
        // A new writer for each case reads the globals set just above and carries no font over
        // from the case before.
        CDCTextWriter writer(&dc);
        writer.SetFont(c.type, c.height, true);
        EXPECT_EQ(writer.GetFontType(), c.wantType) << c.languageType << "/" << c.serviceType << "/" << c.type;
        EXPECT_EQ(writer.GetHeight(), c.wantHeight) << c.languageType << "/" << c.serviceType << "/" << c.type;
        EXPECT_EQ(writer.GetCharset(), c.wantCharset) << c.languageType << "/" << c.serviceType << "/" << c.type;
        EXPECT_TRUE(writer.IsBold());
    }
}

TEST_F(TextTest, FontCacheKeepsOneFontPerKey) {
    // The cache may already hold fonts of other tests, so only the growth is checked. That works
    // as long as none of the keys below is in it yet.
    const size_t before = g_fontCache.GetEntries().size();
    FontHandle a = g_fontCache.GetFont(1, 31, 0, false);
    FontHandle b = g_fontCache.GetFont(1, 31, 0, false);
    FontHandle bold = g_fontCache.GetFont(1, 31, 0, true);
    FontHandle hangul = g_fontCache.GetFont(1, 31, 129, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, bold);
    EXPECT_NE(a, hangul);
    EXPECT_TRUE(tol::font::FontIsBold(*bold));
    // Four calls add three entries: plain in charset 0, bold in charset 0 and plain in charset
    // 129. The repeated request adds none.
    EXPECT_EQ(g_fontCache.GetEntries().size(), before + 3);

    // Embedded types keep their size whatever height is asked, one entry per key.
    FontHandle e12 = g_fontCache.GetFont(20, 12, 129, false);
    FontHandle e20 = g_fontCache.GetFont(20, 20, 129, false);
    ASSERT_TRUE(e12 && e20);
    EXPECT_NE(e12, e20);
    EXPECT_EQ(tol::font::FontHeight(*e12), tol::font::FontHeight(*e20));
    EXPECT_EQ(g_fontCache.GetEntries().size(), before + 5);

    const auto& entries = g_fontCache.GetEntries();
    for (size_t i = 1; i < entries.size(); ++i) {
        const auto& p = entries[i - 1];
        const auto& q = entries[i];
        // Entries stay sorted by type, then height, then charset. The last comparison allows
        // equality because bold is left out of the order: the plain and the bold font of 1, 31, 0
        // are neighbours with equal keys here.
        EXPECT_TRUE(p.type < q.type ||
                    (p.type == q.type && (p.height < q.height || (p.height == q.height && p.charset <= q.charset))))
            << i;
    }
}

TEST_F(TextTest, KoreanAndLatinTextInABitmap) {
    // Without tags the text is one piece in the writer's charset, which is 129 for type 0 with
    // language type 0.
    g_useCharsetTag = 0;
    // "한글 Ab" in code page 949
    const std::string text = "\xC7\xD1\xB1\xDB Ab";
    CDCBitmap dc(100, 20);
    dc.FillRect(nullptr, 0xFFFF00FF);
    DCSize size;
    {
        CDCTextWriter writer(&dc);
        writer.SetFont(0, 12, false);
        // The colour has red in its low byte while the bitmap has blue there, so 0x00332211 shows
        // up as 0x00112233 in the pixels.
        writer.SetTextColor(0x00332211);
        writer.GetTextExtent(text.c_str(), -1, &size);
        writer.TextOut(5, 3, text.c_str(), static_cast<int>(text.size()));
    }
    ASSERT_GT(size.cx, 20);
    EXPECT_EQ(size.cy, 12);
    int ink = 0, korean = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint32_t v = dc.GetBits()[y * 100 + x];
            if (v == K) continue;
            // Drawn without smoothing in the colour given, alpha left at 0.
            ASSERT_EQ(v, 0x00112233u) << x << "," << y;
            EXPECT_TRUE(x >= 5 && x < 5 + size.cx + 1 && y >= 3 && y < 3 + size.cy) << x << "," << y;
            ++ink;
            // Counts ink in the left half of the extent, where the two Hangul syllables lie, so
            // Latin letters alone can't satisfy the check.
            korean += x < 5 + size.cx / 2;
        }
    EXPECT_GT(ink, 40);
    EXPECT_GT(korean, 20);

    // The tiles take the text opaque.
    dc.DrawToScreen(0, 0, 100, 20, 0xFFFFFFFF);
    EXPECT_EQ(dc.GetTiles().size(), 1u);
    int opaque = 0;
    // Drawing to the screen sets alpha to 0xFF on text pixels in the bitmap itself. As many opaque
    // pixels as there was ink means no stroke was lost.
    for (int i = 0; i < 100 * 20; ++i) opaque += dc.GetBits()[i] == 0xFF112233;
    EXPECT_EQ(opaque, ink);
}

TEST_F(TextTest, TextOutDrawsEachTaggedPieceInItsCharsetAfterThePreviousOne) {
    // The tags are hexadecimal: 81 is charset 129 and 86 is charset 134. The leading "ab" has no
    // tag and keeps the writer's charset 0.
    const std::string text = "ab|81cd|86ef";
    // Type 1 draws in charset 0, so the pieces in 129 and 134 need faces of their own.
    const auto tagged = Draw([&](CDCTextWriter& w) {
        w.SetFont(1, 12, false);
        w.TextOut(2, 4, text.c_str(), static_cast<int>(text.size()));
    });
    const auto pieces = Draw([&](CDCTextWriter& w) {
        w.SetFont(1, 12, false);
        DCSize ab, cd;
        w.GetTextExtentCharset("ab", 2, &ab, 0);
        w.GetTextExtentCharset("cd", 2, &cd, 129);
        w.TextOutCharset(2, 4, "ab", 2, 0);
        // Each piece starts where the extents of the earlier ones end, measured in their own
        // charsets: x is 2, then 2 + ab.cx, then 2 + ab.cx + cd.cx.
        w.TextOutCharset(2 + ab.cx, 4, "cd", 2, 129);
        w.TextOutCharset(2 + ab.cx + cd.cx, 4, "ef", 2, 134);
    });
    // The same pieces all in the writer's charset look different.
    const auto plain = Draw([&](CDCTextWriter& w) {
        w.SetFont(1, 12, false);
        w.TextOutCharset(2, 4, "abcdef", 6, 0);
    });
    EXPECT_GT(Ink(tagged), 20);
    EXPECT_EQ(tagged, pieces);
    EXPECT_NE(tagged, plain);
    for (int charset : {0, 129, 134}) {
        bool found = false;
        for (const auto& e : g_fontCache.GetEntries())
            found = found || (e.type == 1 && e.height == 12 && e.charset == charset && !e.bold);
        EXPECT_TRUE(found) << charset;
    }
}

TEST_F(TextTest, TagsSelectCharsetsAndCutTagsAreText) {
    // "한" in code page 949: a Hangul syllable after the tag, two Latin-1 letters without it.
    const std::string hangul = "\xC7\xD1";
    // A negative charset goes through TextOut, which reads tags. Any other goes through
    // TextOutCharset, which draws the bar and digits as letters.
    auto draw = [&](const std::string& t, int charset = -1) {
        return Draw([&](CDCTextWriter& w) {
            w.SetFont(1, 12, false);
            if (charset < 0)
                w.TextOut(0, 0, t.c_str(), static_cast<int>(t.size()));
            else
                w.TextOutCharset(0, 0, t.c_str(), static_cast<int>(t.size()), charset);
        });
    };
    EXPECT_EQ(draw("|81" + hangul), draw(hangul, 129));
    EXPECT_NE(draw("|81" + hangul), draw(hangul, 0));
    EXPECT_EQ(draw("|DEab"), draw("|deab"));
    EXPECT_EQ(draw("|DEab"), draw("ab", 222));
    EXPECT_EQ(draw("ab|8"), draw("ab|8", 0));
    EXPECT_EQ(draw("a|zzb"), draw("a|zzb", 0));
    // The cut tag is drawn as four characters, so it must leave more ink than "ab" alone.
    EXPECT_GT(Ink(draw("ab|8")), Ink(draw("ab", 0)));

    g_useCharsetTag = 0;
    EXPECT_EQ(draw("|81" + hangul), draw("|81" + hangul, 0));
    EXPECT_NE(draw("|81" + hangul), draw(hangul, 129));
}

TEST_F(TextTest, ExtentsAddTheTaggedParts) {
    CDCBitmap dc(4, 4);
    CDCTextWriter w(&dc);
    w.SetFont(0, 12, false);
    DCSize whole, ab, cd, none;
    // The piece before the tag is measured in 129 and the one after it in 134. Widths add up,
    // while the height is that of the taller piece.
    w.GetTextExtent("ab|86cd", 7, &whole);
    w.GetTextExtentCharset("ab", 2, &ab, 129);
    w.GetTextExtentCharset("cd", 2, &cd, 134);
    EXPECT_EQ(whole.cx, ab.cx + cd.cx);
    EXPECT_EQ(whole.cy, std::max(ab.cy, cd.cy));
    w.GetTextExtent("", 0, &none);
    EXPECT_EQ(none.cx, 0);
    // A NUL ends the text before the length does.
    DCSize cut;
    w.GetTextExtent(std::string("ab\0cd", 5).c_str(), 5, &cut);
    w.GetTextExtentCharset("ab", 2, &ab, 129);
    EXPECT_EQ(cut.cx, ab.cx);
}

// The second writer reads the current font before any SetFont of its own, so it sees what the
// first one's destructor left selected.
TEST_F(TextTest, WriterPutsBackTheDCsFont) {
    CDCBitmap dc(40, 20);
    FontHandle before;
    {
        CDCTextWriter w(&dc);
        before = w.GetDC()->GetCurrentFont();
        w.SetFont(1, 12, false);
        w.TextOut(0, 0, "x", 1);
        EXPECT_NE(w.GetDC()->GetCurrentFont(), before);
    }
    CDCTextWriter again(&dc);
    EXPECT_EQ(again.GetDC()->GetCurrentFont(), before);
}

TEST_F(TextTest, TextOnASixteenBitSurfaceLocksOnceAndPacksTheColour) {
    auto owned = std::make_unique<tol::test::FakeSurface>(40, 16, -1, 16);
    // The reference stays valid after the move below, since moving the pointer hands over
    // ownership and leaves the surface object where it is.
    tol::test::FakeSurface& s = *owned;
    CDCSurface dc(std::move(owned));
    {
        CDCTextWriter w(&dc);
        ASSERT_NE(w.GetDC(), nullptr);
        EXPECT_TRUE(s.locked);
        w.SetFont(0, 12, false);
        // Red sits in the low byte of the given colour and in the top five bits of the 16-bit
        // pixel, hence 0xF800 below.
        w.SetTextColor(0x0000FF);  // red
        w.TextOut(1, 1, "Hi", 2);
        CDCTextWriter second(&dc);  // the surface is busy
        EXPECT_EQ(second.GetDC(), nullptr);
    }
    EXPECT_FALSE(s.locked);
    EXPECT_EQ(s.locks, 1);
    EXPECT_EQ(s.unlocks, 1);
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint16_t v = s.Get16(x, y);
            EXPECT_TRUE(v == 0 || v == 0xF800);
            ink += v == 0xF800;
        }
    EXPECT_GT(ink, 8);

    s.failLock = true;
    // A failed lock leaves the writer without a drawing context. Its calls must still be harmless,
    // and the extent must overwrite the 5 by 5 it was handed with a width of 0.
    CDCTextWriter none(&dc);
    EXPECT_EQ(none.GetDC(), nullptr);
    none.SetFont(0, 12, false);
    none.TextOut(0, 0, "Hi", 2);
    DCSize size{5, 5};
    none.GetTextExtent("Hi", 2, &size);
    EXPECT_EQ(size.cx, 0);
}

TEST_F(TextTest, ABitmapWithoutPixelsStillTakesText) {
    // Measuring needs a font and a context but no pixels, so the width is positive even for a 0 by
    // 0 bitmap.
    CDCBitmap dc(0, 0);
    CDCTextWriter w(&dc);
    ASSERT_NE(w.GetDC(), nullptr);
    w.SetFont(0, 12, false);
    w.TextOut(0, 0, "Hi", 2);
    DCSize size;
    w.GetTextExtent("Hi", 2, &size);
    EXPECT_GT(size.cx, 0);
}

}  // namespace
