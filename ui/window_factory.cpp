/*
 * Makes, finds, shows and closes the manager's windows by id. MakeWindow records the id, and
 * MakeWindowById refuses or redirects some requests, sends script-described ids to MakeLuaWindow
 * and the rest to MakeFactoryWindow, then opens or closes companion windows. MakeFactoryWindow
 * builds from one row of kEntries: size, place, saved record, snapping and flags. Two stores hold
 * what is open, m_windowRefs with a slot per id and m_idMap filled by MakeWindow, and GetWindow
 * picks between them. DeleteWindow undoes this through CloseWindowById, which also clears the
 * saved shown flags that the basic info window reads when it reopens the others.
 */
#include "ui/window_factory.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "platform/os/registry.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

// Set to 1 when MakeWindowById has made WID_SEEKPARTYWND and back to 0 in CloseWindowById.
uint8_t g_partyBookingWndOpen = 0;
// Set to 1 in MakeLuaWindow when it makes WID_SEARCHSTOREINFOWND.
uint8_t g_storeSearchWndOpen = 0;
// Set to 1 when MakeWindowById has made WID_MEMORIALDUNWND and back to 0 in CloseWindowById.
uint8_t g_memorialDunWndOpen = 0;

namespace {

enum class Inst : uint8_t {
    Single,     // at most one, kept in its member
    New,        // a new one on every call
    NewMember,  // a new one on every call, the member overwritten
    Toggle,     // a call closes an open one
};

// Candidate: 120 x 212 in the column layout of the candidate list, else as listed.
enum class Size : uint8_t { Fixed, ChatHeight, Party, OtherServer, Screen, Candidate };

// Default places; W, H the screen, X(d) = (W - 640) / 2 + d, Y(d) = d * H / 480,
// CY(d) = (H - 480) / 2 + d.
enum class At : uint8_t {
    Stay,          // not moved
    Fixed,         // (x, y)
    XY,            // (X(x), Y(y) + dy)
    XCY,           // (X(x), CY(y))
    XFixed,        // (X(x), y)
    RightTop,      // (W - x, y)
    LeftBottom,    // (x, H - y)
    RightBottom,   // (W - x, H - y)
    Centre,        // (W / 2 + x, H / 2 + y)
    CentreBySize,  // ((W - width) / 2, (H - y) / 2)
    Memorial,      // the saved memorial dungeon position
    Candidate,     // the bottom-right corner for the candidate list's layout
};

// Which saved record a row's window is handed. Record() turns each value into a member of
// WindowInfoRecords, so a new value needs a case there too; without one the lookup gives null and
// the window gets no record message. Several ids may share a value: the seven guild pages all use
// Guild.
enum class Rec : uint8_t {
    None,
    BasicInfo,
    Item,
    Quest,
    Status,
    Equip,
    Option,
    SayDialog,
    Choose,
    ChatRoom,
    ItemStore,
    ItemStoreSub,
    ItemStoreFind,
    BookingList,
    BookingMb,
    Booking,
    BookingMbCheck,
    ItemShop,
    ItemSell,
    ItemPurchase,
    MessengerGroup,
    Shortcut,
    ExchangeAccept,
    SkillList,
    MerchantItem,
    MerchantMirrorItem,
    MerchantShopMake,
    MerchantItemShop,
    MerchantItemMyShop,
    MerchantItemPurchase,
    ItemCollection,
    CombinedCard,
    ItemParamChange,
    PartySetting,
    DetailLevel,
    Guild,
    FriendOption,
    ItemComposition,
    ItemIdentify,
    Emotion,
    EmotionList,
    PetInfo,
    HomunInfo,
    HomunSkillList,
    MerInfo,
    MerSkillList,
    SubChatSt,
    SubChatBt,
    BuyingStoreMake,
    BuyingStoreMirrorItem,
    BuyingStoreItemMyShop,
    BuyingStoreItemShop,
    BuyingStoreItemSell,
    BuyingStoreMirrorSellList,
};

// How a newly made window joins the snap manager: as the root the others gather round, as an
// ordinary member, or not at all. It is applied once, at creation, and not again when an open
// window is reused.
enum class Snap : uint8_t { None, Root, Member };

// Bits that MakeFactoryWindow tests one by one, so a row may combine them with |. Each must stay a
// distinct power of two that fits Entry::flags, which is 16 bits wide.
enum Flag : uint16_t {
    kNoShow = 1,          // never SetShow
    kNoShowExisting = 2,  // an open one is returned as it is
    kHidden = 4,          // SetShow(false), also when it exists
    kBottom = 8,          // added at the bottom of the z-order
    kRecordFirst = 16,    // the record is handed before AddWindow
    kRecordBy53 = 32,     // the record goes with UI message 53
    kNullInfo = 64,       // UM_SETINFO without a record on every call
    kEarlyId = 128,       // the window id is set before the record
    kSetsShown = 256,     // the record's shown flag is set
};

// One row of the window table. The defaults describe the commonest window: a single instance of
// fixed size, left where Create put it, with no record, no snapping and no flags, so a row names
// just what differs. Designated initialisers must follow the order of the fields here, so moving a
// field breaks the rows.
struct Entry {
    int id = 0;
    Inst inst = Inst::Single;
    Size size = Size::Fixed;
    int width = 0, height = 0;  // of Size::Fixed
    At at = At::Stay;
    int x = 0, y = 0, dy = 0;  // the place's numbers, as At says
    Rec rec = Rec::None;
    Snap snap = Snap::None;
    uint16_t flags = 0;
};

using enum Inst;
using enum At;
using enum Rec;

// The order of the rows is free, because FindEntry indexes them by id; if an id appeared twice,
// the later row would win. The bare names come from the using enum lines: a plain Fixed is
// At::Fixed and a plain Item is Rec::Item. Size and Snap values are written in full, since
// Size::Fixed and Size::Candidate share names with At, and Snap::None with Rec. The width and
// height of a row count for Size::Fixed and as the starting value for Size::Candidate; the other
// sizes are worked out in MakeFactoryWindow.
constexpr Entry kEntries[] = {
    {.id = WID_BASICINFOWND, .width = 220, .height = 55, .at = Fixed, .rec = BasicInfo, .snap = Snap::Root},
    {.id = WID_NEWCHATWND, .size = Size::ChatHeight, .flags = kNoShow | kNullInfo},
    {.id = WID_SELECTSERVERWND, .inst = New, .width = 280, .height = 200, .at = XY, .x = 185, .y = 300, .dy = -80},
    {.id = WID_LOGINWND, .inst = NewMember, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_MAKECHARWND, .inst = New, .width = 576, .height = 342, .at = XCY, .x = 33, .y = 65},
    {.id = WID_SELECTCHARWND, .inst = NewMember, .width = 576, .height = 358, .at = XCY, .x = 33, .y = 65},
    {.id = WID_WAITWND, .inst = New, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_LOADINGWND, .width = 240, .height = 15, .at = Centre, .x = -100, .y = 160},
    {.id = WID_ITEMWND,
     .width = 280,
     .height = 120,
     .at = Fixed,
     .y = 120,
     .rec = Item,
     .snap = Snap::Member,
     .flags = kSetsShown},
    {.id = WID_TOOLTIPWND, .inst = New, .width = 200, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_EQUIPWND,
     .width = 280,
     .height = 167,
     .at = XY,
     .x = 185,
     .y = 300,
     .rec = Equip,
     .snap = Snap::Member,
     .flags = kSetsShown},
    {.id = WID_STATUSWND, .width = 280, .height = 103, .rec = Status, .snap = Snap::Member, .flags = kSetsShown},
    {.id = WID_ITEMCOLLECTIONWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300, .rec = ItemCollection},
    {.id = WID_OPTIONWND,
     .width = 250,
     .height = 60,
     .at = XY,
     .x = 185,
     .y = 300,
     .rec = Option,
     .snap = Snap::Member,
     .flags = kSetsShown},
    {.id = WID_MINIMAPZOOMWND, .width = 12, .height = 24, .at = RightTop, .x = 29, .y = 17},
    {.id = WID_ITEMDROPCNTWND, .width = 182, .height = 46, .at = XY, .x = 200, .y = 200, .flags = kNoShowExisting},
    {.id = WID_SAYDIALOGWND, .width = 280, .height = 180, .at = XY, .x = 200, .y = 100, .rec = SayDialog},
    {.id = WID_CHOOSEWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 300, .rec = Choose},
    {.id = WID_MENUWND, .width = 4, .height = 4, .at = XY, .x = 200, .y = 300},
    {.id = WID_RESTARTWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_NOTICECONFIRMWND, .inst = New, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_NOTIFYLEVELUPWND, .width = 43, .height = 43, .at = RightBottom, .x = 43, .y = 43},
    {.id = WID_ITEMSHOPWND, .width = 280, .height = 120, .at = Fixed, .y = 200, .rec = ItemShop},
    {.id = WID_ITEMPURCHASEWND, .width = 280, .height = 120, .at = Fixed, .x = 300, .y = 200, .rec = ItemPurchase},
    {.id = WID_ITEMSELLWND, .width = 280, .height = 120, .at = Fixed, .x = 300, .y = 200, .rec = ItemSell},
    {.id = WID_CHOOSESELLBUYWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_COMBOBOXWND, .width = 16, .height = 16, .at = XY, .x = 200, .y = 300},
    {.id = WID_CHATROOMMAKEWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_CHATROOMWND,
     .width = 280,
     .height = 120,
     .at = XY,
     .x = 200,
     .y = 300,
     .rec = ChatRoom,
     .flags = kRecordBy53},
    {.id = WID_PASSWORDWND, .width = 176, .height = 46, .at = XY, .x = 200, .y = 200},
    {.id = WID_CHATROOMCHANGEWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_EXCHANGEWND, .width = 560, .height = 377, .at = XY, .x = 100, .y = 100},
    {.id = WID_EXCHANGEACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200, .rec = ExchangeAccept},
    {.id = WID_ITEMSTOREWND, .width = 280, .height = 330, .at = XY, .x = 200, .y = 200, .rec = ItemStore},
    {.id = WID_MESSENGERGROUPWND,
     .width = 140,
     .height = 155,
     .at = XY,
     .x = 200,
     .y = 200,
     .rec = MessengerGroup,
     .flags = kSetsShown},
    {.id = WID_JOINPARTYACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_SHORTCUTWND,
     .width = 280,
     .height = 34,
     .at = XY,
     .x = 200,
     .y = 200,
     .rec = Shortcut,
     .snap = Snap::Member,
     .flags = kNoShow},
    {.id = WID_NEWSKILLLISTWND,
     .width = 560,
     .height = 400,
     .at = XY,
     .x = 50,
     .y = 50,
     .rec = SkillList,
     .flags = kSetsShown},
    {.id = WID_TIPOFTHEDAYWND, .width = 280, .height = 180, .at = XY, .x = 200, .y = 120},
    {.id = WID_CHOOSEWARPWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 300},
    {.id = WID_MERCHANTITEMWND,
     .width = 280,
     .height = 120,
     .at = XY,
     .x = 200,
     .y = 120,
     .rec = MerchantItem,
     .flags = kSetsShown},
    {.id = WID_MERCHANTSHOPMAKEWND, .width = 280, .height = 220, .at = XY, .x = 185, .y = 200, .rec = MerchantShopMake},
    {.id = WID_MERCHANTMIRRORITEMWND, .width = 280, .height = 120, .at = XY, .y = 120, .rec = MerchantMirrorItem},
    {.id = WID_MERCHANTITEMSHOPWND, .width = 280, .height = 120, .at = Fixed, .y = 200, .rec = MerchantItemShop},
    {.id = WID_MERCHANTITEMPURCHASEWND,
     .width = 280,
     .height = 120,
     .at = Fixed,
     .x = 300,
     .y = 200,
     .rec = MerchantItemPurchase},
    {.id = WID_MERCHANTITEMMYSHOPWND, .width = 280, .height = 120, .at = Fixed, .y = 200, .rec = MerchantItemMyShop},
    {.id = WID_SKILLDESCRIBEWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300, .dy = -120},
    {.id = WID_CARDITEMILLUSTWND, .width = 300, .height = 417, .at = XFixed},
    {.id = WID_QUITWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300},
    {.id = WID_NOTIFYJOBLEVELUPWND, .width = 43, .height = 43, .at = LeftBottom, .y = 43},
    {.id = WID_ITEMPARAMCHANGEDISPLAYWND,
     .width = 280,
     .height = 34,
     .at = XY,
     .x = 185,
     .y = 300,
     .dy = -34,
     .rec = ItemParamChange},
    {.id = WID_CANDIDATEWND, .size = Size::Candidate, .width = 292, .height = 34, .at = At::Candidate},
    {.id = WID_COMPOSITIONWND, .width = 34, .height = 34, .at = Fixed},
    {.id = WID_PARTYSETTINGWND, .size = Size::Party, .at = XY, .x = 200, .y = 120, .rec = PartySetting},
    {.id = WID_SKILLNAMECHANGEWND, .width = 280, .height = 48, .at = XCY, .x = 185, .y = 180},
    {.id = WID_NPCEDITDIALOGWND, .width = 176, .height = 46, .at = XY, .x = 200, .y = 200},
    {.id = WID_DETAILLEVELWND, .width = 260, .height = 175, .at = XY, .x = 200, .y = 200, .rec = DetailLevel},
    {.id = WID_NOTIFYITEMOBTAINWND, .width = 180, .height = 32, .at = XFixed, .x = 220, .y = 51},
    {.id = WID_GUILDINFOMANAGEWND, .width = 400, .height = 317, .at = Fixed, .y = 147, .rec = Guild},
    {.id = WID_GUILDMEMBERMANAGEWND, .width = 400, .height = 317, .at = Fixed, .y = 147, .rec = Guild},
    {.id = WID_GUILDPOSITIONMANAGEWND, .width = 400, .height = 317, .at = Fixed, .y = 147, .rec = Guild},
    {.id = WID_GUILDSKILLWND, .width = 400, .height = 317, .at = Fixed, .y = 147, .rec = Guild},
    {.id = WID_GUILDBANISHEDMEMBERWND, .width = 400, .height = 317, .at = Fixed, .y = 147, .rec = Guild},
    {.id = WID_GUILDNOTICEWND, .width = 400, .height = 317, .at = Fixed, .y = 147, .rec = Guild},
    {.id = WID_GUILDTOTALINFOWND, .width = 400, .height = 317, .at = Fixed, .y = 147, .rec = Guild},
    {.id = WID_FRIENDOPTIONWND, .width = 213, .height = 90, .at = XY, .x = 200, .y = 120, .rec = FriendOption},
    {.id = WID_JOINGUILDACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_ALLYGUILDACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_ITEMIDENTIFYWND, .width = 200, .height = 200, .at = XY, .x = 200, .y = 200, .rec = ItemIdentify},
    {.id = WID_ITEMCOMPOSITIONWND, .width = 200, .height = 200, .at = XY, .x = 200, .y = 200, .rec = ItemComposition},
    {.id = WID_GUILDLEAVEREASONDESCWND, .width = 280, .height = 80, .at = XY, .x = 200, .y = 120},
    {.id = WID_GUILDBANREASONDESCWND, .width = 280, .height = 80, .at = XY, .x = 200, .y = 120},
    {.id = WID_MONSTERINFOWND, .inst = New, .width = 400, .height = 200, .at = Fixed},
    {.id = WID_ILLUSTWND, .width = 4, .height = 4, .at = XY, .x = 200, .y = 120, .flags = kBottom},
    {.id = WID_MAKETARGETLISTWND, .width = 280, .height = 150, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_MAKETARGETPROCESSWND, .width = 280, .height = 150, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_MAKETARGETRESULTWND, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_COMBINEDCARDITEMCOLLECTIONWND,
     .width = 280,
     .height = 120,
     .at = XY,
     .x = 185,
     .y = 300,
     .rec = CombinedCard},
    {.id = WID_TALKBOXTRAPINPUTWND, .inst = New, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_KEYSTROKEWND, .width = 60, .height = 18, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_EMOTIONWND,
     .width = 375,
     .height = 260,
     .at = XY,
     .x = 185,
     .y = 300,
     .dy = -60,
     .rec = Emotion,
     .flags = kRecordFirst},
    {.id = WID_EMOTIONLISTWND,
     .width = 246,
     .height = 330,
     .at = XY,
     .x = 185,
     .y = 400,
     .dy = -60,
     .rec = EmotionList,
     .flags = kRecordFirst},
    {.id = WID_PETINFOWND, .width = 280, .height = 160, .at = XY, .x = 185, .y = 400, .dy = -60, .rec = PetInfo},
    {.id = WID_PETEGGLISTWND, .width = 200, .height = 200, .at = XY, .x = 200, .y = 200},
    {.id = WID_PETTAMINGDECEIVEWND, .width = 196, .height = 256, .at = Centre, .x = -98, .y = -128},
    {.id = WID_NOTICEWND, .inst = New, .width = 600, .height = 400, .at = XCY, .x = 33, .y = 40},
    {.id = WID_MAKINGARROWLISTWND, .width = 200, .height = 200, .at = XY, .x = 200, .y = 200},
    {.id = WID_SELECTCARTWND, .width = 372, .height = 98, .at = XY, .x = 200, .y = 200},
    {.id = WID_SPELLLISTWND, .width = 200, .height = 200, .at = XY, .x = 200, .y = 200},
    {.id = WID_NPCTEXTEDITDIALOGWND, .width = 346, .height = 46, .at = XY, .x = 200, .y = 200},
    {.id = WID_GRAFFISTRBOXWND, .inst = New, .width = 280, .height = 120, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_PROHIBITLISTWND, .width = 500, .height = 400, .at = XY, .x = 100, .y = 100},
    {.id = WID_COUPLEACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_BABYACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_BOOKWND, .width = 600, .height = 420, .at = XFixed},
    {.id = WID_ITEMREPAIRWND, .width = 280, .height = 150, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_JOINFRIENDACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_BABYACCEPTWND2, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_WEAPONREFINEWND, .width = 280, .height = 150, .at = XY, .x = 185, .y = 300, .dy = -60},
    {.id = WID_COMMANDLISTWND, .width = 250, .height = 200, .at = XY, .x = 400, .y = 200},
    {.id = WID_HOMUNINFOWND, .width = 280, .height = 180, .at = XY, .x = 185, .y = 400, .dy = -60, .rec = HomunInfo},
    {.id = WID_HOMUNSKILLLISTWND,
     .width = 280,
     .height = 120,
     .at = XY,
     .x = 200,
     .y = 200,
     .rec = HomunSkillList,
     .flags = kSetsShown},
    {.id = WID_AUTOMESSAGEWND, .width = 280, .height = 48, .at = XCY, .x = 185, .y = 180},
    {.id = WID_MAILLISTWND, .width = 300, .height = 400, .at = XY, .x = 100, .y = 100},
    {.id = WID_MAILVIEWWND, .width = 300, .height = 400, .at = XY, .x = 400, .y = 100},
    {.id = WID_STARPLACEACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_AUCTIONWND, .width = 550, .height = 300, .at = XY, .x = 200, .y = 100},
    {.id = WID_AUCTIONMSGWND, .width = 236, .height = 161, .at = XY, .x = 300, .y = 130},
    {.id = WID_IMGMENUWND, .width = 16, .height = 16, .at = XY, .x = 200, .y = 300},
    {.id = WID_MERINFOWND, .width = 280, .height = 180, .at = XY, .x = 185, .y = 400, .dy = -60, .rec = MerInfo},
    {.id = WID_MERSKILLLISTWND,
     .width = 280,
     .height = 120,
     .at = XY,
     .x = 200,
     .y = 200,
     .rec = MerSkillList,
     .flags = kSetsShown},
    {.id = WID_SELCHARFORUSERVERWND, .inst = NewMember, .size = Size::OtherServer, .at = CentreBySize, .y = 400},
    {.id = WID_CHANGENAMEWND, .width = 184, .height = 105, .at = XCY, .x = 260, .y = 180},
    {.id = WID_REBIRTHWND, .width = 280, .height = 143, .at = XY, .x = 185, .y = 300},
    {.id = WID_SUBCHATWNDST, .width = 300, .height = 95, .rec = SubChatSt, .flags = kHidden | kEarlyId},
    {.id = WID_SUBCHATWNDBT, .width = 300, .height = 95, .rec = SubChatBt, .flags = kHidden | kEarlyId},
    {.id = WID_BATTLEMSGOPTIONWND, .width = 280, .height = 200, .at = XY, .x = 400, .y = 200},
    {.id = WID_SUBCHATMINIWND, .width = 5, .height = 5},
    {.id = WID_QUESTWND,
     .width = 280,
     .height = 220,
     .at = Fixed,
     .y = 120,
     .rec = Quest,
     .snap = Snap::Member,
     .flags = kSetsShown},
    {.id = WID_QUESTDETAILWND, .width = 350, .height = 375, .at = XY, .x = 10, .y = 50},
    {.id = WID_MEMORIALDUNWND, .width = 200, .height = 150, .at = Memorial},
    {.id = WID_YOURITEMWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_OTHEREQUIPWND, .width = 280, .height = 167, .at = XY, .x = 185, .y = 300, .snap = Snap::Member},
    {.id = WID_TLMAPWND, .size = Size::Screen, .at = Fixed},
    {.id = WID_NOTIFYQUESTWND, .width = 43, .height = 43, .at = RightBottom, .x = 43, .y = 43},
    {.id = WID_ITEMSTORESUBWND0, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreSub},
    {.id = WID_ITEMSTORESUBWND1, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreSub},
    {.id = WID_ITEMSTORESUBWND2, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreSub},
    {.id = WID_ITEMSTORESUBWND3, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreSub},
    {.id = WID_ITEMSTORESUBWND4, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreSub},
    {.id = WID_ITEMSTORESUBWND5, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreSub},
    {.id = WID_ITEMSTORESUBWND6, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreSub},
    {.id = WID_ITEMSTOREFINDWND, .width = 140, .height = 145, .at = XY, .x = 200, .y = 200, .rec = ItemStoreFind},
    {.id = WID_ESCOPTIONWND, .width = 280, .height = 143, .at = XY, .x = 185, .y = 300},
    {.id = WID_ITEMSHOPWND2, .width = 280, .height = 120, .at = Fixed, .y = 200, .rec = ItemShop},
    {.id = WID_ITEMSELLWND2, .width = 280, .height = 120, .at = Fixed, .x = 300, .y = 200, .rec = ItemSell},
    {.id = WID_MIXACCEPTWND, .width = 280, .height = 120, .at = XY, .x = 200, .y = 200},
    {.id = WID_SEEKPARTYWND, .width = 152, .height = 199, .at = XY, .x = 200, .y = 200, .rec = Booking},
    {.id = WID_SEEKPARTYMBWND,
     .inst = Toggle,
     .width = 360,
     .height = 350,
     .at = XY,
     .x = 200,
     .y = 200,
     .rec = BookingMb},
    {.id = WID_SEEKPARTYLISTWND,
     .inst = Toggle,
     .width = 550,
     .height = 350,
     .at = XY,
     .x = 200,
     .y = 200,
     .rec = BookingList},
    {.id = WID_JOBLISTWND, .width = 152, .height = 199, .at = XY, .x = 200, .y = 200, .rec = BookingMbCheck},
    {.id = WID_PARTYBOOKINGHELPWND, .width = 320, .height = 199, .at = XY, .x = 200, .y = 200},
    {.id = WID_BUYINGSTOREMAKEWND, .width = 330, .height = 249, .at = XY, .x = 185, .y = 200, .rec = BuyingStoreMake},
    {.id = WID_BUYINGSTOREMIRRORITEMWND, .width = 280, .height = 120, .at = XY, .y = 120, .rec = BuyingStoreMirrorItem},
    {.id = WID_BUYINGSTOREITEMMYSHOPWND,
     .width = 280,
     .height = 120,
     .at = Fixed,
     .y = 200,
     .rec = BuyingStoreItemMyShop},
    {.id = WID_BUYINGSTOREITEMSHOPWND, .width = 350, .height = 120, .at = Fixed, .y = 200, .rec = BuyingStoreItemShop},
    {.id = WID_BUYINGSTOREITEMSELLWND,
     .width = 280,
     .height = 120,
     .at = Fixed,
     .x = 300,
     .y = 200,
     .rec = BuyingStoreItemSell},
    {.id = WID_BUYINGSTOREMIRRORSELLLISTWND,
     .width = 280,
     .height = 120,
     .at = Fixed,
     .x = 300,
     .rec = BuyingStoreMirrorSellList},
    {.id = WID_PCOINWND, .width = 640, .height = 508, .at = XY, .y = 30, .snap = Snap::Member},
    {.id = WID_PCOIN_CALLWND, .width = 43, .height = 43, .at = RightTop, .x = 187, .y = 16},
};

// Looks a row up in constant time through an array of pointers built on the first call. The build
// does not check e.id, so each id in kEntries must lie in 0 to kWindowIdCount - 1. The result is
// null both for an id outside that range and for one without a row, such as the redirecting ids
// WID_GUILDWND and WID_MESSENGERGROUPTAB.
const Entry* FindEntry(int id) {
    static const std::array<const Entry*, kWindowIdCount> index = [] {
        std::array<const Entry*, kWindowIdCount> t{};
        for (const Entry& e : kEntries) t[static_cast<size_t>(e.id)] = &e;
        return t;
    }();
    return id >= 0 && id < kWindowIdCount ? index[static_cast<size_t>(id)] : nullptr;
}

// Ids whose size and place come from the Lua script instead of kEntries. MakeWindowById sends them
// to MakeLuaWindow, which has a class for just four of them; the others yield null there unless a
// window with that id is already open.
bool IsLuaWindowId(int id) {
    switch (id) {
    case 156:
    case 157:
    case 158:
    case 159:
    case 165:
    case 166:
    case 167:
    case 181:
    case 182:
    case 183:
    case 191: return true;
    default: return false;
    }
}

// The ids DeleteLuaWindow closes (171 among them, which MakeWindow never makes).
bool IsLuaCloseId(int id) { return IsLuaWindowId(id) || id == 171; }

// Gives the address of the record inside the manager's own m_rectInfo, so a window that is sent it
// can write its layout straight back. The id matters just for ItemStoreSub, where it picks the
// array element: WID_ITEMSTORESUBWND0 + 3 gives itemStoreSub[3]. A row with that value must
// therefore use one of the store page ids, or the index leaves the array.
WndRect* Record(WindowInfoRecords& r, Rec rec, int id) {
    switch (rec) {
    case Rec::None: return nullptr;
    case BasicInfo: return &r.basicInfo;
    case Item: return &r.item;
    case Quest: return &r.quest;
    case Status: return &r.status;
    case Equip: return &r.equip;
    case Option: return &r.option;
    case SayDialog: return &r.sayDialog;
    case Choose: return &r.choose;
    case ChatRoom: return &r.chatRoom;
    case ItemStore: return &r.itemStore;
    case ItemStoreSub: return &r.itemStoreSub[static_cast<size_t>(id - WID_ITEMSTORESUBWND0)];
    case ItemStoreFind: return &r.itemStoreFind;
    case BookingList: return &r.bookingList;
    case BookingMb: return &r.bookingMb;
    case Booking: return &r.booking;
    case BookingMbCheck: return &r.bookingMbCheck;
    case ItemShop: return &r.itemShop;
    case ItemSell: return &r.itemSell;
    case ItemPurchase: return &r.itemPurchase;
    case MessengerGroup: return &r.messengerGroup;
    case Shortcut: return &r.shortcut;
    case ExchangeAccept: return &r.exchangeAccept;
    case SkillList: return &r.skillList;
    case MerchantItem: return &r.merchantItem;
    case MerchantMirrorItem: return &r.merchantMirrorItem;
    case MerchantShopMake: return &r.merchantShopMake;
    case MerchantItemShop: return &r.merchantItemShop;
    case MerchantItemMyShop: return &r.merchantItemMyShop;
    case MerchantItemPurchase: return &r.merchantItemPurchase;
    case ItemCollection: return &r.itemCollection;
    case CombinedCard: return &r.combinedCardItemCollection;
    case ItemParamChange: return &r.itemParamChangeDisplay;
    case PartySetting: return &r.partySetting;
    case DetailLevel: return &r.detailLevel;
    case Guild: return &r.guild;
    case FriendOption: return &r.friendOption;
    case ItemComposition: return &r.itemComposition;
    case ItemIdentify: return &r.itemIdentify;
    case Emotion: return &r.emotion;
    case EmotionList: return &r.emotionList;
    case PetInfo: return &r.petInfo;
    case HomunInfo: return &r.homunInfo;
    case HomunSkillList: return &r.homunSkillList;
    case MerInfo: return &r.merInfo;
    case MerSkillList: return &r.merSkillList;
    case SubChatSt: return &r.subChatSt;
    case SubChatBt: return &r.subChatBt;
    case BuyingStoreMake: return &r.buyingStoreMake;
    case BuyingStoreMirrorItem: return &r.buyingStoreMirrorItem;
    case BuyingStoreItemMyShop: return &r.buyingStoreItemMyShop;
    case BuyingStoreItemShop: return &r.buyingStoreItemShop;
    case BuyingStoreItemSell: return &r.buyingStoreItemSell;
    case BuyingStoreMirrorSellList: return &r.buyingStoreMirrorSellList;
    }
    return nullptr;
}

// The saved shown flag of a window id, or null.
int32_t* ShownFlag(WindowInfoRecords& r, int id) {
    // The ids here are the same ten whose rows carry kSetsShown. MakeFactoryWindow writes 1
    // through the pointer and CloseWindowById writes 0, so the flag follows opening and closing;
    // keep this list and the rows in step. The shortcut bar and the chat window are absent because
    // SetWindowShow keeps their state itself.
    switch (id) {
    case WID_ITEMWND: return &r.item.show;
    case WID_EQUIPWND: return &r.equip.show;
    case WID_STATUSWND: return &r.status.show;
    case WID_OPTIONWND: return &r.option.show;
    case WID_MESSENGERGROUPWND: return &r.messengerGroup.show;
    case WID_NEWSKILLLISTWND: return &r.skillList.show;
    case WID_MERCHANTITEMWND: return &r.merchantItem.show;
    case WID_HOMUNSKILLLISTWND: return &r.homunSkillList.show;
    case WID_MERSKILLLISTWND: return &r.merSkillList.show;
    case WID_QUESTWND: return &r.quest.show;
    default: return nullptr;
    }
}

struct Point {
    int x, y;
};

// Turns a row's numbers into screen coordinates. On a 1024 x 768 screen the login row (XY, 185,
// 300) gives X = 192 + 185 = 377 and Y = 300 * 768 / 480 = 480; the server list, with dy -80,
// lands at (377, 400). XCY shifts instead of scaling, so y 65 becomes 144 + 65 = 209. The offset
// dy is added after scaling, which keeps it in real pixels on any screen height.
Point DefaultPlace(const Entry& e, int width, const UIWindowMgr& mgr) {
    const int W = UIScreenWidth(), H = UIScreenHeight();
    const auto X = [W](int d) { return (W - 640) / 2 + d; };
    const auto Y = [H](int d) { return d * H / 480; };
    const auto CY = [H](int d) { return (H - 480) / 2 + d; };
    switch (e.at) {
    case Stay: break;
    case Fixed: return {e.x, e.y};
    case XY: return {X(e.x), Y(e.y) + e.dy};
    case XCY: return {X(e.x), CY(e.y)};
    case XFixed: return {X(e.x), e.y};
    case RightTop: return {W - e.x, e.y};
    case LeftBottom: return {e.x, H - e.y};
    case RightBottom: return {W - e.x, H - e.y};
    case Centre: return {W / 2 + e.x, H / 2 + e.y};
    // Here y carries the window's height, since the function is given just the width. With 400 in
    // the row and a width of 540, a 1024 x 768 screen gives (242, 184). The number has to match
    // the height set for Size::OtherServer.
    case CentreBySize: return {(W - width) / 2, (H - e.y) / 2};
    case At::Candidate:
        // These offsets are the same numbers as the two sizes of the candidate window, 120 x 212
        // and 292 x 34, so that it ends exactly at the bottom-right corner. Change a size in
        // MakeFactoryWindow or the row, and the place here has to change with it.
        if (mgr.m_candidateLayout == 1) return {W - 120, H - 212};
        return {W - 292, H - 34};
    case Memorial:
        // A negative coordinate in either member means there is no usable saved position, and the
        // window then goes to (0, 310).
        if (mgr.m_memorialDunX < 0 || mgr.m_memorialDunY < 0) return {0, 310};
        return {mgr.m_memorialDunX, mgr.m_memorialDunY};
    }
    return {0, 0};
}

}  // namespace

