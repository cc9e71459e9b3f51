/*
 * Calls the pointer and draw handlers of the button, check box and radio button controls directly
 * and checks state, pixels, tooltips, pointer shape and the messages sent. Most controls are
 * children of a recording parent window, so a click shows up as a UM_COMMAND entry whose wparam is
 * the control's id. Some tests use a control without a parent, where a click is seen as a mode
 * message instead. The record of messages and the list of text draws keep growing, so a test
 * clears them before counting afresh. Test pictures are written to disk before the draw or size
 * check that needs them.
 */
#include "ui/controls/button.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "tests/ui/controls/control_fixture.h"
#include "ui/window_factory.h"

namespace {

using tol::test::ControlTest;
using tol::test::kGlyph;
using tol::test::ModeMsg;
using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Rgb24;
using tol::test::RunInMode;
using tol::test::Stored;

class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The parent stands away from the origin so that screen and parent-local positions differ;
        // the tooltip test relies on this when it expects x to be 100 + 10.
        parent.Move(100, 200);
        parent.Create(300, 200);
    }

    // Builds a control on the heap, sizes and places it, gives it its id and then hands it to the
    // parent. Tests use the returned pointer but do not delete it.
    template <typename T>
    T* Add(int x, int y, int w, int h, int id) {
        auto* control = new T;
        control->Create(w, h);
        control->Move(x, y);
        control->SetId(id);
        parent.AddChild(control);
        return control;
    }

    // Records the messages controls send to it. Of() picks out one kind, and onMsg lets a test
    // answer a message while it is being sent.
    Recorder parent;
};

// The scripted pointer: each step is an event at a control-local point, then the
// state the button shows and the clicks reported so far.
enum Event { Move, Down, Up, Dbl, Hover };
struct Step {
    Event event;
    int x, y;
    // 0 is at rest, 1 is hovered and 2 is pressed; the bitmap button test ties the same numbers to
    // its normal, hover and pressed pictures.
    int state;
    // A running total since the script began, so it stays at 1 on steps that follow a click.
    size_t clicks;
};

// Calls the handler itself, without any search for the window under the pointer. That is how a
// move to 50, 5 can reach a button 40 wide, as it must for a drag that leaves the button.
void Apply(UIButton& b, const Step& s) {
    switch (s.event) {
    case Move: b.OnMouseMove(s.x, s.y); break;
    case Down: b.OnLBtnDown(s.x, s.y); break;
    case Up: b.OnLBtnUp(s.x, s.y); break;
    case Dbl: b.OnLBtnDblClk(s.x, s.y); break;
    case Hover: b.OnMouseHover(s.x, s.y); break;
    }
}

