// Ground meshes built into the world's ground. Whatever the file holds, every cell's
// surfaces are the ground's own records, a texture or lightmap comes only from an
// index inside its table, and the queries over the grid stay inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/globals.h"
#include "model_fuzz.h"
#include "render/tex_mgr.h"
#include "resource/gnd_res.h"
#include "world/ground.h"

namespace {

// Null passes, since a cell may lack a surface. Any other pointer must lie from the first record
// up to, but not including, the end of m_surfaces.
bool Owns(const C3dGround15& g, const GroundSurface* s) {
    return !s || (s >= g.m_surfaces.data() && s < g.m_surfaces.data() + g.m_surfaces.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModelFuzzing();
    CGndRes gnd;
    if (!gnd.Read(data, size)) return 0;
    {
        // The input's length picks the mode: odd sizes build with lightmaps on, even ones with
        // them off.
        g_useLightmap = size % 2 ? 1 : 0;
        C3dGround15 ground;
        if (!ground.Build(gnd, {0, 1, 0}, {1, 1, 1}, {0.2f, 0.2f, 0.2f})) std::abort();
        if (ground.m_cells.size() != static_cast<size_t>(gnd.m_width) * static_cast<size_t>(gnd.m_height)) std::abort();
        const auto& slots = ground.m_lightmaps.m_slots;
        for (const GroundCell& c : ground.m_cells)
            for (const GroundSurface* s : {c.top, c.front, c.right}) {
                if (!Owns(ground, s)) std::abort();
                // A surface without a slot has no lightmap checks to pass. One with a slot must
                // point into this ground's slot table and carry that slot's texture.
                if (!s || !s->slot) continue;
                if (s->slot < slots.data() || s->slot >= slots.data() + slots.size()) std::abort();
                if (s->lightmap != s->slot->texture) std::abort();
            }
        ground.ComputeAttrCellColors();
        float lo = 0, hi = 0, r = 0, g = 0, b = 0;
        int rgb[3], q[4];
        // Both loops go one cell beyond the grid on each side, so a width of 10 is queried from -1
        // to 10.
        for (int y = -1; y <= ground.m_height; ++y)
            for (int x = -1; x <= ground.m_width; ++x) {
                ground.GetCellHeightRange(x, y, lo, hi);
                // Attribute and quarter coordinates run at two per ground cell, so x of -1 asks
                // for column -2 here and -1 in the next call.
                ground.GetAttrCellColor(2 * x, 2 * y + 1, r, g, b);
                ground.GetLightmapQuarterColor(2 * x + 1, 2 * y, q);
                ground.GetCellColor(static_cast<float>(x - ground.m_width / 2) * ground.m_zoom,
                                    static_cast<float>(y - ground.m_height / 2) * ground.m_zoom, rgb);
            }
        ground.GetRectHeightRange(CellRange{0, 0, ground.m_width - 1, ground.m_height - 1}, lo, hi);
        // The water values also come from the length: 27 bytes give 5 and 1, and a multiple of 5
        // gives -1 for the second.
        ground.SetWaterParams(0.0f, static_cast<int>(size % 11), static_cast<int>(size % 5) - 1, 50, 2, 1.0f);
        ground.ProcessWater();
    }
    // The ground's block has closed, so it is destroyed before the textures its slots point to.
    g_texMgr.DestroyAllTextures();
    return 0;
}
