// The particle, dart, band-wall and magic-circle scripts: what each effect id launches
// on which frames, and the key fields of its primitives.
#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;

using Prims = std::vector<CEffectPrim*>;

// Runs effect ids through the shared harness and compares their complete launch lists, kind, count
// and frame, before looking at selected fields. Each of the four suites takes ScriptRow values and
// passes them to RunRow, which builds the effect, applies the row's setup, ticks it and calls the
// check with the primitives in launch order. Since nothing is filtered by kind, an index in a
// check counts across the kinds a row lists. A last test ticks 561 by hand, because it has to move
// the master between ticks.
class ScatterScripts : public ScriptTest {};
TEST_P(ScatterScripts, Row) { RunRow(); }

// The lists are complete, so a span longer than the last launch also proves silence. 411 runs
// frames 0 to 39, which shows nothing on 0 to 34 and nothing more after 35. Order within a frame
// counts too: its thirty launches of kind 96 come before the sixteen of kind 94.
INSTANTIATE_TEST_SUITE_P(Rows, ScatterScripts,
                         ::testing::Values(ScriptRow{"411 launches nothing before frame 35, then lights and shards",
                                                     411,
                                                     40,
                                                     {{35, 96, 30}, {35, 94, 16}}},
                                           ScriptRow{"463 launches its thirty lights on frame 0",
                                                     463,
                                                     3,
                                                     {{0, 96, 30}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // Band 3 is the last of the four, so finding it on
                                                         // shows that these lights do not stop at the first
                                                         // bands.
                                                         EXPECT_EQ(p[0]->m_band[3].m_on, 1);
                                                         EXPECT_EQ(p[0]->m_band[3].m_segDone[0], 2);
                                                     }},
                                           ScriptRow{"254 fills all four bands",
                                                     254,
                                                     1,
                                                     {{0, 35, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The counterpart of the row for 203: both launch
                                                         // one primitive of kind 35, but here the last band
                                                         // is filled, while a count of 1 leaves band 1 off.
                                                         EXPECT_EQ(p[0]->m_band[3].m_on, 1);
                                                         EXPECT_EQ(p[0]->m_band[3].m_seg[13], 250.0f);
                                                         EXPECT_EQ(p[0]->m_texCount, 5);
                                                     }},
                                           ScriptRow{"203 with count 1 fills band 0 only",
                                                     203,
                                                     1,
                                                     {{0, 35, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         EXPECT_EQ(p[0]->m_band[0].m_on, 1);
                                                         // Band 1 is the first one past the count, so it is
                                                         // where a count taken one too far would show.
                                                         EXPECT_EQ(p[0]->m_band[1].m_on, 0);
                                                     }},
                                           ScriptRow{"703's kind 4 cloud holds its points at fixed heights",
                                                     703,
                                                     1,
                                                     {{0, 129, 1}, {0, 29, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // p[0] is the launch of kind 129, which comes first
                                                         // in the frame; the cloud is p[1]. The heights are
                                                         // compared exactly and are the same in each band, so
                                                         // they cannot come from a random draw.
                                                         for (const EffectBand& b : p[1]->m_band) {
                                                             EXPECT_EQ(b.m_shift.y, -40.0f);
                                                             EXPECT_EQ(b.m_from.y, -70.0f);
                                                             EXPECT_EQ(b.m_segDone[0], 14);
                                                         }
                                                     }},
                                           ScriptRow{"714 keeps one light at the master",
                                                     714,
                                                     1,
                                                     {{0, 130, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // One light means band 0 alone; the next band must
                                                         // stay off.
                                                         EXPECT_EQ(p[0]->m_band[1].m_on, 0);
                                                         // A zero shift in x and z keeps the light on the
                                                         // master's spot; height is not part of this check.
                                                         EXPECT_EQ(p[0]->m_band[0].m_shift.x, 0.0f);
                                                         EXPECT_EQ(p[0]->m_band[0].m_shift.z, 0.0f);
                                                         EXPECT_EQ(p[0]->m_band[0].m_segDone[5], 8);
                                                     }},
                                           ScriptRow{"300 turns its two shock waves by 30 and 60",
                                                     300,
                                                     2,
                                                     {{0, 54, 2}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         for (int k = 0; k < 4; ++k) {
                                                             // The bands are a quarter turn apart: 30, 120, 210
                                                             // and 300 for the first wave, 60, 150, 240 and 330
                                                             // for the second. The largest is 330, so no wrap is
                                                             // needed.
                                                             EXPECT_EQ(p[0]->m_band[k].m_tilt, 30 + 90 * k);
                                                             EXPECT_EQ(p[1]->m_band[k].m_tilt, 60 + 90 * k);
                                                         }
                                                     }},
                                           ScriptRow{"651 stacks ten primitives over two circles",
                                                     651,
                                                     1,
                                                     {{0, 26, 2}, {0, 27, 10}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The two circles take p[0] and p[1], so the stack
                                                         // runs from p[2] to p[11]; these lines look at its
                                                         // first and last primitive.
                                                         EXPECT_EQ(p[2]->m_band[0].m_shift.y, -4.0f);
                                                         EXPECT_EQ(p[11]->m_band[0].m_from.y, -40.0f);
                                                     }}),
                         NameFromLabel(&ScriptRow::what));

// Same harness as the suite above; a separate class gives these rows their own suite name and
// instantiation.
class DartScripts : public ScriptTest {};
TEST_P(DartScripts, Row) { RunRow(); }

// Needed for the plain yaw rule: under Run's default duration of 100000 the yaw would reach the
// 30000 limit. Here it is 200 - 90 = 110.
void Duration200(CScriptedEffect& e) { e.m_duration = 200; }
// 40000 - 90 is 39910, above the limit, so the yaw is held at 30000.
void Duration40000(CScriptedEffect& e) { e.m_duration = 40000; }

// Some spans are chosen for what must not happen. 757 runs 30 frames, so a third launch on frame
// 20 would show up. 340 runs 102 frames, one past its launch on frame 100, so a launch repeated on
// frame 101 would be caught as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, DartScripts,
    ::testing::Values(ScriptRow{"409 fans eight darts every 45 degrees",
                                409,
                                2,
                                {{0, 92, 8}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    for (int i = 0; i < 8; ++i) {
                                        // Eight steps of 45 run from 0 to 315 and close the circle
                                        // without doubling a dart.
                                        EXPECT_EQ(p[i]->m_band[0].m_startAngle, 45 * i);
                                        // The start tick varies from -33 to -28, so it is checked
                                        // as a range. The next line but one ties band 3 to band 0
                                        // of the same dart: a start at -30 puts band 3 at -27.
                                        EXPECT_LE(p[i]->m_band[0].m_tick, -28);
                                        EXPECT_GE(p[i]->m_band[0].m_tick, -33);
                                        EXPECT_EQ(p[i]->m_band[3].m_tick, p[i]->m_band[0].m_tick + 3);
                                    }
                                }},
                      ScriptRow{"547 waits three ticks before its dart heads for the offset",
                                547,
                                1,
                                {{0, 119, 1}},
                                [](CScriptedEffect& e) {
                                    // Not of unit length, so a script that scaled the offset
                                    // before passing it on would fail the check.
                                    e.m_offset = vector3d{30, 0, 40};
                                },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // A negative first tick is the wait: three ticks pass before
                                    // the band reaches 0.
                                    EXPECT_EQ(p[0]->m_band[0].m_tick, -3);
                                    EXPECT_EQ(p[0]->m_offset, (vector3d{30, 0, 40}));
                                }},
                      ScriptRow{"757 launches on frames 0 and 10", 757, 30, {{0, 132, 1}, {10, 132, 1}}},
                      ScriptRow{"715 yaws by the duration less 90",
                                715,
                                1,
                                {{0, 90, 2}},
                                Duration200,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // Looks at the first band of the first primitive and the last
                                    // band of the second, so the yaw has to reach both ends of the
                                    // pair.
                                    EXPECT_EQ(p[0]->m_band[0].m_yaw, 110);
                                    EXPECT_EQ(p[1]->m_band[3].m_yaw, 110);
                                }},
                      ScriptRow{
                          "715 holds the yaw at 30000 for a long effect",
                          715,
                          1,
                          {{0, 90, 2}},
                          Duration40000,
                          [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_band[0].m_yaw, 30000); }},
                      ScriptRow{"340 does nothing for its first 100 frames", 340, 102, {{100, 74, 1}}},
                      ScriptRow{"484 is kind 10: radius 40",
                                484,
                                1,
                                {{0, 71, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // 484 and 334 launch the same primitive kind, 71; the script's
                                    // own kind argument picks the radius, 40 for kind 10 and 50
                                    // for kind 0.
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 40.0f);
                                    EXPECT_EQ(p[0]->m_renderFlags, 0x201);
                                }},
                      ScriptRow{"334 is kind 0: radius 50",
                                334,
                                1,
                                {{0, 71, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 50.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[0], 0);
                                }},
                      ScriptRow{"522 throws four stones and shards that turn back at frame 12",
                                522,
                                2,
                                {{0, 117, 4}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // p[3] is the last of the four launches. From the switch frame
                                    // the second speed applies, and its negative sign is what
                                    // turns the throw back.
                                    EXPECT_EQ(p[3]->m_switchFrame, 12);
                                    EXPECT_EQ(p[3]->m_speed2, -1.2f);
                                    // Measured from the effect's duration: with Run's 100000 the
                                    // fade starts at 99990, ten frames before the end.
                                    EXPECT_EQ(p[3]->m_fadeStart, e.m_duration - 10);
                                }}),
    NameFromLabel(&ScriptRow::what));

