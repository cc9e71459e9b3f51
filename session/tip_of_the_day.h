// The tips of the day (g_tipOfTheDay): one text file chosen by service type, read on
// first use, each tip a few lines ended by a '#'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using TipLines = std::vector<std::string>;

// Lines end at a line feed (a carriage return before it stays in the line), a tip at
// a '#'; text after the last '#' belongs to no tip.
std::vector<TipLines> ParseTipsOfTheDay(const uint8_t* data, size_t size);

class CTipOfTheDay {
public:
    // 1 when a file was read, 0 when none could be; marks the store loaded either way.
    int Load();
    bool IsLoaded() const { return m_loaded != 0; }
    int GetCount() const { return static_cast<int>(m_tips.size()); }
    // The tip at the index, the first one for an index out of range; loads first.
    const TipLines& GetTip(int index);
    const std::vector<TipLines>& GetTips() const { return m_tips; }
    // Tests: back to unloaded.
    void Reset();

private:
    int32_t m_loaded = 0;
    std::vector<TipLines> m_tips;
};

extern CTipOfTheDay g_tipOfTheDay;
