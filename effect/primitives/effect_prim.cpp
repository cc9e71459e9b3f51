/*
 * Runs and draws the single shapes an effect is built from, with the kind number m_primId choosing
 * the motion and the drawing. A logic tick enters at OnProcess, looks up the kind's process step
 * and ages the primitive by one frame; a drawn frame enters at Render and looks up the render step
 * in a second table. The process steps leave their results in the primitive's fields, and the Emit
 * helpers turn corners into pairs of triangles in m_polygons for the renderer. A primitive lives
 * no longer than its effect: both sides send messages before they go, so that neither keeps a dead
 * pointer, and Init must set the effect before the first process.
 */
#include "effect/primitives/effect_prim.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "actor/actor_msg.h"
#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "app/globals.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "world/view.h"

namespace {

// Logic ticks due in this world pass (0: a pass between ticks).
int DueTicks() { return CallSeamOr(GetActorGameSeam().dueTickCount, 1); }

// The kinds that follow their effect's position in every pass, tick or not.
bool FollowsInEveryPass(int id) {
    // OnProcess asks this only in a pass without a tick. A kind missing from the list keeps the
    // m_pos it had until its next process step.
    switch (id) {
    case 23:
    case 28:
    case 29:
    case 30:
    case 32:
    case 35:
    case 60:
    case 68:
    case 99:
    case 104:
    case 105:
    case 106:
    case 108:
    case 109:
    case 111:
    case 130:
    case 131:
    case 132:
    case 138:
    case 139:
    case 144:
    case 145:
    case 146:
    case 147:
    case 149:
    case 151:
    case 158:
    case 161: return true;
    default: return false;
    }
}

// Builds a colour with alpha in the top byte, then red, green and blue. Each part keeps only its
// low byte, so 300 becomes 44; callers hold values to 0..255 if they must not wrap. Pack(80, 255,
// 255, 255) gives 0x50FFFFFF.
uint32_t Pack(int alpha, int red, int green, int blue) {
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 |
           (static_cast<uint32_t>(green) & 0xFFu) << 8 | (static_cast<uint32_t>(blue) & 0xFFu);
}

vector3d Plus(const vector3d& a, const vector3d& b) { return vector3d{a.x + b.x, a.y + b.y, a.z + b.z}; }

// The projected vertex is copied whole first, and the colours and texture coordinates are then
// written over it. The other way round, the copy would wipe them out.
void SetVertex(tlvertex3d& v, const tlvertex3d& projected, uint32_t colour, float u, float vv) {
    v = projected;
    v.diffuse = colour;
    v.specular = 0xFF000000u;
    v.u = u;
    v.v = vv;
}

// The colour rows of the band quad, by the truncated m_scale.
struct BandPreset {
    // The number that is looked up, not the row's place in the table. It must lie in 0..100,
    // because BandPresetRows uses it as an index.
    int p;
    uint8_t red, green, blue;
    // Handed on unchanged as the destAlphaMode of both triangles of the quad.
    int32_t destBlend;
};
// The numbers have gaps: 5, 24 to 39 and 42 to 99 have no row. EmitQuad then keeps its own
// defaults, which are white and a blend of 2.
constexpr BandPreset kBandPresets[] = {
    {0, 255, 255, 255, 6}, {1, 255, 175, 175, 2},   {2, 195, 195, 255, 6},  {3, 255, 255, 255, 6},
    {4, 100, 100, 255, 2}, {6, 255, 100, 100, 2},   {7, 100, 255, 100, 2},  {8, 255, 255, 170, 2},
    {9, 140, 210, 140, 2}, {10, 255, 89, 182, 2},   {11, 170, 170, 255, 2}, {12, 50, 50, 50, 6},
    {13, 255, 50, 255, 6}, {14, 120, 120, 255, 6},  {15, 10, 255, 10, 2},   {16, 20, 255, 20, 2},
    {17, 0, 0, 255, 2},    {18, 255, 0, 0, 2},      {19, 0, 255, 0, 2},     {20, 255, 255, 0, 2},
    {21, 255, 0, 255, 2},  {22, 0, 255, 255, 2},    {23, 41, 94, 188, 6},   {40, 70, 70, 255, 2},
    {41, 30, 30, 255, 2},  {100, 250, 250, 255, 6},
};

// The first row of a preset number; null for a number with none.
constexpr int kBandPresetNumbers = 101;
// Turns the preset list into a direct index from number to row, with -1 for a number without a
// row. The int8_t entries leave room for row indices up to 127.
constexpr std::array<int8_t, kBandPresetNumbers> BandPresetRows() {
    std::array<int8_t, kBandPresetNumbers> rows{};
    rows.fill(-1);
    // Walks from the last row to the first, so that if a number stood twice the earlier row would
    // be written last and win. The test comes before the decrement because i is unsigned and could
    // not go below 0.
    for (std::size_t i = std::size(kBandPresets); i-- > 0;)
        rows[static_cast<std::size_t>(kBandPresets[i].p)] = static_cast<int8_t>(i);
    return rows;
}
// Built at compile time, so a preset number beyond the array stops the build instead of writing
// out of bounds.
constexpr std::array<int8_t, kBandPresetNumbers> kBandPresetRows = BandPresetRows();
// Finds a preset without searching: number 6 leads to row 5, because 5 has no row, and number 40
// leads to row 23.
const BandPreset* BandPresetOf(int p) {
    // The number comes from m_scale and can be anything, so it is checked before it becomes an
    // index.
    if (p < 0 || p >= kBandPresetNumbers) return nullptr;
    const int row = kBandPresetRows[static_cast<std::size_t>(p)];
    return row < 0 ? nullptr : &kBandPresets[row];
}

// ---- The kinds' steps: a process runs once per logic tick, a render once per drawn frame.

using ProcessStep = bool (*)(CEffectPrim&);
using RenderStep = void (*)(CEffectPrim&, const matrix&);

// Wraps a member function and its fixed arguments into a plain function that fits the table.
// Because the arguments are part of the template, kinds 13 and 18 get two different functions from
// one ProcessConeWall, one with true and one with false.
template <auto Process, auto... Args>
bool Do(CEffectPrim& p) {
    return (p.*Process)(Args...);
}
// A process whose result is not looked at.
template <auto Process>
bool Ignored(CEffectPrim& p) {
    (p.*Process)();
    // The primitive therefore goes on until its duration runs out or its effect goes, whatever the
    // process returned.
    return true;
}
// The render counterpart of Do. The view is passed first, and any fixed arguments follow it.
template <auto Render, auto... Args>
void Draw(CEffectPrim& p, const matrix& view) {
    (p.*Render)(view, Args...);
}
// Kind 35's sparkle, at full size in its colour (a float is no template argument for
// every compiler the project builds with).
void DrawSparkle(CEffectPrim& p, const matrix& view) { p.RenderSparkle(view, 1.0f, 100, 100, 255); }
// A kind with this step stays where it is but still ages, as OnProcess counts the frame after any
// step that returns true.
bool Idle(CEffectPrim&) { return true; }
// Kind 20 rises by 5 each tick.
bool Rise(CEffectPrim& p) {
    p.m_pos.y += 5.0f;
    return true;
}

// One line of a step table. The kind is written out in each row, so rows may stand in any order
// and be grouped by the function they share.
template <class Step>
struct KindRow {
    int kind;
    Step step;
};

// The steps by kind (null: none).
template <class Step, std::size_t N>
constexpr std::array<Step, CEffectPrim::kMaxPrimId + 1> ByKind(const KindRow<Step> (&rows)[N]) {
    // The empty braces set every entry to null, and this is how a kind without a row is recognised
    // later.
    std::array<Step, CEffectPrim::kMaxPrimId + 1> out{};
    // A kind outside 0..kMaxPrimId would index past the array, which the compiler rejects, since
    // the table is made in a constant expression.
    for (const KindRow<Step>& r : rows) out[static_cast<std::size_t>(r.kind)] = r.step;
    return out;
}

// Compares every pair of rows. ByKind would let a later row replace an earlier one for the same
// kind without a word, so both tables assert this first.
template <class Step, std::size_t N>
constexpr bool EachKindOnce(const KindRow<Step> (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].kind == rows[j].kind) return false;
    return true;
}

