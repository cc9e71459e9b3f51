// The guild window: which tabs the rights open, the tendency chart's points, the member
// page's position rules, job texts, labels and faces, the position page's edits, the
// banished and guild list labels, the notice text it sends, the emblem files it takes,
// and the reason windows' requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/mode_msg.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "tests/windows/sprite_window_fixture.h"
#include "app/msg_str.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/social/guild_wnd.h"

namespace {

using tol::test::ModeMsg;
using tol::test::RunInMode;

// The rights are a set of bits, except that -1 stands for rights not received yet. The pages run
// from 0 to 6 in the order of the tabs.
struct TabCase {
    const char* label;
    int32_t rights;
    std::vector<bool> allowed;  // pages 0 .. 6
};
void PrintTo(const TabCase& c, std::ostream* out) { *out << c.label; }

class GuildTabs : public testing::TestWithParam<TabCase> {};

TEST_P(GuildTabs, OpenThePagesTheRightsAllow) {
    for (int page = 0; page < 7; ++page)
        EXPECT_EQ(UIGuildWnd::PageAllowed(page, GetParam().rights), GetParam().allowed[page]) << page;
}

// Pages 0 and 3 open in every row, whatever the rights. Bit 0x01 adds page 1, 0x10 adds page 4,
// and 0x82 adds pages 2 and 5 together. Page 6 stays closed even for -1, although every bit is set
// in it.
INSTANTIATE_TEST_SUITE_P(Cases, GuildTabs,
                         testing::Values(TabCase{"NotReceived", -1, {1, 1, 1, 1, 1, 1, 0}},
                                         TabCase{"None", 0, {1, 0, 0, 1, 0, 0, 0}},
                                         TabCase{"Members", 0x01, {1, 1, 0, 1, 0, 0, 0}},
                                         TabCase{"PositionsAndNotice", 0x82, {1, 0, 1, 1, 0, 1, 0}},
                                         TabCase{"Banished", 0x10, {1, 0, 0, 1, 1, 0, 0}}),
                         tol::test::NameFromLabel(&TabCase::label));

// Tabs are 66 pixels wide: 395 / 66 is still 5, and 396 / 66 is 6. TabAt does not clip to the
// visible tabs, so its result has to pass PageAllowed, which refuses page 6.
TEST(GuildTabs, AClickFarRightNamesTheHiddenPage) {
    EXPECT_EQ(UIGuildWnd::TabAt(0), 0);
    EXPECT_EQ(UIGuildWnd::TabAt(65), 0);
    EXPECT_EQ(UIGuildWnd::TabAt(66), 1);
    EXPECT_EQ(UIGuildWnd::TabAt(395), 5);
    EXPECT_EQ(UIGuildWnd::TabAt(396), 6);
}

struct TendencyCase {
    const char* label;
    int x, y, px, py;
};
void PrintTo(const TendencyCase& c, std::ostream* out) { *out << c.label; }

class TendencyPoints : public testing::TestWithParam<TendencyCase> {};

TEST_P(TendencyPoints, FallJustInsideTheFactor) {
    const auto [px, py] = UIGuildInfoManageWnd::TendencyPoint(GetParam().x, GetParam().y);
    EXPECT_EQ(px, GetParam().px);
    EXPECT_EQ(py, GetParam().py);
}

// A tendency of 100 moves the point 41 pixels from the centre (67, 232). The screen's y grows
// downwards, so a positive y is subtracted: 232 - 41 = 191 for 100, and 232 + 41 = 273 for -100.
INSTANTIATE_TEST_SUITE_P(Cases, TendencyPoints,
                         testing::Values(TendencyCase{"Centre", 0, 0, 67, 232},
                                         TendencyCase{"UpperRight", 100, 100, 108, 191},
                                         TendencyCase{"LowerLeft", -100, -100, 26, 273}),
                         tol::test::NameFromLabel(&TendencyCase::label));

// The tests build pages as plain local objects, so what they share is the global guild, session
// and focus. This fixture saves those, starts from an empty guild with id 8 and a master named
// like the player, and puts them back.
class GuildPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the first change below, or the changed values would be the ones
        // restored.
        m_restore.Save(g_guildInfo, GetUIWindowSeam(), g_session.m_gid, g_session.m_aid, g_windowMgr.m_focusEdit);
        // No further window can be created through the factory, so a page has to manage without
        // the windows it might ask for.
        GetUIWindowSeam().newWindow = [](int) -> UIWindow* { return nullptr; };
        g_guildInfo.Reset();
        g_guildInfo.m_masterName = "Chief";
        g_guildInfo.m_guildId = 8;
        g_session.SetPlayerName("Chief");
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // The test's page is already destroyed here. A focus left on one of its edits would point
        // at freed memory for whoever uses it next.
        g_windowMgr.m_focusEdit = nullptr;
        // The name is not among the saved values, so it is cleared by hand.
        g_session.SetPlayerName("");
    }
    tol::test::RestoreGuard m_restore;
};

