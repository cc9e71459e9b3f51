// Character resource paths, the per-job look rules and the hit sounds. Every index
// that comes from the server or a file is checked: outside its table it reads the
// table's default entry.
#include "session/session.h"

#include "platform/os/clock.h"
#include "resource/act_res.h"
#include "session/tables/item_tables.h"
#include "session/text_utils.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

// Write copies up to this many bytes, so each buf handed to the path methods must have room for
// 256.
constexpr size_t kPathBuffer = 256;

constexpr const char* kBodyFolder = "\300\316\260\243\301\267\\\270\366\305\353\\";          // 인간족\몸통\ .
constexpr const char* kHeadFolder = "\300\316\260\243\301\267\\\270\323\270\256\305\353\\";  // 인간족\머리통\ .
constexpr const char* kAccessoryFolder = "\276\307\274\274\273\347\270\256\\";               // 악세사리\ .
constexpr const char* kPerHeadAccessory = "_\306\347\267\316\265\362";                       // _펠로딘
constexpr const char* kHeadPaletteFolder = "\270\323\270\256\\\270\323\270\256";             // 머리\머리
constexpr const char* kBodyPaletteFolder = "\270\366\\";                                     // 몸\ .
constexpr const char* kShieldFolder = "\271\346\306\320\\";                                  // 방패\ .
constexpr const char* kItemSpriteFolder = "\276\306\300\314\305\333\\";                      // 아이템\ .
constexpr const char* kItemBmpFolder =
    "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\item\\";  // 유저인터페이스\item\ .
constexpr const char* kDyeJob = "\274\272\301\367\300\332";              // 성직자
constexpr const char* kFemaleSuffix = "_\277\251";                       // _여
constexpr const char* kSexDefault = "\277\251";                          // 여
constexpr const char* kJobDefault = "\303\312\272\270\300\332";          // 초보자
constexpr const char* kJobPathDefault = "\303\312\272\270\300\332\\\303\312\272\270\300\332";  // 초보자\초보자
constexpr const char* kAccessoryDefault = "_\272\264\276\306\270\256\270\360\300\332";         // _병아리모자
constexpr const char* kHeadDefault = "2";
// The accessory number whose file depends on the head: GetAccessoryActName builds its name from
// the head tables and not from m_accessoryNames.
constexpr int kAccessoryPerHead = 185;
// Heads 0 to 27 are accepted; the drawing and palette paths replace others with kHeadFallback,
// while the per-head accessory gives no path for them.
constexpr int kHeadMax = 27;
constexpr int kHeadFallback = 13;

template <class Names>
const char* Entry(const Names& v, int index, const char* fallback) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // The result points into the table's string and holds as long as the table is unchanged. An
    // empty entry is returned as it is, not replaced by the fallback.
    if (index >= 0 && static_cast<size_t>(index) < v.size()) return v[static_cast<size_t>(index)].c_str();
    return fallback;
}

char* Write(char* buf, const std::string& text) {
    CopyBounded(text, buf, kPathBuffer);
    return buf;
}

// Copies all parts at once, so temporaries such as a std::to_string result or a local path buffer
// need to live only until the call ends.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

bool OneOf(int v, std::initializer_list<int> list) {
    for (int x : list)
        if (x == v) return true;
    return false;
}

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Gives 0 to n - 1; n must be above 0, and must match the length of the array it indexes.
int RandomPick(int n) { return std::rand() % n; }

}  // namespace

// The job is folded before the table is read, while sex picks both the folder and the suffix. The
// .act and .spr names are built on this one, so both stay in the same place.
char* CSession::GetBodyBaseName(int job, int sex, char* buf) const {
    return Write(buf,
                 Join({kBodyFolder, Entry(m_sexFolderNames, sex, kSexDefault), "\\",
                       Entry(m_jobSpriteNames, FoldJob(job), kJobDefault), Entry(m_sexSuffixes, sex, kSexDefault)}));
}

char* CSession::GetBodyActName(int job, int sex, char* buf) const {
    char base[kPathBuffer];
    return Write(buf, Join({GetBodyBaseName(job, sex, base), ".act"}));
}

