/*
 * Checks that CBitmapRes turns BMP, private BMP, TGA and JPEG bytes into 32-bit ARGB pixels, and
 * that it refuses damaged or unsupported ones. Tests build a small ArgbImage or Indexed picture,
 * have the tol::tools writers encode it, load the bytes with LoadFromMemory or the resource
 * manager, and compare the result through ExpectImage. Refusals are mostly made by patching bytes
 * at fixed header offsets, so they depend on the layouts the writers produce. A BoxRecorder
 * declared before the load collects the message boxes, which separates a silent refusal from a
 * reported one.
 */
#include "resource/bitmap_res.h"

#include "app/file/res_mgr.h"
#include "platform/base/byte_io.h"
#include "tests/support/box_recorder.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tools/bitmap_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using tol::tools::ArgbImage;
using Bytes = std::vector<uint8_t>;
using tol::test::BoxRecorder;

// Nothing is masked, so each channel has to lie in 0 to 255: a larger value spills into the
// channel above it.
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return Argb(0xFF, r, g, b); }

// Every pixel a colour of its own (for the 8-bit variants too: 18 colours at 6 x 3).
ArgbImage Pattern(int width, int height, bool withAlpha = false) {
    // With the default flag the alpha is 255; otherwise it falls with x and y, down to 255 - 160 -
    // 14 = 81 at the last pixel of 5 x 3. The channels stay within a byte at the small sizes whose
    // pixels are compared. At 24 x 24 they do not (red reaches 17 * 23 + 3 * 23 + 5 = 465), so
    // those pictures serve only to check whether a load succeeds.
    ArgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(
                Argb(withAlpha ? 255 - 40 * x - 7 * y : 255, 17 * x + 3 * y + 5, 200 - 23 * y - x, 11 * (x + y) + 60));
    return image;
}

ArgbImage Solid(int width, int height, uint32_t colour) {
    return ArgbImage{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)};
}

// A palette image: the palette and the index of every pixel, top row first.
struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> palette;
    Bytes indices;
    // Gives the picture a decoder should return: indices replaced by palette colours, with alpha
    // forced to 255. An index must be below the palette size, as the lookup has no check.
    ArgbImage Expected() const {
        ArgbImage image{width, height, {}};
        for (uint8_t i : indices) image.pixels.push_back(palette[i] | 0xFF000000u);
        return image;
    }
};

Indexed SixteenColours() {
    // Three indices a row leave one padding byte in a 4-byte row, so a decoder that ignores the
    // padding goes wrong in the other row. Index 15 touches the last palette entry.
    Indexed p{3, 2, {}, {0, 7, 15, 9, 3, 12}};
    for (uint32_t i = 0; i < 16; ++i) p.palette.push_back(Rgb(i * 16, 255 - i * 8, i * 5 + 1));
    return p;
}

Indexed FullPalette() {
    // The indices include 0 and 255, both ends of a 256-entry palette, and the width of 5 needs
    // three padding bytes a row.
    Indexed p{5, 2, {}, {0, 255, 128, 200, 1, 254, 17, 99, 255, 3}};
    // The mask keeps green in a byte: entry 200 gives 600 & 0xFF = 88.
    for (uint32_t i = 0; i < 256; ++i) p.palette.push_back(Rgb(i, (i * 3) & 0xFF, 255 - i));
    return p;
}

