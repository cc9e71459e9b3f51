// An NPC's conversation step by step (say, next, close, a menu, a number or a text
// asked, an illustration) and its shop (buy or sell, the two lists, the answers).
#include "game/game_mode.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/client_info.h"
#include "app/language.h"
#include "app/mode_msg.h"
#include "game/zc_item_common.h"
#include "game/zc_npc.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_msg.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
// Longer NPC texts are cut: the dialog never keeps more.
constexpr size_t kMaxNpcText = 2048;
// Four bytes of price, four of discount price, one of type and two of item id.
constexpr size_t kBuyRecord = 11;
// Two bytes of inventory index, then four each for the two prices.
constexpr size_t kSellRecord = 10;

// Yields 0 when the packet ends before the id is complete, so callers may use it ahead of their
// own length check. Zero is thus not proof of a real NPC.
uint32_t NpcIdOf(const uint8_t* packet, size_t length, size_t at) {
    ByteReader r(packet, length);
    r.skip(at);
    const uint32_t id = r.u32();
    return r.ok() ? id : 0;
}

// The bytes of a variable packet from `from` to its end, cut at the first zero and at
// the dialog's limit, so a menu is split only inside its own packet.
std::string TextOf(const uint8_t* packet, size_t length, size_t from) {
    if (length <= from) return {};
    std::string_view bytes(reinterpret_cast<const char*>(packet) + from, std::min(length - from, kMaxNpcText));
    return std::string(bytes.substr(0, bytes.find('\0')));
}

void CloseShopWindows() {
    g_windowMgr.DeleteWindow(WID_ITEMSHOPWND);
    g_windowMgr.DeleteWindow(WID_ITEMPURCHASEWND);
}

}  // namespace

