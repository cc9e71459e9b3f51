// The client's one top-level window: creation, the window procedure with its key
// routing, the message pump and activation.
//
// The procedure hands keys and input-method messages to the language object and the
// intro movie, and reaches the window manager, the device, the mouse and the saved
// options through the app seams. An empty entry means that service is not there: the
// procedure then goes on as if it had declined (a key not taken, no candidate list,
// the defaults in brackets there).
#pragma once

#include <cstdint>
#include <string>

#include "app/app_seams.h"
#include "app/mode_mgr.h"  // g_sysQuit, set by WM_CLOSE
#include "platform/os/events.h"
#include "platform/os/window.h"

extern tol::os::Window* g_hMainWnd;
extern void* g_hInstance;
extern int g_isAppActive;          // 1 while the application is active; 1 at start
extern int g_needRestore;          // set on activation; the next mode frame restores surfaces
extern std::string g_startFolder;  // the working folder when the window was made

// Windows reached from here.
constexpr int WID_CANDIDATEWND = 51;
constexpr int WID_KEYSTROKEWND = 85;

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
// Service type 11 sends the user to its homepage when the client is closed or quits
// (the deployment's service homepage; nothing when it names none).
void OpenServiceHomepage();
