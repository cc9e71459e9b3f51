// The one 3D device of the client (g_3dDevice): the display, its front surface,
// back buffer, render target, Z-buffer and copy surface, the 3D device with its
// capabilities, the screen pixel format (masks, shifts and drops), and the set-up of
// the renderer with its texel-offset calibration.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/gfx.h"

class CRenderer;
class CDCBitmap;
class CSurface;

using HRESULT = int32_t;

inline constexpr HRESULT D3D_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017C);
inline constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2);

// Results of C3dDevice::Init, Release and ShowFrame
inline constexpr HRESULT D3DDEV_ERR_FAILED = static_cast<HRESULT>(0x82000000);
inline constexpr HRESULT D3DDEV_ERR_DDRAW = static_cast<HRESULT>(0x82000001);
inline constexpr HRESULT D3DDEV_ERR_COOPERATIVE = static_cast<HRESULT>(0x82000002);
inline constexpr HRESULT D3DDEV_ERR_D3D = static_cast<HRESULT>(0x82000003);
inline constexpr HRESULT D3DDEV_ERR_DEVICE = static_cast<HRESULT>(0x82000004);
inline constexpr HRESULT D3DDEV_ERR_ZBUFFER = static_cast<HRESULT>(0x82000005);
inline constexpr HRESULT D3DDEV_ERR_VIEWPORT = static_cast<HRESULT>(0x82000006);
inline constexpr HRESULT D3DDEV_ERR_PRIMARY = static_cast<HRESULT>(0x82000007);
inline constexpr HRESULT D3DDEV_ERR_CLIPPER = static_cast<HRESULT>(0x82000008);
inline constexpr HRESULT D3DDEV_ERR_DISPLAYMODE = static_cast<HRESULT>(0x82000009);
inline constexpr HRESULT D3DDEV_ERR_BACKBUFFER = static_cast<HRESULT>(0x8200000A);
inline constexpr HRESULT D3DDEV_ERR_REFERENCED = static_cast<HRESULT>(0x8200000B);
inline constexpr HRESULT D3DDEV_ERR_NOFRONT = static_cast<HRESULT>(0x8200000E);

// C3dDevice::Init flags
inline constexpr uint32_t D3DDEV_FULLSCREEN = 0x1;
inline constexpr uint32_t D3DDEV_BACKBUFFER = 0x2;
inline constexpr uint32_t D3DDEV_STENCIL = 0x8;   // Z-buffer with stencil
inline constexpr uint32_t D3DDEV_KEEPFPU = 0x10;  // leave the floating-point unit alone

// Screen format codes (CRenderer::SetScreenFormat)
inline constexpr int SCREEN_FORMAT_565 = 2;
inline constexpr int SCREEN_FORMAT_555 = 3;
inline constexpr int SCREEN_FORMAT_32 = 4;
inline constexpr int SCREEN_FORMAT_UNSUPPORTED = 255;

class C3dDevice {
public:
    HRESULT Init(void* window, const tol::gfx::Guid* driverGuid, const tol::gfx::Guid* deviceGuid,
                 const tol::gfx::SurfaceDesc* mode, uint32_t flags);
    HRESULT Release();
    HRESULT ShowFrame(bool wait);
    // A shown frame reaches the screen when the next one starts; before long work
    // that draws nothing (a map's loading) it is put there now.
    void ShowFrameNow();
    void ClearTarget(uint32_t color);
    void ClearZBuffer();
    HRESULT RestoreAllSurfaces();
    void SaveRenderTarget();
    void RestoreRenderTarget();

    int PackColor(uint32_t red, uint32_t green, uint32_t blue) const;
    void AdjustTextureSize(uint32_t& width, uint32_t& height) const;
    // palette: count entries of 4 bytes (red, green, blue, unused); at most 256.
    void ConvertPalette(uint32_t* out, const uint8_t* palette, int count) const;

    // Defined with CDCBitmap and CTexture / CSurfaceWallpaper, whose objects they make.
    CDCBitmap* CreateDCBitmap(int width, int height);
    CSurface* CreateWallPaperSurface(int width, int height);

    void UpdateTrilinearFilter();
    CRenderer* CreateRenderer();
    void DestroyRenderer(CRenderer* renderer);
    bool CalibrateTexelOffset();