// False when the key cannot be opened, when the value cannot be read and when it holds anything
// but 2. The tests run left to right, so the value is compared just after a successful read.
bool RegistryModeIsTwo(const char* name) {
    tol::os::RegKey key;
    uint32_t value = 0;
    return key.Open(tol::os::Hive::LocalMachine, g_regPath) && key.QueryDword(name, value) && value == 2;
}

// ---- MakeWindow ----

UIWindow* UIWindowMgr::MakeWindow(int id) {
    // The id goes to the front of the recent list before the window is made. Companions made
    // inside MakeWindowById come through here as well, so those that are not exempt end up in
    // front of the window that brought them.
    if (!IsOrderExempt(id)) TouchWindowOrder(id);
    UIWindow* window = MakeWindowById(id);
    if (!window) return nullptr;
    // For most windows this is where the id arrives, after Create and after the record message;
    // code that runs in either of those sees the constructor's ID_NONE unless the row has
    // kEarlyId. Registering in m_idMap is what makes the window visible to GetWindow for ids
    // outside its list. An id that makes several windows keeps just the latest here.
    window->SetId(id);
    m_idMap[id] = window;
    return window;
}

// Runs in three stages: a first switch that may refuse, redirect or tidy up, then the making, then
// a second switch for companions and open flags. A null result can mean that the request closed a
// window or was carried out under another id, so callers cannot read it simply as failure.
UIWindow* UIWindowMgr::MakeWindowById(int id) {
    if (id < 0 || id >= kWindowIdCount) return nullptr;
    const UISessionSeam& session = GetUISessionSeam();
    const UIWindowSeam& classes = GetUIWindowSeam();
    // The chat is asked to open before the line is added, so that the reason for the refusal has
    // somewhere to appear.
    auto refusedInChat = [this](int msg) {
        SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
        SendMsg(UIWM_CHAT_ADD, MsgStr(msg), 0x0000FF);
    };
    // A reference to the slot, not a copy of the pointer, so that assigning null to it below
    // really empties the slot.
    UIWindow*& member = m_windowRefs[static_cast<size_t>(id)];

    switch (id) {
    case WID_GUILDWND: {
        GUILDWNDINFO& guild = m_rectInfo.guild;
        // The guild pages are made 400 x 317, so a record holding another size is reset before
        // use. The tab is read after that reset and picks the page: tab 0 is
        // WID_GUILDINFOMANAGEWND and tab 6 is WID_GUILDTOTALINFOWND, which needs the seven ids to
        // be consecutive. Any other tab opens nothing.
        if (guild.w != 400 || guild.h != 317) guild.SetDefault();
        return guild.tab >= 0 && guild.tab <= 6 ? MakeWindow(WID_GUILDINFOMANAGEWND + guild.tab) : nullptr;
    }
    case WID_MESSENGERGROUPTAB:
        // Opens the messenger window and then selects the tab remembered in its record: a non-zero
        // radio sends 2, zero sends 1.
        if (UIWindow* messenger = MakeWindow(WID_MESSENGERGROUPWND))
            messenger->SendMsg(nullptr, UM_COMMAND, 156, m_rectInfo.messengerGroup.radio ? 2 : 1, 0, 0);
        // The answer is null even though the window is now open, because it was made and
        // registered under WID_MESSENGERGROUPWND. That keeps the outer MakeWindow from giving it a
        // second id.
        return nullptr;
    case WID_MERCHANTITEMWND:
        // The merchant item window and the two mail windows exclude each other. This case and the
        // next one check opposite sides of the same rule, each with its own message, so a change
        // to one belongs in the other too.
        if (GetWindow(WID_MAILLISTWND) || GetWindow(WID_MAILVIEWWND)) {
            refusedInChat(1174);
            return nullptr;
        }
        break;
    case WID_MAILLISTWND:
    case WID_MAILVIEWWND:
        if (GetWindow(WID_MERCHANTITEMWND)) {
            refusedInChat(1173);
            return nullptr;
        }
        break;
    case WID_ITEMPARAMCHANGEDISPLAYWND:
        // With this service type the window is not offered at all; the refusal also covers the
        // automatic opening beside WID_ITEMPURCHASEWND.
        if (g_serviceType == ServiceType::Vietnam) return nullptr;
        break;
    case WID_PETINFOWND:
        // The pet, homunculus and mercenary cases ask the session whether there is anything to
        // show, with false as the fallback answer. They come before the making, so a refusal
        // leaves no window and no slot behind.
        if (!CallSeamOr(session.hasPet, false)) return nullptr;
        break;
    case WID_HOMUNINFOWND:
        if (!CallSeamOr(session.hasHomun, false)) return nullptr;
        break;
    case WID_MERINFOWND:
        if (!CallSeamOr(session.hasMerc, false)) return nullptr;
        break;
    case WID_MEMORIALDUNWND:
        // The dungeon's name doubles as the test for being in one: an empty name means no window.
        if (CallSeamOr(session.memorialDunName, std::string()).empty()) return nullptr;
        break;
    // Closing the old window also clears messengerGroup.show and closes the party setting and
    // friend option windows. The flag returns to 1 when MakeFactoryWindow reaches kSetsShown for
    // the new window.
    case WID_MESSENGERGROUPWND:
        // An open one stores its layout and closes, so a new one is always made.
        DeleteWindow(WID_MESSENGERGROUPTAB);
        break;
    case WID_SPELLLISTWND:
        // The row is Inst::Single, so without emptying the slot MakeFactoryWindow would hand back
        // the old list. Removing it first gives a freshly built window on each request.
        if (member) {
            RemoveWindow(member);
            member = nullptr;
        }
        break;
    case WID_SEEKPARTYMBWND:
        // Refused while the booking window is open. Otherwise the request acts as a switch: the
        // first call makes the window, and a second one finds the slot filled, closes it and
        // returns null, so MakeWindow does not register an id for a window that is gone.
        if (GetWindow(WID_SEEKPARTYWND)) return nullptr;
        if (member) {
            DeleteWindow(id);
            return nullptr;
        }
        break;
    case WID_SEEKPARTYLISTWND:
        if (member) {
            DeleteWindow(id);
            return nullptr;
        }
        break;
    case WID_JOBLISTWND:
    case WID_PARTYBOOKINGHELPWND:
        // A repeated request leaves the open window as it is and returns null, without raising it
        // or showing it again.
        if (member) return nullptr;
        break;
    case WID_ILLUSTWND:
        // An illustration window that is already open is told -1 before it is reused below; a
        // newly made one gets no such message.
        if (member) member->SendMsg(nullptr, UM_SETINFO, -1, 0, 0, 0);
        break;
    default:
        if (IsLuaWindowId(id)) {
            // Script windows skip the table and the companion switch below. SetShow runs on each
            // request, so one that was hidden comes back.
            UIWindow* window = MakeLuaWindow(id);
            if (window) window->SetShow(1);
            return window;
        }
        break;
    }

    UIWindow* window = MakeFactoryWindow(id);
    if (!window) return nullptr;

    // What opens or closes with it.
    switch (id) {
    case WID_BASICINFOWND: {
        WindowInfoRecords& r = m_rectInfo;
        // The basic info window brings back the windows saved as shown. Each record keeps its flag
        // between sessions of this window because closing a window on purpose clears it through
        // ShownFlag, while a window that stays open leaves it at 1.
        if (r.item.show) MakeWindow(WID_ITEMWND);
        if (r.equip.show) MakeWindow(WID_EQUIPWND);
        if (r.option.show) MakeWindow(WID_OPTIONWND);
        if (r.skillList.show) MakeWindow(WID_NEWSKILLLISTWND);
        if (r.quest.show) DeleteWindow(WID_QUESTWND);
        if (CallSeamOr(GetUIGameSeam().minimapFlag, false)) MakeWindow(WID_MINIMAPZOOMWND);
        // The chat and the shortcut bar go through SetWindowShow instead of a plain MakeWindow,
        // because they are kept in existence when hidden and their rows have kNoShow. Here the
        // saved state decides whether they appear.
        SetWindowShow(WID_NEWCHATWND, m_chatWndShow != 0);
        SetWindowShow(WID_SHORTCUTWND, r.shortcut.show != 0);
        // Makes the drop amount window in advance and hides it, as MakeFactoryWindow shows a new
        // one. Later requests then find it in its slot, and kNoShowExisting leaves its visibility
        // alone.
        if (UIWindow* amount = MakeWindow(WID_ITEMDROPCNTWND); amount && amount->m_show) amount->SetShow(0);
        // Uses the tab id instead of WID_MESSENGERGROUPWND so that the remembered tab is selected
        // as well.
        if (r.messengerGroup.show) MakeWindow(WID_MESSENGERGROUPTAB);
        // Three conditions have to hold: the option flag, and both registry values equal to 2. The
        // registry is not read when the flag is off.
        if (CallSeamOr(classes.detailLevelOptionFlags, false) && RegistryModeIsTwo("SPRITEMODE") &&
            RegistryModeIsTwo("TEXTUREMODE"))
            MakeWindow(WID_DETAILLEVELWND);
        break;
    }
    case WID_SELECTCHARWND: CallSeam(GetUIGameSeam().clearPlayerTimedLists); break;
    // Opening the window a notification points to takes the notification away. The skill list and
    // the quest window do the same below with their own notices.
    case WID_STATUSWND: DeleteWindow(WID_NOTIFYLEVELUPWND); break;
    case WID_ITEMPURCHASEWND: MakeWindow(WID_ITEMPARAMCHANGEDISPLAYWND); break;
    case WID_NEWSKILLLISTWND: DeleteWindow(WID_NOTIFYJOBLEVELUPWND); break;
    case WID_MERCHANTSHOPMAKEWND: MakeWindow(WID_MERCHANTMIRRORITEMWND); break;
    case WID_BUYINGSTOREMAKEWND: MakeWindow(WID_BUYINGSTOREMIRRORITEMWND); break;
    case WID_HOMUNSKILLLISTWND:
    // Both ids tell their window which list it is, 1 for WID_HOMUNSKILLLISTWND and 2 for
    // WID_MERSKILLLISTWND. It is sent on each request, also when the window was already open.
    case WID_MERSKILLLISTWND: CallSeam(classes.setSkillListKind, window, id == WID_HOMUNSKILLLISTWND ? 1 : 2); break;
    case WID_QUESTWND: DeleteWindow(WID_NOTIFYQUESTWND); break;
    case WID_MEMORIALDUNWND: g_memorialDunWndOpen = 1; break;
    case WID_SEEKPARTYWND: g_partyBookingWndOpen = 1; break;
    default: break;
    }
    return window;
}

