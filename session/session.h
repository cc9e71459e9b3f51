// The session (g_session): everything the client knows about the logged-in player and
// everything it read from its data tables. Built empty before main; start-up calls
// Init (before the display settings) and Start (after the single-instance check),
// which builds every table in a fixed order and loads the Lua scripts. Every other
// subsystem reads and writes it on the main thread.
//
// The option fields and their Lua reads are the shell's SessionOptions record, which
// the session is; the item record, the skill record and the tables have headers of
// their own. Takes: the Lua bridge, the table reader, the message texts, the registry,
// the file layer, the resource manager, the window manager, and through
// session_seams.h the game mode, its world and the actors.
#pragma once

#include "app/lua_bridge.h"
#include "app/options.h"
#include "app/xml.h"
#include "session/chat_commands.h"
#include "session/item_info.h"
#include "session/mail_lists.h"
#include "session/name_table.h"
#include "session/party_booking.h"
#include "session/quest_info.h"
#include "session/skill_info.h"
#include "session/table_reader.h"
#include "session/tables/map_tables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

class CActRes;
struct CHARACTER_INFO;
class CFile;
class CGameActor;
class CMotion;

// Sizes of the per-id vectors.
inline constexpr int kJobVectorSize = 21068;  // by folded job index
inline constexpr int kJobNameCount = 25018;   // by job id
inline constexpr int kFoldedJobStart = 3951;  // ids from here fold to id - 3950
inline constexpr int kAccessoryCount = 1000;
inline constexpr int kWeaponTypeCount = 31;
inline constexpr int kShieldTypeCount = 5;
inline constexpr int kHeadNameCount = 100;
inline constexpr int kSkillIdCount = 2539;   // skill ids 0 .. 2538
inline constexpr int kHomunSkillCount = 45;  // 8000 .. 8044
inline constexpr int kMercSkillCount = 243;  // 8200 .. 8442
inline constexpr int kGuildSkillCount = 16;  // from 10000
inline constexpr int kShortcutSlots = 36;
inline constexpr int kShortcutPageSize = 9;
inline constexpr int kEquipSlots = 10;
inline constexpr int kBlockedCharMax = 42;
inline constexpr int kPetEmotionCount = 175;
inline constexpr int kStoreSearchNone = -1;

// Status ids the session's predicates look for in the active status-effect list.
inline constexpr int kStatePlayingDead = 29;   // the actor lies in the dead pose
inline constexpr int kStateChatRefusal = 107;  // the player may not chat

// Columns of the map property table that the rest of the client reads.
enum MapPropertyColumn : int {
    kMapColumnPartyEnemies = 7,     // targeting: everyone outside the party is an enemy
    kMapColumnGuildEnemies = 8,     // targeting: everyone outside the guild is an enemy
    kMapColumnGuildWar = 9,         // a guild-war map
    kMapColumnReducedEffects = 15,  // effects use their reduced variants
    kMapColumnPvpTargeting = 16,    // targeting acts as on a player-versus-player map
    kMapColumnPvpFrame = 17,        // the game mode runs the per-frame extras of such maps
    kMapColumnModeSwitch = 18,      // a switch the game mode's message handler reads
    kMapColumnBattle = 19,          // a battle map
};

inline constexpr const char* kEmptyShortcutName = "nothing";
inline constexpr const char* kClientFolderKey = "Software\\Brenvik\\TolvanirOnline";
inline constexpr const char* kClientFolderValue = "TolPath";
inline constexpr const char* kTestClientFolderValue = "QuenbyPath";  // server type 1

// A job id folded onto the per-job vectors.
inline int FoldJob(int job) { return job >= kFoldedJobStart ? job - (kFoldedJobStart - 1) : job; }

// One blocked character of the account (character server list).
struct BlockedCharRecord {
    uint32_t charId = 0;
    char blockedUntil[20] = {};
};

// One party member or friend.
struct PartyMemberInfo {
    int32_t m_first = 1;
    int32_t m_aid = 0;
    int32_t m_gid = 0;
    std::string m_name;
    std::string m_mapName;
    int32_t m_role = 0;   // 0 the leader, 1 a member
    uint8_t m_state = 0;  // 0 online, 1 offline
    uint32_t m_color = 0;
};

// A slot of the short-cut bar: all zero when empty.
struct ShortcutSlot {
    uint8_t kind = 0;
    int32_t id = 0;
    int16_t count = 0;
    bool operator==(const ShortcutSlot&) const = default;
};

// A chat ban this client gave.
struct ChatBanRecord {
    int32_t actorId = 0;
    int32_t aid = 0;
    int32_t minutes = 0;
    int32_t date = 0;  // year << 16 | month << 8 | day
    int32_t time = 0;  // hour << 16 | minute << 8 | second
    char name[32] = {};
    char server[32] = {};
};

// The trace of the table steps: each step's name, after the step ran.
using TableStepTrace = std::function<void(const char* step)>;

class CSession : public SessionOptions {
public:
    CSession();
    ~CSession();
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    // ---- Life cycle and the object as a whole ----
    void Init();
    // False when start-up must end (a missing embedded font file, after its box).
    bool Start();
    int InitTables();
    int RunInitTables(const TableStepTrace& trace);
    void LoadLuaScripts();
    void ResetPlayerValues();
    const char* GetPlayerName();
    // Copies at most 63 bytes, up to the text's end.
    void SetPlayerName(const char* name);
    void SetSex(int value) { m_sex = value & 1; }
    int GetSex() const { return m_sex; }

    int GetMapTypeFlag(int column) const;
    int GetMapTypeFlag0() const { return GetMapTypeFlag(0); }
    int GetMapTypeFlag1() const { return GetMapTypeFlag(1); }
    int GetMapTypeFlag2() const { return GetMapTypeFlag(2); }
    int GetMapTypeFlag3() const { return GetMapTypeFlag(3); }
    int GetMapTypeFlag4() const { return GetMapTypeFlag(4); }
    int GetMapTypeFlag5() const { return GetMapTypeFlag(5); }
    int GetMapTypeFlag6() const { return GetMapTypeFlag(6); }
    int GetMapTypeFlag7() const { return GetMapTypeFlag(kMapColumnPartyEnemies); }
    int GetMapTypeFlag8() const { return GetMapTypeFlag(kMapColumnGuildEnemies); }
    int GetMapTypeFlag9() const { return GetMapTypeFlag(kMapColumnGuildWar); }
    int GetMapTypeFlag15() const { return GetMapTypeFlag(kMapColumnReducedEffects); }
    int GetMapTypeFlag16() const { return GetMapTypeFlag(kMapColumnPvpTargeting); }
    int GetMapTypeFlag17() const { return GetMapTypeFlag(kMapColumnPvpFrame); }
    int GetMapTypeFlag18() const { return GetMapTypeFlag(kMapColumnModeSwitch); }
    int GetMapTypeFlag19() const { return GetMapTypeFlag(kMapColumnBattle); }

