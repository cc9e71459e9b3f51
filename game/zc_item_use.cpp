// Answers to the player's item actions and item services: use, wear, take off, drop,
// ammunition, identify, cards, refine, make, repair, rentals, books and spell lists.
#include "game/game_mode.h"

#include "actor/map_objects.h"

#include "app/file/file.h"
#include "app/client_info.h"
#include "app/language.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"
#include "ui/window_mgr.h"

using namespace tol::text::literals;

using tol::ByteReader;

namespace {

// The colours keep red in the lowest byte, then green, then blue, so 0x0000FF is red and 0x00FFFF
// is yellow.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kArrowColour = 0xFFFF64;
// In milliseconds. The answers to wearing, taking off and ammunition set their last-action time to
// now minus this amount, so the action already counts as 2000 ms old.
constexpr uint32_t kItemActionGate = 2000;
constexpr int kItemLineKind = 5;
constexpr int kEquipLineKind = 6;

// A reader placed just after the 2-byte packet id. The handlers read their fields in packet order
// and test ok() once afterwards, before they act on the values.
struct Fields {
    ByteReader r;
    Fields(const uint8_t* packet, size_t length) : r(packet, length) { r.skip(2); }
};

// The index list of 0x177 and 0x17b into a list window: id text and index of each
// item the inventory holds.
void AddIndexEntries(UIWindow* window, const uint8_t* packet, size_t length) {
    // The length used is the smaller of the declared one and the buffer's. With a declared length
    // of 9, indices are read at offsets 4 and 6; one at 8 would need a tenth byte, so the loop
    // ends.
    ByteReader r(packet, length);
    r.skip(2);
    const size_t total = std::min<size_t>(r.u16(), length);
    for (size_t pos = 4; r.ok() && pos + 2 <= total; pos += 2) {
        const int index = r.u16();
        // The window receives a pointer into this local copy, which is gone after the turn of the
        // loop, so it has to take the text during the call.
        const ITEM_INFO item = g_session.GetInventoryItem(index);
        // An item index of 0 marks an item that the inventory does not hold; the handlers below
        // use the same test.
        if (item.m_itemIndex == 0) continue;
        window->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(item.m_itemName.c_str()), index, 0, 0);
    }
}

// Counts whole entries after the 4-byte header. A length of 30 with 13-byte entries gives 26 / 13
// = 2, and a partial entry at the end is not counted. A header that cannot be read gives 0, so
// callers may read each counted entry without further checks.
size_t ListEntries(const uint8_t* packet, size_t length, size_t entrySize) {
    ByteReader r(packet, length);
    r.skip(2);
    const size_t total = std::min<size_t>(r.u16(), length);
    return r.ok() && total > 4 ? (total - 4) / entrySize : 0;
}

}  // namespace

// The packet tells how many are left, not how many were used, so the difference is taken off: 10
// held and 9 left removes 1. A refused use changes no amount, but it still ends the wait for an
// answer.
void CGameMode::Zc_ItemUsed(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int index = f.r.u16();
    const int left = f.r.u16();
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    const ITEM_INFO item = g_session.GetInventoryItem(index);
    if (result != 0 && item.m_itemIndex != 0) {
        g_session.DecInventoryItem(index, item.m_num - left);
        if (item.IsIdIn501To599())
            if (CGameActor* player = zc::PlayerOf(m_world)) player->SendMsg(nullptr, AM_SHOW_EFFECT7);
    }
    m_waitUseItem = 0;
}

// This form names the user, who may be someone else. The wait flag and inventory change for the
// player's own account id alone, while the use effect is shown for any user when the result is not
// 0.
void CGameMode::Zc_ItemUsed2(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int index = f.r.u16();
    const int itemId = f.r.u16();
    const uint32_t user = f.r.u32();
    const int left = f.r.i16();
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    if (user == static_cast<uint32_t>(g_session.m_aid)) {
        m_waitUseItem = 0;
        if (result == 0) return;
        const ITEM_INFO item = g_session.GetInventoryItem(index);
        if (item.m_itemIndex != 0) g_session.DecInventoryItem(index, item.m_num - left);
        if (itemId == 607) m_item607Flag = 0;
    }
    if (result != 0) ShowItemUseEffect(itemId, static_cast<int>(user));
}

