// The graphics device stand-in: a display with surfaces (front, back buffer, plain
// off-screen pictures, textures with mip levels, Z-buffers) and a 3D device that
// draws pre-transformed vertices with render states and two texture stages.
//
// The shape and the numbers follow the device the client was written against, so
// the client can keep its values (blend codes live in effect files, render-state
// numbers in tables): names are short (RENDERSTATE_ZENABLE, TOP_MODULATE,
// BLEND_SRCALPHA, CAPS_TEXTURE ...), values are kept.
//
// Backends, chosen once at start-up by TOLCLIENT_GFX:
//   gl   (default) OpenGL 2.1 on the main window (an SDL window made for OpenGL);
//   null headless: keeps every surface on the CPU and records each call (gfx_null.h).
//
// Threads: surfaces may be created, locked and filled on any thread (the model
// loader fills textures); everything that reaches the GPU (Device, presenting,
// render-target reads) runs on the thread that opened the display. A texture's
// pixels go to the GPU when it is next drawn with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tol::gfx {

// ---- Results --------------------------------------------------------------------

enum class Result {
    Ok,
    Failed,
    InvalidArgs,
    InvalidRect,
    OutOfVideoMemory,
    SurfaceLost,
    SurfaceBusy,  // locked, or a lock asked twice
    NotLocked,
    NotInScene,
    Unsupported,
    NotFound,
};
inline bool Succeeded(Result r) { return r == Result::Ok; }

enum class BackendKind { Gl, Null };
// The backend in use, read from TOLCLIENT_GFX at the first call ("null" or "gl").
BackendKind ActiveBackend();
const char* BackendName();
// True when the main window must be made for OpenGL (the gl backend).
bool NeedsOpenGLWindow();
// A presented picture reaches the window at the next call that draws, so the next
// frame is made while the rasteriser finishes this one. A thread that waits without
// drawing says so here and the picture is shown: before it blocks, or when it finds
// nothing to do a second time since the presentation.
void ThreadWaits(bool blocking);

// ---- Plain types ----------------------------------------------------------------

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

struct Guid {
    uint8_t bytes[16] = {};
    bool operator==(const Guid&) const = default;
};
// The devices a display offers: the hardware one, the hardware one with transform
// and lighting, and a software rasteriser. All draw through the same backend; the
// id decides only what the client believes about texture memory.
extern const Guid kDeviceHal;
extern const Guid kDeviceTnLHal;
extern const Guid kDeviceRgb;

struct ColorKey {
    uint32_t low = 0, high = 0;  // raw pixel values in the surface's format
    bool operator==(const ColorKey&) const = default;
};

// Pixel format flags
inline constexpr uint32_t PF_ALPHAPIXELS = 0x1;
inline constexpr uint32_t PF_RGB = 0x40;
inline constexpr uint32_t PF_ZBUFFER = 0x400;
inline constexpr uint32_t PF_STENCILBUFFER = 0x4000;
inline constexpr uint32_t PF_BUMPDUDV = 0x80000;

struct PixelFormat {
    uint32_t flags = 0;
    uint32_t bitCount = 0;   // RGB / bump bits; for Z formats the whole depth of the pixel
    uint32_t redMask = 0;    // bump: du mask
    uint32_t greenMask = 0;  // bump: dv mask
    uint32_t blueMask = 0;   // bump: luminance mask
    uint32_t alphaMask = 0;
    uint32_t zBitDepth = 0;  // Z formats: bits of depth
    uint32_t stencilBitDepth = 0;
    uint32_t zBitMask = 0;
    uint32_t stencilBitMask = 0;
    bool operator==(const PixelFormat&) const = default;
};

// Common formats.
PixelFormat FormatR5G6B5();
PixelFormat FormatX1R5G5B5();
PixelFormat FormatA1R5G5B5();
PixelFormat FormatA4R4G4B4();
PixelFormat FormatX8R8G8B8();
PixelFormat FormatA8R8G8B8();
PixelFormat FormatR8G8B8();
PixelFormat FormatB5G6R5();  // blue in the high bits
PixelFormat FormatBumpDuDv8();
PixelFormat FormatZ16();
PixelFormat FormatZ24S8();
PixelFormat FormatZ32();