// Runs each script against a fresh 40 x 20 button. Inside means x 0 to 39 and y 0 to 19: a release
// at 39, 19 still clicks, while x 40, y 20 and x -1 are outside and drop the state to 0.
TEST_F(ButtonTest, PointerScripts) {
    struct Script {
        const char* name;
        bool disabled;
        std::vector<Step> steps;
    } scripts[] = {
        {"hover, press, release inside clicks",
         false,
         {{Move, 5, 5, 1, 0}, {Down, 5, 5, 2, 0}, {Move, 6, 6, 2, 0}, {Up, 6, 6, 1, 1}, {Move, 50, 5, 0, 1}}},
        {"release outside sends nothing", false, {{Down, 5, 5, 2, 0}, {Move, 40, 5, 0, 0}, {Up, 40, 5, 0, 0}}},
        {"dragged out and back in is pressed again",
         false,
         {{Down, 5, 5, 2, 0}, {Move, -1, 5, 0, 0}, {Move, 0, 0, 2, 0}, {Up, 39, 19, 1, 1}}},
        {"the edges: width and height are outside",
         false,
         {{Down, 0, 0, 2, 0}, {Move, 40, 0, 0, 0}, {Move, 0, 20, 0, 0}, {Up, 0, 20, 0, 0}}},
        {"a release without a press is no click", false, {{Move, 5, 5, 1, 0}, {Up, 5, 5, 1, 0}}},
        {"a double click presses again", false, {{Dbl, 5, 5, 2, 0}, {Up, 5, 5, 1, 1}}},
        {"hover runs the move", false, {{Hover, 5, 5, 1, 0}, {Hover, 60, 5, 0, 0}}},
        {"disabled: no press, no hover, no click",
         true,
         {{Move, 5, 5, 0, 0}, {Down, 5, 5, 0, 0}, {Up, 5, 5, 0, 0}, {Hover, 5, 5, 0, 0}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // All scripts share one parent, so the record is emptied to make each click total start
        // from 0.
        parent.msgs.clear();
        auto* button = Add<UIButton>(10, 10, 40, 20, 130);
        // The id 130 and this value must come back as wparam and lparam of every click, which ties
        // a report to its button.
        button->m_cmdData = 77;
        button->SetDisabled(script.disabled);
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const Step& s = script.steps[i];
            Apply(*button, s);
            EXPECT_EQ(button->GetState(), s.state) << "step " << i;
            const auto clicks = parent.Of(UM_COMMAND);
            // A wrong count ends the test here, since the later totals would all be off as well.
            ASSERT_EQ(clicks.size(), s.clicks) << "step " << i;
            for (const auto& c : clicks) {
                EXPECT_EQ(c.sender, button);
                EXPECT_EQ(c.wparam, 130);
                EXPECT_EQ(c.lparam, 77);
            }
        }
        // However a script ends, by a click, a release outside or as a disabled button, the
        // capture must be free again before the next button is tried.
        EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
        parent.RemoveChild(button);
    }
}

TEST_F(ButtonTest, PressTakesTheCaptureAndReleaseGivesItBack) {
    auto* button = Add<UIButton>(0, 0, 40, 20, 130);
    button->OnLBtnDown(1, 1);
    EXPECT_EQ(g_windowMgr.GetCapture(), button);
    // Hidden while held: it is disabled, the release is no click and the capture goes.
    button->SetShow(0);
    EXPECT_TRUE(button->IsDisabled());
    // On an enabled button this press and release at one point would be a click. The disabled flag
    // suppresses the click but must not keep the capture from being given back.
    button->OnLBtnUp(1, 1);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_TRUE(parent.Of(UM_COMMAND).empty());
    EXPECT_EQ(button->GetState(), 2);  // disabling does not reset the state
    // Showing the button again also lifts the disabling that hiding it brought.
    button->SetShow(1);
    EXPECT_FALSE(button->IsDisabled());
}

// With no parent to receive UM_COMMAND, the click leaves as a mode message: number 0, then the id
// 150, then m_cmdData 9, then 0.
TEST_F(ButtonTest, ButtonWithoutParentReportsModeMessageZero) {
    UIButton button;
    button.Create(40, 20);
    button.SetId(150);
    button.m_cmdData = 9;
    const std::vector<ModeMsg> msgs = RunInMode([&] {
        button.OnLBtnDown(1, 1);
        button.OnLBtnUp(1, 1);
    });
    EXPECT_EQ(msgs, (std::vector<ModeMsg>{{0, 150, 9, 0}}));
}

TEST_F(ButtonTest, TooltipShowsAboveAnEnabledButtonOnly) {
    auto* button = Add<UIButton>(10, 30, 40, 20, 130);
    button->SetToolTip("Close");
    // A null text is ignored rather than clearing the tooltip, so "Close" stays.
    button->SetToolTip(nullptr);
    EXPECT_EQ(button->GetToolTip(), "Close");
    auto* quiet = Add<UIButton>(60, 30, 40, 20, 131);
    InMode([&] {
        button->OnMouseHover(3, 3);
        // A failed ASSERT inside the lambda leaves only the lambda; the count check after InMode
        // still runs.
        ASSERT_EQ(balloons.size(), 1u);
        EXPECT_EQ(balloons[0].text, "Close");
        EXPECT_EQ(balloons[0].x, 100 + 10);
        // The balloon is placed in screen coordinates: parent 100, 200 plus button 10, 30, raised
        // by 20 pixels, which gives 110, 210.
        EXPECT_EQ(balloons[0].y, 200 + 30 - 20);
        EXPECT_EQ(balloons[0].colour, 0xFFFFFFu);

        button->SetDisabled(1);
        button->OnMouseHover(3, 3);
        // This button is enabled but has no tooltip text. Neither it nor the disabled one may add
        // a balloon, so the count stays at 1.
        quiet->OnMouseHover(3, 3);
    });
    EXPECT_EQ(balloons.size(), 1u);
}

TEST_F(ButtonTest, TitleBarButtonsAskLuaForTheirTooltip) {
    CLuaBridge* lua = GetLuaBridge();
    // The bridge is reached through a global accessor and may be open already; the test closes it
    // at the end only if it opened it here.
    const bool wasOpen = lua->IsOpen();
    if (!wasOpen) lua->Open();
    // The scripted function counts its calls in a Lua global, which lets the checks below tell a
    // new question from a reused answer.
    ASSERT_EQ(luaL_dostring(lua->GetState(),
                            "asked = 0\n"
                            "function GetBeHaviorOfWindow(id) asked = asked + 1; return 'window ' .. id end"),
              0);
    // Lua receives the window's distance from the first basic information id, so this parent is
    // asked about as 7.
    parent.SetId(WID_BASICINFOWND + 7);

    auto* close = Add<UIButton>(0, 0, 10, 10, ID_SYS_CLOSE);
    InMode([&] {
        close->OnMouseHover(1, 1);
        close->OnMouseHover(1, 1);
    });
    // Two hovers make two calls: the text is fetched anew on every hover, not kept from the first
    // one.
    EXPECT_EQ(lua->GetGlobalNumber("asked"), 2);
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[1].text, "window 7");

    // Minimise on any window but 0: no tooltip, and Lua is not asked.
    auto* mini = Add<UIButton>(20, 0, 10, 10, ID_SYS_MINI);
    // With a text already in place, the empty tooltip below proves that the hover clears it and
    // does not merely fail to set one.
    mini->SetToolTip("stale");
    InMode([&] { mini->OnMouseHover(1, 1); });
    EXPECT_EQ(mini->GetToolTip(), "");
    EXPECT_EQ(balloons.size(), 2u);
    EXPECT_EQ(lua->GetGlobalNumber("asked"), 2);

    // The distance is now 0, the one window for which the minimise button does ask Lua; the count
    // goes from 2 to 3.
    parent.SetId(WID_BASICINFOWND);
    mini->OnMouseHover(1, 1);
    EXPECT_EQ(mini->GetToolTip(), "window 0");
    EXPECT_EQ(lua->GetGlobalNumber("asked"), 3);

    // A failed call keeps the tooltip.
    ASSERT_EQ(luaL_dostring(lua->GetState(), "GetBeHaviorOfWindow = nil"), 0);
    // The function is now nil, so the call fails and the text from the previous hover is left
    // alone.
    mini->OnMouseHover(1, 1);
    EXPECT_EQ(mini->GetToolTip(), "window 0");
    if (!wasOpen) lua->Close();
}

