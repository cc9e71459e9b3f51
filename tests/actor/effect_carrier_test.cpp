// The effect carrier: the launch rules and history, the offset turned with the angle,
// and the effect messages (end one, slots, has-effect).
#include "tests/actor/actor_fixture.h"
#include "actor/tol_effect.h"

namespace {

using namespace tol::test;

// Effects are launched on an actor and then followed in three places: the actor's own effect list,
// its two slots and the world's object list. The actor's list and slots only refer to effects; the
// world holds the objects, so an effect that its actor has dropped can still be read. Launch tests
// check refusals and the shared history, and the later ones end effects by message, by slot, by
// lifetime or by id.
class EffectCarrierTest : public ActorTest {};

TEST_F(EffectCarrierTest, EffectsOffStartOnlyTheAlwaysShownIds) {
    TestActor* a = AddActor(5, 1002);
    m_effectsOn = false;
    EXPECT_EQ(a->LaunchEffect(166), nullptr);
    EXPECT_NE(a->LaunchEffect(160), nullptr);
    EXPECT_NE(a->LaunchEffect(480), nullptr);
    EXPECT_EQ(a->LaunchEffect(485), nullptr);
    // A refused launch returns null and leaves no entry, so just the two accepted ids are listed.
    EXPECT_EQ(EffectIds(*a), (std::vector<int>{160, 480}));
}

TEST_F(EffectCarrierTest, IdsOutside0To60000AreRefusedAndTheHistoryKeepsTheAcceptedNewestFirst) {
    TestActor* a = AddActor(5, 1002);
    EXPECT_NE(a->LaunchEffect(60000), nullptr);
    EXPECT_EQ(a->LaunchEffect(60001), nullptr);
    EXPECT_EQ(a->LaunchEffect(-1), nullptr);
    EXPECT_NE(a->LaunchEffect(0), nullptr);
    EXPECT_EQ(g_effectHistory[0], 0);
    // 60001 and -1 were tried between these two, yet 60000 sits right behind 0: refused ids never
    // enter the history.
    EXPECT_EQ(g_effectHistory[1], 60000);
    for (int i = 0; i < 8; ++i) a->LaunchEffect(100 + i);
    EXPECT_EQ(g_effectHistory[0], 107);
    EXPECT_EQ(g_effectHistory[7], 100);
    // The world owns what was launched, after the actor.
    EXPECT_EQ(m_world.m_gameObjectList.size(), 1u + 10u);
}

TEST_F(EffectCarrierTest, Effect166OnlyOnPlayerCharactersAnd127MarksTheCarrier) {
    TestActor* a = AddActor(5, 1002);
    EXPECT_EQ(a->LaunchEffect(166), nullptr);
    EXPECT_EQ(m_world.m_gameObjectList.size(), 1u) << "no effect object remains";
    // This flag is what opens effect 166; the job stays 1002.
    a->m_isPc = 1;
    EXPECT_NE(a->LaunchEffect(166), nullptr);
    a->LaunchEffect(127);
    EXPECT_EQ(a->m_launched127, 1);
}

TEST_F(EffectCarrierTest, TheOffsetTurnsWithTheAngle) {
    TestActor* a = AddActor(5, 1002);
    // The offset turns in the x-z plane and y is left alone: (10, 0, 0) at 90 degrees becomes (0,
    // 0, 10). The comparisons allow a small error for the sine and cosine.
    CTolEffect* e = a->LaunchEffect(10, 10, 0, 0, 90);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->m_offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e->m_offset.y, 0.0f, 1e-4f);
    EXPECT_NEAR(e->m_offset.z, 10.0f, 1e-4f);
    CTolEffect* f = a->LaunchEffect(10, 0, -3, 4, 0);
    EXPECT_NEAR(f->m_offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(f->m_offset.y, -3.0f, 1e-4f);
    EXPECT_NEAR(f->m_offset.z, 4.0f, 1e-4f);
}

TEST_F(EffectCarrierTest, EndEffectOnAnIdListedTwiceEndsOnlyTheFirst) {
    TestActor* a = AddActor(5, 1002);
    CTolEffect* first = a->LaunchEffect(42);
    CTolEffect* second = a->LaunchEffect(42);
    // Put in front so that the search for 42 has to pass it. The list goes from null, first,
    // second to second alone.
    a->m_effectList.push_front(nullptr);
    a->SendMsg(nullptr, AM_END_EFFECT, 42);
    EXPECT_TRUE(a->HasEffect(42));
    EXPECT_FALSE(a->OwnsEffect(first));
    EXPECT_TRUE(a->OwnsEffect(second));
    EXPECT_EQ(first->m_master, nullptr) << "told its master is gone";
    EXPECT_EQ(a->m_effectList.size(), 1u) << "the null entry met on the way is dropped";
}

TEST_F(EffectCarrierTest, SlotAOnAnEmptySlotHoldsExactlyOneEffectOfTheId) {
    TestActor* a = AddActor(5, 1002);
    a->SendMsg(nullptr, AM_SLOTA, 77, 480);
    EXPECT_EQ(a->CountEffect(77), 1);
    ASSERT_NE(a->m_slotEffectA, nullptr);
    EXPECT_EQ(a->m_slotEffectA->m_duration, 480) << "the value as the effect takes it: frames";
    // Asking again for the id already in the slot must not stack a second effect, so the count
    // stays at 1.
    a->SendMsg(nullptr, AM_SLOTA, 77, 0);
    EXPECT_EQ(a->CountEffect(77), 1);
    a->SendMsg(nullptr, AM_SLOTA_OFF);
    EXPECT_EQ(a->m_slotEffectA, nullptr);
    EXPECT_FALSE(a->HasEffect(77));
}

TEST_F(EffectCarrierTest, HasEffectMessageAnswersMinusOneAndAnEndingEffectLeavesItsSlot) {
    TestActor* a = AddActor(5, 1002);
    a->SendMsg(nullptr, AM_SLOTB, 9, 0);
    int id = 9;
    // The id is passed by address and the answer comes back in the same variable: -1 means the
    // actor has the effect.
    a->SendMsg(nullptr, AM_HAS_EFFECT, reinterpret_cast<intptr_t>(&id));
    EXPECT_EQ(id, -1);
    CTolEffect* slot = a->m_slotEffectB;
    // One frame of life is left, so the next OnProcess returns false, which asks the owner to
    // delete the effect.
    slot->m_duration = slot->m_frame + 1;
    EXPECT_FALSE(slot->OnProcess()) << "its last frame";
    // The world deletes it, and going it tells its master.
    m_world.m_gameObjectList.remove(slot);
    // It has already left the world's list, so the world holds no pointer to freed memory. The
    // destructor then clears the actor's slot and list entry.
    delete slot;
    EXPECT_EQ(a->m_slotEffectB, nullptr);
    EXPECT_FALSE(a->OwnsEffect(slot));
}

TEST_F(EffectCarrierTest, EndingEveryEffectOfAnIdStopsWhenNoneIsLeft) {
    TestActor* a = AddActor(5, 1002);
    for (int i = 0; i < 3; ++i) a->LaunchEffect(55);
    a->LaunchEffect(56);
    // Unlike AM_END_EFFECT, which ends the first match, this goes on until no 55 is left. The 56
    // shows that other ids are untouched.
    a->EndEveryEffect(55);
    EXPECT_EQ(EffectIds(*a), std::vector<int>{56});
    a->EndEveryEffect(55);  // nothing left to end
    EXPECT_EQ(EffectIds(*a), std::vector<int>{56});
}

}  // namespace
