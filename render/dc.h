// Drawing contexts: 2D targets that interface code draws pixels, pictures, sprite
// motions, rectangles and text into with the same calls, whatever lies behind them.
// CDCBitmap is a 32-bit picture in memory shown on screen as a grid of 256 x 256
// textures (the backing store of windows); CDCSurface wraps a surface (used to put
// text straight onto the render target). Every write is clipped to the target.
//
// What a context uses of the things it draws with, so the sprite readers and the
// surfaces plug in:
// - DCSurfaceLink: a surface or texture (CSurface, CTexture; surface_link.h makes
//   the tile textures of CDCBitmap and new off-screen surfaces);
// - DCSpriteImages / DCMotionClips: a sprite's palette images and a motion's clips.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/font/font.h"

// 0xFFFF00FF, opaque magenta: a missing pixel throughout 2D.
inline constexpr uint32_t kColorKey = 0xFFFF00FF;
inline constexpr int kDCTileSize = 256;

struct DCRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

using DCSize = tol::font::TextSize;
using FontHandle = tol::font::Font*;

// ---- What the contexts take of surfaces and textures ----------------------------

struct DCLockedSurface {
    void* bits = nullptr;  // the first pixel of the surface
    int32_t pitch = 0;     // bytes per row
    uint32_t bitCount = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
};

// A CSurface or CTexture as the drawing contexts use it. The operations are those of
// the surface (Update, Clear, DrawSurface, Create) plus a whole-surface lock and a
// keyed copy between two surfaces.
class DCSurfaceLink {
public:
    virtual ~DCSurfaceLink() = default;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // The texture format type (0 ARGB1555, 1 ARGB4444, 2 RGB565, 4 ARGB8888); -1 for a
    // plain surface.
    virtual int GetTextureType() const = 0;
    virtual bool Create(uint32_t width, uint32_t height) = 0;
    // Waits for the surface; false when it cannot be locked.
    virtual bool Lock(DCLockedSurface& out) = 0;
    virtual void Unlock() = 0;
    // 32-bit ARGB pixels into a rectangle; pitch in pixels, 0 meaning width.
    virtual void Update(int x, int y, int width, int height, const uint32_t* pixels, int flag, int pitch) = 0;
    // colour as the system writes colours: red in the low byte.
    virtual void Clear(const DCRect* rect, uint32_t colour) = 0;
    virtual void DrawSurface(int x, int y, int width, int height, uint32_t colour) = 0;
    // Copies source's rectangle to (x, y), leaving out the source's key colour.
    virtual bool BltFastKeyed(int x, int y, DCSurfaceLink& source, const DCRect& sourceRect) = 0;
};

// ---- What DrawActMotion takes of a sprite and a motion --------------------------

// A palette image: its size and its pixels in the zero-run form.
struct DCSprImage {
    int width = 0;
    int height = 0;
    const uint8_t* coded = nullptr;
    size_t codedLength = 0;
};

class DCSpriteImages {
public:
    virtual ~DCSpriteImages() = default;
    // The palette image of that index; false when there is none.
    virtual bool GetPaletteImage(int index, DCSprImage& out) const = 0;
};

// The clip fields a context draws by.
struct DCClip {
    int32_t spriteIndex = -1;  // -1: no image
    int32_t mirror = 0;
    int32_t imageKind = 0;  // 0 palette image, 1 32-bit image
};

class DCMotionClips {
public:
    virtual ~DCMotionClips() = default;
    virtual int GetClipCount() const = 0;
    virtual DCClip GetClip(int index) const = 0;
};

// ---- The device context text is drawn through -----------------------------------

// A picture with the font selected into it and the text colour. Text is drawn
// without a background: only glyph pixels change.
class CTextDC {
public:
    // 32-bit pictures take the colour as 0x00RRGGBB; 16-bit ones pack it with the masks.
    void Attach(const tol::font::Picture& picture, uint32_t redMask = 0xFF0000, uint32_t greenMask = 0xFF00,
                uint32_t blueMask = 0xFF);
    void Detach();
    bool HasPicture() const { return m_picture.bits != nullptr; }
    // For a picture made on first use: called by a draw that finds none, to Attach it.
    void SetPictureMaker(std::function<void()> make) { m_makePicture = std::move(make); }