TEST_F(ButtonTest, ButtonsOfTheBasicInformationWindowReportEveryMove) {
    // The parent is recognised through its entry in the window manager's id map, not through its
    // own id, which this test leaves unset.
    g_windowMgr.m_idMap[WID_BASICINFOWND] = &parent;
    auto* button = Add<UIButton>(0, 0, 40, 20, 130);
    button->OnMouseMove(5, 5);  // hover
    button->OnMouseMove(6, 6);  // hover again: reported anyway
    button->OnLBtnDown(6, 6);
    button->OnMouseMove(7, 7);   // pressed
    button->OnMouseMove(90, 7);  // outside
    // Five events give four reports, because the press itself sends none; only the moves do.
    const auto reports = parent.Of(UM_COMMAND);
    ASSERT_EQ(reports.size(), 4u);
    // The lparam is 1 while the pointer is over the button, whether hovered or pressed, and 0 once
    // it is outside.
    const intptr_t expected[] = {1, 1, 1, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reports[i].wparam, kButtonHoverReport);
        EXPECT_EQ(reports[i].lparam, expected[i]) << i;
    }

    // The button strip (182) too; any other parent hears nothing.
    g_windowMgr.m_idMap.clear();
    button->OnMouseMove(5, 5);
    EXPECT_EQ(parent.Of(UM_COMMAND).size(), 4u);
    g_windowMgr.m_idMap[WID_BUTTONSOFBASICWND] = &parent;
    button->OnMouseMove(5, 5);
    EXPECT_EQ(parent.Of(UM_COMMAND).size(), 5u);
}

