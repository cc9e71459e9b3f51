// The demo server driven by a client of the test's own over loopback: ids keyed
// toward the zone role as the client keys them, answers framed by the client's
// packet length table.
#include "tools/demo_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/zc_actor_records.h"
#include "game/zone_dispatch.h"
#include "net/linear_random.h"
#include "net/packet_key_seed.h"
#include "platform/base/byte_io.h"
#include "tests/support/case_name.h"
#include "tools/demo_server_flood.h"
#include "tools/demo_server_framing.h"

namespace {

using tol::ByteReader;
using tol::ByteWriter;
using tol::tools::DemoRole;
using tol::tools::DemoServer;
using tol::tools::DemoServerOptions;

// The server on a thread of its own for the test's life.
class RunningServer {
public:
    explicit RunningServer(DemoServerOptions options)
        : m_log(std::tmpfile()), m_server((options.log = m_log, options)) {
        m_listening = m_server.Listen();
        m_thread = std::thread([this] {
            while (!m_stop) m_server.Step(10);
        });
    }
    ~RunningServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_log) std::fclose(m_log);
    }
    bool Listening() const { return m_listening; }
    uint16_t Port(DemoRole role) const { return m_server.Port(role); }
    // What the server logged; read once it has stopped.
    std::string Log() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        std::string text;
        if (!m_log) return text;
        std::rewind(m_log);
        char buf[512];
        while (std::fgets(buf, sizeof buf, m_log)) text += buf;
        return text;
    }

private:
    FILE* m_log;
    DemoServer m_server;
    bool m_listening = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class TestClient {
public:
    explicit TestClient(uint16_t port, bool keyed = false) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = htons(port);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
        int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (keyed) {
            const ZoneKeySeed seed = ReadZoneKeySeed();
            m_key.emplace();
            m_key->Seed(seed.state, seed.multiplier, seed.increment);
        }
    }
    ~TestClient() { ::close(m_fd); }
    bool Connected() const { return m_connected; }

    void Send(std::vector<uint8_t> packet) {
        if (tol::tools::FixedPacketLength(uint16_t(packet[0] | packet[1] << 8)) == 0) {
            packet[2] = uint8_t(packet.size());
            packet[3] = uint8_t(packet.size() >> 8);
        }
        if (m_key) {
            const uint16_t id = uint16_t(packet[0] | packet[1] << 8) ^ m_key->Next();
            packet[0] = uint8_t(id);
            packet[1] = uint8_t(id >> 8);
        }
        ASSERT_EQ(::send(m_fd, packet.data(), packet.size(), MSG_NOSIGNAL), ssize_t(packet.size()));
    }
    // Exactly n raw bytes, or fewer on a time-out.
    std::vector<uint8_t> Raw(size_t n) {
        while (m_in.size() < n && Fill()) {}
        std::vector<uint8_t> out(m_in.begin(), m_in.begin() + std::ptrdiff_t(std::min(n, m_in.size())));
        m_in.erase(m_in.begin(), m_in.begin() + std::ptrdiff_t(out.size()));
        return out;
    }
    // The next packet framed by the table; empty on a time-out or a close.
    std::vector<uint8_t> Next() {
        for (;;) {
            if (m_in.size() >= 2) {
                const uint16_t id = uint16_t(m_in[0] | m_in[1] << 8);
                size_t length = tol::tools::FixedPacketLength(id);
                if (length == 0 && m_in.size() >= 4) length = size_t(m_in[2] | m_in[3] << 8);
                if (length >= 2 && m_in.size() >= length) {
                    std::vector<uint8_t> p(m_in.begin(), m_in.begin() + std::ptrdiff_t(length));
                    m_in.erase(m_in.begin(), m_in.begin() + std::ptrdiff_t(length));
                    return p;
                }
            }
            if (!Fill()) return {};
        }
    }
    // The next packet of an id, skipping others; empty when none comes.
    std::vector<uint8_t> NextOf(uint16_t id) {
        for (;;) {
            std::vector<uint8_t> p = Next();
            if (p.empty() || (p[0] | p[1] << 8) == id) return p;
        }
    }
    bool Closed() {
        while (Fill()) {}
        return m_closed;
    }

private:
    bool Fill(int timeoutMs = 3000) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        uint8_t buf[4096];
        const ssize_t r = ::recv(m_fd, buf, sizeof buf, 0);
        if (r <= 0) {
            m_closed = true;
            return false;
        }
        m_in.insert(m_in.end(), buf, buf + r);
        return true;
    }

    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    std::optional<CLinearRandom> m_key;
    std::vector<uint8_t> m_in;
};

uint16_t Id(const std::vector<uint8_t>& p) { return p.size() >= 2 ? uint16_t(p[0] | p[1] << 8) : 0; }

std::vector<uint8_t> TokenLogin(const std::string& token) {
    ByteWriter w;
    w.u16(0x0825).u16(0).u32(1).u8(0).fixedString("demo", 51).zeros(17).zeros(15).bytes(token);
    return std::move(w.data());
}

DemoServerOptions TestOptions() {
    DemoServerOptions o;
    o.accountPort = 0;
    return o;
}

struct Login {
    uint32_t key1 = 0, aid = 0, key2 = 0;
    uint16_t charPort = 0;
};

Login LogIn(uint16_t accountPort) {
    TestClient account(accountPort);
    EXPECT_TRUE(account.Connected());
    account.Send(TokenLogin("demo"));
    const std::vector<uint8_t> accepted = account.Next();
    EXPECT_EQ(Id(accepted), 0x0069);
    EXPECT_EQ(accepted.size(), 47u + 32u);  // one character server
    Login login;
    if (accepted.size() < 79) return login;
    ByteReader r(accepted);
    r.seek(4);
    login.key1 = r.u32();
    login.aid = r.u32();
    login.key2 = r.u32();
    EXPECT_EQ(accepted[47], 127);
    EXPECT_EQ(accepted[50], 1);
    r.seek(51);
    login.charPort = r.u16();
    return login;
}

std::vector<uint8_t> EnterChar(const Login& login) {
    ByteWriter w;
    w.u16(0x0065).u32(login.aid).u32(login.key1).u32(login.key2).u16(0).u8(1);
    return std::move(w.data());
}

}  // namespace