// Any complete answer, a refusal included, backdates the action time. Result 1 wears the item, 0
// and 2 show the refusal line, and other values show nothing.
void CGameMode::Zc_WearResult(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int index = f.r.u16();
    const int location = f.r.u16();
    const int look = f.r.u16();
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    m_lastItemActionTime = tol::os::timeGetTime() - kItemActionGate;
    if (result == 1) {
        // This is a copy: the new location and look reach the session only through
        // EquipInventoryItem.
        ITEM_INFO item = g_session.GetInventoryItem(index);
        if (item.m_itemIndex == 0) return;
        item.m_wearState = location;
        item.m_extraWord = look;
        g_session.EquipInventoryItem(item);
    } else if (result == 0 || result == 2) {
        zc::Chat(zc::Text(372), kRed, kEquipLineKind);
    }
}

// The slot is found by location alone, so the two bytes before it are skipped. The time is
// backdated even when the result is 0 or no location is given.
void CGameMode::Zc_TakeOffResult(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    f.r.skip(2);
    const int location = f.r.u16();
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    m_lastTakeOffTime = tol::os::timeGetTime() - kItemActionGate;
    if (result == 0 || location == 0) return;
    if (CSession::IsExtraEquipLocation(location))
        g_session.UnequipExtraItem(location);
    else
        g_session.UnequipItem(location);
}

void CGameMode::Zc_ItemDropped(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int index = f.r.u16();
    const int count = f.r.i16();
    if (!f.r.ok()) return;
    // An open deal is called off first and its items are restored, so the lookup and the decrease
    // below work on the full inventory.
    if (m_isDealing) {
        m_isDealing = 0;
        g_session.RestoreDealItems();
    }
    // Copied before the decrease, so the name and count can still be shown when the last one is
    // dropped.
    const ITEM_INFO item = g_session.GetInventoryItem(index);
    if (item.m_itemIndex != 0 && count > 0)
        zc::Chat(zc::Format(1609, "sd", item.GetFullName().c_str(), count), kCyan, kItemLineKind);
    g_session.DecInventoryItem(index, count);
    m_waitThrowItem = 0;
}

void CGameMode::Zc_AmmoSlot(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int index = f.r.i16();
    if (!f.r.ok()) return;
    g_session.SetArrowIndex(index);
    m_lastItemActionTime = tol::os::timeGetTime() - kItemActionGate;
}

// Reasons 0 to 2 map straight to messages 242 to 244. Reason 3 depends on the player's display
// job, with 245 for jobs that have no case of their own; reasons above 3 are ignored.
void CGameMode::Zc_ActionRefused(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int reason = f.r.u16();
    if (!f.r.ok() || reason > 3) return;
    int msgId = 0;
    if (reason < 3) {
        msgId = 242 + reason;
    } else {
        switch (g_session.GetDisplayJob()) {
        case 12:
        case 4013:
        case 4035:
        case 4059:
        case 4065:
        case 4101: msgId = 1040; break;
        case 24: msgId = 1175; break;
        // For this job msgId stays 0, and the test below then leaves without a chat line.
        case 25: break;
        default: msgId = 245; break;
        }
    }
    if (msgId == 0) return;
    zc::ChatOpen();
    zc::Chat(zc::Text(msgId), reason == 0 ? kRed : kArrowColour);
}

void CGameMode::Zc_ItemBoundToCharacter(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const ITEM_INFO item = g_session.GetInventoryItem(f.r.u16());
    if (!f.r.ok() || item.m_itemIndex == 0) return;
    zc::Chat(zc::Format(1328, "s", item.GetFullName().c_str()), 0x6EFFFF);
}

