// The textures and sounds of the one effect of each script family the effect viewer
// steps through, where no other demo effect names them: glows for the status pictures
// and the ice, a band for the fire ring, short tones for the sounds.
#include <string>

#include "tools/bitmap_writer.h"
#include "tools/demo_effects.h"
#include "tools/demo_folder.h"
#include "tools/qpak_writer.h"
#include "tools/wave_writer.h"

namespace tol::tools {

void AddDemoFamilyEffectFiles(QPakWriter& pak, uint8_t flags) {
    const std::string textures = "data\\texture\\effect\\";
    for (const char* name : {"endure.tga", "ice.tga", "icearrow.tga"})
        pak.Add(textures + name, WriteTga(GlowDisc(32), 2, 32), flags);
    pak.Add(textures + "firering.tga", WriteTga(WallBand(64, 32, 0xFF8040), 2, 32), flags);
    const auto tone = WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 440.0, 0.06, 600));
    const std::string sounds = "data\\wav\\effect\\";
    for (const char* name :
         {"EF_Endure.wav", "EF_FireBall.wav", "EF_FrostDiver2.wav", "wizard_icewall.wav", "EF_StoneCurse.wav",
          "EF_MagnumBreak.wav", "EF_IceArrow1.wav", "EF_IceArrow2.wav", "EF_IceArrow3.wav", "EF_SoulStrike.wav"})
        pak.Add(sounds + name, tone, flags);
    // The counter script names its sound without the effect folder.
    pak.Add("data\\wav\\permeter_attack.wav", tone, flags);
}

}  // namespace tol::tools