// Kind 83 is refused before its process; 138 has none.
const std::array<ProcessStep, CEffectPrim::kMaxPrimId + 1>& ProcessOfKind() {
    // Several kinds often share one process, which can still branch on m_primId, so a change to a
    // shared function reaches all the kinds listed with it. A new kind needs a row here, one in
    // RenderOfKind if it is to be drawn, and a kMaxPrimId that covers it.
    static constexpr KindRow<ProcessStep> kRows[] = {
        {17, Idle},
        {20, Rise},
        {0, Do<&CEffectPrim::ProcessScreenPanel>},
        {2, Do<&CEffectPrim::ProcessScreenPanel>},
        {1, Do<&CEffectPrim::ProcessCirclingPanel>},
        {3, Do<&CEffectPrim::ProcessScreenFan>},
        {19, Do<&CEffectPrim::ProcessScreenFan>},
        {4, Do<&CEffectPrim::ProcessScreenRing>},
        {9, Do<&CEffectPrim::ProcessPyramid>},
        {117, Do<&CEffectPrim::ProcessPyramid117>},
        {12, Do<&CEffectPrim::ProcessRingTrail>},
        {13, Do<&CEffectPrim::ProcessConeWall, true>},
        {18, Do<&CEffectPrim::ProcessConeWall, false>},
        {14, Do<&CEffectPrim::ProcessSphere>},
        {5, Do<&CEffectPrim::ProcessDriftingSprite, true>},
        {21, Do<&CEffectPrim::ProcessDriftingSprite, false>},
        {6, Do<&CEffectPrim::ProcessBouncingSprite>},
        {7, Do<&CEffectPrim::ProcessOrbitingSprite>},
        {8, Do<&CEffectPrim::ProcessAxisOrbitSprite>},
        {40, Do<&CEffectPrim::ProcessFlakeSprite, true>},
        {124, Do<&CEffectPrim::ProcessFlakeSprite, false>},
        {46, Do<&CEffectPrim::ProcessPlacedSprite>},
        {51, Do<&CEffectPrim::ProcessAnchoredSprite>},
        {84, Do<&CEffectPrim::ProcessCirclingSprite>},
        {85, Do<&CEffectPrim::ProcessRisingFadingSprite>},
        {10, Do<&CEffectPrim::ProcessRibbon>},
        {11, Do<&CEffectPrim::ProcessRibbon>},
        {15, Do<&CEffectPrim::ProcessPanel>},
        {16, Do<&CEffectPrim::ProcessPanel>},
        {22, Do<&CEffectPrim::ProcessPanel>},
        {23, Do<&CEffectPrim::ProcessRaisedRing, false>},
        {25, Do<&CEffectPrim::ProcessRaisedRing, true>},
        {41, Do<&CEffectPrim::ProcessRing41>},
        {63, Do<&CEffectPrim::ProcessRing63>},
        {65, Do<&CEffectPrim::ProcessRing65>},
        {107, Do<&CEffectPrim::ProcessRing107>},
        {108, Do<&CEffectPrim::ProcessRing108>},
        {113, Do<&CEffectPrim::ProcessRing113>},
        {118, Do<&CEffectPrim::ProcessRing118>},
        {24, Do<&CEffectPrim::ProcessRing24>},
        {30, Do<&CEffectPrim::ProcessRing30>},
        {31, Do<&CEffectPrim::ProcessRing31>},
        {36, Do<&CEffectPrim::ProcessWideningRing, false>},
        {169, Do<&CEffectPrim::ProcessWideningRing, true>},
        {50, Do<&CEffectPrim::ProcessRing50>},
        {57, Do<&CEffectPrim::ProcessRing57>},
        {60, Do<&CEffectPrim::ProcessProfileRing>},
        {110, Do<&CEffectPrim::ProcessProfileRing>},
        {26, Do<&CEffectPrim::ProcessBandSquare26>},
        {28, Do<&CEffectPrim::ProcessBandSquare28>},
        {39, Do<&CEffectPrim::ProcessBandSquare39>},
        {67, Do<&CEffectPrim::ProcessBandSquare67>},
        {88, Do<&CEffectPrim::ProcessBandSquare88>},
        {27, Do<&CEffectPrim::ProcessCornerSprites>},
        {29, Do<&CEffectPrim::ProcessMotes>},
        {80, Do<&CEffectPrim::ProcessBubbles>},
        {33, Do<&CEffectPrim::ProcessWanderingLights>},
        {45, Do<&CEffectPrim::ProcessScatterSprites>},
        {49, Do<&CEffectPrim::ProcessRisingSprites>},
        {58, Do<&CEffectPrim::ProcessPulseSprite>},
        {59, Do<&CEffectPrim::ProcessBurstSprites>},
        {123, Do<&CEffectPrim::ProcessDriftSprites>},
        {42, Do<&CEffectPrim::ProcessHomingTrail>},
        {47, Do<&CEffectPrim::ProcessBobbingTrail>},
        {53, Do<&CEffectPrim::ProcessArcTrail>},
        {87, Do<&CEffectPrim::ProcessRisingTrail>},
        {97, Do<&CEffectPrim::ProcessDroppingTrail>},
        {116, Do<&CEffectPrim::ProcessStraightTrail>},
        {127, Do<&CEffectPrim::ProcessSpiralTrail>},
        {32, Do<&CEffectPrim::ProcessOrbitGlow>},
        {34, Do<&CEffectPrim::ProcessCrossArcs>},
        {35, Do<&CEffectPrim::ProcessSparkle>},
        {37, Do<&CEffectPrim::ProcessLightBox>},
        {38, Do<&CEffectPrim::ProcessTube>},
        {43, Do<&CEffectPrim::ProcessOrbitQuad>},
        {44, Do<&CEffectPrim::ProcessStreak>},
        {48, Do<&CEffectPrim::ProcessWallStrip>},
        {52, Do<&CEffectPrim::ProcessFirefly>},
        {54, Do<&CEffectPrim::ProcessRay>},
        {55, Do<&CEffectPrim::ProcessGroundPatch>},
        {56, Do<&CEffectPrim::ProcessGroundStripe>},
        {61, Do<&CEffectPrim::ProcessDome>},
        {62, Do<&CEffectPrim::ProcessRingWall>},
        {64, Do<&CEffectPrim::ProcessBoxWall>},
        {66, Do<&CEffectPrim::ProcessBeam>},
        {68, Do<&CEffectPrim::ProcessGlowLayers>},
        {69, Do<&CEffectPrim::ProcessBeam>},
        {70, Do<&CEffectPrim::ProcessTrailStreak>},
        {71, Do<&CEffectPrim::ProcessDarkFrame>},
        {72, Do<&CEffectPrim::ProcessTiledSheet>},
        {73, Do<&CEffectPrim::ProcessRingWall>},
        {74, Do<&CEffectPrim::ProcessRingWall>},
        {75, Do<&CEffectPrim::ProcessBoxWall>},
        {76, Do<&CEffectPrim::ProcessFacingShape>},
        {77, Do<&CEffectPrim::ProcessRingWall>},
        {78, Do<&CEffectPrim::ProcessBeam>},
        {79, Do<&CEffectPrim::ProcessBoxWall>},
        {81, Do<&CEffectPrim::ProcessBeam>},
        {82, Do<&CEffectPrim::ProcessRhombus>},
        {86, Do<&CEffectPrim::ProcessBeam>},
        {89, Do<&CEffectPrim::ProcessBeam>},
        {90, Do<&CEffectPrim::ProcessBoxWall>},
        {91, Do<&CEffectPrim::ProcessRingWall>},
        {92, Do<&CEffectPrim::ProcessBeam>},
        {93, Do<&CEffectPrim::ProcessRingWall>},
        {94, Do<&CEffectPrim::ProcessParticle>},
        {95, Do<&CEffectPrim::ProcessRhombus>},
        {96, Do<&CEffectPrim::ProcessParticle>},
        {98, Do<&CEffectPrim::ProcessBeam>},
        {99, Do<&CEffectPrim::ProcessSparkle>},
        {100, Do<&CEffectPrim::ProcessTrailStreak>},
        {101, Do<&CEffectPrim::ProcessTrailStreak>},
        {102, Do<&CEffectPrim::ProcessTrailStreak>},
        {103, Do<&CEffectPrim::ProcessFacingShape>},
        {104, Do<&CEffectPrim::ProcessFacingShape>},
        {105, Do<&CEffectPrim::ProcessFacingShape>},
        {106, Do<&CEffectPrim::ProcessFacingShape>},
        {109, Do<&CEffectPrim::ProcessParticle>},
        {111, Do<&CEffectPrim::ProcessParticle>},
        {112, Do<&CEffectPrim::ProcessBeam>},
        {114, Do<&CEffectPrim::ProcessBoxWall>},
        {115, Do<&CEffectPrim::ProcessParticle>},
        {119, Do<&CEffectPrim::ProcessDart>},
        {120, Do<&CEffectPrim::ProcessDartVolley>},
        {121, Do<&CEffectPrim::ProcessDomeWall>},
        {122, Do<&CEffectPrim::ProcessHomingDart>},
        {125, Do<&CEffectPrim::ProcessVeeringDart>},
        {126, Do<&CEffectPrim::ProcessFaintDart>},
        {128, Do<&CEffectPrim::ProcessRhombus>},
        {129, Do<&CEffectPrim::ProcessFunnelRing>},
        {130, Do<&CEffectPrim::ProcessWanderLights>},
        {131, Do<&CEffectPrim::ProcessLayeredGlow>},
        {132, Do<&CEffectPrim::ProcessSparkleSquares>},
        {133, Do<&CEffectPrim::ProcessBillboardStream>},
        {134, Do<&CEffectPrim::ProcessBoltTrail>},
        {135, Do<&CEffectPrim::ProcessLightningSpokes>},
        {136, Do<&CEffectPrim::ProcessSquareHelix>},
        {137, Do<&CEffectPrim::ProcessLightPillars>},
        {139, Do<&CEffectPrim::ProcessColorPulseRing>},
        {140, Do<&CEffectPrim::ProcessStrikeFrames>},
        {141, Do<&CEffectPrim::ProcessFrostSticks>},
        {144, Do<&CEffectPrim::ProcessBubbleRing>},
        {158, Do<&CEffectPrim::ProcessSunkBubbleRing>},
        {142, Do<&CEffectPrim::ProcessWaterWall>},
        {143, Do<&CEffectPrim::ProcessGroundSquare>},
        {145, Do<&CEffectPrim::ProcessSparkOrb>},
        {146, Do<&CEffectPrim::ProcessWaveWalls>},
        {147, Do<&CEffectPrim::ProcessCounterLayers>},
        {148, Do<&CEffectPrim::ProcessCrossFadeSquare>},
        {149, Do<&CEffectPrim::ProcessDoubleRing>},
        {150, Do<&CEffectPrim::ProcessSparkFountain>},
        {151, Do<&CEffectPrim::ProcessOrbitLauncher>},
        {152, Ignored<&CEffectPrim::ProcessGhostSprite>},  // the result is not looked at
        {153, Ignored<&CEffectPrim::ProcessSummonSprite>},
        {154, Do<&CEffectPrim::ProcessTwinRays>},
        {155, Do<&CEffectPrim::ProcessNotePair>},
        {156, Do<&CEffectPrim::ProcessHaloNote>},
        {157, Do<&CEffectPrim::ProcessFallingFlakes>},
        {159, Do<&CEffectPrim::ProcessConvergeStreaks>},
        {160, Do<&CEffectPrim::ProcessStandingGlyph>},
        {162, Do<&CEffectPrim::ProcessBurstRays>},
        {163, Do<&CEffectPrim::ProcessBurstBlades>},
        {164, Do<&CEffectPrim::ProcessInflowChevrons>},
        {165, Do<&CEffectPrim::ProcessSpiralChevrons>},
        {166, Do<&CEffectPrim::ProcessSwirlArms>},
        {167, Do<&CEffectPrim::ProcessSpreadSprite>},
        {168, Ignored<&CEffectPrim::ProcessFollowSprite>},
        {161, Do<&CEffectPrim::ProcessPulsingSquares>},
    };
    static_assert(EachKindOnce(kRows));
    // The finished table is a compile-time constant. Callers get a reference to it, so a lookup
    // costs one index and no set-up on the first call.
    static constexpr auto kByKind = ByKind(kRows);
    return kByKind;
}

