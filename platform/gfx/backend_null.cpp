// Headless backend: records calls, keeps every picture on the CPU.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/gfx/detail.h"
#include "platform/gfx/gfx_null.h"

namespace tol::gfx {

namespace null {

// Stands in for a graphics backend with no window or GPU: callers get their caps, formats, modes
// and chosen failures from one shared Config, and every call passed to Log is either stored whole
// or just counted. The state lives in a single State object behind a mutex, not in the backend, so
// the functions in the null namespace can set it up and read it back. Open and Close keep the set
// of cores that SetAllSurfacesLost walks. Clear writes real pixels into the target's CPU memory
// and Present can copy them out, while Draw leaves the pixels alone.
DeviceCaps DefaultDeviceCaps() {
    DeviceCaps c;
    c.deviceGuid = kDeviceHal;
    c.triRasterCaps = PRASTERCAPS_DITHER | PRASTERCAPS_ZTEST | PRASTERCAPS_FOGVERTEX | PRASTERCAPS_FOGRANGE;
    c.triTextureFilterCaps = PTFILTERCAPS_NEAREST | PTFILTERCAPS_LINEAR | PTFILTERCAPS_MIPNEAREST |
                             PTFILTERCAPS_MIPLINEAR | PTFILTERCAPS_LINEARMIPNEAREST | PTFILTERCAPS_LINEARMIPLINEAR;
    for (uint32_t op = TOP_DISABLE; op <= TOP_DOTPRODUCT3; ++op)
        c.textureOpCaps |= TexOpCap(static_cast<TextureOp>(op));
    c.minTextureWidth = c.minTextureHeight = 1;
    c.maxTextureWidth = c.maxTextureHeight = 2048;
    c.maxTextureAspectRatio = 0;
    c.maxTextureBlendStages = 2;
    c.maxSimultaneousTextures = 2;
    return c;
}

namespace {

Config MakeDefaultConfig() {
    Config c;
    c.deviceCaps = DefaultDeviceCaps();
    c.zBufferFormats = {FormatZ16(), FormatZ24S8(), FormatZ32()};
    c.textureFormats = {FormatA1R5G5B5(), FormatA4R4G4B4(), FormatR5G6B5(),   FormatX1R5G5B5(),
                        FormatA8R8G8B8(), FormatX8R8G8B8(), FormatBumpDuDv8()};
    return c;
}

struct State {
    std::mutex mutex;
    Config config = MakeDefaultConfig();
    std::vector<Call> calls;
    // Raw pointers, not owned: Open inserts and Close erases, so a core has to go through Close
    // before it is destroyed.
    std::set<detail::Core*> cores;
};

// Built on first use, which the language makes thread-safe, so no caller depends on static
// initialisation order.
State& S() {
    static State s;
    return s;
}

std::atomic<Recording> g_recording{Recording::Calls};

// The counts of the counting mode: one table per logging thread, written only by
// that thread, so counting takes neither a lock nor a locked instruction. A slot
// belongs to the address of a call's name (each name is one literal at its call
// site); names with the same text are added up when asked.
constexpr size_t kCountSlots = 256;
struct CountTable {
    std::atomic<const char*> op[kCountSlots] = {};
    std::atomic<uint64_t> n[kCountSlots] = {};
};

std::mutex g_countTablesMutex;
// Held by unique_ptr so a table's address stays the same when the vector grows; each thread keeps
// a plain pointer to its own.
std::vector<std::unique_ptr<CountTable>> g_countTables;  // every thread's, kept for good

// The lambda runs once per thread, on its first counted call, so the mutex is taken only then. The
// table outlives its thread, and CountCalls still adds in the counts of threads that have ended.
CountTable& ThreadCounts() {
    thread_local CountTable* table = [] {
        std::lock_guard<std::mutex> lock(g_countTablesMutex);
        g_countTables.push_back(std::make_unique<CountTable>());
        return g_countTables.back().get();
    }();
    return *table;
}

void CountCall(const char* op) {
    CountTable& t = ThreadCounts();
    // The low four address bits are dropped and the next eight pick the slot: a name at 0x1234
    // gives 0x123, then 0x23, slot 35. If another name holds it, the loop tries 36, 37 and so on,
    // wrapping after 255.
    size_t i = (reinterpret_cast<uintptr_t>(op) >> 4) & (kCountSlots - 1);
    for (size_t probe = 0; probe < kCountSlots; ++probe, i = (i + 1) & (kCountSlots - 1)) {
        const char* held = t.op[i].load(std::memory_order_relaxed);
        // Assigning held as well makes the next test succeed, so a newly claimed slot is counted
        // in the same pass.
        if (!held) t.op[i].store(held = op, std::memory_order_release);
        if (held == op) {
            t.n[i].store(t.n[i].load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            return;
        }
    }
}

}  // namespace

// Switching modes discards nothing: CountCalls adds the counted and the stored calls together.
void SetRecording(Recording recording) { g_recording.store(recording, std::memory_order_relaxed); }

Config& GetConfig() { return S().config; }
// Replaces the whole config, failures included. Recorded calls and open cores stay.
void ResetConfig() {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().config = MakeDefaultConfig();
}

// The live list, not a copy: a later Log or ClearCalls invalidates iterators into it. CallsOf
// returns a copy.
const std::vector<Call>& Calls() { return S().calls; }
void ClearCalls() {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().calls.clear();
    // Taken while S().mutex is held. CountCalls lets go of the tables' mutex before it takes
    // S().mutex, so the two cannot deadlock; keep it that way. Only the numbers are zeroed, and
    // the names keep their slots.
    std::lock_guard<std::mutex> tables(g_countTablesMutex);
    for (auto& t : g_countTables)
        for (auto& n : t->n) n.store(0, std::memory_order_relaxed);
}
size_t CountCalls(std::string_view op) {
    size_t counted = 0;
    {
        std::lock_guard<std::mutex> tables(g_countTablesMutex);
        for (const auto& t : g_countTables)
            for (size_t i = 0; i < kCountSlots; ++i) {
                const char* held = t->op[i].load(std::memory_order_acquire);
                // Compares text, not addresses, so two call sites whose equal names sit in
                // different slots, or in different threads' tables, are summed.
                if (held && op == held) counted += t->n[i].load(std::memory_order_relaxed);
            }
    }
    std::lock_guard<std::mutex> lock(S().mutex);
    return counted + static_cast<size_t>(
                         std::count_if(S().calls.begin(), S().calls.end(), [&](const Call& c) { return op == c.op; }));
}
std::vector<Call> CallsOf(std::string_view op) {
    std::lock_guard<std::mutex> lock(S().mutex);
    std::vector<Call> out;
    for (const Call& c : S().calls)
        if (op == c.op) out.push_back(c);
    return out;
}

// Marks the surfaces that are live now in open cores. S().mutex is taken before liveMutex, so code
// holding a liveMutex must not wait for S().mutex.
void SetAllSurfacesLost(bool lost) {
    std::lock_guard<std::mutex> lock(S().mutex);
    for (detail::Core* core : S().cores) {
        std::lock_guard<std::mutex> live(core->liveMutex);
        for (detail::SurfaceData* s : core->live) s->lost = lost;
    }
}

}  // namespace null

namespace detail {
namespace {

class NullBackend final : public Backend {
public:
    const char* Name() const override { return "null"; }

