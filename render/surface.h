// Pictures the client shows: a CSurface is a plain system-memory surface in the
// screen format, blitted to the screen with magenta as its colour key; CTexture
// (texture.h) is drawn as a textured quad instead; CSurfaceWallpaper holds a
// background too large for a texture and scales whatever it is given to its size.
// Pixels come in as 32-bit 0xAARRGGBB arrays; magenta (0xFF00FF) marks transparency.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx.h"

struct SurfaceRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class CSurface {
public:
    // Adopts an existing surface.
    CSurface(uint32_t width, uint32_t height, tol::gfx::SurfacePtr surface);
    // A new plain surface (CSurface::Create).
    CSurface(uint32_t width, uint32_t height);
    virtual ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Copies 32-bit pixels into a rectangle; pitch in pixels, 0 meaning width. flag:
    // textures also make black transparent.
    virtual void Update(int x, int y, int width, int height, const uint32_t* pixels, int flag, int pitch);
    // colour as GDI writes it: 0x00BBGGRR. The whole surface for a null rectangle.
    virtual void Clear(const SurfaceRect* rect, uint32_t colour);
    // The top-left width x height at (x, y) of the screen, 1:1, magenta left out.
    virtual void DrawSurface(int x, int y, int width, int height, uint32_t colour);
    // The whole surface stretched over the screen rectangle (0, 0, width, height).
    virtual void DrawSurfaceStretch(int x, int y, int width, int height);

    // Width and height rounded up to multiples of 4; a plain surface in the screen
    // format keyed on magenta.
    bool Create(uint32_t width, uint32_t height);

    // Copies source's rectangle to (x, y) leaving out the source's colour key; clipped
    // to both surfaces.
    bool BltFastKeyed(int x, int y, CSurface& source, const SurfaceRect& sourceRect);

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    const tol::gfx::SurfacePtr& GetSurface() const { return m_surface; }

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    tol::gfx::SurfacePtr m_surface;

protected:
    // For textures, which make their surface themselves.
    CSurface() = default;
};

class CSurfaceWallpaper : public CSurface {
public:
    CSurfaceWallpaper(uint32_t width, uint32_t height);
    ~CSurfaceWallpaper() override;

    // The picture goes through a plain surface of its own size and is stretched over
    // the whole wallpaper.
    void Update(int x, int y, int width, int height, const uint32_t* pixels, int flag, int pitch) override;
};
