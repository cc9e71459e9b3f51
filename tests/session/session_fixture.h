// The session tests' fixture: a session of their own on the heap, a temporary game
// folder, a temporary settings folder, message boxes recorded, the table reading the
// program installs, and every global the session reads or writes saved and restored.
#pragma once

#include "app/client_info.h"
#include "app/embed_font.h"
#include "app/lua_bridge.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/registry.h"
#include "render/renderer.h"
#include "session/config_tables.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "session/tables/item_tables.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/box_recorder.h"
#include "ui/window_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tol::test {

class SessionTest : public ::testing::Test {
protected:
    SessionTest() : m_config(m_settings.path()) {}

    void SetUp() override
    {
        os::ReloadRegistry();
        m_serviceType = g_serviceType;
        m_serverType = g_serverType;
        m_codePage = g_codePage;
        m_language = g_language;
        m_bridge = g_luaBridge;
        m_embedFont = g_embedFont;
        g_embedFont = nullptr;
        m_seams = GetSessionSeams();
        m_renderer = g_renderer;
        g_luaBridge = nullptr;
        g_serviceType = 1;
        g_serverType = 0;
        g_codePage = 949;
        g_language = nullptr;
        InstallConfigTableReading();
        LoadMsgStrings();
        session = std::make_unique<CSession>();
    }

    void TearDown() override
    {
        session.reset();  // closes a bridge and deletes an embedded-font object it made
        g_luaBridge = m_bridge;
        g_embedFont = m_embedFont;
        GetSessionSeams() = m_seams;
        g_renderer = m_renderer;
        g_windowMgr.m_statusEffectList.clear();
        SetTableFileAccess({});
        GetClientInfoServices().readTable = nullptr;
        g_serviceType = m_serviceType;
        g_serverType = m_serverType;
        g_codePage = m_codePage;
        g_language = m_language;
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
    std::unique_ptr<CSession> session;

private:
    int m_serviceType = 0;
    int m_serverType = 0;
    int m_codePage = 0;
    CLanguage* m_language = nullptr;
    CLuaBridge* m_bridge = nullptr;
    CEmbedFont* m_embedFont = nullptr;
    SessionSeams m_seams;
    CRenderer* m_renderer = nullptr;
};

}  // namespace tol::test
