// The zone server's packet ids as the game mode's dispatcher knows them: each id's
// framed length and what it is handed to. A handler receives exactly the bytes of its
// own packet (the framed length), so it never reads another packet's leftovers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class CGameMode;

using ZoneHandlerFn = void (CGameMode::*)(const uint8_t* packet, size_t length);

enum class ZoneIdKind : uint8_t {
    Handler,  // handed to `handler`; framed and dropped while it is null
    Ignored,  // framed and consumed, nothing else
    Inline,   // settled by the dispatcher itself (`inlineCase`)
};

struct ZoneDispatchEntry {
    uint16_t id;
    ZoneIdKind kind;
    bool variable;       // total length at bytes 2-3; `length` is then the minimum
    uint16_t length;     // fixed total length, or the minimum of a variable packet
    uint8_t inlineCase;  // 1..6 for ZoneIdKind::Inline
    const char* name;    // the handler's name (Handler kind), for traces and tests
    ZoneHandlerFn handler;
};

// Every id the dispatcher knows, sorted by id.
std::span<const ZoneDispatchEntry> ZoneDispatchTable();
// The entry of one id, or null for an id the dispatcher does not know.
const ZoneDispatchEntry* FindZoneDispatchEntry(uint16_t id);

// The last whole hour of play the home service's notice was shown for (not reset by a
// new login).
extern uint32_t g_lastPlayHourNotice;
