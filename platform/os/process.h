// Programs, single-instance lock and host files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tol::os {

// Starts a program by path with an argument vector (never through a shell).
// Returns a process id > 0, or 0 when it could not be started.
int RunProgram(const std::string& path, const std::vector<std::string>& args = {});
// Waits for a started program; its exit code, or -1.
int WaitProgram(int pid);

// Single-instance lock: flock on "<settings folder>/<name>.lock", '\\' and '/' of the
// name turned to '_' ("Global\\Surface" becomes "Global_Surface.lock"). false when
// another process holds it; true again for a lock this process holds, and when no lock
// file can be made (then no other client can hold it either). The lock is held until
// the process ends; programs started by RunProgram do not inherit it.
bool TryAcquireInstanceLock(const std::string& name);

// Host file helpers (host paths). RenameFile replaces an existing target; DeleteFile
// removes files, not folders.
bool FileExists(const std::string& hostPath);
bool IsDirectory(const std::string& hostPath);
bool RenameFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& hostPath);
bool MakeWritable(const std::string& hostPath);
bool MakeDirectories(const std::string& hostPath);
std::string CurrentDirectory();
// The absolute host path of the running executable's folder.
std::string ExecutableFolder();
// The machine's physical memory in bytes (0 when it can't be told).
uint64_t PhysicalMemoryBytes();
// Hands the heap's free pages back to the system. The allocator keeps what was freed
// for later use; after a large world is torn down that can be hundreds of megabytes.
void ReturnFreedMemory();
// How many times ReturnFreedMemory ran in this process.
size_t FreedMemoryReturns();
// Called first in main: large blocks the heap has no free room for come from the
// system and go back when freed, so they do not pile up inside the heap where later
// small blocks pin them.
void SetUpProcessMemory();

}  // namespace tol::os
