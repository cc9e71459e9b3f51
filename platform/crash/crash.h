// Fatal faults and the stack walk of the crash report.
//
// Offers: an unhandled-fault filter over the fatal signals (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT, and an uncaught C++ exception through std::terminate), called on a
// stack of its own with the registers and the call stack taken at the fault; and the
// helpers the report reads: the stack walk, module time stamps, the loaded modules,
// the program's path and a read of memory that may not be mapped.
// Backed by sigaction, the C++ runtime's unwinder (glibc backtrace), dl_iterate_phdr,
// and dladdr with the C++ runtime's demangler for function names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tol::crash {

// The exception codes the crash report prints, one for each signal it catches.
enum ExceptionCode : uint32_t {
    EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002,
    EXCEPTION_ACCESS_VIOLATION = 0xC0000005,
    EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D,
    EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C,
    EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E,
    EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F,
    EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090,
    EXCEPTION_FLT_OVERFLOW = 0xC0000091,
    EXCEPTION_FLT_UNDERFLOW = 0xC0000093,
    EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094,
    EXCEPTION_INT_OVERFLOW = 0xC0000095,
    EXCEPTION_PRIV_INSTRUCTION = 0xC0000096,
    STATUS_FATAL_APP_EXIT = 0x40000015,  // abort()
    EXCEPTION_CPP = 0xE06D7363,          // a C++ exception nothing caught
};

// The fault's exception code from the signal and its si_code.
uint32_t ExceptionCodeOf(int signal, int signalCode, bool uncaughtException);

constexpr int kMaxWalkFrames = 512;

struct FaultContext {
    int signal = 0;
    int signalCode = 0;
    uint32_t exceptionCode = 0;
    uintptr_t faultAddress = 0;
    // Program counter, frame and stack pointer at the fault, and the general registers
    // the report prints (the 64-bit rax ... rdi on x86-64).
    uintptr_t pc = 0, fp = 0, sp = 0;
    uintptr_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
    // The faulting program counter, then the return addresses outwards.
    uintptr_t walk[kMaxWalkFrames] = {};
    int walkCount = 0;
};

// Called once for the first fatal fault; returning from it ends the process through
// the signal's default action, so a parent still sees how it died. A fault inside the
// filter ends the process at once; a fault of another thread meanwhile waits.
using UnhandledFaultFilter = int (*)(const FaultContext& context);
// Installs the filter (null restores the earlier handlers); returns the earlier one.
UnhandledFaultFilter SetUnhandledFaultFilter(UnhandledFaultFilter filter);

// The stack walk: a frame record starts with the context's program counter, frame
// and stack pointer; each successful walk moves it to the next frame outwards.
struct StackFrame {
    uintptr_t pc = 0, fp = 0, sp = 0;
    int next = 0;
};
// Module enumeration: name (a path), first address and size; true goes on.
using ModuleCallback = bool (*)(const char* moduleName, uintptr_t base, uintptr_t size, void* context);

struct DebugHelp {
    bool (*StackWalk)(StackFrame& frame, const FaultContext& context) = nullptr;
    // Link time of the module file (its modification time here), 0 when unknown.
    uint32_t (*GetTimestampForLoadedLibrary)(const char* modulePath) = nullptr;
    bool (*EnumerateLoadedModules)(ModuleCallback callback, void* context) = nullptr;
    // The function that holds the address, demangled and cut to size - 1 bytes, and
    // where it starts; false where no symbol covers it (a program built without
    // exported symbols names only the functions of its libraries).
    bool (*SymbolFromAddress)(uintptr_t address, char* name, size_t size, uintptr_t* start) = nullptr;
};
// Fills in the helpers; false when the unwinder the walk stands on can't be had.
bool LoadDebugHelp(DebugHelp& out);
void FreeDebugHelp();

// The running program's path, cut to size - 1 bytes; its length.
size_t GetModuleFileName(char* out, size_t size);

// Copies memory that may not be mapped; the bytes copied (0 when unreadable).
size_t ReadMemory(uintptr_t address, void* out, size_t size);

}  // namespace tol::crash
