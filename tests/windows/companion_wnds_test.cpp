// The pet information window and the tool tip on the recording window manager.
#include <gtest/gtest.h>

#include <lauxlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/file/file_mgr.h"
#include "app/lua_bridge.h"
#include "resource/bitmap_res.h"
#include "session/quest_info.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/sprite_window_fixture.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_folder.h"
#include "tools/session_tables.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "windows/player/companion_info_wnd.h"
#include "windows/player/monster_info_wnd.h"
#include "windows/player/pet_info_wnd.h"
#include "windows/quest/quest_detail_wnd.h"
#include "windows/common/tool_tip_wnd.h"

namespace {

// Checks the pet, homunculus, mercenary, monster and quest detail windows and the tool tip: the
// text numbers picked by their static functions, their answers to messages and the pixels they
// draw. The fixtures save the session fields they change, and OwnClasses supplies the window
// classes that the tests then make by id. The picture tests first write sprites, bitmaps or an
// archive into the game folder, then draw a window and search its bitmap by colour. Where a test
// replaces a file, it calls UnloadAll before the next window is made, so that nothing loaded
// earlier is shown again.
struct TextCase {
    const char* label;
    int value, displayJob, text;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }

class PetFullness : public testing::TestWithParam<TextCase> {};
TEST_P(PetFullness, NamesItsStep) { EXPECT_EQ(UIPetInfoWnd::FullnessText(GetParam().value), GetParam().text); }
// 10 and 11 lie on the two sides of a step, and the values beyond either end of the scale, 101 and
// -1, share text 676.
INSTANTIATE_TEST_SUITE_P(Cases, PetFullness,
                         testing::Values(TextCase{"ten is hungry", 10, 0, 667}, TextCase{"eleven", 11, 0, 668},
                                         TextCase{"full", 100, 0, 671}, TextCase{"above full", 101, 0, 676},
                                         TextCase{"negative", -1, 0, 676}),
                         tol::test::NameFromLabel(&TextCase::label));

class PetIntimacy : public testing::TestWithParam<TextCase> {};
TEST_P(PetIntimacy, NamesItsStep) {
    EXPECT_EQ(UIPetInfoWnd::IntimacyText(GetParam().value, GetParam().displayJob), GetParam().text);
}
// The job counts as well as the value: 30 gives text 672 with job 0 but 1021 with job 4051. 250
// and 251 lie on the two sides of a step.
INSTANTIATE_TEST_SUITE_P(Cases, PetIntimacy,
                         testing::Values(TextCase{"250", 250, 0, 673}, TextCase{"251", 251, 0, 669},
                                         TextCase{"1001", 1001, 0, 676}, TextCase{"30 of anyone", 30, 0, 672},
                                         TextCase{"30 of a tamer job", 30, 4051, 1021},
                                         TextCase{"20 of a tamer job", 20, 4050, 1022}),
                         tol::test::NameFromLabel(&TextCase::label));

class CompanionWnds : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        CSession& s = g_session;
        // Has to come before the assignments below, or the guard would keep the test's values
        // instead of the earlier ones.
        m_restore.Save(s.m_petJob, s.m_petName, s.m_petNameChanged, s.m_petEggIndex, s.m_questList, GetUISessionSeam());
        s.m_petJob = 1002;
        s.m_petName = "Poring";
        s.m_petNameChanged = 0;
        // Reads m_petJob at each call, so a test takes the pet away or gives it back by changing
        // that field alone; -1 means no pet.
        GetUISessionSeam().hasPet = [] { return g_session.m_petJob != -1; };
        // Notes the text and opens no box. A null text is kept as an empty string, because a
        // std::string must not be built from a null pointer.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            boxes.push_back(text ? text : "");
            return nullptr;
        };
    }
    // Returning nullptr says that this fixture has no class of its own for the id.
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int id) -> UIWindow* {
            if (id == WID_PETINFOWND) return new UIPetInfoWnd();
            if (id == WID_TOOLTIPWND) return new UIToolTipWnd();
            if (id == WID_MONSTERINFOWND) return new UIMonsterInfoWnd();
            if (id == WID_QUESTDETAILWND) return new UIQuestDetailWnd();
            if (id == WID_HOMUNINFOWND) return new UIHomunInfoWnd();
            if (id == WID_MERINFOWND) return new UIMerInfoWnd();
            return nullptr;
        };
    }
    std::vector<std::string> boxes;
};

