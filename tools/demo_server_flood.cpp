// The flood of a zone connection (--flood S): random packets of the ids the client's
// dispatcher hands to a handler, framed as its table frames them, written as fast as
// the socket takes them; then a move to the map the player is on, which the client
// answers once it has worked through what came before. A burst (--burst BYTES) is the
// same packets queued all at once, as a server sends what a busy moment piled up.
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "game/zc_actor_records.h"
#include "game/zone_dispatch.h"
#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"
#include "tools/demo_server_flood.h"

namespace tol::tools {

namespace {

// Ids left out: those that end the map, the connection or the session (the flood
// would have nothing left to check), those whose handler asks the player in a box
// that waits for a click (nobody clicks, and every frame after runs inside it; the
// store search's failure asks through its window), and the monster details, which
// answer the player's own skill with a new window each.
constexpr uint16_t kLeftOut[] = {
    0x0073, 0x0081, 0x0091, 0x0092, 0x00b3, 0x012d, 0x018b, 0x018c, 0x018d, 0x01fc,
    0x0221, 0x02d5, 0x02eb, 0x0449, 0x0803, 0x0805, 0x0807, 0x0810, 0x0812, 0x0837,
};

// The ids a hostile flood (--hostile) leaves out: only those that end the map, the
// connection or the session, so that the client still has a map and a connection to
// keep when the flood ends. The boxes the others open wait for a click inside the
// frames that read the flood. Those it leaves out are sent one id at a time by
// SendEnders (DemoServerOptions::enderId).
constexpr uint16_t kSessionEnders[] = {0x0073, 0x0081, 0x0091, 0x0092, 0x00b3, 0x018b, 0x02d5, 0x02eb, 0x0449};

// The longest random tail of a variable packet of a hostile flood: any length the
// client's receive buffer frames.
constexpr size_t kMaxHostileTail = 2048;

// What is kept waiting in the connection's own buffer, and the most the socket's send
// buffer holds during a flood: the flood goes at the pace the client reads, and what
// is still on its way when the flood ends is what the client takes in a frame or two,
// not the megabytes a send buffer grows to on its own.
constexpr size_t kQueued = 16 * 1024;
constexpr int kSendBuffer = 16 * 1024;
// The longest random tail of a variable packet.
constexpr size_t kMaxTail = 96;

// Where the packets that name actors (other than the entries, whose layouts say it)
// carry their ids, counted from the packet's id; 0 ends a list.
struct ActorFields {
    uint16_t id;
    uint8_t at[2];
};
constexpr ActorFields kActorFields[] = {
    {0x0080, {2}},     {0x0086, {2}},    {0x0088, {2}},    {0x008a, {2, 6}}, {0x008b, {2}},    {0x008d, {4}},
    {0x0095, {2}},     {0x009c, {2}},    {0x009d, {2}},    {0x009e, {2}},    {0x00a1, {2}},    {0x00c0, {2}},
    {0x00c3, {2}},     {0x00d7, {4}},    {0x0114, {4, 8}}, {0x0115, {4, 8}}, {0x0117, {4}},    {0x0119, {2}},
    {0x011a, {6, 10}}, {0x011f, {2, 6}}, {0x0120, {2}},    {0x0131, {2}},    {0x0132, {2}},    {0x013e, {2, 6}},
    {0x0148, {2}},     {0x0196, {4}},    {0x019b, {2}},    {0x01b0, {2}},    {0x01c9, {2, 6}}, {0x01d1, {2, 6}},
    {0x01d2, {2}},     {0x01d7, {2}},    {0x01de, {4, 8}}, {0x01ea, {2}},    {0x01f3, {2}},    {0x01ff, {2}},
    {0x0229, {2}},     {0x0284, {2}},    {0x028a, {2}},    {0x02dd, {2}},    {0x02e0, {2}},    {0x02e1, {2, 6}},
    {0x043f, {4}},     {0x07fb, {2, 6}}, {0x0814, {2}},    {0x0816, {2}},    {0x084b, {2}},
};
static_assert(std::is_sorted(std::begin(kActorFields), std::end(kActorFields),
                             [](const ActorFields& a, const ActorFields& b) { return a.id < b.id; }));

// Where the hit packets carry how many hits they show. A server sends a few; a random
// count of up to 65,535 queues hits due hours later on an actor that now exists, and
// each tick walks them.
struct HitCount {
    uint16_t id;
    uint8_t at;
};
constexpr HitCount kHitCounts[] = {{0x008a, 24}, {0x0114, 28}, {0x0115, 32}, {0x01de, 30}, {0x02e1, 26}};
constexpr int kMostHits = 16;

// Where a whisper carries its sender's name: a whisper window opens per sender.
constexpr uint16_t kWhisperId = 0x0097;
constexpr size_t kWhisperSenderAt = 4, kNameField = 24;

template <size_t N>
std::vector<const ZoneDispatchEntry*> FloodIds(const uint16_t (&leftOut)[N]) {
    std::vector<const ZoneDispatchEntry*> ids;
    for (const ZoneDispatchEntry& e : ZoneDispatchTable()) {
        if (e.kind != ZoneIdKind::Handler || !e.handler) continue;
        if (std::find(std::begin(leftOut), std::end(leftOut), e.id) != std::end(leftOut)) continue;
        ids.push_back(&e);
    }
    return ids;
}

}  // namespace

std::string FloodWhisperer(size_t i) { return "whisperer " + std::to_string(i % kFloodWhisperers); }

std::vector<uint32_t> FloodActors(std::minstd_rand& random, uint32_t player, size_t others) {
    std::vector<uint32_t> actors{player};
    std::uniform_int_distribution<uint32_t> id(1, 0x7FFFFFFF);
    while (actors.size() <= others) {
        const uint32_t a = id(random);
        if (std::find(actors.begin(), actors.end(), a) == actors.end()) actors.push_back(a);
    }
    return actors;
}

std::vector<uint16_t> FloodedIds(bool hostile) {
    std::vector<uint16_t> out;
    for (const ZoneDispatchEntry* e : hostile ? FloodIds(kSessionEnders) : FloodIds(kLeftOut)) out.push_back(e->id);
    return out;
}

size_t AppendFloodPackets(std::minstd_rand& random, std::span<const uint32_t> actors, std::vector<uint8_t>& out,
                          size_t until, bool hostile) {
    static const std::vector<const ZoneDispatchEntry*> tame = FloodIds(kLeftOut), every = FloodIds(kSessionEnders);
    const std::vector<const ZoneDispatchEntry*>& ids = hostile ? every : tame;
    if (ids.empty() || actors.empty()) return 0;
    std::uniform_int_distribution<size_t> pick(0, ids.size() - 1), tail(0, hostile ? kMaxHostileTail : kMaxTail),
        actor(0, actors.size() - 1);
    const auto name = [&](size_t at, size_t length, int field) {
        if (field <= 0 || static_cast<size_t>(field) + 4 > length) return;
        const uint32_t a = actors[actor(random)];
        for (size_t i = 0; i < 4; ++i) out[at + static_cast<size_t>(field) + i] = static_cast<uint8_t>(a >> (8 * i));
    };
    std::uniform_int_distribution<int> byte(0, 255), hits(0, kMostHits);
    std::uniform_int_distribution<size_t> whisperer(0, kFloodWhisperers - 1);
    const size_t start = out.size();
    while (out.size() < until) {
        const ZoneDispatchEntry& e = *ids[pick(random)];
        const size_t length = e.variable ? std::max<size_t>(e.length, 4) + tail(random) : e.length;
        const size_t at = out.size();
        out.resize(at + length);
        for (size_t i = 2; i < length; ++i) out[at + i] = static_cast<uint8_t>(byte(random));
        out[at] = static_cast<uint8_t>(e.id & 0xFF);
        out[at + 1] = static_cast<uint8_t>(e.id >> 8);
        if (e.variable) {
            out[at + 2] = static_cast<uint8_t>(length & 0xFF);
            out[at + 3] = static_cast<uint8_t>(length >> 8);
        }
        name(at, length, ActorEntryIdOffset(e.id));
        const auto fields = std::lower_bound(std::begin(kActorFields), std::end(kActorFields), e.id,
                                             [](const ActorFields& f, uint16_t id) { return f.id < id; });
        if (fields != std::end(kActorFields) && fields->id == e.id)
            for (const uint8_t field : fields->at) name(at, length, field);
        for (const HitCount& h : kHitCounts)
            if (h.id == e.id && h.at + 2u <= length) {
                const int n = hits(random);
                out[at + h.at] = static_cast<uint8_t>(n);
                out[at + h.at + 1] = 0;
            }
        if (e.id == kWhisperId && kWhisperSenderAt + kNameField <= length) {
            const std::string sender = FloodWhisperer(whisperer(random));
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at + kWhisperSenderAt), kNameField, 0);
            std::copy(sender.begin(), sender.end(), out.begin() + static_cast<std::ptrdiff_t>(at + kWhisperSenderAt));
        }
    }
    return out.size() - start;
}

