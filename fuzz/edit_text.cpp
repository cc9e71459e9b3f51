// Typed text and server texts through the controls: a script of characters, keys,
// line moves, scrolls and redraws for the one-line and the multi-line edit controls,
// then the rest of the input as a label's text, a chat balloon and a name record.
// The first byte picks the code page, the charset tags and the length limit.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "app/client_info.h"
#include "app/language.h"
#include "app/main_window.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/static_text.h"
#include "ui/text_metrics.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kKeys[] = {0x08, 0x23, 0x24, 0x25, 0x27, 0x2D, 0x2E, 'C', 'V', 'X', 0x41};

struct Controls {
    FixedTextMetrics metrics{5};
    CLanguage language;
    UIWindow parent;
    UIEditCtrl3* multi = new UIEditCtrl3;
    UIEditCtrl* single = new UIEditCtrl;

    Controls() {
        SetUITextMetrics(&metrics);
        parent.Create(200, 100);
        multi->Create(64, 43);
        single->Create(40, 16);
        parent.AddChild(multi);
        parent.AddChild(single);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static Controls c;
    g_language = &c.language;
    const uint8_t mode = data[0];
    g_codePage = (mode & 1) ? 949 : 1252;
    g_useCharsetTag = (mode & 2) ? 1 : 0;
    c.multi->m_maxchar = 8 + (mode >> 2) * 4;
    c.multi->m_shiftEnterNewLine = mode & 0x80 ? 1 : 0;
    c.metrics.draws.clear();
    g_windowMgr.SetFocusEdit(nullptr);
    c.multi->SetText("");
    g_windowMgr.SetFocusEdit(c.multi);

    size_t i = 1;
    const auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    size_t steps = 0;
    while (i < size && steps++ < 200) {
        const uint8_t op = next();
        switch (op % 8) {
        case 0: c.language.OnChar(next(), 0); break;
        case 1: c.multi->SendMsg(nullptr, UM_KEYDOWN, kKeys[next() % std::size(kKeys)], 0, 0, 0); break;
        case 2: c.multi->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0); break;
        case 3: c.multi->SendMsg(nullptr, UM_SELECTDOWN, 0, 0, 0, 0); break;
        case 4: c.multi->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0); break;
        case 5: c.multi->OnDraw(); break;
        case 6: c.multi->SendMsg(nullptr, UM_SCROLL, static_cast<int8_t>(next()), 0, 0, 0); break;
        default: {
            const size_t n = next() % 9;
            std::string bytes;
            for (size_t k = 0; k < n; ++k) bytes += static_cast<char>(next());
            c.language.InsertText(bytes);
            break;
        }
        }
        // Whatever the keys did, the control's copy keeps to its limit and its caret.
        c.multi->OnDraw();
        if (c.multi->m_text.size() > static_cast<size_t>(c.multi->m_maxchar)) return 1;
        if (c.multi->m_selectionCursor > static_cast<int>(c.multi->m_text.size())) return 1;
    }

    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    g_windowMgr.SetFocusEdit(c.single);
    c.single->m_maxchar = c.multi->m_maxchar;
    c.single->SetText(text.c_str());
    c.language.InsertText(text);
    c.single->OnDraw();
    g_windowMgr.SetFocusEdit(nullptr);
    c.single->OnDraw();

    UIStaticText label;
    label.Create(30, 14);
    label.SetTextWithEllipsis(text);
    UIBalloonText balloon;
    balloon.SetText(text, 1 + (mode >> 3));
    balloon.OnDraw();

    NameBalloonRecord record;
    std::string* fields[] = {&record.name, &record.second, &record.third, &record.fourth};
    size_t field = 0;
    for (char ch : text) {
        if (ch == '\0') {
            if (++field == 4) break;
            continue;
        }
        *fields[field] += ch;
    }
    UINameBalloonText plate;
    plate.SetNameRecord(record, mode & 4);
    plate.OnDraw();
    UIVerticalNameBalloonText vertical;
    vertical.SetNameRecord(record, mode & 8);
    vertical.OnDraw();
    return 0;
}