TEST(DemoServer, WalksTheClientFromTheTokenToTheMapAndPlaysTheZone) {
    RunningServer server(TestOptions());
    ASSERT_TRUE(server.Listening());
    const Login login = LogIn(server.Port(DemoRole::Account));
    ASSERT_EQ(login.charPort, server.Port(DemoRole::Character));

    // Character server: the raw account id, then the list of the two demo characters.
    uint16_t zonePort = 0;
    uint32_t gid = 0;
    {
        TestClient chars(login.charPort);
        chars.Send(EnterChar(login));
        const std::vector<uint8_t> raw = chars.Raw(4);
        ASSERT_EQ(raw.size(), 4u);
        EXPECT_EQ(ByteReader(raw).u32(), login.aid);
        const std::vector<uint8_t> list = chars.Next();
        ASSERT_EQ(Id(list), 0x006B);
        ASSERT_EQ(list.size(), 27u + 2 * 132u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[27 + 78])), "Aster");
        EXPECT_EQ(list[27 + 132 + 108], 1);  // the second one's slot
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[27 + 112])), "demo.gat");

        // A new character in slot 2, then a refused one of the same name.
        ByteWriter make;
        make.u16(0x0067).fixedString("Cato", 24).bytes("\x09\x01\x09\x01\x05\x05", 6).u8(2).u16(1).u16(4);
        chars.Send(make.data());
        const std::vector<uint8_t> made = chars.Next();
        ASSERT_EQ(Id(made), 0x006D);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&made[2 + 78])), "Cato");
        EXPECT_EQ(made[2 + 108], 2);
        EXPECT_EQ(made[2 + 102], 9);
        chars.Send(make.data());
        const std::vector<uint8_t> refused = chars.Next();
        ASSERT_EQ(Id(refused), 0x006E);
        EXPECT_EQ(refused[2], 0);

        // An empty slot is refused; slot 0 hands over to the zone role.
        chars.Send({0x66, 0x00, 0x05});
        EXPECT_EQ(Id(chars.Next()), 0x02CA);
        chars.Send({0x66, 0x00, 0x00});
        const std::vector<uint8_t> zone = chars.Next();
        ASSERT_EQ(Id(zone), 0x0071);
        ByteReader r(zone);
        r.seek(2);
        gid = r.u32();
        EXPECT_EQ(r.fixedString(16), "demo.gat");
        r.seek(26);
        zonePort = r.u16();
        EXPECT_EQ(zonePort, server.Port(DemoRole::Zone));
    }

    TestClient zone(zonePort, true);
    ByteWriter enter;
    enter.u16(0x0889).u32(login.aid).u32(gid).u32(login.key1).u32(0).u8(1);
    zone.Send(enter.data());
    const std::vector<uint8_t> accepted = zone.Next();
    ASSERT_EQ(Id(accepted), 0x0073);
    // Aster stands at (14, 14).
    EXPECT_EQ(accepted[6] * 4 + (accepted[7] >> 6), 14);
    EXPECT_EQ(((accepted[7] << 4) & 0x3FF) | (accepted[8] >> 4), 14);

    zone.Send({0x7D, 0x00});
    bool hp = false, items = false, equipment = false, skills = false, npc = false, item = false;
    uint32_t npcId = 0;
    for (std::vector<uint8_t> p = zone.Next(); !p.empty() && !item; p = zone.Next()) {
        switch (Id(p)) {
        case 0x00B0:
            if (p[2] == 5) hp = ByteReader(p.data() + 4, 4).i32() == 180;
            break;
        case 0x00A3: items = p.size() == 4 + 10 * 4; break;  // the potions, the book, the catalog, the magnifier
        case 0x00A4:
            ASSERT_EQ(p.size(), 4u + 3 * 20);                  // the knife, the shield and the shield to appraise
            equipment = (p[4 + 8] | p[4 + 9] << 8) == 0x0002;  // the knife is worn
            break;
        case 0x010F: skills = (p.size() - 4) % 37 == 0 && p.size() > 4; break;
        case 0x0078:
            if (!npc) npcId = ByteReader(p.data() + 3, 4).u32();
            npc = true;
            break;
        case 0x009D: item = true; break;
        default: break;
        }
    }
    EXPECT_TRUE(hp && items && equipment && skills && npc && item) << hp << items << equipment << skills << npc << item;

    ByteWriter time;
    time.u16(0x0899).u32(1234);
    zone.Send(time.data());
    EXPECT_EQ(Id(zone.NextOf(0x007F)), 0x007F);

    ByteWriter name;
    name.u16(0x08AD).u32(npcId);
    zone.Send(name.data());
    const std::vector<uint8_t> named = zone.NextOf(0x0095);
    ASSERT_EQ(named.size(), 30u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&named[6])), "Guide Ilse");

    // A walk to (20, 18): the move starts at the standing cell.
    zone.Send({0x02, 0x08, 20 >> 2, uint8_t((20 << 6) | (18 >> 4)), uint8_t(18 << 4)});
    const std::vector<uint8_t> walk = zone.NextOf(0x0087);
    ASSERT_EQ(walk.size(), 12u);
    const uint8_t* m = &walk[6];
    EXPECT_EQ(m[0] * 4 + (m[1] >> 6), 14);
    EXPECT_EQ((m[2] & 0x0F) * 64 + (m[3] >> 2), 20);
    EXPECT_EQ((m[3] & 0x03) * 256 + m[4], 18);

    ByteWriter chat;
    chat.u16(0x00F3).u16(0).cString("Aster : hello");
    zone.Send(chat.data());
    const std::vector<uint8_t> echo = zone.NextOf(0x008E);
    ASSERT_FALSE(echo.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&echo[4])), "Aster : hello");

    ByteWriter whisper;
    whisper.u16(0x0096).u16(0).fixedString(tol::tools::kDemoWhisperName, 24).cString("hi");
    zone.Send(whisper.data());
    const std::vector<uint8_t> ack = zone.NextOf(0x0098);
    ASSERT_EQ(ack.size(), 3u);
    EXPECT_EQ(ack[2], 0);
    const std::vector<uint8_t> answer = zone.NextOf(0x0097);
    ASSERT_GT(answer.size(), 28u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&answer[4])), tol::tools::kDemoWhisperName);

    // The monsters wander by the server's clock.
    const std::vector<uint8_t> moved = zone.NextOf(0x0086);
    ASSERT_EQ(moved.size(), 16u);
    EXPECT_GT(ByteReader(moved.data() + 2, 4).u32(), 110000100u);

    const std::string log = server.Log();
    EXPECT_EQ(log.find("built with"), std::string::npos) << log;
}

