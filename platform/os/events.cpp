/*
 * Turns SDL events into the client's window messages and hands them out one at a time. PeekMessage
 * first runs DrainSdl, which passes waiting SDL events to Translate; the Translate functions
 * append to one shared queue and update the async key state. Taking a message runs OnTaken, which
 * brings the GetKeyState side up to date. The caller then runs TranslateMessage, which may put a
 * character at the front of the queue, and DispatchMessage, which calls the window's procedure;
 * what that passes on ends in DefWindowProc. Quit and paint are flags, looked at once the queue is
 * empty.
 */
#include "platform/os/events.h"

#include <deque>
#include <functional>

#include "platform/os/display_loss.h"
#include "platform/os/keys.h"
#include "platform/os/text_input.h"
#include "platform/os/window_internal.h"
#include "platform/text/code_page.h"

namespace tol::os {

namespace {

constexpr LPARAM kPrevStateBit = LPARAM(1) << 30;
constexpr LPARAM kKeyUpBit = LPARAM(1) << 31;
constexpr LPARAM kAltBit = LPARAM(1) << 29;
constexpr LPARAM kExtendedBit = LPARAM(1) << 24;

// The side cannot travel in the message, whose wParam holds the general key such as VK_SHIFT, so
// it rides beside it until OnTaken. It stays 0 for messages that did not come from TranslateKey.
struct Queued {
    Msg msg;
    int sideVk = 0;  // keyboard messages: the left/right form of a modifier
};

struct Queue {
    std::deque<Queued> messages;
    // A flag and not a queued message, so WM_QUIT comes after everything still waiting.
    bool quitPosted = false;
    int quitCode = 0;
    // Set when a window's close has become WM_CLOSE, so an SDL_QUIT read in the same drain adds no
    // second one.
    bool closeTranslated = false;
    // True from a press of Alt or F10 until another key is pressed. Alt, then Tab, clears it, so
    // releasing Alt opens no menu; auto-repeat of Alt or F10 leaves it as it is.
    bool altAlone = false;
    int charCodePage = 0;
    uint32_t lastVk = 0;
};

// The one queue, built on first use. Nothing here locks, so posting and taking belong on the same
// thread.
Queue& Q() {
    static Queue q;
    return q;
}

Queued Make(Window* w, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Queued q;
    q.msg.window = w;
    q.msg.message = message;
    q.msg.wParam = wParam;
    q.msg.lParam = lParam;
    // The time is that of queuing, not of the SDL event: input that waited in SDL's queue is
    // stamped when it is translated.
    q.msg.time = SDL_GetTicks();
    return q;
}

void Post(Window* w, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Q().messages.push_back(Make(w, message, wParam, lParam));
}

// A vk of 0 means the key has no mapping, and TranslateKey then drops it.
struct KeyInfo {
    int vk = 0;
    int sideVk = 0;
    uint8_t scan = 0;
    bool extended = false;
};

// Layout-dependent keys take their virtual key from the key symbol, the rest from
// the physical key; the scan code is always that of the physical key.
int VkFromSymbol(SDL_Keycode sym) {
    // SDL names a letter key by its lowercase symbol even with Shift held, while virtual keys use
    // the capital: 'q' gives 'Q'.
    if (sym >= 'a' && sym <= 'z') return static_cast<int>(sym - 'a' + 'A');
    if (sym >= '0' && sym <= '9') return static_cast<int>(sym);
    switch (sym) {
    case ',': return VK_OEM_COMMA;
    case '.': return VK_OEM_PERIOD;
    case '-': return VK_OEM_MINUS;
    case '=': return VK_OEM_PLUS;
    case ';': return VK_OEM_1;
    case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    case '\'': return VK_OEM_7;
    // 0 tells MapKey to keep the key found from the physical position.
    default: return 0;
    }
}

KeyInfo FromScancode(SDL_Scancode sc, bool numLock) {
    // set-1 scan codes of the letters A..Z
    static const uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    static const uint8_t kF1Scan[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58};
    // keypad 1..9, 0 with their scan codes and the keys they are without Num Lock
    static const struct {
        uint8_t scan;
        int nav;
    } kPad[10] = {
        {0x4F, VK_END},   {0x50, VK_DOWN}, {0x51, VK_NEXT}, {0x4B, VK_LEFT},  {0x4C, 0x0C /* VK_CLEAR */},
        {0x4D, VK_RIGHT}, {0x47, VK_HOME}, {0x48, VK_UP},   {0x49, VK_PRIOR}, {0x52, VK_INSERT},
    };
    KeyInfo k;
    // Sets both forms of the key alike, so the modifier cases below must put their sideVk in after
    // this call.
    auto set = [&](int vk, uint8_t scan, bool ext = false) {
        k.vk = vk;
        k.sideVk = vk;
        k.scan = scan;
        k.extended = ext;
    };
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        set('A' + (sc - SDL_SCANCODE_A), kLetterScan[sc - SDL_SCANCODE_A]);
        return k;
    }
    // SDL orders this row 1 to 9, then 0. Key 1 has i = 0 and scan code 0x02; key 0 has i = 9 and
    // scan code 0x0B.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
        int i = sc - SDL_SCANCODE_1;  // 1..9 then 0
        set(i == 9 ? '0' : '1' + i, static_cast<uint8_t>(0x02 + i));
        return k;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        set(VK_F1 + (sc - SDL_SCANCODE_F1), kF1Scan[sc - SDL_SCANCODE_F1]);
        return k;
    }
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) {
        set(VK_F12 + 1 + (sc - SDL_SCANCODE_F13), static_cast<uint8_t>(0x64 + (sc - SDL_SCANCODE_F13)));
        return k;
    }
    // Keypad 7 has i = 6: with Num Lock it is VK_NUMPAD0 + 1 + 6, VK_NUMPAD7; without, VK_HOME.
    // The scan code is 0x47 both ways.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) {
        int i = sc - SDL_SCANCODE_KP_1;
        set(numLock ? (i == 9 ? VK_NUMPAD0 : VK_NUMPAD0 + 1 + i) : kPad[i].nav, kPad[i].scan);
        return k;
    }
    switch (sc) {
    case SDL_SCANCODE_RETURN: set(VK_RETURN, 0x1C); break;
    case SDL_SCANCODE_ESCAPE: set(VK_ESCAPE, 0x01); break;
    case SDL_SCANCODE_BACKSPACE: set(VK_BACK, 0x0E); break;
    case SDL_SCANCODE_TAB: set(VK_TAB, 0x0F); break;
    case SDL_SCANCODE_SPACE: set(VK_SPACE, 0x39); break;
    case SDL_SCANCODE_MINUS: set(VK_OEM_MINUS, 0x0C); break;
    case SDL_SCANCODE_EQUALS: set(VK_OEM_PLUS, 0x0D); break;
    case SDL_SCANCODE_LEFTBRACKET: set(VK_OEM_4, 0x1A); break;
    case SDL_SCANCODE_RIGHTBRACKET: set(VK_OEM_6, 0x1B); break;
    case SDL_SCANCODE_BACKSLASH: set(VK_OEM_5, 0x2B); break;
    case SDL_SCANCODE_NONUSHASH: set(VK_OEM_5, 0x2B); break;
    case SDL_SCANCODE_SEMICOLON: set(VK_OEM_1, 0x27); break;
    case SDL_SCANCODE_APOSTROPHE: set(VK_OEM_7, 0x28); break;
    case SDL_SCANCODE_GRAVE: set(VK_OEM_3, 0x29); break;
    case SDL_SCANCODE_COMMA: set(VK_OEM_COMMA, 0x33); break;
    case SDL_SCANCODE_PERIOD: set(VK_OEM_PERIOD, 0x34); break;
    case SDL_SCANCODE_SLASH: set(VK_OEM_2, 0x35); break;
    case SDL_SCANCODE_CAPSLOCK: set(VK_CAPITAL, 0x3A); break;
    case SDL_SCANCODE_PRINTSCREEN: set(VK_SNAPSHOT, 0x37, true); break;
    case SDL_SCANCODE_SCROLLLOCK: set(VK_SCROLL, 0x46); break;
    case SDL_SCANCODE_PAUSE: set(VK_PAUSE, 0x45); break;
    // The navigation keys share their scan codes with the keypad: Insert and keypad 0 both send
    // 0x52. The extended flag is what tells them apart.
    case SDL_SCANCODE_INSERT: set(VK_INSERT, 0x52, true); break;
    case SDL_SCANCODE_HOME: set(VK_HOME, 0x47, true); break;
    case SDL_SCANCODE_PAGEUP: set(VK_PRIOR, 0x49, true); break;
    case SDL_SCANCODE_DELETE: set(VK_DELETE, 0x53, true); break;
    case SDL_SCANCODE_END: set(VK_END, 0x4F, true); break;
    case SDL_SCANCODE_PAGEDOWN: set(VK_NEXT, 0x51, true); break;
    case SDL_SCANCODE_RIGHT: set(VK_RIGHT, 0x4D, true); break;
    case SDL_SCANCODE_LEFT: set(VK_LEFT, 0x4B, true); break;
    case SDL_SCANCODE_DOWN: set(VK_DOWN, 0x50, true); break;
    case SDL_SCANCODE_UP: set(VK_UP, 0x48, true); break;
    case SDL_SCANCODE_NUMLOCKCLEAR: set(VK_NUMLOCK, 0x45, true); break;
    case SDL_SCANCODE_KP_DIVIDE: set(VK_DIVIDE, 0x35, true); break;
    case SDL_SCANCODE_KP_MULTIPLY: set(VK_MULTIPLY, 0x37); break;
    case SDL_SCANCODE_KP_MINUS: set(VK_SUBTRACT, 0x4A); break;
    case SDL_SCANCODE_KP_PLUS: set(VK_ADD, 0x4E); break;
    // Same virtual key and scan code as the main Return; a handler can tell the two by the
    // extended bit.
    case SDL_SCANCODE_KP_ENTER: set(VK_RETURN, 0x1C, true); break;
    case SDL_SCANCODE_KP_PERIOD: set(numLock ? VK_DECIMAL : VK_DELETE, 0x53); break;
    case SDL_SCANCODE_NONUSBACKSLASH: set(VK_OEM_102, 0x56); break;
    case SDL_SCANCODE_APPLICATION: set(VK_APPS, 0x5D, true); break;
    case SDL_SCANCODE_LANG1: set(VK_HANGUL, 0x72); break;
    case SDL_SCANCODE_LANG2: set(VK_HANJA, 0x71); break;
    case SDL_SCANCODE_LCTRL:
        set(VK_CONTROL, 0x1D);
        k.sideVk = VK_LCONTROL;
        break;
    case SDL_SCANCODE_RCTRL:
        set(VK_CONTROL, 0x1D, true);
        k.sideVk = VK_RCONTROL;
        break;
    case SDL_SCANCODE_LSHIFT:
        set(VK_SHIFT, 0x2A);
        k.sideVk = VK_LSHIFT;
        break;
    // Right Shift has a scan code of its own, so unlike right Ctrl and right Alt it is not marked
    // extended.
    case SDL_SCANCODE_RSHIFT:
        set(VK_SHIFT, 0x36);
        k.sideVk = VK_RSHIFT;
        break;
    case SDL_SCANCODE_LALT:
        set(VK_MENU, 0x38);
        k.sideVk = VK_LMENU;
        break;
    case SDL_SCANCODE_RALT:
        set(VK_MENU, 0x38, true);
        k.sideVk = VK_RMENU;
        break;
    case SDL_SCANCODE_LGUI: set(VK_LWIN, 0x5B, true); break;
    case SDL_SCANCODE_RGUI: set(VK_RWIN, 0x5C, true); break;
    default: break;
    }
    return k;
}

