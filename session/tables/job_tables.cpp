// The job name tables: body, layer-order, weapon and shield sprite names per job, the
// sex folders and suffixes, hair styles, accessories (named by the "ReqAccName"
// script), and the job and monster names (named by "ReqJobName" beyond the player
// jobs). The weapon, hit and body sound tables sit beside them.
#include "session/session.h"

#include "app/client_info.h"
#include "app/lua_bridge.h"

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

// index is a position in the folded job vectors, not always a job id; JobOfRow converts it. hit is
// 'M' or 'W' for the metal or wooden body sound, and other letters keep the default sound.
struct JobRow {
    int index;
    const char* body;
    const char* imf;
    const char* path;
    const char* palette;
    char hit;
    const char* english;
};

constexpr JobRow kJobRows[] = {
#include "session/tables/job_table.inc"
};

// Fills the slots that no row of the job table sets, so a job without a row still has a usable
// sprite name.
constexpr const char* kJobDefault = "\303\312\272\270\300\332";                                // 초보자
constexpr const char* kJobPathDefault = "\303\312\272\270\300\332\\\303\312\272\270\300\332";  // 초보자\초보자
constexpr const char* kFemale = "\277\251";                                                    // 여
constexpr const char* kMale = "\263\262";                                                      // 남
constexpr const char* kFemaleSuffix = "_\277\251";                                             // _여
constexpr const char* kMaleSuffix = "_\263\262";                                               // _남
constexpr const char* kAccessoryDefault = "_\272\264\276\306\270\256\270\360\300\332";         // _병아리모자

// Maps a hair style to the number in its sprite name, separately per sex: style 2 is "1" for males
// and "4" for females. InitJobSpriteNameTable uses these for styles 0 to 12 only.
constexpr const char* kHeadsMale[13] = {"2", "2", "1", "7", "5", "4", "3", "6", "8", "9", "10", "12", "11"};
constexpr const char* kHeadsFemale[13] = {"2", "2", "4", "7", "1", "5", "3", "6", "12", "10", "9", "11", "8"};

// The position is the weapon type, so the blank at 24 must stay to keep the pairs from 25 on in
// place. The list has to fill kWeaponTypeCount: a slot left out would be a null pointer, which
// can't be turned into a std::string.
constexpr const char* kWeaponNames[kWeaponTypeCount] = {
    "",
    "_\264\334\260\313",                                   // 1 _단검
    "_\260\313",                                           // 2 _검
    "_\260\313",                                           // 3 _검
    "_\303\242",                                           // 4 _창
    "_\303\242",                                           // 5 _창
    "_\265\265\263\242",                                   // 6 _도끼
    "_\265\265\263\242",                                   // 7 _도끼
    "_\305\254\267\264",                                   // 8 _클럽
    "_\305\254\267\264",                                   // 9 _클럽
    "_\267\324\265\345",                                   // 10 _롯드
    "_\310\260",                                           // 11 _활
    "_\263\312\305\254",                                   // 12 _너클
    "_\276\307\261\342",                                   // 13 _악기
    "_\303\244\302\357",                                   // 14 _채찍
    "_\303\245",                                           // 15 _책
    "_\304\253\305\270\270\243_\304\253\305\270\270\243",  // 16 _카타르_카타르
    "_\261\307\303\321",                                   // 17 _권총
    "_\261\342\260\374\303\321",                           // 18 _기관총
    "_\261\342\260\374\303\321",                           // 19 _기관총
    "_\261\342\260\374\303\321",                           // 20 _기관총
    "_\261\342\260\374\303\321",                           // 21 _기관총
    "_\274\366\270\256\260\313",                           // 22 _수리검
    "_\267\324\265\345",                                   // 23 _롯드
    "",
    "_\264\334\260\313_\264\334\260\313",  // 25 _단검_단검
    "_\260\313_\260\313",                  // 26 _검_검
    "_\265\265\263\242_\265\265\263\242",  // 27 _도끼_도끼
    "_\264\334\260\313_\260\313",          // 28 _단검_검
    "_\264\334\260\313_\265\265\263\242",  // 29 _단검_도끼
    "_\260\313_\265\265\263\242",          // 30 _검_도끼
};

