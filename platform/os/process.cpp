#include "platform/os/process.h"

#include "platform/os/game_path.h"
#include "platform/os/registry.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tol::os {

int RunProgram(const std::string& path, const std::vector<std::string>& args) {
    if (path.empty()) return 0;
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Every descriptor of ours is opened close-on-exec, so the program inherits none
    // of them (the instance lock above all).
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return static_cast<int>(pid);
}

int WaitProgram(int pid) {
    if (pid <= 0) return -1;
    int status = 0;
    while (waitpid(static_cast<pid_t>(pid), &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TryAcquireInstanceLock(const std::string& name) {
    static std::mutex s_mutex;
    static std::map<std::string, int> s_held;  // lock file -> descriptor, open until exit
    std::string file = name;
    for (char& c : file)
        if (c == '\\' || c == '/') c = '_';
    file = SettingsFolder() + "/" + file + ".lock";

    std::lock_guard lock(s_mutex);
    // The process that holds the lock may ask again, as with a named mutex.
    if (s_held.count(file)) return true;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Without a lock file no other client can hold the lock either.
        std::fprintf(stderr, "instance lock %s: %s\n", file.c_str(), std::strerror(errno));
        return true;
    }
    int r;
    while ((r = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (r != 0) {
        close(fd);
        return false;
    }
    s_held[file] = fd;
    return true;
}

bool FileExists(const std::string& hostPath) {
    struct stat st {};
    return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& hostPath) {
    struct stat st {};
    return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RenameFile(const std::string& from, const std::string& to) {
    const bool ok = rename(from.c_str(), to.c_str()) == 0;
    if (ok) InvalidateGamePathCache();
    return ok;
}

bool DeleteFile(const std::string& hostPath) {
    const bool ok = unlink(hostPath.c_str()) == 0;
    if (ok) InvalidateGamePathCache();
    return ok;
}

bool MakeWritable(const std::string& hostPath) {
    struct stat st {};
    if (stat(hostPath.c_str(), &st) != 0) return false;
    return chmod(hostPath.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool MakeDirectories(const std::string& hostPath) {
    if (hostPath.empty()) return false;
    if (IsDirectory(hostPath)) return true;
    bool made = false;
    for (size_t pos = 1; pos <= hostPath.size(); ++pos) {
        if (pos != hostPath.size() && hostPath[pos] != '/') continue;
        const std::string prefix = hostPath.substr(0, pos);
        if (mkdir(prefix.c_str(), 0755) == 0)
            made = true;
        else if (errno != EEXIST)
            return false;
    }
    if (made) InvalidateGamePathCache();
    return IsDirectory(hostPath);
}

std::string CurrentDirectory() {
    std::vector<char> buf(PATH_MAX);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

uint64_t PhysicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

std::string ExecutableFolder() {
    std::vector<char> buf(PATH_MAX);
    while (true) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return CurrentDirectory();
        if (static_cast<size_t>(n) < buf.size()) {
            std::string exe(buf.data(), static_cast<size_t>(n));
            const size_t slash = exe.rfind('/');
            return slash == 0 ? "/" : exe.substr(0, slash);
        }
        buf.resize(buf.size() * 2);
    }
}

namespace {
std::atomic<size_t> g_freedMemoryReturns{0};
}  // namespace

void ReturnFreedMemory() {
    g_freedMemoryReturns.fetch_add(1, std::memory_order_relaxed);
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

size_t FreedMemoryReturns() { return g_freedMemoryReturns.load(std::memory_order_relaxed); }

void SetUpProcessMemory() {
#if defined(__GLIBC__)
    // glibc raises its mmap threshold to the size of each large block freed (up to
    // 32 MB), so the screen-sized buffers the GL driver makes and frees at start-up
    // land in the heap afterwards; a fixed threshold keeps them out of it. It is low
    // enough for the driver's texture stores and the windows' pictures (64 KB and up,
    // made and freed in bursts when a busy map comes and goes): in the heap the small
    // blocks that outlive them fill the space between, and those pages stay taken.
    // The driver's scene blocks (64 KB and a header, thousands made and freed a
    // second in a crowd) stay above it on purpose: below it they cost no less CPU a
    // frame and leave the heap some 4 MB larger, trim threshold raised or not. The
    // threshold only decides where a block comes from when the heap has no free room
    // for it: most of those blocks still land in the heap's freed space, whose pages
    // the game mode hands back every few seconds (ReturnFreedMemory).
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

}  // namespace tol::os
