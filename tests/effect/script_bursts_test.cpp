// The burst, launch-once, targeted, sprite and counter scripts: what each effect id
// launches on which frames, and the key fields of its primitives and messages.
#include <cmath>

#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;

using Prims = std::vector<CEffectPrim*>;

// The empty subclass gives this group a suite name of its own. GoogleTest joins TEST_P and
// INSTANTIATE_TEST_SUITE_P by that name, so the two below must both use it, and a suite without
// rows would leave its test unrun.
class BurstScripts : public ScriptTest {};
TEST_P(BurstScripts, Row) { RunRow(); }

// A row holds a label, an effect id, the number of frames to run, the expected launches as frame,
// kind and count, then an optional setup and an optional check. Setup is nullptr where a row has a
// check but needs no setup. N frames cover frames 0 to N - 1: 546 runs 45, so its second expected
// launch, on frame 44, falls on the last frame run. An empty launch list means that nothing may
// launch. The labels become test names, which GoogleTest wants distinct within a suite.
INSTANTIATE_TEST_SUITE_P(
    Rows, BurstScripts,
    ::testing::Values(ScriptRow{"621 at level 0 launches nothing", 621, 3, {}},
                      ScriptRow{"621 at level 5 launches five sprays of alternate kinds",
                                621,
                                3,
                                {{0, 125, 5}},
                                [](CScriptedEffect& e) { e.m_level = 5; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The remainder gives kinds 0, 1, 0, 1, 0 for the five sprays.
                                    // The loop indexes p up to 4, so it relies on the launch list
                                    // above having five primitives. The count follows the level: 0
                                    // gives none, 5 gives five, and 5000 is cut to 50.
                                    for (int i = 0; i < 5; ++i) EXPECT_EQ(p[i]->m_band[0].m_segDone[2], i % 2);
                                }},
                      ScriptRow{"621 holds a level beyond the tables to 50",
                                621,
                                1,
                                {{0, 125, 50}},
                                [](CScriptedEffect& e) { e.m_level = 5000; }},
                      ScriptRow{"553 launches two swings on frame 0, the kind 1 one last",
                                553,
                                70,
                                {{0, 122, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The effect's current primitive is the second of the two, so
                                    // whatever the script does with it after launching applies to
                                    // the last swing and not to the first. Swapping the two
                                    // launches would break this.
                                    EXPECT_EQ(e.m_curPrim, p[1]);
                                    // Slot 2 of m_segDone carries the kind here too, as it does
                                    // for the sprays of 621.
                                    EXPECT_EQ(p[1]->m_band[0].m_segDone[2], 1);
                                    // The radius is read from the first swing, so the two checks
                                    // together cover both primitives of the pair.
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 25.0f);
                                }},
                      ScriptRow{"552 takes the short arcs once the second point has a height",
                                552,
                                1,
                                {{0, 121, 1}},
                                [](CScriptedEffect& e) { e.m_targetPos.y = -3; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The setup puts the second point at y -3, and that height
                                    // alone moves band 0 from the 3.4 of the level case to 2.4.
                                    // EXPECT_FLOAT_EQ allows a few units of rounding, which
                                    // matters because 2.4 has no exact binary form.
                                    EXPECT_FLOAT_EQ(p[0]->m_band[0].m_radius, 2.4f);
                                    // A second band is checked because the bands of one primitive
                                    // have different radii: 2.4 for band 0 and 2.8 for band 2.
                                    EXPECT_FLOAT_EQ(p[0]->m_band[2].m_radius, 2.8f);
                                }},
                      ScriptRow{"552 takes the long arcs on a level second point",
                                552,
                                1,
                                {{0, 121, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // No setup runs here, so m_targetPos keeps the value the
                                    // effect was made with. Kind, frame and count match the row
                                    // above, which leaves the radius as the one sign of which
                                    // branch was taken.
                                    EXPECT_FLOAT_EQ(p[0]->m_band[0].m_radius, 3.4f);
                                }},
                      ScriptRow{"624 sprays at the centre and five units along x and z",
                                624,
                                8,
                                {{0, 126, 1}, {1, 126, 1}, {2, 126, 1}, {3, 126, 1}, {4, 126, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // One spray launches per frame, so the index in p is also the
                                    // frame number: p[1] is the spray of frame 1. The expected
                                    // place is built from the effect's own position, so the row
                                    // holds wherever the harness puts the effect.
                                    EXPECT_EQ(p[1]->m_band[0].m_center.x, e.m_pos.x + 5);
                                    // Frame 2 mirrors frame 1 on the same axis, 10 units away from
                                    // it.
                                    EXPECT_EQ(p[2]->m_band[0].m_center.x, e.m_pos.x - 5);
                                    // Frame 4 brings the last spray, on the negative z side. The
                                    // run goes on to frame 7, so a sixth spray on frames 5 to 7
                                    // would show up as an extra launch.
                                    EXPECT_EQ(p[4]->m_band[0].m_center.z, e.m_pos.z - 5);
                                }},
                      ScriptRow{"546 (kind 2) sparkles from frame 40 on", 546, 45, {{40, 59, 1}, {44, 59, 1}}}),
    NameFromLabel(&ScriptRow::what));

// These effects launch on set frames. Several rows run for a single frame and check what frame 0
// produced; 518 and 438 run longer because their launches come later.
class LaunchOnceScripts : public ScriptTest {};
TEST_P(LaunchOnceScripts, Row) { RunRow(); }

// For 228 and 629 the setup uses m_offset.x as a count and not as a place. The fraction is dropped
// and the result is capped: 3.7 gives three spheres, 4 gives four, 9 gives five, and an untouched
// offset gives none. 518 runs to frame 34, which also shows that the launch of frame 30 is not
// repeated on the next four frames.
INSTANTIATE_TEST_SUITE_P(Rows, LaunchOnceScripts,
                         ::testing::Values(ScriptRow{"228 with an offset of 3.7 launches three spheres",
                                                     228,
                                                     2,
                                                     {{0, 32, 3}},
                                                     [](CScriptedEffect& e) { e.m_offset.x = 3.7f; }},
                                           ScriptRow{"228 with an offset of 9 launches five, four of them far",
                                                     228,
                                                     1,
                                                     {{0, 32, 5}},
                                                     [](CScriptedEffect& e) { e.m_offset.x = 9; },
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // Five is the capped count for an offset of 9, so
                                                         // the loop bound and the launch list must change
                                                         // together.
                                                         for (int i = 0; i < 5; ++i) {
                                                             // The radius is the same for the far spheres and the
                                                             // last one, so the value below is what sets them
                                                             // apart.
                                                             EXPECT_EQ(p[i]->m_band[0].m_radius, 2.0f);
                                                             // Spheres 0 to 3 carry 20 and sphere 4 carries 0.
                                                             // The odd one comes last, so a script that launched
                                                             // it first would fail at i = 0.
                                                             EXPECT_EQ(p[i]->m_band[0].m_segDone[0], i < 4 ? 20 : 0);
                                                         }
                                                     }},
                                           ScriptRow{"629 spaces four spheres evenly",
                                                     629,
                                                     1,
                                                     {{0, 32, 4}},
                                                     [](CScriptedEffect& e) { e.m_offset.x = 4; },
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // A full turn shared by four spheres gives steps of
                                                         // 360 / 4 = 90, so the expected angles are 0, 90,
                                                         // 180 and 270. These are exact in a float, so plain
                                                         // equality is enough.
                                                         for (int i = 0; i < 4; ++i)
                                                             EXPECT_EQ(p[i]->m_band[0].m_seg[6], 90.0f * i);
                                                     }},
                                           ScriptRow{"228 with no count launches nothing", 228, 1, {}},
                                           ScriptRow{"665 falls from 50 with a colour value of 0.5",
                                                     665,
                                                     1,
                                                     {{0, 127, 1}},
                                                     [](CScriptedEffect& e) { e.m_color[0] = 0.5f; },
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // Height runs along negative y, so a start 50 units
                                                         // up is a shift of -50.
                                                         EXPECT_EQ(p[0]->m_band[0].m_shift.y, -50.0f);
                                                         // The colour value arrives as a fraction and is
                                                         // stored as a whole number of hundredths: 0.5 * 100
                                                         // = 50.
                                                         EXPECT_EQ(p[0]->m_band[0].m_segDone[4], 50);
                                                     }},
                                           ScriptRow{"394 sprays five ivies over tilts 0 to 171",
                                                     394,
                                                     1,
                                                     {{0, 77, 5}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The sum is the tilt of the last band of the last
                                                         // ivy. It fits a step of 9 for each ivy and 45 for
                                                         // each band: 4 * 9 = 36 and 3 * 45 = 135, together
                                                         // 171. With five ivies of four bands that spreads
                                                         // twenty tilts evenly, 9 apart, from 0 to 171.
                                                         EXPECT_EQ(p[4]->m_band[3].m_tilt, 36 + 135);
                                                         // The scale is read from the first ivy while the
                                                         // tilt came from the fifth, so both ends of the
                                                         // group are looked at.
                                                         EXPECT_EQ(p[0]->m_scale, 10.0f);
                                                     }},
                                           ScriptRow{"518 launches nothing before frame 30", 518, 35, {{30, 115, 4}}},
                                           ScriptRow{"437 lays its half dome and crossed walls",
                                                     437,
                                                     1,
                                                     {{0, 104, 1}, {0, 105, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The dome, kind 104, launches before the walls,
                                                         // kind 105, in the same frame, so it is p[0]. The
                                                         // flags 513 are 0x201, the same value that 303 is
                                                         // checked for below in hexadecimal.
                                                         EXPECT_EQ(p[0]->m_renderFlags, 513);
                                                         // Band 3 is the fourth wall. Walls 45 degrees apart
                                                         // have tilts of 0, 45, 90 and 135, so this last
                                                         // value stands for the whole cross.
                                                         EXPECT_EQ(p[1]->m_band[3].m_tilt, 135);
                                                     }},
                                           ScriptRow{
                                               "438 launches on frames 0 and 4", 438, 6, {{0, 106, 1}, {4, 106, 1}}}),
                         NameFromLabel(&ScriptRow::what));

