// What the model and animated model tests share: files fetched from the "model\"
// folder with small bitmaps of the texture names written beside them, and vector
// comparison with a tolerance.
#pragma once

#include "format_fixture.h"
#include "render/math/math3d.h"
#include "tools/bitmap_writer.h"

#include <cmath>
#include <string>
#include <vector>

namespace tol::test {

inline bool Near(const vector3d& a, const vector3d& b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

inline std::string Str(const vector3d& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

template <typename T>
class ModelTest : public FormatTest<T> {
protected:
    ModelTest(const std::string& extension, const std::vector<std::string>& textures)
        : FormatTest<T>("data/model/", extension) {
        for (size_t i = 0; i < textures.size(); ++i) {
            const tools::ArgbImage image{2, 2, std::vector<uint32_t>(4, 0xFF000000u | static_cast<uint32_t>(i * 40))};
            this->game.write("data/texture/" + textures[i], tools::WriteBmp24(image));
        }
    }

    ManagerTextures m_textures;
};

}  // namespace tol::test
