// Signs that follow an actor over the world: its guild emblem (shown only on
// guild-war maps) and the battlefield enemy marker. Each places itself above the
// actor's screen point every frame the point changes; the actor code creates them,
// hands them the actor id with UM_SETINFO and deletes them through the window manager.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIEmblemWnd : public UIFrameWnd {
public:
    // 24 x 24, created here.
    UIEmblemWnd();

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    // UM_SETINFO: actor id, guild id, emblem version; nothing else is taken.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_lastX = 0, m_lastY = 0;
    std::string m_emblemName;
    uint32_t m_aid = 0;
};

// Follows the player's own character too.
class UIWordDisplayWnd : public UIFrameWnd {
public:
    UIWordDisplayWnd();

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    // UM_SETINFO: actor id; nothing else is taken.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_lastX = 0, m_lastY = 0;
    std::string m_emblemName;
    uint32_t m_aid = 0;
};
