// The command line of the effect viewer (tools/effect_viewer_tool.cpp):
//
//   effect_viewer [--folder DIR] [--id N] [--minimal]
//   effect_viewer --shots DIR --ids A-B[,C...] --frames F,G,... [--minimal]
//   effect_viewer --prim K --script ScriptEffect37 [--shots DIR --frames F,G,...]
//   effect_viewer --prims K=ScriptEffect37,L=650,M=direct,N=833@3,... --shots DIR --frames F,G,...
//   any of them with [--level N]
//
// Without --shots it opens a window and plays the ids by hand; with it, it writes two
// PNGs per id and frame, with and without the id, and ends. Without --id or --ids the arrows step through one id
// of each script family (tools/effect_families.h); with one --id, through every id.
#pragma once

#include <string>
#include <vector>

namespace tol::tools {

// A primitive kind and what launches it: a script's name, an effect id (for kinds that
// only an inline case launches) or "direct" (for kinds no effect launches: the viewer
// launches the kind itself, with fields of its own). "@x/y/z" gives the launch the offset
// a server would send (a count, an actor id), "#a/b/c" the colour values an owner would
// give it; a missing value is 0.
struct PrimLaunch {
    int kind = -1;
    std::string script;  // empty: id or direct
    int id = -1;
    bool direct = false;
    bool hasOffset = false;
    float offset[3] = {};
    bool hasColor = false;
    float color[3] = {};
};

// The actors of the viewer's scene, for launches that name one. Both ids are whole
// floats, as a launch offset carries them.
inline constexpr unsigned kViewerPlayerAid = 2000001;
inline constexpr unsigned kViewerTargetAid = 110009000;

struct EffectViewerOptions {
    std::string folder = ".";       // the game folder (the demo's)
    std::string shotsDir;           // empty: the interactive viewer
    std::vector<int> ids;           // in the order given
    std::vector<int> frames;        // frames of each id to shoot
    int primKind = -1;              // >= 0: the primitive mode
    std::string primScript;         // whose launch of the kind gives its fields
    std::vector<PrimLaunch> prims;  // the primitive mode over many kinds, one after another
    int level = 0;                  // the skill level each launch is given
    bool minimal = false;
};

// False with a one-line reason in error on a word it does not take.
bool ParseEffectViewerArgs(const std::vector<std::string>& args, EffectViewerOptions& out, std::string& error);
// "A-B", "A,B,C" or a mix ("3,10-12"); false on anything else or a reversed range.
bool ParseNumberList(const std::string& text, std::vector<int>& out);
// "K=ScriptEffect37,L=650@3,M=direct": kinds and their launchers; false on a kind that
// is not a number, a missing launcher, a value after @ or # that is not a number, or an
// empty list.
bool ParsePrimLaunches(const std::string& text, std::vector<PrimLaunch>& out);

// The file of one shot: "effect_052_frame_010.png", "prim_020_frame_010.png", and of the
// picture of the same moment without the id or kind, "no_effect_052_frame_010.png" and
// "no_prim_020_frame_010.png".
std::string EffectShotName(bool prim, int id, int frame);
std::string EmptyShotName(bool prim, int id, int frame);

}  // namespace tol::tools
