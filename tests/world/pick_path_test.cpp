// Screen picking and the path finder.
#include "tests/world/world_fixture.h"

#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "world/pick_node.h"

namespace {

using namespace tol::test;

ActorPickInfo* Pick(float l, float t, float r, float b, float rank) {
    auto* info = new ActorPickInfo;
    info->left = l, info->top = t, info->right = r, info->bottom = b;
    info->rank1 = info->rank2 = rank;
    return info;
}

TEST(Picking, QuadrantsOfADepthOneTree) {
    CActorPickNode root;
    root.Build(1, 0, 0, 1024, 768);
    ASSERT_NE(root.m_child[0], nullptr);
    EXPECT_EQ(root.m_child[1]->m_left, 513);
    EXPECT_EQ(root.m_child[1]->m_bottom, 384);
    EXPECT_EQ(root.m_child[2]->m_top, 385);
    EXPECT_EQ(root.m_child[3]->m_right, 512);
    EXPECT_EQ(root.m_child[0]->m_child[0], nullptr);
    // A record whose top-left corner is (600, 100) goes to quadrant 1.
    ActorPickInfo* top = Pick(600, 100, 800, 600, 1);
    root.AddPickInfo(top);
    EXPECT_EQ(root.m_child[1]->m_records.size(), 1u);
    // A lookup at (700, 500) searches quadrant 2 first, then 0, 1 and 3: a record in
    // quadrant 2 wins over the one in 1 though both lie under the point.
    ActorPickInfo* low = Pick(650, 450, 750, 550, 0.5f);
    root.AddPickInfo(low);
    EXPECT_EQ(root.m_child[2]->m_records.size(), 1u);
    EXPECT_EQ(root.FindPickInfo(700, 500), low);
    EXPECT_EQ(root.FindPickInfo(610, 110), top);
    EXPECT_EQ(root.FindPickInfo(10, 10), nullptr);
    EXPECT_EQ(root.Quadrant(512, 384), 0);
    EXPECT_EQ(root.Quadrant(513, 384), 1);
    root.Clear();
    EXPECT_EQ(root.m_child[0], nullptr);
}

TEST(Picking, EdgesAreOutsideAndTheBestSumWins) {
    CActorPickNode root;  // as after the first frame's clear: one list
    ActorPickInfo* a = Pick(10, 10, 20, 20, 1);
    ActorPickInfo* b = Pick(10, 10, 20, 20, 1);
    ActorPickInfo* c = Pick(12, 12, 18, 18, 2);
    ActorPickInfo* zero = Pick(0, 0, 100, 100, 0);
    root.AddPickInfo(zero);
    root.AddPickInfo(a);
    root.AddPickInfo(b);
    EXPECT_EQ(root.FindPickInfo(10, 15), nullptr);  // on the left edge
    EXPECT_EQ(root.FindPickInfo(15, 20), nullptr);  // on the bottom edge
    EXPECT_EQ(root.FindPickInfo(15, 15), a) << "equal sums keep the first";
    EXPECT_EQ(root.FindPickInfo(50, 50), nullptr) << "a sum of 0 is never returned";
    root.AddPickInfo(c);
    EXPECT_EQ(root.FindPickInfo(15, 15), c);
    ActorPickInfo* negative = Pick(40, 40, 60, 60, -3);
    root.AddPickInfo(negative);
    EXPECT_EQ(root.FindPickInfo(50, 50), nullptr);
}

// Every frame clears the tree and registers each pickable object again: the records
// dropped by a clear, from the root and from the quadrants below it, come back blank.
struct ReuseCase {
    const char* name;
    int depth;
    std::vector<std::pair<float, float>> corners;  // top-left corners of the frame's records
};

void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.name; }