    // Getters no caller needs; the fields are public.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    const tol::gfx::SurfacePtr& GetRenderTarget() const { return m_renderTarget; }
    tol::gfx::DeviceCaps GetDeviceDesc() const { return m_deviceDesc; }
    uint32_t GetRedMask() const { return m_redMask; }
    uint32_t GetGreenMask() const { return m_greenMask; }
    uint32_t GetBlueMask() const { return m_blueMask; }
    int32_t GetRedShift() const { return m_redShift; }
    int32_t GetGreenShift() const { return m_greenShift; }
    int32_t GetBlueShift() const { return m_blueShift; }
    int32_t GetRedDrop() const { return m_redDrop; }
    int32_t GetGreenDrop() const { return m_greenDrop; }
    int32_t GetBlueDrop() const { return m_blueDrop; }
    int32_t GetScreenLeft() const { return m_screenRect.left; }

    void* m_window = nullptr;
    int32_t m_width = 0, m_height = 0;
    tol::gfx::Rect m_screenRect;  // client area in screen coordinates
    tol::gfx::Rect m_sourceRect;  // (0, 0, width, height)
    tol::gfx::SurfacePtr m_frontSurface;
    tol::gfx::SurfacePtr m_backBuffer;
    tol::gfx::SurfacePtr m_renderTarget;
    tol::gfx::SurfacePtr m_zBuffer;
    tol::gfx::DevicePtr m_device;
    tol::gfx::DisplayPtr m_ddraw;
    tol::gfx::Direct3DPtr m_d3d;
    tol::gfx::DeviceCaps m_deviceDesc;
    uint32_t m_textureMemoryCaps = 0;
    tol::gfx::PixelFormat m_zBufferFormat;
    tol::gfx::SurfaceDesc m_screenDesc;
    int32_t m_isFullScreen = 0;
    tol::gfx::SurfacePtr m_copySurface;
    int32_t m_redShift = 0, m_greenShift = 0, m_blueShift = 0, m_alphaShift = 0;
    int32_t m_redDrop = 8, m_greenDrop = 8, m_blueDrop = 8, m_alphaDrop = 8;
    uint32_t m_bitCount = 0, m_redMask = 0, m_greenMask = 0, m_blueMask = 0, m_alphaMask = 0;
    uint32_t m_minTextureWidth = 0, m_minTextureHeight = 0;
    uint32_t m_maxTextureWidth = 0, m_maxTextureHeight = 0;
    uint32_t m_maxTextureAspectRatio = 0;
    bool m_canStretchBlt = false;
    bool m_bigTexture = false;
};

extern C3dDevice g_3dDevice;

// Two texture stages with MODULATEALPHA_ADDCOLOR are usable.
extern bool g_canMultiTexture;
// Sub-texel offsets (texel units) at which this device samples texels exactly.
extern float g_texelOffsetU;
extern float g_texelOffsetV;
// Mip-map creation settings every texture adds (C3dDevice::UpdateTrilinearFilter,
// from the trilinear setting g_trilinearFilter).
extern uint32_t g_mipMapDescFlags;
extern uint32_t g_mipMapCaps;

// Lets a message box show over a full-screen display (the shell's
// AppRenderSeam::flipToGdiSurface); nothing before the device is initialised.
void FlipToGdiSurface();

// All zero but m11, m22, m33, m34, m43; E_INVALIDARG (matrix untouched) for a
// degenerate field of view or depth range.
HRESULT BuildProjectionMatrix(tol::gfx::Matrix4& out, float fov, float aspect, float nearZ, float farZ);
void InitSurfaceDesc(tol::gfx::SurfaceDesc& desc, uint32_t flags, uint32_t caps);
void InitViewport(tol::gfx::Viewport& vp, uint32_t width, uint32_t height);

// The write-only vertex store a mesh keeps (the device draws from client memory,
// so the store is plain memory).
struct VertexBufferHolder {
    uint32_t capacity = 0;
    uint32_t used = 0;
    std::unique_ptr<uint8_t[]> buffer;
    bool locked = false;
    void Release();
};

// A printf-style trace that does nothing.
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The texel offset measured on this renderer at an earlier start, from the display
// settings; none when it was measured on another renderer or is out of range.
std::optional<uint32_t> KeptTexelOffset(const std::string& renderer);
