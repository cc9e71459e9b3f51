// The item tables, keyed by the item id the server sends: names, resource names,
// descriptions, wear locations, card slots and parameters of every item; the card
// words and illustrations; the book items; the quest display texts (home service);
// the metal-process lines. Filled by LoadItemTables at start and at every reload.
//
// Texts point into the buffers of g_tableReader and stay valid until the next load;
// a text no file set is null. Lookups never fail and never insert: an id a table
// lacks gives that table's shared entry for missing ids.
#pragma once

#include "session/table_reader.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct ItemTableEntry {
    const char* m_identifiedName = nullptr;
    const char* m_identifiedResName = nullptr;
    std::vector<const char*> m_identifiedDesc;
    const char* m_unidentifiedName = nullptr;
    const char* m_unidentifiedResName = nullptr;
    std::vector<const char*> m_unidentifiedDesc;
    int32_t m_wearLocation = 0;
    int32_t m_slotCount = 0;
    std::vector<int32_t> m_params;
};

struct CardTableEntry {
    const char* m_illustName = nullptr;
    const char* m_prefix = nullptr;
    const char* m_postfix = nullptr;
};

struct QuestDisplayEntry {
    const char* m_title = nullptr;
    const char* m_iconName = nullptr;
    const char* m_imageName = nullptr;
    const char* m_text1 = nullptr;
    const char* m_text2 = nullptr;
};

extern std::map<int32_t, ItemTableEntry> g_itemTable;
extern std::map<int32_t, CardTableEntry> g_cardTable;
extern std::map<int32_t, std::vector<const char*>> g_bookItemTable;
extern std::map<int32_t, QuestDisplayEntry> g_questDisplayTable;
extern std::map<int32_t, std::vector<const char*>> g_metalProcessTable;
// The item tables' reader: its buffers hold every text of the tables.
extern CTableReader g_tableReader;

// The fixed texts of missing ids once the tables are loaded.
inline constexpr const char* kUnknownItemName = "Unknown Item";
inline constexpr const char* kUnknownItemResName = "\273\347\260\372";  // 사과
inline constexpr const char* kUnknownCardIllust = "sorry";
// Spelled as the data files spell it.
inline constexpr const char* kIdentifiedEqualsUnidentified = "idenitfied equal unidentified";
inline constexpr const char* kItemScriptError =
    "item.txt \275\272\305\251\270\263\306\256\270\246 \310\256\300\316\307\330\301\326\274\274\277\344.";  // item.txt 스크립트를 확인해주세요.

void LoadItemTables();
// The bytes of one of the item table files, read the way LoadItemTables reads that
// file (into the tables as they are). False for a name that is none of them.
bool ReadItemTableBytes(const char* fileName, const void* data, size_t size);
// Back to the state before the first load: every table empty, the shared entries
// without texts, the reader's buffers freed.
void ClearItemTables();

const ItemTableEntry& GetItemTableEntry(int32_t id);
bool IsCardItem(int32_t id);
const CardTableEntry& GetCardInfo(int32_t id);
bool IsBookItem(int32_t id);
const QuestDisplayEntry& GetQuestItemDisplay(int32_t id);
const std::vector<const char*>& GetMetalProcessInfo(int32_t id);
// Ids in ascending order whose identified name (or, for cards, prefix or postfix
// word) equals the search text, or contains it with the partial flag.
std::vector<int32_t> SearchItemIdsByName(const char* text, bool cardsOnly, bool partial);
