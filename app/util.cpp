/*
 * Gathers helpers for number and text conversion, file listing, folder creation and removal,
 * registry values and the operator list. Folder functions take game paths, resolve them to host
 * paths through tol::os, and invalidate the path cache after a change so that later lookups see
 * it. CRegistryKey wraps a tol::os key and converts between its stored values and the caller's raw
 * buffers. LoadOperatorAidList fills g_operatorAidList, which IsOperatorAid searches, so loading
 * has to come first.
 */
#include "app/util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "app/globals.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "platform/os/process.h"

namespace fs = std::filesystem;

std::vector<uint32_t> g_operatorAidList;

std::string FormatNumberWithCommas(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    const char* p = digits;
    std::string out;
    // The sign is copied ahead of the loop so that it does not count as a digit in the grouping.
    if (*p == '-') out.push_back(*p++);
    size_t n = std::strlen(p);
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 has n = 7 and
        // gets commas at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(p[i]);
    }
    return out;
}

// Text that does not fit is cut to size - 1 characters and still terminated. A null buffer or size
// 0 writes nothing.
char* FormatNumberWithCommas(int value, char* buffer, size_t size) {
    if (!buffer || size == 0) return buffer;
    std::snprintf(buffer, size, "%s", FormatNumberWithCommas(value).c_str());
    return buffer;
}

int ParseCommaNumber(const char* text) {
    if (!text) return 0;
    // Up to three characters go to atoi as they are, so "-12" keeps its sign. Longer text loses
    // commas and minus signs below.
    if (std::strlen(text) < 4) return std::atoi(text);
    char kept[10];
    size_t n = 0;
    // At most nine characters are kept, so the number always fits an int and kept has room for the
    // terminator. "12,345" becomes 12345.
    for (const char* p = text; *p && n < 9; ++p) {
        if (*p == ',' || *p == '-') continue;
        kept[n++] = *p;
    }
    kept[n] = '\0';
    return std::atoi(kept);
}

int HexToInt(const char* text) {
    if (!text) return 0;
    size_t len = std::strlen(text);
    uint32_t value = 0;
    // Reads from the last digit back and stops before the first two characters, taken as a "0x"
    // prefix without a check. "0x1F" gives 15 + (1 << 4) = 31; text of two characters or fewer
    // gives 0. A character that is no hex digit adds nothing but still takes up a position.
    for (size_t i = len, pos = 0; i > 2; --i, ++pos) {
        char c = text[i - 1];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            continue;
        // Digits above the eighth do not fit 32 bits.
        if (pos < 8) value |= digit << (4 * pos);
    }
    return static_cast<int>(value);
}

const char* FindLastChar(const char* text, char ch) { return text ? std::strrchr(text, ch) : nullptr; }

// Formats into a local buffer first, so an argument may point into out itself. Results are cut at
// 4095 characters, and a formatting error gives an empty string.
void FormatString(std::string& out, const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) buffer[0] = '\0';
    out = buffer;
}

namespace {
template <typename Change>
void ChangeCase(std::string& text, Change change) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The second byte of a pair can have the value of an ASCII letter: in 0x83 0x41 the 0x41
        // must stay, or the character would turn into another one.
        if (c == 0 || c >= 0x80) {
            ++i;  // the second byte of a double-byte character
            continue;
        }
        text[i] = static_cast<char>(change(c));
    }
}
}  // namespace

