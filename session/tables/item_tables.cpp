/*
 * Turns the item text files into maps keyed by item id and answers lookups on them. LoadItemTables
 * walks kTableFiles in order, has g_tableReader cut each chosen file into tokens and hands them to
 * that row's apply function, which fills the maps. The maps keep pointers into the reader's
 * buffers, so maps and buffers are dropped together and names can be edited in place.
 * WriteFixedEntries runs after the last file and sets the texts for unknown ids.
 */
#include "session/tables/item_tables.h"

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "session/text_utils.h"

#include <cstdlib>
#include <cstring>
#include <string>

std::map<int32_t, ItemTableEntry> g_itemTable;
std::map<int32_t, CardTableEntry> g_cardTable;
std::map<int32_t, std::vector<const char*>> g_bookItemTable;
std::map<int32_t, QuestDisplayEntry> g_questDisplayTable;
std::map<int32_t, std::vector<const char*>> g_metalProcessTable;
CTableReader g_tableReader;

namespace {

// Returned for ids the item table lacks. WriteFixedEntries writes its texts when the table has no
// row 0 or no row -1.
ItemTableEntry g_missingItem;
CardTableEntry g_missingCard;

// The reader's buffers are this module's: names are edited where they lie.
char* Editable(const char* token) { return const_cast<char*>(token); }

// A null token, or text that doesn't start with a number, gives key 0, so such rows land in entry
// 0.
int32_t KeyOf(const char* token) { return token ? std::atoi(token) : 0; }

// Empty text also passes, so the caller drops empty tokens first. "-5" fails because of its sign
// and counts as a text line.
bool IsAllDigitText(const char* text) {
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// Needed for the existence test only: CTableReader::Read localizes by itself, so LoadItemTables
// hands it the plain name.
std::string Localized(const char* name) { return g_language ? g_language->GetLocalizedPath(name) : std::string(name); }

bool Exists(const char* name) { return CFile::IsExist(Localized(name).c_str()); }

// A display name of the name tables: its underscores become blanks where it lies.
const char* DisplayName(const char* token) { return UnderscoreToBlank(token, Editable(token)); }

// One '#' field of item.txt: the tokens up to the next block marker. False when the
// tokens end first.
bool ReadField(const std::vector<const char*>& tokens, size_t& i, std::vector<const char*>& field) {
    // A field can hold several tokens, since line ends add a token without a marker:
    // "Red\r\nSweet#" arrives as "Red", "Sweet", null and gives a field of two.
    field.clear();
    while (i < tokens.size() && tokens[i]) field.push_back(tokens[i++]);
    if (i >= tokens.size()) return false;
    ++i;  // the marker
    return true;
}

// item.txt and eventItem.txt: id, identified name, identified description, then the
// copy mark or the unidentified name and description. A damaged record stops the
// file there; the records before it stay.
void ApplyItemScript(const std::vector<const char*>& tokens) {
    size_t i = 0;
    while (i < tokens.size()) {
        std::vector<const char*> idField, nameField, descField, fourth;
        // The text right before a '#' is the last token of its field, which is why id, names and
        // mark are taken with back(). Once ok is false no further field is read.
        bool ok = ReadField(tokens, i, idField) && !idField.empty();
        ok = ok && ReadField(tokens, i, nameField) && !nameField.empty();
        ok = ok && ReadField(tokens, i, descField);
        ok = ok && ReadField(tokens, i, fourth) && !fourth.empty();
        // "501#Red_Potion#Sweet#idenitfied equal unidentified#" is a whole record of four fields.
        // Without the mark the fourth field is the unidentified name, and a fifth with its
        // description must follow.
        bool copy = ok && std::strstr(fourth.back(), kIdentifiedEqualsUnidentified) != nullptr;
        std::vector<const char*> unDesc;
        if (ok && !copy) ok = ReadField(tokens, i, unDesc);
        if (!ok) {
            ErrorMessageBox(kItemScriptError);
            return;
        }
        // The row is touched only after the whole record was read, so a damaged one leaves nothing
        // behind. A repeated id replaces the names but adds its lines to the descriptions, also
        // from item.txt to eventItem.txt.
        ItemTableEntry& e = g_itemTable[KeyOf(idField.back())];
        e.m_identifiedName = DisplayName(nameField.back());
        e.m_identifiedDesc.insert(e.m_identifiedDesc.end(), descField.begin(), descField.end());
        if (copy) {
            e.m_unidentifiedName = e.m_identifiedName;
            e.m_unidentifiedDesc.insert(e.m_unidentifiedDesc.end(), descField.begin(), descField.end());
        } else {
            e.m_unidentifiedName = DisplayName(fourth.back());
            e.m_unidentifiedDesc.insert(e.m_unidentifiedDesc.end(), unDesc.begin(), unDesc.end());
        }
    }
}

// Empty tokens are skipped, a token of digits only is the next id, any other token
// is a line of the current id.
template <typename AddLine>
void ApplyDescriptionFormat(const std::vector<const char*>& tokens, AddLine addLine) {
    // For "501", "Sweet", "Heals", "502" both lines go to 501, and 502 gets no row until a line
    // follows. Lines before the first id go to id 0.
    int32_t id = 0;
    for (const char* t : tokens) {
        if (!t || !*t) continue;
        if (IsAllDigitText(t))
            id = std::atoi(t);
        else
            addLine(id, t);
    }
}

// Reads id and text pairs into the column named by the member pointer. A later row for the same id
// wins, and a lone last token is ignored. Display is off for resource names, which must keep their
// underscores.
template <const char* ItemTableEntry::*Field, bool Display>
void ApplyNames(const std::vector<const char*>& tokens) {
    for (size_t i = 0; i + 1 < tokens.size(); i += 2)
        g_itemTable[KeyOf(tokens[i])].*Field = Display ? DisplayName(tokens[i + 1]) : tokens[i + 1];
}

// Lines are added, not replaced, so two files that describe the same id both contribute, in load
// order.
template <std::vector<const char*> ItemTableEntry::*Field>
void ApplyDescriptions(const std::vector<const char*>& tokens) {
    ApplyDescriptionFormat(tokens, [](int32_t id, const char* line) {
        (g_itemTable[id].*Field).push_back(MirrorLetters(Editable(line)));
    });
}

// The value goes through atoi, so text without a leading number stores 0.
template <int32_t ItemTableEntry::*Field>
void ApplyNumbers(const std::vector<const char*>& tokens) {
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) g_itemTable[KeyOf(tokens[i])].*Field = std::atoi(tokens[i + 1]);
}

// Triples of id and two numbers: "501#3#7#" adds 3 and 7 to entry 501. Further triples for that id
// add further pairs.
void ApplyParams(const std::vector<const char*>& tokens) {
    for (size_t i = 0; i + 2 < tokens.size(); i += 3) {
        std::vector<int32_t>& params = g_itemTable[KeyOf(tokens[i])].m_params;
        params.push_back(std::atoi(tokens[i + 1]));
        params.push_back(std::atoi(tokens[i + 2]));
    }
}

// Indexing alone creates the row, and having a row is what makes an id a card for IsCardItem.
// Existing rows keep their words.
void ApplyCardList(const std::vector<const char*>& tokens) {
    for (const char* t : tokens) g_cardTable[KeyOf(t)];
}

// Also creates missing rows, so an id that appears only in a word file counts as a card too.
template <const char* CardTableEntry::*Field>
void ApplyCardWords(const std::vector<const char*>& tokens) {
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) g_cardTable[KeyOf(tokens[i])].*Field = tokens[i + 1];
}

