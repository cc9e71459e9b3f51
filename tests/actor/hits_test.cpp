// An attack report: the hits queued on the target (split, spaced, totals), the attacker's
// turn and motion, and the damage digits attached to an actor.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "app/client_info.h"
#include "actor/msg_effect.h"
#include "actor/pc.h"
#include "actor/skill_tables.h"
#include "tests/actor/actor_fixture.h"
#include "tests/support/case_name.h"

namespace {

// The smallest actor that can be listed: its tick runs the base class's ProcessState and passes on
// the result, so nothing of a concrete actor type mixes into these checks.
class PlainActor : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};

class HitsTest : public tol::test::ActorTest {
protected:
    // The new actor goes into two lists: m_gameObjectList, whose objects the world owns, and
    // m_actorList, where actors are found by id. The tests therefore don't delete what Add
    // returns. Job 1002 marks it as no player character; a test that needs one sets m_job to 0
    // afterwards.
    PlainActor* Add(uint32_t aid, const vector3d& pos) {
        auto* a = new PlainActor;
        a->m_aid = aid;
        a->m_job = 1002;
        a->m_pos = pos;
        m_world.m_gameObjectList.push_back(a);
        m_world.m_actorList.push_back(a);
        return a;
    }
    // damage, second damage, type, target, -, count, destX, destY, attack motion, target motion
    static std::vector<int32_t> Report(int damage, int type, uint32_t target, int count, int damage2 = 0) {
        // Index 8, the 432, is the attack motion that the motion speed test overwrites. A
        // destination of -1, -1 goes into every report built here.
        return {damage, damage2, type, static_cast<int32_t>(target), 0, count, -1, -1, 432, 288};
    }
    // The report travels as a bare address in an integer argument, with no length beside it, so
    // the vector must hold all ten values in this order and stay alive during the call.
    static void Play(CGameActor& a, const std::vector<int32_t>& report) {
        a.SendMsg(nullptr, AM_HIT, reinterpret_cast<intptr_t>(report.data()));
    }
    // One queued hit with its due time counted from the first hit of the queue. For a combo,
    // second is the running total up to and including that hit; for a single hit it is 1.
    struct Hit {
        int damage, after, second;
        bool operator==(const Hit&) const = default;
    };
    static std::vector<Hit> Hits(const CGameActor& target) {
        std::vector<Hit> hits;
        // Due times are taken relative to the front of the queue, which keeps the expected values
        // independent of the clock and of any delay before the first hit. With an empty queue the
        // loop body never runs, so front() is not called on an empty list.
        for (const ATTACK_INFO& h : target.m_delayedMsgs)
            hits.push_back({h.damage, h.dueTime - target.m_delayedMsgs.front().dueTime, h.damage2});
        return hits;
    }
    // Keeps the order of m_attachedObjects, which the digit tests rely on to see the units first,
    // and passes over attached objects of other types.
    static std::vector<CMsgEffect*> Digits(const CGameActor& a) {
        std::vector<CMsgEffect*> out;
        for (CGameObject* o : a.m_attachedObjects)
            if (auto* d = dynamic_cast<CMsgEffect*>(o)) out.push_back(d);
        return out;
    }
};

TEST_F(HitsTest, AComboReportQueuesEvenHitsSpacedWithTheirRunningTotals) {
    PlainActor* attacker = Add(5, {0, 0, 0});
    PlainActor* target = Add(6, {10, 0, 0});
    Play(*attacker, Report(100, 8, 6, 3));
    // The split is an integer division: 100 / 3 gives 33 per hit and the remainder of 1 is
    // dropped. The totals add up the hits, not the report, so they end at 99 and not at 100.
    EXPECT_EQ(Hits(*target), (std::vector<Hit>{{33, 0, 33}, {33, 200, 66}, {33, 400, 99}}));
    EXPECT_EQ(attacker->m_targetId, 6u);
    EXPECT_EQ(target->m_delayedMsgs.front().msg, AM_SKILL_DAMAGE2);
}

