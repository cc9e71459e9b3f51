// Surfaces and textures as the drawing contexts take them: CSurfaceLink puts a
// CSurface (or CTexture) behind the contexts' surface interface.
#pragma once

#include <memory>

#include "render/dc.h"
#include "render/surface.h"

class CSurfaceLink final : public DCSurfaceLink {
public:
    explicit CSurfaceLink(std::unique_ptr<CSurface> surface) : m_surface(std::move(surface)) {}
    CSurface* Get() const { return m_surface.get(); }

    uint32_t GetWidth() const override { return m_surface->m_width; }
    uint32_t GetHeight() const override { return m_surface->m_height; }
    int GetTextureType() const override;
    bool Create(uint32_t width, uint32_t height) override;
    bool Lock(DCLockedSurface& out) override;
    void Unlock() override;
    void Update(int x, int y, int width, int height, const uint32_t* pixels, int flag, int pitch) override {
        m_surface->Update(x, y, width, height, pixels, flag, pitch);
    }
    void Clear(const DCRect* rect, uint32_t colour) override;
    void DrawSurface(int x, int y, int width, int height, uint32_t colour) override {
        m_surface->DrawSurface(x, y, width, height, colour);
    }
    bool BltFastKeyed(int x, int y, DCSurfaceLink& source, const DCRect& sourceRect) override;

private:
    std::unique_ptr<CSurface> m_surface;
};

// The render target behind a drawing context (text straight onto the back buffer).
std::unique_ptr<CSurfaceLink> LinkRenderTarget();

// A type 0 (ARGB1555) texture of a tile's size from the texture manager, for
// CDCBitmap; null when the device makes none.
std::unique_ptr<DCSurfaceLink> LinkTileTexture(int width, int height);
// A new off-screen surface of a size.
std::unique_ptr<DCSurfaceLink> LinkOffscreenSurface(int width, int height);
