/*
 * Turns Lua source into a compiled chunk by running the external luac5.1 on temporary files.
 * CompileLua finds the program, writes the source to one file, waits for the child process and
 * reads its output back from another.
 */
#include "tools/lua_fixture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

extern char** environ;

namespace tol::tools {

namespace {

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

std::string TempName(const char* suffix) {
    const char* dir = std::getenv("TMPDIR");
    std::string base = (dir && *dir) ? dir : "/tmp";
    base += "/tol_luac_XXXXXX";
    // mkstemp overwrites the six X's in place, so it needs a writable buffer that ends in a zero
    // byte.
    std::vector<char> name(base.begin(), base.end());
    name.push_back(0);
    const int fd = mkstemp(name.data());
    if (fd < 0) return "";
    close(fd);
    const std::string path(name.data());
    std::remove(path.c_str());
    return path + suffix;
}

}  // namespace

std::string FindLuac() {
    if (IsExecutable("/usr/bin/luac5.1")) return "/usr/bin/luac5.1";
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/luac5.1";
        if (IsExecutable(candidate)) return candidate;
    }
    return "";
}

std::optional<std::string> CompileLua(const std::string& source, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::string luac = FindLuac();
    if (luac.empty()) return fail("luac5.1 is not installed (Debian package lua5.1)");
    const std::string in = TempName(".lua");
    const std::string out = TempName(".lub");
    if (in.empty() || out.empty()) return fail("no temporary file");
    {
        // The inner scope closes the stream, which flushes the source to the file before luac5.1
        // reads it.
        std::ofstream f(in, std::ios::binary);
        f << source;
        if (!f) return fail("cannot write " + in);
    }
    std::vector<std::string> args{luac, "-o", out, in};
    std::vector<char*> argv;
    // argv borrows the buffers of args, so args must stay unchanged until the spawn; the null
    // pointer marks the end.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    // No shell lies in between, so the paths need no quoting. waitpid runs only if the spawn
    // worked.
    const bool ran =
        posix_spawn(&pid, luac.c_str(), nullptr, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) == pid;
    std::remove(in.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal is caught
    // first.
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::remove(out.c_str());
        return fail("luac5.1 refused the source");
    }
    std::ifstream f(out, std::ios::binary);
    std::string chunk((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
    if (chunk.empty()) return fail("luac5.1 wrote nothing");
    return chunk;
}

}  // namespace tol::tools
