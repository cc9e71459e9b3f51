// Two small text dialogs: the notice confirmation the login starts with (window 20:
// OK posts the mode message UM_INIT gave, Cancel quits) and the tip of the day
// (window 38: back and next through the tips, and whether it opens at the start).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UICheckBox;
class UITextViewer;

class UINoticeConfirmWnd : public UIFrameWnd {
public:
    UINoticeConfirmWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UITextViewer* m_textViewer = nullptr;
    int m_okMsg;
};

class UITipOfTheDayWnd : public UIFrameWnd {
public:
    enum : int { ID_BACK = 187, ID_NEXT = 159 };

    UITipOfTheDayWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // Writes "SHOWTIPSATSTARTUP" under the client key.
    void WriteShowTipsValue();
    const std::vector<std::string>& GetShownLines() const { return m_shownLines; }

    UITextViewer* m_textViewer = nullptr;
    int m_tipIndex = 0;
    int m_showAtStart = 0;
    UICheckBox* m_checkBox = nullptr;

private:
    void ShowTip();
    void AddLine(const std::string& line);

    std::vector<std::string> m_shownLines;
};
