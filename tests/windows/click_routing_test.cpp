// Clicks on the rows and controls of the dialog windows, delivered as the mouse gives
// them (screen points, one frame per device state) through the window manager's own
// routing, to each window placed well away from the screen's corner. Each case names
// the window, the gesture and the point in the window, and what the window did: the
// mode message it posted, the window it opened or closed, a drag started.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/mode_msg.h"
#include "game/cmd_on_off.h"
#include "net/packet_key_seed.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/mouse_harness.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "tests/windows/window_game_mode.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/control_links.h"
#include "ui/controls/list_box.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/item_base_wnd.h"
#include "windows/item_drop_cnt_wnd.h"
#include "windows/shop_wnds.h"
#include "windows/npc_dialog_wnds.h"
#include "windows/quest_wnd.h"
#include "windows/select_server_wnd.h"
#include "wiring.h"

namespace {

using tol::test::MouseHarness;
using tol::test::WindowGameMode;

// Where each window is put before it is clicked: far from (0, 0), so that a window
// point and a screen point never agree.
constexpr int kPlaceX = 137;
constexpr int kPlaceY = 211;

enum class Gesture { Press, Click, DoubleClick, RightClick, Drop };

const char* GestureName(Gesture g) {
    switch (g) {
    case Gesture::Press: return "press";
    case Gesture::Click: return "click";
    case Gesture::DoubleClick: return "double click";
    case Gesture::RightClick: return "right click";
    case Gesture::Drop: return "drop";
    }
    return "?";
}

// What a case looks at afterwards, in words the table writes out.
std::string Sent(int msg, intptr_t a = 0, intptr_t b = 0) {
    return "mode " + std::to_string(msg) + " " + std::to_string(a) + " " + std::to_string(b) + "; ";
}
std::string Requests(const WindowGameMode& mode) {
    std::string out;
    for (const WindowGameMode::Msg& m : mode.Requests()) out += Sent(m.msg, m.a, m.b);
    return out;
}
std::string Open(int id) { return g_windowMgr.GetWindow(id) ? "open" : "closed"; }
std::string Drag(int id) {
    UIWindow* w = g_windowMgr.GetWindow(id);
    return w && g_windowMgr.GetCapture() == w ? "drag" : "no drag";
}

ITEM_INFO Held(int index, int itemId) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemName(itemId);
    item.m_num = 1;
    item.m_isIdentified = 1;
    return item;
}

struct ClickCase {
    const char* name;
    int id;
    // Fills the window (and what it reads) before it is placed.
    std::function<void(UIWindow&)> fill;
    Gesture gesture;
    int x, y;  // in the window
    std::function<std::string(WindowGameMode&, int id)> observe;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const ClickCase& c) { return os << c.name; }

// A list of five held items (inventory indexes 11..15) in a selection window.
void FiveItems(UIWindow& w) {
    w.SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
    for (int i = 1; i <= 5; ++i) w.SendMsg(nullptr, UM_ADDENTRY, 0, 10 + i, 0, 0);
}
void FiveArrows(UIWindow& w) {
    static const uint16_t ids[] = {1750, 1751, 1752, 1753, 1754};
    w.SendMsg(nullptr, UM_SETINFO, 2, 0, 0, 0);
    for (const uint16_t& id : ids) w.SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(&id), 0, 0, 0);
}
void ThreeSpells(UIWindow& w) {
    for (int skill : {19, 20, 21}) w.SendMsg(nullptr, UM_ADDENTRY, skill, 0, 0, 0);
}
void ThreeChoices(UIWindow& w) {
    for (const char* text : {"Yes", "No", "Maybe"})
        w.SendMsg(nullptr, UM_ADDCHOICE, reinterpret_cast<intptr_t>(text), 0, 0, 0);
    w.SendMsg(nullptr, UM_SETNAID, 5000, 0, 0, 0);
}
void ABSepC(UIWindow& w) {
    for (const char* text : {"A", "B"}) w.SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(text), 0, 0, 0);
    w.SendMsg(nullptr, UM_ADDSEPARATOR, 0, 0, 0, 0);
    w.SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>("C"), 0, 0, 0);
    w.SendMsg(nullptr, UM_FITMENU, 0, 0, 0, 0);
}
// Three goods of the cash shop (the shop empties its list when it opens).
void CashGoods(UIWindow& w) {
    for (int i = 0; i < 3; ++i) g_session.m_shopItemList.push_back(Held(-1, 5000 + i));
    w.SendMsg(nullptr, UM_SETCASHITEMLIST, 0, 0, 0, 0);
}
// Three quests under way (700 to 702).
void ThreeQuests(UIWindow& w) {
    g_session.m_questList.clear();
    for (int id : {700, 701, 702}) {
        QUEST_INFO quest;
        quest.m_questId = id;
        quest.m_active = 1;
        g_session.m_questList.push_back(quest);
    }
    w.SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
}
void Nothing(UIWindow&) {}

