// The guild emblem cache: one file per server, guild and version in "_tmpEmblem" under
// the game folder, where the emblem resources are looked up.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/os/game_path.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "session/text_utils.h"

namespace fs = std::filesystem;

void CSession::WriteEmblemCache(const uint8_t* data, size_t size, int guildId, int version) {
    if (guildId == g_guildInfo.m_guildId) g_guildInfo.m_emblemVersion = version;
    // An emblem without a picture is nothing to keep, and would replace a good one.
    if (!data || size == 0) return;
    const std::optional<std::string> folderPath = tol::os::ResolveGamePathForWrite("_tmpEmblem");
    if (!folderPath) return;
    const fs::path folder(*folderPath);
    std::error_code ec;
    if (!fs::is_directory(folder, ec) && !fs::create_directory(folder, ec)) return;

    // The server name comes from the server list: it is cut to file-name bytes, so a
    // name with separators or ".." never leaves the folder.
    const std::string server = SafeFileNamePart(m_serverName);
    const std::string prefix = server + "_" + std::to_string(guildId) + "_";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.compare(name.size() - 4, 4, ".ebm") != 0) continue;
        std::error_code ignored;
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove(entry.path(), ignored);
    }
    const fs::path file = folder / (prefix + std::to_string(version) + ".ebm");
    if (FILE* out = std::fopen(file.string().c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    tol::os::InvalidateGamePathCache();
}