// A server's damages that add up past an int: the running total stops at its ends.
TEST_F(HitsTest, RunningTotalsPastAnIntStopAtItsEnds) {
    PlainActor* attacker = Add(5, {0, 0, 0});
    attacker->m_job = 0;  // a player character: the second damage follows the hits
    PlainActor* target = Add(6, {10, 0, 0});
    Play(*attacker, Report(2000000000, 8, 6, 2, 2000000000));
    // The 2000000000 is halved into two hits of 1000000000, and the second damage comes as a third
    // hit of its own, 250 after the last. Its total would be 4000000000, which no int holds, so it
    // stays at 2147483647. The halves are 100 apart here, against 200 for the job 1002 attacker
    // above.
    EXPECT_EQ(
        Hits(*target),
        (std::vector<Hit>{{1000000000, 0, 1000000000}, {1000000000, 100, 2000000000}, {2000000000, 350, 2147483647}}));
    // The first report's hits have to go, because Hits measures every time from the front of the
    // queue.
    target->m_delayedMsgs.clear();
    Play(*attacker, Report(-1576850432, 8, 6, 2, -1778384896));
    // The same at the lower end: -1576850432 and -1778384896 add up to -3355235328, which stops at
    // the smallest int. That is written -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus is applied.
    EXPECT_EQ(Hits(*target),
              (std::vector<Hit>{
                  {-788425216, 0, -788425216}, {-788425216, 100, -1576850432}, {-1778384896, 350, -2147483647 - 1}}));
}

// The report's attack motion value sets the speed of the next motion once: 432 is the
// plain speed, a player character with a weapon of type 11 may go slower than it.
TEST_F(HitsTest, TheAttackMotionValueSetsTheMotionSpeedOnce) {
    // The expected factor is the value divided by 432: 216 gives 0.5 and 864 would give 2.0. The
    // last three rows separate the cap from its exception, since only a player character with
    // weapon type 11 keeps the 2.0 while the others stop at 1.0.
    const struct {
        const char* name;
        bool pc;
        int weapon, value;
        float delayFactor;
    } cases[] = {
        {"an actor at half the value", false, 0, 216, 0.5f},
        {"an actor capped at the plain speed", false, 0, 864, 1.0f},
        {"a player character at half the value", true, 0, 216, 0.5f},
        {"a player character capped without type 11", true, 1, 864, 1.0f},
        {"a player character of type 11 past the cap", true, 11, 864, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGameActor* attacker = nullptr;
        if (c.pc) {
            auto* pc = new CPc;
            pc->m_weapon = c.weapon;
            attacker = pc;
        } else {
            attacker = new PlainActor;
        }
        attacker->m_aid = 5;
        m_world.m_gameObjectList.push_back(attacker);
        m_world.m_actorList.push_back(attacker);
        // An attack on itself changes no state, so no motion takes the factor yet.
        std::vector<int32_t> report = Report(10, 0, 5, 1);
        // Replaces the attack motion that Report filled in with 432, which alone would give a
        // factor of 1.
        report[8] = c.value;
        Play(*attacker, report);
        EXPECT_FLOAT_EQ(attacker->m_delayFactor, c.delayFactor);
        if (!c.pc) {
            EXPECT_FLOAT_EQ(attacker->m_attackSpeedFactor, c.delayFactor);
        }
        // Through the world, so its index of actors by id forgets the one deleted.
        m_world.UnlinkActor(attacker);
        // The owning list must let go of the actor before the delete, or the world would keep a
        // dangling pointer. The next case also lists a new actor under the same id 5.
        m_world.m_gameObjectList.remove(attacker);
        delete attacker;
    }
}

// Both reports land as one undivided hit of 80. A count of 40 is out of range even for type 8, the
// combo type, and type 0 takes no notice of its count of 3. The last number is then 1 and not a
// total of 80.
TEST_F(HitsTest, ACountOutsideItsRangeOrOnAPlainAttackIsOne) {
    PlainActor* attacker = Add(5, {0, 0, 0});
    PlainActor* a = Add(6, {10, 0, 0});
    PlainActor* b = Add(7, {10, 0, 0});
    Play(*attacker, Report(80, 8, 6, 40));
    Play(*attacker, Report(80, 0, 7, 3));
    EXPECT_EQ(Hits(*a), (std::vector<Hit>{{80, 0, 1}}));
    EXPECT_EQ(Hits(*b), (std::vector<Hit>{{80, 0, 1}}));
    EXPECT_EQ(b->m_delayedMsgs.front().msg, AM_SKILL_DAMAGE);
}

TEST_F(HitsTest, AVanishedTargetStillTurnsTheAttackerAwayFromThePlayerButQueuesNothing) {
    PlainActor* attacker = Add(5, {0, 0, 0});
    auto* player = new CPlayer;
    player->m_pos = {0, 0, 50};
    m_world.m_gameObjectList.push_back(player);
    m_world.m_player = player;
    // No listed actor has id 99, so there is no target position to face. The attacker takes its
    // direction from m_player instead, at z = 50 while it stands at the origin itself.
    Play(*attacker, Report(50, 0, 99, 1));
    // The point opposite the player lies toward -z.
    EXPECT_NEAR(attacker->m_roty, 0.0f, 0.01f);
    EXPECT_TRUE(player->m_delayedMsgs.empty());
}

// Expected digits in the order they are attached. The offsets are 8 apart and centred on 0: with n
// digits, the one at place i, counted from the units, sits at 4 * (n - 1) - 8 * i. For three
// digits that gives 8, 0 and -8.
struct DigitCase {
    const char* label;
    int damage;
    std::vector<int> frames;  // units first
    std::vector<int> offsets;
};
// GoogleTest finds this by argument lookup and prints the label for a failing case; without it the
// struct would be shown as raw bytes.
void PrintTo(const DigitCase& c, std::ostream* out) { *out << c.label; }

// HitsTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DamageDigits : public HitsTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(DamageDigits, OneAttachedDigitPerDecimalDigitUnitsFirst) {
    PlainActor* a = Add(5, {0, 40, 0});
    a->SendMsg(nullptr, AM_DAMAGE, GetParam().damage, 0xFF0000FF, 14);
    std::vector<int> frames, offsets;
    for (const CMsgEffect* d : Digits(*a)) {
        // m_curMotion holds the decimal digit itself and m_sprShift its sideways offset, so 305
        // reads as frames 5, 0, 3.
        frames.push_back(d->m_curMotion);
        offsets.push_back(d->m_sprShift);
        EXPECT_EQ(d->m_master, a);
        EXPECT_EQ(d->m_color, 0xFF0000FFu);
    }
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_EQ(offsets, GetParam().offsets);
}

