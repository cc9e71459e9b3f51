// The game mode (mode type 1). The map, world and frame come with the game layer;
// until then the mode keeps the loop contract, runs the scheduler each frame and
// draws the overlays of every frame (fade, cursor, balloon, screenshot).
//
// The class is large and several people work on it at once: each group of members
// has its own section below; add members to the section they belong to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include <list>

#include "app/mode.h"
#include "platform/base/bounded_map.h"
#include "game/game_types.h"
#include "app/mode_msg.h"
#include "game/mode_msg_table.h"
#include "render/math/math3d.h"
#include "ui/controls/small_controls.h"

class CRenderObject;
class CGameActor;
class CSkill;
class CPlayer;
class CView;
class CWorld;
class UIBalloonText;
class UINameBalloonText;
class UITransBalloonText;
struct ActorPickInfo;
struct ContactNpcRequest;
struct GroundSkillRequest;
struct BookingRegisterRequest;
struct BookingSearchRequest;
struct StoreSearchFindRequest;
struct StoreSearchShowRequest;
struct CashShopPurchaseRequest;
class CGameObject;
struct SkillInfo;
struct ActorEntry;
struct GROUND_ITEM_INFO;
struct ITEM_INFO;

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // ---- The frame, map entry and exit, input, names and overlays ----

    // Loops while the mode runs: the pending sub-state, one frame, 1 ms of sleep.
    int OnRun() override;
    void OnUpdate() override;
    CGameMode* AsGameMode() override { return this; }
    void OnInit(const char* rswName) override;
    void OnExit() override;
    void SaveSettings() override;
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
    // The dragged inventory item is the worn ammunition: ends the drag, tells the player
    // with a box and answers true; else false.
    bool IsDragItemEquippedArrow();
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
    int ProcessPick(int taken, const ActorPickInfo* pick);
    int OnPickTarget(const ActorPickInfo* pick, int taken);
    int OnHoverArmed(const ActorPickInfo* pick, CGameActor* actor);
    int OnHoverLocked(const ActorPickInfo* pick, CGameActor* actor);
    void AttackOrUseSkill(uint32_t aid, int once);
    void UseSkillOnActor(uint32_t aid);
    // Shift held; the opposite while a skill of the shift-target list is aimed at an actor.
    bool GetForceFlag() const;
    // The map rules that make a player character attackable without the force flag.
    bool MapForcesAttack(const ActorPickInfo* pick, const CGameActor* actor) const;
    // The attack of a press on a target; lock keeps m_lockAid as it is.
    void StartAttack(uint32_t target, bool lock);
    // The companions' commands of a press on an actor; true when a skill command took it.
    bool ActorCompanionCommands(uint32_t target, bool altCommands, bool homunSkill, bool mercSkill);
    void ShowPickName(uint32_t aid);
    void OpenActorMenu(const ActorPickInfo* pick, int taken);
    void ShowNameBalloon(CGameActor* actor);
    void ShowTargetNameBalloon(CGameActor* actor);
    // Over an actor or a ground item (style 0 for anything but a player character).
    void PlaceBalloon(UIWindow* balloon, const CRenderObject* object);
    void FillNameBalloon(UINameBalloonText* balloon, const CGameActor* actor, bool target);
    void SendContactNpc(uint32_t npcId);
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
    CWorld* m_world = nullptr;              // owned
    CView* m_view = nullptr;                // owned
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

    // The tables the server fills by the ids it names (names, name requests, guild
    // marks, chat room owners) keep at most this many entries and forget the least
    // recently used beyond it; the ids of actors in sight are kept. A map holds a few
    // hundred actors in sight and a guild or a friend list far fewer members, so no real
    // stay comes near the bound, while a server naming new ids for hours would otherwise
    // grow these tables for hours.
    static constexpr size_t kServerIdTableBound = 16384;
    template <class Value>
    using ServerIdTable = tol::BoundedMap<uint32_t, Value>;

    // Names.
    ServerIdTable<std::string> m_actorNames{kServerIdTableBound};
    ServerIdTable<std::string> m_charNames{kServerIdTableBound};
    ServerIdTable<NameInfo> m_nameInfos{kServerIdTableBound};
    ServerIdTable<uint32_t> m_nameRequestTimes{kServerIdTableBound};
    ServerIdTable<uint32_t> m_charNameRequestTimes{kServerIdTableBound};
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
    ServerIdTable<MapMarkPos> m_partyMarkMap{kServerIdTableBound};
    ServerIdTable<MapMarkPos> m_guildMarkMap{kServerIdTableBound};
    std::map<int, MapMark> m_mapMarks;
    ServerIdTable<QuestIconInfo> m_questIcons{kServerIdTableBound};
    // The oldest announced unit goes first beyond the bound.
    std::vector<uint32_t> m_skillUnitIds;
    std::vector<uint32_t> m_pickupRequests;
    std::list<uint32_t> m_emblemRequests;  // the oldest goes first beyond the bound
    uint32_t m_lastEmblemRequestTime = 0;
    uint32_t m_lastWndRedrawTime = 0;
    std::vector<LoopSound> m_loopSounds;
    GameDragInfo m_drag;
    int32_t m_illustPlace = -1;
    std::string m_illustName;
    std::string m_bgmName;
    int32_t m_bgmOverride = 0;
    int32_t m_bossMarkX = -1, m_bossMarkY = -1;
    int32_t m_showBossMark = 0;
    int32_t m_tickAnswered = 0;
    uint32_t m_lastTimeRequest = 0;
    // Chat repeat guard and the counters of the chat senders that map entry resets.
    int32_t m_slashCounters[6] = {};
    // Request gates of the message handler that map set-up resets.
    int32_t m_waitUseItem = 0, m_waitThrowItem = 0, m_waitStatusAnswer = 0, m_waitEmotion = 0;
    uint32_t m_lastItemActionTime = 0, m_lastTakeOffTime = 0;
    uint32_t m_lastEmotionTime = 0, m_lastShopOpenTime = 0;
    // Stat raises typed as "/str+ n" and its kin, in the order STR, AGI, LUK, INT, VIT,
    // DEX: each pass asks for one point of every stat still counted.
    uint8_t m_pendingStatRaise[6] = {};
    // The status-icon tooltip.
    UITransBalloonText* m_stateTooltip = nullptr;
    int32_t m_hoverStateIcon = -1;
    // The aimed skill's level digits, worked out when the level changes.
    int32_t m_levelDigitsOf = -1;
    std::vector<int> m_levelDigits;
    // The drag record the item windows read back (the amount dialog sets its count).
    const GameDragInfo& GetDragInfo() const { return m_drag; }
    GameDragInfo& GetDragInfo() { return m_drag; }

    // A window starts dragging an item record (drag_item.cpp): source 1 an inventory
    // item, 2 a worn item (owner: its slot), others the windows' own entries.
    void SetDragItem(int source, const ITEM_INFO& item, int count, int owner);

    // The short-lived objects actors, effects and handlers ask for (game_factories.cpp),
    // each put into the world's object list, which owns it; null without a world.
    CGameObject* MakeEffectLauncher(const vector3d& pos, int effectId, int duration, int value);
    void MakeCorpse(float x, float y, float z, const char* actName, const char* sprName, int action, int frame,
                    float facing);
    CGameObject* MakeMsgEffect(int kind, const vector3d& pos, uint32_t ownerId);
    CGameObject* MakeMsgBalloon(const vector3d& pos, uint32_t value, uint32_t ownerId);
    CGameObject* MakeEmotion(const vector3d& pos, int emotion, uint32_t ownerId);
    void LaunchArrow(const vector3d& start, const vector3d& target, float delay);
    void LaunchProjectile(const vector3d& start, uint32_t targetAid, float delay, int job);
    void MakeMonsterAttackEffect(uint32_t targetAid, int job, float delay);
    void MakeNumEffect(const vector3d& anchor, int number, int value, uint32_t colour);
    void MakeBlowEffect(float x, float y, float z);
    UIWindow* MakeEmblemWnd(CGameActor* actor, int guildId, int emblemVersion);
    // The marker over an actor of the other side.
    UIWindow* MakeWordDisplayWnd(CGameActor* actor);
    void MakeGrannyCorpse(float x, float y, float z, float facing, const char* modelName);
    // A new actor for a non-player job: a model actor when the job's name is a ".gr2"
    // file, else an NPC.
    CGameActor* CreateNpc(int job);
    // The owner command 9 to the AI of the player's homunculus (kind 0) or mercenary
    // (kind 1), when it is on the map with its AI.
    void SendCompanionAiCommand(int kind);
    // The input's click-walk mark and the dead-wait value the local player clears.
    int32_t m_clickWalkMark = 0;
    int32_t m_deadWait = 0;
    // When set, opening the basic window opens the mini-map zoom window with it; no
    // packet or message sets it, so it stays clear.
    int32_t m_minimapFlag = 0;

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
    int32_t m_cardItemIndex = -1;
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

    // The handlers behind SendMsg, one per id or per group of ids that share a body
    // (game/mode_msg_table.cpp binds each id to its handler). Every argument arrives
    // typed; a handler that keeps an intptr_t compares its whole value.
    friend struct ModeMsgBinding;
    void MsgConnectionLost();
    int MsgGetWorldName(const char** name);
    void MsgContactNpc(const ContactNpcRequest* npc);
    void MsgAddActorCell(uint32_t aid, int32_t x, int32_t y);
    void MsgRemoveActorCell(uint32_t aid);
    void MsgReqDisconnectCharacter(uint32_t aid);
    void MsgReqDisconnectAll();
    void MsgReqThrowItem(intptr_t index, uint16_t count);
    void MsgEndDrag();
    void MsgDropAmount(intptr_t amount);
    void MsgNpcNext(uint32_t npcId);
    void MsgNpcChoose(uint8_t choice, uint32_t npcId);
    void MsgRestart(uint8_t kind);
    void MsgSetMousePointer(intptr_t x, intptr_t y, intptr_t data);
    void MsgMousePointerMsg(intptr_t value);
    void MsgSetLButtonHold(int32_t held);
    void MsgUseItem(intptr_t index);
    void MsgReqStatus();
    void MsgReqStatusUp(uint16_t statusId, uint8_t amount);
    void MsgReqEmotion(uint8_t emotion);
    void MsgReqUserCount();
    void MsgEmotionDone();
    void MsgReqShopList(ModeMsgId msg, uint32_t value);
    void MsgSelectBuy(uint32_t npcId);
    void MsgSelectSell(uint32_t npcId);
    void MsgCloseShopWindows();
    void MsgTogglePlayerGauge();
    void MsgReqChatRoom(ModeMsgId msg, const ChatRoomInfo* room);
    void MsgReqEnterChatRoom(uint32_t roomId, const char* typed);
    void MsgReqChatRoomOwner(const char* name, uint32_t role);
    void MsgReqChatRoomExpel(const char* name);
    void MsgReqExitChatRoom();
    void MsgReqDeal(uint32_t aid);
    void MsgAnswerDeal(uint8_t answer);
    void MsgAddDealItem(intptr_t index, int32_t amount);
    void MsgDealConfirm();
    void MsgDealCancel();
    void MsgDealExecute();
    void MsgMoveToStorage(uint16_t index, uint32_t count);
    void MsgMoveFromStorage(uint16_t index, uint32_t count);
    void MsgCloseStorage();
    void MsgMakeParty(const char* name);
    void MsgInvitePartyByName(const char* name);
    void MsgAnswerPartyInvite(uint32_t partyId, bool accept);
    void MsgLeaveParty();
    void MsgExpelPartyMember(const char* name);
    void MsgAddPartyMark(uint32_t aid, int32_t x, int32_t y);
    void MsgRemovePartyMark(uint32_t aid);
    void MsgClearPartyMarks();
    void MsgReqSkillUp(uint16_t skillId);
    void MsgUseSkillGround(const GroundSkillRequest* r);
    void MsgCancelSkillTarget();
    void MsgStopAttack();
    void MsgSelectWarpPoint(const char* map, uint16_t skillId);
    void MsgReqMemo();
    void MsgCartMove(ModeMsgId msg, uint16_t index, uint32_t count);
    void MsgRemoveOption();
    void MsgCloseVending();
    void MsgReqOpenStore(const char* title, bool open);
    void MsgTradeWithPlayerShop(ModeMsgId msg, uint32_t ownerAid, uint32_t storeId);
    void MsgReqOpenPlayerShop(ModeMsgId msg, uint32_t ownerAid);
    void MsgReqAddFriend(const char* name);
    // The windows' requests: each builds its packet and sends it.
    void MsgReqQuestActive(int32_t questId, bool active);
    void MsgReqMemorialDunCommand(int state);
    void MsgReqWearBoundEquip(uint16_t index, uint16_t location);
    void MsgReqCashShopOpen();
    void MsgReqCashShopCategory(uint16_t category);
    void MsgReqCashShopClose();
    void MsgReqCashShopPurchase(const CashShopPurchaseRequest* request);
    // 1 when the request is too long to go (nothing is sent), else 0.
    int MsgReqStoreSearchFind(const StoreSearchFindRequest* request);
    void MsgReqStoreSearchShow(const StoreSearchShowRequest* request);
    void MsgReqStoreSearchClose();
    void MsgReqStoreSearchMore();
    void MsgReqBookingRegister(const BookingRegisterRequest* request);
    void MsgReqBookingSearch(const BookingSearchRequest* request);
    void MsgReqBookingCancel();
    void MsgReqBookingJobs(const std::array<int16_t, 6>* jobs);
    void MsgSkillShout(intptr_t skillId, CGameObject* caster, intptr_t targetAid);
    void MsgWearArrow(uint16_t index, uint16_t location);
    void MsgBgmApply();
    void MsgQuake(intptr_t duration);
    void MsgSetQuakeVector(const float* x, const float* y, const float* z);
    void MsgQuitRequest();
    void MsgNpcClose(uint32_t npcId);
    void MsgReqItemMonster(const char* name);
    void MsgReqMapMove(const char* map, uint16_t x, uint16_t y);
    void MsgSkillLevelStep(ModeMsgId msg, intptr_t steps);
    int MsgGetPendingSkill();
    void MsgSend0102(uint32_t value);
    int MsgGetSkillLevel();
    void MsgNpcInputNumber(uint32_t npcId, int32_t number);
    void MsgSetIllust(const char* picture, int32_t place);
    void MsgNameMenu(const char* name);
    void MsgReqUploadEmblem(const uint8_t* data, intptr_t size);
    void MsgReqChangeMemberPositions();
    void MsgReqChangePositionInfo();
    void MsgReqGuildMasterCheck();
    void MsgReqBreakGuild(const char* name);
    void MsgReqGuildInfo(uint32_t page);
    void MsgReqGuildEmblem(uint32_t guildId);
    void MsgSend0157(uint32_t value);
    void MsgLeaveGuild(const char* reason);
    void MsgExpelGuildMember(const uint32_t* ids, const char* reason);
    void MsgReqMakeGuild(const char* typed);
    void MsgSkillListSelect(const SkillInfo* skill, intptr_t level);
    void MsgUseSkillGroundText(const GroundSkillRequest* r);
    void MsgShoutRandomLine(int kind);
    void MsgAnswerGuildInvite(uint32_t guildId, uint32_t answer);
    void MsgAskGuild(ModeMsgId msg, uint32_t aid);
    void MsgChatEmpty();
    void MsgReqChatBan(uint32_t aid, uint8_t kind, intptr_t minutes);
    void MsgChatBanByMenu(ModeMsgId msg, intptr_t minutes);
    void MsgReqGuildNotice(uint32_t guildId, const char* subject, const char* notice);
    void MsgAnswerAllyGuild(uint32_t aid, uint32_t answer);
    void MsgReqIdentify(uint16_t index);
    void MsgReqUseCard(int32_t index);
    void MsgReqInsertCard(uint16_t equipIndex, uint16_t cardIndex);
    void MsgReqHostileGuild(uint32_t aid);
    void MsgReqEmblem(uint32_t guildId);
    void MsgReqDeleteRelation(uint32_t guildId, uint32_t relation);
    void MsgReqQuit();
    void MsgReqMakeItem(uint16_t itemId, const ITEM_INFO* materials);
    void MsgBeginDragNamedItem(const char* name);
    void MsgReqPickup(uint32_t groundItemId);
    void MsgReqAct(uint8_t action, uint32_t target);
    void MsgReqMove(int x, int y);
    void MsgReqChangeDir(uint8_t bodyDir, uint16_t headDir);
    void MsgNotifyLoginOut(const char* name, intptr_t kind);
    void MsgBackToLogin();
    void MsgReqReset(intptr_t kind);
    void MsgReqChangeMapType(uint16_t x, uint16_t y, bool type);
    void MsgReqHide(uint32_t option);
    void MsgRenamePet(const char* name);
    void MsgSelectEgg(uint16_t index);
    void MsgSend01A8(uint16_t index);
    void MsgPetEmotion(intptr_t emotion);
    void MsgReqTaming(uint32_t aid);
    void MsgPetCommand(uint8_t command);
    void MsgReqMakeArrow(uint16_t itemId);
    void MsgSelectCart(uint16_t cart);
    void MsgReqRemoveById(const char* typed);
    void MsgReqShift(const char* name);
    void MsgReqRecallById(const char* typed);
    void MsgReqSummon(const char* name);
    void MsgReqRemainTime();
    void MsgSelectSpell(uint32_t skillId);
    void MsgNpcInputText(intptr_t npcId, const char* text);
    void MsgAnswerFamily(ModeMsgId msg, intptr_t, uint32_t answer);
    void MsgReqMakeParty(intptr_t, uint8_t option1, uint8_t option2);
    void MsgReqDoriDori();
    void MsgAddGuildMark(uint32_t aid, int32_t x, int32_t y);
    void MsgRemoveGuildMark(uint32_t aid);
    void MsgClearGuildMarks();
    void MsgReqRepair(const uint8_t* item);
    void MsgAnswerFriend(uint32_t aid, uint32_t charId, intptr_t answer);
    void MsgReqDeleteFriend(uint32_t aid, uint32_t charId);
    void MsgReqCheckName(ModeMsgId msg, const char* typed);
    void MsgReqAdoption(uint32_t aid);
    void MsgReqBlacksmithRank();
    void MsgReqAlchemistRank();
    void MsgReqRefine(uint32_t index);
    void MsgReqTaekwonRank();
    void MsgHomunCommand(uint8_t command);
    void MsgRenameHomun(const char* name);
    void MsgMercCommand(uint8_t command);
    void MsgHomunAiMessage();
    void MsgReqKillerRank();
    void MsgAnswerStarPlace(uint8_t answer);
    void MsgReqMailList();
    void MsgSendMail(const char* receiver, const char* title, const char* text);
    void MsgReqMailItemReset(uint16_t kind);
    void MsgReqOpenMail(uint32_t mailId);
    void MsgMailAttachItem(uint16_t index, int32_t count);
    void MsgReqDeleteMail(uint32_t mailId);
    void MsgReqReturnMail(uint32_t mailId, const char* receiver);
    void MsgReqMailAttachment(uint32_t mailId);
    void MsgAuction024B(uint16_t kind);
    void MsgAuctionAddItem(uint16_t index, uint32_t count);
    void MsgAuctionRegister(uint32_t price, uint32_t buyNowPrice, uint16_t hours);
    void MsgAuction024E(uint32_t auctionId);
    void MsgAuctionBid(uint32_t auctionId, uint32_t price);
    void MsgAuctionSearch(intptr_t kind, intptr_t value, uint16_t page);
    void MsgAuction025C(uint16_t kind);
    void MsgAuction025D(uint32_t auctionId);
    void MsgReqMakeItemKind(uint16_t itemId, uint16_t kind);
    void MsgCloseVendingWindows();
    void MsgSend0279();
    void MsgReqJobRanking();
    void MsgReqJobRanking2();
    void MsgReqJobRanking3();
    void MsgReqRebirth();
    void MsgSetShortcut(intptr_t slot);
    void MsgSetEquipOpen(uint32_t value);
    void MsgSend0443(uint16_t number, uint32_t value);
    void MsgChangePartyOption(uint32_t partyId, uint8_t option1, uint8_t option2);
    void MsgChangePartyLeader(uint32_t aid);
    void MsgOpenPartyRecruit();
    void MsgReqSellMixCancel(uint32_t value);
    void MsgOpenPartyBooking();
    void MsgCloseBuyingStore();
    void MsgReqOpenBuyingStore(const char* title, bool open, uint32_t moneyLimit);

