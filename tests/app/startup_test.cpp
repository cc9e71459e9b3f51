// Start-up and shutdown run whole: the steps of the shell for real over a game folder
// of the test, every step behind an app seam recorded in order.
#include "app/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "app/client_info.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/scheduler.h"
#include "platform/crash/crash.h"
#include "platform/os/events.h"
#include "platform/os/game_path.h"
#include "platform/os/keys.h"
#include "platform/os/message_box.h"
#include "platform/os/process.h"
#include "platform/os/registry.h"
#include "tests/support/app_seams_guard.h"
#include "tools/demo_folder.h"
#include "tools/qpak_writer.h"

namespace fs = std::filesystem;
using tol::tools::kClientRegPath;

namespace {

// One message box as the hook of StartupTest caught it. The hook stores one of these for each box
// shown, so the size of m_boxes also tells how many times the user would have been interrupted.
struct Box {
    std::string text, title;
    uint32_t flags;
};

// WinMain and the settings reader leave their results in process-wide globals, so this runs in
// SetUp and TearDown, and again between runs when one test starts the client several times.
// Without it a value left by an earlier run could satisfy a later check.
void ResetGlobals() {
    ReadTokenLogin("");  // clears every token field
    ResetClientInfo();
    g_pcFlag = 0;
    g_loginStartState = 0;
    g_isFullScreen = 0;
    g_screenWidth = g_screenHeight = g_bitsPerPixel = 0;
    g_showTipsAtStartup = 1;
    g_useLightmap = 1;
    g_spriteHalveX = g_spriteHalveY = 0;
    g_textureDivisor = 1;
    g_deviceName.clear();
    g_soundMode = g_soundOn = 0;
    g_numSampleType = 2;
    g_providerName.clear();
    // The full-screen test expects 640 x 480 after its run because full screen leaves the window
    // size alone, so the size has to be put back here.
    g_windowWidth = 640;
    g_windowHeight = 480;
    g_hasMainWindow = false;
    g_sysQuit = 0;
    tol::os::SetMessageBoxCodePage(0);
    tol::os::SetCharCodePage(0);
}

// A file that can't be opened gives an empty string, not an error, so comparing with non-empty
// text also catches a missing file.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the permissions change. The execute bit lets the client start the script as if it were
// setup or the patcher.
void WriteScript(const fs::path& p, const std::string& body) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
}