char* CSession::GetBodySprName(int job, int sex, char* buf) const {
    char base[kPathBuffer];
    return Write(buf, Join({GetBodyBaseName(job, sex, base), ".spr"}));
}

// The job argument is ignored: job name and suffix are fixed, and sex changes only the folder.
char* CSession::GetFixedDyeBodySprName(int, int sex, char* buf) const {
    return Write(buf, Join({kBodyFolder, Entry(m_sexFolderNames, sex, kSexDefault), "\\", kDyeJob, kFemaleSuffix,
                            "_dye", ".spr"}));
}

char* CSession::GetHeadActName(int, int& head, int sex, char* buf) const {
    // head is a reference, so the correction reaches the caller: 30 or -1 comes back as 13, and
    // later calls then use the same head.
    if (head < 0 || head > kHeadMax) head = kHeadFallback;
    // Any nonzero sex counts as 1 here, so the default entries for sex are used only if the tables
    // themselves are short.
    const int s = sex != 0 ? 1 : 0;
    const std::vector<std::string>& heads = s ? m_headNamesMale : m_headNamesFemale;
    return Write(buf, Join({kHeadFolder, Entry(m_sexFolderNames, s, kSexDefault), "\\",
                            Entry(heads, head, kHeadDefault), Entry(m_sexSuffixes, s, kSexDefault), ".act"}));
}

char* CSession::GetHeadSprName(int job, int& head, int sex, char* buf) const {
    GetHeadActName(job, head, sex, buf);
    std::string name = buf;
    // Relies on the .act name ending in a four-character extension and swaps just that. It also
    // means the head correction above applies to the .spr name.
    name.replace(name.size() - 4, 4, ".spr");
    return Write(buf, name);
}

char* CSession::GetImfName(int job, int, int sex, char* buf) const {
    return Write(
        buf, Join({Entry(m_jobImfNames, FoldJob(job), kJobDefault), Entry(m_sexSuffixes, sex, kSexDefault), ".imf"}));
}

char* CSession::GetAccessoryActName(int, int head, int sex, int accessory, char* buf) const {
    // An empty buffer is the answer for no accessory to draw, so it is set before the early
    // returns.
    buf[0] = 0;
    if (accessory == 0) return buf;
    const char* folder = Entry(m_sexFolderNames, sex, kSexDefault);
    if (accessory == kAccessoryPerHead) {
        // Here a head out of range gives no path at all, where GetHeadActName would fall back to
        // 13.
        if (head < 0 || head > kHeadMax) return buf;
        const std::vector<std::string>& heads = sex == 1 ? m_headNamesMale : m_headNamesFemale;
        return Write(buf, Join({kAccessoryFolder, folder, "\\", folder, kPerHeadAccessory,
                                Entry(heads, head, kHeadDefault), ".act"}));
    }
    const char* name = Entry(m_accessoryNames, accessory, kAccessoryDefault);
    // A table entry may be empty, meaning the accessory has no picture; a number outside the table
    // gets the default name instead.
    if (!*name) return buf;
    return Write(buf, Join({kAccessoryFolder, folder, "\\", folder, name, ".act"}));
}

char* CSession::GetAccessorySprName(int job, int head, int sex, int accessory, char* buf) const {
    GetAccessoryActName(job, head, sex, accessory, buf);
    // Needed before the extension swap: on an empty name, size() - 4 wraps round and replace
    // throws std::out_of_range.
    if (!buf[0]) return buf;
    std::string name = buf;
    name.replace(name.size() - 4, 4, ".spr");
    return Write(buf, name);
}

char* CSession::GetHeadPaletteName(int head, int job, int sex, int palette, char* buf) const {
    // Head 0 stands for the job's own head: jobs 1 to 6 give heads 2 to 7, so job 3 gives 4, and
    // other jobs give 1. head is passed by value, so the caller's number stays 0.
    if (head == 0) head = job >= 1 && job <= 6 ? job + 1 : 1;
    if (head < 0 || head > kHeadMax) head = kHeadFallback;
    const std::vector<std::string>& heads = sex == 1 ? m_headNamesMale : m_headNamesFemale;
    return Write(buf, Join({kHeadPaletteFolder, Entry(heads, head, kHeadDefault),
                            Entry(m_sexSuffixes, sex, kSexDefault), "_", std::to_string(palette), ".pal"}));
}

