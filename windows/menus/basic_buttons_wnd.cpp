/*
 * Builds a strip of faded buttons that open and close other windows, and a separate picture button
 * that shows or hides one target window. A strip command is looked up in the button table to find
 * its window. Hover reports arrive as the same message and only change m_drawColor, which
 * DrawToScreen applies to the whole strip.
 */
#include "windows/menus/basic_buttons_wnd.h"

#include "app/globals.h"
#include "render/dc.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

struct StripButton {
    const char* name;
    int id;
    int target;
};

// The table order is the order on the strip. OnCreate indexes it by m_buttons, so that array must
// not be longer than this table.
constexpr StripButton kStrip[] = {
    {"info", 133, WID_EQUIPWND},  {"skill", 137, WID_NEWSKILLLISTWND},   {"item", 135, WID_ITEMWND},
    {"map", 160, WID_TLMAPWND},   {"party", 140, WID_MESSENGERGROUPTAB}, {"guild", 314, WID_GUILDWND},
    {"quest", 302, WID_QUESTWND}, {"option", 134, WID_ESCOPTIONWND},
};
constexpr StripButton kBooking = {"booking", 320, WID_SEEKPARTYLISTWND};

constexpr uint32_t kFadedAlpha = 128;

UIBitmapButton* MakeStripButton(UIWindow* parent, const StripButton& b) {
    const std::string stem = kUIBasicFolder + b.name;
    UIBitmapButton* button =
        MakeBitmapButton(parent, stem + "1.bmp", stem + "2.bmp", stem + "3.bmp", b.id, 0, 0, nullptr);
    button->SetTargetAlpha(kFadedAlpha);
    return button;
}

}  // namespace

// Returns -1 for an id that belongs to no strip button; the caller then ignores the command.
int BasicStripTarget(int command) {
    for (const StripButton& b : kStrip)
        if (b.id == command) return b.target;
    return command == kBooking.id ? kBooking.target : -1;
}

void UIButtonsOfBasicWnd::OnCreate(int, int) {
    for (size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i] = MakeStripButton(this, kStrip[i]);
    m_bookingButton = MakeStripButton(this, kBooking);
    SetTargetAlpha(kFadedAlpha);
    LayoutButtons();
}

void UIButtonsOfBasicWnd::LayoutButtons() {
    int x = 0, y = 0;
    auto place = [&](UIBitmapButton* b) {
        if (!b) return;
        b->Move(x, y);
        // The height grows to hold a new row but is never reduced here.
        if (y + b->m_h > m_h) Resize(m_w, y + b->m_h);
        // Asks whether another button of the same width still fits after this one. In a window 100
        // wide with buttons 30 wide, x = 30 gives 90 and the row goes on; x = 60 gives 120, so the
        // fourth button starts a new row.
        if (x + 2 * b->m_w > m_w) {
            y += b->m_h;
            x = 0;
        } else {
            x += b->m_w;
        }
    };
    for (UIBitmapButton* b : m_buttons) place(b);
    place(m_bookingButton);
}

void UIButtonsOfBasicWnd::DrawToScreen() {
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    auto draw = [&](UIBitmapButton* b) {
        if (b && b->m_dc) b->m_dc->DrawToScreen(gx + b->m_x, gy + b->m_y, b->m_w, b->m_h, m_drawColor);
    };
    for (UIBitmapButton* b : m_buttons) draw(b);
    draw(m_bookingButton);
}

int UIButtonsOfBasicWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND: {
        // Tested before the table lookup because this value is a report, not a button id.
        if (wparam == kButtonHoverReport) {
            m_drawColor = lparam != 0 ? kHoverColor : kIdleColor;
            return 0;
        }
        const int target = BasicStripTarget(static_cast<int>(wparam));
        // A window is made only when DeleteWindow removed none, so the same button opens and
        // closes it.
        if (target >= 0 && !g_windowMgr.DeleteWindow(target)) g_windowMgr.MakeWindow(target);
        return 0;
    }
    case UM_UPDATE: LayoutButtons(); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The show/hide picture button ----

void UIMiniBtnWnd::SetBitmaps(const std::string& on, const std::string& off) {
    auto load = [](const std::string& name) {
        return g_serviceType != ServiceType::Korea ? GetUIBitmap(name) : GetBitmapRes(name);
    };
    // Both pictures must load before either name is stored, so a failed call keeps the previous
    // pair.
    if (!load(on) || !load(off)) return;
    m_onBitmap = on;
    m_offBitmap = off;
}

void UIMiniBtnWnd::OnDraw() {
    if (m_id < 0) return;
    const UIWindow* target = g_windowMgr.GetWindow(m_targetId);
    // A target that doesn't exist is drawn like a hidden one.
    const std::string& name = target && target->m_show ? m_onBitmap : m_offBitmap;
    if (name.empty()) return;
    DrawBitmap(0, 0, g_serviceType != ServiceType::Korea ? GetUIBitmap(name) : GetBitmapRes(name), false);
}

void UIMiniBtnWnd::OnLBtnDown(int, int) { SendMsg(this, UM_COMMAND, kToggleCommand, 0, 0, 0); }

int UIMiniBtnWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    if (wparam != kToggleCommand) return 0;
    if (UIWindow* target = g_windowMgr.GetWindow(m_targetId)) {
        const int shown = target->m_show ? 0 : 1;
        target->SetShow(shown);
        // The target hears of the change after it has been applied, with the new state (1 shown, 0
        // hidden) in lparam.
        target->SendMsg(this, UM_COMMAND, kToggleCommand, shown, 0, 0);
    }
    // The picture depends on the target's state, so it is redrawn after the toggle.
    Invalidate();
    return 0;
}
