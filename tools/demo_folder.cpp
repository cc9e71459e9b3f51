#include "tools/demo_folder.h"

#include "platform/gfx/gfx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/os/registry.h"
#include "platform/text/code_page.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_effects.h"
#include "tools/demo_flat_pictures.h"
#include "tools/demo_labels.h"
#include "tools/format_writer.h"
#include "tools/option_scripts.h"
#include "tools/map_writer.h"
#include "tools/qpak_writer.h"
#include "tools/session_tables.h"
#include "tools/sprite_writer.h"
#include "tools/wave_writer.h"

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

std::string DemoClientInfoXml(uint16_t port, DemoService service) {
    // The connection's language type is the service the client takes.
    const bool token = service == DemoService::TokenLogin;
    return "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n"
           "<clientinfo>\r\n"
           "\t<servicetype>" +
           std::string(token ? "france" : "america") +
           "</servicetype>\r\n"
           "\t<servertype>primary</servertype>\r\n"
           "\t<extendedslot></extendedslot>\r\n"
           "\t<connection>\r\n"
           "\t\t<display>Demo</display>\r\n"
           "\t\t<desc>A server on this machine</desc>\r\n"
           "\t\t<balloon>Local demo server</balloon>\r\n"
           "\t\t<address>127.0.0.1</address>\r\n"
           "\t\t<port>" +
           std::to_string(port) +
           "</port>\r\n"
           "\t\t<version>1</version>\r\n"
           "\t\t<langtype>" +
           std::to_string(static_cast<int>(service)) +
           "</langtype>\r\n"
           "\t\t<registrationweb>http://127.0.0.1/</registrationweb>\r\n"
           "\t\t<aid>\r\n"
           "\t\t\t<admin>2000000</admin>\r\n"
           "\t\t</aid>\r\n"
           "\t</connection>\r\n"
           "</clientinfo>\r\n";
}

namespace {

// The archive's entry names below the UI folder (kDemoUiFolder), in code page 949 as
// the game stores them.
constexpr const char* kTileSets[2] = {"T_\xB9\xE8\xB0\xE6%d-%d.bmp",
                                      "T2_\xB9\xE8\xB0\xE6%d-%d.bmp"};           // T_배경, T2_배경
constexpr const char kTapeFormat[] = "T_\xC5\xD7\xC0\xD4%d.tga";                 // T_테입%d
constexpr const char kMarkPicture[] = "T_\xB6\xF3\xC7\xEE\xBC\xBA\xC0\xCE.tga";  // T_라헨성인
constexpr const char kRatingPicture[] = "T_GameGrade.tga";
constexpr const char kTitleFormat[] = "T_R%d.tga";
// The login mode's wallpaper between its screens; the demo's is a flat picture of ours.
constexpr const char kWallpaperPicture[] = "bgi_temp.bmp";

std::string Named(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return std::string(kDemoUiFolder) + name;
}

ArgbImage Flat(int size, uint32_t colour) {
    return ArgbImage{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size, colour)};
}

// Transparent inside an opaque border.
ArgbImage Framed(uint32_t colour) {
    // The transparent pixels keep the colour, so a filtered border does not darken.
    ArgbImage image = Flat(kDemoPieceSize, colour & 0x00FFFFFFu);
    for (int y = 0; y < kDemoPieceSize; ++y)
        for (int x = 0; x < kDemoPieceSize; ++x) {
            const int edge = std::min({x, y, kDemoPieceSize - 1 - x, kDemoPieceSize - 1 - y});
            if (edge < kDemoPieceBorder) image.pixels[static_cast<size_t>(y) * kDemoPieceSize + x] = colour;
        }
    return image;
}

// The actors' pictures are masks of a few cells, each this many pixels wide and high.
constexpr int kDemoActorScale = 5;

Rgb RgbOf(uint32_t argb) {
    return Rgb{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb)};
}

// Where a demo sprite's picture lies from the point it is drawn at: its top left there
// (cursors, marks), or standing on it, centred (the actors on the map).
enum class SpriteAnchor { TopLeft, Standing };

// A sprite of one palette image drawn by every motion of its actions; a pixel is
// transparent where the mask has a blank, and each mask cell is scale x scale pixels.
// lift: how far above the point a standing picture's bottom is, in mask cells (a head
// over its body). clips: how many clips each motion has, all the same picture (a head
// is drawn from its second clip).
void AddDemoSprite(std::vector<std::pair<std::string, std::vector<uint8_t>>>& files, const std::string& stem,
                   int actions, int motions, const std::vector<std::string>& mask, Rgb colour, int scale = 1,
                   SpriteAnchor anchor = SpriteAnchor::TopLeft, int lift = 0, int clips = 1) {
    const auto width = static_cast<uint16_t>(mask.empty() ? 0 : mask[0].size() * scale);
    const auto height = static_cast<uint16_t>(mask.size() * scale);
    SprFile spr;
    SprPalImage image{width, height, {}, std::nullopt};
    for (const std::string& row : mask)
        for (int dy = 0; dy < scale; ++dy)
            for (char c : row) image.pixels.insert(image.pixels.end(), static_cast<size_t>(scale), c == ' ' ? 0 : 1);
    spr.palImages.push_back(image);
    spr.palette = {{255, 0, 255}, colour};
    ActFile act;
    for (int a = 0; a < actions; ++a) {
        ActAction action;
        for (int m = 0; m < motions; ++m) {
            // The file keeps the offset of the picture's centre.
            ActClip clip;
            if (anchor == SpriteAnchor::TopLeft) {
                clip.clip.x = width / 2;
                clip.clip.y = height / 2;
            } else {
                clip.clip.x = 0;
                clip.clip.y = -(height / 2) - lift * scale;
            }
            clip.width = width;
            clip.height = height;
            action.motions.push_back({});
            action.motions.back().clips.assign(static_cast<size_t>(clips), clip);
        }
        act.actions.push_back(action);
    }
    files.emplace_back("data\\sprite\\" + stem + ".act", WriteAct(act));
    files.emplace_back("data\\sprite\\" + stem + ".spr", WriteSpr(spr));
}

