// What the palette, sprite and action tests share: a temporary game folder, recorded
// message boxes, the sprite-mode flags put back, and an empty resource cache after
// each test (the readers register with the one resource manager).
#pragma once

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tol::test {

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        g_spriteHalveX = 0;
        g_spriteHalveY = 0;
    }
    ~SpriteTest() override { GetResMgr()->UnloadAll(); }

    // SPRITEMODE as start-up applies it: 0 halves both ways, 1 halves height, 2 nothing.
    static void SetSpriteMode(int mode) {
        g_spriteHalveX = mode == 0;
        g_spriteHalveY = mode == 0 || mode == 1;
    }

    template <typename T>
    T* Get(const std::string& name) {
        return dynamic_cast<T*>(GetResMgr()->Get(name.c_str()));
    }

    struct RefusedCase {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> boxes;  // the reader's own
    };
    // Each case, as the sprite-folder file name, does not load: the reader's boxes
    // once (its alias is the same path, not loaded again), then the resource manager's.
    // The good file does load there, and a missing one shows missingBox first.
    void ExpectRefused(const std::string& name, const std::vector<RefusedCase>& cases, const std::vector<uint8_t>& good,
                       const std::string& missingBox) {
        for (const RefusedCase& c : cases) {
            SCOPED_TRACE(c.what);
            boxes.clear();
            game.write("data/sprite/" + name, c.bytes);
            EXPECT_EQ(GetResMgr()->Get(name.c_str()), nullptr);
            std::vector<std::string> expected = c.boxes;
            expected.push_back("Error: ResourceError : Can't find file " + name + "\n");
            EXPECT_EQ(boxes, expected);
            GetResMgr()->UnloadAll();
        }
        game.write("data/sprite/" + name, good);
        EXPECT_TRUE(GetResMgr()->Get(name.c_str())) << "the cases differ from a good file only where they say";
        boxes.clear();
        const std::string missing = "missing" + name.substr(name.rfind('.'));
        EXPECT_EQ(GetResMgr()->Get(missing.c_str()), nullptr);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.front(), missingBox);
    }

private:
    RestoreGuard m_restore{g_spriteHalveX, g_spriteHalveY};
    BoxRecorder m_recorder;

protected:
    GameFolder game;
    std::vector<std::string>& boxes = m_recorder.boxes;
};

}  // namespace tol::test
