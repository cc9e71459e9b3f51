// The skill lists, the skill tree laid out by a small skill-tree script, the chosen
// use levels, and the skill record's script lookups and fixed lists.
#include "tests/session/session_fixture.h"

#include <lua.hpp>

namespace {

// A skill-tree script for a knight (job 7) that inherits from the swordman (job 1).
constexpr const char* kTreeScript = R"(
function GetInheritJob(job) if job == 7 then return 2 end return -1 end
JobInheritTable = { [1] = 7, [2] = 1, [3] = 0 }
JOB_INHERIT_LIST2 = { [4] = 1 }
calls = ""
function InitSkillTreeView(job, inherited)
  calls = calls .. job .. ":" .. inherited .. ";"
  if job == 1 then
    c_AddSkillList(0, 2, "SM_SWORD", 0, 10, 1)
    c_AddSkillList(0, 3, "SM_TWOHAND", 1, 10, 1)
    c_AddSkillList(0, 2001, "EXTRA", 5, 1, 0)
  end
  if job == 7 then
    c_AddSkillList(1, 55, "KN_SPEARMASTERY", 8, 10, 1)
    c_AddNeedSkillList(55, 2, 1)
  end
end
function IsLevelUseSkill(id) if id == 2 then return 1 end return 0 end
function GetSkillName(id) if id == 2 then return "Sword Mastery" end return nil end
function GetSkillIdName(id) return "SKID_" .. id end
function GetLevelUseSpAmount(id, level) return id * 100 + level end
)";

// Runs a session against a Lua bridge of its own, loaded with kTreeScript. Control goes both ways:
// the session calls the script to lay out the tree, and the script's add calls come back through
// the session seam into the same session.
class SkillTest : public tol::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session->InitJobNameTable();  // sizes the use-level vectors
        m_bridge.Open();
        g_luaBridge = &m_bridge;
        // The tree script's C functions reach this test's session.
        CSession* s = session.get();
        // Both lambdas hold a raw pointer to the session, so they may be called only while it
        // lives.
        GetAppSessionSeam().addSkillTreeEntry = [s](int kind, const SkillTreeEntry& e) {
            s->AddSkillTreeEntry(kind, e);
        };
        GetAppSessionSeam().addNeedSkill = [s](int id, int needed, int level) {
            return s->AddNeedSkill(id, needed, level);
        };
        // Loading comes last, once the bridge is open and the seam is set. A script that fails to
        // load is a fatal failure here, so the test body is skipped, while TearDown still runs.
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), kTreeScript), 0);
    }
    void TearDown() override {
        // The global is cleared before the bridge closes, so a lookup made later takes its
        // fallback and does not reach a closed Lua state.
        g_luaBridge = nullptr;  // the bridge is the test's own
        m_bridge.Close();
        SessionTest::TearDown();
    }

    // Ids come back in stored order, so a comparison checks the order of a page as well as its
    // members.
    std::vector<int> Page(int n) const {
        std::vector<int> ids;
        for (const SkillInfo& s : session->m_skillTreeLists[static_cast<size_t>(n)]) ids.push_back(s.m_skillId);
        return ids;
    }

    // The SP cost follows from the level: Skill(2, 3) costs 6. Passing valid = 0 builds the record
    // that UpdateSkillTreeEntry ignores.
    static SkillInfo Skill(int id, int level, int type = 1, int valid = 1) {
        SkillInfo s;
        s.m_isValid = valid;
        s.m_skillId = id;
        s.m_level = level;
        s.m_type = type;
        s.m_spCost = level * 2;
        s.m_range = 1;
        return s;
    }

    CLuaBridge m_bridge;
};