// The first two rows are the limits: 1234567 is shown as 999999, and a negative damage as a single
// 0 without a sign. The 0 inside 305 checks that a zero between other digits is still drawn.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamageDigits,
    ::testing::Values(DigitCase{"Above the top is six nines", 1234567, {9, 9, 9, 9, 9, 9}, {20, 12, 4, -4, -12, -20}},
                      DigitCase{"Negative is one zero", -5, {0}, {0}},
                      DigitCase{"Three digits", 305, {5, 0, 3}, {8, 0, -8}}),
    tol::test::NameFromLabel(&DigitCase::label));

TEST_F(HitsTest, ANewNumberOfKind22ReplacesTheLastOneAndOtherKindsPileUp) {
    PlainActor* a = Add(5, {0, 40, 0});
    a->SendMsg(nullptr, AM_DAMAGE, 12, 0, 22);
    a->SendMsg(nullptr, AM_DAMAGE, 7, 0, 22);
    // The 12 put up two digits, and both must be gone once the 7 arrives. The two later numbers of
    // kind 14 remove nothing, neither each other nor the 7, which makes three.
    ASSERT_EQ(Digits(*a).size(), 1u);
    EXPECT_EQ(Digits(*a)[0]->m_curMotion, 7);
    EXPECT_FLOAT_EQ(Digits(*a)[0]->m_zoom, 0.5f);
    a->SendMsg(nullptr, AM_DAMAGE, 3, 0, 14);
    a->SendMsg(nullptr, AM_DAMAGE, 4, 0, 14);
    EXPECT_EQ(Digits(*a).size(), 3u);
    // Every digit left is in the world, which owns it.
    size_t inWorld = 0;
    // Counts digits in the world's own list as well. A replaced digit that was only detached from
    // the actor would still be found here and push the count to 5.
    for (CGameObject* o : m_world.m_gameObjectList) inWorld += dynamic_cast<CMsgEffect*>(o) != nullptr;
    EXPECT_EQ(inWorld, 3u);
}

}  // namespace

