// The sprite atlases of the renderer: palette sprite images uploaded into cells of
// shared 256 x 256 textures, one list of atlases per size class, found again by the
// identity of the image and its palette. A cell idle for a quarter of the purge time
// takes a new image; an atlas idle for the whole purge time is dropped, its texture
// going back to the pool of pre-made textures.
#pragma once

#include <cstdint>
#include <vector>

class CTexture;
struct SpriteImageRef;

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
