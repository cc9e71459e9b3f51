// Every window id the factory lists makes a window of the class the table gives it,
// through the program's own wiring; the ids that make nothing say why.
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/client_info.h"
#include "app/lua_bridge.h"
#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "tests/wiring/factory_windows.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "wiring.h"

namespace {

// Asks the global window manager for a window by number and compares the object's run-time class
// with a hand-written table. A row's id goes through MakeWindow, the result through ClassName, and
// the name is matched with the row, or with a Pending row where one exists. Two further lists hold
// the ids that should give null or a window belonging to another id. The manager is shared state,
// so the loops over the listed and the classless ids empty it after a pass. The fixture must have
// wired the client and filled in the session before the first MakeWindow.
struct ListedWindow {
    // Passed to MakeWindow and expected again in the window's m_id.
    int id;
    // Compared with the demangled name, which includes namespaces: a class moved into a namespace
    // needs the prefix here. Ids may share a class, as 10 and 139 share UIEquipWnd.
    const char* className;
};

// The factory table: window id and the class it makes.
const ListedWindow kListed[] = {
    {0, "UIBasicInfoWnd"},
    {1, "UINewChatWnd"},
    {2, "UISelectServerWnd"},
    {3, "UILoginWnd"},
    {4, "UIMakeCharWnd"},
    {5, "UISelectCharWnd"},
    {6, "UIWaitWnd"},
    {7, "UILoadingWnd"},
    {8, "UIItemWnd"},
    {9, "UIToolTipWnd"},
    {10, "UIEquipWnd"},
    {11, "UIStatusWnd"},
    {12, "UIItemCollectionWnd"},
    {13, "UIOptionWnd"},
    {14, "UIMinimapZoomWnd"},
    {15, "UIItemDropCntWnd"},
    {16, "UISayDialogWnd"},
    {17, "UIChooseWnd"},
    {18, "UIMenuWnd"},
    {19, "UIRestartWnd"},
    {20, "UINoticeConfirmWnd"},
    {21, "UINotifyLevelUpWnd"},
    {22, "UIItemShopWnd"},
    {23, "UIItemPurchaseWnd"},
    {24, "UIItemSellWnd"},
    {25, "UIChooseSellBuyWnd"},
    {26, "UIComboBoxWnd"},
    {27, "UIChatRoomMakeWnd"},
    {28, "UIChatRoomWnd"},
    {29, "UIPasswordWnd"},
    {30, "UIChatRoomChangeWnd"},
    {31, "UIExchangeWnd"},
    {32, "UIExchangeAcceptWnd"},
    {33, "UIItemStoreWnd"},
    {34, "UIMessengerGroupWnd"},
    {35, "UIJoinPartyAcceptWnd"},
    {36, "UIShortCutWnd"},
    {37, "UINewSkillListWnd"},
    {38, "UITipOfTheDayWnd"},
    {39, "UIChooseWarpWnd"},
    {40, "UIMerchantItemWnd"},
    {41, "UIMerchantShopMakeWnd"},
    {42, "UIMerchantMirrorItemWnd"},
    {43, "UIMerchantItemShopWnd"},
    {44, "UIMerchantItemPurchaseWnd"},
    {45, "UIMerchantItemMyShopWnd"},
    {46, "UISkillDescribeWnd"},
    {47, "UICardItemIllustWnd"},
    {48, "UIQuitWnd"},
    {49, "UINotifyJobLevelUpWnd"},
    {50, "UIItemParamChangeDisplayWnd"},
    {51, "UICandidateWnd"},
    {52, "UICompositionWnd"},
    {53, "UIPartySettingWnd"},
    {55, "UISkillNameChangeWnd"},
    {56, "UINpcEditDialogWnd"},
    {57, "UIDetailLevelWnd"},
    {58, "UINotifyItemObtainWnd"},
    {60, "UIGuildInfoManageWnd"},
    {61, "UIGuildMemberManageWnd"},
    {62, "UIGuildPositionManageWnd"},
    {63, "UIGuildSkillWnd"},
    {64, "UIGuildBanishedMemberWnd"},
    {65, "UIGuildNoticeWnd"},
    {66, "UIGuildTotalInfoWnd"},
    {68, "UIFriendOptionWnd"},
    {70, "UIJoinGuildAcceptWnd"},
    {72, "UIAllyGuildAcceptWnd"},
    {73, "UIItemIdentifyWnd"},
    {74, "UIItemCompositionWnd"},
    {75, "UIGuildLeaveReasonDescWnd"},
    {76, "UIGuildBanReasonDescWnd"},
    {77, "UIMonsterInfoWnd"},
    {78, "UIIllustWnd"},
    {79, "UIMakeTargetListWnd"},
    {80, "UIMakeTargetProcessWnd"},
    {81, "UIMakeTargetResultWnd"},
    {82, "UICombinedCardItemCollectionWnd"},
    {84, "UITalkboxTrapInputWnd"},
    {85, "UIKeyStrokeWnd"},
    {86, "UIEmotionWnd"},
    {87, "UIEmotionListWnd"},
    {88, "UIPetInfoWnd"},
    {90, "UIPetEggListWnd"},
    {91, "UIPetTamingDeceiveWnd"},
    {93, "UINoticeWnd"},
    {94, "UIMakingArrowListWnd"},
    {95, "UISelectCartWnd"},
    {99, "UISpellListWnd"},
    {100, "UINpcTextEditDialogWnd"},
    {101, "UIGraffiStrboxWnd"},
    {103, "UIProhibitListWnd"},
    {104, "UICoupleAcceptWnd"},
    {105, "UIBabyAcceptWnd"},
    {106, "UIBookWnd"},
    {107, "UIItemRepairWnd"},
    {109, "UIJoinFriendAcceptWnd"},
    {110, "UIBabyAcceptWnd2"},
    {111, "UIWeaponRefineWnd"},
    {112, "UICommandListWnd"},
    {113, "UIHomunInfoWnd"},
    {114, "UISkillListWnd"},
    {116, "UIAutoMessageWnd"},
    {117, "UIMailListWnd"},
    {118, "UIMailViewWnd"},
    {119, "UIStarPlaceAcceptWnd"},
    {120, "UIAuctionWnd"},
    {121, "UIAuctionMsgWnd"},
    {122, "UIImgMenuWnd"},
    {125, "UIMerInfoWnd"},
    {126, "UISkillListWnd"},
    {127, "UISelCharForUServerWnd"},
    {128, "UIChangeNameWnd"},
    {129, "UIRebirthWnd"},
    {130, "UISubChatHisWnd"},
    {131, "UISubChatHisWnd"},
    {132, "UIBattleMsgOptionWnd"},
    {133, "UISubChatMiniWnd"},
    {134, "UIQuestWnd"},
    {135, "UIQuestDetailWnd"},
    {137, "UIMemorialDunWnd"},
    {138, "UIYourItemWnd"},
    {139, "UIEquipWnd"},
    {140, "UITlMapWnd"},
    {143, "UINotifyQuestWnd"},
    {146, "UIItemStoreSubWnd"},
    {147, "UIItemStoreSubWnd"},
    {148, "UIItemStoreSubWnd"},
    {149, "UIItemStoreSubWnd"},
    {150, "UIItemStoreSubWnd"},
    {151, "UIItemStoreSubWnd"},
    {152, "UIItemStoreSubWnd"},
    {153, "UIItemStoreFindWnd"},
    {155, "UIEscOptionWnd"},
    {156, "UIHotKeyWnd"},
    {159, "UIQuikSlotWnd"},
    {160, "UIItemShopWnd2"},
    {161, "UIItemSellWnd2"},
    {163, "UIMixAcceptWnd"},
    {164, "UISeekPartyWnd"},
    {168, "UISeekPartyMBWnd"},
    {169, "UISeekPartyListWnd"},
    {170, "UIJobListWnd"},
    {173, "UIPartyBookingHelpWnd"},
    {174, "UIMerchantShopMakeWnd"},
    {175, "UIMerchantMirrorItemWnd"},
    {176, "UIMerchantItemMyShopWnd"},
    {177, "UIMerchantItemShopWnd"},
    {178, "UIMerchantItemPurchaseWnd"},
    {179, "UIMerchantMirrorItemWnd"},
    {181, "UISerachStoreInfoWnd"},
    {182, "UIButtonsOfBasicWnd"},
    {184, "UIpCoinWnd"},
    {190, "UIpCoin_CallWnd"},
};

// Ids the table lists that make no window of their own, and why.
struct NoClass {
    int id;
    // Shown as the trace of a failure; the test chooses its expectations by id, not by this text.
    const char* why;
};
// Together with kListed and kUnlisted this splits the ids 0 to 191 without gap or overlap, so an
// id given a class moves from one list to another rather than being added twice.
const NoClass kNoClass[] = {
    {59, "the guild window is the page of the saved tab (60 .. 66), registered again under 59"},
    {69, "the messenger tab opens the messenger window (34) and answers null"},
    {157, "described by the script, but no class is made for it"},
    {158, "described by the script, but no class is made for it"},
    {165, "described by the script, but no class is made for it"},
    {166, "described by the script, but no class is made for it"},
    {167, "described by the script, but no class is made for it"},
    {183, "described by the script, but no class is made for it"},
    {191, "described by the script, but no class is made for it"},
};

// Listed windows whose class is not built yet: the class made instead (empty: none),
// and why. The list only shrinks: a window built as listed fails here until its row
// leaves.
struct Pending {
    int id;
    // Compared with a std::string, so a row that expects no window holds "" and not a null
    // pointer.
    const char* madeInstead;
    const char* why;
};
// A vector, because a plain array cannot be declared with an empty initializer list.
const std::vector<Pending> kPending = {};

// Null means the id is held to its kListed row. A non-null result points into kPending, which is
// constant and lives as long as the program; with two rows for one id the first is used.
const Pending* FindPending(int id) {
    for (const Pending& p : kPending)
        if (p.id == id) return &p;
    return nullptr;
}

// Ids without a row in the table: nothing is made for them.
const int kUnlisted[] = {54,  67,  71,  83,  89,  92,  96,  97,  98,  102, 108, 115, 123, 124, 136,
                         141, 142, 144, 145, 154, 162, 171, 172, 180, 185, 186, 187, 188, 189};

// The reference matters: typeid on a polymorphic object gives the class it was made as, not
// UIWindow. The caller must rule out null first.
std::string ClassName(UIWindow& w) {
    int status = 0;
    // Given no buffer, __cxa_demangle allocates the result with malloc, so the pointer is released
    // by free and not by delete. With the Itanium naming, "9UIWaitWnd" becomes "UIWaitWnd".
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status),
                                                std::free);
    // When demangling fails the raw name is returned, so the comparison fails with something
    // readable. The text is copied before the buffer is freed.
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(w).name());
}

