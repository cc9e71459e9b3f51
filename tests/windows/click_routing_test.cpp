// Clicks on the rows and controls of the dialog windows, delivered as the mouse gives
// them (screen points, one frame per device state) through the window manager's own
// routing, to each window placed well away from the screen's corner. Each case names
// the window, the gesture and the point in the window, and what the window did: the
// mode message it posted, the window it opened or closed, a drag started.
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/cmd_on_off.h"
#include "game/game_types.h"
#include "net/packet_key_seed.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/mouse_harness.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "tests/windows/login_window_support.h"
#include "tests/windows/window_game_mode.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_base_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/social/messenger_group_wnd.h"
#include "windows/npc/npc_dialog_wnds.h"
#include "windows/quest/quest_wnd.h"
#include "windows/login/select_server_wnd.h"
#include "windows/shops/shop_wnds.h"
#include "windows/login/change_name_wnd.h"
#include "windows/login/sel_char_userver_wnd.h"
#include "windows/social/seek_party_wnds.h"
#include "windows/shops/store_search_wnd.h"
#include "windows/quest/world_map_wnd.h"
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

// A picture of the interface folder, one flat colour, so a button takes its size.
void WritePicture(tol::test::GameFolder& game, const std::string& name, int width, int height) {
    tol::tools::ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF000001)};
    std::string host = "data/texture/" + kUIFolder + name;
    for (char& c : host)
        if (c == '\\') c = '/';
    game.write(host, tol::tools::WriteBmp24(image));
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
// A flag as a case found it before its gesture.
int g_flagBefore = 0;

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
    // The chat, short-cut, messenger, input-method, illustration and menu windows.
    // The chat window opens hidden; the game shows it.
    {"ChatLockIconSwitchesDetaching", WID_NEWCHATWND,
     [](UIWindow& w) {
         g_session.m_canDragWnd = 0;
         w.SetShow(1);
     },
     Gesture::Press, 600 - 20 + 4, 5,
     [](WindowGameMode&, int) { return std::string(g_session.m_canDragWnd ? "free" : "locked"); }, "free"},
    {"ChatBodyPressDrags", WID_NEWCHATWND, [](UIWindow& w) { w.SetShow(1); }, Gesture::Press, 1, 60, DragState,
     "drag"},
    {"KindOptionRowSwitchesItsKind", WID_BATTLEMSGOPTIONWND,
     [](UIWindow& w) {
         g_session.m_chatTabInfos.clear();
         g_session.m_chatTabInfos[0].name = "Tab";
         w.SendMsg(nullptr, UM_COMMAND, 134, 0, 1, 0);
     },
     Gesture::Press, 60, 17 + 20 + 5,
     [](WindowGameMode&, int) { return std::to_string(g_session.m_chatTabInfos.at(0).options[1]); }, "1"},
    {"KindOptionTitleBarDrags", WID_BATTLEMSGOPTIONWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"SubChatMiniLeftButtonSwitchesSt", WID_SUBCHATMINIWND, [](UIWindow&) { g_windowMgr.m_onStSubChat = 0; },
     Gesture::Press, 10, 10,
     [](WindowGameMode&, int) {
         return std::to_string(g_windowMgr.m_onStSubChat) + std::to_string(g_windowMgr.m_onBtSubChat);
     },
     "10"},
    {"ShortCutBarRightEndDrags", WID_SHORTCUTWND, Nothing, Gesture::Press, 267, 10, DragState, "drag"},
    {"ShortCutBarSlotDoesNotDrag", WID_SHORTCUTWND, Nothing, Gesture::Press, 4 + 29 + 10, 10, DragState, "no drag"},
    {"MessengerTitleBarDrags", WID_MESSENGERGROUPWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"MessengerFriendsTabShowsTheFriends", WID_MESSENGERGROUPWND, Nothing, Gesture::Click, 4 + 10, 180 - 16 + 5,
     [](WindowGameMode&, int id) {
         auto* m = dynamic_cast<UIMessengerGroupWnd*>(g_windowMgr.GetWindow(id));
         return std::string(!m ? "none" : m->m_tab == UIMessengerGroupWnd::kFriends ? "friends" : "party");
     },
     "friends"},
    // The box shows the flag it was made with; the click turns both.
    {"FriendOptionBoxSwitchesItsFlag", WID_FRIENDOPTIONWND,
     [](UIWindow&) { g_flagBefore = g_session.m_isShowWhisperWnd; }, Gesture::Click, 6 + 5, 21 + 5,
     [](WindowGameMode&, int) { return std::string(g_session.m_isShowWhisperWnd != g_flagBefore ? "turned" : "same"); },
     "turned"},
    {"CandidateListPressDrags", WID_CANDIDATEWND, Nothing, Gesture::Press, 100, 20, DragState, "drag"},
    {"CompositionPressDrags", WID_COMPOSITIONWND, Nothing, Gesture::Press, 17, 17, DragState, "drag"},
    {"KeyStrokePressDrags", WID_KEYSTROKEWND, Nothing, Gesture::Press, 30, 9, DragState, "drag"},
    {"PlainIllustrationLetsThePressThrough", WID_ILLUSTWND, [](UIWindow& w) { w.Resize(100, 100); }, Gesture::Press,
     50, 50, DragState, "no drag"},
    {"FramedIllustrationDrags", WID_ILLUSTWND,
     [](UIWindow& w) {
         w.Resize(100, 100);
         w.SendMsg(nullptr, UM_SETINFO, 4, 0, 0, 0);
     },
     Gesture::Press, 50, 50, DragState, "drag"},
    {"FramedIllustrationCloseClearsIt", WID_ILLUSTWND,
     [](UIWindow& w) {
         w.Resize(100, 100);
         w.SendMsg(nullptr, UM_SETINFO, 4, 0, 0, 0);
     },
     Gesture::Click, 100 - 16 + 3, 3 + 3,
     [](WindowGameMode& mode, int) { return std::to_string(mode.Count(MM_SETILLUST)); }, "1"},
    {"EscMenuTitleBarDrags", WID_ESCOPTIONWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"EscMenuBackButtonCloses", WID_ESCOPTIONWND, Nothing, Gesture::Click, 29 + 5, 17 + 5 + 23 * 5 + 5, OpenState,
     "closed"},
    {"EscMenuQuitButtonQuits", WID_ESCOPTIONWND, Nothing, Gesture::Click, 29 + 5, 17 + 5 + 23 * 4 + 5, Mode,
     Sent(MM_QUIT_REQUEST)},
    {"MailTitleBarDrags", WID_MAILLISTWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"MailBodyDoesNotDrag", WID_MAILLISTWND, Nothing, Gesture::Press, 10, 150, DragState, "no drag"},
    {"MailWritingTabOpensTheForm", WID_MAILLISTWND, [](UIWindow&) { g_serviceType = ServiceType::America; }, Gesture::Press, 10, 100, Mode,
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
    // The player's own shop moves by its title bar alone: a press on the goods on show
    // leaves it where it stands.
    {"OwnVendingShopTitleBarDrags", WID_MERCHANTITEMMYSHOPWND, ListOf(&CSession::m_myShopItemList, 2), Gesture::Press,
     60, 8, DragState, "drag"},
    {"OwnVendingShopGoodsPressDoesNotDrag", WID_MERCHANTITEMMYSHOPWND, ListOf(&CSession::m_myShopItemList, 2),
     Gesture::Press, 50, 30, DragState, "no drag"},
    {"OwnBuyingStoreGoodsPressDoesNotDrag", WID_BUYINGSTOREITEMMYSHOPWND, ListOf(&CSession::m_myShopItemList, 2),
     Gesture::Press, 50, 30, DragState, "no drag"},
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
    // The reason windows (280 x 80): OK asks with the reason and closes, cancel only closes.
    {"GuildLeaveReasonOkAsksAndCloses", WID_GUILDLEAVEREASONDESCWND, Nothing, Gesture::Click, 280 - 101 + 5,
     80 - 32 + 5,
     [](WindowGameMode& mode, int id) {
         std::string asked = "nothing ";
         for (const WindowGameMode::Msg& m : mode.Requests())
             if (m.msg == MM_LEAVE_GUILD) asked = "leave ";
         return asked + Open(id);
     },
     "leave closed"},
    {"GuildLeaveReasonCancelCloses", WID_GUILDLEAVEREASONDESCWND, Nothing, Gesture::Click, 280 - 55 + 5, 80 - 32 + 5,
     ModeAndOpen, "closed"},
    {"GuildBanReasonCancelCloses", WID_GUILDBANREASONDESCWND, Nothing, Gesture::Click, 280 - 55 + 5, 80 - 32 + 5,
     ModeAndOpen, "closed"},
    // The storage, its pages and its search: the title bar drags.
    {"StorageItemRightClickDescribes", WID_ITEMSTOREWND, ListOf(&CSession::m_storageList, 2), Gesture::RightClick, 50,
     30, Described, "open"},
    {"StorageItemPressDrags", WID_ITEMSTOREWND, ListOf(&CSession::m_storageList, 2), Gesture::Press, 50, 30, DragSource,
     std::to_string(DRAG_STORAGE)},
    {"StorageTitleBarDrags", WID_ITEMSTOREWND, ListOf(&CSession::m_storageList, 2), Gesture::Press, 60, 8, DragState,
     "drag"},
    {"StoragePageTitleBarDrags", WID_ITEMSTORESUBWND0, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"StorageSearchTitleBarDrags", WID_ITEMSTOREFINDWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    // A page takes its entries by the icon column (x 20 .. 51); the search window opens
    // at its recorded 280 x 312 snapped to 268 x 273, its close button at (252, 3).
    {"StoragePageItemPressDrags", WID_ITEMSTORESUBWND0, ListOf(&CSession::m_storageList, 2), Gesture::Press, 25, 30,
     DragSource, std::to_string(DRAG_STORAGE)},
    {"StoragePageItemRightClickDescribes", WID_ITEMSTORESUBWND0, ListOf(&CSession::m_storageList, 2),
     Gesture::RightClick, 25, 30, Described, "open"},
    {"StorageSearchCloseButtonCloses", WID_ITEMSTOREFINDWND, Nothing, Gesture::Click, 252 + 5, 3 + 5, OpenState,
     "closed"},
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
                       g_session.m_vendorItemList, g_session.m_myShopItemList, g_guildInfo.m_menuFlags,
                       g_noAskItemCount);
        m_restore.Save(g_session.m_canDragWnd, g_session.m_chatTabInfos, g_session.m_subChatWndInfos,
                       g_session.m_isShowWhisperWnd, g_windowMgr.m_onStSubChat, g_windowMgr.m_onBtSubChat);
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
        for (const char* name : {"basic_interface\\sys_close_off.bmp", "basic_interface\\sys_close_on.bmp"})
            Picture(name, 11, 11);
        for (const char* name :
             {"map\\map_plus0.bmp", "map\\map_plus1.bmp", "map\\map_minus0.bmp", "map\\map_minus1.bmp"})
            Picture(name, 12, 12);
        for (const char* name : {"lv_up", "quest"})
            for (const char* state : {"_off.bmp", "_on.bmp"})
                Picture(std::string("basic_interface\\") + name + state, 43, 43);
        for (int n = 1; n <= 10; ++n)
            for (const char* state : {"a.bmp", "b.bmp", "c.bmp"})
                Picture((n < 10 ? "esc_0" : "esc_") + std::to_string(n) + state, 200, 20);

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

    void Picture(const std::string& name, int width, int height) { WritePicture(m_game, name, width, height); }

    tol::test::RestoreGuard m_restore;
    tol::test::ScreenSize m_screen{800, 600};
    tol::test::FakeClock m_clock;
    tol::test::GameFolder m_game;
    tol::test::TempDir m_settings;
    tol::test::ScopedConfigDir m_config{m_settings.path()};
};

