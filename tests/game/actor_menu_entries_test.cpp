// The entries of the pop-up menu a secondary click on an actor opens, for the kinds of
// actor and player that change them, and the clicks that open no menu at all. The menu
// window is a recording stand-in made by the window factory.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actor/game_actor.h"
#include "actor/player.h"
#include "app/client_info.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zc_item_common.h"
#include "net/login_mode.h"
#include "platform/os/keys.h"
#include "render/mouse.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "tests/game/game_fixture.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/pick_node.h"
#include "world/world.h"

namespace {

// The own and the target id differ in both low bytes. The target's shows up in decimal in the
// administrator's last line: 0x0506 is 1286.
constexpr uint32_t kOwnAid = 0x0101;
constexpr uint32_t kTargetAid = 0x0506;
// The state of a mouse button just let go. The gate cases use 1 for just pressed and 2 for held,
// and neither opens the menu.
constexpr int kReleased = 3;

// What the menu window was told: one line per entry text, "--" per separator.
struct MenuLog {
    std::vector<std::string> lines;
    // The remaining fields start at values a real menu does not leave behind, so a missing owner,
    // fit or move message shows up as a mismatch in ExpectEntries.
    int owner = 0;
    bool fitted = false;
    int x = 0, y = 0;
};

// Stands in for the menu window: it notes what it is told and passes everything on to UIWindow.
// The log belongs to the fixture and outlives the window, which TearDown removes first.
class RecordingMenu : public UIWindow {
public:
    explicit RecordingMenu(MenuLog* log) : m_log(log) {}
    int SendMsg(UIWindow* sender, int msg, intptr_t w, intptr_t l, intptr_t e1, intptr_t e2) override {
        // The entry text arrives as a pointer packed into w. Storing it as a std::string copies it
        // at once, so the sender's buffer need not last.
        if (msg == UM_ADDENTRY) m_log->lines.push_back(reinterpret_cast<const char*>(w));
        if (msg == UM_ADDSEPARATOR) m_log->lines.push_back("--");
        if (msg == UM_SETMENUOWNER) m_log->owner = static_cast<int>(w);
        if (msg == UM_FITMENU) m_log->fitted = true;
        return UIWindow::SendMsg(sender, msg, w, l, e1, e2);
    }
    void Move(int x, int y) override {
        m_log->x = x;
        m_log->y = y;
        UIWindow::Move(x, y);
    }

private:
    MenuLog* m_log;
};

// An actor whose processing step does nothing, so it keeps the state a case gives it.
struct PlainActor : CGameActor {
    bool OnProcess() override { return true; }
};

// One expected entry: its command code and the message text it shows; a code of 0 is a
// separator and a message of 0 a text made from the actor (checked apart).
struct Item {
    // Codes are compared with m_menuCommands, which has no place for separators.
    int code;
    int msg;
};
// Both numbers are 0; the code alone marks a separator, since entries with a real code may also
// have message 0.
constexpr Item kSep{0, 0};

// Public, so the cases of the tables can arrange it.
class ActorMenuEntries : public tol::test::GameModeTest {
public:
    void SetUp() override {
        GameModeTest::SetUp();
        // Taken before the assignments below, which put all this shared state into one plain
        // baseline. The cases then change only what they are about.
        m_restore.Save(g_mouse, g_session.m_option, g_session.m_partyMemberList, g_session.m_baseLevel, g_session.m_job,
                       g_session.m_homunId, g_session.m_mercId, g_session.m_petActorId, g_session.m_whisperBlockList,
                       g_session.m_friendList, g_session.m_chatBanRecords, g_session.m_chatBanAid, g_guildInfo,
                       g_adoptionAllowed, g_adminAidList, g_yellowAidList, g_loginUserId);
        // Every entry shows a text of its own.
        tol::test::UseNumberedMessages(m_restore, {{458, "Kick %s out"}, {713, "Bans: %d"}});
        // Shift held down keeps the menu shut, so no key state may be left over from another test.
        tol::os::keystate::ResetAll();
        g_session.m_aid = static_cast<int32_t>(kOwnAid);
        g_session.m_option = 0;
        g_session.m_partyMemberList.clear();
        g_session.m_friendList.clear();
        g_session.ClearWhisperBlocks();
        g_session.m_chatBanRecords.clear();
        // Level 50 is below the 70 the adoption cases use, so the adoption entry is absent unless
        // a case arranges for it.
        g_session.m_baseLevel = 50;
        g_session.m_job = 7;
        // With -1 in both, the target can't pass for the player's own homunculus or mercenary
        // until a case sets one of them.
        g_session.m_homunId = g_session.m_mercId = -1;
        g_session.m_petActorId = 0;
        g_guildInfo.Reset();
        g_adoptionAllowed = 0;
        g_adminAidList.clear();
        g_yellowAidList.clear();
        g_serverType = 0;
        // Only the menu is recorded; other windows, such as the storage window of a gate case, are
        // bare ones.
        GetUIWindowSeam().newWindow = [this](int id) -> UIWindow* {
            if (id == WID_MENUWND) return new RecordingMenu(&m_menu);
            return new UIWindow;
        };

        // The mode looks actors up in this world, so it is connected before the target is added
        // and the menu opened.
        m_mode.m_world = &m_world;
        m_target = Add(kTargetAid, 0);
        m_target->m_isPc = 1;
        // The name lives in the mode's cache, keyed by id, and not on the actor. Without it an
        // ordinary player gets no menu.
        m_mode.m_nameInfos[kTargetAid].name = "Bob";
        m_pick.id = kTargetAid;
        m_pick.job = 0;
        // A secondary click released where it went down.
        g_mouse.m_x = m_mode.m_rDownX = 200;
        g_mouse.m_y = m_mode.m_rDownY = 150;
        g_mouse.m_rightState = kReleased;
    }
    void TearDown() override {
        // Windows go before the world, and the mode lets go of the world before its lists are
        // cleared, so nothing is left holding an actor that has been dropped.
        g_windowMgr.RemoveAllWindows();
        m_mode.m_world = nullptr;
        m_world.ClearLists();
        // Undoes the Shift key that one gate case sets, which no restore guard covers.
        tol::os::keystate::ResetAll();
        GameModeTest::TearDown();
    }

