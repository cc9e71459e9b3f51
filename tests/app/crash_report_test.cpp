// The crash report: its text built from made-up fault contexts and module lists, the
// masking of secrets, the dialog procedure, and whole faults in child processes that
// write their report into a game folder and die of their signal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cinttypes>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/crash_report.h"
#include "app/globals.h"
#include "app/language.h"
#include "platform/crash/crash.h"
#include "platform/os/clipboard.h"
#include "platform/os/game_path.h"
#include "platform/os/message_box.h"
#include "platform/text/code_page.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/app_seams_guard.h"
#include "tests/support/box_recorder.h"

using namespace tol;

// Outside the anonymous namespace: the report names only functions that have a
// dynamic symbol.
volatile uintptr_t g_crashTestAddress = 16;
// The address is read from a volatile, so the compiler can't see a constant bad pointer and drop
// or change the store. Being noinline gives the function a frame of its own, which the call stack
// test looks for by name.
__attribute__((noinline)) void CrashTestFaultHere() { *reinterpret_cast<volatile int*>(g_crashTestAddress) = 1; }

namespace {

std::string ProgramPath() {
    char path[256];
    crash::GetModuleFileName(path, sizeof path);
    return path;
}

// The format must take exactly one uintptr_t, as the PRIxPTR and PRIXPTR macros do. Output over 39
// characters is cut by snprintf; the longest use here, 16 digits and " : ", stays well below that.
std::string Hex(const char* format, uintptr_t v) {
    char out[40];
    std::snprintf(out, sizeof out, format, v);
    return out;
}

// Counts without overlap, because each search resumes after the whole match. The searched text
// must not be empty: the position would then never advance and the loop would not end.
int CountOf(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

// Two made-up modules, and a time stamp of 1600000000.
bool FakeModules(crash::ModuleCallback callback, void* context) {
    // A false from the callback stops the enumeration, which still counts as a success. The ranges
    // are 0x1000 to 0x1FFF and 0x10000 to 0x100FF, so of the fixture's frames 0x1234 falls in the
    // first module, 0x10050 in the second and 0x99999 in neither.
    if (!callback("/game/tolclient", 0x1000, 0x1000, context)) return true;
    callback("/lib/libfake.so", 0x10000, 0x100, context);
    return true;
}
// In hex this is 0x5f5e1000, the value the whole report must show after "Time Stamp:".
uint32_t FakeStamp(const char*) { return 1600000000u; }
// The real helpers are loaded first and just two entries are replaced, so the rest of the report
// still runs through the real ones.
bool LoadFake(crash::DebugHelp& out) {
    if (!crash::LoadDebugHelp(out)) return false;
    out.EnumerateLoadedModules = FakeModules;
    out.GetTimestampForLoadedLibrary = FakeStamp;
    return true;
}
// Loading fails outright here, which leaves a report of one sentence. LoadEmpty below differs: it
// succeeds but hands out no functions, so the report is built without the parts that need them.
bool LoadNothing(crash::DebugHelp&) { return false; }
bool LoadEmpty(crash::DebugHelp& out) {
    out = crash::DebugHelp{};
    return true;
}
// Builds of every test in the process add to this count, so a test that checks it must set it to 0
// first.
int g_frees = 0;
void CountFree() { ++g_frees; }

// Builds reports from a hand-filled fault context inside the test process, with no signal raised.
// SetUp supplies values that are all different, so that a swapped register, frame or history entry
// shows up in the text.
class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The history runs from 1 to 32 and is printed as four hex digits, eight to a row: the
        // tenth entry reads 000A and the last 0020.
        std::array<int, kLaunchHistorySize> history{};
        for (int i = 0; i < kLaunchHistorySize; ++i) history[i] = i + 1;
        // The array is captured by value because the seam is called after SetUp has returned and
        // its local is gone.
        GetAppActorSeam().launchHistory = [history] { return history; };
        GetAppSessionSeam().displayJobName = [] { return "Swordman"; };
        stack.fill(0xEE);
        context.exceptionCode = crash::EXCEPTION_ACCESS_VIOLATION;
        // A program counter other than 0 is needed for any call stack to be printed, however many
        // frames the walk array holds.
        context.pc = 0x1234;
        context.walk[0] = 0x1234;
        context.walk[1] = 0x10050;
        context.walk[2] = 0x99999;
        context.walkCount = 3;
        context.ax = 1, context.bx = 2, context.cx = 3, context.dx = 4, context.si = 5, context.di = 6;
        context.fp = 0x77;
        // The stack pointer is the real address of the fixture's own array, so the dump reads
        // known bytes. The address differs from run to run, which is why the expected texts are
        // composed from it.
        context.sp = reinterpret_cast<uintptr_t>(stack.data());
    }
    // The token is a global that SecretsAreMasked fills. Left set, it would still be masked in the
    // reports of later tests.
    void TearDown() override { g_loginToken.clear(); }

