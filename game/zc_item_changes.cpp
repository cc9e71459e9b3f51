// Single item changes between two full lists: items gained, storage and cart changes,
// and notices about items (made, refined, obtained by others).
#include "game/game_mode.h"

#include "actor/map_objects.h"

#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "ui/controls/balloon_text.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

// Applies single-item packets to the inventory, storage and cart in g_session and shows item
// notices in the chat, a popup or a balloon. The readers fill a local ITEM_INFO and use the
// reader's ok() to tell whether the whole packet was there; session and screen are touched only
// after that check. The three item-added packets share ApplyItemAdded, where a generation number
// tells which trailing fields exist.
constexpr uint32_t kCyan = 0xFFFF00;
// Colours keep red in the lowest byte: 0x0000FF is red, and 0xFFFF00 is blue plus green, hence
// cyan.
constexpr uint32_t kRed = 0x0000FF;
constexpr int kItemLineKind = 5;
constexpr int kAmmunitionMask = 0x8000;
constexpr int kHomunFeedCommand = 29;

// The common part of 0xa0, 0x29a and 0x2d4.
struct AddedItem {
    ITEM_INFO item;
    // Its meaning depends on the result: with 0 it is the number gained, with 3 the new total at
    // that index.
    int count = 0;
    int result = 0;
};

bool ReadSlots(ByteReader& r, ITEM_INFO& item) {
    for (int32_t& slot : item.m_slot) slot = r.u16();
    return r.ok();
}

// Identified, damaged and refine bytes, the slots, the location and the type, as the
// item-added and party item packets carry them.
bool ReadItemLook(ByteReader& r, ITEM_INFO& item) {
    item.m_isIdentified = r.u8();
    item.m_isDamaged = r.u8();
    item.m_refiningLevel = r.u8();
    ReadSlots(r, item);
    item.m_location = r.u16();
    item.m_itemType = r.u8();
    return r.ok();
}

// Later generations only append fields: 2 adds a 4-byte value, 3 also a 2-byte bind state. The
// single check at the end covers every read, so out may be partly filled when this returns false
// and must then be dropped.
bool ReadAdded(const uint8_t* packet, size_t length, int generation, AddedItem& out) {
    ByteReader r(packet, length);
    r.skip(2);
    ITEM_INFO& item = out.item;
    item.m_itemIndex = r.u16();
    out.count = r.u16();
    item.SetItemName(r.u16());
    ReadItemLook(r, item);
    out.result = r.u8();
    if (generation >= 2) item.m_extraValue = r.i32();
    if (generation >= 3) item.m_bindState = r.i16();
    item.m_num = out.count;
    return r.ok();
}

bool IsAmmunitionType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// shownCount is passed apart from item.m_num because the two differ when the packet gave a total.
// The window gets pointers into the caller's item, which lives only until the caller returns.
void ShowObtained(const ITEM_INFO& item, int shownCount) {
    zc::Chat(zc::Format(153, "sd", item.GetFullName().c_str(), shownCount), kCyan, kItemLineKind);
    UIWindow* notice = g_windowMgr.MakeWindow(WID_NOTIFYITEMOBTAINWND);
    if (!notice) return;
    notice->SendMsg(nullptr, UM_SETOBTAINIDENTIFIED, item.m_isIdentified, 0, 0, 0);
    notice->SendMsg(nullptr, UM_SHOWOBTAINEDITEM, 0, shownCount, reinterpret_cast<intptr_t>(item.m_itemName.c_str()),
                    0);
    notice->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// A record of the cart and storage packets: index, count, id, then the given fields.
bool ReadContainerItem(const uint8_t* packet, size_t length, bool hasType, ITEM_INFO& item) {
    ByteReader r(packet, length);
    r.skip(2);
    item.m_itemIndex = r.i16();
    item.m_num = r.i32();
    item.SetItemName(r.u16());
    // The type byte sits in the middle of the record, so a wrong hasType would shift every field
    // after it. Only OnCartItemAdded reads the form without it.
    if (hasType) item.m_itemType = r.u8();
    item.m_isIdentified = r.u8();
    item.m_isDamaged = r.u8();
    item.m_refiningLevel = r.u8();
    return ReadSlots(r, item);
}

// m_num holds the amount to take away here, not the amount left.
bool ReadRemoved(const uint8_t* packet, size_t length, ITEM_INFO& item) {
    ByteReader r(packet, length);
    r.skip(2);
    item.m_itemIndex = r.i16();
    item.m_num = r.i32();
    return r.ok();
}

}  // namespace