void MakeLowerString(std::string& text) {
    ChangeCase(text, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
}

void MakeUpperString(std::string& text) {
    ChangeCase(text, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
}

void MakeLowerStringList(std::vector<std::string>& texts) {
    for (auto& t : texts) MakeLowerString(t);
}

void MakeUpperStringList(std::vector<std::string>& texts) {
    for (auto& t : texts) MakeUpperString(t);
}

namespace {
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The system's file patterns: '*' any run, '?' one character, letters in any case.
bool MatchPattern(const char* pat, const char* name) {
    // star remembers the latest '*' and resume the place in name where its run currently ends.
    // Going back to the latest one is enough; earlier ones never need another try.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pat == '*') {
            star = pat++;
            resume = name;
        } else if (*pat == '?' || (*pat && FoldCase(*pat) == FoldCase(*name))) {
            ++pat;
            ++name;
        } else if (star) {
            // Lets the '*' take one more character and tries again behind it. With "*ab" and
            // "aab", 'b' fails on the second 'a', resume moves to 1, and the rest then matches.
            pat = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pat == '*') ++pat;
    return *pat == '\0';
}

// An empty folder means the game folder itself, which lets ListFiles take a bare pattern.
std::optional<std::string> ResolveFolder(const std::string& folder) {
    if (folder.empty()) return tol::os::GameFolder();
    return tol::os::ResolveGamePath(folder);
}

void RemoveHostTree(const fs::path& dir) {
    std::error_code ec;
    // Entries are collected before the first removal, so the folder does not change while it is
    // being iterated. Failed removals are ignored; the closing rmdir then leaves a folder that is
    // not empty in place.
    std::vector<fs::path> files, folders;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A link to a folder is removed as a link; what it points at stays.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            folders.push_back(it->path());
        else
            files.push_back(it->path());
    }
    for (const auto& f : files) {
        ::chmod(f.c_str(), S_IRUSR | S_IWUSR);
        ::unlink(f.c_str());
    }
    for (const auto& d : folders) RemoveHostTree(d);
    ::rmdir(dir.c_str());
}
}  // namespace

void ListFiles(std::vector<std::string>& out, const std::string& folder, const std::string& pattern) {
    // Folder and pattern are joined as they are and split at the last separator, so folder needs
    // its trailing one: "data\" with "*.txt" lists data, but "data" with "*.txt" looks in the game
    // folder for "data*.txt".
    std::string full = folder + pattern;
    size_t cut = full.find_last_of("\\/");
    std::string dir = cut == std::string::npos ? std::string() : full.substr(0, cut);
    std::string pat = cut == std::string::npos ? full : full.substr(cut + 1);
    if (pat == "*.*") pat = "*";  // the system's "*.*" matches names without a dot too
    auto host = ResolveFolder(dir);
    // A folder that cannot be resolved adds nothing and leaves out as it was.
    if (!host) return;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (MatchPattern(pat.c_str(), name.c_str())) names.push_back(name);
    }
    std::sort(names.begin(), names.end());  // a stable order, as the system's file system gives
    // Appended behind what out already held; only the new names are sorted among themselves. Names
    // of subfolders that match are included.
    out.insert(out.end(), names.begin(), names.end());
}

void RemoveDirectoryTree(const std::string& folder) {
    auto host = tol::os::ResolveGamePath(folder);
    if (!host || !tol::os::IsDirectory(*host)) return;
    RemoveHostTree(*host);
    tol::os::InvalidateGamePathCache();
}

bool MakeDirectoryPath(const std::string& path) {
    if (path.empty()) return false;
    bool ok = true;
    // Runs one step past the last character so that the final piece is made without a trailing
    // separator: "a\b" makes "a" at i = 1 and "a\b" at i = 3. Folders made before a failure stay.
    for (size_t i = 0; i <= path.size() && ok; ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
        if (i == 0) continue;
        std::string prefix = path.substr(0, i);
        auto host = tol::os::ResolveGamePathForWrite(prefix);
        if (!host) {
            ok = false;
        } else if (!tol::os::FileExists(*host) && !tol::os::IsDirectory(*host)) {
            ok = ::mkdir(host->c_str(), 0777) == 0;
            // Later prefixes must see the folder just made.
            if (ok) tol::os::InvalidateGamePathCache();
        }
    }
    return ok;
}

