/*
 * Drives the edit controls the way the program does and checks what they draw, store and report. A
 * press gives a control the focus and loads its text into the shared language object; typed bytes
 * go there, and GetText reads them back from it. When the focus leaves, the control keeps the last
 * text in m_text. Drawing is checked through the recorded text draws and through pixels, while the
 * recording parent collects the messages and events sent up. The focus, the chat mode and the
 * window tables live in g_windowMgr, so the order of presses and focus changes matters within a
 * test.
 */
#include "ui/controls/edit_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "ui/window_factory.h"
#include "platform/os/clipboard.h"
#include "tests/ui/controls/control_fixture.h"

namespace {

namespace os = tol::os;

using tol::test::ControlTest;
using tol::test::kGlyph;
using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Rgb24;
using tol::test::Stored;

// Both are two bytes long in code page 949, so each counts as two in lengths, cursor positions and
// glyph widths.
const std::string kGa = "\xB0\xA1";   // 가
const std::string kHan = "\xC7\xD1";  // 한

class EditTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The offset shows up in screen positions: a control added at (10, 10) lies at (50, 40) on
        // the screen, which the balloon and input method checks use.
        parent.Move(40, 30);
        parent.Create(400, 300);
        os::SetClipboardText("", 949);
    }

    // Children are appended in call order, and the form test depends on that order to tell which
    // field comes next.
    template <typename T = UIEditCtrl>
    T* Add(int x, int y, int w = 100, int h = 16) {
        auto* edit = new T;
        edit->Create(w, h);
        edit->Move(x, y);
        parent.AddChild(edit);
        return edit;
    }

    // Characters as the window procedure hands them to the language object.
    void Type(const std::string& text) {
        // The loop variable is unsigned so that a byte such as 0xB0 reaches OnChar as 176 and not
        // as a negative number. A double-byte character arrives as two calls.
        for (unsigned char c : text) language->OnChar(c, 0);
    }

    // The texts drawn by one redraw of the control.
    std::vector<FixedTextMetrics::Draw> Redraw(UIEditCtrl& edit) {
        metrics.draws.clear();
        // OnDraw is called directly, so the result does not depend on the dirty flag. The draws
        // are returned as a copy, which a later redraw cannot change.
        edit.OnDraw();
        return metrics.draws;
    }

    // The caret's x in the last redraw, or -1 when none was drawn.
    int CaretX(UIEditCtrl& edit) {
        // The caret is recognised as a draw of exactly "|", so a test that reads its place must
        // not type that character alone.
        for (const auto& d : Redraw(edit))
            if (d.text == "|") return d.x;
        return -1;
    }

    Recorder parent;
};

TEST_F(EditTest, TypingGoesThroughTheLanguageObjectAndComesBackOnRead) {
    UIEditCtrl* edit = Add(10, 10);
    edit->SetText("old");
    edit->OnLBtnDown(1, 1);
    ASSERT_EQ(g_windowMgr.GetFocusEdit(), edit);
    EXPECT_EQ(language->GetInputText(), "old");
    EXPECT_EQ(language->GetAnchor(), 0);
    EXPECT_EQ(language->GetCursor(), 3);  // everything selected: typing replaces it
    Type("ab");
    // Left moves the cursor from 2 to 1, so the two bytes of the next character go in between "a"
    // and "b" and the cursor ends at 3.
    language->OnKeyDown(os::VK_LEFT, 0);
    Type(kGa);
    EXPECT_EQ(edit->GetText(), "a" + kGa + "b");
    EXPECT_EQ(edit->GetTextLength(), 4);

    const auto draws = Redraw(*edit);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].text, "a" + kGa + "b");
    EXPECT_EQ(draws[0].x, 3);
    EXPECT_EQ(draws[0].y, 2);
    EXPECT_EQ(draws[1].text, "|");
    // Text starts at x 3; three bytes precede the cursor, and the caret is drawn 2 pixels left of
    // that place.
    EXPECT_EQ(draws[1].x, 3 + 3 * kGlyph - 2);  // after the double-byte character

    // Left: the control keeps the last text.
    g_windowMgr.SetFocusEdit(nullptr);
    EXPECT_EQ(edit->m_text, "a" + kGa + "b");
    // Emptying the language object after the focus has left shows that GetText now answers from
    // m_text.
    language->ClearInput();
    EXPECT_EQ(edit->GetText(), "a" + kGa + "b");
    EXPECT_EQ(CaretX(*edit), -1);
}