// Makes the case's window, places it, gives the gesture and looks at what it did.
void RunClickCase(const ClickCase& c) {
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

TEST_P(ClickRouting, TheWindowDoesWhatTheClickAsks) { RunClickCase(GetParam()); }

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

// The windows the script places (the hot-key editor, the quick slots, the button
// strip), the memorial dungeon window that opens only for a dungeon, and a sub-chat
// window, which the chat tabs open: each clicked where a player would.
TEST_F(ClickChains, TheScriptPlacedAndTheOpenedOnDemandWindowsTakeTheirClicks) {
    m_restore.Save(g_session.m_memorialDunName, g_session.m_memorialDunState, g_reopenInstanceWnd);
    GetLuaBridge()->Open();
    ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function GetWindowInfo(id) return 280, 200, 10, 10 end"), 0);
    for (const char* name : {"info", "skill", "item", "map", "party", "guild", "quest", "option", "booking"})
        for (const char* state : {"1.bmp", "2.bmp", "3.bmp"})
            Picture(std::string("basic_interface\\") + name + state, 20, 20);
    g_session.m_memorialDunName = "Dungeon";
    g_session.m_memorialDunState = 2;
    GetUISessionSeam().memorialDunName = [] { return g_session.m_memorialDunName; };
    g_session.m_subChatWndInfos.clear();
    g_session.m_subChatWndInfos[0].name = "W0";

    struct Case {
        const char* name;
        std::function<UIWindow*()> make;
        Gesture gesture;
        int x, y;
        std::function<std::string(WindowGameMode&, UIWindow&)> observe;
        std::string expected;
    };
    const auto dragged = [](WindowGameMode&, UIWindow& w) {
        return std::string(g_windowMgr.GetCapture() == &w ? "drag" : "no drag");
    };
    const auto make = [](int id) { return [id] { return g_windowMgr.MakeWindow(id); }; };
    const auto subChat = [](bool canDrag) {
        return [canDrag] {
            g_session.m_canDragWnd = canDrag ? 1 : 0;
            return g_windowMgr.MakeSubChatWnd(0, -1, -1, 0, 0);
        };
    };
    const Case cases[] = {
        {"HotKeyTitleBarDrags", make(WID_HOTKEYWND), Gesture::Press, 100, 8, dragged, "drag"},
        {"QuickSlotsRightPartDrags", make(WID_QUICKSLOTWND), Gesture::Press, 100, 10, dragged, "drag"},
        {"QuickSlotsSlotDoesNotDrag", make(WID_QUICKSLOTWND), Gesture::Press, 10, 10, dragged, "no drag"},
        // The eighth button of the strip (20 wide) opens the Esc menu.
        {"ButtonStripOptionOpensTheEscMenu", make(WID_BUTTONSOFBASICWND), Gesture::Click, 7 * 20 + 5, 5,
         [](WindowGameMode&, UIWindow&) { return Open(WID_ESCOPTIONWND); }, "open"},
        {"MemorialDungeonTitleBarDrags", make(WID_MEMORIALDUNWND), Gesture::Press, 100, 8, dragged, "drag"},
        {"MemorialDungeonCloseHidesIt", make(WID_MEMORIALDUNWND), Gesture::Click, 200 - 14 + 3, 3 + 3,
         [](WindowGameMode&, UIWindow& w) { return std::string(w.GetShow() ? "shown" : "hidden"); }, "hidden"},
        {"SubChatTitleDragsWhileDetachingIsFree", subChat(true), Gesture::Press, 150, 8, dragged, "drag"},
        {"SubChatTitleStaysWhileDetachingIsLocked", subChat(false), Gesture::Press, 150, 8, dragged, "no drag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tol::test::InGameMode([&](WindowGameMode& mode) {
            UIWindow* w = c.make();
            ASSERT_NE(w, nullptr);
            w->Move(kPlaceX, kPlaceY);
            mode.msgs.clear();
            MouseHarness mouse;
            if (c.gesture == Gesture::Press)
                mouse.Press(*w, c.x, c.y);
            else
                mouse.Click(*w, c.x, c.y);
            EXPECT_EQ(c.observe(mode, *w), c.expected);
            mouse.Release(*w, c.x, c.y);
        });
        g_windowMgr.ReleaseCapture();
        for (auto& [index, window] : std::map<int, UIWindow*>(g_windowMgr.m_subChatMap))
            g_windowMgr.DeleteSubChatWnd(index);
        g_windowMgr.RemoveAllWindows();
    }
    GetLuaBridge()->Close();
}

