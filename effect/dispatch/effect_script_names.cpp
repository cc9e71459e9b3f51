/*
 * Turns an effect id into a text label and a script name back into an id; it runs no script
 * itself. Both lookups read one constant table that pairs ids with script names, and the id lookup
 * adds a short list of ids without a script plus a few numeric ranges to label whatever the table
 * leaves out. The checks run from the most specific to the most general, so their order is part of
 * the result. Tables and labels are plain literals that nothing here ties to the dispatch, so a
 * change to the dispatch has to be repeated here by hand. No state is kept between calls.
 */
#include "effect/dispatch/effect_script_names.h"

#include <algorithm>
#include <iterator>

#include "actor/tol_effect.h"

namespace {

// One row of the table below. The rows are brace-initialised by position as {id, name}, so the two
// fields must keep this order. The type stays a plain aggregate of an int and a pointer to a
// string literal, which lets the whole table be constexpr: it is ready before any code runs, and
// nothing has to be allocated or freed.
struct ScriptOfId {
    // The search key, and the one field the ordering of the rows depends on. Ids must rise
    // strictly from row to row, since the id lookup halves the table instead of walking it; a row
    // put in the wrong place can be missed even though it is present. Gaps are fine and carry
    // meaning: 18 is followed by 20 and 203 by 212, and the ids between are labelled by the later
    // checks of EffectScriptName.
    int id;
    // Not unique: ids 52, 64 and 70 all carry "ScriptEffect52". The number inside a name is also
    // no proof of an id, as 266 carries "ScriptEffect262" while 262 has no row, and some names
    // hold no number, such as "ProcessStr" for 136. Go by the row, not by the digits. The pointer
    // must not be null, because one function builds a std::string from it and the other compares
    // against it.
    const char* name;
};

// Sorted by id: every id that calls a script of its own.
constexpr ScriptOfId kScripts[] = {
    {0, "ScriptEffect0"},      {1, "ScriptEffect1"},        {2, "ScriptEffect2"},      {3, "ScriptEffect3"},
    {4, "ScriptEffect4"},      {5, "ScriptEffect5"},        {6, "ScriptEffect6"},      {7, "ScriptEffect7"},
    {8, "ScriptEffect8"},      {9, "ScriptEffect9"},        {10, "ScriptEffect10"},    {11, "ScriptEffect11"},
    {12, "ScriptEffect12"},    {13, "ScriptEffect13"},      {14, "ScriptEffect14"},    {15, "ScriptEffect15"},
    {16, "ScriptEffect16"},    {17, "ScriptEffect17"},      {18, "ScriptEffect18"},    {20, "ScriptEffect20"},
    {21, "ScriptEffect21"},    {22, "ScriptEffect22"},      {23, "ScriptEffect23"},    {24, "ScriptEffect24"},
    {25, "ScriptEffect25"},    {26, "ScriptEffect26"},      {27, "ScriptEffect27"},    {28, "ScriptEffect28"},
    {29, "ScriptEffect29"},    {30, "ScriptEffect30"},      {31, "ScriptEffect31"},    {32, "ScriptEffect32"},
    {33, "ScriptEffect33"},    {34, "ScriptEffect34"},      {35, "ScriptEffect35"},    {36, "ScriptEffect36"},
    {37, "ScriptEffect37"},    {38, "ScriptEffect38"},      {39, "ScriptEffect39"},    {40, "ScriptEffect40"},
    {41, "ScriptEffect41"},    {42, "ScriptEffect42"},      {43, "ScriptEffect43"},    {44, "ScriptEffect44"},
    {45, "ScriptEffect45"},    {46, "ScriptEffect46"},      {47, "ScriptEffect47"},    {48, "ScriptEffect48"},
    {49, "ScriptEffect49"},    {50, "ScriptEffect50"},      {51, "ScriptEffect51"},    {52, "ScriptEffect52"},
    {53, "ScriptEffect53"},    {54, "ScriptEffect54"},      {55, "ScriptEffect55"},    {56, "ScriptEffect56"},
    {57, "ScriptEffect57"},    {58, "ScriptEffect58"},      {59, "ScriptEffect59"},    {60, "ScriptEffect60"},
    {61, "ScriptEffect61"},    {62, "ScriptEffect62"},      {63, "ScriptEffect63"},    {64, "ScriptEffect52"},
    {65, "ScriptEffect65"},    {66, "ScriptEffect66"},      {67, "ScriptEffect67"},    {68, "ScriptEffect68"},
    {69, "ScriptEffect69"},    {70, "ScriptEffect52"},      {71, "ScriptEffect71"},    {72, "ScriptEffect72"},
    {73, "ScriptEffect73"},    {74, "ScriptEffect74"},      {75, "ScriptEffect75"},    {76, "ScriptEffect76"},
    {77, "ScriptEffect77"},    {78, "ScriptEffect78"},      {79, "ScriptEffect79"},    {80, "ScriptEffect80"},
    {81, "ScriptEffect81"},    {82, "ScriptEffect82"},      {83, "ScriptEffect83"},    {84, "ScriptEffect84"},
    {85, "ScriptEffect85"},    {86, "ScriptEffect86"},      {87, "ScriptEffect87"},    {88, "ScriptEffect88"},
    {89, "ScriptEffect89"},    {90, "ScriptEffect90"},      {91, "ScriptEffect91"},    {92, "ScriptEffect92"},
    {93, "ScriptEffect93"},    {94, "ScriptEffect94"},      {95, "ScriptEffect95"},    {96, "ScriptEffect96"},
    {97, "ScriptEffect97"},    {98, "ScriptEffect98"},      {99, "ScriptEffect99"},    {100, "ScriptEffect100"},
    {101, "ScriptEffect101"},  {102, "ScriptEffect102"},    {103, "ScriptEffect103"},  {104, "ScriptEffect104"},
    {106, "ScriptEffect106"},  {107, "ScriptEffect107"},    {108, "ScriptEffect108"},  {109, "ScriptEffect52"},
    {110, "ScriptEffect52"},   {111, "ScriptEffect111"},    {112, "ScriptEffect112"},  {113, "ScriptEffect113"},
    {114, "ScriptEffect114"},  {115, "ScriptEffect115"},    {116, "ScriptEffect116"},  {117, "ScriptEffect117"},
    {118, "ScriptEffect118"},  {119, "ScriptEffect119"},    {120, "ScriptEffect120"},  {121, "ScriptEffect121"},
    {122, "ScriptEffect122"},  {123, "ScriptEffect123"},    {124, "ScriptEffect124"},  {125, "ScriptEffect20"},
    {126, "ScriptEffect52"},   {127, "ScriptEffect127"},    {128, "ScriptEffect128"},  {129, "ScriptEffect129"},
    {130, "ScriptEffect130"},  {131, "ScriptEffect131"},    {132, "ScriptEffect132"},  {133, "ScriptEffect133"},
    {134, "ScriptEffect134"},  {135, "ScriptEffect52"},     {136, "ProcessStr"},       {137, "ScriptEffect137"},
    {138, "ScriptEffect138"},  {139, "ScriptEffect52"},     {140, "ScriptEffect140"},  {141, "ScriptEffect52"},
    {142, "ScriptEffect142"},  {143, "ScriptEffect52"},     {144, "ScriptEffect52"},   {145, "ScriptEffect145"},
    {146, "ScriptEffect52"},   {147, "ScriptEffect52"},     {148, "ScriptEffect52"},   {149, "ScriptEffect52"},
    {150, "ScriptEffect52"},   {151, "ScriptEffect52"},     {152, "ScriptEffect52"},   {153, "ScriptEffect153"},
    {154, "ScriptEffect154"},  {155, "ScriptEffect155"},    {156, "ScriptEffect52"},   {157, "ScriptEffect52"},
    {158, "ScriptEffect52"},   {159, "ScriptEffect159"},    {160, "ScriptEffect160"},  {162, "ScriptEffect162"},
    {163, "ScriptEffect163"},  {164, "ScriptEffect164"},    {165, "ScriptEffect165"},  {166, "ScriptEffect166"},
    {167, "ScriptEffect52"},   {168, "ScriptEffect52"},     {169, "ScriptEffect52"},   {170, "ScriptEffect170"},
    {171, "ScriptEffect171"},  {172, "ScriptEffect172"},    {173, "ScriptEffect173"},  {174, "ScriptEffect174"},
    {175, "ScriptEffect175"},  {176, "ScriptEffect176"},    {177, "ScriptEffect177"},  {178, "ScriptEffect178"},
    {179, "ScriptEffect179"},  {180, "ScriptEffect180"},    {181, "ScriptEffect52"},   {182, "ScriptEffect52"},
    {183, "ScriptEffect183"},  {184, "ScriptEffect180"},    {185, "ScriptEffect185"},  {186, "ScriptEffect52"},
    {187, "ScriptEffect52"},   {188, "ScriptEffect52"},     {189, "ScriptEffect52"},   {190, "ScriptEffect52"},
    {191, "ScriptEffect52"},   {192, "ScriptEffect52"},     {193, "ScriptEffect52"},   {194, "ScriptEffect52"},
    {195, "ScriptEffect23"},   {196, "ScriptEffect196"},    {197, "ScriptEffect52"},   {199, "ScriptEffect52"},
    {200, "ScriptEffect200"},  {201, "ScriptEffect201"},    {202, "ScriptEffect202"},  {203, "ScriptEffect203"},
    {212, "ScriptEffect212"},  {213, "ScriptEffect52"},     {214, "ScriptEffect52"},   {215, "ScriptEffect215"},
    {216, "ScriptEffect216"},  {217, "ScriptEffect217"},    {218, "ScriptEffect218"},  {219, "ScriptEffect219"},
    {220, "ScriptEffect220"},  {221, "ScriptRisingColumn"}, {222, "ScriptEffect222"},  {223, "ScriptEffect223"},
    {224, "ScriptEffect224"},  {225, "ScriptEffect223"},    {228, "ScriptEffect228"},  {229, "ScriptEffect229"},
    {231, "ScriptEffect231"},  {232, "ScriptEffect232"},    {235, "ScriptEffect52"},   {236, "ScriptEffect223"},
    {237, "ScriptEffect223"},  {238, "ScriptEffect223"},    {239, "ScriptEffect239"},  {240, "ScriptEffect239"},
    {241, "ScriptEffect239"},  {242, "ScriptEffect242"},    {246, "ScriptEffect246"},  {247, "ScriptEffect231"},
    {249, "ScriptEffect249"},  {250, "ScriptEffect130"},    {252, "ScriptEffect222"},  {259, "ScriptEffect231"},
    {260, "ScriptEffect231"},  {261, "ScriptEffect261"},    {263, "ScriptEffect223"},  {264, "ScriptEffect264"},
    {265, "ScriptEffect265"},  {266, "ScriptEffect262"},    {267, "ScriptEffect267"},  {268, "ScriptEffect52"},
    {276, "ScriptEffect276"},  {277, "ScriptEffect277"},    {278, "ScriptEffect278"},  {279, "ScriptEffect278"},
    {280, "ScriptEffect280"},  {281, "ScriptEffect278"},    {282, "ScriptEffect278"},  {283, "ScriptEffect283"},
    {284, "ScriptEffect278"},  {285, "ScriptEffect280"},    {286, "ScriptEffect278"},  {287, "ScriptEffect277"},
    {288, "ScriptEffect278"},  {289, "ScriptEffect278"},    {290, "ScriptEffect277"},  {291, "ScriptEffect278"},
    {292, "ScriptEffect277"},  {293, "ScriptEffect278"},    {294, "ScriptEffect277"},  {295, "ScriptEffect295"},
    {296, "ScriptEffect295"},  {297, "ScriptEffect297"},    {298, "ScriptEffect298"},  {299, "ScriptEffect298"},
    {301, "ScriptEffect301"},  {302, "ScriptEffect302"},    {304, "ScriptEffect304"},  {307, "ScriptEffect307"},
    {308, "ScriptEffect298"},  {309, "ScriptEffect309"},    {312, "ScriptEffect312"},  {313, "ScriptEffect253"},
    {314, "ScriptEffect314"},  {315, "ScriptEffect315"},    {316, "ScriptEffect316"},  {317, "ScriptEffect317"},
    {318, "ScriptEffect318"},  {319, "ScriptEffect318"},    {320, "ScriptEffect312"},  {321, "ScriptEffect321"},
    {322, "ScriptEffect307"},  {323, "ScriptEffect307"},    {324, "ScriptEffect307"},  {325, "ScriptEffect253"},
    {326, "ScriptEffect326"},  {327, "ScriptEffect326"},    {328, "ScriptEffect328"},  {329, "ScriptEffect329"},
    {330, "ScriptEffect330"},  {331, "ScriptHealGlow"},     {332, "ScriptHealGlow"},   {333, "ScriptEffect333"},
    {334, "ScriptEffect334"},  {335, "ScriptEffect335"},    {336, "ScriptEffect336"},  {339, "ScriptEffect339"},
    {340, "ScriptEffect340"},  {341, "ScriptEffect317"},    {342, "ScriptEffect342"},  {344, "ScriptEffect344"},
    {345, "ScriptEffect345"},  {358, "ScriptEffect358"},    {359, "ScriptEffect358"},  {360, "ScriptEffect358"},
    {362, "ScriptEffect202"},  {363, "ScriptEffect363"},    {364, "ScriptEffect363"},  {367, "ScriptEffect367"},
    {370, "ScriptEffect278"},  {371, "ScriptEffect52"},     {372, "ScriptEffect52"},   {373, "ScriptEffect373"},
    {391, "ProcessStr"},       {394, "ScriptEffect346"},    {397, "ScriptEffect200"},  {398, "ScriptEffect201"},
    {404, "ScriptEffect242"},  {405, "ScriptEffect318"},    {406, "ProcessStr"},       {407, "ProcessStr"},
    {410, "ScriptEffect410"},  {412, "ScriptEffect412"},    {416, "ScriptEffect416"},  {418, "ScriptEffect418"},
    {428, "ScriptEffect428"},  {429, "ScriptEffect429"},    {430, "ScriptEffect430"},  {431, "ScriptEffect428"},
    {434, "ScriptEffect428"},  {436, "ScriptEffect436"},    {441, "ScriptEffect441"},  {447, "ScriptEffect326"},
    {448, "ScriptEffect326"},  {451, "ScriptEffect15"},     {452, "ScriptEffect94"},   {453, "ScriptEffect453"},
    {454, "ScriptEffect454"},  {455, "ScriptEffect203"},    {456, "ScriptEffect456"},  {467, "ScriptEffect467"},
    {468, "ScriptEffect467"},  {469, "ScriptEffect467"},    {470, "ScriptEffect467"},  {471, "ScriptEffect467"},
    {472, "ScriptEffect467"},  {473, "ScriptEffect467"},    {475, "ScriptEffect334"},  {476, "ScriptEffect334"},
    {477, "ScriptEffect334"},  {478, "ScriptEffect334"},    {479, "ScriptEffect334"},  {480, "ScriptEffect334"},
    {481, "ScriptEffect334"},  {482, "ScriptEffect334"},    {483, "ScriptEffect334"},  {484, "ScriptEffect334"},
    {485, "ScriptEffect418"},  {486, "ScriptEffect418"},    {487, "ScriptEffect487"},  {494, "ScriptEffect249"},
    {504, "ScriptEffect228"},  {506, "ScriptEffect506"},    {509, "ScriptEffect363"},  {510, "ScriptEffect328"},
    {513, "ScriptEffect513"},  {514, "ScriptEffect514"},    {517, "ScriptEffect517"},  {519, "ScriptEffect363"},
    {520, "ScriptEffect520"},  {522, "ScriptEffect522"},    {523, "ScriptEffect348b"}, {524, "ScriptEffect348b"},
    {525, "ScriptEffect348b"}, {526, "ScriptEffect348b"},   {527, "ScriptEffect348b"}, {528, "ScriptEffect348b"},
    {529, "ScriptEffect348b"}, {530, "ScriptEffect348b"},   {531, "ScriptEffect348b"}, {532, "ScriptEffect348b"},
    {533, "ScriptEffect348b"}, {534, "ScriptEffect348b"},   {535, "ScriptEffect348b"}, {536, "ScriptEffect348b"},
    {541, "ScriptEffect298"},  {545, "ScriptEffect363"},    {546, "ScriptEffect543"},  {551, "ScriptEffect551"},
    {552, "ScriptEffect552"},  {554, "ScriptEffect348b"},   {556, "ScriptEffect556"},  {557, "ScriptEffect557"},
    {558, "ScriptEffect557"},  {559, "ScriptEffect557"},    {560, "ScriptEffect557"},  {561, "ScriptEffect561"},
    {562, "ScriptEffect561"},  {564, "ScriptEffect342"},    {569, "ScriptEffect52"},   {570, "ScriptEffect570"},
    {571, "ScriptEffect570"},  {576, "ScriptEffect570"},    {577, "ScriptEffect570"},  {578, "ScriptEffect570"},
    {579, "ScriptEffect570"},  {580, "ScriptEffect570"},    {581, "ScriptEffect307"},  {583, "ScriptEffect570"},
    {585, "ScriptEffect570"},  {586, "ScriptEffect570"},    {587, "ScriptEffect570"},  {588, "ScriptEffect570"},
    {589, "ScriptEffect570"},  {600, "ScriptEffect298"},    {601, "ScriptEffect601"},  {603, "ScriptEffect52"},
    {604, "ScriptEffect453"},  {606, "ScriptEffect267"},    {607, "ScriptEffect267"},  {613, "ScriptEffect298"},
    {614, "ScriptEffect298"},  {615, "ScriptEffect298"},    {616, "ScriptEffect298"},  {617, "ScriptEffect617"},
    {619, "ScriptEffect79"},   {622, "ScriptEffect622"},    {629, "ScriptEffect228"},  {631, "ScriptEffect570"},
    {634, "ScriptEffect570"},  {638, "ScriptEffect570"},    {639, "ScriptEffect570"},  {640, "ScriptEffect570"},
    {641, "ScriptEffect570"},  {642, "ScriptEffect570"},    {645, "ScriptEffect570"},  {647, "ScriptEffect570"},
    {665, "ScriptEffect665"},  {671, "ScriptEffect242"},    {672, "ScriptEffect242"},  {673, "ScriptEffect335"},
    {674, "ScriptEffect278"},  {675, "ScriptEffect336"},    {678, "ScriptEffect202"},  {679, "ScriptEffect200"},
    {680, "ScriptEffect201"},  {682, "ScriptEffect570"},    {683, "ScriptEffect570"},  {684, "ScriptEffect570"},
    {685, "ScriptEffect570"},  {686, "ScriptEffect570"},    {689, "ScriptEffect689"},  {690, "ScriptEffect689"},
    {691, "ScriptEffect689"},  {692, "ScriptEffect202"},    {693, "ScriptEffect348b"}, {694, "ScriptEffect348b"},
    {696, "ScriptEffect689"},  {701, "ScriptEffect348b"},   {702, "ScriptEffect348b"}, {707, "ScriptEffect570"},
    {713, "ScriptEffect713"},  {714, "ScriptEffect713"},    {717, "ScriptEffect52"},   {719, "ScriptEffect307"},
    {725, "ScriptEffect119"},  {729, "ScriptEffect570"},    {730, "ScriptEffect570"},  {732, "ScriptEffect732"},
    {735, "ScriptEffect228"},  {736, "ScriptEffect228"},    {737, "ScriptEffect228"},  {738, "ScriptEffect228"},
    {739, "ScriptEffect570"},  {740, "ScriptEffect570"},    {741, "ScriptEffect570"},  {742, "ScriptEffect570"},
    {743, "ScriptEffect570"},  {744, "ScriptEffect120"},    {751, "ScriptEffect751"},  {752, "ScriptEffect752"},
    {755, "ScriptEffect348b"}, {756, "ScriptEffect756"},    {757, "ScriptEffect757"},  {758, "ScriptEffect758"},
    {759, "ScriptEffect758"},  {760, "ScriptEffect758"},    {761, "ScriptEffect758"},  {762, "ScriptEffect758"},
    {763, "ScriptEffect758"},  {764, "ScriptEffect758"},    {765, "ScriptEffect758"},  {766, "ScriptEffect758"},
    {767, "ScriptEffect758"},  {772, "ScriptEffect20"},     {773, "ScriptEffect223"},  {774, "ScriptEffect249"},
    {778, "ScriptEffect119"},  {780, "ScriptEffect119"},    {783, "ScriptEffect280"},  {784, "ScriptEffect280"},
    {785, "ScriptHealGlow"},   {787, "ScriptEffect787"},    {788, "ScriptEffect348b"}, {789, "ScriptEffect348b"},
    {790, "ScriptEffect348b"}, {792, "ScriptEffect792"},    {793, "ScriptHealGlow"},   {795, "ScriptEffect102"},
    {801, "ScriptEffect27"},   {806, "ScriptEffect806"},    {809, "ScriptEffect809"},  {811, "ScriptEffect811"},
    {819, "ScriptEffect232"},  {821, "ScriptEffect821"},    {824, "ScriptEffect824"},  {826, "ScriptEffect454"},
    {833, "ScriptEffect833"},  {838, "ScriptEffect827"},    {839, "ScriptEffect839"},  {840, "ScriptEffect831"},
    {841, "ScriptEffect831"},  {842, "ScriptEffect831"},    {843, "ScriptEffect831"},  {844, "ScriptEffect831"},
    {845, "ScriptEffect831"},  {849, "ScriptEffect849"},    {850, "ScriptEffect506"},  {851, "ScriptEffect851"},
    {852, "ScriptEffect851"},  {853, "ScriptEffect853"},    {856, "ScriptEffect856"},  {857, "ScriptEffect857"},
    {859, "ScriptEffect758"},  {860, "ScriptEffect856"},    {861, "ScriptEffect861"},  {862, "ScriptEffect758"},
    {863, "ScriptEffect854"},  {865, "ScriptEffect861"},    {866, "ScriptEffect853"},  {867, "ScriptEffect861"},
    {868, "ScriptEffect853"},  {870, "ScriptEffect853"},    {871, "ScriptEffect861"},  {872, "ScriptEffect853"},
    {873, "ScriptEffect861"},  {874, "ScriptEffect853"},    {875, "ScriptEffect861"},  {876, "ScriptEffect853"},
    {877, "ScriptEffect861"},  {878, "ScriptEffect853"},    {879, "ScriptEffect758"},  {884, "ScriptEffect884"},
    {887, "ScriptEffect330"},  {891, "ScriptEffect891"},    {892, "ScriptEffect892"},  {895, "ScriptEffect895"},
    {896, "ScriptEffect896"},  {897, "ScriptEffect897"},    {898, "ScriptEffect898"},  {900, "ScriptEffect900"},
    {901, "ScriptEffect901"},  {902, "ScriptEffect348b"},   {903, "ScriptEffect831"},  {911, "ScriptEffect911"},
    {912, "ScriptEffect570"},  {913, "ScriptEffect913"},    {914, "ScriptEffect298"},  {915, "ScriptEffect853"},
    {916, "ScriptEffect853"},  {917, "ScriptEffect853"},    {918, "ScriptEffect853"},  {919, "ScriptEffect570"},
    {920, "ScriptEffect920"},  {922, "ScriptEffect853"},    {923, "ScriptEffect901"},  {924, "ScriptEffect20"},
    {925, "ScriptEffect925"},  {926, "ScriptEffect926"},    {927, "ScriptEffect853"},  {929, "ScriptEffect853"},
    {932, "ScriptEffect506"},  {933, "ScriptEffect933"},    {935, "ScriptEffect935"},  {940, "ScriptEffect348b"},
    {941, "ScriptEffect901"},  {942, "ScriptEffect942"},    {946, "ScriptEffect713"},  {947, "ScriptEffect570"},
    {948, "ScriptEffect570"},  {949, "ScriptEffect570"},    {950, "ScriptEffect570"},  {951, "ScriptEffect570"},
    {952, "ScriptEffect570"},  {953, "ScriptEffect570"},    {954, "ScriptEffect570"},  {955, "ScriptEffect570"},
    {956, "ScriptEffect570"},  {957, "ScriptEffect570"},    {958, "ScriptEffect570"},  {959, "ScriptEffect52"},
    {960, "ScriptEffect52"},   {961, "ScriptEffect570"},    {962, "ScriptEffect570"},  {964, "ScriptEffect52"},
    {965, "ScriptEffect52"},   {966, "ScriptEffect52"},     {967, "ScriptEffect52"},
};

// Ids that only age and end by their duration (and every id from 968 up).
constexpr int kNoScript[] = {105, 161, 198, 357, 443, 489, 490, 511, 591, 657, 658, 659, 660, 661, 662, 663, 664, 855};
// One past the last id in kScripts, which is 967. From here up an id without a row is labelled "no
// script" with no need to list it in kNoScript. Rows are looked up before this bound is tested, so
// a new row at 970 would be found without touching it, but 968 and 969 would still read "no
// script". Lowering it to 900 would change unlisted ids such as 904 from "inline case of
// ProcessIds491" to "no script".
constexpr int kFirstIdWithoutCase = 968;

}  // namespace

