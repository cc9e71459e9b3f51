// C3dDevice and the renderer set-up over the headless graphics backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/registry.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/app_seams_guard.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"

namespace gfx = tol::gfx;

namespace {

// Its address is the window handle given to Init; the tests pass nullptr instead when they want a
// missing window.
int g_window = 0;

// Each test gets its own device, but the headless backend's configuration and call log are shared
// by the whole process, as are the renderer's globals. The fixture therefore resets the backend
// around each test and saves the globals that a device or renderer start may write. A test usually
// edits GetConfig(), runs one of the Init helpers, then reads device fields or recorded calls.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::null::ResetConfig();
        gfx::null::ClearCalls();
        // Saved before the assignments below, as the guard would otherwise put the test values
        // back instead of the earlier ones.
        restore.Save(g_trilinearFilter, g_texelOffsetU, g_texelOffsetV, g_canMultiTexture, g_mipMapDescFlags,
                     g_mipMapCaps);
        g_trilinearFilter = 0;
        g_texelOffsetU = g_texelOffsetV = 0.5f;
    }
    // Runs also after tests that released the device themselves or never started it, so Release
    // has to accept an empty device. It comes before ResetConfig so that the device goes while the
    // backend still has the set-up it was created with.
    void TearDown() override {
        dev.Release();
        gfx::null::ResetConfig();
    }

    // The null mode pointer goes with a windowed start: the size then comes from the client area
    // in the backend configuration. Passing flags of 0 gives a device without a back buffer.
    HRESULT InitWindowed(uint32_t flags = D3DDEV_BACKBUFFER, const gfx::Guid& guid = gfx::kDeviceHal) {
        return dev.Init(&g_window, nullptr, &guid, nullptr, flags);
    }
    // The mode is always 800 x 600 and only the bit count varies. Of the pixel format nothing but
    // bitCount is filled in, so the channel masks have to come from the surfaces the backend
    // creates.
    HRESULT InitFullScreen(uint32_t bits, uint32_t flags = D3DDEV_FULLSCREEN | D3DDEV_BACKBUFFER) {
        gfx::SurfaceDesc mode;
        mode.width = 800;
        mode.height = 600;
        mode.pixelFormat.bitCount = bits;
        return dev.Init(&g_window, nullptr, &gfx::kDeviceHal, &mode, flags);
    }
    // The key is the recorded call name, with a suffix such as /primary or /zbuffer where one call
    // serves several kinds of surface. An entry stays in force until ResetConfig or
    // failures.clear().
    void Fail(const char* op, gfx::Result r = gfx::Result::Failed) { gfx::null::GetConfig().failures[op] = r; }

    // Declared first and so destroyed last; by then TearDown has released it, while recorder was
    // still there to catch any message box.
    C3dDevice dev;
    tol::test::RestoreGuard restore;
    tol::test::BoxRecorder recorder;
    // Refers into recorder, so it must stay declared after it: members are initialised in
    // declaration order.
    std::vector<std::string>& boxes = recorder.boxes;
};

TEST_F(DeviceTest, WindowedInitTakesTheClientArea) {
    auto& cfg = gfx::null::GetConfig();
    cfg.clientX = 100;
    cfg.clientY = 50;
    ASSERT_EQ(InitWindowed(), D3D_OK);
    EXPECT_EQ(dev.m_width, 640);
    EXPECT_EQ(dev.m_height, 480);
    // The screen rectangle is the client origin plus its size: 100 + 640 = 740 and 50 + 480 = 530.
    // The source rectangle has the same size but starts at 0, because it addresses the back
    // buffer.
    EXPECT_EQ(dev.m_screenRect, (gfx::Rect{100, 50, 740, 530}));
    EXPECT_EQ(dev.m_sourceRect, (gfx::Rect{0, 0, 640, 480}));
    EXPECT_EQ(dev.m_renderTarget, dev.m_backBuffer);
    EXPECT_EQ(dev.m_backBuffer->Width(), 640u);
    EXPECT_EQ(dev.m_copySurface->Width(), 640u);
    EXPECT_EQ(dev.m_isFullScreen, 0);
    EXPECT_EQ(dev.m_textureMemoryCaps, gfx::CAPS_VIDEOMEMORY);
    EXPECT_EQ(dev.m_zBufferFormat, gfx::FormatZ16());
    ASSERT_TRUE(dev.m_zBuffer);
    // Masked, so that the surface may carry other capability bits as well.
    EXPECT_EQ(dev.m_zBuffer->Caps() & gfx::CAPS_VIDEOMEMORY, gfx::CAPS_VIDEOMEMORY);
    EXPECT_EQ(dev.m_bitCount, 32u);
    // A shift is the position of a channel's lowest bit, and a drop is 8 minus its number of bits.
    // Eight red bits starting at bit 16 give shift 16 and drop 0.
    EXPECT_EQ(dev.m_redShift, 16);
    EXPECT_EQ(dev.m_redDrop, 0);
    EXPECT_EQ(dev.m_blueShift, 0);
    EXPECT_EQ(dev.m_alphaDrop, 8);  // no alpha in the screen format
    EXPECT_EQ(gfx::null::CountCalls("Display::CreateClipper"), 1u);
    EXPECT_EQ(gfx::null::CountCalls("Surface::SetClipper"), 1u);
}

// The device GUID decides where textures live: the hardware device uses video memory, the RGB
// software device system memory.
TEST_F(DeviceTest, SoftwareDeviceKeepsTexturesInSystemMemory) {
    ASSERT_EQ(InitWindowed(D3DDEV_BACKBUFFER, gfx::kDeviceRgb), D3D_OK);
    EXPECT_EQ(dev.m_textureMemoryCaps, gfx::CAPS_SYSTEMMEMORY);
}

