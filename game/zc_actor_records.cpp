/*
 * Turns the raw bytes of actor-entry, ground-item and skill-unit packets into the records that the
 * rest of the client uses. For an entry, the packet id selects a row of kStand or kMove, and Read
 * fetches each field from the offset and width in that row, so supporting another entry packet
 * mostly means adding a row. ReadActorEntry checks the row's minimum length, then fills either the
 * standing or the moving record. The two other readers go through their packets in sequence
 * instead. All three reset their output before checking anything, so nothing of an earlier packet
 * survives a false return, and no state is kept between calls.
 */
#include "game/zc_actor_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/packet_fields.h"
#include "platform/base/byte_io.h"

namespace {

// Field widths of the layout table.
enum W : uint8_t { B, S16, S32, U32 };

// A default-made F counts as absent, so a row may leave fields out and Read answers 0 for them.
struct F {
    int16_t off = -1;  // -1: the packet has no such field
    W width = S16;
};

// One entry packet's layout. Offsets count from the packet's first byte, its id.
struct EntryLayout {
    uint16_t id;
    // Chooses the output record and the position format: six packed bytes for a move, three for a
    // standing place.
    bool moving;
    // Shorter packets are refused outright. It need not cover every field, as Read checks each one
    // again.
    uint16_t minLength;
    // Rows are filled by position, so the order of these names is the column order of both tables.
    // Inserting or moving a name shifts the meaning of every later column in every row.
    F objectType, aid, speed, bodyState, healthState, effectState, job, head, weapon, accessory, shield, accessory2,
        accessory3, headPalette, bodyPalette, headDir, guildId, emblemVersion, manner, effectBits, flag, sex, xSize,
        ySize, state, level, font, style, moveStartTime;
    int16_t pos = -1;     // the packed position or move
    int16_t name = -1;    // the name bytes run from here to the packet's end
    bool newest = false;  // the non-player emblem goes into the shield field
};

// Short makers that keep the rows readable: s(7) is a signed 16-bit field at offset 7, b(45) an
// unsigned byte at 45.
constexpr F b(int o) { return {static_cast<int16_t>(o), B}; }
constexpr F s(int o) { return {static_cast<int16_t>(o), S16}; }
constexpr F i(int o) { return {static_cast<int16_t>(o), S32}; }
constexpr F u(int o) { return {static_cast<int16_t>(o), U32}; }
// Marks a column the packet does not have; its offset is the default -1.
constexpr F none{};

// Standing and spawning entries.
constexpr EntryLayout kStand[] = {
    // id     mov    len  objT  aid   spd   body  hlth  eff    job    head   weap   acc    shld   acc2   acc3   hpal   bpal   hdir   guild  embl   mann   ebits  flag   sex    xs     ys     state  level  font   style  mst   pos name
    {0x0078, false, 55,    b(2),  u(3),  s(7),  s(9),  s(11), s(13), s(15), s(17), s(19),
     s(21),  s(23), s(25), s(27), s(29), s(31), s(33), u(35), s(39), s(41), s(43), b(45),
     b(46),  b(50), b(51), b(52), s(53), none,  none,  none,  47,    -1},
    {0x0079, false, 53,    none,  u(2),  s(6),  s(8),  s(10), s(12), s(14), s(16), s(18),
     s(20),  s(22), s(24), s(26), s(28), s(30), s(32), u(34), s(38), s(40), s(42), b(44),
     b(45),  b(49), b(50), none,  s(51), none,  none,  none,  46,    -1},
    {0x007c, false, 44,   b(2), u(3), s(7), s(9),  s(11), s(13), s(21), s(15), s(17), s(19), s(23), s(25), s(27), s(29),
     s(31),  s(33), none, none, none, none, b(35), b(36), b(40), b(41), none,  s(42), none,  none,  none,  37,    -1},
    {0x01d8, false, 54,    none,  u(2),  s(6),  s(8),  s(10), s(12), s(14), s(16), i(18),
     s(22),  none,  s(24), s(26), s(28), s(30), s(32), u(34), s(38), s(40), s(42), b(44),
     b(45),  b(49), b(50), b(51), s(52), none,  none,  none,  46,    -1},
    {0x01d9, false, 53,    none,  u(2),  s(6),  s(8),  s(10), s(12), s(14), s(16), i(18),
     s(22),  none,  s(24), s(26), s(28), s(30), s(32), u(34), s(38), s(40), s(42), b(44),
     b(45),  b(49), b(50), none,  s(51), none,  none,  none,  46,    -1},
    {0x022a, false, 58,    none,  u(2),  s(6),  s(8),  s(10), i(12), s(16), s(18), i(20),
     s(24),  none,  s(26), s(28), s(30), s(32), s(34), u(36), s(40), s(42), i(44), b(48),
     b(49),  b(53), b(54), b(55), s(56), none,  none,  none,  50,    -1},
    {0x022b, false, 57,    none,  u(2),  s(6),  s(8),  s(10), i(12), s(16), s(18), i(20),
     s(24),  none,  s(26), s(28), s(30), s(32), s(34), u(36), s(40), s(42), i(44), b(48),
     b(49),  b(53), b(54), none,  s(55), none,  none,  none,  50,    -1},
    {0x02ee, false, 60,    none,  u(2),  s(6),  s(8),  s(10), i(12), s(16), s(18), i(20),
     s(24),  none,  s(26), s(28), s(30), s(32), s(34), u(36), s(40), s(42), i(44), b(48),
     b(49),  b(53), b(54), b(55), s(56), s(58), none,  none,  50,    -1},
    {0x02ed, false, 59,    none,  u(2),  s(6),  s(8),  s(10), i(12), s(16), s(18), i(20),
     s(24),  none,  s(26), s(28), s(30), s(32), s(34), u(36), s(40), s(42), i(44), b(48),
     b(49),  b(53), b(54), none,  s(55), s(57), none,  none,  50,    -1},
    // The newest: appeared (0x7f8, 0x858) and standing (0x7f9, 0x857).
    {0x07f8, false, 62,    b(4),  u(5),  s(9),  s(11), s(13), i(15), s(19), s(21), i(23),
     s(27),  none,  s(29), s(31), s(33), s(35), s(37), u(39), s(43), s(45), i(47), b(51),
     b(52),  b(56), b(57), none,  s(58), none,  s(60), none,  53,    62,    true},
    {0x0858, false, 64,    b(4),  u(5),  s(9),  s(11), s(13), i(15), s(19), s(21), i(23),
     s(27),  none,  s(29), s(31), s(33), s(35), s(37), u(39), s(43), s(45), i(47), b(51),
     b(52),  b(56), b(57), none,  s(58), none,  s(60), none,  53,    62,    true},
    {0x07f9, false, 63,    b(4),  u(5),  s(9),  s(11), s(13), i(15), s(19), s(21), i(23),
     s(27),  none,  s(29), s(31), s(33), s(35), s(37), u(39), s(43), s(45), i(47), b(51),
     b(52),  b(56), b(57), b(58), s(59), none,  s(61), none,  53,    63,    true},
    {0x0857, false, 65,    b(4),  u(5),  s(9),  s(11), s(13), i(15), s(19), s(21), i(23),
     s(27),  none,  s(29), s(31), s(33), s(35), s(37), u(39), s(43), s(45), i(47), b(51),
     b(52),  b(56), b(57), b(58), s(59), none,  s(61), none,  53,    63,    true},
};

// Moving entries.
constexpr EntryLayout kMove[] = {
    // id     mov   len  objT  aid   spd   body  hlth   eff    job    head   weap   acc    shld   acc2   acc3   hpal   bpal   hdir   guild  embl   mann   ebits  flag   sex    xs    ys    state level  font  style  mst    pos name
    {0x007b, true,  60,    none,  u(2),  s(6),  s(8),  s(10), s(12), s(14), s(16), s(18),
     s(20),  s(26), s(28), s(30), s(32), s(34), s(36), u(38), s(42), s(44), s(46), b(48),
     b(49),  none,  none,  none,  s(58), none,  none,  u(22), 50,    -1},
    {0x01da, true, 60,    none,  u(2),  s(6),  s(8),  s(10), s(12), s(14), s(16), i(18),
     s(22),  none, s(28), s(30), s(32), s(34), s(36), u(38), s(42), s(44), s(46), b(48),
     b(49),  none, none,  none,  s(58), none,  none,  u(24), 50,    -1},
    {0x022c, true, 65,    b(2),  u(3),  s(7),  s(9),  s(11), i(13), s(17), s(19), i(21),
     s(25),  none, s(31), s(33), s(35), s(37), s(39), u(41), s(45), s(47), i(49), b(53),
     b(54),  none, none,  none,  s(63), none,  none,  u(27), 55,    -1},
    // The newest walking entry (0x7f7) and the ids read with its layout: 0x2ec is
    // shorter and keeps no style or name, 0x856 is longer.
    {0x07f7, true, 69,    b(4),  u(5),  s(9),  s(11), s(13), i(15), s(19), s(21), i(23),
     s(27),  none, s(33), s(35), s(37), s(39), s(41), u(43), s(47), s(49), i(51), b(55),
     b(56),  none, none,  none,  s(65), none,  s(67), u(29), 57,    69,    true},
    {0x02ec, true, 67,    b(4),  u(5),  s(9),  s(11), s(13), i(15), s(19), s(21), i(23),
     s(27),  none, s(33), s(35), s(37), s(39), s(41), u(43), s(47), s(49), i(51), b(55),
     b(56),  none, none,  none,  s(65), none,  s(67), u(29), 57,    69,    true},
    {0x0856, true, 71,    b(4),  u(5),  s(9),  s(11), s(13), i(15), s(19), s(21), i(23),
     s(27),  none, s(33), s(35), s(37), s(39), s(41), u(43), s(47), s(49), i(51), b(55),
     b(56),  none, none,  none,  s(65), none,  s(67), u(29), 57,    69,    true},
};

// A plain search, standing rows first. No id appears twice across the two tables, so the order
// does not affect the result. The pointer refers to constant tables and stays valid for the whole
// run.
const EntryLayout* FindLayout(uint16_t id) {
    for (const auto& l : kStand)
        if (l.id == id) return &l;
    for (const auto& l : kMove)
        if (l.id == id) return &l;
    return nullptr;
}

// Brings every width to int32_t: bytes become 0 to 255, 16-bit fields keep their sign, so 0xFFFF
// becomes -1, and 32-bit fields keep their bits. Absent and out-of-range fields both give 0, so
// the result alone cannot tell them from a real 0.
int32_t Read(const uint8_t* p, size_t length, F f) {
    if (f.off < 0) return 0;
    tol::ByteReader r(p, length);
    if (!r.seek(static_cast<size_t>(f.off))) return 0;
    switch (f.width) {
    // The width is checked as well as the offset, so a field that starts inside the packet but
    // runs past its end gives 0 and not a partial value.
    case B: return r.has(1) ? r.u8() : 0;
    case S16: return r.has(2) ? r.i16() : 0;
    case S32: return r.has(4) ? r.i32() : 0;
    case U32: return r.has(4) ? static_cast<int32_t>(r.u32()) : 0;
    }
    return 0;
}

// Callers must have checked for at least two bytes first, as ReadActorEntry does.
uint16_t PacketId(const uint8_t* p, size_t length) {
    tol::ByteReader r(p, length);
    return r.u16();
}

}  // namespace