// Splits at colons and drops empty parts: "Buy::Sell:" gives "Buy" and "Sell". A missing last
// colon is no problem, because the end then falls back to the text's length. An empty text gives
// an empty list.
std::vector<std::string> SplitNpcChoices(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(':', start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void CGameMode::Zc_NpcText(const uint8_t* packet, size_t length) {
    const uint32_t npc = NpcIdOf(packet, length, 4);
    if (length < 8) return;
    m_npcDialogBusy = 1;
    m_npcId = npc;
    std::string text = TextOf(packet, length, 8);
    if (g_serviceType == ServiceType::Germany) {
        char tag[8];
        // The mask keeps the charset to two hex digits, so the tag is three characters and fits
        // the buffer. It goes in front of the NPC's text as part of the same string.
        std::snprintf(tag, sizeof tag, "|%02x", CLanguage::LangIdToCharset(31) & 0xff);
        text = tag + text;
    }
    if (UIWindow* say = g_windowMgr.MakeWindow(WID_SAYDIALOGWND))
        say->SendMsg(nullptr, UM_ADDNPCTEXT, reinterpret_cast<intptr_t>(text.c_str()), static_cast<intptr_t>(npc), 0,
                     0);
}

// Waits for the player: the say window gets its next button, and the dialog stays marked busy.
void CGameMode::Zc_NpcTalkPause(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    m_npcDialogBusy = 1;
    m_npcId = NpcIdOf(packet, length, 2);
    zc::ToNewWindow(WID_SAYDIALOGWND, UM_SHOWNEXTBTN);
}

void CGameMode::Zc_NpcTalkEnd(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    UIWindow* say = g_windowMgr.GetWindow(WID_SAYDIALOGWND);
    // With no say window there is no close button to wait for, so the busy mark is dropped at once
    // and a leftover menu is removed. With a window open, the mark stays set here.
    if (!say) {
        m_npcDialogBusy = 0;
        m_npcId = NpcIdOf(packet, length, 2);
        g_windowMgr.DeleteWindow(WID_SAYDIALOGWND);
        g_windowMgr.DeleteWindow(WID_CHOOSEWND);
        return;
    }
    // The talk ends when the player presses the close button.
    say->SendMsg(nullptr, UM_CLEARDLGBTN, 0, 0, 0, 0);
    say->SendMsg(nullptr, UM_SHOWCLOSEBTN, 0, 0, 0, 0);
}

void CGameMode::Zc_NpcChoices(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    const uint32_t npc = NpcIdOf(packet, length, 4);
    m_npcDialogBusy = 1;
    const std::vector<std::string> choices = SplitNpcChoices(TextOf(packet, length, 8));
    // The old menu is deleted before the new one is made, so its choices cannot mix with these.
    g_windowMgr.DeleteWindow(WID_CHOOSEWND);
    if (UIWindow* menu = g_windowMgr.MakeWindow(WID_CHOOSEWND)) {
        for (const std::string& choice : choices)
            menu->SendMsg(nullptr, UM_ADDCHOICE, reinterpret_cast<intptr_t>(choice.c_str()), 0, 0, 0);
        menu->SendMsg(nullptr, UM_SETNAID, static_cast<intptr_t>(npc), 0, 0, 0);
    }
    // The menu now takes the player's answer, so the buttons of the say window are removed.
    zc::ToWindow(WID_SAYDIALOGWND, UM_CLEARDLGBTN);
}

void CGameMode::Zc_NpcAsksNumber(const uint8_t* packet, size_t length) {
    const uint32_t npc = NpcIdOf(packet, length, 2);
    // The question is dropped when its NPC is not in the world; with no world at all the first two
    // tests keep the lookup from running.
    if (length < 6 || !m_world || !m_world->GetActorByAid(npc)) return;
    zc::ToNewWindow(WID_NPCEDITDIALOGWND, UM_SETNAID, static_cast<intptr_t>(npc));
}

void CGameMode::Zc_NpcAsksText(const uint8_t* packet, size_t length) {
    const uint32_t npc = NpcIdOf(packet, length, 2);
    if (length < 6) return;
    // Unlike the number question, an id of 0 is accepted without an actor; any other id must
    // belong to one in the world.
    if (npc != 0 && !(m_world && m_world->GetActorByAid(npc))) return;
    zc::ToNewWindow(WID_NPCTEXTEDITDIALOGWND, UM_SETNAID, static_cast<intptr_t>(npc));
}

namespace {

// The two picture packets differ just in the width of the name field, 16 or 64 bytes, with the
// place byte right behind it. They therefore need at least 19 or 67 bytes.
void ShowIllustration(CGameMode& mode, const uint8_t* packet, size_t length, size_t nameBytes) {
    if (length < 2 + nameBytes + 1) return;
    // The end of the name field is passed as the length, so a name that fills its field does not
    // run on into the place byte.
    const std::string name = TextOf(packet, 2 + nameBytes, 2);
    // A byte cannot carry -1, so 255 stands for it; other values pass unchanged.
    const int place = packet[2 + nameBytes] == 255 ? -1 : packet[2 + nameBytes];
    mode.SendMsg(MM_SETILLUST, reinterpret_cast<intptr_t>(name.c_str()), place, 0);
}

}  // namespace

void CGameMode::Zc_NpcPicture(const uint8_t* packet, size_t length) { ShowIllustration(*this, packet, length, 16); }

void CGameMode::Zc_NpcPicture2(const uint8_t* packet, size_t length) { ShowIllustration(*this, packet, length, 64); }

void CGameMode::Zc_NpcShopBuyOrSell(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    const uint32_t npc = NpcIdOf(packet, length, 2);
    m_npcDialogBusy = 1;
    zc::ToNewWindow(WID_CHOOSESELLBUYWND, UM_SETNAID, static_cast<intptr_t>(npc));
    // Going back to the choice between buying and selling closes whatever lists an earlier choice
    // left open.
    g_windowMgr.DeleteWindow(WID_ITEMSHOPWND);
    g_windowMgr.DeleteWindow(WID_ITEMPURCHASEWND);
    g_windowMgr.DeleteWindow(WID_ITEMSELLWND);
}

// The NPC's goods: price, discount price, type and item id of each. Goods on sale are
// known items: each is shown identified, with its own picture and name.
void AddShopBuyRecords(const uint8_t* packet, size_t length, size_t from) {
    ByteReader r(packet, length);
    r.skip(from);
    // The loop position and the reader advance by the same 11 bytes, so the fields read must add
    // up to kBuyRecord. A 26-byte packet gives records at 4 and 15; an incomplete last record is
    // skipped.
    for (size_t pos = from; pos + kBuyRecord <= length; pos += kBuyRecord) {
        ShopItemRecord record;
        // These goods are not in the player's inventory, so they have no index there; the item id
        // travels as decimal text in itemName.
        record.index = -1;
        record.price = static_cast<int32_t>(r.u32());
        record.realPrice = static_cast<int32_t>(r.u32());
        record.type = r.u8();
        record.identified = 1;
        record.itemName = std::to_string(r.u16());
        if (!r.ok()) return;
        g_session.AddShopItemFromPacket(record, false);
    }
}

void CGameMode::Zc_NpcShopBuyList(const uint8_t* packet, size_t length) {
    // Emptied first, because the records are added one by one and would otherwise join those of
    // the previous shop.
    g_session.ClearShopLists();
    AddShopBuyRecords(packet, length, 4);
    // Mode 0 is the buying side and is set before the refresh; Zc_NpcShopSellList sets 1 on the
    // same window.
    zc::ToNewWindow(WID_ITEMSHOPWND, UM_SETSHOPMODE, 0, 0);
    zc::ToNewWindow(WID_ITEMSHOPWND, UM_REFRESHITEM);
    zc::ToNewWindow(WID_ITEMPURCHASEWND, UM_SETSHOPMODE, 0, 0);
    zc::ToNewWindow(WID_ITEMPURCHASEWND, UM_REFRESHITEM);
}

void CGameMode::Zc_NpcShopSellList(const uint8_t* packet, size_t length) {
    g_session.ClearShopLists();
    ByteReader r(packet, length);
    r.skip(4);
    for (size_t pos = 4; pos + kSellRecord <= length; pos += kSellRecord) {
        const int index = r.u16();
        const int32_t price = static_cast<int32_t>(r.u32());
        const int32_t overcharge = static_cast<int32_t>(r.u32());
        if (!r.ok()) break;
        // The packet names a item by its index alone, so the type, the identified state and the
        // name are taken from the inventory. The inventory must therefore already hold the item.
        const ITEM_INFO item = g_session.GetInventoryItem(index);
        if (item.m_itemIndex == 0) continue;  // an index the inventory lacks adds nothing
        ShopItemRecord record;
        record.index = index;
        record.price = price;
        record.realPrice = overcharge;
        record.type = item.m_itemType;
        record.identified = item.m_isIdentified;
        record.itemName = item.m_itemName;
        g_session.AddShopItemFromPacket(record, true);
    }
    zc::ToNewWindow(WID_ITEMSHOPWND, UM_SETSHOPMODE, 1, 0);
    zc::ToNewWindow(WID_ITEMSHOPWND, UM_REFRESHITEM);
    zc::ToNewWindow(WID_ITEMSELLWND, UM_REFRESHITEM);
}

void CGameMode::Zc_NpcShopBuyResult(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    switch (packet[2]) {
    case 0: zc::Chat(zc::Text(54), kCyan); break;
    case 1:
        zc::ChatOpen();
        zc::Chat(zc::Text(55), kRed);
        break;
    case 2:
        zc::ChatOpen();
        zc::Chat(zc::Text(56), kRed);
        break;
    case 3:
        zc::ChatOpen();
        zc::Chat(zc::Text(221), kRed);
        break;
    default: break;
    }
    // Runs for each result code, failures and unknown ones included, so a refused purchase closes
    // the shop as well.
    CloseShopWindows();
}

void CGameMode::Zc_NpcShopSellResult(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    if (packet[2] == 0) {
        zc::Chat(zc::Text(54), kCyan);
    } else if (packet[2] == 1) {
        zc::ChatOpen();
        zc::Chat(zc::Text(57), kRed);
    }
    // The lists and both selling windows go whatever the answer was; codes other than 0 and 1 do
    // this without a chat line.
    g_session.ClearShopLists();
    g_windowMgr.DeleteWindow(WID_ITEMSHOPWND);
    g_windowMgr.DeleteWindow(WID_ITEMSELLWND);
}
