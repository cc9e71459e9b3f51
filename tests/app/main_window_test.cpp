// The main window's procedure driven by SDL events pushed into SDL's queue (dummy
// video driver), with the window manager's seam entries replaced by recorders and a
// language object whose input-method answers the tests set.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/intro_movie.h"
#include "app/language.h"
#include "app/main_window.h"
#include "platform/input/synthetic.h"
#include "platform/os/keys.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "render/frame_timer.h"
#include "render/mouse.h"
#include "tests/app/fake_browser.h"
#include "tests/platform/sdl_input.h"
#include "tests/support/app_seams_guard.h"

using namespace tol::os;

namespace {

// The notification the tests send by hand. A ScriptedLanguage with takesImeNotify set reports this
// message as handled and declines the rest.
constexpr uint32_t kWmImeNotify = 0x0282;

// One record for each call of the window manager's onKeyDown. The press flag is stored beside the
// raw key data because the two can disagree, as they do for Print Screen.
struct KeyCall {
    int key;
    LPARAM data;
    bool firstPress;
};

// The language object of the tests: the real editing, with the input-method answers
// (which messages it takes, its candidate list and reading) set by the test.
class ScriptedLanguage : public CLanguage {
public:
    // Until takesImeNotify is set, the real language object decides. After that, only kWmImeNotify
    // comes back as handled, so a test can tell a message that refreshes the candidate windows
    // from one that leaves them alone.
    intptr_t OnImeMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam, int& handled) override {
        if (!takesImeNotify) return CLanguage::OnImeMessage(window, message, wParam, lParam, handled);
        handled = message == kWmImeNotify ? 1 : 0;
        return 0;
    }
    int GetReadingLength() override { return reading; }
    // Fills the list with "c0", "c1" and so on, so a text shows its own index. The selection is
    // stored unchecked, which lets a test place it past the end of the list.
    void SetCandidates(int count, int selection) {
        m_candidates.clear();
        for (int i = 0; i < count; ++i) m_candidates.push_back("c" + std::to_string(i));
        m_candidateCount = count;
        m_candidateSelection = selection;
    }
    bool takesImeNotify = false;
    int reading = 0;
};

// Gives each test a 640 by 480 windowed setup for the Korea service, a fresh language object and
// seam entries that record into the members below. The window itself isn't made here, since
// several tests must change settings or hooks before calling Create or CreateMainWindow.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before the assignments below, or the guard would record the test's own
        // values instead of the earlier ones.
        m_restore.Save(g_sysQuit, g_windowWidth, g_windowHeight, g_isFullScreen, g_serviceType, g_windowTitle,
                       g_isAppActive, g_needRestore, g_language, g_homepageUrl, GetClientDeployment());
        g_sysQuit = 0;
        g_windowWidth = 640;
        g_windowHeight = 480;
        g_isFullScreen = 0;
        g_serviceType = ServiceType::Korea;
        g_windowTitle = "Tolvanir";
        g_isAppActive = 1;
        g_needRestore = 0;
        g_homepageUrl.clear();
        language = std::make_unique<ScriptedLanguage>();
        // g_language only borrows the object, and the fixture's unique_ptr owns it. Running SetUp
        // again therefore replaces both together.
        g_language = language.get();
        wmTakes = false;
        wmKeys.clear();
        chatResets = 0;
        deleted.clear();
        defaultCommands.clear();
        AppUISeam& ui = GetAppUISeam();
        // The return value is the window manager's answer: true means it took the key, and the
        // window procedure must then do nothing more with it.
        ui.onKeyDown = [this](int key, LPARAM data, bool first) {
            wmKeys.push_back({key, data, first});
            return wmTakes;
        };
        ui.resetFocusedChatEdit = [this] { ++chatResets; };
        ui.deleteWindow = [this](int id) { deleted.push_back(id); };
        // Records the system commands that the window procedure passes on to the default
        // procedure. The mask drops the low four bits of wParam, which Windows keeps for its own
        // use, so that the value compares equal to the SC_ constants.
        SetDefWindowProcObserver([this](Window*, uint32_t m, WPARAM w, LPARAM) {
            if (m == WM_SYSCOMMAND) defaultCommands.push_back(static_cast<uint32_t>(w & 0xFFF0));
        });
    }
    void TearDown() override {
        // The observer goes before the window does. One set in a test body may refer to that
        // body's locals, which no longer exist here, and DestroyWindow could still send messages
        // through it.
        SetDefWindowProcObserver(nullptr);
        if (g_hMainWnd) DestroyWindow(g_hMainWnd);
        g_hMainWnd = nullptr;
        SetMessageBoxHook(nullptr);
        // A WM_SETCURSOR may have hidden the system cursor. That state lives outside the fixture,
        // so it is put back by hand for the next test.
        SetCursor(Cursor::Arrow);
    }
    // Creation puts messages of its own in the queue. They are pumped and the rest is dropped, so
    // that afterwards a test sees only the input it pushes. The ASSERT leaves this helper only; it
    // marks the test as failed but doesn't stop the calling body.
    void Create() {
        ASSERT_EQ(CreateMainWindow(nullptr), 1);
        PumpWindowMessages();
        ResetMessageQueue();
    }
    void Key(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE) { sdl_input::Key(g_hMainWnd, sc, down, mod); }
    void Text(const char* utf8) { sdl_input::Text(g_hMainWnd, utf8); }

    // Both guards are declared first and so destroyed last, after the language object and the
    // recorders below.
    tol::test::AppSeamsGuard m_seams;
    tol::test::RestoreGuard m_restore;
    std::unique_ptr<ScriptedLanguage> language;
    bool wmTakes = false;
    std::vector<KeyCall> wmKeys;
    int chatResets = 0;
    std::vector<int> deleted;
    std::vector<uint32_t> defaultCommands;
};

