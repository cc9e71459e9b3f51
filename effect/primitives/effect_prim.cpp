#include "effect/primitives/effect_prim.h"

#include <cmath>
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

uint32_t Pack(int alpha, int red, int green, int blue) {
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 |
           (static_cast<uint32_t>(green) & 0xFFu) << 8 | (static_cast<uint32_t>(blue) & 0xFFu);
}

vector3d Plus(const vector3d& a, const vector3d& b) { return vector3d{a.x + b.x, a.y + b.y, a.z + b.z}; }

void SetVertex(tlvertex3d& v, const tlvertex3d& projected, uint32_t colour, float u, float vv) {
    v = projected;
    v.diffuse = colour;
    v.specular = 0xFF000000u;
    v.u = u;
    v.v = vv;
}

// The colour rows of the band quad, by the truncated m_scale.
struct BandPreset {
    int p;
    uint8_t red, green, blue;
    int32_t destBlend;
};
constexpr BandPreset kBandPresets[] = {
    {0, 255, 255, 255, 6}, {1, 255, 175, 175, 2},   {2, 195, 195, 255, 6},  {3, 255, 255, 255, 6},
    {4, 100, 100, 255, 2}, {6, 255, 100, 100, 2},   {7, 100, 255, 100, 2},  {8, 255, 255, 170, 2},
    {9, 140, 210, 140, 2}, {10, 255, 89, 182, 2},   {11, 170, 170, 255, 2}, {12, 50, 50, 50, 6},
    {13, 255, 50, 255, 6}, {14, 120, 120, 255, 6},  {15, 10, 255, 10, 2},   {16, 20, 255, 20, 2},
    {17, 0, 0, 255, 2},    {18, 255, 0, 0, 2},      {19, 0, 255, 0, 2},     {20, 255, 255, 0, 2},
    {21, 255, 0, 255, 2},  {22, 0, 255, 255, 2},    {23, 41, 94, 188, 6},   {40, 70, 70, 255, 2},
    {41, 30, 30, 255, 2},  {100, 250, 250, 255, 6},
};

}  // namespace

