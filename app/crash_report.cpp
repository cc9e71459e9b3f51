/*
 * Turns a fault into text, saves that text and shows it. InstallCrashHandler prepares the secret
 * sources and the file path, then hooks CrashReportFilter, which builds the report, writes the
 * file and last runs the dialog. BuildCrashReport sends its text through ReportText into the fixed
 * buffer g_crashReport, which the file writer, the dialog and the clipboard copy then read.
 * Register values and stack bytes pass through MaskSecrets before they are printed. The call stack
 * gives up its remaining frames early so that the later sections still fit.
 */
#include "app/crash_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/language.h"
#include "platform/os/clipboard.h"
#include "platform/os/game_path.h"
#include "platform/os/message_box.h"
#include "platform/text/code_page.h"

char g_crashReport[kCrashReportSize];

namespace {

using tol::crash::DebugHelp;
using tol::crash::FaultContext;
using tol::crash::StackFrame;

// Empty means there is no place for the file; WriteReportFile then does nothing, but the dialog
// still appears.
char g_reportPath[4096];

// Holds functions, not copies of the secrets, so each report masks the values current at that
// moment. The password source answers empty outside password mode, and MaskSecrets skips it then.
std::vector<std::function<std::string_view()>>& Secrets() {
    static std::vector<std::function<std::string_view()>> secrets = {
        [] { return std::string_view(g_loginToken); },
        [] {
            return g_language && g_language->IsPasswordMode() ? std::string_view(g_language->GetInputText())
                                                              : std::string_view();
        },
    };
    return secrets;
}

// What the call stack must leave for the lines after it: registers, the stack dump,
// the launch history and a job name.
constexpr size_t kTailReserve = 1800;
// Gives 16 lines of 16 bytes. Even with 16-digit addresses a line is 69 characters, so the dump
// takes at most 1104 of the 1800 that kTailReserve keeps back.
constexpr size_t kDumpBytes = 256;

// Appends to g_crashReport and keeps it NUL-terminated. Creating one empties the buffer, so two
// must not be in use at once.
class ReportText {
public:
    ReportText() { g_crashReport[0] = '\0'; }
    size_t Length() const { return m_len; }
    // Leaves out the byte of the closing NUL.
    size_t Left() const { return kCrashReportSize - 1 - m_len; }

    __attribute__((format(printf, 2, 3))) void Add(const char* format, ...) {
        if (Left() == 0) return;
        va_list ap;
        va_start(ap, format);
        const int n = std::vsnprintf(g_crashReport + m_len, kCrashReportSize - m_len, format, ap);
        va_end(ap);
        if (n < 0) {
            g_crashReport[m_len] = '\0';
            return;
        }
        // vsnprintf returns the length the whole text would have had, so a cut text must be
        // clamped. With m_len 8090 and a text of 20 characters, five are stored and m_len becomes
        // 8095, not 8110; Left is then 0 and later calls add nothing.
        m_len = std::min(m_len + static_cast<size_t>(n), kCrashReportSize - 1);
    }

private:
    size_t m_len = 0;
};

// Marks every byte that belongs to a run of a secret: three bytes in a row, or two
// where the window cuts a secret off at either end.
void MaskSecrets(const uint8_t* bytes, const bool* readable, size_t n, bool* masked) {
    for (const auto& source : Secrets()) {
        const std::string_view s = source ? source() : std::string_view();
        const size_t len = s.size();
        if (len == 0) continue;
        // A secret of one or two bytes has to match whole, so a one-byte secret masks every equal
        // byte in the window.
        const size_t run = len < 3 ? len : 3;
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < len; ++j) {
                size_t k = 0;
                // Compares from every window position with every offset in the secret, so a piece
                // from its middle is found too. An unreadable byte ends the run.
                while (i + k < n && j + k < len && readable[i + k] && bytes[i + k] == static_cast<uint8_t>(s[j + k]))
                    ++k;
                // For the secret "abcdef", a window that starts with "ef" or ends with "ab" is
                // masked there, although two bytes are fewer than the usual three.
                const bool cut = k >= 2 && ((i == 0 && j + k == len) || (i + k == n && j == 0));
                if (k >= run || cut)
                    for (size_t m = 0; m < k; ++m) masked[i + m] = true;
            }
        }
    }
}

