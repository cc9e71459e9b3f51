// What the party, guild, friend, mail and auction handlers share: bounded field reads,
// the chat line colours they use, and the list capacities the member counts are cut to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/msg_str.h"
#include "platform/base/byte_io.h"
#include "session/text_utils.h"
#include "ui/window.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace zc_social {

inline constexpr uint32_t kCyan = 0xFFFF00;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kYellow = 0x00FFFF;
inline constexpr uint32_t kWhite = 0xFFFFFF;

// The most records a list keeps from one packet.
inline constexpr size_t kPartyCapacity = 12;
inline constexpr size_t kGuildMemberCapacity = 100;
inline constexpr size_t kFriendCapacity = 40;
inline constexpr size_t kGuildListCapacity = 100;

// The messenger's member-HP command (UM_COMMAND's first argument).
inline constexpr intptr_t kMemberHpCommand = 34;

inline uint32_t U32At(const uint8_t* packet, size_t length, size_t at) {
    tol::ByteReader in(packet, length);
    in.seek(at);
    return in.u32();
}

// A text field of `size` bytes at `at`, up to its first zero; empty past the packet.
inline std::string TextAt(const uint8_t* packet, size_t length, size_t at, size_t size) {
    if (at >= length) return {};
    const size_t room = length - at < size ? length - at : size;
    return std::string(TextInBuffer(reinterpret_cast<const char*>(packet + at), room));
}
inline std::string NameAt(const uint8_t* packet, size_t length, size_t at) { return TextAt(packet, length, at, 24); }
inline std::string MapAt(const uint8_t* packet, size_t length, size_t at) { return TextAt(packet, length, at, 16); }

// The whole records after a head, from the framed length, cut to a list's capacity.
inline size_t RecordCount(size_t length, size_t head, size_t record, size_t capacity) {
    const size_t count = length > head ? (length - head) / record : 0;
    return count < capacity ? count : capacity;
}

inline void OpenChat() { g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0); }
inline void Line(const std::string& text, uint32_t colour, int kind = 0) {
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour, kind);
}
inline void Tell(UIWindow* wnd, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    if (wnd) wnd->SendMsg(nullptr, msg, a, b, c, 0);
}
// A message text with one or two text arguments, through the checked formatter; the
// arguments are data, never a format.
inline std::string Format(const char* format, const std::string& arg) {
    return FormatMsgText(format ? format : "%s", "s", arg.c_str());
}
inline std::string Format(const char* format, const std::string& a, const std::string& b) {
    return FormatMsgText(format ? format : "%s%s", "ss", a.c_str(), b.c_str());
}

}  // namespace zc_social

// Map names are the same when they differ only in their ".gat"/".rsw" ending.
bool SameMapName(const std::string& a, const std::string& b);
// When the last party booking registration was accepted (milliseconds).
uint32_t LastBookingRegisterTime();
