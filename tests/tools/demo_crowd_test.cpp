// A crowded town keeps exactly its count of effects alive: each is launched again when
// the client's effect of that id has run its course, never while it still runs (which
// would keep two of it alive) and not long after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/effect/effect_fixture.h"
#include "tools/demo_server.h"

namespace {

class CrowdEffectLife : public tol::test::EffectTest {};

// Each id of the crowd's mix, run on a master tick by tick until it ends: the crowd
// launches it again after exactly that many 16 ms ticks (held within half a second and
// ten seconds, which no id of the mix reaches).
TEST_F(CrowdEffectLife, EachEffectIsLaunchedAgainWhenItsRunEnds) {
    const std::vector<tol::tools::DemoCrowdEffect> crowd = tol::tools::DemoCrowdEffects(20, 20);
    std::set<int> ids;
    for (const tol::tools::DemoCrowdEffect& e : crowd) {
        SCOPED_TRACE(e.effectId);
        ids.insert(e.effectId);
        auto effect = Make(e.effectId);
        const int ticks = Lifetime(*effect, 100000);
        ASSERT_GT(ticks, 0) << "the effect ends";
        const uint32_t life = std::clamp<uint32_t>(static_cast<uint32_t>(ticks) * 16u, 500u, 10000u);
        EXPECT_EQ(e.lifeMs, life) << ticks << " ticks";
        for (CGameObject* o : m_world.m_gameObjectList) delete o;
        m_world.m_gameObjectList.clear();
    }
    EXPECT_EQ(ids.size(), 20u) << "twenty ids, each once";
}

struct LifeRow {
    int effectId;
    uint32_t lifeMs;
};

// Written out: the healing auras (7, 14) set a run of 100 ticks of their own on their
// first tick, longer than the 50 of the effect table.
TEST(CrowdEffects, TheAurasLiveTheRunTheirScriptSets) {
    const LifeRow rows[] = {{0, 800}, {7, 1600}, {14, 1600}, {6, 1600}, {17, 500}};
    const std::vector<tol::tools::DemoCrowdEffect> crowd = tol::tools::DemoCrowdEffects(20, 20);
    for (const LifeRow& row : rows) {
        SCOPED_TRACE(row.effectId);
        const auto it = std::find_if(crowd.begin(), crowd.end(), [&row](const tol::tools::DemoCrowdEffect& e) {
            return e.effectId == row.effectId;
        });
        ASSERT_NE(it, crowd.end());
        EXPECT_EQ(it->lifeMs, row.lifeMs);
    }
}

}  // namespace
