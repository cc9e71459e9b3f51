// Action files. Clips of versions 0x200 to 0x204 take their image sizes from a real
// sprite in a temporary game folder, so the offset adjustment runs too. Whatever
// loads holds what its counts say, within the clip limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/os/game_path.h"
#include "resource/act_res.h"
#include "tools/sprite_writer.h"
#include "tools/wave_writer.h"

namespace {

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("act");
    std::filesystem::create_directories(dir + "/data/sprite");
    tol::tools::SprFile spr{0x201,
                            {{7, 8, std::vector<uint8_t>(56, 1), {}}, {1, 1, {0}, {}}},
                            {{5, 6, std::vector<uint32_t>(30, 0xFF000000)}},
                            {}};
    if (!tol::tools::WriteBytesToFile(dir + "/data/sprite/fuzz.spr", tol::tools::WriteSpr(spr))) std::abort();
    tol::os::SetGameFolder(dir);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    CActRes act;
    if (!act.Read(data, size, "sprite\\fuzz.act")) {
        if (act.GetActionCount() != 0) std::abort();
        return 0;
    }
    if (act.m_delays.size() != static_cast<size_t>(act.GetActionCount())) std::abort();
    for (int a = 0; a < act.GetActionCount(); ++a) {
        for (const CMotion& motion : act.GetAction(a)) {
            const size_t held = motion.numClips < CMotion::kMaxClips ? motion.numClips : CMotion::kMaxClips;
            if (motion.numClips < 0 || motion.sprClips.size() != held) std::abort();
            if (motion.numClips > act.m_numMaxClipPerMotion) std::abort();
            if (motion.attachInfo.size() != static_cast<size_t>(motion.numAttachPoints)) std::abort();
        }
    }
    return 0;
}
