// The device over the real window and the OpenGL backend (run under xvfb-run).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/gfx/backend_gl.h"
#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "tests/support/proc_memory.h"

namespace gfx = tol::gfx;
namespace os = tol::os;

namespace {

os::LRESULT Proc(os::Window* w, uint32_t message, os::WPARAM wp, os::LPARAM lp) {
    return os::DefWindowProc(w, message, wp, lp);
}

uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }

// 0xAARRGGBB of an ARGB1555 texel as the screen shows it.
uint32_t Shown1555(uint16_t t) {
    return 0xFF000000u | Widen5((t >> 10) & 31) << 16 | Widen5((t >> 5) & 31) << 8 | Widen5(t & 31);
}

class DeviceE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(gfx::ActiveBackend(), gfx::BackendKind::Gl);
        os::WindowDesc d;
        d.title = "device e2e";
        d.clientWidth = 640;
        d.clientHeight = 480;
        d.proc = Proc;
        s_window = os::CreateWindow(d);
        ASSERT_NE(s_window, nullptr);
        ASSERT_TRUE(os::HasOpenGL(s_window));
        os::ShowWindow(s_window, os::SW_SHOWNORMAL);
        ASSERT_EQ(g_3dDevice.Init(os::NativeHandle(s_window), nullptr, &gfx::kDeviceHal, nullptr, 6), D3D_OK);
        s_renderer = g_3dDevice.CreateRenderer();
        gfx::KeepPresentedPixels(*g_3dDevice.m_ddraw, true);
    }
    static void TearDownTestSuite() {
        g_3dDevice.DestroyRenderer(s_renderer);
        s_renderer = nullptr;
        EXPECT_EQ(g_3dDevice.Release(), D3D_OK);
        os::DestroyWindow(s_window);
    }

    gfx::Device& Dev() { return *g_3dDevice.m_device; }

    // The bytes in use after a frame of that many draws (draw(device, i) makes the i-th)
    // and two small frames after it, beyond those in use before it.
    long KeptAfterFrame(int draws, const std::function<void(gfx::Device&, int)>& draw) {
        gfx::Device& d = Dev();
        const auto frame = [&](int n) {
            g_3dDevice.ClearTarget(0xFF000000);
            EXPECT_EQ(d.BeginScene(), gfx::Result::Ok);
            for (int i = 0; i < n; ++i) draw(d, i);
            d.EndScene();
            EXPECT_EQ(g_3dDevice.ShowFrame(false), D3D_OK);
        };
        const auto inUse = [] {
            const struct mallinfo2 m = mallinfo2();
            return static_cast<long>(m.uordblks + m.hblkhd);
        };
        frame(2);
        const long before = inUse();
        frame(draws);
        frame(2);
        frame(2);
        d.SetTexture(0, nullptr);
        return inUse() - before;
    }

    // The back buffer as 0xRRGGBB values (the screen here is 32-bit).
    std::vector<uint32_t> BackBuffer() {
        gfx::LockedRect lr;
        EXPECT_EQ(g_3dDevice.m_backBuffer->Lock(nullptr, gfx::LOCK_WAIT | gfx::LOCK_READONLY, lr), gfx::Result::Ok);
        std::vector<uint32_t> out(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                uint32_t v;
                std::memcpy(&v, static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 4, 4);
                out[y * 640 + x] = v & 0xFFFFFF;
            }
        g_3dDevice.m_backBuffer->Unlock();
        return out;
    }

    // A square 16-bit texture of that format, texel(x, y) in every texel.
    template <class Texel>
    static gfx::SurfacePtr Texture16(uint32_t size, const gfx::PixelFormat& format, Texel texel) {
        gfx::SurfaceDesc td;
        InitSurfaceDesc(td, gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT, gfx::CAPS_TEXTURE);
        td.width = td.height = size;
        td.pixelFormat = format;
        gfx::SurfacePtr tex;
        gfx::LockedRect lr;
        if (g_3dDevice.m_ddraw->CreateSurface(td, tex) != gfx::Result::Ok ||
            tex->Lock(nullptr, gfx::LOCK_WAIT, lr) != gfx::Result::Ok)
            return nullptr;
        for (uint32_t y = 0; y < size; ++y)
            for (uint32_t x = 0; x < size; ++x) {
                const uint16_t t = texel(static_cast<int>(x), static_cast<int>(y));
                std::memcpy(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 2, &t, 2);
            }
        tex->Unlock();
        return tex;
    }

    static void Quad(tlvertex3d* v, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                     uint32_t diffuse = 0xFFFFFFFF, uint32_t specular = 0xFFFFFFFF) {
        const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
        const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i)
            v[i] = tlvertex3d{xs[i], ys[i], 0.00001f, 0.99999f, diffuse, specular, us[i], vs[i]};
    }

    static os::Window* s_window;
    static CRenderer* s_renderer;
};