// The file lists ids whose word belongs after the item name. The word itself came from
// CardPrefixNameTable.txt, so that file has to be applied first.
void ApplyCardPostfixes(const std::vector<const char*>& tokens) {
    for (const char* t : tokens) {
        CardTableEntry& c = g_cardTable[KeyOf(t)];
        c.m_postfix = c.m_prefix;
        c.m_prefix = "";
    }
}

// Stores the id token itself; IsBookItem asks only whether the row exists.
void ApplyBooks(const std::vector<const char*>& tokens) {
    for (const char* t : tokens) g_bookItemTable[KeyOf(t)].push_back(t);
}

// Six tokens make a row: the id, then five texts in the member order of QuestDisplayEntry. An
// incomplete last group is ignored.
void ApplyQuests(const std::vector<const char*>& tokens) {
    for (size_t i = 0; i + 5 < tokens.size(); i += 6)
        g_questDisplayTable[KeyOf(tokens[i])] = {tokens[i + 1], tokens[i + 2], tokens[i + 3], tokens[i + 4],
                                                 tokens[i + 5]};
}

void ApplyMetalProcess(const std::vector<const char*>& tokens) {
    ApplyDescriptionFormat(tokens, [](int32_t id, const char* line) { g_metalProcessTable[id].push_back(line); });
}

// How each file is read: in which mode, by which walk, and when.
enum class When { Always, IfExists, NoScriptIfExists, NoScript, HomeService };

// Row order in kTableFiles matters. The two script files come first because they decide whether
// the name and description files are read. For resource names the event files come later and
// override the plain ones; for display names the plain files come later and win.
struct TableFile {
    const char* name;
    int mode;
    void (*apply)(const std::vector<const char*>&);
    When when;
};

