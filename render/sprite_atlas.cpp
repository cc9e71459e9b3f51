/*
 * Packs sprite images into cells of shared textures and finds them again for drawing.
 * FindSpriteTexture tries a small table of recent hits, then the hash index, then a walk over the
 * cells; null means the image is not held, and AddSpriteTexture puts it into an idle cell or a new
 * atlas. PurgeSpriteTextures drops atlases unused for too long. The lookups keep raw pointers into
 * the atlas lists, so adding or dropping an atlas must change the generation, and reusing a cell
 * must change the found stamp.
 */
#include "render/sprite_atlas.h"

#include <algorithm>
#include <bit>

#include "app/globals.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace {

// The list after the size classes, so m_atlases has kAtlasClassCount + 1 entries.
constexpr int kOversizeList = kAtlasClassCount;

int ListOf(const SpriteImageRef& image) {
    if (image.width > kAtlasSize || image.height > kAtlasSize) return kOversizeList;
    return SpriteAtlasClass(image.width, image.height);
}

// Strictly longer than the limit: an entry idle for exactly that time is kept.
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

// Bounds are inclusive: 32 is class 0 and 33 is class 1.
int SpriteSizeClass(int size) {
    if (size <= 32) return 0;
    if (size <= 64) return 1;
    if (size <= 128) return 2;
    return 3;
}

// The class is also the list number, and NewAtlas takes it apart again. A 100 x 40 image has
// classes 2 and 1, so it goes to list 9, whose cells are 128 x 64.
int SpriteAtlasClass(int width, int height) { return 4 * SpriteSizeClass(width) + SpriteSizeClass(height); }

int SpriteCellSize(int sizeClass) { return 32 << std::clamp(sizeClass, 0, 3); }

// Returns the slot holding the key, or the empty slot where it would go. The loop ends only
// because Set keeps at least half the slots empty, and the table must not be empty itself.
size_t SpriteCellIndex::SlotOf(const Key& key) const {
    size_t i = Home(key);
    while (m_slots[i].key.image && !(m_slots[i].key == key)) i = (i + 1) & m_mask;
    return i;
}

void SpriteCellIndex::Set(const Key& key, Place place) {
    if (!key.image) return;
    // Keeps the table at most half full. The first entry finds no slots and makes 64; the 33rd (2
    // * 33 > 64) doubles them.
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Slot& slot = m_slots[SlotOf(key)];
    if (!slot.key.image) ++m_count;
    slot = {key, place};
}

void SpriteCellIndex::Erase(const Key& key) {
    if (m_count == 0 || !key.image) return;
    if (const size_t slot = SlotOf(key); m_slots[slot].key.image) EraseSlot(slot);
}

void SpriteCellIndex::EraseAt(const Key& key, Place place) {
    if (m_count == 0 || !key.image) return;
    const size_t slot = SlotOf(key);
    const Slot& s = m_slots[slot];
    // The same image may be indexed at another cell by now; that entry has to survive.
    if (s.key.image && s.place.atlas == place.atlas && s.place.cell == place.cell) EraseSlot(slot);
}

void SpriteCellIndex::EraseSlot(size_t hole) {
    const size_t mask = m_mask;
    // Linear probing without tombstones: the entries after the hole whose home lies
    // at or before it move back into it.
    for (size_t j = (hole + 1) & mask; m_slots[j].key.image; j = (j + 1) & mask) {
        const size_t home = Home(m_slots[j].key);
        // An entry stays if its home lies after the hole and up to j, counted round the end of the
        // table. With hole 5 and j 7, home 6 stays and home 4 moves. With hole 62 and j 1 of 64
        // slots, homes 63 and 0 stay and home 60 moves.
        const bool staysPut = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (staysPut) continue;
        m_slots[hole] = m_slots[j];
        hole = j;
    }
    m_slots[hole] = Slot{};
    --m_count;
}