public:
    // ---- end of the mode message section ----

    // ---- The zone dispatcher ----

    // Once at the start of each frame: the play-time notice, the connection's poll,
    // then every whole packet received, each to its handler.
    void PollNetworkStatus();
    // One framed packet of `length` bytes to its handler, ignored or inline case (the
    // fuzz target's entry). An id the framing knows but the dispatcher does not is
    // consumed; false for an id the framing does not know.
    bool DispatchZonePacket(const uint8_t* packet, size_t length);

    // Set while the client waits for a server (a lost connection, a map-server change,
    // a warp NPC); the frame clears it after 5000 ms and at map set-up, 0x93 at once.
    int32_t m_waitingForServer = 0;
    // Set by a map emptied in place: the heap is trimmed once the closed windows are gone too.
    bool m_heapTrimDue = false;
    // The heap's freed pages go back at the mode's first tick and every kHeapTrimInterval
    // after (the GL driver frees its scene blocks every frame, the heap keeps their pages).
    bool m_heapTrimTimed = false;
    uint32_t m_nextHeapTrimTime = 0;
    uint32_t m_waitStartTime = 0;
    // The play-time and server notices share the frame's m_noticeBalloon, which the
    // frame removes 20000 ms after m_noticeTime.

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

    // Entry packets of the first four generations (0x78 ... 0x2ee), the newest ones,
    // vanish, the server tick, ground items, skill units and skill delays.
    void OnActorEntryStand(const uint8_t* packet, size_t length);         // 0x78
    void OnActorEntrySpawn(const uint8_t* packet, size_t length);         // 0x79
    void OnNpcEntrySpawn(const uint8_t* packet, size_t length);           // 0x7c
    void OnActorEntryMove(const uint8_t* packet, size_t length);          // 0x7b
    void OnActorEntryStand2(const uint8_t* packet, size_t length);        // 0x1d8
    void OnActorEntrySpawn2(const uint8_t* packet, size_t length);        // 0x1d9
    void OnActorEntryMove2(const uint8_t* packet, size_t length);         // 0x1da
    void OnActorEntryStand3(const uint8_t* packet, size_t length);        // 0x22a
    void OnActorEntrySpawn3(const uint8_t* packet, size_t length);        // 0x22b
    void OnActorEntryMove3(const uint8_t* packet, size_t length);         // 0x22c
    void OnActorEntryStand4(const uint8_t* packet, size_t length);        // 0x2ee
    void OnActorEntrySpawn4(const uint8_t* packet, size_t length);        // 0x2ed
    void Zc_ActorWalkingInSight4(const uint8_t* packet, size_t length);   // 0x7f7, 0x2ec, 0x856
    void Zc_ActorAppeared5(const uint8_t* packet, size_t length);         // 0x7f8, 0x858
    void Zc_ActorStandingInSight5(const uint8_t* packet, size_t length);  // 0x7f9, 0x857
    void OnActorVanish(const uint8_t* packet, size_t length);             // 0x80
    void OnServerTick(const uint8_t* packet, size_t length);              // 0x7f
    void OnGroundItemEntry(const uint8_t* packet, size_t length);         // 0x9d
    void OnGroundItemDrop(const uint8_t* packet, size_t length);          // 0x9e
    void OnGroundItemDrop2(const uint8_t* packet, size_t length);         // 0x84b
    void OnSkillUnitEntry(const uint8_t* packet, size_t length);          // 0x11f
    void OnSkillUnitEntryText(const uint8_t* packet, size_t length);      // 0x1c9
    void OnSkillDelay(const uint8_t* packet, size_t length);              // 0x43d
    void OnSkillDelayList(const uint8_t* packet, size_t length);          // 0x43e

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
    void Zc_TrapSprung(const uint8_t* packet, size_t length);         // 0x1ac

    // The lasting effects the effect-state flags of an entry call for (also 0x28a).
    void ApplyActorStateEffects(uint32_t aid, int32_t option, int level, uint32_t flags);
    // The attack packets' presentation: the hit record to the source.
    void ShowAttack(uint32_t source, uint32_t target, uint32_t startTime, int attackMotionTime, int damageMotionTime,
                    int damage, int count, int hitType, int damage2);
    // A dropped ground item from separate values (nothing calls it).
    void PlaceGroundItem(int objectId, int itemId, int count, int x, int y, int subX, int subY, int identified);
    // The player's own actor for the player's id, else the world's actor of that id.
    CGameActor* ActorOrPlayer(uint32_t aid) const;

    // The server tick answers since the map was entered.
    int32_t m_tickAnswerCount = 0;
    // m_tickAnswered, m_lastTimeRequest and m_skillUnitIds (the ground skill units the
    // entry packets announced) are the frame's: map set-up resets them.