    int GetInventoryCount() const { return static_cast<int>(m_inventoryList.size()); }
    int GetShopItemCount() const { return static_cast<int>(m_shopItemList.size()); }
    int GetVendorItemCount() const { return static_cast<int>(m_vendorItemList.size()); }
    int GetShopMakeItemCount() const { return static_cast<int>(m_shopMakeList.size()); }
    int GetPurchaseItemCount() const { return static_cast<int>(m_purchaseList.size()); }
    int GetReservedPurchaseItemCount() const { return static_cast<int>(m_reservedPurchaseList.size()); }
    int GetVendorPurchaseItemCount() const { return static_cast<int>(m_vendorPurchaseList.size()); }
    int GetSellItemCount() const { return static_cast<int>(m_sellList.size()); }
    int GetStoreItemCount() const { return static_cast<int>(m_storageList.size()); }
    int GetCartItemCount() const { return static_cast<int>(m_cartList.size()); }
    int GetCartMirrorItemCount() const { return static_cast<int>(m_shopSourceList.size()); }
    int GetMyShopItemCount() const { return static_cast<int>(m_myShopItemList.size()); }
    int GetPartyMemberCount() const { return static_cast<int>(m_partyMemberList.size()); }
    int GetFriendCount() const { return static_cast<int>(m_friendList.size()); }

    // UM_REFRESHITEM to the window when it is open.
    void RefreshCartWnd();
    void RefreshStoreWnd();
    void RefreshPartyWnd();
    void RefreshFriendWnd();
    void RefreshQuestWindow();
    void RefreshQuestWindow2();
    // The quest journal (the quest packets fill it, the quest windows show it).
    void ClearQuestList() { m_questList.clear(); }
    void AddQuest(const QUEST_INFO& quest);
    std::list<QUEST_INFO> m_questList;
    void RefreshShopSetupWnd(int kind);
    void RefreshStoreOrCartWnd(int flag);
    void InvalidatePlayerDataWnds();
    void OnHpSpChanged();
    void RefreshHomunInfoWnd();
    void RefreshMercInfoWnd();
    void ClearHomunStatus() { m_homunStatus.fill(0); }
    void ClearMercStatus() { m_mercStatus.fill(0); }

    // Status setters of the zone handlers: a new value is stored and announced.
    void SetHp(int value);
    void SetMaxHp(int value);
    void SetSp(int value);
    void SetMaxSp(int value);
    void SetJob(int job);
    // The other status values: stored, then the player data windows are told (also
    // for an unchanged value).
    void SetSpeed(int value) { SetStatusValue(m_speed, value); }
    int GetSpeed() const { return m_speed; }
    void SetExp(int value) { SetStatusValue(m_exp, value); }
    void SetNextExp(int value) { SetStatusValue(m_nextExp, value); }
    void SetJobExp(int value) { SetStatusValue(m_jobExp, value); }
    void SetNextJobExp(int value) { SetStatusValue(m_nextJobExp, value); }
    void SetStatusVar3(int value) { SetStatusValue(m_statusVar3, value); }
    void SetManner(int value) { SetStatusValue(m_manner, value); }
    void SetStatusPoint(int value) { SetStatusValue(m_statusPoint, value); }
    void SetBaseLevel(int value) { SetStatusValue(m_baseLevel, value); }
    void SetSkillPoint(int value) { SetStatusValue(m_skillPoint, value); }
    // stat 0..5: STR, AGI, VIT, INT, DEX, LUK; another number changes nothing.
    void SetStat(int stat, int value);
    void SetStatRaiseCost(int stat, int value);
    void SetStatBonus(int stat, int value);
    void SetAttPower(int value) { SetStatusValue(m_attPower, value); }
    void SetRefiningPow(int value) { SetStatusValue(m_refiningPow, value); }
    void SetMaxMatPow(int value) { SetStatusValue(m_maxMatPow, value); }
    void SetMinMatPower(int value) { SetStatusValue(m_minMatPower, value); }
    void SetItemdefPow(int value) { SetStatusValue(m_itemdefPow, value); }
    void SetPlusdefPow(int value) { SetStatusValue(m_plusdefPow, value); }
    void SetMdefPower(int value) { SetStatusValue(m_mdefPower, value); }
    void SetPlusmdefPow(int value) { SetStatusValue(m_plusmdefPow, value); }
    void SetHitSuccessVal(int value) { SetStatusValue(m_hitSuccessVal, value); }
    void SetAvoidSuccessVal(int value) { SetStatusValue(m_avoidSuccessVal, value); }
    void SetPlusAvoidSuccessValue(int value) { SetStatusValue(m_plusAvoidSuccessValue, value); }
    void SetStatusValue52(int value) { SetStatusValue(m_statusValue52, value); }
    void SetAspd(int value) { SetStatusValue(m_aspd, value); }
    void SetPlusAspd(int value) { SetStatusValue(m_plusAspd, value); }
    void SetJobLevel(int value) { SetStatusValue(m_jobLevel, value); }
    void SetGuildSkillPoint(int value) { SetStatusValue(m_guildSkillPoint, value); }
    void SetHomunSkillPoint(int value) { SetStatusValue(m_homunSkillPoint, value); }
    // The companions' values: stored, then their information window is refreshed.
    void SetHomunHp(int value) { SetHomunValue(m_homunHp, value); }
    void SetHomunMaxHp(int value) { SetHomunValue(m_homunMaxHp, value); }
    void SetHomunSp(int value) { SetHomunValue(m_homunSp, value); }
    void SetHomunMaxSp(int value) { SetHomunValue(m_homunMaxSp, value); }
    void SetHomunExp(int value) { SetHomunValue(m_homunExp, value); }
    void SetHomunMaxExp(int value) { SetHomunValue(m_homunNextExp, value); }
    void SetHomunFullness(int value) { SetHomunValue(m_homunHunger, value); }
    void SetMercHp(int value) { SetMercValue(m_mercHp, value); }
    void SetMercMaxHp(int value) { SetMercValue(m_mercMaxHp, value); }
    void SetMercSp(int value) { SetMercValue(m_mercSp, value); }
    void SetMercMaxSp(int value) { SetMercValue(m_mercMaxSp, value); }
    // The chosen character's record of the character server becomes the player: its
    // slot, job, status values, looks and state words.
    void SetPlayerRecord(int slot, const CHARACTER_INFO& record);

    // ---- Predicates and id classes ----
    static bool IsPlayerJobId(int job);
    static bool IsJob4054To4112(int job) { return job >= 4054 && job <= 4112; }
    int GetDisplayJob() const;
    // Stores the base job, the sex, the walk speed and the name; returns the position
    // after the name's terminating NUL.
    const char* SetCharacterBasics(int job, int sex, const char* name, int value);
    static int RemapJobId(int job);
    static bool IsUseItemType(int type);
    static bool IsEquipItemType(int type);
    static bool IsEtcItemType(int type);
    static bool IsExtraEquipLocation(int mask);
    static int GetWeaponTypeByItemId(int itemId);
    static int GetDualWeaponType(int right, int left);
    static int GetShieldTypeByItemId(int itemId);
    bool IsMyHomunculus(int id) const { return id != -1 && id == m_homunId; }
    bool IsMyMercenary(int id) const { return id != -1 && id == m_mercId; }
    bool IsMyCompanion(int id) const { return id != -1 && (id == m_homunId || id == m_mercId || id == m_elementalId); }
    static bool IsHomunSkillId(int id) { return id >= 8000 && id <= 8044; }
    static bool IsMercSkillId(int id) { return (id >= 8200 && id <= 8240) || (id >= 8400 && id <= 8442); }
    static bool IsSpPercentSkill(int id) { return id == 2039 || id == 2464; }
    static bool IsHomeService();
    // A display hint only: the server decides what an account may do.
    bool HasAdminRight(int right) const;

