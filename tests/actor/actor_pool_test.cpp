// A burst of actors and what they hold (attached objects, effect slots, queued hits) and
// the world's lists and look-ups of them take their blocks from the chunk pool, so
// that dropping them gives every chunk back.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/base/chunk_pool.h"
#include "tests/actor/actor_fixture.h"

namespace {

using tol::test::TestActor;

class ActorPoolTest : public tol::test::ActorTest {};

TEST_F(ActorPoolTest, ABurstOfActorsAndTheirWorldGiveBackEveryChunk) {
    if (!tol::PoolKeepsBlocks()) GTEST_SKIP() << "the sanitizer's allocator keeps every block";
    constexpr uint32_t kActors = 3000;
    const size_t before = tol::PoolChunks();
    {
        CWorld world;
        for (uint32_t aid = 1; aid <= kActors; ++aid) {
            auto* actor = new TestActor;
            actor->m_aid = aid;
            actor->m_delayedMsgs.push_back(ATTACK_INFO{});
            actor->m_effectList.push_back(nullptr);
            world.m_gameObjectList.push_back(actor);
            world.m_actorList.push_back(actor);
        }
        // The look-ups take the objects in; every other actor leaves by its id.
        ASSERT_NE(world.FindActor(kActors), nullptr);
        for (uint32_t aid = 1; aid <= kActors; aid += 2) EXPECT_TRUE(world.RemoveActorByAid(aid));
        EXPECT_EQ(world.m_actorList.size(), kActors / 2);
        EXPECT_EQ(world.FindActor(1), nullptr);
        ASSERT_NE(world.FindActor(2), nullptr);
        EXPECT_EQ(static_cast<CGameActor*>(world.FindActor(2))->m_aid, 2u);
        EXPECT_GT(tol::PoolChunks(), before + 10);
        world.ClearLists();
    }
    EXPECT_EQ(tol::PoolChunks(), before);
}

}  // namespace
