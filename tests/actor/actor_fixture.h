// What the actor tests share: a world the actors find through the game-mode seam, plain
// effect objects from the effect factory, a fake clock, and every program-wide value the
// actors touch put back as it was.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/actor_seams.h"
#include "effect/scripts/scripted_effect.h"
#include "actor/game_actor.h"
#include "actor/map_objects.h"
#include "platform/os/clock.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "world/pick_node.h"
#include "world/weather.h"
#include "world/world.h"
#include "wiring.h"

namespace tol::test {

// An actor that records the numbers it is asked to show.
class TestActor : public CGameActor {
public:
    struct Digits {
        int value;
        intptr_t colour;
        intptr_t kind;
        bool operator==(const Digits&) const = default;
    };
    bool OnProcess() override { return ProcessState(); }
    void ShowDamageDigits(CGameObject*, int damage, intptr_t colour, intptr_t kind) override {
        digits.push_back({damage, colour, kind});
    }
    std::vector<Digits> digits;
};

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        WireWorldSeams();
        m_restore.Save(GetActorGameSeam(), GetActorEffectSeam(), g_session.m_aid, g_isPlayerPoisoned, g_isPlayerBlind,
                       g_playerStateInitCount, g_effectHistory, g_screenWaveCount, g_screenWaveMode, g_weather);
        g_session.m_aid = 1;
        g_playerStateInitCount = 3;
        tol::os::SetFakeClock(100000);
        GetActorEffectSeam().makeEffect = [](int) { return new CScriptedEffect; };
        GetActorGameSeam().world = [this] { return &m_world; };
        GetActorGameSeam().isOptionOn = [this](int option) { return option != ACTOR_OPTION_EFFECT || m_effectsOn; };
        GetActorGameSeam().sendMsg = [this](int msg, intptr_t, intptr_t, intptr_t) {
            m_modeMsgs.push_back(msg);
            return 0;
        };
    }
    void TearDown() override {
        m_world.ClearLists();
        tol::os::ClearFakeClock();
    }
    // A new actor in the world's lists.
    TestActor* AddActor(uint32_t aid, int job) {
        auto* a = new TestActor;
        a->m_aid = aid;
        a->m_job = job;
        m_world.m_gameObjectList.push_back(a);
        m_world.m_actorList.push_back(a);
        return a;
    }
    static std::vector<int> EffectIds(const CAbleToMakeEffect& carrier) {
        std::vector<int> ids;
        for (const CTolEffect* e : carrier.m_effectList)
            if (e) ids.push_back(e->m_effectId);
        return ids;
    }

    RestoreGuard m_restore;
    CWorld m_world;
    bool m_effectsOn = true;
    std::vector<int> m_modeMsgs;
};

}  // namespace tol::test
