/*
 * FindPath searches the grid for a way between two cells, and BuildPath turns the found chain of
 * parent links into cells with arrival times, which CPathInfo then answers from by time. Nodes
 * come from the pool inside the finder, are found again by cell through m_nodeMap, and wait in the
 * heap m_open until they are expanded. The methods share this state, so a finder runs one search
 * at a time, and m_grid must be set before it starts.
 */
#include "world/path_finder.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/mode.h"
#include "resource/attr_res.h"

CPathFinder g_pathFinder;

namespace {

struct Step {
    int dx, dy, cost, dir;
};

// The fixed order the neighbours are tried in.
constexpr Step kSteps[8] = {{1, -1, 14, 5}, {1, 0, 10, 6},  {1, 1, 14, 7},   {0, 1, 10, 0},
                            {-1, 1, 14, 1}, {-1, 0, 10, 2}, {-1, -1, 14, 3}, {0, -1, 10, 4}};

// A step's time in whole milliseconds. The step time is the server's, so its
// product may pass the int range, where the cast would be undefined; it takes the
// nearest bound instead.
int StepMs(float ms) {
    // NaN fails both comparisons below and would reach the cast, so it is taken out first.
    if (std::isnan(ms)) return 0;
    // As a float this bound rounds up to 2147483648, the first value an int cannot hold; the next
    // float below it still fits.
    if (ms >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (ms <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(ms);
}

}  // namespace

// ---- CPathInfo --------------------------------------------------------------------

int CPathInfo::GetPos(uint32_t time, uint32_t& arrival, float& x, float& y) const {
    // A first cell timed 0 counts as no path, just like an empty list.
    if (m_cells.empty() || m_cells[0].time == 0) return -1;
    const auto take = [&](const PathCell& c) {
        arrival = c.time;
        x = static_cast<float>(c.x);
        y = static_cast<float>(c.y);
    };
    if (time < m_cells[0].time) {
        take(m_cells[m_cells.size() > 1 ? 1 : 0]);
        return 0;
    }
    // A segment includes its start and not its end: with times 1000, 1150 and 1300, time 1150
    // gives index 1 and arrival 1300.
    for (size_t i = 0; i + 1 < m_cells.size(); ++i)
        if (m_cells[i].time <= time && time < m_cells[i + 1].time) {
            take(m_cells[i + 1]);
            return static_cast<int>(i);
        }
    // Past the end the last cell is still written, so -1 alone does not tell whether the outputs
    // were set.
    take(m_cells.back());
    return -1;
}

void CPathInfo::Reset() {
    m_cells.clear();
    m_cachedIndex = 0;
}

int CPathInfo::GetInterpolatedPos(uint32_t time, float& x, float& y, int& dir) {
    if (m_cells.empty()) return -1;
    if (time < m_cells[0].time) {
        x = static_cast<float>(m_cells[0].x);
        y = static_cast<float>(m_cells[0].y);
        dir = m_cells.size() > 1 ? m_cells[1].dir : m_cells[0].dir;
        return 0;
    }
    if (m_cachedIndex < 0) m_cachedIndex = 0;
    // The scan resumes at the segment found last, so the times asked of one path must not go
    // backwards. Reset and FindPath set the index to 0 again.
    for (size_t i = static_cast<size_t>(m_cachedIndex); i + 1 < m_cells.size(); ++i) {
        const PathCell& a = m_cells[i];
        const PathCell& b = m_cells[i + 1];
        if (!(a.time <= time && time < b.time)) continue;
        // The first segment starts at the walker's exact position, not at its cell, so the walker
        // does not jump when it sets off.
        const float ax = i == 0 ? m_startX : static_cast<float>(a.x);
        const float ay = i == 0 ? m_startY : static_cast<float>(a.y);
        const float span = static_cast<float>(b.time - a.time);
        // The span is never 0 here, since the test above fails for two equal times. With times
        // 1000 and 1200, time 1050 gives f = 0.25 and still the direction of cell a.
        const float f = static_cast<float>(time - a.time) / span;
        x = ax + (static_cast<float>(b.x) - ax) * f;
        y = ay + (static_cast<float>(b.y) - ay) * f;
        dir = f < 0.5f ? a.dir : b.dir;
        m_cachedIndex = static_cast<int32_t>(i);
        return static_cast<int>(i);
    }
    x = static_cast<float>(m_cells.back().x);
    y = static_cast<float>(m_cells.back().y);
    dir = m_cells.back().dir;
    return -1;
}

// ---- CPathFinder ------------------------------------------------------------------

void CPathFinder::Reset() {
    m_nodeMap.clear();
    m_open.clear();
}

// In 64 bits: a grid's width comes from its file, and a row times a width of
// millions does not fit an int.
int64_t CPathFinder::Key(int x, int y) const { return x + int64_t{y} * (m_grid ? m_grid->m_width : 0); }

// This can exceed the real cost: one cell off on both axes gives 20, while the diagonal step costs
// 14. The search therefore leans towards the goal, the path need not be the cheapest, and a closed
// node may later be reached at a lower cost.
int32_t CPathFinder::Heuristic(int x, int y) const { return (std::abs(x - m_goalX) + std::abs(y - m_goalY)) * 10; }

// Keys are unique only for x within the grid's width: at width 100, (100, 0) and (0, 1) would both
// be 100. IsWalkable rejects such neighbours before GetNode looks them up.
PathNode* CPathFinder::FindNode(int x, int y) const {
    const auto it = m_nodeMap.find(Key(x, y));
    return it == m_nodeMap.end() ? nullptr : it->second;
}

void CPathFinder::InsertNode(PathNode* node) {
    if (node) m_nodeMap[Key(node->x, node->y)] = node;
}

bool CPathFinder::IsBlockedCell(int x, int y) const {
    const CAttrCell* cell = m_grid->GetCell(x, y);
    return !cell || cell->flag == 1 || cell->flag == 5;
}

bool CPathFinder::IsWalkable(int fx, int fy, int tx, int ty) const {
    // With both ends inside the grid, the two side cells of a diagonal are inside too, as they mix
    // the same coordinates.
    if (tx < 0 || ty < 0 || tx >= m_grid->m_width || ty >= m_grid->m_height) return false;
    if (IsBlockedCell(tx, ty)) return false;
    if (fx == tx || fy == ty) return true;
    // No corner cutting: both cells beside a diagonal step must be open.
    return !IsBlockedCell(fx, ty) && !IsBlockedCell(tx, fy);
}

// Gives the one node of a cell, or null once the pool is used up. A new node's g, f, parent and
// dir may be left from an earlier search; state 0 tells AddNeighbor to write them without
// comparing.
PathNode* CPathFinder::GetNode(int x, int y) {
    if (PathNode* found = FindNode(x, y)) return found;
    if (m_nodeCount >= kMaxNodes) return nullptr;
    PathNode* node = &m_pool[m_nodeCount++];
    node->x = x;
    node->y = y;
    node->state = 0;
    InsertNode(node);
    return node;
}

// Treats index as a hole: larger parents slide down into it and node is written once at the end,
// so what the slot held before does not matter.
void CPathFinder::MoveUp(size_t index, PathNode* node) {
    while (index > 0) {
        const size_t parent = (index - 1) / 2;
        if (!(m_open[parent]->f > node->f)) break;
        m_open[index] = m_open[parent];
        index = parent;
    }
    m_open[index] = node;
}

void CPathFinder::Push(PathNode* node) {
    m_open.push_back(node);
    MoveUp(m_open.size() - 1, node);
}

// The heap must not be empty. The hole sinks to the bottom without being compared with the last
// node, which is then put there and moved up to its place.
PathNode* CPathFinder::Pop() {
    PathNode* top = m_open.front();
    PathNode* last = m_open.back();
    m_open.pop_back();
    const size_t n = m_open.size();
    if (n == 0) return top;
    // The hole at the root goes down to the right child unless the left one is smaller.
    size_t hole = 0;
    for (;;) {
        const size_t left = 2 * hole + 1, right = left + 1;
        if (right < n) {
            const size_t child = m_open[left]->f < m_open[right]->f ? left : right;
            m_open[hole] = m_open[child];
            hole = child;
            continue;
        }
        if (left < n) {
            m_open[hole] = m_open[left];
            hole = left;
        }
        break;
    }
    MoveUp(hole, last);
    return top;
}

// Returns false only when no node is left for the cell; a neighbour that brings no gain still
// returns true. From g = 10, a diagonal step gives g = 24, and with the goal 3 and 2 cells away f
// = 74.
bool CPathFinder::AddNeighbor(PathNode* from, int cost, int dir, int x, int y) {
    const int32_t g = from->g + cost;
    PathNode* node = GetNode(x, y);
    if (!node) return false;
    if (node->state == 0) {
        node->parent = from;
        node->state = 1;
        node->g = g;
        node->f = g + Heuristic(x, y);
        node->dir = dir;
        Push(node);
        return true;
    }
    if (g < node->g) {
        node->parent = from;
        node->g = g;
        node->f = g + Heuristic(x, y);
        node->dir = dir;
        if (node->state == 1) {
            // Nodes do not know their heap slot, so it is searched for. A lower g at the same cell
            // means a lower f, so moving up is enough. A node reopened below has state 1 without
            // being in the heap, and then nothing moves.
            for (size_t i = 0; i < m_open.size(); ++i)
                if (m_open[i]->x == x && m_open[i]->y == y) {
                    MoveUp(i, node);
                    break;
                }
        } else if (node->state == 2) {
            // Open again, but not back in the heap: it is not expanded again.
            node->state = 1;
        }
    }
    return true;
}

bool CPathFinder::FindPath(uint32_t startTime, int startX, int startY, int subX, int subY, int goalX, int goalY,
                           int stepTime, CPathInfo& path) {
    m_goalX = goalX;
    m_goalY = goalY;
    if (startX == goalX && startY == goalY) return false;
    // Done even when the search then fails; the old cells stay, and their next look-up just scans
    // from the start.
    path.m_cachedIndex = 0;
    Reset();
    // Goes together with Reset: the map and heap point into pool slots that are now handed out
    // anew.
    m_nodeCount = 0;
    if (!m_grid) return false;

    PathNode* start = GetNode(startX, startY);
    start->state = 1;
    start->parent = nullptr;
    start->g = 0;
    start->f = Heuristic(startX, startY);
    Push(start);
    while (!m_open.empty()) {
        PathNode* n = Pop();
        // A blocked goal is never entered, so such a search goes on until the open cells or the
        // nodes run out.
        if (n->x == goalX && n->y == goalY) {
            // Must be set before BuildPath, which times the first step from this position.
            path.m_startX = CellToWorld(startX, subX);
            path.m_startY = CellToWorld(startY, subY);
            BuildPath(startTime, n, stepTime, path);
            return true;
        }
        for (const Step& s : kSteps) {
            const int x = n->x + s.dx, y = n->y + s.dy;
            if (!IsWalkable(n->x, n->y, x, y)) continue;
            if (!AddNeighbor(n, s.cost, s.dir, x, y)) return false;
        }
        n->state = 2;
    }
    return false;
}

void CPathFinder::BuildPath(uint32_t startTime, const PathNode* goal, int stepTime, CPathInfo& path) const {
    size_t n = 0;
    // The chain ends at the start: its g of 0 cannot be undercut, so it never gets a parent, and
    // each step back lowers g.
    for (const PathNode* p = goal; p; p = p->parent) ++n;
    path.m_cells.resize(n);
    size_t i = n;
    for (const PathNode* p = goal; p; p = p->parent) {
        PathCell& c = path.m_cells[--i];
        c.x = p->x;
        c.y = p->y;
        c.dir = p->dir;
    }
    path.m_cells[0].time = startTime;
    if (n < 2) return;
    const float dx = static_cast<float>(path.m_cells[1].x) - path.m_startX;
    const float dy = static_cast<float>(path.m_cells[1].y) - path.m_startY;
    // The first step is timed by its true length: from x = 10.5 to cell 11 on a straight line at
    // 200 ms a cell takes 100 ms. Later steps run from cell to cell and need just two durations.
    path.m_cells[1].time =
        startTime + static_cast<uint32_t>(StepMs(std::sqrt(dx * dx + dy * dy) * static_cast<float>(stepTime)));
    // Cut to whole milliseconds: a step time of 200 gives 282.
    const uint32_t diagonal = static_cast<uint32_t>(StepMs(static_cast<float>(stepTime) * 1.414f));
    for (size_t k = 2; k < n; ++k)
        path.m_cells[k].time =
            path.m_cells[k - 1].time + (path.m_cells[k].dir % 2 == 0 ? static_cast<uint32_t>(stepTime) : diagonal);
}
