// The sound layer: a digital driver, 2D sample handles, one positional (3D)
// provider with a listener and 3D sample handles, and music streams.
//
// Handles are plain numbers (0 = none). Volumes are 0..127. Statuses keep the
// numbers the client compares against (2 = done).
//
// Backends, chosen while the layer is shut down:
//   Sdl        SDL2 + SDL2_mixer (the default)
//   Recording  no output; records every call for tests (platform/audio/recording.h)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tol::audio {

using Handle = uint32_t;

enum Status : int {
    SMP_FREE = 1,  // not allocated
    SMP_DONE = 2,  // allocated, nothing playing (finished or ended)
    SMP_PLAYING = 4,
    SMP_STOPPED = 8,  // paused
};

// Result of Open3dProvider.
enum : int { M3D_NOERR = 0, M3D_NOT_FOUND = 1, M3D_ALREADY_OPEN = 2 };

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool Startup() = 0;
    virtual void Shutdown() = 0;

    // Digital driver: rate in Hz, 8 or 16 bits, 1 or 2 channels. 0 on failure.
    virtual Handle OpenDigitalDriver(int rate, int bits, int channels) = 0;
    virtual void CloseDigitalDriver(Handle driver) = 0;

    // 2D samples. A sample file is a whole wave file image in memory (PCM or
    // anything the backend can decode); the layer copies what it needs.
    virtual Handle AllocateSample(Handle driver) = 0;
    virtual void ReleaseSample(Handle sample) = 0;
    virtual int SampleStatus(Handle sample) = 0;
    virtual void InitSample(Handle sample) = 0;
    virtual bool SetSampleFile(Handle sample, const uint8_t* file, size_t size) = 0;
    virtual void SetSampleVolume(Handle sample, int volume) = 0;
    virtual void StartSample(Handle sample) = 0;
    virtual void EndSample(Handle sample) = 0;

    // Positional providers: call with cursor 0 first; each call gives the next
    // provider and advances the cursor; false after the last one.
    virtual bool Enumerate3dProviders(uint32_t& cursor, Handle& provider, std::string& name) = 0;
    virtual int Open3dProvider(Handle provider) = 0;
    virtual void Close3dProvider(Handle provider) = 0;
    // -1 when the provider has no such setting.
    virtual int SpeakerType3d(Handle provider) = 0;
    virtual void SetSpeakerType3d(Handle provider, int type) = 0;
    virtual int RoomType3d(Handle provider) = 0;
    virtual void SetRoomType3d(Handle provider, int type) = 0;
    virtual Handle Open3dListener(Handle provider) = 0;
    virtual void Close3dListener(Handle listener) = 0;

    // 3D samples. Positions are relative to the listener (left-handed: +x right,
    // +y up, +z ahead). Position and orientation apply to samples and the listener.
    virtual Handle Allocate3dSample(Handle provider) = 0;
    virtual void Release3dSample(Handle sample) = 0;
    virtual int Sample3dStatus(Handle sample) = 0;
    virtual bool Set3dSampleFile(Handle sample, const uint8_t* file, size_t size) = 0;
    virtual void Set3dSampleEffectsLevel(Handle sample, float level) = 0;
    virtual void Set3dPosition(Handle object, float x, float y, float z) = 0;
    virtual void Set3dOrientation(Handle object, float faceX, float faceY, float faceZ, float upX, float upY,
                                  float upZ) = 0;
    virtual void Set3dSampleVolume(Handle sample, int volume) = 0;
    // Full volume inside minDistance, falling off beyond it, silent from maxDistance.
    virtual void Set3dSampleDistances(Handle sample, float maxDistance, float minDistance) = 0;
    virtual void Start3dSample(Handle sample) = 0;
    virtual void End3dSample(Handle sample) = 0;

    // Music streams from a host file (MP3, OGG, WAV). Loop count 0 repeats forever.
    virtual Handle OpenStream(Handle driver, const std::string& hostPath) = 0;
    virtual void CloseStream(Handle stream) = 0;
    virtual void SetStreamVolume(Handle stream, int volume) = 0;
    virtual void SetStreamLoopCount(Handle stream, int loops) = 0;
    virtual void StartStream(Handle stream) = 0;
    virtual void PauseStream(Handle stream, bool pause) = 0;
    virtual int StreamStatus(Handle stream) = 0;

    // Decodes a compressed sound file image (MP3) into a PCM wave file image.
    // ext is the file name extension ("mp3", "wav"), a hint for the decoder.
    virtual bool DecompressAsi(const uint8_t* file, size_t size, const std::string& ext,
                               std::vector<uint8_t>& wave) = 0;
};

enum class BackendKind { Sdl, Recording };

// Chooses the backend; refused (false) while the layer is started.
bool SelectBackend(BackendKind kind);
BackendKind SelectedBackend();

// The chosen backend. Startup/Shutdown go through these so the layer knows
// when the choice may change.
Backend& Layer();
bool Startup();
void Shutdown();
bool IsStarted();

}  // namespace tol::audio