class FactoryClasses : public tol::test::FactoryWindowTest {
protected:
    void SetUp() override {
        FactoryWindowTest::SetUp();
        // Saved before the assignment below; the other way round the guard would keep "Dungeon" as
        // the value to put back.
        m_restore.Save(g_session.m_memorialDunName);
        // The window refused without its dungeon.
        g_session.m_memorialDunName = "Dungeon";
    }
    // This member and the folder are built before SetUp and destroyed after TearDown, so they
    // outlast the windows a test makes.
    tol::test::ScreenSize m_screen{800, 600};
    // The notice window keeps its copies of the notice in the game folder: a folder of
    // the test's own, not the folder the test runs in.
    tol::test::GameFolder m_folder;
};

TEST_F(FactoryClasses, EveryListedIdMakesAWindowOfItsClass) {
    for (const ListedWindow& listed : kListed) {
        SCOPED_TRACE(listed.id);
        UIWindow* w = g_windowMgr.MakeWindow(listed.id);
        if (const Pending* pending = FindPending(listed.id)) {
            // A null window counts as the empty string, so one comparison covers both "another
            // class" and "nothing made".
            EXPECT_EQ(w ? ClassName(*w) : std::string(), pending->madeInstead)
                << "window " << listed.id << " (" << listed.className << ", pending: " << pending->why
                << ") changed: when it is built, its row leaves the pending list";
        } else if (!w) {
            // Not a fatal failure: the loop goes on, the manager is still emptied below, and one
            // run reports the other broken ids too.
            ADD_FAILURE() << "window " << listed.id << " (" << listed.className << ") made nothing";
        } else {
            EXPECT_EQ(ClassName(*w), listed.className) << "window " << listed.id;
            // The class alone cannot tell apart ids that share one, such as 130 and 131.
            EXPECT_EQ(w->m_id, listed.id);
        }
        // Each id alone: the toggles and the windows that refuse while another is open
        // meet an empty manager.
        g_windowMgr.RemoveAllWindows();
    }
}

