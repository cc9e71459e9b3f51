#include "tools/demo_folder.h"

#include "platform/gfx/gfx.h"

#include <filesystem>
#include <fstream>

#include "platform/os/registry.h"

namespace fs = std::filesystem;

namespace tol::tools {

bool WriteDisplaySettings(const std::string& regPath, const DisplaySettingsValues& v) {
    os::RegKey key;
    if (!key.Create(os::Hive::LocalMachine, regPath)) return false;
    // The settings program names the hardware device of the one display; no driver GUID
    // means the primary display.
    const uint8_t zeroGuid[16] = {};
    const uint8_t* halGuid = tol::gfx::kDeviceHal.bytes;
    bool ok = key.SetDword("ISFULLSCREENMODE", v.fullScreen) && key.SetDword("WIDTH", v.width) &&
              key.SetDword("HEIGHT", v.height) && key.SetDword("BITPERPIXEL", v.bitsPerPixel) &&
              key.SetDword("DEVICECNT", 1) && key.SetDword("MODECNT", 1) && key.SetDword("ISVOODOO", 0) &&
              key.SetDword("SHOWTIPSATSTARTUP", 0) && key.SetDword("ISLIGHTMAP", v.lightmap) &&
              key.SetDword("TRILINEARFILTER", 0) && key.SetDword("SPRITEMODE", v.spriteMode) &&
              key.SetDword("TEXTUREMODE", v.textureMode) && key.SetString("DEVICENAME", v.deviceName) &&
              key.SetBinary("GUIDDEVICE", halGuid, 16) && key.SetBinary("GUIDDRIVER", zeroGuid, 16) &&
              key.SetDword("SOUNDMODE", v.soundMode) && key.SetDword("SPEAKERTYPE", 0) &&
              key.SetDword("DIGITALRATETYPE", 0) && key.SetDword("DIGITALBITSTYPE", 0) &&
              key.SetDword("NUMSAMPLETYPE", 2) && key.SetString("PROVIDERNAME", "");
    key.Close();
    return ok;
}

std::string DemoClientInfoXml() {
    return "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n"
           "<clientinfo>\r\n"
           "\t<servicetype>america</servicetype>\r\n"
           "\t<servertype>primary</servertype>\r\n"
           "\t<extendedslot></extendedslot>\r\n"
           "\t<connection>\r\n"
           "\t\t<display>Demo</display>\r\n"
           "\t\t<desc>A server on this machine</desc>\r\n"
           "\t\t<balloon>Local demo server</balloon>\r\n"
           "\t\t<address>127.0.0.1</address>\r\n"
           "\t\t<port>6900</port>\r\n"
           "\t\t<version>1</version>\r\n"
           "\t\t<langtype>1</langtype>\r\n"
           "\t\t<registrationweb>http://127.0.0.1/</registrationweb>\r\n"
           "\t\t<aid>\r\n"
           "\t\t\t<admin>2000000</admin>\r\n"
           "\t\t</aid>\r\n"
           "\t</connection>\r\n"
           "</clientinfo>\r\n";
}

bool WriteDemoFolder(const std::string& folder, const std::string& settingsProgram) {
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "data", ec);
    if (ec) return false;
    {
        std::ofstream xml(fs::path(folder) / "data" / "clientinfo.xml", std::ios::binary | std::ios::trunc);
        xml << DemoClientInfoXml();
        if (!xml) return false;
    }
    if (!settingsProgram.empty()) {
        fs::path setup = fs::path(folder) / "Setup.exe";
        fs::copy_file(settingsProgram, setup, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
        fs::permissions(setup, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec, ec);
        if (ec) return false;
    }
    return true;
}

}  // namespace tol::tools
