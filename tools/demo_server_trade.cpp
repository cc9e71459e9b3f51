// The player's cart and vending shop, a second player's buying store, the smith who
// offers a making list and the alchemist who converts items. The player enters with a
// cart of potions and a card; the vending skill opens the shop set-up over it and the
// opened shop shows its sign; the buyer wants potions for zeny; the smith makes a
// knife; the alchemist hands out a few of his hearts once and converts them to potions.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {

namespace {

// The same number as in the player file, but SendZeny sends it in packet 0x00B1 instead of 0x00B0.
constexpr uint16_t kVarZeny = 20;
constexpr uint32_t kCartOption = 0x8;
constexpr int16_t kCartCapacity = 100;
constexpr int32_t kCartWeightLimit = 80000;  // tenths, as the packet counts weight
// Every item weighs the same here, 10 units in tenths, so the limit of 80000 stands for 800 items.
constexpr int32_t kWeightPerItem = 100;
// Told to the client when the set-up opens and applied again in OnOpenVending, so a longer request
// cannot list more.
constexpr uint16_t kVendingSlots = 3;
constexpr size_t kVendingTitle = 80;
// The client gets this id when it opens the store and has to return it with a sale;
// OnSellToBuyingStore ignores any other.
constexpr uint32_t kBuyingStoreId = 51;
constexpr uint32_t kBuyingStoreLimit = 5000;
constexpr uint16_t kWantedItem = 501;
constexpr int32_t kWantedPrice = 30;
constexpr uint16_t kMadeItem = 1201;
constexpr uint16_t kMadeLocation = 0x0002;
constexpr int16_t kHeartsGiven = 3;
constexpr uint8_t kConvertKind = 1;  // the list of the items 994 to 997
constexpr uint16_t kConvertedItem = 501;

// Counts pieces, not entries: 20 potions and one card weigh 2100.
int32_t CartWeight(const std::vector<DemoItem>& cart) {
    int32_t weight = 0;
    for (const DemoItem& i : cart) weight += kWeightPerItem * i.count;
    return weight;
}

}  // namespace

// Reads the amount from the character when called, so call it after the zeny has changed.
void DemoServer::SendZeny(Client& c) {
    const DemoCharacter* ch = FindChar(m_playerGid);
    if (!ch) return;
    ByteWriter zeny;
    zeny.u16(0x00B1).u16(kVarZeny).i32(ch->zeny);
    Send(c, std::move(zeny.data()));
}

// ---- The cart ----

void DemoServer::SendCart(Client& c) {
    // The option packet goes first to give the player a cart; its contents and fill follow.
    ByteWriter option;
    option.u16(0x0229).u32(kDemoAccountId).i16(0).i16(0).u32(kCartOption).u8(0);
    Send(c, std::move(option.data()));
    ByteWriter items = ZonePacket(0x0123);
    for (const DemoItem& it : m_cart) items.i16(it.index).u16(it.itemId).u8(it.type).u8(1).i16(it.count).u16(0);
    Send(c, std::move(items.data()));
    ByteWriter fill;
    // The fill is worked out from the cart each time and not stored. With 20 potions and one card
    // it reads 2 of 100 entries and 2100 of 80000 weight.
    fill.u16(0x0121).i16(static_cast<int16_t>(m_cart.size())).i16(kCartCapacity).i32(CartWeight(m_cart));
    fill.i32(kCartWeightLimit);
    Send(c, std::move(fill.data()));
}

// Serves both directions. The two references below pick source and target, so the rest of the code
// is the same for each.
void DemoServer::OnCartMove(Client& c, const ClientPacket& p, bool intoCart) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t index = r.i16();
    const int32_t count = r.i32();
    std::vector<DemoItem>& from = intoCart ? m_items : m_cart;
    std::vector<DemoItem>& to = intoCart ? m_cart : m_items;
    DemoItem moved;
    // Worn equipment stays on the player; the cart takes what is carried.
    if (!r.ok() || !TakeDemoItem(from, index, count, moved)) return;
    // Reached only after the item was taken from its source, so a refused move cannot create a
    // second copy.
    AddDemoItem(to, moved, intoCart ? 1 : 2);
    if (m_options.log)
        std::fprintf(m_options.log, "demo_server: %d of item %u %s the cart\n", count, moved.itemId,
                     intoCart ? "into" : "out of");
    // Both sides changed, so both lists are sent again in full.
    SendInventory(c);
    SendCart(c);
}

// ---- The player's vending shop ----

