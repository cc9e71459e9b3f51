// The demo's store search: the catalog opens it with a few searches, and two stalls
// of the demo map hold goods to find (a sale stall and a buying stall).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

struct DemoStall {
    uint32_t storeId;
    uint32_t ownerAid;
    const char* title;
    uint8_t storeType;  // 0 sells, 1 buys
    uint16_t itemId;
    uint8_t itemType;
    uint32_t price;
    int16_t amount;
    int16_t x, y;  // where the map marks it
};

constexpr DemoStall kStalls[] = {
    {3001, 2000301, "Mira's Potions", 0, 501, 0, 45, 20, 20, 18},
    {3002, 2000302, "Odo Buys Knives", 1, 1201, 4, 900, 2, 10, 20},
};
constexpr size_t kStallRecord = 106;

}  // namespace

void DemoServer::OpenStoreSearch(Client& c, int16_t catalogIndex) {
    ByteWriter used;
    used.u16(0x00A8).u16(static_cast<uint16_t>(catalogIndex)).u16(1).u8(1);
    Send(c, std::move(used.data()));
    ByteWriter w;
    w.u16(0x083A).i16(static_cast<int16_t>(m_storeSearchesLeft)).u8(0);
    Send(c, std::move(w.data()));
}

void DemoServer::OnStoreSearchPacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    if (p.id == 0x08A9) {
        r.u16();
        const uint8_t storeType = r.u8();
        const int32_t maxPrice = r.i32(), minPrice = r.i32();
        const uint8_t itemCount = r.u8();
        r.u8();
        std::vector<uint16_t> ids;
        for (int i = 0; i < itemCount && r.ok(); ++i) ids.push_back(r.u16());
        if (!r.ok()) return;
        if (m_storeSearchesLeft <= 0) {
            Send(c, std::move(ByteWriter().u16(0x0837).u8(2).data()));  // no searches left
            return;
        }
        --m_storeSearchesLeft;
        ByteWriter hits = ZonePacket(0x0836);
        hits.u8(1).u8(0).u8(static_cast<uint8_t>(m_storeSearchesLeft));
        size_t found = 0;
        for (const DemoStall& s : kStalls) {
            const bool wanted = std::find(ids.begin(), ids.end(), s.itemId) != ids.end();
            const auto price = static_cast<int32_t>(s.price);
            const bool priced = price >= minPrice && (maxPrice == 0 || price <= maxPrice);
            if (s.storeType != storeType || !wanted || !priced) continue;
            const size_t start = hits.size();
            hits.u32(s.storeId).u32(s.ownerAid).fixedString(s.title, 80).u16(s.itemId).u8(s.itemType);
            hits.u32(s.price).i16(s.amount).u8(0).zeros(8);
            if (hits.size() - start != kStallRecord) return;
            ++found;
        }
        if (found == 0) {
            Send(c, std::move(ByteWriter().u16(0x0837).u8(0).data()));  // no stall has it
            return;
        }
        Send(c, std::move(hits.data()));
        return;
    }
    if (p.id == 0x08A3) {
        const uint32_t ownerAid = r.u32();
        for (const DemoStall& s : kStalls) {
            if (s.ownerAid != ownerAid) continue;
            Send(c, std::move(ByteWriter().u16(0x083D).i16(s.x).i16(s.y).data()));
            return;
        }
        return;
    }
    if (p.id == 0x0366) {
        // Every hit fits on the first page: the next holds nothing more.
        ByteWriter none = ZonePacket(0x0836);
        none.u8(0).u8(0).u8(static_cast<uint8_t>(m_storeSearchesLeft));
        Send(c, std::move(none.data()));
    }
    // 0x083B, the window closed: nothing to answer.
}

}  // namespace tol::tools
