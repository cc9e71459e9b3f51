/*
 * Calls the setters of the global session and checks the stored values and, for speed and zeny,
 * the mark left on the window manager. A guard saves the globals that the tests overwrite.
 */
#include <gtest/gtest.h>

#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "ui/window_mgr.h"

namespace {

class StatusSetters : public testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_windowMgr.m_playerDataInvalidated, g_session.m_speed, g_session.m_stats, g_session.m_zeny,
                       g_session.m_hp);
        // Cleared after the save, so a 1 seen later comes from the setter under test.
        g_windowMgr.m_playerDataInvalidated = 0;
    }
    tol::test::RestoreGuard m_restore;
};

TEST_F(StatusSetters, AnUnchangedValueStillTellsThePlayerWindows) {
    g_session.m_speed = 150;
    g_session.SetSpeed(150);
    EXPECT_EQ(g_session.GetSpeed(), 150);
    EXPECT_EQ(g_windowMgr.m_playerDataInvalidated, 1);

    g_windowMgr.m_playerDataInvalidated = 0;
    g_session.SetZeny(1234);
    EXPECT_EQ(g_session.m_zeny, 1234);
    EXPECT_EQ(g_windowMgr.m_playerDataInvalidated, 1);
}

TEST_F(StatusSetters, AStatOutsideTheSixChangesNothing) {
    g_session.m_stats = {1, 2, 3, 4, 5, 6};
    g_session.SetStat(5, 60);
    // Valid indexes run from 0 to 5, so 6 and -1 are the nearest misses on either side.
    g_session.SetStat(6, 70);
    g_session.SetStat(-1, 70);
    const std::array<int32_t, 6> expected = {1, 2, 3, 4, 5, 60};
    EXPECT_EQ(g_session.m_stats, expected);
}

TEST_F(StatusSetters, HitPointsOfTheSameValueAreLeftAlone) {
    g_session.m_hp = 40;
    g_session.SetHp(40);
    EXPECT_EQ(g_session.m_hp, 40);
    g_session.SetHp(41);
    EXPECT_EQ(g_session.m_hp, 41);
}

}  // namespace
