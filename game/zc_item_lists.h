// The record formats of the item list packets and their reader, shared by the list
// handlers, the tests and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>

#include "session/item_info.h"

namespace tol {
class ByteReader;
}

// A plain items, B with cards, C timed; D equipment, E timed, F with the look words.
enum class ItemRecordFormat { A, B, C, D, E, F };

size_t ItemRecordSize(ItemRecordFormat format);
bool IsEquipmentFormat(ItemRecordFormat format);
// One record into a zeroed item; false when the reader ran out.
bool ReadItemRecord(tol::ByteReader& r, ItemRecordFormat format, ITEM_INFO& item);

// The whole records of a list packet after its header; a partial record at the end is
// not read.
class ItemListReader {
public:
    ItemListReader(const uint8_t* packet, size_t length, size_t header, ItemRecordFormat format);
    size_t count() const { return m_count; }
    bool done() const { return m_pos >= m_count; }
    bool next(ITEM_INFO& item);

private:
    ItemRecordFormat m_format;
    const uint8_t* m_data = nullptr;
    size_t m_count = 0;
    size_t m_pos = 0;
};
