// The quest window (window 134): the player's quests on three tabs (active, inactive,
// all) in rows of 40 pixels. A click selects a quest, the view button or a double
// click opens its details, a right click switches it between active and inactive
// (the window sends that request itself). It folds to its title bar and keeps its
// place, height and tab.
#pragma once

#include <cstdint>
#include <vector>

#include "windows/common/item_base_wnd.h"

struct QUESTWNDINFO;
struct QUEST_INFO;
class UITab;
class UIBitmapButton;

class UIQuestWnd : public UIItemBaseWnd {
public:
    static constexpr int kRowHeight = 40;

    UIQuestWnd() = default;

    bool IsPlayerDataWnd() override { return true; }
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int, int) override {}
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The quests of the current tab, in list order.
    std::vector<const QUEST_INFO*> TabQuests() const;
    // The quest of the row at a window y, or null.
    const QUEST_INFO* QuestAt(int y) const;
    static int SnapQuestHeight(int h);

    QUESTWNDINFO* m_info = nullptr;
    UITab* m_tabCtrl = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
    UIBitmapButton* m_closeBtn = nullptr;
    int32_t m_curTab = 0;
    int32_t m_orgHeight = 0;
    int32_t m_selectedQuest = 0;

private:
    void UpdateQuestScroll();
    int ScrollQuests(int delta);
    void Fold();
    void OnResize(int width, int height);
    void OpenDetail();
};
