// The renderer (g_renderer). Every drawing caller borrows render records from its
// per-frame pools, fills them and submits them with flags that pick one of its
// lists; CRenderer::DrawScene draws the lists in one fixed pass order with the render
// and texture-stage states each pass needs, then empties them. The renderer also
// keeps the sprite atlases, vertex fog, the screenshots and the game mode's screen
// overlays (the screen wave, the team score and the grade notice).
//
// Made by C3dDevice::CreateRenderer, which gives it the screen format, the device and
// the screen size with its projection constants.
//
// The overlays take the session's effect switch and battle-map flag and the
// rank-font sprites from above (render_seams.h).
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gfx/gfx.h"
#include "render/math/math3d.h"
#include "render/render_record.h"
#include "render/sprite_atlas.h"

class CTexture;
struct SpriteImageRef;

// ---- Fog settings (the game mode sets them when a map starts) -------------------

extern float g_fogStart;  // fractions of the depth range 10..1500
extern float g_fogEnd;
extern uint32_t g_fogColor;
extern float g_fogDensity;
extern uint32_t g_fogMode;  // FOG_LINEAR after CRenderer::EnableFog
extern int32_t g_rangeFogEnable;

// The fog factor of a vertex of that rhw, as a specular word (alpha only).
uint32_t GetFogSpecular(float rhw);

// ---- Screen overlays ------------------------------------------------------------

// The screen wave: remaining strength, mode 0/1 (tearing) or 2 (sine), phase.
extern int32_t g_screenWaveCount;
extern uint8_t g_screenWaveMode;
extern int16_t g_screenWavePhase;
// Battle-map team scores from the zone server; a negative value hides them.
extern int32_t g_teamScoreA;
extern int32_t g_teamScoreB;

// A 32-bit picture stamped into a screenshot's bottom-right corner.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;  // 0xAARRGGBB, top row first
};

// True when the device's present states discard every fragment of a record whose
// vertices all have diffuse alpha 0, whatever its texture: the alpha test passes only an
// alpha above 0, and each texture stage that runs keeps the alpha at 0 (takes the
// diffuse or the result so far, or multiplies by it). Such a record writes no colour,
// depth or stencil, so it is not drawn.
bool ZeroAlphaIsDiscarded(const tol::gfx::Device& device);
// Every vertex of the record has diffuse alpha 0.
bool AllVertexAlphaZero(const RPFace& rp);

// The lists a record can be submitted to.
enum RenderList : int {
    RL_NONE = -1,
    RL_OPAQUE,
    RL_GROUND,
    RL_GROUND_LM,
    RL_ALPHA_ZWRITE,
    RL_ALPHA,
    RL_ALPHA_OVERLAY,
    RL_ADD_ZWRITE,
    RL_ADD,
    RL_ADD_OVERLAY,
    RL_BLEND,
    RL_LIGHTMAP0,
    RL_LIGHTMAP1,
};
// The list AddRP puts a record of these flags in.
inline RenderList RenderListOfFlags(uint32_t flags) {
    if (!(flags & RP_TRANSPARENT)) {
        if (flags & RP_GROUND) return RL_GROUND;
        if (flags & RP_GROUND_LM) return RL_GROUND_LM;
        return RL_OPAQUE;
    }
    if (flags & RP_BLEND) return RL_BLEND;
    if (flags & RP_ADDITIVE) {
        if (flags & RP_ZWRITE) return RL_ADD_ZWRITE;
        if (flags & RP_NODEPTH) return RL_ADD_OVERLAY;
        return RL_ADD;
    }
    if (flags & RP_ZWRITE) return RL_ALPHA_ZWRITE;
    if (flags & RP_NODEPTH) return RL_ALPHA_OVERLAY;
    return RL_ALPHA;
}

class CRenderer {
public:
    CRenderer();
    ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // ---- Set-up and projection
    void SetScreenFormat(int code) { m_screenFormat = code; }
    void SetSize(int width, int height);
    // Inline: every actor projects its position and its shadow's each frame.
    void ProjectPoint(const vector3d& point, const matrix& view, float* x, float* y, float* rhw) const {
        ProjectPoint(point, view, x, y, rhw, nullptr);
    }
    // The same, handing back the point's view-space depth as well where viewZ is given.
    void ProjectPoint(const vector3d& point, const matrix& view, float* x, float* y, float* rhw, float* viewZ) const {
        const vector3d p = view.TransformPoint(point);
        const float r = 1.0f / p.z;
        *rhw = r;
        *x = r * p.x * m_projectionX + m_halfWidthF;
        *y = r * p.y * m_projectionY + m_halfHeightF;
        if (viewZ) *viewZ = p.z;
    }
    void ProjectVertex(const vector3d& point, const matrix& view, tlvertex3d* out) const;
    void GetPickRay(float x, float y, const vector3d& eye, const matrix& camera, ray3d* out) const;
    float GetProjectedScale(float x) const { return m_projectionX * x / 7.0f; }
    float GetXFactor() const { return m_xFactor; }
    float GetYFactor() const { return m_yFactor; }

