// The game mode's object factories: what each puts into the world's object list and
// how it starts it; the emblem window's rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/granny_actor.h"
#include "actor/mercenary_ai.h"
#include "actor/msg_effect.h"
#include "actor/npc.h"
#include "actor/projectiles.h"
#include "actor/small_objects.h"
#include "app/lua_bridge.h"
#include "game/game_factories.h"
#include "game/game_mode.h"
#include "tests/actor/actor_fixture.h"
#include "tests/support/case_name.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::TestActor;

// Calls the game mode's factories against the fixture's world and checks what they leave there.
// Objects<T>() picks the results out of the world's object list by dynamic type, so a test sees
// both that an object was added and how it was started. The window tests instead check the
// returned window and the actor's pointer to it, and the last test follows a command to the
// companions' message queues. MsgEffectLooks needs no world, as it tests a plain lookup.
class ObjectFactoryTest : public tol::test::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        m_more.Save(g_luaBridge);
        // With no Lua bridge there is no emotion script, which the emotion check below relies on
        // to get action 0.
        g_luaBridge = nullptr;
        m_mode.m_world = &m_world;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // m_mode is destroyed only after TearDown, so it lets go of the world here first.
        m_mode.m_world = nullptr;  // the fixture's
        ActorTest::TearDown();
    }
    // Keeps the order of the world's list, which the digit test depends on, and also matches
    // classes derived from T. The pointers are borrowed, and the vector is a snapshot: call it
    // again after adding objects.
    template <class T>
    std::vector<T*> Objects() const {
        std::vector<T*> out;
        for (CGameObject* o : m_world.m_gameObjectList)
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }

    tol::test::RestoreGuard m_more;
    CGameMode m_mode;
};

struct NumCase {
    const char* label;
    int number;
    std::vector<int> digits;  // ones first
    // The m_sprShift of each digit, in the same order as digits. They are 8 apart and centred on
    // 0, so n digits start at 4 * (n - 1): three digits give 8, 0, -8.
    std::vector<int> offsets;
};
void PrintTo(const NumCase& c, std::ostream* out) { *out << c.label; }

class NumEffectDigits : public ObjectFactoryTest, public ::testing::WithParamInterface<NumCase> {};

TEST_P(NumEffectDigits, OneDigitObjectPerDecimalDigitOnesFirst) {
    // The 3 must reach every digit object as m_value, whatever the number is.
    m_mode.MakeNumEffect({0, 50, 0}, GetParam().number, 3, 0xFF00FF00u);
    std::vector<int> digits, offsets;
    for (const CNumEffect* d : Objects<CNumEffect>()) {
        digits.push_back(d->m_curMotion);
        offsets.push_back(d->m_sprShift);
        EXPECT_EQ(d->m_value, 3);
    }
    EXPECT_EQ(digits, GetParam().digits);
    EXPECT_EQ(offsets, GetParam().offsets);
}

// 12345 becomes 9999 and so four nines, while -7 becomes 0 and still shows one digit. 100 keeps
// its two zeros, and 42 gives 2 before 4.
INSTANTIATE_TEST_SUITE_P(Numbers, NumEffectDigits,
                         ::testing::Values(NumCase{"Above 9999 is clamped", 12345, {9, 9, 9, 9}, {12, 4, -4, -12}},
                                           NumCase{"Negative is zero", -7, {0}, {0}},
                                           NumCase{"One hundred", 100, {0, 0, 1}, {8, 0, -8}},
                                           NumCase{"Two digits", 42, {2, 4}, {4, -4}}),
                         tol::test::NameFromLabel(&NumCase::label));

struct LookCase {
    const char* label;
    int kind;
    // Kept apart because the two files can differ: a baby's falcon uses the ordinary falcon sprite
    // with an act of its own.
    std::string spr, act;
    int type, action;
};
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.label; }

class MsgEffectLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(MsgEffectLooks, TheKindPicksSpriteTypeAndAction) {
    const MsgEffectLook look = GetMsgEffectLook(GetParam().kind);
    EXPECT_EQ(look.spr, GetParam().spr);
    EXPECT_EQ(look.act, GetParam().act);
    EXPECT_EQ(look.type, GetParam().type);
    EXPECT_EQ(look.action, GetParam().action);
}

// 이팩트\ , 매, 베이비, 손수레, 몬스터\ and 워그 in code page 949.
const std::string kFx = "\300\314\306\321\306\256\\";
// Octal escapes keep these bytes the same whatever encoding the compiler assumes for the source.
const std::string kFalcon = "\270\305";
const std::string kBaby = "\272\243\300\314\272\361";
const std::string kCart = "\274\325\274\366\267\271";
// Ends in the path separator, as kFx does, so a file name is appended directly; the other names
// are pieces of file names.
const std::string kMonster = "\270\363\275\272\305\315\\";
const std::string kWarg = "\277\366\261\327";