TEST(DemoServer, RefusesAWrongTokenAndAZoneEntryWithoutTheLoginKey) {
    RunningServer server(TestOptions());
    ASSERT_TRUE(server.Listening());
    {
        TestClient account(server.Port(DemoRole::Account));
        account.Send(TokenLogin("not-the-token"));
        EXPECT_EQ(Id(account.Next()), 0x006A);
        EXPECT_TRUE(account.Closed());
    }
    {
        TestClient chars(server.Port(DemoRole::Character));
        chars.Send(EnterChar(Login{1, tol::tools::kDemoAccountId, 2, 0}));
        EXPECT_EQ(Id(chars.Next()), 0x006C);
        EXPECT_TRUE(chars.Closed());
    }
    {
        TestClient zone(server.Port(DemoRole::Zone), true);
        ByteWriter enter;
        enter.u16(0x0889).u32(tol::tools::kDemoAccountId).u32(tol::tools::kDemoFirstCharId).u32(0).u32(0).u8(1);
        zone.Send(enter.data());
        EXPECT_EQ(Id(zone.Next()), 0x0074);
        EXPECT_TRUE(zone.Closed());
    }
}

TEST(DemoServer, PackedCellsMatchTheClientsDecoding) {
    uint8_t pos[3];
    tol::tools::PackPosDir(pos, 72, 837, 6);
    EXPECT_EQ(pos[0], 0x12);
    EXPECT_EQ(pos[1], 0x34);
    EXPECT_EQ(pos[2], 0x56);
    uint8_t move[6];
    tol::tools::PackMove(move, 4, 32, 193, 5, 6, 8);
    const uint8_t want[6] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x68};
    EXPECT_EQ(std::memcmp(move, want, 6), 0);
}

// The answers of a fed stream, cut by the client's length table.
static std::vector<std::vector<uint8_t>> Answers(const std::vector<uint8_t>& bytes) {
    std::vector<std::vector<uint8_t>> out;
    for (size_t at = 0; at + 2 <= bytes.size();) {
        const uint16_t id = uint16_t(bytes[at] | bytes[at + 1] << 8);
        size_t length = tol::tools::FixedPacketLength(id);
        if (length == 0 && at + 4 <= bytes.size()) length = size_t(bytes[at + 2] | bytes[at + 3] << 8);
        if (length < 2 || at + length > bytes.size()) break;
        out.emplace_back(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + length));
        at += length;
    }
    return out;
}

TEST(DemoServer, TheTellerAsksThroughItsMenuAndTheShopSells) {
    DemoServer server(TestOptions());
    using tol::tools::ClientPacketOf;
    const std::vector<uint8_t> teller = {0x83, 0x77, 0x8E, 0x06};  // 110000003
    const std::vector<uint8_t> keeper = {0x82, 0x77, 0x8E, 0x06};  // 110000002
    const auto with = [](std::vector<uint8_t> a, std::initializer_list<uint8_t> b) {
        a.insert(a.end(), b);
        return a;
    };
    ByteWriter enter;
    enter.u16(0x0889).u32(tol::tools::kDemoAccountId).u32(tol::tools::kDemoFirstCharId).u32(tol::tools::kDemoLoginKey1);
    enter.u32(0).u8(1);
    const std::vector<uint8_t> stream = tol::tools::KeyedClientStream(
        {enter.data(), ClientPacketOf(0x0090, with(teller, {1})), ClientPacketOf(0x00B9, teller),
         ClientPacketOf(0x00B8, with(teller, {1})), ClientPacketOf(0x0143, with(teller, {42, 0, 0, 0})),
         ClientPacketOf(0x0090, with(keeper, {1})), ClientPacketOf(0x00C5, with(keeper, {1})),
         ClientPacketOf(0x00C8, {2, 0, 0xF6, 0x01})},  // two of item 502
        ReadZoneKeySeed());
    std::vector<uint16_t> ids;
    std::vector<std::vector<uint8_t>> answers = Answers(server.Feed(DemoRole::Zone, stream.data(), stream.size()));
    for (const auto& a : answers) ids.push_back(Id(a));
    // The teller's picture comes with its greeting and goes with its close.
    const std::vector<uint16_t> expected = {0x0073, 0x00B4, 0x00B4, 0x01B3, 0x00B5, 0x00B7, 0x0142, 0x00B4,
                                            0x01B3, 0x00B6, 0x00C4, 0x00C6, 0x00A3, 0x00A4, 0x00B1, 0x00CA};
    EXPECT_EQ(ids, expected);
    ASSERT_EQ(answers.size(), expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&answers[3][2])), "demo_teller");
    EXPECT_EQ(answers[3][66], 2);
    EXPECT_EQ(answers[8][2], 0);
    EXPECT_EQ(answers[8][66], 255);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&answers[5][8])), "Tell you a number:Tell you a word:Goodbye");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&answers[7][8])), "You said 42.");
    EXPECT_EQ(answers.back()[2], 0);  // bought
    const auto bought = std::find_if(server.Inventory().begin(), server.Inventory().end(),
                                     [](const tol::tools::DemoItem& i) { return i.itemId == 502; });
    ASSERT_NE(bought, server.Inventory().end());
    EXPECT_EQ(bought->count, 2);
}

