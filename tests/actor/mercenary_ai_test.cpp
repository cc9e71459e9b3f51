// The companion AI host: loading and running a script, the owner commands it reads once,
// the values it asks for, the packets its requests send and their limits, the feeding
// pose and the trace file.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actor/actor_world.h"
#include "actor/mercenary_ai.h"
#include "game/zone_packets.h"
#include "platform/os/message_box.h"
#include "resource/attr_res.h"
#include "tests/actor/actor_fixture.h"
#include "tools/map_writer.h"

namespace {

using tol::test::TestActor;
namespace fs = std::filesystem;

class MercenaryAiTest : public tol::test::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // Session values and companion globals outlive a test, so they are saved before the lines
        // below overwrite them.
        m_more.Save(g_session.m_homunId, g_session.m_mercId, g_session.m_homunAiCommand, g_session.m_homunJob,
                    g_session.m_homunAttackDelay, g_session.m_isTraceAi, g_session.m_hp, g_lastCompanionAttack[0],
                    g_lastCompanionAttack[1], g_lastTraceAiLine);
        // 77 is the homunculus, listed as m_homun below. 88 is the mercenary's id, and no actor of
        // that id is put into the world.
        g_session.m_homunId = 77;
        g_session.m_mercId = 88;
        g_session.m_hp = 420;
        // Attack times and the last trace line carry over between hosts. Left as they were, an
        // earlier test could hold back an attack or swallow a trace line as a repeat.
        g_lastCompanionAttack[0] = g_lastCompanionAttack[1] = 0;
        g_lastTraceAiLine.clear();
        // Process id and test name together keep runs side by side out of each other's folder.
        m_folder = fs::temp_directory_path() / ("tol_ai_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
        m_oldFolder = fs::current_path();
        // Scripts and TraceAI.txt are opened by bare names, so the working folder decides where
        // they land. The old one is noted first, for TearDown.
        fs::current_path(m_folder);
        // Message boxes are collected as "title: text" and answered with OK at once, so no test
        // waits for a dialog.
        m_oldHook = tol::os::SetMessageBoxHook([this](const std::string& text, const std::string& title, uint32_t) {
            boxes.push_back(title + ": " + text);
            return tol::os::IDOK;
        });
        // Each request as the bytes it leaves as.
        ActorGameSeam& seam = GetActorGameSeam();
        seam.sendCompanionMove = [this](uint32_t id, int x, int y) { packets.push_back(BuildCompanionMove(id, x, y)); };
        seam.sendCompanionAttack = [this](uint32_t id, uint32_t target) {
            packets.push_back(BuildCompanionAttack(id, target));
        };
        seam.sendCompanionReturn = [this](uint32_t id) { packets.push_back(BuildCompanionReturn(id)); };
        tol::tools::GatFile gat;
        gat.width = gat.height = 60;
        gat.cells.assign(60 * 60, CAttrCell{0, 0, 0, 0, 0});
        const std::vector<uint8_t> bytes = tol::tools::WriteGat(gat);
        ASSERT_TRUE(m_attr.Read(bytes.data(), bytes.size()));
        // The world only borrows the map, which is a member of this fixture; TearDown therefore
        // takes the pointer back.
        m_world.m_attr = &m_attr;
        m_homun = AddActor(77, 6001);
        actor::CellToWorld(30, 30, m_homun->m_pos.x, m_homun->m_pos.z);
    }
    void TearDown() override {
        tol::os::SetMessageBoxHook(m_oldHook);
        // Steps out of the test's folder before deleting it, or the process would be left in a
        // folder that no longer exists.
        fs::current_path(m_oldFolder);
        fs::remove_all(m_folder);
        m_world.m_attr = nullptr;
        ActorTest::TearDown();
    }
    // A script file in the test's folder, loaded into a host of a type.
    void Load(CMercenaryAI& ai, const std::string& source) {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before LoadScript reads it.
        std::ofstream("AI.lua") << source;
        // A failed ASSERT only leaves Load; the calling test carries on.
        ASSERT_EQ(ai.LoadScript("AI.lua"), 0) << (boxes.empty() ? "" : boxes.back());
    }
    // A global number the script set, or -999 when it is not a number.
    static double Global(CMercenaryAI& ai, const char* name) {
        // The value pushed here is popped again below, which leaves the script's stack as it was.
        // An unset global is nil and reads as -999.
        lua_getglobal(ai.m_L, name);
        const double v = lua_isnumber(ai.m_L, -1) ? lua_tonumber(ai.m_L, -1) : -999;
        lua_pop(ai.m_L, 1);
        return v;
    }
    // Moves the clock just far enough for Run to call the script again.
    static void Step() { tol::os::AdvanceFakeClock(CMercenaryAI::kStepMs); }

    tol::test::RestoreGuard m_more;
    fs::path m_folder, m_oldFolder;
    tol::os::MessageBoxHook m_oldHook;
    C3dAttr m_attr;
    TestActor* m_homun = nullptr;
    std::vector<std::string> boxes;
    std::vector<std::vector<uint8_t>> packets;
};

