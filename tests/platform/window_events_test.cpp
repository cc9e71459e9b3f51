// The window's message queue driven by SDL events pushed into SDL's own queue
// (dummy video driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/events.h"
#include "platform/os/keys.h"
#include "platform/os/text_input.h"
#include "platform/os/window.h"
#include "tests/platform/sdl_input.h"

using namespace tol::os;

namespace {

// One message as it reached the window procedure, kept in order of arrival.
struct Seen {
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
    bool altHeld;  // the async Alt state as the message is handled
};

// The window procedure is a plain function with no link to the fixture, so it shares its record
// and its two switches with the tests through these globals. SetUp resets them for each fixture
// test.
std::vector<Seen> g_seen;
// The answer to WM_CREATE; with -1 the window is refused and CreateWindow returns null.
LRESULT g_createAnswer = 0;
// When false, messages are recorded but get no default handling, so a WM_CLOSE leaves the window
// in place.
bool g_passToDefault = true;

LRESULT RecordingProc(Window* w, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return g_createAnswer;
    // Recording comes before the default handling, because that may send further messages from
    // inside the call. The record then lists a WM_SYSCOMMAND ahead of the WM_CLOSE it leads to.
    // WM_SETCURSOR is left out of the record but still passed on.
    if (message != WM_SETCURSOR) g_seen.push_back({message, wParam, lParam, keystate::IsAsyncDown(VK_MENU)});
    return g_passToDefault ? DefWindowProc(w, message, wParam, lParam) : 0;
}

// Gives each test a new window with empty queues and known settings. A test pushes SDL events,
// calls Pump to run them through the queue to RecordingProc, and then examines g_seen.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        g_createAnswer = 0;
        g_passToDefault = true;
        WindowDesc d;
        d.title = "test";
        d.proc = RecordingProc;
        window = CreateWindow(d);
        ASSERT_NE(window, nullptr);
        // Queue and text input state belong to the whole process, so they are reset to keep
        // anything from window creation or an earlier test out of this one.
        ResetMessageQueue();
        ResetTextInput();
        SetCharCodePage(1252);
        // Cleared a second time, as creating the window can already have sent messages to the
        // procedure.
        g_seen.clear();
    }
    void TearDown() override {
        SetDefWindowProcObserver(nullptr);
        ResetTextInput();
        // Some tests end with the window already destroyed, for instance by Alt+F4.
        if (IsWindow(window)) DestroyWindow(window);
    }

    void Key(SDL_Scancode sc, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
        sdl_input::Key(window, sc, down, mod, repeat);
    }
    void Text(const char* utf8) { sdl_input::Text(window, utf8); }
    void WindowEvent(Uint8 event, int d1 = 0, int d2 = 0) { sdl_input::WindowEvent(window, event, d1, d2); }
    // Runs the usual message loop until the queue is empty, so messages posted while others are
    // handled are delivered too. TranslateMessage comes first, since it turns key presses such as
    // backspace or Ctrl+C into characters.
    void Pump() {
        Msg m;
        while (PeekMessage(m, true)) {
            TranslateMessage(m);
            DispatchMessage(m);
        }
    }
    std::vector<Seen> Only(uint32_t message) const {
        std::vector<Seen> r;
        for (const Seen& s : g_seen)
            if (s.message == message) r.push_back(s);
        return r;
    }
    // Joins the characters received in order, one byte for each WM_CHAR. A character of two bytes
    // in the code page therefore adds two.
    std::string Chars() const {
        std::string r;
        for (const Seen& s : g_seen)
            if (s.message == WM_CHAR) r += static_cast<char>(s.wParam);
        return r;
    }

    Window* window = nullptr;
};

