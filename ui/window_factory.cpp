#include "ui/window_factory.h"

#include <algorithm>
#include <array>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "platform/os/registry.h"
#include "ui/ui_services.h"
#include "ui/window_mgr.h"

uint8_t g_partyBookingWndOpen = 0;
uint8_t g_storeSearchWndOpen = 0;
uint8_t g_memorialDunWndOpen = 0;

namespace {

enum class Inst : uint8_t {
    Single,     // at most one, kept in its member
    New,        // a new one on every call
    NewMember,  // a new one on every call, the member overwritten
    Toggle,     // a call closes an open one
};

enum class Size : uint8_t { Fixed, ChatHeight, Party, OtherServer, Screen };

// Default places; W, H the screen, X(d) = (W - 640) / 2 + d, Y(d) = d * H / 480,
// CY(d) = (H - 480) / 2 + d.
enum class At : uint8_t {
    Stay,          // not moved
    Fixed,         // (a, b)
    XY,            // (X(a), Y(b) + c)
    XCY,           // (X(a), CY(b))
    XFixed,        // (X(a), b)
    RightTop,      // (W - a, b)
    LeftBottom,    // (a, H - b)
    RightBottom,   // (W - a, H - b)
    Centre,        // (W / 2 + a, H / 2 + b)
    CentreBySize,  // ((W - width) / 2, (H - b) / 2)
    Memorial,      // the saved memorial dungeon position
};

enum class Rec : uint8_t {
    None, BasicInfo, Item, Quest, Status, Equip, Option, SayDialog, Choose, ChatRoom, ItemStore, ItemStoreSub,
    ItemStoreFind, BookingList, BookingMb, Booking, BookingMbCheck, ItemShop, ItemSell, ItemPurchase,
    MessengerGroup, Shortcut, ExchangeAccept, SkillList, MerchantItem, MerchantMirrorItem, MerchantShopMake,
    MerchantItemShop, MerchantItemMyShop, MerchantItemPurchase, ItemCollection, CombinedCard, ItemParamChange,
    PartySetting, DetailLevel, Guild, FriendOption, ItemComposition, ItemIdentify, Emotion, EmotionList, PetInfo,
    HomunInfo, HomunSkillList, MerInfo, MerSkillList, SubChatSt, SubChatBt, BuyingStoreMake,
    BuyingStoreMirrorItem, BuyingStoreItemMyShop, BuyingStoreItemShop, BuyingStoreItemSell,
    BuyingStoreMirrorSellList,
};

enum class Snap : uint8_t { None, Root, Member };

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

struct Entry {
    int id;
    Inst inst;
    Size size;
    int w, h;
    At at;
    int a, b, c;
    Rec rec;
    Snap snap;
    uint16_t flags;
};

using enum Inst;
using enum At;
using enum Rec;

constexpr Entry F(int id, Inst inst, int w, int h, At at, int a = 0, int b = 0, int c = 0, Rec rec = Rec::None,
                  Snap snap = Snap::None, uint16_t flags = 0) {
    return Entry{id, inst, Size::Fixed, w, h, at, a, b, c, rec, snap, flags};
}
constexpr Entry S(int id, Inst inst, Size size, At at, int a = 0, int b = 0, int c = 0, Rec rec = Rec::None,
                  uint16_t flags = 0) {
    return Entry{id, inst, size, 0, 0, at, a, b, c, rec, Snap::None, flags};
}

constexpr Entry kEntries[] = {
    F(0, Single, 220, 55, Fixed, 0, 0, 0, BasicInfo, Snap::Root),
    S(1, Single, Size::ChatHeight, Stay, 0, 0, 0, Rec::None, kNoShow | kNullInfo),
    F(2, New, 280, 200, XY, 185, 300, -80),
    F(3, NewMember, 280, 120, XY, 185, 300),
    F(4, New, 576, 342, XCY, 33, 65),
    F(5, NewMember, 576, 358, XCY, 33, 65),
    F(6, New, 280, 120, XY, 185, 300),
    F(7, Single, 240, 15, Centre, -100, 160),
    F(8, Single, 280, 120, Fixed, 0, 120, 0, Item, Snap::Member, kSetsShown),
    F(9, New, 200, 120, XY, 185, 300),
    F(10, Single, 280, 167, XY, 185, 300, 0, Equip, Snap::Member, kSetsShown),
    F(11, Single, 280, 103, Stay, 0, 0, 0, Status, Snap::Member, kSetsShown),
    F(12, Single, 280, 120, XY, 185, 300, 0, ItemCollection),
    F(13, Single, 250, 60, XY, 185, 300, 0, Option, Snap::Member, kSetsShown),
    F(14, Single, 12, 24, RightTop, 29, 17),
    F(15, Single, 182, 46, XY, 200, 200, 0, Rec::None, Snap::None, kNoShowExisting),
    F(16, Single, 280, 180, XY, 200, 100, 0, SayDialog),
    F(17, Single, 280, 120, XY, 200, 300, 0, Choose),
    F(18, Single, 4, 4, XY, 200, 300),
    F(19, Single, 280, 120, XY, 185, 300),
    F(20, New, 280, 120, XY, 185, 300),
    F(21, Single, 43, 43, RightBottom, 43, 43),
    F(22, Single, 280, 120, Fixed, 0, 200, 0, ItemShop),
    F(23, Single, 280, 120, Fixed, 300, 200, 0, ItemPurchase),
    F(24, Single, 280, 120, Fixed, 300, 200, 0, ItemSell),
    F(25, Single, 280, 120, XY, 185, 300),
    F(26, Single, 16, 16, XY, 200, 300),
    F(27, Single, 280, 120, XY, 185, 300),
    F(28, Single, 280, 120, XY, 200, 300, 0, ChatRoom, Snap::None, kRecordBy53),
    F(29, Single, 176, 46, XY, 200, 200),
    F(30, Single, 280, 120, XY, 185, 300),
    F(31, Single, 560, 377, XY, 100, 100),
    F(32, Single, 280, 120, XY, 200, 200, 0, ExchangeAccept),
    F(33, Single, 280, 330, XY, 200, 200, 0, ItemStore),
    F(34, Single, 140, 155, XY, 200, 200, 0, MessengerGroup, Snap::None, kSetsShown),
    F(35, Single, 280, 120, XY, 200, 200),
    F(36, Single, 280, 34, XY, 200, 200, 0, Shortcut, Snap::Member, kNoShow),
    F(37, Single, 560, 400, XY, 50, 50, 0, SkillList, Snap::None, kSetsShown),
    F(38, Single, 280, 180, XY, 200, 120),
    F(39, Single, 280, 120, XY, 200, 300),
    F(40, Single, 280, 120, XY, 200, 120, 0, MerchantItem, Snap::None, kSetsShown),
    F(41, Single, 280, 220, XY, 185, 200, 0, MerchantShopMake),
    F(42, Single, 280, 120, XY, 0, 120, 0, MerchantMirrorItem),
    F(43, Single, 280, 120, Fixed, 0, 200, 0, MerchantItemShop),
    F(44, Single, 280, 120, Fixed, 300, 200, 0, MerchantItemPurchase),
    F(45, Single, 280, 120, Fixed, 0, 200, 0, MerchantItemMyShop),
    F(46, Single, 280, 120, XY, 185, 300, -120),
    F(47, Single, 300, 417, XFixed, 0, 0),
    F(48, Single, 280, 120, XY, 185, 300),
    F(49, Single, 43, 43, LeftBottom, 0, 43),
    F(50, Single, 280, 34, XY, 185, 300, -34, ItemParamChange),
    F(51, Single, 292, 34, RightBottom, 292, 34),
    F(52, Single, 34, 34, Fixed, 0, 0),
    S(53, Single, Size::Party, XY, 200, 120, 0, PartySetting),
    F(55, Single, 280, 48, XCY, 185, 180),
    F(56, Single, 176, 46, XY, 200, 200),
    F(57, Single, 260, 175, XY, 200, 200, 0, DetailLevel),
    F(58, Single, 180, 32, XFixed, 220, 51),
    F(60, Single, 400, 317, Fixed, 0, 147, 0, Guild),
    F(61, Single, 400, 317, Fixed, 0, 147, 0, Guild),
    F(62, Single, 400, 317, Fixed, 0, 147, 0, Guild),
    F(63, Single, 400, 317, Fixed, 0, 147, 0, Guild),
    F(64, Single, 400, 317, Fixed, 0, 147, 0, Guild),
    F(65, Single, 400, 317, Fixed, 0, 147, 0, Guild),
    F(66, Single, 400, 317, Fixed, 0, 147, 0, Guild),
    F(68, Single, 213, 90, XY, 200, 120, 0, FriendOption),
    F(70, Single, 280, 120, XY, 200, 200),
    F(72, Single, 280, 120, XY, 200, 200),
    F(73, Single, 200, 200, XY, 200, 200, 0, ItemIdentify),
    F(74, Single, 200, 200, XY, 200, 200, 0, ItemComposition),
    F(75, Single, 280, 80, XY, 200, 120),
    F(76, Single, 280, 80, XY, 200, 120),
    F(77, New, 400, 200, Fixed, 0, 0),
    F(78, Single, 4, 4, XY, 200, 120, 0, Rec::None, Snap::None, kBottom),
    F(79, Single, 280, 150, XY, 185, 300, -60),
    F(80, Single, 280, 150, XY, 185, 300, -60),
    F(81, Single, 280, 120, XY, 185, 300, -60),
    F(82, Single, 280, 120, XY, 185, 300, 0, CombinedCard),
    F(84, New, 280, 120, XY, 185, 300, -60),
    F(85, Single, 60, 18, XY, 185, 300, -60),
    F(86, Single, 375, 260, XY, 185, 300, -60, Emotion, Snap::None, kRecordFirst),
    F(87, Single, 246, 330, XY, 185, 400, -60, EmotionList, Snap::None, kRecordFirst),
    F(88, Single, 280, 160, XY, 185, 400, -60, PetInfo),
    F(90, Single, 200, 200, XY, 200, 200),
    F(91, Single, 196, 256, Centre, -98, -128),
    F(93, New, 600, 400, XCY, 33, 40),
    F(94, Single, 200, 200, XY, 200, 200),
    F(95, Single, 372, 98, XY, 200, 200),
    F(99, Single, 200, 200, XY, 200, 200),
    F(100, Single, 346, 46, XY, 200, 200),
    F(101, New, 280, 120, XY, 185, 300, -60),
    F(103, Single, 500, 400, XY, 100, 100),
    F(104, Single, 280, 120, XY, 200, 200),
    F(105, Single, 280, 120, XY, 200, 200),
    F(106, Single, 600, 420, XFixed, 0, 0),
    F(107, Single, 280, 150, XY, 185, 300, -60),
    F(109, Single, 280, 120, XY, 200, 200),
    F(110, Single, 280, 120, XY, 200, 200),
    F(111, Single, 280, 150, XY, 185, 300, -60),
    F(112, Single, 250, 200, XY, 400, 200),
    F(113, Single, 280, 180, XY, 185, 400, -60, HomunInfo),
    F(114, Single, 280, 120, XY, 200, 200, 0, HomunSkillList, Snap::None, kSetsShown),
    F(116, Single, 280, 48, XCY, 185, 180),
    F(117, Single, 300, 400, XY, 100, 100),
    F(118, Single, 300, 400, XY, 400, 100),
    F(119, Single, 280, 120, XY, 200, 200),
    F(120, Single, 550, 300, XY, 200, 100),
    F(121, Single, 236, 161, XY, 300, 130),
    F(122, Single, 16, 16, XY, 200, 300),
    F(125, Single, 280, 180, XY, 185, 400, -60, MerInfo),
    F(126, Single, 280, 120, XY, 200, 200, 0, MerSkillList, Snap::None, kSetsShown),
    S(127, NewMember, Size::OtherServer, CentreBySize, 0, 400),
    F(128, Single, 184, 105, XCY, 260, 180),
    F(129, Single, 280, 143, XY, 185, 300),
    F(130, Single, 300, 95, Stay, 0, 0, 0, SubChatSt, Snap::None, kHidden | kEarlyId),
    F(131, Single, 300, 95, Stay, 0, 0, 0, SubChatBt, Snap::None, kHidden | kEarlyId),
    F(132, Single, 280, 200, XY, 400, 200),
    F(133, Single, 5, 5, Stay),
    F(134, Single, 280, 220, Fixed, 0, 120, 0, Quest, Snap::Member, kSetsShown),
    F(135, Single, 350, 375, XY, 10, 50),
    F(137, Single, 200, 150, Memorial),
    F(138, Single, 280, 120, XY, 200, 200),
    F(139, Single, 280, 167, XY, 185, 300, 0, Rec::None, Snap::Member),
    S(140, Single, Size::Screen, Fixed, 0, 0),
    F(143, Single, 43, 43, RightBottom, 43, 43),
    F(146, Single, 140, 145, XY, 200, 200, 0, ItemStoreSub),
    F(147, Single, 140, 145, XY, 200, 200, 0, ItemStoreSub),
    F(148, Single, 140, 145, XY, 200, 200, 0, ItemStoreSub),
    F(149, Single, 140, 145, XY, 200, 200, 0, ItemStoreSub),
    F(150, Single, 140, 145, XY, 200, 200, 0, ItemStoreSub),
    F(151, Single, 140, 145, XY, 200, 200, 0, ItemStoreSub),
    F(152, Single, 140, 145, XY, 200, 200, 0, ItemStoreSub),
    F(153, Single, 140, 145, XY, 200, 200, 0, ItemStoreFind),
    F(155, Single, 280, 143, XY, 185, 300),
    F(160, Single, 280, 120, Fixed, 0, 200, 0, ItemShop),
    F(161, Single, 280, 120, Fixed, 300, 200, 0, ItemSell),
    F(163, Single, 280, 120, XY, 200, 200),
    F(164, Single, 152, 199, XY, 200, 200, 0, Booking),
    F(168, Toggle, 360, 350, XY, 200, 200, 0, BookingMb),
    F(169, Toggle, 550, 350, XY, 200, 200, 0, BookingList),
    F(170, Single, 152, 199, XY, 200, 200, 0, BookingMbCheck),
    F(173, Single, 320, 199, XY, 200, 200),
    F(174, Single, 330, 249, XY, 185, 200, 0, BuyingStoreMake),
    F(175, Single, 280, 120, XY, 0, 120, 0, BuyingStoreMirrorItem),
    F(176, Single, 280, 120, Fixed, 0, 200, 0, BuyingStoreItemMyShop),
    F(177, Single, 350, 120, Fixed, 0, 200, 0, BuyingStoreItemShop),
    F(178, Single, 280, 120, Fixed, 300, 200, 0, BuyingStoreItemSell),
    F(179, Single, 280, 120, Fixed, 300, 0, 0, BuyingStoreMirrorSellList),
    F(184, Single, 640, 508, XY, 0, 30, 0, Rec::None, Snap::Member),
    F(190, Single, 43, 43, RightTop, 187, 16),
};

const Entry* FindEntry(int id) {
    static const std::array<const Entry*, kWindowIdCount> index = [] {
        std::array<const Entry*, kWindowIdCount> t{};
        for (const Entry& e : kEntries) t[static_cast<size_t>(e.id)] = &e;
        return t;
    }();
    return id >= 0 && id < kWindowIdCount ? index[static_cast<size_t>(id)] : nullptr;
}

bool IsLuaWindowId(int id) {
    switch (id) {
        case 156: case 157: case 158: case 159: case 165: case 166: case 167: case 181: case 182: case 183:
        case 191:
            return true;
        default:
            return false;
    }
}

// The ids DeleteLuaWindow closes (171 among them, which MakeWindow never makes).
bool IsLuaCloseId(int id) { return IsLuaWindowId(id) || id == 171; }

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

Point DefaultPlace(const Entry& e, int width, const UIWindowMgr& mgr) {
    const int W = UIScreenWidth(), H = UIScreenHeight();
    const auto X = [W](int d) { return (W - 640) / 2 + d; };
    const auto Y = [H](int d) { return d * H / 480; };
    const auto CY = [H](int d) { return (H - 480) / 2 + d; };
    switch (e.at) {
        case Stay: break;
        case Fixed: return {e.a, e.b};
        case XY: return {X(e.a), Y(e.b) + e.c};
        case XCY: return {X(e.a), CY(e.b)};
        case XFixed: return {X(e.a), e.b};
        case RightTop: return {W - e.a, e.b};
        case LeftBottom: return {e.a, H - e.b};
        case RightBottom: return {W - e.a, H - e.b};
        case Centre: return {W / 2 + e.a, H / 2 + e.b};
        case CentreBySize: return {(W - width) / 2, (H - e.b) / 2};
        case Memorial:
            if (mgr.m_memorialDunX < 0 || mgr.m_memorialDunY < 0) return {0, 310};
            return {mgr.m_memorialDunX, mgr.m_memorialDunY};
    }
    return {0, 0};
}

std::array<UIWindowMgr::WindowCreator, kWindowIdCount>& Creators() {
    static std::array<UIWindowMgr::WindowCreator, kWindowIdCount> creators;
    return creators;
}

bool RegistryModeIsTwo(const char* name) {
    tol::os::RegKey key;
    uint32_t value = 0;
    return key.Open(tol::os::Hive::LocalMachine, g_regPath) && key.QueryDword(name, value) && value == 2;
}

}  // namespace

