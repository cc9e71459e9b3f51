/*
 * Tells the player about something that happened or offers a button for it. The item notice is
 * filled by messages, sized to its text and removed by its own OnProcess once its time is up. The
 * button windows share one SendMsg that hands commands to OnCommand, where each class opens its
 * window or, for the mini-map, changes the zoom factor held by the window manager.
 */
#include "windows/menus/notice_wnds.h"

#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "windows/common/item_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kNoticeCommand = 133;
constexpr float kMinZoom = 1.0f;
constexpr float kMaxZoom = 4.0f;

// "off" for normal and hover, "on" while pressed.
void AddNoticeButton(UIWindow* parent, const char* base) {
    const std::string stem = kUIBasicFolder + base;
    MakeBitmapButton(parent, stem + "_off.bmp", stem + "_off.bmp", stem + "_on.bmp", kNoticeCommand, 0, 0, nullptr);
}

void OpenOnTop(int id) {
    if (UIWindow* w = g_windowMgr.MakeWindow(id)) g_windowMgr.MoveToTop(w);
}

}  // namespace

int ObtainNoticeWidth(int textWidth) {
    // A text of 100 gives 154, and (154 + 27) / 28 * 28 rounds up to 168, a whole number of 28
    // pixel steps.
    const int w = textWidth + 54;
    return (w + 27) / 28 * 28;
}

// ---- The item-obtained notice ----

int UINotifyItemObtainWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                   intptr_t extra2) {
    switch (msg) {
    // Has to arrive before UM_SHOWOBTAINEDITEM, which copies the flag into the item whose full
    // name it builds.
    case UM_SETOBTAINIDENTIFIED: m_identified = wparam != 0 ? 1 : 0; return 0;
    case UM_SHOWOBTAINEDITEM: {
        const char* id = reinterpret_cast<const char*>(extra1);
        m_itemIdText = id ? id : "";
        ITEM_INFO item;
        item.m_itemName = m_itemIdText;
        item.m_isIdentified = m_identified;
        item.m_isDamaged = 0;
        m_noticeText = FillNameAndNumber(MsgStr(153), item.GetFullName(), static_cast<int>(lparam));
        // The width comes from m_noticeText, while OnDraw takes the name from m_item, which
        // UM_SETINFO brings separately.
        const int width = ObtainNoticeWidth(GetTextWidth(m_noticeText.c_str(), 0, 0, 12, 0));
        if (width != m_w) Resize(width, m_h);
        Invalidate();
        m_startTime = tol::os::timeGetTime();
        return 0;
    }
    case UM_SETINFO:
        if (wparam) m_item = *reinterpret_cast<const ITEM_INFO*>(wparam);
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// The unsigned subtraction stays right when the millisecond clock wraps past zero.
void UINotifyItemObtainWnd::OnProcess() {
    // Nothing of the window is touched after its close.
    if (tol::os::timeGetTime() - m_startTime > kShowMs) g_windowMgr.DeleteWindow(WID_NOTIFYITEMOBTAINWND);
}

void UINotifyItemObtainWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    if (!m_itemIdText.empty()) DrawItemBitmap(13, 5, m_itemIdText.c_str(), m_identified != 0);
    DrawItemNameWithObtainCount(*this, 41, 10, m_w - 50, m_item, 0x000000, 12);
}

// ---- The notice buttons ----

int UINoticeButtonWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    // Enter and escape skip UIFrameWnd and go to UIWindow; apart from commands, other messages end
    // here with 0.
    case UM_ENTER:
    case UM_ESCAPE: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_COMMAND: OnCommand(static_cast<int>(wparam)); return 0;
    default: return 0;
    }
}

void UINotifyLevelUpWnd::OnCreate(int, int) { AddNoticeButton(this, "lv_up"); }

void UINotifyLevelUpWnd::OnCommand(int id) {
    if (id != kNoticeCommand) return;
    UIWindow* equip = g_windowMgr.MakeWindow(WID_EQUIPWND);
    if (!equip) return;
    // An equipment window 17 high is sent its mini command before it is raised; other heights are
    // left as they are.
    if (equip->m_h == 17) equip->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    g_windowMgr.MoveToTop(equip);
}

void UINotifyJobLevelUpWnd::OnCommand(int id) {
    if (id == kNoticeCommand) OpenOnTop(WID_NEWSKILLLISTWND);
}

void UINotifyQuestWnd::OnCreate(int, int) { AddNoticeButton(this, "quest"); }

void UINotifyQuestWnd::OnCommand(int id) {
    if (id == kNoticeCommand) OpenOnTop(WID_QUESTWND);
}

float ZoomMinimapIn(float z) {
    // The sum comes to z * 4 / 3, so 1.5 becomes 2, which undoes one step of ZoomMinimapOut from 2
    // to 1.5.
    z = z + static_cast<float>((z + z / 3.0f) * 0.25f);
    return z > kMaxZoom ? kMaxZoom : z;
}

float ZoomMinimapOut(float z) {
    z = z - static_cast<float>(z * 0.25f);
    return z < kMinZoom ? kMinZoom : z;
}

void UIMinimapZoomWnd::OnCreate(int, int) {
    const std::string map = kUIFolder + "map\\map_";
    MakeBitmapButton(this, map + "plus0.bmp", map + "plus1.bmp", map + "plus1.bmp", ID_ZOOMIN, 0, 0, nullptr);
    MakeBitmapButton(this, map + "minus0.bmp", map + "minus1.bmp", map + "minus1.bmp", ID_ZOOMOUT, 0, 12, nullptr);
}

void UIMinimapZoomWnd::OnCommand(int id) {
    // A reference, so the new factor is written straight into the shared window manager.
    float& z = g_windowMgr.m_minimapZoom;
    if (id == ID_ZOOMIN) z = ZoomMinimapIn(z);
    if (id == ID_ZOOMOUT) z = ZoomMinimapOut(z);
}
