/*
 * Stands in for a sound device by keeping records: a backend call is turned into a line of text in
 * the log and a change to the plain data in m, which the test-side getters copy out. The order of
 * calls matters as it would with a device: 2D samples and streams need an open driver, the
 * listener and 3D samples need an open provider, and a sample starts only once it has a file. The
 * private helpers do not lock; their callers already hold the mutex, which is not recursive.
 */
#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/audio/recording.h"

namespace tol::audio {

namespace {

// Every entry point takes the lock: the music-fade thread steps the stream while
// the main thread plays samples.
class Recorder final : public RecordingBackend {
public:
    bool Startup() override {
        std::lock_guard lock(m_mutex);
        Log("Startup");
        return true;
    }
    void Shutdown() override {
        std::lock_guard lock(m_mutex);
        Log("Shutdown");
    }

    Handle OpenDigitalDriver(int rate, int bits, int channels) override {
        std::lock_guard lock(m_mutex);
        Log("OpenDigitalDriver", rate, bits, channels);
        // The call is logged before this check, so a refused open still shows in the log. The
        // previous driver record stays as it was.
        if (m.driverFails) return 0;
        // A second open overwrites the record. The older handle then matches nothing, so closing
        // it or allocating from it has no effect.
        m.driver = RecordedDriver{NewHandle(), rate, bits, channels, true};
        return m.driver.handle;
    }
    void CloseDigitalDriver(Handle driver) override {
        std::lock_guard lock(m_mutex);
        Log("CloseDigitalDriver", driver);
        // Only the flag changes: Driver() still reports the handle and format, and existing
        // samples and streams stay.
        if (driver == m.driver.handle) m.driver.open = false;
    }

