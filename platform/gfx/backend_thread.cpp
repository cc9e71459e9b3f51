// The GL backend on a drawing thread of its own. The thread owns the GL context and
// replays the calls of the thread that opened the display, in the order it made them
// and with the data they had then, so GL sees the same calls as it would on that
// thread: the vertex and binning work of a software rasteriser leaves the thread that
// makes the frames, which goes on making records while GL draws.
//
// A draw's vertices and indices are copied into the queue, and its device's states
// when they changed since the device's last queued call. A texture keeps no copy: a
// write to a surface (a lock, a blit into it, its colour key, an attachment) first
// waits until the calls queued that read it are done, so a queued draw uploads the
// pixels it had when it was made. A call that answers, reads pixels back or frees GL
// objects waits for the queue and runs there.
//
// A presented picture is shown where the caller would have shown it itself: at its
// first draw after the presentation, before it blocks, or when it finds nothing to do a
// second time; the caller waits there until it is shown. So at most one frame waits in
// the queue, and the swap runs while the caller waits for it: a display lost in it
// ends the program with the caller held.
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

#include "platform/gfx/detail.h"

namespace tol::gfx::detail {
namespace {

// What a draw or a clear reads of its device.
struct DeviceState {
    std::shared_ptr<Core> core;
    SurfacePtr target;
    Viewport viewport;
    uint32_t renderStates[kRenderStateCount] = {};
    uint32_t stageStates[kMaxTextureStages][kTextureStageStateCount] = {};
    SurfacePtr textures[kMaxTextureStages];
    uint64_t stateSerial = 0;
};

struct Command {
    enum Kind : uint8_t { kDraw, kClear, kCall } kind = kCall;
    uint64_t seq = 0;
    const DeviceData* device = nullptr;  // the caller's device: its copy on the thread goes by it
    std::unique_ptr<DeviceState> state;  // set when the device's states changed
    PrimitiveType type = PT_TRIANGLELIST;
    uint32_t fvf = 0, vertexCount = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    std::vector<Rect> rects;
    uint32_t flags = 0, color = 0, stencil = 0;
    float z = 0;
    std::function<void()> call;
};

struct DrawQueue {
    Backend* inner = nullptr;
    std::mutex mutex;
    std::condition_variable wake;      // the thread: a command came, or a caller waits
    std::condition_variable finished;  // callers: a command is done
    std::deque<Command> commands;
    std::atomic<uint64_t> queued{0}, done{0};
    bool sleeping = false, stop = false, held = false;
    int waiters = 0;
    uint64_t wakeAt = UINT64_MAX;  // the first command a caller waits for
    std::thread thread;
    // Drawing thread only: its copy of each device.
    std::unordered_map<const DeviceData*, std::unique_ptr<DeviceData>> devices;
    // Caller only: the state serial each device's last queued call carried.
    std::unordered_map<const DeviceData*, uint64_t> sent;
    uint64_t presented = 0;  // the presentation not yet followed by a draw
    uint32_t idleTurns = 0;  // the caller found nothing to do, since that presentation
};

DrawQueue* Queue(const Core& core) { return static_cast<DrawQueue*>(core.drawQueue.load(std::memory_order_acquire)); }

bool OnQueueThread(const DrawQueue& q) { return std::this_thread::get_id() == q.thread.get_id(); }

// Draws wake a sleeping thread this many at a time: one wake a draw costs both
// threads a system call each (thousands a crowded frame). Any other call, and any
// caller that waits, wakes it at once; fewer draws wait at most a millisecond.
constexpr size_t kWakeEvery = 32;

uint64_t Push(DrawQueue& q, Command&& c) {
    std::lock_guard<std::mutex> lock(q.mutex);
    c.seq = q.queued.load(std::memory_order_relaxed) + 1;
    q.queued.store(c.seq, std::memory_order_release);
    const uint64_t seq = c.seq;
    const bool now = c.kind == Command::kCall;
    q.commands.push_back(std::move(c));
    if (q.sleeping && (now || q.commands.size() >= kWakeEvery)) q.wake.notify_one();
    return seq;
}

void WaitFor(DrawQueue& q, uint64_t seq) {
    if (q.done.load(std::memory_order_acquire) >= seq) return;
    std::unique_lock<std::mutex> lock(q.mutex);
    ++q.waiters;
    q.held = false;
    q.wake.notify_one();
    // Woken once, when the command waited for is done, not at every one before it.
    while (q.done.load(std::memory_order_relaxed) < seq) {
        q.wakeAt = std::min(q.wakeAt, seq);
        q.finished.wait(lock);
    }
    --q.waiters;
}

// Runs fn on the drawing thread after everything queued before it, and waits for it.
void Sync(DrawQueue& q, std::function<void()> fn) {
    Command c;
    c.kind = Command::kCall;
    c.call = std::move(fn);
    WaitFor(q, Push(q, std::move(c)));
}

void Drain(DrawQueue& q) { WaitFor(q, q.queued.load(std::memory_order_acquire)); }

DeviceData& DeviceCopy(DrawQueue& q, const Command& c) {
    auto& copy = q.devices[c.device];
    if (!copy) copy = std::make_unique<DeviceData>();
    if (const DeviceState* s = c.state.get()) {
        DeviceData& d = *copy;
        d.core = s->core;
        d.target = s->target;
        d.viewport = s->viewport;
        std::memcpy(d.renderStates, s->renderStates, sizeof d.renderStates);
        std::memcpy(d.stageStates, s->stageStates, sizeof d.stageStates);
        for (uint32_t i = 0; i < kMaxTextureStages; ++i) d.textures[i] = s->textures[i];
        d.stateSerial = s->stateSerial;
    }
    return *copy;
}

void Run(DrawQueue& q, Command& c) {
    switch (c.kind) {
    case Command::kDraw: {
        DeviceData& d = DeviceCopy(q, c);
        q.inner->Draw(d, c.type, c.fvf, c.vertices.data(), c.vertexCount,
                      c.indices.empty() ? nullptr : c.indices.data(), static_cast<uint32_t>(c.indices.size()));
        break;
    }
    case Command::kClear: {
        DeviceData& d = DeviceCopy(q, c);
        q.inner->Clear(d, c.rects, c.flags, c.color, c.z, c.stencil);
        break;
    }
    case Command::kCall: c.call(); break;
    }
}

void Loop(DrawQueue* qp) {
    pthread_setname_np(pthread_self(), "gl-draw");
    DrawQueue& q = *qp;
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
        if (q.commands.empty() || (q.held && q.waiters == 0)) {
            if (q.stop && q.commands.empty()) break;
            // Draws pushed since wake it in runs (kWakeEvery), or within a millisecond.
            q.sleeping = true;
            q.wake.wait_for(lock, std::chrono::milliseconds(1));
            q.sleeping = false;
            continue;
        }
        Command c = std::move(q.commands.front());
        q.commands.pop_front();
        lock.unlock();
        Run(q, c);
        const uint64_t seq = c.seq;
        c = Command{};  // what it held (surfaces among them) goes here, on this thread
        lock.lock();
        q.done.store(seq, std::memory_order_release);
        if (seq >= q.wakeAt) {
            q.wakeAt = UINT64_MAX;
            q.finished.notify_all();
        }
    }
}

// The queues of the open displays, for ThreadWaits (which names none).
std::mutex g_queuesMutex;
std::vector<std::pair<Core*, DrawQueue*>> g_queues;

class ThreadedBackend final : public Backend {
public:
    explicit ThreadedBackend(Backend& inner) : m_inner(inner) {}
    const char* Name() const override { return m_inner.Name(); }
    void Log(const char* op, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const void* data, size_t size) override {
        m_inner.Log(op, a, b, c, d, data, size);
    }
    Result Injected(const char* op) override { return m_inner.Injected(op); }

