// Test helpers: a temporary game folder the resolver points at while the object lives
// (removed with everything in it afterwards), and a recorder of message boxes.
#pragma once

#include "tests/support/box_recorder.h"

#include "platform/os/game_path.h"
#include "platform/os/message_box.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tol::test {

class GameFolder {
public:
    GameFolder() : m_previous(os::GameFolder()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tolclient-files-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        m_root = tmpl;
        // The game folder sits one level down, so a path that climbs out of it has
        // somewhere to land and the test can see that it was not read.
        m_path = m_root + "/game";
        std::filesystem::create_directories(m_path);
        os::SetGameFolder(m_path);
    }
    ~GameFolder() {
        os::SetGameFolder(m_previous);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::string& path() const { return m_path; }
    // Host path of rel (slashes) below the game folder; "../x" is beside it.
    std::string host(const std::string& rel) const { return m_path + "/" + rel; }

    void write(const std::string& rel, const std::string& bytes) const {
        write(rel, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    void write(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path p = host(rel);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        os::InvalidateGamePathCache();
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(host(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(host(rel)); }

private:
    std::string m_previous;
    std::string m_root;
    std::string m_path;
};

inline std::string AsText(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

}  // namespace tol::test
