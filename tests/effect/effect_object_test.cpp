// The effect object: its clock, the tick gate, the routing of ids, its messages and the
// end of it and of its master.
#include "tests/effect/effect_fixture.h"

#include <ostream>
#include <cstdlib>
#include <set>

namespace {

using namespace tol::test;

struct LifeRow {
    int id;
    int due;          // ticks due in every pass
    int duration;     // -1: the table's
    int calls;        // OnProcess calls until it ends (-1: still alive after 400)
    int framesAfter;  // m_frame once it ended (or after 400 calls)
};

void PrintTo(const LifeRow& row, std::ostream* out) {
    *out << "id " << row.id << ", duration " << row.duration << ", due " << row.due;
}

class EffectLife : public EffectTest, public ::testing::WithParamInterface<LifeRow> {};

TEST_P(EffectLife, EndsAfterItsCallsAtItsFrame) {
    const LifeRow& row = GetParam();
    m_due = row.due;
    auto e = Make(row.id);
    if (row.duration >= 0) e->m_duration = row.duration;
    EXPECT_EQ(Lifetime(*e, 400), row.calls);
    EXPECT_EQ(e->m_frame, row.framesAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, EffectLife,
                         ::testing::Values(
                             // A duration of 0: one call, and the effect is done in that same pass.
                             LifeRow{0, 1, 0, 1, 1},
                             // A duration of 1 runs its script once, at frame 0.
                             LifeRow{0, 1, 1, 1, 1},
                             // 300 lives its whole duration though its script has nothing left to do.
                             LifeRow{300, 1, -1, 300, 300},
                             // Durations of 0 in the table end at the first tick.
                             LifeRow{161, 1, -1, 1, 1}, LifeRow{184, 1, -1, 1, 1}, LifeRow{198, 1, -1, 1, 1},
                             LifeRow{1000, 1, -1, 1, 1},
                             // An id past the table ends at once too (a carrier takes ids up to 60000).
                             LifeRow{5000, 1, -1, 1, 1},
                             // 968 has no case: it only ages, by its 9999 frames.
                             LifeRow{968, 1, -1, -1, 400},
                             // Between ticks no id runs or ages, not even one that follows its
                             // master in every pass.
                             LifeRow{0, 0, -1, -1, 0}, LifeRow{37, 0, 5, -1, 0},
                             // An invalid id ends at its first tick without ageing.
                             LifeRow{19, 1, -1, 1, 0}, LifeRow{243, 1, -1, 1, 0},
                             // Without its .str file an id whose script returns the animation's
                             // result ends at its first tick, before its frame advances: the plain
                             // animation, the sound-and-animation scripts, the inline cases that
                             // end on the animation, and the scripts that launch and then animate.
                             LifeRow{52, 1, -1, 1, 0}, LifeRow{64, 1, -1, 1, 0}, LifeRow{23, 1, -1, 1, 0},
                             LifeRow{30, 1, -1, 1, 0}, LifeRow{90, 1, -1, 1, 0}, LifeRow{204, 1, -1, 1, 0},
                             LifeRow{248, 1, -1, 1, 0}, LifeRow{251, 1, -1, 1, 0}, LifeRow{40, 1, -1, 1, 0},
                             LifeRow{89, 1, -1, 1, 0}, LifeRow{183, 1, -1, 1, 0}, LifeRow{218, 1, -1, 1, 0},
                             LifeRow{219, 1, -1, 1, 0}, LifeRow{246, 1, -1, 1, 0}, LifeRow{185, 1, -1, 1, 0},
                             // 133 puts its frame at 9999 as it ends.
                             LifeRow{133, 1, -1, 1, 9999},
                             // A looping animation and ids whose result the dispatch ignores live
                             // their durations all the same.
                             LifeRow{145, 1, -1, -1, 400}, LifeRow{305, 1, -1, 90, 90}, LifeRow{569, 1, -1, 60, 60},
                             LifeRow{959, 1, -1, 60, 60}));

struct FrameRateRow {
    int id;
    int ticks;  // due ticks it lives
};

void PrintTo(const FrameRateRow& row, std::ostream* out) { *out << "id " << row.id; }

class EffectFrameRate : public EffectTest, public ::testing::WithParamInterface<FrameRateRow> {};

// A faster screen draws more frames between two ticks; an effect that follows its master in
// every one still lives its duration in ticks.
TEST_P(EffectFrameRate, LivesTheSameTicksWithFramesBetween) {
    for (int between : {0, 3}) {
        auto e = Make(GetParam().id);
        int ticks = 0;
        bool alive = true;
        while (alive && ticks < 1000) {
            m_due = 1;
            alive = e->OnProcess();
            ++ticks;
            m_due = 0;
            for (int n = 0; alive && n < between; ++n) alive = e->OnProcess();
        }
        EXPECT_EQ(ticks, GetParam().ticks) << between << " frames between ticks";
        for (CGameObject* o : m_world.m_gameObjectList) delete o;
        m_world.m_gameObjectList.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EffectFrameRate,
                         ::testing::Values(FrameRateRow{312, 100}, FrameRateRow{325, 100}, FrameRateRow{438, 100},
                                           FrameRateRow{441, 60}, FrameRateRow{911, 60}));

TEST_F(EffectTest, BetweenTicksAFollowingEffectOnlyTakesItsMastersPlace) {
    auto spin = Make(837);  // turns its master 12 degrees a tick
    auto spheres = Make(228);
    spheres->m_offset.x = 2;
    auto still = Make(590);  // stays where it began
    m_master.m_roty = 0;
    for (int tick = 0; tick < 5; ++tick) {
        m_due = 1;
        for (auto* e : {spin.get(), spheres.get(), still.get()}) e->OnProcess();
        m_due = 0;
        for (int n = 0; n < 3; ++n) {
            m_master.m_pos.x += 1;
            for (auto* e : {spin.get(), spheres.get(), still.get()}) e->OnProcess();
        }
    }
    EXPECT_EQ(m_master.m_roty, 60.0f);
    EXPECT_EQ(spheres->m_frame, 5);
    EXPECT_EQ(spheres->m_primList.size(), 2u) << "launched once";
    EXPECT_EQ(spheres->m_pos, m_master.m_pos);
    EXPECT_EQ(still->m_pos, (vector3d{0, 0, 100}));
}

TEST_F(EffectTest, EveryEffectOfAnInvalidIdIsReported) {
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(Make(19)->OnProcess());
    EXPECT_FALSE(Make(243)->OnProcess());
    EXPECT_EQ(m_boxes.boxes, (std::vector<std::string>{"Error: Invalid Effect Id 19", "Error: Invalid Effect Id 19",
                                                       "Error: Invalid Effect Id 19", "Error: Invalid Effect Id 243"}));
}

TEST_F(EffectTest, RingOf248IsLaunchedOnTheTickItsMissingAnimationEnds) {
    auto e = Make(248);
    EXPECT_FALSE(e->OnProcess());
    ASSERT_EQ(e->m_primList.size(), 1u);
    EXPECT_EQ(e->m_primList.front()->m_primId, 41);
    EXPECT_EQ(e->m_primList.front()->m_scale, 5.0f);
}

TEST_F(EffectTest, InitTakesTheMastersPlaceAngleAndTheTablesDuration) {
    m_master.m_pos = vector3d{3, 4, 5};
    m_master.m_roty = 135;
    CScriptedEffect e;
    e.Init(&m_master, 22, vector3d{1, 2, 3});
    EXPECT_EQ(e.m_pos, (vector3d{3, 4, 5}));
    EXPECT_EQ(e.m_masterAngle, 135);
    EXPECT_EQ(e.m_duration, 270);
    EXPECT_EQ(e.m_offset, (vector3d{1, 2, 3}));
    EXPECT_EQ(e.m_scriptInt1, 1);
    EXPECT_EQ(e.m_strRes, nullptr) << "22 plays no .str";
}

TEST_F(EffectTest, DurationTableSpotValues) {
    const std::pair<int, int> rows[] = {{0, 50},          {5, 50},   {13, 9999}, {145, 32797},
                                        {164, 999999999}, {267, 16}, {605, 2},   {926, 32797},
                                        {968, 9999},      {969, 0},  {1023, 0},  {162, 99999999}};
    for (const auto& [id, frames] : rows) EXPECT_EQ(g_effectDuration[static_cast<size_t>(id)], frames) << id;
}

struct StrNameRow {
    int id;
    bool minimal;
    std::set<std::string> names;  // every name it may pick, each of which it picks
};

TEST_F(EffectTest, StrFilesByIdVariantsAndMinimalEffects) {
    const StrNameRow rows[] = {
        {25, false, {"Firewall1.str", "Firewall2.str"}},
        {109, false, {"Bubble1.str", "Bubble2.str", "Bubble3.str", "Bubble4.str"}},
        {10, false, {"Maemor.str"}},
        {10, true, {"memor_min.str"}},
        {13, true, {"SafetyWall.str"}},  // no reduced file: the same either way
        {612, false, {"itempokjuk.str"}},
        {0, false, {""}},
    };
    std::srand(7);
    for (const StrNameRow& row : rows) {
        std::set<std::string> seen;
        for (int n = 0; n < 200; ++n) seen.insert(StrFileOfEffect(row.id, row.minimal));
        EXPECT_EQ(seen, row.names) << row.id;
    }
}

struct LevelRow {
    intptr_t a1, a2, a3;
    vector3d pos;
    int level;
    int duration;
};

TEST_F(EffectTest, EffectLevelSetsTheLevelOrAPreset) {
    const vector3d start{7, 8, 9};
    const LevelRow rows[] = {
        {20, 0, 0, start, 20, 50},
        {70, 0, 0, start, 50, 50},
        {0xFFFF, 128, 0, {250, 150, 150}, 0, 50},
        {0xFFFF, 130, 0, {200, 200, 0}, 0, 50},
        {0xFFFF, 250, 0, {200, 200, 0}, 0, 50},
        {0xFFFF, 169, 0, {180, 180, 250}, 0, 50},
        {0xFFFF, 243, 77, {250, 250, 250}, 0, 77},
        {0xFFFF, 824, 0, {250, 250, 250}, 0, 50},
        {0xFFFF, 5, 0, start, 0, 50},
        {0xFFFE, 128, 0, {-1, -1, -1}, 0, 50},
        {0xFFFE, 130, 0, {-2, -2, -2}, 0, 50},
        {0xFFFE, 169, 0, start, 0, 50},
    };
    for (const LevelRow& row : rows) {
        auto e = Make(0);
        e->m_pos = start;
        e->SendMsg(nullptr, AM_EFFECT_LEVEL, row.a1, row.a2, row.a3);
        EXPECT_EQ(e->m_pos, row.pos) << row.a1 << " " << row.a2;
        EXPECT_EQ(e->m_level, row.level) << row.a1;
        EXPECT_EQ(e->m_duration, row.duration) << row.a2;
    }
}

TEST_F(EffectTest, PositionColourAndDurationMessages) {
    auto e = Make(0);
    const vector3d a{1, 2, 3}, b{4, 5, 6};
    e->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&a), 0);
    EXPECT_EQ(e->m_offset, a);
    EXPECT_EQ(e->m_targetPos, vector3d{});
    e->SendMsg(nullptr, AM_SETPOS, 0, reinterpret_cast<intptr_t>(&b));
    EXPECT_EQ(e->m_offset, a);
    EXPECT_EQ(e->m_targetPos, b);
    const float colour[4] = {0.5f, 1, 2, 3};
    e->SendMsg(nullptr, AM_EFFECT_COLOR, reinterpret_cast<intptr_t>(colour));
    EXPECT_EQ(e->m_color[3], 3);
    e->SendMsg(nullptr, AM_EFFECT_DURATION, 12);
    EXPECT_EQ(e->m_duration, 12) << "frames, as given";
    EXPECT_EQ(e->SendMsg(nullptr, AM_HIT, 1), 0) << "anything else is ignored";
}

TEST_F(EffectTest, TheEndTellsTheMasterUnlessItIsGone) {
    Make(0).reset();
    EXPECT_EQ(m_master.Count(AM_EFFECT_DEAD), 1);
    EXPECT_NE(m_master.msgs.back().sender, nullptr);
    m_master.msgs.clear();
    auto e = Make(0);
    e->SendMsg(&m_master, AM_MASTER_GONE);
    EXPECT_FALSE(e->OnProcess()) << "ends at its next tick";
    e.reset();
    EXPECT_EQ(m_master.Count(AM_EFFECT_DEAD), 0) << "a gone master is never touched";
}

TEST_F(EffectTest, TheFirstEffectAfterTheMasterWasDrawnClearsItsModifierBits) {
    m_master.m_lookFlags = 0x30;
    m_master.m_lookFlagsFresh = 1;
    auto e = Make(375);  // sets bit 0x8 every tick
    e->OnProcess();
    EXPECT_EQ(m_master.m_lookFlags, 0x8u) << "cleared before the script set its bit";
    EXPECT_EQ(m_master.m_lookFlagsFresh, 0);
    m_master.m_lookFlags |= 0x100;
    e->OnProcess();
    EXPECT_EQ(m_master.m_lookFlags, 0x108u) << "kept while the master was not drawn";
    m_due = 0;
    m_master.m_lookFlagsFresh = 1;
    Make(25)->OnProcess();
    EXPECT_EQ(m_master.m_lookFlags, 0x108u) << "not between ticks";
}

TEST_F(EffectTest, RemovePrimsFromOneSenderOrAll) {
    auto e = Make(0);
    CEffectPrim* a = e->LaunchEffectPrim(17, 0, 0, 0);
    CEffectPrim* b = e->LaunchEffectPrim(17, 0, 0, 0);
    ASSERT_TRUE(a && b);
    e->SendMsg(nullptr, AM_REMOVE_PRIMS, 0);
    EXPECT_EQ(e->m_primList.size(), 2u) << "no sender: nothing changes";
    e->SendMsg(a, AM_REMOVE_PRIMS, 0);
    EXPECT_EQ(e->m_primList, (decltype(e->m_primList){b}));
    e->SendMsg(nullptr, AM_REMOVE_PRIMS, 1);
    EXPECT_TRUE(e->m_primList.empty());
    EXPECT_EQ(b->m_master, nullptr);
    EXPECT_EQ(a->m_master, e.get()) << "a had left the list already";
    a->m_master = nullptr;  // as a primitive that sent its own removal is about to go
}

}  // namespace
