// The demo folder's pictures of the game's menus, bars and notices: the escape and
// quit menus' buttons, the basic window's button strip, the hot-key editor's
// buttons, the short-cut bar and quick slots, and the level-up, quest and mini-map
// zoom buttons. Flat boxes of this project's own, in the sizes the windows lay out;
// the frames' shared pieces (close button, system box, check box, arrows, resize handle,
// reset button, missing skill icon) come with the status and item windows' pictures.
#include <string>

#include "tools/bitmap_writer.h"
#include "tools/demo_folder.h"
#include "tools/qpak_writer.h"

namespace tol::tools {

namespace {

// "data\texture\유저인터페이스\" in code page 949.
constexpr const char kUiFolder[] = "data\\texture\\\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

struct Flat {
    const char* name;  // below "유저인터페이스\"
    int width, height;
    uint32_t colour;
};

constexpr uint32_t kButton = 0xFF6070A0u, kHover = 0xFF8090C0u, kPressed = 0xFF404C80u;

constexpr Flat kPictures[] = {
    {"win_msgbox1.bmp", 280, 143, 0xFF3A4A6Au},
    {"basic_interface\\shortitem_bg.bmp", 280, 33, 0xFF3A4660u},
    {"basic_interface\\quickslot.bmp", 77, 34, 0xFF3A4660u},
    {"basic_interface\\lv_up_off.bmp", 43, 43, kButton},
    {"basic_interface\\lv_up_on.bmp", 43, 43, kPressed},
    {"basic_interface\\quest_off.bmp", 43, 43, kButton},
    {"basic_interface\\quest_on.bmp", 43, 43, kPressed},
    {"map\\map_plus0.bmp", 12, 12, kButton},
    {"map\\map_plus1.bmp", 12, 12, kHover},
    {"map\\map_minus0.bmp", 12, 12, kButton},
    {"map\\map_minus1.bmp", 12, 12, kHover},
    // "item\고양이발머리핀.bmp": the cover of a skill in delay.
    {"item\\\xB0\xED\xBE\xE7\xC0\xCC\xB9\xDF\xB8\xD3\xB8\xAE\xC7\xC9.bmp", 24, 24, 0xFF505050u},
};

// The menus' buttons: base + "a", "b", "c".
constexpr const char* kMenuButtons[] = {"esc_01", "esc_02", "esc_03", "esc_04", "esc_05",
                                        "esc_06", "esc_07", "esc_08", "esc_09", "esc_10"};
// The strip's buttons: base + "1", "2", "3".
constexpr const char* kStripButtons[] = {"info", "skill", "item", "map", "party", "guild", "quest", "option", "booking"};

void AddFlat(QPakWriter& pak, const std::string& name, int width, int height, uint32_t colour, uint8_t flags) {
    const ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)};
    pak.Add(std::string(kUiFolder) + name, WriteBmp24(image), flags);
}

}  // namespace

void AddDemoMenusPictures(QPakWriter& pak, uint8_t flags) {
    for (const Flat& p : kPictures) AddFlat(pak, p.name, p.width, p.height, p.colour, flags);
    const uint32_t states[3] = {kButton, kHover, kPressed};
    for (const char* base : kMenuButtons)
        for (int s = 0; s < 3; ++s)
            AddFlat(pak, std::string(base) + static_cast<char>('a' + s) + ".bmp", 120, 20, states[s], flags);
    for (const char* base : kStripButtons)
        for (int s = 0; s < 3; ++s)
            AddFlat(pak, std::string("basic_interface\\") + base + static_cast<char>('1' + s) + ".bmp", 22, 22,
                    states[s], flags);
}

}  // namespace tol::tools