TEST(DemoServer, NpcsTalkAndEquipmentIsWornAndTakenOff) {
    DemoServer server(TestOptions());
    using tol::tools::ClientPacketOf;
    const std::vector<uint8_t> stream = tol::tools::KeyedClientStream(
        {ClientPacketOf(0x0090, {0x81, 0x77, 0x8E, 0x06, 1}),  // the guide, 110000001
         ClientPacketOf(0x00A9, {4, 0, 0x20, 0}), ClientPacketOf(0x00AB, {3, 0}), ClientPacketOf(0x00AB, {3, 0})},
        ReadZoneKeySeed());
    const auto answers = Answers(server.Feed(DemoRole::Zone, stream.data(), stream.size(), true));
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(Id(answers[0]), 0x00B4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&answers[0][8])), "[Guide Ilse]");
    EXPECT_EQ(Id(answers[1]), 0x00B4);
    EXPECT_EQ(Id(answers[2]), 0x00B6);
    // The shield goes on where it fits, the knife comes off; a second take-off fails.
    ASSERT_EQ(Id(answers[3]), 0x00AA);
    EXPECT_EQ(answers[3][4] | answers[3][5] << 8, 0x0020);
    EXPECT_EQ(answers[3][8], 1);
    ASSERT_EQ(Id(answers[4]), 0x00AC);
    EXPECT_EQ(answers[4][4] | answers[4][5] << 8, 0x0002);
    EXPECT_EQ(answers[4][6], 1);
    EXPECT_EQ(answers[5][6], 0);
    for (const tol::tools::DemoItem& item : server.Inventory())
        EXPECT_EQ(item.wearState, item.index == 4 ? 0x0020 : 0) << item.index;

    // Before its map entry a zone connection is answered nothing.
    EXPECT_TRUE(server.Feed(DemoRole::Zone, stream.data(), stream.size()).empty());
}

namespace {

TEST(DemoServer, TheKeepersQuestCountsTheJelliesHitAndTheRankingAnswers) {
    DemoServer server(TestOptions());
    using tol::tools::ClientPacketOf;
    const std::vector<uint8_t> stream =
        tol::tools::KeyedClientStream({ClientPacketOf(0x0090, {0x84, 0x77, 0x8E, 0x06, 1}),  // the hunter, 110000004
                                       ClientPacketOf(0x083C, {0xE5, 0x77, 0x8E, 0x06, 7}),  // a jelly, 110000101
                                       ClientPacketOf(0x083C, {0xE7, 0x77, 0x8E, 0x06, 7}),  // the wisp, 110000103
                                       ClientPacketOf(0x0090, {0x84, 0x77, 0x8E, 0x06, 1}), ClientPacketOf(0x0217, {})},
                                      ReadZoneKeySeed());
    std::vector<uint16_t> ids;
    std::vector<std::vector<uint8_t>> counts;
    for (const auto& p : Answers(server.Feed(DemoRole::Zone, stream.data(), stream.size(), true))) {
        ids.push_back(Id(p));
        if (Id(p) == 0x02B5) counts.push_back(p);
    }
    // One quest however often the hunter is asked; only the jelly counts.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x02B3), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x008A), 2);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(ByteReader(counts[0].data() + 6, 4).i32(), tol::tools::kDemoQuestId);
    EXPECT_EQ(counts[0][16] | counts[0][17] << 8, 1);
    EXPECT_EQ(ids.back(), 0x0219);
}

// A zone connection of the first demo character, past the map entry and its content.
std::unique_ptr<TestClient> EnterZone(RunningServer& server) {
    const Login login = LogIn(server.Port(DemoRole::Account));
    uint32_t gid = 0;
    uint16_t zonePort = 0;
    {
        TestClient chars(login.charPort);
        chars.Send(EnterChar(login));
        chars.Raw(4);
        chars.Next();
        chars.Send({0x66, 0x00, 0x00});
        const std::vector<uint8_t> zone = chars.Next();
        ByteReader r(zone);
        r.seek(2);
        gid = r.u32();
        r.seek(26);
        zonePort = r.u16();
    }
    auto zone = std::make_unique<TestClient>(zonePort, true);
    ByteWriter enter;
    enter.u16(0x0889).u32(login.aid).u32(gid).u32(login.key1).u32(0).u8(1);
    zone->Send(enter.data());
    zone->Next();
    zone->Send({0x7D, 0x00});
    return zone;
}

TEST(DemoServer, TheGuideWalksIntoTheChatRoomThePlayerMakes) {
    RunningServer server(TestOptions());
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);
    ByteWriter room;
    room.u16(0x00D5).u16(0).u16(20).u8(1).fixedString("", 8).bytes("Tea", 3);
    std::vector<uint8_t> bytes = room.data();
    bytes[2] = static_cast<uint8_t>(bytes.size());
    zone->Send(bytes);
    const std::vector<uint8_t> made = zone->NextOf(0x00D6);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2], 0);
    const std::vector<uint8_t> entered = zone->NextOf(0x00DC);
    ASSERT_EQ(entered.size(), 28u);
    EXPECT_EQ(entered[2] | entered[3] << 8, 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&entered[4])), tol::tools::kDemoWhisperName);
}

}  // namespace

TEST(DemoServer, PlaysThePartyTheGuildTheFriendsAndTheMailbox) {
    RunningServer server(TestOptions());
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);
    const std::vector<uint8_t> friends = zone->NextOf(0x0201);
    EXPECT_EQ(friends.size(), 4u + 2 * 32u);
    EXPECT_EQ(zone->NextOf(0x0150).size(), 110u);

    ByteWriter invite;
    invite.u16(0x089B).fixedString(tol::tools::kDemoWhisperName, 24);
    zone->Send(invite.data());
    const std::vector<uint8_t> accepted = zone->NextOf(0x02C5);
    ASSERT_EQ(accepted.size(), 30u);
    EXPECT_EQ(accepted[26], 2);
    EXPECT_EQ(zone->NextOf(0x00FB).size(), 28u + 2 * 46u);

    ByteWriter members;
    members.u16(0x014F).u32(1);
    zone->Send(members.data());
    EXPECT_EQ(zone->NextOf(0x0154).size(), 4u + 2 * 104u);

    zone->Send({0x3F, 0x02});
    const std::vector<uint8_t> list = zone->NextOf(0x0240);
    ASSERT_EQ(list.size(), 8u + 73u);
    ByteWriter open;
    open.u16(0x0241).u32(1);
    zone->Send(open.data());
    const std::vector<uint8_t> mail = zone->NextOf(0x0242);
    ASSERT_GT(mail.size(), 99u);
    EXPECT_EQ(mail[84] | mail[85] << 8, 501);  // the attached item
    ByteWriter take;
    take.u16(0x0244).u32(1);
    zone->Send(take.data());
    const std::vector<uint8_t> taken = zone->NextOf(0x0245);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[2], 0);
    zone->Send({0x3F, 0x02});
    EXPECT_EQ(zone->NextOf(0x0240).size(), 8u);  // the mail's gift is gone, and so is the mail

    zone->Send({0x00, 0x01});
    EXPECT_EQ(zone->NextOf(0x0105).size(), 31u);
    const std::string log = server.Log();
    EXPECT_EQ(log.find("built with"), std::string::npos) << log;
}

