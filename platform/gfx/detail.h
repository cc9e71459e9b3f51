// Private to platform/gfx: the records behind the public objects and the backend
// table. The common code (surface.cpp, device.cpp, display.cpp) keeps every picture
// on the CPU and every device state; a backend adds what only it can do (a GPU
// context, drawing, presenting, reading the render target back).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/gfx/gfx.h"

namespace tol::gfx::detail {

class Backend;

// Where the newest copy of a render target's pixels lives.
enum class CpuState {
    Valid,  // CPU copy equals the GPU picture
    Stale,  // the GPU drew since the CPU copy was taken
    Newer,  // the CPU copy was written and the GPU has not seen it
};

// Picture memory that costs nothing until it is written: a large block comes straight
// from the system, whose pages read as zero and are given only when touched, so a
// copy nothing writes (a pool texture not yet used, a screen copy never locked) holds
// no memory, and a freed one goes back at once rather than staying in the heap.
// Fresh memory already reads as zero, so an element grown from nothing is left as it
// is: grow a buffer only from empty, never after shrinking it.
void* AllocatePixels(size_t bytes);
void FreePixels(void* p, size_t bytes);
// Gives a block's pages back while it stays allocated: a large block then reads as
// zero until written again, a small one (in the heap) is left as it is.
void DropPixelPages(void* p, size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreePixels(p, n * sizeof(T)); }
    template <class U>
    void construct(U* /*p*/) noexcept {}
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};
using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;

struct Core {
    Backend* backend = nullptr;
    void* window = nullptr;
    bool open = false;  // GPU context made (SetCooperativeLevel)
    bool fullScreen = false;
    bool modeSet = false;  // SetDisplayMode is in force
    DisplayMode mode;      // the screen the primary surface shows
    PixelFormat screenFormat;
    bool vsyncNext = false;  // WaitForVerticalBlank before the next present
    bool keepPresented = false;
    std::vector<uint32_t> presented;  // the last picture shown, rows from the top
    uint32_t presentedWidth = 0, presentedHeight = 0;
    std::thread::id drawThread;
    void* backendState = nullptr;

    std::mutex liveMutex;
    std::unordered_set<SurfaceData*> live;  // every surface of this display

    // True on the drawing thread (or before the display is bound to a window).
    bool OnDrawThread() const { return !open || std::this_thread::get_id() == drawThread; }
};

struct SurfaceData {
    uint32_t id = 0;
    std::shared_ptr<Core> core;
    SurfaceDesc desc;  // caps, size, pixel format, mip count as created
    uint32_t bytesPerPixel = 0;
    int32_t pitch = 0;
    PixelBytes pixels;  // empty for Z-buffers

    bool hasColorKey = false;
    ColorKey colorKey;
    ClipperPtr clipper;

    // One lock at a time; the mutex also guards the dirty marks against the
    // drawing thread's uploads.
    std::mutex mutex;
    bool locked = false;
    Rect lockRect;
    uint32_t lockFlags = 0;
    PixelBytes lockSnapshot;  // render targets: to tell whether a lock wrote
    std::atomic<bool> lost{false};

    // Chains
    Surface* self = nullptr;
    SurfacePtr backBuffer;     // primary of a flip chain
    SurfacePtr zBuffer;        // attached to a render target
    SurfacePtr nextMip;        // next smaller mip level (owned here)
    SurfaceData* root = this;  // top level of a mip chain
    uint32_t level = 0;

    // GPU side
    bool renderTarget = false;  // drawn into by the device (back buffer, 3D primary)
    CpuState cpu = CpuState::Valid;
    bool dirty = false;  // texture level: pixels changed since the upload
    Rect dirtyRect;
    void* backend = nullptr;  // the backend's own record

    bool IsTexture() const { return (desc.caps & CAPS_TEXTURE) != 0; }
    bool IsZBuffer() const { return (desc.caps & CAPS_ZBUFFER) != 0; }
    bool IsPrimary() const { return (desc.caps & CAPS_PRIMARYSURFACE) != 0; }
    uint32_t Width() const { return desc.width; }
    uint32_t Height() const { return desc.height; }
    uint8_t* Row(uint32_t y) { return pixels.data() + static_cast<size_t>(y) * pitch; }
    const uint8_t* Row(uint32_t y) const { return pixels.data() + static_cast<size_t>(y) * pitch; }
    Rect Bounds() const { return Rect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)}; }
    void MarkDirty(const Rect& r);
};

struct DeviceData {
    DisplayPtr display;
    std::shared_ptr<Core> core;
    Guid guid;
    SurfacePtr target;
    Viewport viewport;
    uint32_t renderStates[kRenderStateCount] = {};
    uint32_t stageStates[kMaxTextureStages][kTextureStageStateCount] = {};
    SurfacePtr textures[kMaxTextureStages];
    Matrix4 transforms[4];
    std::vector<Light> lights;
    std::vector<bool> lightEnabled;
    bool inScene = false;
    // Changes whenever a state a draw reads does (render and stage states, textures,
    // viewport, target), so a backend can tell two draws of one state apart cheaply.
    uint64_t stateSerial = 0;
    void* backend = nullptr;
};