// Splits the value low byte first, the order in which a little-endian machine loads text into a
// register: 0x64636261 is checked as "abcd" followed by the remaining high bytes.
bool RegisterHoldsSecret(uintptr_t value) {
    uint8_t bytes[sizeof value];
    bool readable[sizeof value], masked[sizeof value] = {};
    for (size_t i = 0; i < sizeof value; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        readable[i] = true;
    }
    MaskSecrets(bytes, readable, sizeof value, masked);
    for (bool m : masked)
        if (m) return true;
    return false;
}

// One matching run hides the whole register, not just the bytes that matched.
void AddRegisterPair(ReportText& r, const char* a, uintptr_t va, const char* b, uintptr_t vb) {
    char ta[24], tb[24];
    auto text = [](char* out, uintptr_t v) {
        if (RegisterHoldsSecret(v))
            std::snprintf(out, 24, "********");
        else
            std::snprintf(out, 24, "%08" PRIxPTR, v);
    };
    text(ta, va);
    text(tb, vb);
    r.Add("%s: 0x%s\t%s: 0x%s\r\n", a, ta, b, tb);
}

// Every DebugHelp entry may be null: without StackWalk the section stays empty, without the others
// the lines lack a module or a symbol.
void AddCallStack(ReportText& r, const FaultContext& c, const DebugHelp& help) {
    if (!help.StackWalk) return;
    StackFrame frame;
    frame.pc = c.pc;
    frame.fp = c.fp;
    frame.sp = c.sp;
    int written = 0;
    while (frame.pc != 0 && written < tol::crash::kMaxWalkFrames) {
        if (!help.StackWalk(frame, c)) break;
        ModuleNameLookup lookup;
        lookup.address = frame.pc;
        if (help.EnumerateLoadedModules) help.EnumerateLoadedModules(ModuleNameCallback, &lookup);
        // Past the first frame the walk gives return addresses, which may already lie
        // in the next function: the call itself is one byte before.
        const uintptr_t inside = written > 0 ? frame.pc - 1 : frame.pc;
        char symbol[256] = "", where[sizeof symbol + 24] = "";
        // The lookup uses the address inside the call, but the printed offset counts from
        // frame.pc. For a return address 0x1005 in a function starting at 0x1000, 0x1004 is looked
        // up and +0x5 is shown.
        uintptr_t start = 0;
        if (help.SymbolFromAddress && help.SymbolFromAddress(inside, symbol, sizeof symbol, &start))
            std::snprintf(where, sizeof where, "\t%s+0x%" PRIxPTR, symbol, frame.pc - start);
        char line[sizeof lookup.name + sizeof where + 16];
        const int n = std::snprintf(line, sizeof line, "0x%08" PRIxPTR "\t%s%s\r\n", frame.pc, lookup.name, where);
        // Clamped because snprintf reports the uncut length, and the room check needs what the
        // line really holds.
        const size_t len = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof line - 1);
        // a deep walk stops where the rest of the report would no longer fit
        if (len + kTailReserve > r.Left()) break;
        r.Add("%s", line);
        ++written;
    }
}