// A flood: packets of many handled ids, each framed as the client's dispatcher frames
// it, none that would end the map or wait on the player, then the move to the map the
// player stands on.
TEST(DemoServer, AFloodSendsFramedHandledPacketsThenAMoveToTheSameMap) {
    DemoServerOptions options = TestOptions();
    options.floodSeconds = 0.3;
    options.floodDelayMs = 0;
    RunningServer server(options);
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);
    std::set<uint16_t> ids;
    std::vector<uint8_t> move;
    for (size_t n = 0; n < 2000000 && move.empty(); ++n) {
        const std::vector<uint8_t> p = zone->Next();
        ASSERT_FALSE(p.empty()) << "the flood stopped without the move, after " << n << " packets";
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(Id(p));
        ASSERT_NE(e, nullptr) << std::hex << Id(p);
        if (e->variable)
            EXPECT_GE(p.size(), e->length) << std::hex << Id(p);
        else
            EXPECT_EQ(p.size(), e->length) << std::hex << Id(p);
        if (Id(p) == 0x0091)
            move = p;
        else
            ids.insert(Id(p));
    }
    // Those that end the map or the session, and those whose handler may open a box that
    // waits for a click (every frame after would run inside it).
    for (uint16_t leftOut : {0x0081, 0x0092, 0x00b3, 0x018b, 0x012d, 0x018d, 0x01fc, 0x0221, 0x02d5, 0x0803, 0x0805,
                             0x0807, 0x0810, 0x0812, 0x0837, 0x018c})
        EXPECT_EQ(ids.count(leftOut), 0u) << std::hex << leftOut;
    EXPECT_GT(ids.size(), 100u);
    ByteReader r(move);
    r.seek(2);
    EXPECT_EQ(r.fixedString(16), "demo.gat");
    const DemoServerOptions map = TestOptions();
    EXPECT_LT(r.u16(), map.mapWidth);
    EXPECT_LT(r.u16(), map.mapHeight);
}

// A hostile flood ends as the tame one does, with the move to the same map.
TEST(DemoServer, AHostileFloodEndsWithTheMove) {
    DemoServerOptions options = TestOptions();
    options.floodSeconds = 0.3;
    options.floodDelayMs = 0;
    options.hostileFlood = true;
    RunningServer server(options);
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);
    std::set<uint16_t> ids;
    bool moved = false;
    for (size_t n = 0; n < 2000000 && !moved; ++n) {
        const std::vector<uint8_t> p = zone->Next();
        ASSERT_FALSE(p.empty()) << "the flood stopped without the move, after " << n << " packets";
        moved = Id(p) == 0x0091;
        ids.insert(Id(p));
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(ids.size(), 100u);
}

// A later flood sends the first's packets again, as many bytes, once the client has
// answered the move after the first; then the move again. No round comes after the last.
TEST(DemoServer, ALaterFloodSendsTheFirstsBytesAgainOnceTheMoveIsAnswered) {
    DemoServerOptions options = TestOptions();
    options.floodSeconds = 0.2;
    options.floodDelayMs = 0;
    options.floodRounds = 2;
    RunningServer server(options);
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);
    for (int round = 0; round < 2; ++round) {
        for (size_t n = 0;; ++n) {
            const std::vector<uint8_t> p = zone->Next();
            ASSERT_FALSE(p.empty()) << "round " << round << " stopped without the move, after " << n << " packets";
            if (Id(p) == 0x0091) break;
        }
        zone->Send({0x7D, 0x00});
    }
    // A third round would begin at once (no delay) and fill what the client reads.
    for (int n = 0; n < 200 && !zone->Next().empty(); ++n) {}
    const std::string log = server.Log();
    const auto lines = [&log](const std::string& start) {
        std::vector<std::string> found;
        for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1))
            found.push_back(log.substr(at, log.find('\n', at) - at));
        return found;
    };
    EXPECT_EQ(lines("flood begins").size(), 2u) << log;
    const std::vector<std::string> ends = lines("flood ends after ");
    ASSERT_EQ(ends.size(), 2u) << log;
    EXPECT_EQ(ends[0], ends[1]);
}

// The flood names actors as a server names those of one view: the actor of every entry,
// and the sources, targets and owners of the packets about actors, come from a small
// pool that holds the player, so the client's world stays the size of a busy view; and
// whispers come from a few senders, each of whom has a whisper window.
TEST(DemoServer, AFloodNamesOnlyTheActorsOfItsPool) {
    const auto flood = [](uint32_t seed, std::vector<uint32_t>& actors) {
        std::minstd_rand random(seed);
        actors = tol::tools::FloodActors(random, tol::tools::kDemoAccountId);
        std::vector<uint8_t> bytes;
        tol::tools::AppendFloodPackets(random, actors, bytes, 1 << 20);
        return bytes;
    };
    std::vector<uint32_t> actors, again;
    const std::vector<uint8_t> bytes = flood(5, actors);
    EXPECT_EQ(flood(5, again), bytes);
    EXPECT_EQ(again, actors);
    ASSERT_FALSE(actors.empty());
    EXPECT_EQ(actors.front(), tol::tools::kDemoAccountId);
    const std::set<uint32_t> pool(actors.begin(), actors.end());
    EXPECT_EQ(pool.size(), actors.size()) << "an id is twice in the pool";

    struct Named {
        uint16_t id;
        std::vector<size_t> at;
    };
    const Named kNamed[] = {{0x0080, {2}}, {0x008a, {2, 6}}, {0x009e, {2}}, {0x0114, {4, 8}}, {0x011f, {2, 6}}};
    std::set<uint32_t> entered;
    std::set<std::string> whisperers;
    std::map<uint16_t, size_t> seen;
    ByteReader r(bytes);
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const uint16_t id = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        ASSERT_NE(e, nullptr) << std::hex << id;
        const size_t length = e->variable ? static_cast<size_t>(bytes[at + 2] | bytes[at + 3] << 8) : e->length;
        ASSERT_LE(at + length, bytes.size());
        const auto u32At = [&](size_t field) {
            r.seek(at + field);
            return r.u32();
        };
        std::vector<size_t> fields;
        if (const int entry = ActorEntryIdOffset(id); entry >= 0) {
            fields.push_back(static_cast<size_t>(entry));
            entered.insert(u32At(static_cast<size_t>(entry)));
        }
        for (const Named& n : kNamed)
            if (n.id == id) fields = n.at;
        if (id == 0x0097) {
            r.seek(at + 4);
            whisperers.insert(r.fixedString(24));
        }
        for (const size_t field : fields) {
            EXPECT_EQ(pool.count(u32At(field)), 1u) << std::hex << id << " at " << std::dec << field;
            ++seen[id];
        }
        // How many hits a hit packet shows: a few, as a server sends.
        for (const auto& [hit, count] : {std::pair{0x008a, 24}, {0x0114, 28}, {0x0115, 32}, {0x01de, 30}, {0x02e1, 26}})
            if (id == hit) {
                r.seek(at + static_cast<size_t>(count));
                EXPECT_LE(r.u16(), 16) << std::hex << id;
            }
        at += length;
    }
    for (const Named& n : kNamed) EXPECT_GT(seen[n.id], 0u) << std::hex << n.id;
    // The entries spread over the pool, the player among them.
    EXPECT_GT(entered.size(), pool.size() / 2);
    EXPECT_EQ(entered.count(tol::tools::kDemoAccountId), 1u);
    std::set<std::string> senders;
    for (size_t i = 0; i < tol::tools::kFloodWhisperers; ++i) senders.insert(tol::tools::FloodWhisperer(i));
    EXPECT_EQ(senders.size(), tol::tools::kFloodWhisperers);
    EXPECT_EQ(whisperers, senders);
}

