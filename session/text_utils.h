// Small text helpers of the session: copies into fixed buffers that never cut a
// double-byte character in two, and the underscore-to-blank turn of item names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest prefix of text (in the service's code page) that fits size - 1 bytes
// and ends on a character boundary.
size_t FitOnCharBoundary(std::string_view text, size_t size);

// Copies text into dst (size bytes, at least 1), cut as FitOnCharBoundary says, and
// NUL-terminates it. Returns the bytes copied.
size_t CopyBounded(std::string_view text, char* dst, size_t size);

// Reads a NUL-terminated text out of a fixed buffer without running past it.
std::string_view TextInBuffer(const char* buffer, size_t size);

// Copies source into target when they differ, then turns every '_' into a blank,
// stepping by characters of the service's code page so that the second byte of a
// double-byte character is never changed. target must hold the source.
char* UnderscoreToBlank(const char* source, char* target);
std::string UnderscoreToBlank(std::string text);

// A text made safe as one part of a file name: path separators, ':' and other bytes a
// name cannot hold become '_', a "." or ".." part becomes "_", and the part is cut to
// maxBytes on a character boundary.
std::string SafeFileNamePart(std::string_view text, size_t maxBytes = 64);
