/*
 * Hands out shared resource objects by file name, loading each on first request and keeping it in
 * a cache for its type. A name is lower-cased, its extension picks the type, and the type's prefix
 * completes the path that serves as the cache key. The manager owns the objects, while callers
 * hold plain pointers and use the lock count to keep them through the purges that respect it. One
 * mutex guards the tables, and it must allow re-entry by the same thread because public methods
 * call each other under it. Types must be registered before any fetch, and the alias table loaded
 * before fetches that need it, since a failed path is remembered until a purge.
 */
#include "app/file/res_mgr.h"

#include "app/file/file.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "platform/os/message_box.h"

#include <cstdio>
#include <optional>

namespace {

// 'A'..'Z' to 'a'..'z', every other byte as it is (also the second byte of a
// double-byte character).
struct LowerTable {
    char map[256];
    constexpr LowerTable() : map() {
        for (int i = 0; i < 256; ++i) map[i] = static_cast<char>(i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i);
    }
};
constexpr LowerTable kLower;

}  // namespace

CCachedRes::~CCachedRes() = default;

int CCachedRes::AddRef() { return ++m_lockCnt; }

// Reaching zero destroys nothing. The fresh stamp starts the idle time that UnloadUnused measures,
// so a resource just let go stays cached for a while.
int CCachedRes::Release() {
    m_timeStamp = tol::os::timeGetTime();
    return --m_lockCnt;
}

void CCachedRes::SetName(const char* path, int typeIndex) {
    m_name.Set(path ? path : "");
    m_typeIndex = typeIndex;
    m_timeStamp = tol::os::timeGetTime();
}

void CCachedRes::UpdateTimeStamp() { m_timeStamp = tol::os::timeGetTime(); }

// Built on the first call and destroyed at program exit, where the destructor unloads everything.
CResMgr* GetResMgr() {
    static CResMgr g_resMgr;
    return &g_resMgr;
}

CResMgr::CResMgr() = default;

CResMgr::~CResMgr() { UnloadAll(); }

// The index is the same in the prefix, prototype and cache vectors, so the three must grow
// together. The extension is stored as given but looked up lower-cased and without its dot, so it
// has to be registered in that form. Registering an extension again changes nothing.
void CResMgr::RegisterType(const char* extension, const char* folderPrefix, CCachedRes* prototype) {
    std::lock_guard lock(m_lock);
    const int index = static_cast<int>(m_prototypes.size());
    if (!m_extMap.emplace(extension ? extension : "", index).second) return;
    m_generation.fetch_add(1, std::memory_order_acq_rel);
    m_prefixes.emplace_back(folderPrefix ? folderPrefix : "");
    m_prototypes.push_back(prototype);
    m_caches.emplace_back();
}

std::vector<std::pair<std::string, std::string>> CResMgr::Types() const {
    std::lock_guard lock(m_lock);
    std::vector<std::pair<std::string, std::string>> types(m_prefixes.size());
    for (const auto& [extension, index] : m_extMap) types[static_cast<size_t>(index)] = {extension, m_prefixes[index]};
    return types;
}

void CResMgr::NoteFetchWithoutTypes() {
    if (!m_prototypes.empty() || m_saidNoTypes) return;
    m_saidNoTypes = true;
    std::fputs("CResMgr: no resource type is registered, so no resource can be fetched\n", stderr);
}

// With the prefix "spr/", "a.spr" becomes "spr/a.spr", while "spr/a.spr" stays as it is, so both
// spellings share one cache key.
std::string CResMgr::WithPrefix(int type, const std::string& lowered) const {
    const std::string& prefix = m_prefixes[type];
    if (lowered.compare(0, prefix.size(), prefix) == 0) return lowered;
    return prefix + lowered;
}

bool CResMgr::MakePath(const char* name, std::string& lowered, int& type, std::string& path) const {
    if (!name) return false;
    lowered = name;
    if (lowered.size() > kNameMax) return false;
    // The cast keeps the index in 0..255; where char is signed, a byte such as 0xC4 would
    // otherwise index before the table.
    for (char& c : lowered) c = kLower.map[static_cast<uint8_t>(c)];
    const size_t dot = lowered.rfind('.');
    if (dot == std::string::npos) return false;
    const auto it = m_extMap.find(lowered.substr(dot + 1));
    if (it == m_extMap.end()) return false;
    type = it->second;
    path = WithPrefix(type, lowered);
    return path.size() <= kPathMax;
}

