// The graphics layer's 3D device over the headless backend: defaults, argument and
// scene checks, viewport clipping of clears and the recorded draw calls.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_null.h"

namespace gfx = tol::gfx;
using gfx::Result;

namespace {

// The tests use just the address of this variable, as the window handle given to
// SetCooperativeLevel; its value is not used here.
int g_window = 0;

// Eight four-byte fields with no padding, 32 bytes in all. Arrays of it are handed to the device
// as raw memory, so the order and size of the fields must match kFvf.
struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
// Names the parts of Vertex in the order they lie in memory: position with rhw, the two colours,
// then one texture coordinate pair. Change it together with the struct.
constexpr uint32_t kFvf = gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE | gfx::FVF_SPECULAR | gfx::FVF_TEX1;

// Gives each test a fresh display with a 16 x 8 render target and a device on it, outside any
// scene and with no Z-buffer attached.
class GfxDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend's settings and call log are global, so they are put back before anything is
        // created; otherwise one test's leftovers would show up in the next.
        gfx::null::ResetConfig();
        gfx::null::ClearCalls();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them.
        ASSERT_EQ(gfx::CreateDisplay(nullptr, display), Result::Ok);
        ASSERT_EQ(display->SetCooperativeLevel(&g_window, gfx::SCL_NORMAL), Result::Ok);
        gfx::SurfaceDesc d;
        // No pixel format is asked for, so the target takes the display's. ClearIsCutToTheViewport
        // reads it at four bytes per pixel.
        d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT;
        // CAPS_3DDEVICE is what lets the surface be a render target; DeviceNeedsARenderTarget
        // shows the refusal without it.
        d.caps = gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_3DDEVICE;
        d.width = 16;
        d.height = 8;
        ASSERT_EQ(display->CreateSurface(d, target), Result::Ok);
        ASSERT_EQ(display->QueryDirect3D(d3d), Result::Ok);
        ASSERT_EQ(d3d->CreateDevice(gfx::kDeviceHal, target, device), Result::Ok);
    }

    // A 4 x 4 off-screen picture, no render target.
    gfx::SurfacePtr PlainSurface() {
        gfx::SurfaceDesc d;
        d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT;
        d.caps = gfx::CAPS_OFFSCREENPLAIN;
        d.width = d.height = 4;
        gfx::SurfacePtr plain;
        // Yields null when creation fails, so callers assert on the pointer before they use it.
        return display->CreateSurface(d, plain) == Result::Ok ? plain : nullptr;
    }

    // The call's result is dropped. Since v starts at 0, the comparison still has a defined value
    // if the query writes nothing.
    uint32_t State(gfx::RenderStateType s) {
        uint32_t v = 0;
        device->GetRenderState(s, v);
        return v;
    }
    uint32_t Stage(uint32_t stage, gfx::TextureStageStateType t) {
        uint32_t v = 0;
        device->GetTextureStageState(stage, t, v);
        return v;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the device first and the
    // display last.
    gfx::DisplayPtr display;
    gfx::Direct3DPtr d3d;
    gfx::SurfacePtr target;
    gfx::DevicePtr device;
};

// The stride is the sum of the parts named: 16 bytes for the position with rhw, 4 more for a
// colour makes 20. From 0x1C4 to 0x2C4 it grows by 8, the size of one more coordinate pair.
TEST(GfxVertexStride, OnlyPreTransformedFormatsDraw) {
    EXPECT_EQ(gfx::VertexStride(0x1C4), 32u);
    EXPECT_EQ(gfx::VertexStride(0x2C4), 40u);
    EXPECT_EQ(gfx::VertexStride(gfx::FVF_XYZRHW), 16u);
    EXPECT_EQ(gfx::VertexStride(gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE), 20u);
    // Zero is the answer for a format that cannot be drawn, here because its position is not
    // pre-transformed.
    EXPECT_EQ(gfx::VertexStride(gfx::FVF_XYZ | gfx::FVF_DIFFUSE), 0u);
    EXPECT_EQ(gfx::VertexStride(gfx::FVF_XYZRHW | 0x900), 0u);
}

