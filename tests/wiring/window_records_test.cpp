// Every window the factory hands a saved-rectangle record checks it: a record that
// fails its check goes back to the record's defaults and the window opens there; a
// record that passes places the window; closing the window writes its place back.
// Made through the program's own wiring, on a 1280 x 1024 screen where every default
// of the 640 x 480 layout fits unmoved.
#include <gtest/gtest.h>

#include "tests/app/file/game_folder.h"
#include "tests/ui/ui_test_support.h"
#include "tests/wiring/factory_windows.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

struct RecordedWindow {
    int id;
    WndRect* (*recordOf)(WindowInfoRecords&);
    // The record's defaults on a 1280 x 1024 screen.
    int x, y, w, h;
    // How the window treats the record it is handed.
    enum Check {
        Checked,      // checked; defaulted when it fails
        AlwaysValid,  // the check passes whatever the record holds
        NeverValid,   // the check fails whatever the record holds
        Unchecked,    // taken as it is
        Pending,      // the window does not follow the protocol yet (below)
    } check = Checked;
    // Where the window opens after its record failed the check, when not at the defaults.
    int openX = -1, openY = -1;
};

// Pending rows are skipped until their windows take their records as the table says
// (none at present).
template <typename R, R WindowInfoRecords::*M>
WndRect* Member(WindowInfoRecords& r) {
    return &(r.*M);
}

template <int Page>
WndRect* StorePage(WindowInfoRecords& r) {
    return &r.itemStoreSub[Page];
}

#define REC(id, field, x, y, w, h) \
    { id, &Member<decltype(WindowInfoRecords::field), &WindowInfoRecords::field>, x, y, w, h }
#define PENDING(id, field, x, y, w, h) \
    { id, &Member<decltype(WindowInfoRecords::field), &WindowInfoRecords::field>, x, y, w, h, RecordedWindow::Pending }

const RecordedWindow kRecorded[] = {
    REC(0, basicInfo, 0, 0, 220, 134),
    REC(8, item, 0, 120, 280, 120),
    {134, &Member<QUESTWNDINFO, &WindowInfoRecords::quest>, 0, 120, 280, 200, RecordedWindow::AlwaysValid},
    // The status window is 103 high unfolded and checks and defaults its record with
    // that height, so that a place saved at close is kept.
    REC(11, status, 185, 300, 280, 103),
    REC(10, equip, 185, 300, 280, 167),
    {13, &Member<OPTIONWNDINFO, &WindowInfoRecords::option>, 185, 300, 250, 60, RecordedWindow::NeverValid},
    REC(16, sayDialog, 200, 100, 280, 180),
    REC(17, choose, 200, 300, 280, 120),
    REC(28, chatRoom, 500, 180, 280, 120),
    REC(33, itemStore, 360, 200, 280, 330),
    {146, &StorePage<0>, 210, 50, 140, 145},
    {147, &StorePage<1>, 60, 50, 140, 145},
    {148, &StorePage<2>, 210, 205, 140, 145},
    {149, &StorePage<3>, 60, 205, 140, 145},
    {150, &StorePage<4>, 210, 360, 140, 145},
    {151, &StorePage<5>, 60, 360, 140, 145},
    {152, &StorePage<6>, 360, 360, 140, 145},
    REC(153, itemStoreFind, 510, 360, 280, 312),
    REC(169, bookingList, 510, 360, 550, 350),
    REC(168, bookingMb, 510, 360, 360, 350),
    REC(164, booking, 510, 360, 152, 199),
    REC(170, bookingMbCheck, 510, 360, 152, 199),
    REC(22, itemShop, 0, 120, 280, 312),
    REC(160, itemShop, 0, 120, 280, 312),
    REC(24, itemSell, 280, 280, 280, 152),
    REC(161, itemSell, 280, 280, 280, 152),
    REC(23, itemPurchase, 280, 280, 280, 152),
    REC(34, messengerGroup, 300, 200, 140, 155),
    REC(36, shortcut, 185, 300, 280, 34),
    REC(32, exchangeAccept, 200, 200, 280, 120),
    REC(37, skillList, 360, 200, 280, 240),
    REC(40, merchantItem, 200, 120, 280, 120),
    REC(42, merchantMirrorItem, 0, 120, 280, 120),
    REC(41, merchantShopMake, 0, 240, 280, 220),
    REC(43, merchantItemShop, 0, 120, 280, 312),
    REC(45, merchantItemMyShop, 200, 120, 280, 120),
    REC(44, merchantItemPurchase, 280, 280, 280, 152),
    // After a failed check these open at ((1280 - 640) / 2 + x, y * 1280 / 640).
    {12, &Member<ITEMCOLLECTIONWNDINFO, &WindowInfoRecords::itemCollection>, 280, 126, 280, 120,
     RecordedWindow::Checked, 600, 252},
    {82, &Member<COMBINEDCARDITEMCOLLECTIONWNDINFO, &WindowInfoRecords::combinedCardItemCollection>, 280, 278, 280, 120,
     RecordedWindow::Checked, 600, 556},
    REC(50, itemParamChangeDisplay, 280, 246, 280, 34),
    REC(53, partySetting, 280, 246, 280, 180),
    REC(57, detailLevel, 200, 200, 260, 175),
    REC(59, guild, 0, 34, 400, 317),
    {68, &Member<FRIENDOPTIONWNDINFO, &WindowInfoRecords::friendOption>, 200, 120, 280, 120, RecordedWindow::Unchecked},
    // (1280 - 640) / 2 + 200, 200 * 1024 / 480.
    REC(74, itemComposition, 520, 426, 200, 200),
    REC(73, itemIdentify, 520, 426, 200, 200),
    REC(86, emotion, 200, 150, 375, 280),
    REC(87, emotionList, 200, 200, 246, 330),
    REC(88, petInfo, 150, 100, 280, 200),
    REC(113, homunInfo, 150, 100, 280, 180),
    REC(114, homunSkillList, 360, 200, 280, 240),
    REC(125, merInfo, 150, 100, 280, 180),
    REC(126, merSkillList, 360, 200, 280, 240),
    // The extra chat windows 130 and 131 are left hidden where they are made; what they
    // do with their records is left open.
    // 1280 - 124.
    REC(159, quickSlot, 1156, 0, 77, 34),
    REC(174, buyingStoreMake, 0, 240, 280, 220),
    REC(175, buyingStoreMirrorItem, 0, 120, 280, 120),
    REC(176, buyingStoreItemMyShop, 200, 120, 280, 120),
    REC(177, buyingStoreItemShop, 0, 120, 350, 312),
    REC(178, buyingStoreItemSell, 280, 280, 280, 152),
    REC(179, buyingStoreMirrorSellList, 0, 120, 280, 120),
};

