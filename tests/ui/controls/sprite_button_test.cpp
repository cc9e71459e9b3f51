#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_null.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/spr_res.h"
#include "tests/ui/controls/control_fixture.h"
#include "tools/sprite_writer.h"
#include "ui/controls/button.h"

namespace {

namespace gfx = tol::gfx;
namespace tools = tol::tools;

using tol::test::ControlTest;
using tol::test::PixelAt;
using tol::test::Recorder;

// The sprite button draws palette images out of the renderer's sprite atlases, so it
// needs the device and the renderer over the headless backend.
class SpriteButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        setenv("TOLCLIENT_GFX", "null", 1);
        gfx::null::ResetConfig();
        gfx::null::GetConfig().clientWidth = 64;
        gfx::null::GetConfig().clientHeight = 48;
        static int window = 0;
        ASSERT_EQ(g_3dDevice.Init(&window, nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER), D3D_OK);
        g_renderer = g_3dDevice.CreateRenderer();
        m_open = true;
    }
    void TearDown() override {
        GetResMgr()->UnloadAll();
        if (m_open) {
            g_texMgr.DestroyAllTextures();
            g_3dDevice.DestroyRenderer(g_renderer);
            g_renderer = nullptr;
            g_3dDevice.Release();
            gfx::null::ResetConfig();
        }
        ControlTest::TearDown();
    }

    static tools::ActClip Clip(int x, int y, int sprIndex, int flags = 0) {
        tools::ActClip c;
        c.clip.x = x;
        c.clip.y = y;
        c.clip.sprIndex = sprIndex;
        c.clip.flags = flags;
        c.width = 4;
        c.height = 4;
        return c;
    }

    // "<stem>.spr": one 4 x 4 image, its left half red and its right half green;
    // "<stem>.act": action 0 with the motions given, action 1 with one empty motion.
    void WriteSprite(const std::vector<std::vector<tools::ActClip>>& motions, const std::string& stem = "btn") {
        tools::SprFile spr;
        spr.palImages.push_back({4, 4, {1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2}, std::nullopt});
        spr.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}};
        game.write("data/sprite/" + stem + ".spr", tools::WriteSpr(spr));
        tools::ActFile act;
        act.actions.resize(2);
        for (const auto& clips : motions) {
            tools::ActMotion motion;
            motion.clips = clips;
            act.actions[0].motions.push_back(motion);
        }
        act.actions[1].motions.resize(1);
        game.write("data/sprite/" + stem + ".act", tools::WriteAct(act));
    }

    // 'r' red, 'g' green, '.' anything else, for one row of the button.
    static std::string Row(UIWindow& w, int y) {
        std::string row;
        for (int x = 0; x < w.GetWidth(); ++x) {
            const uint32_t p = PixelAt(w, x, y);
            const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            row += r > 0xF0 && g == 0 && b == 0 ? 'r' : g > 0xF0 && r == 0 && b == 0 ? 'g' : '.';
        }
        return row;
    }

    Recorder root;

private:
    bool m_open = false;
};

TEST_F(SpriteButtonTest, ClipsAreCentredFromTheFirstAndClippedToTheButton) {
    // Later clips keep their offset from the first; -1 ends the motion.
    WriteSprite({{Clip(0, 0, 0), Clip(6, 2, 0), Clip(-10, 0, 0), Clip(0, 0, -1), Clip(3, 3, 0)}});
    UISpriteButton button;
    button.SetSpriteName("btn.");
    EXPECT_EQ(button.m_sprName, "btn.spr");
    EXPECT_EQ(button.m_actName, "btn.act");
    EXPECT_EQ(button.GetSpriteWidth(0, 0), 4);
    EXPECT_EQ(button.GetSpriteHeight(0, 0), 4);
    EXPECT_EQ(button.GetActionCount(), 2);
    button.Create(20, 20);
    button.OnDraw();
    // The first clip at 8; the third at -2 loses its left half.
    EXPECT_EQ(Row(button, 8), "gg......rrgg........");
    EXPECT_EQ(Row(button, 9), Row(button, 8));
    EXPECT_EQ(Row(button, 10), "gg......rrgg..rrgg..");  // the second clip two rows lower
    EXPECT_EQ(Row(button, 13), "..............rrgg..");
    EXPECT_EQ(Row(button, 14), "....................");
}

