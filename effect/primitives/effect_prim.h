// The effect primitive (CEffectPrim): one small drawable world object that an effect's
// script launches (CTolEffect::LaunchEffectPrim) and steers. Its primitive id picks one
// process function, run once per logic tick, and one render function, run once per
// drawn frame. The world owns it; its effect lists it and tells it when the effect goes.
//
// Here: the object, its lifecycle, the tick gate and the two dispatchers, and the shared
// helpers of the kinds (alpha keys and fades, the texture step, the quad emitters, the
// corner rotation, VectorToAngle and the camera step). The kinds' own process and render
// functions are in the effect/prim_<family>.cpp files.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "actor/lazy_slots.h"
#include "actor/render_object.h"
#include "platform/base/pool_allocator.h"
#include "render/render_record.h"

class CTolEffect;
class CTexture;

// One ring, wall or beam of a primitive (kinds that draw no bands keep their own values
// in the same storage).
struct EffectBand {
    uint8_t m_on = 0;
    int16_t m_alpha = 0;
    int16_t m_yaw = 0;  // camera-facing kinds write it every tick
    int16_t m_arc = 0;  // degrees swept; negative: not drawn
    float m_height = 0;
    int32_t m_tick = 0;  // may start negative: a delay
    int16_t m_startAngle = 0;
    float m_seg[21] = {};
    uint8_t m_segDone[21] = {};
    int16_t m_tilt = 0;  // 90 upright, 0 lying flat outward
    float m_radius = 0;
    vector3d m_center;
    vector3d m_from;
    vector3d m_shift;
    vector3d m_to;
};

// One copy of a sprite kind: only what the renders read, the placing fields first.
// A map's emitters shift and draw hundreds of these runs each tick, so a copy keeps no
// angle, matrix or colour channels of its own (nothing reads them from a copy).
struct SpriteCopy {
    vector3d m_pos;
    float m_scale = 0;
    float m_alpha = 0;
    uint32_t m_argb = 0;
    float m_size = 0;
    float m_params[12] = {};
};

// One triangle handed to CRenderer::AddTriangleRP.
using PrimPolygon = RPTriangle;

// A primitive's triangle slots, kept at their places for the primitive's life (the
// renderer keeps pointers to them until the frame is drawn): most kinds draw sprites or
// a few triangles and never touch the later slots, and a map's emitters keep hundreds
// of primitives alive at once.
using PrimPolygonSlots = LazyRuns<PrimPolygon, 512, 16>;

// The whole-degree angle of a 2D vector from +x toward +y, written to out.
void VectorToAngle(float x, float y, int16_t* out);

class CEffectPrim : public CRenderObject {
public:
    static constexpr int kMaxPrimId = 169;
    static constexpr int kPolygonSlots = PrimPolygonSlots::kCount;
    // An emitter adds nothing once a frame's slot counter reaches this.
    static constexpr int kSlotLimit = 510;
    static constexpr int kMaxSpriteCopies = 50;

    CEffectPrim();
    ~CEffectPrim() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;

    void Init(CTolEffect* master, int primId, float dx, float dy, float dz);

    // ---- Shared helpers
    void UpdateAlpha();
    bool StepTextureFrame();
    void EmitQuad(int& slot, int segment, int16_t alpha, const vector3d& p0, const vector3d& p1, const vector3d& p2,
                  const vector3d& p3, const matrix& view, int8_t texture);
    // The same quad from its corners already projected (ProjectOffset).
    void EmitQuad(int& slot, int segment, int16_t alpha, const tlvertex3d& v0, const tlvertex3d& v1,
                  const tlvertex3d& v2, const tlvertex3d& v3, int8_t texture);
    // A point at an offset from the primitive's position, projected as the emits do.
    tlvertex3d ProjectOffset(const vector3d& p, const matrix& view) const;
    void EmitColorQuad(int& slot, int16_t alpha, const vector3d& p0, const vector3d& p1, const vector3d& p2,
                       const vector3d& p3, const matrix& view, int16_t alphaBlend, int8_t texture, uint8_t absolute,
                       uint8_t red, uint8_t green, uint8_t blue, float vEnd, float vStart, float uStart, float uEnd,
                       uint8_t front);
    void EmitQuadAlongV(int& slot, int segment, int16_t alpha, const vector3d& p0, const vector3d& p1,
                        const vector3d& p2, const vector3d& p3, const matrix& view, uint8_t alphaBlend, uint8_t red,
                        uint8_t green, uint8_t blue);
    static void RotateCorners(vector3d& p0, vector3d& p1, vector3d& p2, vector3d& p3, int16_t a, int16_t b);
    void CameraStep();