// Undoes the job-to-head step of GetHeadPaletteName: heads 2 to 7 give 1 to 6, so head 0 with job
// 3 and head 4 both give 3. Head 1 and all heads outside that range give 0.
int CSession::GetHeadStyleIndex(int head, int job) {
    if (head == 0) return job >= 1 && job <= 6 ? job : 0;
    if (head >= 2 && head <= 7) return head - 1;
    return 0;
}

char* CSession::GetBodyPaletteName(int job, int sex, int palette, char* buf) const {
    // Palettes 0 and 1 both mean the job's basic colours, numbered 1 for jobs 4001 to 4007 and 0
    // for others. So job 5 with palette 1 gives 0, job 4003 with palette 0 gives 1, and palette 3
    // stays 3 for both.
    const int number = palette > 1 ? palette : (job >= 4001 && job <= 4007 ? 1 : 0);
    return Write(buf, Join({kBodyPaletteFolder, Entry(m_bodyPaletteNames, FoldJob(job), kJobDefault),
                            Entry(m_sexSuffixes, sex, kSexDefault), "_", std::to_string(number), ".pal"}));
}

char* CSession::GetShieldActName(int job, int sex, int shield, char* buf) const {
    buf[0] = 0;
    // Values above 2000 are item ids and are turned into a shield type; smaller ones are taken as
    // the type itself.
    const int type = shield > 2000 ? GetShieldTypeByItemId(shield) : shield;
    // Type 0 is no shield. An empty buffer comes back for it, for a type outside the table and for
    // a job that may not carry the type, and GetShieldSprName passes that on.
    if (type <= 0 || type >= kShieldTypeCount || !CanJobCarryShield(job, type)) return buf;
    return Write(buf, Join({kShieldFolder, Entry(m_jobBodyPaths, FoldJob(job), kJobPathDefault),
                            Entry(m_sexSuffixes, sex, kSexDefault), Entry(m_shieldNames, type, ""), ".act"}));
}

char* CSession::GetShieldSprName(int job, int sex, int shield, char* buf) const {
    GetShieldActName(job, sex, shield, buf);
    if (!buf[0]) return buf;
    std::string name = buf;
    name.replace(name.size() - 4, 4, ".spr");
    return Write(buf, name);
}

// The text lives in a member and is valid until the next call of this method. GetItemSpriteName
// has a member of its own, so the two do not overwrite each other. A null name gives just the
// folder.
const char* CSession::GetItemSpriteNameByRes(const char* resName) {
    m_itemSpriteNameByRes = std::string(kItemSpriteFolder) + (resName ? resName : "");
    return m_itemSpriteNameByRes.c_str();
}

const char* CSession::GetItemSpriteName(const char* itemId, int identified) {
    const char* res = GetItemResName(itemId, identified);
    m_itemSpriteName = std::string(kItemSpriteFolder) + (res ? res : "");
    return m_itemSpriteName.c_str();
}

char* CSession::GetItemBmpName(const char* itemId, char* buf, int identified) const {
    return MakeItemBmpPath(GetItemResName(itemId, identified), buf);
}

char* CSession::MakeItemBmpPath(const char* resName, char* buf) const {
    return Write(buf, Join({kItemBmpFolder, resName ? resName : "", ".bmp"}));
}

const char* CSession::GetItemResName(const char* itemId, int identified) const {
    // A null id, or text that does not start with a number, reads the entry of id 0.
    const ItemTableEntry& e = GetItemTableEntry(itemId ? std::atoi(itemId) : 0);
    return identified ? e.m_identifiedResName : e.m_unidentifiedResName;
}