// Surface description flags: which fields of SurfaceDesc are set
inline constexpr uint32_t SD_CAPS = 0x1;
inline constexpr uint32_t SD_HEIGHT = 0x2;
inline constexpr uint32_t SD_WIDTH = 0x4;
inline constexpr uint32_t SD_PITCH = 0x8;
inline constexpr uint32_t SD_BACKBUFFERCOUNT = 0x20;
inline constexpr uint32_t SD_PIXELFORMAT = 0x1000;
inline constexpr uint32_t SD_CKSRCBLT = 0x10000;
inline constexpr uint32_t SD_MIPMAPCOUNT = 0x20000;
inline constexpr uint32_t SD_REFRESHRATE = 0x40000;
inline constexpr uint32_t SD_TEXTURESTAGE = 0x100000;

// Surface capabilities (caps)
inline constexpr uint32_t CAPS_BACKBUFFER = 0x4;
inline constexpr uint32_t CAPS_COMPLEX = 0x8;
inline constexpr uint32_t CAPS_FLIP = 0x10;
inline constexpr uint32_t CAPS_FRONTBUFFER = 0x20;
inline constexpr uint32_t CAPS_OFFSCREENPLAIN = 0x40;
inline constexpr uint32_t CAPS_PRIMARYSURFACE = 0x200;
inline constexpr uint32_t CAPS_SYSTEMMEMORY = 0x800;
inline constexpr uint32_t CAPS_TEXTURE = 0x1000;
inline constexpr uint32_t CAPS_3DDEVICE = 0x2000;
inline constexpr uint32_t CAPS_VIDEOMEMORY = 0x4000;
inline constexpr uint32_t CAPS_ZBUFFER = 0x20000;
inline constexpr uint32_t CAPS_MIPMAP = 0x400000;
// Second caps word (caps2)
inline constexpr uint32_t CAPS2_TEXTUREMANAGE = 0x10;

struct SurfaceDesc {
    uint32_t flags = 0;  // SD_*
    uint32_t width = 0, height = 0;
    int32_t pitch = 0;  // bytes per row, filled by GetDesc and Lock
    uint32_t backBufferCount = 0;
    uint32_t mipMapCount = 0;
    uint32_t refreshRate = 0;
    uint32_t textureStage = 0;
    ColorKey srcColorKey;  // SD_CKSRCBLT
    PixelFormat pixelFormat;
    uint32_t caps = 0, caps2 = 0;
};

// Lock flags
inline constexpr uint32_t LOCK_WAIT = 0x1;
inline constexpr uint32_t LOCK_READONLY = 0x10;
inline constexpr uint32_t LOCK_WRITEONLY = 0x20;
inline constexpr uint32_t LOCK_NOSYSLOCK = 0x800;
inline constexpr uint32_t LOCK_DISCARDCONTENTS = 0x2000;

struct LockedRect {
    void* bits = nullptr;  // first pixel of the locked rectangle
    int32_t pitch = 0;     // bytes from one row to the next
};

// Blt flags
inline constexpr uint32_t BLT_ASYNC = 0x200;
inline constexpr uint32_t BLT_COLORFILL = 0x400;
inline constexpr uint32_t BLT_KEYSRC = 0x8000;
inline constexpr uint32_t BLT_WAIT = 0x1000000;
// BltFast flags
inline constexpr uint32_t BLTFAST_NOCOLORKEY = 0x0;
inline constexpr uint32_t BLTFAST_SRCCOLORKEY = 0x1;
inline constexpr uint32_t BLTFAST_WAIT = 0x10;
// Flip flags
inline constexpr uint32_t FLIP_WAIT = 0x1;
// Colour key kinds (SetColorKey)
inline constexpr uint32_t CKEY_SRCBLT = 0x8;
// Cooperative levels
inline constexpr uint32_t SCL_FULLSCREEN = 0x1;
inline constexpr uint32_t SCL_ALLOWREBOOT = 0x2;
inline constexpr uint32_t SCL_NORMAL = 0x8;
inline constexpr uint32_t SCL_EXCLUSIVE = 0x10;
inline constexpr uint32_t SCL_MULTITHREADED = 0x400;
inline constexpr uint32_t SCL_FPUSETUP = 0x200;
// SetDisplayMode flags
inline constexpr uint32_t SDM_STANDARDVGAMODE = 0x1;
// WaitForVerticalBlank flags
inline constexpr uint32_t WAITVB_BLOCKBEGIN = 0x1;

