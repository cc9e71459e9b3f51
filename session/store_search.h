// What a store search found: ten entries a page, the server's paging flags and the
// searches left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"

struct StoreSearchHit {
    uint32_t storeId = 0;
    uint32_t ownerAid = 0;
    std::string storeName;
    uint32_t price = 0;
    int16_t amount = 0;
    ITEM_INFO item;
};

struct StoreSearchState {
    // Each next page of a search adds its entries (ten a page in the window); the records
    // of a server that sends pages without end stop at the bound.
    static constexpr size_t kHitBound = 16384;
    std::vector<StoreSearchHit> hits;
    uint8_t moreResults = 0;
    int32_t searchesLeft = 0;
    // What the open packet gave: the searches allowed and the kind of search.
    int16_t openValue = 0;
    uint8_t openKind = 0;
};

extern StoreSearchState g_storeSearch;