void SpriteCellIndex::Clear() {
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_count = 0;
}

void SpriteCellIndex::Grow() {
    // The size must stay a power of two, since m_mask is the size less one: 64 slots give mask 63
    // and shift 58. Both are set before the entries go back in through Set, which needs them.
    std::vector<Slot> old(std::max<size_t>(64, 2 * m_slots.size()));
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    m_shift = 64 - std::countr_zero(m_slots.size());
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.key.image) Set(slot.key, slot.place);
}

// 0 is the generation of an entry set without pointers, so it is never the atlases' own.
void CRenderer::NewAtlasGeneration() {
    if (++m_atlasGeneration == 0) m_atlasGeneration = 1;
    // The recent hits hold pointers into the same lists, so they go stale together with the index
    // entries.
    NewSpriteFoundStamp();
}

// 0 is the stamp of a slot never filled.
void CRenderer::NewSpriteFoundStamp() {
    if (++m_spriteFoundStamp == 0) m_spriteFoundStamp = 1;
}

// Ordinary lookups share one clock reading per frame; fresh forces a new one, which later lookups
// in that frame then use.
uint32_t CRenderer::SpriteClock(bool fresh) {
    if (fresh || m_spriteClockFrame != m_frameCounter) {
        m_spriteClock = tol::os::timeGetTime();
        m_spriteClockFrame = m_frameCounter;
    }
    return m_spriteClock;
}

CTexture* CRenderer::FindSpriteTexture(const SpriteImageRef& image, const uint32_t* palette, float* uv) {
    const uint32_t now = SpriteClock(false);
    if (!image.id) return nullptr;
    // Each image and palette pair has one possible slot, and a colliding pair simply overwrites
    // it. The mask needs kSpriteFoundSlots to be a power of two.
    SpriteFound& found =
        m_spriteFound[((reinterpret_cast<uintptr_t>(image.id) >> 4) ^ (reinterpret_cast<uintptr_t>(palette) >> 2)) &
                      (kSpriteFoundSlots - 1)];
    // The stamp must match before the pointers in the slot may be followed. The size is compared
    // as well, because it decides which list the image belongs to.
    if (found.stamp == m_spriteFoundStamp && found.image == image.id && found.palette == palette &&
        found.width == image.width && found.height == image.height) {
        found.cell->lastUse = now;
        found.atlas->lastUse = now;
        CopyUv(*found.cell, uv);
        return found.texture;
    }
    const int list = ListOf(image);
    const SpriteCellIndex::Key key{image.id, palette, list};
    SpriteCellIndex::Place* place = m_cellIndex.Find(key);
    // Kept from the lookup before while no atlas was made or dropped since: the atlas and
    // cell have not moved, and the atlas keeps its texture.
    if (place && place->generation == m_atlasGeneration) {
        CSpriteCell* cell = place->cellAt;
        // AddSpriteTexture can give a cell to another image without changing the generation, so
        // the content is checked too.
        if (cell->image == image.id && cell->palette == palette) {
            cell->lastUse = now;
            place->atlasAt->lastUse = now;
            CopyUv(*cell, uv);
            found = {image.id,           palette, image.width,    image.height,
                     m_spriteFoundStamp, cell,    place->atlasAt, place->texture};
            return place->texture;
        }
    }
    std::vector<CSpriteAtlas>& atlases = m_atlases[list];
    CSpriteAtlas* atlas = nullptr;
    CSpriteCell* cell = nullptr;
    // The pointers are out of date but the numbers may still hold, as when another atlas was added
    // at the end. They are checked against the lists, and the pointers are then renewed.
    if (place && place->atlas < atlases.size()) {
        atlas = &atlases[place->atlas];
        cell = place->cell < atlas->cells.size() ? &atlas->cells[place->cell] : nullptr;
        if (cell && (cell->image != image.id || cell->palette != palette)) cell = nullptr;
    }
    if (cell) {
        *place = {place->atlas, place->cell, m_atlasGeneration, atlas, cell, atlas->texture};
    }
    // Last resort, a walk over the whole list; the hit is indexed so that the next lookup avoids
    // it.
    for (uint32_t a = 0; !cell && a < atlases.size(); ++a) {
        for (uint32_t c = 0; c < atlases[a].cells.size(); ++c) {
            CSpriteCell& candidate = atlases[a].cells[c];
            if (candidate.image != image.id || candidate.palette != palette) continue;
            atlas = &atlases[a];
            cell = &candidate;
            m_cellIndex.Set(key, {a, c, m_atlasGeneration, atlas, cell, atlas->texture});
            break;
        }
    }
    if (!cell) return nullptr;
    cell->lastUse = now;
    atlas->lastUse = now;
    CopyUv(*cell, uv);
    found = {image.id, palette, image.width, image.height, m_spriteFoundStamp, cell, atlas, atlas->texture};
    return atlas->texture;
}

