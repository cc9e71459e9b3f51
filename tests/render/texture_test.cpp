// Surfaces, textures, the texture manager, the sprite atlases and the screenshots
// over the headless graphics backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../platform/temp_dir.h"
#include "null_device.h"
#include "app/file/res_mgr.h"
#include "platform/base/byte_io.h"
#include "platform/os/process.h"
#include "render/dc.h"
#include "render/render_seams.h"
#include "render/sprite_atlas.h"
#include "resource/spr_res.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/restore_guard.h"
#include "tools/bitmap_writer.h"
#include "tools/sprite_writer.h"
#include "wiring.h"

namespace gfx = tol::gfx;
namespace os = tol::os;
using tol::test::NullDeviceOptions;
using tol::test::NullDeviceTest;
using tol::test::ZeroRuns;

namespace {

// ---- Texel conversion -----------------------------------------------------------

struct TexelCase {
    int type;
    uint32_t argb;
    // Asks for black to become transparent. It is judged after the colour bits are dropped, so
    // near-black counts too.
    bool black;
    uint32_t texel;
    // Set when the caller must leave the destination texel as it is. In that case the returned
    // word isn't to be written.
    bool keep;
};

// Worked case: 0xFF080000 as ARGB1555 with the flag has red 8 >> 3 = 1, placed at bit 10 as
// 0x0400, plus the alpha bit 0x8000, which gives 0x8400. With 0x07 in each channel nothing
// survives the shift, so the pixel is black and becomes 0.
TEST(TexelConversion, Table) {
    const TexelCase cases[] = {
        // ARGB1555: magenta is transparent whatever its alpha; below alpha 128 the
        // alpha bit is clear and the word stays.
        {TF_ARGB1555, 0xFFFF00FF, false, 0x0000, false},
        {TF_ARGB1555, 0x80FF00FF, false, 0x0000, false},
        {TF_ARGB1555, 0x7FFF00FF, false, 0x7C1F, false},
        {TF_ARGB1555, 0xFF000000, false, 0x8000, false},
        {TF_ARGB1555, 0xFF000000, true, 0x0000, false},
        {TF_ARGB1555, 0xFF070707, true, 0x0000, false},  // colour bits all dropped
        {TF_ARGB1555, 0xFF080000, true, 0x8400, false},
        {TF_ARGB1555, 0xFFFFFFFF, false, 0xFFFF, false},
        {TF_ARGB1555, 0xFF123456, false, 0x8000 | (0x12 >> 3) << 10 | (0x34 >> 3) << 5 | (0x56 >> 3), false},
        // ARGB4444
        {TF_ARGB4444, 0xFFFF00FF, false, 0x0000, false},
        {TF_ARGB4444, 0x10FF00FF, false, 0x0000, false},
        {TF_ARGB4444, 0xFF000000, false, 0xF000, false},
        {TF_ARGB4444, 0xFF000000, true, 0x0000, false},
        {TF_ARGB4444, 0x80FFFFFF, false, 0x8FFF, false},
        {TF_ARGB4444, 0x00123456, false, 0x0135, false},
        // RGB565: magenta is keyed, and with the flag it leaves the texel alone.
        {TF_RGB565, 0xFFFF00FF, false, 0xF81F, false},
        {TF_RGB565, 0xFFFF00FF, true, 0xF81F, true},
        {TF_RGB565, 0xFF000000, true, 0x0000, false},
        {TF_RGB565, 0xFFFFFFFF, false, 0xFFFF, false},
        // ARGB8888 keeps the pixel.
        {TF_ARGB8888, 0x12345678, true, 0x12345678, false},
    };
    for (const TexelCase& c : cases) {
        // Reset for each case, because ConvertTexel hands its answer back through this reference
        // and a true from an earlier case must not leak into the next.
        bool keep = false;
        EXPECT_EQ(ConvertTexel(c.type, c.argb, c.black, keep), c.texel)
            << "type " << c.type << " pixel " << std::hex << c.argb << " flag " << c.black;
        EXPECT_EQ(keep, c.keep) << "type " << c.type << " pixel " << std::hex << c.argb;
    }
}

class TextureTest : public NullDeviceTest {};

TEST_F(TextureTest, UpdateWritesConvertedTexelsAndTheFlag) {
    OpenDevice();
    CTexture t(4, 1, TF_ARGB1555);
    // The four pixels are opaque magenta, magenta just under half alpha, opaque black and white.
    // Only black changes between the two updates, from 0x8000 to 0x0000.
    const uint32_t pixels[4] = {0xFFFF00FF, 0x7FFF00FF, 0xFF000000, 0xFFFFFFFF};
    t.Update(0, 0, 4, 1, pixels, 0, 0);
    EXPECT_EQ(Texels(t), (std::vector<uint16_t>{0x0000, 0x7C1F, 0x8000, 0xFFFF}));
    EXPECT_EQ(t.m_blackTransparent, 0);
    t.Update(0, 0, 4, 1, pixels, 1, 0);
    EXPECT_EQ(Texels(t), (std::vector<uint16_t>{0x0000, 0x7C1F, 0x0000, 0xFFFF}));
    // The member follows the flag of the latest Update, so it goes from 0 to 1 here.
    EXPECT_EQ(t.m_blackTransparent, 1);

    // RGB565 with the flag: magenta leaves what the texel held.
    CTexture k(2, 1, TF_RGB565);
    // White goes in first so that a skipped texel can be told from one that was written as 0.
    const uint32_t white[2] = {0xFFFFFFFF, 0xFFFFFFFF};
    k.Update(0, 0, 2, 1, white, 0, 0);
    const uint32_t keyed[2] = {0xFFFF00FF, 0xFF000000};
    k.Update(0, 0, 2, 1, keyed, 1, 0);
    EXPECT_EQ(Texels(k), (std::vector<uint16_t>{0xFFFF, 0x0000}));
    gfx::ColorKey key;
    ASSERT_EQ(k.m_surface->GetColorKey(gfx::CKEY_SRCBLT, key), gfx::Result::Ok);
    // 0xF81F is magenta in 5-6-5 bits. A format without alpha depends on this source colour key
    // for its transparency.
    EXPECT_EQ(key.low, 0xF81Fu);
}

TEST_F(TextureTest, LargerPicturesAreSampledByWholeSteps) {
    OpenDevice({.maxTextureSize = 256});
    // The step is a whole number. A width of 300 doesn't fit 256, so each second pixel is taken,
    // giving 150 used columns in a texture of 256. A width of 200 fits and keeps step 1.
    struct Case {
        int width;
        uint32_t textureWidth, columns, usedWidth;
    } cases[] = {{512, 256, 256, 256}, {300, 256, 150, 150}, {200, 256, 200, 200}, {256, 256, 256, 256}};
    for (const Case& c : cases) {
        CTexture t(static_cast<uint32_t>(c.width), 2, TF_ARGB8888);
        ASSERT_EQ(t.m_width, c.textureWidth) << c.width;
        std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * 2);
        // Each pixel carries its own column number, so the value read back tells which source
        // column was sampled. The second row repeats the first.
        for (int x = 0; x < c.width; ++x) pixels[x] = pixels[c.width + x] = 0xFF000000u | static_cast<uint32_t>(x);
        t.Update(0, 0, c.width, 2, pixels.data(), 0, 0);
        EXPECT_EQ(t.GetUsedWidth(), c.usedWidth) << c.width;
        gfx::LockedRect lr;
        ASSERT_EQ(t.m_surface->Lock(nullptr, gfx::LOCK_READONLY, lr), gfx::Result::Ok);
        const auto* row = static_cast<const uint32_t*>(lr.bits);
        const int step = c.width / static_cast<int>(c.columns);
        for (uint32_t i = 0; i < c.columns; ++i) ASSERT_EQ(row[i], 0xFF000000u | (i * step)) << c.width << " " << i;
        // Columns beyond the used width must still be 0, so the used width, not the texture width,
        // bounds what may be drawn.
        for (uint32_t i = c.columns; i < t.m_width; ++i) ASSERT_EQ(row[i], 0u) << c.width << " " << i;
        t.m_surface->Unlock();
    }
}

