// What the effect tests share: a world the effects find through the game-mode seam, a
// render-object master, a recording renderer (its lists are read back), recorded sounds
// aside, mode messages and error boxes, and every program-wide value put back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/actor_msg.h"
#include "actor/actor_seams.h"
#include "actor/render_object.h"
#include "effect/scripts/scripted_effect.h"
#include "app/app_seams.h"
#include "effect/dispatch/effect_dispatch.h"
#include "effect/primitives/effect_prim.h"
#include "app/mode_msg.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "session/session.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "world/world.h"

// Points compared exactly, as the effects copy them.
inline bool operator==(const vector3d& a, const vector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

namespace tol::test {

// A master that records the messages it is sent and lives as long as the test wants.
class RecordingMaster : public CRenderObject {
public:
    struct Msg {
        CGameObject* sender;
        int msg;
        intptr_t a1, a2, a3;
    };
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override {
        msgs.push_back({sender, msg, a1, a2, a3});
        return 1;
    }
    int Count(int msg) const {
        int n = 0;
        for (const Msg& m : msgs) n += m.msg == msg;
        return n;
    }
    std::vector<Msg> msgs;
};

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        m_restore.Save(GetActorGameSeam(), GetActorEffectSeam(), g_session.m_isMinEffect, g_renderer);
        m_renderer.SetSize(640, 480);
        g_renderer = &m_renderer;
        g_session.m_isMinEffect = 0;
        GetActorGameSeam().world = [this] { return &m_world; };
        GetActorGameSeam().dueTickCount = [this] { return m_due; };
        GetActorGameSeam().sendMsg = [this](int msg, intptr_t, intptr_t, intptr_t) {
            m_modeMsgs.push_back(msg);
            return 0;
        };
        m_master.m_pos = vector3d{0, 0, 100};
    }
    void TearDown() override {
        // Primitives and effects left in the world go before the master they point at.
        for (CGameObject* o : m_world.m_gameObjectList) delete o;
        m_world.m_gameObjectList.clear();
    }
    // An effect of an id on the master, owned by the test.
    std::unique_ptr<CScriptedEffect> Make(int id) {
        auto e = std::make_unique<CScriptedEffect>();
        e->Init(&m_master, id, vector3d{});
        return e;
    }
    // Processes until the effect ends; the number of calls it took (at most limit).
    static int Lifetime(CScriptedEffect& e, int limit) {
        for (int n = 1; n <= limit; ++n)
            if (!e.OnProcess()) return n;
        return -1;
    }

    RestoreGuard m_restore;
    BoxRecorder m_boxes;
    CRenderer m_renderer;
    CWorld m_world;
    RecordingMaster m_master;
    int m_due = 1;
    std::vector<int> m_modeMsgs;
};

}  // namespace tol::test
