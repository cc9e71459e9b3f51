// World, cell and sub-cell conversions over the current world's attribute map, the
// walk tests, the ground cell under the mouse and the packing of a cell.
#include <cmath>
#include <cstdlib>

#include "actor/map_objects.h"
#include "game/game_mode.h"
#include "platform/os/clock.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "resource/attr_res.h"
#include "world/path_finder.h"
#include "world/quad_tree.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// The neighbours a blocked cell falls back to, in the order they are tried.
constexpr int kNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};

// A missing world and a world without an attribute map both come out as null, so callers have one
// pointer to test.
const C3dAttr* AttrOf(const CWorld* world) { return world ? world->m_attr : nullptr; }

}  // namespace

// Adds half a turn, then counts 45-degree sectors, truncating instead of rounding: 0 and 44 both
// give 4, 45 gives 5, and 359 gives 539 / 45 = 11, which wraps to 3. Angles from -180 up give 0 to
// 7.
int AngleToDirection(float angle) { return ((static_cast<int>(angle) + 180) / 45) % 8; }

void Vec2Normalize(float v[2]) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    // Two equal points have no direction. The vector stays zero instead of turning into NaN, so
    // GetApproachCell then starts from the target's own cell.
    if (length == 0.0f) return;
    v[0] /= length;
    v[1] /= length;
}

// World zero lies at the middle of the map, so half the map size is added after dividing by the
// cell size. With zoom 5 and width 200, x = 12 gives 2.4 + 100, cell 102. Floor instead of a plain
// cast keeps points just outside the low edge at -1 rather than cell 0. The result is not limited
// to the map.
void CGameMode::WorldToCell(float x, float z, int* cx, int* cy) const {
    const C3dAttr* a = AttrOf(m_world);
    if (!a || a->m_zoom == 0) {
        *cx = *cy = 0;
        return;
    }
    const float size = static_cast<float>(a->m_zoom);
    *cx = static_cast<int>(std::floor(x / size + static_cast<float>(a->m_width / 2)));
    *cy = static_cast<int>(std::floor(z / size + static_cast<float>(a->m_height / 2)));
}

void CGameMode::WorldToSubCell(float x, float z, int* cx, int* cy, int* sx, int* sy) const {
    WorldToCell(x, z, cx, cy);
    const C3dAttr* a = AttrOf(m_world);
    if (!a || a->m_zoom == 0) {
        *sx = *sy = 0;
        return;
    }
    const float size = static_cast<float>(a->m_zoom);
    // The fraction of the cell already crossed, in sixteenths: 0.4 of a cell gives 6.4, so 6.
    // Float rounding can put the fraction slightly below 0 or at 1, and the modulo with its
    // correction keeps the result within 0 to 15.
    const auto sixteenth = [](float v) {
        int s = static_cast<int>(std::floor(v * 16.0f)) % 16;
        return s < 0 ? s + 16 : s;
    };
    *sx = sixteenth(static_cast<float>(a->m_width / 2) + x / size - static_cast<float>(*cx));
    *sy = sixteenth(static_cast<float>(a->m_height / 2) + z / size - static_cast<float>(*cy));
}

// Gives the centre of the cell, not its corner: with zoom 5 and width 200, cell 102 gives 5 * 2 +
// 2.5 = 12.5.
void CGameMode::CellToWorld(int cx, int cy, float* x, float* z) const {
    const C3dAttr* a = AttrOf(m_world);
    if (!a) {
        *x = *z = 0.0f;
        return;
    }
    const float size = static_cast<float>(a->m_zoom);
    *x = size * (static_cast<float>(cx) - static_cast<float>(a->m_width) * 0.5f) + size / 2.0f;
    *z = size * (static_cast<float>(cy) - static_cast<float>(a->m_height) * 0.5f) + size / 2.0f;
}