// Reuses or builds the window of a table row. Creation, placing, the record and snapping happen
// just for a new window; the steps after that block run on each call. Keep the order: the window
// needs its size before it is placed, and the record normally follows AddWindow, so whatever the
// window does with the record comes after the default place.
UIWindow* UIWindowMgr::MakeFactoryWindow(int id) {
    const Entry* e = FindEntry(id);
    if (!e) return nullptr;
    const UIWindowSeam& classes = GetUIWindowSeam();
    UIWindow*& member = m_windowRefs[static_cast<size_t>(id)];
    WndRect* record = Record(m_rectInfo, e->rec, id);

    // Toggle is treated like Single here, because MakeWindowById has already dealt with the
    // closing call. New and NewMember do not look at the slot, so they always build another
    // window.
    UIWindow* window = (e->inst == Single || e->inst == Toggle) ? member : nullptr;
    const bool existing = window != nullptr;
    if (!existing) {
        window = CallSeamOr(classes.newWindow, static_cast<UIWindow*>(nullptr), id);
        if (!window) {
            // A window the table lists and no class makes: what asked for it does nothing.
            std::fprintf(stderr, "MakeWindow: window %d is listed but made no window\n", id);
            return nullptr;
        }
        // Windows of Inst::New leave the slot empty, so CloseMember could not find them;
        // CloseWindowById lists their ids among those it does not close. NewMember replaces the
        // pointer in the slot without removing the earlier window.
        if (e->inst != New) member = window;
        // The sub-chat rows need this: the two ids are made by the same code path, and the window
        // can tell from its id which one it is by the time the record arrives.
        if (e->flags & kEarlyId) window->SetId(id);

        int width = e->width, height = e->height;
        switch (e->size) {
        case Size::Fixed: break;
        case Size::ChatHeight:
            width = 600;
            height = m_chatWndHeight;
            break;
        case Size::Party:
            width = 130;
            // The window is 245 high with at least one party member and 180 with none. The count
            // is read at creation, so this height does not follow later changes by itself.
            height = CallSeamOr(GetUISessionSeam().partyMemberCount, 0) > 0 ? 245 : 180;
            break;
        case Size::OtherServer:
            // Up to 12 characters fit the 540 wide form; from 13 on it is 783. The chosen width is
            // also passed to DefaultPlace, which keeps either form centred.
            width = CallSeamOr(GetUISessionSeam().otherServerCharCount, 0) <= 12 ? 540 : 783;
            height = 400;
            break;
        case Size::Screen:
            width = UIScreenWidth();
            height = UIScreenHeight();
            break;
        case Size::Candidate:
            // Just the column layout replaces the size; any other layout keeps the row's 292 x 34.
            if (m_candidateLayout == 1) {
                width = 120;
                height = 212;
            }
            break;
        }
        window->Create(width, height);

        // The seven store pages share one kind of window, told apart by the page number 0 to 6.
        // Their titles are consecutive messages, so page 3 takes the message three after that of
        // page 0; the page ids and the message numbers have to stay in step.
        if (id >= WID_ITEMSTORESUBWND0 && id <= WID_ITEMSTORESUBWND6) {
            CallSeam(classes.setStorePage, window, id - WID_ITEMSTORESUBWND0);
            CallSeam(classes.setStoreTitle, window, MsgStr(id + 1319));
        } else if (id == WID_ITEMSTOREFINDWND) {
            CallSeam(classes.setStoreTitle, window, MsgStr(1095));
        }

        // Windows with Stay are not moved here and keep the position Create left them at, until a
        // record or their own code moves them.
        if (e->at != Stay) {
            const Point at = DefaultPlace(*e, width, *this);
            window->Move(at.x, at.y);
        }
        // The same record pointer travels either way; one row asks for message 53 in place of
        // UM_SETINFO. The pointer leads into m_rectInfo, not to a temporary, so a window may hold
        // on to it while the manager lives.
        const int infoMsg = (e->flags & kRecordBy53) ? 53 : UM_SETINFO;
        const intptr_t info = reinterpret_cast<intptr_t>(record);
        // With kRecordFirst the window has its record before it enters the manager's list; the
        // other rows with a record get it just after, a few lines down. The two tests are
        // opposites, so a record is sent exactly once per creation.
        if (record && (e->flags & kRecordFirst)) window->SendMsg(nullptr, infoMsg, info, 0, 0, 0);
        if (e->flags & kBottom)
            AddWindowBottom(window);
        else
            AddWindow(window);
        if (record && !(e->flags & kRecordFirst)) window->SendMsg(nullptr, infoMsg, info, 0, 0, 0);
        if (e->snap == Snap::Root) g_snapMgr.SetRootWindow(window);
        if (e->snap == Snap::Member) g_snapMgr.AddWindow(window);
    }

    // Sent for a reused window too. The chat window's row has no record, so this message with 0 is
    // the only UM_SETINFO it gets from here.
    if (e->flags & kNullInfo) window->SendMsg(nullptr, UM_SETINFO, 0, 0, 0, 0);
    // Settles visibility after creation or reuse. kHidden hides even a window that was showing.
    // Otherwise the window is shown, with three exceptions: Inst::New windows, which keep the
    // shown state they were built with, rows with kNoShow, and an existing window with
    // kNoShowExisting. The drop amount window is the example of the last: shown when made,
    // untouched when asked for again.
    if (e->flags & kHidden) {
        window->SetShow(0);
    } else if (e->inst != New && !(e->flags & kNoShow) && !(existing && (e->flags & kNoShowExisting))) {
        window->SetShow(1);
    }
    if (e->flags & kSetsShown) {
        // Marks the window as open in its record, for reused windows as well. CloseWindowById
        // writes the matching 0.
        if (int32_t* shown = ShownFlag(m_rectInfo, id)) *shown = 1;
    }
    return window;
}

