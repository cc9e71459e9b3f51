// Item names, icons with counts and description lines, composed and drawn the same way
// by every window that shows an item. A name is a row of pieces (refine level, card
// words, the base name, a made item's strength and element, the maker's name, the
// slot count) so that the maker's name can take a colour of its own while the rest
// takes the colour of the extra cards the item carries.
//
// Takes: the item and card tables through ITEM_INFO's piece writers, the message
// texts, the window text operations, the window manager's redraw-later list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/pet_egg_msg.h"
#include "session/item_info.h"

class UIWindow;

// Fixed colours of names (red in the low byte).
inline constexpr uint32_t kMakerFoundColor = 0xE04040;
inline constexpr uint32_t kMakerUnknownColor = 0x4040E0;
inline constexpr uint32_t kNameShadowInWidth = 0xE0E0E0;
inline constexpr uint32_t kDamagedNameShadow = 0x5050FA;
inline constexpr uint32_t kNameShadow = 0xFFFFFF;

// A composed name: the pieces are written one after another into text, and each entry
// of ends is where one piece ends (the first starts at text). The buffer bounds the
// name: a piece that does not fit is cut on a character boundary and later pieces stay
// empty.
struct ItemNameText {
    static constexpr size_t kSize = 236;
    ItemNameText() = default;
    ItemNameText(const ItemNameText&) = delete;  // the ends point into text
    ItemNameText& operator=(const ItemNameText&) = delete;
    char text[kSize] = {};
    char* cursor = text;
    std::vector<const char*> ends;
    const char* makerStart = nullptr;  // the maker piece, when it takes the maker colour
    uint32_t makerColor = 0;

    const char* PieceStart(size_t i) const { return i == 0 ? text : ends[i - 1]; }
    // The pieces as texts, for inspection.
    std::vector<std::string> Pieces() const;
};

// Appends the item's name pieces. redraw is the window to draw again once a maker's
// name arrives (null: none). withSlotCount adds the slot count only when it is 1.
bool MakeItemNameText(UIWindow* redraw, const ITEM_INFO& item, ItemNameText& name, int withSlotCount);

// The extra-card colour of an item as the text routines take it (red low; 0 black).
uint32_t ItemNameDrawColor(const ITEM_INFO& item);

// One row, no width limit; the drawn width. Callers that only measure draw at y -30.
int DrawItemName(UIWindow& wnd, int x, int y, const ITEM_INFO& item, uint32_t damagedColor, int withSlotCount);
// Composed pieces inside a width: one row when the text fits, else wrapped with "..."
// ending the second row.
int DrawItemNameInWidth(UIWindow& wnd, int x, int y, int width, const ItemNameText& name, uint32_t textColor,
                        int rowHeight);
// Composed without the slot count, in the item's extra-card colour.
int DrawItemNameInWidth(UIWindow& wnd, int x, int y, int width, const ITEM_INFO& item, int rowHeight);
// Composed without the slot count, followed by the obtained count.
int DrawItemNameWithObtainCount(UIWindow& wnd, int x, int y, int width, const ITEM_INFO& item, uint32_t textColor,
                                int rowHeight);
// The icon and, unless the count is 0, its count.
void DrawItemWithCount(UIWindow& wnd, int x, int y, const ITEM_INFO& item, bool identifiedLook, bool smallStyle);

// The equipment window's ten slots: the player's or the viewed character's, first or
// second page, below the item area's top offset.
void DrawEquippedItems(UIWindow& wnd, bool other, bool secondPage, int top);
// Where slot 0..9 is drawn: icon and name points.
struct EquipSlotPlace {
    int iconX, iconY, nameX, nameY;
};
EquipSlotPlace EquipSlotPlaceAt(int slot, int top);

// One line of an item description window with its wrap width in bytes.
struct ItemDescLine {
    std::string text;
    int wrap = 26;
};
// The expiry line (when expireTime is set) and the description lines.
std::vector<ItemDescLine> ItemDescriptionLines(const ITEM_INFO& item, int32_t expireTime);

// The pet egg's state lines, then the description lines.
std::vector<ItemDescLine> PetEggDescriptionLines(const ITEM_INFO& item, const PetEggState& pet);

// A message text with one "%s" and one "%d" filled without printf (the text is data);
// "%%" is a '%'.
std::string FillNameAndNumber(const char* format, const std::string& name, int number);
