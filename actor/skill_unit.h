// Ground skill objects (CSkill): traps, fire walls, song and dance areas, portals and
// signs. A unit draws no sprite: its look is the effects it launches on itself (a
// periodic one, or one kept while it lives), a trap model in the world's quadtree and
// ambient sounds; graffiti (CGraffiSkill) lays a text texture on the ground cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor/game_actor.h"

class C3dModelInstance;
class CTexture;

// What a unit of a job shows every tick.
struct SkillUnitLook {
    enum Kind { None, Periodic, Kept, LauncherGrid, SingleLauncher };
    Kind kind = None;
    int effectId = -1;
    int lead = 0;  // ticks before the effect's end that it is launched again
    const char* wave = nullptr;
};

class CSkill : public CGameActor {
public:
    static constexpr uint32_t kRestartCounter = 36000;

    CSkill();
    ~CSkill() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;
    void RegisterPickInfo(const DrawnRect& rect, float x, float y) override;

    // The trap model of the current job, or null.
    const char* GetTrapModelName() const;
    static const char* TrapModelName(int job);
    static SkillUnitLook LookOfJob(int job);
    void AttachModel(const char* name);
    void DetachModel();

    uint32_t m_effectCounter = kRestartCounter;
    std::unique_ptr<C3dModelInstance> m_model;
    CTolEffect* m_keptEffect = nullptr;
    int32_t m_triggerEffect = -1;

private:
    void Place(const int32_t* record);
    void ChangeJob(int job);
    void MultiHit(const int32_t* report);
    void RunLook();
    void MakeLaunchers(int effectId, int duration, bool grid);
    void PlayAnimationOnce();
};

class CGraffiSkill : public CSkill {
public:
    static constexpr int kTextureSize = 384;
    static constexpr int kLineEnd = 352;
    static constexpr int kLineHeight = 36;

    CGraffiSkill() = default;
    ~CGraffiSkill() override;

    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;
    virtual void BuildTexture();
    virtual void ReleaseTexture();

    // One glyph place of the composed text: its glyph (-1 none) and where it goes.
    struct GlyphPlace {
        int glyph, x, y, width;
    };
    // The layout of a text on the texture (the composition without the pixels).
    static std::vector<GlyphPlace> LayOut(const std::string& text);

    int32_t m_cellX = 0, m_cellY = 0;
    int32_t m_value = 0;
    CTexture* m_texture = nullptr;  // owned
    CTexture* m_glyphs = nullptr;   // the texture manager's
    char m_text[256] = {};
    int32_t m_cursorX = 0, m_cursorY = 0;
    float m_angle = 0;
};
