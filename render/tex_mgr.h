// The texture manager (g_texMgr): bitmap file names to textures. A texture is loaded
// through the resource manager on first use, kept under its name and purged when it
// has been idle; a name that does not load gives a transparent 1 x 1 texture, kept
// like any other, so callers never see null. The manager has a lock of its own: the
// world's model loader fetches textures from its thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/gfx/gfx.h"

class CTexture;

// Idle time after which unlocked textures, resources and sprite atlases go (ms).
extern uint32_t g_resPurgeTime;

class CTexMgr {
public:
    CTexMgr() = default;
    ~CTexMgr();
    CTexMgr(const CTexMgr&) = delete;
    CTexMgr& operator=(const CTexMgr&) = delete;

    // flag: black is transparent too. Never null.
    CTexture* GetTexture(const char* name, int flag);
    // The cached texture or null; never loads.
    CTexture* FindTexture(const char* name);
    // A new texture from the bitmap resource of that name, or a 1 x 1 transparent one;
    // null only when no texture object could be made.
    CTexture* LoadTexture(const char* name, int flag);
    CTexture* CreateTexture(int width, int height, int formatType, tol::gfx::SurfacePtr surface);
    // A texture of width / g_textureDivisor x height / g_textureDivisor filled from the
    // whole picture (sampled down).
    CTexture* CreateTextureFromBits(int width, int height, const uint32_t* pixels, int formatType, int flag);
    // Deletes a texture of the map unless it is locked or the default texture.
    void ReleaseTexture(CTexture* texture);
    void DestroyAllTextures();
    // Every unlocked texture idle for longer than g_resPurgeTime.
    void PurgeUnusedTextures();
    // Re-makes every texture from its bitmap at the current texture detail.
    void ReloadTextures();

    size_t Count() const;

private:
    // Keys compare as unsigned bytes, case-sensitive: std::string's order.
    std::map<std::string, CTexture*> m_textures;
    mutable std::recursive_mutex m_lock;
};

extern CTexMgr g_texMgr;
