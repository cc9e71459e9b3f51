// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tol::test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tolclient-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        m_path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

    // Writes a file (and its folders) below the temporary folder.
    void write(const std::string& rel, const std::string& bytes = "x") const {
        const std::filesystem::path p = std::filesystem::path(m_path) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void mkdir(const std::string& rel) const {
        std::filesystem::create_directories(std::filesystem::path(m_path) / rel);
    }

private:
    std::string m_path;
};

// Points the settings folder at a temporary folder for the life of the object.
class ScopedConfigDir {
public:
    explicit ScopedConfigDir(const std::string& dir) {
        if (const char* old = std::getenv("TOLCLIENT_CONFIG_DIR")) {
            m_had = true;
            m_old = old;
        }
        setenv("TOLCLIENT_CONFIG_DIR", dir.c_str(), 1);
    }
    ~ScopedConfigDir() {
        if (m_had)
            setenv("TOLCLIENT_CONFIG_DIR", m_old.c_str(), 1);
        else
            unsetenv("TOLCLIENT_CONFIG_DIR");
    }

private:
    bool m_had = false;
    std::string m_old;
};

}  // namespace tol::test