TEST_F(DeviceTest, SixteenBitFullScreenShiftsAndDrops) {
    ASSERT_EQ(InitFullScreen(16), D3D_OK);
    EXPECT_EQ(dev.m_width, 800);
    EXPECT_EQ(dev.m_height, 600);
    EXPECT_EQ(dev.m_isFullScreen, 1);
    // In 5-6-5 red has 5 bits from bit 11, so the shift is 11 and the drop 8 - 5 = 3; green has 6
    // bits from bit 5, hence shift 5 and drop 2.
    EXPECT_EQ(dev.m_redShift, 11);
    EXPECT_EQ(dev.m_redDrop, 3);
    EXPECT_EQ(dev.m_greenShift, 5);
    EXPECT_EQ(dev.m_greenDrop, 2);
    EXPECT_EQ(dev.m_blueShift, 0);
    EXPECT_EQ(dev.m_blueDrop, 3);
    EXPECT_EQ(dev.PackColor(255, 255, 255), 0xFFFF);
    EXPECT_EQ(dev.PackColor(255, 0, 255), 0xF81F);
    // The smallest value that survives the drop in each channel: 8 >> 3 = 1 goes to bit 11, 4 >> 2
    // = 1 to bit 5 and 8 >> 3 = 1 to bit 0, which makes 0x0800 + 0x0020 + 0x0001.
    EXPECT_EQ(dev.PackColor(8, 4, 8), 0x0821);
    EXPECT_EQ(gfx::null::CountCalls("SetWindowPopupMaximized"), 1u);
    auto modes = gfx::null::CallsOf("Display::SetDisplayMode");
    ASSERT_EQ(modes.size(), 1u);
    // Field c of this recorded call holds the bit depth.
    EXPECT_EQ(modes[0].c, 16u);
}

TEST_F(DeviceTest, PacksFiveFiveFiveScreens) {
    gfx::null::GetConfig().desktopFormat = gfx::FormatX1R5G5B5();
    ASSERT_EQ(InitWindowed(), D3D_OK);
    // Green has 5 bits here, so white fills 15 bits and the unused top bit stays clear.
    EXPECT_EQ(dev.PackColor(255, 255, 255), 0x7FFF);
    EXPECT_EQ(dev.m_greenDrop, 3);
}

// Compares the complete recorded sequences, so a missing, extra or moved call fails the test just
// as a wrong value does. Any state added to Init has to be added here at the same place.
TEST_F(DeviceTest, InitialStatesAreSetInOrder) {
    ASSERT_EQ(InitWindowed(), D3D_OK);
    using namespace tol::gfx;
    const std::vector<std::pair<uint32_t, uint32_t>> states = {
        {RENDERSTATE_CULLMODE, CULL_NONE},
        {RENDERSTATE_ZFUNC, CMP_LESSEQUAL},
        {RENDERSTATE_TEXTUREPERSPECTIVE, 1},
        {RENDERSTATE_ALPHAFUNC, CMP_GREATEREQUAL},
        {RENDERSTATE_ALPHAREF, 240},
        {RENDERSTATE_COLORKEYENABLE, 1},
        {RENDERSTATE_ZENABLE, ZB_TRUE},
        {RENDERSTATE_ZWRITEENABLE, 1},
        {RENDERSTATE_SRCBLEND, BLEND_SRCALPHA},
        {RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA},
    };
    std::vector<std::pair<uint32_t, uint32_t>> gotStates;
    for (auto& c : null::CallsOf("Device::SetRenderState")) gotStates.emplace_back(c.a, c.b);
    EXPECT_EQ(gotStates, states);

    struct S {
        uint32_t stage, type, value;
        bool operator==(const S&) const = default;
    };
    // The order matters for stage 0 addressing: V is first set to wrap, then TSS_ADDRESS, which in
    // Direct3D covers both U and V, sets clamp.
    const std::vector<S> stages = {
        {0, TSS_TEXCOORDINDEX, 0},         {0, TSS_COLOROP, TOP_MODULATE},
        {0, TSS_COLORARG1, TA_TEXTURE},    {0, TSS_COLORARG2, TA_DIFFUSE},
        {0, TSS_ALPHAOP, TOP_MODULATE},    {0, TSS_ALPHAARG1, TA_TEXTURE},
        {0, TSS_ALPHAARG2, TA_DIFFUSE},    {1, TSS_TEXCOORDINDEX, 1},
        {1, TSS_COLORARG1, TA_TEXTURE},    {1, TSS_COLOROP, TOP_MODULATEALPHA_ADDCOLOR},
        {1, TSS_COLORARG2, TA_CURRENT},    {1, TSS_ALPHAOP, TOP_DISABLE},
        {2, TSS_COLOROP, TOP_DISABLE},     {2, TSS_ALPHAOP, TOP_DISABLE},
        {0, TSS_ADDRESSV, TADDRESS_WRAP},  {0, TSS_MINFILTER, TFN_LINEAR},
        {0, TSS_MAGFILTER, TFG_LINEAR},    {1, TSS_MINFILTER, TFN_LINEAR},
        {1, TSS_MAGFILTER, TFG_LINEAR},    {0, TSS_ADDRESS, TADDRESS_CLAMP},
        {1, TSS_ADDRESS, TADDRESS_BORDER}, {1, TSS_BORDERCOLOR, 0xFF000000u},
    };
    std::vector<S> gotStages;
    for (auto& c : null::CallsOf("Device::SetTextureStageState")) gotStages.push_back({c.a, c.b, c.c});
    EXPECT_EQ(gotStages, stages);
}

// Window, device GUID and, for full screen, the display mode are required. They are checked before
// any backend object is made, which the zero count of CreateDisplay calls shows.
TEST_F(DeviceTest, InitRefusesMissingArguments) {
    EXPECT_EQ(dev.Init(nullptr, nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER), E_INVALIDARG);
    EXPECT_EQ(dev.Init(&g_window, nullptr, nullptr, nullptr, D3DDEV_BACKBUFFER), E_INVALIDARG);
    EXPECT_EQ(dev.Init(&g_window, nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_FULLSCREEN), E_INVALIDARG);
    EXPECT_EQ(gfx::null::CountCalls("CreateDisplay"), 0u);
}

