// The memorial dungeon window (137): the state of the player's instance dungeon, its
// queue place and its time limits, as the dungeon packets left them in the session.
// Its place survives it (the manager keeps it with the layout).
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIBitmapButton;

class UIMemorialDunWnd : public UIFrameWnd {
public:
    static constexpr int kEnterCommand = 126;

    void Move(int x, int y) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void ApplyState();

    UIBitmapButton* m_okButton = nullptr;
};

// A time value of the packets as MsgStr 1260 writes it, in local time.
std::string FormatMemorialDunTime(uint32_t time);