// The position is the shield type, with 0 for no shield. As with the weapons, each slot needs a
// text.
constexpr const char* kShieldNames[kShieldTypeCount] = {
    "",
    "_\260\241\265\345",                  // _가드
    "_\271\366\305\254\267\257",          // _버클러
    "_\275\257\265\345",                  // _쉴드
    "_\271\314\267\257\275\257\265\345",  // _미러쉴드
};

// job is the real id here, used directly as an index into m_jobNames without JobOfRow.
struct NamedJob {
    int job;
    const char* name;
};

// The gap from 6017 to 6046 is intended: InitJobNameTable fills it with the three mercenary names
// below, ten ids each.
constexpr NamedJob kCompanionNames[] = {
    {6001, "LIF"},           {6002, "AMISTR"},       {6003, "FILIR"},       {6004, "VANILMIRTH"}, {6005, "LIF2"},
    {6006, "AMISTR2"},       {6007, "FILIR2"},       {6008, "VANILMIRTH2"}, {6009, "LIF_H"},      {6010, "AMISTR_H"},
    {6011, "FILIR_H"},       {6012, "VANILMIRTH_H"}, {6013, "LIF_H2"},      {6014, "AMISTR_H2"},  {6015, "FILIR_H2"},
    {6016, "VANILMIRTH_H2"}, {6048, "MER_EIRA"},     {6049, "MER_BAYERI"},  {6050, "MER_SERA"},   {6051, "MER_DIETER"},
    {6052, "MER_ELEANOR"},
};
// The mercenary names carry their sex folder in front, unlike the plain names in the list above.
constexpr const char* kArcherMerc = "\277\251\\\310\260\277\353\272\264";  // 여\활용병
constexpr const char* kLancerMerc = "\263\262\\\303\242\277\353\272\264";  // 남\창용병
constexpr const char* kSwordMerc = "\263\262\\\260\313\277\353\272\264";   // 남\검용병

// A row counts only while its service is the running one. The same job may appear under several
// services, as 4011 does.
struct ServiceName {
    ServiceType service;
    int job;
    const char* name;
};

// Applied in this order over the job table's names.
constexpr ServiceName kServiceNames[] = {
    {ServiceType::Indonesia, 14, "Defender"},
    {ServiceType::Indonesia, 21, "Defender"},
    {ServiceType::Indonesia, 4037, "Baby Defender"},
    {ServiceType::Indonesia, 4044, "Baby Defender"},
    {ServiceType::Philippine, 4011, "Mastersmith"},
    {ServiceType::Philippine, 4017, "Scholar"},
    {ServiceType::Philippine, 4019, "Biochemist"},
    {ServiceType::Philippine, 4020, "Minstrel"},
    {ServiceType::America, 2, "Mage"},
    {ServiceType::America, 4001, "High Novice"},
    {ServiceType::America, 4002, "High Swordman"},
    {ServiceType::America, 4003, "High Mage"},
    {ServiceType::America, 4004, "High Archer"},
    {ServiceType::America, 4005, "High Acolyte"},
    {ServiceType::America, 4006, "High Merchant"},
    {ServiceType::America, 4007, "High Thief"},
    {ServiceType::America, 4011, "Mastersmith"},
    {ServiceType::America, 4017, "Scholar"},
    {ServiceType::America, 4019, "Biochemist"},
    {ServiceType::America, 4020, "Minstrel"},
    {ServiceType::America, 4047, "Taekwon Master"},
    {ServiceType::America, 4048, "Taekwon Master"},
    {ServiceType::Japan, 4018, "Chaser"},
};

// The weapon types with sounds of their own; every other type has the mace's.
struct WeaponSound {
    // The lists' backing arrays live as long as the static kWeaponSounds they initialize. A
    // WeaponSound copied from a shorter-lived one would be left with a dangling list.
    std::initializer_list<int> types;
    const char* attack;
    const char* hit;
};
// Types index the sound vectors unchecked, so they must stay below kWeaponTypeCount. Types not
// listed, such as 12 and 16, keep the mace sounds; 17 and 18 share the mace's attack but have hit
// sounds of their own.
const WeaponSound kWeaponSounds[] = {
    {{1, 2, 3}, "_attack_sword.wav", "_hit_sword.wav"},
    {{4, 5}, "_attack_spear.wav", "_hit_spear.wav"},
    {{6, 7}, "_attack_axe.wav", "_hit_axe.wav"},
    {{10, 23}, "_attack_rod.wav", "_hit_rod.wav"},
    {{11}, "_attack_bow.wav", "_hit_arrow.wav"},
    {{17}, "_attack_mace.wav", "_hit_\261\307\303\321.wav"},          // _hit_권총.wav
    {{18}, "_attack_mace.wav", "_hit_\266\363\300\314\307\303.wav"},  // _hit_라이플.wav
};

