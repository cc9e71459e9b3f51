// What an actor carries: the cast gauge and chat balloon over its head, the pick
// record of its drawn rectangle, and the option effects that repeat.
#include "actor/npc.h"
#include "game/zone_packets.h"
#include "tests/actor/actor_fixture.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"

namespace {

using namespace tol::test;

class AttachTest : public ActorTest {
protected:
    void TearDown() override {
        ActorTest::TearDown();
        g_actorPickRoot.Clear();
    }
};

TEST_F(AttachTest, ACastGaugeOfNoTimeGoesAtTheNextTickAndLeavesTheCastingState) {
    TestActor* a = AddActor(5, 1002);
    a->SendMsg(nullptr, AM_CAST_GAUGE, 0);
    ASSERT_NE(a->m_castGauge, nullptr);
    a->SetState(ACTOR_CASTING);
    tol::os::AdvanceFakeClock(1);
    a->UpdateWindows();
    EXPECT_EQ(a->m_castGauge, nullptr);
    EXPECT_EQ(a->m_stateId, ACTOR_STAND);
}

// The end of a cast gauge tells the zone server that the player's progress bar ended,
// once, while the bar's flag is 1; the player's own gauge clears the flag either way.
TEST_F(AttachTest, ThePlayersGaugeEndSendsTheProgressEndWhileTheBarIsOn) {
    RestoreGuard flag(g_session.m_progressBarFlag);
    std::vector<std::vector<uint8_t>> sent;
    GetActorGameSeam().sendProgressEnd = [&sent] { sent.push_back(BuildProgressEnd()); };
    struct Case {
        uint32_t aid;
        bool gauge;
        int32_t flagBefore;
        size_t sentAfter;
        int32_t flagAfter;
    };
    const Case cases[] = {
        {1, true, 1, 1, 0},   // the player, the bar on: sent, the flag cleared
        {1, true, 0, 0, 0},   // the player, the bar off: nothing
        {1, true, 2, 0, 0},   // the player, another flag: nothing sent, the flag cleared
        {5, true, 1, 0, 1},   // another actor: nothing, the flag kept
        {1, false, 1, 0, 1},  // no gauge: nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aid " << c.aid << " gauge " << c.gauge << " flag " << c.flagBefore);
        sent.clear();
        TestActor* a = AddActor(c.aid, 1002);
        if (c.gauge) a->SendMsg(nullptr, AM_CAST_GAUGE, 1000);
        g_session.m_progressBarFlag = c.flagBefore;
        a->SendMsg(nullptr, AM_CAST_GAUGE_OFF, 0);
        EXPECT_EQ(a->m_castGauge, nullptr);
        ASSERT_EQ(sent.size(), c.sentAfter);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0], (std::vector<uint8_t>{0xf1, 0x02}));
        }
        EXPECT_EQ(g_session.m_progressBarFlag, c.flagAfter);
        m_world.ClearLists();
    }
}

TEST_F(AttachTest, AChatBalloonStopsAtTheLeftEdgeAndGoesFiveSecondsAfterItsLastText) {
    TestActor* a = AddActor(5, 1002);
    a->m_screenX = 0;
    a->m_screenY = 200;
    a->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>("a rather long line of chat"), 0);
    ASSERT_NE(a->m_chatBalloon, nullptr);
    a->UpdateWindows();
    EXPECT_EQ(a->m_chatBalloon->m_x, -3);
    tol::os::AdvanceFakeClock(4000);
    a->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>("again"), 0);
    tol::os::AdvanceFakeClock(4000);
    a->UpdateWindows();
    EXPECT_NE(a->m_chatBalloon, nullptr) << "the new text restarted its time";
    tol::os::AdvanceFakeClock(1000);
    a->UpdateWindows();
    EXPECT_EQ(a->m_chatBalloon, nullptr);
    a->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>(""), 0);
    EXPECT_EQ(a->m_chatBalloon, nullptr) << "an empty text makes none";
}

// The balloon writes another actor's lines in the font of its entry and the player's
// own in the font the player chose.
TEST_F(AttachTest, AChatBalloonTakesTheSpeakersFont) {
    RestoreGuard restore;
    restore.Save(g_session.m_myFont);
    g_session.m_myFont = 2;
    TestActor* other = AddActor(5, 1002);
    other->m_font = 4;
    other->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>("hello"), 0);
    ASSERT_NE(other->m_chatBalloon, nullptr);
    EXPECT_EQ(static_cast<UIBalloonText*>(other->m_chatBalloon)->m_textKind, 4);
    TestActor* me = AddActor(1, 0);  // the own account id of the fixture
    me->m_font = 4;
    me->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>("hello"), 0);
    ASSERT_NE(me->m_chatBalloon, nullptr);
    EXPECT_EQ(static_cast<UIBalloonText*>(me->m_chatBalloon)->m_textKind, 2);
}

