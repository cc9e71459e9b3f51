// The list of the chat commands that switch an option (UICommandListWnd, window 112):
// two columns of commands, each with its on/off lamp. A click runs the command as if
// it had been typed; the pointer resting on one shows its help text from the scripts.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIScrollBar;
class UITab;

// What the lists of on/off lamps share (this one and the message-kind options): the
// borders and the divider, and one entry of a row whose top is top: the selection box,
// the lamp and the text.
void DrawLampListBorders(UIWindow& w);
void DrawLampEntry(UIWindow& w, int x, int top, int width, bool selected, bool on, const std::string& text);

// A frame of rows that scrolls by whole rows: the wheel moves at most three rows and
// one less than those shown, the scroll messages move the first row.
class UILampListWnd : public UIFrameWnd {
public:
    void OnWheel(int delta) override;
    virtual void UpdateScroll() = 0;

    int32_t m_visibleRows = 8;
    bool m_scrolling = false;
    int32_t m_firstRow = 0;

protected:
    // UM_SCROLL, UM_PAGEUP and UM_PAGEDOWN; false for any other message. result: the
    // change of the first row.
    bool HandleScroll(int msg, intptr_t wparam, int& result);
};

class UICommandListWnd : public UILampListWnd {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kTop = 17;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The entry of the first tab's list under a window point; -1 none.
    int HitTestEntry(int x, int y) const;
    void UpdateScroll() override;
    // Entries of the tab shown (the second tab's list is always empty).
    int ShownCount() const;

    UITab* m_tab = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_selected = -1;
    int32_t m_perRow = 2;

private:
    bool OnFirstTab() const;
};
