// The saved-rectangle records of the windows whose place, size and a few settings the
// user can change, each named after its registry values. The window manager keeps
// one of each; a window checks the record it is handed (IsValid), puts it back to its
// defaults when the check fails (SetDefault) and takes its place from it. Defaults are
// the places of a 640 x 480 layout, unscaled, unless a record says otherwise, moved
// onto the screen where they would reach past it; the checks use the renderer's
// screen size.
#pragma once

#include <array>
#include <cstdint>

struct WndRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// 0 <= x <= screen width - w and 0 <= y <= screen height - h.
bool IsRectOnScreen(const WndRect& r);
// w x h exactly, and on screen.
bool IsRectExact(const WndRect& r, int w, int h);
// at least w x h, and on screen.
bool IsRectAtLeast(const WndRect& r, int w, int h);

// A default place that would reach past the screen (the 640 x 480 layout's places are
// taken unscaled, and a few of them do not fit even that screen) is moved the least
// onto it, so a window opened at its default can always be reached and closed, and
// its record passes its own check. Defaults that fit keep their place.
void FitDefaultOnScreen(WndRect& r);

enum class RectRule { Exact, AtLeast };

// The records that hold only a rectangle with fixed defaults.
template <int X, int Y, int W, int H, RectRule Rule, int MinW = W, int MinH = H>
struct FixedWndInfo : WndRect {
    void SetDefault() {
        x = X;
        y = Y;
        w = W;
        h = H;
        FitDefaultOnScreen(*this);
    }
    int IsValid() const {
        const bool ok = Rule == RectRule::Exact ? IsRectExact(*this, MinW, MinH) : IsRectAtLeast(*this, MinW, MinH);
        return ok ? 1 : 0;
    }
};

using SHORTENITEMWNDINFO2 = FixedWndInfo<185, 300, 140, 30, RectRule::Exact>;
using SAYDIALOGWNDINFO = FixedWndInfo<200, 100, 280, 180, RectRule::Exact>;
using CHOOSEWNDINFO = FixedWndInfo<200, 300, 280, 120, RectRule::Exact>;
using CHATROOMWNDINFO = FixedWndInfo<500, 180, 280, 120, RectRule::AtLeast>;
using ITEMSTOREFINDWNDINFO = FixedWndInfo<510, 360, 280, 312, RectRule::AtLeast, 140, 145>;
using BOOKINGLISTWNDINFO = FixedWndInfo<510, 360, 550, 350, RectRule::AtLeast>;
using BOOKINGMBWNDINFO = FixedWndInfo<510, 360, 360, 350, RectRule::AtLeast>;
using BOOKINGWNDINFO = FixedWndInfo<510, 360, 152, 199, RectRule::AtLeast>;
using BOOKINGMBCHECKWNDINFO = FixedWndInfo<510, 360, 152, 199, RectRule::AtLeast>;
using ITEMSHOPWNDINFO = FixedWndInfo<0, 120, 280, 312, RectRule::AtLeast, 280, 120>;
using ITEMSELLWNDINFO = FixedWndInfo<280, 280, 280, 152, RectRule::AtLeast, 280, 120>;
using ITEMPURCHASEWNDINFO = FixedWndInfo<280, 280, 280, 152, RectRule::AtLeast, 280, 120>;
using EXCHANGEACCEPTWNDINFO = FixedWndInfo<200, 200, 280, 120, RectRule::Exact>;
using MERCHANTMIRRORITEMWNDINFO = FixedWndInfo<0, 120, 280, 120, RectRule::AtLeast>;
using MERCHANTSHOPMAKEWNDINFO = FixedWndInfo<0, 240, 280, 220, RectRule::Exact>;
using MERCHANTITEMMYSHOPWNDINFO = FixedWndInfo<200, 120, 280, 120, RectRule::AtLeast>;
using MERCHANTITEMPURCHASEWNDINFO = FixedWndInfo<280, 280, 280, 152, RectRule::AtLeast, 280, 120>;
using ITEMCOLLECTIONWNDINFO = FixedWndInfo<280, 126, 280, 120, RectRule::Exact>;
using COMBINEDCARDITEMCOLLECTIONWNDINFO = FixedWndInfo<280, 278, 280, 120, RectRule::Exact>;
using ITEMPARAMCHANGEDISPLAYWNDINFO = FixedWndInfo<280, 246, 280, 34, RectRule::Exact>;
using PARTYSETTINGWNDINFO = FixedWndInfo<280, 246, 280, 180, RectRule::Exact>;
using DETAILLEVELWNDINFO = FixedWndInfo<200, 200, 260, 175, RectRule::Exact>;
using WHISPERWNDINFO = FixedWndInfo<0, 347, 280, 120, RectRule::AtLeast>;
using FRIENDOPTIONWNDINFO = FixedWndInfo<200, 120, 280, 120, RectRule::Exact>;
using EMOTIONWNDINFO = FixedWndInfo<200, 150, 375, 280, RectRule::AtLeast, 1, 1>;
using EMOTIONLISTWNDINFO = FixedWndInfo<200, 200, 246, 330, RectRule::AtLeast, 1, 1>;
using PETINFOWNDINFO = FixedWndInfo<150, 100, 280, 200, RectRule::AtLeast, 1, 1>;
using HOMUNINFOWNDINFO = FixedWndInfo<150, 100, 280, 180, RectRule::AtLeast, 1, 1>;
using MERINFOWNDINFO = FixedWndInfo<150, 100, 280, 180, RectRule::AtLeast, 1, 1>;
using BUYINGSTOREMAKEWNDINFO = MERCHANTSHOPMAKEWNDINFO;
using BUYINGSTOREMIRRORITEMWNDINFO = MERCHANTMIRRORITEMWNDINFO;
using BUYINGSTOREITEMMYSHOPWNDINFO = MERCHANTITEMMYSHOPWNDINFO;
using BUYINGSTOREITEMSELLWNDINFO = MERCHANTITEMPURCHASEWNDINFO;
using BUYINGSTOREMIRRORSELLLISTWNDINFO = MERCHANTMIRRORITEMWNDINFO;