int32_t Time32() {
    // timeGetTime counts milliseconds, hence the division: both branches return seconds.
    if (tol::os::IsFakeClock()) return static_cast<int32_t>(tol::os::timeGetTime() / 1000);
    return static_cast<int32_t>(std::time(nullptr));
}

bool CRegistryKey::Open(tol::os::Hive root, const std::string& subKey) { return m_key.Open(root, subKey); }

bool CRegistryKey::Create(tol::os::Hive root, const std::string& subKey) { return m_key.Create(root, subKey); }

bool CRegistryKey::SetValue(const std::string& name, tol::os::RegType type, const void* data, size_t size) {
    if (!m_key.IsOpen()) return false;
    switch (type) {
    case tol::os::RegType::Dword: {
        // A Dword must come as exactly four bytes; memcpy reads them whatever the alignment of
        // data.
        if (size != 4 || !data) return false;
        uint32_t v;
        std::memcpy(&v, data, 4);
        return m_key.SetDword(name, v);
    }
    case tol::os::RegType::String: {
        const char* p = static_cast<const char*>(data);
        // Stops at the first zero byte or at size, so "abc" is stored the same with size 3 or 4.
        // Null data stores an empty string.
        size_t n = p ? strnlen(p, size) : 0;
        return m_key.SetString(name, std::string(p ? p : "", n));
    }
    case tol::os::RegType::Binary: return m_key.SetBinary(name, data, size);
    }
    return false;
}

bool CRegistryKey::GetValueSize(const std::string& name, size_t& size) const {
    if (!m_key.IsOpen()) return false;
    auto v = m_key.Query(name);
    if (!v) return false;
    // Stored strings carry no terminator, but GetValue writes one, so "abc" reports 4.
    size = v->data.size() + (v->type == tol::os::RegType::String ? 1 : 0);
    return true;
}

bool CRegistryKey::GetValue(const std::string& name, tol::os::RegType type, void* data, size_t& size) const {
    if (!m_key.IsOpen()) return false;
    auto v = m_key.Query(name);
    if (!v) return false;
    bool isString = v->type == tol::os::RegType::String;
    size_t need = v->data.size() + (isString ? 1 : 0);  // strings come with their terminator
    // Reports the needed size on failure, so a caller can pass null data first, then allocate and
    // call again.
    if (need > size || !data) {
        size = need;
        return false;
    }
    if (!v->data.empty()) std::memcpy(data, v->data.data(), v->data.size());
    if (isString) static_cast<char*>(data)[v->data.size()] = '\0';
    size = need;
    // With another type the data and size are still filled in, but the result is false.
    return v->type == type;
}

bool IsOperatorAid(uint32_t aid) {
    if (g_serviceType != ServiceType::Korea) return false;
    return std::find(g_operatorAidList.begin(), g_operatorAidList.end(), aid) != g_operatorAidList.end();
}

void LoadOperatorAidList() {
    // Emptied first, so a missing key or value leaves no operators from an earlier load.
    g_operatorAidList.clear();
    tol::os::RegKey key;
    std::string text;
    if (!key.Open(tol::os::Hive::CurrentUser, kOperatorAidRegKey) || !key.QueryString(kOperatorAidValue, text)) return;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find_first_of(", \t", pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        // Empty words arise between neighbouring separators, as in "12, 34". The limit of ten
        // digits keeps strtoull from overflowing, and the test below drops values above 32 bits,
        // such as 4294967296.
        if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 10) continue;
        const unsigned long long id = std::strtoull(word.c_str(), nullptr, 10);
        if (id <= UINT32_MAX) g_operatorAidList.push_back(static_cast<uint32_t>(id));
    }
}

// Inserts text without using format as a printf format, so other specifiers are copied unchanged
// and a '%' inside text has no effect. "100%% %s %s" with "x" gives "100% x %s": only the first
// "%s" is filled.
std::string FillTextArg(const std::string& format, const std::string& text) {
    std::string out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && !used) {
                out += text;
                used = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
