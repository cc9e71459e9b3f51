/*
 * Plays one music stream and short effect sounds through the audio layer. Startup opens the driver
 * and, depending on g_soundMode, fills either the 2D handles or the 3D provider with its listener
 * and handles. Each effect then borrows the first handle that has finished playing and is dropped
 * when none is free. The music stream, its name and its volume are shared between threads and are
 * touched under m_streamLock, while the effect handles have no lock.
 */
#include "render/sound_mgr.h"

#include <cmath>
#include <cstdlib>

#include "platform/os/game_path.h"

CSoundMgr g_soundMgr;

namespace audio = tol::audio;

namespace {

int ClampVolume(int v) { return v < 0 ? 0 : v > 127 ? 127 : v; }

// Sine and cosine of a whole degree, as the degree tables hold them.
float DegreeSin(int deg) { return std::sin(static_cast<float>(deg / 180.0 * 3.141592)); }
float DegreeCos(int deg) { return std::cos(static_cast<float>(deg / 180.0 * 3.141592)); }

void ShutdownAtExit() { audio::Shutdown(); }

}  // namespace

bool CSoundMgr::Startup() {
    // All three counts fit the handle arrays, which hold kMaxSamples (48) entries.
    m_numSamples = g_numSampleType == 0 ? 48 : g_numSampleType == 1 ? 32 : 16;
    m_num3dSamples = m_numSamples;
    m_farDistance = 250;
    m_nearDistance = 40;

    // Static, so that starting again after a Shutdown does not register the exit handler twice.
    static bool atExitRegistered = false;
    if (!audio::Startup()) return false;
    if (!atExitRegistered) {
        std::atexit(ShutdownAtExit);
        atExitRegistered = true;
    }
    audio::Backend& layer = audio::Layer();

    m_channels = g_soundMode == 1 ? 1 : 2;
    m_rate = g_digitalRateType == 0 ? 22050 : g_digitalRateType == 1 ? 11025 : 8000;
    m_bits = g_digitalBitsType == 0 ? 16 : 8;

    m_driver = layer.OpenDigitalDriver(m_rate, m_bits, m_channels);
    if (!m_driver) return false;
    {
        std::lock_guard lock(m_streamLock);
        m_musicName.clear();
        CloseStreamLocked();
    }

    if (g_soundMode == 1) {
        for (int i = 0; i < m_numSamples; ++i) {
            m_samples[i] = layer.AllocateSample(m_driver);
            // Running out of handles is no failure: the remaining entries stay 0 and the play
            // methods skip them.
            if (!m_samples[i]) break;
        }
        return true;
    }

    if (g_soundMode == 2) {
        g_providerName = "Miles Fast 2D Positional Audio";
        int found = -1;
        int count = 0;
        m_providerCursor = 0;
        // The count is tested before the call, so a 65th provider is never written past the
        // arrays.
        while (count < kMaxProviders &&
               layer.Enumerate3dProviders(m_providerCursor, m_providers[count], m_providerNames[count])) {
            // The first provider with the wanted name wins. If none has it, Startup still returns
            // true and m_provider stays 0.
            if (found < 0 && m_providerNames[count] == g_providerName) found = count;
            ++count;
        }
        if (found >= 0) {
            if (layer.Open3dProvider(m_providers[found]) != audio::M3D_NOERR) return false;
            m_provider = m_providers[found];
            // A speaker type of -1 is taken to mean that the provider has no such setting.
            if (layer.SpeakerType3d(m_provider) != -1) layer.SetSpeakerType3d(m_provider, g_speakerType);
            m_listener = layer.Open3dListener(m_provider);
            if (!m_listener) return false;
            for (int i = 0; i < m_num3dSamples; ++i) {
                m_samples3d[i] = layer.Allocate3dSample(m_provider);
                if (!m_samples3d[i]) break;
            }
        }
    }
    return true;
}

