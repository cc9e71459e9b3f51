// The demo character's own data: status values, the inventory with one worn item,
// the skill list, and potions that heal.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/byte_io.h"
#include "tools/demo_effects.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

// Status variable numbers of the status packets.
enum : uint16_t {
    // A status packet names its value by this number alone, so both ends must agree on it. Health
    // is 5 here and also in the skill file's kHealthVar, so potions and monster blows report the
    // same value.
    kVarSpeed = 0,
    kVarExp = 1,
    kVarJobExp = 2,
    kVarHp = 5,
    kVarMaxHp = 6,
    kVarSp = 7,
    kVarMaxSp = 8,
    kVarStatusPoints = 9,
    kVarSkillPoints = 12,
    kVarZeny = 20,
    kVarNextExp = 22,
    kVarNextJobExp = 23,
    kVarWeight = 24,
    kVarMaxWeight = 25,
};

// OnUseItem heals for this id alone. The mail, the buying store and the alchemist deal in the same
// item 501.
constexpr uint16_t kPotionId = 501;
constexpr int kPotionHeal = 25;

// One record of packet 0x010F, with the fields in the order SendSkills writes them. The name is
// padded to 24 bytes, so a record takes 2 + 4 + 2 + 2 + 2 + 24 + 1 = 37 bytes.
struct DemoSkill {
    uint16_t id;
    uint32_t type;  // target-type bits
    int16_t level, sp, range;
    const char* name;
    uint8_t upgradable;
};
// An entry here makes the skill known to the client but gives it no effect. OnUseSkill plays
// kDemoSkillId and the vending skill, and answers the rest with a failure.
constexpr DemoSkill kSkills[] = {
    {1, 0, 9, 0, 0, "NV_BASIC", 0},
    {142, 4, 1, 3, 1, "NV_FIRSTAID", 0},
    {5, 1, 3, 15, 1, "SM_BASH", 1},
    {kDemoSkillId, 1, 3, 12, 2, "KN_BRANDISHSPEAR", 0},
    {kDemoVendingSkillId, 4, 3, 8, 1, "MC_VENDING", 0},
    // Aimed at a cell, they ask for the message they leave there.
    {kDemoTalkieBoxSkillId, 2, 1, 10, 3, "HT_TALKIEBOX", 0},
    {kDemoGraffitiSkillId, 2, 1, 15, 1, "RG_GRAFFITI", 0},
};

// Builds an 8-byte packet: id, variable number and a signed 32-bit value. The writer is local, so
// its buffer is moved out instead of copied.
std::vector<uint8_t> StatusValue(uint16_t var, int32_t value) {
    ByteWriter w;
    w.u16(0x00B0).u16(var).i32(value);
    return std::move(w.data());
}

}  // namespace

// Mixes live values of the character (speed, health, skill points, zeny) with fixed ones such as
// 120 experience of 400. Without a player character nothing is sent.
void DemoServer::SendPlayerStatus(Client& c) {
    const DemoCharacter* ch = FindChar(m_playerGid);
    if (!ch) return;
    const std::pair<uint16_t, int32_t> values[] = {
        {kVarSpeed, ch->speed}, {kVarExp, 120},        {kVarNextExp, 400},     {kVarJobExp, 30},
        {kVarNextJobExp, 180},  {kVarHp, ch->hp},      {kVarMaxHp, ch->maxHp}, {kVarSp, ch->sp},
        {kVarMaxSp, ch->maxSp}, {kVarStatusPoints, 4}, {kVarSkillPoints, 2},   {kVarZeny, ch->zeny},
        {kVarWeight, 45},       {kVarMaxWeight, 2400},
    };
    // No levels: the character record brought them, and a level value opens the client's
    // level-up notice (with its sound and effect), which a real server sends only when
    // the level goes up.
    for (const auto& [var, value] : values) Send(c, StatusValue(var, value));
    // The six stats with their raise costs, then the status window's values 41..54.
    ByteWriter w;
    w.u16(0x00BD).i16(4);
    // Each stat is followed by its raise cost, which grows by one for every full ten points: a
    // stat of 9 costs 2, 10 costs 3 and 25 costs 4.
    for (uint8_t stat : ch->stats) w.u8(stat).u8(static_cast<uint8_t>(2 + stat / 10));
    // The position in the array decides which value a number becomes, so the order must stay. The
    // first entry is 41, which makes the two sums with the base level 49 and 50; level 10 with
    // stats[4] at 5 gives 15 for value 49.
    const int derived[14] = {18, 0, 8,   5, 4, 0, 2, 0, ch->baseLevel + ch->stats[4], ch->baseLevel + ch->stats[1],
                             1,  0, 150, 0};
    for (int v : derived) w.i16(static_cast<int16_t>(v));
    Send(c, std::move(w.data()));
}