using E = ItemTableEntry;
constexpr int kFields = CTableReader::FIELDS;
constexpr int kLines = CTableReader::FIELDS_AND_LINES;

// In the order LoadItemTables reads them.
constexpr TableFile kTableFiles[] = {
    {"item.txt", CTableReader::FIELDS_WITH_MARKERS, ApplyItemScript, When::IfExists},
    {"eventItem.txt", CTableReader::FIELDS_WITH_MARKERS, ApplyItemScript, When::IfExists},
    {"EventNum2ItemDisplayNameTable.txt", kFields, ApplyNames<&E::m_unidentifiedName, true>, When::NoScriptIfExists},
    {"EventNum2itemDescTable.txt", kLines, ApplyDescriptions<&E::m_unidentifiedDesc>, When::NoScriptIfExists},
    {"EventIdNum2ItemDisplayNameTable.txt", kFields, ApplyNames<&E::m_identifiedName, true>, When::NoScriptIfExists},
    {"EventIdNum2itemDescTable.txt", kLines, ApplyDescriptions<&E::m_identifiedDesc>, When::NoScriptIfExists},
    {"Num2ItemDisplayNameTable.txt", kFields, ApplyNames<&E::m_unidentifiedName, true>, When::NoScript},
    {"Num2itemDescTable.txt", kLines, ApplyDescriptions<&E::m_unidentifiedDesc>, When::NoScript},
    {"IdNum2ItemDisplayNameTable.txt", kFields, ApplyNames<&E::m_identifiedName, true>, When::NoScript},
    {"IdNum2itemDescTable.txt", kLines, ApplyDescriptions<&E::m_identifiedDesc>, When::NoScript},
    {"Num2ItemResNameTable.txt", kFields, ApplyNames<&E::m_unidentifiedResName, false>, When::Always},
    {"IdNum2ItemResNameTable.txt", kFields, ApplyNames<&E::m_identifiedResName, false>, When::Always},
    {"EventNum2ItemResNameTable.txt", kFields, ApplyNames<&E::m_unidentifiedResName, false>, When::IfExists},
    {"EventIdNum2ItemResNameTable.txt", kFields, ApplyNames<&E::m_identifiedResName, false>, When::IfExists},
    {"itemSlotTable.txt", kFields, ApplyNumbers<&E::m_wearLocation>, When::Always},
    {"itemParamTable.txt", kFields, ApplyParams, When::Always},
    {"itemSlotCountTable.txt", kFields, ApplyNumbers<&E::m_slotCount>, When::Always},
    {"CardItemNameTable.txt", kFields, ApplyCardList, When::Always},
    {"Num2CardIllustNameTable.txt", kFields, ApplyCardWords<&CardTableEntry::m_illustName>, When::Always},
    {"CardPrefixNameTable.txt", kFields, ApplyCardWords<&CardTableEntry::m_prefix>, When::Always},
    {"CardPostfixNameTable.txt", kFields, ApplyCardPostfixes, When::Always},
    {"BookItemNameTable.txt", kFields, ApplyBooks, When::Always},
    {"questID2display.txt", kFields, ApplyQuests, When::HomeService},
    {"MetalProcessItemList.txt", kLines, ApplyMetalProcess, When::Always},
};

// Uses find rather than indexing, so writing the fixed texts never adds row 0 or -1 to the table.
ItemTableEntry& EntryForWrite(int32_t id) {
    auto it = g_itemTable.find(id);
    return it != g_itemTable.end() ? it->second : g_missingItem;
}

CardTableEntry& CardForWrite(int32_t id) {
    auto it = g_cardTable.find(id);
    return it != g_cardTable.end() ? it->second : g_missingCard;
}

// With neither row 0 nor row -1 in the table, both references are the shared entry. With only row
// 0, that row is filled and then copied to the shared entry, including its numbers and description
// lines. The description lines are appended, so the entries must start clean on each load.
void WriteFixedEntries() {
    ItemTableEntry& zero = EntryForWrite(0);
    zero.m_identifiedName = zero.m_unidentifiedName = kUnknownItemName;
    zero.m_identifiedResName = zero.m_unidentifiedResName = kUnknownItemResName;
    zero.m_identifiedDesc.push_back(kUnknownItemName);
    zero.m_unidentifiedDesc.push_back(kUnknownItemName);
    ItemTableEntry& minus = EntryForWrite(-1);
    if (&minus != &zero) minus = zero;

    CardTableEntry& card = CardForWrite(0);
    card.m_illustName = kUnknownCardIllust;
    card.m_prefix = card.m_postfix = "";
    CardTableEntry& cardMinus = CardForWrite(-1);
    if (&cardMinus != &card) cardMinus = card;
}

}  // namespace