TEST_F(CompanionWnds, ThePetWindowWaitsForAPet) {
    g_session.m_petJob = -1;
    EXPECT_EQ(g_windowMgr.MakeWindow(WID_PETINFOWND), nullptr);
    g_session.m_petJob = 1002;
    auto* w = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(WID_PETINFOWND));
    // dynamic_cast passes a null pointer through, so this one check covers both a window that was
    // not made and one of another class.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_nameEdit->GetText(), "Poring");
    // With no place kept, at its record's default place and at its own size.
    EXPECT_EQ(w->m_x, 150);
    EXPECT_EQ(w->m_y, 100);
    EXPECT_EQ(w->m_w, 280);
    EXPECT_EQ(w->m_h, 160);
}

TEST_F(CompanionWnds, ANameOf24BytesIsRefusedAndOneOf23IsAskedAndTaken) {
    auto* w = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(WID_PETINFOWND));
    ASSERT_NE(w, nullptr);
    w->m_nameEdit->SetText(std::string(24, 'a').c_str());
    w->SendMsg(nullptr, UM_COMMAND, UIPetInfoWnd::kRenameId, 0, 0, 0);
    // The box here is the refusal: the session still has its old name and m_petNameChanged stays
    // 0. One byte fewer passes the limit, and the second box is the question.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(g_session.m_petNameChanged, 0);
    w->m_nameEdit->SetText(std::string(23, 'b').c_str());
    w->SendMsg(nullptr, UM_COMMAND, UIPetInfoWnd::kRenameId, 0, 0, 0);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(g_session.m_petNameChanged, 1);
    EXPECT_EQ(g_session.m_petName, std::string(23, 'b'));
    // Once the name is taken the edit still exists, but it has been moved to a negative x, left of
    // the window's edge.
    EXPECT_EQ(w->m_nameEdit->m_x, -100);
}

TEST_F(CompanionWnds, BackToTheEggClosesTheWindowAndNoneIsMadeAgain) {
    g_session.m_petEggIndex = -1;
    auto* w = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(WID_PETINFOWND));
    ASSERT_NE(w, nullptr);
    // The choice arrives as a combo box selection, here value 3. The handler sets m_petJob to -1
    // and closes the window, and because hasPet reads the same field the last MakeWindow is
    // refused.
    w->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 3, 0, 0, 0);
    EXPECT_EQ(g_session.m_petJob, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_PETINFOWND), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(WID_PETINFOWND), nullptr);
}

TEST_F(CompanionWnds, EachToolTipIsItsOwnAndItsButtonsRemoveOnlyIt) {
    // Two calls with the same id give two objects, so a tool tip has to be closed by its pointer;
    // its id would not tell the two apart.
    UIWindow* first = g_windowMgr.MakeWindow(WID_TOOLTIPWND);
    UIWindow* second = g_windowMgr.MakeWindow(WID_TOOLTIPWND);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    first->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    const auto leaving = [](UIWindow* w) {
        const auto& queue = g_windowMgr.m_deleteQueue;
        return std::find(queue.begin(), queue.end(), w) != queue.end();
    };
    EXPECT_TRUE(leaving(first));
    EXPECT_FALSE(leaving(second));
}

TEST_F(CompanionWnds, ASmallToolTipKeepsItsLeastListSize) {
    // Made directly and not through MakeWindow, so it lives on the stack and is destroyed at the
    // end of the scope.
    UIToolTipWnd w;
    w.Create(40, 80);
    ASSERT_NE(w.m_list, nullptr);
    EXPECT_EQ(w.m_list->GetWidth(), 20);
    EXPECT_EQ(w.m_list->GetHeight(), 30);
}