// Kinds 17, 18 and 83 draw nothing, nor does 138, which no effect launches.
const std::array<RenderStep, CEffectPrim::kMaxPrimId + 1>& RenderOfKind() {
    // Process and render are paired by kind only, so kinds that share a process may be drawn
    // differently and the reverse. Kinds 91 and 93 both run ProcessRingWall, yet 91 is drawn by
    // RenderRingWall and 93 by RenderRainbow.
    static constexpr KindRow<RenderStep> kRows[] = {
        {23, Draw<&CEffectPrim::RenderRing>},
        {24, Draw<&CEffectPrim::RenderRing>},
        {25, Draw<&CEffectPrim::RenderRing>},
        {30, Draw<&CEffectPrim::RenderRing>},
        {31, Draw<&CEffectPrim::RenderRing>},
        {41, Draw<&CEffectPrim::RenderRing>},
        {50, Draw<&CEffectPrim::RenderRing>},
        {57, Draw<&CEffectPrim::RenderRing>},
        {60, Draw<&CEffectPrim::RenderRing>},
        {63, Draw<&CEffectPrim::RenderRing>},
        {65, Draw<&CEffectPrim::RenderRing>},
        {107, Draw<&CEffectPrim::RenderRing>},
        {108, Draw<&CEffectPrim::RenderRing>},
        {113, Draw<&CEffectPrim::RenderRing>},
        {118, Draw<&CEffectPrim::RenderRing>},
        {36, Draw<&CEffectPrim::RenderRing10>},
        {110, Draw<&CEffectPrim::RenderRing10>},
        {169, Draw<&CEffectPrim::RenderRing10>},
        {0, Draw<&CEffectPrim::RenderScreenPanel>},
        {1, Draw<&CEffectPrim::RenderScreenPanel>},
        {2, Draw<&CEffectPrim::RenderScreenKite>},
        {3, Draw<&CEffectPrim::RenderScreenFan>},
        {19, Draw<&CEffectPrim::RenderScreenFan>},
        {4, Draw<&CEffectPrim::RenderScreenRing>},
        {20, Draw<&CEffectPrim::RenderFallingStreak>},
        {9, Draw<&CEffectPrim::RenderPyramid>},
        {117, Draw<&CEffectPrim::RenderPyramid>},
        {12, Draw<&CEffectPrim::RenderRingTrail>},
        {13, Draw<&CEffectPrim::RenderConeWall>},
        {14, Draw<&CEffectPrim::RenderSphere>},
        {5, Draw<&CEffectPrim::RenderSprites>},
        {6, Draw<&CEffectPrim::RenderSprites>},
        {7, Draw<&CEffectPrim::RenderSprites>},
        {8, Draw<&CEffectPrim::RenderSprites>},
        {21, Draw<&CEffectPrim::RenderSprites>},
        {40, Draw<&CEffectPrim::RenderSprites>},
        {46, Draw<&CEffectPrim::RenderSprites>},
        {51, Draw<&CEffectPrim::RenderSprites>},
        {84, Draw<&CEffectPrim::RenderSprites>},
        {85, Draw<&CEffectPrim::RenderSprites>},
        {124, Draw<&CEffectPrim::RenderSprites>},
        {10, Draw<&CEffectPrim::RenderRibbon>},
        {11, Draw<&CEffectPrim::RenderRibbon>},
        {15, Draw<&CEffectPrim::RenderPanel>},
        {16, Draw<&CEffectPrim::RenderCrossedPanels>},
        {22, Draw<&CEffectPrim::RenderFacingPanel>},
        {26, Draw<&CEffectPrim::RenderBandSquares>},
        {28, Draw<&CEffectPrim::RenderBandSquares>},
        {39, Draw<&CEffectPrim::RenderBandSquares>},
        {67, Draw<&CEffectPrim::RenderBandSquares>},
        {88, Draw<&CEffectPrim::RenderBandSquares>},
        {27, Draw<&CEffectPrim::RenderCornerSprites>},
        {29, Draw<&CEffectPrim::RenderMotes>},
        {80, Draw<&CEffectPrim::RenderMotes>},
        {33, Draw<&CEffectPrim::RenderBandSprites>},
        {42, Draw<&CEffectPrim::RenderBandSprites>},
        {45, Draw<&CEffectPrim::RenderBandSprites>},
        {47, Draw<&CEffectPrim::RenderBandSprites>},
        {49, Draw<&CEffectPrim::RenderBandSprites>},
        {53, Draw<&CEffectPrim::RenderBandSprites>},
        {58, Draw<&CEffectPrim::RenderBandSprites>},
        {59, Draw<&CEffectPrim::RenderBandSprites>},
        {87, Draw<&CEffectPrim::RenderBandSprites>},
        {97, Draw<&CEffectPrim::RenderBandSprites>},
        {116, Draw<&CEffectPrim::RenderBandSprites>},
        {123, Draw<&CEffectPrim::RenderBandSprites>},
        {127, Draw<&CEffectPrim::RenderBandSprites>},
        {32, Draw<&CEffectPrim::RenderOrbitGlow>},
        {34, Draw<&CEffectPrim::RenderCrossArcs>},
        {35, DrawSparkle},
        {37, Draw<&CEffectPrim::RenderLightBox>},
        {38, Draw<&CEffectPrim::RenderTube>},
        {43, Draw<&CEffectPrim::RenderOrbitQuad>},
        {44, Draw<&CEffectPrim::RenderStreak>},
        {48, Draw<&CEffectPrim::RenderWallStrip>},
        {52, Draw<&CEffectPrim::RenderFirefly>},
        {54, Draw<&CEffectPrim::RenderRay>},
        {55, Draw<&CEffectPrim::RenderGroundPatch>},
        {56, Draw<&CEffectPrim::RenderGroundStripe>},
        {61, Draw<&CEffectPrim::RenderDome>},
        {62, Draw<&CEffectPrim::RenderRingWall>},
        {64, Draw<&CEffectPrim::RenderBoxWall>},
        {66, Draw<&CEffectPrim::RenderBeam>},
        {68, Draw<&CEffectPrim::RenderGlowLayers>},
        {69, Draw<&CEffectPrim::RenderBeam>},
        {70, Draw<&CEffectPrim::RenderTrailStreak>},
        {71, Draw<&CEffectPrim::RenderDarkFrame>},
        {72, Draw<&CEffectPrim::RenderTiledSheet>},
        {73, Draw<&CEffectPrim::RenderRingWall>},
        {74, Draw<&CEffectPrim::RenderRingWall>},
        {75, Draw<&CEffectPrim::RenderBoxWall>},
        {76, Draw<&CEffectPrim::RenderWings>},
        {77, Draw<&CEffectPrim::RenderRingWall>},
        {78, Draw<&CEffectPrim::RenderBeam>},
        {79, Draw<&CEffectPrim::RenderBoxWall>},
        {81, Draw<&CEffectPrim::RenderBeam>},
        {82, Draw<&CEffectPrim::RenderRhombus>},
        {86, Draw<&CEffectPrim::RenderBeam>},
        {89, Draw<&CEffectPrim::RenderBeam>},
        {90, Draw<&CEffectPrim::RenderBoxWall>},
        {91, Draw<&CEffectPrim::RenderRingWall>},
        {92, Draw<&CEffectPrim::RenderBeam>},
        {93, Draw<&CEffectPrim::RenderRainbow>},
        {94, Draw<&CEffectPrim::RenderParticle>},
        {95, Draw<&CEffectPrim::RenderRhombus>},
        {96, Draw<&CEffectPrim::RenderParticle>},
        {98, Draw<&CEffectPrim::RenderBeam>},
        {99, Draw<&CEffectPrim::RenderSparkleGlow>},
        {100, Draw<&CEffectPrim::RenderTrailStreak>},
        {101, Draw<&CEffectPrim::RenderTrailStreak>},
        {102, Draw<&CEffectPrim::RenderTrailStreak>},
        {103, Draw<&CEffectPrim::RenderVortex>},
        {104, Draw<&CEffectPrim::RenderHalfDome>},
        {105, Draw<&CEffectPrim::RenderConeBands>},
        {106, Draw<&CEffectPrim::RenderConeBands>},
        {109, Draw<&CEffectPrim::RenderParticle>},
        {111, Draw<&CEffectPrim::RenderParticle>},
        {112, Draw<&CEffectPrim::RenderBeam>},
        {114, Draw<&CEffectPrim::RenderBoxWall>},
        {115, Draw<&CEffectPrim::RenderParticle>},
        {119, Draw<&CEffectPrim::RenderDartFlat>},
        {120, Draw<&CEffectPrim::RenderDartEmitter>},
        {121, Draw<&CEffectPrim::RenderDomeWall>},
        {122, Draw<&CEffectPrim::RenderDartFlat>},
        {125, Draw<&CEffectPrim::RenderDartFlat>},
        {126, Draw<&CEffectPrim::RenderDartWheel>},
        {128, Draw<&CEffectPrim::RenderRhombus>},
        {129, Draw<&CEffectPrim::RenderFunnelRing>},
        {130, Draw<&CEffectPrim::RenderWanderLights>},
        {131, Draw<&CEffectPrim::RenderLayeredGlow>},
        {132, Draw<&CEffectPrim::RenderSparkleSquares>},
        {133, Draw<&CEffectPrim::RenderBillboardStream>},
        {134, Draw<&CEffectPrim::RenderBoltTrail>},
        {135, Draw<&CEffectPrim::RenderLightningSpokes>},
        {136, Draw<&CEffectPrim::RenderHelixSquares>},
        {137, Draw<&CEffectPrim::RenderLightPillars>},
        {139, Draw<&CEffectPrim::RenderRing>},
        {140, Draw<&CEffectPrim::RenderRhombus>},
        {141, Draw<&CEffectPrim::RenderFrostSticks>},
        {144, Draw<&CEffectPrim::RenderBubbleRing>},
        {158, Draw<&CEffectPrim::RenderSunkBubbleRing>},
        {142, Draw<&CEffectPrim::RenderWaterWall>},
        {143, Draw<&CEffectPrim::RenderGroundSquare>},
        {145, Draw<&CEffectPrim::RenderSparkOrb>},
        {146, Draw<&CEffectPrim::RenderWaveWalls>},
        {147, Draw<&CEffectPrim::RenderGlowLayers>},
        {148, Draw<&CEffectPrim::RenderCrossFadeSquare>},
        {149, Draw<&CEffectPrim::RenderDoubleRing>},
        {150, Draw<&CEffectPrim::RenderSparkFountain>},
        {151, Draw<&CEffectPrim::RenderOrbitLauncher>},
        {152, Draw<&CEffectPrim::RenderGhostSprite>},
        {153, Draw<&CEffectPrim::RenderSummonSprite>},
        {154, Draw<&CEffectPrim::RenderTwinRays>},
        {155, Draw<&CEffectPrim::RenderNotePair>},
        {156, Draw<&CEffectPrim::RenderHaloNote>},
        {157, Draw<&CEffectPrim::RenderFallingFlakes>},
        {159, Draw<&CEffectPrim::RenderConvergeStreaks>},
        {160, Draw<&CEffectPrim::RenderStandingGlyph>},
        {162, Draw<&CEffectPrim::RenderBurstRays>},
        {163, Draw<&CEffectPrim::RenderBurstBlades>},
        {164, Draw<&CEffectPrim::RenderInflowChevrons>},
        {165, Draw<&CEffectPrim::RenderSpiralChevrons>},
        {166, Draw<&CEffectPrim::RenderSwirlArms>},
        {167, Draw<&CEffectPrim::RenderSpreadSprite>},
        {168, Draw<&CEffectPrim::RenderFollowSprite>},
        {161, Draw<&CEffectPrim::RenderBandSquares>},
    };
    static_assert(EachKindOnce(kRows));
    static constexpr auto kByKind = ByKind(kRows);
    return kByKind;
}

}  // namespace