    tol::test::AppSeamsGuard seams;  // the actors' and the session's entries the tests fill
    // Builds a report with a fresh library record and returns a copy, so that a later build into
    // the shared g_crashReport doesn't change it. The returned length must equal the text's length
    // without its terminating zero.
    std::string Build(bool (*load)(crash::DebugHelp&) = LoadFake) {
        DebugHelpLibrary lib;
        lib.load = load;
        lib.free = CountFree;
        const size_t n = BuildCrashReport(context, lib);
        EXPECT_EQ(n, std::strlen(g_crashReport));
        return g_crashReport;
    }
    // The expected dump of an untouched stack: 16 rows of 16 bytes, each byte followed by a space,
    // the last one too. Row addresses are in upper-case hex, unlike the lower-case addresses in
    // the "stack" heading.
    std::string DumpLines() const {
        std::string out;
        for (size_t line = 0; line < 256; line += 16) {
            out += Hex("%08" PRIXPTR " : ", context.sp + line);
            for (int i = 0; i < 16; ++i) out += "EE ";
            out += "\r\n";
        }
        return out;
    }

    // As long as the dump, 256 bytes, so no byte of it comes from outside this array.
    std::array<uint8_t, 256> stack{};
    crash::FaultContext context;
};

// The local-time text of 1600000000, as the report writes it.
std::string StampText() {
    // Worked out at run time because the report uses local time, so a fixed text would fail in
    // another time zone. ctime_r ends its text with a newline, which is cut off here; if there
    // were none, the write would land on the existing terminator.
    const std::time_t t = 1600000000;
    char text[32] = "";
    ctime_r(&t, text);
    text[std::strcspn(text, "\n")] = '\0';
    return text;
}

TEST_F(CrashReportTest, WholeReport) {
    g_frees = 0;
    const std::string sp = Hex("%08" PRIxPTR, context.sp);
    // Frames outside both modules keep their tab with nothing after it. The made-up addresses have
    // no symbols, so no line has a third column. The heading gives a range of 1024 bytes while the
    // rows below it cover 256.
    std::string expected = "Module Name: " + ProgramPath() + "\r\nTime Stamp: 0x5f5e1000 - " + StampText() +
                           "\r\n"
                           "\r\n"
                           "Exception Type: 0xc0000005\r\n"
                           "\r\n"
                           "0x00001234\t/game/tolclient\r\n"
                           "0x00010050\t/lib/libfake.so\r\n"
                           "0x00099999\t\r\n"
                           "\r\n"
                           "eax: 0x00000001\tebx: 0x00000002\r\n"
                           "ecx: 0x00000003\tedx: 0x00000004\r\n"
                           "esi: 0x00000005\tedi: 0x00000006\r\n"
                           "ebp: 0x00000077\tesp: 0x" +
                           sp + "\r\n\r\nstack " + sp + " - " + Hex("%08" PRIxPTR, context.sp + 1024) + "\r\n" +
                           DumpLines() +
                           "\r\nLaunch Info \r\n"
                           "0001 0002 0003 0004 0005 0006 0007 0008 \r\n"
                           "0009 000A 000B 000C 000D 000E 000F 0010 \r\n"
                           "0011 0012 0013 0014 0015 0016 0017 0018 \r\n"
                           "0019 001A 001B 001C 001D 001E 001F 0020 \r\n"
                           "\r\nJob : Swordman\r\n";
    EXPECT_EQ(Build(), expected);
    // The helper library must be released exactly once for a report.
    EXPECT_EQ(g_frees, 1);
}

