/*
 * Works out how a player character is drawn: which job id stands for its look, which resource
 * names its weapon and glow layers take, and in what order the layers go down. The functions keep
 * no state of their own; names come from the session's tables, joined as folder, job path, sex
 * suffix, weapon name and glow suffix. PcDisplayJob picks the id by option bits before mounts, and
 * the weapon functions take an already chosen drawn job. An empty layer name means that nothing is
 * named for that layer.
 */
#include "actor/pc_looks.h"

#include <initializer_list>
#include <utility>

#include "session/option_bits.h"
#include "session/session.h"

namespace {

// The names are spelled as Korean code page (CP949) bytes, so they stay the same whatever encoding
// this source is saved in.
constexpr const char* kHumanFolder = "\300\316\260\243\301\267\\";                         // 인간족\ .
constexpr const char* kGlowSuffix = "_\260\313\261\244";                                   // _검광
constexpr const char* kBodyGlowSuffix = "_\271\337\261\244";                               // _발광
constexpr const char* kNovicePath = "\303\312\272\270\300\332\\\303\312\272\270\300\332";  // 초보자\초보자
constexpr const char* kDefaultSuffix = "_\277\251";                                        // _여

bool OneOf(int v, std::initializer_list<int> list) {
    for (int x : list)
        if (x == v) return true;
    return false;
}

// One pair of the table below: a job on foot and the id it is drawn as when mounted.
struct MountRow {
    int job;
    int mounted;
};

// Several jobs may share one mounted id (4047 and 4048 both give 4123), so the table can't be read
// backwards. No mounted id appears in the job column, so mapping an already mounted id leaves it
// unchanged.
constexpr MountRow kMountTable[] = {
    {0, 4124},    {1, 4116},    {2, 4130},    {3, 4122},    {4, 4125},    {5, 4119},    {6, 4141},    {8, 4156},
    {9, 4134},    {10, 4138},   {11, 4154},   {12, 4145},   {16, 4131},   {17, 4142},   {18, 4137},   {19, 4149},
    {20, 4147},   {23, 4128},   {24, 4115},   {25, 4114},   {4001, 4183}, {4002, 4184}, {4003, 4185}, {4004, 4186},
    {4005, 4187}, {4006, 4188}, {4007, 4189}, {4009, 4157}, {4010, 4136}, {4011, 4118}, {4012, 4150}, {4013, 4146},
    {4016, 4139}, {4017, 4135}, {4018, 4144}, {4019, 4121}, {4020, 4153}, {4021, 4152}, {4023, 4158}, {4024, 4159},
    {4025, 4160}, {4026, 4161}, {4027, 4162}, {4028, 4163}, {4029, 4181}, {4034, 4164}, {4035, 4165}, {4038, 4166},
    {4039, 4167}, {4040, 4168}, {4041, 4169}, {4042, 4170}, {4043, 4171}, {4045, 4172}, {4046, 4155}, {4047, 4123},
    {4048, 4123}, {4049, 4117}, {4055, 4133}, {4057, 4129}, {4059, 4140}, {4061, 4133}, {4063, 4129}, {4065, 4140},
    {4067, 4132}, {4068, 4148}, {4069, 4151}, {4070, 4127}, {4071, 4120}, {4072, 4143}, {4074, 4132}, {4075, 4148},
    {4076, 4151}, {4077, 4127}, {4078, 4120}, {4079, 4143}, {4097, 4173}, {4099, 4174}, {4101, 4175}, {4103, 4176},
    {4104, 4177}, {4105, 4178}, {4106, 4179}, {4107, 4180}, {4108, 4182},
};

// Bounds-checked lookup: a negative or too large index gives an empty string. That string is
// static because the result is a reference and must outlive the call.
template <class Names>
const std::string& Entry(const Names& v, int i) {
    static const std::string empty;
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : empty;
}

// The default suffix applies only when the sex is outside 0 and 1 and has no entry; an empty entry
// for 0 or 1 stays empty.
std::string SexSuffix(const CSession& s, int sex) {
    const std::string& e = Entry(s.m_sexSuffixes, sex);
    return e.empty() && (sex < 0 || sex > 1) ? kDefaultSuffix : e;
}

std::string WeaponName(const CSession& s, int type) { return Entry(s.m_weaponNames, type); }

// Squeezes the high job ids down to table indexes: 4001 becomes 51, while 25 stays 25.
int Fold(int job) { return job > 3950 ? job - 3950 : job; }

}  // namespace