    // Returns the font selected before; a null font leaves the selection as it is and
    // returns null.
    FontHandle SelectFont(FontHandle font);
    FontHandle GetCurrentFont() const { return m_font; }
    // Puts back a font remembered from GetCurrentFont, null included.
    void RestoreFont(FontHandle font) { m_font = font; }
    // colour as the system writes colours (0x00BBGGRR); returns the previous one.
    uint32_t SetTextColor(uint32_t colour);
    uint32_t GetTextColor() const { return m_textColor; }

    void TextOut(int x, int y, std::u32string_view text);
    DCSize GetTextExtent(std::u32string_view text) const;

private:
    tol::font::Picture m_picture;
    std::function<void()> m_makePicture;
    uint32_t m_masks[3] = {0xFF0000, 0xFF00, 0xFF};
    FontHandle m_font = nullptr;
    uint32_t m_textColor = 0;
};

// Packs 8-bit channels into a pixel of the given masks.
uint32_t PackRgb(uint32_t red, uint32_t green, uint32_t blue, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

// How CopySprite puts a source rectangle down: at its target size (each target pixel
// takes the source pixel nearest to it, so half the size keeps every second one), only
// inside the clip box, each pixel multiplied by the tint.
struct DCSpriteCopy {
    int32_t sourceX = 0, sourceY = 0, width = 0, height = 0;
    int32_t targetWidth = 0, targetHeight = 0;
    bool mirror = false;
    // Target pixels outside it stay as they are.
    DCRect clip{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // 0xAARRGGBB; an alpha below 255 blends the pixel over what the target holds.
    uint32_t tint = 0xFFFFFFFF;
};

// ---- The contexts ---------------------------------------------------------------

class CDCTextWriter;

class CDC {
public:
    virtual ~CDC() = default;
    // Grows the target to at least width x height.
    virtual void Resize(int width, int height) = 0;
    // Hands the target's device context to the writer; false when there is none.
    virtual bool GetDC(CDCTextWriter& writer) = 0;
    virtual void ReleaseDC(CTextDC* dc) = 0;
    // 32-bit pixels, width per row; with colorKey, 0xFFFF00FF pixels are left out.
    virtual void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool colorKey) = 0;
    virtual void CopyRect(int x, int y, int width, int height, CDC* source) = 0;
    virtual void DrawActMotion(int x, int y, const DCSpriteImages* sprite, const DCMotionClips* motion,
                               const uint32_t* palette) = 0;
    virtual void CopySurface(int x, int y, DCSurfaceLink* source, int sourceX, int sourceY, int width, int height,
                             bool mirror, int repeatX, int repeatY) = 0;
    virtual void CopySprite(int x, int y, DCSurfaceLink* source, const DCSpriteCopy& copy) = 0;
    // colour 0xAABBGGRR; the whole target for a null rectangle.
    virtual void FillRect(const DCRect* rect, uint32_t colour) = 0;
    virtual void DrawToScreen(int x, int y, int width, int height, uint32_t colour) = 0;

protected:
    static void HandDC(CDCTextWriter& writer, CTextDC* dc);
};

class CDCBitmap : public CDC {
public:
    CDCBitmap(int width, int height);
    // A picture filled with colour (as FillRect takes it) from the start.
    CDCBitmap(int width, int height, uint32_t colour);
    ~CDCBitmap() override;
    CDCBitmap(const CDCBitmap&) = delete;
    CDCBitmap& operator=(const CDCBitmap&) = delete;

    void Resize(int width, int height) override;
    bool GetDC(CDCTextWriter& writer) override;
    void ReleaseDC(CTextDC* dc) override;
    void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool colorKey) override;
    void CopyRect(int x, int y, int width, int height, CDC* source) override;
    void DrawActMotion(int x, int y, const DCSpriteImages* sprite, const DCMotionClips* motion,
                       const uint32_t* palette) override;
    void CopySurface(int x, int y, DCSurfaceLink* source, int sourceX, int sourceY, int width, int height, bool mirror,
                     int repeatX, int repeatY) override;
    void CopySprite(int x, int y, DCSurfaceLink* source, const DCSpriteCopy& copy) override;
    void FillRect(const DCRect* rect, uint32_t colour) override;
    void DrawToScreen(int x, int y, int width, int height, uint32_t colour) override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // 0xAARRGGBB, top-down, width pixels per row; null when the picture could not be made.
    uint32_t* GetBits() { return Made() ? m_bits : nullptr; }
    const uint32_t* GetBits() const { return Made() ? m_bits : nullptr; }
    bool IsDirty() const { return m_dirty; }
    // The tiles in row-major order (bands of 256 rows, left to right); a null entry is
    // a tile whose texture could not be made.
    const std::vector<std::unique_ptr<DCSurfaceLink>>& GetTiles() const { return m_tiles; }

private:
    // A picture of that size whose pixels are all fill once made.
    void MakeDib(int width, int height, uint32_t fill);
    // Makes the pixels on first use; false when there are none. Windows made and made
    // again in a burst of server packets mostly go before anything draws into them.
    bool Made() const;
    void RefreshTiles();
    void Put(int x, int y, uint32_t pixel) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_bits[static_cast<size_t>(y) * m_width + x] = pixel;
    }

    int32_t m_width = 0;
    int32_t m_height = 0;
    mutable CTextDC m_memDC;
    mutable std::unique_ptr<uint32_t[]> m_dib;
    mutable uint32_t* m_bits = nullptr;
    mutable bool m_toMake = false;
    uint32_t m_fill = 0;
    bool m_dirty = false;
    std::vector<std::unique_ptr<DCSurfaceLink>> m_tiles;
    // Windows that draw themselves again every frame mostly draw the same picture:
    // what the tiles were last given, kept from a picture's second refresh on, lets a
    // refresh pass over the tiles whose pixels did not change.
    std::unique_ptr<uint32_t[]> m_shown;
    int m_refreshes = 0;
};

