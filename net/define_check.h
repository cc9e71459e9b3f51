// The feature switches client and zone server are built with: the server reports its
// own in one packet, and both the login mode and the game mode compare them with ours.
#pragma once

#include <cstdint>

struct DefineCheck {
    uint32_t code;     // 0 when the switches agree, else the first failing check
    const char* name;  // the switch of the failing check, "ok" when none fails
};

// The checks in order; higher bits are not ours to judge.
DefineCheck CheckServerDefines(uint32_t bits);

// The warning of a mismatch, as a plain box without an owner; nothing when they agree.
void WarnDefineMismatch(const DefineCheck& check);