TEST_F(ButtonTest, PointerShapeFollowsTheDisabledFlag) {
    auto* button = Add<UIButton>(0, 0, 40, 20, 130);
    // Shape 2 belongs to an enabled button and shape 0 to a disabled one. A disabled check box
    // differs: it leaves the pointer shape unset.
    EXPECT_EQ(CursorAfter([&] { button->OnMouseShape(1, 1); }), 2);
    button->SetDisabled(1);
    EXPECT_EQ(CursorAfter([&] { button->OnMouseShape(1, 1); }), 0);
}

TEST_F(ButtonTest, PlainButtonDrawsThePictureOfItsState) {
    // The up, act and down pictures belong to states 0, 1 and 2. Each has its own colour, so one
    // pixel tells which was drawn.
    WriteUIBitmap("sml_button_up.bmp", 40, 20, 0xFF000010);
    WriteUIBitmap("sml_button_act.bmp", 40, 20, 0xFF000020);
    WriteUIBitmap("sml_button_down.bmp", 40, 20, 0xFF000030);
    auto* button = Add<UIButton>(0, 0, 40, 20, 130);
    button->m_text = "OK";
    const uint32_t expected[] = {0x10, 0x20, 0x30};
    for (int state = 0; state < 3; ++state) {
        metrics.draws.clear();
        button->SetState(state);
        button->OnDraw();
        // The last pixel of the 40 x 20 area shows that the picture reaches the far corner, and it
        // lies clear of the caption.
        EXPECT_EQ(Rgb24(PixelAt(*button, 39, 19)), expected[state]);
        ASSERT_EQ(metrics.draws.size(), 1u);
        EXPECT_EQ(metrics.draws[0].text, "OK");
        EXPECT_EQ(metrics.draws[0].colour, 0u);
    }
}