    static bool IsPlayerJob(int job) { return IsPlayerJobId(job); }
    static bool IsGuildMonsterJob(int job) { return job >= 1285 && job <= 1287; }
    static bool IsHomunJob(int job) { return job >= 6001 && job <= 6052; }
    static bool IsHomunJobFrom6018(int job) { return job >= 6018 && job <= 6052; }
    static bool IsHomunculusJob(int job) { return (job >= 6001 && job <= 6016) || (job >= 6048 && job <= 6052); }
    static bool IsNormalDamageType(int type) { return type == 0 || type == 4; }
    static bool IsHiddenNameSkillId(int id) { return id >= 291 && id <= 303; }
    bool IsMonsterActor(const CGameActor* actor) const;
    CGameActor* GetActorByAid(int aid) const;
    bool IsMyGuildId(int guildId) const;
    // Against the guild record's member list (and its master, for the exact test).
    bool IsGuildMember(const char* name) const;
    bool IsLookalikeGuildMember(const char* name) const;
    SkillInfo GetTempSkill(int skillId) const;
    bool AddTempSkill(const SkillInfo& skill);
    void ResetCharacterData();
    void ClearStoreSearchResults();
    void ReloadTalkTables();

    // ---- Character resource paths and look rules (buffers of at least 256 bytes) ----
    char* GetBodyActName(int job, int sex, char* buf) const;
    char* GetBodySprName(int job, int sex, char* buf) const;
    char* GetBodyBaseName(int job, int sex, char* buf) const;
    char* GetFixedDyeBodySprName(int job, int sex, char* buf) const;
    char* GetHeadActName(int job, int& head, int sex, char* buf) const;
    char* GetHeadSprName(int job, int& head, int sex, char* buf) const;
    char* GetImfName(int job, int head, int sex, char* buf) const;
    char* GetAccessoryActName(int job, int head, int sex, int accessory, char* buf) const;
    char* GetAccessorySprName(int job, int head, int sex, int accessory, char* buf) const;
    char* GetHeadPaletteName(int head, int job, int sex, int palette, char* buf) const;
    char* GetBodyPaletteName(int job, int sex, int palette, char* buf) const;
    char* GetShieldActName(int job, int sex, int shield, char* buf) const;
    char* GetShieldSprName(int job, int sex, int shield, char* buf) const;
    const char* GetItemSpriteNameByRes(const char* resName);
    const char* GetItemSpriteName(const char* itemId, int identified);
    char* GetItemBmpName(const char* itemId, char* buf, int identified) const;
    char* MakeItemBmpPath(const char* resName, char* buf) const;
    const char* GetItemResName(const char* itemId, int identified) const;
    char* MakeEmblemFileName(char* buf, int guildId, int version) const;
    // Stores a received emblem in the cache folder and deletes the guild's older ones.
    void WriteEmblemCache(const uint8_t* data, size_t size, int guildId, int version);
    const char* ToRswName(const char* mapName);
    const char* GetJobName(int job) const;
    float GetSpriteScale(int job) const;
    static int GetHeadStyleIndex(int head, int job);
    static bool HasJobWeaponSprite(int job, int weaponType);
    static bool CanJobCarryShield(int job, int shield);
    static bool UsesAttackMotion2(int job, int sex, int weapon);
    const CMotion* GetSyncedLayerMotion(const CActRes* body, const CActRes* layer, int action, int bodyMotion,
                                        uint32_t startTime, int* outMotion) const;
    static const char* GetEnemyHitWaveName(int element);
    const char* GetWeaponHitSound(int weaponType) const;
    const char* GetWeaponAttackSound(int weaponType) const;
    const char* GetJobHitSound(int job) const;

    // ---- Skills ----
    SkillInfo GetPlayerSkill(int id) const;
    SkillInfo GetHomunSkill(int id) const;
    SkillInfo GetMercSkill(int id) const;
    SkillInfo GetPlayerSkillByPos(int n) const;
    SkillInfo GetHomunSkillByPos(int n) const;
    SkillInfo GetMercSkillByPos(int n) const;
    SkillInfo GetGuildSkillByPos(int n) const;
    SkillInfo GetPlayerSkillByName(const char* name) const;
    SkillInfo GetHomunSkillByName(const char* name) const;
    SkillInfo GetMercSkillByName(const char* name) const;
    SkillInfo GetSkill(int id) const;
    SkillInfo* FindSkillTreeEntry(int id);
    bool AddPlayerSkill(const SkillInfo& skill, bool refresh);
    bool AddPlayerSkillQuiet(const SkillInfo& skill, bool refresh);
    bool AddHomunSkill(const SkillInfo& skill, bool refresh);
    bool AddMercSkill(const SkillInfo& skill, bool refresh);
    bool AddGuildSkill(const SkillInfo& skill);
    void InitSkillTreeView();
    void UpdateSkillTreeEntry(const SkillInfo& skill);
    void RemoveSkillTreeEntry(int id);
    int GetJobInheritValue(int n) const;
    void OnJobChanged();
    void RefreshSkillWindows();
    void RefreshHomunSkillWindows();
    void RefreshMercSkillWindows();
    // What the skill-tree script's C functions add.
    void AddSkillTreeEntry(int page, const SkillTreeEntry& entry);
    bool AddNeedSkill(int skillId, int neededSkillId, int neededLevel);
    void SetSkillUseLevel(int id, int level);
    int GetSkillUseLevel(int id) const;
    void SetHomunSkillUseLevel(int id, int level);
    int GetHomunSkillUseLevel(int id) const;
    void SetMercSkillUseLevel(int id, int level);
    int GetMercSkillUseLevel(int id) const;
    void SetGuildSkillUseLevel(int id, int level);
    int GetGuildSkillUseLevel(int id) const;
    int GetAnySkillUseLevel(int id) const;
    int GetSkillEffectId(int id) const;
    int GetSkillSecondEffectId(int id) const;

