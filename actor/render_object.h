// Drawable objects of a map (CRenderObject): a position and facing, an act/sprite pair,
// the motion clock that turns elapsed time into the act frame to show (24 ms units),
// scripted motions, colour, scale, shadow, the status looks of the sprite drawing, and
// the screen position of the last drawing. CMousePointer is the marker on the ground
// where the player clicked. The sprite drawing itself is sprite_draw.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "render/math/math3d.h"
#include "world/game_object.h"

class CActRes;
class CSprRes;
struct SprImage;

// The angle in degrees [0, 360) from the first ground point to the second: 0 faces -z,
// 90 faces +x.
float GetAngleBetween(float x1, float z1, float x2, float z2);

// The view constants of the sprite drawing: the depth step per clip and the second one
// (per pixel ratio), the pixel ratio base and the two screen-row slopes of an upright
// and of a lying sprite's depth. The camera sets them as it moves.
extern float g_sprDepthStep;
extern float g_sprDepthStep2;
extern float g_pixelRatioBase;
extern float g_rhwSlopeUp;
extern float g_rhwSlopeDown;

// The depth of a screen row of an upright sprite (and of a lying one, and the shadow).
float RhwOfRowUp(float y, float y0, float rhw0);
float RhwOfRowDown(float y, float y0, float rhw0);

// One screen-space sprite quad (DrawSpriteQuad).
struct SpriteQuad {
    float top = 0, left = 0, bottom = 0, right = 0;
    float rhwBottom = 0, rhwTop = 0;
    uint32_t color = 0xFFFFFFFFu;  // ARGB
    float angle = 0;               // degrees about the quad's centre
    const SprImage* image = nullptr;
};

// The screen rectangle of everything drawn for an object in a frame, and its depth.
struct DrawnRect {
    float left = 0, top = 0, right = 0, bottom = 0, depth = 0;
    bool empty = true;
};
// Grows the drawn rectangle by one quad.
void ExpandRect(DrawnRect& rect, const SpriteQuad& quad);

// Adds a pick record of a drawn rectangle to the pick tree: its sides in order, both
// ranks its depth plus a bias, each side pair moved out by integer halves to at least
// minSize apart.
void AddPickRecord(const DrawnRect& rect, float bias, void* object, uint32_t id, int job, int kind, int flag,
                   int minSize);

// Draw flags of the sprite quads (the renderer's list flags).
enum : uint32_t {
    SPRITE_FLAGS_ALPHA = 1,           // transparent, no Z write
    SPRITE_FLAGS_ADDITIVE = 5,        // transparent, additive
    SPRITE_FLAGS_ALPHA_ZWRITE = 257,  // transparent, keep Z write
    SPRITE_FLAGS_OVERLAY = 513,       // transparent, no depth test
};

class CRenderObject : public CGameObject {
public:
    CRenderObject();
    ~CRenderObject() override;

    // A plain render object is finished at its first tick.
    bool OnProcess() override { return false; }
    void Render(const matrix& view) override;
    int GetDirection(float angle) override;

    virtual void RegisterPickInfo(const DrawnRect& rect, float x, float y);
    virtual void SetScreenPos(float x, float y);
    // speed is not used.
    virtual void SetAction(int action, int speed, int mode);
    virtual void ProcessMotion();

    void Reset();
    // Release the held resource, fetch and lock the new one (SetSprite takes a missing
    // file; SetAct keeps the previous act when the file is missing).
    void SetSprite(const char* name);
    void SetAct(const char* name);
    CSprRes* GetSprite() const { return m_spr; }
    CActRes* GetAct() const { return m_act; }
    const char* GetActName() const;
    void SetMotionDelay(float delay);
    void SetArgb(int a, int r, int g, int b);
    void AddArgb(int da, int dr, int dg, int db);
    float GetDistance(float x, float z) const;
    float GetDistance3d(float x, float y, float z) const;
    void FaceToward(float x, float z);
    int GetCameraDirection(float angle, bool rounded) const;
    int GetCameraAngle(float angle) const;
    bool GetTargetPos(uint32_t id, vector3d& out) const;
    void UpdateScreenPos(const matrix& view);
    void PlayActSounds();

    // ---- Sprite drawing (sprite_draw.cpp)
    void DrawSprite(const matrix& view, int monsterLook);
    void DrawShadow(const matrix& view, float zoom);
    void DrawSpriteQuad(const SpriteQuad& quad, const uint32_t* palette, uint32_t flags);
    void GetGroundLight(float& r, float& g, float& b) const;
    void ScaleLook(float& scale);
    void SquashLook(float& top, float& bottom);
    void AngleLook(float& angle);
    // The additive glow copy of look bit 0x8 behind the clip.
    void DrawGlowLook(const SpriteQuad& quad, const uint32_t* palette);
    // The copies the look flags draw before the clip (rhw < that of the clip) and after;
    // only the looks of `only` among the object's are drawn (the layered player drawing
    // draws some looks its own way).
    void DrawPreLooks(const SpriteQuad& quad, const uint32_t* palette, uint32_t flags, uint32_t only = ~0u);
    void DrawExtraLooks(const SpriteQuad& quad, const uint32_t* palette, uint32_t flags, uint32_t only = ~0u);
    int FloatOffset();
    void SwingOffset(int layer, float x, float y, float& outX, float& outY) const;
    // 400 / the camera distance (at least 1), the factor the look sizes take.
    static float LookDistanceFactor();

