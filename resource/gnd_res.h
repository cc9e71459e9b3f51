// Ground meshes (.gnd, no folder prefix): the grid of cells of a map, each with four
// corner heights and up to three faces (its top, a wall toward the next row and one
// toward the next column), textured from a table of names and lit by 8 x 8 lightmaps.
// The resource keeps the whole file and records where each section starts; the
// ground object walks the sections through the checked accessors below.
#pragma once

#include "app/file/file.h"
#include "resource/res.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A face's texture placement, 40 bytes in the file.
struct GndSurface {
    float u[4] = {};  // corners 0..3
    float v[4] = {};
    int16_t textureIndex = 0;
    uint16_t lightmapIndex = 0;
    uint32_t color = 0;  // red in bits 16-23, green 8-15, blue 0-7
};

// A cell, 28 bytes in the file. Corners: 0 (x0, z0), 1 (x1, z0), 2 (x0, z1), 3 (x1, z1).
// A surface index outside the surface table (normally -1) means no face.
struct GndCell {
    float height[4] = {};
    int32_t topSurface = -1;
    int32_t frontSurface = -1;  // the wall along the z1 edge, toward row r + 1
    int32_t rightSurface = -1;  // the wall along the x1 edge, toward column c + 1
};

class CGndRes : public CRes {
public:
    // 64 intensities, then 64 red, green, blue triplets; texel (x, y) at y * 8 + x.
    static constexpr size_t kLightmapSize = 256;
    static constexpr size_t kIndexRecordSize = 16;
    static constexpr size_t kBlockSize = 40;
    static constexpr size_t kSurfaceSize = 40;
    static constexpr size_t kCellSize = 28;

    CGndRes() = default;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CGndRes>(); }
    // The file stays open, and its image in memory, until the resource goes.
    bool Load(const char* path) override;
    // The sections of a file image; the pointers below point into data, which must
    // outlive their use. false for a wrong magic or version or a section that does not
    // fit the bytes (nothing is reported: the world loader does that).
    bool Read(const uint8_t* data, size_t size);
    // Empties the name table and forgets the sections; the file image stays.
    void Reset() override;

    // The 256-byte record of a lightmap: copied in version 1.7, assembled from its four
    // blocks later. false, with zeros where nothing could be taken, for an index
    // outside the table or a record that names a block outside the blocks.
    bool GetLightmap(int index, uint8_t out[kLightmapSize]) const;
    // 64 samples of 5 bits, most significant bit first; each unpacks to sample << 3.
    static void UnpackLightmapBlock(const uint8_t block[kBlockSize], uint8_t samples[64]);
    // The inverse: each sample's top five bits.
    static void PackLightmapBlock(const uint8_t samples[64], uint8_t block[kBlockSize]);

    // false for an index outside the table (or no table).
    bool GetSurface(int index, GndSurface& out) const;
    // Cell (column x, row y); false outside the grid.
    bool GetCell(int x, int y, GndCell& out) const;
    // "" outside the table.
    const char* GetTextureName(int index) const;

    int32_t m_loaded = 0;  // 1 once the magic matched
    uint8_t m_verMajor = 0;
    uint8_t m_verMinor = 0;
    int32_t m_width = 0;  // cells
    int32_t m_height = 0;
    float m_zoom = 10.0f;  // world units per cell side
    int32_t m_numTexture = 0;
    int32_t m_numSurface = 0;
    int32_t m_numLightmap = 0;
    int32_t m_numLightmapBlock = 0;  // 1.8 and later
    // One name per slot, cut at its terminator or at the slot's end.
    std::vector<std::string> m_texNameTable;
    const uint8_t* m_lightmaps = nullptr;        // 1.7: 256-byte records
    const uint8_t* m_lightmapIndices = nullptr;  // 1.8 and later: four int32 block indices each
    const uint8_t* m_lightmapBlocks = nullptr;   // 1.8 and later: 40-byte blocks
    const uint8_t* m_surfaces = nullptr;
    const uint8_t* m_cells = nullptr;

private:
    CFile m_file;
};
