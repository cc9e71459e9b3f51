// The game mode (mode type 1). The map, world and frame come with the game layer;
// until then the mode keeps the loop contract, runs the scheduler each frame and
// draws the overlays of every frame (fade, cursor, balloon, screenshot).
//
// The class is large and several people work on it at once: each group of members
// has its own section below; add members to the section they belong to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include <list>

#include "app/mode.h"
#include "game/mode_msg.h"
#include "ui/controls/small_controls.h"

class UITransBalloonText;
struct SkillInfo;

class CGameActor;
struct ActorEntry;
struct GROUND_ITEM_INFO;

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // ---- The frame, map entry and exit, input, names and overlays ----

    // Loops while the mode runs: the pending sub-state, one frame, 1 ms of sleep.
    int OnRun() override;
    void OnUpdate() override;

    // ---- end of the frame section ----

    // ---- Mode messages and the packets they send ----

    // The mode message handler; ids it does not take go to CMode::SendMsg.
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override;

    // The drag in progress (type 0 none, 1 inventory item, 2 equipped item, 7 short-cut
    // bar slot, 14 item by name, 16 quick-slot window slot).
    struct DragRecord {
        int32_t type = 0;
        int32_t index = 0;
        int32_t count = 0;
        std::string resName;
        std::string itemName;
        uint8_t shortcutTakesDrop = 0;
    };
    struct MapMark {
        int32_t x = 0, y = 0;
        uint32_t colour = 0;
    };

    int32_t m_isPlayerDead = 0;
    int32_t m_leavingMap = 0;
    uint32_t m_leavingMapTime = 0;
    // Equip, drop and inventory drops wait 2000 ms after an equip request.
    uint32_t m_lastItemActionTime = 0;
    uint32_t m_lastTakeOffTime = 0;
    int32_t m_waitUseItem = 0;
    int32_t m_waitThrowItem = 0;
    int32_t m_waitStatusAnswer = 0;
    int32_t m_isDealAddPending = 0;
    int32_t m_pendingDealAmount = 0;
    int32_t m_waitEmotion = 0;
    uint32_t m_lastEmotionTime = 0;
    int32_t m_isChatRoomRequestPending = 0;
    uint32_t m_lastChatRoomJoinTime = 0;
    uint32_t m_lastShopOpenTime = 0;
    int32_t m_skillUpSent = 0;
    int32_t m_npcDialogBusy = 0;
    std::vector<int32_t> m_menuCommands;
    uint32_t m_menuTargetAid = 0;
    std::string m_menuTargetName;
    std::map<uint32_t, std::pair<int32_t, int32_t>> m_actorCellMap;
    std::map<uint32_t, MapMark> m_partyMarkMap;
    std::map<uint32_t, MapMark> m_guildMarkMap;
    std::list<int32_t> m_emblemRequests;
    DragRecord m_drag;
    // The last chat-room request; its password is cleared when the room is left.
    ChatRoomInfo m_chatRoomInfo;
    int32_t m_pendingSkill = 0;
    int32_t m_pendingSkillId = 0;
    int32_t m_pendingSkillAux = 0;
    int32_t m_pendingSkillLevel = 0;
    std::string m_illustName;
    int32_t m_illustPlace = 0;
    char m_skillShoutName[24] = {};
    uint32_t m_familyRequestIds[2] = {};
    int32_t m_lButtonHeld = 0;
    int32_t m_keptCardIndex = -1;
    int32_t m_mailAttachCount = 0;
    std::string m_shopTitle;
    // The pet's first status value (from the pet-status packet); pet emotions of the
    // high range wait until it reaches 900.
    int32_t m_petFirstStatus = 0;

private:
    void DropDrag(int x, int y);
    void ReqWearEquip(int index, int location);
    bool ReqTakeOffEquip(int slot, bool extraSlot);
    void SetSkillTarget(int kind, const SkillInfo* skill, int level);
    void UseSkill(int skillId, uint32_t target, int level);

