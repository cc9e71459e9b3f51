// The spark orb script (833): up to five orbs spaced evenly on their orbit, their number
// taken from the launch offset.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

constexpr int kMaxOrbs = 5;

}  // namespace

void CScriptedEffect::ScriptEffect833(int /*unused*/) {
    Follow(*this);
    if (m_frame != 0) return;
    const float spread = m_offset.x;
    // Not a number, or below one, launches nothing.
    if (!(spread >= 1)) return;
    const int count = spread >= kMaxOrbs ? kMaxOrbs : static_cast<int>(spread);
    for (int i = 0; i < count; ++i) {
        CEffectPrim* p = Launch(*this, 145, {"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"});
        if (!p) return;
        EffectBand& orb = p->m_band[0];
        orb.m_on = 1;
        for (int s = 0; s < 6; ++s) orb.m_seg[s] = static_cast<float>(R(360));
        orb.m_seg[6] = static_cast<float>(i) * 360.0f / spread;
        orb.m_seg[7] = -15.0f;
        orb.m_radius = 1.0f;
        orb.m_seg[10] = 0;
        orb.m_segDone[0] = 1;
        orb.m_seg[8] = static_cast<float>(R(360));
        orb.m_alpha = 0;
        for (int k = 0; k < 4; ++k) {
            EffectBand& spark = p->m_band[k];
            spark.m_tick = -20 * k;
            spark.m_arc = static_cast<int16_t>(R(360));
            spark.m_height = 3.0f;
            spark.m_startAngle = static_cast<int16_t>(R(360));
            spark.m_tilt = 200;
        }
    }
}