// ---- Lua-described windows ----

UIWindow* UIWindowMgr::MakeLuaWindow(int id) {
    // Builds a window from the script's description. The script is asked first, so an id it does
    // not describe gives null even before the open windows are searched. Places are scaled from
    // the 1024 x 768 frame with integer division: (512, 384) on a 1280 x 960 screen becomes (640,
    // 480). These windows do not enter m_windowRefs; MakeWindow registers them in m_idMap, which
    // is where the search below finds them.
    int width = 0, height = 0, x = 0, y = 0;
    if (!GetLuaBridge()->CallFunc("GetWindowInfo", "d>dddd", id, &width, &height, &x, &y)) return nullptr;
    if (UIWindow* open = GetWindow(id)) return open;
    // Just these four ids may build a window here, even if the script describes others.
    switch (id) {
    case WID_HOTKEYWND:
    case WID_QUICKSLOTWND:
    case WID_SEARCHSTOREINFOWND:
    case WID_BUTTONSOFBASICWND: break;
    default: return nullptr;
    }
    UIWindow* window = CallSeamOr(GetUIWindowSeam().newWindow, static_cast<UIWindow*>(nullptr), id);
    if (!window) return nullptr;
    // A second pointer to the same window, kept beside the m_idMap entry. DeleteLuaWindow has to
    // clear it, or it would outlive the window.
    if (id == WID_HOTKEYWND) m_hotKeyWnd = window;
    if (id == WID_SEARCHSTOREINFOWND) g_storeSearchWndOpen = 1;
    // The id is set before Create, unlike most table windows, so it is already known while the
    // window builds its contents. MakeWindow later sets the same value again.
    window->SetId(id);
    window->Create(width, height);
    // The script's places are in a 1024 x 768 frame; sizes are kept.
    window->Move(x * UIScreenWidth() / 1024, y * UIScreenHeight() / 768);
    AddWindow(window);
    if (id == WID_QUICKSLOTWND)
        window->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&m_rectInfo.quickSlot), 0, 0, 0);
    return window;
}