    void Log(const char* op, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const void* data, size_t size) override {
        // Checked before the lock, so counting never touches S().mutex. The arguments and data are
        // dropped in this mode, and CallsOf won't find the call.
        if (null::g_recording.load(std::memory_order_relaxed) == null::Recording::Counts) {
            null::CountCall(op);
            return;
        }
        auto& s = null::S();
        std::lock_guard<std::mutex> lock(s.mutex);
        null::Call call;
        call.op = op;
        call.a = a;
        call.b = b;
        call.c = c;
        call.d = d;
        // The bytes are copied, so the caller may reuse its buffer afterwards. Null data or a zero
        // size leaves the record's data empty.
        if (data && size) call.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        s.calls.push_back(std::move(call));
    }

    // An op without an entry in the config's failures gives Ok.
    Result Injected(const char* op) override {
        auto& s = null::S();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.config.failures.find(op);
        return it == s.config.failures.end() ? Result::Ok : it->second;
    }

    Result Open(Core& core, void* /*window*/) override {
        std::lock_guard<std::mutex> lock(null::S().mutex);
        null::S().cores.insert(&core);
        return Result::Ok;
    }

    void Close(Core& core) override {
        std::lock_guard<std::mutex> lock(null::S().mutex);
        null::S().cores.erase(&core);
    }

