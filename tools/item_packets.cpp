/*
 * Builds zone server packets as byte vectors, one function per packet kind. List records go
 * through WriteRecord, where the format picks the fields; the item-added and status icon packets
 * grow with the generation or the timed flag. The order of the writes is the layout, so it must
 * not change.
 */
#include "tools/item_packets.h"

#include "platform/base/byte_io.h"

namespace tol::tools {

namespace {

// Record sizes are 10, 18 and 22 bytes for A, B and C, and 20, 24 and 28 for D, E and F.
void WriteRecord(ByteWriter& w, ItemRecordFormat format, const ItemRecord& r) {
    w.i16(r.index).u16(r.itemId).u8(r.type).u8(r.identified);
    if (!IsEquipmentFormat(format)) {
        w.i16(r.count).u16(r.wearState);
        if (format != ItemRecordFormat::A)
            for (uint16_t s : r.slots) w.u16(s);
        if (format == ItemRecordFormat::C) w.i32(r.extraTime);
        return;
    }
    w.u16(r.location).u16(r.wearState).u8(r.damaged).u8(r.refine);
    for (uint16_t s : r.slots) w.u16(s);
    if (format != ItemRecordFormat::D) w.i32(r.extraTime);
    if (format == ItemRecordFormat::F) w.i16(r.nameColorKind).u16(r.viewId);
}

}  // namespace

std::vector<uint8_t> ItemListPacket(uint16_t id, ItemRecordFormat format, const std::vector<ItemRecord>& records,
                                    size_t header, size_t trailing) {
    ByteWriter w;
    // The test keeps header - 4 from wrapping round when header is below 4.
    w.u16(id).u16(0).zeros(header > 4 ? header - 4 : 0);
    for (const ItemRecord& r : records) WriteRecord(w, format, r);
    w.zeros(trailing);
    // The length covers header, records and trailing bytes, so it is filled in last: two A records
    // behind a 4-byte header give 24.
    w.patchU16(2, static_cast<uint16_t>(w.data().size()));
    return w.data();
}

std::vector<uint8_t> ItemAddedPacket(int generation, const ItemRecord& item, uint16_t count, uint8_t result) {
    // generation indexes kIds directly, so it must be 1, 2 or 3.
    static constexpr uint16_t kIds[3] = {0xa0, 0x29a, 0x2d4};
    ByteWriter w;
    w.u16(kIds[generation - 1]).u16(static_cast<uint16_t>(item.index)).u16(count).u16(item.itemId);
    w.u8(item.identified).u8(item.damaged).u8(item.refine);
    for (uint16_t s : item.slots) w.u16(s);
    w.u16(item.location).u8(item.type).u8(result);
    if (generation >= 2) w.i32(item.extraTime);
    if (generation >= 3) w.i16(item.nameColorKind);
    return w.data();
}

std::vector<uint8_t> StatusValuePacket(uint16_t id, uint16_t var, int32_t value) {
    ByteWriter w;
    w.u16(id).u16(var).i32(value);
    return w.data();
}

std::vector<uint8_t> StatusIconPacket(bool timed, int16_t status, uint32_t aid, bool start, uint32_t remaining,
                                      int32_t value) {
    ByteWriter w;
    w.u16(timed ? 0x43f : 0x196).i16(status).u32(aid).u8(start ? 1 : 0);
    if (timed) w.u32(remaining).i32(value).i32(0).i32(0);
    return w.data();
}

}  // namespace tol::tools