    // ---- Display ----------------------------------------------------------------

    Result Open(Core& core, void* window) override {
        auto* q = new DrawQueue();
        q->inner = &m_inner;
        q->thread = std::thread(Loop, q);
        core.gpuThread = q->thread.get_id();
        Result r = Result::Failed;
        Sync(*q, [&] { r = m_inner.Open(core, window); });
        if (r != Result::Ok) {
            Stop(q);
            core.gpuThread = std::thread::id();
            return r;
        }
        core.drawQueue.store(q, std::memory_order_release);
        std::lock_guard<std::mutex> lock(g_queuesMutex);
        g_queues.emplace_back(&core, q);
        return r;
    }

    void Close(Core& core) override {
        DrawQueue* q = Queue(core);
        if (!q) return m_inner.Close(core);
        {
            std::lock_guard<std::mutex> lock(g_queuesMutex);
            std::erase(g_queues, std::make_pair(&core, q));
        }
        Sync(*q, [&] {
            q->devices.clear();
            m_inner.Close(core);
        });
        core.drawQueue.store(nullptr, std::memory_order_release);
        Stop(q);
        core.gpuThread = std::thread::id();
    }

    DisplayMode DesktopMode(Core& core) override { return m_inner.DesktopMode(core); }
    PixelFormat DesktopFormat(Core& core) override { return m_inner.DesktopFormat(core); }