void UIWindowMgr::SetWindowCreator(int id, WindowCreator creator) {
    if (id >= 0 && id < kWindowIdCount) Creators()[static_cast<size_t>(id)] = std::move(creator);
}

const UIWindowMgr::WindowCreator& UIWindowMgr::GetWindowCreator(int id) {
    static const WindowCreator none;
    return id >= 0 && id < kWindowIdCount ? Creators()[static_cast<size_t>(id)] : none;
}

// ---- MakeWindow ----

UIWindow* UIWindowMgr::MakeWindow(int id) {
    if (!IsOrderExempt(id)) TouchWindowOrder(id);
    UIWindow* window = MakeWindowById(id);
    if (!window) return nullptr;
    window->SetId(id);
    m_idMap[id] = window;
    return window;
}

UIWindow* UIWindowMgr::MakeWindowById(int id) {
    if (id < 0 || id >= kWindowIdCount) return nullptr;
    UISessionLink* session = GetUISessionLink();
    UIServices& services = GetUIServices();
    auto refusedInChat = [this](int msg) {
        SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
        SendMsg(UIWM_CHAT_ADD, MsgStr(msg), 0x0000FF);
    };
    UIWindow*& member = m_windowRefs[static_cast<size_t>(id)];

    switch (id) {
        case WID_GUILDWND: {
            GUILDWNDINFO& guild = m_rectInfo.guild;
            if (guild.w != 400 || guild.h != 317) guild.SetDefault();
            return guild.tab >= 0 && guild.tab <= 6 ? MakeWindow(WID_GUILDINFOMANAGEWND + guild.tab) : nullptr;
        }
        case WID_MESSENGERGROUPTAB:
            if (UIWindow* messenger = MakeWindow(WID_MESSENGERGROUPWND))
                messenger->SendMsg(nullptr, UM_COMMAND, 156, m_rectInfo.messengerGroup.radio ? 2 : 1, 0, 0);
            return nullptr;
        case WID_MERCHANTITEMWND:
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
            if (g_serviceType == 15) return nullptr;
            break;
        case WID_PETINFOWND:
            if (!session || !session->HasPet()) return nullptr;
            break;
        case WID_HOMUNINFOWND:
            if (!session || !session->HasHomun()) return nullptr;
            break;
        case WID_MERINFOWND:
            if (!session || !session->HasMerc()) return nullptr;
            break;
        case WID_MEMORIALDUNWND:
            if (!session || session->GetMemorialDunName().empty()) return nullptr;
            break;
        case WID_MESSENGERGROUPWND:
            // An open one stores its layout and closes, so a new one is always made.
            DeleteWindow(WID_MESSENGERGROUPTAB);
            break;
        case WID_SPELLLISTWND:
            if (member) {
                RemoveWindow(member);
                member = nullptr;
            }
            break;
        case WID_SEEKPARTYMBWND:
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
            if (member) return nullptr;
            break;
        case WID_ILLUSTWND:
            if (member) member->SendMsg(nullptr, UM_SETINFO, -1, 0, 0, 0);
            break;
        default:
            if (IsLuaWindowId(id)) {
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
            if (r.item.show) MakeWindow(WID_ITEMWND);
            if (r.equip.show) MakeWindow(WID_EQUIPWND);
            if (r.option.show) MakeWindow(WID_OPTIONWND);
            if (r.skillList.show) MakeWindow(WID_NEWSKILLLISTWND);
            if (r.quest.show) DeleteWindow(WID_QUESTWND);
            if (services.gameMinimapFlag && services.gameMinimapFlag()) MakeWindow(WID_MINIMAPZOOMWND);
            SetWindowShow(WID_NEWCHATWND, m_chatWndShow != 0);
            SetWindowShow(WID_SHORTCUTWND, r.shortcut.show != 0);
            if (UIWindow* amount = MakeWindow(WID_ITEMDROPCNTWND); amount && amount->m_show) amount->SetShow(0);
            if (r.messengerGroup.show) MakeWindow(WID_MESSENGERGROUPTAB);
            if (services.classes.detailLevelOptionFlags && services.classes.detailLevelOptionFlags() &&
                RegistryModeIsTwo("SPRITEMODE") && RegistryModeIsTwo("TEXTUREMODE"))
                MakeWindow(WID_DETAILLEVELWND);
            break;
        }
        case WID_SELECTCHARWND:
            if (services.clearPlayerTimedLists) services.clearPlayerTimedLists();
            break;
        case WID_STATUSWND: DeleteWindow(WID_NOTIFYLEVELUPWND); break;
        case WID_ITEMPURCHASEWND: MakeWindow(WID_ITEMPARAMCHANGEDISPLAYWND); break;
        case WID_NEWSKILLLISTWND: DeleteWindow(WID_NOTIFYJOBLEVELUPWND); break;
        case WID_MERCHANTSHOPMAKEWND: MakeWindow(WID_MERCHANTMIRRORITEMWND); break;
        case WID_BUYINGSTOREMAKEWND: MakeWindow(WID_BUYINGSTOREMIRRORITEMWND); break;
        case WID_HOMUNSKILLLISTWND:
        case WID_MERSKILLLISTWND:
            if (services.classes.setSkillListKind)
                services.classes.setSkillListKind(window, id == WID_HOMUNSKILLLISTWND ? 1 : 2);
            break;
        case WID_QUESTWND: DeleteWindow(WID_NOTIFYQUESTWND); break;
        case WID_MEMORIALDUNWND: g_memorialDunWndOpen = 1; break;
        case WID_SEEKPARTYWND: g_partyBookingWndOpen = 1; break;
        default: break;
    }
    return window;
}

