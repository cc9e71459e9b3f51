// Per-id number tables: the shadow size of every job and monster, the two effect ids of
// the skills, and the keyed number lists of the same table code.
#include "session/session.h"
#include "session/tables/number_tables.h"

#include "app/file/file.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

// Both ends belong to the range; a single id is written with first equal to last.
struct IdRange {
    int first, last;
};

// ids does not own its ranges. Their storage lasts as long as the local array in InitScaleTable,
// so a ScaleGroup must not be kept beyond that call.
struct ScaleGroup {
    float factor;
    std::initializer_list<IdRange> ids;
};

struct SkillEffect {
    int skill, effect;
};

// Skills not listed keep -1 in m_skillEffectIds. Each skill number is used as an index and must
// stay below kSkillIdCount.
constexpr SkillEffect kFirstEffects[] = {
    {7, 16},    {13, 15},   {50, 16},   {51, 16},   {52, 16},   {53, 16},   {80, 96},   {81, 62},
    {84, 93},   {89, 89},   {108, 101}, {112, 103}, {114, 104}, {162, 174}, {163, 177}, {164, 173},
    {165, 175}, {166, 179}, {167, 178}, {168, 172}, {169, 176}, {173, 183}, {175, 185}, {340, 451},
    {341, 93},  {663, 454}, {664, 89},  {666, 454}, {667, 454}, {668, 454}, {678, 454}};

// Skills whose second effect is id 1, held as ranges to keep kSecondEffects short. No skill stands
// in both tables.
constexpr IdRange kSecondEffectOne[] = {
    {1, 6},       {8, 11},      {13, 13},     {17, 17},     {22, 41},     {43, 53},     {135, 135},
    {267, 267},   {273, 273},   {371, 372},   {382, 382},   {394, 394},   {499, 499},   {689, 690},
    {1001, 1001}, {1009, 1009}, {2031, 2031}, {2033, 2033}, {2329, 2329}, {2448, 2448}, {2518, 2518}};

constexpr SkillEffect kSecondEffects[] = {
    {0, 0},      {7, 17},    {15, 28},   {16, 23},    {42, 10},    {54, 140},   {56, 81},   {58, 81},   {59, 3},
    {62, 73},    {66, 84},   {67, 88},   {68, 152},   {74, 76},    {75, 75},    {76, 87},   {77, 152},  {78, 85},
    {79, 152},   {80, 49},   {81, 49},   {83, 49},    {84, 94},    {85, 52},    {88, 28},   {89, 51},   {90, 147},
    {91, 147},   {92, 147},  {93, 60},   {115, 73},   {129, 115},  {136, 122},  {137, 132}, {140, 124}, {153, 170},
    {156, 152},  {159, 181}, {171, 186}, {172, 191},  {176, 125},  {178, 193},  {179, 194}, {180, 195}, {181, 196},
    {182, 197},  {184, 51},  {185, 147}, {186, 49},   {187, 52},   {188, 192},  {189, 152}, {190, 184}, {191, 198},
    {192, 182},  {199, 216}, {200, 217}, {202, 212},  {272, 122},  {341, 452},  {381, 115}, {397, 81},  {534, 49},
    {537, 51},   {654, 49},  {1016, 2},  {2005, 122}, {2022, 122}, {2038, 152}, {2203, 51}, {2204, 51}, {2210, 216},
    {2304, 183}, {2447, 51}, {2449, 182}};

}  // namespace

// Ids outside the groups keep 1.0: 1080 falls in 1078 .. 1085 and gets 0, while 4036 lies between
// two ranges and stays at 1.0. The ids index the table directly, so kJobNameCount must exceed the
// highest one, 4112.
void CSession::InitScaleTable() {
    const ScaleGroup groups[] = {
        {0.0f, {{111, 111}, {1025, 1025}, {1030, 1030}, {1037, 1037}, {1078, 1085}, {1127, 1127}, {1685, 1685}}},
        {0.1f, {{1070, 1070}}},
        {0.2f, {{1047, 1048}}},
        {0.3f, {{1008, 1008}, {1049, 1051}}},
        {0.5f,
         {{1004, 1005},
          {1007, 1007},
          {1011, 1011},
          {1035, 1035},
          {1042, 1042},
          {1091, 1091},
          {1167, 1167},
          {1174, 1175},
          {1686, 1686}}},
        {0.75f, {{4023, 4029}, {4045, 4045}}},
        {0.82f, {{4030, 4035}, {4037, 4038}, {4040, 4043}, {4096, 4108}}},
        {1.5f, {{13, 13}, {21, 21}, {4014, 4014}, {4022, 4022}, {4080, 4083}, {4111, 4112}}},
        {1.6f, {{1401, 1401}}},
        {2.0f, {{1040, 1040}, {1365, 1365}, {4084, 4087}}},
    };
    m_spriteScaleTable.assign(kJobNameCount, 1.0f);
    for (const ScaleGroup& g : groups)
        for (const IdRange& r : g.ids)
            for (int id = r.first; id <= r.last; ++id) m_spriteScaleTable[static_cast<size_t>(id)] = g.factor;
}

// -1 marks a skill without an effect, since 0 is a stored value (skill 0 has second effect 0).
// Skill 7 ends with 16 and 17, skill 8 with -1 and 1. If a skill were ever put in both
// second-effect tables, the pair would win, as it is written last.
void CSession::InitSkillIdTables() {
    m_skillEffectIds.assign(kSkillIdCount, -1);
    m_skillSecondEffectIds.assign(kSkillIdCount, -1);
    for (const SkillEffect& e : kFirstEffects) m_skillEffectIds[static_cast<size_t>(e.skill)] = e.effect;
    for (const IdRange& r : kSecondEffectOne)
        for (int id = r.first; id <= r.last; ++id) m_skillSecondEffectIds[static_cast<size_t>(id)] = 1;
    for (const SkillEffect& e : kSecondEffects) m_skillSecondEffectIds[static_cast<size_t>(e.skill)] = e.effect;
}

// "a#1#2#@" gives key "a" with the numbers 1 and 2. The key is the first non-empty token of a
// record. A number needs its own '#', because '@' closes the record without taking the text before
// it. '@' does not move start either, so the next record has to begin on a new line. A record
// without its '@' at the end of the text is dropped.
void ParseKeyedNumberTable(std::string_view text, KeyedNumberTable& table) {
    table.clear();
    std::string key;
    std::vector<int32_t> numbers;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            start = i + 1;
        } else if (c == '#') {
            const std::string token(text.substr(start, i - start));
            if (key.empty())
                key = token;
            else
                numbers.push_back(std::atoi(token.c_str()));
            start = i + 1;
        } else if (c == '@') {
            table.emplace_back(std::move(key), std::move(numbers));
            // A moved-from string or vector has no promised content, and the next record relies on
            // both being empty.
            key.clear();
            numbers.clear();
        }
    }
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool LoadKeyedNumberTable(KeyedNumberTable& table, const char* fileName) {
    table.clear();
    CFile file;
    if (!file.Open(fileName, 0)) return false;
    // The view points into the file's buffer, so parsing has to finish while file is alive; the
    // table keeps copies.
    ParseKeyedNumberTable(std::string_view(reinterpret_cast<const char*>(file.GetBuf()), file.GetLength()), table);
    return true;
}

// The tests run from the top down, so each needs just its lower bound: 41 gives 4, 40 gives 3, 20
// gives 2, and 9 or a negative count gives 1.
int GradeOfCount(int count) {
    if (count > 40) return 4;
    if (count >= 21) return 3;
    if (count >= 10) return 2;
    return 1;
}
