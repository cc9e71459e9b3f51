// The sounds some status looks play, heard in the 3D sound mode: the manhole and the
// blinding sounds come from fixed places at the listener, not from the actor's side.
#include <gtest/gtest.h>

#include <vector>

#include "app/file/res_mgr.h"
#include "tests/actor/actor_fixture.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/positional_sound.h"
#include "tools/wave_writer.h"

namespace {

using namespace tol::test;

class StatusSoundTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        m_restoreSound.Save(g_session.m_playerSkillList);
        const auto wave = tol::tools::WritePcmWave(11025, 1, 16, tol::tools::ToneSamples(11025, 1, 440, 0.02, 9000));
        m_game.write("data/wav/effect/manhole.wav", wave);
        m_game.write("data/wav/effect/_blind.wav", wave);
        StartPositionalSound(m_restoreSound);
        m_me = AddActor(1, 0);  // the own account id of the fixture
        m_me->m_pos = vector3d(100, 0, 200);
        m_world.m_player = m_me;
        m_other = AddActor(300, 1002);
        m_other->m_pos = vector3d(130, 0, 150);  // 30 east and 50 north of the player
    }
    void TearDown() override {
        m_world.m_player = nullptr;
        GetResMgr()->UnloadAll();
        StopPositionalSound();
        ActorTest::TearDown();
    }
    RestoreGuard m_restoreSound;
    GameFolder m_game;
    TestActor* m_me = nullptr;
    TestActor* m_other = nullptr;
};

TEST_F(StatusSoundTest, TheManholeIsHeardAtTheListenerForAnotherActor) {
    m_other->SendMsg(nullptr, AM_SET_STATUS, 422, 1);
    EXPECT_EQ(PositionalSoundPlaces(), (std::vector<std::vector<float>>{{0, 0, 0}}));
}

TEST_F(StatusSoundTest, TheBlindingIsHeardAHundredUnitsAboveTheListener) {
    SkillInfo skill;
    skill.m_skillId = 441;
    skill.m_level = 3;
    g_session.m_playerSkillList.push_back(skill);
    m_me->SendMsg(nullptr, AM_SET_STATUS, 152, 1);
    EXPECT_EQ(PositionalSoundPlaces(), (std::vector<std::vector<float>>{{0, -100, 0}}));
    EXPECT_EQ(EffectIds(*m_me), (std::vector<int>{477, 487}));
}

}  // namespace
