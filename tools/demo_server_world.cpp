// What the demo map holds: a few NPCs, monsters that wander by the server's clock,
// a dropped item, and on request a crowd of walkers around the player.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

// Object types of the entry packet: the client makes NPCs and monsters by job, and
// keeps the byte only for the kinds it treats apart (8 and above).
constexpr uint8_t kObjectMonster = 5;
constexpr uint8_t kObjectNpc = 6;
constexpr int kNpcJob = 56;
constexpr int kMonsterJobs[2] = {1002, 1113};
constexpr int kWanderRadius = 4;
// A wandering monster keeps this many cells from every NPC, so the two never stand where
// one click reaches both.
constexpr int kNpcClearance = 2;
constexpr uint32_t kGroundItemId = 900001;
constexpr uint16_t kGroundItemKind = 501;

bool IsMonster(const DemoActor& a) { return a.job >= 1001 && a.job < 4000; }

// Walkers stand on a square of cells around the player, kWalkerSquare on a side,
// and pace kWalkerPace cells one way (east, south, west, north by turns) and back.
constexpr int kWalkerSquare = 15;
constexpr int kWalkerPace = 3;
constexpr int kWalkerSpeed = 300;
constexpr uint32_t kWalkerRestMs = 100;
// Their first walks spread over this time, so they do not all set off at once.
constexpr uint32_t kWalkerStartSpreadMs = 1000;

}  // namespace

std::vector<DemoActor> DemoWalkers(int count, int centreX, int centreY, int mapWidth, int mapHeight) {
    std::vector<DemoActor> walkers;
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < count; ++i) {
        DemoActor a;
        a.id = kDemoFirstWalkerId + static_cast<uint32_t>(i);
        a.job = kMonsterJobs[i % 2];
        a.name = "Walker " + std::to_string(i + 1);
        a.x = std::clamp(centreX + i % kWalkerSquare - kWalkerSquare / 2, 1, mapWidth - 2);
        a.y = std::clamp(centreY + i / kWalkerSquare % kWalkerSquare - kWalkerSquare / 2, 1, mapHeight - 2);
        a.speed = kWalkerSpeed;
        a.wanders = true;
        a.paces = true;
        a.homeX = a.x;
        a.homeY = a.y;
        // Toward the map's inside where the edge is too near for the way it faces.
        for (int turn = 0; turn < 4; ++turn) {
            const int* step = kSteps[(i + turn) % 4];
            a.farX = std::clamp(a.x + step[0] * kWalkerPace, 1, mapWidth - 2);
            a.farY = std::clamp(a.y + step[1] * kWalkerPace, 1, mapHeight - 2);
            if (a.farX != a.x || a.farY != a.y) break;
        }
        a.nextMove = static_cast<uint32_t>(i) * 97u % kWalkerStartSpreadMs;
        walkers.push_back(std::move(a));
    }
    return walkers;
}

bool DemoWayClearOfNpcs(const std::vector<DemoActor>& actors, int fromX, int fromY, int toX, int toY) {
    const int x0 = std::min(fromX, toX), x1 = std::max(fromX, toX);
    const int y0 = std::min(fromY, toY), y1 = std::max(fromY, toY);
    for (const DemoActor& npc : actors) {
        if (IsMonster(npc)) continue;
        // The client's path runs inside the box of the two ends; every cell of it keeps
        // kNpcClearance cells from the NPC along both axes.
        const int dx = npc.x < x0 ? x0 - npc.x : npc.x > x1 ? npc.x - x1 : 0;
        const int dy = npc.y < y0 ? y0 - npc.y : npc.y > y1 ? npc.y - y1 : 0;
        if (std::max(dx, dy) < kNpcClearance) return false;
    }
    return true;
}

void DemoServer::InitActors() {
    m_actors = {
        {kDemoGuideId, kNpcJob, "Guide Ilse", 12, 12, 0, 200, false, 12, 12, 0},
        {kDemoShopkeeperId, kNpcJob, "Keeper Oren", 20, 12, 2, 200, false, 20, 12, 0},
        {kDemoTellerId, kNpcJob, kDemoTellerName, 8, 8, 0, 200, false, 8, 8, 0},
        {kDemoQuestGiverId, kNpcJob, "Hunter Bram", 16, 10, 4, 200, false, 16, 10, 0},
        {kDemoStorageKeeperId, kNpcJob, "Keeper Sela", 22, 16, 6, 200, false, 22, 16, 0},
        {kDemoVendorId, kNpcJob, "Vendor Lio", 12, 20, 0, 200, false, 12, 20, 0},
        {kDemoTraderId, kNpcJob, kDemoTraderName, 20, 20, 0, 200, false, 20, 20, 0},
        {kDemoBuyerId, kNpcJob, kDemoBuyerName, 24, 8, 0, 200, false, 24, 8, 0},
        {kDemoSmithId, kNpcJob, "Smith Rune", 6, 14, 6, 200, false, 6, 14, 0},
        {kDemoAlchemistId, kNpcJob, "Alchemist Tam", 26, 14, 2, 200, false, 26, 14, 0},
        {kDemoCashKeeperId, kNpcJob, "Cash Keeper Mira", 28, 20, 4, 200, false, 28, 20, 0},
        {110000101, kMonsterJobs[0], "Jelly", 10, 20, 0, 400, true, 10, 20, 1000},
        {110000102, kMonsterJobs[0], "Jelly", 22, 22, 0, 400, true, 22, 22, 1500},
        {110000103, kMonsterJobs[1], "Wisp", 16, 24, 0, 300, true, 16, 24, 2000},
    };
    const DemoCharacter& player = m_chars.front();
    for (DemoActor& walker : DemoWalkers(std::clamp(m_options.walkers, 0, kDemoMaxWalkers), player.x, player.y,
                                         m_options.mapWidth, m_options.mapHeight))
        m_actors.push_back(std::move(walker));
}

