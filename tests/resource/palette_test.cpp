/*
 * Writes palette files into the test game folder, loads them as CPaletteRes through the resource
 * manager and checks the 16-bit entries and the error boxes. The fixture's boxes list gathers the
 * messages shown, so an empty list means a quiet load and a test clears it before its next
 * expected failure.
 */
#include "resource/palette_res.h"

#include "sprite_fixture.h"
#include "tools/sprite_writer.h"

namespace {

using tol::tools::Rgb;
using PaletteTest = tol::test::SpriteTest;

// Magenta (red >= 254, green <= 3, blue >= 254) is transparent; the rest is 1555 with alpha.
TEST_F(PaletteTest, EntriesTakeTheDeviceForm) {
    // An opaque colour keeps the top five bits of each channel under the alpha bit: {8, 16, 24}
    // gives 1, 2 and 3, so 0x8443. {253, 0, 255} misses the red limit by one and stays opaque.
    struct Case {
        Rgb in;
        uint32_t out;
    } cases[] = {
        {{255, 0, 255}, kPaletteTransparent},
        {{254, 3, 254}, kPaletteTransparent},
        {{253, 0, 255}, 0x8000 | 31 << 10 | 31},
        {{255, 4, 255}, 0x8000 | 31 << 10 | 31},
        {{255, 255, 255}, 0xFFFF},
        {{0, 0, 0}, 0x8000},
        {{8, 16, 24}, 0x8000 | 1 << 10 | 2 << 5 | 3},
    };
    std::vector<Rgb> colours;
    for (const Case& c : cases) colours.push_back(c.in);
    game.write("data/palette/cases.pal", tol::tools::WritePalette(colours));
    auto* pal = Get<CPaletteRes>("cases.pal");
    ASSERT_TRUE(pal);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(pal->m_pal[i], cases[i].out) << i;
}

TEST_F(PaletteTest, LoadsTheFirst1024BytesFromThePaletteFolder) {
    std::vector<uint8_t> file = tol::tools::WritePalette({{255, 0, 255}, {255, 255, 255}, {8, 16, 24}});
    file.resize(1100, 0xFF);  // bytes after the first 1024 are not read
    game.write("data/palette/hair_1.pal", file);
    auto* pal = Get<CPaletteRes>("Hair_1.PAL");
    ASSERT_TRUE(pal);
    EXPECT_EQ(std::string(pal->GetName()), "palette\\hair_1.pal");
    EXPECT_EQ(pal->m_pal[0], kPaletteTransparent);
    EXPECT_EQ(pal->m_pal[1], 0xFFFFu);
    EXPECT_EQ(pal->m_pal[2], 0x8000u | 1 << 10 | 2 << 5 | 3);
    // Three colours were given; the writer fills the rest with black, which is opaque, so 0x8000.
    EXPECT_EQ(pal->m_pal[255], 0x8000u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PaletteTest, MissingAndShortFilesFail) {
    EXPECT_EQ(Get<CPaletteRes>("none.pal"), nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: CPaletteRes :: Cannot find File : palette\\none.pal",
                                               "Error: ResourceError : Can't find file none.pal\n"}));
    boxes.clear();
    std::vector<uint8_t> file = tol::tools::WritePalette({{1, 2, 3}});
    // One byte less than a written palette is refused, with the manager's box alone.
    file.pop_back();
    game.write("data/palette/short.pal", file);
    EXPECT_EQ(Get<CPaletteRes>("short.pal"), nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: ResourceError : Can't find file short.pal\n"}));
}

}  // namespace