// Gives the direction of (x, y) in whole degrees, rounded up within its half circle. For (3, -4)
// the cosine is 0.6, the first table entry not above it is that of 54 degrees, and the negative y
// mirrors this to 306. The result can be 360 as well as 0: a y just below zero with a positive x
// stops at i = 0 and gives 360 - 0.
void VectorToAngle(float x, float y, int16_t* out) {
    const float length = std::sqrt(x * x + y * y);
    const float cx = x / length, cy = y / length;
    // A zero vector compares false everywhere (NaN) and gives 180.
    for (int i = 0; i <= 180; ++i) {
        // Cosine falls steadily from 0 to 180 degrees, so the first entry that is not above cx
        // marks the angle. The sign of y is needed because both halves of the circle have the same
        // cosines.
        if (cx >= g_cosTable[i]) {
            *out = static_cast<int16_t>(cy >= 0 ? i : 360 - i);
            return;
        }
    }
    *out = 180;
}

CEffectPrim::CEffectPrim() {
    m_curAction = 0;
    m_curMotion = 0;
    m_roty = 0;
}

// Asks the effect to take this primitive off its list. The first argument has to be 0: the effect
// then erases just the sender, while any other value would make it release all its primitives.
CEffectPrim::~CEffectPrim() {
    // A primitive whose effect went first says nothing to it.
    if (m_master) m_master->SendMsg(this, AM_REMOVE_PRIMS, 0, 0, 0);
}