// Kind 50 lies past the last known kind and must give the same look as the plain message, kind 15.
// Kind 22 has its own sprite but shares msg.act, and is told apart there by action 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MsgEffectLooks,
    ::testing::Values(LookCase{"Mvp", 0, kFx + "mvp.spr", kFx + "mvp.act", 2, 0},
                      LookCase{"Stun", 8, kFx + "Status-stun.spr", kFx + "Status-stun.act", 9, 0},
                      LookCase{"Plain message", 15, kFx + "msg.spr", kFx + "msg.act", 0, 0},
                      LookCase{"Kind above 42", 50, kFx + "msg.spr", kFx + "msg.act", 0, 0},
                      LookCase{"Third cart", 18, kFx + kCart + "3.spr", kFx + kCart + "3.act", 3, 0},
                      LookCase{"Blue balloon", 22, kFx + "bluemsg.spr", kFx + "msg.act", 25, 2},
                      LookCase{"Baby falcon", 24, kFx + kFalcon + ".spr", kFx + kBaby + kFalcon + ".act", 18, 0},
                      LookCase{"Baby fourth cart", 29, kFx + kCart + "4.spr", kFx + kBaby + kCart + "4.act", 3, 0},
                      LookCase{"Cursor has no folder", 31, "cursors.spr", "cursors.act", 26, 10},
                      LookCase{"Second emotion pair", 39, kFx + "emotion.spr", kFx + "emotion.act", 29, 83},
                      LookCase{"Baby warg", 42, kMonster + kWarg + ".spr", kMonster + kBaby + kWarg + ".act", 31, 0}),
    tol::test::NameFromLabel(&LookCase::label));

TEST_F(ObjectFactoryTest, MessageEffectsGoIntoTheWorldWithTheirKindAndStartAction) {
    // The number passed is not the kind: 9 gives kind 10, with base action 10.
    CGameObject* mvp = m_mode.MakeMsgEffect(9, {1, 2, 3}, 44);
    ASSERT_NE(mvp, nullptr);
    auto* effect = dynamic_cast<CMsgEffect*>(mvp);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_kind, 10);
    EXPECT_EQ(effect->m_masterId, 44);
    EXPECT_EQ(effect->m_baseAction, 10);
    // The effect is placed 20 off the given height, so 2 becomes -18.
    EXPECT_FLOAT_EQ(effect->m_pos.y, 2.0f - 20.0f);

    auto* balloon = dynamic_cast<CMsgEffect*>(m_mode.MakeMsgBalloon({0, 30, 0}, 0x80FFEE00u, 44));
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_kind, 13);
    EXPECT_EQ(balloon->m_color, 0x80FFEE00u);

    // Without the emotion script the act's first action is shown.
    auto* emotion = dynamic_cast<CMsgEffect*>(m_mode.MakeEmotion({0, 0, 0}, 5, 44));
    ASSERT_NE(emotion, nullptr);
    EXPECT_EQ(emotion->m_kind, 1);
    EXPECT_EQ(emotion->m_baseAction, 0);
    // One object for each of the three calls, so none was added twice or left out.
    EXPECT_EQ(Objects<CMsgEffect>().size(), 3u);

    // Without a world there is nowhere to put the effect, and the factory returns null.
    m_mode.m_world = nullptr;
    EXPECT_EQ(m_mode.MakeMsgEffect(0, {0, 0, 0}, 1), nullptr);
}

TEST_F(ObjectFactoryTest, AProjectileNeedsATargetAndTheOtherFactoriesAddTheirObject) {
    // Target 0 means no target, so nothing is added.
    m_mode.LaunchProjectile({0, 0, 0}, 0, 0, 1410);
    EXPECT_TRUE(Objects<CArrowEffect>().empty());
    // The actor serves twice: as the target of the next projectile, and as the place where the
    // monster attack effect appears, at x = 100.
    AddActor(9, 1002)->m_pos = {100, 0, 0};
    m_mode.LaunchProjectile({0, 0, 0}, 9, 2.0f, 1410);
    ASSERT_EQ(Objects<CArrowEffect>().size(), 1u);
    EXPECT_EQ(Objects<CArrowEffect>()[0]->m_targetAid, 9u);
    EXPECT_FLOAT_EQ(Objects<CArrowEffect>()[0]->m_startDelay, 2.0f);
    // An arrow flies between two points, so unlike the projectile it needs no target actor; it is
    // the second CArrowEffect in the list.
    m_mode.LaunchArrow({0, 0, 0}, {10, 0, 0}, 0);
    EXPECT_EQ(Objects<CArrowEffect>().size(), 2u);

    // Job 1068 selects this effect class, and the position is taken from actor 9 because none is
    // passed.
    m_mode.MakeMonsterAttackEffect(9, 1068, 0);
    ASSERT_EQ(Objects<CMandraAttackEffect>().size(), 1u);
    EXPECT_FLOAT_EQ(Objects<CMandraAttackEffect>()[0]->m_pos.x, 100.0f);

    m_mode.MakeCorpse(1, 2, 3, nullptr, nullptr, 64, 2, 90.0f);
    ASSERT_EQ(Objects<CCorpse>().size(), 1u);
    EXPECT_EQ(Objects<CCorpse>()[0]->m_baseAction, 64);
    m_mode.MakeBlowEffect(1, 2, 3);
    EXPECT_EQ(Objects<CBlowEffect>().size(), 1u);
    CGameObject* launcher = m_mode.MakeEffectLauncher({0, 0, 0}, 372, 0, 0);
    // Has to be an ASSERT, since the static_cast on the next line relies on the type.
    ASSERT_NE(dynamic_cast<CDummyEffectLauncher*>(launcher), nullptr);
    EXPECT_EQ(EffectIds(*static_cast<CDummyEffectLauncher*>(launcher)), std::vector<int>{372});
}