void CGameMode::Zc_WarpForbidden(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int code = f.r.u16();
    if (!f.r.ok()) return;
    switch (code) {
    case 0: zc::ChatBoth(zc::Text(500), kRed); break;
    case 1: zc::ChatBoth(zc::Text(501), kCyan); break;
    case 2: zc::ChatBoth(zc::Text(1334), kCyan); break;
    // Of the four codes, this one also ends the wait for an item use, so the player's next use is
    // not held up by it.
    case 3:
        m_waitUseItem = 0;
        zc::ChatBoth(zc::Text(1335), kCyan);
        break;
    default: break;
    }
}

void CGameMode::Zc_UnidentifiedItems(const uint8_t* packet, size_t length) {
    UIWindow* w = g_windowMgr.MakeWindow(WID_ITEMIDENTIFYWND);
    if (!w) return;
    // The window may already be open from an earlier list, so its old entries go before the new
    // ones are added. The update comes last, when the list is complete.
    w->SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
    AddIndexEntries(w, packet, length);
    w->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
}

// Here 0 means success and 1 failure, the reverse of the item use answers.
void CGameMode::Zc_ItemIdentified(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int index = f.r.u16();
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    if (result == 0) {
        zc::Chat(zc::Text(491), kCyan);
        // The flag is set on a copy, which then goes back through AddInventoryItem; the item
        // windows are refreshed after that so they show the new state.
        ITEM_INFO item = g_session.GetInventoryItem(index);
        if (item.m_itemIndex != 0) {
            item.m_isIdentified = 1;
            g_session.AddInventoryItem(item);
        }
        g_windowMgr.RefreshItemWnds();
    } else if (result == 1) {
        zc::Chat(zc::Text(492), kRed);
    }
}

void CGameMode::Zc_CardTargetItems(const uint8_t* packet, size_t length) {
    UIWindow* w = g_windowMgr.GetWindow(WID_ITEMCOMPOSITIONWND);
    if (!w) w = g_windowMgr.MakeWindow(WID_ITEMCOMPOSITIONWND);
    if (!w) return;
    w->SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
    // The window is told which card is being placed before it receives the items that could take
    // it.
    w->SendMsg(nullptr, UM_SETCARDITEM, m_cardItemIndex, 0, 0, 0);
    AddIndexEntries(w, packet, length);
    w->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
}

// Result 0 is success, 1 shows the failure line, and anything else is ignored. The session changes
// only if both the equipment and the card are found.
void CGameMode::Zc_CardInserted(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int equipIndex = f.r.u16();
    const int cardIndex = f.r.u16();
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    if (result == 1) {
        zc::Chat(zc::Text(494), kRed);
        return;
    }
    if (result != 0) return;
    zc::Chat(zc::Text(493), kCyan);
    ITEM_INFO equipment = g_session.GetInventoryItem(equipIndex);
    const ITEM_INFO card = g_session.GetInventoryItem(cardIndex);
    if (equipment.m_itemIndex == 0 || card.m_itemIndex == 0) return;
    // The card's item id goes into the first slot that holds 0: with slots 4001, 0, 0, 0 the
    // second is filled, and the break keeps the rest empty.
    for (int32_t& slot : equipment.m_slot)
        if (slot == 0) {
            slot = card.GetItemId();
            break;
        }
    g_session.DecInventoryItem(cardIndex, 1);
    g_session.AddInventoryItem(equipment);
}

