// The path search over arbitrary ground attribute grids, from and to arbitrary cells:
// a path found runs from the start cell to the goal one step at a time, its times
// rising, and the walker's place along it is asked for at times before, on and past
// it.
// Input: [start x, start y, goal x, goal y: 16-bit each][sub x, sub y][step time]
// [attribute file].
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "resource/attr_res.h"
#include "world/path_finder.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

int16_t At(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    constexpr size_t kHead = 11;
    if (size < kHead) return 0;
    C3dAttr grid;
    if (!grid.Read(data + kHead, size - kHead)) return 0;
    static CPathFinder finder;
    finder.m_grid = &grid;
    const int sx = At(data), sy = At(data + 2), gx = At(data + 4), gy = At(data + 6);
    const int subX = data[8] % 16, subY = data[9] % 16, step = data[10] + 1;
    CPathInfo path;
    if (finder.FindPath(1000, sx, sy, subX, subY, gx, gy, step, path)) {
        Check(!path.m_cells.empty());
        Check(path.m_cells.front().x == sx && path.m_cells.front().y == sy);
        Check(path.m_cells.back().x == gx && path.m_cells.back().y == gy);
        for (size_t i = 1; i < path.m_cells.size(); ++i) {
            const PathCell& a = path.m_cells[i - 1];
            const PathCell& b = path.m_cells[i];
            Check(std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && b.time >= a.time);
        }
        for (uint32_t t : {0u, 1000u, path.GetEndTime() / 2 + 500, path.GetEndTime(), path.GetEndTime() + 1}) {
            uint32_t arrival = 0;
            float x = 0, y = 0;
            path.GetPos(t, arrival, x, y);
        }
    }
    finder.Reset();
    finder.m_grid = nullptr;
    return 0;
}