namespace {

void ApplyItemAdded(CGameMode& mode, const uint8_t* packet, size_t length, int generation) {
    AddedItem added;
    if (!ReadAdded(packet, length, generation, added)) return;
    // Any complete answer ends the pending pickups, refusals included.
    mode.m_pickupRequests.clear();
    ITEM_INFO& item = added.item;
    switch (added.result) {
    case 0:
    case 3: {
        if (item.GetItemId() == 607) mode.m_item607Flag = 0;
        if (IsAmmunitionType(item.m_itemType)) item.m_wearState = kAmmunitionMask;
        // Result 0 adds to what is held and is finished here; the steps after this block are for
        // result 3 only.
        if (added.result == 0) {
            g_session.StackInventoryItem(item);
            ShowObtained(item, added.count);
            break;
        }
        const int type = item.m_itemType;
        // Types 4, 5, 8, 9 and 11 to 15 keep their location, and any other type has it cleared.
        // Type 10 is excluded although it lies inside the range.
        if (!(type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10)) item.m_location = 0;
        // Must be read before AddInventoryItem below changes the entry. With 5 held and a packet
        // count of 8, the notice shows 3; with nothing at that index it shows the full 8.
        const ITEM_INFO held = g_session.GetInventoryItem(item.m_itemIndex);
        ShowObtained(item, held.m_itemIndex != 0 ? added.count - held.m_num : added.count);
        // The deal is closed and its items are put back before the new item is added.
        if (mode.m_isDealing) {
            mode.m_isDealing = 0;
            g_session.RestoreDealItems();
        }
        g_session.AddInventoryItem(item);
        break;
    }
    case 1:
    case 2:
    case 4:
    case 5:
    case 6: {
        // Message numbers indexed by result. Entries 0 and 3 are fillers, since those results are
        // handled above; results 1 and 6 share message 53.
        static constexpr int kRefusals[7] = {0, 53, 52, 0, 220, 279, 53};
        zc::ChatOpen();
        zc::Chat(zc::Text(kRefusals[added.result]), kRed);
        break;
    }
    default: break;
    }
}

}  // namespace

void CGameMode::OnItemAdded(const uint8_t* packet, size_t length) { ApplyItemAdded(*this, packet, length, 1); }
void CGameMode::OnItemAdded2(const uint8_t* packet, size_t length) { ApplyItemAdded(*this, packet, length, 2); }
void CGameMode::OnItemAdded3(const uint8_t* packet, size_t length) { ApplyItemAdded(*this, packet, length, 3); }

void CGameMode::OnStorageItemRemoved(const uint8_t* packet, size_t length) {
    ITEM_INFO item;
    if (ReadRemoved(packet, length, item)) g_session.DecStorageItem(item);
}

void CGameMode::OnCartItemRemoved(const uint8_t* packet, size_t length) {
    ITEM_INFO item;
    if (ReadRemoved(packet, length, item)) g_session.DecCartItem(item);
}

void CGameMode::OnCartItemAdded(const uint8_t* packet, size_t length) {
    ITEM_INFO item;
    if (ReadContainerItem(packet, length, false, item)) g_session.AddCartItem(item);
}

void CGameMode::OnCartItemAdded2(const uint8_t* packet, size_t length) {
    ITEM_INFO item;
    if (ReadContainerItem(packet, length, true, item)) g_session.AddCartItem(item);
}

void CGameMode::OnStorageItemAdded(const uint8_t* packet, size_t length) {
    ITEM_INFO item;
    if (ReadContainerItem(packet, length, true, item)) g_session.AddStorageItem(item);
}

void CGameMode::OnAuctionItemResult(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int index = r.i16();
    const int result = r.u8();
    if (!r.ok()) return;
    // On success one piece leaves the inventory, and index 0 is taken as no item. Result 1 leaves
    // the inventory alone and clears the item placed in the auction window, if that is open.
    if (result == 0 && index != 0) {
        g_session.DecInventoryItem(index, 1);
    } else if (result == 1) {
        if (UIWindow* auction = g_windowMgr.GetWindow(WID_AUCTIONWND))
            CallSeam(GetUIWindowSeam().clearAuctionAddItem, auction);
    }
}

void CGameMode::OnMvpItem(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int id = r.u16();
    if (!r.ok()) return;
    zc::ChatOpen();
    zc::Chat(zc::Text(143) + zc::ItemNameOfId(id), kCyan);
}

void CGameMode::OnItemUpgradeNotice(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int32_t kind = r.i32();
    const int id = r.u16();
    // kind selects both the message, 911 to 914, and the colour, so it must be within 0 to 3
    // before the table is indexed.
    if (!r.ok() || kind < 0 || kind > 3) return;
    static constexpr uint32_t kColours[4] = {0xFFFF00, 0xCDCD00, 0xC8C8FF, 0xC8C8FF};
    zc::Chat(zc::Format(911 + kind, "s", zc::ItemNameOfId(id).c_str()), kColours[kind]);
}