KeyInfo MapKey(const SDL_Keysym& sym) {
    KeyInfo k = FromScancode(sym.scancode, (sym.mod & KMOD_NUM) != 0);
    // Keypad keys keep the choice made by Num Lock above; their symbol is not consulted.
    bool keypad = sym.scancode >= SDL_SCANCODE_KP_DIVIDE && sym.scancode <= SDL_SCANCODE_KP_PERIOD;
    if (!keypad) {
        // On a French layout the key in the Q position has the symbol 'a': vk becomes 'A' while
        // the scan code stays 0x10. The key in the 1 position gives '&', which has no entry, so it
        // stays '1' by position.
        int byLayout = VkFromSymbol(sym.sym);
        if (byLayout) {
            k.vk = byLayout;
            k.sideVk = byLayout;
        }
    }
    return k;
}

// Falls back from the event's window to the focused one, then the default one. The result can
// still be null, so callers check it.
Window* KeyTarget(uint32_t sdlWindowId) {
    if (Window* w = detail::FindWindowBySdlId(sdlWindowId)) return w;
    if (Window* w = detail::FocusWindow()) return w;
    return detail::DefaultWindow();
}

void TranslateKey(const SDL_KeyboardEvent& e) {
    Window* w = KeyTarget(e.windowID);
    if (!w) return;
    KeyInfo k = MapKey(e.keysym);
    if (!k.vk) return;
    const bool down = e.state == SDL_PRESSED;
    // A Print Screen press is not queued: only its release reaches the client.
    if (k.vk == VK_SNAPSHOT && down) return;

    Queue& q = Q();
    // Read before the state changes below: when Alt itself is released, this still says Alt was
    // down, which makes the release a WM_SYSKEYUP.
    const bool altBefore = keystate::IsAsyncDown(VK_MENU) || ((e.keysym.mod & KMOD_ALT) && k.vk != VK_MENU);
    // A release always reports the key as previously down; a press works it out.
    bool prev = true;
    if (down) {
        // A second press without a release between counts as a repeat even if SDL does not flag
        // it. The state must be read before it is set.
        prev = e.repeat != 0 || keystate::IsAsyncDown(k.sideVk);
        keystate::SetAsync(k.sideVk, true);
    } else {
        keystate::SetAsync(k.sideVk, false);
    }
    // Read after the change, unlike altBefore, so the Alt bit in the key data describes the state
    // once this event has taken effect.
    const bool alt = keystate::IsAsyncDown(VK_MENU) || (down && (e.keysym.mod & KMOD_ALT));
    const bool ctrl = keystate::IsAsyncDown(VK_CONTROL) || (e.keysym.mod & KMOD_CTRL);
    // Ctrl cancels the system form, so Ctrl+Alt combinations, AltGr among them where it reports
    // Ctrl, arrive as plain WM_KEYDOWN. F10 is a system key without Alt.
    const bool sys = !ctrl && ((down ? alt : altBefore) || k.vk == VK_F10);

    // Pressing A alone gives 0x001E0001. Releasing it adds bits 30 and 31, making the low 32 bits
    // 0xC01E0001.
    LPARAM data = 1 | (LPARAM(k.scan) << 16);
    if (k.extended) data |= kExtendedBit;
    if (alt) data |= kAltBit;
    if (prev) data |= kPrevStateBit;
    if (!down) data |= kKeyUpBit;

    // Alt released with no key between opens the system menu by keyboard.
    if (down && !(prev && (k.vk == VK_MENU || k.vk == VK_F10))) q.altAlone = k.vk == VK_MENU || k.vk == VK_F10;
    // The altAlone flag is settled before the message is queued, so DefWindowProc finds it ready
    // when the release is handled.
    uint32_t message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    Queued m = Make(w, message, static_cast<WPARAM>(k.vk), data);
    m.sideVk = k.sideVk;
    q.messages.push_back(std::move(m));
}

