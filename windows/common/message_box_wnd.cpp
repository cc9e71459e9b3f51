/*
 * Builds the small boxes that show a text, a bar or both, and keeps them up to date. Both modal
 * boxes call StartCountDown before they make their viewer, because the first text and the span of
 * the bar come from the seconds it works out. Each OnProcess then runs CountDown, which compares
 * the clock with m_endTime. Button commands and an expired time both end as a value in the global
 * g_modalResult, which is written here and not read. The waiting window sends a mode message
 * instead, and the loading window only takes progress by message.
 */
#include "windows/common/message_box_wnd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "platform/font/font.h"
#include "platform/os/clock.h"
#include "resource/bitmap_res.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/text_viewer.h"
#include "ui/skin_mgr.h"
#include "ui/text_metrics.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kBoxWidth = 280, kBoxHeight = 120;
constexpr int kTitleBarHeight = 17;
constexpr int kViewerX = 10, kViewerY = 22, kViewerWidth = 260;
// The taller viewer ends at 22 + 65 = 87, above the buttons at 96. The shorter one ends at 22 + 48
// = 70, which leaves room for the bar.
constexpr int kViewerHeight = 65, kAutoReturnViewerHeight = 48;
// UM_ADDTEXT's wrap value for the box texts: 38 bytes a line.
constexpr int kViewerWrap = 38;
// Widths and precisions beyond this are no count-down text: shown as written.
constexpr int kMaxFieldWidth = 32;

void PlaceBox(UIWindow* box) {
    box->Create(kBoxWidth, kBoxHeight);
    // The offsets count from a 640 x 480 area centred on the screen. At 1024 x 768 the box goes to
    // (384 / 2 + 185, 288 / 2 + 180) = (377, 324).
    box->Move((UIScreenWidth() - 640) / 2 + 185, (UIScreenHeight() - 480) / 2 + 180);
}

// Whole seconds from now until end, rounded up (an exact second is not).
int SecondsLeft(uint32_t from, uint32_t end) { return static_cast<int>((end - from + 999) / 1000); }

// A button of the "유저인터페이스\" pictures name.bmp, name_a.bmp and name_b.bmp.
void AddBoxButton(UIWindow* box, const char* name, int id, int x, int y) {
    const std::string base = kUIFolder + name;
    MakeBitmapButton(box, base + ".bmp", base + "_a.bmp", base + "_b.bmp", id, x, y, nullptr);
}

// A 240 x 15 bar at zero, filled in skin chip (22, 2); skinBack: its background in
// chip (18, 2) too.
UIBarGraph2* AddCountDownBar(UIWindow* parent, int x, int y, bool skinBack) {
    auto* bar = new UIBarGraph2;
    bar->Create(240, 15);
    bar->Move(x, y);
    int r = 0, g = 0, b = 0;
    // Without skinBack the bar keeps the background colour it was constructed with.
    if (skinBack) {
        g_skinMgr.GetColorChip(18, 2, r, g, b);
        bar->m_backR = r;
        bar->m_backG = g;
        bar->m_backB = b;
    }
    g_skinMgr.GetColorChip(22, 2, r, g, b);
    bar->m_fillR = r;
    bar->m_fillG = g;
    bar->m_fillB = b;
    bar->SetValue(0.0f);
    parent->AddChild(bar);
    return bar;
}

}  // namespace

