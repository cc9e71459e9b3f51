// The character server of the demo: the raw account id, the character list, making
// and deleting characters, and the hand-over to the zone role.
#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

// One character as the character lists carry it.
void WriteCharRecord(ByteWriter& w, const DemoCharacter& ch, const std::string& map) {
    w.u32(ch.gid).u32(0).u32(static_cast<uint32_t>(ch.zeny)).u32(0).u32(static_cast<uint32_t>(ch.jobLevel));
    w.u32(0).u32(0).u32(0).u32(0).i32(0);
    w.i16(0);  // status points
    w.u32(static_cast<uint32_t>(ch.hp)).u32(static_cast<uint32_t>(ch.maxHp));
    w.i16(static_cast<int16_t>(ch.sp)).i16(static_cast<int16_t>(ch.maxSp)).i16(static_cast<int16_t>(ch.speed));
    w.i16(static_cast<int16_t>(ch.job)).i16(static_cast<int16_t>(ch.hairStyle)).i16(0);  // job, head, weapon
    w.i16(static_cast<int16_t>(ch.baseLevel)).i16(0);                                    // base level, skill points
    w.i16(0).i16(0).i16(0).i16(0);  // accessory, shield, accessories 2 and 3
    w.i16(static_cast<int16_t>(ch.hairColour)).i16(0);
    w.fixedString(ch.name, 24);
    w.bytes(ch.stats, 6);
    w.u8(static_cast<uint8_t>(ch.slot)).u8(0).zeros(2);
    w.fixedString(map + ".gat", 16);
    w.u32(0);  // no delete reservation
}

}  // namespace

void DemoServer::OnCharPacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    switch (p.id) {
    case 0x0065: {
        r.seek(2);
        const uint32_t aid = r.u32(), key1 = r.u32(), key2 = r.u32();
        if (aid != kDemoAccountId || key1 != kDemoLoginKey1 || key2 != kDemoLoginKey2) {
            ByteWriter w;
            w.u16(0x006C).u8(0);
            Send(c, std::move(w.data()));
            c.closeAfterWrite = true;
            return;
        }
        // The account id goes first, as four bytes outside any packet.
        ByteWriter raw;
        raw.u32(aid);
        SendRaw(c, raw.data());
        SendCharList(c);
        return;
    }
    case 0x0066: {
        const int slot = p.bytes[2];
        const DemoCharacter* ch = CharInSlot(slot);
        if (!ch) {
            ByteWriter w;
            w.u16(0x02CA).u8(0);  // the slot cannot be used
            Send(c, std::move(w.data()));
            return;
        }
        m_playerGid = ch->gid;
        ByteWriter w;
        w.u16(0x0071).u32(ch->gid).fixedString(m_options.map + ".gat", 16);
        w.u8(127).u8(0).u8(0).u8(1).u16(Port(DemoRole::Zone));
        Send(c, std::move(w.data()));
        return;
    }
    case 0x0067: MakeChar(c, p); return;
    case 0x0829:
    case 0x01FB:
        r.seek(2);
        DeleteChar(c, r.u32());
        return;
    case 0x0187: return;  // keep-alive
    default: return;
    }
}

void DemoServer::SendCharList(Client& c) {
    ByteWriter w;
    w.u16(0x006B).u16(0);
    // Slots shown, then the premium slots: none (first above last), all nine usable.
    w.u8(kDemoSlots).u8(kDemoSlots).u8(kDemoSlots - 1);
    w.zeros(20);  // billing block: none
    for (const DemoCharacter& ch : m_chars) WriteCharRecord(w, ch, m_options.map);
    Send(c, std::move(w.data()));
}

void DemoServer::MakeChar(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const std::string name = r.fixedString(24);
    uint8_t stats[6];
    r.bytes(stats, 6);
    const int slot = r.u8();
    const uint16_t hairColour = r.u16(), hairStyle = r.u16();
    int refusal = -1;
    if (name.empty() ||
        std::any_of(m_chars.begin(), m_chars.end(), [&](const DemoCharacter& ch) { return ch.name == name; }))
        refusal = 0;  // a character of that name exists
    else if (slot >= kDemoSlots || CharInSlot(slot))
        refusal = 3;  // no character can be made in this slot
    if (refusal >= 0) {
        ByteWriter w;
        w.u16(0x006E).u8(static_cast<uint8_t>(refusal));
        Send(c, std::move(w.data()));
        return;
    }
    DemoCharacter ch;
    ch.gid = m_nextGid++;
    ch.slot = slot;
    ch.name = name;
    std::memcpy(ch.stats, stats, 6);
    ch.hairStyle = hairStyle;
    ch.hairColour = hairColour;
    m_chars.push_back(ch);
    ByteWriter w;
    w.u16(0x006D);
    WriteCharRecord(w, ch, m_options.map);
    Send(c, std::move(w.data()));
}

void DemoServer::DeleteChar(Client& c, uint32_t gid) {
    const auto it =
        std::find_if(m_chars.begin(), m_chars.end(), [&](const DemoCharacter& ch) { return ch.gid == gid; });
    ByteWriter w;
    if (it == m_chars.end()) {
        w.u16(0x0070).u8(2);  // deleting the character refused
    } else {
        m_chars.erase(it);
        w.u16(0x006F);
    }
    Send(c, std::move(w.data()));
}

}  // namespace tol::tools