TEST_F(CrashReportTest, WhatIsMissingShortensTheReport) {
    EXPECT_EQ(Build(LoadNothing), "Can't find DbgHelp.DLL !!!");

    // helpers missing: no time stamp, no call stack
    std::string r = Build(LoadEmpty);
    EXPECT_EQ(r.find("Time Stamp"), std::string::npos);
    // With no frames three line ends meet: the end of the type line, the blank line before the
    // call stack and the blank line after it.
    EXPECT_NE(r.find("Exception Type: 0xc0000005\r\n\r\n\r\neax: 0x00000001"), std::string::npos);

    // a program counter of 0 walks nothing
    context.pc = 0;
    // The three walk entries are still filled in, so it is the zero program counter alone that
    // empties the call stack.
    r = Build();
    EXPECT_NE(r.find("Exception Type: 0xc0000005\r\n\r\n\r\neax:"), std::string::npos);

    // entries not wired: an empty history and no job name
    GetAppActorSeam().launchHistory = nullptr;
    GetAppSessionSeam().displayJobName = nullptr;
    r = Build();
    // An unwired history counts as 32 zeros, which makes four equal rows.
    EXPECT_EQ(CountOf(r, "0000 0000 0000 0000 0000 0000 0000 0000 \r\n"), 4);
    // The last 10 characters are two line ends of 2 and "Job : " of 6, so nothing may follow the
    // colon and its space.
    EXPECT_EQ(r.substr(r.size() - 10), "\r\nJob : \r\n");

    // unreadable stack memory
    context.sp = 16;
    r = Build();
    EXPECT_NE(r.find("\r\n00000010 : ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? \r\n"), std::string::npos);
}

// Gives the report more call stack than its buffer can hold. The walk must be cut short, while the
// registers, dump, history and job name after it keep their room.
TEST_F(CrashReportTest, DeepWalkStaysInsideTheBuffer) {
    // Static, like longJob below, because lambdas without captures use them, and only such lambdas
    // convert to the plain function pointers that are needed here.
    static const std::string longName = "/game/" + std::string(300, 'x');
    static auto longModules = +[](crash::ModuleCallback cb, void* ctx) {
        cb(longName.c_str(), 0x1000, 0x1000, ctx);
        return true;
    };
    for (int i = 0; i < crash::kMaxWalkFrames; ++i) context.walk[i] = 0x1000 + i;
    context.walkCount = crash::kMaxWalkFrames;
    static const std::string longJob(200, 'J');
    GetAppActorSeam().launchHistory = nullptr;
    GetAppSessionSeam().displayJobName = [] { return longJob.c_str(); };
    const std::string r = Build(+[](crash::DebugHelp& out) {
        crash::LoadDebugHelp(out);
        out.EnumerateLoadedModules = longModules;
        return true;
    });
    // Strictly less, since the terminating zero needs a byte of the buffer as well.
    EXPECT_LT(r.size(), kCrashReportSize);
    const int frames = CountOf(r, "\t/game/");
    EXPECT_GT(frames, 10);
    // Fewer frames than were walked proves that the cut took place. The module name has 306
    // characters, of which 255 are kept: "/game/" is 6, which leaves the 249 x counted below.
    EXPECT_LT(frames, crash::kMaxWalkFrames);
    // the module name is cut to its 255 bytes
    EXPECT_EQ(CountOf(r, std::string(249, 'x') + "\r\n"), frames);
    // everything after the call stack is still there, the long job name too
    EXPECT_EQ(CountOf(r, "eax: "), 1);
    EXPECT_EQ(CountOf(r, " : EE EE"), 16);
    EXPECT_EQ(r.substr(r.size() - 2 - longJob.size()), longJob + "\r\n");
}

