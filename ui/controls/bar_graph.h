// Controls that show a value as a filled bar: picture bars built from "gze" pieces,
// plain coloured bars, bars read through pointers with a per-mille tooltip, and the
// small HP/SP and charge gauges under characters. A value below 25 percent is "low".
// The pointer-fed bars do not own what they point to: the owner passes values that
// live as long as the window, and the bar reads them each time it draws.
#pragma once

#include <cstdint>

#include "ui/window.h"

// A percentage below this is drawn in the warning look.
inline constexpr float kLowPercent = 25.0f;

class UIBarGraph : public UIWindow {
public:
    void OnDraw() override;
    void SetValue(float percent);

    float m_value = 0.0f;
};

class UIBarGraph2 : public UIBarGraph {
public:
    void OnDraw() override;

    int32_t m_isVertical = 0;
    int32_t m_backR = 142, m_backG = 142, m_backB = 142;
    int32_t m_fillR = 42, m_fillG = 75, m_fillB = 143;
};

class UIBarGraph3 : public UIWindow {
public:
    void OnDraw() override = 0;
    void SetValueSource(const int32_t* current, const int32_t* maximum);

    const int32_t* m_curValue = nullptr;
    const int32_t* m_maxValue = nullptr;

protected:
    // Both pointers set and the maximum not below the current value.
    bool HasValues() const;
};

class UIBarGraph4 : public UIBarGraph3 {
public:
    void OnDraw() override;
    void OnMouseHover(int x, int y) override;

    uint8_t m_noWarning = 0;
};

class UIBarGraphPlayerHp : public UIWindow {
public:
    void OnDraw() override;
    void SetValue(const int32_t* current, const int32_t* maximum);

    const int32_t* m_curValue = nullptr;
    const int32_t* m_maxValue = nullptr;
};

class UIBarGraphPlayerSp : public UIWindow {
public:
    void OnDraw() override;
    void SetValue(const int32_t* current, const int32_t* maximum);

    const int32_t* m_curValue = nullptr;
    const int32_t* m_maxValue = nullptr;
};

struct GageColor {
    int32_t r, g, b;
};

// The base of the gauges; they let the pointer pass through.
class UIGage : public UIWindow {
public:
    bool IsHitTestable() override;

    GageColor m_frameColor{20, 25, 155};
    GageColor m_bar1BackColor{68, 68, 68};
    GageColor m_bar1Color{22, 234, 37};
    GageColor m_bar2BackColor{68, 68, 68};
    GageColor m_bar2Color{29, 101, 219};

protected:
    // The whole gauge (warning: the colour of a low value, null for none), or the two
    // bands of the two-bar layout with their fills.
    void DrawOneBar(int value, int maximum, const GageColor* warning);
    void DrawTwoBars(int hp, int maxHp, int sp, int maxSp, const GageColor& warning);
};

class UIRechargeGage : public UIGage {
public:
    void OnDraw() override;
    void SetValue(int value, int maximum);

    int32_t m_value = 0;
    int32_t m_maxValue = 100;
};

class UIPcGage : public UIGage {
public:
    void OnDraw() override;
    void SetHp(int hp, int maxHp);
    void SetSp(int sp, int maxSp);
    void SetShowSp(int show) { m_showSp = show; }

    GageColor m_warningColor{234, 22, 22};
    int32_t m_showSp = 0;
    int32_t m_hp = 0, m_maxHp = 0, m_sp = 0, m_maxSp = 0;
};

class UIPlayerGage : public UIGage {
public:
    bool IsPlayerDataWnd() override;
    void OnDraw() override;
    void SetHp(const int32_t* hp, const int32_t* maxHp);
    void SetSp(const int32_t* sp, const int32_t* maxSp);

    GageColor m_warningColor{234, 22, 22};
    const int32_t* m_hp = nullptr;
    const int32_t* m_maxHp = nullptr;
    const int32_t* m_sp = nullptr;
    const int32_t* m_maxSp = nullptr;
};
