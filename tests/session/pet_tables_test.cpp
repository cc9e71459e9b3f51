// The pet and monster tables: grades and their texts, talk keys, accessories and
// illustrations, the monster skill table (mirrored for the home service) and the
// formatting of a talk line.
#include "tests/session/session_fixture.h"

#include "session/tables/pet_tables.h"
#include "tools/session_tables.h"

#include <cstring>
#include <string>

namespace {

// Checks the static lookups and the talk formatting of pets and monsters through one CSession that
// the fixture makes for each test. The first test and part of the second compare fixed grades,
// texts and names; the talk keys depend on the sex set on the session first. The XML tests write
// files into the temporary data folder, call LoadTalkXmlTables and then query, so a changed file
// counts from the next load on. PetOwner is plugged into the game seam as the source of actor
// names: it knows actor 42 as "Mimi" and gives an empty name for other ids.
std::string PetOwner(int32_t actorId) { return actorId == 42 ? "Mimi" : ""; }

class PetTableTest : public tol::test::SessionTest {};

TEST_F(PetTableTest, GradesAndTexts) {
    // Both edges of each band are listed: 0 to 10 is grade 0, 11 to 25 is 1, 26 to 75 is 2, 76 to
    // 90 is 3 and 91 to 100 is 4. Values outside 0 to 100 also give 0, so the grade alone cannot
    // tell a starving pet from a bad value.
    const std::pair<int, int> fullness[] = {{0, 0},  {10, 0}, {11, 1}, {25, 1},  {26, 2},  {75, 2},
                                            {76, 3}, {90, 3}, {91, 4}, {100, 4}, {101, 0}, {-5, 0}};
    for (const auto& [value, grade] : fullness) EXPECT_EQ(CSession::GetPetHungerLevel(value), grade) << value;
    // Intimacy runs on a scale to 1000, not 100, and its top grade starts at 910.
    EXPECT_EQ(CSession::GetPetIntimacyLevel(909), 3);
    EXPECT_EQ(CSession::GetPetIntimacyLevel(910), 4);
    EXPECT_EQ(CSession::GetPetIntimacyLevel(1000), 4);
    // The longest text below takes 20 bytes (nine two-byte characters, a blank and a full stop),
    // so 21 with its terminator is an exact fit. A longer text needs a larger buffer here.
    char buf[21];
    // Unlike the grade, the text does tell an out-of-range value apart: 101 has a wording of its
    // own.
    EXPECT_STREQ(CSession::GetPetHungerText(101, buf), "\270\364\266\363\277\344.");                 // 몰라요.
    EXPECT_STREQ(CSession::GetPetHungerText(10, buf), "\271\350\260\355\307\304");                   // 배고픔
    EXPECT_STREQ(CSession::GetPetHungerText(91, buf), "\276\306\301\326 \271\350\272\316\270\247");  // 아주 배부름
    EXPECT_STREQ(CSession::GetPetIntimacyText(1000, buf), "\300\375\304\243\307\324");               // 절친함
    EXPECT_STREQ(CSession::GetPetIntimacyText(100, buf), "\274\255\270\324\274\255\270\324\307\324");  // 서먹서먹함
    EXPECT_STREQ(CSession::GetPetIntimacyText(101, buf), "\276\356\273\366\307\324");                  // 어색함
    EXPECT_STREQ(CSession::GetPetIntimacyText(1001, buf),
                 "\300\372\264\302 \270\360\270\250\264\317\264\331\276\306\276\306\276\306.");  // 저는 모릅니다아아아.
    EXPECT_STREQ(GetPetHungerElementName(2), "noting");
    EXPECT_STREQ(GetPetSituationElementName(5), "perfor_s");
    EXPECT_STREQ(GetPetSituationElementName(11), "normal");
    EXPECT_STREQ(GetPetKindElementName(1040), "GOLEM");
    EXPECT_STREQ(GetPetKindElementName(1), "poring");
    EXPECT_STREQ(GetMonsterTalkEventName(3), "skillattacked");
    // A number without a name gives null, not an empty string, so callers must test it before they
    // use it as text.
    EXPECT_EQ(GetMonsterTalkEventName(7), nullptr);
}

TEST_F(PetTableTest, TalkKeysAccessoriesAndIllustrations) {
    session->SetSex(1);
    // 242 is (1002 * 10 + 4 - 10000) * 10 + 2, so the last two arguments become the last two
    // digits. The sex picks the offset added to it: 50000 for 1 and 90000 for 0.
    EXPECT_EQ(session->GetPetTalkId(1002, 4, 2), 242 + 50000);
    session->SetSex(0);
    EXPECT_EQ(session->GetPetTalkId(1002, 4, 2), 242 + 90000);
    session->SetSex(1);
    // The sex is 1 again, yet the offset is 90000: for this pet the sex alone does not decide it.
    // The key is 51900 + 90000 = 141900.
    EXPECT_EQ(session->GetPetTalkId(1519, 0, 0), (15190 - 10000) * 10 + 90000);

    const char* gasMask = "\270\363\275\272\305\315\\chocho_\271\346\265\266\270\351.act";  // 몬스터\chocho_방독면.act
    EXPECT_STREQ(CSession::GetPetAccessoryActName(10002), gasMask);
    EXPECT_STREQ(CSession::GetPetAccessoryActName(10039), gasMask);
    // Ids 10002 and 10039 share one file while their neighbour 10001 has another, so the mapping
    // does not follow id ranges.
    EXPECT_STRNE(CSession::GetPetAccessoryActName(10001), gasMask);
    EXPECT_FALSE(CSession::IsPetAccessoryId(10000));
    // 9099 is the last egg id and 9100 the first one past the range.
    EXPECT_TRUE(CSession::IsPetEggItemId(9099));
    EXPECT_FALSE(CSession::IsPetEggItemId(9100));
    char buf[256];
    EXPECT_NE(std::string(CSession::GetPetIllustName(1040, buf)).find("GOLEM.bmp"), std::string::npos);
    // A job without a picture of its own falls back to the Poring one.
    EXPECT_NE(std::string(CSession::GetPetIllustName(5, buf)).find("\306\367\270\265.bmp"), std::string::npos);  // 포링
}

TEST_F(PetTableTest, MonsterSkillMotions) {
    // Skill numbers are stored as element names, which in XML cannot start with a digit, hence the
    // underscore. Skill 86 gets no loopType on purpose, and 87 is left out altogether.
    WriteData("MonsterSkillInfo.xml",
              tol::tools::WriteXmlTable("Monster_Action_Table", {{{"poring", "_85", "action"}, "3"},
                                                                 {{"poring", "_85", "loopType"}, "1"},
                                                                 {{"poring", "_86", "action"}, "4"}}));
    session->LoadTalkXmlTables();
    // 9 is neither a table value nor a failure value, so an output the call leaves untouched would
    // show.
    int action = 9, loop = 9;
    // The name is given in capitals while the element is in small letters: the lookup ignores
    // case.
    session->GetMonsterSkillInfo("PORING", 85, &action, &loop);
    EXPECT_EQ(action, 3);
    EXPECT_EQ(loop, 1);
    session->GetMonsterSkillInfo("poring", 86, &action, &loop);
    EXPECT_EQ(action, 0);  // a value element missing: both 0
    EXPECT_EQ(loop, 0);
    // An unknown skill is reported differently from an incomplete one: action becomes -1 and loop
    // is not written, which the 7 set here proves.
    loop = 7;
    session->GetMonsterSkillInfo("poring", 87, &action, &loop);
    EXPECT_EQ(action, -1);
    EXPECT_EQ(loop, 7);

    // The home service stores element names and texts letter-mirrored.
    g_serviceType = ServiceType::Korea;
    // The skill key and the values hold no letters, so they are written plain; the four names are
    // mirrored in place.
    std::string root = "Monster_Action_Table", monster = "poring", action3 = "action", loopType = "loopType";
    for (std::string* s : {&root, &monster, &action3, &loopType}) MirrorLetters(*s);
    WriteData("MonsterSkillInfo.xml",
              tol::tools::WriteXmlTable(root, {{{monster, "_85", action3}, "5"}, {{monster, "_85", loopType}, "2"}}));
    // The new values 5 and 2 differ from the earlier 3 and 1, so a document left over from the
    // first load would fail the checks.
    session->LoadTalkXmlTables();
    session->GetMonsterSkillInfo("PORING", 85, &action, &loop);
    EXPECT_EQ(action, 5);
    EXPECT_EQ(loop, 2);
}

TEST_F(PetTableTest, MissingTalkFilesKeepTheMonsterDocumentsButEmptyThePetOne) {
    WriteData("PetTalkTable.xml", "<monster_talk_table><a>x</a></monster_talk_table>");
    WriteData("MonsterTalkTable.xml", "<enemy_monster_talk_table></enemy_monster_talk_table>");
    session->LoadTalkXmlTables();
    // Without this check the null expected after the second load would prove nothing, as the first
    // load might have read no document.
    ASSERT_NE(session->m_petTalkXml.FindChild("monster_talk_table"), nullptr);
    std::filesystem::remove(game.host("data/PetTalkTable.xml"));
    std::filesystem::remove(game.host("data/MonsterTalkTable.xml"));
    // Found paths are cached, so the cache has to be dropped before the second load can notice
    // that the files are gone.
    tol::os::InvalidateGamePathCache();
    session->LoadTalkXmlTables();
    EXPECT_EQ(session->m_petTalkXml.FindChild("monster_talk_table"), nullptr);
    EXPECT_NE(session->m_monsterTalkXml.FindChild("enemy_monster_talk_table"), nullptr);
}

TEST_F(PetTableTest, TalkLinesTurnTheFormsOfAddressAndNameTheSpeaker) {
    // The fixture saved this seam in SetUp and puts it back in TearDown, so the test need not
    // restore it.
    GetSessionGameSeam().getActorName = PetOwner;
    char line[256], out[256];
    // The text is copied because the formatter takes a writable line. The copy is unchecked: a
    // text may have at most 255 characters.
    auto format = [&](const std::string& text, int actor, int turn) {
        std::strcpy(line, text.c_str());
        return std::string(session->FormatPetTalkLine(line, out, actor, turn));
    };
    const std::string oppa = "\277\300\272\374", unni = "\276\360\264\317";                // 오빠, 언니
    const std::string hyungssi = "\307\374\276\276", agassi = "\276\306\260\241\276\276";  // 형씨, 아가씨
    const std::string appa = "\276\306\272\374", umma = "\276\366\270\266";                // 아빠, 엄마
    EXPECT_EQ(format(oppa + " thanks", 42, 1), "Mimi : " + unni + " thanks");
    EXPECT_EQ(format(oppa + " thanks", 42, 0), "Mimi : " + oppa + " thanks");
    // One form of address is turned per line, and the rarer-looking pair wins wherever it stands:
    // with both present, the second word changes and the first one stays.
    EXPECT_EQ(format(hyungssi + " x " + appa + " y", 42, 1), "Mimi : " + hyungssi + " x " + umma + " y");
    EXPECT_EQ(format(hyungssi + " text", 42, 1), "Mimi : " + agassi + " text");
    // Within the chosen form, repeated words are turned too, even with nothing between them.
    EXPECT_EQ(format(appa + appa, 42, 1), "Mimi : " + umma + umma);
    EXPECT_EQ(format("\tlead and tail\t", 42, 0), "Mimi : lead and tail");
    // A speaker without a name yields an empty line, not the bare text.
    EXPECT_EQ(format("nobody", 7, 0), "");
    // For the session's own pet the stored name is used, although the seam has no name for actor
    // 7.
    session->m_petActorId = 7;
    session->m_petName = "Poppy";
    EXPECT_EQ(format("mine", 7, 0), "Poppy : mine");
    // A long line is cut at the buffer.
    EXPECT_EQ(format(std::string(255, 'z'), 42, 0).size(), 255u);
}

}  // namespace