CSpriteAtlas* CRenderer::NewAtlas(int list, const SpriteImageRef& image) {
    CSpriteAtlas atlas;
    if (list == kOversizeList) {
        // An image larger than the largest cell gets a texture of its own.
        atlas.single = true;
        atlas.texture = g_texMgr.CreateTexture(image.width, image.height, TF_ARGB1555, nullptr);
        // The texture may come out larger than asked for, and the cell takes its real size, so a
        // later image of up to that size can reuse it.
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
    // Nothing has been added to the list yet, so a failure leaves the atlases as they were.
    if (!atlas.texture) return nullptr;
    // A texture from the pool may still show the sprites of the atlas that used it before.
    atlas.texture->Clear(nullptr, 0);
    const float texW = static_cast<float>(atlas.texture->m_width), texH = static_cast<float>(atlas.texture->m_height);
    for (int row = 0; row < atlas.rows; ++row)
        for (int col = 0; col < atlas.cellsPerRow; ++col) {
            // Only the left and top coordinates are fixed by the grid; the right and bottom ones
            // depend on the image and are set in AddSpriteTexture.
            CSpriteCell cell;
            cell.x = col * atlas.cellWidth;
            cell.y = row * atlas.cellHeight;
            cell.leftU = static_cast<float>(cell.x) / texW;
            cell.topV = static_cast<float>(cell.y) / texH;
            atlas.cells.push_back(cell);
        }
    m_atlases[list].push_back(std::move(atlas));
    NewAtlasGeneration();  // the list may have moved
    // Valid only until the list changes again, because the vector may move its atlases.
    return &m_atlases[list].back();
}

// Does not look whether the image is already held, so call it after FindSpriteTexture has returned
// null. Returns null if no cell is free and no texture can be made.
CTexture* CRenderer::AddSpriteTexture(const SpriteImageRef& image, const uint32_t* palette, float* uv) {
    const int list = ListOf(image);
    const uint32_t now = SpriteClock(true);
    // Single cells are reused after a quarter of the time that drops a whole atlas: with
    // g_resPurgeTime at 60000, after more than 15000.
    const uint32_t cellIdle = g_resPurgeTime / 4;
    CSpriteAtlas* atlas = nullptr;
    CSpriteCell* cell = nullptr;
    SpriteCellIndex::Place place;
    for (uint32_t a = 0; a < m_atlases[list].size() && !cell; ++a) {
        CSpriteAtlas& candidate = m_atlases[list][a];
        // A texture of its own holds only images that fit it.
        if (candidate.single && (image.width > candidate.cellWidth || image.height > candidate.cellHeight)) continue;
        for (uint32_t c = 0; c < candidate.cells.size(); ++c) {
            CSpriteCell& free = candidate.cells[c];
            // A cell that never held an image is free whatever the clock says.
            if (!free.image || Idle(now, free.lastUse, cellIdle)) {
                atlas = &candidate;
                cell = &free;
                place = {a, c};
                break;
            }
        }
    }
    if (!cell) {
        atlas = NewAtlas(list, image);
        if (!atlas) return nullptr;
        cell = &atlas->cells.front();
        place = {static_cast<uint32_t>(m_atlases[list].size() - 1), 0};
    }
    // The image taken over is no longer here; the new one may also sit in a cell
    // walked before this one, so the next lookup walks to find which comes first.
    m_cellIndex.EraseAt({cell->image, cell->palette, list}, place);
    m_cellIndex.Erase({image.id, palette, list});
    // The recent hits do not check what their cell holds, so without a new stamp the old image
    // would be drawn with the new one's pixels.
    NewSpriteFoundStamp();
    const float texW = static_cast<float>(atlas->texture->m_width), texH = static_cast<float>(atlas->texture->m_height);
    // The index entry above is removed by the old image and palette, so the cell may change its
    // owner only after that.
    cell->image = image.id;
    cell->palette = palette;
    // The range ends at the image, not at the cell: 100 pixels in a cell at x = 128 of a 256-wide
    // texture end at 228 / 256, about 0.89.
    cell->rightU = static_cast<float>(cell->x + image.width) / texW;
    cell->bottomV = static_cast<float>(cell->y + image.height) / texH;
    if (atlas->single) {
        // A texture held to the device's largest size shows what fits of the image.
        cell->rightU = std::min(cell->rightU, 1.0f);
        cell->bottomV = std::min(cell->bottomV, 1.0f);
    }
    if (g_serviceType == ServiceType::Germany) {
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
    const uint32_t now = SpriteClock(true);
    bool dropped = false;
    for (auto& list : m_atlases) {
        for (auto it = list.begin(); it != list.end();) {
            // Each use of a cell also stamps its atlas, so an idle atlas has no cell in recent
            // use.
            if (Idle(now, it->lastUse, g_resPurgeTime)) {
                DropAtlas(*it, m_texturePool);
                it = list.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
    }
    if (dropped) {
        NewAtlasGeneration();  // the atlases after a dropped one moved up
        IndexSpriteCells();
    }
}

// The atlases after a dropped one moved up: every place is found again, the first
// cell of an image in walk order winning.
void CRenderer::IndexSpriteCells() {
    m_cellIndex.Clear();
    for (int list = 0; list <= kAtlasClassCount; ++list)
        for (uint32_t a = m_atlases[list].size(); a-- > 0;)
            for (uint32_t c = m_atlases[list][a].cells.size(); c-- > 0;) {
                const CSpriteCell& cell = m_atlases[list][a].cells[c];
                m_cellIndex.Set({cell.image, cell.palette, list}, {a, c});
            }
}

// Empties all lists; textures from the pool go back to it, ready for new atlases.
void CRenderer::ReleaseSpriteTextures() {
    for (auto& list : m_atlases) {
        for (CSpriteAtlas& atlas : list) DropAtlas(atlas, m_texturePool);
        list.clear();
    }
    NewAtlasGeneration();
    m_cellIndex.Clear();
}

void CRenderer::CreateTexturePool() {
    for (int i = 0; i < kTexturePoolSize; ++i) {
        CTexture* texture = g_texMgr.CreateTexture(kAtlasSize, kAtlasSize, TF_ARGB1555, nullptr);
        // A texture that cannot be made only leaves the pool smaller.
        if (!texture) continue;
        m_texturePool.push_back(texture);
        // The lock marks a texture as belonging to the pool: DropAtlas returns locked textures and
        // deletes the others.
        texture->Lock();
    }
}

// Frees only what is in the pool now. Textures lent to atlases come back through
// ReleaseSpriteTextures, which therefore has to run first.
void CRenderer::DestroyTexturePool() {
    for (CTexture* texture : m_texturePool) {
        texture->Unlock();
        delete texture;
    }
    m_texturePool.clear();
}
