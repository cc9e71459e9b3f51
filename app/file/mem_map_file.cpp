#include "app/file/mem_map_file.h"

#include "platform/os/game_path.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint8_t kEmpty[1] = {0};

}  // namespace

CMemMapFile::CMemMapFile(const char* gamePath, uint32_t windowSize)
    : m_windowSize(windowSize), m_granularityMask(~static_cast<uint64_t>(sysconf(_SC_PAGESIZE) - 1)) {
    if (!gamePath) return;
    const auto host = tol::os::ResolveGamePath(gamePath);
    if (!host) return;
    const int fd = open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    m_fd = fd;
    m_fileSize = static_cast<uint64_t>(st.st_size);
    // An empty file has nothing to map.
    m_mappable = m_windowSize != 0 && m_fileSize != 0;
    if (!m_mappable) m_windowSize = 0;
}

CMemMapFile::~CMemMapFile() {
    Unmap();
    if (m_fd >= 0) close(m_fd);
}

void CMemMapFile::Unmap() {
    if (m_mapping) munmap(m_mapping, m_mappingLength);
    m_mapping = nullptr;
    m_mappingLength = 0;
    m_viewBase = nullptr;
    m_viewOffset = 0;
    m_viewLength = 0;
}

const uint8_t* CMemMapFile::Read(uint64_t offset, uint32_t length) {
    if (m_fd < 0 || offset > m_fileSize || length > m_fileSize - offset) return nullptr;
    if (length == 0) return kEmpty;

    if (m_windowSize != 0 && m_mapping && m_viewOffset <= offset && m_viewOffset + m_viewLength >= offset + length)
        return m_viewBase + (offset - m_viewOffset);

    Unmap();
    while (m_windowSize != 0 && m_windowSize >= length) {
        const uint64_t viewOffset = offset & m_granularityMask;
        // Aligning the view down must not leave the range's end outside it.
        const uint64_t want = std::max<uint64_t>(m_windowSize, offset - viewOffset + length);
        const uint64_t viewLength = std::min(want, m_fileSize - viewOffset);
        void* p = mmap(nullptr, viewLength, PROT_READ, MAP_SHARED, m_fd, static_cast<off_t>(viewOffset));
        if (p != MAP_FAILED) {
            m_mapping = p;
            m_mappingLength = viewLength;
            m_viewBase = static_cast<const uint8_t*>(p);
            m_viewOffset = viewOffset;
            m_viewLength = viewLength;
            return m_viewBase + (offset - viewOffset);
        }
        m_windowSize /= 2;
    }
    if (m_mappable) {
        m_mappable = false;
        m_windowSize = 0;
    }

    if (m_fallback.size() < length) m_fallback.resize(length);
    uint8_t* buffer = m_fallback.data();
    size_t done = 0;
    while (done < length) {
        const ssize_t n = pread(m_fd, buffer + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A file cut short since it was opened: never hand out stale bytes.
        if (n <= 0) return nullptr;
        done += static_cast<size_t>(n);
    }
    return buffer;
}
