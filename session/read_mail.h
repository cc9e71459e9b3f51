// The mail the player opened last, as the read-mail packet carries it: the mail view
// window shows it and asks for its attachment by its id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ReadMailRecord {
    uint32_t mailId = 0;
    std::string title;   // at most 40 bytes
    std::string sender;  // at most 24 bytes
    int32_t unused = 0;
    int32_t zeny = 0;
    int32_t amount = 0;
    uint16_t itemId = 0;  // 0: no item
    uint16_t itemType = 0;
    uint8_t isIdentified = 0;
    uint8_t isDamaged = 0;
    uint8_t refiningLevel = 0;
    uint16_t cards[4] = {};
};

extern ReadMailRecord g_readMail;

// The text of a mail as the view shows it: one block when the first byte is the
// length of the rest, otherwise up to 14 segments of a length byte and its bytes, a
// length of 35 standing for a line break.
std::string DecodeMailText(const uint8_t* text, size_t size);