    Handle AllocateSample(Handle driver) override {
        std::lock_guard lock(m_mutex);
        Log("AllocateSample", driver);
        // The open flag is needed besides the comparison, because the record of a driver that was
        // never opened has handle 0 and a caller's 0 would match it.
        if (!m.driver.open || driver != m.driver.handle) return 0;
        return NewSample(false);
    }
    void ReleaseSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Log("ReleaseSample", sample);
        // Erasing an unknown or already released handle does nothing. A status query for a
        // released one answers SMP_FREE.
        m.samples.erase(sample);
    }
    int SampleStatus(Handle sample) override {
        std::lock_guard lock(m_mutex);
        // Status queries write no log line, so polling them does not change what Calls() returns.
        auto* s = Find(sample, false);
        return s ? s->status : SMP_FREE;
    }
    void InitSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Log("InitSample", sample);
        // The start count survives, so it covers the whole time since allocation. With the file
        // cleared, StartSample has no effect until a new file is set.
        if (auto* s = Find(sample, false)) {
            s->status = SMP_DONE;
            s->volume = 127;
            s->file.clear();
        }
    }
    bool SetSampleFile(Handle sample, const uint8_t* file, size_t size) override {
        std::lock_guard lock(m_mutex);
        Log("SetSampleFile", sample, size);
        return SetFile(Find(sample, false), file, size);
    }
    void SetSampleVolume(Handle sample, int volume) override {
        std::lock_guard lock(m_mutex);
        Log("SetSampleVolume", sample, volume);
        if (auto* s = Find(sample, false)) s->volume = volume;
    }
    void StartSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Log("StartSample", sample);
        Start(Find(sample, false));
    }
    void EndSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Log("EndSample", sample);
        if (auto* s = Find(sample, false)) s->status = SMP_DONE;
    }

    bool Enumerate3dProviders(uint32_t& cursor, Handle& provider, std::string& name) override {
        std::lock_guard lock(m_mutex);
        Log("Enumerate3dProviders", cursor);
        // The cursor is an index into the provider names. With two names, cursors 0 and 1 give
        // kProviderBase and kProviderBase + 1; cursor 2 returns false and leaves the outputs
        // untouched.
        if (cursor >= m.providers.size()) return false;
        provider = kProviderBase + cursor;
        name = m.providers[cursor];
        ++cursor;
        return true;
    }
    int Open3dProvider(Handle provider) override {
        std::lock_guard lock(m_mutex);
        Log("Open3dProvider", provider);
        // Reverses the numbering of Enumerate3dProviders. An unknown handle is reported as
        // M3D_NOT_FOUND even when a test has set another result.
        if (provider < kProviderBase || provider - kProviderBase >= m.providers.size()) return M3D_NOT_FOUND;
        if (m.providerOpenResult != M3D_NOERR) return m.providerOpenResult;
        // Opening a second provider just replaces the first; M3D_ALREADY_OPEN is returned only if
        // a test asked for it through SetProviderOpenResult.
        m.provider = provider;
        return M3D_NOERR;
    }
    void Close3dProvider(Handle provider) override {
        std::lock_guard lock(m_mutex);
        Log("Close3dProvider", provider);
        // The listener and the 3D samples outlive the provider here; only new ones are refused
        // until a provider is open again.
        if (provider == m.provider) m.provider = 0;
    }
    int SpeakerType3d(Handle provider) override {
        std::lock_guard lock(m_mutex);
        Log("SpeakerType3d", provider);
        // The answer decides whether the setting exists, the type is its present value. After an
        // answer of 2 and a set to 4 this gives 4; with a negative answer it stays -1, though
        // SpeakerType() still shows the 4.
        return m.speakerAnswer < 0 ? -1 : m.speakerType;
    }
    void SetSpeakerType3d(Handle provider, int type) override {
        std::lock_guard lock(m_mutex);
        Log("SetSpeakerType3d", provider, type);
        m.speakerType = type;
    }
    int RoomType3d(Handle provider) override {
        std::lock_guard lock(m_mutex);
        Log("RoomType3d", provider);
        // Works like the speaker type: a negative answer hides the stored value from the client
        // but not from RoomType().
        return m.roomAnswer < 0 ? -1 : m.roomType;
    }
    void SetRoomType3d(Handle provider, int type) override {
        std::lock_guard lock(m_mutex);
        Log("SetRoomType3d", provider, type);
        m.roomType = type;
    }
    Handle Open3dListener(Handle provider) override {
        std::lock_guard lock(m_mutex);
        Log("Open3dListener", provider);
        // While no provider is open m.provider is 0, so a passed 0 would compare equal; the last
        // test refuses it.
        if (m.listenerFails || provider != m.provider || !m.provider) return 0;
        // There is one listener at a time. Opening again starts from default position and
        // orientation under a new handle, and the old handle goes stale.
        m.listener = RecordedSample{};
        m.listener->handle = NewHandle();
        return m.listener->handle;
    }
    void Close3dListener(Handle listener) override {
        std::lock_guard lock(m_mutex);
        Log("Close3dListener", listener);
        if (m.listener && m.listener->handle == listener) m.listener.reset();
    }

    Handle Allocate3dSample(Handle provider) override {
        std::lock_guard lock(m_mutex);
        Log("Allocate3dSample", provider);
        if (!m.provider || provider != m.provider) return 0;
        return NewSample(true);
    }
    void Release3dSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Log("Release3dSample", sample);
        m.samples.erase(sample);
    }
    int Sample3dStatus(Handle sample) override {
        std::lock_guard lock(m_mutex);
        auto* s = Find(sample, true);
        return s ? s->status : SMP_FREE;
    }
    bool Set3dSampleFile(Handle sample, const uint8_t* file, size_t size) override {
        std::lock_guard lock(m_mutex);
        Log("Set3dSampleFile", sample, size);
        return SetFile(Find(sample, true), file, size);
    }
    void Set3dSampleEffectsLevel(Handle sample, float level) override {
        std::lock_guard lock(m_mutex);
        Log("Set3dSampleEffectsLevel", sample, level);
        if (auto* s = Find(sample, true)) s->effectsLevel = level;
    }
    void Set3dPosition(Handle object, float x, float y, float z) override {
        std::lock_guard lock(m_mutex);
        Log("Set3dPosition", object, x, y, z);
        // The handle may name the listener or a 3D sample; a 2D sample's handle is logged and
        // otherwise ignored.
        if (auto* s = Object(object)) {
            s->position[0] = x;
            s->position[1] = y;
            s->position[2] = z;
        }
    }
    void Set3dOrientation(Handle object, float fx, float fy, float fz, float ux, float uy, float uz) override {
        std::lock_guard lock(m_mutex);
        Log("Set3dOrientation", object, fx, fy, fz, ux, uy, uz);
        if (auto* s = Object(object)) {
            s->face[0] = fx;
            s->face[1] = fy;
            s->face[2] = fz;
            s->up[0] = ux;
            s->up[1] = uy;
            s->up[2] = uz;
        }
    }
    void Set3dSampleVolume(Handle sample, int volume) override {
        std::lock_guard lock(m_mutex);
        Log("Set3dSampleVolume", sample, volume);
        if (auto* s = Find(sample, true)) s->volume = volume;
    }
    void Set3dSampleDistances(Handle sample, float maxDistance, float minDistance) override {
        std::lock_guard lock(m_mutex);
        Log("Set3dSampleDistances", sample, maxDistance, minDistance);
        if (auto* s = Find(sample, true)) {
            s->maxDistance = maxDistance;
            s->minDistance = minDistance;
        }
    }
    void Start3dSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Log("Start3dSample", sample);
        Start(Find(sample, true));
    }
    void End3dSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        Log("End3dSample", sample);
        if (auto* s = Find(sample, true)) s->status = SMP_DONE;
    }

    Handle OpenStream(Handle driver, const std::string& hostPath) override {
        std::lock_guard lock(m_mutex);
        Log("OpenStream", driver, hostPath);
        if (m.streamOpenFails || !m.driver.open || driver != m.driver.handle) return 0;
        RecordedStream s;
        s.handle = NewHandle();
        s.path = hostPath;
        m.streams[s.handle] = s;
        return s.handle;
    }
    void CloseStream(Handle stream) override {
        std::lock_guard lock(m_mutex);
        Log("CloseStream", stream);
        // The entry stays in the map so that Stream() can still show its path, volume and starts.
        // FindStream skips closed entries, so later calls on the handle change nothing.
        if (auto* s = FindStream(stream)) {
            s->open = false;
            s->status = SMP_FREE;
        }
    }
    void SetStreamVolume(Handle stream, int volume) override {
        std::lock_guard lock(m_mutex);
        Log("SetStreamVolume", stream, volume);
        if (auto* s = FindStream(stream)) s->volume = volume;
    }
    void SetStreamLoopCount(Handle stream, int loops) override {
        std::lock_guard lock(m_mutex);
        Log("SetStreamLoopCount", stream, loops);
        if (auto* s = FindStream(stream)) s->loops = loops;
    }
    void StartStream(Handle stream) override {
        std::lock_guard lock(m_mutex);
        Log("StartStream", stream);
        if (auto* s = FindStream(stream)) {
            // Each start counts, also one on a stream that is already playing or paused, and it
            // lifts the pause.
            ++s->starts;
            s->paused = false;
            s->status = SMP_PLAYING;
        }
    }
    void PauseStream(Handle stream, bool pause) override {
        std::lock_guard lock(m_mutex);
        Log("PauseStream", stream, pause ? 1 : 0);
        if (auto* s = FindStream(stream)) {
            s->paused = pause;
            // Pausing a stream that is finished or was never started sets the flag but leaves the
            // status at SMP_DONE, so resuming it later does not make it look as if it were
            // playing.
            if (s->status == SMP_PLAYING || s->status == SMP_STOPPED) s->status = pause ? SMP_STOPPED : SMP_PLAYING;
        }
    }
    int StreamStatus(Handle stream) override {
        std::lock_guard lock(m_mutex);
        auto* s = FindStream(stream);
        return s ? s->status : SMP_FREE;
    }

    bool DecompressAsi(const uint8_t* file, size_t size, const std::string& ext, std::vector<uint8_t>& wave) override {
        std::lock_guard lock(m_mutex);
        Log("DecompressAsi", size, ext);
        // The input is not decoded, only checked for null. On failure wave keeps its contents; on
        // success it gets a copy, so the same answer serves repeated calls.
        if (!file || !m.asiResult) return false;
        wave = *m.asiResult;
        return true;
    }

    void Reset() override {
        std::lock_guard lock(m_mutex);
        // The handle counter goes back to 1 as well, so handles kept from before may come to name
        // new objects. The mutex sits outside State and stays locked through the assignment.
        m = State{};
    }
    void SetProviders(std::vector<std::string> names) override {
        std::lock_guard lock(m_mutex);
        m.providers = std::move(names);
    }
    void SetSampleLimit(int handles) override {
        std::lock_guard lock(m_mutex);
        // Checked only when a sample is allocated: lowering the limit below the present count
        // removes nothing but refuses new ones.
        m.sampleLimit = handles;
    }
    void SetDriverFails(bool fails) override {
        std::lock_guard lock(m_mutex);
        m.driverFails = fails;
    }
    void SetStreamOpenFails(bool fails) override {
        std::lock_guard lock(m_mutex);
        m.streamOpenFails = fails;
    }
    void SetProviderOpenResult(int result) override {
        std::lock_guard lock(m_mutex);
        m.providerOpenResult = result;
    }
    void SetListenerFails(bool fails) override {
        std::lock_guard lock(m_mutex);
        m.listenerFails = fails;
    }
    void SetSpeakerTypeAnswer(int type) override {
        std::lock_guard lock(m_mutex);
        // Sets both values, so the client first reads the type given here and later whatever it
        // has set itself.
        m.speakerAnswer = type;
        m.speakerType = type;
    }
    void SetRoomTypeAnswer(int type) override {
        std::lock_guard lock(m_mutex);
        m.roomAnswer = type;
        m.roomType = type;
    }
    void SetSampleFileFails(bool fails) override {
        std::lock_guard lock(m_mutex);
        m.sampleFileFails = fails;
    }
    void SetAsiResult(std::optional<std::vector<uint8_t>> wave) override {
        std::lock_guard lock(m_mutex);
        m.asiResult = std::move(wave);
    }

    std::vector<std::string> Calls() const override {
        std::lock_guard lock(m_mutex);
        // The copy is made under the lock, so a test can walk it while another thread goes on
        // logging.
        return m.calls;
    }
    void ClearCalls() override {
        std::lock_guard lock(m_mutex);
        m.calls.clear();
    }
    int CountCalls(const std::string& name) const override {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(m.calls.begin(), m.calls.end(), [&](const std::string& c) {
            // The match must end at a space or at the end of the line. "StartSample 3" therefore
            // counts that call but not "StartSample 31", and a bare name counts the call with
            // whatever arguments it had.
            return c.compare(0, name.size(), name) == 0 && (c.size() == name.size() || c[name.size()] == ' ');
        }));
    }
    RecordedDriver Driver() const override {
        std::lock_guard lock(m_mutex);
        return m.driver;
    }
    std::vector<Handle> Samples(bool is3d) const override {
        std::lock_guard lock(m_mutex);
        std::vector<Handle> out;
        // The map is sorted by handle and handles count upward, so the list is in order of
        // allocation.
        for (const auto& [h, s] : m.samples)
            if (s.is3d == is3d) out.push_back(h);
        return out;
    }
    std::optional<RecordedSample> Sample(Handle sample) const override {
        std::lock_guard lock(m_mutex);
        auto it = m.samples.find(sample);
        if (it == m.samples.end()) return std::nullopt;
        return it->second;
    }
    std::optional<RecordedStream> Stream(Handle stream) const override {
        std::lock_guard lock(m_mutex);
        auto it = m.streams.find(stream);
        if (it == m.streams.end()) return std::nullopt;
        return it->second;
    }
    std::vector<Handle> OpenStreams() const override {
        std::lock_guard lock(m_mutex);
        std::vector<Handle> out;
        for (const auto& [h, s] : m.streams)
            if (s.open) out.push_back(h);
        return out;
    }
    bool ProviderOpen() const override {
        std::lock_guard lock(m_mutex);
        return m.provider != 0;
    }
    int SpeakerType() const override {
        std::lock_guard lock(m_mutex);
        return m.speakerType;
    }
    int RoomType() const override {
        std::lock_guard lock(m_mutex);
        return m.roomType;
    }
    std::optional<RecordedSample> Listener() const override {
        std::lock_guard lock(m_mutex);
        return m.listener;
    }
    void FinishSample(Handle sample) override {
        std::lock_guard lock(m_mutex);
        // Looks the handle up directly rather than through Find, so it finishes 2D and 3D samples
        // alike. Neither finish call is logged, as they come from the test and not from the
        // client.
        auto it = m.samples.find(sample);
        if (it != m.samples.end()) it->second.status = SMP_DONE;
    }
    void FinishStream(Handle stream) override {
        std::lock_guard lock(m_mutex);
        if (auto* s = FindStream(stream)) s->status = SMP_DONE;
    }

