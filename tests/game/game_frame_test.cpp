// The game mode's frame: the ticks a frame runs, the order of its steps, a frame after
// the mode ended, map set-up's sky and ambient choices and the camera's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/options.h"
#include "game/cmd_on_off.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "net/packet_trace.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "render/frame_timer.h"
#include "render/mouse.h"
#include "session/session.h"
#include "platform/os/registry.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/restore_guard.h"
#include "world/ground.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"

namespace {

using tol::test::RestoreGuard;

// Stands in the world's object list and counts how often the world is ticked. The count lives in
// the fixture and is reached by pointer, so the test can read it without holding on to the object.
struct Counter : CGameObject {
    explicit Counter(int* n) : count(n) {}
    bool OnProcess() override {
        ++*count;
        return true;
    }
    int* count;
};

// Counts camera ticks and drawn frames apart, because a frame may run several ticks, or none, and
// still draw once. Neither method calls its base, so nothing is moved or rendered.
struct CountingView : CView {
    explicit CountingView(CWorld* world) : CView(world) {}
    void OnProcess() override { ++ticks; }
    void Render() override { ++frames; }
    int ticks = 0;
    int frames = 0;
};

// The mode with its world and camera made by hand (no map file) and its mode messages
// recorded instead of handled.
class TestGameMode : public CGameMode {
public:
    // Answers 0 to every message, so code in the mode that uses a reply sees 0 here.
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override {
        messages.push_back({msg, a, b, c});
        return 0;
    }
    struct Msg {
        int id;
        intptr_t a, b, c;
    };
    std::vector<Msg> messages;
};

// The probe functions capture nothing, so they reach the running test through these two pointers.
// SetUp sets g_steps for every test, while a test whose probe needs the mode must set
// g_modeForProbe itself before its frame.
std::vector<FrameStep>* g_steps = nullptr;
CGameMode* g_modeForProbe = nullptr;
void RecordStep(FrameStep step) { g_steps->push_back(step); }

class GameFrameTest : public testing::Test {
protected:
    GameFrameTest() : config(dir.path()) {}
    void SetUp() override {
        tol::os::ReloadRegistry();
        restore.Save(g_frameLimiter, g_frameTimerPeriod, g_frameTimerStart, g_dueTickCount, g_frameProbe, g_needRestore,
                     g_isAppActive, g_isFullScreen, g_weather, g_nextSpritePurgeTime);
        tol::os::SetFakeClock(5000000);
        g_frameLimiter = 1;
        g_frameTimerPeriod = 16;
        // Comes after the fake clock and the 16 ms period are set, so that the time a test
        // advances is the whole elapsed time of its first frame.
        ResetFrameTimer();
        m_world = new CWorld;
        // World and mode are linked both ways by hand, as no map is loaded. The ground is needed
        // too, since WaterTicks reads its counter.
        m_world->m_mode = &mode;
        m_world->m_ground = new C3dGround15;
        m_world->m_gameObjectList.push_back(new Counter(&worldTicks));
        view = new CountingView(m_world);
        mode.m_world = m_world;
        mode.m_view = view;
        steps.clear();
        g_steps = &steps;
        // Nothing is sent in these frames: the trace would see it.
        previousSink = SetPacketTraceSink([this](const TracedPacket& p) {
            if (p.direction == PacketDirection::Sent) sent.push_back(p.id);
        });
    }
    void TearDown() override {
        // The sink set in SetUp captures this fixture, so it must be taken out before the fixture
        // is destroyed; a packet traced later would write into a dead vector.
        SetPacketTraceSink(previousSink);
        tol::os::ClearFakeClock();
        restore.RestoreNow();
        tol::os::ReloadRegistry();
    }

    int WaterTicks() const { return m_world->m_ground->m_waterAnimCounter; }

