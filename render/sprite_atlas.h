// The sprite atlases of the renderer: palette sprite images uploaded into cells of
// shared 256 x 256 textures, one list of atlases per size class, found again by the
// identity of the image and its palette. A cell idle for a quarter of the purge time
// takes a new image; an atlas idle for the whole purge time is dropped, its texture
// going back to the pool of pre-made textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CTexture;
struct SpriteImageRef;
struct CSpriteAtlas;
struct CSpriteCell;

inline constexpr int kAtlasSize = 256;
inline constexpr int kAtlasClassCount = 16;
inline constexpr int kTexturePoolSize = 50;

struct CSpriteCell {
    const void* image = nullptr;        // identity only
    const uint32_t* palette = nullptr;  // identity only
    uint32_t lastUse = 0;
    float leftU = 0, topV = 0, rightU = 0, bottomV = 0;
    int x = 0, y = 0;
};

struct CSpriteAtlas {
    CTexture* texture = nullptr;
    int cellsPerRow = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<CSpriteCell> cells;
    uint32_t lastUse = 0;
    // Made for one image larger than the largest cell: its texture is its own.
    bool single = false;
};

// Width or height class: up to 32 -> 0, 33..64 -> 1, 65..128 -> 2, above -> 3.
int SpriteSizeClass(int size);
// 4 x width class + height class.
int SpriteAtlasClass(int width, int height);
// 32, 64, 128 or 256 by a width or height class.
int SpriteCellSize(int sizeClass);

// Where the lookup last found an image with its palette: the first matching cell in
// the order the lists are walked. An entry is only a hint the lookup checks against
// the cell; a missing one sends it back to the walk. Beside the place an entry may keep
// the atlas, cell and texture it named, good while the atlases' layout generation it
// was stamped with holds (an atlas made, dropped or released changes it).
class SpriteCellIndex {
public:
    struct Key {
        const void* image = nullptr;
        const uint32_t* palette = nullptr;
        int list = 0;
        bool operator==(const Key&) const = default;
    };
    struct Place {
        uint32_t atlas = 0;
        uint32_t cell = 0;
        // Set by the lookup; read only while `generation` is the atlases' own.
        uint32_t generation = 0;
        CSpriteAtlas* atlasAt = nullptr;
        CSpriteCell* cellAt = nullptr;
        CTexture* texture = nullptr;
    };

    Place* Find(const Key& key) {
        if (m_count == 0) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.key == key) return &slot.place;
            if (!slot.key.image) return nullptr;
        }
    }
    const Place* Find(const Key& key) const { return const_cast<SpriteCellIndex*>(this)->Find(key); }
    void Set(const Key& key, Place place);
    void Erase(const Key& key);
    // Drops the entry of key only when it names place.
    void EraseAt(const Key& key, Place place);
    void Clear();
    size_t Size() const { return m_count; }

private:
    struct Slot {
        Key key;  // a null image marks an empty slot
        Place place;
    };
    size_t Home(const Key& key) const {
        const uint64_t h = (reinterpret_cast<uintptr_t>(key.image) ^ (reinterpret_cast<uintptr_t>(key.palette) << 7) ^
                            static_cast<uint64_t>(key.list)) *
                           0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> m_shift);
    }
    size_t SlotOf(const Key& key) const;  // the key's slot or the empty one ending its run
    void Grow();
    void EraseSlot(size_t hole);

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    size_t m_mask = 0;
    int m_shift = 63;
};