TEST_F(GfxDeviceTest, StartsWithTheDeviceDefaults) {
    EXPECT_EQ(State(gfx::RENDERSTATE_ZENABLE), gfx::ZB_FALSE);  // no Z-buffer attached
    EXPECT_EQ(State(gfx::RENDERSTATE_CULLMODE), gfx::CULL_CCW);
    EXPECT_EQ(State(gfx::RENDERSTATE_SRCBLEND), gfx::BLEND_ONE);
    EXPECT_EQ(State(gfx::RENDERSTATE_DESTBLEND), gfx::BLEND_ZERO);
    EXPECT_EQ(State(gfx::RENDERSTATE_ALPHAFUNC), gfx::CMP_ALWAYS);
    // Render states are 32-bit integers, so a float state holds the float's bit pattern: 1.0f is
    // stored as 0x3F800000, not as 1.
    EXPECT_EQ(State(gfx::RENDERSTATE_FOGEND), std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(Stage(0, gfx::TSS_COLOROP), gfx::TOP_MODULATE);
    EXPECT_EQ(Stage(0, gfx::TSS_ALPHAOP), gfx::TOP_SELECTARG1);
    EXPECT_EQ(Stage(1, gfx::TSS_COLOROP), gfx::TOP_DISABLE);
    // Stage 1 starts out reading coordinate set 1, not set 0.
    EXPECT_EQ(Stage(1, gfx::TSS_TEXCOORDINDEX), 1u);
    EXPECT_EQ(Stage(0, gfx::TSS_MAGFILTER), gfx::TFG_POINT);
    gfx::Viewport vp;
    device->GetViewport(vp);
    // The starting viewport covers the whole 16 x 8 target, with depth from 0 to 1.
    EXPECT_EQ(vp, (gfx::Viewport{0, 0, 16, 8, 0, 1}));
}

// TSS_ADDRESS is a shorthand: one write to it must be readable through both the U and the V state.
TEST_F(GfxDeviceTest, AddressSetsBothDirections) {
    ASSERT_EQ(device->SetTextureStageState(1, gfx::TSS_ADDRESS, gfx::TADDRESS_BORDER), Result::Ok);
    EXPECT_EQ(Stage(1, gfx::TSS_ADDRESSU), gfx::TADDRESS_BORDER);
    EXPECT_EQ(Stage(1, gfx::TSS_ADDRESSV), gfx::TADDRESS_BORDER);
    // The stage number and the state type are checked separately: stage 8 is out of range with a
    // good type, and type 99 is unknown on a good stage.
    EXPECT_EQ(device->SetTextureStageState(8, gfx::TSS_COLOROP, 1), Result::InvalidArgs);
    EXPECT_EQ(device->SetTextureStageState(0, static_cast<gfx::TextureStageStateType>(99), 1), Result::InvalidArgs);
}

TEST_F(GfxDeviceTest, DrawsOnlyInsideAScene) {
    Vertex v[3] = {};
    // Every argument is valid here, as the same call succeeds further down, so the refusal can
    // come from the missing scene alone.
    EXPECT_EQ(device->DrawPrimitive(gfx::PT_TRIANGLELIST, kFvf, v, 3, 0), Result::NotInScene);
    EXPECT_EQ(device->EndScene(), Result::NotInScene);
    ASSERT_EQ(device->BeginScene(), Result::Ok);
    // A second BeginScene fails but leaves the first scene open, which the draw after it proves.
    EXPECT_EQ(device->BeginScene(), Result::Failed);
    EXPECT_EQ(device->DrawPrimitive(gfx::PT_TRIANGLELIST, kFvf, v, 3, 0), Result::Ok);
    EXPECT_EQ(device->DrawPrimitive(gfx::PT_TRIANGLELIST, gfx::FVF_XYZ, v, 3, 0), Result::InvalidArgs);
    EXPECT_EQ(device->DrawPrimitive(static_cast<gfx::PrimitiveType>(9), kFvf, v, 3, 0), Result::InvalidArgs);
    EXPECT_EQ(device->EndScene(), Result::Ok);
}

TEST_F(GfxDeviceTest, IndicesMustStayInsideTheVertices) {
    Vertex v[3] = {};
    // The last index in bad is 3, equal to the vertex count and so the first value out of range.
    const uint16_t good[] = {0, 1, 2}, bad[] = {0, 1, 3};
    ASSERT_EQ(device->BeginScene(), Result::Ok);
    EXPECT_EQ(device->DrawIndexedPrimitive(gfx::PT_TRIANGLELIST, kFvf, v, 3, good, 3, 0), Result::Ok);
    EXPECT_EQ(device->DrawIndexedPrimitive(gfx::PT_TRIANGLELIST, kFvf, v, 3, bad, 3, 0), Result::InvalidArgs);
    EXPECT_EQ(device->DrawIndexedPrimitive(gfx::PT_TRIANGLELIST, kFvf, v, 3, nullptr, 3, 0), Result::InvalidArgs);
    device->EndScene();
}

TEST_F(GfxDeviceTest, DrawCallsKeepTheirVertices) {
    Vertex v[4];
    // Each vertex gets its own x, so swapped or repeated vertices would show in the byte
    // comparison.
    for (int i = 0; i < 4; ++i) v[i] = Vertex{float(i), 2, 0.5f, 1, 0xFF112233u, 0xFF000000u, 0, 1};
    gfx::null::ClearCalls();
    device->BeginScene();
    device->DrawPrimitive(gfx::PT_TRIANGLESTRIP, kFvf, v, 4, 0);
    device->EndScene();
    auto draws = gfx::null::CallsOf("Device::DrawPrimitive");
    ASSERT_EQ(draws.size(), 1u);
    // In a draw record a is the primitive type, b the vertex format, c the vertex count, and data
    // a copy of the vertex bytes.
    EXPECT_EQ(draws[0].a, gfx::PT_TRIANGLESTRIP);
    EXPECT_EQ(draws[0].b, kFvf);
    EXPECT_EQ(draws[0].c, 4u);
    // This must stop the test on a mismatch, because memcmp below reads all 128 bytes (4 x 32)
    // from the record.
    ASSERT_EQ(draws[0].data.size(), sizeof v);
    EXPECT_EQ(std::memcmp(draws[0].data.data(), v, sizeof v), 0);
}

TEST_F(GfxDeviceTest, CountingModeCountsEveryThreadsCallsAndKeepsNone) {
    // The recording mode is global, so the destructor puts it back however the block is left.
    struct CountingGuard {
        CountingGuard() { gfx::null::SetRecording(gfx::null::Recording::Counts); }
        ~CountingGuard() { gfx::null::SetRecording(gfx::null::Recording::Calls); }
    };
    const gfx::SurfacePtr plain = PlainSurface();
    ASSERT_TRUE(plain);
    // Unlocks only after a successful lock, so each successful pass adds one Lock and one Unlock
    // to the counts.
    const auto lockOnce = [&] {
        gfx::LockedRect lr;
        if (plain->Lock(nullptr, gfx::LOCK_WAIT, lr) == Result::Ok) plain->Unlock();
    };
    Vertex v[4] = {};
    gfx::null::ClearCalls();
    {
        CountingGuard counting;
        device->BeginScene();
        for (int i = 0; i < 3; ++i) device->DrawPrimitive(gfx::PT_TRIANGLESTRIP, kFvf, v, 4, 0);
        device->EndScene();
        lockOnce();
        // The thread adds 1000 locks to the one made above, which gives the 1001 expected. It is
        // joined before the counts are read.
        std::thread other([&] {
            for (int i = 0; i < 1000; ++i) lockOnce();
        });
        other.join();
        EXPECT_TRUE(gfx::null::Calls().empty());
        EXPECT_EQ(gfx::null::CountCalls("Device::DrawPrimitive"), 3u);
        EXPECT_EQ(gfx::null::CountCalls("Surface::Lock"), 1001u);
        EXPECT_EQ(gfx::null::CountCalls("Surface::Unlock"), 1001u);
        EXPECT_EQ(gfx::null::CountCalls("Device::BeginScene"), 1u);
        // ClearCalls also zeroes the counters but does not leave counting mode, as the next lock
        // is counted as 1.
        gfx::null::ClearCalls();
        EXPECT_EQ(gfx::null::CountCalls("Surface::Lock"), 0u);
        lockOnce();
        EXPECT_EQ(gfx::null::CountCalls("Surface::Lock"), 1u);
        gfx::null::ClearCalls();
    }
    // Back to the whole log.
    lockOnce();
    // One lockOnce leaves two records, the lock and the unlock.
    ASSERT_EQ(gfx::null::Calls().size(), 2u);
    EXPECT_EQ(gfx::null::CountCalls("Surface::Lock"), 1u);
}

TEST_F(GfxDeviceTest, ViewportMustFitTheTarget) {
    EXPECT_EQ(device->SetViewport({0, 0, 17, 8, 0, 1}), Result::InvalidArgs);
    // The width just fits, 8 + 8 = 16, but 4 + 5 = 9 passes the height of 8. The other refusals
    // are a width over 16, an empty width and a depth above 1.
    EXPECT_EQ(device->SetViewport({8, 4, 8, 5, 0, 1}), Result::InvalidArgs);
    EXPECT_EQ(device->SetViewport({0, 0, 0, 8, 0, 1}), Result::InvalidArgs);
    EXPECT_EQ(device->SetViewport({0, 0, 16, 8, 0, 2}), Result::InvalidArgs);
    EXPECT_EQ(device->SetViewport({4, 2, 8, 4, 0, 1}), Result::Ok);
}

TEST_F(GfxDeviceTest, ClearIsCutToTheViewport) {
    ASSERT_EQ(device->SetViewport({4, 2, 8, 4, 0, 1}), Result::Ok);
    // With no rectangles the whole viewport is cleared, x 4 to 11 and y 2 to 5. Asking for the
    // Z-buffer as well is accepted although none is attached.
    ASSERT_EQ(device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF102030, 1.0f, 0), Result::Ok);
    // Right and bottom are exclusive. Cut to the viewport, this rectangle leaves two pixels, (4,
    // 2) and (5, 2).
    const gfx::Rect partly{0, 0, 6, 3};
    ASSERT_EQ(device->Clear(1, &partly, gfx::CLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), Result::Ok);
    gfx::LockedRect lr;
    ASSERT_EQ(target->Lock(nullptr, gfx::LOCK_READONLY, lr), Result::Ok);
    // Steps by the pitch, since rows may be padded, and masks off the top byte, which holds no
    // colour.
    auto at = [&](int x, int y) {
        uint32_t v;
        std::memcpy(&v, static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 4, 4);
        return v & 0xFFFFFF;
    };
    // Just left of the viewport: neither clear reaches it, so it still holds the zero it was
    // created with.
    EXPECT_EQ(at(3, 2), 0u);
    EXPECT_EQ(at(4, 2), 0xFFFFFFu);
    EXPECT_EQ(at(5, 2), 0xFFFFFFu);
    EXPECT_EQ(at(6, 2), 0x102030u);
    EXPECT_EQ(at(4, 3), 0x102030u);
    // The viewport's last pixel; the one to its right, at x = 12, must be untouched.
    EXPECT_EQ(at(11, 5), 0x102030u);
    EXPECT_EQ(at(12, 5), 0u);
    EXPECT_EQ(at(4, 6), 0u);
    target->Unlock();
}