// The login windows' pictures, drawn by this project: flat boxes in the sizes the
// windows lay their controls over. Buttons come in their three states (plain, under
// the pointer, pressed), each a shade lighter.
constexpr DemoFlatPicture kDemoWindowPictures[] = {
    {"win_msgbox.bmp", 280, 120, kDemoSelectCharWindowColour},
};
constexpr DemoLabel kDemoButtons[] = {
    {"login_interface\\btn_change_name", "Rename"},
    {"btn_ok", "OK"},
    {"btn_cancel", "Cancel"},
    {"login_interface\\btn_exit", "Exit"},
    {"btn_make", "Make"},
    {"btn_del", "Delete"},
    {"btn_back", "Back"},
    {"btn_next", "Next"},
    {"btn_connect", "Enter"},
    {"btn_close", "Close"},
    {"btn_request", "Ask"},
    {"btn_change_name", "Rename"},
    {"btn_charge", "Time"},
    {"btn_intro", "Intro"},
    {"btn_del_res", "Delete"},
    {"btn_cancel_res", "Keep"},
    {"btn_buy", "Buy"},
    {"btn_feed", "Feed"},
    {"btn_rewrite", "Rewrite"},
    {"btn_skill", "Skill"},
    {"btn_exchange", "Trade"},
    {"btn_fired", "Dismiss"},
    {"btn_sell", "Sell"},
    {"btn_sort", "Sort"},
    {"btn_view", "View"},
    {"btn_ok_dis", "OK"},
    {"btn_exchange_dis", "Trade"},
};
// The game mode's basic interface pictures, in their three button states where they
// have them.
constexpr const char* kDemoGameButtons[] = {
    "basic_interface\\battle_option",
    "basic_interface\\battle_option2",
    "basic_interface\\stickoff",
    "basic_interface\\wnd_mini",
};
constexpr const char* kDemoGamePictures[] = {
    "basic_interface\\dialog_btn0.bmp",
    "basic_interface\\dialog_btn1.bmp",
    "basic_interface\\dialog_btn2.bmp",
    "basic_interface\\sys_base_off.bmp",
    "basic_interface\\sys_base_on.bmp",
    "basic_interface\\sys_mini_off.bmp",
    "basic_interface\\sys_mini_on.bmp",
    "basic_interface\\viewon.bmp",
    "basic_interface\\viewoff.bmp",
    // The chat window's input row and its icons.
    "basic_interface\\dialog_mid.bmp",
    "basic_interface\\dialog_bg.bmp",
    "basic_interface\\chatmode_on.bmp",
    "basic_interface\\chatmode_off.bmp",
    "basic_interface\\lock_dragwnd.bmp",
    "basic_interface\\unlock_dragwnd.bmp",
    // The cash shop's call button and page buttons, the dialogs' scroll
    // arrows and the system boxes' lower corners.
    "basic_interface\\pl_cashshop.bmp",
    "basic_interface\\pl_firstpage.bmp",
    "basic_interface\\pl_prevpage.bmp",
    "basic_interface\\pl_nextpage.bmp",
    "basic_interface\\pl_lastpage.bmp",
    "basic_interface\\dialscr_up.bmp",
    "basic_interface\\dialscr_down.bmp",
    // The narrow arrows of the mail boxes' scroll bars.
    "basic_interface\\dialscr_up1.bmp",
    "basic_interface\\dialscr_down1.bmp",
    "sysboxs_ld.bmp",
    "sysboxs_rd.bmp",
    // The combo boxes' corners (the party booking list's search choices).
    "basic_interface\\sysboxs_lu.bmp",
    "basic_interface\\sysboxs_ld.bmp",
    "basic_interface\\sysboxs_ru.bmp",
    "basic_interface\\sysboxs_rd.bmp",
};
// The cash shop's category tabs ("신규", "인기", ...), each plain ("b") and chosen ("a").
constexpr DemoLabel kDemoCashShopTabs[] = {
    {"basic_interface\\\xBD\xC5\xB1\xD4", "New"},
    {"basic_interface\\\xC0\xCE\xB1\xE2", "Popular"},
    {"basic_interface\\\xC7\xD1\xC1\xA4", "Limited"},
    {"basic_interface\\\xC0\xD3\xB4\xEB\xC0\xE5\xBA\xF1", "Rental"},
    {"basic_interface\\\xBF\xB5\xB1\xB8\xC0\xE5\xBA\xF1", "Gear"},
    {"basic_interface\\\xB9\xF6\xC7\xC1", "Buffs"},
    {"basic_interface\\\xC8\xB8\xBA\xB9", "Healing"},
    {"basic_interface\\\xB1\xE2\xC5\xB8", "Other"},
};
// The basic information window's background, its title bar and the HP/SP gauges
// (blue, red below a quarter) over their backgrounds.
constexpr DemoFlatPicture kDemoBasicInfoPictures[] = {
    {"basic_interface\\basewin_bg2.bmp", 220, 134, 0xFF3A4660u},
    {"basic_interface\\titlebar_left.bmp", 8, 17, 0xFF2A3650u},
    {"basic_interface\\titlebar_mid.bmp", 8, 17, 0xFF2A3650u},
    {"basic_interface\\titlebar_right.bmp", 8, 17, 0xFF2A3650u},
    {"basic_interface\\gze_bg.bmp", 85, 9, 0xFF202020u},
    {"basic_interface\\gze_bg1.bmp", 85, 9, 0xFF202020u},
    {"basic_interface\\gzeblue_left.bmp", 2, 9, 0xFF3060E0u},
    {"basic_interface\\gzeblue_mid.bmp", 2, 9, 0xFF3060E0u},
    {"basic_interface\\gzeblue_right.bmp", 2, 9, 0xFF3060E0u},
    {"basic_interface\\gzered_left.bmp", 2, 9, 0xFFE03030u},
    {"basic_interface\\gzered_mid.bmp", 2, 9, 0xFFE03030u},
    {"basic_interface\\gzered_right.bmp", 2, 9, 0xFFE03030u},
};
constexpr const char* kDemoButtonBars[] = {"basic_interface\\btnbar_left", "basic_interface\\btnbar_mid",
                                           "basic_interface\\btnbar_right"};

