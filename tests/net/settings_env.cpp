// Every test of this program keeps its settings in a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class SettingsFolderEnv : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/tolclient-net-test-XXXXXX";
        // On success mkdtemp fills in the X's and returns pattern itself; on failure m_dir stays
        // empty and TearDown removes nothing.
        if (const char* dir = ::mkdtemp(pattern)) {
            m_dir = dir;
            ::setenv("TOLCLIENT_CONFIG_DIR", dir, 1);
        }
    }
    void TearDown() override {
        if (!m_dir.empty()) {
            std::error_code ec;
            // The error_code overload keeps a failed removal from throwing.
            std::filesystem::remove_all(m_dir, ec);
        }
    }

private:
    std::string m_dir;
};

// Registered during static initialization, before the tests run; GoogleTest deletes the object.
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new SettingsFolderEnv);

}  // namespace
