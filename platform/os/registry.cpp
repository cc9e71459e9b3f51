/*
 * Keeps two registry hives as maps in memory and as text files on disk. RegKey's methods reach the
 * maps through Fresh, which parses a file again when its stat data differs from the last load, and
 * through Modify, which edits a copy under a per-hive file lock and then swaps it in. Outside a
 * batch the file is written before memory changes; inside one the write waits for the outermost
 * RegistryBatch to end or for FlushRegistryBatches. g_mutex orders threads, while flock on a
 * ".lock" file orders processes. Lookups go by folded names, and the first spelling is kept beside
 * them for writing out.
 */
#include "platform/os/registry.h"
#include "platform/os/registry_text.h"

#include "platform/os/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tol::os {

namespace hive {

// Only A to Z change and no locale is consulted, so a name folds alike under every setting, and
// bytes of multibyte characters pass through untouched.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "\Software\\Tol\" -> "Software\Tol".
std::string NormalizeKeyPath(std::string_view path) {
    std::string out;
    size_t start = 0;
    // With <= an empty path, or one ending in a separator, gets one last pass with end == start,
    // which adds nothing. An empty path therefore normalises to "", the root's name.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        // Empty components are dropped: in "\Software\\Tol\" the pieces at 0, 10 and 14 have no
        // length, leaving "Software" and "Tol".
        if (end > start) {
            if (!out.empty()) out += '\\';
            out.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

namespace {

// Parse has no special case for this line: Word stops at the hyphen and yields "tolclient", which
// is no known kind, and no key is current yet, so the line is skipped.
constexpr const char* kHeader = "tolclient-registry 1";

// ---- text form: every name and string is quoted, with \\, \" and \xHH escapes,
// so any byte of a name stays inside the file and the line.

void AppendQuoted(std::string& out, std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    // The bytes are taken as unsigned because they index kHex: 0xE9 becomes \xe9, where a signed
    // char would give a negative index.
    for (unsigned char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Returns -1 for a character that is no hex digit; callers test for that before they combine two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A cursor over one line. Each read skips blanks and then consumes a token; a failed read may
// leave the cursor moved and the output partly filled, so the caller drops the line instead of
// trying another read. It holds only a view, so the text must outlive it.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_s(line) {}
    void SkipBlanks() {
        while (m_p < m_s.size() && (m_s[m_p] == ' ' || m_s[m_p] == '\t' || m_s[m_p] == '\r')) ++m_p;
    }
    // '\r' counts as a blank, so lines that end in CRLF still pass.
    bool AtEnd() {
        SkipBlanks();
        return m_p == m_s.size();
    }
    bool Word(std::string& out) {
        SkipBlanks();
        const size_t start = m_p;
        while (m_p < m_s.size() && m_s[m_p] >= 'a' && m_s[m_p] <= 'z') ++m_p;
        out.assign(m_s.substr(start, m_p - start));
        return !out.empty();
    }
    // True only once the closing quote is met; an unknown escape or a line that ends early fails.
    bool Quoted(std::string& out) {
        SkipBlanks();
        out.clear();
        if (m_p >= m_s.size() || m_s[m_p] != '"') return false;
        ++m_p;
        while (m_p < m_s.size()) {
            const char c = m_s[m_p++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_p >= m_s.size()) return false;
            const char e = m_s[m_p++];
            if (e == '\\' || e == '"') {
                out += e;
            } else if (e == 'x' && m_p + 1 < m_s.size() && HexDigit(m_s[m_p]) >= 0 && HexDigit(m_s[m_p + 1]) >= 0) {
                // Exactly two digits are taken: \x41 gives 4 * 16 + 1 = 65, 'A', and in \x411 the
                // last 1 is plain text.
                out += static_cast<char>(HexDigit(m_s[m_p]) * 16 + HexDigit(m_s[m_p + 1]));
                m_p += 2;
            } else {
                return false;
            }
        }
        return false;
    }
    bool Hex(std::vector<uint8_t>& out) {
        SkipBlanks();
        out.clear();
        if (m_p < m_s.size() && m_s[m_p] == '-') {  // an empty binary value
            ++m_p;
            return true;
        }
        while (m_p + 1 < m_s.size() && HexDigit(m_s[m_p]) >= 0 && HexDigit(m_s[m_p + 1]) >= 0) {
            out.push_back(static_cast<uint8_t>(HexDigit(m_s[m_p]) * 16 + HexDigit(m_s[m_p + 1])));
            m_p += 2;
        }
        // An odd digit is refused: "00112" yields 00 and 11, then stops on the 2, which is neither
        // a blank nor the end.
        return !out.empty() && (m_p == m_s.size() || m_s[m_p] == ' ' || m_s[m_p] == '\r');
    }
    bool Dword(uint32_t& out) {
        SkipBlanks();
        if (m_s.substr(m_p, 2) != "0x") return false;
        m_p += 2;
        uint64_t v = 0;
        size_t digits = 0;
        for (; m_p < m_s.size() && HexDigit(m_s[m_p]) >= 0; ++m_p, ++digits) v = v * 16 + HexDigit(m_s[m_p]);
        // The digits are counted because v may have wrapped on a long run; anything over eight
        // digits is refused before v is used.
        if (digits == 0 || digits > 8) return false;
        out = static_cast<uint32_t>(v);
        return true;
    }

private:
    std::string_view m_s;
    size_t m_p = 0;
};

}  // namespace

void AddKey(KeyMap& keys, const std::string& path) {
    // Every parent of the key is made too: a key is never without its parents.
    size_t pos = 0;
    // For "Software\Tol" the first pass adds "Software" and the second, where find gives npos, the
    // whole path.
    while (true) {
        pos = path.find('\\', pos);
        const std::string prefix = path.substr(0, pos);
        // try_emplace leaves a key that already exists alone, with its values and its first
        // spelling.
        auto [it, added] = keys.try_emplace(Fold(prefix));
        if (added) it->second.path = prefix;
        if (pos == std::string::npos) break;
        ++pos;
    }
}

KeyMap Parse(std::string_view text) {
    KeyMap keys;
    // The root is there even for empty text, so opening the empty path works on a hive that has no
    // file yet.
    keys.try_emplace("");
    // Points into a std::map, whose nodes stay put while later keys are inserted.
    Key* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        LineReader line(text.substr(start, end - start));
        start = end + 1;

        std::string kind, name;
        if (!line.Word(kind)) continue;
        if (kind == "key") {
            // Cleared before the name is read, so the values below a malformed key line are
            // dropped and do not land in the key before it.
            current = nullptr;
            if (!line.Quoted(name) || !line.AtEnd()) continue;
            const std::string path = NormalizeKeyPath(name);
            AddKey(keys, path);
            // AddKey has made the entry, so this finds it. A key listed twice gathers the values
            // of both places.
            current = &keys[Fold(path)];
            continue;
        }
        if (!current || !line.Quoted(name)) continue;
        RegValue v;
        if (kind == "dword") {
            uint32_t d = 0;
            if (!line.Dword(d)) continue;
            v.type = RegType::Dword;
            // Low byte first, whatever the machine: 0x00000400 is stored as 00 04 00 00.
            v.data = {uint8_t(d), uint8_t(d >> 8), uint8_t(d >> 16), uint8_t(d >> 24)};
        } else if (kind == "string") {
            std::string s;
            if (!line.Quoted(s)) continue;
            v.type = RegType::String;
            v.data.assign(s.begin(), s.end());
        } else if (kind == "binary") {
            if (!line.Hex(v.data)) continue;
            v.type = RegType::Binary;
        } else {
            continue;
        }
        // Anything left after the value voids the whole line.
        if (!line.AtEnd()) continue;
        // When a name is repeated within a key, the later line wins.
        current->values[Fold(name)] = Value{name, std::move(v)};
    }
    return keys;
}

// Both maps are sorted by folded name, so equal content is written in the same order, and a
// parent, being a prefix of its children, comes before them.
std::string Format(const KeyMap& keys) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = kHeader;
    out += '\n';
    for (const auto& [folded, key] : keys) {
        // The root is implied; it keeps values only when some were set on it.
        if (folded.empty() && key.values.empty()) continue;
        out += "key ";
        AppendQuoted(out, key.path);
        out += '\n';
        for (const auto& [vfold, v] : key.values) {
            const auto& d = v.value.data;
            switch (v.value.type) {
            case RegType::Dword: {
                char buf[16];
                // Reverses the split in Parse: 00 04 00 00 gives 0x00000400. DWORD data that is
                // not four bytes long is written as zero.
                const uint32_t x =
                    d.size() == 4 ? uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 24
                                  : 0;
                std::snprintf(buf, sizeof buf, "0x%08x", x);
                out += "dword ";
                AppendQuoted(out, v.name);
                out += ' ';
                out += buf;
                break;
            }
            case RegType::String:
                out += "string ";
                AppendQuoted(out, v.name);
                out += ' ';
                AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
                break;
            case RegType::Binary:
                out += "binary ";
                AppendQuoted(out, v.name);
                out += ' ';
                // An empty value needs a mark of its own, as Hex refuses a value with no digits.
                if (d.empty()) out += '-';
                for (uint8_t b : d) {
                    out += kHex[b >> 4];
                    out += kHex[b & 15];
                }
                break;
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace hive

namespace {

using hive::Fold;
using hive::Key;
using hive::KeyMap;
using hive::NormalizeKeyPath;
using hive::Value;

// Tells whether a hive file is still the one that was loaded. The inode takes part because a
// rename puts another file in place, possibly with the same size and time.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// stamp describes the file that keys was last read from or written to; during a batch keys may be
// ahead of it.
struct HiveState {
    bool loaded = false;
    std::string file;
    FileStamp stamp;
    KeyMap keys;
};

// Recursive because Create, SetValue and SetValues hold it while they call Modify, which locks it
// again.
std::recursive_mutex g_mutex;
// Slot 0 is LocalMachine and 1 is CurrentUser, the same numbering as in the batch arrays.
HiveState g_hives[2];

// A missing file gives the default stamp, and two of those compare equal, so an absent hive is not
// parsed again on each access.
FileStamp StampOf(const std::string& file) {
    FileStamp s;
    struct stat st {};
    if (stat(file.c_str(), &st) == 0) {
        s.exists = true;
        s.dev = st.st_dev;
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.mtime = st.st_mtim;
    }
    return s;
}

std::string HiveFile(Hive hive) { return SettingsFolder() + (hive == Hive::LocalMachine ? "/hklm.reg" : "/hkcu.reg"); }

bool ReadWholeFile(const std::string& file, std::string& out) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buf[65536];
    while (true) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A crash at any point leaves either the old file or the new one whole.
bool WriteHiveFile(const std::string& file, const std::string& data) {
    // The temporary file lies in the hive's own folder because rename replaces a file atomically
    // only within one file system. Its name is fixed, so two writers must not run at once; the
    // callers' file lock sees to that.
    const std::string tmp = file + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The data is synced before the rename; otherwise the new name could reach the disk ahead of
    // its content, and a crash would leave a short or empty hive.
    const bool ok = WriteAll(fd, data) && fsync(fd) == 0;
    // close stands first so that the descriptor is closed on each path; the rename runs only when
    // everything before it succeeded.
    if (close(fd) != 0 || !ok || rename(tmp.c_str(), file.c_str()) != 0) {
        unlink(tmp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a power loss. Its result is not
    // checked, as the new file is already in place.
    const std::string dir = file.substr(0, file.rfind('/'));
    const int dfd = open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

// A temporary file beside the hive is left by a write that was killed before its
// rename. Writes hold the file lock, so one found while the lock is free is stale;
// while someone holds it (this process's own write among them) it is left alone.
void DropStaleTemp(const std::string& file) {
    const int fd = open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // The lock must not be waited for: flock treats two opens of one file as rivals even within a
    // process, and Modify calls Fresh, and so this function, while holding the lock through
    // another descriptor. Waiting would hang there.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink((file + ".tmp").c_str());
    close(fd);
}

// Caller holds g_mutex.
HiveState& Fresh(Hive hive) {
    HiveState& h = g_hives[hive == Hive::LocalMachine ? 0 : 1];
    const std::string file = HiveFile(hive);
    // Taken before the read. If the file is replaced in between, the stored stamp is the older one
    // and the next call parses again; stamping after the read could hide that change.
    const FileStamp stamp = StampOf(file);
    // In a batch the file on disk stays as it was while others wait for the lock, so the stamp
    // still matches and the unsaved keys are kept.
    if (h.loaded && h.file == file && h.stamp == stamp) return h;
    if (!h.loaded || h.file != file) DropStaleTemp(file);
    std::string text;
    // A file that can't be opened counts as a hive with nothing but its root.
    h.keys = ReadWholeFile(file, text) ? hive::Parse(text) : hive::Parse("");
    h.file = file;
    h.stamp = stamp;
    h.loaded = true;
    return h;
}

// Serialises read-modify-write of one hive between processes.
class HiveFileLock {
public:
    explicit HiveFileLock(const std::string& file) {
        // The lock sits on a file of its own because each write replaces the hive: a lock on the
        // hive would stay with the old inode, and the next process would lock the new one at once.
        m_fd = open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~HiveFileLock() {
        // Closing the only descriptor also releases the flock.
        if (m_fd >= 0) close(m_fd);
    }
    HiveFileLock(const HiveFileLock&) = delete;
    HiveFileLock& operator=(const HiveFileLock&) = delete;

private:
    int m_fd = -1;
};

// The open batches, and per hive the lock taken at its first change in them and
// whether memory is ahead of the file. Guarded by g_mutex.
int g_batchDepth = 0;
// Modify must use these during a batch and not open a second HiveFileLock: that one would wait for
// the lock this process already holds.
std::unique_ptr<HiveFileLock> g_batchLocks[2];
bool g_batchDirty[2] = {false, false};

// Applies change to a copy of the hive and writes it; memory follows the file only
// when the write succeeded. change returns false to leave everything as it was.
// In a batch the write waits for the batch's end.
template <class F>
bool Modify(Hive hive, F change) {
    std::lock_guard lock(g_mutex);
    const size_t slot = hive == Hive::LocalMachine ? 0 : 1;
    if (g_batchDepth > 0) {
        // The lock first: the hive is then read as no other client can change it.
        if (!g_batchLocks[slot]) g_batchLocks[slot] = std::make_unique<HiveFileLock>(HiveFile(hive));
        HiveState& h = Fresh(hive);
        // change works on a copy, so one that gives up halfway leaves the live keys intact.
        KeyMap keys = h.keys;
        // The batch keeps the file lock even when the change is refused.
        if (!change(keys)) return false;
        h.keys = std::move(keys);
        g_batchDirty[slot] = true;
        return true;
    }
    // Locked before Fresh, so that whatever another process wrote while this one waited is read in
    // and not overwritten.
    HiveFileLock fileLock(HiveFile(hive));
    HiveState& h = Fresh(hive);
    KeyMap keys = h.keys;
    if (!change(keys)) return false;
    if (!WriteHiveFile(h.file, hive::Format(keys))) return false;
    h.keys = std::move(keys);
    // Records the file just written; without it the next access would take our own write for a
    // foreign one and parse it again.
    h.stamp = StampOf(h.file);
    return true;
}

// The caller holds g_mutex and passes a normalised path. The pointer leads into the live map, so
// it is good only until the next Fresh or Modify replaces the keys.
const Value* FindValue(Hive hive, const std::string& path, const std::string& name) {
    HiveState& h = Fresh(hive);
    auto k = h.keys.find(Fold(path));
    if (k == h.keys.end()) return nullptr;
    auto v = k->second.values.find(Fold(name));
    return v == k->second.values.end() ? nullptr : &v->second;
}

std::string HomeFolder() {
    // A HOME that is set but empty counts as unset, and the user's passwd entry is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string SettingsFolder() {
    std::string dir;
    if (const char* d = std::getenv("TOLCLIENT_CONFIG_DIR"); d && *d)
        dir = d;
    else if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        dir = std::string(x) + "/tolclient";
    else
        dir = HomeFolder() + "/.config/tolclient";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    static std::mutex s_madeMutex;
    static std::string s_made;
    std::lock_guard lock(s_madeMutex);
    // The environment is read on each call, so a changed variable moves the hives at the next
    // access. The folder is made once per path; a failed attempt is repeated on the next call, and
    // the path is returned either way.
    if (dir != s_made && MakeDirectories(dir)) s_made = dir;
    return dir;
}

// Only the depth changes here; a batch that changes nothing takes no file lock and writes nothing.
RegistryBatch::RegistryBatch() {
    std::lock_guard lock(g_mutex);
    ++g_batchDepth;
}

namespace {

// Caller holds g_mutex.
void WriteBatchedHive(size_t slot) {
    HiveState& h = g_hives[slot];
    if (g_batchDirty[slot]) {
        if (WriteHiveFile(h.file, hive::Format(h.keys)))
            h.stamp = StampOf(h.file);
        else
            h = HiveState{};  // memory follows the file: read it again
    }
    // Cleared after a failed write too, since the unsaved keys are gone by then; the next change
    // sets it again.
    g_batchDirty[slot] = false;
}

}  // namespace

RegistryBatch::~RegistryBatch() {
    std::lock_guard lock(g_mutex);
    if (--g_batchDepth > 0) return;
    for (size_t slot = 0; slot < 2; ++slot) {
        WriteBatchedHive(slot);
        // Released after the write, so a process waiting for the lock finds the finished file.
        g_batchLocks[slot].reset();
    }
}

// The batch locks stay held, so changes that follow in the same batch are still covered.
void FlushRegistryBatches() {
    std::lock_guard lock(g_mutex);
    if (g_batchDepth > 0)
        for (size_t slot = 0; slot < 2; ++slot) WriteBatchedHive(slot);
}

void ReloadRegistry() {
    std::lock_guard lock(g_mutex);
    for (HiveState& h : g_hives) h = HiveState{};
}

bool RegKey::Open(Hive hive, const std::string& path) {
    std::lock_guard lock(g_mutex);
    const std::string norm = NormalizeKeyPath(path);
    HiveState& h = Fresh(hive);
    auto it = h.keys.find(Fold(norm));
    if (it == h.keys.end()) return false;
    // Set only after the lookup succeeded, so a failed Open leaves the object on its former key.
    // It keeps the path and no pointer, which is why a reload of the hive can't leave it dangling.
    m_hive = hive;
    m_path = norm;
    m_open = true;
    return true;
}

bool RegKey::Create(Hive hive, const std::string& path) {
    const std::string norm = NormalizeKeyPath(path);
    std::lock_guard lock(g_mutex);
    // A key that exists already costs neither a file lock nor a rewrite.
    if (Fresh(hive).keys.count(Fold(norm)) == 0) {
        const bool made = Modify(hive, [&](KeyMap& keys) {
            hive::AddKey(keys, norm);
            return true;
        });
        if (!made) return false;
    }
    m_hive = hive;
    m_path = norm;
    m_open = true;
    return true;
}

std::optional<RegValue> RegKey::Query(const std::string& name) const {
    if (!m_open) return std::nullopt;
    std::lock_guard lock(g_mutex);
    const Value* v = FindValue(m_hive, m_path, name);
    if (!v) return std::nullopt;
    // Returns a copy, made while the mutex is still held.
    return v->value;
}

bool RegKey::QueryDword(const std::string& name, uint32_t& out) const {
    const auto v = Query(name);
    // Four bytes stored as Binary are accepted as well; a four-byte string is not.
    if (!v || v->data.size() != 4 || v->type == RegType::String) return false;
    out = uint32_t(v->data[0]) | uint32_t(v->data[1]) << 8 | uint32_t(v->data[2]) << 16 | uint32_t(v->data[3]) << 24;
    return true;
}

// With "OpenGL" stored, a maxBytes of 7 succeeds and 6 fails, as the terminator counts.
bool RegKey::QueryString(const std::string& name, std::string& out, size_t maxBytes) const {
    const auto v = Query(name);
    if (!v || v->type != RegType::String) return false;
    std::string s(v->data.begin(), v->data.end());
    s.resize(std::strlen(s.c_str()));  // a stored terminator ends the text
    // maxBytes is the caller's buffer, terminator included.
    if (s.size() + 1 > maxBytes) return false;
    out = std::move(s);
    return true;
}

bool RegKey::QueryBinary(const std::string& name, void* out, size_t size) const {
    const auto v = Query(name);
    // The size must match exactly, but the type is not looked at, so a DWORD can be read here as
    // its four bytes.
    if (!v || v->data.size() != size) return false;
    if (size) std::memcpy(out, v->data.data(), size);
    return true;
}

namespace {

bool SetValue(Hive hive, const std::string& path, const std::string& name, RegValue value) {
    std::lock_guard lock(g_mutex);
    // Setting what is already there costs no rewrite.
    const Value* cur = FindValue(hive, path, name);
    // The type is compared too: the same four bytes as Binary and as DWORD are different values.
    if (cur && cur->value.type == value.type && cur->value.data == value.data) return true;
    return Modify(hive, [&](KeyMap& keys) {
        // A key deleted since it was opened takes no values: the write fails.
        auto k = keys.find(Fold(path));
        if (k == keys.end()) return false;
        // The first spelling stays: setting "width" where "WIDTH" exists changes the data and
        // keeps the name "WIDTH".
        auto [it, added] = k->second.values.try_emplace(Fold(name));
        if (added) it->second.name = name;
        it->second.value = std::move(value);
        return true;
    });
}

}  // namespace

bool RegKey::SetValues(const std::vector<std::pair<std::string, RegValue>>& values) {
    if (!m_open) return false;
    std::lock_guard lock(g_mutex);
    bool changes = false;
    // The scan stops at the first difference, since Modify then applies the whole list anyway. An
    // empty list, or one that matches throughout, succeeds without a write.
    for (const auto& [name, value] : values) {
        const Value* cur = FindValue(m_hive, m_path, name);
        if (!cur || cur->value.type != value.type || cur->value.data != value.data) {
            changes = true;
            break;
        }
    }
    if (!changes) return true;
    return Modify(m_hive, [&](KeyMap& keys) {
        auto k = keys.find(Fold(m_path));
        if (k == keys.end()) return false;
        // When the list names a value twice, the later entry wins.
        for (const auto& [name, value] : values) {
            auto [it, added] = k->second.values.try_emplace(Fold(name));
            if (added) it->second.name = name;
            it->second.value = value;
        }
        return true;
    });
}

bool RegKey::SetDword(const std::string& name, uint32_t v) {
    if (!m_open) return false;
    return SetValue(m_hive, m_path, name, DwordValue(v));
}

bool RegKey::SetString(const std::string& name, const std::string& v) {
    if (!m_open) return false;
    return SetValue(m_hive, m_path, name, {RegType::String, std::vector<uint8_t>(v.begin(), v.end())});
}

bool RegKey::SetBinary(const std::string& name, const void* data, size_t size) {
    // A null pointer is accepted only with size 0, which stores an empty value.
    if (!m_open || (size && !data)) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    return SetValue(m_hive, m_path, name, {RegType::Binary, std::vector<uint8_t>(p, p + size)});
}

bool RegKey::DeleteValue(const std::string& name) {
    if (!m_open) return false;
    return Modify(m_hive, [&](KeyMap& keys) {
        auto k = keys.find(Fold(m_path));
        // A value that isn't there makes the change return false, so nothing is rewritten and the
        // caller gets false.
        return k != keys.end() && k->second.values.erase(Fold(name)) > 0;
    });
}

bool RegDeleteTree(Hive hive, const std::string& path) {
    const std::string folded = Fold(NormalizeKeyPath(path));
    return Modify(hive, [&](KeyMap& keys) {
        auto it = keys.find(folded);
        if (it == keys.end()) return false;
        if (folded.empty()) {
            // Deleting the empty path empties the hive, but the root entry goes back in because
            // lookups expect it.
            keys.clear();
            keys.try_emplace("");
            return true;
        }
        // The separator limits the match to real children: deleting "software\tol" takes
        // "software\tol\a" and spares "software\tolkit".
        const std::string prefix = folded + '\\';
        keys.erase(it);
        // The children lie together in the sorted map but not always right after their parent:
        // "software\tol 2" sorts between "software\tol" and "software\tol\a", as a blank is below
        // a backslash. Hence the fresh lower_bound instead of walking on from the erased key.
        for (auto c = keys.lower_bound(prefix); c != keys.end() && c->first.compare(0, prefix.size(), prefix) == 0;)
            c = keys.erase(c);
        return true;
    });
}

}  // namespace tol::os
