// The status icon column (164): one screen icon per timed state of the player, in
// columns along the right edge of the screen, each counting down its state's seconds.
#include <algorithm>
#include <iterator>

#include "actor/skill_tables.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "game/game_types.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "session/session.h"
#include "ui/window_mgr.h"
#include "world/actor_msg.h"

namespace {

constexpr int kIconGroups = 5;
constexpr int kRowStep = 35;
constexpr int kColumnStep = 45;
constexpr int kTop = 150;
// The order list keeps one place free.
constexpr int kMaxShown = kStatusIconOrderSize - 1;

// One icon serves two ids of one state.
int SharedIconId(int stateId) { return stateId == 42 ? 12 : stateId; }

}  // namespace

void CScriptedEffect::ScriptEffect164() {
    if (m_frame == 99999998) m_frame = 0;
    if (m_level != 0) {
        m_level = 0;
        m_frame = 0;
        SendMsg(this, AM_REMOVE_PRIMS, 100);
    }
    if (m_frame != 0) return;
    const int width = g_renderer ? g_renderer->m_width : 0;
    const int limit = (g_renderer ? g_renderer->m_height : 0) - 50;
    std::fill(std::begin(g_statusIconOrder), std::end(g_statusIconOrder), -1);
    int shown = 0, row = 0, column = 0, y = 0;
    effect::Script s(*this);
    const int job = g_session.GetDisplayJob();
    // A copy: the icons read the list, and nothing here may change it under the loop.
    const std::vector<StatusEffectRecord> states = g_windowMgr.m_statusEffectList;
    for (int group = 0; group < kIconGroups; ++group) {
        for (const StatusEffectRecord& state : states) {
            const char* name = GetStateIconTexture(state.stateId, group, job);
            const int id = SharedIconId(state.stateId);
            if (!name || std::find(g_statusIconOrder, g_statusIconOrder + shown, id) != g_statusIconOrder + shown)
                continue;
            if (!s.Launch(0)) return;
            CEffectPrim& p = s.P();
            p.m_flags = 4;
            p.m_duration = 99999999;
            p.m_width = p.m_height = 16;
            if (row * kRowStep + kTop >= limit) {
                column -= kColumnStep;
                y = kRowStep;
                row = 0;
            } else {
                y += kRowStep;
            }
            p.m_masterOffset.x = static_cast<float>(width + column - 32);
            p.m_masterOffset.y = static_cast<float>(y + kTop);
            p.UpdateMode() = 98;
            p.TimerStateId() = static_cast<int16_t>(state.stateId);
            s.Textures({name, "effect\\white02.bmp"});
            if (shown < kMaxShown) {
                g_statusIconOrder[shown++] = id;
                ++row;
            }
        }
    }
}
