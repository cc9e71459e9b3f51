// Writers of ground mesh (.gnd) and world (.rsw) files for fixtures, and of a small
// login map. Each writes what it is given in the layout of its version; declared
// counts can be set apart from the records written, to make files that lie.
#pragma once

#include "resource/gnd_res.h"
#include "tools/format_writer.h"
#include "tools/model_writer.h"
#include "resource/world_res.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tol::tools {

using Lightmap = std::array<uint8_t, CGndRes::kLightmapSize>;
using LightmapBlock = std::array<uint8_t, CGndRes::kBlockSize>;
using LightmapIndex = std::array<int32_t, 4>;

struct GndFile {
    uint8_t major = 1;
    uint8_t minor = 7;
    int32_t width = 0;
    int32_t height = 0;
    float zoom = 10.0f;
    std::vector<std::string> textures;  // each cut to fit its slot
    int32_t nameLength = 80;
    // Version 1.7 writes them whole. Later versions pack each into four new blocks
    // (intensity, red, green, blue), unless the index records and blocks are given.
    std::vector<Lightmap> lightmaps;
    std::optional<std::vector<LightmapIndex>> indexRecords;
    std::optional<std::vector<LightmapBlock>> blocks;
    int32_t lightmapWords[3] = {8, 8, 1};  // read and not used
    std::vector<GndSurface> surfaces;
    std::vector<GndCell> cells;  // row by row, written as given
    std::optional<int32_t> declaredTextures;
    std::optional<int32_t> declaredLightmaps;
    std::optional<int32_t> declaredBlocks;
    std::optional<int32_t> declaredSurfaces;
};

std::vector<uint8_t> WriteGnd(const GndFile& gnd);

// A block of 64 samples: the top five bits of each, most significant bit first.
LightmapBlock PackBlock(const std::array<uint8_t, 64>& samples);
// The four blocks of a lightmap record; blocks hold the texels column by column.
std::array<LightmapBlock, 4> LightmapToBlocks(const Lightmap& lightmap);

struct RswObject {
    int32_t type = C3dWorldRes::kModel;
    WorldModelInfo model;
    WorldSoundInfo sound;
    WorldEffectInfo effect;
    std::vector<uint8_t> light = std::vector<uint8_t>(C3dWorldRes::kLightRecordSize, 0x4C);
};

RswObject ModelObject(const WorldModelInfo& model);
RswObject SoundObject(const WorldSoundInfo& sound);
RswObject EffectObject(const WorldEffectInfo& effect);
RswObject LightObject();

struct RswFile {
    uint8_t major = 2;
    uint8_t minor = 1;
    std::string firstName = "ini";
    std::string gndFile;
    std::string attrFile;  // 1.4 and later
    std::string keptName;
    float waterLevel = 0.0f;  // 1.3 and later
    int32_t waterType = 0;    // 1.8 and later, with the next three
    float waveHeight = 1.0f;
    float waveSpeed = 2.0f;
    float wavePitch = 50.0f;
    int32_t waterTexturePeriod = 3;  // 1.9 and later
    int32_t lightLongitude = 45;     // 1.5 and later, with the colours
    int32_t lightLatitude = 45;
    vector3d diffuse{1.0f, 1.0f, 1.0f};
    vector3d ambient{0.3f, 0.3f, 0.3f};
    uint32_t ignoredWord = 0xDEADBEEF;                 // 1.7 and later
    int32_t groundBounds[4] = {-500, 500, -500, 500};  // 1.6 and later
    std::vector<RswObject> objects;
    std::optional<int32_t> declaredObjects;
    // Written in version 2.1 only, as given (MakeQuadTree gives a whole tree).
    std::vector<float> quadTree;
};

std::vector<uint8_t> WriteRsw(const RswFile& rsw);

// The 1365 nodes of a complete tree over a box, twelve floats each in pre-order:
// maximum, minimum, half extents, centre (x, y, z each).
std::vector<float> MakeQuadTree(float minX, float maxX, float minY, float maxY, float minZ, float maxZ);

// The login map: "login.gnd" (4 x 4 cells, one texture, lit by lightmaps), its
// texture under "texture\" and "login.rsw" (version 2.1) naming them and "login.gat",
// written into a host "data" folder. The attribute file is not written here.
GndFile LoginGround();
RswFile LoginWorld();
bool WriteLoginMap(const std::string& dataFolder);

// The demo map "demo.rsw": a 16 x 16 ground of zoom 10 in four textured quarters (one
// flat colour each, DemoGroundColour), lit by lightmaps, with a sunken pond under the
// water level and walls around it; its attribute grid "demo.gat" (the pond blocked);
// three textured boxes ("demo_box.rsm") and an effect and a sound source. The light
// falls straight down (0, 1, 0) in white, so a flat cell shows its texture's colour.
inline constexpr int kDemoMapSize = 16;
inline constexpr float kDemoMapZoom = 10.0f;
inline constexpr float kDemoWaterLevel = 4.0f;
inline constexpr float kDemoPondDepth = 8.0f;  // below the flat ground (y grows downward)
// The quarter textures: 0 (low x, low z), 1 (high x, low z), 2 (low x, high z), 3.
uint32_t DemoGroundColour(int texture);
// The texture a ground cell's top uses.
int DemoCellTexture(int x, int y);
// Cells of the pond: columns and rows 2..4 and 10..12.
bool IsDemoPondCell(int x, int y);
GndFile DemoGround();
GatFile DemoAttr();
RsmFile DemoBoxModel();
RswFile DemoWorld();
// Every file of the demo map, by its name in the archive ("data\..."), as bytes.
std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoMapFiles();
// The same files, written under a host "data" folder.
bool WriteDemoMap(const std::string& dataFolder);

}  // namespace tol::tools
