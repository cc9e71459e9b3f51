/*
 * Produces the bytes of map files and builds two sample maps to feed the writers. WriteGnd and
 * WriteRsw write a description, with its version deciding which fields appear. LoginGround and
 * LoginWorld describe a small login map; DemoGround, DemoAttr, DemoBoxModel and DemoWorld describe
 * another with a pond, walls and objects. WriteLoginMap and DemoMapFiles run these through the
 * writers, and WriteDemoMap saves the demo list to disk. The parts refer to one another by file
 * name, node name and list position, so a change to one has to be made in its partners.
 */
#include "tools/map_writer.h"

#include "platform/base/byte_io.h"
#include "tools/bitmap_writer.h"
#include "tools/wave_writer.h"

#include <cstdio>
#include <filesystem>

namespace tol::tools {

namespace {

void WriteVector(ByteWriter& out, const vector3d& v) { out.f32(v.x).f32(v.y).f32(v.z); }

// A declared count replaces just the number; the records that follow stay as they are, so a file
// can claim more or fewer than it holds.
int32_t Count(const std::optional<int32_t>& declared, size_t actual) {
    return declared.value_or(static_cast<int32_t>(actual));
}

}  // namespace

// Keeps the top five bits of each sample and packs them without gaps, highest bit first, so 64
// samples fill 320 bits or 40 bytes. The second sample starts at bit 5 and spills two bits into
// the next byte. The low three bits are lost: 0x47 is stored like 0x40.
LightmapBlock PackBlock(const std::array<uint8_t, 64>& samples) {
    LightmapBlock block{};
    size_t bit = 0;
    for (uint8_t sample : samples)
        for (int b = 7; b >= 3; --b, ++bit)
            if (sample >> b & 1) block[bit / 8] |= static_cast<uint8_t>(1u << (7 - bit % 8));
    return block;
}

std::array<LightmapBlock, 4> LightmapToBlocks(const Lightmap& lightmap) {
    std::array<LightmapBlock, 4> blocks;
    for (size_t part = 0; part < 4; ++part) {
        std::array<uint8_t, 64> samples{};
        // Column by column: sample column * 8 + row holds texel (column, row).
        for (size_t column = 0; column < 8; ++column)
            for (size_t row = 0; row < 8; ++row) {
                const size_t texel = row * 8 + column;
                // A lightmap holds 64 intensities, then 64 interleaved colour triples; part 0
                // takes the former, parts 1 to 3 one channel each. For part 2, column 2 and row 1,
                // texel 10 is read at 64 + 30 + 1 = 95 and stored as sample 17.
                samples[column * 8 + row] = part == 0 ? lightmap[texel] : lightmap[64 + 3 * texel + part - 1];
            }
        blocks[part] = PackBlock(samples);
    }
    return blocks;
}

std::vector<uint8_t> WriteGnd(const GndFile& gnd) {
    ByteWriter out;
    out.bytes("QXGN").u8(gnd.major).u8(gnd.minor).i32(gnd.width).i32(gnd.height).f32(gnd.zoom);
    out.i32(Count(gnd.declaredTextures, gnd.textures.size())).i32(gnd.nameLength);
    // A slot length below 1 writes no names, whatever the count says.
    if (gnd.nameLength > 0)
        for (const std::string& name : gnd.textures) out.fixedString(name, static_cast<size_t>(gnd.nameLength));

    // Index records count only when minor is above 7, since the older layout writes raw lightmaps
    // and ignores them.
    out.i32(Count(gnd.declaredLightmaps,
                  gnd.indexRecords && gnd.minor > 7 ? gnd.indexRecords->size() : gnd.lightmaps.size()));
    for (int32_t word : gnd.lightmapWords) out.i32(word);
    if (gnd.minor <= 7) {
        for (const Lightmap& lightmap : gnd.lightmaps) out.bytes(lightmap.data(), lightmap.size());
    } else {
        std::vector<LightmapIndex> indices;
        std::vector<LightmapBlock> blocks;
        for (const Lightmap& lightmap : gnd.lightmaps) {
            // Each lightmap owns four blocks in a row, so the second one gets 4, 5, 6 and 7.
            const int32_t first = static_cast<int32_t>(blocks.size());
            indices.push_back({first, first + 1, first + 2, first + 3});
            for (const LightmapBlock& block : LightmapToBlocks(lightmap)) blocks.push_back(block);
        }
        // The two overrides are independent: given index records may point past the blocks, and
        // given blocks leave the indices as computed above.
        if (gnd.indexRecords) indices = *gnd.indexRecords;
        if (gnd.blocks) blocks = *gnd.blocks;
        for (const LightmapIndex& index : indices)
            for (int32_t block : index) out.i32(block);
        out.i32(Count(gnd.declaredBlocks, blocks.size()));
        for (const LightmapBlock& block : blocks) out.bytes(block.data(), block.size());
    }

    out.i32(Count(gnd.declaredSurfaces, gnd.surfaces.size()));
    for (const GndSurface& s : gnd.surfaces) {
        for (float u : s.u) out.f32(u);
        for (float v : s.v) out.f32(v);
        out.i16(s.textureIndex).u16(s.lightmapIndex).u32(s.color);
    }
    // No count goes before the cells; the width and height in the header stand for it, so a whole
    // file needs width * height cells, row by row.
    for (const GndCell& c : gnd.cells) {
        for (float h : c.height) out.f32(h);
        out.i32(c.topSurface).i32(c.frontSurface).i32(c.rightSurface);
    }
    return out.data();
}

// The type set here decides which member WriteRsw writes, so type and member have to be set
// together.
RswObject ModelObject(const WorldModelInfo& model) {
    RswObject o;
    o.type = C3dWorldRes::kModel;
    o.model = model;
    return o;
}

RswObject SoundObject(const WorldSoundInfo& sound) {
    RswObject o;
    o.type = C3dWorldRes::kSound;
    o.sound = sound;
    return o;
}

RswObject EffectObject(const WorldEffectInfo& effect) {
    RswObject o;
    o.type = C3dWorldRes::kEffect;
    o.effect = effect;
    return o;
}

// The light bytes keep their default, and WriteRsw copies them as they are.
RswObject LightObject() {
    RswObject o;
    o.type = C3dWorldRes::kLight;
    return o;
}

std::vector<uint8_t> WriteRsw(const RswFile& rsw) {
    // True when the file's version is at least major.minor. Version 2.0 passes from(1, 9) through
    // its major number, while 1.4 passes from(1, 3) and fails from(1, 5).
    const auto from = [&rsw](int major, int minor) {
        return rsw.major > major || (rsw.major == major && rsw.minor >= minor);
    };
    ByteWriter out;
    out.bytes("QXSW").u8(rsw.major).u8(rsw.minor);
    out.fixedString(rsw.firstName, C3dWorldRes::kNameSize).fixedString(rsw.gndFile, C3dWorldRes::kNameSize);
    if (from(1, 4)) out.fixedString(rsw.attrFile, C3dWorldRes::kNameSize);
    out.fixedString(rsw.keptName, C3dWorldRes::kNameSize);
    if (from(1, 3)) out.f32(rsw.waterLevel);
    if (from(1, 8)) out.i32(rsw.waterType).f32(rsw.waveHeight).f32(rsw.waveSpeed).f32(rsw.wavePitch);
    if (from(1, 9)) out.i32(rsw.waterTexturePeriod);
    if (from(1, 5)) {
        out.i32(rsw.lightLongitude).i32(rsw.lightLatitude);
        WriteVector(out, rsw.diffuse);
        WriteVector(out, rsw.ambient);
    }
    // The fields go in file order, not version order: the word that came with 1.7 precedes the
    // bounds that 1.6 already has.
    if (from(1, 7)) out.u32(rsw.ignoredWord);
    if (from(1, 6))
        for (int32_t b : rsw.groundBounds) out.i32(b);

    out.i32(Count(rsw.declaredObjects, rsw.objects.size()));
    for (const RswObject& o : rsw.objects) {
        out.i32(o.type);
        switch (o.type) {
        case C3dWorldRes::kModel:
            if (from(1, 3))
                out.fixedString(o.model.name, C3dWorldRes::kNameSize)
                    .i32(o.model.animType)
                    .f32(o.model.animSpeed)
                    .i32(o.model.volumeSwitch);
            out.fixedString(o.model.modelName, C3dWorldRes::kLongNameSize)
                .fixedString(o.model.nodeName, C3dWorldRes::kLongNameSize);
            WriteVector(out, o.model.pos);
            WriteVector(out, o.model.rot);
            WriteVector(out, o.model.scale);
            break;
        case C3dWorldRes::kLight: out.bytes(o.light.data(), o.light.size()); break;
        case C3dWorldRes::kSound:
            out.fixedString(o.sound.name, C3dWorldRes::kLongNameSize)
                .fixedString(o.sound.waveName, C3dWorldRes::kLongNameSize);
            WriteVector(out, o.sound.pos);
            out.f32(o.sound.vol).i32(o.sound.width).i32(o.sound.height).f32(o.sound.range);
            if (rsw.major >= 2) out.f32(o.sound.cycle);
            break;
        case C3dWorldRes::kEffect:
            out.fixedString(o.effect.name, C3dWorldRes::kLongNameSize);
            WriteVector(out, o.effect.pos);
            out.i32(o.effect.type).f32(o.effect.emitSpeed);
            for (float p : o.effect.param) out.f32(p);
            break;
        // An unknown type is written as a bare number with no payload, and the next object follows
        // at once.
        default: break;
        }
    }
    // The tree belongs to version 2.1 exactly; a 2.0 file gets none even if quadTree is filled.
    if (rsw.major == 2 && rsw.minor == 1)
        for (float f : rsw.quadTree) out.f32(f);
    return out.data();
}

namespace {

// Writes a node before its children: maximum, minimum, half size and centre, 12 floats. Each level
// halves x and z but keeps y whole; the children go low x low z, high x low z, low x high z, high
// x high z. Depths 0 to 5 give 1 + 4 + 16 + 64 + 256 + 1024 = 1365 nodes or 16380 floats. An x
// range of -20 to 19 has the half size 19.5 and the centre -0.5.
void AppendNode(std::vector<float>& out, float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                int depth) {
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f, cz = (minZ + maxZ) * 0.5f;
    out.insert(out.end(), {maxX, maxY, maxZ, minX, minY, minZ, maxX - cx, maxY - cy, maxZ - cz, cx, cy, cz});
    if (depth == 5) return;
    AppendNode(out, minX, cx, minY, maxY, minZ, cz, depth + 1);
    AppendNode(out, cx, maxX, minY, maxY, minZ, cz, depth + 1);
    AppendNode(out, minX, cx, minY, maxY, cz, maxZ, depth + 1);
    AppendNode(out, cx, maxX, minY, maxY, cz, maxZ, depth + 1);
}

}  // namespace

std::vector<float> MakeQuadTree(float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    std::vector<float> out;
    out.reserve(C3dWorldRes::kQuadTreeSize / 4);
    AppendNode(out, minX, maxX, minY, maxY, minZ, maxZ, 0);
    return out;
}

namespace {

// Ground bounds of -half .. half in x and z.
void SetSquareBounds(RswFile& rsw, float half) {
    // The casts cut towards zero. The login map's half of 20 gives -20, 20, -20, 20.
    rsw.groundBounds[0] = static_cast<int32_t>(-half);
    rsw.groundBounds[1] = static_cast<int32_t>(half);
    rsw.groundBounds[2] = static_cast<int32_t>(-half);
    rsw.groundBounds[3] = static_cast<int32_t>(half);
}

// LoginGround and LoginWorld share these, which keeps the bounds fitted to the ground: 4 cells of
// 10 units are 40 wide.
constexpr int kLoginSize = 4;
constexpr float kLoginZoom = 10.0f;
constexpr const char* kLoginTexture = "login_ground.bmp";

}  // namespace

GndFile LoginGround() {
    GndFile gnd;
    gnd.major = 1;
    gnd.minor = 8;
    gnd.width = kLoginSize;
    gnd.height = kLoginSize;
    gnd.zoom = kLoginZoom;
    gnd.textures = {kLoginTexture};
    // One soft lightmap: full intensity, a warm tint toward the middle.
    Lightmap lightmap{};
    for (size_t y = 0; y < 8; ++y)
        for (size_t x = 0; x < 8; ++x) {
            const size_t t = y * 8 + x;
            const bool middle = x >= 2 && x < 6 && y >= 2 && y < 6;
            // Minor 8 stores five bits per sample, so the values here are multiples of 8 and lose
            // nothing in PackBlock.
            lightmap[t] = 0xF8;
            lightmap[64 + 3 * t] = middle ? 0x40 : 0x20;
            lightmap[64 + 3 * t + 1] = middle ? 0x30 : 0x18;
            lightmap[64 + 3 * t + 2] = 0x10;
        }
    gnd.lightmaps = {lightmap};
    // One flat top face per cell, the texture spread over the whole map.
    for (int r = 0; r < kLoginSize; ++r)
        for (int c = 0; c < kLoginSize; ++c) {
            GndSurface s;
            // Column 1 spans u 0.25 to 0.5. Corners 0 and 1 lie on the row's v0 edge, 2 and 3 on
            // its v1 edge.
            const float u0 = static_cast<float>(c) / kLoginSize, u1 = static_cast<float>(c + 1) / kLoginSize;
            const float v0 = static_cast<float>(r) / kLoginSize, v1 = static_cast<float>(r + 1) / kLoginSize;
            s.u[0] = u0, s.u[1] = u1, s.u[2] = u0, s.u[3] = u1;
            s.v[0] = v0, s.v[1] = v0, s.v[2] = v1, s.v[3] = v1;
            s.textureIndex = 0;
            s.lightmapIndex = 0;
            s.color = 0xFFFFFFFF;
            gnd.surfaces.push_back(s);
            GndCell cell;
            // This equals the surface's place in gnd.surfaces, because the loops add one surface
            // per cell in the same order.
            cell.topSurface = r * kLoginSize + c;
            gnd.cells.push_back(cell);
        }
    return gnd;
}

RswFile LoginWorld() {
    RswFile rsw;
    rsw.major = 2;
    rsw.minor = 1;
    rsw.gndFile = "login.gnd";
    rsw.attrFile = "login.gat";
    rsw.waterLevel = 5.0f;  // below the flat ground (y grows downward)
    const float half = kLoginSize * kLoginZoom * 0.5f;
    SetSquareBounds(rsw, half);
    // WriteRsw keeps the tree because the version is 2.1. In x and z it spans -20 to 19.
    rsw.quadTree = MakeQuadTree(-half, half - 1.0f, -1.0f, 1.0f, -half, half - 1.0f);
    return rsw;
}

bool WriteLoginMap(const std::string& dataFolder) {
    std::error_code ec;
    // This makes dataFolder as well if needed, and folders that already exist are no error.
    std::filesystem::create_directories(dataFolder + "/texture", ec);
    if (ec) return false;
    ArgbImage texture{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) texture.pixels.push_back((x / 8 + y / 8) % 2 ? 0xFF5A7A3Au : 0xFF4A6A32u);
    return WriteBytesToFile(dataFolder + "/texture/" + kLoginTexture, WriteBmp24(texture)) &&
           WriteBytesToFile(dataFolder + "/login.gnd", WriteGnd(LoginGround())) &&
           WriteBytesToFile(dataFolder + "/login.rsw", WriteRsw(LoginWorld()));
}

namespace {

// Positions matter: DemoCellTexture returns 0 to 3, kWallTexture is 4, and kDemoColours follows
// the same order.
constexpr const char* kDemoTextures[5] = {"demo_grass.bmp", "demo_sand.bmp", "demo_rock.bmp", "demo_clay.bmp",
                                          "demo_wall.bmp"};
constexpr uint32_t kDemoColours[5] = {0xFF308830u, 0xFFC8B060u, 0xFF787890u, 0xFF905028u, 0xFF504840u};
constexpr int kWallTexture = 4;
constexpr uint32_t kDemoWaterColour = 0xFF2050C0u;
constexpr uint32_t kDemoBoxColour = 0xFFE0E0E0u;
// "워터\" in the code page of the data: the folder of the water textures.
constexpr const char kWaterFolder[] = "\xBF\xF6\xC5\xCD";

float DemoCellHeight(int x, int y) { return IsDemoPondCell(x, y) ? kDemoPondDepth : 0.0f; }

Lightmap FlatLightmap(uint8_t intensity, uint8_t r, uint8_t g, uint8_t b) {
    Lightmap lm{};
    for (size_t t = 0; t < 64; ++t) {
        lm[t] = intensity;
        lm[64 + 3 * t] = r;
        lm[64 + 3 * t + 1] = g;
        lm[64 + 3 * t + 2] = b;
    }
    return lm;
}

GndSurface DemoSurface(int texture, uint16_t lightmap) {
    GndSurface s;
    s.u[0] = 0, s.u[1] = 1, s.u[2] = 0, s.u[3] = 1;
    s.v[0] = 0, s.v[1] = 0, s.v[2] = 1, s.v[3] = 1;
    s.textureIndex = static_cast<int16_t>(texture);
    s.lightmapIndex = lightmap;
    s.color = 0xFFFFFFFFu;
    return s;
}

ArgbImage FlatImage(int size, uint32_t colour) {
    return ArgbImage{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * static_cast<size_t>(size), colour)};
}

}  // namespace

