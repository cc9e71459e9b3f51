// Every character of a map (CGameActor): player characters, NPCs, monsters, companions,
// model actors and skill units derive from it. Its id, job and sex, its cell and walking
// path (walked by server time), the state machine and its timed poses, the target, the
// windows over its head, the objects attached to it, the delayed hit queue, the three
// state words with their looks, and the message handler of the actor message table
// (actor_msg.h). Split over game_actor.cpp (data, state machine, walking), actor_msg.cpp
// (SendMsg), actor_attach.cpp (windows, picking, per-tick steps), actor_status.cpp
// (status looks of message 110) and actor_state_words.cpp (SetStateWords).
//
// The subclasses supply OnProcess and fill in the look setters (slots 14-31, 37-38).
#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "actor/able_to_make_effect.h"
#include "actor/actor_msg.h"
#include "platform/base/pool_allocator.h"
#include "world/path_finder.h"

class CMercenaryAI;
class UIWindow;

// Process-wide values of the player's own actor.
extern int32_t g_isPlayerPoisoned;
extern int32_t& g_isPlayerBlind;  // g_isPlayerInDark, which the scene drawing reads
extern int8_t g_playerStateInitCount;
// Column 15 of the current map's property row (the map-type packets write it).
extern int32_t g_mapFlag15;

// One AI command record: the command and five arguments.
using AiMsg = std::array<int32_t, 6>;

// The attached-object slots, in their order.
enum AttachSlot : int {
    SLOT_FALCON = 0,
    SLOT_CART,
    SLOT_KIND2,
    SLOT_ICE,
    SLOT_CURSE,
    SLOT_SLEEP,
    SLOT_STUN,
    SLOT_KIND9,
    SLOT_KIND10,
    SLOT_KIND11,
    SLOT_EMOTION34,
    SLOT_KIND31,
    SLOT_COUNT,
};

class CGameActor : public CAbleToMakeEffect {
public:
    CGameActor();
    ~CGameActor() override;

    // Slots 1-9.
    bool OnProcess() override = 0;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    int GetDirection(float angle) override;
    void RegisterPickInfo(const DrawnRect& rect, float x, float y) override;
    void SetAction(int action, int speed, int mode) override;

    // Slots 10-45.
    // One tick of the state machine; false when the actor is finished.
    virtual bool ProcessState();
    virtual void SetState(int state);
    virtual void RegisterCellPos();
    virtual void UnregisterCellPos();
    virtual void SetJobAndSex(int /*job*/, int /*sex*/, int /*moving*/) {}
    // The whole look of a player character, job and sex first.
    virtual void SetAppearance(int /*job*/, int /*sex*/, int /*head*/, int /*weapon*/, int /*accessory*/,
                               int /*accessory2*/, int /*accessory3*/, int /*shield*/, int /*headPalette*/,
                               int /*bodyPalette*/) {}
    virtual void SetAppearance2(int /*job*/, int /*sex*/, int /*head*/, int /*weaponWord*/, int /*accessory*/,
                                int /*accessory2*/, int /*accessory3*/, int /*ignored*/, int /*headPalette*/,
                                int /*bodyPalette*/, int /*optionWord*/) {}
    virtual void SetSprJob(int /*job*/) {}
    virtual void SetSprHead(int /*value*/) {}
    virtual void SetSprBodyDye(int /*value*/) {}
    virtual void SetSprWeaponClass(int /*value*/) {}
    virtual void SetSprWeapon(int /*value*/) {}
    virtual void SetSprAccessory(int /*value*/) {}
    virtual void SetSprAccessory2(int /*value*/) {}
    virtual void SetSprAccessory3(int /*value*/) {}
    virtual void SetSprShield(int /*value*/) {}
    virtual void SetExtraLook(int /*value*/) {}
    virtual void UpdateImfName() {}
    virtual void UpdateHeadPaletteName() {}
    virtual void UpdateBodyPaletteName() {}
    virtual void SetBodyPalette(int /*n*/) {}
    virtual void SetHeadPalette(int /*n*/) {}
    virtual int GetWeapon() const { return -1; }
    virtual void UpdateWalkFrame();
    virtual int GetAttackFrame() const;
    virtual void MakeCorpse();
    // The attack motion's speed: delay and attack factors (the hit presentation).
    // The attack motion value of an attack report (432 = the plain speed).
    virtual void SetAttackMotionSpeed(int value);
    virtual void SetManner(int /*value*/) {}
    virtual void SetMannerEx(int /*value*/, int /*bits*/) {}
    virtual void SetGuildInfo(int guildId, int emblemVersion);
    virtual int GetGuildId() const { return m_guildId; }
    virtual int GetEmblemVersion() const { return m_emblemVersion; }
    virtual const AiMsg* GetAiMsg(int kind) const;
    virtual void SetAiMsg(const AiMsg& msg, int kind);
    virtual const AiMsg* GetAiResMsg(int kind) const;
    virtual void SetAiResMsg(const AiMsg& msg, int kind);