TEST_F(ButtonTest, BitmapButtonSizesFromItsPicturesAndSkipsMissingOnes) {
    WriteUIBitmap("a.bmp", 30, 10, 0xFF000001);
    WriteUIBitmap("b.bmp", 20, 16, 0xFF000002);
    WriteUIBitmap("c.bmp", 20, 16, 0xFF000003);
    WriteUIBitmap("off.bmp", 20, 16, 0xFF000004);
    UIBitmapButton button;
    button.SetBitmapName(kUIFolder + "a.bmp", UIBitmapButton::BMP_NORMAL);
    button.SetBitmapName(kUIFolder + "b.bmp", UIBitmapButton::BMP_HOVER);
    button.SetBitmapName(kUIFolder + "missing.bmp", UIBitmapButton::BMP_PRESSED);
    // Width and height grow separately to the largest picture seen: 30 x 10 and 20 x 16 give 30 x
    // 16. The missing file adds nothing to the size and its name is not stored.
    EXPECT_EQ(button.m_bitmapWidth, 30);
    EXPECT_EQ(button.m_bitmapHeight, 16);
    EXPECT_EQ(button.GetBitmapName(UIBitmapButton::BMP_PRESSED), "");
    button.SetBitmapName(kUIFolder + "c.bmp", UIBitmapButton::BMP_PRESSED);
    button.SetBitmapName(kUIFolder + "c.bmp", 9);  // no slot: the size may grow, no name is kept
    EXPECT_EQ(button.GetBitmapName(UIBitmapButton::BMP_PRESSED), kUIFolder + "c.bmp");

    button.Create(button.m_bitmapWidth, button.m_bitmapHeight);
    const uint32_t expected[] = {1, 2, 3};
    for (int state = 0; state < 3; ++state) {
        button.SetState(state);
        button.OnDraw();
        // The pictures for states 1 and 2 are narrower than the button, so the top left pixel is
        // used, which all of them cover.
        EXPECT_EQ(Rgb24(PixelAt(button, 0, 0)), expected[state]) << state;
    }
    // Disabled without a picture for it: the state's picture; with one: that one.
    button.SetDisabled(1);
    button.SetState(0);
    button.OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(button, 0, 0)), 1u);
    // The state is still 0, so the change from colour 1 to 4 is due to the disabled picture alone.
    button.SetBitmapName(kUIFolder + "off.bmp", UIBitmapButton::BMP_DISABLED);
    button.OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(button, 0, 0)), 4u);
}

TEST_F(ButtonTest, InvisibleButtonIsAClickableHole) {
    auto* button = Add<UINoneVisibleButton>(0, 0, 10, 10, 140);
    // Filled with opaque black first, so a key colour pixel afterwards can only come from the
    // draw.
    button->ClearDC(0xFF000000);
    button->OnDraw();
    EXPECT_EQ(PixelAt(*button, 5, 5), kColorKey);
    button->OnLBtnDown(1, 1);
    button->OnLBtnUp(1, 1);
    ASSERT_EQ(parent.Of(UM_COMMAND).size(), 1u);
}

TEST_F(ButtonTest, ColorButtonCentresItsCaptionAndSinksWhenPressed) {
    // The three chips take the parts the cases below show: 0xAA fills the inside when hovered or
    // pressed, 0xBB fills it at rest, and 0xCC is the frame.
    SetChips({{{6, 2}, 0x0000AA}, {{18, 2}, 0x0000BB}, {{22, 2}, 0x0000CC}});
    auto* button = Add<UIColorButton>(0, 0, 40, 20, 130);
    button->m_text = "ab";
    struct Case {
        int state;
        uint32_t inside;
        int x, y;
    } cases[] = {{0, 0xBB, 14, 4}, {1, 0xAA, 14, 4}, {2, 0xAA, 15, 5}};
    for (const Case& c : cases) {
        metrics.draws.clear();
        button->SetState(c.state);
        button->OnDraw();
        EXPECT_EQ(PixelAt(*button, 0, 0) & 0xFFFFFF, Stored(0xCC) & 0xFFFFFF);
        EXPECT_EQ(PixelAt(*button, 5, 5) & 0xFFFFFF, Stored(c.inside) & 0xFFFFFF);
        ASSERT_EQ(metrics.draws.size(), 2u);
        // A white copy is drawn first, one pixel to the right, and the black caption goes over it;
        // in the reverse order the white would cover the caption.
        EXPECT_EQ(metrics.draws[0].x, c.x + 1);
        EXPECT_EQ(metrics.draws[0].colour, 0xFFFFFFu);
        EXPECT_EQ(metrics.draws[1].x, c.x);
        EXPECT_EQ(metrics.draws[1].y, c.y);
        EXPECT_EQ(metrics.draws[1].colour, 0u);
    }
    // Any other state shows only the frame colour.
    metrics.draws.clear();
    button->SetState(5);
    button->OnDraw();
    EXPECT_EQ(PixelAt(*button, 5, 5) & 0xFFFFFF, Stored(0xCC) & 0xFFFFFF);
    EXPECT_TRUE(metrics.draws.empty());
}

