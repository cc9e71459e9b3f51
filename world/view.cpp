/*
 * Moves the game camera on logic ticks and draws the visible world on frames. A tick in OnProcess
 * takes the player's position as the destination, eases the live values toward their destinations,
 * adds the quake and rebuilds the matrices. Render uses the matrix of the latest tick: it has the
 * frustum sort quadtree leaves into fully and partly visible lists, draws from them and empties
 * them. The two sides meet in m_quakeFrame, which Render sets and ProcessQuake consumes. The
 * globals bring in cell marker settings and carry out sprite factors and the drawn cell range.
 */
#include "world/view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/os/clock.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "resource/attr_res.h"
#include "world/ground.h"
#include "world/model.h"
#include "world/object_places.h"
#include "world/world_seams.h"
#include "world/quad_tree.h"
#include "world/sky_box.h"
#include "world/world.h"

float g_camSpriteScaleY = 0.000009f;
float g_camSpriteScale = 0.000036f;
float g_viewDistanceBase = 300.0f;
int32_t g_isFixedCamera = 0;
int32_t g_cursorCellX = 0;
int32_t g_cursorCellY = 0;
uint32_t g_cursorCellColor = 0;
int32_t g_cursorCellHidden = 1;
int32_t g_markedCellMode = 0;
int32_t g_markedCellX = 0;
int32_t g_markedCellY = 0;
int32_t g_visibleCellMinX = 0;
int32_t g_visibleCellMinY = 0;
int32_t g_visibleCellMaxX = 0;
int32_t g_visibleCellMaxY = 0;

namespace {

constexpr uint32_t kMarkedCellColor = 0xFEFF0000u;

// Brings an angle into 0 up to but not including 360: -30 becomes 330. The second loop also
// catches a tiny negative angle whose sum rounds to exactly 360.
float Wrap360(float a) {
    while (a < 0.0f) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}

// The range is -180 up to but not including 180, so a difference of two yaws becomes the shorter
// signed turn: 350 becomes -10.
float WrapHalf(float a) {
    while (a < -180.0f) a += 360.0f;
    while (a >= 180.0f) a -= 360.0f;
    return a;
}

// (a random integer mod 5) - 2.
float Jitter() { return static_cast<float>(std::rand() % 5 - 2); }

}  // namespace

// ---- Frustum ----------------------------------------------------------------------

void ViewFrustum::Build(float a, float b, const matrix& view, CQuadTreeNode* root) {
    // View-space planes with normals pointing inward: a point is inside when Dot(n, p) + d is not
    // negative. With a = 2 the first keeps x <= z / 2; the last two keep z from 10 to 1500. The
    // side normals are not of unit length, which the box tests allow for because both sides of
    // their comparisons scale alike.
    const Plane local[6] = {{{-a, 0, 1}, 0}, {{a, 0, 1}, 0},   {{0, -b, 1}, 0},
                            {{0, b, 1}, 0},  {{0, 0, 1}, -10}, {{0, 0, -1}, 1500}};
    // A view-space point is p * M + t, so n . (p * M + t) + d equals (M * n) . p + n . t + d. The
    // world plane thus comes straight from the view matrix, without an inverse.
    const vector3d t{view.m[3][0], view.m[3][1], view.m[3][2]};
    for (int i = 0; i < 6; ++i) {
        const vector3d& n = local[i].n;
        vector3d w;
        w.x = view.m[0][0] * n.x + view.m[0][1] * n.y + view.m[0][2] * n.z;
        w.y = view.m[1][0] * n.x + view.m[1][1] * n.y + view.m[1][2] * n.z;
        w.z = view.m[2][0] * n.x + view.m[2][1] * n.y + view.m[2][2] * n.z;
        m_planes[i] = {w, Dot(n, t) + local[i].d};
        m_normals[i] = w;
    }
    if (!root || root->IsLeaf()) return;
    if (SameWalk(root)) {
        m_fullLeaves.insert(m_fullLeaves.end(), m_walk.full.begin(), m_walk.full.end());
        m_partLeaves.insert(m_partLeaves.end(), m_walk.part.begin(), m_walk.part.end());
        return;
    }
    // Read before the walk, so a box change made during it leaves the stored revision behind and
    // the next Build walks again.
    const uint32_t revision = CQuadTreeNode::BoxRevision();
    const size_t fullBefore = m_fullLeaves.size(), partBefore = m_partLeaves.size();
    for (CQuadTreeNode* child : root->m_child) {
        const int r = ClassifyBox(*child);
        if (r != OUTSIDE) CollectLeaves(child, 1, r == INSIDE);
    }
    std::copy(std::begin(m_planes), std::end(m_planes), m_walk.planes);
    m_walk.root = root;
    m_walk.revision = revision;
    // The lists are appended to and may already hold leaves, so only the part this walk added is
    // kept.
    m_walk.full.assign(m_fullLeaves.begin() + static_cast<std::ptrdiff_t>(fullBefore), m_fullLeaves.end());
    m_walk.part.assign(m_partLeaves.begin() + static_cast<std::ptrdiff_t>(partBefore), m_partLeaves.end());
}

