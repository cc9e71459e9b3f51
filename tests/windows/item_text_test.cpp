// Item names composed into pieces (a golden table by the kinds of items and service
// types), the colours each piece is drawn in, names inside a width, icons with counts,
// description lines and the bound on the name buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "tests/support/case_name.h"
#include "tests/windows/player_window_support.h"
#include "windows/common/item_text.h"

namespace {

using tol::test::PlayerWindowTest;

// Composes item names, icon counts and description lines from hand-made records and compares them
// with fixed expectations. ItemNames walks a table by row number and checks the pieces of each
// name, where the maker's piece starts and its colour. ItemText goes on to the drawing calls,
// reading back from recording text metrics what was drawn, where and in which colour. Both
// fixtures register their items, cards and maker names first, and the service type must be set
// before a name is composed, since it decides the order of the pieces.
constexpr int kSmith = (2 << 16) + 1;
// The high byte is the strength and the low byte the element: 10 * 256 + 3 = 2563.
constexpr int kMadeWord = (10 << 8) | 3;  // strength 10, fire

// The first slot decides how the others are read. With 255 the item was made by a player: slot 1
// is the strength and element word, slots 2 and 3 the low and high parts of the maker id. With 254
// it is a named item with the maker in the same two slots. In the other rows the slots hold cards.
ITEM_INFO Slotted(int id, int type, int refine, int s0, int s1, int s2, int s3) {
    ITEM_INFO item = PlayerWindowTest::Item(id, type);
    item.m_refiningLevel = refine;
    item.m_slot[0] = s0;
    item.m_slot[1] = s1;
    item.m_slot[2] = s2;
    item.m_slot[3] = s3;
    return item;
}

struct NameCase {
    const char* label;
    ITEM_INFO item;
    int service;
    // Not a plain flag: 1 adds the slot count, while 2 leaves it out even for an item with three
    // slots.
    int withSlotCount;
    std::vector<std::string> pieces;
    int makerPiece;  // -1: no piece takes the maker colour
    // Also read when makerPiece is -1: the unknown colour is what tells the test to expect a
    // redraw, as in the named item whose maker is unknown.
    uint32_t makerColor;
};

class ItemNames : public PlayerWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        AddItems({{.id = 1201, .name = "Knife", .unidentifiedName = "Dagger", .slots = 3},
                  {.id = 501, .name = "Red Potion"}});
        AddCard(4001, "Lucky", nullptr);
        AddCard(4002, nullptr, "Power");
        // Slots 2 and 3 holding 1 and 2 give (2 << 16) + 1 = 131073, the id registered here. Slots
        // of 9 and 9 give an id with no name.
        names[kSmith] = "Smith";
        window.Create(200, 40);
    }

public:
    // Static and public because the test name generator calls it when no fixture object exists.
    static std::vector<NameCase> Cases() {
        // Taken from the message table rather than spelled out, so the expected pieces follow its
        // wording.
        const std::string twice = MsgStr(446), strong = MsgStr(460), fire = MsgStr(451), of = MsgStr(450);
        const std::string nameless = MsgStr(581);
        // Refining and a card are set on purpose: an unidentified item must show none of it, just
        // its other name.
        ITEM_INFO unidentified = Slotted(1201, 4, 7, 4001, 0, 0, 0);
        unidentified.m_isIdentified = 0;
        const ITEM_INFO made = Slotted(1201, 4, 0, 255, kMadeWord, 1, 2);
        // Two equal cards make one prefix with the word for twice in front, and the missing suffix
        // stays as an empty piece. The same made weapon appears under three services because the
        // order changes: its maker is piece 1 for service 0 but piece 3 for 12 and 14.
        return {
            {"unidentified", unidentified, 0, 1, {"Dagger"}, -1, 0},
            {"refined with equal cards and slots",
             Slotted(1201, 4, 7, 4001, 4001, 0, 0),
             0,
             1,
             {"+7 ", twice + " Lucky ", "Knife", "", " [3]"},
             -1,
             0},
            {"slot count only when asked with 1", Slotted(1201, 4, 0, 0, 0, 0, 0), 0, 2, {"Knife"}, -1, 0},
            {"made weapon", made, 0, 1, {strong, "Smith", fire, "Knife"}, 1, kMakerFoundColor},
            {"made weapon service 12", made, 12, 1, {"Knife", fire, strong, "Smith"}, 3, kMakerFoundColor},
            {"made weapon service 14", made, 14, 1, {strong, "Knife", fire, "Smith"}, 3, kMakerFoundColor},
            {"made weapon unknown maker",
             Slotted(1201, 4, 0, 255, kMadeWord, 9, 9),
             0,
             1,
             {strong, nameless, fire, "Knife"},
             1,
             kMakerUnknownColor},
            {"named item unknown maker",
             Slotted(501, 0, 0, 254, 0, 9, 9),
             0,
             1,
             {nameless, of, "Red Potion"},
             -1,
             kMakerUnknownColor},
            {"named item known maker",
             Slotted(501, 0, 0, 254, 0, 1, 2),
             0,
             1,
             {"Smith", of, "Red Potion"},
             0,
             kMakerFoundColor},
            {"named item service 12",
             Slotted(501, 0, 3, 254, 0, 1, 2),
             12,
             1,
             {"+3 ", "Red Potion", of, "Smith"},
             3,
             kMakerFoundColor},
            {"beloved weapon", Slotted(1201, 4, 0, 0, 0, 0, 1), 0, 1, {MsgStr(756), "Knife", " [3]"}, -1, 0},
        };
    }

