// Code-page text: conversions between the service's code page and Unicode (iconv),
// and byte stepping for the double-byte pages (932, 936, 949, 950).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tol::text {

// Code page 0 means the system page: the locale's Windows page when it is one,
// else 1252.
int ResolveCodePage(int codePage);

// Conversions; bytes that do not convert are replaced with '?'.
std::string ToUtf8(std::string_view bytes, int codePage);
std::string FromUtf8(std::string_view utf8, int codePage);
std::u32string ToUtf32(std::string_view bytes, int codePage);

// Double-byte stepping.
bool IsDbcsCodePage(int codePage);
bool IsLeadByte(int codePage, uint8_t b);
// Length in bytes of the character that starts at text[pos] (1 or 2; 0 at the end).
size_t CharLength(std::string_view text, size_t pos, int codePage);
// Start of the character before pos.
size_t PrevCharStart(std::string_view text, size_t pos, int codePage);

}  // namespace tol::text
