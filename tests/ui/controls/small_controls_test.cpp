/*
 * Tests the resize handle, the tab strip and the signs of chat rooms and shops. Handles and tab
 * strips sit in a recording parent window, and the tests read back the messages it received. Signs
 * stand alone; their clicks are run inside a helper that returns the messages sent to the game
 * mode. Drawing is checked by single pixels, with bitmaps of known colours written first to show
 * which picture was used.
 */
#include "ui/controls/small_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"

namespace {

using tol::test::ControlTest;
using tol::test::kGlyph;
using tol::test::ModeMsg;
using tol::test::PixelAt;
using tol::test::ProbeClasses;
using tol::test::Recorder;
using tol::test::Rgb24;

using SmallControlTest = ControlTest;

TEST_F(SmallControlTest, ResizerDragsEachEdgeAndCorner) {
    struct Case {
        int type;
        int width, height;
    } cases[] = {
        {UIResizer::LEFT, 200 - 30, 100},   {UIResizer::RIGHT, 200 + 30, 100},  {UIResizer::TOP, 200, 100 + 10},
        {UIResizer::BOTTOM, 200, 100 - 10}, {UIResizer::TOP_LEFT, 170, 110},    {UIResizer::TOP_RIGHT, 230, 110},
        {UIResizer::BOTTOM_LEFT, 170, 90},  {UIResizer::BOTTOM_RIGHT, 230, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Recorder frame;
        frame.Move(50, 60);
        frame.Create(200, 100);
        auto* handle = new UIResizer;
        handle->SetType(c.type);
        handle->Create(8, 8);
        // The handle stays at this place for every type, so the type alone decides which edge
        // moves.
        handle->Move(192, 92);
        frame.AddChild(handle);

        handle->OnLBtnDown(3, 4);
        EXPECT_TRUE(handle->IsDragging());
        // 30 pixels right and 10 up; the frame has not resized yet.
        handle->OnMouseMove(33, -6);
        // The size is the frame's own plus or minus the pointer's travel since the press: 33 - 3 =
        // 30 and -6 - 4 = -10. A left handle turns 200 into 170, and a top handle turns 100 into
        // 110.
        const auto resizes = frame.Of(UM_RESIZE);
        ASSERT_EQ(resizes.size(), 1u);
        EXPECT_EQ(resizes[0].wparam, c.type);
        EXPECT_EQ(resizes[0].lparam, c.width);
        EXPECT_EQ(resizes[0].extra1, c.height);

        handle->OnLBtnUp(33, -6);
        EXPECT_FALSE(handle->IsDragging());
        EXPECT_EQ(frame.events.back(), "moved 0,0");
        handle->OnMouseMove(40, 0);  // no longer dragging
        // Still the one message from the drag: a move after the release sends nothing.
        EXPECT_EQ(frame.Of(UM_RESIZE).size(), 1u);
    }
}

TEST_F(SmallControlTest, ResizerPointerAndDrawing) {
    Recorder frame;
    frame.Create(100, 100);
    auto* handle = new UIResizer;
    handle->Create(10, 6);
    frame.AddChild(handle);
    EXPECT_EQ(CursorAfter([&] { handle->OnMouseShape(5, 6); }), 2);   // the bottom row counts as inside
    EXPECT_EQ(CursorAfter([&] { handle->OnMouseShape(10, 0); }), 0);  // the right edge does not
    handle->OnLBtnDown(1, 1);
    EXPECT_EQ(CursorAfter([&] { handle->OnMouseShape(50, 50); }), 2);  // dragging: always the drag pointer
    handle->OnLBtnUp(1, 1);

    // These colours carry red in the low byte, so 0x0000FF is read back as 0xFF0000. Green sits in
    // the middle and stays the same.
    handle->SetColor(0x0000FF, 0x00FF00);
    EXPECT_TRUE(handle->IsDirty());
    handle->OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(*handle, 9, 1)), 0xFF0000u);  // the line, stored as ARGB
    EXPECT_EQ(Rgb24(PixelAt(*handle, 9, 2)), 0x00FF00u);

