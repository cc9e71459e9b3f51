#include "net/login_mode.h"

#include <cstdio>
#include <cstdlib>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mode_overlay.h"
#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "render/3d_device.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "resource/bitmap_res.h"
#include "ui/window_mgr.h"

namespace {

// TOLCLIENT_SCREENSHOT_AFTER_FRAMES=n is a test tool, not a user setting: after n
// shown frames, once the fade-in is over, the mode saves one BMP of the back buffer
// as "<start folder>/ScreenShot/login_after_<n>_frames.bmp" and quits the program, so
// an end-to-end test can look at what the real display drew.
int ScreenShotAfterFramesSwitch() {
    const char* v = std::getenv("TOLCLIENT_SCREENSHOT_AFTER_FRAMES");
    if (!v) return 0;
    const int n = std::atoi(v);
    return n > 0 ? n : 0;
}

}  // namespace

bool UsesLoginBackground(int serviceType) {
    switch (serviceType) {
    case 0: case 1: case 3: case 4: case 8: case 9: case 10: case 11: case 14:
        return true;
    default:
        return false;
    }
}

CLoginMode::CLoginMode() : m_screenShotAfterFrames(ScreenShotAfterFramesSwitch()) {
    m_subState = g_loginStartState;
    m_subStateFrames = 0;
}

CLoginMode::~CLoginMode() = default;

int CLoginMode::OnRun() {
    SetFadeInPending();  // the first frame fades the screen and the music in
    while (m_loopCond && !g_sysQuit) {
        EnterPendingSubState();
        OnUpdate();
        ++m_subStateFrames;
    }
    FadeOut(false);
    return 1;
}

void CLoginMode::SetWallpaper() {
    CBitmapRes* bitmap = nullptr;
    if (!m_wallpaperName.empty())
        bitmap = dynamic_cast<CBitmapRes*>(GetResMgr()->Get(ResolveUIResName(m_wallpaperName).c_str()));
    g_windowMgr.SetWallpaper(bitmap);
}

void CLoginMode::OnUpdate() {
    PumpWindowMessages();
    g_mouse.ReadState();
    g_windowMgr.ProcessInput();
    UpdateHook();
    if (m_loopCond) UpdateBalloon();

    if (g_needRestore) {
        g_needRestore = 0;
        g_3dDevice.RestoreAllSurfaces();
        g_windowMgr.InvalidateAll();
        SetWallpaper();
    }
    if (!g_isAppActive && g_isFullScreen) return;
    if (!g_renderer) return;

    g_renderer->Clear(true);
    g_windowMgr.OnProcess();
    if (UsesLoginBackground(g_serviceType)) g_windowMgr.DrawLoginBackground();
    g_windowMgr.DrawWallpaper();
    g_windowMgr.Render();
    DrawMouseCursor();
    UpdateFadeIn();
    if (g_renderer->DrawScene()) {
        g_windowMgr.DrawLoginCodeText();
        // The screenshot takes the finished back buffer, before it is shown.
        ScreenShot();
        g_renderer->Flip(false);
        ++m_framesShown;
    }
    TakeTestScreenShot();
}

void CLoginMode::TakeTestScreenShot() {
    if (m_screenShotAfterFrames <= 0 || m_framesShown < m_screenShotAfterFrames) return;
    if (tol::os::timeGetTime() - g_fadeStartTime < 255) return;
    const std::string folder = (g_startFolder.empty() ? std::string(".") : g_startFolder) + "/ScreenShot";
    char name[64];
    std::snprintf(name, sizeof name, "/login_after_%d_frames.bmp", m_screenShotAfterFrames);
    m_screenShotAfterFrames = 0;
    if (!tol::os::MakeDirectories(folder) || !g_renderer->SaveScreenShotBmp((folder + name).c_str(), nullptr))
        std::fprintf(stderr, "tolclient: the test screenshot %s%s was not written\n", folder.c_str(), name);
    SendMsg(MM_QUIT);
}

CLoginMode* CModeMgr::GetLoginMode() const {
    return m_curModeType == MODE_LOGIN ? dynamic_cast<CLoginMode*>(m_curMode.get()) : nullptr;
}
