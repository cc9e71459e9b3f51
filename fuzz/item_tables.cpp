// Item table files: the first byte picks which file the rest is, read the way the
// loader reads it; then the names of a few items are composed from what was read.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "fuzz/fuzz_support.h"
#include "session/item_info.h"
#include "session/tables/item_tables.h"

namespace {

constexpr const char* kFiles[] = {
    "item.txt",
    "EventNum2ItemDisplayNameTable.txt",
    "EventNum2itemDescTable.txt",
    "IdNum2ItemDisplayNameTable.txt",
    "IdNum2itemDescTable.txt",
    "IdNum2ItemResNameTable.txt",
    "itemSlotTable.txt",
    "itemParamTable.txt",
    "itemSlotCountTable.txt",
    "CardItemNameTable.txt",
    "Num2CardIllustNameTable.txt",
    "CardPrefixNameTable.txt",
    "CardPostfixNameTable.txt",
    "BookItemNameTable.txt",
    "questID2display.txt",
    "MetalProcessItemList.txt",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();  // the damaged-script box
    if (size == 0) return 0;
    ClearItemTables();
    ReadItemTableBytes(kFiles[data[0] % std::size(kFiles)], data + 1, size - 1);
    // The item script goes in as well, so cards and names meet in one table.
    ReadItemTableBytes("item.txt", data + 1, size - 1);
    size_t seen = 0;
    for (const auto& [id, entry] : g_itemTable) {
        if (++seen > 64) break;
        ITEM_INFO item;
        item.SetItemName(id);
        item.m_isIdentified = 1;
        item.m_itemType = id & 0x1F;
        for (int s = 0; s < 4; ++s)
            item.m_slot[s] = static_cast<int32_t>(g_cardTable.empty() ? id : g_cardTable.begin()->first);
        char name[64];
        item.GetFullName(name, sizeof name);
        item.GetNameColor();
        if (entry.m_identifiedName) SearchItemIdsByName(entry.m_identifiedName, (id & 1) != 0, true);
    }
    return 0;
}