// With front set, the bytes go ahead of what is already waiting; otherwise they join the end.
void PostChars(Window* w, const std::string& utf8, bool front) {
    std::string bytes = text::FromUtf8(utf8, Q().charCodePage);
    if (front) {
        // Each push lands before the last, so the bytes go in backwards: for B1 B2, B2 is pushed
        // first and B1 ends up in front. Forward order would swap the halves of a double-byte
        // character.
        for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
            Q().messages.push_front(Make(w, WM_CHAR, static_cast<uint8_t>(*it), 1));
    } else {
        // The cast to uint8_t keeps a byte such as 0xB0 from being sign-extended into a huge
        // wParam where char is signed.
        for (char c : bytes) Post(w, WM_CHAR, static_cast<uint8_t>(c), 1);
    }
}

void PostImeMessages(Window* w, const std::vector<ImeMessage>& messages) {
    for (const ImeMessage& m : messages) Post(w, m.message, m.wParam, m.lParam);
}

void TranslateEditing(uint32_t windowId, const char* text, int start) {
    Window* w = KeyTarget(windowId);
    // Empty text is let through, unlike in TranslateText: SDL sends it when a composition is
    // cleared, and the input method has to hear of that.
    if (!w || !text) return;
    PostImeMessages(w, OnTextEditing(text, start));
}