// Polls for a file written by a separately started process, for at most 400 x 25 ms = 10 seconds.
// The last look decides the result, so a file that appears during the final sleep still counts.
bool WaitForFile(const fs::path& p) {
    for (int i = 0; i < 400 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return fs::exists(p);
}

// A configuration of one service and server type, with one connection for the
// services that pick theirs from the file.
std::string ClientInfoXml(const std::string& service, const std::string& server) {
    // The two values are pasted in without escaping, so they must not contain markup characters.
    return "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n<clientinfo>\r\n\t<servicetype>" + service +
           "</servicetype>\r\n\t<servertype>" + server +
           "</servertype>\r\n\t<connection>\r\n\t\t<address>127.0.0.1</address>\r\n\t\t<port>6900</port>\r\n"
           "\t\t<version>1</version>\r\n\t</connection>\r\n</clientinfo>\r\n";
}

// The system cursor's show counter, left as it is.
int CursorCounter() {
    // Raises the counter by one and lowers it again. The second call returns the value after both
    // steps, which is the starting one: from 0 it goes to 1 and comes back as 0.
    tol::os::ShowCursor(true);
    return tol::os::ShowCursor(false);
}

// Reads the filter by swapping in null and putting the old one straight back, so no filter is
// installed for the moment between the two calls.
bool CrashFilterInstalled() {
    const tol::crash::UnhandledFaultFilter filter = tol::crash::SetUnhandledFaultFilter(nullptr);
    tol::crash::SetUnhandledFaultFilter(filter);
    return filter != nullptr;
}

// The login mode of the tests: tells the log it ran with its world, and quits.
class RecordingLoginMode : public CMode {
public:
    explicit RecordingLoginMode(std::function<void(const char*)> onInit) : m_onInit(std::move(onInit)) {}
    // The name passed in is the world. It reaches the log through the callback, as in the entry
    // "login mode login.rsw" of kFullOrder.
    void OnInit(const char* name) override { m_onInit(name); }
    // Quitting on the first pass ends the mode loop, so that WinMain goes on to shutdown and
    // returns. The quit stays in the global mode manager until TearDown calls SetRunning.
    int OnRun() override {
        g_modeMgr.Quit();
        return 1;
    }

private:
    std::function<void(const char*)> m_onInit;
};

// What the steps of the shell had done when a recorded step ran.
struct Seen {
    bool crashHandler = false;
    bool archive = false;
    // No expected server type in these tests is -1, so this value marks a snapshot that was never
    // taken.
    int serverType = -1;
    std::string regPath;
    bool window = false;
    std::string alias;
    // Starts as true so that the full-screen test, which expects false, can pass only if the
    // mouseInit step really took its snapshot.
    bool cursorVisible = true;
    size_t scheduled = 0;
};

// Gives each test its own game folder and configuration folder, and catches message boxes instead
// of showing them. Much of what it touches belongs to the process, so what SetUp installs TearDown
// takes out again. The pair must stay repeatable on one object, because the test of incomplete
// game folders calls both by hand for each of its cases.
class StartupTest : public ::testing::Test {
protected:
    // Leaves a complete game folder with archive, configuration and alias table, but writes no
    // display settings. A test that wants start-up to get past them calls WriteSettings or
    // supplies a setup program.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain slashes, which would turn into extra directory
        // levels in the path below.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folders.
        m_root = fs::temp_directory_path() / ("tol_startup_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(m_root);
        m_game = m_root / "game";
        m_config = m_root / "config";
        fs::create_directories(m_game / "data");
        fs::create_directories(m_config);
        ::setenv("TOLCLIENT_CONFIG_DIR", m_config.c_str(), 1);
        // Has to follow the setenv call, so that the registry is loaded from this test's empty
        // folder and not from the one before it.
        tol::os::ReloadRegistry();
        tol::os::SetGameFolder(m_game.string());
        tol::os::InvalidateGamePathCache();
        ResetGlobals();
        // Noted before the test can hide the cursor, so that TearDown knows how far to raise the
        // counter again.
        m_cursorCounter = CursorCounter();
        // Takes out any filter already present. A filter seen later at sessionInit can then only
        // have been installed by the run itself. The old one is kept for TearDown.
        m_previousFilter = tol::crash::SetUnhandledFaultFilter(nullptr);
        // The hook captures this fixture, so TearDown must put the previous hook back before the
        // object goes away.
        m_previousHook =
            tol::os::SetMessageBoxHook([this](const std::string& text, const std::string& title, uint32_t flags) {
                m_boxes.push_back({text, title, flags});
                // What the "user" presses. It is OK unless a test changes m_answer, as the patcher
                // test does to refuse an update.
                return m_answer;
            });
        // This pair reads as service type 0 and server type 0, which needs no instance lock and
        // gives login state 0. Tests that need another combination overwrite the file or name a
        // different one with /account.
        WriteConfig("clientinfo.xml", "korea", "primary");
        // The data archive and the alias table the shell's own steps read.
        tol::tools::QPakWriter pak;
        // This file is put only into the archive, not into the data folder, so finding it through
        // g_fileMgr proves that the archive was opened.
        pak.Add("data\\startup_probe.txt", std::string_view("in the archive"));
        ASSERT_TRUE(pak.WriteFile((m_game / "data.qxf").string()));
        // Each entry is an alias and a real name, both closed by a #. Before the table is loaded
        // the alias resolves to itself, afterwards to startup_real.spr, which lets Look tell the
        // two moments apart.
        std::ofstream(m_game / "data" / "ResNameTable.txt", std::ios::binary)
            << "startup_alias.spr#startup_real.spr#\r\n";
        // The factory and the callback inside it both capture this fixture, so the registration
        // must not outlive it. The globals are copied when the mode starts, because shutdown has
        // changed them by the time WinMain returns.
        g_modeMgr.RegisterMode(MODE_LOGIN, [this] {
            return std::make_unique<RecordingLoginMode>([this](const char* world) {
                m_log.push_back(std::string("login mode ") + world);
                m_stateAtRun = g_loginStartState;
                m_windowAtRun = g_hasMainWindow && g_hMainWnd != nullptr;
            });
        });
    }
    // Undoes SetUp and whatever a run left behind, including runs that stopped half way. The
    // callbacks that capture the fixture go first, and the folder is removed only after the
    // archives opened from it have been dropped.
    void TearDown() override {
        g_modeMgr.UnregisterAll();
        // The login mode's Quit is still in force in the global manager, and the mode loop of the
        // next run needs it lifted.
        g_modeMgr.SetRunning();
        // A start-up that fails after the window was made returns without shutdown, so the window
        // can still be open here.
        if (g_hMainWnd) CloseMainWindow();
        tol::os::SetMessageBoxHook(m_previousHook);
        tol::crash::SetUnhandledFaultFilter(m_previousFilter);
        // Raises the counter only as far as the noted value. If a run took it from 0 to -1, one
        // call brings it back; if it is not below the noted value, nothing happens.
        for (int c = CursorCounter(); c < m_cursorCounter; ++c) tol::os::ShowCursor(true);
        GetScheduler()->Clear();
        ResetGlobals();
        g_fileMgr.RemoveAllPaks();
        // With an error code the removal does not throw, so a file that can't be deleted does not
        // break the clean-up steps that follow.
        std::error_code ec;
        fs::remove_all(m_root, ec);
        // Belongs between the removal and the reload below: the reload has to look the table up on
        // disk as it is now, not through a remembered path into the deleted folder.
        tol::os::InvalidateGamePathCache();
        GetResMgr()->LoadResNameTable();  // the table file is gone: no aliases left
    }

    // A failed ASSERT inside a helper marks the test as failed but returns only from the helper,
    // so the calling test still runs on.
    void WriteSettings(const tol::tools::DisplaySettingsValues& v = {}) {
        ASSERT_TRUE(tol::tools::WriteDisplaySettings(kClientRegPath, v));
    }
    // Replaces a file of the same name, which is how a test changes the clientinfo.xml that SetUp
    // wrote.
    void WriteConfig(const std::string& file, const std::string& service, const std::string& server) {
        std::ofstream(m_game / "data" / file, std::ios::binary | std::ios::trunc) << ClientInfoXml(service, server);
    }
    // Takes a snapshot of the steps that have no seam of their own. Called from inside a recorded
    // step, it shows whether such a step ran before or after that point, which m_log alone can't
    // show.
    Seen Look() const {
        Seen s;
        s.crashHandler = CrashFilterInstalled();
        s.archive = g_fileMgr.IsExist("data\\startup_probe.txt");
        s.serverType = g_serverType;
        s.regPath = g_regPath;
        s.window = g_hasMainWindow && g_hMainWnd != nullptr;
        s.alias = GetResMgr()->ResolveResName("startup_alias.spr");
        s.cursorVisible = tol::os::IsCursorVisible();
        s.scheduled = GetScheduler()->Count();
        return s;
    }

    // Every seam step logs its name (and arguments); a step named in m_fail fails.
    void Record() {
        // The helpers build the recording functions: v0 for steps without a result, b0 for steps
        // that report success, vs and vi for steps with a string or a number. They capture the
        // name as a bare pointer, so it must be a string literal.
        auto v0 = [this](const char* n) { return [this, n] { m_log.push_back(n); }; };
        // The name is logged before the result is decided, so a failing step is still the last
        // entry in the log. m_fail is looked up when the step runs, so it may be changed after
        // Record.
        auto b0 = [this](const char* n) {
            return [this, n] {
                m_log.push_back(n);
                return !m_fail.count(n);
            };
        };
        auto vs = [this](const char* n) {
            return [this, n](const std::string& a) { m_log.push_back(std::string(n) + " " + a); };
        };
        auto vi = [this](const char* n) {
            return [this, n](int a) { m_log.push_back(std::string(n) + " " + std::to_string(a)); };
        };
        AppRenderSeam& render = GetAppRenderSeam();
        AppResourceSeam& resource = GetAppResourceSeam();
        AppUISeam& ui = GetAppUISeam();
        AppNetSeam& net = GetAppNetSeam();
        AppSessionSeam& session = GetAppSessionSeam();
        session.sessionInit = [this] {
            m_log.push_back("sessionInit");
            m_atSessionInit = Look();
        };
        // Copies the screen width at this moment. ResetGlobals sets it to 0, so a configured width
        // found here proves that the display settings had already been read.
        render.resetFrameTimer = [this] {
            m_log.push_back("resetFrameTimer");
            m_widthAtTimer = g_screenWidth;
        };
        session.sessionStart = [this] {
            m_log.push_back("sessionStart");
            m_atSessionStart = Look();
            return !m_fail.count("sessionStart");
        };
        // The snapshot here is the counterpart of the one in sessionStart. The alias table and the
        // main window must appear between the two.
        net.createReassemblyPacketMgr = [this] {
            m_log.push_back("createReassemblyPacketMgr");
            m_atPacketMgr = Look();
            return !m_fail.count("createReassemblyPacketMgr");
        };
        render.soundStartup = b0("soundStartup");
        // Keeps a copy of the parameters, so that the test can compare size, colour depth and
        // flags after WinMain has returned.
        render.init3dDevice = [this](const DeviceInitParams& p) {
            m_log.push_back("init3dDevice");
            m_device = p;
            return !m_fail.count("init3dDevice");
        };
        render.createRenderer = v0("createRenderer");
        net.startupWinsock = b0("startupWinsock");
        render.setFrameTimerRate = vi("setFrameTimerRate");
        render.mouseInit = [this] {
            m_log.push_back("mouseInit");
            m_atMouseInit = Look();
        };
        ui.setUISize = v0("setUISize");
        ui.loadUIRectInfo = v0("loadUIRectInfo");
        resource.loadGuildFlagModel = vs("loadGuildFlagModel");
        ui.scanSkins = v0("scanSkins");
        render.initTrigTables = v0("initTrigTables");
        render.soundShutdown = v0("soundShutdown");
        ui.freeWallpaper = v0("freeWallpaper");
        net.disconnect = v0("disconnect");
        net.cleanupWinsock = v0("cleanupWinsock");
        ui.removeAllWindows = v0("removeAllWindows");
        ui.saveUIRectInfo = v0("saveUIRectInfo");
        session.saveOptions = v0("saveOptions");
        render.destroyAllTextures = v0("destroyAllTextures");
        render.destroyRenderer = v0("destroyRenderer");
        render.releaseDevice = v0("releaseDevice");
        // Together with the snapshot in destroyReassemblyPacketMgr this brackets the closing of
        // the window and the emptying of the scheduler, neither of which has a seam.
        render.mouseRelease = [this] {
            m_log.push_back("mouseRelease");
            m_atMouseRelease = Look();
        };
        net.destroyReassemblyPacketMgr = [this] {
            m_log.push_back("destroyReassemblyPacketMgr");
            m_atPacketMgrEnd = Look();
        };
    }

    tol::test::AppSeamsGuard m_seams;
    fs::path m_root, m_game, m_config;
    std::vector<Box> m_boxes;
    int m_answer = tol::os::IDOK;
    tol::os::MessageBoxHook m_previousHook;
    tol::crash::UnhandledFaultFilter m_previousFilter = nullptr;
    int m_cursorCounter = 0;
    std::vector<std::string> m_log;
    std::set<std::string> m_fail;
    DeviceInitParams m_device;
    uint32_t m_widthAtTimer = 0;
    // Starts at -1 because the expected login state is 0, and a mode that never ran must not look
    // like a pass.
    int m_stateAtRun = -1;
    bool m_windowAtRun = false;
    Seen m_atSessionInit, m_atSessionStart, m_atPacketMgr, m_atMouseInit, m_atMouseRelease, m_atPacketMgrEnd;
};

// The steps behind the seams. Between them the shell's own: the crash handler, the
// archive and the configuration before sessionInit, the alias table and the main
// window after sessionStart, the focus before mouseInit, the intro and the modes after
// initTrigTables, the resource caches before destroyAllTextures, the
// main window and the scheduled work between mouseRelease and the packet manager.
const std::vector<std::string> kFullOrder = {
    "sessionInit",
    "resetFrameTimer",
    "sessionStart",
    "createReassemblyPacketMgr",
    "soundStartup",
    "init3dDevice",
    "createRenderer",
    "startupWinsock",
    "setFrameTimerRate 60",
    "mouseInit",
    "setUISize",
    "loadUIRectInfo",
    "loadGuildFlagModel model\\3dmob\\guildflag90_1.gr2",
    "scanSkins",
    "initTrigTables",
    "login mode login.rsw",
    "soundShutdown",
    "freeWallpaper",
    "disconnect",
    "cleanupWinsock",
    "removeAllWindows",
    "saveUIRectInfo",
    "saveOptions",
    "destroyAllTextures",
    "destroyRenderer",
    "releaseDevice",
    "mouseRelease",
    "destroyReassemblyPacketMgr",
};

// Runs WinMain once per command line and checks what was parsed and how far the run got. Token,
// account and tag are cut to 499, 23 and 23 characters. In the second row the keyword 1eve1 lies
// beyond the cut of the tag and the run still goes on, so the keyword is looked for in the whole
// line.
TEST_F(StartupTest, CommandLineTable) {
    WriteSettings();
    // The two extra files carry server types 1 and 2 while the default clientinfo.xml has 0, so
    // the server type shows which file a row made the client read.
    WriteConfig("x.xml", "korea", "quenby");
    WriteConfig("sakray.xml", "korea", "local");
    // Longer than the 499 characters that are kept, so the row that uses it shows the cut.
    std::string longToken(600, 'k');
    struct Row {
        std::string cmd;
        uint8_t tokenLogin;
        std::string token, account;
        // The first character after the second blank; the rest of the line becomes the tag. In the
        // first row "Cx..." style input splits into the mark 'C' and what follows it. It stays 0
        // when nothing comes after that blank.
        char mark;
        std::string tag;
        uint8_t freePlay;
        int serverType;  // of the configuration file read
        uint8_t pc;
        int exitCode;
        // True for lines without a start keyword. "1to l1" is one of them, as the blank breaks the
        // keyword, while "abc1pk1def" is accepted because a keyword may stand inside other text.
        bool pleaseRun;
    } rows[] = {
        {"-t:TOK123 acct Cx_NonPayTol_9 1tol1", 1, "TOK123", "acct", 'C', "_NonPayTol_9 1tol1", 2, 0, 0, 0, false},
        {"-t:TOK A Zy_Event_tag_that_is_long_enough 1eve1", 1, "TOK", "A", 'Z', "_Event_tag_that_is_long", 2, 0, 0, 0,
         false},
        {"-t:T", 1, "", "", 0, "", 0, 0, 0, 0, true},           // malformed, no keyword
        {"1tol1 -t:T", 1, "", "", 0, "", 0, 0, 0, 0, false},    // malformed at the very end
        {"1tol1 -t:T A", 1, "", "", 0, "", 0, 0, 0, 0, false},  // one blank only
        {"-t:T A ", 1, "T", "A", 0, "", 0, 0, 0, 0, true},      // nothing after the second blank
        {"-t:" + longToken + " " + std::string(40, 'a') + " Mx tag 1tol1", 1, std::string(499, 'k'),
         std::string(23, 'a'), 'M', " tag 1tol1", 0, 0, 0, 0, false},
        {"/account:x.xml\ty 1tol1", 0, "", "", 0, "", 0, 1, 0, 0, false},
        {"1qen1 /account:sakray.xml", 0, "", "", 0, "", 0, 2, 0, 0, false},
        {"abc1pk1def", 0, "", "", 0, "", 0, 0, 0, 0, false},
        {"1tol1 epcot", 0, "", "", 0, "", 0, 0, 1, 0, false},
        {"", 0, "", "", 0, "", 0, 0, 0, 0, true},
        {"1to l1", 0, "", "", 0, "", 0, 0, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cmd);
        ResetGlobals();
        m_boxes.clear();
        // Each row expects 0, refused lines included, so the exit code does not separate the
        // outcomes. The message box and g_regPath do.
        EXPECT_EQ(WinMain(r.cmd), r.exitCode);
        EXPECT_EQ(g_tokenLogin, r.tokenLogin);
        EXPECT_EQ(g_loginToken, r.token);
        EXPECT_EQ(g_tokenAccount, r.account);
        EXPECT_EQ(g_tokenMark, r.mark);
        EXPECT_EQ(g_tokenTag, r.tag);
        EXPECT_EQ(g_freePlay, r.freePlay);
        if (r.pleaseRun) {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, kDefaultPleaseRun);
            EXPECT_EQ(m_boxes[0].title, "Error");
            EXPECT_TRUE(g_regPath.empty());  // ends before the configuration
        } else {
            EXPECT_TRUE(m_boxes.empty());
            EXPECT_EQ(g_regPath, kClientRegPath);
            EXPECT_EQ(g_serverType, r.serverType);
            EXPECT_EQ(g_pcFlag, r.pc);
        }
    }
}