os::Window* DeviceE2e::s_window = nullptr;
CRenderer* DeviceE2e::s_renderer = nullptr;

TEST_F(DeviceE2e, OpensAThirtyTwoBitWindowedDevice) {
    EXPECT_EQ(g_3dDevice.m_width, 640);
    EXPECT_EQ(g_3dDevice.m_height, 480);
    EXPECT_EQ(g_3dDevice.m_bitCount, 32u);
    EXPECT_EQ(s_renderer->m_screenFormat, SCREEN_FORMAT_32);
    EXPECT_TRUE(g_3dDevice.m_zBuffer);
    EXPECT_TRUE(g_canMultiTexture);
}

TEST_F(DeviceE2e, ClearPresentAndReadBack) {
    for (bool wait : {false, true}) {
        const uint32_t colour = wait ? 0xFF10E080u : 0xFF2040C0u;
        g_3dDevice.ClearTarget(colour);
        ASSERT_EQ(g_3dDevice.ShowFrame(wait), D3D_OK);

        std::vector<uint32_t> shown;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
        ASSERT_EQ(w, 640u);
        ASSERT_EQ(h, 480u);
        for (uint32_t p : shown) ASSERT_EQ(p, colour);

        // The back buffer keeps its picture after the presentation.
        for (uint32_t p : BackBuffer()) ASSERT_EQ(p, colour & 0xFFFFFF);
    }
}

TEST_F(DeviceE2e, CalibrationFindsTheTexelCentres) {
    EXPECT_FLOAT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_FLOAT_EQ(g_texelOffsetV, 0.5f);
}

TEST_F(DeviceE2e, TexturedQuadIsPixelExact) {
    // An 8 x 8 ARGB1555 picture, a different colour in every texel, texel (7, 7)
    // transparent.
    gfx::SurfaceDesc td;
    InitSurfaceDesc(td, gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT, gfx::CAPS_TEXTURE);
    td.width = td.height = 8;
    td.pixelFormat = gfx::FormatA1R5G5B5();
    gfx::SurfacePtr tex;
    ASSERT_EQ(g_3dDevice.m_ddraw->CreateSurface(td, tex), gfx::Result::Ok);
    uint16_t texels[8][8];
    gfx::LockedRect lr;
    ASSERT_EQ(tex->Lock(nullptr, gfx::LOCK_WAIT, lr), gfx::Result::Ok);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            texels[y][x] =
                (x == 7 && y == 7) ? 0 : static_cast<uint16_t>(0x8000 | (x * 4) << 10 | (y * 4) << 5 | (31 - x - y));
            std::memcpy(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 2, &texels[y][x], 2);
        }
    tex->Unlock();

    gfx::Device& d = Dev();
    d.SetRenderState(gfx::RENDERSTATE_ZENABLE, gfx::ZB_FALSE);
    d.SetRenderState(gfx::RENDERSTATE_ALPHATESTENABLE, 1);
    d.SetRenderState(gfx::RENDERSTATE_ALPHAREF, 207);
    d.SetRenderState(gfx::RENDERSTATE_ALPHABLENDENABLE, 1);
    d.SetTexture(0, tex);

    g_3dDevice.ClearTarget(0xFF000010);
    ASSERT_EQ(d.BeginScene(), gfx::Result::Ok);
    tlvertex3d v[4];
    const float ou = g_texelOffsetU, ov = g_texelOffsetV;
    Quad(v, 100, 60, 8, 8, ou / 8, ov / 8, (ou + 8) / 8, (ov + 8) / 8);
    ASSERT_EQ(d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, v, 4, 0), gfx::Result::Ok);
    d.EndScene();
    d.SetTexture(0, nullptr);
    d.SetRenderState(gfx::RENDERSTATE_ALPHATESTENABLE, 0);
    d.SetRenderState(gfx::RENDERSTATE_ALPHABLENDENABLE, 0);

    std::vector<uint32_t> px = BackBuffer();
    for (int y = 58; y < 70; ++y)
        for (int x = 98; x < 110; ++x) {
            const bool inside = x >= 100 && x < 108 && y >= 60 && y < 68;
            uint32_t want = 0x000010;
            if (inside && texels[y - 60][x - 100]) want = Shown1555(texels[y - 60][x - 100]) & 0xFFFFFF;
            ASSERT_EQ(px[y * 640 + x], want) << "at " << x << ", " << y;
        }

    ASSERT_EQ(g_3dDevice.ShowFrame(false), D3D_OK);
    std::vector<uint32_t> shown;
    uint32_t w, h;
    ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
    EXPECT_EQ(shown[60 * 640 + 100] & 0xFFFFFF, Shown1555(texels[0][0]) & 0xFFFFFF);
    EXPECT_EQ(shown[67 * 640 + 106] & 0xFFFFFF, Shown1555(texels[7][6]) & 0xFFFFFF);
}