namespace {

struct UseCase {
    const char* label;
    int skill, effect, state;
};
void PrintTo(const UseCase& c, std::ostream* out) { *out << c.label; }

class SkillUseMotions : public ::testing::TestWithParam<UseCase> {};

TEST_P(SkillUseMotions, TheSkillGivesItsUseEffectAndState) {
    const SkillMotion m = GetSkillUseMotion(GetParam().skill);
    EXPECT_EQ(m.effectId, GetParam().effect);
    EXPECT_EQ(m.state, GetParam().state);
}

// Skills 2218 and 2221 are the two ends of one range, so a row that left out either boundary would
// show. A state of -1 means the skill leaves the actor's state alone. Skill 1 has no row and gets
// the fallback, effect 16 with state 7.
INSTANTIATE_TEST_SUITE_P(Skills, SkillUseMotions,
                         ::testing::Values(UseCase{"Range start leaves the state", 2218, -1, -1},
                                           UseCase{"Range end", 2221, -1, -1}, UseCase{"Bolt", 19, 12, 7},
                                           UseCase{"Single id", 57, 144, 2}, UseCase{"High id", 8410, 56, 7},
                                           UseCase{"Last row", 8409, 911, 7}, UseCase{"Unlisted", 1, 16, 7}),
                         tol::test::NameFromLabel(&UseCase::label));

class GroundSkillTest : public HitsTest {
protected:
    void SetUp() override {
        HitsTest::SetUp();
        // Saving has to come before the seam is overwritten below, because the launcher lambda
        // captures this fixture and must not stay installed after it. The two globals are saved
        // for the test that changes them.
        m_more.Save(GetPlayerGameSeam(), g_serviceType, g_mapFlag15);
        // Giving each effect its own id as duration makes the expected lives easy to work out: a
        // launcher's life is the duration plus 10, so effect 30 lives for 40.
        GetActorEffectSeam().effectDuration = [](int id) { return id; };
        GetPlayerGameSeam().makeEffectLauncher = [this](const vector3d& at, int id, int life, int) {
            launchers.push_back({id, life});
            where = at;
        };
    }
    // The handler gets the address of this local array, ordered skill, an unused 0, cell x, cell
    // y, level.
    static void Ground(CGameActor& a, int skill, int x, int y, int level = 1) {
        const int32_t report[5] = {skill, 0, x, y, level};
        a.SendMsg(nullptr, AM_SKILL_GROUND, reinterpret_cast<intptr_t>(report));
    }
    struct Launcher {
        int id, life;
        bool operator==(const Launcher&) const = default;
    };
    tol::test::RestoreGuard m_more;
    std::vector<Launcher> launchers;
    vector3d where{};
};

TEST_F(GroundSkillTest, AGroundSkillFacesItsCellTakesItsStateAndLeavesItsEffectThere) {
    PlainActor* caster = Add(5, {0, 0, 0});
    Ground(*caster, 21, 3, 4);
    EXPECT_EQ(launchers, (std::vector<Launcher>{{30, 40}}));
    float x = 0, z = 0;
    // The launcher is placed in world coordinates, so the expected point is converted from the
    // same cell (3, 4) that the report named.
    actor::CellToWorld(3, 4, x, z);
    EXPECT_FLOAT_EQ(where.x, x);
    EXPECT_FLOAT_EQ(where.z, z);
    EXPECT_EQ(caster->m_stateId, 7);
    EXPECT_EQ(caster->m_targetId, 0u);
}

TEST_F(GroundSkillTest, StormGustOfTheFlaggedMapTakesTheOtherEffectWithItsOwnLife) {
    PlainActor* caster = Add(5, {0, 0, 0});
    Ground(*caster, 89, 3, 4);
    g_serviceType = ServiceType::Korea;
    g_mapFlag15 = 1;
    Ground(*caster, 89, 3, 4);
    // The same skill gives effect 89 before the two globals are set and 708 after. The life is 99
    // both times, which is 89 + 10: the replacement keeps the duration of effect 89, where its own
    // id would have given 718.
    EXPECT_EQ(launchers, (std::vector<Launcher>{{89, 99}, {708, 99}}));
    launchers.clear();
    Ground(*caster, 478, 3, 4, 10);
    EXPECT_EQ(launchers, (std::vector<Launcher>{{499, 509}}));
}

}  // namespace

namespace {

// An effect that keeps the messages it was given.
class RecordingEffect : public CScriptedEffect {
public:
    int SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) override {
        // The message is noted first and then handled by CTolEffect, so an effect still changes as
        // usual, its m_offset for instance. The call names CTolEffect directly and so skips any
        // handling in CScriptedEffect.
        got.push_back({msg, a1});
        return CTolEffect::SendMsg(sender, msg, a1, a2, a3);
    }
    std::vector<std::pair<int, intptr_t>> got;
};