// The shared entries are reset as well, since a copy of row 0 can leave them pointing into the
// freed buffers. Texts and entry references that callers took earlier are invalid afterwards.
void ClearItemTables() {
    g_itemTable.clear();
    g_cardTable.clear();
    g_metalProcessTable.clear();
    g_bookItemTable.clear();
    g_questDisplayTable.clear();
    g_tableReader.FreeBuffers();
    g_missingItem = ItemTableEntry{};
    g_missingCard = CardTableEntry{};
}

// Compares the exact, unlocalized name and ignores the row's When condition. It neither clears the
// tables nor writes the fixed entries, so its rows add to what is there.
bool ReadItemTableBytes(const char* fileName, const void* data, size_t size) {
    for (const TableFile& f : kTableFiles) {
        if (!fileName || std::strcmp(f.name, fileName) != 0) continue;
        std::vector<const char*> tokens;
        g_tableReader.ReadBytes(tokens, data, size, f.mode);
        f.apply(tokens);
        return true;
    }
    return false;
}

void LoadItemTables() {
    // Every load writes the fixed values anew; the shared entries start over with it.
    ClearItemTables();

    std::vector<const char*> tokens;
    tokens.reserve(20000);
    bool haveScript = false;
    for (const TableFile& f : kTableFiles) {
        bool read = true;
        switch (f.when) {
        case When::Always: break;
        case When::IfExists: read = Exists(f.name); break;
        // Relies on haveScript being settled by the two script rows at the head of the list.
        case When::NoScriptIfExists: read = !haveScript && Exists(f.name); break;
        case When::NoScript: read = !haveScript; break;
        case When::HomeService: read = g_serviceType == ServiceType::Korea; break;
        }
        if (!read) continue;
        // Set because the file exists, before it is read: a script that stops at a damaged record
        // still keeps the name and description files out.
        if (f.apply == ApplyItemScript) haveScript = true;
        // The result can be ignored: Read empties tokens first, so a file that can't be opened
        // applies nothing instead of the previous file's tokens.
        g_tableReader.Read(tokens, f.name, f.mode);
        f.apply(tokens);
    }

    // Has to follow the files, or their rows for id 0 would replace the fixed names.
    WriteFixedEntries();
    tokens.clear();
    tokens.shrink_to_fit();
}

const ItemTableEntry& GetItemTableEntry(int32_t id) {
    auto it = g_itemTable.find(id);
    return it != g_itemTable.end() ? it->second : g_missingItem;
}

bool IsCardItem(int32_t id) { return g_cardTable.count(id) != 0; }

const CardTableEntry& GetCardInfo(int32_t id) {
    auto it = g_cardTable.find(id);
    return it != g_cardTable.end() ? it->second : g_missingCard;
}

bool IsBookItem(int32_t id) { return g_bookItemTable.count(id) != 0; }

// A missing id gives null texts here, unlike items and cards, whose shared entries get fixed texts
// at load.
const QuestDisplayEntry& GetQuestItemDisplay(int32_t id) {
    static const QuestDisplayEntry kNone;
    auto it = g_questDisplayTable.find(id);
    return it != g_questDisplayTable.end() ? it->second : kNone;
}

const std::vector<const char*>& GetMetalProcessInfo(int32_t id) {
    static const std::vector<const char*> kNone;
    auto it = g_metalProcessTable.find(id);
    return it != g_metalProcessTable.end() ? it->second : kNone;
}

// Comparison is by bytes and case-sensitive. Null text finds nothing; empty text with partial set
// matches each row that has an identified name. Walking the map gives the ascending order.
std::vector<int32_t> SearchItemIdsByName(const char* text, bool cardsOnly, bool partial) {
    std::vector<int32_t> ids;
    if (!text) return ids;
    auto accepts = [&](const char* name) {
        if (!name) return false;
        return std::strcmp(name, text) == 0 || (partial && std::strstr(name, text) != nullptr);
    };
    for (const auto& [id, entry] : g_itemTable) {
        const bool card = IsCardItem(id);
        if (cardsOnly && !card) continue;
        // This also holds for cards: one without an identified name isn't found by its prefix or
        // postfix.
        if (!entry.m_identifiedName || !*entry.m_identifiedName) continue;
        bool match = accepts(entry.m_identifiedName);
        if (!match && card) {
            const CardTableEntry& c = GetCardInfo(id);
            match = accepts(c.m_prefix) || accepts(c.m_postfix);
        }
        if (match) ids.push_back(id);
    }
    return ids;
}
