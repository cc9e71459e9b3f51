// The sound layer over SDL2_mixer. Each sample handle owns one mixer channel and
// its own decoded copy of the wave, so a sound resource may be purged while it
// plays. One positional provider is offered: it pans and attenuates 3D samples by
// their place relative to the listener.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <numbers>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/wave_format.h"

namespace tol::audio {

namespace {

// The client opens its positional provider by this name.
constexpr const char* kPositionalProviderName = "Miles Fast 2D Positional Audio";
// Fixed handles lie below kFirstHandle, where NewSample and OpenStream start counting, so a sample
// or stream can't share a number with the driver, provider or listener. 0 is kept for "no handle"
// and is what a failed open or allocation returns.
constexpr Handle kDriverHandle = 1;
constexpr Handle kProviderHandle = 2;
constexpr Handle kListenerHandle = 3;
constexpr Handle kFirstHandle = 16;

// Scales the client's 0 to 127 range to the mixer's 0 to MIX_MAX_VOLUME (128), clamping first.
// Adding 63 rounds to nearest: 127 gives 16319 / 127 = 128, 64 gives 8255 / 127 = 65, and 1 stays
// audible as 1.
int MixerVolume(int volume) {
    if (volume < 0) volume = 0;
    if (volume > 127) volume = 127;
    return (volume * MIX_MAX_VOLUME + 63) / 127;
}

// Callers hold plain numbers, and each call looks its number up again, so a call with a released
// sample or closed stream is ignored or reports SMP_FREE. Public methods that touch members take
// m_mutex; the private helpers expect it to be held already.
class SdlBackend final : public Backend {
public:
    bool Startup() override {
        std::lock_guard lock(m_mutex);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "audio: %s\n", SDL_GetError());
            return false;
        }
        // Music decoders load on demand; a missing one only fails that format.
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        return true;
    }
    // The order matters: chunks and music are freed while the mixer is still open, then the
    // decoders are unloaded, then the SDL audio subsystem goes.
    void Shutdown() override {
        std::lock_guard lock(m_mutex);
        CloseDriver();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Handle OpenDigitalDriver(int rate, int bits, int channels) override {
        std::lock_guard lock(m_mutex);
        // Only one driver can be open at a time; a second open gets 0 and leaves the first one
        // running.
        if (m_driverOpen) return 0;
        // Any depth other than 8 is opened as signed 16-bit in the machine's byte order.
        Uint16 format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
        if (Mix_OpenAudio(rate, format, channels, 1024) != 0) {
            std::fprintf(stderr, "audio: %s\n", Mix_GetError());
            return 0;
        }
        // The mixer opens with channels of its own. Dropping them to 0 brings its count in line
        // with the empty m_channelsUsed, and NewSample then grows both together.
        Mix_AllocateChannels(0);
        m_channelsUsed.clear();
        m_driverOpen = true;
        return kDriverHandle;
    }
    void CloseDigitalDriver(Handle driver) override {
        std::lock_guard lock(m_mutex);
        if (driver == kDriverHandle) CloseDriver();
    }

    Handle AllocateSample(Handle driver) override {
        std::lock_guard lock(m_mutex);
        if (driver != kDriverHandle) return 0;
        return NewSample(false);
    }
    void ReleaseSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        FreeSample(sample, false);
    }
    int SampleStatus(Handle sample) override {
        std::lock_guard lock(m_mutex);
        return Status(Find(sample, false));
    }
    // Stops the sound and restores full volume but keeps the loaded chunk, so a later StartSample
    // plays the same wave again.
    void InitSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        if (Sample* s = Find(sample, false)) {
            Mix_HaltChannel(s->channel);
            Mix_UnregisterAllEffects(s->channel);
            s->volume = 127;
        }
    }
    bool SetSampleFile(Handle sample, const uint8_t* file, size_t size) override {
        std::lock_guard lock(m_mutex);
        return SetFile(Find(sample, false), file, size);
    }
    // The volume is only stored here. StartSample hands it to the mixer, so a change made while
    // the sound plays is heard from the next start.
    void SetSampleVolume(Handle sample, int volume) override {
        std::lock_guard lock(m_mutex);
        if (Sample* s = Find(sample, false)) s->volume = volume;
    }
    void StartSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Sample* s = Find(sample, false);
        if (!s || !s->chunk) return;
        Mix_Volume(s->channel, MixerVolume(s->volume));
        // The channel is named outright instead of letting the mixer choose, because status and
        // stop calls look at s->channel. Starting a sample that is still playing restarts it. The
        // 0 means no repeats.
        Mix_PlayChannel(s->channel, s->chunk, 0);
    }
    void EndSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        if (Sample* s = Find(sample, false)) Mix_HaltChannel(s->channel);
    }

    // The caller starts with cursor 0 and calls until false comes back: the first call yields the
    // provider and sets cursor to 1, the second ends the list. No lock is needed, as only
    // constants and the arguments are used.
    bool Enumerate3dProviders(uint32_t& cursor, Handle& provider, std::string& name) override {
        if (cursor != 0) return false;
        provider = kProviderHandle;
        name = kPositionalProviderName;
        cursor = 1;
        return true;
    }
    // The provider mixes through the digital driver, so that must be open first. A repeated open
    // changes nothing and returns M3D_ALREADY_OPEN.
    int Open3dProvider(Handle provider) override {
        std::lock_guard lock(m_mutex);
        if (provider != kProviderHandle || !m_driverOpen) return M3D_NOT_FOUND;
        if (m_providerOpen) return M3D_ALREADY_OPEN;
        m_providerOpen = true;
        return M3D_NOERR;
    }
    void Close3dProvider(Handle provider) override {
        std::lock_guard lock(m_mutex);
        if (provider != kProviderHandle) return;
        // Closing the provider frees the 3D samples still allocated and makes their handles stale,
        // while 2D samples keep playing. The iterator is taken from erase because the erased one
        // is no longer valid.
        for (auto it = m_samples.begin(); it != m_samples.end();) {
            if (it->second.is3d) {
                DropChunk(it->second);
                m_channelsUsed[it->second.channel] = false;
                it = m_samples.erase(it);
            } else {
                ++it;
            }
        }
        m_listenerOpen = false;
        m_providerOpen = false;
    }
    // Speaker layout and rooms are not settings of this provider: the device's
    // channel count decides the layout, and there is no reverb.
    int SpeakerType3d(Handle) override { return -1; }
    void SetSpeakerType3d(Handle, int) override {}
    int RoomType3d(Handle) override { return -1; }
    void SetRoomType3d(Handle, int) override {}
    Handle Open3dListener(Handle provider) override {
        std::lock_guard lock(m_mutex);
        if (provider != kProviderHandle || !m_providerOpen) return 0;
        m_listenerOpen = true;
        // Each open resets the facing to straight ahead along +z, so a direction set through an
        // earlier listener does not linger.
        m_listenerFace[0] = 0;
        m_listenerFace[1] = 0;
        m_listenerFace[2] = 1;
        return kListenerHandle;
    }
    void Close3dListener(Handle listener) override {
        std::lock_guard lock(m_mutex);
        if (listener == kListenerHandle) m_listenerOpen = false;
    }

    Handle Allocate3dSample(Handle provider) override {
        std::lock_guard lock(m_mutex);
        if (provider != kProviderHandle || !m_providerOpen) return 0;
        return NewSample(true);
    }
    void Release3dSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        FreeSample(sample, true);
    }
    int Sample3dStatus(Handle sample) override {
        std::lock_guard lock(m_mutex);
        return Status(Find(sample, true));
    }
    bool Set3dSampleFile(Handle sample, const uint8_t* file, size_t size) override {
        std::lock_guard lock(m_mutex);
        return SetFile(Find(sample, true), file, size);
    }
    void Set3dSampleEffectsLevel(Handle, float) override {}
    // Positions are taken as offsets from the listener. The listener's own handle is not in
    // m_samples, so passing it here does nothing. A new position takes effect at the next
    // Start3dSample.
    void Set3dPosition(Handle object, float x, float y, float z) override {
        std::lock_guard lock(m_mutex);
        if (Sample* s = Find(object, true)) {
            s->position[0] = x;
            s->position[1] = y;
            s->position[2] = z;
        }
    }
    // The last three numbers are ignored. The vertical part of the facing is stored, but
    // Start3dSample reads only x and z.
    void Set3dOrientation(Handle object, float fx, float fy, float fz, float, float, float) override {
        std::lock_guard lock(m_mutex);
        // Only the listener's facing matters: a sample sounds alike in every direction.
        if (object == kListenerHandle && m_listenerOpen) {
            m_listenerFace[0] = fx;
            m_listenerFace[1] = fy;
            m_listenerFace[2] = fz;
        }
    }
    void Set3dSampleVolume(Handle sample, int volume) override {
        std::lock_guard lock(m_mutex);
        if (Sample* s = Find(sample, true)) s->volume = volume;
    }
    void Set3dSampleDistances(Handle sample, float maxDistance, float minDistance) override {
        std::lock_guard lock(m_mutex);
        if (Sample* s = Find(sample, true)) {
            s->maxDistance = maxDistance;
            s->minDistance = minDistance;
        }
    }
    // Volume and bearing are worked out once, here, from the stored position, distances and
    // listener facing. Set those before starting; a sound already playing keeps the values it
    // began with.
    void Start3dSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Sample* s = Find(sample, true);
        if (!s || !s->chunk) return;
        const float x = s->position[0], y = s->position[1], z = s->position[2];
        const float distance = std::sqrt(x * x + y * y + z * z);
        float gain = 1.0f;
        // Full volume up to minDistance, then falling as minDistance / distance, and silent from
        // maxDistance on. With min 10 and max 100, a sound 40 away gets 0.25, so volume 100
        // becomes 25. A maxDistance of 0 or less turns the cutoff off. While minDistance is 0, a
        // sound anywhere but at the listener gets gain 0.
        if (s->maxDistance > 0 && distance >= s->maxDistance)
            gain = 0.0f;
        else if (distance > s->minDistance && distance > 0)
            gain = s->minDistance / distance;
        // Bearing in the horizontal plane: 0 ahead, 90 to the right (left-handed axes).
        float fx = m_listenerFace[0], fz = m_listenerFace[2];
        float len = std::sqrt(fx * fx + fz * fz);
        // A listener facing straight up or down has no horizontal heading. Falling back to +z
        // avoids dividing by zero below.
        if (len <= 0) {
            fx = 0;
            fz = 1;
            len = 1;
        }
        fx /= len;
        fz /= len;
        // Projects the offset onto the facing and onto the direction to its right. Facing +z, a
        // sound at x = 1, z = 0 gives ahead 0 and right 1, so 90 degrees; at x = -1 atan2 gives
        // -90, which becomes 270.
        const float ahead = x * fx + z * fz;
        const float right = x * fz - z * fx;
        int angle = 0;
        // A sound at the listener, or directly above or below, has no bearing and counts as
        // straight ahead.
        if (ahead != 0 || right != 0) {
            angle = static_cast<int>(std::lround(std::atan2(right, ahead) * 180.0 / std::numbers::pi));
            if (angle < 0) angle += 360;
        }
        // The distance argument stays 0 because the falloff is already in gain and goes in through
        // the channel volume; passing a distance as well would attenuate twice.
        Mix_SetPosition(s->channel, static_cast<Sint16>(angle), 0);
        Mix_Volume(s->channel, MixerVolume(static_cast<int>(s->volume * gain)));
        Mix_PlayChannel(s->channel, s->chunk, 0);
    }
    void End3dSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        if (Sample* s = Find(sample, true)) Mix_HaltChannel(s->channel);
    }

    // Several streams may be open at once, but SDL_mixer plays a single piece of music at a time,
    // so m_playingStream records which one was started last.
    Handle OpenStream(Handle driver, const std::string& hostPath) override {
        std::lock_guard lock(m_mutex);
        if (driver != kDriverHandle || !m_driverOpen) return 0;
        Mix_Music* music = Mix_LoadMUS(hostPath.c_str());
        if (!music) {
            std::fprintf(stderr, "audio: %s: %s\n", hostPath.c_str(), Mix_GetError());
            return 0;
        }
        Handle h = m_nextHandle++;
        m_streams[h] = Stream{music};
        return h;
    }
    void CloseStream(Handle stream) override {
        std::lock_guard lock(m_mutex);
        auto it = m_streams.find(stream);
        if (it == m_streams.end()) return;
        // The music is stopped and forgotten before it is freed, but only if this stream was the
        // one started last; closing another leaves the playing one alone.
        if (m_playingStream == stream) {
            Mix_HaltMusic();
            m_playingStream = 0;
        }
        Mix_FreeMusic(it->second.music);
        m_streams.erase(it);
    }
    void SetStreamVolume(Handle stream, int volume) override {
        std::lock_guard lock(m_mutex);
        auto it = m_streams.find(stream);
        if (it == m_streams.end()) return;
        it->second.volume = volume;
        // Music volume is one setting for the whole mixer, so an idle stream only stores its
        // value. StartStream applies it.
        if (m_playingStream == stream) Mix_VolumeMusic(MixerVolume(volume));
    }
    void SetStreamLoopCount(Handle stream, int loops) override {
        std::lock_guard lock(m_mutex);
        auto it = m_streams.find(stream);
        if (it != m_streams.end()) it->second.loops = loops;
    }
    // Starting a stream replaces whichever was playing. The replaced stream stays open and reports
    // SMP_DONE from then on.
    void StartStream(Handle stream) override {
        std::lock_guard lock(m_mutex);
        auto it = m_streams.find(stream);
        if (it == m_streams.end()) return;
        Mix_VolumeMusic(MixerVolume(it->second.volume));
        // The mixer counts plays the same way (0 and 1 both play once) but repeats with -1.
        int plays = it->second.loops == 0 ? -1 : it->second.loops;
        if (Mix_PlayMusic(it->second.music, plays) == 0)
            m_playingStream = stream;
        else
            std::fprintf(stderr, "audio: %s\n", Mix_GetError());
    }
    void PauseStream(Handle stream, bool pause) override {
        std::lock_guard lock(m_mutex);
        // m_playingStream is 0 when nothing has been started, so without the first test a call
        // with handle 0 would match it.
        if (stream == 0 || m_playingStream != stream) return;
        if (pause)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
    }
    int StreamStatus(Handle stream) override {
        std::lock_guard lock(m_mutex);
        if (!m_streams.count(stream)) return SMP_FREE;
        // m_playingStream is not cleared when the music runs out, so the mixer is asked as well. A
        // stream not yet started also reports SMP_DONE. Paused music still counts as playing for
        // Mix_PlayingMusic, hence the separate check after it.
        if (m_playingStream != stream || !Mix_PlayingMusic()) return SMP_DONE;
        return Mix_PausedMusic() ? SMP_STOPPED : SMP_PLAYING;
    }

    // Decodes a compressed file into a complete PCM wave. The mixer converts everything it loads
    // to the device format, so the driver must be open, and the result has the device's rate,
    // depth and channel count, not the file's.
    bool DecompressAsi(const uint8_t* file, size_t size, const std::string&, std::vector<uint8_t>& wave) override {
        std::lock_guard lock(m_mutex);
        if (!file || !m_driverOpen) return false;
        // MP3 inside a RIFF wave: the data chunk is the MP3 stream.
        WavInfo info;
        if (GetWavInfo(file, size, info) && info.format == WAVE_FORMAT_MPEGLAYER3) {
            file = info.data;
            size = info.dataSize;
        }
        Mix_Chunk* chunk = LoadChunk(file, size);
        if (!chunk) return false;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // MakePcmWave needs the chunk's bytes while it builds the wave, so the chunk is freed only
        // afterwards.
        wave = MakePcmWave(static_cast<uint32_t>(rate), static_cast<uint16_t>(channels),
                           static_cast<uint16_t>(SDL_AUDIO_BITSIZE(format)), chunk->abuf, chunk->alen);
        Mix_FreeChunk(chunk);
        return true;
    }

