/*
 * Composes an item's name as a row of pieces in one fixed buffer and paints it, along with item
 * counts, equipment slots and description lines. MakeItemNameText picks the pieces and their order
 * by item kind and service type; Composer writes them at the cursor of an ItemNameText and records
 * where each one ends. The drawing functions walk those ends and give the piece that starts at
 * makerStart its own colour. When a maker's name cannot be printed, a message text takes its place
 * and the window is queued for another draw. The description builders work apart from this and
 * only return lines.
 */
#include "windows/common/item_text.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/client_info.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "session/session.h"
#include "ui/controls/control_links.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMsgUnknownMaker = 581;
constexpr int kMsgObtainCount = 696;
constexpr int kMsgExpiry = 1255;
constexpr int kMsgExpiryDate = 1260;
constexpr char kEllipsis[] = "...";

using Writer = int (ITEM_INFO::*)(char*, size_t) const;

// Writes one piece at the cursor, bounded by what is left of the buffer.
class Composer {
public:
    Composer(UIWindow* redraw, const ITEM_INFO& item, ItemNameText& name)
        : m_redraw(redraw), m_item(item), m_name(name) {}

    // The writer must return the number of bytes it stored, less than Room(), because the cursor
    // moves on by that amount. With room for the terminator alone nothing is written, yet End
    // still records an empty piece, which the drawing loops skip.
    void Piece(Writer writer) {
        if (Room() > 1) m_name.cursor += (m_item.*writer)(m_name.cursor, Room());
        End();
    }
    void Text(const char* text) {
        if (Room() > 1 && text) {
            const std::string bounded(text);
            // One byte is held back for the terminator: with 5 bytes of room at most 4 are copied,
            // or 3 if the fourth would split a double-byte character.
            const size_t n = CharBoundaryAtOrBefore(bounded, Room() - 1);
            std::memcpy(m_name.cursor, text, n);
            m_name.cursor += n;
            *m_name.cursor = '\0';
        }
        End();
    }
    // The maker's name; recordUnknown also gives the "unknown" text the maker colour.
    void Maker(bool recordUnknown) {
        // The start is taken before writing because the drawing code recognises the maker piece by
        // comparing this pointer with the start of each piece.
        char* start = m_name.cursor;
        const int n = Room() > 1 ? m_item.PrintMakerName(m_name.cursor, Room()) : 0;
        if (n > 0) {
            m_name.cursor += n;
            m_name.makerColor = kMakerFoundColor;
            m_name.makerStart = start;
            End();
            return;
        }
        // No name was printed, so the window is queued to draw again and the message text stands
        // there until then. makerColor is set either way, but while makerStart stays null no piece
        // matches it and the text takes the colour of the rest.
        if (m_redraw) g_windowMgr.AddRedrawLater(m_redraw);
        m_name.makerColor = kMakerUnknownColor;
        if (recordUnknown) m_name.makerStart = start;
        Text(MsgStr(kMsgUnknownMaker));
    }
    void SlotCount(int withSlotCount) {
        if (withSlotCount == 1) Piece(&ITEM_INFO::PrintSlotCount);
    }
    void Refine() {
        if (m_item.m_refiningLevel != 0) Piece(&ITEM_INFO::PrintRefiningLevel);
    }

private:
    // Counts the terminator's byte as well, so 1 means full. The cursor must stay within the
    // buffer, since a negative difference would turn into a huge unsigned size.
    size_t Room() const { return static_cast<size_t>(m_name.text + ItemNameText::kSize - m_name.cursor); }
    void End() {
        *m_name.cursor = '\0';
        m_name.ends.push_back(m_name.cursor);
    }

    UIWindow* m_redraw;
    const ITEM_INFO& m_item;
    ItemNameText& m_name;
};