    // ---- Records
    RPFace* BorrowRP();
    RPQuadFace* BorrowQuadRP() { return m_rpQuadPool.Borrow(); }
    RPLmQuadFace* BorrowLmQuadRP();
    // n vertices valid until the end of the frame; they never move.
    tlvertex3d* BorrowVerts(int n);
    // Between frames: gives back the records, vertices and list room a busy map grew.
    void ReleaseFramePools();
    void AddRP(RPFace* rp, uint32_t flags);
    void AddTriangleRP(RPTriangle* triangle, uint32_t flags);
    // pass 0 or 1; any other pass adds nothing.
    void AddLightmapRP(RPLmQuadFace* rp, int pass);
    void EndFrame();

    // ---- The frame
    void Clear(bool withColour);
    void ClearBackground();
    bool DrawScene();
    void RenderLists();
    void Flip(bool wait);
    // The caller unlocks (UnlockRenderTarget). rect null: the whole target; an empty
    // rect only learns the address and pitch (nothing is read back).
    bool LockRenderTarget(const tol::gfx::Rect* rect = nullptr);
    void UnlockRenderTarget();
    void SaveBackBuffer();
    void RestoreBackBuffer();
    void SetCamera(const vector3d& eye, const vector3d& target, const vector3d& up);
    void SetLight(const vector3d& direction, const vector3d& diffuse, const vector3d& ambient);
    void EnableFog(bool on);
    void ApplyFog();
    void SetTextureStageSetup(int type);

    // ---- Sprite atlases (sprite_atlas.cpp)
    // uv: left u, top v, right u, bottom v.
    CTexture* FindSpriteTexture(const SpriteImageRef& image, const uint32_t* palette, float* uv);
    CTexture* AddSpriteTexture(const SpriteImageRef& image, const uint32_t* palette, float* uv);
    void PurgeSpriteTextures();
    void ReleaseSpriteTextures();
    void CreateTexturePool();
    void DestroyTexturePool();

    // ---- Back buffer (screenshot.cpp)
    bool SaveScreenShotBmp(const char* path, const ScreenPicture* overlay);
    bool SaveScreenShotJpg(const char* path, const ScreenPicture* overlay);
    // The screen as 24-bit BGR rows of rowBytes each (bottomUp: the last row first), for
    // pictures in formats of their own.
    bool WriteScreenRows(bool bottomUp, size_t rowBytes, const ScreenPicture* overlay, std::vector<uint8_t>& out);

    // ---- Game-mode overlays (screen_effects.cpp)
    void DrawScreenEffects();
    void DrawTeamScore();
    void DrawGameGradeNotice();
    void DrawGameGradeNotice(const std::tm& localTime);
    void DrawScreenWave();

    // Screen projection and size (SetSize).
    float m_projectionX = 0, m_projectionY = 0;  // focal length in pixels of a 15 degree field of view
    float m_wideAngleX = 0, m_wideAngleY = 0;    // (h / w) * tan 82.5, tan 82.5
    float m_aspect = 0;                          // h / w
    float m_xFactor = 0, m_yFactor = 0;          // w / 640, h / 480
    float m_halfWidthF = 0, m_halfHeightF = 0;
    int m_halfWidth = 0, m_halfHeight = 0;
    int m_width = 0, m_height = 0;

    uint32_t m_frameCounter = 0;
    // Normalised look-at - eye of the camera, set as each frame's scene is drawn.
    vector3d m_viewDirection;
    uint32_t m_lockedBitCount = 0;
    uint32_t m_fpsFrameCount = 0;
    uint32_t m_fpsStartTime = 0;
    bool m_fogOn = false;
    bool m_fogChanged = false;
    bool m_vertexFogCapable = false;
    // Guard band: left, right, top, bottom.
    float m_guardBandLeft = 0, m_guardBandRight = 0, m_guardBandTop = 0, m_guardBandBottom = 0;
    uint32_t m_bgColor = 0xFF000000u;
    tol::gfx::Device* m_device = nullptr;
    int m_frameWidth = 0, m_frameHeight = 0;
    int m_screenFormat = 0;
    uint8_t* m_lockedBits = nullptr;
    int32_t m_lockedPitch = 0;