// The item lists of the inventory, the shops, the cart and the storage: three entries
// of a session list, shown by the window's refresh.
void Refresh(UIWindow& w) { w.SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0); }
void ThreeGoods(std::list<ITEM_INFO>& list, int firstIndex) {
    list.clear();
    for (int i = 0; i < 3; ++i) list.push_back(Held(firstIndex < 0 ? -1 : firstIndex + i, 1201 + i));
}
auto ShopGoods = [](int sell) {
    return [sell](UIWindow& w) {
        ThreeGoods(g_session.m_shopItemList, sell ? 11 : -1);
        w.SendMsg(nullptr, UM_SETSHOPMODE, sell, 0, 0, 0);
        Refresh(w);
    };
};
auto ListOf = [](std::list<ITEM_INFO> CSession::*list, int firstIndex) {
    return [list, firstIndex](UIWindow& w) {
        ThreeGoods(g_session.*list, firstIndex);
        Refresh(w);
    };
};
// The amount dialog over five dragged potions, with 3 typed.
void ThreeOfFive(UIWindow& w) {
    ITEM_INFO potions = Held(11, 1201);
    potions.m_num = 5;
    if (CGameMode* mode = CurrentGameMode()) mode->SetDragItem(DRAG_INVENTORY, potions, 5, -1);
    w.SetShow(1);
    if (auto* dialog = dynamic_cast<UIItemDropCntWnd*>(&w)) dialog->m_countEdit->SetText("3");
}
void AllGuildRights(UIWindow&) { g_guildInfo.m_menuFlags = -1; }

auto Mode = [](WindowGameMode& mode, int) { return Requests(mode); };
auto DragState = [](WindowGameMode&, int id) { return Drag(id); };
auto OpenState = [](WindowGameMode&, int id) { return Open(id); };
auto ModeAndOpen = [](WindowGameMode& mode, int id) { return Requests(mode) + Open(id); };
auto DragSource = [](WindowGameMode& mode, int) { return std::to_string(mode.GetDragInfo().source); };
auto Described = [](WindowGameMode&, int) { return Open(WID_ITEMCOLLECTIONWND); };
// The first request of one mode message, or nothing.
auto FirstOf = [](int msg) {
    return [msg](WindowGameMode& mode, int) {
        for (const WindowGameMode::Msg& m : mode.Requests())
            if (m.msg == msg) return Sent(m.msg, m.a);
        return std::string();
    };
};
auto Opened = [](int other) { return [other](WindowGameMode&, int) { return Open(other); }; };

// The selection lists: rows 32 high from y 34, a title bar 17 high.
constexpr int kRowX = 60;
constexpr int kSecondRowY = 34 + 32 + 16;