struct BASICINFOWNDINFO : WndRect {
    void SetDefault();
    int IsValid() const;  // 220 wide, 55 (folded) or 134 high
};

struct ITEMWNDINFO : WndRect {
    int32_t orgHeight = 0, curTab = 0, curRadio1 = 0, curRadio2 = 0, curRadio3 = 0, show = 0;
    void SetDefault();
    int IsValid() const;
};

struct QUESTWNDINFO : WndRect {
    int32_t orgHeight = 0, curTab = 0, show = 0;
    void SetDefault();
    int IsValid() const { return 1; }
};

struct STATUSWNDINFO : WndRect {
    int32_t orgHeight = 0, show = 0;
    void SetDefault();
    int IsValid() const;
};

struct EQUIPWNDINFO : WndRect {
    int32_t orgHeight = 0, show = 0;
    void SetDefault();
    int IsValid() const;
};

// The option window always opens at its default.
struct OPTIONWNDINFO : WndRect {
    int32_t orgHeight = 0, show = 0;
    void SetDefault();
    int IsValid() const { return 0; }
};

struct SHORTENITEMWNDINFO : WndRect {
    int32_t show = 0;
    void SetDefault();
    int IsValid() const { return IsRectExact(*this, 140, 30) ? 1 : 0; }
};

struct ITEMSTOREWNDINFO : WndRect {
    uint8_t subWnd = 0, findWnd = 0;  // its sub-pages, its find window were open
    void SetDefault();
    int IsValid() const { return IsRectAtLeast(*this, 280, 120) ? 1 : 0; }
};

// A storage sub-page ("ITEMSTOREWNDINFO_%d", page 0 .. 6).
struct ITEMSTORESUBWNDINFO : WndRect {
    void SetDefault(int page);
    int IsValid() const { return IsRectAtLeast(*this, 140, 145) ? 1 : 0; }
};
inline constexpr int kItemStorePages = 7;

struct MESSENGERGROUPWNDINFO : WndRect {
    int32_t show = 0, radio = 0;
    void SetDefault();
    int IsValid() const;
};

struct SHORTCUTWNDINFO : WndRect {
    int32_t show = 0;
    void SetDefault();
    int IsValid() const;  // 280 wide, at most 136 high
};

// The skill lists of the player (37), the homunculus (114) and the mercenary (126)
// share one class; SetDefault leaves the shown flag.
struct SKILLLISTWNDINFO : WndRect {
    int32_t show = 0;
    void SetDefault();
    int IsValid() const { return IsRectAtLeast(*this, 280, 120) ? 1 : 0; }
};
using HOMUNSKILLLISTWNDINFO = SKILLLISTWNDINFO;
using MERSKILLLISTWNDINFO = SKILLLISTWNDINFO;

struct MERCHANTITEMWNDINFO : WndRect {
    int32_t show = 0;
    void SetDefault();  // the shown flag is left
    int IsValid() const { return IsRectAtLeast(*this, 280, 120) ? 1 : 0; }
};

// The vending shop window (280 wide) and the buying store window (350 wide) share a
// class; the flag picks the buying store.
struct MERCHANTITEMSHOPWNDINFO : WndRect {
    void SetDefault(bool buyingStore = false);
    int IsValid(bool buyingStore = false) const;
};
struct BUYINGSTOREITEMSHOPWNDINFO : MERCHANTITEMSHOPWNDINFO {
    void SetDefault() { MERCHANTITEMSHOPWNDINFO::SetDefault(true); }
    int IsValid() const { return MERCHANTITEMSHOPWNDINFO::IsValid(true); }
};

