// The chat log of an administrator account: one text file per saving run, in the
// "Chat" folder of the client folder. Each line is appended, so a crash mid-run loses
// nothing already written; the file is the user's alone.
#include "game/chat_log.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/game_mode.h"
#include "platform/os/game_path.h"
#include "platform/os/process.h"
#include "session/session.h"

int32_t g_autoSaveChat = 0;
std::string g_chatLogPath;

namespace {

constexpr int kChatLogRight = 7;

}  // namespace

void CGameMode::OpenChatLog() {
    if (!g_session.HasAdminRight(kChatLogRight)) return;
    m_chatLogLines = 0;
    const auto folder = tol::os::ResolveGamePathForWrite("Chat");
    if (!folder) return;
    if (!tol::os::IsDirectory(*folder) && mkdir(folder->c_str(), 0700) != 0) return;
    tol::os::InvalidateGamePathCache();
    std::string path = *folder + "/Chat.txt";
    for (int n = 1; tol::os::FileExists(path); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/Chat%03d.txt", n);
        path = *folder + name;
    }
    g_chatLogPath = path;
}

void CGameMode::WriteChatLog(const char* line) {
    if (!line || !g_session.HasAdminRight(kChatLogRight)) return;
    ++m_chatLogLines;
    if (g_chatLogPath.empty()) return;
    const int fd = open(g_chatLogPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::string bytes = line;
    bytes += "\r\n";
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
}

void CGameMode::CloseChatLog() {
    // Every line is written and closed at once, so nothing stays open to close.
    if (g_autoSaveChat && g_session.HasAdminRight(kChatLogRight)) g_chatLogPath.clear();
}
