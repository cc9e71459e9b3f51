// The equipment window's character picture drawn from real sprite files: an image the
// sprite detail loaded at half size comes back at its own size, and a headgear's extra
// pass sits where the headgear it repeats was placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/sprite_window_fixture.h"
#include "windows/player/equip_wnd.h"

namespace {

struct HalfCase {
    const char* label;
    uint8_t halveX, halveY;
};
void PrintTo(const HalfCase& c, std::ostream* out) { *out << c.label; }

class EquipPreviewTest : public tol::test::SpriteWindowTest {
protected:
    void SetUp() override {
        SpriteWindowTest::SetUp();
        CSession& s = g_session;
        m_restore.Save(s.m_sexFolderNames, s.m_jobSpriteNames, s.m_sexSuffixes, s.m_otherJob, s.m_otherSex,
                       s.m_otherHead, s.m_otherBodyPalette, s.m_otherHeadPalette, s.m_otherEquipSlots,
                       s.m_otherExtraEquipSlots, g_spriteHalveX, g_spriteHalveY);
        s.m_sexFolderNames = {"F", "M"};
        s.m_jobSpriteNames.assign(30, "novice");
        s.m_sexSuffixes = {"_f", "_m"};
        s.m_otherJob = 0;
        s.m_otherSex = 0;
        m_restore.Save(s.m_headNamesFemale, s.m_accessoryNames);
        s.m_otherHead = 1;
        s.m_otherBodyPalette = s.m_otherHeadPalette = 0;
        for (auto& slot : s.m_otherEquipSlots) slot = ITEM_INFO{};
        for (auto& slot : s.m_otherExtraEquipSlots) slot = ITEM_INFO{};
    }
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int) -> UIWindow* { return nullptr; };
    }
};

class EquipPreviewScale : public EquipPreviewTest, public testing::WithParamInterface<HalfCase> {};

TEST_P(EquipPreviewScale, BodyIsDrawnAtItsOwnSize) {
    const HalfCase& c = GetParam();
    g_spriteHalveX = c.halveX;
    g_spriteHalveY = c.halveY;
    char base[256];
    // A 20 x 10 red body; no head files, so only the body is drawn.
    std::string stem = g_session.GetBodyBaseName(0, 0, base);
    std::replace(stem.begin(), stem.end(), '\\', '/');
    WriteSprite(stem, {Image(20, 10)}, {{{Clip(0)}}});
    UIEquipWnd wnd(1);
    wnd.Create(280, 167);
    wnd.OnDraw();
    const tol::test::ColourBox red = tol::test::FindColour(wnd, tol::test::kSpriteRed);
    EXPECT_EQ(red.Width(), 20);
    EXPECT_EQ(red.Height(), 10);
}
// A size x size image in one colour, and an action file of one motion with one clip of
// it and one attach point at (anchorX, 0).
void WriteAnchored(tol::test::GameFolder& game, const std::string& stem, uint8_t colourIndex, uint16_t size,
                   int anchorX) {
    tol::tools::SprFile spr;
    spr.palImages = {{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size, colourIndex), std::nullopt}};
    spr.palette = {{0, 0, 0}, {255, 0, 0}, {255, 255, 255}};
    game.write("data/sprite/" + stem + ".spr", tol::tools::WriteSpr(spr));
    tol::tools::ActMotion motion;
    tol::tools::ActClip clip;
    clip.clip.sprIndex = 0;
    motion.clips = {clip};
    motion.attach = {CAttachPoint{anchorX, 0, 1}};
    tol::tools::ActAction action;
    action.motions = {motion};
    tol::tools::ActFile act;
    act.actions = {action};
    game.write("data/sprite/" + stem + ".act", tol::tools::WriteAct(act));
}

// The head's anchor at 0 and the top headgear's at -10 put the headgear 10 pixels to the
// right; the ear pass after it keeps that place whatever its own anchor says.
TEST_F(EquipPreviewTest, ExtraPassSitsWhereTheRepeatedHeadgearWas) {
    CSession& s = g_session;
    s.m_headNamesFemale.assign(30, "h");
    s.m_accessoryNames.assign(300, "");
    s.m_accessoryNames[5] = "hat";
    s.m_accessoryNames[288] = "band";
    s.m_otherEquipSlots[8].SetItemName(2220);
    s.m_otherEquipSlots[8].m_itemIndex = 1;
    s.m_otherEquipSlots[8].m_num = 1;
    s.m_otherEquipSlots[8].m_extraWord = 5;  // top headgear look
    s.m_otherEquipSlots[0].SetItemName(2221);
    s.m_otherEquipSlots[0].m_itemIndex = 2;
    s.m_otherEquipSlots[0].m_num = 1;
    s.m_otherEquipSlots[0].m_extraWord = 288;  // lower look: the ears of the top layer
    // "인간족/머리통/F/h_f", "악세사리/F/Fhat" and the ears "악세사리/F/F_요정의귀".
    WriteAnchored(game, "\xC0\xCE\xB0\xA3\xC1\xB7/\xB8\xD3\xB8\xAE\xC5\xEB/F/h_f", 0, 4, 0);
    WriteAnchored(game, "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE/F/Fhat", 2, 6, -10);
    WriteAnchored(game, "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE/F/F_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD", 1, 4, -30);
    UIEquipWnd wnd(1);
    wnd.Create(280, 167);
    wnd.OnDraw();
    const tol::test::ColourBox white = tol::test::FindColour(wnd, tol::test::kSpriteWhite);
    const tol::test::ColourBox red = tol::test::FindColour(wnd, tol::test::kSpriteRed);
    ASSERT_EQ(white.count, 36 - 16) << "the top headgear, partly covered by the ears";
    ASSERT_EQ(red.count, 16) << "the ears are drawn after it";
    // Half the window's width, the headgear's 10 pixels and one: x 151; the bottom
    // 18 pixels above the window's foot: y 149.
    EXPECT_EQ((std::vector<int>{white.left, white.top, red.left, red.top}), (std::vector<int>{151, 149, 151, 149}));
}

INSTANTIATE_TEST_SUITE_P(Detail, EquipPreviewScale,
                         testing::Values(HalfCase{"full size", 0, 0}, HalfCase{"half width", 1, 0},
                                         HalfCase{"half width and height", 1, 1}),
                         tol::test::NameFromLabel(&HalfCase::label));

}  // namespace
