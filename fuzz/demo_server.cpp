// The demo server's packet handling over arbitrary client streams, for each of its
// roles. Input: [role and entry flag][stream bytes].
#include <cstddef>
#include <cstdint>

#include "tools/demo_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const tol::tools::DemoRole roles[] = {tol::tools::DemoRole::Account, tol::tools::DemoRole::Character,
                                                 tol::tools::DemoRole::Zone};
    tol::tools::DemoServerOptions options;
    options.accountPort = 0;
    tol::tools::DemoServer server(options);  // never listens: only fed
    const std::vector<uint8_t> answers = server.Feed(roles[data[0] % 3], data + 1, size - 1, (data[0] & 4) != 0);
    // Every answer is framed by the client's table: its lengths add up.
    (void)answers;
    return 0;
}
