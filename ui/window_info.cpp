/*
 * Supplies the default places and the validity checks behind the window records. Most defaults go
 * through Place, which writes the rectangle and then clamps it to the current screen; the sub-chat
 * record sets its fields directly. The checks change nothing and answer 1 or 0, joining the shared
 * on-screen test with the sizes, tabs and radio choices a record allows. The screen size is read
 * at the time of each call, so a record that passed can fail after the screen gets smaller.
 */
#include "ui/window_info.h"

#include "ui/window.h"

#include <algorithm>

namespace {

// The clamp comes last because it needs the new width and height, not those the record held
// before.
void Place(WndRect& r, int x, int y, int w, int h) {
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    FitDefaultOnScreen(r);
}

}  // namespace

// Clamping to the far edge first and to 0 last lets the top left corner win: a window larger than
// the screen ends at 0, though IsRectOnScreen still refuses it. On a 640 x 480 screen the 280 x
// 312 default at (510, 360) moves to (360, 168).
void FitDefaultOnScreen(WndRect& r) {
    r.x = std::max(0, std::min(r.x, UIScreenWidth() - r.w));
    r.y = std::max(0, std::min(r.y, UIScreenHeight() - r.h));
}

bool IsRectOnScreen(const WndRect& r) {
    return r.x >= 0 && r.x <= UIScreenWidth() - r.w && r.y >= 0 && r.y <= UIScreenHeight() - r.h;
}

bool IsRectExact(const WndRect& r, int w, int h) { return r.w == w && r.h == h && IsRectOnScreen(r); }

bool IsRectAtLeast(const WndRect& r, int w, int h) { return r.w >= w && r.h >= h && IsRectOnScreen(r); }

void BASICINFOWNDINFO::SetDefault() { Place(*this, 0, 0, 220, 134); }

int BASICINFOWNDINFO::IsValid() const { return w == 220 && (h == 55 || h == 134) && IsRectOnScreen(*this) ? 1 : 0; }

void ITEMWNDINFO::SetDefault() {
    Place(*this, 0, 120, 280, 120);
    orgHeight = 120;
    curTab = 0;
    curRadio1 = 3;
    curRadio2 = 3;
    curRadio3 = 4;
    show = 0;
}

// Any size passes if the rectangle fits the screen, and orgHeight is not looked at. The radio
// defaults 3, 3 and 4 are the highest values allowed.
int ITEMWNDINFO::IsValid() const {
    return IsRectOnScreen(*this) && curTab >= 0 && curTab <= 2 && curRadio1 >= 0 && curRadio1 <= 3 && curRadio2 >= 0 &&
                   curRadio2 <= 3 && curRadio3 >= 0 && curRadio3 <= 4
               ? 1
               : 0;
}

void QUESTWNDINFO::SetDefault() {
    Place(*this, 0, 120, 280, 200);
    orgHeight = 200;
    curTab = 0;
    show = 0;
}

void STATUSWNDINFO::SetDefault() {
    Place(*this, 185, 300, 280, 120);
    orgHeight = 120;
    show = 0;
}

// The height may be 17 or 120 but orgHeight has to be 120, so a record stored at the small height
// still carries the larger one.
int STATUSWNDINFO::IsValid() const {
    return w == 280 && (h == 120 || h == 17) && orgHeight == 120 && IsRectOnScreen(*this) ? 1 : 0;
}

void EQUIPWNDINFO::SetDefault() {
    Place(*this, 185, 300, 280, 167);
    orgHeight = 167;
    show = 0;
}

int EQUIPWNDINFO::IsValid() const {
    return w == 280 && (h == 17 || h == 167 || h == 187) && (orgHeight == 167 || orgHeight == 187) &&
                   IsRectOnScreen(*this)
               ? 1
               : 0;
}

void OPTIONWNDINFO::SetDefault() {
    Place(*this, 185, 300, 250, 60);
    orgHeight = 60;
    show = 0;
}

void SHORTENITEMWNDINFO::SetDefault() {
    Place(*this, 185, 300, 140, 30);
    show = 0;
}

void ITEMSTOREWNDINFO::SetDefault() {
    Place(*this, 360, 200, 280, 330);
    subWnd = 0;
    findWnd = 0;
}

void ITEMSTORESUBWNDINFO::SetDefault(int page) {
    static constexpr int kPlaces[kItemStorePages][2] = {{210, 50},  {60, 50},  {210, 205}, {60, 205},
                                                        {210, 360}, {60, 360}, {360, 360}};
    // Any other page leaves the record as it was. Pages 4 to 6 start at y 360, so on a 480-high
    // screen the clamp lifts them to 480 - 145 = 335.
    if (page < 0 || page >= kItemStorePages) return;
    Place(*this, kPlaces[page][0], kPlaces[page][1], 140, 145);
}