TEST_F(EditTest, CaretBlinksInHalfSeconds) {
    UIEditCtrl* edit = Add(10, 10);
    edit->OnLBtnDown(1, 1);
    Type("x");
    EXPECT_NE(CaretX(*edit), -1);
    // Each step moves the clock by half a blink period: shown at kNow, hidden 500 ms later, shown
    // again at 1000 ms.
    os::SetFakeClock(tol::test::kNow + 500);
    EXPECT_EQ(CaretX(*edit), -1);
    os::SetFakeClock(tol::test::kNow + 1000);
    EXPECT_NE(CaretX(*edit), -1);
}

TEST_F(EditTest, TypingPastTheRightEdgeScrollsAndSelectAllScrollsBack) {
    const int width = 100;
    UIEditCtrl* edit = Add(10, 10, width);
    edit->OnLBtnDown(1, 1);
    // The caret is checked after every character, because the switch from a still text to a
    // scrolled one happens partway through the 40.
    for (int i = 0; i < 40; ++i) {
        Type(std::string(1, static_cast<char>('a' + i % 26)));
        const int caret = CaretX(*edit);
        ASSERT_NE(caret, -1);
        // The caret (drawn 2 pixels left of its place) stays 12 pixels inside.
        EXPECT_LE(caret + 2, width - 12) << "after " << i + 1;
        EXPECT_GE(caret + 2, 3) << "after " << i + 1;
    }
    EXPECT_GT(edit->m_xScroll, 0);
    // The text slides left by the scrolled bytes.
    EXPECT_EQ(Redraw(*edit)[0].x, 3 - edit->m_xScroll * kGlyph);

    // Home goes to the start: the offset follows.
    language->OnKeyDown(os::VK_HOME, 0);
    // The offset is read after a redraw here and below, since the key itself goes only to the
    // language object and not to the control.
    Redraw(*edit);
    EXPECT_EQ(edit->m_xScroll, 0);
    language->OnKeyDown(os::VK_END, 0);
    Redraw(*edit);
    EXPECT_GT(edit->m_xScroll, 0);
    // The view was scrolled to the end just before, so an offset of 0 can only come from
    // SelectAll, even though the selection reaches the last byte.
    edit->SelectAll();
    const auto draws = Redraw(*edit);
    EXPECT_EQ(edit->m_xScroll, 0);
    EXPECT_EQ(draws[0].x, 3);
}

TEST_F(EditTest, SelectionIsHighlightedAndHidesTheCaret) {
    // The expected highlight colour comes from this chip, so the chip has to be set before the
    // redraw.
    SetChips({{{6, 2}, 0x00C0FFEE}});
    UIEditCtrl* edit = Add(10, 10);
    edit->OnLBtnDown(1, 1);
    Type("abcdef");
    language->SetSelection(1, 3);
    const auto draws = Redraw(*edit);
    ASSERT_EQ(draws.size(), 1u);  // no caret
    const uint32_t highlight = Rgb24(Stored(0x00C0FFEE));
    // The selection from 1 to 3 is half open and covers bytes 1 and 2. Its pixels run from 3 +
    // kGlyph up to, but not including, 3 + 3 * kGlyph, and from row 0 to row 15. The last two
    // checks look one pixel outside on either side.
    EXPECT_EQ(Rgb24(PixelAt(*edit, 3 + kGlyph, 0)), highlight);
    EXPECT_EQ(Rgb24(PixelAt(*edit, 3 + 3 * kGlyph - 1, 15)), highlight);
    EXPECT_NE(Rgb24(PixelAt(*edit, 3 + 3 * kGlyph, 5)), highlight);
    EXPECT_NE(Rgb24(PixelAt(*edit, 3 + kGlyph - 1, 5)), highlight);
}