TEST_F(GfxDeviceTest, TexturesMustBeTextures) {
    // The target is a valid surface but lacks CAPS_TEXTURE.
    EXPECT_EQ(device->SetTexture(0, target), Result::InvalidArgs);
    gfx::SurfaceDesc d;
    d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT;
    d.caps = gfx::CAPS_TEXTURE;
    d.width = d.height = 4;
    d.pixelFormat = gfx::FormatA1R5G5B5();
    gfx::SurfacePtr tex;
    ASSERT_EQ(display->CreateSurface(d, tex), Result::Ok);
    ASSERT_EQ(device->SetTexture(0, tex), Result::Ok);
    EXPECT_EQ(device->GetTexture(0), tex);
    // The record's b holds the surface's id; back() picks the latest SetTexture call, the one that
    // succeeded.
    EXPECT_EQ(gfx::null::CallsOf("Device::SetTexture").back().b, tex->Id());
}

TEST_F(GfxDeviceTest, DeviceNeedsARenderTarget) {
    const gfx::SurfacePtr plain = PlainSurface();
    ASSERT_TRUE(plain);
    gfx::DevicePtr other;
    // The same rule is checked on both ways to give a device its target: at creation and by a
    // later switch.
    EXPECT_EQ(d3d->CreateDevice(gfx::kDeviceHal, plain, other), Result::InvalidArgs);
    EXPECT_EQ(device->SetRenderTarget(plain, 0), Result::InvalidArgs);
}

TEST_F(GfxDeviceTest, ZBufferFormatsAndTextureFormatsComeInOrder) {
    std::vector<gfx::PixelFormat> z, tex;
    // The callback's return value steers the enumeration: true asks for the next format, false
    // ends it.
    d3d->EnumZBufferFormats(gfx::kDeviceHal, [&](const gfx::PixelFormat& f) {
        z.push_back(f);
        return true;
    });
    device->EnumTextureFormats([&](const gfx::PixelFormat& f) {
        tex.push_back(f);
        return tex.size() < 2;  // stops after two
    });
    // Comparing whole vectors checks the order and the number of formats as well as their
    // contents.
    EXPECT_EQ(z, (std::vector<gfx::PixelFormat>{gfx::FormatZ16(), gfx::FormatZ24S8(), gfx::FormatZ32()}));
    EXPECT_EQ(tex, (std::vector<gfx::PixelFormat>{gfx::FormatA1R5G5B5(), gfx::FormatA4R4G4B4()}));
}

}  // namespace
