/*
 * Runs the mode manager's loop with small scripted modes that write their hooks to a shared log,
 * and compares that log with the expected sequence. Run creates a mode through the factory
 * registered for its type and returns only when the loop has ended, so a script has to act from
 * inside a frame, by a switch, a quit or g_sysQuit. The log, the modal flag, g_sysQuit and the
 * manager itself outlive a test, which is why the fixture resets them before each one. The
 * remaining tests check the cell helpers, a bare mode and the span in which a mode counts as
 * ready.
 */
#include "app/mode_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "tests/app/fake_browser.h"
#include "tests/support/app_seams_guard.h"

namespace {

// Kept outside the modes because a mode is destroyed inside Run, and its last line, written by the
// destructor, must still be readable afterwards.
std::vector<std::string> g_log;
// Stands for an open modal box; the seam entry set in SetUp reads it anew at each question.
bool g_modal = false;

// A mode that keeps the loop contract and runs a script once per frame.
class ScriptedMode : public CMode {
public:
    using Script = std::function<void(ScriptedMode&, int frame)>;
    ScriptedMode(std::string tag, Script script) : m_tag(std::move(tag)), m_script(std::move(script)) {}
    ~ScriptedMode() override { g_log.push_back(m_tag + " destroyed"); }

    // A pending sub-state is entered before the update, so one requested in frame n takes effect
    // in frame n + 1 at the earliest. The frame counter rises after the update, and the first
    // frame of a sub-state therefore logs 0.
    int OnRun() override {
        while (m_loopCond && !g_sysQuit) {
            EnterPendingSubState();
            OnUpdate();
            ++m_subStateFrames;
        }
        return 1;
    }
    void OnInit(const char* name) override { g_log.push_back(m_tag + " init " + name); }
    void OnExit() override { g_log.push_back(m_tag + " exit"); }
    void OnUpdate() override {
        // Reads as frame number, then sub-state and the frames already spent in it: "update 4
        // state 3/1" is frame 4, the second one in sub-state 3.
        g_log.push_back(m_tag + " update " + std::to_string(m_frame) + " state " + std::to_string(m_subState) + "/" +
                        std::to_string(m_subStateFrames));
        // The script gets the number before the increment and the guard below sees the one after
        // it, so a runaway script stops after 51 frames.
        m_script(*this, m_frame++);
        if (m_frame > 50) StopLoop();  // a broken script must not hang the test
    }
    void OnChangeState(int s) override { g_log.push_back(m_tag + " state " + std::to_string(s)); }

private:
    std::string m_tag;
    Script m_script;
    int m_frame = 0;
};

class ModeMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_modal = false;
        g_sysQuit = 0;
        g_serviceType = ServiceType::Korea;
        g_modeMgr.UnregisterAll();
        // A quit leaves the manager stopped, so it has to be set running again before another Run
        // can do anything.
        g_modeMgr.SetRunning();
        GetAppUISeam().isModalBoxOpen = [] { return g_modal; };
    }
    void TearDown() override {
        g_sysQuit = 0;
        g_modeMgr.UnregisterAll();
        g_modeMgr.SetRunning();
    }

    tol::test::AppSeamsGuard seams;
    // Saved when the fixture is constructed, which is before SetUp assigns the service type.
    tol::test::RestoreGuard restore{g_serviceType, GetClientDeployment()};
    void Register(int type, const std::string& tag, ScriptedMode::Script script) {
        // The factory holds its own copies of the tag and the script, so every Run gets a new mode
        // that counts its frames from 0.
        g_modeMgr.RegisterMode(type, [tag, script] { return std::make_unique<ScriptedMode>(tag, script); });
    }
};

TEST_F(ModeMgrTest, SwitchTwiceInOneFrameLastWins) {
    Register(0, "login", [](ScriptedMode&, int frame) {
        if (frame == 1) {
            // A switch is only a request: the frame runs to its end, and the second request
            // replaces the first before anything is created. "first.rsw" must therefore never
            // appear in the log.
            g_modeMgr.Switch(1, "first.rsw");
            g_modeMgr.Switch(1, "prontera.rsw");
            g_log.push_back("pass goes on");
        }
    });
    Register(1, "game", [](ScriptedMode&, int) { g_modeMgr.Quit(); });
    g_modeMgr.Run(0, "login.rsw");
    std::vector<std::string> want = {
        "login init login.rsw",
        "login update 0 state 0/0",
        "login update 1 state 0/1",
        "pass goes on",
        "login exit",
        "login destroyed",
        "game init prontera.rsw",
        "game update 0 state 0/0",
        "game exit",
        "game destroyed",
    };
    EXPECT_EQ(g_log, want);
    EXPECT_FALSE(g_modeMgr.IsRunning());
    EXPECT_EQ(g_modeMgr.GetCurMode(), nullptr);
    // The type of the last mode stays readable after the loop, although the mode itself is gone.
    EXPECT_EQ(g_modeMgr.GetModeType(), 1);
}

