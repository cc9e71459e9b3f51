// The demo folder's pictures of the game's menus, bars and notices: the escape and
// quit menus' buttons, the basic window's button strip, the hot-key editor's
// buttons, the short-cut bar and quick slots, and the level-up, quest and mini-map
// zoom buttons. Flat boxes of this project's own, in the sizes the windows lay out;
// the frames' shared pieces (close button, system box, check box, arrows, resize handle,
// reset button, missing skill icon) come with the status and item windows' pictures.
#include <string>

#include "tools/demo_flat_pictures.h"
#include "tools/demo_folder.h"
#include "tools/qpak_writer.h"

namespace tol::tools {

namespace {

constexpr uint32_t kButton = kDemoButtonColour, kHover = kDemoHoverColour, kPressed = kDemoPressedColour;

constexpr DemoFlatPicture kPictures[] = {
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
constexpr const char* kStripButtons[] = {"info",  "skill", "item",   "map",    "party",
                                         "guild", "quest", "option", "booking"};

}  // namespace

void AddDemoMenusPictures(QPakWriter& pak, uint8_t flags) {
    AddFlatPictures(pak, kPictures, flags);
    const uint32_t states[3] = {kButton, kHover, kPressed};
    for (const char* base : kMenuButtons)
        for (int s = 0; s < 3; ++s)
            AddFlatPicture(pak, std::string(base) + static_cast<char>('a' + s) + ".bmp", 120, 20, states[s], flags);
    for (const char* base : kStripButtons)
        for (int s = 0; s < 3; ++s)
            AddFlatPicture(pak, std::string("basic_interface\\") + base + static_cast<char>('1' + s) + ".bmp", 22, 22,
                           states[s], flags);
}

}  // namespace tol::tools
