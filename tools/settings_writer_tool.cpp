// Stands in for the settings program "Setup.exe": writes the client's display and
// sound values to the registry stand-in and ends.
//   settings_writer [--key PATH] [--fullscreen 0|1] [--width N] [--height N]
//                   [--bpp N] [--sound 0|1|2]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/demo_folder.h"

int main(int argc, char** argv) {
    std::string key = tol::tools::kClientRegPath;
    tol::tools::DisplaySettingsValues v;
    for (int i = 1; i < argc; i += 2) {
        const char* opt = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "settings_writer: %s needs a value\n", opt);
            return 2;
        }
        const char* val = argv[i + 1];
        uint32_t n = static_cast<uint32_t>(std::strtoul(val, nullptr, 10));
        if (!std::strcmp(opt, "--key"))
            key = val;
        else if (!std::strcmp(opt, "--fullscreen"))
            v.fullScreen = n;
        else if (!std::strcmp(opt, "--width"))
            v.width = n;
        else if (!std::strcmp(opt, "--height"))
            v.height = n;
        else if (!std::strcmp(opt, "--bpp"))
            v.bitsPerPixel = n;
        else if (!std::strcmp(opt, "--sound"))
            v.soundMode = n;
        else {
            std::fprintf(stderr, "settings_writer: unknown option %s\n", opt);
            return 2;
        }
    }
    if (!tol::tools::WriteDisplaySettings(key, v)) {
        std::fprintf(stderr, "settings_writer: cannot write the display settings\n");
        return 1;
    }
    return 0;
}
