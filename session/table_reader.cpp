/*
 * Loads a table through the installed file callbacks and cuts a private copy of its bytes into C
 * strings. Read fetches the bytes and passes them to ReadBytes, which overwrites separators with
 * zeros and hands out pointers into that copy. The copy then joins m_buffers, so the tokens live
 * until FreeBuffers.
 */
#include "session/table_reader.h"

#include <utility>

namespace {
TableFileAccess& Access() {
    static TableFileAccess access;
    return access;
}

bool IsComment(const char* start) { return start[0] == '/' && start[1] == '/'; }
}  // namespace

void SetTableFileAccess(TableFileAccess access) { Access() = std::move(access); }

bool CTableReader::Read(std::vector<const char*>& tokens, const std::string& fileName, int mode) {
    tokens.clear();
    tokens.reserve(4096);
    const TableFileAccess& access = Access();
    std::string name = access.localizedPath ? access.localizedPath(fileName) : fileName;
    if (!access.readFile) return false;
    std::optional<std::vector<uint8_t>> bytes = access.readFile(name);
    if (!bytes) return false;
    ReadBytes(tokens, bytes->data(), bytes->size(), mode);
    return true;
}

// Adds to tokens without emptying them first. Text after the last separator gives no token:
// "501#Red" yields only "501".
void CTableReader::ReadBytes(std::vector<const char*>& tokens, const void* data, size_t size, int mode) {
    const char* bytes = static_cast<const char*>(data);
    std::vector<char> owned(bytes, bytes + size);
    owned.push_back('\0');
    char* buf = owned.data();
    const bool lineTokens = mode == FIELDS_AND_LINES || mode == FIELDS_WITH_MARKERS;
    const bool markers = mode == FIELDS_WITH_MARKERS;
    // The token start never passes the current byte, so the two-byte comment test
    // reads at most the terminating zero.
    char* start = buf;
    for (size_t i = 0; i < size; ++i) {
        char c = buf[i];
        if (c == '\n') {
            // A line feed only moves the start; the line's token was already cut at the carriage
            // return before it.
            start = buf + i + 1;
        } else if (c == '\r') {
            buf[i] = '\0';
            if (lineTokens && *start && !IsComment(start)) tokens.push_back(start);
            start = buf + i + 1;
        } else if (c == '#') {
            // A '#' inside a comment must not cut, or the comment would become a field.
            if (IsComment(start)) continue;
            buf[i] = '\0';
            tokens.push_back(start);
            if (markers) tokens.push_back(nullptr);
            start = buf + i + 1;
        }
    }
    m_buffers.push_back(std::move(owned));
}
