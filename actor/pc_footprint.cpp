// The footprints a player character leaves while it moves: every N-th counted drawn frame
// a footprint effect is launched where the last step ended, turned along the step.
#include <cmath>

#include "actor/actor_seams.h"
#include "actor/pc.h"
#include "render/math/trig_table.h"

namespace {

// The whole-degree heading of a ground step from +x toward +z, plus the 135 degrees by
// which the footprint textures are drawn turned.
int FootprintAngle(float dx, float dz) {
    const float length = std::sqrt(dx * dx + dz * dz);
    const float cx = dx / length;
    int a = 180;
    for (int i = 0; i <= 180; ++i) {
        if (g_cosTable[i] <= cx) {
            a = i;
            break;
        }
    }
    if (dz / length < 0) a = 360 - a;
    a += 135;
    if (a >= 360) a -= 360;
    return a;
}

}  // namespace

void CPc::MakeFootprint(unsigned type) {
    const int n = type == 1 ? 12 : 7;
    // Footprints step once per drawn frame, and only in frames with a logic tick due.
    if (CallSeamOr(GetActorGameSeam().dueTickCount, 1) <= 0) return;
    if (++m_footprintTick > 2 * n) m_footprintTick = 1;
    if (m_footprintTick < 0) m_footprintTick = 0;
    if (m_footprintTick == 0) m_footprintPos = m_pos;
    if (m_footprintTick != n && m_footprintTick != 2 * n) return;
    const float dx = m_pos.x - m_footprintPos.x, dz = m_pos.z - m_footprintPos.z;
    m_footprintPos = m_pos;
    if (dx == 0 && dz == 0) return;  // standing still
    const int angle = FootprintAngle(dx, dz);
    const bool first = m_footprintTick == n;
    int effectId = 0;
    if (type == 1)
        effectId = first ? 326 : 327;
    else if (type == 2 && m_trailFrame > 7)
        effectId = first ? 447 : 448;
    if (effectId == 0) return;
    // Lifetime 333: the launcher hands the angle to the effect in its offset's x.
    CallSeam(GetPlayerGameSeam().makeEffectLauncher, m_footprintPos, effectId, 333, angle);
}