TEST_F(TextureTest, CreateRoundsAndRefusesUnknownTypes) {
    OpenDevice();
    // Sizes go up to the next power of two: 13 to 16 and 7 to 8.
    CTexture t(13, 7, TF_ARGB4444);
    EXPECT_EQ(t.m_width, 16u);
    EXPECT_EQ(t.m_height, 8u);
    ASSERT_TRUE(t.m_surface);
    EXPECT_EQ(t.m_surface->Format().alphaMask, 0xF000u);

    // An unknown type still yields an object. It has no surface, and one message box reports it,
    // so callers have to test m_surface.
    CTexture bad(8, 8, 3);
    EXPECT_FALSE(bad.m_surface);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Error: Create Texture::Unsupported pixelformat");

    // A device without the format: the library's own message.
    gfx::null::GetConfig().textureFormats = {gfx::FormatR5G6B5()};
    C3dDevice& dev = g_3dDevice;
    // The reduced format list takes effect with a new device. Textures and renderer belong to the
    // old one and therefore go before its Release.
    g_texMgr.DestroyAllTextures();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    dev.Release();
    // Only the address is used, as a window handle for Init.
    static int window = 0;
    ASSERT_EQ(dev.Init(&window, nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER), D3D_OK);
    // Drops the message of the unsupported type above, so that the count below covers the missing
    // format alone.
    ClearBoxes();
    CTexture missing(8, 8, TF_ARGB8888);
    EXPECT_FALSE(missing.m_surface);
    ASSERT_EQ(Boxes().size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the message is left unchecked.
    EXPECT_EQ(Boxes()[0].rfind("Error: KVB ", 0), 0u);
    CTexture keyed(8, 8, TF_RGB565);
    EXPECT_TRUE(keyed.m_surface);
}

TEST_F(TextureTest, PlainSurfacesRoundToFourAndKeyMagenta) {
    OpenDevice();
    CSurface s(13, 7);
    ASSERT_TRUE(s.m_surface);
    EXPECT_EQ(s.m_surface->Width(), 16u);
    EXPECT_EQ(s.m_surface->Height(), 8u);
    gfx::ColorKey key;
    ASSERT_EQ(s.m_surface->GetColorKey(gfx::CKEY_SRCBLT, key), gfx::Result::Ok);
    // The key of a plain surface is kept in 32-bit form, unlike the 16-bit 0xF81F of an RGB565
    // texture.
    EXPECT_EQ(key.low, 0xFF00FFu);

    // Magenta pixels leave the surface as it was.
    const uint32_t first[2] = {0xFF102030, 0xFF405060};
    s.Update(0, 0, 2, 1, first, 0, 0);
    // The first pixel is magenta with alpha 0. It is keyed all the same, so alpha plays no part in
    // the test for the key here.
    const uint32_t second[2] = {0x00FF00FF, 0xFF708090};
    s.Update(0, 0, 2, 1, second, 0, 0);
    gfx::LockedRect lr;
    ASSERT_EQ(s.m_surface->Lock(nullptr, gfx::LOCK_READONLY, lr), gfx::Result::Ok);
    const auto* row = static_cast<const uint32_t*>(lr.bits);
    // The top byte is masked off because these checks concern colour only.
    EXPECT_EQ(row[0] & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(row[1] & 0xFFFFFF, 0x708090u);
    s.m_surface->Unlock();
}

TEST_F(TextureTest, DrawSurfaceClipsToTheScreen) {
    OpenDevice({.width = 16, .height = 8});
    CSurface s(8, 4);
    std::vector<uint32_t> pixels(32, 0xFF00FF00u);
    // This pixel is at column 0, row 0. Drawing at y = -2 cuts that row off, so the part that
    // stays visible is solid green.
    pixels[0] = 0xFFFF00FF;  // keyed
    s.Update(0, 0, 8, 4, pixels.data(), 0, 0);
    FillBackBuffer(std::vector<uint32_t>(16 * 8, 0x000000FFu));
    // Hangs off the right and the top: columns 12..15 of rows 0..1 take the
    // surface's columns 0..3 of rows 2..3.
    s.DrawSurface(12, -2, 8, 4, 0);
    const auto shown = ReadBackBuffer();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(shown[y * 16 + x] & 0xFFFFFF, (x >= 12 && y < 2) ? 0x00FF00u : 0x0000FFu) << x << "," << y;
    // Entirely off the screen: nothing, and no failing blit.
    gfx::null::ClearCalls();
    // At x = -8 a width of 8 ends exactly at column 0, so nothing is left to draw. The call must
    // return before it reaches the blit.
    s.DrawSurface(-8, 0, 8, 4, 0);
    EXPECT_EQ(gfx::null::CountCalls("Surface::BltFast"), 0u);
}

TEST_F(TextureTest, WallpaperStretchesAnyPictureOverItsSize) {
    OpenDevice({.width = 8, .height = 4, .maxTextureSize = 4});
    // Wider than the largest texture: a plain surface of the screen size.
    std::unique_ptr<CSurface> wall(g_3dDevice.CreateWallPaperSurface(8, 4));
    ASSERT_TRUE(wall);
    // CreateWallPaperSurface returns the base type. The cast tells a plain surface from a texture:
    // 8 is over the limit of 4, so no texture is made.
    EXPECT_EQ(dynamic_cast<CTexture*>(wall.get()), nullptr);
    const uint32_t pixels[2] = {0xFFFF0000, 0xFF0000FF};
    // The two pixels are stretched over 8 by 4: red fills columns 0 to 3 and blue columns 4 to 7
    // in all four rows.
    wall->Update(0, 0, 2, 1, pixels, 0, 0);
    gfx::LockedRect lr;
    ASSERT_EQ(wall->m_surface->Lock(nullptr, gfx::LOCK_READONLY, lr), gfx::Result::Ok);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The pitch is in bytes and may exceed the visible row, so the row start is found on a
            // byte pointer before indexing by pixel.
            const uint32_t v = static_cast<const uint32_t*>(
                static_cast<const void*>(static_cast<const uint8_t*>(lr.bits) + y * lr.pitch))[x];
            EXPECT_EQ(v & 0xFFFFFF, x < 4 ? 0xFF0000u : 0x0000FFu) << x << "," << y;
        }
    wall->m_surface->Unlock();

    std::unique_ptr<CSurface> small(g_3dDevice.CreateWallPaperSurface(4, 4));
    EXPECT_NE(dynamic_cast<CTexture*>(small.get()), nullptr);
}

TEST_F(TextureTest, DefaultTextureHasNoSurfaceAndDrawsTheVertexColour) {
    OpenDevice();
    EXPECT_FALSE(g_defaultTexture.m_surface);
    EXPECT_EQ(g_defaultTexture.m_width, 1u);
    EXPECT_EQ(g_defaultTexture.GetFormatType(), TF_ARGB1555);
    CTexture plain(4, 4, TF_ARGB1555);
    // Another texture is bound by hand first. Drawing without a texture then has to unbind it,
    // which shows up as a bind of 0 on stage 0.
    g_3dDevice.m_device->SetTexture(0, plain.m_surface);
    DrawFilledRect(1, 2, 3, 4, 0x80FF0000u);
    // Clearing the log here removes the manual bind above, leaving exactly the calls of DrawScene
    // to be counted.
    gfx::null::ClearCalls();
    ASSERT_TRUE(g_renderer->DrawScene());
    auto binds = gfx::null::CallsOf("Device::SetTexture");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].a, 0u);
    EXPECT_EQ(binds[0].b, 0u);  // untextured
    auto draws = gfx::null::CallsOf("Device::DrawPrimitive");
    ASSERT_EQ(draws.size(), 1u);
    tlvertex3d v[4];
    std::memcpy(v, draws[0].data.data(), sizeof v);
    EXPECT_EQ(v[0].diffuse, 0x80FF0000u);
    // The last vertex is the far corner: 1 + 3 = 4 across and 2 + 4 = 6 down.
    EXPECT_FLOAT_EQ(v[3].x, 4.0f);
    EXPECT_FLOAT_EQ(v[3].y, 6.0f);
}

