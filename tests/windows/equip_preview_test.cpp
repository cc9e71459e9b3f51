// The equipment window's character picture drawn from real sprite files: an image the
// sprite detail loaded at half size comes back at its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/sprite_window_fixture.h"
#include "windows/equip_wnd.h"

namespace {

struct HalfCase {
    const char* label;
    uint8_t halveX, halveY;
};
void PrintTo(const HalfCase& c, std::ostream* out) { *out << c.label; }

class EquipPreviewScale : public tol::test::SpriteWindowTest, public testing::WithParamInterface<HalfCase> {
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
        s.m_otherHead = 1;
        s.m_otherBodyPalette = s.m_otherHeadPalette = 0;
        for (auto& slot : s.m_otherEquipSlots) slot = ITEM_INFO{};
        for (auto& slot : s.m_otherExtraEquipSlots) slot = ITEM_INFO{};
    }
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int) -> UIWindow* { return nullptr; };
    }
};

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
INSTANTIATE_TEST_SUITE_P(Detail, EquipPreviewScale,
                         testing::Values(HalfCase{"full size", 0, 0}, HalfCase{"half width", 1, 0},
                                         HalfCase{"half width and height", 1, 1}),
                         tol::test::NameFromLabel(&HalfCase::label));

}  // namespace