// Makes one start-up step fail at a time and checks the code Init returns for it. The same device
// object is used for all rows without a Release between them, so each failed Init must also leave
// it ready for the next.
TEST_F(DeviceTest, EachFailingStepHasItsCode) {
    struct Case {
        const char* op;
        gfx::Result result;
        bool fullScreen;
        HRESULT want;
    };
    // One operation can lead to different codes. An offscreen surface is the back buffer in a
    // window, but in full screen the back buffer is attached to the primary, so there the first
    // offscreen surface is the copy surface. Running out of video memory while creating the
    // primary, windowed back buffer or z-buffer is passed on as its own code.
    const Case cases[] = {
        {"CreateDisplay", gfx::Result::Failed, false, D3DDEV_ERR_DDRAW},
        {"Display::SetCooperativeLevel", gfx::Result::Failed, false, D3DDEV_ERR_COOPERATIVE},
        {"Display::SetDisplayMode", gfx::Result::Failed, true, D3DDEV_ERR_DISPLAYMODE},
        {"Display::CreateSurface/primary", gfx::Result::Failed, false, D3DDEV_ERR_PRIMARY},
        {"Display::CreateSurface/primary", gfx::Result::OutOfVideoMemory, true, DDERR_OUTOFVIDEOMEMORY},
        {"Surface::GetAttachedSurface", gfx::Result::Failed, true, D3DDEV_ERR_BACKBUFFER},
        {"Display::CreateClipper", gfx::Result::Failed, false, D3DDEV_ERR_CLIPPER},
        {"Display::CreateSurface/offscreen", gfx::Result::Failed, false, D3DDEV_ERR_BACKBUFFER},
        {"Display::CreateSurface/offscreen", gfx::Result::OutOfVideoMemory, false, DDERR_OUTOFVIDEOMEMORY},
        {"Display::CreateSurface/offscreen", gfx::Result::Failed, true, E_OUTOFMEMORY},  // the copy surface
        {"Display::QueryDirect3D", gfx::Result::Failed, false, D3DDEV_ERR_D3D},
        {"Direct3D::CreateDevice", gfx::Result::Failed, false, D3DDEV_ERR_DEVICE},
        {"Device::SetViewport", gfx::Result::Failed, false, D3DDEV_ERR_VIEWPORT},
        {"Display::CreateSurface/zbuffer", gfx::Result::Failed, false, D3DDEV_ERR_ZBUFFER},
        {"Display::CreateSurface/zbuffer", gfx::Result::OutOfVideoMemory, false, DDERR_OUTOFVIDEOMEMORY},
        {"Surface::AddAttachedSurface", gfx::Result::Failed, false, D3DDEV_ERR_ZBUFFER},
        {"Device::SetRenderTarget", gfx::Result::Failed, false, D3DDEV_ERR_ZBUFFER},
    };
    for (const Case& c : cases) {
        // Removes the failure of the previous row, which would otherwise stop Init at the wrong
        // step.
        gfx::null::ResetConfig();
        Fail(c.op, c.result);
        HRESULT hr = c.fullScreen ? InitFullScreen(16) : InitWindowed();
        EXPECT_EQ(hr, c.want) << c.op;
        // A failed start leaves nothing behind.
        EXPECT_FALSE(dev.m_ddraw) << c.op;
        EXPECT_FALSE(dev.m_device) << c.op;
        EXPECT_FALSE(dev.m_frontSurface) << c.op;
    }
    // A failed start is reported by its return code alone; showing a message is left to the
    // caller.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DeviceTest, NoZBufferFormatFailsTheStart) {
    gfx::null::GetConfig().zBufferFormats = {};
    EXPECT_EQ(InitWindowed(), D3DDEV_ERR_ZBUFFER);
    // A 16-bit depth format is offered, but it has no stencil bits, so a start that asks for
    // stencil finds no match.
    gfx::null::GetConfig().zBufferFormats = {gfx::FormatZ16()};
    EXPECT_EQ(InitWindowed(D3DDEV_BACKBUFFER | D3DDEV_STENCIL), D3DDEV_ERR_ZBUFFER);
}

// Covers the choice among the offered depth formats. A 16-bit one wins wherever it stands in the
// list; without one, the last format that matches the stencil request is taken.
TEST_F(DeviceTest, ZBufferIsTheFirstSixteenBitFormatElseTheLastMatch) {
    gfx::PixelFormat z24 = gfx::FormatZ32();
    z24.zBitDepth = 24;
    auto& cfg = gfx::null::GetConfig();
    cfg.zBufferFormats = {z24, gfx::FormatZ24S8(), gfx::FormatZ16(), gfx::FormatZ32()};
    ASSERT_EQ(InitWindowed(), D3D_OK);
    EXPECT_EQ(dev.m_zBufferFormat, gfx::FormatZ16());
    dev.Release();
    // Z24S8 is last but is passed over when no stencil was asked for, so the last match is Z32.
    // With D3DDEV_STENCIL, the third start takes Z24S8 from this same list.
    cfg.zBufferFormats = {z24, gfx::FormatZ32(), gfx::FormatZ24S8()};
    ASSERT_EQ(InitWindowed(), D3D_OK);
    EXPECT_EQ(dev.m_zBufferFormat, gfx::FormatZ32());
    dev.Release();
    ASSERT_EQ(InitWindowed(D3DDEV_BACKBUFFER | D3DDEV_STENCIL), D3D_OK);
    EXPECT_EQ(dev.m_zBufferFormat, gfx::FormatZ24S8());
}

TEST_F(DeviceTest, HiddenSurfaceRemovalMeansNoZBuffer) {
    // Added to the existing capability bits, so this flag is the sole difference from a normal
    // start, which does create a z-buffer.
    gfx::null::GetConfig().deviceCaps.triRasterCaps |= gfx::PRASTERCAPS_ZBUFFERLESSHSR;
    ASSERT_EQ(InitWindowed(), D3D_OK);
    EXPECT_FALSE(dev.m_zBuffer);
}