TEST(MonsterInfoTexts, ValuesOutsideTheirListsShowNothing) {
    // The texts are looked up by number, and a number without an entry must give an empty text.
    // RaceText shows the limit exactly: 9 is the last name tested and 10 is already empty.
    EXPECT_TRUE(UIMonsterInfoWnd::SizeText(3).empty());
    EXPECT_TRUE(UIMonsterInfoWnd::RaceText(10).empty());
    EXPECT_EQ(UIMonsterInfoWnd::RaceText(9), "Dragon");
    EXPECT_TRUE(UIMonsterInfoWnd::ElementText(30).empty());
    EXPECT_TRUE(UIMonsterInfoWnd::ElementText(-3).empty());
    EXPECT_FALSE(UIMonsterInfoWnd::ElementText(21).empty());
}

TEST_F(CompanionWnds, EachExaminedMonsterHasItsCardAndEnterClosesOnlyIt) {
    // The first two bytes hold 0x018c, low byte first.
    std::vector<uint8_t> packet(29, 0);
    packet[0] = 0x8c;
    packet[1] = 0x01;
    // Differs from the zeros around it, so finding 42 in m_packet[4] shows that the bytes arrived
    // in their own places.
    packet[4] = 42;
    UIWindow* first = g_windowMgr.MakeWindow(WID_MONSTERINFOWND);
    UIWindow* second = g_windowMgr.MakeWindow(WID_MONSTERINFOWND);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    first->SendMsg(nullptr, UM_SETMONSTERINFO, reinterpret_cast<intptr_t>(packet.data()), 0, 0, 0);
    EXPECT_EQ(dynamic_cast<UIMonsterInfoWnd*>(first)->m_packet[4], 42);
    // Held by reference, so each count below sees what the messages have added to the queue by
    // then. Escape adds nothing; Enter adds this card and leaves the other one alone.
    const auto& queue = g_windowMgr.m_deleteQueue;
    first->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    EXPECT_EQ(std::count(queue.begin(), queue.end(), first), 0);
    first->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(std::count(queue.begin(), queue.end(), first), 1);
    EXPECT_EQ(std::count(queue.begin(), queue.end(), second), 0);
}

TEST_F(CompanionWnds, TheQuestDetailShowsTheQuestsTargetsAndFollowsItsCounts) {
    QUEST_INFO q;
    q.m_questId = 7001;
    // Two targets are in use, and the window lists exactly that many names.
    q.m_huntCount = 2;
    q.m_monsterIds[0] = 1002;
    q.m_monsterIds[1] = 1113;
    q.m_monsterNames[0] = "Jelly";
    q.m_monsterNames[1] = "Wisp";
    // The session holds a copy of q, so the count has to be changed through m_questList below; a
    // change to q would not reach the window.
    g_session.m_questList = {q};
    auto* w = dynamic_cast<UIQuestDetailWnd*>(g_windowMgr.MakeWindow(WID_QUESTDETAILWND));
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UM_SETQUEST, 7001, 0, 0, 0);
    EXPECT_EQ(w->m_targetNames, (std::vector<std::string>{"Jelly", "Wisp"}));
    EXPECT_EQ(w->m_huntCount, 2);
    g_session.m_questList.front().m_counts[0] = 3;
    // The window keeps its own m_counts and takes the session's numbers over when this message
    // arrives.
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    EXPECT_EQ(w->m_counts[0], 3);
    g_session.m_questList.clear();
    // The id is no longer in the list. The names are emptied, but m_counts keeps the 3 from
    // before, so a count says nothing without its name.
    w->SendMsg(nullptr, UM_SETQUEST, 7001, 0, 0, 0);
    EXPECT_TRUE(w->m_targetNames.empty());
    EXPECT_EQ(w->m_counts[0], 3);
}

