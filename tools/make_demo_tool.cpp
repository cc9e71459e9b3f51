// Writes the demo game folder: make_demo <folder>. The settings program built beside
// this one is installed there as "Setup.exe", where start-up looks for it.
#include <cstdio>
#include <string>

#include "platform/os/process.h"
#include "tools/demo_folder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo <folder>\n");
        return 2;
    }
    std::string writer = tol::os::ExecutableFolder() + "/settings_writer";
    if (!tol::os::FileExists(writer)) {
        std::fprintf(stderr, "make_demo: %s is missing\n", writer.c_str());
        return 1;
    }
    if (!tol::tools::WriteDemoFolder(argv[1], writer)) {
        std::fprintf(stderr, "make_demo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
