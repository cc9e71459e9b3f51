#include "game/chat_broadcast.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t kCyan = 0xFFFF00;
// "블루" in code page 949.
constexpr std::string_view kKoreanBlue = "\xBA\xED\xB7\xE7";

// Six hexadecimal digits as "%lx" reads them: it stops at the first other byte.
uint32_t HexColour(std::string_view six) {
    const std::string digits(six);
    return static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

// A text field read up to its zero.
std::string CText(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); }

std::string Lowered4(std::string_view text) {
    std::string head(text.substr(0, 4));
    for (char& c : head)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return head;
}

}  // namespace

uint32_t SwapRedBlue(uint32_t rgb) { return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

std::string DropBroadcastTag(const std::string& text) {
    const size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0) return text;
    std::string shown = text.substr(0, hash);
    const size_t colon = text.find(':');
    if (colon != std::string::npos && colon > 0) shown += text.substr(colon);
    return shown;
}

BroadcastLine ParseBroadcast(std::string_view text) {
    // The "micc" sender is a zero-padded field inside the text, so the text is cut at
    // its zero only once its form is known.
    text = text.substr(0, kBroadcastTextMax);
    BroadcastLine line;
    const std::string head = Lowered4(text);
    if (head == "tool" && text.size() >= 10) {
        line.colour = SwapRedBlue(HexColour(text.substr(4, 6)));
        line.text = CText(text.substr(10));
    } else if ((head == "blue" || head == kKoreanBlue) && text.size() >= 4) {
        line.colour = kCyan;
        line.text = CText(text.substr(4));
    } else if (head == "micc" && text.size() >= 34) {
        const std::string_view name = text.substr(4, 24);
        line.sender = CText(name);
        line.colour = SwapRedBlue(HexColour(text.substr(28, 6)));
        line.text = CText(text.substr(34));
        line.kind = 0;
    } else if (head == "ssss") {
        line.text = CText(text.substr(4));
        line.kind = 13;
        line.once = true;
    } else {
        line.text = DropBroadcastTag(CText(text));
    }
    return line;
}