// Result 0 has its own effect and message; 1 and 2 share an effect but differ in message. The
// level from the packet is stored whatever the result, so the item follows the server's value
// after a failure too. Launch accepts a null player.
void CGameMode::Zc_RefineOutcome(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int result = f.r.i16();
    const int index = f.r.u16();
    const int level = f.r.i16();
    if (!f.r.ok()) return;
    CGameActor* player = zc::PlayerOf(m_world);
    switch (result) {
    case 0:
        zc::Launch(player, 154);
        zc::Chat(zc::Text(498), kCyan);
        break;
    case 1:
        zc::Launch(player, 155);
        zc::Chat(zc::Text(499), kCyan);
        break;
    case 2:
        zc::Launch(player, 155);
        zc::Chat(zc::Text(1537), kCyan);
        break;
    default: break;
    }
    ITEM_INFO item = g_session.GetInventoryItem(index);
    if (item.m_itemIndex == 0) return;
    item.m_refiningLevel = level;
    g_session.AddInventoryItem(item);
}

// Entries are 8 bytes long and only the first word of each is used. An empty list shows a message
// box and leaves any open window as it is.
void CGameMode::Zc_MakingCandidates(const uint8_t* packet, size_t length) {
    const size_t count = ListEntries(packet, length, 8);
    if (count == 0) {
        g_windowMgr.ErrorMsg(MsgStr(424), 0, 0, false, 0, kMessageCaption);
        return;
    }
    // Deleting the window first makes the new one start with an empty list.
    g_windowMgr.DeleteWindow(WID_MAKETARGETLISTWND);
    UIWindow* w = g_windowMgr.MakeWindow(WID_MAKETARGETLISTWND);
    if (!w) return;
    ByteReader r(packet, length);
    for (size_t i = 0; i < count; ++i) {
        // Each turn seeks to its entry's start because the read takes 2 of its 8 bytes: entry 2
        // begins at 4 + 8 * 2 = 20.
        r.seek(4 + 8 * i);
        w->SendMsg(nullptr, UM_ADDENTRY, r.u16(), 0, 0, 0);
    }
}

void CGameMode::Zc_RepairCandidates(const uint8_t* packet, size_t length) {
    const size_t count = ListEntries(packet, length, 13);
    if (count == 0) {
        g_windowMgr.ErrorMsg(MsgStr(424), 0, 0, false, 0, kMessageCaption);
        return;
    }
    g_windowMgr.DeleteWindow(WID_ITEMREPAIRWND);
    UIWindow* w = g_windowMgr.MakeWindow(WID_ITEMREPAIRWND);
    if (!w) return;
    // The window gets the address of the raw 13-byte entry inside the packet, so the pointer is
    // good only as long as the packet buffer.
    for (size_t i = 0; i < count; ++i)
        w->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(packet + 4 + 13 * i), 0, 0, 0);
}

void CGameMode::Zc_RefineCandidates(const uint8_t* packet, size_t length) {
    const size_t count = ListEntries(packet, length, 13);
    if (count == 0) {
        g_windowMgr.ErrorMsg(MsgStr(424), 0, 0, false, 0, kMessageCaption);
        return;
    }
    UIWindow* w = g_windowMgr.MakeWindow(WID_WEAPONREFINEWND);
    if (!w) return;
    ByteReader r(packet, length);
    for (size_t i = 0; i < count; ++i) {
        r.seek(4 + 13 * i);
        // Both values go into locals first because C++ does not fix the order in which call
        // arguments are evaluated; reading them inside the call could swap index and item id.
        const int index = r.i16();
        const int itemId = r.u16();
        w->SendMsg(nullptr, UM_ADDENTRY, itemId, index, 0, 0);
    }
}

void CGameMode::Zc_RepairOutcome(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    // The item index is skipped, as the chat line depends on the result alone.
    f.r.skip(2);
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    if (result == 0)
        zc::Chat(zc::Text(813), kCyan);
    else if (result == 1)
        zc::Chat(zc::Text(814), kRed);
}

