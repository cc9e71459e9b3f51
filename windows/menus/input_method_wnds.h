// The input method's small windows: the candidate list (51), the composition string
// (52) and the reading keys of the phonetic input (85). They show what the language
// object holds; on this client the text input layer gives the composition and the
// phonetic input's reading, and no candidate list, so the candidate window opens
// only when a list is there. The language number decides the candidate layout and
// whether the reading is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UICandidateWnd : public UIFrameWnd {
public:
    static constexpr int kCount = 9;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // UM_SETCANDIDATE: w the nine texts (std::array<std::string, 9>), l the page
    // record (CandidatePage); either null leaves the window as it is.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // "%d %s" of candidate i, numbered from 1.
    std::string EntryText(int i) const;

    std::array<std::string, kCount> m_candidates;
    int32_t m_selection = 0;
    int32_t m_page = 0;
    int32_t m_lastPage = 0;
    int32_t m_count = 0;
};

class UICompositionWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // UM_SETCOMPOSITION: w the text (null: ignored).
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The window width for a text this wide.
    static int WidthForText(int textWidth);

    std::string m_text;
};

class UIKeyStrokeWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
};