// Scans once from left to right and copies what it does not convert. With 5 seconds, "%d of %d"
// becomes "5 of %d", since only the first match is filled in.
std::string FormatSecondsText(const std::string& format, int seconds) {
    std::string out;
    bool used = false;
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < n && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[flags][width][.precision][h|l]d
        size_t j = i + 1;
        while (j < n && std::strchr("-+ 0#", format[j]) && format[j] != '\0') ++j;
        auto digits = [&](size_t& p) {
            int value = 0;
            while (p < n && std::isdigit(static_cast<unsigned char>(format[p]))) {
                // The cap keeps a long run of digits from overflowing while the loop still steps
                // over all of them. "%99999d" reads as width 1000, which is over kMaxFieldWidth,
                // so it is shown as written.
                value = std::min(value * 10 + (format[p] - '0'), 1000);
                ++p;
            }
            return value;
        };
        const int width = digits(j);
        int precision = 0;
        if (j < n && format[j] == '.') {
            ++j;
            precision = digits(j);
        }
        // Marks the end of the part that is kept. The h and l letters after it are dropped because
        // seconds is a plain int, so "%03ld" is formatted as "%03d".
        const size_t lengthAt = j;
        while (j < n && (format[j] == 'h' || format[j] == 'l')) ++j;
        const bool integer = j < n && (format[j] == 'd' || format[j] == 'i');
        if (!used && integer && width <= kMaxFieldWidth && precision <= kMaxFieldWidth) {
            // Only flags, width and precision are kept, all checked above.
            const std::string conversion = format.substr(i, lengthAt - i) + "d";
            // With width and precision at most 32, the longest result is a sign and 32 digits,
            // which fits with its terminator.
            char buffer[2 * kMaxFieldWidth + 16];
            std::snprintf(buffer, sizeof buffer, conversion.c_str(), seconds);
            out += buffer;
            used = true;
            i = j + 1;
            continue;
        }
        // Only the percent sign is copied here. The loop then goes on with the next character, so
        // the rest of a refused conversion comes out as ordinary text.
        out += format[i++];
    }
    return out;
}

// ---- The count-down ----

void UICountDownBox::StartCountDown(const char* text, int timeOut) {
    m_formatText = m_shownText = text ? text : "";
    m_startTime = tol::os::timeGetTime();
    m_endTime = m_startTime + static_cast<uint32_t>(timeOut);
    m_secondsShown = SecondsLeft(m_startTime, m_endTime);
    // With a time of 0 the text skips FormatSecondsText, so a "%d" or "%%" in it is shown
    // unchanged.
    m_isCounting = timeOut != 0 ? 1 : 0;
    if (m_isCounting) m_shownText = FormatSecondsText(m_formatText, m_secondsShown);
}

void UICountDownBox::CountDown() {
    if (!m_isCounting) return;
    const uint32_t now = tol::os::timeGetTime();
    // The comparison must come before SecondsLeft, whose unsigned subtraction would wrap once the
    // end has passed. At exactly the end time the box still counts and shows 0.
    if (now > m_endTime) {
        g_modalResult = ID_YES;
        // Stops the count so that later frames do not write ID_YES over g_modalResult again.
        m_isCounting = 0;
        return;
    }
    // Rounding up makes a 3000 ms box start at 3. It still shows 3 with 2001 ms left and changes
    // to 2 at 2000 ms.
    const int seconds = SecondsLeft(now, m_endTime);
    // OnProcess gets here every frame, but the viewer is refilled only when the number changes.
    if (seconds == m_secondsShown) return;
    m_secondsShown = seconds;
    m_shownText = FormatSecondsText(m_formatText, seconds);
    ShowText(m_shownText);
}

UITextViewer* AddBoxTextViewer(UIWindow* parent, int x, int y, int w, int h) {
    auto* viewer = new UITextViewer;
    viewer->CreateAt(x, y, w, h, 0);
    int r = 0, g = 0, b = 0;
    g_skinMgr.GetColorChip(2, 2, r, g, b);
    viewer->m_backR = r;
    viewer->m_backG = g;
    viewer->m_backB = b;
    parent->AddChild(viewer);
    return viewer;
}

void UICountDownBox::AddTextViewer(int height) {
    m_textViewer = AddBoxTextViewer(this, kViewerX, kViewerY, kViewerWidth, height);
}

void UICountDownBox::ShowText(const std::string& text) {
    // The message carries a bare pointer, so the text goes into the member first, where it lasts
    // beyond the caller's string.
    m_viewerText = text;
    if (m_textViewer) {
        m_textViewer->ClearItems();
        m_textViewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(m_viewerText.c_str()), kViewerWrap, 0, 0);
    }
    Invalidate();
}

// ---- UIMessageBox ----

