// The actor's state machine, damage groups, state words and status looks.
#include "actor/npc.h"
#include "tests/actor/actor_fixture.h"

namespace {

using namespace tol::test;

// Actors are put into the fixture's world and driven through SetState, SetStateWords and SendMsg,
// and the tests then read back the fields those calls leave behind. Time comes from a fake clock,
// so poses and queued hits move on only when a test advances it. Damage numbers run through one
// parameterized body that sends an ATTACK_INFO and compares the digits the target recorded. The
// last fixture drives a bare CNpc outside the world and counts calls made through a game seam.
class ActorStateTest : public ActorTest {};

TEST_F(ActorStateTest, KnockBackDuringATimedPoseChangesNothing) {
    TestActor* a = AddActor(5, 1002);
    a->SetState(ACTOR_STAND);
    a->SetState(30);  // range 96, 1..1, 2000 ms
    ASSERT_EQ(a->m_stateId, 30);
    ASSERT_TRUE(a->m_rangeMode);
    const uint32_t start = a->m_motionStartTime;
    // The clock has to move here: at an unchanged time a restarted motion would get the same start
    // time, and the comparison below could not tell.
    tol::os::AdvanceFakeClock(10);
    a->SetState(ACTOR_KNOCKBACK);
    EXPECT_EQ(a->m_stateId, 30);
    EXPECT_EQ(a->m_motionStartTime, start);
    EXPECT_TRUE(a->m_rangeMode);
}

TEST_F(ActorStateTest, DeadAndPlayingDeadIgnoreSetState) {
    TestActor* a = AddActor(5, 1002);
    // Status 29 lays the actor down as dead. While it is on, SetState is ignored, and turning it
    // off brings back ACTOR_STAND without a SetState call.
    a->SendMsg(nullptr, AM_SET_STATUS, 29, 1);
    a->SetState(ACTOR_WALK);
    EXPECT_NE(a->m_stateId, ACTOR_WALK);
    EXPECT_EQ(a->m_baseAction, ACT_DEAD);
    a->SendMsg(nullptr, AM_SET_STATUS, 29, 0);
    EXPECT_EQ(a->m_stateId, ACTOR_STAND);
    EXPECT_EQ(a->m_isPickable, 1);
    // Now the death is entered through SetState itself, and a later ACTOR_STAND no longer gets the
    // actor out of it.
    a->SetState(ACTOR_DEAD);
    a->SetState(ACTOR_STAND);
    EXPECT_EQ(a->m_stateId, ACTOR_DEAD);
}

TEST_F(ActorStateTest, MountedJobsShowAndFoldBack) {
    TestActor* a = AddActor(5, 0);
    // The mounted number is folded on storing: job 13 is kept as 7. GetJob works out the shown job
    // from m_effectState, so bit 0x20 gives 13 again while m_job is left alone.
    a->SetJob(13);
    EXPECT_EQ(a->m_job, 7);
    EXPECT_EQ(a->GetJob(), 7);
    a->m_effectState = 0x20;
    EXPECT_EQ(a->GetJob(), 13);
    EXPECT_EQ(CGameActor::GetMountedJob(4054, 1 << 23), 4088);
    // With both bits set the result is 4080, not the 4088 that bit 23 gives alone, so the order of
    // the rows decides and must be kept.
    EXPECT_EQ(CGameActor::GetMountedJob(4054, (1 << 19) | (1 << 23)), 4080) << "the first row wins";
}

TEST_F(ActorStateTest, TheStandingMotionOfAnOrdinaryActorIsFrozen) {
    TestActor* a = AddActor(5, 1002);
    a->SetState(ACTOR_STAND);
    // No time has passed since SetState, so the motion counts as finished from the moment the
    // stand begins.
    EXPECT_EQ(a->m_isMotionFinished, 1);
    EXPECT_EQ(a->m_oldStateId, ACTOR_STAND);
}

// ---- Damage groups and their numbers

struct DamageCase {
    // Serves as the test's name through the generator below, so it must be unique and hold only
    // letters, digits or underscores.
    const char* label;
    int targetJob;
    int msg;
    int damage;
    int damage2;
    // The expected numbers in the order shown; an empty list means that none may appear.
    std::vector<TestActor::Digits> digits;
};
// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.label; }

class DamageGroupTest : public ActorTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageGroupTest, ShowsTheNumbersOfItsKind) {
    const DamageCase& c = GetParam();
    TestActor* target = AddActor(5, c.targetJob);
    AddActor(6, 1002);
    ATTACK_INFO info;
    info.targetId = 5;
    info.attackerId = 6;
    info.damage = c.damage;
    info.damage2 = c.damage2;
    // The message carries the address of a local as an integer, so info has to live until SendMsg
    // returns.
    target->SendMsg(nullptr, c.msg, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(target->digits, c.digits);
}

// A damage of -50 shows as 50, while -29999 shows nothing. With AM_SKILL_DAMAGE2 both fields
// appear, damage first and damage2 after it; AM_SKILL_DAMAGE_SECOND skips the 30 and shows only
// the 7. The colours are cast because values such as 0xFFFF0000 do not fit a signed 32-bit field
// and would be refused as narrowing inside braces.
INSTANTIATE_TEST_SUITE_P(
    Groups, DamageGroupTest,
    ::testing::Values(
        DamageCase{"CriticalStyleForANegativeDamage", 1002, AM_SKILL_DAMAGE, -50, 0, {{50, 114, 0}}},
        DamageCase{"PlayerTargetInRed", 4, AM_SKILL_DAMAGE, 30, 0, {{30, static_cast<int32_t>(0xFFFF0000u), 14}}},
        DamageCase{"MonsterTargetPlain", 1002, AM_SKILL_DAMAGE, 30, 0, {{30, -1, 14}}},
        DamageCase{"MarkInYellow", 100, AM_SKILL_DAMAGE_MARK, 30, 0, {{30, static_cast<int32_t>(0xFFFFFF00u), 16}}},
        DamageCase{
            "TwoNumbers", 100, AM_SKILL_DAMAGE2, 30, 7, {{30, -1, 21}, {7, static_cast<int32_t>(0xFFFFFF00u), 22}}},
        DamageCase{"SecondNumberOnly", 100, AM_SKILL_DAMAGE_SECOND, 30, 7, {{7, -1, 22}}},
        DamageCase{"NoSignChangeForMinus29999", 100, AM_SKILL_DAMAGE, -29999, 0, {}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

TEST_F(ActorStateTest, AMonsterWithQueuedHitsDiesWhenFewerThanTwoRemain) {
    TestActor* monster = AddActor(5, 1002);
    ATTACK_INFO hit;
    hit.msg = AM_SKILL_DAMAGE;
    hit.damage = 1;
    for (int i = 0; i < 3; ++i) {
        // The three hits fall due 100, 200 and 300 ms from now, so each advance of the clock below
        // releases exactly one.
        hit.dueTime = static_cast<int32_t>(tol::os::timeGetTime() + 100u * static_cast<uint32_t>(i + 1));
        monster->SendMsg(nullptr, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit));
    }
    monster->SendMsg(nullptr, AM_FORGET_TARGET);
    EXPECT_EQ(monster->m_diePending, 1);
    EXPECT_NE(monster->m_stateId, ACTOR_DEAD);
    // Forgetting the target changes the id at once, here to 99995, although the death itself still
    // waits for the queue.
    EXPECT_EQ(monster->m_aid, 100000u - 5u) << "no longer found by its id";
    // At 150 ms the first hit is delivered. Two remain, so the monster lives on.
    tol::os::AdvanceFakeClock(150);
    monster->ProcessDelayedMsgs();
    EXPECT_NE(monster->m_stateId, ACTOR_DEAD);
    tol::os::AdvanceFakeClock(100);
    monster->ProcessDelayedMsgs();
    EXPECT_NE(monster->m_stateId, ACTOR_DEAD) << "the entry being delivered still counts";
    // At 350 ms the last hit is the only entry left. One is fewer than two, so this delivery ends
    // in the pending death.
    tol::os::AdvanceFakeClock(100);
    monster->ProcessDelayedMsgs();
    EXPECT_EQ(monster->m_stateId, ACTOR_DEAD);

    // The player character gets no ProcessDelayedMsgs call, so its death has to come from
    // AM_FORGET_TARGET itself, with a hit still in the queue.
    TestActor* pc = AddActor(7, 4);
    pc->SendMsg(nullptr, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&hit));
    pc->SendMsg(nullptr, AM_FORGET_TARGET);
    EXPECT_EQ(pc->m_stateId, ACTOR_DEAD);
}

// ---- State words

TEST_F(ActorStateTest, StoneGreysAndHoldsThenItsEndPlaysAndWhitensButKeepsTheFinishedMotion) {
    TestActor* a = AddActor(5, 1002);
    a->SetStateWords(1, 0, 0, false);
    // The mask leaves the alpha byte out, so only the grey tint is compared.
    EXPECT_EQ(a->m_color & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(a->m_colorLocked, 1);
    EXPECT_EQ(a->m_holdLastMotion, 1);
    a->SetStateWords(0, 0, 0, true);
    EXPECT_EQ(a->m_color, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_colorLocked, 0);
    EXPECT_EQ(a->m_holdLastMotion, 0);
    // Ending the stone frees the colour and the held motion, but m_isMotionFinished stays at 1;
    // code that waits for a new motion must not expect a reset here.
    EXPECT_EQ(a->m_isMotionFinished, 1);
}

TEST_F(ActorStateTest, CurseTintWinsOverPoisonUntilItEnds) {
    TestActor* a = AddActor(5, 1002);
    // Bit 0x01 is the poison and 0x02 the curse. With both set the curse's tint shows; once 0x02
    // goes, the poison's tint takes over and the colour stays locked until both bits are clear.
    a->SetStateWords(0, 0, 0x01 | 0x02, true);
    EXPECT_EQ(a->m_color & 0xFFFFFF, 0xC83232u);
    a->SetStateWords(0, 0, 0x01, true);
    EXPECT_EQ(a->m_color & 0xFFFFFF, 0xFF80FFu);
    EXPECT_EQ(a->m_colorLocked, 1);
    a->SetStateWords(0, 0, 0, true);
    EXPECT_EQ(a->m_color & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(a->m_colorLocked, 0);
}

TEST_F(ActorStateTest, ConcealmentBit6HidesActorAndShadowEvenThePlayersOwn) {
    TestActor* a = AddActor(1, 4);  // the player's own id
    // Launched beforehand, so that its absence below shows that the concealment ended it.
    a->LaunchEffect(159);
    a->SetStateWords(0, 0x40, 0, false);
    EXPECT_EQ(a->m_isVisible, 0);
    EXPECT_EQ(a->m_isBodyVisible, 0);
    EXPECT_EQ(a->m_shadowOn, 0);
    EXPECT_FALSE(a->HasEffect(159));
    a->SetStateWords(0, 0, 0, false);
    EXPECT_EQ(a->m_isVisible, 1);
    EXPECT_EQ(a->m_shadowOn, 1);
}

TEST_F(ActorStateTest, PoisonOfThePlayersOwnActorLaunchesItsEffectOnceWhenLive) {
    TestActor* me = AddActor(1, 4);
    m_world.m_player = me;  // the world's player is the own actor here
    me->SetStateWords(0, 0, 0x01, true);
    // The same words arrive twice on purpose: the count of 1 below shows that an unchanged poison
    // bit launches no second effect.
    me->SetStateWords(0, 0, 0x01, true);
    EXPECT_EQ(g_isPlayerPoisoned, 1);
    EXPECT_EQ(me->CountEffect(335), 1);
    me->SetStateWords(0, 0, 0, true);
    EXPECT_EQ(g_isPlayerPoisoned, 0);
    EXPECT_FALSE(me->HasEffect(335));
    m_world.m_player = nullptr;
}

// ---- Status looks

TEST_F(ActorStateTest, StatusLooks) {
    TestActor* a = AddActor(5, 4124);
    // 416: a grey lock that AddArgb leaves alone.
    a->SendMsg(nullptr, AM_SET_STATUS, 416, 1);
    // While the lock is on, this addition must be dropped; otherwise the grey would no longer read
    // 0x404040.
    a->AddArgb(0, 50, 50, 50);
    EXPECT_EQ(a->m_color & 0xFFFFFF, 0x404040u);
    a->SendMsg(nullptr, AM_SET_STATUS, 416, 0);
    EXPECT_EQ(a->m_color & 0xFFFFFF, 0xFFFFFFu);
    // 339 with a value past 10 ends the ten and launches none.
    a->LaunchEffect(760);
    // The 760 launched above gives the message something to end. The value 11 leaves the list
    // empty, whereas 3 brings 760 back.
    a->SendMsg(nullptr, AM_SET_STATUS, 339, 1, 11);
    EXPECT_TRUE(EffectIds(*a).empty());
    a->SendMsg(nullptr, AM_SET_STATUS, 339, 1, 3);
    EXPECT_EQ(EffectIds(*a), std::vector<int>{760});
    // 97 off with 655 twice: 656 twice.
    a->LaunchEffect(655);
    a->LaunchEffect(655);
    a->SendMsg(nullptr, AM_SET_STATUS, 97, 0);
    EXPECT_EQ(a->CountEffect(656), 2);
    EXPECT_FALSE(a->HasEffect(655));
    // 613 off on shown job 4124 stores job 0.
    a->SendMsg(nullptr, AM_SET_STATUS, 613, 0);
    EXPECT_EQ(a->m_job, 0);
    // The stored job depends on the shown one: 4124 falls back to 0, but 4183 to 4001.
    TestActor* b = AddActor(6, 4183);
    b->SendMsg(nullptr, AM_SET_STATUS, 613, 0);
    EXPECT_EQ(b->m_job, 4001);
}

TEST_F(ActorStateTest, AppearingTranslucentAndAGuildFlagTakesItsGuildFromTheAccessories) {
    TestActor* a = AddActor(0, 0);
    ACTOR_INFO info;
    info.id = 9;
    info.job = 722;
    info.accessory2 = 2;
    info.accessory3 = 5;
    info.shield = 3;
    a->SendMsg(nullptr, AM_APPEAR, reinterpret_cast<intptr_t>(&info), 1);
    EXPECT_EQ(a->m_aid, 9u);
    // The message writes into the caller's info as well as the actor: accessory2 becomes the upper
    // 16 bits and accessory3 the lower, so 2 and 5 give 131077. The shield value turns into the
    // emblem version.
    EXPECT_EQ(info.guildId, 2 * 65536 + 5);
    EXPECT_EQ(info.emblemVersion, 3);
    EXPECT_EQ(a->m_guildId, 2 * 65536 + 5);
    EXPECT_EQ(a->m_color, 0x44FFFFFFu);
}

}  // namespace

namespace {

using namespace tol::test;

class NpcStandTest : public ActorTest {};

// A monster that stands without a reaction forgets where the player's homunculus and
// mercenary were sent; one standing with a pet's reaction does not.
TEST_F(NpcStandTest, StandingWithoutAReactionClearsTheCompanionsWalkTargets) {
    int cleared = 0;
    GetActorGameSeam().clearCompanionMoveCells = [&] { ++cleared; };
    CNpc monster;
    monster.m_job = 1002;
    monster.SetState(ACTOR_WALK);
    monster.SetState(ACTOR_STAND);
    EXPECT_EQ(cleared, 1);
    // Walking again lets the second stand start as the first did, so the entry flag is the only
    // difference. The count staying at 1 shows that the seam was not called again.
    monster.SetState(ACTOR_WALK);
    monster.SetEntryFlag(2);
    monster.SetState(ACTOR_STAND);
    EXPECT_EQ(cleared, 1);
}

}  // namespace
