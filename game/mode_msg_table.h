// The game mode's mode messages as a table of named handlers, in the manner of the zone
// packet table: each id the game mode takes names the member that handles it. A handler
// declares its arguments under their own names and types; the table's binding turns the
// three intptr_t of SendMsg into them, once, in one place.
#pragma once

#include <cstdint>
#include <span>

class CGameMode;

// The id being handled, for a handler that several ids share: given as its first
// parameter, before the message's own arguments.
struct ModeMsgId {
    int value;
    constexpr operator int() const { return value; }
};

using ModeMsgThunk = int (*)(CGameMode& mode, int msg, intptr_t a, intptr_t b, intptr_t c);

struct ModeMsgEntry {
    int id;
    const char* name;  // the handler's name, for traces and tests
    ModeMsgThunk handler;
};

// Every id the game mode takes, in id order; ids that share a handler each have a line.
std::span<const ModeMsgEntry> ModeMsgTable();
// The entry of one id, or null for an id the game mode leaves to the mode base.
const ModeMsgEntry* FindModeMsgEntry(int id);