void CSoundMgr::Shutdown() {
    audio::Backend& layer = audio::Layer();
    // Handles are released before what they were opened on: 3D samples and listener before the
    // provider, stream and 2D samples before the driver. Each is zeroed so that a second call does
    // not release it again.
    if (m_provider) {
        for (auto& h : m_samples3d) {
            if (h) layer.Release3dSample(h);
            h = 0;
        }
        if (m_listener) layer.Close3dListener(m_listener);
        m_listener = 0;
        layer.Close3dProvider(m_provider);
        m_provider = 0;
    }
    {
        std::lock_guard lock(m_streamLock);
        m_musicName.clear();
        CloseStreamLocked();
    }
    for (auto& h : m_samples) {
        if (h) layer.ReleaseSample(h);
        h = 0;
    }
    if (m_driver) layer.CloseDigitalDriver(m_driver);
    m_driver = 0;
    audio::Shutdown();
}

// The caller must hold m_streamLock. The mutex is not recursive, so locking it here would
// deadlock.
void CSoundMgr::CloseStreamLocked() {
    if (m_stream) audio::Layer().CloseStream(m_stream);
    m_stream = 0;
}

void CSoundMgr::PlayStream(const std::string& name, int loops) {
    std::lock_guard lock(m_streamLock);
    // Asking for the current name changes nothing, even if that stream has ended; StopStream
    // clears the name so that it can be played again. With sound off, a stream that is already
    // open is left alone.
    if (!g_soundOn || name == m_musicName) return;
    m_musicName.clear();
    CloseStreamLocked();
    // Stored before the file is opened, so a name that fails is not tried again on each call.
    m_musicName = name;
    // The name is a game path; one that leaves the game folder is refused there.
    auto hostPath = tol::os::ResolveGamePath(name);
    if (!hostPath) return;
    audio::Backend& layer = audio::Layer();
    m_stream = layer.OpenStream(m_driver, *hostPath);
    if (!m_stream) return;
    layer.SetStreamVolume(m_stream, m_musicVolume);
    layer.SetStreamLoopCount(m_stream, loops);
    layer.StartStream(m_stream);
}

void CSoundMgr::StopStream() {
    std::lock_guard lock(m_streamLock);
    m_musicName.clear();
    CloseStreamLocked();
}

void CSoundMgr::PauseStream(bool pause) {
    std::lock_guard lock(m_streamLock);
    if (m_stream) audio::Layer().PauseStream(m_stream, pause);
}

bool CSoundMgr::IsStreamDone() {
    std::lock_guard lock(m_streamLock);
    // With no open stream, or with sound off, the answer is false rather than done.
    return g_soundOn && m_stream && audio::Layer().StreamStatus(m_stream) == audio::SMP_DONE;
}

int CSoundMgr::GetStreamVolume() {
    std::lock_guard lock(m_streamLock);
    return m_musicVolume;
}

void CSoundMgr::SetStreamVolume(int volume) {
    std::lock_guard lock(m_streamLock);
    // Kept even while no stream is open; PlayStream applies it to the next one.
    m_musicVolume = ClampVolume(volume);
    if (m_stream) audio::Layer().SetStreamVolume(m_stream, m_musicVolume);
}

void CSoundMgr::SetEffectVolume(int volume) { m_effectVolume = ClampVolume(volume); }

void CSoundMgr::Set3dVolume(int volume) { m_3dVolume = ClampVolume(volume); }

std::string CSoundMgr::MusicName() {
    // The copy is made under the lock, as another thread may be changing the name.
    std::lock_guard lock(m_streamLock);
    return m_musicName;
}