// Secrets must be masked wherever they show: whole, cut off at either edge of the dump, and as a
// part in a register. The token has 19 characters and crosses from one dump row into the next at
// offset 112.
TEST_F(CrashReportTest, SecretsAreMasked) {
    g_loginToken = "TOKEN-abcdefgh-1234";
    std::memcpy(stack.data(), "34", 2);  // the token's tail where the dump starts
    std::memcpy(stack.data() + 100, g_loginToken.data(), g_loginToken.size());
    std::memcpy(stack.data() + 254, "TO", 2);  // its head where the dump ends
    // Overwrites 8 bytes of the register, so its value consists of nothing but token characters.
    std::memcpy(&context.ax, "abcdefgh", 8);   // part of the token in a register

    // g_language is about to point at a local object, so it must not keep that value after the
    // test. The guard is declared first and therefore destroyed after the language object.
    tol::test::RestoreGuard restore(g_codePage, g_language);
    CLanguage language;
    language.SetInputText("hunter22");
    language.SetPasswordMode(true);
    g_language = &language;
    std::memcpy(stack.data() + 50, "hunter22", 8);
    // Registers the secret once per process, even when the test is repeated in the same run.
    static bool added = false;
    if (!added) AddCrashReportSecret([] { return std::string_view("zq9"); });
    added = true;
    std::memcpy(stack.data() + 200, "zq9", 3);

    std::string r = Build();
    // In order of position: 2 for the token's tail, 19 for the whole token, 2 for its head, 8 for
    // the password and 3 for the added secret. The masked register doesn't count, as its stars are
    // followed by a tab and not a space.
    EXPECT_EQ(CountOf(r, "** "), 2 + 19 + 2 + 8 + 3);
    EXPECT_NE(r.find("eax: 0x********\tebx: 0x00000002"), std::string::npos);
    const std::string dumpOfT = "54 4F 4B";  // "TOK"
    EXPECT_EQ(r.find(dumpOfT), std::string::npos);

    // without password mode the edited text is no secret
    language.SetPasswordMode(false);
    r = Build();
    // Just the 8 password bytes come back. They sit at offsets 50 to 57, inside the row that
    // starts at 48, so the hex text below is not broken by a line end.
    EXPECT_EQ(CountOf(r, "** "), 2 + 19 + 2 + 3);
    EXPECT_NE(r.find("68 75 6E 74 65 72 32 32"), std::string::npos);  // "hunter22"
}

// Writes each call as a line of text in a single list, so a test checks the order of the calls
// along with their arguments.
class RecordingDialog : public CrashDialog {
public:
    void SetItemText(int id, const std::string& text) override {
        log.push_back("text " + std::to_string(id) + " " + text);
    }
    void CenterOnScreen() override { log.push_back("centre"); }
    void SetFocusItem(int id) override { log.push_back("focus " + std::to_string(id)); }
    void End(int result) override { log.push_back("end " + std::to_string(result)); }
    std::vector<std::string> log;
};

TEST_F(CrashReportTest, DialogProcedure) {
    // Leaves the one-sentence report in g_crashReport, which the dialog procedure then shows and
    // copies.
    Build(LoadNothing);
    RecordingDialog d;
    EXPECT_EQ(CrashDialogProc(d, kWmInitDialog, 0, 0), 1);
    EXPECT_EQ(d.log, (std::vector<std::string>{"text 1006 Can't find DbgHelp.DLL !!!", "centre"}));
    d.log.clear();
    const int cp = text::ResolveCodePage(g_codePage);
    for (int i = 0; i < 2; ++i) {
        // Replaced before each press, so the second round proves that Copy writes again and
        // doesn't rely on the first copy.
        os::SetClipboardText("something else", cp);
        EXPECT_EQ(CrashDialogProc(d, kWmCommand, IDC_CRASH_COPY, 0), 1);
        EXPECT_EQ(os::GetClipboardText(cp), std::string(kNoDebugHelp));
    }
    EXPECT_EQ(d.log, (std::vector<std::string>{"focus 7", "focus 7"}));
    d.log.clear();
    EXPECT_EQ(CrashDialogProc(d, kWmCommand, 0x10000 | IDC_CRASH_EXIT, 0), 1);  // the notification code is ignored
    EXPECT_EQ(d.log, std::vector<std::string>{"end 7"});
    // An unknown command and an unknown message both return 0, for not handled, and must leave the
    // log as it was.
    EXPECT_EQ(CrashDialogProc(d, kWmCommand, 1, 0), 0);
    EXPECT_EQ(CrashDialogProc(d, 0x0200, 0, 0), 0);
    EXPECT_EQ(d.log.size(), 1u);
}

// The fixed introduction followed by the report, here the short one that Build(LoadNothing) leaves
// behind.
constexpr const char* kDialogText =
    "Unexpected program error occured !!!\nTolvanir will be shutdown because of unexpected program error. Please "
    "report these errors to Brenvik or Game Master.\n\nCan't find DbgHelp.DLL !!!";

