/*
 * Turns an item record into the texts and colour shown for it. The item id is read from the item
 * name, which holds it as digits, and leads to the table entry with names, descriptions and slot
 * count. The four slot words have more than one meaning: they hold card ids, or for made items the
 * element, strength and maker. GetFullName decides which meaning applies and joins the results of
 * the small printers in the order the service wants. The printers put no common separator between
 * pieces, so each piece brings its own spaces.
 */
#include "session/item_info.h"

#include "app/client_info.h"
#include "app/msg_str.h"
#include "session/session_seams.h"
#include "session/tables/item_tables.h"
#include "session/text_utils.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Message ids of the name pieces.
constexpr int kMsgBeloved = 756;
// Indexed by the number of equal cards minus 2, so two cards give 446 and four give 448.
constexpr int kMsgRepeatWords[3] = {446, 447, 448};  // double, triple, quadruple
// Indexed by the element number 0 to 4. The ids are not in rising order: element 1 is message 452
// and element 3 is message 451, so don't sort them.
constexpr int kMsgElementWords[5] = {450, 452, 454, 451, 453};
// Indexed by strength / 5 - 1, for strengths 5, 10 and 15.
constexpr int kMsgStrengthWords[3] = {459, 460, 461};

bool IsEquipType(int type) {
    switch (type) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 20: return true;
    default: return false;
    }
}

// All printers end here. A missing or empty buffer gives 0, which GetFullName takes as nothing to
// add.
int Print(const std::string& text, char* dst, size_t size) {
    if (!dst || size == 0) return 0;
    return static_cast<int>(CopyBounded(text, dst, size));
}

// A message text used as a format without arguments: only "%%" means anything.
std::string FormatWithoutArguments(const char* text) {
    // A "%%" pair becomes one percent sign, while a lone "%" is copied as it is: "5%% up" gives
    // "5% up".
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        if (p[0] == '%' && p[1] == '%') ++p;
        out += *p;
    }
    return out;
}

const char* CardWord(int32_t id, bool prefix) {
    const CardTableEntry& card = GetCardInfo(id);
    const char* word = prefix ? card.m_prefix : card.m_postfix;
    // Null and empty words both come back as null, so callers need one test to skip a card without
    // a word on this side.
    return word && *word ? word : nullptr;
}

// The words of the slotted cards; equal cards are named once with their repeat word.
std::string CardWords(const int32_t (&slots)[4], bool prefix) {
    // Counted cards are zeroed in this copy, which leaves the item's own slots untouched.
    int32_t copy[4] = {slots[0], slots[1], slots[2], slots[3]};
    std::string out;
    for (int p = 0; p < 4; ++p) {
        if (copy[p] == 0) continue;
        const char* word = CardWord(copy[p], prefix);
        if (!word) continue;
        int total = 1;
        for (int q = p + 1; q < 4; ++q)
            if (copy[q] == copy[p]) {
                ++total;
                // Zeroing the repeats makes the outer loop pass over them. Slots {4001, 4001,
                // 4002, 0} give total 2 for the first card, then one plain word for 4002.
                copy[q] = 0;
            }
        // Four slots limit total to 4, so the index stays within 0 to 2. A single card has no
        // repeat word.
        const char* repeat = total >= 2 ? MsgStr(kMsgRepeatWords[total - 2]) : nullptr;
        // Prefixes end with a space and postfixes start with one, so both join the item name
        // without further spacing. The repeat word stands before the card word in a prefix and
        // after it in a postfix.
        if (prefix) {
            if (repeat) out.append(repeat).append(" ");
            out.append(word).append(" ");
        } else {
            out.append(" ").append(word);
            if (repeat) out.append(" ").append(repeat);
        }
    }
    return out;
}

}  // namespace

// The display name is not among the copied fields: the target keeps the one it had. A new field
// has to be added here by hand to be copied.
ITEM_INFO& ITEM_INFO::operator=(const ITEM_INFO& other) {
    if (this == &other) return *this;
    m_itemType = other.m_itemType;
    m_location = other.m_location;
    m_itemIndex = other.m_itemIndex;
    m_wearState = other.m_wearState;
    m_num = other.m_num;
    m_price = other.m_price;
    m_realPrice = other.m_realPrice;
    for (int i = 0; i < 4; ++i) m_slot[i] = other.m_slot[i];
    m_itemName = other.m_itemName;
    m_isIdentified = other.m_isIdentified;
    m_isDamaged = other.m_isDamaged;
    m_refiningLevel = other.m_refiningLevel;
    m_extraWord = other.m_extraWord;
    return *this;
}

// Text that doesn't start with a number gives 0, so a record without a name is looked up in the
// tables as item 0.
int32_t ITEM_INFO::GetItemId() const { return std::atoi(m_itemName.c_str()); }

// An empty text is stored too and clears the old name; the result only tells whether there is a
// name now.
bool ITEM_INFO::SetDisplayName(const std::string& text) {
    m_displayName = text;
    return !text.empty();
}

