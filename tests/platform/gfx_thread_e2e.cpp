// The GL backend on its drawing thread against the same backend on the caller's
// thread, over a real window (run under xvfb-run).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/gfx/detail.h"
#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/window.h"

namespace gfx = tol::gfx;
namespace os = tol::os;

namespace {

// The window's client area, the render target and the row length used by At share this size. Quad
// coordinates in the tests are literals that run up to 64, so a new value here needs new
// coordinates there.
constexpr uint32_t kSide = 64;
constexpr uint32_t kFvf = gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE | gfx::FVF_TEX1;

// The fields follow the layout kFvf declares: four position floats, a packed colour, one texture
// coordinate pair, 28 bytes without padding. DrawPrimitive learns the layout from the flags, so
// the two must change together. With XYZRHW the positions are already in target pixels and no
// transform applies.
struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u, v;
};

os::LRESULT Proc(os::Window* w, uint32_t message, os::WPARAM wp, os::LPARAM lp) {
    return os::DefWindowProc(w, message, wp, lp);
}

// A display on the window with a 64x64 render target, its device and its textures.
struct Scene {
    // Members are destroyed in reverse order, so the device handle goes first and the display
    // handle last.
    gfx::DisplayPtr display;
    gfx::SurfacePtr primary, target;
    gfx::DevicePtr device;

    gfx::detail::Core& Core() { return *display->CoreRef(); }

    // One flat colour over 4x4 texels makes the sampled value independent of filtering and
    // coordinates. The format is spelled out so that Fill's 32-bit words are ARGB and an alpha
    // such as the 0x80 in 0x8000FF00 is kept.
    gfx::SurfacePtr Texture(uint32_t argb) {
        gfx::SurfaceDesc d;
        d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT;
        d.caps = gfx::CAPS_TEXTURE;
        d.width = d.height = 4;
        d.pixelFormat = gfx::FormatA8R8G8B8();
        gfx::SurfacePtr t;
        EXPECT_EQ(display->CreateSurface(d, t), gfx::Result::Ok);
        Fill(*t, argb);
        return t;
    }

    // No pixel format is requested here, yet Pixels relies on 32 bits a pixel with the colour in
    // the low 24.
    gfx::SurfacePtr Target() {
        gfx::SurfaceDesc d;
        d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT;
        d.caps = gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_3DDEVICE;
        d.width = d.height = kSide;
        gfx::SurfacePtr t;
        EXPECT_EQ(display->CreateSurface(d, t), gfx::Result::Ok);
        return t;
    }

    static void Fill(gfx::Surface& s, uint32_t argb) {
        gfx::LockedRect lr;
        // A failed ASSERT returns from Fill alone; the calling test is marked failed but runs on.
        ASSERT_EQ(s.Lock(nullptr, gfx::LOCK_WAIT, lr), gfx::Result::Ok);
        for (uint32_t y = 0; y < s.Height(); ++y) {
            // The pitch counts bytes and may exceed width * 4, so the row is found through a byte
            // pointer before the cast.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + static_cast<size_t>(y) * lr.pitch);
            for (uint32_t x = 0; x < s.Width(); ++x) row[x] = argb;
        }
        ASSERT_EQ(s.Unlock(), gfx::Result::Ok);
    }

    // A textured rectangle of the target, [x0, x1) x [y0, y1).
    void Quad(float x0, float y0, float x1, float y1, uint32_t diffuse = 0xFFFFFFFF) {
        // Strip order: top left, top right, bottom left, bottom right, which gives two triangles
        // sharing a diagonal. An rhw of 1 leaves the texture coordinates without perspective.
        const Vertex v[4] = {{x0, y0, 0.5f, 1, diffuse, 0, 0},
                             {x1, y0, 0.5f, 1, diffuse, 1, 0},
                             {x0, y1, 0.5f, 1, diffuse, 0, 1},
                             {x1, y1, 0.5f, 1, diffuse, 1, 1}};
        EXPECT_EQ(device->DrawPrimitive(gfx::PT_TRIANGLESTRIP, kFvf, v, 4, 0), gfx::Result::Ok);
    }

