// A book file as the reader opens it: the colour line, the lines split to the page's
// width, the page count and the read-aloud lines without their colour codes. The
// first byte picks the width; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/text_metrics.h"
#include "ui/window.h"
#include "windows/items/book_wnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static FixedTextMetrics metrics(6);
    static UIWindow* window = [] {
        SetUITextMetrics(&metrics);
        auto* w = new UIWindow;
        w->Create(600, 420);
        return w;
    }();
    metrics.draws.clear();
    const int width = static_cast<int>(data[0]) * 3 - 10;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const BookText book = ReadBookText(*window, text, width);
    if (book.red < 0 || book.red > 255 || book.green < 0 || book.green > 255 || book.blue < 0 || book.blue > 255)
        std::abort();
    size_t bytes = 0;
    for (const std::string& line : book.lines) {
        bytes += line.size();
        if (StripColorCodes(line).size() > line.size()) std::abort();
    }
    // Blank lines stand as one space each: never more than a line per input byte.
    if (book.lines.size() > text.size() + 1) std::abort();
    const int lines = static_cast<int>(book.lines.size());
    const int pages = (lines + UIBookWnd::kLinesPerPage - 1) / UIBookWnd::kLinesPerPage;
    if (pages * UIBookWnd::kLinesPerPage < lines) std::abort();
    (void)bytes;
    return 0;
}