// A hostile flood sends every handled id but the nine that end the map, the
// connection or the session, the vending and buying store grants among them, each
// framed as the dispatch table frames it and its variable packets longer than the
// tame flood's.
TEST(DemoServer, AHostileFloodSendsEveryHandledIdButTheSessionEnders) {
    const std::set<uint16_t> enders = {0x0073, 0x0081, 0x0091, 0x0092, 0x00b3, 0x018b, 0x02d5, 0x02eb, 0x0449};
    std::set<uint16_t> handled;
    for (const ZoneDispatchEntry& e : ZoneDispatchTable())
        if (e.kind == ZoneIdKind::Handler && e.handler && !enders.count(e.id)) handled.insert(e.id);
    const std::vector<uint16_t> flooded = tol::tools::FloodedIds(true);
    EXPECT_EQ(std::set<uint16_t>(flooded.begin(), flooded.end()), handled);
    EXPECT_EQ(handled.count(0x012d), 1u);
    EXPECT_EQ(handled.count(0x0810), 1u);

    std::minstd_rand random(3);
    const std::vector<uint32_t> actors = tol::tools::FloodActors(random, tol::tools::kDemoAccountId);
    std::vector<uint8_t> bytes;
    tol::tools::AppendFloodPackets(random, actors, bytes, 8 << 20, true);
    std::set<uint16_t> seen;
    size_t longest = 0;
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const uint16_t id = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        ASSERT_NE(e, nullptr) << std::hex << id;
        const size_t length = e->variable ? static_cast<size_t>(bytes[at + 2] | bytes[at + 3] << 8) : e->length;
        ASSERT_GE(length, e->length) << std::hex << id;
        if (e->variable) longest = std::max(longest, length - e->length);
        seen.insert(id);
        at += length;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(seen, handled);
    EXPECT_GT(longest, 1024u);
}

TEST(DemoServer, TheStorageTheVendorAndTheTraderPlayTheirParts) {
    DemoServer server(TestOptions());
    using tol::tools::ClientPacketOf;
    const std::vector<uint8_t> keeper = {0x85, 0x77, 0x8E, 0x06};  // 110000005
    const std::vector<uint8_t> vendor = {0x86, 0x77, 0x8E, 0x06};  // 110000006
    const std::vector<uint8_t> trader = {0x87, 0x77, 0x8E, 0x06};  // 110000007
    const auto with = [](std::vector<uint8_t> a, std::initializer_list<uint8_t> b) {
        a.insert(a.end(), b);
        return a;
    };
    ByteWriter enter;
    enter.u16(0x0889).u32(tol::tools::kDemoAccountId).u32(tol::tools::kDemoFirstCharId).u32(tol::tools::kDemoLoginKey1);
    enter.u32(0).u8(1);
    const std::vector<uint8_t> stream = tol::tools::KeyedClientStream(
        {enter.data(), ClientPacketOf(0x0090, with(keeper, {1})),
         ClientPacketOf(0x089F, {2, 0, 2, 0, 0, 0}),  // two potions in
         ClientPacketOf(0x0364, {1, 0, 1, 0, 0, 0}),  // one back out
         ClientPacketOf(0x0193, {}), ClientPacketOf(0x0090, with(vendor, {1})),
         ClientPacketOf(0x0801, with(with(vendor, {31, 0, 0, 0}), {2, 0, 1, 0})),  // two of the first goods
         ClientPacketOf(0x0090, with(trader, {1})), ClientPacketOf(0x00E6, {3}),
         ClientPacketOf(0x00E8, {2, 0, 1, 0, 0, 0}), ClientPacketOf(0x00EB, {}), ClientPacketOf(0x00EF, {})},
        ReadZoneKeySeed());
    std::vector<uint16_t> ids;
    const std::vector<std::vector<uint8_t>> answers =
        Answers(server.Feed(DemoRole::Zone, stream.data(), stream.size()));
    for (const auto& a : answers) ids.push_back(Id(a));
    const std::vector<uint16_t> expected = {0x0073, 0x00A5, 0x00A6, 0x00F2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
                                            0x00F2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00F2, 0x00F8, 0x0800,
                                            0x00A3, 0x00A4, 0x00B1, 0x00E5, 0x00E7, 0x080F, 0x00EA, 0x00EC,
                                            0x00EC, 0x00F0, 0x00A3, 0x00A4, 0x00B1};
    EXPECT_EQ(ids, expected);
    ASSERT_EQ(answers.size(), expected.size());
    EXPECT_EQ(answers[8][2], 1);   // one kind of item stored
    EXPECT_EQ(answers[20][2], 3);  // the trade accepted
    EXPECT_EQ(answers[22][4], 0);  // the potion went into the trade
    EXPECT_EQ(answers[25][2], 0);  // and the trade went through
    auto count = [&](uint16_t itemId) {
        int n = 0;
        for (const tol::tools::DemoItem& i : server.Inventory()) n += i.itemId == itemId ? i.count : 0;
        return n;
    };
    EXPECT_EQ(count(501), 5);   // five, two stored, one taken back, two bought, one traded away
    EXPECT_EQ(count(4001), 1);  // the trader's card
}

