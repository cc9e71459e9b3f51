#include "render/tex_mgr.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "platform/os/clock.h"
#include "render/3d_device.h"
#include "render/render_seams.h"
#include "render/texture.h"

uint32_t g_resPurgeTime = CResMgr::kPurgeTime;
CTexMgr g_texMgr;

namespace {

// The key a texture is kept under: its own name field, which holds at most 255
// characters. Looking a longer name up by its whole length would never find the
// texture it made and would load it again on every call.
std::string KeyOf(const char* name) {
    std::string key = name ? name : "";
    if (key.size() > kTextureNameSize - 1) key.resize(kTextureNameSize - 1);
    return key;
}

// Lends the pixels of the bitmap file of that name to use; false when there are none.
// Only the bitmap types are fetched: a model naming its own file as a texture would
// otherwise load itself again from inside its own load, without end.
bool IsBitmapName(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    std::string ext(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "bmp" || ext == "tga" || ext == "jpg";
}

bool UseBitmap(const char* name, const std::function<void(const RenderBitmap&)>& use) {
    const auto& useBitmap = GetRenderResourceSeam().useBitmap;
    return IsBitmapName(name) && useBitmap && useBitmap(name, use);
}

int Divisor() { return g_textureDivisor == 2 || g_textureDivisor == 4 ? g_textureDivisor : 1; }

}  // namespace

CTexMgr::~CTexMgr() { DestroyAllTextures(); }

CTexture* CTexMgr::GetTexture(const char* name, int flag) {
    const std::string key = KeyOf(name);
    {
        std::lock_guard lock(m_lock);
        auto it = m_textures.find(key);
        if (it != m_textures.end() && it->second) {
            it->second->StampLastUse(tol::os::timeGetTime());
            return it->second;
        }
    }
    // Loaded outside the lock: the loading thread holds the resource manager's lock
    // when it asks for a texture, and loading takes that lock here.
    CTexture* texture = LoadTexture(name, flag);
    if (!texture) return &g_defaultTexture;
    texture->SetName(key.c_str());
    texture->StampLastUse(tol::os::timeGetTime());
    std::lock_guard lock(m_lock);
    auto [it, inserted] = m_textures.try_emplace(key, texture);
    if (!inserted) {
        // The other thread loaded the same name meanwhile; its texture stays.
        delete texture;
        texture = it->second;
        texture->StampLastUse(tol::os::timeGetTime());
    }
    return texture;
}

CTexture* CTexMgr::FindTexture(const char* name) {
    std::lock_guard lock(m_lock);
    auto it = m_textures.find(KeyOf(name));
    return it != m_textures.end() ? it->second : nullptr;
}

CTexture* CTexMgr::LoadTexture(const char* name, int flag) {
    CTexture* texture = nullptr;
    if (UseBitmap(name, [&](const RenderBitmap& bitmap) {
            texture = CreateTextureFromBits(bitmap.width, bitmap.height, bitmap.pixels,
                                            bitmap.alpha ? TF_ARGB4444 : TF_ARGB1555, flag);
        }))
        return texture;
    const uint32_t transparent = 0;
    return CreateTextureFromBits(1, 1, &transparent, TF_ARGB1555, flag);
}

CTexture* CTexMgr::CreateTexture(int width, int height, int formatType, tol::gfx::SurfacePtr surface) {
    const auto w = static_cast<uint32_t>(width > 0 ? width : 0), h = static_cast<uint32_t>(height > 0 ? height : 0);
    if (surface) return new (std::nothrow) CTexture(w, h, formatType, std::move(surface));
    return new (std::nothrow) CTexture(w, h, formatType);
}

CTexture* CTexMgr::CreateTextureFromBits(int width, int height, const uint32_t* pixels, int formatType, int flag) {
    const int div = Divisor();
    CTexture* texture = CreateTexture(width / div, height / div, formatType, nullptr);
    if (texture) texture->Update(0, 0, width, height, pixels, flag, 0);
    return texture;
}

void CTexMgr::ReleaseTexture(CTexture* texture) {
    if (!texture || texture == &g_defaultTexture || texture->GetLockCnt() != 0) return;
    {
        std::lock_guard lock(m_lock);
        auto it = m_textures.find(texture->m_name);
        if (it != m_textures.end() && it->second == texture) m_textures.erase(it);
    }
    delete texture;
}

void CTexMgr::DestroyAllTextures() {
    std::lock_guard lock(m_lock);
    for (auto& [name, texture] : m_textures) delete texture;
    m_textures.clear();
}

void CTexMgr::PurgeUnusedTextures() {
    {
        std::lock_guard lock(m_lock);
        const uint32_t now = tol::os::timeGetTime();
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            CTexture* t = it->second;
            if (t && t->GetLockCnt() == 0 &&
                tol::os::TimeDiff(now, t->GetLastUse()) > static_cast<int32_t>(g_resPurgeTime)) {
                delete t;
                it = m_textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (g_3dDevice.m_d3d) g_3dDevice.m_d3d->EvictManagedTextures();
}

void CTexMgr::ReloadTextures() {
    // Textures are deleted only on this (the main) thread, so the snapshot stays
    // valid while the bitmaps load outside the lock.
    std::vector<CTexture*> textures;
    {
        std::lock_guard lock(m_lock);
        for (auto& [name, texture] : m_textures)
            if (texture) textures.push_back(texture);
    }
    const int div = Divisor();
    for (CTexture* texture : textures)
        UseBitmap(texture->m_name, [&](const RenderBitmap& bitmap) {
            texture->Create(static_cast<uint32_t>(bitmap.width / div), static_cast<uint32_t>(bitmap.height / div),
                            texture->m_formatType);
            texture->Update(0, 0, bitmap.width, bitmap.height, bitmap.pixels, 0, 0);
        });
}

size_t CTexMgr::Count() const {
    std::lock_guard lock(m_lock);
    return m_textures.size();
}