TEST_F(MercenaryAiTest, AScriptWithoutAiLoadsThenFailsItsFirstStepAndIsClosedForAReload) {
    CMercenaryAI ai(CMercenaryAI::HOMUNCULUS);
    Load(ai, "x = 1\n");
    EXPECT_TRUE(boxes.empty());
    // Loading runs only the body of the script, so a missing AI function is first noticed when Run
    // calls it. That failure returns 1, shows one box and closes the script.
    EXPECT_EQ(ai.Run(77), 1);
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(boxes[0].rfind("AI.lua error: ", 0), 0u);
    EXPECT_FALSE(ai.HasScript());
    EXPECT_EQ(CMercenaryAI(CMercenaryAI::MERCENARY).LoadScript(nullptr), 1);
    CMercenaryAI broken(CMercenaryAI::HOMUNCULUS);
    std::ofstream("bad.lua") << "function AI(";
    EXPECT_EQ(broken.LoadScript("bad.lua"), 3);
    EXPECT_EQ(broken.LoadScript("missing.lua"), 3);
}

TEST_F(MercenaryAiTest, AnOwnerCommandIsReadOnceAndThenTheRecordSaysNone) {
    CMercenaryAI ai(CMercenaryAI::HOMUNCULUS);
    Load(ai, "function AI(id) local m = GetMsg(id); cmd = m[1]; arg = m[2] end\n");
    m_homun->SetAiMsg(AiMsg{3, 0, 0, 0, 0, 500}, 0);
    EXPECT_EQ(ai.Run(77), 0);
    EXPECT_EQ(Global(ai, "cmd"), 3);
    EXPECT_EQ(Global(ai, "arg"), 500);
    Step();
    EXPECT_EQ(ai.Run(77), 0);
    // The second read gets a record with command 0 and no second entry, so arg is nil and Global
    // gives -999.
    EXPECT_EQ(Global(ai, "cmd"), 0);
    EXPECT_EQ(Global(ai, "arg"), -999);
    // Within 140 ms the script is not called.
    m_homun->SetAiMsg(AiMsg{3, 0, 0, 0, 0, 9}, 0);
    tol::os::AdvanceFakeClock(CMercenaryAI::kStepMs - 1);
    ai.Run(77);
    EXPECT_EQ(Global(ai, "cmd"), 0);
}

TEST_F(MercenaryAiTest, TheValuesAScriptAsksForFollowItsKind) {
    CMercenaryAI homun(CMercenaryAI::HOMUNCULUS), merc(CMercenaryAI::MERCENARY);
    // own chains two requests: GetV(0, id) gives the owner, whose hit points are then the
    // session's 420. For id 5 the same request gives -1. GetV(1, id) returns two values, the cell.
    const std::string script =
        "function AI(id) echo = GetV(2, id); job = GetV(7, id); kind = GetV(12, id); hp = GetV(8, 5); "
        "own = GetV(8, GetV(0, id)); x, y = GetV(1, id) end\n";
    Load(homun, script);
    Load(merc, script);
    g_session.m_aid = 1;
    homun.Run(77);
    merc.Run(77);
    EXPECT_EQ(Global(homun, "echo"), 77);
    EXPECT_EQ(Global(homun, "job"), 1);  // 6001 mod 6000
    EXPECT_EQ(Global(homun, "kind"), -999);
    EXPECT_EQ(Global(merc, "job"), -999);
    EXPECT_EQ(Global(homun, "hp"), -1);
    EXPECT_EQ(Global(homun, "own"), 420);
    EXPECT_EQ(Global(homun, "x"), 30);
    EXPECT_EQ(Global(homun, "y"), 30);
}

TEST_F(MercenaryAiTest, AMoveReachesTwentyFourCellsAndAttacksKeepTheirInterval) {
    CMercenaryAI ai(CMercenaryAI::HOMUNCULUS);
    g_session.m_homunAttackDelay = 500;
    AddActor(900, 1002);
    Load(ai,
         "function AI(id) Move(id, 30 + 25, 30); Move(id, 30 + 12, 30 - 12); Attack(id, 900); "
         "Attack(id, 900); Attack(id, 88) end\n");
    ai.Run(77);
    // The move to x = 55 is 25 cells away and sends nothing; the one to (42, 18), 12 cells off on
    // each axis, goes out. Of the attacks only the first is sent, as the second falls within the
    // 500 ms interval.
    ASSERT_EQ(packets.size(), 2u);
    // Ids are little-endian. The cell is packed as two 10-bit numbers followed by four zero bits:
    // 42 and 18 become the bytes 10, 129 and 32.
    EXPECT_EQ(packets[0],
              (std::vector<uint8_t>{0x32, 0x02, 77, 0, 0, 0, 42 >> 2, (42 << 6 | (18 >> 4)) & 0xff, (18 << 4) & 0xff}));
    EXPECT_EQ(packets[1], (std::vector<uint8_t>{0x33, 0x02, 77, 0, 0, 0, 0x84, 0x03, 0, 0, 0}));
    // 501 ms passes both the script's 140 ms step and the attack interval, so one more move and
    // one more attack follow.
    tol::os::AdvanceFakeClock(501);
    ai.Run(77);
    EXPECT_EQ(packets.size(), 4u);
}

