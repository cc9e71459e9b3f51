// The player's pet and homunculus, the hunter's quest, the blacksmith ranking,
// the map's timer and its property flags.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

constexpr int kPetJob = 1002;
constexpr int kHomunJob = 6001;
constexpr uint8_t kObjectPet = 7;
constexpr uint8_t kObjectHomun = 8;
constexpr int kTimerSeconds = 600;
// Map property type 3 with column 15 set (the reduced-effect flag).
constexpr int16_t kMapPropertyType = 3;
constexpr int kMapFlagColumn = 15;

ByteWriter Companion(uint32_t id, int job, uint8_t type, int x, int y) {
    uint8_t pos[3];
    PackPosDir(pos, x, y, 0);
    ByteWriter w;
    w.u16(0x0078).u8(type).u32(id).i16(200);
    w.i16(0).i16(0).i16(0);
    w.i16(static_cast<int16_t>(job));
    w.zeros(2 * 9);
    w.u32(0).i16(0).i16(0).i16(0);
    w.u8(0).u8(0).bytes(pos, 3).u8(5).u8(5);
    w.u8(0).i16(1);
    return w;
}

}  // namespace

void DemoServer::SendCompanions(Client& c) {
    const DemoCharacter* ch = FindChar(m_playerGid);
    const int x = ch ? ch->x : 10, y = ch ? ch->y : 10;
    Send(c, std::move(Companion(kDemoPetId, kPetJob, kObjectPet, x + 1, y).data()));
    ByteWriter petId;
    petId.u16(0x01A4).u8(0).u32(kDemoPetId).u32(0);
    Send(c, std::move(petId.data()));
    ByteWriter pet;
    pet.u16(0x01A2).fixedString("Poppy", 24).u8(0).i16(3).i16(60).i16(250).u16(0).i16(kPetJob);
    Send(c, std::move(pet.data()));

    Send(c, std::move(Companion(kDemoHomunId, kHomunJob, kObjectHomun, x - 1, y).data()));
    ByteWriter homunId;
    homunId.u16(0x0230).u8(0).u8(0).u32(kDemoHomunId).u32(0);
    Send(c, std::move(homunId.data()));
    ByteWriter homun;
    homun.u16(0x022E).fixedString("Lif", 24).u8(0).i16(4).i16(80).i16(300).u16(0);
    for (int i = 0; i < 8; ++i) homun.i16(static_cast<int16_t>(10 + i));
    homun.i16(90).i16(120).i16(20).i16(40).i32(150).i32(1000).i16(2).i16(2);
    Send(c, std::move(homun.data()));

    ByteWriter timer;
    timer.u16(0x01B1).u8(1).i32(kTimerSeconds);
    Send(c, std::move(timer.data()));
    ByteWriter property = ZonePacket(0x02E7);
    property.i16(kMapPropertyType);
    for (int column = 0; column < 21; ++column) property.u8(column == kMapFlagColumn ? 1 : 0);
    Send(c, std::move(property.data()));
}

void DemoServer::OfferQuest(Client& c) {
    if (m_questGiven) return;
    m_questGiven = true;
    m_questHunted = 0;
    ByteWriter w;
    w.u16(0x02B3).i32(kDemoQuestId).u8(1).u32(Now() / 1000).u32(0).i16(1);
    w.i32(kDemoQuestMonsterJob).i16(0).fixedString("Jelly", 24);
    w.zeros(2 * 30);
    Send(c, std::move(w.data()));
}

void DemoServer::OnAttack(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const uint32_t target = r.u32();
    const auto monster = std::find_if(m_actors.begin(), m_actors.end(), [&](const DemoActor& a) {
        return a.id == target && a.job >= 1001 && a.job < 4000;
    });
    if (monster == m_actors.end()) return;
    ByteWriter hit;
    hit.u16(0x008A).u32(kDemoAccountId).u32(target).u32(Now()).u32(400).u32(300).i16(12).u16(1).u8(0).i16(0);
    Send(c, std::move(hit.data()));
    if (!m_questGiven || monster->job != kDemoQuestMonsterJob || m_questHunted >= kDemoQuestHunts) return;
    ++m_questHunted;
    if (m_options.log) std::fprintf(m_options.log, "demo_server: quest hunt %d/%d\n", m_questHunted, kDemoQuestHunts);
    ByteWriter count = ZonePacket(0x02B5);
    count.u16(0)
        .i32(kDemoQuestId)
        .i32(kDemoQuestMonsterJob)
        .i16(kDemoQuestHunts)
        .i16(static_cast<int16_t>(m_questHunted));
    Send(c, std::move(count.data()));
}

void DemoServer::SendRanking(Client& c) {
    ByteWriter w;
    w.u16(0x0219);
    static const char* const kNames[] = {"Mira", "Brom", "Tesh", "Ulla", "Kade", "Rhea", "Jovo", "Pell", "Sari", "Odo"};
    for (const char* name : kNames) w.fixedString(name, 24);
    for (int i = 0; i < 10; ++i) w.i32(1000 - 90 * i);
    Send(c, std::move(w.data()));
}

}  // namespace tol::tools
