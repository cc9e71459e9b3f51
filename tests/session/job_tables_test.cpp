// The job name tables: rows of the job table, defaults, names by service type and the
// names the job and accessory scripts answer.
#include "tests/session/session_fixture.h"

#include <lua.hpp>

#include <string>

namespace {

class JobTableTest : public tol::test::SessionTest {
protected:
    void Build() {
        session->InitJobSpriteNameTable();
        session->InitJobNameTable();
    }
};

TEST_F(JobTableTest, RowsAndDefaults) {
    g_serviceType = ServiceType::China;  // no names of its own
    Build();
    const CSession& s = *session;
    EXPECT_EQ(s.m_jobSpriteNames[FoldJob(4008)], "\267\316\265\345\263\252\300\314\306\256");  // 로드나이트
    EXPECT_EQ(FoldJob(4008), 58);
    EXPECT_EQ(s.m_jobImfNames[58], "\261\342\273\347");                     // 기사
    EXPECT_EQ(s.m_jobBodyPaths[58], "\261\342\273\347\\\261\342\273\347");  // 기사\기사
    EXPECT_EQ(s.m_bodyPaletteNames[58], "\261\342\273\347");
    EXPECT_EQ(s.m_jobSpriteNames[7], "\261\342\273\347");
    // Unset rows keep the novice.
    for (int job : {28, 3950}) {
        EXPECT_EQ(s.m_jobSpriteNames[FoldJob(job)], "\303\312\272\270\300\332") << job;
        EXPECT_EQ(s.m_jobBodyPaths[FoldJob(job)], "\303\312\272\270\300\332\\\303\312\272\270\300\332") << job;
    }
    // The super novice has its own body but the novice's layer order and path stem.
    EXPECT_EQ(s.m_jobSpriteNames[23], "\275\264\306\333\263\353\272\361\275\272");  // 슈퍼노비스
    EXPECT_EQ(s.m_jobImfNames[23], "\303\312\272\270\300\332");
    EXPECT_EQ(s.m_jobBodyPaths[23], "\303\312\272\270\300\332\\\303\312\272\270\300\332");
    EXPECT_EQ(s.m_jobSpriteNames.size(), static_cast<size_t>(kJobVectorSize));
    EXPECT_EQ(s.m_headNamesFemale[8], "12");
    EXPECT_EQ(s.m_headNamesMale[27], "27");
    EXPECT_EQ(s.m_headNamesMale[28], "2");
    EXPECT_EQ(s.m_weaponNames[16], "_\304\253\305\270\270\243_\304\253\305\270\270\243");  // _카타르_카타르
    EXPECT_EQ(s.m_weaponNames[24], "");
    EXPECT_EQ(s.m_shieldNames[4], "_\271\314\267\257\275\257\265\345");  // _미러쉴드
    EXPECT_EQ(s.m_accessoryNames[0], "");
    EXPECT_EQ(s.m_accessoryNames[999], "_\272\264\276\306\270\256\270\360\300\332");  // no script: the default

    EXPECT_STREQ(s.GetJobName(4008), "Lord Knight");
    EXPECT_STREQ(s.GetJobName(2), "Magician");
    EXPECT_STREQ(s.GetJobName(6003), "FILIR");
    EXPECT_STREQ(s.GetJobName(6017), "\277\251\\\310\260\277\353\272\264");  // 여\활용병
    EXPECT_STREQ(s.GetJobName(1002), "Poring");
    EXPECT_STREQ(s.GetJobName(25018), "Poring");  // out of range: the default
    EXPECT_STREQ(s.GetJobName(-1), "Poring");
    EXPECT_EQ(s.m_skillUseLevels.size(), static_cast<size_t>(kSkillIdCount));
    EXPECT_EQ(s.m_mercSkillUseLevels.size(), static_cast<size_t>(kMercSkillCount));
}

TEST_F(JobTableTest, NamesByServiceType) {
    struct Case {
        int service, job;
        const char* name;
    } cases[] = {
        {1, 2, "Mage"},       {0, 2, "Magician"},         {1, 4003, "High Mage"},   {1, 4047, "Taekwon Master"},
        {6, 21, "Defender"},  {6, 4044, "Baby Defender"}, {7, 4011, "Mastersmith"}, {2, 4018, "Chaser"},
        {0, 4018, "Stalker"}, {7, 4003, "Magician High"}};
    for (const Case& c : cases) {
        g_serviceType = static_cast<ServiceType>(c.service);
        Build();
        EXPECT_STREQ(session->GetJobName(c.job), c.name) << c.service << " " << c.job;
    }
}

TEST_F(JobTableTest, ScriptNamesAreCopiedIntoTheTable) {
    CLuaBridge bridge;
    bridge.Open();
    g_luaBridge = &bridge;
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "function ReqJobName(id) if id == 1002 then return 'PORING' end return nil end\n"
                            "function ReqAccName(id) if id == 5 then return '_Acc' .. id end end"),
              0);
    Build();
    // The texts outlive the script state that answered them.
    g_luaBridge = nullptr;
    bridge.Close();
    EXPECT_STREQ(session->GetJobName(1002), "PORING");
    EXPECT_STREQ(session->GetJobName(1003), "Poring");
    EXPECT_EQ(session->m_accessoryNames[5], "_Acc5");
    EXPECT_EQ(session->m_accessoryNames[6], "_\272\264\276\306\270\256\270\360\300\332");
}

}  // namespace
