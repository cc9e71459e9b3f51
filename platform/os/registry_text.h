// The text form of one registry hive file, as the registry stand-in reads and writes
// it. Kept apart so the parser of this outside file can be tested and fuzzed alone.
//
//   tolclient-registry 1
//   key "Software\Vendor\Client"
//   dword "WIDTH" 0x00000400
//   string "DEVICENAME" "OpenGL"
//   binary "GUIDDEVICE" 00112233...     ("-" for an empty value)
//
// Names and strings are quoted with \\, \" and \xHH escapes. Lines that do not parse
// are skipped; the rest of the hive still loads.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/os/registry.h"

namespace tol::os::hive {

struct Value {
    std::string name;  // as first written
    RegValue value;
};

struct Key {
    std::string path;                     // as first written, components joined by '\'
    std::map<std::string, Value> values;  // by folded name
};

using KeyMap = std::map<std::string, Key>;  // by folded path; "" is the hive's root

// ASCII letters folded to lower case: names compare without regard to case.
std::string Fold(std::string_view s);
// "\Software\\Tol\" -> "Software\Tol".
std::string NormalizeKeyPath(std::string_view path);
// Adds the key and every parent of it.
void AddKey(KeyMap& keys, const std::string& path);

KeyMap Parse(std::string_view text);
std::string Format(const KeyMap& keys);

}  // namespace tol::os::hive
