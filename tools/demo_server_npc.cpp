// The demo's talking NPC (a say, a next, a menu, a number and a text asked, a close)
// and its shop NPC (the buy and sell lists and the deal's answer).
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

struct DemoGoods {
    uint16_t itemId;
    uint8_t type;
    uint32_t price;
};
// The price here is both what the buy list shows and what OnPurchase charges.
constexpr DemoGoods kGoods[] = {{501, 0, 50}, {502, 0, 200}};
constexpr uint16_t kVarZeny = 20;

}  // namespace

void DemoServer::NpcSay(Client& c, uint32_t npc, const std::string& line) {
    // Set again with every line said; NpcClose leaves it as it is.
    m_talkingTo = npc;
    ByteWriter say = ZonePacket(0x00B4);
    say.u32(npc).cString(line);
    Send(c, std::move(say.data()));
}

// The last byte is 2 to put the teller's picture up and 255 to take it away.
void DemoServer::NpcPicture(Client& c, bool shown) {
    ByteWriter picture;
    picture.u16(0x01B3).fixedString(shown ? kDemoTellerPicture : "", 64).u8(shown ? 2 : 255);
    Send(c, std::move(picture.data()));
}

void DemoServer::NpcClose(Client& c, uint32_t npc) {
    // StartTalk puts a picture up for the teller alone, so only the teller's close has one to take
    // down.
    if (npc == kDemoTellerId) NpcPicture(c, false);
    ByteWriter close;
    close.u16(0x00B6).u32(npc);
    Send(c, std::move(close.data()));
}

// Starts the talk and stops at a next button. The teller's talk then goes on as the client
// answers: OnNpcNext sends the menu, OnNpcChoice asks for a number or a word or says farewell, and
// OnNpcNumber or OnNpcText repeats the answer and closes. These handlers keep no record of the
// step; each acts on the npc id it is given.
void DemoServer::StartTalk(Client& c, uint32_t npc) {
    NpcSay(c, npc, "[" + std::string(kDemoTellerName) + "]");
    NpcSay(c, npc, "I keep count of things. Shall we play a little?");
    if (npc == kDemoTellerId) NpcPicture(c, true);
    ByteWriter next;
    next.u16(0x00B5).u32(npc);
    Send(c, std::move(next.data()));
}

void DemoServer::OnNpcNext(Client& c, uint32_t npc) {
    if (npc != kDemoTellerId) return;
    ByteWriter menu = ZonePacket(0x00B7);
    // Colons part the entries, and their order fixes the numbers OnNpcChoice tests, so a new entry
    // in front of the others would shift them.
    menu.u32(npc).cString("Tell you a number:Tell you a word:Goodbye");
    Send(c, std::move(menu.data()));
}

void DemoServer::OnNpcChoice(Client& c, uint32_t npc, int choice) {
    if (npc != kDemoTellerId) return;
    ByteWriter ask;
    // Choices count from 1. Goodbye is the third, but any value other than 1 and 2 ends the talk
    // too.
    if (choice == 1) {
        ask.u16(0x0142).u32(npc);
        Send(c, std::move(ask.data()));
    } else if (choice == 2) {
        ask.u16(0x01D4).u32(npc);
        Send(c, std::move(ask.data()));
    } else {
        NpcSay(c, npc, "Farewell.");
        NpcClose(c, npc);
    }
}

void DemoServer::OnNpcNumber(Client& c, uint32_t npc, int32_t number) {
    if (npc != kDemoTellerId) return;
    NpcSay(c, npc, "You said " + std::to_string(number) + ".");
    NpcClose(c, npc);
}

void DemoServer::OnNpcText(Client& c, uint32_t npc, const std::string& text) {
    if (npc != kDemoTellerId) return;
    NpcSay(c, npc, "You said '" + text + "'.");
    NpcClose(c, npc);
}

void DemoServer::OpenShop(Client& c, uint32_t npc) {
    ByteWriter choose;
    choose.u16(0x00C4).u32(npc);
    Send(c, std::move(choose.data()));
}

void DemoServer::OnDealType(Client& c, bool buy) {
    if (buy) {
        ByteWriter list = ZonePacket(0x00C6);
        for (const DemoGoods& g : kGoods) list.u32(g.price).u32(g.price).u8(g.type).u16(g.itemId);
        Send(c, std::move(list.data()));
        return;
    }
    ByteWriter list = ZonePacket(0x00C7);
    // Equipment is left out, as OnSell refuses it. The 10 in both price fields must agree with the
    // 10 per piece OnSell pays.
    for (const DemoItem& it : m_items)
        if (!it.equipment) list.u16(static_cast<uint16_t>(it.index)).u32(10).u32(10);
    Send(c, std::move(list.data()));
}

