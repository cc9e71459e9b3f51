// What the skill windows share: their saved record, the resize grip along the bottom
// and a list of rows that the bar, the wheel and the page keys scroll.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"

struct SKILLLISTWNDINFO;
class UIResizer;
class UIScrollBar;

class UISkillWndBase : public UIFrameWnd {
public:
    void StoreInfo() override;
    void OnWheel(int delta) override;

    // The scroll state from the rows the window has, and its buttons laid out on the rows.
    virtual void UpdateScroll() = 0;
    virtual void LayoutButtons() = 0;

    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    SKILLLISTWNDINFO* m_info = nullptr;
    int32_t m_scrollRow = 0;
    int32_t m_visibleRows = 0;
    bool m_canScroll = false;

protected:
    virtual void ResizeTo(int width, int height) = 0;
    // The rows moved.
    int ScrollBy(int delta);
    // The scroll, page and resize messages: true when msg is one of them, with its result.
    bool OnListMsg(int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, int& result);
};