protected:
    UIWindow window;
};

TEST_P(ItemNames, PiecesInOrder) {
    // Copied, because the table is a temporary that is gone at the end of this line.
    const NameCase c = Cases()[static_cast<size_t>(GetParam())];
    g_serviceType = static_cast<ServiceType>(c.service);
    ItemNameText name;
    ASSERT_TRUE(MakeItemNameText(&window, c.item, name, c.withSlotCount));
    EXPECT_EQ(name.Pieces(), c.pieces);
    if (c.makerPiece < 0) {
        EXPECT_EQ(name.makerStart, nullptr);
    } else {
        // Compares addresses, not text: the maker mark must point at the start of that piece
        // inside the name's own buffer.
        EXPECT_EQ(name.makerStart, name.PieceStart(static_cast<size_t>(c.makerPiece)));
        EXPECT_EQ(name.makerColor, c.makerColor);
    }
    // Only a maker the cache lacks asks for a later redraw.
    const bool unknown = c.makerColor == kMakerUnknownColor;
    EXPECT_EQ(g_windowMgr.m_redrawLater.size(), unknown ? 1u : 0u);
}

// The range ends before 11, the number of rows in Cases; a row added there does not run until this
// is raised.
INSTANTIATE_TEST_SUITE_P(Golden, ItemNames, ::testing::Range(0, 11), [](const auto& info) {
    return tol::test::CaseName(ItemNames::Cases()[static_cast<size_t>(info.param)].label);
});

class ItemText : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        AddItems({{.id = 1201, .name = "Knife", .slots = 3, .desc = {"A small knife.", "Atk 10"}},
                  {.id = 1202, .name = "Long Sword Of The Far North"}});
        AddCard(4001, "Lucky", nullptr);
        AddCard(4005, "Hard", nullptr);
        names[kSmith] = "Smith";
        window.Create(300, 60);
    }
    // Returns a copy, so draws already fetched outlive a later clear of the recorder.
    std::vector<FixedTextMetrics::Draw> Draws() const { return metrics.draws; }

    UIWindow window;
};

TEST_F(ItemText, ANameLongerThanTheBufferIsCutOnACharacterBoundary) {
    // 130 double-byte characters: 260 bytes, more than the 236 the name may take.
    std::string longName;
    for (int i = 0; i < 130; ++i) longName += "\xB0\xA1";
    // The record takes a bare pointer, so longName has to stay alive and unchanged while the item
    // is in use.
    AddItems({{.id = 1300, .name = longName.c_str(), .slots = 2}});
    // The three bytes of "+7 " put the two-byte characters at odd offsets, so a cut at an even
    // length would split one.
    ITEM_INFO item = Slotted(1300, 4, 7, 0, 0, 0, 0);
    ItemNameText name;
    MakeItemNameText(&window, item, name, 1);
    const std::vector<std::string> pieces = name.Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], "+7 ");
    EXPECT_LT(std::strlen(name.text), ItemNameText::kSize);
    EXPECT_EQ(pieces[1].size() % 2, 0u) << "half a character was kept";
    // Guards the other side: a cut that drops far more than needed would still have an even
    // length.
    EXPECT_GT(pieces[1].size(), 200u);
    EXPECT_EQ(pieces[2], "") << "no room is left for the slot count";
}

TEST_F(ItemText, MakerIdOfWideSlotWordsWrapsInsteadOfOverflowing) {
    const int32_t low = 0x7FFFFFFF, high = 0x0FA0;
    // 0x0FA00000 + 0x7FFFFFFF = 0x8F9FFFFF, which no signed 32-bit value can hold. Adding as
    // unsigned is defined and wraps, and "Far" is found only if the code reaches the same id.
    const auto id = static_cast<int32_t>((static_cast<uint32_t>(high) << 16) + static_cast<uint32_t>(low));
    names[id] = "Far";
    ItemNameText name;
    MakeItemNameText(&window, Slotted(1201, 4, 0, 255, kMadeWord, low, high), name, 0);
    ASSERT_NE(name.makerStart, nullptr);
    // Three characters are taken by count because the rest of the name follows directly, with no
    // terminator between pieces.
    EXPECT_EQ(std::string(name.makerStart, 3), "Far");
}