    // The names kinds 0 and 16 give the first band record's storage. The update mode: 98
    // shows a countdown (kind 0), 98 and 99 keep the panel's place in every frame.
    uint8_t& UpdateMode() { return m_band[0].m_on; }
    int32_t& TimerSeconds() { return m_band[0].m_tick; }
    int16_t& TimerStateId() { return m_band[0].m_startAngle; }

    int32_t m_switched = 0;
    CTolEffect* m_master = nullptr;         // not owned
    tol::PoolVector<CTexture*> m_textures;  // not the textures themselves
    int32_t m_arrived = 0;
    int32_t m_alphaSpeedKeys = 0;
    int32_t m_alphaKeys = 0;
    int32_t m_sizeKeys = 0;
    int32_t m_masterFade = 0;
    matrix m_matrix = g_identityMatrix;
    matrix m_matrix2 = g_identityMatrix;
    uint32_t m_argb = 0xFFFFFFFFu;
    int32_t m_renderFlags = 1;
    int32_t m_period = 0;
    int32_t m_primId = 0;
    int32_t m_interval = 0;
    int32_t m_keyIndex = 0;
    uint32_t m_flags = 0;
    int32_t m_frame = 0;
    int32_t m_duration = 100;
    int32_t m_frameDelay = 4;
    int32_t m_moveStart = -1;
    int32_t m_fadeStart = -1;
    int32_t m_copyCount = 1;
    int32_t m_colorTick = 0;
    int32_t m_switchFrame = -1;
    int32_t m_texCount = 1;
    int32_t m_coinSound = 0;
    int32_t m_colorHold = 0;
    int32_t m_red = 255, m_green = 255, m_blue = 255;
    int32_t m_redSpeed = 0, m_greenSpeed = 0, m_blueSpeed = 0;
    uint8_t m_loop = 1;
    tol::PoolVector<float> m_keyFrames;
    tol::PoolVector<float> m_keyValues;
    tol::PoolVector<float> m_keyValues2;
    float m_halfAngle = 36.0f;
    vector3d m_axis;
    float m_speed2 = 0.0001f, m_accel2 = 0.0001f;
    vector3d m_velocity2, m_accelVec2;
    float m_speed = 0, m_accel = 0;
    float m_widthAccel2 = 0.0001f, m_widthSpeed2 = 0.0001f, m_heightSpeed2 = 0.0001f, m_heightAccel2 = 0.0001f;
    float m_alphaMax = 254.0f, m_alphaMin = 0;
    float m_texV0 = 0, m_texV1 = 1.0f;
    float m_fallSpeed = 0, m_fallAccel = 0;
    float m_limit = 0, m_limit2 = 0;
    float m_limitSpeed = 0, m_limit2Speed = 0, m_limitAccel = 0, m_limit2Accel = 0;
    float m_angle = 0;
    float m_angle2 = 0;
    float m_roll = 0;
    float m_scale = 1.0f, m_scaleSpeed = 0, m_scaleAccel = 0;
    float m_alpha = 254.0f, m_alphaSpeed = 0;
    float m_fadeFactor = 1.0f;
    float m_angleSpeed = 0, m_angle2Speed = 0, m_rollSpeed = 0;
    float m_angleAccel = 0, m_angle2Accel = 0, m_rollAccel = 0;
    float m_size = 0, m_sizeSpeed = 0, m_sizeAccel = 0;
    float m_width = 0, m_widthSpeed = 0, m_widthAccel = 0;
    float m_height = 0, m_heightSpeed = 0, m_heightAccel = 0;
    float m_heightMax = 100.0f;
    vector3d m_velocity;
    vector3d m_origin;
    vector3d m_offset;
    vector3d m_masterOffset;
    vector3d m_drift;
    vector3d m_accelVec;
    float m_spriteParams[12] = {};
    EffectBand m_band[4];
    // Made a few at a time on first use: only the sprite kinds keep copies, most of them
    // one (a map's torches: hundreds burn at once).
    LazyRuns<SpriteCopy, kMaxSpriteCopies, 5> m_spriteRec;
    PrimPolygonSlots m_polygons;

