// Chat in the demo: a public line comes back to its speaker, one demo name answers
// whispers and walks into every chat room the player makes.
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

}  // namespace tol::tools