    // Pools and lists.
    RPPool<RPFace> m_rpPool;
    RPPool<RPQuadFace> m_rpQuadPool;
    RPPool<RPLmQuadFace> m_rpLmQuadPool;
    FrameVertexBuffer m_vertBuffer;

    using KeyedList = std::vector<std::pair<float, RPFace*>>;
    std::vector<RPFace*> m_opaqueList;
    std::vector<RPFace*> m_groundList;
    std::vector<RPFace*> m_groundLmList;
    KeyedList m_alphaZWriteList;
    KeyedList m_alphaList;
    KeyedList m_alphaOverlayList;
    KeyedList m_addZWriteList;
    KeyedList m_addList;
    KeyedList m_addOverlayList;
    std::vector<RPFace*> m_blendList;
    std::vector<RPLmQuadFace*> m_lmList[2];

    // Atlases by size class; [kAtlasClassCount] holds the images too large for a cell.
    std::vector<CSpriteAtlas> m_atlases[kAtlasClassCount + 1];
    std::vector<CTexture*> m_texturePool;

    // The game-grade notice: 0 idle, 1 fading in, 2 fading out; alpha 0..220.
    uint8_t m_gradeNoticePhase = 0;
    int32_t m_gradeNoticeAlpha = 0;

private:
    void DrawRP(const RPFace* rp);
    void DrawLmRP(const RPLmQuadFace* rp);
    void DrawFaceList(const std::vector<RPFace*>& list, bool sortByTexture);
    void DrawKeyedList(const KeyedList& list, bool sorted);
    void DrawLightmapList(const std::vector<RPLmQuadFace*>& list);
    void SortItems();
    void DrawSortedItems();
    void BindTexture(uint32_t stage, const CTexture* texture);
    void SetRS(tol::gfx::RenderStateType state, uint32_t value);
    void SetTSS(uint32_t stage, tol::gfx::TextureStageStateType type, uint32_t value);
    CSpriteAtlas* NewAtlas(int cls, const SpriteImageRef& image);
    void IndexSpriteCells();
    void NewAtlasGeneration();
    // The time a sprite lookup stamps on its cell: read once a frame, and afresh by
    // each add and purge, which age cells against it. A frame's lookups fall within a
    // few milliseconds of each other; reading the clock for each of them was a tenth of
    // the actors' frame.
    uint32_t SpriteClock(bool fresh);

    // A record with the integer key it is sorted by; kept between frames so sorting
    // allocates nothing.
    struct SortItem {
        uint64_t key;
        const void* record;
    };
    std::vector<SortItem> m_sortItems, m_sortScratch;
    SpriteCellIndex m_cellIndex;
    // Changes whenever an atlas is made or dropped: the pointers an index entry keeps
    // hold only while it has not changed since they were stamped.
    uint32_t m_atlasGeneration = 1;
    uint32_t m_spriteClock = 0;
    uint32_t m_spriteClockFrame = ~0u;
    // What the lookup last gave for an image and palette, by a few bits of their
    // addresses: good while no atlas was made or dropped and no cell taken over or
    // indexed again since (m_spriteFoundStamp moves on with each), so the cell is the
    // first in walk order still.
    struct SpriteFound {
        const void* image = nullptr;
        const uint32_t* palette = nullptr;
        int width = 0, height = 0;
        uint32_t stamp = 0;
        CSpriteCell* cell = nullptr;
        CSpriteAtlas* atlas = nullptr;
        CTexture* texture = nullptr;
    };
    static constexpr size_t kSpriteFoundSlots = 64;
    std::array<SpriteFound, kSpriteFoundSlots> m_spriteFound{};
    uint32_t m_spriteFoundStamp = 1;
    void NewSpriteFoundStamp();
};

extern CRenderer* g_renderer;

// Read by the camera and the actors; set by CRenderer::SetSize.
extern float g_screenHeightFactor;
extern float g_spriteScaleX;
extern float g_spriteScaleY;
extern float g_spriteBaseScale;

// The depth-buffer value of a vertex from its rhw (as CRenderer::ProjectVertex).
inline float GetDepthFromRhw(float rhw) { return rhw * (1.0f / rhw - 10.0f) * 1500.0f / 1490.0f; }

// An untextured rectangle in the interface list (flags 0x201); nothing when the
// colour's alpha is 0.
void DrawFilledRect(int x, int y, int width, int height, uint32_t colour);
// Text on the back buffer in font type 0, height 12; colour 0x00BBGGRR.
void DrawScreenText(int x, int y, const char* text, uint32_t colour);
// Width and height of a text; length 0 means the whole text, an empty text gives 0, 0.
std::pair<int, int> MeasureText(const char* text, int length, int fontType, int height, bool bold);