    void Present() { EXPECT_EQ(primary->Blt(nullptr, target.get(), nullptr, 0), gfx::Result::Ok); }

    // The render target's pixels read back, 0x00RRGGBB rows from the top.
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> out;
        gfx::LockedRect lr;
        // The tests call no separate flush, so this lock has to wait until the draws queued before
        // it have reached the target.
        EXPECT_EQ(target->Lock(nullptr, gfx::LOCK_READONLY, lr), gfx::Result::Ok);
        if (!lr.bits) return out;
        for (uint32_t y = 0; y < kSide; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(lr.bits) +
                                                                static_cast<size_t>(y) * lr.pitch);
            // The mask drops the top byte, so whatever the target keeps there cannot upset a
            // comparison.
            for (uint32_t x = 0; x < kSide; ++x) out.push_back(row[x] & 0xFFFFFF);
        }
        EXPECT_EQ(target->Unlock(), gfx::Result::Ok);
        return out;
    }
};

class GfxThreadE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(gfx::ActiveBackend(), gfx::BackendKind::Gl);
        os::WindowDesc d;
        d.title = "drawing thread e2e";
        d.clientWidth = kSide;
        d.clientHeight = kSide;
        d.proc = Proc;
        s_window = os::CreateWindow(d);
        ASSERT_NE(s_window, nullptr);
        ASSERT_TRUE(os::HasOpenGL(s_window));
        os::ShowWindow(s_window, os::SW_SHOWNORMAL);
    }
    static void TearDownTestSuite() {
        os::DestroyWindow(s_window);
        s_window = nullptr;
    }
    // The switch is not tied to a display, so a choice of false made by Open would otherwise carry
    // over into the next test.
    void TearDown() override { gfx::UseDrawingThread(true); }

    static Scene Open(bool thread) {
        // The mode is chosen before the display exists, and the gpuThread check below confirms
        // that it took effect: a default thread id means no drawing thread. Without that check a
        // threaded run could silently be a second direct one and the comparison would prove
        // nothing.
        gfx::UseDrawingThread(thread);
        Scene s;
        EXPECT_EQ(gfx::CreateDisplay(nullptr, s.display), gfx::Result::Ok);
        EXPECT_EQ(s.display->SetCooperativeLevel(os::NativeHandle(s_window), gfx::SCL_NORMAL), gfx::Result::Ok);
        EXPECT_EQ(s.Core().gpuThread != std::thread::id(), thread);
        gfx::SurfaceDesc pd;
        pd.flags = gfx::SD_CAPS;
        pd.caps = gfx::CAPS_PRIMARYSURFACE;
        EXPECT_EQ(s.display->CreateSurface(pd, s.primary), gfx::Result::Ok);
        s.target = s.Target();
        gfx::Direct3DPtr d3d;
        EXPECT_EQ(s.display->QueryDirect3D(d3d), gfx::Result::Ok);
        EXPECT_EQ(d3d->CreateDevice(gfx::kDeviceHal, s.target, s.device), gfx::Result::Ok);
        // Without culling, the winding of Quad's triangles does not matter.
        s.device->SetRenderState(gfx::RENDERSTATE_CULLMODE, gfx::CULL_NONE);
        return s;
    }

    static inline os::Window* s_window = nullptr;
};

// The bounds-checked at() turns an empty result from Pixels into an exception instead of a stray
// read.
uint32_t At(const std::vector<uint32_t>& p, uint32_t x, uint32_t y) { return p.at(static_cast<size_t>(y) * kSide + x); }