// Display capabilities
inline constexpr uint32_t DCAPS_BLTSTRETCH = 0x200;
struct DisplayCaps {
    uint32_t caps = 0;
};

struct DisplayMode {
    uint32_t width = 0, height = 0, bitCount = 0, refreshRate = 0;
};

// ---- 3D device numbers ----------------------------------------------------------

enum RenderStateType : uint32_t {
    RENDERSTATE_TEXTUREPERSPECTIVE = 4,
    RENDERSTATE_ZENABLE = 7,
    RENDERSTATE_FILLMODE = 8,
    RENDERSTATE_SHADEMODE = 9,
    RENDERSTATE_ZWRITEENABLE = 14,
    RENDERSTATE_ALPHATESTENABLE = 15,
    RENDERSTATE_LASTPIXEL = 16,
    RENDERSTATE_SRCBLEND = 19,
    RENDERSTATE_DESTBLEND = 20,
    RENDERSTATE_CULLMODE = 22,
    RENDERSTATE_ZFUNC = 23,
    RENDERSTATE_ALPHAREF = 24,
    RENDERSTATE_ALPHAFUNC = 25,
    RENDERSTATE_DITHERENABLE = 26,
    RENDERSTATE_ALPHABLENDENABLE = 27,
    RENDERSTATE_FOGENABLE = 28,
    RENDERSTATE_SPECULARENABLE = 29,
    RENDERSTATE_FOGCOLOR = 34,
    RENDERSTATE_FOGTABLEMODE = 35,
    RENDERSTATE_FOGSTART = 36,    // float bits
    RENDERSTATE_FOGEND = 37,      // float bits
    RENDERSTATE_FOGDENSITY = 38,  // float bits
    RENDERSTATE_COLORKEYENABLE = 41,
    RENDERSTATE_ZBIAS = 47,
    RENDERSTATE_RANGEFOGENABLE = 48,
    RENDERSTATE_STENCILENABLE = 52,
    RENDERSTATE_TEXTUREFACTOR = 60,
    RENDERSTATE_CLIPPING = 136,
    RENDERSTATE_LIGHTING = 137,
    RENDERSTATE_AMBIENT = 139,
    RENDERSTATE_FOGVERTEXMODE = 140,
    RENDERSTATE_COLORVERTEX = 141,
};
inline constexpr uint32_t kRenderStateCount = 256;

enum TextureStageStateType : uint32_t {
    TSS_COLOROP = 1,
    TSS_COLORARG1 = 2,
    TSS_COLORARG2 = 3,
    TSS_ALPHAOP = 4,
    TSS_ALPHAARG1 = 5,
    TSS_ALPHAARG2 = 6,
    TSS_BUMPENVMAT00 = 7,
    TSS_BUMPENVMAT01 = 8,
    TSS_BUMPENVMAT10 = 9,
    TSS_BUMPENVMAT11 = 10,
    TSS_TEXCOORDINDEX = 11,
    TSS_ADDRESS = 12,  // sets ADDRESSU and ADDRESSV
    TSS_ADDRESSU = 13,
    TSS_ADDRESSV = 14,
    TSS_BORDERCOLOR = 15,
    TSS_MAGFILTER = 16,
    TSS_MINFILTER = 17,
    TSS_MIPFILTER = 18,
    TSS_MIPMAPLODBIAS = 19,
    TSS_MAXMIPLEVEL = 20,
    TSS_MAXANISOTROPY = 21,
    TSS_BUMPENVLSCALE = 22,
    TSS_BUMPENVLOFFSET = 23,
    TSS_TEXTURETRANSFORMFLAGS = 24,
};
inline constexpr uint32_t kTextureStageStateCount = 25;
inline constexpr uint32_t kMaxTextureStages = 8;