ArgbImage FlatRect(int width, int height, uint32_t colour) {
    return ArgbImage{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)};
}

// A colour chart: the box colour in the first eight columns, the ink of outlines and
// texts in the others.
ArgbImage ColorChart(uint32_t box, uint32_t ink) {
    constexpr int kColumns = 32, kRows = 8;
    ArgbImage chart = FlatRect(kColumns, kRows, box);
    for (int y = 0; y < kRows; ++y)
        for (int x = 8; x < kColumns; ++x) chart.pixels[static_cast<size_t>(y) * kColumns + x] = ink;
    return chart;
}

// The basic look's chart: light boxes, dark outlines and texts.
ArgbImage DemoColorChip() { return ColorChart(kDemoPanelColour, 0xFF283048u); }

// A skin beside the basic look, to pick in the graphics options: warm boxes and dark
// brown outlines in its colour chart, and a title bar of its own.
bool WriteDemoSkin(const fs::path& folder) {
    const fs::path skin = folder / "skin" / "Dusk";
    std::error_code ec;
    fs::create_directories(skin / "basic_interface", ec);
    if (ec) return false;
    if (!WriteHostFile((skin / "colorchip.bmp").string(), WriteBmp24(ColorChart(0xFFF4E4C8u, 0xFF5A3A20u))))
        return false;
    for (const char* piece : {"titlebar_left.bmp", "titlebar_mid.bmp", "titlebar_right.bmp"})
        if (!WriteHostFile((skin / "basic_interface" / piece).string(), WriteBmp24(FlatRect(8, 17, 0xFFB07840u))))
            return false;
    return true;
}

// The character select's picture names the fields the window writes beside them: the
// character's name, job, level, experience, HP and SP, its six stats, and its map.
ArgbImage DemoSelectCharPicture() {
    ArgbImage picture = FlatRect(576, 358, kDemoSelectCharWindowColour);
    constexpr uint32_t kInk = 0xFFC8D4EEu;
    const char* left[] = {"Name", "Job", "Level", "Exp", "HP", "SP"};
    const char* right[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
    for (int k = 0; k < 6; ++k) {
        DrawLabel(picture, 20, 206 + 16 * k, left[k], 12, kInk);
        DrawLabel(picture, 175, 206 + 16 * k, right[k], 12, kInk);
    }
    DrawLabel(picture, 20, 302, "Map", 12, kInk);
    return picture;
}

// The character select's frame around the chosen slot: a border, and inside it the
// window's colour key, so the character standing in the slot shows through.
ArgbImage DemoSlotFramePicture() {
    constexpr int kWidth = 139, kHeight = 144, kBorder = 3;
    ArgbImage picture = FlatRect(kWidth, kHeight, 0xFFFF00FFu);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (std::min({x, y, kWidth - 1 - x, kHeight - 1 - y}) < kBorder)
                picture.pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF8CA0CCu;
    return picture;
}

// A login window's picture: its body with the title bar that names it.
ArgbImage DemoTitledPicture(int width, int height, const std::string& title) {
    ArgbImage picture = FlatRect(width, height, kDemoSelectCharWindowColour);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < width; ++x) picture.pixels[static_cast<size_t>(y) * width + x] = 0xFF2A3650u;
    DrawLabel(picture, 8, 2, title, 12, 0xFFE8ECF4u);
    return picture;
}

// The trade window's body below its title bar (560 x 360 of the 560 x 377 window): a
// light ground for the two halves' item rows and zeny sums, parted down the middle,
// with the zeny fields named; the buttons and the screenshot box lie on the dark row
// at the bottom.
ArgbImage DemoTradePicture() {
    constexpr int kWidth = 560, kHeight = 360, kHalf = 280, kBottomRow = 336;
    constexpr uint32_t kGround = 0xFFE4E8F0u, kFrame = 0xFF2A3650u, kInk = 0xFF202840u;
    ArgbImage picture = FlatRect(kWidth, kHeight, kGround);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (x < 3 || x >= kWidth - 3 || (x >= kHalf - 3 && x < kHalf + 1) || y >= kBottomRow)
                picture.pixels[static_cast<size_t>(y) * kWidth + x] = kFrame;
    DrawLabel(picture, 20, 315, "Zeny", 12, kInk);
    DrawLabel(picture, 300, 315, "Zeny", 12, kInk);
    return picture;
}

// The rename window opens over the character select: a light border sets it apart
// from the select window's body of the same colour.
ArgbImage DemoRenamePicture() {
    constexpr int kWidth = 184, kHeight = 105;
    ArgbImage picture = DemoTitledPicture(kWidth, kHeight, "New name");
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (x == 0 || y == kHeight - 1 || x == kWidth - 1)
                picture.pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF8CA0CCu;
    return picture;
}

