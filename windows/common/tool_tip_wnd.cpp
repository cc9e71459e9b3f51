/*
 * Lays out a list and two buttons from the size given at creation, and removes the window on
 * either button's command. The children are placed once, in OnCreate.
 */
#include "windows/common/tool_tip_wnd.h"

#include "ui/controls/control_links.h"
#include "ui/controls/list_box.h"
#include "ui/window_mgr.h"

void UIToolTipWnd::OnCreate(int w, int h) {
    m_list = new UIListBox;
    // Smaller than the margins, the list keeps a least size rather than turning negative.
    m_list->CreateAt(12, 22, w >= 44 ? w - 24 : 20, h >= 90 ? h - 60 : 30, 1);
    m_list->SetId(ID_OK);
    AddChild(m_list);
    m_list->AddItem("__________");
    m_list->AddItem("**********");
    const auto button = [this](const char* base, int id, int x, int y) {
        const std::string name = kUIFolder + base;
        MakeBitmapButton(this, name + ".bmp", name + "_a.bmp", name + "_b.bmp", id, x, y, nullptr);
    };
    button("btn_ok", ID_OK, w - 91, h - 24);
    button("btn_cancel", ID_CANCEL, w - 46, h - 24);
}

void UIToolTipWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

int UIToolTipWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    // Only the id is checked, not the sender. The list carries ID_OK too, so any UM_COMMAND with
    // that id closes the window.
    if (msg == UM_COMMAND && (wparam == ID_OK || wparam == ID_CANCEL)) {
        g_windowMgr.RemoveWindow(this);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
