#include "ui/controls/bar_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/controls/control_fixture.h"

namespace {

using tol::test::ControlTest;
using tol::test::PixelAt;
using tol::test::Rgb24;
using tol::test::Stored;

// The stored colour of a pixel as a GDI colour (red in the low byte), the form the
// colours below are written in.
uint32_t Gdi(UIWindow& w, int x, int y) {
    const uint32_t p = PixelAt(w, x, y);
    return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
}

// The picture bars: each piece has its own colour, so a pixel tells which piece lies
// there. The track of a 108-pixel bar is 100 pixels: n pixels for n percent.
class PictureBarTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        const std::string b = "basic_interface\\";
        WriteUIBitmap(b + "gze_bg.bmp", 108, 10, 0xFF000001);
        WriteUIBitmap(b + "gze_bg1.bmp", 108, 10, 0xFF000002);
        WriteUIBitmap(b + "gzered_left.bmp", 4, 10, 0xFF000010);
        WriteUIBitmap(b + "gzered_mid.bmp", 1, 10, 0xFF000011);
        WriteUIBitmap(b + "gzered_right.bmp", 4, 10, 0xFF000012);
        WriteUIBitmap(b + "gzeblue_left.bmp", 4, 10, 0xFF000020);
        WriteUIBitmap(b + "gzeblue_mid.bmp", 1, 10, 0xFF000021);
        WriteUIBitmap(b + "gzeblue_right.bmp", 4, 10, 0xFF000022);
    }
    // The piece colour of every column of row 5.
    static std::vector<uint32_t> Row(UIWindow& bar) {
        std::vector<uint32_t> row;
        for (int x = 0; x < bar.GetWidth(); ++x) row.push_back(Rgb24(PixelAt(bar, x, 5)));
        return row;
    }
    // The row a bar of n filled columns shows in one colour set (0x10 red, 0x20 blue).
    static std::vector<uint32_t> Expected(int n, uint32_t set, uint32_t background) {
        std::vector<uint32_t> row(108, background);
        for (int x = 0; x < 4; ++x) row[static_cast<size_t>(x)] = set;
        for (int x = 4; x < 4 + n; ++x) row[static_cast<size_t>(x)] = set + 1;
        for (int x = n + 4; x < n + 8 && x < 108; ++x) row[static_cast<size_t>(x)] = set + 2;
        return row;
    }
};

TEST_F(PictureBarTest, FillOfZeroPartialAndFullValues) {
    struct Case {
        float value;
        int filled;
        uint32_t set;  // 0: background only
    } cases[] = {{0.0f, 0, 0},        {24.9f, 24, 0x10}, {25.0f, 25, 0x20},   {60.5f, 60, 0x20},
                 {100.0f, 100, 0x20}, {0.4f, 0, 0x10},   {250.0f, 100, 0x20}, {-5.0f, 0, 0x10}};
    UIBarGraph bar;
    bar.Create(108, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar.DrawTree(false);
        bar.SetValue(c.value);
        EXPECT_TRUE(bar.IsDirty());
        bar.OnDraw();
        EXPECT_EQ(Row(bar), c.set ? Expected(c.filled, c.set, 1) : std::vector<uint32_t>(108, 1));
    }
}

TEST_F(PictureBarTest, PlayerBarReadsItsValuesAndDrawsNothingForAStaleMaximum) {
    int32_t hp = 30, maxHp = 120;
    UIBarGraphPlayerHp bar;
    bar.Create(108, 10);
    bar.ClearDC(0xFF000000);
    bar.OnDraw();  // no values yet: nothing at all
    EXPECT_EQ(PixelAt(bar, 50, 5), 0xFF000000u);
    bar.SetValue(&hp, &maxHp);
    bar.OnDraw();
    EXPECT_EQ(Row(bar), Expected(25, 0x20, 2));
    ASSERT_EQ(metrics.draws.size(), 1u);
    EXPECT_EQ(metrics.draws[0].text, " 30  /  120");
    EXPECT_EQ(metrics.draws[0].x, (108 - 11 * tol::test::kGlyph) / 2);
    EXPECT_EQ(metrics.draws[0].y, -2);
    EXPECT_EQ(metrics.draws[0].fontType, 1);
    EXPECT_EQ(metrics.draws[0].height, 13);

    // The bar reads the values each time it draws.
    hp = 20;
    bar.OnDraw();
    EXPECT_EQ(Row(bar), Expected(16, 0x10, 2));

    hp = 121;  // above the maximum: the frame keeps what it showed
    bar.ClearDC(0xFF000000);
    metrics.draws.clear();
    bar.OnDraw();
    EXPECT_EQ(PixelAt(bar, 50, 5), 0xFF000000u);
    EXPECT_TRUE(metrics.draws.empty());

    hp = 0;
    maxHp = 0;  // divides nothing: the background alone
    bar.OnDraw();
    EXPECT_EQ(Row(bar), std::vector<uint32_t>(108, 2));
    EXPECT_TRUE(metrics.draws.empty());

    int32_t sp = 0, maxSp = 50;
    UIBarGraphPlayerSp spBar;
    spBar.Create(108, 10);
    spBar.SetValue(&sp, &maxSp);
    spBar.OnDraw();
    EXPECT_EQ(Row(spBar), std::vector<uint32_t>(108, 2));
    EXPECT_TRUE(metrics.draws.empty());
}