class PickReuse : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(PickReuse, ClearedRecordsComeBackBlankAndFindNothingOld) {
    const ReuseCase& c = GetParam();
    CActorPickNode root;
    root.Build(c.depth, 0, 0, 800, 600);
    std::set<ActorPickInfo*> first;
    for (const auto& [x, y] : c.corners) {
        ActorPickInfo* info = root.NewPickInfo();
        info->left = x, info->top = y, info->right = x + 20, info->bottom = y + 20;
        info->rank1 = info->rank2 = 5;
        info->object = &root;
        info->id = 7, info->job = 8, info->kind = 2, info->flag = 1;
        root.AddPickInfo(info);
        first.insert(info);
    }
    root.Clear();
    for (const auto& [x, y] : c.corners) EXPECT_EQ(root.FindPickInfo(x + 10, y + 10), nullptr) << x << "," << y;
    std::set<ActorPickInfo*> second;
    for (size_t i = 0; i < c.corners.size(); ++i) {
        ActorPickInfo* info = root.NewPickInfo();
        EXPECT_TRUE(first.count(info)) << "a dropped record is used again";
        EXPECT_TRUE(second.insert(info).second) << "no record is handed out twice";
        const ActorPickInfo blank;
        EXPECT_EQ(info->rank1, blank.rank1);
        EXPECT_EQ(info->rank2, blank.rank2);
        EXPECT_EQ(info->object, blank.object);
        EXPECT_EQ(info->id, blank.id);
        EXPECT_EQ(info->job, blank.job);
        EXPECT_EQ(info->kind, blank.kind);
        EXPECT_EQ(info->flag, blank.flag);
        EXPECT_EQ(info->right - info->left, 0.0f);
        root.AddPickInfo(info);
    }
    ActorPickInfo* extra = root.NewPickInfo();
    EXPECT_EQ(first.count(extra), 0u) << "more than were dropped are new";
    root.AddPickInfo(extra);  // the tree owns it from here
    ActorPickInfo* fresh = Pick(100, 100, 140, 140, 1);
    root.AddPickInfo(fresh);
    EXPECT_EQ(root.FindPickInfo(120, 120), fresh);
}

INSTANTIATE_TEST_SUITE_P(Picking, PickReuse,
                         ::testing::Values(ReuseCase{"OneList", 0, {{10, 10}, {300, 200}, {700, 500}}},
                                           ReuseCase{"EachQuadrant", 1, {{10, 10}, {500, 10}, {500, 400}, {10, 400}}},
                                           ReuseCase{"DeeperTree", 2, {{10, 10}, {790, 590}}},
                                           ReuseCase{"NoRecords", 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Paths ----------------------------------------------------------------------

class PathTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_gat = FlatAttr(40, 40);
    }
    void Use() {
        m_attr = ReadAttr(m_gat);
        g_pathFinder.m_grid = m_attr.get();
    }
    void Block(int x, int y, int type = 1) { m_gat.cells[static_cast<size_t>(y * 40 + x)].flag = type; }

    tol::tools::GatFile m_gat;
    std::unique_ptr<C3dAttr> m_attr;
};

TEST_F(PathTest, StraightStepsTakeTheStepTimeEach) {
    Use();
    CPathInfo path;
    const uint32_t t = 100000;
    ASSERT_TRUE(g_pathFinder.FindPath(t, 5, 5, 8, 8, 7, 5, 150, path));
    ASSERT_EQ(path.m_cells.size(), 3u);
    const int xs[3] = {5, 6, 7}, dirs[3] = {0, 6, 6};
    const uint32_t times[3] = {t, t + 150, t + 300};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(path.m_cells[i].x, xs[i]);
        EXPECT_EQ(path.m_cells[i].y, 5);
        EXPECT_EQ(path.m_cells[i].dir, dirs[i]);
        EXPECT_EQ(path.m_cells[i].time, times[i]);
    }
    EXPECT_FLOAT_EQ(path.m_startX, 5.0f);
    EXPECT_EQ(path.GetEndTime(), t + 300);
    EXPECT_EQ(path.GetDuration(), 300u);

    // Where the walker heads at a time; at exactly an arrival, the next cell.
    uint32_t arrival = 0;
    float x = 0, y = 0;
    EXPECT_EQ(path.GetPos(t - 1, arrival, x, y), 0);
    EXPECT_EQ(arrival, t + 150);
    EXPECT_EQ(path.GetPos(t + 150, arrival, x, y), 1);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_EQ(path.GetPos(t + 300, arrival, x, y), -1);
    EXPECT_EQ(arrival, t + 300);
    int dir = -1;
    EXPECT_EQ(path.GetInterpolatedPos(t + 75, x, y, dir), 0);
    EXPECT_FLOAT_EQ(x, 5.5f);
    EXPECT_EQ(dir, 6);
}

