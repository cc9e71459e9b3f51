// The camera of the game mode (CView): a look-at point that follows the player,
// orbited at a yaw, a latitude and a distance that ease toward their destinations each
// logic tick, with a timed screen quake and an eye kept above the ground. Each drawn
// frame it collects the visible quadtree leaves and draws, in this order, their models,
// their ground cells, the cursor and marked cell markers and every game object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/math/math3d.h"

class CQuadTreeNode;
class CSkyBox;
class CWorld;

// Written each tick for the sprite drawing of actors and effects. The tangent and
// cotangent factors are the renderer's sprite scales (g_spriteScaleX, g_spriteScaleY),
// which its screen-size set-up starts from the same base.
extern float g_camSpriteScaleY;
extern float g_camSpriteScale;

// The game mode's camera values and cell markers, read here.
extern float g_viewDistanceBase;  // 300.0
extern int32_t g_isFixedCamera;
extern int32_t g_cursorCellX;
extern int32_t g_cursorCellY;
extern uint32_t g_cursorCellColor;
extern int32_t g_cursorCellHidden;
extern int32_t g_markedCellMode;
extern int32_t g_markedCellX;
extern int32_t g_markedCellY;
// The ground cells drawn in the last frame, for the game mode.
extern int32_t g_visibleCellMinX;
extern int32_t g_visibleCellMinY;
extern int32_t g_visibleCellMaxX;
extern int32_t g_visibleCellMaxY;

class ViewFrustum {
public:
    enum : int { OUTSIDE = 0, INSIDE = 1, STRADDLING = 2 };

    struct Plane {
        vector3d n;
        float d = 0.0f;
    };

    // The six planes in world space, then the visible leaves below the root's children.
    void Build(float slopeX, float slopeY, const matrix& view, CQuadTreeNode* root);
    void CollectLeaves(CQuadTreeNode* node, int depth, bool inside);
    int ClassifyBox(const CQuadTreeNode& node) const;
    int ClassifyOrientedBox(const box3d& box) const;
    void ClearLists();

    std::vector<CQuadTreeNode*> m_fullLeaves;
    std::vector<CQuadTreeNode*> m_partLeaves;
    Plane m_planes[6];
    vector3d m_normals[6];

private:
    // The leaves the last walk found, kept while the planes and the tree stay as they
    // were: a camera at rest finds the same ones every frame.
    struct Walk {
        Plane planes[6];
        const CQuadTreeNode* root = nullptr;
        uint32_t revision = 0;
        std::vector<CQuadTreeNode*> full, part;
    };
    bool SameWalk(const CQuadTreeNode* root) const;
    Walk m_walk;
};

class CView {
public:
    explicit CView(CWorld* world = nullptr);
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    virtual void Reset();
    virtual void OnExitView() {}
    virtual void Render();
    // Follows the player (while there is one), eases, quakes and rebuilds the matrix.
    virtual void OnProcess();

    void RotateYaw(float degrees) { m_yawDest += degrees; }
    // Nothing calls these two.
    void AddLatitude(float degrees) { m_latitudeDest += degrees; }
    void AddDistance(float d) { m_distanceDest += d; }
    // duration code 0: 650 ms, 1: 200 ms, otherwise the code in ms.
    void StartQuake(int kind, int durationCode, float swayAmp, float distanceAmp, float latitudeAmp);
    void SetQuakeVector(float swayAmp, float distanceAmp, float latitudeAmp);
    // Normalised look-at point - eye.
    vector3d GetViewVector() const;

    void ProcessCamera();
    void ProcessQuake();
    void UpdateViewMatrix();

    float m_quakeAmp[3] = {0, 0, 0};
    int32_t m_quakeKind = 0;
    uint32_t m_quakeStart = 0;
    uint32_t m_quakeDuration = 0;
    vector3d m_at;
    float m_latitude = -45.0f;
    float m_yaw = 0.0f;
    float m_distance = 300.0f;
    vector3d m_atDest;
    float m_latitudeDest = -45.0f;
    float m_yawDest = 0.0f;
    float m_distanceDest = 300.0f;
    vector3d m_eye;
    vector3d m_up{0.0f, 1.0f, 0.0f};
    matrix m_viewMatrix = g_identityMatrix;
    matrix m_invViewMatrix = g_identityMatrix;
    ViewFrustum m_frustum;
    CWorld* m_world = nullptr;
    std::unique_ptr<CSkyBox> m_sky;  // nothing makes one

private:
    float m_quakeOffset[3] = {0, 0, 0};
    bool m_quakeFrame = false;  // one quake step per drawn frame
};