INSTANTIATE_TEST_SUITE_P(DialogWindows, ClickRouting, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// ---- The skill lists, the world map, the party booking and store search windows, the
// rebirth menu, and the character choice and rename windows of the login screens ----

// A learned active skill: level 3 of 5, 12 SP, in the first cell of the tree.
SkillInfo LearnedSkill(int id, const char* name) {
    SkillInfo s;
    s.m_isValid = 1;
    s.m_skillId = id;
    s.m_type = 1;
    s.m_level = 3;
    s.m_maxLevel = 5;
    s.m_spCost = 12;
    s.m_upgradable = 1;
    s.m_learnable = 1;
    s.m_idName = name;
    s.m_treePos = 0;
    return s;
}

// The skill picked up: its source, skill id and level.
auto SkillDrag = [](WindowGameMode& mode, int) {
    const GameDragInfo& d = mode.GetDragInfo();
    return std::to_string(d.source) + " " + std::to_string(d.index) + " " + std::to_string(d.count);
};
// The skills used, by the level they were asked at.
auto SkillUse = [](WindowGameMode& mode, int) {
    std::string out;
    for (const WindowGameMode::Msg& m : mode.msgs)
        if (m.msg == MM_SKILLLIST_SELECT) out += "use at " + std::to_string(m.b) + "; ";
    return out;
};

const std::vector<ClickCase> kNewerCases = {
    // The skill tree (grid): the title bar drags, a skill's icon is picked up, a double
    // click uses it; below the icon a cell takes nothing.
    {"SkillTreeTitleBarDrags", WID_NEWSKILLLISTWND, Nothing, Gesture::Press, 300, 8, DragState, "drag"},
    {"SkillTreeIconPressPicksTheSkillUp", WID_NEWSKILLLISTWND, Nothing, Gesture::Press, 76 + 10, 44 + 6, SkillDrag,
     "8 28 3"},
    {"SkillTreeBelowTheIconTakesNothing", WID_NEWSKILLLISTWND, Nothing, Gesture::Press, 76 + 10, 44 + 20, SkillDrag,
     "0 0 0"},
    {"SkillTreeIconDoubleClickUsesTheSkill", WID_NEWSKILLLISTWND, Nothing, Gesture::DoubleClick, 76 + 10, 44 + 6,
     SkillUse, "use at 3; "},
    {"SkillTreeCloseButtonCloses", WID_NEWSKILLLISTWND, Nothing, Gesture::Click, 560 - 16 + 3, 5 + 3, OpenState,
     "closed"},
    // The companions' skill lists: rows 32 high from y 17, the icon column from x 40.
    {"HomunSkillTitleBarDrags", WID_HOMUNSKILLLISTWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"HomunSkillRowDoubleClickUsesTheSkill", WID_HOMUNSKILLLISTWND,
     [](UIWindow&) { g_session.SetHomunSkillUseLevel(8001, 2); }, Gesture::DoubleClick, 120, 17 + 10, SkillUse,
     "use at 2; "},
    {"HomunSkillIconPressPicksTheSkillUp", WID_HOMUNSKILLLISTWND, Nothing, Gesture::Press, 50, 17 + 10,
     [](WindowGameMode& mode, int) {
         return std::to_string(mode.GetDragInfo().source) + " " + std::to_string(mode.GetDragInfo().index);
     },
     "8 8001"},
    {"MercSkillRowDoubleClickUsesTheSkill", WID_MERSKILLLISTWND,
     [](UIWindow&) { g_session.SetMercSkillUseLevel(8201, 1); }, Gesture::DoubleClick, 120, 17 + 10, SkillUse,
     "use at 1; "},
    {"MercSkillRowRightClickOpensTheMenu", WID_MERSKILLLISTWND, Nothing, Gesture::RightClick, 120, 17 + 10,
     [](WindowGameMode&, int) { return Open(WID_MENUWND); }, "open"},
    // The world map, as wide as the screen: its close and monster-map buttons.
    {"WorldMapCloseButtonCloses", WID_TLMAPWND, Nothing, Gesture::Click, 800 - 15 + 3, 3, OpenState, "closed"},
    {"WorldMapMobButtonShowsTheMonsterMap", WID_TLMAPWND, Nothing, Gesture::Click, 800 - 48 + 3, 600 - 50 + 3,
     [](WindowGameMode&, int id) {
         auto* map = dynamic_cast<UITlMapWnd*>(g_windowMgr.GetWindow(id));
         return map ? std::to_string(map->m_isMobMap) : std::string("none");
     },
     "1"},
    // Party booking: the running advertisement's rewrite opens the wanted jobs, the
    // editor's cancel closes it, the list's help and close buttons.
    {"AdvertisementRewriteOpensTheJobList", WID_SEEKPARTYWND, Nothing, Gesture::Click, 152 - 92 + 5, 199 - 24 + 5,
     [](WindowGameMode&, int) { return Open(WID_JOBLISTWND); }, "open"},
    {"AdvertisementTitleBarDrags", WID_SEEKPARTYWND, Nothing, Gesture::Press, 60, 8, DragState, "drag"},
    {"BookingEditorCancelCloses", WID_SEEKPARTYMBWND, Nothing, Gesture::Click, 360 - 46 + 5, 350 - 24 + 5, OpenState,
     "closed"},
    {"BookingListHelpOpensTheHelp", WID_SEEKPARTYLISTWND, Nothing, Gesture::Click, 550 - 110 + 5, 350 - 24 + 5,
     [](WindowGameMode&, int) { return Open(WID_PARTYBOOKINGHELPWND); }, "open"},
    {"BookingListCloseButtonCloses", WID_SEEKPARTYLISTWND, Nothing, Gesture::Click, 550 - 45 + 5, 350 - 24 + 5,
     OpenState, "closed"},
    {"BookingListTitleBarDrags", WID_SEEKPARTYLISTWND, Nothing, Gesture::Press, 300, 8, DragState, "drag"},
    {"JobListCloseButtonCloses", WID_JOBLISTWND, Nothing, Gesture::Click, 152 - 14 + 3, 3 + 3, OpenState, "closed"},
    {"BookingHelpCloseButtonCloses", WID_PARTYBOOKINGHELPWND, Nothing, Gesture::Click, 320 - 14 + 3, 3 + 3, OpenState,
     "closed"},
    // The store search: the buy radio picks buying stores; the close button closes.
    {"StoreSearchBuyRadioChoosesBuyingStores", WID_SEARCHSTOREINFOWND, Nothing, Gesture::Click, 50 + 5, 40 + 5,
     [](WindowGameMode&, int id) {
         auto* search = dynamic_cast<UISerachStoreInfoWnd*>(g_windowMgr.GetWindow(id));
         return search ? std::to_string(search->m_storeType) : std::string("none");
     },
     "1"},
    {"StoreSearchCloseButtonCloses", WID_SEARCHSTOREINFOWND, Nothing, Gesture::Click, 440 - 14 + 3, 3 + 3, OpenState,
     "closed"},
    // The rebirth menu: revive with an item, or restart at the save point.
    {"RebirthReviveAsksTheItem", WID_REBIRTHWND, Nothing, Gesture::Click, 29 + 5, 22 + 5, ModeAndOpen,
     Sent(MM_REQ_REBIRTH) + "closed"},
    {"RebirthRestartAtTheSavePoint", WID_REBIRTHWND, Nothing, Gesture::Click, 29 + 5, 45 + 5, ModeAndOpen,
     Sent(MM_RESTART, 0) + "closed"},
};

class NewerWindowClicks : public ClickRouting {
protected:
    void SetUp() override {
        ClickRouting::SetUp();
        m_newer.Save(g_session.m_skillTreeLists, g_session.m_homunSkillList, g_session.m_mercSkillList,
                     g_session.m_skillPoint, g_session.m_homunSkillPoint, g_session.m_mercSkillPoint,
                     g_session.m_isSimpleSkillWnd, g_session.m_bShowSkillDescript, g_wantedJobs,
                     g_session.m_homunSkillUseLevels, g_session.m_mercSkillUseLevels);
        // The companions' chosen use levels, by skill id from 8000 and 8200.
        g_session.m_homunSkillUseLevels.assign(16, 0);
        g_session.m_mercSkillUseLevels.assign(16, 0);
        for (const char* name : {"sys_close", "sys_mini", "sys_base", "world_view", "world_close", "world_mob"})
            for (const char* state : {"_off.bmp", "_on.bmp"})
                Picture(std::string("basic_interface\\") + name + state, 13, 13);
        for (const char* name : {"btn_rewrite", "btn_find", "btn_use", "battle_field\\btn_help"})
            for (const char* state : {"", "_a", "_b"}) Picture(std::string(name) + state + ".bmp", 40, 20);
        for (const char* name : {"esc_05", "esc_04", "esc_01", "esc_03", "esc_02"})
            for (const char* state : {"a", "b", "c"}) Picture(std::string(name) + state + ".bmp", 80, 20);
        g_session.m_isSimpleSkillWnd = 0;
        g_session.m_bShowSkillDescript = 0;
        g_session.m_skillPoint = 0;
        for (auto& list : g_session.m_skillTreeLists) list.clear();
        g_session.m_skillTreeLists[0].push_back(LearnedSkill(28, "AL_HEAL"));
        g_session.m_homunSkillList = {LearnedSkill(8001, "HLIF_HEAL")};
        g_session.m_mercSkillList = {LearnedSkill(8201, "MS_BASH")};
        g_session.m_homunSkillPoint = g_session.m_mercSkillPoint = 0;
        g_wantedJobs = {{5, 1}};
        // The store search takes its rectangle from the window script.
        GetLuaBridge()->Open();
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function GetWindowInfo(id) return 440, 330, 0, 0 end"), 0);
    }
    void TearDown() override {
        ClickRouting::TearDown();
        GetLuaBridge()->Close();
    }
    tol::test::RestoreGuard m_newer;
};

TEST_P(NewerWindowClicks, TheWindowDoesWhatTheClickAsks) { RunClickCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(NewerWindows, NewerWindowClicks, ::testing::ValuesIn(kNewerCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The login screens' windows, in the login mode: the merged servers' choice ticks a
// character's box; the rename window's buttons.
class LoginWindowClicks : public tol::test::LoginWindowTest {
protected:
    void SetUp() override {
        LoginWindowTest::SetUp();
        m_restoreCount.Save(g_unifiedCharCount);
        // The buttons take the size of the pictures below, not of what an earlier test left.
        GetResMgr()->UnloadAll();
        for (const char* name : {"btn_ok", "btn_cancel"})
            for (const char* state : {"", "_a", "_b"}) Picture(std::string(name) + state + ".bmp", 40, 20);
        for (const char* name : {"checkbox_1.bmp", "checkbox_0.bmp"}) Picture(name, 10, 10);
        Picture("login_interface\\name-edit.bmp", 100, 18);
    }
    void Picture(const std::string& name, int width, int height) { WritePicture(m_game, name, width, height); }
    // Makes window id, places it, and runs gesture at (x, y) of it.
    template <class T>
    T* Placed(int id) {
        auto* w = Make<T>(id);
        if (w) w->Move(kPlaceX, kPlaceY);
        return w;
    }
    void TearDown() override {
        LoginWindowTest::TearDown();
        GetResMgr()->UnloadAll();
    }
    tol::test::GameFolder m_game;
    tol::test::RestoreGuard m_restoreCount;
};

TEST_F(LoginWindowClicks, MergedChoiceBoxClickTicksTheCharacter) {
    for (int i = 0; i < 3; ++i) records.push_back(tol::test::MakeRecord(0x700 + i, i, "U" + std::to_string(i)));
    g_unifiedCharCount = 3;
    InMode([&](tol::test::LoginTestMode&) {
        auto* w = Placed<UISelCharForUServerWnd>(WID_SELCHARFORUSERVERWND);
        ASSERT_NE(w, nullptr);
        MouseHarness mouse;
        // The second character's box, at (63 + 81, 77).
        mouse.Click(*w, 63 + 81 + 4, 77 + 4);
        EXPECT_EQ(w->m_tickedCount, 1);
        EXPECT_EQ(w->m_checkBoxes[1]->m_state, 1);
        EXPECT_EQ(w->m_checkBoxes[0]->m_state, 0);
    });
}

TEST_F(LoginWindowClicks, RenameButtonsCheckTheNameAndClose) {
    records = {tol::test::MakeRecord(0x01020304, 0, "OldName")};
    InMode([&](tol::test::LoginTestMode&) {
        auto* w = Placed<UIChangeNameWnd>(WID_CHANGENAMEWND);
        ASSERT_NE(w, nullptr);
        w->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&records[0]), 0, 0, 0);
        w->m_nameEdit->SetText("abc");
        MouseHarness mouse;
        // OK (184 - 93, 105 - 24): a name of three letters is refused with message 21.
        mouse.Click(*w, 184 - 93 + 5, 105 - 24 + 5);
        EXPECT_EQ(boxes, std::vector<std::string>{MsgStr(21)});
        EXPECT_EQ(g_windowMgr.GetWindow(WID_CHANGENAMEWND), w);
        // Cancel (184 - 46, 105 - 24) closes it.
        mouse.Click(*w, 184 - 46 + 5, 105 - 24 + 5);
        mouse.Frame(0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_CHANGENAMEWND), nullptr);
    });
}

}  // namespace