TEST_F(TextureTest, QuadDrawingUsesTheTexelOffsets) {
    OpenDevice();
    // The offsets are globals shared by every quad, so the guard puts them back even when an
    // assertion ends the test early.
    tol::test::RestoreGuard restore(g_texelOffsetU, g_texelOffsetV);
    g_texelOffsetU = 0.25f;
    g_texelOffsetV = 0.5f;
    CTexture t(64, 32, TF_ARGB1555);
    // The picture is 40 by 20 in a 64 by 32 texture, so used size and texture size differ and the
    // checks can tell which one was taken.
    const std::vector<uint32_t> pixels(40 * 20, 0xFFFFFFFFu);
    t.Update(0, 0, 40, 20, pixels.data(), 0, 0);
    t.DrawSurface(10, 20, 16, 8, 0x80FFFFFFu);
    t.DrawSurfaceStretch(0, 0, 100, 50);
    ASSERT_EQ(g_renderer->m_alphaOverlayList.size(), 2u);
    const RPFace* a = g_renderer->m_alphaOverlayList[0].second;
    EXPECT_EQ(a->tex, &t);
    EXPECT_EQ(a->numVerts, 4);
    EXPECT_EQ(a->primType, PRIM_TRIANGLESTRIP);
    EXPECT_FLOAT_EQ(a->verts[0].u, 0.25f / 64);
    // The offset is added in texels before the division by the texture width: (16 + 0.25) / 64.
    // The unstretched draw covers as many texels as pixels.
    EXPECT_FLOAT_EQ(a->verts[3].u, 16.25f / 64);
    EXPECT_FLOAT_EQ(a->verts[3].v, 8.5f / 32);
    EXPECT_FLOAT_EQ(a->verts[3].x, 26.0f);
    EXPECT_EQ(a->verts[2].diffuse, 0x80FFFFFFu);
    EXPECT_EQ(a->verts[2].specular, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(a->verts[1].z, 0.00001f);
    EXPECT_FLOAT_EQ(a->verts[1].rhw, 0.99999f);
    const RPFace* b = g_renderer->m_alphaOverlayList[1].second;
    // A stretched draw spans the used 40 by 20 texels rather than the size on screen, so u ends at
    // (40 + 0.25) / 64 while x ends at 100.
    EXPECT_FLOAT_EQ(b->verts[3].u, 40.25f / 64);
    EXPECT_FLOAT_EQ(b->verts[3].v, 20.5f / 32);
    EXPECT_FLOAT_EQ(b->verts[3].x, 100.0f);
    EXPECT_EQ(b->verts[0].diffuse, 0xFFFFFFFFu);
    // The queued faces hold a pointer to t, so the frame is ended while t still exists.
    g_renderer->EndFrame();
}

TEST_F(TextureTest, UploadSpriteFillsTheCellAndClearsItsRest) {
    OpenDevice();
    CTexture t(64, 64, TF_ARGB1555);
    const std::vector<uint32_t> white(64 * 64, 0xFFFFFFFFu);
    // The texture starts out white, which makes it visible which texels the upload writes and
    // which it leaves alone.
    t.Update(0, 0, 64, 64, white.data(), 0, 0);

    // 20 x 10 indices with zero runs inside rows, across a row end and a count-0 pair.
    std::vector<uint8_t> pixels(200);
    // Indices 18 to 22 are zero and cross the row end at 20, so one run has to carry over into the
    // next row. Everything else that isn't a multiple of 7 gets a value from 1 to 250.
    for (int i = 0; i < 200; ++i)
        pixels[i] = (i % 7 == 0 || (i >= 18 && i < 23)) ? 0 : static_cast<uint8_t>(i % 250 + 1);
    // The coding writes a zero as a pair of 0 and a count, and other indices as they are.
    std::vector<uint8_t> coded = ZeroRuns(pixels);
    // An extra pair 0, 0 at the front stands for one more transparent pixel: drop the
    // first pixel (index 0 anyway) and code it that way.
    ASSERT_EQ(coded[0], 0);
    ASSERT_EQ(coded[1], 1);
    // The stream began with 0, 1 for the single transparent first pixel. It now begins with 0, 0,
    // and the picture must come out the same, so a count of 0 still moves on by one pixel.
    coded[1] = 0;
    uint32_t palette[256];
    // The low 16 bits of an entry are the texel. The 0xABCD in the upper half must never show up
    // in the texture.
    for (int i = 0; i < 256; ++i) palette[i] = 0xABCD0000u | static_cast<uint32_t>(0x8000 + i);
    const SpriteImageRef image{&pixels, 20, 10, coded.data(), coded.size()};
    t.UploadSprite(32, 0, 32, 32, image, palette);

    const auto texels = Texels(t);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint16_t want = 0xFFFF;
            if (x >= 32 && y < 32) {
                const int cx = x - 32;
                // Inside the cell the default is transparent. The upload clears the whole 32 by 32
                // cell and not just the 20 by 10 image, or an earlier image would show around a
                // smaller one.
                want = 0;
                if (y < 10 && cx < 20 && pixels[y * 20 + cx])
                    want = static_cast<uint16_t>(0x8000 + pixels[y * 20 + cx]);
            }
            ASSERT_EQ(texels[y * 64 + x], want) << x << "," << y;
        }

    // A stream that ends early leaves the rest transparent; a cell past the texture
    // is cut at its edge.
    const uint8_t shortCoded[] = {5, 6};
    // The cell begins at 48 and would reach 80, so only 16 by 16 texels of it lie inside the 64 by
    // 64 texture.
    t.UploadSprite(48, 48, 32, 32, SpriteImageRef{&pixels, 20, 10, shortCoded, 2}, palette);
    const auto after = Texels(t);
    EXPECT_EQ(after[48 * 64 + 48], 0x8005);
    EXPECT_EQ(after[48 * 64 + 49], 0x8006);
    EXPECT_EQ(after[48 * 64 + 50], 0);
    EXPECT_EQ(after[63 * 64 + 63], 0);
    EXPECT_EQ(after[47 * 64 + 48], 0xFFFF);  // outside both cells
}

TEST_F(TextureTest, LockCountsAndStampsTheLastUse) {
    OpenDevice();
    // The clock is faked, so the last use can be compared with an exact number. Lock and Unlock
    // both return the new count.
    os::SetFakeClock(5000);
    CTexture t(4, 4, TF_ARGB1555);
    EXPECT_EQ(t.Lock(), 1);
    EXPECT_EQ(t.GetLastUse(), 5000u);
    EXPECT_EQ(t.Lock(), 2);
    EXPECT_EQ(t.Unlock(), 1);
    EXPECT_EQ(t.Unlock(), 0);
    EXPECT_EQ(t.Unlock(), 0);  // never below 0
}

TEST_F(TextureTest, BumpMapsFromTheFormulaAndFromAHeightMap) {
    OpenDevice();
    CTexture water(8, 8, TF_BUMPDUDV);
    ASSERT_TRUE(water.m_surface);
    EXPECT_STREQ(water.GetName(), "WATERBUMPMAP");
    EXPECT_EQ(water.m_surface->Format().flags, gfx::PF_BUMPDUDV);
    // Texels holds one 16-bit word for each texel, so row 4 of the 8-wide texture starts at 4 * 8.
    const auto texels = Texels(water);
    // Row 4: y = 0, r = 0: du = 32 + 16 + 7, dv = 0.
    EXPECT_EQ(texels[4 * 8], 55);
    EXPECT_EQ(texels[4 * 8 + 7], 55);
    // Row 0: y = -0.5, r = 0.5.
    const int du = static_cast<int>(std::cos(150.0) * 32 * std::exp(-2.5)) + static_cast<int>(std::cos(-75.0) * 16) +
                   static_cast<int>(std::cos(70.0) * 7);
    // Each of the three waves is cut to a whole number before they are added, as for du. Adding
    // first and cutting once could give another value.
    const int dv = static_cast<int>(std::sin(150.0) * 32 * std::exp(-2.5)) + static_cast<int>(std::sin(-75.0) * 16) +
                   static_cast<int>(std::sin(70.0) * 7);
    // du goes into the low byte and dv into the high byte, both as signed 8-bit values seen as
    // unsigned. Without the casts a negative du would spill its sign over dv.
    EXPECT_EQ(texels[0], static_cast<uint16_t>(static_cast<uint8_t>(du) | static_cast<uint8_t>(dv) << 8));
    EXPECT_TRUE(Boxes().empty());

    // A height map whose middle column is a dip: du there is the smaller slope.
    gfx::SurfaceDesc d;
    InitSurfaceDesc(d, gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT,
                    gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_SYSTEMMEMORY);
    d.width = 4;
    d.height = 2;
    d.pixelFormat = gfx::FormatX8R8G8B8();
    gfx::SurfacePtr heights;
    ASSERT_EQ(g_3dDevice.m_ddraw->CreateSurface(d, heights), gfx::Result::Ok);
    const uint8_t h[2][4] = {{50, 10, 30, 40}, {60, 20, 35, 80}};
    gfx::LockedRect lr;
    ASSERT_EQ(heights->Lock(nullptr, 0, lr), gfx::Result::Ok);
    // The height goes into the first byte of each four-byte pixel. The pitch is used for the row
    // step, since a row may be longer than 4 * 4 bytes.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) static_cast<uint8_t*>(lr.bits)[y * lr.pitch + x * 4] = h[y][x];
    heights->Unlock();
    CTexture bumps(4, 2, TF_BUMPDUDV, heights);
    const auto b = Texels(bumps);
    auto texel = [](int du, int dv) {
        return static_cast<uint16_t>(static_cast<uint8_t>(du) | static_cast<uint8_t>(dv) << 8);
    };
    // Heights 50, 10, 30 give the slopes 40 and -20, so du is -20. Plain left minus right would
    // give 20. dv is the height below minus this one, 20 - 10.
    EXPECT_EQ(b[1], texel(std::min(50 - 10, 10 - 30), 20 - 10));  // lower than both neighbours
    // With neighbours 10 and 40 around 30 there is no dip, so du is left minus right, -30.
    EXPECT_EQ(b[2], texel(10 - 40, 35 - 30));
    // In the last row dv is the step from the row above, 80 - 40, since there is no row below to
    // read.
    EXPECT_EQ(b[4 + 3], texel(35 - 80, 80 - 40));  // last column reads itself on the right
    // The first column has no left neighbour and uses itself: du is 50 - 10 = 40.
    EXPECT_EQ(b[0], texel(50 - 10, 60 - 50));

    // A device without the bump operations says so and still makes the texture.
    g_3dDevice.m_deviceDesc.textureOpCaps &= ~gfx::TexOpCap(gfx::TOP_BUMPENVMAPLUMINANCE);
    // The missing operation is reported by a message box only. The texture is made from the
    // formula as before, so callers still get a surface.
    CTexture again(4, 4, TF_BUMPDUDV);
    EXPECT_TRUE(again.m_surface);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "notsuppot: D3DTEXOPCAPS_BUMPENVMAPLUMINANCE");
}