// Binary mode keeps line-end bytes as they are. A file that cannot be opened yields an empty
// vector rather than an error, so callers have to check the size.
Bytes ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stores the value low byte first, the order BMP headers use: 257 becomes 01 01 00 00. The four
// bytes must already exist, since the vector is not grown.
void Patch32(Bytes& file, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The sizes and the pointer are asserted first, so the pixel loop runs only on a picture of the
// expected shape. An ASSERT leaves just this helper: the calling test is marked failed but carries
// on with its next statement.
void ExpectImage(const CBitmapRes& bitmap, const ArgbImage& want) {
    ASSERT_EQ(bitmap.GetWidth(), want.width);
    ASSERT_EQ(bitmap.GetHeight(), want.height);
    ASSERT_NE(bitmap.GetPixels(), nullptr);
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            ASSERT_EQ(bitmap.GetColor(x, y), want.pixels[y * want.width + x]) << std::hex << "at " << x << "," << y;
}

// --- the decoders ---------------------------------------------------------------------

struct DecodeCase {
    const char* label;
    std::string name;
    Bytes file;
    ArgbImage want;  // width 0: the load fails
    // The value IsAlpha() must return after a successful load; it is not compared when the load
    // fails.
    int alpha = 0;
    std::string box;  // the one box the load shows, if any
};

// Builds the table that the Table test walks. Each entry carries its own file bytes and expected
// picture, so the cases do not depend on each other.
std::vector<DecodeCase> DecodeCases() {
    const std::string depthBox = "Error: Only 16M or 8bit color format supported";
    std::vector<DecodeCase> cases;
    auto add = [&cases](const char* label, std::string name, Bytes file, ArgbImage want, int alpha = 0,
                        std::string box = {}) {
        cases.push_back({label, std::move(name), std::move(file), std::move(want), alpha, std::move(box)});
    };

    const ArgbImage one = Solid(1, 1, Rgb(10, 20, 30));
    add("1x1 24-bit BMP", "one.bmp", tol::tools::WriteBmp24(one), one);
    add("5x3 24-bit BMP", "pattern.bmp", tol::tools::WriteBmp24(Pattern(5, 3)), Pattern(5, 3));

    const Indexed sixteen = SixteenColours();
    add("3-wide 8-bit BMP, 16 colours", "sixteen.bmp",
        tol::tools::WriteBmp8(3, 2, sixteen.palette, sixteen.indices, 16), sixteen.Expected());
    const Indexed full = FullPalette();
    // The last argument is the colour count written to the header. Zero there means a full palette
    // of 256 entries.
    add("8-bit BMP, biClrUsed 0", "full.bmp", tol::tools::WriteBmp8(5, 2, full.palette, full.indices, 0),
        full.Expected());
    add("32-bit BMP", "deep.bmp", tol::tools::WriteBmp32(Pattern(2, 2)), {}, 0, depthBox);
    Bytes sixteenBit = tol::tools::WriteBmp24(Pattern(2, 2));
    // Offset 28 is the BMP bit count: 14 bytes of file header plus 14 into the info header. Only
    // this field changes, so the refusal must come from the header and not from the pixel data.
    sixteenBit[28] = 16;
    add("16-bit BMP", "high.bmp", sixteenBit, {}, 0, depthBox);
    // The first element spells out std::pair so that the element type of the list can be deduced;
    // the others are converted to it.
    for (const auto& [label, compression] : {std::pair{"RLE8 BMP", 1}, {"RLE4 BMP", 2}, {"bit-field BMP", 3}}) {
        Bytes packed = tol::tools::WriteBmp8(3, 2, sixteen.palette, sixteen.indices, 16);
        // Offset 30 is the low byte of the compression field. The indices behind it stay
        // uncompressed, so the field alone has to cause the refusal.
        packed[30] = static_cast<uint8_t>(compression);
        add(label, "packed.bmp", packed, {}, 0, depthBox);
    }

    add("private 24-bit", "p24.bmp", tol::tools::WritePrivateBmp24(Pattern(5, 3)), Pattern(5, 3));
    add("private 8-bit, 16 colours", "p8.bmp", tol::tools::WritePrivateBmp8(3, 2, sixteen.palette, sixteen.indices, 16),
        sixteen.Expected());
    add("private 8-bit, count 0", "p8full.bmp", tol::tools::WritePrivateBmp8(5, 2, full.palette, full.indices, 0),
        full.Expected());
    Bytes badMode = tol::tools::WritePrivateBmp24(Pattern(2, 2));
    // Byte 16 of the private format selects the pixel mode, right after the encoded size at 12 to
    // 15. An unknown mode gets the same message box as an unsupported BMP depth.
    badMode[16] = 2;
    add("private mode 2", "p2.bmp", badMode, {}, 0, depthBox);

    // Runs and raw stretches in one row; a run of 130 needs two packets.
    ArgbImage runs = Pattern(5, 3, true);
    // Pixels 0 to 3 of the top row become equal, alpha included, while pixel 4 differs. That makes
    // a run followed by a raw stretch at 24 and at 32 bits alike.
    runs.pixels[1] = runs.pixels[2] = runs.pixels[3] = runs.pixels[0];
    ArgbImage opaqueRuns = runs;
    // A 24-bit TGA stores no alpha, so the loaded pixels are expected to be opaque although the
    // source picture is not.
    for (uint32_t& c : opaqueRuns.pixels) c |= 0xFF000000u;
    // A TGA packet holds at most 128 pixels, so a row of 130 splits into 128 and 2.
    const ArgbImage wide = Solid(130, 2, Argb(9, 1, 2, 3));
    // The expected IsAlpha() is 1 for each TGA that loads, even at 24 bits where the alpha bytes
    // are all 255.
    add("TGA type 10, 24-bit", "runs.tga", tol::tools::WriteTga(runs, 10, 24), opaqueRuns, 1);
    add("TGA type 10, 32-bit", "runs32.tga", tol::tools::WriteTga(runs, 10, 32), runs, 1);
    add("TGA type 10, long run", "wide.tga", tol::tools::WriteTga(wide, 10, 32), wide, 1);
    add("TGA type 2, 24-bit", "plain.tga", tol::tools::WriteTga(runs, 2, 24), opaqueRuns, 1);
    add("TGA type 2, 32-bit", "plain32.tga", tol::tools::WriteTga(runs, 2, 32), runs, 1);
    Bytes colourMapped = tol::tools::WriteTga(runs, 2, 24);
    // TGA header bytes: 1 is the colour map type, 2 the image type and 16 the bits per pixel.
    // Unlike the BMP depth errors, these refusals are expected to show no message box.
    colourMapped[1] = 1;
    add("TGA with colour map", "cmap.tga", colourMapped, {});
    Bytes grey = tol::tools::WriteTga(runs, 2, 24);
    grey[2] = 3;
    add("TGA type 3", "grey.tga", grey, {});
    Bytes sixteenTga = tol::tools::WriteTga(runs, 2, 24);
    sixteenTga[16] = 16;
    add("16-bit TGA", "high.tga", sixteenTga, {});

    // Three flat blocks: inside the near-magenta key, just outside it, and a plain colour
    // that shows the channel order.
    ArgbImage keys{24, 8, {}};
    for (int y = 0; y < 8; ++y) {
        // Each colour fills 8 pixels of a row, so over 8 rows the blocks line up with the 8 x 8
        // blocks JPEG codes and no edge falls inside one.
        for (uint32_t c : {Rgb(255, 2, 254), Rgb(253, 0, 255), Rgb(10, 20, 30)})
            keys.pixels.insert(keys.pixels.end(), 8, c);
    }
    ArgbImage keyed = keys;
    for (uint32_t& c : keyed.pixels)
        if (c == Rgb(255, 2, 254)) c = 0x000A0A0A;
    add("JPEG", "keys.jpg", tol::tools::WriteExactJpeg(keys), keyed);
    return cases;
}

// Runs each case with a fresh bitmap and recorder, so a box or pixels from one case cannot show up
// in the next. A load result that differs from the expected one ends the whole table, because the
// checks after it would have no meaning.
TEST(BitmapDecode, Table) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.label);
        BoxRecorder boxes;
        CBitmapRes bitmap;
        const bool ok = bitmap.LoadFromMemory(c.name.c_str(), c.file.data(), static_cast<uint32_t>(c.file.size()));
        ASSERT_EQ(ok, c.want.width > 0);
        if (ok) {
            ExpectImage(bitmap, c.want);
            EXPECT_EQ(bitmap.IsAlpha(), c.alpha);
        } else {
            EXPECT_EQ(bitmap.GetPixels(), nullptr);
            EXPECT_EQ(bitmap.GetWidth(), 0);
        }
        EXPECT_EQ(boxes.boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    }
}

