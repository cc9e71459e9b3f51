// The effect object (CTolEffect): one running effect of an effect id on a master. It
// keeps the effect's clock against a duration from g_effectDuration, plays the .str
// animation its id names and launches the primitives (CEffectPrim) its scripts ask for.
//
// The class is declared here, beside the carriers that launch it, because they and the
// layers below them read its fields (id, frame, duration, level) and call Init. Init and
// the .str loading live in this layer (tol_effect.cpp); the rest of the object (its
// construction, messages and player) is built in effect/, above the game layer, and
// reached from here only through its virtuals. So nothing here calls a non-virtual member
// that effect/ defines. Its routing and scripts belong to the class effect/ makes of it,
// CScriptedEffect (effect/scripts/scripted_effect.h): one is made only as that class,
// through ActorEffectSeam::makeEffect. m_scriptInt0 counts effect 339's rings.
#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "actor/lazy_slots.h"
#include "actor/render_object.h"
#include "platform/base/pool_allocator.h"
#include "resource/ezeffect_res.h"

class CEffectPrim;
class CEZeffectRes;
struct StrAnimation;

// Frames an effect of an id lasts (ids 0 to 1023).
inline constexpr int kEffectDurationCount = 1024;
extern const std::array<int32_t, kEffectDurationCount> g_effectDuration;
// The table's entry, and 0 (ends at its first tick) for an id outside it.
int EffectDurationOf(int effectId);
// The .str file an effect of an id plays, chosen as Init does: a numbered variant drawn
// with rand where the id has some, the reduced file under minimal effects. Empty: none.
std::string StrFileOfEffect(int effectId, bool minimalEffects);

class CTolEffect : public CRenderObject {
public:
    static constexpr int kStrLayerSlots = 128;
    // The duration the weather and ambient effect ids have.
    static constexpr int32_t kEndlessDuration = 99999999;

    ~CTolEffect() override;

    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;

    // ---- This layer (tol_effect.cpp)
    // Master, id and the launch offset (already turned by the launch angle).
    void Init(CGameObject* master, int effectId, const vector3d& offset);
    void LoadStr(const char* name);
    void ResetStrLayers();
    int GetFrame() const { return m_frame; }
    int GetDuration() const { return m_duration; }
    void SetDuration(int frames) { m_duration = frames; }
    // The master as a render object (null when gone or of another kind).
    CRenderObject* MasterObject() const;

    // ---- effect/ (called only from there)
    bool ProcessStr(float dx, float dy, float dz);
    void RenderStrLayer(int layer, const StrKeyFrame& state, const matrix& view);
    CEffectPrim* LaunchEffectPrim(int primId, float dx, float dy, float dz);

    CGameObject* m_master = nullptr;
    float m_color[4] = {};
    float m_masterAngle = 0;
    float m_scriptFloat = 0;
    float m_strScreenPos[3] = {};
    int32_t m_strCustomOffset = 0;
    int32_t m_scriptInt0 = 0;
    int32_t m_effectId = 0;
    int32_t m_scriptInt1 = 1;
    int32_t m_scriptInt2 = 0;
    int32_t m_level = 0;
    int32_t m_frame = 0;
    int32_t m_duration = 0;
    vector3d m_offset;
    vector3d m_targetPos;
    tol::PoolList<CEffectPrim*> m_primList;  // the world owns them
    CEZeffectRes* m_strRes = nullptr;        // locked while held
    StrAnimation* m_strAni = nullptr;        // inside m_strRes
    // Made on the player's first write: most effects play no .str, and a crowded map
    // keeps hundreds of effects alive. The states come eight layers at a time: a clip
    // has a few layers, and blocks of all 128 would lie at the same few places of
    // every pool chunk, where the caches keep only a handful of them.
    LazyRuns<StrKeyFrame, kStrLayerSlots, 8> m_strLayerState;
    int32_t m_strEndedLayers = 0;
    int32_t m_strLayerCount = 0;
    LazySlots<uint8_t, kStrLayerSlots> m_strLayerVisible;
    LazySlots<int32_t, kStrLayerSlots> m_strKeyIndex;
    CEffectPrim* m_curPrim = nullptr;
    // The running offset of the next spike of the ice spike line (its scripts).
    vector3d m_scriptVec;

protected:
    CTolEffect();

private:
    int StrLayersToEnd() const;
    // One layer's quad at the effect's projected depth and scale.
    void DrawStrLayer(int layer, const StrKeyFrame& state, float rhw, float scale);
};
