// The monster information window (window 77): one examined monster's level, HP,
// defences, size, race, element, its nine element resistances and its picture. A new
// card is made for every examined monster; Enter or OK closes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class CActRes;
class CSprRes;

// The sprite and act of a monster class ("몬스터\<job name>.spr" and ".act"); both
// null unless both files are there.
struct MonsterSprite {
    CSprRes* spr = nullptr;
    CActRes* act = nullptr;
};
MonsterSprite LoadMonsterSprite(int job);

class UIMonsterInfoWnd : public UIFrameWnd {
public:
    static constexpr size_t kPacketSize = 29;

    UIMonsterInfoWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The texts of a size, a race and an element code; empty for values outside them.
    static std::string SizeText(int size);
    static std::string RaceText(int race);
    static std::string ElementText(int element);

    // The monster packet as it came (little-endian fields at their offsets).
    std::array<uint8_t, kPacketSize> m_packet{};

private:
    int Field16(size_t at) const { return static_cast<int16_t>(m_packet[at] | m_packet[at + 1] << 8); }
    void DrawLabelBox(int x, int y, const std::string& label, int value, uint32_t border, uint32_t fill);
    void DrawPicture();
};