TEST_F(DeviceE2e, VertexFogAndLightmapStage) {
    gfx::Device& d = Dev();
    d.SetRenderState(gfx::RENDERSTATE_ZENABLE, gfx::ZB_FALSE);
    d.SetRenderState(gfx::RENDERSTATE_FOGENABLE, 1);
    d.SetRenderState(gfx::RENDERSTATE_FOGCOLOR, 0x0000FF00);
    g_3dDevice.ClearTarget(0xFF000000);
    ASSERT_EQ(d.BeginScene(), gfx::Result::Ok);
    tlvertex3d v[4];
    // Untextured red; fog factor 0 (all fog), then 255 (none).
    Quad(v, 10, 10, 4, 4, 0, 0, 1, 1, 0xFFFF0000, 0x00000000);
    d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, v, 4, 0);
    Quad(v, 20, 10, 4, 4, 0, 0, 1, 1, 0xFFFF0000, 0xFF000000);
    d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, v, 4, 0);
    d.EndScene();
    d.SetRenderState(gfx::RENDERSTATE_FOGENABLE, 0);

    // Stage 1 MODULATEALPHA_ADDCOLOR: lightmap colour + lightmap alpha x ground.
    const gfx::SurfacePtr light = Texture16(2, gfx::FormatA4R4G4B4(), [](int, int) -> uint16_t {
        return 0x8200;  // alpha 8/15, red 2/15
    });
    ASSERT_TRUE(light);
    d.SetTexture(1, light);
    d.SetTextureStageState(1, gfx::TSS_COLOROP, gfx::TOP_MODULATEALPHA_ADDCOLOR);
    d.SetTextureStageState(1, gfx::TSS_TEXCOORDINDEX, 0);
    ASSERT_EQ(d.BeginScene(), gfx::Result::Ok);
    Quad(v, 30, 10, 4, 4, 0, 0, 1, 1, 0xFF0000F0, 0xFF000000);  // ground: blue 240
    d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, v, 4, 0);
    d.EndScene();
    d.SetTexture(1, nullptr);
    d.SetTextureStageState(1, gfx::TSS_TEXCOORDINDEX, 1);

    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(px[11 * 640 + 11], 0x00FF00u);
    EXPECT_EQ(px[11 * 640 + 21], 0xFF0000u);
    const uint32_t lit = px[11 * 640 + 31];
    EXPECT_NEAR(static_cast<int>((lit >> 16) & 0xFF), 34, 2);       // 2/15 of red
    EXPECT_NEAR(static_cast<int>(lit & 0xFF), 240 * 136 / 255, 2);  // 8/15 of the blue
}

TEST_F(DeviceE2e, CpuPicturesReachTheBackBuffer) {
    // A locked write, a colour-keyed plain surface and the saved copy all land in the
    // back buffer whether the GPU or the CPU holds the newer picture.
    g_3dDevice.ClearTarget(0xFF000000);
    gfx::SurfaceDesc sd;
    InitSurfaceDesc(sd, gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT,
                    gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_SYSTEMMEMORY);
    sd.width = sd.height = 4;
    gfx::SurfacePtr pic;
    ASSERT_EQ(g_3dDevice.m_ddraw->CreateSurface(sd, pic), gfx::Result::Ok);
    const gfx::ColorKey magenta{0xFF00FF, 0xFF00FF};
    pic->SetColorKey(gfx::CKEY_SRCBLT, &magenta);
    gfx::LockedRect lr;
    ASSERT_EQ(pic->Lock(nullptr, gfx::LOCK_WAIT, lr), gfx::Result::Ok);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint32_t c = x == 0 ? 0xFF00FF : 0x123456;
            std::memcpy(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 4, &c, 4);
        }
    pic->Unlock();
    // GPU path: the back buffer's CPU copy is stale after the clear.
    ASSERT_EQ(g_3dDevice.m_backBuffer->BltFast(200, 200, pic.get(), nullptr, gfx::BLTFAST_SRCCOLORKEY),
              gfx::Result::Ok);

    g_3dDevice.SaveRenderTarget();
    g_3dDevice.ClearTarget(0xFF0000FF);
    // CPU path: a locked write.
    ASSERT_EQ(g_3dDevice.m_backBuffer->Lock(nullptr, gfx::LOCK_WAIT, lr), gfx::Result::Ok);
    uint32_t c = 0xABCDEF;
    std::memcpy(static_cast<uint8_t*>(lr.bits) + 5 * lr.pitch + 5 * 4, &c, 4);
    g_3dDevice.m_backBuffer->Unlock();
    ASSERT_EQ(g_3dDevice.ShowFrame(false), D3D_OK);
    std::vector<uint32_t> shown;
    uint32_t w, h;
    ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
    EXPECT_EQ(shown[5 * 640 + 5] & 0xFFFFFF, 0xABCDEFu);
    EXPECT_EQ(shown[6 * 640 + 6] & 0xFFFFFF, 0x0000FFu);

    g_3dDevice.RestoreRenderTarget();
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(px[200 * 640 + 200], 0x000000u);  // keyed: left alone
    EXPECT_EQ(px[200 * 640 + 201], 0x123456u);
    EXPECT_EQ(px[203 * 640 + 203], 0x123456u);
    EXPECT_EQ(px[204 * 640 + 204], 0x000000u);
}