bool DemoServer::OnVendingSkill(Client& c, uint16_t skill) {
    // False tells OnUseSkill to go on with its own handling; true means the skill ends here.
    if (skill != kDemoVendingSkillId) return false;
    // With a shop already open the skill is swallowed without an answer, so a second set-up cannot
    // start over it.
    if (m_shopOpen) return true;
    ByteWriter w;
    w.u16(0x012D).u16(kVendingSlots);
    Send(c, std::move(w.data()));
    return true;
}

// Opens the shop from the client's list. The packet has a 4-byte header, an 80-byte title, one
// byte for open or cancel, and rows of 8 bytes from offset 85.
void DemoServer::OnOpenVending(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(4);
    const std::string title = r.fixedString(kVendingTitle);
    const uint8_t open = r.u8();
    if (!r.ok() || open == 0 || m_shopOpen) return;
    ByteWriter goods = ZonePacket(0x0136);
    goods.u32(kDemoAccountId);
    size_t listed = 0;
    // The offset and the reader advance together by 8 bytes, so a row must be read in full before
    // it may be skipped. A 101-byte packet holds (101 - 85) / 8 = 2 rows. Just the accepted rows
    // count against the slots.
    for (size_t at = 4 + kVendingTitle + 1; at + 8 <= p.bytes.size() && listed < kVendingSlots; at += 8) {
        const int16_t index = r.i16();
        const uint16_t amount = r.u16();
        const int32_t price = r.i32();
        const auto it = std::find_if(m_cart.begin(), m_cart.end(), [&](const DemoItem& i) { return i.index == index; });
        // A bad row is left out and the others still count. Amounts above what the cart holds and
        // prices of zero or less are refused.
        if (it == m_cart.end() || amount == 0 || amount > it->count || price <= 0) continue;
        goods.i32(price).u16(amount).i16(index).u8(it->type).u16(it->itemId);
        goods.u8(1).u8(0).u8(0).zeros(8);  // identified, not damaged, not refined, no cards
        ++listed;
    }
    // Without a single valid row the shop stays closed and the prepared packet is dropped, so the
    // player can try again.
    if (listed == 0) return;
    m_shopOpen = true;
    if (m_options.log)
        std::fprintf(m_options.log, "demo_server: vending shop '%s' opened with %zu goods\n", title.c_str(), listed);
    Send(c, std::move(goods.data()));
    ByteWriter sign;
    sign.u16(0x0131).u32(kDemoAccountId).fixedString(title, kVendingTitle);
    Send(c, std::move(sign.data()));
}

// Closing needs no return of goods, since opening the shop left them in the cart. When no shop is
// open the request has no effect.
void DemoServer::OnCloseVending(Client& c) {
    if (!m_shopOpen) return;
    m_shopOpen = false;
    if (m_options.log) std::fprintf(m_options.log, "demo_server: vending shop closed\n");
    ByteWriter gone;
    gone.u16(0x0132).u32(kDemoAccountId);
    Send(c, std::move(gone.data()));
}

// ---- The buying store ----

void DemoServer::SendBuyerSign(Client& c) {
    ByteWriter w;
    w.u16(0x0814).u32(kDemoBuyerId).fixedString("Buying potions", 80);
    Send(c, std::move(w.data()));
}

// Another owner's id is ignored. Once the buyer wants nothing more, the store still opens but with
// an empty list.
void DemoServer::OpenBuyingStore(Client& c, uint32_t owner) {
    if (owner != kDemoBuyerId) return;
    ByteWriter w = ZonePacket(0x0818);
    w.u32(kDemoBuyerId).u32(kBuyingStoreId).u32(kBuyingStoreLimit);
    if (m_buyerWants > 0) w.i32(kWantedPrice).u16(static_cast<uint16_t>(m_buyerWants)).u8(0).u16(kWantedItem);
    Send(c, std::move(w.data()));
}

// Sells row by row: after the 12 bytes of header, owner and store come rows of 6 bytes with index,
// item and count, so a 24-byte packet has two rows.
void DemoServer::OnSellToBuyingStore(Client& c, const ClientPacket& p) {
    DemoCharacter* ch = FindChar(m_playerGid);
    ByteReader r(p.bytes);
    r.seek(4);
    const uint32_t owner = r.u32();
    const uint32_t store = r.u32();
    if (!ch || !r.ok() || owner != kDemoBuyerId || store != kBuyingStoreId) return;
    for (size_t at = 12; at + 6 <= p.bytes.size(); at += 6) {
        const int16_t index = r.i16();
        const uint16_t itemId = r.u16();
        const uint16_t count = r.u16();
        const auto held =
            std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) { return i.index == index; });
        // The count is checked against what is still wanted after the earlier rows: if 5 are
        // wanted, two rows of 3 sell the first and refuse the second. The item id must match both
        // the wanted item and the one held at that index.
        if (itemId != kWantedItem || held == m_items.end() || held->itemId != itemId || count > m_buyerWants) continue;
        DemoItem sold;
        // The items must leave the inventory before anything is paid; if that fails, the row
        // changes neither the demand nor the zeny. The iterator from above is not used after this
        // call, which changes the vector.
        if (!TakeDemoItem(m_items, index, count, sold)) continue;
        m_buyerWants -= count;
        // Three potions bring 3 * 30 = 90 zeny.
        ch->zeny += kWantedPrice * count;
        if (m_options.log)
            std::fprintf(m_options.log, "demo_server: sold %u of item %u to %s\n", count, itemId, kDemoBuyerName);
        ByteWriter paid;
        // Carries the price of one piece, not the sum for the row.
        paid.u16(0x081C).i16(index).i16(static_cast<int16_t>(count)).i32(kWantedPrice);
        Send(c, std::move(paid.data()));
    }
    // Sent once after all rows, even when each was refused, so the client ends up with the
    // server's state.
    SendInventory(c);
    SendZeny(c);
}