// Removes the window and what is tied to it, but leaves the m_idMap entry; DeleteWindow erases
// that after CloseWindowById returns. Nothing happens when the id has no open window.
void UIWindowMgr::DeleteLuaWindow(int id) {
    UIWindow* window = GetWindow(id);
    if (!window) return;
    RemoveWindow(window);
    if (id == WID_HOTKEYWND) m_hotKeyWnd = nullptr;
    if (id == WID_SEARCHSTOREINFOWND) {
        CallSeam(GetUISessionSeam().clearStoreSearchResults);
    }
}

// ---- GetWindow and DeleteWindow ----

UIWindow* UIWindowMgr::GetWindow(int id) {
    // The listed ids are answered from their slot, the others from m_idMap. The difference shows
    // while a window is being made: a listed one can be found as soon as MakeFactoryWindow fills
    // the slot, the others not until MakeWindow registers them. Windows that leave their slot
    // empty, like those of Inst::New, can be found just through the map, which gives the last one
    // made. Unknown ids give null.
    switch (id) {
    case WID_NEWCHATWND:
    case WID_LOGINWND:
    case WID_OPTIONWND:
    case WID_CHATROOMMAKEWND:
    case WID_CHATROOMWND:
    case WID_CHATROOMCHANGEWND:
    case WID_ITEMSTOREWND:
    case WID_MESSENGERGROUPWND:
    case WID_NEWSKILLLISTWND:
    case WID_GUILDINFOMANAGEWND:
    case WID_GUILDMEMBERMANAGEWND:
    case WID_GUILDSKILLWND:
    case WID_PETINFOWND:
    case WID_PROHIBITLISTWND:
    case WID_HOMUNINFOWND:
    case WID_HOMUNSKILLLISTWND:
    case WID_AUCTIONWND:
    case WID_MERINFOWND:
    case WID_MERSKILLLISTWND:
    case WID_QUESTWND:
    case WID_QUESTDETAILWND: return m_windowRefs[static_cast<size_t>(id)];
    default: {
        auto it = m_idMap.find(id);
        return it != m_idMap.end() ? it->second : nullptr;
    }
    }
}

