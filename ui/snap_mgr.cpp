/*
 * Computes the offsets that pull a moving rectangle onto nearby edges, and keeps a graph of
 * touching windows so that connected ones can be moved together. Links are made in pairs from
 * exact edge contact when a window is added, and rebuilt by EndMove once positions have changed.
 * Between those points the links are not updated, so a group holds together while its windows are
 * being shifted. The connection searches and the fold shift share the visited marks inside the
 * objects, so the manager clears them before each such walk.
 */
#include "ui/snap_mgr.h"

#include "ui/window.h"
#include "ui/window_mgr.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

uint8_t g_useSnapGroups = 1;
CSnapMgr g_snapMgr;

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

Box RectOf(const UIWindow* wnd) { return wnd ? Box{wnd->m_x, wnd->m_y, wnd->m_w, wnd->m_h} : Box{}; }

// A plain store: no snapping and no after-move hook.
void SetPos(UIWindow* wnd, int x, int y) {
    wnd->m_x = x;
    wnd->m_y = y;
}

bool IsNear(int a, int b) { return std::abs(a - b) <= kSnapDistance; }

bool IsSide(int side) { return side >= 0 && side < 4; }

template <typename T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Keeps the offset of the larger magnitude; the one seen first on ties.
void KeepLarger(int& kept, int offset) {
    if (std::abs(offset) > std::abs(kept)) kept = offset;
}

}  // namespace

// ---- SnapRect ----

void SnapRect::Set(int x, int y, int w, int h) {
    // For (100, 50, 200, 30) the left edge is at 100 and the right at 300, both covering 50 to 80;
    // the top is at 50 and the bottom at 80, both covering 100 to 300.
    left = {x, y, y + h};
    right = {x + w, y, y + h};
    top = {y, x, x + w};
    bottom = {y + h, x, x + w};
}

// On an 800 by 600 screen the left edge ends up at 800 and the right at 0. A 200 wide window at x
// = 6 then has its left edge compared with the "right" edge at 0, which gives dx = -6.
void SnapRect::Mirror() {
    std::swap(left, right);
    std::swap(top, bottom);
}

// Contact between facing edges is tried first, then alignment along the shared edge. With (0, 0,
// 100, 50) fixed and (106, 4, 80, 50) moving, the left edge at 106 is pulled to 100, so dx = -6,
// and the tops line up with dy = -4.
void SnapRect::GetSnapOffset(const SnapRect& b, int& dx, int& dy) const {
    dx = dy = 0;
    if (Overlaps(left.from, left.to, b.right.from, b.right.to)) {
        bool applied = true;
        if (IsNear(b.right.pos, left.pos))
            dx = left.pos - b.right.pos;
        else if (IsNear(b.left.pos, right.pos))
            dx = right.pos - b.left.pos;
        else
            applied = false;
        if (applied) {
            if (IsNear(top.pos, b.top.pos))
                dy = top.pos - b.top.pos;
            else if (IsNear(bottom.pos, b.bottom.pos))
                dy = bottom.pos - b.bottom.pos;
        }
    }
    // Near a corner both blocks can run. Contact above or below then replaces dy, while dx changes
    // only if the left or right edges line up as well; the early return keeps what the first block
    // found.
    if (Overlaps(top.from, top.to, b.bottom.from, b.bottom.to)) {
        if (IsNear(b.bottom.pos, top.pos))
            dy = top.pos - b.bottom.pos;
        else if (IsNear(b.top.pos, bottom.pos))
            dy = bottom.pos - b.top.pos;
        else
            return;
        if (IsNear(left.pos, b.left.pos))
            dx = left.pos - b.left.pos;
        else if (IsNear(right.pos, b.right.pos))
            dx = right.pos - b.right.pos;
    }
}

void GetEdgeSnapOffset(const int fixed[4], bool mirrored, const int moving[4], int& dx, int& dy) {
    SnapRect a(fixed[0], fixed[1], fixed[2], fixed[3]);
    if (mirrored) a.Mirror();
    a.GetSnapOffset(SnapRect(moving[0], moving[1], moving[2], moving[3]), dx, dy);
}

// ---- SnapObject ----