void CGameMode::OnItemMakeResult(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int result = r.i16();
    const int id = r.u16();
    if (!r.ok()) return;
    int effect = 306;
    if (result == 0)
        effect = 154;
    else if (result == 1)
        effect = 155;
    else if (result == 2)
        effect = 305;
    if (CGameActor* player = zc::PlayerOf(m_world)) {
        // Effects 305 and 306 are removed first if still attached, so that a second result starts
        // the effect afresh instead of adding another copy.
        if (effect == 305 || effect == 306)
            if (zc::HasEffect(player, effect)) zc::RemoveEffect(player, effect);
        zc::Launch(player, effect);
    }
    // The result text is composed but shown nowhere, as the server's own notice says it.
    (void)zc::Format(result == 0 || result == 2 ? 431 : 430, "s", zc::ItemNameOfId(id).c_str());
}

void CGameMode::OnFoodResult(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    // Unlike the other handlers this one reads the packet id instead of skipping it, because pet
    // and homunculus food share the layout and differ only in that id.
    const uint16_t id = r.u16();
    const int result = r.u8();
    const int food = r.u16();
    if (!r.ok()) return;
    const bool pet = id == 0x1a3;
    CSession& s = g_session;
    if (result != 0) {
        if (pet) {
            // The pet's talk and emotion are chosen from m_petPrevFullness, not from a value in
            // the packet.
            const int hunger = CSession::GetPetHungerLevel(s.m_petPrevFullness);
            SendMsg(MM_PET_EMOTION, s.GetPetTalkId(s.m_petJob, 0, hunger), 0, 0);
            SendMsg(MM_PET_EMOTION, s.GetPetEmotion(hunger, CSession::GetPetIntimacyLevel(s.m_petIntimacy), 0), 0, 0);
        } else {
            s.m_homunAiCommand = kHomunFeedCommand;
        }
        return;
    }
    const std::string line = zc::Format(591, "s", zc::ItemNameOfId(food).c_str());
    zc::Chat(line, 0x1E1EF5);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD2, line.c_str(), 0x1E1EF5, 0, 0);
    if (!pet && m_world && s.m_homunId != -1)
        if (CGameActor* homun = zc::WorldActor(m_world, static_cast<uint32_t>(s.m_homunId)))
            homun->SendMsg(nullptr, AM_ATTACH, 4);
}

void CGameMode::OnPartyItemObtained(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const uint32_t charId = r.u32();
    ITEM_INFO item;
    item.SetItemName(r.u16());
    ReadItemLook(r, item);
    // The player's own pickups are already reported by ApplyItemAdded, so they are left out here.
    if (!r.ok() || charId == static_cast<uint32_t>(g_session.m_aid)) return;
    const PartyMemberInfo* member = zc::FindPartyMember(charId);
    if (!member) return;
    zc::Chat(zc::Format(1276, "ss", member->m_name.c_str(), item.GetFullName().c_str()), kCyan, 8);
}

void CGameMode::OnSpecialItemObtained(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(4);
    const int kind = r.u8();
    const int itemId = r.u16();
    const size_t nameLength = r.u8();
    const uint8_t* name = nullptr;
    // The name has a length byte before it and no guaranteed end, so view() checks that all its
    // bytes are present before they are copied.
    if (!r.view(nameLength, name)) return;
    const std::string who(reinterpret_cast<const char*>(name), nameLength);
    std::string source;
    // The source comes in two forms: for kind 0 one byte is skipped and an item id follows,
    // otherwise a length byte and text.
    if (kind == 0) {
        if (!r.skip(1)) return;
        const int sourceId = r.u16();
        if (!r.ok()) return;
        source = zc::ItemNameOfId(sourceId);
    } else {
        const size_t textLength = r.u8();
        const uint8_t* text = nullptr;
        if (!r.view(textLength, text)) return;
        source.assign(reinterpret_cast<const char*>(text), textLength);
    }
    // Names are cut at their first NUL, as the fixed fields of other packets are.
    const std::string whoText(who.c_str());
    const std::string sourceText(source.c_str());
    const std::string line =
        zc::Format(1628, "sss", whoText.c_str(), sourceText.c_str(), zc::ItemNameOfId(itemId).c_str());
    zc::Chat(line, 0x00FFFF);
    // Created once and then reused, so a newer notice replaces the text of the one before it.
    if (!m_noticeBalloon) {
        m_noticeBalloon = new UITransBalloonText;
        m_noticeBalloon->Create(8, 8);
        g_windowMgr.AddWindowBottom(m_noticeBalloon);
    }
    m_noticeBalloon->SetText(line, 72);
    // Centres the balloon: at a width of 1024 with a 200 wide balloon, 192 + 320 - 100 gives 412.
    // It comes after SetText so that m_w is read with the new text in place.
    m_noticeBalloon->Move((g_windowMgr.m_uiWidth - 640) / 2 + 320 - m_noticeBalloon->m_w / 2, 51);
    m_noticeBalloon->m_fontColor = 0x62B0FF;
    m_noticeTime = tol::os::timeGetTime();
}