TEST(DemoServer, PagesTheAuctionsTakesABidAndKeepsTheBookingBoard) {
    RunningServer server(TestOptions());
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);
    zone->NextOf(0x0150);  // the map's content is out
    auto search = [&](uint16_t type, uint32_t number, uint16_t page) {
        ByteWriter w;
        w.u16(0x0251).u16(type).u32(number).zeros(24).u16(page);
        zone->Send(w.data());
        return zone->NextOf(0x0252);
    };
    // Six armours: two pages, five on the first and one on the second.
    const std::vector<uint8_t> first = search(0, 0, 1);
    ASSERT_EQ(first.size(), 12u + 5 * 83u);
    EXPECT_EQ(first[4], 2);
    EXPECT_EQ(search(0, 0, 2).size(), 12u + 83u);
    const std::vector<uint8_t> knife = search(5, 47, 1);
    ASSERT_EQ(knife.size(), 12u + 83u);
    EXPECT_EQ(knife[12 + 28] | knife[12 + 29] << 8, 1201);
    ByteWriter low, bid;
    low.u16(0x024F).u32(47).u32(10);
    zone->Send(low.data());
    EXPECT_EQ(zone->NextOf(0x0250).at(2), 7);  // below the price
    bid.u16(0x024F).u32(47).u32(2000);
    zone->Send(bid.data());
    EXPECT_EQ(zone->NextOf(0x0250).at(2), 6);
    zone->Send({0x5C, 0x02, 0x01, 0x00});  // the player's bids
    const std::vector<uint8_t> bids = zone->NextOf(0x0252);
    ASSERT_EQ(bids.size(), 12u + 83u);
    EXPECT_EQ(bids[12 + 47] | bids[12 + 48] << 8, 2000);

    ByteWriter find;
    find.u16(0x0804).i16(30).i16(0).i16(-1).i32(0).i16(10);
    zone->Send(find.data());
    EXPECT_EQ(zone->NextOf(0x0805).size(), 5u + 48u);  // only the level-35 advertiser
    ByteWriter registration;
    registration.u16(0x0893).i16(50).u16(0x0100).i16(5).i16(-1).i16(-1).i16(-1).i16(-1).i16(-1);
    zone->Send(registration.data());
    EXPECT_EQ(zone->NextOf(0x0803).at(2), 0);
    EXPECT_EQ(zone->NextOf(0x0809).size(), 50u);
    zone->Send({0x06, 0x08});
    EXPECT_EQ(zone->NextOf(0x0807).at(2), 0);
    EXPECT_EQ(zone->NextOf(0x080B).size(), 6u);
}

namespace {

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};

struct WalkersCase {
    const char* what;
    int count;
    Cell centre;
    int mapWidth, mapHeight;
};

void PrintTo(const WalkersCase& c, std::ostream* os) { *os << c.what; }

class DemoWalkersTest : public testing::TestWithParam<WalkersCase> {};

// Every walker stands and paces inside the map's border, near the centre, one way
// along a row or a column, and has an id of its own apart from the demo's actors.
TEST_P(DemoWalkersTest, PaceInsideTheMapAroundTheCentre) {
    const WalkersCase& c = GetParam();
    const std::vector<tol::tools::DemoActor> walkers =
        tol::tools::DemoWalkers(c.count, c.centre.x, c.centre.y, c.mapWidth, c.mapHeight);
    ASSERT_EQ(walkers.size(), static_cast<size_t>(c.count));
    std::set<uint32_t> ids;
    const DemoServer plain(TestOptions());
    for (const tol::tools::DemoActor& a : plain.Actors()) ids.insert(a.id);
    const size_t demoActors = ids.size();
    auto inside = [&](int x, int y) { return x >= 1 && y >= 1 && x <= c.mapWidth - 2 && y <= c.mapHeight - 2; };
    for (const tol::tools::DemoActor& a : walkers) {
        SCOPED_TRACE(a.name);
        ids.insert(a.id);
        EXPECT_GE(a.id, tol::tools::kDemoFirstWalkerId);
        EXPECT_TRUE(a.paces && a.wanders);
        EXPECT_TRUE(a.job >= 1001 && a.job < 4000) << "a walker is a monster, job " << a.job;
        EXPECT_TRUE(inside(a.x, a.y) && inside(a.farX, a.farY)) << a.x << "," << a.y << " " << a.farX << "," << a.farY;
        EXPECT_EQ((Cell{a.homeX, a.homeY}), (Cell{a.x, a.y}));
        EXPECT_LE(std::max(std::abs(a.x - c.centre.x), std::abs(a.y - c.centre.y)), 7);
        EXPECT_TRUE((a.farX == a.x) != (a.farY == a.y)) << "paces along one row or one column";
        EXPECT_LE(std::abs(a.farX - a.x) + std::abs(a.farY - a.y), 3);
    }
    EXPECT_EQ(ids.size(), demoActors + walkers.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoWalkersTest,
                         testing::Values(WalkersCase{"none", 0, {14, 14}, 32, 32},
                                         WalkersCase{"a crowd around the player", 200, {14, 14}, 32, 32},
                                         WalkersCase{"more than the square holds", 400, {16, 16}, 32, 32},
                                         WalkersCase{"at the map's corner", 60, {1, 1}, 32, 32},
                                         WalkersCase{"on a map of one free row", 12, {4, 1}, 9, 3}),
                         tol::test::NameFromLabel(&WalkersCase::what));

Cell CellAt(const uint8_t* p) { return {p[0] * 4 + (p[1] >> 6), ((p[1] & 0x3F) << 4) | (p[2] >> 4)}; }
Cell MoveEnd(const uint8_t* m) { return {(m[2] & 0x0F) * 64 + (m[3] >> 2), (m[3] & 0x03) * 256 + m[4]}; }

}  // namespace