#undef REC
#undef PENDING

class WindowRecords : public tol::test::FactoryWindowTest {
protected:
    void SetUp() override {
        FactoryWindowTest::SetUp();
        g_windowMgr.m_uiWidth = 1280;
        g_windowMgr.m_uiHeight = 1024;
    }
    static WndRect& RecordOf(const RecordedWindow& r) { return *r.recordOf(g_windowMgr.m_rectInfo); }

    tol::test::ScreenSize m_screen{1280, 1024};
    tol::test::GameFolder m_folder;
};

TEST_F(WindowRecords, ARecordThatFailsItsCheckOpensTheWindowAtTheDefaults) {
    for (const RecordedWindow& r : kRecorded) {
        if (r.check == RecordedWindow::AlwaysValid || r.check == RecordedWindow::Unchecked ||
            r.check == RecordedWindow::Pending)
            continue;
        SCOPED_TRACE(r.id);
        // Off the left edge of the screen, at the right size.
        WndRect& record = RecordOf(r);
        record.x = -7;
        record.y = 5;
        record.w = r.w;
        record.h = r.h;
        UIWindow* w = g_windowMgr.MakeWindow(r.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(record.x, r.x);
        EXPECT_EQ(record.y, r.y);
        EXPECT_EQ(record.w, r.w);
        EXPECT_EQ(record.h, r.h);
        EXPECT_EQ(w->m_x, r.openX < 0 ? r.x : r.openX);
        EXPECT_EQ(w->m_y, r.openY < 0 ? r.y : r.openY);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(WindowRecords, ARecordThatPassesPlacesTheWindowAndClosingWritesThePlaceBack) {
    // The extra fields (folded heights, tabs, radio choices) at values their checks take.
    g_windowMgr.m_rectInfo.SetDefaults();
    g_windowMgr.m_rectInfo.status.orgHeight = 103;
    for (const RecordedWindow& r : kRecorded) {
        if (r.check == RecordedWindow::NeverValid || r.check == RecordedWindow::Pending) continue;
        SCOPED_TRACE(r.id);
        // Away from every screen edge, so nothing snaps.
        const int x = r.x + 13;
        const int y = r.y + (r.y > 500 ? -17 : 17);
        WndRect& record = RecordOf(r);
        record = WndRect{x, y, r.w, r.h};
        UIWindow* w = g_windowMgr.MakeWindow(r.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_x, x);
        EXPECT_EQ(w->m_y, y);
        w->Move(x + 21, y + 23);
        g_windowMgr.RemoveAllWindows();
        EXPECT_EQ(record.x, x + 21);
        EXPECT_EQ(record.y, y + 23);
    }
}

// The set-up windows write their own size back: the vending set-up (280 x 220) reopens
// where it was left, the buying-store set-up (330 x 249) fails the check and reopens
// at (0, 240).
TEST_F(WindowRecords, TheBuyingStoreSetUpAlwaysReopensAtTheDefaults) {
    struct Case {
        int id, w, h, reopenX, reopenY;
    };
    for (const Case& c : {Case{41, 280, 220, 113, 157}, Case{174, 330, 249, 0, 240}}) {
        SCOPED_TRACE(c.id);
        g_windowMgr.m_rectInfo.SetDefaults();
        UIWindow* w = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_w, c.w);
        EXPECT_EQ(w->m_h, c.h);
        w->Move(113, 157);
        g_windowMgr.RemoveAllWindows();
        w = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_x, c.reopenX);
        EXPECT_EQ(w->m_y, c.reopenY);
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace
