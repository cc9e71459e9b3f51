// Surfaces and textures as the drawing contexts and the sprite resource take them:
// CSurfaceLink puts a CSurface (or CTexture) behind the contexts' surface interface,
// and the renderer installs the services through which contexts and sprites make
// their textures and off-screen surfaces.
#pragma once

#include <memory>

#include "render/dc.h"
#include "render/surface.h"
#include "resource/spr_res.h"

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

struct RenderServices {
    DCServices dc;
    SprTextureService sprite;
};
// Installs tile textures and off-screen surfaces for the drawing contexts and the
// textures of 32-bit sprite images; returns what was installed before.
RenderServices InstallRenderServices();
void RestoreRenderServices(const RenderServices& previous);
