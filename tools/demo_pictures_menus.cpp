// The demo folder's pictures of the game's menus, bars and notices: the escape and
// quit menus' buttons, the basic window's button strip, the hot-key editor's
// buttons, the short-cut bar and quick slots, and the level-up, quest and mini-map
// zoom buttons. Flat boxes of this project's own, in the sizes the windows lay out;
// the frames' shared pieces (close button, system box, check box, arrows, resize handle,
// reset button, missing skill icon) come with the status and item windows' pictures.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/bitmap_writer.h"
#include "tools/demo_flat_pictures.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "tools/qpak_writer.h"

namespace tol::tools {

namespace {

constexpr uint32_t kButton = kDemoButtonColour, kHover = kDemoHoverColour, kPressed = kDemoPressedColour;

constexpr DemoFlatPicture kPictures[] = {
    {"win_msgbox1.bmp", 280, 143, 0xFF3A4A6Au},
    {"basic_interface\\shortitem_bg.bmp", 280, 33, 0xFF3A4660u},
    {"basic_interface\\quickslot.bmp", 77, 34, 0xFF3A4660u},
    // The demo map's picture and the player's arrow on it.
    {"map\\demo.bmp", 128, 128, 0xFF5A8A50u},
    {"map\\map_arrow.bmp", 9, 9, 0xFFFFE040u},
    {"map\\map_plus0.bmp", 12, 12, kButton},
    {"map\\map_plus1.bmp", 12, 12, kHover},
    {"map\\map_minus0.bmp", 12, 12, kButton},
    {"map\\map_minus1.bmp", 12, 12, kHover},
    // The vertical scroll bar's track and thumb, the radio buttons, the list buttons
    // beside the text boxes and the friend list's lamps.
    {"scroll0mid.bmp", 13, 13, 0xFFC8CCD8u},
    {"scroll0bar_up.bmp", 13, 3, kButton},
    {"scroll0bar_mid.bmp", 13, 3, kButton},
    {"scroll0bar_down.bmp", 13, 3, kButton},
    {"radiobtn_off.bmp", 12, 12, 0xFFE0E0E0u},
    {"radiobtn_on.bmp", 12, 12, 0xFF3060E0u},
    {"radiobtn_on1.bmp", 12, 12, 0xFF30A060u},
    {"basic_interface\\txtbox_btn_b.bmp", 18, 18, kHover},
    {"basic_interface\\txtbox_btn_c.bmp", 18, 18, kPressed},
    {"basic_interface\\grp_online.bmp", 10, 10, 0xFF30C060u},
    {"basic_interface\\grp_offline.bmp", 10, 10, 0xFF707070u},
    // "item\고양이발머리핀.bmp": the cover of a skill in delay.
    {"item\\\xB0\xED\xBE\xE7\xC0\xCC\xB9\xDF\xB8\xD3\xB8\xAE\xC7\xC9.bmp", 24, 24, 0xFF505050u},
};

// The menus' buttons, base + "a", "b", "c", with what each does.
constexpr DemoLabel kMenuButtons[] = {
    {"esc_01", "Character select"},
    {"esc_02", "Cancel"},
    {"esc_03", "Quit"},
    {"esc_04", "Restart"},
    {"esc_05", "Revive"},
    {"esc_06", "Graphics"},
    {"esc_07", "Options"},
    {"esc_08", "Hot keys"},
    {"esc_09", "Quit game"},
    {"esc_10", "Back to save point"},
};
// The strip's buttons, base + "1", "2", "3", with the window each opens.
constexpr DemoLabel kStripButtons[] = {
    {"info", "Equip"},  {"skill", "Skill"}, {"item", "Items"},  {"map", "Map"},        {"party", "Party"},
    {"guild", "Guild"}, {"quest", "Quest"}, {"option", "Menu"}, {"booking", "Search"},
};
// Wide enough for a label, and nine of them fit the basic buttons' strip.
constexpr int kStripButtonWidth = 40, kStripButtonHeight = 20;

// The chat room window's background names its fields beside the boxes the window
// lays over it: the title, the member limit, the kind and the password.
void AddChatRoomPicture(QPakWriter& pak, uint8_t flags) {
    ArgbImage picture{280, 103, std::vector<uint32_t>(280 * 103, 0xFFD8DCE8u)};
    constexpr uint32_t kInk = 0xFF202840u;
    DrawLabel(picture, 5, 7, "Title", 11, kInk);
    DrawLabel(picture, 5, 32, "Limit", 11, kInk);
    DrawLabel(picture, 150, 32, "Kind", 11, kInk);
    DrawLabel(picture, 5, 52, "Type", 11, kInk);
    DrawLabel(picture, 130, 52, "Password", 11, kInk);
    pak.Add(std::string(kDemoUiFolder) + "basic_interface\\chatwin0_bg.bmp", WriteBmp24(picture), flags);
}

}  // namespace

void AddDemoMenusPictures(QPakWriter& pak, uint8_t flags) {
    AddFlatPictures(pak, kPictures, flags);
    AddChatRoomPicture(pak, flags);
    // The notices' round buttons: a level to spend points on, a quest to read.
    AddLabelledPicture(pak, "basic_interface\\lv_up_off.bmp", 43, 43, kButton, "Level", flags);
    AddLabelledPicture(pak, "basic_interface\\lv_up_on.bmp", 43, 43, kPressed, "Level", flags);
    AddLabelledPicture(pak, "basic_interface\\quest_off.bmp", 43, 43, kButton, "Quest", flags);
    AddLabelledPicture(pak, "basic_interface\\quest_on.bmp", 43, 43, kPressed, "Quest", flags);
    // The chat command list's two tabs: commands and emotions.
    for (int t = 0; t < 2; ++t) {
        char name[64];
        std::snprintf(name, sizeof name, "basic_interface\\tab_cmd_%02d.bmp", t + 1);
        pak.Add(kDemoUiFolder + std::string(name), WriteBmp24(TabStripImage(20, 89, {"Cmd", "Emo"}, t)), flags);
    }
    const uint32_t states[3] = {kButton, kHover, kPressed};
    for (const DemoLabel& b : kMenuButtons)
        for (int s = 0; s < 3; ++s)
            AddLabelledPicture(pak, std::string(b.name) + static_cast<char>('a' + s) + ".bmp", 222, 20, states[s],
                               b.label, flags);
    for (const DemoLabel& b : kStripButtons)
        for (int s = 0; s < 3; ++s)
            AddLabelledPicture(pak, std::string("basic_interface\\") + b.name + static_cast<char>('1' + s) + ".bmp",
                               kStripButtonWidth, kStripButtonHeight, states[s], b.label, flags);
}

}  // namespace tol::tools