// Each row is 16 high and the height stops growing at three rows: 5 targets give 3 * 16 = 48, not
// 80.
TEST(QuestDetailTargets, TheDropDownHoldsAtMostThreeRows) {
    EXPECT_EQ(UIQuestDetailWnd::TargetListHeight(1), 16);
    EXPECT_EQ(UIQuestDetailWnd::TargetListHeight(2), 32);
    EXPECT_EQ(UIQuestDetailWnd::TargetListHeight(5), 48);
}

// The same value can fall into different steps: 910 is still text 674 for a homunculus but already
// 675 for a pet. The homunculus steps change between 3 and 4 and between 910 and 911.
TEST(CompanionCards, TheHomunculusIntimacyStepsDifferFromThePets) {
    EXPECT_EQ(UIHomunInfoWnd::IntimacyText(3), 1022);
    EXPECT_EQ(UIHomunInfoWnd::IntimacyText(4), 1021);
    EXPECT_EQ(UIHomunInfoWnd::IntimacyText(910), 674);
    EXPECT_EQ(UIHomunInfoWnd::IntimacyText(911), 675);
    EXPECT_EQ(UIPetInfoWnd::IntimacyText(910, 0), 675);
}

TEST(CompanionCards, AMercenaryIsTitledByItsJob) {
    EXPECT_EQ(UIMerInfoWnd::TitleText(6030), 1183);
    EXPECT_EQ(UIMerInfoWnd::TitleText(6020), 1181);
    EXPECT_EQ(UIMerInfoWnd::TitleText(6050), 1367);
}

TEST_F(CompanionWnds, AnUnansweredDeleteKeepsTheHomunculusAndNoCardIsMadeWithoutOne) {
    // The fixture's SetUp does not save these fields, so the test adds them to the guard before it
    // changes them.
    m_restore.Save(g_session.m_hasHomun, g_session.m_homunJob, g_session.m_homunName);
    g_session.m_hasHomun = 1;
    g_session.m_homunJob = 6001;
    GetUISessionSeam().hasHomun = [] { return g_session.m_hasHomun != 0; };
    UIWindow* card = g_windowMgr.MakeWindow(WID_HOMUNINFOWND);
    ASSERT_NE(dynamic_cast<UIHomunInfoWnd*>(card), nullptr);
    // No box answers yes, so the question refuses the deletion.
    card->SendMsg(nullptr, UM_COMMAND, 232, 0, 0, 0);
    EXPECT_EQ(g_session.m_hasHomun, 1);
    g_session.m_hasHomun = 0;
    // The open card is removed first, so that the nullptr below can only mean that no new card was
    // made.
    g_windowMgr.DeleteWindow(WID_HOMUNINFOWND);
    EXPECT_EQ(g_windowMgr.MakeWindow(WID_HOMUNINFOWND), nullptr);
}

}  // namespace

// ---- The monster and pet pictures ----