// texture indexes the table directly, so it must be 0 to 4.
uint32_t DemoGroundColour(int texture) { return kDemoColours[texture]; }

// Splits the map into four quarters: 0 for low x and y, 1 for high x, 2 for high y and 3 for both.
int DemoCellTexture(int x, int y) { return (x >= kDemoMapSize / 2 ? 1 : 0) + (y >= kDemoMapSize / 2 ? 2 : 0); }

bool IsDemoPondCell(int x, int y) { return x >= 2 && x <= 4 && y >= 10 && y <= 12; }

GndFile DemoGround() {
    GndFile gnd;
    gnd.major = 1;
    // With minor 7, WriteGnd stores the lightmaps as whole bytes, so the 0xFF intensity keeps its
    // low bits.
    gnd.minor = 7;
    gnd.width = kDemoMapSize;
    gnd.height = kDemoMapSize;
    gnd.zoom = kDemoMapZoom;
    gnd.textures.assign(std::begin(kDemoTextures), std::end(kDemoTextures));
    gnd.lightmaps = {FlatLightmap(0xFF, 0x10, 0x10, 0x10), FlatLightmap(0xE0, 0x20, 0x18, 0x10)};
    for (int y = 0; y < kDemoMapSize; ++y)
        for (int x = 0; x < kDemoMapSize; ++x) {
            GndCell cell;
            const float h = DemoCellHeight(x, y);
            std::fill(std::begin(cell.height), std::end(cell.height), h);
            cell.topSurface = static_cast<int32_t>(gnd.surfaces.size());
            gnd.surfaces.push_back(DemoSurface(DemoCellTexture(x, y), static_cast<uint16_t>((x + y) % 2)));
            // Walls where the next cell's edge lies at another height.
            if (y + 1 < kDemoMapSize && DemoCellHeight(x, y + 1) != h) {
                cell.frontSurface = static_cast<int32_t>(gnd.surfaces.size());
                gnd.surfaces.push_back(DemoSurface(kWallTexture, 0));
            }
            // Looking just at the next column and row makes a wall once, owned by the cell with
            // the lower x or y. The wall at the low x side of pond cell (2, 10) thus belongs to
            // cell (1, 10). The bounds test leaves the map's outer edge without walls.
            if (x + 1 < kDemoMapSize && DemoCellHeight(x + 1, y) != h) {
                cell.rightSurface = static_cast<int32_t>(gnd.surfaces.size());
                gnd.surfaces.push_back(DemoSurface(kWallTexture, 0));
            }
            gnd.cells.push_back(cell);
        }
    return gnd;
}