    WriteUIBitmap("btn_resize.bmp", 11, 7, 0xFF123456);
    UIResizer pictured;
    // Setting the picture is enough to give the handle its size, before any Create.
    pictured.SetBitmap(kUIFolder + "btn_resize.bmp");
    EXPECT_EQ(pictured.GetWidth(), 11);
    EXPECT_EQ(pictured.GetHeight(), 7);
    pictured.Create(11, 7);
    pictured.OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(pictured, 0, 0)), 0x123456u);
}

TEST_F(SmallControlTest, TabStripSelectsByHeightAndReportsOnce) {
    Recorder window;
    window.Create(100, 100);
    auto* tabs = new UITab;
    tabs->Create(20, 89);
    tabs->m_numTabs = 2;
    tabs->m_style = 1;
    window.AddChild(tabs);

    tabs->OnLBtnDown(5, 60);  // the lower half
    tabs->OnLBtnDown(5, 70);
    // A tab is 89 / 2 = 44 high, so y 60 and y 70 both fall on tab 1. The second press changes
    // nothing and is not reported.
    ASSERT_EQ(window.Of(UM_TABSELECTED).size(), 1u);
    EXPECT_EQ(window.Of(UM_TABSELECTED)[0].wparam, 1);
    EXPECT_EQ(tabs->GetState(), 1);
    tabs->OnLBtnDown(5, 88);  // past the last whole tab: still the last
    tabs->OnLBtnDown(5, -5);  // above: the first
    // 88 / 44 = 2 is held to tab 1, which is already selected, so just the press above the strip
    // adds a message.
    EXPECT_EQ(window.Of(UM_TABSELECTED).size(), 2u);
    EXPECT_EQ(tabs->GetState(), 0);

    // More tabs than pixels, or none, divide nothing by zero.
    tabs->m_numTabs = 200;
    tabs->OnLBtnDown(5, 60);
    EXPECT_EQ(tabs->GetState(), 0);
    tabs->m_numTabs = 0;
    tabs->OnLBtnDown(5, 60);

    // UM_SETSTATE stores the tab it is given, here even while m_numTabs is 0.
    EXPECT_EQ(tabs->SendMsg(nullptr, UM_SETSTATE, 1, 0, 0, 0), 0);
    EXPECT_EQ(tabs->GetState(), 1);
}

TEST_F(SmallControlTest, TabStripShowsThePictureOfItsStyleAndTab) {
    WriteUIBitmap("basic_interface\\tab_cmd_01.bmp", 20, 89, 0xFF000001);
    WriteUIBitmap("basic_interface\\tab_cmd_02.bmp", 20, 89, 0xFF000002);
    WriteUIBitmap("basic_interface\\tab_itm_ex_02.bmp", 20, 89, 0xFF000003);
    UITab tabs;
    tabs.Create(20, 89);
    struct Case {
        int style, tab;
        uint32_t pixel;
    } cases[] = {{1, 0, 1}, {1, 1, 2}, {3, 1, 3}, {7, 0, 3}};  // other styles draw nothing
    // The rows share one strip and their order matters: style 7 draws nothing, so its row finds
    // the pixel 3 left by the row before.
    for (const Case& c : cases) {
        tabs.m_style = c.style;
        tabs.SendMsg(nullptr, UM_SETSTATE, c.tab, 0, 0, 0);
        tabs.OnDraw();
        EXPECT_EQ(Rgb24(PixelAt(tabs, 0, 0)), c.pixel) << c.style << "/" << c.tab;
    }
}

// Signs made here have no parent, so each test deletes its own. Make is a template so that the
// caller gets back the sign's own type.
class SignTest : public ControlTest {
protected:
    template <typename T>
    T* Make(T* sign) {
        sign->Create(120, 32);
        return sign;
    }
};