UIWindow* UIWindowMgr::MakeFactoryWindow(int id) {
    const Entry* e = FindEntry(id);
    if (!e) return nullptr;
    UIServices& services = GetUIServices();
    UIWindow*& member = m_windowRefs[static_cast<size_t>(id)];
    WndRect* record = Record(m_rectInfo, e->rec, id);

    UIWindow* window = (e->inst == Single || e->inst == Toggle) ? member : nullptr;
    const bool existing = window != nullptr;
    if (!existing) {
        const WindowCreator& create = GetWindowCreator(id);
        window = create ? create(id) : nullptr;
        if (!window) return nullptr;
        if (e->inst != New) member = window;
        if (e->flags & kEarlyId) window->SetId(id);

        int width = e->w, height = e->h;
        switch (e->size) {
            case Size::Fixed: break;
            case Size::ChatHeight: width = 600; height = m_chatWndHeight; break;
            case Size::Party: {
                UISessionLink* session = GetUISessionLink();
                width = 130;
                height = session && session->GetPartyMemberCount() > 0 ? 245 : 180;
                break;
            }
            case Size::OtherServer: {
                UISessionLink* session = GetUISessionLink();
                width = !session || session->GetOtherServerCharCount() <= 12 ? 540 : 783;
                height = 400;
                break;
            }
            case Size::Screen: width = UIScreenWidth(); height = UIScreenHeight(); break;
        }
        window->Create(width, height);

        if (id >= WID_ITEMSTORESUBWND0 && id <= WID_ITEMSTORESUBWND6) {
            if (services.classes.setStorePage) services.classes.setStorePage(window, id - WID_ITEMSTORESUBWND0);
            if (services.classes.setStoreTitle) services.classes.setStoreTitle(window, MsgStr(id + 1319));
        } else if (id == WID_ITEMSTOREFINDWND && services.classes.setStoreTitle) {
            services.classes.setStoreTitle(window, MsgStr(1095));
        }

        if (e->at != Stay) {
            const Point at = DefaultPlace(*e, width, *this);
            window->Move(at.x, at.y);
        }
        const int infoMsg = (e->flags & kRecordBy53) ? 53 : UM_SETINFO;
        const intptr_t info = reinterpret_cast<intptr_t>(record);
        if (record && (e->flags & kRecordFirst)) window->SendMsg(nullptr, infoMsg, info, 0, 0, 0);
        if (e->flags & kBottom)
            AddWindowBottom(window);
        else
            AddWindow(window);
        if (record && !(e->flags & kRecordFirst)) window->SendMsg(nullptr, infoMsg, info, 0, 0, 0);
        if (e->snap == Snap::Root && services.snap.setRootWindow) services.snap.setRootWindow(window);
        if (e->snap == Snap::Member && services.snap.addWindow) services.snap.addWindow(window);
    }

    if (e->flags & kNullInfo) window->SendMsg(nullptr, UM_SETINFO, 0, 0, 0, 0);
    if (e->flags & kHidden) {
        window->SetShow(0);
    } else if (e->inst != New && !(e->flags & kNoShow) && !(existing && (e->flags & kNoShowExisting))) {
        window->SetShow(1);
    }
    if (e->flags & kSetsShown) {
        if (int32_t* shown = ShownFlag(m_rectInfo, id)) *shown = 1;
    }
    return window;
}