char* CSession::MakeEmblemFileName(char* buf, int guildId, int version) const {
    char name[kPathBuffer];
    // Versions below 1 name a picture from the game data by guild number. From 1 on the name
    // carries server, guild and version: with a server name of Alpha left as it is, guild 12 and
    // version 3 give Alpha_12_3.ebm, so a new version gets a new file.
    if (version < 1)
        std::snprintf(name, sizeof name, "..\\data\\texture\\effect\\flagGraffiti%d.ebm", guildId);
    else
        std::snprintf(name, sizeof name, "%s_%d_%d.ebm", SafeFileNamePart(m_serverName).c_str(), guildId, version);
    return Write(buf, name);
}

const char* CSession::ToRswName(const char* mapName) {
    m_rswName = mapName ? mapName : "";
    // Replaces the last three characters whatever they are: prontera.gat becomes prontera.rsw.
    // Names of four characters or fewer are left alone. The result is valid until the next call.
    if (m_rswName.size() > 4) m_rswName.replace(m_rswName.size() - 3, 3, "rsw");
    return m_rswName.c_str();
}

const char* CSession::GetJobName(int job) const { return Entry(m_jobNames, job, "Poring"); }

// Read by the job as given, without folding; a job outside the table is drawn at its natural size.
float CSession::GetSpriteScale(int job) const {
    if (job < 0 || static_cast<size_t>(job) >= m_spriteScaleTable.size()) return 1.0f;
    return m_spriteScaleTable[static_cast<size_t>(job)];
}

// The first group that holds the job decides, so the broad ranges at the end must stay last. Job 7
// may carry types 1 to 4, job 4 types 1 and 2, job 4047 none, and job 2, found only in the last
// range, type 1.
bool CSession::CanJobCarryShield(int job, int shield) {
    const int type = shield > 2000 ? GetShieldTypeByItemId(shield) : shield;
    if (OneOf(job, {1, 7, 14, 4002, 4008, 4015, 4024, 4030, 4037, 4054, 4060, 4066, 4073, 4096, 4102}))
        return type >= 1 && type <= 4;
    if (OneOf(job, {4,    5,    6,    8,    10,   12,   17,   18,   4005, 4006, 4007, 4009, 4011,
                    4013, 4018, 4019, 4027, 4028, 4029, 4031, 4033, 4035, 4040, 4041, 4057, 4058,
                    4059, 4063, 4064, 4065, 4071, 4072, 4078, 4079, 4099, 4100, 4101, 4107, 4108}))
        return type == 1 || type == 2;
    if (OneOf(job, {13, 15, 21, 22, 4014, 4016, 4022, 4036, 4038, 4044, 4070, 4077, 4106}) || In(job, 4046, 4053) ||
        In(job, 4080, 4095))
        return false;
    if (In(job, 0, 23) || In(job, 4001, 4108)) return type == 1;
    return false;
}

// w is a weapon type, never an item id. The groups are tried from top to bottom and the first
// match answers; a job in none of them has only type 1.
bool CSession::HasJobWeaponSprite(int job, int w) {
    if (OneOf(job, {0, 23, 4001, 4023, 4045})) return OneOf(w, {1, 2, 6, 8, 10, 23});
    if (OneOf(job, {1, 7, 13, 4002, 4008, 4014, 4024, 4030, 4036, 4054, 4060, 4080, 4081, 4096, 4109}) ||
        In(job, 4088, 4095))
        return In(w, 1, 9);
    if (OneOf(job, {2, 9, 4003, 4010, 4025, 4032, 4049, 4055, 4061, 4097})) return OneOf(w, {1, 10, 23});
    if (OneOf(job, {3, 11, 4004, 4012, 4026, 4034, 4056, 4062, 4084, 4085, 4098, 4111})) return OneOf(w, {1, 11});
    if (OneOf(job, {4, 4005, 4027})) return OneOf(w, {8, 10, 23});
    if (OneOf(job, {5, 10, 4006, 4011, 4028, 4033, 4058, 4064, 4086, 4087, 4100, 4112}))
        return OneOf(w, {1, 2, 6, 7, 8});
    if (OneOf(job, {6, 17, 4007, 4018, 4029, 4040, 4072, 4079, 4108})) return OneOf(w, {1, 2, 11});
    if (OneOf(job, {8, 4009, 4031, 4057, 4063, 4099})) return OneOf(w, {8, 10, 15, 23});
    if (OneOf(job, {12, 4013, 4035, 4059, 4065, 4101})) return OneOf(w, {1, 2, 6, 16}) || In(w, 25, 30);
    if (OneOf(job, {14, 21, 4015, 4022, 4037, 4044, 4066, 4073, 4082, 4083, 4102, 4110})) return In(w, 1, 8);
    if (OneOf(job, {15, 4016, 4038, 4070, 4077, 4106})) return OneOf(w, {8, 10, 12, 23});
    if (OneOf(job, {16, 4017, 4039, 4067, 4074, 4103})) return OneOf(w, {1, 2, 10, 15, 23});
    if (OneOf(job, {18, 4019, 4041, 4071, 4078, 4107})) return OneOf(w, {1, 2, 6, 7, 8, 10, 23});
    if (OneOf(job, {19, 4020, 4042, 4068, 4075, 4104})) return OneOf(w, {1, 11, 13});
    if (job == 24) return In(w, 17, 21);
    if (job == 25) return w == 22;
    if (job == 4047 || job == 4048) return w == 15;
    // These jobs accept any value, 0 included, so the check must come before the general answer
    // below.
    if (In(job, 4050, 4052)) return true;
    return w == 1;
}