class CDCSurface : public CDC {
public:
    // Over an existing surface, which the context then owns; its size is the surface's.
    explicit CDCSurface(std::unique_ptr<DCSurfaceLink> surface);
    // Over a new off-screen surface (LinkOffscreenSurface); none for an empty size.
    CDCSurface(int width, int height);
    ~CDCSurface() override;
    CDCSurface(const CDCSurface&) = delete;
    CDCSurface& operator=(const CDCSurface&) = delete;

    void Resize(int width, int height) override;
    bool GetDC(CDCTextWriter& writer) override;
    void ReleaseDC(CTextDC* dc) override;
    void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool colorKey) override;
    void CopyRect(int x, int y, int width, int height, CDC* source) override;
    // A surface context draws no sprite motions.
    void DrawActMotion(int, int, const DCSpriteImages*, const DCMotionClips*, const uint32_t*) override {}
    void CopySurface(int x, int y, DCSurfaceLink* source, int sourceX, int sourceY, int width, int height, bool mirror,
                     int repeatX, int repeatY) override;
    // Text goes straight onto the render target; sprites are drawn into window pictures.
    void CopySprite(int, int, DCSurfaceLink*, const DCSpriteCopy&) override {}
    void FillRect(const DCRect* rect, uint32_t colour) override;
    void DrawToScreen(int x, int y, int width, int height, uint32_t colour) override;

    DCSurfaceLink* GetSurface() const { return m_surface.get(); }

private:
    std::unique_ptr<DCSurfaceLink> m_surface;
    CTextDC m_dc;
    bool m_locked = false;
};
