// What the world tests share: the null device with its renderer, a game folder, every
// program-wide value of the world put back as it was, models and grounds read from
// generated files, and a capture of the records a frame submitted.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actor/map_objects.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/render_seams.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/attr_res.h"
#include "resource/gnd_res.h"
#include "resource/model_res.h"
#include "tests/app/file/game_folder.h"
#include "tests/render/null_device.h"
#include "tests/support/restore_guard.h"
#include "tools/format_writer.h"
#include "tools/map_writer.h"
#include "tools/model_writer.h"
#include "world/game_object.h"
#include "world/path_finder.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"
#include "wiring.h"

namespace tol::test {

// Every program-wide value the world reads or writes, saved and put back.
struct WorldGlobals {
    RestoreGuard restore{g_useLightmap,         g_canMultiTexture, g_isVoodoo,          g_soundOn,
                         g_isPlayerInDark,      g_weather,         g_startCellX,        g_startCellY,
                         g_loaderThreadFactory, g_worldLightDir,   g_worldLightDiffuse, g_worldLightAmbient,
                         g_cursorCellX,         g_cursorCellY,     g_cursorCellHidden,  g_cursorCellColor,
                         g_markedCellMode,      g_markedCellX,     g_markedCellY,       g_isFixedCamera,
                         g_viewDistanceBase,    g_spriteScaleX,    g_spriteScaleY,      g_camSpriteScale,
                         g_camSpriteScaleY,     g_teamScoreA,      g_teamScoreB,        g_pathFinder.m_grid};
};

inline bool Near(const vector3d& a, const vector3d& b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// A model resource read from a generated file (its textures from the texture manager).
inline std::unique_ptr<C3dModelRes> ReadModel(const tools::RsmFile& file) {
    const std::vector<uint8_t> bytes = tools::WriteRsm(file);
    auto model = std::make_unique<C3dModelRes>();
    if (!model->Read(bytes.data(), bytes.size(), "test.rsm")) model.reset();
    return model;
}

inline std::unique_ptr<CGndRes> ReadGround(const tools::GndFile& file, std::vector<uint8_t>& keep) {
    keep = tools::WriteGnd(file);
    auto gnd = std::make_unique<CGndRes>();
    if (!gnd->Read(keep.data(), keep.size())) gnd.reset();
    return gnd;
}

inline std::unique_ptr<C3dAttr> ReadAttr(const tools::GatFile& file) {
    const std::vector<uint8_t> bytes = tools::WriteGat(file);
    auto attr = std::make_unique<C3dAttr>();
    if (!attr->Read(bytes.data(), bytes.size())) attr.reset();
    return attr;
}

// A flat attribute grid of w x h cells at height h0, with the given blocked cells.
inline tools::GatFile FlatAttr(int w, int h, float height = 0.0f) {
    tools::GatFile gat;
    gat.width = w;
    gat.height = h;
    gat.cells.assign(static_cast<size_t>(w) * static_cast<size_t>(h), CAttrCell{height, height, height, height, 0});
    return gat;
}

// One node with the given vertices and faces (texture vertex k for corner k).
inline tools::RsmNode MeshNode(const std::string& name, const std::vector<vector3d>& vertices,
                               const std::vector<C3dFace>& faces, std::vector<int32_t> textures = {0}) {
    tools::RsmNode node;
    node.name = name;
    node.vertices = vertices;
    node.faces = faces;
    node.textures = std::move(textures);
    node.tvertices = {C3dTexVertex{0, 0.0f, 0.0f}, C3dTexVertex{0, 1.0f, 0.0f}, C3dTexVertex{0, 0.0f, 1.0f}};
    return node;
}

inline tools::RsmFile OneNodeModel(const tools::RsmNode& node, int shadeType = 0,
                                   std::vector<std::string> textures = {"a.bmp", "b.bmp"}) {
    tools::RsmFile rsm;
    rsm.shadeType = shadeType;
    rsm.textures = std::move(textures);
    rsm.mainNode = node.name;
    rsm.nodes = {node};
    return rsm;
}

class WorldTest : public NullDeviceTest {
protected:
    void SetUp() override {
        WireRenderSeams();  // bitmaps reach the texture manager as the program wires them
        WireWorldSeams();   // the world reaches its objects as the program wires it
        NullDeviceOptions o;
        o.width = 640;
        o.height = 480;
        OpenDevice(o);
        g_renderer->EndFrame();
        InitTrigTables();  // start-up fills them once; the same values every time
    }
    void TearDown() override {
        if (g_renderer) g_renderer->EndFrame();
        GetResMgr()->UnloadAll();
        NullDeviceTest::TearDown();
    }

    // Every record of the frame's lists, then the frame is emptied.
    struct Frame {
        std::vector<RPFace*> opaque, ground, groundLm;
        std::vector<RPFace*> alpha;
        std::vector<RPLmQuadFace*> lightmapped;
    };
    static Frame Capture() {
        Frame f;
        CRenderer& r = *g_renderer;
        f.opaque = r.m_opaqueList;
        f.ground = r.m_groundList;
        f.groundLm = r.m_groundLmList;
        for (const auto& [key, rp] : r.m_alphaList) f.alpha.push_back(rp);
        f.lightmapped = r.m_lmList[0];
        return f;
    }

    WorldGlobals m_globals;
    RestoreGuard m_seams{GetRenderResourceSeam()};
    GameFolder game;
};

}  // namespace tol::test