// The make window's picture names what the window lays over it: the name field, the
// hair buttons and the six stats beside their numbers.
ArgbImage DemoMakeCharPicture() {
    ArgbImage picture = DemoTitledPicture(576, 342, "Make a character");
    constexpr uint32_t kInk = 0xFFC8D4EEu;
    const char* stats[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
    for (int k = 0; k < 6; ++k) DrawLabel(picture, 450, 42 + 16 * k, stats[k], 12, kInk);
    DrawLabel(picture, 20, 246, "Name", 12, kInk);
    DrawLabel(picture, 74, 134, "Hair", 12, kInk);
    DrawLabel(picture, 20, 100, "Colour", 12, kInk);
    return picture;
}

void AddDemoWindowPictures(QPakWriter& pak, uint8_t flags) {
    const std::string ui = kDemoUiFolder;
    pak.Add(ui + "login_interface\\win_service.bmp", WriteBmp24(DemoTitledPicture(280, 120, "Choose a server")), flags);
    pak.Add(ui + "login_interface\\win_login.bmp", WriteBmp24(DemoTitledPicture(280, 120, "Log in")), flags);
    pak.Add(ui + "login_interface\\win_make.bmp", WriteBmp24(DemoMakeCharPicture()), flags);
    pak.Add(ui + "login_interface\\change_name.bmp", WriteBmp24(DemoRenamePicture()), flags);
    // The name field of the make and rename windows, sized by its picture.
    pak.Add(ui + "login_interface\\name-edit.bmp", WriteBmp24(FlatRect(120, 18, 0xFFF0F2F8u)), flags);
    // The make window's stat arrows: the stat's name, lighter under the pointer.
    for (const char* stat : {"str", "agi", "vit", "int", "dex", "luk"}) {
        std::string label = stat;
        for (char& c : label) c = static_cast<char>(c - 'a' + 'A');
        const std::string stem = std::string("login_interface\\arw-") + stat;
        AddLabelledPicture(pak, stem + "0.bmp", 30, 16, kDemoButtonColour, label, flags);
        AddLabelledPicture(pak, stem + "1.bmp", 30, 16, kDemoHoverColour, label, flags);
    }
    pak.Add(ui + "login_interface\\win_select2.bmp", WriteBmp24(DemoSelectCharPicture()), flags);
    pak.Add(ui + "login_interface\\box_select.bmp", WriteBmp24(DemoSlotFramePicture()), flags);
    pak.Add(ui + "basic_interface\\titlebar_fix2.bmp", WriteBmp24(FlatRect(560, 17, 0xFF2A3650u)), flags);
    pak.Add(ui + "basic_interface\\exchange_bg2.bmp", WriteBmp24(DemoTradePicture()), flags);
    AddFlatPictures(pak, kDemoWindowPictures, flags);
    AddFlatPictures(pak, kDemoBasicInfoPictures, flags);
    for (const DemoLabel& b : kDemoButtons) {
        const std::string stem = b.name;
        AddLabelledPicture(pak, stem + ".bmp", 42, 20, kDemoButtonColour, b.label, flags);
        AddLabelledPicture(pak, stem + "_a.bmp", 42, 20, kDemoHoverColour, b.label, flags);
        AddLabelledPicture(pak, stem + "_b.bmp", 42, 20, kDemoPressedColour, b.label, flags);
    }
    for (const char* button : kDemoGameButtons) {
        pak.Add(ui + button + "_a.bmp", WriteBmp24(FlatRect(12, 12, 0xFF8090C0u)), flags);
        pak.Add(ui + button + "_b.bmp", WriteBmp24(FlatRect(12, 12, 0xFF404C80u)), flags);
    }
    for (const char* picture : kDemoGamePictures)
        pak.Add(ui + picture, WriteBmp24(FlatRect(12, 12, 0xFF6070A0u)), flags);
    // The cash shop's ground, the size of the window, so its texts stand on it.
    pak.Add(ui + "basic_interface\\pl_background2.bmp", WriteBmp24(FlatRect(640, 508, 0xFFDCE2ECu)), flags);
    for (const DemoLabel& tab : kDemoCashShopTabs) {
        const std::string stem = tab.name;
        AddLabelledPicture(pak, stem + "b.bmp", 60, 40, kDemoButtonColour, tab.label, flags);
        AddLabelledPicture(pak, stem + "a.bmp", 60, 40, kDemoHoverColour, tab.label, flags);
    }
    for (const char* bar : kDemoButtonBars)
        for (const char* style : {"", "1", "2", "3"})
            pak.Add(ui + bar + style + ".bmp", WriteBmp24(FlatRect(8, 21, 0xFF2A3650u)), flags);
    pak.Add(ui + "colorchip.bmp", WriteBmp24(DemoColorChip()), flags);
    // The loading screens of the map changes: the service's twelve, flat pictures.
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "loading%02d.jpg", i);
        pak.Add(ui + name, WriteExactJpeg(FlatRect(64, 48, 0xFF203050u + static_cast<uint32_t>(i) * 0x00080808u)),
                flags);
    }
    for (const char* arrow : {"scroll1left.bmp", "scroll1right.bmp", "scroll0up.bmp", "scroll0down.bmp"})
        pak.Add(ui + arrow, WriteBmp24(FlatRect(13, 13, 0xFF6070A0u)), flags);
    AddDemoItemsPictures(pak, flags);
    AddDemoStatusPictures(pak, flags);
    AddDemoMenusPictures(pak, flags);
    AddDemoSocialPictures(pak, flags);
    AddDemoBookAndSearchFiles(pak, flags);
    AddDemoWorldPictures(pak, flags);
    AddDemoMarketPictures(pak, flags);
}

// The player characters the character select and the game draw: the novice's body
// and the hair styles, for both sexes ("인간족\몸통\남\초보자_남", "인간족\머리통\여\3_여").
constexpr int kDemoHairStyles = 30;
constexpr int kDemoPlayerActions = 104;  // 13 actions in 8 directions

void AddDemoCharacterSprites(std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    const char* human = "\xC0\xCE\xB0\xA3\xC1\xB7\\";  // 인간족
    const char* sexes[2] = {"\xB3\xB2", "\xBF\xA9"};   // 남, 여
    for (const char* sex : sexes) {
        const std::string body = std::string(human) + "\xB8\xF6\xC5\xEB\\" + sex + "\\\xC3\xCA\xBA\xB8\xC0\xDA_" + sex;
        AddDemoSprite(files, body, kDemoPlayerActions, 1,
                      {" XX ", " XX ", "XXXX", "XXXX", "XXXX", " XX ", " XX ", " XX ", "X  X", "X  X"}, {80, 120, 200},
                      kDemoActorScale, SpriteAnchor::Standing);
        // The hair over the body's top two rows.
        for (int hair = 1; hair <= kDemoHairStyles; ++hair)
            AddDemoSprite(
                files,
                std::string(human) + "\xB8\xD3\xB8\xAE\xC5\xEB\\" + sex + "\\" + std::to_string(hair) + "_" + sex,
                kDemoPlayerActions, 1, {" XX ", "XXXX", "XXXX"}, {200, 160, 60}, kDemoActorScale,
                SpriteAnchor::Standing, 8, 2);
    }
}