// Gives a label for any int, without a failure value of its own: the caller gets either a script
// name from the table or one of the fixed phrases below, which are not names of scripts. The first
// test that matches decides. For example 64 stops at the table with "ScriptEffect52", 357 at the
// no-script list, 300 at the first range and 204 at the last return. The result is a new string
// that the caller owns.
std::string EffectScriptName(int effectId) {
    // Both ends are tested before any lookup, and the upper bound is exclusive. Without the lower
    // test, -1 would land on the row for 0, fail to match, pass every later check and come out as
    // "inline case of OnProcess". The upper test also comes ahead of the 968 rule, so an id at or
    // beyond the count is reported as invalid and not as one without a script.
    if (effectId < 0 || effectId >= kEffectDurationCount) return "invalid id";
    // Finds the first row whose id is not less than effectId, in about ten comparisons for a table
    // of this size. The comparator takes a row on the left and a bare int on the right, so no
    // dummy row has to be built for the search.
    const auto it = std::lower_bound(std::begin(kScripts), std::end(kScripts), effectId,
                                     [](const ScriptOfId& s, int id) { return s.id < id; });
    // The search returns a position, not a match, so both tests are needed, in this order. For 19
    // it stops at the row for 20, and the id comparison rejects it. For 968 and up no row
    // qualifies and the iterator is the end, which must not be dereferenced.
    if (it != std::end(kScripts) && it->id == effectId) return it->name;
    // Has to come before the range checks below: 357 lies within 300 to 373, and 511, 591 and 855
    // lie above 490, so they would otherwise be labelled as inline cases. The same goes for every
    // id from 968 up. The binary search relies on kNoScript staying in ascending order. An id
    // entered in both lists would take its name from kScripts, as that lookup has already
    // returned.
    if (effectId >= kFirstIdWithoutCase || std::binary_search(std::begin(kNoScript), std::end(kNoScript), effectId))
        return "no script";
    // Two ids inside the accepted range that get the same answer as one outside it. Neither has a
    // row in kScripts or an entry in kNoScript, so without this line both would fall through to
    // "inline case of OnProcess".
    if (effectId == 19 || effectId == 243) return "invalid id";
    // Both ends are inclusive, and only ids left over from the tables get here: 301 has a row and
    // 357 is in kNoScript, while 300 and 303 take this label. Id 374 is already outside and goes
    // on to the last return.
    if (effectId >= 300 && effectId <= 373) return "inline case of ProcessIds300";
    // Needs no upper limit, since ids from 968 up have returned by now. What remains is the
    // unlisted ids from 491 to 967, such as 492.
    if (effectId >= 491) return "inline case of ProcessIds491";
    // The remainder comes from two separate stretches: unlisted ids below 300, such as 204, and
    // unlisted ids from 374 to 490, such as 374 itself.
    return "inline case of OnProcess";
}

// Goes from a name to the lowest id that carries it, so it does not undo EffectScriptName for
// shared scripts: 64 gives "ScriptEffect52", and that name gives 52. The id may differ from the
// number in the name, as "ScriptEffect262" gives 266. The fixed phrases such as "no script" are
// not in the table and give -1.
int FirstEffectIdOfScript(const std::string& name) {
    // A plain walk, because the rows are ordered by id and not by name. That same order makes the
    // first hit the smallest id. The comparison is on the whole text and is case-sensitive, so
    // "ScriptEffect5" does not stop at "ScriptEffect52".
    for (const ScriptOfId& s : kScripts)
        if (name == s.name) return s.id;
    // Reached for an unknown or empty name. It cannot be mistaken for a result, as the lowest id
    // in the table is 0; since 0 is a real answer for "ScriptEffect0", callers must test for a
    // negative value and not for zero.
    return -1;
}