    // Must stay above config: members are built in the order they are declared, and the
    // constructor passes dir.path() to config.
    tol::test::TempDir dir;
    tol::test::ScopedConfigDir config;
    RestoreGuard restore;
    TestGameMode mode;
    CWorld* m_world = nullptr;
    CountingView* view = nullptr;
    int worldTicks = 0;
    std::vector<FrameStep> steps;
    std::vector<uint16_t> sent;
    PacketTraceSink previousSink;
};

struct TickCase {
    const char* label;
    uint32_t elapsed;
    int worldTicks, waterTicks, cameraTicks, due;
};
void PrintTo(const TickCase& c, std::ostream* out) { *out << c.label; }

class GameFrameTicks : public GameFrameTest, public testing::WithParamInterface<TickCase> {};

// At 16 ms a tick, 100 ms holds six ticks (96 ms) and 10 ms holds none. Ten seconds would be 625
// ticks, but the stall is held to 1000 ms, which gives 62. The frame is drawn exactly once in each
// case.
TEST_P(GameFrameTicks, ElapsedTimeGivesTheTickCount) {
    const TickCase& c = GetParam();
    tol::os::AdvanceFakeClock(c.elapsed);
    mode.OnUpdate();
    EXPECT_EQ(worldTicks, c.worldTicks);
    EXPECT_EQ(WaterTicks(), c.waterTicks);
    EXPECT_EQ(view->ticks, c.cameraTicks);
    EXPECT_EQ(g_dueTickCount, c.due);
    EXPECT_EQ(view->frames, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, GameFrameTicks,
                         testing::Values(TickCase{"HundredMs", 100, 6, 6, 6, 6},
                                         // No tick due: the world and the camera still run once, the water not.
                                         TickCase{"TenMs", 10, 1, 0, 1, 0},
                                         // A stall runs one second's worth of ticks, not all that are due.
                                         TickCase{"TenSecondStall", 10000, 62, 62, 62, 62}),
                         [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.label); });

TEST_F(GameFrameTest, FrameOffTheLimiterRunsOneTick) {
    // With the limiter off the elapsed time does not count: the same 100 ms that give six ticks
    // with it on give one here.
    g_frameLimiter = 0;
    tol::os::AdvanceFakeClock(100);
    mode.OnUpdate();
    EXPECT_EQ(worldTicks, 1);
    EXPECT_EQ(WaterTicks(), 1);
    EXPECT_EQ(view->ticks, 1);
}

// The GL driver frees its scene blocks every frame and the heap keeps their pages (and
// those the map's loading freed): the mode's first frame with a tick gives them back, then one
// every 5000 ms, never in a frame without a tick. Ticks are 16 ms.
TEST_F(GameFrameTest, TicksGiveTheHeapsFreedPagesBackEveryFiveSeconds) {
    struct Frame {
        uint32_t elapsed;
        size_t returns;  // the heap trims since the test began, after this frame
    };
    const Frame frames[] = {
        {96, 0},    // no tick was due before it
        {96, 1},    // the first with a tick
        {2000, 1},  //
        {2992, 1},  // 8 ms short of 5000 after the first
        {8, 2},     // 5000 after it
        {5008, 2},  // 5008 after the last, but the frame before ran no tick
        {8, 3},     //
    };
    // Whether a frame trims depends on the tick count left by the frame before it. The first row
    // advances six ticks and still expects no trim, which holds only if that count starts at 0.
    g_dueTickCount = 0;
    // The counter runs for the whole process, so the rows compare the difference from here.
    const size_t before = tol::os::FreedMemoryReturns();
    // Counted from the start, the first trim falls at 192 ms, and the fourth row reaches 5184, or
    // 4992 later. The fifth reaches 5192 and trims, but its 8 ms bring no tick, so the sixth frame
    // at 10200 does not trim though 5008 ms have passed. The seventh follows a frame with ticks
    // and does.
    for (const Frame& f : frames) {
        tol::os::AdvanceFakeClock(f.elapsed);
        mode.OnUpdate();
        EXPECT_EQ(tol::os::FreedMemoryReturns() - before, f.returns) << "after " << f.elapsed << " ms more";
    }
}

TEST_F(GameFrameTest, OneFrameRunsItsStepsInOrder) {
    g_frameProbe = RecordStep;
    // Two ticks' worth of time, so that the order within and between ticks shows: world, water and
    // camera run as a group, and the whole group repeats. The other steps run once, however many
    // ticks are due.
    tol::os::AdvanceFakeClock(32);
    mode.OnUpdate();
    const std::vector<FrameStep> expected = {FrameStep::PumpMessages, FrameStep::Network,     FrameStep::InputFirst,
                                             FrameStep::Follow,       FrameStep::LoopSounds,  FrameStep::Bgm,
                                             FrameStep::Periodic,     FrameStep::InputSecond, FrameStep::WorldTick,
                                             FrameStep::WaterTick,    FrameStep::CameraTick,  FrameStep::WorldTick,
                                             FrameStep::WaterTick,    FrameStep::CameraTick,  FrameStep::Weather,
                                             FrameStep::Draw,         FrameStep::ScreenShot};
    EXPECT_EQ(steps, expected);
}

TEST_F(GameFrameTest, AFrameAfterTheModeEndedRestoresWeatherAndDraws) {
    // Set so that the restore step has work to do; the frame must clear it even though the mode
    // ends on the way.
    g_needRestore = 1;
    g_frameProbe = [](FrameStep step) {
        g_steps->push_back(step);
        // As the dispatcher does on a map-server change.
        if (step == FrameStep::Network) g_modeForProbe->StopLoop();
    };
    g_modeForProbe = &mode;
    // Enough for six ticks, so the zero counts below come from the ended loop and not from a lack
    // of time. Input, sound, periodic and tick steps are all skipped after the network step.
    tol::os::AdvanceFakeClock(100);
    mode.OnUpdate();
    const std::vector<FrameStep> expected = {FrameStep::PumpMessages, FrameStep::Network, FrameStep::DeviceRestore,
                                             FrameStep::Weather,      FrameStep::Draw,    FrameStep::ScreenShot};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(worldTicks, 0);
    EXPECT_EQ(view->ticks, 0);
    EXPECT_EQ(view->frames, 1);
    EXPECT_EQ(g_needRestore, 0);
}

TEST_F(GameFrameTest, InactiveFullScreenRunsTicksButDrawsNothing) {
    g_isAppActive = 0;
    g_isFullScreen = 1;
    // 50 ms is three ticks of 16 ms with 2 ms left over. The world keeps going in the background,
    // and only the drawing is left out.
    tol::os::AdvanceFakeClock(50);
    mode.OnUpdate();
    EXPECT_EQ(worldTicks, 3);
    EXPECT_EQ(view->frames, 0);
}

struct SkyCase {
    const char* label;
    const char* map;
    uint32_t sky;
    std::vector<int> ambient;
};
void PrintTo(const SkyCase& c, std::ostream* out) { *out << c.label; }

// Needs no world or camera, since both lookups are called on the class with just a map name.
class MapLooks : public testing::TestWithParam<SkyCase> {};

TEST_P(MapLooks, SkyAndAmbientOfTheMap) {
    const SkyCase& c = GetParam();
    // Colour 0 and an empty list are the answers for a map that is not listed. The two lookups are
    // independent: einbroch has an ambient type but no sky, and 0016@tower likewise, while
    // 0015@tower has both. Names are matched with their case, so YUNO.rsw finds nothing.
    EXPECT_EQ(CGameMode::GetSkyColour(c.map), c.sky);
    EXPECT_EQ(CGameMode::GetAmbientTypes(c.map), c.ambient);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapLooks,
                         testing::Values(SkyCase{"Yuno", "yuno.rsw", 0xff99ccff, {1}},
                                         SkyCase{"Gonryun", "gonryun.rsw", 0xff6699cc, {1}},
                                         SkyCase{"QuestSchool3", "que_qsch03.rsw", 0xff99ccff, {2}},
                                         SkyCase{"QuestSchool6IsNotListed", "que_qsch06.rsw", 0x00000000, {}},
                                         SkyCase{"Einbroch", "einbroch.rsw", 0x00000000, {3}},
                                         SkyCase{"ThanaBoss", "thana_boss.rsw", 0xffe0d5c2, {5}},
                                         SkyCase{"BifrostField2", "bif_fild02.rsw", 0xff13003b, {9}},
                                         SkyCase{"TowerInstance", "0015@tower.rsw", 0xff330033, {8}},
                                         SkyCase{"TowerSixInstance", "0016@tower.rsw", 0x00000000, {7}},
                                         SkyCase{"MistInstance", "0011@mist.rsw", 0xff290086, {9}},
                                         SkyCase{"Unlisted", "prontera.rsw", 0x00000000, {}},
                                         SkyCase{"CaseCounts", "YUNO.rsw", 0x00000000, {}}),
                         [](const testing::TestParamInfo<SkyCase>& info) { return std::string(info.param.label); });

class GameCameraTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        restore.Save(g_session.m_indoorRswTable, g_indoorViewLatitude, g_indoorViewDistance, g_outdoorViewLatitude,
                     g_outdoorViewDistance, g_viewLatitude, g_viewDistance);
        // This table decides what counts as indoors: the one name in it is an indoor map, and
        // another name, such as prt_fild01.rsw, is outdoors.
        g_session.m_indoorRswTable = {"in_test.rsw"};
    }
    void Enter(const char* map) {
        std::snprintf(mode.m_rswName, sizeof mode.m_rswName, "%s", map);
        // A known yaw set before the camera set-up, so a test can tell a map that resets it (45
        // indoors) from one that keeps it (10 outdoors).
        view->m_yaw = view->m_yawDest = 10.0f;
        mode.SetupCamera();
    }
};