// Sends the whole inventory as two lists, because equipment and other items have different
// records. Both packets go out even when one list is empty. Handlers that add or move items call
// this again instead of sending single changes.
void DemoServer::SendInventory(Client& c) {
    ByteWriter items = ZonePacket(0x00A3);
    ByteWriter equipment = ZonePacket(0x00A4);
    for (const DemoItem& it : m_items) {
        if (it.equipment) {
            // The location says where the item can be worn, and the wear state that follows says
            // where it is worn now, 0 for not worn.
            equipment.i16(it.index).u16(it.itemId).u8(it.type).u8(it.identified ? 1 : 0).u16(it.location);
            equipment.u16(it.wearState);
            equipment.u8(0).u8(0).zeros(8);  // not damaged, not refined, no cards
        } else {
            // This record has a count where the equipment record has a location, and its byte
            // after the type is a fixed 1 instead of the item's own flag.
            items.i16(it.index).u16(it.itemId).u8(it.type).u8(1).i16(it.count).u16(0);
        }
    }
    Send(c, std::move(items.data()));
    Send(c, std::move(equipment.data()));
}

void DemoServer::SendSkills(Client& c) {
    ByteWriter w = ZonePacket(0x010F);
    for (const DemoSkill& s : kSkills)
        w.u16(s.id).u32(s.type).i16(s.level).i16(s.sp).i16(s.range).fixedString(s.name, 24).u8(s.upgradable);
    Send(c, std::move(w.data()));
}

// Answers with 0x00AA in either case. A refusal repeats the asked index with zeros for location,
// item and result, so the client can match it to its request.
void DemoServer::OnWear(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t index = r.i16();
    // Items are looked up by their index field and not by their place in the vector, because
    // erasing an item shifts the places of those behind it.
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) { return i.index == index; });
    const bool ok = it != m_items.end() && it->equipment;
    // The whole location mask becomes the wear state. The smith's knife with location 0x0002 gets
    // wear state 2, and that nonzero value is what OnTakeOff looks for.
    if (ok) it->wearState = it->location;
    ByteWriter w;
    w.u16(0x00AA).u16(static_cast<uint16_t>(index)).u16(ok ? it->location : 0).u16(ok ? it->itemId : 0).u8(ok ? 1 : 0);
    Send(c, std::move(w.data()));
}

void DemoServer::OnTakeOff(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t index = r.i16();
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const DemoItem& i) { return i.index == index && i.wearState != 0; });
    const bool ok = it != m_items.end();
    ByteWriter w;
    // The answer reports the place that was freed, so it must be written before the wear state is
    // cleared below.
    w.u16(0x00AC).u16(static_cast<uint16_t>(index)).u16(ok ? it->wearState : 0).u8(ok ? 1 : 0);
    if (ok) it->wearState = 0;
    Send(c, std::move(w.data()));
}

