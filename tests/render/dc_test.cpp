/*
 * Tests the two drawing contexts: CDCBitmap, which keeps a 32-bit picture in memory and shows it
 * through texture tiles, and CDCSurface, which hands its work to a surface. Most bitmap tests draw
 * once and compare the whole pixel buffer with an expected one. The tile tests open the null
 * device and read back the renderer's quads, the recorded lock calls and the texels. The surface
 * tests mostly move a FakeSurface into the context and keep a reference to it, through which they
 * read what was asked of it.
 */
#include "render/dc.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dc_fakes.h"
#include "null_device.h"
#include "render/3d_device.h"
#include "render/surface_link.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace {

using tol::test::FakeMotion;
using tol::test::FakeSprite;
using tol::test::FakeSurface;
namespace gfx = tol::gfx;

constexpr uint32_t K = kColorKey;

std::vector<uint32_t> Pixels(const CDCBitmap& dc) {
    return std::vector<uint32_t>(dc.GetBits(), dc.GetBits() + static_cast<size_t>(dc.GetWidth()) * dc.GetHeight());
}

// A bitmap filled with the key, as the device makes them.
struct KeyedBitmap : CDCBitmap {
    // FillRect exchanges red and blue, and the key comes through unchanged because both are FF.
    KeyedBitmap(int w, int h) : CDCBitmap(w, h) { FillRect(nullptr, 0xFFFF00FF); }
};

// The tiles are textures of the device: these tests open the headless one.
class DCTileTest : public tol::test::NullDeviceTest {
protected:
    void SetUp() override { OpenDevice({.width = 640, .height = 480}); }

    static const CTexture& TextureOf(const DCSurfaceLink& tile) {
        return *static_cast<const CTexture*>(static_cast<const CSurfaceLink&>(tile).Get());
    }
    struct Quad {
        int x, y, w, h;
        uint32_t colour;
    };
    // The screen quads the renderer holds for the tile, in order.
    static std::vector<Quad> QuadsOf(const DCSurfaceLink& tile) {
        std::vector<Quad> out;
        // The list holds quads of other textures too, so those are passed over. Quads from earlier
        // draws stay in it, which is why a second DrawToScreen raises a tile's count from 1 to 2.
        // Vertex 0 is the top left corner and vertex 3 the bottom right.
        for (const auto& [key, rp] : g_renderer->m_alphaOverlayList) {
            if (rp->tex != &TextureOf(tile)) continue;
            const tlvertex3d& tl = rp->verts[0];
            const tlvertex3d& br = rp->verts[3];
            out.push_back({static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                           static_cast<int>(br.y - tl.y), tl.diffuse});
        }
        return out;
    }
    // Locks of the tile's surface for writing: its uploads.
    static size_t UploadsOf(const DCSurfaceLink& tile) {
        size_t n = 0;
        // Adds 1 for each lock of this tile's surface that has the write-only flag. The result is
        // a running total, so the tests compare growing numbers.
        for (const gfx::null::Call& c : gfx::null::CallsOf("Surface::Lock"))
            n += c.a == TextureOf(tile).m_surface->Id() && (c.b & gfx::LOCK_WRITEONLY);
        return n;
    }
};

TEST_F(DCTileTest, TilesCoverThePictureIn256Pieces) {
    // Tiles are listed row by row from the top left. A picture of 257 x 513 needs columns of 256
    // and 1 and rows of 256, 256 and 1, so six tiles, while one of exactly 256 x 256 gets no empty
    // second tile.
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> tiles;
    } cases[] = {
        {300, 200, {{256, 200}, {44, 200}}},
        {256, 256, {{256, 256}}},
        {257, 513, {{256, 256}, {1, 256}, {256, 256}, {1, 256}, {256, 1}, {1, 1}}},
        {10, 10, {{10, 10}}},
    };
    for (const auto& c : cases) {
        CDCBitmap dc(c.w, c.h);
        dc.DrawToScreen(0, 0, c.w, c.h, 0xFFFFFFFF);
        ASSERT_EQ(dc.GetTiles().size(), c.tiles.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < c.tiles.size(); ++i) {
            ASSERT_TRUE(dc.GetTiles()[i]) << i;
            const CTexture& t = TextureOf(*dc.GetTiles()[i]);
            EXPECT_EQ(t.m_formatType, TF_ARGB1555);
            EXPECT_EQ(static_cast<int>(t.m_usedWidth), c.tiles[i].first) << i;
            EXPECT_EQ(static_cast<int>(t.m_usedHeight), c.tiles[i].second) << i;
        }
    }
}