TEST_F(SignTest, ChatRoomCaptionShowsCountsUnlessTypeThree) {
    UIChatRoomTitle* sign = Make(new UIChatRoomTitle);
    ASSERT_NE(sign->GetCaption(), nullptr);
    EXPECT_EQ(sign->GetCaption()->GetWidth(), 120 - 34);
    EXPECT_EQ(sign->GetCaption()->GetX(), 31);
    EXPECT_EQ(sign->GetCaption()->GetY(), 8);

    ChatRoomInfo info{"Trade", "", 1, 3, 20, 7};
    // The message carries the address of the info as an integer. The next argument picks the
    // caption's font: 2 gives font type 20, and 0 gives 0.
    EXPECT_EQ(sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 2, 0, 0), 0);
    EXPECT_EQ(sign->GetCaption()->GetText(), "Trade (3/20)");
    EXPECT_EQ(sign->GetCaption()->m_fontType, 20);
    EXPECT_EQ(sign->GetInfo().roomId, 7);
    info.roomType = 3;
    sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    EXPECT_EQ(sign->GetCaption()->GetText(), "Trade");
    EXPECT_EQ(sign->GetCaption()->m_fontType, 0);

    // A long title ends in "..." and shows whole on hover.
    info.title = "A title far too long for the little sign";
    sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    EXPECT_TRUE(sign->GetCaption()->IsClipped());
    // The caption holds the shortened text, but the balloon must carry the title in full.
    InMode([&] { sign->GetCaption()->OnMouseHover(1, 1); });
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].text, info.title);
    EXPECT_EQ(sign->SendMsg(nullptr, UM_COMMAND, 1, 0, 0, 0), 0);
    delete sign;
}

TEST_F(SignTest, ChatRoomDoubleClickJoinsOrAsksForThePassword) {
    ProbeClasses classes({WID_PASSWORDWND});
    UIChatRoomTitle* sign = Make(new UIChatRoomTitle);
    ChatRoomInfo info{"Secret", "", 0, 1, 5, 42};
    sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    // Type 0 sends nothing to the mode. It opens the password window and hands it the room id, so
    // that window has what it needs to go on.
    const std::vector<ModeMsg> none = InMode([&] { sign->OnLBtnDblClk(5, 5); });
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(classes.made[WID_PASSWORDWND].size(), 1u);
    const auto& sent = classes.made[WID_PASSWORDWND][0]->msgs;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, UM_SETCHATROOMID);
    EXPECT_EQ(sent[0].wparam, 42);

    info.roomType = 1;
    sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    // Type 1 asks to enter room 42 straight away, with no password window.
    EXPECT_EQ(InMode([&] { sign->OnLBtnDblClk(5, 5); }), (std::vector<ModeMsg>{{MM_REQ_ENTER_CHATROOM, 42, 0, 0}}));
    info.roomType = 3;
    sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    EXPECT_TRUE(InMode([&] { sign->OnLBtnDblClk(5, 5); }).empty());
    // Still the window from the first double click: types 1 and 3 opened none.
    EXPECT_EQ(classes.made[WID_PASSWORDWND].size(), 1u);
    g_windowMgr.RemoveAllWindows();
    delete sign;
}

TEST_F(SignTest, ShopSignOpensTheShopAndOneClickShopping) {
    bool oneClick = false;
    int vendorClears = 0;
    GetUIGameSeam().shoppingOneClick = [&] { return oneClick; };
    GetUISessionSeam().clearVendorLists = [&] { ++vendorClears; };

    for (int buying : {0, 1}) {
        SCOPED_TRACE(buying);
        // The pass before left this true, and the first half of each pass needs single clicks to
        // do nothing.
        oneClick = false;
        UIMerchantShopTitle* sign = Make(new UIMerchantShopTitle(buying));
        EXPECT_EQ(sign->GetId(), WID_MERCHANTSHOPTITLE);
        sign->SendMsg(nullptr, UM_SETNAID, 2000123, 0, 0, 0);
        // The same clicks serve both kinds of shop; just the request differs. The id set by
        // UM_SETNAID goes along as its first value.
        const int request = buying ? MM_REQ_OPEN_BUYINGSTORE_OF : MM_REQ_OPEN_VENDOR;
        EXPECT_TRUE(InMode([&] {
                        sign->OnLBtnDown(5, 5);
                        sign->OnRBtnDown(5, 5);
                    }).empty());
        EXPECT_EQ(InMode([&] { sign->OnLBtnDblClk(5, 5); }), (std::vector<ModeMsg>{{request, 2000123, 0, 0}}));
        oneClick = true;
        EXPECT_EQ(InMode([&] { sign->OnLBtnDown(5, 5); }), (std::vector<ModeMsg>{{request, 2000123, 0, 0}}));
        // With one-click shopping the right button closes the vending windows, whichever kind of
        // sign was hit.
        EXPECT_EQ(InMode([&] { sign->OnRBtnDown(5, 5); }), (std::vector<ModeMsg>{{MM_CLOSE_VENDINGWINDOWS, 0, 0, 0}}));
        delete sign;
    }
    // The counter runs on through both passes, so this is a total and not a number for each sign.
    EXPECT_EQ(vendorClears, 2);
}