    // ---- Jobs
    // The job drawn: the base job in its mounted form when the option bits say so.
    int GetJob() const { return GetMountedJob(m_job, m_effectState); }
    static int GetMountedJob(int job, int option);
    // Folds a mounted job back to its base, then SetSprJob(GetJob()).
    void SetJob(int job);
    static bool IsPlayerJob(int job);
    static bool IsHomunculusJob(int job);
    static bool IsOperatorAid(uint32_t aid);

    // ---- Small setters
    void SetPartyFlag(int v) { m_isPartyMember = v; }
    void SetSex(int v) { m_sex = v & 1; }
    void SetEntryFlag(int v) { m_entryFlag = v; }
    void SetPoseSpeed(int n) { m_poseSpeed = static_cast<uint8_t>(n); }

    // ---- Walking and scripted motion (game_actor.cpp)
    bool FindPath(int sx, int sy, int subX, int subY, int dx, int dy, int speed);
    void ProcessWalk();
    void SetTimedMotion(int action, int first, int last, int endAction, int endMotion, int timed, int durationMs,
                        int loop);
    void SetTimedSequence(int a0, int m0, int a1, int m1, int a2, int m2, int a3, int m3, int a4, int m4, int timed,
                          int durationMs, int loop);
    void SetTimedMotionEnd(int ms);
    void LaunchAttackMissile(uint32_t target, float delay);
    void StartFadeOut();
    // Every change of m_aid goes here, so the world finds the actor by its new id.
    void SetAid(uint32_t aid);
    bool UpdateFadeOut();
    float GetElapsedMotionTime() const;
    bool IsMe() const;
    // The world's player for the own id, else the world's actor of the id.
    CGameActor* FindActor(uint32_t id) const;
    void FaceTarget();
    void SetTimedPose(int state);

    // ---- Messages (actor_msg.cpp)
    void ProcessDelayedMsgs();
    void RemoveAura();

    // ---- Attachments, picking and per-tick steps (actor_attach.cpp)
    void UpdateWindows();
    void ProcessOptionEffects();
    void HoldOnBodyState();
    void MarkPartyMember(uint32_t aid);
    void ShowEmblem();
    // Removes a window over the head through the window manager and forgets it.
    static void RemoveWindow(UIWindow*& window);
    void ShowChat(const char* text, uint32_t colour);
    // Messages 32, 55 and 141: the chat-room, vending and buying-store signs.
    void ShowSign(int msg, const char* text);
    void ShowCastGauge(int ms);

    // ---- The hit presentation (messages 11, 37, 38 and 88)
    // (actor_hits.cpp) The report is an array of 32-bit words.
    virtual void PlayAction(intptr_t report);
    virtual void PlaySkillOnTarget(intptr_t report);
    virtual void PlaySkillOnGround(intptr_t report);
    // One attached digit object per decimal digit, units first.
    virtual void ShowDamageDigits(CGameObject* sender, int damage, intptr_t colour, intptr_t kind);
    void RemoveDamageDigits();
    // The attack delay in ms: the motion at which the attack hits.
    int AttackDelay() const;
    // The actor, player or ground skill object a report names, and where it stands (the
    // point opposite the player when there is none).
    CRenderObject* FindReportTarget(uint32_t id, vector3d& pos) const;

    // The local player's persistent status effects (CPlayer fills it in).
    virtual void UpdateStateEffects() {}

    // ---- State words (actor_state_words.cpp)
    void SetStateWords(int bodyState, int effectState, int healthState, bool live);

    // Plays a sound at the actor's position relative to the world's player.
    void PlaySoundHere(const char* name) const;