// Rows for scripts that launch over a longer span, where the frames matter more than the fields.
class BandWallScripts : public ScriptTest {};
TEST_P(BandWallScripts, Row) { RunRow(); }

// The spans reach past the last sparkle to prove that it stops. In 60 frames 312 could sparkle on
// 54 but ends at 48, and 320 ends at 24. For 754, 201 frames are the fewest that include frame
// 200, the ring's second return; kind 60 comes on 0, 30 and 60 and must not follow on 90.
INSTANTIATE_TEST_SUITE_P(
    Rows, BandWallScripts,
    ::testing::Values(ScriptRow{"312 kind 0 sparkles on every sixth frame to 48",
                                312,
                                60,
                                {{0, 60, 1},
                                 {6, 59, 1},
                                 {12, 59, 1},
                                 {18, 59, 1},
                                 {24, 59, 1},
                                 {30, 59, 1},
                                 {36, 59, 1},
                                 {42, 59, 1},
                                 {48, 59, 1}}},
                      ScriptRow{"320 (kind 1) sparkles only to frame 24",
                                320,
                                60,
                                {{0, 60, 1}, {6, 59, 1}, {12, 59, 1}, {18, 59, 1}, {24, 59, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // Kind 1 gives its first two bands the same height.
                                    EXPECT_EQ(p[0]->m_band[1].m_height, p[0]->m_band[0].m_height);
                                    // p[0] is the wall of frame 0, so p[1] is the first sparkle,
                                    // launched on frame 6.
                                    EXPECT_EQ(p[1]->m_texCount, 2);
                                }},
                      ScriptRow{"754's portal ring comes back every 100 frames",
                                754,
                                201,
                                {{0, 63, 1}, {0, 60, 1}, {30, 60, 1}, {60, 60, 1}, {100, 63, 1}, {200, 63, 1}}},
                      ScriptRow{"314's column is written from the top band down",
                                314,
                                2,
                                {{0, 60, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // Bands 0 and 3 are the two ends of the array, so a fill
                                    // running in the other direction would be likely to show in
                                    // these values.
                                    EXPECT_EQ(p[0]->m_band[0].m_height, 180.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_yaw, 58);
                                    EXPECT_EQ(p[0]->m_band[3].m_tilt, 84);
                                }}),
    NameFromLabel(&ScriptRow::what));

// Rows for circles built from several primitive kinds, where the order of kinds within a frame is
// part of what is checked.
class MagicCircleScripts : public ScriptTest {};
TEST_P(MagicCircleScripts, Row) { RunRow(); }

// A row's frame number is Run's own loop counter, not the effect's m_frame. The last row starts
// m_frame at 99999998 and ticks once, yet its launches are reported on frame 0, with the same two
// kinds that a fresh 321 launches first. 317 runs two frames past its third launch to show that
// nothing follows.
INSTANTIATE_TEST_SUITE_P(
    Rows, MagicCircleScripts,
    ::testing::Values(ScriptRow{"460 holds an outer and an inner whirlwind after its storm column",
                                460,
                                2,
                                {{0, 103, 1}, {0, 62, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // p[0] is the storm column, p[1] the outer whirlwind and p[2]
                                    // the inner one.
                                    EXPECT_EQ(p[1]->m_band[0].m_height, 48.0f);
                                    EXPECT_EQ(p[2]->m_band[3].m_radius, 3.0f);
                                    // m_curPrim is left on the latest launch, so the order of the
                                    // two whirlwinds decides where it points.
                                    EXPECT_EQ(e.m_curPrim, p[2]);
                                }},
                      ScriptRow{"317 draws its circle, its ring and its whirlwind on frames 0 to 2",
                                317,
                                5,
                                {{0, 60, 1}, {1, 63, 1}, {2, 62, 1}}},
                      ScriptRow{"321 lays its glow, then rings and a particle every tenth frame",
                                321,
                                21,
                                {{0, 12, 1}, {0, 7, 1}, {1, 65, 1}, {2, 65, 1}, {10, 7, 1}, {20, 7, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // One more than the m_frame the last row starts from: the glow
                                    // is launched once and given a duration as long as the
                                    // effect's whole count, which is why a second glow is due
                                    // after the wrap.
                                    EXPECT_EQ(p[0]->m_duration, 99999999);
                                    EXPECT_FLOAT_EQ(p[0]->m_alphaSpeed, 12.8f);
                                    EXPECT_EQ(p[1]->m_fadeStart, 47);
                                    // The size takes one of two values, so either is accepted.
                                    // Both 4.5 and 5.25 are exact in binary, which makes the plain
                                    // comparison sound.
                                    EXPECT_TRUE(p[1]->m_size == 4.5f || p[1]->m_size == 5.25f);
                                }},
                      ScriptRow{"321 lays a second glow after its wrap",
                                321,
                                1,
                                {{0, 12, 1}, {0, 7, 1}},
                                [](CScriptedEffect& e) { e.m_frame = 99999998; }}),
    NameFromLabel(&ScriptRow::what));

// Ticks three times, for frames 0, 1 and 2, and moves the master after the first. The effect must
// keep the position it had before frame 0 rather than follow its master.
TEST_F(ScriptFixture, TheCircleOf561StaysWhereItBegan) {
    m_effect = Make(561);
    // This test does not go through Run, so it sets its own duration, long enough for the three
    // ticks.
    m_effect->m_duration = 1000;
    // A copy taken before the first tick; a reference would follow the effect and the comparison
    // could not fail.
    const vector3d start = m_effect->m_pos;
    m_effect->OnProcess();
    // Moving the master before the first tick would not separate a kept position from a followed
    // one.
    m_master.m_pos.x += 50;
    m_effect->OnProcess();
    m_effect->OnProcess();
    EXPECT_EQ(m_effect->m_pos, start);
    // The last entry of the list is the latest launch, so this covers a primitive created after
    // the master moved.
    EXPECT_EQ(m_effect->m_primList.back()->m_pos, start) << "the whirlwind of frame 2 too";
}

}  // namespace