// Unlike the candidate lists above, an empty list still opens the window. Each entry is passed as
// a pointer to its 16-bit id in the packet, and the list's kind, 2, is sent last.
void CGameMode::Zc_ArrowRecipeList(const uint8_t* packet, size_t length) {
    UIWindow* w = g_windowMgr.MakeWindow(WID_MAKINGARROWLISTWND);
    if (!w) return;
    w->SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
    const size_t count = ListEntries(packet, length, 2);
    for (size_t i = 0; i < count; ++i)
        w->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(packet + 4 + 2 * i), 0, 0, 0);
    w->SendMsg(nullptr, UM_SETINFO, 2, 0, 0, 0);
}

// Uses the same window as the arrow list, but the kind comes from the packet. The count includes
// that word: a length of 10 gives 3 words, one kind and two item ids.
void CGameMode::Zc_MakingRecipeList(const uint8_t* packet, size_t length) {
    UIWindow* w = g_windowMgr.MakeWindow(WID_MAKINGARROWLISTWND);
    if (!w) return;
    w->SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
    const size_t count = ListEntries(packet, length, 2);
    ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) {
        // The first word is the list's kind; the window reads each item id through a
        // pointer, as from the arrow list.
        if (i == 0)
            w->SendMsg(nullptr, UM_SETINFO, r.u16(), 0, 0, 0);
        else
            w->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(packet + 4 + 2 * i), 0, 0, 0);
    }
}

void CGameMode::Zc_TimedItemRemaining(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int itemId = f.r.u16();
    const int32_t seconds = f.r.i32();
    if (!f.r.ok()) return;
    const std::string name = zc::ItemNameOfId(itemId);
    // Whole minutes, rounded down: 125 seconds is shown as 2 minutes, while 45 gives 0 and so the
    // line in seconds.
    const int minutes = seconds / 60;
    zc::ChatOpen();
    if (minutes != 0)
        zc::ChatBoth(zc::Format(1256, "sd", name.c_str(), minutes), kYellow);
    else
        zc::ChatBoth(zc::Format(1270, "sd", name.c_str(), seconds), kYellow);
    // Holds from 60 to 119 seconds, when a second line follows the one with the minutes.
    if (minutes == 1) zc::ChatBoth(zc::Format(1257, "s", name.c_str()), kYellow);
}

// The name is made from the item id in the packet, so the line does not need the item to be in the
// inventory any more.
void CGameMode::Zc_TimedItemExpired(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int index = f.r.u16();
    const int itemId = f.r.u16();
    if (!f.r.ok()) return;
    g_session.DecInventoryItem(index, 1);
    zc::ChatOpen();
    zc::ChatBoth(zc::Format(1258, "s", zc::ItemNameOfId(itemId).c_str()), kYellow);
}

// A fixed set of seven 32-bit ids with 0 for an unused place. All are read before a window is
// made, so a short packet or one full of zeros opens nothing.
void CGameMode::Zc_AutoSpellChoices(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    int32_t ids[7];
    bool any = false;
    for (int32_t& id : ids) {
        id = f.r.i32();
        any = any || id != 0;
    }
    if (!f.r.ok() || !any) return;
    UIWindow* w = g_windowMgr.MakeWindow(WID_SPELLLISTWND);
    if (!w) return;
    for (int32_t id : ids)
        if (id != 0) w->SendMsg(nullptr, UM_ADDENTRY, id, 0, 0, 0);
}

void CGameMode::Zc_AutoSpellChoices2(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const size_t total = std::min<size_t>(r.u16(), length);
    const uint32_t purpose = r.u32();
    // 10 is the smallest useful length: 8 bytes of id, length and purpose, plus one 16-bit skill.
    // A length of 14 gives (14 - 8) / 2 = 3 skills.
    if (!r.ok() || total < 10) return;
    const size_t count = (total - 8) / 2;
    UIWindow* w = g_windowMgr.MakeWindow(WID_SPELLLISTWND);
    if (!w) return;
    w->SendMsg(nullptr, UM_SETSPELLPURPOSE, static_cast<intptr_t>(purpose), 0, 0, 0);
    for (size_t i = 0; i < count; ++i) w->SendMsg(nullptr, UM_ADDENTRY, r.i16(), 0, 0, 0);
}