TEST_F(DeviceE2e, AReadBackHoldsNoMemoryOnceTheGpuDrawsAgain) {
    // A screen read back once (the fade saves it) must not keep its copy for the rest
    // of the session; a later read still gives what the GPU drew, by a clear or a draw.
    gfx::Device& d = Dev();
    d.SetRenderState(gfx::RENDERSTATE_ZENABLE, gfx::ZB_FALSE);
    d.SetTexture(0, nullptr);
    for (bool byDraw : {false, true}) {
        g_3dDevice.ClearTarget(0xFF204060);
        gfx::LockedRect lr;
        ASSERT_EQ(g_3dDevice.m_backBuffer->Lock(nullptr, gfx::LOCK_WAIT | gfx::LOCK_READONLY, lr), gfx::Result::Ok);
        const void* bits = lr.bits;
        const size_t bytes = static_cast<size_t>(lr.pitch) * 480;
        g_3dDevice.m_backBuffer->Unlock();
        ASSERT_GT(tol::test::ResidentPages(bits, bytes), bytes / 4096 / 2) << byDraw;
        if (byDraw) {
            ASSERT_EQ(d.BeginScene(), gfx::Result::Ok);
            tlvertex3d v[4];
            Quad(v, 10, 10, 4, 4, 0, 0, 1, 1, 0xFF00FF00);
            ASSERT_EQ(d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, v, 4, 0), gfx::Result::Ok);
            d.EndScene();
        } else {
            g_3dDevice.ClearTarget(0xFF0000FF);
        }
        EXPECT_EQ(tol::test::ResidentPages(bits, bytes), 0u) << byDraw;
        const std::vector<uint32_t> px = BackBuffer();
        const uint32_t rest = byDraw ? 0x204060u : 0x0000FFu;
        EXPECT_EQ(px[0], rest) << byDraw;
        EXPECT_EQ(px[479 * 640 + 639], rest) << byDraw;
        EXPECT_EQ(px[11 * 640 + 11], byDraw ? 0x00FF00u : rest) << byDraw;
    }
}

}  // namespace

