// The scripts of the radial burst kinds (162 to 166): on each of their first frames a
// primitive of four arms, turned so that the arms of all the frames fan out evenly.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// One row describes one launched primitive: LaunchArms writes these values into all four bands
// alike, and only the tilt differs from arm to arm.
struct BurstArms {
    int primId;
    int frames;  // launch frames 0 .. frames - 1
    // Frames times four arms times step comes to 360 in each row below, 3 * 4 * 30 or 2 * 4 * 45.
    // If one of the two values changes, the other must change with it or the fan gets gaps or
    // overlaps.
    int step;    // degrees between neighbouring arms
    float radius, height;
    int16_t alpha;
    float scroll, variant;  // kind 166 only
};

constexpr BurstArms kRays{162, 3, 30, 100.0f, 0, 255, 0, 0};
constexpr BurstArms kBlades{163, 3, 30, 50.0f, 0, 255, 0, 0};
constexpr BurstArms kInflow{164, 3, 30, 100.0f, 15.0f, 255, 0, 0};
constexpr BurstArms kSpiral{165, 3, 30, 0, 15.0f, 0, 0, 0};
constexpr BurstArms kSwirlInner{166, 2, 45, 6.0f, 0, 205, 0.01f, 0};
constexpr BurstArms kSwirlOuter{166, 2, 45, 10.5f, 0, 255, 0.015f, 1.0f};

void LaunchArms(CScriptedEffect& e, const BurstArms& arms, const char* texture) {
    CEffectPrim* p = Launch(e, arms.primId, {texture});
    if (!p) return;
    BandsOff(*p);
    const int f = e.m_frame;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        // The arm count runs on from frame to frame: with step 30, frame 0 gives 0 to 90, frame 1
        // gives 120 to 210 and frame 2 gives 240 to 330.
        b.m_tilt = static_cast<int16_t>((f * 4 + k) * arms.step);
        b.m_startAngle = 0;
        b.m_seg[0] = -5.0f;
        b.m_radius = arms.radius;
        b.m_alpha = arms.alpha;
        b.m_seg[1] = 0;
        if (arms.primId == 164 || arms.primId == 165) b.m_height = arms.height;
        if (arms.primId == 165) b.m_seg[10] = 0;
        if (arms.primId == 166) {
            b.m_seg[9] = 0;
            b.m_seg[2] = arms.scroll;
            b.m_seg[3] = arms.variant;
        }
    }
}

void BurstScript(CScriptedEffect& e, const char* texture, std::initializer_list<BurstArms> prims) {
    Follow(e);
    // Rows are tested one by one against their own frame count, so the two rows of kind 166 launch
    // two primitives on frame 0 and two more on frame 1.
    for (const BurstArms& arms : prims)
        if (e.m_frame < arms.frames) LaunchArms(e, arms, texture);
}

}  // namespace

void CScriptedEffect::ScriptEffect895(const char* texture, int, int) { BurstScript(*this, texture, {kRays}); }
void CScriptedEffect::ScriptEffect896(const char* texture, int, int) { BurstScript(*this, texture, {kBlades}); }
void CScriptedEffect::ScriptEffect897(const char* texture, int, int) { BurstScript(*this, texture, {kInflow}); }
void CScriptedEffect::ScriptEffect898(const char* texture, int, int) { BurstScript(*this, texture, {kSpiral}); }
void CScriptedEffect::ScriptEffect900(const char* texture, int, int) {
    BurstScript(*this, texture, {kSwirlInner, kSwirlOuter});
}
