// The login mode (mode type 0). The login flow itself (servers, account, characters)
// comes with the network layer; until then the mode keeps the loop contract of every
// mode and draws the login screen's frame: the window manager's input, processing and
// windows over the login background and the wallpaper, the overlays of every frame
// (fade, cursor, balloon, screenshot), presented through the renderer.
#pragma once

#include <string>

#include "app/mode.h"

class CLoginMode : public CMode {
public:
    CLoginMode();
    ~CLoginMode() override;

    // Loops while the mode runs: the pending sub-state, one frame, the pass counted.
    int OnRun() override;
    void OnUpdate() override;

    // The picture behind the login windows (a UI bitmap name, empty for none).
    const std::string& GetWallpaperName() const { return m_wallpaperName; }
    void SetWallpaperName(std::string name) { m_wallpaperName = std::move(name); }
    // Fetches the wallpaper picture and hands it to the window manager.
    void SetWallpaper();

private:
    // The test switch TOLCLIENT_SCREENSHOT_AFTER_FRAMES (see login_mode.cpp).
    void TakeTestScreenShot();

    std::string m_wallpaperName;
    int m_screenShotAfterFrames = 0;
    int m_framesShown = 0;
};

// The service types whose login screens draw the tiled login background.
bool UsesLoginBackground(int serviceType);
