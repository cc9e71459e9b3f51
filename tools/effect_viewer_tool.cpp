// The effect viewer: the client, wired as the program wires it, on the demo folder's
// map with the player character and a monster as its target, launching one effect id
// at a time on the player. By hand (a window):
//   Right / Left   next / previous id        R      relaunch the id
//   M              minimal effects on / off  P      pause / play
//   S              one tick while paused     Escape end
// With --shots it writes PNG pictures of the asked frames of each id instead, each beside
// one of the same moment without the id's objects, then ends (under xvfb-run where there
// is no display).
// The primitive mode (--prim K --script NAME) launches the first id of that script and
// shows only the primitives of kind K it launches, with the fields the script gave them;
// --prims does so for many kinds in turn, each by a script, an effect id or, for kinds no
// effect launches, the viewer itself (tools/effect_viewer_prims.h), with the offset and
// colour values a server or an owner would give the launch.
// Without an id asked for, the arrows step through one id of each script family.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "actor/actor_world.h"
#include "actor/player.h"
#include "actor/projectiles.h"
#include "actor/tol_effect.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/startup.h"
#include "effect/dispatch/effect_dispatch.h"
#include "effect/primitives/effect_prim.h"
#include "effect/dispatch/effect_script_names.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "render/frame_timer.h"
#include "render/renderer.h"
#include "session/session.h"
#include "tools/demo_server.h"
#include "tools/effect_families.h"
#include "tools/effect_viewer_options.h"
#include "tools/effect_viewer_prims.h"
#include "tools/effect_viewer_scene.h"
#include "tools/png_writer.h"
#include "tools/zone_packet_writer.h"
#include "ui/window_mgr.h"
#include "wiring.h"
#include "world/actor_msg.h"
#include "world/pick_node.h"
#include "world/view.h"
#include "world/world.h"

namespace {

using tol::tools::EffectViewerOptions;

// One launch the viewer shows: an effect id, and in the primitive mode the kind of it
// that alone is shown.
struct ViewerRun {
    int id;
    int kind = -1;
    const tol::tools::PrimLaunch* launch = nullptr;  // the primitive mode's, with its fields
};

// The runs of the command line: the primitive launches, the asked ids, or one id of
// each script family.
std::vector<ViewerRun> RunsOf(const EffectViewerOptions& options) {
    std::vector<ViewerRun> runs;
    for (const tol::tools::PrimLaunch& p : options.prims) {
        const int id = p.direct           ? tol::tools::ViewerPrimCarrierId()
                       : p.script.empty() ? p.id
                                          : FirstEffectIdOfScript(p.script);
        runs.push_back({id, p.kind, &p});
    }
    if (!runs.empty()) return runs;
    for (int id : options.ids) runs.push_back({id});
    if (!runs.empty()) return runs;
    for (const tol::tools::EffectFamily& f : tol::tools::kEffectFamilies) runs.push_back({f.id});
    return runs;
}

constexpr uint32_t kPlayerAid = tol::tools::kViewerPlayerAid;
constexpr uint32_t kTargetAid = tol::tools::kViewerTargetAid;
constexpr int kPlayerCell = 16;
// The target stands two cells east of the player, where targeted scripts aim.
constexpr int kTargetCellX = 18;
constexpr int kTargetJob = 1002;
// Frames the scene runs before the first picture: models and sprites settle in.
constexpr int kSettleTicks = 20;
// Ticks after an id's last picture, in which what it left clears before the next id.
constexpr int kClearTicks = 5;

// The rand seed each id of --shots starts from.
constexpr unsigned kShotSeed = 1;

// What the program ends with: set by the mode, which is gone when the modes end.
int g_exitCode = 0;

bool KeyPressed(int vk) { return (tol::os::GetAsyncKeyState(vk) & 1) != 0; }

class CEffectViewerMode : public CGameMode {
public:
    explicit CEffectViewerMode(const EffectViewerOptions& options) : m_options(options), m_runs(RunsOf(m_options)) {}

    void OnInit(const char* rswName) override {
        // Pictures load every model before the first one, so each shows the same scene.
        if (!m_options.shotsDir.empty()) g_loaderThreadFactory = nullptr;
        CGameMode::OnInit(rswName);
        // The viewer shows the scene alone: no windows over it.
        g_windowMgr.RemoveAllWindows();
        const tol::tools::ZonePacket target = tol::tools::ZonePacket(0x0078, 55)
                                                  .U32(3, kTargetAid)
                                                  .U16(7, 400)
                                                  .U16(15, kTargetJob)
                                                  .U8(46, 0)
                                                  .PosDir(47, kTargetCellX, kPlayerCell, 6);
        DispatchZonePacket(target.data(), target.size());
        if (CPlayer* player = Player()) player->m_targetId = kTargetAid;
        ResetFrameTimer();
    }