TEST_F(DCTileTest, DrawToScreenPutsTilesInPlaceAndRefreshesOnlyAfterChanges) {
    KeyedBitmap dc(300, 200);
    const uint32_t pixel = 0x00123456;
    dc.PutPixels(256, 0, 1, 1, &pixel, false);
    gfx::null::ClearCalls();
    dc.DrawToScreen(10, 20, 300, 200, 0x80FFFFFF);
    ASSERT_EQ(dc.GetTiles().size(), 2u);
    const DCSurfaceLink& left = *dc.GetTiles()[0];
    const DCSurfaceLink& right = *dc.GetTiles()[1];
    ASSERT_EQ(QuadsOf(left).size(), 1u);
    ASSERT_EQ(QuadsOf(right).size(), 1u);
    EXPECT_EQ(QuadsOf(left)[0].x, 10);
    EXPECT_EQ(QuadsOf(left)[0].w, 256);
    const Quad r = QuadsOf(right)[0];
    // The picture is drawn at x 10 and the right tile covers columns 256 to 299, so it starts at
    // 10 + 256 = 266 and is 300 - 256 = 44 wide.
    EXPECT_EQ(r.x, 266);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.w, 44);
    EXPECT_EQ(r.h, 200);
    EXPECT_EQ(r.colour, 0x80FFFFFFu);
    // The right tile starts at column 256, its alpha made opaque; the key stays clear.
    const uint32_t opaque = pixel | 0xFF000000u;
    // A 1 x 1 texture made from the same pixel gives the expected texel, so the test need not know
    // how 32 bits are reduced to ARGB1555.
    std::unique_ptr<CTexture> same(g_texMgr.CreateTextureFromBits(1, 1, &opaque, TF_ARGB1555, 0));
    ASSERT_TRUE(same);
    const std::vector<uint16_t> texels = Texels(TextureOf(right));
    ASSERT_GE(texels.size(), 2u);
    EXPECT_EQ(texels[0], Texels(*same)[0]);
    EXPECT_EQ(texels[1], 0) << "the key is the transparent texel";
    EXPECT_EQ(UploadsOf(right), 1u);
    EXPECT_FALSE(dc.IsDirty());

    dc.DrawToScreen(10, 20, 300, 200, 0xFFFFFFFF);
    EXPECT_EQ(UploadsOf(right), 1u) << "nothing changed: no new upload";
    EXPECT_EQ(QuadsOf(right).size(), 2u);

    dc.FillRect(nullptr, 0);
    dc.DrawToScreen(0, 0, 100, 50, 0xFFFFFFFF);
    // A refresh brings even the tile up to date that the 100-wide request does not reach.
    // Otherwise a later, wider draw would show old pixels, since by then the picture no longer
    // counts as changed.
    EXPECT_EQ(UploadsOf(right), 2u);
    EXPECT_EQ(QuadsOf(right).size(), 2u) << "not reached by a 100-wide request";
    EXPECT_EQ(QuadsOf(left).back().w, 100);
    EXPECT_EQ(QuadsOf(left).back().h, 50);
    EXPECT_EQ(dc.GetTiles().size(), 2u);

    // Wider than the picture: no tile is drawn past its piece.
    dc.DrawToScreen(0, 0, 1000, 1000, 0xFFFFFFFF);
    EXPECT_EQ(QuadsOf(right).back().w, 44);
    EXPECT_EQ(QuadsOf(right).back().h, 200);
    g_renderer->EndFrame();
}

// A window that draws itself every frame mostly draws the same picture: a refresh
// passes over the tiles whose pixels did not change, and every tile still shows what
// the picture holds.
struct RefreshStep {
    int x, y;            // the pixel written before this refresh (x < 0: none)
    uint32_t pixel;      // as written; the refresh makes it opaque
    size_t left, right;  // uploads of each tile after this refresh
};
struct RefreshCase {
    const char* name;
    std::vector<RefreshStep> steps;
};

// GoogleTest finds this function by argument lookup, so a failing case is reported by its name
// rather than as the raw bytes of the struct.
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class DCRefresh : public DCTileTest, public ::testing::WithParamInterface<RefreshCase> {
protected:
    static uint16_t TexelOf(uint32_t pixel) {
        const uint32_t opaque = pixel | 0xFF000000u;
        std::unique_ptr<CTexture> one(g_texMgr.CreateTextureFromBits(1, 1, &opaque, TF_ARGB1555, 0));
        return one ? Texels(*one).at(0) : 0;
    }
    static uint16_t TexelAt(const DCSurfaceLink& tile, int x, int y) {
        const CTexture& t = TextureOf(tile);
        return Texels(t).at(static_cast<size_t>(y) * t.m_surface->Width() + static_cast<size_t>(x));
    }
};

TEST_P(DCRefresh, OnlyChangedTilesUploadAndEveryTileShowsThePicture) {
    KeyedBitmap dc(300, 40);
    std::vector<RefreshStep> written;  // drawn again every frame, in order
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const RefreshStep& step = GetParam().steps[i];
        // Each frame the window draws itself again: the whole picture is marked changed.
        dc.FillRect(nullptr, 0x00102030);
        if (step.x >= 0) written.push_back(step);
        // FillRect has wiped the pixels of earlier frames, so they are put back in the order they
        // were written. The picture then differs from the last frame by the new step alone.
        for (const RefreshStep& w : written) dc.PutPixels(w.x, w.y, 1, 1, &w.pixel, false);
        dc.DrawToScreen(0, 0, 300, 40, 0xFFFFFFFF);
        ASSERT_EQ(dc.GetTiles().size(), 2u);
        // A refresh leaves every pixel of the picture opaque, shown or not.
        EXPECT_TRUE(std::all_of(dc.GetBits(), dc.GetBits() + 300 * 40, [](uint32_t p) { return p >> 24 == 0xFF; }))
            << "refresh " << i;
        const DCSurfaceLink& left = *dc.GetTiles()[0];
        const DCSurfaceLink& right = *dc.GetTiles()[1];
        EXPECT_EQ(UploadsOf(left), step.left) << "refresh " << i;
        EXPECT_EQ(UploadsOf(right), step.right) << "refresh " << i;
        for (const RefreshStep& w : written) {
            // Taken from the picture and not from w.pixel, because a step may write the same place
            // again: (3, 4) gets green first and blue two refreshes later, and the tile must then
            // show the later value.
            const uint32_t now = dc.GetBits()[static_cast<size_t>(w.y) * 300 + static_cast<size_t>(w.x)];
            const DCSurfaceLink& tile = w.x < 256 ? left : right;
            EXPECT_EQ(TexelAt(tile, w.x % 256, w.y), TexelOf(now)) << "refresh " << i << " at " << w.x << "," << w.y;
        }
        // No case writes to (5, 39), nor to (296, 0), which is column 40 of the right tile. Both
        // still hold the fill, so they show that the rest of a tile is not disturbed.
        const uint32_t fill = dc.GetBits()[39 * 300 + 5];
        EXPECT_EQ(TexelAt(left, 5, 39), TexelOf(fill)) << "refresh " << i;
        EXPECT_EQ(TexelAt(right, 40, 0), TexelOf(fill)) << "refresh " << i;
    }
    g_renderer->EndFrame();
}

