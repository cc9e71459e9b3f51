// The effect scripts against a recording world: which primitive kinds each id launches on
// which frames, the sounds and quakes it gives, and the key fields of what it launches.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "effect/scripts/script_run.h"
#include "render/tex_mgr.h"
#include "resource/ezeffect_res.h"
#include "tests/effect/effect_fixture.h"

namespace {

using namespace tol::test;

// The frame is the effect's own m_frame as it stood before the call that launched the primitive.
// The pointer is borrowed from the effect's m_primList; a trace neither owns nor deletes what it
// lists.
struct Launched {
    int frame;
    CEffectPrim* prim;
};

// Launches and quakes are numbered by the effect's m_frame, sounds by the count of calls from 0.
// The two agree while a script lets its clock run on, and part once a script moves m_frame itself.
struct Trace {
    std::vector<Launched> launches;
    std::vector<std::pair<int, std::string>> sounds;
    std::vector<int> quakeFrames;
    int ticks = 0;  // calls until the effect ended (or all of them)

    // "frame:kind" for every launch, in order, joined by spaces.
    std::string Schedule() const {
        std::ostringstream out;
        // The separator depends on what has been written so far, so the text has no leading or
        // trailing space and no launches give "". Two launches on frame 0 of kinds 13 and 5 read
        // "0:13 0:5".
        for (const Launched& l : launches) out << (out.tellp() > 0 ? " " : "") << l.frame << ':' << l.prim->m_primId;
        return out.str();
    }
    // The file name must match exactly, path included. A file that was not played gives "", which
    // is how a row asserts silence.
    std::string SoundFrames(const std::string& file) const {
        std::ostringstream out;
        for (const auto& [frame, name] : sounds)
            if (name == file) out << (out.tellp() > 0 ? " " : "") << frame;
        return out.str();
    }
    std::string Quakes() const {
        std::ostringstream out;
        for (int f : quakeFrames) out << (out.tellp() > 0 ? " " : "") << f;
        return out.str();
    }
    // An index past the end throws, so a test that expects too many launches fails instead of
    // reading outside the vector. The method is const yet hands out a mutable primitive, which
    // lets a test call Render on one from a const trace.
    CEffectPrim& At(size_t i) const { return *launches.at(i).prim; }
};

// How a row sets the effect up before its first tick.
struct RunSetup {
    // Sent as AM_EFFECT_LEVEL on every run, also when it is 0, so a row that leaves it out runs at
    // level 0.
    int level = 0;
    // A row that sets no target aims at the world's origin, which lies 100 units along z from the
    // master's usual place at (0, 0, 100).
    vector3d target{};  // the effect's m_offset (AM_SETPOS)
    bool minEffects = false;
    float masterFacing = 0;
    int duration = 0;  // 0: the table's
    bool longClip = false;
};

// Drives one effect at a time. Run leaves the finished effect in m_effect, so a test can read its
// fields or go on ticking it until the next Run or Make replaces it.
class ScriptTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The sink is reached by reference and shared by the scripts, and the one set below
        // captures this fixture. The former sink is saved first so that it can be put back; the
        // new one must not be called after the fixture is gone.
        m_restore.Save(effect::ScriptSoundSink());
        effect::ScriptSoundSink() = [this](const char* file, float, float, float) {
            // A null file name is kept as an empty string, since building a std::string from null
            // is undefined. m_tick is the loop counter of Run, so the sink needs no argument for
            // the time.
            m_sounds.emplace_back(m_tick, file ? file : "");
        };
        m_world.m_player = &m_playerObject;
        m_playerObject.m_pos = vector3d{0, 0, 0};
        // A clip that runs for 1000 frames, so the animation scripts outlive every row.
        StrAnimation& a = m_clip.m_aniClip;
        // One layer with two keys is enough: the key at 0 opens the clip and the key at 1000 sets
        // how long it runs. Tests that need a short clip move the second key.
        a.layerCount = 1;
        StrKeyFrame first, last;
        first.frame = 0;
        last.frame = 1000;
        a.layers[0].aniKeys = {first, last};
        a.layers[0].aniKeyNum = 2;
    }

    // Sets the world up, makes the effect, then calls OnProcess up to ticks times and records what
    // each call added. The primitives themselves are not ticked here, so a trace shows them as the
    // script left them at launch. The master's position, colour and recorded messages carry over
    // from one Run to the next within a test.
    Trace Run(int id, int ticks, const RunSetup& setup = {}) {
        // Written on every run, not just when asked for, so a reduced-effects run does not leak
        // into the next one of the same test. The facing below is reset to 0 in the same way.
        g_session.m_isMinEffect = setup.minEffects ? 1 : 0;
        m_master.m_roty = setup.masterFacing;
        if (m_effect) m_effect->m_strRes = nullptr;  // the clip is the test's
        m_effect = Make(id);
        CScriptedEffect& e = *m_effect;
        if (setup.longClip) {
            e.m_strRes = &m_clip;
            e.m_strAni = &m_clip.m_aniClip;
            // Comes after both pointers are set, so that the layers are reset with the test's clip
            // in place.
            e.ResetStrLayers();
        }
        e.SendMsg(nullptr, AM_EFFECT_LEVEL, setup.level);
        // The message carries the address of the vector as an integer. It points into the caller's
        // setup, which lives until Run returns.
        e.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&setup.target));
        // Applied after Make so that it overrides the life the effect was made with. As 0 means no
        // override here, a test of a zero life has to write m_duration itself.
        if (setup.duration) e.m_duration = setup.duration;
        Trace t;
        // Cleared after the effect is made and has its messages, so only cues given by the ticks
        // below are counted.
        m_sounds.clear();
        m_modeMsgs.clear();
        // How many entries of m_primList are already in the trace. This relies on the list growing
        // at its end only: an entry removed during a run would shift the rest and new launches
        // would be missed.
        size_t seen = 0;
        for (m_tick = 0; m_tick < ticks; ++m_tick) {
            // Read before the call, because OnProcess advances m_frame and some scripts set it
            // outright, to 9999 or back to 0.
            const int frame = e.m_frame;
            const size_t quakesBefore = m_modeMsgs.size();
            const bool alive = e.OnProcess();
            // Looks only at the mode messages this call added. Two quakes in one call would put
            // the same frame in the list twice.
            for (size_t i = quakesBefore; i < m_modeMsgs.size(); ++i)
                if (m_modeMsgs[i] == MM_QUAKE) t.quakeFrames.push_back(frame);
            auto it = e.m_primList.begin();
            std::advance(it, static_cast<long>(seen));
            for (; it != e.m_primList.end(); ++it) t.launches.push_back({frame, *it});
            seen = e.m_primList.size();
            ++t.ticks;
            // Comes after the collecting, so launches and cues of the call that ends the effect
            // are still in the trace, and that call is counted in ticks.
            if (!alive) break;
        }
        t.sounds = m_sounds;
        return t;
    }

    void TearDown() override {
        if (m_effect) m_effect->m_strRes = nullptr;  // the clip is the test's
        // The effect goes first, while the world, the player object and the base fixture's state
        // are still there for its destructor.
        m_effect.reset();
        // The world was given the address of a member of this fixture, which dies with it, so the
        // pointer is cleared before the base class tears down.
        m_world.m_player = nullptr;
        EffectTest::TearDown();
    }

    // Stands at the origin as the world's player, apart from the master, so a script that takes
    // its place from the wrong one of the two gives different numbers.
    RecordingMaster m_playerObject;
    CEZeffectRes m_clip;
    std::unique_ptr<CScriptedEffect> m_effect;
    std::vector<std::pair<int, std::string>> m_sounds;
    int m_tick = 0;
};

// Repeats "frame:kind" n times.
std::string Times(int n, const std::string& item) {
    std::string out;
    // The space goes before each item but the first: Times(3, "0:9") gives "0:9 0:9 0:9", and a
    // count of 0 gives "".
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + item;
    return out;
}