    void OnUpdate() override {
        PumpWindowMessages();
        if (!m_options.shotsDir.empty()) {
            RunShots();
            g_modeMgr.Quit();
            return;
        }
        RunByHand();
    }

private:
    // ---- The pictures of --shots

    void RunShots() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(m_options.shotsDir, ec);
        if (!Player()) {
            std::fprintf(stderr, "effect_viewer: the map has no player\n");
            g_exitCode = 1;
            return;
        }
        for (int i = 0; i < kSettleTicks; ++i) Tick();
        m_playerColor = Player()->m_color;
        const int lastFrame = *std::max_element(m_options.frames.begin(), m_options.frames.end());
        for (size_t r = 0; r < m_runs.size(); ++r) {
            m_index = static_cast<int>(r);
            const ViewerRun& run = m_runs[r];
            const bool prim = run.kind >= 0;
            // Each id draws the same random numbers whatever ran before it, so its
            // pictures are the same on every run.
            std::srand(kShotSeed);
            MarkLaunch();
            Launch(run);
            for (int frame = 0; frame <= lastFrame; ++frame) {
                Tick();
                if (std::find(m_options.frames.begin(), m_options.frames.end(), frame) == m_options.frames.end())
                    continue;
                if (!ShootPair(prim, prim ? run.kind : run.id, frame)) return;
            }
            EndEffect();
            RestorePlayerColor();
            for (int i = 0; i < kClearTicks; ++i) Tick();
        }
    }

    // A tint an id leaves on the player would show in every later id's pictures.
    void RestorePlayerColor() {
        CPlayer* player = Player();
        if (!player) return;
        player->SendMsg(nullptr, AM_COLOR_RESTORE, 0, 0, 0);
        player->m_color = m_playerColor;
    }

    // A mark in the world's object list as the id is launched: what comes after it was
    // made since, for objects are only ever appended. An address alone would not tell:
    // a new object may take the place of one the map's effects let go.
    void MarkLaunch() {
        if (!m_world) return;
        ObjectList& objects = m_world->m_gameObjectList;
        if (m_mark) {
            objects.remove(m_mark);
            delete m_mark;
        }
        m_mark = new CGameObject;  // the world's until the next mark
        objects.push_back(m_mark);
    }

    // What the map's effect sources launch goes on moving and drawing with or without an
    // id: an object is theirs when its chain of masters, followed through live objects
    // only, ends at one.
    static bool OfTheMap(const CGameObject* object, const std::vector<const CGameObject*>& live) {
        for (int depth = 0; object && depth < 16; ++depth) {
            if (dynamic_cast<const CEffectMaker*>(object)) return true;
            const CGameObject* master = nullptr;
            if (const auto* prim = dynamic_cast<const CEffectPrim*>(object)) master = prim->m_master;
            if (const auto* effect = dynamic_cast<const CTolEffect*>(object)) master = effect->m_master;
            object = master && std::binary_search(live.begin(), live.end(), master) ? master : nullptr;
        }
        return false;
    }

    // The picture of a frame and, first, the one of the same moment without what was made
    // since the id's launch (its effects, their primitives and copies, the tint it left on
    // the player) but for the map's own, so that the two differ only by the id. The clock
    // stands still over both.
    bool ShootPair(bool prim, int id, int frame) {
        const bool fake = tol::os::IsFakeClock();
        if (!fake) tol::os::SetFakeClock(tol::os::timeGetTime());
        bool shot = true;
        if (m_world && m_mark) {
            ObjectList& objects = m_world->m_gameObjectList;
            std::vector<const CGameObject*> live(objects.begin(), objects.end());
            std::sort(live.begin(), live.end());
            CPlayer* player = Player();
            const uint32_t tint = player ? player->m_color : 0;
            if (player) player->m_color = m_playerColor;
            m_drawingEmpty = true;
            shot = tol::tools::DrawWithout(
                objects, m_mark, [&](const CGameObject* o) { return OfTheMap(o, live); },
                [&] { return DrawAndShoot(tol::tools::EmptyShotName(prim, id, frame)); });
            m_drawingEmpty = false;
            if (player) player->m_color = tint;
        }
        shot = shot && DrawAndShoot(tol::tools::EffectShotName(prim, id, frame));
        if (!fake) tol::os::ClearFakeClock();
        return shot;
    }

    bool DrawAndShoot(const std::string& name) {
        const std::string path = (std::filesystem::path(m_options.shotsDir) / name).string();
        if (!Draw(&path)) {
            std::fprintf(stderr, "effect_viewer: %s could not be written\n", path.c_str());
            g_exitCode = 1;
            return false;
        }
        return true;
    }

