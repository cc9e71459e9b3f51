/*
 * Adapts a CSurface to the interface the drawing contexts use, and makes such links for the render
 * target, for tile textures and for off-screen surfaces. Calls pass through to the held object,
 * with rectangles converted between the two types; where a texture behaves differently, a
 * dynamic_cast tells it apart. A link must hold a CSurface, since that pointer is used unchecked.
 */
#include "render/surface_link.h"

#include "render/3d_device.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

int CSurfaceLink::GetTextureType() const {
    const auto* texture = dynamic_cast<const CTexture*>(m_surface.get());
    return texture ? texture->m_formatType : -1;
}

// CSurface::Create is not virtual, so a texture has to be cast to reach its own Create, which gets
// the current format type again.
bool CSurfaceLink::Create(uint32_t width, uint32_t height) {
    if (auto* texture = dynamic_cast<CTexture*>(m_surface.get()))
        return texture->Create(width, height, texture->m_formatType);
    return m_surface->Create(width, height);
}

bool CSurfaceLink::Lock(DCLockedSurface& out) {
    // Cleared first, so a failed lock hands back an empty description instead of stale pointers.
    // After a success the caller must call Unlock.
    out = DCLockedSurface{};
    const tol::gfx::SurfacePtr& surface = m_surface->m_surface;
    tol::gfx::LockedRect lr;
    if (!surface || surface->Lock(nullptr, tol::gfx::LOCK_WAIT, lr) != tol::gfx::Result::Ok) return false;
    const tol::gfx::PixelFormat& f = surface->Format();
    out = DCLockedSurface{lr.bits, lr.pitch, f.bitCount, f.redMask, f.greenMask, f.blueMask, f.alphaMask};
    return true;
}

void CSurfaceLink::Unlock() {
    if (m_surface->m_surface) m_surface->m_surface->Unlock();
}

void CSurfaceLink::Clear(const DCRect* rect, uint32_t colour) {
    if (!rect) {
        m_surface->Clear(nullptr, colour);
        return;
    }
    const SurfaceRect r{rect->left, rect->top, rect->right, rect->bottom};
    m_surface->Clear(&r, colour);
}

bool CSurfaceLink::BltFastKeyed(int x, int y, DCSurfaceLink& source, const DCRect& sourceRect) {
    // The copy needs the CSurface behind the source, so another implementation of the interface is
    // refused.
    auto* src = dynamic_cast<CSurfaceLink*>(&source);
    if (!src) return false;
    return m_surface->BltFastKeyed(x, y, *src->Get(),
                                   SurfaceRect{sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom});
}

// The new CSurface takes a copy of the device's surface pointer, so drawing through the link lands
// on the render target itself.
std::unique_ptr<CSurfaceLink> LinkRenderTarget() {
    if (!g_3dDevice.m_renderTarget) return nullptr;
    return std::make_unique<CSurfaceLink>(std::make_unique<CSurface>(static_cast<uint32_t>(g_3dDevice.m_width),
                                                                     static_cast<uint32_t>(g_3dDevice.m_height),
                                                                     g_3dDevice.m_renderTarget));
}

std::unique_ptr<DCSurfaceLink> LinkTileTexture(int width, int height) {
    CTexture* texture = g_texMgr.CreateTexture(width, height, TF_ARGB1555, nullptr);
    if (!texture) return nullptr;
    // The manager keeps no record of this texture, so the link is its sole owner and deletes it.
    return std::make_unique<CSurfaceLink>(std::unique_ptr<CSurface>(texture));
}

// The link is returned even if the device could not make the surface; Lock then returns false.
std::unique_ptr<DCSurfaceLink> LinkOffscreenSurface(int width, int height) {
    return std::make_unique<CSurfaceLink>(
        std::make_unique<CSurface>(static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
}