    // Colour bytes of m_color.
    uint8_t Alpha() const { return static_cast<uint8_t>(m_color >> 24); }
    uint8_t Red() const { return static_cast<uint8_t>(m_color >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(m_color >> 8); }
    uint8_t Blue() const { return static_cast<uint8_t>(m_color); }
    void SetRgb(uint8_t r, uint8_t g, uint8_t b) {
        m_color = (m_color & 0xFF000000u) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }

    vector3d m_pos;
    std::string m_palName;
    int32_t m_baseAction = 0;
    int32_t m_curAction = 0;
    int32_t m_curMotion = 0;
    int32_t m_soundAction = 0;
    int32_t m_soundMotion = 0;
    int32_t m_bodyPalette = 0;
    float m_roty = 0;
    float m_zoom = 1.0f;
    float m_shadowZoom = 1.0f;
    float m_motionDelay = 1.0f;
    float m_pixelRatio = 1.0f;
    float m_repeatCount = 1.0f;
    float m_delayFactor = 1.0f;
    float m_attackSpeedFactor = 1.0f;
    int32_t m_motionType = 0;  // 0 loop, 1 once
    int32_t m_stateId = 0;
    int32_t m_oldStateId = 0;
    int32_t m_sprShift = 0;
    int32_t m_sprAngle = 0;
    int32_t m_depthIndex = 0;
    uint32_t m_flashColor = 0xFFFF0000u;
    uint32_t m_flashTime = 0;
    uint32_t m_motionStartTime = 0;
    uint8_t m_savedColor[4] = {};     // alpha, red, green, blue
    uint8_t m_overrideColor[4] = {};  // alpha, red, green, blue
    uint32_t m_color = 0xFFFFFFFFu;   // ARGB
    uint8_t m_isDead = 0;
    uint8_t m_isMotionFinished = 0;
    uint8_t m_holdLastMotion = 0;
    uint8_t m_flashOn = 0;
    uint8_t m_isVisible = 1;
    uint8_t m_isBodyVisible = 1;
    uint8_t m_isFlat = 0;
    uint8_t m_colorLocked = 0;
    uint8_t m_shadowOn = 0;
    uint8_t m_isPickable = 0;
    int32_t m_isPc = 0;
    int32_t m_screenX = 0, m_screenY = 0;

    // Scripted motion: frame ranges (range mode) and step sequences (sequence mode)
    // played outside the act clock.
    uint8_t m_scriptAction = 0;
    uint8_t m_scriptMotion = 0;
    uint8_t m_seqActions[5] = {};
    uint8_t m_seqMotions[5] = {};
    uint8_t m_scriptLastMotion = 0;
    uint8_t m_poseSpeed = 10;  // logic ticks per step; 0 counts as 1
    uint8_t m_scriptEndAction = 0;
    uint8_t m_scriptEndMotion = 0;
    uint8_t m_scriptFirstMotion = 0;  // the step index in sequence mode
    int32_t m_rangeMode = 0;
    int32_t m_scriptLoop = 0;
    int32_t m_scriptTimed = 0;
    int32_t m_scriptHeld = 0;
    int32_t m_seqMode = 0;
    int32_t m_scriptTick = 0;
    uint32_t m_scriptEndTime = 0;  // 0 = none

    uint32_t m_lookFlags = 0;
    uint8_t m_lookFlagsFresh = 1;
    // Look counters: six per-look bytes (LookCounter), the effects' frame count that goes
    // with most look bits, a short phase, a byte amplitude, a short and a byte that step
    // per draw.
    uint8_t m_lookCounter[6] = {};
    int16_t m_lookTime = 0;  // 0x20, 0x40, 0x80, 0x100, 0x800, 0x1000, 0x2000, 0x10000
    int16_t m_floatPhase = 0;
    uint8_t m_floatAmplitude = 0;
    int16_t m_glowCounter = 0;
    uint8_t m_ringCounter = 0;
    int16_t m_font = 0;

    CSprRes* m_spr = nullptr;  // locked while held
    CActRes* m_act = nullptr;  // locked while held
    int32_t m_sprJob = 0;

protected:
    // Shows (action, motion) of a scripted motion.
    void ShowScripted(int action, int motion);
    void ProcessSequence();
    void ProcessRange();
};

// The look counters by the flags they go with (the frame count of the others is
// m_lookTime).
enum LookCounter : int {
    LOOK_COUNTER_TRAIL = 0,  // 0x8000: the footprints' frame byte
    LOOK_COUNTER_PULSE = 1,  // 0x10 (i)
    LOOK_COUNTER_SWELL = 2,  // 0x400 (the second i)
    LOOK_COUNTER_GLOW = 3,   // 0x4000, 0x40000 and 0x20000 (b)
    LOOK_COUNTER_GREEN = 5,  // 0x80000 and 0x2: a strength 0 to 200
};

class CMousePointer : public CRenderObject {
public:
    CMousePointer();
    void Reset();
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;

    int32_t m_hideCountdown = 0;
};