// What a backend does. One instance per backend, chosen once at start-up.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // Every public call is reported here first (the null backend keeps a log).
    virtual void Log(const char* op, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0,
                     const void* data = nullptr, size_t size = 0) = 0;
    // A call the null backend's tests ask to fail; Ok otherwise.
    virtual Result Injected(const char* /*op*/) { return Result::Ok; }

    // Display
    virtual Result Open(Core& core, void* window) = 0;
    virtual void Close(Core& core) = 0;
    virtual DisplayMode DesktopMode(Core& core) = 0;
    virtual PixelFormat DesktopFormat(Core& core) = 0;
    virtual Result SetDisplayMode(Core& core, const DisplayMode& mode) = 0;
    virtual void RestoreDisplayMode(Core& core) = 0;
    virtual Rect ClientRect(Core& core) = 0;
    virtual void PopupMaximized(void* window) = 0;
    virtual DisplayCaps GetDisplayCaps(Core& core) = 0;
    virtual DeviceCaps GetDeviceCaps(Core& core, const Guid& device) = 0;
    virtual std::string RendererName(Core& /*core*/) { return {}; }
    virtual std::vector<PixelFormat> ZBufferFormats(Core& core) = 0;
    virtual std::vector<PixelFormat> TextureFormats(Core& core) = 0;

    // Surfaces
    virtual void SurfaceDestroyed(SurfaceData& s) = 0;  // any thread
    // A CPU read or write of a render target is about to happen.
    virtual void BeforeCpuAccess(SurfaceData& /*s*/) {}
    // The GPU may draw a blit into a render target whose CPU copy is stale; false
    // leaves it to the CPU.
    virtual bool GpuBlt(SurfaceData& /*dst*/, const Rect& /*dstRect*/, SurfaceData& /*src*/, const Rect& /*srcRect*/,
                        bool /*keySrc*/) {
        return false;
    }
    // Shows src's rectangle in the window; with core.keepPresented also leaves a
    // copy of what the window shows in core.presented.
    virtual Result Present(Core& core, SurfaceData& src, const Rect& srcRect, bool vsync) = 0;
    virtual void DepthAttached(SurfaceData& /*target*/) {}
    // The thread that drew finds nothing to do (blocking: it is about to wait).
    virtual void ThreadWaits(bool /*blocking*/) {}
    virtual void EvictTextures(Core& /*core*/) {}

    // Device
    virtual void DeviceDestroyed(DeviceData& /*d*/) {}
    virtual Result Clear(DeviceData& d, const std::vector<Rect>& rects, uint32_t flags, uint32_t color, float z,
                         uint32_t stencil) = 0;
    virtual Result Draw(DeviceData& d, PrimitiveType type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                        const uint16_t* indices, uint32_t indexCount) = 0;
};

Backend& ActiveBackendImpl();
Backend& NullBackendImpl();
Backend& GlBackendImpl();

// ---- Pixels -----------------------------------------------------------------------

uint32_t BytesPerPixel(const PixelFormat& f);
bool IsColorFormat(const PixelFormat& f);  // RGB or bump: has CPU pixels

// Unpacks and packs one channel layout. Channels missing from the format read as
// 0 (alpha as 0xFF); 5- and 6-bit channels widen by repeating their top bits, so a
// packed value survives a round trip.
struct PixelCodec {
    explicit PixelCodec(const PixelFormat& f);
    uint32_t ToArgb(uint32_t raw) const;
    uint32_t FromArgb(uint32_t argb) const;
    bool bump = false;
    bool hasAlpha = false;
    // Red, green and blue are whole bytes where 0xAARRGGBB keeps them (X8R8G8B8,
    // A8R8G8B8, R8G8B8): the screen formats, whose read-backs go pixel by pixel.
    bool byteChannels = false;
    uint32_t mask[4] = {}, shift[4] = {}, bits[4] = {};  // a, r, g, b
};

// 32-bit pixels with byte channels (X8R8G8B8, A8R8G8B8) packed into a 16-bit format
// with one shift, mask and shift a channel: what PixelCodec gives pixel by pixel, in
// blocks of eight with vector instructions (the screen read back into 16 bits).
class NarrowPlan {
public:
    // False when the pair is not one this plan packs; the codecs convert it then.
    bool Make(const PixelFormat& src, const PixelFormat& dst);
    void Row(const uint8_t* src, uint8_t* dst, size_t count) const;

private:
    uint32_t Pack(uint32_t raw) const;

    uint32_t m_keep = 0, m_fill = 0;  // a source without alpha reads as opaque
    uint32_t m_down[4] = {}, m_mask[4] = {}, m_up[4] = {};
};

inline uint32_t ReadRaw(const uint8_t* p, uint32_t bpp) {
    switch (bpp) {
    case 1: return p[0];
    case 2: return static_cast<uint32_t>(p[0] | p[1] << 8);
    case 3: return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    default: return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
    }
}
inline void WriteRaw(uint8_t* p, uint32_t bpp, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    if (bpp > 1) p[1] = static_cast<uint8_t>(v >> 8);
    if (bpp > 2) p[2] = static_cast<uint8_t>(v >> 16);
    if (bpp > 3) p[3] = static_cast<uint8_t>(v >> 24);
}

// Converts a rectangle of a colour surface to 0xAARRGGBB rows (top first). Texels
// inside the colour key become alpha 0 when applyKey is set.
void ReadArgb(const SurfaceData& s, const Rect& r, bool applyKey, std::vector<uint32_t>& out);
// Writes 0xAARRGGBB rows (top first) into a rectangle of a colour surface.
void WriteArgb(SurfaceData& s, const Rect& r, const uint32_t* argb);

bool InsideKey(const SurfaceData& s, uint32_t raw);
bool RectInside(const Rect& r, const Rect& bounds);
Rect Intersect(const Rect& a, const Rect& b);
Rect Union(const Rect& a, const Rect& b);

uint32_t NextSurfaceId();

}  // namespace tol::gfx::detail