// ---- Lua-described windows ----

UIWindow* UIWindowMgr::MakeLuaWindow(int id) {
    int width = 0, height = 0, x = 0, y = 0;
    if (!GetLuaBridge()->CallFunc("GetWindowInfo", "d>dddd", id, &width, &height, &x, &y)) return nullptr;
    if (UIWindow* open = GetWindow(id)) return open;
    switch (id) {
        case WID_HOTKEYWND: case WID_QUICKSLOTWND: case WID_SEARCHSTOREINFOWND: case WID_BUTTONSOFBASICWND: break;
        default: return nullptr;
    }
    const WindowCreator& create = GetWindowCreator(id);
    UIWindow* window = create ? create(id) : nullptr;
    if (!window) return nullptr;
    if (id == WID_HOTKEYWND) m_hotKeyWnd = window;
    if (id == WID_SEARCHSTOREINFOWND) g_storeSearchWndOpen = 1;
    window->SetId(id);
    window->Create(width, height);
    // The script's places are in a 1024 x 768 frame; sizes are kept.
    window->Move(x * UIScreenWidth() / 1024, y * UIScreenHeight() / 768);
    AddWindow(window);
    if (id == WID_QUICKSLOTWND)
        window->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&m_rectInfo.quickSlot), 0, 0, 0);
    return window;
}