    // ---- Equipment, trade and short-cut slots ----
    static void GetEquipSlotsByLocation(int mask, int out[3]);
    bool EquipItem(const ITEM_INFO& item);
    void ClearEquipment();
    bool IsEquippedIndex(int index) const;
    void SetArrowIndex(int index);
    ITEM_INFO GetEquipSlotItem(int slot) const;
    bool PutExtraEquipSlot(const ITEM_INFO& item);
    void ClearExtraEquipSlots();
    ITEM_INFO GetExtraEquipSlotItem(int slot) const;
    bool UnequipExtraItem(int mask);
    void ClearOtherEquipSlots();
    void ClearOtherExtraEquipSlots();
    bool SetOtherEquipItem(const ITEM_INFO& item);
    bool PutOtherExtraEquipSlot(const ITEM_INFO& item);
    ITEM_INFO GetOtherEquipSlotItem(int slot) const;
    ITEM_INFO GetOtherExtraEquipSlotItem(int slot) const;
    void ClearDealItems();
    void ClearOtherDealItems();
    ITEM_INFO GetDealItem(int n) const;
    ITEM_INFO GetOtherDealItem(int n) const;
    void AddDealItem(const ITEM_INFO& item);
    void SetDealItemAmount(const ITEM_INFO& item);
    void AddOtherDealItem(const ITEM_INFO& item);
    void StackOtherDealItem(const ITEM_INFO& item);
    int GetDealItemCount() const;
    int GetOtherDealItemCount() const;
    bool IsDealFull() const { return GetDealItemCount() == kEquipSlots; }
    bool IsOtherDealFull() const { return GetOtherDealItemCount() == kEquipSlots; }
    bool IsInDeal(int index) const;
    void SetDealZeny(int amount);
    void SetOtherDealZeny(int amount);
    void ResetShortcutNames();
    void SetShortcutName(const std::string& name, int n);
    std::string GetShortcutName(int n) const;
    void SetShortcutSlot(const std::string& name, int level, int n);
    void SetShortcutSkillLevel(int level, int n);
    int GetShortcutSkillLevel(int n) const;
    void ClearShortcutSkillLevels() { m_shortcutLevels.fill(0); }
    void ClearShortcutBar() { m_shortcutBar.fill({}); }
    void ClearExtraShortcutSlots() { m_extraShortcutSlots.fill({}); }
    void SetShortcutBarSlot(int kind, int id, int count, int n);
    void SetExtraShortcutSlot(int kind, int id, int count, int n);

    // ---- Session clock, name checks and small lookups ----
    void SetServerTime(uint32_t tick);
    uint32_t GetServerTime() const;
    void SyncServerTime(uint32_t tick);
    // One server-tick round trip in ms; the average of the last three is kept.
    void AddTimingSample(int ms);
    int GetAverageTiming() const { return m_timingAverage; }
    void SetPlayerStartPos(int x, int y, int dir);
    static bool IsNumericText(char* text);
    static bool IsAsciiText(const char* text);
    static bool HasEdgeBlank(const char* text);
    static int IsLookalikeName(const char* a, const char* b);
    uint32_t GetItemNameColor(const ITEM_INFO& item) const;
    static uint32_t GetListColor(int position);
    static void ScaleRectToScreen(int32_t* rect);
    int GetActorTimeValue(int actorId) const;
    void SetActorTimeValue(int actorId, int value);
    bool IsPartyMember(int aid, bool onlineOnly) const;
    bool HasState107() const { return HasState(kStateChatRefusal); }
    bool HasState29() const { return HasState(kStatePlayingDead); }
    bool HasState(int id) const;
    bool HasStatusEffect(int id) const { return HasState(id); }
    static bool IsHiddenHotKey(int list, int index) {
        return list == kHiddenHotKeyList && (index == 30 || index == 36);
    }
    void SelectActiveOption(bool flag);
    static void WriteLogNumber(CFile& file, int n);
    static bool IsNotDashHO(char c) { return c != '-' && c != 'h' && c != 'o'; }
    int CountChatBanRecords(int actorId);
    int CountChatBanRecordsByName(const char* name) const;
    void SetZeny(int amount) { SetStatusValue(m_zeny, amount); }
    void ClearStatBonuses() { m_statBonuses.fill(0); }
    static void PrintUpper(char* text);
    void UpdateMonsterSnap(int aiming);

    // ---- Chat: the command table, party, friend and block lists, the chat-ban log ----
    void InitChatCommandTable();
    // The code of a lowered command word, 3 when the table lacks it.
    int FindChatCommand(const std::string& word) const;
    // -1: no message text; 0: plain chat (or a command whose row says so); else the
    // offset of the message text after a text-carrying command.
    int ParseChatInput(const char* line, int& code, std::array<std::string, 3>& args);
    void InitEmotionShortcuts();
    int IsEmotionText(const char* text);

    void AddPartyMember(PartyMemberInfo info);
    void AddFriend(PartyMemberInfo info);
    void RemovePartyMember(const char* name);
    bool RemoveFriend(int charId);
    int GetPartyMemberAid(const char* name) const;
    void SetPartyMemberState(int aid, int value);
    PartyMemberInfo GetPartyMemberByPos(int position) const;
    PartyMemberInfo GetFriendByPos(int position) const;
    PartyMemberInfo GetPartyMemberByName(const char* name) const;
    PartyMemberInfo GetPartyMember(int aid) const;
    int SetFriendOnline(int aid, int charId, int state);
    void GreetFriends(const char* text);
    void AddWhisperBlock(const std::string& name) { m_whisperBlockList.push_back(name); }
    void RemoveWhisperBlock(const std::string& name);
    bool IsWhisperBlocked(const std::string& name) const;
    void ClearWhisperBlocks() { m_whisperBlockList.clear(); }
    void AddChatBlockedActor(int aid) { m_chatBlockedActorIds.push_back(aid); }
    void RemoveChatBlockedActor(int aid);
    bool IsChatBlockedActor(int aid) const;
    void ClearChatBlockedActors() { m_chatBlockedActorIds.clear(); }

    // A pet's or a monster's talk line (out: 256 bytes); empty when none is found.
    void GetMonsterTalk(int petKind, int fullnessGrade, int situation, char* out);
    void GetEnemyMonsterTalk(int job, int event, int skillId, char* out, int speakerId);

    void LoadChatBanLog();
    void AddChatBanRecord(int actorId, int minutes);
    void DeleteChatBanRecord(int actorId, int minutes);
    void SaveChatBanLog();

    // ---- Item lists the session's own operations use ----
    ITEM_INFO GetInventoryItem(int index) const;
    bool StackInventoryItem(const ITEM_INFO& item);
    void ClearInventory();
    void ClearShopLists();
    void ClearStorageList() { m_storageList.clear(); }
    // The other player's shop closed.
    void ClearVendorLists() {
        m_vendorPurchaseList.clear();
        m_vendorItemList.clear();
    }
    void ClearFriends() { m_friendList.clear(); }
    void ClearParty();
    // The sums of price x amount; summed in 64 bits and held at the int32 limits, so a
    // large purchase never turns into a small or negative price.
    int GetPurchaseTotal() const;
    int GetVendorPurchaseTotal() const;
    bool IsFriend(const char* name) const;
    // A friend's name looks like this one (capital I and small L count as equal).
    bool IsFriendName(const char* name) const;

