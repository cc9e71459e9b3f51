#include "ui/controls/text_viewer.h"

#include "ui/window_text.h"

ViewerText SplitViewerText(UIWindow& viewer, const char* text, intptr_t n, bool extra1, bool extra2, int width,
                           int barWidth) {
    ViewerText out;
    if (!text) return out;
    if (n == kOutlinedTextLength) {
        WrapTextByLength(text, out.lines, 38);
        out.viewerMode = 1;
    } else if (extra2) {
        viewer.WrapTextByWidth(text, out.lines, width - 4 - (extra1 ? barWidth + 2 : 0));
    } else {
        WrapTextByLengthWithLinks(text, out.lines, n ? static_cast<int>(n) : 35, extra1);
    }
    return out;
}

int ViewerShownEnd(int first, int height, int lineHeight, int extraLines, int count) {
    const int per = lineHeight == extraLines ? 1 : lineHeight - extraLines;
    const int end = first + height / per;
    return end < count ? end : count;
}

uint32_t ViewerColorAt(const std::vector<std::string>& lines, int first) {
    uint32_t colour = 0;
    for (int i = 0; i < first && i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        const char* p = line.c_str();
        const char* end = p + line.size();
        for (p = UIWindow::FindColorCode(p, end); p < end; p = UIWindow::FindColorCode(p, end)) {
            const char* next = UIWindow::ParseColorCode(p, colour);
            p = next > p ? next : p + 1;
        }
    }
    return colour;
}
