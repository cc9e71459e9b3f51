// The zone server of the demo: the map entry, the server tick, names, walking and
// quitting; the map's content is demo_server_world.cpp, the player's data
// demo_server_player.cpp, chat demo_server_chat.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {

// Picks the handler by packet id. The reader starts at the packet's first byte, so a case that
// reads fields here first seeks past the two-byte id; handlers given p read the packet themselves.
void DemoServer::OnZonePacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    if (!c.entered && p.id != 0x0889) return;  // nothing counts before the map entry
    switch (p.id) {
    case 0x0889: EnterMap(c, p); return;
    case 0x007D:  // the client has loaded the map
        if (c.floodOver) c.floodMoveAnswered = true;
        // Sent without a look at worldSent, so a client that loads the map again gets the whole
        // content again. SendWorld also clears m_talkingTo, which ends an open talk.
        SendWorld(c);
        return;
    case 0x0899: {
        // The time request also comes at map set-up: a client that reports no
        // arrival still gets the map's content.
        ByteWriter w;
        w.u16(0x007F).u32(Now());
        Send(c, std::move(w.data()));
        // SendWorld sets worldSent, so later time requests get just the clock.
        if (!c.worldSent) SendWorld(c);
        return;
    }
    case 0x08AD:
        r.seek(2);
        OnNameRequest(c, r.u32(), false);
        return;
    case 0x08A1:
        r.seek(2);
        OnNameRequest(c, r.u32(), true);
        return;
    case 0x0802: OnWalk(c, p); return;
    case 0x00F3: OnChat(c, p); return;
    case 0x0096: OnWhisper(c, p); return;
    case 0x00D5: OnMakeChatRoom(c, p); return;
    case 0x00D9: OnJoinChatRoom(c, p); return;
    case 0x00E3: OnLeaveChatRoom(c); return;
    case 0x0439: OnUseItem(c, p); return;
    case 0x0438: OnUseSkill(c, p); return;
    case 0x0202: OnGroundSkillText(c, p); return;
    case 0x0178: OnIdentify(c, p); return;
    case 0x017A: SendCardTargets(c); return;
    case 0x017C: OnInsertCard(c, p); return;
    case 0x00A9: OnWear(c, p); return;
    case 0x00AB: OnTakeOff(c, p); return;
    case 0x0090:
        r.seek(2);
        OnContactNpc(c, r.u32());
        return;
    case 0x083C: OnAttack(c, p); return;
    case 0x0146:  // the dialog closed
        r.seek(2);
        // A close that names some other NPC leaves the current talk open. OnWalk refuses to move
        // the player while m_talkingTo is nonzero, so this reset lets them walk again.
        if (r.u32() == m_talkingTo) m_talkingTo = 0;
        return;
    case 0x0217: SendRanking(c); return;
    case 0x00B9:
        r.seek(2);
        OnNpcNext(c, r.u32());
        return;
    case 0x00B8: {
        r.seek(2);
        // Read into a variable first: C++ leaves the order of evaluating call arguments open, so
        // two reads inside the call could swap the fields.
        const uint32_t npc = r.u32();
        OnNpcChoice(c, npc, r.u8());
        return;
    }
    case 0x0143: {
        r.seek(2);
        const uint32_t npc = r.u32();
        OnNpcNumber(c, npc, r.i32());
        return;
    }
    case 0x01D5: {
        r.seek(4);
        const uint32_t npc = r.u32();
        // The NPC id fills bytes 4 to 7 and the text starts at byte 8. The min keeps the start
        // iterator inside a shorter packet, which then gives an empty text.
        std::string text(p.bytes.begin() + std::min<std::ptrdiff_t>(8, static_cast<std::ptrdiff_t>(p.bytes.size())),
                         p.bytes.end());
        // With no zero byte in the text, find returns npos and substr keeps all of it.
        OnNpcText(c, npc, text.substr(0, text.find('\0')));
        return;
    }
    case 0x00C5: {
        r.seek(6);
        OnDealType(c, r.u8() == 1);
        return;
    }
    case 0x00C8: OnPurchase(c, p); return;
    case 0x00C9: OnSell(c, p); return;
    case 0x089F: OnStorageMove(c, p, true); return;
    case 0x0364: OnStorageMove(c, p, false); return;
    case 0x0193: CloseStorage(c); return;
    case 0x0130:
        r.seek(2);
        OpenVendorShop(c, r.u32());
        return;
    case 0x0801: OnVendorPurchase(c, p); return;
    case 0x0126: OnCartMove(c, p, true); return;
    case 0x0127: OnCartMove(c, p, false); return;
    case 0x01B2: OnOpenVending(c, p); return;
    case 0x012E: OnCloseVending(c); return;
    case 0x035F:
        r.seek(2);
        OpenBuyingStore(c, r.u32());
        return;
    case 0x08A2: OnSellToBuyingStore(c, p); return;
    case 0x018E: OnMakeItem(c, p); return;
    case 0x0362: OnConversion(c, p); return;
    case 0x00E6:
    case 0x00E8:
    case 0x00EB:
    case 0x00ED:
    case 0x00EF: OnTradePacket(c, p); return;
    case 0x08A9:
    case 0x08A3:
    case 0x0366:
    case 0x083B: OnStoreSearchPacket(c, p); return;
    case 0x0844:
    case 0x0846:
    case 0x0848:
    case 0x084A: OnCashShopPacket(c, p); return;
    case 0x0288: OnPointShopPurchase(c, p); return;
    case 0x018A: {
        ByteWriter w;
        w.u16(0x018B).u16(0);  // quitting allowed
        Send(c, std::move(w.data()));
        return;
    }
    default: OnSocialPacket(c, p); return;  // or a keep-alive, or something the demo does not play
    }
}