// These effects work towards a target point. The rows that depend on its place set it in m_offset
// through a setup, and the others leave it as the harness made it.
class TargetedScripts : public ScriptTest {};
TEST_P(TargetedScripts, Row) { RunRow(); }

// A target 50 units east and 100 above.
void TargetEast(CScriptedEffect& e) {
    // m_offset holds a world position here, not a distance from the effect. x and z start from the
    // master's position, so the direction stays due east wherever the master stands. y is set
    // outright to -100, which is up because y grows downwards. The master object is dereferenced,
    // so the effect must have one before the setup runs.
    e.m_offset = vector3d{e.MasterObject()->m_pos.x + 50, -100, e.MasterObject()->m_pos.z};
}

// 393, 388 and 329 launch the same kind, 69, once a frame, and differ in how long they go on:
// nine, four and two frames. Each row runs past its last launch, 393 to frame 11 for instance, so
// a launch too many would be noticed. 439 and 512 share kind 56 and a count of eight, so their
// checks have to tell them apart by fields.
INSTANTIATE_TEST_SUITE_P(
    Rows, TargetedScripts,
    ::testing::Values(
        ScriptRow{"439 launches eight arrow lines of alternate kinds",
                  439,
                  2,
                  {{0, 56, 8}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      // The two kinds lie on opposite sides of zero. The strict comparison also
                      // rejects a value of exactly 0, which would belong to neither side.
                      EXPECT_LT(p[0]->m_band[0].m_seg[0], 0.0f);
                      // The second line has the other sign, which together with the first shows
                      // that neighbours alternate.
                      EXPECT_GT(p[1]->m_band[0].m_seg[0], 0.0f);
                  }},
        ScriptRow{"512 uses the yellow lines",
                  512,
                  1,
                  {{0, 56, 8}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      // The value may be 10, 11 or 12, so the row checks a range with both ends
                      // included and does not rest on one exact number.
                      EXPECT_GE(p[0]->m_band[0].m_segDone[0], 10);
                      // The upper end closes the range; without it a far larger value would pass.
                      EXPECT_LE(p[0]->m_band[0].m_segDone[0], 12);
                  }},
        ScriptRow{"393 launches on frames 0 to 8",
                  393,
                  12,
                  {{0, 69, 1},
                   {1, 69, 1},
                   {2, 69, 1},
                   {3, 69, 1},
                   {4, 69, 1},
                   {5, 69, 1},
                   {6, 69, 1},
                   {7, 69, 1},
                   {8, 69, 1}}},
        ScriptRow{"388 launches on frames 0 to 3", 388, 6, {{0, 69, 1}, {1, 69, 1}, {2, 69, 1}, {3, 69, 1}}},
        ScriptRow{"329 launches on frames 0 and 1",
                  329,
                  4,
                  {{0, 69, 1}, {1, 69, 1}},
                  TargetEast,
                  [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_band[0].m_startAngle, 0); }},
        ScriptRow{"265 aims its beam at a target due east",
                  265,
                  1,
                  {{0, 42, 1}},
                  TargetEast,
                  [](const Prims& p, const CScriptedEffect&) {
                      // This is the horizontal distance to the target: x differs by 50 and z by 0.
                      // The height of 100 is left out; with it the length would be about 111.8.
                      // The subtraction starts from the master's position, so the result does not
                      // depend on where the master stands.
                      EXPECT_EQ(p[0]->m_band[0].m_height, 50.0f);
                      // This field describes the vertical part of the aim. It is negative for a
                      // target that lies up, towards negative y. The overhead row below checks the
                      // same slot in the case where the horizontal distance is zero.
                      EXPECT_FLOAT_EQ(p[0]->m_band[0].m_seg[2], -4.0f);
                  }},
        ScriptRow{"412 keeps a beam to a target straight overhead finite",
                  412,
                  1,
                  {{0, 97, 1}},
                  [](CScriptedEffect& e) {
                      // x and z are copied from the master, so the horizontal distance is exactly
                      // zero, while y still differs. That is the case where a slope would divide
                      // by zero.
                      e.m_offset = vector3d{e.MasterObject()->m_pos.x, -40, e.MasterObject()->m_pos.z};
                  },
                  [](const Prims& p, const CScriptedEffect&) {
                      // Equality with zero is exact here, since a value minus itself leaves no
                      // rounding.
                      EXPECT_EQ(p[0]->m_band[0].m_height, 0.0f);
                      // Dividing -40 by a distance of 0 would give minus infinity in floating
                      // point, and 0 by 0 would give NaN. std::isfinite rejects both, so the row
                      // requires an ordinary number without fixing which one.
                      EXPECT_TRUE(std::isfinite(p[0]->m_band[0].m_seg[2]));
                  }},
        ScriptRow{"303 slashes twice on frame 40",
                  303,
                  41,
                  {{40, 55, 2}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      // The two slashes mirror each other about zero, 17.5 to either side, and the
                      // negative one launches first. The row runs 41 frames because frame 40 is
                      // the 41st.
                      EXPECT_EQ(p[0]->m_band[1].m_seg[0], -17.5f);
                      // Both slashes launch on frame 40, so nothing but their order tells them
                      // apart in p.
                      EXPECT_EQ(p[1]->m_band[1].m_seg[0], 17.5f);
                      // 0x201 sets the bits 0x200 and 0x001. The comparison covers the whole
                      // value, so an extra flag would fail the row.
                      EXPECT_EQ(p[0]->m_renderFlags, 0x201);
                  }},
        ScriptRow{"791 drops three snow clouds at the target", 791, 1, {{0, 134, 3}}}),
    NameFromLabel(&ScriptRow::what));