// The window manager is offered both keys and takes neither, so Alt+F4 falls through to the quit
// handling. That handling only sets g_sysQuit; the window must survive it, which the IsWindow
// check holds.
TEST_F(MainWindowTest, AltF4SetsQuitAndKeepsTheWindow) {
    Create();
    Key(SDL_SCANCODE_LALT, true, KMOD_LALT);
    Key(SDL_SCANCODE_F4, true, KMOD_LALT);
    PumpWindowMessages();
    EXPECT_EQ(g_sysQuit, 1);
    EXPECT_TRUE(IsWindow(g_hMainWnd));
    // both keys were offered to the window manager first
    ASSERT_EQ(wmKeys.size(), 2u);
    EXPECT_EQ(wmKeys[1].key, VK_F4);
    EXPECT_TRUE(wmKeys[1].firstPress);
}

// The same keys as in the test before, but the window manager's true answer ends the handling
// before the quit flag can be set.
TEST_F(MainWindowTest, WindowManagerTakingAltF4KeepsRunning) {
    Create();
    wmTakes = true;
    Key(SDL_SCANCODE_LALT, true, KMOD_LALT);
    Key(SDL_SCANCODE_F4, true, KMOD_LALT);
    PumpWindowMessages();
    EXPECT_EQ(g_sysQuit, 0);
}

// Down and up are both pushed, yet one call is expected: the window manager hears of this key on
// its release only. The call says "first press" although the key data carries the bits of a
// release, so the flag can't be derived from the data here.
TEST_F(MainWindowTest, PrintScreenKeyUpReachesWindowManagerAsFirstPress) {
    Create();
    Key(SDL_SCANCODE_PRINTSCREEN, true);
    Key(SDL_SCANCODE_PRINTSCREEN, false);
    PumpWindowMessages();
    ASSERT_EQ(wmKeys.size(), 1u);
    EXPECT_EQ(wmKeys[0].key, VK_SNAPSHOT);
    EXPECT_TRUE(wmKeys[0].firstPress);
    EXPECT_FALSE(IsFirstPress(wmKeys[0].data));  // the key data itself is that of a key-up
    EXPECT_TRUE(language->GetInputText().empty());
}

