// The demo folder's pictures of the auction and party booking windows: the auction
// window's backgrounds, tabs and buttons, its menu and confirmation, the booking sign's
// frames, the booking list's help, direct chat and more-results pictures and the booking
// alarm's sound. Flat boxes of this project's own, labelled where a player has to read
// them.
#include <string>

#include "tools/demo_flat_pictures.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "tools/qpak_writer.h"
#include "tools/wave_writer.h"

namespace tol::tools {

namespace {

constexpr DemoFlatPicture kPictures[] = {
    {"basic_interface\\auction_bg_0.bmp", 550, 300, 0xFFE4E0F0u},
    {"basic_interface\\auction_bg_1.bmp", 550, 300, 0xFFE4E0F0u},
    {"basic_interface\\auction_bg_2.bmp", 550, 300, 0xFFE4E0F0u},
    {"basic_interface\\auction_msg.bmp", 236, 161, 0xFFE4E0F0u},
    {"basic_interface\\close.bmp", 11, 11, kDemoButtonColour},
    {"basic_interface\\close_a.bmp", 11, 11, kDemoHoverColour},
};

// Buttons whose hover and pressed pictures are one "_a" picture.
constexpr DemoLabel kButtons[] = {
    {"basic_interface\\auction_view", "Search"},
    {"basic_interface\\auction_add", "Sell"},
    {"basic_interface\\auction_sell", "Selling"},
    {"basic_interface\\auction_buy", "Buying"},
    {"basic_interface\\add", "Add"},
    {"basic_interface\\cancel", "Cancel"},
    {"basic_interface\\finish", "End"},
    {"basic_interface\\buy", "Bid"},
    {"basic_interface\\ok", "OK"},
};

// The sign frames of each type and the type's name word.
constexpr struct {
    const char* word;
    int frames;
} kSigns[] = {{"sword", 6}, {"sword", 6}, {"shield", 18}, {"shield", 12}, {"staff", 12}};

}  // namespace

void AddDemoMarketPictures(QPakWriter& pak, uint8_t flags) {
    AddFlatPictures(pak, kPictures, flags);
    for (const DemoLabel& b : kButtons) {
        AddLabelledPicture(pak, std::string(b.name) + ".bmp", 66, 20, kDemoButtonColour, b.label, flags);
        AddLabelledPicture(pak, std::string(b.name) + "_a.bmp", 66, 20, kDemoHoverColour, b.label, flags);
    }
    // "item\사과.bmp": the icon of an auction row before its item is known.
    AddLabelledPicture(pak, "item\\\xBB\xE7\xB0\xFA.bmp", 24, 24, 0xFFD04040u, "?", flags);
    AddLabelledPicture(pak, "basic_interface\\search.bmp", 30, 20, kDemoButtonColour, "Find", flags);
    // The search tab's row menu: bid above, buy now below.
    AddLabelledPicture(pak, "basic_interface\\auction_menu.bmp", 55, 40, kDemoButtonColour, "Bid/Buy", flags);
    AddLabelledPicture(pak, "basic_interface\\auction_menu_0.bmp", 55, 20, kDemoHoverColour, "Bid", flags);
    AddLabelledPicture(pak, "basic_interface\\auction_menu_1.bmp", 55, 20, kDemoHoverColour, "Buy now", flags);
    for (int type = 0; type < 5; ++type)
        for (int frame = 0; frame < kSigns[type].frames; ++frame) {
            const std::string name = "basic_interface\\seekparty\\type_0" + std::to_string(type) + "\\seekparty_" +
                                     kSigns[type].word + "_0" + std::to_string(type) + "_" + std::to_string(frame) +
                                     ".bmp";
            AddLabelledPicture(pak, name, 150, 140, 0xFF305080u + static_cast<uint32_t>(frame) * 0x00060606u,
                               "Party wanted " + std::to_string(frame + 1), flags);
        }
    // The booking list's help button, in its three states.
    AddLabelledPicture(pak, "battle_field\\btn_help.bmp", 42, 20, kDemoButtonColour, "Help", flags);
    AddLabelledPicture(pak, "battle_field\\btn_help_a.bmp", 42, 20, kDemoHoverColour, "Help", flags);
    AddLabelledPicture(pak, "battle_field\\btn_help_b.bmp", 42, 20, kDemoPressedColour, "Help", flags);
    // The booking list's direct chat button and the row that stands for more results.
    AddLabelledPicture(pak, "basic_interface\\direct_chat.bmp", 26, 20, kDemoButtonColour, "Chat", flags);
    AddLabelledPicture(pak, "basic_interface\\more_info.bmp", 200, 36, 0xFF6080B0u, "More results...", flags);
    pak.Add("data\\wav\\party_alarm.wav", WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 740.0, 0.1, 600)), flags);
}

}  // namespace tol::tools
