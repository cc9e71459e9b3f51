// The session tests' fixture: a session of their own on the heap, a temporary game
// folder, a temporary settings folder, message boxes recorded, the shell's seams and the
// table reading wired as the program wires them, and every global the session reads or
// writes saved and restored.
#pragma once

#include "app/client_info.h"
#include "app/embed_font.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "platform/os/registry.h"
#include "render/renderer.h"
#include "session/session.h"
#include "session/manner_filter.h"
#include "session/session_seams.h"
#include "session/table_reader.h"
#include "session/tables/item_tables.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/app_seams_guard.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "ui/window_mgr.h"
#include "wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tol::test {

class SessionTest : public ::testing::Test {
protected:
    SessionTest() : m_config(m_settings.path()) {}

    void SetUp() override {
        os::ReloadRegistry();
        m_restore.Save(g_serviceType, g_serverType, g_codePage, g_language, g_luaBridge, g_embedFont, g_renderer,
                       GetSessionGameSeam(), GetSessionWorldSeam(), GetSessionActorSeam(), GetSessionWindowSeam(),
                       g_windowMgr.m_statusEffectList, g_windowMgr.m_chatText, g_mannerFilter);
        g_luaBridge = nullptr;
        g_embedFont = nullptr;
        g_serviceType = ServiceType::America;
        g_serverType = 0;
        g_codePage = 949;
        g_language = nullptr;
        WireTableFileAccess();
        LoadMsgStrings();
        session = std::make_unique<CSession>();
    }

    void TearDown() override {
        session.reset();  // closes a bridge and deletes an embedded-font object it made
        SetTableFileAccess({});
        m_restore.RestoreNow();
        LoadMsgStrings();
        ClearItemTables();
        os::ReloadRegistry();
    }

    // A table file below "data\".
    void WriteData(const std::string& name, const std::string& bytes) const { game.write("data/" + name, bytes); }

    GameFolder game;
    TempDir m_settings;
    ScopedConfigDir m_config;
    BoxRecorder boxes;
    WiredAppSeams m_seams;
    std::unique_ptr<CSession> session;

private:
    RestoreGuard m_restore;
};

}  // namespace tol::test