// The hair colours: "palette\머리\머리<style>_<sex>_<colour>.pal", one hue per colour.
constexpr int kDemoHairColours = 8;

void AddDemoHairPalettes(std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    const char* sexes[2] = {"\xB3\xB2", "\xBF\xA9"};  // 남, 여
    const std::string head = "\xB8\xD3\xB8\xAE";      // 머리
    for (const char* sex : sexes)
        for (int style = 1; style <= kDemoHairStyles; ++style)
            for (int colour = 1; colour <= kDemoHairColours; ++colour) {
                std::vector<Rgb> palette(256, Rgb{255, 0, 255});
                // Warm hues, apart from the body's blue.
                palette[1] = Rgb{static_cast<uint8_t>(255 - 10 * colour), static_cast<uint8_t>(60 + 20 * colour), 40};
                files.emplace_back("data\\palette\\" + head + "\\" + head + std::to_string(style) + "_" + sex + "_" +
                                       std::to_string(colour) + ".pal",
                                   WritePalette(palette));
            }
}

}  // namespace

uint32_t DemoLoginTileColour(int set, int row, int column) {
    // Channels far apart in every step, none of them magenta (the colour key).
    const uint32_t red = 0x20 + 0x40 * static_cast<uint32_t>(column - 1);
    const uint32_t green = 0x30 + 0x60 * static_cast<uint32_t>(row - 1);
    const uint32_t blue = set == 2 ? 0xC0 : 0x40;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// A disc of light on black, which the effect layers draw as transparent.
ArgbImage GlowDisc(int size) {
    ArgbImage image{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size, 0xFF000000u)};
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d >= 1) continue;
            const auto v = static_cast<uint32_t>(255 * (1 - d * d));
            image.pixels[static_cast<size_t>(y) * size + x] = 0xFF000000u | v << 16 | v << 8 | v;
        }
    return image;
}

// The ground target the effect primitives paint on the cells around them: two rings and
// a cross, white on black (black draws nothing under additive blending).
ArgbImage TargetRings(int size) {
    ArgbImage image{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size, 0xFF000000u)};
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            const bool ring = (d > 0.85f && d < 0.95f) || (d > 0.45f && d < 0.55f);
            const bool cross = (std::fabs(dx) < 1.0f || std::fabs(dy) < 1.0f) && d < 0.95f;
            if (ring || cross) image.pixels[static_cast<size_t>(y) * size + x] = 0xFFFFFFFFu;
        }
    return image;
}

// A ring wall's band: the colour fading out toward the top edge (v = 0), full at the foot.
ArgbImage WallBand(int width, int height, uint32_t rgb) {
    ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
    for (int y = 0; y < height; ++y) {
        const auto alpha = static_cast<uint32_t>(255 * y / (height - 1));
        for (int x = 0; x < width; ++x) image.pixels[static_cast<size_t>(y) * width + x] = alpha << 24 | rgb;
    }
    return image;
}

// The effect animations the demo's events play (the angel of a level up, the job
// level up): layer 0 (stepped, never drawn) and a glow that grows, turns and fades over
// 40 frames, in a colour of its own.
std::vector<uint8_t> DemoGlowStr(float red, float green, float blue) {
    StrKeyFrame base;
    base.pos[0] = 320, base.pos[1] = 240;
    base.uv[2] = 1, base.uv[3] = 1;
    const float corners[8] = {-24, 24, 24, -24, -24, -24, 24, 24};
    std::copy(std::begin(corners), std::end(corners), base.xy);
    base.color[0] = red, base.color[1] = green, base.color[2] = blue, base.color[3] = 220;
    base.srcalpha = 5, base.destalpha = 2;
    StrKeyFrame grow;
    grow.type = 1;
    const float step[8] = {-1.5f, 1.5f, 1.5f, -1.5f, -1.5f, -1.5f, 1.5f, 1.5f};
    std::copy(std::begin(step), std::end(step), grow.xy);
    grow.angle = 8;
    grow.color[3] = -5;
    StrKeyFrame last = base;
    last.frame = 40;
    last.color[3] = 0;
    StrFileLayer hidden;
    hidden.textures = {"demo_glow.bmp"};
    hidden.keys = {base};
    StrFileLayer glow = hidden;
    glow.keys = {base, grow, last};
    StrFile str;
    str.layers = {hidden, glow};
    return WriteStr(str);
}