private:
    // State behind one sample handle. Position and distances matter only when is3d is set. The
    // chunk is owned here and released by DropChunk; copying a Sample that has a chunk would leave
    // two owners.
    struct Sample {
        bool is3d = false;
        int channel = 0;
        Mix_Chunk* chunk = nullptr;
        int volume = 127;
        float position[3] = {0, 0, 0};
        float maxDistance = 0, minDistance = 0;
    };
    // State behind one stream handle. It owns the music, which CloseStream or CloseDriver frees. A
    // loops value of 0 means repeat without end.
    struct Stream {
        Mix_Music* music = nullptr;
        int volume = 127;
        int loops = 1;
    };

    // Returns a chunk the caller must free, or null for empty, oversized or unreadable input. The
    // size must fit the int SDL takes. SDL reads the caller's bytes in place, so they are needed
    // only until this returns.
    static Mix_Chunk* LoadChunk(const uint8_t* file, size_t size) {
        if (!file || size == 0 || size > 0x7FFFFFFF) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(file, static_cast<int>(size));
        if (!rw) return nullptr;
        // The mixer leaves the stream open on some failures (an ID3 tag before a stream
        // it cannot read), so it is closed here, whatever the load did.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
        if (!chunk) std::fprintf(stderr, "audio: %s\n", Mix_GetError());
        return chunk;
    }

    // Takes the lowest free channel, adding one when all are in use. With channels 0 and 2 taken
    // it picks 1; with 0 and 1 taken it grows the mixer to three and picks 2. Growing does not
    // disturb channels that are playing.
    Handle NewSample(bool is3d) {
        if (!m_driverOpen) return 0;
        size_t channel = 0;
        while (channel < m_channelsUsed.size() && m_channelsUsed[channel]) ++channel;
        if (channel == m_channelsUsed.size()) {
            m_channelsUsed.push_back(false);
            Mix_AllocateChannels(static_cast<int>(m_channelsUsed.size()));
        }
        m_channelsUsed[channel] = true;
        // Handle numbers keep rising, even across a driver close and reopen, so a stale handle
        // does not come to mean a newer sample. Streams draw from the same counter.
        Handle h = m_nextHandle++;
        Sample s;
        s.is3d = is3d;
        s.channel = static_cast<int>(channel);
        m_samples[h] = s;
        return h;
    }
    // The kind must match, so a 2D call cannot free a 3D sample or the reverse. The channel is
    // silenced before it is marked free for the next sample.
    void FreeSample(Handle h, bool is3d) {
        auto it = m_samples.find(h);
        if (it == m_samples.end() || it->second.is3d != is3d) return;
        DropChunk(it->second);
        m_channelsUsed[it->second.channel] = false;
        m_samples.erase(it);
    }
    // The pointer stays good until the entry is erased, so use it only while m_mutex is held.
    Sample* Find(Handle h, bool is3d) {
        auto it = m_samples.find(h);
        return it != m_samples.end() && it->second.is3d == is3d ? &it->second : nullptr;
    }
    static int Status(Sample* s) {
        if (!s) return SMP_FREE;
        return Mix_Playing(s->channel) ? SMP_PLAYING : SMP_DONE;
    }
    // The old wave goes first, so a failed load leaves the sample with no chunk, and starting it
    // then does nothing.
    bool SetFile(Sample* s, const uint8_t* file, size_t size) {
        if (!s) return false;
        DropChunk(*s);
        s->chunk = LoadChunk(file, size);
        return s->chunk != nullptr;
    }
    // The channel is halted before the chunk is freed because the mixer reads it from the audio
    // thread. Removing the effects keeps the panning of a 3D sound from passing to the channel's
    // next owner.
    static void DropChunk(Sample& s) {
        Mix_HaltChannel(s.channel);
        Mix_UnregisterAllEffects(s.channel);
        if (s.chunk) Mix_FreeChunk(s.chunk);
        s.chunk = nullptr;
    }
    // Expects m_mutex to be held; it is not recursive, so locking again here would hang. Music and
    // chunks are freed before Mix_CloseAudio, and clearing the maps makes every outstanding sample
    // and stream handle stale.
    void CloseDriver() {
        if (!m_driverOpen) return;
        Mix_HaltMusic();
        for (auto& [h, s] : m_streams) Mix_FreeMusic(s.music);
        m_streams.clear();
        m_playingStream = 0;
        for (auto& [h, s] : m_samples) DropChunk(s);
        m_samples.clear();
        m_channelsUsed.clear();
        Mix_CloseAudio();
        m_driverOpen = false;
        m_providerOpen = false;
        m_listenerOpen = false;
    }

    std::mutex m_mutex;
    bool m_driverOpen = false;
    bool m_providerOpen = false;
    bool m_listenerOpen = false;
    float m_listenerFace[3] = {0, 0, 1};
    // Indexed by mixer channel number; its size matches the number of channels allocated in the
    // mixer while the driver is open.
    std::vector<bool> m_channelsUsed;
    std::map<Handle, Sample> m_samples;
    std::map<Handle, Stream> m_streams;
    Handle m_playingStream = 0;
    Handle m_nextHandle = kFirstHandle;
};

}  // namespace

// Built on the first call and shared by every caller. Building it opens no device; that waits for
// Startup and OpenDigitalDriver.
Backend& SdlBackendInstance() {
    static SdlBackend backend;
    return backend;
}

}  // namespace tol::audio