size_t ActorEntryMinLength(uint16_t packetId) {
    const EntryLayout* l = FindLayout(packetId);
    return l ? l->minLength : 0;
}

// The place differs between layouts: 3 for 0x78, where an object type byte comes first, 2 for
// 0x79, and 5 for 0x7f8.
int ActorEntryIdOffset(uint16_t packetId) {
    const EntryLayout* l = FindLayout(packetId);
    return l ? l->aid.off : -1;
}

bool ReadActorEntry(const uint8_t* packet, size_t length, ActorEntry& out) {
    out = ActorEntry{};
    // Two bytes are the least from which an id can be read; the row's own minimum is checked once
    // the id is known.
    if (!packet || length < 2) return false;
    const uint16_t id = PacketId(packet, length);
    const EntryLayout* l = FindLayout(id);
    if (!l || length < l->minLength) return false;

    out.packetId = id;
    out.moving = l->moving;
    // Records whether the packet has the field at all, since an absent object type and a real type
    // 0 both read as 0.
    out.hasObjectType = l->objectType.off >= 0;
    out.objectType = Read(packet, length, l->objectType);
    out.level = Read(packet, length, l->level);
    out.font = Read(packet, length, l->font);
    out.style = Read(packet, length, l->style);
    // A packet that ends exactly where the name would start has no name: a 0x7f9 packet of 63
    // bytes leaves hasName false, while one of 64 bytes sets it.
    if (l->name >= 0 && length > static_cast<size_t>(l->name)) {
        out.hasName = true;
        const char* n = reinterpret_cast<const char*>(packet + l->name);
        // The name takes what is left of the packet, capped at 24 bytes. A 72-byte 0x7f8 packet
        // has its name at 62, so 10 bytes are looked at. The bytes may lack a terminator, hence
        // strnlen and an assign with an explicit length.
        const size_t avail = std::min<size_t>(length - l->name, 24);
        out.name.assign(n, strnlen(n, avail));
    }

    // A generic lambda, because the two record types are separate structs that share these member
    // names. A field added here must exist in both; fields found in just one are read in the
    // branches below.
    auto fill = [&](auto& r) {
        r.id = Read(packet, length, l->aid);
        r.job = Read(packet, length, l->job);
        r.sex = Read(packet, length, l->sex);
        r.speed = Read(packet, length, l->speed);
        r.head = Read(packet, length, l->head);
        r.weapon = Read(packet, length, l->weapon);
        r.accessory = Read(packet, length, l->accessory);
        r.bodyState = Read(packet, length, l->bodyState);
        r.healthState = Read(packet, length, l->healthState);
        r.effectState = Read(packet, length, l->effectState);
        r.flag = Read(packet, length, l->flag);
        r.shield = Read(packet, length, l->shield);
        r.accessory2 = Read(packet, length, l->accessory2);
        r.accessory3 = Read(packet, length, l->accessory3);
        r.headPalette = Read(packet, length, l->headPalette);
        r.bodyPalette = Read(packet, length, l->bodyPalette);
        r.headDir = Read(packet, length, l->headDir);
        r.guildId = Read(packet, length, l->guildId);
        r.emblemVersion = Read(packet, length, l->emblemVersion);
        r.manner = Read(packet, length, l->manner);
        r.effectBits = Read(packet, length, l->effectBits);
    };

    if (l->moving) {
        MOVING_ACTOR_INFO& m = out.move;
        fill(m);
        m.moveStartTime = Read(packet, length, l->moveStartTime);
        int sx = 0, sy = 0, dx = 0, dy = 0, first = 0, second = 0;
        // The packed move takes six bytes. The minimum length of each moving row already covers
        // them, so the check matters for rows added later. Such a row must set pos, as the cast
        // expects a real offset.
        if (static_cast<size_t>(l->pos) + 6 <= length) DecodeMoveData(packet + l->pos, sx, sy, dx, dy, first, second);
        m.srcX = sx;
        m.srcY = sy;
        m.dstX = dx;
        m.dstY = dy;
        m.srcSubX = first;
        m.srcSubY = second;
    } else {
        ACTOR_INFO& a = out.stand;
        fill(a);
        a.xSize = Read(packet, length, l->xSize);
        a.ySize = Read(packet, length, l->ySize);
        a.state = Read(packet, length, l->state);
        int x = 0, y = 0, dir = 0;
        // A standing place takes only three bytes, for cell and direction together. If they did
        // not fit, all three values would stay 0.
        if (static_cast<size_t>(l->pos) + 3 <= length) DecodePosDir(packet + l->pos, x, y, dir);
        a.x = x;
        a.y = y;
        a.dir = dir;
        // The newest layouts carry no shield; a non-player's shield field holds its
        // emblem version, as the guild-from-look rule reads it.
        if (l->newest && out.objectType != 0) a.shield = a.emblemVersion;
    }
    return true;
}