TEST_F(WindowEventsTest, KeyDataCarriesScanCodeAndStateBits) {
    // The expected virtual key, scan code and extended flag for one SDL key. Return and keypad
    // Enter share the first two and differ only in the flag.
    struct Case {
        SDL_Scancode sc;
        int vk;
        int scan;
        bool extended;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Q, 'Q', 0x10, false},
        {SDL_SCANCODE_A, 'A', 0x1E, false},
        {SDL_SCANCODE_Z, 'Z', 0x2C, false},
        {SDL_SCANCODE_1, '1', 0x02, false},
        {SDL_SCANCODE_0, '0', 0x0B, false},
        {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, false},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true},
        {SDL_SCANCODE_F1, VK_F1, 0x3B, false},
        {SDL_SCANCODE_F12, VK_F12, 0x58, false},
        {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true},
        {SDL_SCANCODE_INSERT, VK_INSERT, 0x52, true},
        {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33, false},
        {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34, false},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false},
        {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        g_seen.clear();
        Key(c.sc, true);
        // The second press is marked as a repeat, so it must arrive as a key-down that is not a
        // first press.
        Key(c.sc, true, true);
        Key(c.sc, false);
        Pump();
        auto downs = Only(WM_KEYDOWN);
        auto ups = Only(WM_KEYUP);
        ASSERT_EQ(downs.size(), 2u);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(static_cast<int>(downs[0].wParam), c.vk);
        EXPECT_EQ(ScanCodeOf(downs[0].lParam), c.scan);
        // Bit 24 of the key data is the extended-key flag, and the low 16 bits checked below are
        // the repeat count.
        EXPECT_EQ((downs[0].lParam >> 24) & 1, c.extended ? 1 : 0);
        EXPECT_EQ(downs[0].lParam & 0xFFFF, 1);
        EXPECT_TRUE(IsFirstPress(downs[0].lParam));
        EXPECT_FALSE(IsFirstPress(downs[1].lParam));  // auto-repeat
        EXPECT_FALSE(IsFirstPress(ups[0].lParam));
        // Bit 31 is set when a key is being released.
        EXPECT_NE(ups[0].lParam & (LPARAM(1) << 31), 0);
    }
}

// Windows gives a window no key-down for Print Screen, so code that reacts to this key has to use
// the key-up.
TEST_F(WindowEventsTest, PrintScreenDeliversOnlyItsKeyUp) {
    Key(SDL_SCANCODE_PRINTSCREEN, true);
    Key(SDL_SCANCODE_PRINTSCREEN, false);
    Pump();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, static_cast<uint32_t>(WM_KEYUP));
    EXPECT_EQ(g_seen[0].wParam, static_cast<WPARAM>(VK_SNAPSHOT));
}