TEST_F(DeviceTest, ReleaseReportsObjectsStillHeld) {
    ASSERT_EQ(InitWindowed(), D3D_OK);
    EXPECT_EQ(dev.Release(), D3D_OK);
    EXPECT_TRUE(boxes.empty());

    ASSERT_EQ(InitWindowed(), D3D_OK);
    // A second reference that outlives Release. It ends with the test body, before TearDown runs.
    gfx::DevicePtr held = dev.m_device;
    EXPECT_EQ(dev.Release(), D3DDEV_ERR_REFERENCED);
    // The device held elsewhere also holds the display.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Error:  : D3D object is still referenced 1 times");
    EXPECT_EQ(boxes[1], "Error:  : DDraw object is still referenced 1 times");
    // The device drops its own pointers even when it reports an error, so it can be started again.
    EXPECT_FALSE(dev.m_device);
    EXPECT_FALSE(dev.m_ddraw);
}

TEST_F(DeviceTest, ShowFramePresentsTheBackBuffer) {
    // Before Init there is no front surface, and ShowFrame reports that instead of touching one.
    EXPECT_EQ(dev.ShowFrame(true), D3DDEV_ERR_NOFRONT);
    ASSERT_EQ(InitWindowed(), D3D_OK);
    // Must be switched on before the frame is shown, since the pixels read back below are those
    // kept at presentation.
    gfx::KeepPresentedPixels(*dev.m_ddraw, true);
    dev.ClearTarget(0xFF204060);
    // Cleared after ClearTarget, so the counts below belong to ShowFrame alone.
    gfx::null::ClearCalls();
    ASSERT_EQ(dev.ShowFrame(true), D3D_OK);
    EXPECT_EQ(gfx::null::CountCalls("Display::WaitForVerticalBlank"), 1u);
    ASSERT_EQ(dev.ShowFrame(false), D3D_OK);
    // Still 1 after the second frame: the argument asks for the wait, and false skips it. Both
    // frames are copied with Blt.
    EXPECT_EQ(gfx::null::CountCalls("Display::WaitForVerticalBlank"), 1u);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Blt"), 2u);
    std::vector<uint32_t> px;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(gfx::ReadPresentedPixels(*dev.m_ddraw, px, w, h));
    EXPECT_EQ(w, 640u);
    for (uint32_t p : px) ASSERT_EQ(p, 0xFF204060u);
}

// In full screen the argument also picks the method: true flips the surfaces, false copies with
// Blt. The flip count therefore stays at 1 after the second frame.
TEST_F(DeviceTest, ShowFrameFlipsInFullScreen) {
    ASSERT_EQ(InitFullScreen(32), D3D_OK);
    gfx::null::ClearCalls();
    ASSERT_EQ(dev.ShowFrame(true), D3D_OK);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Flip"), 1u);
    ASSERT_EQ(dev.ShowFrame(false), D3D_OK);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Flip"), 1u);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Blt"), 1u);
}

// With no back buffer the drawing goes straight to the front surface, so there is nothing to copy
// or flip. ShowFrame still has to tell the caller when the surfaces are lost, and
// RestoreAllSurfaces brings it back to D3D_OK.
TEST_F(DeviceTest, ShowFrameWithoutBackBufferOnlyReportsLoss) {
    ASSERT_EQ(InitWindowed(0), D3D_OK);
    EXPECT_EQ(dev.m_renderTarget, dev.m_frontSurface);
    // Without a back buffer the source rectangle is in screen coordinates.
    EXPECT_EQ(dev.m_sourceRect, dev.m_screenRect);
    gfx::null::ClearCalls();
    EXPECT_EQ(dev.ShowFrame(true), D3D_OK);
    gfx::null::SetAllSurfacesLost(true);
    EXPECT_EQ(dev.ShowFrame(true), DDERR_SURFACELOST);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Blt") + gfx::null::CountCalls("Surface::Flip"), 0u);
    EXPECT_EQ(dev.RestoreAllSurfaces(), D3D_OK);
    EXPECT_EQ(dev.ShowFrame(true), D3D_OK);
}

TEST_F(DeviceTest, SavedRenderTargetComesBack) {
    ASSERT_EQ(InitWindowed(), D3D_OK);
    dev.ClearTarget(0xFF112233);
    dev.SaveRenderTarget();
    dev.ClearTarget(0xFF000000);
    dev.RestoreRenderTarget();
    gfx::LockedRect lr;
    ASSERT_EQ(dev.m_renderTarget->Lock(nullptr, gfx::LOCK_READONLY, lr), gfx::Result::Ok);
    uint32_t v;
    // Reads the last pixel, column 639 of row 479, so that a copy which stops short of the full
    // surface is noticed. Rows are stepped by pitch, which may be more than 640 * 4 bytes.
    std::memcpy(&v, static_cast<uint8_t*>(lr.bits) + 479 * lr.pitch + 639 * 4, 4);
    dev.m_renderTarget->Unlock();
    // The top byte is masked off because the screen format has no alpha.
    EXPECT_EQ(v & 0xFFFFFF, 0x112233u);
}

