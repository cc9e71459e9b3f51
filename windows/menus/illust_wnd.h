// The illustration window (78): an NPC picture or a card picture that an NPC's
// dialogue puts on the screen. A plain picture lets clicks through; with a title it
// draws a bar above the picture, and with a frame it has a close button and can be
// dragged. Its picture is found under "Illust\" first and "cardbmp\" else.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIIllustWnd : public UIFrameWnd {
public:
    bool IsHitTestable() override;
    void OnCreate(int w, int h) override;
    void OnDestroy() override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    // UM_SETINFO -1 plain, -2 titled, any other framed; UM_SETILLUST (w the picture's
    // name); the close button clears the illustration.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void SetPicture(const std::string& name);

    bool m_hasTitle = false;
    bool m_hasFrame = false;
    std::string m_bitmapName;
};
