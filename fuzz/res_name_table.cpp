// The alias table "data\ResNameTable.txt" from any bytes, read by the resource
// manager, then asked for the names the input holds (each lower-cased, as the manager
// asks) and for shortened forms of names with an '@'. An alias is a whole token of
// the table: never a text holding the table's separator or a line break.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/file/res_mgr.h"
#include "fuzz_support.h"
#include "platform/os/game_path.h"

namespace {

std::string g_table;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("resname");
    std::filesystem::create_directories(dir + "/data");
    tol::os::SetGameFolder(dir);
    g_table = dir + "/data/ResNameTable.txt";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    WriteWholeFile(g_table, data, size);
    tol::os::InvalidateGamePathCache();
    CResMgr* mgr = GetResMgr();
    mgr->LoadResNameTable();

    std::string name;
    size_t asked = 0;
    const auto ask = [&](const std::string& lowered) {
        const std::string alias = mgr->ResolveResName(lowered);
        if (alias != lowered && alias.find_first_of("#\r\n") != std::string::npos) std::abort();
    };
    for (size_t i = 0; i <= size && asked < 64; ++i) {
        const char c = i < size ? static_cast<char>(data[i]) : '#';
        if (c != '#' && c != '\r' && c != '\n') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (name.empty()) continue;
        ++asked;
        ask(name);
        ask(name + "@x");
        name.clear();
    }
    ask("");
    ask("abcd@");
    return 0;
}