// Fills only what a shop record carries. Slots, refining level, count and damage keep their
// values, so a reused record should be cleared first.
void ITEM_INFO::SetFromShopRecord(const ShopItemRecord& record) {
    m_itemName = record.itemName;
    m_price = record.price;
    m_realPrice = record.realPrice;
    m_itemIndex = record.index;
    m_itemType = record.type;
    m_isIdentified = record.identified;
}

bool ITEM_INFO::IsEquipItem() const { return IsEquipType(m_itemType); }

bool ITEM_INFO::IsIdIn501To599() const {
    const int32_t id = GetItemId();
    return id >= 501 && id <= 599;
}

bool ITEM_INFO::IsIdIn994To997() const {
    const int32_t id = GetItemId();
    return id >= 994 && id <= 997;
}

bool ITEM_INFO::IsIdIn994To997Or1000() const { return IsIdIn994To997() || GetItemId() == 1000; }

bool ITEM_INFO::IsSpecialRangeId() const {
    const int32_t id = GetItemId();
    return id >= 9000 && id <= 10999;
}

int ITEM_INFO::PrintRefiningLevel(char* dst, size_t size) const {
    // Level 7 prints "+7 " with the space that parts it from the next piece. Level 0 would print
    // "+0 ", so GetFullName tests for 0 before calling.
    return Print("+" + std::to_string(m_refiningLevel) + " ", dst, size);
}

int ITEM_INFO::PrintBelovedPrefix(char* dst, size_t size) const {
    return Print(FormatWithoutArguments(MsgStr(kMsgBeloved)), dst, size);
}

int ITEM_INFO::PrintStrengthPrefix(char* dst, size_t size) const {
    // Slot word 1 packs two values: the strength in bits 8 to 15 and the element in the low byte.
    // With 0x0A03 the strength is 10, which picks message 460, and the element is 3, which picks
    // message 451.
    const int strength = (m_slot[1] >> 8) & 0xFF;
    if (strength != 5 && strength != 10 && strength != 15) return Print("", dst, size);
    return Print(MsgStr(kMsgStrengthWords[strength / 5 - 1]), dst, size);
}

int ITEM_INFO::PrintElementWord(char* dst, size_t size) const {
    const int element = m_slot[1] & 0xFF;
    // The mask already rules out negative values, so this upper test is enough to keep the index
    // inside the five words.
    if (element > 4) return Print("", dst, size);
    return Print(MsgStr(kMsgElementWords[element]), dst, size);
}

int ITEM_INFO::PrintMakerName(char* dst, size_t size) const {
    // Unsigned, so slot words of any value make an id and never an overflow.
    const auto gid = static_cast<int32_t>((static_cast<uint32_t>(m_slot[3]) << 16) + static_cast<uint32_t>(m_slot[2]));
    // Slot word 3 gives the upper half of the character id and slot word 2 is added to it: words 2
    // and 5 give 2 * 65536 + 5 = 131077.
    return Print(CallSeamOr(GetSessionGameSeam().getCharName, std::string(), gid), dst, size);
}

int ITEM_INFO::PrintIdentifiedName(char* dst, size_t size) const {
    const char* name = GetItemTableEntry(GetItemId()).m_identifiedName;
    return Print(name ? name : " ", dst, size);
}

int ITEM_INFO::PrintUnidentifiedName(char* dst, size_t size) const {
    const char* name = GetItemTableEntry(GetItemId()).m_unidentifiedName;
    return Print(name ? name : "", dst, size);
}

int ITEM_INFO::PrintCardPrefixes(char* dst, size_t size) const { return Print(CardWords(m_slot, true), dst, size); }

int ITEM_INFO::PrintCardPostfixes(char* dst, size_t size) const { return Print(CardWords(m_slot, false), dst, size); }

int ITEM_INFO::PrintSlotCount(char* dst, size_t size) const {
    const int count = GetSlotCount();
    // An item without slots prints nothing; two slots print " [2]", with the leading space that
    // parts it from the name.
    return Print(count == 0 ? std::string() : " [" + std::to_string(count) + "]", dst, size);
}

