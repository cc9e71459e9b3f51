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

ItemTableEntry g_missingItem;
CardTableEntry g_missingCard;

// The reader's buffers are this module's: names are edited where they lie.
char* Editable(const char* token) { return const_cast<char*>(token); }

int32_t KeyOf(const char* token) { return token ? std::atoi(token) : 0; }

bool IsAllDigitText(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

std::string Localized(const char* name)
{
    return g_language ? g_language->GetLocalizedPath(name) : std::string(name);
}

bool Exists(const char* name) { return CFile::IsExist(Localized(name).c_str()); }

// A display name of the name tables: its underscores become blanks where it lies.
const char* DisplayName(const char* token) { return UnderscoreToBlank(token, Editable(token)); }

using NameField = const char* ItemTableEntry::*;
using DescField = std::vector<const char*> ItemTableEntry::*;

void ReadPairs(std::vector<const char*>& tokens, const char* file, void (*apply)(int32_t, const char*))
{
    g_tableReader.Read(tokens, file, CTableReader::FIELDS);
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) apply(KeyOf(tokens[i]), tokens[i + 1]);
}

void ReadNameTable(std::vector<const char*>& tokens, const char* file, NameField field, bool displayName)
{
    g_tableReader.Read(tokens, file, CTableReader::FIELDS);
    for (size_t i = 0; i + 1 < tokens.size(); i += 2)
        g_itemTable[KeyOf(tokens[i])].*field = displayName ? DisplayName(tokens[i + 1]) : tokens[i + 1];
}

// Empty tokens are skipped, a token of digits only is the next id, any other token
// is a line of the current id.
template <typename AddLine>
void ReadDescriptionFormat(std::vector<const char*>& tokens, const char* file, AddLine addLine)
{
    g_tableReader.Read(tokens, file, CTableReader::FIELDS_AND_LINES);
    int32_t id = 0;
    for (const char* t : tokens) {
        if (!t || !*t) continue;
        if (IsAllDigitText(t)) id = std::atoi(t);
        else addLine(id, t);
    }
}

void ReadDescTable(std::vector<const char*>& tokens, const char* file, DescField field)
{
    ReadDescriptionFormat(tokens, file, [field](int32_t id, const char* line) {
        (g_itemTable[id].*field).push_back(MirrorLetters(Editable(line)));
    });
}

// One '#' field of item.txt: the tokens up to the next block marker. False when the
// tokens end first.
bool ReadField(const std::vector<const char*>& tokens, size_t& i, std::vector<const char*>& field)
{
    field.clear();
    while (i < tokens.size() && tokens[i]) field.push_back(tokens[i++]);
    if (i >= tokens.size()) return false;
    ++i;  // the marker
    return true;
}