// Follows the whole chain: the F4 press arrives as WM_SYSKEYDOWN, its default handling sends
// SC_CLOSE, that leads to WM_CLOSE, and the default for that destroys the window. A procedure that
// keeps any link to itself breaks the rest.
TEST_F(WindowEventsTest, AltF4BecomesCloseThroughTheSystemCommand) {
    Key(SDL_SCANCODE_LALT, true, false, KMOD_LALT);
    Key(SDL_SCANCODE_F4, true, false, KMOD_LALT);
    Pump();
    auto sys = Only(WM_SYSKEYDOWN);
    ASSERT_EQ(sys.size(), 2u);
    EXPECT_EQ(sys[0].wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ(sys[1].wParam, static_cast<WPARAM>(VK_F4));
    // Bit 29 says that Alt was held when the key went down.
    EXPECT_NE(sys[1].lParam & (LPARAM(1) << 29), 0);
    auto cmd = Only(WM_SYSCOMMAND);
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(cmd[0].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(Only(WM_CLOSE).size(), 1u);
    // the default close destroys the window
    EXPECT_EQ(Only(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowEventsTest, AltAloneAndAltSpaceOpenTheKeyMenu) {
    Key(SDL_SCANCODE_LALT, true, false, KMOD_LALT);
    Key(SDL_SCANCODE_LALT, false);
    Pump();
    auto cmd = Only(WM_SYSCOMMAND);
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(cmd[0].wParam, static_cast<WPARAM>(SC_KEYMENU));
    // Alt pressed and released alone carries no character, while Alt+Space below passes the space
    // as lParam.
    EXPECT_EQ(cmd[0].lParam, 0);

    g_seen.clear();
    Key(SDL_SCANCODE_LALT, true, false, KMOD_LALT);
    Key(SDL_SCANCODE_SPACE, true, false, KMOD_LALT);
    Text(" ");  // typed text while Alt is held is not typing
    Pump();
    EXPECT_EQ(Chars(), "");
    cmd = Only(WM_SYSCOMMAND);
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(cmd[0].lParam, ' ');
}

TEST_F(WindowEventsTest, CharactersAsCodePageBytesInOrder) {
    // "ab", backspace, "c": the backspace character must come between b and c
    Key(SDL_SCANCODE_A, true);
    Text("a");
    Key(SDL_SCANCODE_B, true);
    Text("b");
    // Backspace and Return come without an SDL text event, so their characters are made from the
    // key press. They must still keep their place among the typed letters.
    Key(SDL_SCANCODE_BACKSPACE, true);
    Key(SDL_SCANCODE_C, true);
    Text("c");
    Key(SDL_SCANCODE_RETURN, true);
    Pump();
    EXPECT_EQ(Chars(), "ab\bc\r");

    g_seen.clear();
    SetCharCodePage(949);
    // The three UTF-8 bytes are one character. It arrives as two WM_CHAR messages, lead byte
    // first, so a reader has to join them again.
    Text("\xED\x95\x9C");  // U+D55C, two bytes in code page 949
    Pump();
    auto chars = Only(WM_CHAR);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, 0xC7u);
    EXPECT_EQ(chars[1].wParam, 0xD1u);
}

TEST_F(WindowEventsTest, ControlLettersTranslate) {
    Key(SDL_SCANCODE_LCTRL, true, false, KMOD_LCTRL);
    // No text event follows, so the character comes from the key alone: 'C' is 0x43, and with Ctrl
    // it becomes 0x43 - 0x40 = 3.
    Key(SDL_SCANCODE_C, true, false, KMOD_LCTRL);
    Pump();
    EXPECT_EQ(Chars(), "\x03");
}

TEST_F(WindowEventsTest, KeyStatesFollowInputAndQueue) {
    Key(SDL_SCANCODE_LSHIFT, true);
    Msg m;
    // the input arrived: the async state knows, the queue's reader not yet
    ASSERT_TRUE(PeekMessage(m, false));
    // The top bit of the 16-bit result means the key is down, so a held key reads as negative.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_LSHIFT), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_RSHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Taking the message out of the queue is what updates GetKeyState.
    ASSERT_TRUE(PeekMessage(m, true));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);

    Key(SDL_SCANCODE_LSHIFT, false);
    Pump();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // pressed since the last query, then not any more
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);

    // The low bit of GetKeyState is the toggle state. Each full press and release of Caps Lock
    // flips it once: 0, 1, then 0 again.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    Key(SDL_SCANCODE_CAPSLOCK, true);
    Key(SDL_SCANCODE_CAPSLOCK, false);
    Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    Key(SDL_SCANCODE_CAPSLOCK, true);
    Key(SDL_SCANCODE_CAPSLOCK, false);
    Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);

    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = SDL_PRESSED;
    SDL_PushEvent(&b);
    Pump();
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
}

// A slow frame finds a whole combination waiting (xdotool's "alt+q" is four events
// within a few milliseconds): each key is still handled with the modifiers as they
// were when it went down.
TEST_F(WindowEventsTest, AKeyWaitingBehindItsModifierSeesTheModifierHeld) {
    Key(SDL_SCANCODE_LALT, true, false, KMOD_LALT);
    Key(SDL_SCANCODE_Q, true, false, KMOD_LALT);
    Key(SDL_SCANCODE_Q, false, false, KMOD_LALT);
    Key(SDL_SCANCODE_LALT, false);
    Key(SDL_SCANCODE_W, true);
    Pump();
    // All five events are waiting before the first is handled, and by then Alt is already up
    // again. Q must still be seen with Alt held and W without, so the async state has to advance
    // message by message.
    std::vector<std::pair<uint32_t, bool>> keys;  // message of 'Q' / 'W', Alt held
    for (const Seen& s : g_seen)
        if ((s.wParam == 'Q' || s.wParam == 'W') && s.message != WM_CHAR) keys.emplace_back(s.message, s.altHeld);
    const std::vector<std::pair<uint32_t, bool>> expected = {
        {WM_SYSKEYDOWN, true}, {WM_SYSKEYUP, true}, {WM_KEYDOWN, false}};
    EXPECT_EQ(keys, expected);
    EXPECT_FALSE(keystate::IsAsyncDown(VK_MENU));
}