    int32_t m_cellX = 0, m_cellY = 0;
    int32_t m_moveSpeed = 0;
    int32_t m_stateStep = 0;
    int32_t m_isPlayingDead = 0;
    int32_t m_hasPendingSound = 0;
    int32_t m_slidePose = 0;
    UIWindow* m_emblemWnd = nullptr;
    UIWindow* m_wordWnd = nullptr;
    char m_pendingSoundName[128] = {};
    CPathInfo m_path;
    int32_t m_moveStartTime = 0;
    uint8_t m_noTurnMove = 0;
    int32_t m_pathIndex = -1;
    float m_walkDistance = 0;
    uint32_t m_lastProcessTime = 0;
    int32_t m_lastServerTime = 0;
    uint32_t m_chatTime = 0;
    uint32_t m_targetId = 0;
    float m_attackMotion = -1.0f;
    uint32_t m_aid = static_cast<uint32_t>(-1);
    int32_t m_job = 0;
    int32_t m_sex = 0;
    UIWindow* m_chatBalloon = nullptr;
    UIWindow* m_chatRoomTitle = nullptr;
    UIWindow* m_shopTitle = nullptr;
    UIWindow* m_castGauge = nullptr;
    UIWindow* m_buyingStoreTitle = nullptr;
    uint32_t m_holdUntil = 0;
    uint32_t m_petTalkTime = 0;
    uint32_t m_castEndTime = 0;
    uint32_t m_castStartTime = 0;
    int32_t m_balloonW = 0, m_balloonH = 0;
    int32_t m_xSize = 0, m_ySize = 0;
    int32_t m_entryHead = 0;
    tol::PoolList<ATTACK_INFO> m_delayedMsgs;
    tol::PoolList<CGameObject*> m_attachedObjects;  // the world owns them
    int32_t m_diePending = 0;
    int32_t m_auraShown = 0;
    uint8_t m_auraMark = 0;
    int32_t m_bodyState = 0;
    int32_t m_effectState = 0;
    int32_t m_healthState = 0;
    int32_t m_entryFlag = 0;
    int32_t m_isTransformed = 0;
    float m_knockDestX = 0, m_knockDestZ = 0;
    int32_t m_optionEffectTick = 3600;
    uint32_t m_fadeEndTime = 0;
    int32_t m_isPartyMember = 0;
    int32_t m_guildId = 0;
    int32_t m_emblemVersion = 0;
    int32_t m_hitCount = 0;
    int32_t m_lastPlayerDamage = 0;
    CMercenaryAI* m_homunAI = nullptr;
    CMercenaryAI* m_mercAI = nullptr;
    uint8_t m_objectType = 4;
    int32_t m_modelKind = 0;
    // Homunculus owner command, its reserved command, then the mercenary's two.
    AiMsg m_aiMsg[2] = {};
    AiMsg m_aiResMsg[2] = {};
    CGameObject* m_attached[SLOT_COUNT] = {};
    // The low byte of effect 442's frame counter, stored by its effect each tick.
    uint8_t m_trailFrame = 0;

    CGameObject* Falcon() const { return m_attached[SLOT_FALCON]; }
    // What the entry and side packets store on any actor: the level, the style value,
    // the chat balloon colour word (read by AM_CHAT) and the side byte.
    int32_t m_level = 0;
    int32_t m_style = 0;
    uint32_t m_chatBalloonColor = 0;
    int32_t m_side = 0;

protected:
    // The slot object of a kind: made (MakeMsgEffect) when the slot is empty, attached.
    void AttachSlot(int slot, int kind);
    // Ends the slot's object (message 53) and clears the slot.
    void DetachSlot(int slot);
    // A one-shot message effect of a kind, attached.
    CGameObject* AttachOneShot(int kind);
    void Attach(CGameObject* object);
    void DamageGroup(int msg, ATTACK_INFO& info);
    void OnAppear(const ACTOR_INFO& info, int style);
    // The look, state words, guild and manner of a moving entry (its job goes back in).
    void DressFromEntry(MOVING_ACTOR_INFO& info, int moving);
    // A path from the start to the goal: walking toward the goal cell; false when none.
    bool WalkTo(int sx, int sy, int subX, int subY, int dx, int dy, int speed);
    void OnAppearMoving(const MOVING_ACTOR_INFO& info);
    void OnAppearPlaced(const MOVING_ACTOR_INFO& info);
    // Position, facing, sizes, cell and head of a standing entry.
    void PlaceAtEntry(const ACTOR_INFO& info);
    void OnSetPosCell(const ACTOR_INFO& info);
    void OnMoveSync(int dstX, int dstY, int speed);
    void OnForgetTarget();
    void OnCartOn();
    void OnAura();
    void OnStatus(int status, int on, int value);
    void ProcessPetTalk();
};