void CGameMode::Zc_MonsterDetails(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int monster = f.r.u16();
    // The window is handed the whole packet by address and no length, so all 29 bytes must be
    // present before it is called.
    if (!f.r.ok() || length < 29) return;
    // For these five monster ids no window is opened.
    switch (monster) {
    case 1285:
    case 1286:
    case 1287:
    case 1829:
    case 1830: return;
    default: break;
    }
    zc::ToNewWindow(WID_MONSTERINFOWND, UM_SETMONSTERINFO, reinterpret_cast<intptr_t>(packet));
}

// The file is opened just to learn whether the book exists and is closed at once; the window is
// given the id as text, not the path. Book 5 is looked for as book\5.txt, with the language folder
// in front for the German service.
void CGameMode::Zc_OpenBook(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const uint32_t bookId = f.r.u32();
    const uint32_t page = f.r.u32();
    if (!f.r.ok()) return;
    const std::string idText = std::to_string(bookId);
    std::string name = "book\\" + idText + ".txt";
    if (g_serviceType == ServiceType::Germany && g_language) name = g_language->GetLanguageFolder() + name;
    CFile file;
    if (file.Open(name.c_str(), 0)) {
        file.Close();
        zc::ToNewWindow(WID_BOOKWND, UM_OPENBOOK, reinterpret_cast<intptr_t>(idText.c_str()), 228,
                        static_cast<intptr_t>(page));
        return;
    }
    zc::ChatOpen();
    // The octal escapes spell the CP949 bytes of the text, so they do not depend on the encoding
    // of the source file.
    zc::Chat("\303\245\300\314 \276\370\275\300\264\317\264\331", kRed);  // "책이 없습니다"
}

void CGameMode::Zc_GroundItemGone(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const uint32_t id = f.r.u32();
    if (!f.r.ok()) return;
    if (m_world) m_world->RemoveItemByAid(id);
    // The pickup request is dropped even when there is no world, so no request stays behind for an
    // item that is gone.
    RemovePickupRequest(id);
}

// 68 bytes are the packet id, the skill id and four 16-byte map names: 2 + 2 + 64. The length is
// tested up front, so the loop reads the names without further checks.
void CGameMode::Zc_WarpChoices(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int skillId = f.r.u16();
    if (!f.r.ok() || length < 68) return;
    g_windowMgr.DeleteWindow(WID_CHOOSEWARPWND);
    UIWindow* w = g_windowMgr.MakeWindow(WID_CHOOSEWARPWND);
    if (!w) return;
    w->SendMsg(nullptr, UM_SETSKILLID, skillId, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const std::string map = f.r.fixedString(16);
        // Unused places are empty and get no entry. The text is a local of this turn, so the
        // window must copy it during the call.
        if (!map.empty()) w->SendMsg(nullptr, UM_ADDCHOICE, reinterpret_cast<intptr_t>(map.c_str()), 0, 0, 0);
    }
    // Added after the maps, so it is the last choice, and the sole one when all four names are
    // empty.
    w->SendMsg(nullptr, UM_ADDCHOICE, reinterpret_cast<intptr_t>("cancel"), 0, 0, 0);
}

// Result 0 gives a cyan line, 1 and 2 each a red line of their own, and other values show nothing.
void CGameMode::Zc_WarpPointSaved(const uint8_t* packet, size_t length) {
    Fields f(packet, length);
    const int result = f.r.u8();
    if (!f.r.ok()) return;
    if (result == 0)
        zc::ChatBoth(zc::Text(217), kCyan);
    else if (result == 1)
        zc::ChatBoth(zc::Text(214), kRed);
    else if (result == 2)
        zc::ChatBoth(zc::Text(216), kRed);
}
