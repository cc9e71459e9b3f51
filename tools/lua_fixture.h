// Compiled Lua chunks (".lub") for tests, made by the system's luac5.1 from a source.
#pragma once

#include <optional>
#include <string>

namespace tol::tools {

// The luac5.1 program, or empty when it is not installed.
std::string FindLuac();

// Compiles a Lua source to a chunk; nullopt (with a reason in error) when luac5.1 is
// missing or refuses the source.
std::optional<std::string> CompileLua(const std::string& source, std::string* error = nullptr);

}  // namespace tol::tools
