// One row of a table test of packet builders: the row's label, the call that builds
// the packet and the bytes it is to give, written out.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace tol::test {

using Bytes = std::vector<uint8_t>;

struct BuilderCase {
    const char* name;
    std::function<Bytes()> build;
    Bytes want;
};
inline void PrintTo(const BuilderCase& c, std::ostream* out) { *out << c.name; }

}  // namespace tol::test