GatFile DemoAttr() {
    GatFile gat;
    // A ground cell is covered by two attribute cells each way, so a / 2 and b / 2 lead back to
    // it: ground column 2 is columns 4 and 5 here.
    gat.width = 2 * kDemoMapSize;
    gat.height = 2 * kDemoMapSize;
    for (int b = 0; b < gat.height; ++b)
        for (int a = 0; a < gat.width; ++a) {
            const float h = DemoCellHeight(a / 2, b / 2);
            gat.cells.push_back(CAttrCell{h, h, h, h, IsDemoPondCell(a / 2, b / 2) ? 1 : 0});
        }
    return gat;
}

RsmFile DemoBoxModel() {
    RsmFile rsm;
    rsm.shadeType = 1;
    rsm.textures = {"demo_box.bmp"};
    rsm.mainNode = "box";
    RsmNode node = CubeNode("box", [](int side) { return side; });
    node.textures = {0};
    // A colour word of 0 lights a corner at full strength.
    node.tvertices = {C3dTexVertex{0, 0.0f, 0.0f}, C3dTexVertex{0, 1.0f, 0.0f}, C3dTexVertex{0, 0.0f, 1.0f}};
    // The triangles share texture vertices 0, 1 and 2, so each one shows the same half of the
    // picture; the list above must keep at least three entries.
    for (size_t f = 0; f < node.faces.size(); ++f)
        for (int k = 0; k < 3; ++k) node.faces[f].tvertIdx[k] = static_cast<uint16_t>(k);
    rsm.nodes = {node};
    C3dVolumeBox box;
    box.m_size = {1.0f, 1.0f, 1.0f};
    box.m_flag = 1;
    rsm.volumeBoxes = {box};
    return rsm;
}

