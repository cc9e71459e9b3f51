// What the configuration makes of its files: the input is "data\clientinfo.xml", and
// after its first zero byte "data\etcinfo.txt" (no zero byte: no such file), read the
// way start-up reads them, with the session's table reader behind the table texts.
// Then the login screen's choices of connection and sub-connection, and the lookups
// of the account lists. Whatever the files said, a language is set and its code page
// is one the client knows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/client_info.h"
#include "app/file/file_mgr.h"
#include "app/language.h"
#include "app/xml.h"
#include "fuzz_support.h"
#include "net/login_mode.h"
#include "platform/os/game_path.h"
#include "wiring.h"

namespace {

std::string g_data;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("clientinfo");
    g_data = dir + "/data";
    std::filesystem::create_directories(g_data);
    tol::os::SetGameFolder(dir);
    // The table texts through the session's table reader, as the program wires them.
    WireAppSeams();
    WireTableFileAccess();
    return true;
}

void CheckLanguage() {
    if (!g_language) std::abort();
    switch (g_codePage) {
    case 0:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1251:
    case 1252:
    case 1256:
    case 1258: break;
    default: std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    WriteWholeFile(g_data + "/clientinfo.xml", input.substr(0, split));
    std::error_code ec;
    if (split == std::string_view::npos)
        std::filesystem::remove(g_data + "/etcinfo.txt", ec);
    else
        WriteWholeFile(g_data + "/etcinfo.txt", input.substr(split + 1));
    tol::os::InvalidateGamePathCache();
    // "event" adds an archive, and the file manager keeps every archive it was given.
    std::destroy_at(&g_fileMgr);
    std::construct_at(&g_fileMgr);

    ResetClientInfo();
    LoadClientInfo("clientinfo.xml");
    CheckLanguage();
    const int server = PeekConfiguredServerType("clientinfo.xml");
    if (server != 0 && server != 1 && server != 2 && server != 5) std::abort();

    for (int n = -1; n < 3; ++n) {
        SelectConnection(n);
        CheckLanguage();
        for (int m = -1; m < 3; ++m) {
            ReadSubConnections(n, m);
            CheckLanguage();
        }
    }
    // The login screen's server lists: one entry per connection, and per sub-connection
    // of the chosen one (the connection itself when it has none).
    {
        CLoginMode mode;
        mode.ReadServerList();
        size_t connections = 0;
        if (XMLNode* info = GetClientInfoNode())
            for (XMLNode* c = info->FindChild("connection"); c; c = c->FindNextSibling("connection")) ++connections;
        if (mode.GetLoginServers().size() != connections) std::abort();
    }
    for (int n = -1; n < 3; ++n) {
        CLoginMode mode;
        mode.ReadSubServerList(n);
        if (n < 0 && !mode.GetSubServers().empty()) std::abort();
    }
    for (uint32_t aid : {0u, 3u, 7u, 2000000u, 0xFFFFFFFFu}) {
        IsAdminAid(aid);
        IsYellowAdmin(aid);
        GetSpecialChatColor(aid);
    }
    for (const std::string& image : g_loadingImageList)
        if (image.empty()) std::abort();
    return 0;
}