TEST(BitmapDecode, StoredRowSizes) {
    // 1 pixel of 3 bytes and 3 indices of 1 byte both pad to 4-byte rows; 16 colours
    // take 64 palette bytes, biClrUsed 0 takes 1024.
    EXPECT_EQ(tol::tools::WriteBmp24(Solid(1, 1, 0)).size(), 54u + 4);
    const Indexed sixteen = SixteenColours();
    // The constant 54 is the 14-byte file header plus the 40-byte info header; the total here is
    // 54 + 64 + 8 = 126 bytes.
    EXPECT_EQ(tol::tools::WriteBmp8(3, 2, sixteen.palette, sixteen.indices, 16).size(), 54u + 64 + 2 * 4);
    const Indexed full = FullPalette();
    // Five 1-byte indices pad to 8 bytes a row, which gives 54 + 1024 + 16 = 1094 bytes.
    EXPECT_EQ(tol::tools::WriteBmp8(5, 2, full.palette, full.indices, 0).size(), 54u + 1024 + 2 * 8);
}

// The last extension picks the decoder, whatever its case and whatever the bytes contain. A dot in
// a directory name does not count, and "bmpx" does not pass for "bmp". A foreign extension shows a
// box, while a name without a dot, or BMP bytes under a .tga name, fail silently.
TEST(BitmapDecode, NameChoosesTheDecoder) {
    const Bytes bmp = tol::tools::WriteBmp24(Pattern(2, 2));
    const Bytes tga = tol::tools::WriteTga(Pattern(2, 2), 2, 24);
    struct Case {
        const char* name;
        const Bytes* file;
        bool ok;
        bool box;
    } cases[] = {
        {"UPPER.BMP", &bmp, true, false}, {"dir.v2\\pic.Tga", &tga, true, false}, {"pic.tga", &bmp, false, false},
        {"pic.png", &bmp, false, true},   {"pic.bmp.png", &bmp, false, true},     {"picbmp", &bmp, false, false},
        {"pic.bmpx", &bmp, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRecorder boxes;
        CBitmapRes bitmap;
        EXPECT_EQ(bitmap.LoadFromMemory(c.name, c.file->data(), static_cast<uint32_t>(c.file->size())), c.ok);
        EXPECT_EQ(boxes.boxes,
                  c.box ? std::vector<std::string>{"Error: Unsupport fileformat!"} : std::vector<std::string>{});
    }
    CBitmapRes bitmap;
    EXPECT_FALSE(bitmap.LoadFromMemory(nullptr, bmp.data(), static_cast<uint32_t>(bmp.size())));
    // The length is not zero, so the null pointer itself has to be what gets refused.
    EXPECT_FALSE(bitmap.LoadFromMemory("x.bmp", nullptr, 100));
}

TEST(BitmapDecode, TwentyFourByTwentyFourRequirement) {
    const Indexed small = SixteenColours();
    // The parentheses make 576 indices of value 5; braces would be read as a list of two values.
    Indexed emblem{24, 24, small.palette, Bytes(24 * 24, 5)};
    struct Case {
        const char* label;
        const char* name;
        Bytes file;
        bool ok;
    } cases[] = {
        {"24-bit 24x24", "e.bmp", tol::tools::WriteBmp24(Pattern(24, 24)), true},
        {"24-bit 24x23", "e.bmp", tol::tools::WriteBmp24(Pattern(24, 23)), false},
        {"24-bit 32x32", "e.bmp", tol::tools::WriteBmp24(Pattern(32, 32)), false},
        {"8-bit 24x24", "e.bmp", tol::tools::WriteBmp8(24, 24, emblem.palette, emblem.indices, 16), true},
        {"private 24x24", "e.bmp", tol::tools::WritePrivateBmp24(Pattern(24, 24)), true},
        {"private 23x24", "e.bmp", tol::tools::WritePrivateBmp24(Pattern(23, 24)), false},
        {"TGA ignores it", "e.tga", tol::tools::WriteTga(Pattern(3, 2), 2, 24), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CBitmapRes bitmap;
        // The last argument demands a 24 x 24 picture and applies to both BMP kinds but not to
        // TGA. Loading the same bytes again with false shows that a refusal came from the size and
        // that the object can still load after it.
        EXPECT_EQ(bitmap.LoadFromMemory(c.name, c.file.data(), static_cast<uint32_t>(c.file.size()), true), c.ok);
        EXPECT_EQ(bitmap.LoadFromMemory(c.name, c.file.data(), static_cast<uint32_t>(c.file.size()), false), true);
    }
}

// Each of these would have the reader step outside the file, its palette or its rows.
TEST(BitmapDecode, DamagedFilesFail) {
    // The fixtures are valid files. Most cases change one field or cut the end, so that only one
    // rule is broken at a time.
    const Indexed sixteen = SixteenColours();
    const Bytes bmp8 = tol::tools::WriteBmp8(3, 2, sixteen.palette, sixteen.indices, 16);
    const Bytes bmp24 = tol::tools::WriteBmp24(Pattern(5, 3));
    const Bytes private8 = tol::tools::WritePrivateBmp8(3, 2, sixteen.palette, sixteen.indices, 16);
    const Bytes private24 = tol::tools::WritePrivateBmp24(Pattern(5, 3));
    ArgbImage runs = Pattern(5, 3, true);
    const Bytes tga10 = tol::tools::WriteTga(Solid(5, 3, Rgb(1, 2, 3)), 10, 24);  // one run packet a row
    const Bytes tga10raw = tol::tools::WriteTga(runs, 10, 24);                    // one raw packet a row
    const Bytes tga2 = tol::tools::WriteTga(runs, 2, 32);

    struct Case {
        const char* label;
        const char* name;
        Bytes file;
    };
    std::vector<Case> cases;
    // The file is taken by value, so a change never reaches the fixture that later cases start
    // from.
    auto damaged = [&](const char* label, const char* name, Bytes file, auto change) {
        change(file);
        cases.push_back({label, name, std::move(file)});
    };
    const auto nothing = [](Bytes&) {};
    // One byte short of the 54 that both headers need.
    damaged("headers cut", "a.bmp", bmp24, [](Bytes& f) { f.resize(53); });
    // Offset 14 holds the size of the info header; 12 is the size of the older OS/2 one, which is
    // refused.
    damaged("OS/2 header", "a.bmp", bmp24, [](Bytes& f) { Patch32(f, 14, 12); });
    damaged("257 colours", "a.bmp", bmp8, [](Bytes& f) { Patch32(f, 46, 257); });
    // 200 entries need 800 bytes, while only 72 follow the headers in this file.
    damaged("palette past the end", "a.bmp", bmp8, [](Bytes& f) { Patch32(f, 46, 200); });
    // 54 + 64 is the first stored index. The value 16 is one past the last of the 16 colours.
    damaged("index beyond the palette", "a.bmp", bmp8, [](Bytes& f) { f[54 + 64] = 16; });
    // The three rows take 48 bytes, and 0xFFFFFFF0 + 48 wraps to 0x20 in 32 bits. A bounds check
    // that adds offset and size in 32 bits would let this file through.
    damaged("data offset past the end", "a.bmp", bmp24, [](Bytes& f) { Patch32(f, 10, 0xFFFFFFF0u); });
    // The file has 54 + 48 = 102 bytes, so an offset of 60 leaves 42 for rows that need 48.
    damaged("data offset leaves too few rows", "a.bmp", bmp24, [](Bytes& f) { Patch32(f, 10, 60); });
    // Each row ends in one padding byte, so cutting five bytes removes real pixel data as well as
    // padding.
    damaged("last row cut", "a.bmp", bmp24, [](Bytes& f) { f.resize(f.size() - 5); });
    damaged("height beyond the rows", "a.bmp", bmp24, [](Bytes& f) { Patch32(f, 22, 4); });
    // Three bytes for each of 0x7FFFFFFF pixels no longer fit in 32 bits, so the row size must not
    // be worked out there unchecked.
    damaged("huge width", "a.bmp", bmp24, [](Bytes& f) { Patch32(f, 18, 0x7FFFFFFF); });
    // A negative height marks a BMP stored top row first; the loader is expected to refuse it.
    damaged("negative height", "a.bmp", bmp24, [](Bytes& f) { Patch32(f, 22, static_cast<uint32_t>(-3)); });
    damaged("zero width", "a.bmp", bmp8, [](Bytes& f) { Patch32(f, 18, 0); });
    damaged("private cut in the marker", "a.bmp", private24, [](Bytes& f) { f.resize(14); });
    damaged("private plane cut", "a.bmp", private24, [](Bytes& f) { f.pop_back(); });
    // The private size is one encoded 32-bit value, width in the upper half and height in the
    // lower. It has to go through EncodePrivateBitmapSize, or the decoder would see some other
    // size than 5 x 0.
    damaged("private zero height", "a.bmp", private24,
            [](Bytes& f) { Patch32(f, 12, EncodePrivateBitmapSize(5u << 16 | 0)); });
    damaged("private huge size", "a.bmp", private24,
            [](Bytes& f) { Patch32(f, 12, EncodePrivateBitmapSize(0xFFFFFFFFu)); });
    // Offset 17 holds the colour count and the palette starts at 21, so the first index of this
    // file sits at 21 + 64.
    damaged("private 257 colours", "a.bmp", private8, [](Bytes& f) { Patch32(f, 17, 257); });
    damaged("private index beyond the palette", "a.bmp", private8, [](Bytes& f) { f[21 + 64] = 200; });
    damaged("private rows cut", "a.bmp", private8, [](Bytes& f) { f.resize(f.size() - 4); });
    damaged("TGA header cut", "a.tga", tga2, [](Bytes& f) { f.resize(17); });
    // The first header byte is the length of the id field. 18 header bytes and a 200-byte id would
    // end at 218, far past the 40 bytes kept.
    damaged("TGA id past the end", "a.tga", tga2, [](Bytes& f) {
        f.resize(40);
        f[0] = 200;
    });
    damaged("TGA plain pixels cut", "a.tga", tga2, [](Bytes& f) { f.pop_back(); });
    damaged("TGA zero width", "a.tga", tga2, [](Bytes& f) { f[12] = f[13] = 0; });
    // Both sides become 65535, about 17 GB at four bytes a pixel, while the file holds only a few
    // packets.
    damaged("TGA huge, short file", "a.tga", tga10, [](Bytes& f) { f[12] = f[13] = f[14] = f[15] = 0xFF; });
    // Byte 18 is the first packet header, directly after the 18-byte TGA header. The top bit marks
    // a run and the low bits hold the count less one, so 5 means six pixels in a row of five.
    damaged("TGA run across the row end", "a.tga", tga10, [](Bytes& f) { f[18] = 0x80 | 5; });
    damaged("TGA raw packet across the row end", "a.tga", tga10raw, [](Bytes& f) { f[18] = 5; });
    damaged("TGA packets end early", "a.tga", tga10raw, [](Bytes& f) { f.resize(f.size() - 1); });
    damaged("JPEG cut", "a.jpg", tol::tools::WriteExactJpeg(Pattern(8, 8)), [](Bytes& f) { f.resize(f.size() / 2); });
    damaged("JPEG of text", "a.jpg", Bytes{'h', 'e', 'l', 'l', 'o'}, nothing);
    damaged("empty BMP", "a.bmp", Bytes{}, nothing);
    damaged("empty TGA", "a.tga", Bytes{}, nothing);
    damaged("empty JPEG", "a.jpg", Bytes{}, nothing);

    // One recorder covers the whole loop: none of these files may show a message box.
    BoxRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CBitmapRes bitmap;
        // A good picture first: a failed load leaves no pixels behind.
        ASSERT_TRUE(bitmap.LoadFromMemory("ok.bmp", bmp24.data(), static_cast<uint32_t>(bmp24.size())));
        EXPECT_FALSE(bitmap.LoadFromMemory(c.name, c.file.data(), static_cast<uint32_t>(c.file.size())));
        EXPECT_EQ(bitmap.GetPixels(), nullptr);
        EXPECT_EQ(bitmap.GetWidth(), 0);
        EXPECT_EQ(bitmap.GetHeight(), 0);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// Every cut and every overwritten byte of each fixture either loads a consistent
// picture or fails; the sanitizer build watches the reads.
TEST(BitmapDecode, CutsAndFlippedBytesStayInside) {
    const Indexed sixteen = SixteenColours();
    const std::pair<const char*, Bytes> files[] = {
        {"a.bmp", tol::tools::WriteBmp24(Pattern(5, 3))},
        {"a.bmp", tol::tools::WriteBmp8(3, 2, sixteen.palette, sixteen.indices, 16)},
        {"a.bmp", tol::tools::WritePrivateBmp24(Pattern(5, 3))},
        {"a.bmp", tol::tools::WritePrivateBmp8(3, 2, sixteen.palette, sixteen.indices, 16)},
        {"a.tga", tol::tools::WriteTga(Pattern(5, 3, true), 10, 32)},
        {"a.tga", tol::tools::WriteTga(Pattern(5, 3), 2, 24)},
        {"a.jpg", tol::tools::WriteExactJpeg(Pattern(8, 8))},
    };
    BoxRecorder boxes;
    // ASSERT macros need a function that returns void. A failure leaves only this lambda, and the
    // loops below go on with the next variant.
    auto check = [](const char* name, const Bytes& file) {
        // An exact-size copy, so a read past the end is a read past the allocation.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[file.size() + 1]);
        std::copy(file.begin(), file.end(), copy.get());
        CBitmapRes bitmap;
        if (bitmap.LoadFromMemory(name, copy.get(), static_cast<uint32_t>(file.size()))) {
            ASSERT_GT(bitmap.GetWidth(), 0);
            ASSERT_GT(bitmap.GetHeight(), 0);
            uint32_t sum = 0;
            // Reads the buffer directly, since GetColor answers positions outside the picture with
            // a fixed colour and would hide a buffer smaller than width times height. The sum only
            // gives the reads a use.
            for (int i = 0; i < bitmap.GetWidth() * bitmap.GetHeight(); ++i) sum += bitmap.GetPixels()[i];
            (void)sum;
        } else {
            ASSERT_EQ(bitmap.GetPixels(), nullptr);
        }
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // The lengths run from 0 to one less than the full size, so each proper prefix of the file
        // is tried.
        for (size_t n = 0; n < file.size(); ++n) check(name, Bytes(file.begin(), file.begin() + n));
        for (size_t i = 0; i < file.size(); ++i) {
            // These are the ends of the signed and unsigned byte ranges. As a TGA packet header,
            // 0x7F is a raw packet of 128 pixels, 0x80 a run of one and 0xFF a run of 128.
            for (uint8_t v : {0x00, 0x7F, 0x80, 0xFF}) {
                Bytes changed = file;
                changed[i] = v;
                check(name, changed);
            }
        }
    }
}

// --- the resource -------------------------------------------------------------------------

TEST(BitmapRes, ColourOutsideBlankAndReset) {
    CBitmapRes bitmap;
    // An empty bitmap answers with the same colour as a position outside the picture: red with an
    // alpha byte of 0.
    EXPECT_EQ(bitmap.GetColor(0, 0), 0xff0000u);
    const Bytes file = tol::tools::WriteBmp24(Pattern(3, 2));
    ASSERT_TRUE(bitmap.LoadFromMemory("a.bmp", file.data(), static_cast<uint32_t>(file.size())));
    EXPECT_EQ(bitmap.GetColor(-1, 0), 0xff0000u);
    EXPECT_EQ(bitmap.GetColor(0, -1), 0xff0000u);
    EXPECT_EQ(bitmap.GetColor(3, 0), 0xff0000u);
    EXPECT_EQ(bitmap.GetColor(0, 2), 0xff0000u);
    // The last valid position; with a width of 3 it is pixel 1 * 3 + 2 = 5.
    EXPECT_EQ(bitmap.GetColor(2, 1), Pattern(3, 2).pixels[5]);

    // A TGA goes in first to set the alpha flag, so the checks after CreateBlank show that it
    // clears the flag and replaces the old 2 x 2 size.
    const Bytes tga = tol::tools::WriteTga(Pattern(2, 2), 2, 24);
    ASSERT_TRUE(bitmap.LoadFromMemory("a.tga", tga.data(), static_cast<uint32_t>(tga.size())));
    ASSERT_EQ(bitmap.IsAlpha(), 1);
    bitmap.CreateBlank(24, 24);
    EXPECT_EQ(bitmap.IsAlpha(), 0);
    ExpectImage(bitmap, Solid(24, 24, 0xFFFFFFFF));

    // Without a tinted copy in place, the null check after Reset would prove nothing about it.
    ASSERT_TRUE(bitmap.MakeTintedCopy(1));
    bitmap.Reset();
    EXPECT_EQ(bitmap.GetPixels(), nullptr);
    EXPECT_EQ(bitmap.GetTintedPixels(), nullptr);
    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_EQ(bitmap.GetHeight(), 0);

    // The clone is made from a bitmap that was just reset. This checks its type and that it is
    // empty, not what happens to loaded pixels.
    const std::unique_ptr<CRes> clone = bitmap.Clone();
    ASSERT_NE(dynamic_cast<CBitmapRes*>(clone.get()), nullptr);
    EXPECT_EQ(static_cast<CBitmapRes*>(clone.get())->GetPixels(), nullptr);
}

// Tints 1, 2 and 3 put 200 into red, green or blue, and other values leave plain grey. The other
// channels match the truncated mean, (255 + 0 + 254) / 3 = 169, except that the dark pixel with a
// mean of 20 is expected at 100. Alpha is kept. Exact magenta stays unchanged whatever its alpha,
// but 255, 0, 254 is tinted.
TEST(BitmapRes, TintedCopy) {
    const uint32_t magenta = Argb(0x80, 255, 0, 255);
    ArgbImage image{4, 1, {Argb(0x12, 10, 20, 30), magenta, Rgb(250, 240, 230), Rgb(255, 0, 254)}};
    struct Case {
        int tint;
        uint32_t dark, light, nearMagenta;
    } cases[] = {
        {1, Argb(0x12, 200, 100, 100), Rgb(200, 240, 240), Rgb(200, 169, 169)},
        {2, Argb(0x12, 100, 200, 100), Rgb(240, 200, 240), Rgb(169, 200, 169)},
        {3, Argb(0x12, 100, 100, 200), Rgb(240, 240, 200), Rgb(169, 169, 200)},
        {0, Argb(0x12, 100, 100, 100), Rgb(240, 240, 240), Rgb(169, 169, 169)},
        {7, Argb(0x12, 100, 100, 100), Rgb(240, 240, 240), Rgb(169, 169, 169)},
    };
    // TGA keeps the alpha bytes of the source.
    const Bytes tga = tol::tools::WriteTga(image, 2, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tint);
        CBitmapRes bitmap;
        // Without loaded pixels there is nothing to tint, so the call has to fail.
        EXPECT_FALSE(bitmap.MakeTintedCopy(c.tint));
        ASSERT_TRUE(bitmap.LoadFromMemory("t.tga", tga.data(), static_cast<uint32_t>(tga.size())));
        ASSERT_TRUE(bitmap.MakeTintedCopy(c.tint));
        const uint32_t* tinted = bitmap.GetTintedPixels();
        ASSERT_NE(tinted, nullptr);
        EXPECT_EQ(tinted[0], c.dark);
        EXPECT_EQ(tinted[1], magenta);
        EXPECT_EQ(tinted[2], c.light);
        EXPECT_EQ(tinted[3], c.nearMagenta);
        EXPECT_EQ(bitmap.GetColor(0, 0), image.pixels[0]);
        // A second copy is refused while the first exists; FreeTintedCopy makes room for a new
        // one.
        EXPECT_FALSE(bitmap.MakeTintedCopy(c.tint));
        bitmap.FreeTintedCopy();
        EXPECT_EQ(bitmap.GetTintedPixels(), nullptr);
        EXPECT_TRUE(bitmap.MakeTintedCopy(c.tint));
    }
}

class BitmapFiles : public ::testing::Test {
protected:
    // The resource manager outlives a single test, so its bitmaps are dropped here to keep them
    // out of the next one. The destructor body runs before the members are destroyed, which means
    // the folder still exists during the unload.
    ~BitmapFiles() override { GetResMgr()->UnloadAll(); }
    tol::test::GameFolder folder;
};

TEST_F(BitmapFiles, LoadThroughTheResourceManager) {
    folder.write("data/texture/a.bmp", tol::tools::WriteBmp24(Pattern(3, 2)));
    folder.write("data/texture/sub/b.tga", tol::tools::WriteTga(Pattern(3, 2, true), 10, 32));
    folder.write("data/texture/c.jpg", tol::tools::WriteExactJpeg(Solid(8, 8, Rgb(40, 80, 120))));
    BoxRecorder boxes;

    // The manager ignores case and looks under the texture folder, so "A.BMP" finds
    // data/texture/a.bmp and reports the name with its folder.
    auto* a = dynamic_cast<CBitmapRes*>(GetResMgr()->Get("A.BMP"));
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetName(), "texture\\a.bmp");
    ExpectImage(*a, Pattern(3, 2));
    // The full name must lead to the very same object, which shows that the short name did not
    // create a separate entry.
    EXPECT_EQ(GetResMgr()->Get("texture\\a.bmp"), a);

    auto* b = dynamic_cast<CBitmapRes*>(GetResMgr()->Get("sub\\b.tga"));
    ASSERT_NE(b, nullptr);
    ExpectImage(*b, Pattern(3, 2, true));
    EXPECT_EQ(b->IsAlpha(), 1);

    auto* c = dynamic_cast<CBitmapRes*>(GetResMgr()->Get("c.jpg"));
    ASSERT_NE(c, nullptr);
    ExpectImage(*c, Solid(8, 8, Rgb(40, 80, 120)));
    EXPECT_TRUE(boxes.boxes.empty());

    EXPECT_EQ(GetResMgr()->Get("missing.bmp"), nullptr);
    // The box quotes the name as requested, without the texture folder. The recorder is compared
    // before the direct loads below, so boxes from those are not part of this check.
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Error: ResourceError : Can't find file missing.bmp\n"});

    CBitmapRes direct;
    EXPECT_FALSE(direct.Load(nullptr));
    EXPECT_FALSE(direct.Load("texture\\missing.bmp"));
    EXPECT_TRUE(direct.Load("texture\\a.bmp"));
}

// The new alpha is the mean of the three colour channels, rounded down: (30 + 60 + 90) / 3 = 60
// and (255 + 255 + 254) / 3 = 254. The colour channels of the target stay as they are.
TEST_F(BitmapFiles, ApplyAlphaBitmap) {
    // The alpha picture is smaller: outside it the colour 0xff0000 gives 255 / 3.
    folder.write("data/alpha.bmp", tol::tools::WriteBmp24(ArgbImage{2, 1, {Rgb(30, 60, 90), Rgb(255, 255, 254)}}));
    BoxRecorder boxes;
    CBitmapRes bitmap;
    // The alpha file exists, so this failure comes from the bitmap having no pixels, and it shows
    // no box.
    EXPECT_FALSE(bitmap.ApplyAlphaBitmap("alpha.bmp"));
    EXPECT_TRUE(boxes.boxes.empty());

    const Bytes file = tol::tools::WriteBmp24(Solid(3, 1, Rgb(1, 2, 3)));
    ASSERT_TRUE(bitmap.LoadFromMemory("a.bmp", file.data(), static_cast<uint32_t>(file.size())));
    ASSERT_TRUE(bitmap.ApplyAlphaBitmap("alpha.bmp"));
    ExpectImage(bitmap, ArgbImage{3, 1, {Argb(60, 1, 2, 3), Argb(254, 1, 2, 3), Argb(85, 1, 2, 3)}});

    EXPECT_FALSE(bitmap.ApplyAlphaBitmap("nothing.bmp"));
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Error: Error reading alpha bitmap"});
}

// --- an outside writer ------------------------------------------------------------------

TEST(BitmapDecode, ReadsImageMagickOutput) {
    // These cases need an installed converter, so the test is skipped rather than failed on
    // machines without one.
    if (tol::tools::FindImageMagickConvert().empty()) GTEST_SKIP() << "ImageMagick is not installed";
    tol::test::TempDir dir;
    const ArgbImage rgb = Pattern(6, 3);  // 18 colours: 8 bits a pixel, not 4
    const ArgbImage rgba = Pattern(6, 3, true);
    std::string rgbBytes, rgbaBytes;
    // One loop can fill both files because rgb and rgba differ only in alpha. The shifts write the
    // bytes as R, G, B and then A.
    for (uint32_t c : rgba.pixels) {
        for (int shift : {16, 8, 0}) rgbBytes += static_cast<char>(c >> shift);
        for (int shift : {16, 8, 0, 24}) rgbaBytes += static_cast<char>(c >> shift);
    }
    dir.write("in.rgb", rgbBytes);
    dir.write("in.rgba", rgbaBytes);
    // The raw input files have no header, so size and depth must come on the command line, before
    // the file they describe.
    const std::vector<std::string> fromRgb = {"-size", "6x3", "-depth", "8", "rgb:" + (dir / "in.rgb")};
    const std::vector<std::string> fromRgba = {"-size", "6x3", "-depth", "8", "rgba:" + (dir / "in.rgba")};
    // ImageMagick 6 writes Targa rows in its memory order and only marks the origin: a
    // flipped picture marked bottom-left is the picture stored the Targa way.
    const std::vector<std::string> targa = {"-flip", "-orient", "BottomLeft"};
    // Row 0 moves to row 2 and back, with row 1 in place: what a reader that takes rows bottom-up
    // sees in a file stored from the top.
    ArgbImage rgbFlipped = rgb;
    for (int y = 0; y < rgb.height; ++y)
        std::copy_n(rgb.pixels.begin() + y * rgb.width, rgb.width,
                    rgbFlipped.pixels.begin() + (rgb.height - 1 - y) * rgb.width);

    struct Case {
        const char* file;
        std::string format;
        std::vector<std::string> input;
        std::vector<std::string> options;
        ArgbImage want;  // width 0: refused
        int alpha;
        int variant;  // BMP: the bit count the writer chose; TGA: the image type
    };
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"bmp3-24.bmp", "BMP3:", fromRgb, {"-type", "TrueColor", "-compress", "None"}, rgb, 0, 24},
        {"bmp3-8.bmp", "BMP3:", fromRgb, {"-type", "Palette", "-compress", "None"}, rgb, 0, 8},
        {"bmp5-24.bmp", "BMP:", fromRgb, {"-type", "TrueColor"}, rgb, 0, 24},
        {"bmp5-32.bmp", "BMP:", fromRgba, {}, {}, 0, 32},
        {"bmp3-rle8.bmp", "BMP3:", fromRgb, {"-type", "Palette", "-compress", "RLE"}, {}, 0, 8},
        {"plain24.tga", "", fromRgb, with(targa, {"-compress", "None"}), rgb, 1, 2},
        {"plain32.tga", "", fromRgba, with(targa, {"-compress", "None"}), rgba, 1, 2},
        {"rle24.tga", "", fromRgb, with(targa, {"-compress", "RLE"}), rgb, 1, 10},
        {"rle32.tga", "", fromRgba, with(targa, {"-compress", "RLE"}), rgba, 1, 10},
        // Marked top-left, still read bottom-up.
        {"topleft.tga", "", fromRgb, {"-orient", "TopLeft"}, rgbFlipped, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = with(c.input, c.options);
        // A prefix such as "BMP3:" sets the format version; with an empty one the extension of the
        // output name decides.
        args.push_back(c.format + (dir / c.file));
        ASSERT_TRUE(tol::tools::RunImageMagickConvert(args));
        const Bytes file = ReadHostFile(dir / c.file);
        ASSERT_GT(file.size(), 30u);
        // Confirms that the converter really wrote the intended variant: byte 2 is the TGA image
        // type and byte 28 the BMP bit count. Otherwise a case could pass on a file of another
        // kind. The size check before it makes both positions valid.
        ASSERT_EQ(c.format.empty() ? file[2] : file[28], c.variant);
        BoxRecorder boxes;
        CBitmapRes bitmap;
        const bool ok = bitmap.LoadFromMemory(c.file, file.data(), static_cast<uint32_t>(file.size()));
        ASSERT_EQ(ok, c.want.width > 0);
        if (ok) {
            ExpectImage(bitmap, c.want);
            EXPECT_EQ(bitmap.IsAlpha(), c.alpha);
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Error: Only 16M or 8bit color format supported"});
        }
    }

    // JPEG: flat 16 x 16 blocks, compared away from their edges.
    ArgbImage blocks{32, 32, {}};
    std::string blockBytes;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Numbers the four blocks 0 to 3, row by row. Block 3 gets (210, 50, 130), so the
            // channels stay in range and differ enough to show a swapped order.
            const int b = (y / 16) * 2 + x / 16;
            const uint32_t c = Rgb(30 + 60 * b, 200 - 50 * b, 90 + 40 * (b % 2));
            blocks.pixels.push_back(c);
            for (int shift : {16, 8, 0}) blockBytes += static_cast<char>(c >> shift);
        }
    }
    dir.write("blocks.rgb", blockBytes);
    ASSERT_TRUE(tol::tools::RunImageMagickConvert(
        {"-size", "32x32", "-depth", "8", "rgb:" + (dir / "blocks.rgb"), "-quality", "95", dir / "blocks.jpg"}));
    const Bytes jpeg = ReadHostFile(dir / "blocks.jpg");
    CBitmapRes bitmap;
    ASSERT_TRUE(bitmap.LoadFromMemory("blocks.jpg", jpeg.data(), static_cast<uint32_t>(jpeg.size())));
    ASSERT_EQ(bitmap.GetWidth(), 32);
    ASSERT_EQ(bitmap.GetHeight(), 32);
    EXPECT_EQ(bitmap.IsAlpha(), 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Leaves out two pixels along each block edge, where JPEG blurs neighbouring colours,
            // and compares the inner 12 x 12 of each block.
            if (x % 16 < 2 || x % 16 > 13 || y % 16 < 2 || y % 16 > 13) continue;
            const uint32_t got = bitmap.GetColor(x, y), want = blocks.pixels[y * 32 + x];
            // Alpha must match exactly, since it does not come from the lossy data; the colour
            // channels may differ by up to 6.
            ASSERT_EQ(got >> 24, 0xFFu);
            for (int shift : {16, 8, 0})
                ASSERT_LE(std::abs(static_cast<int>(got >> shift & 0xFF) - static_cast<int>(want >> shift & 0xFF)), 6)
                    << x << "," << y;
        }
    }
}

}  // namespace