enum TextureOp : uint32_t {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
    TOP_ADDSIGNED = 8,
    TOP_ADDSIGNED2X = 9,
    TOP_SUBTRACT = 10,
    TOP_ADDSMOOTH = 11,
    TOP_BLENDDIFFUSEALPHA = 12,
    TOP_BLENDTEXTUREALPHA = 13,
    TOP_BLENDFACTORALPHA = 14,
    TOP_BLENDTEXTUREALPHAPM = 15,
    TOP_BLENDCURRENTALPHA = 16,
    TOP_PREMODULATE = 17,
    TOP_MODULATEALPHA_ADDCOLOR = 18,
    TOP_MODULATECOLOR_ADDALPHA = 19,
    TOP_MODULATEINVALPHA_ADDCOLOR = 20,
    TOP_MODULATEINVCOLOR_ADDALPHA = 21,
    TOP_BUMPENVMAP = 22,
    TOP_BUMPENVMAPLUMINANCE = 23,
    TOP_DOTPRODUCT3 = 24,
};

// Texture-stage arguments
inline constexpr uint32_t TA_SELECTMASK = 0xF;
inline constexpr uint32_t TA_DIFFUSE = 0x0;
inline constexpr uint32_t TA_CURRENT = 0x1;
inline constexpr uint32_t TA_TEXTURE = 0x2;
inline constexpr uint32_t TA_TFACTOR = 0x3;
inline constexpr uint32_t TA_SPECULAR = 0x4;
inline constexpr uint32_t TA_COMPLEMENT = 0x10;
inline constexpr uint32_t TA_ALPHAREPLICATE = 0x20;

inline constexpr uint32_t TADDRESS_WRAP = 1;
inline constexpr uint32_t TADDRESS_MIRROR = 2;
inline constexpr uint32_t TADDRESS_CLAMP = 3;
inline constexpr uint32_t TADDRESS_BORDER = 4;
// MAGFILTER
inline constexpr uint32_t TFG_POINT = 1;
inline constexpr uint32_t TFG_LINEAR = 2;
// MINFILTER
inline constexpr uint32_t TFN_POINT = 1;
inline constexpr uint32_t TFN_LINEAR = 2;
// MIPFILTER
inline constexpr uint32_t TFP_NONE = 1;
inline constexpr uint32_t TFP_POINT = 2;
inline constexpr uint32_t TFP_LINEAR = 3;

enum BlendMode : uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
    BLEND_BOTHSRCALPHA = 12,
    BLEND_BOTHINVSRCALPHA = 13,
};

enum CompareFunc : uint32_t {
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};

inline constexpr uint32_t CULL_NONE = 1;
inline constexpr uint32_t CULL_CW = 2;
inline constexpr uint32_t CULL_CCW = 3;
inline constexpr uint32_t FILL_POINT = 1;
inline constexpr uint32_t FILL_WIREFRAME = 2;
inline constexpr uint32_t FILL_SOLID = 3;
inline constexpr uint32_t SHADE_FLAT = 1;
inline constexpr uint32_t SHADE_GOURAUD = 2;
inline constexpr uint32_t FOG_NONE = 0;
inline constexpr uint32_t FOG_EXP = 1;
inline constexpr uint32_t FOG_EXP2 = 2;
inline constexpr uint32_t FOG_LINEAR = 3;
inline constexpr uint32_t ZB_FALSE = 0;
inline constexpr uint32_t ZB_TRUE = 1;
inline constexpr uint32_t ZB_USEW = 2;

enum PrimitiveType : uint32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

// Vertex format bits. Only pre-transformed vertices (FVF_XYZRHW) are drawn; the
// layout is position, diffuse, specular, then the texture coordinate pairs.
inline constexpr uint32_t FVF_XYZ = 0x2;
inline constexpr uint32_t FVF_XYZRHW = 0x4;
inline constexpr uint32_t FVF_POSITION_MASK = 0xE;
inline constexpr uint32_t FVF_NORMAL = 0x10;
inline constexpr uint32_t FVF_DIFFUSE = 0x40;
inline constexpr uint32_t FVF_SPECULAR = 0x80;
inline constexpr uint32_t FVF_TEXCOUNT_MASK = 0xF00;
inline constexpr uint32_t FVF_TEXCOUNT_SHIFT = 8;
inline constexpr uint32_t FVF_TEX1 = 0x100;
inline constexpr uint32_t FVF_TEX2 = 0x200;
// Bytes of one vertex of a format; 0 when the format cannot be drawn.
uint32_t VertexStride(uint32_t fvf);