TEST_F(WindowEventsTest, ActivationAndFocusMessages) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    // The first four messages are checked by position, since their order is part of what is
    // tested: frame activation, activation, input method context, then focus.
    ASSERT_GE(g_seen.size(), 4u);
    EXPECT_EQ(g_seen[0].message, static_cast<uint32_t>(WM_NCACTIVATE));
    EXPECT_EQ(g_seen[0].wParam, 1u);
    EXPECT_EQ(g_seen[1].message, static_cast<uint32_t>(WM_ACTIVATE));
    EXPECT_EQ(LOWORD(g_seen[1].wParam), static_cast<uint32_t>(WA_ACTIVE));
    EXPECT_EQ(g_seen[2].message, static_cast<uint32_t>(WM_IME_SETCONTEXT));
    EXPECT_EQ(g_seen[3].message, static_cast<uint32_t>(WM_SETFOCUS));
    EXPECT_EQ(GetActiveWindow(), window);

    g_seen.clear();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MOVED, 30, 40);
    Pump();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    ASSERT_EQ(Only(WM_NCACTIVATE).size(), 1u);
    EXPECT_EQ(Only(WM_NCACTIVATE)[0].wParam, 0u);
    EXPECT_EQ(Only(WM_KILLFOCUS).size(), 1u);
    auto moves = Only(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    // WM_MOVE packs the position into lParam, x in the low word and y in the high word.
    EXPECT_EQ(LOWORD(moves[0].lParam), 30u);
    EXPECT_EQ(HIWORD(moves[0].lParam), 40u);
}

