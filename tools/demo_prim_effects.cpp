// The textures and sounds the primitive kinds' launching scripts name, for the effect
// viewer's primitive mode: glows for the pictures, short tones for the sounds.
#include <string>

#include "tools/bitmap_writer.h"
#include "tools/demo_effects.h"
#include "tools/demo_folder.h"
#include "tools/qpak_writer.h"
#include "tools/wave_writer.h"

namespace tol::tools {
namespace {

// Under data\texture\, as the scripts name them.
constexpr const char* kTgaTextures[] = {
    "effect\\270\xB9\xD9\xB6\xF7.tga",  // "effect\270바람.tga"
    "effect\\asura1.tga",
    "effect\\asura2.tga",
    "effect\\asura3.tga",
    "effect\\asura4.tga",
    "effect\\asura5.tga",
    "effect\\asura6.tga",
    "effect\\cloud1.tga",
    "effect\\cloud2.tga",
    "effect\\cloud4.tga",
    "effect\\e9_snow.tga",
    "effect\\e9_snow01.tga",
    "effect\\e9_snow02.tga",
    "effect\\e9_snow03.tga",
    "effect\\emp shock.tga",
    "effect\\fog1.tga",
    "effect\\fog2.tga",
    "effect\\fog3.tga",
    "effect\\foot_l_b.tga",
    "effect\\fullb.tga",
    "effect\\guardk.tga",
    "effect\\guardk2.tga",
    "effect\\lens1.tga",
    "effect\\lens2.tga",
    "effect\\magic_violet.tga",
    "effect\\mjin.tga",
    "effect\\mjin2.tga",
    "effect\\mpa3.tga",
    "effect\\peong1.tga",
    "effect\\peong2.tga",
    "effect\\peong3.tga",
    "effect\\purpleslash.tga",
    "effect\\slash01.tga",
    "effect\\smoke.tga",
    "effect\\soul_i.tga",
    "effect\\soul_k.tga",
    "effect\\soul_l.tga",
    "effect\\soul_n.tga",
    "effect\\soul_o.tga",
    "effect\\soul_s.tga",
    "effect\\soul_u.tga",
    "effect\\\xB4\xEB\xC6\xF8\xB9\xDF.tga",                                  // "effect\대폭발.tga"
    "effect\\\xBD\xE3\xB4\xF5\xBD\xBA\xC5\xE8\xC6\xC4\xC6\xBC\xC5\xAC.tga",  // "effect\썬더스톰파티클.tga"
};
constexpr const char* kBmpTextures[] = {
    "effect\\aaa copy.bmp",
    "effect\\blue_ivy.bmp",
    "effect\\explosive_1_128.bmp",
    "effect\\fire_ivy.bmp",
    "effect\\poison_f.bmp",
    "effect\\safeline.bmp",
    "effect\\stone.bmp",
    "effect\\super1.bmp",
    "effect\\super2.bmp",
    "effect\\super3.bmp",
    "effect\\super4.bmp",
    "effect\\super5.bmp",
    "effect\\twirl.bmp",
    "effect\\wing003.bmp",
    "effect\\zz.bmp",
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xF3\xBA\xB4.bmp",  // "유저인터페이스\item\빈병.bmp"
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC7\xCF\xBE\xE1\xC7\xE3\xBA\xEA.bmp",  // "유저인터페이스\item\하얀허브.bmp"
};
// Under data\wav\.
constexpr const char* kSounds[] = {
    "effect\\\xC7\xB3\xC0\xCE.wav",    // "effect\풍인.wav"
    "effect\\T_\xBF\xB5\xC8\xA5.wav",  // "effect\T_영혼.wav"
    "apocalips_attack.wav",
    "effect\\cru_grand cross.wav",
    "effect\\cru_shield boomerang.wav",
    "effect\\ef_bash.wav",
    "effect\\ef_blessing.wav",
    "effect\\ef_firearrow1.wav",
    "effect\\ef_firearrow2.wav",
    "effect\\ef_firearrow3.wav",
    "effect\\ef_firewall.wav",
    "effect\\ef_glasswall.wav",
    "effect\\ef_hit2.wav",
    "effect\\ef_hit4.wav",
    "effect\\ef_readyportal.wav",
    "effect\\ef_teleportation.wav",
    "effect\\kyrie_guard.wav",
    "effect\\mon_\xC4\xA7\xC5\xF5\xB0\xE6.wav",  // "effect\mon_침투경.wav"
    "effect\\rog_intimidate.wav",
    "effect\\t_\xB3\xAF\xB6\xF3\xC2\xF7\xB1\xE2.wav",          // "effect\t_날라차기.wav"
    "effect\\t_\xB8\xB6\xB9\xFD\xB9\xDD\xBB\xE7.wav",          // "effect\t_마법반사.wav"
    "effect\\t_\xB9\xD9\xB6\xF7\xB8\xB6\xB9\xFD.wav",          // "effect\t_바람마법.wav"
    "effect\\t_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav",          // "effect\t_바람방출.wav"
    "effect\\t_\xBE\xC8\xB6\xF4\xC7\xD1\xB8\xB6\xB9\xFD.wav",  // "effect\t_안락한마법.wav"
    "effect\\t_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav",  // "effect\t_에너지방출.wav"
    "effect\\t_\xC0\xFC\xB1\xE2.wav",                          // "effect\t_전기.wav"
    "effect\\t_\xC4\xB3\xBD\xBA\xC6\xC3.wav",                  // "effect\t_캐스팅.wav"
    "effect\\t_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav",  // "effect\t_회오리차기.wav"
    "effect\\wedding.wav",
    "effect\\wizard_fire_pillar_b.wav",
    "effect\\wizard_waterball_chulung.wav",
    "effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav",                           // "effect\기공포.wav"
    "effect\\\xB8\xDE\xC5\xD7\xBF\xC0 \xBE\xEE\xBD\xE4\xC6\xAE.wav",  // "effect\메테오 어썰트.wav"
    "effect\\\xBC\xBC\xC5\xA9\xB8\xAE\xC6\xC4\xC0\xCC\xBD\xBA.wav",   // "effect\세크리파이스.wav"
    "effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav",                   // "effect\연주붕격.wav"
    "effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav",                           // "effect\프레셔.wav"
    "effect\\\xC8\xED\xB1\xE2.wav",                                   // "effect\흡기.wav"
    "ice_titan_attack.wav",
};

}  // namespace

void AddDemoPrimEffectFiles(QPakWriter& pak, uint8_t flags) {
    const auto tga = WriteTga(GlowDisc(32), 2, 32);
    for (const char* name : kTgaTextures) pak.Add(std::string("data\\texture\\") + name, tga, flags);
    // The same disc as for the first list, encoded again, because the bytes have to fit the .bmp
    // names. A 24-bit bitmap has no alpha channel, so these files carry the glow in their colours
    // alone.
    const auto bmp = WriteBmp24(GlowDisc(32));
    for (const char* name : kBmpTextures) pak.Add(std::string("data\\texture\\") + name, bmp, flags);
    // The rate 22050 and the single channel are given twice, to the samples and to the wave's
    // header, and must be changed together: samples made for one rate under a header that states
    // another would play at the wrong pitch and length.
    const auto tone = WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 600.0, 0.05, 600));
    for (const char* name : kSounds) pak.Add(std::string("data\\wav\\") + name, tone, flags);
}

}  // namespace tol::tools
