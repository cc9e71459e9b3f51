// Random-access readers of an archive file: windows of a memory mapping, or plain
// reads into a buffer once mapping is given up.
#pragma once

#include <cstdint>
#include <vector>

class CMemFile {
public:
    virtual ~CMemFile() = default;
    virtual uint64_t GetSize() = 0;
    // length readable bytes at offset, valid until the next Read on this object; null
    // when the range is not inside the file or cannot be read.
    virtual const uint8_t* Read(uint64_t offset, uint32_t length) = 0;
};

class CMemMapFile : public CMemFile {
public:
    static constexpr uint32_t kDefaultWindowSize = 0x20000000;

    // gamePath goes through the game-path resolver. windowSize 0 reads without mapping.
    explicit CMemMapFile(const char* gamePath, uint32_t windowSize = kDefaultWindowSize);
    ~CMemMapFile() override;
    CMemMapFile(const CMemMapFile&) = delete;
    CMemMapFile& operator=(const CMemMapFile&) = delete;

    uint64_t GetSize() override { return m_fileSize; }
    const uint8_t* Read(uint64_t offset, uint32_t length) override;

    bool IsOpen() const { return m_fd >= 0; }
    uint32_t GetWindowSize() const { return m_windowSize; }

private:
    void Unmap();

    int m_fd = -1;
    bool m_mappable = false;
    uint64_t m_fileSize = 0;
    uint64_t m_viewOffset = 0;
    uint64_t m_viewLength = 0;
    const uint8_t* m_viewBase = nullptr;
    void* m_mapping = nullptr;
    uint64_t m_mappingLength = 0;
    uint32_t m_windowSize;
    uint64_t m_granularityMask;
    std::vector<uint8_t> m_fallback;
};
