// A stand-in "xdg-open" first on the PATH for the life of the object. Each run leaves
// its arguments, one a line, in a file of its own, so a test can tell which pages the
// client opened and how often.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace tol::test {

class FakeBrowser {
public:
    FakeBrowser() {
        m_dir.write("xdg-open", "#!/bin/sh\nf=$(mktemp \"" + m_dir.path() +
                                    "/run.XXXXXX\")\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$f\"\n"
                                    "mv \"$f\" \"$f.done\"\n");
        chmod((m_dir / "xdg-open").c_str(), 0700);
        if (const char* path = std::getenv("PATH")) m_oldPath = path;
        setenv("PATH", (m_dir.path() + ":" + m_oldPath).c_str(), 1);
    }
    ~FakeBrowser() { setenv("PATH", m_oldPath.c_str(), 1); }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // The arguments of every finished run, once at least `runs` have finished (or
    // after a minute, a hang guard); sorted, as the runs may end in any order.
    std::vector<std::string> Opened(size_t runs) const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::vector<std::string> texts = Finished();
        while (texts.size() < runs && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            texts = Finished();
        }
        return texts;
    }
    // What ran within a short while: for checks that nothing is opened.
    std::vector<std::string> OpenedSoon() const {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return Finished();
    }

private:
    std::vector<std::string> Finished() const {
        std::vector<std::string> texts;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.path(), ec)) {
            if (entry.path().extension() != ".done") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    TempDir m_dir;
    std::string m_oldPath;
};

}  // namespace tol::test
