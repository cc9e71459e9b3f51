// The make character window (window 4): a name, six stats in three pairs that each
// keep a sum of 10, hair style and colour, and a preview that turns through its eight
// directions. OK hands the character to the login mode (g_newCharInfo, MM_REQ_MAKECHAR);
// the chosen values go back to the mode so the next window starts from them.
#pragma once

#include <array>
#include <cstdint>

#include "net/login_mode.h"
#include "ui/frame_wnd.h"
#include "windows/login/char_slot_view.h"

class UIBitmapEditCtrl;
class UIStaticText;

class UIMakeCharWnd : public UIFrameWnd {
public:
    enum : int {
        ID_STR = 146,
        ID_AGI = 147,
        ID_VIT = 148,
        ID_INT = 149,
        ID_DEX = 150,
        ID_LUK = 151,
        ID_NEXTHAIR = 167,
        ID_PREVHAIR = 168,
        ID_HAIRCOLOR = 220,
    };
    enum : int { STR = 0, AGI, VIT, INT, DEX, LUK };

    UIMakeCharWnd();

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void CreateButtons();
    void UpdateStatTexts();
    void DrawStatHexagon();
    // A stat's arrow: the stat up and its partner down, when the partner can give.
    void RaiseStat(int stat);

    int GetStat(int stat) const { return m_char.bytes[102 + static_cast<size_t>(stat)]; }
    int GetHairStyle() const;
    int GetHairColor() const;
    const CHARACTER_INFO& GetCharacter() const { return m_char; }
    const CharSlotView& GetPreview() const { return m_preview; }

    UIBitmapEditCtrl* m_nameEdit = nullptr;
    CHARACTER_INFO m_char;
    CharSlotView m_preview;
    std::array<UIStaticText*, 6> m_statTexts{};
    int m_frameCount = 0;

private:
    void Make();
    void SetHairStyle(int style);
    void SendValuesToMode(const std::string& name);
};