class SkillHitTest : public HitsTest {
protected:
    void SetUp() override {
        HitsTest::SetUp();
        // Every effect made through the seam is a RecordingEffect, whatever its id. The
        // static_cast in Effect depends on that.
        GetActorEffectSeam().makeEffect = [](int) { return new RecordingEffect; };
    }
    static RecordingEffect* Effect(const CAbleToMakeEffect& a, int id) {
        for (CTolEffect* e : a.m_effectList)
            if (e && e->m_effectId == id) return static_cast<RecordingEffect*>(e);
        return nullptr;
    }
    static bool Got(const RecordingEffect* e, int msg) {
        // A missing effect counts as not having got the message, so the test fails at its
        // expectation instead of reading through null.
        return e && std::any_of(e->got.begin(), e->got.end(), [msg](const auto& m) { return m.first == msg; });
    }
    // skill, damage, type, target, -, level, count, destX, destY, attack motion, target motion
    static void OnTarget(CGameActor& a, int skill, int damage, int type, uint32_t target, int count, int level = 5) {
        // The layout differs from the plain attack report: the skill comes first, which moves the
        // damage to index 1, and a level stands before the count, which moves the count to 6 and
        // the attack motion to 9.
        const int32_t report[11] = {skill, damage, type, static_cast<int32_t>(target), 0, level, count, -1,
                                    -1,    432,    288};
        a.SendMsg(nullptr, AM_SKILL_TARGET, reinterpret_cast<intptr_t>(report));
    }
};

TEST_F(SkillHitTest, ASkillsHitEffectsGoToTheirActorsMovedOrLevelledAsListed) {
    PlainActor* caster = Add(5, {0, 0, 0});
    PlainActor* target = Add(6, {30, 0, 0});
    LaunchSkillUseEffects(14, 3, caster, target);
    RecordingEffect* cold = Effect(*target, 26);
    ASSERT_NE(cold, nullptr);
    EXPECT_EQ(cold->got.front(), (std::pair<int, intptr_t>{AM_EFFECT_LEVEL, 3}));
    LaunchSkillUseEffects(59, 1, caster, target);
    EXPECT_TRUE(Got(Effect(*caster, 80), AM_SETPOS));
    EXPECT_TRUE(Got(Effect(*caster, 151), AM_SETPOS));
    // Only once while the caster carries it.
    LaunchSkillUseEffects(2280, 1, caster, target);
    LaunchSkillUseEffects(2280, 1, caster, target);
    // Three effects: 80 and 151 from skill 59, and a single one from skill 2280 although it was
    // launched twice.
    EXPECT_EQ(EffectIds(*caster).size(), 3u);
    LaunchSkillUseEffects(8009, 2, caster, target);
    EXPECT_NE(Effect(*target, 566), nullptr);
    LaunchSkillUseEffects(14, 1, caster, nullptr);
    LaunchSkillUseEffects(1, 1, caster, target);
    // Only 26 and 566 are on the target. Skill 14 without a target and skill 1, which lists no
    // effect here, have added nothing to it.
    EXPECT_EQ(EffectIds(*target).size(), 2u);
}

TEST_F(SkillHitTest, AnEffectThatFollowsTheTargetGetsItsIdInTheTargetVector) {
    PlainActor* caster = Add(5, {0, 0, 0});
    PlainActor* target = Add(6, {30, 0, 40});
    const struct { int skill, effectId; } cases[] = {{469, 553}, {540, 621}, {2037, 769}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        LaunchSkillUseEffects(c.skill, 4, caster, target);
        RecordingEffect* e = Effect(*caster, c.effectId);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(Got(e, AM_SETPOS));
        EXPECT_FLOAT_EQ(e->m_offset.y, 6.0f);
        // The caster stands at the origin, so the vector to the target equals the target's own x
        // and z. Its y is 6 although both actors stand at height 0.
        EXPECT_FLOAT_EQ(e->m_offset.x, 30.0f);
        EXPECT_FLOAT_EQ(e->m_offset.z, 40.0f);
    }
    // For effect 621 the level comes last, after the position. Effect 26 in the test above gets
    // its level as the first message.
    EXPECT_EQ(Effect(*caster, 621)->got.back(), (std::pair<int, intptr_t>{AM_EFFECT_LEVEL, 4}));
}