private:
    void HandleActorEntry(const uint8_t* packet, size_t length);
    void HandleNewestStandEntry(const uint8_t* packet, size_t length, bool appeared);
    CGameActor* CreateEntryActor(ActorEntry& entry, bool asNpc);
    void AddActorToWorld(CGameActor* actor);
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

    // Item lists (zc_item_lists.cpp): the inventory halves, storage, cart and the
    // viewed character's equipment, in their six record formats.
    void OnInventoryItems(const uint8_t* packet, size_t length);
    void OnInventoryItems2(const uint8_t* packet, size_t length);
    void OnInventoryItems3(const uint8_t* packet, size_t length);
    void OnEquipmentItems(const uint8_t* packet, size_t length);
    void OnEquipmentItems2(const uint8_t* packet, size_t length);
    void OnEquipmentItems3(const uint8_t* packet, size_t length);
    void OnStorageItems(const uint8_t* packet, size_t length);
    void OnStorageItems2(const uint8_t* packet, size_t length);
    void OnStorageItems3(const uint8_t* packet, size_t length);
    void OnStorageEquipment(const uint8_t* packet, size_t length);
    void OnStorageEquipment2(const uint8_t* packet, size_t length);
    void OnStorageEquipment3(const uint8_t* packet, size_t length);
    void OnCartItems(const uint8_t* packet, size_t length);
    void OnCartItems2(const uint8_t* packet, size_t length);
    void OnCartItems3(const uint8_t* packet, size_t length);
    void OnCartEquipment(const uint8_t* packet, size_t length);
    void OnCartEquipment2(const uint8_t* packet, size_t length);
    void OnCartEquipment3(const uint8_t* packet, size_t length);
    void OnOtherEquipment(const uint8_t* packet, size_t length);

    // Item changes (zc_item_changes.cpp).
    void OnItemAdded(const uint8_t* packet, size_t length);
    void OnItemAdded2(const uint8_t* packet, size_t length);
    void OnItemAdded3(const uint8_t* packet, size_t length);
    void OnStorageItemRemoved(const uint8_t* packet, size_t length);
    void OnCartItemAdded(const uint8_t* packet, size_t length);
    void OnCartItemAdded2(const uint8_t* packet, size_t length);
    void OnCartItemRemoved(const uint8_t* packet, size_t length);
    void OnStorageItemAdded(const uint8_t* packet, size_t length);
    void OnAuctionItemResult(const uint8_t* packet, size_t length);
    void OnMvpItem(const uint8_t* packet, size_t length);
    void OnItemUpgradeNotice(const uint8_t* packet, size_t length);
    void OnItemMakeResult(const uint8_t* packet, size_t length);
    void OnFoodResult(const uint8_t* packet, size_t length);
    void OnPartyItemObtained(const uint8_t* packet, size_t length);
    void OnSpecialItemObtained(const uint8_t* packet, size_t length);

    // Item use, equipment and item services (zc_item_use.cpp).
    void Zc_ItemUsed(const uint8_t* packet, size_t length);
    void Zc_ItemUsed2(const uint8_t* packet, size_t length);
    void Zc_WearResult(const uint8_t* packet, size_t length);
    void Zc_TakeOffResult(const uint8_t* packet, size_t length);
    void Zc_ItemDropped(const uint8_t* packet, size_t length);
    void Zc_AmmoSlot(const uint8_t* packet, size_t length);
    void Zc_ActionRefused(const uint8_t* packet, size_t length);
    void Zc_ItemBoundToCharacter(const uint8_t* packet, size_t length);
    void Zc_WarpForbidden(const uint8_t* packet, size_t length);
    void Zc_UnidentifiedItems(const uint8_t* packet, size_t length);
    void Zc_ItemIdentified(const uint8_t* packet, size_t length);
    void Zc_CardTargetItems(const uint8_t* packet, size_t length);
    void Zc_CardInserted(const uint8_t* packet, size_t length);
    void Zc_RefineOutcome(const uint8_t* packet, size_t length);
    void Zc_MakingCandidates(const uint8_t* packet, size_t length);
    void Zc_RepairCandidates(const uint8_t* packet, size_t length);
    void Zc_RefineCandidates(const uint8_t* packet, size_t length);
    void Zc_RepairOutcome(const uint8_t* packet, size_t length);
    void Zc_ArrowRecipeList(const uint8_t* packet, size_t length);
    void Zc_MakingRecipeList(const uint8_t* packet, size_t length);
    void Zc_TimedItemRemaining(const uint8_t* packet, size_t length);
    void Zc_TimedItemExpired(const uint8_t* packet, size_t length);
    void Zc_AutoSpellChoices(const uint8_t* packet, size_t length);
    void Zc_AutoSpellChoices2(const uint8_t* packet, size_t length);
    void Zc_MonsterDetails(const uint8_t* packet, size_t length);
    void Zc_OpenBook(const uint8_t* packet, size_t length);
    void Zc_GroundItemGone(const uint8_t* packet, size_t length);
    void Zc_WarpChoices(const uint8_t* packet, size_t length);
    void Zc_WarpPointSaved(const uint8_t* packet, size_t length);

    // NPC talk and NPC shops (zc_npc.cpp).
    void Zc_NpcText(const uint8_t* packet, size_t length);
    void Zc_NpcTalkPause(const uint8_t* packet, size_t length);
    void Zc_NpcTalkEnd(const uint8_t* packet, size_t length);
    void Zc_NpcChoices(const uint8_t* packet, size_t length);
    void Zc_NpcAsksNumber(const uint8_t* packet, size_t length);
    void Zc_NpcAsksText(const uint8_t* packet, size_t length);
    void Zc_NpcPicture(const uint8_t* packet, size_t length);
    void Zc_NpcPicture2(const uint8_t* packet, size_t length);
    void Zc_NpcShopBuyOrSell(const uint8_t* packet, size_t length);
    void Zc_NpcShopBuyList(const uint8_t* packet, size_t length);
    void Zc_NpcShopSellList(const uint8_t* packet, size_t length);
    void Zc_NpcShopBuyResult(const uint8_t* packet, size_t length);
    void Zc_NpcShopSellResult(const uint8_t* packet, size_t length);
    // The NPC the conversation is with.
    uint32_t m_npcId = 0;

    // Trades and the storage window (zc_trade.cpp).
    void Zc_TradeAsked(const uint8_t* packet, size_t length);
    void Zc_TradeAsked2(const uint8_t* packet, size_t length);
    void Zc_TradeAnswer(const uint8_t* packet, size_t length);
    void Zc_TradeAnswer2(const uint8_t* packet, size_t length);
    void Zc_TradeOfferResult(const uint8_t* packet, size_t length);
    void Zc_TradeOfferLocked(const uint8_t* packet, size_t length);
    void Zc_TradeCancelled(const uint8_t* packet, size_t length);
    void Zc_TradeDone(const uint8_t* packet, size_t length);
    void Zc_TradeItemsBack(const uint8_t* packet, size_t length);
    void OnDealItemAdded(const uint8_t* packet, size_t length);
    void Zc_StorageFill(const uint8_t* packet, size_t length);
    void Zc_StorageClosed(const uint8_t* packet, size_t length);
    void TradeAsked(const std::string& name, uint32_t charId, int level);
    void TradeAnswered(int result, uint32_t charId, int level);

    // The cart, vending set-up and signs, the cash and point shops (zc_merchant.cpp).
    void Zc_CartCapacity(const uint8_t* packet, size_t length);
    void Zc_CartRemoved(const uint8_t* packet, size_t length);
    void Zc_CartItemRefused(const uint8_t* packet, size_t length);
    void Zc_VendingSetup(const uint8_t* packet, size_t length);
    void Zc_VendingTitle(const uint8_t* packet, size_t length);
    void Zc_VendingTitleGone(const uint8_t* packet, size_t length);
    void Zc_VendingBuyFailed(const uint8_t* packet, size_t length);
    void Zc_CashShopOpened(const uint8_t* packet, size_t length);
    void Zc_CashShopGoods(const uint8_t* packet, size_t length);
    void Zc_CashShopBought(const uint8_t* packet, size_t length);
    void Zc_PointShopGoods(const uint8_t* packet, size_t length);
    void Zc_PointShopBought(const uint8_t* packet, size_t length);

    // Vending shops and buying stores (zc_vending.cpp).
    void OnVendorItems(const uint8_t* packet, size_t length);
    void OnMyShopItems(const uint8_t* packet, size_t length);
    void OnMyShopSold(const uint8_t* packet, size_t length);
    void OnMyBuyingStoreItems(const uint8_t* packet, size_t length);
    void OnBuyingStoreItems(const uint8_t* packet, size_t length);
    void OnMyBuyingStoreBought(const uint8_t* packet, size_t length);
    void OnBuyingStoreOpen(const uint8_t* packet, size_t length);
    void OnBuyingStoreFail(const uint8_t* packet, size_t length);
    void OnBuyingStoreSign(const uint8_t* packet, size_t length);
    void OnBuyingStoreSignOff(const uint8_t* packet, size_t length);
    void OnBuyingStoreClosed(const uint8_t* packet, size_t length);
    void OnBuyingStoreSellFail(const uint8_t* packet, size_t length);
    void OnBuyingStoreSold(const uint8_t* packet, size_t length);

    // Store search (zc_store_search.cpp).
    void Zc_StoreSearchHits(const uint8_t* packet, size_t length);
    void OnStoreSearchFail(const uint8_t* packet, size_t length);
    void OnStoreSearchOpen(const uint8_t* packet, size_t length);

    // Character status (zc_status.cpp).
    void Zc_PlayerValue(const uint8_t* packet, size_t length);
    void Zc_PlayerAmount(const uint8_t* packet, size_t length);
    void Zc_StatRaised(const uint8_t* packet, size_t length);
    void Zc_PlayerStatus(const uint8_t* packet, size_t length);
    void Zc_StatRaiseCost(const uint8_t* packet, size_t length);
    void Zc_StatBaseAndBonus(const uint8_t* packet, size_t length);
    void Zc_StatusDebugLines(const uint8_t* packet, size_t length);

    // Status starts and ends (zc_status_icons.cpp).
    void Zc_StatusIcon(const uint8_t* packet, size_t length);
    void Zc_StatusIconTimed(const uint8_t* packet, size_t length);

    // Skill lists (zc_skill_lists.cpp).
    void Zc_SkillRecords(const uint8_t* packet, size_t length);
    void Zc_SkillLevelChanged(const uint8_t* packet, size_t length);
    void Zc_SkillRecordChanged(const uint8_t* packet, size_t length);
    void Zc_SkillAdded(const uint8_t* packet, size_t length);
    void Zc_ItemGrantedSkill(const uint8_t* packet, size_t length);
    void Zc_GuildSkills(const uint8_t* packet, size_t length);

    // Presentation of an item used by an actor (item_use_effect.cpp).
    void ShowItemUseEffect(int itemId, int aid);
    bool HasItem(int itemId) const;
    bool CanUseRevivalItem() const;
    // The name the status windows know it by.
    bool CanReviveWithItem() const { return CanUseRevivalItem(); }

    int m_isDealing = 0;
    int m_item607Flag = 0;
    uint8_t m_isBossInfoOn = 0;

    // ---- end of the item handler section ----

    // ---- Zone handlers: chat, whispers, broadcasts and chat rooms ----

    // The handlers of MM_CHAT, MM_BROADCAST, MM_WHISPER, MM_PARTY_CHAT, MM_GUILD_CHAT
    // and MM_BATTLE_CHAT. Each reads the window manager's chat line and empties it when it sends or refuses.
    void SendChat();
    void SendBroadcast(int kind);
    void SendWhisper(const char* target);
    void SendPartyChat();
    void SendGuildChat();
    void SendBattleChat();
    // A self-imposed chat ban of 10 minutes: a request the server decides on.
    void RequestChatBan();
    // One typed line after the recogniser: codes 0 .. 200 (others do nothing).
    void ExecuteChatCommand(int code, const std::array<std::string, 3>* args);
    // The first cached actor id (ascending) whose name is exactly this one; 0 when none.
    uint32_t FindAidByName(const std::string& name) const;
    // A log-in or log-out notice waiting for its name: shown once the name arrives.
    void QueueLoginNotice(uint32_t id, int kind) { m_pendingGuildNotices[id] = kind; }
    void FlushLoginNotice(uint32_t id, const char* name);
    std::map<uint32_t, int> m_pendingGuildNotices;

    // Six times of "/doridori" while sitting; the head direction it alternates.
    std::array<uint32_t, 6> m_doriTimes{};
    int32_t m_doriHead = 1;
    // The administrators' name-copy switch.
    uint8_t m_copyNameMode = 0;

    // The repeat guard shared by every chat kind.
    std::string m_lastChatText;
    int32_t m_chatRepeatCount = 0;
    // The last ten public lines (index 0 the oldest); the eleventh slot stays empty.
    int32_t m_chatHistoryCount = 0;
    std::array<std::string, 11> m_chatHistoryText;
    std::array<uint32_t, 11> m_chatHistoryTime{};
    int32_t m_floodPenaltyCount = 0;
    std::array<uint32_t, 3> m_floodPenaltyTime{};
    std::string m_lastWhisperName;
    std::string m_lastWhisperText;
    // Set by the whisper-block commands until the server answers.
    int32_t m_blockListRequested = 0;
    std::string m_blockName;
    // When each whisperer was last answered automatically.
    std::map<std::string, uint32_t> m_autoReplyTimes;

    // Chat, whisper and broadcast packets.
    void Zc_ActorChat(const uint8_t* packet, size_t length);
    void Zc_OwnChatEcho(const uint8_t* packet, size_t length);
    void Zc_PartyChatLine(const uint8_t* packet, size_t length);
    void Zc_GuildChatLine(const uint8_t* packet, size_t length);
    void Zc_TeamChatLine(const uint8_t* packet, size_t length);
    void Zc_WhisperIn(const uint8_t* packet, size_t length);
    void Zc_WhisperOutResult(const uint8_t* packet, size_t length);
    void Zc_WhisperBlockDone(const uint8_t* packet, size_t length);
    void Zc_WhisperBlockAllDone(const uint8_t* packet, size_t length);
    void Zc_WhisperBlockedNames(const uint8_t* packet, size_t length);
    void Zc_Announcement(const uint8_t* packet, size_t length);
    void Zc_AnnouncementColoured(const uint8_t* packet, size_t length);

    // Chat room answers.
    void Zc_ChatRoomMade(const uint8_t* packet, size_t length);
    void Zc_ChatRoomJoinRefused(const uint8_t* packet, size_t length);
    void Zc_ChatRoomMemberOut(const uint8_t* packet, size_t length);
    void OnChatRoomMemberEntered(const uint8_t* packet, size_t length);
    void Zc_ChatRoomMemberRole(const uint8_t* packet, size_t length);
    // Set while the player is in a chat room.
    int32_t m_isInChatRoom = 0;

    // The administrators' chat log: a new file "Chat\Chat.txt" (or the first free
    // "Chat\ChatNNN.txt") in the client folder, one line appended per chat line.
    void OpenChatLog();
    void WriteChatLog(const char* line);
    void CloseChatLog();
    int32_t m_chatLogLines = 0;

    // ---- The social packets ----

    // Party packets and the party booking board (zc_party.cpp).
    void Zc_PartyFounded(const uint8_t* packet, size_t length);
    void Zc_PartyInvitationAnswer(const uint8_t* packet, size_t length);
    void Zc_PartyInvitation(const uint8_t* packet, size_t length);
    void Zc_PartyShareOption(const uint8_t* packet, size_t length);
    void Zc_PartyMemberRecord(const uint8_t* packet, size_t length);
    void OnPartyList(const uint8_t* packet, size_t length);
    void OnPartyMemberAdded(const uint8_t* packet, size_t length);
    void OnPartyMemberLeft(const uint8_t* packet, size_t length);
    void OnPartyMemberMap(const uint8_t* packet, size_t length);
    void OnPartyLeader(const uint8_t* packet, size_t length);
    void OnPartyOptions(const uint8_t* packet, size_t length);
    void OnPartyRecruit(const uint8_t* packet, size_t length);
    void Zc_PartyMemberHitPoints(const uint8_t* packet, size_t length);
    void Zc_PartyMemberHitPoints2(const uint8_t* packet, size_t length);
    void ShowMemberHp(uint32_t aid, int hp, int maxHp);
    void Zc_PartyMemberMapPos(const uint8_t* packet, size_t length);
    void Zc_GuildMemberMapPos(const uint8_t* packet, size_t length);
    void Zc_TeamMemberMapPos(const uint8_t* packet, size_t length);
    void OnBookingRegisterAck(const uint8_t* packet, size_t length);
    void OnBookingSearchAck(const uint8_t* packet, size_t length);
    void OnBookingDeleteAck(const uint8_t* packet, size_t length);
    void OnBookingEntryAdded(const uint8_t* packet, size_t length);
    void OnBookingEntryUpdated(const uint8_t* packet, size_t length);
    void OnBookingEntryRemoved(const uint8_t* packet, size_t length);

    // Guild packets and the guild lists (zc_guild.cpp).
    void Zc_GuildRecord(const uint8_t* packet, size_t length);
    void Zc_GuildRecord2(const uint8_t* packet, size_t length);
    void Zc_OwnGuildIds(const uint8_t* packet, size_t length);
    void Zc_GuildEmblemData(const uint8_t* packet, size_t length);
    void Zc_GuildMemberTitles(const uint8_t* packet, size_t length);
    void Zc_GuildMemberJoined(const uint8_t* packet, size_t length);
    void OnGuildMemberList(const uint8_t* packet, size_t length);
    void NotifyGuildMemberState(uint32_t aid, uint32_t gid, int32_t online);
    void Zc_GuildMemberLogin(const uint8_t* packet, size_t length);
    void Zc_GuildMemberState(const uint8_t* packet, size_t length);
    void Zc_GuildMemberLeft(const uint8_t* packet, size_t length);
    void OnGuildMemberExpelled(const uint8_t* packet, size_t length);
    void Zc_GuildBreakUpResult(const uint8_t* packet, size_t length);
    void Zc_GuildBreakUpReason(const uint8_t* packet, size_t length);
    void Zc_GuildFounded(const uint8_t* packet, size_t length);
    void Zc_GuildInvitationAnswer(const uint8_t* packet, size_t length);
    void Zc_GuildInvitation(const uint8_t* packet, size_t length);
    void Zc_AllianceAsked(const uint8_t* packet, size_t length);
    void Zc_AllianceAnswer(const uint8_t* packet, size_t length);
    void Zc_GuildEnemyResult(const uint8_t* packet, size_t length);
    void Zc_GuildRelationRemoved(const uint8_t* packet, size_t length);
    void Zc_GuildAnnouncement(const uint8_t* packet, size_t length);
    void Zc_MannerGiveResult(const uint8_t* packet, size_t length);
    void Zc_MannerReceived(const uint8_t* packet, size_t length);
    void Zc_GuildMoneyResult(const uint8_t* packet, size_t length);
    void Zc_GuildRelations(const uint8_t* packet, size_t length);
    void Zc_GuildRelationAdded(const uint8_t* packet, size_t length);
    void Zc_GuildExpelledList(const uint8_t* packet, size_t length);
    void Zc_GuildTitleNames(const uint8_t* packet, size_t length);
    void Zc_GuildTitleRights(const uint8_t* packet, size_t length);
    void Zc_GuildTitleChanged(const uint8_t* packet, size_t length);

    // Friend and family request packets (zc_friend.cpp).
    void Zc_FriendRecords(const uint8_t* packet, size_t length);
    void Zc_FriendLogin(const uint8_t* packet, size_t length);
    void Zc_FriendAsked(const uint8_t* packet, size_t length);
    void Zc_FriendAnswer(const uint8_t* packet, size_t length);
    void Zc_FriendGone(const uint8_t* packet, size_t length);
    void Zc_DivorceNews(const uint8_t* packet, size_t length);
    void Zc_MarriageAsked(const uint8_t* packet, size_t length);
    void Zc_AdoptionAsked(const uint8_t* packet, size_t length);
    void Zc_StarPlaceAsked(const uint8_t* packet, size_t length);

    // Mail and auction packets and their lists (zc_mail.cpp).
    void Zc_MailWindowOpenClose(const uint8_t* packet, size_t length);
    void Zc_NewMail(const uint8_t* packet, size_t length);
    void Zc_MailSent(const uint8_t* packet, size_t length);
    void Zc_MailAttachment(const uint8_t* packet, size_t length);
    void Zc_MailItemTaken(const uint8_t* packet, size_t length);
    void Zc_MailReturned(const uint8_t* packet, size_t length);
    void Zc_MailHeaders(const uint8_t* packet, size_t length);
    void OnMailOpen(const uint8_t* packet, size_t length);
    void Zc_MailDeleted(const uint8_t* packet, size_t length);
    void Zc_AuctionWindowOpenClose(const uint8_t* packet, size_t length);
    void Zc_AuctionMessage(const uint8_t* packet, size_t length);
    void Zc_AuctionEnded(const uint8_t* packet, size_t length);
    void Zc_AuctionSearchResult(const uint8_t* packet, size_t length);