    // ---- The item containers (item_lists.cpp) ----
    // Lookups hand out copies: the empty record (index 0) or amount 0 when nothing
    // matches. A stacking add raises the amount of the entry with the same key or
    // appends a copy; a decrease lowers it and removes the entry below 1 (a negative
    // count lowers nothing).
    ITEM_INFO GetInventoryItemByPos(int n) const;
    bool HasInventoryItem(int index) const;
    ITEM_INFO GetInventoryItemById(int itemId) const;
    // Replaces the entry of the index in place (removed when the record's amount is 0)
    // or appends; refreshes the item windows.
    void AddInventoryItem(const ITEM_INFO& item);
    // Refreshes only when it stacked.
    bool AddInventoryItemQuiet(const ITEM_INFO& item);
    void DecInventoryItem(int index, int count);
    // Type 20 goes with the ordinary items here although IsEquipItem counts it.
    void RemoveInventoryItemsNotEquip();
    void RemoveInventoryEquipItems();
    void ClearInventoryAndRefresh();
    std::string GetItemIdTextByIndex(int index) const;
    bool EquipInventoryItem(const ITEM_INFO& item);
    bool UnequipItem(int locationMask);
    bool PutItemIntoDeal(const ITEM_INFO& item);
    void RestoreDealItems();
    void RestoreDealItemsAndRefresh();

    ITEM_INFO GetShopItemByPos(int n) const;
    int GetShopItemAmount(int index) const;
    bool HasShopItem(int index) const;
    void AddShopItem(const ITEM_INFO& item);
    // Buying (selling false): the NPC's goods from the record. Selling: the inventory
    // entry of the record's index with the record's prices, when it exists.
    void AddShopItemFromPacket(const ShopItemRecord& record, bool selling);
    void DecShopItem(const ITEM_INFO& item);
    void ClearShopItemList() { m_shopItemList.clear(); }

    ITEM_INFO GetPurchaseItemByPos(int n) const;
    ITEM_INFO GetPurchaseItemByName(const std::string& itemName) const;
    int GetPurchaseItemAmountByName(const std::string& itemName) const;
    void AddPurchaseItem(const ITEM_INFO& item);
    void DecPurchaseItem(const ITEM_INFO& item);
    void ClearPurchaseList() { m_purchaseList.clear(); }
    ITEM_INFO GetReservedPurchaseItemByPos(int n) const;
    void AddReservedPurchaseItem(const ITEM_INFO& item);
    void ClearReservedPurchaseList() { m_reservedPurchaseList.clear(); }

    ITEM_INFO GetSellItemByPos(int n) const;
    ITEM_INFO GetSellItem(int index) const;
    int GetSellItemAmount(int index) const;
    // Only amounts the inventory entry still holds are listed.
    void AddSellItem(const ITEM_INFO& item);
    void DecSellItem(const ITEM_INFO& item);
    void ClearSellList() { m_sellList.clear(); }
    bool IsSellListValid() const;

    ITEM_INFO GetStorageItemByPos(int n) const;
    ITEM_INFO GetStorageItem(int index) const;
    int GetStorageItemAmount(int index) const;
    bool AddStorageItem(const ITEM_INFO& item);
    bool DecStorageItem(const ITEM_INFO& item);
    ITEM_INFO GetCartItemByPos(int n) const;
    ITEM_INFO GetCartItem(int index) const;
    int GetCartItemAmount(int index) const;
    bool AddCartItem(const ITEM_INFO& item);
    bool DecCartItem(const ITEM_INFO& item);
    void ClearCartList() { m_cartList.clear(); }
    // A full list of one half (ordinary items or equipment) replaces that half, so a
    // list sent again does not double the amounts.
    void RemoveStorageItemsOfHalf(bool equipment);
    void RemoveCartItemsOfHalf(bool equipment);

    ITEM_INFO GetVendorItemByPos(int n) const;
    int GetVendorItemAmount(int index) const;
    int GetVendorItemPriceById(int itemId) const;
    void AddVendorItem(const ITEM_INFO& item);
    void DecVendorItem(const ITEM_INFO& item);
    void ClearVendorItemList() { m_vendorItemList.clear(); }

    ITEM_INFO GetShopSourceItemByPos(int n) const;
    ITEM_INFO GetShopSourceItem(int index) const;
    int GetShopSourceItemAmount(int index) const;
    // mode 0 the vending source, 1 the buying-store source, 2 its sell list.
    bool AddShopSourceItem(const ITEM_INFO& item, int mode);
    bool RemoveShopSourceItem(const ITEM_INFO& item, int mode);
    void ClearShopSourceList() { m_shopSourceList.clear(); }
    void FillShopSourceFromInventory();
    void PrepareBuyingStoreSource();
    void FillShopSourceFromCart();

    ITEM_INFO GetMyShopItemByPos(int n) const;
    int GetMyShopItemAmount(int index) const;
    bool HasMyShopItem(int index) const;
    void AddMyShopItem(const ITEM_INFO& item);
    // The sold entry lends its item id text to the record, then loses the amount.
    void SellMyShopItem(ITEM_INFO& item);
    void SellMyShopItemById(ITEM_INFO& item);
    void ClearMyShopItemList() { m_myShopItemList.clear(); }

    ITEM_INFO GetVendorPurchaseItemByPos(int n) const;
    ITEM_INFO GetVendorPurchaseItem(int index) const;
    int GetVendorPurchaseItemAmount(int index) const;
    ITEM_INFO GetVendorPurchaseItemByName(const std::string& itemName) const;
    int GetVendorPurchaseItemAmountByName(const std::string& itemName) const;
    void AddVendorPurchaseItem(const ITEM_INFO& item);
    void DecVendorPurchaseItem(const ITEM_INFO& item);
    void ClearVendorPurchaseList() { m_vendorPurchaseList.clear(); }
    ITEM_INFO GetVendorPurchaseCopyItem(int index) const;
    void CopyVendorPurchaseList() { m_vendorPurchaseCopy = m_vendorPurchaseList; }

    ITEM_INFO GetShopMakeItemByPos(int n) const;
    ITEM_INFO GetShopMakeItem(int index) const;
    int GetShopMakeItemAmount(int index) const;
    void SetShopMakeItemPrice(int n, int price);
    void SetShopMakeItemAmount(int n, int amount);
    bool AddShopMakeItem(const ITEM_INFO& item, bool buyingStore);
    bool RemoveShopMakeItem(const ITEM_INFO& item, bool whole);
    void ClearShopMakeList() { m_shopMakeList.clear(); }

    // ---- Tables built at start ----
    void InitJobSpriteNameTable();
    void InitJobNameTable();
    void InitWeaponAttackWaveTable();
    void InitWeaponHitWaveTable();
    void InitJobHitWaveTable();
    bool LoadMapNameTable();
    bool LoadMp3NameTable();
    bool LoadMapObjLightTable();
    bool LoadIndoorRswTable();
    bool LoadBuyingStoreItemList();
    bool LoadViewPointTable();
    bool LoadFogParameterTable();
    bool LoadMapPosTable();
    bool LoadMapInfoTable();
    const char* GetMapDisplayName(const char* mapName) const;
    const char* GetMapBgmName(const char* mapName) const;
    bool IsIndoorMap(const char* mapName) const;
    const std::vector<std::string>& GetViewPoint(const char* mapName, int* found) const;
    const std::vector<std::string>& GetFogParameter(const char* mapName, int* found) const;
    int GetMapObjLight(const char* mapName) const;
    bool IsGuildWarMap() const;
    bool IsBattleMap() const;
    bool IsBuyingStoreItemId(int id) const;
    void ResetMapPosEntries();
    // The reference rectangle of a region, scaled to the screen; found is 0 when the
    // region is unknown.
    MapPosRect GetMapPosRect(const std::string& region, int* found) const;
    void InitScaleTable();
    void InitSkillIdTables();
    void InitPetEmotionTable();
    void LoadTalkXmlTables();
    void GetMonsterSkillInfo(const char* monsterName, int skillId, int* action, int* loopType);
    static int GetPetHungerLevel(int fullness);
    static int GetPetIntimacyLevel(int intimacy);
    static char* GetPetHungerText(int fullness, char* buf);
    static char* GetPetIntimacyText(int intimacy, char* buf);
    static bool IsPetEggItemId(int id) { return id >= 9001 && id <= 9099; }
    static bool IsPetAccessoryId(int id) { return id >= 10001 && id <= 10038; }
    static const char* GetPetAccessoryActName(int itemId);
    static char* GetPetIllustName(int petJob, char* buf);
    int GetPetTalkId(int petJob, int situation, int grade) const;
    int GetPetEmotion(int fullnessGrade, int intimacyGrade, int situation) const;
    // line is a caller buffer of 256 bytes that is also work space; out gets 256 bytes.
    char* FormatPetTalkLine(char* line, char* out, int actorId, int turn) const;

