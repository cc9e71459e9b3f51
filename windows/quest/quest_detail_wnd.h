// The quest detail window (window 135): one quest of the journal with its picture,
// title, description and summary, its time limit, and a drop-down of its hunting
// targets with the chosen one's count. The quest window names the quest; the quest
// packets refresh it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UITextViewer;
class UIStaticText;

class UIQuestDetailWnd : public UIFrameWnd {
public:
    static constexpr int kTargetListId = 170;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The height of the drop-down of n targets.
    static int TargetListHeight(size_t n) { return 16 * static_cast<int>(std::min<size_t>(std::max<size_t>(n, 1), 3)); }

    UITextViewer* m_description = nullptr;
    UITextViewer* m_summary = nullptr;
    UIStaticText* m_targetLabel = nullptr;
    std::string m_texts[3];
    int32_t m_questId = 0;
    int8_t m_huntCount = 0;
    uint8_t m_chosen = 0;
    std::array<int32_t, 3> m_targetIds{};
    std::array<int16_t, 3> m_counts{};
    std::array<int16_t, 7> m_time{};  // year, month, day, hour, minute and two more
    std::vector<std::string> m_targetNames{" "};

private:
    void SetQuest(int id);
    void Refresh();
    void OpenTargetList();
};