// With forSprJob a few jobs bypass the table: 4 gives 4126 instead of the table's 4125, 15 gives
// 4125 though it has no row, and the five listed ids stay as they are. A job without a row is
// returned unchanged.
int PcMountedJob(int job, bool forSprJob) {
    if (forSprJob) {
        if (job == 4) return 4126;
        if (job == 15) return 4125;
        if (OneOf(job, {4028, 4034, 4035, 4038, 4039})) return job;
    }
    for (const MountRow& r : kMountTable)
        if (r.job == job) return r.mounted;
    return job;
}

// The first match wins, so an option look hides the mount. Bit 15 suppresses the looks of bits 16
// and 18 but not that of bit 12: with bits 15 and 16 set, the job falls through to the mount test.
int PcDisplayJob(int job, int32_t option, bool transformed, bool forSprJob) {
    if (IsOptionBit12(option)) return 22;
    if (IsOptionBit16(option) && !IsOptionBit15(option)) return 26;
    if (IsOptionBit18(option) && !IsOptionBit15(option)) return 27;
    if (transformed) return PcMountedJob(job, forSprJob);
    return job;
}

bool IsDualWieldJob(int drawnJob) { return OneOf(drawnJob, {12, 4013, 4035, 4059, 4065, 4101}); }

bool IsGlowingWeaponType(int t) { return (t >= 1 && t <= 7) || (t >= 16 && t <= 18) || (t >= 25 && t <= 30); }

// Replaces a weapon type by the one whose sprites the job uses. For job 17, type 7 becomes 2 and
// type 6 becomes 1. The results 2, 10 and 1 are not tested by a later step, so at most one
// replacement happens.
int AdjustWeaponTypeForJob(int j, int t) {
    if (OneOf(j, {6, 4007, 4029})) {
        if (t >= 6 && t <= 8) t = 2;
    } else if ((t == 7 || t == 8) && OneOf(j, {12, 17, 4013, 4018, 4035, 4040, 4059, 4072, 4065, 4079, 4101, 4108})) {
        t = 2;
    }
    if (t == 5 && OneOf(j, {9, 16, 2, 4010, 4017, 4003, 4032, 4039, 4025})) t = 10;
    if (t == 6 && OneOf(j, {17, 4018, 4040})) t = 1;
    return t;
}

std::string PcJobBodyPath(const CSession& session, int drawnJob) {
    const std::string& p = Entry(session.m_jobBodyPaths, Fold(drawnJob));
    return p.empty() ? kNovicePath : p;
}

// Names the layers from the weapon type alone, with no item id. Where the job has no sprite for
// the type, load is still set but both names stay empty.
PcWeaponLayers PcWeaponClassLayers(const CSession& session, int drawnJob, int sex, int type) {
    PcWeaponLayers out;
    out.load = true;
    if (!CSession::HasJobWeaponSprite(drawnJob, type)) return out;
    const std::string stem =
        kHumanFolder + PcJobBodyPath(session, drawnJob) + SexSuffix(session, sex) + WeaponName(session, type);
    out.weapon = PcLayerName::FromStem(stem);
    if (IsGlowingWeaponType(type)) out.glow = PcLayerName::FromStem(stem + kGlowSuffix);
    return out;
}

