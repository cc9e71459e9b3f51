// The full lists of the player's containers: each record, in one of six formats, becomes
// an ITEM_INFO handed to the session's container operations.
#include "game/game_mode.h"
#include "game/zc_item_lists.h"

#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "ui/window_factory.h"

using tol::ByteReader;

namespace {

// Two bytes of packet id and two of declared length come before the first record.
constexpr size_t kListHeader = 4;
// 43 is the 4-byte start plus a 24-byte name, seven 16-bit look values and one byte for the sex: 4
// + 24 + 14 + 1.
constexpr size_t kOtherEquipmentHeader = 43;

enum class Container { InventoryItems, InventoryEquipment, Storage, Cart };

// Feeds the records to apply one at a time and stops at the first that cannot be read. The
// callback is a plain function pointer, so the lambdas passed here cannot capture; what they need
// comes through context or g_session. The item lives for one turn of the loop, so apply must not
// keep its address.
void ForEachRecord(const uint8_t* packet, size_t length, size_t header, ItemRecordFormat format,
                   void (*apply)(const ITEM_INFO&, void*), void* context) {
    for (ItemListReader reader(packet, length, header, format); !reader.done();) {
        ITEM_INFO item;
        if (!reader.next(item)) break;
        apply(item, context);
    }
}

// Each case clears the part of the container that the list describes and then fills it from the
// records. The clearing does not depend on the record count, so a list with no records leaves that
// part empty. Window refreshes come after the last record.
void ApplyList(const uint8_t* packet, size_t length, ItemRecordFormat format, Container container) {
    CSession& s = g_session;
    const bool extraLocations = format == ItemRecordFormat::F;
    switch (container) {
    case Container::InventoryItems:
        s.RemoveInventoryItemsNotEquip();
        ForEachRecord(
            packet, length, kListHeader, format, [](const ITEM_INFO& item, void*) { g_session.AddInventoryItem(item); },
            nullptr);
        break;
    // Worn and carried equipment arrive in one list, so both the inventory entries and the
    // equipment slots are cleared before the records sort the items between them again. The extra
    // slots are cleared for format F alone; a D or E list leaves them as they were.
    case Container::InventoryEquipment:
        s.RemoveInventoryEquipItems();
        s.ClearEquipment();
        if (extraLocations) s.ClearExtraEquipSlots();
        ForEachRecord(
            packet, length, kListHeader, format,
            [](const ITEM_INFO& item, void* extra) {
                CSession& session = g_session;
                // For eggs the damaged byte marks the pet that is out.
                if (CSession::IsPetEggItemId(item.GetItemId()) && item.m_isDamaged != 0)
                    session.m_petEggIndex = item.m_itemIndex;
                // A wear state of 0 means the item is carried and not worn. Other values are the
                // location the item occupies, which picks the slot.
                if (item.m_wearState == 0) {
                    session.StackInventoryItem(item);
                    session.AddInventoryItem(item);
                } else if (extra && CSession::IsExtraEquipLocation(item.m_wearState)) {
                    session.PutExtraEquipSlot(item);
                } else {
                    session.EquipItem(item);
                }
            },
            extraLocations ? &s : nullptr);
        break;
    case Container::Storage:
        g_windowMgr.MakeWindow(WID_ITEMSTOREWND);
        // A list sent again replaces its half instead of adding to it.
        s.RemoveStorageItemsOfHalf(IsEquipmentFormat(format));
        ForEachRecord(
            packet, length, kListHeader, format, [](const ITEM_INFO& item, void*) { g_session.AddStorageItem(item); },
            nullptr);
        s.RefreshStoreWnd();
        break;
    case Container::Cart:
        s.RemoveCartItemsOfHalf(IsEquipmentFormat(format));
        ForEachRecord(
            packet, length, kListHeader, format, [](const ITEM_INFO& item, void*) { g_session.AddCartItem(item); },
            nullptr);
        s.RefreshCartWnd();
        break;
    }
}

}  // namespace