// Measures from the cell's low corner, so there is no half-cell offset as in CellToWorld: with
// zoom 5 and width 200, cell 102 and sub-cell 6 give 10 + 30 / 16 = 11.875.
void CGameMode::SubCellToWorld(int cx, int cy, int sx, int sy, float* x, float* z) const {
    const C3dAttr* a = AttrOf(m_world);
    if (!a) {
        *x = *z = 0.0f;
        return;
    }
    const float size = static_cast<float>(a->m_zoom);
    *x =
        (static_cast<float>(cx) - static_cast<float>(a->m_width) * 0.5f) * size + size * static_cast<float>(sx) / 16.0f;
    *z = (static_cast<float>(cy) - static_cast<float>(a->m_height) * 0.5f) * size +
         size * static_cast<float>(sy) / 16.0f;
}

// The range is a square, not a circle: a diagonal neighbour is within range 1.
bool CGameMode::IsInCellRange(int ax, int ay, int bx, int by, int range) {
    return std::abs(ax - bx) <= range && std::abs(ay - by) <= range;
}

// A cell without attributes, or no map at all, reports type 1, which IsBlockedCell also counts as
// blocked.
int CGameMode::GetCellType(int cx, int cy) const {
    const C3dAttr* a = AttrOf(m_world);
    const CAttrCell* cell = a ? a->GetCell(cx, cy) : nullptr;
    return cell ? cell->flag : 1;
}

bool CGameMode::IsBlockedCell(int cx, int cy) const {
    const C3dAttr* a = AttrOf(m_world);
    const CAttrCell* cell = a ? a->GetCell(cx, cy) : nullptr;
    return !cell || cell->flag == 1 || cell->flag == 5;
}

// Only the yes or no matters here; the path itself goes into a scratch object and is dropped. The
// search starts from the sub-cell as well as the cell.
bool CGameMode::FindPathTo(int fromX, int fromY, int fromSubX, int fromSubY, int toX, int toY) const {
    CPathInfo scratch;
    return g_pathFinder.FindPath(tol::os::timeGetTime(), fromX, fromY, fromSubX, fromSubY, toX, toY, 150, scratch);
}

// Scans the whole actor map on each call, so callers put cheaper tests first.
bool CGameMode::IsCellOccupied(int cx, int cy) const {
    for (const auto& [aid, cell] : m_actorCellMap)
        if (cell.x == cx && cell.y == cy) return true;
    return false;
}

// On failure none of the outputs is written. The cell pointers are required, while the sub-cell
// ones may be null.
bool CGameMode::GetPlayerCell(int* cx, int* cy, int* sx, int* sy) const {
    if (!m_world || !Player()) return false;
    int subX = 0, subY = 0;
    WorldToSubCell(Player()->m_pos.x, Player()->m_pos.z, cx, cy, &subX, &subY);
    if (sx) *sx = subX;
    if (sy) *sy = subY;
    return true;
}

// The path search comes after the cheap refusals. A cell the player is already walking to is
// refused too, so false does not always mean unreachable.
bool CGameMode::CanWalkTo(int cx, int cy) const {
    if (IsBlockedCell(cx, cy)) return false;
    int px, py, sx, sy;
    if (!GetPlayerCell(&px, &py, &sx, &sy)) return false;
    if (IsPlayerWalkingTo(cx, cy)) return false;
    return FindPathTo(px, py, sx, sy, cx, cy) && !IsCellOccupied(cx, cy);
}