void AddStackDump(ReportText& r, uintptr_t sp) {
    r.Add("\r\nstack %08" PRIxPTR " - %08" PRIxPTR "\r\n", sp, sp + 1024);
    uint8_t bytes[kDumpBytes] = {};
    bool readable[kDumpBytes] = {}, masked[kDumpBytes] = {};
    if (tol::crash::ReadMemory(sp, bytes, kDumpBytes) == kDumpBytes) {
        std::fill(std::begin(readable), std::end(readable), true);
    } else {
        for (size_t line = 0; line < kDumpBytes; line += 16)
            if (tol::crash::ReadMemory(sp + line, bytes + line, 16) == 16)
                std::fill(readable + line, readable + line + 16, true);
    }
    // Masks the whole block at once, before it is cut into lines, so a secret that runs over a
    // line end is still recognised.
    MaskSecrets(bytes, readable, kDumpBytes, masked);
    for (size_t line = 0; line < kDumpBytes; line += 16) {
        r.Add("%08" PRIXPTR " : ", sp + line);
        for (size_t i = line; i < line + 16; ++i) {
            if (!readable[i])
                r.Add("?? ");
            else if (masked[i])
                r.Add("** ");
            else
                r.Add("%02X ", bytes[i]);
        }
        r.Add("\r\n");
    }
}

// Replaces the report of an earlier crash. A short write is continued from where it stopped; an
// error gives up and keeps what was written.
void WriteReportFile(size_t length) {
    if (!g_reportPath[0]) return;
    const int fd = open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < length) {
        const ssize_t n = write(fd, g_crashReport + done, length - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
}

// Dialog 117 on a message box with its two buttons: the box ends at every press, so
// it is shown again until the dialog ends; the focused button is the one Enter
// presses.
class MessageBoxDialog : public CrashDialog {
public:
    void SetItemText(int id, const std::string& text) override {
        if (id == IDC_CRASH_REPORT) report = text;
    }
    void CenterOnScreen() override {}  // the system centres its boxes
    void SetFocusItem(int id) override { focus = id; }
    void End(int r) override {
        result = r;
        ended = true;
    }

    std::string report;
    int focus = IDC_CRASH_COPY;
    int result = 0;
    bool ended = false;
};

// For the message box text alone; the file and the clipboard keep CR LF.
std::string WithoutCarriageReturns(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
        if (ch != '\r') out += ch;
    return out;
}

}  // namespace

// Both ends of the range count: with base 0x1000 and size 0x100, address 0x1100 still matches and
// 0x1101 does not. Without a match the name stays empty.
bool ModuleNameCallback(const char* moduleName, uintptr_t base, uintptr_t size, void* context) {
    auto* lookup = static_cast<ModuleNameLookup*>(context);
    if (lookup->address < base || lookup->address > base + size) return true;
    std::snprintf(lookup->name, sizeof lookup->name, "%s", moduleName ? moduleName : "");
    return false;
}

// The source runs during a fault, nine times in a full report: once for each of the eight
// registers and once for the dump. The bytes it answers must stay valid while they are compared.
// An empty function is skipped.
void AddCrashReportSecret(std::function<std::string_view()> source) { Secrets().push_back(std::move(source)); }

size_t BuildCrashReport(const FaultContext& c, const DebugHelpLibrary& library) {
    ReportText r;
    DebugHelp help;
    // Without the library the report is this one message, with no registers or dump, and free is
    // not called.
    if (!library.load || !library.load(help)) {
        r.Add("%s", kNoDebugHelp);
        return r.Length();
    }

    char module[256];
    tol::crash::GetModuleFileName(module, sizeof module);
    r.Add("Module Name: %s\r\n", module);
    if (help.GetTimestampForLoadedLibrary) {
        const uint32_t stamp = help.GetTimestampForLoadedLibrary(module);
        // The stamp is taken as a signed 32-bit time, so 0xffffffff becomes one second before
        // 1970.
        const std::time_t t = static_cast<int32_t>(stamp);
        char when[32] = "";
        if (!ctime_r(&t, when)) when[0] = '\0';
        when[std::strcspn(when, "\n")] = '\0';  // the report's lines end in CR LF
        r.Add("Time Stamp: 0x%08x - %s\r\n", stamp, when);
    }
    r.Add("\r\n");
    r.Add("Exception Type: 0x%08x\r\n", c.exceptionCode);
    r.Add("\r\n");

    AddCallStack(r, c, help);

    r.Add("\r\n");
    AddRegisterPair(r, "eax", c.ax, "ebx", c.bx);
    AddRegisterPair(r, "ecx", c.cx, "edx", c.dx);
    AddRegisterPair(r, "esi", c.si, "edi", c.di);
    AddRegisterPair(r, "ebp", c.fp, "esp", c.sp);

    AddStackDump(r, c.sp);

    r.Add("\r\nLaunch Info \r\n");
    std::array<int, kLaunchHistorySize> history{};
    if (const auto& launched = GetAppActorSeam().launchHistory) history = launched();
    for (int line = 0; line < 4; ++line) {
        for (int i = 0; i < 8; ++i) r.Add("%04X ", static_cast<unsigned>(history[line * 8 + i]));
        r.Add("\r\n");
    }

    const char* job = CallSeamOr(GetAppSessionSeam().displayJobName, static_cast<const char*>(nullptr));
    r.Add("\r\nJob : %s\r\n", job ? job : "");

    if (library.free) library.free();
    return r.Length();
}

