// The object kinds the world holds, as far as the world itself needs them: the base
// it owns and ticks (CGameObject), the actors it finds by id, the local player the
// camera follows, ground items and skills, the map's effect and sound sources, and
// the effect objects that the weather launches on the player and watches.
#pragma once

#include <cstdint>
#include <vector>

#include "render/math/math3d.h"
#include "resource/world_res.h"

class CTolEffect;

// Actor message of CEffectMaker and CSoundMaker: a points at the world file entry.
enum : int { AM_SET_SOURCE_ENTRY = 14 };

// Set while the player's own actor is in the darkness state; cleared at map set-up.
extern int32_t g_isPlayerInDark;

class CGameObject {
public:
    CGameObject() = default;
    virtual ~CGameObject() = default;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // One logic tick; false when the object is finished (the world then deletes it).
    virtual bool OnProcess() { return true; }
    // Once per drawn frame.
    virtual void Render(const matrix& /*view*/) {}
    virtual int SendMsg(CGameObject* /*sender*/, int /*msg*/, intptr_t /*a*/ = 0, intptr_t /*b*/ = 0,
                        intptr_t /*c*/ = 0) {
        return 0;
    }
};

class CRenderObject : public CGameObject {
public:
    vector3d m_pos;
};

class CAbleToMakeEffect : public CRenderObject {
public:
    static constexpr int kMaxEffectId = 60000;

    ~CAbleToMakeEffect() override;

    // The new effect attached to this object, or null when refused (an id outside
    // 0..60000).
    virtual CTolEffect* LaunchEffect(int effectId, const vector3d& offset, float angle, int extra);
    bool OwnsEffect(const CTolEffect* effect) const;
    // Runs the attached effects one tick and deletes the finished ones.
    bool OnProcess() override;

    std::vector<CTolEffect*> m_effectList;  // owned
};

// An effect object of one effect id: frames run so far against its duration.
class CTolEffect : public CGameObject {
public:
    // The duration the weather and ambient effect ids have.
    static constexpr int32_t kEndlessDuration = 99999999;

    CTolEffect(int effectId, CAbleToMakeEffect* owner) : m_effectId(effectId), m_owner(owner) {}
    // Leaves its owner's list.
    ~CTolEffect() override;

    // One frame; false once the counter reaches the duration.
    bool OnProcess() override;

    int32_t m_effectId = 0;
    int32_t m_frameCount = 0;
    int32_t m_duration = kEndlessDuration;
    vector3d m_offset;
    CAbleToMakeEffect* m_owner = nullptr;
};

class CGameActor : public CAbleToMakeEffect {
public:
    uint32_t m_aid = 0;  // the id the zone server's actor packets carry
};

class CPlayer : public CGameActor {};

class CItem : public CRenderObject {
public:
    uint32_t m_aid = 0;  // object id
};

class CSkill : public CRenderObject {
public:
    uint32_t m_aid = 0;  // object id
};

// A map effect source; takes its place and settings from its world file entry.
class CEffectMaker : public CRenderObject {
public:
    int SendMsg(CGameObject* sender, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override;
    WorldEffectInfo m_entry;
};

// A map sound source, likewise.
class CSoundMaker : public CRenderObject {
public:
    int SendMsg(CGameObject* sender, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override;
    WorldSoundInfo m_entry;
};