void UIWindowMgr::DeleteLuaWindow(int id) {
    UIWindow* window = GetWindow(id);
    if (!window) return;
    RemoveWindow(window);
    if (id == WID_HOTKEYWND) m_hotKeyWnd = nullptr;
    if (id == WID_SEARCHSTOREINFOWND) {
        if (UISessionLink* session = GetUISessionLink()) session->ClearStoreSearchResults();
    }
}

// ---- GetWindow and DeleteWindow ----

UIWindow* UIWindowMgr::GetWindow(int id) {
    switch (id) {
        case 1: case 3: case 13: case 27: case 28: case 30: case 33: case 34: case 37: case 60: case 61: case 63:
        case 88: case 103: case 113: case 114: case 120: case 125: case 126: case 134: case 135:
            return m_windowRefs[static_cast<size_t>(id)];
        default: {
            auto it = m_idMap.find(id);
            return it != m_idMap.end() ? it->second : nullptr;
        }
    }
}

bool UIWindowMgr::DeleteWindow(int id) {
    StoreLastRect(id);
    if (IsModalBoxOpen()) return false;
    const bool closed = CloseWindowById(id);
    m_idMap.erase(id);
    switch (id) {
        // Closed, but the answer stays false and the id stays in the recent list.
        case 79: case 80: case 81: case 85: case 107: case 111: return false;
        default: break;
    }
    if (!closed) return false;
    RemoveWindowOrder(id);
    return true;
}

