// Ground skill objects: who sees a unit, when its effects are launched again, the hits
// of a unit's multi-hit, and how graffiti lays out its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actor/skill_unit.h"
#include "app/file/res_mgr.h"
#include "tests/actor/actor_fixture.h"
#include "tests/app/file/game_folder.h"
#include "tools/map_writer.h"
#include "world/model.h"
#include "world/pick_node.h"

namespace {

using tol::test::TestActor;

class SkillUnitTest : public tol::test::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        m_more.Save(g_session.m_partyMemberList);
        g_session.m_partyMemberList.clear();
        GetActorEffectSeam().effectDuration = [](int id) { return id == 315 ? 20 : 100; };
    }
    CSkill* AddUnit() {
        auto* unit = new CSkill;
        m_world.m_gameObjectList.push_back(unit);
        m_world.m_skillList.push_back(unit);
        return unit;
    }
    static void Place(CSkill& unit, uint32_t id, uint32_t creator, int job, int visible) {
        const int32_t record[6] = {static_cast<int32_t>(id), static_cast<int32_t>(creator), job, 5, 5, visible};
        unit.SendMsg(nullptr, AM_UNIT_PLACE, reinterpret_cast<intptr_t>(record));
    }
    static int Launches(const CAbleToMakeEffect& carrier, int id) {
        const std::vector<int> ids = EffectIds(carrier);
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    tol::test::RestoreGuard m_more;
};

TEST_F(SkillUnitTest, AUnitOfAStrangerLaidUnseenStaysHiddenUntilShown) {
    CSkill* unit = AddUnit();
    Place(*unit, 900, 77, 143, 0);
    EXPECT_EQ(unit->m_aid, 900u);
    EXPECT_EQ(unit->m_isBodyVisible, 0);
    EXPECT_EQ(unit->m_isPickable, 1);
    EXPECT_EQ(unit->m_triggerEffect, 106);
    unit->SendMsg(nullptr, AM_UNIT_SHOW);
    EXPECT_EQ(unit->m_isBodyVisible, 1);

    // The player's own units and his party's are seen however they were laid.
    CSkill* mine = AddUnit();
    Place(*mine, 901, static_cast<uint32_t>(g_session.m_aid), 143, 0);
    EXPECT_EQ(mine->m_isBodyVisible, 1);
    PartyMemberInfo member;
    member.m_aid = 77;
    g_session.m_partyMemberList.push_back(member);
    CSkill* party = AddUnit();
    Place(*party, 902, 77, 126, 0);
    EXPECT_EQ(party->m_isBodyVisible, 1);
}

TEST_F(SkillUnitTest, APeriodicUnitLaunchesAtOnceThenEveryDurationLessItsLead) {
    CSkill* unit = AddUnit();
    Place(*unit, 900, 77, 126, 1);
    EXPECT_TRUE(unit->OnProcess());
    EXPECT_EQ(Launches(*unit, 315), 1);
    // Effect 315 lasts 20 frames and is launched 7 before its end.
    for (int i = 0; i < 12; ++i) unit->OnProcess();
    EXPECT_EQ(Launches(*unit, 315), 1);
    unit->OnProcess();
    EXPECT_EQ(Launches(*unit, 315), 2);
    // A new job starts its own effect at once.
    unit->SendMsg(nullptr, AM_UNIT_JOB, 129);
    unit->OnProcess();
    EXPECT_EQ(Launches(*unit, 316), 1);
}

TEST_F(SkillUnitTest, AKeptEffectIsLaunchedOnceAndLastsWhileTheUnitDoes) {
    CSkill* unit = AddUnit();
    Place(*unit, 900, 77, 131, 1);
    unit->OnProcess();
    ASSERT_NE(unit->m_keptEffect, nullptr);
    const int duration = unit->m_keptEffect->m_duration;
    unit->OnProcess();
    EXPECT_EQ(Launches(*unit, 319), 1);
    EXPECT_EQ(unit->m_keptEffect->m_duration, duration + 21);
}

