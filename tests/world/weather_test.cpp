// Map weather and ambience: the weather list and its launches on the player, the
// launch rule, darkening and recovery, blinking and the light colour.
#include "tests/world/world_fixture.h"
#include "effect/scripts/scripted_effect.h"

#include "actor/actor_msg.h"
#include "actor/actor_seams.h"

#include <algorithm>

namespace {

using namespace tol::test;

class WeatherTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Plain effect objects in the world's list, which ticks them to their end.
        m_restore.Save(GetActorEffectSeam(), GetActorGameSeam());
        GetActorEffectSeam().makeEffect = [](int) { return new CScriptedEffect; };
        GetActorGameSeam().world = [this] { return &m_world; };
        g_weather = CWeather();
        m_world.MakePlayer();
        // The player's permanent aura is not one of the weather's launches.
        m_world.GetPlayer()->SendMsg(nullptr, AM_END_EFFECT, 164);
        // Once the world deletes it, a new effect may take its place in memory.
        m_world.GetPlayer()->m_auraEffect = nullptr;
        g_weather.SetWorld(&m_world);
    }
    void TearDown() override {
        g_weather.SetWorld(nullptr);
        m_world.Exit();
        WorldTest::TearDown();
    }
    // The weather's launches on the player (not the player's own permanent aura).
    std::vector<int> Launched() const {
        std::vector<int> ids;
        const CPlayer* player = m_world.GetPlayer();
        for (const CTolEffect* e : player->m_effectList)
            if (e && e != player->m_auraEffect) ids.push_back(e->m_effectId);
        return ids;
    }
    RestoreGuard m_restore;
    CWorld m_world;
};

TEST_F(WeatherTest, EveryMatchingLineOfTheMapLaunches) {
    g_weather.AddMapWeather("snowy.rsw", "snow");
    g_weather.AddMapWeather("other.rsw", "sakura");
    g_weather.AddMapWeather("snowy.rsw", "snow");
    g_weather.AddMapWeather("snowy.rsw", "rain");
    g_weather.OnMapChange("snowy.rsw", false);
    EXPECT_TRUE(Launched().empty()) << "effects off";
    // The second snow sees the first with more than 300 frames left.
    g_weather.OnMapChange("snowy.rsw", true);
    EXPECT_EQ(Launched(), (std::vector<int>{162, 162}));
    EXPECT_EQ(g_weather.m_curEffect, m_world.GetPlayer()->m_effectList.back());
    g_weather.OnMapChange("snowy", true);  // the name as given, extension included
    EXPECT_EQ(Launched().size(), 2u);
    g_weather.OnMapChange("other.rsw", true);
    EXPECT_EQ(Launched().back(), 163);
}

TEST_F(WeatherTest, AnEffectEndingSoonBlocksTheNextLaunchUntilItIsGone) {
    g_weather.LaunchSnow();
    ASSERT_NE(g_weather.m_curEffect, nullptr);
    CTolEffect* snow = g_weather.m_curEffect;
    m_world.Process();
    m_world.Process();
    g_weather.ExtendEffect();
    EXPECT_EQ(snow->m_duration, snow->m_frame + 300);
    g_weather.LaunchSnow();
    EXPECT_EQ(Launched().size(), 1u);
    for (int i = 0; i < 299; ++i) m_world.Process();
    g_weather.Process();
    EXPECT_EQ(g_weather.m_curEffect, snow);
    g_weather.LaunchSnow();
    EXPECT_EQ(Launched().size(), 1u);
    m_world.Process();  // its 300th frame: it ends
    EXPECT_TRUE(Launched().empty());
    g_weather.Process();
    EXPECT_EQ(g_weather.m_curEffect, nullptr);
    g_weather.LaunchSnow();
    EXPECT_EQ(Launched(), std::vector<int>{162});
}

TEST_F(WeatherTest, FireworksLaunchPastTheRuleAndSetNoCurrentEffect) {
    g_weather.AddMapWeather("fest.rsw", "pokjuk");
    g_weather.OnMapChange("fest.rsw", true);
    const std::vector<int> ids = Launched();
    ASSERT_EQ(ids.size(), 161u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 301), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 297), 160);
    EXPECT_EQ(g_weather.m_curEffect, nullptr);
    EXPECT_EQ(g_weather.m_effectOwner, m_world.m_player);
}