// Records the button boxes while it lives, as "title|text|buttons|the Enter button",
// and presses the buttons it is given in turn.
class ButtonBoxRecorder {
public:
    // The hook captures this object's address, so the recorder must stay in place while the hook
    // is set. That is why copying is deleted, which also keeps the old hook from being put back
    // twice.
    explicit ButtonBoxRecorder(std::vector<int> presses) : m_presses(std::move(presses)) {
        m_old = os::SetButtonBoxHook([this](const std::string& text, const std::string& title, uint32_t,
                                            const std::vector<os::MessageBoxButton>& buttons, int returnButton) {
            std::string names;
            for (const auto& b : buttons) names += std::to_string(b.id) + " " + b.label + ",";
            boxes.push_back(title + "|" + text + "|" + names + "|" + std::to_string(returnButton));
            // Read before the press is answered, so an entry shows what the earlier presses did
            // and not the current one.
            clipboards.push_back(os::GetClipboardText(text::ResolveCodePage(g_codePage)).value_or(""));
            // Once the given presses run out every box is answered with Exit, so a dialog that
            // keeps coming back still ends.
            return m_next < m_presses.size() ? m_presses[m_next++] : IDC_CRASH_EXIT;
        });
    }
    ~ButtonBoxRecorder() { os::SetButtonBoxHook(m_old); }
    ButtonBoxRecorder(const ButtonBoxRecorder&) = delete;
    ButtonBoxRecorder& operator=(const ButtonBoxRecorder&) = delete;

    std::vector<std::string> boxes;
    std::vector<std::string> clipboards;  // as each box opened

private:
    std::vector<int> m_presses;
    size_t m_next = 0;
    os::ButtonBoxHook m_old;
};

TEST_F(CrashReportTest, DialogShowsTheReportWithCopyAndExit) {
    Build(LoadNothing);
    const int cp = text::ResolveCodePage(g_codePage);
    // Ends in a bar so that the number of the Enter button can be added for each box: 2 for Copy
    // at first, 7 for Exit after a copy.
    const std::string box = std::string(kCrashDialogCaption) + "|" + kDialogText + "|2 Copy,7 Exit,|";

    // Copy twice, then Exit: the box comes back after each Copy with Exit as the
    // button Enter presses, and the clipboard holds the report from the first Copy on.
    os::SetClipboardText("something else", cp);
    {
        ButtonBoxRecorder boxes({IDC_CRASH_COPY, IDC_CRASH_COPY, IDC_CRASH_EXIT});
        EXPECT_EQ(ShowCrashDialog(), IDC_CRASH_EXIT);
        EXPECT_EQ(boxes.boxes, (std::vector<std::string>{box + "2", box + "7", box + "7"}));
        EXPECT_EQ(boxes.clipboards, (std::vector<std::string>{"something else", kNoDebugHelp, kNoDebugHelp}));
    }
    // Exit at once leaves the clipboard alone; an answer that is no button ends too.
    for (int press : {IDC_CRASH_EXIT, 0, -1}) {
        os::SetClipboardText("untouched", cp);
        ButtonBoxRecorder boxes({press});
        EXPECT_EQ(ShowCrashDialog(), IDC_CRASH_EXIT);
        EXPECT_EQ(boxes.boxes.size(), 1u) << press;
        EXPECT_EQ(os::GetClipboardText(cp), std::string("untouched"));
    }
    // A plain box hook answers it as an OK box: Enter presses Copy, then Exit.
    test::BoxRecorder plain;
    EXPECT_EQ(ShowCrashDialog(), IDC_CRASH_EXIT);
    EXPECT_EQ(plain.boxes, std::vector<std::string>(2, std::string(kCrashDialogCaption) + ": " + kDialogText));
    EXPECT_EQ(os::GetClipboardText(cp), std::string(kNoDebugHelp));
}

TEST_F(CrashReportTest, CallStackNamesTheFunctionsItHasSymbolsFor) {
    // one frame in the C library, one at a made-up address without a symbol
    const auto inLibrary = reinterpret_cast<uintptr_t>(&std::abort);
    // One byte past the function's start, so the symbol must be printed with the offset +0x1.
    context.pc = inLibrary + 1;
    context.walk[0] = inLibrary + 1;
    context.walk[1] = 0x99999;
    context.walkCount = 2;
    const std::string r = Build(+[](crash::DebugHelp& out) { return crash::LoadDebugHelp(out); });
    // Finds the blank line before the first frame and skips its two line ends, 4 characters, to
    // stand on the frame's "0x".
    const size_t first = r.find("\r\n\r\n0x", r.find("Exception Type")) + 4;
    const std::string line = r.substr(first, r.find("\r\n", first) - first);
    EXPECT_NE(line.find("libc.so"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.rfind('\t')), "\tabort+0x1") << line;
    EXPECT_EQ(line.substr(0, line.find('\t')), Hex("0x%08" PRIxPTR, inLibrary + 1));
    EXPECT_NE(r.find("\r\n0x00099999\t\r\n"), std::string::npos) << r;
}

