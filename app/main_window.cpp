/*
 * Creates the top-level window and routes each message it receives. PumpWindowMessages drains the
 * queue into WndProc, which offers a message to the language object first and handles it itself
 * only if that declines. The global g_isAppActive ties the handlers together: activation and the
 * move and menu loops set it, while painting, mouse and activation code read it. CreateMainWindow
 * has to succeed before the pump has a window to serve, and CloseMainWindow ends its life. The
 * rest checks web addresses and passes accepted ones to an external opener.
 */
#include "app/main_window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/intro_movie.h"
#include "app/language.h"
#include "platform/gfx/gfx.h"
#include "platform/os/keys.h"
#include "platform/os/message_box.h"
#include "platform/os/process.h"

using namespace tol::os;

Window* g_hMainWnd = nullptr;
void* g_hInstance = nullptr;
int g_isAppActive = 1;
int g_needRestore = 0;
std::string g_startFolder;

namespace {

const AppUISeam& UI() { return GetAppUISeam(); }
const AppRenderSeam& Render() { return GetAppRenderSeam(); }

bool FullScreen() { return g_isFullScreen != 0; }
// Falls back to true, so without a window manager keys and characters still reach the language
// object.
bool TypingFlag() { return CallSeamOr(UI().typingFlag, true); }

// The candidate window shows one page of nine; the keystroke window the reading.
void ShowImeWindows() {
    CLanguage& lang = *g_language;
    const int n = lang.GetCandidateCount();
    if (n > 0) {
        const int s = lang.GetCandidateSelection();
        // Integer division finds the first entry of the page: selection 13 gives p = 9, so with 20
        // candidates entries 9 to 17 are copied.
        const int p = (s / 9) * 9;
        // a selection beyond the list would leave a negative count
        const int k = std::max(0, std::min(p + 9, n) - p);
        std::array<std::string, 9> texts;
        for (int i = 0; i < k; ++i) texts[i] = lang.GetCandidateText(p + i);
        CandidatePage page{s - p, (s + 8) / 9, (n + 8) / 9, k};
        CallSeam(UI().showCandidates, texts, page);
    } else {
        CallSeam(UI().deleteWindow, WID_CANDIDATEWND);
    }
    if (lang.GetReadingLength() != 0) {
        CallSeam(UI().showKeyStroke);
    } else {
        CallSeam(UI().deleteWindow, WID_KEYSTROKEWND);
    }
}

LRESULT OnKeyDown(int key, LPARAM data) {
    const AppUISeam& wm = UI();
    // The order of the checks is the priority of the receivers: the movie, the window manager,
    // short cuts, the focused edit, then the language object. Each early return keeps the key from
    // those after it.
    if (g_introMovie.OnKey(key) == 0) return 0;
    if (CallSeamOr(wm.onKeyDown, false, key, data, IsFirstPress(data))) return 0;
    if (!TypingFlag()) {
        CallSeam(wm.resetFocusedChatEdit);
        return 0;
    }
    const bool shortCuts = CallSeamOr(wm.shortCutModeOn, false);
    // The conditions short-circuit, so useShortCutByKey is asked only when a chat edit has the
    // focus, short-cut mode is on and the service type allows it.
    if (CallSeamOr(wm.isChatEditFocused, false) && g_serviceType != ServiceType::Vietnam && shortCuts &&
        CallSeamOr(wm.useShortCutByKey, false, key, data))
        return 0;
    std::optional<int> edit = CallSeamOr(wm.focusEditKeyDown, std::optional<int>(), key, data);
    // Only an edit result of 3 withholds the key from the language object; no result at all counts
    // as letting it through.
    if ((!edit || *edit != 3) && g_language) g_language->OnKeyDown(key, data);
    if (shortCuts) CallSeam(wm.resetFocusedChatEdit);
    return 0;
}

LRESULT OnSysCommand(Window* window, WPARAM wParam, LPARAM lParam) {
    // The system uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0xF012 still matches SC_MOVE (0xF010).
    switch (wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MOUSEMENU:
    case SC_RESTORE:
    case SC_MONITORPOWER:
        // In full screen these commands are swallowed, so the window can't be moved or minimised
        // from its system menu.
        if (!FullScreen()) return DefWindowProc(window, WM_SYSCOMMAND, wParam, lParam);
        return 0;
    case SC_CLOSE: return DefWindowProc(window, WM_SYSCOMMAND, wParam, lParam);
    case SC_KEYMENU:
        // Alt+Space opens the system menu; Alt alone must not freeze the game in a menu.
        if (lParam == ' ') return DefWindowProc(window, WM_SYSCOMMAND, wParam, lParam);
        return 0;
    default: return 0;
    }
}

}  // namespace

