// The crash report: CrashReportFilter, installed as the unhandled-fault filter at
// start-up, writes a plain-text report of the fault (module and time stamp, exception
// code, call stack with module names, registers, a stack dump, the last launched
// effects and the player's job), keeps it in the game folder as kCrashReportFile and
// shows it in the crash dialog. The process then ends.
//
// The launch history and the job name belong to the actors and the session, above
// this layer: they come through AppActorSeam and AppSessionSeam. Secrets never reach the report:
// bytes of a registered secret are masked wherever the stack dump or a register
// holds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/crash/crash.h"

constexpr size_t kCrashReportSize = 8096;
// The report text, NUL-terminated, lines ending in CR LF.
extern char g_crashReport[kCrashReportSize];

inline constexpr const char* kCrashReportFile = "CrashReport.txt";
inline constexpr const char* kNoDebugHelp = "Can't find DbgHelp.DLL !!!";

// Dialog resource 117, in dialog units.
struct DialogControl {
    const char* kind;
    int id;
    const char* text;
    int x, y, width, height;
};
constexpr int IDD_CRASH_REPORT = 117;
constexpr int IDC_CRASH_COPY = 2;
constexpr int IDC_CRASH_EXIT = 7;
constexpr int IDC_CRASH_REPORT = 1006;
inline constexpr const char* kCrashDialogCaption = "Brenvik(tm) Error Handler";
inline constexpr const char* kCrashDialogFont = "Tahoma";
constexpr int kCrashDialogFontSize = 8;
constexpr int kCrashDialogWidth = 215;
constexpr int kCrashDialogHeight = 161;
inline constexpr const char* kCrashDialogMessage =
    "Unexpected program error occured !!!\r\nTolvanir will be shutdown because of unexpected program error. Please "
    "report these errors to Brenvik or Game Master.";
inline constexpr DialogControl kCrashDialogControls[] = {
    {"default push button", IDC_CRASH_COPY, "Copy", 158, 7, 50, 14},
    {"default push button", IDC_CRASH_EXIT, "Exit", 158, 25, 50, 14},
    {"edit box, multi-line, read-only", IDC_CRASH_REPORT, "", 7, 43, 201, 110},
    {"static text", -1, kCrashDialogMessage, 7, 7, 143, 32},
};

constexpr int kLaunchHistorySize = 32;

// A secret that the report masks: the source answers its current bytes (empty when
// there is none). The login token g_loginToken and the text the language object
// edits in password mode are registered from the start.
void AddCrashReportSecret(std::function<std::string_view()> source);

// Start-up step 2: the report's file is placed in the game folder now, and the filter
// takes every fatal fault from here on.
void InstallCrashHandler();

// The unhandled-fault filter; returns 1 (the process ends).
int CrashReportFilter(const tol::crash::FaultContext* exceptionPointers);

// The module enumeration callback of the call stack: names the module whose range
// [base, base + size] holds the address, and goes on while the address is outside.
struct ModuleNameLookup {
    uintptr_t address = 0;
    char name[256] = {};
};
bool ModuleNameCallback(const char* moduleName, uintptr_t base, uintptr_t size, void* context);

// The stack-walk library the filter loads; tests put their own.
struct DebugHelpLibrary {
    bool (*load)(tol::crash::DebugHelp& out) = tol::crash::LoadDebugHelp;
    void (*free)() = tol::crash::FreeDebugHelp;
};
// Steps 1 to 10 of the filter: the report into g_crashReport; its length.
size_t BuildCrashReport(const tol::crash::FaultContext& context, const DebugHelpLibrary& library = {});

// The dialog that CrashDialogProc runs on (dialog 117).
class CrashDialog {
public:
    virtual ~CrashDialog() = default;
    virtual void SetItemText(int id, const std::string& text) = 0;
    virtual void CenterOnScreen() = 0;
    virtual void SetFocusItem(int id) = 0;
    virtual void End(int result) = 0;
};
constexpr uint32_t kWmInitDialog = 0x0110;
constexpr uint32_t kWmCommand = 0x0111;
int CrashDialogProc(CrashDialog& dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Shows g_crashReport in the crash dialog, modal and without owner; the button that
// ended it. The dialog stands on a message box with its "Copy" and "Exit" buttons,
// shown again after each "Copy" until "Exit" ends it.
int ShowCrashDialog();