// Returns true only if the sound was started. From farDistance on it is not played; up to
// nearDistance it has full volume, and in between the volume falls with the distance. With
// nearDistance 40 and effect volume 100, a sound at 80 plays at 50, times factor.
bool CSoundMgr::PlaySample2d(const uint8_t* wave, size_t waveSize, float x, float y, float z, int farDistance,
                             int nearDistance, float factor) {
    const float flat = std::sqrt(x * x + z * z);
    const float distance = std::sqrt(flat * flat + y * y);
    if (static_cast<float>(farDistance) <= distance) return false;
    int volume = m_effectVolume;
    if (distance > static_cast<float>(nearDistance))
        volume = static_cast<int>(static_cast<float>(nearDistance) * static_cast<float>(m_effectVolume) / distance);
    volume = static_cast<int>(factor * static_cast<float>(volume));

    audio::Backend& layer = audio::Layer();
    for (int i = 0; i < m_numSamples; ++i) {
        const audio::Handle h = m_samples[i];
        // A handle counts as free once its last sound is done, so a playing sound is never cut off
        // for a new one.
        if (!h || layer.SampleStatus(h) != audio::SMP_DONE) continue;
        layer.InitSample(h);
        // A wave the layer cannot take is not reported as played.
        if (!layer.SetSampleFile(h, wave, waveSize)) return false;
        layer.SetSampleVolume(h, volume);
        layer.StartSample(h);
        return true;
    }
    return false;
}

bool CSoundMgr::PlaySample3d(const uint8_t* wave, size_t waveSize, float x, float y, float z, int maxDistance,
                             int minDistance, float factor) {
    // Without a provider the sound goes to the 2D handles, with the manager's own distances and a
    // factor of 1 in place of the caller's values.
    if (!m_provider) return PlaySample2d(wave, waveSize, x, y, z, m_farDistance, m_nearDistance, 1.0f);
    const int volume = static_cast<int>(static_cast<float>(m_3dVolume) * factor);
    audio::Backend& layer = audio::Layer();
    for (int i = 0; i < m_num3dSamples; ++i) {
        const audio::Handle h = m_samples3d[i];
        if (!h || layer.Sample3dStatus(h) != audio::SMP_DONE) continue;
        if (!layer.Set3dSampleFile(h, wave, waveSize)) return false;
        layer.Set3dSampleEffectsLevel(h, m_inRoom ? 1.0f : 0.0f);
        layer.Set3dPosition(h, x, y, z);
        layer.Set3dOrientation(h, -x, -y, -z, 0.0f, 1.0f, 0.0f);  // facing the listener
        layer.Set3dSampleVolume(h, volume);
        // No distance test is made here as in PlaySample2d; the provider gets the range and the
        // position instead.
        layer.Set3dSampleDistances(h, static_cast<float>(maxDistance), static_cast<float>(minDistance));
        layer.Start3dSample(h);
        return true;
    }
    return false;
}

// Ends the sounds but keeps the handles for later use. The music stream is not affected.
void CSoundMgr::StopAllSamples() {
    audio::Backend& layer = audio::Layer();
    for (int i = 0; i < m_numSamples; ++i)
        if (m_samples[i]) layer.EndSample(m_samples[i]);
    if (m_provider)
        for (int i = 0; i < m_num3dSamples; ++i)
            if (m_samples3d[i]) layer.End3dSample(m_samples3d[i]);
}

void CSoundMgr::SetRoomType(int type) {
    if (!m_provider) return;
    audio::Backend& layer = audio::Layer();
    m_roomSupported = layer.RoomType3d(m_provider) != -1;
    if (m_roomSupported) layer.SetRoomType3d(m_provider, type);
}

void CSoundMgr::SetListenerOrientation(float yaw) {
    if (!m_listener) return;
    // The degree tables cover 0..360; a yaw past 180 would index below them.
    const float turned = std::fmod(std::trunc(180.0f - yaw), 360.0f);
    // Turning a NaN into an int is undefined, and fmod returns NaN for an infinite yaw.
    if (!std::isfinite(turned)) return;
    int a = static_cast<int>(turned);
    if (a < 0) a += 360;
    audio::Layer().Set3dOrientation(m_listener, DegreeSin(a), 0.0f, -DegreeCos(a), 0.0f, 1.0f, 0.0f);
}
