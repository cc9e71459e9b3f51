// A writer of PNG pictures (8-bit RGB, no interlace) for screenshots the tools save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tol::tools {

// rows: height rows of width BGR pixels, rowBytes apart, top row first.
std::vector<uint8_t> WritePngFromBgr(int width, int height, const uint8_t* rows, size_t rowBytes);
bool SavePng(const std::string& path, const std::vector<uint8_t>& png);

}  // namespace tol::tools
