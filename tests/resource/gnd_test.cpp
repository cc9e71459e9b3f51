/*
 * Builds small ground files with WriteGnd and checks what CGndRes reads from them: texture names,
 * surfaces, cells and lightmaps. SmallGround is the common starting point, which tests edit before
 * writing, sometimes to declare a count that differs from what the file holds. Version 1.7 stores
 * a lightmap as one plain record, while later minors store packed blocks and index records, and
 * LightmapOf must get the same bytes from both. Some tests fetch through the resource manager,
 * others call Read directly to see its result. Block indices inside a file are checked only when a
 * lightmap is asked for.
 */
#include "resource/gnd_res.h"

#include "sprite_fixture.h"
#include "tools/map_writer.h"

#include <array>
#include <cstring>
#include <limits>

namespace {

using tol::tools::GndFile;
using tol::tools::Lightmap;
using tol::tools::LightmapBlock;
using tol::tools::WriteGnd;
using Bytes = std::vector<uint8_t>;

// Values whose low three bits are clear survive the 5-bit packing of later versions.
Lightmap MakeLightmap(uint8_t seed) {
    Lightmap lm{};
    // The cast keeps eight bits after the shift, which leaves a 5-bit value in the high bits: seed
    // 1 gives 0x08 for byte 0 and (1 + 7) << 3 = 0x40 for byte 1.
    for (size_t i = 0; i < lm.size(); ++i) lm[i] = static_cast<uint8_t>((seed + i * 7) << 3);
    return lm;
}

GndSurface Surface(int16_t texture, uint16_t lightmap, uint32_t color, float base) {
    GndSurface s;
    for (int k = 0; k < 4; ++k) {
        s.u[k] = base + k;
        s.v[k] = base - k;
    }
    s.textureIndex = texture;
    s.lightmapIndex = lightmap;
    s.color = color;
    return s;
}

GndCell Cell(float base, int32_t top, int32_t front, int32_t right) {
    GndCell c;
    for (int k = 0; k < 4; ++k) c.height[k] = base + 0.25f * k;
    c.topSurface = top;
    c.frontSurface = front;
    c.rightSurface = right;
    return c;
}

// 3 x 2 cells, two textures, two lightmaps, three surfaces.
GndFile SmallGround(uint8_t minor) {
    GndFile g;
    g.minor = minor;
    g.width = 3;
    g.height = 2;
    g.zoom = 5.0f;
    g.textures = {"grass.bmp", "stone\\wall.bmp"};
    g.nameLength = 40;
    g.lightmaps = {MakeLightmap(1), MakeLightmap(9)};
    // The third surface names texture -1 and lightmap 7, neither of which exists; the reader hands
    // the numbers back as stored.
    g.surfaces = {Surface(0, 1, 0xFF102030, 0.5f), Surface(1, 0, 0xFF405060, 2.0f), Surface(-1, 7, 0, 9.0f)};
    for (int i = 0; i < 6; ++i) g.cells.push_back(Cell(static_cast<float>(i), i % 3, i == 0 ? 1 : -1, i == 4 ? 2 : -1));
    return g;
}

bool SameSurface(const GndSurface& a, const GndSurface& b) {
    // Compared field by field, so padding does not matter, and bit by bit for the floats, which
    // must come through unchanged.
    return std::memcmp(a.u, b.u, sizeof a.u) == 0 && std::memcmp(a.v, b.v, sizeof a.v) == 0 &&
           a.textureIndex == b.textureIndex && a.lightmapIndex == b.lightmapIndex && a.color == b.color;
}

bool SameCell(const GndCell& a, const GndCell& b) {
    return std::memcmp(a.height, b.height, sizeof a.height) == 0 && a.topSurface == b.topSurface &&
           a.frontSurface == b.frontSurface && a.rightSurface == b.rightSurface;
}

Lightmap LightmapOf(const CGndRes& gnd, int index, bool* ok = nullptr) {
    Lightmap out;
    // GetLightmap has to fill the whole buffer even when it fails: anything it left untouched
    // would still read 0xAA.
    out.fill(0xAA);
    const bool got = gnd.GetLightmap(index, out.data());
    if (ok) *ok = got;
    return out;
}

class GndTest : public tol::test::SpriteTest {
protected:
    CGndRes* Load(const GndFile& g, const std::string& name = "x.gnd") {
        game.write("data/" + name, WriteGnd(g));
        return Get<CGndRes>(name);
    }
};

TEST_F(GndTest, EachVersionReadsItsLayout) {
    for (uint8_t minor : {7, 8, 9}) {
        SCOPED_TRACE(static_cast<int>(minor));
        const GndFile g = SmallGround(minor);
        CGndRes* gnd = Load(g, "v" + std::to_string(minor) + ".gnd");
        ASSERT_TRUE(gnd);
        EXPECT_STREQ(gnd->GetName(), ("v" + std::to_string(minor) + ".gnd").c_str()) << "no folder prefix";
        EXPECT_EQ(gnd->m_loaded, 1);
        EXPECT_EQ(gnd->m_verMajor, 1);
        EXPECT_EQ(gnd->m_verMinor, minor);
        EXPECT_EQ(gnd->m_width, 3);
        EXPECT_EQ(gnd->m_height, 2);
        EXPECT_EQ(gnd->m_zoom, 5.0f);
        EXPECT_EQ(gnd->m_numTexture, 2);
        EXPECT_EQ(gnd->m_numLightmap, 2);
        EXPECT_EQ(gnd->m_numSurface, 3);
        // Two lightmaps of four blocks each make 8. Version 1.7 has no blocks, and only one of the
        // two lightmap pointers is set for either layout.
        EXPECT_EQ(gnd->m_numLightmapBlock, minor == 7 ? 0 : 8);
        EXPECT_EQ(gnd->m_lightmaps != nullptr, minor == 7);
        EXPECT_EQ(gnd->m_lightmapBlocks != nullptr, minor > 7);
        EXPECT_STREQ(gnd->GetTextureName(0), "grass.bmp");
        EXPECT_STREQ(gnd->GetTextureName(1), "stone\\wall.bmp");
        for (int i = 0; i < 3; ++i) {
            GndSurface s;
            ASSERT_TRUE(gnd->GetSurface(i, s));
            EXPECT_TRUE(SameSurface(s, g.surfaces[i])) << "surface " << i;
        }
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                GndCell c;
                ASSERT_TRUE(gnd->GetCell(x, y, c));
                EXPECT_TRUE(SameCell(c, g.cells[y * 3 + x])) << "cell " << x << ", " << y;
            }
        bool ok = false;
        EXPECT_EQ(LightmapOf(*gnd, 0, &ok), g.lightmaps[0]);
        EXPECT_TRUE(ok);
        EXPECT_EQ(LightmapOf(*gnd, 1), g.lightmaps[1]);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GndTest, OnlyVersionOnePointSevenAndLaterLoad) {
    struct Case {
        const char* what;
        const char* magic;
        uint8_t major, minor;
        // m_loaded tells only that the magic matched: a refused version leaves it at 1, so success
        // has to be taken from Read's result.
        int32_t loaded;
    } cases[] = {
        {"1.6", "QXGN", 1, 6, 1},
        {"2.0", "QXGN", 2, 0, 1},
        {"0.9", "QXGN", 0, 9, 1},
        {"magic", "QXGM", 1, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GndFile g = SmallGround(7);
        g.major = c.major;
        g.minor = c.minor;
        Bytes bytes = WriteGnd(g);
        std::memcpy(bytes.data(), c.magic, 4);
        CGndRes gnd;
        EXPECT_FALSE(gnd.Read(bytes.data(), bytes.size()));
        EXPECT_EQ(gnd.m_loaded, c.loaded);

        boxes.clear();
        game.write("data/bad.gnd", bytes);
        GetResMgr()->UnloadAll();  // the last case's failure is forgotten
        EXPECT_EQ(Get<CGndRes>("bad.gnd"), nullptr);
        EXPECT_EQ(boxes, std::vector<std::string>{"Error: ResourceError : Can't find file bad.gnd\n"})
            << "the reader itself shows nothing";
    }
    GndFile g = SmallGround(255);
    CGndRes gnd;
    const Bytes bytes = WriteGnd(g);
    EXPECT_TRUE(gnd.Read(bytes.data(), bytes.size())) << "every minor from 7 on";
}

TEST_F(GndTest, EmptyTablesStillFindSurfacesAndCells) {
    for (uint8_t minor : {7, 8}) {
        SCOPED_TRACE(static_cast<int>(minor));
        GndFile g = SmallGround(minor);
        // Without names and lightmaps the surfaces and cells begin earlier, so their place has to
        // come from the counts and not from a fixed offset.
        g.textures.clear();
        g.lightmaps.clear();
        CGndRes* gnd = Load(g, "e" + std::to_string(minor) + ".gnd");
        ASSERT_TRUE(gnd);
        EXPECT_EQ(gnd->m_numTexture, 0);
        EXPECT_EQ(gnd->m_numLightmap, 0);
        EXPECT_STREQ(gnd->GetTextureName(0), "");
        GndSurface s;
        ASSERT_TRUE(gnd->GetSurface(2, s));
        EXPECT_TRUE(SameSurface(s, g.surfaces[2]));
        GndCell c;
        ASSERT_TRUE(gnd->GetCell(2, 1, c));
        EXPECT_TRUE(SameCell(c, g.cells[5]));
        bool ok = true;
        EXPECT_EQ(LightmapOf(*gnd, 0, &ok), Lightmap{});
        EXPECT_FALSE(ok);

        // Zero by zero is accepted, whereas a zero on one side only is refused, as
        // CountsThatLieFail shows. C3dAttr differs here and loads a 0 x 5 grid.
        g.width = g.height = 0;
        g.cells.clear();
        const Bytes empty = WriteGnd(g);
        CGndRes none;
        EXPECT_TRUE(none.Read(empty.data(), empty.size())) << "a grid of no cells";
        EXPECT_FALSE(none.GetCell(0, 0, c));
    }
}

// 64 samples of 5 bits fill 40 bytes, sample n starting at bit 5 * n counted from the top bit of
// byte 0. Unpacking puts the 5 bits back at the top of a byte, so 31 becomes 0xF8 and not 0xFF.
TEST(GndBlocks, PackingIsFiveBitsMostSignificantFirst) {
    uint8_t ones[CGndRes::kBlockSize];
    std::memset(ones, 0xFF, sizeof ones);
    uint8_t samples[64];
    CGndRes::UnpackLightmapBlock(ones, samples);
    for (uint8_t s : samples) EXPECT_EQ(s, 0xF8);

    // Sample 1 takes bits 5 to 9: the low three of byte 0 (0x07) and the high two of byte 1
    // (0xC0). Sample 63 starts at bit 315 and ends with the last bit of byte 39.
    struct Case {
        int sample;
        std::vector<std::pair<int, uint8_t>> bytes;  // the block's non-zero bytes
    } cases[] = {
        {0, {{0, 0xF8}}},
        {1, {{0, 0x07}, {1, 0xC0}}},
        {7, {{4, 0x1F}}},
        {63, {{39, 0x1F}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        std::array<uint8_t, 64> one{};
        one[c.sample] = 0xFF;  // the low three bits are dropped
        LightmapBlock expected{};
        for (auto [at, value] : c.bytes) expected[at] = value;
        // The block starts uninitialised, so comparing all of it also requires the packer to write
        // the zero bytes.
        uint8_t block[CGndRes::kBlockSize];
        CGndRes::PackLightmapBlock(one.data(), block);
        EXPECT_EQ(std::memcmp(block, expected.data(), sizeof block), 0);
        // Other tests build their blocks with this packer, so it has to agree with the class's
        // own.
        EXPECT_EQ(tol::tools::PackBlock(one), expected);
        CGndRes::UnpackLightmapBlock(block, samples);
        for (int i = 0; i < 64; ++i) EXPECT_EQ(samples[i], i == c.sample ? 0xF8 : 0) << i;
    }

    std::array<uint8_t, 64> mixed{};
    // These samples use their low bits and differ from their neighbours, so a bit leaking from one
    // sample into the next is noticed.
    for (int i = 0; i < 64; ++i) mixed[i] = static_cast<uint8_t>(i * 37 + 11);
    uint8_t block[CGndRes::kBlockSize];
    CGndRes::PackLightmapBlock(mixed.data(), block);
    CGndRes::UnpackLightmapBlock(block, samples);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(samples[i], mixed[i] & 0xF8) << i;
}

// Sample i of a block lands on texel (i div 8) + (i mod 8) * 8; blocks 1..3 are red,
// green and blue.
TEST_F(GndTest, BlocksAreStoredColumnByColumn) {
    // Block 0 fills bytes 0 to 63, one for each texel; blocks 1 to 3 share the rest as triples, at
    // 64 + 3 * texel + block - 1. For block 2, sample 10, the texel is 1 + 2 * 8 = 17 and the byte
    // 64 + 51 + 1 = 116.
    struct Case {
        int block, sample;
        size_t byte;  // of the 256-byte record
    } cases[] = {
        {0, 0, 0},
        {0, 1, 8},                 // texel (0, 1)
        {0, 8, 1},                 // texel (1, 0)
        {1, 9, 64 + 3 * 9},        // red of texel (1, 1)
        {2, 10, 64 + 3 * 17 + 1},  // green of texel (1, 2)
        {3, 63, 64 + 3 * 63 + 2},  // blue of texel (7, 7)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        GndFile g = SmallGround(8);
        std::array<uint8_t, 64> samples{};
        samples[c.sample] = 0x80;
        g.blocks = std::vector<LightmapBlock>(4);
        (*g.blocks)[c.block] = tol::tools::PackBlock(samples);
        g.indexRecords = std::vector<tol::tools::LightmapIndex>{{0, 1, 2, 3}};
        const Bytes bytes = WriteGnd(g);
        CGndRes gnd;
        ASSERT_TRUE(gnd.Read(bytes.data(), bytes.size()));
        Lightmap expected{};
        expected[c.byte] = 0x80;
        EXPECT_EQ(LightmapOf(gnd, 0), expected);
    }
}

TEST_F(GndTest, LightmapIndicesAreChecked) {
    GndFile g = SmallGround(8);
    const auto blocks = tol::tools::LightmapToBlocks(MakeLightmap(3));
    g.blocks = std::vector<LightmapBlock>(blocks.begin(), blocks.end());
    // Records may share blocks. The third names 4 and -1 with only blocks 0 to 3 present, and Read
    // accepts it all the same.
    g.indexRecords = std::vector<tol::tools::LightmapIndex>{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 4, 2, -1}};
    const Bytes bytes = WriteGnd(g);
    CGndRes gnd;
    ASSERT_TRUE(gnd.Read(bytes.data(), bytes.size()));
    ASSERT_EQ(gnd.m_numLightmap, 3);
    bool ok = false;
    EXPECT_EQ(LightmapOf(gnd, 0, &ok), MakeLightmap(3));
    EXPECT_TRUE(ok);
    EXPECT_EQ(LightmapOf(gnd, 1), LightmapOf(gnd, 0)) << "two records naming the same blocks";

    // Blocks 4 and -1 do not exist: red and blue stay zero, the rest is taken.
    const Lightmap partial = LightmapOf(gnd, 2, &ok);
    // False does not mean an untouched buffer: the parts whose blocks exist are copied and the
    // others are zero.
    EXPECT_FALSE(ok);
    const Lightmap whole = MakeLightmap(3);
    for (size_t t = 0; t < 64; ++t) {
        EXPECT_EQ(partial[t], whole[t]);
        EXPECT_EQ(partial[64 + 3 * t], 0);
        EXPECT_EQ(partial[64 + 3 * t + 1], whole[64 + 3 * t + 1]);
        EXPECT_EQ(partial[64 + 3 * t + 2], 0);
    }
    for (int index : {-1, 3, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(LightmapOf(gnd, index, &ok), Lightmap{}) << index;
        EXPECT_FALSE(ok);
    }
}

TEST_F(GndTest, RecordAccessorsStayInTheirTables) {
    GndFile g = SmallGround(7);
    g.nameLength = 8;
    g.textures = {"1234567", "abc"};
    Bytes bytes = WriteGnd(g);
    // The name slots start at byte 26, after the magic (4), the version (2) and width, height,
    // zoom, texture count and name length (4 each). Byte 7 is the last of the first 8-byte slot; a
    // name read up to the next zero would run on into "abc".
    bytes[26 + 7] = 'Z';  // the first slot loses its terminator
    CGndRes gnd;
    ASSERT_TRUE(gnd.Read(bytes.data(), bytes.size()));
    EXPECT_STREQ(gnd.GetTextureName(0), "1234567Z") << "cut at the slot's end";
    EXPECT_STREQ(gnd.GetTextureName(1), "abc");
    EXPECT_STREQ(gnd.GetTextureName(2), "");
    EXPECT_STREQ(gnd.GetTextureName(-1), "");
    GndSurface s;
    EXPECT_FALSE(gnd.GetSurface(-1, s));
    EXPECT_FALSE(gnd.GetSurface(3, s));
    GndCell c;
    // By flat index (3, 0) would be record 3, a valid one, so x and y need their own checks.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {2, 2}}) {
        EXPECT_FALSE(gnd.GetCell(x, y, c)) << x << ", " << y;
    }

    // Reset drops the tables but keeps the width, which still says that cell (0, 0) exists. The
    // accessors therefore have to look at the data and not only at the sizes.
    gnd.Reset();
    EXPECT_TRUE(gnd.m_texNameTable.empty());
    EXPECT_STREQ(gnd.GetTextureName(0), "");
    EXPECT_FALSE(gnd.GetSurface(0, s));
    EXPECT_FALSE(gnd.GetCell(0, 0, c));
    bool ok = true;
    EXPECT_EQ(LightmapOf(gnd, 0, &ok), Lightmap{});
    EXPECT_FALSE(ok);
    EXPECT_EQ(gnd.m_width, 3) << "the header stays";
}

TEST_F(GndTest, TrailingBytesAreLeftAlone) {
    Bytes bytes = WriteGnd(SmallGround(8));
    // Bytes after the last table are no error; only missing ones are.
    bytes.resize(bytes.size() + 5, 0xEE);
    CGndRes gnd;
    EXPECT_TRUE(gnd.Read(bytes.data(), bytes.size()));
}

// Every file that ends early fails, at whatever byte it ends, and never reads past it.
TEST(GndDamaged, EveryShortFileFails) {
    for (uint8_t minor : {7, 8}) {
        SCOPED_TRACE(static_cast<int>(minor));
        const Bytes whole = WriteGnd(SmallGround(minor));
        for (size_t n = 0; n < whole.size(); ++n) {
            // The vector holds exactly n bytes, so a read past the end leaves its contents. At n =
            // 0 its data pointer may be null, and Read still has to return false.
            const Bytes part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
            CGndRes gnd;
            EXPECT_FALSE(gnd.Read(part.data(), part.size())) << n << " of " << whole.size();
        }
    }
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(GndDamaged, CountsThatLieFail) {
    // 0x10000 * 0x10000 is 0 in 32 bits and kMax * kMax is 1, so sizes multiplied in 32 bits would
    // seem to fit the file.
    struct Case {
        const char* what;
        uint8_t minor;
        void (*edit)(GndFile&);
    } cases[] = {
        {"negative width", 7, [](GndFile& g) { g.width = -3; }},
        {"negative height", 8, [](GndFile& g) { g.height = -2; }},
        {"more cells than bytes", 7, [](GndFile& g) { g.height = 3; }},
        {"width x height beyond 32 bits", 7, [](GndFile& g) { g.width = g.height = 0x10000; }},
        {"largest grid", 8, [](GndFile& g) { g.width = g.height = kMax; }},
        {"rows without columns", 7,
         [](GndFile& g) {
             // No cells need no bytes, so a check against the file's size passes; the zero on one
             // side has to be refused by itself.
             g.width = 0;
             g.height = kMax;
             g.cells.clear();
         }},
        {"columns without rows", 8,
         [](GndFile& g) {
             g.width = 5;
             g.height = 0;
             g.cells.clear();
         }},
        {"negative texture count", 7, [](GndFile& g) { g.declaredTextures = -1; }},
        {"texture count beyond the file", 7, [](GndFile& g) { g.declaredTextures = kMax; }},
        {"empty name slots", 7,
         [](GndFile& g) {
             // kMax slots of 0 bytes take no room, so the file's size does not give this count
             // away.
             g.nameLength = 0;
             g.declaredTextures = kMax;
             g.textures.clear();
         }},
        {"negative name slots", 7, [](GndFile& g) { g.nameLength = -40; }},
        {"names beyond 32 bits", 7,
         [](GndFile& g) {
             g.nameLength = 0x10000;
             g.declaredTextures = 0x10000;
         }},
        {"negative lightmap count", 7, [](GndFile& g) { g.declaredLightmaps = -1; }},
        {"more lightmaps than written", 7, [](GndFile& g) { g.declaredLightmaps = 40; }},
        {"more index records than written", 8, [](GndFile& g) { g.declaredLightmaps = kMax; }},
        {"negative block count", 8, [](GndFile& g) { g.declaredBlocks = -1; }},
        {"more blocks than written", 8, [](GndFile& g) { g.declaredBlocks = 9; }},
        {"negative surface count", 7, [](GndFile& g) { g.declaredSurfaces = -1; }},
        {"more surfaces than written", 8, [](GndFile& g) { g.declaredSurfaces = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a new ground, so one edit does not carry into the next.
        GndFile g = SmallGround(c.minor);
        c.edit(g);
        const Bytes bytes = WriteGnd(g);
        CGndRes gnd;
        EXPECT_FALSE(gnd.Read(bytes.data(), bytes.size()));
    }
}

}  // namespace