// Without a start keyword the client still reads the file named by /account to choose its message.
// A server type with its own wording gives that, and a file that isn't there gives the default
// text.
TEST_F(StartupTest, PleaseRunMessageOfTheConfiguration) {
    WriteConfig("quenby.xml", "korea", "quenby");
    EXPECT_EQ(WinMain("/account:quenby.xml"), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Please run quenby.exe");
    EXPECT_EQ(WinMain("/account:missing.xml"), 0);
    // The boxes are not cleared between the two runs, so the second message is at index 1. The
    // checked access fails the test with an exception if no second box came.
    EXPECT_EQ(m_boxes.at(1).text, kDefaultPleaseRun);
}

// The reference run: a windowed start with sound, the login mode once, then an orderly shutdown.
// The log covers the steps behind seams, and the snapshots place the remaining steps between them.
TEST_F(StartupTest, FullOrderOfStartupAndShutdown) {
    tol::tools::DisplaySettingsValues v;
    v.width = 800;
    v.height = 600;
    v.bitsPerPixel = 16;
    WriteSettings(v);
    // One piece of pending work, so that the count can be seen to fall from 1 at mouseRelease to 0
    // at destroyReassemblyPacketMgr.
    GetScheduler()->Add(60, CScheduler::ONCE, [] {});
    Record();
    EXPECT_EQ(WinMain("1tol1"), 0);
    EXPECT_EQ(m_log, kFullOrder);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_widthAtTimer, 800u);  // display settings are read before the frame timer
    EXPECT_EQ(m_device.width, 800u);
    EXPECT_EQ(m_device.height, 600u);
    EXPECT_EQ(m_device.bitsPerPixel, 16u);
    // A windowed run gives 6 and the full-screen test gives 7, so only the lowest bit differs
    // between them.
    EXPECT_EQ(m_device.flags, 6u);
    EXPECT_EQ(g_windowWidth, 800u);

    // The crash handler, the archive and the configuration came first.
    EXPECT_TRUE(m_atSessionInit.crashHandler);
    EXPECT_TRUE(m_atSessionInit.archive);
    EXPECT_EQ(m_atSessionInit.regPath, kClientRegPath);
    // The alias table and the main window after the session's tables.
    EXPECT_EQ(m_atSessionStart.alias, "startup_alias.spr");
    EXPECT_FALSE(m_atSessionStart.window);
    EXPECT_EQ(m_atPacketMgr.alias, "startup_real.spr");
    EXPECT_TRUE(m_atPacketMgr.window);
    EXPECT_TRUE(m_atMouseInit.cursorVisible);  // a window keeps the system cursor
    // The modes ran in the window with the login flow's first state.
    EXPECT_EQ(m_stateAtRun, 0);
    EXPECT_TRUE(m_windowAtRun);
    // The window closes after the mouse, then the scheduler is emptied.
    EXPECT_TRUE(m_atMouseRelease.window);
    EXPECT_EQ(m_atMouseRelease.scheduled, 1u);
    EXPECT_FALSE(m_atPacketMgrEnd.window);
    EXPECT_EQ(m_atPacketMgrEnd.scheduled, 0u);
    EXPECT_FALSE(g_hasMainWindow);
    EXPECT_EQ(g_hMainWnd, nullptr);
}