// Each axis is judged alone, so one may be centred while the other keeps its saved value. For y =
// sh - 479 the 480 rows would end at sh + 1, one row below the screen, and y is centred. Negative
// values become 0 and aren't centred. The two asserts make sure that the centred positions are
// above zero.
TEST_F(MainWindowTest, WindowPositionRules) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(sw, 640);
    ASSERT_GT(sh, 480);
    struct Case {
        const char* name;
        int savedX, savedY;
        bool saved;
        int x, y;
    };
    const Case cases[] = {
        {"nothing saved: centred", 0, 0, false, (sw - 640) / 2, (sh - 480) / 2},
        {"x beyond the screen: centred", sw + 50, 10, true, (sw - 640) / 2, 10},
        {"y beyond the screen: centred", 10, sh - 479, true, 10, (sh - 480) / 2},
        {"negative raised to 0", -30, -1, true, 0, 0},
        {"saved place kept", 5, 7, true, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returning def imitates an option that was never stored. Every name other than
        // "Window_XPos" gets the saved y.
        GetAppSessionSeam().getOptionInt = [c](const char* name, int def) {
            if (!c.saved) return def;
            return std::string(name) == "Window_XPos" ? c.savedX : c.savedY;
        };
        ASSERT_EQ(CreateMainWindow(nullptr), 1);
        // No case expects -1 or a size of 0, so an output that was never written fails the checks.
        int x = -1, y = -1, w = 0, h = 0;
        GetWindowPos(g_hMainWnd, x, y);
        GetClientSize(g_hMainWnd, w, h);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        CloseMainWindow();
    }
}

TEST_F(MainWindowTest, ClientSizeFromSettingsAndCreationFailure) {
    g_windowWidth = 800;
    g_windowHeight = 600;
    ASSERT_EQ(CreateMainWindow(nullptr), 1);
    int w = 0, ht = 0;
    GetClientSize(g_hMainWnd, w, ht);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(ht, 600);
    CloseMainWindow();

    std::vector<std::string> boxes;
    // The hook answers OK in place of a real box, so nothing waits for a user. Title and text are
    // joined with a bar to check both in one comparison.
    SetMessageBoxHook([&](const std::string& text, const std::string& title, uint32_t) {
        boxes.push_back(title + "|" + text);
        return IDOK;
    });
    // A width of 0 makes creation fail: the function returns 0 and shows exactly one box.
    g_windowWidth = 0;
    EXPECT_EQ(CreateMainWindow(nullptr), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "ERROR|Window Creation Failed");
}

TEST_F(MainWindowTest, StartFolderKeepsALongPath) {
    char tmpl[] = "/tmp/tolwinXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    // The first name has 17 characters and each round adds 26, so the loop stops after 11 rounds
    // at 303. That is beyond the 260 of Windows' MAX_PATH, where a fixed buffer of that size would
    // cut the path. Each level is made in turn because mkdir creates only the last one.
    while (dir.size() < 300) {
        dir += "/a_rather_long_folder_name";
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    }
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Create();
    // The old working folder is restored before the tree is removed, or the process would be left
    // standing in a deleted folder.
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(g_startFolder, dir);
    EXPECT_EQ(std::system(("rm -rf " + std::string(tmpl)).c_str()), 0);
}