// ---- Check boxes

TEST_F(ButtonTest, CheckBoxTogglesAndReportsTheNewState) {
    WriteUIBitmap("checkbox_1.bmp", 10, 8, 0xFF0000F1);
    WriteUIBitmap("checkbox_0.bmp", 10, 8, 0xFF0000F0);
    auto* box = new UICheckBox;
    EXPECT_EQ(box->GetId(), ID_CHECKBOX);
    // The checked picture comes first and the unchecked one second. This call also sizes the box
    // to the picture, and the Create that follows widens it to make room for a caption.
    box->SetBitmap(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp");
    EXPECT_EQ(box->GetWidth(), 10);
    EXPECT_EQ(box->GetHeight(), 8);
    box->Create(60, 12);
    parent.AddChild(box);
    parent.DrawTree(false);

    // The box toggles on the press without waiting for a release, so two presses in a row report 1
    // and then 0.
    box->OnLBtnDown(1, 1);
    box->OnLBtnDown(1, 1);
    const auto reports = parent.Of(UM_COMMAND);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].wparam, ID_CHECKBOX);
    EXPECT_EQ(reports[0].lparam, 1);
    EXPECT_EQ(reports[1].lparam, 0);
    EXPECT_TRUE(parent.IsDirty());  // the top-level window repaints too

    box->SetCheck(1);
    EXPECT_EQ(box->GetState(), 1);
    box->m_text = "Sound";
    box->OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(*box, 0, 2)), 0xF1u);  // vertically centred: rows 2 .. 9
    EXPECT_EQ(PixelAt(*box, 0, 1), kColorKey);
    ASSERT_FALSE(metrics.draws.empty());
    EXPECT_EQ(metrics.draws.back().text, "Sound");
    EXPECT_EQ(metrics.draws.back().x, 13);

    // Disabled: clicks and SetCheck change nothing, and the box disappears.
    parent.msgs.clear();
    box->m_isDisabled = 1;
    box->OnLBtnDown(1, 1);
    box->SetCheck(0);
    EXPECT_EQ(box->GetState(), 1);
    EXPECT_TRUE(parent.msgs.empty());
    box->OnDraw();
    EXPECT_EQ(PixelAt(*box, 0, 2), kColorKey);
    EXPECT_EQ(CursorAfter([&] { box->OnMouseShape(1, 1); }), kCursorUnset);
    box->m_isDisabled = 0;
    EXPECT_EQ(CursorAfter([&] { box->OnMouseShape(1, 1); }), 2);
}

TEST_F(ButtonTest, HiddenCheckBoxKeepsItsPictureAndIsNotShown) {
    WriteUIBitmap("checkbox_1.bmp", 10, 8, 0xFF0000F1);
    WriteUIBitmap("checkbox_0.bmp", 10, 8, 0xFF0000F0);
    auto* box = new UICheckBox;
    // Unlike SetBitmap, this leaves the size at 0, so Create has to follow before there is
    // anything to draw on.
    box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", "x");
    EXPECT_EQ(box->GetWidth(), 0);  // the size is the caller's here
    box->Create(40, 8);
    parent.AddChild(box);
    box->SetHide(1);
    EXPECT_EQ(box->GetShow(), 0);
    box->ClearDC(0xFF000000);
    box->OnDraw();
    // The black fill is untouched, so a hidden box returns from its draw without even clearing its
    // background.
    EXPECT_EQ(PixelAt(*box, 0, 0), 0xFF000000u);
    box->SetHide(0);
    EXPECT_EQ(box->GetShow(), 1);
    box->OnDraw();
    // The unchecked picture appears at once after showing, so hiding did not lose the picture
    // names.
    EXPECT_EQ(Rgb24(PixelAt(*box, 0, 0)), 0xF0u);

    // Nothing is drawn while a picture name is missing.
    UICheckBox unnamed;
    unnamed.Create(4, 4);
    unnamed.ClearDC(0xFF000000);
    unnamed.OnDraw();
    EXPECT_EQ(PixelAt(unnamed, 0, 0), 0xFF000000u);
}