TEST_F(EditTest, PasswordShowsOneMaskPerByteAndCopiesAsterisks) {
    UIEditCtrl* edit = Add(10, 10);
    // The mask character is set before the press, because the language object is expected to be in
    // password mode as soon as the control has the focus.
    edit->m_maskchar = '#';
    edit->OnLBtnDown(1, 1);
    EXPECT_TRUE(language->IsPasswordMode());
    Type("a" + kGa + "b");
    auto draws = Redraw(*edit);
    EXPECT_EQ(draws[0].text, "####");
    EXPECT_EQ(draws[1].x, 3 + 4 * kGlyph - 2);
    edit->SelectAll();
    language->CopyToClipboard();
    // The clipboard gets an asterisk per byte whatever the mask character is: "#" is what is
    // drawn, "*" is what is copied.
    EXPECT_EQ(os::GetClipboardText(949).value_or(""), "****");

    g_windowMgr.SetFocusEdit(nullptr);
    // Masking belongs to drawing alone. Without the focus the control still draws "####" while
    // m_text holds the real text.
    draws = Redraw(*edit);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].text, "####");
    EXPECT_EQ(edit->m_text, "a" + kGa + "b");
}

TEST_F(EditTest, LimitCutsAtACharacterBoundaryAndPads) {
    // The limit counts bytes. With limit 255, 254 letters and a two-byte character make 256, so
    // the cut would split the character; its first byte is replaced by a space and the length
    // stays 255. With limit 4 the cut falls just behind the character, which is kept whole.
    struct Case {
        const char* what;
        int limit;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"fits", 255, std::string(200, 'a'), std::string(200, 'a')},
        {"254 then a double-byte character", 255, std::string(254, 'a') + kGa, std::string(254, 'a') + " "},
        {"cut after the double-byte character", 4, "ab" + kGa + "cd", "ab" + kGa},
        {"cut before it and padded", 3, "ab" + kGa, "ab "},
        {"limit 0", 0, "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIEditCtrl* edit = Add(10, 10);
        edit->m_maxchar = c.limit;
        edit->OnLBtnDown(1, 1);
        Type(c.typed);
        EXPECT_EQ(edit->GetText(), c.kept);
        // The language object keeps what was typed; the caret is pulled back in.
        EXPECT_EQ(language->GetInputText(), c.typed);
        EXPECT_LE(language->GetCursor(), static_cast<int>(c.kept.size()));
        // The focus is dropped before the control leaves the parent, so the next case starts with
        // no focused edit.
        g_windowMgr.SetFocusEdit(nullptr);
        parent.RemoveChild(edit);
    }
}

TEST_F(EditTest, SetTextCutsSelectsAndRepaintsTheParentOnly) {
    UIEditCtrl* edit = Add(10, 10);
    // SetMaxLength caps its argument at kMaxLengthLimit, whereas the next assignment writes the
    // field directly to get a short limit.
    edit->SetMaxLength(1000);
    EXPECT_EQ(edit->m_maxchar, UIEditCtrl::kMaxLengthLimit);
    edit->m_maxchar = 5;
    // Drawing the tree resets the dirty flags, so what is dirty afterwards was marked by SetText.
    parent.DrawTree(false);
    edit->SetText("abcdefgh");
    EXPECT_EQ(edit->GetText(), "abcde");
    EXPECT_EQ(edit->m_selectionOrigin, 0);
    EXPECT_EQ(edit->m_selectionCursor, 5);
    EXPECT_TRUE(parent.IsDirty());
    EXPECT_FALSE(edit->IsDirty());
    // SetCaret clamps to the range from 0 to the text length and collapses the selection: with
    // five bytes kept, 99 becomes 5 and -3 becomes 0.
    edit->SetCaret(99);
    EXPECT_EQ(edit->m_selectionCursor, 5);
    EXPECT_EQ(edit->m_selectionOrigin, 5);
    edit->SetCaret(-3);
    EXPECT_EQ(edit->m_selectionCursor, 0);

    // Focused: the language object is loaded and everything selected there.
    edit->OnLBtnDown(1, 1);
    edit->SetText("xy");
    EXPECT_EQ(language->GetInputText(), "xy");
    EXPECT_EQ(language->GetAnchor(), 0);
    EXPECT_EQ(language->GetCursor(), 2);
    // A null text is taken as an empty one.
    edit->SetText(nullptr);
    EXPECT_EQ(edit->GetText(), "");
}