// Rows below 51 are job ids as they stand. Higher rows are shifted to the upper job range: row 51
// becomes job kFoldedJobStart + 50.
int JobOfRow(int index) { return index < 51 ? index : index + (kFoldedJobStart - 1); }

// Two overloads let the init methods fill plain vectors and NameTables with the same call.
// Assigning replaces the old contents, so a vector can be filled again on a later init.
void Fill(std::vector<std::string>& v, size_t size, const char* value) { v.assign(size, value); }
void Fill(NameTable& v, size_t size, const char* value) { v.assign(size, value); }

// A name the script answers; a failed call or no text (nil) leaves the entry as it is.
void AskScript(const char* function, int id, std::string& entry) {
    // The script writes to a local string, so entry changes only after a successful call with
    // text. In "d>s" the id goes in as a number and a string comes back. Without a bridge nothing
    // is asked.
    std::string name;
    if (g_luaBridge && g_luaBridge->CallFunc(function, "d>s", id, &name) && !name.empty()) entry = name;
}

}  // namespace

// Each table is first filled with a default and then overwritten from kJobRows, so the order
// within each pair of steps matters. These vectors are indexed by the folded row index directly,
// while m_jobNames needs the job id from JobOfRow.
void CSession::InitJobSpriteNameTable() {
    Fill(m_jobSpriteNames, kJobVectorSize, kJobDefault);
    for (const JobRow& r : kJobRows) m_jobSpriteNames.Set(static_cast<size_t>(r.index), r.body);
    Fill(m_jobImfNames, kJobVectorSize, kJobDefault);
    for (const JobRow& r : kJobRows) m_jobImfNames.Set(static_cast<size_t>(r.index), r.imf);

    // Index 0 is female and 1 male. m_sexSuffixes below uses the same order, and the two must stay
    // in step.
    m_sexFolderNames = {kFemale, kMale};
    Fill(m_headNamesMale, kHeadNameCount, "2");
    Fill(m_headNamesFemale, kHeadNameCount, "2");
    // Styles 13 to 27 use their own number, so style 20 is "20". Styles above 27 keep the "2" from
    // the fill. kHeadNameCount must be at least 28 for these writes.
    for (int s = 0; s <= 27; ++s) {
        const auto i = static_cast<size_t>(s);
        m_headNamesMale[i] = s < 13 ? kHeadsMale[i] : std::to_string(s);
        m_headNamesFemale[i] = s < 13 ? kHeadsFemale[i] : std::to_string(s);
    }

    Fill(m_accessoryNames, kAccessoryCount, kAccessoryDefault);
    // Id 0 means no accessory, so its name is emptied instead of keeping the default, and the
    // script is asked from 1 on.
    m_accessoryNames[0].clear();
    for (int id = 1; id < kAccessoryCount; ++id) AskScript("ReqAccName", id, m_accessoryNames[static_cast<size_t>(id)]);

    Fill(m_jobBodyPaths, kJobVectorSize, kJobPathDefault);
    for (const JobRow& r : kJobRows) m_jobBodyPaths.Set(static_cast<size_t>(r.index), r.path);
    m_sexSuffixes = {kFemaleSuffix, kMaleSuffix};
    m_weaponNames.assign(std::begin(kWeaponNames), std::end(kWeaponNames));
    Fill(m_bodyPaletteNames, kJobVectorSize, kJobDefault);
    for (const JobRow& r : kJobRows) m_bodyPaletteNames.Set(static_cast<size_t>(r.index), r.palette);
    m_shieldNames.assign(std::begin(kShieldNames), std::end(kShieldNames));
}

