// How a server broadcast's text picks its colour, kind and sender: the "tool" and
// "micc" colour prefixes, the "blue" prefix, the "ssss" notice and the "name#tag:"
// form. Prefixes are taken only when the text is long enough to hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct BroadcastLine {
    std::string text;
    uint32_t colour = 0x00FFFF;  // 0x00BBGGRR
    int kind = 20;
    std::string sender;  // the "micc" sender (24 bytes at most)
    bool once = false;   // the chat window gets it once, not twice
};

inline constexpr size_t kBroadcastTextMax = 1023;

// text is the packet's text field (up to its first zero, at most 1023 bytes are used).
BroadcastLine ParseBroadcast(std::string_view text);
// A "name#tag: text" line without its tag; other texts as they are.
std::string DropBroadcastTag(const std::string& text);
// 0x00RRGGBB to the chat's 0x00BBGGRR.
uint32_t SwapRedBlue(uint32_t rgb);