// The caller holds the lock. A hit counts as use and renews the stamp, which postpones the idle
// purge.
CCachedRes* CResMgr::FindCached(int type, const PakName& key) {
    Cache& cache = m_caches[type];
    const auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    it->second->UpdateTimeStamp();
    return it->second.get();
}

// The returned pointer carries no reference: a caller that keeps it must call AddRef, or a later
// purge may destroy the object.
CCachedRes* CResMgr::Get(const char* name) {
    if (!name) return nullptr;
    std::lock_guard lock(m_lock);
    NoteFetchWithoutTypes();
    std::string lowered;
    std::string path;
    int type = 0;
    if (!MakePath(name, lowered, type, path)) return nullptr;

    PakName key(path);
    if (CCachedRes* hit = FindCached(type, key)) return hit;
    if (m_failedPaths.count(path)) return nullptr;
    const CCachedRes* prototype = m_prototypes[type];
    std::unique_ptr<CCachedRes> res = prototype ? prototype->NewEntry() : nullptr;
    if (!res) return nullptr;

    std::optional<tol::os::QuietMessageBoxes> quiet;
    // Failed paths are forgotten at a purge but reported ones are not, so a retry after a purge
    // stays quiet about a failure already shown.
    if (m_reportedPaths.count(path)) quiet.emplace();
    if (!res->Load(path.c_str())) {
        const std::string firstPath = path;
        // Without an alias the name comes back unchanged and the path equals the first one. The
        // type stays that of the requested extension, whatever the alias ends in.
        path = WithPrefix(type, ResolveResName(lowered));
        key.Set(path);
        // A name that loads only through its alias is served by the alias's cached
        // object, so it is loaded once and has an owner.
        if (CCachedRes* hit = FindCached(type, key)) return hit;
        // A name that is its own alias failed already: trying it again would only say so twice.
        if (path == firstPath || path.size() > kPathMax || !res->Load(path.c_str())) {
            // The requested path is recorded, not the alias's, so a direct request for the alias
            // is still tried.
            m_failedPaths.insert(firstPath);
            m_reportedPaths.insert(firstPath);
            res->OnLoadError(lowered.c_str());
            return nullptr;
        }
    }
    res->SetName(path.c_str(), type);
    // try_emplace leaves res untouched when the key is already there, which is why it can still be
    // used below.
    auto [it, inserted] = m_caches[type].try_emplace(res->GetPakName(), std::move(res));
    if (!inserted) {
        // A load under this call put the same path in the cache; that first object stays.
        res->Reset();
        it->second->UpdateTimeStamp();
    }
    return it->second.get();
}

// Aliases are not consulted, so a name that Get can load only through its alias may be reported as
// absent.
bool CResMgr::IsExist(const char* name) {
    std::lock_guard lock(m_lock);
    NoteFetchWithoutTypes();
    std::string lowered;
    std::string path;
    int type = 0;
    if (!MakePath(name, lowered, type, path)) return false;
    if (FindCached(type, PakName(path))) return true;
    // Remembered misses hold only for one generation of the game path; a new number discards them
    // all.
    const uint32_t generation = tol::os::GamePathGeneration();
    // Bounded: a burst of made-up names would otherwise grow it without end.
    if (generation != m_missingGeneration || m_missingPaths.size() >= kMissingPathsMax) {
        m_missingPaths.clear();
        m_missingGeneration = generation;
    }
    if (m_missingPaths.count(path)) return false;
    if (CFile::IsExist(path.c_str())) return true;
    m_missingPaths.insert(path);
    return false;
}

// Ignores the lock count and destroys the object, so no pointer to it may be used afterwards. The
// pointer comparison keeps a different object cached under the same name from being dropped.
void CResMgr::Unload(CCachedRes* res) {
    if (!res) return;
    std::lock_guard lock(m_lock);
    const int type = res->GetTypeIndex();
    if (type < 0 || static_cast<size_t>(type) >= m_caches.size()) return;
    Cache& cache = m_caches[type];
    auto it = cache.find(res->GetPakName());
    if (it == cache.end() || it->second.get() != res) return;
    res->Reset();
    cache.erase(it);
    m_generation.fetch_add(1, std::memory_order_acq_rel);
}