// The walkers come with the map's content where the server has them, then walk from
// where the client last saw them to the other end of their pace, by the server's clock.
TEST(DemoServer, WalkersEnterWithTheMapAndPaceFromWhereTheyStand) {
    DemoServerOptions options = TestOptions();
    options.walkers = 6;
    RunningServer server(options);
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);

    std::map<uint32_t, Cell> seenAt;  // where the client has each walker
    std::map<uint32_t, std::pair<Cell, Cell>> ends;
    const DemoServer same(options);
    for (const tol::tools::DemoActor& a : same.Actors())
        if (a.id >= tol::tools::kDemoFirstWalkerId) ends[a.id] = {Cell{a.homeX, a.homeY}, Cell{a.farX, a.farY}};
    ASSERT_EQ(ends.size(), 6u);
    std::set<uint32_t> moved;
    for (std::vector<uint8_t> p = zone->Next(); !p.empty() && moved.size() < ends.size(); p = zone->Next()) {
        if (Id(p) == 0x0078) {
            const uint32_t id = ByteReader(p.data() + 3, 4).u32();
            if (ends.count(id)) seenAt[id] = CellAt(&p[47]);
        } else if (Id(p) == 0x0086) {
            ASSERT_EQ(p.size(), 16u);
            const uint32_t id = ByteReader(p.data() + 2, 4).u32();
            if (!ends.count(id)) continue;
            ASSERT_TRUE(seenAt.count(id)) << id << " walks before it entered";
            SCOPED_TRACE(id);
            const Cell from = CellAt(&p[6]), to = MoveEnd(&p[6]);
            EXPECT_EQ(from, seenAt[id]);
            EXPECT_TRUE(to == ends[id].first || to == ends[id].second);
            EXPECT_FALSE(to == from);
            seenAt[id] = to;
            moved.insert(id);
        }
    }
    EXPECT_EQ(seenAt.size(), ends.size()) << "every walker enters";
    EXPECT_EQ(moved.size(), ends.size()) << "every walker walks";
}

namespace {

struct CrowdEffectRow {
    size_t index;
    int effectId;
    uint32_t on;
    uint32_t lifeMs;
};

}  // namespace

// A crowded town's effects: the player bears the first, the walkers the rest by turns;
// the ids cycle through the mix, and each lives its duration (16 ms a tick), kept
// within half a second and ten seconds.
TEST(DemoServer, CrowdEffectsCycleOverThePlayerAndTheWalkers) {
    EXPECT_TRUE(tol::tools::DemoCrowdEffects(0, 10).empty());
    const std::vector<tol::tools::DemoCrowdEffect> alone = tol::tools::DemoCrowdEffects(3, 0);
    ASSERT_EQ(alone.size(), 3u);
    for (const tol::tools::DemoCrowdEffect& e : alone) EXPECT_EQ(e.on, tol::tools::kDemoAccountId);

    const uint32_t walker = tol::tools::kDemoFirstWalkerId;
    const std::vector<tol::tools::DemoCrowdEffect> crowd = tol::tools::DemoCrowdEffects(22, 10);
    ASSERT_EQ(crowd.size(), 22u);
    const CrowdEffectRow rows[] = {
        {0, 0, tol::tools::kDemoAccountId, 800},  // 50 ticks
        {1, 1, walker, 800},
        {6, 6, walker + 5, 1600},  // 100 ticks
        {11, 21, walker, 1600},    // the walkers again from the first
        {13, 15, walker + 2, 1600},
        {16, 17, walker + 5, 500},  // 30 ticks, raised to the shortest life
        {20, 0, walker + 9, 800},   // the mix again from its first id
    };
    for (const CrowdEffectRow& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(crowd[row.index].effectId, row.effectId);
        EXPECT_EQ(crowd[row.index].on, row.on);
        EXPECT_EQ(crowd[row.index].lifeMs, row.lifeMs);
    }
}

// With --effects the zone sends each effect on its bearer and again once it has run its
// course, a vending sign over every tenth walker and lines from a share of the others.
TEST(DemoServer, ACrowdedTownKeepsItsEffectsSignsAndLinesGoing) {
    DemoServerOptions options = TestOptions();
    options.walkers = 20;
    options.effects = 4;
    RunningServer server(options);
    ASSERT_TRUE(server.Listening());
    std::unique_ptr<TestClient> zone = EnterZone(server);

    const uint32_t walker = tol::tools::kDemoFirstWalkerId;
    std::map<std::pair<uint32_t, uint32_t>, int> launches;  // (bearer, effect id): times
    std::set<uint32_t> signs, speakers;
    const auto done = [&] {
        return launches[{tol::tools::kDemoAccountId, 0}] >= 2 && launches[{walker, 1}] >= 1 &&
               launches[{walker + 1, 2}] >= 1 && launches[{walker + 2, 3}] >= 1 && signs.size() == 2 &&
               speakers.size() == 2;
    };
    for (std::vector<uint8_t> p = zone->Next(); !p.empty() && !done(); p = zone->Next()) {
        ByteReader r(p.data(), p.size());
        const uint16_t id = r.u16();
        if (id == 0x01F3) {
            ASSERT_EQ(p.size(), 10u);
            const uint32_t on = r.u32();
            ++launches[{on, r.u32()}];
        } else if (id == 0x0131) {
            ASSERT_EQ(p.size(), 86u);
            // The demo's own vendor has a sign too.
            if (const uint32_t aid = r.u32(); aid >= walker) signs.insert(aid);
        } else if (id == 0x008D) {
            r.u16();
            speakers.insert(r.u32());
        }
    }
    EXPECT_GE((launches[{tol::tools::kDemoAccountId, 0}]), 2) << "the player's effect is launched again";
    EXPECT_GE((launches[{walker, 1}]), 1);
    EXPECT_GE((launches[{walker + 1, 2}]), 1);
    EXPECT_GE((launches[{walker + 2, 3}]), 1);
    EXPECT_EQ(signs, (std::set<uint32_t>{walker, walker + 10}));
    EXPECT_EQ(speakers, (std::set<uint32_t>{walker + 7, walker + 14}));
}
