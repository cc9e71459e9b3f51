// Registry stand-in: one text file per hive under the settings folder
// ($TOLCLIENT_CONFIG_DIR, else $XDG_CONFIG_HOME/tolclient, else ~/.config/tolclient).
// ("hklm.reg", "hkcu.reg"). Key and value names compare without regard to ASCII case;
// a key name never becomes a host path. Every change rewrites the hive by
// write-temp-then-rename, under a lock shared with other clients; a hive that another
// process changed is read again. Safe to use from several threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tol::os {

enum class Hive { LocalMachine, CurrentUser };

enum class RegType : uint32_t { String = 1, Binary = 3, Dword = 4 };

struct RegValue {
    RegType type = RegType::Dword;
    std::vector<uint8_t> data;  // DWORD: 4 bytes little-endian; string: bytes without NUL
};

// A DWORD value as it is stored (4 bytes, little-endian).
inline RegValue DwordValue(uint32_t v) {
    return {RegType::Dword, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}};
}

class RegKey {
public:
    // Opens an existing key; false when it does not exist.
    bool Open(Hive hive, const std::string& path);
    // Opens the key, creating it (and its parents) when missing.
    bool Create(Hive hive, const std::string& path);
    bool IsOpen() const { return m_open; }
    void Close() { m_open = false; }

    // Reads leave the caller's variable alone when the value is missing or of
    // another size than asked.
    bool QueryDword(const std::string& name, uint32_t& out) const;
    bool QueryString(const std::string& name, std::string& out, size_t maxBytes = 4096) const;
    bool QueryBinary(const std::string& name, void* out, size_t size) const;
    std::optional<RegValue> Query(const std::string& name) const;

    bool SetDword(const std::string& name, uint32_t v);
    bool SetString(const std::string& name, const std::string& v);
    bool SetBinary(const std::string& name, const void* data, size_t size);
    bool DeleteValue(const std::string& name);

    // Sets many values with one rewrite of the hive (a rewrite is fsynced, so a few
    // thousand single sets would take seconds). All or nothing.
    bool SetValues(const std::vector<std::pair<std::string, RegValue>>& values);

private:
    Hive m_hive = Hive::LocalMachine;
    std::string m_path;
    bool m_open = false;
};

// While one lives, changes to the hives are kept in memory (reads see them) and each
// changed hive is written once when the outermost batch ends: the saves at exit touch
// the same hive a few times, each a synced rewrite. The hive's file lock is held from
// the first change to the end, so another client waits rather than losing its write
// or ours. A change in a batch whose final write fails is lost.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
};

// Writes now what the open batches hold, for a process that ends without closing them
// (its display lost in the middle of its exit saves); the batches stay open and write
// only what changes after this.
void FlushRegistryBatches();

// Deletes a key and everything below it.
bool RegDeleteTree(Hive hive, const std::string& path);

// The settings folder (created on first use).
std::string SettingsFolder();
// Drops the in-memory copy of the hives so the next access re-reads the files.
void ReloadRegistry();

}  // namespace tol::os