// Two frames of clears, blends, a colour key, texture factors, textures rewritten
// between frames and a picture presented between them.
std::vector<uint32_t> Recorded(Scene& s) {
    gfx::Device& d = *s.device;
    gfx::SurfacePtr red = s.Texture(0xFFFF0000), green = s.Texture(0x8000FF00), keyed = s.Texture(0xFF0000FF);
    // Both ends of the key are the texture's own blue, so the whole of the keyed quad drops out
    // while the key is set.
    const gfx::ColorKey key{0xFF0000FF, 0xFF0000FF};
    EXPECT_EQ(keyed->SetColorKey(gfx::CKEY_SRCBLT, &key), gfx::Result::Ok);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(d.Clear(0, nullptr, gfx::CLEAR_TARGET, frame ? 0xFF202020 : 0xFF404040, 1, 0), gfx::Result::Ok);
        EXPECT_EQ(d.BeginScene(), gfx::Result::Ok);
        d.SetTexture(0, red);
        s.Quad(0, 0, 32, 32);
        s.Quad(32, 0, 64, 32, 0xFF808080);  // modulated by the diffuse grey
        // In the first frame the green texture's alpha of 0x80 weighs it at 128/255 against
        // 127/255 of what is already in the target.
        d.SetRenderState(gfx::RENDERSTATE_ALPHABLENDENABLE, 1);
        d.SetRenderState(gfx::RENDERSTATE_SRCBLEND, gfx::BLEND_SRCALPHA);
        d.SetRenderState(gfx::RENDERSTATE_DESTBLEND, gfx::BLEND_INVSRCALPHA);
        d.SetTexture(0, green);
        s.Quad(16, 16, 48, 48);
        d.SetRenderState(gfx::RENDERSTATE_ALPHABLENDENABLE, 0);
        d.SetRenderState(gfx::RENDERSTATE_COLORKEYENABLE, 1);
        d.SetTexture(0, keyed);
        s.Quad(0, 40, 64, 64);  // keyed away: the clear shows
        d.SetRenderState(gfx::RENDERSTATE_COLORKEYENABLE, 0);
        // The second colour argument becomes the constant factor in place of the diffuse colour.
        // Cyan times red is black in the first frame; cyan times yellow, 00FFFF by FFFF00, is
        // 00FF00 in the second.
        d.SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_TFACTOR);
        d.SetRenderState(gfx::RENDERSTATE_TEXTUREFACTOR, 0xFF00FFFF);
        d.SetTexture(0, red);
        s.Quad(48, 48, 64, 64);
        // Put back because device state outlives the frame: at stage 0 the current colour is the
        // diffuse one, which the next frame's grey quad needs.
        d.SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_CURRENT);
        EXPECT_EQ(d.EndScene(), gfx::Result::Ok);
        s.Present();
        // The next frame draws other pictures with the same textures.
        Scene::Fill(*red, 0xFFFFFF00);
        Scene::Fill(*green, 0xFF00FFFF);
        EXPECT_EQ(keyed->SetColorKey(gfx::CKEY_SRCBLT, nullptr), gfx::Result::Ok);
    }
    // The second Clear wiped the first frame, so these are the pixels of the second frame alone.
    return s.Pixels();
}

TEST_F(GfxThreadE2e, ReplaysTheCallsToTheSamePixels) {
    std::vector<uint32_t> direct, threaded;
    {
        // Each scene lives in its own block, so the first display is gone before the second is
        // opened on the same window.
        Scene s = Open(false);
        direct = Recorded(s);
    }
    {
        Scene s = Open(true);
        threaded = Recorded(s);
    }
    // Checked first because two empty read-backs would compare equal.
    ASSERT_EQ(direct.size(), kSide * kSide);
    // The second frame: yellow, yellow modulated by grey, cyan at 50% over it, the
    // key gone (blue), the texture factor's cyan times yellow.
    EXPECT_EQ(At(direct, 4, 4), 0xFFFF00u);
    EXPECT_EQ(At(direct, 60, 4), 0x808000u);
    EXPECT_EQ(At(direct, 4, 60), 0x0000FFu);
    EXPECT_EQ(At(direct, 60, 60), 0x00FF00u);
    EXPECT_EQ(threaded, direct);
}