void DemoServer::EnterMap(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    // Initialisers within one declaration run left to right, so these reads follow the order of
    // the fields.
    const uint32_t aid = r.u32(), gid = r.u32(), key1 = r.u32();
    DemoCharacter* ch = FindChar(gid);
    if (aid != kDemoAccountId || key1 != kDemoLoginKey1 || !ch) {
        ByteWriter w;
        w.u16(0x0074).u8(0);
        Send(c, std::move(w.data()));
        // The connection closes after the write, so the refusal still goes out; c.entered is left
        // unset.
        c.closeAfterWrite = true;
        return;
    }
    // OnWalk and OnNameRequest find the player's character through this id, so it must be set
    // before their packets are let in.
    m_playerGid = gid;
    c.entered = true;
    uint8_t pos[3];
    PackPosDir(pos, ch->x, ch->y, ch->dir);
    ByteWriter w;
    // Only the clock and the start cell go out here. The map's content waits for the client's
    // 0x007D or 0x0899, whichever comes first.
    w.u16(0x0073).u32(Now()).bytes(pos, 3).u8(5).u8(5);
    Send(c, std::move(w.data()));
}

// The flag tells which kind of id was asked for: a character id, answered with 0x0194, or the id
// of something on the map, answered with 0x0095. On the map the player goes by the account id, so
// that one is turned into a character through m_playerGid.
void DemoServer::OnNameRequest(Client& c, uint32_t id, bool characterName) {
    std::string name;
    if (characterName) {
        if (const DemoCharacter* ch = FindChar(id)) name = ch->name;
    } else if (id == kDemoAccountId) {
        if (const DemoCharacter* ch = FindChar(m_playerGid)) name = ch->name;
    } else {
        for (const DemoActor& a : m_actors)
            if (a.id == id) name = a.name;
    }
    if (name.empty()) return;  // no such actor: no answer, as for one that left
    ByteWriter w;
    w.u16(characterName ? 0x0194 : 0x0095).u32(id).fixedString(name, 24);
    Send(c, std::move(w.data()));
}

void DemoServer::OnWalk(Client& c, const ClientPacket& p) {
    DemoCharacter* ch = FindChar(m_playerGid);
    if (!ch || p.bytes.size() < 5) return;
    const uint8_t* b = p.bytes.data() + 2;
    // The cell is packed as two 10-bit numbers, high bits first; the low four bits of the third
    // byte are ignored. Bytes 03 40 F0 give x = 3 * 4 + 1 = 13 and y = 0 * 16 + 15 = 15.
    const int x = b[0] * 4 + (b[1] >> 6);
    const int y = (b[1] & 0x3F) * 16 + (b[2] >> 4);
    // A cell off the map is no walk; the demo map has nothing else in the way.
    if (x < 0 || y < 0 || x >= m_options.mapWidth || y >= m_options.mapHeight) return;
    if (x == ch->x && y == ch->y) return;
    if (m_talkingTo != 0) {
        if (m_options.log) std::fprintf(m_options.log, "demo_server: no walk while talking\n");
        return;
    }
    // Where a click sent the player, for a test that checks the click's place.
    if (m_options.log) std::fprintf(m_options.log, "demo_server: walk %d,%d -> %d,%d\n", ch->x, ch->y, x, y);
    uint8_t move[6];
    PackMove(move, ch->x, ch->y, x, y);
    ByteWriter w;
    w.u16(0x0087).u32(Now()).bytes(move, 6);
    Send(c, std::move(w.data()));
    // Changed only after PackMove has used the old cell as the start. The server puts the player
    // at the goal at once, so a new walk sent on the way starts from that goal.
    ch->x = x;
    ch->y = y;
}

}  // namespace tol::tools