// Counts the whole records that fit. With format A and a header of 4, a declared length of 34
// gives (34 - 4) / 10 = 3 records; 37 gives 3 as well, and the last three bytes are ignored. If
// the length word itself cannot be read, the total is 0 and the reader starts out done. The reader
// keeps a pointer into the packet, so the buffer must outlive it.
ItemListReader::ItemListReader(const uint8_t* packet, size_t length, size_t header, ItemRecordFormat format)
    : m_format(format) {
    ByteReader r(packet, length);
    r.skip(2);
    const uint16_t declared = r.u16();
    // The dispatcher frames a packet at its declared length; a shorter buffer is cut.
    const size_t total = r.ok() ? std::min<size_t>(declared, length) : 0;
    const size_t size = ItemRecordSize(format);
    m_count = total > header ? (total - header) / size : 0;
    // The header is added only when a record follows it, so a packet shorter than its header does
    // not yield a pointer past its end.
    m_data = packet + (m_count ? header : 0);
}

// Every record gets its own reader, limited to the record's size, so a misread field cannot run
// into the next record. The position moves on before the read, even if that read then fails.
bool ItemListReader::next(ITEM_INFO& item) {
    if (done()) return false;
    const size_t size = ItemRecordSize(m_format);
    ByteReader r(m_data + m_pos * size, size);
    ++m_pos;
    return ReadItemRecord(r, m_format, item);
}

// These sizes must equal the bytes ReadItemRecord takes. A is 2+2+1+1+2+2 = 10; B adds four 16-bit
// card slots for 18; C adds a 32-bit value for 22. D is 2+2+1+1+2+2+1+1+8 = 20; E adds 4 and F
// another 4. The constructor divides by the result, so a new format needs a case here.
size_t ItemRecordSize(ItemRecordFormat format) {
    switch (format) {
    case ItemRecordFormat::A: return 10;
    case ItemRecordFormat::B: return 18;
    case ItemRecordFormat::C: return 22;
    case ItemRecordFormat::D: return 20;
    case ItemRecordFormat::E: return 24;
    case ItemRecordFormat::F: return 28;
    }
    return 0;
}

// Decides two things: which layout ReadItemRecord follows, and which half of the storage or cart a
// list replaces.
bool IsEquipmentFormat(ItemRecordFormat format) {
    return format == ItemRecordFormat::D || format == ItemRecordFormat::E || format == ItemRecordFormat::F;
}

// Fields are read in packet order, so the order of the statements is the format. The reader's
// state is checked once at the end; on false the item may be partly filled and should be dropped.
bool ReadItemRecord(ByteReader& r, ItemRecordFormat format, ITEM_INFO& item) {
    // Resets every field first, so those a format does not carry hold their defaults even if the
    // caller reuses an item.
    CopyWhole(item, ITEM_INFO{});
    item.m_itemIndex = r.i16();
    item.SetItemName(r.u16());
    item.m_itemType = r.u8();
    item.m_isIdentified = r.u8();
    if (!IsEquipmentFormat(format)) {
        item.m_num = r.i16();
        item.m_wearState = r.u16();
        if (format != ItemRecordFormat::A)
            for (int32_t& slot : item.m_slot) slot = r.u16();
        if (format == ItemRecordFormat::C) item.m_extraValue = r.i32();
        return r.ok();
    }
    item.m_location = r.u16();
    item.m_wearState = r.u16();
    item.m_isDamaged = r.u8();
    item.m_refiningLevel = r.u8();
    for (int32_t& slot : item.m_slot) slot = r.u16();
    // Equipment records carry no amount, so each one counts as a single item.
    item.m_num = 1;
    if (format != ItemRecordFormat::D) item.m_extraValue = r.i32();
    if (format == ItemRecordFormat::F) {
        item.m_bindState = r.i16();
        item.m_extraWord = r.u16();
    }
    return r.ok();
}

