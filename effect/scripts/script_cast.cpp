// The casting rings: three tilted spinning bands and one tall upright band around the
// caster's feet, all of one ring texture (primitive kinds 23 and 25).
#include <algorithm>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"

namespace {

struct RingBand {
    int16_t alpha, arc;
    float height, radius;
    int16_t rotation, tilt;
};

constexpr RingBand kCastBands[4] = {
    {180, 315, 25, 4.5f, 0, 70},
    {180, 315, 22, 5.0f, 90, 57},
    {180, 315, 19, 5.5f, 180, 45},
    {70, 360, 250, 4.0f, 0, 89},
};

}  // namespace

void CScriptedEffect::ScriptCastRing(const char* texture, int kind) {
    m_duration = std::max(m_duration, 70);
    effect::Script s(*this);
    s.Follow();
    if (!s.Launch(kind == kCastRingVariant ? 25 : 23)) return;
    CEffectPrim& p = s.P();
    p.m_renderFlags = 5;
    p.m_duration = m_duration;
    s.Texture(texture);
    p.m_scale = kind == kCastRingVariant ? 0.0f : static_cast<float>(kind);
    for (int i = 0; i < 4; ++i) {
        EffectBand& band = p.m_band[i];
        band = EffectBand{};
        band.m_on = 1;
        band.m_alpha = kCastBands[i].alpha;
        band.m_arc = kCastBands[i].arc;
        band.m_height = kCastBands[i].height;
        band.m_radius = kCastBands[i].radius;
        band.m_startAngle = kCastBands[i].rotation;
        band.m_tilt = kCastBands[i].tilt;
    }
}

namespace {

// The casting scripts that follow the caster: ring on frame 0 after the sound.
void FollowingCast(CScriptedEffect& e, const char* texture, int kind) {
    effect::Script s(e);
    s.Follow();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_BeginSpell.wav");
    e.ScriptCastRing(texture, kind);
}

// The rings left where the master stood on frame 0, only their tall band shown.
void StandingCast(CScriptedEffect& e, const char* texture) {
    if (e.m_frame == 0) e.ScriptCastRing(texture, 3);
}

}  // namespace

void CScriptedEffect::ScriptEffect54() { FollowingCast(*this, "effect\\ring_blue.tga", 2); }
void CScriptedEffect::ScriptEffect55() { FollowingCast(*this, "effect\\ring_yellow.tga", 1); }
void CScriptedEffect::ScriptEffect56() { FollowingCast(*this, "effect\\Magic_Green.tga", kCastRingVariant); }
void CScriptedEffect::ScriptEffect57() { FollowingCast(*this, "effect\\ring_yellow.tga", 0); }
void CScriptedEffect::ScriptEffect59() { FollowingCast(*this, "effect\\Magic_Violet.tga", kCastRingVariant); }
void CScriptedEffect::ScriptEffect172() { StandingCast(*this, "effect\\ring_black.tga"); }
void CScriptedEffect::ScriptEffect173() { StandingCast(*this, "effect\\ring_red.tga"); }
void CScriptedEffect::ScriptEffect174() { StandingCast(*this, "effect\\ring_blue.tga"); }
void CScriptedEffect::ScriptEffect175() { StandingCast(*this, "effect\\ring_yellow.tga"); }
void CScriptedEffect::ScriptEffect176() { StandingCast(*this, "effect\\ring_jadu.tga"); }
void CScriptedEffect::ScriptEffect177() { StandingCast(*this, "effect\\ring_brown.tga"); }
void CScriptedEffect::ScriptEffect178() { StandingCast(*this, "effect\\ring_white.tga"); }
void CScriptedEffect::ScriptEffect179() { StandingCast(*this, "effect\\ring_purple.tga"); }

namespace {

// Two aura rings in place of the cast ring, alpha bases 45 and 25.
void AuraCast(CScriptedEffect& e, const char* texture, int type) {
    effect::Script s(e);
    s.Follow();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_BeginSpell.wav");
    e.ScriptAuraRing(45, texture, type);
    e.ScriptAuraRing(25, texture, type);
}

}  // namespace

void CScriptedEffect::ScriptEffect12() { AuraCast(*this, "effect\\ring_yellow.tga", 1); }
void CScriptedEffect::ScriptEffect58() { AuraCast(*this, "effect\\ring_white.tga", 0); }
