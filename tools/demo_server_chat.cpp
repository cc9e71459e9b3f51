// Chat in the demo: a public line comes back to its speaker, one demo name answers
// whispers and walks into every chat room the player makes, and the guide keeps a
// private room whose sign names its password.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

// A text field at the end of a packet, up to its first zero.
std::string TrailingText(const std::vector<uint8_t>& bytes, size_t from) {
    if (bytes.size() <= from) return {};
    std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

}  // namespace

void DemoServer::OnChat(Client& c, const ClientPacket& p) {
    // The line already holds "name : text", as every server echoes it.
    const std::string line = TrailingText(p.bytes, 4);
    if (line.empty()) return;
    ByteWriter w = ZonePacket(0x008E);
    w.cString(line);
    Send(c, std::move(w.data()));
    OnMarketChat(c, line);
}

void DemoServer::OnWhisper(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(4);
    const std::string target = r.fixedString(24);
    const std::string text = TrailingText(p.bytes, 28);
    ByteWriter ack;
    ack.u16(0x0098).u8(target == kDemoWhisperName ? 0 : 1);  // 1: nobody of that name is on
    Send(c, std::move(ack.data()));
    if (target != kDemoWhisperName) return;
    ByteWriter w = ZonePacket(0x0097);
    w.fixedString(kDemoWhisperName, 24).cString("You said \"" + text.substr(0, 180) + "\". Welcome to the demo!");
    Send(c, std::move(w.data()));
}

void DemoServer::OnMakeChatRoom(Client& c, const ClientPacket&) {
    ByteWriter made;
    made.u16(0x00D6).u8(0);
    Send(c, std::move(made.data()));
    ByteWriter entered;
    entered.u16(0x00DC).i16(2).fixedString(kDemoWhisperName, 24);
    Send(c, std::move(entered.data()));
}

void DemoServer::SendPrivateRoomSign(Client& c) {
    m_inPrivateRoom = false;
    ByteWriter w = ZonePacket(0x00D7);
    w.u32(kDemoGuideId).u32(kDemoPrivateRoomId).i16(5).i16(1).u8(0);  // 0: a password is asked
    w.bytes(reinterpret_cast<const uint8_t*>(kDemoPrivateRoomTitle), std::strlen(kDemoPrivateRoomTitle));
    Send(c, std::move(w.data()));
}

void DemoServer::OnJoinChatRoom(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    r.seek(2);
    const uint32_t room = r.u32();
    char typed[9] = {};
    if (p.bytes.size() >= 14) std::memcpy(typed, p.bytes.data() + 6, 8);
    if (!r.ok() || room != kDemoPrivateRoomId) return;
    const bool right = std::strcmp(typed, kDemoRoomPassword) == 0;
    if (m_options.log) std::fprintf(m_options.log, "demo_server: room password %s\n", right ? "right" : "wrong");
    if (!right) {
        ByteWriter refused;
        refused.u16(0x00DA).u8(1);  // the password is wrong
        Send(c, std::move(refused.data()));
        return;
    }
    const DemoCharacter* ch = FindChar(m_playerGid);
    m_inPrivateRoom = true;
    ByteWriter w = ZonePacket(0x00DB);
    w.u32(kDemoPrivateRoomId);
    w.u32(0).fixedString("Guide Ilse", 24);  // the owner
    w.u32(1).fixedString(ch ? ch->name : std::string(), 24);
    Send(c, std::move(w.data()));
}

void DemoServer::OnLeaveChatRoom(Client& c) {
    if (!m_inPrivateRoom) return;
    const DemoCharacter* ch = FindChar(m_playerGid);
    ByteWriter w;
    w.u16(0x00DD).u16(1).fixedString(ch ? ch->name : std::string(), 24).u8(0);
    Send(c, std::move(w.data()));
    SendPrivateRoomSign(c);  // the guide's sign is up again
}

}  // namespace tol::tools
