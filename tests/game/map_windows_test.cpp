/*
 * Runs SetupMap on fresh CGameMode objects and checks which windows it asks for and when it drops
 * the guild data. The fixture replaces the window factory with one that notes each requested id in
 * made, so a test reads the outcome through Made without any real window. The feature flags and
 * g_firstMapAfterLogin are globals, so they are saved before a test changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "net/login_mode.h"
#include "session/guild_info.h"
#include "tests/game/game_fixture.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

class MapSetupWindows : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_memorialDunFeature, g_partyBookingFeature, g_storeSearchFeature, g_reopenInstanceWnd,
                       g_session.m_inventoryList, g_memorialDunWndOpen, g_partyBookingWndOpen, GetUISessionSeam());
        // The dungeon window opens only for a dungeon the server named.
        GetUISessionSeam().memorialDunName = [] { return std::string("Tomb"); };
        g_memorialDunFeature = g_partyBookingFeature = g_storeSearchFeature = 0;
        g_reopenInstanceWnd = 0;
        // Ids are noted in the order asked for, and a plain UIWindow is returned whatever the id.
        GetUIWindowSeam().newWindow = [this](int id) {
            made.push_back(id);
            return new UIWindow;
        };
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        GameModeTest::TearDown();
    }
    bool Made(int id) const { return std::find(made.begin(), made.end(), id) != made.end(); }

    std::vector<int> made;
};

TEST_F(MapSetupWindows, TheConfiguredFeaturesOpenTheirWindows) {
    CGameMode off;
    off.SetupMap();
    EXPECT_FALSE(Made(137));
    EXPECT_FALSE(Made(164));

    // Both the notes and the open windows of the first pass go, so the second pass starts from
    // nothing.
    made.clear();
    g_windowMgr.RemoveAllWindows();
    g_memorialDunFeature = g_partyBookingFeature = g_storeSearchFeature = 1;
    CGameMode on;
    on.SetupMap();
    EXPECT_TRUE(Made(137));
    EXPECT_TRUE(Made(164));
    // The store search window (181) takes its place from a script this test does not load.
}

TEST_F(MapSetupWindows, OnlyTheFirstMapAfterTheLoginForgetsTheGuild) {
    m_restore.Save(g_guildInfo, g_firstMapAfterLogin);
    g_guildInfo.m_guildId = 8;
    g_guildInfo.m_guildName = "Blades";
    g_firstMapAfterLogin = 0;
    CGameMode again;
    again.SetupMap();
    EXPECT_EQ(g_guildInfo.m_guildId, 8);

    // The setup clears this flag itself, so the next map behaves like the case above and keeps the
    // guild.
    g_firstMapAfterLogin = 1;
    CGameMode first;
    first.SetupMap();
    EXPECT_EQ(g_guildInfo.m_guildId, 0);
    EXPECT_TRUE(g_guildInfo.m_guildName.empty());
    EXPECT_EQ(g_firstMapAfterLogin, 0);
}

}  // namespace