void DemoServer::SendWorld(Client& c) {
    c.worldSent = true;
    c.worldSentAt = Now();
    m_talkingTo = 0;
    SendPlayerStatus(c);
    SendInventory(c);
    SendSkills(c);
    for (const DemoActor& a : m_actors) SendActorEntry(c, a);
    SendGroundItem(c);
    SendPrivateRoomSign(c);
    SendVendorSign(c);
    SendBuyerSign(c);
    SendCart(c);
    SendCompanions(c);
    SendSocial(c);
}

void DemoServer::SendActorEntry(Client& c, const DemoActor& a) {
    uint8_t pos[3];
    PackPosDir(pos, a.x, a.y, a.dir);
    ByteWriter w;
    w.u16(0x0078).u8(IsMonster(a) ? kObjectMonster : kObjectNpc).u32(a.id).i16(static_cast<int16_t>(a.speed));
    w.i16(0).i16(0).i16(0);                   // body, health and effect state
    w.i16(static_cast<int16_t>(a.job));       // job
    w.zeros(2 * 9);                           // head .. head direction
    w.u32(0).i16(0).i16(0).i16(0);            // guild id, emblem version, manner, effect bits
    w.u8(0).u8(0).bytes(pos, 3).u8(5).u8(5);  // flag, sex, position, sizes
    w.u8(0).i16(IsMonster(a) ? 3 : 1);        // state, level
    Send(c, std::move(w.data()));
}

void DemoServer::SendGroundItem(Client& c) {
    ByteWriter w;
    w.u16(0x009D).u32(kGroundItemId).u16(kGroundItemKind).u8(1);  // identified
    w.i16(15).i16(17).i16(2).u8(4).u8(12);                        // cell, count, sub-cell
    Send(c, std::move(w.data()));
}

void DemoServer::OnContactNpc(Client& c, uint32_t npcId) {
    const auto npc = std::find_if(m_actors.begin(), m_actors.end(),
                                  [&](const DemoActor& a) { return a.id == npcId && !IsMonster(a); });
    if (npc == m_actors.end()) return;
    // Which NPC was reached, for the tests that look for one by clicking.
    if (m_options.log) std::fprintf(m_options.log, "demo_server: talk to %s\n", npc->name.c_str());
    if (npcId == kDemoTellerId) return StartTalk(c, npcId);
    if (npcId == kDemoShopkeeperId) return OpenShop(c, npcId);
    if (npcId == kDemoStorageKeeperId) return SendStorage(c);
    if (npcId == kDemoVendorId) return OpenVendorShop(c, npcId);
    if (npcId == kDemoTraderId) return AskTrade(c);
    if (npcId == kDemoBuyerId) return OpenBuyingStore(c, npcId);
    if (npcId == kDemoSmithId) return OfferMaking(c);
    if (npcId == kDemoAlchemistId) return OfferConversion(c);
    if (npcId == kDemoCashKeeperId) return OpenPointShop(c);
    for (const std::string& line : {"[" + npc->name + "]", std::string("Welcome to the demo map! The jellies and the "
                                                                       "wisp roam here; say hello to ") +
                                                               kDemoWhisperName + " with a whisper."}) {
        NpcSay(c, npc->id, line);
    }
    NpcClose(c, npc->id);  // the dialog's close button
    if (npc->id == kDemoQuestGiverId) OfferQuest(c);
}

void DemoServer::MoveMonsters() {
    const uint32_t now = Now();
    for (DemoActor& a : m_actors) {
        if (!a.wanders || static_cast<int32_t>(now - a.nextMove) < 0) continue;
        auto roll = [this](int n) {
            m_random = m_random * 1103515245u + 12345u;
            return static_cast<int>((m_random >> 16) % static_cast<uint32_t>(n));
        };
        int x, y;
        uint32_t rest;
        if (a.paces) {
            const bool home = a.x == a.homeX && a.y == a.homeY;
            x = home ? a.farX : a.homeX;
            y = home ? a.farY : a.homeY;
            rest = kWalkerRestMs;
        } else {
            x = std::clamp(a.homeX + roll(2 * kWanderRadius + 1) - kWanderRadius, 1, m_options.mapWidth - 2);
            y = std::clamp(a.homeY + roll(2 * kWanderRadius + 1) - kWanderRadius, 1, m_options.mapHeight - 2);
            rest = 1500u + static_cast<uint32_t>(roll(2000));
            // A monster beside an NPC takes the clicks meant for the NPC (a monster's
            // pick outranks an NPC's): one whose way comes near an NPC rests instead.
            if (!DemoWayClearOfNpcs(m_actors, a.x, a.y, x, y)) x = a.x, y = a.y;
        }
        const int cells = std::max(std::abs(x - a.x), std::abs(y - a.y));
        a.nextMove = now + static_cast<uint32_t>(cells * a.speed) + rest;
        if (cells == 0) continue;
        uint8_t move[6];
        PackMove(move, a.x, a.y, x, y);
        a.x = x;
        a.y = y;
        for (auto& client : m_clients) {
            if (client->role != DemoRole::Zone || !client->worldSent) continue;
            ByteWriter w;
            w.u16(0x0086).u32(a.id).bytes(move, 6).u32(now);
            Send(*client, std::move(w.data()));
        }
    }
}

}  // namespace tol::tools
