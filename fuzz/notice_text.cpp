// The patch notice: its pages stay inside their tables and its lines, and the read
// position stored for any place in it is a byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "windows/login/notice_wnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const NoticePages pages = SplitNoticePages(text);
    if (pages.pageCount < 0 || pages.pageCount >= static_cast<int>(pages.starts.size())) std::abort();
    if (pages.lines.size() > size + 1) std::abort();
    for (int p = 0; p <= pages.pageCount; ++p) {
        const int end = pages.ends[static_cast<size_t>(p)];
        const int start = pages.starts[static_cast<size_t>(p)];
        if (end > pages.lineCount || start > pages.lineCount + 1) std::abort();
        (void)NoticeReadPosition(p, start, end);
    }
    // The copy is the notice's own first half: a change is seen or not, never a read past it.
    (void)NoticeChanged(text, text.substr(0, size / 2));
    return 0;
}