bool UIWindowMgr::CloseMember(int id) {
    if (id < 0 || id >= kWindowIdCount) return false;
    UIWindow*& member = m_windowRefs[static_cast<size_t>(id)];
    if (!member) return false;
    RemoveWindow(member);
    member = nullptr;
    return true;
}

bool UIWindowMgr::CloseWindowById(int id) {
    if (IsLuaCloseId(id)) {
        const bool open = GetWindow(id) != nullptr;
        DeleteLuaWindow(id);
        return open;
    }
    if (int32_t* shown = ShownFlag(m_rectInfo, id)) *shown = 0;
    switch (id) {
        // These close themselves or go with RemoveAllWindows.
        case 0: case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 20: case 36: case 77: case 84: case 93:
        case 101: case 127:
            return false;
        case WID_NEWCHATWND:
            DeleteWindow(WID_COMBOBOXWND);
            m_chatWndShow = 0;
            return CloseMember(id);
        case WID_EQUIPWND: {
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
        case WID_NEWSKILLLISTWND:
            DeleteWindow(WID_SKILLDESCRIBEWND);
            return CloseMember(id);
        case WID_MERCHANTSHOPMAKEWND:
            DeleteWindow(WID_MERCHANTMIRRORITEMWND);
            return CloseMember(id);
        case WID_BUYINGSTOREMAKEWND:
            DeleteWindow(WID_BUYINGSTOREMIRRORITEMWND);
            return CloseMember(id);
        case WID_SKILLDESCRIBEWND:
            m_skillDescribeShow = 0;
            return CloseMember(id);
        case WID_GUILDWND: {
            bool any = false;
            for (int page = WID_GUILDINFOMANAGEWND; page <= WID_GUILDTOTALINFOWND; ++page) any |= DeleteWindow(page);
            return any;
        }
        case WID_MESSENGERGROUPTAB:
            if (UIWindow* messenger = m_windowRefs[WID_MESSENGERGROUPWND]) messenger->StoreInfo();
            return DeleteWindow(WID_MESSENGERGROUPWND);
        case WID_MEMORIALDUNWND:
            if (auto& reset = GetUIServices().classes.resetMemorialDunInfo) reset();
            g_memorialDunWndOpen = 0;
            return CloseMember(id);
        case WID_SEEKPARTYWND:
            g_partyBookingWndOpen = 0;
            return CloseMember(id);
        default:
            break;
    }
    if (id >= WID_GUILDINFOMANAGEWND && id <= WID_GUILDTOTALINFOWND) {
        if (UIWindow* page = m_windowRefs[static_cast<size_t>(id)]) page->StoreInfo();
    } else if (id == WID_SUBCHATWNDST || id == WID_SUBCHATWNDBT) {
        if (UIWindow* sub = m_windowRefs[static_cast<size_t>(id)]) sub->StoreInfo();
    } else if (id >= WID_ITEMSTORESUBWND0 && id <= WID_ITEMSTORESUBWND6) {
        UIWindow* store = m_windowRefs[WID_ITEMSTOREWND];
        if (store && GetUIServices().classes.setStoreSubWndButton)
            GetUIServices().classes.setStoreSubWndButton(store, id - WID_ITEMSTORESUBWND0, 0);
    }
    return FindEntry(id) ? CloseMember(id) : false;
}

// ---- The recently-used ids ----

bool UIWindowMgr::IsOrderExempt(int id) {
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
    if (id == 141 || id == 145) {
        UIWindow* open = GetWindow(id);
        return !(open && open->m_show);
    }
    return id >= 0 && id < kWindowIdCount && exempt[static_cast<size_t>(id)];
}

void UIWindowMgr::TouchWindowOrder(int id) {
    m_recentIds.remove(id);
    m_recentIds.push_front(id);
}

void UIWindowMgr::RemoveWindowOrder(int id) { m_recentIds.remove(id); }

int UIWindowMgr::GetRecentWindowId() const { return m_recentIds.empty() ? -1 : m_recentIds.front(); }

// ---- Windows whose shown state is an option ----

void UIWindowMgr::ShowWindowOption(UIWindow* window, bool show) {
    window->SetShow(show ? 1 : 0);
    if (show)
        MoveToTop(window);
    else
        window->StoreInfo();
}

bool UIWindowMgr::SetWindowShow(int id, bool show) {
    switch (id) {
        case WID_NEWCHATWND:
            m_chatWndShow = show ? 1 : 0;
            if (!m_windowRefs[WID_NEWCHATWND]) MakeWindow(WID_NEWCHATWND);
            if (UIWindow* chat = m_windowRefs[WID_NEWCHATWND]) ShowWindowOption(chat, show);
            return true;
        case WID_ITEMDROPCNTWND:
            if (UIWindow* amount = MakeWindow(WID_ITEMDROPCNTWND)) {
                if ((amount->m_show != 0) != show) amount->SetShow(show ? 1 : 0);
                if (show) MoveToTop(amount);
            }
            return false;
        case WID_SHORTCUTWND:
            m_rectInfo.shortcut.show = show ? 1 : 0;
            for (int bar : {WID_SHORTCUTWND, WID_QUICKSLOTWND}) {
                if (UIWindow* w = MakeWindow(bar)) {
                    w->SetShow(show ? 1 : 0);
                    if (show) MoveToTop(w);
                }
            }
            return true;
        case WID_SKILLDESCRIBEWND:
            m_skillDescribeShow = show ? 1 : 0;
            if (!m_windowRefs[WID_SKILLDESCRIBEWND] && show) MakeWindow(WID_SKILLDESCRIBEWND);
            if (UIWindow* describe = m_windowRefs[WID_SKILLDESCRIBEWND]) ShowWindowOption(describe, show);
            return true;
        default:
            return false;
    }
}

// ---- Extra chat windows ----

UIWindow* UIWindowMgr::MakeSubChatWnd(int index, int x, int y, int width, int height) {
    const int W = UIScreenWidth(), H = UIScreenHeight();
    if (x == -1 && y == -1) {
        x = index * 10 + 100;
        y = index * 20 + 100;
    }
    if (width == 0 || width > W) width = 300;
    if (height == 0 || height > H) height = 95;
    UIWindow* window = nullptr;
    if (auto it = m_subChatMap.find(index); it != m_subChatMap.end()) window = it->second;
    if (!window) {
        // The extra chat tabs are of the class of the sub-chat windows 130 and 131.
        const WindowCreator& create = GetWindowCreator(WID_SUBCHATWNDST);
        window = create ? create(WID_SUBCHATWNDST) : nullptr;
        if (!window) return nullptr;
        if (auto& setIndex = GetUIServices().classes.setSubChatIndex) setIndex(window, index);
        window->Create(width, height);
        window->Move(x > W ? W - width : x, y > H ? 100 : y);
        AddWindow(window);
        m_subChatMap[index] = window;
    }
    window->SetShow(1);
    return window;
}

void UIWindowMgr::DeleteSubChatWnd(int index) {
    auto it = m_subChatMap.find(index);
    if (it == m_subChatMap.end()) return;
    if (it->second) RemoveWindow(it->second);
    m_subChatMap.erase(it);
}

// ---- Last rectangles ----

void UIWindowMgr::StoreLastRect(int id) {
    UIWindow* window = GetWindow(id);
    if (!window) return;
    auto& rect = m_lastRects[id];
    if (!rect) rect = std::make_unique<LastRect>();
    *rect = LastRect{window->m_x, window->m_y, window->m_w, window->m_h};
}

const LastRect* UIWindowMgr::GetLastRect(int id) const {
    auto it = m_lastRects.find(id);
    return it != m_lastRects.end() ? it->second.get() : nullptr;
}
