// What the tests of the model definition, layer priority, effect animation and ground
// attribute readers share: a file written into the type's folder and fetched by its
// name, and a table of damaged files that must not load.
#pragma once

#include "sprite_fixture.h"
#include "app/file/res_mgr.h"
#include "render/tex_mgr.h"

#include <string>
#include <vector>

namespace tol::test {

// Textures come from the texture manager; a test's are dropped at its end, so the next
// test starts with none.
struct ManagerTextures {
    ~ManagerTextures() {
        GetResMgr()->UnloadAll();  // the resources unlock theirs first
        g_texMgr.DestroyAllTextures();
    }
};

template <typename T>
class FormatTest : public SpriteTest {
protected:
    // folder as under the game folder ("data/imf/"), extension without its dot.
    FormatTest(std::string folder, std::string extension)
        : m_folder(std::move(folder)), m_extension(std::move(extension)) {}

    T* LoadBytes(const std::vector<uint8_t>& bytes, const std::string& name = "x") {
        game.write(m_folder + name + "." + m_extension, bytes);
        return Get<T>(name + "." + m_extension);
    }
    T* LoadText(const std::string& text, const std::string& name = "x") {
        return LoadBytes(std::vector<uint8_t>(text.begin(), text.end()), name);
    }
    std::string ResourceError(const std::string& name = "x") const {
        return "Error: ResourceError : Can't find file " + name + "." + m_extension + "\n";
    }

    struct DamagedCase {
        const char* what;
        std::vector<uint8_t> file;
        bool loads;
        std::string box = {};  // the reader's own, if any
    };
    // Each case loads or not as it says. One that does not shows its reader's box once
    // (its alias is the same path, not read again) and then the resource manager's, and
    // read directly it leaves an object that empty accepts.
    template <typename Empty>
    void ExpectRefusals(const std::vector<DamagedCase>& cases, Empty empty) {
        for (const DamagedCase& c : cases) {
            SCOPED_TRACE(c.what);
            boxes.clear();
            EXPECT_EQ(LoadBytes(c.file) != nullptr, c.loads);
            std::vector<std::string> expected;
            if (!c.box.empty()) expected = {c.box};
            if (!c.loads) expected.push_back(ResourceError());
            EXPECT_EQ(boxes, expected);
            GetResMgr()->UnloadAll();
            T direct;
            EXPECT_EQ(direct.Read(c.file.data(), c.file.size()), c.loads);
            if (!c.loads) {
                EXPECT_TRUE(empty(direct)) << "a refused file leaves nothing";
            }
        }
    }

private:
    std::string m_folder;
    std::string m_extension;
};

}  // namespace tol::test
