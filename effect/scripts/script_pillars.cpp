// The scripts of the light pillars (kind 137): four pillars at random places around the
// effect (718, 800, 899) or around its target point (804), launched on the first frame.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The pillars of a kind; `aroundTarget` stands them around the effect's target point.
void SetPillars(CScriptedEffect& e, CEffectPrim& p, int kind, bool aroundTarget) {
    switch (kind) {
    case 3: p.m_scale = 6.0f; break;
    case 10: p.m_scale = static_cast<float>(4 + R(5)); break;
    case 11: p.m_scale = 5.0f; break;
    case 12:
        if (!aroundTarget) {
            const int pick = R(3);
            p.m_scale = pick == 0 ? 4.0f : pick == 1 ? 40.0f : 41.0f;
        }
        break;
    default: break;
    }
    BandsOff(p);
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p.m_band[k];
        b.m_on = 1;
        b.m_arc = 360;
        b.m_startAngle = static_cast<int16_t>(90 * k);
        b.m_center.y = 0;
        b.m_radius = 0.15f + 0.015f * static_cast<float>(R(11));
        b.m_yaw = 0;
        b.m_tilt = 90;
        Segments(b, 0, 0);
        float d = 0;
        switch (kind) {
        case 3:
            b.m_alpha = 150, b.m_height = 120.0f, b.m_tick = 60 + R(40);
            d = 5.0f;
            break;
        case 10:
            b.m_alpha = 150, b.m_height = 120.0f, b.m_tick = R(100);
            d = static_cast<float>(R(41));
            break;
        case 11:
            b.m_alpha = 50, b.m_height = static_cast<float>(60 + 20 * k), b.m_tick = 60 + R(40);
            d = 6.0f + 0.1f * static_cast<float>(R(31));
            break;
        case 12:
            b.m_alpha = 130, b.m_height = static_cast<float>(30 + 30 * k), b.m_tick = 50 + R(50);
            d = static_cast<float>(R(17));
            break;
        default: break;
        }
        const int g = R(360);
        b.m_center.x = d * Cos(g);
        b.m_center.z = d * Sin(g);
        b.m_to = aroundTarget ? vector3d{e.m_offset.x - e.m_pos.x, e.m_offset.y - e.m_pos.y, e.m_offset.z - e.m_pos.z}
                              : vector3d{};
    }
}

// On the first frame only; on the others the pillars are left as they are.
void LaunchPillars(CScriptedEffect& e, const char* texture, int kind, bool aroundTarget) {
    if (e.m_frame != 0) return;
    Follow(e);
    CEffectPrim* p = Launch(e, 137, {texture});
    if (!p) return;
    SetPillars(e, *p, kind & 0xFF, aroundTarget);
}

}  // namespace

void CScriptedEffect::ScriptEffect800(const char* texture, int kind) { LaunchPillars(*this, texture, kind, false); }

void CScriptedEffect::ScriptEffect804Pillars(const char* texture, int kind) {
    LaunchPillars(*this, texture, kind, true);
}
