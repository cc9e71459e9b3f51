// The headless backend (TOLCLIENT_GFX=null), for tests: every call of the layer is
// recorded, surfaces live on the CPU, Clear fills the render target's pixels and a
// presentation keeps the picture for ReadPresentedPixels (when asked to). Draw calls
// are recorded (with their vertex bytes) but not rasterised.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/gfx.h"

namespace tol::gfx::null {

// What the headless display and device report; tests change it before opening.
struct Config {
    int32_t clientX = 0, clientY = 0;
    uint32_t clientWidth = 640, clientHeight = 480;  // the window's client area
    DisplayMode desktopMode{1280, 1024, 32, 60};
    PixelFormat desktopFormat = FormatX8R8G8B8();
    DisplayCaps displayCaps{DCAPS_BLTSTRETCH};
    DeviceCaps deviceCaps;
    std::vector<PixelFormat> zBufferFormats;
    std::vector<PixelFormat> textureFormats;
    std::string rendererName;  // Display::RendererName; none by default
    // Calls that fail: "Display::SetCooperativeLevel", "Display::CreateSurface/primary",
    // "Display::CreateSurface/backbuffer", ".../offscreen", ".../zbuffer", ".../texture",
    // "Direct3D::CreateDevice", "Device::SetViewport", "Device::BeginScene",
    // "Surface::Lock", "Surface::Blt", ... mapped to the result they give.
    std::map<std::string, Result, std::less<>> failures;
};

// The configuration in force; ResetConfig restores the defaults above (a device
// like a common card of its time: textures 1 to 2048, no aspect limit, two blend
// stages, every texture operation, vertex fog).
Config& GetConfig();
void ResetConfig();
DeviceCaps DefaultDeviceCaps();

struct Call {
    const char* op = "";  // "Device::SetRenderState", ...
    uint32_t a = 0, b = 0, c = 0, d = 0;
    std::vector<uint8_t> data;  // draw calls: the vertex bytes; SetTransform: the matrix
};

// What the log keeps: every call whole (the default), or only a count of the calls
// of each kind, without a lock or a copy of their data, so a benchmark's frame
// measures its caller rather than the log. Calls() stays empty while counting;
// CountCalls answers in both.
enum class Recording { Calls, Counts };
void SetRecording(Recording recording);

const std::vector<Call>& Calls();
// Forgets the calls and the counts.
void ClearCalls();
size_t CountCalls(std::string_view op);
// The calls of one kind, in order.
std::vector<Call> CallsOf(std::string_view op);

// Marks every surface of every display lost (or found again) as a lost display does.
void SetAllSurfacesLost(bool lost);

}  // namespace tol::gfx::null
