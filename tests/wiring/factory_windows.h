// The fixture of the tests that make windows through the program's own wiring: the
// windows refused without a companion find one, the Lua window table answers, and
// every window, recently-used id and snap object made is gone afterwards.
#pragma once

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/lua_bridge.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "ui/snap_mgr.h"
#include "ui/window_mgr.h"
#include "wiring.h"

namespace tol::test {

class FactoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_serviceType, g_session.m_petJob, g_session.m_hasHomun, g_session.m_hasMerc,
                       g_windowMgr.m_rectInfo, g_windowMgr.m_uiWidth, g_windowMgr.m_uiHeight);
        WireClient();
        g_serviceType = ServiceType::Korea;
        // The windows refused without their companion.
        g_session.m_petJob = 1002;
        g_session.m_hasHomun = 1;
        g_session.m_hasMerc = 1;
        GetLuaBridge()->Open();
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function GetWindowInfo(id) return 200, 100, 10, 10 end"),
                  0);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        g_snapMgr.Clear();
        // The windows asked for pictures this test has no files for: forget the
        // failures with the rest, so a later test with a game folder loads them.
        GetResMgr()->UnloadAll();
        GetLuaBridge()->Close();
    }
    RestoreGuard m_restore;
};

}  // namespace tol::test