TEST_F(EditTest, EnterReachesTheWindowThenEmptiesTheInput) {
    UIEditCtrl* edit = Add(10, 10);
    std::string seen;
    parent.onMsg = [&](UIWindow*, int msg, intptr_t, intptr_t) {
        // The text is read inside the handler, because the input is emptied once the parent has
        // been told. Emptying it earlier would leave the window with nothing to read.
        if (msg == UM_ENTER) seen = edit->GetText();
        return 0;
    };
    edit->OnLBtnDown(1, 1);
    Type("hello");
    EXPECT_EQ(edit->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0), 0);
    EXPECT_EQ(seen, "hello");
    EXPECT_EQ(parent.Of(UM_ENTER).at(0).sender, edit);
    EXPECT_EQ(language->GetInputText(), "");
    edit->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    EXPECT_EQ(parent.Of(UM_ESCAPE).size(), 1u);
}

TEST_F(EditTest, EnterInAFormMovesToTheNextFieldOrBackToTheFirst) {
    // The children are name, label, age and town, in that order. Enter looks at just the next
    // child: from name that is the label, so nothing moves; from age it is town; from town, the
    // last one, it wraps to the first.
    auto* name = Add<UIEditCtrl2>(10, 10);
    auto* label = new UIWindow;  // takes no focus
    label->Create(10, 10);
    parent.AddChild(label);
    auto* age = Add<UIEditCtrl2>(10, 40);
    auto* town = Add<UIEditCtrl2>(10, 70);
    age->SetText("33");
    UIWindow* focusAtEnter = nullptr;
    parent.onMsg = [&](UIWindow*, int msg, intptr_t, intptr_t) {
        if (msg == UM_ENTER) focusAtEnter = g_windowMgr.GetFocusEdit();
        return 0;
    };

    name->OnLBtnDown(1, 1);
    Type("kim");
    name->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    // The next child takes no focus: it stays, and the input is not emptied.
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), name);
    EXPECT_EQ(focusAtEnter, name);
    EXPECT_EQ(language->GetInputText(), "kim");

    age->OnLBtnDown(1, 1);
    age->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), town);
    EXPECT_EQ(focusAtEnter, town);  // moved before the window heard of it
    town->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), name);
    // Both texts have to survive the moves: each field stores its own text when it loses the
    // focus, though all of them share one language object.
    EXPECT_EQ(name->GetText(), "kim");
    EXPECT_EQ(age->GetText(), "33");
    EXPECT_EQ(parent.Of(UM_ENTER).size(), 3u);
}