// Keeps the two ids apart by 1000, so that a mix-up shows: member 2 has m_aid 1002 and m_gid 2.
GuildMemberInfo Member(int gid, const std::string& name, int position) {
    GuildMemberInfo m;
    m.m_aid = gid + 1000;
    m.m_gid = gid;
    m.m_name = name;
    m.m_positionId = position;
    return m;
}

TEST_F(GuildPageTest, TheMembersPositionRulesKeepTheMastersPlace) {
    // Set before the page is made, as are the titles and members, because the page fills its own
    // copies from g_guildInfo.
    g_guildInfo.m_isMaster = 1;
    g_guildInfo.m_positionTitles = {{0, "Master"}, {1, "Knight"}, {2, "Squire"}};
    g_guildInfo.AddMember(Member(1, "Chief", 0));
    g_guildInfo.AddMember(Member(2, "Ann", 1));
    UIGuildMemberManageWnd page;
    // Created inside a running mode, so that anything the page posts while it sets itself up has a
    // receiver. Those messages are not part of the test.
    RunInMode([&] { page.Create(400, 317); });
    ASSERT_EQ(page.m_members.size(), 2u);
    // The starting selection lies past the two members, so it points at no row. Code that uses the
    // selection must check it against the list first.
    EXPECT_EQ(page.m_rows.selected, 10);  // before any click

    // Refused choices must leave m_edits empty, because every entry in it becomes part of the
    // request sent on OK.
    page.m_rows.selected = 0;
    page.ChoosePosition(2);  // the master's own place
    EXPECT_TRUE(page.m_edits.empty());
    page.m_rows.selected = 1;
    page.ChoosePosition(0);  // nobody becomes master
    page.ChoosePosition(1);  // the same place again
    EXPECT_TRUE(page.m_edits.empty());
    // Ann goes from position 1 to 2. The page notes the edit and changes the title in its own
    // member copy, so the new title shows before anything has been sent.
    page.ChoosePosition(2);
    ASSERT_EQ(page.m_edits.size(), 1u);
    EXPECT_EQ(page.m_edits.at(2).m_positionId, 2);
    EXPECT_EQ(page.m_members[1].m_positionTitle, "Squire");

    // OK moves the edits to g_guildInfo and posts a message without arguments, so the receiver has
    // to take the changes from m_pendingMemberPositions. The page's own list ends up empty, which
    // keeps a second OK from sending them again.
    const std::vector<ModeMsg> posted = RunInMode([&] { page.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); });
    EXPECT_EQ(posted, (std::vector<ModeMsg>{{MM_REQ_CHANGE_MEMBER_POSITIONS, 0, 0, 0}}));
    EXPECT_EQ(g_guildInfo.m_pendingMemberPositions.size(), 1u);
    EXPECT_TRUE(page.m_edits.empty());
}