namespace {

// The depth and cull states a pixel test changes, as the device had them before; Restore
// puts them back with the texture, blending, texture factor and depth test of a new device.
struct HeldDepthStates {
    uint32_t zWrite = 0, zFunc = 0, cull = 0;
    explicit HeldDepthStates(gfx::Device& d) {
        d.GetRenderState(gfx::RENDERSTATE_ZWRITEENABLE, zWrite);
        d.GetRenderState(gfx::RENDERSTATE_ZFUNC, zFunc);
        d.GetRenderState(gfx::RENDERSTATE_CULLMODE, cull);
    }
    void Restore(gfx::Device& d) const {
        d.SetTexture(0, nullptr);
        d.SetRenderState(gfx::RENDERSTATE_ALPHABLENDENABLE, 0);
        d.SetRenderState(gfx::RENDERSTATE_TEXTUREFACTOR, 0xFFFFFFFFu);
        d.SetRenderState(gfx::RENDERSTATE_ZENABLE, gfx::ZB_FALSE);
        d.SetRenderState(gfx::RENDERSTATE_ZWRITEENABLE, zWrite);
        d.SetRenderState(gfx::RENDERSTATE_ZFUNC, zFunc);
        d.SetRenderState(gfx::RENDERSTATE_CULLMODE, cull);
    }
};

TEST_F(DeviceE2e, DrawsOfOneStateGiveThePixelsTheyGiveOneByOne) {
    // A 4 x 4 picture with a different colour and alpha in every texel.
    const gfx::SurfacePtr tex = Texture16(4, gfx::FormatA4R4G4B4(), [](int x, int y) {
        return static_cast<uint16_t>((8 + x + y) << 12 | (x * 5) << 8 | (y * 5) << 4 | (15 - x));
    });
    ASSERT_TRUE(tex);

    // Overlapping quads (strips) and triangles (an indexed list) at depths that make
    // the texturing perspective, blended over each other.
    uint32_t seed = 12345;
    const auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    std::vector<tlvertex3d> quads(4 * 300), tris(3 * 200);
    for (size_t q = 0; q < quads.size() / 4; ++q) {
        const float x = static_cast<float>(next(600)), y = static_cast<float>(next(440)), w = 3.0f + next(60),
                    h = 3.0f + next(40);
        Quad(&quads[4 * q], x, y, w, h, 0.1f * next(10), 0.1f * next(10), 1.0f + next(3), 1.0f + next(3),
             0xFF000000u | next(0x1000000), 0xFFFFFFFFu);
        for (int c = 0; c < 4; ++c) quads[4 * q + c].rhw = 0.2f + 0.1f * next(8);
    }
    for (tlvertex3d& v : tris)
        v = tlvertex3d{static_cast<float>(next(640)),
                       static_cast<float>(next(480)),
                       0.5f,
                       0.3f + 0.1f * next(7),
                       0x80000000u | next(0x1000000),
                       0xFFFFFFFFu,
                       0.25f * next(8),
                       0.25f * next(8)};
    const uint16_t triIndices[6] = {2, 0, 1, 5, 3, 4};

    gfx::Device& d = Dev();
    const HeldDepthStates held(d);
    d.SetRenderState(gfx::RENDERSTATE_ALPHABLENDENABLE, 1);
    d.SetRenderState(gfx::RENDERSTATE_SRCBLEND, gfx::BLEND_SRCALPHA);
    d.SetRenderState(gfx::RENDERSTATE_DESTBLEND, gfx::BLEND_INVSRCALPHA);
    d.SetTextureStageState(0, gfx::TSS_MINFILTER, gfx::TFN_LINEAR);
    d.SetTextureStageState(0, gfx::TSS_MAGFILTER, gfx::TFG_LINEAR);
    d.SetTexture(0, tex);
    // apart: a texture factor no stage reads, another for every draw, keeps them
    // from being joined. depth: the quads at depths of their own, depth-tested
    // and written, and faces turned away culled.
    const auto draw = [&](bool apart, bool depth) {
        g_3dDevice.ClearTarget(0xFF204060);
        d.Clear(0, nullptr, gfx::CLEAR_ZBUFFER, 0, 1.0f, 0);
        d.SetRenderState(gfx::RENDERSTATE_ZENABLE, depth ? gfx::ZB_TRUE : gfx::ZB_FALSE);
        d.SetRenderState(gfx::RENDERSTATE_ZWRITEENABLE, depth ? 1 : 0);
        d.SetRenderState(gfx::RENDERSTATE_ZFUNC, gfx::CMP_LESSEQUAL);
        d.SetRenderState(gfx::RENDERSTATE_CULLMODE, depth ? gfx::CULL_CCW : gfx::CULL_NONE);
        for (size_t q = 0; q < quads.size() / 4; ++q)
            for (int c = 0; c < 4; ++c)
                quads[4 * q + c].z = depth ? 0.05f + 0.1f * static_cast<float>(q * 7 % 9) : 0.00001f;
        EXPECT_EQ(d.BeginScene(), gfx::Result::Ok);
        for (size_t q = 0; q < quads.size() / 4; ++q) {
            if (apart) d.SetRenderState(gfx::RENDERSTATE_TEXTUREFACTOR, 0xFF000000u | static_cast<uint32_t>(q));
            d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, &quads[4 * q], 4, 0);
        }
        for (size_t t = 0; t < tris.size() / 6; ++t) {
            if (apart) d.SetRenderState(gfx::RENDERSTATE_TEXTUREFACTOR, 0xFE000000u | static_cast<uint32_t>(t));
            d.DrawIndexedPrimitive(gfx::PT_TRIANGLELIST, FVF_TLVERTEX, &tris[6 * t], 6, triIndices, 6, 0);
        }
        d.EndScene();
        return BackBuffer();
    };
    for (const bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "depth-tested" : "without depth");
        const std::vector<uint32_t> joined = draw(false, depth);
        const std::vector<uint32_t> alone = draw(true, depth);
        size_t differ = 0;
        for (size_t i = 0; i < joined.size(); ++i) differ += joined[i] != alone[i];
        EXPECT_EQ(differ, 0u);
        EXPECT_NE(std::count(joined.begin(), joined.end(), 0x204060u), static_cast<std::ptrdiff_t>(joined.size()));
    }
    held.Restore(d);
}