template <typename Pred>
void CResMgr::Purge(Cache& cache, Pred pred) {
    // A purge is when files may have come since: failed names are tried again.
    m_failedPaths.clear();
    m_missingPaths.clear();
    // Moves on even if nothing is removed, so an unchanged number means no purge has begun since
    // it was read.
    m_generation.fetch_add(1, std::memory_order_acq_rel);
    for (auto it = cache.begin(); it != cache.end();) {
        if (pred(*it->second)) {
            it->second->Reset();
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void CResMgr::UnloadType(const char* extension) {
    if (!extension) return;
    std::lock_guard lock(m_lock);
    const auto it = m_extMap.find(extension);
    if (it == m_extMap.end()) return;
    Purge(m_caches[it->second], [](const CCachedRes& r) { return r.GetLockCnt() == 0; });
}

void CResMgr::UnloadUnused() {
    std::lock_guard lock(m_lock);
    // A stamp of 0xFFFFFF00 with the counter now at 0x100 gives an age of 512 ms.
    const uint32_t now = tol::os::timeGetTime();
    // The age as a wrapping difference, so a stamp from before the counter wrapped
    // (or from the first 15 s of the counter) is not mistaken for an old one.
    for (Cache& cache : m_caches)
        Purge(cache, [now](const CCachedRes& r) { return r.GetLockCnt() == 0 && now - r.GetTimeStamp() > kPurgeTime; });
}

void CResMgr::UnloadAllUnlocked() {
    std::lock_guard lock(m_lock);
    for (Cache& cache : m_caches) Purge(cache, [](const CCachedRes& r) { return r.GetLockCnt() == 0; });
}

// Locked resources go too, leaving their holders' pointers dangling. Registered types and the
// alias table remain.
void CResMgr::UnloadAll() {
    std::lock_guard lock(m_lock);
    for (Cache& cache : m_caches) Purge(cache, [](const CCachedRes&) { return true; });
    // Everything goes, as at shutdown: what was reported too.
    m_reportedPaths.clear();
}

// Each '#' ends a token and two tokens make a pair: "a.spr#b.spr#" maps a.spr to b.spr. Lookups
// use lower-cased names, so only a lower-case first name can match. If the file cannot be opened
// the table is left empty.
void CResMgr::LoadResNameTable() {
    std::lock_guard lock(m_lock);
    m_resNameTable.clear();
    CFile file;
    if (!file.Open("ResNameTable.txt", 0)) return;
    const char* text = reinterpret_cast<const char*>(file.GetBuf());
    const size_t size = file.GetLength();
    size_t start = 0;
    std::string first;
    std::string second;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            // Only the token start moves; a first name already read still waits for its second.
            start = i + 1;
        } else if (c == '#') {
            std::string token(text + start, i - start);
            if (first.empty()) {
                first = std::move(token);
            } else {
                second = std::move(token);
                m_resNameTable.emplace(first, second);
                first.clear();
                second.clear();
            }
            start = i + 1;
        }
    }
}

std::string CResMgr::ResolveResName(const std::string& loweredName) const {
    std::lock_guard lock(m_lock);
    if (auto it = m_resNameTable.find(loweredName); it != m_resNameTable.end()) return it->second;
    const size_t at = loweredName.rfind('@');
    if (at != std::string::npos && at > 3) {
        std::string shortened = loweredName;
        // Drops three characters but keeps the one just before '@': "ab123c@.spr" has '@' at 6,
        // loses positions 2 to 4 and becomes "abc@.spr". The check above keeps the start from
        // going below zero.
        shortened.erase(at - 4, 3);
        if (auto it = m_resNameTable.find(shortened); it != m_resNameTable.end()) return it->second;
    }
    return loweredName;
}

bool CResMgr::WriteResNames(const char* fileName) const {
    if (!fileName) return false;
    const auto host = tol::os::ResolveGamePathForWrite(fileName);
    if (!host) return false;
    std::FILE* f = std::fopen(host->c_str(), "w");
    if (!f) return false;
    std::lock_guard lock(m_lock);
    for (const Cache& cache : m_caches)
        for (const auto& [name, res] : cache) std::fprintf(f, "%s\n", res->GetName());
    // Buffered lines may reach the disk only here, so a failed close means the list may be
    // incomplete.
    return std::fclose(f) == 0;
}
