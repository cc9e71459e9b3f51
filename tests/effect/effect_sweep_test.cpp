// Every effect id run for its first frames on the recording world, its primitives
// processed and drawn each frame: no id may crash or read out of bounds (the sanitizer
// build runs this too).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "effect/primitives/effect_prim.h"
#include "render/math/math3d.h"
#include "tests/effect/script_harness.h"

namespace {

using tol::test::ScriptFixture;

constexpr int kFrames = 31;  // frames 0 to 30

class EffectSweep : public ScriptFixture {
protected:
    // The world's primitives of this run, each processed until it ends and drawn while
    // it lives; ended ones are kept until the effect has let them go.
    void StepPrimitives(std::vector<CGameObject*>& ended) {
        const std::vector<CGameObject*> live(m_world.m_gameObjectList.begin(), m_world.m_gameObjectList.end());
        for (CGameObject* o : live) {
            if (std::find(ended.begin(), ended.end(), o) != ended.end()) continue;
            auto* prim = dynamic_cast<CEffectPrim*>(o);
            if (!prim) continue;
            if (!prim->OnProcess()) {
                ended.push_back(o);
                continue;
            }
            prim->Render(g_identityMatrix);
        }
    }
};

TEST_F(EffectSweep, EveryIdRunsItsFirstFramesWithItsPrimitives) {
    int launching = 0;  // ids that launched a primitive in these frames
    for (int id = 0; id < kEffectDurationCount; ++id) {
        SCOPED_TRACE(id);
        m_effect = Make(id);
        std::vector<CGameObject*> ended;
        for (int f = 0; f < kFrames; ++f) {
            const bool alive = m_effect->OnProcess();
            StepPrimitives(ended);
            m_renderer.EndFrame();
            if (!alive) break;
        }
        if (!m_world.m_gameObjectList.empty()) ++launching;
        m_effect.reset();
        for (CGameObject* o : m_world.m_gameObjectList) delete o;
        m_world.m_gameObjectList.clear();
    }
    std::printf("%d of %d ids launched primitives in their first %d frames\n", launching, kEffectDurationCount,
                kFrames);
    EXPECT_GT(launching, 400);
}

}  // namespace
