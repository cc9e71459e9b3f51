// A presented frame on the X server's screen (run under xvfb-run): it is swapped in
// later than it is presented, so the screen itself is read, not the presented copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/render_record.h"
#include "tests/support/gl_screen.h"
#include "tests/support/restore_guard.h"

// Last: Xlib's macros would rename words of the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace gfx = tol::gfx;
namespace os = tol::os;

namespace {

constexpr int kWidth = 320, kHeight = 240;

class PresentE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(tol::test::OpenGlScreen("present e2e", kWidth, kHeight)); }
    static void TearDownTestSuite() { tol::test::CloseGlScreen(); }

    void SetUp() override {
        restore_.Save(os::ThreadWaitHook());
        os::ThreadWaitHook() = gfx::ThreadWaits;
    }

    // What the X server shows of the window: the distinct 0xRRGGBB values.
    static std::vector<uint32_t> ColoursOnScreen() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        auto* window = static_cast<SDL_Window*>(os::NativeHandle(tol::test::GlScreenWindow()));
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
        XImage* image =
            XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image) return {};
        std::vector<uint32_t> colours;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto c = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
                if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
            }
        XDestroyImage(image);
        return colours;
    }

    static void PumpUntilEmpty() {
        os::Msg msg;
        while (os::PeekMessage(msg, true)) os::DispatchMessage(msg);
    }

    tol::test::RestoreGuard restore_;
};

TEST_F(PresentE2e, APresentedFrameReachesTheScreenWhenTheThreadGoesOn) {
    struct Case {
        const char* name;
        uint32_t colour;
        std::function<void()> then;
    };
    const Case cases[] = {
        // The screen shows the frame presented, not the next one drawn over it.
        {"the next frame is drawn", 0x2040C0,
         [] {
             g_3dDevice.ClearTarget(0xFFE0E0E0u);
             gfx::Device& d = *g_3dDevice.m_device;
             ASSERT_EQ(d.BeginScene(), gfx::Result::Ok);
             const tlvertex3d v[3] = {{0, 0, 0.5f, 1, 0xFF00FF00u},
                                      {float{kWidth}, 0, 0.5f, 1, 0xFF00FF00u},
                                      {0, float{kHeight}, 0.5f, 1, 0xFF00FF00u}};
             EXPECT_EQ(d.DrawPrimitive(gfx::PT_TRIANGLELIST, FVF_TLVERTEX, v, 3, 0), gfx::Result::Ok);
             d.EndScene();
         }},
        {"the back buffer is read", 0x10E080,
         [] {
             gfx::LockedRect lr;
             ASSERT_EQ(g_3dDevice.m_backBuffer->Lock(nullptr, gfx::LOCK_WAIT | gfx::LOCK_READONLY, lr),
                       gfx::Result::Ok);
             g_3dDevice.m_backBuffer->Unlock();
         }},
        // A loop that waits for messages without drawing (the intro movie).
        {"the message queue is found empty twice", 0xC03010,
         [] {
             PumpUntilEmpty();
             PumpUntilEmpty();
         }},
        {"the thread is about to block (a message box)", 0x806020, [] { gfx::ThreadWaits(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_3dDevice.ClearTarget(0xFF000000u | c.colour);
        ASSERT_EQ(g_3dDevice.ShowFrame(false), D3D_OK);
        ASSERT_NO_FATAL_FAILURE(c.then());
        EXPECT_EQ(ColoursOnScreen(), std::vector<uint32_t>{c.colour});
    }
}

}  // namespace