bool CSession::UsesAttackMotion2(int job, int sex, int weapon) {
    int w = weapon;
    // Up to 30 the value is a weapon type already; above that it is a pair of item ids, the right
    // hand in the low 16 bits and the left in the high 16. 0x04B504B1 splits into right 1201 and
    // left 1205.
    if (weapon > 30) {
        const int right = weapon & 0xFFFF;
        const int left = (weapon >> 16) & 0xFFFF;
        const bool dual = OneOf(job, {12, 4013, 4035, 4059, 4065, 4101});
        // The left hand counts only for the listed jobs and only if its item is a weapon;
        // otherwise, as with a shield there, the right hand alone gives the type.
        w = dual && GetWeaponTypeByItemId(left) > 0 ? GetDualWeaponType(right, left) : GetWeaponTypeByItemId(right);
    }
    if (OneOf(job, {0, 23, 4001, 4023, 4045})) {
        if (sex == 0) return w == 1;
        if (sex == 1) return OneOf(w, {2, 3, 6, 7, 8, 9, 10, 23});
        return false;
    }
    if (OneOf(job, {2, 5, 4003, 4006, 4025, 4028})) return w == 1;
    if (OneOf(job, {1,    7,    13,   14,   21,   4002, 4008, 4014, 4015, 4022, 4024,
                    4030, 4036, 4037, 4044, 4054, 4060, 4066, 4073, 4102, 4109, 4110}) ||
        In(job, 4080, 4083) || In(job, 4088, 4096))
        return w == 4 || w == 5;
    // The reverse of most groups: every type except 11 uses the second motion, the bare hand 0
    // included.
    if (OneOf(job, {3, 4004, 4026})) return w != 11;
    if (OneOf(job, {8, 4009, 4031, 4057, 4063, 4099})) return w == 15;
    if (OneOf(job, {6,    11,   17,   19,   20,   4007, 4012, 4018, 4020, 4021, 4029, 4034, 4040, 4042, 4043,
                    4056, 4062, 4068, 4069, 4072, 4075, 4076, 4079, 4084, 4085, 4098, 4104, 4105, 4108, 4111}))
        return w == 11;
    // The type that uses the second motion depends on sex: 1 for sex 1, and 10 or 23 for sex 0.
    if (OneOf(job, {9, 4010, 4032, 4055, 4061, 4097, 4049}))
        return (w == 1 && sex == 1) || ((w == 10 || w == 23) && sex == 0);
    if (OneOf(job, {10, 18, 4011, 4019, 4033, 4041, 4058, 4064, 4071, 4078, 4086, 4087, 4100, 4107, 4112}))
        return OneOf(w, {2, 6, 7, 8});
    if (OneOf(job, {12, 4013, 4035, 4059, 4065, 4101})) return w == 16 || In(w, 25, 30);
    if (OneOf(job, {15, 4016, 4038, 4070, 4077, 4106})) return w == 0 || w == 12;
    if (OneOf(job, {16, 4017, 4039, 4067, 4074, 4103})) return OneOf(w, {5, 10, 15, 23});
    if (job == 24) return In(w, 18, 21);
    if (job == 25) return w == 22;
    return false;
}