void MESSENGERGROUPWNDINFO::SetDefault() {
    Place(*this, 300, 200, 140, 155);
    show = 0;
    radio = 1;
}

int MESSENGERGROUPWNDINFO::IsValid() const {
    return IsRectAtLeast(*this, 140, 155) && (radio == 0 || radio == 1) ? 1 : 0;
}

void SHORTCUTWNDINFO::SetDefault() {
    Place(*this, 185, 300, 280, 34);
    show = 0;
}

int SHORTCUTWNDINFO::IsValid() const { return w == 280 && h <= 136 && IsRectOnScreen(*this) ? 1 : 0; }

void SKILLLISTWNDINFO::SetDefault() { Place(*this, 360, 200, 280, 240); }

void MERCHANTITEMWNDINFO::SetDefault() { Place(*this, 200, 120, 280, 120); }

void MERCHANTITEMSHOPWNDINFO::SetDefault(bool buyingStore) { Place(*this, 0, 120, buyingStore ? 350 : 280, 312); }

int MERCHANTITEMSHOPWNDINFO::IsValid(bool buyingStore) const {
    return IsRectAtLeast(*this, buyingStore ? 350 : 280, 120) ? 1 : 0;
}

void GUILDWNDINFO::SetDefault() {
    Place(*this, 0, 34, 400, 317);
    tab = 0;
}

int GUILDWNDINFO::IsValid() const { return IsRectExact(*this, 400, 317) && tab >= 0 && tab <= 6 ? 1 : 0; }

void ITEMCOMPOSITIONWNDINFO::SetDefault() {
    // On a 1024-wide screen x is (1024 - 640) / 2 + 200 = 392.
    Place(*this, (UIScreenWidth() - 640) / 2 + 200, ScaleToScreenY(200), 200, 200);
}

// No clamp is applied here. The y leaves 119 - 95 = 24 pixels free below the window, and x 300
// puts index 1 directly against the 300-wide index 0.
void SUBCHATWNDINFO::SetDefault(int index) {
    if (index == 0) x = 0;
    if (index == 1) x = 300;
    y = UIScreenHeight() - 119;
    w = 300;
    h = 95;
}

void QUICKSLOTWNDINFO::SetDefault() { Place(*this, UIScreenWidth() - 124, 0, 77, 34); }

void WindowInfoRecords::SetDefaults() {
    // The flags are read before the resets and written back after them. itemStore.SetDefault
    // clears findWnd, which would otherwise be lost; subWnd does go back to 0.
    const int32_t skillListShow = skillList.show;
    const int32_t merchantItemShow = merchantItem.show;
    const uint8_t storeFind = itemStore.findWnd;

    basicInfo.SetDefault();
    item.SetDefault();
    quest.SetDefault();
    status.SetDefault();
    equip.SetDefault();
    option.SetDefault();
    shortenItem.SetDefault();
    shortenItem2.SetDefault();
    sayDialog.SetDefault();
    choose.SetDefault();
    chatRoom.SetDefault();
    itemStore.SetDefault();
    for (int page = 0; page < kItemStorePages; ++page) itemStoreSub[static_cast<size_t>(page)].SetDefault(page);
    itemStoreFind.SetDefault();
    bookingList.SetDefault();
    bookingMb.SetDefault();
    booking.SetDefault();
    bookingMbCheck.SetDefault();
    itemShop.SetDefault();
    itemSell.SetDefault();
    itemPurchase.SetDefault();
    messengerGroup.SetDefault();
    shortcut.SetDefault();
    exchangeAccept.SetDefault();
    skillList.SetDefault();
    merchantItem.SetDefault();
    merchantMirrorItem.SetDefault();
    merchantShopMake.SetDefault();
    merchantItemShop.SetDefault();
    merchantItemMyShop.SetDefault();
    merchantItemPurchase.SetDefault();
    itemCollection.SetDefault();
    combinedCardItemCollection.SetDefault();
    itemParamChangeDisplay.SetDefault();
    partySetting.SetDefault();
    detailLevel.SetDefault();
    guild.SetDefault();
    whisper.SetDefault();
    itemComposition.SetDefault();
    itemIdentify.SetDefault();
    emotion.SetDefault();
    emotionList.SetDefault();
    petInfo.SetDefault();
    homunInfo.SetDefault();
    merInfo.SetDefault();
    subChatSt.SetDefault(0);
    subChatBt.SetDefault(1);
    quickSlot.SetDefault();
    buyingStoreMake.SetDefault();
    buyingStoreMirrorItem.SetDefault();
    buyingStoreItemMyShop.SetDefault();
    buyingStoreItemShop.SetDefault();
    buyingStoreItemSell.SetDefault();
    buyingStoreMirrorSellList.SetDefault();

    skillList.show = skillListShow;
    merchantItem.show = merchantItemShow;
    itemStore.findWnd = storeFind;
}