// The wanted cell goes in through cx and cy and is replaced only on success. The search runs back
// from it towards the player, one cell at a time along the longer axis.
bool CGameMode::FindReachableCell(int* cx, int* cy) const {
    int px, py, sx, sy;
    if (!GetPlayerCell(&px, &py, &sx, &sy)) return false;
    const C3dAttr* a = AttrOf(m_world);
    const int dx = *cx - px, dy = *cy - py;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int steps = alongX ? std::abs(dx) : std::abs(dy);
    if (steps == 0) return false;
    // The other axis follows by the integer ratio of the two distances.
    const int stepMain = (alongX ? dx : dy) > 0 ? -1 : 1;
    // With the player at (10,10) and the wanted cell (16,13), there are 6 steps: i = 0 tries
    // around (16,13), i = 1 around (15,13) and i = 2 around (14,12), since 3 * 2 / 6 = 1 is taken
    // off y.
    for (int i = 0; i < steps; ++i) {
        const int main = (alongX ? *cx : *cy) + stepMain * i;
        const int travelled = i;
        const int other =
            alongX ? *cy - (steps ? dy * travelled / steps : 0) : *cx - (steps ? dx * travelled / steps : 0);
        const int x = alongX ? main : other;
        const int y = alongX ? other : main;
        if ((alongX ? x : y) == (alongX ? px : py)) return false;
        static constexpr int kOrder[9][2] = {{0, 0},  {1, 0},   {1, 1}, {1, -1}, {-1, 0},
                                             {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
        for (const auto& d : kOrder) {
            const int nx = x + d[0], ny = y + d[1];
            if (!a || !a->GetCell(nx, ny)) continue;
            if (IsBlockedCell(nx, ny) || IsCellOccupied(nx, ny)) continue;
            // The first free cell decides the outcome: if it has no path, the search gives up
            // rather than trying others. This limits a click to one path search here.
            if (!FindPathTo(px, py, sx, sy, nx, ny)) return false;
            *cx = nx;
            *cy = ny;
            return true;
        }
    }
    return false;
}

void CGameMode::GetApproachCell(float playerX, float playerZ, float targetX, float targetZ, int* cellX, int* cellY,
                                int steps) const {
    // Points from the target to the player, so the result lies on the player's side. With the
    // target at (0,0), the player at (30,40) and 2 steps, the direction is (0.6, 0.8), the
    // distance 10 and the point (6,8).
    float v[2] = {playerX - targetX, playerZ - targetZ};
    Vec2Normalize(v);
    const float d = 5.0f * static_cast<float>(steps);
    int cx, cy;
    WorldToCell(targetX + v[0] * d, targetZ + v[1] * d, &cx, &cy);
    if (IsBlockedCell(cx, cy)) {
        // The neighbours are counted from the blocked cell, so its position is saved before cx and
        // cy are overwritten. If all eight are blocked too, the last one tried is returned.
        const int bx = cx, by = cy;
        for (const auto& n : kNeighbours) {
            cx = bx + n[0];
            cy = by + n[1];
            if (!IsBlockedCell(cx, cy)) break;
        }
    }
    *cellX = cx;
    *cellY = cy;
}

// Moves one cell at most on each axis: from (10,10) towards (15,8) the step is (11,9). On the
// target's own cell both differences are zero and the position stays, unless that cell is blocked.
void CGameMode::StepCellToward(int targetX, int targetY, int* cx, int* cy) const {
    const int fromX = *cx, fromY = *cy;
    int x = fromX + (targetX > fromX) - (targetX < fromX);
    int y = fromY + (targetY > fromY) - (targetY < fromY);
    if (IsBlockedCell(x, y)) {
        // Here the neighbours are those of the starting cell, not of the blocked one, so the
        // result stays one step away from the start.
        for (const auto& n : kNeighbours) {
            x = fromX + n[0];
            y = fromY + n[1];
            if (!IsBlockedCell(x, y)) break;
        }
    }
    *cx = x;
    *cy = y;
}

bool CGameMode::PickGroundCell(int* outX, int* outY) const {
    const C3dAttr* a = AttrOf(m_world);
    if (!a || !m_view || !g_renderer) return false;
    ray3d ray;
    g_renderer->GetPickRay(static_cast<float>(g_mouse.m_x), static_cast<float>(g_mouse.m_y), m_view->m_eye,
                           m_view->m_invViewMatrix, &ray);
    // The quad tree narrows the map to the leaves the ray meets, and only their cells are tested
    // one by one. Leaf bounds are inclusive at both ends.
    CQuadTreeRayQuery query;
    query.Collect(ray.origin, ray.dir, &m_world->m_quadTree);
    // Doubles as the mark for no hit: if no cell comes nearer than kFar, the function returns
    // false and the outputs stay untouched.
    float best = C3dAttr::kFar;
    for (const CQuadTreeNode* leaf : query.m_leaves)
        for (int y = leaf->m_attrY0; y <= leaf->m_attrY1; ++y)
            for (int x = leaf->m_attrX0; x <= leaf->m_attrX1; ++x) {
                const float d = a->IntersectRayCell(ray, x, y);
                // Only a nearer cell replaces the best: the first of equal ones stays.
                if (d < best && a->GetCell(x, y)) {
                    best = d;
                    *outX = x;
                    *outY = y;
                }
            }
    return best < C3dAttr::kFar;
}