bool UIWindowMgr::DeleteWindow(int id) {
    // Has to come first, because the rectangle is read from the window while it still exists. It
    // is also stored when the modal box below stops the closing.
    StoreLastRect(id);
    // While a modal box is open nothing is closed, and the nested calls made for companion windows
    // are refused in the same way.
    if (IsModalBoxOpen()) return false;
    const bool closed = CloseWindowById(id);
    m_idMap.erase(id);
    switch (id) {
    // Closed, but the answer stays false and the id stays in the recent list.
    case WID_MAKETARGETLISTWND:
    case WID_MAKETARGETPROCESSWND:
    case WID_MAKETARGETRESULTWND:
    case WID_KEYSTROKEWND:
    case WID_ITEMREPAIRWND:
    case WID_WEAPONREFINEWND: return false;
    default: break;
    }
    if (!closed) return false;
    // The id leaves the recent list just when a window was really closed, so a request for a
    // window that was not open does not disturb the order.
    RemoveWindowOrder(id);
    return true;
}

// Removes the window in the id's slot and empties the slot, so that the next request builds a new
// window instead of reusing a pointer to a removed one. False means the id is out of range or the
// slot was already empty.
bool UIWindowMgr::CloseMember(int id) {
    if (id < 0 || id >= kWindowIdCount) return false;
    UIWindow*& member = m_windowRefs[static_cast<size_t>(id)];
    if (!member) return false;
    RemoveWindow(member);
    member = nullptr;
    return true;
}