// The signal alone does not decide the code: SIGBUS gives 0xC0000005 for a bad address but
// 0x80000002 for a misaligned one. SIGABRT becomes 0xE06D7363 only when an uncaught exception led
// to it.
TEST(CrashExceptionCodeTest, SignalsToCodes) {
    struct Case {
        int signal, code;
        bool uncaught;
        uint32_t expected;
    };
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, false, 0xC0000005}, {SIGBUS, BUS_ADRERR, false, 0xC0000005},
        {SIGBUS, BUS_ADRALN, false, 0x80000002},   {SIGILL, ILL_ILLOPC, false, 0xC000001D},
        {SIGILL, ILL_PRVOPC, false, 0xC0000096},   {SIGFPE, FPE_INTDIV, false, 0xC0000094},
        {SIGFPE, FPE_FLTDIV, false, 0xC000008E},   {SIGFPE, FPE_FLTINV, false, 0xC0000090},
        {SIGABRT, SI_TKILL, false, 0x40000015},    {SIGABRT, SI_TKILL, true, 0xE06D7363},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crash::ExceptionCodeOf(c.signal, c.code, c.uncaught), c.expected) << c.signal << " " << c.code;
}

TEST(CrashMemoryTest, ReadMemoryRefusesUnmappedAddresses) {
    const char text[] = "readable";
    char out[sizeof text] = {};
    // The size includes the terminating zero, which the string comparison after it relies on.
    EXPECT_EQ(crash::ReadMemory(reinterpret_cast<uintptr_t>(text), out, sizeof text), sizeof text);
    EXPECT_STREQ(out, text);
    EXPECT_EQ(crash::ReadMemory(0, out, 16), 0u);
    // A start that is not null but still in the unmapped first page must be refused as well.
    EXPECT_EQ(crash::ReadMemory(8, out, 300), 0u);
}

// ---------------------------------------------------------------------------------
// Whole faults in a child process

struct ChildEnd {
    // The raw value from waitpid, to be read with WIFSIGNALED and WTERMSIG. The other fields come
    // from files, because the child's memory is gone by the time the parent looks.
    int status = 0;
    std::string report;
    std::string box;        // the first box: "title|text"
    std::string buttons;    // its buttons
    std::string clipboard;  // what the clipboard held when the box came back after Copy
};

// A file that doesn't exist gives an empty string, just like an empty one.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Not address 0: the sanitizer build would catch a null store before it faults.
volatile uintptr_t g_nowhere = 16;
void WriteToNowhere() { *reinterpret_cast<volatile int*>(g_nowhere) = 1; }

// Called through a volatile pointer so that the compiler can't tell that the call throws.
void (*volatile g_throwing)() = [] { throw std::out_of_range("beyond the end"); };
volatile int g_depth = 0;

// Started at 1 and counting up, it never reaches its end and runs until the stack is full. Reading
// pad after the inner call keeps this from becoming a loop, so each level holds on to its 512
// bytes: 8 MiB of stack would be gone before 16384 levels.
int Recurse(int n) {
    char pad[512];
    pad[n % sizeof pad] = static_cast<char>(n);
    g_depth = n;
    return n > 0 ? Recurse(n + 1) + pad[(n + 7) % sizeof pad] : 0;
}