    // ==== Members, by group ====

    // Map properties.
    int32_t m_mapPropertyType = 0;
    int32_t m_mapInfoTable[kMapPropertyTypes][kMapPropertyColumns] = {};
    int32_t m_isReducedEffectMap = 0;  // column 15
    int32_t m_isPvpTargetingMap = 0;   // column 16
    int32_t m_isPvpExtrasMap = 0;      // column 17
    int32_t m_mapSwitch18 = 0;         // column 18
    int32_t m_savedReducedEffectMap = 0;

    // Skills.
    std::list<SkillInfo> m_guildSkillList;
    std::list<SkillInfo> m_playerSkillList;
    std::list<SkillInfo> m_homunSkillList;
    std::list<SkillInfo> m_mercSkillList;
    std::array<std::list<SkillInfo>, kSkillTreeKinds> m_skillTreeLists;
    std::vector<int32_t> m_skillUseLevels;
    std::vector<int32_t> m_homunSkillUseLevels;
    std::vector<int32_t> m_mercSkillUseLevels;
    std::vector<int32_t> m_guildSkillUseLevels;
    std::vector<int32_t> m_skillEffectIds;
    std::vector<int32_t> m_skillSecondEffectIds;
    std::list<SkillInfo> m_tempSkillList;
    int32_t m_guildSkillPoint = 0;
    int32_t m_homunSkillPoint = 0;
    int32_t m_mercSkillPoint = 0;

    // Short-cut slots.
    uint8_t m_shortcutPage = 0;
    std::array<std::string, kShortcutSlots> m_shortcutNames;
    std::array<int32_t, kShortcutSlots> m_shortcutLevels{};
    std::array<ShortcutSlot, kShortcutSlots> m_shortcutBar{};
    std::array<ShortcutSlot, 2> m_extraShortcutSlots{};

    // Window and chat state shared with the interface: "On" entries are tabs of the
    // main chat window, the others detached sub-chat windows.
    bool m_canDragWnd = false;
    SubChatWndList m_chatTabInfos;
    SubChatWndList m_subChatWndInfos;

    // Account and connection.
    std::string m_serverName;
    int32_t m_charSlot = 0;
    int32_t m_gid = 0;
    int32_t m_loginKey1 = 0;
    int32_t m_loginKey2 = 0;
    std::string m_curMapName;
    std::array<BlockedCharRecord, kBlockedCharMax> m_blockedCharList{};
    int32_t m_blockedCharCount = 0;
    uint32_t m_serverTimeBase = 0;
    int32_t m_serverTimeDrift = 0;
    uint32_t m_initTick = 0;
    // Fields of the chosen character's record the session keeps as they come: the
    // words at offsets 32 and 36 and the flag byte at 109.
    uint32_t m_charWord32 = 0;
    int32_t m_charWord36 = 0;
    uint8_t m_charFlag109 = 0;

    // The character name and the name tables.
    char m_charName[64] = {};
    NameTable m_jobSpriteNames;
    std::vector<std::string> m_sexFolderNames;
    std::vector<std::string> m_headNamesMale;
    std::vector<std::string> m_headNamesFemale;
    NameTable m_jobImfNames;
    std::vector<std::string> m_accessoryNames;
    NameTable m_jobBodyPaths;
    std::vector<std::string> m_sexSuffixes;
    std::vector<std::string> m_weaponNames;
    NameTable m_bodyPaletteNames;
    std::vector<std::string> m_shieldNames;
    NameTable m_jobNames;

    // The pet.
    int32_t m_petActorId = 0;
    std::string m_petName;
    int32_t m_petJob = -1;
    int32_t m_petAccessory = 0;
    int32_t m_petFullness = 100;
    int32_t m_petPrevFullness = 100;
    int32_t m_petIntimacy = 100;
    int32_t m_petEggIndex = -1;
    int32_t m_petActive = 1;
    int32_t m_hasPet = 0;