// The program's exit saves begin before the last mode's exit, by a quit or by the
// system's, and never at a mere switch.
TEST_F(ModeMgrTest, TheLastExitIsAnnouncedBeforeItRuns) {
    struct Ending {
        const char* name;
        void (*quit)();
    };
    for (const Ending& ending :
         {Ending{"quit", [] { g_modeMgr.Quit(); }}, Ending{"system quit", [] { g_sysQuit = 1; }}}) {
        // Clears the log, the quit flag and the registrations left by the previous ending.
        SetUp();
        tol::test::RestoreGuard hook{g_modeMgr.m_beforeLastExit};
        g_modeMgr.m_beforeLastExit = [] { g_log.push_back("last exit"); };
        Register(0, "login", [](ScriptedMode&, int) { g_modeMgr.Switch(1, "next.rsw"); });
        // The first mode leaves by a switch and the second by the ending under test, so "last
        // exit" may appear only once, just before "game exit".
        Register(1, "game", [quit = ending.quit](ScriptedMode&, int) { quit(); });
        g_modeMgr.Run(0, "login.rsw");
        const std::vector<std::string> want = {
            "login init login.rsw", "login update 0 state 0/0", "login exit", "login destroyed",
            "game init next.rsw",   "game update 0 state 0/0",  "last exit",  "game exit",
            "game destroyed"};
        EXPECT_EQ(g_log, want) << ending.name;
    }
}

TEST_F(ModeMgrTest, PendingSubStateWaitsWhileModalBoxIsOpen) {
    Register(0, "login", [](ScriptedMode& m, int frame) {
        if (frame == 0) {
            // The box opens in the frame that requests sub-state 3, which holds the change back
            // during frames 1 and 2. Frame 2 closes the box in its update, after the check of that
            // frame, so the change happens at the start of frame 3 with its counter at 0.
            g_modal = true;
            m.SetNextSubState(3);
        }
        if (frame == 2) g_modal = false;
        if (frame == 4) g_modeMgr.Quit();
    });
    g_modeMgr.Run(0, "login.rsw");
    std::vector<std::string> want = {
        "login init login.rsw", "login update 0 state 0/0", "login update 1 state 0/1", "login update 2 state 0/2",
        "login state 3",        "login update 3 state 3/0", "login update 4 state 3/1", "login exit",
        "login destroyed",
    };
    EXPECT_EQ(g_log, want);
}

TEST_F(ModeMgrTest, SysQuitEndsEveryLoopEvenWithASwitchPending) {
    Register(0, "login", [](ScriptedMode&, int frame) {
        if (frame == 1) {
            g_modeMgr.Switch(1, "next.rsw");
            g_sysQuit = 1;
        }
    });
    Register(1, "game", [](ScriptedMode&, int) { FAIL() << "no mode after g_sysQuit"; });
    g_modeMgr.Run(0, "login.rsw");
    EXPECT_EQ(g_log.back(), "login destroyed");
    // The five lines are init, two updates, exit and destroyed. The pending switch adds none.
    EXPECT_EQ(g_log.size(), 5u);

    // Set before the loop starts, nothing is created at all.
    g_log.clear();
    // g_sysQuit is still 1 from the run above.
    g_modeMgr.Run(0, "login.rsw");
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ModeMgrTest, QuitMessageAndServiceHomepage) {
    tol::test::FakeBrowser browser;
    GetClientDeployment().serviceHomepage = "https://example.com/india";
    Register(0, "login", [](ScriptedMode& m, int frame) {
        if (frame == 0) {
            // The text travels as a pointer inside an integer parameter. The message also raises
            // the screenshot request.
            EXPECT_EQ(m.SendMsg(MM_SETTEXT, reinterpret_cast<intptr_t>("shot")), 0);
            EXPECT_EQ(m.GetScreenShotRequest(), 1);
            EXPECT_EQ(m.GetText(), "shot");
            m.SendMsg(MM_SETTEXT, 0);  // no text: the old one stays
            EXPECT_EQ(m.GetText(), "shot");
        }
        if (frame == 1) {
            EXPECT_EQ(m.SendMsg(MM_QUIT), 0);
        }
    });
    g_modeMgr.Run(0, "login.rsw");
    // Init, two updates, exit and destroyed: MM_QUIT in frame 1 ended the loop, and for the Korea
    // service no page is opened.
    EXPECT_EQ(g_log.size(), 5u);
    EXPECT_TRUE(browser.OpenedSoon().empty());

    g_serviceType = ServiceType::India;
    // The first run ended by a quit, and without this call the second would not start.
    g_modeMgr.SetRunning();
    g_modeMgr.Run(0, "login.rsw");
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{"https://example.com/india\n"});
}

