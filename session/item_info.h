// One item or one stack of items as the containers of the session hold it, and the
// names it is shown by: the full display name composed from the item and card tables,
// the refine level, the cards and the maker of made items, with its colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One entry of a shop list packet as the shop handlers hand it on.
struct ShopItemRecord {
    int32_t index = 0;
    int32_t price = 0;
    int32_t realPrice = 0;
    int32_t type = 0;
    uint8_t identified = 0;
    std::string itemName;  // the item id in decimal
};

// The newest list formats name the three trailing words m_nameColorKind, m_extraTime
// and m_viewId; here they are m_bindState, m_extraValue and m_extraWord.
struct ITEM_INFO {
    int32_t m_itemType = 0;
    int32_t m_location = 0;
    int32_t m_itemIndex = 0;  // the key of every list; 0 in the empty record
    int32_t m_wearState = 0;
    int32_t m_num = 0;
    int32_t m_price = 0;
    int32_t m_realPrice = 0;
    int32_t m_slot[4] = {};  // card ids; maker data when the first is 254 or 255
    std::string m_itemName;  // the item id in decimal
    std::string m_displayName;
    uint8_t m_isIdentified = 0;
    uint8_t m_isDamaged = 0;
    int32_t m_refiningLevel = 0;
    int32_t m_bindState = 0;   // 2: the name shows in yellow
    int32_t m_extraValue = 0;  // the expiry time of timed items, seconds since 1970
    int32_t m_extraWord = 0;

    ITEM_INFO() = default;
    ITEM_INFO(const ITEM_INFO&) = default;
    // Replaces an entry in place: the entry's cached display name, bind state and
    // extra value stay.
    ITEM_INFO& operator=(const ITEM_INFO& other);

    void SetItemName(int32_t id) { m_itemName = std::to_string(id); }
    int32_t GetItemId() const;
    bool SetDisplayName(const std::string& text);
    bool IsDisplayNameLess(const ITEM_INFO& other) const { return m_displayName < other.m_displayName; }
    // Takes the record's item id, prices, index, type and identified flag.
    void SetFromShopRecord(const ShopItemRecord& record);
    // Takes the dragged item of the game mode's drag record (its index, prices,
    // count, item id, type, identified flag, refine level and slots); the record sits
    // above the session, so it is read by its field names: an item drag keeps the two
    // prices in its two words, the type in its first word and the item id as its name.
    template <typename Drag>
    void SetFromDragInfo(const Drag& drag) {
        m_itemIndex = drag.index;
        m_price = drag.word1;
        m_realPrice = drag.word2;
        m_num = drag.count;
        m_itemName = drag.displayName;
        m_itemType = drag.firstWord;
        m_isIdentified = drag.identified;
        m_refiningLevel = drag.refine;
        for (int i = 0; i < 4; ++i) m_slot[i] = drag.cards[i];
    }

    bool IsEquipItem() const;
    bool IsMadeItem() const { return m_slot[0] == 254 || m_slot[0] == 255; }
    bool IsIdIn501To599() const;
    bool IsIdIn994To997() const;
    bool IsIdIn994To997Or1000() const;
    bool IsSpecialRangeId() const;

    // Pieces of the display name, each written NUL-terminated into dst (size bytes)
    // and cut on a character boundary; the result is the length written.
    int PrintRefiningLevel(char* dst, size_t size) const;
    int PrintBelovedPrefix(char* dst, size_t size) const;
    int PrintStrengthPrefix(char* dst, size_t size) const;
    int PrintElementWord(char* dst, size_t size) const;
    int PrintMakerName(char* dst, size_t size) const;
    int PrintIdentifiedName(char* dst, size_t size) const;
    int PrintUnidentifiedName(char* dst, size_t size) const;
    int PrintCardPrefixes(char* dst, size_t size) const;
    int PrintCardPostfixes(char* dst, size_t size) const;
    int PrintSlotCount(char* dst, size_t size) const;

    // The whole name into dst, bounded by size; returns dst.
    char* GetFullName(char* dst, size_t size) const;
    std::string GetFullName() const;

    bool HasCard() const;
    // 0xRRGGBB by the cards in slots beyond the item's own slot count; 0 for none.
    uint32_t GetNameColor() const;
    const char* GetResName() const;
    const std::vector<const char*>& GetDescription() const;
    int GetSlotCount() const;
};

// A copy of every field, the ones operator= keeps included.
inline void CopyWhole(ITEM_INFO& dst, const ITEM_INFO& src) {
    dst = src;
    dst.m_displayName = src.m_displayName;
    dst.m_bindState = src.m_bindState;
    dst.m_extraValue = src.m_extraValue;
}

// The colours of the name by the count of extra-slot cards 0..4.
inline constexpr uint32_t kItemNameColors[5] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