TEST_F(TextureTest, MipLevelsFollowTheTopLevel) {
    OpenDevice();
    tol::test::RestoreGuard restore(g_trilinearFilter, g_mipMapDescFlags, g_mipMapCaps);
    // The switch takes effect through UpdateTrilinearFilter and applies to textures made
    // afterwards. It is turned off again right after t, so t is the one texture here made with it
    // on.
    g_trilinearFilter = 1;
    g_3dDevice.UpdateTrilinearFilter();
    CTexture t(8, 8, TF_ARGB1555);
    g_trilinearFilter = 0;
    g_3dDevice.UpdateTrilinearFilter();
    gfx::SurfacePtr level;
    ASSERT_EQ(t.m_surface->GetAttachedSurface(gfx::CAPS_TEXTURE | gfx::CAPS_MIPMAP, level), gfx::Result::Ok);
    const std::vector<uint32_t> red(64, 0xFFFF0000u);
    t.Update(0, 0, 8, 8, red.data(), 0, 0);
    // This texture is built around the attached level's own surface. It shares the texels rather
    // than duplicating them, which is why the later blit into t shows up in it.
    CTexture copy(4, 4, TF_ARGB1555, level);
    // Opaque red is 0x8000 for alpha plus 31 << 10, together 0xFC00, in all 16 texels of the 4 by
    // 4 level.
    EXPECT_EQ(Texels(copy), std::vector<uint16_t>(16, 0xFC00));

    // A stretched copy from another texture refreshes the levels too.
    CTexture blue(2, 2, TF_ARGB1555);
    const std::vector<uint32_t> pixels(4, 0xFF0000FFu);
    blue.Update(0, 0, 2, 2, pixels.data(), 0, 0);
    EXPECT_TRUE(t.BltFrom(&blue, 0, 0, 2, 2, 0, 0, 8, 8));
    EXPECT_EQ(Texels(copy), std::vector<uint16_t>(16, 0x801F));
    EXPECT_FALSE(t.BltFrom(&blue, 0, 0, 4, 4, 0, 0, 8, 8));  // outside the source
    // The default texture has no surface to read from, so the copy is refused even though the
    // rectangle fits.
    EXPECT_FALSE(t.BltFrom(&g_defaultTexture, 0, 0, 1, 1, 0, 0, 1, 1));
}

// ---- Texture manager ------------------------------------------------------------

class TexMgrTest : public NullDeviceTest {};

TEST_F(TexMgrTest, AMissingNameGivesOneTransparentTextureUnderThatName) {
    OpenDevice();
    CTexture* a = g_texMgr.GetTexture("no such picture.bmp", 0);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, &g_defaultTexture);
    EXPECT_EQ(a->m_width, 1u);
    EXPECT_EQ(a->m_height, 1u);
    EXPECT_EQ(Texels(*a), std::vector<uint16_t>{0});
    EXPECT_STREQ(a->GetName(), "no such picture.bmp");
    EXPECT_EQ(g_texMgr.GetTexture("no such picture.bmp", 0), a);
    EXPECT_EQ(g_texMgr.FindTexture("no such picture.bmp"), a);
    EXPECT_EQ(g_texMgr.FindTexture("NO SUCH PICTURE.BMP"), nullptr);  // keys are case-sensitive
    EXPECT_EQ(g_texMgr.Count(), 1u);
}

TEST_F(TexMgrTest, LongNamesAreKeptUnderTheirFirst255Characters) {
    OpenDevice();
    const std::string name(300, 'a');
    CTexture* t = g_texMgr.GetTexture(name.c_str(), 0);
    // The lookup has to cut the name in the same way as the insertion does. Otherwise the
    // 300-character name would never match its stored 255 characters, and each request would add a
    // texture.
    EXPECT_EQ(g_texMgr.GetTexture(name.c_str(), 0), t);
    EXPECT_EQ(std::string(t->GetName()), name.substr(0, 255));
    EXPECT_EQ(g_texMgr.Count(), 1u);
}

TEST_F(TexMgrTest, ReleaseSparesLockedAndDefaultTextures) {
    OpenDevice();
    CTexture* t = g_texMgr.GetTexture("a.bmp", 0);
    t->Lock();
    // The release of a locked texture is ignored and not put off: after Unlock the texture is
    // still there until ReleaseTexture is called again.
    g_texMgr.ReleaseTexture(t);
    EXPECT_EQ(g_texMgr.FindTexture("a.bmp"), t);
    g_texMgr.ReleaseTexture(&g_defaultTexture);
    t->Unlock();
    g_texMgr.ReleaseTexture(t);
    EXPECT_EQ(g_texMgr.FindTexture("a.bmp"), nullptr);
}

TEST_F(TexMgrTest, PurgeDropsIdleUnlockedTextures) {
    OpenDevice();
    os::SetFakeClock(100000);
    g_texMgr.GetTexture("idle.bmp", 0);
    g_texMgr.GetTexture("locked.bmp", 0)->Lock();
    // At the first purge "idle" and "locked" are 15000 ms old and "used" is 5000 ms old. One
    // millisecond later "idle" is over the limit, while "locked" is equally old but held by its
    // lock.
    os::AdvanceFakeClock(10000);
    g_texMgr.GetTexture("used.bmp", 0);
    os::AdvanceFakeClock(5000);
    g_texMgr.PurgeUnusedTextures();
    EXPECT_EQ(g_texMgr.Count(), 3u);  // exactly 15000 ms is not older
    os::AdvanceFakeClock(1);
    gfx::null::ClearCalls();
    g_texMgr.PurgeUnusedTextures();
    EXPECT_EQ(g_texMgr.FindTexture("idle.bmp"), nullptr);
    EXPECT_NE(g_texMgr.FindTexture("locked.bmp"), nullptr);
    EXPECT_NE(g_texMgr.FindTexture("used.bmp"), nullptr);
    EXPECT_EQ(gfx::null::CountCalls("Direct3D::EvictManagedTextures"), 1u);
    g_texMgr.FindTexture("locked.bmp")->Unlock();
}

TEST_F(TexMgrTest, BitsAreDividedByTheTextureDetail) {
    OpenDevice();
    tol::test::RestoreGuard restore(g_textureDivisor);
    const std::vector<uint32_t> pixels(64 * 32, 0xFFFFFFFFu);
    for (int div : {1, 2, 4}) {
        g_textureDivisor = div;
        std::unique_ptr<CTexture> t(g_texMgr.CreateTextureFromBits(64, 32, pixels.data(), TF_ARGB1555, 0));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->m_width, 64u / div);
        EXPECT_EQ(t->m_height, 32u / div);
        EXPECT_EQ(t->GetUsedWidth(), 64u / div);
        // The divisor applies to both sides, so the texel count falls by its square: 2048, 512 and
        // 128 for 1, 2 and 4.
        EXPECT_EQ(Texels(*t), std::vector<uint16_t>(64 * 32 / div / div, 0xFFFF));
    }
}

