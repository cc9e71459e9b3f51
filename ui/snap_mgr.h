// Window snapping. SnapRect is the edge record of one rectangle and the test that pulls
// a moving rectangle's edges onto a fixed one's (10 pixels either way). The snap manager
// (g_snapMgr) keeps a graph of SnapObjects, one per participating frame window, linked
// side by side where windows touch: the windows connected to the root (the basic
// information window) move with it, and when a foldable window changes its height the
// windows stacked on it are shifted so they stay attached.
//
// Takes: a window's rectangle and drag origin (UIWindow::SaveOriginalPos,
// UIWindow::MoveDelta) and the window manager's snap rectangles, edge offsets and UI
// height (UIWindowMgr::UpdateSnapRect, UIWindowMgr::GetSnapOffset). The window
// manager calls the groups and the edge test directly.
#pragma once

#include <cstdint>
#include <list>

class UIWindow;

// Sides, and the side that faces each.
enum : int { SNAP_LEFT = 0, SNAP_TOP = 1, SNAP_RIGHT = 2, SNAP_BOTTOM = 3 };
inline constexpr int kOppositeSide[4] = {SNAP_RIGHT, SNAP_BOTTOM, SNAP_LEFT, SNAP_TOP};
// Edges this close (either way, the distance included) snap together.
inline constexpr int kSnapDistance = 10;

// Snap groups are on; nothing turns them off.
extern uint8_t g_useSnapGroups;

struct SnapRect {
    // An edge's position and the closed range of the other axis it covers.
    struct Edge {
        int32_t pos = 0, from = 0, to = 0;
    };

    SnapRect() = default;
    SnapRect(int x, int y, int w, int h) { Set(x, y, w, h); }
    void Set(int x, int y, int w, int h);
    // Left with right and top with bottom: the screen's rectangle turned inside out, so
    // that its inner edges face a window's outer edges.
    void Mirror();
    // The offset that snaps moving onto this rectangle; (0, 0) when nothing is near.
    void GetSnapOffset(const SnapRect& moving, int& dx, int& dy) const;
    static bool Overlaps(int from1, int to1, int from2, int to2) { return from1 <= to2 && from2 <= to1; }

    Edge left, right, top, bottom;
};

// The edge test on (x, y, w, h) arrays, the shape the window manager keeps its
// rectangles in; mirrored turns fixed inside out first.
void GetEdgeSnapOffset(const int fixed[4], bool mirrored, const int moving[4], int& dx, int& dy);

class CSnapMgr;

class SnapObject {
public:
    SnapObject(CSnapMgr* owner, UIWindow* window) : m_owner(owner), m_window(window) {}
    virtual ~SnapObject() = default;
    SnapObject(const SnapObject&) = delete;
    SnapObject& operator=(const SnapObject&) = delete;

    // The side of this window that other touches exactly (edges equal, the other
    // axis's closed ranges overlapping), tested left, right, top, bottom; -1 for none.
    int GetTouchingSide(const SnapObject* other) const;
    // Drops every link between the two, then links them on side (-1: only drops).
    void Link(SnapObject* other, int side);
    void Unlink(SnapObject* other);
    // One side's list only, the other object's lists untouched.
    void AddNeighbor(int side, SnapObject* other);
    // Graph searches over all four sides with the visited marks; callers clear them
    // first. IsConnected: target is another object reachable from this one.
    bool IsConnected(SnapObject* target);
    bool IsReachable(SnapObject* target);
    // other is reached from this object by top links, one step or more (or self too).
    bool IsAbove(const SnapObject* other) const;
    bool IsAboveOrSelf(const SnapObject* other) const { return other == this || IsAbove(other); }
    // This window's height plus those of the column on side, following the last
    // neighbour of at least 1 pixel height at each step.
    void SumChainHeight(int& sum, int side) const;
    // The shift after this window's height changed by dy (Algorithms of the fold shift).
    void MoveBySide(int dx, int dy, int side);
    void MoveChain(int dx, int dy, int side);

    UIWindow* GetWindow() const { return m_window; }
    const std::list<SnapObject*>& GetNeighbors(int side) const { return m_neighbors[side]; }

private:
    friend class CSnapMgr;

    void MoveBy(int dx, int dy);

    CSnapMgr* m_owner;
    UIWindow* m_window;
    std::list<SnapObject*> m_neighbors[4];
    int32_t m_visited = 0;
};

class CSnapMgr {
public:
    CSnapMgr() = default;
    virtual ~CSnapMgr();
    CSnapMgr(const CSnapMgr&) = delete;
    CSnapMgr& operator=(const CSnapMgr&) = delete;

    // The window factory: the basic information window as root (no links yet), the
    // members linked to every object they touch.
    void SetRootWindow(UIWindow* wnd);
    void AddWindow(UIWindow* wnd);
    void LinkAll(SnapObject* object);
    // The manager's delete queue: the object goes, and every link to it.
    void RemoveWindow(UIWindow* wnd);
    // Every map exit and program end.
    void Clear();

    bool HasWindow(UIWindow* wnd) const { return FindObject(wnd) != nullptr; }
    bool IsRootWindow(UIWindow* wnd) const { return m_root && m_root->m_window == wnd; }
    bool IsLinked(UIWindow* wnd1, UIWindow* wnd2);
    bool IsLinkedToRoot(UIWindow* wnd);

    // Dragging the root: the windows linked to it remember where they were, and follow
    // by the same offset; GetGroupCorrection takes the drag offset in (dx, dy) and gives
    // back the largest snap offset of the group per axis.
    void BeginMove(UIWindow* rootWnd);
    void MoveGroup(UIWindow* rootWnd, int dx, int dy);
    void GetGroupCorrection(UIWindow* rootWnd, int& dx, int& dy);
    // Relinks every pair of objects as they touch now.
    void EndMove(UIWindow* wnd);
    // A foldable window's height changed by dy: the fold shift, then relinking.
    void MoveSnapGroup(UIWindow* wnd, int dx, int dy, int side);

    // Nothing in the client calls these.
    bool IsAboveRoot(UIWindow* wnd) const;
    bool ReachesScreenTop(UIWindow* wnd) const;
    bool ReachesScreenBottom(UIWindow* wnd) const;
    // Moves the root and its group by (dx, dy), then the root once more by the largest
    // snap offset of the group per axis.
    void MoveRootWithGroup(UIWindow* rootWnd, int dx, int dy);

    void ClearVisited();
    SnapObject* FindObject(UIWindow* wnd) const;
    SnapObject* GetRoot() const { return m_root; }
    const std::list<SnapObject*>& GetObjects() const { return m_objects; }

private:
    // The objects other than the root that are connected to it.
    std::list<SnapObject*> LinkedToRoot();

    SnapObject* m_root = nullptr;
    std::list<SnapObject*> m_objects;
};

extern CSnapMgr g_snapMgr;