// Closes the window together with the windows that depend on it, and tells whether the window
// itself was open. Companions go through DeleteWindow, so their last rectangles, map entries and
// recent ids are handled too; the window itself goes through CloseMember, since calling
// DeleteWindow with the same id would recurse without end.
bool UIWindowMgr::CloseWindowById(int id) {
    if (IsLuaCloseId(id)) {
        // Asked before the deletion, as afterwards the answer could no longer be had.
        const bool open = GetWindow(id) != nullptr;
        DeleteLuaWindow(id);
        return open;
    }
    // Cleared before the window is looked for, so the saved state becomes closed even if no window
    // was open.
    if (int32_t* shown = ShownFlag(m_rectInfo, id)) *shown = 0;
    switch (id) {
    // These close themselves or go with RemoveAllWindows.
    case WID_BASICINFOWND:
    case WID_SELECTSERVERWND:
    case WID_LOGINWND:
    case WID_MAKECHARWND:
    case WID_SELECTCHARWND:
    case WID_WAITWND:
    case WID_LOADINGWND:
    case WID_TOOLTIPWND:
    case WID_NOTICECONFIRMWND:
    case WID_SHORTCUTWND:
    case WID_MONSTERINFOWND:
    case WID_TALKBOXTRAPINPUTWND:
    case WID_NOTICEWND:
    case WID_GRAFFISTRBOXWND:
    case WID_SELCHARFORUSERVERWND: return false;
    case WID_NEWCHATWND:
        // The drop-down belongs to the chat's input row, so it goes first. Clearing m_chatWndShow
        // makes a later basic info window keep the chat hidden.
        DeleteWindow(WID_COMBOBOXWND);
        m_chatWndShow = 0;
        return CloseMember(id);
    case WID_EQUIPWND: {
        // The result is kept because it has to speak for the equipment window alone; whether the
        // status window was open does not affect it. The messenger case below works the same way.
        const bool closed = CloseMember(id);
        DeleteWindow(WID_STATUSWND);
        return closed;
    }
    case WID_MESSENGERGROUPWND: {
        const bool closed = CloseMember(id);
        DeleteWindow(WID_PARTYSETTINGWND);
        DeleteWindow(WID_FRIENDOPTIONWND);
        return closed;
    }
    case WID_NEWSKILLLISTWND: DeleteWindow(WID_SKILLDESCRIBEWND); return CloseMember(id);
    case WID_MERCHANTSHOPMAKEWND: DeleteWindow(WID_MERCHANTMIRRORITEMWND); return CloseMember(id);
    case WID_BUYINGSTOREMAKEWND: DeleteWindow(WID_BUYINGSTOREMIRRORITEMWND); return CloseMember(id);
    // The remembered state is cleared along with the closing, to match what SetWindowShow sets for
    // this window.
    case WID_SKILLDESCRIBEWND: m_skillDescribeShow = 0; return CloseMember(id);
    case WID_GUILDWND: {
        bool any = false;
        // |= calls DeleteWindow for each page; an || with the call on its right would stop closing
        // after the first success. The result is true when at least one page was open. The loop
        // relies on the same consecutive ids as the tab choice in MakeWindowById.
        for (int page = WID_GUILDINFOMANAGEWND; page <= WID_GUILDTOTALINFOWND; ++page) any |= DeleteWindow(page);
        return any;
    }
    case WID_MESSENGERGROUPTAB:
        // The layout is written to the record while the window still exists. MakeWindowById counts
        // on this when it closes an open messenger to make a new one.
        if (UIWindow* messenger = m_windowRefs[WID_MESSENGERGROUPWND]) messenger->StoreInfo();
        return DeleteWindow(WID_MESSENGERGROUPWND);
    case WID_MEMORIALDUNWND:
        // The dungeon information and the open flag are reset even if the window was not open.
        CallSeam(GetUIWindowSeam().resetMemorialDunInfo);
        g_memorialDunWndOpen = 0;
        return CloseMember(id);
    case WID_SEEKPARTYWND: g_partyBookingWndOpen = 0; return CloseMember(id);
    default: break;
    }
    if (id >= WID_GUILDINFOMANAGEWND && id <= WID_GUILDTOTALINFOWND) {
        // Guild pages and the two sub-chat windows store their layout before they close; this is
        // reached from the page loop above as well.
        if (UIWindow* page = m_windowRefs[static_cast<size_t>(id)]) page->StoreInfo();
    } else if (id == WID_SUBCHATWNDST || id == WID_SUBCHATWNDBT) {
        if (UIWindow* sub = m_windowRefs[static_cast<size_t>(id)]) sub->StoreInfo();
    } else if (id >= WID_ITEMSTORESUBWND0 && id <= WID_ITEMSTORESUBWND6) {
        UIWindow* store = m_windowRefs[WID_ITEMSTOREWND];
        // Tells the main store window, if there is one, that the button of this page is no longer
        // pressed: the page number is the id's distance from WID_ITEMSTORESUBWND0, and 0 means
        // off.
        if (store) CallSeam(GetUIWindowSeam().setStoreSubWndButton, store, id - WID_ITEMSTORESUBWND0, 0);
    }
    // Ids without a table row end here with false; for the rest the slot decides.
    return FindEntry(id) ? CloseMember(id) : false;
}