TEST_F(SpriteButtonTest, MirroredClipAndAMissingSprite) {
    WriteSprite({{Clip(0, 0, 0, 1)}});
    UISpriteButton button;
    button.Create(20, 20);
    button.OnDraw();  // no names: nothing
    EXPECT_EQ(Row(button, 8), "....................");
    button.SetSpriteName("btn.");
    button.OnDraw();
    EXPECT_EQ(Row(button, 8), "........ggrr........");
    button.SetActName("other.act");
    EXPECT_EQ(button.GetActionCount(), 0);
    EXPECT_EQ(button.GetSpriteWidth(0, 0), 0);
}

TEST_F(SpriteButtonTest, AnimationStepsThroughTheMotionsAndWraps) {
    WriteSprite({{Clip(0, 0, 0)}, {Clip(4, 0, 0)}, {Clip(8, 0, 0)}});
    UISpriteButton button;
    button.SetSpriteName("btn.");
    button.Create(20, 20);
    button.OnDraw();
    EXPECT_EQ(button.m_curMotion, 0);  // still without the animate flag
    button.m_isAnimate = 1;
    const int expected[] = {1, 2, 0, 1};
    for (int frame : expected) {
        button.OnDraw();
        EXPECT_EQ(button.m_curMotion, frame);
    }
    button.m_curAction = 5;  // past the actions: back to the start
    button.OnDraw();
    EXPECT_EQ(button.m_curAction, 0);
    EXPECT_EQ(button.m_curMotion, 0);
}

// A sprite loaded at half width (the sprite mode of slow machines) comes back at its
// own width when each pixel goes out twice: the same picture as the full load, also
// where the window's left edge cuts it.
TEST_F(SpriteButtonTest, HalfWidthSpriteDrawsAtItsOwnWidthTwiceOver) {
    tol::test::RestoreGuard restore(g_spriteHalveX, g_spriteHalveY);
    std::vector<std::string> rows[2];
    for (int halve : {0, 1}) {
        g_spriteHalveX = halve;
        g_spriteHalveY = 0;
        const std::string stem = halve ? "half" : "full";
        WriteSprite({{Clip(0, 0, 0)}}, stem);
        auto* spr = dynamic_cast<CSprRes*>(GetResMgr()->Get((stem + ".spr").c_str()));
        ASSERT_NE(spr, nullptr);
        const SprImage* image = spr->GetSprite(SPR_PAL, 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, halve ? 2 : 4);
        Recorder window;
        window.Create(12, 4);
        DrawSpriteImage(window, 2, 0, *image, SPR_PAL, spr->m_pal, false, image->isHalfW + 1, image->isHalfH + 1);
        DrawSpriteImage(window, -2, 0, *image, SPR_PAL, spr->m_pal, false, image->isHalfW + 1, image->isHalfH + 1);
        DrawSpriteImage(window, 9, 0, *image, SPR_PAL, spr->m_pal, false, image->isHalfW + 1, image->isHalfH + 1);
        rows[halve] = {Row(window, 0), Row(window, 3)};
    }
    EXPECT_EQ(rows[0], (std::vector<std::string>{"ggrrgg...rrg", "ggrrgg...rrg"}));
    EXPECT_EQ(rows[1], rows[0]);
}