    // Puts the actor in both lists, as a real actor entry does. The world's ClearLists in TearDown
    // takes care of it, so callers must not delete the pointer.
    PlainActor* Add(uint32_t aid, int job) {
        auto* a = new PlainActor;
        a->m_aid = aid;
        a->m_job = job;
        m_world.m_gameObjectList.push_back(a);
        m_world.m_actorList.push_back(a);
        return a;
    }
    // Appends a member, so the order of calls is the order in the list. The cases give role 0 to
    // the player, who may then invite, and leave the target at the default 1.
    void InParty(uint32_t aid, int role = 1) {
        PartyMemberInfo member;
        member.m_aid = static_cast<int32_t>(aid);
        member.m_role = role;
        g_session.m_partyMemberList.push_back(member);
    }
    // Sets the player's own guild; the target's is set with SetGuildInfo on the actor.
    void InGuild(int32_t guildId) { g_guildInfo.m_guildId = guildId; }

    // A nonzero value says that a window has already taken the click.
    void Open(int taken = 0) { m_mode.OpenActorMenu(&m_pick, taken); }

    // The entries as codes and texts, against the recorded menu.
    void ExpectEntries(const std::vector<Item>& items) const {
        std::vector<int32_t> codes;
        std::vector<std::string> lines;
        // One table gives two expectations. The five items of kTail, for example, become the codes
        // 20, 10, 12 and five lines, two of them "--". Keeping both catches a right text on a
        // wrong command as well as a misplaced separator.
        for (const Item& item : items) {
            if (item.code) codes.push_back(item.code);
            // An entry without a message number becomes "*", which still counts as a line but is
            // skipped in the text comparison.
            lines.push_back(item.code == 0 ? "--" : item.msg ? MsgStr(item.msg) : "*");
        }
        EXPECT_EQ(m_mode.m_menuCommands, codes);
        // Must be fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(m_menu.lines.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] != "*") {
                EXPECT_EQ(m_menu.lines[i], lines[i]) << "line " << i;
            }
        // The chosen command is carried out later, so the mode has to remember whom the menu was
        // opened on.
        EXPECT_EQ(m_mode.m_menuTargetAid, m_pick.id);
        EXPECT_TRUE(m_menu.fitted);
        EXPECT_EQ(m_menu.owner, 193);
        // The menu opens one pixel right of and below the pointer: a click at (200, 150) puts it
        // at (201, 151).
        EXPECT_EQ(m_menu.x, g_mouse.m_x + 1);
        EXPECT_EQ(m_menu.y, g_mouse.m_y + 1);
    }
    // Checks the window, the recorded lines and the command list, so a menu that was half built
    // and then dropped would be noticed too.
    void ExpectNoMenu() const {
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MENUWND), nullptr);
        EXPECT_TRUE(m_menu.lines.empty());
        EXPECT_TRUE(m_mode.m_menuCommands.empty());
    }

    CGameMode m_mode;
    // Declared after the mode and so destroyed before it; TearDown has already cleared the mode's
    // pointer by then.
    CWorld m_world;
    PlainActor* m_target = nullptr;
    ActorPickInfo m_pick;
    // Recording menus hold the address of this member, so a case may assign a fresh MenuLog to it
    // but the object itself has to stay put.
    MenuLog m_menu;
};

