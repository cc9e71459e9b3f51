// The small standing character of the login windows (character select, make
// character, unified-server choice): the resource names of its five sprite layers,
// built once from a character record, and the drawing of those layers onto a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct CHARACTER_INFO;
class UIWindow;

// Fields of the 132-byte character record the login windows read and write.
namespace charinfo {
inline constexpr size_t kGid = 0, kExp = 4, kHp = 42, kSp = 50, kJob = 56, kHead = 58, kLevel = 62, kHeadBottom = 66,
                        kHeadTop = 70, kHeadMid = 72, kHairColor = 74, kClothesColor = 76, kName = 78, kStats = 102,
                        kSlot = 108, kRenamed = 110, kMap = 112, kDeleteTime = 128;
inline constexpr size_t kNameSize = 24;
int16_t S16(const CHARACTER_INFO& c, size_t at);
void SetS16(CHARACTER_INFO& c, size_t at, int value);
void SetU32(CHARACTER_INFO& c, size_t at, uint32_t value);
}  // namespace charinfo

class CharSlotView {
public:
    enum Layer : int { BODY = 0, HEAD = 1, HEAD_MID = 2, HEAD_TOP = 3, HEAD_BOTTOM = 4, LAYER_COUNT = 5 };

    // The names of the record's layers for the account's sex; the head number the
    // name builders normalise is written back into the record.
    void Fill(CHARACTER_INFO& record);
    // The names of the body and the head only, from a job, head and the two colours
    // (the make window's character, without accessories).
    void FillBodyAndHead(int job, int& head, int sex, int bodyColor, int headColor);
    // The head's palette name for a new hair colour (0: none).
    void SetHeadColor(int head, int job, int sex, int color);
    void SetHead(int job, int& head, int sex);

    struct DrawOptions {
        bool headgearVariants = false;  // the character select window
        bool imfOffsets = false;        // the make window: body and head only
        uint32_t startTime = 0;         // the window's, for accessories in step with the head
    };
    void Draw(UIWindow& window, const DrawOptions& options);

    int x = 0, y = 0;
    std::array<std::string, LAYER_COUNT> actNames;
    std::array<std::string, LAYER_COUNT> sprNames;
    std::string imfName;
    int headPalette = 0;
    int bodyPalette = 0;
    std::string headPaletteName;
    std::string bodyPaletteName;
    int baseAction = 0;
    int action = 0;
    int frame = 0;
    // The accessories of the record, for the drawing's special cases.
    int headMid = 0, headTop = 0, headBottom = 0;

private:
    // One pass over a layer; false when nothing was drawn.
    bool DrawLayer(UIWindow& window, int layer, const std::string& act, const std::string& spr,
                   const DrawOptions& options);

    int m_headOffsetX = 0, m_headOffsetY = 0;
};