void UIMessageBox::Init(const char* text, int type, int flag, int timeOut, const char* caption) {
    m_caption = caption ? caption : "";
    StartCountDown(text, timeOut);
    PlaceBox(this);
    AddTextViewer(kViewerHeight);
    ShowText(m_shownText);

    // For types the switch does not list, this value stands: a box without buttons keeps ID_CANCEL
    // as its default answer.
    m_defPushId = type != 2 ? ID_CANCEL : ID_NO;
    switch (type) {
    case 0:
        AddBoxButton(this, "btn_ok", ID_OK, 189, 96);
        m_defPushId = ID_OK;
        m_defCancelPushId = ID_NONE;
        break;
    case 2:
        AddBoxButton(this, "btn_ok", ID_YES, 189, 96);
        AddBoxButton(this, "btn_cancel", ID_NO, 234, 96);
        // The flag moves only the default answer. The cancel answer stays ID_NO either way.
        m_defPushId = flag != 0 ? ID_YES : ID_NO;
        m_defCancelPushId = ID_NO;
        break;
    case 4:
        AddBoxButton(this, "btn_cancel", ID_CANCEL, 234, 96);
        m_defPushId = ID_CANCEL;
        m_defCancelPushId = ID_NONE;
        break;
    default: m_defCancelPushId = ID_NONE; break;
    }
}

void UIMessageBox::OnProcess() { CountDown(); }

void UIMessageBox::OnDraw() {
    // A Korean caption under another code page takes the second branch, which draws an empty title
    // bar first and then the caption over it with the Hangul character set.
    if (g_codePage == 949 || !IsKoreanCaption(m_caption)) {
        DrawTitleBar(true, m_caption.c_str(), 0);
    } else {
        const int barHeight = DrawTitleBar(true, "", 0);
        if (GetDC()) {
            auto caption = GetUITextMetrics().Bind(GetDC());
            caption->SetFont(0, 12, 0);
            const int length = static_cast<int>(m_caption.size());
            // Black with a white shadow, as the title bar draws its titles.
            caption->SetTextColor(0xFFFFFF);
            caption->TextOutCharset(19, barHeight - 13, m_caption.c_str(), length, tol::font::CHARSET_HANGUL);
            caption->SetTextColor(0x000000);
            caption->TextOutCharset(18, barHeight - 14, m_caption.c_str(), length, tol::font::CHARSET_HANGUL);
        }
    }
    DrawBackground(kTitleBarHeight, 0, "");
}

int UIMessageBox::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: g_modalResult = static_cast<int>(wparam); return 0;
    case UM_ADDMSGBOXTEXT:
        // Shown until the count-down prints its text again.
        ShowText(wparam ? reinterpret_cast<const char*>(wparam) : "");
        return 0;
    // Only the pattern is replaced. The new text appears when CountDown next sees the seconds
    // change, so a box that is not counting does not show it.
    case UM_SETFORMATTEXT: m_formatText = wparam ? reinterpret_cast<const char*>(wparam) : ""; return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMessageBoxAutoreturn ----

void UIMessageBoxAutoreturn::Init(const char* text, int timeOut) {
    StartCountDown(text, timeOut);
    // Kept as the full span, because m_secondsShown goes down as the time runs.
    m_totalSeconds = m_secondsShown;
    PlaceBox(this);
    AddTextViewer(kAutoReturnViewerHeight);
    ShowText(m_shownText);

    m_bar = AddCountDownBar(this, 20, m_h - 50, true);

    AddBoxButton(this, "btn_cancel", ID_CANCEL, 234, 96);
    m_defPushId = ID_CANCEL;
}

void UIMessageBoxAutoreturn::OnProcess() {
    CountDown();
    // A box set up without a time has no span for its bar.
    const uint32_t span = static_cast<uint32_t>(m_totalSeconds) * 1000u;
    if (!m_bar || span == 0) return;
    // The span is the time rounded up to whole seconds, measured back from the end, so the bar
    // need not start at zero. For 2500 ms the span is 3000: the first frame gives 500 * 100 / 3000
    // = 16, and the end time gives 100.
    const uint32_t elapsed = tol::os::timeGetTime() + span - m_endTime;
    m_bar->SetValue(static_cast<float>(elapsed * 100u / span));
}

