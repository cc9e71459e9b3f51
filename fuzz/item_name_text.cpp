// Item names from table text: the first 17 bytes are the record (four card slots, the
// type, identified and damaged flags, refine level), the rest is the item's name in
// the table; the name is composed into its bounded buffer and drawn inside a width.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "session/item_info.h"
#include "session/tables/item_tables.h"
#include "ui/window.h"
#include "windows/common/item_text.h"

namespace {

constexpr int kItemId = 1201;
constexpr int kCardId = 4001;

int32_t Word(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    if (size < 17) return 0;
    static std::string name, card;
    name.assign(reinterpret_cast<const char*>(data + 17), size - 17);
    card = name.substr(0, name.size() / 2);
    g_itemTable.clear();
    g_cardTable.clear();
    ItemTableEntry& entry = g_itemTable[kItemId];
    entry.m_identifiedName = name.c_str();
    entry.m_unidentifiedName = card.c_str();
    entry.m_slotCount = data[16] & 7;
    g_cardTable[kCardId] = {nullptr, card.c_str(), card.c_str()};

    ITEM_INFO item;
    item.SetItemName(kItemId);
    for (int s = 0; s < 4; ++s) item.m_slot[s] = (data[s * 4] & 1) ? kCardId : Word(data + s * 4);
    item.m_itemType = data[16] >> 3;
    item.m_isIdentified = (data[0] >> 1) & 1;
    item.m_isDamaged = (data[4] >> 1) & 1;
    item.m_refiningLevel = static_cast<int8_t>(data[8]);
    item.m_num = Word(data + 12);

    UIWindow window;
    window.Create(80, 40);
    ItemNameText text;
    MakeItemNameText(nullptr, item, text, 1);
    const size_t length = std::strlen(text.text);
    if (length >= ItemNameText::kSize) __builtin_trap();
    const char* last = text.text;
    for (const char* end : text.ends) {
        if (end < last || end > text.text + length) __builtin_trap();
        last = end;
    }
    DrawItemNameInWidth(window, 0, 10, 70, text, 0, 12);
    DrawItemName(window, 0, 0, item, 0, 1);
    DrawItemWithCount(window, 0, 0, item, false, false);
    return 0;
}
