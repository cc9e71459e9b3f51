// What the OpenGL backend tells of its own work.
#pragma once

#include <cstdint>

namespace tol::gfx::detail {

// The batches of draws the GL backend has handed to GL, from every display since the
// process started.
uint64_t GlBatchesDrawn();

}  // namespace tol::gfx::detail