// Needs no Init: the limits are written straight into the device fields that AdjustTextureSize
// reads.
TEST_F(DeviceTest, TextureSizesRoundToPowersWithinTheLimits) {
    dev.m_minTextureWidth = dev.m_minTextureHeight = 1;
    dev.m_maxTextureWidth = dev.m_maxTextureHeight = 256;
    dev.m_maxTextureAspectRatio = 8;
    struct Case {
        uint32_t w, h, wantW, wantH;
    };
    // 300 x 20 rounds up to 512 x 32 and is cut to 256 x 32. For 256 x 1 the ratio limit of 8
    // raises the short side to 256 / 8 = 32 and leaves the long side alone. Zero becomes the
    // minimum, and 0xFFFFFFFF checks that rounding up neither overflows nor loops for ever.
    const Case cases[] = {{300, 20, 256, 32}, {0, 0, 1, 1},      {1, 1, 1, 1},     {3, 5, 4, 8},
                          {256, 1, 256, 32},  {1, 300, 32, 256}, {64, 64, 64, 64}, {0xFFFFFFFF, 2, 256, 32}};
    for (const Case& c : cases) {
        uint32_t w = c.w, h = c.h;
        dev.AdjustTextureSize(w, h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
    }
    // A ratio of 0 means no limit: 1024 x 2 is only brought within 8 to 256, and the resulting 256
    // x 8 keeps its ratio of 32.
    dev.m_maxTextureAspectRatio = 0;
    dev.m_minTextureWidth = dev.m_minTextureHeight = 8;
    uint32_t w = 1024, h = 2;
    dev.AdjustTextureSize(w, h);
    EXPECT_EQ(w, 256u);
    EXPECT_EQ(h, 8u);
}

TEST_F(DeviceTest, PaletteMagentaBecomesTransparent) {
    struct Case {
        uint8_t r, g, b;
        uint32_t want;
    };
    // Output is one alpha bit and 5 bits per channel: 8, 16, 24 gives 1, 2, 3, so 0x0400 + 0x0040
    // + 0x0003 with alpha 0x8000 is 0x8443. Red and blue of 254 or more with green up to 3 count
    // as magenta and become 0x0421, which has alpha clear. The rows with 253 and 4 lie just
    // outside and stay opaque.
    const Case cases[] = {{255, 0, 255, 0x0421},   {254, 3, 254, 0x0421}, {253, 0, 255, 0xFC1F}, {255, 4, 255, 0xFC1F},
                          {255, 255, 255, 0xFFFF}, {0, 0, 0, 0x8000},     {8, 16, 24, 0x8443}};
    std::vector<uint8_t> pal(300 * 4, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        pal[4 * i] = cases[i].r;
        pal[4 * i + 1] = cases[i].g;
        pal[4 * i + 2] = cases[i].b;
        pal[4 * i + 3] = 0x77;  // unused
    }
    // The fill value shows which entries were written: 255 is converted, 256 is untouched although
    // 300 were asked for.
    std::vector<uint32_t> out(300, 0xDEADBEEF);
    dev.ConvertPalette(out.data(), pal.data(), 300);  // at most 256 entries
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(out[i], cases[i].want) << i;
    EXPECT_EQ(out[255], 0x8000u);
    EXPECT_EQ(out[256], 0xDEADBEEFu);
}

TEST_F(DeviceTest, ProjectionMatrixRefusesDegenerateValues) {
    gfx::Matrix4 m;
    m.m[0][0] = 42;
    // Near and far only 0.005 apart would make the divisor far - near almost zero, and an angle of
    // 0 on the next line does the same to the sine. Both are refused before the matrix is written,
    // so the 42 survives.
    EXPECT_EQ(BuildProjectionMatrix(m, 0.2618f, 0.75f, 10.0f, 10.005f), E_INVALIDARG);
    EXPECT_EQ(BuildProjectionMatrix(m, 0.0f, 0.75f, 10.0f, 1500.0f), E_INVALIDARG);
    EXPECT_EQ(m.m[0][0], 42);

    ASSERT_EQ(BuildProjectionMatrix(m, 0.2618f, 0.75f, 10.0f, 1500.0f), D3D_OK);
    // 0.1309 is half the view angle of 0.2618 passed above.
    const float cot = std::cos(0.1309f) / std::sin(0.1309f);
    EXPECT_NEAR(m.m[0][0], 0.75f * cot, 1e-3);
    EXPECT_NEAR(m.m[1][1], cot, 1e-3);
    // With this term and m[3][2], depth 10 maps to 0 and depth 1500 to 1500 after the
    // multiplication. The 1 in m[2][3] makes w equal to the depth, so the division turns these
    // into 0 and 1.
    EXPECT_NEAR(m.m[2][2], 1500.0f / 1490.0f, 1e-6);
    EXPECT_EQ(m.m[2][3], 1.0f);
    EXPECT_NEAR(m.m[3][2], -10.0f * 1500.0f / 1490.0f, 1e-4);
    EXPECT_EQ(m.m[0][1], 0.0f);
    EXPECT_EQ(m.m[3][3], 0.0f);
}

TEST_F(DeviceTest, TrilinearNeedsTheSettingAndTheFilter) {
    dev.m_deviceDesc.triTextureFilterCaps = gfx::PTFILTERCAPS_LINEARMIPLINEAR;
    g_trilinearFilter = 1;
    dev.UpdateTrilinearFilter();
    EXPECT_EQ(g_mipMapDescFlags, 0x20000u);
    EXPECT_EQ(g_mipMapCaps, 0x400008u);
    dev.m_deviceDesc.triTextureFilterCaps = gfx::PTFILTERCAPS_LINEAR;
    dev.UpdateTrilinearFilter();
    // Both globals go back to 0 rather than keep the values of the previous call, as they are
    // shared and would outlive the device they were set for.
    EXPECT_EQ(g_mipMapDescFlags, 0u);
    EXPECT_EQ(g_mipMapCaps, 0u);
    dev.m_deviceDesc.triTextureFilterCaps = gfx::PTFILTERCAPS_LINEARMIPLINEAR;
    g_trilinearFilter = 0;
    dev.UpdateTrilinearFilter();
    EXPECT_EQ(g_mipMapDescFlags, 0u);
}

// An unsuitable screen format does not stop Init or CreateRenderer; the renderer records a code
// and a message box tells the user. Reversed 5-6-5 gets the message but still the 565 code.
TEST_F(DeviceTest, ScreenFormatCodes) {
    struct Case {
        gfx::PixelFormat format;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {gfx::FormatR5G6B5(), SCREEN_FORMAT_565, nullptr},
        {gfx::FormatX1R5G5B5(), SCREEN_FORMAT_555, nullptr},
        {gfx::FormatB5G6R5(), SCREEN_FORMAT_565, "BGR 565 MODE. NOT SUPPORTED"},
        {gfx::FormatX8R8G8B8(), SCREEN_FORMAT_32, nullptr},
        {gfx::FormatR8G8B8(), SCREEN_FORMAT_UNSUPPORTED, "NOT SUPPORTED MODE"},
    };
    for (const Case& c : cases) {
        gfx::null::ResetConfig();
        gfx::null::GetConfig().desktopFormat = c.format;
        boxes.clear();
        ASSERT_EQ(InitWindowed(), D3D_OK);
        CRenderer* r = dev.CreateRenderer();
        EXPECT_EQ(r->m_screenFormat, c.code);
        if (c.message) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], std::string("Error: ") + c.message);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // Before Release, because the renderer points at the Direct3D device that Release gives
        // up.
        dev.DestroyRenderer(r);
        dev.Release();
    }
}

