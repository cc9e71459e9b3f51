// The talk lines of pets and monsters: a line among the candidates of the table, the
// speaker in front of a monster's line, the home service's mirrored tables.
#include "tests/session/session_fixture.h"

#include <set>
#include <string>

namespace {

using tol::test::SessionTest;

// The candidates are all the stand lines of the grade, including the one that follows the walk
// line, and the walk line itself must not turn up. The pick varies between calls, so 200 draws
// make missing one of three lines very unlikely.
TEST_F(SessionTest, APetLineIsOneOfItsCandidates) {
    WriteData("PetTalkTable.xml",
              "<monster_talk_table><poring><noting><stand>one</stand><stand>two</stand><walk>x</walk>"
              "<stand>three</stand></noting></poring></monster_talk_table>");
    session->LoadTalkXmlTables();
    std::set<std::string> seen;
    char out[256];
    for (int i = 0; i < 200; ++i) {
        session->GetMonsterTalk(1002, 2, 4, out);
        seen.insert(out);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"one", "two", "three"}));
    // A fullness grade the file lacks yields no line.
    session->GetMonsterTalk(1002, 4, 0, out);
    // The buffer still held a line from the loop, so this shows that the call writes an empty
    // string and does not leave the buffer alone.
    EXPECT_STREQ(out, "");
}

TEST_F(SessionTest, AMonsterLineNamesItsSpeaker) {
    WriteData("MonsterTalkTable.xml",
              "<enemy_monster_talk_table><poring><attack>Boing</attack>"
              "<castskill><s85>Fire</s85></castskill></poring></enemy_monster_talk_table>");
    session->LoadTalkXmlTables();
    session->m_jobNames.assign(2000, "");
    // The job name links id 1002 to the poring element of the file; the two differ in case.
    session->m_jobNames[1002] = "PORING";
    // Only actor 9 has a name, so actor 10 stands for a speaker that cannot be named.
    GetSessionGameSeam().getActorName = [](int32_t id) { return id == 9 ? std::string("Poring") : std::string(); };
    char out[256];
    session->GetEnemyMonsterTalk(1002, 0, 0, out, 9);
    EXPECT_STREQ(out, "Poring : Boing");
    session->GetEnemyMonsterTalk(1002, 0, 0, out, 10);  // a speaker without a name
    EXPECT_STREQ(out, "");
    session->GetEnemyMonsterTalk(1002, 7, 0, out, 9);
    EXPECT_STREQ(out, "");
}

TEST_F(SessionTest, TheHomeServiceTablesAreMirroredBothWays) {
    g_serviceType = ServiceType::Korea;
    std::string root = "monster_talk_table", kind = "poring", grade = "noting", situation = "stand", line = "Hello";
    // The tag names are mirrored as well as the line, so loading has to undo both to find the
    // element and return "Hello".
    for (std::string* s : {&root, &kind, &grade, &situation, &line}) MirrorLetters(*s);
    WriteData("PetTalkTable.xml", "<" + root + "><" + kind + "><" + grade + "><" + situation + ">" + line + "</" +
                                      situation + "></" + grade + "></" + kind + "></" + root + ">");
    session->LoadTalkXmlTables();
    char out[256];
    // Repeated reads must agree: a line mirrored again on each call would come out right only
    // every other time.
    for (int i = 0; i < 3; ++i) {
        session->GetMonsterTalk(1002, 2, 4, out);
        EXPECT_STREQ(out, "Hello");
    }
}

}  // namespace