std::string ITEM_INFO::GetFullName() const {
    // Each piece goes through its printer, so the name is the pieces as they print.
    using Printer = int (ITEM_INFO::*)(char*, size_t) const;
    std::string name;
    auto add = [&](Printer printer) {
        // Each piece has its own 512-byte buffer, so the limit is per piece and not for the joined
        // name.
        char piece[512];
        if ((this->*printer)(piece, sizeof piece) > 0) name += piece;
    };
    const bool otherServiceOrder = g_serviceType == ServiceType::Brazil || g_serviceType == ServiceType::Russia;
    // The order of these tests matters. An unidentified item stops here, so its cards, refining
    // level and maker don't show in the name.
    if (!m_isIdentified) {
        add(&ITEM_INFO::PrintUnidentifiedName);
    } else if (m_slot[0] == 0 && m_slot[1] == 0 && m_slot[2] == 0 && m_slot[3] == 1) {
        // Slot words 0, 0, 0, 1 mark a beloved item. This comes before the equipment branch, where
        // that last word would be taken for something else.
        add(&ITEM_INFO::PrintBelovedPrefix);
        add(&ITEM_INFO::PrintIdentifiedName);
    } else if (m_slot[0] == 254 && m_slot[1] == 0) {
        // Here slot word 1 is 0, so the element printed below is number 0, message 450, and no
        // strength is printed. The refining level leads in either order.
        if (m_refiningLevel != 0) add(&ITEM_INFO::PrintRefiningLevel);
        if (otherServiceOrder) {
            add(&ITEM_INFO::PrintIdentifiedName);
            add(&ITEM_INFO::PrintElementWord);
            add(&ITEM_INFO::PrintMakerName);
        } else {
            add(&ITEM_INFO::PrintMakerName);
            add(&ITEM_INFO::PrintElementWord);
            add(&ITEM_INFO::PrintIdentifiedName);
        }
    } else if (IsEquipType(m_itemType)) {
        if (m_refiningLevel != 0) add(&ITEM_INFO::PrintRefiningLevel);
        // Cards are tested before the made-item case, so an item for which HasCard is true is
        // named by its cards, not by strength, element and maker.
        if (HasCard()) {
            add(&ITEM_INFO::PrintCardPrefixes);
            add(&ITEM_INFO::PrintIdentifiedName);
            add(&ITEM_INFO::PrintCardPostfixes);
            add(&ITEM_INFO::PrintSlotCount);
        } else if (!IsMadeItem()) {
            add(&ITEM_INFO::PrintIdentifiedName);
            add(&ITEM_INFO::PrintSlotCount);
        } else if (g_serviceType == ServiceType::Brazil) {
            add(&ITEM_INFO::PrintIdentifiedName);
            add(&ITEM_INFO::PrintElementWord);
            add(&ITEM_INFO::PrintStrengthPrefix);
            add(&ITEM_INFO::PrintMakerName);
        } else if (g_serviceType == ServiceType::Russia) {
            add(&ITEM_INFO::PrintStrengthPrefix);
            add(&ITEM_INFO::PrintIdentifiedName);
            add(&ITEM_INFO::PrintElementWord);
            add(&ITEM_INFO::PrintMakerName);
        } else {
            // The order for services other than Brazil and Russia: strength, maker, element, item
            // name. Those two have their own orders above, which differ from each other as well.
            add(&ITEM_INFO::PrintStrengthPrefix);
            add(&ITEM_INFO::PrintMakerName);
            add(&ITEM_INFO::PrintElementWord);
            add(&ITEM_INFO::PrintIdentifiedName);
        }
    } else {
        add(&ITEM_INFO::PrintIdentifiedName);
    }
    return name;
}

// Returns dst itself, so the call can stand where a text is expected.
char* ITEM_INFO::GetFullName(char* dst, size_t size) const {
    CopyBounded(GetFullName(), dst, size);
    return dst;
}

bool ITEM_INFO::HasCard() const {
    const bool firstIsCard = IsCardItem(m_slot[0]);
    // For ids 9000 to 10999 only the first slot word decides, whatever the later ones hold.
    if (IsSpecialRangeId()) return firstIsCard;
    // The later slot words of a made item hold element, strength and maker, whose numbers could
    // pass for card ids. So all four are searched only in equipment that is not made; otherwise
    // the first word decides.
    if (IsEquipType(m_itemType) && !IsMadeItem()) {
        for (int32_t s : m_slot)
            if (IsCardItem(s)) return true;
        return false;
    }
    return firstIsCard;
}

uint32_t ITEM_INFO::GetNameColor() const {
    if (!HasCard()) return 0;
    const int own = GetSlotCount();
    int extra = 0;
    for (int p = 0; p < 4; ++p)
        if (p >= own && IsCardItem(m_slot[p])) ++extra;
    // Extra runs from 0 to 4, so the colour table needs five entries. Entry 0 is for items whose
    // cards all sit in their own slots.
    return kItemNameColors[extra];
}

const char* ITEM_INFO::GetResName() const {
    const ItemTableEntry& e = GetItemTableEntry(GetItemId());
    // The picture follows the identified flag just as the name does, so an unidentified item
    // doesn't give itself away by its resource.
    return m_isIdentified ? e.m_identifiedResName : e.m_unidentifiedResName;
}

// Returns a reference to the table entry's own lines, not a copy.
const std::vector<const char*>& ITEM_INFO::GetDescription() const {
    const ItemTableEntry& e = GetItemTableEntry(GetItemId());
    return m_isIdentified ? e.m_identifiedDesc : e.m_unidentifiedDesc;
}

// A table may name more slots than the four an item has; the boxes and names follow
// the four.
int ITEM_INFO::GetSlotCount() const { return std::clamp(GetItemTableEntry(GetItemId()).m_slotCount, 0, 4); }
