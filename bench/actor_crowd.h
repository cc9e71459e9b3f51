// A crowd of actors for the frame benchmarks: player characters with all eight layers,
// NPCs and monsters, a third of each, on a grid of rows of 50 in front of the camera,
// drawn on the headless device, with the renderer they draw into.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "actor/npc.h"
#include "bench/scene_frame.h"
#include "actor/pc.h"
#include "app/file/res_mgr.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/game_path.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/res_types.h"
#include "tools/sprite_writer.h"
#include "world/pick_node.h"

namespace tol::bench {

// Where the rows stand: spread at one width, so the nearer rows reach past the sides of
// the screen and some actors are left out of the frame; or widening with the distance, so
// every actor is in the frame and draws the same records wherever it stands (a frame of
// the first N actors then costs what N actors cost).
enum class CrowdLayout { Spread, InView };

class ActorCrowd {
public:
    // Writes the crowd's sprites into a temporary game folder, opens the headless
    // device and makes `actors` actors.
    explicit ActorCrowd(int actors, CrowdLayout layout = CrowdLayout::Spread) {
        setenv("TOLCLIENT_GFX", "null", 1);
        RegisterResourceTypes(*GetResMgr());
        m_folder = std::filesystem::temp_directory_path() / ("tol_actor_bench_" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        tol::tools::SprFile spr;
        spr.palImages.push_back({16, 24, std::vector<uint8_t>(16 * 24, 1), std::nullopt});
        spr.palette = {{0, 0, 0}, {200, 100, 50}};
        const auto sprBytes = tol::tools::WriteSpr(spr);
        const auto actBytes = LayerAct();
        for (int layer = 0; layer < kPcLayerCount; ++layer) {
            WriteFile(m_folder / "data" / "sprite" / ("layer" + std::to_string(layer) + ".spr"), sprBytes);
            WriteFile(m_folder / "data" / "sprite" / ("layer" + std::to_string(layer) + ".act"), actBytes);
        }
        // The shadow every actor draws under itself.
        WriteFile(m_folder / "data" / "sprite" / "shadow.spr", sprBytes);
        WriteFile(m_folder / "data" / "sprite" / "shadow.act", actBytes);
        tol::os::SetGameFolder(m_folder.string());
        tol::bench::OpenNullDevice();
        g_sprDepthStep = 0.00001f;
        m_view.MakeIdentity();
        for (int i = 0; i < actors; ++i) {
            CGameActor* a = nullptr;
            if (i % 3 == 0) {
                auto* pc = new CPc;
                for (int layer = 0; layer < kPcLayerCount; ++layer) {
                    pc->SetLayerSprite(layer, "layer" + std::to_string(layer) + ".spr");
                    pc->SetLayerAct(layer, "layer" + std::to_string(layer) + ".act");
                }
                pc->m_baseAction = 32;  // the ready stance shows every layer
                pc->m_curAction = 32 + i % 8;
                a = pc;
            } else {
                auto* npc = new CNpc;
                npc->m_job = i % 3 == 1 ? 50 : 1002;  // an NPC, a monster
                npc->SetSprite("layer0.spr");
                npc->SetAct("layer0.act");
                npc->m_curAction = i % 8;
                a = npc;
            }
            const float z = 200.0f + static_cast<float>(i / 50) * 10.0f;
            const float step = layout == CrowdLayout::Spread ? 8.0f : 0.008f * z;
            a->m_pos = {static_cast<float>(i % 50 - 25) * step, 0.0f, z};
            m_actors.emplace_back(a);
        }
        tol::gfx::null::ClearCalls();
        // The headless device only counts its calls: a copy of every quad's vertices
        // into its log is no part of the client's frame.
        tol::gfx::null::SetRecording(tol::gfx::null::Recording::Counts);
    }
    ~ActorCrowd() {
        m_actors.clear();
        GetResMgr()->UnloadAll();
        g_texMgr.DestroyAllTextures();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        g_3dDevice.Release();
        std::filesystem::remove_all(m_folder);
    }
    ActorCrowd(const ActorCrowd&) = delete;
    ActorCrowd& operator=(const ActorCrowd&) = delete;

    // One frame's records of the first `count` actors, submitted as the game mode's
    // frame does: the pick records of the last frame go first.
    void Submit(size_t count) {
        ++g_renderer->m_frameCounter;
        g_actorPickRoot.Clear();
        for (size_t i = 0; i < count && i < m_actors.size(); ++i) m_actors[i]->Render(m_view);
    }
    void Submit() { Submit(m_actors.size()); }
    size_t Size() const { return m_actors.size(); }

private:
    static void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        FILE* f = std::fopen(path.string().c_str(), "wb");
        if (!f) std::abort();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // An act of 48 actions, each one motion of two clips of a 16 x 24 image.
    static std::vector<uint8_t> LayerAct() {
        tol::tools::ActFile act;
        act.actions.resize(48);
        for (auto& a : act.actions) {
            tol::tools::ActMotion m;
            for (int i = 0; i < 2; ++i) {
                tol::tools::ActClip c;
                c.clip.x = -8;
                c.clip.y = -24 + 4 * i;
                c.clip.sprIndex = 0;
                c.width = 16;
                c.height = 24;
                m.clips.push_back(c);
            }
            a.motions.push_back(m);
        }
        return tol::tools::WriteAct(act);
    }

    std::filesystem::path m_folder;
    matrix m_view;
    std::vector<std::unique_ptr<CGameActor>> m_actors;
};

// The records the renderer holds for the frame submitted last.
inline size_t RecordCount() {
    const CRenderer& r = *g_renderer;
    return r.m_alphaZWriteList.size() + r.m_alphaList.size() + r.m_opaqueList.size();
}

}  // namespace tol::bench