TEST_F(EditTest, VarIdReportsItsValueOnEnterAndWhenLeft) {
    auto* edit = Add<UIEditCtrlVarId>(10, 10);
    edit->SetId(171);
    parent.DrawTree(false);
    edit->SetText("5");
    EXPECT_TRUE(edit->IsDirty());  // its own SetText repaints it
    edit->OnLBtnDown(1, 1);
    // The press selected the old "5", so typing replaces it and the value becomes "12", not "512".
    Type("12");
    edit->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(language->GetInputText(), "12");
    g_windowMgr.SetFocusEdit(nullptr);
    // One command comes from Enter and one from losing the focus. Enter is reported as UM_COMMAND
    // carrying the control's id, not as UM_ENTER, and the input is left in place.
    const auto commands = parent.Of(UM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    for (const auto& c : commands) {
        EXPECT_EQ(c.wparam, 171);
        EXPECT_EQ(c.lparam, 0);
    }
    EXPECT_TRUE(parent.Of(UM_ENTER).empty());
    EXPECT_EQ(edit->GetText(), "12");
    edit->OnWheel(-120);
    EXPECT_EQ(parent.events.back(), "wheel -120,0");
}

TEST_F(EditTest, ChatHistoryBrowsesAndGivesTheHalfTypedLineBack) {
    auto* chat = Add<UIChatEditCtrl>(10, 10);
    chat->OnLBtnDown(1, 1);
    // The press at (1, 1) is passed on in the parent's coordinates: 10 + 1 on both axes.
    EXPECT_EQ(parent.events.back(), "down 11,11");  // the press reaches the chat window too
    for (const char* line : {"first", "second"}) {
        Type(line);
        chat->StoreHistory();
        EXPECT_EQ(chat->GetText(), "");
    }
    chat->StoreHistory();  // an empty line is not stored
    ASSERT_EQ(chat->m_history.size(), 2u);
    Type("half");

    // Browsing starts behind the newest entry. Up goes back through "second" and "first" and stops
    // at the oldest; down returns past the newest to the unsent "half" and stops there.
    struct Move {
        int msg;
        std::string shown;
    } moves[] = {{UM_SELECTUP, "second"},   {UM_SELECTUP, "first"},  {UM_SELECTUP, "first"},
                 {UM_SELECTDOWN, "second"}, {UM_SELECTDOWN, "half"}, {UM_SELECTDOWN, "half"}};
    for (const Move& m : moves) {
        chat->SendMsg(nullptr, m.msg, 0, 0, 0, 0);
        EXPECT_EQ(chat->GetText(), m.shown);
        EXPECT_EQ(language->GetInputText(), m.shown);  // reloaded for typing on
    }

    // Storing while browsing overwrites the entry browsed to.
    chat->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0);
    chat->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0);
    // End puts the cursor behind the text with nothing selected, so "!" is added to "first" and
    // does not replace it. Storing then moves on to the next entry, which is why "second" is shown
    // afterwards.
    language->OnKeyDown(os::VK_END, 0);
    Type("!");
    chat->StoreHistory();
    EXPECT_EQ(chat->m_history, (std::vector<std::string>{"first!", "second"}));
    EXPECT_EQ(chat->GetText(), "second");
}

TEST_F(EditTest, ChatHistoryKeepsThirtyLines) {
    auto* chat = Add<UIChatEditCtrl>(10, 10);
    chat->OnLBtnDown(1, 1);
    for (int i = 1; i <= 31; ++i) {
        Type("line " + std::to_string(i));
        chat->StoreHistory();
    }
    ASSERT_EQ(chat->m_history.size(), UIChatEditCtrl::kHistoryMax);
    EXPECT_EQ(chat->m_history.front(), "line 2");
    EXPECT_EQ(chat->m_history.back(), "line 31");
    chat->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0);
    EXPECT_EQ(chat->GetText(), "line 31");
}

TEST_F(EditTest, WhisperBoxRemembersTheNamesItWasLeftWith) {
    auto* whisper = Add<UIWhisperEditCtrl>(10, 10);
    for (const char* name : {"bob", "amy", "bob", ""}) {
        whisper->OnLBtnDown(1, 1);
        // The press loads the name left there before. For the empty name nothing is typed that
        // could replace it, so the input has to be cleared explicitly.
        language->ClearInput();
        Type(name);
        g_windowMgr.SetFocusEdit(nullptr);
    }
    // Names are stored when the focus leaves. The second "bob" is not added again, and the empty
    // name is not stored at all.
    EXPECT_EQ(whisper->m_history, (std::vector<std::string>{"bob", "amy"}));
    EXPECT_EQ(whisper->m_historyPos, 2);  // left empty: at the end

    whisper->OnLBtnDown(1, 1);
    // From position 2, behind both names, up shows entry 1 and then entry 0. Down goes back to
    // entry 1 and then to the empty line at the end, where it stays.
    struct Move {
        int msg;
        std::string shown;
    } moves[] = {
        {UM_SELECTUP, "amy"}, {UM_SELECTUP, "bob"}, {UM_SELECTDOWN, "amy"}, {UM_SELECTDOWN, ""}, {UM_SELECTDOWN, ""}};
    for (const Move& m : moves) {
        whisper->SendMsg(nullptr, m.msg, 0, 0, 0, 0);
        EXPECT_EQ(whisper->GetText(), m.shown);
    }
    // Focus gain selects the whole name.
    whisper->SetText("amy");
    whisper->OnBeginEdit();
    EXPECT_EQ(language->GetAnchor(), 0);
    EXPECT_EQ(language->GetCursor(), 3);
}