void TranslateText(uint32_t windowId, const char* text) {
    Window* w = KeyTarget(windowId);
    if (!w || !text || !*text) return;
    // A composition's result comes as its messages; otherwise the text was typed.
    if (std::vector<ImeMessage> result = OnTextInput(text); !result.empty()) {
        PostImeMessages(w, result);
        return;
    }
    // Alt with a key is a system key there, not typing (AltGr still types).
    if (keystate::IsAsyncDown(VK_LMENU)) return;
    // DrainSdl stops at the key press, so its text is read in a later drain and these bytes follow
    // the key's own message.
    PostChars(w, text, false);
}

// The buttons come from SDL's mask in the motion event, Shift and Ctrl from the async key state.
uint32_t MouseKeyFlags(uint32_t buttons) {
    uint32_t f = 0;
    if (buttons & SDL_BUTTON_LMASK) f |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) f |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) f |= MK_MBUTTON;
    if (keystate::IsAsyncDown(VK_SHIFT)) f |= MK_SHIFT;
    if (keystate::IsAsyncDown(VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

void TranslateMotion(const SDL_MouseMotionEvent& e) {
    Window* w = detail::FindWindowBySdlId(e.windowID);
    if (!w) w = detail::DefaultWindow();
    if (!w) return;
    auto& msgs = Q().messages;
    // Mouse moves fold: only the latest position waits in the queue.
    if (!msgs.empty() && msgs.back().msg.message == WM_MOUSEMOVE && msgs.back().msg.window == w) {
        // Each move was queued behind its own WM_SETCURSOR, so both are taken off: three moves in
        // a row leave one pair. Any other message at the end stops the folding, which keeps moves
        // in order with it.
        msgs.pop_back();
        if (!msgs.empty() && msgs.back().msg.message == WM_SETCURSOR) msgs.pop_back();
    }
    // The hit test goes in the low word, where DefWindowProc reads it, and the message that caused
    // it in the high word.
    Post(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Each coordinate keeps 16 bits: (10, 20) packs to 0x0014000A, and x = -1 becomes 0xFFFF, so a
    // reader must sign-extend the words.
    Post(w, WM_MOUSEMOVE, MouseKeyFlags(e.state), MAKELPARAM(e.x, e.y));
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
    Window* w = detail::FindWindowBySdlId(e.windowID);
    // No fallback window here, unlike for keys: an event for an unknown window is dropped.
    if (!w) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
    // Sets a flag instead of queuing, so several exposures in a row end in one WM_PAINT.
    case SDL_WINDOWEVENT_EXPOSED: w->needsPaint = true; break;
    case SDL_WINDOWEVENT_MOVED: Post(w, WM_MOVE, 0, MAKELPARAM(e.data1, e.data2)); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        detail::SetFocusWindow(w);
        WPARAM minimized = IsIconic(w) ? 1 : 0;
        Post(w, WM_NCACTIVATE, 1, 0);
        // The high word carries the minimized state: 1 for an active window, 0x10001 when it is
        // also minimized.
        Post(w, WM_ACTIVATE, WA_ACTIVE | (minimized << 16), 0);
        Post(w, WM_IME_SETCONTEXT, 1, static_cast<LPARAM>(0xC000000F));
        Post(w, WM_SETFOCUS, 0, 0);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Clears the focus only if this window still has it: if another window's gain was handled
        // first, that focus must stay.
        if (detail::FocusWindow() == w) detail::SetFocusWindow(nullptr);
        Post(w, WM_NCACTIVATE, 0, 0);
        Post(w, WM_ACTIVATE, WA_INACTIVE, 0);
        Post(w, WM_IME_SETCONTEXT, 0, static_cast<LPARAM>(0xC000000F));
        Post(w, WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Q().closeTranslated = true;
        Post(w, WM_CLOSE, 0, 0);
        break;
    default: break;
    }
}

int MouseButtonVk(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    // 0 makes Translate leave the key state alone for other buttons.
    default: return 0;
    }
}

void Translate(SDL_Event& e) {
    Queue& q = Q();
    switch (e.type) {
    case SDL_QUIT:
        // A display whose connection broke quits too (Wayland): the client cannot go
        // on drawing, nor wind down through its windows.
        if (detail::DisplayConnectionBroken()) EndForLostDisplay();
        // closing the last window also raises SDL_QUIT: one WM_CLOSE is enough
        if (!q.closeTranslated)
            if (Window* w = detail::DefaultWindow()) Post(w, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_TEXTEDITING: TranslateEditing(e.edit.windowID, e.edit.text, e.edit.start); break;
    case SDL_TEXTEDITING_EXT:
        TranslateEditing(e.editExt.windowID, e.editExt.text, e.editExt.start);
        // SDL hands over ownership of the extended event's text, so it is freed here, after
        // TranslateEditing has read it.
        SDL_free(e.editExt.text);
        break;
    case SDL_TEXTINPUT: TranslateText(e.text.windowID, e.text.text); break;
    case SDL_KEYMAPCHANGED: {
        Window* w = detail::FocusWindow() ? detail::FocusWindow() : detail::DefaultWindow();
        if (w) Post(w, WM_INPUTLANGCHANGE, 0, static_cast<LPARAM>(GetKeyboardLayout()));
        break;
    }
    case SDL_MOUSEMOTION: TranslateMotion(e.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int vk = MouseButtonVk(e.button.button)) {
            // No message is queued for a button, so OnTaken will not bring the GetKeyState side up
            // to date later; both states change here at once.
            keystate::SetAsync(vk, e.button.state == SDL_PRESSED);
            keystate::SetSync(vk, e.button.state == SDL_PRESSED, false);
        }
        break;
    default: break;
    }
}

bool IsKeyMessage(uint32_t m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP; }

// Input that arrived is translated up to the next key only: the rest waits in SDL's
// queue until that key's message is taken, so a key's handler reads the async state
// of the modifiers as they were when the key went down, even when a slow frame finds
// the press and the releases of a combination all waiting at once.
void DrainSdl() {
    // Without SDL video there is no input to read, but messages from PostMessage can still be
    // taken.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    Queue& q = Q();
    // A key message put in by PostMessage holds back SDL's input just the same.
    for (const Queued& m : q.messages)
        if (IsKeyMessage(m.msg.message)) return;
    q.closeTranslated = false;
    // Not SDL_PollEvent: leaving its loop early would leave its end-of-poll marker
    // behind, and the next poll would stop at the marker with input still waiting.
    SDL_PumpEvents();
    SDL_Event e;
    // Ends when the queue is empty, and also on an error, which is negative.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Translate(e);
        // The event type alone is not enough: TranslateKey queues nothing for an unmapped key or a
        // Print Screen press, and reading then goes on.
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !q.messages.empty() &&
            IsKeyMessage(q.messages.back().msg.message))
            break;
    }
}

// GetKeyState follows the messages taken from the queue, not the input that arrived.
void OnTaken(const Queued& m) {
    Queue& q = Q();
    const uint32_t msg = m.msg.message;
    if (IsKeyMessage(msg)) {
        bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        // The toggle flips on a first press only. Caps Lock goes 0 to 1 on the press, stays 1
        // through repeats and the release, and returns to 0 on the next press.
        bool press = down && IsFirstPress(m.msg.lParam);
        int vk = static_cast<int>(m.msg.wParam);
        auto apply = [&](int v) {
            bool toggle = (GetKeyState(v) & 1) != 0;
            keystate::SetSync(v, down, press ? !toggle : toggle);
        };
        apply(vk);
        // An ordinary key has sideVk equal to vk; applying it twice would flip its toggle straight
        // back.
        if (m.sideVk && m.sideVk != vk) apply(m.sideVk);
        q.lastVk = static_cast<uint32_t>(vk);
    }
}

DefWindowProcObserver& DefObserver() {
    static DefWindowProcObserver observer;
    return observer;
}

}  // namespace

