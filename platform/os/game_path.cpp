#include "platform/os/game_path.h"

#include "platform/os/process.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace tol::os {

namespace {

struct Listing {
    timespec mtime{};
    timespec ctime{};
    // Listed within the file system's timestamp resolution of its last change: a
    // later change may carry the same time, so without a watch a miss must read the
    // folder again.
    bool racy = false;
    // The folder's change watch (-1: none) and its count of changes when listed.
    int watch = -1;
    uint64_t changesSeen = 0;
    // Folded name -> the real names that fold to it, sorted.
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
};

std::mutex g_mutex;
std::string g_gameFolder;
bool g_gameFolderSet = false;
std::unordered_map<std::string, std::shared_ptr<const Listing>> g_listings;
std::atomic<uint32_t> g_generation{0};
std::atomic<int> g_pathCodePage{949};
std::atomic<uint64_t> g_listingsRead{0};

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsUtf8(std::string_view s) { return text::ToUtf8(s, 65001) == s; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII case folding. In a code-page name the second byte of a double-byte
// character may be a letter, and folding it would name another character.
std::string FoldName(std::string_view name, int page) {
    std::string out(name);
    if (IsAscii(name) || IsUtf8(name)) {
        std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
        return out;
    }
    for (size_t i = 0; i < out.size();) {
        const size_t n = text::CharLength(out, i, page);
        if (n == 1) out[i] = AsciiLower(out[i]);
        i += n;
    }
    return out;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The kernel's word of every change to the names in a listed folder: a miss then reads
// a folder again only after it changed, once per change, where timestamps could not
// tell two changes in the same tick apart. Guarded by g_mutex.
struct ChangeWatches {
    int fd = -2;                                // -2: not opened yet, -1: not available
    std::unordered_map<int, uint64_t> changes;  // watch -> changes seen
    uint64_t overflows = 0;                     // events were lost: every folder changed

    bool Open() {
        if (fd == -2) fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        return fd >= 0;
    }
    // A watch of dir, added before dir is read so no change after the read is missed.
    int Watch(const std::string& dir) {
        if (!Open()) return -1;
        const int wd = inotify_add_watch(
            fd, dir.c_str(),
            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        if (wd >= 0) changes.try_emplace(wd, 0);
        return wd;
    }
    void Drain() {
        if (fd < 0) return;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->mask & IN_Q_OVERFLOW) ++overflows;
                if (e->wd >= 0) ++changes[e->wd];
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }
    uint64_t Changes(int wd) const {
        const auto it = changes.find(wd);
        return (it != changes.end() ? it->second : 0) + overflows;
    }
};

ChangeWatches g_watches;

std::shared_ptr<const Listing> ReadListing(const std::string& dir, int page) {
    const int watch = g_watches.Watch(dir);
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    DIR* d = opendir(dir.c_str());
    if (!d) return nullptr;
    auto listing = std::make_shared<Listing>();
    listing->mtime = st.st_mtim;
    listing->ctime = st.st_ctim;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    listing->racy = now.tv_sec - st.st_mtim.tv_sec < 2 || now.tv_sec - st.st_ctim.tv_sec < 2;
    if (watch >= 0) {
        g_watches.Drain();
        listing->watch = watch;
        listing->changesSeen = g_watches.Changes(watch);
    }
    g_listingsRead.fetch_add(1, std::memory_order_relaxed);
    while (dirent* e = readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        listing->byFolded[FoldName(name, page)].emplace_back(name);
    }
    closedir(d);
    for (auto& [key, names] : listing->byFolded) std::sort(names.begin(), names.end());
    return listing;
}

// Caller holds g_mutex.
std::shared_ptr<const Listing> ListingOf(const std::string& dir, int page, bool refresh) {
    auto it = g_listings.find(dir);
    if (it != g_listings.end() && !refresh) return it->second;
    if (it != g_listings.end()) {
        // Re-read only when the folder changed since it was listed: with a watch, once
        // per change however many misses follow; without one, also while its last
        // change is too recent for the times to tell the next.
        const Listing& old = *it->second;
        struct stat st {};
        bool same = stat(dir.c_str(), &st) == 0 && SameTime(st.st_mtim, old.mtime) && SameTime(st.st_ctim, old.ctime);
        if (same && old.watch >= 0) {
            g_watches.Drain();
            same = g_watches.Changes(old.watch) == old.changesSeen;
        } else if (same) {
            same = !old.racy;
        }
        if (same) return it->second;
    }
    auto listing = ReadListing(dir, page);
    if (listing)
        g_listings[dir] = listing;
    else if (it != g_listings.end())
        g_listings.erase(it);
    return listing;
}

const std::string* FindIn(const Listing& listing, const std::string& name, int page) {
    auto it = listing.byFolded.find(FoldName(name, page));
    if (it == listing.byFolded.end()) return nullptr;
    const auto& names = it->second;
    auto exact = std::find(names.begin(), names.end(), name);
    return exact != names.end() ? &*exact : &names.front();
}

// Real name of the entry in dir that matches component, or nullopt. Caller holds g_mutex.
std::optional<std::string> MatchComponent(const std::string& dir, const std::string& component, int page) {
    // A code-page name is looked up as given, then as its UTF-8 form, the way the
    // host keeps names copied from a code-page file system.
    std::string utf8;
    if (!IsAscii(component)) utf8 = text::ToUtf8(component, page);
    for (bool refresh : {false, true}) {
        auto listing = ListingOf(dir, page, refresh);
        if (!listing) return std::nullopt;
        if (const std::string* hit = FindIn(*listing, component, page)) return *hit;
        if (!utf8.empty() && utf8 != component)
            if (const std::string* hit = FindIn(*listing, utf8, page)) return *hit;
    }
    return std::nullopt;
}

// Caller holds g_mutex.
const std::string& FolderLocked() {
    if (!g_gameFolderSet) {
        g_gameFolder = CurrentDirectory();
        g_gameFolderSet = true;
    }
    return g_gameFolder;
}

std::optional<std::string> Resolve(std::string_view gamePath, bool forWrite) {
    const auto norm = NormalizeGamePath(gamePath);
    if (!norm) return std::nullopt;
    const int page = text::ResolveCodePage(g_pathCodePage.load());
    std::lock_guard lock(g_mutex);
    std::string host = FolderLocked();
    bool missing = false;
    size_t start = 0;
    while (start < norm->size()) {
        size_t end = norm->find('/', start);
        if (end == std::string::npos) end = norm->size();
        const std::string component = norm->substr(start, end - start);
        start = end + 1;
        if (!missing) {
            if (auto real = MatchComponent(host, component, page)) {
                host += '/';
                host += *real;
                continue;
            }
            if (!forWrite) return std::nullopt;
            missing = true;
        }
        // New names are made in UTF-8, as every host file name is.
        host += '/';
        host += IsAscii(component) ? component : text::ToUtf8(component, page);
    }
    return host;
}

}  // namespace

void SetGameFolder(const std::string& hostDir) {
    std::lock_guard lock(g_mutex);
    g_gameFolder = hostDir.empty() ? CurrentDirectory() : hostDir;
    while (g_gameFolder.size() > 1 && g_gameFolder.back() == '/') g_gameFolder.pop_back();
    g_gameFolderSet = true;
    g_listings.clear();
    g_generation.fetch_add(1, std::memory_order_relaxed);
}

const std::string& GameFolder() {
    std::lock_guard lock(g_mutex);
    return FolderLocked();
}

void SetPathCodePage(int codePage) {
    std::lock_guard lock(g_mutex);
    g_pathCodePage.store(codePage);
    // Folding of code-page names depends on the page.
    g_listings.clear();
    g_generation.fetch_add(1, std::memory_order_relaxed);
}

int PathCodePage() { return g_pathCodePage.load(); }

std::optional<std::string> NormalizeGamePath(std::string_view gamePath) {
    if (gamePath.find('\0') != std::string_view::npos) return std::nullopt;
    // Rooted ("\x", "/x", "\\server\x") or with a drive or stream (':').
    if (!gamePath.empty() && (gamePath.front() == '\\' || gamePath.front() == '/')) return std::nullopt;
    if (gamePath.find(':') != std::string_view::npos) return std::nullopt;
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= gamePath.size()) {
        size_t end = gamePath.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = gamePath.size();
        const std::string_view part = gamePath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

std::optional<std::string> ResolveGamePath(std::string_view gamePath) { return Resolve(gamePath, false); }

std::optional<std::string> ResolveGamePathForWrite(std::string_view gamePath) { return Resolve(gamePath, true); }

void InvalidateGamePathCache() {
    std::lock_guard lock(g_mutex);
    g_listings.clear();
    g_generation.fetch_add(1, std::memory_order_relaxed);
}

uint32_t GamePathGeneration() { return g_generation.load(std::memory_order_relaxed); }

uint64_t GamePathListingsRead() { return g_listingsRead.load(std::memory_order_relaxed); }

}  // namespace tol::os