TEST_F(EditTest, CaretIsHiddenInTheChatLineWhileChatInputIsOff) {
    UIEditCtrl* chatLine = Add(10, 10);
    g_windowMgr.m_windowRefs[WID_NEWCHATWND] = &parent;
    // The recording parent plays the chat window, and this hook tells which edit is its message
    // line. The caret rule applies to that edit alone.
    GetUIWindowSeam().chatMessageEdit = [chatLine](UIWindow* chat) {
        return chat == nullptr ? nullptr : static_cast<UIWindow*>(chatLine);
    };
    chatLine->OnLBtnDown(1, 1);
    Type("hi");
    g_windowMgr.m_chatMode = 0;
    EXPECT_EQ(CaretX(*chatLine), -1);
    g_windowMgr.m_chatMode = 1;
    EXPECT_NE(CaretX(*chatLine), -1);
    // Any other edit shows its caret whatever the chat mode.
    g_windowMgr.m_chatMode = 0;
    UIEditCtrl* other = Add(10, 40);
    other->OnLBtnDown(1, 1);
    EXPECT_NE(CaretX(*other), -1);
    // Without a chat window every caret shows.
    g_windowMgr.m_windowRefs[WID_NEWCHATWND] = nullptr;
    chatLine->OnLBtnDown(1, 1);
    // A selection hides the caret by itself, so it is collapsed behind "hi" to leave the chat
    // window as the only thing tested.
    language->SetSelection(2, 2);  // focus gain selected everything
    EXPECT_NE(CaretX(*chatLine), -1);
}

TEST_F(EditTest, WindowManagerResetsTheChatLinesAfterAChatKey) {
    UIEditCtrl* message = Add(10, 10);
    UIEditCtrl* whisper = Add(10, 40);
    g_windowMgr.m_windowRefs[WID_NEWCHATWND] = &parent;
    GetUIWindowSeam().chatMessageEdit = [message](UIWindow*) { return message; };
    GetUIWindowSeam().chatWhisperEdit = [whisper](UIWindow*) { return whisper; };
    // The typed line goes.
    message->OnLBtnDown(1, 1);
    Type("hello");
    g_windowMgr.ResetFocusedChatEdit();
    EXPECT_EQ(message->GetText(), "");
    // The whisper name is given to the language object again, all of it selected.
    whisper->OnLBtnDown(1, 1);
    Type("bob");
    // The selection is collapsed first, so the full selection found below must come from the
    // reset.
    language->SetSelection(1, 1);
    g_windowMgr.ResetFocusedChatEdit();
    EXPECT_EQ(whisper->GetText(), "bob");
    EXPECT_EQ(language->GetAnchor(), 0);
    EXPECT_EQ(language->GetCursor(), 3);
    // The table outlives this test while the parent does not, so the pointer is taken out again.
    g_windowMgr.m_windowRefs[WID_NEWCHATWND] = nullptr;
}

