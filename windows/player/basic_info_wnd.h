// The basic information window (window 0): the player's name, job, levels,
// experience, HP, SP, zeny and weight in a compact (55) or full (134) view, straight
// from the session. It also takes the commands of the button strip below it (window
// 182) and opens or closes the windows they name.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

struct BASICINFOWNDINFO;
class UIStaticText;
class UIBarGraphPlayerHp;
class UIBarGraphPlayerSp;
class UIBarGraph4;

class UIBasicInfoWnd : public UIFrameWnd {
public:
    static constexpr int kCompactHeight = 55;
    static constexpr int kFullHeight = 134;
    static constexpr int kRowOffset = 13;

    UIBasicInfoWnd() = default;

    bool IsPlayerDataWnd() override { return true; }
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // 55 or 134; any other height changes nothing.
    void SetViewHeight(int h);

    BASICINFOWNDINFO* m_info = nullptr;
    bool m_showStrip = false;
    UIStaticText* m_nameText = nullptr;
    UIBarGraphPlayerHp* m_hpBar = nullptr;
    UIBarGraphPlayerSp* m_spBar = nullptr;
    UIBarGraph4* m_expGauge = nullptr;
    UIBarGraph4* m_jobExpGauge = nullptr;

private:
    void OnCommand(int id);
    void SwitchView();
    void DrawCompact();
    void DrawFull();
};

// The level caps of a display job.
int BaseLevelCap(int job);
int JobLevelCap(int job);
// The base experience fraction the compact view shows (0 .. 1 for sane values).
double BaseExpFraction(int exp, int nextExp, int baseLevel, int job);
// The weight text turns red from half the limit on; a limit of 0 counts as 1.
bool IsWeightHeavy(int weight, int maxWeight);
// The hover balloon's percentage: 0 without a limit.
int WeightPercent(int weight, int maxWeight);
// The HP or SP percentage the full view writes ("73%"), in 64 bits since the server's
// values are any 32-bit numbers; the maximum is not 0.
std::string PercentText(int32_t value, int32_t maximum);
