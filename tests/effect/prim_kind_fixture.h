// What the tests of the primitive kinds share: a primitive of a kind on an effect without a
// script, the triangles it handed the recording renderer, and its vertices taken back to
// world points (the view is the identity, so a vertex unprojects exactly).
#pragma once

#include <cmath>
#include <cstdlib>

#include "tests/effect/effect_fixture.h"

namespace tol::test {

class PrimKindTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_effect = Make(968);  // no script: only the primitives act
        m_effect->m_duration = 100000;
        m_effect->m_pos = vector3d{0, 0, 100};
    }
    void TearDown() override {
        EffectTest::TearDown();
        m_effect.reset();
    }
    CEffectPrim* Launch(int id) {
        CEffectPrim* p = m_effect->LaunchEffectPrim(id, 0, 0, 0);
        p->m_duration = 100000;
        return p;
    }
    // Every triangle submitted since the last call, and the lists emptied.
    int TakeTriangles() {
        int n = 0;
        for (auto* list : {&m_renderer.m_alphaList, &m_renderer.m_addList, &m_renderer.m_alphaZWriteList,
                           &m_renderer.m_addZWriteList, &m_renderer.m_alphaOverlayList, &m_renderer.m_addOverlayList}) {
            n += static_cast<int>(list->size());
            list->clear();
        }
        n += static_cast<int>(m_renderer.m_opaqueList.size() + m_renderer.m_blendList.size());
        m_renderer.m_opaqueList.clear();
        m_renderer.m_blendList.clear();
        return n;
    }
    // The world point a vertex was projected from under the identity view.
    vector3d World(const tlvertex3d& v) const {
        const float z = 1.0f / v.rhw;
        return vector3d{(v.x - m_renderer.m_halfWidthF) * z / m_renderer.m_projectionX,
                        (v.y - m_renderer.m_halfHeightF) * z / m_renderer.m_projectionY, z};
    }
    static bool Near(const vector3d& a, const vector3d& b, float eps = 1e-3f) {
        return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
    }

    std::unique_ptr<CScriptedEffect> m_effect;
};

// A rand sequence replayed: the test seeds rand, draws the values the kind must draw in
// the order it must draw them, and seeds it again for the kind; rand is put back to its
// start-up seed after.
struct RandReplay {
    explicit RandReplay(unsigned seed) : seed(seed) { std::srand(seed); }
    ~RandReplay() { std::srand(1); }
    unsigned seed;
};

}  // namespace tol::test