TEST_F(MainWindowTest, CandidatePagingAndKeyStrokeWindow) {
    std::array<std::string, 9> texts;
    CandidatePage page;
    int shown = 0, keyStrokes = 0;
    language->takesImeNotify = true;
    // Pages hold nine texts. Selection 10 lies on the page that starts at 9, so the page shows c9
    // to c17 with entry 1 selected. Pages count from 1, which makes this page 2, and 20 texts need
    // 3 pages.
    language->SetCandidates(20, 10);
    AppUISeam& ui = GetAppUISeam();
    ui.showCandidates = [&](const std::array<std::string, 9>& t, const CandidatePage& p) {
        texts = t;
        page = p;
        ++shown;
    };
    ui.showKeyStroke = [&] { ++keyStrokes; };
    Create();

    SendMessage(g_hMainWnd, kWmImeNotify, 0, 0);
    ASSERT_EQ(shown, 1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(texts[i], "c" + std::to_string(9 + i));
    EXPECT_EQ(page.selection, 1);
    EXPECT_EQ(page.page, 2);
    EXPECT_EQ(page.lastPage, 3);
    EXPECT_EQ(page.count, 9);
    EXPECT_EQ(keyStrokes, 0);
    // There is no reading yet, so the keystroke window is deleted while the candidates are shown.
    EXPECT_EQ(deleted, std::vector<int>{WID_KEYSTROKEWND});

    // the last, short page
    language->SetCandidates(20, 19);
    deleted.clear();
    SendMessage(g_hMainWnd, kWmImeNotify, 0, 0);
    // The third page starts at 18, which leaves 20 - 18 = 2 texts. The slots after them must be
    // emptied, or the texts of a fuller page would remain.
    EXPECT_EQ(page.count, 2);
    EXPECT_EQ(texts[1], "c19");
    EXPECT_EQ(texts[2], "");
    // no list: the candidate window goes; a reading shows the keystroke window
    language->SetCandidates(0, 0);
    language->reading = 2;
    deleted.clear();
    SendMessage(g_hMainWnd, kWmImeNotify, 0, 0);
    EXPECT_EQ(deleted, std::vector<int>{WID_CANDIDATEWND});
    EXPECT_EQ(keyStrokes, 1);
    // a selection beyond the list shows an empty page rather than a negative count
    language->SetCandidates(3, 12);
    SendMessage(g_hMainWnd, kWmImeNotify, 0, 0);
    // Selection 12 puts the page start at 9, and 3 - 9 would be -6; the count stops at 0.
    EXPECT_EQ(page.count, 0);
    // a message the language object declines leaves the windows alone
    shown = 0;
    SendMessage(g_hMainWnd, WM_PAINT, 0, 0);
    EXPECT_EQ(shown, 0);
}

// The intro taking keys while it plays is the intro movie's test.
TEST_F(MainWindowTest, KeyRoutingOrder) {
    // The rows follow a key through its stations: window manager, typing flag, short-cut mode,
    // focused edit, language object. The expected columns tell how far it came and what was called
    // on the way.
    struct Case {
        const char* name;
        bool wmTakes;
        bool typing;
        bool chatFocused, shortCuts;
        // Empty means that no edit has the focus. A nonzero answer ends the handling, while 0 lets
        // the key go on to the language object.
        std::optional<int> editAnswer;
        bool languageGetsKey;
        int resets;
        int shortCutCalls;
    };
    const Case cases[] = {
        {"window manager takes it", true, true, false, false, std::nullopt, false, 0, 0},
        {"typing flag clear", false, false, false, false, std::nullopt, false, 1, 0},
        {"no focused edit", false, true, false, false, std::nullopt, true, 0, 0},
        {"focused edit answers 3", false, true, false, false, 3, false, 0, 0},
        {"focused edit answers 0", false, true, false, false, 0, true, 0, 0},
        {"short-cut mode in the chat edit", false, true, true, true, std::nullopt, true, 1, 1},
        {"short-cut mode outside the chat edit", false, true, false, true, std::nullopt, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tol::test::AppSeamsGuard seams;
        // The framework has already run SetUp once. It is called again in each pass to clear the
        // recorders and make a new language object, and the TearDown at the end of the pass
        // destroys that pass's window.
        SetUp();
        wmTakes = c.wmTakes;
        int shortCutCalls = 0;
        AppUISeam& ui = GetAppUISeam();
        ui.typingFlag = [&] { return c.typing; };
        ui.isChatEditFocused = [&] { return c.chatFocused; };
        ui.shortCutModeOn = [&] { return c.shortCuts; };
        // False means that no short cut used the key, so it must still travel on to the language
        // object.
        ui.useShortCutByKey = [&](int, LPARAM) {
            ++shortCutCalls;
            return false;
        };
        ui.focusEditKeyDown = [&](int key, LPARAM) -> std::optional<int> {
            EXPECT_EQ(key, VK_HOME);
            return c.editAnswer;
        };
        // Home takes the language object's caret to the start of its text.
        language->SetInputText("ab");
        Create();
        Key(SDL_SCANCODE_HOME, true);
        PumpWindowMessages();
        // After SetInputText("ab") the caret is at 2 and Home moves it to 0, so the caret alone
        // shows whether the language object received the key.
        EXPECT_EQ(language->GetCursor(), c.languageGetsKey ? 0 : 2);
        EXPECT_EQ(chatResets, c.resets);
        EXPECT_EQ(shortCutCalls, c.shortCutCalls);
        EXPECT_EQ(wmKeys.size(), 1u);
        TearDown();
    }
}

TEST_F(MainWindowTest, CharactersNeedTheTypingFlag) {
    bool typing = true;
    GetAppUISeam().typingFlag = [&] { return typing; };
    Create();
    // The pushed text is UTF-8, but the edit holds bytes of the chosen code page. In 949 the three
    // bytes ED 95 9C become the two bytes C7 D1.
    SetCharCodePage(949);
    Text("a\xED\x95\x9C");
    PumpWindowMessages();
    EXPECT_EQ(language->GetInputText(), "a\xC7\xD1");  // the double-byte character as two bytes
    typing = false;
    Text("b");
    PumpWindowMessages();
    EXPECT_EQ(language->GetInputText(), "a\xC7\xD1");
    // The code page is not among the values the fixture saves, so the test resets it itself.
    SetCharCodePage(0);
}

TEST_F(MainWindowTest, SystemCommandsByDisplayMode) {
    Create();
    struct Case {
        uint32_t command;
        LPARAM lParam;
        bool windowed, fullScreen;
    };
    // In a window, moving, minimising, restoring and the like reach the default procedure; in full
    // screen only the Alt+Space menu does, which is SC_KEYMENU with a space. SC_KEYMENU without it
    // and SC_SIZE are swallowed in both modes.
    const Case cases[] = {
        {SC_MOVE, 0, true, false},      {SC_MINIMIZE, 0, true, false},     {SC_RESTORE, 0, true, false},
        {SC_MOUSEMENU, 0, true, false}, {SC_MONITORPOWER, 0, true, false}, {SC_KEYMENU, ' ', true, true},
        {SC_KEYMENU, 0, false, false},  {SC_SIZE, 0, false, false},
    };
    for (const Case& c : cases) {
        for (bool fs : {false, true}) {
            SCOPED_TRACE(std::to_string(c.command) + (fs ? " full screen" : " window"));
            // The mode is changed while the same window lives on, so the procedure has to read it
            // at each message.
            g_isFullScreen = fs;
            defaultCommands.clear();
            EXPECT_EQ(SendMessage(g_hMainWnd, WM_SYSCOMMAND, c.command, c.lParam), 0);
            EXPECT_EQ(defaultCommands.size(), (fs ? c.fullScreen : c.windowed) ? 1u : 0u);
        }
    }
    // Closing sets the quit flag and leaves the window standing. The loop above ended in full
    // screen, so this runs in that mode.
    SendMessage(g_hMainWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(g_sysQuit, 1);
    EXPECT_TRUE(IsWindow(g_hMainWnd));
}

TEST_F(MainWindowTest, CloseOpensTheServiceHomepageOnlyForServiceEleven) {
    tol::test::FakeBrowser browser;
    GetClientDeployment().serviceHomepage = "https://example.com/india";
    Create();
    for (int service : {0, 11, 15}) {
        g_serviceType = static_cast<ServiceType>(service);
        // Cleared in each pass, so that every close has to set the flag anew.
        g_sysQuit = 0;
        EXPECT_EQ(SendMessage(g_hMainWnd, WM_CLOSE, 0, 0), 0);
        EXPECT_EQ(g_sysQuit, 1);
    }
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{"https://example.com/india\n"});
    // Three closes and one opening: if service 0 or 15 opened the page as well, the count would be
    // higher.
    EXPECT_EQ(browser.OpenedSoon().size(), 1u);
    EXPECT_TRUE(IsWindow(g_hMainWnd));

    // A deployment without a service homepage opens nothing.
    GetClientDeployment().serviceHomepage.clear();
    g_serviceType = ServiceType::India;
    SendMessage(g_hMainWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(browser.OpenedSoon().size(), 1u);
}

// Follows the window through losing and regaining activation. Inactive means that the mouse is
// released and the process priority is idle; active means that both are back and the frame timer
// starts afresh. The steps build on each other, so their order matters.
TEST_F(MainWindowTest, ActivationFlow) {
    using namespace tol::input;
    tol::test::WiredAppSeams wired;  // the mouse and the frame timer as the program wires them
    ASSERT_TRUE(SelectMouseBackend(MouseBackendKind::Synthetic));
    // The backend is reset before Init, so that the acquired state checked next comes from this
    // Init.
    Synthetic().Reset();
    g_mouse.Init();
    ASSERT_TRUE(Synthetic().Acquired());
    Create();
    g_needRestore = 0;  // a real display may have activated the new window already

    SendMessage(g_hMainWnd, WM_NCACTIVATE, 0, 0);
    EXPECT_FALSE(IsAppActive());
    EXPECT_FALSE(Synthetic().Acquired());
    EXPECT_EQ(GetPriorityClass(), PriorityClass::Idle);
    EXPECT_EQ(SendMessage(g_hMainWnd, WM_ACTIVATE, WA_INACTIVE, 0), 1);
    EXPECT_EQ(g_needRestore, 0);
    // an inactive window: the game's mouse follows the system cursor
    g_mouse.m_x = g_mouse.m_y = -7;
    SendMessage(g_hMainWnd, WM_MOUSEMOVE, 0, 0);
    EXPECT_NE(g_mouse.m_x, -7);

    g_frameTimerStart = 0;
    // With the clock held at 5000, the timer's new start can be checked exactly. The clock is
    // released right after the check, so the remaining steps run on real time.
    tol::os::SetFakeClock(5000);
    SendMessage(g_hMainWnd, WM_NCACTIVATE, 1, 0);
    EXPECT_EQ(g_frameTimerStart, 5000u);
    tol::os::ClearFakeClock();
    EXPECT_TRUE(IsAppActive());
    EXPECT_TRUE(Synthetic().Acquired());
    EXPECT_EQ(GetPriorityClass(), PriorityClass::Normal);
    SendMessage(g_hMainWnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(g_needRestore, 1);
    // In an active window the move message must leave the game's mouse alone, so here the marker
    // has to survive.
    g_mouse.m_x = -7;
    SendMessage(g_hMainWnd, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(g_mouse.m_x, -7);

    SendMessage(g_hMainWnd, WM_ENTERSIZEMOVE, 0, 0);
    EXPECT_FALSE(IsAppActive());
    EXPECT_FALSE(Synthetic().Acquired());
    SendMessage(g_hMainWnd, WM_EXITSIZEMOVE, 0, 0);  // not minimised: active again
    EXPECT_TRUE(IsAppActive());
    EXPECT_TRUE(Synthetic().Acquired());
    g_mouse.Release();
}

// The intro pausing with the focus while it plays is the intro movie's test.
TEST_F(MainWindowTest, FocusChangesWithoutAnIntroGoToTheDefaultProcedure) {
    std::vector<uint32_t> passed;
    // This replaces the fixture's observer, so system commands aren't recorded in this test.
    SetDefWindowProcObserver([&](Window*, uint32_t m, WPARAM, LPARAM) {
        if (m == WM_KILLFOCUS || m == WM_SETFOCUS) passed.push_back(m);
    });
    Create();
    SendMessage(g_hMainWnd, WM_KILLFOCUS, 0, 0);
    SendMessage(g_hMainWnd, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(passed, (std::vector<uint32_t>{WM_KILLFOCUS, WM_SETFOCUS}));
    EXPECT_FALSE(g_introMovie.IsPlaying());
}

TEST_F(MainWindowTest, CursorHiddenInAWindowOnly) {
    Create();
    // In a window the system cursor is hidden over the client area. The same message in full
    // screen makes it visible again, so the second check also proves that the hiding is undone.
    SendMessage(g_hMainWnd, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_FALSE(IsCursorVisible());
    g_isFullScreen = 1;
    SendMessage(g_hMainWnd, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_TRUE(IsCursorVisible());
}

// The scheme must be http or https in any letter case, followed by a host. A user part, an empty
// port or one above 65535, a host starting with a hyphen, spaces, control characters and bytes
// outside ASCII are each enough to refuse an address.
TEST(OpenableUrlTest, OnlyHttpAddressesThatParse) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"HTTPS://www.example.com:8080/path?q=1#top", true},
        {"https://[2001:db8::1]/x", true},
        {"http://127.0.0.1/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"http://", false},
        {"http://exa mple.com", false},
        {"http://example.com/a b", false},
        {"http://user@example.com", false},
        {"http://example.com:99999", false},
        {"http://example.com:", false},
        {"http://-example.com", false},
        {"http://example.com/\x01", false},
        {"http://ex\xC7\xD1.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST_F(MainWindowTest, DestroyOpensTheHomepageThroughXdgOpen) {
    tol::test::FakeBrowser browser;
    // one argument, whatever the shell would make of it
    g_homepageUrl = "https://example.com/a?b=c;d&e=$(x)";
    Create();
    CloseMainWindow();
    // The semicolon, ampersand and $(x) must arrive unchanged in a single recorded line, which
    // shows that no shell took the address apart.
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{g_homepageUrl + "\n"});

    g_homepageUrl = "file:///etc/passwd";
    Create();
    CloseMainWindow();
    // A file address is neither http nor https, so the second close adds nothing and the count
    // stays at 1.
    EXPECT_EQ(browser.OpenedSoon().size(), 1u);
}

}  // namespace