// A listed window that no class makes is one line on stderr, so a run shows what it
// asked for in vain (the e2e runs fail on that line).
TEST_F(FactoryClasses, AListedIdThatMakesNothingSaysSoOnStderr) {
    m_restore.Save(GetUIWindowSeam().newWindow);
    // Stands in for the factory that the fixture's wiring put here. The return type is spelled out
    // because a lambda returning nullptr would otherwise have the type nullptr_t.
    GetUIWindowSeam().newWindow = [](int) -> UIWindow* { return nullptr; };
    // Capture starts after the set-up, so output from the wiring cannot disturb the exact
    // comparison below.
    testing::internal::CaptureStderr();
    // 35 has a row in kListed, so the null comes from the replaced seam and not from an unknown
    // id.
    EXPECT_EQ(g_windowMgr.MakeWindow(35), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "MakeWindow: window 35 is listed but made no window\n");
}

TEST_F(FactoryClasses, TheIdsWithoutAClassOfTheirOwnMakeNoneOfTheirOwn) {
    for (const NoClass& none : kNoClass) {
        SCOPED_TRACE(none.why);
        UIWindow* w = g_windowMgr.MakeWindow(none.id);
        if (none.id == WID_GUILDWND) {
            // Fatal, because the window is dereferenced below; TearDown still runs and clears the
            // manager.
            ASSERT_NE(w, nullptr);
            // The saved tab counts from the first guild page: tab 0 gives 60,
            // UIGuildInfoManageWnd, and tab 3 gives 63, UIGuildSkillWnd.
            const int page = WID_GUILDINFOMANAGEWND + g_windowMgr.m_rectInfo.guild.tab;
            for (const ListedWindow& listed : kListed) {
                if (listed.id == page) {
                    EXPECT_EQ(ClassName(*w), listed.className);
                }
            }
            // The page must be found under the guild id as well, and be the same object that was
            // returned.
            EXPECT_EQ(g_windowMgr.GetWindow(WID_GUILDWND), w);
        } else if (none.id == WID_MESSENGERGROUPTAB) {
            EXPECT_EQ(w, nullptr);
            // Null is no failure for this id: the messenger window appears in the manager as a
            // side effect, and is looked up there.
            EXPECT_NE(g_windowMgr.GetWindow(WID_MESSENGERGROUPWND), nullptr);
        } else {
            EXPECT_EQ(w, nullptr) << none.id;
        }
        // Ids 59 and 69 leave a window behind, which must not be there when the next id is asked
        // for.
        g_windowMgr.RemoveAllWindows();
    }
    for (int id : kUnlisted) EXPECT_EQ(g_windowMgr.MakeWindow(id), nullptr) << id;
}

}  // namespace