int SnapObject::GetTouchingSide(const SnapObject* other) const {
    if (!other) return -1;
    const Box a = RectOf(m_window);
    const Box b = RectOf(other->m_window);
    // The ranges are closed, so windows that meet only at a corner count as touching. As left and
    // right are tested before top and bottom, a window starting exactly at this one's lower right
    // corner is reported as SNAP_RIGHT.
    const bool rows = SnapRect::Overlaps(a.y, a.y + a.h, b.y, b.y + b.h);
    const bool columns = SnapRect::Overlaps(a.x, a.x + a.w, b.x, b.x + b.w);
    if (a.x == b.x + b.w && rows) return SNAP_LEFT;
    if (a.x + a.w == b.x && rows) return SNAP_RIGHT;
    if (a.y == b.y + b.h && columns) return SNAP_TOP;
    if (a.y + a.h == b.y && columns) return SNAP_BOTTOM;
    return -1;
}

void SnapObject::Link(SnapObject* other, int side) {
    if (!other) return;
    // Clearing both objects on every side first prevents duplicate links, which matters because
    // EndMove visits each pair in both orders.
    for (int s = 0; s < 4; ++s) {
        m_neighbors[s].remove(other);
        other->m_neighbors[s].remove(this);
    }
    if (!IsSide(side)) return;
    m_neighbors[side].push_back(other);
    other->m_neighbors[kOppositeSide[side]].push_back(this);
}

void SnapObject::Unlink(SnapObject* other) {
    // One direction only: other keeps its links to this object. That is enough for RemoveWindow,
    // which deletes other right afterwards.
    for (auto& list : m_neighbors) list.remove(other);
}

void SnapObject::AddNeighbor(int side, SnapObject* other) {
    if (IsSide(side) && other) m_neighbors[side].push_back(other);
}

bool SnapObject::IsReachable(SnapObject* target) {
    // The mark ends the recursion when windows touch in a ring. It is tested before the target, so
    // stale marks can make a reachable target look unreachable.
    if (m_visited) return false;
    if (this == target) return true;
    m_visited = 1;
    for (const auto& list : m_neighbors)
        for (SnapObject* n : list)
            if (n->IsReachable(target)) return true;
    return false;
}

bool SnapObject::IsConnected(SnapObject* target) {
    if (m_visited || this == target) return false;
    // Marking the start keeps the search from passing through it again.
    m_visited = 1;
    for (const auto& list : m_neighbors)
        for (SnapObject* n : list)
            if (n->IsReachable(target)) return true;
    return false;
}

// The column walks keep their own marks: the fold shift holds the visited marks while
// it asks them, and links left over from windows moved without relinking may loop.
bool SnapObject::IsAbove(const SnapObject* other) const {
    // Follows top links from this object, so true means that other is the higher of the two on the
    // screen, not this one.
    std::vector<const SnapObject*> seen;
    std::vector<const SnapObject*> open{this};
    while (!open.empty()) {
        const SnapObject* o = open.back();
        open.pop_back();
        for (const SnapObject* n : o->m_neighbors[SNAP_TOP]) {
            if (n == other) return true;
            if (!Contains(seen, n)) {
                seen.push_back(n);
                open.push_back(n);
            }
        }
    }
    return false;
}

// Adds to sum, so callers start it at 0, and this window's own height is included. For stacked
// heights 120, 20 and 80, starting from the middle one, SNAP_TOP gives 140 and SNAP_BOTTOM gives
// 100. Neighbours of zero height are passed over, and seen stops a loop of links.
void SnapObject::SumChainHeight(int& sum, int side) const {
    if (!IsSide(side)) return;
    std::vector<const SnapObject*> seen;
    for (const SnapObject* o = this; o && !Contains(seen, o);) {
        seen.push_back(o);
        sum += RectOf(o->m_window).h;
        const SnapObject* next = nullptr;
        for (const SnapObject* n : o->m_neighbors[side])
            if (RectOf(n->m_window).h >= 1) next = n;
        o = next;
    }
}

void SnapObject::MoveBy(int dx, int dy) {
    const Box b = RectOf(m_window);
    SetPos(m_window, b.x + dx, b.y + dy);
    // SetPos is a plain store, so the window manager's snap rectangle has to be brought up to date
    // separately.
    g_windowMgr.UpdateSnapRect(m_window);
}