void VectorToAngle(float x, float y, int16_t* out) {
    const float length = std::sqrt(x * x + y * y);
    const float cx = x / length, cy = y / length;
    // A zero vector compares false everywhere (NaN) and gives 180.
    for (int i = 0; i <= 180; ++i) {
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

CEffectPrim::~CEffectPrim() {
    // A primitive whose effect went first says nothing to it.
    if (m_master) m_master->SendMsg(this, AM_REMOVE_PRIMS, 0, 0, 0);
}

void CEffectPrim::Init(CTolEffect* master, int primId, float dx, float dy, float dz) {
    m_master = master;
    m_offset = Plus(m_offset, vector3d{dx, dy, dz});
    m_primId = primId;
    if (master) m_origin = master->m_pos;
    m_pos = m_origin;
}

int CEffectPrim::SendMsg(CGameObject*, int msg, intptr_t, intptr_t, intptr_t) {
    if (msg != AM_MASTER_GONE) return 0;
    m_master = nullptr;
    return 1;
}

bool CEffectPrim::OnProcess() {
    if (!m_master) return false;
    if (DueTicks() == 0) {
        // A frame without a tick: nothing runs and nothing ages, so that lives and motions
        // take the same time at any frame rate. The followers take their effect's place,
        // and the panels kept up in every frame take theirs from their anchor.
        if (FollowsInEveryPass(m_primId)) m_pos = m_master->m_pos;
        if (KeptUpInEveryFrame()) KeepPanelPlace();
        return true;
    }
    if (!ProcessKind()) return false;
    ++m_frame;
    return m_frame <= m_duration;
}

bool CEffectPrim::KeptUpInEveryFrame() {
    if (m_primId == 0) return static_cast<int8_t>(UpdateMode()) >= 98;
    return m_primId == 16 && UpdateMode() == 99;
}

void CEffectPrim::KeepPanelPlace() {
    if (m_primId == 0) {
        const vector3d anchor = ScreenAnchor();
        m_pos.x = anchor.x + m_offset.x, m_pos.y = anchor.y + m_offset.y;
    } else {
        m_pos = WorldAnchor() + m_offset;
    }
}

bool CEffectPrim::ProcessKind() {
    if (m_primId == 83 || m_primId < 0 || m_primId > kMaxPrimId) {
        char text[128];
        std::snprintf(text, sizeof text, "Illegal Effect PrimitiveId %d", m_primId);
        ErrorMessageBox(text);
        return true;
    }
    switch (m_primId) {
    case 17: return true;
    case 20: m_pos.y += 5.0f; return true;
    case 0: return ProcessScreenPanel();
    case 2: return ProcessScreenPanel();
    case 1: return ProcessCirclingPanel();
    case 3: return ProcessScreenFan();
    case 19: return ProcessScreenFan();
    case 4: return ProcessScreenRing();
    case 9: return ProcessPyramid();
    case 117: return ProcessPyramid117();
    case 12: return ProcessRingTrail();
    case 13: return ProcessConeWall(true);
    case 18: return ProcessConeWall(false);
    case 14: return ProcessSphere();
    case 5: return ProcessDriftingSprite(true);
    case 21: return ProcessDriftingSprite(false);
    case 6: return ProcessBouncingSprite();
    case 7: return ProcessOrbitingSprite();
    case 8: return ProcessAxisOrbitSprite();
    case 40: return ProcessFlakeSprite(true);
    case 124: return ProcessFlakeSprite(false);
    case 46: return ProcessPlacedSprite();
    case 51: return ProcessAnchoredSprite();
    case 84: return ProcessCirclingSprite();
    case 85: return ProcessRisingFadingSprite();
    case 10: return ProcessRibbon();
    case 11: return ProcessRibbon();
    case 15: return ProcessPanel();
    case 16: return ProcessPanel();
    case 22: return ProcessPanel();
    case 23: return ProcessRaisedRing(false);
    case 25: return ProcessRaisedRing(true);
    case 41: return ProcessRing41();
    case 63: return ProcessRing63();
    case 65: return ProcessRing65();
    case 107: return ProcessRing107();
    case 108: return ProcessRing108();
    case 113: return ProcessRing113();
    case 118: return ProcessRing118();
    case 24: return ProcessRing24();
    case 30: return ProcessRing30();
    case 31: return ProcessRing31();
    case 36: return ProcessWideningRing(false);
    case 169: return ProcessWideningRing(true);
    case 50: return ProcessRing50();
    case 57: return ProcessRing57();
    case 60: return ProcessProfileRing();
    case 110: return ProcessProfileRing();
    case 26: return ProcessBandSquare26();
    case 28: return ProcessBandSquare28();
    case 39: return ProcessBandSquare39();
    case 67: return ProcessBandSquare67();
    case 88: return ProcessBandSquare88();
    case 27: return ProcessCornerSprites();
    case 29: return ProcessMotes();
    case 80: return ProcessBubbles();
    case 33: return ProcessWanderingLights();
    case 45: return ProcessScatterSprites();
    case 49: return ProcessRisingSprites();
    case 58: return ProcessPulseSprite();
    case 59: return ProcessBurstSprites();
    case 123: return ProcessDriftSprites();
    case 42: return ProcessHomingTrail();
    case 47: return ProcessBobbingTrail();
    case 53: return ProcessArcTrail();
    case 87: return ProcessRisingTrail();
    case 97: return ProcessDroppingTrail();
    case 116: return ProcessStraightTrail();
    case 127: return ProcessSpiralTrail();
    case 32: return ProcessOrbitGlow();
    case 34: return ProcessCrossArcs();
    case 35: return ProcessSparkle();
    case 37: return ProcessLightBox();
    case 38: return ProcessTube();
    case 43: return ProcessOrbitQuad();
    case 44: return ProcessStreak();
    case 48: return ProcessWallStrip();
    case 52: return ProcessFirefly();
    case 54: return ProcessRay();
    case 55: return ProcessGroundPatch();
    case 56: return ProcessGroundStripe();
    case 61: return ProcessDome();
    case 62: return ProcessRingWall();
    case 64: return ProcessBoxWall();
    case 66: return ProcessBeam();
    case 68: return ProcessGlowLayers();
    case 69: return ProcessBeam();
    case 70: return ProcessTrailStreak();
    case 71: return ProcessDarkFrame();
    case 72: return ProcessTiledSheet();
    case 73: return ProcessRingWall();
    case 74: return ProcessRingWall();
    case 75: return ProcessBoxWall();
    case 76: return ProcessFacingShape();
    case 77: return ProcessRingWall();
    case 78: return ProcessBeam();
    case 79: return ProcessBoxWall();
    case 81: return ProcessBeam();
    case 82: return ProcessRhombus();
    case 86: return ProcessBeam();
    case 89: return ProcessBeam();
    case 90: return ProcessBoxWall();
    case 91: return ProcessRingWall();
    case 92: return ProcessBeam();
    case 93: return ProcessRingWall();
    case 94: return ProcessParticle();
    case 95: return ProcessRhombus();
    case 96: return ProcessParticle();
    case 98: return ProcessBeam();
    case 99: return ProcessSparkle();
    case 100: return ProcessTrailStreak();
    case 101: return ProcessTrailStreak();
    case 102: return ProcessTrailStreak();
    case 103: return ProcessFacingShape();
    case 104: return ProcessFacingShape();
    case 105: return ProcessFacingShape();
    case 106: return ProcessFacingShape();
    case 109: return ProcessParticle();
    case 111: return ProcessParticle();
    case 112: return ProcessBeam();
    case 114: return ProcessBoxWall();
    case 115: return ProcessParticle();
    case 119: return ProcessDart();
    case 120: return ProcessDartVolley();
    case 121: return ProcessDomeWall();
    case 122: return ProcessHomingDart();
    case 125: return ProcessVeeringDart();
    case 126: return ProcessFaintDart();
    case 128: return ProcessRhombus();
    case 129: return ProcessFunnelRing();
    case 130: return ProcessWanderLights();
    case 131: return ProcessLayeredGlow();
    case 132: return ProcessSparkleSquares();
    case 133: return ProcessBillboardStream();
    case 134: return ProcessBoltTrail();
    case 135: return ProcessLightningSpokes();
    case 136: return ProcessSquareHelix();
    case 137: return ProcessLightPillars();
    case 139: return ProcessColorPulseRing();
    case 140: return ProcessStrikeFrames();
    case 141: return ProcessFrostSticks();
    case 144: return ProcessBubbleRing();
    case 158: return ProcessSunkBubbleRing();
    case 142: return ProcessWaterWall();
    case 143: return ProcessGroundSquare();
    case 145: return ProcessSparkOrb();
    case 146: return ProcessWaveWalls();
    case 147: return ProcessCounterLayers();
    case 148: return ProcessCrossFadeSquare();
    case 149: return ProcessDoubleRing();
    case 150: return ProcessSparkFountain();
    case 151: return ProcessOrbitLauncher();
    case 152: ProcessGhostSprite(); return true;  // the result is not looked at
    case 153: ProcessSummonSprite(); return true;
    case 154: return ProcessTwinRays();
    case 155: return ProcessNotePair();
    case 156: return ProcessHaloNote();
    case 157: return ProcessFallingFlakes();
    case 159: return ProcessConvergeStreaks();
    case 160: return ProcessStandingGlyph();
    case 162: return ProcessBurstRays();
    case 163: return ProcessBurstBlades();
    case 164: return ProcessInflowChevrons();
    case 165: return ProcessSpiralChevrons();
    case 166: return ProcessSwirlArms();
    case 167: return ProcessSpreadSprite();
    case 168: ProcessFollowSprite(); return true;
    case 161: return ProcessPulsingSquares();
    default: return true;  // 138: no effect launches it, and it has no process of its own
    }
}

void CEffectPrim::Render(const matrix& view) {
    if (!m_isVisible) return;
    if (m_primId < 0 || m_primId > kMaxPrimId) return;
    RenderKind(view);
}

void CEffectPrim::RenderKind(const matrix& view) {
    // Kinds 17, 18 and 83 draw nothing, nor does 138, which no effect launches.
    switch (m_primId) {
    case 23: return RenderRing(view);
    case 24: return RenderRing(view);
    case 25: return RenderRing(view);
    case 30: return RenderRing(view);
    case 31: return RenderRing(view);
    case 41: return RenderRing(view);
    case 50: return RenderRing(view);
    case 57: return RenderRing(view);
    case 60: return RenderRing(view);
    case 63: return RenderRing(view);
    case 65: return RenderRing(view);
    case 107: return RenderRing(view);
    case 108: return RenderRing(view);
    case 113: return RenderRing(view);
    case 118: return RenderRing(view);
    case 36: return RenderRing10(view);
    case 110: return RenderRing10(view);
    case 169: return RenderRing10(view);
    case 0: return RenderScreenPanel(view);
    case 1: return RenderScreenPanel(view);
    case 2: return RenderScreenKite(view);
    case 3: return RenderScreenFan(view);
    case 19: return RenderScreenFan(view);
    case 4: return RenderScreenRing(view);
    case 20: return RenderFallingStreak(view);
    case 9: return RenderPyramid(view);
    case 117: return RenderPyramid(view);
    case 12: return RenderRingTrail(view);
    case 13: return RenderConeWall(view);
    case 14: return RenderSphere(view);
    case 5: return RenderSprites(view);
    case 6: return RenderSprites(view);
    case 7: return RenderSprites(view);
    case 8: return RenderSprites(view);
    case 21: return RenderSprites(view);
    case 40: return RenderSprites(view);
    case 46: return RenderSprites(view);
    case 51: return RenderSprites(view);
    case 84: return RenderSprites(view);
    case 85: return RenderSprites(view);
    case 124: return RenderSprites(view);
    case 10: return RenderRibbon(view);
    case 11: return RenderRibbon(view);
    case 15: return RenderPanel(view);
    case 16: return RenderCrossedPanels(view);
    case 22: return RenderFacingPanel(view);
    case 26: return RenderBandSquares(view);
    case 28: return RenderBandSquares(view);
    case 39: return RenderBandSquares(view);
    case 67: return RenderBandSquares(view);
    case 88: return RenderBandSquares(view);
    case 27: return RenderCornerSprites(view);
    case 29: return RenderMotes(view);
    case 80: return RenderMotes(view);
    case 33: return RenderBandSprites(view);
    case 42: return RenderBandSprites(view);
    case 45: return RenderBandSprites(view);
    case 47: return RenderBandSprites(view);
    case 49: return RenderBandSprites(view);
    case 53: return RenderBandSprites(view);
    case 58: return RenderBandSprites(view);
    case 59: return RenderBandSprites(view);
    case 87: return RenderBandSprites(view);
    case 97: return RenderBandSprites(view);
    case 116: return RenderBandSprites(view);
    case 123: return RenderBandSprites(view);
    case 127: return RenderBandSprites(view);
    case 32: return RenderOrbitGlow(view);
    case 34: return RenderCrossArcs(view);
    case 35: return RenderSparkle(view, 1.0f, 100, 100, 255);
    case 37: return RenderLightBox(view);
    case 38: return RenderTube(view);
    case 43: return RenderOrbitQuad(view);
    case 44: return RenderStreak(view);
    case 48: return RenderWallStrip(view);
    case 52: return RenderFirefly(view);
    case 54: return RenderRay(view);
    case 55: return RenderGroundPatch(view);
    case 56: return RenderGroundStripe(view);
    case 61: return RenderDome(view);
    case 62: return RenderRingWall(view);
    case 64: return RenderBoxWall(view);
    case 66: return RenderBeam(view);
    case 68: return RenderGlowLayers(view);
    case 69: return RenderBeam(view);
    case 70: return RenderTrailStreak(view);
    case 71: return RenderDarkFrame(view);
    case 72: return RenderTiledSheet(view);
    case 73: return RenderRingWall(view);
    case 74: return RenderRingWall(view);
    case 75: return RenderBoxWall(view);
    case 76: return RenderWings(view);
    case 77: return RenderRingWall(view);
    case 78: return RenderBeam(view);
    case 79: return RenderBoxWall(view);
    case 81: return RenderBeam(view);
    case 82: return RenderRhombus(view);
    case 86: return RenderBeam(view);
    case 89: return RenderBeam(view);
    case 90: return RenderBoxWall(view);
    case 91: return RenderRingWall(view);
    case 92: return RenderBeam(view);
    case 93: return RenderRainbow(view);
    case 94: return RenderParticle(view);
    case 95: return RenderRhombus(view);
    case 96: return RenderParticle(view);
    case 98: return RenderBeam(view);
    case 99: return RenderSparkleGlow(view);
    case 100: return RenderTrailStreak(view);
    case 101: return RenderTrailStreak(view);
    case 102: return RenderTrailStreak(view);
    case 103: return RenderVortex(view);
    case 104: return RenderHalfDome(view);
    case 105: return RenderConeBands(view);
    case 106: return RenderConeBands(view);
    case 109: return RenderParticle(view);
    case 111: return RenderParticle(view);
    case 112: return RenderBeam(view);
    case 114: return RenderBoxWall(view);
    case 115: return RenderParticle(view);
    case 119: return RenderDartFlat(view);
    case 120: return RenderDartEmitter(view);
    case 121: return RenderDomeWall(view);
    case 122: return RenderDartFlat(view);
    case 125: return RenderDartFlat(view);
    case 126: return RenderDartWheel(view);
    case 128: return RenderRhombus(view);
    case 129: return RenderFunnelRing(view);
    case 130: return RenderWanderLights(view);
    case 131: return RenderLayeredGlow(view);
    case 132: return RenderSparkleSquares(view);
    case 133: return RenderBillboardStream(view);
    case 134: return RenderBoltTrail(view);
    case 135: return RenderLightningSpokes(view);
    case 136: return RenderHelixSquares(view);
    case 137: return RenderLightPillars(view);
    case 139: return RenderRing(view);
    case 140: return RenderRhombus(view);
    case 141: return RenderFrostSticks(view);
    case 144: return RenderBubbleRing(view);
    case 158: return RenderSunkBubbleRing(view);
    case 142: return RenderWaterWall(view);
    case 143: return RenderGroundSquare(view);
    case 145: return RenderSparkOrb(view);
    case 146: return RenderWaveWalls(view);
    case 147: return RenderGlowLayers(view);
    case 148: return RenderCrossFadeSquare(view);
    case 149: return RenderDoubleRing(view);
    case 150: return RenderSparkFountain(view);
    case 151: return RenderOrbitLauncher(view);
    case 152: return RenderGhostSprite(view);
    case 153: return RenderSummonSprite(view);
    case 154: return RenderTwinRays(view);
    case 155: return RenderNotePair(view);
    case 156: return RenderHaloNote(view);
    case 157: return RenderFallingFlakes(view);
    case 159: return RenderConvergeStreaks(view);
    case 160: return RenderStandingGlyph(view);
    case 162: return RenderBurstRays(view);
    case 163: return RenderBurstBlades(view);
    case 164: return RenderInflowChevrons(view);
    case 165: return RenderSpiralChevrons(view);
    case 166: return RenderSwirlArms(view);
    case 167: return RenderSpreadSprite(view);
    case 168: return RenderFollowSprite(view);
    case 161: return RenderBandSquares(view);
    default: return;
    }
}

void CEffectPrim::UpdateAlpha() {
    const size_t keys = m_keyFrames.size();
    if (m_alphaKeys) {
        if (m_keyIndex < 0 || static_cast<size_t>(m_keyIndex) > keys - 1 || keys == 0) m_keyIndex = 0;
        const size_t k = static_cast<size_t>(m_keyIndex);
        if (k < keys && m_keyFrames[k] == static_cast<float>(m_frame)) {
            if (k < m_keyValues.size()) m_alpha = m_keyValues[k];
            if (k < m_keyValues2.size()) m_alphaMax = m_keyValues2[k];
            ++m_keyIndex;
        }
    } else if (m_alphaSpeedKeys) {
        const size_t k = static_cast<size_t>(m_keyIndex);
        if (m_keyIndex >= 0 && k < keys && m_keyFrames[k] == static_cast<float>(m_frame)) {
            if (k < m_keyValues.size()) m_alphaSpeed = m_keyValues[k];
            ++m_keyIndex;
        }
    }
    if (m_flags & 0x80) {
        if ((m_alphaSpeed >= 0 && m_alpha >= m_alphaMax) || (m_alphaSpeed < 0 && m_alpha <= m_alphaMin))
            m_alphaSpeed = -m_alphaSpeed;
    }
    if (m_master && !m_masterFade && (m_duration - m_frame) > (m_master->m_duration - m_master->m_frame + 1)) {
        m_masterFade = 1;
        m_flags &= ~0x80u;
        const int left = m_master->m_duration - m_master->m_frame;
        m_alphaSpeed = left != 0 ? -(m_alpha / static_cast<float>(left)) : -m_alpha;
    }
    if (m_frame == m_fadeStart) {
        m_flags &= ~0x80u;
        const int left = m_duration - m_frame;
        m_alphaSpeed = (left != 0 ? -(m_alpha / static_cast<float>(left)) : -m_alpha) * m_fadeFactor;
    }
    m_alpha += m_alphaSpeed;
    if (m_alpha < m_alphaMin) m_alpha = m_alphaMin;
    if (m_alpha > m_alphaMax) m_alpha = m_alphaMax;
    m_argb = Pack(static_cast<int>(m_alpha), m_red, m_green, m_blue);
}

bool CEffectPrim::StepTextureFrame() {
    if (m_frameDelay <= 0 || m_frame % m_frameDelay != 0) return true;
    ++m_curMotion;
    if (m_loop) {
        m_curMotion = m_texCount > 0 ? m_curMotion % m_texCount : 0;
        return true;
    }
    return m_curMotion < m_texCount;
}

namespace {

CTexture* TextureAt(const tol::PoolVector<CTexture*>& textures, int count, int index) {
    if (textures.empty() || index < 0 || index >= count) return nullptr;
    return textures[index];
}

}  // namespace

void CEffectPrim::EmitQuad(int& slot, int segment, int16_t alpha, const vector3d& p0, const vector3d& p1,
                           const vector3d& p2, const vector3d& p3, const matrix& view, int8_t texture) {
    if (slot >= kSlotLimit || slot < 0) return;
    int red = 255, green = 255, blue = 255, a = alpha;
    int32_t destBlend = 2;
    float innerV = 1.0f;
    const int p = static_cast<int>(m_scale);
    // Each preset number has one row.
    for (const BandPreset& row : kBandPresets) {
        if (row.p != p) continue;
        red = row.red, green = row.green, blue = row.blue, destBlend = row.destBlend;
        if (p == 3) a = 80;
        if (p == 100) innerV = 0.9f;
        break;
    }
    const uint32_t colour = Pack(a, red, green, blue);
    float u0, u1;
    if (segment < 100) {
        u0 = static_cast<float>(segment) / 21.0f, u1 = static_cast<float>(segment + 1) / 21.0f;
    } else if (segment == 100) {
        u0 = 0.35f, u1 = 0.45f;
    } else if (segment == 101) {
        u0 = 0.45f, u1 = 0.55f;
    } else {
        u0 = 0.55f, u1 = 0.65f;
    }
    tlvertex3d v[4];
    const vector3d* pts[4] = {&p0, &p1, &p2, &p3};
    for (int i = 0; i < 4; ++i)
        if (g_renderer) g_renderer->ProjectVertex(Plus(*pts[i], m_pos), view, &v[i]);
    CTexture* tex = TextureAt(m_textures, m_texCount, texture);
    PrimPolygon& t0 = m_polygons[slot];
    t0.srcAlphaMode = 5, t0.destAlphaMode = destBlend, t0.tex = tex;
    SetVertex(t0.verts[0], v[0], colour, u0, innerV);
    SetVertex(t0.verts[1], v[1], colour, u1, innerV);
    SetVertex(t0.verts[2], v[2], colour, u1, 0);
    if (g_renderer) g_renderer->AddTriangleRP(&t0, static_cast<uint32_t>(m_renderFlags));
    ++slot;
    PrimPolygon& t1 = m_polygons[slot];
    t1.srcAlphaMode = 5, t1.destAlphaMode = destBlend, t1.tex = tex;
    SetVertex(t1.verts[0], v[3], colour, u0, 0);
    SetVertex(t1.verts[1], v[2], colour, u1, 0);
    SetVertex(t1.verts[2], v[0], colour, u0, innerV);
    if (g_renderer) g_renderer->AddTriangleRP(&t1, static_cast<uint32_t>(m_renderFlags));
    ++slot;
}

void CEffectPrim::EmitColorQuad(int& slot, int16_t alpha, const vector3d& p0, const vector3d& p1, const vector3d& p2,
                                const vector3d& p3, const matrix& view, int16_t alphaBlend, int8_t texture,
                                uint8_t absolute, uint8_t red, uint8_t green, uint8_t blue, float vEnd, float vStart,
                                float uStart, float uEnd, uint8_t front) {
    if (slot >= kSlotLimit || slot < 0) return;
    const uint32_t colour = Pack(alpha, red, green, blue);
    const vector3d* pts[4] = {&p0, &p1, &p2, &p3};
    tlvertex3d v[4];
    for (int i = 0; i < 4; ++i) {
        const vector3d at = absolute ? *pts[i] : Plus(*pts[i], m_pos);
        if (g_renderer) g_renderer->ProjectVertex(at, view, &v[i]);
        if (front == 1) {
            v[i].z = 0.000000001f;
            v[i].rhw = 1.0f;
        }
    }
    const int32_t destBlend = alphaBlend == 0 ? 2 : 6;
    CTexture* tex = TextureAt(m_textures, m_texCount, texture);
    PrimPolygon& t0 = m_polygons[slot];
    t0.srcAlphaMode = 5, t0.destAlphaMode = destBlend, t0.tex = tex;
    SetVertex(t0.verts[0], v[0], colour, uStart, vStart);
    SetVertex(t0.verts[1], v[1], colour, uEnd, vStart);
    SetVertex(t0.verts[2], v[2], colour, uEnd, vEnd);
    if (g_renderer) g_renderer->AddTriangleRP(&t0, static_cast<uint32_t>(m_renderFlags));
    ++slot;
    PrimPolygon& t1 = m_polygons[slot];
    t1.srcAlphaMode = 5, t1.destAlphaMode = destBlend, t1.tex = tex;
    SetVertex(t1.verts[0], v[3], colour, uStart, vEnd);
    SetVertex(t1.verts[1], v[2], colour, uEnd, vEnd);
    SetVertex(t1.verts[2], v[0], colour, uStart, vStart);
    if (g_renderer) g_renderer->AddTriangleRP(&t1, static_cast<uint32_t>(m_renderFlags));
    ++slot;
}

void CEffectPrim::EmitQuadAlongV(int& slot, int segment, int16_t alpha, const vector3d& p0, const vector3d& p1,
                                 const vector3d& p2, const vector3d& p3, const matrix& view, uint8_t alphaBlend,
                                 uint8_t red, uint8_t green, uint8_t blue) {
    if (slot >= kSlotLimit || slot < 0) return;
    const uint32_t colour = Pack(alpha, red, green, blue);
    const int32_t destBlend = alphaBlend != 0 ? 6 : 2;
    const float a = static_cast<float>(segment) / 21.0f, b = static_cast<float>(segment + 1) / 21.0f;
    tlvertex3d v[4];
    const vector3d* pts[4] = {&p0, &p1, &p2, &p3};
    for (int i = 0; i < 4; ++i)
        if (g_renderer) g_renderer->ProjectVertex(Plus(*pts[i], m_pos), view, &v[i]);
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

void CEffectPrim::RotateCorners(vector3d& p0, vector3d& p1, vector3d& p2, vector3d& p3, int16_t a, int16_t b) {
    // The tables hold 0..360; callers pass wrapped angles, anything else is held to the ends.
    const int ia = a < 0 ? 0 : a > 360 ? 360 : a;
    const int ib = b < 0 ? 0 : b > 360 ? 360 : b;
    const float ca = g_cosTable[ia], sa = g_sinTable[ia], cb = g_cosTable[ib], sb = g_sinTable[ib];
    for (vector3d* p : {&p0, &p1, &p2, &p3}) {
        const float z1 = p->z * cb - p->y * sb;
        const float y1 = p->z * sb + p->y * cb;
        const float x2 = p->x * ca - z1 * sa;
        const float z2 = p->x * sa + z1 * ca;
        p->x = x2, p->y = y1, p->z = z2;
    }
}

void CEffectPrim::CameraStep() {
    const CView* view = actor::View();
    if (!view) return;
    // The camera's angles are cut to whole degrees before they are turned around.
    m_band[0].m_yaw = static_cast<int16_t>(360 - static_cast<int>(view->m_yaw));
    int b = 450 - static_cast<int>(view->m_latitude);
    if (b >= 360) b -= 360;
    m_band[1].m_yaw = static_cast<int16_t>(b);
}
