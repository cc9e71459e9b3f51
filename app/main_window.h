// The client's one top-level window: creation, the window procedure with its key
// routing, the message pump and activation.
//
// The procedure reaches the language object, the window manager, the intro movie,
// the device and the saved options through the hooks below, which their owners fill
// in at start-up. An empty hook means that service is not there: the procedure then
// goes on as if it had declined (a key not taken, no candidate list, the defaults
// in brackets).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/mode_mgr.h"  // g_sysQuit, set by WM_CLOSE
#include "platform/os/events.h"
#include "platform/os/window.h"

extern tol::os::Window* g_hMainWnd;
extern void* g_hInstance;
extern int g_isAppActive;   // 1 while the application is active; 1 at start
extern int g_needRestore;   // set on activation; the next mode frame restores surfaces
extern std::string g_startFolder;  // the working folder when the window was made

// The record of UM_SETCANDIDATE (65) that goes with the nine candidate texts.
struct CandidatePage {
    int selection = 0;  // selection - page start
    int page = 0;       // (selection + 8) / 9
    int lastPage = 0;   // (count + 8) / 9
    int count = 0;      // entries on this page
};

struct MainWindowHooks {
    std::function<std::string()> homepageUrl;  // g_homepageUrl, opened on destroy [""]
    std::function<int(const char* name, int defaultValue)> getOptionInt;  // CSession::GetOptionInt [default]

    // The language object g_language (CLanguage).
    struct Language {
        // OnImeMessage: sets *handled to 1 when it took the message.
        std::function<tol::os::LRESULT(tol::os::Window*, uint32_t, tol::os::WPARAM, tol::os::LPARAM, int* handled)>
            onImeMessage;
        std::function<int()> candidateCount;
        std::function<int()> candidateSelection;
        std::function<std::string(int index)> candidateText;  // in the current code page
        std::function<int()> readingLength;                   // GetReadingLength
        std::function<void(tol::os::WPARAM ch, tol::os::LPARAM data)> onChar;
        std::function<void(int key, tol::os::LPARAM data)> onKeyDown;
        std::function<void(int key)> onImeKey;
    } language;

    // The window manager g_windowMgr (UIWindowMgr).
    struct WindowMgr {
        std::function<bool(int key, tol::os::LPARAM data, bool firstPress)> onKeyDown;  // true: taken [false]
        std::function<bool()> typingFlag;  // the key-taken flag OnKeyDown leaves [set]
        std::function<void()> resetFocusedChatEdit;
        std::function<bool()> isChatEditFocused;
        // The letter-key short-cut flag is set and its blocking flag is clear.
        std::function<bool()> shortCutModeOn;
        std::function<bool(int key, tol::os::LPARAM data)> useShortCutByKey;
        // SendMsg(UM_KEYDOWN, key, data) to the focused edit; nullopt without one.
        std::function<std::optional<int>(int key, tol::os::LPARAM data)> focusEditKeyDown;
        // MakeWindow(51) and UM_SETCANDIDATE with the texts and the record.
        std::function<void(const std::array<std::string, 9>& texts, const CandidatePage& page)> showCandidates;
        // MakeWindow(85) and Invalidate.
        std::function<void()> showKeyStroke;
        std::function<void(int windowId)> deleteWindow;
    } windowMgr;

    // The intro movie player.
    struct Intro {
        std::function<int(int key)> onKey;  // 1 when no movie plays and the key goes on [1]
        std::function<bool()> isPlaying;
        std::function<void(bool on)> pause;
    } intro;

    std::function<void()> showFrame;  // C3dDevice::ShowFrame(1)
};

MainWindowHooks& GetMainWindowHooks();

// UI messages of the windows reached from here.
constexpr int WID_CANDIDATEWND = 51;
constexpr int WID_KEYSTROKEWND = 85;
constexpr int UM_KEYDOWN = 256;

// 1 when the window exists, 0 after "Window Creation Failed".
int CreateMainWindow(void* instance);
tol::os::LRESULT WndProc(tol::os::Window* window, uint32_t message, tol::os::WPARAM wParam, tol::os::LPARAM lParam);
void PumpWindowMessages();
void SetAppActive(bool active);
bool IsAppActive();
void CloseMainWindow();

// Opens a web page in the user's browser: only http and https addresses that
// parse, handed to xdg-open as one argument.
bool IsOpenableUrl(const std::string& url);
bool OpenWebPage(const std::string& url);