// Only soundStartup disappears from the expected order. soundShutdown stays in it, so shutdown
// runs the sound step even if sound was never started.
TEST_F(StartupTest, NoSoundModeSkipsSoundAndFullScreenHidesCursor) {
    tol::tools::DisplaySettingsValues v;
    v.soundMode = 0;
    v.fullScreen = 1;
    WriteSettings(v);
    Record();
    EXPECT_EQ(WinMain("1tol1"), 0);
    std::vector<std::string> want = kFullOrder;
    // The name must be present in kFullOrder: erasing at the end position is undefined, so
    // renaming the step there means changing it here as well.
    want.erase(std::find(want.begin(), want.end(), "soundStartup"));
    EXPECT_EQ(m_log, want);
    EXPECT_FALSE(m_atMouseInit.cursorVisible);
    EXPECT_EQ(m_device.flags, 7u);
    EXPECT_EQ(g_windowWidth, 640u);  // full screen keeps the window at 640 x 480
    EXPECT_EQ(g_windowHeight, 480u);
}

// Makes one step fail per row and expects exit code 1, a log that stops at that step, and exactly
// the listed boxes. For soundStartup, for example, the log is the first five entries of
// kFullOrder.
TEST_F(StartupTest, FailurePoints) {
    struct Row {
        // No seam step is called "window", so putting that word in m_fail changes nothing. That
        // row fails through its width alone, after sessionStart, the last seam step before the
        // window is made.
        std::string failing;  // a seam step, or "window" for a window that can't be made
        std::string lastStep;
        std::vector<std::pair<std::string, std::string>> boxes;
    } rows[] = {
        {"window", "sessionStart", {{"Window Creation Failed", "ERROR"}}},
        {"createReassemblyPacketMgr",
         "createReassemblyPacketMgr",
         {{"CReassemblyPacketMgr::CreateInstance()", "ERROR"}}},
        {"soundStartup", "soundStartup", {{"Audio System Init Failed", "Error"}}},
        {"init3dDevice", "init3dDevice", {{"Cannot init d3d OR qxf file has problem.", "Error"}}},
        {"startupWinsock", "startupWinsock", {}},
        {"sessionStart", "sessionStart", {}},  // its own box (a missing embedded font) has been shown
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.failing);
        tol::tools::DisplaySettingsValues v;
        // A width past what a window can have (a width of 0 opens at the default size).
        if (r.failing == "window") v.width = 0x80000000u;
        WriteSettings(v);
        ResetGlobals();
        m_log.clear();
        m_boxes.clear();
        m_fail = {r.failing};
        Record();
        EXPECT_EQ(WinMain("1tol1"), 1);
        // Nothing after the failing step runs, shutdown included.
        auto end = std::find(kFullOrder.begin(), kFullOrder.end(), r.lastStep);
        ASSERT_NE(end, kFullOrder.end());
        // The end of the range is one past the failing step, because a step logs itself before it
        // reports failure.
        EXPECT_EQ(m_log, std::vector<std::string>(kFullOrder.begin(), end + 1));
        ASSERT_EQ(m_boxes.size(), r.boxes.size());
        for (size_t i = 0; i < r.boxes.size(); ++i) {
            EXPECT_EQ(m_boxes[i].text, r.boxes[i].first);
            EXPECT_EQ(m_boxes[i].title, r.boxes[i].second);
        }
        if (r.failing == "soundStartup") {
            // A failed audio start also clears the sound switch that the settings had turned on.
            EXPECT_EQ(g_soundOn, 0u);
        }
        // No shutdown ran, so a window made before the failure is still open and would be carried
        // into the next row.
        if (g_hMainWnd) CloseMainWindow();
    }
}

