// The read-only text area of dialogs, notices and help (UITextViewer, a list box):
// texts arrive as UM_ADDTEXT and are wrapped into lines, drawn with their colour codes
// or outlined, without a selection; the arrow keys' selection messages scroll it.
//
// Takes: the skin's colour chip (18, 2) for its background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"

inline constexpr int kTextViewerLineHeight = 18;
// lparam of UM_ADDTEXT that asks for outlined 38-byte lines.
inline constexpr int kOutlinedTextLength = 138;

struct ViewerText {
    std::vector<std::string> lines;
    int viewerMode = 0;  // 0 lines with colour codes, 1 outlined lines
};

// UM_ADDTEXT's split: width and barWidth are the viewer's and its vertical bar's.
ViewerText SplitViewerText(UIWindow& viewer, const char* text, intptr_t n, bool extra1, bool extra2, int width,
                           int barWidth);
// One past the last row shown from first.
int ViewerShownEnd(int first, int height, int lineHeight, int extraLines, int count);
// The colour the line at first starts in: every colour code above it, from black.
uint32_t ViewerColorAt(const std::vector<std::string>& lines, int first);

class UITextViewer : public UIListBox {
public:
    // Line height 18, the background from skin chip (18, 2).
    UITextViewer();

    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnLBtnUp(int, int) override {}
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // GDI colour of the background (red low).
    uint32_t ViewerBackColor() const {
        return static_cast<uint32_t>(m_backB) << 16 | static_cast<uint32_t>(m_backG) << 8 |
               static_cast<uint32_t>(m_backR);
    }

    int32_t m_backR = 0, m_backG = 0, m_backB = 0;
};