const std::vector<ClickCase> kCases = {
    // The item and skill selection lists (appraisal, card, pet egg, making, spells).
    {"AppraisalTitleBarDrags", WID_ITEMIDENTIFYWND, FiveItems, Gesture::Press, 60, 8, DragState, "drag"},
    {"AppraisalRowPressSelectsWithoutDrag", WID_ITEMIDENTIFYWND, FiveItems, Gesture::Press, kRowX, kSecondRowY,
     DragState, "no drag"},
    {"AppraisalRowDoubleClickAnswers", WID_ITEMIDENTIFYWND, FiveItems, Gesture::DoubleClick, kRowX, kSecondRowY,
     ModeAndOpen, Sent(MM_REQ_IDENTIFY, 12) + "closed"},
    {"CardRowDoubleClickAnswers", WID_ITEMCOMPOSITIONWND, FiveItems, Gesture::DoubleClick, kRowX, 34 + 5, Mode,
     Sent(MM_REQ_INSERT_CARD, 11, 0)},
    {"PetEggRowDoubleClickAnswers", WID_PETEGGLISTWND, FiveItems, Gesture::DoubleClick, kRowX, 34 + 64 + 5, Mode,
     Sent(MM_SELECT_EGG, 13)},
    {"MakingRowDoubleClickAnswers", WID_MAKINGARROWLISTWND, FiveArrows, Gesture::DoubleClick, kRowX, kSecondRowY, Mode,
     Sent(MM_REQ_MAKE_ARROW, 1751)},
    {"SpellRowDoubleClickAnswers", WID_SPELLLISTWND, ThreeSpells, Gesture::DoubleClick, kRowX, kSecondRowY, Mode,
     Sent(MM_SELECT_SPELL, 20)},
    // The trade window: a right click on an offered item describes it.
    {"TradeRowRightClickDescribes", WID_EXCHANGEWND, Nothing, Gesture::RightClick, 100, 30,
     [](WindowGameMode&, int) { return Open(WID_ITEMCOLLECTIONWND); }, "open"},
    // The cash shop: a press on a good starts dragging it; a drop on the cart side asks the amount.
    {"CashShopGoodPressDrags", WID_PCOINWND, CashGoods, Gesture::Press, 100, 60,
     [](WindowGameMode& mode, int) { return std::to_string(mode.GetDragInfo().source); }, std::to_string(DRAG_STORAGE)},
    {"CashShopDropOnCartAsksTheAmount", WID_PCOINWND, CashGoods, Gesture::Drop, 450, 100,
     [](WindowGameMode&, int) {
         UIWindow* amount = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND);
         return std::string(amount && amount->m_show ? "shown" : "hidden");
     },
     "shown"},
    // The server list: a double click on a line chooses it.
    {"ServerListLineDoubleClickChooses", WID_SELECTSERVERWND,
     [](UIWindow& w) {
         auto& list = dynamic_cast<UISelectServerWnd&>(w);
         for (const char* name : {"Alpha", "Beta", "Gamma"}) list.AddLine(name, "");
         list.SendMsg(nullptr, UM_INIT, MM_SELECT_LOGINSERVER, 0, 0, 0);
     },
     Gesture::DoubleClick, 12 + 20, 22 + 16 + 4, Mode, Sent(MM_SELECT_LOGINSERVER, 1)},
    // The quest list: a press on a quest (rows 40 high from y 20) selects it, a double
    // click opens its details.
    {"QuestRowPressSelects", WID_QUESTWND, ThreeQuests, Gesture::Press, 60, 20 + 40 + 10,
     [](WindowGameMode&, int id) {
         auto* quests = dynamic_cast<UIQuestWnd*>(g_windowMgr.GetWindow(id));
         return quests ? std::to_string(quests->m_selectedQuest) : std::string("none");
     },
     "701"},
    {"QuestRowDoubleClickOpensTheDetails", WID_QUESTWND, ThreeQuests, Gesture::DoubleClick, 60, 20 + 80 + 10,
     [](WindowGameMode&, int) { return Open(WID_QUESTDETAILWND); }, "open"},
    // The NPC menu: a double click on a line answers its 1-based number.
    {"NpcMenuLineDoubleClickAnswers", WID_CHOOSEWND, ThreeChoices, Gesture::DoubleClick, 40, 26 + 18 + 4, ModeAndOpen,
     Sent(MM_NPC_CHOOSE, 2, 5000) + "closed"},
    {"NpcMenuTitleBarDrags", WID_CHOOSEWND, ThreeChoices, Gesture::Press, 40, 8, DragState, "drag"},
    // The pop-up menu: a release on the third entry reports 2 to the game mode.
    {"PopupMenuReleaseOnEntryReports", WID_MENUWND, ABSepC, Gesture::Click, 5, 7 * 5 + 3, ModeAndOpen,
     Sent(MM_MENUCOMMAND, 2) + "closed"},
    {"PopupMenuReleaseOnSeparatorStays", WID_MENUWND, ABSepC, Gesture::Click, 5, 7 * 4 + 3, ModeAndOpen, "open"},
    // The cart looks: a click on the second look sends it; only the title bar drags.
    {"CartLookClickSendsIt", WID_SELECTCARTWND, Nothing, Gesture::Click, 11 + 70 + 35, 28 + 35, ModeAndOpen,
     Sent(MM_SELECT_CART, 2) + "closed"},
    // The item-obtained notice takes no clicks: one on it reaches the window below.
    {"ObtainNoticePassesTheClickOn", WID_SELECTCARTWND,
     [](UIWindow&) {
         if (UIWindow* notice = g_windowMgr.MakeWindow(WID_NOTIFYITEMOBTAINWND))
             notice->Move(kPlaceX + 11 + 70, kPlaceY + 28);
     },
     Gesture::Click, 11 + 70 + 35, 28 + 10, ModeAndOpen, Sent(MM_SELECT_CART, 2) + "closed"},
    {"CartTitleBarDrags", WID_SELECTCARTWND, Nothing, Gesture::Press, 300, 8, DragState, "drag"},
    {"CartBodyPressDoesNotDrag", WID_SELECTCARTWND, Nothing, Gesture::Press, 300, 80, DragState, "no drag"},
    // The taming machine: a press anywhere tries the capture of its target.
    {"TamingPressTriesTheCapture", WID_PETTAMINGDECEIVEWND,
     [](UIWindow& w) { w.SendMsg(nullptr, UM_INIT, 0, 4321, 0, 0); }, Gesture::Press, 98, 128, Mode,
     Sent(MM_REQ_TAMING, 4321)},
    // The say dialog: the next button answers the NPC.
    {"SayDialogNextButtonAnswers", WID_SAYDIALOGWND,
     [](UIWindow& w) {
         w.SendMsg(nullptr, UM_ADDNPCTEXT, reinterpret_cast<intptr_t>("Hello"), 7000, 0, 0);
         w.SendMsg(nullptr, UM_SHOWNEXTBTN, 0, 0, 0, 0);
     },
     Gesture::Click, 280 - 4 - 40 + 5, 180 - 24 + 5, Mode, Sent(MM_NPC_NEXT, 7000, UISayDialogWnd::ID_NEXT)},
    // The tool-tip box and the monster card close with their OK button.
    {"ToolTipOkCloses", WID_TOOLTIPWND, Nothing, Gesture::Click, 200 - 91 + 5, 120 - 24 + 5, OpenState, "closed"},
    {"MonsterCardOkCloses", WID_MONSTERINFOWND, Nothing, Gesture::Click, 400 - 46 + 5, 200 - 24 + 5, OpenState,
     "closed"},
    // The graphics options: the skin box opens the skin list; "attack" switches snapping.
    {"GraphicsSkinBoxOpensTheList", WID_DETAILLEVELWND, Nothing, Gesture::Click, 58 + 20, 97 + 5,
     [](WindowGameMode&, int) { return Open(WID_COMBOBOXWND); }, "open"},
    {"GraphicsAttackBoxSwitchesSnapping", WID_DETAILLEVELWND, Nothing, Gesture::Click, 60 + 5, 125 + 5,
     [](WindowGameMode&, int) { return std::to_string(g_session.m_monsterSnapOn_NoSkill); }, "1"},
    // Windows that drag only by their title bar: a press below it moves nothing.
    {"BookTitleBarDrags", WID_BOOKWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"BookPageDoesNotDrag", WID_BOOKWND, Nothing, Gesture::Press, 60, 60, DragState, "no drag"},
    {"PartyOptionsTitleBarDrags", WID_PARTYSETTINGWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"PartyOptionsBodyDoesNotDrag", WID_PARTYSETTINGWND, Nothing, Gesture::Press, 5, 40, DragState, "no drag"},
    {"EmotionListTitleBarDrags", WID_EMOTIONLISTWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"EmotionListBodyDoesNotDrag", WID_EMOTIONLISTWND, Nothing, Gesture::Press, 60, 40, DragState, "no drag"},
    {"EmotionShortcutsTitleBarDrags", WID_EMOTIONWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"EmotionShortcutsBodyDoesNotDrag", WID_EMOTIONWND, Nothing, Gesture::Press, 5, 40, DragState, "no drag"},
    {"CommandListTitleBarDrags", WID_COMMANDLISTWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"CommandListBodyDoesNotDrag", WID_COMMANDLISTWND, Nothing, Gesture::Press, 60, 40, DragState, "no drag"},
    // The command list: a press on a switch sends its command (two to a row, 20 high).
    {"CommandListPressSendsTheSwitch", WID_COMMANDLISTWND,
     [](UIWindow& w) {
         g_cmdOnOffList.clear();
         for (int code : {301, 302, 303, 304}) g_cmdOnOffList.push_back({"/switch", code, nullptr});
         w.SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
     },
     Gesture::Press, 20, 17 + 20 + 10, Mode, Sent(MM_CHATCOMMAND, 303)},
    {"MailTitleBarDrags", WID_MAILLISTWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"MailBodyDoesNotDrag", WID_MAILLISTWND, Nothing, Gesture::Press, 10, 150, DragState, "no drag"},
    {"MailWritingTabOpensTheForm", WID_MAILLISTWND, [](UIWindow&) { g_serviceType = 1; }, Gesture::Press, 10, 100, Mode,
     Sent(MM_REQ_MAIL_ITEM_RESET, 0)},
    // The notice buttons open what they announce; the zoom buttons step the mini-map.
    {"LevelUpNoticeOpensTheEquipment", WID_NOTIFYLEVELUPWND, Nothing, Gesture::Click, 20, 20,
     [](WindowGameMode&, int id) { return Open(WID_EQUIPWND) + " " + Open(id); }, "open closed"},
    {"QuestNoticeOpensTheQuests", WID_NOTIFYQUESTWND, Nothing, Gesture::Click, 20, 20,
     [](WindowGameMode&, int id) { return Open(WID_QUESTWND) + " " + Open(id); }, "open closed"},
    {"MinimapZoomIn", WID_MINIMAPZOOMWND, [](UIWindow&) { g_windowMgr.m_minimapZoom = 1.5f; }, Gesture::Click, 5, 5,
     [](WindowGameMode&, int) { return std::to_string(g_windowMgr.m_minimapZoom); }, "2.000000"},
    {"MinimapZoomOut", WID_MINIMAPZOOMWND, [](UIWindow&) { g_windowMgr.m_minimapZoom = 2.0f; }, Gesture::Click, 5, 17,
     [](WindowGameMode&, int) { return std::to_string(g_windowMgr.m_minimapZoom); }, "1.500000"},
    // The companion cards: the skill button opens the companion's skill list.
    {"HomunculusSkillButtonOpensItsSkills", WID_HOMUNINFOWND, Nothing, Gesture::Click, 232 + 5, 44 + 5,
     [](WindowGameMode&, int) { return Open(WID_HOMUNSKILLLISTWND); }, "open"},
    {"MercenarySkillButtonOpensItsSkills", WID_MERINFOWND, Nothing, Gesture::Click, 232 + 5, 44 + 5,
     [](WindowGameMode&, int) { return Open(WID_MERSKILLLISTWND); }, "open"},
    // The pet card: the command box opens the command list.
    {"PetCommandBoxOpensTheList", WID_PETINFOWND, Nothing, Gesture::Click, 150 + 20, 44 + 5,
     [](WindowGameMode&, int) { return Open(WID_COMBOBOXWND); }, "open"},
    // The inventory: a press on an item cell (from (40, 17)) picks it up, a right click
    // describes it.
    {"InventoryItemPressDrags", WID_ITEMWND, ListOf(&CSession::m_inventoryList, 11), Gesture::Press, 50, 30,
     DragSource, std::to_string(DRAG_INVENTORY)},
    {"InventoryItemRightClickDescribes", WID_ITEMWND, ListOf(&CSession::m_inventoryList, 11), Gesture::RightClick, 50,
     30, Described, "open"},
    // The NPC shop: goods picked up by their icon; a click on a row's name describes it;
    // the cancel buttons (40 x 20 at (w - 61, h - 24) of the 280 x 152 lists) close it.
    {"ShopGoodsPressDrags", WID_ITEMSHOPWND, ShopGoods(0), Gesture::Press, 50, 30, DragSource,
     std::to_string(DRAG_SHOPGOODS)},
    {"ShopGoodsRowNameDescribes", WID_ITEMSHOPWND, ShopGoods(0), Gesture::Press, 150, 30, Described, "open"},
    {"ShopSellableItemRightClickDescribes", WID_ITEMSHOPWND, ShopGoods(1), Gesture::RightClick, 50, 30 + 32,
     Described, "open"},
    {"ShopPurchaseCancelCloses", WID_ITEMPURCHASEWND, Nothing, Gesture::Click, 219 + 5, 128 + 5, ModeAndOpen,
     Sent(MM_CLOSE_SHOPWINDOWS) + "closed"},
    {"ShopSaleCancelCloses", WID_ITEMSELLWND, Nothing, Gesture::Click, 219 + 5, 128 + 5, ModeAndOpen,
     Sent(MM_CLOSE_SHOPWINDOWS) + "closed"},
    {"ShopPurchaseItemPressDrags", WID_ITEMPURCHASEWND, ListOf(&CSession::m_purchaseList, -1), Gesture::Press, 50, 30,
     DragSource, std::to_string(DRAG_PURCHASE)},
    {"ShopSaleItemPressDrags", WID_ITEMSELLWND, ListOf(&CSession::m_sellList, 11), Gesture::Press, 50, 30, DragSource,
     std::to_string(DRAG_SELL)},
    // The conversion NPC's lists.
    {"ConversionItemPressDrags", WID_ITEMSHOPWND2, ShopGoods(1), Gesture::Press, 50, 30, DragSource,
     std::to_string(DRAG_SHOPGOODS)},
    {"ConversionCancelAnswersTheNpc", WID_ITEMSELLWND2,
     [](UIWindow& w) { w.SendMsg(nullptr, UM_REFRESHITEM, 4242, 0, 0, 0); }, Gesture::Click, 219 + 5, 128 + 5,
     ModeAndOpen, Sent(MM_REQ_SELL_MIX_CANCEL, 4242) + "closed"},
    // The amount dialog (182 x 46): OK drops the typed amount on the ground.
    {"AmountOkDropsTheTypedAmount", WID_ITEMDROPCNTWND, ThreeOfFive, Gesture::Click, 182 - 55 + 5, 46 - 32 + 5,
     FirstOf(MM_DROPAMOUNT), Sent(MM_DROPAMOUNT, 3)},
    // The cart, the shop set-ups and their mirrors, another player's shops and the
    // player's own.
    {"CartItemRightClickDescribes", WID_MERCHANTITEMWND, ListOf(&CSession::m_cartList, 2), Gesture::RightClick, 50, 30,
     Described, "open"},
    {"CartItemPressDrags", WID_MERCHANTITEMWND, ListOf(&CSession::m_cartList, 2), Gesture::Press, 50, 30, DragSource,
     std::to_string(DRAG_CART)},
    {"VendingSetupCancelCloses", WID_MERCHANTSHOPMAKEWND, Nothing, Gesture::Click, 280 - 46 + 5, 220 - 24 + 5,
     OpenState, "closed"},
    {"VendingMirrorItemPressDrags", WID_MERCHANTMIRRORITEMWND, ListOf(&CSession::m_shopSourceList, 2), Gesture::Press,
     50, 30, DragSource, std::to_string(DRAG_VENDMIRROR)},
    {"VendorShopItemPressDrags", WID_MERCHANTITEMSHOPWND, ListOf(&CSession::m_vendorItemList, 2), Gesture::Press, 50,
     30, DragSource, std::to_string(DRAG_VENDOR)},
    // A click on a row's name right of the icon describes the entry and picks it up.
    {"VendorShopRowNameDragsToo", WID_MERCHANTITEMSHOPWND, ListOf(&CSession::m_vendorItemList, 2), Gesture::Press, 150,
     30, DragSource, std::to_string(DRAG_VENDOR)},
    {"VendorPurchaseCancelCloses", WID_MERCHANTITEMPURCHASEWND, Nothing, Gesture::Click, 219 + 5, 128 + 5, OpenState,
     "closed"},
    {"OwnVendingShopCloseButtonCloses", WID_MERCHANTITEMMYSHOPWND, Nothing, Gesture::Click, 219 + 5, 96 + 5,
     OpenState, "closed"},
    {"BuyingStoreSetupCancelCloses", WID_BUYINGSTOREMAKEWND, Nothing, Gesture::Click, 330 - 46 + 5, 249 - 24 + 5,
     OpenState, "closed"},
    {"BuyingStoreMirrorItemRightClickDescribes", WID_BUYINGSTOREMIRRORITEMWND, ListOf(&CSession::m_shopSourceList, 2),
     Gesture::RightClick, 50, 30, Described, "open"},
    {"OwnBuyingStoreCloseButtonCloses", WID_BUYINGSTOREITEMMYSHOPWND, Nothing, Gesture::Click, 219 + 5, 96 + 5,
     OpenState, "closed"},
    {"BuyingStoreTitleBarDrags", WID_BUYINGSTOREITEMSHOPWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"BuyingStoreSaleCancelCloses", WID_BUYINGSTOREITEMSELLWND, Nothing, Gesture::Click, 219 + 5, 128 + 5, OpenState,
     "closed"},
    {"BuyingStoreSaleMirrorItemPressDrags", WID_BUYINGSTOREMIRRORSELLLISTWND, ListOf(&CSession::m_shopSourceList, 2),
     Gesture::Press, 50, 30, DragSource, std::to_string(DRAG_BUYSELLMIRROR)},
    // The guild window: a tab (66 wide from x 0, y 17 to 41) opens its page; x 396 and
    // beyond is no tab.
    {"GuildInfoTabOpensTheMembers", WID_GUILDINFOMANAGEWND, AllGuildRights, Gesture::Press, 66 + 20, 25,
     Opened(WID_GUILDMEMBERMANAGEWND), "open"},
    {"GuildMembersTabOpensThePositions", WID_GUILDMEMBERMANAGEWND, AllGuildRights, Gesture::Press, 132 + 20, 25,
     Opened(WID_GUILDPOSITIONMANAGEWND), "open"},
    {"GuildPositionsTabOpensTheSkills", WID_GUILDPOSITIONMANAGEWND, AllGuildRights, Gesture::Press, 198 + 20, 25,
     Opened(WID_GUILDSKILLWND), "open"},
    {"GuildSkillsTabOpensTheBanished", WID_GUILDSKILLWND, AllGuildRights, Gesture::Press, 264 + 20, 25,
     Opened(WID_GUILDBANISHEDMEMBERWND), "open"},
    {"GuildBanishedTabOpensTheNotice", WID_GUILDBANISHEDMEMBERWND, AllGuildRights, Gesture::Press, 330 + 20, 25,
     Opened(WID_GUILDNOTICEWND), "open"},
    {"GuildNoticeTabOpensTheInformation", WID_GUILDNOTICEWND, AllGuildRights, Gesture::Press, 20, 25,
     Opened(WID_GUILDINFOMANAGEWND), "open"},
    {"GuildListTabOpensTheInformation", WID_GUILDTOTALINFOWND, AllGuildRights, Gesture::Press, 20, 25,
     Opened(WID_GUILDINFOMANAGEWND), "open"},
    {"GuildStripPastTheTabsOpensNothing", WID_GUILDINFOMANAGEWND, AllGuildRights, Gesture::Press, 398, 25,
     Opened(WID_GUILDTOTALINFOWND), "closed"},
    // The storage, its pages and its search: the title bar drags.
    {"StorageItemRightClickDescribes", WID_ITEMSTOREWND, ListOf(&CSession::m_storageList, 2), Gesture::RightClick, 50,
     30, Described, "open"},
    {"StorageItemPressDrags", WID_ITEMSTOREWND, ListOf(&CSession::m_storageList, 2), Gesture::Press, 50, 30, DragSource,
     std::to_string(DRAG_STORAGE)},
    {"StorageTitleBarDrags", WID_ITEMSTOREWND, ListOf(&CSession::m_storageList, 2), Gesture::Press, 60, 8, DragState,
     "drag"},
    {"StoragePageTitleBarDrags", WID_ITEMSTORESUBWND0, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"StorageSearchTitleBarDrags", WID_ITEMSTOREFINDWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    // The making, repair and refine lists (280 x 150): cancel answers the server.
    {"RepairCancelAnswers", WID_ITEMREPAIRWND, Nothing, Gesture::Click, 280 - 46 + 5, 150 - 24 + 5, ModeAndOpen,
     Sent(MM_REQ_REPAIR, -1) + "closed"},
    {"RefineCancelAnswers", WID_WEAPONREFINEWND, Nothing, Gesture::Click, 280 - 46 + 5, 150 - 24 + 5, ModeAndOpen,
     Sent(MM_REQ_REFINE, -1) + "closed"},
    {"MakingListCancelCloses", WID_MAKETARGETLISTWND, Nothing, Gesture::Click, 280 - 46 + 5, 150 - 24 + 5, OpenState,
     "closed"},
    {"MakingMaterialsCancelAnswers", WID_MAKETARGETPROCESSWND, Nothing, Gesture::Click, 280 - 46 + 5, 150 - 24 + 5,
     [](WindowGameMode& mode, int) {
         for (const WindowGameMode::Msg& m : mode.Requests())
             if (m.msg == MM_REQ_MAKE_ITEM) return "made " + std::to_string(m.a);
         return std::string("nothing");
     },
     "made 0"},
    {"MakingResultOkCloses", WID_MAKETARGETRESULTWND, Nothing, Gesture::Click, 280 - 91 + 5, 120 - 24 + 5, OpenState,
     "closed"},
};

