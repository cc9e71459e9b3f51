/*
 * Turns a key press in the game into a typed character, a short-cut slot, a window toggle or a
 * message to the current mode. OnKeyDown is the entry: ClassifyKey stores the key and its modifier
 * in m_lastKey and m_lastModifier, and ProcessHotKey then looks up an action number from that pair
 * through GetHotKeyBehavior. A key that is being typed, is repeating or has no action goes to
 * ProcessKeyDown instead. The two UseShortCut methods reach the short-cut bar directly from a scan
 * code or a character, without an action number. ToggleHideWindows keeps its own state between
 * presses.
 */
#include <array>
#include <vector>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/mode_mgr.h"
#include "app/options.h"
#include "platform/os/keys.h"
#include "ui/controls/control_links.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

uint8_t g_shortCutByKeyOn = 0;
uint8_t g_shortCutByKeyBlocked = 0;

namespace {

namespace vk = tol::os;

// ProcessHotKey acts on KEY_HOTKEY alone and turns the other classes down, so those presses end in
// ProcessKeyDown. While m_hotKeyWnd is set, that window receives the class number itself.
enum : int {
    KEY_ESCAPE = 0,
    KEY_MODAL_EDITOR = 1,
    KEY_MODIFIER = 2,
    KEY_NEVER_HOTKEY = 3,
    KEY_HOTKEY = 4,
};

constexpr int kCommandHideWindows = 163;
constexpr int kHideEffect = 164;
constexpr uint32_t kMinimapColourOff = 0xFFFFFFFF;  // the option's -1
constexpr uint32_t kMinimapColourOn = 0xAAFFFFFF;

// The three letter rows by scan code, each nine keys: Q..O, A..L, Z..period.
struct ScanRow {
    int firstScanCode;
    std::array<int, 9> keys;
};
constexpr std::array<ScanRow, 3> kScanRows = {{
    {0x10, {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O'}},
    {0x1E, {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L'}},
    {0x2C, {'Z', 'X', 'C', 'V', 'B', 'N', 'M', vk::VK_OEM_COMMA, vk::VK_OEM_PERIOD}},
}};
// The short-cut bar row each letter row uses.
constexpr std::array<int, 3> kShortCutRowOfScanRow = {1, 2, 0};

// The letter row (0 Q, 1 A, 2 Z) and position of key data that holds only a scan
// code and a repeat count of 1; false for any other data.
bool FindScanRow(int keyData, int& row, int& pos) {
    // Key data 0x00200001 carries scan code 0x20, which is 0x1E + 2, so it gives row 1 and
    // position 2, the D key. The comparison covers the whole value: 0x40200001, the same key with
    // the previous-state bit set, does not match. On failure row and pos keep the caller's values.
    for (size_t r = 0; r < kScanRows.size(); ++r)
        for (int i = 0; i < 9; ++i)
            if (keyData == (((kScanRows[r].firstScanCode + i) << 16) | 1)) {
                row = static_cast<int>(r);
                pos = i;
                return true;
            }
    return false;
}

// The top bit of the 16-bit result tells whether the key is down now; the mask drops the other
// bits.
bool KeyHeld(int key) { return (tol::os::GetAsyncKeyState(key) & 0x8000) != 0; }

bool InGameMode() { return g_modeMgr.GetModeType() == MODE_GAME; }

// A null window is accepted, which lets the hot-key cases pass the basic info window without
// testing it first.
void Command(UIWindow* window, int controlId) {
    if (window) window->SendMsg(nullptr, UM_COMMAND, controlId, 0, 0, 0);
}

// Returns the emotion number for actions 84 to 92, or -1 when the action or the service has no
// entry. Korea reads service0 and other services search the pairs: action 85 gives 35 for service
// number 6, 67 for 14 and -1 for 7.
int EmotionOfKey(int action, ServiceType serviceType) {
    struct Row {
        int action;
        int service0;
        std::array<std::pair<int, int>, 4> others;  // service type, emotion; 0, 0 ends
    };
    static constexpr std::array<Row, 9> kRows = {{
        {84, 13, {{{6, 13}, {11, 64}, {12, 51}, {14, 66}}}},
        {85, 35, {{{6, 35}, {14, 67}}}},
        {86, 48, {{{7, 48}, {14, 13}}}},
        {87, 49, {{{8, 49}, {14, 35}}}},
        {88, 50, {{{8, 50}, {14, 48}}}},
        {89, 51, {{{14, 49}}}},
        {90, 64, {{{4, 64}, {14, 50}}}},
        {91, 66, {{{14, 51}}}},
        {92, 67, {{{14, 64}}}},
    }};
    for (const Row& row : kRows) {
        if (row.action != action) continue;
        if (serviceType == ServiceType::Korea) return row.service0;
        // Pairs left out of a row are filled with zeros. Without the test for 0, a service
        // numbered 0 would match that filler and get emotion 0.
        for (const auto& [service, emotion] : row.others)
            if (service != 0 && service == ServiceNumber(serviceType)) return emotion;
        return -1;
    }
    return -1;
}

}  // namespace

// In game mode, true means that SendEnter or a hot key consumed the press; a press handed to
// ProcessKeyDown returns false there whatever that call returns. Outside game mode its result is
// passed on unchanged. The parameter vk does not hide the namespace vk, because a name before ::
// is looked up only among namespaces and types.
bool UIWindowMgr::OnKeyDown(int vk, int keyData, bool firstPress) {
    // The key's handlers may close windows, their own among them.
    const UINestedScope nesting(*this);
    auto processKeyDown = [&] { return ProcessKeyDown(vk, firstPress); };
    m_keyTaken = 1;
    if (!InGameMode()) return processKeyDown();

    const bool focusInOther = IsFocusInShownFrame();
    if (GetWindow(WID_HOTKEYWND))
        m_keyTaken = 0;
    else
        m_keyTaken = (m_chatMode || focusInOther) ? 1 : 0;

    // This call has to come before the tests below, which read the m_lastModifier it sets.
    const int keyClass = ClassifyKey(vk, keyData);
    // An open hot-key window takes every press at this point, so no hot key runs while one is
    // being assigned. KEY_MODAL_EDITOR requires m_hotKeyWnd, so it also ends here.
    if (m_hotKeyWnd) {
        CallSeam(GetUIWindowSeam().assignPressedKey, m_hotKeyWnd, keyClass);
        return false;
    }

    // In chat mode a plain A or Shift+A counts as typing, while Ctrl+A goes on to the hot keys.
    // With the focus in another shown frame only unmodified keys are typed, so Shift+A can be a
    // hot key there. System keys such as F1 pass through unless Shift is the modifier in chat
    // mode.
    const bool noModifier = m_lastModifier == 0;
    const bool typing = m_chatMode ? (noModifier && !IsSystemKey(vk)) || m_lastModifier == vk::VK_SHIFT
                                   : focusInOther && noModifier && !IsSystemKey(vk);
    // Auto-repeat never triggers a hot key.
    if (typing || !firstPress) {
        processKeyDown();
        return false;
    }
    // Return is offered to SendEnter first and is looked up as a hot key only if that declines it.
    if (vk == vk::VK_RETURN && SendEnter()) return true;
    if (ProcessHotKey(keyClass)) {
        // focusInOther dates from before the action ran, but the chat focus is asked for
        // afterwards, since the action may have moved it.
        if (focusInOther || IsChatEditFocused()) m_keyTaken = 0;
        return true;
    }
    processKeyDown();
    return false;
}

// Stores the pair that GetHotKeyBehavior looks up and returns the class of the press. The modal
// case returns before the store, so m_lastKey and m_lastModifier keep their earlier values.
int UIWindowMgr::ClassifyKey(int vk, int keyData) {
    if (IsModalBoxOpen() && m_hotKeyWnd) return KEY_MODAL_EDITOR;
    // With the IME on, letters arrive as the processing key; the scan code tells them.
    if (vk == vk::VK_PROCESSKEY) {
        int row = 0, pos = 0;
        if (FindScanRow(keyData, row, pos)) vk = kScanRows[static_cast<size_t>(row)].keys[static_cast<size_t>(pos)];
    }
    m_lastKey = vk;
    m_lastModifier = 0;
    // One modifier at most is recorded, and the list order decides which: with Ctrl and Shift both
    // held, A is stored with Shift. The key being pressed is skipped so that it cannot become its
    // own modifier.
    for (int modifier : {vk::VK_MENU, vk::VK_SHIFT, vk::VK_CONTROL, vk::VK_TAB})
        if (modifier != vk && KeyHeld(modifier)) {
            m_lastModifier = modifier;
            break;
        }
    const int mod = m_lastModifier;
    if (vk == vk::VK_ESCAPE) return KEY_ESCAPE;
    if (mod == 0 && (vk == vk::VK_TAB || vk == vk::VK_SHIFT || vk == vk::VK_CONTROL || vk == vk::VK_MENU))
        return KEY_MODIFIER;
    // Tab with Alt or Shift is refused in either order of pressing. Tab with Ctrl is not, and can
    // be a hot key.
    if ((vk == vk::VK_TAB && mod != 0 && mod != vk::VK_CONTROL) || (vk == vk::VK_MENU && mod == vk::VK_TAB) ||
        (vk == vk::VK_SHIFT && mod == vk::VK_TAB))
        return KEY_NEVER_HOTKEY;
    // A combination is stored the same way whichever key went down first.
    if ((vk == vk::VK_MENU && (mod == vk::VK_CONTROL || mod == vk::VK_SHIFT)) ||
        (vk == vk::VK_CONTROL && (mod == vk::VK_TAB || mod == vk::VK_SHIFT)))
        std::swap(m_lastKey, m_lastModifier);
    // Alt pressed while Ctrl is held and Ctrl pressed while Alt is held both arrive here as key
    // Ctrl with modifier Alt.
    return KEY_HOTKEY;
}

bool UIWindowMgr::IsSystemKey(int vk) {
    switch (vk) {
    case vk::VK_TAB:
    case vk::VK_RETURN:
    case vk::VK_SHIFT:
    case vk::VK_CONTROL:
    case vk::VK_MENU:
    case vk::VK_CAPITAL:
    case vk::VK_INSERT: return true;
    default: return vk >= vk::VK_F1 && vk <= vk::VK_F12;
    }
}

// Asks the Lua function for the action bound to the stored pair; -1 means none. If the bridge is
// absent, the call fails or the answer is -1, a Shift combination may still match an entry of
// hot-key list 0 whose flag is set, and the index of that entry becomes the action. This second
// search is skipped while the user may be typing.
int UIWindowMgr::GetHotKeyBehavior() {
    int action = -1;
    if (!g_luaBridge || !g_luaBridge->CallFunc("GetBehaviorOfHotKey", "dd>d", m_lastKey, m_lastModifier, &action))
        action = -1;
    if (action != -1) return action;
    if (m_lastModifier != vk::VK_SHIFT || m_chatMode || IsFocusInShownFrame()) return -1;
    const int count = SessionOptions::GetHotKeyCount(0);
    for (int i = 0; i < count; ++i) {
        HotKeyInfo info;
        SessionOptions::GetHotKey(info, 0, i);
        if (info.keyCode == m_lastKey && CallSeamOr(GetUISessionSeam().hotKeyFlag, false, i)) return i;
    }
    return -1;
}

// Returns true once the number belongs to a known action, even if a condition in its case stops it
// from doing anything. Only a number without a case, -1 included, returns false and leaves the key
// to ProcessKeyDown.
bool UIWindowMgr::ProcessHotKey(int keyClass) {
    if (keyClass != KEY_HOTKEY) return false;
    const int n = GetHotKeyBehavior();
    const UISessionSeam& session = GetUISessionSeam();
    const UIWindowSeam& classes = GetUIWindowSeam();
    const UIActorSeam& actors = GetUIActorSeam();
    UIWindow* basic = m_windowRefs[WID_BASICINFOWND];
    // DeleteWindow reports whether it closed a window, so one call both tests for the window and
    // closes it.
    auto toggle = [this](int id) {
        if (!DeleteWindow(id)) MakeWindow(id);
    };
    auto toggleWithBasic = [&](int id) {
        if (basic) toggle(id);
    };

    // The number splits into a position and a bar row of nine: action 22 is position 4 in row 2.
    if (n >= 0 && n <= 35) {
        if (UIWindow* bar = m_windowRefs[WID_SHORTCUTWND]) bar->SendMsg(nullptr, UM_USESHORTCUT, n % 9, n / 9, 0, 0);
        return true;
    }
    if (n >= 74 && n <= 83) {
        if (g_modeMgr.GetCurMode()) UseChatMacro(n - 74);
        return true;
    }
    if (n >= 84 && n <= 93) {
        SendEmotionKey(n);
        return true;
    }
    switch (n) {
    case 36: Command(basic, 143); break;
    case 37: Command(basic, 136); break;
    case 38: Command(basic, 137); break;
    case 39: Command(basic, 302); break;
    case 40:
    case 41: {
        if (!basic) break;
        int& tab = m_rectInfo.messengerGroup.radio;
        const int before = tab;
        // The new tab is stored before the window is made. With the window open on tab 0, action
        // 40 just closes it, while action 41 closes it and opens it again with tab 1.
        tab = n - 40;
        if (DeleteWindow(WID_MESSENGERGROUPTAB) && tab == before) break;
        MakeWindow(WID_MESSENGERGROUPTAB);
        break;
    }
    case 42: Command(basic, 155); break;
    case 43: Command(basic, 188); break;
    case 45: Command(basic, 135); break;
    case 44: toggleWithBasic(WID_TLMAPWND); break;
    case 46:
        if (CallSeamOr(session.inGuild, false)) toggleWithBasic(WID_GUILDWND);
        break;
    case 47: toggleWithBasic(WID_EMOTIONLISTWND); break;
    case 48: {
        // The message carries only the address of this local array, so the receiver must finish
        // with it before SendModeMsg returns.
        std::array<std::string, 3> words;
        SendModeMsg(MM_CHATCOMMAND, 22, reinterpret_cast<intptr_t>(&words));
        break;
    }
    case 49: {
        const bool minimap = CallSeamOr(GetUIGameSeam().minimapFlag, false);
        // With the flag on and the zoom window open in the first colour, presses run through three
        // steps: switch to the translucent colour, close the window, then open it again in the
        // first colour. With the flag off the key only opens and closes it.
        if (minimap && m_minimapColor == kMinimapColourOff) {
            m_minimapColor = kMinimapColourOn;
        } else if (!DeleteWindow(WID_MINIMAPZOOMWND)) {
            m_minimapColor = kMinimapColourOff;
            MakeWindow(WID_MINIMAPZOOMWND);
        }
        break;
    }
    case 50: toggleWithBasic(WID_EMOTIONWND); break;
    case 51: toggleWithBasic(WID_COMMANDLISTWND); break;
    case 52: ToggleHideWindows(); break;
    case 53:
        if (auto it = m_idMap.find(WID_SHORTCUTWND); it != m_idMap.end() && it->second)
            it->second->SendMsg(nullptr, UM_RESIZE, 3, m_rectInfo.shortcut.show, 0, 0);
        break;
    case 54:
        if (basic) SetWindowShow(WID_NEWCHATWND, m_chatWndShow == 0);
        break;
    case 55: {
        UIWindow* chat = m_windowRefs[WID_NEWCHATWND];
        if (!chat) break;
        if (chat->m_show) {
            chat->SendMsg(nullptr, UM_CYCLECHATLINES, 0, 0, 0, 0);
            // The state is read after the message has changed it. State 0 hides the window, and
            // the next press then takes the branch that shows it.
            if (chat->GetState() == 0) SetWindowShow(WID_NEWCHATWND, false);
        } else {
            SetWindowShow(WID_NEWCHATWND, true);
            CallSeam(classes.applyChatMode, chat);
        }
        break;
    }
    case 56: SendModeMsg(MM_TOGGLE_PLAYERGAUGE); break;
    case 57: SendModeMsg(MM_SETTEXT); break;
    case 58:
        // An existing window is hidden or shown rather than closed, so the same object is kept
        // from press to press.
        if (UIWindow* memorial = GetWindow(WID_MEMORIALDUNWND))
            memorial->SetShow(memorial->m_show ? 0 : 1);
        else
            MakeWindow(WID_MEMORIALDUNWND);
        break;
    case 59: toggleWithBasic(WID_PETINFOWND); break;
    case 60:
        if (CallSeamOr(session.hasHomun, false)) toggleWithBasic(WID_HOMUNINFOWND);
        break;
    case 61:
        if (CallSeamOr(session.hasMerc, false)) toggleWithBasic(WID_MERINFOWND);
        break;
    case 62:
    case 63: {
        const bool homun = n == 62;
        // Both actions share this path; the status is cleared even if the later tests stop the
        // message to the actor.
        if (!CallSeamOr(homun ? session.hasHomun : session.hasMerc, false)) break;
        CallSeam(homun ? session.clearHomunStatus : session.clearMercStatus);
        if (!InGameMode()) break;
        const int kind = homun ? 0 : 1;
        const int aid = CallSeamOr(homun ? session.homunAid : session.mercAid, 0);
        if (CallSeamOr(actors.actorHasAi, false, aid, kind))
            CallSeam(actors.setActorAiMsg, aid, std::array<int, 6>{9, 0, 0, 0, 0, 0}, kind);
        break;
    }
    case 64: toggleWithBasic(WID_FRIENDOPTIONWND); break;
    case 65:
        // Closing works whatever the party size; only opening needs at least one member.
        if (basic && !DeleteWindow(WID_PARTYSETTINGWND) && CallSeamOr(session.partyMemberCount, 0) > 0)
            MakeWindow(WID_PARTYSETTINGWND);
        break;
    case 67: {
        UIWindow* chat = m_windowRefs[WID_NEWCHATWND];
        if (!basic || !m_bCanSetChatMode || !chat) break;
        // The key is ignored while an edit other than the chat's has the focus, so chat mode
        // cannot take over from it.
        if (!IsChatEditFocused() && m_focusEdit) break;
        CallSeam(classes.toggleChatMode, chat);
        if (m_focusEdit) m_focusEdit->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        break;
    }
    case 68:
        if (!basic) break;
        CallSeam(classes.toggleBasicDisplayFlag, basic);
        basic->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
        break;
    case 69: MakeWindow(WID_SEEKPARTYMBWND); break;
    case 70: MakeWindow(WID_SEEKPARTYLISTWND); break;
    case 71: CallSeam(GetUIGameSeam().toggleFrameFlag); break;
    case 73: toggleWithBasic(WID_PCOINWND); break;
    default: return false;
    }
    return true;
}

// Text starting with a slash is run as a command and other text is sent as chat. The messages do
// not carry the text, so m_chatText must be set before they are sent.
void UIWindowMgr::UseChatMacro(int index) {
    const UISessionSeam& session = GetUISessionSeam();
    const std::string text = CallSeamOr(session.chatMacro, std::string(), index);
    if (!text.empty() && text[0] == '/') {
        if (CallSeamOr(session.isEmotionText, false, text)) return;
        int code = 0;
        std::array<std::string, 3> words;
        // The position is where the text to keep starts: for "/abc hi" a position of 5 leaves
        // "hi". With -1, m_chatText stays as it was, and the command is still sent.
        const int position = CallSeamOr(session.parseChatInput, -1, text, code, words);
        // A position past the text would read beyond it.
        if (position >= 0 && static_cast<size_t>(position) <= text.size()) m_chatText = text.substr(position);
        SendModeMsg(MM_CHATCOMMAND, code, reinterpret_cast<intptr_t>(&words));
        return;
    }
    m_chatText = text;
    // A guild or party target falls back to normal chat when the player is in no guild or the
    // party is empty.
    const int target = CallSeamOr(session.chatTarget, 0);
    if (target == 2 && CallSeamOr(session.inGuild, false))
        SendModeMsg(MM_GUILD_CHAT);
    else if (target == 1 && CallSeamOr(session.partyMemberCount, 0) > 0)
        SendModeMsg(MM_PARTY_CHAT);
    else
        SendModeMsg(MM_CHAT);
}

void UIWindowMgr::UseChatMacroIfMode(int index) {
    if (g_modeMgr.GetCurMode()) UseChatMacro(index);
}

void UIWindowMgr::SendEmotionKey(int action) {
    const int emotion = EmotionOfKey(action, g_serviceType);
    if (emotion >= 0) SendModeMsg(MM_REQ_EMOTION, emotion);
}

// Scan code 0x2E is position 2 of the third letter row, which the table maps to bar row 0. The
// result is false whether or not a slot was used.
bool UIWindowMgr::UseShortCutByKey(int keyData) {
    int row = 0, pos = 0;
    if (!FindScanRow(keyData, row, pos)) return false;
    if (UIWindow* bar = m_windowRefs[WID_SHORTCUTWND])
        bar->SendMsg(nullptr, UM_USESHORTCUT, pos, kShortCutRowOfScanRow[static_cast<size_t>(row)], 0, 0);
    return false;
}

// Works like UseShortCutByKey but from a character, so shifted and lower-case forms are folded
// first: '>' becomes '.', the last key of its row, and uses position 8 of bar row 0. The result is
// false here too.
bool UIWindowMgr::UseShortCutByChar(int ch) {
    // The characters of the three letter rows, in the order of the scan-code rows.
    static constexpr std::array<const char*, 3> kCharRows = {"QWERTYUIO", "ASDFGHJKL", "ZXCVBNM,."};
    if (ch == '<') ch = ',';
    if (ch == '>') ch = '.';
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    for (size_t r = 0; r < kCharRows.size(); ++r)
        for (size_t i = 0; i < 9; ++i)
            if (kCharRows[r][i] == ch) {
                if (UIWindow* bar = m_windowRefs[WID_SHORTCUTWND])
                    bar->SendMsg(nullptr, UM_USESHORTCUT, static_cast<intptr_t>(i), kShortCutRowOfScanRow[r], 0, 0);
                return false;
            }
    return false;
}

// Each press advances one step. State 0 records the shown windows as kept; state 1 closes the
// others, and once none is left to close hides everything and moves to state 2. State 2 first
// clears away whatever has been shown since, then brings the kept windows back and returns to
// state 1. The kept list is never emptied here.
void UIWindowMgr::ToggleHideWindows() {
    UIWindow* basic = m_windowRefs[WID_BASICINFOWND];
    const UIActorSeam& actors = GetUIActorSeam();
    // Uses find because operator[] would add an entry for each window asked about, and state 0
    // relies on the map being empty to know that nothing has been recorded.
    auto isKept = [this](const UIWindow* w) {
        auto it = m_uiHideKept.find(w->m_id);
        return it != m_uiHideKept.end() && it->second;
    };
    // Closing a window may change the list; walk a copy.
    const std::vector<UIWindow*> windows(m_windows.begin(), m_windows.end());
    std::vector<int> toClose;

    switch (m_uiHideState) {
    case 0:
        Command(basic, kCommandHideWindows);
        if (m_uiHideKept.empty())
            for (UIWindow* w : windows)
                if (w->m_show) m_uiHideKept[w->m_id] = 1;
        m_uiHideState = 1;
        break;
    case 1: {
        for (UIWindow* w : windows)
            if (w->m_show && IsOrderExempt(w->m_id)) m_uiHideKept[w->m_id] = 1;
        for (UIWindow* w : windows)
            if (w->m_show && !isKept(w)) toClose.push_back(w->m_id);
        bool closed = false;
        // DeleteWindow stands to the left of || so that it runs for every id; the other way round,
        // the first success would skip the rest.
        for (int id : toClose) closed = DeleteWindow(id) || closed;
        if (closed) {
            Command(basic, kCommandHideWindows);
            break;
        }
        // Reached only when no window was closed in this press, so the copied pointers still match
        // the list.
        for (UIWindow* w : windows) w->SetShow(0);
        DeleteWindow(WID_MINIMAPZOOMWND);
        CallSeam(actors.playerLaunchEffect, kHideEffect);
        m_uiHideState = 2;
        break;
    }
    default: {
        bool anyShown = false;
        for (UIWindow* w : windows) {
            if (!w->m_show) continue;
            anyShown = true;
            if (isKept(w))
                w->SetShow(0);
            else
                toClose.push_back(w->m_id);
        }
        for (int id : toClose) DeleteWindow(id);
        // If anything was shown, the press ends here. The loop below therefore runs only when
        // toClose was empty and no copied pointer has gone stale.
        if (anyShown) {
            Command(basic, kCommandHideWindows);
            break;
        }
        for (UIWindow* w : windows)
            if (isKept(w)) w->SetShow(1);
        MakeWindow(WID_MINIMAPZOOMWND);
        CallSeam(actors.launchPermanentEffect);
        m_uiHideState = 1;
        break;
    }
    }
}