// Each fault runs in a forked child, so the signal ends the child and not the test program. The
// two sides share just the temporary folder: the child writes its report and what its boxes showed
// there, and the parent reads them after the child's end.
class CrashChildTest : public ::testing::Test {
protected:
    ChildEnd Run(const std::function<void()>& fault, const std::function<void()>& setup = {}) {
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(30);  // a hang ends the child with SIGALRM, which the test sees
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 2);
            // Sends the report into the temporary folder, where the parent looks for it.
            os::SetGameFolder(game.path());
            const std::string boxFile = game / "box.txt";
            const std::string buttonFile = game / "buttons.txt";
            const std::string clipFile = game / "clipboard.txt";
            // Copy first, then Exit.
            os::SetButtonBoxHook([=](const std::string& text, const std::string& title, uint32_t,
                                     const std::vector<os::MessageBoxButton>& buttons, int) {
                // Each child starts this count at 0, since the hook is never run in the parent.
                // The first box is recorded and answered with Copy, the second records the
                // clipboard and is answered with Exit.
                static int shown = 0;
                if (shown++ == 0) {
                    // The stream is a temporary that closes at the end of the statement. The text
                    // must be on file before the hook returns, because a death by signal runs no
                    // destructors that would flush it.
                    std::ofstream(boxFile, std::ios::binary) << title << "|" << text;
                    std::ofstream out(buttonFile, std::ios::binary);
                    for (const auto& b : buttons) out << b.id << " " << b.label << ",";
                    return IDC_CRASH_COPY;
                }
                std::ofstream(clipFile, std::ios::binary)
                    << os::GetClipboardText(text::ResolveCodePage(g_codePage)).value_or("");
                return IDC_CRASH_EXIT;
            });
            g_loginToken = "SeCrEt-T0KEN-do-not-show";
            GetAppSessionSeam().displayJobName = [] { return "Archer"; };
            // Runs after the default token and job name are set, so a test can replace them, and
            // before the handler is installed.
            if (setup) setup();
            InstallCrashHandler();
            fault();
            // Reached only if the fault didn't end the child; the tests then fail on WIFSIGNALED.
            // _exit also keeps the child from returning into the test runner or running the
            // parent's exit handlers.
            _exit(0);
        }
        ChildEnd end;
        // Waits for the child's end, so the files read below are complete.
        EXPECT_EQ(waitpid(pid, &end.status, 0), pid);
        end.report = ReadWhole(game / kCrashReportFile);
        end.box = ReadWhole(game / "box.txt");
        end.buttons = ReadWhole(game / "buttons.txt");
        end.clipboard = ReadWhole(game / "clipboard.txt");
        return end;
    }

    // Checks what every complete report shares, from the module line to the job name. A search
    // backwards from position 0 that gives 0 means that the text starts with the pattern. The "0x"
    // after the exception code asks for at least one frame.
    void ExpectWholeReport(const ChildEnd& end, const char* exceptionCode) {
        const std::string& r = end.report;
        EXPECT_EQ(r.rfind("Module Name: " + ProgramPath() + "\r\nTime Stamp: 0x", 0), 0u) << r;
        EXPECT_NE(r.find(std::string("\r\n\r\nException Type: ") + exceptionCode + "\r\n\r\n0x"), std::string::npos)
            << r;
        EXPECT_EQ(CountOf(r, "eax: 0x"), 1);
        EXPECT_EQ(CountOf(r, "\r\nstack "), 1);
        // No launch history is wired for these tests, so it must print as zeros.
        EXPECT_EQ(CountOf(r, "\r\nLaunch Info \r\n0000 0000"), 1);
        EXPECT_EQ(r.substr(r.size() - 16), "\r\nJob : Archer\r\n");
        EXPECT_EQ(r.find("SeCrEt"), std::string::npos);
        // The dump shows bytes in hex, so a token left unmasked there would escape the plain text
        // search above.
        EXPECT_EQ(r.find("53 65 43"), std::string::npos);  // "SeC" in the stack dump
        EXPECT_EQ(end.box.rfind(std::string(kCrashDialogCaption) + "|Unexpected program error occured !!!", 0), 0u);
        EXPECT_NE(end.box.find("Job : Archer"), std::string::npos);
        EXPECT_EQ(end.buttons, "2 Copy,7 Exit,");
        // Copy must put the same complete report on the clipboard that was written to the file.
        EXPECT_EQ(end.clipboard, end.report);
    }

    test::TempDir game;
};

TEST_F(CrashChildTest, RaisedSegmentationFault) {
    const ChildEnd end = Run([] {
        // the secret sits in this frame when the fault comes
        char copy[64];
        std::snprintf(copy, sizeof copy, "%s", g_loginToken.c_str());
        std::raise(SIGSEGV);
        // Never reached, but this use after the fault makes the compiler keep the copied token in
        // the frame.
        std::printf("%s", copy);
    });
    ASSERT_TRUE(WIFSIGNALED(end.status));
    EXPECT_EQ(WTERMSIG(end.status), SIGSEGV);
    ExpectWholeReport(end, "0xc0000005");
    // the walk names the C library (raise) and this program (the test) among its modules
    EXPECT_NE(end.report.find("libc.so"), std::string::npos) << end.report;
    EXPECT_NE(end.report.find("\t" + ProgramPath()), std::string::npos) << end.report;
}

