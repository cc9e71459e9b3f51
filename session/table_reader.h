// Reads a whole text table from the data files and cuts it into '#'-separated tokens.
// The tokens point into buffers the reader keeps until FreeBuffers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CTableReader {
public:
    // 0: '#' fields only; 1: also non-empty, non-comment line ends; 2: as 1 with a null
    // token after every '#' field.
    enum : int { FIELDS = 0, FIELDS_AND_LINES = 1, FIELDS_WITH_MARKERS = 2 };

    CTableReader() = default;
    CTableReader(const CTableReader&) = delete;
    CTableReader& operator=(const CTableReader&) = delete;

    // Empties tokens and appends the tokens of the file; false (no tokens) when the
    // file can't be opened.
    bool Read(std::vector<const char*>& tokens, const std::string& fileName, int mode);
    // The same over bytes already in memory; the reader keeps its own copy.
    void ReadBytes(std::vector<const char*>& tokens, const void* data, size_t size, int mode);
    // Every token this reader ever returned becomes invalid.
    void FreeBuffers() { m_buffers.clear(); }
    size_t BufferCount() const { return m_buffers.size(); }

private:
    // Moving a buffer into the list keeps its bytes where the tokens point.
    std::vector<std::vector<char>> m_buffers;
};

// How the reader finds a table file: the localized name of a file name, and the bytes
// of a data file (loose folder or archives, in the configured order). The language
// object and the file manager install them; while unset, names stay as given and no
// file can be opened.
struct TableFileAccess {
    std::function<std::string(const std::string&)> localizedPath;
    std::function<std::optional<std::vector<uint8_t>>(const std::string&)> readFile;
};
void SetTableFileAccess(TableFileAccess access);
