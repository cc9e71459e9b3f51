/*
 * Gives windows their base behaviour: a place in a tree, a surface of their own and hooks for
 * derived classes to override. Invalidate marks a window; DrawTree then calls OnDraw for marked
 * windows and copies surfaces from child to parent. Positions are relative to the parent, so
 * HitTest subtracts them on the way down and GetGlobalCoor adds them on the way up. A parent owns
 * its children and deletes them with itself.
 */
#include "ui/window.h"

#include <algorithm>
#include <cmath>

#include "app/mode_mgr.h"
#include "platform/os/clock.h"
#include "render/3d_device.h"
#include "render/dc.h"
#include "render/renderer.h"
#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"
#include "ui/window_mgr.h"

int UIScreenWidth() { return g_renderer ? g_renderer->m_width : 640; }
int UIScreenHeight() { return g_renderer ? g_renderer->m_height : 480; }

// Multiplying before dividing keeps the fraction: at a width of 1024, x = 100 gives 102400 / 640 =
// 160, while 1024 / 640 first would round to 1.
int ScaleToScreenX(int x) { return x * UIScreenWidth() / 640; }
int ScaleToScreenY(int y) { return y * UIScreenHeight() / 480; }

UIWindow::UIWindow() : m_alphaStartTime(tol::os::timeGetTime()) {}

// Nothing here unlinks the window from its parent, so a child is to be freed through RemoveChild
// or DeleteAllChildren, which take it out of the list first.
UIWindow::~UIWindow() {
    // Only the base part is left here, so this runs the base's empty step.
    OnDestroy();
    DeleteSurface();
    DeleteAllChildren();
    g_windowMgr.RemoveRedrawLater(this);
    // A window the manager never listed can still have left its rectangle for snapping.
    g_windowMgr.ForgetSnapRect(this);
}

void UIWindow::DeleteSurface() {
    delete m_dc;
    m_dc = nullptr;
}

// ---- Virtual operations: the base behaviour ----

void UIWindow::Invalidate() { m_isDirty = 1; }
void UIWindow::OnInvalidateAll() {}

void UIWindow::Resize(int w, int h) {
    DeleteSurface();
    m_dc = g_3dDevice.CreateDCBitmap(w, h);
    m_w = w;
    m_h = h;
    Invalidate();
}

bool UIWindow::IsFrameWnd() { return false; }
bool UIWindow::IsPlayerDataWnd() { return false; }

void UIWindow::Move(int x, int y) {
    m_x = x;
    m_y = y;
}

bool UIWindow::CanGetFocus() { return false; }
bool UIWindow::GetTransBoxInfo(TransBoxInfo*) { return false; }
bool UIWindow::IsPassThrough() { return false; }
bool UIWindow::IsHitTestable() { return true; }

void UIWindow::DragAndDrop(int, int, const DragInfo*) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_ENDDRAG, 0, 0, 0);
}

void UIWindow::StoreInfo() {}
void UIWindow::SaveOriginalPos() {}
void UIWindow::MoveDelta(int, int) {}

uint32_t UIWindow::GetColor() {
    // The start time stays put, so each call moves by the whole time since the
    // target was set: the fade speeds up frame by frame.
    const uint32_t step = (tol::os::timeGetTime() - m_alphaStartTime) / 16;
    // The remaining distance is compared with the step, so the last move lands on the target and
    // never passes it. From 0 towards 255, calls at 16, 32 and 48 ms add 1, 2 and 3, giving 1, 3
    // and 6.
    if (m_alpha < m_targetAlpha)
        m_alpha = m_targetAlpha - m_alpha > step ? m_alpha + step : m_targetAlpha;
    else if (m_alpha > m_targetAlpha)
        m_alpha = m_alpha - m_targetAlpha > step ? m_alpha - step : m_targetAlpha;
    return (m_alpha << 24) + 0xFFFFFF;
}