// The stored lists hold raw node pointers, so reuse depends on the revision moving when nodes are
// deleted. The planes are compared bit for bit; the slightest camera movement leads to a new walk.
bool ViewFrustum::SameWalk(const CQuadTreeNode* root) const {
    return m_walk.root == root && m_walk.revision == CQuadTreeNode::BoxRevision() &&
           std::memcmp(m_walk.planes, m_planes, sizeof m_planes) == 0;
}

// Once a box is wholly inside, everything below it is taken without further tests. Depth counts
// from 1 at the root's children.
void ViewFrustum::CollectLeaves(CQuadTreeNode* node, int depth, bool inside) {
    if (depth >= CQuadTreeNode::kLeafDepth || node->IsLeaf()) {
        (inside ? m_fullLeaves : m_partLeaves).push_back(node);
        return;
    }
    for (CQuadTreeNode* child : node->m_child) {
        if (inside) {
            CollectLeaves(child, depth + 1, true);
            continue;
        }
        const int r = ClassifyBox(*child);
        if (r != OUTSIDE) CollectLeaves(child, depth + 1, r == INSIDE);
    }
}

// r is the box's reach along the normal and s the scaled distance of its centre. For a plane z >=
// 10 and a half depth of 5, a centre at z = 20 gives s = 10, inside; z = 12 gives 2, straddling; z
// = 5 gives -5, outside. A box that only touches a plane from outside therefore counts as outside.
int ViewFrustum::ClassifyBox(const CQuadTreeNode& node) const {
    bool straddling = false;
    const vector3d centre{node.m_centerX, node.m_centerY, node.m_centerZ};
    for (const Plane& p : m_planes) {
        const float r =
            std::fabs(p.n.x * node.m_halfX) + std::fabs(p.n.y * node.m_halfY) + std::fabs(p.n.z * node.m_halfZ);
        const float s = Dot(p.n, centre) + p.d;
        if (s > r) continue;
        if (s <= -r) return OUTSIDE;
        straddling = true;
    }
    return straddling ? STRADDLING : INSIDE;
}

// The same test as ClassifyBox, with the reach summed over the box's own three axes.
int ViewFrustum::ClassifyOrientedBox(const box3d& box) const {
    bool straddling = false;
    for (const Plane& p : m_planes) {
        float r = 0.0f;
        for (int i = 0; i < 3; ++i) r += std::fabs(Dot(p.n, box.axis[i]) * box.extent[i]);
        const float s = Dot(p.n, box.center) + p.d;
        if (s > r) continue;
        if (s <= -r) return OUTSIDE;
        straddling = true;
    }
    return straddling ? STRADDLING : INSIDE;
}

// Leaves m_walk alone, so a camera at rest can still reuse its leaves in the next Build.
void ViewFrustum::ClearLists() {
    m_fullLeaves.clear();
    m_partLeaves.clear();
}

// ---- Camera -----------------------------------------------------------------------

CView::CView(CWorld* world) : m_world(world) { Reset(); }

// Defined where CSkyBox is complete, as the unique_ptr member needs that to delete it.
CView::~CView() = default;

// Live and destination values are set together so that no easing from the old position follows.
// The eye and matrices change only at the next UpdateViewMatrix, and a running quake is not
// stopped.
void CView::Reset() {
    m_yaw = m_yawDest = 0.0f;
    m_distance = m_distanceDest = 300.0f;
    m_latitude = m_latitudeDest = -45.0f;
    m_at = m_atDest = vector3d{};
    m_up = {0.0f, 1.0f, 0.0f};
}

