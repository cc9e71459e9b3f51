// The sound manager: the digital driver, a fixed set of 2D sample handles or the
// positional provider with its listener and 3D sample handles, one music stream,
// and effect sounds placed relative to the listener.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/audio/audio.h"

// The sound settings (g_soundMode, g_soundOn, ...) are start-up globals.
#include "app/globals.h"

class CSoundMgr {
public:
    static constexpr int kMaxSamples = 48;
    static constexpr int kMaxProviders = 64;

    bool Startup();
    void Shutdown();

    // Every operation on the music stream holds the stream lock: the music-fade
    // thread steps the volume and pause state while the main thread may close
    // the stream or open another.
    void PlayStream(const std::string& name, int loops);
    void StopStream();
    void PauseStream(bool pause);
    bool IsStreamDone();

    // Setters clamp to 0..127; the music setter also applies it to the open stream.
    int GetStreamVolume();
    void SetStreamVolume(int volume);
    int GetEffectVolume() const { return m_effectVolume; }
    void SetEffectVolume(int volume);
    int Get3dVolume() const { return m_3dVolume; }
    void Set3dVolume(int volume);

    // wave: a whole wave file image. Positions are relative to the listener.
    bool PlaySample2d(const uint8_t* wave, size_t waveSize, float x, float y, float z, int farDistance,
                      int nearDistance, float factor);
    bool PlaySample3d(const uint8_t* wave, size_t waveSize, float x, float y, float z, int maxDistance, int minDistance,
                      float factor);

    void StopAllSamples();
    void SetRoomType(int type);
    void SetListenerOrientation(float yaw);

    // What start-up made, for the shell and for tests.
    tol::audio::Handle Driver() const { return m_driver; }
    tol::audio::Handle Provider() const { return m_provider; }
    int SampleCount() const { return m_numSamples; }
    int Sample3dCount() const { return m_num3dSamples; }
    int OutputRate() const { return m_rate; }
    int OutputBits() const { return m_bits; }
    int OutputChannels() const { return m_channels; }
    std::string MusicName();

private:
    void CloseStreamLocked();

    tol::audio::Handle m_driver = 0;
    tol::audio::Handle m_stream = 0;
    tol::audio::Handle m_samples[kMaxSamples] = {};
    int m_musicVolume = 100;
    int m_effectVolume = 100;
    int m_3dVolume = 100;
    std::string m_musicName;
    int m_farDistance = 250;
    int m_nearDistance = 40;
    int m_rate = 22050;
    int m_bits = 16;
    int m_channels = 2;
    int m_numSamples = kMaxSamples;
    std::string m_providerNames[kMaxProviders];
    tol::audio::Handle m_providers[kMaxProviders] = {};
    uint32_t m_providerCursor = 0;
    tol::audio::Handle m_provider = 0;
    tol::audio::Handle m_samples3d[kMaxSamples] = {};
    tol::audio::Handle m_listener = 0;
    int m_roomSupported = 0;
    int m_inRoom = 0;  // nothing sets it: 3D samples keep no reverb
    int m_num3dSamples = kMaxSamples;

    std::mutex m_streamLock;
};

extern CSoundMgr g_soundMgr;
