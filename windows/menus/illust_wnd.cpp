/*
 * Shows one picture in a window that takes the picture's size. Messages set the title and frame
 * flags and the picture's name, and sizing, hit testing, mouse handling and drawing read those
 * same members. The title flag counts when SetPicture works out the height, so a titled window
 * needs UM_SETINFO before UM_SETILLUST.
 */
#include "windows/menus/illust_wnd.h"

#include "app/file/res_mgr.h"
#include "app/mode_msg.h"
#include "resource/bitmap_res.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/window_msg.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FF;
constexpr intptr_t kPlain = -1;
constexpr intptr_t kTitled = -2;

int TitleHeight() {
    CBitmapRes* left = GetUIBitmap(kUIBasicFolder + "titlebar_left.bmp");
    return left ? left->GetHeight() : 0;
}

}  // namespace

bool UIIllustWnd::IsHitTestable() { return m_hasTitle || m_hasFrame; }

void UIIllustWnd::OnCreate(int, int) {}

void UIIllustWnd::OnDestroy() {
    if (m_bitmapName.empty()) return;
    CResMgr* res = GetResMgr();
    if (res->IsExist(m_bitmapName.c_str())) res->Unload(res->Get(m_bitmapName.c_str()));
}

void UIIllustWnd::SetPicture(const std::string& name) {
    m_bitmapName = kUIFolder + "Illust\\" + name;
    CBitmapRes* picture = nullptr;
    // Asking IsExist first lets a missing file fall through to the second folder; there the load
    // itself is the test, and on null the window keeps its size.
    if (GetResMgr()->IsExist(m_bitmapName.c_str())) picture = GetBitmapRes(m_bitmapName);
    if (!picture) {
        m_bitmapName = kUIFolder + "cardbmp\\" + name;
        picture = GetBitmapRes(m_bitmapName);
    }
    if (picture) {
        // A 200 pixel high picture under a 17 pixel bar gives a height of 217, matching the offset
        // OnDraw uses.
        const int height = picture->GetHeight() + (m_hasTitle ? TitleHeight() : 0);
        if (picture->GetWidth() != m_w || height != m_h) Resize(picture->GetWidth(), height);
    }
    Invalidate();
}

int UIIllustWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO:
        if (wparam == kPlain) {
            m_hasTitle = false;
            m_hasFrame = false;
            DeleteAllChildren();
        } else if (wparam == kTitled) {
            m_hasTitle = true;
        } else {
            if (UIBitmapButton* close = AddCloseButton("", 0)) close->Move(m_w - 16, 3);
            m_hasFrame = true;
            Invalidate();
        }
        return 0;
    case UM_SETILLUST: {
        const char* name = reinterpret_cast<const char*>(wparam);
        SetPicture(name ? name : "");
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            // The window does not close itself: it sends the mode an empty name and leaves the
            // rest to it.
            SendModeMsg(MM_SETILLUST, reinterpret_cast<intptr_t>(""), -1);
            return 0;
        }
        break;
    default: break;
    }
    // Without a frame the call skips UIFrameWnd and goes straight to the plain window's handling.
    if (m_hasFrame) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

void UIIllustWnd::OnMouseMove(int x, int y) {
    if (m_hasFrame) UIFrameWnd::OnMouseMove(x, y);
}

void UIIllustWnd::OnDraw() {
    ClearDC(kTransparent);
    int y = 0;
    if (m_hasTitle) {
        DrawTitleBar(false, "", 0);
        y = TitleHeight();
    }
    if (CBitmapRes* picture = GetBitmapRes(m_bitmapName)) DrawBitmap(0, y, picture, false);
}
