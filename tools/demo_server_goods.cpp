// The demo's storage keeper (open, move in and out, close), its vendor (another
// player's vending shop to browse and buy from) and its trader (a second player who
// asks to trade and completes it).
#include <algorithm>
#include <cstdio>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {

namespace {

constexpr uint16_t kVarZeny = 20;
constexpr int kStorageCapacity = 300;
constexpr uint32_t kVendorShopId = 31;
constexpr uint8_t kTradeAccepted = 3;

// One line of the vendor's shop. index counts from 1, and index - 1 picks the goods' counter in
// m_vendorStock, so the table's indices have to run on without gaps.
struct VendorGoods {
    int16_t index;
    uint16_t itemId;
    uint8_t type;
    int32_t price;
};
// Items of the demo folder's item table, so their names and icons show.
constexpr VendorGoods kVendorGoods[] = {{1, 501, 0, 40}, {2, 1201, 4, 900}};

// What the trader puts into the trade.
constexpr uint16_t kTraderItemId = 4001;
constexpr uint8_t kTraderItemType = 6;
constexpr int32_t kTraderItemCount = 1;

// One above the highest index in use, but at least from: indices 2 and 5 with from 2 give 6, and
// an empty list gives from. Gaps below the highest index are not filled again.
int16_t NextIndex(const std::vector<DemoItem>& items, int16_t from) {
    int16_t index = from;
    for (const DemoItem& i : items) index = std::max<int16_t>(index, static_cast<int16_t>(i.index + 1));
    return index;
}

}  // namespace

// Goods that stack are merged by item id into the entry already there, which keeps its own index
// and state. Equipment skips that search and gets a new entry even when the same item id is held.
void AddDemoItem(std::vector<DemoItem>& items, DemoItem moved, int16_t firstIndex) {
    if (!moved.equipment) {
        auto same =
            std::find_if(items.begin(), items.end(), [&](const DemoItem& i) { return i.itemId == moved.itemId; });
        if (same != items.end()) {
            same->count = static_cast<int16_t>(same->count + moved.count);
            return;
        }
    }
    // An index belongs to one list only, so the one the item had where it came from is replaced
    // before it is stored here.
    moved.index = NextIndex(items, firstIndex);
    moved.wearState = 0;
    items.push_back(moved);
}

// Splits count pieces off the entry at index and hands them back in taken, a copy of the entry
// with that count. It returns false for an unknown index, a count outside 1 to the held count, or
// a worn item; all of this is checked first, so on false neither items nor taken has changed.
bool TakeDemoItem(std::vector<DemoItem>& items, int16_t index, int32_t count, DemoItem& taken) {
    auto it = std::find_if(items.begin(), items.end(), [&](const DemoItem& i) { return i.index == index; });
    if (it == items.end() || count <= 0 || count > it->count || it->wearState != 0) return false;
    taken = *it;
    taken.count = static_cast<int16_t>(count);
    it->count = static_cast<int16_t>(it->count - count);
    // An emptied entry leaves the list, which ends the use of it; taken was copied before.
    if (it->count == 0) items.erase(it);
    return true;
}

// ---- Storage ----

void DemoServer::SendStorage(Client& c) {
    // Stacks and equipment travel in two packets with different layouts, and both are sent even
    // when they hold no entry. The fill packet after them counts entries, not pieces: a stack of
    // 50 potions and one knife make 2 of 300.
    ByteWriter items = ZonePacket(0x00A5);
    ByteWriter equipment = ZonePacket(0x00A6);
    int count = 0;
    for (const DemoItem& it : m_storage) {
        ++count;
        if (it.equipment) {
            equipment.i16(it.index).u16(it.itemId).u8(it.type).u8(1).u16(it.location).u16(0);
            equipment.u8(0).u8(0).zeros(8);
        } else {
            items.i16(it.index).u16(it.itemId).u8(it.type).u8(1).i16(it.count).u16(0);
        }
    }
    Send(c, std::move(items.data()));
    Send(c, std::move(equipment.data()));
    ByteWriter fill;
    fill.u16(0x00F2).i16(static_cast<int16_t>(count)).i16(kStorageCapacity);
    Send(c, std::move(fill.data()));
}