TEST_F(AttachTest, ANarrowActorIsPickedAtLeastTheMinimumSizeCentredWithItsBias) {
    TestActor* a = AddActor(5, 1002);
    g_actorPickRoot.Clear();
    DrawnRect rect;
    rect.left = 100;
    rect.right = 110;
    rect.top = 50;
    rect.bottom = 100;
    rect.depth = 0.5f;
    a->RegisterPickInfo(rect, 105, 100);
    ASSERT_EQ(g_actorPickRoot.m_records.size(), 1u);
    const ActorPickInfo& info = *g_actorPickRoot.m_records[0];
    const float v = static_cast<float>(static_cast<int>((g_renderer ? g_renderer->GetXFactor() : 1.0f) * 40.0f));
    EXPECT_FLOAT_EQ(info.right - info.left, v);
    EXPECT_FLOAT_EQ((info.left + info.right) / 2.0f, 105.0f);
    EXPECT_FLOAT_EQ(info.rank1, 400.5f) << "a monster's bias";
    EXPECT_EQ(info.kind, 0);
    EXPECT_EQ(a->m_screenX, 105);
}

TEST_F(AttachTest, BothOptionBitsShareOneCounter) {
    TestActor* a = AddActor(5, 1002);
    a->ProcessOptionEffects();  // a zero effect state arms the counter
    a->m_effectState = 0x1 | 0x2000;
    for (int tick = 0; tick < 401; ++tick) a->ProcessOptionEffects();
    EXPECT_EQ(a->CountEffect(22), 1);
    EXPECT_EQ(a->CountEffect(33), 2);
}

// An attached object that records the messages it gets.
struct Marker : CGameObject {
    int SendMsg(CGameObject*, int msg, intptr_t, intptr_t, intptr_t) override {
        msgs.push_back(msg);
        return 1;
    }
    std::vector<int> msgs;
};

TEST_F(AttachTest, AttachedSlotsAreMadeOnceAndEndedWithDetach) {
    std::vector<Marker*> made;
    GetActorGameSeam().makeMsgEffect = [&](int, const vector3d&, uint32_t) -> CGameObject* {
        made.push_back(new Marker);
        m_world.m_gameObjectList.push_back(made.back());
        return made.back();
    };
    TestActor* a = AddActor(5, 1002);
    a->SendMsg(nullptr, AM_STUN);
    a->SendMsg(nullptr, AM_STUN);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->msgs, std::vector<int>{AM_SET_OWNER});
    a->SendMsg(nullptr, AM_STUN_OFF);
    EXPECT_EQ(made[0]->msgs, (std::vector<int>{AM_SET_OWNER, AM_DETACH}));
    EXPECT_EQ(a->m_attached[SLOT_STUN], nullptr);
    a->SendMsg(made[0], AM_ATTACHED_GONE);
    EXPECT_TRUE(a->m_attachedObjects.empty());
}

}  // namespace

namespace {

// An NPC shows the game mode's quest mark over itself: the mark's kind picks the
// sprite by its colour, a changed mark replaces the shown one, and no mark ends it.
TEST_F(AttachTest, AnNpcShowsItsQuestMarkAndReplacesItWhenItChanges) {
    std::vector<std::pair<Marker*, int>> made;
    GetActorGameSeam().makeMsgEffect = [&](int kind, const vector3d&, uint32_t) -> CGameObject* {
        made.push_back({new Marker, kind});
        m_world.m_gameObjectList.push_back(made.back().first);
        return made.back().first;
    };
    int kind = 1, colour = 1;
    bool marked = true;
    GetActorGameSeam().questMark = [&](uint32_t aid, int& k, int& c) {
        if (aid != 70 || !marked) return false;
        k = kind;
        c = colour;
        return true;
    };
    auto* npc = new CNpc;
    npc->m_aid = 70;
    npc->m_job = 50;
    m_world.m_gameObjectList.push_back(npc);
    npc->OnProcess();
    npc->OnProcess();
    ASSERT_EQ(made.size(), 1u) << "one mark while it stays the same";
    EXPECT_EQ(made[0].second, 38);
    EXPECT_EQ(made[0].first->msgs, std::vector<int>{AM_SET_OWNER});
    colour = 2;
    npc->OnProcess();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].second, 40);
    EXPECT_EQ(made[0].first->msgs, (std::vector<int>{AM_SET_OWNER, AM_DETACH}));
    marked = false;
    npc->OnProcess();
    EXPECT_EQ(made[1].first->msgs, (std::vector<int>{AM_SET_OWNER, AM_DETACH}));
    EXPECT_EQ(made.size(), 2u);
}

}  // namespace