int CrashDialogProc(CrashDialog& dialog, uint32_t message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case kWmInitDialog:
        dialog.SetItemText(IDC_CRASH_REPORT, g_crashReport);
        dialog.CenterOnScreen();
        return 1;
    case kWmCommand:
        // The control's id is in the low 16 bits; the rest is ignored.
        switch (wParam & 0xFFFF) {
        case IDC_CRASH_COPY:
            tol::os::SetClipboardText(std::string_view(g_crashReport), tol::text::ResolveCodePage(g_codePage));
            // Moves the focus to Exit, so the next box shown after a copy has Exit as its focused
            // button.
            dialog.SetFocusItem(IDC_CRASH_EXIT);
            return 1;
        case IDC_CRASH_EXIT: dialog.End(IDC_CRASH_EXIT); return 1;
        default: return 0;
        }
    default: return 0;
    }
}

int ShowCrashDialog() {
    MessageBoxDialog dialog;
    CrashDialogProc(dialog, kWmInitDialog, 0, 0);
    const std::string text = WithoutCarriageReturns(std::string(kCrashDialogMessage) + "\r\n\r\n" + dialog.report);
    const std::vector<tol::os::MessageBoxButton> buttons = {{IDC_CRASH_COPY, "Copy"}, {IDC_CRASH_EXIT, "Exit"}};
    while (!dialog.ended) {
        const int pressed = tol::os::ButtonMessageBox(false, text, kCrashDialogCaption, tol::os::MB_ICONERROR, buttons,
                                                      dialog.focus, IDC_CRASH_EXIT);
        // an answer that is neither button must not keep the dialog open
        if (!CrashDialogProc(dialog, kWmCommand, static_cast<uintptr_t>(pressed), 0))
            CrashDialogProc(dialog, kWmCommand, IDC_CRASH_EXIT, 0);
    }
    return dialog.result;
}

// The file is written before the dialog opens, so the report is on disk even if the process is
// killed while the box waits. A null pointer gives a report from a default context.
int CrashReportFilter(const FaultContext* exceptionPointers) {
    static const FaultContext kNoContext;
    const size_t length = BuildCrashReport(exceptionPointers ? *exceptionPointers : kNoContext);
    WriteReportFile(length);
    ShowCrashDialog();
    return 1;
}

void InstallCrashHandler() {
    Secrets();  // built now, not inside a fault
    // The path is worked out here so that at fault time the file needs no more than opening and
    // writing.
    g_reportPath[0] = '\0';
    if (auto path = tol::os::ResolveGamePathForWrite(kCrashReportFile))
        std::snprintf(g_reportPath, sizeof g_reportPath, "%s", path->c_str());
    tol::crash::SetUnhandledFaultFilter([](const FaultContext& c) { return CrashReportFilter(&c); });
}
