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
// the interface bitmaps and the bitmap buttons of the controls.
#pragma once

#include <cstdint>
#include <string>

#include "ui/window.h"

class UIBitmapButton;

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
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // w 0 means the frame's width. Each answers the height of its middle piece (0
    // when that bitmap is missing).
    int DrawTitleBar(bool showBaseIcon, const char* title, int w);
    int DrawButtonBar(int style, int w, int rows);
    // The body from y down; a bitmap name draws that picture instead.
    void DrawBackground(int y, int w, const char* bitmapName);

    // The title-bar buttons, made and added as children: the base icon at (3, 3)
    // with the button's default id, close (ID_SYS_CLOSE) at (w - 14, 3) and minimise
    // (ID_SYS_MINI) at (w - 28, 3); w 0 means the frame's width.
    UIBitmapButton* AddBaseButton();
    UIBitmapButton* AddCloseButton(const char* toolTip, int w);
    UIBitmapButton* AddMiniButton(const char* toolTip, int w);

    int32_t m_startGlobalX = 0, m_startGlobalY = 0;
    int32_t m_orgX = 0, m_orgY = 0;
    // Commands the frame sends itself for Enter and Escape; 0 sends nothing.
    int32_t m_defPushId = ID_NONE;
    int32_t m_defCancelPushId = ID_NONE;
};

// A picture button for the states normal, hover and pressed, created at the size of
// its largest picture, placed, given an id (ID_NONE keeps the default) and a tooltip
// (null for none), and added to parent.
UIBitmapButton* MakeBitmapButton(UIWindow* parent, const std::string& normal, const std::string& hover,
                                 const std::string& pressed, int id, int x, int y, const char* toolTip);

// Characters a file name may not hold become underscores.
void SanitizeFileName(std::string& name);
