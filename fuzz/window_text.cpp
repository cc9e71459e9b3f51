// Chat and dialog texts from the servers through the window text markup and the line
// splitters. The first byte picks the code page, the charset tags, the byte count
// and the pixel width; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "ui/text_metrics.h"
#include "ui/window.h"
#include "ui/window_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static FixedTextMetrics metrics(5);
    static UIWindow* window = [] {
        SetUITextMetrics(&metrics);
        auto* w = new UIWindow;
        w->Create(64, 32);
        return w;
    }();
    metrics.draws.clear();
    const uint8_t mode = data[0];
    g_codePage = (mode & 1) ? 949 : 1252;
    g_useCharsetTag = (mode & 2) ? 1 : 0;
    const int n = (mode >> 2) & 15;
    const int width = static_cast<int>(mode >> 6) * 7 - 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* p = text.c_str();
    const char* end = p + text.size();

    std::vector<std::string> lines;
    WrapTextByLength(p, lines, n);
    WrapTextByLengthWithLinks(p, lines, n, mode & 1);
    window->WrapTextByWidth(p, lines, width);
    std::vector<bool> hard;
    window->WrapTextWithBreaks(p, lines, hard, width);
    size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();

    uint32_t colour = 0;
    window->TextOutWithColorCode(0, 0, p, 0, colour, 0, 12);
    window->TextOutVertical(0, 0, p, 0, 0, 12, 0);
    window->GetColorTextWidth(p, 0, 0, 12, 0);
    window->ShortenText(p, width, 0, 12, 0);
    window->CutTextByLength(p, n);
    for (const char* q = UIWindow::FindColorCode(p, end); q < end; q = UIWindow::FindColorCode(q + 1, end))
        UIWindow::ParseColorCode(q, colour);
    int skip = 0, item = 0;
    for (const char* q = p; q < end; ++q)
        if (ParseItemLink(q, end, skip, item) && skip > end - q) return 1;
    ReverseText(p);
    return bytes > 0 && lines.empty() ? 1 : 0;
}