// A folder that is not a game folder, or is one only in part, ends the client at once
// with one box that says what is missing and where the client looked, not with a box
// for each file it would go on to miss.
TEST_F(StartupTest, IncompleteGameFolderEndsWithOneBoxNamingWhatIsMissing) {
    using tol::tools::AppendPakRecord200;
    using tol::tools::PakHeader;
    using tol::tools::PakTable200;
    // The file exists but half of its bytes are gone, so its index can't be read. This must be
    // reported as damage, not as a missing archive.
    const auto cutArchive = [this] {
        tol::tools::QPakWriter pak;
        pak.Add("data\\startup_probe.txt", std::string_view("in the archive"));
        pak.Add("data\\big.bin", std::vector<uint8_t>(20000, 7));
        std::vector<uint8_t> bytes = pak.Build();
        bytes.resize(bytes.size() / 2);
        ASSERT_TRUE(tol::tools::WriteHostFile((m_game / "data.qxf").string(), bytes));
    };
    // Header and index are readable here. The first entry covers the four data bytes at offset 0,
    // while the second claims offset 90000, far past the end, which gives the "1 of its 2 files"
    // in the message.
    const auto entryPastTheEnd = [this] {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\startup_probe.txt", 4, 4, 4, 0, 0);
        AppendPakRecord200(raw, "data\\b.txt", 4, 4, 4, 0, 90000);
        std::vector<uint8_t> bytes = PakHeader(0, 0, 2 + 7, 0x200);
        const std::vector<uint8_t> table = PakTable200(raw);
        bytes.insert(bytes.end(), table.begin(), table.end());
        bytes.insert(bytes.end(), {'a', 'b', 'c', 'd'});
        ASSERT_TRUE(tol::tools::WriteHostFile((m_game / "data.qxf").string(), bytes));
    };
    const std::string archiveMissing = "the data archive \"data.qxf\" is missing";
    const std::string folderMissing = "the data folder \"data\" is missing";
    const std::string configMissing = "the configuration file \"clientinfo.xml\" is missing";
    const struct {
        const char* what;
        std::function<void()> spoil;
        // In the order in which the box lists them, since the expected text is joined from them
        // line by line.
        std::vector<std::string> problems;
    } cases[] = {
        {"an empty folder",
         [this] { fs::remove_all(m_game), fs::create_directories(m_game); },
         {archiveMissing, folderMissing, configMissing}},
        {"no archive", [this] { fs::remove(m_game / "data.qxf"); }, {archiveMissing}},
        {"no configuration", [this] { fs::remove(m_game / "data" / "clientinfo.xml"); }, {configMissing}},
        {"a cut archive",
         cutArchive,
         {"the data archive \"data.qxf\" is damaged (its header or its index cannot be read) and is not used"}},
        {"an archive that is not one",
         [this] { std::ofstream(m_game / "data.qxf", std::ios::binary | std::ios::trunc) << std::string(100, 'x'); },
         {"the data archive \"data.qxf\" is damaged (its header or its index cannot be read) and is not used"}},
        {"an entry past the end",
         entryPastTheEnd,
         {"the data archive \"data.qxf\" is damaged (1 of its 2 files lie past the end of the file) and is not "
          "used"}},
    };
    WriteSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages the folder in its own way, so the fixture is taken down and built
        // anew. The framework's own SetUp and TearDown pair up with the first and the last of
        // these calls.
        TearDown();
        SetUp();
        // The new SetUp started with an empty configuration folder, so the settings have to be
        // written again. They are valid, which leaves the game folder as the only reason to stop.
        WriteSettings();
        c.spoil();
        // The files changed after SetUp had cleared the path cache, so it is cleared again to make
        // the check see the folder as it is now.
        tol::os::InvalidateGamePathCache();
        m_boxes.clear();
        m_log.clear();
        Record();
        EXPECT_EQ(WinMain("1tol1"), 1);
        EXPECT_TRUE(m_log.empty()) << "nothing after the folder's check runs, shutdown included";
        // For the damaged archives the probe file must not be found either: in the last case its
        // own entry is intact, yet the whole archive is refused.
        if (c.problems[0].find("damaged") != std::string::npos) {
            EXPECT_FALSE(g_fileMgr.IsExist("data\\startup_probe.txt")) << "a damaged archive is not used";
        }
        ASSERT_EQ(m_boxes.size(), 1u);
        std::string want = "The game folder cannot be used:";
        for (const std::string& p : c.problems) want += "\n- " + p;
        want += "\nThe client looked in " + m_game.string() + ".";
        EXPECT_EQ(m_boxes[0].text, want);
        EXPECT_EQ(m_boxes[0].title, "Error");
        g_fileMgr.RemoveAllPaks();
    }
}

