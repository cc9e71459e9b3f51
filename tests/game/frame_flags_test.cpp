/*
 * Checks that one call empties a player's status effects, skill delay list and skill delay map
 * together, and that the frame hot key flag flips between 0 and 1, with a guard in each test
 * keeping the globals it overwrites.
 */
#include <gtest/gtest.h>

#include "game/frame_flags.h"
#include "game/zc_actor.h"
#include "game/zc_item_common.h"
#include "tests/support/restore_guard.h"
#include "ui/window_mgr.h"

namespace {

TEST(PlayerTimedLists, AllGoAtCharacterSelect) {
    tol::test::RestoreGuard restore(g_windowMgr.m_statusEffectList, g_skillDelayList, g_skillDelayMap);
    g_windowMgr.m_statusEffectList = {{29, 999999, 0}, {46, 8000, 2}};
    g_skillDelayList = {{577, 9000}, {28, 4000}};
    g_skillDelayMap = {{577, 9000}};
    ClearPlayerTimedLists();
    EXPECT_TRUE(g_windowMgr.m_statusEffectList.empty());
    EXPECT_TRUE(g_skillDelayList.empty());
    EXPECT_TRUE(g_skillDelayMap.empty());
}

TEST(FrameHotKeyFlag, EachToggleFlipsIt) {
    tol::test::RestoreGuard restore(g_frameHotKeyFlag);
    g_frameHotKeyFlag = 0;
    ToggleFrameHotKeyFlag();
    EXPECT_EQ(g_frameHotKeyFlag, 1);
    ToggleFrameHotKeyFlag();
    EXPECT_EQ(g_frameHotKeyFlag, 0);
}

}  // namespace
