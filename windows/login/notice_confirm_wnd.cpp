/*
 * Drives two text windows of the login flow: a confirmation whose OK sends a configurable message
 * to the mode, and a tip viewer that pages through g_tipOfTheDay. Both show text through the same
 * viewer helpers. The tip window picks a random tip when created, and each change of tip goes
 * through its own UM_SHOWTIP message, which rebuilds the viewer's content. Its start-up tick is
 * kept in the member, the global and the stored client value together.
 */
#include "windows/login/notice_confirm_wnd.h"

#include <cstdlib>

#include "app/globals.h"
#include "app/msg_str.h"
#include "net/login_mode.h"
#include "resource/bitmap_res.h"
#include "session/tip_of_the_day.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/text_viewer.h"
#include "ui/skin_mgr.h"
#include "windows/common/login_wnd_common.h"
#include "windows/common/message_box_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kWrap = 38;
constexpr int kTitleBarHeight = 17;

// Leaves 10 pixels at each side, 22 above and 33 below for the buttons.
UITextViewer* AddViewer(UIWindow* parent, int w, int h) { return AddBoxTextViewer(parent, 10, 22, w - 20, h - 55); }

void AddViewerText(UIWindow* owner, UITextViewer* viewer, const char* text) {
    if (viewer) viewer->SendMsg(owner, UM_ADDTEXT, reinterpret_cast<intptr_t>(text), kWrap, 0, 0);
}

}  // namespace

// ---- UINoticeConfirmWnd ----

UINoticeConfirmWnd::UINoticeConfirmWnd() : m_okMsg(MM_GOTO_LOGIN) {}

void UINoticeConfirmWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "", "btn_ok", ID_OK, 189, 96);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 234, 96);
    m_defPushId = ID_OK;
    m_textViewer = AddViewer(this, w, h);
    AddViewerText(this, m_textViewer, MsgStr(0));
}

void UINoticeConfirmWnd::OnDraw() { DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "win_msgbox.bmp"), false); }

int UINoticeConfirmWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    switch (msg) {
    // Replaces the message that OK sends; until this arrives it is MM_GOTO_LOGIN.
    case UM_INIT: m_okMsg = static_cast<int>(wparam); return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) SendModeMsg(m_okMsg);
        if (wparam == ID_CANCEL) SendModeMsg(MM_QUIT);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UITipOfTheDayWnd ----

UITipOfTheDayWnd::UITipOfTheDayWnd() { m_defPushId = ID_BACK; }

void UITipOfTheDayWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "", "btn_back", ID_BACK, 144, h - 24, "");
    AddLoginButton(this, "", "btn_next", ID_NEXT, 189, h - 24, "");
    AddLoginButton(this, "", "btn_close", ID_SYS_CLOSE, 234, h - 24, "/tip");
    m_defPushId = ID_BACK;
    m_textViewer = AddViewer(this, w, h);
    m_showAtStart = g_showTipsAtStartup ? 1 : 0;

    auto* box = new UICheckBox;
    box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(176));
    // The extra 12 pixels make room for the box beside its label.
    box->Create(GetTextWidth(MsgStr(176), 0, 0, 12, 0) + 12, 12);
    box->Move(10, h - 20);
    box->m_state = m_showAtStart;
    AddChild(box);
    m_checkBox = box;

    if (!g_tipOfTheDay.IsLoaded()) g_tipOfTheDay.Load();
    const int count = g_tipOfTheDay.GetCount();
    // Guards the remainder against a zero count; with no tips the viewer stays empty.
    if (count > 0) {
        m_tipIndex = std::rand() % count;
        ShowTip();
    }
}

void UITipOfTheDayWnd::AddLine(const std::string& line) {
    m_shownLines.push_back(line);
    // The viewer is given the address of the stored copy, not of the caller's string.
    AddViewerText(this, m_textViewer, m_shownLines.back().c_str());
}

// m_tipIndex must be within 0 to count - 1; the callers check for an empty list first.
void UITipOfTheDayWnd::ShowTip() {
    SendMsg(this, UM_SHOWTIP, reinterpret_cast<intptr_t>(&g_tipOfTheDay.GetTip(m_tipIndex)), 0, 0, 0);
}

void UITipOfTheDayWnd::WriteShowTipsValue() {
    WriteClientDword("SHOWTIPSATSTARTUP", static_cast<uint32_t>(m_showAtStart));
}

int UITipOfTheDayWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    if (msg == UM_SHOWTIP) {
        // The viewer is emptied before the strings behind its lines are released.
        if (m_textViewer) m_textViewer->ClearItems();
        m_shownLines.clear();
        AddLine(MsgStr(175));
        // A null tip leaves just the heading line.
        if (const auto* tip = reinterpret_cast<const TipLines*>(wparam))
            for (const std::string& line : *tip) AddLine(line);
        Invalidate();
        return 0;
    }
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    const int count = g_tipOfTheDay.GetCount();
    switch (wparam) {
    // Deletes this very window, so no member may be used after the call.
    case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_TIPOFTHEDAYWND); return 0;
    case ID_CHECKBOX:
        // The member is set first because WriteShowTipsValue stores its value.
        m_showAtStart = lparam ? 1 : 0;
        g_showTipsAtStartup = static_cast<uint32_t>(m_showAtStart);
        WriteShowTipsValue();
        return 0;
    case ID_NEXT:
        if (count <= 0) return 0;
        // With 5 tips, next from index 4 goes to 0, and back from 0 goes to 4.
        m_tipIndex = m_tipIndex + 1 >= count ? 0 : m_tipIndex + 1;
        ShowTip();
        return 0;
    case ID_BACK:
        if (count <= 0) return 0;
        m_tipIndex = m_tipIndex - 1 < 0 ? count - 1 : m_tipIndex - 1;
        ShowTip();
        return 0;
    default: return 0;
    }
}

void UITipOfTheDayWnd::OnDraw() {
    const int w = m_w, h = m_h;
    DrawTitleBar(true, MsgStr(174), 0);
    // At title bar height the window is folded up, and only the bar is drawn.
    if (h == kTitleBarHeight) return;
    // The 38 pixels are the 17 of the title bar and 21 at the bottom.
    const int body = h - 38;
    DrawItemWinSides(*this);
    const uint32_t colour = SkinChipColor(2, 2);
    // The middle is tiled in steps of 32 pixels, and plain fills cover what the tiles leave over.
    // At a width of 280 this strip is 220 % 32 = 28 wide.
    FillBox(20, 17, (w - 60) % 32, body, colour);
    // At a height of 190 the body is 152: four rows of 32, then this strip of 24 starting at y
    // 145.
    FillBox(20, 17 + 32 * (body / 32), w - 24, body % 32, colour);
    DrawButtonBar(2, 0, 2);
    const int rows = body / 32;
    for (int k = 0; k < rows; ++k) DrawItemWinMid(40, 17 + 32 * k);
    // Fills the area to the right of the tile column, which starts at x 40, over the height of the
    // full rows. At a width of 280 it is 32 * 7 - 32 = 192 wide.
    FillBox(72, 17, 32 * ((w - 40) / 32) - 32, 32 * rows, colour);
}