PcWeaponLayers PcWeaponWordLayers(const CSession& session, int drawnJob, int sex, int weaponWord, int32_t option,
                                  bool transformed, const std::function<bool(const std::string&)>& exists) {
    PcWeaponLayers out;
    // These looks return before load is set, which tells them apart from a character whose layers
    // are to be loaded with empty names.
    if (IsOptionBit12(option) || IsOptionBit16(option) || IsOptionBit18(option) || transformed ||
        OneOf(drawnJob, {4050, 4051, 4052}))
        return out;
    out.load = true;
    const std::string base = kHumanFolder + PcJobBodyPath(session, drawnJob) + SexSuffix(session, sex);

    // These jobs get a glow layer only, whatever the weapon word holds, named without a weapon
    // part.
    if (OneOf(drawnJob, {4084, 4085, 4086, 4087, 4111, 4112})) {
        out.glow = PcLayerName::FromStem(base + kGlowSuffix);
        return out;
    }
    // This range glows even with a word of 0, and a held weapon adds no weapon layer.
    const bool bodyGlowJob = drawnJob >= 4046 && drawnJob <= 4048;
    if (weaponWord == 0 || bodyGlowJob) {
        if (bodyGlowJob) out.glow = PcLayerName::FromStem(base + kBodyGlowSuffix);
        return out;
    }

    // The word packs two item ids: 0x04B204B1 is 1201 on the right and 1202 on the left.
    const int right = weaponWord & 0xFFFF;
    const int left = (weaponWord >> 16) & 0xFFFF;
    // A left item of a real weapon type makes a pair, which is drawn by its combined type;
    // item-specific sprites are not looked for.
    if (CSession::GetWeaponTypeByItemId(left) >= 1) {
        int t = CSession::GetDualWeaponType(right, left);
        if (IsDualWieldJob(drawnJob) && (t == 0 || t == 7 || t == 8)) t = 2;
        const std::string stem = base + WeaponName(session, t);
        out.weapon = PcLayerName::FromStem(stem);
        if (IsGlowingWeaponType(t)) out.glow = PcLayerName::FromStem(stem + kGlowSuffix);
        return out;
    }

    // Prefers the item's own glow if its .act exists, else the glow of the weapon type. It is also
    // called when the item has no weapon sprite of its own, so the two layers may come from
    // different stems. An empty `exists` skips the item lookup.
    auto glowFor = [&](const std::string& itemStem, int t) {
        if (!IsGlowingWeaponType(t)) return PcLayerName{};
        const std::string itemGlow = itemStem + kGlowSuffix;
        if (!itemStem.empty() && exists && exists(itemGlow + ".act")) return PcLayerName::FromStem(itemGlow);
        return PcLayerName::FromStem(base + WeaponName(session, t) + kGlowSuffix);
    };

    // The item's own sprite is tried before the type checks below, so an item rejected there, such
    // as 1599, still shows if it has one.
    const std::string itemStem = base + "_" + std::to_string(right);
    if (exists && exists(itemStem + ".act")) {
        out.weapon = PcLayerName::FromStem(itemStem);
        const int t = AdjustWeaponTypeForJob(drawnJob, CSession::GetWeaponTypeByItemId(weaponWord));
        out.glow = glowFor(itemStem, t);
        return out;
    }

    int t = CSession::GetWeaponTypeByItemId(right);
    if (t == -1 || t == 0 || right == 1599) return out;
    t = AdjustWeaponTypeForJob(drawnJob, t);
    // Tested after the job adjustment; these jobs show neither weapon nor glow for type 12.
    if (t == 12 && OneOf(drawnJob, {8, 4009, 4031, 4057, 4063, 4099})) return out;
    out.weapon = PcLayerName::FromStem(base + WeaponName(session, t));
    out.glow = glowFor(itemStem, t);
    return out;
}

