// The store search window's pages of hits, its failures and its opening.
#include "game/game_mode.h"

#include <algorithm>
#include <string>

#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/store_search.h"
#include "ui/window_factory.h"
#include "ui/window_msg.h"

using tol::ByteReader;

namespace {

// Bytes of one hit as read below: 4 + 4 for the ids, 80 for the name, 2 + 1 + 4 + 2 + 1 for the
// item, and four slots of 2.
constexpr size_t kHitRecord = 106;
constexpr size_t kHitsHeader = 7;
// What the window is told on a first page: rebuild from the top.
constexpr intptr_t kFirstPageUpdate = 328;
// ... and after every page: show the hits held.
constexpr intptr_t kPageUpdate = 125;

}  // namespace

void CGameMode::Zc_StoreSearchHits(const uint8_t* packet, size_t length) {
    if (length < kHitsHeader) return;
    // Read as signed, so a declared length of 0x8000 or more turns negative and yields no records.
    const int16_t declared = static_cast<int16_t>(packet[2] | (packet[3] << 8));
    UIWindow* window = g_windowMgr.GetWindow(WID_SEARCHSTOREINFOWND);
    // A nonzero byte marks a first page: the hits held are dropped. Later pages are added to them.
    if (packet[4] != 0) {
        if (window) window->SendMsg(nullptr, UM_UPDATE, 1, kFirstPageUpdate, 0, 0);
        g_storeSearch.hits.clear();
    }
    g_storeSearch.moreResults = packet[5];
    g_storeSearch.searchesLeft = packet[6];
    const size_t total = declared < 0 ? 0 : std::min<size_t>(static_cast<size_t>(declared), length);
    // Only whole records count: a total of 219 gives (219 - 7) / 106 = 2.
    const size_t count = total > kHitsHeader ? (total - kHitsHeader) / kHitRecord : 0;
    ByteReader r(packet, length);
    r.skip(kHitsHeader);
    // The bound is on the hits held over all pages, so records beyond it are dropped.
    for (size_t i = 0; i < count && g_storeSearch.hits.size() < StoreSearchState::kHitBound; ++i) {
        StoreSearchHit hit;
        hit.storeId = r.u32();
        hit.ownerAid = r.u32();
        std::string name(80, '\0');
        for (char& c : name) c = static_cast<char>(r.u8());
        // Without a zero byte, find returns npos and the full 80 characters are kept.
        hit.storeName = name.substr(0, name.find('\0'));
        const int itemId = r.u16();
        hit.item.m_itemType = r.u8();
        hit.price = r.u32();
        hit.amount = r.i16();
        hit.item.m_refiningLevel = r.u8();
        for (int& s : hit.item.m_slot) s = r.u16();
        // Checked before the hit is stored, so a record cut short is not added.
        if (!r.ok()) break;
        hit.item.SetItemName(itemId);
        hit.item.m_isIdentified = 1;
        g_storeSearch.hits.push_back(std::move(hit));
    }
    if (window) window->SendMsg(nullptr, UM_UPDATE, 1, kPageUpdate, 0, 0);
}

void CGameMode::OnStoreSearchFail(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    zc::ToWindow(WID_SEARCHSTOREINFOWND, UM_UPDATE, 1, packet[2]);
}

void CGameMode::OnStoreSearchOpen(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int16_t value = r.i16();
    const uint8_t kind = r.u8();
    if (!r.ok()) return;
    g_storeSearch.openValue = value;
    g_storeSearch.openKind = kind;
    // The opening value also starts the count of searches left, which each page of hits then
    // overwrites.
    g_storeSearch.searchesLeft = value;
    g_windowMgr.MakeWindow(WID_SEARCHSTOREINFOWND);
}