// The texture manager over bitmap files of the game folder, as the program wires it.
class TexMgrFileTest : public NullDeviceTest {
protected:
    void SetUp() override {
        // The seam has to be saved before WireRenderSeams replaces it, so that tests without game
        // files get the earlier one back.
        restore.Save(g_textureDivisor, GetRenderResourceSeam());
        WireRenderSeams();
    }
    void TearDown() override {
        // The cached resources are unloaded while the device still exists, since the base TearDown
        // comes after this.
        GetResMgr()->UnloadAll();
        NullDeviceTest::TearDown();
    }
    // Lets the resource manager write the names it holds into a file and reads that back. An empty
    // string means that nothing is cached.
    std::string CachedNames() {
        const std::string list = folder.host("names.txt");
        GetResMgr()->WriteResNames("names.txt");
        std::ifstream in(list);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Members are destroyed in reverse order, so the guard puts the seam back before the folder
    // goes.
    tol::test::GameFolder folder;
    tol::test::RestoreGuard restore;
};

TEST_F(TexMgrFileTest, BitmapsBecomeTexturesAndLeaveTheResourceCache) {
    OpenDevice();
    const tol::tools::ArgbImage pic{4,
                                    2,
                                    {0xFFFF0000, 0xFFFF00FF, 0xFF000000, 0xFFFFFFFF,  //
                                     0xFF00FF00, 0xFF0000FF, 0xFF102030, 0xFF808080}};
    // A 24-bit file stores no alpha, and its texture comes out as ARGB1555. The 32-bit file below
    // has one half-transparent pixel and gets ARGB4444.
    folder.write("data/texture/pic.bmp", tol::tools::WriteBmp24(pic));
    tol::tools::ArgbImage translucent = pic;
    translucent.pixels[0] = 0x80FF0000;
    folder.write("data/texture/alpha.tga", tol::tools::WriteTga(translucent, 2, 32));

    CTexture* t = g_texMgr.GetTexture("pic.bmp", 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetFormatType(), TF_ARGB1555);
    EXPECT_EQ(t->m_width, 4u);
    EXPECT_EQ(t->m_height, 2u);
    EXPECT_EQ(t->m_blackTransparent, 1);
    std::vector<uint16_t> want;
    for (uint32_t p : pic.pixels) {
        // The expected words come from ConvertTexel itself, so this part checks loading and row
        // order. The conversion has its own table.
        bool keep = false;
        want.push_back(static_cast<uint16_t>(ConvertTexel(TF_ARGB1555, p, true, keep)));
    }
    EXPECT_EQ(Texels(*t), want);
    EXPECT_EQ(Texels(*t)[2], 0);  // black, with the flag

    CTexture* a = g_texMgr.GetTexture("alpha.tga", 0);
    EXPECT_EQ(a->GetFormatType(), TF_ARGB4444);
    // Alpha 0x80 and red 0xFF keep their upper four bits each: 0x8F00.
    EXPECT_EQ(Texels(*a)[0], 0x8F00);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CachedNames(), "");

    // A new texture detail re-makes every texture from its file.
    folder.write("data/texture/pic.bmp",
                 tol::tools::WriteBmp24(tol::tools::ArgbImage{8, 4, std::vector<uint32_t>(32, 0xFF0000FF)}));
    // The file is now 8 by 4, and a divisor of 2 brings it to 4 by 2 again.
    g_textureDivisor = 2;
    g_texMgr.ReloadTextures();
    // The reload keeps the texture object and changes its contents, so pointers held elsewhere
    // remain valid.
    EXPECT_EQ(g_texMgr.GetTexture("pic.bmp", 0), t);
    EXPECT_EQ(t->m_width, 4u);
    EXPECT_EQ(t->m_height, 2u);
    EXPECT_EQ(t->m_blackTransparent, 0);
    EXPECT_EQ(Texels(*t), std::vector<uint16_t>(8, 0x801F));
    EXPECT_EQ(CachedNames(), "");
}

TEST_F(TexMgrFileTest, AMissingFileIsReportedOnceAndCachedAsTransparent) {
    OpenDevice();
    CTexture* t = g_texMgr.GetTexture("gone.bmp", 0);
    // The second request is served from the cache, so the file isn't looked for again and the
    // message appears once.
    EXPECT_EQ(g_texMgr.GetTexture("gone.bmp", 0), t);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: ResourceError : Can't find file gone.bmp\n"});
    EXPECT_EQ(Texels(*t), std::vector<uint16_t>{0});
}

TEST_F(TexMgrFileTest, OnlyBitmapTypesAreFetchedAsTextures) {
    OpenDevice();
    // A model file named as a texture is never loaded through the texture manager.
    CTexture* t = g_texMgr.GetTexture("texture\\self.rsm", 0);
    ASSERT_TRUE(t);
    // No such file was written either, yet there is no message as there is for a missing bitmap.
    // The name is turned down by its type before any file is looked for.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Texels(*t), std::vector<uint16_t>{0});
}

// ---- Sprite atlases -------------------------------------------------------------

class AtlasTest : public NullDeviceTest {
protected:
    // The reference points into coded and uses the address of the Image as its identity. An Image
    // must therefore stay at its address, which is why they are held through unique_ptr.
    struct Image {
        std::vector<uint8_t> coded;
        SpriteImageRef ref;
    };
    std::unique_ptr<Image> MakeImage(int w, int h) {
        auto img = std::make_unique<Image>();
        // Every pixel is index 7, so there are no zero runs and the stream is exactly w * h bytes
        // long.
        img->coded = ZeroRuns(std::vector<uint8_t>(static_cast<size_t>(w) * h, 7));
        img->ref = SpriteImageRef{img.get(), w, h, img->coded.data(), img->coded.size()};
        return img;
    }
    uint32_t palette[256] = {};
};

TEST(SpriteClasses, SizeClassesAndCells) {
    struct Case {
        // The class is the width step times 4 plus the height step, with steps 0 to 3 for cells of
        // 32, 64, 128 and 256. For 40 by 100 that is 1 * 4 + 2 = 6, and one pixel over 32 already
        // takes the next step.
        int w, h, cls;
    } cases[] = {{32, 32, 0}, {33, 32, 4}, {40, 100, 6}, {1, 129, 3}, {256, 256, 15}, {0, 0, 0}, {64, 65, 6}};
    for (const Case& c : cases) EXPECT_EQ(SpriteAtlasClass(c.w, c.h), c.cls) << c.w << "x" << c.h;
    EXPECT_EQ(SpriteCellSize(0), 32);
    EXPECT_EQ(SpriteCellSize(1), 64);
    EXPECT_EQ(SpriteCellSize(2), 128);
    EXPECT_EQ(SpriteCellSize(3), 256);
}

// Entries set, moved and dropped in an order that makes long probe runs (addresses
// 64 bytes apart, two palettes, two lists) agree with a plain map after each change.
TEST(SpriteCellIndex, AgreesWithAMapThroughSetsAndErasures) {
    SpriteCellIndex index;
    std::map<std::tuple<const void*, const uint32_t*, int>, std::pair<uint32_t, uint32_t>> model;
    // Palettes are told apart by address, so one element each is enough. The contents are never
    // read.
    static uint32_t palettes[2][1];
    const auto key = [](int i) {
        // Four consecutive numbers share an image address and differ in palette and list. Number 5
        // gives address 0x10040, palette 1 and list 0, so no two numbers give the same key.
        return SpriteCellIndex::Key{reinterpret_cast<const void*>(static_cast<uintptr_t>(0x10000 + 64 * (i / 4))),
                                    palettes[i % 2], (i / 2) % 2};
    };
    const auto agrees = [&] {
        ASSERT_EQ(index.Size(), model.size());
        // Goes up to 800 while only 600 keys are ever set, so the last 200 check that a search for
        // an absent key ends with null.
        for (int i = 0; i < 800; ++i) {
            const SpriteCellIndex::Key k = key(i);
            const SpriteCellIndex::Place* p = index.Find(k);
            const auto it = model.find({k.image, k.palette, k.list});
            ASSERT_EQ(p != nullptr, it != model.end()) << i;
            if (p) {
                EXPECT_EQ(std::make_pair(p->atlas, p->cell), it->second) << i;
            }
        }
    };
    for (uint32_t i = 0; i < 600; ++i) {
        index.Set(key(i), {i, i % 7});
        model[{key(i).image, key(i).palette, key(i).list}] = {i, i % 7};
    }
    agrees();
    for (uint32_t i = 0; i < 600; i += 3) {
        index.Set(key(i), {i + 1, 0});  // moved
        model[{key(i).image, key(i).palette, key(i).list}] = {i + 1, 0};
    }
    for (uint32_t i = 0; i < 600; i += 2) {
        // Multiples of 3 were moved to another place just before, so an even multiple of 3 no
        // longer matches and must survive. The other even keys are removed.
        index.EraseAt(key(i), {i, i % 7});  // only where it still names that place
        if (i % 3 != 0) model.erase({key(i).image, key(i).palette, key(i).list});
    }
    agrees();
    for (uint32_t i = 1; i < 800; i += 4) {
        // Numbers from 601 up were never set, so this also erases absent keys, which must change
        // nothing.
        index.Erase(key(i));
        model.erase({key(i).image, key(i).palette, key(i).list});
    }
    agrees();
    // The map isn't touched here, so the size check in agrees would notice if the entry had been
    // taken in.
    index.Set({nullptr, palettes[0], 0}, {1, 1});  // a null image is never held
    agrees();
    index.Clear();
    model.clear();
    agrees();
}