    DisplayMode DesktopMode(Core&) override { return Get(&null::Config::desktopMode); }
    PixelFormat DesktopFormat(Core&) override { return Get(&null::Config::desktopFormat); }
    // Reports success and leaves the core as it is; ClientRect goes by core.mode and core.modeSet,
    // which are not set here.
    Result SetDisplayMode(Core&, const DisplayMode&) override { return Result::Ok; }
    void RestoreDisplayMode(Core&) override {}

    Rect ClientRect(Core& core) override {
        if (core.fullScreen && core.modeSet)
            return Rect{0, 0, static_cast<int32_t>(core.mode.width), static_cast<int32_t>(core.mode.height)};
        std::lock_guard<std::mutex> lock(null::S().mutex);
        const null::Config& c = null::S().config;
        // Right and bottom are position plus size: clientX 10 with clientWidth 640 gives 650.
        return Rect{c.clientX, c.clientY, c.clientX + static_cast<int32_t>(c.clientWidth),
                    c.clientY + static_cast<int32_t>(c.clientHeight)};
    }

    void PopupMaximized(void*) override {}
    DisplayCaps GetDisplayCaps(Core&) override { return Get(&null::Config::displayCaps); }
    DeviceCaps GetDeviceCaps(Core&, const Guid&) override { return Get(&null::Config::deviceCaps); }
    std::string RendererName(Core&) override { return Get(&null::Config::rendererName); }
    std::vector<PixelFormat> ZBufferFormats(Core&) override { return Get(&null::Config::zBufferFormats); }
    std::vector<PixelFormat> TextureFormats(Core&) override { return Get(&null::Config::textureFormats); }

    void SurfaceDestroyed(SurfaceData&) override {}

    Result Present(Core& core, SurfaceData& src, const Rect& sr, bool /*vsync*/) override {
        if (!core.keepPresented) return Result::Ok;
        ReadArgb(src, sr, false, core.presented);
        // Forces full alpha, so 0x00123456 is kept as 0xFF123456.
        for (uint32_t& px : core.presented) px |= 0xFF000000u;
        core.presentedWidth = static_cast<uint32_t>(sr.Width());
        core.presentedHeight = static_cast<uint32_t>(sr.Height());
        return Result::Ok;
    }

    Result Clear(DeviceData& d, const std::vector<Rect>& rects, uint32_t flags, uint32_t color, float,
                 uint32_t) override {
        // A clear of depth or stencil alone succeeds without touching d.target.
        if (!(flags & CLEAR_TARGET)) return Result::Ok;
        SurfaceData& t = d.target->Data();
        PixelCodec codec(t.desc.pixelFormat);
        const uint32_t raw = codec.FromArgb(color);
        const size_t bpp = t.bytesPerPixel;
        for (const Rect& r : rects) {
            // A negative width would turn into a huge size_t below. An empty height needs no test,
            // as the row loop then doesn't run.
            if (r.right <= r.left) continue;
            const size_t width = static_cast<size_t>(r.right - r.left) * bpp;
            for (int32_t y = r.top; y < r.bottom; ++y) {
                uint8_t* p = t.Row(y) + static_cast<size_t>(r.left) * bpp;
                // The row's first pixel, then what is written so far copied after it until
                // the row is full: every frame clears the whole target.
                WriteRaw(p, static_cast<uint32_t>(bpp), raw);
                // With 2 bytes a pixel and a 10-byte row it copies 2, then 4, then the last 2. No
                // copy is longer than done, so source and destination never overlap.
                for (size_t done = bpp; done < width; done *= 2) std::memcpy(p + done, p, std::min(done, width - done));
            }
        }
        return Result::Ok;
    }

    Result Draw(DeviceData&, PrimitiveType, uint32_t, const void*, uint32_t, const uint16_t*, uint32_t) override {
        return Result::Ok;
    }

private:
    // Copies one config field out under the lock. The mutex isn't recursive, so a caller must not
    // already hold it.
    template <class T>
    static T Get(T null::Config::*field) {
        std::lock_guard<std::mutex> lock(null::S().mutex);
        return null::S().config.*field;
    }
};

}  // namespace

Backend& NullBackendImpl() {
    static NullBackend backend;
    return backend;
}

}  // namespace detail
}  // namespace tol::gfx
