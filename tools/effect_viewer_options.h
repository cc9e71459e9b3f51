// The command line of the effect viewer (tools/effect_viewer_tool.cpp):
//
//   effect_viewer [--folder DIR] [--id N] [--minimal]
//   effect_viewer --shots DIR --ids A-B[,C...] --frames F,G,... [--minimal]
//   effect_viewer --prim K --script ScriptEffect37 [--shots DIR --frames F,G,...]
//
// Without --shots it opens a window and plays the ids by hand; with it, it writes one
// PNG per id and frame and ends.
#pragma once

#include <string>
#include <vector>

namespace tol::tools {

struct EffectViewerOptions {
    std::string folder = ".";  // the game folder (the demo's)
    std::string shotsDir;      // empty: the interactive viewer
    std::vector<int> ids;      // in the order given
    std::vector<int> frames;   // frames of each id to shoot
    int primKind = -1;         // >= 0: the primitive mode
    std::string primScript;    // whose launch of the kind gives its fields
    bool minimal = false;
};

// False with a one-line reason in error on a word it does not take.
bool ParseEffectViewerArgs(const std::vector<std::string>& args, EffectViewerOptions& out, std::string& error);
// "A-B", "A,B,C" or a mix ("3,10-12"); false on anything else or a reversed range.
bool ParseNumberList(const std::string& text, std::vector<int>& out);

// The file of one shot: "effect_052_frame_010.png", "prim_020_frame_010.png", and the
// picture of the scene with no effect, "no_effect.png".
std::string EffectShotName(bool prim, int id, int frame);
inline constexpr const char* kNoEffectShot = "no_effect.png";

}  // namespace tol::tools