// The tail every player menu ends with, for a target that is neither a friend nor an
// administrator and whose whispers come through.
const std::vector<Item> kTail = {kSep, {20, 360}, {10, 358}, kSep, {12, 315}};

// The head is taken by value, so the shared lists stay unchanged. A tail of one's own replaces
// kTail entirely, which is how the administrator's longer ending is given.
std::vector<Item> With(std::vector<Item> head, const std::vector<Item>& tail = kTail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A case is the change it makes to the SetUp baseline and the full menu expected from it, in
// order.
struct EntryCase {
    const char* label;
    // Runs after SetUp and before the click, and gets the fixture so it can change the pick,
    // target, mode and world as well as the globals.
    std::function<void(ActorMenuEntries&)> arrange;
    std::vector<Item> items;
};
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.label; }

class ActorMenuEntryTable : public ActorMenuEntries, public testing::WithParamInterface<EntryCase> {};

// The whole menu is compared, not just the entry a case is about, so an entry that appears where
// it should not also fails.
TEST_P(ActorMenuEntryTable, ListsTheseEntries) {
    GetParam().arrange(*this);
    Open();
    ExpectEntries(GetParam().items);
}

// Meets all the conditions for the adoption entry at once, so that a case can call it and then
// break a single one. The player is added before the target, and one case relies on that order.
void Adopter(ActorMenuEntries& t) {
    g_session.m_baseLevel = 70;
    g_session.m_job = 4008;
    g_adoptionAllowed = 1;
    t.InParty(kOwnAid, 0);
    t.InParty(kTargetAid);
}

// Differs from kPartyMate by entry 36 alone, which makes it the only thing the adoption cases can
// turn on or off.
const std::vector<Item> kAdoptable = With({{42, 1360}, {4, 391}, {36, 887}});
const std::vector<Item> kPartyMate = With({{42, 1360}, {4, 391}});