TEST_F(WindowEventsTest, CloseRequestsGiveOneClose) {
    // Without default handling the window survives its WM_CLOSE, so the second half of the test
    // can use it again.
    g_passToDefault = false;
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event q{};
    q.type = SDL_QUIT;
    // Closing the last window makes SDL send a quit after the close event. The two together must
    // ask the program to close only once.
    SDL_PushEvent(&q);
    Pump();
    EXPECT_EQ(Only(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(IsWindow(window));
    g_seen.clear();
    SDL_PushEvent(&q);  // a quit signal on its own
    Pump();
    EXPECT_EQ(Only(WM_CLOSE).size(), 1u);
}

TEST_F(WindowEventsTest, MouseMovesCoalesce) {
    for (int i = 1; i <= 3; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = sdl_input::IdOf(window);
        e.motion.x = i * 10;
        e.motion.y = i;
        SDL_PushEvent(&e);
    }
    Pump();
    auto moves = Only(WM_MOUSEMOVE);
    // Three moves waiting in the queue become one message holding the last position, x = 30; the
    // points between are lost.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(LOWORD(moves[0].lParam), 30u);
}

TEST_F(WindowEventsTest, PaintAndQuit) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    EXPECT_EQ(Only(WM_PAINT).size(), 1u);
    UpdateWindow(window);  // painted already
    EXPECT_EQ(Only(WM_PAINT).size(), 1u);
    InvalidateRect(window);
    // The quit is posted after the window was invalidated and yet comes out first, because a paint
    // is handed out only when nothing else is waiting.
    PostQuitMessage(3);
    Msg m;
    ASSERT_TRUE(PeekMessage(m, true));
    EXPECT_EQ(m.message, static_cast<uint32_t>(WM_QUIT));
    EXPECT_EQ(m.wParam, 3u);
    ASSERT_TRUE(PeekMessage(m, true));
    EXPECT_EQ(m.message, static_cast<uint32_t>(WM_PAINT));
    // The paint is not offered a second time, although this test never dispatches it.
    EXPECT_FALSE(PeekMessage(m, true));
}

TEST_F(WindowEventsTest, InputMethodMessagesAndResultCharacters) {
    constexpr LPARAM kCompStr = GCS_COMPSTR | GCS_CURSORPOS, kResultStr = GCS_RESULTSTR;
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "ab", sizeof e.edit.text);
    // The cursor position inside the composition, here between "a" and "b".
    e.edit.start = 1;
    SDL_PushEvent(&e);
    Pump();
    EXPECT_TRUE(IsComposing());
    EXPECT_EQ(GetCompositionString(), "ab");
    EXPECT_EQ(GetCompositionCursor(), 1);

    // Text that arrives during a composition is its result and ends it. The "k" after it comes
    // with a key press and no composition, so it is ordinary typing.
    Text("xy");  // the composition's result
    Key(SDL_SCANCODE_K, true);
    Text("k");  // plain typing again
    SDL_Event k{};
    k.type = SDL_KEYMAPCHANGED;
    SDL_PushEvent(&k);
    Pump();

    EXPECT_FALSE(IsComposing());
    EXPECT_EQ(GetResultString(), "xy");
    std::vector<std::pair<uint32_t, LPARAM>> order;
    // lParam is kept only for composition messages, where it tells an update from a result. For
    // the others it is set to 0 so that key data does not have to be spelled out.
    for (const Seen& s : g_seen) order.push_back({s.message, s.message == WM_IME_COMPOSITION ? s.lParam : 0});
    // the result's characters come right behind the result message
    const std::vector<std::pair<uint32_t, LPARAM>> expect = {{WM_IME_STARTCOMPOSITION, 0},
                                                             {WM_IME_COMPOSITION, kCompStr},
                                                             {WM_IME_COMPOSITION, kResultStr},
                                                             {WM_CHAR, 0},
                                                             {WM_CHAR, 0},
                                                             {WM_IME_ENDCOMPOSITION, 0},
                                                             {WM_KEYDOWN, 0},
                                                             {WM_CHAR, 0},
                                                             {WM_INPUTLANGCHANGE, 0}};
    EXPECT_EQ(order, expect);
    EXPECT_EQ(Chars(), "xyk");
    EXPECT_EQ(g_seen.back().lParam, static_cast<LPARAM>(GetKeyboardLayout()));
}

// Does not use the fixture, so it sets the WM_CREATE answer itself, first to refuse the window and
// then to allow it.
TEST(WindowTest, CreationAndHandles) {
    g_createAnswer = -1;
    WindowDesc d;
    d.proc = RecordingProc;
    EXPECT_EQ(CreateWindow(d), nullptr);  // WM_CREATE refused it
    g_createAnswer = 0;
    // A window without client width is refused even though the procedure would now accept it.
    d.clientWidth = 0;
    EXPECT_EQ(CreateWindow(d), nullptr);
    d.clientWidth = 320;
    d.clientHeight = 200;
    d.x = 11;
    d.y = 22;
    Window* w = CreateWindow(d);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(NativeHandle(w), nullptr);
    int x = 0, y = 0, cw = 0, ch = 0;
    ASSERT_TRUE(GetWindowPos(w, x, y));
    ASSERT_TRUE(GetClientSize(w, cw, ch));
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
    EXPECT_EQ(cw, 320);
    EXPECT_EQ(ch, 200);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_TRUE(DestroyWindow(w));
    // The old handle may still be asked about after the window is gone, and the answers are false
    // and null.
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(NativeHandle(w), nullptr);
}

// The cursor shows only while the counter is at least 0 and a shape is set; either one alone can
// hide it. The counter starts at 0, so one hide gives -1 and one show brings it back. Both are
// shared by the process, so the test ends with the cursor visible again.
TEST(CursorTest, CounterAndWindowCursor) {
    EXPECT_TRUE(IsCursorVisible());
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_FALSE(IsCursorVisible());
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_TRUE(IsCursorVisible());
    SetCursor(Cursor::None);
    EXPECT_FALSE(IsCursorVisible());
    SetCursor(Cursor::Arrow);
    EXPECT_TRUE(IsCursorVisible());
}

}  // namespace
