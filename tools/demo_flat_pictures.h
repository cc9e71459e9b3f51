// Flat pictures of the demo's windows: boxes of one colour in the sizes the windows lay
// out, stored below the UI texture folder of the demo's archive.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tol::tools {

class QPakWriter;

// "data\texture\유저인터페이스\" in code page 949, as the game stores it.
inline constexpr const char kDemoUiFolder[] =
    "data\\texture\\\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

// The colours of a button's states: normal, under the pointer, pressed.
inline constexpr uint32_t kDemoButtonColour = 0xFF6070A0u;
inline constexpr uint32_t kDemoHoverColour = 0xFF8090C0u;
inline constexpr uint32_t kDemoPressedColour = 0xFF404C80u;
// The basic look's panel ground: the box colour of its colour chart, which windows
// fill their panels with.
inline constexpr uint32_t kDemoPanelColour = 0xFFF0F0F0u;

struct DemoFlatPicture {
    const char* name;  // below the UI folder
    int width, height;
    uint32_t colour;
};

// A 24-bit BMP of width x height in one colour.
std::vector<uint8_t> FlatBmp(int width, int height, uint32_t colour);
// The picture as a flat BMP at name below the UI folder.
void AddFlatPicture(QPakWriter& pak, const std::string& name, int width, int height, uint32_t colour, uint8_t flags);
void AddFlatPictures(QPakWriter& pak, std::span<const DemoFlatPicture> pictures, uint8_t flags);

}  // namespace tol::tools
