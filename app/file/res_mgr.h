// The resource manager: every file-backed resource by file name. The extension picks
// the type, the type's folder goes in front of the name, a per-type cache answers
// repeated fetches, and a name that does not load is tried once more under its alias
// from "ResNameTable.txt". Fetches are serialised by a re-entrant lock because the
// world's model loader thread fetches too.
#pragma once

#include "app/file/q_pak.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A resource as the manager holds it: made empty from its type's prototype, loaded
// from a path, named, stamped and locked, its data freed before it goes. The resource
// layer's CRes is one.
class CCachedRes {
public:
    virtual ~CCachedRes();
    CCachedRes(const CCachedRes&) = delete;
    CCachedRes& operator=(const CCachedRes&) = delete;

    // A new, empty object of the same class.
    virtual std::unique_ptr<CCachedRes> NewEntry() const = 0;
    // Reads the file at path (under "data\") and builds the data; true on success.
    virtual bool Load(const char* path) = 0;
    // Frees the loaded data before the manager deletes the object.
    virtual void Reset() = 0;
    // Reports a name that loaded neither as given nor through its alias.
    virtual void OnLoadError(const char* name) = 0;

    int AddRef();
    // Stamps the last-use time; never deletes (the purges do).
    int Release();

    const char* GetName() const { return m_name.name.c_str(); }
    const PakName& GetPakName() const { return m_name; }
    void SetName(const char* path, int typeIndex);
    void UpdateTimeStamp();
    uint32_t GetTimeStamp() const { return m_timeStamp; }
    int GetLockCnt() const { return m_lockCnt; }
    int GetTypeIndex() const { return m_typeIndex; }

protected:
    CCachedRes() = default;

private:
    int32_t m_lockCnt = 0;
    uint32_t m_timeStamp = 0;
    int32_t m_typeIndex = 0;
    PakName m_name;
};

class CResMgr {
public:
    // Idle time after which an unlocked resource is purged.
    static constexpr uint32_t kPurgeTime = 15000;
    // Longest name and longest path (folder prefix + name) the manager handles.
    static constexpr size_t kNameMax = 127;
    static constexpr size_t kPathMax = 255;
    // Most paths IsExist keeps as missing at once.
    static constexpr size_t kMissingPathsMax = 4096;

    CResMgr();
    ~CResMgr();
    CResMgr(const CResMgr&) = delete;
    CResMgr& operator=(const CResMgr&) = delete;

    // The type index is the number of types registered before. The prototype is not owned.
    // An extension registered already keeps its first type.
    void RegisterType(const char* extension, const char* folderPrefix, CCachedRes* prototype);
    // Extension and folder prefix of every registered type, by type index.
    std::vector<std::pair<std::string, std::string>> Types() const;
    // Cached or newly loaded; null when the name has no known type or does not load.
    // A manager without any type says so on stderr at its first fetch.
    // The lock count is left as it is: holders AddRef what they keep. A name that
    // failed is not tried (nor reported) again until the next purge: callers ask for
    // the same picture every frame, and each failure would raise a new box.
    CCachedRes* Get(const char* name);
    // Cached, or present as a file (no alias is tried). A path found missing is not
    // looked for again until the game folder's files change (a write the resolver is
    // told of, another folder) or the next purge: actors ask for the same missing
    // pictures over and over, and each miss reads the folder again.
    bool IsExist(const char* name);
    void Unload(CCachedRes* res);
    // Every unlocked resource of the type of that extension (taken as given).
    void UnloadType(const char* extension);
    // Every unlocked resource idle for longer than kPurgeTime.
    void UnloadUnused();
    void UnloadAllUnlocked();
    // Every resource, locked or not.
    void UnloadAll();
    void LoadResNameTable();
    // The alias of a lower-cased name, or the name itself.
    std::string ResolveResName(const std::string& loweredName) const;
    // Writes the name of every cached resource, one a line.
    bool WriteResNames(const char* fileName) const;
    // Changes whenever a fetch by name might answer otherwise than before (an object
    // goes, failed names are forgotten, the aliases or types change), so a caller may
    // keep what Get gave while it stays the same.
    uint32_t Generation() const { return m_generation.load(std::memory_order_acquire); }

private:
    using Cache = std::map<PakName, std::unique_ptr<CCachedRes>>;

    bool MakePath(const char* name, std::string& lowered, int& type, std::string& path) const;
    std::string WithPrefix(int type, const std::string& lowered) const;
    void NoteFetchWithoutTypes();
    // The cached object of that path, its last-use time stamped; null on a miss.
    CCachedRes* FindCached(int type, const PakName& key);
    template <typename Pred>
    void Purge(Cache& cache, Pred pred);

    std::map<std::string, int> m_extMap;
    std::vector<std::string> m_prefixes;
    std::vector<CCachedRes*> m_prototypes;
    std::vector<Cache> m_caches;
    std::map<std::string, std::string> m_resNameTable;
    std::set<std::string> m_failedPaths;  // first path tried, as Get built it
    // Failed paths whose boxes have been shown: kept for the whole run, so a name asked
    // for again after a purge is tried again without a second box.
    std::set<std::string> m_reportedPaths;
    // Paths IsExist found missing, while the resolver's generation is m_missingGeneration.
    std::set<std::string> m_missingPaths;
    uint32_t m_missingGeneration = 0;
    bool m_saidNoTypes = false;
    mutable std::recursive_mutex m_lock;
    std::atomic<uint32_t> m_generation{0};
};

// The one resource manager, built on the first call.
CResMgr* GetResMgr();