// weapon is compared as a type; a packed pair of item ids is not split here as UsesAttackMotion2
// does. Kinds other than 0 and 1, and jobs without a rule of their own, get 6.0.
float GetPcAttackMotionFactor(int job, int sex, int weapon, int kind) {
    if (kind == 0) return job == 5 ? 5.85f : job == 6 ? 5.75f : 6.0f;
    if (kind == 1) {
        if (OneOf(job, {0, 23, 4045})) return sex == 1 ? 5.85f : 6.0f;
        if (OneOf(job, {12, 4013, 4035, 4059, 4065, 4101})) return weapon == 16 || In(weapon, 25, 30) ? 3.0f : 6.0f;
    }
    return 6.0f;
}

const CMotion* CSession::GetSyncedLayerMotion(const CActRes* body, const CActRes* layer, int action, int bodyMotion,
                                              uint32_t startTime, int* outMotion) const {
    if (!body || !layer) return nullptr;
    const int c = body->GetMotionCount(action);
    const int d = layer->GetMotionCount(action);
    // The layer must have a whole number of motions, at least two, for each body motion. Body 3
    // with layer 12 passes; 3 with 3 or 3 with 10 gives null, and outMotion is then left
    // untouched.
    if (c <= 0 || d <= 0 || c >= d || d % c != 0) return nullptr;
    const int e = d / c;
    int delay = static_cast<int>(layer->GetDelay(action));
    // Keeps the division below from dividing by zero.
    if (delay == 0) delay = 4;
    const float elapsed = static_cast<float>(tol::os::timeGetTime() - startTime) / 24.0f;
    // Time picks the step inside the block of e motions that belongs to the body motion. With e 4,
    // delay 4, body motion 2 and 960 ms gone, 40 ticks make 10 steps, 10 % 4 is 2, and 2 + 2 * 4
    // gives motion 10. bodyMotion must lie below the body's count, or the result runs past the
    // layer.
    const int motion = static_cast<int>(elapsed / static_cast<float>(delay)) % e + bodyMotion * e;
    if (outMotion) *outMotion = motion;
    return layer->GetMotion(action, motion);
}

// Elements 3 and 4 have two sounds each and all others share four; one is drawn at random, so
// repeated calls can differ.
const char* CSession::GetEnemyHitWaveName(int element) {
    static const char* const kFire[] = {"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"};
    static const char* const kWind[] = {"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"};
    static const char* const kNormal[] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav", "_enemy_hit_normal3.wav",
                                          "_enemy_hit_normal4.wav"};
    if (element == 3) return kFire[RandomPick(2)];
    if (element == 4) return kWind[RandomPick(2)];
    return kNormal[RandomPick(4)];
}

const char* CSession::GetWeaponHitSound(int weaponType) const {
    static const char* const kFist[] = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"};
    if (weaponType == -1) return GetEnemyHitWaveName(0);
    // Bare hands draw a random fist sound, except when the displayed job is 4046, which reads
    // entry 0 of the weapon table.
    if (weaponType == 0 && GetDisplayJob() != 4046) return kFist[RandomPick(4)];
    return Entry(m_weaponHitWaveNames, weaponType, "_hit_mace.wav");
}

const char* CSession::GetWeaponAttackSound(int weaponType) const {
    // -1 is caught before the table, where it would yield the mace default. Type 0 has no case of
    // its own here and reads entry 0.
    if (weaponType == -1) return GetEnemyHitWaveName(0);
    return Entry(m_weaponAttackWaveNames, weaponType, "_attack_mace.wav");
}

const char* CSession::GetJobHitSound(int job) const {
    // Negative jobs and those from 28 to 4000 get the enemy sounds. This is tested on the job as
    // given, before folding, and the remaining jobs read the table.
    if (job < 0 || In(job, 28, 4000)) return GetEnemyHitWaveName(0);
    return Entry(m_jobHitWaveNames, FoldJob(job), "player_clothes.wav");
}
