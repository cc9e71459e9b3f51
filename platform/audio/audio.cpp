/*
 * Routes the sound layer to one of two backends and remembers whether it is started.
 */
#include "platform/audio/audio.h"

#include <atomic>

#include "platform/audio/recording.h"

namespace tol::audio {

Backend& SdlBackendInstance();  // sdl_backend.cpp

namespace {

std::atomic<BackendKind> g_kind{BackendKind::Sdl};
std::atomic<bool> g_started{false};

}  // namespace

bool SelectBackend(BackendKind kind) {
    // Layer() picks the backend anew on each call, so a change while started would send Shutdown
    // to a backend that never had its Startup.
    if (g_started) return false;
    g_kind = kind;
    return true;
}

BackendKind SelectedBackend() { return g_kind; }

Backend& Layer() {
    if (g_kind == BackendKind::Recording) return Recording();
    return SdlBackendInstance();
}

bool Startup() {
    if (g_started) return true;
    if (!Layer().Startup()) return false;
    g_started = true;
    return true;
}

void Shutdown() {
    if (!g_started) return;
    Layer().Shutdown();
    g_started = false;
}

bool IsStarted() { return g_started; }

}  // namespace tol::audio
