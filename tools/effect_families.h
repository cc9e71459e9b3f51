// One effect id of each script family, chosen to draw near the player where the effect
// viewer stands it: the list the viewer steps through when no id is asked for, and the
// ids its family pictures are taken of.
#pragma once

namespace tol::tools {

// The families, grouped as the viewer's pictures are.
enum class EffectFamilyGroup {
    Animation,  // animations, casting rings, particles, band records, weather, thrown things
    Missile,    // hits, auras, screen pictures, bolts, arrows, spikes, bursts, orbits, ambience
    Ground,     // markers, shards, shock beams, cylinders, sprites, character copies
    Band,       // ring bands, ground circles, signs, scattered particles, darts
    Around,     // heal circles, magic circles, sprays, launch-once, targeted, aura rings, counters
};

struct EffectFamily {
    EffectFamilyGroup group;
    const char* name;
    int id;
};

inline constexpr EffectFamily kEffectFamilies[] = {
    {EffectFamilyGroup::Animation, "animation", 64},
    {EffectFamilyGroup::Animation, "casting ring", 57},
    {EffectFamilyGroup::Animation, "particle and flash", 61},
    {EffectFamilyGroup::Animation, "band record", 330},
    {EffectFamilyGroup::Animation, "falling leaf, ghost and sprite copy", 383},
    {EffectFamilyGroup::Animation, "weather, firework and light column", 307},
    {EffectFamilyGroup::Animation, "waterfall, thrown object and link", 309},
    {EffectFamilyGroup::Missile, "hit", 6},
    {EffectFamilyGroup::Missile, "healing and blessing aura", 9},
    {EffectFamilyGroup::Missile, "screen-space status and blast", 11},
    {EffectFamilyGroup::Missile, "bolt", 15},
    {EffectFamilyGroup::Missile, "falling arrow", 26},
    {EffectFamilyGroup::Missile, "ice spike", 28},
    {EffectFamilyGroup::Missile, "ground burst, wall and portal", 36},
    {EffectFamilyGroup::Missile, "orbiting light and sprite scatter", 33},
    {EffectFamilyGroup::Missile, "map ambience", 47},
    {EffectFamilyGroup::Ground, "screen-space picture", 50},
    {EffectFamilyGroup::Ground, "ground marker and flat quad", 159},
    {EffectFamilyGroup::Ground, "shard", 74},
    {EffectFamilyGroup::Ground, "burst, shock beam and column", 121},
    {EffectFamilyGroup::Ground, "ring and cylinder", 140},
    {EffectFamilyGroup::Ground, "sprite and particle", 216},
    {EffectFamilyGroup::Ground, "character copy", 166},
    {EffectFamilyGroup::Band, "ring band", 200},
    {EffectFamilyGroup::Band, "ground circle and flash", 201},
    {EffectFamilyGroup::Band, "marker and sign", 277},
    {EffectFamilyGroup::Band, "scattered particle", 506},
    {EffectFamilyGroup::Band, "dart, timed and endless", 374},
    {EffectFamilyGroup::Around, "heal circle, portal and glass wall", 312},
    {EffectFamilyGroup::Around, "magic circle, whirlwind and rising ring", 321},
    {EffectFamilyGroup::Around, "spray, spark and sparkle", 551},
    {EffectFamilyGroup::Around, "launch-once", 436},
    {EffectFamilyGroup::Around, "beam, slash and volley toward the target", 787},
    {EffectFamilyGroup::Around, "sprite primitive and aura ring", 441},
    {EffectFamilyGroup::Around, "sound, message and counter", 339},
};

// The family of an id of the list; nullptr for any other id.
inline const EffectFamily* FamilyOfEffect(int id) {
    for (const EffectFamily& f : kEffectFamilies)
        if (f.id == id) return &f;
    return nullptr;
}

}  // namespace tol::tools