// Ties the primitive to its effect and places it there. The offset is only stored, not added to
// m_pos; code that places the primitive later has to add it.
void CEffectPrim::Init(CTolEffect* master, int primId, float dx, float dy, float dz) {
    m_master = master;
    // Adds to what m_offset already holds, so a second Init would pile the offsets up.
    m_offset = Plus(m_offset, vector3d{dx, dy, dz});
    m_primId = primId;
    // Without an effect m_origin keeps its earlier value, and the primitive starts from that.
    if (master) m_origin = master->m_pos;
    m_pos = m_origin;
}

// Understands only the notice that its effect is going. Clearing m_master here keeps the
// destructor from writing to a dead effect and makes the next OnProcess return false. Any other
// message is answered with 0, for not handled.
int CEffectPrim::SendMsg(CGameObject*, int msg, intptr_t, intptr_t, intptr_t) {
    if (msg != AM_MASTER_GONE) return 0;
    m_master = nullptr;
    return 1;
}

// Returns false when the primitive is finished, which has three causes: its effect is gone, its
// step said so, or its duration has run out.
bool CEffectPrim::OnProcess() {
    if (!m_master) return false;
    // Only zero is told apart from the rest. One call runs one step and adds one frame, even if
    // more than one tick is due.
    if (DueTicks() == 0) {
        // A frame without a tick: nothing runs and nothing ages, so that lives and motions
        // take the same time at any frame rate. The followers take their effect's place,
        // and the panels kept up in every frame take theirs from their anchor.
        if (FollowsInEveryPass(m_primId)) m_pos = m_master->m_pos;
        // Comes after the follow step above, so that a panel's own anchor has the last word on its
        // place.
        if (KeptUpInEveryFrame()) KeepPanelPlace();
        return true;
    }
    // The step sees m_frame before it is raised. If it returns false, the frame is not counted at
    // all.
    if (!ProcessKind()) return false;
    ++m_frame;
    // The frame equal to m_duration still runs. Starting at frame 0 with a duration of 10, the
    // steps run for frames 0 to 10, eleven in all, and the last of these calls returns false.
    return m_frame <= m_duration;
}

