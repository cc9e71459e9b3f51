// The read-only text area of dialogs, notices and help (UITextViewer, a list box):
// texts arrive as UM_ADDTEXT and are wrapped into lines.
//
// The class itself stands on the list box (UIListBox), which is not linked in here
// yet; what follows is the splitting, the shown rows and the carried colour that it
// draws with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/window.h"

enum : int {
    UM_ADDTEXT = 29,
};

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