TEST_F(ItemText, OneRowColoursByPiece) {
    // A damaged made item: the maker keeps its colours, the rest takes the damaged pair.
    ITEM_INFO made = Slotted(1201, 4, 0, 255, kMadeWord, 1, 2);
    made.m_isDamaged = 1;
    const int width = DrawItemName(window, 10, 5, made, 0x123456, 0);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 8u);  // shadow and text per piece
    const std::string strong = MsgStr(460);
    EXPECT_EQ(draws[0].text, strong);
    EXPECT_EQ(draws[0].colour, kDamagedNameShadow);
    // The shadow goes first, one pixel right and down of the asked 10, 5, so that the text lies on
    // top of it.
    EXPECT_EQ((std::vector<int>{draws[0].x, draws[0].y}), (std::vector<int>{11, 6}));
    EXPECT_EQ(draws[1].colour, 0x123456u);
    // The maker's shadow is the ordinary one even though the item is damaged.
    EXPECT_EQ(draws[2].colour, kNameShadowInWidth);
    EXPECT_EQ(draws[3].text, "Smith");
    EXPECT_EQ(draws[3].colour, kMakerFoundColor);
    EXPECT_EQ(draws[3].x, 10 + metrics.Width(strong.c_str(), static_cast<int>(strong.size())));
    const std::string whole = strong + "Smith" + MsgStr(451) + "Knife";
    // The returned width is that of the text alone, without the starting x of 10 or the shadow's
    // extra pixel.
    EXPECT_EQ(width, metrics.Width(whole.c_str(), static_cast<int>(whole.size())));

    // Two extra cards beyond a 0-slot item's own: the second extra-card colour, red low.
    metrics.draws.clear();
    AddItems({{.id = 1210, .name = "Club", .slots = 0}});
    DrawItemName(window, 0, 0, Slotted(1210, 4, 0, 4001, 4005, 0, 0), 0, 0);
    ASSERT_FALSE(Draws().empty());
    EXPECT_EQ(Draws().back().colour, 0xFFBF00u);  // (0, 191, 255)
    EXPECT_EQ(Draws().front().colour, kNameShadow);
}

TEST_F(ItemText, ExtraCardColourTakesTheDarkerGreen) {
    AddItems({{.id = 1210, .name = "Club", .slots = 0}});
    // Red is the low byte: 0x66 is 102, 0x99 is 153 and blue is 0. One card in an item with no
    // slots counts as one extra.
    EXPECT_EQ(ItemNameDrawColor(Slotted(1210, 4, 0, 4001, 0, 0, 0)), 0x009966u);  // (102, 153, 0)
    EXPECT_EQ(ItemNameDrawColor(Slotted(1201, 4, 0, 4001, 0, 0, 0)), 0u);         // within its own slots
}

TEST_F(ItemText, InWidthOneRowOrTwoWithAnEllipsis) {
    ItemNameText narrow;
    MakeItemNameText(&window, Slotted(1201, 4, 0, 0, 0, 0, 0), narrow, 0);
    DrawItemNameInWidth(window, 4, 20, 70, narrow, 0x112233, 12);
    ASSERT_EQ(Draws().size(), 2u);
    // A name that fits keeps the asked y; the long one below starts six pixels higher.
    EXPECT_EQ(Draws()[1].y, 20);
    EXPECT_EQ(Draws()[1].colour, 0x112233u);
    EXPECT_EQ(Draws()[0].colour, kNameShadowInWidth);

    metrics.draws.clear();
    ItemNameText wide;
    MakeItemNameText(&window, Slotted(1202, 4, 9, 0, 0, 0, 0), wide, 0);  // "+9 Long Sword Of The Far North"
    DrawItemNameInWidth(window, 0, 20, 70, wide, 0, 12);
    std::vector<int> rows;
    std::string shown;
    bool ellipsis = false;
    for (const auto& d : Draws()) {
        if (d.colour == kNameShadowInWidth) continue;
        // Taken out before the text is collected, so that shown holds characters of the name
        // alone. Its y is 26, one pixel above the second row at 20 - 6 + 13 = 27.
        if (d.text == "...") {
            ellipsis = true;
            EXPECT_EQ(d.y, 20 - 6 + 13 - 1);
            continue;
        }
        shown += d.text;
        // A row is noted when y changes, so several pieces on one row count once and a third row
        // would show up.
        if (rows.empty() || rows.back() != d.y) rows.push_back(d.y);
    }
    EXPECT_EQ(rows, (std::vector<int>{14, 27})) << "half a row higher, then one row down, never a third";
    EXPECT_TRUE(ellipsis);
    EXPECT_LT(shown.size(), std::strlen(wide.text));
    // Searching backwards from position 0 can match at the start only, so this means "begins
    // with".
    EXPECT_EQ(shown.rfind("+9 Long Sword", 0), 0u);
}