TEST_F(GameCameraTest, IndoorMapStartsAtItsYawAndClampsTheOptions) {
    // Both options start outside the indoor limits, which are -55 to -35 for latitude and 230 to
    // 300 for distance. So -20 becomes -35 and 500 becomes 300, and the second entry tries the
    // other ends with -80 and 100.
    g_indoorViewLatitude = -20.0f;
    g_indoorViewDistance = 500.0f;
    Enter("in_test.rsw");
    EXPECT_EQ(mode.m_isOutdoor, 0);
    EXPECT_FLOAT_EQ(view->m_yaw, 45.0f);
    EXPECT_FLOAT_EQ(view->m_latitude, -35.0f);
    // The target matches the current latitude, so the camera does not drift after the map opens.
    EXPECT_FLOAT_EQ(view->m_latitudeDest, -35.0f);
    EXPECT_FLOAT_EQ(view->m_distance, 300.0f);
    g_indoorViewLatitude = -80.0f;
    g_indoorViewDistance = 100.0f;
    Enter("in_test.rsw");
    EXPECT_FLOAT_EQ(view->m_latitude, -55.0f);
    EXPECT_FLOAT_EQ(view->m_distance, 230.0f);
}

TEST_F(GameCameraTest, OutdoorMapKeepsTheYawAndItsWiderLimits) {
    // The same two options as in the indoor test, but here they stop at -25 and 400.
    g_outdoorViewLatitude = -20.0f;
    g_outdoorViewDistance = 500.0f;
    Enter("prt_fild01.rsw");
    EXPECT_EQ(mode.m_isOutdoor, 1);
    EXPECT_FLOAT_EQ(view->m_yaw, 10.0f);
    EXPECT_FLOAT_EQ(view->m_latitude, -25.0f);
    EXPECT_FLOAT_EQ(view->m_distance, 400.0f);
}

