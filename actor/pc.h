// CPc: every player character drawn from its eight sprite layers (other players, the
// user's own character through CPlayer, and the fading copies effect scripts make).
// It keeps the look (hair, accessories, weapon, shield, palettes) and one sprite and
// act per layer, turns the entry records into a dressed, placed character, and draws
// the layers in the order the facing and the job's .imf give (pc_render.cpp).
//
// Aliases of other parts: the facing (`m_facing`) is `m_roty`; the option or effect
// word (`m_option`) is `m_effectState`; the state id (`m_state`) is `m_stateId`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actor/game_actor.h"
#include "actor/pc_looks.h"
#include "platform/base/pool_allocator.h"

class CActRes;
class CSprRes;
class UIWindow;
class CMotion;
struct CSprClip;
struct SprImage;
struct ACTOR_INFO;
struct MOVING_ACTOR_INFO;

class CPc : public CGameActor {
public:
    CPc();
    ~CPc() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;
    bool ProcessState() override;
    void SetState(int state) override;
    void SetAppearance(int job, int sex, int head, int weapon, int accessory, int accessory2, int accessory3,
                       int shield, int headPalette, int bodyPalette) override;
    void SetAppearance2(int job, int sex, int head, int weaponWord, int accessory, int accessory2, int accessory3,
                        int ignored, int headPalette, int bodyPalette, int optionWord) override;
    void SetSprJob(int job) override;
    void SetSprHead(int head) override;
    void SetSprWeaponClass(int weapon) override;
    void SetSprWeapon(int weaponWord) override;
    void SetSprAccessory(int id) override;
    void SetSprAccessory2(int id) override;
    void SetSprAccessory3(int id) override;
    void SetSprShield(int shield) override;
    void SetExtraLook(int value) override;
    void UpdateImfName() override;
    void UpdateHeadPaletteName() override;
    void UpdateBodyPaletteName() override;
    void SetBodyPalette(int n) override;
    void SetHeadPalette(int n) override;
    int GetWeapon() const override { return m_weapon; }
    // The attack delay in ms: the next SetAction's delay factor is delay / 432.
    void SetAttackMotionSpeed(int delay) override;
    void SetManner(int value) override;
    void SetMannerEx(int value, int effectBits) override;

    // Release the layer's old resource, fetch the named one and lock it (the
    // administrator look first overrides the name).
    void SetLayerSprite(int layer, const std::string& name);
    void SetLayerAct(int layer, const std::string& name);
    // Draws the eight layers (pc_render.cpp); `weaponFlags` of 0 keeps the layer's own.
    void RenderLayers(const matrix& view, int weaponFlags = 0);
    // Draws only the body layer (operator characters).
    void RenderOperator(const matrix& view);

    // What a layer shows of its act and sprite for one action and frame: the same from
    // draw to draw until any of what it was found from changes (the layer's pair, the
    // head's act, the action or frame, the job or sex, or the resource manager's
    // contents, which covers a pair freed and another made at its address).
    struct LayerFrame {
        const CActRes* act = nullptr;
        const CSprRes* spr = nullptr;
        // m_layerFramesStamp when found: the rest of what it was found from.
        uint64_t stamp = 0;
        bool skip = true;  // no frame to show
        bool substituted = false;
        // A headgear layer whose frames run in time with the head's: its act has a
        // whole multiple of the head act's frames for the action.
        bool syncsWithHead = false;
        int substitute = 0;
        int drawAction = 0, drawMotion = 0;
        const CMotion* frame = nullptr;
        const CSprClip* clip = nullptr;  // null: the frame has no clip to draw
        const SprImage* image = nullptr;
    };
    CSprRes* LayerSprite(int layer) const { return m_sprRes[static_cast<size_t>(layer)]; }
    CActRes* LayerAct(int layer) const { return m_actRes[static_cast<size_t>(layer)]; }
    const tol::PoolString& LayerSpriteName(int layer) const { return m_sprNames[static_cast<size_t>(layer)]; }
    const tol::PoolString& LayerActName(int layer) const { return m_actNames[static_cast<size_t>(layer)]; }

