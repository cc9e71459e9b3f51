// The demo's cash shop: the call button's request opens it with the account's cash,
// each category sends its goods, and a purchase pays with the cash and the free cash
// asked for and puts the goods into the inventory.
#include <algorithm>
#include <cstdio>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {

namespace {

struct CashGoods {
    int category;
    uint16_t itemId;
    uint8_t type;
    int32_t price;
};
// Items of the demo folder's tables, which have collection pictures; the first
// category holds a page and a half, so the page buttons have work.
constexpr CashGoods kCashGoods[] = {
    {0, 501, 0, 50},   {0, 4001, 6, 800}, {0, 7101, 3, 300},  {0, 12500, 2, 120}, {0, 501, 0, 50},
    {0, 4001, 6, 800}, {0, 7101, 3, 300}, {0, 12500, 2, 120}, {0, 501, 0, 50},    {0, 4001, 6, 800},
    {1, 501, 0, 50},   {1, 4001, 6, 800}, {5, 4001, 6, 800},  {6, 501, 0, 50},    {7, 7101, 3, 300},
};
constexpr int16_t kFirstIndex = 2;

// Pays total with the free cash asked first and the cash for the rest; false (and
// nothing paid) when either falls short.
bool Pay(int32_t& cash, int32_t& freeCash, int64_t total, uint32_t freeUse) {
    if (freeUse > static_cast<uint32_t>(freeCash) || static_cast<int64_t>(freeUse) > total || total - freeUse > cash)
        return false;
    freeCash -= static_cast<int32_t>(freeUse);
    cash -= static_cast<int32_t>(total - freeUse);
    return true;
}

const CashGoods* FindGoods(uint16_t itemId) {
    for (const CashGoods& g : kCashGoods)
        if (g.itemId == itemId) return &g;
    return nullptr;
}

}  // namespace

bool DemoServer::PayForGoods(Client& c, const std::vector<DemoItem>& bought, int64_t total, uint32_t freeUse) {
    if (bought.empty() || !Pay(m_cash, m_freeCash, total, freeUse)) return false;
    for (const DemoItem& item : bought) AddDemoItem(m_items, item, kFirstIndex);
    SendInventory(c);
    return true;
}

void DemoServer::OnCashShopPacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    switch (p.id) {
    case 0x0844: {  // open
        ByteWriter w;
        w.u16(0x0845).i32(m_cash).i32(m_freeCash);
        Send(c, std::move(w.data()));
        return;
    }
    case 0x0846: {  // the goods of a category
        const uint16_t category = r.u16();
        ByteWriter w = ZonePacket(0x0847);
        int16_t count = 0;
        for (const CashGoods& g : kCashGoods)
            if (g.category == category) ++count;
        w.i16(count);
        for (const CashGoods& g : kCashGoods)
            if (g.category == category) w.u32(g.itemId).i32(g.price);
        Send(c, std::move(w.data()));
        return;
    }
    case 0x0848: {  // a purchase
        r.seek(4);
        const uint16_t entries = r.u16();
        const uint32_t freeUse = r.u32();
        int64_t total = 0;
        std::vector<DemoItem> bought;
        for (uint16_t k = 0; k < entries && r.ok(); ++k) {
            const uint32_t itemId = r.u32();
            const int32_t amount = r.i32();
            r.u16();  // the category it was chosen from
            const CashGoods* g = itemId <= 0xFFFF ? FindGoods(static_cast<uint16_t>(itemId)) : nullptr;
            if (!r.ok() || !g || amount <= 0 || amount > 100) continue;
            total += static_cast<int64_t>(amount) * g->price;
            bought.push_back({0, g->itemId, g->type, static_cast<int16_t>(amount), 0, 0, false});
        }
        const bool paid = PayForGoods(c, bought, total, freeUse);
        if (m_options.log)
            std::fprintf(m_options.log, "demo_server: cash purchase of %lld %s\n", static_cast<long long>(total),
                         paid ? "paid" : "refused");
        ByteWriter w;
        w.u16(0x0849).u32(0).i16(paid ? 0 : 1).i32(m_cash).i32(m_freeCash);
        Send(c, std::move(w.data()));
        return;
    }
    default: return;  // 0x084A: the shop closed; nothing to answer
    }
}

// The cash point shop of the keeper NPC: a few goods priced in cash; the purchase
// pays the free cash asked first, the rest from the cash.
namespace {

struct PointGoods {
    uint16_t itemId;
    uint8_t type;
    uint32_t price;
};
constexpr PointGoods kPointGoods[] = {{501, 0, 40}, {12500, 2, 150}, {4001, 6, 900}};

}  // namespace

void DemoServer::OpenPointShop(Client& c) {
    ByteWriter w = ZonePacket(0x0287);
    w.i32(m_cash).i32(m_freeCash);
    for (const PointGoods& g : kPointGoods) w.u32(g.price).u32(g.price).u8(g.type).u16(g.itemId);
    Send(c, std::move(w.data()));
}

void DemoServer::OnPointShopPurchase(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(4);
    const uint32_t freeUse = r.u32();
    const uint16_t entries = r.u16();
    int64_t total = 0;
    std::vector<DemoItem> bought;
    for (uint16_t k = 0; k < entries && r.ok(); ++k) {
        const uint16_t amount = r.u16();
        const uint16_t itemId = r.u16();
        const auto g = std::find_if(std::begin(kPointGoods), std::end(kPointGoods),
                                    [&](const PointGoods& x) { return x.itemId == itemId; });
        if (!r.ok() || g == std::end(kPointGoods) || amount == 0) continue;
        total += static_cast<int64_t>(amount) * g->price;
        bought.push_back({0, g->itemId, g->type, static_cast<int16_t>(amount), 0, 0, false});
    }
    const bool paid = PayForGoods(c, bought, total, freeUse);
    if (m_options.log)
        std::fprintf(m_options.log, "demo_server: point shop purchase of %lld with %u free cash %s\n",
                     static_cast<long long>(total), freeUse, paid ? "paid" : "refused");
    ByteWriter w;
    w.u16(0x0289).i32(m_cash).i32(m_freeCash).u16(paid ? 0 : 6);
    Send(c, std::move(w.data()));
}

}  // namespace tol::tools