TEST_F(DeviceTest, CapabilitiesCopiedAtRendererCreation) {
    struct Case {
        uint32_t maxW, maxH;
        uint16_t stages;
        bool addColor;
        bool big, multi;
    };
    // Big textures need both dimensions large enough: 1024 x 512 does not qualify, 1024 x 1024
    // does. Multitexturing needs two blend stages and the add-colour operation; the second row
    // lacks the stage, the third the operation.
    const Case cases[] = {
        {1024, 512, 2, true, false, true}, {1024, 1024, 1, true, true, false}, {2048, 2048, 2, false, true, false}};
    for (const Case& c : cases) {
        gfx::null::ResetConfig();
        auto& caps = gfx::null::GetConfig().deviceCaps;
        caps.maxTextureWidth = c.maxW;
        caps.maxTextureHeight = c.maxH;
        caps.minTextureWidth = 2;
        caps.maxTextureAspectRatio = 4;
        caps.maxTextureBlendStages = c.stages;
        if (!c.addColor) caps.textureOpCaps &= ~gfx::TexOpCap(gfx::TOP_MODULATEALPHA_ADDCOLOR);
        gfx::null::GetConfig().displayCaps.caps = c.big ? gfx::DCAPS_BLTSTRETCH : 0;
        ASSERT_EQ(InitWindowed(), D3D_OK);
        // Starts as the opposite of the expected value, so the check passes only if CreateRenderer
        // writes it.
        g_canMultiTexture = !c.multi;
        CRenderer* r = dev.CreateRenderer();
        EXPECT_EQ(dev.m_bigTexture, c.big) << c.maxW << "x" << c.maxH;
        EXPECT_EQ(g_canMultiTexture, c.multi) << c.stages;
        EXPECT_EQ(dev.m_canStretchBlt, c.big);
        EXPECT_EQ(dev.m_maxTextureWidth, c.maxW);
        EXPECT_EQ(dev.m_minTextureWidth, 2u);
        EXPECT_EQ(dev.m_maxTextureAspectRatio, 4u);
        EXPECT_EQ(r->m_device, dev.m_device.get());
        dev.DestroyRenderer(r);
        dev.Release();
    }
}

// CreateRenderer sizes the renderer from the device, so the first block describes 640 x 480
// without a call to SetSize.
TEST_F(DeviceTest, RendererSizeFieldsAndGuardBand) {
    ASSERT_EQ(InitWindowed(), D3D_OK);
    CRenderer* r = dev.CreateRenderer();
    const float tan75 = static_cast<float>(std::tan(7.5 * std::numbers::pi / 180));
    EXPECT_FLOAT_EQ(r->GetXFactor(), 1.0f);
    EXPECT_FLOAT_EQ(r->GetYFactor(), 1.0f);
    // The focal length is half the height over the tangent of 7.5 degrees. Horizontally it is 0.75
    // * 320 = 240 over the same tangent, so both axes agree.
    EXPECT_NEAR(r->m_projectionX, 240.0f / tan75, 1e-3);
    EXPECT_NEAR(r->m_projectionY, 240.0f / tan75, 1e-3);
    EXPECT_NEAR(r->m_wideAngleY, std::tan(82.5 * std::numbers::pi / 180), 1e-4);
    EXPECT_FLOAT_EQ(r->m_wideAngleX, 0.75f * r->m_wideAngleY);
    EXPECT_FLOAT_EQ(r->m_aspect, 0.75f);
    EXPECT_EQ(r->m_halfWidth, 320);
    EXPECT_EQ(r->m_halfHeight, 240);
    // The guard band reaches one full screen beyond each edge: -640 to 640 + 640 across, -480 to
    // 480 + 480 down.
    EXPECT_FLOAT_EQ(r->m_guardBandLeft, -640.0f);
    EXPECT_FLOAT_EQ(r->m_guardBandRight, 1280.0f);
    EXPECT_FLOAT_EQ(r->m_guardBandTop, -480.0f);
    EXPECT_FLOAT_EQ(r->m_guardBandBottom, 960.0f);
    EXPECT_FLOAT_EQ(g_spriteScaleX, 0.16f);
    EXPECT_FLOAT_EQ(g_spriteScaleY, 0.16f);
    EXPECT_FLOAT_EQ(g_screenHeightFactor, 480 * 1.34f / 768);
    EXPECT_FLOAT_EQ(r->GetProjectedScale(7.0f), r->m_projectionX);

    // Odd sizes halve in whole pixels for the focal lengths.
    r->SetSize(641, 481);
    // 641 / 2 is taken as 320 here, while m_halfWidthF below keeps 320.5; the two must not be
    // swapped.
    EXPECT_NEAR(r->m_projectionX, (481.0f / 641.0f) * (320.0f / tan75), 1e-3);
    EXPECT_NEAR(r->m_projectionY, 240.0f / tan75, 1e-3);
    EXPECT_FLOAT_EQ(r->m_halfWidthF, 320.5f);
    EXPECT_FLOAT_EQ(g_spriteScaleY, 0.16f / (481.0f / 480.0f));
    // A zero width would end up as a divisor in the aspect ratio, so the call leaves the previous
    // size in place.
    r->SetSize(0, 480);  // ignored
    EXPECT_EQ(r->m_width, 641);
    dev.DestroyRenderer(r);
}