// The guard keeps an empty piece from reaching GetTextWidth with length 0, the value
// DrawItemNameInWidth passes to measure a whole string.
int PieceWidth(UIWindow& wnd, const char* from, const char* to) {
    return to > from ? wnd.GetTextWidth(from, static_cast<int>(to - from), 0, 12, 0) : 0;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Matches '|' followed by two hex digits, such as "|0A". The length test comes before the reads,
// so a '|' among the last two bytes of a piece is not looked past.
bool IsCharsetTagAt(const char* p, const char* end) {
    return g_useCharsetTag && end - p >= 3 && p[0] == '|' && IsHex(p[1]) && IsHex(p[2]);
}

std::string CharsetTag() { return g_language ? g_language->GetCharsetTag(true) : std::string(); }

// The tag is fetched once and put in front of each line. A null line is kept as an empty one, so
// blank rows in the description survive.
void AddDescription(const ITEM_INFO& item, std::vector<ItemDescLine>& lines, bool tagged, int wrap) {
    const std::string tag = tagged ? CharsetTag() : std::string();
    for (const char* line : item.GetDescription()) lines.push_back({tag + (line ? line : ""), wrap});
}

}  // namespace

std::vector<std::string> ItemNameText::Pieces() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < ends.size(); ++i) out.emplace_back(PieceStart(i), ends[i]);
    return out;
}

bool MakeItemNameText(UIWindow* redraw, const ITEM_INFO& item, ItemNameText& name, int withSlotCount) {
    // Saves reallocations only. Growing beyond this is harmless, as the entries point into
    // name.text and not into the vector.
    name.ends.reserve(name.ends.size() + 5);
    Composer c(redraw, item, name);
    // An unidentified item gets this single piece and returns before its refine level, cards or
    // maker are looked at.
    if (!item.m_isIdentified) {
        c.Piece(&ITEM_INFO::PrintUnidentifiedName);
        return true;
    }
    if (item.m_itemType == 4 && item.m_slot[0] == 0 && item.m_slot[1] == 0 && item.m_slot[2] == 0 &&
        item.m_slot[3] == 1)
        c.Piece(&ITEM_INFO::PrintBelovedPrefix);
    // Tested ahead of IsEquipItem, so the slot pattern decides here for equipment and other items
    // alike. Maker(false) leaves the unknown-maker text in the ordinary colour, while a name that
    // was found still takes the maker colour.
    if (item.m_slot[0] == 254 && item.m_slot[1] == 0) {
        c.Refine();
        if (g_serviceType == ServiceType::Brazil || g_serviceType == ServiceType::Russia) {
            c.Piece(&ITEM_INFO::PrintIdentifiedName);
            c.Piece(&ITEM_INFO::PrintElementWord);
            c.Maker(false);
        } else {
            c.Maker(false);
            c.Piece(&ITEM_INFO::PrintElementWord);
            c.Piece(&ITEM_INFO::PrintIdentifiedName);
        }
        return true;
    }
    if (!item.IsEquipItem()) {
        c.Piece(&ITEM_INFO::PrintIdentifiedName);
        c.SlotCount(withSlotCount);
        return true;
    }
    c.Refine();
    // Cards are tested first, so an item for which both tests hold is named by its cards and shows
    // no maker.
    if (item.HasCard()) {
        c.Piece(&ITEM_INFO::PrintCardPrefixes);
        c.Piece(&ITEM_INFO::PrintIdentifiedName);
        c.Piece(&ITEM_INFO::PrintCardPostfixes);
        c.SlotCount(withSlotCount);
    } else if (item.IsMadeItem()) {
        // The order of the calls is the order on screen, which is why each word order is its own
        // run of pieces. Maker(true) gives even the unknown-maker text the maker colour. Made
        // items get no slot count, whatever withSlotCount says.
        switch (g_serviceType) {
        case ServiceType::Brazil:
            c.Piece(&ITEM_INFO::PrintIdentifiedName);
            c.Piece(&ITEM_INFO::PrintElementWord);
            c.Piece(&ITEM_INFO::PrintStrengthPrefix);
            c.Maker(true);
            break;
        case ServiceType::Russia:
            c.Piece(&ITEM_INFO::PrintStrengthPrefix);
            c.Piece(&ITEM_INFO::PrintIdentifiedName);
            c.Piece(&ITEM_INFO::PrintElementWord);
            c.Maker(true);
            break;
        default:
            c.Piece(&ITEM_INFO::PrintStrengthPrefix);
            c.Maker(true);
            c.Piece(&ITEM_INFO::PrintElementWord);
            c.Piece(&ITEM_INFO::PrintIdentifiedName);
            break;
        }
    } else {
        c.Piece(&ITEM_INFO::PrintIdentifiedName);
        c.SlotCount(withSlotCount);
    }
    return true;
}

