// The demo's social side: the Demo Guide joins a party when invited and leaves with
// the player, a guild with two members, positions, a notice and an emblem, a friend
// online and one offline and a mail with an item in the mailbox.
#include <cstdio>
#include <string>

#include "platform/base/byte_io.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

// These ids tie the guide's entries together: the friend list, the guild members, the party list
// and the map mark must all use the same ones.
constexpr uint32_t kGuideAid = 2000100, kGuideGid = 150100;
constexpr uint32_t kFriendAid = 2000101, kFriendGid = 150101;
// The guild id is also the one an emblem request has to name. The version goes out with the
// guild's data and again with the picture, so the two agree.
constexpr uint32_t kGuildId = 7, kEmblemVersion = 1;
constexpr uint32_t kMailId = 1;
// The attachment is the same item 501 that OnUseItem accepts as a potion.
constexpr uint16_t kMailItem = 501;
constexpr const char* kGuildName = "Demo Guild";
constexpr const char* kPartyName = "Demo Party";

}  // namespace

// Sends the friends first, then the guild. Without a player character the packets still go out,
// with an empty master name.
void DemoServer::SendSocial(Client& c) {
    const DemoCharacter* me = FindChar(m_playerGid);
    const std::string myName = me ? me->name : std::string();
    // Friends: the Demo Guide online, an old friend offline.
    ByteWriter friends = ZonePacket(0x0201);
    // A friend record is two ids and a 24-byte name, 32 bytes in all, with no field for being
    // online.
    friends.u32(kGuideAid).u32(kGuideGid).fixedString(kDemoWhisperName, 24);
    friends.u32(kFriendAid).u32(kFriendGid).fixedString("Old Friend", 24);
    Send(c, std::move(friends.data()));
    ByteWriter online;
    // Since the list cannot tell who is online, the guide's state follows in its own packet, where
    // 0 means online. The old friend gets no such packet and so stays offline.
    online.u16(0x0206).u32(kGuideAid).u32(kGuideGid).u8(0);
    Send(c, std::move(online.data()));
    // The player's guild, which the player leads.
    ByteWriter mine;
    // The value 0x11 is the same one SendGuildPage gives position 0, the master's. Change both
    // together.
    mine.u16(0x016C).u32(kGuildId).u32(kEmblemVersion).u32(0x11).u8(1).zeros(28);
    Send(c, std::move(mine.data()));
    ByteWriter info;
    // The guild's figures are constants and do not follow the member list in SendGuildPage; a
    // change there has to be repeated here by hand.
    info.u16(0x0150).u32(kGuildId).u32(3).u32(2).u32(16).u32(10).u32(1200).u32(5000).u32(0).u32(40).u32(20);
    info.u32(kEmblemVersion).fixedString(kGuildName, 24).fixedString(myName, 24).fixedString("demo", 16);
    Send(c, std::move(info.data()));
    ByteWriter notice;
    notice.u16(0x016F).fixedString("Welcome", 60).fixedString("The guild meets in the demo square.", 120);
    Send(c, std::move(notice.data()));
}

// Answers one page of the guild window with the packets it needs. Pages 0, 1, 2 and 4 have
// content; any other number is logged and gets no packet.
void DemoServer::SendGuildPage(Client& c, uint32_t page) {
    if (m_options.log) std::fprintf(m_options.log, "demo_server: guild page %u asked\n", page);
    const DemoCharacter* me = FindChar(m_playerGid);
    const std::string myName = me ? me->name : std::string();
    if (page == 0) {
        ByteWriter relations = ZonePacket(0x014C);
        // The first word of a record is the kind of relation, 0 for friendly and 1 for rival,
        // followed by the other guild's id and name.
        relations.u32(0).u32(8).fixedString("Friendly Guild", 24);
        relations.u32(1).u32(9).fixedString("Rival Guild", 24);
        Send(c, std::move(relations.data()));
    }
    // Page 1 needs the titles and rights too, because its member records name a position by
    // number; they go out before the members.
    if (page == 1 || page == 2) {
        ByteWriter titles = ZonePacket(0x0166);
        titles.u32(0).fixedString("Master", 24).u32(1).fixedString("Member", 24);
        Send(c, std::move(titles.data()));
        ByteWriter rights = ZonePacket(0x0160);
        // Two records of four words, each led by its position number: position 0 has 0x11 and
        // position 1 has 0x01.
        rights.u32(0).u32(0x11).u32(0).u32(0).u32(1).u32(0x01).u32(1).u32(5);
        Send(c, std::move(rights.data()));
    }
    if (page == 1) {
        ByteWriter members = ZonePacket(0x0154);
        // Appends one member record of 104 bytes: 26 for ids, looks and figures, 4 for the
        // position, 50 for an empty text and 24 for the name.
        auto member = [&](uint32_t aid, uint32_t gid, int job, uint32_t position, const std::string& name) {
            members.u32(aid).u32(gid).i16(1).i16(0).i16(1).i16(static_cast<int16_t>(job)).i16(10).i32(100).i32(1);
            members.u32(position).fixedString("", 50).fixedString(name, 24);
        };
        // The player takes position 0, titled Master, and the guide position 1, titled Member.
        member(kDemoAccountId, m_playerGid, 0, 0, myName);
        member(kGuideAid, kGuideGid, 1, 1, kDemoWhisperName);
        Send(c, std::move(members.data()));
    }
    if (page == 4) {
        ByteWriter banished = ZonePacket(0x0163);
        banished.fixedString("Troublemaker", 24).fixedString("Spoke ill of the guide", 40);
        Send(c, std::move(banished.data()));
    }
}

