// What the control tests share: fixed-width text (6 pixels a byte), code page 949,
// a temporary game folder for interface bitmaps, the fake clock, the language object,
// recorded balloons and mode messages, the current mode's pointer, a parent window that
// records what reaches it, and the globals, seams and the window manager's focus and
// capture put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/app_seams.h"
#include "app/mode_overlay.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "platform/os/text_input.h"
#include "render/dc.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/control_links.h"
#include "ui/text_metrics.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

namespace tol::test {

inline constexpr int kGlyph = 6;
// An even half second: carets and compositions blink on.
inline constexpr uint32_t kNow = 100000;

// A picture's pixel as stored (0xAARRGGBB).
inline uint32_t PixelAt(UIWindow& w, int x, int y) {
    auto* dc = static_cast<CDCBitmap*>(w.GetDC());
    return dc->GetBits()[static_cast<size_t>(y) * dc->GetWidth() + x];
}

// A GDI colour (red low) as FillRect stores it.
constexpr uint32_t Stored(uint32_t gdi) { return (gdi & 0xFF00FF00u) | ((gdi & 0xFF) << 16) | ((gdi >> 16) & 0xFF); }

// The low 24 bits, for comparing colours whatever alpha the fill carried.
constexpr uint32_t Rgb24(uint32_t argb) { return argb & 0xFFFFFF; }

struct BalloonCall {
    std::string text;
    int x, y;
    uint32_t colour;  // GDI, as the mode hands it to the balloon
};

struct ModeMsg {
    int msg;
    intptr_t a, b, c;
    bool operator==(const ModeMsg&) const = default;
};

// A mode whose loop runs one body and quits; it records its messages.
class RecordingMode : public CMode {
public:
    RecordingMode(std::function<void()> body, std::vector<ModeMsg>& log) : m_body(std::move(body)), m_log(log) {}
    int OnRun() override {
        m_body();
        g_modeMgr.Quit();
        return 1;
    }
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        m_log.push_back({msg, a, b, c});
        return 0;
    }

private:
    std::function<void()> m_body;
    std::vector<ModeMsg>& m_log;
};

// Runs body while a recording mode is the current mode; its messages.
inline std::vector<ModeMsg> RunInMode(std::function<void()> body) {
    std::vector<ModeMsg> log;
    g_modeMgr.RegisterMode(MODE_LOGIN, [&] { return std::make_unique<RecordingMode>(body, log); });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_LOGIN, "x");
    g_modeMgr.UnregisterAll();
    g_modeMgr.SetRunning();
    return log;
}