// Where a walker heads on a path of 26 cells, one every 150 ms, at a table of times;
// and on paths whose arrival times do not rise (no time between steps, a negative step
// time, a clock that wraps past 0), where the first step whose span holds the time is
// the one taken.
TEST_F(PathTest, TheCellHeadedForAtATime) {
    Use();
    struct Ask {
        uint32_t time;
        int index;
        uint32_t arrival;
        float x;
    };
    struct Case {
        const char* name;
        uint32_t start;
        int goalX, stepTime;
        std::vector<Ask> asks;
    };
    const uint32_t t = 100000, w = 0xFFFFFF00u;
    const Case cases[] = {
        {"Rising",
         t,
         30,
         150,
         {{t - 1, 0, t + 150, 6},
          {t, 0, t + 150, 6},
          {t + 149, 0, t + 150, 6},
          {t + 150, 1, t + 300, 7},
          {t + 1999, 13, t + 2100, 19},
          {t + 3600, 24, t + 3750, 30},
          {t + 3749, 24, t + 3750, 30},
          {t + 3750, -1, t + 3750, 30},
          {t + 90000, -1, t + 3750, 30}}},
        {"NoTimeBetweenSteps", t, 8, 0, {{t, -1, t, 8}, {t + 1, -1, t, 8}, {t - 1, 0, t, 6}}},
        {"NegativeStepTime", t, 8, -100, {{t - 50, 0, t - 100, 6}, {t + 50, -1, t - 300, 8}, {t - 150, 0, t - 100, 6}}},
        {"WrapsPastZero",
         w,
         8,
         150,
         {{w + 10, 0, w + 150, 6}, {w + 200, -1, w + 450, 8}, {w + 160, -1, w + 450, 8}, {0x10u, 0, w + 150, 6}}},
    };
    for (const Case& c : cases) {
        CPathInfo path;
        ASSERT_TRUE(g_pathFinder.FindPath(c.start, 5, 5, 8, 8, c.goalX, 5, c.stepTime, path)) << c.name;
        ASSERT_EQ(path.m_cells.size(), static_cast<size_t>(c.goalX - 4)) << c.name;
        for (const Ask& a : c.asks) {
            uint32_t arrival = 0;
            float x = 0, y = 0;
            EXPECT_EQ(path.GetPos(a.time, arrival, x, y), a.index) << c.name << " at " << a.time;
            EXPECT_EQ(arrival, a.arrival) << c.name << " at " << a.time;
            EXPECT_FLOAT_EQ(x, a.x) << c.name << " at " << a.time;
            EXPECT_FLOAT_EQ(y, 5.0f) << c.name << " at " << a.time;
        }
    }
}

TEST_F(PathTest, DiagonalStepsAndTheWalkersPlaceInItsCell) {
    Use();
    CPathInfo path;
    // Sixteenths 0, 0 put the walker at (1.5, 1.5) of cell (2, 2): its first step is
    // measured from there.
    ASSERT_TRUE(g_pathFinder.FindPath(1000, 2, 2, 0, 0, 4, 4, 100, path));
    ASSERT_EQ(path.m_cells.size(), 3u);
    EXPECT_EQ(path.m_cells[1].dir, 7);
    EXPECT_EQ(path.m_cells[1].time, 1000u + static_cast<uint32_t>(std::sqrt(2 * 1.5f * 1.5f) * 100));
    EXPECT_EQ(path.m_cells[2].time, path.m_cells[1].time + 141);
}

