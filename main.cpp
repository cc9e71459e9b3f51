// tolclient entry point: the command line as one text, the program wired (wiring.cpp),
// then start-up, the modes and shutdown.
#include <csignal>
#include <cstdio>
#include <string>

#include "app/mode_mgr.h"
#include "app/startup.h"
#include "platform/os/message_box.h"
#include "platform/os/process.h"
#include "wiring.h"

namespace {

// A terminal's interrupt or a service manager's stop ends the modes like closing the
// window, so shutdown still runs in order.
// A box open at that moment is closed, or the client would wait on it.
void OnStopSignal(int) {
    g_sysQuit = 1;
    tol::os::CloseMessageBoxes();
}

}  // namespace

int main(int argc, char** argv) {
    tol::os::SetUpProcessMemory();
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    WireClient();
#ifndef NDEBUG
    // A debug build refuses to run with wiring that was forgotten.
    const std::vector<std::string> unwired = UnexpectedEmptySeamEntries();
    if (!unwired.empty()) {
        for (const std::string& entry : unwired) std::fprintf(stderr, "Unwired seam entry: %s\n", entry.c_str());
        return 1;
    }
#endif
    return WinMain(commandLine);
}