// Clear flags
inline constexpr uint32_t CLEAR_TARGET = 0x1;
inline constexpr uint32_t CLEAR_ZBUFFER = 0x2;
inline constexpr uint32_t CLEAR_STENCIL = 0x4;

enum TransformStateType : uint32_t {
    TRANSFORMSTATE_WORLD = 1,
    TRANSFORMSTATE_VIEW = 2,
    TRANSFORMSTATE_PROJECTION = 3,
};

// Device raster caps (triangle)
inline constexpr uint32_t PRASTERCAPS_DITHER = 0x1;
inline constexpr uint32_t PRASTERCAPS_ZTEST = 0x10;
inline constexpr uint32_t PRASTERCAPS_FOGVERTEX = 0x80;
inline constexpr uint32_t PRASTERCAPS_FOGTABLE = 0x100;
inline constexpr uint32_t PRASTERCAPS_ZBUFFERLESSHSR = 0x8000;
inline constexpr uint32_t PRASTERCAPS_FOGRANGE = 0x10000;
// Device texture filter caps (triangle)
inline constexpr uint32_t PTFILTERCAPS_NEAREST = 0x1;
inline constexpr uint32_t PTFILTERCAPS_LINEAR = 0x2;
inline constexpr uint32_t PTFILTERCAPS_MIPNEAREST = 0x4;
inline constexpr uint32_t PTFILTERCAPS_MIPLINEAR = 0x8;
inline constexpr uint32_t PTFILTERCAPS_LINEARMIPNEAREST = 0x10;
inline constexpr uint32_t PTFILTERCAPS_LINEARMIPLINEAR = 0x20;
// Texture operation caps: one bit per TextureOp, 1 << (op - 1).
constexpr uint32_t TexOpCap(TextureOp op) { return 1u << (static_cast<uint32_t>(op) - 1); }

struct DeviceCaps {
    Guid deviceGuid;
    uint32_t triRasterCaps = 0;         // PRASTERCAPS_*
    uint32_t triTextureFilterCaps = 0;  // PTFILTERCAPS_*
    uint32_t textureOpCaps = 0;         // TexOpCap bits
    uint32_t minTextureWidth = 0, minTextureHeight = 0;
    uint32_t maxTextureWidth = 0, maxTextureHeight = 0;
    uint32_t maxTextureAspectRatio = 0;  // 0: no limit
    uint16_t maxTextureBlendStages = 0;
    uint16_t maxSimultaneousTextures = 0;
};

struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
    bool operator==(const Viewport&) const = default;
};

// A 4x4 matrix, row vectors (m[row][column]).
struct Matrix4 {
    float m[4][4] = {};
};

inline constexpr uint32_t LIGHT_POINT = 1;
inline constexpr uint32_t LIGHT_SPOT = 2;
inline constexpr uint32_t LIGHT_DIRECTIONAL = 3;
struct Light {
    uint32_t type = LIGHT_DIRECTIONAL;
    float diffuse[4] = {}, specular[4] = {}, ambient[4] = {};  // r, g, b, a
    float position[3] = {}, direction[3] = {};
    float range = 0, falloff = 0, attenuation0 = 0, attenuation1 = 0, attenuation2 = 0, theta = 0, phi = 0;
};

// ---- Objects --------------------------------------------------------------------

class Surface;
class Clipper;
class Display;
class Direct3D;
class Device;
using SurfacePtr = std::shared_ptr<Surface>;
using ClipperPtr = std::shared_ptr<Clipper>;
using DisplayPtr = std::shared_ptr<Display>;
using Direct3DPtr = std::shared_ptr<Direct3D>;
using DevicePtr = std::shared_ptr<Device>;