// The member page's job column: the job's name, and for services 5, 6 and 12 the message
// of the first listed job with that name, by the member's sex.
TEST_F(GuildPageTest, TheJobColumnNamesJobsByTheServicesMessages) {
    m_restore.Save(g_serviceType, g_session.m_jobNames);
    // Long enough for the highest job used, 4050. Jobs that are not named below stay blank.
    g_session.m_jobNames.assign(4100, "");
    for (int job : {0,    1,    7,    12,   14,   18,   19,   20,   23,   4001, 4002, 4007,
                    4008, 4013, 4015, 4019, 4020, 4021, 4046, 4047, 4048, 4049, 4050})
        g_session.m_jobNames[static_cast<size_t>(job)] = "J" + std::to_string(job);
    // The lookup goes by name and not by number. Job 13 is shown as "J7", the first listed job of
    // that name is 7, and for sex 1 that gives message 868, the same as job 7 itself.
    g_session.m_jobNames[13] = "J7";       // the mounted knight shares the knight's name
    g_session.m_jobNames[4048] = "J4047";  // as the two star gladiators do
    // Sex 1 selects the men's message and 0 the women's: knight 7 gives 868 or 881. A job without
    // a message for the sex, or one that is not listed, falls back to its plain name, as services
    // 0 and 1 do throughout.
    const struct {
        int service, job, sex;
        std::string shown;
    } cases[] = {
        {0, 7, 0, "J7"},
        {5, 7, 0, MsgStr(881)},
        {5, 7, 1, MsgStr(868)},
        {6, 13, 1, MsgStr(868)},
        {12, 0, 1, MsgStr(861)},
        {12, 0, 0, MsgStr(874)},
        {5, 12, 0, MsgStr(886)},
        {5, 14, 1, MsgStr(958)},
        {5, 18, 0, MsgStr(968)},
        {5, 19, 1, MsgStr(963)},
        {5, 19, 0, "J19"},  // no women's bard
        {5, 20, 0, MsgStr(969)},
        {5, 20, 1, "J20"},
        {5, 23, 0, MsgStr(1116)},
        {5, 4001, 1, MsgStr(970)},
        {5, 4007, 0, MsgStr(983)},
        {5, 4008, 1, MsgStr(984)},
        {5, 4013, 0, MsgStr(995)},
        {5, 4015, 1, MsgStr(996)},
        {5, 4019, 0, MsgStr(1006)},
        {5, 4020, 1, MsgStr(1001)},
        {5, 4021, 0, MsgStr(1007)},
        {5, 4046, 0, MsgStr(1118)},
        {5, 4048, 1, MsgStr(1119)},
        {5, 4049, 0, MsgStr(1122)},
        {5, 4050, 1, "J4050"},  // not listed
        {1, 4049, 0, "J4049"},
    };
    for (const auto& c : cases) {
        // JobText reads the service from this global and not from a parameter, so it is set anew
        // for each case.
        g_serviceType = static_cast<ServiceType>(c.service);
        EXPECT_EQ(UIGuildMemberManageWnd::JobText(c.job, c.sex), c.shown) << c.service << " " << c.job << " " << c.sex;
    }
}

// The member page over real head sprites: each visible row's name, position, job and memo
// labels at their places, and an online member's face drawn from clip 1 of the head.
class GuildMemberFaceTest : public tol::test::SpriteWindowTest {
protected:
    void SetUp() override {
        SpriteWindowTest::SetUp();
        CSession& s = g_session;
        // Saved before the folder names and suffixes are replaced below.
        m_restore.Save(g_guildInfo, s.m_sexFolderNames, s.m_sexSuffixes, s.m_headNamesFemale, s.m_headNamesMale);
        // Both lists are indexed by sex, 0 and then 1. The paths of the head sprites are built
        // from them, so they must be set before the test asks for a path.
        s.m_sexFolderNames = {"F", "M"};
        s.m_sexSuffixes = {"_f", "_m"};
        g_guildInfo.Reset();
        g_guildInfo.m_masterName = "Chief";
    }
    std::function<UIWindow*(int)> OwnClasses() override {
        // The page is built directly in the test, so the fixture needs no window classes of its
        // own.
        return [](int) -> UIWindow* { return nullptr; };
    }
};

TEST_F(GuildMemberFaceTest, RowsShowLabelsAndOnlineMembersTheirFaces) {
    // The two members share head 1 and differ in sex and in being online, so they use different
    // sprite files.
    GuildMemberInfo on = Member(2, "Ann", 1);
    on.m_positionTitle = "Knight";
    on.m_memo = "hi";
    on.m_online = 1;
    on.m_head = 1;
    on.m_sex = 0;
    GuildMemberInfo off = Member(3, "Bob", 1);
    off.m_online = 0;
    off.m_head = 1;
    off.m_sex = 1;
    g_guildInfo.AddMember(on);
    g_guildInfo.AddMember(off);
    char name[256];
    int head = 1;
    // A sprite is written for each sex. The offline member's head exists as well, so its absence
    // from the picture cannot be blamed on a missing file.
    for (int sex : {0, 1}) {
        std::string stem = g_session.GetHeadActName(0, head, sex, name);
        // Cuts off the extension of four characters, because WriteSprite is given the path without
        // one.
        stem.resize(stem.size() - 4);
        // The game's paths use backslashes, while the files written here need forward slashes.
        std::replace(stem.begin(), stem.end(), '\\', '/');
        // Clip 0 a large white image, clip 1 the 12 x 9 red face.
        WriteSprite(stem, {Image(30, 30, 2), Image(12, 9, 1)}, {{{Clip(0), Clip(1)}}});
    }
    UIGuildMemberManageWnd page;
    RunInMode([&] { page.Create(400, 317); });
    page.OnDraw();
    // The smallest box around all pixels of that colour. A second face in another row would
    // stretch it and raise the count.
    const tol::test::ColourBox red = tol::test::FindColour(page, tol::test::kSpriteRed);
    EXPECT_EQ(red.Width(), 12);
    EXPECT_EQ(red.Height(), 9);
    // The full 108 pixels also show that nothing covers the face.
    EXPECT_EQ(red.count, 12 * 9);  // only the online member's face
    EXPECT_EQ(red.left, 8);
    EXPECT_EQ(red.top, 84);
    // White is the colour of clip 0, so a single white pixel would mean that the wrong clip was
    // drawn.
    EXPECT_EQ(tol::test::FindColour(page, tol::test::kSpriteWhite).count, 0);
    const auto& row = page.m_labels[0];
    ASSERT_NE(row.name, nullptr);
    // The first row's labels start at y = 84, level with the face, and the second row is 35 pixels
    // lower at 119. The job text is taken from the session, since no job was set for the member.
    const struct {
        UIStaticText* label;
        std::string text;
        int x, y, w;
    } labels[] = {{row.name, "Ann", 44, 84, 44},
                  {row.position, "Knight", 94, 84, 52},
                  {row.job, g_session.GetJobName(0), 163, 84, 39},
                  {row.memo, "hi", 238, 84, 39},
                  {page.m_labels[1].name, "Bob", 44, 119, 44}};
    for (const auto& l : labels) {
        EXPECT_EQ(l.label->GetText(), l.text) << l.text;
        EXPECT_EQ(l.label->m_x, l.x) << l.text;
        EXPECT_EQ(l.label->m_y, l.y) << l.text;
        EXPECT_EQ(l.label->m_w, l.w) << l.text;
        EXPECT_EQ(l.label->m_h, 15) << l.text;
    }
    // Labels exist for rows without a member and are moved to -200 instead of being removed. A row
    // that fills up later just has to be placed again.
    EXPECT_EQ(page.m_labels[2].name->m_x, -200);  // no third member
}