namespace {

namespace tools = tol::tools;
using tol::test::ColourBox;
using tol::test::FindColour;
using tol::test::kSpriteRed;
using tol::test::kSpriteWhite;

constexpr int kJob = 1002;
// "몬스터/" as the game folder holds it.
const std::string kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD/";

class CompanionPictures : public tol::test::SpriteWindowTest {
protected:
    void SetUp() override {
        SpriteWindowTest::SetUp();
        CSession& s = g_session;
        // The two sprite halving globals are saved too, because the MonsterPicture cases set
        // g_spriteHalveX.
        m_restore.Save(s.m_petJob, s.m_petName, s.m_petNameChanged, s.m_petAccessory, GetUISessionSeam(),
                       g_spriteHalveX, g_spriteHalveY);
        s.m_petJob = kJob;
        s.m_petName = "Poring";
        s.m_petNameChanged = 0;
        s.m_petAccessory = 0;
        GetUISessionSeam().hasPet = [] { return g_session.m_petJob != -1; };
    }
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int id) -> UIWindow* {
            if (id == WID_PETINFOWND) return new UIPetInfoWnd();
            if (id == WID_MONSTERINFOWND) return new UIMonsterInfoWnd();
            if (id == WID_HOMUNINFOWND) return new UIHomunInfoWnd();
            if (id == WID_QUESTDETAILWND) return new UIQuestDetailWnd();
            return nullptr;
        };
    }
    // The path under data/sprite without its extension, shared by the sprite and its act file. The
    // job name is looked up at each call, so the stem follows the name table the session holds at
    // that moment.
    static std::string Stem() { return kMonsterFolder + g_session.GetJobName(kJob); }
    // A card of the monster class, drawn.
    UIWindow* DrawnCard() {
        std::vector<uint8_t> packet(UIMonsterInfoWnd::kPacketSize, 0);
        packet[0] = 0x8c;
        packet[1] = 0x01;
        // The job follows the two header bytes, low byte first: 1002 is 0x03EA, so byte 2 is 0xEA
        // and byte 3 is 0x03.
        packet[2] = kJob & 0xFF;
        packet[3] = kJob >> 8;
        UIWindow* card = g_windowMgr.MakeWindow(WID_MONSTERINFOWND);
        // An ASSERT cannot be used in a function that returns a value, so the null pointer goes
        // back and the callers check it.
        if (!card) return nullptr;
        card->SendMsg(nullptr, UM_SETMONSTERINFO, reinterpret_cast<intptr_t>(packet.data()), 0, 0, 0);
        // Drawn directly, without a frame of the window manager, so the card's bitmap can be
        // searched as soon as this returns.
        card->OnDraw();
        return card;
    }
};

struct PictureCase {
    const char* label;
    uint16_t width, height;
    // Goes into g_spriteHalveX. With 1 the sprite is loaded at half its width and the card has to
    // make up for it: an 80 wide image still covers x 20 to 99.
    uint8_t halveX;
    int left, top, right, bottom;  // where the red shows, inclusive
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.label; }

class MonsterPicture : public CompanionPictures, public testing::WithParamInterface<PictureCase> {};

// Centred on (60, 102), at the image's own size, or at half of it past 199 pixels.
TEST_P(MonsterPicture, IsCentredAtItsSizeOrHalfOfIt) {
    const PictureCase& c = GetParam();
    // Set before the card is drawn, because it takes effect when the sprite is loaded.
    g_spriteHalveX = c.halveX;
    WriteSprite(Stem(), {Image(c.width, c.height)}, {{{Clip(0)}}});
    UIWindow* card = DrawnCard();
    ASSERT_NE(card, nullptr);
    const ColourBox red = FindColour(*card, kSpriteRed);
    EXPECT_EQ(red.left, c.left);
    EXPECT_EQ(red.top, c.top);
    EXPECT_EQ(red.right, c.right);
    EXPECT_EQ(red.bottom, c.bottom);
}
// The corners follow from the centre (60, 102). 40 by 30 starts at 60 - 20 = 40 and 102 - 15 = 87
// and ends at 79 and 116. 199 by 199 would run from x -39 to 159 and from y 3 to 201; what lies
// outside the card is not seen, so left is 0 and bottom is 199. 10 by 200 is halved to 5 by 100,
// from (58, 52) to (62, 151).
INSTANTIATE_TEST_SUITE_P(Sizes, MonsterPicture,
                         testing::Values(PictureCase{"small at its size", 40, 30, 0, 40, 87, 79, 116},
                                         PictureCase{"240 wide drawn 120 wide", 240, 20, 0, 0, 97, 119, 106},
                                         PictureCase{"200 tall drawn 100 tall", 10, 200, 0, 58, 52, 62, 151},
                                         PictureCase{"199 stays whole", 199, 199, 0, 0, 3, 159, 199},
                                         PictureCase{"loaded at half width comes back whole", 80, 20, 1, 20, 92, 99,
                                                     111},
                                         PictureCase{"loaded at half width and large", 240, 20, 1, 0, 97, 119, 106}),
                         tol::test::NameFromLabel(&PictureCase::label));

