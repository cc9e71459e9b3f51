// The frame window: the base of every top-level window the user can drag (login and
// game windows, dialogs, message boxes). A press on the frame itself starts a drag:
// the frame takes the mouse capture, turns half transparent, follows the pointer and
// snaps to the screen edges and to other windows, dragging the windows linked to it
// along; the release ends it. Enter and Escape become the frame's default OK and
// Cancel commands. The drawing operations build the skinned chrome from interface
// bitmaps: title bar, body, bottom button bar.
//
// Takes: the window manager (capture, pressed frame, recently-used ids, snap
// rectangles and offsets), the snap manager (group moves), the skin's colour chips,
// the interface bitmap names (ResolveUIResName) and the resource manager.
#pragma once

#include <cstdint>
#include <string>

#include "ui/window.h"

class UIFrameWnd : public UIWindow {
public:
    UIFrameWnd() = default;

    bool IsFrameWnd() override { return true; }
    void Move(int x, int y) override;
    void SaveOriginalPos() override;
    void MoveDelta(int dx, int dy) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnMoved() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                intptr_t extra2) override;

    // w 0 means the frame's width. Each answers the height of its middle piece (0
    // when that bitmap is missing).
    int DrawTitleBar(bool showBaseIcon, const char* title, int w);
    int DrawButtonBar(int style, int w, int rows);
    // The body from y down; a bitmap name draws that picture instead.
    void DrawBackground(int y, int w, const char* bitmapName);

    int32_t m_startGlobalX = 0, m_startGlobalY = 0;
    int32_t m_orgX = 0, m_orgY = 0;
    // Commands the frame sends itself for Enter and Escape; 0 sends nothing.
    int32_t m_defPushId = ID_NONE;
    int32_t m_defCancelPushId = ID_NONE;
};

// Characters a file name may not hold become underscores.
void SanitizeFileName(std::string& name);
