// Textures: a CSurface drawn as a textured quad through the renderer. The texture
// manager owns those made from files, the renderer's pool the atlas textures.
// Pixels are converted from 0xAARRGGBB into the texture's 16-bit (or 32-bit) texels
// with magenta, and on request black, as texel 0 (transparent).
#pragma once

#include <atomic>
#include <cstdint>

#include "render/surface.h"

// Texture format types.
enum : int {
    TF_ARGB1555 = 0,
    TF_ARGB4444 = 1,
    TF_RGB565 = 2,
    TF_ARGB8888 = 4,
    TF_BUMPDUDV = 5,
};

inline constexpr size_t kTextureNameSize = 256;

// A palette sprite image as the atlases take it: its identity (the image record of
// the sprite resource), its size and its pixels, row after row from the top, in the
// zero-run form (a 0 and a count c stand for c transparent pixels, a count of 0 for
// one; runs go on across rows).
struct SpriteImageRef {
    const void* id = nullptr;
    int width = 0;
    int height = 0;
    const uint8_t* coded = nullptr;
    size_t codedLength = 0;
};

class CTexture : public CSurface {
public:
    // Type 5 makes the water bump map, the other types a texture of that format; the
    // used size is the size halved until it fits.
    CTexture(uint32_t width, uint32_t height, int formatType);
    // Type 5 computes a bump map from the 32-bit height map surface; the other types
    // adopt the surface as it is.
    CTexture(uint32_t width, uint32_t height, int formatType, tol::gfx::SurfacePtr surface);
    ~CTexture() override;

    // pixels sampled down by whole steps when the picture is larger than the texture.
    void Update(int x, int y, int width, int height, const uint32_t* pixels, int flag, int pitch) override;
    // A quad of width x height texels at (x, y) in the interface list (flags 0x201).
    void DrawSurface(int x, int y, int width, int height, uint32_t colour) override;
    // The used part of the texture over (x, y, width, height).
    void DrawSurfaceStretch(int x, int y, int width, int height) override;

    bool Create(uint32_t width, uint32_t height, int formatType);
    bool CreateBumpMap(uint32_t width, uint32_t height);
    bool CreateBumpMapFromSurface(uint32_t width, uint32_t height, const tol::gfx::SurfacePtr& heightMap);

    // Holds the texture against every purge; also stamps the last use.
    int Lock();
    int Unlock();

    // A palette sprite image (zero-run pixels, width x height) into the cell at (x, y)
    // of cell width x cell height; the rest of the cell becomes texel 0. palette: 256
    // device entries whose low half is the ARGB1555 texel.
    void UploadSprite(int x, int y, int cellWidth, int cellHeight, const SpriteImageRef& image,
                      const uint32_t* palette);
    bool BltFrom(CTexture* source, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
    void UpdateMipLevels(const tol::gfx::Rect& rect);

    int GetFormatType() const { return m_formatType; }
    uint32_t GetUsedWidth() const { return m_usedWidth; }
    uint32_t GetUsedHeight() const { return m_usedHeight; }
    const char* GetName() const { return m_name; }
    void SetName(const char* name);
    int GetLockCnt() const { return m_lockCnt.load(); }
    uint32_t GetLastUse() const { return m_lastUse.load(); }
    void StampLastUse(uint32_t now) { m_lastUse.store(now); }

    int32_t m_formatType = TF_ARGB1555;
    int32_t m_blackTransparent = 0;
    uint32_t m_usedWidth = 0;
    uint32_t m_usedHeight = 0;
    char m_name[kTextureNameSize] = {};
    std::atomic<int32_t> m_lockCnt{0};
    std::atomic<uint32_t> m_lastUse{0};

    struct NoSurface {};
    // A texture of that size without any surface: draws untextured.
    CTexture(NoSurface, uint32_t width, uint32_t height, int formatType);

private:
    void SetUsedSize(int width, int height);
    // The bump-map surface of the rounded size, named "WATERBUMPMAP".
    bool CreateBumpSurface(uint32_t width, uint32_t height);
    // Borrows an RPQuadFace for a screen rectangle of this texture.
    void SubmitQuad(int x, int y, int width, int height, uint32_t colour, float uMax, float vMax);
};

// 1 x 1, type 0, without a surface: what a texture lookup answers when nothing could
// be made; drawing with it draws the vertex colour alone.
extern CTexture g_defaultTexture;

// The device's texture format for a type (the first match of the format table's
// rule), found on first need; false when the device has none.
bool GetTexturePixelFormat(int formatType, tol::gfx::PixelFormat& out);

// One 0xAARRGGBB pixel as a texel of a type (0, 1 or 2; type 4 keeps the pixel).
// keep is set when the destination texel is to stay as it is.
uint32_t ConvertTexel(int formatType, uint32_t argb, bool blackTransparent, bool& keep);
