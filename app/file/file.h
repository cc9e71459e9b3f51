// The file object of every reader and writer. Read mode holds the whole file in memory,
// from a loose file under "data\" or from an archive entry (in the file manager's
// order); write mode wraps a host file created in the game folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A whole file in memory, followed by kFileImagePadding zero bytes.
using FileImage = std::unique_ptr<uint8_t[]>;
inline constexpr uint32_t kFileImagePadding = 8;
// Zero-filled; null when the memory is not there.
FileImage AllocFileImage(uint32_t size);
// For a caller that writes all size bytes itself: only the padding is zeroed.
FileImage AllocFileImageForOverwrite(uint32_t size);

// Longest name a file object holds (its path field is 128 bytes).
inline constexpr size_t kFilePathMax = 127;

// "data\" + name; a drive letter drops what comes before it; runs of '/' become one.
std::string NormalizeDataPath(std::string_view name);
// A host file of the game folder read whole; null when missing or unreadable.
FileImage LoadLooseFile(const char* name, uint32_t* size);
// True when the game folder holds a file or folder of that name.
bool IsLooseFileExist(const char* name);

class CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Mode 0 reads; a mode with bit 0 set creates or truncates for writing; others fail.
    bool Open(const char* name, int mode);
    bool Read(void* buffer, uint32_t n);
    bool Write(const void* buffer, uint32_t n);
    // origin 0 begin, 1 current, 2 end.
    bool Seek(int32_t distance, int origin);
    void Close();
    static bool IsExist(const char* name);

    // The image of a file opened for reading; owned by this object.
    const uint8_t* GetBuf() const { return m_memory.get(); }
    uint32_t GetLength() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }
    const std::string& GetPath() const { return m_path; }

private:
    int m_handle = -1;
    FileImage m_memory;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
    std::string m_path;
};