TEST_F(PathTest, CornersAreNotCut) {
    // (5, 5) to (6, 6): the cell (6, 5) beside the diagonal is blocked.
    Block(6, 5, 5);
    Use();
    CPathInfo path;
    ASSERT_TRUE(g_pathFinder.FindPath(0, 5, 5, 8, 8, 6, 6, 150, path));
    ASSERT_EQ(path.m_cells.size(), 3u);
    for (const PathCell& c : path.m_cells) EXPECT_FALSE(c.x == 6 && c.y == 5);
    EXPECT_EQ(path.m_cells[1].x, 5);
    EXPECT_EQ(path.m_cells[1].y, 6);
}

TEST_F(PathTest, FailuresLeaveThePathAsItWas) {
    Use();
    CPathInfo path;
    ASSERT_TRUE(g_pathFinder.FindPath(0, 1, 1, 8, 8, 2, 1, 150, path));
    path.m_cachedIndex = 3;
    EXPECT_FALSE(g_pathFinder.FindPath(0, 4, 4, 8, 8, 4, 4, 150, path)) << "start is the goal";
    EXPECT_EQ(path.m_cachedIndex, 3);
    // A wall across the whole grid: no path.
    for (int y = 0; y < 40; ++y) Block(20, y);
    Use();
    EXPECT_FALSE(g_pathFinder.FindPath(0, 19, 5, 8, 8, 21, 5, 150, path));
    EXPECT_EQ(path.m_cells.size(), 2u);
    EXPECT_EQ(path.m_cachedIndex, 0);
    EXPECT_FALSE(g_pathFinder.FindPath(0, 1, 1, 8, 8, 45, 1, 150, path)) << "off the grid";
}

TEST_F(PathTest, GoalNeedingMoreThan149NodesIsNotFound) {
    Use();
    CPathInfo path;
    // Eleven straight steps away: the search opens eight cells round each it closes.
    EXPECT_TRUE(g_pathFinder.FindPath(0, 5, 20, 8, 8, 16, 20, 150, path));
    // A wall with the way round it far off: a path exists, the pool runs out first.
    for (int y = 2; y < 40; ++y) Block(20, y);
    Use();
    EXPECT_FALSE(g_pathFinder.FindPath(0, 18, 20, 8, 8, 22, 20, 150, path));
    EXPECT_LE(g_pathFinder.m_nodeCount, CPathFinder::kMaxNodes);
}

// The step time is the server's: one no step's milliseconds fit is taken at the int
// range's bound (the sanitizer build sees a cast past it).
TEST_F(PathTest, StepTimesPastTheIntRangeTakeItsBound) {
    Use();
    CPathInfo path;
    for (int step : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        ASSERT_TRUE(g_pathFinder.FindPath(0, 5, 5, 0, 0, 8, 8, step, path)) << step;
        ASSERT_GE(path.m_cells.size(), 3u);
        EXPECT_EQ(static_cast<int>(path.m_cells[2].time - path.m_cells[1].time),
                  step > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min())
            << "a diagonal step";
    }
}

// A grid's width comes from its file: a width of millions with no rows is read, and
// the search over it keys its cells without overflow (the sanitizer build sees one).
TEST_F(PathTest, AFileWidthOfMillionsIsSearchedWithoutOverflow) {
    m_gat.width = 788530176;
    m_gat.height = 0;
    m_gat.cells.clear();
    Use();
    ASSERT_NE(m_attr, nullptr);
    CPathInfo path;
    EXPECT_FALSE(g_pathFinder.FindPath(0, 0, 1000, 8, 8, 1, 1, 150, path));
}

}  // namespace