    // ---- Basic, sprite, panel, ring, band square, mote, band sprite and orbit glow kinds
    void RenderRing(const matrix& view);
    void RenderRing10(const matrix& view);
    void RenderBandSquares(const matrix& view);
    void RenderBandSprites(const matrix& view);
    bool ProcessRaisedRing(bool pulsing);  // 23, 25
    bool ProcessRing41();
    bool ProcessRing63();
    bool ProcessRing65();
    bool ProcessRing107();
    bool ProcessRing108();
    bool ProcessRing113();
    bool ProcessRing118();
    bool ProcessRing24();
    bool ProcessRing30();
    bool ProcessRing31();
    bool ProcessWideningRing(bool ownRestart);  // 36, 169
    bool ProcessRing50();
    bool ProcessRing57();
    bool ProcessProfileRing();  // 60, 110
    bool ProcessBandSquare26();
    bool ProcessBandSquare28();
    bool ProcessBandSquare39();
    bool ProcessBandSquare67();
    bool ProcessBandSquare88();
    bool ProcessCornerSprites();
    void RenderCornerSprites(const matrix& view);
    bool ProcessMotes();
    bool ProcessBubbles();
    void RenderMotes(const matrix& view);
    bool ProcessWanderingLights();
    bool ProcessScatterSprites();
    bool ProcessBurstSprites();
    bool ProcessRisingSprites();
    bool ProcessPulseSprite();
    bool ProcessDriftSprites();
    int TrailTick();
    bool ProcessStraightTrail();
    bool ProcessRisingTrail();
    bool ProcessSpiralTrail();
    bool ProcessBobbingTrail();
    bool ProcessArcTrail();
    bool ProcessDroppingTrail();
    bool ProcessHomingTrail();
    bool ProcessOrbitGlow();
    void RenderOrbitGlow(const matrix& view);
    bool ProcessCrossArcs();
    void RenderCrossArcs(const matrix& view);
    CTexture* TextureOf(int index) const;
    bool SubmitSlot(int& slot, const tlvertex3d& a, const tlvertex3d& b, const tlvertex3d& c, CTexture* texture,
                    uint32_t flags, int32_t srcBlend = 5, int32_t destBlend = 6);
    tlvertex3d WorldVertex(const vector3d& p, const matrix& view, uint32_t colour, float u, float v) const;
    vector3d ScreenAnchor() const;
    vector3d WorldAnchor() const;
    bool ProcessScreenPanel();  // 0, 2
    bool ProcessCirclingPanel();
    void RenderScreenPanel(const matrix& view);  // 0, 1
    void RenderScreenKite(const matrix& view);
    bool ProcessScreenFan();  // 3, 19
    void RenderScreenFan(const matrix& view);
    bool ProcessScreenRing();
    void RenderScreenRing(const matrix& view);
    void RenderFallingStreak(const matrix& view);
    void PyramidMotion();
    bool ProcessPyramid();
    bool ProcessPyramid117();
    void RenderPyramid(const matrix& view);
    void TurnMatrixXY();
    bool ProcessRingTrail();
    void RenderRingTrail(const matrix& view);
    bool ProcessConeWall(bool turns);  // 13, 18
    void RenderConeWall(const matrix& view);
    bool ProcessSphere();
    void RenderSphere(const matrix& view);
    int CopyCount() const;
    void InitSpriteRecords();
    void ShiftSpriteRecords();
    bool StepActFrame();
    void RenderSprites(const matrix& view);
    bool SpriteTail();
    bool ProcessDriftingSprite(bool follows);  // 5, 21
    bool ProcessBouncingSprite();
    bool ProcessOrbitingSprite();
    bool ProcessAxisOrbitSprite();
    bool ProcessFlakeSprite(bool falls);  // 40, 124
    bool ProcessPlacedSprite();
    bool ProcessAnchoredSprite();
    bool ProcessCirclingSprite();
    bool ProcessRisingFadingSprite();
    bool ProcessRibbon();  // 10, 11
    void RenderRibbon(const matrix& view);
    bool ProcessPanel();  // 15, 16, 22
    void RenderPanel(const matrix& view);
    void RenderCrossedPanels(const matrix& view);
    void RenderFacingPanel(const matrix& view);