// A parent that records messages and mouse events reaching it.
class Recorder : public UIWindow {
public:
    struct Msg {
        UIWindow* sender;
        int msg;
        intptr_t wparam, lparam, extra1;
    };

    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                intptr_t extra2) override {
        msgs.push_back({sender, msg, wparam, lparam, extra1});
        if (onMsg) return onMsg(sender, msg, wparam, lparam);
        return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
    void OnLBtnDown(int x, int y) override { Note("down", x, y); }
    void OnLBtnDblClk(int x, int y) override { Note("dbl", x, y); }
    void OnLBtnUp(int x, int y) override { Note("up", x, y); }
    void OnRBtnDown(int x, int y) override { Note("rdown", x, y); }
    void OnRBtnUp(int x, int y) override { Note("rup", x, y); }
    void OnMouseMove(int x, int y) override { Note("move", x, y); }
    void OnMouseShape(int x, int y) override { Note("shape", x, y); }
    void OnWheel(int delta) override { Note("wheel", delta, 0); }
    void OnMoved() override { Note("moved", 0, 0); }

    void Note(const char* what, int x, int y) {
        events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // The messages of one id, in order.
    std::vector<Msg> Of(int msg) const {
        std::vector<Msg> out;
        for (const Msg& m : msgs)
            if (m.msg == msg) out.push_back(m);
        return out;
    }

    std::vector<Msg> msgs;
    std::vector<std::string> events;
    std::function<int(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam)> onMsg;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_codePage, g_serviceType, g_useCharsetTag, g_language, GetAppUISeam(), GetUIWindowSeam(),
                       GetUISessionSeam(), GetUIActorSeam(), GetUIGameSeam());
        g_codePage = 949;
        g_serviceType = ServiceType::Korea;
        g_useCharsetTag = 0;
        tol::os::SetFakeClock(kNow);
        tol::os::ResetTextInput();
        tol::os::keystate::ResetAll();
        language = std::make_unique<CLanguage>();
        g_language = language.get();
        SetUITextMetrics(&metrics);
        GetResMgr()->UnloadAll();
        // The current mode's balloon, recorded (CMode::ShowBalloon runs as it is).
        AppUISeam& overlay = GetAppUISeam();
        overlay.makeBalloon = [this] { return &m_balloon; };
        overlay.setBalloonText = [this](UITransBalloonText*, const std::string& text, int, uint32_t colour, uint32_t) {
            balloons.push_back({text, 0, 0, colour});
        };
        overlay.moveBalloon = [this](UITransBalloonText*, int x, int y) {
            balloons.back().x = x;
            balloons.back().y = y;
            return 1;
        };
        g_windowMgr.m_focusEdit = nullptr;
        g_windowMgr.ReleaseCapture();
        g_windowMgr.m_chatMode = 0;
    }
    void TearDown() override {
        g_windowMgr.m_focusEdit = nullptr;
        g_windowMgr.ReleaseCapture();
        g_windowMgr.m_idMap.clear();
        SetUITextMetrics(nullptr);
        GetResMgr()->UnloadAll();
        m_restore.RestoreNow();
        tol::os::keystate::ResetAll();
        tol::os::ClearFakeClock();
    }

    // A one-colour picture (0xAARRGGBB) under the interface folder; rel uses
    // backslashes as the client's names do.
    void WriteUIBitmap(const std::string& rel, int width, int height, uint32_t argb) {
        WriteBitmap(kUIFolder + rel, width, height, argb);
    }
    void WriteBitmap(const std::string& name, int width, int height, uint32_t argb) {
        tools::ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), argb)};
        std::string host = "data/texture/" + name;
        for (char& c : host)
            if (c == '\\') c = '/';
        game.write(host, tools::WriteBmp24(image));
    }

    // Skin colour chips (GDI colours by column and row) in the basic colour chart;
    // every other chip is black.
    void SetChips(const std::vector<std::pair<std::pair<int, int>, uint32_t>>& chips) {
        tools::ArgbImage chart{40, 10, std::vector<uint32_t>(400, 0xFF000000)};
        for (const auto& [at, gdi] : chips)
            chart.pixels[static_cast<size_t>(at.second * 40 + at.first)] =
                0xFF000000 | (gdi & 0xFF) << 16 | (gdi & 0xFF00) | (gdi >> 16 & 0xFF);
        game.write("data/texture/" + kUIFolder.substr(0, kUIFolder.size() - 1) + "/colorchip.bmp",
                   tools::WriteBmp24(chart));
    }

    // Runs body as the current mode's frame (balloons are shown then); the mode
    // messages it sent.
    std::vector<ModeMsg> InMode(std::function<void()> body) { return RunInMode(std::move(body)); }

    // The current mode's pointer (CMode::SetCursor) after step ran as its frame;
    // kCursorUnset when step set none.
    static constexpr int kCursorUnset = -1;
    int CursorAfter(const std::function<void()>& step) {
        int cursor = kCursorUnset;
        InMode([&] {
            CMode* mode = g_modeMgr.GetCurMode();
            mode->SetCursor(kCursorUnset);
            step();
            cursor = mode->GetCursorAction();
        });
        return cursor;
    }

    static void SetShift(bool down) { tol::os::keystate::SetSync(tol::os::VK_SHIFT, down, false); }

    FixedTextMetrics metrics{kGlyph};
    GameFolder game;
    BoxRecorder boxes;
    std::unique_ptr<CLanguage> language;
    std::vector<BalloonCall> balloons;

private:
    tol::test::RestoreGuard m_restore;
    UITransBalloonText m_balloon;
};

}  // namespace tol::test