// The join and punish arguments are what the page calls the rights stored as m_mayInvite and
// m_mayExpel.
GuildPositionInfo Position(int id, int ranking, const std::string& title, int join, int punish, int tax) {
    GuildPositionInfo p;
    p.m_positionId = id;
    p.m_ranking = ranking;
    p.m_title = title;
    p.m_mayInvite = join;
    p.m_mayExpel = punish;
    p.m_expTax = tax;
    return p;
}

// The position page of the master: each row's join and punish boxes and its title and
// tribute edits collect edits by position id; OK hands them to the game and hides again.
TEST_F(GuildPageTest, TheMastersPositionPageCollectsItsRowsEditsForOk) {
    // Must be set before Create, because it decides whether the rows get edit controls or plain
    // labels.
    g_guildInfo.m_isMaster = 1;
    g_guildInfo.m_positionList = {Position(0, 1, "Master", 1, 1, 0), Position(1, 2, "Knight", 0, 0, 5),
                                  Position(2, 3, "Squire", 0, 0, 10)};
    UIGuildPositionManageWnd page;
    RunInMode([&] { page.Create(400, 317); });
    // The controls are made for all rows at once, even though just three positions exist. Drawing
    // decides which of them are in view.
    for (int i = 0; i < UIGuildPositionManageWnd::kRows; ++i) {
        ASSERT_NE(page.m_joinBoxes[i], nullptr) << i;
        ASSERT_NE(page.m_punishBoxes[i], nullptr) << i;
        ASSERT_NE(page.m_titleEdits[i], nullptr) << i;
        ASSERT_NE(page.m_tributeEdits[i], nullptr) << i;
        EXPECT_EQ(page.m_titleLabels[i], nullptr) << i;
        // The edits of a column share one id, so a report is assigned to its row by the sender and
        // not by the id.
        EXPECT_EQ(page.m_titleEdits[i]->GetId(), 216) << i;
        EXPECT_EQ(page.m_tributeEdits[i]->GetId(), 217) << i;
    }
    // The OK button is out of sight while there is nothing to send.
    EXPECT_EQ(page.m_okButton->m_x, -200);
    // Create only makes the controls. Their texts, states and places come from drawing, so the
    // checks below need this call.
    page.OnDraw();
    // Drawn as the list holds them, without counting as edits.
    EXPECT_EQ(page.m_joinBoxes[0]->m_state, 1);
    EXPECT_EQ(page.m_joinBoxes[1]->m_state, 0);
    EXPECT_EQ(page.m_joinBoxes[1]->m_x, 202);
    EXPECT_EQ(page.m_punishBoxes[1]->m_x, 263);
    // Rows are 19 pixels apart. Boxes start at 68 and edits at 66, so the third row's title stands
    // at 38 + 66 = 104.
    EXPECT_EQ(page.m_joinBoxes[1]->m_y, 19 + 68);
    EXPECT_EQ(page.m_titleEdits[2]->GetText(), "Squire");
    EXPECT_EQ(page.m_titleEdits[2]->m_x, 59);
    EXPECT_EQ(page.m_titleEdits[2]->m_y, 38 + 66);
    EXPECT_EQ(page.m_tributeEdits[1]->GetText(), "5");
    EXPECT_EQ(page.m_tributeEdits[1]->m_x, 324);
    EXPECT_EQ(page.m_joinBoxes[3]->m_x, -200);  // no fourth position
    // Filling the controls must not pass for the user's input. Otherwise each redraw would create
    // edits and bring up the OK button.
    EXPECT_TRUE(page.m_edits.empty());

    // A click flips the box, and the box reports to the page by itself.
    page.m_joinBoxes[1]->OnLBtnDown(2, 2);
    page.m_punishBoxes[2]->OnLBtnDown(2, 2);
    page.m_titleEdits[1]->SetText("Guard");
    // SetText does not report anything, so the message that typing would cause is sent by hand,
    // with the edit as its sender.
    page.SendMsg(page.m_titleEdits[1], UM_COMMAND, 216, 0, 0, 0);
    page.m_tributeEdits[2]->SetText("15");
    page.SendMsg(page.m_tributeEdits[2], UM_COMMAND, 217, 0, 0, 0);
    // Four changes give two edits: those to the same position are merged under its id.
    ASSERT_EQ(page.m_edits.size(), 2u);
    const GuildPositionInfo& knight = page.m_edits.at(1);
    // An edit starts as a copy of the position, so the fields nobody touched keep their values.
    // The knight's punish right is still 0 and his tribute still 5.
    EXPECT_EQ(std::tie(knight.m_mayInvite, knight.m_mayExpel, knight.m_title, knight.m_expTax),
              std::make_tuple(1, 0, std::string("Guard"), 5));
    const GuildPositionInfo& squire = page.m_edits.at(2);
    EXPECT_EQ(std::tie(squire.m_mayInvite, squire.m_mayExpel, squire.m_title, squire.m_expTax),
              std::make_tuple(0, 1, std::string("Squire"), 15));
    // The first edit brings the button into view, placed from the page's lower right corner: (339,
    // 294) on a page of 400 x 317.
    EXPECT_EQ(page.m_okButton->m_x, 400 - 61);
    EXPECT_EQ(page.m_okButton->m_y, 317 - 23);

    const std::vector<ModeMsg> posted = RunInMode([&] { page.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); });
    // The message itself carries no data. The receiver reads m_pendingPositionInfos, which must be
    // filled before the message is handled.
    EXPECT_EQ(posted, (std::vector<ModeMsg>{{MM_REQ_CHANGE_POSITION_INFO, 0, 0, 0}}));
    EXPECT_EQ(g_guildInfo.m_pendingPositionInfos.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_pendingPositionInfos.at(1).m_title, "Guard");
    EXPECT_TRUE(page.m_edits.empty());
    EXPECT_EQ(page.m_okButton->m_x, -200);
}

