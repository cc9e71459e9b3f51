// Writers of a demo game folder and of the display settings that the settings
// program ("Setup.exe") leaves in the registry.
#pragma once

#include <cstdint>
#include <string>

namespace tol::tools {

// The client's registry key as the configuration names it.
inline constexpr const char* kClientRegPath = "Software\\Brenvik Soft\\Tolvanir";

struct DisplaySettingsValues {
    uint32_t fullScreen = 0;
    uint32_t width = 1024;
    uint32_t height = 768;
    uint32_t bitsPerPixel = 32;
    uint32_t soundMode = 1;
    uint32_t spriteMode = 2;
    uint32_t textureMode = 2;
    uint32_t lightmap = 1;
    std::string deviceName = "OpenGL";
};

// Writes every display and sound value of the client key under HKEY_LOCAL_MACHINE.
bool WriteDisplaySettings(const std::string& regPath, const DisplaySettingsValues& values);

// A game folder with "clientinfo.xml" and an empty "data" folder; the settings
// program is copied in as "Setup.exe" when a path to it is given.
bool WriteDemoFolder(const std::string& folder, const std::string& settingsProgram);

// The demo's configuration: one connection to a server on this machine.
std::string DemoClientInfoXml();

}  // namespace tol::tools
