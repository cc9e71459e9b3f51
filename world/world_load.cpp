// Loading a map's world file into the world, and the loader thread of its far models.
#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "resource/attr_res.h"
#include "resource/gnd_res.h"
#include "resource/model_res.h"
#include "resource/world_res.h"
#include "ui/window_mgr.h"
#include "world/ground.h"
#include "world/model.h"
#include "world/weather.h"
#include "world/world.h"

// Builds a world from its map's resources: the light, the attribute map, the ground and the
// models. The world file comes first because it names the other two files and lists the models.
// Models near the start cell are built during the load, while the main thread redraws a progress
// screen; the rest go into a shared deferred list that a loader thread works through afterwards.
// Both paths build a model with the same function, so the light globals and the ground must be set
// before either runs.
vector3d g_worldLightDir;
vector3d g_worldLightDiffuse;
vector3d g_worldLightAmbient;
// Distance from the start cell, paired with an entry the world resource owns. Load fills the list
// before the loader starts; from then on the loader sorts and walks it, so nothing else may change
// it meanwhile.
std::vector<std::pair<float, const WorldModelInfo*>> g_deferredModels;
std::unique_ptr<std::thread> g_lazyLoadThread;
int32_t g_startCellX = 0;
int32_t g_startCellY = 0;

// A null return means the system could not start a thread; Load then does the same work itself.
std::unique_ptr<std::thread> StartLoaderThread(CWorld* world) {
    try {
        // The thread's priority is left as it is: it yields after every model instead.
        return std::make_unique<std::thread>(&CWorld::LazyModelLoad, world);
    } catch (const std::system_error&) {
        return nullptr;
    }
}

LoaderThreadFactory g_loaderThreadFactory = StartLoaderThread;

namespace {

// The error texts, in the code page of the message boxes.
constexpr const char kNoWorld[] = "world\xBF\xA1 NULL\xB0\xAA\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9";
constexpr const char kNoAttrName[] =
    "attr \xC6\xC4\xC0\xCF\xC0\xCC rsw \xB3\xBB\xBF\xA1 \xC1\xF6\xC1\xA4\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 "
    "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9";
constexpr const char kNoAttr[] = "attr \xC6\xC4\xC0\xCF \xC0\xD0\xB1\xE2\xBF\xA1 \xBD\xC7\xC6\xD0";
constexpr const char kNoGndName[] =
    "gnd \xC6\xC4\xC0\xCF\xC0\xCC rsw \xB3\xBB\xBF\xA1 \xC1\xF6\xC1\xA4\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 "
    "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9";
constexpr const char kNoGnd[] = "ground\xBF\xA1 NULL\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr const char kOldMap[] = "\xB8\xCA\xC0\xCC \xBF\xBE \xB9\xF6\xC1\xAF\xC0\xD4\xB4\xCF\xB4\xD9";

constexpr int kAttrCellSize = 5;

}  // namespace

bool CWorld::FailLoad(const char* text) {
    ErrorMessageBox(text);
    return false;
}

// The percentage travels as the value of the pointer argument, not as text, so a receiver must
// cast it back and never dereference it. The frame is drawn and messages are pumped here because
// Load keeps its caller busy until it returns.
void CWorld::ShowProgress(int percent) {
    g_windowMgr.SendMsg(UIWM_LOADING_PROGRESS, reinterpret_cast<const char*>(static_cast<intptr_t>(percent)), 0);
    g_windowMgr.DrawWallpaper();
    g_windowMgr.Render();
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(false);
    PumpWindowMessages();
}

// Returns a new instance that the caller must store, or null if the entry cannot be built. It runs
// on the main thread and on the loader thread.
C3dModelInstance* CWorld::BuildModelInstance(const WorldModelInfo& entry) const {
    auto* model = dynamic_cast<C3dModelRes*>(GetResMgr()->Get(entry.modelName.c_str()));
    if (!model) {
        DebugTrace("%s model not found.", entry.modelName.c_str());
        return nullptr;
    }
    // An unknown node name alone does not reject the entry: the model must also have an empty
    // object list.
    if (!model->FindNode(entry.nodeName.c_str()) && model->m_objectList.empty()) {
        DebugTrace("%s model has no node.", entry.modelName.c_str());
        return nullptr;
    }
    auto* instance = new C3dModelInstance;
    instance->SetAnimSpeed(entry.animSpeed);
    instance->CopyModelRecords(model);
    instance->SetPosition(entry.pos);
    instance->SetRotation(entry.rot);
    instance->SetScale(entry.scale);
    instance->AssignModel(model);
    instance->m_volumeSwitch = entry.volumeSwitch;
    instance->m_seeThroughEnabled = 0;
    instance->m_name = entry.name;
    instance->UpdateLighting(g_worldLightDir, g_worldLightDiffuse, g_worldLightAmbient, m_ground);
    return instance;
}

