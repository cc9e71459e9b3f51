// What the short zone packets keep for the windows that read them, and the two text
// helpers of the server's formatted messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player's elemental; id -1 when there is none.
struct ElementalRecord {
    int32_t id = -1;
    int32_t hp = 0, maxHp = 0, sp = 0, maxSp = 0;
};
extern ElementalRecord g_elemental;

// The "%s" of a message text, a two-byte character skipped whole and "%%" not counted.
int CountStringConversions(const char* text);
// The text with its "%s" replaced by the arguments in order (none left: nothing) and
// "%%" by '%', at most 259 bytes; every other '%' stays as it stands.
std::string FormatServerMessage(const char* format, const std::vector<std::string>& args);

// The chat line of the billing packet at `now` (seconds since 1970).
std::string BillingLine(uint32_t flags, int32_t endTime, int32_t secondsLeft, int64_t now);
// The balloon text of the balloon notice packet for a kind other than 100.
std::string AngelNoticeText(int kind, int value);
// The chat lines of a failed skill (0x110) of a cause.
std::vector<std::string> SkillFailureLines(int skillId, int32_t value, int cause);