private:
    // Far above the counter that numbers the other objects from 1, which keeps provider handles
    // apart from theirs.
    static constexpr Handle kProviderBase = 0x70000000;

    // Joins the name and the arguments with single spaces: a volume of 100 on sample 3 becomes
    // "SetSampleVolume 3 100". CountCalls depends on this form.
    template <typename... Args>
    void Log(const char* name, const Args&... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        m.calls.push_back(line.str());
    }
    // Drivers, samples, streams and the listener share this counter, so one number does not name
    // two of them between resets. It starts at 1 because 0 means none.
    Handle NewHandle() { return m.nextHandle++; }
    Handle NewSample(bool is3d) {
        int count = 0;
        // Each comparison adds 0 or 1, counting only samples of the same kind. With a limit of 2
        // and two 2D samples, a third 2D one is refused without using up a handle, while a 3D one
        // still succeeds.
        for (const auto& [h, s] : m.samples) count += s.is3d == is3d;
        if (count >= m.sampleLimit) return 0;
        RecordedSample s;
        s.handle = NewHandle();
        s.is3d = is3d;
        m.samples[s.handle] = s;
        return s.handle;
    }
    // Null for an unknown handle and also for one of the other kind, so a 2D call cannot touch a
    // 3D sample. The pointer leads into the map and must not be used once the lock is released.
    RecordedSample* Find(Handle h, bool is3d) {
        auto it = m.samples.find(h);
        return it != m.samples.end() && it->second.is3d == is3d ? &it->second : nullptr;
    }
    RecordedSample* Object(Handle h) {
        if (m.listener && m.listener->handle == h) return &*m.listener;
        return Find(h, true);
    }
    RecordedStream* FindStream(Handle h) {
        auto it = m.streams.find(h);
        return it != m.streams.end() && it->second.open ? &it->second : nullptr;
    }
    bool SetFile(RecordedSample* s, const uint8_t* file, size_t size) {
        // Null, empty and deliberately failed files are all refused, and the sample then keeps the
        // file it had.
        if (!s || !file || !size || m.sampleFileFails) return false;
        // Copies the bytes, so the caller may free or reuse its buffer afterwards.
        s->file.assign(file, file + size);
        return true;
    }
    static void Start(RecordedSample* s) {
        // Without a file neither the count nor the status changes, so a start that would have been
        // silent shows only in the log.
        if (!s || s->file.empty()) return;
        ++s->starts;
        s->status = SMP_PLAYING;
    }

    // Mutable because the const getters have to lock it too.
    mutable std::mutex m_mutex;
    // Everything Reset must forget belongs in here, since it assigns a fresh State; the initial
    // values below are what a test finds afterwards.
    struct State {
        std::vector<std::string> calls;
        Handle nextHandle = 1;
        RecordedDriver driver;
        std::map<Handle, RecordedSample> samples;
        std::map<Handle, RecordedStream> streams;
        std::vector<std::string> providers;
        Handle provider = 0;
        std::optional<RecordedSample> listener;
        int sampleLimit = 1 << 20;
        bool driverFails = false;
        bool streamOpenFails = false;
        int providerOpenResult = M3D_NOERR;
        bool listenerFails = false;
        // With -1 the provider claims to have no speaker setting, and the room setting starts out
        // the same way.
        int speakerAnswer = -1;
        int speakerType = -1;
        int roomAnswer = -1;
        int roomType = -1;
        bool sampleFileFails = false;
        std::optional<std::vector<uint8_t>> asiResult;
    } m;
};

}  // namespace

RecordingBackend& Recording() {
    // Built on the first call and kept until the program ends, so state carries over from one test
    // to the next unless Reset is called.
    static Recorder recorder;
    return recorder;
}

}  // namespace tol::audio