// Draws of a few states in orders where the later ones of a state may or may not be
// drawn with its earlier ones: joined, they give the pixels they give drawn one by
// one, blended and with or without depth; draws that share pixels (one column, one
// row, one point) keep their order, draws apart are joined.
TEST_F(DeviceE2e, DrawsJoinedAcrossOtherStatesGiveThePixelsTheyGiveOneByOne) {
    // Three pictures of their own colours, half transparent.
    const gfx::SurfacePtr textures[3] = {
        Texture16(4, gfx::FormatA4R4G4B4(), [](int x, int y) { return static_cast<uint16_t>(0x8F00 | x << 4 | y); }),
        Texture16(4, gfx::FormatA4R4G4B4(), [](int x, int y) { return static_cast<uint16_t>(0x90F0 | x << 8 | y); }),
        Texture16(4, gfx::FormatA4R4G4B4(),
                  [](int x, int y) { return static_cast<uint16_t>(0xA00F | x << 8 | y << 4); }),
    };
    ASSERT_TRUE(textures[0] && textures[1] && textures[2]);
    // A quad of a state (0 A, 1 B, 2 C), or with point set its four corners as points.
    struct Shape {
        int state;
        float x, y, w, h;
        bool points = false;
        float rhw = 0.99999f;
    };
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
        uint64_t batches;  // drawn joined
    };
    std::vector<Case> cases = {
        {"A B A B apart", {{0, 10, 10, 20, 20}, {1, 40, 10, 20, 20}, {0, 70, 10, 20, 20}, {1, 100, 10, 20, 20}}, 2},
        // B covers columns 40..59; the last A reaches x 40.5, so column 40.
        {"A B A on B's first column", {{0, 10, 50, 20, 20}, {1, 40, 50, 20, 20}, {0, 25, 50, 15.5f, 20}}, 3},
        // B covers columns 40..59; the last A ends at x 40, so column 39.
        {"A B A beside B's first column", {{0, 10, 50, 20, 20}, {1, 40, 50, 20, 20}, {0, 24, 55, 16, 20}}, 3},
        {"A B A a column off B", {{0, 10, 50, 20, 20}, {1, 40, 50, 20, 20}, {0, 23, 55, 16, 20}}, 2},
        // B covers rows 120..139; the last A reaches y 120.5, so row 120.
        {"A B A on B's first row", {{0, 10, 90, 20, 20}, {1, 10, 120, 20, 20}, {0, 15, 100, 20, 20.5f}}, 3},
        // B's points at x 40.7 are drawn in column 41, which the last A starts.
        {"A B A on B's points", {{0, 10, 190, 20, 20}, {1, 40.7f, 195.3f, 0, 10, true}, {0, 41, 190, 10, 10}}, 3},
        {"A B A a column after B's points",
         {{0, 10, 190, 20, 20}, {1, 40.7f, 195.3f, 0, 10, true}, {0, 43, 190, 10, 10}},
         2},
        // The last A lies on C, started after the first A; the last B and C on nothing
        // started after theirs.
        {"A B C A B C",
         {{0, 10, 230, 20, 20},
          {1, 40, 230, 20, 20},
          {2, 70, 230, 20, 20},
          {0, 80, 240, 20, 20},
          {1, 110, 230, 20, 20},
          {2, 140, 230, 20, 20}},
         4},
        // B's two draws lie apart: the last A between them is drawn with the first.
        {"A B B A between B's draws",
         {{0, 10, 270, 20, 20}, {1, 40, 270, 10, 10}, {1, 100, 270, 10, 10}, {0, 60, 270, 20, 20}},
         2},
        {"A B B A on B's second draw",
         {{0, 10, 270, 20, 20}, {1, 40, 270, 10, 10}, {1, 100, 270, 10, 10}, {0, 95, 275, 10, 10}},
         3},
        // A draw GL may clip is placed after all that is open.
        {"A B A, the last A without a reciprocal w",
         {{0, 10, 300, 20, 20}, {1, 40, 300, 20, 20}, {0, 70, 300, 20, 20, false, 0.0f}},
         3},
        {"A B A on each other", {{0, 200, 200, 30, 30}, {1, 205, 205, 30, 30}, {0, 210, 210, 30, 30}}, 3},
    };
    // Many quads of the three states at random, fractional corners.
    uint32_t seed = 4242;
    const auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    Case crowd{"a crowd", {}, 0};
    for (int i = 0; i < 300; ++i)
        crowd.shapes.push_back(Shape{static_cast<int>(next(3)), 0.25f * next(2400), 0.25f * next(1800),
                                     0.25f * (4 + next(160)), 0.25f * (4 + next(120)), next(10) == 0});
    cases.push_back(crowd);

    gfx::Device& d = Dev();
    const HeldDepthStates held(d);
    d.SetRenderState(gfx::RENDERSTATE_ALPHABLENDENABLE, 1);
    d.SetRenderState(gfx::RENDERSTATE_SRCBLEND, gfx::BLEND_SRCALPHA);
    d.SetRenderState(gfx::RENDERSTATE_DESTBLEND, gfx::BLEND_INVSRCALPHA);
    d.SetRenderState(gfx::RENDERSTATE_ZFUNC, gfx::CMP_LESSEQUAL);
    // alone: a texture factor no stage reads, another for every draw, keeps each
    // draw a batch of its own. Returns the picture and the batches it took.
    const auto draw = [&](const Case& c, bool alone, bool depth) {
        g_3dDevice.ClearTarget(0xFF204060);
        d.SetRenderState(gfx::RENDERSTATE_ZENABLE, depth ? gfx::ZB_TRUE : gfx::ZB_FALSE);
        d.SetRenderState(gfx::RENDERSTATE_ZWRITEENABLE, depth ? 1 : 0);
        const uint64_t before = gfx::detail::GlBatchesDrawn();
        EXPECT_EQ(d.BeginScene(), gfx::Result::Ok);
        for (size_t i = 0; i < c.shapes.size(); ++i) {
            const Shape& s = c.shapes[i];
            tlvertex3d v[4];
            Quad(v, s.x, s.y, s.w, s.h, 0, 0, 1, 1, 0xFFFFFFFFu);
            // Nearer and farther by turns, so a later draw is hidden behind an earlier
            // one where they meet and drawn over it elsewhere.
            for (tlvertex3d& corner : v) {
                corner.z = depth ? 0.1f + 0.2f * static_cast<float>(i % 4) : 0.00001f;
                corner.rhw = s.rhw;
            }
            d.SetTexture(0, textures[s.state]);
            d.SetRenderState(gfx::RENDERSTATE_TEXTUREFACTOR, alone ? 0xFF000000u | static_cast<uint32_t>(i) : ~0u);
            d.DrawPrimitive(s.points ? gfx::PT_POINTLIST : gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, v, 4, 0);
        }
        d.EndScene();
        std::vector<uint32_t> picture = BackBuffer();
        return std::make_pair(picture, gfx::detail::GlBatchesDrawn() - before);
    };
    for (const Case& c : cases) {
        for (const bool depth : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (depth ? ", depth-tested" : ", without depth"));
            const auto [joined, batches] = draw(c, false, depth);
            const auto [alone, draws] = draw(c, true, depth);
            EXPECT_EQ(draws, c.shapes.size());
            if (c.batches)
                EXPECT_EQ(batches, c.batches);
            else
                EXPECT_LT(batches, draws / 2);
            size_t differ = 0;
            for (size_t i = 0; i < joined.size(); ++i) differ += joined[i] != alone[i];
            EXPECT_EQ(differ, 0u);
        }
    }
    held.Restore(d);
}

