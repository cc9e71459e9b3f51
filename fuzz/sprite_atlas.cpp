// Palette sprite images from sprite files into the renderer's atlases and into any
// cell of a texture: sizes, cells and zero-run pixels as the input gives them, on the
// headless device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/base/byte_io.h"
#include "platform/gfx/gfx_null.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/texture.h"

namespace {

struct Device {
    Device() {
        setenv("TOLCLIENT_GFX", "null", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        static int window = 0;
        if (g_3dDevice.Init(&window, nullptr, &tol::gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER) != D3D_OK) std::abort();
        g_renderer = g_3dDevice.CreateRenderer();
        for (int i = 0; i < 256; ++i) palette[i] = 0x8000u | static_cast<uint32_t>(i);
        texture = new CTexture(64, 64, TF_ARGB1555);
        // Surfaces must go before the headless backend's own statics at exit.
        std::atexit([] {
            g_3dDevice.DestroyRenderer(g_renderer);
            g_renderer = nullptr;
            g_3dDevice.Release();
        });
    }
    CTexture* texture = nullptr;
    uint32_t palette[256] = {};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: its texture's surface would outlive the headless backend.
    static Device& device = *new Device;
    tol::ByteReader in(data, size);
    const int width = in.u16(), height = in.u16();
    const int x = in.i16(), y = in.i16(), cellW = in.i16(), cellH = in.i16();
    if (!in.ok()) return 0;
    const SpriteImageRef image{data, width, height, data + in.pos(), size - in.pos()};

    device.texture->UploadSprite(x, y, cellW, cellH, image, device.palette);

    // Images too large for a cell get a texture of their own, held to the device's size.
    if (static_cast<int64_t>(width) * height <= 4096 * 4096) {
        float uv[4];
        CTexture* t = g_renderer->AddSpriteTexture(image, device.palette, uv);
        if (!t || g_renderer->FindSpriteTexture(image, device.palette, uv) != t) std::abort();
        for (float v : uv)
            if (!(v >= 0.0f && v <= 1.0f)) std::abort();
        g_renderer->ReleaseSpriteTextures();
    }
    tol::gfx::null::ClearCalls();
    return 0;
}