    // The player's character.
    int32_t m_sex = 0;
    int32_t m_aid = 0;
    int32_t m_job = 0;
    int32_t m_head = 0;
    int32_t m_weapon = 0;
    int32_t m_shield = 0;
    int32_t m_accessory = 0;
    int32_t m_accessory2 = 0;
    int32_t m_accessory3 = 0;
    int32_t m_headPalette = 0;
    int32_t m_bodyPalette = 0;
    int32_t m_bodyState = 0;
    int32_t m_healthState = 0;
    int32_t m_option = 0;
    // Status values by the zone server's status variable ids.
    int32_t m_speed = 0;                        // 0
    int32_t m_exp = 0;                          // 1
    int32_t m_jobExp = 0;                       // 2
    int32_t m_statusVar3 = 0;                   // 3
    int32_t m_manner = 0;                       // 4
    int32_t m_hp = 0;                           // 5
    int32_t m_maxHp = 0;                        // 6
    int32_t m_sp = 0;                           // 7
    int32_t m_maxSp = 0;                        // 8
    int32_t m_statusPoint = 0;                  // 9
    int32_t m_baseLevel = 0;                    // 11
    int32_t m_skillPoint = 0;                   // 12
    std::array<int32_t, 6> m_stats{};           // 13 .. 18: STR, AGI, VIT, INT, DEX, LUK
    std::array<int32_t, 6> m_statRaiseCosts{};  // 32 .. 37
    std::array<int32_t, 6> m_statBonuses{};
    int32_t m_zeny = 0;                   // 20
    int32_t m_nextExp = 0;                // 22
    int32_t m_nextJobExp = 0;             // 23
    int32_t m_weight = 0;                 // 24
    int32_t m_maxWeight = 0;              // 25
    int32_t m_attPower = 0;               // 41
    int32_t m_refiningPow = 0;            // 42
    int32_t m_maxMatPow = 0;              // 43
    int32_t m_minMatPower = 0;            // 44
    int32_t m_itemdefPow = 0;             // 45
    int32_t m_plusdefPow = 0;             // 46
    int32_t m_mdefPower = 0;              // 47
    int32_t m_plusmdefPow = 0;            // 48
    int32_t m_hitSuccessVal = 0;          // 49
    int32_t m_avoidSuccessVal = 0;        // 50
    int32_t m_plusAvoidSuccessValue = 0;  // 51
    int32_t m_statusValue52 = 0;          // 52
    int32_t m_aspd = 0;                   // 53
    int32_t m_plusAspd = 0;               // 54
    int32_t m_jobLevel = 0;               // 55
    int32_t m_attackRange = 0;
    int32_t m_side = 0;
    int32_t m_startX = 0;
    int32_t m_startY = 0;
    int32_t m_startDir = 0;
    int32_t m_arrowIndex = 0;
    bool m_isLowMemory = false;
    // The player's own chat font and balloon colour, cart and shop values.
    int32_t m_myFont = 0;
    uint32_t m_chatBalloonColor = 0;
    int32_t m_cartCount = 0;
    int32_t m_cartMaxCount = 0;
    int32_t m_cartWeight = 0;
    int32_t m_cartMaxWeight = 0;
    int32_t m_vendingSlots = 0;
    int32_t m_buyingStoreSlots = 0;
    int32_t m_cashPoints = 0;
    int32_t m_secondPoints = 0;
    int32_t m_progressBarFlag = 0;
    // The character whose equipment the player inspects.
    int32_t m_equipOpen = 0;
    int32_t m_otherJob = 0;
    int32_t m_otherSex = 0;
    int32_t m_otherHead = 0;
    int32_t m_otherBodyPalette = 0;
    int32_t m_otherHeadPalette = 0;
    int32_t m_otherAccessory = 0;
    int32_t m_otherAccessory2 = 0;
    int32_t m_otherAccessory3 = 0;
    std::string m_otherName;
    std::array<int32_t, 2> m_teamScore{};
    std::string m_memorialDunName;
    // The player's instance dungeon beside its name, as the memorial dungeon packets
    // give it: state 0 waiting, 1 ready to enter, 2 in progress, 3 destroyed; the two
    // times are the packets' 32-bit time values.
    int32_t m_memorialDunState = 0;
    int32_t m_memorialDunRank = 0;
    uint32_t m_memorialDunEndTime = 0;
    uint32_t m_memorialDunDeadline = 0;
    void ResetMemorialDunInfo() {
        m_memorialDunName.clear();
        m_memorialDunState = m_memorialDunRank = 0;
        m_memorialDunEndTime = m_memorialDunDeadline = 0;
    }
    int32_t m_otherServerCharCount = 0;
    std::array<int32_t, 2> m_storeSearchMark{-1, -1};

    // Item containers.
    std::list<ITEM_INFO> m_inventoryList;
    std::list<ITEM_INFO> m_shopItemList;
    std::list<ITEM_INFO> m_purchaseList;
    std::list<ITEM_INFO> m_reservedPurchaseList;
    std::list<ITEM_INFO> m_sellList;
    std::list<ITEM_INFO> m_storageList;
    std::list<ITEM_INFO> m_cartList;
    std::list<ITEM_INFO> m_vendorItemList;
    std::list<ITEM_INFO> m_shopSourceList;
    std::list<ITEM_INFO> m_myShopItemList;
    std::list<ITEM_INFO> m_vendorPurchaseList;
    std::list<ITEM_INFO> m_shopMakeList;
    std::list<ITEM_INFO> m_vendorPurchaseCopy;
    std::list<PartyMemberInfo> m_partyMemberList;
    std::list<PartyMemberInfo> m_friendList;
    std::array<ITEM_INFO, kEquipSlots> m_equipSlots;
    std::array<ITEM_INFO, kEquipSlots> m_otherEquipSlots;
    std::array<ITEM_INFO, kEquipSlots> m_extraEquipSlots;
    std::array<ITEM_INFO, kEquipSlots> m_otherExtraEquipSlots;
    std::array<ITEM_INFO, kEquipSlots> m_dealItems;
    std::array<ITEM_INFO, kEquipSlots> m_otherDealItems;
    int32_t m_dealZeny = 0;
    int32_t m_otherDealZeny = 0;

    // Sound tables.
    std::vector<std::string> m_weaponAttackWaveNames;
    std::vector<std::string> m_weaponHitWaveNames;
    NameTable m_jobHitWaveNames;

    // Further tables and lists.
    std::vector<float> m_spriteScaleTable;
    SortedNameTable<const char*> m_mapNameTable;
    SortedNameTable<const char*> m_mp3NameTable;
    SortedNameTable<uint8_t> m_mapObjLightTable;
    std::vector<std::string> m_indoorRswTable;
    SortedNameTable<std::vector<std::string>> m_viewPointTable;
    SortedNameTable<std::vector<std::string>> m_fogParameterTable;
    MapPosTable m_mapPosTable;
    std::vector<int32_t> m_buyingStoreItemIds;
    XMLDocument m_petTalkXml;
    XMLDocument m_monsterSkillXml;
    XMLDocument m_monsterTalkXml;
    std::array<int32_t, kPetEmotionCount> m_petEmotionTable{};
    std::list<int32_t> m_timingSamples;
    int32_t m_timingAverage = 0;
    std::list<std::string> m_whisperBlockList;
    std::vector<int32_t> m_chatBlockedActorIds;
    int32_t m_isPartyLeader = 0;
    std::string m_partyName;
    int32_t m_partyOption = 0;
    int32_t m_partyPickupOption = 0;
    int32_t m_partyShareOption = 0;
    int32_t m_showLoginNotices = 1;
    std::array<std::string, 10> m_emotionShortcuts;
    std::vector<ChatBanRecord> m_chatBanRecords;
    CPartyBookingList m_partyBooking;
    // The mailbox and auction pages, the last new-mail notice, and what the mail and
    // auction requests leave pending until their answers come.
    std::vector<MailHeader> m_mailList;
    std::vector<AuctionRecord> m_auctionList;
    NewMailNotice m_newMail;
    uint8_t m_mailSendFlag = 0;
    int32_t m_isPostRequestPending = 0;
    // The amount of the item, or the money, last attached to the mail being written.
    int32_t m_mailAttachAmount = 0;
    // The remembered auction search, asked again for each page: its type (0-3 a class,
    // 4 a name, 5 an auction number) and its value (the number; the name for type 4).
    int32_t m_auctionListKind = 0;
    int32_t m_auctionListPage = 0;
    std::string m_auctionSearchName;
    int32_t m_guildFundOffer = 0;  // the amount last offered to the guild fund
    // The slash-command table (sorted) and the command-list window's three lists.
    std::vector<ChatCommandEntry> m_chatCommandTable;
    std::vector<ChatCommandEntry> m_helpCommandList;
    std::vector<ChatCommandEntry> m_windowNameList;  // code: the Alt short-cut letter
    std::vector<std::string> m_shortcutLabelList;
    // Greeting whispers whose answers stay out of the chat window.
    int8_t m_whisperEchoSkip = 0;
    int32_t m_chatBanAid = 0;  // the account id of the last CountChatBanRecords actor
    // The store-search results themselves are g_storeSearch (session/store_search.h).
    std::array<uint8_t, 8> m_storeSearchPaging{};
    std::array<int32_t, 3> m_storeSearchSelection{kStoreSearchNone, kStoreSearchNone, kStoreSearchNone};
    std::string m_workFolder;
    std::vector<std::pair<int32_t, int32_t>> m_actorTimeValues;
    std::string m_shortText;
    std::array<int32_t, 2> m_shortTextIds{-1, -1};
    std::string m_pendingText;
    CTableReader m_tableReader;