// The skin's colour chips keep their red and blue: the card's ground and the label
// boxes (border chip (22, 2), fill chip (2, 2)) show the chart's colours.
TEST_F(CompanionPictures, TheCardTakesTheSkinsColourChips) {
    tools::ArgbImage chart{40, 10, std::vector<uint32_t>(400, 0xFF000000)};
    // Pixels lie row by row, 40 to a row, so chip (x, y) is at y * 40 + x. Red and blue differ in
    // both chips, since only then does an exchange of the two show.
    chart.pixels[2 * 40 + 2] = 0xFF2040C0;
    chart.pixels[2 * 40 + 22] = 0xFFC08010;
    std::string host = "data/texture/" + kUIFolder + "colorchip.bmp";
    // The skin folder's name is written with backslashes, but the file on disk needs a path with
    // forward slashes.
    std::replace(host.begin(), host.end(), '\\', '/');
    game.write(host, tools::WriteBmp24(chart));
    // Drops a colour chart that may have been loaded already, so that the card reads the one just
    // written.
    GetResMgr()->UnloadAll();
    UIWindow* card = DrawnCard();
    ASSERT_NE(card, nullptr);
    const ColourBox fill = FindColour(*card, 0x2040C0);
    EXPECT_GT(fill.count, 0);
    EXPECT_EQ(FindColour(*card, 0xC04020).count, 0) << "red and blue swapped";
    // The first resistance box: border at (120, 110), fill inside it.
    const ColourBox border = FindColour(*card, 0xC08010);
    EXPECT_EQ(border.left, 120);
    EXPECT_EQ(border.top, 110);
}

TEST_F(CompanionPictures, ACardWithoutTheMonstersFilesOrClipHasNoPicture) {
    UIWindow* card = DrawnCard();  // no files at all
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(FindColour(*card, kSpriteRed).count, 0);
    // Only the sprite, no act: both must be there.
    WriteSprite(Stem(), {Image(20, 20)}, {{{Clip(0)}}});
    // WriteSprite writes the sprite and the act together, so the act is removed again to leave the
    // sprite alone.
    std::filesystem::remove(game.path() + "/data/sprite/" + Stem() + ".act");
    GetResMgr()->UnloadAll();
    card = DrawnCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(FindColour(*card, kSpriteRed).count, 0);
    // A first clip without an image, though a later one has one.
    WriteSprite(Stem(), {Image(20, 20)}, {{{Clip(-1), Clip(0)}}});
    GetResMgr()->UnloadAll();
    card = DrawnCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(FindColour(*card, kSpriteRed).count, 0);
}