void UIMessageBoxAutoreturn::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "win_msgbox.bmp"), false); }

// Enter and Escape are turned into UM_COMMAND, so they answer by the same path as the button.
// Other messages stop here and do not reach the base class.
int UIMessageBoxAutoreturn::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    switch (msg) {
    case UM_ENTER: SendMsg(this, UM_COMMAND, m_defPushId, 0, 0, 0); return 0;
    case UM_ESCAPE:
        if (m_defCancelPushId != 0) SendMsg(this, UM_COMMAND, m_defCancelPushId, 0, 0, 0);
        return 0;
    case UM_COMMAND: g_modalResult = static_cast<int>(wparam); return 0;
    default: return 0;
    }
}

// ---- UIWaitWnd ----

void UIWaitWnd::OnCreate(int w, int h) {
    const std::string base = kUIFolder + "btn_cancel";
    UIBitmapButton* cancel =
        MakeBitmapButton(this, base + ".bmp", base + "_a.bmp", base + "_b.bmp", ID_CANCEL, 0, 50, "");
    // The button is made at x 0 and centred afterwards, since its own width is needed for that.
    cancel->Move((w - cancel->m_w) / 2, 50);
    m_cancelButton = cancel;

    m_textViewer = AddBoxTextViewer(this, kViewerX, kViewerY, w - 20, h - 55);
    // Must follow the viewer's creation: without a viewer, SetMsg stores the text but has nowhere
    // to show it.
    SetMsg(MsgStr(121));
}

void UIWaitWnd::SetMsg(const char* text) {
    m_text = text ? text : "";
    if (m_textViewer) {
        m_textViewer->ClearItems();
        m_textViewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(m_text.c_str()), kViewerWrap, 0, 0);
    }
    Invalidate();
}

void UIWaitWnd::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "win_msgbox.bmp"), false); }

// Cancel only notifies the mode; the window does not remove itself here. UM_SHOWCANCEL puts the
// button 5 pixels above the bottom edge, centred for the current width.
int UIWaitWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg == UM_COMMAND && wparam == ID_CANCEL) {
        SendModeMsg(MM_CANCELCONNECT);
    } else if (msg == UM_SHOWCANCEL && m_cancelButton) {
        m_cancelButton->Move((m_w - m_cancelButton->m_w) / 2, m_h - m_cancelButton->m_h - 5);
    }
    return 0;
}

// ---- UILoadingWnd ----

std::string NextLoadingImageName() {
    static const std::string kBuiltIn = kUIFolder + "loading00.jpg";
    const int n = static_cast<int>(g_loadingImageList.size());
    if (g_randomLoadingScreen) return n == 0 ? kBuiltIn : g_loadingImageList[static_cast<size_t>(std::rand() % n)];
    if (g_nextLoadingImage >= 0 && g_nextLoadingImage < n)
        return g_loadingImageList[static_cast<size_t>(g_nextLoadingImage++)];
    g_nextLoadingImage = 0;
    return kBuiltIn;
}

void UILoadingWnd::OnCreate(int, int) {
    m_bar = AddCountDownBar(this, 0, 0, false);

    const std::string name = ResolveUIResName(NextLoadingImageName());
    // A missing picture leaves no wallpaper: the bar shows on the plain background.
    g_windowMgr.SetWallpaper(dynamic_cast<CBitmapRes*>(GetResMgr()->Get(name.c_str())));
}

int UILoadingWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg == UM_PROGRESS && m_bar) {
        // Clamped while still an integer, so a progress of 150 shows as 100 and a negative one as
        // 0.
        m_bar->SetValue(static_cast<float>(std::clamp<intptr_t>(wparam, 0, 100)));
        m_bar->Invalidate();
        Invalidate();
    }
    return 0;
}

UIWindow* NewMessageBox(const char* text, int type, int flag, int timeOut, const char* caption) {
    auto* box = new UIMessageBox;
    box->Init(text, type, flag, timeOut, caption);
    return box;
}

UIWindow* NewAutoReturnBox(const char* text, int timeOut) {
    auto* box = new UIMessageBoxAutoreturn;
    box->Init(text, timeOut);
    return box;
}
