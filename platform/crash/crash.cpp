#include "platform/crash/crash.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace tol::crash {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// The filter shows a dialog, which may need far more than a minimal signal stack.
constexpr size_t kAltStackSize = 1 << 20;

std::atomic<UnhandledFaultFilter> g_filter{nullptr};
std::atomic<long> g_faultingThread{0};
std::atomic<bool> g_uncaught{false};
bool g_installed = false;
bool g_unwinderReady = false;
struct sigaction g_previous[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
FaultContext g_context;

long ThreadId() { return syscall(SYS_gettid); }

// glibc loads the unwinder on the first backtrace; that must not happen inside a
// signal handler.
void PreloadUnwinder() {
    if (g_unwinderReady) return;
    void* frames[4];
    g_unwinderReady = backtrace(frames, 4) > 0;
}

void SetUpAltStack() {
    static void* stack = nullptr;
    if (!stack) {
        stack = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stack == MAP_FAILED) {
            stack = nullptr;
            return;
        }
    }
    stack_t ss{};
    ss.ss_sp = stack;
    ss.ss_size = kAltStackSize;
    sigaltstack(&ss, nullptr);
}

// The signal stays blocked until the handler returns; it is then taken with the
// default action and ends the process.
void EndBySignal(int sig) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    raise(sig);
}

void ReadRegisters(FaultContext& c, void* uc) {
    if (!uc) return;
#if defined(__x86_64__)
    constexpr int kRegisters[] = {REG_RIP, REG_RBP, REG_RSP, REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI};
#elif defined(__i386__)
    constexpr int kRegisters[] = {REG_EIP, REG_EBP, REG_ESP, REG_EAX, REG_EBX, REG_ECX, REG_EDX, REG_ESI, REG_EDI};
#endif
#if defined(__x86_64__) || defined(__i386__)
    const greg_t* r = static_cast<const ucontext_t*>(uc)->uc_mcontext.gregs;
    uintptr_t* const out[] = {&c.pc, &c.fp, &c.sp, &c.ax, &c.bx, &c.cx, &c.dx, &c.si, &c.di};
    for (size_t i = 0; i < sizeof out / sizeof out[0]; ++i) *out[i] = static_cast<uintptr_t>(r[kRegisters[i]]);
#else
    (void)c;
#endif
}

// The unwinder starts in this handler; the frames up to the faulting one are ours
// and are dropped. Without the faulting frame among them only its own address is kept.
void CaptureWalk(FaultContext& c) {
    c.walk[0] = c.pc;
    c.walkCount = 1;
    if (!g_unwinderReady) return;
    // The unwinder reads the code at a program counter it has no frame data for
    // (looking for the signal return); at an unmapped one it would fault in here.
    uint8_t code[16];
    if (ReadMemory(c.pc, code, sizeof code) != sizeof code) return;
    void* frames[kMaxWalkFrames + 64];
    const int n = backtrace(frames, kMaxWalkFrames + 64);
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (reinterpret_cast<uintptr_t>(frames[i]) == c.pc) at = i;
    if (at < 0) return;
    for (int i = at + 1; i < n && c.walkCount < kMaxWalkFrames; ++i)
        c.walk[c.walkCount++] = reinterpret_cast<uintptr_t>(frames[i]);
}

void OnFault(int sig, siginfo_t* info, void* uc) {
    const long self = ThreadId();
    long owner = 0;
    if (!g_faultingThread.compare_exchange_strong(owner, self)) {
        if (owner == self) {
            EndBySignal(sig);
            return;
        }
        for (;;) pause();  // the first fault ends the process
    }
    const int savedErrno = errno;
    FaultContext& c = g_context;
    c = FaultContext{};
    c.signal = sig;
    c.signalCode = info ? info->si_code : 0;
    c.faultAddress = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    c.exceptionCode = ExceptionCodeOf(sig, c.signalCode, g_uncaught.load());
    ReadRegisters(c, uc);
    CaptureWalk(c);
    if (UnhandledFaultFilter f = g_filter.load()) f(c);
    errno = savedErrno;
    EndBySignal(sig);
}

void OnTerminate() {
    if (std::current_exception()) g_uncaught = true;
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

struct ModuleWalk {
    ModuleCallback callback;
    void* context;
};

int OnModule(dl_phdr_info* info, size_t, void* data) {
    auto* walk = static_cast<ModuleWalk*>(data);
    uintptr_t lo = UINTPTR_MAX, hi = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (start < lo) lo = start;
        if (start + ph.p_memsz > hi) hi = start + ph.p_memsz;
    }
    if (lo >= hi) return 0;
    const char* name = info->dlpi_name;
    static char program[256];
    if (!name || !*name) {
        GetModuleFileName(program, sizeof program);
        name = program;
    }
    return walk->callback(name, lo, hi - lo, walk->context) ? 0 : 1;
}

