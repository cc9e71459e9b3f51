// What the tests of the game's menus, bars and notices share: the control fixture
// (interface pictures in a game folder, the fake clock, recorded balloons), the
// window classes of those windows by id with recording probes for the windows they
// open, a Lua state for the scripts they call, a current mode that records its mode
// messages and answers message boxes from a list, and the manager's state put back.
#pragma once

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/script_mode.h"
#include "tests/ui/ui_test_support.h"
#include "ui/snap_mgr.h"
#include "windows/menus/game_menus.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace tol::test {

class GameMenuTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        LoadMsgStrings();  // the texts of the service the control fixture chose
        m_menuRestore.Save(g_windowMgr.m_rectInfo, g_windowMgr.m_snapRects, g_windowMgr.m_uiWidth,
                           g_windowMgr.m_uiHeight, g_windowMgr.m_minimapZoom, g_windowMgr.m_memorialDunX,
                           g_windowMgr.m_memorialDunY, g_windowMgr.m_bCanSetChatMode, g_windowMgr.m_lastKey,
                           g_windowMgr.m_lastModifier, g_windowMgr.m_modalResult, g_session.m_shortcutBar,
                           g_session.m_extraShortcutSlots, g_session.m_shortcutPage, g_session.m_inventoryList,
                           g_session.m_memorialDunName, g_session.m_memorialDunState, g_session.m_memorialDunRank,
                           g_session.m_memorialDunEndTime, g_session.m_memorialDunDeadline, g_memorialDunWndOpen);
        g_windowMgr.m_snapRects.clear();
        g_windowMgr.m_uiWidth = 800;
        g_windowMgr.m_uiHeight = 600;
        GetUIWindowSeam().newWindow = NewGameMenuWindow;
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            boxes.push_back(text ? text : "");
            auto* box = new ProbeWindow;
            box->Create(280, 120);
            return box;
        };
        GetLuaBridge()->Open();
        Lua("function GetWindowInfo(id) return 300, 200, 0, 0 end");
    }
    void TearDown() override {
        g_snapMgr.Clear();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        GetLuaBridge()->Close();
        probes.reset();
        m_menuRestore.RestoreNow();
        ControlTest::TearDown();
    }

    void Lua(const char* chunk) { ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), chunk), 0) << chunk; }

    // These ids become recording probes.
    void Probe(std::initializer_list<int> ids) { probes = std::make_unique<ProbeClasses>(ids, &log); }

    // Runs body inside a mode that records mode messages; open boxes take the next
    // answer (ID_NO when none is left).
    std::vector<ScriptMode::Msg> InMode(const std::function<void()>& body) {
        std::vector<ScriptMode::Msg> posted;
        RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
            mode.frame = [this](ScriptMode&) {
                if (!g_windowMgr.IsModalBoxOpen()) return;
                g_windowMgr.m_modalResult = answers.empty() ? ID_NO : answers.front();
                if (!answers.empty()) answers.pop_front();
            };
            body();
            posted = mode.msgs;
        });
        return posted;
    }

    static bool Queued(const UIWindow* w) {
        const auto& q = g_windowMgr.m_deleteQueue;
        return std::find(q.begin(), q.end(), w) != q.end();
    }
    template <class T>
    static T* Make(int id) {
        return dynamic_cast<T*>(g_windowMgr.MakeWindow(id));
    }

    RestoreGuard m_menuRestore;
    ScreenSize screen{800, 600};
    std::vector<std::string> log;
    std::vector<std::string> boxes;
    std::deque<int> answers;
    std::unique_ptr<ProbeClasses> probes;
};

}  // namespace tol::test