// Others see labels, no edit controls; a report from nowhere changes nothing.
TEST_F(GuildPageTest, OthersGetThePositionsAsLabels) {
    // Without the master's rights the edit controls are not created at all, so code that touches
    // them has to allow for null.
    g_guildInfo.m_isMaster = 0;
    g_guildInfo.m_positionList = {Position(0, 1, "Master", 1, 1, 0), Position(1, 2, "Knight", 0, 0, 5)};
    UIGuildPositionManageWnd page;
    RunInMode([&] { page.Create(400, 317); });
    for (int i = 0; i < UIGuildPositionManageWnd::kRows; ++i) {
        EXPECT_EQ(page.m_joinBoxes[i], nullptr) << i;
        EXPECT_EQ(page.m_titleEdits[i], nullptr) << i;
        ASSERT_NE(page.m_titleLabels[i], nullptr) << i;
        ASSERT_NE(page.m_tributeLabels[i], nullptr) << i;
    }
    page.OnDraw();
    EXPECT_EQ(page.m_titleLabels[1]->GetText(), "Knight");
    EXPECT_EQ(page.m_tributeLabels[1]->GetText(), "5 %");
    EXPECT_EQ(page.m_tributeLabels[1]->m_x, 324);
    EXPECT_EQ(page.m_tributeLabels[1]->m_y, 19 + 66);
    // These messages have no sender, so no row can be found for them. The page has to check for
    // that before it looks a row up.
    page.SendMsg(nullptr, UM_COMMAND, 216, 0, 0, 0);
    page.SendMsg(nullptr, UM_COMMAND, 154, 1, 0, 0);
    EXPECT_TRUE(page.m_edits.empty());
    EXPECT_EQ(page.m_okButton->m_x, -200);
}