TEST_F(AtlasTest, ImagesShareAnAtlasOfTheirClassAndAreFoundAgain) {
    OpenDevice();
    os::SetFakeClock(50000);
    auto a = MakeImage(40, 100), b = MakeImage(40, 100);
    float uv[4] = {};
    EXPECT_EQ(g_renderer->FindSpriteTexture(a->ref, palette, uv), nullptr);
    CTexture* ta = g_renderer->AddSpriteTexture(a->ref, palette, uv);
    ASSERT_NE(ta, nullptr);
    // The renderer had 50 pooled textures, and the first image of a class takes one of them for a
    // new atlas.
    EXPECT_EQ(g_renderer->m_texturePool.size(), 49u);
    const CSpriteAtlas& atlas = g_renderer->m_atlases[6].at(0);
    EXPECT_EQ(atlas.cellWidth, 64);
    EXPECT_EQ(atlas.cellHeight, 128);
    // Cells of 64 by 128 in a 256 by 256 texture give 4 in a row and 2 rows, so 8 images share one
    // texture.
    EXPECT_EQ(atlas.cellsPerRow, 4);
    EXPECT_EQ(atlas.rows, 2);
    EXPECT_EQ(atlas.cells.size(), 8u);
    // The four values are left, top, right and bottom. They cover the image itself and not its
    // cell: 40 / 256 rather than 64 / 256.
    EXPECT_FLOAT_EQ(uv[2], 40.0f / 256);
    EXPECT_FLOAT_EQ(uv[3], 100.0f / 256);

    CTexture* tb = g_renderer->AddSpriteTexture(b->ref, palette, uv);
    EXPECT_EQ(tb, ta);
    EXPECT_FLOAT_EQ(uv[0], 64.0f / 256);
    EXPECT_FLOAT_EQ(uv[1], 0.0f);
    // The second image starts at the next cell, at 64, and ends at 64 + 40 = 104.
    EXPECT_FLOAT_EQ(uv[2], 104.0f / 256);

    float again[4] = {};
    EXPECT_EQ(g_renderer->FindSpriteTexture(a->ref, palette, again), ta);
    EXPECT_FLOAT_EQ(again[0], 0.0f);
    uint32_t otherPalette[256] = {};
    // Both palettes hold only zeros. The lookup still fails because a palette is identified by its
    // address, not by its contents.
    EXPECT_EQ(g_renderer->FindSpriteTexture(a->ref, otherPalette, again), nullptr);
    EXPECT_EQ(g_renderer->m_atlases[6].size(), 1u);
    // The image is known by its address and its size: at another size (another class)
    // the same address is not found, found again or not.
    for (int i = 0; i < 2; ++i) {
        SpriteImageRef wider = a->ref;
        // The width 200 moves the image from class 6 to class 14. The second round repeats both
        // lookups after each has already been answered once.
        wider.width = 200;
        EXPECT_EQ(g_renderer->FindSpriteTexture(wider, palette, again), nullptr) << i;
        EXPECT_EQ(g_renderer->FindSpriteTexture(a->ref, palette, again), ta) << i;
    }
}

TEST_F(AtlasTest, ACellIsTakenOverOnlyAfterAQuarterOfThePurgeTime) {
    OpenDevice();
    os::SetFakeClock(1000);  // early in the clock: new cells are free all the same
    // Images of 200 by 200 need the 256 cell, which fills an atlas. Each texture therefore holds
    // one image, and its pointer tells which cell was used.
    auto a = MakeImage(200, 200), b = MakeImage(200, 200), c = MakeImage(200, 200);
    float uv[4];
    CTexture* ta = g_renderer->AddSpriteTexture(a->ref, palette, uv);
    // 3750 is a quarter of the 15000 ms purge time. A cell must be older than that, so at exactly
    // this age it is kept and b gets an atlas of its own.
    os::AdvanceFakeClock(3750);
    CTexture* tb = g_renderer->AddSpriteTexture(b->ref, palette, uv);
    EXPECT_NE(tb, ta);  // a's cell is 3750 ms old: still a's
    EXPECT_EQ(g_renderer->FindSpriteTexture(a->ref, palette, uv), ta);
    os::AdvanceFakeClock(3751);
    // The lookup stamped a's cell when b came: both are now 3751 ms old, and a's atlas
    // comes first.
    CTexture* tc = g_renderer->AddSpriteTexture(c->ref, palette, uv);
    EXPECT_EQ(tc, ta);
    // Taking over the cell removes its former image from the lookup, or a would be drawn with c's
    // texels.
    EXPECT_EQ(g_renderer->FindSpriteTexture(a->ref, palette, uv), nullptr);
    EXPECT_EQ(g_renderer->m_atlases[15].size(), 2u);
}

// A lookup keeps where it found an image; atlases made since move the list, and the next
// lookup stamps the atlas where it lies now.
TEST_F(AtlasTest, ALookupAfterTheListGrewStampsTheAtlasWhereItIsNow) {
    OpenDevice();
    os::SetFakeClock(10000);
    std::vector<std::unique_ptr<Image>> img;
    for (int i = 0; i < 13; ++i) img.push_back(MakeImage(100, 100));  // four 128 x 128 cells an atlas
    float uv[4];
    ASSERT_NE(g_renderer->AddSpriteTexture(img[0]->ref, palette, uv), nullptr);
    ++g_renderer->m_frameCounter;
    ASSERT_NE(g_renderer->FindSpriteTexture(img[0]->ref, palette, uv), nullptr);
    // Twelve more images make 13 at four cells an atlas, so the list grows from one atlas to four
    // after image 0 has been looked up.
    for (int i = 1; i < 13; ++i) ASSERT_NE(g_renderer->AddSpriteTexture(img[i]->ref, palette, uv), nullptr);
    const auto& list = g_renderer->m_atlases[10];
    ASSERT_EQ(list.size(), 4u);
    os::AdvanceFakeClock(500);
    ++g_renderer->m_frameCounter;
    float got[4] = {};
    EXPECT_EQ(g_renderer->FindSpriteTexture(img[0]->ref, palette, got), list[0].texture);
    // The stamps must land in the list as it is now: 10000 + 500 for both the atlas and its first
    // cell.
    EXPECT_EQ(list[0].lastUse, 10500u);
    EXPECT_EQ(list[0].cells[0].lastUse, 10500u);
    EXPECT_FLOAT_EQ(got[2], 100.0f / 256);
    EXPECT_FLOAT_EQ(got[3], 100.0f / 256);
}