TEST_F(ItemText, ObtainCountIsOneMorePiece) {
    ITEM_INFO potion = Item(1201, 4, 1, 3);
    DrawItemNameWithObtainCount(window, 0, 0, 250, potion, 0, 12);
    std::string shown;
    for (const auto& d : Draws())
        if (d.colour == 0) shown += d.text;
    EXPECT_EQ(shown, "Knife" + FillNameAndNumber(MsgStr(696), "", 3));
}

TEST_F(ItemText, IconCountPlacesItsDigits) {
    struct Case {
        int num;
        bool small;
        // The order matters as well: the digits are drawn four times in white, to the left, right,
        // below and above by one pixel, and then in black at the centre. A small icon gets the
        // black digits alone, and a count of 0 draws nothing.
        std::vector<std::vector<int>> at;  // x, y, colour
    } cases[] = {
        {0, false, {}},
        {999, false, {{25, 35, 0xFFFFFF}, {23, 35, 0xFFFFFF}, {24, 36, 0xFFFFFF}, {24, 34, 0xFFFFFF}, {24, 35, 0}}},
        {1000, false, {{11, 35, 0xFFFFFF}, {9, 35, 0xFFFFFF}, {10, 36, 0xFFFFFF}, {10, 34, 0xFFFFFF}, {10, 35, 0}}},
        {5, true, {{26, 40, 0}}},
    };
    for (const Case& c : cases) {
        metrics.draws.clear();
        DrawItemWithCount(window, 10, 20, Item(1201, 4, 1, c.num), false, c.small);
        std::vector<std::vector<int>> at;
        for (const auto& d : Draws()) {
            EXPECT_EQ(d.text, std::to_string(c.num));
            EXPECT_EQ(d.height, 11);
            at.push_back({d.x, d.y, static_cast<int>(d.colour)});
        }
        EXPECT_EQ(at, c.at) << c.num;
    }
}

TEST_F(ItemText, DescriptionLinesWithExpiryAndPetEgg) {
    ITEM_INFO knife = Item(1201, 4);
    // An expiry of 0 means none, so just the item's own two lines come back.
    std::vector<ItemDescLine> lines = ItemDescriptionLines(knife, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "A small knife.");
    EXPECT_EQ(lines[0].wrap, 26);

    lines = ItemDescriptionLines(knife, 1700000000);
    // The expiry line goes in front of the description and changes the wrap of the lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].wrap, 32);
    EXPECT_NE(lines[0].text.find("^ff0000"), std::string::npos);
    // No placeholder may be left: the time has been filled in.
    EXPECT_EQ(lines[0].text.find("%s"), std::string::npos);

    g_serviceType = ServiceType::Indonesia;  // the narrow wrap without charset tags
    lines = ItemDescriptionLines(knife, 1700000000);
    EXPECT_EQ(lines[0].wrap, 24);
    EXPECT_EQ(lines[1].wrap, 24);

    g_serviceType = ServiceType::Korea;
    PetEggState pet;
    pet.level = 12;
    pet.fullness = 10;
    pet.intimacy = 1000;
    pet.accessory = 1;
    pet.name = "Poring";
    lines = PetEggDescriptionLines(knife, pet);
    // Six lines for the pet come first, then the two of the item, which therefore start at index
    // 6.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].text, "Poring");
    EXPECT_EQ(lines[2].text, "\xb7\xb9\xba\xa7 : 12");
    char buf[64];
    EXPECT_EQ(lines[3].text, std::string("\xb8\xb8\xba\xb9\xb5\xb5 : ") + CSession::GetPetHungerText(10, buf));
    EXPECT_EQ(lines[6].text, "A small knife.");
}

TEST(ItemTextFormat, NameAndNumberAreFilledWithoutPrintf) {
    EXPECT_EQ(FillNameAndNumber("%s : %d ea", "Knife", 3), "Knife : 3 ea");
    // Placeholders are filled in any order and the name just once, so the second %s stays. An
    // unknown one such as %n is copied as it is, where printf would try to write through an
    // argument.
    EXPECT_EQ(FillNameAndNumber("100%% %d %s %s %n", "x", 7), "100% 7 x %s %n");
    EXPECT_EQ(FillNameAndNumber(nullptr, "x", 1), "");
}

}  // namespace