// Tells whether a panel is tied to an anchor that can move between ticks. Only kinds 0 and 16
// qualify, and only in certain update modes.
bool CEffectPrim::KeptUpInEveryFrame() {
    // The mode is compared as a signed byte, so a mode of 200 reads as -56 and does not count as
    // 98 or more.
    if (m_primId == 0) return static_cast<int8_t>(UpdateMode()) >= 98;
    return m_primId == 16 && UpdateMode() == 99;
}

// Places the panel anew from its anchor. The position is built from anchor plus offset and not
// from the old m_pos, so calling this any number of times between ticks does not make the panel
// creep.
void CEffectPrim::KeepPanelPlace() {
    // Kind 0 is placed on the screen, where only x and y are set and z stays as it was. The other
    // branch is for kind 16, the only other kind KeptUpInEveryFrame lets through.
    if (m_primId == 0) {
        const vector3d anchor = ScreenAnchor();
        m_pos.x = anchor.x + m_offset.x, m_pos.y = anchor.y + m_offset.y;
    } else {
        m_pos = WorldAnchor() + m_offset;
    }
}

// Runs the kind's step and passes on its answer, where false ends the primitive.
bool CEffectPrim::ProcessKind() {
    // The range test has to come before the table lookup, which does not check its index. A
    // refused kind is reported and returns true, so it goes on ageing and is reported again on
    // each tick until its duration ends.
    if (m_primId == 83 || m_primId < 0 || m_primId > kMaxPrimId) {
        char text[128];
        std::snprintf(text, sizeof text, "Illegal Effect PrimitiveId %d", m_primId);
        ErrorMessageBox(text);
        return true;
    }
    const auto& processes = ProcessOfKind();
    // A null entry means the kind has no process, which counts as success and not as an error.
    if (const ProcessStep step = processes[static_cast<size_t>(m_primId)]) return step(*this);
    return true;  // 138: no effect launches it, and it has no process of its own
}

// Draws the state the last process step left.
void CEffectPrim::Render(const matrix& view) {
    if (!m_isVisible) return;
    // An id out of range is passed over in silence here, as ProcessKind already reports it on the
    // ticks.
    if (m_primId < 0 || m_primId > kMaxPrimId) return;
    RenderKind(view);
}

// Relies on Render for the range check of m_primId. A direct call with an unchecked id would read
// outside the table.
void CEffectPrim::RenderKind(const matrix& view) {
    // Kinds 17, 18 and 83 draw nothing, nor does 138, which no effect launches.
    const auto& renders = RenderOfKind();
    if (const RenderStep step = renders[static_cast<size_t>(m_primId)]) step(*this, view);
}

// Works out this frame's alpha in a fixed order: keys, turning at the limits, fading with the
// effect, the primitive's own fade, then the step and the limits. A later stage overrides the
// speed an earlier one set, so moving a block changes which one wins. The result goes into m_argb.
void CEffectPrim::UpdateAlpha() {
    const size_t keys = m_keyFrames.size();
    if (m_alphaKeys) {
        // With no keys, keys - 1 wraps to a huge number, so the test for zero is needed as well.
        // Past the last key the index returns to the first: with keys at 5 and 20 it is 2 after
        // frame 20 and 0 again on the next call.
        if (m_keyIndex < 0 || static_cast<size_t>(m_keyIndex) > keys - 1 || keys == 0) m_keyIndex = 0;
        const size_t k = static_cast<size_t>(m_keyIndex);
        // Only the current key is looked at, and it must match the frame exactly. Keys therefore
        // have to be whole numbers in rising order; one that is missed holds up those behind it.
        if (k < keys && m_keyFrames[k] == static_cast<float>(m_frame)) {
            // The value lists may be shorter than the list of frames. A key without a value leaves
            // the alpha as it is but still moves the index on.
            if (k < m_keyValues.size()) m_alpha = m_keyValues[k];
            if (k < m_keyValues2.size()) m_alphaMax = m_keyValues2[k];
            ++m_keyIndex;
        }
    } else if (m_alphaSpeedKeys) {
        // Unlike the alpha keys, this index does not return to the first. After the last key it
        // equals the number of keys, and the last speed stays in force until something below
        // changes it.
        const size_t k = static_cast<size_t>(m_keyIndex);
        if (m_keyIndex >= 0 && k < keys && m_keyFrames[k] == static_cast<float>(m_frame)) {
            if (k < m_keyValues.size()) m_alphaSpeed = m_keyValues[k];
            ++m_keyIndex;
        }
    }
    // With this flag the alpha swings between its two limits. With a speed of 30, a limit of 200
    // and an alpha of 190, this call ends at 200; the next one finds the limit reached, turns the
    // speed to -30 and ends at 170.
    if (m_flags & 0x80) {
        if ((m_alphaSpeed >= 0 && m_alpha >= m_alphaMax) || (m_alphaSpeed < 0 && m_alpha <= m_alphaMin))
            m_alphaSpeed = -m_alphaSpeed;
    }
    // Acts once, when the primitive would outlast its effect by more than one frame. It then fades
    // out over the time the effect has left: at alpha 200 with 20 frames left the speed becomes
    // -10.
    if (m_master && !m_masterFade && (m_duration - m_frame) > (m_master->m_duration - m_master->m_frame + 1)) {
        m_masterFade = 1;
        // The swing has to stop here, or it would turn the fade around at the lower limit and make
        // the primitive bright again.
        m_flags &= ~0x80u;
        const int left = m_master->m_duration - m_master->m_frame;
        // With no frames left the whole alpha is taken off in one step, which also avoids a
        // division by zero.
        m_alphaSpeed = left != 0 ? -(m_alpha / static_cast<float>(left)) : -m_alpha;
    }
    // Starts the primitive's own fade at exactly this frame. With a duration of 50, a start at 40,
    // an alpha of 100 and a factor of 1 the speed is -10 and zero is reached at frame 49; a factor
    // of 2 gets there in five steps.
    if (m_frame == m_fadeStart) {
        m_flags &= ~0x80u;
        const int left = m_duration - m_frame;
        m_alphaSpeed = (left != 0 ? -(m_alpha / static_cast<float>(left)) : -m_alpha) * m_fadeFactor;
    }
    m_alpha += m_alphaSpeed;
    // The limits are applied after the step, so an overshoot never reaches m_argb. The upper limit
    // comes last and wins if the two should cross.
    if (m_alpha < m_alphaMin) m_alpha = m_alphaMin;
    if (m_alpha > m_alphaMax) m_alpha = m_alphaMax;
    // The alpha is cut to a whole number, so 127.9 becomes 127. Pack keeps only the low byte, so
    // m_alphaMax has to stay at 255 or below for the fade to look continuous.
    m_argb = Pack(static_cast<int>(m_alpha), m_red, m_green, m_blue);
}