void CView::StartQuake(int kind, int durationCode, float swayAmp, float distanceAmp, float latitudeAmp) {
    m_quakeKind = kind;
    m_quakeStart = tol::os::timeGetTime();
    SetQuakeVector(swayAmp, distanceAmp, latitudeAmp);
    m_quakeDuration = durationCode == 0 ? 650u : durationCode == 1 ? 200u : static_cast<uint32_t>(durationCode);
    // Working copies whose signs ProcessQuake flips at each step; m_quakeAmp keeps the values as
    // given.
    m_quakeOffset[0] = swayAmp;
    m_quakeOffset[1] = distanceAmp;
    m_quakeOffset[2] = latitudeAmp;
}

void CView::SetQuakeVector(float swayAmp, float distanceAmp, float latitudeAmp) {
    m_quakeAmp[0] = swayAmp;
    m_quakeAmp[1] = distanceAmp;
    m_quakeAmp[2] = latitudeAmp;
}

vector3d CView::GetViewVector() const {
    vector3d v = m_at - m_eye;
    v.Normalize();
    return v;
}

void CView::OnProcess() {
    // Without a player (a load that stopped at an error) the camera stays where it is.
    if (m_world && m_world->m_player)
        m_atDest =
            CallSeamOr(GetWorldActorSeam().position, m_atDest, static_cast<const CGameObject*>(m_world->m_player));
    // The quake comes after the easing and displaces the live values, so the easing of later ticks
    // pulls them back. The matrix comes last to include both.
    ProcessCamera();
    ProcessQuake();
    UpdateViewMatrix();
}

void CView::ProcessCamera() {
    m_yawDest = Wrap360(m_yawDest);
    // Goes a tenth of the shorter way: from 350 to 10 the difference -340 wraps to 20, so the yaw
    // moves to 352 instead of turning back through 180.
    m_yaw = Wrap360(m_yaw + WrapHalf(m_yawDest - m_yaw) / 10.0f);
    m_latitude += (m_latitudeDest - m_latitude) / 10.0f;
    m_distance += (m_distanceDest - m_distance) / 10.0f;
    if (g_isFixedCamera) {
        // Only the look-at point jumps; yaw, latitude and distance still ease.
        m_at = m_atDest;
    } else {
        m_at.x += (m_atDest.x - m_at.x) / 10.0f;
        m_at.y += (m_atDest.y - m_at.y) / 10.0f;
        m_at.z += (m_atDest.z - m_at.z) / 10.0f;
    }

    // Truncated to whole degrees for the tables, so a latitude of -44.9 counts as 44.
    const int degrees = static_cast<int>(-m_latitude);
    const float s = SinTable(degrees), c = CosTable(degrees);
    const float f = g_renderer && g_renderer->GetYFactor() != 0.0f ? g_renderer->GetYFactor() : 1.0f;
    // A latitude of 0 or 90 would divide by zero; the factor keeps its last value.
    if (c != 0.0f) g_spriteScaleX = g_spriteBaseScale * (s / c) / f;
    if (s != 0.0f) g_spriteScaleY = g_spriteBaseScale * (c / s) / f;
    if (m_distance != 0.0f) {
        // At latitude -45 and distance 300 both ratios are 1, which gives the starting values of
        // the two globals. At distance 600 both factors halve.
        g_camSpriteScaleY = (s / SinTable(45)) * 0.000009f * (g_viewDistanceBase / m_distance);
        g_camSpriteScale = (g_viewDistanceBase / m_distance) * 0.000036f;
    }
}

void CView::ProcessQuake() {
    if (m_quakeKind == 0) return;
    // Tested before the frame flag, so a quake runs out on time even when no frames are drawn. Its
    // end snaps to the destinations, which also cuts short any easing under way; the yaw is left
    // out because the quake never changes it.
    if (tol::os::TimeDiff(tol::os::timeGetTime(), m_quakeStart + m_quakeDuration) >= 0) {
        m_quakeKind = 0;
        m_at = m_atDest;
        m_distance = m_distanceDest;
        m_latitude = m_latitudeDest;
        return;
    }
    if (!m_quakeFrame) return;
    m_quakeFrame = false;
    const int yaw = static_cast<int>(m_yaw);
    // Sways sideways to the view: at yaw 0 the push goes wholly into x, at yaw 90 into -z.
    m_at.x += CosTable(yaw) * (Jitter() / 10.0f + m_quakeOffset[0]);
    m_at.z -= SinTable(yaw) * (Jitter() / 10.0f + m_quakeOffset[0]);
    // The flipped sign makes the next step push back, so apart from the jitter two steps cancel
    // out.
    m_quakeOffset[0] = -m_quakeOffset[0];
    m_distance += Jitter() / 10.0f + m_quakeOffset[1];
    m_quakeOffset[1] = -m_quakeOffset[1];
    m_latitude += Jitter() / 15.0f + m_quakeOffset[2];
    m_quakeOffset[2] = -m_quakeOffset[2];
}