// An image added again while it still has a cell, a cell taken over and an atlas
// dropped from the front of its list: each lookup gives the first cell holding the
// image in the order the atlases are walked.
TEST_F(AtlasTest, ALookupGivesTheFirstCellHoldingTheImage) {
    OpenDevice();
    os::SetFakeClock(10000);
    std::vector<std::unique_ptr<Image>> img;
    for (int i = 0; i < 6; ++i) img.push_back(MakeImage(100, 100));  // four 128 x 128 cells an atlas
    enum { A, B, C, D, E, F };
    float uv[4];
    const auto add = [&](std::initializer_list<int> which) {
        // Adding never looks for an existing cell, so adding one image twice gives it two cells.
        for (int i : which) ASSERT_NE(g_renderer->AddSpriteTexture(img[i]->ref, palette, uv), nullptr);
    };
    struct Found {
        int image, atlas, cell;  // atlas -1: not found
    };
    const auto expect = [&](std::initializer_list<Found> cases) {
        ++g_renderer->m_frameCounter;  // each round of look-ups is a frame of its own
        for (const Found& f : cases) {
            float got[4] = {};
            CTexture* t = g_renderer->FindSpriteTexture(img[f.image]->ref, palette, got);
            // The list is fetched for each case, since adding and purging between rounds change
            // its atlases.
            const auto& list = g_renderer->m_atlases[10];
            if (f.atlas < 0) {
                EXPECT_EQ(t, nullptr) << "image " << f.image;
                continue;
            }
            ASSERT_LT(static_cast<size_t>(f.atlas), list.size());
            // The cell is compared with both the returned texture and the returned coordinates, so
            // a hit on the right atlas but the wrong cell is caught.
            const CSpriteCell& cell = list[f.atlas].cells.at(f.cell);
            EXPECT_EQ(t, list[f.atlas].texture) << "image " << f.image;
            EXPECT_EQ(cell.image, img[f.image].get()) << "image " << f.image;
            EXPECT_FLOAT_EQ(got[0], cell.leftU) << "image " << f.image;
            EXPECT_FLOAT_EQ(got[1], cell.topV) << "image " << f.image;
        }
    };
    add({A, B, C, D, E, A, A});  // [A B C D] [E A A -]
    expect({{A, 0, 0}, {D, 0, 3}, {E, 1, 0}});
    // All cells are now 3751 ms old and may be taken over. F goes to the first of them in walking
    // order, not to the free cell at the end of the second atlas.
    os::AdvanceFakeClock(3751);
    expect({{E, 1, 0}});
    add({F});  // A's idle first cell: [F B C D] [E A A -]
    expect({{F, 0, 0}, {A, 1, 1}});
    os::AdvanceFakeClock(10000);
    expect({{A, 1, 1}});
    // The first atlas was last used at 13751 and the clock is at 28752, so it has been idle for
    // 15001 ms. The lookup of A at 23751 keeps the second one alive.
    os::AdvanceFakeClock(5001);
    g_renderer->PurgeSpriteTextures();  // the first atlas idle for the purge time: [E A A -]
    ASSERT_EQ(g_renderer->m_atlases[10].size(), 1u);
    // With the first atlas gone the second moves to position 0. What the index says about E and A
    // has to move along, and F and B must be gone together with their texture.
    expect({{A, 0, 1}, {E, 0, 0}, {F, -1, 0}, {B, -1, 0}});
    g_renderer->ReleaseSpriteTextures();
    expect({{A, -1, 0}, {E, -1, 0}});
    add({B});
    expect({{B, 0, 0}, {A, -1, 0}});
}

TEST_F(AtlasTest, TheFiftyFirstAtlasTextureIsDeletedNotPooled) {
    OpenDevice();
    os::SetFakeClock(20000);
    std::vector<std::unique_ptr<Image>> images;
    std::vector<CTexture*> textures;
    float uv[4];
    // Each 256 by 256 image fills an atlas, so 51 images need 51 textures. The pool has 50, and
    // the last one is made on the spot.
    for (int i = 0; i < 51; ++i) {
        images.push_back(MakeImage(256, 256));
        textures.push_back(g_renderer->AddSpriteTexture(images.back()->ref, palette, uv));
    }
    EXPECT_TRUE(g_renderer->m_texturePool.empty());
    ASSERT_EQ(g_renderer->m_atlases[15].size(), 51u);
    // A weak pointer watches the surface without keeping it alive, so its expiry proves that the
    // texture was really deleted.
    std::weak_ptr<gfx::Surface> last = textures[50]->m_surface;
    EXPECT_EQ(textures[50]->GetLockCnt(), 0);

    os::AdvanceFakeClock(15000);
    g_renderer->PurgeSpriteTextures();
    EXPECT_EQ(g_renderer->m_atlases[15].size(), 51u);
    os::AdvanceFakeClock(1);
    g_renderer->PurgeSpriteTextures();
    EXPECT_TRUE(g_renderer->m_atlases[15].empty());
    // Textures 0 to 49 go back and fill the pool to 50. Number 50 then finds it full and is
    // deleted instead.
    EXPECT_EQ(g_renderer->m_texturePool.size(), 50u);
    EXPECT_TRUE(last.expired());
    // Last in, first out: the next atlas takes the texture given back last.
    EXPECT_EQ(g_renderer->AddSpriteTexture(images[0]->ref, palette, uv), textures[49]);
}

TEST_F(AtlasTest, AnImageLargerThanTheLargestCellGetsItsOwnTexture) {
    OpenDevice();
    os::SetFakeClock(30000);
    auto big = MakeImage(300, 20);
    float uv[4];
    CTexture* t = g_renderer->AddSpriteTexture(big->ref, palette, uv);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_width, 512u);
    EXPECT_EQ(t->m_height, 32u);
    // By its size the image would fall in class 12, 3 * 4 + 0, but 300 is wider than the largest
    // cell. No atlas is made and the pool isn't touched.
    EXPECT_TRUE(g_renderer->m_atlases[12].empty());
    EXPECT_EQ(g_renderer->m_texturePool.size(), 50u);
    EXPECT_FLOAT_EQ(uv[2], 300.0f / 512);
    EXPECT_FLOAT_EQ(uv[3], 20.0f / 32);
    EXPECT_EQ(Texels(*t)[299], 0x0000);  // palette entry 7 of a zero palette
    EXPECT_EQ(g_renderer->FindSpriteTexture(big->ref, palette, uv), t);
    g_renderer->ReleaseSpriteTextures();
    // The image's own texture is not handed to the pool on release, so the count stays at 50.
    EXPECT_EQ(g_renderer->m_texturePool.size(), 50u);
}

TEST_F(AtlasTest, SpriteResourcesDrawThroughTheRenderer) {
    OpenDevice();
    os::SetFakeClock(40000);
    tol::tools::SprFile file;
    file.version = 0x201;
    // The six indices are two rows of three: 1, 0, 2 and 0, 0, 3. Index 0 is transparent and has
    // to come out as 0 in the texture.
    file.palImages.push_back({3, 2, {1, 0, 2, 0, 0, 3}, std::nullopt});
    file.argbImages.push_back({2, 1, {0x80FF0000, 0xFF00FF00}});
    file.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const std::vector<uint8_t> bytes = tol::tools::WriteSpr(file);
    CSprRes spr;
    ASSERT_TRUE(spr.Read(bytes.data(), bytes.size(), "x.spr"));

    // 32-bit images get their textures while there is a renderer.
    const SprImage* argb = spr.GetSprite(SPR_32BIT, 0);
    ASSERT_NE(argb, nullptr);
    // Reading the sprite already made this texture, which works because OpenDevice set up the
    // renderer beforehand.
    ASSERT_NE(argb->tex, nullptr);
    EXPECT_EQ(argb->tex->GetFormatType(), TF_ARGB4444);
    EXPECT_EQ(Texels(*argb->tex)[0], 0x8F00);
    EXPECT_EQ(Texels(*argb->tex)[1], 0xF0F0);

    const SpriteImageRef pal = SpriteImageOf(*spr.GetSprite(SPR_PAL, 0));
    float uv[4];
    EXPECT_EQ(g_renderer->FindSpriteTexture(pal, spr.m_pal, uv), nullptr);
    CTexture* t = g_renderer->AddSpriteTexture(pal, spr.m_pal, uv);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g_renderer->FindSpriteTexture(pal, spr.m_pal, uv), t);
    EXPECT_FLOAT_EQ(uv[2], 3.0f / 256);
    const auto texels = Texels(*t);
    EXPECT_EQ(texels[0], spr.m_pal[1] & 0xFFFF);
    EXPECT_EQ(texels[1], 0);
    EXPECT_EQ(texels[2], spr.m_pal[2] & 0xFFFF);
    // The texture is 256 wide, so the second image row starts at texel 256, and its index 3 is at
    // column 2.
    EXPECT_EQ(texels[256 + 2], spr.m_pal[3] & 0xFFFF);
    // Palette entry 1 is pure red. Its low word is already an ARGB1555 texel, so the upload copies
    // it without conversion.
    EXPECT_EQ(texels[0], 0xFC00);
}

class SurfaceLinkTest : public NullDeviceTest {};