TEST_F(GameCameraTest, IndoorDragLimitsCrossAndTheUpperOneWins) {
    Enter("in_test.rsw");
    // Indoors without Ctrl the bounds are -55 and -60: every latitude ends at -60.
    EXPECT_FLOAT_EQ(mode.ClampLatitude(-40.0f, false), -60.0f);
    // The lower bound is applied first and the upper one last: -70 is raised to -55 and then
    // brought down to -60. In the other order the result would be -55.
    EXPECT_FLOAT_EQ(mode.ClampLatitude(-70.0f, false), -60.0f);
    // With Ctrl at a distance up to 400 the upper bound is -35.
    EXPECT_FLOAT_EQ(mode.ClampLatitude(-40.0f, true), -40.0f);
    EXPECT_FLOAT_EQ(mode.ClampLatitude(-70.0f, true), -55.0f);
    // Dragging is held to the same indoor distances, 230 to 300, that apply when the map opens.
    EXPECT_FLOAT_EQ(mode.ClampDistance(500.0f), 300.0f);
    EXPECT_FLOAT_EQ(mode.ClampDistance(100.0f), 230.0f);
}

TEST_F(GameCameraTest, LeavingAnOutdoorMapStoresOnlyTheOutdoorPair) {
    Enter("prt_fild01.rsw");
    // The indoor pair gets values that differ from the current view, so a store into the wrong
    // pair would show.
    g_indoorViewLatitude = -40.0f;
    g_indoorViewDistance = 260.0f;
    g_viewLatitude = -30.0f;
    g_viewDistance = 350.0f;
    // The current view is stored by the kind of map that Enter set up, here outdoors, so -30 and
    // 350 go to the outdoor pair. The mode also lets go of its world, so m_world must not be used
    // through the mode afterwards.
    mode.OnExit();
    EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -30.0f);
    EXPECT_FLOAT_EQ(g_outdoorViewDistance, 350.0f);
    EXPECT_FLOAT_EQ(g_indoorViewLatitude, -40.0f);
    EXPECT_FLOAT_EQ(g_indoorViewDistance, 260.0f);
    EXPECT_EQ(mode.m_world, nullptr);
}

}  // namespace
