// The ground circle and flash scripts: one textured circle, flash or footprint primitive
// at the effect, its look chosen by a kind.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// Band 0 on and the other three off: the one-band circles.
EffectBand& OneBand(CEffectPrim& p) {
    // BandsOff has to come first, or it would switch band 0 off again. The returned reference
    // points into the primitive, and the caller still has to fill the band's look.
    BandsOff(p);
    p.m_band[0].m_on = 1;
    return p.m_band[0];
}

// The two faces of a flash: band 0 up, band 1 down.
void Flash(CEffectPrim& p, float radius, int16_t alpha) {
    // Clears all four bands, then switches on two that differ only in tilt, 0 and 180.
    BandsOff(p);
    for (int i = 0; i < 2; ++i) {
        EffectBand& b = p.m_band[i];
        b.m_on = 1;
        b.m_radius = radius;
        b.m_alpha = alpha;
        b.m_seg[0] = -1.0f;
        b.m_tilt = static_cast<int16_t>(180 * i);
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect650(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 26, {texture});
    if (!p) return;
    const int k = kind & 0xFF;
    EffectBand& b = OneBand(*p);
    struct Row {
        float scale, radius;
        int16_t startAngle, alpha;
        float seg;
    };
    // The starting row is what kind 1 and any unlisted kind get, because the default case leaves
    // it alone.
    Row row{110, 30, 358, 50, -0.4f};
    switch (k) {
    case 0: row = {110, 30, 0, 200, -0.5f}; break;
    case 2: row = {110, 40, 0, 200, -0.5f}; break;
    case 3: row = {110, 40, 358, 50, -0.4f}; break;
    case 4:
    // A positive m_color[0] serves as the radius here and not as a colour: 25 gives a radius of
    // 25, while 0 or less falls back to 40.
    case 14: row = {111, m_color[0] > 0 ? m_color[0] : 40.0f, 0, 250, -0.5f}; break;
    case 5: row = {112, 30, 0, 250, -0.5f}; break;
    default: break;
    }
    p->m_scale = row.scale;
    b.m_radius = row.radius;
    b.m_startAngle = row.startAngle;
    b.m_alpha = row.alpha;
    b.m_seg[0] = row.seg;
    // Kinds 4 and 14 share a row, so this is where the primitive can still tell them apart.
    b.m_seg[4] = static_cast<float>(k);
}

void CScriptedEffect::ScriptEffect650Flash(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 28, {texture});
    if (!p) return;
    p->m_scale = 4.0f;
    Flash(*p, 46, 25);
}

void CScriptedEffect::ScriptEffect201(const char* texture, int kind) {
    Follow(*this);
    // Runs on every call and ahead of the frame test, so a change it makes to m_frame takes effect
    // in the same call.
    EndlessRestart(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 28, {texture});
    if (!p) return;
    const int k = kind & 0xFF;
    // The scale is set from the kind (1 gives 15, 2 gives 17, 3 gives 18, the rest 4), and only
    // kind 3 also gets the wider radius of 24.
    p->m_scale = k == 1 ? 15 : k == 2 ? 17 : k == 3 ? 18 : 4;
    Flash(*p, k == 3 ? 24 : 15, 200);
}

void CScriptedEffect::ScriptEffect365(const char* texture, int delay, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 88, {texture});
    if (!p) return;
    const int k = kind & 0xFF;
    switch (k) {
    case 1: p->m_scale = 101; break;
    case 2: p->m_scale = 102; break;
    case 3: p->m_scale = 111; break;
    case 4: p->m_scale = 113; break;
    case 10: p->m_scale = 114; break;
    default: break;  // the primitive's own 1.0
    }
    EffectBand& b = OneBand(*p);
    b.m_tick = delay;
    b.m_tilt = 0;
    b.m_alpha = 0;
    b.m_radius = k == 3 ? 13.0f : 15.0f;
    // Kind 3 draws a fresh value at each launch, -5 or lower, so repeated circles differ; the
    // other kinds stay at -5.
    b.m_seg[0] = k == 3 ? static_cast<float>(-5 - R(6)) : -5.0f;
}

void CScriptedEffect::ScriptEffect242(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 39, {texture});
    if (!p) return;
    const int k = kind & 0xFF;
    EffectBand& b = OneBand(*p);
    // A random tilt at each launch keeps circles that share a spot from lining up.
    b.m_tilt = static_cast<int16_t>(R(360));
    b.m_seg[0] = -2.0f;
    b.m_seg[4] = static_cast<float>(k);
    struct Row {
        float radius;
        int16_t startAngle, alpha;
        float scale;
    };
    // Kinds without a row of their own, 0 and 1 among them, take the last one. Kind 3 is the only
    // row with a start angle.
    const Row row = k == 2   ? Row{12, 0, 100, 5}
                    : k == 3 ? Row{10, 225, 250, 111}
                    : k == 4 ? Row{12, 0, 200, 4}
                             : Row{7, 0, 100, 5};
    b.m_radius = row.radius;
    b.m_startAngle = row.startAngle;
    b.m_alpha = row.alpha;
    p->m_scale = row.scale;
}

void CScriptedEffect::ScriptEffect517(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 114, {texture});
    if (!p) return;
    p->m_scale = 5.0f;
    EffectBand& b = OneBand(*p);
    b.m_radius = 1.6f;
    b.m_tilt = static_cast<int16_t>(R(360));
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_alpha = 0;
    b.m_seg[0] = -12.0f;
    // The largest possible draw fits in a byte, so the cast loses nothing; a bound above 256 would
    // wrap.
    b.m_segDone[0] = static_cast<uint8_t>(R(31));
}

void CScriptedEffect::ScriptEffect326(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    // A null result ends the script for good, as the launch is tried on frame 0 only.
    CEffectPrim* p = Launch(*this, 67, {texture}, 1);
    if (!p) return;
    const bool second = (kind & 0xFF) == 1;
    p->m_scale = second ? 100.0f : 0.0f;
    EffectBand& b = OneBand(*p);
    b.m_tick = 0;
    b.m_radius = second ? 6.0f : 5.0f;
    b.m_tilt = 0;
    // The launcher hands the footprint's direction over in the offset's x.
    b.m_startAngle = static_cast<int16_t>(static_cast<int>(m_offset.x));
    b.m_alpha = 150;
    b.m_seg[0] = -0.2f;
}