class ClickRouting : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override {
        m_restore.Save(GetUIWindowSeam(), GetUINetSeam(), GetSessionWindowSeam(), GetUISessionSeam(),
                       g_windowMgr.m_rectInfo, g_windowMgr.m_snapRects, g_windowMgr.m_uiWidth, g_windowMgr.m_uiHeight,
                       g_session.m_inventoryList, g_session.m_shopItemList, g_session.m_baseLevel, g_session.m_petJob,
                       g_session.m_petName, g_session.m_monsterSnapOn_NoSkill, g_npcAnswerTime, g_regPath,
                       g_windowMgr.m_minimapZoom, g_session.m_cartList, g_session.m_storageList,
                       g_session.m_purchaseList, g_session.m_sellList, g_session.m_shopSourceList,
                       g_session.m_vendorItemList, g_guildInfo.m_menuFlags, g_noAskItemCount);
        WireUISeams();
        g_windowMgr.m_snapRects.clear();
        g_windowMgr.m_uiWidth = 800;
        g_windowMgr.m_uiHeight = 600;
        g_regPath = "Software\\tolclient-click-routing-test";
        SeedPacketKey(0, 0, 0);
        GetResMgr()->UnloadAll();
        // The buttons take the size of their pictures.
        for (const char* name :
             {"btn_ok", "btn_cancel", "btn_next", "btn_close", "btn_skill", "btn_buy", "btn_sell", "btn_exchange"})
            for (const char* state : {"", "_a", "_b"}) Picture(std::string(name) + state + ".bmp", 40, 20);
        for (const char* name : {"checkbox_1.bmp", "checkbox_0.bmp"}) Picture(name, 12, 12);
        for (const char* name :
             {"map\\map_plus0.bmp", "map\\map_plus1.bmp", "map\\map_minus0.bmp", "map\\map_minus1.bmp"})
            Picture(name, 12, 12);
        for (const char* name : {"lv_up", "quest"})
            for (const char* state : {"_off.bmp", "_on.bmp"})
                Picture(std::string("basic_interface\\") + name + state, 43, 43);