// One path for both directions: intoStorage only picks which list gives and which takes. The item
// is added only after it was taken with success, so a refused move changes nothing and gets no
// reply.
void DemoServer::OnStorageMove(Client& c, const ClientPacket& p, bool intoStorage) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t index = r.i16();
    const int32_t count = r.i32();
    DemoItem moved;
    std::vector<DemoItem>& from = intoStorage ? m_items : m_storage;
    std::vector<DemoItem>& to = intoStorage ? m_storage : m_items;
    if (!r.ok() || !TakeDemoItem(from, index, count, moved)) return;
    // The last argument is the lowest index the receiving list gives out: 1 for the storage, 2 for
    // the inventory.
    AddDemoItem(to, moved, intoStorage ? 1 : 2);
    if (m_options.log)
        std::fprintf(m_options.log, "demo_server: %d of item %u %s the storage\n", count, moved.itemId,
                     intoStorage ? "into" : "out of");
    // Both lists have changed, and a moved item may have a new index, so both are sent again
    // whole.
    SendInventory(c);
    SendStorage(c);
}

void DemoServer::CloseStorage(Client& c) {
    ByteWriter w;
    w.u16(0x00F8);
    Send(c, std::move(w.data()));
}

// ---- The vendor ----

void DemoServer::SendVendorSign(Client& c) {
    ByteWriter w;
    w.u16(0x0131).u32(kDemoVendorId).fixedString("Fresh fruit, fair prices", 80);
    Send(c, std::move(w.data()));
}

void DemoServer::OpenVendorShop(Client& c, uint32_t vendor) {
    if (vendor != kDemoVendorId) return;
    ByteWriter w = ZonePacket(0x0800);
    w.u32(kDemoVendorId).u32(kVendorShopId);
    for (const VendorGoods& g : kVendorGoods) {
        const int32_t left = m_vendorStock[static_cast<size_t>(g.index - 1)];
        // Sold-out goods are left out, but the others keep their index, so a purchase still finds
        // the right stock counter.
        if (left <= 0) continue;
        w.i32(g.price).u16(static_cast<uint16_t>(left)).i16(g.index).u8(g.type).u16(g.itemId);
        w.u8(1).u8(0).u8(0).zeros(8);  // identified, not damaged, not refined, no cards
    }
    Send(c, std::move(w.data()));
}

// Settles each line of the order by itself, against the stock and zeny the lines before it left.
// With 100 zeny, 2 of index 1 cost 80 and go through; another 1 of it costs 40, more than the 20
// left, and is answered with 0x0135 and reason 1, and the loop goes on to the next line.
void DemoServer::OnVendorPurchase(Client& c, const ClientPacket& p) {
    DemoCharacter* ch = FindChar(m_playerGid);
    ByteReader r(p.bytes);
    // Skips the id and the length field. The vendor and shop ids fill bytes 4 to 11, so the
    // four-byte order lines start at 12, where the loop begins to count.
    r.seek(4);
    const uint32_t vendor = r.u32();
    const uint32_t shop = r.u32();
    if (!ch || !r.ok() || vendor != kDemoVendorId || shop != kVendorShopId) return;
    for (size_t at = 12; at + 4 <= p.bytes.size(); at += 4) {
        const uint16_t count = r.u16();
        const int16_t index = r.i16();
        const auto g = std::find_if(std::begin(kVendorGoods), std::end(kVendorGoods),
                                    [&](const VendorGoods& x) { return x.index == index; });
        ByteWriter fail;
        fail.u16(0x0135).i16(index).i16(static_cast<int16_t>(count));
        // This has to come before the stock is looked up: an index that is not in the table must
        // not reach m_vendorStock.
        if (g == std::end(kVendorGoods) || count == 0) continue;
        int32_t& left = m_vendorStock[static_cast<size_t>(index - 1)];
        const long long cost = static_cast<long long>(count) * g->price;
        if (count > left) {
            fail.u8(4);  // fewer left than asked
            Send(c, std::move(fail.data()));
            continue;
        }
        if (cost > ch->zeny) {
            fail.u8(1);  // not enough zeny
            Send(c, std::move(fail.data()));
            continue;
        }
        // The cast loses nothing, as cost is at most ch->zeny by now.
        ch->zeny -= static_cast<int>(cost);
        left -= count;
        // Type 4 marks equipment here, so item 1201 gets an entry of its own, while 501 joins a
        // stack already held.
        AddDemoItem(m_items, DemoItem{0, g->itemId, g->type, static_cast<int16_t>(count), 0, 0, g->type == 4}, 2);
        if (m_options.log)
            std::fprintf(m_options.log, "demo_server: bought %u of item %u from the vendor\n", count, g->itemId);
    }
    SendInventory(c);
    ByteWriter zeny;
    zeny.u16(0x00B1).u16(kVarZeny).i32(ch->zeny);
    Send(c, std::move(zeny.data()));
}

