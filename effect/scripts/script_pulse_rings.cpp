// The scripts of the pulsing ring kinds: 805 (kind 139), 830 (144) and 880 (158). Each
// launches its kind on the effect's first frame with four bands a quarter turn and 45
// alpha apart; the dispatcher calls each twice, with two alpha bases.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

struct PulseScript {
    int primId;
    int minDuration;
    float height;  // of band 0; each later band is one lower
    float radius;
};

CEffectPrim* LaunchPulse(CScriptedEffect& e, const PulseScript& s, int baseAlpha, int type) {
    Follow(e);
    if (e.m_frame != 0) return nullptr;
    if (e.m_duration < s.minDuration) e.m_duration = s.minDuration;
    CEffectPrim* p = Launch(e, s.primId, {});
    if (!p) return nullptr;
    constexpr int16_t kStart[4] = {180, 270, 0, 90};
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        SetBandRing(b, {0, 360, s.height - static_cast<float>(k), kStart[k], s.radius, 80,
                        static_cast<int16_t>(type & 0xFF), 0, 0});
        b.m_alpha = static_cast<int16_t>(baseAlpha + 135 - 45 * k);
    }
    return p;
}

// The bubble kinds' 27 frames and their preset: 4 for type 1, else none.
void Bubbles(CEffectPrim& p, int type) {
    NumberedTextures(p, "effect\\W_bubble%02d.tga", 1, 27);
    p.m_scale = (type & 0xFF) == 1 ? 4.0f : 0.0f;
}

}  // namespace

void CScriptedEffect::ScriptEffect805(int baseAlpha, const char* texture, int type) {
    CEffectPrim* p = LaunchPulse(*this, {139, 56, 20.0f, 4.1f}, baseAlpha, type);
    if (!p) return;
    SetTextures(*p, {texture});
    p->m_scale = 4.0f;
    // A short effect brings its bands in one after another.
    if (m_duration < 61)
        for (int k = 0; k < 4; ++k) {
            p->m_band[k].m_alpha = 0;
            p->m_band[k].m_tick = -5 * k;
        }
}

void CScriptedEffect::ScriptEffect830(int baseAlpha, const char* /*unused*/, int type) {
    if (CEffectPrim* p = LaunchPulse(*this, {144, 100, 30.0f, 4.1f}, baseAlpha, type)) Bubbles(*p, type);
}

void CScriptedEffect::ScriptEffect880(int baseAlpha, const char* /*unused*/, int type) {
    if (CEffectPrim* p = LaunchPulse(*this, {158, 100, 30.0f, 3.5f}, baseAlpha, type)) Bubbles(*p, type);
}