TEST_F(CrashChildTest, WriteToUnmappedMemory) {
    const ChildEnd end = Run(WriteToNowhere);
    ASSERT_TRUE(WIFSIGNALED(end.status));
    EXPECT_EQ(WTERMSIG(end.status), SIGSEGV);
    ExpectWholeReport(end, "0xc0000005");
    // the first frame is the faulting one, in this program
    const size_t first = end.report.find("Exception Type: 0xc0000005\r\n\r\n") + 30;
    const std::string line = end.report.substr(first, end.report.find("\r\n", first) - first);
    const size_t module = line.find('\t') + 1;
    // Takes the text between the first two tabs. A line without a function name has no second tab,
    // and then the rest of the line is taken.
    EXPECT_EQ(line.substr(module, line.find('\t', module) - module), ProgramPath());
}

TEST_F(CrashChildTest, CallStackNamesTheFaultingFunction) {
    const ChildEnd end = Run(CrashTestFaultHere);
    ASSERT_TRUE(WIFSIGNALED(end.status));
    ExpectWholeReport(end, "0xc0000005");
    // the first frame, demangled, and a caller of it in the C library's name of raise
    const size_t first = end.report.find("Exception Type: 0xc0000005\r\n\r\n") + 30;
    const std::string line = end.report.substr(first, end.report.find("\r\n", first) - first);
    EXPECT_NE(line.find("\t" + ProgramPath() + "\tCrashTestFaultHere()+0x"), std::string::npos) << line;
    const ChildEnd raised = Run([] { std::raise(SIGSEGV); });
    // raise and gsignal are two names for one function in the C library, so the symbol lookup may
    // give either.
    EXPECT_TRUE(raised.report.find("\traise+0x") != std::string::npos ||
                raised.report.find("\tgsignal+0x") != std::string::npos)
        << raised.report;
}

TEST_F(CrashChildTest, ProgramCounterOutsideEveryModule) {
    const ChildEnd end = Run([] {
        // Calling address 0x10 makes the program counter itself invalid. The report must still
        // list that address as its first frame, with an empty module name.
        auto* nowhere = reinterpret_cast<void (*)()>(uintptr_t{0x10});
        nowhere();
    });
    ASSERT_TRUE(WIFSIGNALED(end.status));
    ExpectWholeReport(end, "0xc0000005");
    EXPECT_NE(end.report.find("Exception Type: 0xc0000005\r\n\r\n0x00000010\t\r\n"), std::string::npos) << end.report;
}

TEST_F(CrashChildTest, UncaughtException) {
    // An exception leaving a noexcept function calls std::terminate, which aborts. Without
    // noexcept it could travel up the copied stack and be caught by the test framework in the
    // child.
    const ChildEnd end = Run([] { [&]() noexcept { g_throwing(); }(); });
    ASSERT_TRUE(WIFSIGNALED(end.status));
    EXPECT_EQ(WTERMSIG(end.status), SIGABRT);
    ExpectWholeReport(end, "0xe06d7363");
}

TEST_F(CrashChildTest, StackOverflowIsReportedFromItsOwnStack) {
    // The handler can't run on the stack that has just overflowed, so a complete report here needs
    // a separate signal stack. Without one the system would end the child before anything was
    // written.
    const ChildEnd end = Run([] { std::printf("%d", Recurse(1)); });
    ASSERT_TRUE(WIFSIGNALED(end.status));
    EXPECT_EQ(WTERMSIG(end.status), SIGSEGV);
    ExpectWholeReport(end, "0xc0000005");
}

TEST_F(CrashChildTest, FaultInsideTheFilterStillEnds) {
    const ChildEnd end = Run([] { std::raise(SIGBUS); },
                             [] {
                                 // The job name is asked for while the report is being built, so
                                 // this second fault strikes inside the crash handling of the
                                 // SIGBUS.
                                 GetAppSessionSeam().displayJobName = []() -> const char* {
                                     WriteToNowhere();
                                     return "never";
                                 };
                             });
    ASSERT_TRUE(WIFSIGNALED(end.status));
    // Which signal ends the child is left open, but it must not be the 30 second alarm, which
    // would mean that the handler hung or kept faulting.
    EXPECT_NE(WTERMSIG(end.status), SIGALRM);
    // The second fault comes before the report is written, so the file is missing or empty.
    EXPECT_TRUE(end.report.empty());
}

}  // namespace