namespace detail {

// Afterwards no queued message points at this window. A posted quit is kept, as it belongs to no
// window.
void DropMessagesFor(Window* window) {
    auto& msgs = Q().messages;
    for (auto it = msgs.begin(); it != msgs.end();) it = it->msg.window == window ? msgs.erase(it) : it + 1;
}

}  // namespace detail

bool PeekMessage(Msg& out, bool remove) {
    DrainSdl();
    Queue& q = Q();
    if (!q.messages.empty()) {
        // A look without remove copies the message and leaves the queue and the GetKeyState side
        // unchanged, so the next call returns the same one.
        out = q.messages.front().msg;
        if (remove) {
            Queued m = std::move(q.messages.front());
            q.messages.pop_front();
            OnTaken(m);
        }
        return true;
    }
    if (q.quitPosted) {
        // Reached with an empty queue, so messages posted before the quit are delivered first. The
        // message has no window.
        out = Msg{};
        out.message = WM_QUIT;
        out.wParam = static_cast<WPARAM>(q.quitCode);
        if (remove) q.quitPosted = false;
        return true;
    }
    for (Window* w : detail::Windows()) {
        if (!w->needsPaint) continue;
        out = Msg{};
        out.window = w;
        out.message = WM_PAINT;
        // Taking the paint message validates: a procedure that never validates
        // must not keep the queue busy for ever.
        if (remove) w->needsPaint = false;
        return true;
    }
    // Runs on each call that finds nothing, including one that only looks; false says the caller
    // is not about to block.
    if (const WaitHook& hook = ThreadWaitHook()) hook(false);
    return false;
}

