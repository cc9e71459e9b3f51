/*
 * Drives the window manager's key handling from a raw key press down to its effect, and checks
 * what comes out. The fixture replaces the window, session, actor and game seams with lambdas that
 * write plain text lines into one shared log, and a small Lua function decides which action number
 * a key yields. Window and hook calls go either straight to a manager or through a short mode run,
 * since much of the routing depends on the current mode. Tests follow the order of the path: key
 * class, routing, hot-key lookup, the actions, then macros, emotions, letter short-cuts and the
 * hide cycle. Log text is compared literally, so the wording of a line is part of the
 * expectations.
 */
#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "platform/os/keys.h"
#include "tests/support/restore_guard.h"
#include "tests/support/app_seams_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::FakeSession;
using tol::test::ProbeWindow;
using tol::test::ScreenSize;
namespace vk = tol::os;

// The values are widened to long long, so a bool prints as 0 or 1: Join({81, true}, "keydown")
// gives "keydown 81 1". Expected strings in the tables are written against this exact spacing.
std::string Join(std::initializer_list<long long> parts, const char* head) {
    std::string s = head;
    for (long long p : parts) s += " " + std::to_string(p);
    return s;
}

// A mode that runs a test body as its loop and writes the mode messages it gets.
class RecordingMode : public CMode {
public:
    // The log is borrowed and must outlive the mode; the body is held by value.
    RecordingMode(std::function<void()> body, std::vector<std::string>* log) : m_body(std::move(body)), m_log(log) {}
    // The body runs once while this mode is the current one, then Quit ends the loop so that Run
    // returns to InMode. Without the Quit a test would not come back from its own mode.
    int OnRun() override {
        m_body();
        g_modeMgr.Quit();
        return 0;
    }
    // The line is stored before the base class handles the message, so lines written by that
    // handling come after it in the log.
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        std::string line = Join({msg, a}, "mode");
        // For message 42 the second argument is the address of an array of three strings. Its
        // words are copied into the line at once, because the pointer need not stay valid after
        // the call. With code 7 and words w1, w2 and an empty third the line reads "mode 42 7 [w1]
        // [w2] []".
        if (msg == 42 && b) {
            for (const std::string& word : *reinterpret_cast<const std::array<std::string, 3>*>(b))
                line += " [" + word + "]";
        }
        m_log->push_back(line);
        return CMode::SendMsg(msg, a, b, c);
    }

private:
    std::function<void()> m_body;
    std::vector<std::string>* m_log;
};

// A manager that writes the keys its standard key handling gets; with an answer set it
// gives that answer instead of its own.
class KeyLogMgr : public UIWindowMgr {
public:
    explicit KeyLogMgr(std::vector<std::string>* log) : m_log(log) {}
    // The base handling runs even when an answer is set; the answer replaces just the returned
    // value, so side effects of the standard keys still happen.
    bool ProcessKeyDown(int vk, bool firstPress) override {
        m_log->push_back(Join({vk, firstPress}, "keydown"));
        const bool own = UIWindowMgr::ProcessKeyDown(vk, firstPress);
        return answer.value_or(own);
    }
    // Empty means the base result is passed through. Set to true or false, it lets a test see that
    // OnKeyDown hands on exactly what this method returned.
    std::optional<bool> answer;

private:
    std::vector<std::string>* m_log;
};

// Runs the body inside a freshly registered mode of the given type and returns when it is done.
// The factory captures the parameters by reference, which holds because UnregisterAll drops it
// before they go out of scope. SetRunning is called on both sides of the run because the mode ends
// itself with Quit, and the next InMode or test needs a manager that can run again.
void InMode(int type, std::vector<std::string>* log, std::function<void()> body) {
    g_modeMgr.RegisterMode(type, [&] { return std::make_unique<RecordingMode>(body, log); });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(type, "test");
    g_modeMgr.UnregisterAll();
    g_modeMgr.SetRunning();
}