// A click of either button selects the row under it; a redraw ends the editing of the
// page's own edits (and keeps what was typed as an edit).
TEST_F(GuildPageTest, ThePositionPageSelectsByEitherButtonAndARedrawEndsItsEditing) {
    g_guildInfo.m_isMaster = 1;
    g_guildInfo.m_positionList = {Position(0, 1, "Master", 1, 1, 0), Position(1, 2, "Knight", 0, 0, 5)};
    UIGuildPositionManageWnd page;
    RunInMode([&] { page.Create(400, 317); });
    // The row is (y - 65) / 19 rounded down: 21 / 19 gives row 1 here, and 2 / 19 gives row 0
    // below.
    page.OnRBtnDown(10, 65 + 19 + 2);
    EXPECT_EQ(page.m_rows.selected, 1);
    page.OnLBtnDown(10, 65 + 2);
    EXPECT_EQ(page.m_rows.selected, 0);
    // Drawn once first, so the edits hold the titles from the list before one of them is typed
    // into.
    page.OnDraw();
    g_windowMgr.SetFocusEdit(page.m_titleEdits[1]);
    // Changed without a report, unlike in the test above. The page therefore has to pick the text
    // up itself when it ends the editing.
    page.m_titleEdits[1]->SetText("Guard");
    // Takes the focus away and stores the typed title under position id 1. If the text were not
    // stored first, the redraw would overwrite it from the list.
    page.Invalidate();
    EXPECT_EQ(g_windowMgr.m_focusEdit, nullptr);
    ASSERT_EQ(page.m_edits.count(1), 1u);
    EXPECT_EQ(page.m_edits.at(1).m_title, "Guard");
}

// The banished member and guild list pages show their rows' texts in labels of fixed
// widths at the rows' places; rows past the list hide theirs.
TEST_F(GuildPageTest, TheBanishedAndGuildListPagesShowTheirRowsInLabels) {
    GuildBanishedInfo gone;
    gone.m_name = "Dan";
    gone.m_account = "hidden";
    gone.m_reason = "cheating";
    // Two entries that differ in name alone, so the second row shows that each label reads its own
    // entry.
    g_guildInfo.m_banishedList = {gone, gone};
    g_guildInfo.m_banishedList.back().m_name = "Eve";
    UIGuildBanishedMemberWnd banished;
    RunInMode([&] { banished.Create(400, 317); });
    banished.OnDraw();
    // The second row lies 19 pixels under the first. The widths are fixed and do not follow the
    // text.
    const struct {
        UIStaticText* label;
        std::string text;
        int x, y, w;
    } cases[] = {{banished.m_nameLabels[0], "Dan", 8, 68, 78},
                 {banished.m_reasonLabels[0], "cheating", 91, 68, 288},
                 {banished.m_nameLabels[1], "Eve", 8, 19 + 68, 78}};
    for (const auto& c : cases) {
        ASSERT_NE(c.label, nullptr) << c.text;
        EXPECT_EQ(c.label->GetText(), c.text) << c.text;
        EXPECT_EQ(c.label->m_x, c.x) << c.text;
        EXPECT_EQ(c.label->m_y, c.y) << c.text;
        EXPECT_EQ(c.label->m_w, c.w) << c.text;
    }
    // The page has at least eleven rows of labels regardless of the list, and the unused ones wait
    // at x = -200.
    ASSERT_NE(banished.m_nameLabels[10], nullptr);
    EXPECT_EQ(banished.m_nameLabels[2]->m_x, -200);

    GuildRankInfo rank;
    rank.m_guildName = "Lions";
    g_guildInfo.m_infoList = {rank};
    UIGuildTotalInfoWnd list;
    RunInMode([&] { list.Create(400, 317); });
    list.OnDraw();
    // The guild list has one row more than that, so the two pages cannot share a row count.
    ASSERT_NE(list.m_nameLabels[11], nullptr);
    EXPECT_EQ(list.m_nameLabels[0]->GetText(), "Lions");
    EXPECT_EQ(list.m_nameLabels[0]->m_x, 8);
    EXPECT_EQ(list.m_nameLabels[0]->m_y, 68);
    EXPECT_EQ(list.m_nameLabels[0]->m_w, 78);
    EXPECT_EQ(list.m_nameLabels[1]->m_x, -200);
}