TEST_F(SurfaceLinkTest, DrawingContextsUseTexturesAndSurfaces) {
    OpenDevice();
    std::unique_ptr<CDCBitmap> dc(g_3dDevice.CreateDCBitmap(300, 20));
    ASSERT_NE(dc->GetBits(), nullptr);
    const std::vector<uint32_t> red(300 * 20, 0xFFFF0000u);
    dc->PutPixels(0, 0, 300, 20, red.data(), false);
    dc->DrawToScreen(10, 10, 300, 20, 0xFFFFFFFFu);
    ASSERT_EQ(dc->GetTiles().size(), 2u);
    EXPECT_EQ(dc->GetTiles()[0]->GetTextureType(), TF_ARGB1555);
    ASSERT_EQ(g_renderer->m_alphaOverlayList.size(), 2u);
    const CTexture* tile = g_renderer->m_alphaOverlayList[1].second->tex;
    // The 300 columns are split into 256 and 44, and the second tile rounds 44 up to 64.
    EXPECT_EQ(tile->m_width, 64u);
    EXPECT_EQ(Texels(*tile)[0], 0xFC00);
    g_renderer->EndFrame();

    // A surface context over a new plain surface.
    CDCSurface surface(8, 4);
    ASSERT_NE(surface.GetSurface(), nullptr);
    // The plain surface reports -1 where a texture reports its format type, so the two kinds can
    // be told apart without a cast.
    EXPECT_EQ(surface.GetSurface()->GetTextureType(), -1);
    const std::vector<uint32_t> green(8 * 4, 0xFF00FF00u);
    surface.PutPixels(0, 0, 8, 4, green.data(), false);
    surface.DrawToScreen(0, 0, 8, 4, 0xFFFFFFFFu);
    // The plain surface is blitted straight to the back buffer, so the pixel can be read at once.
    // The tiles above were queued as faces for the renderer.
    EXPECT_EQ(ReadBackBuffer()[3] & 0xFFFFFF, 0x00FF00u);
}

// ---- Screenshots ----------------------------------------------------------------

class ScreenShotTest : public NullDeviceTest {
protected:
    // A file that can't be opened gives an empty vector, so a missing screenshot fails the
    // comparison instead of stopping the test.
    std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    tol::test::TempDir dir;
};

std::vector<uint8_t> BmpHeader(uint32_t w, uint32_t h, uint32_t rowBytes) {
    tol::ByteWriter out;
    // The file header takes 14 bytes and the info header 40, so the pixels begin at 54. For 3 by 2
    // with rows of 12 bytes the file size is 78.
    out.bytes("BM", 2).u32(rowBytes * h + 54).u16(0).u16(0).u32(54);
    // The 24 zero bytes fill the six last fields of the 40-byte header. A positive height means
    // that the rows are stored from the bottom up.
    out.u32(40).i32(static_cast<int32_t>(w)).i32(static_cast<int32_t>(h)).u16(1).u16(24).zeros(24);
    return out.data();
}

TEST_F(ScreenShotTest, BmpOfAThreeByTwoBackBufferIsExact) {
    OpenDevice({.width = 3, .height = 2});
    // The picture is given top row first, so the first pixel in the file is 0xAABBCC, written as
    // CC, BB, AA. Three pixels need 9 bytes and get 3 of padding.
    FillBackBuffer({0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203});
    const std::string path = dir / "shot.bmp";
    ASSERT_TRUE(g_renderer->SaveScreenShotBmp(path.c_str(), nullptr));
    std::vector<uint8_t> want = BmpHeader(3, 2, 12);
    // Bottom row first, blue-green-red, padded to 12 bytes.
    const uint8_t rows[] = {0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01, 0, 0, 0,
                            0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0};
    want.insert(want.end(), std::begin(rows), std::end(rows));
    EXPECT_EQ(ReadFile(path), want);
}

TEST_F(ScreenShotTest, BmpOfASixteenBitScreenWithAClippedOverlay) {
    OpenDevice({.width = 3, .height = 2, .screenFormat = gfx::FormatR5G6B5()});
    // 565: white, pure red, pure green / pure blue, black, 0x0841 (one step each).
    FillBackBuffer({0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0000, 0x0841});
    // 4 x 3 overlay: its bottom-right 3 x 2 lands on the screen; magenta is left out.
    const uint32_t overlay[12] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF,  //
                                  0xFF0000FF, 0xFFFF00FF, 0xFF102030, 0xFFFF00FF,  //
                                  0xFF0000FF, 0xFFFF00FF, 0xFFFF00FF, 0xFFFFFFFF};
    // The overlay is placed against the bottom-right corner and is one larger each way, so its
    // first row and column are cut off. Its white pixel comes out as F8 FC F8, which shows that
    // overlay colours also pass through the 16-bit format.
    const ScreenPicture pic{4, 3, overlay};
    const std::string path = dir / "shot16.bmp";
    ASSERT_TRUE(g_renderer->SaveScreenShotBmp(path.c_str(), &pic));
    std::vector<uint8_t> want = BmpHeader(3, 2, 12);
    // Channels widen by their drop (shift left), as the screen masks give them.
    const uint8_t rows[] = {
        0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xFC, 0xF8, 0, 0, 0,   // bottom: blue, black, white
        0xF8, 0xFC, 0xF8, 0x30, 0x20, 0x10, 0x00, 0xFC, 0x00, 0, 0, 0};  // top: white, overlay, green
    want.insert(want.end(), std::begin(rows), std::end(rows));
    EXPECT_EQ(ReadFile(path), want);
}

TEST_F(ScreenShotTest, FailuresWriteNothing) {
    OpenDevice({.width = 3, .height = 2});
    EXPECT_FALSE(g_renderer->SaveScreenShotBmp((dir / "missing/folder/x.bmp").c_str(), nullptr));
    // From here each surface lock fails. Both savers have to notice this before they create the
    // file, since nothing may exist at the path afterwards.
    gfx::null::GetConfig().failures["Surface::Lock"] = gfx::Result::Failed;
    const std::string path = dir / "locked.bmp";
    EXPECT_FALSE(g_renderer->SaveScreenShotBmp(path.c_str(), nullptr));
    EXPECT_FALSE(g_renderer->SaveScreenShotJpg(path.c_str(), nullptr));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Cleared again so that the fixture's TearDown doesn't run with failing locks.
    gfx::null::GetConfig().failures.clear();
}

TEST_F(ScreenShotTest, JpegDecodesWithAnOutsideDecoder) {
    const std::string djpeg = "/usr/bin/djpeg";
    if (!os::FileExists(djpeg)) GTEST_SKIP() << "djpeg is not installed";
    OpenDevice({.width = 32, .height = 16});
    std::vector<uint32_t> screen(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) screen[y * 32 + x] = x < 16 ? 0xC04020u : 0x2080C0u;
    FillBackBuffer(screen);
    // The logo covers the right half: every 16 x 16 block stays flat (and the
    // decoder is asked not to blend subsampled colour across block edges).
    const std::vector<uint32_t> logo(16 * 16, 0xFF30C030u);
    const ScreenPicture overlay{16, 16, logo.data()};
    const std::string jpg = dir / "shot.jpg", ppm = dir / "shot.ppm";
    ASSERT_TRUE(g_renderer->SaveScreenShotJpg(jpg.c_str(), &overlay));
    // An exit code of 0 from the external program already shows that the file is a well-formed
    // JPEG. The pixels are compared afterwards.
    ASSERT_EQ(os::WaitProgram(os::RunProgram(djpeg, {"-pnm", "-nosmooth", "-outfile", ppm, jpg})), 0);
    const std::vector<uint8_t> image = ReadFile(ppm);
    const std::string head = "P6\n32 16\n255\n";
    // The size is asserted first because the iterators and pointers below would otherwise run past
    // the end of a short file.
    ASSERT_GE(image.size(), head.size() + 32 * 16 * 3);
    ASSERT_EQ(std::string(image.begin(), image.begin() + static_cast<long>(head.size())), head);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            // The logo is 16 by 16 at the bottom right of a 32 by 16 screen, so it replaces
            // columns 16 to 31 over the full height and 0x2080C0 must not be seen.
            const uint32_t want = x < 16 ? 0xC04020u : 0x30C030u;
            const uint8_t* p = image.data() + head.size() + (y * 32 + x) * 3;
            // Channels come in the order red, green, blue, three bytes a pixel: channel 0 is taken
            // with a shift of 16, channel 2 with 0. JPEG is lossy, so each may be off by up to 6.
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(p[c], (want >> (16 - 8 * c)) & 0xFF, 6) << x << "," << y << " channel " << c;
        }
}

}  // namespace
