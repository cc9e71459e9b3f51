// A registry hive file: whatever it holds, what loads writes back to a file that
// loads to the same keys and values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/registry_text.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Compares folded keys, spelled names, types and data. Sizes are compared before each walk, so the
// second iterator cannot run past its end.
bool Same(const tol::os::hive::KeyMap& a, const tol::os::hive::KeyMap& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.path != ib->second.path) return false;
        const auto& va = ia->second.values;
        const auto& vb = ib->second.values;
        if (va.size() != vb.size()) return false;
        for (auto ja = va.begin(), jb = vb.begin(); ja != va.end(); ++ja, ++jb) {
            if (ja->first != jb->first || ja->second.name != jb->second.name) return false;
            if (ja->second.value.type != jb->second.value.type || ja->second.value.data != jb->second.value.data)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tol::os::hive;
    const KeyMap keys = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Even an empty input must yield the entry with the empty path.
    Check(keys.count("") == 1);
    for (const auto& [folded, key] : keys) {
        Check(folded == Fold(key.path));
        // Stored paths are already normalized, so normalizing one again must change nothing.
        Check(key.path == NormalizeKeyPath(key.path));
        for (const auto& [vfold, v] : key.values) {
            Check(vfold == Fold(v.name));
            // A Dword must carry exactly 4 data bytes, whatever the text held.
            if (v.value.type == tol::os::RegType::Dword) Check(v.value.data.size() == 4);
        }
    }
    const std::string text = Format(keys);
    const KeyMap again = Parse(text);
    Check(Same(keys, again));
    // Same compares the parsed maps; this compares the text itself, so a second save must give the
    // same bytes as the first.
    Check(Format(again) == text);
    return 0;
}