// These rows cover effects whose launches share kinds, such as 51 for both 302 and 604, so the
// checks rest on the fields that the script fills in for each id.
class SpriteScripts : public ScriptTest {};
TEST_P(SpriteScripts, Row) { RunRow(); }

INSTANTIATE_TEST_SUITE_P(Rows, SpriteScripts,
                         ::testing::Values(ScriptRow{
                                               "328 raises a duration of 200 to 350 and bursts on frames 1 and 21",
                                               328,
                                               25,
                                               {{0, 30, 2}, {1, 68, 1}, {21, 68, 1}},
                                               [](CScriptedEffect& e) { e.m_duration = 200; },
                                               [](const Prims& p, const CScriptedEffect& e) {
                                                   // 350 is a lower limit on the duration. The setup
                                                   // writes 200 before the run, and the script writes
                                                   // the raised value back into the effect, where later
                                                   // steps can read it.
                                                   EXPECT_EQ(e.m_duration, 350);
                                                   // The launch order fixes the indexes: frame 0 gives
                                                   // p[0] and p[1], frame 1 gives p[2], frame 21 gives
                                                   // p[3]. This is therefore the first burst, and its
                                                   // tick of 20 equals the gap between the two bursts,
                                                   // 21 - 1.
                                                   EXPECT_EQ(p[2]->m_band[3].m_tick, 20);
                                                   // p[3] is the burst of frame 21, the last launch in
                                                   // the 25 frames run.
                                                   EXPECT_EQ(p[3]->m_band[3].m_seg[0], 42.0f);
                                               }},
                                           ScriptRow{"302 keeps the place it had at launch",
                                                     302,
                                                     3,
                                                     {{0, 51, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect& e) {
                                                         // One unit is subtracted from y, which puts the
                                                         // sprite one unit above the effect. The place is
                                                         // stored in the primitive as a shift.
                                                         EXPECT_EQ(p[0]->m_band[0].m_shift.y, e.m_pos.y - 1);
                                                         // The alpha is held as a float, hence the float
                                                         // literal.
                                                         EXPECT_EQ(p[0]->m_alpha, 200.0f);
                                                     }},
                                           ScriptRow{"604 is the confine mark",
                                                     604,
                                                     1,
                                                     {{0, 51, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The comparison covers all the flags, so 0x800 must
                                                         // be the one bit set. The unsigned suffix keeps both
                                                         // sides of the comparison unsigned.
                                                         EXPECT_EQ(p[0]->m_flags, 0x800u);
                                                         // 302 launches the same kind once on frame 0 as
                                                         // well, so the delay and the flags are what identify
                                                         // this mark.
                                                         EXPECT_EQ(p[0]->m_frameDelay, 12);
                                                     }},
                                           ScriptRow{"367 lays two flat aura rings",
                                                     367,
                                                     1,
                                                     {{0, 30, 2}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // Kind 30 is also what 328 launches twice on frame 0
                                                         // and what 911 uses; the height here belongs to the
                                                         // rings of 367.
                                                         EXPECT_EQ(p[0]->m_band[0].m_height, 15.0f);
                                                     }}),
                         NameFromLabel(&ScriptRow::what));

class CounterScripts : public ScriptTest {};
TEST_P(CounterScripts, Row) { RunRow(); }

// The frames follow 27 + 3 * k for k from 0 to 9, which ends at 54. The run of 60 frames reaches
// past 57, where an eleventh ring would appear if the counter did not stop.
INSTANTIATE_TEST_SUITE_P(Rows, CounterScripts,
                         ::testing::Values(ScriptRow{
                             "339 raises ten rings from frame 27 to 54",
                             339,
                             60,
                             {{27, 73, 1},
                              {30, 73, 1},
                              {33, 73, 1},
                              {36, 73, 1},
                              {39, 73, 1},
                              {42, 73, 1},
                              {45, 73, 1},
                              {48, 73, 1},
                              {51, 73, 1},
                              {54, 73, 1}},
                             nullptr,
                             [](const Prims& p, const CScriptedEffect&) {
                                 // The first ring starts at 18.6 and the tenth ends at -0.3, a
                                 // change of 18.9 over nine steps, or 2.1 a ring when the steps
                                 // are even.
                                 EXPECT_FLOAT_EQ(p[0]->m_band[0].m_height, 18.6f);
                                 // A tolerance is given outright because the result lies close to
                                 // zero. Rounding picked up from values near 18 can be larger than
                                 // the few units in the last place that EXPECT_FLOAT_EQ would
                                 // allow at 0.3.
                                 EXPECT_NEAR(p[9]->m_band[0].m_height, -0.3f, 1e-5f);
                                 // p[9] is the ring of frame 54, so the radius is checked at the
                                 // end of the sequence.
                                 EXPECT_FLOAT_EQ(p[9]->m_band[0].m_radius, 10.8f);
                                 // The difference of two neighbours is compared, so the row fixes
                                 // the step of 18 degrees and leaves the starting angle open.
                                 EXPECT_EQ(p[1]->m_band[0].m_startAngle - p[0]->m_band[0].m_startAngle, 18);
                             }}),
                         NameFromLabel(&ScriptRow::what));

// Messages are not part of a launch list, so this test and the next drive the effect by hand with
// the plain fixture and read the messages that the fixture has recorded.
TEST_F(ScriptFixture, Effect295PostsItsChatLineOnceOnItsFirstRun) {
    m_effect = Make(295);
    // Five runs give the script four chances to post again after the first.
    for (int f = 0; f < 5; ++f) m_effect->OnProcess();
    // The whole list is compared, so a second copy of the line or another message would fail. The
    // test does not check on which run the line was posted, just that five runs yield one.
    EXPECT_EQ(m_modeMsgs, std::vector<int>{MM_SHOUT_RANDOM_LINE});
}

TEST_F(ScriptFixture, Effect522ShakesTheScreenOnce) {
    m_effect = Make(522);
    // Three runs are enough to tell one shake from a repeated one, which would add further entries
    // to the list.
    for (int f = 0; f < 3; ++f) m_effect->OnProcess();
    // The order counts: the quake message comes before the one that sets its vector. The extra
    // parentheses are needed because the preprocessor would take the comma between the braces as
    // one separating macro arguments. The single-element list in the test above has no such comma.
    EXPECT_EQ(m_modeMsgs, (std::vector<int>{MM_QUAKE, MM_SETQUAKEVECTOR}));
}

}  // namespace

namespace {

using namespace tol::test;
using Prims = std::vector<CEffectPrim*>;

// Kinds such as 59 and 63 turn up in more than one script, so a kind and a count do not identify
// these effects. Most rows here add a check on the fields.
class SharedKindScripts : public ScriptTest {};
TEST_P(SharedKindScripts, Row) { RunRow(); }

// 726's freeze quad (kind 131) comes first, on frame 0.
std::vector<LaunchRun> FreezeThenEveryEighthFrameTo96() {
    // The quad must stay ahead of the snow of frame 0, since both belong to the same frame and the
    // list is in launch order.
    std::vector<LaunchRun> runs{{0, 131, 1}};
    // The bound includes 96, so f takes the values 0, 8, 16 and so on to 96, which is 13 launches.
    // With the quad the list has 14 entries. Using < would drop the last snow.
    for (int f = 0; f <= 96; f += 8) runs.push_back({f, 59, 1});
    return runs;
}

// 726 runs 110 frames so that frame 104, the next multiple of 8, is covered and must stay empty.
// 822 needs 101 frames to reach frame 100, where kind 63 comes again without the kind 39 that went
// before it on frame 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, SharedKindScripts,
    ::testing::Values(ScriptRow{"726 freezes first, then lets its last snow rise on frame 96", 726, 110,
                                FreezeThenEveryEighthFrameTo96()},
                      ScriptRow{"785 shows two icon motes spread over 9 units",
                                785,
                                1,
                                {{0, 59, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The motes are bands of a single primitive, which is why two
                                    // of them show as one launch. Whether a band is in use is read
                                    // from m_on.
                                    EXPECT_EQ(p[0]->m_band[1].m_on, 1);
                                    // Band 2 is the first one past the two motes and has to be
                                    // off.
                                    EXPECT_EQ(p[0]->m_band[2].m_on, 0);
                                    // The mote may lie on either side of the effect, so the
                                    // absolute distance is checked against the limit of 9.
                                    EXPECT_LE(std::fabs(p[0]->m_band[0].m_center.x - e.m_pos.x), 9.0f);
                                }},
                      ScriptRow{"864 launches a bluish spark and a white one on every even frame",
                                864,
                                3,
                                {{0, 16, 2}, {2, 16, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // p[0] is the first of the pair launched on frame 0, the
                                    // bluish one. Frame 1 lies between the two expected launches
                                    // and must give nothing.
                                    EXPECT_EQ(p[0]->m_blue, 255);
                                    // Red and green are compared with each other and not with a
                                    // number, so their level may vary while the tint stays between
                                    // white and blue.
                                    EXPECT_EQ(p[0]->m_red, p[0]->m_green);
                                    // p[1] is the white spark of the same frame, so this fixes the
                                    // order within the pair.
                                    EXPECT_EQ(p[1]->m_duration, 50);
                                }},
                      ScriptRow{"846 reads three colour percentages, millions dropped",
                                846,
                                1,
                                {{0, 150, 40}},
                                [](CScriptedEffect& e) { e.m_color[2] = 3000000 + 99 * 10000 + 50 * 100 + 25; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The setup packs 3995025 into one float, which is exact
                                    // because it is below 2^24. Dropping the millions leaves
                                    // 995025, and 995025 / 10000 gives 99 in whole numbers.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[10], 99);
                                    // The next two digits follow: 995025 / 100 is 9950, and its
                                    // remainder by 100 is 50.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[11], 50);
                                    // The remainder of 995025 by 100 is 25. The three values
                                    // differ, so a mix-up of their places would be caught.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[12], 25);
                                }},
                      ScriptRow{"846 raises a colour size of 0 to 10, scale 1",
                                846,
                                1,
                                {{0, 150, 40}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // With no setup the size starts at 0 and is lifted to 10. The
                                    // script stores the result back in m_color, so the effect
                                    // itself is changed and not just the primitive.
                                    EXPECT_EQ(e.m_color[0], 10.0f);
                                    // The primitive receives the raised size, which shows that the
                                    // lower limit is applied before the launch.
                                    EXPECT_EQ(p[0]->m_band[0].m_tilt, 10);
                                }},
                      ScriptRow{"822 rings out again every 100 frames",
                                822,
                                101,
                                {{0, 39, 1}, {0, 63, 1}, {100, 63, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[1]->m_band[3].m_yaw, 4); }}),
    NameFromLabel(&ScriptRow::what));

}  // namespace

namespace {

using namespace tol::test;
using Prims = std::vector<CEffectPrim*>;

// Several of these effects share kinds with earlier groups, for instance 56 for 893 and 30 for
// 911, so the frames and the checked fields carry the difference.
class LaterScripts : public ScriptTest {};
TEST_P(LaterScripts, Row) { RunRow(); }

// The target lies 100 units from the master along x and level with y 0. The round distance makes
// the speed of 891 easy to work out.
void TargetFar(CScriptedEffect& e) {
    e.m_offset = vector3d{e.MasterObject()->m_pos.x + 100, 0, e.MasterObject()->m_pos.z};
}

// The volleys of 891 start on frames 0, 6 and 12 and launch on four frames in a row, with two
// empty frames between them. In p, indexes 0 to 3 are the first volley, 4 to 7 the second and 8 to
// 11 the third. 893 runs three frames to show that its eight stripes do not come again.
INSTANTIATE_TEST_SUITE_P(Rows, LaterScripts,
                         ::testing::Values(ScriptRow{"861 lays its green squares on frames 0 and 10",
                                                     861,
                                                     12,
                                                     {{0, 132, 1}, {10, 132, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // Each of the four bands carries its own index, 0 to
                                                         // 3, as a float. The cast keeps both sides of the
                                                         // comparison in the same type.
                                                         for (int k = 0; k < 4; ++k)
                                                             EXPECT_EQ(p[0]->m_band[k].m_seg[3], static_cast<float>(k));
                                                         // One band is enough for this value, since the loop
                                                         // has already told the four bands apart.
                                                         EXPECT_EQ(p[0]->m_band[0].m_seg[5], 2.0f);
                                                     }},
                                           ScriptRow{"893 makes eight stripes on frame 0 only", 893, 3, {{0, 56, 8}}},
                                           ScriptRow{"891 throws three volleys of four fading fireballs",
                                                     891,
                                                     20,
                                                     {{0, 5, 1},
                                                      {1, 5, 1},
                                                      {2, 5, 1},
                                                      {3, 5, 1},
                                                      {6, 5, 1},
                                                      {7, 5, 1},
                                                      {8, 5, 1},
                                                      {9, 5, 1},
                                                      {12, 5, 1},
                                                      {13, 5, 1},
                                                      {14, 5, 1},
                                                      {15, 5, 1}},
                                                     TargetFar,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The first fireball of a volley is the most solid
                                                         // one, and the next three fade from it.
                                                         EXPECT_EQ(p[0]->m_alpha, 200.0f);
                                                         // From 200 to 80 is a drop of 120 over three steps,
                                                         // so even steps take 40 from each fireball: 200,
                                                         // 160, 120, 80.
                                                         EXPECT_EQ(p[3]->m_alpha, 80.0f);
                                                         // p[4] opens the second volley on frame 6, so the
                                                         // colour is checked on a different volley from the
                                                         // alpha.
                                                         EXPECT_EQ(p[4]->m_red, 30);
                                                         // TargetFar puts the target 100 units away, and 100
                                                         // / 20 ticks gives a speed of 5. The sign is part of
                                                         // the expectation: a speed of +5 would fail.
                                                         EXPECT_FLOAT_EQ(p[0]->m_speed, -5.0f)
                                                             << "the target reached in 20 ticks";
                                                     }},
                                           ScriptRow{"831 lays its twin squares in opposite phase",
                                                     831,
                                                     1,
                                                     {{0, 149, 1}, {0, 161, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // p[1] is the launch of kind 161, after kind 149 on
                                                         // the same frame. Its second band is turned by 180
                                                         // degrees, half a turn, which is what puts the pair
                                                         // in opposite phase.
                                                         EXPECT_EQ(p[1]->m_band[1].m_tilt, 180);
                                                         // Band 2 must be off, so the squares end with band
                                                         // 1.
                                                         EXPECT_EQ(p[1]->m_band[2].m_on, 0);
                                                         EXPECT_EQ(p[1]->m_scale, 18.0f);
                                                     }},
                                           ScriptRow{"911 lays two aura rings of preset 7",
                                                     911,
                                                     1,
                                                     {{0, 30, 2}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The second ring is checked, which shows that the
                                                         // preset reaches past the first launch.
                                                         EXPECT_EQ(p[1]->m_scale, 7.0f);
                                                     }},
                                           ScriptRow{"920 launches nothing and lives its duration", 920, 40, {}}),
                         NameFromLabel(&ScriptRow::what));

}  // namespace

namespace {

using namespace tol::test;
using Prims = std::vector<CEffectPrim*>;

// The rows here all launch kind 5, so delay, action, alpha and the like are what separate one
// effect from another.
class SpriteKindScripts : public ScriptTest {};
TEST_P(SpriteKindScripts, Row) { RunRow(); }

// A target 10 units toward +x from the effect.
void TargetNear(CScriptedEffect& e) {
    // y is 0 and z is the master's, so the direction is purely along x. 584 picks its action from
    // that direction, and 935 uses the same target for its punches.
    e.m_offset = vector3d{e.MasterObject()->m_pos.x + 10, 0, e.MasterObject()->m_pos.z};
}

// 648 runs to frame 34, which covers the wait before frame 30 and four frames after the launch.
// 935 launches on even frames up to 6, and its eight frames end on frame 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpriteKindScripts,
    ::testing::Values(ScriptRow{"648 launches nothing until frame 30",
                                648,
                                35,
                                {{30, 5, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_frameDelay, 2); }},
                      ScriptRow{"921 launches two breezes",
                                921,
                                2,
                                {{0, 5, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // Both breezes launch on frame 0 with the same kind, so the
                                    // delay and the first action have to tell them apart. The
                                    // slower one, with the longer delay, comes first.
                                    EXPECT_EQ(p[0]->m_frameDelay, 3);
                                    EXPECT_EQ(p[1]->m_frameDelay, 2);
                                    // The second breeze starts four actions further on than this
                                    // one.
                                    EXPECT_EQ(p[0]->m_curAction, 0);
                                    EXPECT_EQ(p[1]->m_curAction, 4);
                                }},
                      ScriptRow{"584 faces its mark away from a target toward plus x",
                                584,
                                1,
                                {{0, 5, 1}},
                                TargetNear,
                                [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_curAction, 2); }},
                      ScriptRow{"935 fires its fourth punch with alpha -40",
                                935,
                                8,
                                {{0, 5, 1}, {2, 5, 1}, {4, 5, 1}, {6, 5, 1}},
                                TargetNear,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The first punch has the full alpha, and the later ones fall
                                    // away from it.
                                    EXPECT_EQ(p[0]->m_alpha, 200.0f);
                                    // The drop is 240 over three steps, which is 80 a punch when
                                    // even: 200, 120, 40, -40. The value is stored as it comes out
                                    // and is not held at 0, so code that reads the alpha has to
                                    // cope with a negative number.
                                    EXPECT_EQ(p[3]->m_alpha, -40.0f);
                                    EXPECT_EQ(p[0]->m_duration, 20);
                                }},
                      ScriptRow{"912's tree picks its delay, alpha and scale once",
                                912,
                                3,
                                {{0, 5, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // Delay and alpha are picked from a range, so the row checks
                                    // the limits, both included. It runs three frames with one
                                    // expected launch, which shows that the picks belong to a
                                    // single primitive.
                                    EXPECT_GE(p[0]->m_frameDelay, 8);
                                    EXPECT_LE(p[0]->m_frameDelay, 10);
                                    // The bounds are floats because the alpha is one; values
                                    // between whole numbers pass as well.
                                    EXPECT_GE(p[0]->m_alpha, 70.0f);
                                    EXPECT_LE(p[0]->m_alpha, 140.0f);
                                    // Green is a fixed value, unlike the fields checked above.
                                    EXPECT_EQ(p[0]->m_green, 255);
                                }}),
    NameFromLabel(&ScriptRow::what));

}  // namespace

namespace {

using namespace tol::test;
using Prims = std::vector<CEffectPrim*>;

// These rows follow effects that launch several kinds on one frame or read settings from m_color,
// so the place of a primitive in p matters in most of the checks.
class SquareScripts : public ScriptTest {};
TEST_P(SquareScripts, Row) { RunRow(); }

INSTANTIATE_TEST_SUITE_P(Rows, SquareScripts,
                         ::testing::Values(ScriptRow{"882 sends forty streaks at the master",
                                                     882,
                                                     2,
                                                     {{0, 159, 40}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The starting tick may be any value from -100 to 0.
                                                         // The row checks the two ends, so it does not rest
                                                         // on one particular draw.
                                                         EXPECT_LE(p[0]->m_band[0].m_tick, 0);
                                                         EXPECT_GE(p[0]->m_band[0].m_tick, -100);
                                                         EXPECT_EQ(p[0]->m_band[0].m_seg[1], 0.5f);
                                                     }},
                                           ScriptRow{"831 raises a short effect to 120 and blows 27 bubbles",
                                                     831,
                                                     1,
                                                     {{0, 149, 1}, {0, 161, 1}},
                                                     [](CScriptedEffect& e) { e.m_duration = 50; },
                                                     [](const Prims& p, const CScriptedEffect& e) {
                                                         // The setup makes the effect 50 long, and the script
                                                         // lifts it to the lower limit of 120 and stores that
                                                         // in the effect. The other row for 831 leaves the
                                                         // duration alone and expects the same two launches.
                                                         EXPECT_EQ(e.m_duration, 120);
                                                         // p[0] is kind 149, the first of the two launches,
                                                         // and its m_texCount is the number of bubbles.
                                                         EXPECT_EQ(p[0]->m_texCount, 27);
                                                         EXPECT_EQ(p[0]->m_band[1].m_tilt, 63);
                                                     }},
                                           ScriptRow{"829 lays three torches a third of a turn apart",
                                                     829,
                                                     1,
                                                     {{0, 143, 3}, {0, 63, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // A third of a turn is 360 / 3 = 120, the angle of
                                                         // the second torch when the first stands at 0. The
                                                         // torches take p[0] to p[2], and the launch of kind
                                                         // 63 follows them as p[3].
                                                         EXPECT_EQ(p[1]->m_band[0].m_startAngle, 120);
                                                         EXPECT_EQ(p[2]->m_texCount, 13);
                                                     }},
                                           ScriptRow{"883 raises its glyph before the ring and the walls",
                                                     883,
                                                     1,
                                                     {{0, 160, 1}, {0, 63, 1}, {0, 60, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The glyph has to be the first launch of the frame:
                                                         // if the ring or a wall came before it, p[0] would
                                                         // be another kind.
                                                         EXPECT_EQ(p[0]->m_band[0].m_radius, 36.0f);
                                                     }},
                                           ScriptRow{"838 reads the owner's size and angle",
                                                     838,
                                                     1,
                                                     {{0, 143, 1}},
                                                     [](CScriptedEffect& e) {
                                                         // 838 reads its settings from m_color: the first
                                                         // entry is the size and the second the angle in
                                                         // degrees.
                                                         e.m_color[0] = 30;
                                                         // 400 is more than a full turn, which makes it a
                                                         // case that the script must turn down.
                                                         e.m_color[1] = 400;
                                                     },
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The size is taken as given even though the angle
                                                         // beside it is rejected, so the two settings are
                                                         // judged apart.
                                                         EXPECT_EQ(p[0]->m_band[0].m_radius, 30.0f);
                                                         // The result tells falling back from wrapping: 400 -
                                                         // 360 would be 40, but the row expects the default
                                                         // of 45.
                                                         EXPECT_EQ(p[0]->m_band[0].m_startAngle, 45)
                                                             << "an angle beyond a turn falls back";
                                                         EXPECT_EQ(p[0]->m_texCount, 51);
                                                     }},
                                           ScriptRow{"838 takes an angle up to 359.99 only",
                                                     838,
                                                     1,
                                                     {{0, 143, 1}},
                                                     [](CScriptedEffect& e) { e.m_color[1] = 359.995f; },
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The value is less than a full turn and would give
                                                         // 359 if it were taken, so 45 shows that the limit
                                                         // lies at 359.99 and not at 360.
                                                         EXPECT_EQ(p[0]->m_band[0].m_startAngle, 45)
                                                             << "359.995 is past the last angle taken";
                                                     }},
                                           ScriptRow{"839 takes an angle of 359.99",
                                                     839,
                                                     1,
                                                     {{0, 148, 1}},
                                                     [](CScriptedEffect& e) { e.m_color[1] = 359.99f; },
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The limit itself is accepted, so the comparison
                                                         // includes it. The fraction is then cut off and not
                                                         // rounded: 359.99 becomes 359, where rounding would
                                                         // give 360.
                                                         EXPECT_EQ(p[0]->m_band[0].m_startAngle, 359)
                                                             << "the whole degrees of the last angle taken";
                                                     }}),
                         NameFromLabel(&ScriptRow::what));

}  // namespace
