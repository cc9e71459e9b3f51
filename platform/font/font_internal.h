// Private to platform/font: where a face comes from, and the lookups the three
// sources of this module (drawing, installed families, embedded fonts) share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tol::font::detail {

// A face to open: a file of the host, or bytes an embedded font brought.
struct FaceSource {
    std::string path;
    int index = 0;
    std::shared_ptr<const std::vector<uint8_t>> data;
    std::string family;     // the name the font reports as its family
    bool boldFace = false;  // the face itself is bold (no widening needed)
};

std::string AsciiLower(std::string_view s);
bool SameFamilyName(std::string_view a, std::string_view b);

// Embedded fonts (embed.cpp).
std::optional<FaceSource> FindEmbedded(std::string_view family);

// Installed fonts (face_map.cpp): a face map entry or an installed family of the
// name; the face the layer picks for a charset; a face holding a character.
std::optional<FaceSource> FindInstalled(std::string_view name, int charset, bool bold);
std::optional<FaceSource> DefaultFace(int charset, bool bold);
std::optional<FaceSource> FaceWithChar(char32_t c, bool bold);

// FreeType opens the bytes as a font (font.cpp).
bool IsFontData(const std::vector<uint8_t>& data);

}  // namespace tol::font::detail