    // ---- The window

    void RunByHand() {
        if (KeyPressed(tol::os::VK_ESCAPE)) {
            g_modeMgr.Quit();
            return;
        }
        if (KeyPressed(tol::os::VK_RIGHT)) Select(m_index + 1);
        if (KeyPressed(tol::os::VK_LEFT)) Select(m_index - 1);
        if (KeyPressed('R')) Launch(m_runs[m_index]);
        if (KeyPressed('M')) {
            g_session.m_isMinEffect = !g_session.m_isMinEffect;
            Launch(m_runs[m_index]);
        }
        if (KeyPressed('P')) m_paused = !m_paused;
        const bool step = KeyPressed('S');
        if (!m_launched) Launch(m_runs[m_index]);
        // The frame timer keeps counting while paused: a resumed effect does not jump.
        const int due = GetElapsedFrames();
        if (!m_paused)
            Tick(due);
        else if (step)
            Tick(1);
        Draw(nullptr);
    }

    void Select(int index) {
        // From one asked id the arrows walk every id.
        if (m_options.ids.size() == 1 && m_options.prims.empty()) {
            const int id = std::clamp(m_runs[m_index].id + (index - m_index), 0, kEffectDurationCount - 1);
            m_runs = {ViewerRun{id}};
            m_index = 0;
        } else {
            const int n = static_cast<int>(m_runs.size());
            m_index = ((index % n) + n) % n;
        }
        Launch(m_runs[m_index]);
    }

    // ---- The effect

    void Launch(const ViewerRun& run) {
        EndEffect();
        m_launched = true;
        m_effectId = run.id;
        CPlayer* player = Player();
        if (!player || run.id < 0) return;
        m_before.assign(player->m_effectList.begin(), player->m_effectList.end());
        m_effect = player->LaunchEffect(run.id);
        if (!m_effect) return;
        // As a skill's launcher, the server and the owner give them, before the effect's
        // first tick.
        m_effect->m_level = m_options.level;
        const tol::tools::PrimLaunch* p = run.launch;
        if (p && p->hasOffset) m_effect->m_offset = vector3d{p->offset[0], p->offset[1], p->offset[2]};
        if (p && p->hasColor)
            for (int i = 0; i < 3; ++i) m_effect->m_color[i] = p->color[i];
        if (p && p->direct) {
            // The carrier lives as long as anyone looks; its kind ends with it.
            m_effect->SetDuration(CTolEffect::kEndlessDuration);
            const CRenderer* r = g_renderer;
            tol::tools::LaunchViewerPrims(*m_effect, run.kind, r ? r->m_width : 640, r ? r->m_height : 480);
        }
    }

    CTolEffect* LiveEffect() const {
        CPlayer* player = Player();
        return player && m_effect && player->OwnsEffect(m_effect) ? m_effect : nullptr;
    }

    // The effect ends at its next tick, as one a carrier stops, and so do the effects it
    // had the player launch (a primitive may launch effects of its own).
    void EndEffect() {
        CPlayer* player = Player();
        if (player && m_effect) {
            std::vector<CTolEffect*> made;
            for (CTolEffect* e : player->m_effectList)
                if (e && std::find(m_before.begin(), m_before.end(), e) == m_before.end()) made.push_back(e);
            for (CTolEffect* e : made) {
                e->SendMsg(nullptr, AM_MASTER_GONE, 0, 0, 0);
                player->m_effectList.remove(e);
            }
        }
        m_effect = nullptr;
    }

    // The world's passes of due logic ticks, as the game mode runs them (0: the one pass of
    // a frame without a tick).
    void Tick(int due = 1) {
        g_dueTickCount = due;
        RunLogicTicks(due);
        if (Kind() >= 0) HideOtherKinds();
    }

    // The primitive mode shows the asked kind alone: the effect's own animation and its
    // other primitives still run (the script may steer the kind through them) unseen.
    void HideOtherKinds() {
        CTolEffect* e = LiveEffect();
        if (!e) return;
        e->m_isVisible = 0;
        for (CEffectPrim* p : e->m_primList)
            if (p) p->m_isVisible = p->m_primId == Kind() ? 1 : 0;
    }

    int Kind() const { return m_runs.empty() ? -1 : m_runs[m_index].kind; }