// Without its picture the pet's clips go into the area at (5, 21), 90 by 134: the
// first centred, the others by their offsets from it, moved in at the left and top,
// cut at x 90 and y 155.
TEST_F(CompanionPictures, APetWithoutAPictureShowsItsClipsCutToTheArea) {
    struct Case {
        const char* what;
        std::vector<tools::SprPalImage> images;
        std::vector<tools::ActClip> clips;
        ColourBox red, white;  // left, top, right, bottom, count
    };
    // The area's centre is (50, 88), so a 20 by 30 clip starts at (40, 73). The second clip is
    // placed from that corner by the difference of the offsets: (45 - 5, 15 - 5) gives (80, 83),
    // and of its 20 columns the 10 before x 90 remain, 100 pixels. The tall clip starts at 88 - 75
    // = 13 and keeps 142 of its 150 rows, 1420 pixels. The last one would start at 40 - 60 = -20
    // and is moved to 0 without losing a column.
    const Case cases[] = {
        {"one clip centred", {Image(20, 30)}, {Clip(0)}, {40, 73, 59, 102, 600}, {}},
        {"a second clip by its offset, cut at 90",
         {Image(20, 30), Image(20, 10, 2)},
         {Clip(0, 5, 5), Clip(1, 45, 15)},
         {40, 73, 59, 102, 600},
         {80, 83, 89, 92, 100}},
        {"a tall clip cut at 155", {Image(10, 150)}, {Clip(0)}, {45, 13, 54, 154, 1420}, {}},
        {"a clip left of the window moved in whole",
         {Image(20, 30), Image(20, 10, 2)},
         {Clip(0), Clip(1, -60, 0)},
         {40, 73, 59, 102, 600},
         {0, 73, 19, 82, 200}},
    };
    for (const Case& c : cases) {
        // All cases write to the same stem, so the sprite of the case before has to be dropped.
        GetResMgr()->UnloadAll();
        WriteSprite(Stem(), c.images, {{c.clips}});
        auto* w = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(WID_PETINFOWND));
        ASSERT_NE(w, nullptr) << c.what;
        w->OnDraw();
        for (const auto& [colour, want] : {std::pair{kSpriteRed, c.red}, std::pair{kSpriteWhite, c.white}}) {
            const ColourBox got = FindColour(*w, colour);
            EXPECT_EQ(got.count, want.count) << c.what;
            // A case without a second clip wants a count of 0, and an empty box has no edges to
            // compare.
            if (!want.count) continue;
            EXPECT_EQ(got.left, want.left) << c.what;
            EXPECT_EQ(got.top, want.top) << c.what;
            EXPECT_EQ(got.right, want.right) << c.what;
            EXPECT_EQ(got.bottom, want.bottom) << c.what;
        }
        // The next case needs a newly made window; one left open would still belong to the sprite
        // before.
        g_windowMgr.DeleteWindow(WID_PETINFOWND);
    }
}

TEST_F(CompanionPictures, APetWithItsPictureShowsNoSprite) {
    // The sprite is there as well, so finding no red shows that the picture was preferred and not
    // that the files were missing.
    WriteSprite(Stem(), {Image(20, 30)}, {{{Clip(0)}}});
    char illust[256] = {};
    CSession::GetPetIllustName(kJob, illust);
    std::string path = "data/texture/" + std::string(illust);
    std::replace(path.begin(), path.end(), '\\', '/');
    tools::ArgbImage picture{8, 8, std::vector<uint32_t>(64, 0xFF0000F8)};
    game.write(path, tools::WriteBmp24(picture));
    auto* w = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.MakeWindow(WID_PETINFOWND));
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    EXPECT_EQ(FindColour(*w, kSpriteRed).count, 0);
    const ColourBox blue = FindColour(*w, 0x0000F8);
    // 64 is the whole 8 by 8 picture, so it is drawn once at its own size, starting at the corner
    // of the picture area.
    EXPECT_EQ(blue.count, 64);
    EXPECT_EQ(blue.left, 5);
    EXPECT_EQ(blue.top, 21);
}

// The monster's colour of the demo's figures, after the 16-bit texels.
int DemoMonsterPixels(UIWindow& w, int left, int top, int width, int height) {
    // The cast is unchecked, so the window's DC must be a CDCBitmap. A window without a bitmap
    // counts as 0 pixels.
    auto* dc = static_cast<CDCBitmap*>(w.GetDC());
    if (!dc || !dc->GetBits()) return 0;
    int n = 0;
    // The area is cut at the bitmap's right and bottom edges only, so left and top must not be
    // negative.
    for (int y = top; y < std::min(top + height, dc->GetHeight()); ++y)
        for (int x = left; x < std::min(left + width, dc->GetWidth()); ++x) {
            const uint32_t rgb = dc->GetBits()[static_cast<size_t>(y) * dc->GetWidth() + x];
            // Strong red and blue with little green. Limits are used in place of one exact colour
            // because 16-bit texels do not keep the low bits.
            if ((rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) < 100 && (rgb & 0xFF) > 150) ++n;
        }
    return n;
}

