/*
 * Routes Mouse() to one of two devices by a shared kind, which can change only while the device it
 * now names is not created.
 */
#include "platform/input/input.h"

#include "platform/input/synthetic.h"

namespace tol::input {

MouseDevice& SdlMouseInstance();  // sdl_mouse.cpp

namespace {
MouseBackendKind g_kind = MouseBackendKind::Sdl;
}

bool SelectMouseBackend(MouseBackendKind kind) {
    if (Mouse().IsCreated()) return false;
    g_kind = kind;
    return true;
}

MouseDevice& Mouse() {
    if (g_kind == MouseBackendKind::Synthetic) return Synthetic();
    return SdlMouseInstance();
}

}  // namespace tol::input