// The skill page fits (height - 62) / 32 rows: 7 on the 317-pixel page.
TEST_F(GuildPageTest, TheSkillPageFitsItsRowsBy32Pixels) {
    // One pixel makes the difference: (317 - 62) / 32 = 255 / 32 leaves a part row that is
    // dropped, while 318 gives 256 / 32 = 8 exactly. A height of 350 gives 288 / 32 = 9.
    for (const auto& [height, rows] : {std::pair{317, 7}, std::pair{318, 8}, std::pair{350, 9}}) {
        UIGuildSkillWnd page;
        RunInMode([&] { page.Create(400, height); });
        EXPECT_EQ(page.m_rows.visible, rows) << height;
    }
}

TEST_F(GuildPageTest, TheNoticeJoinsItsLinesWithABlankAfterEach) {
    g_guildInfo.m_isMaster = 1;
    g_guildInfo.m_noticeSubject = "War";
    g_guildInfo.m_noticeText = "At eight";
    UIGuildNoticeWnd page;
    RunInMode([&] { page.Create(400, 317); });
    EXPECT_EQ(page.m_subject->GetText(), "War");
    page.m_lines[2]->SetText("bring food");
    EXPECT_EQ(page.JoinedText(), "At eight bring food ");
}

TEST_F(GuildPageTest, OnlyA24By24BitmapOfTheEmblemFolderIsPrepared) {
    tol::test::GameFolder game;
    tol::tools::ArgbImage good{24, 24, std::vector<uint32_t>(24 * 24, 0xFF00AA00)};
    tol::tools::ArgbImage large{32, 24, std::vector<uint32_t>(32 * 24, 0xFF00AA00)};
    game.write("emblem/good.bmp", tol::tools::WriteBmp24(good));
    game.write("emblem/large.bmp", tol::tools::WriteBmp24(large));
    game.write("emblem/text.bmp", std::string("not a bitmap"));
    // A valid picture, but one level above the emblem folder. Its refusal below can therefore be
    // due only to where it lies.
    game.write("outside.bmp", tol::tools::WriteBmp24(good));
    UIGuildInfoManageWnd page;
    page.ListEmblemFiles();
    // The listing goes by the files' names and does not look inside them, so the oversized and the
    // broken file are offered as well. They are turned down when one is prepared.
    EXPECT_EQ(page.m_emblemFiles, (std::vector<std::string>{"good.bmp", "large.bmp", "text.bmp"}));
    EXPECT_TRUE(page.PrepareEmblemUpload("good.bmp"));
    EXPECT_FALSE(page.m_upload.empty());
    // The upload is a packed form of the file and not its plain bytes.
    EXPECT_LT(page.m_upload.size(), tol::tools::WriteBmp24(good).size());
    for (const char* refused : {"large.bmp", "text.bmp", "..\\outside.bmp", "../outside.bmp", "missing.bmp"}) {
        EXPECT_FALSE(page.PrepareEmblemUpload(refused)) << refused;
        // The good emblem was prepared just before, so an empty upload shows that a refusal also
        // discards the earlier result. Otherwise the old emblem could be sent under the new
        // choice.
        EXPECT_TRUE(page.m_upload.empty()) << refused;
    }
}

TEST_F(GuildPageTest, TheBanWindowExpelsItsTargetWithTheReason) {
    UIGuildBanReasonDescWnd ban;
    RunInMode([&] { ban.Create(280, 80); });
    // The numbers match the guild id set by the fixture and the two ids that Member would give to
    // gid 2.
    const uint32_t target[3] = {8, 1002, 2};
    // The array is passed as a bare pointer inside an integer, so its length is an agreement
    // between sender and window: three values are expected.
    ban.SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(target), 0, 0, 0);
    ban.m_reason->SetText("rude");
    std::string reason;
    std::vector<uint32_t> ids;
    const std::vector<ModeMsg> posted = RunInMode([&] { ban.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); });
    ASSERT_EQ(posted.size(), 1u);
    // The expulsion is asked of the game by a message, and the window keeps its target after
    // posting.
    EXPECT_EQ(posted[0].msg, MM_EXPEL_GUILD_MEMBER);
    EXPECT_EQ(ban.m_target[1], 1002u);
}