public:


    // ---- end of the mode message section ----

    // ---- The zone dispatcher ----

    // Once at the start of each frame: the play-time notice, the connection's poll,
    // then every whole packet received, each to its handler.
    void PollNetworkStatus();
    // One framed packet of `length` bytes to its handler, ignored or inline case (the
    // fuzz target's entry). False for an id the dispatcher does not know.
    bool DispatchZonePacket(const uint8_t* packet, size_t length);

    // Set while the client waits for a server (a lost connection, a map-server change,
    // a warp NPC); the frame clears it after 5000 ms and at map set-up, 0x93 at once.
    int32_t m_waitingForServer = 0;
    uint32_t m_waitStartTime = 0;
    // The play-time and server notices' balloon; the frame removes it 20000 ms after
    // m_noticeTime.
    UITransBalloonText* m_noticeBalloon = nullptr;
    uint32_t m_noticeTime = 0;
    // The guild's rights mask as 0x14e sends it (one bit per guild page); -1 until it
    // came, which makes the guild window ask for it.
    int32_t m_guildRightsMask = -1;

    // ---- end of the dispatcher section ----

    // ---- Zone handlers: map entry, map change, session and server notices ----

    void OnEnterAccept(const uint8_t* packet, size_t length);
    void OnEnterAccept2(const uint8_t* packet, size_t length);
    void Zc_MapChange(const uint8_t* packet, size_t length);
    void Zc_MapServerChange(const uint8_t* packet, size_t length);
    void Zc_SessionEnded(const uint8_t* packet, size_t length);
    void Zc_RestartAnswer(const uint8_t* packet, size_t length);
    void Zc_QuitAnswer(const uint8_t* packet, size_t length);

    // The connect result of the last map-server change.
    int32_t m_connectResult = 0;

private:
    // The same map again: the world's objects made anew, the map set up, a fade.
    void ResetMapInPlace();
    // What a stay on one zone server caches: the actor and character names.
    void ForgetServerState();
    // The local player takes the standing state.
    void StandPlayer();

