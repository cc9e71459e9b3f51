// The ice spikes: a line growing toward the target one spike per tick (27, 801) and a
// cluster bursting out of the ground at once (28).
#include <cmath>
#include <cstdlib>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"
#include "session/session.h"

namespace {

using effect::Script;

// Turns an integer draw into a value with one decimal: 157 becomes 15.7.
float Tenths(int v) { return static_cast<float>(v) / 10.0f; }

// The shard setup shared by the spikes; offset = (C sin A, 30, -C cos A) + base.
void Spike(Script& s, int cRange, int cBase, const vector3d& base) {
    CEffectPrim& p = s.P();
    p.m_duration = 40;
    p.m_flags |= 0x1;
    const int a = std::rand() % 360;
    // The distance from the base is 0.5 to 1.4 for ScriptEffect27 (range 10, base 5) and 0.1 to
    // 0.4 for ScriptEffect28 (range 4, base 1).
    const float c = Tenths(std::rand() % cRange + cBase);
    p.m_masterOffset = vector3d{c * SinTable(a) + base.x, 30 + base.y, -c * CosTable(a) + base.z};
}

}  // namespace

void CScriptedEffect::ScriptEffect27(int kind) {
    if (g_session.m_isMinEffect) return;
    Script s(*this);
    const float px = m_offset.x, pz = m_offset.z;
    if (s.On(0)) {
        FaceToward(px, pz);
        const matrix m = effect::RotationY(-m_roty);
        // m_targetPos serves as a scratch step here: first a lead of 5 units, then the 2 units
        // taken off m_scriptVec at the end of each tick. The spikes thus stand 5, 7, 9 and so on
        // from the starting value.
        m_targetPos = m.TransformPoint(vector3d{0, 0, 5});
        m_scriptVec =
            vector3d{m_scriptVec.x - m_targetPos.x, m_scriptVec.y - m_targetPos.y, m_scriptVec.z - m_targetPos.z};
        m_targetPos = m.TransformPoint(vector3d{0, 0, 2});
    }
    if (m_scriptInt2 != 0) return;
    const float dx = m_pos.x + m_scriptVec.x - px, dz = m_pos.z + m_scriptVec.z - pz;
    // The stop flag is set before the launch, so the tick that comes within 2.5 of the target
    // still places the last spike; later ticks return above.
    if (std::sqrt(dx * dx + dz * dz) <= 2.5f) m_scriptInt2 = 1;
    if (s.Launch(9)) {
        Spike(s, 10, 5, m_scriptVec);
        CEffectPrim& p = s.P();
        p.m_band[0].m_segDone[0] = kind == 3 ? 3 : 0;  // the blade's draw mode: 3 additive
        p.m_scale = static_cast<float>(std::rand() % 40 + 60) / 100.0f;
        p.m_height = Tenths(std::rand() % 30 + 150);
        p.m_angle = static_cast<float>(std::rand() % 360);
        p.m_angle2 = static_cast<float>(std::rand() % 30 + 75);
        s.Orient(p.m_angle2, p.m_angle);
        p.m_matrix2 = p.m_matrix;
        p.m_speed = 3;
        // This is -0.15, which over the 40 ticks of the duration sums to -6, twice the starting
        // speed of 3.
        p.m_accel = 3.0f / 40.0f * -2.0f;
        p.m_interval = 20;
        s.FadeOutFrom(40 - 10);
        s.Texture("effect\\ice.tga");
    }
    // The step is taken even when the launch failed, so a missing spike leaves a gap and the line
    // still advances.
    m_scriptVec = vector3d{m_scriptVec.x - m_targetPos.x, m_scriptVec.y - m_targetPos.y, m_scriptVec.z - m_targetPos.z};
}

void CScriptedEffect::ScriptEffect28() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\EF_FrostDiver2.wav");
    for (int i = 0; i < 8; ++i) {
        // A failed launch ends the burst; shards already launched remain.
        if (!s.Launch(9)) return;
        Spike(s, 4, 1, vector3d{});
        CEffectPrim& p = s.P();
        p.m_scale = static_cast<float>(std::rand() % 250 + 100) / 100.0f;
        p.m_height = Tenths(std::rand() % 100 + 200);
        p.m_angle = static_cast<float>(std::rand() % 360);
        p.m_angle2 = static_cast<float>(std::rand() % 20 + 80);
        s.Orient(p.m_angle2, p.m_angle);
        // The copy has to follow Orient to hold this shard's orientation.
        p.m_matrix2 = p.m_matrix;
        p.m_speed = 3;
        p.m_accel = 3.0f / 40.0f * -2.0f;
        p.m_interval = 20;
        p.m_alpha = 200;
        s.FadeOutFrom(30);
        s.Texture("effect\\ice.tga");
    }
}
