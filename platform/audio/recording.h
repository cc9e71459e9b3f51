// The recording backend: plays nothing, keeps the state every call leaves and a
// log of the calls, so tests can check what the client asked of the sound layer.
// Samples stay "playing" after StartSample until FinishSample or EndSample.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace tol::audio {

struct RecordedSample {
    Handle handle = 0;
    bool is3d = false;
    int status = SMP_DONE;
    int volume = 127;
    std::vector<uint8_t> file;
    int starts = 0;
    float position[3] = {0, 0, 0};
    float face[3] = {0, 0, 1};
    float up[3] = {0, 1, 0};
    float maxDistance = 0;
    float minDistance = 0;
    float effectsLevel = 0;
};

struct RecordedStream {
    Handle handle = 0;
    std::string path;
    bool open = true;
    int volume = 127;
    int loops = 1;
    int starts = 0;
    bool paused = false;
    int status = SMP_DONE;
};

struct RecordedDriver {
    Handle handle = 0;
    int rate = 0, bits = 0, channels = 0;
    bool open = false;
};

class RecordingBackend : public Backend {
public:
    // Forgets every handle, the log and the settings below.
    virtual void Reset() = 0;

    // Settings (kept until Reset).
    virtual void SetProviders(std::vector<std::string> names) = 0;
    virtual void SetSampleLimit(int handles) = 0;  // per kind (2D, 3D)
    virtual void SetDriverFails(bool fails) = 0;
    virtual void SetStreamOpenFails(bool fails) = 0;
    virtual void SetProviderOpenResult(int result) = 0;
    virtual void SetListenerFails(bool fails) = 0;
    virtual void SetSpeakerTypeAnswer(int type) = 0;
    virtual void SetRoomTypeAnswer(int type) = 0;
    virtual void SetSampleFileFails(bool fails) = 0;
    // The image DecompressAsi answers with; without one it fails (no decoder here).
    virtual void SetAsiResult(std::optional<std::vector<uint8_t>> wave) = 0;

    // What the calls left behind.
    virtual std::vector<std::string> Calls() const = 0;
    virtual void ClearCalls() = 0;
    virtual int CountCalls(const std::string& name) const = 0;
    virtual RecordedDriver Driver() const = 0;
    virtual std::vector<Handle> Samples(bool is3d) const = 0;
    virtual std::optional<RecordedSample> Sample(Handle sample) const = 0;
    virtual std::optional<RecordedStream> Stream(Handle stream) const = 0;
    virtual std::vector<Handle> OpenStreams() const = 0;
    virtual bool ProviderOpen() const = 0;
    virtual int SpeakerType() const = 0;
    virtual int RoomType() const = 0;
    virtual std::optional<RecordedSample> Listener() const = 0;

    // Ends playback as if the sound had run out.
    virtual void FinishSample(Handle sample) = 0;
    virtual void FinishStream(Handle stream) = 0;
};

// The one recording backend (SelectBackend(BackendKind::Recording) makes it the layer).
RecordingBackend& Recording();

}  // namespace tol::audio