TEST_F(SkillUnitTest, AMultiHitOfNoCountIsOneHitOfTheWholeDamage) {
    CSkill* unit = AddUnit();
    Place(*unit, 900, 77, 126, 1);
    TestActor* target = AddActor(8, 1002);
    // skill, damage, type, target, -, level, count, destX, destY, attack motion, target motion
    const int32_t single[11] = {18, 90, 8, 8, 0, 3, 0, -1, -1, 0, 288};
    unit->SendMsg(nullptr, AM_SKILL_TARGET, reinterpret_cast<intptr_t>(single));
    ASSERT_EQ(target->m_delayedMsgs.size(), 1u);
    EXPECT_EQ(target->m_delayedMsgs.front().damage, 90);
    EXPECT_EQ(target->m_delayedMsgs.front().effectId, 49);
    target->m_delayedMsgs.clear();
    const int32_t triple[11] = {85, 90, 8, 8, 0, 3, 3, -1, -1, 0, 288};
    unit->SendMsg(nullptr, AM_SKILL_TARGET, reinterpret_cast<intptr_t>(triple));
    std::vector<int> totals, gaps;
    for (const ATTACK_INFO& h : target->m_delayedMsgs) {
        totals.push_back(h.damage2);
        gaps.push_back(h.dueTime - target->m_delayedMsgs.front().dueTime);
    }
    EXPECT_EQ(totals, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(gaps, (std::vector<int>{0, 200, 400}));
}

TEST_F(SkillUnitTest, GraffitiWrapsAtTheEdgeAndMovesAWholeWordToTheNextLine) {
    // Ten capitals fill 320 pixels; the eleventh would reach 352 and starts a new line.
    const auto line = CGraffiSkill::LayOut("ABCDEFGHIJK");
    ASSERT_EQ(line.size(), 11u);
    EXPECT_EQ(line[9].x, 288);
    EXPECT_EQ(line[10].x, 0);
    EXPECT_EQ(line[10].y, line[0].y + CGraffiSkill::kLineHeight);
    // ((144 - 11) / 24) lines down from the top.
    EXPECT_EQ(line[0].y, 5 * CGraffiSkill::kLineHeight);

    const auto words = CGraffiSkill::LayOut("ABCDEFGH ABCD");
    // The space after eight capitals sees a four-letter word that would reach the edge.
    EXPECT_EQ(words[8].x, 0);
    EXPECT_EQ(words[8].y, words[0].y + CGraffiSkill::kLineHeight);
    EXPECT_EQ(words[9].x, 32);
    EXPECT_EQ(CGraffiSkill::LayOut("a")[0].glyph, 26);
    EXPECT_EQ(CGraffiSkill::LayOut("!")[0].glyph, 54);
    EXPECT_EQ(CGraffiSkill::LayOut("?")[0].width, 16);
}

// A trap's model is lit when it is attached: its faces take their colours and their
// texture coordinates, as the map's models do.
TEST_F(SkillUnitTest, AnAttachedModelIsLitWithItsTextureCoordinates) {
    tol::test::GameFolder game;
    game.write("data/model/trap.rsm", tol::tools::WriteRsm(tol::tools::DemoBoxModel()));
    CSkill* unit = AddUnit();
    unit->m_isBodyVisible = 1;
    unit->AttachModel("trap.rsm");
    ASSERT_NE(unit->m_model, nullptr);
    ASSERT_NE(unit->m_model->m_root, nullptr);
    // The box is bound from its node below the root.
    const C3dNode* node = unit->m_model->m_root.get();
    ASSERT_FALSE(node->m_faceRecords.empty());
    const ModelFaceRecord& face = node->m_faceRecords.front();
    EXPECT_EQ(face.color[0] >> 24, 0xFFu) << "lit faces are opaque";
    float uvs = 0.0f;
    for (const ModelFaceRecord& f : node->m_faceRecords)
        for (int k = 0; k < 3; ++k) uvs += f.u[k] + f.v[k];
    EXPECT_GT(uvs, 0.0f) << "the faces have their texture coordinates";
    unit->DetachModel();
    GetResMgr()->UnloadAll();
}

}  // namespace
