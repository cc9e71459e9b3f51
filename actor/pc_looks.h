// The look rules of a player character that need no object: which job a character is
// drawn as (mounts, the option-bit disguises), which weapon and glow files a weapon
// look names, the administrator's fixed look, and the order the eight sprite layers
// are drawn in for a facing direction. CPc (actor/pc.h) applies them to its layers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CSession;

// One layer's pair of resource names; both empty for an empty layer.
struct PcLayerName {
    std::string act;
    std::string spr;
    bool Empty() const { return act.empty() && spr.empty(); }
    static PcLayerName FromStem(const std::string& stem) { return {stem + ".act", stem + ".spr"}; }
};

// Layers of a player character (index into its resource vectors).
enum PcLayer : int {
    kPcBody = 0,
    kPcHead = 1,
    kPcAccessory1 = 2,
    kPcAccessory2 = 3,
    kPcAccessory3 = 4,
    kPcWeapon = 5,
    kPcGlow = 6,
    kPcShield = 7,
    kPcLayerCount = 8,
};

// The mounted form of a job while the character is transformed. SetSprJob's table
// differs from the appearance table in four rows (`forSprJob`); an unlisted job stays.
int PcMountedJob(int job, bool forSprJob);
// The job drawn for a job under an option word (the disguise bits 12, 16, 18 first,
// then the mounted form while transformed).
int PcDisplayJob(int job, int32_t option, bool transformed, bool forSprJob);

// Jobs whose weapon look uses both hands of the weapon word.
bool IsDualWieldJob(int drawnJob);
// Weapon types with a glow layer.
bool IsGlowingWeaponType(int type);
// The weapon type rules of a weapon given by item id.
int AdjustWeaponTypeForJob(int drawnJob, int type);
// The job body path of a drawn job: folded above 3950, the novice path for any index
// outside the table.
std::string PcJobBodyPath(const CSession& session, int drawnJob);

struct PcWeaponLayers {
    bool load = false;  // false: nothing changes (the layers keep what they hold)
    PcLayerName weapon;
    PcLayerName glow;
};

// Layers 5 and 6 of a weapon given as a weapon type.
PcWeaponLayers PcWeaponClassLayers(const CSession& session, int drawnJob, int sex, int type);
// Layers 5 and 6 of a weapon word (item ids); `exists` probes an act file.
PcWeaponLayers PcWeaponWordLayers(const CSession& session, int drawnJob, int sex, int weaponWord, int32_t option,
                                  bool transformed, const std::function<bool(const std::string&)>& exists);

// The administrator's fixed look: a replacement for the body and weapon layers, an
// empty glow, every other layer as given.
PcLayerName PcAdminLayerName(int layer, int sex, bool isOperator, const PcLayerName& given);

// The layer drawn in each of the eight draw slots (slot 7 first). `layerByPriority`
// answers the .imf's layer of priority 0 or 1 at the current frame, -1 for none.
std::array<int, kPcLayerCount> PcLayerDrawOrder(int dir, const std::function<int(int priority)>& layerByPriority);
// The order used when the character's .imf cannot be loaded: body under head.
int PcDefaultLayerByPriority(int priority);
// Layers 5..7 show only in the ready stance and the attacks.
inline bool PcActionShowsWeapon(int action) { return (action >= 32 && action <= 39) || (action >= 80 && action <= 95); }