// Fixture whose fields serve two ends: some are inputs that the replaced seams read at call time
// (flags, macros, chatTarget, inGuild, aiActors, minimapFlag), others collect results (log, made).
// A test may therefore change an input between two calls without installing the seam again.
class KeyDispatch : public ::testing::Test {
public:
    void SetUp() override {
        vk::keystate::ResetAll();
        // Has to come before the assignments below, since it must save the values these overwrite;
        // tests that change g_serviceType or a seam later on rely on the same save.
        restore.Save(g_luaBridge, g_serviceType, GetUIWindowSeam(), GetUISessionSeam(), GetUIActorSeam(),
                     GetUIGameSeam());
        UIWindowSeam& classes = GetUIWindowSeam();
        // Windows the factory is asked for become probes that record their messages and log under
        // their id as a decimal string. That is where lines such as "made 87" and "1 show 0" get
        // their number. The raw pointer is also kept in made, while the window itself is handed to
        // the caller.
        classes.newWindow = [this](int id) {
            auto* w = new ProbeWindow(&log, std::to_string(id));
            log.push_back("made " + std::to_string(id));
            made.push_back(w);
            return w;
        };
        bridge = std::make_unique<CLuaBridge>();
        bridge->Open();
        g_luaBridge = bridge.get();
        // The script side of the hot-key lookup: it answers with the global action, whatever the
        // key, and leaves the key and modifier it got in last. The start value -1 means no action.
        Lua("action = -1\n"
            "function GetBehaviorOfHotKey(k, m) last = k .. ',' .. m; return action end");
        g_serviceType = ServiceType::Korea;
        classes.assignPressedKey = [this](UIWindow*, int keyClass) { log.push_back(Join({keyClass}, "assign")); };
        classes.applyChatMode = [this](UIWindow*) { log.push_back("apply chat mode"); };
        classes.toggleChatMode = [this](UIWindow*) { log.push_back("toggle chat mode"); };
        classes.toggleBasicDisplayFlag = [this](UIWindow*) { log.push_back("basic flag"); };
        UISessionSeam& keys = GetUISessionSeam();
        // An index counts as flagged when it is in flags, so a case lists the hot-key entries it
        // wants considered.
        keys.hotKeyFlag = [this](int i) { return std::find(flags.begin(), flags.end(), i) != flags.end(); };
        keys.inGuild = [this] { return inGuild; };
        keys.chatTarget = [this] { return chatTarget; };
        keys.chatMacro = [this](int i) { return macros[static_cast<size_t>(i)]; };
        // Text that starts with "/lv" counts as an emotion here; nothing else does.
        keys.isEmotionText = [](const std::string& t) { return t.rfind("/lv", 0) == 0; };
        // Reports code 7 and two words for whatever it is given, and returns the position just
        // after the first space, or -1 without one. "/w bob hi there" has its space at 2, so 3 is
        // returned and the rest is "bob hi there". "/far" gets 99, far past its four characters,
        // to exercise the bounds check in the caller.
        keys.parseChatInput = [](const std::string& text, int& code, std::array<std::string, 3>& words) {
            code = 7;
            words = {"w1", "w2", ""};
            return text == "/far" ? 99
                                  : static_cast<int>(text.find(' ') == std::string::npos ? -1 : text.find(' ') + 1);
        };
        keys.clearHomunStatus = [this] { log.push_back("clear homun"); };
        keys.clearMercStatus = [this] { log.push_back("clear merc"); };
        keys.homunAid = [] { return 700; };
        keys.mercAid = [] { return 800; };
        UIActorSeam& actors = GetUIActorSeam();
        // Kind 0 goes with actor 700 and kind 1 with 800, the ids homunAid and mercAid return. A
        // command sent with the right id but the wrong kind finds no AI.
        actors.actorHasAi = [this](int aid, int kind) { return aiActors && (aid == 700 + 100 * kind); };
        // Just elements 0, 1 and 5 of the six are logged, between the actor id and the kind: "ai
        // 700 9 0 0 0" is actor 700, values 9, 0, 0, kind 0.
        actors.setActorAiMsg = [this](int aid, const std::array<int, 6>& m, int kind) {
            log.push_back(Join({aid, m[0], m[1], m[5], kind}, "ai"));
        };
        actors.playerLaunchEffect = [this](int effect) { log.push_back(Join({effect}, "effect")); };
        actors.launchPermanentEffect = [this] { log.push_back("permanent effect"); };
        UIGameSeam& game = GetUIGameSeam();
        game.toggleFrameFlag = [this] { log.push_back("frame flag"); };
        game.minimapFlag = [this] { return minimapFlag; };
        // The chat window's message edit, for the chat-edit focus.
        chatEdit = new ProbeWindow(&log, "chat edit");
        // The two edits sit in different parents, so that focus in the chat window can be told
        // from focus in some other window.
        chatWnd.AddChild(chatEdit);
        otherEdit = new ProbeWindow(&log, "other edit");
        otherFrame.AddChild(otherEdit);
        // Gives an edit for the fixture's own chatWnd and null for any other window, including a
        // chat window built by the factory. A test that opens the chat window through OpenBasics
        // therefore has no chat edit unless it replaces this seam.
        classes.chatMessageEdit = [this](UIWindow* chat) { return chat == &chatWnd ? chatEdit : nullptr; };
    }
    // Held keys live in global state, so they are released here to keep them out of the next test.
    void TearDown() override { vk::keystate::ResetAll(); }
    // The focus as the cases ask for it: an edit of another shown window, or the chat
    // window's message edit.
    void Focus(UIWindowMgr& mgr, bool inOtherWindow, bool chatEditFocused) {
        // The other window wins when both flags are set; with neither the focus is cleared.
        mgr.m_focusEdit = inOtherWindow ? otherEdit : chatEditFocused ? chatEdit : nullptr;
        // The chat window must be registered too, since its edit is found through the window;
        // setting the focus alone would make it look like a foreign edit.
        if (chatEditFocused) mgr.m_windowRefs[WID_NEWCHATWND] = &chatWnd;
    }
    // An ASSERT returns from this helper and not from the test, so after a script error the test
    // records a failure and carries on.
    void Lua(const std::string& source) {
        ASSERT_EQ(luaL_dostring(bridge->GetState(), source.c_str()), 0) << lua_tostring(bridge->GetState(), -1);
    }
    // Takes effect at the next lookup, because the script reads the global when it is called.
    void SetAction(int n) { Lua("action = " + std::to_string(n)); }
    // The basic window, the chat window and the short-cut bar are open.
    void OpenBasics(UIWindowMgr& mgr) {
        // After opening, the log and the probes' messages are wiped, so that what a test finds
        // afterwards was caused by the action under test and not by building the windows.
        mgr.MakeWindow(WID_BASICINFOWND);
        mgr.MakeWindow(WID_NEWCHATWND);
        mgr.SetWindowShow(WID_NEWCHATWND, true);
        mgr.MakeWindow(WID_SHORTCUTWND);
        log.clear();
        for (ProbeWindow* w : made) w->msgs.clear();
    }
    // Every message a window got: "id msg wparam lparam".
    std::vector<std::string> Messages() const {
        // Lines are grouped by window in the order of creation, not by time. The last line is thus
        // the latest message of the most recently made window that got one, which MessengerTabs
        // depends on.
        std::vector<std::string> out;
        for (ProbeWindow* w : made)
            for (const ProbeWindow::Msg& m : w->msgs)
                out.push_back(Join({w->GetId(), m.msg, m.wparam, m.lparam}, "msg"));
        return out;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    ScreenSize screen{1024, 768};
    FakeSession session;
    tol::test::RestoreGuard restore;
    // Mode messages, standard keys, seam calls and probe lines all go here in the order they
    // happen. Messages to a window are kept in its probe instead and are read through Messages.
    std::vector<std::string> log;
    // Non-owning. OpenBasics and Messages dereference these pointers, so the list must be emptied
    // before it is used with another manager.
    std::vector<ProbeWindow*> made;
    std::unique_ptr<CLuaBridge> bridge;
    ProbeWindow chatWnd, otherFrame;
    ProbeWindow* chatEdit = nullptr;
    ProbeWindow* otherEdit = nullptr;
    bool inGuild = false, aiActors = false, minimapFlag = false;
    int chatTarget = 0;
    // Indexes into the script's hot-key list, as read by hotKeyFlag.
    std::vector<int> flags;
    std::array<std::string, 10> macros{};
};

// ---- Key classes ----

TEST_F(KeyDispatch, ClassifyKey) {
    // The classes seen here: 0 for escape, 2 for tab, shift, ctrl or alt alone, 3 for tab together
    // with shift or alt, 4 for the rest, including tab with ctrl. A modifier that is itself the
    // pressed key does not count as held: shift with shift down gives modifier 0.
    struct Case {
        const char* what;
        int vk;
        int data;
        std::vector<int> held;
        int keyClass, key, modifier;
    };
    // Key data in the layout of a key-down message: the repeat count in the low 16 bits, the scan
    // code from bit 16 up. 0x1E is the scan code of the A key, and the count is 1.
    const int A = (0x1E << 16) | 1;
    // Two modifiers give the same pair in either order: alt after ctrl and ctrl after alt both
    // store ctrl as key and alt as modifier. When several are held with a letter, alt is picked
    // first. A key swallowed by the input method arrives as VK_PROCESSKEY and is turned back into
    // a letter by its scan code, but just with repeat count 1 and within the letter rows;
    // otherwise the raw code stays.
    const std::vector<Case> cases = {
        {"escape", vk::VK_ESCAPE, 0, {}, 0, vk::VK_ESCAPE, 0},
        {"escape with shift", vk::VK_ESCAPE, 0, {vk::VK_SHIFT}, 0, vk::VK_ESCAPE, vk::VK_SHIFT},
        {"tab alone", vk::VK_TAB, 0, {}, 2, vk::VK_TAB, 0},
        {"shift alone", vk::VK_SHIFT, 0, {vk::VK_SHIFT}, 2, vk::VK_SHIFT, 0},
        {"ctrl alone", vk::VK_CONTROL, 0, {vk::VK_CONTROL}, 2, vk::VK_CONTROL, 0},
        {"alt alone", vk::VK_MENU, 0, {vk::VK_MENU}, 2, vk::VK_MENU, 0},
        {"tab with shift", vk::VK_TAB, 0, {vk::VK_SHIFT}, 3, vk::VK_TAB, vk::VK_SHIFT},
        {"tab with alt", vk::VK_TAB, 0, {vk::VK_MENU}, 3, vk::VK_TAB, vk::VK_MENU},
        {"tab with ctrl", vk::VK_TAB, 0, {vk::VK_CONTROL}, 4, vk::VK_TAB, vk::VK_CONTROL},
        {"alt with tab", vk::VK_MENU, 0, {vk::VK_TAB}, 3, vk::VK_MENU, vk::VK_TAB},
        {"shift with tab", vk::VK_SHIFT, 0, {vk::VK_TAB}, 3, vk::VK_SHIFT, vk::VK_TAB},
        {"alt after ctrl", vk::VK_MENU, 0, {vk::VK_CONTROL}, 4, vk::VK_CONTROL, vk::VK_MENU},
        {"ctrl after alt", vk::VK_CONTROL, 0, {vk::VK_MENU}, 4, vk::VK_CONTROL, vk::VK_MENU},
        {"ctrl after shift", vk::VK_CONTROL, 0, {vk::VK_SHIFT}, 4, vk::VK_SHIFT, vk::VK_CONTROL},
        {"shift after ctrl", vk::VK_SHIFT, 0, {vk::VK_CONTROL}, 4, vk::VK_SHIFT, vk::VK_CONTROL},
        {"alt first of the held", 'Q', 0, {vk::VK_TAB, vk::VK_CONTROL, vk::VK_MENU}, 4, 'Q', vk::VK_MENU},
        {"plain letter", 'Q', 0, {}, 4, 'Q', 0},
        {"ime letter A", vk::VK_PROCESSKEY, A, {}, 4, 'A', 0},
        {"ime Q", vk::VK_PROCESSKEY, (0x10 << 16) | 1, {}, 4, 'Q', 0},
        {"ime O", vk::VK_PROCESSKEY, (0x18 << 16) | 1, {}, 4, 'O', 0},
        {"ime L", vk::VK_PROCESSKEY, (0x26 << 16) | 1, {}, 4, 'L', 0},
        {"ime comma", vk::VK_PROCESSKEY, (0x33 << 16) | 1, {}, 4, vk::VK_OEM_COMMA, 0},
        {"ime period", vk::VK_PROCESSKEY, (0x34 << 16) | 1, {}, 4, vk::VK_OEM_PERIOD, 0},
        {"ime outside the rows", vk::VK_PROCESSKEY, (0x19 << 16) | 1, {}, 4, vk::VK_PROCESSKEY, 0},
        {"ime repeat count 2", vk::VK_PROCESSKEY, (0x1E << 16) | 2, {}, 4, vk::VK_PROCESSKEY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vk::keystate::ResetAll();
        for (int key : c.held) vk::keystate::SetAsync(key, true);
        // A new manager for each case, so a stored key from the case before cannot satisfy the
        // checks.
        UIWindowMgr mgr;
        EXPECT_EQ(mgr.ClassifyKey(c.vk, c.data), c.keyClass);
        EXPECT_EQ(mgr.m_lastKey, c.key);
        EXPECT_EQ(mgr.m_lastModifier, c.modifier);
    }
}

// Class 1 needs both the modal box and the hot-key editor: the box alone leaves Q in class 4. It
// also returns before the key is stored, which the 77 put in beforehand shows by surviving.
TEST_F(KeyDispatch, ModalBoxWithTheHotKeyEditorIsClassOne) {
    UIWindowMgr mgr;
    ProbeWindow box, editor;
    mgr.m_modalBox = &box;
    EXPECT_EQ(mgr.ClassifyKey('Q', 0), 4);
    mgr.m_hotKeyWnd = &editor;
    mgr.m_lastKey = 77;
    EXPECT_EQ(mgr.ClassifyKey('Q', 0), 1);
    EXPECT_EQ(mgr.m_lastKey, 77);  // not stored
    mgr.m_modalBox = nullptr;
    EXPECT_EQ(mgr.ClassifyKey(vk::VK_ESCAPE, 0), 0);
    // The editor is declared after the manager and so is destroyed first; the pointer is cleared
    // before that happens.
    mgr.m_hotKeyWnd = nullptr;
}

// The values hit the borders on purpose: 112 and 123 are F1 and F12 and pass, while 111 and 124
// just outside fail. Likewise 45 passes between its rejected neighbours 44 and 46.
TEST_F(KeyDispatch, SystemKeys) {
    for (int key : {9, 13, 16, 17, 18, 20, 45, 112, 117, 123}) EXPECT_TRUE(UIWindowMgr::IsSystemKey(key)) << key;
    for (int key : {0, 8, 19, 27, 32, 44, 46, 65, 111, 124, 229}) EXPECT_FALSE(UIWindowMgr::IsSystemKey(key)) << key;
}

// ---- OnKeyDown ----

TEST_F(KeyDispatch, OutsideTheGameModeEveryKeyGoesToTheStandardKeys) {
    // Action 52 moves the hide cycle, so m_uiHideState staying 0 proves that no hot key ran
    // although the script offered one. This marker is used throughout the routing tests. The
    // returned value follows the standard keys for both answers, and the key is marked taken.
    KeyLogMgr mgr(&log);
    SetAction(52);
    for (bool answer : {false, true}) {
        mgr.answer = answer;
        log.clear();
        mgr.m_keyTaken = 0;
        InMode(MODE_LOGIN, &log, [&] { EXPECT_EQ(mgr.OnKeyDown('Q', 0, true), answer); });
        EXPECT_EQ(mgr.m_keyTaken, 1);
        EXPECT_EQ(log, (std::vector<std::string>{"keydown 81 1"}));
        EXPECT_EQ(mgr.m_uiHideState, 0);
    }
}

// In the game mode a key ends in one of two places: the hot key runs and the result is true, or
// the standard keys get it. Auto-repeat, a lone modifier, escape, action -1 and typed letters take
// the second way.
TEST_F(KeyDispatch, GameModeRouting) {
    struct Case {
        const char* what;
        int vk;
        std::vector<int> held;
        bool firstPress, chatMode, focusOther, chatEdit;
        int action;
        bool result;
        bool standardKeys;  // ProcessKeyDown got the key
        bool hotKey;        // the hot key ran (the hide cycle moved)
        int keyTaken;
    };
    // Typing differs between the two edits. In chat mode shift+A is still text, so the standard
    // keys get it and m_keyTaken is 1; with another window's edit focused the same key is a hot
    // key and m_keyTaken ends at 0. Function keys and alt combinations run as hot keys in chat
    // mode as well, leaving m_keyTaken at 1 unless the chat edit has the focus.
    const std::vector<Case> cases = {
        {"plain hot key", 'Q', {}, true, false, false, false, 52, true, false, true, 0},
        {"no action", 'Q', {}, true, false, false, false, -1, false, true, false, 0},
        {"auto-repeat", 'Q', {}, false, false, false, false, 52, false, true, false, 0},
        {"chat mode: a letter is typed", 'A', {}, true, true, false, false, 52, false, true, false, 1},
        {"chat mode: shift+A is typed", 'A', {vk::VK_SHIFT}, true, true, false, false, 52, false, true, false, 1},
        {"chat mode: F1 is a hot key", vk::VK_F1, {}, true, true, false, false, 52, true, false, true, 1},
        {"chat mode: alt+A is a hot key", 'A', {vk::VK_MENU}, true, true, false, false, 52, true, false, true, 1},
        {"chat mode, chat edit focused: taken cleared",
         vk::VK_F1,
         {},
         true,
         true,
         false,
         true,
         52,
         true,
         false,
         true,
         0},
        {"other edit: a letter is typed", 'A', {}, true, false, true, false, 52, false, true, false, 1},
        {"other edit: shift+A is a hot key, typing stops",
         'A',
         {vk::VK_SHIFT},
         true,
         false,
         true,
         false,
         52,
         true,
         false,
         true,
         0},
        {"other edit: F2 is a hot key", vk::VK_F1 + 1, {}, true, false, true, false, 52, true, false, true, 0},
        {"modifier alone is never a hot key",
         vk::VK_SHIFT,
         {vk::VK_SHIFT},
         true,
         false,
         false,
         false,
         52,
         false,
         true,
         false,
         0},
        {"escape is never a hot key", vk::VK_ESCAPE, {}, true, false, false, false, 52, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vk::keystate::ResetAll();
        for (int key : c.held) vk::keystate::SetAsync(key, true);
        KeyLogMgr mgr(&log);
        mgr.m_chatMode = c.chatMode;
        Focus(mgr, c.focusOther, c.chatEdit);
        SetAction(c.action);
        log.clear();
        InMode(MODE_GAME, &log, [&] { EXPECT_EQ(mgr.OnKeyDown(c.vk, 0, c.firstPress), c.result); });
        EXPECT_EQ(Logged(Join({c.vk, c.firstPress}, "keydown")), c.standardKeys);
        // The manager is new and starts at 0, so a single run of action 52 shows as 1.
        EXPECT_EQ(mgr.m_uiHideState, c.hotKey ? 1 : 0);
        EXPECT_EQ(mgr.m_keyTaken, c.keyTaken);
        mgr.m_focusEdit = nullptr;
    }
}

// OnKeyDown returns true in both passes, so the result alone cannot tell who took Enter. The hide
// state does: 0 when the quit window got UM_ENTER, 1 when the hot key ran.
TEST_F(KeyDispatch, EnterGoesToSendEnterFirst) {
    UIWindowMgr mgr;
    SetAction(52);
    // The quit window takes Enter, so no hot key runs; without it Enter is a hot key.
    for (bool handled : {true, false}) {
        auto* quit = handled ? static_cast<ProbeWindow*>(mgr.MakeWindow(WID_QUITWND)) : nullptr;
        mgr.m_uiHideState = 0;
        InMode(MODE_GAME, &log, [&] { EXPECT_TRUE(mgr.OnKeyDown(vk::VK_RETURN, 0, true)); });
        if (quit) {
            ASSERT_FALSE(quit->msgs.empty());
            EXPECT_EQ(quit->msgs.back().msg, UM_ENTER);
            mgr.DeleteWindow(WID_QUITWND);
            // Deleting a window is completed by ProcessInput; after it the second pass finds no
            // quit window to take the key.
            mgr.ProcessInput();
        }
        EXPECT_EQ(mgr.m_uiHideState, handled ? 0 : 1);
    }
}

// With the editor open the key is classified and passed to assignPressedKey, and nothing else
// happens: the result is false, no hot key runs, and m_keyTaken stays 0 even in chat mode.
// Auto-repeat does not matter either, as the ctrl press with firstPress false is still assigned.
TEST_F(KeyDispatch, TheHotKeyEditorTakesEveryKeyAlone) {
    UIWindowMgr mgr;
    ProbeWindow editor;
    mgr.m_hotKeyWnd = &editor;
    mgr.m_idMap[WID_HOTKEYWND] = &editor;
    mgr.m_chatMode = 1;
    SetAction(52);
    vk::keystate::SetAsync(vk::VK_CONTROL, true);
    InMode(MODE_GAME, &log, [&] {
        EXPECT_FALSE(mgr.OnKeyDown('Q', 0, true));
        EXPECT_FALSE(mgr.OnKeyDown(vk::VK_RETURN, 0, true));
        EXPECT_FALSE(mgr.OnKeyDown(vk::VK_CONTROL, 0, false));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"assign 4", "assign 4", "assign 2"}));
    EXPECT_EQ(mgr.m_keyTaken, 0);
    EXPECT_EQ(mgr.m_uiHideState, 0);
    // The map and the pointer both refer to a local window that is destroyed before the manager,
    // so both are emptied first.
    mgr.m_idMap.clear();
    mgr.m_hotKeyWnd = nullptr;
}

// ---- Hot-key lookup ----

TEST_F(KeyDispatch, HotKeyBehaviour) {
    // Three entries in list 1, none in the others. The index passed in starts at 0 while Lua
    // tables start at 1, hence keys[i + 1]; entries 0 and 2 share key 65, which is 'A', with
    // different modifiers.
    Lua("keys = { {65, 16, 'A', 'a'}, {66, 16, 'B', 'b'}, {65, 0, 'A2', 'a2'} }\n"
        "function GetOriginalHotKeyListSize(list) if list == 1 then return #keys end return 0 end\n"
        "function GetHotKey(list, i) local k = keys[i + 1]; return k[1], k[2], k[3], k[4] end");
    struct Case {
        const char* what;
        int luaAction;
        int key, modifier;
        bool chatMode, focusOther;
        std::vector<int> flags;
        int expected;
    };
    // The script's answer comes first; with -1 and shift (16) held, the list is searched for a
    // flagged entry with the same key and its index is the result. The entry's own modifier is not
    // compared: index 2 has modifier 0 and is still found for shift+A. Chat mode or a focus in
    // another window turns this search off.
    const std::vector<Case> cases = {
        {"the script's answer", 12, 'A', 16, false, false, {0}, 12},
        {"shift: first flagged entry of the key", -1, 'A', 16, false, false, {0, 2}, 0},
        {"shift: unflagged entries are skipped", -1, 'A', 16, false, false, {2}, 2},
        {"shift: another key", -1, 'B', 16, false, false, {1}, 1},
        {"shift: no entry", -1, 'C', 16, false, false, {0, 1, 2}, -1},
        {"alt is not looked up", -1, 'A', 18, false, false, {0}, -1},
        {"not in chat mode", -1, 'A', 16, true, false, {0}, -1},
        {"not while another edit has the focus", -1, 'A', 16, false, true, {0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIWindowMgr mgr;
        SetAction(c.luaAction);
        // Key and modifier are set directly, as ClassifyKey would have left them.
        mgr.m_lastKey = c.key;
        mgr.m_lastModifier = c.modifier;
        mgr.m_chatMode = c.chatMode;
        Focus(mgr, c.focusOther, false);
        flags = c.flags;
        EXPECT_EQ(mgr.GetHotKeyBehavior(), c.expected);
        mgr.m_focusEdit = nullptr;
    }
    UIWindowMgr mgr;
    mgr.m_lastKey = 'Z';
    mgr.m_lastModifier = 17;
    SetAction(3);
    EXPECT_EQ(mgr.GetHotKeyBehavior(), 3);
    lua_getglobal(bridge->GetState(), "last");
    // 'Z' is 90 and the modifier 17, which also fixes the argument order of the script call: key
    // first, then modifier.
    EXPECT_STREQ(lua_tostring(bridge->GetState(), -1), "90,17");
    // Balances the lua_getglobal above, so the value does not stay on the shared stack.
    lua_pop(bridge->GetState(), 1);
    // A failing script and a missing bridge are no action.
    Lua("function GetBehaviorOfHotKey() error('broken') end");
    EXPECT_EQ(mgr.GetHotKeyBehavior(), -1);
    // The lookup must check the global pointer on each call, as it is cleared here after earlier
    // lookups succeeded.
    g_luaBridge = nullptr;
    EXPECT_EQ(mgr.GetHotKeyBehavior(), -1);
}

// ---- Actions ----

TEST_F(KeyDispatch, HotKeyActions) {
    struct Case {
        int n;
        std::vector<std::string> expected;  // log lines and window messages that must appear
        std::function<void(KeyDispatch&)> setup = nullptr;
    };
    // Both parts are needed for the command actions: the session flag for the companion to exist,
    // aiActors for its actor to accept the message.
    auto withHomun = [](KeyDispatch& t) {
        t.session.homun = true;
        t.aiActors = true;
    };
    auto withMerc = [](KeyDispatch& t) {
        t.session.merc = true;
        t.aiActors = true;
    };
    // Actions 0 to 35 are four rows of nine short-cut slots, sent as message 41 to window 36 with
    // slot and row: 22 is 2 * 9 + 4, so slot 4, row 2, and 35 is slot 8, row 3. Actions 74 to 83
    // are the ten chat macros, 74 for index 0 and 83 for index 9. An empty list, as for 93, checks
    // just that the action counts as handled.
    const std::vector<Case> cases = {
        {0, {"msg 36 41 0 0"}},
        {8, {"msg 36 41 8 0"}},
        {9, {"msg 36 41 0 1"}},
        {22, {"msg 36 41 4 2"}},
        {35, {"msg 36 41 8 3"}},
        {36, {"msg 0 6 143 0"}},
        {37, {"msg 0 6 136 0"}},
        {38, {"msg 0 6 137 0"}},
        {39, {"msg 0 6 302 0"}},
        {40, {"made 34", "msg 34 6 156 1"}},
        {41, {"made 34", "msg 34 6 156 2"}},
        {42, {"msg 0 6 155 0"}},
        {43, {"msg 0 6 188 0"}},
        {44, {"made 140"}},
        {45, {"msg 0 6 135 0"}},
        {46, {"made 60"}, [](KeyDispatch& t) { t.inGuild = true; }},
        {47, {"made 87"}},
        {48, {"mode 42 22 [] [] []"}},
        {49, {"made 14"}},
        {50, {"made 86"}},
        {51, {"made 112"}},
        {53, {"msg 36 14 3 0"}},
        {54, {"1 show 0"}},
        {55, {"msg 1 2 0 0", "1 show 0"}},
        {56, {"mode 41 0"}},
        {57, {"mode 68 0"}},
        {58, {"made 137"}, [](KeyDispatch& t) { t.session.memorialDunName = "dun"; }},
        {59, {"made 88"}, [](KeyDispatch& t) { t.session.pet = true; }},
        {60, {"made 113"}, withHomun},
        {61, {"made 125"}, withMerc},
        {62, {"clear homun", "ai 700 9 0 0 0"}, withHomun},
        {63, {"clear merc", "ai 800 9 0 0 1"}, withMerc},
        {64, {"made 68"}},
        {65, {"made 53"}, [](KeyDispatch& t) { t.session.partyMembers = 2; }},
        {67, {"toggle chat mode"}},
        {68, {"basic flag", "msg 0 60 0 0"}},
        {69, {"made 168"}},
        {70, {"made 169"}},
        {71, {"frame flag"}},
        {73, {"made 184"}},
        {74, {"mode 6 0"}, [](KeyDispatch& t) { t.macros[0] = "hello"; }},
        {83, {"mode 6 0"}, [](KeyDispatch& t) { t.macros[9] = "bye"; }},
        {84, {"mode 31 13"}},
        {92, {"mode 31 67"}},
        {93, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.n));
        // Setups change the session and fixture flags, so these go back to their defaults before
        // the next case applies its own.
        session.Reset();
        inGuild = aiActors = false;
        if (c.setup) c.setup(*this);
        UIWindowMgr mgr;
        OpenBasics(mgr);
        SetAction(c.n);
        // Called with class 4 directly, which skips the typing and focus rules of OnKeyDown and
        // tests the action alone.
        InMode(MODE_GAME, &log, [&] { EXPECT_TRUE(mgr.ProcessHotKey(4)); });
        std::vector<std::string> seen = log;
        for (const std::string& m : Messages()) seen.push_back(m);
        // The lines need to be present, no more: additional lines and their order are not checked,
        // so an action may do further things without failing here.
        for (const std::string& line : c.expected)
            EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << line;
        // The manager of this case ends with the iteration. Its windows must leave the list first,
        // or the next OpenBasics would write through stale pointers.
        made.clear();
    }
}

// 66 and 72 are holes inside the action range, 94 is the first number past it. The second loop
// keeps a valid action and varies the class: just class 4 reaches the actions, and the unchanged
// hide state confirms that 52 did not run.
TEST_F(KeyDispatch, UnlistedActionsAndOtherClassesAreNotHandled) {
    UIWindowMgr mgr;
    for (int n : {-1, 66, 72, 94, 200}) {
        SetAction(n);
        EXPECT_FALSE(mgr.ProcessHotKey(4)) << n;
    }
    SetAction(52);
    for (int keyClass : {0, 1, 2, 3}) EXPECT_FALSE(mgr.ProcessHotKey(keyClass)) << keyClass;
    EXPECT_EQ(mgr.m_uiHideState, 0);
}

// The result is still true, so a hot key whose target is not there is used up and does not fall
// through to the standard keys. The empty log and made list show that the action had no recorded
// effect.
TEST_F(KeyDispatch, ActionsWithoutTheirWindowOrObjectDoNothingAndCountAsHandled) {
    UIWindowMgr mgr;  // no basic window, no chat window, no short-cut bar
    for (int n : {0, 36, 40, 44, 46, 47, 53, 54, 55, 59, 60, 61, 62, 63, 64, 65, 67, 68, 73}) {
        SetAction(n);
        log.clear();
        InMode(MODE_GAME, &log, [&] { EXPECT_TRUE(mgr.ProcessHotKey(4)) << n; });
        EXPECT_TRUE(log.empty()) << n << ": " << (log.empty() ? "" : log[0]);
    }
    EXPECT_TRUE(made.empty());
}

TEST_F(KeyDispatch, TogglesCloseWhatIsOpen) {
    UIWindowMgr mgr;
    OpenBasics(mgr);
    SetAction(47);
    EXPECT_TRUE(mgr.ProcessHotKey(4));
    ASSERT_NE(mgr.GetWindow(WID_EMOTIONLISTWND), nullptr);
    EXPECT_TRUE(mgr.ProcessHotKey(4));
    EXPECT_EQ(mgr.GetWindow(WID_EMOTIONLISTWND), nullptr);
    // A count of one shows that the second press closed the window and did not build another.
    EXPECT_EQ(std::count(log.begin(), log.end(), "made 87"), 1);
}

TEST_F(KeyDispatch, MessengerTabs) {
    UIWindowMgr mgr;
    OpenBasics(mgr);
    // Starts on the tab that action 40 does not want, so that the change to 0 can be seen.
    mgr.m_rectInfo.messengerGroup.radio = 1;
    // The tab window (69) opens the messenger (34) on the saved tab.
    SetAction(40);  // open on tab 0
    mgr.ProcessHotKey(4);
    EXPECT_EQ(mgr.m_rectInfo.messengerGroup.radio, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "made 34"), 1);
    mgr.ProcessHotKey(4);  // the same tab again closes it
    EXPECT_EQ(std::count(log.begin(), log.end(), "made 34"), 1);
    mgr.ProcessHotKey(4);  // closed: opens again
    EXPECT_EQ(std::count(log.begin(), log.end(), "made 34"), 2);
    SetAction(41);  // the other tab: closed and made again on it
    mgr.ProcessHotKey(4);
    EXPECT_EQ(mgr.m_rectInfo.messengerGroup.radio, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "made 34"), 3);
    const std::vector<std::string> messages = Messages();
    // The messenger made last is the last entry in made, so its message comes last. The parameter
    // is the tab plus one: action 41 stores radio 1 and sends 2.
    EXPECT_EQ(messages.back(), "msg 34 6 156 2");
}

TEST_F(KeyDispatch, MinimapZoomCycle) {
    UIWindowMgr mgr;
    OpenBasics(mgr);
    SetAction(49);
    minimapFlag = true;
    // With the flag set the cycle has three steps: open with 0xFFFFFFFF, change to 0xAAFFFFFF,
    // close. The colour differs in the top byte, FF against AA.
    mgr.ProcessHotKey(4);  // closed: opens with the colour off
    ASSERT_NE(mgr.GetWindow(WID_MINIMAPZOOMWND), nullptr);
    EXPECT_EQ(mgr.m_minimapColor, 0xFFFFFFFFu);
    mgr.ProcessHotKey(4);  // colour back on, the window stays
    EXPECT_EQ(mgr.m_minimapColor, 0xAAFFFFFFu);
    EXPECT_NE(mgr.GetWindow(WID_MINIMAPZOOMWND), nullptr);
    mgr.ProcessHotKey(4);  // closed
    EXPECT_EQ(mgr.GetWindow(WID_MINIMAPZOOMWND), nullptr);
    // Without the flag the cycle has two steps. The colour is 0xAAFFFFFF from the run before,
    // opening sets it to 0xFFFFFFFF, and the next press closes the window and leaves it there.
    minimapFlag = false;
    mgr.ProcessHotKey(4);
    mgr.ProcessHotKey(4);  // without the flag the colour is never turned back on
    EXPECT_EQ(mgr.GetWindow(WID_MINIMAPZOOMWND), nullptr);
    EXPECT_EQ(mgr.m_minimapColor, 0xFFFFFFFFu);
}

TEST_F(KeyDispatch, ChatWindowActions) {
    UIWindowMgr mgr;
    OpenBasics(mgr);
    UIWindow* chat = mgr.GetWindow(WID_NEWCHATWND);
    SetAction(55);
    // Action 55 hides the chat window just from state 0. In state 1 the press leaves it visible,
    // so the state has to be put back before the hiding can be tested.
    chat->m_state = 1;  // a larger state: the window stays shown
    mgr.ProcessHotKey(4);
    EXPECT_TRUE(chat->m_show);
    chat->m_state = 0;
    mgr.ProcessHotKey(4);
    EXPECT_FALSE(chat->m_show);
    EXPECT_EQ(mgr.m_chatWndShow, 0);
    mgr.ProcessHotKey(4);
    EXPECT_TRUE(chat->m_show);
    EXPECT_TRUE(Logged("apply chat mode"));

    // Chat mode toggles only while the chat edit or nothing has the focus.
    SetAction(67);
    ProbeWindow edit;
    // This edit belongs to no chat window: the fixture's seam returns null for the factory-made
    // one, so the focus counts as foreign and the toggle is refused.
    mgr.m_focusEdit = &edit;
    log.clear();
    mgr.ProcessHotKey(4);
    EXPECT_TRUE(log.empty());
    GetUIWindowSeam().chatMessageEdit = [&](UIWindow*) { return &edit; };  // the focus is the chat line
    mgr.ProcessHotKey(4);
    EXPECT_TRUE(Logged("toggle chat mode"));
    // Besides toggling, the action sends the focused chat line one Enter.
    ASSERT_EQ(edit.msgs.size(), 1u);
    EXPECT_EQ(edit.msgs[0].msg, UM_ENTER);
    // The permission flag is checked as well; with it at 0 nothing happens although the focus is
    // now acceptable.
    mgr.m_bCanSetChatMode = 0;
    log.clear();
    mgr.ProcessHotKey(4);
    EXPECT_TRUE(log.empty());
    // Cleared because the edit, declared after the manager, is destroyed before it.
    mgr.m_focusEdit = nullptr;
}

// Clearing the status and sending the command have separate conditions. The clear needs just the
// companion and happens in the login mode too; the "ai" line also needs the game mode and an actor
// with an AI. Without a companion neither occurs.
TEST_F(KeyDispatch, CompanionCommandsOnlyInTheGameModeAndWithAnAi) {
    session.homun = true;
    UIWindowMgr mgr;
    SetAction(62);
    aiActors = true;
    InMode(MODE_LOGIN, &log, [&] { mgr.ProcessHotKey(4); });
    EXPECT_EQ(log, (std::vector<std::string>{"clear homun"}));
    log.clear();
    aiActors = false;
    InMode(MODE_GAME, &log, [&] { mgr.ProcessHotKey(4); });
    EXPECT_EQ(log, (std::vector<std::string>{"clear homun"}));
    session.homun = false;
    log.clear();
    InMode(MODE_GAME, &log, [&] { mgr.ProcessHotKey(4); });
    EXPECT_TRUE(log.empty());
}

// ---- Chat macros and emotions ----

TEST_F(KeyDispatch, ChatMacros) {
    // modes is compared with the whole log, so an unexpected message fails the case. chatText is
    // m_chatText afterwards; "before" means the macro left it alone.
    struct Case {
        const char* text;
        int target;
        bool guild;
        int partyMembers;
        std::vector<std::string> modes;
        std::string chatText;
    };
    // The chat target picks the message when its group exists: 2 with a guild sends 129, 1 with
    // party members sends 66, and otherwise it falls back to 6. A slash command sends 42, and its
    // remainder becomes the chat text just when the returned position lies inside the text: 3 for
    // "/w bob hi there", but not -1 for "/sit" or 99 for "/far".
    const std::vector<Case> cases = {
        {"hello", 0, false, 0, {"mode 6 0"}, "hello"},
        {"hello", 2, true, 0, {"mode 129 0"}, "hello"},
        {"hello", 2, false, 3, {"mode 6 0"}, "hello"},
        {"hello", 1, false, 3, {"mode 66 0"}, "hello"},
        {"hello", 1, true, 0, {"mode 6 0"}, "hello"},
        {"/lv", 0, false, 0, {}, "before"},
        {"/w bob hi there", 0, false, 0, {"mode 42 7 [w1] [w2] []"}, "bob hi there"},
        {"/sit", 0, false, 0, {"mode 42 7 [w1] [w2] []"}, "before"},
        {"/far", 0, false, 0, {"mode 42 7 [w1] [w2] []"}, "before"},  // a position past the text
        {"", 0, false, 0, {"mode 6 0"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UIWindowMgr mgr;
        mgr.m_chatText = "before";
        macros[3] = c.text;
        chatTarget = c.target;
        inGuild = c.guild;
        session.partyMembers = c.partyMembers;
        log.clear();
        InMode(MODE_GAME, &log, [&] { mgr.UseChatMacro(3); });
        EXPECT_EQ(log, c.modes);
        EXPECT_EQ(mgr.m_chatText, c.chatText);
    }
    // The wrapper needs a current mode.
    UIWindowMgr mgr;
    macros[0] = "x";
    mgr.UseChatMacroIfMode(0);
    EXPECT_EQ(mgr.m_chatText, "");
    InMode(MODE_GAME, &log, [&] { mgr.UseChatMacroIfMode(0); });
    EXPECT_EQ(mgr.m_chatText, "x");
}

// The emotion depends on the action and the service together. Action 84 posts 13 for services 0
// and 6, 64 for 11, 51 for 12 and 66 for 14, and nothing for service 1.
TEST_F(KeyDispatch, EmotionKeysByService) {
    struct Case {
        int action, service, emotion;  // -1: nothing is posted
    };
    const std::vector<Case> cases = {
        {84, 0, 13},  {85, 0, 35}, {86, 0, 48}, {87, 0, 49},  {88, 0, 50},  {89, 0, 51},  {90, 0, 64}, {91, 0, 66},
        {92, 0, 67},  {93, 0, -1}, {84, 6, 13}, {84, 11, 64}, {84, 12, 51}, {84, 14, 66}, {84, 1, -1}, {85, 6, 35},
        {85, 14, 67}, {85, 7, -1}, {86, 7, 48}, {86, 14, 13}, {87, 8, 49},  {87, 14, 35}, {88, 8, 50}, {88, 14, 48},
        {89, 14, 49}, {89, 8, -1}, {90, 4, 64}, {90, 14, 50}, {91, 14, 51}, {92, 14, 64}, {92, 4, -1},
    };
    UIWindowMgr mgr;
    for (const Case& c : cases) {
        // The global stays on the last service after the loop; the save made in SetUp covers it.
        g_serviceType = static_cast<ServiceType>(c.service);
        log.clear();
        InMode(MODE_GAME, &log, [&] { mgr.SendEmotionKey(c.action); });
        const std::vector<std::string> expected =
            c.emotion < 0 ? std::vector<std::string>{} : std::vector<std::string>{Join({31, c.emotion}, "mode")};
        EXPECT_EQ(log, expected) << c.action << " service " << c.service;
    }
}

// ---- Letter-key short-cuts ----

TEST_F(KeyDispatch, ShortCutsByKeyAndByCharacter) {
    UIWindowMgr mgr;
    // Returns the latest message to the bar and wipes the list, so each case sees its own effect.
    // The message is copied before the clear, which would leave a reference dangling. "none"
    // stands both for no bar and for a bar that got nothing.
    auto lastUse = [&]() -> std::string {
        UIWindow* bar = mgr.GetWindow(WID_SHORTCUTWND);
        auto* probe = static_cast<ProbeWindow*>(bar);
        if (!probe || probe->msgs.empty()) return "none";
        const auto m = probe->msgs.back();
        probe->msgs.clear();
        return Join({m.msg, m.wparam, m.lparam}, "use");
    };
    const auto data = [](int scanCode) { return (scanCode << 16) | 1; };
    EXPECT_FALSE(mgr.UseShortCutByKey(data(0x10)));  // no bar: nothing
    OpenBasics(mgr);
    struct Case {
        int keyData;
        std::string use;
    };
    // Three runs of nine scan codes map to the slots: the offset from the first code of the run is
    // the slot, and the last value is the row. 0x18 - 0x10 is 8, giving "use 41 8 1", and 0x34 -
    // 0x2C is 8 in row 0. Codes next to a run do nothing, nor does a repeat count of 3 or bit 30,
    // which marks a key that was already down.
    const std::vector<Case> byKey = {
        {data(0x10), "use 41 0 1"}, {data(0x18), "use 41 8 1"}, {data(0x1E), "use 41 0 2"},
        {data(0x26), "use 41 8 2"}, {data(0x2C), "use 41 0 0"}, {data(0x34), "use 41 8 0"},
        {data(0x0F), "none"},       {data(0x19), "none"},       {data(0x27), "none"},
        {data(0x35), "none"},       {(0x10 << 16) | 3, "none"}, {(0x10 << 16) | (1 << 30) | 1, "none"},
    };
    for (const Case& c : byKey) {
        // The result is false even when a slot was used, so it cannot serve as a sign that the key
        // did something.
        EXPECT_FALSE(mgr.UseShortCutByKey(c.keyData));
        EXPECT_EQ(lastUse(), c.use) << std::hex << c.keyData;
    }
    struct CharCase {
        int ch;
        std::string use;
    };
    // Works on characters, so both letter cases count, and the shifted forms '<' and '>' share the
    // slots of ',' and '.'. 0xBC is the virtual key code of the comma, not its character, and
    // gives nothing; negative values are ignored as well.
    const std::vector<CharCase> byChar = {
        {'q', "use 41 0 1"}, {'Q', "use 41 0 1"}, {'o', "use 41 8 1"}, {'a', "use 41 0 2"}, {'L', "use 41 8 2"},
        {'z', "use 41 0 0"}, {'m', "use 41 6 0"}, {',', "use 41 7 0"}, {'<', "use 41 7 0"}, {'.', "use 41 8 0"},
        {'>', "use 41 8 0"}, {'p', "none"},       {'1', "none"},       {0xBC, "none"},      {-3, "none"},
    };
    for (const CharCase& c : byChar) {
        EXPECT_FALSE(mgr.UseShortCutByChar(c.ch));
        EXPECT_EQ(lastUse(), c.use) << c.ch;
    }
}

// These hooks work on the global g_windowMgr and global flags, not on a local manager, so whatever
// the test changes there must be set back before it ends.
TEST_F(KeyDispatch, MainWindowHooks) {
    tol::test::WiredAppSeams wired;  // the window procedure's entries as the program wires them
    const AppUISeam& hooks = GetAppUISeam();
    ASSERT_TRUE(hooks.onKeyDown && hooks.typingFlag && hooks.shortCutModeOn && hooks.useShortCutByKey);

    // The mode is on when the first flag is set and the second is not.
    const struct {
        uint8_t on, blocked;
        bool expected;
    } flagCases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {0, 1, false}};
    for (const auto& c : flagCases) {
        g_shortCutByKeyOn = c.on;
        g_shortCutByKeyBlocked = c.blocked;
        EXPECT_EQ(hooks.shortCutModeOn(), c.expected);
    }
    g_shortCutByKeyOn = g_shortCutByKeyBlocked = 0;

    // The typing flag is what OnKeyDown leaves: clear for a plain game key, set in chat mode.
    SetAction(-1);
    InMode(MODE_GAME, &log, [&] {
        EXPECT_FALSE(hooks.onKeyDown('Q', 0, true));
        EXPECT_FALSE(hooks.typingFlag());
        g_windowMgr.m_chatMode = 1;
        EXPECT_FALSE(hooks.onKeyDown('Q', 0, true));
        EXPECT_TRUE(hooks.typingFlag());
        g_windowMgr.m_chatMode = 0;
    });
    // Outside the game mode the flag is set even for a plain key with chat mode off, in line with
    // the standard keys taking it.
    InMode(MODE_LOGIN, &log, [&] {
        hooks.onKeyDown('Q', 0, true);
        EXPECT_TRUE(hooks.typingFlag());
    });

    g_windowMgr.MakeWindow(WID_SHORTCUTWND);
    auto* bar = static_cast<ProbeWindow*>(g_windowMgr.GetWindow(WID_SHORTCUTWND));
    ASSERT_NE(bar, nullptr);
    // Drops what the bar received while it was made, so that the size check below counts just the
    // short-cut.
    bar->msgs.clear();
    // 0x1E is the first code of its run, hence slot 0 in row 2.
    EXPECT_FALSE(hooks.useShortCutByKey('A', (0x1E << 16) | 1));
    ASSERT_EQ(bar->msgs.size(), 1u);
    EXPECT_EQ(bar->msgs[0].wparam, 0);
    EXPECT_EQ(bar->msgs[0].lparam, 2);
    // The global manager outlives the test, and its probes hold a pointer to the fixture's log, so
    // they have to go while the log still exists.
    g_windowMgr.RemoveAllWindows();
}

// ---- The hidden interface ----

TEST_F(KeyDispatch, HideWindowsCycle) {
    UIWindowMgr mgr;
    OpenBasics(mgr);
    mgr.MakeWindow(WID_EMOTIONLISTWND);
    UIWindow* basic = mgr.GetWindow(WID_BASICINFOWND);
    UIWindow* chat = mgr.GetWindow(WID_NEWCHATWND);
    UIWindow* emotions = mgr.GetWindow(WID_EMOTIONLISTWND);
    UIWindow* bar = mgr.GetWindow(WID_SHORTCUTWND);
    bar->SetShow(0);  // hidden before: not recorded
    // Counts command 163 to the basic window, which marks a recording or a closing pass.
    const auto basicCommands = [&] {
        auto* probe = static_cast<ProbeWindow*>(basic);
        return std::count_if(probe->msgs.begin(), probe->msgs.end(),
                             [](const ProbeWindow::Msg& m) { return m.msg == UM_COMMAND && m.wparam == 163; });
    };

    // First: the shown windows are recorded.
    mgr.ToggleHideWindows();
    // State 1 means recorded but still visible; 2 means hidden. Three windows are kept: basic,
    // chat and the emotion list.
    EXPECT_EQ(mgr.m_uiHideState, 1);
    EXPECT_EQ(basicCommands(), 1);
    EXPECT_EQ(mgr.m_uiHideKept.size(), 3u);
    EXPECT_FALSE(mgr.m_uiHideKept.count(WID_SHORTCUTWND));

    // A window opened since then is closed first, and the state stays.
    mgr.MakeWindow(WID_EMOTIONWND);
    mgr.ToggleHideWindows();
    EXPECT_EQ(mgr.m_uiHideState, 1);
    // The closing pass sends the command again, so the count goes from 1 to 2 while the state does
    // not advance.
    EXPECT_EQ(basicCommands(), 2);
    EXPECT_EQ(mgr.GetWindow(WID_EMOTIONWND), nullptr);
    mgr.ProcessInput();  // the closed window goes

    // Second: everything is hidden.
    log.clear();
    mgr.ToggleHideWindows();
    EXPECT_EQ(mgr.m_uiHideState, 2);
    EXPECT_FALSE(basic->m_show);
    EXPECT_FALSE(chat->m_show);
    EXPECT_FALSE(emotions->m_show);
    EXPECT_TRUE(Logged("effect 164"));

    // Third: the recorded windows come back, the hidden bar stays hidden.
    log.clear();
    mgr.ToggleHideWindows();
    EXPECT_EQ(mgr.m_uiHideState, 1);
    EXPECT_TRUE(basic->m_show);
    EXPECT_TRUE(chat->m_show);
    EXPECT_TRUE(emotions->m_show);
    // Restoring goes by the recorded set, so a window the user had hidden beforehand is not
    // brought up.
    EXPECT_FALSE(bar->m_show);
    EXPECT_TRUE(Logged("made 14"));
    EXPECT_TRUE(Logged("permanent effect"));

    // While hidden, a window shown meanwhile is hidden when kept and closed when not.
    mgr.ToggleHideWindows();
    // One call was enough to get from 1 to 2, so the window 14 made during the restore was not
    // treated as newly opened.
    ASSERT_EQ(mgr.m_uiHideState, 2);
    chat->SetShow(1);
    mgr.MakeWindow(WID_COMMANDLISTWND);
    // Taken as a baseline, since the count depends on the passes before; the closing pass must add
    // exactly one.
    const int commandsBefore = static_cast<int>(basicCommands());
    mgr.ToggleHideWindows();
    EXPECT_EQ(mgr.m_uiHideState, 2);
    EXPECT_FALSE(chat->m_show);
    EXPECT_EQ(mgr.GetWindow(WID_COMMANDLISTWND), nullptr);
    EXPECT_EQ(basicCommands(), commandsBefore + 1);
}

}  // namespace