// With neither settings nor a setup program the run stops right after sessionInit, which places
// the reading of the display settings between sessionInit and resetFrameTimer.
TEST_F(StartupTest, DisplaySettingsMissingWithoutSetupEndsWithOneMessage) {
    Record();
    EXPECT_EQ(WinMain("1tol1"), 1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kNoDisplaySettings);
    EXPECT_EQ(m_log.back(), "sessionInit");
}

TEST_F(StartupTest, SetupThatWritesNothingRunsOnce) {
    // The script appends a line on each run, so the file counts the runs: a second start would
    // leave "ran" twice.
    WriteScript(m_game / "setup.EXE", "echo ran >> \"" + (m_root / "runs").string() + "\"");
    Record();
    EXPECT_EQ(WinMain("1tol1"), 1);
    // Read without waiting, so WinMain must have let setup finish before it returned.
    EXPECT_EQ(ReadFile(m_root / "runs"), "ran\n");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kNoDisplaySettings);
}

// The test writes no display settings itself. The 1024 x 768 checked below come from the setup
// program of the demo folder, which WinMain has to run before reading the settings again.
TEST_F(StartupTest, SettingsWriterAsSetupLetsStartupGoOn) {
    fs::path writer = fs::path(TOL_BINARY_DIR) / "tools" / "settings_writer";
    if (!fs::exists(writer)) GTEST_SKIP() << "settings_writer not built";
    ASSERT_TRUE(tol::tools::WriteDemoFolder(m_game.string(), writer.string()));
    Record();
    EXPECT_EQ(WinMain("1tol1"), 0);
    EXPECT_EQ(m_log, kFullOrder);
    EXPECT_EQ(g_screenWidth, 1024u);
    EXPECT_EQ(g_windowHeight, 768u);
    EXPECT_TRUE(m_boxes.empty());
}

// Runs the client twice while the lock is held elsewhere. The first service type ignores the lock
// and the second is turned away with exit code 1 and no box.
TEST_F(StartupTest, SingleInstanceLockForServiceTypesThatNeedIt) {
    WriteSettings();
    fs::path lockFile = m_config / "Global_Surface.lock";
    // A flock lock belongs to the open file description, so this descriptor conflicts with one the
    // client opens on the same file, although both are in one process. Close-on-exec keeps started
    // programs from holding the lock any longer.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // another client holds it

    Record();
    EXPECT_EQ(WinMain("1tol1"), 0);  // service type 0 runs side by side

    m_log.clear();
    ResetGlobals();
    WriteConfig("clientinfo.xml", "japan", "primary");
    EXPECT_EQ(WinMain("1tol1"), 1);
    EXPECT_EQ(g_serviceType, ServiceType::Japan);
    // The lock is therefore tested after resetFrameTimer and before sessionStart, and a refused
    // client has not touched the session's tables.
    EXPECT_EQ(m_log.back(), "resetFrameTimer");
    EXPECT_TRUE(m_boxes.empty());
    ::close(fd);
}

// Both functions depend only on their arguments, so no fixture is needed. The state comes from the
// pair, not from either number alone: service 6 gives 1, 2 and 0 for servers 0, 5 and 1, while
// service 0 gives 0 for server 5 too.
TEST(LoginStartState, Table) {
    struct Row {
        int service, server, state;
    } rows[] = {
        {0, 0, 0}, {0, 5, 0}, {4, 0, 1}, {8, 3, 1}, {9, 1, 1}, {12, 0, 1}, {6, 0, 1},  {6, 5, 2},
        {6, 1, 0}, {1, 0, 2}, {1, 5, 2}, {1, 1, 0}, {2, 1, 2}, {3, 2, 2},  {19, 1, 2}, {7, 1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LoginStartState(static_cast<ServiceType>(r.service), r.server), r.state)
            << r.service << "/" << r.server;
    // Only these service types let two clients run side by side.
    const std::set<int> withoutLock = {0, 1, 3, 5, 9, 10, 12, 14, 15, 18, 19};
    // Runs one past the highest listed type, so that 20 shows what an unlisted value gets: it
    // needs the lock.
    for (int service = 0; service <= 20; ++service)
        EXPECT_EQ(NeedsInstanceLock(static_cast<ServiceType>(service)), withoutLock.count(service) == 0) << service;
}

// Calls ReadDisplaySettings directly, without WinMain. The tests therefore set g_regPath
// themselves, which a full run takes from the configuration.
class DisplaySettingsTest : public StartupTest {
protected:
    // Create also serves when the key isn't there yet, whereas Remove expects to find it.
    void Set(const char* name, uint32_t v) {
        tol::os::RegKey k;
        ASSERT_TRUE(k.Create(tol::os::Hive::LocalMachine, kClientRegPath));
        ASSERT_TRUE(k.SetDword(name, v));
    }
    void Remove(const char* name) {
        tol::os::RegKey k;
        ASSERT_TRUE(k.Open(tol::os::Hive::LocalMachine, kClientRegPath));
        k.DeleteValue(name);
    }
};

// Two ways to have no settings: a path whose key does not exist, as SetUp starts with an empty
// registry, and no path at all.
TEST_F(DisplaySettingsTest, MissingKey) {
    g_regPath = kClientRegPath;
    EXPECT_FALSE(ReadDisplaySettings());
    g_regPath.clear();
    EXPECT_FALSE(ReadDisplaySettings());
}

TEST_F(DisplaySettingsTest, ValueRules) {
    WriteSettings();
    g_regPath = kClientRegPath;
    // Each row changes one value and expects the others at what WriteSettings gives. Texture modes
    // 0 and 1 divide by 4 and 2, and other or missing values by 1. Any non-zero tips value becomes
    // 1, while a light map value of 2 counts as off and a missing one as on.
    struct Row {
        const char* name;
        uint32_t value;  // ~0u: value missing
        uint8_t halveX, halveY;
        int divisor;
        uint32_t tips;
        uint8_t lightmap;
    } rows[] = {
        {"SPRITEMODE", 0, 1, 1, 1, 0, 1},          {"SPRITEMODE", 2, 0, 0, 1, 0, 1},
        {"SPRITEMODE", ~0u, 0, 0, 1, 0, 1},        {"TEXTUREMODE", 0, 0, 0, 4, 0, 1},
        {"TEXTUREMODE", 1, 0, 0, 2, 0, 1},         {"TEXTUREMODE", 9, 0, 0, 1, 0, 1},
        {"TEXTUREMODE", ~0u, 0, 0, 1, 0, 1},       {"SHOWTIPSATSTARTUP", 5, 0, 0, 1, 1, 1},
        {"SHOWTIPSATSTARTUP", ~0u, 0, 0, 1, 1, 1}, {"ISLIGHTMAP", 0, 0, 0, 1, 0, 0},
        {"ISLIGHTMAP", 2, 0, 0, 1, 0, 0},          {"ISLIGHTMAP", ~0u, 0, 0, 1, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.value));
        // Puts all values back, so that a value changed or removed by the previous row does not
        // affect this one.
        WriteSettings();
        if (r.value == ~0u)
            Remove(r.name);
        else
            Set(r.name, r.value);
        // Cleared by hand because the reader does not set both in every mode: mode 1 leaves x
        // alone, as the end of this test shows.
        g_spriteHalveX = g_spriteHalveY = 0;
        ASSERT_TRUE(ReadDisplaySettings());
        EXPECT_EQ(g_spriteHalveX, r.halveX);
        EXPECT_EQ(g_spriteHalveY, r.halveY);
        EXPECT_EQ(g_textureDivisor, r.divisor);
        EXPECT_EQ(g_showTipsAtStartup, r.tips);
        EXPECT_EQ(g_useLightmap, r.lightmap);
    }
    // Mode 1 halves y only and leaves x as it was.
    WriteSettings();
    Set("SPRITEMODE", 1);
    g_spriteHalveX = 0;
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_spriteHalveX, 0);
    EXPECT_EQ(g_spriteHalveY, 1);
    // With x already 1 the same mode leaves it at 1, which proves that it is untouched and not
    // written as 0.
    g_spriteHalveX = 1;
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_spriteHalveX, 1);
}

