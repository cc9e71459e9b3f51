// What the tests of the band kinds (35 to 134) share: a primitive of a kind on a live effect, a
// camera, drawn frames counted on the recording renderer, and a scripted rand.
#pragma once

#include <cstddef>
#include <vector>

#include "actor/able_to_make_effect.h"
#include "effect/primitives/prim_util.h"
#include "tests/effect/effect_fixture.h"
#include "world/view.h"

namespace tol::test {

// The values rand gives in turn while a test scripts it, and how many were drawn.
struct ScriptedRand {
    static inline std::vector<int> values;
    static inline size_t next = 0;
    static int Draw() {
        const int v = next < values.size() ? values[next] : 0;
        ++next;
        return v;
    }
};

// An actor that carries effects, as the world's player or a target.
class Carrier : public CAbleToMakeEffect {
public:
    ~Carrier() override { m_effectList.clear(); }  // the world deletes them first
};

class BandFamilyTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_restore.Save(prim::g_rand, ScriptedRand::values, ScriptedRand::next, g_session.m_aid);
        GetActorGameSeam().view = [this] { return &m_view; };
        GetActorEffectSeam().makeEffect = [](int) { return new CScriptedEffect(); };
        m_effect = Make(968);  // no script: only the primitives act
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
    void Script(std::vector<int> values) {
        prim::g_rand = &ScriptedRand::Draw;
        ScriptedRand::values = std::move(values);
        ScriptedRand::next = 0;
    }
    static size_t Drawn() { return ScriptedRand::next; }
    // Ticks of a primitive's own process (the tick gate passed each time).
    static void Ticks(CEffectPrim& p, int n) {
        for (int i = 0; i < n; ++i) p.OnProcess();
    }
    // Quads one drawn frame hands the renderer.
    int Frame(CEffectPrim& p) {
        const size_t before = m_renderer.m_alphaList.size() + m_renderer.m_addList.size();
        p.Render(g_identityMatrix);
        return static_cast<int>(m_renderer.m_alphaList.size() + m_renderer.m_addList.size() - before) / 2;
    }
    static uint32_t Colour(const CEffectPrim& p, int quad) { return p.m_polygons[2 * quad].verts[0].diffuse; }
    static int Alpha(const CEffectPrim& p, int quad) { return static_cast<int>(Colour(p, quad) >> 24); }
    static uint32_t Rgb(const CEffectPrim& p, int quad) { return Colour(p, quad) & 0xFFFFFFu; }
    static int DestBlend(const CEffectPrim& p, int quad) { return p.m_polygons[2 * quad].destAlphaMode; }
    static bool Front(const CEffectPrim& p, int quad) {
        return p.m_polygons[2 * quad].verts[0].rhw == 1.0f && p.m_polygons[2 * quad].verts[0].z < 1e-6f;
    }

    CView m_view;
    std::unique_ptr<CScriptedEffect> m_effect;
};

}  // namespace tol::test