bool WalkStack(StackFrame& frame, const FaultContext& context) {
    if (frame.next < 0 || frame.next >= context.walkCount) return false;
    frame.pc = context.walk[frame.next];
    if (frame.next > 0) frame.fp = frame.sp = 0;  // the unwinder gives return addresses only
    ++frame.next;
    return true;
}

uint32_t ModuleTimestamp(const char* path) {
    struct stat st {};
    if (!path || stat(path, &st) != 0) return 0;
    return static_cast<uint32_t>(st.st_mtime);
}

bool EnumerateModules(ModuleCallback callback, void* context) {
    if (!callback) return false;
    ModuleWalk walk{callback, context};
    dl_iterate_phdr(OnModule, &walk);
    return true;
}

// The demangler grows its buffer with realloc; one made before any fault keeps the
// common case from allocating inside the filter.
char* g_demangled = nullptr;
size_t g_demangledSize = 0;

void PrepareDemangler() {
    if (g_demangled) return;
    g_demangledSize = 1024;
    g_demangled = static_cast<char*>(std::malloc(g_demangledSize));
    if (!g_demangled) g_demangledSize = 0;
}

bool SymbolAt(uintptr_t address, char* name, size_t size, uintptr_t* start) {
    if (!name || size == 0) return false;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_sname || !info.dli_saddr) return false;
    const char* text = info.dli_sname;
    int status = -1;
    if (g_demangled) {
        size_t length = g_demangledSize;
        if (char* out = abi::__cxa_demangle(info.dli_sname, g_demangled, &length, &status)) {
            // a longer name came in a new buffer of that length
            g_demangled = out;
            g_demangledSize = length;
            if (status == 0) text = out;
        }
    }
    std::snprintf(name, size, "%s", text);
    if (start) *start = reinterpret_cast<uintptr_t>(info.dli_saddr);
    return true;
}

}  // namespace

uint32_t ExceptionCodeOf(int signal, int code, bool uncaughtException) {
    switch (signal) {
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_ACCESS_VIOLATION;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (code) {
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTINV: return EXCEPTION_FLT_INVALID_OPERATION;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        }
    case SIGABRT: return uncaughtException ? EXCEPTION_CPP : STATUS_FATAL_APP_EXIT;
    default: return 0;
    }
}

UnhandledFaultFilter SetUnhandledFaultFilter(UnhandledFaultFilter filter) {
    UnhandledFaultFilter old = g_filter.exchange(filter);
    if (filter && !g_installed) {
        PreloadUnwinder();
        PrepareDemangler();
        SetUpAltStack();
        struct sigaction sa {};
        sa.sa_sigaction = OnFault;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &sa, &g_previous[i]);
        g_previousTerminate = std::set_terminate(OnTerminate);
        g_installed = true;
    } else if (!filter && g_installed) {
        for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
        std::set_terminate(g_previousTerminate);
        g_installed = false;
    }
    return old;
}

bool LoadDebugHelp(DebugHelp& out) {
    PreloadUnwinder();
    PrepareDemangler();
    if (!g_unwinderReady) return false;
    out.StackWalk = WalkStack;
    out.GetTimestampForLoadedLibrary = ModuleTimestamp;
    out.EnumerateLoadedModules = EnumerateModules;
    out.SymbolFromAddress = SymbolAt;
    return true;
}

void FreeDebugHelp() {}

size_t GetModuleFileName(char* out, size_t size) {
    if (!out || size == 0) return 0;
    const ssize_t n = readlink("/proc/self/exe", out, size - 1);
    const size_t len = n > 0 ? static_cast<size_t>(n) : 0;
    out[len] = '\0';
    return len;
}

size_t ReadMemory(uintptr_t address, void* out, size_t size) {
    // The kernel copies from the address for us and answers EFAULT where nothing is
    // mapped, where a plain read would fault again. Raw system calls, so that no
    // interposed write() checks the bytes of other frames.
    static int fds[2] = {-1, -1};
    if (fds[0] < 0 && pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        fds[0] = fds[1] = -1;
        return 0;
    }
    size_t done = 0;
    auto* dst = static_cast<uint8_t*>(out);
    while (done < size) {
        const size_t n = size - done < 256 ? size - done : 256;
        const long w = syscall(SYS_write, fds[1], reinterpret_cast<const void*>(address + done), n);
        if (w != static_cast<long>(n)) break;
        if (syscall(SYS_read, fds[0], dst + done, n) != static_cast<long>(n)) break;
        done += n;
    }
    return done;
}

}  // namespace tol::crash