TEST_F(ObjectFactoryTest, TheEmblemWindowIsMadeOnceAndNotForNoGuildOrAConcealedActor) {
    TestActor* actor = AddActor(9, 1002);
    // Guild id 0 means no guild, so no window is made even though the actor is visible.
    EXPECT_EQ(m_mode.MakeEmblemWnd(actor, 0, 1), nullptr);
    actor->m_effectState = 0x40;  // concealed
    EXPECT_EQ(m_mode.MakeEmblemWnd(actor, 7, 1), nullptr);
    actor->m_effectState = 0;
    UIWindow* emblem = m_mode.MakeEmblemWnd(actor, 7, 1);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(actor->m_emblemWnd, emblem);
    // The pointer on the actor blocks a second window. Null therefore does not mean the actor has
    // no emblem window, and the one it has stays untouched.
    EXPECT_EQ(m_mode.MakeEmblemWnd(actor, 7, 1), nullptr);
    EXPECT_EQ(actor->m_emblemWnd, emblem);
    actor->m_emblemWnd = nullptr;  // the window manager's, removed with the others
}

TEST_F(ObjectFactoryTest, TheSideMarkerIsMadeOnceAndNotOverAConcealedActor) {
    TestActor* actor = AddActor(9, 1002);
    actor->m_effectState = 0x40;  // concealed
    EXPECT_EQ(m_mode.MakeWordDisplayWnd(actor), nullptr);
    actor->m_effectState = 0;
    UIWindow* marker = m_mode.MakeWordDisplayWnd(actor);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(actor->m_wordWnd, marker);
    // The same rule as for the emblem, but held by m_wordWnd, so each kind of window is limited on
    // its own.
    EXPECT_EQ(m_mode.MakeWordDisplayWnd(actor), nullptr);
    actor->m_wordWnd = nullptr;  // the window manager's, removed with the others
}

TEST_F(ObjectFactoryTest, AJobNamedByAModelFileBecomesAModelActorAndLeavesAModelCorpse) {
    m_more.Save(g_session.m_jobNames);
    // The table is indexed by job, so it must reach past 1290; every other job gets a name that is
    // no model file.
    g_session.m_jobNames.assign(1300, "poring");
    g_session.m_jobNames[1290] = "mob_a.gr2";
    // The caller owns what CreateNpc returns, so the test frees it, unlike the objects the Make
    // functions put into the world.
    std::unique_ptr<CGameActor> model(m_mode.CreateNpc(1290));
    auto* granny = dynamic_cast<C3dGrannyGameActor*>(model.get());
    ASSERT_NE(granny, nullptr);
    EXPECT_STREQ(granny->m_modelName, "mob_a.gr2");
    // Job 1002 is named "poring" in the table, so it takes the ordinary CNpc path.
    std::unique_ptr<CGameActor> npc(m_mode.CreateNpc(1002));
    EXPECT_NE(dynamic_cast<CNpc*>(npc.get()), nullptr);

    m_mode.MakeGrannyCorpse(1, 2, 3, 45.0f, "mob_a.gr2");
    ASSERT_EQ(Objects<CGrannyCorpse3d>().size(), 1u);
    EXPECT_FLOAT_EQ(Objects<CGrannyCorpse3d>()[0]->m_angle, 45.0f);
    EXPECT_EQ(Objects<CGrannyCorpse3d>()[0]->m_modelName, "mob_a.gr2");
}

TEST_F(ObjectFactoryTest, TheOwnersCommandNineReachesOnlyACompanionWithItsAi) {
    m_more.Save(g_session.m_homunId, g_session.m_mercId);
    // These ids must match those given to AddActor below, as the session's ids are what lead to
    // the companions.
    g_session.m_homunId = 77;
    g_session.m_mercId = 88;
    TestActor* homun = AddActor(77, 6001);
    TestActor* merc = AddActor(88, 6017);
    // Only the homunculus gets an AI. The mercenary is present in the world as well, so the
    // missing AI is the only reason its command is not delivered.
    CMercenaryAI host(CMercenaryAI::HOMUNCULUS);
    homun->m_homunAI = &host;
    m_mode.SendMsg(MM_HOMUN_AI_MESSAGE);
    m_mode.SendCompanionAiCommand(1);
    // The first value of a message is the command number; 0 in the mercenary's means that nothing
    // was queued.
    EXPECT_EQ((*homun->GetAiMsg(0))[0], 9);
    EXPECT_EQ((*merc->GetAiMsg(1))[0], 0) << "the mercenary has no AI";
    // The AI is a local that dies at the end of this test, before TearDown, so the actor must not
    // keep pointing at it.
    homun->m_homunAI = nullptr;  // the test's
}

}  // namespace
