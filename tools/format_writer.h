// Writers of model definition (.rma), layer priority (.imf), effect animation (.str)
// and ground attribute (.gat) files for fixtures. Each writes what it is given in the
// file's layout; declared counts can be set apart from the records written, to make
// files that lie about their contents.
#pragma once

#include "resource/attr_res.h"
#include "resource/ezeffect_res.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tol::tools {

// One line of a .rma file: the key and its arguments, an argument holding a blank in
// double quotes.
struct RmaLine {
    std::string key;
    std::vector<std::string> args;
};
RmaLine RmaModel(const std::string& rsxName);
// "#action" n c a b and the further values: third value c, first a, second b.
RmaLine RmaAction(int n, int c, int a, int b, const std::vector<int>& further = {});
// Lines end with "\r\n", as the editors of the game's data wrote them.
std::string WriteRma(const std::vector<RmaLine>& lines);

struct ImfMotion {
    int32_t priority = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct ImfLayer {
    std::vector<std::vector<ImfMotion>> actions;
    std::optional<int32_t> declaredActions;
    // Motion counts per action, where they differ from the motions written.
    std::vector<std::optional<int32_t>> declaredMotions;
};

struct ImfFile {
    float version = 1.02f;
    int32_t unused = 0;
    std::vector<ImfLayer> layers;
    std::optional<int32_t> declaredHighestLayer;  // otherwise layers.size() - 1
};

std::vector<uint8_t> WriteImf(const ImfFile& imf);

struct StrFileLayer {
    std::vector<std::string> textures;  // 128-byte fields
    std::vector<StrKeyFrame> keys;
    std::optional<int32_t> declaredTextures;
    std::optional<int32_t> declaredKeys;
};

struct StrFile {
    uint8_t signature[4] = {'S', 'T', 'R', 'M'};
    int32_t version = CEZeffectRes::kVersion;
    int32_t fps = 60;      // file offset 8
    int32_t maxKey = 100;  // file offset 12
    std::vector<StrFileLayer> layers;
    std::optional<int32_t> declaredLayers;
};

std::vector<uint8_t> WriteStr(const StrFile& str);

struct GatFile {
    std::string magic = "QXAT";
    uint8_t major = 1;
    uint8_t minor = 2;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<CAttrCell> cells;  // row by row; written as given
};

std::vector<uint8_t> WriteGat(const GatFile& gat);
// A size x size ground where every cell can be walked, at height 0.
std::vector<uint8_t> WriteFlatGat(int size);

}  // namespace tol::tools