// The script's first argument picks the page: 0 for the swordman's skills, 1 for the knight's.
// Skill 2001 is asked for on page 0 and still has to land on page 2.
TEST_F(SkillTest, TheTreeScriptFillsThePagesOfTheJobAndItsParents) {
    session->m_job = 7;
    session->InitSkillTreeView();
    EXPECT_EQ(Page(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(Page(1), (std::vector<int>{55}));
    EXPECT_EQ(Page(2), (std::vector<int>{2001}));  // ids 2000 .. 2532 always go to page 2
    SkillInfo* spear = session->FindSkillTreeEntry(55);
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->m_idName, "KN_SPEARMASTERY");
    EXPECT_EQ(spear->m_treePos, 8);
    EXPECT_EQ(spear->m_maxLevel, 10);
    // A need is a pair of skill id and level, so the script's c_AddNeedSkillList(55, 2, 1) is
    // stored on entry 55 as {2, 1}.
    EXPECT_EQ(spear->m_needSkills, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
    EXPECT_EQ(session->FindSkillTreeEntry(99), nullptr);

    // The parents' pages first, the script told whether each had a parent of its own.
    EXPECT_EQ(m_bridge.GetGlobalText("calls"), "1:0;7:1;");

    // A job the script does not know leaves the tree as it was.
    session->m_job = 4;
    session->InitSkillTreeView();
    EXPECT_EQ(Page(0), (std::vector<int>{2, 3}));
}

// Learning a skill again keeps the chosen use level unless it exceeds the new level or is 0. Skill
// 2 is the one id for which the script's IsLevelUseSkill answers 1, so the clamping cases use it.
// The tree is built first because the learnt level is also read back from the tree entry.
TEST_F(SkillTest, RelearningClampsTheChosenUseLevel) {
    session->m_job = 7;
    session->InitSkillTreeView();
    session->SetSkillUseLevel(2, 5);
    session->AddPlayerSkill(Skill(2, 3), false);
    EXPECT_EQ(session->GetSkillUseLevel(2), 3);
    // The setter does not clamp to the learnt level, which is 3 at this point: the 5 is kept, and
    // the next learning, at level 7, leaves it at 5.
    session->SetSkillUseLevel(2, 5);
    session->AddPlayerSkill(Skill(2, 7), false);
    EXPECT_EQ(session->GetSkillUseLevel(2), 5);
    // A use level of 0 counts as no choice, so learning at level 4 picks 4, the full learnt level.
    session->SetSkillUseLevel(2, 0);
    session->AddPlayerSkill(Skill(2, 4), false);
    EXPECT_EQ(session->GetSkillUseLevel(2), 4);
    // The tree entry carries the learnt values.
    EXPECT_EQ(session->FindSkillTreeEntry(2)->m_level, 4);
    // A skill whose level the player does not pick keeps no use level.
    session->AddPlayerSkill(Skill(3, 6), false);
    EXPECT_EQ(session->GetSkillUseLevel(3), 0);
}

TEST_F(SkillTest, NewTreeEntriesGoToTheLastFilledPage) {
    // The pages are filled by hand, without the script, so the test decides which page is the last
    // one with entries.
    session->m_skillTreeLists[0].push_back(Skill(2, 1));
    session->m_skillTreeLists[1].push_back(Skill(55, 1));
    session->UpdateSkillTreeEntry(Skill(77, 1, 1, 0));  // no creation flag: nothing
    EXPECT_EQ(session->FindSkillTreeEntry(77), nullptr);
    session->UpdateSkillTreeEntry(Skill(77, 1));
    ASSERT_EQ(Page(1), (std::vector<int>{55, 77}));
    // An entry added this way has no position from the script and gets -1.
    EXPECT_EQ(session->FindSkillTreeEntry(77)->m_treePos, -1);
    for (auto& page : session->m_skillTreeLists) page.clear();
    session->UpdateSkillTreeEntry(Skill(78, 1));  // all pages empty: nothing
    EXPECT_EQ(session->FindSkillTreeEntry(78), nullptr);
    session->m_skillTreeLists[0].push_back(Skill(2, 1));
    session->RemoveSkillTreeEntry(2);
    EXPECT_TRUE(Page(0).empty());
}

// The add calls return true for a new entry and false when the id was already in the list and its
// record was updated. GetSkill is given nothing but an id, so the ids here also check which list
// it searches.
TEST_F(SkillTest, ListsAndRouting) {
    EXPECT_TRUE(session->AddPlayerSkill(Skill(5, 1, 4), false));
    EXPECT_FALSE(session->AddPlayerSkill(Skill(5, 9, 16), false));
    EXPECT_EQ(session->GetPlayerSkill(5).m_level, 9);
    EXPECT_EQ(session->GetPlayerSkill(5).m_type, 4);  // the plain add keeps the old type
    // The quiet add takes over the type too: 16 replaces the 4 that the plain add had kept.
    EXPECT_FALSE(session->AddPlayerSkillQuiet(Skill(5, 2, 16), false));
    EXPECT_EQ(session->GetPlayerSkill(5).m_type, 16);
    session->AddHomunSkill(Skill(8044, 1), false);
    session->AddMercSkill(Skill(8200, 2), false);
    session->AddMercSkill(Skill(8442, 3), false);
    // Ids 8241 and 8399 lie between the mercenary ids 8200 and 8442 but belong to the player's
    // list, so a single range check from 8200 to 8442 would send them to the wrong list.
    session->AddPlayerSkill(Skill(8241, 4), false);
    session->AddPlayerSkill(Skill(8399, 5), false);
    session->AddGuildSkill(Skill(10000, 1));
    EXPECT_EQ(session->GetSkill(8044).m_level, 1);
    EXPECT_EQ(session->GetSkill(8200).m_level, 2);
    EXPECT_EQ(session->GetSkill(8442).m_level, 3);
    EXPECT_EQ(session->GetSkill(8241).m_level, 4);
    EXPECT_EQ(session->GetSkill(8399).m_level, 5);
    EXPECT_EQ(session->GetGuildSkillByPos(0).m_skillId, 10000);
    // A failed lookup returns a record with id -1 and the fallback name, so callers test the id.
    const SkillInfo none = session->GetSkill(12345);
    EXPECT_EQ(none.m_skillId, -1);
    EXPECT_EQ(none.m_idName, kUnknownSkillName);
    // The player list holds three skills by now (5, 8241 and 8399), so position 3 is the first one
    // past the end.
    EXPECT_EQ(session->GetPlayerSkillByPos(3).m_skillId, -1);
    EXPECT_EQ(session->GetPlayerSkillByPos(-1).m_skillId, -1);

    EXPECT_TRUE(session->AddTempSkill(Skill(28, 1)));
    EXPECT_FALSE(session->AddTempSkill(Skill(28, 5)));
    EXPECT_EQ(session->GetTempSkill(28).m_level, 5);
    // The second add overwrote the level in place, so the list did not grow.
    EXPECT_EQ(session->m_tempSkillList.size(), 1u);
    EXPECT_EQ(session->GetTempSkill(29).m_skillId, -1);
}

// A write outside a vector is dropped and a read outside it gives 0. The pairs sit at the upper
// ends: 2538 is kept and 2539 dropped, 8044 is kept and 8045 dropped. The vectors need the sizes
// that InitJobNameTable gives them in SetUp.
TEST_F(SkillTest, UseLevelsStayWithinTheirVectors) {
    session->SetSkillUseLevel(2538, 4);
    session->SetSkillUseLevel(2539, 4);
    session->SetSkillUseLevel(0, 4);
    EXPECT_EQ(session->GetSkillUseLevel(2538), 4);
    EXPECT_EQ(session->GetSkillUseLevel(2539), 0);
    EXPECT_EQ(session->GetSkillUseLevel(0), 0);
    EXPECT_EQ(session->GetSkillUseLevel(-7), 0);
    session->SetHomunSkillUseLevel(8044, 2);
    session->SetHomunSkillUseLevel(8045, 2);
    EXPECT_EQ(session->GetSkillUseLevel(8044), 2);
    EXPECT_EQ(session->GetHomunSkillUseLevel(8045), 0);
    EXPECT_EQ(session->GetHomunSkillUseLevel(7999), 0);
    session->SetMercSkillUseLevel(8442, 3);
    EXPECT_EQ(session->GetMercSkillUseLevel(8442), 3);
    EXPECT_EQ(session->GetAnySkillUseLevel(8442), 3);
    EXPECT_EQ(session->GetMercSkillUseLevel(8443), 0);
    session->SetGuildSkillUseLevel(10001, 6);
    session->SetGuildSkillUseLevel(10016, 6);
    // Nothing was stored for 10000, so the 0 shows that the write to 10001 did not land one slot
    // too low.
    EXPECT_EQ(session->GetSkillUseLevel(10000), 0);
    EXPECT_EQ(session->GetSkillUseLevel(10001), 6);
    EXPECT_EQ(session->GetSkillUseLevel(10016), 0);
    // The largest int checks that the range tests hold at the far end of the type.
    EXPECT_EQ(session->GetSkillUseLevel(2147483647), 0);
}

TEST_F(SkillTest, ScriptLookupsAndTheirFallbacks) {
    EXPECT_EQ(GetSkillName(2), "Sword Mastery");
    EXPECT_EQ(GetSkillName(3), kUnknownSkillName);  // the script returns nil
    EXPECT_EQ(GetSkillIdName(42), "SKID_42");
    EXPECT_TRUE(IsLevelUseSkill(2));
    // The script computes id * 100 + level, so skill 7 at level 3 gives 703.
    EXPECT_EQ(Skill(7, 1).GetLevelUseSpAmount(3), 703);
    // Without a bridge each lookup has its own fallback. The SP amount becomes the level asked
    // for, 3, and not the record's own m_spCost, which is 2 here.
    g_luaBridge = nullptr;
    EXPECT_EQ(GetSkillName(2), kUnknownSkillName);
    EXPECT_EQ(GetSkillIdName(2), kZeroSkillName);
    EXPECT_FALSE(IsLevelUseSkill(2));
    EXPECT_EQ(Skill(7, 1).GetLevelUseSpAmount(3), 3);
}

TEST(SkillLists, ShiftTargetAndQuietSkills) {
    int shift = 0;
    // The sweep fixes the size of the whole set, so an id wrongly added or lost shows up even if
    // it is not among the samples below.
    for (int id = -10; id < 20000; ++id) shift += IsShiftTargetSkill(id) ? 1 : 0;
    EXPECT_EQ(shift, 106);
    for (int id : {5, 459, 1014, 2002, 2025, 8232}) EXPECT_FALSE(IsShiftTargetSkill(id)) << id;
    for (int id : {2026, 8240, 4, 445}) EXPECT_TRUE(IsShiftTargetSkill(id)) << id;
    for (int id : {10, 22, 28, 31, 78, 87}) EXPECT_TRUE(SkillShowsUseEffect(id)) << id;
    for (int id : {86, 11, 21, 2536}) EXPECT_FALSE(SkillShowsUseEffect(id)) << id;
}

TEST_F(SkillTest, EffectIdsAndShadowScales) {
    // Both tables have to be filled before the getters are used.
    session->InitSkillIdTables();
    session->InitScaleTable();
    // The two effects of a skill are independent: 171 has no first effect (-1) but a second one,
    // 186.
    EXPECT_EQ(session->GetSkillEffectId(171), -1);
    EXPECT_EQ(session->GetSkillSecondEffectId(171), 186);
    EXPECT_EQ(session->GetSkillEffectId(2539), -1);
    EXPECT_EQ(session->GetSkillSecondEffectId(2539), -1);
    EXPECT_EQ(session->GetSkillEffectId(-1), -1);
    EXPECT_EQ(session->GetSkillEffectId(7), 16);
    EXPECT_EQ(session->GetSkillSecondEffectId(7), 17);
    EXPECT_EQ(session->GetSkillSecondEffectId(3), 1);
    EXPECT_EQ(session->GetSkillSecondEffectId(0), 0);
    EXPECT_FLOAT_EQ(session->GetSpriteScale(1078), 0.0f);
    EXPECT_FLOAT_EQ(session->GetSpriteScale(1002), 1.0f);
    EXPECT_FLOAT_EQ(session->GetSpriteScale(4023), 0.75f);
    EXPECT_FLOAT_EQ(session->GetSpriteScale(4084), 2.0f);
    // A negative id gives scale 1.0 and is not used as an index.
    EXPECT_FLOAT_EQ(session->GetSpriteScale(-3), 1.0f);
    EXPECT_FLOAT_EQ(session->GetSpriteScale(25018), 1.0f);
}

}  // namespace