void DemoServer::SendSameMapMove(Client& c) {
    const DemoCharacter* ch = FindChar(m_playerGid);
    ByteWriter w;
    w.u16(0x0091).fixedString(m_options.map + ".gat", 16).u16(ch ? ch->x : 0).u16(ch ? ch->y : 0);
    Send(c, std::move(w.data()));
}

void DemoServer::Flood(Client& c) {
    if (!c.worldSent || c.closed) return;
    const uint32_t now = Now();
    if (m_options.enderId && !c.endersSent && now - c.worldSentAt >= m_options.floodDelayMs) {
        c.endersSent = true;
        SendEnders(c);
    }
    if (m_options.burstBytes > 0 && !c.burstQueued && now - c.worldSentAt >= m_options.floodDelayMs) {
        c.burstQueued = true;
        std::minstd_rand random(m_options.randomSeed ? m_options.randomSeed : 1);
        const std::vector<uint32_t> actors = FloodActors(random, kDemoAccountId);
        const size_t bytes =
            AppendFloodPackets(random, actors, c.out, c.out.size() + m_options.burstBytes, m_options.hostileFlood);
        SendSameMapMove(c);
        if (m_options.log) std::fprintf(m_options.log, "demo_server: burst of %zu bytes queued\n", bytes);
    }
    if (m_options.floodSeconds <= 0) return;
    if (c.floodOver) {
        if (!c.floodMoveAnswered || c.floodRound >= m_options.floodRounds) return;
        c.floodOver = false;
        c.floodMoveAnswered = false;
        c.floodEnd = 0;
    }
    if (!c.floodEnd) {
        if (now - c.worldSentAt < m_options.floodDelayMs) return;
        c.floodEnd = now + static_cast<uint32_t>(m_options.floodSeconds * 1000);
        c.floodRandom.seed(m_options.randomSeed ? m_options.randomSeed : 1);
        c.floodActors = FloodActors(c.floodRandom, kDemoAccountId);
        c.floodBytes = 0;
        ++c.floodRound;
        if (c.fd >= 0) ::setsockopt(c.fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
        if (m_options.log) std::fprintf(m_options.log, "demo_server: flood begins\n");
    }
    // A later round ends where the first did, after the same packets, however long it takes.
    const bool first = c.floodRound == 1;
    if (first ? now >= c.floodEnd : c.floodBytes >= c.floodFirstBytes) {
        if (first) c.floodFirstBytes = c.floodBytes;
        c.floodOver = true;
        SendSameMapMove(c);
        if (m_options.log)
            std::fprintf(m_options.log, "demo_server: flood ends after %llu bytes\n",
                         static_cast<unsigned long long>(c.floodBytes));
        return;
    }
    const size_t until =
        first ? kQueued : std::min<uint64_t>(kQueued, c.out.size() + (c.floodFirstBytes - c.floodBytes));
    c.floodBytes += AppendFloodPackets(c.floodRandom, c.floodActors, c.out, until, m_options.hostileFlood);
}

void DemoServer::SendEnders(Client& c) {
    const auto& table = ZoneDispatchTable();
    const auto e = std::find_if(table.begin(), table.end(), [&](const ZoneDispatchEntry& entry) {
        return entry.id == m_options.enderId && entry.kind == ZoneIdKind::Handler;
    });
    if (e == table.end()) return;
    std::minstd_rand random(m_options.randomSeed ? m_options.randomSeed : 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<size_t> tail(0, kMaxHostileTail);
    // A map name that passes the client's checks and names no map of the folder.
    const auto absentMap = [](std::vector<uint8_t>& p) {
        static constexpr char kName[] = "nowhere.gat";
        std::fill(p.begin() + 2, p.begin() + 18, 0);
        std::copy(std::begin(kName), std::end(kName) - 1, p.begin() + 2);
    };
    for (int i = 0; i < m_options.enderCount; ++i) {
        const size_t length = e->variable ? std::max<size_t>(e->length, 4) + tail(random) : e->length;
        std::vector<uint8_t> p(length);
        for (size_t k = 2; k < length; ++k) p[k] = static_cast<uint8_t>(byte(random));
        p[0] = static_cast<uint8_t>(e->id & 0xFF);
        p[1] = static_cast<uint8_t>(e->id >> 8);
        const bool last = i + 1 == m_options.enderCount;
        switch (e->id) {
        case 0x0081:  // the session ended: another login took the account
            if (last) p[2] = 2;
            break;
        case 0x0091:  // a map change
            if (last) absentMap(p);
            break;
        case 0x0092:  // a map-server change: to a closed port of the loopback
            if (last) absentMap(p);
            if (length >= 28) {
                const uint8_t closed[6] = {127, 0, 0, 1, 1, 0};
                std::copy(std::begin(closed), std::end(closed), p.begin() + 22);
            }
            break;
        case 0x00b3:  // the restart granted: back to the character select
            if (last) p[2] = 1;
            break;
        case 0x018b:  // the quit granted
            if (last) p[2] = p[3] = 0;
            break;
        case 0x0449:  // the server's forced exit: the first ends the client, with no box
            p[2] = p[3] = 0;
            break;
        default: break;
        }
        Send(c, std::move(p));
    }
    if (m_options.log)
        std::fprintf(m_options.log, "demo_server: %d packets 0x%04X sent\n", m_options.enderCount, e->id);
}

void DemoServer::BurstWritten(Client& c) {
    if (!c.burstQueued || c.burstWritten || !c.out.empty() || c.closed) return;
    c.burstWritten = true;
    if (m_options.log) std::fprintf(m_options.log, "demo_server: burst written\n");
}

}  // namespace tol::tools