// Names are laid down in layers, each overriding the one before: the default, the job table, the
// running service's names, the script's answers, then the companions and mercenaries. Moving a
// layer changes which name wins where their ids overlap.
void CSession::InitJobNameTable() {
    Fill(m_jobNames, kJobNameCount, "Poring");
    for (const JobRow& r : kJobRows) m_jobNames.Set(static_cast<size_t>(JobOfRow(r.index)), r.english);
    // At most one pass of this loop writes names, the one whose service equals g_serviceType.
    // Under other services the job table's names stay.
    for (ServiceType service :
         {ServiceType::Indonesia, ServiceType::Philippine, ServiceType::America, ServiceType::Japan})
        for (const ServiceName& n : kServiceNames)
            if (n.service == service && g_serviceType == service) m_jobNames.Set(static_cast<size_t>(n.job), n.name);

    // Starts from the current name, so an id the script doesn't answer is written back unchanged.
    // Both ends of the range are included.
    auto ask = [this](int first, int last) {
        for (int id = first; id <= last; ++id) {
            std::string name = std::as_const(m_jobNames)[static_cast<size_t>(id)];
            AskScript("ReqJobName", id, name);
            m_jobNames.Set(static_cast<size_t>(id), name);
        }
    };
    // The ranges leave out 0 to 44, 126 to 399, 1000 and everything from 3999 on, so the script
    // can't rename those ids.
    ask(45, 125);
    ask(400, 999);
    ask(1001, 3998);

    // These ids lie above the ranges asked of the script, so their names are fixed here.
    // m_jobNames must reach at least to 6052.
    for (const NamedJob& n : kCompanionNames) m_jobNames.Set(static_cast<size_t>(n.job), n.name);
    // Each group of ten ids shares one sprite name: 6017 to 6026 archers, 6027 to 6036 lancers,
    // 6037 to 6046 swordsmen.
    for (int id = 6017; id <= 6026; ++id) m_jobNames.Set(static_cast<size_t>(id), kArcherMerc);
    for (int id = 6027; id <= 6036; ++id) m_jobNames.Set(static_cast<size_t>(id), kLancerMerc);
    for (int id = 6037; id <= 6046; ++id) m_jobNames.Set(static_cast<size_t>(id), kSwordMerc);

    // Building the names also sets the skill use levels to 0, so calling this method again drops
    // levels chosen since.
    m_skillUseLevels.assign(kSkillIdCount, 0);
    m_guildSkillUseLevels.assign(kGuildSkillCount, 0);
    m_homunSkillUseLevels.assign(kHomunSkillCount, 0);
    m_mercSkillUseLevels.assign(kMercSkillCount, 0);
}

// Starts with the mace for each type, then overwrites the listed ones: type 4 becomes
// "_attack_spear.wav", while type 8 keeps the mace.
void CSession::InitWeaponAttackWaveTable() {
    Fill(m_weaponAttackWaveNames, kWeaponTypeCount, "_attack_mace.wav");
    for (const WeaponSound& w : kWeaponSounds)
        for (int t : w.types) m_weaponAttackWaveNames[static_cast<size_t>(t)] = w.attack;
}

// Walks the same list as the attack table but takes the hit column. The two can differ in kind:
// type 11 attacks with the bow sound and hits with the arrow sound.
void CSession::InitWeaponHitWaveTable() {
    Fill(m_weaponHitWaveNames, kWeaponTypeCount, "_hit_mace.wav");
    for (const WeaponSound& w : kWeaponSounds)
        for (int t : w.types) m_weaponHitWaveNames[static_cast<size_t>(t)] = w.hit;
}

// Indexed by the folded row index like the sprite names. Jobs without a row, or with a letter
// other than 'M' or 'W', keep the clothes sound.
void CSession::InitJobHitWaveTable() {
    Fill(m_jobHitWaveNames, kJobVectorSize, "player_clothes.wav");
    for (const JobRow& r : kJobRows) {
        if (r.hit == 'M')
            m_jobHitWaveNames.Set(static_cast<size_t>(r.index), "player_metal.wav");
        else if (r.hit == 'W')
            m_jobHitWaveNames.Set(static_cast<size_t>(r.index), "player_wooden_male.wav");
    }
}