// Returns true once a packet is dealt with, even when it gets no answer. The reader stands just
// behind the packet id, so each case reads its own fields from there.
bool DemoServer::OnSocialPacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const DemoCharacter* me = FindChar(m_playerGid);
    const std::string myName = me ? me->name : std::string();
    switch (p.id) {
    case 0x089B: {  // invite by name
        const std::string name = r.fixedString(24);
        ByteWriter ack;
        // The answer goes out for any name: 2 when the guide was invited, 1 for anybody else. The
        // name must match exactly.
        ack.u16(0x02C5).fixedString(name, 24).u32(name == kDemoWhisperName ? 2 : 1);
        Send(c, std::move(ack.data()));
        // Nobody but the guide can join, so other names end here, before a party list is built.
        if (name != kDemoWhisperName) return true;
        if (m_options.log) std::fprintf(m_options.log, "demo_server: %s joins the party\n", kDemoWhisperName);
        ByteWriter list = ZonePacket(0x00FB);
        list.fixedString(kPartyName, 24);
        list.u32(kDemoAccountId).fixedString(myName, 24).fixedString(m_options.map + ".gat", 16).u8(0).u8(0);
        list.u32(kGuideAid).fixedString(kDemoWhisperName, 24).fixedString(m_options.map + ".gat", 16).u8(1).u8(0);
        Send(c, std::move(list.data()));
        // The guide's mark two cells up and right of the player, well inside the mini
        // map at its default zoom (eight cells across).
        const int16_t gx = static_cast<int16_t>((me ? me->x : 16) + 2),
                      gy = static_cast<int16_t>((me ? me->y : 16) + 2);
        if (m_options.log) std::fprintf(m_options.log, "demo_server: %s is at %d,%d\n", kDemoWhisperName, gx, gy);
        ByteWriter pos;
        // Sent after the list, so the client already knows the member this mark belongs to. A
        // player at 20,18 puts the guide at 22,20; without a character the mark falls on 18,18.
        pos.u16(0x0107).u32(kGuideAid).i16(gx).i16(gy);
        Send(c, std::move(pos.data()));
        return true;
    }
    case 0x0100: {  // leave the party
        ByteWriter left;
        // The server keeps no party state, so leaving is just this notice and a later invitation
        // works like the first.
        left.u16(0x0105).u32(kDemoAccountId).fixedString(myName, 24).u8(0);
        Send(c, std::move(left.data()));
        return true;
    }
    case 0x014D: {  // the guild rights
        ByteWriter rights;
        rights.u16(0x014E).u32(0xFF);
        Send(c, std::move(rights.data()));
        return true;
    }
    case 0x014F: SendGuildPage(c, r.u32()); return true;
    case 0x0155:    // the master's member positions: taken as they are
    case 0x0161: {  // the master's position edits: taken as they are
        // Member positions come in records of 12 bytes, position edits in records of 40.
        const size_t record = p.id == 0x0155 ? 12 : 40;
        // The size is unsigned, so a packet shorter than its 4-byte header would wrap to a huge
        // count without the first test. A 28-byte packet 0x0155 holds (28 - 4) / 12 = 2 records; a
        // partial record at the end is dropped.
        const size_t count = p.bytes.size() < 4 ? 0 : (p.bytes.size() - 4) / record;
        if (m_options.log)
            std::fprintf(m_options.log, "demo_server: guild %s changed %zu\n",
                         p.id == 0x0155 ? "member positions" : "positions", count);
        ByteWriter answer = ZonePacket(p.id == 0x0155 ? 0x0156 : 0x0174);
        // The complete records are echoed back as the new state. Nothing is stored, so opening the
        // page again shows the fixed positions.
        answer.bytes(p.bytes.data() + 4, count * record);
        Send(c, std::move(answer.data()));
        return true;
    }
    case 0x0151: {  // the guild emblem
        // A request for another guild's emblem counts as handled but gets no answer.
        if (r.u32() != kGuildId) return true;
        // A plain 24 by 24 picture in one opaque colour, built anew for each request, written as a
        // bitmap and then turned into the emblem format.
        ArgbImage picture{24, 24, std::vector<uint32_t>(24 * 24, 0xFF3060C0)};
        const std::vector<uint8_t> emblem = WriteEmblem(WriteBmp24(picture));
        ByteWriter w = ZonePacket(0x0152);
        w.u32(kGuildId).u32(kEmblemVersion).bytes(emblem.data(), emblem.size());
        Send(c, std::move(w.data()));
        return true;
    }
    case 0x023F: {  // the mail list
        ByteWriter list = ZonePacket(0x0240);
        // The count must match the records that follow: one while the gift waits, none once
        // m_mailTaken is set.
        list.i32(m_mailTaken ? 0 : 1);
        if (!m_mailTaken) list.u32(kMailId).fixedString("A gift", 40).u8(0).fixedString(kDemoWhisperName, 24).u32(0);
        Send(c, std::move(list.data()));
        return true;
    }
    case 0x0241: {  // open a mail
        if (r.u32() != kMailId) return true;
        const std::string text = "Welcome! Take the potions in the box below.";
        ByteWriter mail = ZonePacket(0x0242);
        mail.u32(kMailId).fixedString("A gift", 40).fixedString(kDemoWhisperName, 24).i32(0).i32(0);
        // Amount 3 and the item id are sent until the attachment is taken; after that both are 0,
        // and the letter itself can still be read.
        mail.i32(m_mailTaken ? 0 : 3).u16(m_mailTaken ? 0 : kMailItem).u16(0).u8(1).u8(0).u8(0).zeros(8);
        // The length goes out as a single byte, so the text must stay within 255 bytes; this one
        // has 43.
        mail.u8(static_cast<uint8_t>(text.size())).bytes(text.data(), text.size());
        Send(c, std::move(mail.data()));
        return true;
    }
    case 0x0244: {  // take the mail's attachment
        const bool had = !m_mailTaken && r.u32() == kMailId;
        m_mailTaken = true;
        if (had && m_options.log) std::fprintf(m_options.log, "demo_server: mail item %u taken\n", kMailItem);
        ByteWriter taken;
        // Result 0 goes to the first taking of the gift; a repeated request gets 1.
        taken.u16(0x0245).u8(had ? 0 : 1);
        Send(c, std::move(taken.data()));
        return true;
    }
    case 0x0247: {  // attach an item (or, with index 0, zeny) to the mail being written
        const uint16_t index = r.u16();
        const uint32_t amount = r.u32();
        if (m_options.log) std::fprintf(m_options.log, "demo_server: mail attachment %u x %u\n", index, amount);
        ByteWriter attached;
        // The request is accepted as it stands: the index is echoed with result 0, and nothing
        // leaves the inventory here.
        attached.u16(0x0255).u16(index).u8(0);
        Send(c, std::move(attached.data()));
        return true;
    }
    case 0x0248: {  // send the mail
        // This word is passed over to reach the receiver's name. What follows the name is not
        // read.
        r.u16();
        const std::string receiver = r.fixedString(24);
        if (m_options.log) std::fprintf(m_options.log, "demo_server: mail sent to %s\n", receiver.c_str());
        ByteWriter sent;
        sent.u16(0x0249).u8(0);
        Send(c, std::move(sent.data()));
        return true;
    }
    // Ids unknown here go on to the market handler, whose result tells the caller whether the
    // packet was handled at all.
    default: return OnMarketPacket(c, p);
    }
}

}  // namespace tol::tools