// Buys the whole order or nothing: the first loop adds up the cost, and only when the zeny cover
// it does the second hand out the goods. 3 of item 501 and 1 of 502 cost 150 + 200 = 350, so with
// 349 zeny nothing is bought.
void DemoServer::OnPurchase(Client& c, const ClientPacket& p) {
    DemoCharacter* ch = FindChar(m_playerGid);
    ByteReader r(p.bytes);
    r.seek(4);
    std::vector<std::pair<uint16_t, uint16_t>> wanted;  // item id, count
    long long cost = 0;
    // The reader moves by itself; at only makes sure a whole four-byte line is left, so a cut-off
    // tail is ignored.
    for (size_t at = 4; at + 4 <= p.bytes.size(); at += 4) {
        const uint16_t count = r.u16();
        const uint16_t itemId = r.u16();
        const auto g =
            std::find_if(std::begin(kGoods), std::end(kGoods), [&](const DemoGoods& x) { return x.itemId == itemId; });
        // Ids the shop doesn't sell never get into wanted, so the later search of kGoods for a new
        // item always finds its entry.
        if (g == std::end(kGoods)) continue;
        cost += static_cast<long long>(count) * g->price;
        wanted.emplace_back(itemId, count);
    }
    ByteWriter ack;
    ack.u16(0x00CA);
    // The same answer also covers a missing character and an order with no known goods.
    if (!ch || wanted.empty() || cost > ch->zeny) {
        ack.u8(1);  // not enough money
        Send(c, std::move(ack.data()));
        return;
    }
    ch->zeny -= static_cast<int>(cost);
    for (const auto& want : wanted) {
        const uint16_t itemId = want.first, count = want.second;
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) { return i.itemId == itemId; });
        if (it == m_items.end()) {
            int16_t index = 2;
            for (const DemoItem& i : m_items) index = std::max<int16_t>(index, static_cast<int16_t>(i.index + 1));
            const auto g = std::find_if(std::begin(kGoods), std::end(kGoods),
                                        [&](const DemoGoods& x) { return x.itemId == itemId; });
            // The new entry starts with a count of 0, and the line after the block adds to it as
            // to a held stack. push_back may move the vector's storage, so the iterator is taken
            // anew.
            m_items.push_back({index, itemId, g->type, 0, 0, 0, false});
            it = m_items.end() - 1;
        }
        it->count = static_cast<int16_t>(it->count + count);
    }
    if (m_options.log) {
        std::fprintf(m_options.log, "demo_server: bought for %lld zeny\n", cost);
        for (const auto& want : wanted)
            for (const DemoItem& i : m_items)
                if (i.itemId == want.first)
                    std::fprintf(m_options.log, "demo_server: holds %d of item %u\n", i.count, i.itemId);
    }
    SendInventory(c);
    ByteWriter zeny;
    zeny.u16(0x00B1).u16(kVarZeny).i32(ch->zeny);
    Send(c, std::move(zeny.data()));
    ack.u8(0);
    Send(c, std::move(ack.data()));
}

// Sells each line by itself: an unknown index, equipment or a count outside 1 to the held count is
// passed over, and the rest still sell. Without a character nothing is sold, but the inventory and
// the answer are still sent.
void DemoServer::OnSell(Client& c, const ClientPacket& p) {
    DemoCharacter* ch = FindChar(m_playerGid);
    ByteReader r(p.bytes);
    r.seek(4);
    for (size_t at = 4; ch && at + 4 <= p.bytes.size(); at += 4) {
        const int16_t index = r.i16();
        const int16_t count = r.i16();
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) { return i.index == index; });
        if (it == m_items.end() || it->equipment || count <= 0 || count > it->count) continue;
        it->count = static_cast<int16_t>(it->count - count);
        // Every item brings 10 zeny a piece, so 3 pieces add 30.
        ch->zeny += 10 * count;
        if (m_options.log)
            std::fprintf(m_options.log, "demo_server: sold %d of item %u, %d left\n", count, it->itemId, it->count);
        // Comes last in the loop, as the log line above still reads the entry.
        if (it->count == 0) m_items.erase(it);
    }
    SendInventory(c);
    if (ch) {
        ByteWriter zeny;
        zeny.u16(0x00B1).u16(kVarZeny).i32(ch->zeny);
        Send(c, std::move(zeny.data()));
    }
    ByteWriter ack;
    ack.u16(0x00CB).u8(0);
    Send(c, std::move(ack.data()));
}

}  // namespace tol::tools
