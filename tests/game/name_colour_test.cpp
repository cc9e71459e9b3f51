// The hovered actor's name colour: the service's colours by job and the monster's level
// against the player's.
#include <gtest/gtest.h>

#include "actor/item.h"
#include "game/game_mode.h"
#include "session/session_seams.h"
#include "tests/actor/actor_fixture.h"
#include "tests/support/case_name.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"

namespace {

// Checks the colour, text and place of the name balloons that the game mode shows for actors and
// ground items. A test puts an actor or item into the fixture's world, sets the levels or switches
// it depends on, and only then asks m_mode for the balloon. LevelCase drives the colour test: the
// hovered balloon is compared with the listed colour and the target's with the plain job colour.
// The item and emblem tests reuse the same set-up through GroundItemName.
struct LevelCase {
    const char* label;
    int job, monsterLevel, playerLevel;
    uint32_t colour;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of LevelCase; a
// failure then prints the label instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.label; }

class NameColour : public tol::test::ActorTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // Saved before the next line replaces getJob and before a test sets the player's level.
        m_more.Save(g_session.m_baseLevel, GetSessionActorSeam());
        // The job comes straight from the actor, so the number given to AddActor is the one that
        // decides the colour.
        GetSessionActorSeam().getJob = [](const CGameActor* a) { return a->m_job; };
        m_mode.m_world = &m_world;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // The balloons went with the other windows just above, so m_mode must not keep pointers to
        // them.
        m_mode.m_nameBalloon = m_mode.m_targetNameBalloon = nullptr;
        m_mode.m_world = nullptr;  // the fixture's
        ActorTest::TearDown();
    }
    tol::test::RestoreGuard m_more;
    CGameMode m_mode;
};

TEST_P(NameColour, TheHoveredNameTakesTheLevelColourAndTheTargetsDoesNot) {
    const LevelCase& c = GetParam();
    tol::test::TestActor* actor = AddActor(70, c.job);
    actor->m_level = c.monsterLevel;
    // Both levels have to be in place before ShowNameBalloon, which picks the colour.
    g_session.m_baseLevel = c.playerLevel;
    m_mode.m_nameInfos[70].name = "Poring";
    m_mode.m_actorNames[70] = "Poring";
    m_mode.ShowNameBalloon(actor);
    ASSERT_NE(m_mode.m_nameBalloon, nullptr);
    EXPECT_EQ(m_mode.m_nameBalloon->m_fontColor, c.colour);
    m_mode.ShowTargetNameBalloon(actor);
    ASSERT_NE(m_mode.m_targetNameBalloon, nullptr);
    // Neither level is passed in here, so this expectation stays the same for cases that differ
    // only in level.
    EXPECT_EQ(m_mode.m_targetNameBalloon->m_fontColor, CGameMode::GetNameColour(c.job, 70));
}

// A ground item under the pointer: its name alone, in the item colour, over the item,
// and kept there while the pointer stays on it.
class GroundItemName : public NameColour {};

// A plain TEST_F on a parameterised fixture has no parameter, so the tests of this suite must not
// call GetParam().
TEST_F(GroundItemName, ShowsItsNameOverTheItem) {
    auto* item = new CItem;
    item->m_objectId = 500;
    item->m_name = "Apple: 3 ea";
    item->m_screenX = 100;
    item->m_screenY = 200;
    m_world.m_gameObjectList.push_back(item);
    m_world.m_itemList.push_back(item);
    m_mode.ShowPickName(500);
    UINameBalloonText* balloon = m_mode.m_nameBalloon;
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->GetLines(), std::vector<std::string>{"Apple: 3 ea"});
    EXPECT_EQ(balloon->m_fontColor, 0x95efffu);
    // Under the item on a 640 x 480 screen: 20 pixels down, centred.
    EXPECT_EQ(balloon->GetY(), 220);
    EXPECT_EQ(balloon->GetX(), 100 - balloon->GetWidth() / 2);
    // The next pass follows the item.
    item->m_screenX = 300;
    item->m_screenY = 50;
    m_mode.UpdateCaptions();
    // The same pointer shows the balloon was moved and not made again; its new Y is 50 + 20 = 70.
    EXPECT_EQ(m_mode.m_nameBalloon, balloon);
    EXPECT_EQ(balloon->GetY(), 70);
    EXPECT_EQ(balloon->GetX(), 300 - balloon->GetWidth() / 2);
}

// The emblem beside a guild member's name follows the emblem switch ("/emblem"), not
// the guild notice switch.
TEST_F(GroundItemName, TheEmblemFollowsTheEmblemSwitch) {
    tol::test::RestoreGuard keep{g_session.m_isShowEmblem, g_session.m_showGuildNotice};
    tol::test::TestActor* actor = AddActor(70, 0);
    actor->m_guildId = 12;
    actor->m_emblemVersion = 3;
    m_mode.m_nameInfos[70].name = "Kim";
    m_mode.m_actorNames[70] = "Kim";
    // The two switches are set opposite ways in both halves, so only the emblem switch can explain
    // the change.
    g_session.m_isShowEmblem = 0;
    g_session.m_showGuildNotice = 1;
    m_mode.ShowNameBalloon(actor);
    ASSERT_NE(m_mode.m_nameBalloon, nullptr);
    EXPECT_EQ(m_mode.m_nameBalloon->m_emblemName, "");
    g_session.m_isShowEmblem = 1;
    g_session.m_showGuildNotice = 0;
    m_mode.ShowNameBalloon(actor);
    EXPECT_NE(m_mode.m_nameBalloon->m_emblemName, "");
}

// The cases sit on both sides of each limit: 20 levels above changes the colour and 10 above does
// not, 20 below changes it and 15 below does not. Level 0 counts as unknown, so 90 below still
// keeps the colour, and job 100 keeps its own at 89 below.
INSTANTIATE_TEST_SUITE_P(Levels, NameColour,
                         ::testing::Values(LevelCase{"Monster far above", 1002, 30, 10, 0x0000ff},
                                           LevelCase{"Monster far below", 1002, 5, 25, 0x9b9b9b},
                                           LevelCase{"Monster ten above keeps", 1002, 20, 10, 0xc3c3ff},
                                           LevelCase{"Monster fifteen below keeps", 1002, 10, 25, 0xc3c3ff},
                                           LevelCase{"No level keeps", 1002, 0, 90, 0xc3c3ff},
                                           LevelCase{"An npc has no level colour", 100, 1, 90, 0xf7b895}),
                         tol::test::NameFromLabel(&LevelCase::label));

}  // namespace
