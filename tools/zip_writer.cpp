/*
 * Makes zip archives in two ways: in process through libzip, or by running an external zip program
 * as a child and waiting for it. WriteZip gathers all entries first and writes the file only on
 * closing, so one bad entry abandons the whole archive. RunInfoZip finds its program through
 * FindInfoZip at each call and fails when there is none.
 */
#include "tools/zip_writer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace tol::tools {

bool WriteZip(const std::string& hostPath, const std::vector<ZipEntry>& entries) {
    int error = 0;
    // ZIP_TRUNCATE makes an existing file count as empty, so no old entries survive.
    zip_t* archive = zip_open(hostPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    bool ok = true;
    for (const ZipEntry& e : entries) {
        const zip_flags_t encoding = e.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
        zip_int64_t index = -1;
        if (!e.name.empty() && e.name.back() == '/') {
            // A folder entry has no contents, so data and stored are ignored for it.
            index = zip_dir_add(archive, e.name.c_str(), encoding);
        } else {
            // libzip keeps the buffer until zip_close; the entry's own string lives that long.
            zip_source_t* source = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
            if (source) index = zip_file_add(archive, e.name.c_str(), source, encoding);
            // A successful zip_file_add takes ownership of the source; it may be freed here only
            // when the add failed.
            if (index < 0 && source) zip_source_free(source);
            if (index >= 0 && e.stored)
                zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        ok = ok && index >= 0;
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    // libzip reads the buffers and writes the file here, so entries must stay unchanged until this
    // returns.
    return zip_close(archive) == 0;
}

std::string FindInfoZip() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    // The first match in PATH order wins. Empty items, which a shell takes as the current
    // directory, are skipped.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/zip").c_str(), X_OK) == 0) return dir + "/zip";
    return {};
}

bool RunInfoZip(const std::string& workDir, const std::vector<std::string>& args) {
    const std::string zip = FindInfoZip();
    if (zip.empty()) return false;
    // argv borrows the characters of zip and args, which both outlive the spawn. The closing null
    // ends the list.
    std::vector<char*> argv{const_cast<char*>(zip.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The directory changes in the child only; the caller's own stays as it was.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, zip.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    // A child ended by a signal has no exit code and counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tol::tools