        g_session.m_inventoryList.clear();
        for (int i = 1; i <= 5; ++i) g_session.m_inventoryList.push_back(Held(10 + i, 1200 + i));
        g_session.ClearDealItems();
        g_session.AddDealItem(Held(2, 1201));
        g_session.m_baseLevel = 70;
        g_session.m_petJob = 1002;
        g_session.m_petName = "Poring";
        g_session.m_monsterSnapOn_NoSkill = 0;
        GetUISessionSeam().hasPet = [] { return g_session.m_petJob != -1; };
        GetUISessionSeam().hasHomun = [] { return g_session.m_hasHomun != 0; };
        GetUISessionSeam().hasMerc = [] { return g_session.m_hasMerc != 0; };
        g_session.m_hasHomun = g_session.m_hasMerc = 1;
        g_session.m_homunJob = 6001;
        g_session.m_mercJob = 6017;
        g_npcAnswerTime = 0;
    }
    void TearDown() override {
        g_session.ClearDealItems();
        g_windowMgr.ReleaseCapture();
        g_snapMgr.Clear();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        GetResMgr()->UnloadAll();
    }

    void Picture(const std::string& name, int width, int height) {
        tol::tools::ArgbImage image{width, height,
                                    std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF000001)};
        std::string host = "data/texture/" + kUIFolder + name;
        for (char& c : host)
            if (c == '\\') c = '/';
        m_game.write(host, tol::tools::WriteBmp24(image));
    }

    tol::test::RestoreGuard m_restore;
    tol::test::ScreenSize m_screen{800, 600};
    tol::test::FakeClock m_clock;
    tol::test::GameFolder m_game;
    tol::test::TempDir m_settings;
    tol::test::ScopedConfigDir m_config{m_settings.path()};
};