// The options of a sprite draw through the atlas: the drawn size follows the scale, the
// box cuts the image (the window's own edge still holds), and the tint colours it.
TEST_F(SpriteButtonTest, OptionsShrinkCutAndColourTheImage) {
    WriteSprite({{Clip(0, 0, 0)}});
    auto* spr = dynamic_cast<CSprRes*>(GetResMgr()->Get("btn.spr"));
    ASSERT_NE(spr, nullptr);
    const SprImage* image = spr->GetSprite(SPR_PAL, 0);
    ASSERT_NE(image, nullptr);
    const auto options = [](float sx, float sy, std::optional<SpriteClipBox> clip = std::nullopt,
                            uint32_t tint = 0xFFFFFFFF) {
        SpriteDrawOptions o;
        o.scaleX = sx;
        o.scaleY = sy;
        o.clip = clip;
        o.tint = tint;
        return o;
    };
    struct Case {
        const char* what;
        int left, top;
        SpriteDrawOptions options;
        bool mirror;
        std::vector<std::string> rows;  // rows 0 to 4 of a 10 x 5 window
    } cases[] = {
        {"as it stands",
         1,
         0,
         options(1, 1),
         false,
         {".rrgg.....", ".rrgg.....", ".rrgg.....", ".rrgg.....", ".........."}},
        {"half size",
         1,
         1,
         options(0.5f, 0.5f),
         false,
         {"..........", ".rg.......", ".rg.......", "..........", ".........."}},
        {"half size mirrored",
         0,
         0,
         options(0.5f, 0.5f),
         true,
         {"gr........", "gr........", "..........", "..........", ".........."}},
        {"twice as wide",
         0,
         0,
         options(2, 0.5f),
         false,
         {"rrrrgggg..", "rrrrgggg..", "..........", "..........", ".........."}},
        {"cut at the box",
         0,
         0,
         options(1, 1, SpriteClipBox{1, 1, 3, 9}),
         false,
         {"..........", ".rg.......", ".rg.......", ".rg.......", ".........."}},
        {"the box and the window's edge",
         7,
         2,
         options(1, 1, SpriteClipBox{-9, 3, 99, 99}),
         false,
         {"..........", "..........", "..........", ".......rrg", ".......rrg"}},
        {"wholly outside the box",
         0,
         0,
         options(1, 1, SpriteClipBox{5, 0, 10, 5}),
         false,
         {"..........", "..........", "..........", "..........", ".........."}},
        {"outside the window",
         -4,
         0,
         options(1, 1),
         false,
         {"..........", "..........", "..........", "..........", ".........."}},
        {"no size", 0, 0, options(0, 1), false, {"..........", "..........", "..........", "..........", ".........."}},
        {"a tint without red",
         0,
         0,
         options(1, 1, std::nullopt, 0xFF00FFFF),
         false,
         {"kkgg......", "kkgg......", "kkgg......", "kkgg......", ".........."}},
        {"a tint of no cover",
         0,
         0,
         options(1, 1, std::nullopt, 0x00FFFFFF),
         false,
         {"..........", "..........", "..........", "..........", ".........."}},
    };
    // 'k' black besides Row's letters.
    const auto rows = [](UIWindow& w) {
        std::vector<std::string> out;
        for (int y = 0; y < 5; ++y) {
            std::string row = Row(w, y);
            for (int x = 0; x < 10; ++x)
                if ((PixelAt(w, x, y) & 0xFFFFFF) == 0) row[static_cast<size_t>(x)] = 'k';
            out.push_back(row);
        }
        return out;
    };
    for (const Case& c : cases) {
        Recorder window;
        window.Create(10, 5);
        DrawSpriteImage(window, c.left, c.top, *image, SPR_PAL, spr->m_pal, c.mirror, c.options);
        EXPECT_EQ(rows(window), c.rows) << c.what;
    }
}

TEST_F(SpriteButtonTest, InputGoesOnToTheTopLevelWindow) {
    root.Create(200, 200);
    auto* holder = new UIWindow;
    holder->Create(100, 100);
    holder->Move(50, 50);
    root.AddChild(holder);
    auto* button = new UISpriteButton;
    button->Create(20, 20);
    button->Move(10, 20);
    holder->AddChild(button);

    button->OnLBtnDown(1, 2);
    EXPECT_EQ(button->GetState(), 2);
    EXPECT_EQ(g_windowMgr.GetCapture(), button);
    button->OnMouseMove(30, 2);  // no hover state of its own
    EXPECT_EQ(button->GetState(), 2);
    button->OnLBtnUp(3, 3);
    EXPECT_EQ(root.Of(UM_COMMAND).size(), 0u);  // its parent is the holder
    button->OnLBtnDblClk(4, 5);
    // The point moves by the button's own place only.
    EXPECT_EQ(root.events, (std::vector<std::string>{"down 11,22", "move 40,22", "down 14,25", "dbl 14,25"}));

    button->SetDisabled(1);
    root.events.clear();
    button->OnLBtnDown(1, 1);  // disabled: no press, still passed on
    EXPECT_EQ(button->GetState(), 2);
    EXPECT_EQ(root.events, (std::vector<std::string>{"down 11,21"}));
    g_windowMgr.ReleaseCapture();
}

}  // namespace