// A crowd of effects draws twenty thousand quads in a frame, each with another texture
// than the one before; the driver's memory for them goes once the frame is shown.
TEST_F(DeviceE2e, AFrameOfManyDrawsLeavesNoDriverMemoryBehind) {
    const auto texel = [](int x, int y) { return static_cast<uint16_t>(0x8000 | x << 10 | y); };
    const gfx::SurfacePtr textures[2] = {Texture16(8, gfx::FormatA1R5G5B5(), texel),
                                         Texture16(8, gfx::FormatA1R5G5B5(), texel)};
    ASSERT_TRUE(textures[0] && textures[1]);
    tlvertex3d quad[4];
    const long kept = KeptAfterFrame(20000, [&](gfx::Device& d, int i) {
        Quad(quad, static_cast<float>(i * 7 % 600), static_cast<float>(i * 13 % 440), 48, 48, 0, 0, 1, 1);
        d.SetTexture(0, textures[i % 2]);
        d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, quad, 4, 0);
    });
    EXPECT_LT(kept, 16l << 20) << kept / 1024 << " kB kept";
}

// A flood of windows makes pictures and drops them by the thousand in a frame, each
// drawn once; the driver keeps none of them once the frame is shown.
TEST_F(DeviceE2e, AFrameOfPicturesMadeAndDroppedLeavesNoDriverMemoryBehind) {
    tlvertex3d quad[4];
    const long kept = KeptAfterFrame(3000, [&](gfx::Device& d, int i) {
        const gfx::SurfacePtr picture = Texture16(
            128, gfx::FormatA1R5G5B5(), [i](int x, int y) { return static_cast<uint16_t>(0x8000 | (x + y + i)); });
        ASSERT_TRUE(picture);
        Quad(quad, static_cast<float>(i * 7 % 500), static_cast<float>(i * 13 % 340), 128, 128, 0, 0, 1, 1);
        d.SetTexture(0, picture);
        d.DrawPrimitive(gfx::PT_TRIANGLESTRIP, FVF_TLVERTEX, quad, 4, 0);
        d.SetTexture(0, nullptr);
    });
    EXPECT_LT(kept, 2l << 20) << kept / 1024 << " kB kept";
}