TEST_F(GfxThreadE2e, ATextureWrittenAfterAQueuedDrawLeavesThatDrawsPixels) {
    Scene s = Open(true);
    gfx::Device& d = *s.device;
    gfx::SurfacePtr t = s.Texture(0xFFFF0000);
    EXPECT_EQ(d.Clear(0, nullptr, gfx::CLEAR_TARGET, 0xFF000000, 1, 0), gfx::Result::Ok);
    // Holding the thread keeps the first draw queued while the texture is rewritten. Left running,
    // it might finish that draw before the Fill, and the test would pass by luck of timing.
    gfx::detail::HoldDrawThread(s.Core());
    EXPECT_EQ(d.BeginScene(), gfx::Result::Ok);
    d.SetTexture(0, t);
    s.Quad(0, 0, 32, 64);
    Scene::Fill(*t, 0xFF0000FF);  // by a lock
    // The texture is not set again after either rewrite, so new contents must reach later draws
    // through the existing binding. Each draw has its own strip, sampled at x = 10, 40 and 56.
    s.Quad(32, 0, 48, 64);
    EXPECT_EQ(t->Blt(nullptr, nullptr, nullptr, gfx::BLT_COLORFILL, 0xFF00FF00), gfx::Result::Ok);  // by a blit
    s.Quad(48, 0, 64, 64);
    EXPECT_EQ(d.EndScene(), gfx::Result::Ok);
    const std::vector<uint32_t> p = s.Pixels();
    EXPECT_EQ(At(p, 10, 10), 0xFF0000u);
    EXPECT_EQ(At(p, 40, 10), 0x0000FFu);
    EXPECT_EQ(At(p, 56, 10), 0x00FF00u);
}

TEST_F(GfxThreadE2e, SurfacesDestroyedWithQueuedDrawsAreSafe) {
    Scene s = Open(true);
    gfx::Device& d = *s.device;
    gfx::detail::HoldDrawThread(s.Core());
    EXPECT_EQ(d.BeginScene(), gfx::Result::Ok);
    {
        // A render target of its own, drawn and let go before the queue ran.
        gfx::SurfacePtr other = s.Target();
        EXPECT_EQ(d.SetRenderTarget(other, 0), gfx::Result::Ok);
        EXPECT_EQ(d.Clear(0, nullptr, gfx::CLEAR_TARGET, 0xFF00FF00, 1, 0), gfx::Result::Ok);
        gfx::SurfacePtr t = s.Texture(0xFFFF0000);
        d.SetTexture(0, t);
        s.Quad(0, 0, 64, 64);
        EXPECT_EQ(d.SetRenderTarget(s.target, 0), gfx::Result::Ok);
        // This clear goes to the scene's own target, the one read at the end; the green clear
        // above went to the other.
        EXPECT_EQ(d.Clear(0, nullptr, gfx::CLEAR_TARGET, 0xFF000000, 1, 0), gfx::Result::Ok);
        s.Quad(0, 0, 32, 64);
        // Unbinding drops the device's hold on the texture, so after this block just the queued
        // draws still need it.
        d.SetTexture(0, nullptr);
    }
    {
        // A texture whose last user is a queued draw.
        gfx::SurfacePtr t = s.Texture(0xFF0000FF);
        d.SetTexture(0, t);
        s.Quad(32, 0, 64, 64);
        d.SetTexture(0, nullptr);
    }
    EXPECT_EQ(d.EndScene(), gfx::Result::Ok);
    {
        // A CPU picture presented and let go at once.
        gfx::SurfaceDesc cd;
        cd.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT;
        cd.caps = gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_SYSTEMMEMORY;
        cd.width = cd.height = kSide;
        gfx::SurfacePtr cpu;
        EXPECT_EQ(s.display->CreateSurface(cd, cpu), gfx::Result::Ok);
        // The picture is never filled, since its content is not checked; what counts is that the
        // blit outlives the handle.
        EXPECT_EQ(s.primary->Blt(nullptr, cpu.get(), nullptr, 0), gfx::Result::Ok);
    }
    const std::vector<uint32_t> p = s.Pixels();
    // Red comes from the texture of the first block and blue from that of the second, both let go
    // before this read.
    EXPECT_EQ(At(p, 10, 10), 0xFF0000u);
    EXPECT_EQ(At(p, 50, 10), 0x0000FFu);
}

}  // namespace