struct GUILDWNDINFO : WndRect {
    int32_t tab = 0;  // the guild page shown, 0 .. 6
    void SetDefault();
    int IsValid() const;
};

// Centred in the 640-pixel column, y scaled from the 480-pixel layout.
struct ITEMCOMPOSITIONWNDINFO : WndRect {
    void SetDefault();
    int IsValid() const { return IsRectExact(*this, 200, 200) ? 1 : 0; }
};
using ITEMIDENTIFYWNDINFO = ITEMCOMPOSITIONWNDINFO;

// The two extra chat windows: index 0 at the left, 1 beside it; any other index
// leaves x.
struct SUBCHATWNDINFO : WndRect {
    void SetDefault(int index);
    int IsValid() const { return IsRectAtLeast(*this, 1, 1) ? 1 : 0; }
};
using SUBCHATWNDST = SUBCHATWNDINFO;
using SUBCHATWNDBT = SUBCHATWNDINFO;

struct QUICKSLOTWNDINFO : WndRect {
    void SetDefault();
    int IsValid() const { return IsRectAtLeast(*this, 1, 1) ? 1 : 0; }
};

// Every record the window manager keeps.
struct WindowInfoRecords {
    BASICINFOWNDINFO basicInfo;
    ITEMWNDINFO item;
    QUESTWNDINFO quest;
    STATUSWNDINFO status;
    EQUIPWNDINFO equip;
    OPTIONWNDINFO option;
    SHORTENITEMWNDINFO shortenItem;
    SHORTENITEMWNDINFO2 shortenItem2;
    SAYDIALOGWNDINFO sayDialog;
    CHOOSEWNDINFO choose;
    CHATROOMWNDINFO chatRoom;
    ITEMSTOREWNDINFO itemStore;
    std::array<ITEMSTORESUBWNDINFO, kItemStorePages> itemStoreSub;
    ITEMSTOREFINDWNDINFO itemStoreFind;
    BOOKINGLISTWNDINFO bookingList;
    BOOKINGMBWNDINFO bookingMb;
    BOOKINGWNDINFO booking;
    BOOKINGMBCHECKWNDINFO bookingMbCheck;
    ITEMSHOPWNDINFO itemShop;
    ITEMSELLWNDINFO itemSell;
    ITEMPURCHASEWNDINFO itemPurchase;
    MESSENGERGROUPWNDINFO messengerGroup;
    SHORTCUTWNDINFO shortcut;
    EXCHANGEACCEPTWNDINFO exchangeAccept;
    SKILLLISTWNDINFO skillList;
    MERCHANTITEMWNDINFO merchantItem;
    MERCHANTMIRRORITEMWNDINFO merchantMirrorItem;
    MERCHANTSHOPMAKEWNDINFO merchantShopMake;
    MERCHANTITEMSHOPWNDINFO merchantItemShop;
    MERCHANTITEMMYSHOPWNDINFO merchantItemMyShop;
    MERCHANTITEMPURCHASEWNDINFO merchantItemPurchase;
    ITEMCOLLECTIONWNDINFO itemCollection;
    COMBINEDCARDITEMCOLLECTIONWNDINFO combinedCardItemCollection;
    ITEMPARAMCHANGEDISPLAYWNDINFO itemParamChangeDisplay;
    PARTYSETTINGWNDINFO partySetting;
    DETAILLEVELWNDINFO detailLevel;
    GUILDWNDINFO guild;
    WHISPERWNDINFO whisper;
    FRIENDOPTIONWNDINFO friendOption;
    ITEMCOMPOSITIONWNDINFO itemComposition;
    ITEMIDENTIFYWNDINFO itemIdentify;
    EMOTIONWNDINFO emotion;
    EMOTIONLISTWNDINFO emotionList;
    PETINFOWNDINFO petInfo;
    HOMUNINFOWNDINFO homunInfo;
    HOMUNSKILLLISTWNDINFO homunSkillList;
    MERINFOWNDINFO merInfo;
    MERSKILLLISTWNDINFO merSkillList;
    SUBCHATWNDST subChatSt;
    SUBCHATWNDBT subChatBt;
    QUICKSLOTWNDINFO quickSlot;
    BUYINGSTOREMAKEWNDINFO buyingStoreMake;
    BUYINGSTOREMIRRORITEMWNDINFO buyingStoreMirrorItem;
    BUYINGSTOREITEMMYSHOPWNDINFO buyingStoreItemMyShop;
    BUYINGSTOREITEMSHOPWNDINFO buyingStoreItemShop;
    BUYINGSTOREITEMSELLWNDINFO buyingStoreItemSell;
    BUYINGSTOREMIRRORSELLLISTWNDINFO buyingStoreMirrorSellList;

    // Every record at its default, except the friend option and the homunculus and
    // mercenary skill lists (their windows set them), the shown flags of the skill
    // list and the cart, and the storage's find-window flag.
    void SetDefaults();
};