// The window already has its new height here, while its links still describe the layout before the
// change. Example with a UI height of 600: a window at y = 400 folds from 200 to 20, so dy = -180.
// With nothing below it, 20 + 180 + 400 = 600 means it rested on the bottom; side turns to
// SNAP_TOP, dy becomes 180, and the window moves to y = 580, where it ends at 600 again.
void SnapObject::MoveBySide(int dx, int dy, int side) {
    if (!IsSide(side) || m_visited) return;
    m_visited = 1;
    int top = 0;
    SumChainHeight(top, SNAP_TOP);
    int bottom = 0;
    SumChainHeight(bottom, SNAP_BOTTOM);
    const Box b = RectOf(m_window);
    // The column from this window down rested on the screen's bottom before the change.
    const bool anchoredBottom = bottom - dy + b.y == g_windowMgr.m_uiHeight;
    const SnapObject* root = m_owner ? m_owner->GetRoot() : nullptr;
    // Unless the column above rests on the screen's top edge.
    if (b.y + b.h != top && (root != this || anchoredBottom)) {
        // root->IsAbove(this) means this window lies above the root. Shifting upwards then leaves
        // the root and the rest of the lower column where they are.
        if (side == SNAP_BOTTOM && ((root && root->IsAbove(this)) || anchoredBottom)) {
            // This window and those above it move instead of those below.
            side = SNAP_TOP;
            dy = -dy;
        }
        // When the shift runs downwards this window keeps its place, and just the neighbours below
        // it follow.
        if (side == SNAP_TOP) MoveBy(dx, dy);
    }
    for (SnapObject* n : m_neighbors[side]) n->MoveChain(dx, dy, side);
}

void SnapObject::MoveChain(int dx, int dy, int side) {
    if (!IsSide(side) || m_visited) return;
    // A window reachable along two paths is shifted once, not twice.
    m_visited = 1;
    MoveBy(dx, dy);
    for (SnapObject* n : m_neighbors[side]) n->MoveChain(dx, dy, side);
}

// ---- CSnapMgr ----

CSnapMgr::~CSnapMgr() { Clear(); }

void CSnapMgr::SetRootWindow(UIWindow* wnd) {
    // The first root stays until it is removed or the manager is cleared, and a window already in
    // the graph as a member is not promoted.
    if (!wnd || !g_useSnapGroups || FindObject(wnd) || m_root) return;
    m_root = new SnapObject(this, wnd);
    m_objects.push_back(m_root);
}

void CSnapMgr::AddWindow(UIWindow* wnd) {
    if (!wnd || !g_useSnapGroups || IsRootWindow(wnd) || FindObject(wnd)) return;
    auto* object = new SnapObject(this, wnd);
    // Contact is judged from the present rectangle, so the window needs its position and size
    // before it is added.
    LinkAll(object);
    m_objects.push_back(object);
}

void CSnapMgr::LinkAll(SnapObject* object) {
    for (SnapObject* o : m_objects)
        if (o != object) object->Link(o, object->GetTouchingSide(o));
}

void CSnapMgr::RemoveWindow(UIWindow* wnd) {
    // Dropped before the object is deleted, so m_root never dangles and a new root can be set
    // later.
    if (IsRootWindow(wnd)) m_root = nullptr;
    SnapObject* object = FindObject(wnd);
    if (!object) return;
    m_objects.remove(object);
    // The neighbour lists hold raw pointers, so they have to let go of the object before the
    // delete.
    for (SnapObject* o : m_objects) o->Unlink(object);
    delete object;
}

void CSnapMgr::Clear() {
    // The list owns the SnapObjects, and m_root is just a second pointer to one of them. The
    // windows themselves are not deleted.
    for (SnapObject* o : m_objects) delete o;
    m_objects.clear();
    m_root = nullptr;
}

void CSnapMgr::ClearVisited() {
    for (SnapObject* o : m_objects) o->m_visited = 0;
}

SnapObject* CSnapMgr::FindObject(UIWindow* wnd) const {
    for (SnapObject* o : m_objects)
        if (o->m_window == wnd) return o;
    return nullptr;
}

bool CSnapMgr::IsLinked(UIWindow* wnd1, UIWindow* wnd2) {
    ClearVisited();
    SnapObject* a = FindObject(wnd1);
    SnapObject* b = FindObject(wnd2);
    return a && b && a->IsConnected(b);
}

bool CSnapMgr::IsLinkedToRoot(UIWindow* wnd) {
    if (!m_root || m_root->m_window == wnd) return false;
    ClearVisited();
    SnapObject* object = FindObject(wnd);
    return object && object->IsConnected(m_root);
}

// Membership is decided by links, not positions, and collected in full before callers move
// anything, so shifting one window can't drop another from the group halfway.
std::list<SnapObject*> CSnapMgr::LinkedToRoot() {
    std::list<SnapObject*> linked;
    for (SnapObject* o : m_objects)
        if (IsLinkedToRoot(o->m_window)) linked.push_back(o);
    return linked;
}