RswFile DemoWorld() {
    RswFile rsw;
    rsw.major = 2;
    // Version 2.0 leaves out the quad tree but includes the cycle of a sound.
    rsw.minor = 0;
    rsw.gndFile = "demo.gnd";
    rsw.attrFile = "demo.gat";
    rsw.waterLevel = kDemoWaterLevel;
    rsw.waterType = 0;
    rsw.lightLongitude = 0;
    rsw.lightLatitude = 0;
    rsw.diffuse = {1.0f, 1.0f, 1.0f};
    rsw.ambient = {0.3f, 0.3f, 0.3f};
    SetSquareBounds(rsw, kDemoMapSize * kDemoMapZoom / 2);
    const struct {
        const char* name;
        vector3d pos, rot, scale;
    } boxes[] = {{"box01", {25, 0, -25}, {0, 0, 0}, {4, 4, 4}},
                 {"box02", {-35, 0, 30}, {0, 30, 0}, {5, 3, 5}},
                 {"box03", {45, 0, 45}, {0, 0, 0}, {3, 6, 3}}};
    for (const auto& b : boxes) {
        WorldModelInfo m;
        m.name = b.name;
        // These two must match the file that DemoMapFiles adds under data\model and the node name
        // in DemoBoxModel.
        m.modelName = "demo_box.rsm";
        m.nodeName = "box";
        m.pos = b.pos;
        m.rot = b.rot;
        m.scale = b.scale;
        m.animType = 2;
        m.animSpeed = 1.0f;
        rsw.objects.push_back(ModelObject(m));
    }
    WorldEffectInfo fx;
    fx.name = "demo_fx";
    fx.pos = {-20, 0, -20};
    fx.type = 47;
    rsw.objects.push_back(EffectObject(fx));
    WorldSoundInfo sound;
    sound.name = "demo_sound";
    sound.waveName = "demo.wav";
    sound.pos = {10, 0, 10};
    sound.vol = 0.5f;
    sound.range = 50.0f;
    rsw.objects.push_back(SoundObject(sound));
    return rsw;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoMapFiles() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    files.emplace_back("data\\demo.rsw", WriteRsw(DemoWorld()));
    files.emplace_back("data\\demo.gnd", WriteGnd(DemoGround()));
    files.emplace_back("data\\demo.gat", WriteGat(DemoAttr()));
    files.emplace_back("data\\model\\demo_box.rsm", WriteRsm(DemoBoxModel()));
    for (int i = 0; i < 5; ++i)
        files.emplace_back(std::string("data\\texture\\") + kDemoTextures[i],
                           WriteBmp24(FlatImage(32, kDemoColours[i])));
    files.emplace_back("data\\texture\\demo_box.bmp", WriteBmp24(FlatImage(16, kDemoBoxColour)));
    files.emplace_back("data\\texture\\grid.tga", WriteTga(FlatImage(16, 0xC0FFFFFFu), 2, 32));
    // The names run from water000 to water031. The green byte rises from 0x50 to 0x6F, so the sum
    // does not carry into red.
    for (int i = 0; i < 32; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "data\\texture\\%s\\water0%02d.jpg", kWaterFolder, i);
        // A slightly different blue per picture, in flat 8 x 8 blocks that decode exactly.
        files.emplace_back(name, WriteExactJpeg(FlatImage(8, kDemoWaterColour + static_cast<uint32_t>(i) * 0x000100u)));
    }
    return files;
}

bool WriteDemoMap(const std::string& dataFolder) {
    for (const auto& [name, bytes] : DemoMapFiles()) {
        // The names in the list start with these five characters. The rest becomes a relative
        // path, so data\model\demo_box.rsm ends up at model/demo_box.rsm. The bytes of
        // kWaterFolder contain no backslash, so the replacement leaves them whole.
        std::string rel = name.substr(5);  // below "data\\"
        for (char& c : rel)
            if (c == '\\') c = '/';
        const std::filesystem::path path = std::filesystem::path(dataFolder) / rel;
        std::error_code ec;
        // The result is ignored in favour of ec, because create_directories returns false for a
        // folder that already exists. The first failure ends the loop, and files written before it
        // stay.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec || !WriteBytesToFile(path.string(), bytes)) return false;
    }
    return true;
}

}  // namespace tol::tools