    // ---- Sparkle, spark, light box, tube, streak, arc, hoop, camera-facing, box, beam,
    // particle, dart, dome, funnel, glow and wandering-light kinds (35 ... 134)
    static void RespawnSparkle(EffectBand& band, int sparkle);
    bool ProcessSparkle();  // 35, 99
    void RenderSparkle(const matrix& view, float scale, uint8_t red, uint8_t green, uint8_t blue);
    void RenderSparkleGlow(const matrix& view);
    void SparkleQuad(int& slot, EffectBand& band, int sparkle, const vector3d corners[4], int alpha, const matrix& view,
                     uint8_t red, uint8_t green, uint8_t blue);
    bool ProcessOrbitQuad();  // 43
    void RenderOrbitQuad(const matrix& view);
    bool ProcessFirefly();  // 52
    void RenderFirefly(const matrix& view);
    bool ProcessRay();  // 54
    void RenderRay(const matrix& view);
    bool ProcessLightBox();  // 37
    void RenderLightBox(const matrix& view);
    bool ProcessWallStrip();  // 48
    void RenderWallStrip(const matrix& view);
    bool ProcessGroundPatch();  // 55
    void RenderGroundPatch(const matrix& view);
    bool ProcessGroundStripe();  // 56
    void RenderGroundStripe(const matrix& view);
    static void TangentCorner(int a, int b, float c, float d, float e, float f, vector3d& out, const vector3d& centre);
    bool ProcessTube();  // 38
    void RenderTube(const matrix& view);
    bool ProcessStreak();  // 44
    void RenderStreak(const matrix& view);
    bool ProcessDome();  // 61
    void RenderDome(const matrix& view);
    bool ProcessTrailStreak();  // 70, 100, 101, 102
    void RenderTrailStreak(const matrix& view);
    vector3d TrailStreakPoint(const EffectBand& band, int entry) const;
    bool ProcessFacingShape();  // 76, 103, 104, 105, 106
    void RenderVortex(const matrix& view);
    void RenderHalfDome(const matrix& view);
    void RenderConeBands(const matrix& view);  // 105, 106
    void RenderWings(const matrix& view);
    bool ProcessRingWall();  // 62, 73, 74, 77, 91, 93
    void RenderRingWall(const matrix& view);
    void RingWallPoints(int& slot, EffectBand& band, const matrix& view, int passes);
    void RenderRainbow(const matrix& view);
    bool ProcessGlowLayers();                   // 68
    void RenderGlowLayers(const matrix& view);  // 68, 147
    bool ProcessDarkFrame();                    // 71
    void RenderDarkFrame(const matrix& view);
    bool ProcessTiledSheet();  // 72
    void RenderTiledSheet(const matrix& view);
    bool ProcessRhombus();                   // 82, 95, 128
    void RenderRhombus(const matrix& view);  // 82, 95, 128, 140
    bool ProcessBoxWall();                   // 64, 75, 79, 90, 114
    void RenderBoxWall(const matrix& view);
    void RenderPanelColumn(int& slot, const matrix& view);
    bool ProcessBeam();  // 66, 69, 78, 81, 86, 89, 92, 98, 112
    void RenderBeam(const matrix& view);
    void RenderGroundTarget(const matrix& view);
    bool ProcessParticle();  // 94, 96, 109, 111, 115
    void RenderParticle(const matrix& view);
    void ShiftDartTrail();
    static void MoveDart(EffectBand& band);
    bool FlyDart(bool faint);     // 119, 126
    bool ProcessDart();           // 119
    bool ProcessFaintDart();      // 126
    bool SteerDart(bool homing);  // 122, 125
    bool ProcessHomingDart();     // 122
    bool ProcessVeeringDart();    // 125
    bool ProcessDartVolley();     // 120
    void RenderDartFlat(const matrix& view);
    void RenderDartWheel(const matrix& view);
    void RenderDartEmitter(const matrix& view);
    bool ProcessDomeWall();  // 121
    void RenderDomeWall(const matrix& view);
    bool ProcessFunnelRing();  // 129
    void RenderFunnelRing(const matrix& view);
    void ShapeCorners(const EffectBand& band, float size, vector3d out[4]) const;
    bool ProcessLayeredGlow();  // 131
    void RenderLayeredGlow(const matrix& view);
    bool ProcessBillboardStream();  // 133
    void RenderBillboardStream(const matrix& view);
    bool ProcessBoltTrail();  // 134
    void RenderBoltTrail(const matrix& view);
    void WanderLightCheck(EffectBand& band, int light, vector3d& at, bool out, bool bob);
    bool ProcessWanderLights();  // 130
    void RenderWanderLights(const matrix& view);
    bool ProcessSparkleSquares();  // 132
    void RenderSparkleSquares(const matrix& view);