// ---- The smith's making list ----

void DemoServer::OfferMaking(Client& c) {
    // The talk is finished and closed before the list is sent; the player's choice then arrives in
    // OnMakeItem.
    NpcSay(c, kDemoSmithId, "[Smith Rune]");
    NpcSay(c, kDemoSmithId, "Pick what I should forge for you.");
    NpcClose(c, kDemoSmithId);
    ByteWriter list = ZonePacket(0x018D);
    list.u16(kMadeItem).zeros(6);  // no materials asked
    Send(c, std::move(list.data()));
}

void DemoServer::OnMakeItem(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const uint16_t itemId = r.u16();
    if (!r.ok()) return;
    const bool made = itemId == kMadeItem;
    if (made) {
        // The item is marked as equipment, so SendInventory puts it in the equipment list and
        // OnWear accepts it.
        AddDemoItem(m_items, DemoItem{0, kMadeItem, 4, 1, kMadeLocation, 0, true}, 2);
        if (m_options.log) std::fprintf(m_options.log, "demo_server: made item %u\n", itemId);
        SendInventory(c);
    }
    ByteWriter result;
    // Result 0 means made and 1 means failed; a request for any item but the listed one fails and
    // leaves the inventory alone.
    result.u16(0x018F).u16(made ? 0 : 1).u16(itemId);
    Send(c, std::move(result.data()));
}

// ---- The alchemist's conversion ----

void DemoServer::OfferConversion(Client& c) {
    // The hearts are given on the first visit alone. Later visits skip the talk and go straight to
    // the conversion window.
    if (!m_alchemistGave) {
        m_alchemistGave = true;
        AddDemoItem(m_items, DemoItem{0, kDemoConvertItem, 3, kHeartsGiven, 0, 0, false}, 2);
        NpcSay(c, kDemoAlchemistId, "[Alchemist Tam]");
        NpcSay(c, kDemoAlchemistId, "Take these hearts; hand them back and I brew you potions.");
        NpcClose(c, kDemoAlchemistId);
        SendInventory(c);
    }
    ByteWriter w;
    w.u16(0x07E3).i32(kConvertKind);
    Send(c, std::move(w.data()));
}

// Receives the choice from the window OfferConversion opened. Rows of 4 bytes, index and count,
// start at offset 12, so a 20-byte packet has two.
void DemoServer::OnConversion(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(4);
    r.u32();  // the list's kind, as the client was told it
    const uint32_t withItems = r.u32();
    if (!r.ok()) return;
    // Zero here is the client's cancel, which leaves the inventory unchanged and gets no answer.
    if (withItems == 0) {
        if (m_options.log) std::fprintf(m_options.log, "demo_server: conversion cancelled\n");
        return;
    }
    int converted = 0;
    for (size_t at = 12; at + 4 <= p.bytes.size(); at += 4) {
        const int16_t index = r.i16();
        const int16_t count = r.i16();
        const auto held =
            std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) { return i.index == index; });
        DemoItem taken;
        // The item is checked before it is taken, so a row naming anything but a heart loses
        // nothing.
        if (held == m_items.end() || held->itemId != kDemoConvertItem || !TakeDemoItem(m_items, index, count, taken))
            continue;
        // Converts one for one: 3 hearts become 3 potions. They are added after the hearts are
        // gone, and the old iterator must not be used past this point.
        AddDemoItem(m_items, DemoItem{0, kConvertedItem, 0, count, 0, 0, false}, 2);
        converted += count;
    }
    if (m_options.log) std::fprintf(m_options.log, "demo_server: converted %d items\n", converted);
    // The new inventory is the whole answer; no separate result packet is sent.
    SendInventory(c);
}

}  // namespace tol::tools
