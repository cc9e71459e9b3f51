// The game mode (mode type 1). The map, world and frame come with the game layer;
// until then the mode keeps the loop contract, runs the scheduler each frame and
// draws the overlays of every frame (fade, cursor, balloon, screenshot).
//
// The class is large and several people work on it at once: each group of members
// has its own section below; add members to the section they belong to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/mode.h"

#include <list>

class CWorld;
class UITransBalloonText;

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

    // ---- end of the mode message section ----

    // ---- The zone dispatcher ----

    // ---- end of the dispatcher section ----

    // ---- Zone handlers: map entry, map change, session and server notices ----

    // ---- end of the map handler section ----

    // ---- Zone handlers: actors (entry, movement, looks, states) ----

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

    // The frame's state these handlers read and write, under the names the frame gives
    // them. They live here until the frame section declares them; the merge that brings
    // those declarations removes this block and zc_frame_state.cpp.
    CWorld* m_world = nullptr;
    int m_waitUseItem = 0;
    int m_waitThrowItem = 0;
    int m_waitStatusAnswer = 0;
    uint32_t m_lastItemActionTime = 0;
    uint32_t m_lastTakeOffTime = 0;
    int m_isDealing = 0;
    int m_cardItemIndex = 0;
    int m_item607Flag = 0;
    int m_skillUpPending = 0;
    uint8_t m_isBossInfoOn = 0;
    std::list<uint32_t> m_pickupRequests;
    UITransBalloonText* m_noticeBalloon = nullptr;
    uint32_t m_noticeTime = 0;
    void RemovePickupRequest(uint32_t id);
    void ResetPlayerAura(uint32_t aid);

    // ---- end of the item handler section ----

    // ---- Zone handlers: chat, whispers, broadcasts and chat rooms ----

    // ---- end of the chat handler section ----
};