bool CWorld::Load() {
    const char* name = nullptr;
    // The mode receives the address of name and fills it in; without a mode it stays null and the
    // load ends at the check below.
    if (m_mode) m_mode->SendMsg(MM_GETWORLDNAME, reinterpret_cast<intptr_t>(&name));
    auto* res = name ? dynamic_cast<C3dWorldRes*>(GetResMgr()->Get(name)) : nullptr;
    if (!res) return FailLoad(kNoWorld);
    m_resQuadTree = res->m_quadTree.get();
    // The pairs swap places: resource bounds 2 and 3 become mode bounds 0 and 1.
    m_modeBounds[0] = res->m_groundBounds[2];
    m_modeBounds[1] = res->m_groundBounds[3];
    m_modeBounds[2] = res->m_groundBounds[0];
    m_modeBounds[3] = res->m_groundBounds[1];

    g_worldLightDir = res->m_lightDir;
    g_worldLightDiffuse = res->m_diffuseCol;
    g_worldLightAmbient = res->m_ambientCol;
    if (g_renderer) g_renderer->SetLight(g_worldLightDir, g_worldLightDiffuse, g_worldLightAmbient);
    // Set on every load: a world resource from the cache is not read again.
    g_weather.SetWorldColors(res->m_diffuseCol, res->m_ambientCol);

    if (res->m_attrFile.empty()) return FailLoad(kNoAttrName);
    m_attr = dynamic_cast<C3dAttr*>(GetResMgr()->Get(res->m_attrFile.c_str()));
    if (!m_attr) return FailLoad(kNoAttr);
    m_attr->m_zoom = kAttrCellSize;

    if (res->m_gndFile.empty()) return FailLoad(kNoGndName);
    auto* gnd = dynamic_cast<CGndRes*>(GetResMgr()->Get(res->m_gndFile.c_str()));
    if (!gnd) return FailLoad(kNoGnd);
    if (!gnd->m_loaded) return FailLoad(kOldMap);

    m_ground = new C3dGround15;
    m_ground->Build(*gnd, g_worldLightDir, g_worldLightDiffuse, g_worldLightAmbient);
    m_ground->m_attr = m_attr;
    // The ground has been built by now, and gnd must not be used past this point.
    GetResMgr()->Unload(gnd);

    const size_t count = res->m_modelList.size();
    m_modelInstances.reserve(count);
    float refX = 0.0f, refZ = 0.0f;
    CellToWorld(g_startCellX, g_startCellY, refX, refZ);
    // Starting at -1 lets even 0 percent be shown. With 400 entries, k = 1 to 3 give 0 and k = 4
    // gives 1, so the screen is redrawn 101 times rather than 400. An empty list skips the loop,
    // and with it the division by zero.
    int lastPercent = -1;
    for (size_t k = 1; k <= count; ++k) {
        const int percent = static_cast<int>(k * 100 / count);
        if (percent != lastPercent) {
            lastPercent = percent;
            ShowProgress(percent);
        }
        const WorldModelInfo& entry = *res->m_modelList[k - 1];
        // Height counts from zero, not from the start cell's ground. With refX 100 and refZ 200, a
        // model at (130, -40, 200) gives 30, -40 and 0, a distance of 50.
        const float dx = entry.pos.x - refX, dy = entry.pos.y, dz = entry.pos.z - refZ;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance > kNearModelDistance) {
            g_deferredModels.emplace_back(distance, &entry);
        } else if (C3dModelInstance* instance = BuildModelInstance(entry)) {
            m_modelInstances.push_back(instance);
        }
    }

    BuildQuadTree();
    MakeSoundAndEffectSources();
    m_ground->ComputeAttrCellColors();
    m_ground->SetWaterParams(res->m_waterLevel, res->m_waterType, res->m_waterTexturePeriod,
                             static_cast<int>(res->m_wavePitch), static_cast<int>(res->m_waveSpeed), res->m_waveHeight);
    // Counts only the models built above; later ones are announced through m_pendingModelCount.
    m_insertedModelCount = static_cast<int32_t>(m_modelInstances.size());

    // The deferred entries point into the world file's model list: it stays locked
    // until the loader has been joined.
    m_worldRes = res;
    m_worldRes->AddRef();
    // Started only after the ground, the deferred list and the resource reference are in place,
    // since the loader depends on them.
    g_lazyLoadThread = g_loaderThreadFactory ? g_loaderThreadFactory(this) : nullptr;
    if (!g_lazyLoadThread) {
        DebugTrace("Error Creating Thread.");
        LazyModelLoad(this);
        StopLazyLoader();
    }
    MakePlayer();
    DebugTrace("Load Model :: Early Model Load Complete");
    return true;
}

// Sorts nearest first, so the surroundings of the start cell fill in before distant parts.
void CWorld::LazyModelLoad(CWorld* world) {
    std::sort(g_deferredModels.begin(), g_deferredModels.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, entry] : g_deferredModels) {
        C3dModelInstance* instance = world->BuildModelInstance(*entry);
        // A failed entry is skipped before the hand-over, so the pending count rises only for
        // stored pointers.
        if (!instance) continue;
        world->HandOverModel(instance);
        std::this_thread::yield();
    }
    DebugTrace("Load Model :: Lazy Model Load Complete");
}

void CWorld::HandOverModel(C3dModelInstance* instance) {
    // The storage was reserved for every entry, so this never moves what the main
    // thread reads; the count is raised only after the pointer is in place.
    m_modelInstances.push_back(instance);
    // Release order makes the stored pointer visible to a thread that reads the new count with
    // acquire order; a relaxed add would not guarantee that.
    m_pendingModelCount.fetch_add(1, std::memory_order_release);
}
