// Ground attribute files: a grid that loads has a cell for every place, and every
// query (heights, ranges, rays, types) stays inside it, wherever it is asked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "resource/attr_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    C3dAttr gat;
    if (!gat.Read(data, size)) return 0;
    if (gat.m_cells.size() != static_cast<size_t>(gat.m_width) * static_cast<size_t>(gat.m_height)) std::abort();
    // Query points from the file's last bytes, so odd values (huge, negative, not a
    // number) come up as well as places on the grid.
    float p[8] = {};
    std::memcpy(p, data + size - (size < sizeof p ? size : sizeof p), size < sizeof p ? size : sizeof p);
    const float halfW = static_cast<float>(gat.m_width) * 2.5f, halfH = static_cast<float>(gat.m_height) * 2.5f;
    const float xs[] = {p[0], p[2], -halfW, halfW - 0.01f, 0, -halfW - 4.9f};
    const float zs[] = {p[1], p[3], -halfH, halfH - 0.01f, 0, -halfH - 4.9f};
    for (float x : xs)
        for (float z : zs) {
            gat.GetHeight(x, z);
            gat.GetAttr(x, z);
        }
    float lo = 0, hi = 0;
    gat.GetHeightRange(CellRect{-1, -1, gat.m_width, gat.m_height}, &lo, &hi);
    // Once a height below the start value was seen, the range holds it.
    if (lo != C3dAttr::kFar && !(lo <= hi)) std::abort();
    const ray3d ray{{p[4], p[5], p[6]}, {p[7], -1, 0.5f}};
    for (int y = -1; y <= gat.m_height && y < 8; ++y)
        for (int x = -1; x <= gat.m_width && x < 8; ++x) gat.IntersectRayCell(ray, x, y);
    return 0;
}