void UIWindow::SetShow(int shown) { m_show = shown; }
void UIWindow::OnCreate(int, int) {}
void UIWindow::OnDestroy() {}
void UIWindow::OnProcess() {}
void UIWindow::OnDraw() {}
void UIWindow::Reserved21() {}
void UIWindow::OnPostCreate(int, int) {}
void UIWindow::OnBeginEdit() {}
void UIWindow::OnFinishEdit() {}
void UIWindow::OnLBtnDown(int, int) {}
void UIWindow::OnLBtnDblClk(int, int) {}
void UIWindow::OnMouseMove(int, int) {}
void UIWindow::OnMouseHover(int, int) {}

void UIWindow::OnMouseShape(int, int) { SetModeCursor(0); }

void UIWindow::OnLBtnUp(int, int) {}
void UIWindow::OnRBtnDown(int, int) {}
void UIWindow::OnRBtnUp(int, int) {}
void UIWindow::OnRBtnDblClk(int, int) {}
void UIWindow::OnWheel(int) {}
void UIWindow::OnMoved() {}

// Enter and Escape climb: a parent that does not override this passes them on with itself as the
// sender. The result is 0 even when a parent has acted.
int UIWindow::SendMsg(UIWindow*, int msg, intptr_t, intptr_t, intptr_t, intptr_t) {
    if ((msg == UM_ENTER || msg == UM_ESCAPE) && m_parent) m_parent->SendMsg(this, msg, 0, 0, 0, 0);
    return 0;
}

bool UIWindow::GetTransBoxInfo2(TransBoxInfo*) { return false; }
void UIWindow::DrawBoxScreen() {}

// ---- The tree ----

void UIWindow::Create(int w, int h) {
    DeleteSurface();
    m_dc = g_3dDevice.CreateDCBitmap(w, h);
    m_w = w;
    m_h = h;
    Invalidate();
    // The surface and the size are set before the hooks run, so they can already draw and place
    // children by m_w and m_h.
    OnCreate(w, h);
    OnPostCreate(w, h);
}

void UIWindow::Destroy() {
    // The hook runs while the surface and the children still exist. Called on a whole object, it
    // reaches the derived OnDestroy, which the base destructor no longer can.
    OnDestroy();
    DeleteSurface();
    DeleteAllChildren();
}

// The parent now owns the child, which must not be in a child list already, as each entry gets
// deleted. The newest child is drawn last and hit first.
void UIWindow::AddChild(UIWindow* child) {
    child->m_parent = this;
    m_children.push_back(child);
}

void UIWindow::RemoveChild(UIWindow* child) {
    // Only a child really unlinked is deleted: anything else is not ours to free.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (!child || it == m_children.end()) return;
    m_children.erase(it);
    delete child;
}

void UIWindow::DeleteAllChildren() {
    // A child's destructor may look at its siblings; take each out before deleting.
    while (!m_children.empty()) {
        UIWindow* child = m_children.front();
        m_children.pop_front();
        delete child;
    }
}

void UIWindow::InvalidateAll() {
    m_isDirty = 1;
    OnInvalidateAll();
    for (UIWindow* child : m_children)
        if (child->m_show) child->InvalidateAll();
}

void UIWindow::ResetStateAll() {
    m_state = 0;
    Invalidate();
    for (UIWindow* child : m_children) child->ResetStateAll();
}

void UIWindow::DrawTree(bool parentRedrawn) {
    bool redrawn = parentRedrawn;
    if (m_isDirty) {
        OnDraw();
        m_isDirty = 0;
        redrawn = true;
    }
    // Children go before this window's own copy, so the picture handed up includes them. After a
    // redraw even unmarked children copy their surfaces again, as OnDraw may have painted over
    // them.
    for (UIWindow* child : m_children)
        if (child->m_show) child->DrawTree(redrawn);
    if (redrawn && m_parent && m_parent->m_dc) m_parent->m_dc->CopyRect(m_x, m_y, m_w, m_h, m_dc);
}

