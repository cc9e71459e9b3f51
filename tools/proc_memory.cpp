#include "tools/proc_memory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tol::tools {

namespace {

enum class Kind { Other, Heap, Anonymous };

// A mapping's header: "start-end perms offset device inode [path]". The path is what
// follows the inode after spaces; it may itself hold spaces.
Kind KindOfHeader(std::string_view line) {
    size_t at = 0;
    for (int field = 0; field < 5; ++field) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return Kind::Anonymous;
        at = line.find(' ', at);
        if (at == std::string_view::npos) return Kind::Anonymous;
    }
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return Kind::Anonymous;
    const std::string_view path = line.substr(at);
    if (path == "[heap]") return Kind::Heap;
    // A mapping its owner named (prctl) and the main thread's stack are memory of no
    // file too; the kernel's own pages ([vdso], [vvar]) are not the process's.
    if (path.substr(0, 6) == "[anon:" || path == "[stack]") return Kind::Anonymous;
    return Kind::Other;
}

// The first word ends in ':' on a field line ("Rss:   12 kB"), never on a header,
// whose first word is the address range.
bool IsFieldLine(std::string_view line) {
    const size_t end = line.find(' ');
    const std::string_view first = line.substr(0, end);
    return !first.empty() && first.back() == ':';
}

// A size the kernel could write; what lies past it is no size of this machine.
constexpr long kLargestKb = 1L << 40;

long FieldKb(std::string_view line) {
    const size_t colon = line.find(':');
    const std::string rest(line.substr(colon + 1));
    return std::clamp(std::strtol(rest.c_str(), nullptr, 10), 0L, kLargestKb);
}

void Add(long& sum, long kb) { sum = std::min(sum + kb, kLargestKb * 1024); }

}  // namespace

std::optional<PrivateMemory> ParseSmapsPrivate(std::string_view smaps) {
    PrivateMemory out;
    Kind kind = Kind::Other;
    bool any = false;
    while (!smaps.empty()) {
        const size_t nl = smaps.find('\n');
        const std::string_view line = smaps.substr(0, nl);
        smaps = nl == std::string_view::npos ? std::string_view() : smaps.substr(nl + 1);
        if (line.empty()) continue;
        if (!IsFieldLine(line)) {
            kind = KindOfHeader(line);
            any = true;
            continue;
        }
        if (kind == Kind::Other) continue;
        if (line.substr(0, 14) != "Private_Clean:" && line.substr(0, 14) != "Private_Dirty:") continue;
        Add(kind == Kind::Heap ? out.heapKb : out.anonymousKb, FieldKb(line));
    }
    if (!any) return std::nullopt;
    return out;
}

std::optional<PrivateMemory> ReadPrivateMemory(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return ParseSmapsPrivate(text.str());
}

}  // namespace tol::tools