// ---- The recently-used ids ----

bool UIWindowMgr::IsOrderExempt(int id) {
    // Tells which ids stay out of the recent list; MakeWindow asks before touching the order. The
    // table is built once, and each number in it has to be below kWindowIdCount, as the build does
    // not check.
    static const std::array<bool, kWindowIdCount> exempt = [] {
        std::array<bool, kWindowIdCount> t{};
        const int ids[] = {0,   1,   2,   3,   4,   5,   6,   7,   9,   11,  14,  15,  16,  17,  18,  20,  21,
                           23,  26,  28,  29,  31,  32,  33,  34,  35,  36,  39,  42,  45,  49,  50,  56,  60,
                           61,  62,  63,  64,  65,  66,  70,  73,  74,  79,  80,  81,  82,  90,  91,  94,  95,
                           99,  100, 101, 104, 105, 107, 109, 111, 115, 116, 123, 124, 127, 128, 130, 131, 133,
                           136, 138, 142, 144, 154, 156, 158, 159, 164, 174, 175, 177, 178, 179, 182, 183, 190};
        for (int id : ids) t[static_cast<size_t>(id)] = true;
        return t;
    }();
    // These two ids depend on the moment: they are exempt unless their window is open and shown.
    // Since MakeWindow asks before it makes anything, the request that first opens one is not
    // recorded, while a repeated request on a visible one is.
    if (id == 141 || id == 145) {
        UIWindow* open = GetWindow(id);
        return !(open && open->m_show);
    }
    return id >= 0 && id < kWindowIdCount && exempt[static_cast<size_t>(id)];
}

void UIWindowMgr::TouchWindowOrder(int id) {
    // Removing first keeps each id in the list at most once, with the latest at the front:
    // touching 12 in (10, 12) gives (12, 10).
    m_recentIds.remove(id);
    m_recentIds.push_front(id);
}

void UIWindowMgr::RemoveWindowOrder(int id) { m_recentIds.remove(id); }

// The id at the front, or -1 when the list is empty.
int UIWindowMgr::GetRecentWindowId() const { return m_recentIds.empty() ? -1 : m_recentIds.front(); }

// ---- Windows whose shown state is an option ----

void UIWindowMgr::ShowWindowOption(UIWindow* window, bool show) {
    // Hides without closing, so the window keeps its contents. A shown window is raised; a hidden
    // one stores its layout at once, as no closing will do it. The window must not be null, which
    // the callers test.
    window->SetShow(show ? 1 : 0);
    if (show)
        MoveToTop(window);
    else
        window->StoreInfo();
}

// Shows or hides the windows that keep existing while hidden. The result is true for the ids whose
// state is also remembered in a member or record; the drop amount window is handled but answers
// false, as do ids not listed.
bool UIWindowMgr::SetWindowShow(int id, bool show) {
    switch (id) {
    case WID_NEWCHATWND:
        m_chatWndShow = show ? 1 : 0;
        // Made even when it is to be hidden, so that the chat exists to receive lines. Its row has
        // kNoShow, which leaves the visibility to the call below.
        if (!m_windowRefs[WID_NEWCHATWND]) MakeWindow(WID_NEWCHATWND);
        if (UIWindow* chat = m_windowRefs[WID_NEWCHATWND]) ShowWindowOption(chat, show);
        return true;
    case WID_ITEMDROPCNTWND:
        if (UIWindow* amount = MakeWindow(WID_ITEMDROPCNTWND)) {
            // MakeWindow shows a new window but leaves an existing one as it was, so the state is
            // compared and SetShow is called just when it differs.
            if ((amount->m_show != 0) != show) amount->SetShow(show ? 1 : 0);
            if (show) MoveToTop(amount);
        }
        return false;
    case WID_SHORTCUTWND:
        m_rectInfo.shortcut.show = show ? 1 : 0;
        // The two bars follow one saved flag. MakeWindow reuses a bar that is open; the quick slot
        // bar is a script window that it shows on each call, so SetShow has to come after it.
        for (int bar : {WID_SHORTCUTWND, WID_QUICKSLOTWND}) {
            if (UIWindow* w = MakeWindow(bar)) {
                w->SetShow(show ? 1 : 0);
                if (show) MoveToTop(w);
            }
        }
        return true;
    case WID_SKILLDESCRIBEWND:
        m_skillDescribeShow = show ? 1 : 0;
        // Unlike the chat, this window is not made just to be hidden: with show false and no
        // window, the remembered flag is all that changes.
        if (!m_windowRefs[WID_SKILLDESCRIBEWND] && show) MakeWindow(WID_SKILLDESCRIBEWND);
        if (UIWindow* describe = m_windowRefs[WID_SKILLDESCRIBEWND]) ShowWindowOption(describe, show);
        return true;
    default: return false;
    }
}

// ---- Extra chat windows ----

UIWindow* UIWindowMgr::MakeSubChatWnd(int index, int x, int y, int width, int height) {
    const int W = UIScreenWidth(), H = UIScreenHeight();
    // Both coordinates at -1 ask for a default place, stepped by index so that the windows do not
    // cover each other fully: index 0 goes to (100, 100) and index 2 to (120, 140).
    if (x == -1 && y == -1) {
        x = index * 10 + 100;
        y = index * 20 + 100;
    }
    // A size of 0 or one larger than the screen falls back to 300 x 95, the size of the two
    // sub-chat rows in the table. Each dimension is judged on its own.
    if (width == 0 || width > W) width = 300;
    if (height == 0 || height > H) height = 95;
    UIWindow* window = nullptr;
    // An open window with this index is reused and just shown; the place and size passed in are
    // then ignored.
    if (auto it = m_subChatMap.find(index); it != m_subChatMap.end()) window = it->second;
    if (!window) {
        // The extra chat tabs are of the class of the sub-chat windows 130 and 131.
        window = CallSeamOr(GetUIWindowSeam().newWindow, static_cast<UIWindow*>(nullptr), WID_SUBCHATWNDST);
        if (!window) return nullptr;
        // The index is set before Create, so the window knows which tab it belongs to while it
        // builds its contents.
        CallSeam(GetUIWindowSeam().setSubChatIndex, window, index);
        window->Create(width, height);
        // A start beyond the right or bottom edge, such as one saved on a larger screen, is
        // brought back: x 1500 with width 300 on a 1024 wide screen becomes 724, and a y below the
        // screen becomes 100.
        window->Move(x > W ? W - width : x, y > H ? 100 : y);
        AddWindow(window);
        // These windows are kept by index in a map of their own. They get no entry in m_windowRefs
        // or m_idMap here, so DeleteSubChatWnd with the index is the way to close one.
        m_subChatMap[index] = window;
    }
    window->SetShow(1);
    return window;
}

// The map entry goes along with the window, so the next MakeSubChatWnd with this index builds a
// new one instead of showing a removed one. An unknown index does nothing.
void UIWindowMgr::DeleteSubChatWnd(int index) {
    auto it = m_subChatMap.find(index);
    if (it == m_subChatMap.end()) return;
    if (it->second) RemoveWindow(it->second);
    m_subChatMap.erase(it);
}

// ---- Last rectangles ----

void UIWindowMgr::StoreLastRect(int id) {
    // Remembers where a window was, for use after it has closed. If no window is found, the
    // rectangle stored earlier stays as it is.
    UIWindow* window = GetWindow(id);
    if (!window) return;
    // The record is allocated once per id and then overwritten in place, so a pointer obtained
    // from GetLastRect stays good and shows the newer numbers after another store.
    auto& rect = m_lastRects[id];
    if (!rect) rect = std::make_unique<LastRect>();
    *rect = LastRect{window->m_x, window->m_y, window->m_w, window->m_h};
}

// Null when no rectangle has been stored for the id. The manager keeps ownership, so the caller
// must not free the result.
const LastRect* UIWindowMgr::GetLastRect(int id) const {
    auto it = m_lastRects.find(id);
    return it != m_lastRects.end() ? it->second.get() : nullptr;
}