TEST_F(ModeMgrTest, UnknownModeTypeEndsTheLoop) {
    g_modeMgr.Run(7, "login.rsw");
    EXPECT_TRUE(g_log.empty());

    // The switch target has no factory. The old mode still gets its full exit before the loop
    // ends, and no mode is current afterwards.
    Register(0, "login", [](ScriptedMode&, int) { g_modeMgr.Switch(9, "nowhere.rsw"); });
    g_modeMgr.Run(0, "login.rsw");
    std::vector<std::string> want = {"login init login.rsw", "login update 0 state 0/0", "login exit",
                                     "login destroyed"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(g_modeMgr.GetCurMode(), nullptr);
}

TEST_F(ModeMgrTest, WorldNamesAreCutToTheirField) {
    // The name field holds 39 characters and the terminator. The 60-character name is passed once
    // through Run and once through Switch, and both must cut it.
    std::string longName(60, 'w');
    Register(0, "login", [&](ScriptedMode&, int) { g_modeMgr.Switch(1, longName.c_str()); });
    Register(1, "game", [](ScriptedMode&, int) { g_modeMgr.Quit(); });
    g_modeMgr.Run(0, longName.c_str());
    EXPECT_EQ(g_log[0], "login init " + std::string(39, 'w'));
    EXPECT_EQ(std::string(g_modeMgr.GetModeName()), std::string(39, 'w'));
}

TEST(ModeHelpers, CellToWorldAndDistance) {
    EXPECT_FLOAT_EQ(CellToWorld(0, 8), 0.5f);
    EXPECT_FLOAT_EQ(CellToWorld(-3, 4), 0.25f);
    EXPECT_FLOAT_EQ(CellToWorld(10, 8), 10.0f);
    // The offsets are 3 and -4; the estimate adds their sizes and counts ten per cell, (3 + 4) *
    // 10 = 70.
    EXPECT_EQ(CellDistanceEstimate(1, 2, 4, -2), 70);
    EXPECT_TRUE(KeyGreater(5, 3));
    EXPECT_FALSE(KeyGreater(3, 3));
}

TEST(ModeBase, InitialState) {
    // A bare mode has no loop of its own, so OnRun returns 0 at once. The -1 means that no
    // sub-state is pending.
    CMode m;
    EXPECT_EQ(m.GetNextSubState(), -1);
    EXPECT_TRUE(m.IsLooping());
    EXPECT_EQ(m.OnRun(), 0);
    m.SetFadeInPending();
    EXPECT_EQ(m.GetFadeInPending(), 1);
    m.ClearFadeInPending();
    EXPECT_EQ(m.GetFadeInPending(), 0);
    m.StopLoop();
    EXPECT_FALSE(m.IsLooping());
}

}  // namespace

// The mode whose settings may be saved at a sudden end: from the end of its OnInit (its
// settings read) to the end of its OnExit (they are saved there), and no other time.
TEST_F(ModeMgrTest, TheReadyModeIsTheCurrentOneFromTheEndOfItsInitToTheEndOfItsExit) {
    struct Probe : CMode {
        // Points to the test's own list, since the mode no longer exists when the list is
        // compared.
        std::vector<std::string>* seen;
        explicit Probe(std::vector<std::string>* s) : seen(s) {}
        // Keeps a wrong mode apart from no mode at all, so a failure shows which of the two
        // happened.
        std::string Ready() const {
            return g_modeMgr.GetReadyMode() == this ? "ready" : g_modeMgr.GetReadyMode() ? "another" : "none";
        }
        void OnInit(const char*) override { seen->push_back("init " + Ready()); }
        int OnRun() override {
            seen->push_back("run " + Ready());
            // Ends the manager's loop after this single pass; the probe itself never loops.
            g_modeMgr.Quit();
            return 1;
        }
        void OnExit() override { seen->push_back("exit " + Ready()); }
    };
    std::vector<std::string> seen;
    g_modeMgr.RegisterMode(0, [&seen] { return std::make_unique<Probe>(&seen); });
    g_modeMgr.Run(0, "login.rsw");
    EXPECT_EQ(seen, (std::vector<std::string>{"init none", "run ready", "exit ready"}));
    EXPECT_EQ(g_modeMgr.GetReadyMode(), nullptr);
}