TEST_F(ControlTest, PlainBarFillsUpOrAcrossWithItsPercentage) {
    UIBarGraph2 bar;
    bar.Create(52, 20);
    const uint32_t back = RgbColor(142, 142, 142), fill = RgbColor(42, 75, 143);
    struct Case {
        float value;
        int filled;  // columns (horizontal) of the 50 inside
        const char* text;
    } cases[] = {{0.0f, 0, "  0%"}, {50.0f, 25, " 50%"}, {99.9f, 49, " 99%"}, {100.0f, 50, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        metrics.draws.clear();
        bar.SetValue(c.value);
        bar.OnDraw();
        EXPECT_EQ(Gdi(bar, 0, 0) & 0xFFFFFF, 0xFFFF00u);  // the frame
        EXPECT_EQ(Gdi(bar, 1, 1) & 0xFFFFFF, c.filled ? fill : back);
        EXPECT_EQ(Gdi(bar, c.filled, 10) & 0xFFFFFF, c.filled ? fill : 0xFFFF00u);
        EXPECT_EQ(Gdi(bar, c.filled + 1, 10) & 0xFFFFFF, c.filled + 1 < 51 ? back : 0xFFFF00u);
        ASSERT_EQ(metrics.draws.size(), 1u);
        EXPECT_EQ(metrics.draws[0].text, c.text);
        EXPECT_EQ(metrics.draws[0].x, 26 - 20);
        EXPECT_EQ(metrics.draws[0].y, 10 - 7);
        EXPECT_EQ(metrics.draws[0].colour, 0x00FFFFu);
    }

    bar.m_isVertical = 1;
    bar.SetValue(25.0f);
    bar.OnDraw();
    EXPECT_EQ(Gdi(bar, 0, 14) & 0xFFFFFF, back);
    EXPECT_EQ(Gdi(bar, 51, 15) & 0xFFFFFF, fill);  // the top 15 rows stay empty
    EXPECT_EQ(Gdi(bar, 0, 19) & 0xFFFFFF, fill);
}

TEST_F(ControlTest, SkinBarWarnsWhenLowAndShowsPerMilleOnHover) {
    SetChips({{{26, 2}, 0x000001}, {{30, 2}, 0x000002}, {{2, 6}, 0x000003}});
    int32_t current = 1, maximum = 3;
    UIBarGraph4 bar;
    bar.Create(62, 8);
    bar.ClearDC(0xFF000000);
    bar.OnDraw();
    EXPECT_EQ(PixelAt(bar, 10, 4), 0xFF000000u);  // no values: nothing
    bar.SetValueSource(&current, &maximum);

    struct Case {
        int32_t current, maximum;
        uint8_t noWarning;
        int filled;
        uint32_t colour;
    } cases[] = {
        {1, 4, 0, 15, 0x000003}, {0, 3, 0, 0, 0},         {3, 3, 0, 60, 0x000003},
        {1, 5, 0, 12, 0x0000FF}, {1, 5, 1, 12, 0x000003}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.maximum));
        current = c.current;
        maximum = c.maximum;
        bar.m_noWarning = c.noWarning;
        bar.OnDraw();
        EXPECT_EQ(Gdi(bar, 0, 0) & 0xFFFFFF, 1u);
        if (c.filled) {
            EXPECT_EQ(Gdi(bar, c.filled, 4) & 0xFFFFFF, c.colour);
        }
        EXPECT_EQ(Gdi(bar, c.filled + 1, 4) & 0xFFFFFF, c.filled + 1 < 61 ? 2u : 1u);
    }

    current = 1;
    maximum = 3;
    UIWindow frame;
    frame.Move(100, 50);
    InMode([&] {
        bar.Move(10, 20);
        frame.AddChild(&bar);
        bar.OnMouseHover(1, 1);
        frame.m_children.clear();
        bar.m_parent = nullptr;
        maximum = 0;  // nothing to show
        bar.OnMouseHover(1, 1);
        maximum = 3;
        current = 4;
        bar.OnMouseHover(1, 1);
    });
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].text, "33.3 %");
    EXPECT_EQ(balloons[0].x, 110);
    EXPECT_EQ(balloons[0].y, 70 - 16);
}

// ---- Gauges: 52 pixels wide, 9 high; a bar of p percent covers p x 52 / 100 - 2
// columns from x 1. The bands: rows 1..3 and 5..7.

struct GageCase {
    const char* what;
    int hp, maxHp, sp, maxSp;
    int hpWidth;  // -1: no bar
    uint32_t hpColour;
    int spWidth;
    int oneBarWidth;  // the HP bar without the second bar
};