WaitHook& ThreadWaitHook() {
    static WaitHook hook;
    return hook;
}

void TranslateMessage(const Msg& msg) {
    // Alt+Space takes this way to the window menu: WM_SYSCHAR reaches DefWindowProc, which sends
    // SC_KEYMENU.
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_SPACE) {
        Q().messages.push_front(Make(msg.window, WM_SYSCHAR, ' ', msg.lParam));
        return;
    }
    if (msg.message != WM_KEYDOWN) return;
    // GetKeyState matches the message just taken, so a Ctrl released since then still counts as
    // held for this key.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    int ch = 0;
    switch (msg.wParam) {
    case VK_BACK: ch = ctrl ? 0x7F : 0x08; break;
    case VK_TAB: ch = 0x09; break;
    case VK_RETURN: ch = ctrl ? 0x0A : 0x0D; break;
    case VK_ESCAPE: ch = 0x1B; break;
    default:
        // Ctrl+C gives 'C' - 'A' + 1 = 3. Alt is excluded because AltGr can show as Ctrl+Alt and
        // its character comes as text input.
        if (ctrl && !alt && msg.wParam >= 'A' && msg.wParam <= 'Z') ch = static_cast<int>(msg.wParam - 'A' + 1);
        break;
    }
    // Goes to the front so the character is taken right after its key, before anything already
    // waiting. Printable keys leave ch at 0 and arrive through TranslateText.
    if (ch) Q().messages.push_front(Make(msg.window, WM_CHAR, static_cast<WPARAM>(ch), msg.lParam));
}