// Special items are handled first and leave before any count changes, so the catalog and the
// magnifier are not used up. After that a potion is the one item that works.
void DemoServer::OnUseItem(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t index = r.i16();
    DemoCharacter* ch = FindChar(m_playerGid);
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) { return i.index == index; });
    if (it != m_items.end() && it->itemId == kDemoCatalogItem) return OpenStoreSearch(c, index);
    if (it != m_items.end() && it->itemId == kDemoMagnifierItem) return SendUnidentified(c);
    ByteWriter w;
    // The end check has to come before the reads through the iterator. All the failures share one
    // answer with count 0 and result 0.
    if (!ch || it == m_items.end() || it->itemId != kPotionId || it->count <= 0) {
        w.u16(0x00A8).u16(static_cast<uint16_t>(index)).u16(0).u8(0);  // failed
        Send(c, std::move(w.data()));
        return;
    }
    --it->count;
    // Carries the count left after this use: a stack of 3 answers with 2.
    w.u16(0x00A8).u16(static_cast<uint16_t>(index)).u16(static_cast<uint16_t>(it->count)).u8(1);
    Send(c, std::move(w.data()));
    // Healing stops at the maximum: 90 of 100 becomes 100, not 115.
    ch->hp = std::min(ch->maxHp, ch->hp + kPotionHeal);
    Send(c, StatusValue(kVarHp, ch->hp));
    // Erasing comes last because it invalidates the iterator that the lines above read.
    if (it->count == 0) m_items.erase(it);
}

void DemoServer::SendUnidentified(Client& c) {
    ByteWriter w = ZonePacket(0x0177);
    for (const DemoItem& it : m_items)
        if (!it.identified) w.i16(it.index);
    Send(c, std::move(w.data()));
}

// Completes the choice offered by SendUnidentified. An item that is already identified does not
// match, so repeating a request changes nothing and gets no answer.
void DemoServer::OnIdentify(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t index = r.i16();
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const DemoItem& i) { return i.index == index && !i.identified; });
    if (!r.ok() || it == m_items.end()) return;  // the list's cancel, or nothing to appraise
    it->identified = true;
    ByteWriter w;
    w.u16(0x0179).i16(index).u8(0);
    Send(c, std::move(w.data()));
}

// Offers the equipment a card may go into; OnInsertCard receives the choice.
void DemoServer::SendCardTargets(Client& c) {
    ByteWriter w = ZonePacket(0x017B);
    for (const DemoItem& it : m_items)
        if (it.equipment && it.identified) w.i16(it.index);
    Send(c, std::move(w.data()));
}

void DemoServer::OnInsertCard(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const int16_t cardIndex = r.i16(), equipIndex = r.i16();
    const auto card = std::find_if(m_items.begin(), m_items.end(), [&](const DemoItem& i) {
        return i.index == cardIndex && i.itemId == kDemoCardItem;
    });
    const bool equipment = std::any_of(m_items.begin(), m_items.end(),
                                       [&](const DemoItem& i) { return i.index == equipIndex && i.equipment; });
    if (!r.ok() || card == m_items.end() || !equipment) return;
    // The last card of a stack removes the entry. The answer below is built from the indices in
    // the packet, because the iterator is no longer valid after the erase.
    if (--card->count <= 0) m_items.erase(card);
    ByteWriter w;
    w.u16(0x017D).i16(equipIndex).i16(cardIndex).u8(0);
    Send(c, std::move(w.data()));
}

void DemoServer::OnGroundSkillText(Client&, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    // The declarators are evaluated from left to right, so their order here is the order of the
    // fields in the packet.
    const uint16_t level = r.u16(), skill = r.u16(), x = r.u16(), y = r.u16();
    const std::string text = r.fixedString(80);
    if (!r.ok() || !m_options.log) return;
    std::fprintf(m_options.log, "demo_server: skill %u level %u at %u,%u leaves \"%s\"\n", skill, level, x, y,
                 text.c_str());
}

}  // namespace tol::tools