bool ReadGroundItem(const uint8_t* packet, size_t length, GROUND_ITEM_INFO& out) {
    out = GROUND_ITEM_INFO{};
    tol::ByteReader r(packet, length);
    const uint16_t id = r.u16();
    // The length picked here doubles as the id check: 0 means an unknown id and fails. The 19
    // bytes of 0x84b are the 17 of the older two plus a 16-bit kind.
    const size_t need = id == 0x084b ? 19 : (id == 0x009d || id == 0x009e) ? 17 : 0;
    if (!need || length < need) return false;
    out.objectId = static_cast<int32_t>(r.u32());
    const uint16_t itemId = r.u16();
    // The record holds the item id as decimal text, so 501 is stored as the characters 501.
    // snprintf bounds the write and ends the string.
    std::snprintf(out.itemId, sizeof out.itemId, "%u", static_cast<unsigned>(itemId));
    // Must be read right here, between the item id and the identified byte; for the older ids it
    // stays 0 from the reset.
    if (id == 0x084b) out.kind = r.u16();
    out.identified = r.u8();
    out.x = r.i16();
    out.y = r.i16();
    // The same four bytes come in a different order: 0x9d has the count before the two sub-cell
    // bytes, the others have it after them. The id also decides the dropping flag.
    if (id == 0x009d) {
        out.count = r.i16();
        out.subX = r.u8();
        out.subY = r.u8();
        out.dropping = 0;
    } else {
        out.subX = r.u8();
        out.subY = r.u8();
        out.count = r.i16();
        out.dropping = 1;
    }
    return r.ok();
}

bool ReadSkillUnit(const uint8_t* packet, size_t length, SKILL_UNIT_INFO& out, bool& hasText, std::string& text) {
    out = SKILL_UNIT_INFO{};
    hasText = false;
    text.clear();
    tol::ByteReader r(packet, length);
    const uint16_t id = r.u16();
    // The 16-byte form ends after the skipped byte. The 97-byte form adds one flag byte and 80
    // bytes of text.
    const size_t need = id == 0x01c9 ? 97 : id == 0x011f ? 16 : 0;
    if (!need || length < need) return false;
    out.unitId = static_cast<int32_t>(r.u32());
    out.creatorId = static_cast<int32_t>(r.u32());
    out.x = r.i16();
    out.y = r.i16();
    out.unitType = r.u8();
    // This byte is passed over, and visible becomes 1 whatever it holds.
    r.skip(1);
    out.visible = 1;
    if (id == 0x01c9) {
        // Only the value 1 counts as having text. The 80 bytes are read in either case, which
        // keeps the reader in step, so callers should go by hasText and not by whether text is
        // empty.
        hasText = r.u8() == 1;
        text = r.fixedString(80);
    }
    return r.ok();
}