TEST_F(EditTest, DisabledEditTakesNoFocusAndDrawsDarker) {
    UIEditCtrl* edit = Add(10, 10);
    edit->m_isDisabled = 1;
    edit->m_toolTip = "tip";
    edit->SetBackColor(255, 5, 100);
    EXPECT_FALSE(edit->CanGetFocus());
    edit->OnLBtnDown(1, 1);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    InMode([&] { edit->OnMouseHover(1, 1); });
    EXPECT_TRUE(balloons.empty());
    edit->OnDraw();
    // A disabled control lowers each colour part by 10 where there is room: 255 becomes 245 and
    // 100 becomes 90, while 5 stays as it is and does not go below 0.
    EXPECT_EQ(Rgb24(PixelAt(*edit, 50, 8)), Rgb24(Stored(RgbColor(245, 5, 90))));

    edit->m_isDisabled = 0;
    InMode([&] { edit->OnMouseHover(1, 1); });
    ASSERT_EQ(balloons.size(), 1u);
    // The balloon is placed in screen coordinates: parent plus control position, then 10 to the
    // right and 20 up.
    EXPECT_EQ(balloons[0].x, 40 + 10 + 10);
    EXPECT_EQ(balloons[0].y, 30 + 10 - 20);
}

TEST_F(EditTest, FramedEditDrawsAOnePixelFrame) {
    UIEditCtrl* edit = Add(10, 10, 20, 10);
    edit->m_isSingleColorFrame = 0;
    edit->SetFrameColor(1, 2, 3);
    edit->SetBackColor(200, 201, 202);
    edit->OnDraw();
    const uint32_t frame = Rgb24(Stored(RgbColor(1, 2, 3)));
    const uint32_t back = Rgb24(Stored(RgbColor(200, 201, 202)));
    // In a control of 20 by 10 the outermost pixels, (0, 0) to (19, 9), are frame, and the
    // background begins one pixel further in.
    EXPECT_EQ(Rgb24(PixelAt(*edit, 0, 0)), frame);
    EXPECT_EQ(Rgb24(PixelAt(*edit, 19, 9)), frame);
    EXPECT_EQ(Rgb24(PixelAt(*edit, 1, 1)), back);
    EXPECT_EQ(Rgb24(PixelAt(*edit, 18, 8)), back);
}

TEST_F(EditTest, CompositionPlacesTheInputMethodWindowsUnderIt) {
    UIWindow candidate, keys;
    candidate.Create(100, 50);
    keys.Create(30, 20);
    g_windowMgr.m_idMap[WID_CANDIDATEWND] = &candidate;
    g_windowMgr.m_idMap[WID_KEYSTROKEWND] = &keys;

    UIEditCtrl* edit = Add(10, 10);
    edit->OnLBtnDown(1, 1);
    Type("ab");
    // The composed text comes in as UTF-8 and is drawn as the two bytes of code page 949. While it
    // is being composed no caret is drawn.
    for (const os::ImeMessage& m : os::OnTextEditing("\xED\x95\x9C", 1)) {  // 한
        int handled = 0;
        language->OnImeMessage(nullptr, m.message, m.wParam, m.lParam, handled);
    }
    const auto draws = Redraw(*edit);
    EXPECT_EQ(draws.back().text, "ab" + kHan);
    for (const auto& d : draws) EXPECT_NE(d.text, "|");
    // Screen point of the control: (50, 40); under it at 16 + 6.
    EXPECT_EQ(candidate.GetX(), 50 + 2 * kGlyph);
    EXPECT_EQ(candidate.GetY(), 40 + 16 + 6);
    EXPECT_EQ(keys.GetX(), 50 + 4 * kGlyph);

    // Near the screen's right and bottom edges the windows stay on screen.
    parent.Move(600, 420);
    Redraw(*edit);
    EXPECT_EQ(candidate.GetX(), 640 - 100);
    // The control is now at (610, 430). Below it the candidate window would start at 452 and run
    // off the screen, so it goes up by its height, the control's height and 12, to 374. It then
    // ends at 424, 6 pixels above the control.
    EXPECT_EQ(candidate.GetY(), 430 + 16 + 6 - (16 + 50 + 12));
}

}  // namespace