namespace detail {
struct Core;
struct SurfaceData;
struct DeviceData;
}  // namespace detail

// A clipper keeps blits into the front surface inside the window.
class Clipper {
public:
    Result SetWindow(void* window);
    void* Window() const { return m_window; }

private:
    void* m_window = nullptr;
};

// A picture in memory: the front surface, a back buffer, a plain off-screen surface,
// a texture (with its mip levels as attached surfaces) or a Z-buffer.
class Surface {
public:
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Result GetDesc(SurfaceDesc& out) const;
    uint32_t Width() const;
    uint32_t Height() const;
    const PixelFormat& Format() const;
    uint32_t Caps() const;
    // A number unique to this surface for the life of the process (call logs name
    // surfaces by it).
    uint32_t Id() const;

    // Whole surface when rect is null. The pointer stays valid until Unlock. An
    // empty rectangle gives the address and pitch only: none of its pixels may be
    // read or written, so a render target is not read back for it.
    Result Lock(const Rect* rect, uint32_t flags, LockedRect& out);
    Result Unlock(const Rect* rect = nullptr);

    // Blt: copies src's srcRect (whole when null) into dstRect (whole when null),
    // stretching when the sizes differ; BLT_COLORFILL fills dstRect with fillColor
    // (a raw pixel value of this surface's format) and ignores src; BLT_KEYSRC skips
    // the source pixels inside the source colour key. A rectangle outside its
    // surface gives InvalidRect. Blitting the back buffer into the front surface
    // presents it.
    Result Blt(const Rect* dstRect, Surface* src, const Rect* srcRect, uint32_t flags, uint32_t fillColor = 0);
    // Unstretched copy to (x, y); BLTFAST_SRCCOLORKEY skips keyed source pixels.
    Result BltFast(int32_t x, int32_t y, Surface* src, const Rect* srcRect, uint32_t flags);
    // Front surface of a flip chain: presents its back buffer (FLIP_WAIT waits for
    // the vertical blank).
    Result Flip(Surface* target, uint32_t flags);

    // CAPS_BACKBUFFER: the back buffer of a flip chain; CAPS_MIPMAP: the next smaller
    // mip level; CAPS_ZBUFFER: the attached Z-buffer.
    Result GetAttachedSurface(uint32_t caps, SurfacePtr& out);
    // Attaches a Z-buffer to a 3D render target.
    Result AddAttachedSurface(const SurfacePtr& surface);
    Result DeleteAttachedSurface(const SurfacePtr& surface);

    Result SetColorKey(uint32_t flags, const ColorKey* key);  // null key removes it
    Result GetColorKey(uint32_t flags, ColorKey& out) const;
    Result SetClipper(const ClipperPtr& clipper);

    // SurfaceLost while the surface's memory is gone (a lost display); Restore
    // brings it back (contents undefined).
    Result IsLost() const;
    Result Restore();

    // Internal to the layer.
    detail::SurfaceData& Data() { return *m_data; }
    const detail::SurfaceData& Data() const { return *m_data; }
    explicit Surface(std::unique_ptr<detail::SurfaceData> data);

private:
    std::unique_ptr<detail::SurfaceData> m_data;
};

// The display: cooperative level, display modes, surfaces and presentation.
class Display : public std::enable_shared_from_this<Display> {
public:
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Binds the display to the window (the window's native handle; for gl the
    // SDL_Window made for OpenGL). The GPU context is made here, on the calling
    // thread, which becomes the drawing thread.
    Result SetCooperativeLevel(void* window, uint32_t flags);
    Result GetDisplayMode(SurfaceDesc& out) const;  // width, height, pixel format, refresh rate
    Result SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t refreshRate, uint32_t flags);
    Result RestoreDisplayMode();
    Result CreateSurface(const SurfaceDesc& desc, SurfacePtr& out);
    Result CreateClipper(uint32_t flags, ClipperPtr& out);
    Result GetCaps(DisplayCaps& out) const;
    // Asks for the next presentation to wait for the vertical blank.
    Result WaitForVerticalBlank(uint32_t flags);
    Result RestoreAllSurfaces();
    Result FlipToGDISurface();
    Result QueryDirect3D(Direct3DPtr& out);