// Each plain value lands in its own global; a missing one takes its default, whatever
// the global held before.
TEST_F(DisplaySettingsTest, PlainValuesAndTheirDefaults) {
    g_regPath = kClientRegPath;
    struct Row {
        const char* name;
        uint32_t* global;
        uint32_t written, whenMissing;
    } rows[] = {
        {"ISFULLSCREENMODE", &g_isFullScreen, 1, 0},
        {"BITPERPIXEL", &g_bitsPerPixel, 16, 0},
        {"DEVICECNT", &g_deviceCount, 3, 0},
        {"MODECNT", &g_modeCount, 21, 0},
        {"ISVOODOO", &g_isVoodoo, 1, 0},
        {"TRILINEARFILTER", &g_trilinearFilter, 1, 0},
        {"SOUNDMODE", &g_soundMode, 2, 0},
        {"SPEAKERTYPE", &g_speakerType, 4, 0},
        {"DIGITALRATETYPE", &g_digitalRateType, 1, 0},
        {"DIGITALBITSTYPE", &g_digitalBitsType, 1, 0},
        {"NUMSAMPLETYPE", &g_numSampleType, 5, 2},
    };
    // Each global is first set to 77, which is neither a written value nor a default in the table,
    // so both results must come from the reader.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteSettings();
        Set(r.name, r.written);
        *r.global = 77;
        ASSERT_TRUE(ReadDisplaySettings());
        EXPECT_EQ(*r.global, r.written);
        Remove(r.name);
        *r.global = 77;
        ASSERT_TRUE(ReadDisplaySettings());
        EXPECT_EQ(*r.global, r.whenMissing);
    }
    // The sound switch follows the sound mode.
    WriteSettings();
    // Mode 1 gives a switch of 1 and, in the next test, mode 2 gives 2: the switch takes the value
    // of the mode and is not just on or off.
    Set("SOUNDMODE", 1);
    g_soundOn = 0;
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_soundOn, 1u);
}

TEST_F(DisplaySettingsTest, WindowSizeDeviceAndSoundValues) {
    g_regPath = kClientRegPath;
    tol::tools::DisplaySettingsValues v;
    v.width = 1024;
    v.height = 768;
    v.soundMode = 2;
    WriteSettings(v);
    {
        tol::os::RegKey k;
        ASSERT_TRUE(k.Open(tol::os::Hive::LocalMachine, kClientRegPath));
        uint8_t guid[16];
        // The bytes run from 1 to 16, so checking the first and the last shows that the whole id
        // arrived in order. None is 0, which keeps it apart from an unset id.
        for (int i = 0; i < 16; ++i) guid[i] = static_cast<uint8_t>(i + 1);
        ASSERT_TRUE(k.SetBinary("GUIDDEVICE", guid, 16));
        // Were these eight bytes copied in spite of their size, the first would be 1 and the check
        // for 0 below would fail.
        ASSERT_TRUE(k.SetBinary("GUIDDRIVER", guid, 8));  // wrong size: stays zero
        ASSERT_TRUE(k.SetString("PROVIDERNAME", "Miles Fast 2D Positional Audio"));
        ASSERT_TRUE(k.DeleteValue("NUMSAMPLETYPE"));
    }
    // Neither the default nor a leftover from ResetGlobals, so the 2 expected below shows that the
    // missing value was replaced.
    g_numSampleType = 7;
    ASSERT_TRUE(ReadDisplaySettings());
    EXPECT_EQ(g_windowWidth, 1024u);
    EXPECT_EQ(g_windowHeight, 768u);
    EXPECT_EQ(g_deviceName, "OpenGL");
    EXPECT_EQ(g_deviceGuid[0], 1);
    EXPECT_EQ(g_deviceGuid[15], 16);
    EXPECT_EQ(g_driverGuid[0], 0);
    EXPECT_EQ(g_soundMode, 2u);
    EXPECT_EQ(g_soundOn, 2u);
    EXPECT_EQ(g_numSampleType, 2u);
    EXPECT_EQ(g_providerName, "Miles Fast 2D Positional Audio");
}

// The login window's saved id creates the key with no display values in it; a size
// of 0 is as good as none. Either opens at 640 x 480, the window and the device mode.
TEST_F(DisplaySettingsTest, KeyWithoutSizeOpensAtDefaultSize) {
    g_regPath = kClientRegPath;
    struct Row {
        // One unusable dimension discards both: 1024 x 0 opens at 640 x 480, not at 1024 x 480.
        uint32_t width, height;  // ~0u: value missing
        bool fullScreen;
    } rows[] = {{~0u, ~0u, false}, {0, 0, false}, {1024, 0, false}, {~0u, 768, false}, {0, ~0u, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height));
        // Removes the sizes left by the previous row. The key is then made again with only the
        // login values, so it exists but says nothing about the display.
        tol::os::RegDeleteTree(tol::os::Hive::LocalMachine, kClientRegPath);
        {
            tol::os::RegKey k;
            ASSERT_TRUE(k.Create(tol::os::Hive::LocalMachine, kClientRegPath));
            ASSERT_TRUE(k.SetString("ID", "player"));
            ASSERT_TRUE(k.SetDword("CHECKSAVE", 1));
        }
        if (r.width != ~0u) Set("WIDTH", r.width);
        if (r.height != ~0u) Set("HEIGHT", r.height);
        if (r.fullScreen) Set("ISFULLSCREENMODE", 1);
        // Full screen leaves the window size as it finds it, so the last row depends on these
        // values being set beforehand.
        g_windowWidth = 640;
        g_windowHeight = 480;
        ASSERT_TRUE(ReadDisplaySettings());
        EXPECT_EQ(g_screenWidth, 640u);
        EXPECT_EQ(g_screenHeight, 480u);
        EXPECT_EQ(g_windowWidth, 640u);
        EXPECT_EQ(g_windowHeight, 480u);
    }
}