// ---- Radio buttons

TEST_F(ButtonTest, RadioGroupFollowsItsOwner) {
    std::vector<UIRadioBtn*> group;
    for (int i = 0; i < 3; ++i) {
        auto* radio = new UIRadioBtn;
        EXPECT_EQ(radio->GetId(), ID_RADIOBTN);
        radio->Create(60, 12);
        radio->SetId(200 + i);
        parent.AddChild(radio);
        group.push_back(radio);
    }
    // The owner's rule: the pressed one on, the others off.
    parent.onMsg = [&](UIWindow* sender, int msg, intptr_t, intptr_t) {
        if (msg == UM_COMMAND)
            for (UIRadioBtn* r : group) r->SendMsg(&parent, UM_SETSTATE, r == sender ? 1 : 0, 0, 0, 0);
        return 0;
    };
    group[1]->OnLBtnDown(1, 1);
    EXPECT_EQ(group[0]->GetState(), 0);
    EXPECT_EQ(group[1]->GetState(), 1);
    group[2]->OnLBtnDown(1, 1);
    EXPECT_EQ(group[1]->GetState(), 0);
    EXPECT_EQ(group[2]->GetState(), 1);
    ASSERT_EQ(parent.Of(UM_COMMAND).size(), 2u);
    EXPECT_EQ(parent.Of(UM_COMMAND)[1].wparam, 202);
    // The lparam carries no state here, unlike a check box report, because the owner decides the
    // state.
    EXPECT_EQ(parent.Of(UM_COMMAND)[1].lparam, 0);

    // Without an owner that answers, a press leaves it off.
    parent.onMsg = nullptr;
    group[0]->OnLBtnDown(1, 1);
    EXPECT_EQ(group[0]->GetState(), 0);
    // A disabled radio button sends nothing; Enter and Escape stay with it.
    parent.msgs.clear();
    group[0]->m_isEnabled = 0;
    group[0]->OnLBtnDown(1, 1);
    EXPECT_EQ(group[0]->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0), 0);
    group[0]->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    EXPECT_TRUE(parent.msgs.empty());
}

TEST_F(ButtonTest, RadioButtonPictureAndCaption) {
    WriteUIBitmap("radiobtn_off.bmp", 12, 12, 0xFF000001);
    WriteUIBitmap("radiobtn_on.bmp", 12, 12, 0xFF000002);
    WriteUIBitmap("radiobtn_on1.bmp", 12, 12, 0xFF000003);
    UIRadioBtn radio;
    radio.Create(60, 12);
    radio.SetText("One");
    struct Case {
        int state, alternate, enabled;
        uint32_t picture, text;
    } cases[] = {{0, 0, 1, 1, 0}, {1, 0, 1, 2, 0}, {1, 1, 1, 3, 0}, {0, 1, 0, 1, 0xB5B5B5}};
    for (const Case& c : cases) {
        metrics.draws.clear();
        // The state goes in by the message an owner would use; the other two flags are set
        // directly.
        radio.SendMsg(nullptr, UM_SETSTATE, c.state, 0, 0, 0);
        radio.m_isAlternate = c.alternate;
        radio.m_isEnabled = c.enabled;
        radio.OnDraw();
        EXPECT_EQ(Rgb24(PixelAt(radio, 0, 0)), c.picture);
        // The picture is 12 wide, so x 20 lies beyond it and must stay transparent.
        EXPECT_EQ(PixelAt(radio, 20, 0), kColorKey);
        ASSERT_EQ(metrics.draws.size(), 1u);
        EXPECT_EQ(metrics.draws[0].x, 13);
        EXPECT_EQ(metrics.draws[0].colour, c.text);
    }
}

}  // namespace