void CView::UpdateViewMatrix() {
    matrix r;
    r.MakeRotationX(DegToRad(m_latitude));
    r.RotateY(DegToRad(m_yaw));
    // Pitch and then yaw turn the backward offset, which puts the eye m_distance away from the
    // look-at point.
    m_eye = m_at + r.TransformDirection(vector3d{0.0f, 0.0f, -m_distance});
    // y grows downward: the eye never drops below the ground surface.
    if (m_world && m_world->m_attr) {
        const float h = m_world->m_attr->GetHeight(m_eye.x, m_eye.z);
        // A surface at -5 lifts an eye at 3 to -5. The look-at point and latitude stay, so the
        // view becomes flatter.
        if (h < m_eye.y) m_eye.y = h;
    }
    m_viewMatrix.MakeLookAt(m_eye, m_at, m_up);
    MatrixInverse(&m_invViewMatrix, &m_viewMatrix);
    if (g_renderer) g_renderer->SetCamera(m_eye, m_at, m_up);
}

void CView::Render() {
    // Set ahead of the early return, so the quake can go on stepping when there is nothing to draw
    // with.
    m_quakeFrame = true;
    CRenderer* r = g_renderer;
    if (!r || !m_world) return;
    m_frustum.Build(r->m_wideAngleX, r->m_wideAngleY, m_viewMatrix, &m_world->m_quadTree);
    // Starts inverted: if no cells are drawn, the published minimum of 999 lies above the maximum
    // of 0.
    int minX = 999, minY = 999, maxX = 0, maxY = 0;
    C3dGround15* ground = m_world->m_ground;
    const uint32_t frame = r->m_frameCounter;
    const auto drawCells = [&](const CQuadTreeNode* leaf, int clip) {
        if (!ground) return;
        ground->RenderCells(m_viewMatrix,
                            CellRange{leaf->m_groundX0, leaf->m_groundY0, leaf->m_groundX1, leaf->m_groundY1}, clip);
        minX = std::min(minX, leaf->m_groundX0), minY = std::min(minY, leaf->m_groundY0);
        maxX = std::max(maxX, leaf->m_groundX1), maxY = std::max(maxY, leaf->m_groundY1);
    };
    // Partly visible leaves go first. A model can stand in several leaves, and one that straddles
    // a plane must be drawn here with clipping; the frame stamp then keeps the second loop from
    // drawing it again unclipped.
    for (const CQuadTreeNode* leaf : m_frustum.m_partLeaves) {
        for (C3dModelInstance* model : leaf->m_models) {
            if (model->m_lastDrawnFrame == frame) continue;
            const int where = m_frustum.ClassifyOrientedBox(model->m_obb);
            model->AdvanceAnimation();
            if (where != ViewFrustum::OUTSIDE) model->Render(m_viewMatrix, where == ViewFrustum::STRADDLING ? 1 : 0);
            model->m_lastDrawnFrame = frame;
        }
        drawCells(leaf, 1);
    }
    for (const CQuadTreeNode* leaf : m_frustum.m_fullLeaves) {
        for (C3dModelInstance* model : leaf->m_models) {
            if (model->m_lastDrawnFrame == frame) continue;
            model->Render(m_viewMatrix, 0);
            model->m_lastDrawnFrame = frame;
        }
        drawCells(leaf, 0);
    }
    g_visibleCellMinX = minX, g_visibleCellMinY = minY;
    g_visibleCellMaxX = maxX, g_visibleCellMaxY = maxY;
    if (ground) {
        if (!g_cursorCellHidden) ground->DrawCellMarker(m_viewMatrix, g_cursorCellX, g_cursorCellY, g_cursorCellColor);
        // A marked cell with an x or y of 0 is not drawn.
        if (g_markedCellMode && g_markedCellX && g_markedCellY)
            ground->DrawCellMarker(m_viewMatrix, g_markedCellX, g_markedCellY, kMarkedCellColor);
    }
    const ObjectList& objects = m_world->m_gameObjectList;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        FetchAhead(it, objects.end());
        (*it)->Render(m_viewMatrix);
    }
    r->m_viewDirection = GetViewVector();
    // Build appends to these lists, so leaving them filled would draw the same leaves' cells again
    // in the next frame.
    m_frustum.ClearLists();
    if (ground) ground->EndFrame(m_viewMatrix);
}
