// Reading the zone's actor-entry packets into the records the actors take. Every
// generation of entry packet has its own offsets; one layout table per id drives one
// reader, so the handlers share a single bounds-checked path. A field that lies past
// the packet's framed length reads as 0 (the ids whose true layout is not known are
// read with the nearest known one and keep only the fields that fit).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "actor/actor_info.h"

// What one entry packet carries beside its record.
struct ActorEntry {
    uint16_t packetId = 0;
    bool moving = false;
    ACTOR_INFO stand;
    MOVING_ACTOR_INFO move;
    bool hasObjectType = false;
    int32_t objectType = 0;
    int32_t level = 0;
    int32_t font = 0;
    int32_t style = 0;
    bool hasName = false;
    std::string name;  // at most 24 bytes, up to the first NUL

    int32_t Id() const { return moving ? move.id : stand.id; }
    int32_t Job() const { return moving ? move.job : stand.job; }
    int32_t Head() const { return moving ? move.head : stand.head; }
    int32_t Accessory() const { return moving ? move.accessory : stand.accessory; }
    int32_t Accessory2() const { return moving ? move.accessory2 : stand.accessory2; }
    int32_t Accessory3() const { return moving ? move.accessory3 : stand.accessory3; }
    int32_t Shield() const { return moving ? move.shield : stand.shield; }
    int32_t EffectState() const { return moving ? move.effectState : stand.effectState; }
    int32_t EffectBits() const { return moving ? move.effectBits : stand.effectBits; }
    int32_t GuildId() const { return moving ? move.guildId : stand.guildId; }
    int32_t EmblemVersion() const { return moving ? move.emblemVersion : stand.emblemVersion; }
    void SetSex(int32_t sex) { (moving ? move.sex : stand.sex) = sex; }
    // The record the actor message carries.
    void* Record() { return moving ? static_cast<void*>(&move) : static_cast<void*>(&stand); }
};

// False for an id that is not an entry packet or a packet shorter than its layout.
bool ReadActorEntry(const uint8_t* packet, size_t length, ActorEntry& out);
// The smallest packet of an id the reader takes; 0 for an id it does not know.
size_t ActorEntryMinLength(uint16_t packetId);
// Where an entry packet carries its actor's id; -1 for an id that is not an entry packet.
int ActorEntryIdOffset(uint16_t packetId);

// The ground item packets (0x9d, 0x9e, 0x84b): the zeroed record filled.
bool ReadGroundItem(const uint8_t* packet, size_t length, GROUND_ITEM_INFO& out);
// The skill unit packets (0x11f, 0x1c9): the record with the visible flag 1; for 0x1c9
// also the text flag and its 80-byte text.
bool ReadSkillUnit(const uint8_t* packet, size_t length, SKILL_UNIT_INFO& out, bool& hasText, std::string& text);

// The guild id that the look words carry for guardian-like NPCs: the second accessory
// as the high half, the third as the low half (both as unsigned 16-bit values).
inline uint32_t GuildFromLookWords(int32_t accessory2, int32_t accessory3) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(accessory2)) << 16) | static_cast<uint16_t>(accessory3);
}
