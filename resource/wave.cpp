/*
 * Loading turns a sound file into bytes for the sound layer: known formats are decoded, everything
 * else is kept as read. PlayWave checks the global switches, fetches the wave by name from the
 * resource manager and lets it play itself, and the sound mode then picks the 2D or 3D path.
 */
#include "resource/wave.h"

#include <cstring>
#include <string>

#include "app/file/file.h"
#include "app/file/res_mgr.h"
#include "platform/audio/audio.h"
#include "platform/audio/wave_format.h"
#include "platform/os/game_path.h"
#include "platform/os/message_box.h"
#include "platform/text/code_page.h"
#include "render/sound_mgr.h"

int g_isSoundOn = 1;
int g_buttonSoundOnly = 0;

CWave::~CWave() = default;

// Gives a new empty wave; no sound data is copied.
std::unique_ptr<CRes> CWave::Clone() const { return std::make_unique<CWave>(); }

void CWave::Reset() {
    m_data.clear();
    m_data.shrink_to_fit();
    m_decoded = 0;
}

bool CWave::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) {
        tol::os::MessageBox(true, std::string("Wave :: Cannot find File : ") + path, "Error", tol::os::MB_OK,
                            tol::text::ResolveCodePage(tol::os::PathCodePage()));
        return false;
    }
    // Reached only once the file is open, so a failed open leaves earlier data in place.
    Reset();
    std::vector<uint8_t> image(file.GetBuf(), file.GetBuf() + file.GetLength());
    file.Close();

    namespace audio = tol::audio;
    switch (audio::GetFileType(image.data(), image.size())) {
    case audio::FILETYPE_ADPCM_WAV: {
        audio::WavInfo info;
        // A wave that does not decode loads without data: it stays silent, and the
        // resource manager neither reports it as a missing file nor asks for it again.
        if (!audio::GetWavInfo(image.data(), image.size(), info) || !audio::DecompressAdpcm(info, m_data))
            m_data.clear();
        m_decoded = 1;
        break;
    }
    case audio::FILETYPE_MPEG_L3_AUDIO: {
        // The text after the last dot goes along as a format hint: "a.mp3" gives "mp3", a path
        // without a dot gives an empty text.
        const char* dot = std::strrchr(path, '.');
        if (!audio::Layer().DecompressAsi(image.data(), image.size(), dot ? dot + 1 : "", m_data)) m_data.clear();
        m_decoded = 1;
        break;
    }
    default:
        // Anything else goes to the sound layer as it was read.
        m_data = std::move(image);
        m_decoded = 0;
        break;
    }
    return true;
}

void CWave::Play(float x, float y, float z, int farDistance, int nearDistance, float factor) const {
    if (g_soundMode == 1)
        g_soundMgr.PlaySample2d(GetData(), GetSize(), x, y, z, farDistance, nearDistance, factor);
    else if (g_soundMode == 2)
        g_soundMgr.PlaySample3d(GetData(), GetSize(), x, y, z, farDistance, nearDistance, factor);
}

void PlayWave(const char* name, float x, float y, float z, int farDistance, int nearDistance, float factor) {
    // These tests come before the lookup, so a muted sound is not even asked of the resource
    // manager.
    if (!name || g_soundMode == 0 || g_isSoundOn == 0) return;
    if (g_buttonSoundOnly && std::strcmp(name, kButtonSoundName) != 0) return;
    // The cast gives null for a resource of another type as well as for no resource, and then
    // nothing plays.
    auto* wave = dynamic_cast<CWave*>(GetResMgr()->Get(name));
    if (wave) wave->Play(x, y, z, farDistance, nearDistance, factor);
}