// Swaps the red and blue bytes, as GetNameColor has red in the high byte and the text routines
// want it in the low one. The replacement must come before the swap because it compares the
// unswapped value: 0xADFF2F becomes 0x669900 and is returned as 0x009966.
uint32_t ItemNameDrawColor(const ITEM_INFO& item) {
    uint32_t rgb = item.GetNameColor();
    if (rgb == 0xADFF2F) rgb = 0x669900;
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// Passing &wnd on means that even a call made only to measure can queue a redraw when the maker is
// unknown.
int DrawItemName(UIWindow& wnd, int x, int y, const ITEM_INFO& item, uint32_t damagedColor, int withSlotCount) {
    ItemNameText name;
    MakeItemNameText(&wnd, item, name, withSlotCount);
    const uint32_t cardColor = ItemNameDrawColor(item);
    int width = 0;
    for (size_t i = 0; i < name.ends.size(); ++i) {
        const char* from = name.PieceStart(i);
        const char* to = name.ends[i];
        if (to <= from) continue;
        const int len = static_cast<int>(to - from);
        // The maker test comes first, so the maker's name keeps its own colour on a damaged item
        // too.
        if (from == name.makerStart)
            wnd.TextOutWithShadow(x + width, y, from, len, name.makerColor, kNameShadowInWidth, 0, 12);
        else if (item.m_isDamaged)
            wnd.TextOutWithShadow(x + width, y, from, len, damagedColor, kDamagedNameShadow, 0, 12);
        else
            wnd.TextOutWithShadow(x + width, y, from, len, cardColor, kNameShadow, 0, 12);
        width += PieceWidth(wnd, from, to);
    }
    return width;
}

// Takes a name that is already composed, so callers can append pieces of their own first. Returns
// x unchanged in both layouts, not a width.
int DrawItemNameInWidth(UIWindow& wnd, int x, int y, int width, const ItemNameText& name, uint32_t textColor,
                        int rowHeight) {
    const char* textEnd = name.text + std::strlen(name.text);
    // The comparison is strict: a text exactly as wide as the limit goes to the wrapping branch.
    if (wnd.GetTextWidth(name.text, 0, 0, 12, 0) < width) {
        int at = x;
        for (size_t i = 0; i < name.ends.size(); ++i) {
            const char* from = name.PieceStart(i);
            const char* to = name.ends[i];
            if (to <= from) continue;
            const uint32_t colour = from == name.makerStart ? name.makerColor : textColor;
            wnd.TextOutWithShadow(at, y, from, static_cast<int>(to - from), colour, kNameShadowInWidth, 0, 12);
            at += PieceWidth(wnd, from, to);
        }
        return x;
    }
    // The first row moves up by half a row so that two rows sit around y. With rowHeight 12 they
    // are drawn at y - 6 and y + 7, the step being 13.
    int rowY = y - rowHeight / 2;
    int row = 1;
    int drawn = 0;
    for (size_t i = 0; i < name.ends.size(); ++i) {
        const char* from = name.PieceStart(i);
        const char* to = name.ends[i];
        const bool maker = from == name.makerStart;
        const uint32_t colour = maker ? name.makerColor : textColor;
        for (const char* p = from; p < to;) {
            // This branch draws character by character, so a charset tag is stepped over whole.
            // Otherwise its three bytes would be passed to the draw call one by one and use up row
            // width.
            if (IsCharsetTagAt(p, to)) {
                p += 3;
                continue;
            }
            const char* next = NextChar(p);
            // Forces at least one byte of progress so the loop ends, and the next line stops at
            // the piece's end so that the following piece keeps its own colour.
            if (next <= p) next = p + 1;
            if (next > to) next = to;
            const int charLen = static_cast<int>(next - p);
            const int rest = PieceWidth(wnd, next, textEnd);
            // Looks ahead near the end of the second row. With width 70 the test starts at 55
            // drawn pixels: at 58, a remainder of 20 after this character makes 78 and brings the
            // dots, while a remainder of 10 makes 68 and the character is drawn.
            if (row == 2 && drawn >= width - 15 && drawn + rest > width) {
                wnd.TextOutWithShadow(x + drawn + charLen, maker ? rowY : rowY - 1, kEllipsis, 0, colour,
                                      kNameShadowInWidth, 0, 12);
                break;
            }
            wnd.TextOutWithShadow(x + drawn, rowY, p, charLen, colour, kNameShadowInWidth, 0, 12);
            drawn += PieceWidth(wnd, p, next);
            // Tested after drawing, so a row may overrun by part of one character. With width 70,
            // going from 66 to 72 ends the row, while reaching exactly 70 does not.
            if (drawn > width) {
                drawn = 0;
                ++row;
                rowY += rowHeight + 1;
            }
            p = next;
        }
    }
    return x;
}

int DrawItemNameInWidth(UIWindow& wnd, int x, int y, int width, const ITEM_INFO& item, int rowHeight) {
    ItemNameText name;
    MakeItemNameText(&wnd, item, name, 0);
    return DrawItemNameInWidth(wnd, x, y, width, name, ItemNameDrawColor(item), rowHeight);
}

int DrawItemNameWithObtainCount(UIWindow& wnd, int x, int y, int width, const ITEM_INFO& item, uint32_t textColor,
                                int rowHeight) {
    ItemNameText name;
    MakeItemNameText(&wnd, item, name, 0);
    // The name argument is empty because the item's name is already in the buffer; only the number
    // is filled in.
    const std::string count = FillNameAndNumber(MsgStr(kMsgObtainCount), std::string(), item.m_num);
    const size_t room = static_cast<size_t>(name.text + ItemNameText::kSize - name.cursor);
    if (room > 1) {
        const size_t n = CharBoundaryAtOrBefore(count, room - 1);
        std::memcpy(name.cursor, count.data(), n);
        name.cursor += n;
        *name.cursor = '\0';
    }
    // Recorded even when nothing fitted, as Composer does. The count is then a piece of its own,
    // drawn in textColor after the name, and wraps or is cut together with it.
    name.ends.push_back(name.cursor);
    return DrawItemNameInWidth(wnd, x, y, width, name, textColor, rowHeight);
}

void DrawItemWithCount(UIWindow& wnd, int x, int y, const ITEM_INFO& item, bool identifiedLook, bool smallStyle) {
    wnd.DrawItemBitmap(x, y, item.m_itemName.c_str(), item.m_isIdentified || identifiedLook);
    if (item.m_num == 0) return;
    const std::string count = std::to_string(item.m_num);
    if (smallStyle) {
        wnd.TextOut(x + 16, y + 20, count.c_str(), 0, 0, 11, 0x000000);
        return;
    }
    // Four or more digits start at the icon's left edge to have room: 999 is drawn at x + 14, 1000
    // at x.
    const int at = item.m_num < 1000 ? x + 14 : x;
    // Four white copies, each one pixel off, form an outline. The black copy must come last or
    // they would cover it.
    wnd.TextOut(at + 1, y + 15, count.c_str(), 0, 0, 11, 0xFFFFFF);
    wnd.TextOut(at - 1, y + 15, count.c_str(), 0, 0, 11, 0xFFFFFF);
    wnd.TextOut(at, y + 16, count.c_str(), 0, 0, 11, 0xFFFFFF);
    wnd.TextOut(at, y + 14, count.c_str(), 0, 0, 11, 0xFFFFFF);
    wnd.TextOut(at, y + 15, count.c_str(), 0, 0, 11, 0x000000);
}

// Slots 0 to 3 run down the left column and 4 to 7 down the right, 26 pixels apart, with 8 and 9
// above them. Slot 5 gives r = 1, so its icon is at top + 70 and its name at top + 77. The range
// is not checked: other numbers fall through to the right-column formula, so callers must pass 0
// to 9.
EquipSlotPlace EquipSlotPlaceAt(int slot, int top) {
    if (slot == 8) return {6, top + 18, 33, top + 25};
    if (slot == 9) return {251, top + 18, 172, top + 25};
    if (slot >= 0 && slot <= 3) return {6, top + 44 + 26 * slot, 33, top + 51 + 26 * slot};
    const int r = slot - 4;
    return {251, top + 44 + 26 * r, 172, top + 51 + 26 * r};
}

void DrawEquippedItems(UIWindow& wnd, bool other, bool secondPage, int top) {
    // Whitens the left column below slot 0 and the right column from slot 4 down. This has to
    // happen before the loop, which draws over the same area.
    if (secondPage) {
        wnd.FillBox(1, top + 69, 112, 77, 0xFFFFFF);
        wnd.FillBox(176, top + 44, 103, 102, 0xFFFFFF);
    }
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const ITEM_INFO item =
            secondPage ? (other ? g_session.GetOtherExtraEquipSlotItem(slot) : g_session.GetExtraEquipSlotItem(slot))
                       : (other ? g_session.GetOtherEquipSlotItem(slot) : g_session.GetEquipSlotItem(slot));
        // A slot is drawn only when it holds exactly one item; a count of 0 or 2 is skipped like
        // an empty slot.
        if (item.m_itemIndex == 0 || item.m_num != 1) continue;
        const EquipSlotPlace at = EquipSlotPlaceAt(slot, top);
        wnd.DrawItemIcon(at.iconX, at.iconY, item, false);
        // Two rows of 12 with a pixel between them take 25 pixels, which fits the 26-pixel step
        // between slots.
        DrawItemNameInWidth(wnd, at.nameX, at.nameY, 70, item, 12);
    }
}