void SetAppActive(bool active) {
    // Stored as exactly 1 or 0, because IsAppActive and WM_ACTIVATE compare with 1.
    g_isAppActive = active ? 1 : 0;
    SetPriorityClass(active ? PriorityClass::Normal : PriorityClass::Idle);
    CallSeam(Render().setMouseAcquire, active);
}

bool IsAppActive() { return g_isAppActive == 1; }

LRESULT WndProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (g_language) {
        int handled = 0;
        const LRESULT r = g_language->OnImeMessage(window, message, wParam, lParam, handled);
        if (handled) {
            // Reached only with g_language set, which ShowImeWindows relies on as it dereferences
            // the pointer unchecked.
            ShowImeWindows();
            return r;
        }
    }

    switch (message) {
    case WM_CREATE: return 0;
    case WM_DESTROY: {
        if (!g_homepageUrl.empty()) OpenWebPage(g_homepageUrl);
        return 0;
    }
    case WM_MOVE:
        // During a drag WM_ENTERSIZEMOVE has cleared the flag, so a windowed client shows its
        // frame from here as it moves.
        if (!g_isAppActive && !FullScreen()) CallSeam(Render().showFrame);
        return 0;
    case WM_ACTIVATE:
        // The choice rests on g_isAppActive and not on wParam, so the flag must already be
        // current; WM_NCACTIVATE is what updates it.
        if (FullScreen()) {
            if (g_isAppActive == 1) {
                g_needRestore = 1;
                ShowWindow(window, SW_MAXIMIZE);
            } else {
                ShowWindow(window, SW_MINIMIZE);
            }
        } else if (g_isAppActive == 1) {
            g_needRestore = 1;
        }
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (g_introMovie.IsPlaying()) g_introMovie.Pause(message == WM_KILLFOCUS ? 1 : 0);
        return DefWindowProc(window, message, wParam, lParam);
    // Marking the area valid stops the system from sending WM_PAINT again and again.
    case WM_PAINT: ValidateRect(window); return 0;
    case WM_CLOSE:
        // the window stays until shutdown destroys it
        g_sysQuit = 1;
        if (g_serviceType == ServiceType::India) OpenServiceHomepage();
        return 0;
    // A nonzero answer reports the background as erased, so no default fill covers the picture.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
        if (!FullScreen()) {
            SetCursor(Cursor::None);  // the client draws its own
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_NCACTIVATE:
        SetAppActive(LOWORD(wParam) != 0);
        if (wParam) CallSeam(Render().resetFrameTimer);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(static_cast<int>(wParam), lParam);
    case WM_KEYUP:
        // Print Screen has no key-down: its key-up stands for the press.
        if (wParam == VK_SNAPSHOT) CallSeam(UI().onKeyDown, VK_SNAPSHOT, lParam, true);
        return 0;
    case WM_CHAR:
        if (TypingFlag() && g_language) g_language->OnChar(static_cast<int>(wParam), lParam);
        return 0;
    case WM_SYSKEYDOWN:
        // A key taken here never reaches DefWindowProc, which would otherwise turn Alt
        // combinations into system commands.
        if (CallSeamOr(UI().onKeyDown, false, static_cast<int>(wParam), lParam, IsFirstPress(lParam))) return 0;
        return DefWindowProc(window, message, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(window, wParam, lParam);
    case WM_MOUSEMOVE:
        if (!g_isAppActive && !FullScreen()) {
            int x = 0, y = 0;
            // The cursor position is in screen coordinates; it is passed on only when both the
            // read and the conversion to client coordinates succeed.
            if (GetCursorPos(x, y) && ScreenToClient(window, x, y)) CallSeam(Render().setMousePos, x, y);
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        // The same three effects as SetAppActive(false). The matching exit messages below undo
        // them.
        g_isAppActive = 0;
        SetPriorityClass(PriorityClass::Idle);
        CallSeam(Render().setMouseAcquire, false);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
        // Stays inactive only when another window is active and this one is minimised; if either
        // is untrue, the client becomes active again.
        SetAppActive(!(GetActiveWindow() != window && IsIconic(window)));
        return DefWindowProc(window, message, wParam, lParam);
    case WM_IME_SETCONTEXT:
        // the client draws its own input-method windows
        return DefWindowProc(window, message, 1, 0);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

int CreateMainWindow(void* instance) {
    g_hInstance = instance;
    const int width = static_cast<int>(g_windowWidth);
    const int height = static_cast<int>(g_windowHeight);
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // The room left beside the window, in 64 bits: a size read from the settings can be
    // any 32-bit value, and the window it asks for then fails to open, not the sum.
    const int64_t roomX = int64_t{screenW} - width;
    const int64_t roomY = int64_t{screenH} - height;
    // Half the difference of two 32-bit values fits an int again. A width of 800 on a 1920 screen
    // leaves 1120, so the centre is 560.
    const int centreX = static_cast<int>(roomX / 2);
    const int centreY = static_cast<int>(roomY / 2);
    const AppSessionSeam& session = GetAppSessionSeam();
    // The centre is given twice: as the answer when no option service is there, and as the default
    // handed to that service.
    int x = CallSeamOr(session.getOptionInt, centreX, "Window_XPos", centreX);
    int y = CallSeamOr(session.getOptionInt, centreY, "Window_YPos", centreY);
    // A saved x of 1500 with 1120 to spare goes back to the centre. The checks against 0 must come
    // last, since a window larger than the screen has a negative centre.
    if (x > roomX) x = centreX;
    if (y > roomY) y = centreY;
    if (x < 0) x = 0;
    if (y < 0) y = 0;

    WindowDesc desc;
    desc.title = g_windowTitle;
    desc.x = x;
    desc.y = y;
    desc.clientWidth = width;
    desc.clientHeight = height;
    desc.opengl = tol::gfx::NeedsOpenGLWindow();
    desc.proc = WndProc;
    g_hMainWnd = CreateWindow(desc);
    if (!g_hMainWnd) {
        MessageBox(false, "Window Creation Failed", "ERROR", MB_OK);
        return 0;
    }
    ShowWindow(g_hMainWnd, SW_SHOW);
    UpdateWindow(g_hMainWnd);
    // kept whole: a long path must reach the screenshot folder uncut
    g_startFolder = CurrentDirectory();
    return 1;
}

void PumpWindowMessages() {
    Msg msg;
    while (PeekMessage(msg, true)) {
        // VK_PROCESSKEY means the input method has consumed the key. The real key has to be
        // fetched before TranslateMessage, after which it is no longer available.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_PROCESSKEY && g_language)
            g_language->OnImeKey(static_cast<int>(ImmGetVirtualKey(msg.window)));
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
}

void CloseMainWindow() {
    // Messages still queued are dispatched while the window exists to receive them.
    PumpWindowMessages();
    DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
}

bool IsOpenableUrl(const std::string& url) {
    if (url.size() > 2048) return false;
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = lower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F) return false;  // no blanks, controls or raw code-page bytes

    size_t hostStart = schemeEnd + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Text before an @ is user information, not the host, so an authority such as a@b is refused.
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    std::string host = authority, port;
    // A bracketed host is an IPv6 literal whose own colons must not be taken for the port
    // separator; only a colon after the closing bracket starts a port.
    if (authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        if (host.empty() || host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) return false;
        std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
    } else {
        // Splits at the first colon; in name:80:90 the port becomes 80:90 and fails the digit
        // check below.
        size_t colon = authority.find(':');
        if (colon != std::string::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty() || host.front() == '.' || host.front() == '-' ||
            host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
                std::string::npos)
            return false;
    }
    if (!port.empty()) {
        // Five digits at most keep atoi within range, so 99999 is converted properly and then
        // refused as above 65535.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
        if (std::atoi(port.c_str()) > 65535) return false;
    }
    return true;
}

namespace {

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets an empty last entry be visited; the loop still ends, because start then becomes
    // size + 1.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Empty and relative entries are skipped, so the result never depends on the working
        // folder.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/" + name;
            struct stat st {};
            // The regular-file test is needed because directories usually carry execute permission
            // too.
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return "";
}

}  // namespace

bool OpenWebPage(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) return false;
    // True means RunProgram gave a positive result, not that a page was shown.
    return RunProgram(opener, {url}) > 0;
}

void OpenServiceHomepage() {
    const std::string& page = GetClientDeployment().serviceHomepage;
    // The result is ignored, so a page that IsOpenableUrl refuses is dropped without notice.
    if (!page.empty()) OpenWebPage(page);
}