    // The window is the caller's: changed there once the queue has shown its picture.
    Result SetDisplayMode(Core& core, const DisplayMode& mode) override {
        Settle(core);
        return m_inner.SetDisplayMode(core, mode);
    }
    void RestoreDisplayMode(Core& core) override {
        Settle(core);
        m_inner.RestoreDisplayMode(core);
    }
    Rect ClientRect(Core& core) override { return m_inner.ClientRect(core); }
    void PopupMaximized(void* window) override { m_inner.PopupMaximized(window); }
    DisplayCaps GetDisplayCaps(Core& core) override { return m_inner.GetDisplayCaps(core); }
    DeviceCaps GetDeviceCaps(Core& core, const Guid& device) override { return m_inner.GetDeviceCaps(core, device); }
    std::string RendererName(Core& core) override {
        std::string name;
        OnThread(core, [&] { name = m_inner.RendererName(core); });
        return name;
    }
    std::vector<PixelFormat> ZBufferFormats(Core& core) override { return m_inner.ZBufferFormats(core); }
    std::vector<PixelFormat> TextureFormats(Core& core) override { return m_inner.TextureFormats(core); }

    // ---- Surfaces ----------------------------------------------------------------

    // Every call queued before has run when the GL objects go, and nothing queued
    // after can name a surface that is being destroyed.
    void SurfaceDestroyed(SurfaceData& s) override {
        OnThread(*s.core, [&] { m_inner.SurfaceDestroyed(s); });
    }

    void BeforeChange(SurfaceData& s) override {
        DrawQueue* q = Queue(*s.core);
        if (!q || OnQueueThread(*q)) return;
        // A render target is drawn by every call on it: the whole queue is waited for.
        WaitFor(*q, s.renderTarget ? q->queued.load(std::memory_order_acquire)
                                   : s.root->queuedUse.load(std::memory_order_acquire));
    }

    void Quiesce(Core& core) override {
        if (DrawQueue* q = Queue(core); q && !OnQueueThread(*q)) Drain(*q);
    }

    void BeforeCpuAccess(SurfaceData& s) override {
        if (!s.renderTarget) return;
        OnThread(*s.core, [&] { m_inner.BeforeCpuAccess(s); });
    }

    bool GpuBlt(SurfaceData& dst, const Rect& dr, SurfaceData& src, const Rect& sr, bool keySrc) override {
        bool drawn = false;
        OnThread(*dst.core, [&] { drawn = m_inner.GpuBlt(dst, dr, src, sr, keySrc); });
        return drawn;
    }

    Result Present(Core& core, SurfaceData& src, const Rect& sr, bool vsync) override {
        DrawQueue* q = Queue(core);
        if (!q || OnQueueThread(*q)) return m_inner.Present(core, src, sr, vsync);
        if (core.keepPresented) {
            // The copy of what the window shows is the caller's when this returns.
            Result r = Result::Failed;
            Sync(*q, [&, sr, vsync] { r = m_inner.Present(core, src, sr, vsync); });
            q->presented = q->queued.load(std::memory_order_relaxed);
            q->idleTurns = 0;
            return r;
        }
        Command c;
        c.call = [this, &core, &src, sr, vsync] { m_inner.Present(core, src, sr, vsync); };
        const uint64_t seq = Push(*q, std::move(c));
        // A picture kept on the CPU is read when the presentation runs.
        if (!src.renderTarget) src.root->queuedUse.store(seq, std::memory_order_release);
        // A frame presented with none drawn since the last one shows that one first.
        if (std::exchange(q->presented, seq)) WaitFor(*q, seq);
        q->idleTurns = 0;
        return Result::Ok;
    }

    void DepthAttached(SurfaceData& target) override {
        OnThread(*target.core, [&] { m_inner.DepthAttached(target); });
    }

    // The drawing thread shows a picture as soon as it has nothing to draw; the caller
    // goes on once it is shown where it would have shown it itself: before it blocks,
    // or when it finds nothing to do a second time since the presentation.
    void ThreadWaits(bool blocking) override {
        m_inner.ThreadWaits(blocking);
        std::vector<DrawQueue*> mine;
        {
            std::lock_guard<std::mutex> lock(g_queuesMutex);
            for (auto& [core, q] : g_queues)
                if (core->drawThread == std::this_thread::get_id()) mine.push_back(q);
        }
        for (DrawQueue* q : mine) {
            if (!q->presented || (!blocking && ++q->idleTurns < 2)) continue;
            q->presented = 0;
            Sync(*q, [this] { m_inner.ThreadWaits(true); });
        }
    }

