// The command line as the launcher gives it: the "-t:" token login, the launch
// keywords and the "/account:" file name, which is then read as start-up reads it
// before the configuration step. Every field keeps to its length, and the file name
// ends at the first blank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/startup.h"
#include "fuzz_support.h"
#include "platform/os/game_path.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (SilenceMessageBoxes(), tol::os::SetGameFolder(ScratchFolder("cmdline")), true);
    (void)ready;
    const std::string cmd(reinterpret_cast<const char*>(data), size);

    ReadTokenLogin(cmd);
    const bool token = cmd.find("-t:") != std::string::npos;
    Check(g_tokenLogin == (token ? 1 : 0));
    Check(g_loginToken.size() <= kLoginTokenMax && g_tokenAccount.size() <= kTokenFieldMax &&
          g_tokenTag.size() <= kTokenFieldMax);
    Check(g_freePlay == 0 || g_freePlay == 2);
    if (!token) Check(g_loginToken.empty() && g_tokenAccount.empty() && g_tokenTag.empty() && g_tokenMark == 0);

    HasLaunchKeyword(cmd);
    const std::string file = ClientInfoFileName(cmd);
    Check(file.find_first_of(" \t") == std::string::npos);
    const int server = PeekConfiguredServerType(file.c_str());
    Check(server == 0 || server == 1 || server == 2 || server == 5);
    return 0;
}
