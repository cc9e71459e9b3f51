// The account server of the demo: takes the token login (or the plain login of the
// services that send no token) and lists the one character server.
#include <cstring>

#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

constexpr uint8_t kRefusedUnregistered = 0;  // MsgStr 6: the account is not registered

}  // namespace

void DemoServer::OnAccountPacket(Client& c, const ClientPacket& p) {
    ByteReader r(p.bytes);
    switch (p.id) {
    case 0x0825: {
        // 2 length, 4 version, 8 client type, 9 user id (51), 60 adapter (17),
        // 77 local address (15), 92 token.
        r.seek(9);
        const std::string user = r.fixedString(51);
        const std::string token =
            p.bytes.size() > 92 ? std::string(p.bytes.begin() + 92, p.bytes.end()) : std::string();
        if (token != m_options.token) {
            if (m_options.log) std::fprintf(m_options.log, "demo_server: token login of '%s' refused\n", user.c_str());
            ByteWriter w;
            w.u16(0x006A).u8(kRefusedUnregistered).zeros(20);
            Send(c, std::move(w.data()));
            c.closeAfterWrite = true;
            return;
        }
        AcceptLogin(c, 1);
        return;
    }
    case 0x0064:
        // The services that log in without the token send the user id and the
        // password instead; the demo has no passwords to check.
        AcceptLogin(c, 1);
        return;
    case 0x01DB: {
        // The key of a digest login; any digest is taken.
        ByteWriter w;
        w.u16(0x01DC).u16(0).bytes("demokey!", 8);
        Send(c, std::move(w.data()));
        return;
    }
    case 0x01DD:
    case 0x01FA:
    case 0x027C: AcceptLogin(c, 1); return;
    default: return;
    }
}

void DemoServer::AcceptLogin(Client& c, uint8_t sex) {
    ByteWriter w;
    w.u16(0x0069).u16(0).u32(kDemoLoginKey1).u32(kDemoAccountId).u32(kDemoLoginKey2).u32(0);
    w.fixedString("", 24).u16(0).u8(sex);
    // One character server: this machine.
    w.u8(127).u8(0).u8(0).u8(1).u16(Port(DemoRole::Character));
    w.fixedString("Demo", 20).u16(static_cast<uint16_t>(m_clients.size())).u16(0).u16(0);
    Send(c, std::move(w.data()));
}

}  // namespace tol::tools
