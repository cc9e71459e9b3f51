// The demo folder's pictures of the social windows: the messenger's seven buttons and
// its button bar, the party leader's lamp, the guild and booking pages' labelled
// buttons, and the mailbox's faces and buttons. Flat boxes of this project's own, in
// the sizes the windows lay out.
#include <string>
#include <utility>

#include "tools/demo_flat_pictures.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "tools/demo_server.h"
#include "tools/qpak_writer.h"

namespace tol::tools {

namespace {

constexpr DemoFlatPicture kPictures[] = {
    {"basic_interface\\mesbtn_left.bmp", 7, 21, 0xFF3A4660u},
    {"basic_interface\\mesbtn_mid.bmp", 7, 21, 0xFF3A4660u},
    {"basic_interface\\mesbtn_right.bmp", 7, 21, 0xFF3A4660u},
    {"basic_interface\\grp_leader.bmp", 10, 10, 0xFFE0C030u},
    {"basic_interface\\maillist1_bg.bmp", 300, 400, 0xFFE8E4D8u},
    {"basic_interface\\maillist2_bg.bmp", 300, 400, 0xFFE8E4D8u},
    {"basic_interface\\maillist3_bg.bmp", 300, 400, 0xFFE8E4D8u},
    {"basic_interface\\envelop.bmp", 24, 16, 0xFFF0D080u},
    {"basic_interface\\close2.bmp", 9, 9, kDemoButtonColour},
    {"basic_interface\\close2_a.bmp", 9, 9, kDemoHoverColour},
};

// Buttons whose hover and pressed pictures are one "_a" picture.
constexpr DemoLabel kMailButtons[] = {{"basic_interface\\send", "Send"},      {"basic_interface\\cancel2", "Cancel"},
                                      {"basic_interface\\inputzeny", "Zeny"}, {"basic_interface\\setzeny", "Set"},
                                      {"basic_interface\\return", "Back"},    {"basic_interface\\remail", "Reply"},
                                      {"basic_interface\\del", "Delete"}};
// Buttons in three states, "_a" and "_b".
constexpr DemoLabel kPageButtons[] = {{"btn_edit", "Edit"}, {"btn_send", "Send"}, {"btn_find", "Find"}};

}  // namespace

void AddDemoSocialPictures(QPakWriter& pak, uint8_t flags) {
    AddFlatPictures(pak, kPictures, flags);
    for (int n = 1; n <= 7; ++n) {
        const std::string stem = "basic_interface\\mesbtn_0" + std::to_string(n);
        const std::string label = std::to_string(n);
        AddLabelledPicture(pak, stem + ".bmp", 24, 20, kDemoButtonColour, label, flags);
        AddLabelledPicture(pak, stem + "_a.bmp", 24, 20, kDemoHoverColour, label, flags);
        AddLabelledPicture(pak, stem + "_b.bmp", 24, 20, kDemoPressedColour, label, flags);
    }
    // The teller's illustration beside its dialogue.
    AddLabelledPicture(pak, std::string("Illust\\") + kDemoTellerPicture + ".bmp", 120, 160, 0xFF6C5A48u,
                       kDemoTellerName, flags);
    for (const DemoLabel& b : kMailButtons) {
        AddLabelledPicture(pak, std::string(b.name) + ".bmp", 44, 20, kDemoButtonColour, b.label, flags);
        AddLabelledPicture(pak, std::string(b.name) + "_a.bmp", 44, 20, kDemoHoverColour, b.label, flags);
    }
    for (const DemoLabel& b : kPageButtons) {
        for (const auto& [suffix, colour] :
             {std::pair{".bmp", kDemoButtonColour}, std::pair{"_a.bmp", kDemoHoverColour},
              std::pair{"_b.bmp", kDemoPressedColour}})
            AddLabelledPicture(pak, std::string(b.name) + suffix, kDemoPageButtonWidth, kDemoPageButtonHeight, colour,
                               b.label, flags);
    }
}

}  // namespace tol::tools
