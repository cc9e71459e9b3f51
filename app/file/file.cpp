#include "app/file/file.h"

#include "app/file/file_mgr.h"
#include "app/globals.h"
#include "platform/os/game_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ReadFully(int fd, uint8_t* buffer, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t got = read(fd, buffer + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool WriteFully(int fd, const uint8_t* buffer, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t put = write(fd, buffer + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

FileImage AllocFileImage(uint32_t size) {
    return FileImage(new (std::nothrow) uint8_t[static_cast<size_t>(size) + kFileImagePadding]());
}

FileImage AllocFileImageForOverwrite(uint32_t size) {
    FileImage image(new (std::nothrow) uint8_t[static_cast<size_t>(size) + kFileImagePadding]);
    if (image) std::memset(image.get() + size, 0, kFileImagePadding);
    return image;
}

std::string NormalizeDataPath(std::string_view name) {
    std::string path = "data\\";
    path += name;
    const size_t colon = path.find(':');
    if (colon != std::string::npos) path.erase(0, colon - 1);
    size_t pair;
    while ((pair = path.find("//")) != std::string::npos) path.erase(pair, 1);
    return path;
}

FileImage LoadLooseFile(const char* name, uint32_t* size) {
    if (!name) return nullptr;
    const auto host = tol::os::ResolveGamePath(name);
    if (!host) return nullptr;
    const int fd = open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    FileImage image;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= UINT32_MAX) {
        const uint32_t length = static_cast<uint32_t>(st.st_size);
        image = AllocFileImage(length);
        if (image && ReadFully(fd, image.get(), length))
            *size = length;
        else
            image.reset();
    }
    close(fd);
    return image;
}

bool IsLooseFileExist(const char* name) { return name && tol::os::ResolveGamePath(name).has_value(); }

CFile::~CFile() { Close(); }

bool CFile::Open(const char* name, int mode) {
    Close();
    if (!name) return false;
    if (mode == 0) {
        std::string path = NormalizeDataPath(name);
        // A longer name does not fit the path field and is nowhere to be found.
        if (path.size() > kFilePathMax) return false;
        m_path = std::move(path);
        m_position = 0;
        uint32_t size = 0;
        FileImage image = g_fileMgr.GetFile(m_path.c_str(), &size);
        if (!image) return false;
        m_memory = std::move(image);
        m_size = size;
        return true;
    }
    if ((mode & 1) == 0) return false;

    m_path = name;
    const auto host = m_path.size() <= kFilePathMax ? tol::os::ResolveGamePathForWrite(m_path) : std::nullopt;
    const int fd = host ? open(host->c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0) close(fd);
        FileErrorMessageBox(m_path);
        return false;
    }
    m_handle = fd;
    m_size = static_cast<uint32_t>(st.st_size);
    return true;
}

bool CFile::Read(void* buffer, uint32_t n) {
    if (m_handle >= 0) return ReadFully(m_handle, static_cast<uint8_t*>(buffer), n);
    if (!m_memory) return false;
    if (static_cast<uint64_t>(m_position) + n > m_size) return false;
    if (n) std::copy_n(m_memory.get() + m_position, n, static_cast<uint8_t*>(buffer));
    m_position += n;
    return true;
}

bool CFile::Write(const void* buffer, uint32_t n) {
    if (m_handle < 0) return false;
    return WriteFully(m_handle, static_cast<const uint8_t*>(buffer), n);
}

bool CFile::Seek(int32_t distance, int origin) {
    if (m_handle >= 0) {
        const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
        return lseek(m_handle, distance, whence) >= 0;
    }
    if (!m_memory) return false;
    const int64_t base = origin == 1 ? m_position : origin == 2 ? m_size : 0;
    const int64_t target = base + distance;
    if (target < 0 || target > m_size) {
        m_position = m_size;
        return false;
    }
    m_position = static_cast<uint32_t>(target);
    return true;
}

void CFile::Close() {
    if (m_handle >= 0) {
        close(m_handle);
        m_handle = -1;
    } else {
        m_memory.reset();
    }
    m_size = 0;
    m_position = 0;
}

bool CFile::IsExist(const char* name) {
    if (!name) return false;
    const std::string path = NormalizeDataPath(name);
    // The normalised name must fit a 256-byte buffer.
    if (path.size() > 255) return false;
    return g_fileMgr.IsExist(path.c_str());
}