// For this service type the value only has to exist: 0 is accepted and a missing one makes the
// read fail. Korea gets the default of 0 with the same key.
TEST_F(DisplaySettingsTest, ServiceType15NeedsFullScreenValue) {
    g_regPath = kClientRegPath;
    WriteSettings();
    Remove("ISFULLSCREENMODE");
    g_serviceType = ServiceType::Korea;
    EXPECT_TRUE(ReadDisplaySettings());
    g_serviceType = ServiceType::Vietnam;
    EXPECT_FALSE(ReadDisplaySettings());
    Set("ISFULLSCREENMODE", 0);
    EXPECT_TRUE(ReadDisplaySettings());
}

// Adds an installed patcher and a waiting update to the game folder. The two scripts differ in
// content, so comparing file texts shows which one ended up under which name.
class PatcherTest : public StartupTest {
protected:
    // The base must run first, since it creates the folder that the scripts go into.
    void SetUp() override {
        StartupTest::SetUp();
        m_marker = m_root / "patcher_started";
        WriteScript(m_game / "Tolvanir.exe", "# old patcher");
        // Only the update writes the marker; the old patcher does nothing. A marker thus proves
        // that the new one was started.
        WriteScript(m_game / "Patchup.exe", "echo new > \"" + m_marker.string() + "\"");
        m_old = ReadFile(m_game / "Tolvanir.exe");
        m_new = ReadFile(m_game / "Patchup.exe");
    }
    fs::path m_marker;
    std::string m_old, m_new;
};

TEST_F(PatcherTest, NoUpdateAsksNothing) {
    fs::remove(m_game / "Patchup.exe");
    EXPECT_FALSE(ApplyPatcherUpdate("Tolvanir.exe", "Patchup.exe"));
    EXPECT_TRUE(m_boxes.empty());
    // Empty names, as from a configuration without a patcher, count as no update.
    EXPECT_FALSE(ApplyPatcherUpdate("", ""));
}

TEST_F(PatcherTest, CancelKeepsBothFiles) {
    m_answer = tol::os::IDCANCEL;
    EXPECT_FALSE(ApplyPatcherUpdate("Tolvanir.exe", "Patchup.exe"));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Tolvanir.exe is changed. Press ok to restart");
    EXPECT_EQ(m_boxes[0].title, "Alert");
    // The Cancel button matters: it lets the user refuse, and then neither file may change.
    EXPECT_EQ(m_boxes[0].flags, tol::os::MB_OKCANCEL | tol::os::MB_ICONINFORMATION);
    EXPECT_EQ(ReadFile(m_game / "Tolvanir.exe"), m_old);
    EXPECT_EQ(ReadFile(m_game / "Patchup.exe"), m_new);

    // The refused update is still in place, so the same call asks again, this time in the wording
    // of the other service type.
    g_serviceType = ServiceType::Brazil;
    m_boxes.clear();
    EXPECT_FALSE(ApplyPatcherUpdate("Tolvanir.exe", "Patchup.exe"));
    EXPECT_EQ(m_boxes.at(0).text, "Tolvanir.exe foi modificada. Clique em Ok para continuar.");
}

TEST_F(PatcherTest, AcceptReplacesAndStartsThePatcher) {
    // The name is given in lower case while the file on disk is Patchup.exe, so the lookup has to
    // ignore case.
    EXPECT_TRUE(ApplyPatcherUpdate("Tolvanir.exe", "patchup.exe"));
    EXPECT_EQ(ReadFile(m_game / "Tolvanir.exe"), m_new);
    EXPECT_FALSE(fs::exists(m_game / "Patchup.exe"));
    EXPECT_FALSE(fs::exists(m_game / "Tolvanir.exe.bak"));
    // The patcher runs on its own after the call has returned, so its marker may take a moment to
    // appear.
    EXPECT_TRUE(WaitForFile(m_marker));
}

// The update is dealt with before the session and before the display settings, which is why none
// are written here. Exit code 0 marks this as a normal end.
TEST_F(PatcherTest, WinMainEndsWithZeroAfterTheUpdate) {
    Record();
    EXPECT_EQ(WinMain("1tol1"), 0);
    EXPECT_EQ(g_patcherFile, "Tolvanir.exe");  // the primary server's patcher, from the configuration
    EXPECT_TRUE(m_log.empty());                // the session never starts
    EXPECT_TRUE(WaitForFile(m_marker));
}

TEST_F(PatcherTest, BlockedBackupKeepsTheOldPatcher) {
    // A directory with something in it can't be replaced by renaming a file onto it, nor deleted
    // as if it were a file, so the backup can't be made.
    fs::create_directories(m_game / "Tolvanir.exe.bak" / "in_the_way");
    EXPECT_FALSE(ApplyPatcherUpdate("Tolvanir.exe", "Patchup.exe"));
    EXPECT_EQ(ReadFile(m_game / "Tolvanir.exe"), m_old);
    EXPECT_EQ(ReadFile(m_game / "Patchup.exe"), m_new);
    EXPECT_FALSE(fs::exists(m_marker));
}

// Passes its own rename function to fail at a chosen point. Call 1 moves the old patcher to the
// .bak name, call 2, the update taking its place, is refused, and call 3 moves the backup back.
// That makes three calls, both files unchanged and no .bak left.
TEST_F(PatcherTest, FailedMoveRestoresTheOldPatcher) {
    std::string target = (m_game / "Tolvanir.exe").string();
    std::string update = (m_game / "Patchup.exe").string();
    int calls = 0;
    auto rename = [&](const std::string& from, const std::string& to) {
        ++calls;
        if (calls == 2) return false;  // the update can't be moved in
        return tol::os::RenameFile(from, to);
    };
    EXPECT_FALSE(ReplaceKeepingBackup(target, update, rename));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ReadFile(target), m_old);
    EXPECT_EQ(ReadFile(update), m_new);
    EXPECT_FALSE(fs::exists(target + ".bak"));
}

}  // namespace