TEST_F(MercenaryAiTest, AReturnToTheOwnerIsSentOnlyForTheOwnCompanionInTheWorld) {
    CMercenaryAI ai(CMercenaryAI::HOMUNCULUS);
    AddActor(900, 1002);
    // 88 is the player's mercenary, but not in the world; 900 is in the world, but no companion.
    Load(ai, "function AI(id) MoveToOwner(88); MoveToOwner(900); MoveToOwner(id) end\n");
    ai.Run(77);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x34, 0x02, 77, 0, 0, 0}));
}

// Numbers no 32-bit integer holds take the nearest bound and NaN is 0: far cells are
// out of reach, a NaN cell is cell 0.
TEST_F(MercenaryAiTest, NumbersOutOfRangeSaturateAndNaNIsZero) {
    CMercenaryAI ai(CMercenaryAI::HOMUNCULUS);
    // Moved from cell (30, 30) so that cell (0, 0), where the NaN move leads, is within reach.
    actor::CellToWorld(5, 5, m_homun->m_pos.x, m_homun->m_pos.z);
    Load(ai,
         "function AI(id) Move(id, 1e30, 1e30); Move(id, -1e30, -1e30); Move(1e30, 5, 5); Move(-1e30, 5, 5); "
         "SkillGround(id, 1e30, -1e30, 1e30, -1e30); SkillObject(id, 1e30, 1e30, -1e30); Attack(id, 1e30); "
         "GetV(1e30, id); GetV(-1e30, 1e30); Move(id, 0/0, 0/0) end\n");
    EXPECT_EQ(ai.Run(77), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // The one packet is the last move: 0/0 is NaN in Lua and becomes cell (0, 0), hence three zero
    // bytes after the id.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x32, 0x02, 77, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MercenaryAiTest, FeedingPlaysTheEatingPoseForThreeSecondsThenStandsAndClearsTheWord) {
    CMercenaryAI ai(CMercenaryAI::HOMUNCULUS);
    Load(ai, "function AI(id) calls = (calls or 0) + 1 end\n");
    g_session.m_homunJob = 6050;
    g_session.m_homunAiCommand = 29;
    ai.Run(77);
    EXPECT_EQ(m_homun->m_baseAction, 48);
    // While the pose plays the script is not called, so calls is still unset.
    EXPECT_EQ(Global(ai, "calls"), -999);
    tol::os::AdvanceFakeClock(3001);
    ai.Run(77);
    EXPECT_EQ(g_session.m_homunAiCommand, 0);
    EXPECT_EQ(m_homun->m_stateId, 0);
    // The run that ends the pose also calls the script, in the same step.
    EXPECT_EQ(Global(ai, "calls"), 1);

    g_session.m_homunJob = 6001;
    g_session.m_homunAiCommand = 29;
    Step();
    ai.Run(77);
    // The pose depends on the homunculus's job: action 48 for 6050, 56 for 6001.
    EXPECT_EQ(m_homun->m_baseAction, 56);
}

TEST_F(MercenaryAiTest, TheSameTraceLineTwiceIsWrittenOnce) {
    CMercenaryAI ai(CMercenaryAI::MERCENARY);
    g_session.m_isTraceAi = 1;
    Load(ai, "function AI(id) TraceAI('hello'); TraceAI('hello'); TraceAI('bye') end\n");
    ai.Run(77);
    std::ifstream in("TraceAI.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Equal first and last positions mean a single occurrence, but also hold when there is none,
    // so the next line checks that the text is there.
    EXPECT_EQ(text.find("hello\r\n"), text.rfind("hello\r\n"));
    EXPECT_NE(text.find("hello\r\n"), std::string::npos);
    EXPECT_NE(text.find("bye\r\n"), std::string::npos);
}

TEST_F(MercenaryAiTest, ATraceFileThatCannotBeReadIsSaidSoAndStartedAfresh) {
    CMercenaryAI ai(CMercenaryAI::MERCENARY);
    g_session.m_isTraceAi = 1;
    Load(ai, "function AI(id) TraceAI('first line'); TraceAI('second line') end\n");
    // The test depends on starting without the file; only then does the first line meet a failed
    // read.
    ASSERT_FALSE(fs::exists("TraceAI.txt"));
    testing::internal::CaptureStderr();
    ai.Run(77);
    const std::string said = testing::internal::GetCapturedStderr();
    // Only the first line finds no file to read.
    EXPECT_EQ(said, "first line\nRead Failedsecond line\n");
    std::ifstream in("TraceAI.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("first line\r\n"), std::string::npos);
    EXPECT_NE(text.find("second line\r\n"), std::string::npos);
}

}  // namespace