TEST_F(SignTest, ShopSignCaptionAndHighlightOfTheSearchedShop) {
    WriteUIBitmap("shop.bmp", 4, 4, 0xFF000010);
    WriteUIBitmap("buyingshop.bmp", 4, 4, 0xFF000020);
    int marked = -1;
    // The lambda reads the local by reference, so a later change to marked is seen by the next
    // drawing without any message to the sign.
    GetUIWindowSeam().storeSearchMarkedAid = [&] { return marked; };
    UIMerchantShopTitle* sign = Make(new UIMerchantShopTitle(0));
    sign->SendMsg(nullptr, UM_SETNAID, 77, 0, 0, 0);
    sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>("Cheap potions"), 5, 0, 0);
    EXPECT_EQ(sign->GetCaption()->GetText(), "Cheap potions");
    EXPECT_EQ(sign->GetCaption()->m_fontType, 24);

    sign->OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(*sign, 60, 20)), 0xFFFFFFu);
    EXPECT_EQ(Rgb24(PixelAt(*sign, 3, 3)), 0x10u);
    EXPECT_EQ(PixelAt(*sign, 60, 30), kColorKey);  // below the box: the pointer's room
    // The mark now equals the sign's own id, which switches the box to its highlight colours.
    marked = 77;
    sign->OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(*sign, 60, 20)), Rgb24(tol::test::Stored(0x7DFAFF)));
    EXPECT_EQ(Rgb24(PixelAt(*sign, 2, 10)), Rgb24(tol::test::Stored(0xC3C3C3)));

    UIMerchantShopTitle* buying = Make(new UIMerchantShopTitle(1));
    buying->OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(*buying, 3, 3)), 0x20u);
    // The edges count as on the resize handle: y 32 on a sign 32 high is still inside, while x 120
    // on a width of 120 is outside.
    EXPECT_EQ(CursorAfter([&] { buying->OnMouseShape(119, 32); }), 2);
    EXPECT_EQ(CursorAfter([&] { buying->OnMouseShape(120, 5); }), 0);
    delete sign;
    delete buying;
}

// WouldDrawOther compares what the sign would show now with what it last drew. Some inputs, such
// as the searched shop, change without the sign being told, so it has to look them up when asked.
TEST_F(SignTest, ShopSignAsksForADrawingOnlyWhenItWouldChange) {
    WriteUIBitmap("shop.bmp", 4, 4, 0xFF000010);
    int marked = -1;
    GetUIWindowSeam().storeSearchMarkedAid = [&] { return marked; };
    UIMerchantShopTitle* sign = Make(new UIMerchantShopTitle(0));
    sign->SendMsg(nullptr, UM_SETNAID, 77, 0, 0, 0);
    EXPECT_TRUE(sign->WouldDrawOther());  // never drawn
    sign->DrawTree(false);
    EXPECT_FALSE(sign->WouldDrawOther());
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"its shop searched", [&] { marked = 77; }},
        {"the search moved on", [&] { marked = 78; }},
        {"a new caption", [&] { sign->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>("Arrows"), 0, 0, 0); }},
        {"the caption alone", [&] { sign->GetCaption()->Invalidate(); }},
        {"another size", [&] { sign->Resize(130, 32); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(sign->WouldDrawOther());
        // Redrawing makes the new look the one to compare with, so the next row tests its own
        // change alone.
        sign->Invalidate();
        sign->DrawTree(false);
        EXPECT_FALSE(sign->WouldDrawOther());
    }
    delete sign;
}

}  // namespace