LRESULT DispatchMessage(const Msg& msg) {
    // The window may have been destroyed between taking the message and this call.
    if (!IsWindow(msg.window)) return 0;
    return msg.window->proc(msg.window, msg.message, msg.wParam, msg.lParam);
}

// Calls the procedure directly, past the queue: it runs before this returns, possibly nested in
// another message, and OnTaken is not run.
LRESULT SendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return 0;
    return window->proc(window, message, wParam, lParam);
}

// A key message posted here passes through OnTaken when taken, so it changes what GetKeyState
// reports.
bool PostMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return false;
    Post(window, message, wParam, lParam);
    return true;
}

// Calling this again before the quit is taken still gives one WM_QUIT, with the latest code.
void PostQuitMessage(int exitCode) {
    Q().quitPosted = true;
    Q().quitCode = exitCode;
}

LRESULT DefWindowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return 0;
    // The observer sees the message before the default action, which may destroy the window.
    if (DefObserver()) DefObserver()(window, message, wParam, lParam);
    Queue& q = Q();
    switch (message) {
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & kAltBit)) SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSKEYUP:
        if ((wParam == VK_MENU || wParam == VK_F10) && q.altAlone) {
            // Cleared before the send, so one press opens the menu once and a handler that looks
            // at messages meanwhile finds the flag already spent.
            q.altAlone = false;
            SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        if (wParam == ' ') SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF063 is handled as SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0) {
        // Sent through the window's own procedure, so the client can refuse the close;
        // DestroyWindow runs only if WM_CLOSE is passed on to here.
        case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;  // no system menu or sizing loop to enter here
        }
        return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: ValidateRect(window); return 0;
    case WM_ERASEBKGND:
    case WM_NCACTIVATE: return 1;
    case WM_SETCURSOR:
        if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT) SetCursor(Cursor::Arrow);
        return 0;
    case WM_IME_COMPOSITION:
        // The result goes to the front, so its characters come before messages queued behind the
        // composition, such as WM_IME_ENDCOMPOSITION.
        if (lParam & GCS_RESULTSTR) PostChars(window, GetResultString(), true);
        return 0;
    default: return 0;
    }
}

// The key of the last keyboard message taken, whichever window it was for.
uint32_t ImmGetVirtualKey(Window*) { return Q().lastVk; }

// Applies to text converted from now on; WM_CHAR bytes already queued keep the old page.
void SetCharCodePage(int codePage) { Q().charCodePage = codePage; }
int CharCodePage() { return Q().charCodePage; }

void SetDefWindowProcObserver(DefWindowProcObserver observer) { DefObserver() = std::move(observer); }

void ResetMessageQueue() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // Pumping first brings in input the system still holds, so the flush discards that too.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The code page is a setting, not queued input, so it is carried over the fresh Queue, which
    // would set it to 0.
    int codePage = Q().charCodePage;
    Q() = Queue{};
    Q().charCodePage = codePage;
    keystate::ResetAll();
    for (Window* w : detail::Windows()) w->needsPaint = false;
}

}  // namespace tol::os