    std::string Caption() const {
        char text[160];
        const CTolEffect* e = LiveEffect();
        const bool direct = !m_runs.empty() && m_runs[m_index].launch && m_runs[m_index].launch->direct;
        const std::string script = direct ? "the viewer" : m_effectId >= 0 ? EffectScriptName(m_effectId) : "none";
        // The frame last run: a picture of frame F shows what the script did on it.
        char frame[32] = "ended";
        if (e && e->GetFrame() == 0) std::snprintf(frame, sizeof frame, "launched");
        if (e && e->GetFrame() > 0) std::snprintf(frame, sizeof frame, "%d of %d", e->GetFrame() - 1, e->GetDuration());
        const tol::tools::EffectFamily* family = tol::tools::FamilyOfEffect(m_effectId);
        if (Kind() >= 0)
            std::snprintf(text, sizeof text, "kind %d of %s (id %d)  frame %s", Kind(), script.c_str(), m_effectId,
                          frame);
        else if (family)
            std::snprintf(text, sizeof text, "id %d  %s (%s)  frame %s", m_effectId, script.c_str(), family->name,
                          frame);
        else
            std::snprintf(text, sizeof text, "id %d  %s  frame %s", m_effectId, script.c_str(), frame);
        std::string caption = m_drawingEmpty ? std::string("without ") + text : std::string(text);
        if (g_session.m_isMinEffect) caption += "  minimal effects";
        if (m_paused) caption += "  paused";
        return caption;
    }

    // The scene, the caption over it and, when path is given, its picture.
    bool Draw(const std::string* path) {
        CRenderer* r = g_renderer;
        if (!r) return false;
        r->ClearBackground();
        g_actorPickRoot.Clear();
        if (m_view) m_view->Render();
        if (!r->DrawScene()) return false;
        const std::string caption = Caption();
        for (const auto& at : {std::pair{5, 4}, std::pair{3, 4}, std::pair{4, 3}, std::pair{4, 5}})
            DrawScreenText(at.first, at.second, caption.c_str(), 0x000000);
        DrawScreenText(4, 4, caption.c_str(), 0xFFFFFF);
        bool saved = true;
        if (path) {
            const int w = r->m_width, h = r->m_height;
            const size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
            std::vector<uint8_t> rows;
            saved = r->WriteScreenRows(false, rowBytes, nullptr, rows) &&
                    tol::tools::SavePng(*path, tol::tools::WritePngFromBgr(w, h, rows.data(), rowBytes));
        }
        r->Flip(true);
        return saved;
    }

    EffectViewerOptions m_options;
    std::vector<ViewerRun> m_runs;
    int m_index = 0;
    int m_effectId = -1;
    CTolEffect* m_effect = nullptr;     // the world owns it
    std::vector<CTolEffect*> m_before;  // the player's effects before it
    bool m_launched = false;
    bool m_paused = false;
    bool m_drawingEmpty = false;    // the picture without the id
    CGameObject* m_mark = nullptr;  // in the world's object list
    uint32_t m_playerColor = 0xFFFFFFFFu;
};

}  // namespace

int main(int argc, char** argv) {
    EffectViewerOptions options;
    std::string error;
    if (!tol::tools::ParseEffectViewerArgs(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "effect_viewer: %s\n", error.c_str());
        return 2;
    }
    for (const tol::tools::PrimLaunch& p : options.prims)
        if (!p.script.empty() && FirstEffectIdOfScript(p.script) < 0) {
            std::fprintf(stderr, "effect_viewer: no effect id runs %s\n", p.script.c_str());
            return 2;
        }
    if (chdir(options.folder.c_str()) != 0) {
        std::fprintf(stderr, "effect_viewer: cannot enter %s\n", options.folder.c_str());
        return 2;
    }
    WireClient();
    // Pictures are taken unattended: a box (a missing file, say) is not shown but
    // answered at once, its line on stderr still telling what it said.
    if (!options.shotsDir.empty()) setenv("TOLCLIENT_HEADLESS", "1", 1);
    int code = 0;
    // The viewer takes the game mode's place, so everything that asks for the game mode
    // finds it.
    g_modeMgr.RegisterMode(MODE_GAME, [&] { return std::make_unique<CEffectViewerMode>(options); });
    // The launch keyword the patcher would pass.
    if (!StartClientServices("1tol1", &code)) return code;

    g_session.m_aid = static_cast<int32_t>(kPlayerAid);
    g_session.m_head = 1;
    g_session.m_speed = 150;
    g_session.m_isEffectOn = 1;
    g_session.m_isMinEffect = options.minimal ? 1 : 0;
    g_session.m_curMapName = tol::tools::DemoServerOptions().map;
    g_session.SetPlayerStartPos(kPlayerCell, kPlayerCell, 0);
    g_modeMgr.Run(MODE_GAME, (g_session.m_curMapName + ".rsw").c_str());
    StopClientServices();
    return g_exitCode;
}
