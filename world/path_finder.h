// Walking paths over the attribute grid: an A* search with eight neighbours (10 a
// straight step, 14 a diagonal one, no corner cutting) over a fixed pool of at most
// 149 nodes, so only short paths are found. The result is a list of cells with the
// time the walker reaches each one.
//
// Direction codes, counter-clockwise from +y: 0 (0, +1), 1 (-1, +1), 2 (-1, 0),
// 3 (-1, -1), 4 (0, -1), 5 (+1, -1), 6 (+1, 0), 7 (+1, +1); even codes are straight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class C3dAttr;

struct PathCell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t dir = 0;
    uint32_t time = 0;  // arrival, ms of the multimedia timer
};

class CPathInfo {
public:
    // The last cell's arrival time; the path must not be empty.
    uint32_t GetEndTime() const { return m_cells.back().time; }
    // The cell the walker heads for at a time: its index i (the segment from cell i), or
    // 0 before the first arrival, or -1 past the last (and with no path, nothing written).
    int GetPos(uint32_t time, uint32_t& arrival, float& x, float& y) const;
    void Reset();

    // Nothing calls these.
    uint32_t GetDuration() const { return m_cells.empty() ? 0 : m_cells.back().time - m_cells.front().time; }
    int GetInterpolatedPos(uint32_t time, float& x, float& y, int& dir);

    std::vector<PathCell> m_cells;  // cell 0 is the start
    int32_t m_cachedIndex = 0;
    float m_startX = 0.0f;  // the walker's exact position in cell units
    float m_startY = 0.0f;
};

struct PathNode {
    int32_t x = 0;
    int32_t y = 0;
    PathNode* parent = nullptr;
    int32_t g = 0;
    int32_t f = 0;
    int32_t state = 0;  // 0 new, 1 open, 2 closed
    int32_t dir = 0;
};

class CPathFinder {
public:
    static constexpr int kPoolSize = 150;
    static constexpr int kMaxNodes = 149;

    CPathFinder() = default;
    ~CPathFinder() { Reset(); }
    CPathFinder(const CPathFinder&) = delete;
    CPathFinder& operator=(const CPathFinder&) = delete;

    // sub x, sub y: the walker's place in its start cell, sixteenths (0..15); step
    // time: ms per straight step. false for start = goal, no path, or a search that
    // needs more than 149 nodes (the path is then left as it was).
    bool FindPath(uint32_t startTime, int startX, int startY, int subX, int subY, int goalX, int goalY, int stepTime,
                  CPathInfo& path);
    void Reset();

    // Nothing calls these.
    PathNode* FindNode(int x, int y) const;
    void InsertNode(PathNode* node);

    const C3dAttr* m_grid = nullptr;  // not owned
    int32_t m_goalX = 0;
    int32_t m_goalY = 0;
    int32_t m_nodeCount = 0;
    PathNode m_pool[kPoolSize];
    std::map<int64_t, PathNode*> m_nodeMap;
    std::vector<PathNode*> m_open;  // a heap, smallest f on top

private:
    int64_t Key(int x, int y) const;
    int32_t Heuristic(int x, int y) const;
    bool IsBlockedCell(int x, int y) const;
    bool IsWalkable(int fx, int fy, int tx, int ty) const;
    PathNode* GetNode(int x, int y);
    bool AddNeighbor(PathNode* from, int cost, int dir, int x, int y);
    void Push(PathNode* node);
    PathNode* Pop();
    void MoveUp(size_t index, PathNode* node);
    void BuildPath(uint32_t startTime, const PathNode* goal, int stepTime, CPathInfo& path) const;
};

extern CPathFinder g_pathFinder;