class GageTest : public ControlTest {
protected:
    static constexpr uint32_t kFrame = RgbColor(20, 25, 155);
    static constexpr uint32_t kBack = RgbColor(68, 68, 68);
    static constexpr uint32_t kGreen = RgbColor(22, 234, 37);
    static constexpr uint32_t kBlue = RgbColor(29, 101, 219);
    static constexpr uint32_t kWarn = RgbColor(234, 22, 22);

    // A bar of that width from x 1, then the background up to the frame at x 51.
    static void ExpectBar(UIWindow& gage, int row, int width, uint32_t colour) {
        if (width > 0) {
            EXPECT_EQ(Gdi(gage, 1, row) & 0xFFFFFF, colour);
            EXPECT_EQ(Gdi(gage, width, row) & 0xFFFFFF, colour);
        }
        const int next = std::max(width, 0) + 1;
        EXPECT_EQ(Gdi(gage, next, row) & 0xFFFFFF, next < 51 ? kBack : kFrame);
    }
};

TEST_F(GageTest, GaugesLetThePointerThrough) {
    UIRechargeGage recharge;
    UIPcGage pc;
    UIPlayerGage player;
    for (UIWindow* w :
         {static_cast<UIWindow*>(&recharge), static_cast<UIWindow*>(&pc), static_cast<UIWindow*>(&player)}) {
        w->Create(10, 10);
        EXPECT_FALSE(w->IsHitTestable());
        EXPECT_EQ(w->HitTest(5, 5), nullptr);
    }
    EXPECT_TRUE(player.IsPlayerDataWnd());
    EXPECT_FALSE(pc.IsPlayerDataWnd());
}

TEST_F(GageTest, RechargeGaugeFill) {
    struct Case {
        int value, maximum, width;
    } cases[] = {{0, 100, -1}, {50, 100, 24}, {100, 100, 50}, {10, 100, 3}, {5, 0, -1}, {3, 7, 19}};
    UIRechargeGage gage;
    gage.Create(52, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.maximum));
        gage.SetValue(c.value, c.maximum);
        gage.OnDraw();
        EXPECT_EQ(Gdi(gage, 0, 0) & 0xFFFFFF, kFrame);
        ExpectBar(gage, 4, c.width, kGreen);  // never the warning colour
    }
}

TEST_F(GageTest, PcGaugeOneAndTwoBars) {
    const GageCase cases[] = {
        {"full", 100, 100, 100, 100, 50, kGreen, 50, 50},
        {"low hp", 24, 100, 50, 100, 10, kWarn, 24, 10},
        {"a quarter is not low", 25, 100, 0, 100, 11, kGreen, -1, 11},
        {"no sp maximum: empty bands", 50, 100, 5, 0, -1, kGreen, -1, 24},
        {"no hp maximum", 50, 0, 5, 10, -1, kGreen, -1, -1},
        {"large values stay in range", 30000000, 40000000, 2000000000, 2100000000, 37, kGreen, 47, 37},
        // What a server may send that no actor holds: a value above its maximum fills
        // the bar, a negative one leaves it empty.
        {"above the maximum fills the bar", 2000000000, 29, 5, 1, 50, kGreen, 50, 50},
        {"negative is empty", -69026, 10, -2000000000, 3, -1, kWarn, -1, -1},
    };
    UIPcGage gage;
    gage.Create(52, 9);
    for (const GageCase& c : cases) {
        SCOPED_TRACE(c.what);
        gage.SetHp(c.hp, c.maxHp);
        gage.SetSp(c.sp, c.maxSp);
        gage.m_showSp = 1;
        gage.OnDraw();
        EXPECT_EQ(Gdi(gage, 0, 4) & 0xFFFFFF, kFrame);  // between the bands
        ExpectBar(gage, 2, c.hpWidth, c.hpColour);
        ExpectBar(gage, 6, c.spWidth, kBlue);

        gage.SetShowSp(0);
        gage.OnDraw();
        ExpectBar(gage, 4, c.oneBarWidth, c.hpColour);
    }
}

TEST_F(GageTest, PlayerGaugeReadsPointersAndNeverPassesFull) {
    int32_t hp = 50, maxHp = 100, sp = 150, maxSp = 100;
    UIPlayerGage gage;
    gage.Create(52, 9);
    gage.ClearDC(0xFF000000);
    gage.SetHp(&hp, &maxHp);
    gage.OnDraw();  // a pointer missing: nothing
    EXPECT_EQ(PixelAt(gage, 0, 0), 0xFF000000u);
    gage.SetSp(&sp, &maxSp);
    gage.OnDraw();
    ExpectBar(gage, 2, 24, kGreen);
    ExpectBar(gage, 6, 50, kBlue);  // 150 of 100 is a full bar

    hp = 0;
    maxHp = 0;  // the maximum counts as 1
    sp = 1;
    maxSp = 0;
    gage.OnDraw();
    ExpectBar(gage, 2, -1, kGreen);
    ExpectBar(gage, 6, 50, kBlue);
    hp = 10;
    maxHp = 100;
    gage.OnDraw();
    ExpectBar(gage, 2, 3, kWarn);
}

}  // namespace