// This handler and those that follow, down to the cart ones, differ only in the record format and
// container they name. The format must match the packet the handler is called for, since nothing
// in the data tells the formats apart.
void CGameMode::OnInventoryItems(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::A, Container::InventoryItems);
}
void CGameMode::OnInventoryItems2(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::B, Container::InventoryItems);
}
void CGameMode::OnInventoryItems3(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::C, Container::InventoryItems);
}
void CGameMode::OnEquipmentItems(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::D, Container::InventoryEquipment);
}
void CGameMode::OnEquipmentItems2(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::E, Container::InventoryEquipment);
}
void CGameMode::OnEquipmentItems3(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::F, Container::InventoryEquipment);
}
void CGameMode::OnStorageItems(const uint8_t* p, size_t n) { ApplyList(p, n, ItemRecordFormat::A, Container::Storage); }
void CGameMode::OnStorageItems2(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::B, Container::Storage);
}
void CGameMode::OnStorageItems3(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::C, Container::Storage);
}
void CGameMode::OnStorageEquipment(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::D, Container::Storage);
}
void CGameMode::OnStorageEquipment2(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::E, Container::Storage);
}
void CGameMode::OnStorageEquipment3(const uint8_t* p, size_t n) {
    ApplyList(p, n, ItemRecordFormat::F, Container::Storage);
}
void CGameMode::OnCartItems(const uint8_t* p, size_t n) { ApplyList(p, n, ItemRecordFormat::A, Container::Cart); }
void CGameMode::OnCartItems2(const uint8_t* p, size_t n) { ApplyList(p, n, ItemRecordFormat::B, Container::Cart); }
void CGameMode::OnCartItems3(const uint8_t* p, size_t n) { ApplyList(p, n, ItemRecordFormat::C, Container::Cart); }
void CGameMode::OnCartEquipment(const uint8_t* p, size_t n) { ApplyList(p, n, ItemRecordFormat::D, Container::Cart); }
void CGameMode::OnCartEquipment2(const uint8_t* p, size_t n) { ApplyList(p, n, ItemRecordFormat::E, Container::Cart); }
void CGameMode::OnCartEquipment3(const uint8_t* p, size_t n) { ApplyList(p, n, ItemRecordFormat::F, Container::Cart); }

// Shows another player's equipment. The fixed header is checked before anything is cleared, so a
// packet too short for it leaves the earlier data and the window alone. The records have their own
// reader, which is why the header fields can still be read after them.
void CGameMode::OnOtherEquipment(const uint8_t* packet, size_t length) {
    ByteReader header(packet, length);
    // After the seek to offset 4, the remaining 39 bytes must be there: 24 for the name, 14 for
    // the look values and 1 for the sex.
    if (!header.seek(4) || !header.has(kOtherEquipmentHeader - 4)) return;
    CSession& s = g_session;
    s.ClearOtherEquipSlots();
    s.ClearOtherExtraEquipSlots();
    ForEachRecord(
        packet, length, kOtherEquipmentHeader, ItemRecordFormat::F,
        [](const ITEM_INFO& item, void*) {
            if (item.m_wearState == 0) return;
            if (CSession::IsExtraEquipLocation(item.m_wearState))
                g_session.PutOtherExtraEquipSlot(item);
            else
                g_session.SetOtherEquipItem(item);
        },
        nullptr);
    s.m_otherName = header.fixedString(24);
    s.m_otherJob = header.i16();
    s.m_otherHead = header.i16();
    s.m_otherAccessory = header.i16();
    s.m_otherAccessory2 = header.i16();
    s.m_otherAccessory3 = header.i16();
    s.m_otherHeadPalette = header.i16();
    s.m_otherBodyPalette = header.i16();
    s.m_otherSex = header.u8();
    // A window is made only if DeleteWindow returns false; when it returns true, the call ends
    // without a new one.
    if (!g_windowMgr.DeleteWindow(WID_OTHEREQUIPWND)) g_windowMgr.MakeWindow(WID_OTHEREQUIPWND);
}
