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

#include "app/mode.h"
#include "game/game_types.h"
#include "game/mode_msg.h"
#include "ui/controls/small_controls.h"

class CGameActor;
class CPlayer;
class CView;
class CWorld;
class UIBalloonText;
class UINameBalloonText;
class UITransBalloonText;
struct ActorPickInfo;
struct SkillInfo;

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // ---- The frame, map entry and exit, input, names and overlays ----

    // Loops while the mode runs: the pending sub-state, one frame, 1 ms of sleep.
    int OnRun() override;
    void OnUpdate() override;
    void OnInit(const char* rswName) override;
    void OnExit() override;
    void OnFrameInWait(bool) override {}
    void OnChangeState(int) override {}

    // Map entry (game_map.cpp).
    static constexpr size_t kNameMax = 24;
    // The renderer's background colour of a world, and the ambient effect types it
    // launches (with effects on).
    static uint32_t GetSkyColour(const char* rswName);
    static std::vector<int> GetAmbientTypes(const char* rswName);
    void MakeMousePointer();
    void SetupMap();
    void ResetWorldObjects();
    void SetupCamera();
    void SetupFog(bool fogOption);
    void ReplayMapBgm();
    void RefreshPlayerWindows();
    void ResetPlayerAura(uint32_t aid);
    bool IsChatRepeatBlocked(int count);
    void RequestChatBan();
    static bool IsItemIdIn994To997(int id) { return id >= 994 && id <= 997; }
    static bool IsItemIdIn990To993(int id) { return id >= 990 && id <= 993; }
    bool IsIdle() const;
    // The frame's repeating sounds, due ones played.
    void PlayLoopSounds();
    // g_dueTickCount ticks of world, water and camera (one world and camera tick when 0).
    void RunLogicTicks(int n);
    void DrawFrame();

    // Coordinates and walk tests (game_coords.cpp), over the current world's attribute map.
    void WorldToCell(float x, float z, int* cx, int* cy) const;
    void WorldToSubCell(float x, float z, int* cx, int* cy, int* sx, int* sy) const;
    void CellToWorld(int cx, int cy, float* x, float* z) const;
    void SubCellToWorld(int cx, int cy, int sx, int sy, float* x, float* z) const;
    static bool IsInCellRange(int ax, int ay, int bx, int by, int range);
    int GetCellType(int cx, int cy) const;
    bool IsBlockedCell(int cx, int cy) const;
    bool FindPathTo(int fromX, int fromY, int fromSubX, int fromSubY, int toX, int toY) const;
    bool IsCellOccupied(int cx, int cy) const;
    bool IsActorAtCell(int cx, int cy) const { return IsCellOccupied(cx, cy); }
    bool CanWalkTo(int cx, int cy) const;
    bool FindReachableCell(int* cx, int* cy) const;
    void GetApproachCell(float playerX, float playerZ, float targetX, float targetZ, int* cellX, int* cellY,
                         int steps) const;
    void StepCellToward(int targetX, int targetY, int* cx, int* cy) const;
    // The ground cell under the mouse.
    bool PickGroundCell(int* x, int* y) const;
    // The player's cell and sub-cell, from its position.
    bool GetPlayerCell(int* cx, int* cy, int* sx = nullptr, int* sy = nullptr) const;

    // Input (game_input.cpp).
    void ProcessInput();
    void ProcessCameraDrag();
    void ProcessWheel(int taken);
    int ClickGround(int state);
    void PeriodicChecks();
    void ClearDragInfo();
    void SetDragItemByName(int source, int index, const char* resName, int count, int ownerWnd);
    std::string GetDragItemName() const;
    void DrawDragItem();
    // The camera's yaw, latitude and distance limits of the map.
    float LatitudeMargin() const { return m_isOutdoor ? 20.0f : 10.0f; }
    float MaxViewDistance() const;
    float ClampLatitude(float latitude, bool ctrl) const;
    float ClampDistance(float distance) const;

    // The world's local player and an actor by id; null without a world.
    CPlayer* Player() const;
    CGameActor* ActorByAid(uint32_t aid) const;

    // Pick and targeting (game_pick.cpp).
    // Steps 8 to 12 of the input pass: the pick under the mouse, the actor menu, the
    // ground click; the input state.
    int ProcessWorldInput(int taken);
    // The companion commands of a ground press; -1 when none took the press.
    int GroundCompanionCommands(int cx, int cy, int state);
    bool IsPlayerBusy() const;
    bool IsPlayerSitting() const;
    bool IsPlayerWalkingTo(int cx, int cy) const;
    // The sitting job-4047 player whose wheel may zoom out to three times the limit.
    bool IsSittingFarViewPlayer() const;
    // The player's facing angle in degrees.
    float PlayerFacing() const;
    // The name balloons kept while refreshed every pass; the player's gauge follows him.
    void UpdateNameBalloons();
    void PlacePlayerGauge();
    void UpdateTargetMarker();
    bool IsOverweight90();
    void UpdateHoverOffset(const ActorPickInfo* pick, int taken);
    void ProcessFollowTarget();
    void SetFollowTimes(int32_t lastStep, int32_t firstMiss);

    // Names (game_names.cpp).
    std::string GetActorName(uint32_t aid) const;
    const NameInfo& GetNameInfo(uint32_t aid);
    void RequestActorName(uint32_t aid);
    std::string GetCharName(uint32_t cid);
    void RequestCharName(uint32_t cid);
    void ErasePendingNameRequest(uint32_t aid) { m_nameRequestTimes.erase(aid); }
    void ErasePendingCharNameRequest(uint32_t cid) { m_charNameRequestTimes.erase(cid); }
    uint32_t GetNameRequestAge(uint32_t aid) const;
    uint32_t GetCharNameRequestAge(uint32_t cid) const;
    static uint32_t GetNameColour(int job, uint32_t aid);
    void MakeNameBalloon(UINameBalloonText*& window);
    void LoadNameBalloonPos();
    void SaveNameBalloonPos();
    void UpdateCaptions();

    // Request bookkeeping and the time request (game_objects.cpp).
    void AddPickupRequest(uint32_t id) { m_pickupRequests.push_back(id); }
    void RemovePickupRequest(uint32_t id);
    bool IsPickupRequested(uint32_t id) const;
    const QuestIconInfo* GetQuestIcon(uint32_t npcId) const;
    void EraseMapMark(int id) { m_mapMarks.erase(id); }
    void SendTimeRequest(bool force);
    void AddToWorld(CGameObject* object);

    // Overlays (game_overlays.cpp).
    // The sprite of an act and a sprite file at a screen point.
    void DrawNamedSprite(float x, float y, const std::string& act, const std::string& spr, int action, int motion,
                         float zoom, uint32_t colour);
    void DrawMiniMap();
    void DrawMapMark(const MiniMapMark& mark);
    void DrawTriangleMark(float x, float y, float r, uint32_t colour);
    void DrawMiniMapOverlays(const float visible[4]);
    void DrawMapMarks(const float visible[4]);
    void UpdateIllustWnd();
    void DrawRankDigits();
    void DrawTimeAttack();
    void DrawElapsedTime(uint32_t start);
    void DrawTimeAttackSprite();
    void DrawSkillLevelDigits();

    // The status-icon strip tooltip (state_tooltip.cpp).
    void UpdateStateIconTooltip(int mouseX, int mouseY);
    std::string GetStateRemainTimeText(int id, int* entryId) const;

    // Map and scene.
    char m_rswName[40] = {};
    char m_minimapName[60] = {};
    CWorld* m_world = nullptr;  // owned
    CView* m_view = nullptr;    // owned
    CGameObject* m_mousePointer = nullptr;  // the world's
    int32_t m_isOutdoor = 1;
    int32_t m_hasViewPoint = 0;
    int16_t m_viewPoint[9] = {};
    float m_indoorBaseYaw = 45.0f;

    // Input and targeting.
    int32_t m_lButtonHeld = 0;
    int32_t m_prevMouseX = 0, m_prevMouseY = 0;
    int32_t m_rDownX = 0, m_rDownY = 0;
    uint32_t m_lastWalkTime = 0;
    uint32_t m_hoverAid = 0, m_lockAid = 0, m_lastAttackAid = 0;
    int32_t m_canHoldWalk = 1;
    int32_t m_isRepeatAttack = 0;
    int32_t m_leavingMap = 0;
    uint32_t m_leavingMapTime = 0;
    int32_t m_isPlayerDead = 0;
    int32_t m_npcDialogBusy = 0;
    int32_t m_pendingSkill = 0;
    int32_t m_pendingSkillId = 0;
    int32_t m_pendingSkillAux = 0;
    int32_t m_pendingSkillLevel = 0;
    int32_t m_captionSkillId = -1;
    UIBalloonText* m_captionWnd = nullptr;
    UIBalloonText* m_captionHintWnd = nullptr;
    uint32_t m_menuTargetAid = 0;
    std::string m_menuTargetName;
    std::vector<int32_t> m_menuCommands;
    // Whether the wheel went to the quick-spell bar in this input pass.
    int32_t m_wheelUsedByBar = 0;

    // Names.
    std::map<uint32_t, std::string> m_actorNames;
    std::map<uint32_t, std::string> m_charNames;
    std::map<uint32_t, NameInfo> m_nameInfos;
    std::map<uint32_t, uint32_t> m_nameRequestTimes;
    std::map<uint32_t, uint32_t> m_charNameRequestTimes;
    int32_t m_nameBalloonStyle = 0;
    UINameBalloonText* m_nameBalloon = nullptr;
    UINameBalloonText* m_targetNameBalloon = nullptr;
    int32_t m_nameBalloonShown = 1;
    int32_t m_targetBalloonShown = 1;
    uint32_t m_balloonAid = 0;
    int32_t m_balloonWidth = 0, m_balloonHeight = 0;
    UITransBalloonText* m_noticeBalloon = nullptr;
    uint32_t m_noticeTime = 0;
    UIWindow* m_playerGauge = nullptr;

    // Other per-stay records.
    std::map<uint32_t, CellPos> m_actorCellMap;
    std::map<uint32_t, MapMarkPos> m_partyMarkMap;
    std::map<uint32_t, MapMarkPos> m_guildMarkMap;
    std::map<int, MapMark> m_mapMarks;
    std::map<uint32_t, QuestIconInfo> m_questIcons;
    std::vector<uint32_t> m_skillUnitIds;
    std::vector<uint32_t> m_pickupRequests;
    std::list<uint32_t> m_emblemRequests;
    uint32_t m_lastEmblemRequestTime = 0;
    uint32_t m_lastWndRedrawTime = 0;
    std::vector<LoopSound> m_loopSounds;
    GameDragInfo m_drag;
    int32_t m_illustPlace = -1;
    std::string m_illustName;
    int32_t m_chatLogLines = 0;
    std::string m_bgmName;
    int32_t m_bgmOverride = 0;
    int32_t m_bossMarkX = -1, m_bossMarkY = -1;
    int32_t m_showBossMark = 0;
    int32_t m_copyNameMode = 0;
    int32_t m_tickAnswered = 0;
    uint32_t m_lastTimeRequest = 0;
    // Chat repeat guard and the counters of the chat senders that map entry resets.
    std::string m_lastChatText;
    int32_t m_chatRepeatCount = 0;
    int32_t m_floodPenaltyCount = 0;
    int32_t m_slashCounters[6] = {};
    // Request gates of the message handler that map set-up resets.
    int32_t m_waitUseItem = 0, m_waitThrowItem = 0, m_waitStatusAnswer = 0, m_waitEmotion = 0;
    uint32_t m_lastItemActionTime = 0, m_lastTakeOffTime = 0;
    uint32_t m_lastEmotionTime = 0, m_lastShopOpenTime = 0;
    // The status-icon tooltip.
    UITransBalloonText* m_stateTooltip = nullptr;
    int32_t m_hoverStateIcon = -1;
    // The aimed skill's level digits, worked out when the level changes.
    int32_t m_levelDigitsOf = -1;
    std::vector<int> m_levelDigits;

    // ---- end of the frame section ----

    // ---- Mode messages and the packets they send ----

    // The mode message handler; ids it does not take go to CMode::SendMsg.
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override;

    int32_t m_isDealAddPending = 0;
    int32_t m_pendingDealAmount = 0;
    int32_t m_isChatRoomRequestPending = 0;
    uint32_t m_lastChatRoomJoinTime = 0;
    int32_t m_skillUpSent = 0;
    // The last chat-room request; its password is cleared when the room is left.
    ChatRoomInfo m_chatRoomInfo;
    char m_skillShoutName[24] = {};
    uint32_t m_familyRequestIds[2] = {};
    int32_t m_keptCardIndex = -1;
    int32_t m_mailAttachCount = 0;
    std::string m_shopTitle;
    // The player a trade was asked of, for the trade window.
    std::string m_dealPartnerName;
    // The pet's first status value (from the pet-status packet); pet emotions of the
    // high range wait until it reaches 900.
    int32_t m_petFirstStatus = 0;

private:
    void DropDrag(int x, int y);
    void ReqWearEquip(int index, int location);
    bool ReqTakeOffEquip(int slot, bool extraSlot);
    void SetSkillTarget(int kind, const SkillInfo* skill, int level);
    void UseSkill(int skillId, uint32_t target, int level);
    void MenuCommand(int line);
    // The cached name of the actor the pop-up menu was opened on.
    std::string MenuTargetName() const;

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

    // The actor a packet names: the player's own account id is the local player, any
    // other id the world's actor of that id; null when the world holds none.
    CGameActor* ActorOfId(uint32_t aid) const;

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

    // ---- end of the actor handler section ----

    // ---- Zone handlers: items, status and skills ----

    // ---- end of the item handler section ----

    // ---- Zone handlers: chat, whispers, broadcasts and chat rooms ----

    // ---- end of the chat handler section ----
};
