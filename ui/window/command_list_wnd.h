// The list of the chat commands that switch an option (UICommandListWnd, window 112):
// two columns of commands, each with its on/off lamp. A click runs the command as if
// it had been typed; the pointer resting on one shows its help text from the scripts.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"

class UIScrollBar;
class UITab;

class UICommandListWnd : public UIFrameWnd {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kTop = 17;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                intptr_t extra2) override;

    // The entry of the first tab's list under a window point; -1 none.
    int HitTestEntry(int x, int y) const;
    void UpdateScroll();
    // Entries of the tab shown (the second tab's list is always empty).
    int ShownCount() const;

    UITab* m_tab = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_selected = -1;
    int32_t m_perRow = 2;
    int32_t m_visibleRows = 8;
    bool m_scrolling = false;
    int32_t m_firstRow = 0;

private:
    bool OnFirstTab() const;
    // Moves the first row by rows (the scroll messages); the change.
    int ScrollBy(int rows);
};