// Replaces the body and weapon names by fixed ones and empties the glow; other layers keep the
// given name. Sex 0 picks the female files, any other value the male ones.
PcLayerName PcAdminLayerName(int layer, int sex, bool isOperator, const PcLayerName& given) {
    const bool male = sex != 0;
    if (layer == kPcGlow) return {};
    const char* stem = nullptr;
    if (layer == kPcBody) {
        // An octal escape takes at most three digits, so "\3322" is the byte \332 followed by the
        // character 2, which marks the operator's files.
        if (isOperator)
            stem = male ? "\300\316\260\243\301\267\\\270\366\305\353\\\263\262\\\277\356\277\265\300\3322_\263\262"
                        : "\300\316\260\243\301\267\\\270\366\305\353\\\277\251\\\277\356\277\265\300\3322_\277\251";
        else
            stem = male ? "\300\316\260\243\301\267\\\270\366\305\353\\\263\262\\\277\356\277\265\300\332_\263\262"
                        : "\300\316\260\243\301\267\\\270\366\305\353\\\277\251\\\277\356\277\265\300\332_\277\251";
    } else if (layer == kPcWeapon) {
        if (isOperator)
            stem =
                male
                    ? "\300\316\260\243\301\267\\\277\356\277\265\300\332\\\277\356\277\265\300\3322_\263\262_\260\313"
                    : "\300\316\260\243\301\267\\\277\356\277\265\300\332\\\277\356\277\265\300\3322_\277\251_\260\313";
        else
            stem =
                male ? "\300\316\260\243\301\267\\\277\356\277\265\300\332\\\277\356\277\265\300\332_\263\262_\260\313"
                     : "\300\316\260\243\301\267\\\277\356\277\265\300\332\\\277\356\277\265\300\332_\277\251_\260\313";
    }
    if (!stem) return given;
    return {std::string(stem) + ".Act", std::string(stem) + ".Spr"};
}

// Priority 1 is drawn before priority 0, so this default puts the body beneath the head.
int PcDefaultLayerByPriority(int priority) { return priority == 1 ? kPcBody : kPcHead; }

// Fills the order from the first layer drawn to the last. With the default priorities, facing 0
// visits body, head, then 2 to 7; facing 3 visits 7, body, head, then 2 to 6. The accessory and
// body exchanges below then apply to those visits.
std::array<int, kPcLayerCount> PcLayerDrawOrder(int dir, const std::function<int(int)>& layerByPriority) {
    std::array<int, kPcLayerCount> order{};
    bool headSeen = false;
    int bodyDeferred = 0;
    const bool side = dir >= 2 && dir <= 5;
    for (int k = 7, n = 0; k >= 0; --k, ++n) {
        int layer;
        if (side) {
            if (k == 7)
                layer = 7;
            else if (k >= 5)
                layer = layerByPriority(k - 5);
            else
                layer = 6 - k;
        } else {
            if (k >= 6)
                layer = layerByPriority(k - 6);
            else
                layer = 7 - k;
        }
        const int original = layer;
        if (layer == kPcHead) headSeen = true;
        // A body that comes after the head is put off: its slot goes to kPcAccessory1, which the
        // exchange below turns into kPcAccessory3.
        if (headSeen && layer == kPcBody) {
            ++bodyDeferred;
            layer = kPcAccessory1;
        }
        // The put-off body takes the slot where kPcAccessory1 comes up. Moving the counter to 2
        // makes this happen once, and skipping the exchange keeps the body in place.
        if (bodyDeferred == 1 && original == kPcAccessory1) {
            bodyDeferred = 2;
            layer = kPcBody;
        } else {
            // An id outside 0 to 7 from the priority function falls back to the body, so callers
            // can index their layer arrays with the result.
            if (layer < 0 || layer > 7) layer = kPcBody;
            if (layer == kPcAccessory1)
                layer = kPcAccessory3;
            else if (layer == kPcAccessory3)
                layer = kPcAccessory1;
        }
        order[static_cast<size_t>(n)] = layer;
    }
    return order;
}