    void EvictTextures(Core& core) override {
        OnThread(core, [&] { m_inner.EvictTextures(core); });
    }

    // ---- Device ------------------------------------------------------------------

    void DeviceDestroyed(DeviceData& d) override {
        DrawQueue* q = Queue(*d.core);
        if (!q || OnQueueThread(*q)) return m_inner.DeviceDestroyed(d);
        q->sent.erase(&d);
        Sync(*q, [&] {
            auto it = q->devices.find(&d);
            if (it == q->devices.end()) return m_inner.DeviceDestroyed(d);
            m_inner.DeviceDestroyed(*it->second);
            q->devices.erase(it);
        });
    }

    Result Clear(DeviceData& d, const std::vector<Rect>& rects, uint32_t flags, uint32_t color, float z,
                 uint32_t stencil) override {
        DrawQueue* q = Queue(*d.core);
        if (!q || OnQueueThread(*q)) return m_inner.Clear(d, rects, flags, color, z, stencil);
        Command c;
        c.kind = Command::kClear;
        Stamp(*q, d, c);
        c.rects = rects;
        c.flags = flags;
        c.color = color;
        c.z = z;
        c.stencil = stencil;
        Push(*q, std::move(c));
        return Result::Ok;
    }

    Result Draw(DeviceData& d, PrimitiveType type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                const uint16_t* indices, uint32_t indexCount) override {
        DrawQueue* q = Queue(*d.core);
        if (!q || OnQueueThread(*q)) return m_inner.Draw(d, type, fvf, vertices, vertexCount, indices, indexCount);
        Command c;
        c.kind = Command::kDraw;
        Stamp(*q, d, c);
        c.type = type;
        c.fvf = fvf;
        c.vertexCount = vertexCount;
        const auto* bytes = static_cast<const uint8_t*>(vertices);
        c.vertices.assign(bytes, bytes + static_cast<size_t>(VertexStride(fvf)) * vertexCount);
        if (indices) c.indices.assign(indices, indices + indexCount);
        const uint64_t seq = Push(*q, std::move(c));
        // The draw uploads what its textures hold now: a write to one waits for it.
        for (uint32_t i = 0; i < 2; ++i)
            if (d.textures[i]) d.textures[i]->Data().root->queuedUse.store(seq, std::memory_order_release);
        // The first draw after a presentation shows the presented picture: the caller
        // goes on once it is shown, as when it draws itself, so at most the frame it
        // makes waits in the queue.
        if (std::exchange(q->presented, 0)) WaitFor(*q, seq);
        return Result::Ok;
    }

private:
    // Runs fn where GL lives: at once on the drawing thread or without one, else
    // queued after every call before it and waited for.
    template <class F>
    void OnThread(Core& core, F&& fn) {
        DrawQueue* q = Queue(core);
        if (!q || OnQueueThread(*q)) return fn();
        Sync(*q, std::forward<F>(fn));
    }

    // Every queued call is done and the picture presented last is shown.
    void Settle(Core& core) {
        OnThread(core, [this] { m_inner.ThreadWaits(true); });
    }

    // The device's states go with the call when they changed since its last one.
    static void Stamp(DrawQueue& q, const DeviceData& d, Command& c) {
        c.device = &d;
        auto [it, fresh] = q.sent.try_emplace(&d, d.stateSerial);
        if (!fresh && it->second == d.stateSerial) return;
        it->second = d.stateSerial;
        auto s = std::make_unique<DeviceState>();
        s->core = d.core;
        s->target = d.target;
        s->viewport = d.viewport;
        std::memcpy(s->renderStates, d.renderStates, sizeof s->renderStates);
        std::memcpy(s->stageStates, d.stageStates, sizeof s->stageStates);
        for (uint32_t i = 0; i < kMaxTextureStages; ++i) s->textures[i] = d.textures[i];
        s->stateSerial = d.stateSerial;
        c.state = std::move(s);
    }

    static void Stop(DrawQueue* q) {
        {
            std::lock_guard<std::mutex> lock(q->mutex);
            q->stop = true;
            q->held = false;
            q->wake.notify_one();
        }
        q->thread.join();
        delete q;
    }

    Backend& m_inner;
};

}  // namespace

Backend& ThreadedGlBackendImpl() {
    static ThreadedBackend backend(GlBackendImpl());
    return backend;
}

void HoldDrawThread(Core& core) {
    DrawQueue* q = Queue(core);
    if (!q) return;
    std::lock_guard<std::mutex> lock(q->mutex);
    q->held = true;
}

}  // namespace tol::gfx::detail