// "f:kind" for every frame from first to last.
std::string Each(int first, int last, int kind, int step = 1) {
    // first and last count steps, not frames, and are multiplied by step. Each(0, 8, 9, 3) gives
    // nine launches of kind 9 on frames 0, 3, 6 and so on to 24.
    std::string out;
    for (int f = first * step; f <= last * step; f += step)
        out += (f > first ? " " : "") + std::to_string(f) + ":" + std::to_string(kind);
    return out;
}

std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    // Empty parts are skipped along with their separator, so the result can be compared with
    // Schedule(), which has single spaces only.
    for (const std::string& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : " ") + p;
    return out;
}

// ---- Launch schedules

struct ScheduleRow {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique among the rows and hold only letters, digits and underscores.
    const char* name;
    int id;
    // The upper limit of calls. Launches after it are not looked at, so a row says nothing about
    // what the effect does later in its life.
    int ticks;
    RunSetup setup;
    std::string schedule;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure in place of the
// raw bytes of the struct.
void PrintTo(const ScheduleRow& row, std::ostream* out) { *out << row.name; }

class Schedules : public ScriptTest, public ::testing::WithParamInterface<ScheduleRow> {};

TEST_P(Schedules, LaunchFramesAndKinds) {
    const ScheduleRow& row = GetParam();
    // Comparing the whole text checks kinds, frames, order and count at once, so an extra launch
    // fails a row as surely as a missing one.
    EXPECT_EQ(Run(row.id, row.ticks, row.setup).Schedule(), row.schedule);
}

RunSetup Level(int level) {
    RunSetup s;
    s.level = level;
    return s;
}
RunSetup MinEffects() {
    RunSetup s;
    s.minEffects = true;
    return s;
}
// The test's long clip, so that a script that returns the animation's result runs on.
RunSetup Clip() {
    RunSetup s;
    s.longClip = true;
    return s;
}
// The height is 0. With the master at (0, 0, 100), Target(0, 100) is the master's own place, a
// distance of zero, and Target(0, 180) lies 80 units from it.
RunSetup Target(float x, float z) {
    RunSetup s;
    s.target = vector3d{x, 0, z};
    return s;
}

// Each schedule reads "frame:kind", kind being m_primId. Launches of one frame stand in the order
// the script makes them, so reordering them inside a script breaks its row even if the picture
// stays the same.
INSTANTIATE_TEST_SUITE_P(
    Rows, Schedules,
    ::testing::Values(
        // Bolts: one per 11 frames from frame 6, as many as the level's volley.
        ScheduleRow{"bolts_level3", 15, 100, Level(3), "6:8 17:8 28:8"},
        ScheduleRow{"bolts_level5", 15, 100, Level(5), "6:8 17:8 28:8 39:8 50:8"},
        ScheduleRow{"bolts_level0", 15, 100, Level(0), ""}, ScheduleRow{"bolts_level9", 15, 100, Level(9), ""},
        ScheduleRow{"bolts_451_level0", 451, 100, Level(0), "6:8"},
        ScheduleRow{"fireball", 24, 100, {}, "20:5 24:5 28:5 32:5"},
        ScheduleRow{"three_fireballs", 751, 100, {}, "0:5 1:5 2:5 3:5 6:5 7:5 8:5 9:5 12:5 13:5 14:5 15:5"},
        // Hits: everything on frame 0.
        ScheduleRow{"hit0", 0, 50, {}, "0:13 0:5 0:5 0:6 0:6"}, ScheduleRow{"hit0_min", 0, 50, MinEffects(), "0:13"},
        ScheduleRow{"hit1_flares", 1, 50, {}, Times(8, "0:0")},
        ScheduleRow{"hit2", 2, 50, {}, Join({Times(2, "0:13"), Times(8, "0:5")})},
        ScheduleRow{"hit2_min", 2, 50, MinEffects(), Join({Times(2, "0:13"), Times(8, "0:5")})},
        ScheduleRow{"hit3", 3, 50, {}, Join({"0:13", Times(5, "0:5")})}, ScheduleRow{"hit4", 4, 50, {}, "0:0 0:0"},
        ScheduleRow{"hit6_rings", 6, 50, {}, "0:13 0:13"},
        // Screen space.
        ScheduleRow{"agility_up", 37, 5, {}, "0:0 0:16 2:16 4:16"}, ScheduleRow{"fire_ring", 50, 10, {}, "0:0"},
        ScheduleRow{"napalm", 32, 40, {}, Each(0, 14, 0)},
        // Casting rings.
        ScheduleRow{"cast_ring", 54, 80, {}, "0:23"}, ScheduleRow{"cast_ring_variant", 56, 80, {}, "0:25"},
        ScheduleRow{"standing_ring", 172, 80, {}, "0:23"},
        // Auras.
        ScheduleRow{"heal", 7, 19, {}, "0:13 0:7 9:7 18:7"}, ScheduleRow{"heal_min", 7, 19, MinEffects(), "0:13"},
        ScheduleRow{"heal_disc", 8, 5, {}, "0:12 0:7 2:7 4:7"},
        ScheduleRow{"aura9", 9, 11, {}, "0:12 0:13 0:16 5:16 10:16"},
        ScheduleRow{"aura9_min", 9, 16, MinEffects(), "0:12 0:13 0:16 15:16"},
        ScheduleRow{"heal14", 14, 3, {}, "0:13 0:13 0:13 0:7 2:7"},
        ScheduleRow{"detox_min", 21, 16, MinEffects(), "0:5 15:5"},
        ScheduleRow{"blessing", 42, 10, {}, "0:12 0:5 0:5 3:5 4:5 6:5 8:5 9:5"},
        // Arrows: every 10 frames from frame 12 while below level x 10.
        ScheduleRow{"ice_arrows", 26, 100, Level(3), "12:16 22:16 32:16"},
        ScheduleRow{"fire_arrows_level0", 31, 13, Level(0), "4:5 8:5 12:5"},
        // Ice spikes: the line stops after the spike that reaches the target.
        ScheduleRow{"spike_line_short", 27, 5, Target(0, 105), "0:9"},
        ScheduleRow{"spike_line_in_place", 27, 3, Target(0, 100), "0:9 1:9 2:9"},
        ScheduleRow{"spike_line_min", 27, 5, MinEffects(), ""},
        ScheduleRow{"spike_cluster_min", 28, 5, MinEffects(), Times(8, "0:9")},
        // Bursts and portals.
        ScheduleRow{"glass_box", 13, 5, {}, Times(4, "0:15")},
        ScheduleRow{"bash_flash", 16, 5, {}, Join({"0:4", Times(20, "0:3")})},
        ScheduleRow{"bash_flash_min", 16, 5, MinEffects(), ""}, ScheduleRow{"magnum", 17, 5, {}, "0:12 0:14 0:12"},
        ScheduleRow{"portal", 36, 15, {}, "0:13 0:13 0:12 14:12"},
        // Orbits and scatters.
        ScheduleRow{"circling_light", 22, 5, {}, "0:5 0:5 2:5 2:5 4:5 4:5"},
        ScheduleRow{"circling_light_601", 601, 5, {}, "0:5 2:5 4:5"},
        ScheduleRow{"light_33", 33, 7, {}, "0:5 0:5 3:5 3:5 6:5 6:5"},
        ScheduleRow{"steal_sparkles", 18, 5, {}, Times(10, "0:6")}, ScheduleRow{"coins", 10, 25, {}, Times(5, "20:6")},
        ScheduleRow{"coins_min", 10, 25, MinEffects(), ""},
        // Map ambience.
        ScheduleRow{
            "fountain", 48, 21, {}, Join({Times(16, "0:15"), "0:12", Times(8, "10:15"), Times(8, "20:15"), "20:12"})},
        ScheduleRow{"sand",
                    46,
                    64,
                    {},
                    [] {
                        std::string s;
                        // Thirty launches on the even frames 0 to 58. The row runs 64 ticks, so it
                        // also shows that nothing comes on frames 60 and 62.
                        for (int f = 0; f < 60; f += 2) s += (f ? " " : "") + std::to_string(f) + ":0";
                        return s;
                    }()},
        ScheduleRow{"torch", 47, 5, {}, "0:5"},
        // Markers and flat quads.
        ScheduleRow{"lock_on", 60, 5, {}, "0:15 0:15"}, ScheduleRow{"glow_119", 119, 5, {}, "0:15"},
        ScheduleRow{"pillars", 114, 5, {}, Times(4, "0:15")},
        ScheduleRow{"thunder_94", 94, 41, {}, "0:15 10:15 20:15 40:15"},
        // Shards.
        ScheduleRow{"earth_spike", 79, 5, {}, Times(7, "0:9")}, ScheduleRow{"ice_wall", 74, 5, {}, Times(3, "0:9")},
        ScheduleRow{"stone_field", 142, 5, {}, Times(25, "0:9")},
        ScheduleRow{"storm_gust_min", 89, 150, MinEffects(), ""},
        ScheduleRow{"storm_gust", 89, 150, Clip(), "58:9 58:9 87:9 87:9 116:9 116:9 145:9 145:9"},
        ScheduleRow{"frost_line_in_place", 123, 10, Target(0, 100), "0:9"},
        // A shard every 2 units toward the point, the last within 2.5 of it.
        ScheduleRow{"frost_line_across", 123, 60, Target(20, 100), Each(0, 8, 9, 3)},
        ScheduleRow{"frost_line_ahead", 123, 60, Target(0, 90), "0:9 3:9 6:9 9:9"},
        ScheduleRow{"ice_fan", 51, 8, {}, Join({Times(9, "0:2"), "0:0 7:0"})},
        // Bursts and columns.
        ScheduleRow{"signum", 40, 31, Clip(), Join({"30:4", Times(20, "30:3")})},
        // Without its animation the effect ends at its first tick, before frame 30.
        ScheduleRow{"signum_no_clip", 40, 31, {}, ""},
        ScheduleRow{"adrenaline", 98, 5, {}, Join({Times(20, "0:3"), Times(4, "0:7")})},
        ScheduleRow{"blitz_level0", 115, 50, Level(0), Times(10, "0:16")},
        ScheduleRow{"blitz_level5", 115, 60, Level(5), Join({Times(10, "0:16"), "36:13 39:13 42:13 45:13 48:13"})},
        ScheduleRow{"concentration", 219, 31, Clip(), "30:13"},
        // Rings and cylinders.
        ScheduleRow{"ring_wave_default", 81, 41, {}, "0:13"},
        ScheduleRow{"dark_spray", 180, 5, {}, "0:13 0:5 0:5 0:6 0:6"},
        ScheduleRow{"two_cylinders", 73, 10, {}, "0:13 0:12 5:13"},
        ScheduleRow{"cylinders_140", 140, 51, {}, "0:13 25:13 50:13"},
        ScheduleRow{"three_cylinders", 138, 3, {}, Times(3, "0:13")},
        ScheduleRow{"water_ball_rings", 942, 3, {}, "0:12 0:14 0:12"},
        ScheduleRow{"magnum_170", 170, 21, {}, "7:12 7:14 20:12 20:14"},
        ScheduleRow{"sight_rings",
                    62,
                    20,
                    {},
                    Join({Times(16, "0:5"), Times(16, "5:5"), Times(16, "10:5"), "10:12", Times(16, "15:5")})},
        // Sprites and particles.
        ScheduleRow{"poison_fountain", 20, 11, {}, "0:5 5:5 10:5"},
        ScheduleRow{"poison_fountain_772", 772, 19, {}, "0:5 9:5 18:5"},
        ScheduleRow{"aspersio", 86, 76, {}, "65:7 70:7 75:7"},
        ScheduleRow{"remove_trap", 100, 8, {}, Join({Times(12, "0:7"), Times(12, "7:7")})},
        ScheduleRow{"streams", 216, 3, Target(0, 160), "0:8 0:8 0:8"},
        ScheduleRow{"spears", 80, 30, Target(0, 160), "0:5 4:5 8:5 12:5"},
        ScheduleRow{"chimney_373", 373, 3, {}, "0:5"}, ScheduleRow{"aqua", 39, 3, {}, "0:5"},
        // Particles and flashes.
        ScheduleRow{"drifting_mote", 45, 5, {}, "0:5"},
        ScheduleRow{"column_rings_motes", 61, 29, {}, "0:12 0:12 0:7 10:7 20:7 28:12"},
        ScheduleRow{"spiral", 72, 300, {}, Each(0, 25, 7, 10)},
        ScheduleRow{"flash", 99, 3, {}, Join({"0:15", Times(20, "0:3")})},
        ScheduleRow{"spark_spray", 456, 5, {}, "0:16 2:16 4:16"},
        // Band records.
        ScheduleRow{"streaks", 330, 6, {}, Each(0, 3, 70)}, ScheduleRow{"trails_type0_empty", 428, 6, {}, ""},
        ScheduleRow{"trails_type1", 434, 6, {}, Each(0, 1, 100)},
        ScheduleRow{"trails_type3", 431, 6, {}, Each(0, 4, 100)},
        ScheduleRow{"trails_429", 429, 12, {}, Each(6, 9, 100)}, ScheduleRow{"icon", 467, 3, {}, "0:68"},
        // Inline cases calling these scripts.
        // 401 calls the flare script on frames 20 to 60, off that script's frame 0: only its
        // screen anchor moves.
        ScheduleRow{"napalm_401_no_flares", 401, 61, {}, ""}, ScheduleRow{"sparks_777", 777, 5, {}, "0:16 2:16 4:16"},
        ScheduleRow{"glow_812", 812, 3, {}, "0:15"}, ScheduleRow{"icons_808", 808, 32, {}, "1:68 31:68"},
        // Leaves, ghosts and sprite copies.
        ScheduleRow{"blossoms", 163, 6, {}, "0:40 2:40 4:40"}, ScheduleRow{"ghosts", 358, 12, {}, Each(0, 9, 84)},
        ScheduleRow{"thrown_copies", 378, 3, Target(0, 160), "0:8 0:8 0:8"},
        // Calls per tick of the dispatch: 264 five, 266 twenty-four, 275 twenty.
        ScheduleRow{"bolt_lines_264", 264, 2, {}, Times(5, "0:45")},
        ScheduleRow{"lens_266", 266, 2, {}, Times(24, "0:44")},
        ScheduleRow{"back_stab_275", 275, 2, {}, Times(20, "0:45")},
        ScheduleRow{"copies_383",
                    383,
                    7,
                    {},
                    Join({Times(3, "0:8"), Times(3, "1:8"), Times(3, "2:8"), Times(3, "3:8"), Times(3, "4:8")})}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Arguments of the dispatch

struct DispatchArgRow {
    // The number of the effect is the input under test: several ids share a script and differ in
    // the argument the dispatch passes, which shows up in the first band.
    int id;
    float radius;  // band 0 of the first primitive
    int segDone;   // its m_segDone[index]
    // Picks the slot of m_segDone that the row compares, as the scripts tested here leave their
    // mark in different slots: 0 for the 334 and 475 group, 2 for 284 and 286.
    int index;
};

void PrintTo(const DispatchArgRow& row, std::ostream* out) { *out << "id " << row.id; }

class DispatchArgs : public ScriptTest, public ::testing::WithParamInterface<DispatchArgRow> {};

TEST_P(DispatchArgs, FirstBandOfTheLaunch) {
    const DispatchArgRow& row = GetParam();
    const Trace t = Run(row.id, 1);
    // Must be an ASSERT: with no launch, At(0) below would throw instead of giving a readable
    // failure.
    ASSERT_FALSE(t.launches.empty());
    EXPECT_FLOAT_EQ(t.At(0).m_band[0].m_radius, row.radius);
    EXPECT_EQ(t.At(0).m_band[0].m_segDone[row.index], row.segDone);
}

// The formula covers kinds 1 to 10: id 475 is kind 1 with 140 - 10 = 130, and id 484 is kind 10
// with 140 - 100 = 40. Kind 0 has a radius of its own, 50, and leaves 0 in the slot where the
// others leave 1.
INSTANTIATE_TEST_SUITE_P(Rows, DispatchArgs,
                         ::testing::Values(
                             // 334 passes kind 0 and 475 to 484 the kinds 1 to 10: radius 140 - 10 k.
                             DispatchArgRow{334, 50, 0, 0}, DispatchArgRow{475, 130, 1, 0},
                             DispatchArgRow{476, 120, 1, 0}, DispatchArgRow{479, 90, 1, 0},
                             DispatchArgRow{480, 80, 1, 0}, DispatchArgRow{484, 40, 1, 0},
                             // 284 passes kind 5 (a gem stone, m_segDone[2] 4); 286 kind 0.
                             DispatchArgRow{284, 3, 4, 2}, DispatchArgRow{286, 3, 2, 2}));

// ---- Counts over a whole life

struct CountRow {
    int id;
    int ticks;
    // The total over the run. Together with the last frame it pins long regular scripts without
    // spelling out a schedule of dozens of entries.
    size_t launches;
    int lastFrame;
};

void PrintTo(const CountRow& row, std::ostream* out) { *out << "id " << row.id; }

class Counts : public ScriptTest, public ::testing::WithParamInterface<CountRow> {};

TEST_P(Counts, LaunchesAndLastFrame) {
    const CountRow& row = GetParam();
    const Trace t = Run(row.id, row.ticks);
    // Stops the test on a wrong count, which also keeps back() from being called on an empty
    // vector.
    ASSERT_EQ(t.launches.size(), row.launches);
    EXPECT_EQ(t.launches.back().frame, row.lastFrame);
}

// The ticks reach past the last launch where the script stops by itself: id 11 runs 60 and
// launches last on 49. For id 35, frames 0, 14, 28 and so on to 98 make eight rings in 100 ticks.
// For id 43, one glyph and the even frames 0 to 8 make six.
INSTANTIATE_TEST_SUITE_P(Rows, Counts,
                         ::testing::Values(CountRow{11, 60, 51, 49},  // the picture and 50 streaks
                                           CountRow{32, 40, 15, 14},  // explosions on frames 0 to 14
                                           CountRow{35, 100, 8, 98},  // a ring every 14 frames
                                           CountRow{43, 10, 6, 8}));  // glyph and even-frame sparkles

// ---- Sounds and quakes

struct CueRow {
    const char* name;
    int id;
    int ticks;
    RunSetup setup;
    // The one file whose calls are compared. A script may play others, and a row does not notice
    // them: the meteor storm has two rows, one for each of its files.
    const char* file;
    std::string soundFrames;
    std::string quakeFrames;
};

void PrintTo(const CueRow& row, std::ostream* out) { *out << row.name; }

class Cues : public ScriptTest, public ::testing::WithParamInterface<CueRow> {};

// Quakes are compared in every row, so an empty quake text in a row about a sound also asserts
// that the ground stays still.
TEST_P(Cues, SoundAndQuakeFrames) {
    const CueRow& row = GetParam();
    const Trace t = Run(row.id, row.ticks, row.setup);
    EXPECT_EQ(t.SoundFrames(row.file), row.soundFrames);
    EXPECT_EQ(t.Quakes(), row.quakeFrames);
}

// Unlike Clip(), this also sets the life, 400 frames unless told otherwise, so that neither the
// clip nor the table's duration ends the effect before its late cues.
RunSetup LongClip(int duration = 400) {
    RunSetup s;
    s.longClip = true;
    s.duration = duration;
    return s;
}

// The two storm rows differ in life alone. With 400 frames the sounds run on to 200 and the quakes
// to 250; with 120 the same lists are cut after 100, so cues follow the effect's own duration and
// not just the clip.
INSTANTIATE_TEST_SUITE_P(
    Rows, Cues,
    ::testing::Values(CueRow{"lex_divina", 87, 100, LongClip(), "effect\\priest_lexdivina.wav", "0 20 35 60 70", ""},
                      CueRow{"meteor_storm", 90, 300, LongClip(), "effect\\wizard_meteo.wav",
                             "0 50 80 100 130 140 180 200", "50 100 150 200 250"},
                      CueRow{"meteor_mines", 90, 30, LongClip(), "effect\\hunter_blastmine.wav", "0 10 20", ""},
                      CueRow{"meteor_short_life", 90, 300, LongClip(120), "effect\\wizard_meteo.wav", "0 50 80 100",
                             "50 100"},
                      CueRow{"meteor_quake", 92, 50, LongClip(), "effect\\wizard_meteor.wav", "0", "40"},
                      // Without an animation the effect ends after its frame-0 sound.
                      CueRow{"lex_divina_no_clip", 87, 100, {}, "effect\\priest_lexdivina.wav", "0", ""},
                      // The same below 300 for a quake frame: none comes.
                      CueRow{"meteor_quake_no_clip", 92, 50, {}, "effect\\wizard_meteor.wav", "0", ""},
                      // From 491 the result is not used: the effect lives on and quakes on frame 35.
                      CueRow{"fire_pillar_795", 795, 60, {}, "effect\\wizard_fire_pillar_b.wav", "30", "35"},
                      CueRow{"soul_strike", 15, 60, Level(3), "effect\\EF_SoulStrike.wav", "6 17 28", ""},
                      CueRow{"cast_sound", 54, 10, {}, "effect\\EF_BeginSpell.wav", "0", ""},
                      CueRow{"standing_ring_silent", 172, 10, {}, "effect\\EF_BeginSpell.wav", "", ""},
                      CueRow{"portal_sound", 35, 30, {}, "effect\\EF_ReadyPortal.wav", "0 14 28", ""},
                      CueRow{"heal_sound", 7, 5, {}, "_heal_effect.wav", "0", ""},
                      CueRow{"bash_min_silent", 16, 5, MinEffects(), "effect\\EF_Bash.wav", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Key fields

TEST_F(ScriptTest, BoltRollsFollowTheVolleyTable) {
    // The rolls are written out because one step does not fit all volleys: three bolts stand 90
    // degrees apart, four 60 and five 45, and a single bolt takes 1 or 2 according to the id.
    struct Row {
        int id, level;
        std::vector<float> rolls;
    };
    for (const Row& row : {Row{15, 3, {0, 90, 180}}, Row{15, 4, {-30, 30, 90, 150}}, Row{15, 5, {-45, 0, 45, 90, 135}},
                           Row{15, 1, {1}}, Row{451, 0, {2}}}) {
        RunSetup s = Level(row.level);
        // 40 units from the master at z 100. Over the bolt's 40 frames that makes the speed of 1
        // checked below.
        s.target = vector3d{0, 0, 140};
        const Trace t = Run(row.id, 100, s);
        // The number of rolls is also the number of bolts expected, and it must match before the
        // loop indexes the launches.
        ASSERT_EQ(t.launches.size(), row.rolls.size()) << "id " << row.id << " level " << row.level;
        for (size_t i = 0; i < row.rolls.size(); ++i) {
            EXPECT_FLOAT_EQ(t.At(i).m_roll, row.rolls[i]) << "bolt " << i;
            EXPECT_EQ(t.At(i).m_duration, 40);
            EXPECT_FLOAT_EQ(t.At(i).m_speed, 1.0f) << "40 units in 40 frames";
            EXPECT_FLOAT_EQ(t.At(i).m_scale, 2.75f);
        }
    }
}

TEST_F(ScriptTest, BoltAimedAtItsOwnPlaceStandsStill) {
    RunSetup s = Level(1);
    // Start and target coincide, so the distance is 0. A division by that distance would give a
    // NaN, which compares unequal to 0 and fails the checks below.
    s.target = m_master.m_pos;
    const Trace t = Run(15, 10, s);
    ASSERT_EQ(t.launches.size(), 1u);
    EXPECT_EQ(t.At(0).m_speed, 0.0f);
    EXPECT_EQ(t.At(0).m_size, 0.0f);
}

TEST_F(ScriptTest, FireballsTakeTheirColoursAndAlphas) {
    const Trace t = Run(24, 40, Target(0, 180));
    ASSERT_EQ(t.launches.size(), 4u);
    EXPECT_EQ(t.At(0).m_red, 255) << "the first ball keeps the defaults";
    EXPECT_FLOAT_EQ(t.At(0).m_alpha, 254);
    const float alphas[] = {180, 130, 80};
    // The first ball is checked apart, so the loop starts at 1 and reads alphas one place back:
    // ball 1 has 180, ball 2 has 130 and ball 3 has 80.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t.At(i).m_green, 199);
        EXPECT_FLOAT_EQ(t.At(i).m_alpha, alphas[i - 1]);
    }
    // Aim: 80 units over a life of 20 frames.
    EXPECT_FLOAT_EQ(t.At(0).m_speed, -4.0f);
    const Trace three = Run(751, 20, Target(0, 180));
    const float firsts[] = {200, 80, 200, 80, 200, 80};
    // The twelve sprites of id 751 come in three groups of four. These are the first and last of
    // each group, so the alpha starts at 200 and falls to 80 in every group instead of fading on
    // across all twelve.
    const size_t picks[] = {0, 3, 4, 7, 8, 11};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(three.At(picks[i]).m_alpha, firsts[i]) << "part " << picks[i];
}

TEST_F(ScriptTest, CastRingRaisesTheDurationAndSetsItsBands) {
    struct Row {
        int id;
        int kind;
        float scale;
    };
    for (const Row& row : {Row{54, 23, 2}, Row{55, 23, 1}, Row{56, 25, 0}, Row{172, 23, 3}}) {
        RunSetup s;
        // Shorter than the 70 frames the ring needs, so the test shows the script lifting a life
        // that is too short. The effect and its ring then end up with the same 70.
        s.duration = 40;
        const Trace t = Run(row.id, 1, s);
        ASSERT_EQ(t.launches.size(), 1u);
        const CEffectPrim& p = t.At(0);
        EXPECT_EQ(m_effect->m_duration, 70) << row.id;
        EXPECT_EQ(p.m_primId, row.kind);
        EXPECT_EQ(p.m_duration, 70);
        EXPECT_EQ(p.m_renderFlags, 5);
        EXPECT_FLOAT_EQ(p.m_scale, row.scale);
        // The fields are sampled across all four bands, so a value written to the wrong band shows
        // up here.
        EXPECT_EQ(p.m_band[1].m_startAngle, 90);
        EXPECT_EQ(p.m_band[2].m_tilt, 45);
        EXPECT_FLOAT_EQ(p.m_band[3].m_height, 250);
        EXPECT_EQ(p.m_band[3].m_alpha, 70);
        EXPECT_EQ(p.m_band[0].m_arc, 315);
    }
}

TEST_F(ScriptTest, StandingRingStaysWhereTheMasterWas) {
    Run(172, 1);
    m_master.m_pos = vector3d{50, 0, 50};
    // One more tick on the effect that Run left behind, after the master has moved. The ring's
    // position must still be (0, 0, 100).
    m_effect->OnProcess();
    EXPECT_EQ(m_effect->m_pos, (vector3d{0, 0, 100}));
    Run(54, 1);
    m_master.m_pos = vector3d{50, 0, 50};
    m_effect->OnProcess();
    EXPECT_EQ(m_effect->m_pos, (vector3d{50, 0, 50}));
}

TEST_F(ScriptTest, HeadingComesFromTheMastersFacing) {
    struct Row {
        float facing;
        float heading;
    };
    // The rows fit 180 - facing, brought into 0 to 360: facing 180 gives 0, 90 gives 90, and 270
    // gives -90, which is 270. An unmirrored turn would swap the last two.
    for (const Row& row : {Row{180, 0}, Row{270, 270}, Row{90, 90}}) {
        RunSetup s;
        s.masterFacing = row.facing;
        const Trace t = Run(2, 1, s);
        ASSERT_FALSE(t.launches.empty());
        EXPECT_FLOAT_EQ(t.At(0).m_angle, row.heading) << "facing " << row.facing;
    }
}

TEST_F(ScriptTest, GlassBoxPanelsStandAroundTheMaster) {
    RunSetup s;
    // With this facing the panels line up with the axes, so the expected offsets are plain
    // numbers: 2.6 along z and 3 along x, in the order +z, +x, -z, -x.
    s.masterFacing = 180;
    const Trace t = Run(13, 1, s);
    ASSERT_EQ(t.launches.size(), 4u);
    const vector3d expected[] = {{0, 0, 2.6f}, {3, 0, 0}, {0, 0, -2.6f}, {-3, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        // A fixed tolerance is needed because some expected values are 0. The sine of a whole
        // angle may leave a tiny remainder, which EXPECT_FLOAT_EQ would reject beside zero.
        EXPECT_NEAR(t.At(i).m_masterOffset.x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(t.At(i).m_masterOffset.z, expected[i].z, 1e-4f) << i;
        EXPECT_EQ(t.At(i).m_flags, 0x28u);
        EXPECT_EQ(t.At(i).m_period, 50);
    }
}

TEST_F(ScriptTest, ShortLivedFieldsStayFinite) {
    RunSetup glyph;
    glyph.duration = 15;
    const Trace agility = Run(37, 1, glyph);
    ASSERT_FALSE(agility.launches.empty());
    EXPECT_EQ(agility.At(0).m_fadeStart, 0) << "a 15-frame glyph fades from its first frame";
    RunSetup endure;
    // A life for which the picture's interval comes out as 0. A rate divided by that interval
    // would be infinite or NaN, and isfinite below rejects both.
    endure.duration = 35;
    const Trace picture = Run(11, 1, endure);
    ASSERT_FALSE(picture.launches.empty());
    EXPECT_EQ(picture.At(0).m_interval, 0);
    EXPECT_TRUE(std::isfinite(picture.At(0).m_widthAccel));
    // A glyph of no life divides nothing by zero.
    m_effect = Make(37);
    m_effect->m_duration = 0;
    // Called directly instead of through Run, which takes a duration of 0 to mean the table's, and
    // without OnProcess, so that only the script's own arithmetic is under test.
    m_effect->ScriptEffect37();
    ASSERT_FALSE(m_effect->m_primList.empty());
    EXPECT_EQ(m_effect->m_primList.front()->m_accel, 0.0f);
}

TEST_F(ScriptTest, AuraFieldsFromTheExamples) {
    Run(7, 1);
    // The life sits on the effect, not on a primitive, so it is read before the next Run replaces
    // m_effect.
    EXPECT_EQ(m_effect->m_duration, 100) << "heals last 100 frames";
    const Trace blessing = Run(42, 10);
    // The sprite of frame 9 starts at alpha 200 - 6 x 9.
    ASSERT_EQ(blessing.launches.size(), 8u);
    EXPECT_FLOAT_EQ(blessing.At(7).m_alpha, 146);
    const Trace disc = Run(8, 1);
    EXPECT_FLOAT_EQ(disc.At(0).m_size, 2);
    EXPECT_FLOAT_EQ(disc.At(0).m_limit, 10);
    EXPECT_FLOAT_EQ(disc.At(0).m_sizeSpeed, 1.25f);
}

TEST_F(ScriptTest, ArrowsMultiplyTheLevelOnFrame12AndRingOnLanding) {
    // Fourteen ticks cover frames 0 to 13, and only frame 12 launches an arrow, the next one being
    // due on 22. The level is multiplied once, 2 to 20; a second time would give 200.
    const Trace t = Run(26, 14, Level(2));
    EXPECT_EQ(m_effect->m_level, 20);
    ASSERT_EQ(t.launches.size(), 1u);
    EXPECT_EQ(t.At(0).m_flags, 0x14u);
    EXPECT_FLOAT_EQ(t.At(0).m_masterOffset.y, -60);
    // The drop angle is drawn at random, so it is checked by range. The script must also leave the
    // same value in m_scriptFloat.
    const float drop = t.At(0).m_angle2;
    EXPECT_GE(drop, 55.0f);
    EXPECT_LE(drop, 65.0f);
    EXPECT_FLOAT_EQ(m_effect->m_scriptFloat, drop);
    // A landed arrow raises the flag; the next tick answers with one ring and clears it.
    const size_t before = m_effect->m_primList.size();
    // The test plays the arrow's part here by raising the flag by hand. The tick that follows is
    // frame 14, on which no arrow is due, so the one new primitive can only be the ring.
    m_effect->m_scriptInt2 = 1;
    m_effect->OnProcess();
    EXPECT_EQ(m_effect->m_scriptInt2, 0);
    ASSERT_EQ(m_effect->m_primList.size(), before + 1);
    EXPECT_EQ(m_effect->m_primList.back()->m_primId, 12);
}

// The whole round trip: the arrow itself raises the flag when it reaches the ground, and
// the script answers with one ring; the effect's other free values stay as they were.
TEST_F(ScriptTest, ALandingArrowFlashesOneRing) {
    for (int id : {26, 31}) {
        Run(id, 13, Level(1));
        // Run does not tick primitives, so this test keeps its own list of live ones and ticks
        // them itself. It starts with what frames 0 to 12 launched.
        std::vector<CEffectPrim*> alive(m_effect->m_primList.begin(), m_effect->m_primList.end());
        int rings = 0;
        // Stops at the first tick that gives a ring, so a count of 1 means that tick gave exactly
        // one. The 80 ticks are an upper limit in case no arrow lands.
        for (int tick = 0; tick < 80 && rings == 0; ++tick) {
            // Primitives go before the effect, so a flag raised by a landing arrow is answered in
            // the same pass. A finished primitive is nulled, not erased, which keeps the loop over
            // the vector valid.
            for (CEffectPrim*& p : alive)
                if (p && !p->OnProcess()) p = nullptr;
            const size_t before = m_effect->m_primList.size();
            m_effect->OnProcess();
            auto it = m_effect->m_primList.begin();
            std::advance(it, static_cast<long>(before));
            for (; it != m_effect->m_primList.end(); ++it) {
                rings += (*it)->m_primId == 12;
                // New arrows join the list so that they can fall and land in later passes. This
                // happens outside the loop over alive, which a growing vector would upset.
                alive.push_back(*it);
            }
        }
        EXPECT_EQ(rings, 1) << id;
        EXPECT_EQ(m_effect->m_scriptInt2, 0) << id;
        EXPECT_EQ(m_effect->m_scriptInt0, 0) << id;
    }
}

TEST_F(ScriptTest, SpikeLineBlendsByKind) {
    const Trace plain = Run(27, 1, Target(0, 140));
    // The first trace is still read after this second Run has replaced the effect, so its
    // primitives have to outlive that effect.
    const Trace additive = Run(801, 1, Target(0, 140));
    ASSERT_EQ(plain.launches.size(), 1u);
    ASSERT_EQ(additive.launches.size(), 1u);
    EXPECT_EQ(plain.At(0).m_interval, 20);
    // The blade's draw mode is the byte its render reads: 801 draws it additively.
    for (const auto& [trace, destBlend] : {std::pair{&plain, 6}, std::pair{&additive, 2}}) {
        CEffectPrim& spike = trace->At(0);
        // The draw modes are looked at only after a render. Run does not render, and triangle
        // slots are not made before they are needed.
        spike.Render(g_identityMatrix);
        for (int side = 0; side < 4; ++side) EXPECT_EQ(spike.m_polygons[side].destAlphaMode, destBlend) << side;
    }
}

// A scripted rand sequence: the flares of id 1 take their draws in the written order.
TEST_F(ScriptTest, FlareDrawsReplayInOrder) {
    // The same seed is set again before the replay below. Any draw taken before the first flare,
    // even in making the effect, would shift the whole sequence and fail every check.
    std::srand(11);
    const Trace t = Run(1, 1);
    ASSERT_EQ(t.launches.size(), 8u);
    std::srand(11);
    for (int j = 0; j < 8; ++j) {
        // Eight flares 45 degrees apart, from 0 to 315. Each draw below is a statement of its own,
        // because C++ does not fix the order of calls inside one expression and the order is what
        // is tested.
        const int t0 = j * 45;
        const int duration = std::rand() % 20 + 10;
        // Up to 15 degrees before and 14 after the flare's base angle: flare 2 has a base of 90
        // and rolls between 75 and 104.
        const int roll = t0 - 15 + std::rand() % 30;
        const float speed = static_cast<float>(std::rand() % 45 + 5) / 10.0f;
        const float width = static_cast<float>(std::rand() % 15 + 5);
        const float height = static_cast<float>(std::rand() % 20 + 20);
        const float r = static_cast<float>(std::rand() % 5);
        const CEffectPrim& p = t.At(static_cast<size_t>(j));
        EXPECT_EQ(p.m_duration, duration) << j;
        EXPECT_FLOAT_EQ(p.m_roll, static_cast<float>(roll)) << j;
        EXPECT_FLOAT_EQ(p.m_angle, p.m_roll);
        EXPECT_FLOAT_EQ(p.m_speed, speed);
        EXPECT_FLOAT_EQ(p.m_width, width);
        EXPECT_FLOAT_EQ(p.m_height, height);
        // The offset uses the base angle, not the rolled one. For flare 0 the sine is 0 and the
        // cosine 1, so it sits at x 0 and y -r - 20, straight above the master, as negative y
        // points up.
        EXPECT_NEAR(p.m_masterOffset.x, r * SinTable(t0), 1e-4f);
        EXPECT_NEAR(p.m_masterOffset.y, -r * CosTable(t0) - 20.0f, 1e-4f);
    }
}

TEST_F(ScriptTest, AnimationScriptsKeepTheirOwnRules) {
    // 185 draws at m_offset for the one call and leaves the master where it was.
    RunSetup at = LongClip();
    at.target = vector3d{7, 8, 9};
    Run(185, 3, at);
    EXPECT_EQ(m_master.m_pos, (vector3d{0, 0, 100}));
    // 120 keeps the master translucent and lasts its duration.
    m_master.m_color = 0xFF112233u;
    const Trace cloak = Run(120, 5);
    EXPECT_EQ(cloak.ticks, 5);
    EXPECT_EQ(m_master.m_color, 0x32112233u);
    // 133 marks the end of its animation by frame 9999 (the clip's last key is frame 2).
    m_clip.m_aniClip.layers[0].aniKeys[1].frame = 2;
    const Trace ended = Run(133, 10, LongClip());
    EXPECT_EQ(ended.ticks, 4);
    EXPECT_EQ(m_effect->m_frame, 9999);
}

TEST_F(ScriptTest, CirclingLightStartsAheadAndTurns) {
    const Trace t = Run(22, 19);
    // Each even frame launches a light and then its shadow, so the light of frame f is launch f
    // and its shadow f + 1. Frames 0 to 18 make ten pairs.
    ASSERT_GE(t.launches.size(), 20u);
    EXPECT_NEAR(t.At(0).m_masterOffset.x, 0, 1e-4f);
    EXPECT_FLOAT_EQ(t.At(0).m_masterOffset.y, -20);
    EXPECT_NEAR(t.At(0).m_masterOffset.z, -15, 1e-4f);
    // Frame 18: -90 degrees, 15 units along negative x.
    EXPECT_NEAR(t.At(18).m_masterOffset.x, -15, 1e-4f);
    EXPECT_NEAR(t.At(18).m_masterOffset.z, 0, 1e-4f);
    EXPECT_FLOAT_EQ(t.At(19).m_masterOffset.y, 0) << "the shadow lies on the ground";
}

// The slow light turns by the whole part of frame / 1.3 x -5 degrees: -11 on frame 3,
// -23 on frame 6 (not -10 and -20, as cutting the quotient first would give).
TEST_F(ScriptTest, SlowLightCutsItsAngleAfterTheProduct) {
    const Trace t = Run(33, 7);
    ASSERT_EQ(t.launches.size(), 6u);
    struct Row {
        size_t light;
        float x, z;
    };
    // Pairs come every three frames, so launch 2 is frame 3 and launch 4 is frame 6. For frame 3,
    // 3 / 1.3 x -5 = -11.5 is cut to -11, and 15 sin(-11) = -2.862 with -15 cos(-11) = -14.724.
    for (const Row& row : {Row{2, -2.862135f, -14.724408f}, Row{4, -5.860967f, -13.807573f}}) {
        EXPECT_NEAR(t.At(row.light).m_masterOffset.x, row.x, 1e-4f) << row.light;
        EXPECT_FLOAT_EQ(t.At(row.light).m_masterOffset.y, -10) << row.light;
        EXPECT_NEAR(t.At(row.light).m_masterOffset.z, row.z, 1e-4f) << row.light;
        EXPECT_NEAR(t.At(row.light + 1).m_masterOffset.x, row.x, 1e-4f) << "the shadow under it";
    }
}

TEST_F(ScriptTest, TorchWithoutColourTakesScaleAndDelayOne) {
    const Trace t = Run(47, 1);
    ASSERT_EQ(t.launches.size(), 1u);
    EXPECT_FLOAT_EQ(t.At(0).m_scale, 1);
    EXPECT_EQ(t.At(0).m_frameDelay, 1);
}

TEST_F(ScriptTest, SnowNeedsMoreThan160FramesLeft) {
    RunSetup shortLife;
    // Exactly the limit: on frame 0 there are 160 frames left, which is not more than 160, and the
    // remainder only shrinks after that, so no flake falls at all.
    shortLife.duration = 160;
    EXPECT_EQ(Run(162, 5, shortLife).Schedule(), "");
    RunSetup longLife;
    longLife.duration = 1000;
    EXPECT_EQ(Run(162, 2, longLife).Schedule(), "0:21 0:21 1:21 1:21");
}

TEST_F(ScriptTest, MarkerColoursByLevel) {
    struct Row {
        int level;
        int red, green, blue;
    };
    // Levels 10 and 11 are neighbours with different colours, so the row pair catches a level that
    // is off by one. Level 0 gives the pale marker.
    for (const Row& row : {Row{10, 250, 0, 0}, Row{0, 250, 250, 250}, Row{11, 0, 250, 0}}) {
        const Trace t = Run(159, 1, Level(row.level));
        ASSERT_EQ(t.launches.size(), 1u);
        EXPECT_EQ(t.At(0).m_red, row.red) << row.level;
        EXPECT_EQ(t.At(0).m_green, row.green) << row.level;
        EXPECT_EQ(t.At(0).m_blue, row.blue) << row.level;
        EXPECT_EQ(t.At(0).m_duration, 9999);
    }
}

TEST_F(ScriptTest, LevelMarkerWearsTheLockOnMark) {
    const Trace t = Run(159, 1, Level(3));
    ASSERT_EQ(t.launches.size(), 1u);
    const CTexture* lockOn = g_texMgr.FindTexture("effect\\LockOn128.tga");
    // Without this check a texture that was not found would be compared as null, and a marker
    // holding a null texture would pass. The comparison is by pointer, so the marker must hold the
    // manager's own object.
    ASSERT_NE(lockOn, nullptr);
    ASSERT_EQ(t.At(0).m_textures.size(), 1u);
    EXPECT_EQ(t.At(0).m_textures[0], lockOn);
}

TEST_F(ScriptTest, FrostLineEndsBesideItsPoint) {
    const Trace t = Run(123, 60, Target(20, 100));
    ASSERT_EQ(t.launches.size(), 9u);
    const CEffectPrim& last = t.At(8);
    // The point is 20 units along x. With shards at 2, 4 and on to 18, the one at 16 is still 4
    // short and the line goes on; the one at 18 is 2 short, within 2.5, and ends it.
    EXPECT_NEAR(last.m_masterOffset.x, 18, 1e-3f);
    EXPECT_NEAR(last.m_masterOffset.z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(last.m_masterOffset.y, 20);
}

TEST_F(ScriptTest, EarthSpikeQuakesWithItsVector) {
    const Trace t = Run(79, 1);
    EXPECT_EQ(t.Quakes(), "0");
    EXPECT_EQ(std::count(m_modeMsgs.begin(), m_modeMsgs.end(), static_cast<int>(MM_SETQUAKEVECTOR)), 1);
    ASSERT_EQ(t.launches.size(), 7u);
    EXPECT_EQ(t.At(0).m_flags, 3u);
    EXPECT_EQ(t.At(0).m_switchFrame, 12);
    // Launch 0 is the spike in the middle and the other six stand in a ring round it, so the loop
    // starts at 1. Their angles must stay within one turn.
    for (size_t i = 1; i < 7; ++i) EXPECT_LE(t.At(i).m_angle, 360.0f) << "ring shard " << i;
}

TEST_F(ScriptTest, TintedColumnEndsAfterFrame150AndLiftsTheTint) {
    // The life is 400 frames here, so the end after 152 calls is the script's own decision and not
    // the duration running out.
    const Trace t = Run(220, 200, LongClip());
    EXPECT_EQ(t.ticks, 152) << "frames 0 to 151";
    EXPECT_EQ(m_master.Count(AM_COLOR_OVERRIDE), 1);
    EXPECT_EQ(m_master.Count(AM_COLOR_RESTORE), 1);
    EXPECT_EQ(t.Quakes(), "18");
    // From 491 on the result is not used: the tint is lifted on every tick from 151.
    RunSetup life;
    life.duration = 160;
    // The master's messages pile up across runs, and the first run has already left one restore
    // among them.
    m_master.msgs.clear();
    const Trace held = Run(756, 200, life);
    EXPECT_EQ(held.ticks, 160);
    // The tint is lifted on each of the frames 151 to 159, the last before the life of 160 runs
    // out: 160 - 151 = 9 messages.
    EXPECT_EQ(m_master.Count(AM_COLOR_RESTORE), 9);
}

TEST_F(ScriptTest, SmokePuffOnlyWithAMaster) {
    Run(215, 36);
    // Counted over all 36 calls, frames 0 to 35, so a puff repeated on a second frame would fail.
    EXPECT_EQ(m_master.Count(AM_SMOKE), 1);
}

TEST_F(ScriptTest, RingWavesGrowWithTheirFrame) {
    m_effect = Make(81);
    // The number of waves lives in one of the effect's free values, which Run has no setting for,
    // so the test makes the effect and ticks it by hand. It must be set before the first tick;
    // left alone, the script gives a single ring.
    m_effect->m_scriptInt1 = 3;
    for (int f = 0; f <= 40; ++f) m_effect->OnProcess();
    std::vector<float> tops;
    int particles = 0;
    for (CEffectPrim* p : m_effect->m_primList) {
        if (p->m_primId == 13)
            tops.push_back(p->m_limit2);
        else
            ++particles;
    }
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_FLOAT_EQ(tops[0], 11);
    EXPECT_FLOAT_EQ(tops[1], 13);
    EXPECT_FLOAT_EQ(tops[2], 15);
    EXPECT_EQ(particles, 16) << "eight particles on frames 20 and 40";
}

TEST_F(ScriptTest, CylinderFieldsFromTheExamples) {
    const Trace two = Run(73, 6);
    ASSERT_EQ(two.launches.size(), 3u);
    EXPECT_EQ(two.At(2).m_duration, 15);
    EXPECT_FLOAT_EQ(two.At(2).m_alpha, 205);
    // Only the difference between the two cylinders is checked, so the angle of the first one is
    // free to vary.
    EXPECT_FLOAT_EQ(two.At(2).m_angle - two.At(0).m_angle, 100);
    const Trace sight = Run(62, 16);
    EXPECT_EQ(m_master.Count(AM_END_EFFECT), 1);
    // If nothing had been launched, the index would wrap round to a huge number and At would
    // throw.
    EXPECT_EQ(sight.At(sight.launches.size() - 1).m_duration, 70) << "the last ring of sprites lives 70 frames";
}

TEST_F(ScriptTest, StreamsAtTheirOwnPlaceStandStill) {
    const Trace t = Run(216, 1, Target(0, 100));
    ASSERT_EQ(t.launches.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.At(i).m_size, 0.0f);
        EXPECT_EQ(t.At(i).m_speed, 0.0f);
    }
    EXPECT_FLOAT_EQ(t.At(0).m_roll, -90);
    EXPECT_EQ(t.At(0).m_red, 250);
}

TEST_F(ScriptTest, AuraCastRaisesItsDurationTo56) {
    RunSetup shortLife;
    shortLife.duration = 40;
    const Trace t = Run(12, 1, shortLife);
    // A life of 40 is too short for this aura and is lifted to 56, as the casting rings lift
    // theirs to 70.
    EXPECT_EQ(m_effect->m_duration, 56);
    EXPECT_EQ(t.Schedule(), "0:30 0:30");
    EXPECT_EQ(t.SoundFrames("effect\\EF_BeginSpell.wav"), "0");
}

// Sprite kinds and flat rings get their copy records from the fields set last.
TEST_F(ScriptTest, CopyRecordsAreFilledFromTheFinishedFields) {
    const Trace disc = Run(8, 1);
    ASSERT_EQ(disc.At(0).m_primId, 12);
    EXPECT_FLOAT_EQ(disc.At(0).m_spriteRec[0].m_size, 2) << "the ring's radius";
    EXPECT_FLOAT_EQ(disc.At(0).m_spriteRec[0].m_alpha, 200);
    const Trace spark = Run(3, 1);
    // Launch 0 of this script is a cylinder of kind 13, so launch 1 is the first sprite. Its three
    // copies must all carry the scale the finished sprite has.
    const CEffectPrim& p = spark.At(1);
    ASSERT_EQ(p.m_primId, 5);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p.m_spriteRec[i].m_scale, p.m_scale) << "copy " << i;
}

// A map's torch source starts a torch on every pass of the world and hundreds burn at
// once: each primitive holds the run of copy records its count reaches, not room for
// the most copies any kind keeps, nor any triangle slots.
TEST_F(ScriptTest, CopyRecordsComeInRunsForTheCountKept) {
    // The run length is read from the container's type, so the test follows if it is changed,
    // provided a run still holds the three copies of a spark.
    constexpr int kRun = decltype(CEffectPrim::m_spriteRec)::kRun;
    const struct {
        const char* what;
        int id;
        size_t prim;
        int copies;
    } rows[] = {{"a torch", 47, 0, 1}, {"a disc", 8, 0, 1}, {"a spark", 3, 1, 3}};
    for (const auto& row : rows) {
        const Trace t = Run(row.id, 1);
        const CEffectPrim& p = t.At(row.prim);
        EXPECT_EQ(p.CopyCount(), row.copies) << row.what;
        // Records are made a whole run at a time, so one copy and three copies cost the same. More
        // than one run here would mean that room is taken for copies never used.
        EXPECT_EQ(p.m_spriteRec.MadeCount(), kRun) << row.what;
        EXPECT_FALSE(p.m_polygons.Made()) << row.what;
    }
}

TEST_F(ScriptTest, LeafAndBatCounts) {
    RunSetup endless;
    // Far more than the 400 ticks run, so the counts come from the scripts' own limits. Leaves
    // fall every second frame, which would make 200 by then, yet they stop at 150.
    endless.duration = 1000;
    EXPECT_EQ(Run(163, 400, endless).launches.size(), 150u);
    EXPECT_EQ(Run(333, 400, endless).launches.size(), 100u);
    const Trace bats = Run(360, 10);
    ASSERT_EQ(bats.launches.size(), 10u);
    EXPECT_FLOAT_EQ(bats.At(0).m_band[0].m_seg[1], 250);
    // The smaller values fit 30 - 3 x the bat's number: 27 for bat 1 and 3 for bat 9. Bat 0 stands
    // outside that row with 250.
    EXPECT_FLOAT_EQ(bats.At(1).m_band[0].m_seg[1], 27);
    EXPECT_FLOAT_EQ(bats.At(9).m_band[0].m_seg[1], 3);
    const Trace still = Run(378, 1, Target(0, 100));
    for (size_t i = 0; i < still.launches.size(); ++i) EXPECT_EQ(still.At(i).m_speed, 0.0f);
}

TEST_F(ScriptTest, TrailsOfType1AreSteppedAhead) {
    const Trace t = Run(434, 1);
    ASSERT_EQ(t.launches.size(), 1u);
    // Run ticks the effect but not its primitives, so the progress seen in the bands was made by
    // the script itself while launching.
    for (const EffectBand& b : t.At(0).m_band) {
        EXPECT_EQ(b.m_on, 1);
        EXPECT_FLOAT_EQ(b.m_seg[0], 60) << "ten steps of 6";
        EXPECT_FLOAT_EQ(b.m_from.y, 3) << "three trail points";
        EXPECT_EQ(b.m_center, m_master.m_pos);
    }
}

TEST_F(ScriptTest, ParticleScriptsSetTheirOwnLives) {
    Run(45, 1);
    EXPECT_EQ(m_effect->m_duration, 140) << "the mote lives 140 frames whatever the table says";
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    const CEffectPrim& mote = *m_effect->m_primList.front();
    EXPECT_EQ(mote.m_alphaKeys, 1);
    // The three lists run in parallel: entry 0 gives 120 and 200 for frame 40, entry 1 gives 0 and
    // 80 for frame 100. They must keep the same length and order.
    EXPECT_EQ(mote.m_keyFrames, (tol::PoolVector<float>{40, 100}));
    EXPECT_EQ(mote.m_keyValues, (tol::PoolVector<float>{120, 0}));
    EXPECT_EQ(mote.m_keyValues2, (tol::PoolVector<float>{200, 80}));
    const Trace spiral = Run(72, 300);
    EXPECT_EQ(spiral.ticks, 251) << "the spiral ends after frame 250";
    // 61 winds its clock back at 145: a second column on the second frame 0.
    RunSetup longer;
    // Long enough that the rewound clock, not the end of the life, decides what happens at 145.
    longer.duration = 400;
    // 146 calls are the fewest that show the rewind: the last one is the second frame 0. The trace
    // numbers both columns as frame 0, so they are counted by their duration of 158 instead.
    const Trace cycle = Run(61, 146, longer);
    EXPECT_EQ(std::count_if(cycle.launches.begin(), cycle.launches.end(),
                            [](const Launched& l) { return l.prim->m_duration == 158; }),
              2);
}

}  // namespace