// Moves to the next texture every m_frameDelay frames. It returns false only when an animation
// that does not loop has passed its last texture, which lets a process end the primitive with it.
bool CEffectPrim::StepTextureFrame() {
    // A delay of zero or less stops the animation and also guards the remainder from a division by
    // zero. Frame 0 divides evenly, so a call at frame 0 already moves on: with a delay of 4 the
    // changes fall on frames 0, 4 and 8.
    if (m_frameDelay <= 0 || m_frame % m_frameDelay != 0) return true;
    ++m_curMotion;
    if (m_loop) {
        // Three textures run 0, 1, 2, 0. Without textures the index is set to 0, as a remainder by
        // zero is not allowed.
        m_curMotion = m_texCount > 0 ? m_curMotion % m_texCount : 0;
        return true;
    }
    // On the false return m_curMotion equals m_texCount, one past the last texture, for which
    // TextureAt gives null.
    return m_curMotion < m_texCount;
}

namespace {

// Gives null instead of reading outside the list. The upper bound is the count passed in and not
// the size of the list, so the count must not be larger than that size.
CTexture* TextureAt(const tol::PoolVector<CTexture*>& textures, int count, int index) {
    if (textures.empty() || index < 0 || index >= count) return nullptr;
    return textures[index];
}

}  // namespace

// Projects a point given relative to the primitive. A point already in world coordinates would
// have m_pos added a second time. Without a renderer the vertex comes back as it was constructed.
tlvertex3d CEffectPrim::ProjectOffset(const vector3d& p, const matrix& view) const {
    tlvertex3d v;
    if (g_renderer) g_renderer->ProjectVertex(Plus(p, m_pos), view, &v);
    return v;
}

void CEffectPrim::EmitQuad(int& slot, int segment, int16_t alpha, const vector3d& p0, const vector3d& p1,
                           const vector3d& p2, const vector3d& p3, const matrix& view, int8_t texture) {
    // The same test stands in the overload below, which can be called on its own. Here it saves
    // four projections when the quad would be dropped anyway.
    if (slot >= kSlotLimit || slot < 0) return;
    EmitQuad(slot, segment, alpha, ProjectOffset(p0, view), ProjectOffset(p1, view), ProjectOffset(p2, view),
             ProjectOffset(p3, view), texture);
}

// Writes one quad of a band as two triangles, coloured by the preset in m_scale. The corners go
// around the quad: v0 and v1 share the edge at innerV, v2 and v3 the edge at V 0. Calls may be
// chained, since slot is a reference and moves on by two.
void CEffectPrim::EmitQuad(int& slot, int segment, int16_t alpha, const tlvertex3d& v0, const tlvertex3d& v1,
                           const tlvertex3d& v2, const tlvertex3d& v3, int8_t texture) {
    // The limit is checked once for two triangles. The highest slot let in is kSlotLimit - 1, and
    // the second triangle then goes to kSlotLimit, so m_polygons needs at least kSlotLimit + 1
    // entries.
    if (slot >= kSlotLimit || slot < 0) return;
    // These values stand when the preset number has no row: white, with the caller's alpha.
    int red = 255, green = 255, blue = 255, a = alpha;
    int32_t destBlend = 2;
    float innerV = 1.0f;
    // The fraction is cut off, so a scale of 6.9 still picks preset 6.
    const int p = static_cast<int>(m_scale);
    // Each preset number has one row.
    if (const BandPreset* row = BandPresetOf(p)) {
        red = row->red, green = row->green, blue = row->blue, destBlend = row->destBlend;
        // Preset 3 ignores the caller's alpha, so a fade passed in by the caller has no effect on
        // it.
        if (p == 3) a = 80;
        // Preset 100 stops a little short of the texture's edge in V.
        if (p == 100) innerV = 0.9f;
    }
    const uint32_t colour = Pack(a, red, green, blue);
    float u0, u1;
    // Below 100 the segment is one of 21 equal slices across the texture: segment 5 runs from 5/21
    // to 6/21, and segment 20 ends at exactly 1. Neighbours meet at the same U, so the picture
    // runs on around the band. From 100 on, the segment picks one of three fixed slices, each a
    // tenth wide; anything above 101 gets the third.
    if (segment < 100) {
        u0 = static_cast<float>(segment) / 21.0f, u1 = static_cast<float>(segment + 1) / 21.0f;
    } else if (segment == 100) {
        u0 = 0.35f, u1 = 0.45f;
    } else if (segment == 101) {
        u0 = 0.45f, u1 = 0.55f;
    } else {
        u0 = 0.55f, u1 = 0.65f;
    }
    CTexture* tex = TextureAt(m_textures, m_texCount, texture);
    // Each triangle has a slot of its own, because the renderer is given the slot's address.
    PrimPolygon& t0 = m_polygons[slot];
    t0.srcAlphaMode = 5, t0.destAlphaMode = destBlend, t0.tex = tex;
    SetVertex(t0.verts[0], v0, colour, u0, innerV);
    SetVertex(t0.verts[1], v1, colour, u1, innerV);
    SetVertex(t0.verts[2], v2, colour, u1, 0);
    if (g_renderer) g_renderer->AddTriangleRP(&t0, static_cast<uint32_t>(m_renderFlags));
    ++slot;
    // Shares the edge from v0 to v2 with the first triangle, with equal colour and texture
    // coordinates at both ends, so no seam shows. Its corners run in the opposite sense to the
    // first, so culling by winding would remove one half of the quad.
    PrimPolygon& t1 = m_polygons[slot];
    t1.srcAlphaMode = 5, t1.destAlphaMode = destBlend, t1.tex = tex;
    SetVertex(t1.verts[0], v3, colour, u0, 0);
    SetVertex(t1.verts[1], v2, colour, u1, 0);
    SetVertex(t1.verts[2], v0, colour, u0, innerV);
    if (g_renderer) g_renderer->AddTriangleRP(&t1, static_cast<uint32_t>(m_renderFlags));
    ++slot;
}

