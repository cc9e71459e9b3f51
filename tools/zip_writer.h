// Zip archives for fixtures, written through libzip (which stores every name exactly
// as given, "../x" and "/abs" included), and the Info-ZIP "zip" program for archives
// that another packer wrote.
#pragma once

#include <string>
#include <vector>

namespace tol::tools {

struct ZipEntry {
    std::string name;  // stored bytes; a trailing '/' marks a folder entry
    std::string data;
    bool utf8 = false;    // sets the archive's UTF-8 name flag
    bool stored = false;  // no compression
};

// Writes the entries, in order, to a new archive at the host path; false on failure.
bool WriteZip(const std::string& hostPath, const std::vector<ZipEntry>& entries);

// The Info-ZIP "zip" program found on PATH; empty when it is not installed.
std::string FindInfoZip();
// Runs zip with the arguments inside workDir (no shell); true when it ends with 0.
bool RunInfoZip(const std::string& workDir, const std::vector<std::string>& args);

}  // namespace tol::tools