std::vector<uint8_t> DemoArchive() {
    QPakWriter pak;
    constexpr uint8_t kCompressed = 0x01;
    for (int set = 1; set <= 2; ++set)
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 4; ++column)
                pak.Add(Named(kTileSets[set - 1], row, column),
                        WriteBmp24(Flat(kDemoTileSize, DemoLoginTileColour(set, row, column))), kCompressed);
    for (int k = 1; k <= 4; ++k) {
        pak.Add(Named(kTapeFormat, k), WriteTga(Framed(kDemoTapeColour), 2, 32), kCompressed);
        pak.Add(Named(kTitleFormat, k), WriteTga(Framed(0xFFFFD700u), 2, 32), kCompressed);
    }
    pak.Add(std::string(kDemoUiFolder) + kMarkPicture, WriteTga(Framed(0xFFC00000u), 2, 32), kCompressed);
    pak.Add(std::string(kDemoUiFolder) + kRatingPicture, WriteTga(Framed(0xFF00A0FFu), 2, 32), kCompressed);
    pak.Add(std::string(kDemoUiFolder) + kWallpaperPicture, WriteBmp24(Flat(kDemoTileSize, 0xFF102040u)), kCompressed);
    // The logo the screenshots carry in their corner.
    pak.Add("data\\texture\\scr_logo.bmp", WriteBmp24(FlatRect(96, 24, 0xFF3A4A6Au)), kCompressed);
    AddDemoWindowPictures(pak, kCompressed);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> sprites;
    AddDemoCharacterSprites(sprites);
    AddDemoHairPalettes(sprites);
    for (const auto& [name, bytes] : sprites) pak.Add(name, bytes, kCompressed);
    // The map's NPCs ("npc\\초보자", "npc\\상인"), its monsters ("몬스터\\초보자") and the
    // dropped potion ("아이템\\red_potion") and the shop's orange one.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> actors;
    const std::vector<std::string> figure = {" XX ", "XXXX", "XXXX", " XX ", "X  X"};
    for (const char* stem : {"npc\\\xC3\xCA\xBA\xB8\xC0\xDA", "npc\\\xBB\xF3\xC0\xCE"})
        AddDemoSprite(actors, stem, kDemoPlayerActions, 1, figure, RgbOf(kDemoNpcColour), kDemoActorScale,
                      SpriteAnchor::Standing);
    AddDemoSprite(actors, "\xB8\xF3\xBD\xBA\xC5\xCD\\\xC3\xCA\xBA\xB8\xC0\xDA", kDemoPlayerActions, 1, figure,
                  RgbOf(kDemoMonsterColour), kDemoActorScale, SpriteAnchor::Standing);
    // The monster and pet cards name their pictures by the job names of the demo's
    // script ("몬스터\\PORING", "몬스터\\DROPS"), not by the map's sprite names.
    for (const char* job : {"PORING", "DROPS"})
        AddDemoSprite(actors, std::string("\xB8\xF3\xBD\xBA\xC5\xCD\\") + job, kDemoPlayerActions, 1, figure,
                      RgbOf(kDemoMonsterColour), kDemoActorScale, SpriteAnchor::Standing);
    AddDemoSprite(actors, "\xBE\xC6\xC0\xCC\xC5\xDB\\red_potion", 1, 1, {" X ", "XXX", "XXX"}, {220, 40, 40},
                  kDemoActorScale, SpriteAnchor::Standing);
    // The shop's orange potion, shown under the pointer while it is dragged.
    AddDemoSprite(actors, "\xBE\xC6\xC0\xCC\xC5\xDB\\orange_potion", 1, 1, {" X ", "XXX", "XXX"}, {240, 160, 32},
                  kDemoActorScale, SpriteAnchor::Standing);
    // The skill, shown under the pointer while it is dragged out of the skill window.
    AddDemoSprite(actors, "\xBE\xC6\xC0\xCC\xC5\xDB\\kn_brandishspear", 1, 1, {"X  ", " X ", "  X"}, {208, 176, 80},
                  kDemoActorScale, SpriteAnchor::Standing);
    // The demo's other items, shown on the ground, under the pointer while dragged and
    // as what the alchemist's conversion makes.
    const struct {
        const char* stem;
        Rgb colour;
    } otherItems[] = {{"knife", {200, 200, 210}},    {"guard", {150, 110, 70}},   {"card", {240, 230, 200}},
                      {"book", {120, 80, 160}},      {"catalog", {90, 160, 200}}, {"flame_heart", {160, 208, 64}},
                      {"magnifier", {230, 210, 120}}};
    for (const auto& item : otherItems)
        AddDemoSprite(actors, std::string("\xBE\xC6\xC0\xCC\xC5\xDB\\") + item.stem, 1, 1, {" X ", "XXX", " X "},
                      item.colour, kDemoActorScale, SpriteAnchor::Standing);
    // The player's homunculus ("homun\\초보자") and the map's torch ("이펙트\\torch_01").
    AddDemoSprite(actors, "homun\\\xC3\xCA\xBA\xB8\xC0\xDA", kDemoPlayerActions, 1, {" XX ", "XXXX", " XX "},
                  {120, 200, 255}, kDemoActorScale, SpriteAnchor::Standing);
    AddDemoSprite(actors, "\xC0\xCC\xC6\xD1\xC6\xAE\\torch_01", 1, 4, {" X ", "XXX", " X ", " X "}, {255, 170, 60},
                  kDemoActorScale, SpriteAnchor::Standing);
    AddDemoSprite(actors, "\xC0\xCC\xC6\xD1\xC6\xAE\\particle1", 1, 4, {"X X", " X ", "X X"}, {255, 240, 200},
                  kDemoActorScale, SpriteAnchor::Standing);
    for (const auto& [name, bytes] : actors) pak.Add(name, bytes, kCompressed);
    // The novice's layer order (body under head), for both sexes.
    ImfFile imf;
    for (int layer = 0; layer < 2; ++layer)
        imf.layers.push_back(
            ImfLayer{std::vector<std::vector<ImfMotion>>(kDemoPlayerActions, {ImfMotion{layer, 0, 0}}), {}, {}});
    for (const char* sex : {"\xB3\xB2", "\xBF\xA9"})
        pak.Add(std::string("data\\imf\\\xC3\xCA\xBA\xB8\xC0\xDA_") + sex + ".imf", WriteImf(imf), kCompressed);
    for (const char* sound : {"data\\wav\\demo.wav", "data\\wav\\levelup.wav"})
        pak.Add(sound, WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 660.0, 0.05, 600)), kCompressed);
    // The blows of a fight: the bare hand's four, the knife's, a skill's four on a
    // monster and a novice's when a monster hits.
    for (const char* sound : {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav", "_hit_sword.wav",
                              "_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav", "_enemy_hit_normal3.wav",
                              "_enemy_hit_normal4.wav", "player_clothes.wav"})
        pak.Add(std::string("data\\wav\\") + sound, WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 220.0, 0.04, 500)),
                kCompressed);
    // The login windows' button sound ("버튼소리.wav"): a short quiet click.
    pak.Add("data\\wav\\\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav",
            WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 880.0, 0.03, 800)), kCompressed);
    for (const auto& [name, bytes] : DemoMapFiles()) pak.Add(name, bytes, kCompressed);
    pak.Add("data\\texture\\effect\\demo_glow.bmp", WriteBmp24(GlowDisc(32)), kCompressed);
    // The textures the primitive kinds and their scripts name: glows for the motes, orbs
    // and sparks, wall bands for the rings (a black one for the dark preset).
    for (const char* name : {"freezing_circle.bmp", "ghost.bmp", "freeze_a_small.bmp", "thunder_center.bmp"})
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteBmp24(GlowDisc(32)), kCompressed);
    for (const char* name : {"whitelight.tga", "waterp1.tga"})
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteTga(GlowDisc(32), 2, 32), kCompressed);
    pak.Add("data\\texture\\effect\\ring_white.tga", WriteTga(WallBand(64, 32, 0xFFFFFF), 2, 32), kCompressed);
    pak.Add("data\\texture\\effect\\ring_black.tga", WriteTga(WallBand(64, 32, 0x303030), 2, 32), kCompressed);
    // The lightning spokes, square helix, light pillars, pulsing rings and sticks: their
    // wall bands, bubble frames, flipbook frames and glows, and the sounds of their scripts.
    pak.Add("data\\texture\\effect\\ring_red.tga", WriteTga(WallBand(64, 32, 0xFF6060), 2, 32), kCompressed);
    pak.Add("data\\texture\\effect\\ring_blue.tga", WriteTga(WallBand(64, 32, 0x6060FF), 2, 32), kCompressed);
    pak.Add("data\\texture\\effect\\storm2.tga", WriteTga(WallBand(64, 32, 0xC0E0FF), 2, 32), kCompressed);
    pak.Add("data\\texture\\effect\\elec1.tga", WriteTga(WallBand(32, 16, 0xC0C0FF), 2, 32), kCompressed);
    for (int n = 1; n <= 27; ++n) {
        char name[48];
        std::snprintf(name, sizeof name, "data\\texture\\effect\\W_bubble%02d.tga", n);
        pak.Add(name, WriteTga(WallBand(64, 32, 0x80C0FF), 2, 32), kCompressed);
    }
    for (const char* name :
         {"white01.bmp", "freezing_stick.bmp", "lord_stick_a.bmp", "lord_stick_b.bmp", "lord_stick_c.bmp",
          "lord_stick_e.bmp", "lord_stick_f.bmp", "lord_stick_g.bmp", "lord_stick_h.bmp", "lord_blast_stick_new.bmp"})
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteBmp24(GlowDisc(32)), kCompressed);
    for (const char* sound :
         {"INFRAREDSCAN.wav", "EF_BeginSpell.wav", "wizard_meteo.wav", "hunter_blastmine.wav", "wl_tetravortex.wav"})
        pak.Add(std::string("data\\wav\\effect\\") + sound,
                WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 520.0, 0.06, 600)), kCompressed);
    for (int n = 1; n <= 3; ++n)
        pak.Add("data\\wav\\effect\\EF_Coin" + std::to_string(n) + ".wav",
                WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 1200.0 + 200.0 * n, 0.04, 700)), kCompressed);
    pak.Add("data\\texture\\effect\\magic_target.tga", WriteTga(TargetRings(64), 2, 24), kCompressed);
    pak.Add("data\\texture\\effect\\alpha_down.tga", WriteTga(GlowDisc(32), 2, 32), kCompressed);
    pak.Add("data\\wav\\_heal_effect.wav", WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 990.0, 0.08, 600)),
            kCompressed);
    pak.Add("data\\texture\\effect\\angel.str", DemoGlowStr(255, 230, 150), kCompressed);
    pak.Add("data\\texture\\effect\\JobLvUP.str", DemoGlowStr(150, 200, 255), kCompressed);
    pak.Add("data\\texture\\effect\\safetywall.str", DemoGlowStr(200, 255, 220), kCompressed);
    // The tall rings, columns, waterfalls and glow rings of the weather and thrown-object
    // scripts: coloured wall bands for the rings and the falling water, glows for the rest.
    for (const auto& [name, rgb] : {std::pair{"ring_blue.tga", 0x60A0FFu}, std::pair{"ring_red.tga", 0xFF5040u},
                                    std::pair{"ring_yellow.tga", 0xFFE060u}, std::pair{"magic_green.tga", 0x60FF80u},
                                    std::pair{"magic_blue.tga", 0x6080FFu}, std::pair{"waterfall11.tga", 0x80C0FFu},
                                    std::pair{"waterfall12.tga", 0x90D0FFu}, std::pair{"waterfall13.tga", 0xA0E0FFu},
                                    std::pair{"waterfall31.tga", 0x80C0FFu}, std::pair{"waterfall32.tga", 0x90D0FFu},
                                    std::pair{"waterfall33.tga", 0xA0E0FFu}})
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteTga(WallBand(64, 32, rgb), 2, 32), kCompressed);
    for (const char* name : {"alpha_center.tga", "alpha_upper.tga", "cloud11.tga", "pok1.tga", "pok2.tga", "pok3.tga"})
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteTga(GlowDisc(32), 2, 32), kCompressed);
    for (const char* name : {"white02.bmp", "pikapika2.bmp", "shield_boomerang.bmp", "cross_old.bmp"})
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteBmp24(GlowDisc(32)), kCompressed);
    // The ghost, summon and spread sprites, the glow-and-core quads and the radial bursts:
    // their textures, their monsters and effect sprites, and the sounds of the stone rain
    // and the streaks.
    for (const char* name : {"melody_a.bmp", "melody_b.bmp", "stone_part.bmp", "shockwave_c.bmp", "cir0002.bmp",
                             "\xB9\xF8\xB0\xB3"
                             "1.bmp"})  // "번개1.bmp"
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteBmp24(GlowDisc(32)), kCompressed);
    for (const char* name : {"line3.tga", "ef_epitree.tga"})
        pak.Add(std::string("data\\texture\\effect\\") + name, WriteTga(GlowDisc(32), 2, 32), kCompressed);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> summoned;
    for (const char* stem : {"mavka", "geographer", "\xBF\xF6\xB1\xD7", "violy", "succubus", "mineral", "ktullanux",
                             "garm", "miyabi_ningyo", "garden_keeper", "ifrit", "ginseng_bullet", "nepenthes2_bullet",
                             "imp"})  // the third: "워그"
        AddDemoSprite(summoned, std::string("\xB8\xF3\xBD\xBA\xC5\xCD\\") + stem, 64, 2, figure,
                      RgbOf(kDemoMonsterColour), kDemoActorScale, SpriteAnchor::Standing);
    for (const char* stem : {"charEffect", "m_ef03", "m_ef05", "fireball", "particle2"})
        AddDemoSprite(summoned, std::string("\xC0\xCC\xC6\xD1\xC6\xAE\\") + stem, 8, 4, {"X X", " X ", "X X"},
                      {200, 220, 255}, kDemoActorScale, SpriteAnchor::Standing);
    // The sprites the primitive kinds' launching scripts name.
    for (const char* stem : {"ef_snow", "sakura01", "waterball",
                             "\xB1\xEA\xC5\xD0"
                             "1",  // "깃털1"
                             "\xB1\xEA\xC5\xD0"
                             "2",                                                         // "깃털2"
                             "\xB5\xA5\xB8\xF3\xBD\xBA\xC6\xAE\xB7\xB9\xC0\xCC\xBC\xC7",  // "데몬스트레이션"
                             "\xC0\xAF\xB7\xC9",                                          // "유령"
                             "\xC3\xB5\xBB\xE7",                                          // "천사"
                             "\xC3\xB5\xBB\xE7\xB3\xAF\xB0\xB3",                          // "천사날개"
                             "\xC4\xA7\xC5\xF5\xB0\xE6_"})                                // "침투경_"
        AddDemoSprite(summoned, std::string("\xC0\xCC\xC6\xD1\xC6\xAE\\") + stem, 8, 4, {"X X", " X ", "X X"},
                      {220, 230, 255}, kDemoActorScale, SpriteAnchor::Standing);
    // The rank font (ten digits and the slash), drawn at the screen's lower right.
    AddDemoSprite(summoned, "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont", 11, 1, {"XXX", "X X", "X X", "X X", "XXX"},
                  {255, 220, 120}, 3);  // "이팩트\RankFont"
    for (const auto& [name, bytes] : summoned) pak.Add(name, bytes, kCompressed);
    // The sounds of the Basilica and the Lullaby ground skills and of the special notice.
    for (const auto& [sound, hz] :
         {std::pair{"\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav", 600.0},                  // "바실리카.wav"
          std::pair{"\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.wav", 660.0},  // "안식의자장가.wav"
          std::pair{"T_\xC7\xC7\xB8\xB5.wav", 720.0}})                               // "T_피링.wav"
        pak.Add(std::string("data\\wav\\effect\\") + sound,
                WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, hz, 0.08, 600)), kCompressed);
    pak.Add("data\\wav\\effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav",  // "매직 크래쉬.wav"
            WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 330.0, 0.08, 600)), kCompressed);
    for (const char* sound : {"LG_EXEEDBREAK.wav", "LG_BANDING.wav", "LG_INSPIRATION.wav"})
        pak.Add(std::string("data\\wav\\effect\\") + sound,
                WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 520.0, 0.08, 600)), kCompressed);
    AddDemoEffectFiles(pak, kCompressed);
    return pak.Build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoSessionFiles() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const auto& [name, text] : DemoSessionTables())
        files.emplace_back("data\\" + name, std::vector<uint8_t>(text.begin(), text.end()));
    // The sprites every mode keeps loaded: the mouse cursor (one action per cursor
    // kind), the shadow and the damage numbers, drawn by this project.
    AddDemoSprite(files, "cursors", 13, 1, {"X     ", "XX    ", "XXX   ", "XXXX  ", "XXXXX ", "XX    ", "X     "},
                  {255, 255, 255});
    AddDemoSprite(files, "shadow", 1, 1, {" XXXX ", "XXXXXX", " XXXX "}, {0, 0, 0});
    AddDemoSprite(files, "\300\314\306\321\306\256\\\274\375\300\332", 1, 10, {"XXX", "X X", "XXX"},
                  {255, 255, 0});  // 이팩트\숫자
    return files;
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
    if (!WriteHostFile((fs::path(folder) / "data.qxf").string(), DemoArchive())) return false;
    // The session's files are loose beside the archive: the options the client saves
    // at exit go beside its scripts and must not be shadowed by an archive entry.
    for (const auto& [name, bytes] : DemoSessionFiles()) {
        std::string rel = text::ToUtf8(name, 949);
        std::replace(rel.begin(), rel.end(), '\\', '/');
        const fs::path path = fs::path(folder) / rel;
        fs::create_directories(path.parent_path(), ec);
        if (ec || !WriteHostFile(path.string(), bytes)) return false;
    }
    if (!WriteDataScripts(folder, DemoSessionScripts())) return false;
    if (!WriteDemoSkin(folder)) return false;
    // The homunculus's AI script, which the client runs from its working folder: the demo
    // homunculus keeps to its owner.
    fs::create_directories(fs::path(folder) / "AI", ec);
    if (ec) return false;
    {
        std::ofstream ai(fs::path(folder) / "AI" / "AI.lua", std::ios::binary | std::ios::trunc);
        ai << "function AI(myid)\n    MoveToOwner(myid)\nend\n";
        if (!ai) return false;
    }
    if (!settingsProgram.empty()) {
        fs::path setup = fs::path(folder) / "Setup.exe";
        fs::copy_file(settingsProgram, setup, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
        fs::permissions(setup,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        ec);
        if (ec) return false;
    }
    return true;
}

}  // namespace tol::tools