public:

    // ---- end of the map handler section ----

    // ---- Zone handlers: actors (entry, movement, looks, states) ----

    // Entry packets of the first four generations (0x78 ... 0x2ee), the newest ones,
    // vanish, the server tick, ground items, skill units and skill delays.
    void OnActorEntryStand(const uint8_t* packet, size_t length);    // 0x78
    void OnActorEntrySpawn(const uint8_t* packet, size_t length);    // 0x79
    void OnNpcEntrySpawn(const uint8_t* packet, size_t length);      // 0x7c
    void OnActorEntryMove(const uint8_t* packet, size_t length);     // 0x7b
    void OnActorEntryStand2(const uint8_t* packet, size_t length);   // 0x1d8
    void OnActorEntrySpawn2(const uint8_t* packet, size_t length);   // 0x1d9
    void OnActorEntryMove2(const uint8_t* packet, size_t length);    // 0x1da
    void OnActorEntryStand3(const uint8_t* packet, size_t length);   // 0x22a
    void OnActorEntrySpawn3(const uint8_t* packet, size_t length);   // 0x22b
    void OnActorEntryMove3(const uint8_t* packet, size_t length);    // 0x22c
    void OnActorEntryStand4(const uint8_t* packet, size_t length);   // 0x2ee
    void OnActorEntrySpawn4(const uint8_t* packet, size_t length);   // 0x2ed
    void Zc_ActorWalkingInSight4(const uint8_t* packet, size_t length);   // 0x7f7, 0x2ec, 0x856
    void Zc_ActorAppeared5(const uint8_t* packet, size_t length);         // 0x7f8, 0x858
    void Zc_ActorStandingInSight5(const uint8_t* packet, size_t length);  // 0x7f9, 0x857
    void OnActorVanish(const uint8_t* packet, size_t length);        // 0x80
    void OnServerTick(const uint8_t* packet, size_t length);         // 0x7f
    void OnGroundItemEntry(const uint8_t* packet, size_t length);    // 0x9d
    void OnGroundItemDrop(const uint8_t* packet, size_t length);     // 0x9e
    void OnGroundItemDrop2(const uint8_t* packet, size_t length);    // 0x84b
    void OnSkillUnitEntry(const uint8_t* packet, size_t length);     // 0x11f
    void OnSkillUnitEntryText(const uint8_t* packet, size_t length); // 0x1c9
    void OnSkillDelay(const uint8_t* packet, size_t length);         // 0x43d
    void OnSkillDelayList(const uint8_t* packet, size_t length);     // 0x43e

    // Movement, looks and states of actors in the world.
    void Zc_ActorWalk(const uint8_t* packet, size_t length);          // 0x86
    void Zc_OwnWalk(const uint8_t* packet, size_t length);            // 0x87
    void Zc_ActorStopped(const uint8_t* packet, size_t length);       // 0x88
    void Zc_ActorPlacedAtCell(const uint8_t* packet, size_t length);  // 0x1ff
    void Zc_ActorHitReaction(const uint8_t* packet, size_t length);   // 0x8b
    void Zc_ActorFacing(const uint8_t* packet, size_t length);        // 0x9c
    void Zc_ActorEmotion(const uint8_t* packet, size_t length);       // 0xc0
    void Zc_LookChange(const uint8_t* packet, size_t length);         // 0xc3
    void Zc_LookChange2(const uint8_t* packet, size_t length);        // 0x1d7
    void Zc_ActorStateWords(const uint8_t* packet, size_t length);    // 0x119
    void Zc_ActorStateWords2(const uint8_t* packet, size_t length);   // 0x229
    void Zc_ActorJob(const uint8_t* packet, size_t length);           // 0x1b0
    void Zc_ActorEmblem(const uint8_t* packet, size_t length);        // 0x1b4
    void Zc_ActorMannerValue(const uint8_t* packet, size_t length);   // 0x1ab
    void Zc_ActorRevived(const uint8_t* packet, size_t length);       // 0x148
    void Zc_CastingStopped(const uint8_t* packet, size_t length);     // 0x1b9
    void Zc_TargetTooFar(const uint8_t* packet, size_t length);       // 0x139
    void Zc_ActorTimedMotion(const uint8_t* packet, size_t length);   // 0x1d2
    void Zc_ActorStyleValue(const uint8_t* packet, size_t length);    // 0x2ef, the chat balloon colour
    void Zc_ActorGroup(const uint8_t* packet, size_t length);         // 0x2dd, the side
    void Zc_ActorHitPoints(const uint8_t* packet, size_t length);     // 0x2e0
    void Zc_SkillObjectGone(const uint8_t* packet, size_t length);    // 0x120
    void Zc_TalkboxTrapText(const uint8_t* packet, size_t length);    // 0x191

    // The lasting effects the effect-state flags of an entry call for (also 0x28a).
    void ApplyActorStateEffects(uint32_t aid, int32_t option, int level, uint32_t flags);
    // The attack packets' presentation: the hit record to the source.
    void ShowAttack(uint32_t source, uint32_t target, uint32_t startTime, int attackMotionTime, int damageMotionTime,
                    int damage, int count, int hitType, int damage2);
    // A dropped ground item from separate values (nothing calls it).
    void PlaceGroundItem(int objectId, int itemId, int count, int x, int y, int subX, int subY, int identified);
    // The player's own actor for the player's id, else the world's actor of that id.
    CGameActor* ActorOrPlayer(uint32_t aid) const;

    // The diagnostic log of tick round trips; off, and nothing turns it on.
    int32_t m_pingLogOn = 0;
    std::list<uint32_t> m_pingRequestTimes;
    uint32_t m_pingFirstSendTime = 0;
    // The tick exchange: when the last tick request went out (the time request sets
    // it), whether an answer came, and the answers since the map was entered.
    uint32_t m_lastTickRequestTime = 0;
    int32_t m_tickAnswered = 0;
    int32_t m_tickAnswerCount = 0;
    // Ground skill unit ids the unit entry packets announced.
    std::list<int32_t> m_skillUnitIds;

private:
    void HandleActorEntry(const uint8_t* packet, size_t length);
    void HandleNewestStandEntry(const uint8_t* packet, size_t length, bool appeared);
    CGameActor* CreateEntryActor(ActorEntry& entry, bool asNpc);
    void AddToWorld(CGameActor* actor);
    void ApplyPetRule(CGameActor* actor, int head, int accessory, bool requireNoGuild);
    void ApplyEmblemRule(CGameActor* actor, int head, int guildId, int emblemVersion);
    void ApplyGuildFromLook(CGameActor* actor, const ActorEntry& entry, bool isNew, bool always);
    bool IsPartyOrGuildMember(uint32_t aid) const;
    void OnPlayerDied();
    void HandleGroundItem(const uint8_t* packet, size_t length);
    void DeliverGroundItem(GROUND_ITEM_INFO& info);
    void HandleSkillUnit(const uint8_t* packet, size_t length);
    void ApplyLookChange(uint32_t aid, int type, int32_t value, bool wide);
    void ApplyStateWords(uint32_t aid, int body, int health, int32_t effect, int flag);

public:

    // ---- end of the actor handler section ----

    // ---- Zone handlers: items, status and skills ----

    // ---- end of the item handler section ----

    // ---- Zone handlers: chat, whispers, broadcasts and chat rooms ----

    // ---- end of the chat handler section ----
};
