// The world's look-ups by id after the ways an actor's or a ground skill's id changes and
// the ways they leave the lists: each finds what a walk of the list in its order finds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <ostream>
#include <string>
#include <vector>

#include "actor/actor_msg.h"
#include "actor/skill_unit.h"
#include "tests/actor/actor_fixture.h"
#include "tests/support/case_name.h"

namespace {

using tol::test::TestActor;

// An actor whose next tick is its last.
class EndingActor : public TestActor {
public:
    // False tells the world's Process to drop the actor, which makes a tick one more way out of
    // the lists.
    bool OnProcess() override { return false; }
};

// The first listed object of an id, as the list is walked.
CGameObject* Walk(const ObjectList& list, uint32_t id, bool skills) {
    // The plain answer that the world's look-ups are measured against: among objects with the same
    // id the first in the list wins, and an unknown id gives null. The skills flag must match the
    // list passed in, since the casts trust it.
    for (CGameObject* o : list) {
        const uint32_t aid = skills ? static_cast<CSkill*>(o)->m_aid : static_cast<CGameActor*>(o)->m_aid;
        if (aid == id) return o;
    }
    return nullptr;
}

// These helpers are public because the steps in kIdCases are lambdas outside the class and reach
// the world only through them.
class IdLookupTest : public tol::test::ActorTest {
public:
    CWorld& World() { return m_world; }
    TestActor* Listed(uint32_t aid, int job = 0) { return AddActor(aid, job); }
    // Steps pick actors by their place in the list, counted from 0, because ids change or repeat
    // on the way. The place must exist; nothing here checks n against the size.
    CGameActor* Nth(size_t n) {
        auto it = m_world.m_actorList.begin();
        std::advance(it, n);
        return static_cast<CGameActor*>(*it);
    }
    void ListEnding(uint32_t aid) {
        auto* a = new EndingActor;
        a->m_aid = aid;
        m_world.m_gameObjectList.push_back(a);
        m_world.m_actorList.push_back(a);
    }
    // A ground skill, or graffiti, whose owner names it.
    CSkill* ListedUnit(uint32_t aid, bool graffiti) {
        // Both kinds go into the same m_skillList, so one look-up has to serve them both.
        CSkill* unit = graffiti ? new CGraffiSkill : new CSkill;
        unit->m_aid = aid;
        m_world.m_gameObjectList.push_back(unit);
        m_world.m_skillList.push_back(unit);
        return unit;
    }
    // Every id that was or is in the lists, and ids that never were.
    void ExpectLookupsAsTheWalk(const std::string& step) {
        std::vector<uint32_t> ids = {0, 1, 2, 3, 99, 100000, 99999, 98000, 0xFFFFFFFFu};
        for (CGameObject* o : m_world.m_actorList) ids.push_back(static_cast<CGameActor*>(o)->m_aid);
        for (CGameObject* o : m_world.m_skillList) ids.push_back(static_cast<CSkill*>(o)->m_aid);
        for (uint32_t id : ids) {
            // Pointers are compared, not ids, so finding a later namesake counts as a failure.
            // Every id is tried in both look-ups, which also catches an actor's id being answered
            // from the skills or the other way round.
            EXPECT_EQ(m_world.FindActor(id), Walk(m_world.m_actorList, id, false)) << step << ": actor " << id;
            EXPECT_EQ(m_world.FindSkill(id), Walk(m_world.m_skillList, id, true)) << step << ": skill " << id;
        }
    }
};

// One change to the lists, with the words that name it when a look-up fails after it.
struct Step {
    const char* what;
    std::function<void(IdLookupTest&)> run;
};

// The steps build on one another: each starts from the lists as the previous one left them.
struct IdCase {
    const char* name;
    std::vector<Step> steps;
};
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

// Puts an id and a job into an actor that is already listed, through the message, so the world
// must notice a change made outside its lists.
void Appear(CGameActor* a, int32_t id, int job) {
    ACTOR_INFO info;
    info.id = id;
    info.job = job;
    a->SendMsg(nullptr, AM_APPEAR, reinterpret_cast<intptr_t>(&info), 0);
}

void AppearPlaced(CGameActor* a, int32_t id) {
    MOVING_ACTOR_INFO info;
    info.id = id;
    a->SendMsg(nullptr, AM_APPEAR_PLACED, reinterpret_cast<intptr_t>(&info), 0);
}

// The first case shows the pattern. Once the second actor appears as 2 it is the answer for 2, but
// when the first appears as 2 as well, the answer must move to it, because it stands earlier in
// the list. In the case of 7, 8, 7, the renamed 8 stays in the middle, so removing the first 7
// must bring up that one and not the last.
const IdCase kIdCases[] = {
    {"PushedThenAppearingUnderTheirIds",
     {{"three listed without ids",
       [](IdLookupTest& t) { t.Listed(0xFFFFFFFFu), t.Listed(0xFFFFFFFFu), t.Listed(0xFFFFFFFFu); }},
      {"looked up before they appear", [](IdLookupTest& t) { t.ExpectLookupsAsTheWalk("before"); }},
      {"the second appears as 2", [](IdLookupTest& t) { Appear(t.Nth(1), 2, 0); }},
      {"the first appears placed as 2", [](IdLookupTest& t) { AppearPlaced(t.Nth(0), 2); }},
      {"the third appears as 3", [](IdLookupTest& t) { Appear(t.Nth(2), 3, 0); }}}},
    {"ForgottenTargetsTurnTheirIds",
     {{"a monster, a homunculus and a player",
       [](IdLookupTest& t) { t.Listed(1, 1002), t.Listed(2, 6001), t.Listed(3, 0); }},
      {"each forgets its target",
       [](IdLookupTest& t) {
           // Reached by place, so the loop does not depend on ids that this message may change.
           for (size_t i = 0; i < 3; ++i) t.Nth(i)->SendMsg(nullptr, AM_FORGET_TARGET, 0, 0, 0);
       }},
      {"a new monster under the first's old id", [](IdLookupTest& t) { t.Listed(1, 1002); }},
      {"the first forgets again", [](IdLookupTest& t) { t.Nth(0)->SendMsg(nullptr, AM_FORGET_TARGET, 0, 0, 0); }}}},
    {"FadingOutLosesTheId",
     {{"two of one id", [](IdLookupTest& t) { t.Listed(5), t.Listed(5); }},
      {"the first fades out", [](IdLookupTest& t) { t.Nth(0)->SendMsg(nullptr, AM_FADEOUT, 0, 0, 0); }},
      {"the second fades out", [](IdLookupTest& t) { t.Nth(1)->SendMsg(nullptr, AM_FADEOUT, 0, 0, 0); }}}},
    {"ARenamedActorKeepsItsPlaceAmongItsNamesakes",
     {{"ids 7, 8, 7", [](IdLookupTest& t) { t.Listed(7), t.Listed(8), t.Listed(7); }},
      {"looked up", [](IdLookupTest& t) { t.ExpectLookupsAsTheWalk("listed"); }},
      {"the 8 appears as 7", [](IdLookupTest& t) { Appear(t.Nth(1), 7, 0); }},
      {"the first 7 goes", [](IdLookupTest& t) { t.World().RemoveActorByAid(7); }},
      {"the next 7 goes", [](IdLookupTest& t) { t.World().RemoveActorByAid(7); }}}},
    {"LeavingTheListsEveryWay",
     {{"ids 1 to 6, the 2 in its last tick",
       [](IdLookupTest& t) {
           // Both branches of a conditional need one type: ListEnding returns nothing, so the
           // pointer from Listed is cast to void.
           for (uint32_t id = 1; id <= 6; ++id) id == 2 ? t.ListEnding(id) : void(t.Listed(id));
       }},
      {"4 is unlinked", [](IdLookupTest& t) { t.World().UnlinkActor(t.Nth(3)); }},
      {"2 ends in a tick", [](IdLookupTest& t) { t.World().Process(); }},
      {"a new 2 is listed", [](IdLookupTest& t) { t.Listed(2); }},
      {"the lists are emptied", [](IdLookupTest& t) { t.World().ClearLists(); }},
      {"a new 1 is listed", [](IdLookupTest& t) { t.Listed(1); }}}},
    {"GroundSkillsTakeTheirIdsFromPlacingAndTheirOwner",
     {{"a unit and graffiti of 9", [](IdLookupTest& t) { t.ListedUnit(9, false), t.ListedUnit(9, true); }},
      {"the first is placed as 10",
       [](IdLookupTest& t) {
           // The first value of the record is the unit's new id, 10. The graffiti then takes the
           // same id from its owner, so removing 10 must take the unit and leave the graffiti to
           // be found.
           const int32_t record[6] = {10, 1, 0x8f, 5, 5, 1};
           (*t.World().m_skillList.begin())->SendMsg(nullptr, AM_UNIT_PLACE, reinterpret_cast<intptr_t>(record), 0, 0);
       }},
      {"the graffiti's owner makes it 10",
       [](IdLookupTest& t) { (*std::next(t.World().m_skillList.begin()))->SendMsg(nullptr, AM_MSG_OWNER, 10, 0, 0); }},
      {"the first 10 goes", [](IdLookupTest& t) { t.World().RemoveSkillByAid(10); }},
      {"the other is owned as 9 again",
       [](IdLookupTest& t) { (*t.World().m_skillList.begin())->SendMsg(nullptr, AM_MSG_OWNER, 9, 0, 0); }}}},
};

}  // namespace

class IdLookupSteps : public IdLookupTest, public ::testing::WithParamInterface<IdCase> {};

// Checking after every step, and not just at the end, means the look-ups are also used between
// changes, so an answer remembered from an earlier step shows up as stale.
TEST_P(IdLookupSteps, FindWhatTheWalkFindsAfterEachStep) {
    for (const Step& step : GetParam().steps) {
        step.run(*this);
        ExpectLookupsAsTheWalk(step.what);
    }
}

INSTANTIATE_TEST_SUITE_P(IdChanges, IdLookupSteps, ::testing::ValuesIn(kIdCases),
                         tol::test::NameFromLabel(&IdCase::name));