    // Companions.
    int32_t m_homunId = -1;
    std::string m_homunName;
    int32_t m_homunJob = 0;
    int32_t m_homunLevel = 0;
    int32_t m_homunHp = 0;
    int32_t m_homunMaxHp = 999999;
    int32_t m_homunSp = 0;
    int32_t m_homunMaxSp = 999999;
    int32_t m_homunExp = 0;
    int32_t m_homunNextExp = 999999;
    int32_t m_homunHunger = 100;
    int32_t m_homunIntimacy = 100;
    int32_t m_homunAttackRange = 100;
    int32_t m_homunAttackDelay = 0;
    int32_t m_homunAiCommand = 0;
    int32_t m_homunActive = 1;
    int32_t m_hasHomun = 0;
    std::array<int32_t, 6> m_homunStatus{};
    int32_t m_mercId = -1;
    std::string m_mercName;
    int32_t m_mercJob = 0;
    int32_t m_mercLevel = 0;
    int32_t m_mercHp = 0;
    int32_t m_mercMaxHp = 999999;
    int32_t m_mercSp = 0;
    int32_t m_mercMaxSp = 999999;
    std::array<int32_t, 8> m_mercStats{};
    int32_t m_mercExpireTime = 0;
    int32_t m_mercTrust = 0;
    int32_t m_mercSummonCount = 0;
    int32_t m_mercKills = 0;
    int32_t m_mercAttackRange = 0;
    int32_t m_mercAttackDelay = 0;
    int32_t m_mercAiCommand = 0;
    int32_t m_mercActive = 1;
    int32_t m_hasMerc = 0;
    std::array<int32_t, 6> m_mercStatus{};
    int32_t m_elementalId = -1;
    // What the companion packets keep beside the values above.
    int32_t m_petLevel = 0;
    int32_t m_petNameChanged = 0;
    int32_t m_homunNameChanged = 0;
    int32_t m_homunAccessory = 0;
    std::array<int32_t, 8> m_homunValues{};
    // The low fullness last warned of, so that one value warns once.
    int32_t m_homunWarnedFullness = 0;
    int32_t m_mercValue41 = 0, m_mercValue49 = 0, m_mercValue53 = 0;
    int32_t m_mercValue165 = 0, m_mercValue189 = 0, m_mercValue190 = 0;
    // The server's on-screen timer: mode 0 a fixed time, 1 counting down to, 2 up from
    // m_timerValue (ms), 3 a frame count.
    int32_t m_timerMode = 0;
    uint32_t m_timerValue = 0;
    int32_t m_isTimerShown = 0;
    // When the player took rank 1 on a PvP map; 0 while not first.
    uint32_t m_rankOneStartTime = 0;
    uint16_t m_notice100Value = 0;
    // The bytes after the slots of the newer short-cut list, kept as they came.
    std::array<uint8_t, 14> m_shortcutTrailer{};

    // Options beside those of SessionOptions.
    int32_t m_isEffectOn = 1;
    int32_t m_isMinEffect = 0;
    int32_t m_userMinEffect = 0;
    int32_t m_onHoUserAI = 0;
    int32_t m_onMerUserAI = 0;
    int32_t m_isAutoReplyOn = 0;
    std::string m_autoReplyText;
    int32_t m_hideChatLines = 0;
    int32_t m_hideAllChatLines = 0;
    int32_t m_isChatLogOn = 0;
    int32_t m_refuseRequests = 0;
    int32_t m_showGuildNotice = 1;
    int32_t m_isTraceAi = 0;
    int32_t m_isPortalUser = 0;
    int32_t m_monsterSnapOn_Skill = 0;  // "/skillsnap"
    // The switches of the chat commands, each 0 or 1.
    int32_t m_isBgmOn = 1;            // "/bgm"
    int32_t m_isItemSnap = 0;         // "/itemsnap"
    int32_t m_isShowMiss = 0;         // "/miss"
    int32_t m_isCameraFree = 0;       // "/camera"
    int32_t m_isFogOn = 1;            // "/fog"
    int32_t m_isShowEmblem = 1;       // "/emblem"
    int32_t m_isNoShift = 0;          // "/noshift"
    int32_t m_isAuraOn = 1;           // "/aura"
    int32_t m_isShowName = 1;         // "/showname"
    int32_t m_isNoCtrl = 0;           // "/noctrl"
    int32_t m_isSkillFailMsg = 1;     // "/skillfail"
    int32_t m_isNoTalkMsg = 0;        // "/notalkmsg"
    int32_t m_isNoTalkMsg2 = 0;       // "/notalkmsg2"
    int32_t m_isQuickSpell = 0;       // "/quickspell"
    int32_t m_isQuickSpell2 = 0;      // "/quickspell2"
    int32_t m_isNoTrade = 0;          // "/notrade"
    int32_t m_isWindowOption = 0;     // "/window"
    int32_t m_isShoppingOption = 0;   // "/shopping"
    int32_t m_isBattleChatOn = 0;     // "/battlechat"
    int32_t m_isTingOnly = 0;         // "/tingonly"
    int32_t m_isStateInfoOn = 1;      // "/stateinfo"
    int32_t m_skipRandomLoading = 0;  // "/loading"
    int32_t m_monsterSnapOn = 0;      // the one in force (UpdateMonsterSnap)
    // The two option values of SelectActiveOption and the flag chosen from them.
    int32_t m_activeOptionFirst = 0;
    int32_t m_activeOptionSecond = 0;
    int32_t m_activeOption = 0;
    // While 1 the actors are drawn in one of the three monster looks (a status of the
    // player).
    int32_t m_monsterDisguise = 0;

private:
    // Sends UM_REFRESHITEM to the open window of an id.
    static void RefreshWindow(int id);
    void SetHpSpValue(int32_t& member, int value);
    void SetStatusValue(int32_t& member, int value) {
        member = value;
        InvalidatePlayerDataWnds();
    }
    void SetHomunValue(int32_t& member, int value) {
        member = value;
        RefreshHomunInfoWnd();
    }
    void SetMercValue(int32_t& member, int value) {
        member = value;
        RefreshMercInfoWnd();
    }
    SkillInfo* FindInTree(int id);

    char m_playerNameCopy[64] = {};
    std::string m_itemSpriteName;
    std::string m_itemSpriteNameByRes;
    std::string m_rswName;
};

extern CSession g_session;

// Fetches and locks the sprites every mode draws (shadow, cursors, damage numbers);
// the cursors load at full size whatever the sprite setting halves. The reload
// unloads them first.
void PreloadCommonSprites();
void ReloadCommonSprites();

// The speed factor of a player's motion: kind 0 and 1 are the two attack motions.
float GetPcAttackMotionFactor(int job, int sex, int weaponType, int kind);