// Uses a renderer without any device: SetSize and the projection are plain arithmetic. The near
// plane at 10 gives depth 0, the far plane at 1500 gives 1, and GetDepthFromRhw must agree with
// that from the reciprocal alone.
TEST_F(DeviceTest, ProjectionMapsTheDepthRange) {
    CRenderer r;
    r.SetSize(640, 480);
    matrix view;
    view.MakeIdentity();
    tlvertex3d v;
    r.ProjectVertex(vector3d(0, 0, 10), view, &v);
    EXPECT_NEAR(v.z, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(v.rhw, 0.1f);
    EXPECT_FLOAT_EQ(v.x, 320.0f);
    EXPECT_FLOAT_EQ(v.y, 240.0f);
    r.ProjectVertex(vector3d(0, 0, 1500), view, &v);
    EXPECT_NEAR(v.z, 1.0f, 1e-6);
    EXPECT_NEAR(GetDepthFromRhw(0.1f), 0.0f, 1e-6);
    EXPECT_NEAR(GetDepthFromRhw(1.0f / 1500), 1.0f, 1e-6);

    // A translated view: the point lands 100 units in front.
    view.MakeTranslation(0, 0, 90);
    float x, y, rhw;
    r.ProjectPoint(vector3d(10, -5, 10), view, &x, &y, &rhw);
    EXPECT_FLOAT_EQ(rhw, 0.01f);
    // View depth is 10 + 90 = 100, so rhw is 0.01 and x is 10 * 0.01 = 0.1 focal lengths from the
    // centre. The y term is added with its sign, so a negative view y lands above the centre.
    EXPECT_NEAR(x, 0.1f * r.m_projectionX + 320.0f, 1e-3);
    EXPECT_NEAR(y, -0.05f * r.m_projectionY + 240.0f, 1e-3);
}

TEST_F(DeviceTest, PickRayRunsThroughThePixel) {
    CRenderer r;
    r.SetSize(640, 480);
    matrix camera;
    camera.MakeIdentity();
    ray3d ray;
    const vector3d eye(1, 2, 3);
    r.GetPickRay(320, 240, eye, camera, &ray);
    EXPECT_FLOAT_EQ(ray.origin.x, 1.0f);
    EXPECT_FLOAT_EQ(ray.dir.z, 1.0f);
    EXPECT_FLOAT_EQ(ray.dir.x, 0.0f);
    // One focal length to the side of the centre is 45 degrees, so the unit direction has equal x
    // and z parts of sqrt(0.5).
    r.GetPickRay(320 + r.m_projectionX, 240, eye, camera, &ray);
    EXPECT_NEAR(ray.dir.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(ray.dir.z, std::sqrt(0.5f), 1e-5);
    camera.MakeRotationY(static_cast<float>(std::numbers::pi / 2));
    r.GetPickRay(320, 240, eye, camera, &ray);
    // The centre ray follows the third row of the camera matrix; its origin comes from the
    // separate eye argument.
    EXPECT_NEAR(ray.dir.x, camera.m[2][0], 1e-5);
}

TEST_F(DeviceTest, CalibrationWithoutQualifyingCellsKeepsHalfATexel) {
    ASSERT_EQ(InitWindowed(), D3D_OK);
    // Differs from the expected 0.5, so the result must have been written by the calibration that
    // CreateRenderer runs.
    g_texelOffsetU = g_texelOffsetV = 0.125f;
    gfx::null::ClearCalls();
    CRenderer* r = dev.CreateRenderer();
    // 160 x 120 cells per pass: four passes draw all 65,536 candidates.
    EXPECT_EQ(gfx::null::CountCalls("Device::BeginScene"), 4u);
    EXPECT_EQ(gfx::null::CountCalls("Device::DrawPrimitive"), 65536u);
    EXPECT_FLOAT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_FLOAT_EQ(g_texelOffsetV, 0.5f);
    EXPECT_FALSE(dev.m_device->GetTexture(0));

    // The quads of the last candidate: du = dv = 255/256 texel over a 4-texel texture.
    auto draws = gfx::null::CallsOf("Device::DrawPrimitive");
    tlvertex3d last[4];
    // Checked before the copy, which would otherwise read past the recorded data if the call held
    // fewer than four vertices.
    ASSERT_EQ(draws.back().data.size(), sizeof last);
    std::memcpy(last, draws.back().data.data(), sizeof last);
    // The last candidate's index within the fourth pass: 65535 - 57600 = 7935, which is column 95
    // of row 49. Its quad starts at x = 380 and ends at y = 200.
    const uint32_t i = 65535 - 3 * 19200;
    EXPECT_FLOAT_EQ(last[0].x, 4.0f * (i % 160));
    EXPECT_FLOAT_EQ(last[3].y, 4.0f * (i / 160) + 4);
    EXPECT_FLOAT_EQ(last[0].u, (255.0f / 256) / 4);
    EXPECT_FLOAT_EQ(last[3].v, (255.0f / 256 + 4) / 4);
    EXPECT_FLOAT_EQ(last[0].z, 0.00001f);
    EXPECT_FLOAT_EQ(last[0].rhw, 0.99999f);
    EXPECT_EQ(last[0].diffuse, 0xFFFFFFFFu);
    dev.DestroyRenderer(r);
}

// CalibrateTexelOffset stores its result in the settings together with the renderer name and
// reuses it while both fit. The number of quads drawn tells the two paths apart: 65536 for a
// measurement, 0 for a kept value.
TEST_F(DeviceTest, ACalibrationIsKeptForTheRendererItWasMeasuredOn) {
    tol::test::TempDir settings;
    restore.Save(g_regPath);
    {
        // Inside its own block so that the redirected settings directory ends before the last
        // ReloadRegistry. The temporary directory is declared outside and outlives it.
        tol::test::ScopedConfigDir config(settings.path());
        tol::os::ReloadRegistry();
        g_regPath = "Software\\Test\\Calibration";
        gfx::null::GetConfig().rendererName = "renderer one";
        ASSERT_EQ(InitWindowed(), D3D_OK);
        // Returns how many quads one calibration drew. The offsets are set to 0.125 first, so that
        // values left by an earlier run are not taken for a new result.
        const auto calibrate = [&] {
            gfx::null::ClearCalls();
            g_texelOffsetU = g_texelOffsetV = 0.125f;
            EXPECT_TRUE(dev.CalibrateTexelOffset());
            return gfx::null::CountCalls("Device::DrawPrimitive");
        };
        EXPECT_EQ(calibrate(), 65536u);
        tol::os::RegKey key;
        ASSERT_TRUE(key.Open(tol::os::Hive::LocalMachine, g_regPath));
        uint32_t k = 0;
        std::string renderer;
        EXPECT_TRUE(key.QueryDword("TEXELOFFSET", k));
        // The two offsets are packed in 1/256 texels, V in the high byte and U in the low one:
        // 0x80 / 256 = 0.5 for both.
        EXPECT_EQ(k, 0x8080u);
        EXPECT_TRUE(key.QueryString("TEXELOFFSETRENDERER", renderer));
        EXPECT_EQ(renderer, "renderer one");

        // Kept: nothing is drawn, and the device is left as a measurement leaves it.
        ASSERT_TRUE(key.SetDword("TEXELOFFSET", 0x4020));
        dev.m_device->SetTexture(0, nullptr);
        // Set to the opposite of what is expected afterwards, so the check on ZENABLE shows that
        // the kept path sets it too.
        dev.m_device->SetRenderState(gfx::RENDERSTATE_ZENABLE, gfx::ZB_TRUE);
        EXPECT_EQ(calibrate(), 0u);
        EXPECT_FLOAT_EQ(g_texelOffsetU, 0.125f);
        EXPECT_FLOAT_EQ(g_texelOffsetV, 0.25f);
        uint32_t v = 0;
        dev.m_device->GetTextureStageState(0, gfx::TSS_MINFILTER, v);
        EXPECT_EQ(v, gfx::TFN_LINEAR);
        dev.m_device->GetTextureStageState(0, gfx::TSS_MAGFILTER, v);
        EXPECT_EQ(v, gfx::TFG_LINEAR);
        dev.m_device->GetRenderState(gfx::RENDERSTATE_ZENABLE, v);
        EXPECT_EQ(v, gfx::ZB_FALSE);
        EXPECT_FALSE(dev.m_device->GetTexture(0));

        // Another renderer, or a value no candidate has, is measured again.
        gfx::null::GetConfig().rendererName = "renderer two";
        EXPECT_EQ(calibrate(), 65536u);
        EXPECT_TRUE(key.QueryString("TEXELOFFSETRENDERER", renderer));
        EXPECT_EQ(renderer, "renderer two");
        // One more than the last candidate, 0xFFFF, so it cannot be split into two byte offsets.
        ASSERT_TRUE(key.SetDword("TEXELOFFSET", 0x10000));
        EXPECT_EQ(calibrate(), 65536u);
        // No configuration loaded, no settings key: nothing is kept.
        g_regPath.clear();
        EXPECT_EQ(calibrate(), 65536u);
        // Repeated because the first call could have stored something; a second full measurement
        // shows that it did not.
        EXPECT_EQ(calibrate(), 65536u);
    }
    // The registry still holds what was loaded from the temporary directory, so it is read again
    // for the tests that follow.
    tol::os::ReloadRegistry();
}

// Failing to draw and failing to read the result back both return false and leave the offsets at
// the caller's values.
TEST_F(DeviceTest, CalibrationThatCannotDrawKeepsTheOffsets) {
    ASSERT_EQ(InitWindowed(), D3D_OK);
    g_texelOffsetU = g_texelOffsetV = 0.25f;
    Fail("Device::BeginScene");
    EXPECT_FALSE(dev.CalibrateTexelOffset());
    EXPECT_FLOAT_EQ(g_texelOffsetU, 0.25f);
    // Lets drawing succeed again, so that the next attempt gets as far as the lock.
    gfx::null::GetConfig().failures.clear();
    Fail("Surface::Lock");
    EXPECT_FALSE(dev.CalibrateTexelOffset());
    EXPECT_FLOAT_EQ(g_texelOffsetV, 0.25f);
    dev.Release();

    // A window smaller than one 4 x 4 cell never finishes its candidates.
    gfx::null::ResetConfig();
    // 3 / 4 is 0 cells per pass, so no pass would make progress; the calibration has to give up
    // instead of looping.
    gfx::null::GetConfig().clientWidth = 3;
    ASSERT_EQ(InitWindowed(), D3D_OK);
    EXPECT_FALSE(dev.CalibrateTexelOffset());
}

// Works on the global g_3dDevice, not the fixture's dev, since that is the device the wired
// message box reaches.
TEST_F(DeviceTest, ErrorBoxesSwitchToTheDesktopFirst) {
    tol::test::WiredAppSeams wired;  // the shell's boxes reach the device as the program wires them
    ASSERT_EQ(g_3dDevice.Init(&g_window, nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER), D3D_OK);
    gfx::null::ClearCalls();
    ErrorMessageBox("x");
    EXPECT_EQ(gfx::null::CountCalls("Display::FlipToGDISurface"), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    // TearDown releases dev alone, so the global device must be released here, while the seams are
    // still wired.
    EXPECT_EQ(g_3dDevice.Release(), D3D_OK);
}

}  // namespace