// The point is in the parent's coordinates. A window at (100, 50) asked about (130, 60) asks its
// children about (30, 10).
UIWindow* UIWindow::HitTest(int x, int y) {
    if (!IsHitTestable() || !m_show) return nullptr;
    if (x < m_x || x >= m_x + m_w || y < m_y || y >= m_y + m_h) return nullptr;
    // Last to first, because DrawTree draws later children over earlier ones. A part of a child
    // outside this window cannot be hit.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (UIWindow* hit = (*it)->HitTest(x - m_x, y - m_y)) return hit;
    return this;
}

namespace {

// The first child after child (in the direction of the range) that takes the focus.
template <typename It>
UIWindow* NextFocusable(It begin, It end, UIWindow* child) {
    auto it = std::find(begin, end, child);
    // The membership test comes first, so child is used only when it is really in the list. The
    // search does not wrap: from the last focusable child the answer is null.
    if (it == end || !child->CanGetFocus()) return nullptr;
    for (++it; it != end; ++it)
        if ((*it)->CanGetFocus()) return *it;
    return nullptr;
}

}  // namespace

UIWindow* UIWindow::GetNextFocusable(UIWindow* child) {
    return NextFocusable(m_children.begin(), m_children.end(), child);
}

UIWindow* UIWindow::GetPrevFocusable(UIWindow* child) {
    return NextFocusable(m_children.rbegin(), m_children.rend(), child);
}

bool UIWindow::IsDescendantOf(const UIWindow* wnd) const {
    for (const UIWindow* p = m_parent; p; p = p->m_parent)
        if (p == wnd) return true;
    return false;
}

bool UIWindow::IsSelfOrDescendant(const UIWindow* wnd) const {
    if (!wnd) return false;
    if (wnd == this) return true;
    for (const UIWindow* child : m_children)
        if (child->IsSelfOrDescendant(wnd)) return true;
    return false;
}

UIWindow* UIWindow::GetRootWindow() {
    UIWindow* w = this;
    while (w->m_parent) w = w->m_parent;
    return w;
}

// Adds to what x and y hold, so start from 0, 0 for the window's corner. At (10, 5) in a root at
// (100, 50) that gives (110, 55).
void UIWindow::GetGlobalCoor(int& x, int& y) const {
    for (const UIWindow* w = this; w; w = w->m_parent) {
        x += w->m_x;
        y += w->m_y;
    }
}

void UIWindow::SetState(int state) {
    m_state = state;
    Invalidate();
}

void UIWindow::SetTargetAlpha(uint32_t target) {
    m_targetAlpha = target;
    m_alphaStartTime = tol::os::timeGetTime();
}

int UIWindow::GetUIOffsetX() { return (UIScreenWidth() - g_windowMgr.m_uiWidth) / 2; }
int UIWindow::GetUIOffsetY() { return (UIScreenHeight() - g_windowMgr.m_uiHeight) / 2; }

// ---- Drawing primitives ----

void UIWindow::ClearDC(uint32_t colour) {
    if (m_dc) m_dc->FillRect(nullptr, colour);
}

void UIWindow::ClearDCRect(uint32_t colour, const int rect[4]) {
    if (!m_dc) return;
    const DCRect r{rect[0], rect[1], rect[2], rect[3]};
    m_dc->FillRect(&r, colour);
}

// Clips to the surface: x = -5 with w = 10 fills columns 0 to 4.
void UIWindow::FillBox(int x, int y, int w, int h, uint32_t colour) {
    if (!m_dc) return;
    // Right and bottom come from the unclamped corner.
    const DCRect r{std::max(x, 0), std::max(y, 0), std::min(x + w, m_w), std::min(y + h, m_h)};
    m_dc->FillRect(&r, colour);
}

void UIWindow::DrawBoxOutline(int x, int y, int w, int h, uint32_t colour) {
    FillBox(x, y, w, 1, colour);
    FillBox(x, y, 1, h, colour);
    FillBox(x + w - 1, y, 1, h, colour);
    FillBox(x, y + h - 1, w, 1, colour);
}

