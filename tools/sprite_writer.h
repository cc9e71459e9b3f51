// Writers of palette (.pal), sprite (.spr) and action (.act) files for fixtures. Each
// writes what it is given in the file layout of its version; declared counts can be
// set apart from the records written, to make files that lie about their contents.
#pragma once

#include "resource/act_res.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tol::tools {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// 1024 bytes: red, green, blue and a zero byte for each of 256 entries; entries past
// the colours given are black.
std::vector<uint8_t> WritePalette(const std::vector<Rgb>& colours);

struct SprPalImage {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> pixels;  // indices, top row first
    // Version 0x201: written instead of the coded pixels.
    std::optional<std::vector<uint8_t>> coded;
};

struct SprArgbImage {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

struct SprFile {
    uint16_t version = 0x201;
    std::vector<SprPalImage> palImages;
    std::vector<SprArgbImage> argbImages;  // version 0x200 and later
    std::vector<Rgb> palette;              // written after the images when version > 0x100
};

std::vector<uint8_t> WriteSpr(const SprFile& spr);

struct ActClip {
    CSprClip clip;                   // version 0x205 stores the clip's x and y as given here
    uint32_t width = 0, height = 0;  // version 0x205
};

struct ActMotion {
    int32_t range1[4] = {};
    int32_t range2[4] = {};
    std::vector<ActClip> clips;
    int32_t eventId = -1;
    std::vector<CAttachPoint> attach;
    std::optional<int32_t> declaredClips;
    std::optional<int32_t> declaredAttach;
};

struct ActAction {
    std::vector<ActMotion> motions;
    float delay = 4.0f;
    std::optional<int32_t> declaredMotions;
};

struct ActFile {
    uint16_t version = 0x205;
    std::vector<ActAction> actions;
    std::vector<std::string> events;  // version 0x201 and later, 40-byte fields
    std::optional<int32_t> declaredEvents;
};

std::vector<uint8_t> WriteAct(const ActFile& act);

}  // namespace tol::tools