// A presentation leaves the back buffer drawing the pixels it drew before one, and
// the window shows them: ties on pixel centres, culling, depth, a part viewport and
// cleared rectangles.
TEST_F(DeviceE2e, APresentedBackBufferDrawsTheSamePixelsAsBefore) {
    uint32_t seed = 777;
    const auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // Corners on whole and half pixels put edges through pixel centres.
    std::vector<tlvertex3d> tris(3 * 300);
    for (tlvertex3d& v : tris)
        v = tlvertex3d{0.5f * next(1280),
                       0.5f * next(960),
                       0.1f * next(10),
                       1.0f,
                       0xFF000000u | next(0x1000000),
                       0xFFFFFFFFu,
                       0,
                       0};

    gfx::Device& d = Dev();
    gfx::Viewport whole;
    ASSERT_EQ(d.GetViewport(whole), gfx::Result::Ok);
    uint32_t zOn = 0, zWrite = 0, cull = 0;
    d.GetRenderState(gfx::RENDERSTATE_ZENABLE, zOn);
    d.GetRenderState(gfx::RENDERSTATE_ZWRITEENABLE, zWrite);
    d.GetRenderState(gfx::RENDERSTATE_CULLMODE, cull);
    gfx::Viewport part = whole;
    part.x = 40;
    part.y = 30;
    part.width = 400;
    part.height = 300;
    const gfx::Rect cleared[2] = {{10, 20, 110, 70}, {500, 400, 640, 480}};
    const auto draw = [&] {
        g_3dDevice.ClearTarget(0xFF102030);
        d.Clear(0, nullptr, gfx::CLEAR_ZBUFFER, 0, 1.0f, 0);
        d.SetRenderState(gfx::RENDERSTATE_ZENABLE, gfx::ZB_TRUE);
        d.SetRenderState(gfx::RENDERSTATE_ZWRITEENABLE, 1);
        EXPECT_EQ(d.BeginScene(), gfx::Result::Ok);
        for (size_t t = 0; t < tris.size() / 3; ++t) {
            d.SetRenderState(gfx::RENDERSTATE_CULLMODE, t % 3 == 0   ? gfx::CULL_NONE
                                                        : t % 3 == 1 ? gfx::CULL_CW
                                                                     : gfx::CULL_CCW);
            d.SetViewport(t % 4 == 0 ? part : whole);
            d.DrawPrimitive(gfx::PT_TRIANGLELIST, FVF_TLVERTEX, &tris[3 * t], 3, 0);
        }
        d.EndScene();
        d.SetViewport(whole);
        d.Clear(2, cleared, gfx::CLEAR_TARGET, 0xFF808000u, 1.0f, 0);
        d.SetRenderState(gfx::RENDERSTATE_ZENABLE, zOn);
        d.SetRenderState(gfx::RENDERSTATE_ZWRITEENABLE, zWrite);
        d.SetRenderState(gfx::RENDERSTATE_CULLMODE, cull);
        return BackBuffer();
    };
    // Shown in part first, then whole.
    gfx::Rect half{0, 0, 320, 240};
    ASSERT_EQ(
        g_3dDevice.m_frontSurface->Blt(&g_3dDevice.m_screenRect, g_3dDevice.m_backBuffer.get(), &half, gfx::BLT_WAIT),
        gfx::Result::Ok);
    const std::vector<uint32_t> before = draw();
    ASSERT_EQ(g_3dDevice.ShowFrame(false), D3D_OK);
    std::vector<uint32_t> shown;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
    ASSERT_EQ(shown.size(), before.size());
    size_t differ = 0;
    for (size_t i = 0; i < before.size(); ++i) differ += (shown[i] & 0xFFFFFF) != before[i];
    EXPECT_EQ(differ, 0u) << "shown";
    const std::vector<uint32_t> kept = BackBuffer();
    EXPECT_EQ(kept, before);
    const std::vector<uint32_t> after = draw();
    differ = 0;
    for (size_t i = 0; i < before.size(); ++i) differ += after[i] != before[i];
    EXPECT_EQ(differ, 0u) << "drawn after";
    ASSERT_EQ(g_3dDevice.ShowFrame(false), D3D_OK);
    ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
    differ = 0;
    for (size_t i = 0; i < after.size(); ++i) differ += (shown[i] & 0xFFFFFF) != after[i];
    EXPECT_EQ(differ, 0u) << "shown after";
    EXPECT_GT(std::count(before.begin(), before.end(), 0x808000u), 100 * 50);
}

}  // namespace