void CSnapMgr::BeginMove(UIWindow* rootWnd) {
    if (!IsRootWindow(rootWnd)) return;
    for (SnapObject* o : LinkedToRoot()) o->m_window->SaveOriginalPos();
}

void CSnapMgr::MoveGroup(UIWindow* rootWnd, int dx, int dy) {
    if (!IsRootWindow(rootWnd)) return;
    for (SnapObject* o : LinkedToRoot()) {
        o->m_window->MoveDelta(dx, dy);
        g_windowMgr.UpdateSnapRect(o->m_window);
    }
}

void CSnapMgr::GetGroupCorrection(UIWindow* rootWnd, int& dx, int& dy) {
    // dx and dy carry the drag in and the correction out, so the drag is saved before they are
    // zeroed.
    const int dragX = dx;
    const int dragY = dy;
    dx = dy = 0;
    if (!IsRootWindow(rootWnd)) return;
    for (SnapObject* o : LinkedToRoot()) {
        const Box was = RectOf(o->m_window);
        // A trial move: the window is placed at the dragged position, measured, and put back with
        // a plain store before the next one is tried.
        o->m_window->MoveDelta(dragX, dragY);
        int ox = 0, oy = 0;
        g_windowMgr.GetSnapOffset(o->m_window, ox, oy, true);
        SetPos(o->m_window, was.x, was.y);
        // The axes are kept apart: offsets (3, -8) and (-5, 2) from two windows give (-5, -8).
        KeepLarger(dx, ox);
        KeepLarger(dy, oy);
    }
}

void CSnapMgr::EndMove(UIWindow* wnd) {
    // wnd only decides whether anything happens. The relinking covers the whole graph, since a
    // group move can change contacts between other windows too.
    if (!FindObject(wnd)) return;
    // A window never links to itself (a zero-width one would touch its own side).
    for (SnapObject* r : m_objects)
        for (SnapObject* s : m_objects)
            if (r != s) r->Link(s, r->GetTouchingSide(s));
}

void CSnapMgr::MoveSnapGroup(UIWindow* wnd, int dx, int dy, int side) {
    ClearVisited();
    SnapObject* object = FindObject(wnd);
    if (!object) return;
    // The shift must come before the relinking. A window that shrank from 120 to 20 no longer
    // touches the one below, and relinking first would cut the link needed to pull that one up by
    // 100.
    object->MoveBySide(dx, dy, side);
    EndMove(wnd);
}

bool CSnapMgr::IsAboveRoot(UIWindow* wnd) const {
    const SnapObject* object = FindObject(wnd);
    // The walk starts at the root and goes up, so true means that the window is above the root.
    return m_root && object && m_root->IsAbove(object);
}

bool CSnapMgr::ReachesScreenTop(UIWindow* wnd) const {
    const SnapObject* object = FindObject(wnd);
    if (!object) return false;
    int top = 0;
    object->SumChainHeight(top, SNAP_TOP);
    const Box b = RectOf(wnd);
    // Holds when the column fills the space down from y = 0: a window at y = 120 with height 20
    // under a 120 high one gives 140 on both sides.
    return b.y + b.h == top;
}

bool CSnapMgr::ReachesScreenBottom(UIWindow* wnd) const {
    const SnapObject* object = FindObject(wnd);
    if (!object) return false;
    int bottom = 0;
    object->SumChainHeight(bottom, SNAP_BOTTOM);
    // With a UI height of 600, a window at y = 500 passes when it and the column below it add up
    // to 100.
    return RectOf(wnd).y + bottom == g_windowMgr.m_uiHeight;
}

void CSnapMgr::MoveRootWithGroup(UIWindow* rootWnd, int dx, int dy) {
    if (!IsRootWindow(rootWnd)) return;
    rootWnd->MoveDelta(dx, dy);
    g_windowMgr.UpdateSnapRect(rootWnd);
    MoveGroup(rootWnd, dx, dy);
    int cx = 0, cy = 0;
    for (SnapObject* o : LinkedToRoot()) {
        int ox = 0, oy = 0;
        g_windowMgr.GetSnapOffset(o->m_window, ox, oy, true);
        KeepLarger(cx, ox);
        KeepLarger(cy, oy);
    }
    rootWnd->MoveDelta(dx + cx, dy + cy);
    g_windowMgr.UpdateSnapRect(rootWnd);
}
