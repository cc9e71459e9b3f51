// The list chooser of the login flow (window 2): login servers, character servers or
// zones, one line each. OK posts the mode message UM_INIT named with the chosen line and
// remembers the line in the registry value UM_INIT named; Exit asks whether to quit.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIServerListBox;

class UISelectServerWnd : public UIFrameWnd {
public:
    UISelectServerWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // A line with the description its balloon shows (empty: none).
    void AddLine(const std::string& text, const std::string& balloon);
    void LoadSelection();
    void SaveSelection();

    UIServerListBox* m_listBox = nullptr;
    UIWindow* m_exitButton = nullptr;
    std::string m_regName;
    int m_rememberedIndex = 0;
    int m_modeMsg = 0;
};
