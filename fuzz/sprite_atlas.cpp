// Palette sprite images from sprite files into the renderer's atlases and into any
// cell of a texture: sizes, cells and zero-run pixels as the input gives them, on the
// headless device.
//
// The renderer and its atlases live for the whole run, as they live across frames in
// the client, and a fake clock moves on between inputs by more than a cell's idle
// time, so each image takes a cell that is there instead of clearing a new atlas.
// Images too large for a cell get a texture each, let go at the end of the input: an
// input that leaves more behind than it found costs a leak check of the whole heap.
// The sprite reader hands on only images whose coded bytes hold all their pixels, so
// an image may not claim many more pixels than its bytes can code; and an image or a
// cell of more than 8,192 pixels (128 x 64, or 256 x 32 for the widest cells and the
// textures of their own) takes the same paths with larger numbers, as an upload
// writes its whole cell. The work of an input stays small.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/base/byte_io.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/clock.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/sprite_atlas.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace {

constexpr uint64_t kLargestArea = 128 * 64;

struct Device {
    Device() {
        setenv("TOLCLIENT_GFX", "null", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        static int window = 0;
        if (g_3dDevice.Init(&window, nullptr, &tol::gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER) != D3D_OK)
            std::abort();
        g_renderer = g_3dDevice.CreateRenderer();
        for (int i = 0; i < 256; ++i) palette[i] = 0x8000u | static_cast<uint32_t>(i);
        texture = new CTexture(64, 64, TF_ARGB1555);
        tol::os::SetFakeClock(1);
        // Surfaces must go before the headless backend's own statics at exit.
        std::atexit([] {
            tol::os::ClearFakeClock();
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
    const size_t coded = size - in.pos();
    // A zero run of two bytes codes at most 255 pixels; one run more lets a stream that
    // ends early be read past its end.
    const uint64_t area = static_cast<uint64_t>(width) * height;
    const uint64_t cell = static_cast<uint64_t>(SpriteCellSize(SpriteSizeClass(width))) *
                          static_cast<uint64_t>(SpriteCellSize(SpriteSizeClass(height)));
    if (area > 255 * (coded / 2 + 1) || area > kLargestArea || cell > kLargestArea) return 0;
    // The identity of an image is its place in memory; an input may come at the place
    // of one before it, whose cell would then be found.
    static uintptr_t serial = 0;
    const SpriteImageRef image{reinterpret_cast<const void*>(++serial), width, height, data + in.pos(), coded};
    tol::os::AdvanceFakeClock(g_resPurgeTime / 4 + 1);

    device.texture->UploadSprite(x, y, cellW, cellH, image, device.palette);

    // Images too large for a cell get a texture of their own, held to the device's size.
    float uv[4];
    CTexture* t = g_renderer->AddSpriteTexture(image, device.palette, uv);
    if (!t || g_renderer->FindSpriteTexture(image, device.palette, uv) != t) std::abort();
    for (float v : uv)
        if (!(v >= 0.0f && v <= 1.0f)) std::abort();
    if (!g_renderer->m_atlases[kAtlasClassCount].empty()) {
        // The release takes every list; the atlases of the cell sizes sit it out.
        std::vector<CSpriteAtlas> kept[kAtlasClassCount];
        for (int i = 0; i < kAtlasClassCount; ++i) kept[i].swap(g_renderer->m_atlases[i]);
        g_renderer->ReleaseSpriteTextures();
        for (int i = 0; i < kAtlasClassCount; ++i) kept[i].swap(g_renderer->m_atlases[i]);
    }
    tol::gfx::null::ClearCalls();
    return 0;
}