// ---- The trader ----

void DemoServer::AskTrade(Client& c) {
    // A new request drops what an earlier trade still held, so old offers can't carry over into
    // this one.
    m_trade = DemoTrade{};
    ByteWriter w;
    w.u16(0x00E5).fixedString(kDemoTraderName, 24);
    Send(c, std::move(w.data()));
}

// Takes a trade through its stages, kept in m_trade: accepting opens it, 0x00EB locks it and
// 0x00EF completes it. What the player offers is only noted in given and stays in the inventory
// until the trade completes, so a cancel has nothing to give back and just clears the record.
void DemoServer::OnTradePacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    switch (p.id) {
    case 0x00E6: {  // the answer to the trader's request
        const uint8_t answer = r.u8();
        ByteWriter w;
        // An answer other than 3 is sent on as 4, and the trade stays closed.
        w.u16(0x00E7).u8(answer == kTradeAccepted ? kTradeAccepted : 4);
        Send(c, std::move(w.data()));
        if (answer != kTradeAccepted) return;
        m_trade.open = true;
        ByteWriter offer;
        offer.u16(0x080F).u16(kTraderItemId).u8(kTraderItemType).i32(kTraderItemCount).u8(1).u8(0).u8(0).zeros(8);
        Send(c, std::move(offer.data()));
        return;
    }
    case 0x00E8: {  // an item or zeny put into the trade
        const int16_t index = r.i16();
        const int32_t count = r.i32();
        const auto held =
            std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) { return i.index == index; });
        // Index 0 stands for zeny. Any other index must name an unworn entry that holds at least
        // count pieces. After the lock nothing more can be put in.
        const bool ok =
            m_trade.open && !m_trade.locked &&
            (index == 0 || (held != m_items.end() && held->wearState == 0 && count > 0 && count <= held->count));
        if (ok) m_trade.given.emplace_back(index, count);
        ByteWriter w;
        w.u16(0x00EA).u16(static_cast<uint16_t>(index)).u8(ok ? 0 : 1);
        Send(c, std::move(w.data()));
        return;
    }
    case 0x00EB: {  // the player locks the offer; the trader locks his at once
        if (!m_trade.open) return;
        m_trade.locked = true;
        for (uint8_t who : {0, 1}) {
            ByteWriter w;
            w.u16(0x00EC).u8(who);
            Send(c, std::move(w.data()));
        }
        return;
    }
    case 0x00ED: {  // cancelled
        m_trade = DemoTrade{};
        ByteWriter w;
        w.u16(0x00EE);
        Send(c, std::move(w.data()));
        return;
    }
    case 0x00EF: {  // the trade goes through
        if (!m_trade.open || !m_trade.locked) return;
        DemoCharacter* ch = FindChar(m_playerGid);
        for (const auto& [index, count] : m_trade.given) {
            DemoItem taken;
            if (index == 0) {
                if (ch) ch->zeny = std::max(0, ch->zeny - count);
            } else {
                TakeDemoItem(m_items, index, count, taken);
            }
        }
        AddDemoItem(m_items,
                    DemoItem{0, kTraderItemId, kTraderItemType, static_cast<int16_t>(kTraderItemCount), 0, 0, false},
                    2);
        // Cleared as soon as the goods have changed hands, so a second 0x00EF finds no open trade
        // and gives nothing twice.
        m_trade = DemoTrade{};
        if (m_options.log) std::fprintf(m_options.log, "demo_server: trade with %s done\n", kDemoTraderName);
        ByteWriter w;
        w.u16(0x00F0).u8(0);
        Send(c, std::move(w.data()));
        SendInventory(c);
        if (ch) {
            ByteWriter zeny;
            zeny.u16(0x00B1).u16(kVarZeny).i32(ch->zeny);
            Send(c, std::move(zeny.data()));
        }
        return;
    }
    default: return;
    }
}

}  // namespace tol::tools
