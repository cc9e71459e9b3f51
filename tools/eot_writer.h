// Writes embedded-font files (.eot) around TrueType data, for tests and the fuzz
// corpus: versions 0x00010000, 0x00020001 and 0x00020002, the XOR mask, root
// addresses, and the compressed flag (the data is then stored as given).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tol::tools {

inline constexpr uint32_t kEotVersion1 = 0x00010000;
inline constexpr uint32_t kEotVersion21 = 0x00020001;
inline constexpr uint32_t kEotVersion22 = 0x00020002;
inline constexpr uint32_t kEotFlagCompressed = 0x4;
inline constexpr uint32_t kEotFlagXorMasked = 0x10000000;

struct EotOptions {
    uint32_t version = kEotVersion21;
    uint32_t flags = 0;
    std::string familyName = "Test";
    std::string styleName = "Regular";
    std::string versionName = "Version 1.0";
    std::string fullName = "Test Regular";
    std::vector<std::string> rootUrls;  // ASCII; kept from version 0x00020001
    uint16_t magic = 0x504C;
};

std::vector<uint8_t> WriteEot(const std::vector<uint8_t>& fontData, const EotOptions& options = {});

// The bytes of a file, empty when it can't be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace tol::tools