// The first case changes nothing and so fixes the baseline menu. With option 2 or 4 set, the
// entries 42 and 4 disappear and the menu is just the tail, starting with its separator.
INSTANTIATE_TEST_SUITE_P(
    Players, ActorMenuEntryTable,
    testing::Values(
        EntryCase{"OrdinaryPlayer", [](ActorMenuEntries&) {}, With({{42, 1360}, {4, 391}})},
        EntryCase{"ConcealedPlayerOffersNoTradeOrDeal", [](ActorMenuEntries&) { g_session.m_option = 2; }, kTail},
        EntryCase{"ConcealedByTheOtherBit", [](ActorMenuEntries&) { g_session.m_option = 4; }, kTail},
        EntryCase{"InAPartyInvitesAStranger", [](ActorMenuEntries& t) { t.InParty(kOwnAid, 0); },
                  With({{42, 1360}, {4, 391}, {5, 392}})},
        EntryCase{"APartyMemberIsNotInvitedAgain",
                  [](ActorMenuEntries& t) {
                      // Same party as in the case before, but with the target in it: entry 5 goes
                      // away.
                      t.InParty(kOwnAid, 0);
                      t.InParty(kTargetAid);
                  },
                  kPartyMate},
        EntryCase{"AFriendAndARefusedWhisperer",
                  [](ActorMenuEntries&) {
                      // The friend and the whisper block are both matched by name, here the one
                      // cached for the target. Being a friend removes entry 10, and the block
                      // turns entry 12 into 13.
                      PartyMemberInfo bob;
                      bob.m_name = "Bob";
                      g_session.m_friendList.push_back(bob);
                      g_session.AddWhisperBlock("Bob");
                  },
                  {{42, 1360}, {4, 391}, kSep, {20, 360}, kSep, {13, 316}}},
        EntryCase{"AnAdministratorTargetIsNoFriendCandidate",
                  [](ActorMenuEntries&) { g_adminAidList = {kTargetAid}; },
                  {{42, 1360}, {4, 391}, kSep, {20, 360}, kSep, {12, 315}}},
        EntryCase{"ServerTypeThreeHasNoFriends",
                  [](ActorMenuEntries&) { g_serverType = 3; },
                  {{42, 1360}, {4, 391}, kSep, {20, 360}, kSep, {12, 315}}},
        EntryCase{"AdministratorSeesTheTools", [](ActorMenuEntries&) { g_adminAidList = {kOwnAid}; },
                  With({{28, 0}, {42, 1360}, {4, 391}}, {kSep,
                                                         {20, 360},
                                                         {10, 358},
                                                         kSep,
                                                         {12, 315},
                                                         kSep,
                                                         {44, 1590},
                                                         {23, 389},
                                                         {24, 390},
                                                         {35, 0},
                                                         {34, 0}})},
        EntryCase{"AdministratorOnServerTypeThree",
                  [](ActorMenuEntries&) {
                      // Compared with the administrator's menu on type 0, server type 3 drops
                      // entry 10 and the tools 23, 24 and 35.
                      g_adminAidList = {kOwnAid};
                      g_serverType = 3;
                  },
                  {{28, 0}, {42, 1360}, {4, 391}, kSep, {20, 360}, kSep, {12, 315}, kSep, {44, 1590}, {34, 0}}},
        EntryCase{"AdministratorOnAMonster",
                  [](ActorMenuEntries& t) {
                      g_adminAidList = {kOwnAid};
                      t.m_target->m_isPc = 0;
                      t.m_target->m_job = 1002;
                      // An administrator gets the full menu although the target is no player
                      // character and has no cached name. For an ordinary player either of these
                      // alone keeps the menu shut, as the gate cases show.
                      t.m_mode.m_nameInfos.clear();
                  },
                  {{28, 0},
                   {42, 1360},
                   {4, 391},
                   kSep,
                   {20, 360},
                   {10, 358},
                   kSep,
                   {12, 315},
                   kSep,
                   {44, 1590},
                   {23, 389},
                   {24, 390},
                   {35, 0},
                   {34, 0}}}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

// Except for the first two, these cases break one condition after Adopter and expect the menu
// without entry 36.
INSTANTIATE_TEST_SUITE_P(Adoption, ActorMenuEntryTable,
                         testing::Values(EntryCase{"AFirstJobPartyMember", Adopter, kAdoptable},
                                         EntryCase{"ASuperNovice",
                                                   [](ActorMenuEntries& t) {
                                                       Adopter(t);
                                                       // Job 23 still counts as young enough, like the
                                                       // target's default job 0.
                                                       t.m_target->m_job = 23;
                                                   },
                                                   kAdoptable},
                                         EntryCase{"ASecondJobIsTooOld",
                                                   [](ActorMenuEntries& t) {
                                                       Adopter(t);
                                                       // Job 7, in contrast, takes the entry away.
                                                       t.m_target->m_job = 7;
                                                   },
                                                   kPartyMate},
                                         EntryCase{"LevelSixtyNineIsTooYoung",
                                                   [](ActorMenuEntries& t) {
                                                       Adopter(t);
                                                       // One below the 70 set by Adopter, so the pair pins
                                                       // the exact level limit.
                                                       g_session.m_baseLevel = 69;
                                                   },
                                                   kPartyMate},
                                         EntryCase{"ABabyCannotAdopt",
                                                   [](ActorMenuEntries& t) {
                                                       Adopter(t);
                                                       // This job and the 4045 of the next case refuse the
                                                       // entry, while Adopter's 4008 allows it.
                                                       g_session.m_job = 4023;
                                                   },
                                                   kPartyMate},
                                         EntryCase{"TheLastBabyJobCannotEither",
                                                   [](ActorMenuEntries& t) {
                                                       Adopter(t);
                                                       g_session.m_job = 4045;
                                                   },
                                                   kPartyMate},
                                         EntryCase{"NotWithoutTheSkill",
                                                   [](ActorMenuEntries& t) {
                                                       Adopter(t);
                                                       g_adoptionAllowed = 0;
                                                   },
                                                   kPartyMate},
                                         EntryCase{"NotOutsideTheParty",
                                                   [](ActorMenuEntries& t) {
                                                       Adopter(t);
                                                       // Removes the target, which Adopter added last. The
                                                       // player is still in the party with role 0, so the
                                                       // invitation, entry 5, comes back in place of
                                                       // adoption.
                                                       g_session.m_partyMemberList.pop_back();
                                                   },
                                                   With({{42, 1360}, {4, 391}, {5, 392}})}),
                         [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Guild, ActorMenuEntryTable,
    testing::Values(EntryCase{"AnInviterAndAGuildlessActor",
                              [](ActorMenuEntries& t) {
                                  // Entry 22 needs a guild, the right to invite and a target
                                  // without a guild. The next three cases each take one of these
                                  // away and lose the entry.
                                  t.InGuild(5);
                                  g_guildInfo.m_mayInvite = 1;
                              },
                              With({{42, 1360}, {4, 391}, {22, 382}})},
                    EntryCase{"NoInviteRight", [](ActorMenuEntries& t) { t.InGuild(5); }, With({{42, 1360}, {4, 391}})},
                    EntryCase{"TheRightButNoGuild", [](ActorMenuEntries&) { g_guildInfo.m_mayInvite = 1; },
                              With({{42, 1360}, {4, 391}})},
                    EntryCase{"AnInviterAndAnotherGuildsMember",
                              [](ActorMenuEntries& t) {
                                  t.InGuild(5);
                                  g_guildInfo.m_mayInvite = 1;
                                  // The target now belongs to guild 9, which is not the player's
                                  // 5.
                                  t.m_target->SetGuildInfo(9, 1);
                              },
                              With({{42, 1360}, {4, 391}})},
                    EntryCase{"TheMasterAndAnAlliedGuildsMember",
                              [](ActorMenuEntries& t) {
                                  t.InGuild(5);
                                  g_guildInfo.m_isMaster = 1;
                                  // The relation is tied to the target by guild id 9. It adds a
                                  // group of its own, entries 25 and 26 behind a separator, ahead
                                  // of the usual tail.
                                  g_guildInfo.m_relationList.push_back({9, GUILD_RELATION_ALLY, "Friends"});
                                  t.m_target->SetGuildInfo(9, 1);
                              },
                              With({{42, 1360}, {4, 391}, kSep, {25, 399}, {26, 403}})},
                    EntryCase{"TheMasterAndAGuildlessActorWithEveryRight",
                              [](ActorMenuEntries& t) {
                                  t.InGuild(5);
                                  // Being master adds nothing for a guildless target: only the
                                  // invitation appears, and entries 25 and 26 stay away.
                                  g_guildInfo.m_isMaster = g_guildInfo.m_mayInvite = 1;
                              },
                              With({{42, 1360}, {4, 391}, {22, 382}})},
                    EntryCase{"TheMasterAndAMemberOfTheOwnGuild",
                              [](ActorMenuEntries& t) {
                                  t.InGuild(5);
                                  g_guildInfo.m_isMaster = g_guildInfo.m_mayInvite = 1;
                                  // With the target in guild 5 as well, neither the invitation nor
                                  // the master's group is offered.
                                  t.m_target->SetGuildInfo(5, 1);
                              },
                              With({{42, 1360}, {4, 391}})}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Companions, ActorMenuEntryTable,
    testing::Values(EntryCase{"TheOwnHomunculus",
                              [](ActorMenuEntries& t) {
                                  // The id in the session is what makes the homunculus the
                                  // player's own. The menu then consists of its three commands,
                                  // without the tail of player menus.
                                  g_session.m_homunId = static_cast<int32_t>(kTargetAid);
                                  t.m_pick.job = 6001;
                              },
                              {{37, 1112}, {38, 1113}, {39, 1114}}},
                    EntryCase{"TheOwnMercenary",
                              [](ActorMenuEntries& t) {
                                  g_session.m_mercId = static_cast<int32_t>(kTargetAid);
                                  t.m_pick.job = 6017;
                                  // A mercenary's entries show texts 1112 and 1114, as a
                                  // homunculus's do, but with codes 40 and 41, so here the
                                  // comparison of codes is what tells the menus apart.
                                  t.m_pick.kind = 4;
                              },
                              {{40, 1112}, {41, 1114}}},
                    EntryCase{"TheOwnPet",
                              [](ActorMenuEntries& t) {
                                  // The pet is recognised with its actor id in the session and
                                  // object type 100 on the actor; its job is an ordinary
                                  // monster's.
                                  g_session.m_petActorId = static_cast<int32_t>(kTargetAid);
                                  t.m_pick.job = 1002;
                                  t.m_target->m_objectType = 100;
                              },
                              {{33, 596}, {29, 592}, {30, 593}, {32, 595}, {31, 594}}},
                    EntryCase{
                        "SomeoneElsesHomunculusIsAPlayerMenuForAnAdministrator",
                        [](ActorMenuEntries& t) {
                            g_adminAidList = {kOwnAid};
                            g_serverType = 3;
                            // m_homunId is still -1, so a homunculus job alone does not bring up
                            // the homunculus commands. The result equals the administrator's menu
                            // on server type 3.
                            t.m_pick.job = 6001;
                        },
                        {{28, 0}, {42, 1360}, {4, 391}, kSep, {20, 360}, kSep, {12, 315}, kSep, {44, 1590}, {34, 0}}}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

TEST_F(ActorMenuEntries, TheAdministratorLinesNameTheActor) {
    g_adminAidList = {kOwnAid};
    // This login name starts the last line of the menu.
    g_loginUserId = "gm";
    Open();
    // Three entries at the head and eleven lines of administrator tail, separators included; the
    // fixed index 12 below depends on this count.
    ASSERT_EQ(m_menu.lines.size(), 14u);
    EXPECT_EQ(m_menu.lines.front(), "Kick Bob out");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(m_menu.lines[12].rfind("Bans: ", 0), 0u);  // the count is the session's
    EXPECT_EQ(m_menu.lines.back(), "gm : 1286 (GID) : Bob");
}

TEST_F(ActorMenuEntries, AnotherClickReplacesTheMenu) {
    Open();
    const size_t first = m_menu.lines.size();
    // Empties the log in place, so the second menu is counted from zero while the recorder's
    // pointer stays valid.
    m_menu = MenuLog{};
    // Joining a party between the clicks adds the invitation, which makes the second menu differ
    // from the first.
    InParty(kOwnAid, 0);
    Open();
    EXPECT_EQ(m_menu.lines.size(), first + 1);
    // The codes are 42, 4, 5, 20, 10 and 12. Had the first menu's five not been cleared, there
    // would be eleven.
    EXPECT_EQ(m_mode.m_menuCommands.size(), 6u);
}

struct GateCase {
    const char* label;
    std::function<void(ActorMenuEntries&)> arrange;
    // Zero unless given, so the cases that are not about a window taking the click leave it out.
    int taken = 0;
};
void PrintTo(const GateCase& c, std::ostream* out) { *out << c.label; }

class ActorMenuGates : public ActorMenuEntries, public testing::WithParamInterface<GateCase> {};

// The untouched baseline does open a menu, as the OrdinaryPlayer case shows, so the one change in
// each case is what keeps it shut.
TEST_P(ActorMenuGates, OpenNoMenu) {
    GetParam().arrange(*this);
    Open(GetParam().taken);
    ExpectNoMenu();
}

// A drift of a single pixel between press and release already counts as a drag. The gates cover
// the buttons, Shift, an open storage window, the pointer, the cached name and the actor itself.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ActorMenuGates,
    testing::Values(GateCase{"PrimaryButtonHeld", [](ActorMenuEntries&) { g_mouse.m_leftState = 2; }},
                    GateCase{"ShiftHeld",
                             [](ActorMenuEntries&) { tol::os::keystate::SetAsync(tol::os::VK_SHIFT, true); }},
                    GateCase{"SecondaryButtonStillDown", [](ActorMenuEntries&) { g_mouse.m_rightState = 2; }},
                    GateCase{"SecondaryButtonJustPressed", [](ActorMenuEntries&) { g_mouse.m_rightState = 1; }},
                    GateCase{"StorageOpen", [](ActorMenuEntries&) { g_windowMgr.MakeWindow(WID_ITEMSTOREWND); }},
                    GateCase{"TheMouseMovedSinceThePress", [](ActorMenuEntries&) { g_mouse.m_x += 1; }},
                    GateCase{"TheMouseMovedDown", [](ActorMenuEntries&) { g_mouse.m_y -= 3; }},
                    GateCase{"TakenByAWindow", [](ActorMenuEntries&) {}, 1},
                    GateCase{"ANameNotKnownYet", [](ActorMenuEntries& t) { t.m_mode.m_nameInfos.clear(); }},
                    GateCase{"AnEmptyName", [](ActorMenuEntries& t) { t.m_mode.m_nameInfos[kTargetAid].name.clear(); }},
                    GateCase{"TheActorIsGone", [](ActorMenuEntries& t) { t.m_pick.id = 0x7777; }},
                    GateCase{"AMonsterForAPlayer", [](ActorMenuEntries& t) { t.m_target->m_isPc = 0; }},
                    GateCase{"ThePlayerThemself",
                             [](ActorMenuEntries& t) {
                                 // The administrator's rights lift the other limits on targets, so
                                 // what remains to refuse the menu is that the target is the
                                 // player.
                                 g_adminAidList = {kOwnAid};
                                 auto* self = new CPlayer;
                                 self->m_aid = kOwnAid;
                                 self->m_isPc = 1;
                                 t.m_world.m_gameObjectList.push_back(self);
                                 t.m_world.m_player = self;
                                 // A name is cached for the player too; otherwise the missing name
                                 // could be what stops the menu.
                                 t.m_mode.m_nameInfos[kOwnAid].name = "Me";
                                 t.m_pick.id = kOwnAid;
                             }},
                    GateCase{"SomeoneElsesPetForAPlayer",
                             [](ActorMenuEntries& t) {
                                 t.m_pick.job = 1002;
                                 t.m_target->m_isPc = 0;
                                 // Type 100 marks a pet, but m_petActorId is still 0, so it is not
                                 // the player's own and gets no pet menu.
                                 t.m_target->m_objectType = 100;
                             }}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.label); });

TEST_F(ActorMenuEntries, WithoutAPickNothingOpens) {
    // The pick pointer may be null, for a click on no actor, and must be checked before it is
    // read.
    m_mode.OpenActorMenu(nullptr, 0);
    ExpectNoMenu();
}

}  // namespace
