#include "platform/os/zip.h"

#include "platform/os/game_path.h"
#include "platform/os/process.h"
#include "platform/text/code_page.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tol::os {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

struct Entry {
    zip_uint64_t index = 0;
    std::string gamePath;
    bool directory = false;
};

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The entry's name as a game path would spell it: in the code page. A name the archive
// marks as UTF-8 (or that reads as nothing else) is converted; any other name is taken
// as the code-page bytes a Windows packer stored.
std::optional<std::string> EntryName(zip_t* archive, zip_uint64_t index) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw) return std::nullopt;
    std::string name = raw;
    const char* guessed = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    if (guessed && name == guessed && !IsAscii(name))
        name = text::FromUtf8(name, text::ResolveCodePage(PathCodePage()));
    return name;
}

// Every folder of host below its first `from` bytes (which exist), the last component
// too when it names a folder. A link in the way counts as a failure: nothing is ever
// written through one.
bool MakeFolders(const std::string& host, size_t from, bool lastIsFolder) {
    for (size_t i = from + 1; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '/') continue;
        if (i == host.size() && !lastIsFolder) break;
        const std::string prefix = host.substr(0, i);
        if (::mkdir(prefix.c_str(), 0755) == 0) continue;
        struct stat st {};
        if (errno != EEXIST || ::lstat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(fd, data + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// Reads every name first, so a refused name leaves the target untouched.
UnzipResult ListEntries(zip_t* archive, std::string_view target, std::vector<Entry>& entries) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return UnzipResult::BadArchive;
    uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const auto name = EntryName(archive, i);
        if (!name) return UnzipResult::BadArchive;
        const auto rel = NormalizeGamePath(*name);
        if (!rel) return UnzipResult::RefusedName;
        const bool directory = !name->empty() && (name->back() == '/' || name->back() == '\\');
        if (rel->empty()) {
            // "./" names the target itself; a file can't be the target.
            if (directory) continue;
            return UnzipResult::RefusedName;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, i, 0, &st) != 0) return UnzipResult::BadArchive;
        if (!directory && (st.valid & ZIP_STAT_SIZE)) {
            declared += std::min<uint64_t>(st.size, kMaxUnzipBytes + 1);
            if (declared > kMaxUnzipBytes) return UnzipResult::TooLarge;
        }
        entries.push_back(Entry{i, std::string(target) + "\\" + *rel, directory});
    }
    return UnzipResult::Ok;
}

UnzipResult WriteEntry(zip_t* archive, const Entry& entry, const std::string& host, uint64_t& written) {
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? UnzipResult::Ok : UnzipResult::WriteFailed;
    UnzipResult result = UnzipResult::Ok;
    EntryFile file(zip_fopen_index(archive, entry.index, 0));
    if (!file) result = UnzipResult::BadArchive;
    std::vector<char> buffer(file ? 64 * 1024 : 0);
    while (result == UnzipResult::Ok) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            result = UnzipResult::BadArchive;  // damaged data or a checksum that does not match
        } else if (written + static_cast<uint64_t>(n) > kMaxUnzipBytes) {
            result = UnzipResult::TooLarge;  // the sizes the archive declared were not true
        } else if (!WriteAll(fd, buffer.data(), static_cast<size_t>(n))) {
            result = UnzipResult::WriteFailed;
        } else {
            written += static_cast<uint64_t>(n);
        }
    }
    ::close(fd);
    if (result != UnzipResult::Ok) ::unlink(host.c_str());
    return result;
}

UnzipResult Extract(std::string_view archivePath, std::string_view target) {
    const auto archiveHost = ResolveGamePath(archivePath);
    if (!archiveHost || IsDirectory(*archiveHost)) return UnzipResult::NoArchive;
    const auto targetHost = ResolveGamePath(target);
    if (!targetHost || !IsDirectory(*targetHost)) return UnzipResult::NoTarget;

    int error = 0;
    Archive archive(zip_open(archiveHost->c_str(), ZIP_RDONLY, &error));
    if (!archive) return UnzipResult::BadArchive;
    std::vector<Entry> entries;
    if (const UnzipResult listed = ListEntries(archive.get(), target, entries); listed != UnzipResult::Ok)
        return listed;

    const std::string below = *targetHost + "/";
    uint64_t written = 0;
    for (const Entry& entry : entries) {
        const auto host = ResolveGamePathForWrite(entry.gamePath);
        // The names were checked; this guards the resolver's answer all the same.
        if (!host || host->compare(0, below.size(), below) != 0) return UnzipResult::RefusedName;
        if (!MakeFolders(*host, targetHost->size(), entry.directory)) return UnzipResult::WriteFailed;
        if (entry.directory) continue;
        if (const UnzipResult r = WriteEntry(archive.get(), entry, *host, written); r != UnzipResult::Ok) return r;
    }
    return UnzipResult::Ok;
}

}  // namespace

UnzipResult ExtractZip(std::string_view archive, std::string_view target) {
    const UnzipResult result = Extract(archive, target);
    // Folders and files were made behind the resolver's back.
    InvalidateGamePathCache();
    return result;
}

}  // namespace tol::os