    int m_head = 0;
    int m_headPalette = 0;
    int m_weapon = 0;
    int m_accessory = 0;
    int m_accessory2 = 0;
    int m_accessory3 = 0;
    int m_shield = 0;
    int m_extraLook = 0;
    // ---- Footprints (pc_footprint.cpp): type 1 while walking with option bit 14, type 2
    // while effect 442 runs on the character. Both share the step counter and the place
    // of the last step.
    void MakeFootprint(unsigned type);
    int32_t m_footprintTick = 0;
    vector3d m_footprintPos;
    int m_manner = 0;
    int m_mannerEx = 0;
    int m_headDir = 0;
    std::string m_imfName;
    std::string m_headPaletteName;
    UIWindow* m_gage = nullptr;
    int m_rankShown = 0;
    int m_rankTotal = 0;
    std::array<CSprRes*, kPcLayerCount> m_sprRes{};
    std::array<CActRes*, kPcLayerCount> m_actRes{};

protected:
    // The entry records (messages 3, 4, 121, 124 and 5, 6, 122, 123).
    void PlaceFromInfo(const ACTOR_INFO& info, int msg, int arg);
    void DressFromMovingInfo(const MOVING_ACTOR_INFO& info, int msg);
    void ReloadLook();
    void ShowHpBar(int hp, int maxHp);
    // Keeps a gage window under the character (the perspective factor of the last
    // drawing, or none right after it is made).
    void MoveGage(UIWindow* gage, bool perspective) const;
    void PlayPendingSound();
    int DrawnJob() const { return GetJob(); }
    // Copies the source's look and place (the copies' constructors).
    void CopyFrom(CPc* source);
    // The copies' shared steps: messages 0..3, fading and drawing.
    int CopyMsg(int msg, intptr_t a1, intptr_t a2, intptr_t a3, uint32_t& fadeStep, int& stored, bool fixedColor);
    bool CopyFade(uint32_t fadeStep);
    void RenderCopy(const matrix& view);

    // Adds the (dx, dy) a Lua edit-offset function gives for the frame.
    bool LayerEditOffset(const char* function, int action, int motion, int& dx, int& dy) const;

    // The offset that last pinned this character's head to its body; its headgear adds it.
    int m_headOffsetX = 0;
    int m_headOffsetY = 0;
    bool m_weaponToggle = false;

    std::array<LayerFrame, kPcLayerCount> m_layerFrames{};
    // What every layer's frame is found from besides its own pair, as of the last drawing,
    // and a count that moves on whenever that changes: a layer frame of another count is
    // found again.
    struct LayerFramesKey {
        const CActRes* headAct = nullptr;
        uint32_t generation = 0;
        int action = -1, motion = -1, job = -1, sex = -1;
        bool operator==(const LayerFramesKey&) const = default;
    } m_layerFramesKey;
    uint64_t m_layerFramesStamp = 1;
    // How far the quads of the last drawing's layers reached around the projected point,
    // in sprite units before the scale (a quad's one-pixel rim aside), with all they were
    // placed from besides the point, the scale and the lowering. While those hold, a
    // character whose reach lies wholly off the screen would draw no layer: its layers
    // are not walked. Not made where a layer's place changes with the time, the Lua
    // edit offsets or the random shake, or where a layer sets a sound.
    struct LayerReach {
        bool made = false;
        bool any = false;  // a layer reached the screen test
        uint64_t stamp = 0;
        std::array<int, kPcLayerCount> order{};
        std::array<CActRes*, kPcLayerCount> acts{};
        std::array<CSprRes*, kPcLayerCount> sprs{};
        int headOffsetX = 0, headOffsetY = 0;  // before the layers, and after them
        int headOffsetXAfter = 0, headOffsetYAfter = 0;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    } m_layerReach;
    // The layer order of the last drawing and the facing and the two layers by
    // priority it was made from.
    struct LayerOrder {
        bool made = false;
        int dir = 0, first = 0, second = 0;
        std::array<int, kPcLayerCount> order{};
    } m_layerOrder;

    std::array<tol::PoolString, kPcLayerCount> m_sprNames;
    std::array<tol::PoolString, kPcLayerCount> m_actNames;
};

// The fading copies of a player character that effect scripts make. Each starts as a
// copy of its source's look and place and fades by its step until its alpha runs out.
class CBlurPC : public CPc {
public:
    explicit CBlurPC(CPc* source);
    ~CBlurPC() override = default;
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;

    uint32_t m_fadeStep = 16u << 24;
    int m_storedValue = 0;
};

class CHalluPC : public CPc {
public:
    explicit CHalluPC(CPc* source);
    ~CHalluPC() override = default;
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;

    uint32_t m_fadeStep = 16u << 24;
    int m_storedValue = 0;
    int m_tick = 0;
};

class CHalluPC2 : public CPc {
public:
    explicit CHalluPC2(CPc* source);
    ~CHalluPC2() override = default;
    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;

    uint32_t m_fadeStep = 16u << 24;
    int m_storedValue = 0;
    int m_tick = 0;
};
