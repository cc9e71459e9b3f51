// The effect files of the demo folder: the .str animations and their textures for the
// effect ids the demo shows (the demo skill's hit, the monsters' hits, the ids the effect
// viewer's pictures use), drawn by this project.
#pragma once

#include <cstdint>
#include <vector>

namespace tol::tools {

class QPakWriter;

// The demo character's skill: its hit shows effect kDemoSkillEffect on the target.
inline constexpr int kDemoSkillId = 57;
inline constexpr int kDemoSkillEffect = 70;
// The .str-only id of the viewer's pictures.
inline constexpr int kDemoStrOnlyEffect = 64;

void AddDemoEffectFiles(QPakWriter& pak, uint8_t flags);
// The textures and sound of the water, wave wall, square, orb and launcher effects
// (demo_water_effects.cpp).
void AddDemoWaterEffectTextures(QPakWriter& pak, uint8_t flags);
// The files of the viewer's one effect per script family (demo_family_effects.cpp).
void AddDemoFamilyEffectFiles(QPakWriter& pak, uint8_t flags);
// The files of the primitive kinds' launchers in the viewer's primitive mode
// (demo_prim_effects.cpp).
void AddDemoPrimEffectFiles(QPakWriter& pak, uint8_t flags);
// Stand-ins for every other file an effect id asks for (demo_effect_stand_ins.cpp).
void AddDemoEffectStandIns(QPakWriter& pak, uint8_t flags);
// A ring of the colour (0xRRGGBB) that widens and fades at the anchor, and sparks that
// fly out of it, frames long: a .str file's bytes.
std::vector<uint8_t> DemoBurstStr(uint32_t rgb, int frames, int sparks);

}  // namespace tol::tools