TEST_P(ClickRouting, TheWindowDoesWhatTheClickAsks) {
    const ClickCase& c = GetParam();
    tol::test::InGameMode([&](WindowGameMode& mode) {
        UIWindow* w = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(w, nullptr) << "window " << c.id;
        c.fill(*w);
        w->Move(kPlaceX, kPlaceY);
        int sx = 0, sy = 0;
        MouseHarness::ToScreen(*w, 0, 0, sx, sy);
        ASSERT_EQ(sx, kPlaceX);
        ASSERT_EQ(sy, kPlaceY);
        if (c.gesture == Gesture::Drop) {
            // The cash shop's own goods, picked up, let go over the window.
            mode.GetDragInfo().source = DRAG_STORAGE;
        }
        mode.msgs.clear();

        MouseHarness mouse;
        switch (c.gesture) {
        case Gesture::Press: mouse.Press(*w, c.x, c.y); break;
        case Gesture::Click: mouse.Click(*w, c.x, c.y); break;
        case Gesture::DoubleClick: mouse.DoubleClick(*w, c.x, c.y); break;
        case Gesture::RightClick: mouse.RightClick(*w, c.x, c.y); break;
        case Gesture::Drop: {
            DragInfo info;
            info.group = DRAG_STORAGE;
            g_windowMgr.DragAndDrop(kPlaceX + c.x, kPlaceY + c.y, info);
            break;
        }
        }
        // The next frame, with the pointer still: windows closed by the gesture go.
        mouse.Frame(kPlaceX + c.x, kPlaceY + c.y);
        EXPECT_EQ(c.observe(mode, c.id), c.expected)
            << GestureName(c.gesture) << " at (" << c.x << ", " << c.y << ") of window " << c.id;
    });
}