TEST_F(WeatherTest, AmbientTypesByTheirLowByte) {
    g_weather.LaunchAmbient(3);
    EXPECT_EQ(Launched(), std::vector<int>{515});
    CTolEffect* current = g_weather.m_curEffect;
    g_weather.LaunchAmbient(6);
    g_weather.LaunchAmbient(10);
    EXPECT_EQ(Launched().size(), 1u);
    EXPECT_EQ(g_weather.m_curEffect, current);
    g_weather.LaunchAmbient(0x109);
    EXPECT_EQ(Launched().back(), 945);
    g_weather.ForgetEffect();
    EXPECT_EQ(g_weather.m_curEffect, nullptr);
}

TEST_F(WeatherTest, LaunchesNeedThePlayer) {
    g_weather.SetWorld(nullptr);
    g_weather.LaunchSnow();
    g_weather.LaunchFireworks();
    EXPECT_TRUE(Launched().empty());
    g_weather.SetWorld(&m_world);
    g_weather.LaunchSakura();
    ASSERT_NE(g_weather.m_curEffect, nullptr);
    // The player goes with the map's objects: its effects are never read again.
    m_world.ClearLists();
    // The new player makes no aura here, so no new effect can take the old one's address.
    GetActorEffectSeam().makeEffect = [](int) -> CTolEffect* { return nullptr; };
    m_world.MakePlayer();
    // (Its aura could take the freed effect's address and pass for it.)
    m_world.GetPlayer()->SendMsg(nullptr, AM_END_EFFECT, 164);
    g_weather.ExtendEffect();
    g_weather.Process();
    EXPECT_EQ(g_weather.m_curEffect, nullptr);
}

TEST_F(WeatherTest, DarkeningLowersRedAndGreenToAHalfThenRecovers) {
    g_weather.SetWorldColors({1, 1, 1}, {0, 0, 0});
    g_weather.StartDarken();
    for (int i = 0; i < 100; ++i) g_weather.Process();
    EXPECT_NEAR(g_weather.m_tint.x, 0.5f, 0.006f);
    EXPECT_NEAR(g_weather.m_tint.y, 0.5f, 0.006f);
    EXPECT_EQ(g_weather.m_tint.z, 1.0f);
    for (int i = 0; i < 5; ++i) g_weather.Process();
    const float red = g_weather.m_tint.x;
    for (int i = 0; i < 50; ++i) g_weather.Process();
    EXPECT_EQ(g_weather.m_tint.x, red) << "it stays there";
    EXPECT_LE(red, 0.5f);
    EXPECT_FLOAT_EQ(g_weather.m_light.x, red);
    g_weather.StopDarken();
    g_weather.Process();
    EXPECT_FLOAT_EQ(g_weather.m_tint.x, red + 0.005f);
    for (int i = 0; i < 200; ++i) g_weather.Process();
    EXPECT_GE(g_weather.m_tint.x, 1.0f);
    EXPECT_LT(g_weather.m_tint.x, 1.006f);
}

TEST_F(WeatherTest, RecoveryStopsAtTheWorldsDiffuse) {
    g_weather.SetWorldColors({0.6f, 0.8f, 1.0f}, {0.5f, 0.0f, 0.0f});
    g_weather.m_tint = {0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 300; ++i) g_weather.Process();
    EXPECT_NEAR(g_weather.m_tint.x, 0.6f, 0.006f);
    EXPECT_NEAR(g_weather.m_tint.y, 0.8f, 0.006f);
    EXPECT_NEAR(g_weather.m_tint.z, 1.0f, 0.006f);
    // 1 - (1 - base) (1 - tint)
    EXPECT_FLOAT_EQ(g_weather.m_light.x, 1.0f - 0.5f * (1.0f - g_weather.m_tint.x));
    EXPECT_FLOAT_EQ(g_weather.m_light.y, g_weather.m_tint.y);
}

TEST_F(WeatherTest, BlinkFlipsEveryThreePassesAndTurnsTheLight) {
    EXPECT_TRUE(Near(g_weather.GetLightDirection(), {0, -1000, 0}, 0.01f));
    g_weather.StartBlink();
    std::vector<float> reds;
    for (int i = 0; i < 7; ++i) {
        g_weather.Process();
        reds.push_back(g_weather.m_tint.x);
    }
    // Counter 1, 2: 0 / 3 even; 3, 4, 5: odd; 6, 7: even again.
    EXPECT_EQ(reds, (std::vector<float>{0.2f, 0.2f, 1.0f, 1.0f, 1.0f, 0.2f, 0.2f}));
    g_weather.m_blinkCounter = 720;  // (720 >> 3) + 90 = 180 degrees
    EXPECT_TRUE(Near(g_weather.GetLightDirection(), {-1000, 0, 0}, 0.5f));
    g_weather.m_blinkCounter = 1000;
    g_weather.Process();
    EXPECT_EQ(g_weather.m_blink, 0);
}

}  // namespace
