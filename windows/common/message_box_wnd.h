// The modal message boxes. UIWindowMgr::ErrorMsg builds a UIMessageBox (an OK,
// yes/no, Cancel or buttonless box, optionally counting seconds down in its text),
// puts it on top and runs the current mode's frames until a button, Enter or Escape,
// or the end of the count-down writes the answer into g_modalResult.
// UIWindowMgr::ErrorMsgAutoReturn builds a UIMessageBoxAutoreturn, which shows the
// count-down as a bar as well and answers ID_YES by itself when the time is up.
//
// Takes: the frame window, the text viewer, the bitmap buttons and the bar graph of
// the controls, the skin's colour chips and the clock. Gives the window manager its two
// box classes (NewMessageBox, NewAutoReturnBox, which the wiring puts into the window
// seam).
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIBarGraph2;
class UITextViewer;

// A text viewer child of the box look: at (x, y), on skin chip (2, 2).
UITextViewer* AddBoxTextViewer(UIWindow* parent, int x, int y, int w, int h);

// The box's text with the seconds left put in. The first integer conversion ("%d"
// or "%i", with flags and a width) takes the seconds, "%%" is a percent sign, and any
// other conversion is shown as written: a text from the data files never steers the
// formatting.
std::string FormatSecondsText(const std::string& format, int seconds);

// What both boxes share: the count-down of whole seconds in their text and the text
// their viewer shows.
class UICountDownBox : public UIFrameWnd {
public:
    // The text the viewer shows now.
    const std::string& GetViewerText() const { return m_viewerText; }
    UITextViewer* GetTextViewer() const { return m_textViewer; }

    int32_t m_isCounting = 0;
    uint32_t m_startTime = 0;
    uint32_t m_endTime = 0;
    int32_t m_secondsShown = 0;
    std::string m_formatText;
    std::string m_shownText;

protected:
    // The times, the seconds and the first text; timeOut 0 counts nothing.
    void StartCountDown(const char* text, int timeOut);
    // The text viewer child at (10, 22), on skin chip (2, 2), showing the shown text.
    void AddTextViewer(int height);
    // One frame of the count-down: the answer ID_YES once the end time has passed,
    // else the text printed again when the whole seconds change.
    void CountDown();
    void ShowText(const std::string& text);

private:
    std::string m_viewerText;
    UITextViewer* m_textViewer = nullptr;
};

class UIMessageBox : public UICountDownBox {
public:
    // type 0 OK, 2 yes/no (flag set: Enter answers yes), 4 Cancel, any other no
    // button; timeOut in ms, 0 for none. Creates and places the box.
    void Init(const char* text, int type, int flag, int timeOut, const char* caption);

    void OnProcess() override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    std::string m_caption;
};

class UIMessageBoxAutoreturn : public UICountDownBox {
public:
    // One Cancel button; the bar fills as the time runs out.
    void Init(const char* text, int timeOut);

    void OnProcess() override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIBarGraph2* m_bar = nullptr;
    int32_t m_totalSeconds = 0;
};

// The please-wait box of the login flow (window 6): a text and a Cancel button that
// asks the current mode to stop connecting.
class UIWaitWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void SetMsg(const char* text);
    const std::string& GetText() const { return m_text; }

    UITextViewer* m_textViewer = nullptr;
    UIWindow* m_cancelButton = nullptr;

private:
    std::string m_text;
};

// The map loading bar (window 7); opening it puts the next loading picture behind
// the windows.
class UILoadingWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override {}
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIBarGraph2* m_bar = nullptr;
};

// The name of the picture the next loading window shows: in turn through the listed
// pictures with the built-in one after the last, or one at random.
std::string NextLoadingImageName();

// The boxes the window manager runs (UIWindowSeam::newMessageBox, newAutoReturnBox):
// made, set up with Init, not yet added.
UIWindow* NewMessageBox(const char* text, int type, int flag, int timeOut, const char* caption);
UIWindow* NewAutoReturnBox(const char* text, int timeOut);