TEST_F(SkillHitTest, AMultiHitSkillQueuesItsHitsWithRunningTotalsAndThePlainOneOne) {
    PlainActor* caster = Add(5, {0, 0, 0});
    PlainActor* target = Add(6, {30, 0, 0});
    OnTarget(*caster, 5, 90, 8, 6, 3);
    ASSERT_EQ(target->m_delayedMsgs.size(), 3u);
    std::vector<int> totals, gaps;
    for (const ATTACK_INFO& h : target->m_delayedMsgs) {
        totals.push_back(h.damage2);
        gaps.push_back(h.dueTime - target->m_delayedMsgs.front().dueTime);
        EXPECT_EQ(h.damage, 30);
    }
    EXPECT_EQ(totals, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(gaps, (std::vector<int>{0, 200, 400}));
    EXPECT_EQ(caster->m_stateId, 2);  // the skill's use state
    EXPECT_EQ(caster->m_targetId, 6u);

    target->m_delayedMsgs.clear();
    // A report of type 7 queues nothing at all, although its damage is 90. Type 5 with skill 28,
    // next, queues one flash hit whose second value equals the level sent, 4.
    OnTarget(*caster, 5, 90, 7, 6, 1);
    EXPECT_TRUE(target->m_delayedMsgs.empty());
    OnTarget(*caster, 28, 40, 5, 6, 1, 4);
    ASSERT_EQ(target->m_delayedMsgs.size(), 1u);
    EXPECT_EQ(target->m_delayedMsgs.front().msg, AM_SKILL_DAMAGE_FLASH);
    EXPECT_EQ(target->m_delayedMsgs.front().damage2, 4);
}

}  // namespace

namespace {

TEST(StateIcons, EachGroupNamesItsIconsAndTheElementalJobsTakeTheirOwn) {
    // 프레임런쳐 and 무게50이상 in code page 949.
    const std::string flame = "effect\\\307\301\267\271\300\323\267\261\303\304.tga";
    ASSERT_NE(GetStateIconTexture(90, 0, 0), nullptr);
    EXPECT_EQ(GetStateIconTexture(90, 0, 4008), flame);
    EXPECT_STREQ(GetStateIconTexture(90, 0, 4047), "effect\\i_p_FIRE.tga");
    EXPECT_STREQ(GetStateIconTexture(248, 0, 0), "effect\\gogi.tga");
    EXPECT_STREQ(GetStateIconTexture(92, 1, 4046), "effect\\i_p_WIND.tga");
    EXPECT_STREQ(GetStateIconTexture(357, 2, 0), "effect\\wolfmount.tga");
    // An id has an icon only within its group, the second argument: 90 has one in group 0 but none
    // in group 1, while 9 has none in group 0 but one in group 3. Where there is none the result
    // is null.
    EXPECT_EQ(GetStateIconTexture(90, 1, 0), nullptr);
    EXPECT_EQ(GetStateIconTexture(9, 0, 0), nullptr);
    EXPECT_NE(GetStateIconTexture(9, 3, 0), nullptr);
    EXPECT_EQ(std::string(GetStateIconTexture(35, 0, 0)),
              "effect\\\271\253\260\324"
              "50"
              "\300\314\273\363.tga");
}

}  // namespace

namespace {

TEST(SkillCastMotions, TheCastEffectFollowsTheElementOrTheCastersJob) {
    // Skill 9 follows the element: 3 gives effect 55, while 0 and 7 both give 12. For skill 271
    // the element stays at 2 and only the job changes, which turns 328 into 510.
    EXPECT_EQ(GetSkillCastMotion(9, 3, 0).effectId, 55);
    EXPECT_EQ(GetSkillCastMotion(9, 3, 0).state, 8);
    EXPECT_EQ(GetSkillCastMotion(9, 0, 0).effectId, 12);
    EXPECT_EQ(GetSkillCastMotion(9, 7, 0).effectId, 12);
    EXPECT_EQ(GetSkillCastMotion(271, 2, 4015).effectId, 328);
    EXPECT_EQ(GetSkillCastMotion(271, 2, 4016).effectId, 510);
    EXPECT_EQ(GetSkillCastMotion(2241, 1, 0).state, -1);
    EXPECT_EQ(GetSkillCastMotion(2383, 1, 0).effectId, 441);
    EXPECT_EQ(GetSkillCastMotion(2383, 1, 0).state, 16);
    EXPECT_EQ(GetSkillCastMotion(3, 1, 0).effectId, 16);
    EXPECT_EQ(GetSkillCastMotion(3, 1, 0).state, 8);
}

}  // namespace