// Writes a quad like EmitQuad, but takes colour, blend and texture range from the caller instead
// of from a preset. Mind the argument order: vEnd comes before vStart, while uStart comes before
// uEnd. p0 and p1 get vStart, p2 and p3 get vEnd.
void CEffectPrim::EmitColorQuad(int& slot, int16_t alpha, const vector3d& p0, const vector3d& p1, const vector3d& p2,
                                const vector3d& p3, const matrix& view, int16_t alphaBlend, int8_t texture,
                                uint8_t absolute, uint8_t red, uint8_t green, uint8_t blue, float vEnd, float vStart,
                                float uStart, float uEnd, uint8_t front) {
    if (slot >= kSlotLimit || slot < 0) return;
    const uint32_t colour = Pack(alpha, red, green, blue);
    // Each corner is made on its own: an array of the four would be cleared as one block,
    // which costs more than the projections write.
    const auto corner = [&](const vector3d& p) {
        tlvertex3d c;
        // With absolute set the corners are world positions already; otherwise they are offsets
        // from m_pos.
        if (g_renderer) g_renderer->ProjectVertex(absolute ? p : Plus(p, m_pos), view, &c);
        // Only the value 1 counts. It has to follow the projection, which would overwrite both
        // fields: the corner keeps its place on the screen but gets a depth close to zero, and the
        // equal rhw at all four corners takes perspective out of the texture.
        if (front == 1) {
            c.z = 0.000000001f;
            c.rhw = 1.0f;
        }
        return c;
    };
    const tlvertex3d v[4] = {corner(p0), corner(p1), corner(p2), corner(p3)};
    const int32_t destBlend = alphaBlend == 0 ? 2 : 6;
    CTexture* tex = TextureAt(m_textures, m_texCount, texture);
    PrimPolygon& t0 = m_polygons[slot];
    t0.srcAlphaMode = 5, t0.destAlphaMode = destBlend, t0.tex = tex;
    SetVertex(t0.verts[0], v[0], colour, uStart, vStart);
    SetVertex(t0.verts[1], v[1], colour, uEnd, vStart);
    SetVertex(t0.verts[2], v[2], colour, uEnd, vEnd);
    if (g_renderer) g_renderer->AddTriangleRP(&t0, static_cast<uint32_t>(m_renderFlags));
    ++slot;
    // Built as in EmitQuad, from the corners p3, p2 and p0, and so it winds against the first
    // triangle too.
    PrimPolygon& t1 = m_polygons[slot];
    t1.srcAlphaMode = 5, t1.destAlphaMode = destBlend, t1.tex = tex;
    SetVertex(t1.verts[0], v[3], colour, uStart, vEnd);
    SetVertex(t1.verts[1], v[2], colour, uEnd, vEnd);
    SetVertex(t1.verts[2], v[0], colour, uStart, vStart);
    if (g_renderer) g_renderer->AddTriangleRP(&t1, static_cast<uint32_t>(m_renderFlags));
    ++slot;
}

// Lays the band's slices along V instead of U, which turns the picture by a quarter against
// EmitQuad. U is 1 at p0 and p1 and 0 at p2 and p3.
void CEffectPrim::EmitQuadAlongV(int& slot, int segment, int16_t alpha, const vector3d& p0, const vector3d& p1,
                                 const vector3d& p2, const vector3d& p3, const matrix& view, uint8_t alphaBlend,
                                 uint8_t red, uint8_t green, uint8_t blue) {
    if (slot >= kSlotLimit || slot < 0) return;
    const uint32_t colour = Pack(alpha, red, green, blue);
    // The same rule as in EmitColorQuad: zero gives 2, anything else 6.
    const int32_t destBlend = alphaBlend != 0 ? 6 : 2;
    // The same 21 slices as in EmitQuad, but without the special segments from 100 on; such a
    // number would simply give coordinates far above 1.
    const float a = static_cast<float>(segment) / 21.0f, b = static_cast<float>(segment + 1) / 21.0f;
    const tlvertex3d v[4] = {ProjectOffset(p0, view), ProjectOffset(p1, view), ProjectOffset(p2, view),
                             ProjectOffset(p3, view)};
    // This variant uses the first texture only and does not follow m_curMotion.
    CTexture* tex = TextureAt(m_textures, m_texCount, 0);
    PrimPolygon& t0 = m_polygons[slot];
    t0.srcAlphaMode = 5, t0.destAlphaMode = destBlend, t0.tex = tex;
    SetVertex(t0.verts[0], v[0], colour, 1, a);
    SetVertex(t0.verts[1], v[1], colour, 1, b);
    SetVertex(t0.verts[2], v[2], colour, 0, b);
    if (g_renderer) g_renderer->AddTriangleRP(&t0, static_cast<uint32_t>(m_renderFlags));
    ++slot;
    PrimPolygon& t1 = m_polygons[slot];
    t1.srcAlphaMode = 5, t1.destAlphaMode = destBlend, t1.tex = tex;
    SetVertex(t1.verts[0], v[3], colour, 0, a);
    SetVertex(t1.verts[1], v[2], colour, 0, b);
    SetVertex(t1.verts[2], v[0], colour, 1, a);
    if (g_renderer) g_renderer->AddTriangleRP(&t1, static_cast<uint32_t>(m_renderFlags));
    ++slot;
}

// Turns the four corners in place about the origin, first by b in the y-z plane, then by a in the
// x-z plane. The order matters: with both at 90 degrees (0, 1, 0) goes to (0, 0, -1) and then to
// (1, 0, 0). The corners must still be offsets here, as the turn would swing world positions
// around the world's origin.
void CEffectPrim::RotateCorners(vector3d& p0, vector3d& p1, vector3d& p2, vector3d& p3, int16_t a, int16_t b) {
    // The tables hold 0..360; callers pass wrapped angles, anything else is held to the ends.
    const int ia = a < 0 ? 0 : a > 360 ? 360 : a;
    // Held and not wrapped: 370 is taken as 360, not as 10.
    const int ib = b < 0 ? 0 : b > 360 ? 360 : b;
    const float ca = g_cosTable[ia], sa = g_sinTable[ia], cb = g_cosTable[ib], sb = g_sinTable[ib];
    for (vector3d* p : {&p0, &p1, &p2, &p3}) {
        // Both turns write to new variables, because each result needs the old values of both
        // coordinates.
        const float z1 = p->z * cb - p->y * sb;
        const float y1 = p->z * sb + p->y * cb;
        const float x2 = p->x * ca - z1 * sa;
        const float z2 = p->x * sa + z1 * ca;
        p->x = x2, p->y = y1, p->z = z2;
    }
}

// Stores the camera's angles, turned around, in the first two band entries. A yaw of 30.9 is cut
// to 30 and stored as 330, and a yaw of 0 is stored as 360, which the trig tables still hold.
void CEffectPrim::CameraStep() {
    const CView* view = actor::View();
    // Without a view both angles keep their last values.
    if (!view) return;
    // The camera's angles are cut to whole degrees before they are turned around.
    m_band[0].m_yaw = static_cast<int16_t>(360 - static_cast<int>(view->m_yaw));
    // This is 90 minus the latitude, with a full turn added to keep it from going negative: a
    // latitude of 50 gives 400 and then 40, one of 100 gives 350. A single subtraction is enough
    // for latitudes from -270 to 450.
    int b = 450 - static_cast<int>(view->m_latitude);
    if (b >= 360) b -= 360;
    m_band[1].m_yaw = static_cast<int16_t>(b);
}