private:
    // The filter and the repeat guard; false when the line was refused (the chat
    // line says why and the input line is emptied).
    bool PassesChatGates(const std::string& line, bool countRepeat, bool applyRepeatGuard);
    // The near-repeat scan over the history of public lines; true when it asks for the
    // self chat-ban.
    void ScanChatHistory(const std::string& line);
    // The last three public lines are the chanting jobs' chant with the player's name.
    bool IsChantDone() const;
    // The announcement balloon at the top of the screen, made on first use.
    void ShowAnnouncement(const std::string& text, uint32_t colour, int fontHeight);
    // The whisper answer's chat line when no whisper window took it.
    void AddWhisperResultLine(const std::string& target, const std::string& text);

public:
    // ---- end of the chat handler section ----

    // ---- Zone handlers: companions, quests, map flags, notices and small packets ----

    // Rankings, server notices and the play-time plan (zc_notices.cpp).
    void Zc_SmithRanking(const uint8_t* packet, size_t length);      // 0x219
    void Zc_AlchemistRanking(const uint8_t* packet, size_t length);  // 0x21a
    void Zc_TaekwonRanking(const uint8_t* packet, size_t length);    // 0x226
    void Zc_SlayerRanking(const uint8_t* packet, size_t length);     // 0x238
    void Zc_RankingText(const uint8_t* packet, size_t length);       // 0x282, by job
    void Zc_SmithRankPoints(const uint8_t* packet, size_t length);
    void Zc_AlchemistRankPoints(const uint8_t* packet, size_t length);
    void Zc_TaekwonRankPoints(const uint8_t* packet, size_t length);
    void Zc_SlayerRankPoints(const uint8_t* packet, size_t length);
    void Zc_RankingPoints(const uint8_t* packet, size_t length);
    void Zc_HuntingText(const uint8_t* packet, size_t length);
    void Zc_MvpExperience(const uint8_t* packet, size_t length);
    void Zc_MvpMark(const uint8_t* packet, size_t length);
    void Zc_MvpRewardLost(const uint8_t* packet, size_t length);
    void Zc_SkillTextById(const uint8_t* packet, size_t length);
    void Zc_BlessingAreaText(const uint8_t* packet, size_t length);
    void Zc_AdoptionRefused(const uint8_t* packet, size_t length);
    void Zc_OnlineCount(const uint8_t* packet, size_t length);
    void Zc_ForcedLogoutResult(const uint8_t* packet, size_t length);
    void Zc_TextById(const uint8_t* packet, size_t length);
    void Zc_AngelText(const uint8_t* packet, size_t length);
    void Zc_PremiumNotice(const uint8_t* packet, size_t length);
    void Zc_BossMonsterNews(const uint8_t* packet, size_t length);
    void Zc_BillingState(const uint8_t* packet, size_t length);
    void Zc_PlayTimeRemaining(const uint8_t* packet, size_t length);

    // Pet, homunculus and mercenary (zc_companions.cpp).
    void Zc_PetRecord(const uint8_t* packet, size_t length);
    void Zc_PetValue(const uint8_t* packet, size_t length);
    void Zc_PetEggs(const uint8_t* packet, size_t length);
    void Zc_PetMood(const uint8_t* packet, size_t length);
    void Zc_HomunculusRecord(const uint8_t* packet, size_t length);
    void Zc_HomunculusEvent(const uint8_t* packet, size_t length);
    void Zc_HomunculusStat(const uint8_t* packet, size_t length);
    void Zc_MercenaryStat(const uint8_t* packet, size_t length);
    // An enemy monster's talk line of a situation to its balloon and the chat.
    void MonsterTalk(CGameActor* monster, int event, int skillId);

    // Map kinds, timers, PvP ranks and devotion lines (zc_map_flags.cpp).
    void Zc_MapKind(const uint8_t* packet, size_t length);
    void Zc_MapKind2(const uint8_t* packet, size_t length);
    void Zc_PvpRankValue(const uint8_t* packet, size_t length);
    void Zc_ChatBanTimer(const uint8_t* packet, size_t length);  // the on-screen timer
    void Zc_ProgressStart(const uint8_t* packet, size_t length);
    void Zc_ProgressStop(const uint8_t* packet, size_t length);
    void Zc_DevotionLinks(const uint8_t* packet, size_t length);

    // Quests and the feature check (zc_quests.cpp).
    void OnQuestList(const uint8_t* packet, size_t length);
    void OnQuestMissions(const uint8_t* packet, size_t length);
    void OnQuestAdded(const uint8_t* packet, size_t length);
    void OnQuestRemoved(const uint8_t* packet, size_t length);
    void OnQuestHuntCount(const uint8_t* packet, size_t length);
    void OnQuestActive(const uint8_t* packet, size_t length);
    void OnDefineCheck(const uint8_t* packet, size_t length);

    // Notices and small packets (zc_small.cpp).
    void OnFormatMessage(const uint8_t* packet, size_t length);
    void OnMsgValue(const uint8_t* packet, size_t length);
    void OnMapProperty(const uint8_t* packet, size_t length);
    void OnEquipDamaged(const uint8_t* packet, size_t length);
    void OnShortcutList(const uint8_t* packet, size_t length);  // 0x2b9, 0x7d9
    void OnNpcChat(const uint8_t* packet, size_t length);
    void OnPartyConfig(const uint8_t* packet, size_t length);
    void OnMemorialOpen(const uint8_t* packet, size_t length);
    void OnMemorialPosition(const uint8_t* packet, size_t length);
    void OnMemorialInfo(const uint8_t* packet, size_t length);
    void OnMemorialNotify(const uint8_t* packet, size_t length);
    void OnMemorialDestroyed(const uint8_t* packet, size_t length);
    void OnForcedExit(const uint8_t* packet, size_t length);
    void OnEquipOpen(const uint8_t* packet, size_t length);
    void OnEquipOpen2(const uint8_t* packet, size_t length);
    void OnSkillRemoved(const uint8_t* packet, size_t length);
    void OnExpNotice(const uint8_t* packet, size_t length);
    void OnItemDeleted(const uint8_t* packet, size_t length);
    void OnPlayBgm(const uint8_t* packet, size_t length);
    void OnElementalInfo(const uint8_t* packet, size_t length);
    void OnElementalValue(const uint8_t* packet, size_t length);
    void OnColorChat(const uint8_t* packet, size_t length);
    void OnCellType(const uint8_t* packet, size_t length);
    // Sends a packet of the id alone (2 bytes). Nothing calls it.
    void SendBarePacket(uint16_t id);
    // A handler that does nothing, for ids a dispatcher skips.
    void IgnorePacket(const uint8_t* packet, size_t length);

    // Sounds, mini-map marks, targeting states, the partner and the mercenary
    // (zc_targets.cpp).
    void Zc_PlaySound(const uint8_t* packet, size_t length);
    void Zc_Compass(const uint8_t* packet, size_t length);
    void Zc_QuestNpcMark(const uint8_t* packet, size_t length);
    void Zc_TamingTargeting(const uint8_t* packet, size_t length);
    void Zc_MarriageTargeting(const uint8_t* packet, size_t length);
    void Zc_AdoptionTargeting(const uint8_t* packet, size_t length);
    void Zc_SpouseName(const uint8_t* packet, size_t length);
    void Zc_TamingResult(const uint8_t* packet, size_t length);
    void Zc_MercenaryRecord(const uint8_t* packet, size_t length);
    // The player's partner; the partner skill's shout begins with it.
    std::string m_partnerName;

    // Ground skills and casting (zc_skill_cast.cpp).
    void Zc_GroundSkillUsed(const uint8_t* packet, size_t length);
    void Zc_SkillCasting(const uint8_t* packet, size_t length);  // 0x13e, 0x7fb by the id
    // The world point of a cell's centre at the ground's height.
    vector3d GroundPoint(int x, int y) const;

    void OnStoneExchangeList(const uint8_t* packet, size_t length);  // the stone exchange
    void OnSkillFailed(const uint8_t* packet, size_t length);
    void OnSpecialNotice(const uint8_t* packet, size_t length);  // the special notice

    // Names and chat rooms (zc_names.cpp).
    void Zc_ActorNameReply(const uint8_t* packet, size_t length);
    void Zc_CharacterNameReply(const uint8_t* packet, size_t length);
    void Zc_ActorNameWithGuild(const uint8_t* packet, size_t length);
    void Zc_ChatRoomTitle(const uint8_t* packet, size_t length);
    void Zc_ChatRoomGone(const uint8_t* packet, size_t length);
    void Zc_ChatRoomJoined(const uint8_t* packet, size_t length);
    void Zc_ChatRoomSettings(const uint8_t* packet, size_t length);
    // Room id -> its owner's actor id; entries stay for the stay on the server, within
    // the bound of the server's id tables (a room whose owner is in sight is kept).
    ServerIdTable<uint32_t> m_chatRoomOwners{kServerIdTableBound};
    // The room the player entered last.
    ChatRoomInfo m_curChatRoom;

    // Effect notices (zc_effect_notices.cpp).
    void Zc_Recovery(const uint8_t* packet, size_t length);
    void Zc_ActorEffect(const uint8_t* packet, size_t length);
    void Zc_ActorEffect2(const uint8_t* packet, size_t length);
    void Zc_ActorEffect3(const uint8_t* packet, size_t length);
    void Zc_ActorEffect4(const uint8_t* packet, size_t length);
    void Zc_SpiritSpheres(const uint8_t* packet, size_t length);
    void Zc_SpiritSpheres2(const uint8_t* packet, size_t length);
    void Zc_SpiritSpheres3(const uint8_t* packet, size_t length);
    void Zc_ActorsHeld(const uint8_t* packet, size_t length);

    // Attack and skill hits (zc_skill_hits.cpp).
    void Zc_ActorAction(const uint8_t* packet, size_t length);  // 0x8a, 0x2e1 by the id
    void Zc_SkillHit(const uint8_t* packet, size_t length);
    void Zc_SkillHitAtCell(const uint8_t* packet, size_t length);
    void Zc_SkillHit2(const uint8_t* packet, size_t length);
    void Zc_ActorOptionWords(const uint8_t* packet, size_t length);

    // The skill use packet and its per-skill effects (zc_skill_used.cpp).
    void Zc_SkillUsed(const uint8_t* packet, size_t length);

private:
    void TakeEquipOpen(int32_t flag);
    void UsedSkillRow(int skill, int raw, int level, bool own, uint32_t source, uint32_t targetField, CGameActor* u,
                      CGameActor* t, CSkill* unit);
    // A skill hit record to its source, the hit effects of the newest packet, then the
    // monster's action or the shout.
    void DeliverSkillHit(uint32_t source, const void* record, int skillId, int level, bool hitEffects);
    void SkillHitEffects(CGameActor* user, int32_t targetId, int skillId, int level);

public:
    // ---- end of the companion, quest and notice section ----
};

// The current mode when it is the game mode, else null.
CGameMode* GetGameMode();