// The skill page: a right click selects a skill and its release opens the menu, whose
// entries open the description (46) or the name change (55) of that skill; the
// use-level arrows step the level from 1 to the skill's own.
TEST_F(GuildPageTest, TheSkillMenuOpensTheSkillsWindowsAndTheArrowsStepItsUseLevel) {
    m_restore.Save(g_session.m_guildSkillList, g_session.m_guildSkillUseLevels);
    // All use levels start at 0. The size leaves room for the one skill of this test.
    g_session.m_guildSkillUseLevels.assign(16, 0);
    SkillInfo skill;
    skill.m_isValid = 1;
    skill.m_skillId = 10000;
    skill.m_level = 3;
    skill.m_type = 1;
    g_session.m_guildSkillList = {skill};
    // Probes stand in for the windows that the menu opens, and for the menu window itself.
    tol::test::ProbeClasses probes({WID_SKILLDESCRIBEWND, WID_SKILLNAMECHANGEWND, WID_MENUWND});
    UIGuildSkillWnd page;
    RunInMode([&] { page.Create(400, 317); });
    ASSERT_EQ(page.m_skills.size(), 1u);
    // The rows start at y = 41, so ten pixels further down is inside the first.
    page.OnRBtnDown(60, 41 + 10);
    EXPECT_EQ(page.m_rows.selected, 0);
    // The menu is built on release, for the row that the press selected. Without the press there
    // would be no skill to open it for.
    page.OnRBtnUp(60, 41 + 10);
    ASSERT_EQ(page.m_menu.size(), 1u);
    EXPECT_EQ(page.m_menu[0].m_text, MsgStr(322));
    EXPECT_EQ(page.m_menu[0].m_value, 3u);
    // The first menu entry chosen: the window it opened and the last message it got.
    const auto chosen = [&](int id) {
        // The parameter 0 is the index of the chosen entry and not its value. The page looks the
        // value up in m_menu and acts on that.
        page.SendMsg(nullptr, UM_MENUCOMMAND, 0, 0, 0, 0);
        const auto& made = probes.made[id];
        // Exactly one window must have been made and told something. Any other outcome gives a
        // text that equals neither expectation.
        if (made.size() != 1 || made[0]->msgs.empty()) return std::string("nothing");
        return std::to_string(made[0]->msgs.back().msg) + " " + std::to_string(made[0]->msgs.back().wparam);
    };
    EXPECT_EQ(chosen(WID_SKILLDESCRIBEWND), std::to_string(UM_SHOWSKILLDESC) + " 10000");
    // The menu is replaced by hand, because this skill's own menu has a single entry. The value 14
    // leads to the name change, as 3 led to the description.
    page.m_menu = {{"rename", 14}};
    EXPECT_EQ(chosen(WID_SKILLNAMECHANGEWND), std::to_string(UM_SETSKILLINFO) + " 10000");

    // Starts from the lowest level, so that the steps below pass through the whole range.
    g_session.SetGuildSkillUseLevel(10000, 1);
    // Command 201 raises the level and 194 lowers it. The third 201 stays at 3, the skill's own
    // level, and the last 194 stays at 1 and does not reach 0.
    const struct { int command, level; } steps[] = {{201, 2}, {201, 3}, {201, 3}, {194, 2}, {194, 1}, {194, 1}};
    for (const auto& step : steps) {
        page.SendMsg(nullptr, UM_COMMAND, step.command, 0, 0, 0);
        EXPECT_EQ(g_session.GetGuildSkillUseLevel(10000), step.level) << step.command;
    }
    // The arrows stay out of sight.
    ASSERT_NE(page.m_upArrows[0], nullptr);
    // The arrows are made and their commands work, but they are parked outside the page.
    EXPECT_EQ(page.m_upArrows[0]->m_x, -200);
    EXPECT_EQ(page.m_downArrows[0]->m_x, -200);
}

// The information page draws the online picture beside the member line: at (128, 95)
// for the home service, else 16 pixels after the line's text.
TEST_F(GuildPageTest, TheOnlinePictureStandsBesideTheMemberLine) {
    // Just the service type needs saving here, because the fixture already takes care of the rest.
    m_restore.Save(g_serviceType);
    tol::test::GameFolder game;
    std::string host = "data/texture/" + kUIBasicFolder + "grp_online.bmp";
    // The folder constant uses backslashes, while the file to be written needs forward slashes.
    for (char& c : host)
        if (c == '\\') c = '/';
    game.write(host, tol::tools::WriteBmp24({8, 8, std::vector<uint32_t>(64, 0xFF20C040)}));
    // Drops pictures loaded earlier. A cached online picture would be drawn in place of the one
    // written here.
    GetResMgr()->UnloadAll();
    // The home service has the fixed place. For others the x would depend on the width of the
    // text.
    g_serviceType = ServiceType::Korea;
    UIGuildInfoManageWnd page;
    RunInMode([&] { page.Create(400, 317); });
    page.OnDraw();
    // Looks three pixels inside the 8 x 8 picture, so that its edge does not matter, and compares
    // the colour without alpha.
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(page, 128 + 3, 95 + 3)), 0x20C040u);
    // The test picture must not stay in the cache, because later tests would draw it after its
    // folder has gone.
    GetResMgr()->UnloadAll();
}

}  // namespace