// item.txt and eventItem.txt: id, identified name, identified description, then the
// copy mark or the unidentified name and description. A damaged record stops the
// file there; the records before it stay.
void ReadItemScript(std::vector<const char*>& tokens, const char* file)
{
    g_tableReader.Read(tokens, file, CTableReader::FIELDS_WITH_MARKERS);
    size_t i = 0;
    while (i < tokens.size()) {
        std::vector<const char*> idField, nameField, descField, fourth;
        bool ok = ReadField(tokens, i, idField) && !idField.empty();
        ok = ok && ReadField(tokens, i, nameField) && !nameField.empty();
        ok = ok && ReadField(tokens, i, descField);
        ok = ok && ReadField(tokens, i, fourth) && !fourth.empty();
        bool copy = ok && std::strstr(fourth.back(), kIdentifiedEqualsUnidentified) != nullptr;
        std::vector<const char*> unDesc;
        if (ok && !copy) ok = ReadField(tokens, i, unDesc);
        if (!ok) {
            ErrorMessageBox(kItemScriptError);
            return;
        }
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

CardTableEntry& Card(int32_t id) { return g_cardTable[id]; }

ItemTableEntry& EntryForWrite(int32_t id)
{
    auto it = g_itemTable.find(id);
    return it != g_itemTable.end() ? it->second : g_missingItem;
}

CardTableEntry& CardForWrite(int32_t id)
{
    auto it = g_cardTable.find(id);
    return it != g_cardTable.end() ? it->second : g_missingCard;
}

void WriteFixedEntries()
{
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

void LoadItemTables()
{
    g_itemTable.clear();
    g_cardTable.clear();
    g_metalProcessTable.clear();
    g_bookItemTable.clear();
    g_questDisplayTable.clear();
    g_tableReader.FreeBuffers();
    // Every load writes the fixed values anew; the shared entries start over with it.
    g_missingItem = ItemTableEntry{};
    g_missingCard = CardTableEntry{};

    std::vector<const char*> tokens;
    tokens.reserve(20000);

    bool haveScript = false;
    for (const char* file : {"item.txt", "eventItem.txt"}) {
        if (!Exists(file)) continue;
        haveScript = true;
        ReadItemScript(tokens, file);
    }
    if (!haveScript) {
        using E = ItemTableEntry;
        if (Exists("EventNum2ItemDisplayNameTable.txt"))
            ReadNameTable(tokens, "EventNum2ItemDisplayNameTable.txt", &E::m_unidentifiedName, true);
        if (Exists("EventNum2itemDescTable.txt"))
            ReadDescTable(tokens, "EventNum2itemDescTable.txt", &E::m_unidentifiedDesc);
        if (Exists("EventIdNum2ItemDisplayNameTable.txt"))
            ReadNameTable(tokens, "EventIdNum2ItemDisplayNameTable.txt", &E::m_identifiedName, true);
        if (Exists("EventIdNum2itemDescTable.txt"))
            ReadDescTable(tokens, "EventIdNum2itemDescTable.txt", &E::m_identifiedDesc);
        ReadNameTable(tokens, "Num2ItemDisplayNameTable.txt", &E::m_unidentifiedName, true);
        ReadDescTable(tokens, "Num2itemDescTable.txt", &E::m_unidentifiedDesc);
        ReadNameTable(tokens, "IdNum2ItemDisplayNameTable.txt", &E::m_identifiedName, true);
        ReadDescTable(tokens, "IdNum2itemDescTable.txt", &E::m_identifiedDesc);
    }

    ReadNameTable(tokens, "Num2ItemResNameTable.txt", &ItemTableEntry::m_unidentifiedResName, false);
    ReadNameTable(tokens, "IdNum2ItemResNameTable.txt", &ItemTableEntry::m_identifiedResName, false);
    if (Exists("EventNum2ItemResNameTable.txt"))
        ReadNameTable(tokens, "EventNum2ItemResNameTable.txt", &ItemTableEntry::m_unidentifiedResName, false);
    if (Exists("EventIdNum2ItemResNameTable.txt"))
        ReadNameTable(tokens, "EventIdNum2ItemResNameTable.txt", &ItemTableEntry::m_identifiedResName, false);

    ReadPairs(tokens, "itemSlotTable.txt", [](int32_t id, const char* v) { g_itemTable[id].m_wearLocation = std::atoi(v); });
    g_tableReader.Read(tokens, "itemParamTable.txt", CTableReader::FIELDS);
    for (size_t i = 0; i + 2 < tokens.size(); i += 3) {
        std::vector<int32_t>& params = g_itemTable[KeyOf(tokens[i])].m_params;
        params.push_back(std::atoi(tokens[i + 1]));
        params.push_back(std::atoi(tokens[i + 2]));
    }
    ReadPairs(tokens, "itemSlotCountTable.txt", [](int32_t id, const char* v) { g_itemTable[id].m_slotCount = std::atoi(v); });

    g_tableReader.Read(tokens, "CardItemNameTable.txt", CTableReader::FIELDS);
    for (const char* t : tokens) Card(KeyOf(t));
    ReadPairs(tokens, "Num2CardIllustNameTable.txt", [](int32_t id, const char* v) { Card(id).m_illustName = v; });
    ReadPairs(tokens, "CardPrefixNameTable.txt", [](int32_t id, const char* v) { Card(id).m_prefix = v; });
    g_tableReader.Read(tokens, "CardPostfixNameTable.txt", CTableReader::FIELDS);
    for (const char* t : tokens) {
        CardTableEntry& c = Card(KeyOf(t));
        c.m_postfix = c.m_prefix;
        c.m_prefix = "";
    }

    g_tableReader.Read(tokens, "BookItemNameTable.txt", CTableReader::FIELDS);
    for (const char* t : tokens) g_bookItemTable[KeyOf(t)].push_back(t);

    if (g_serviceType == 0) {
        g_tableReader.Read(tokens, "questID2display.txt", CTableReader::FIELDS);
        for (size_t i = 0; i + 5 < tokens.size(); i += 6)
            g_questDisplayTable[KeyOf(tokens[i])] = {tokens[i + 1], tokens[i + 2], tokens[i + 3], tokens[i + 4],
                                                     tokens[i + 5]};
    }

    ReadDescriptionFormat(tokens, "MetalProcessItemList.txt",
                          [](int32_t id, const char* line) { g_metalProcessTable[id].push_back(line); });

    WriteFixedEntries();
    tokens.clear();
    tokens.shrink_to_fit();
}

const ItemTableEntry& GetItemTableEntry(int32_t id)
{
    auto it = g_itemTable.find(id);
    return it != g_itemTable.end() ? it->second : g_missingItem;
}

bool IsCardItem(int32_t id) { return g_cardTable.count(id) != 0; }

const CardTableEntry& GetCardInfo(int32_t id)
{
    auto it = g_cardTable.find(id);
    return it != g_cardTable.end() ? it->second : g_missingCard;
}

bool IsBookItem(int32_t id) { return g_bookItemTable.count(id) != 0; }

const QuestDisplayEntry& GetQuestItemDisplay(int32_t id)
{
    static const QuestDisplayEntry kNone;
    auto it = g_questDisplayTable.find(id);
    return it != g_questDisplayTable.end() ? it->second : kNone;
}

const std::vector<const char*>& GetMetalProcessInfo(int32_t id)
{
    static const std::vector<const char*> kNone;
    auto it = g_metalProcessTable.find(id);
    return it != g_metalProcessTable.end() ? it->second : kNone;
}

std::vector<int32_t> SearchItemIdsByName(const char* text, bool cardsOnly, bool partial)
{
    std::vector<int32_t> ids;
    if (!text) return ids;
    auto accepts = [&](const char* name) {
        if (!name) return false;
        return std::strcmp(name, text) == 0 || (partial && std::strstr(name, text) != nullptr);
    };
    for (const auto& [id, entry] : g_itemTable) {
        const bool card = IsCardItem(id);
        if (cardsOnly && !card) continue;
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
