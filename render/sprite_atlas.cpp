#include "render/sprite_atlas.h"

#include <algorithm>

#include "app/globals.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace {

constexpr int kOversizeList = kAtlasClassCount;

int ListOf(const SpriteImageRef& image) {
    if (image.width > kAtlasSize || image.height > kAtlasSize) return kOversizeList;
    return SpriteAtlasClass(image.width, image.height);
}

bool Idle(uint32_t now, uint32_t lastUse, uint32_t limit) {
    return tol::os::TimeDiff(now, lastUse) > static_cast<int32_t>(limit);
}

void CopyUv(const CSpriteCell& cell, float* uv) {
    if (!uv) return;
    uv[0] = cell.leftU;
    uv[1] = cell.topV;
    uv[2] = cell.rightU;
    uv[3] = cell.bottomV;
}

// The atlas's texture goes back to the pool when it came from there (pool textures
// stay locked), else it is deleted.
void DropAtlas(CSpriteAtlas& atlas, std::vector<CTexture*>& pool) {
    if (!atlas.texture) return;
    if (atlas.texture->GetLockCnt() != 0)
        pool.push_back(atlas.texture);
    else
        delete atlas.texture;
    atlas.texture = nullptr;
}

}  // namespace

int SpriteSizeClass(int size) {
    if (size <= 32) return 0;
    if (size <= 64) return 1;
    if (size <= 128) return 2;
    return 3;
}

int SpriteAtlasClass(int width, int height) { return 4 * SpriteSizeClass(width) + SpriteSizeClass(height); }

int SpriteCellSize(int sizeClass) { return 32 << std::clamp(sizeClass, 0, 3); }

CTexture* CRenderer::FindSpriteTexture(const SpriteImageRef& image, const uint32_t* palette, float* uv) {
    const uint32_t now = tol::os::timeGetTime();
    for (CSpriteAtlas& atlas : m_atlases[ListOf(image)]) {
        for (CSpriteCell& cell : atlas.cells) {
            if (cell.image != image.id || cell.palette != palette || !cell.image) continue;
            cell.lastUse = now;
            atlas.lastUse = now;
            CopyUv(cell, uv);
            return atlas.texture;
        }
    }
    return nullptr;
}

CSpriteAtlas* CRenderer::NewAtlas(int list, const SpriteImageRef& image) {
    CSpriteAtlas atlas;
    if (list == kOversizeList) {
        // An image larger than the largest cell gets a texture of its own.
        atlas.single = true;
        atlas.texture = g_texMgr.CreateTexture(image.width, image.height, TF_ARGB1555, nullptr);
        atlas.cellWidth = atlas.texture ? static_cast<int>(atlas.texture->m_width) : image.width;
        atlas.cellHeight = atlas.texture ? static_cast<int>(atlas.texture->m_height) : image.height;
        atlas.cellsPerRow = atlas.rows = 1;
    } else {
        if (!m_texturePool.empty()) {
            atlas.texture = m_texturePool.back();
            m_texturePool.pop_back();
        } else {
            atlas.texture = g_texMgr.CreateTexture(kAtlasSize, kAtlasSize, TF_ARGB1555, nullptr);
        }
        atlas.cellWidth = SpriteCellSize(list / 4);
        atlas.cellHeight = SpriteCellSize(list % 4);
        atlas.cellsPerRow = kAtlasSize / atlas.cellWidth;
        atlas.rows = kAtlasSize / atlas.cellHeight;
    }
    if (!atlas.texture) return nullptr;
    atlas.texture->Clear(nullptr, 0);
    const float texW = static_cast<float>(atlas.texture->m_width), texH = static_cast<float>(atlas.texture->m_height);
    for (int row = 0; row < atlas.rows; ++row)
        for (int col = 0; col < atlas.cellsPerRow; ++col) {
            CSpriteCell cell;
            cell.x = col * atlas.cellWidth;
            cell.y = row * atlas.cellHeight;
            cell.leftU = static_cast<float>(cell.x) / texW;
            cell.topV = static_cast<float>(cell.y) / texH;
            atlas.cells.push_back(cell);
        }
    m_atlases[list].push_back(std::move(atlas));
    return &m_atlases[list].back();
}

CTexture* CRenderer::AddSpriteTexture(const SpriteImageRef& image, const uint32_t* palette, float* uv) {
    const int list = ListOf(image);
    const uint32_t now = tol::os::timeGetTime();
    const uint32_t cellIdle = g_resPurgeTime / 4;
    CSpriteAtlas* atlas = nullptr;
    CSpriteCell* cell = nullptr;
    for (CSpriteAtlas& a : m_atlases[list]) {
        // A texture of its own holds only images that fit it.
        if (a.single && (image.width > a.cellWidth || image.height > a.cellHeight)) continue;
        for (CSpriteCell& c : a.cells) {
            // A cell that never held an image is free whatever the clock says.
            if (!c.image || Idle(now, c.lastUse, cellIdle)) {
                atlas = &a;
                cell = &c;
                break;
            }
        }
        if (cell) break;
    }
    if (!cell) {
        atlas = NewAtlas(list, image);
        if (!atlas) return nullptr;
        cell = &atlas->cells.front();
    }
    const float texW = static_cast<float>(atlas->texture->m_width), texH = static_cast<float>(atlas->texture->m_height);
    cell->image = image.id;
    cell->palette = palette;
    cell->rightU = static_cast<float>(cell->x + image.width) / texW;
    cell->bottomV = static_cast<float>(cell->y + image.height) / texH;
    if (atlas->single) {
        // A texture held to the device's largest size shows what fits of the image.
        cell->rightU = std::min(cell->rightU, 1.0f);
        cell->bottomV = std::min(cell->bottomV, 1.0f);
    }
    if (g_serviceType == 10) {
        if (image.width > 64) cell->rightU -= 0.005f;
        if (image.height > 64) cell->bottomV -= 0.005f;
    }
    atlas->texture->UploadSprite(cell->x, cell->y, atlas->cellWidth, atlas->cellHeight, image, palette);
    cell->lastUse = now;
    atlas->lastUse = now;
    CopyUv(*cell, uv);
    return atlas->texture;
}

void CRenderer::PurgeSpriteTextures() {
    const uint32_t now = tol::os::timeGetTime();
    for (auto& list : m_atlases) {
        for (auto it = list.begin(); it != list.end();) {
            if (Idle(now, it->lastUse, g_resPurgeTime)) {
                DropAtlas(*it, m_texturePool);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void CRenderer::ReleaseSpriteTextures() {
    for (auto& list : m_atlases) {
        for (CSpriteAtlas& atlas : list) DropAtlas(atlas, m_texturePool);
        list.clear();
    }
}

void CRenderer::CreateTexturePool() {
    for (int i = 0; i < kTexturePoolSize; ++i) {
        CTexture* texture = g_texMgr.CreateTexture(kAtlasSize, kAtlasSize, TF_ARGB1555, nullptr);
        if (!texture) continue;
        m_texturePool.push_back(texture);
        texture->Lock();
    }
}

void CRenderer::DestroyTexturePool() {
    for (CTexture* texture : m_texturePool) {
        texture->Unlock();
        delete texture;
    }
    m_texturePool.clear();
}