    // The window's client area in screen coordinates.
    Result GetClientRect(Rect& out) const;
    void* Window() const;
    // What draws (for gl: the renderer and version strings), so a result measured on
    // it can be kept for it; empty where the backend names none (null) or before the
    // display is bound to its window.
    std::string RendererName() const;

    // Internal to the layer.
    const std::shared_ptr<detail::Core>& CoreRef() const { return m_core; }
    explicit Display(std::shared_ptr<detail::Core> core);

private:
    std::shared_ptr<detail::Core> m_core;
};

// Makes the display. driver: which display driver (null: the primary one; every
// driver id names the same display here).
Result CreateDisplay(const Guid* driver, DisplayPtr& out);

// Turns the window into a borderless full-screen popup (before a full-screen mode).
void SetWindowPopupMaximized(void* window);

class Direct3D {
public:
    Result CreateDevice(const Guid& device, const SurfacePtr& renderTarget, DevicePtr& out);
    // cb gets each Z-buffer format; returning false stops the enumeration.
    Result EnumZBufferFormats(const Guid& device, const std::function<bool(const PixelFormat&)>& cb);
    // Drops the GPU copies of every managed texture (they come back when drawn).
    Result EvictManagedTextures();

    explicit Direct3D(DisplayPtr display) : m_display(std::move(display)) {}
    const DisplayPtr& DisplayRef() const { return m_display; }

private:
    DisplayPtr m_display;
};

// The 3D device over one render target.
class Device {
public:
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Result GetCaps(DeviceCaps& out) const;
    // cb gets each texture format in the device's order; returning false stops.
    Result EnumTextureFormats(const std::function<bool(const PixelFormat&)>& cb);

    Result SetRenderTarget(const SurfacePtr& target, uint32_t flags);
    SurfacePtr GetRenderTarget() const;
    Result SetViewport(const Viewport& vp);
    Result GetViewport(Viewport& out) const;
    // rectCount 0: the whole viewport. Rectangles are in render-target pixels.
    Result Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil);

    Result BeginScene();
    Result EndScene();

    Result SetRenderState(RenderStateType state, uint32_t value);
    Result SetRenderStateF(RenderStateType state, float value);
    Result GetRenderState(RenderStateType state, uint32_t& out) const;
    Result SetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t value);
    Result GetTextureStageState(uint32_t stage, TextureStageStateType type, uint32_t& out) const;
    // null unbinds. A stage without a texture samples opaque white in stage 0 and
    // switches stages above 0 off.
    Result SetTexture(uint32_t stage, const SurfacePtr& texture);
    SurfacePtr GetTexture(uint32_t stage) const;
    // The same without a reference taken, for a caller that only compares.
    const Surface* PeekTexture(uint32_t stage) const;
    Result SetTransform(TransformStateType type, const Matrix4& m);
    Result GetTransform(TransformStateType type, Matrix4& out) const;
    Result SetLight(uint32_t index, const Light& light);
    Result LightEnable(uint32_t index, bool enable);

    // Only inside BeginScene/EndScene. Vertices are read during the call.
    Result DrawPrimitive(PrimitiveType type, uint32_t fvf, const void* vertices, uint32_t vertexCount, uint32_t flags);
    // Every index must be below vertexCount.
    Result DrawIndexedPrimitive(PrimitiveType type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                const uint16_t* indices, uint32_t indexCount, uint32_t flags);

    // Internal to the layer.
    detail::DeviceData& Data() { return *m_data; }
    explicit Device(std::unique_ptr<detail::DeviceData> data);

private:
    std::unique_ptr<detail::DeviceData> m_data;
};

// ---- Diagnostics ----------------------------------------------------------------

// Keeps a copy of every picture presented from now on (read from the window's
// buffer just before it is shown; off by default, it costs a read per frame).
void KeepPresentedPixels(Display& display, bool keep);
// The picture last presented while keeping was on, as 0xAARRGGBB rows from the top
// (alpha 0xFF). False when there is none.
bool ReadPresentedPixels(Display& display, std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height);

}  // namespace tol::gfx
