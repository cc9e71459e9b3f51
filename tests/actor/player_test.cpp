// The local player's orders: deferred walks, the attack request throttle, the skills a
// concealed player keeps, and the status effects of its status-icon list.
#include <gtest/gtest.h>

#include <algorithm>

#include "actor/player.h"
#include "session/guild_info.h"
#include "tests/actor/actor_fixture.h"

namespace {

// Each test gives a live CPlayer its orders through SendMsg and reads the outcome from the
// player's fields or from the messages gathered in m_modeMsgs, which Count tallies by number.
class PlayerTest : public tol::test::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // Saved before the next lines overwrite them, because the seam and the session are globals
        // that outlive one test.
        m_more.Save(GetPlayerGameSeam(), g_session.m_attackRange, g_session.m_speed);
        g_session.m_attackRange = 1;
        GetPlayerGameSeam().approachCell = [](const vector3d&, const vector3d&, int, int& x, int& y) {
            x = 7;
            y = 8;
            return true;
        };
        player = new CPlayer;
        m_world.m_gameObjectList.push_back(player);
        m_world.m_player = player;
        // Emptied last, so Count sees only what the test's own orders send.
        m_modeMsgs.clear();
    }
    void TearDown() override {
        m_world.m_player = nullptr;
        ActorTest::TearDown();
    }
    size_t Count(int msg) const { return static_cast<size_t>(std::count(m_modeMsgs.begin(), m_modeMsgs.end(), msg)); }

    tol::test::RestoreGuard m_more;
    CPlayer* player = nullptr;
};

// Order 17 during an attack only raises m_deferredWalk; leaving ACTOR_ATTACK through SetState
// sends message 138 and lowers the flag.
TEST_F(PlayerTest, AWalkAskedWhileAttackingStartsWhenTheAttackEnds) {
    player->m_stateId = ACTOR_ATTACK;
    player->SendMsg(nullptr, 17, 12, 13, 0);
    EXPECT_TRUE(player->m_deferredWalk);
    EXPECT_EQ(Count(138), 0u) << "no walk request while attacking";
    player->SetState(ACTOR_STAND);
    EXPECT_FALSE(player->m_deferredWalk);
    EXPECT_EQ(Count(138), 1u);
}

TEST_F(PlayerTest, AttackRequestsWaitMoreThan1200Ms) {
    tol::test::TestActor* monster = AddActor(50, 1002);
    // Standing on the player's own position, the monster is in reach, so only the elapsed time can
    // hold the attack back.
    monster->m_pos = player->m_pos;
    player->SendMsg(nullptr, 10, 50, 0, 0);
    player->m_lastAttackTime = tol::os::timeGetTime() - 1199;
    player->ProcessPendingAction();
    EXPECT_EQ(player->m_attackCount, 0);
    player->m_lastAttackTime = tol::os::timeGetTime() - 1201;
    // No new order is given here: the try refused at 1199 ms left the first one pending, and at
    // 1201 ms it goes out.
    player->ProcessPendingAction();
    EXPECT_EQ(player->m_attackCount, 1);
    EXPECT_TRUE(player->m_attackSent);
}

TEST_F(PlayerTest, AConcealedPlayerKeepsOnlyItsConcealedSkills) {
    player->m_effectState = 0x2;
    player->SendMsg(nullptr, 41, 50, 28, 1);
    EXPECT_EQ(player->m_pendingType, 0);
    player->SendMsg(nullptr, 41, 50, 592, 1);
    EXPECT_EQ(player->m_pendingType, 3);
    // Without this reset the 3 left by the accepted order would hide that the next one is refused.
    player->m_pendingType = 0;
    player->SendMsg(nullptr, 65, 592, 3, 4);
    EXPECT_EQ(player->m_pendingType, 0) << "592 only on actors";
    player->SendMsg(nullptr, 65, 530, 3, 4);
    EXPECT_EQ(player->m_pendingType, 4);
}

TEST_F(PlayerTest, WalkRequestsAreThrottledWhileOneIsOutstanding) {
    player->SendMsg(nullptr, 91, 1, 1, 0);
    player->SendMsg(nullptr, 91, 2, 2, 0);
    EXPECT_EQ(Count(138), 1u);
    tol::os::SetFakeClock(tol::os::timeGetTime() + 1001);
    player->SendMsg(nullptr, 91, 2, 2, 0);
    EXPECT_EQ(Count(138), 2u);
}

// Effect 735 already present keeps status 363 from adding 736, but the walk through the list must
// go on to status 86, which brings 203.
TEST_F(PlayerTest, AStatusWhoseEffectIsThereSkipsOnlyItself) {
    GetPlayerGameSeam().statusList = [] { return std::vector<std::pair<int, int>>{{363, 1}, {86, 0}}; };
    player->LaunchEffect(735);
    player->UpdateStateEffects();
    const auto ids = EffectIds(*player);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 736), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 203), 1) << "the later status still gets its effect";
}

// A player made again on a map change keeps the guild the session knows it in, so
// its emblem shows before any guild packet comes.
TEST_F(PlayerTest, ANewPlayerTakesItsGuildFromTheGuildRecord) {
    tol::test::RestoreGuard guild;
    guild.Save(g_guildInfo.m_guildId, g_guildInfo.m_emblemVersion);
    g_guildInfo.m_guildId = 4321;
    g_guildInfo.m_emblemVersion = 7;
    // Built after the record is filled and sent no message, so both values can only come from
    // construction.
    CPlayer fresh;
    EXPECT_EQ(fresh.GetGuildId(), 4321);
    EXPECT_EQ(fresh.GetEmblemVersion(), 7);
}

}  // namespace