    // ---- Lightning spoke, square helix, light pillar, pulsing ring and camera-facing
    // stick kinds (135, 136, 137, 139, 140, 141, 144, 158)
    bool ProcessLightningSpokes();  // 135
    void RenderLightningSpokes(const matrix& view);
    bool ProcessSquareHelix();  // 136
    void DrawSquareHelix(const matrix& view, int& slot, float size, int16_t band, int32_t alphaBlend, int32_t red,
                         int32_t green, int32_t blue);
    void RenderHelixSquares(const matrix& view);
    bool ProcessLightPillars();  // 137
    void RenderLightPillars(const matrix& view);
    bool ProcessColorPulseRing();  // 139, drawn by RenderRing
    bool ProcessBubbleRing();      // 144
    bool ProcessSunkBubbleRing();  // 158
    void RenderBubbleRing(const matrix& view);
    void RenderSunkBubbleRing(const matrix& view);
    bool ProcessStrikeFrames();  // 140, drawn by RenderRhombus
    bool ProcessFrostSticks();   // 141
    void RenderFrostSticks(const matrix& view);
    // ---- Wave wall, double ring, flat square, counter layer, water wall, spark orb,
    // spark fountain and orbit launcher kinds (142 ... 151)
    bool ProcessWaterWall();  // 142
    void RenderWaterWall(const matrix& view);
    bool ProcessGroundSquare();  // 143
    void RenderGroundSquare(const matrix& view);
    bool ProcessSparkOrb();  // 145
    void RenderSparkOrb(const matrix& view);
    bool ProcessWaveWalls();  // 146
    void RenderWaveWalls(const matrix& view);
    bool ProcessCounterLayers();    // 147, drawn by RenderGlowLayers
    bool ProcessCrossFadeSquare();  // 148
    void RenderCrossFadeSquare(const matrix& view);
    bool ProcessDoubleRing();  // 149
    void RenderDoubleRing(const matrix& view);
    bool ProcessSparkFountain();  // 150
    void RenderSparkFountain(const matrix& view);
    bool ProcessOrbitLauncher();  // 151
    void RenderOrbitLauncher(const matrix& view);
    // The flat square of a band (143, 148), its corners also left in the band.
    static void SquareCorners(EffectBand& band, vector3d out[4]);
    // ---- Ghost and summon sprites, glow-and-core quads, converging streaks, standing
    // glyph, radial bursts and pulsing twin squares (152 ... 168, 161)
    bool ProcessGhostSprite();  // 152
    void RenderGhostSprite(const matrix& view);
    bool ProcessSummonSprite();  // 153
    void RenderSummonSprite(const matrix& view);
    bool ProcessFollowSprite();  // 168
    void RenderFollowSprite(const matrix& view);
    bool ProcessSpreadSprite();  // 167
    void RenderSpreadSprite(const matrix& view);
    bool ProcessTwinRays();  // 154
    void RenderTwinRays(const matrix& view);
    bool ProcessNotePair();  // 155
    void RenderNotePair(const matrix& view);
    bool ProcessHaloNote();  // 156
    void RenderHaloNote(const matrix& view);
    bool ProcessFallingFlakes();  // 157
    void RenderFallingFlakes(const matrix& view);
    bool ProcessConvergeStreaks();  // 159
    void RenderConvergeStreaks(const matrix& view);
    bool ProcessStandingGlyph();  // 160
    void RenderStandingGlyph(const matrix& view);
    bool ProcessBurstRays();  // 162
    void RenderBurstRays(const matrix& view);
    bool ProcessBurstBlades();  // 163
    void RenderBurstBlades(const matrix& view);
    bool ProcessInflowChevrons();  // 164
    void RenderInflowChevrons(const matrix& view);
    bool ProcessSpiralChevrons();  // 165
    void RenderSpiralChevrons(const matrix& view);
    bool ProcessSwirlArms();  // 166
    void RenderSwirlArms(const matrix& view);
    bool ProcessPulsingSquares();  // 161

private:
    // Runs the id's process function; false ends the primitive at once.
    bool ProcessKind();
    // Kind 0 in update mode 98 or 99 and kind 16 in mode 99: panels that keep their place
    // in every frame, ticks due or not.
    bool KeptUpInEveryFrame();
    void KeepPanelPlace();
    void RenderKind(const matrix& view);
};
