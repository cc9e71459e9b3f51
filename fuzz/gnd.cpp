// Ground mesh files. Whatever loads has sections that fit the image, and every record
// the ground object can ask for is read inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "resource/gnd_res.h"

// Loads the input as a ground mesh, then reads back its names, lightmaps, surfaces and cells, also
// asking just outside the tables, where the answer must be a refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGndRes gnd;
    if (!gnd.Read(data, size)) return 0;
    if (gnd.m_texNameTable.size() != static_cast<size_t>(gnd.m_numTexture)) std::abort();
    // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits and pass.
    if (static_cast<uint64_t>(gnd.m_width) * static_cast<uint64_t>(gnd.m_height) * CGndRes::kCellSize > size)
        std::abort();
    for (int i = 0; i < gnd.m_numTexture; ++i) (void)gnd.GetTextureName(i);
    uint8_t lightmap[CGndRes::kLightmapSize];
    unsigned sum = 0;
    for (int i = -1; i <= gnd.m_numLightmap; ++i) {
        const bool got = gnd.GetLightmap(i, lightmap);
        if (got && (i < 0 || i >= gnd.m_numLightmap)) std::abort();
        sum += lightmap[0];
    }
    GndSurface surface;
    // With 3 surfaces, 0 to 2 must succeed while -1 and 3 must fail.
    for (int i = -1; i <= gnd.m_numSurface; ++i)
        if (gnd.GetSurface(i, surface) != (i >= 0 && i < gnd.m_numSurface)) std::abort();
    GndCell cell;
    for (int y = 0; y < gnd.m_height; ++y)
        for (int x = 0; x < gnd.m_width; ++x) {
            if (!gnd.GetCell(x, y, cell)) std::abort();
            // A cell may name a surface that doesn't exist, so a refusal is accepted here.
            if (gnd.GetSurface(cell.topSurface, surface)) sum += surface.lightmapIndex;
        }
    if (gnd.GetCell(gnd.m_width, 0, cell) || gnd.GetCell(0, gnd.m_height, cell)) std::abort();
    // The volatile store keeps the summed reads from being optimised away.
    [[maybe_unused]] static volatile unsigned s_sink;
    s_sink = sum;
    return 0;
}