// A list opened by a click, then a click on its line: the owner acts on the line.
using ClickChains = ClickRouting;

TEST_F(ClickChains, APetCommandChosenFromItsListIsSent) {
    tol::test::InGameMode([&](WindowGameMode& mode) {
        UIWindow* pet = g_windowMgr.MakeWindow(WID_PETINFOWND);
        ASSERT_NE(pet, nullptr);
        pet->Move(kPlaceX, kPlaceY);
        MouseHarness mouse;
        mouse.Click(*pet, 150 + 20, 44 + 5);
        UIWindow* list = g_windowMgr.GetWindow(WID_COMBOBOXWND);
        ASSERT_NE(list, nullptr);
        int lx = 0, ly = 0;
        MouseHarness::ToScreen(*list, 0, 0, lx, ly);
        EXPECT_EQ(lx, kPlaceX + 160);
        EXPECT_EQ(ly, kPlaceY + 44);
        mode.msgs.clear();
        // The second line (16 high), "performance".
        mouse.Click(*list, 20, 16 + 4);
        mouse.Frame(0, 0);
        EXPECT_EQ(Requests(mode), Sent(MM_PET_COMMAND, 2));
        EXPECT_EQ(Open(WID_COMBOBOXWND), "closed");
    });
}

// An item dragged off the short-cut bar and let go where no window is: the bar hears
// of it in its own coordinates, so no slot lies under the point and none is set, even
// where the screen point would be a slot's place in the bar.
TEST_F(ClickChains, AShortcutLetGoOffTheBarTakesNoSlot) {
    tol::test::InGameMode([&](WindowGameMode& mode) {
        UIWindow* bar = g_windowMgr.MakeWindow(WID_SHORTCUTWND);
        ASSERT_NE(bar, nullptr);
        bar->Move(kPlaceX + 200, kPlaceY + 250);
        GameDragInfo& drag = mode.GetDragInfo();
        drag.source = 7;
        drag.index = 11;
        drag.owner = 0;
        drag.shortcutTakesDrop = 1;
        mode.msgs.clear();
        // (100, 15) is on no window; in the bar's coordinates it would be its fourth slot.
        ASSERT_EQ(g_windowMgr.GetWindowAt(100, 15), nullptr);
        mode.CGameMode::SendMsg(MM_DROPDRAG, 100, 15, 0);
        EXPECT_EQ(mode.Count(MM_SET_SHORTCUT), 0);
        EXPECT_GE(mode.Count(MM_ENDDRAG), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(DialogWindows, ClickRouting, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

}  // namespace