// Each corner is cut to three pixels, at the top left (1, 1), (2, 1) and (1, 2). The straight
// edges are w - 6 and h - 6 long, so the box should be larger than 6 each way.
void UIWindow::DrawRoundBoxOutline(int x, int y, int w, int h, uint32_t colour) {
    FillBox(x + 3, y, w - 6, 1, colour);
    FillBox(x + 3, y + h - 1, w - 6, 1, colour);
    FillBox(x, y + 3, 1, h - 6, colour);
    FillBox(x + w - 1, y + 3, 1, h - 6, colour);
    FillBox(x + 1, y + 1, 2, 1, colour);
    FillBox(x + 1, y + h - 2, 2, 1, colour);
    FillBox(x + w - 3, y + 1, 2, 1, colour);
    FillBox(x + w - 3, y + h - 2, 2, 1, colour);
    FillBox(x + 1, y + 2, 1, 1, colour);
    FillBox(x + 1, y + h - 3, 1, 1, colour);
    FillBox(x + w - 2, y + 2, 1, 1, colour);
    FillBox(x + w - 2, y + h - 3, 1, 1, colour);
}

void UIWindow::FillRoundBox(int x, int y, int w, int h, uint32_t colour) {
    // The fill stays one pixel inside the box, so cut-off corner pixels such as (0, 0) and (1, 0)
    // keep what was there.
    FillBox(x + 1, y + 1, w - 2, h - 2, colour);
    DrawRoundBoxOutline(x, y, w, h, colour);
}

void UIWindow::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour) {
    if (!m_dc) return;
    // A polygon region fills the pixels whose centres lie inside the outline; for a
    // triangle the winding rule fills its whole inside. Each row is one span.
    const int xs[3] = {x1, x2, x3};
    const int ys[3] = {y1, y2, y3};
    const int top = std::max(std::min({y1, y2, y3}), 0);
    const int bottom = std::min(std::max({y1, y2, y3}), m_h);
    for (int row = top; row < bottom; ++row) {
        const double cy = row + 0.5;
        double left = 1e300, right = -1e300;
        for (int e = 0; e < 3; ++e) {
            const int a = e, b = (e + 1) % 3;
            // A level edge crosses no row centre and would divide by zero below.
            if (ys[a] == ys[b]) continue;
            const double lo = std::min(ys[a], ys[b]), hi = std::max(ys[a], ys[b]);
            if (cy < lo || cy >= hi) continue;
            // For the triangle (0, 0), (4, 0), (0, 4), row 0 has its centre line at 0.5, which
            // meets the edges at 0 and 3.5, so columns 0 to 2 are filled.
            const double cx = xs[a] + (cy - ys[a]) * (xs[b] - xs[a]) / double(ys[b] - ys[a]);
            left = std::min(left, cx);
            right = std::max(right, cx);
        }
        if (left > right) continue;
        // Pixels whose centre c + 0.5 lies in [left, right).
        const int from = std::max(static_cast<int>(std::ceil(left - 0.5)), 0);
        const int to = std::min(static_cast<int>(std::ceil(right - 0.5)), m_w);
        if (from >= to) continue;
        const DCRect r{from, row, to, row + 1};
        m_dc->FillRect(&r, colour);
    }
}

void UIWindow::DrawBitmap(int x, int y, CBitmapRes* bitmap, bool skipKey) {
    if (!m_dc || !bitmap || !bitmap->GetPixels()) return;
    m_dc->PutPixels(x, y, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels(), skipKey);
}

void UIWindow::DrawTintedBitmap(int type, int x, int y, CBitmapRes* bitmap, bool skipKey, bool rebuild) {
    if (!bitmap) return;
    if (rebuild) bitmap->FreeTintedCopy();
    // The tinted copy stays with the bitmap and type counts only when one is made, so a different
    // tint needs rebuild.
    if (!bitmap->GetTintedPixels()) bitmap->MakeTintedCopy(type);
    if (!m_dc || !bitmap->GetTintedPixels()) return;
    m_dc->PutPixels(x, y, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetTintedPixels(), skipKey);
}