// In each case the first two refreshes upload both tiles, even when the picture is the same;
// comparing takes effect from the third. After that a count rises only for the tile whose colours
// changed: column 290 lies in the right tile, so 2, 2 becomes 2, 3. The fill 0x00102030 is stored
// with red and blue exchanged as 0x00302010, which is why writing 0x80302010 changes nothing but
// the alpha.
INSTANTIATE_TEST_SUITE_P(
    DCBitmap, DCRefresh,
    ::testing::Values(
        RefreshCase{"TheSamePictureAgain", {{-1, 0, 0, 1, 1}, {-1, 0, 0, 2, 2}, {-1, 0, 0, 2, 2}, {-1, 0, 0, 2, 2}}},
        RefreshCase{"APixelOfTheRightTile",
                    {{-1, 0, 0, 1, 1}, {-1, 0, 0, 2, 2}, {290, 30, 0xFFFF0000u, 2, 3}, {-1, 0, 0, 2, 3}}},
        RefreshCase{"APixelOfTheLeftTileOnTheSecondRefresh",
                    {{-1, 0, 0, 1, 1}, {3, 4, 0xFF00FF00u, 2, 2}, {-1, 0, 0, 2, 2}, {3, 4, 0xFF0000FFu, 3, 2}}},
        RefreshCase{"TheLastPixelOfEachTile",
                    {{-1, 0, 0, 1, 1}, {-1, 0, 0, 2, 2}, {255, 39, 0xFFFFFFFFu, 3, 2}, {299, 39, 0xFF808080u, 3, 3}}},
        // The alpha byte becomes opaque on the way: a change of it alone shows nothing new.
        RefreshCase{"OnlyTheAlphaOfAPixel",
                    {{-1, 0, 0, 1, 1}, {-1, 0, 0, 2, 2}, {10, 10, 0x80302010u, 2, 2}, {260, 5, 0x00302010u, 2, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A tile whose width is no multiple of four: its last pixels are compared one by one,
// a change there is uploaded, and a change early in a row leaves the rest made opaque.
TEST_F(DCTileTest, ARefreshComparesEveryPixelOfANarrowTile) {
    // 43 is ten groups of four and three over, so columns 296 to 298 of the picture, 40 to 42 of
    // the right tile, lie past the last full group.
    KeyedBitmap dc(299, 9);  // tiles of 256 and 43 pixels a row
    const auto frame = [&dc](int x, int y, uint32_t pixel) {
        dc.FillRect(nullptr, 0x00102030);
        if (x >= 0) dc.PutPixels(x, y, 1, 1, &pixel, false);
        dc.DrawToScreen(0, 0, 299, 9, 0xFFFFFFFF);
    };
    frame(-1, 0, 0);
    frame(-1, 0, 0);  // from this refresh on the tiles are compared
    ASSERT_EQ(dc.GetTiles().size(), 2u);
    const DCSurfaceLink& left = *dc.GetTiles()[0];
    const DCSurfaceLink& right = *dc.GetTiles()[1];
    ASSERT_EQ(UploadsOf(left), 2u);
    ASSERT_EQ(UploadsOf(right), 2u);
    // The pixel of the step before is not put back, so moving it changes two places. Going from
    // 298 to 297 alters two pixels of the right tile and costs one upload. The last step returns
    // column 256 to the fill and writes column 255, so both tiles upload.
    struct Step {
        int x, y;
        uint32_t pixel;
        size_t left, right;
    } steps[] = {
        {-1, 0, 0, 2, 2},             // the same picture
        {298, 8, 0xFFFF0000u, 2, 3},  // the tile's last pixel, past its last four
        {298, 8, 0x00FF0000u, 2, 3},  // the same pixel with another alpha: nothing new
        {297, 8, 0xFFFF0000u, 2, 4},  // the pixel before it
        {-1, 0, 0, 2, 5},             // back to the fill
        {256, 0, 0xFF00FF00u, 2, 6},  // the first pixel of the first row
        {255, 8, 0xFF0000FFu, 3, 7},  // the left tile's last pixel; the right one back
    };
    for (const Step& s : steps) {
        frame(s.x, s.y, s.pixel);
        EXPECT_EQ(UploadsOf(left), s.left) << s.x << "," << s.y;
        EXPECT_EQ(UploadsOf(right), s.right) << s.x << "," << s.y;
        EXPECT_TRUE(std::all_of(dc.GetBits(), dc.GetBits() + 299 * 9, [](uint32_t p) { return p >> 24 == 0xFF; }))
            << s.x << "," << s.y;
    }
    g_renderer->EndFrame();
}

TEST(DCBitmap, TheDeviceMakesThemFilledWithTheKey) {
    C3dDevice device;
    std::unique_ptr<CDCBitmap> dc(device.CreateDCBitmap(3, 2));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(Pixels(*dc), std::vector<uint32_t>(6, K));
}

TEST_F(DCTileTest, ResizeGrowsOnlyAndDropsTiles) {
    KeyedBitmap dc(20, 10);
    dc.DrawToScreen(0, 0, 20, 10, 0);
    dc.Resize(10, 5);
    EXPECT_EQ(dc.GetWidth(), 20);
    EXPECT_EQ(dc.GetBits()[0], K);
    EXPECT_EQ(dc.GetTiles().size(), 1u);

    dc.Resize(30, 10);
    EXPECT_EQ(dc.GetWidth(), 30);
    EXPECT_EQ(dc.GetHeight(), 10);
    // The tile was cut for the old size and goes with the old pixels. As the picture counts as
    // changed, the next draw has to fill new tiles.
    EXPECT_TRUE(dc.GetTiles().empty());
    EXPECT_TRUE(dc.IsDirty());
    EXPECT_EQ(dc.GetBits()[0], 0u);  // the old content is lost
}

TEST(DCBitmap, FillRectSwapsRedAndBlueAndKeepsToThePicture) {
    KeyedBitmap dc(4, 3);
    // The first and third colour bytes change places: 00 and FF are exchanged, while the alpha 80
    // and the middle AA stay where they are.
    dc.FillRect(nullptr, 0x8000AAFF);
    EXPECT_EQ(dc.GetBits()[0], 0x80FFAA00u);

    dc.FillRect(nullptr, K);
    const DCRect rect{-5, -5, 2, 1};
    dc.FillRect(&rect, 0xFF0000FF);
    const std::vector<uint32_t> want = {0xFFFF0000, 0xFFFF0000, K, K, K, K, K, K, K, K, K, K};
    EXPECT_EQ(Pixels(dc), want);

    for (const DCRect r : {DCRect{4, 0, 9, 3}, DCRect{0, 3, 4, 9}, DCRect{3, 2, 1, 0}, DCRect{-9, -9, -1, -1}}) {
        dc.FillRect(&r, 0);
        EXPECT_EQ(Pixels(dc), want);
    }

    // Rows wider than one store, started and ended between stores.
    KeyedBitmap wide(11, 2);
    // Columns 1 to 9 are nine pixels, so stores of two, four or eight leave one over. Columns 0
    // and 10 must keep the key.
    const DCRect inner{1, 0, 10, 2};
    wide.FillRect(&inner, 0x00010203);
    std::vector<uint32_t> row(11, 0x00030201u);
    row.front() = row.back() = K;
    std::vector<uint32_t> rows = row;
    rows.insert(rows.end(), row.begin(), row.end());
    EXPECT_EQ(Pixels(wide), rows);
}

TEST(DCBitmap, PutPixelsKeyAndClipping) {
    const std::vector<uint32_t> src = {0xFF000001, K, 0xFF000003, 0xFF000004};  // 2 x 2
    {
        KeyedBitmap dc(3, 2);
        dc.PutPixels(1, 0, 2, 2, src.data(), true);
        EXPECT_EQ(Pixels(dc), (std::vector<uint32_t>{K, 0xFF000001, K, K, 0xFF000003, 0xFF000004}));
        dc.FillRect(nullptr, 0);
        dc.PutPixels(1, 0, 2, 2, src.data(), false);
        EXPECT_EQ(Pixels(dc), (std::vector<uint32_t>{0, 0xFF000001, K, 0, 0xFF000003, 0xFF000004}));
    }
    // At (-1, -1) only the source's last pixel is left and lands at (0, 0); at (2, 1) only its
    // first one fits. At (-2, 0) the source ends exactly where the picture begins.
    struct Case {
        int x, y;
        std::vector<uint32_t> want;
    } cases[] = {
        {-1, -1, {0xFF000004, K, K, K, K, K}},
        {2, 1, {K, K, K, K, K, 0xFF000001}},
        {-1, 1, {K, K, K, K, K, K}},  // the only pixel that would land is the keyed one
        {3, 0, {K, K, K, K, K, K}},
        {0, 2, {K, K, K, K, K, K}},
        {-2, 0, {K, K, K, K, K, K}},
    };
    for (const auto& c : cases) {
        KeyedBitmap dc(3, 2);
        dc.PutPixels(c.x, c.y, 2, 2, src.data(), true);
        EXPECT_EQ(Pixels(dc), c.want) << c.x << "," << c.y;
    }
}

TEST(DCBitmap, CopyRectSkipsTheKeyAndCutsToBothPictures) {
    KeyedBitmap source(2, 2);
    const std::vector<uint32_t> src = {0xFF000001, K, 0xFF000003, 0xFF000004};
    source.PutPixels(0, 0, 2, 2, src.data(), false);

    struct Case {
        int x, y, w, h;
        std::vector<uint32_t> want;  // 3 x 2 target
    } cases[] = {
        {0, 0, 2, 2, {0xFF000001, 0, 0, 0xFF000003, 0xFF000004, 0}},
        {1, 0, 9, 9, {0, 0xFF000001, 0, 0, 0xFF000003, 0xFF000004}},  // cut to the source
        {2, 1, 2, 2, {0, 0, 0, 0, 0, 0xFF000001}},
        {-1, -1, 2, 2, {0xFF000004, 0, 0, 0, 0, 0}},
        {3, 0, 2, 2, {0, 0, 0, 0, 0, 0}},
        {0, 2, 2, 2, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Made without the key fill, this bitmap starts as zeros. A keyed pixel that is skipped
        // stays 0 and cannot be mistaken for a key that was copied.
        CDCBitmap dc(3, 2);
        dc.CopyRect(c.x, c.y, c.w, c.h, &source);
        EXPECT_EQ(Pixels(dc), c.want) << c.x << "," << c.y;
    }
    // Only bitmaps are copied from.
    CDCBitmap dc(3, 2);
    CDCSurface surface(std::make_unique<FakeSurface>(2, 2));
    dc.CopyRect(0, 0, 2, 2, &surface);
    EXPECT_EQ(Pixels(dc), std::vector<uint32_t>(6, 0));
}

// Rows long enough to be copied several pixels at a time: the key may fall on any
// place of a group or of the tail, and a picture copied onto itself still goes pixel
// by pixel from the left.
TEST(DCBitmap, KeyedCopiesOfWideRowsKeepWhatLiesUnderEveryKeyedPixel) {
    constexpr int kW = 13, kH = 3;
    // Multiples of 3 put the key at columns 0, 3, 6 and 9 of the first row, which are places 0, 3,
    // 2 and 1 of a group of four, and at column 12, the tail. The other pixels all differ from
    // each other, so one that lands a column off is noticed.
    std::vector<uint32_t> art(kW * kH);
    for (size_t i = 0; i < art.size(); ++i)
        art[i] = i % 3 == 0 || i % 7 == 5 ? K : 0xFF000100u + static_cast<uint32_t>(i);
    KeyedBitmap source(kW, kH);
    source.PutPixels(0, 0, kW, kH, art.data(), false);
    for (const int x : {-5, -1, 0, 1, 3, 6}) {
        const auto expected = [&](int tw) {
            std::vector<uint32_t> want(static_cast<size_t>(tw) * kH, 0xFF0000AAu);
            for (int row = 0; row < kH; ++row)
                for (int col = 0; col < kW; ++col) {
                    const uint32_t p = art[static_cast<size_t>(row) * kW + col];
                    if (p != K && x + col >= 0 && x + col < tw) want[static_cast<size_t>(row) * tw + x + col] = p;
                }
            return want;
        };
        // The third argument fills the bitmap and is exchanged as in FillRect, so 0xFFAA0000 is
        // stored as the 0xFF0000AA that expected() starts from.
        CDCBitmap copied(kW + 2, kH, 0xFFAA0000u), put(kW + 2, kH, 0xFFAA0000u);
        copied.CopyRect(x, 0, kW, kH, &source);
        put.PutPixels(x, 0, kW, kH, art.data(), true);
        EXPECT_EQ(Pixels(copied), expected(kW + 2)) << x;
        EXPECT_EQ(Pixels(put), expected(kW + 2)) << x;
    }
    std::vector<uint32_t> row = {0xFF000001, K, 0xFF000003, 0xFF000004, 0xFF000005, K, 0xFF000007, 0xFF000008};
    KeyedBitmap self(8, 1);
    self.PutPixels(0, 0, 8, 1, row.data(), false);
    // Pixel 1 takes pixel 0, pixel 2 then takes the new pixel 1, and so the first value runs along
    // the row. A copy that read several pixels before writing would still see the key at 1 and
    // leave pixel 2 alone.
    self.CopyRect(1, 0, 8, 1, &self);
    EXPECT_EQ(Pixels(self), std::vector<uint32_t>(8, 0xFF000001));
}

// Palette entries as the device makes them: ARGB1555 in the low half.
std::vector<uint32_t> TestPalette() {
    // Five-bit channels are widened by a shift of three, so 31 becomes F8 and not FF. The entries
    // not set below are opaque black.
    std::vector<uint32_t> pal(256, 0x8000);
    pal[1] = 0x8000 | 1 << 10 | 2 << 5 | 3;  // -> 0xFF081018
    pal[2] = 0x8000 | 31 << 5;               // -> 0xFF00F800
    pal[3] = 0x8000 | 31;                    // -> 0xFF0000F8
    return pal;
}
constexpr uint32_t C1 = 0xFF081018, C2 = 0xFF00F800, C3 = 0xFF0000F8;

TEST(DCBitmap, DrawActMotionOfAMirroredTwoClipMotion) {
    FakeSprite sprite;
    // 3 x 2: 1 0 2 / 0 0 3
    sprite.images[0] = {3, 2, {1, 0, 1, 2, 0, 2, 3}};
    // 4 x 3: 2 2 2 0 / 0 0 2 2 / 3 0 0 0, the zero run crossing a row
    sprite.images[1] = {4, 3, {2, 2, 2, 0, 3, 2, 2, 3, 0, 3}};
    FakeMotion motion;
    motion.clips = {
        {0, 0, 0},   // image 0 as it is
        {1, 1, 0},   // image 1 mirrored
        {-1, 0, 0},  // no image
        {0, 0, 1},   // a 32-bit image: not drawn here
    };
    const auto pal = TestPalette();
    KeyedBitmap dc(8, 6);
    // An image is centred on the point with its halves rounded down: 4 - 3 / 2 = 3 and 3 - 2 / 2 =
    // 2 for image 0, 4 - 4 / 2 = 2 and 3 - 3 / 2 = 2 for image 1. The mirrored rows read 0 2 2 2,
    // 2 2 0 0 and 0 0 0 3, and where they are zero image 0 still shows.
    dc.DrawActMotion(4, 3, &sprite, &motion, pal.data());
    // image 0 at (3, 2); image 1 at (2, 2), rows right to left, drawn over image 0
    const std::vector<uint32_t> want = {
        K, K, K,  K,  K,  K,  K, K,  //
        K, K, K,  K,  K,  K,  K, K,  //
        K, K, K,  C2, C2, C2, K, K,  //
        K, K, C2, C2, K,  C3, K, K,  //
        K, K, K,  K,  K,  C3, K, K,  //
        K, K, K,  K,  K,  K,  K, K,  //
    };
    EXPECT_EQ(Pixels(dc), want);
}

TEST(DCBitmap, DrawActMotionExpandsColoursAndStopsAtTheStreamsEnds) {
    const auto pal = TestPalette();
    FakeMotion motion;
    motion.clips = {{0, 0, 0}};
    // The stream {0, 0, 1, 0, 2} is one transparent pixel, a 1 and two more transparent ones,
    // which fills 2 x 2. A run of 200 uses up a 2 x 2 image, so the 1 after it is not drawn. A 6 x
    // 4 image centred at (2, 1) starts at (-1, -1) and covers the whole picture.
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> coded;
        std::vector<uint32_t> want;  // 4 x 2 target, image centred at (2, 1)
    } cases[] = {
        {"colour expansion", 2, 2, {1, 2, 3, 1}, {K, C1, C2, K, K, C3, C1, K}},
        {"count 0 is one pixel", 2, 2, {0, 0, 1, 0, 2}, {K, K, C1, K, K, K, K, K}},
        {"stream longer than the image", 2, 1, {1, 1, 1, 1, 1, 1}, {K, K, K, K, K, C1, C1, K}},
        {"run past the image", 2, 2, {0, 200, 1}, {K, K, K, K, K, K, K, K}},
        {"zero without count at the end", 2, 2, {1, 0}, {K, C1, K, K, K, K, K, K}},
        {"short stream", 2, 2, {3}, {K, C3, K, K, K, K, K, K}},
        {"larger than the picture", 6, 4, std::vector<uint8_t>(24, 2), std::vector<uint32_t>(8, C2)},
    };
    for (const auto& c : cases) {
        FakeSprite sprite;
        sprite.images[0] = {c.w, c.h, c.coded};
        KeyedBitmap dc(4, 2);
        dc.DrawActMotion(2, 1, &sprite, &motion, pal.data());
        EXPECT_EQ(Pixels(dc), c.want) << c.what;
    }
    // Far outside, or missing pieces: nothing drawn, nothing read out of place.
    FakeSprite sprite;
    sprite.images[0] = {3, 3, std::vector<uint8_t>(9, 1)};
    KeyedBitmap dc(4, 2);
    // (-2, -2) puts the 3 x 3 image on columns and rows -3 to -1, and (5, 3) starts it at column 4
    // and row 2, so these two end or begin exactly at the picture's edge.
    for (auto [x, y] : {std::pair{-2, -2}, {-100, 0}, {0, 100}, {5, 3}})
        dc.DrawActMotion(x, y, &sprite, &motion, pal.data());
    dc.DrawActMotion(1, 1, nullptr, &motion, pal.data());
    dc.DrawActMotion(1, 1, &sprite, nullptr, pal.data());
    dc.DrawActMotion(1, 1, &sprite, &motion, nullptr);
    EXPECT_EQ(Pixels(dc), std::vector<uint32_t>(8, K));
}

TEST(DCBitmap, CopySurfaceConvertsMirrorsAndRepeats) {
    // type 0: opaque red-ish, transparent, opaque blue; type 1 likewise
    FakeSurface argb1555(3, 1, 0);
    argb1555.Set16(0, 0, 0x8000 | 1 << 10 | 2 << 5 | 3);
    argb1555.Set16(1, 0, 0x7FFF);
    argb1555.Set16(2, 0, 0x801F);
    FakeSurface argb4444(3, 1, 1);
    // A type 1 pixel is drawn when its four alpha bits are not zero, however small, so 0x100F
    // lands. The alpha itself is dropped: 0xF123 is stored as 0x00102030, with an alpha byte of 0.
    argb4444.Set16(0, 0, 0xF123);
    argb4444.Set16(1, 0, 0x0FFF);
    argb4444.Set16(2, 0, 0x100F);

    // rx and ry say how many times a pixel is written across and down. With 2 and 2, C1 fills
    // columns 0 and 1, the skipped pixel leaves 2 and 3, and blue takes 4, its second copy falling
    // off the 5-wide target; both rows are alike. Starting at x -2 leaves only source column 2,
    // which lands at 0.
    struct Case {
        const char* what;
        FakeSurface* src;
        int x, y, sx, w;
        bool mirror;
        int rx, ry;
        std::vector<uint32_t> want;  // 5 x 2 target
    } cases[] = {
        {"type 0", &argb1555, 0, 0, 0, 3, false, 1, 1, {C1, K, 0xFF0000F8, K, K, K, K, K, K, K}},
        {"type 0 mirrored", &argb1555, 0, 0, 0, 3, true, 1, 1, {0xFF0000F8, K, C1, K, K, K, K, K, K, K}},
        {"type 0 repeated", &argb1555, 0, 0, 0, 3, false, 2, 2, {C1, C1, K, K, 0xFF0000F8, C1, C1, K, K, 0xFF0000F8}},
        {"type 1", &argb4444, 1, 1, 0, 3, false, 1, 1, {K, K, K, K, K, K, 0x00102030, K, 0x000000F0, K}},
        {"source cut", &argb1555, 0, 0, 2, 3, false, 1, 1, {0xFF0000F8, K, K, K, K, K, K, K, K, K}},
        {"target cut", &argb1555, 3, 1, 0, 3, false, 1, 1, {K, K, K, K, K, K, K, K, C1, K}},
        {"left of the target", &argb1555, -2, 0, 0, 3, false, 1, 1, {0xFF0000F8, K, K, K, K, K, K, K, K, K}},
    };
    for (const auto& c : cases) {
        KeyedBitmap dc(5, 2);
        dc.CopySurface(c.x, c.y, c.src, c.sx, 0, c.w, 1, c.mirror, c.rx, c.ry);
        EXPECT_EQ(Pixels(dc), c.want) << c.what;
        EXPECT_FALSE(c.src->locked) << c.what;
    }

    FakeSurface rgb565(3, 1, 2);
    rgb565.Set16(0, 0, 0xFFFF);
    FakeSurface plain(3, 1, -1);
    plain.Set16(0, 0, 0xFFFF);
    FakeSurface failing(3, 1, 0);
    failing.Set16(0, 0, 0x8000);
    failing.failLock = true;
    KeyedBitmap dc(5, 2);
    // Types 2 and -1 are not copied, and a failed Lock gives nothing to read. The lock count of 0
    // checked below shows that type 2 is turned away before the surface is locked.
    for (FakeSurface* s : {&rgb565, &plain, &failing}) dc.CopySurface(0, 0, s, 0, 0, 3, 1, false, 1, 1);
    dc.CopySurface(0, 0, &argb1555, 0, 0, 3, 1, false, 0, 1);
    EXPECT_EQ(Pixels(dc), std::vector<uint32_t>(10, K));
    EXPECT_EQ(rgb565.locks, 0);
}

// A sprite copy to a size, cut to a box and coloured: which target pixel takes which
// source pixel, and what the colour makes of it.
TEST(DCBitmap, CopySpriteScalesCutsAndTints) {
    constexpr uint32_t R = 0xFFF80000, B = 0xFF0000F8, W = 0xFFF8F8F8, X = 0xFF000000;
    // red, transparent, blue, white
    FakeSurface src(4, 1, 0);
    src.Set16(0, 0, 0x8000 | 31 << 10);
    src.Set16(1, 0, 0x7FFF);
    src.Set16(2, 0, 0x801F);
    src.Set16(3, 0, 0xFFFF);
    FakeSurface alpha4444(2, 1, 1);
    // Here alpha only decides whether a type 1 pixel is drawn: 0x10F0 has an alpha of 1 out of 15
    // and still comes out as the opaque 0xFF00F000.
    alpha4444.Set16(0, 0, 0xFF00);
    alpha4444.Set16(1, 0, 0x10F0);

    struct Case {
        const char* what;
        FakeSurface* src;
        int x, y;
        DCSpriteCopy copy;
        uint32_t before;             // what the 6 x 2 target holds first
        std::vector<uint32_t> want;  // 6 x 2 target
    };
    const auto copy = [](int sx, int w, int h, int tw, int th, bool mirror = false, DCRect clip = DCSpriteCopy{}.clip,
                         uint32_t tint = 0xFFFFFFFF) {
        DCSpriteCopy c;
        c.sourceX = sx;
        c.width = w;
        c.height = h;
        c.targetWidth = tw;
        c.targetHeight = th;
        c.mirror = mirror;
        c.clip = clip;
        c.tint = tint;
        return c;
    };
    // Target pixels step through the source by source width over target width: 4 onto 2 takes
    // columns 0 and 2, or 3 and 1 when mirrored. The box cuts without moving this, so column 2
    // still shows blue. Under the tint, F8 times 80 over FF is 248 * 128 / 255 = 124, or 7C. A
    // tint alpha of 80 over black gives the same 7C, while over the key the pixel goes down
    // unmixed, so no key colour bleeds into it.
    const Case cases[] = {
        {"at its size", &src, 1, 0, copy(0, 4, 1, 4, 1), K, {K, R, K, B, W, K, K, K, K, K, K, K}},
        {"half size keeps every second pixel",
         &src,
         0,
         0,
         copy(0, 4, 1, 2, 1),
         K,
         {R, B, K, K, K, K, K, K, K, K, K, K}},
        {"half size mirrored", &src, 0, 0, copy(0, 4, 1, 2, 1, true), K, {W, K, K, K, K, K, K, K, K, K, K, K}},
        {"twice the size", &src, 0, 0, copy(2, 2, 1, 4, 2), K, {B, B, W, W, K, K, B, B, W, W, K, K}},
        {"cut at the box's edges",
         &src,
         0,
         0,
         copy(0, 4, 1, 4, 2, false, DCRect{1, 1, 3, 2}),
         K,
         {K, K, K, K, K, K, K, K, B, K, K, K}},
        {"wholly outside the box", &src, 0, 0, copy(0, 4, 1, 4, 2, false, DCRect{4, 0, 6, 2}), K,
         std::vector<uint32_t>(12, K)},
        {"box beyond the target",
         &src,
         4,
         1,
         copy(0, 4, 1, 4, 1, false, DCRect{-50, -50, 50, 50}),
         K,
         {K, K, K, K, K, K, K, K, K, K, R, K}},
        {"tint multiplies each channel",
         &src,
         0,
         0,
         copy(0, 4, 1, 4, 1, false, DCSpriteCopy{}.clip, 0xFF80FF00),
         K,
         {0xFF7C0000, K, X, 0xFF7CF800, K, K, K, K, K, K, K, K}},
        {"translucent over a pixel blends",
         &src,
         0,
         0,
         copy(0, 4, 1, 4, 1, false, DCSpriteCopy{}.clip, 0x80FFFFFF),
         X,
         {0xFF7C0000, X, 0xFF00007C, 0xFF7C7C7C, X, X, X, X, X, X, X, X}},
        {"translucent over the key is put down whole",
         &src,
         0,
         0,
         copy(0, 4, 1, 4, 1, false, DCSpriteCopy{}.clip, 0x80FFFFFF),
         K,
         {R, K, B, W, K, K, K, K, K, K, K, K}},
        {"alpha zero draws nothing", &src, 0, 0, copy(0, 4, 1, 4, 1, false, DCSpriteCopy{}.clip, 0x00FFFFFF), K,
         std::vector<uint32_t>(12, K)},
        {"type 1 gated by its alpha",
         &alpha4444,
         0,
         1,
         copy(0, 2, 1, 2, 1),
         K,
         {K, K, K, K, K, K, 0xFFF00000, 0xFF00F000, K, K, K, K}},
    };
    for (const Case& c : cases) {
        CDCBitmap dc(6, 2);
        // FillRect exchanges red and blue, so the fill must be a value that this leaves alone. The
        // key has FF in both, and for other backgrounds the mask clears both, which leaves the
        // opaque black X as it is.
        dc.FillRect(nullptr, c.before == K ? 0xFFFF00FF : (c.before & 0xFF00FF00u));
        dc.CopySprite(c.x, c.y, c.src, c.copy);
        EXPECT_EQ(Pixels(dc), c.want) << c.what;
        EXPECT_FALSE(c.src->locked) << c.what;
    }
    // Sizes that draw nothing; a source that cannot be read.
    FakeSurface failing(1, 1, 0);
    failing.Set16(0, 0, 0x8000);
    failing.failLock = true;
    CDCBitmap dc(6, 2);
    dc.FillRect(nullptr, 0xFFFF00FF);
    for (const DCSpriteCopy& c : {copy(0, 4, 1, 0, 1), copy(0, 4, 0, 4, 1), copy(0, -1, 1, 4, 1)})
        dc.CopySprite(0, 0, &src, c);
    dc.CopySprite(0, 0, &failing, copy(0, 1, 1, 1, 1));
    dc.CopySprite(0, 0, nullptr, copy(0, 1, 1, 1, 1));
    // The far edge, INT32_MAX - 1 + 8, does not fit in a 32-bit int, so where the copy ends cannot
    // be worked out in that type.
    dc.CopySprite(INT32_MAX - 1, INT32_MAX - 1, &src, copy(0, 4, 1, 8, 8));
    EXPECT_EQ(Pixels(dc), std::vector<uint32_t>(12, K));
}

TEST_F(DCTileTest, WithoutAPictureEveryOperationDoesNothing) {
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 5}, {1 << 20, 1 << 20}}) {
        CDCBitmap dc(w, h);
        EXPECT_EQ(dc.GetBits(), nullptr);
        const uint32_t px = 1;
        dc.PutPixels(0, 0, 1, 1, &px, false);
        dc.FillRect(nullptr, 0);
        CDCBitmap other(2, 2);
        dc.CopyRect(0, 0, 2, 2, &other);
        dc.DrawToScreen(0, 0, 10, 10, 0);
        FakeSurface src(1, 1, 0);
        dc.CopySurface(0, 0, &src, 0, 0, 1, 1, false, 1, 1);
        EXPECT_EQ(src.locks, 0);
        EXPECT_TRUE(dc.GetTiles().empty());
    }
}

// ---- CDCSurface -----------------------------------------------------------------

TEST(DCSurface, ForwardsToTheSurfaceCutToItsSize) {
    auto owned = std::make_unique<FakeSurface>(4, 3);
    FakeSurface& s = *owned;
    CDCSurface dc(std::move(owned));

    const std::vector<uint32_t> px = {1, 2, 3, 4, 5, 6};  // 3 x 2
    // At (2, 2) on a 4 x 3 surface only two columns and one row of the block fit. The key argument
    // goes along as the flag, 1 here and not tested by the fake.
    dc.PutPixels(2, 2, 3, 2, px.data(), true);
    ASSERT_EQ(s.updates.size(), 1u);
    EXPECT_EQ(s.updates[0].x, 2);
    EXPECT_EQ(s.updates[0].y, 2);
    EXPECT_EQ(s.updates[0].w, 2);
    EXPECT_EQ(s.updates[0].h, 1);
    EXPECT_EQ(s.updates[0].flag, 1);
    EXPECT_EQ(s.updates[0].pixels, (std::vector<uint32_t>{1, 2}));
    // One row and one column are cut off at the top left, so the block now starts at index 1 * 3 +
    // 1 = 4, which holds the 5.
    dc.PutPixels(-1, -1, 3, 2, px.data(), false);
    ASSERT_EQ(s.updates.size(), 2u);
    EXPECT_EQ(s.updates[1].pixels, (std::vector<uint32_t>{5, 6}));
    dc.PutPixels(4, 0, 3, 2, px.data(), false);
    EXPECT_EQ(s.updates.size(), 2u);

    const DCRect r{-2, 1, 10, 2};
    // The colour goes on as given, where CDCBitmap would exchange its red and blue.
    dc.FillRect(&r, 0x0000FF);
    dc.FillRect(nullptr, 0x00FF00);
    ASSERT_EQ(s.clears.size(), 2u);
    EXPECT_EQ(s.clears[0].first.left, 0);
    EXPECT_EQ(s.clears[0].first.right, 4);
    EXPECT_EQ(s.clears[0].first.top, 1);
    EXPECT_EQ(s.clears[0].second, 0x0000FFu);
    EXPECT_EQ(s.clears[1].first.left, -1);  // the whole surface

    dc.DrawToScreen(5, 6, 7, 8, 0xFFFFFFFF);
    ASSERT_EQ(s.draws.size(), 1u);
    EXPECT_EQ(s.draws[0].x, 5);
    EXPECT_EQ(s.draws[0].h, 8);

    dc.Resize(4, 3);
    dc.Resize(2, 2);
    EXPECT_EQ(s.creates, 0);
    dc.Resize(5, 3);
    EXPECT_EQ(s.creates, 1);
    EXPECT_EQ(s.width, 5u);

    auto srcOwned = std::make_unique<FakeSurface>(2, 2);
    CDCSurface src(std::move(srcOwned));
    // The surface is 5 x 3 by now, so from (4, 1) there is room for one column and two rows of the
    // 2 x 2 source.
    dc.CopyRect(4, 1, 9, 9, &src);
    ASSERT_EQ(s.blts.size(), 1u);
    EXPECT_EQ(s.blts[0].x, 4);
    EXPECT_EQ(s.blts[0].source.right, 1);
    EXPECT_EQ(s.blts[0].source.bottom, 2);
    CDCBitmap bitmap(2, 2);
    dc.CopyRect(0, 0, 2, 2, &bitmap);
    EXPECT_EQ(s.blts.size(), 1u);
}

TEST(DCSurface, CopySurfacePacksTypeZeroIntoTheSixteenBitTarget) {
    auto owned = std::make_unique<FakeSurface>(4, 2, -1, 16);
    FakeSurface& s = *owned;
    CDCSurface dc(std::move(owned));
    FakeSurface src(2, 1, 0);
    src.Set16(0, 0, 0x8000 | 31 << 10);  // red
    src.Set16(1, 0, 0x001F);             // blue, alpha clear: skipped
    // Mirrored and doubled, the skipped blue comes first and takes columns 1 and 2; red follows at
    // 3, and its second copy falls off at 4. The row repeat shows the same in row 1. Red, 31 << 10
    // in the source, becomes 0xF800 in the target's 5-6-5 layout.
    dc.CopySurface(1, 0, &src, 0, 0, 2, 1, true, 2, 2);
    EXPECT_EQ(s.Get16(1, 0), 0);
    EXPECT_EQ(s.Get16(3, 0), 0xF800);
    EXPECT_EQ(s.Get16(3, 1), 0xF800);
    EXPECT_EQ(s.Get16(0, 0), 0);
    EXPECT_FALSE(s.locked);
    EXPECT_FALSE(src.locked);

    FakeSurface type1(2, 1, 1);
    type1.Set16(0, 0, 0xFFFF);
    // Type 1 is not drawn onto a surface, though CDCBitmap takes it.
    dc.CopySurface(0, 0, &type1, 0, 0, 2, 1, false, 1, 1);
    EXPECT_EQ(s.Get16(0, 0), 0);
}

TEST(DCSurface, DrawsNoMotionsAndCopesWithoutASurface) {
    CDCSurface none(0, 4);  // no size: no surface
    EXPECT_EQ(none.GetSurface(), nullptr);
    const uint32_t px = 1;
    // From here on each call on this context finds no surface and has to return without using one,
    // Resize included.
    none.PutPixels(0, 0, 1, 1, &px, false);
    none.FillRect(nullptr, 0);
    none.DrawToScreen(0, 0, 1, 1, 0);
    none.Resize(8, 8);

    auto owned = std::make_unique<FakeSurface>(6, 5);
    FakeSurface& s = *owned;
    CDCSurface made(std::move(owned));
    FakeSprite sprite;
    sprite.images[0] = {1, 1, {1}};
    FakeMotion motion;
    motion.clips = {{0, 0, 0}};
    const auto pal = TestPalette();
    made.DrawActMotion(0, 0, &sprite, &motion, pal.data());
    // No lock and no update: the motion that a bitmap would draw leaves a surface untouched.
    EXPECT_EQ(s.locks, 0);
    EXPECT_TRUE(s.updates.empty());
}

TEST_F(DCTileTest, ASizedSurfaceIsANewOffscreenSurface) {
    CDCSurface made(6, 5);
    ASSERT_NE(made.GetSurface(), nullptr);
    EXPECT_EQ(made.GetSurface()->GetWidth(), 6u);
    EXPECT_EQ(made.GetSurface()->GetHeight(), 5u);
    // The cast to CSurfaceLink holds because the context made this surface itself from a size. It
    // would be wrong for a context that was given a FakeSurface, which derives from DCSurfaceLink
    // directly.
    const CSurface* surface = static_cast<CSurfaceLink*>(made.GetSurface())->Get();
    ASSERT_TRUE(surface->m_surface);
    EXPECT_EQ(dynamic_cast<const CTexture*>(surface), nullptr) << "a plain surface, not a texture";
}

}  // namespace