std::vector<ItemDescLine> ItemDescriptionLines(const ITEM_INFO& item, int32_t expireTime) {
    std::vector<ItemDescLine> lines;
    const bool tagged = g_useCharsetTag != 0;
    const bool narrow = g_serviceType == ServiceType::Indonesia && !tagged;
    if (expireTime != 0) {
        // Going through uint32_t reads the stored value as unsigned, so -1 becomes 4294967295 and
        // not a moment before the epoch. Only 0 means no expiry.
        const std::time_t when = static_cast<std::time_t>(static_cast<uint32_t>(expireTime));
        std::tm local{};
        char date[128] = {};
        // The message text serves as the strftime format. If the time cannot be converted, date
        // stays empty and the expiry line is still added.
        if (localtime_r(&when, &local)) std::strftime(date, sizeof date, MsgStr(kMsgExpiryDate), &local);
        const std::string line = FillTextArg(MsgStr(kMsgExpiry), date);
        lines.push_back({(tagged ? CharsetTag() : std::string()) + line, narrow ? 24 : 32});
    }
    AddDescription(item, lines, tagged, narrow ? 24 : 26);
    return lines;
}

// These lines carry no charset tag whatever g_useCharsetTag says, and the description is added
// untagged to match.
std::vector<ItemDescLine> PetEggDescriptionLines(const ITEM_INFO& item, const PetEggState& pet) {
    std::vector<ItemDescLine> lines;
    char buf[256] = {};
    lines.push_back({pet.name, 26});
    // 이름 변경됨 / 이름 변경되지않음
    lines.push_back({pet.nameChanged ? "\xc0\xcc\xb8\xa7 \xba\xaf\xb0\xe6\xb5\xca"
                                     : "\xc0\xcc\xb8\xa7 \xba\xaf\xb0\xe6\xb5\xc7\xc1\xf6\xbe\xca\xc0\xbd",
                     26});
    lines.push_back({"\xb7\xb9\xba\xa7 : " + std::to_string(pet.level), 26});  // 레벨 :
    // Both calls share buf, so each result has to be copied into its own string before the next
    // call reuses the buffer.
    lines.push_back({std::string("\xb8\xb8\xba\xb9\xb5\xb5 : ") + CSession::GetPetHungerText(pet.fullness, buf), 26});
    lines.push_back({std::string("\xc4\xa3\xb9\xd0\xb5\xb5 : ") + CSession::GetPetIntimacyText(pet.intimacy, buf), 26});
    // 악세사리 : 장착됨 / 악세사리 : 장착안됨
    lines.push_back({pet.accessory > 0 ? "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae : \xc0\xe5\xc2\xf8\xb5\xca"
                                       : "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae : \xc0\xe5\xc2\xf8\xbe\xc8\xb5\xca",
                     26});
    AddDescription(item, lines, false, 26);
    return lines;
}

// Scans the format once and never rescans what it inserts, so a "%d" inside name stays as it is.
// "%s: %d%%" with "Ore" and 5 gives "Ore: 5%". A second "%s" or "%d", or a lone '%' at the end, is
// copied as written. A null format gives an empty string.
std::string FillNameAndNumber(const char* format, const std::string& name, int number) {
    std::string out;
    bool nameUsed = false, numberUsed = false;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && !nameUsed) {
            out += name;
            nameUsed = true;
            ++p;
        } else if (p[0] == '%' && p[1] == 'd' && !numberUsed) {
            out += std::to_string(number);
            numberUsed = true;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
