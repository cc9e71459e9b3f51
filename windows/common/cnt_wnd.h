// The amount box the administrator commands ask with: a prompt, a six-digit edit and
// OK. OK (or Enter) posts the mode message it was told with the typed number; Escape
// closes it without an answer. It has no window id: it is put on top directly.
#pragma once

#include <cstdint>

#include "ui/window.h"

class UIEditCtrl;
class UIStaticText;

class UICntWnd : public UIWindow {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_modeMsg = 0;
    UIStaticText* m_prompt = nullptr;
    UIEditCtrl* m_edit = nullptr;
};

// UIWindowSeam::openCountWnd: a count box 182 x 46 at the usual place, on top, that
// posts modeMsg with the number; prompt and number fill it.
UIWindow* OpenCountWnd(int modeMsg, const char* prompt, int number);
