// Writers of a demo game folder and of the display settings that the settings
// program ("Setup.exe") leaves in the registry.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tol::tools {

class QPakWriter;
struct ArgbImage;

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

// A game folder with "data\clientinfo.xml", the archive "data.qxf" (DemoArchive), and
// loose below "data\" the session's files (DemoSessionFiles) and scripts
// (DemoSessionScripts); the settings program is copied in as "Setup.exe" when a path
// to it is given.
bool WriteDemoFolder(const std::string& folder, const std::string& settingsProgram);

// The demo's data archive: the demo map (DemoMapFiles) and the pictures of the login
// background, generated. Each
// tile is one flat colour (DemoLoginTileColour); the pieces over the tiles (tapes,
// title, mark, rating image) are 32-bit TGAs, transparent but for a border of
// kDemoPieceBorder pixels in their colour, so the tiles show through them.
std::vector<uint8_t> DemoArchive();
// The session's start-up tables (DemoSessionTables) and the sprites every mode keeps
// loaded (cursors, shadow, damage numbers), drawn by this project: (game path, bytes).
std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoSessionFiles();
// set 1: the "T_배경" tiles, set 2: the "T2_배경" tiles; row 1..3, column 1..4.
uint32_t DemoLoginTileColour(int set, int row, int column);
inline constexpr int kDemoTileSize = 16;
inline constexpr int kDemoPieceSize = 64;
inline constexpr int kDemoPieceBorder = 2;
inline constexpr uint32_t kDemoTapeColour = 0xFFF0E0B0u;
// The colours of the map's NPCs and monsters, apart from every colour of the ground.
inline constexpr uint32_t kDemoNpcColour = 0xFF28E6E6u;
inline constexpr uint32_t kDemoMonsterColour = 0xFFE628E6u;
// The login windows' flat picture colour (the character select's among them).
inline constexpr uint32_t kDemoSelectCharWindowColour = 0xFF3A4A6Au;

// A disc of light on black, and a ring wall's band of one colour fading toward its top.
ArgbImage GlowDisc(int size);
ArgbImage WallBand(int width, int height, uint32_t rgb);

// The pictures of the item, amount and skill windows (demo_pictures_items.cpp).
void AddDemoItemsPictures(QPakWriter& pak, uint8_t flags);
// The pictures of the status, equipment, item description and option windows.
void AddDemoStatusPictures(QPakWriter& pak, uint8_t flags);
// The pictures of the game's menus, bars and notices (demo_pictures_menus.cpp).
void AddDemoMenusPictures(QPakWriter& pak, uint8_t flags);
void AddDemoSocialPictures(QPakWriter& pak, uint8_t flags);
// The book's text and reader buttons, the taming and cart sprites and the pictures of
// the book and catalog items (demo_books.cpp).
void AddDemoBookAndSearchFiles(QPakWriter& pak, uint8_t flags);
// The world map's pictures and the emotion sprite (demo_pictures_world.cpp).
void AddDemoWorldPictures(QPakWriter& pak, uint8_t flags);
// The auction and party booking windows' pictures and the booking alarm (demo_pictures_market.cpp).
void AddDemoMarketPictures(QPakWriter& pak, uint8_t flags);

// The services a demo configuration can name: the demo's own logs in with the launcher's
// token, as a player started from the game's launcher does; the other sends the user id
// and password and draws the tiled login background.
enum class DemoService { TokenLogin = 18, PlainLogin = 1 };

// The demo's configuration: one connection to a server on this machine, at the demo
// server's account port.
std::string DemoClientInfoXml(uint16_t port = 6900, DemoService service = DemoService::TokenLogin);

}  // namespace tol::tools