// The demo's folder as a player's client reads it: its job names from its script, its
// archive. The cards show the monster's figure, and no window asks for a picture the
// archive lacks.
TEST_F(CompanionPictures, TheDemoArchiveHoldsTheCardsFiguresAndPictures) {
    CSession& s = g_session;
    m_restore.Save(s.m_jobNames, s.m_skillUseLevels, s.m_guildSkillUseLevels, s.m_homunSkillUseLevels,
                   s.m_mercSkillUseLevels, s.m_homunJob, s.m_homunName, s.m_questList);
    // Closes the bridge in its destructor, so that an ASSERT that leaves the test early closes it
    // too.
    struct OpenBridge {
        OpenBridge() { GetLuaBridge()->Open(); }
        ~OpenBridge() { GetLuaBridge()->Close(); }
    } bridge;
    for (const auto& [name, chunk] : tools::DemoSessionScripts()) {
        // Only the script with the job names is run; the other session scripts are passed over.
        if (name != "Lua Files\\DataInfo\\jobName") continue;
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), chunk.c_str()), 0);
    }
    // Has to follow the script, which defines the names in the Lua state that this table is filled
    // from.
    s.InitJobNameTable();
    game.write("data.qxf", tools::DemoArchive());
    ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
    // Removes the archive on every way out of the test, so that later tests do not read files from
    // it.
    struct DropPaks {
        ~DropPaks() { g_fileMgr.RemoveAllPaks(); }
    } dropPaks;
    s.m_homunJob = 6001;
    s.m_homunName = "Hom";
    GetUISessionSeam().hasHomun = [] { return g_session.m_homunJob != -1; };
    QUEST_INFO quest{};
    quest.m_questId = 7001;
    quest.m_active = 1;
    quest.m_huntCount = 1;
    quest.m_monsterIds[0] = kJob;
    quest.m_monsterNames[0] = "Jelly";
    s.m_questList = {quest};
    // Forgets what was reported missing up to here, so that the check below concerns only the
    // windows made from now on.
    m_missing.boxes.clear();

    auto* pet = g_windowMgr.MakeWindow(WID_PETINFOWND);
    ASSERT_NE(pet, nullptr);
    pet->OnDraw();
    // The limit only tells a drawn figure from an empty area; it is not the figure's exact size.
    EXPECT_GT(DemoMonsterPixels(*pet, 5, 21, 90, 134), 40) << "no pet in the card's picture";
    UIWindow* card = DrawnCard();
    ASSERT_NE(card, nullptr);
    EXPECT_GT(DemoMonsterPixels(*card, 0, 0, card->m_w, card->m_h), 40) << "no monster on its card";
    UIWindow* homun = g_windowMgr.MakeWindow(WID_HOMUNINFOWND);
    ASSERT_NE(homun, nullptr);
    UIWindow* detail = g_windowMgr.MakeWindow(WID_QUESTDETAILWND);
    ASSERT_NE(detail, nullptr);
    detail->SendMsg(nullptr, UM_SETQUEST, quest.m_questId, 0, 0, 0);
    // Marks all open windows for drawing, so that Render draws each of them and asks for its
    // pictures.
    g_windowMgr.InvalidateAll();
    g_windowMgr.Render();
    // Joined into one string so that a failure prints what was reported and not just a number.
    std::string shown;
    for (const std::string& box : m_missing.boxes) shown += box;
    EXPECT_EQ(shown, "");
    // Their backgrounds cover them whole: a smaller one leaves the map showing through.
    for (const auto& [window, picture] :
         {std::pair{homun, "homuninfo_bg.bmp"}, std::pair{detail, "quest_window.bmp"}}) {
        const CBitmapRes* back = GetUIBitmap(kUIBasicFolder + picture);
        ASSERT_NE(back, nullptr) << picture;
        EXPECT_EQ(back->GetWidth(), window->m_w) << picture;
        EXPECT_EQ(back->GetHeight(), window->m_h) << picture;
    }
}

}  // namespace
