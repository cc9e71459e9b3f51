/*
 * Writes small act and sprite files into a test game folder, loads them through the resource
 * manager, and checks the parsed motions, clips, delays and event names. The fixture's helpers
 * build an in-memory act, serialise it with WriteAct and fetch it back as CActRes. Clip offsets
 * are worked out while the act loads, from the sprite of the same base name, so a test that
 * depends on image sizes writes the sprite first. Error messages gather in boxes, which several
 * tests compare in full, so an unexpected extra message fails them too.
 */
#include "resource/act_res.h"

#include "resource/spr_res.h"
#include "sprite_fixture.h"
#include "tools/sprite_writer.h"

#include <cmath>
#include <limits>

namespace {

using tol::tools::ActAction;
using tol::tools::ActClip;
using tol::tools::ActFile;
using tol::tools::ActMotion;
using tol::tools::WriteAct;

class ActTest : public tol::test::SpriteTest {
protected:
    // "x.spr": a 7 x 8 palette image and a 5 x 6 32-bit image, index 0 of each kind.
    void WriteSprite(const std::string& name = "x") {
        // The pixel counts must match the sizes: 56 is 7 * 8 and 30 is 5 * 6. The odd widths make
        // rounding visible, since half of 7 counts as 4 in the offsets expected below.
        tol::tools::SprFile spr{
            0x201, {{7, 8, std::vector<uint8_t>(56, 1), {}}}, {{5, 6, std::vector<uint32_t>(30, 0xFF000000)}}, {}};
        game.write("data/sprite/" + name + ".spr", tol::tools::WriteSpr(spr));
    }

    // Writes the file before asking for it by name. A test that loads a changed file or sprite
    // under the same name calls UnloadAll in between, so that the next call parses again.
    CActRes* Load(const ActFile& act, const std::string& name = "x") {
        game.write("data/sprite/" + name + ".act", WriteAct(act));
        return Get<CActRes>(name + ".act");
    }

    // An index of -1 makes a clip without an image. Its offset stays as stored and no sprite is
    // needed, so tests about other things use it to keep sprite errors out of boxes.
    static ActClip Clip(int32_t x, int32_t y, int32_t index = 0, float zoomx = 1, float zoomy = 1) {
        ActClip c;
        c.clip.x = x;
        c.clip.y = y;
        c.clip.sprIndex = index;
        c.clip.zoomx = zoomx;
        c.clip.zoomy = zoomy;
        return c;
    }

    // The delay of 2.5 differs from the 4.0 that the loader falls back to, so a check can tell a
    // stored delay from the default.
    static ActFile OneMotion(uint16_t version, std::vector<ActClip> clips) {
        ActMotion motion;
        motion.clips = std::move(clips);
        return ActFile{version, {{{motion}, 2.5f, {}}}, {}, {}};
    }
};

TEST_F(ActTest, EachVersionReadsItsLayout) {
    // An adjusted offset is the stored one minus half the image size, rounded up. For x, width 7
    // gives 10 - 4 = 6 and width 9 gives 10 - 5 = 5; for y, height 8 gives 20 - 4 = 16.
    struct Case {
        uint16_t version;
        int32_t x, y;
        int32_t eventId;
        size_t attachPoints, events;
        float delay;
    } cases[] = {
        {0x101, 10, 20, -1, 0, 0, 4.0f},                                 // offsets as stored
        {0x200, 6, 16, -1, 0, 0, 4.0f},                                  // the stored event id is not used
        {0x201, 6, 16, 3, 0, 1, 4.0f},   {0x204, 6, 16, 3, 1, 1, 2.5f},  // offsets from the sprite's 7 x 8 image
        {0x205, 5, 16, 3, 1, 1, 2.5f},                                   // offsets from the 9 x 8 the clip stores
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ActClip clip = Clip(10, 20);
        clip.clip.r = 1, clip.clip.g = 2, clip.clip.b = 3, clip.clip.a = 4;
        clip.clip.angle = 90;
        clip.clip.flags = 1;
        // Differs from the sprite's width of 7 on purpose: x then shows which width was used, 6
        // for the sprite's and 5 for the clip's own.
        clip.width = 9;
        clip.height = 8;
        ActFile file = OneMotion(c.version, {clip, Clip(10, 20, -1)});
        ActMotion& motion = file.actions[0].motions[0];
        motion.eventId = 3;
        motion.attach = {{11, 12, 13}};
        motion.range1[0] = -5;
        motion.range2[3] = 7;
        file.events = {"attack.wav"};
        // A name per version gives each pass its own act and sprite, so this loop needs no
        // UnloadAll.
        const std::string name = "v" + std::to_string(c.version);
        WriteSprite(name);
        CActRes* act = Load(file, name);
        ASSERT_TRUE(act);
        const CMotion* m = act->GetMotion(0, 0);
        ASSERT_EQ(m->sprClips.size(), 2u);
        const CSprClip& read = m->GetClip(0);
        EXPECT_EQ(read.x, c.x);
        EXPECT_EQ(read.y, c.y);
        EXPECT_EQ(read.flags, 1);
        EXPECT_EQ(m->GetClip(1).x, 10) << "a clip without an image keeps its offset";
        EXPECT_EQ(m->GetClip(1).y, 20);
        // Colour and angle come from the file from 0x200 on; 0x101 gets opaque white and no
        // rotation, whatever the clip was given.
        const bool old = c.version < 0x200;
        EXPECT_EQ(read.r, old ? 255 : 1);
        EXPECT_EQ(read.a, old ? 255 : 4);
        EXPECT_EQ(read.angle, old ? 0 : 90);
        EXPECT_EQ(read.zoomx, 1.0f);
        EXPECT_EQ(m->eventId, c.eventId);
        EXPECT_EQ(m->range1[0], -5);
        EXPECT_EQ(m->range2[3], 7);
        ASSERT_EQ(m->attachInfo.size(), c.attachPoints);
        EXPECT_EQ(m->numAttachPoints, static_cast<int32_t>(c.attachPoints));
        if (c.attachPoints) {
            EXPECT_EQ(m->attachInfo[0].x, 11);
            EXPECT_EQ(m->attachInfo[0].y, 12);
            EXPECT_EQ(m->attachInfo[0].attr, 13);
        }
        EXPECT_EQ(act->m_events.size(), c.events);
        EXPECT_STREQ(act->GetEventName(0), c.events ? "attack.wav" : "");
        EXPECT_EQ(act->GetDelay(0), c.delay);
        EXPECT_EQ(act->m_numMaxClipPerMotion, 2);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ActTest, Version101ClipTakesDefaults) {
    // Zooms of 5 and 6 are far from the default, so reading back 1 proves that they were not taken
    // over.
    CActRes* act = Load(OneMotion(0x101, {Clip(3, 4, 2, 5.0f, 6.0f)}));
    ASSERT_TRUE(act);
    const CSprClip& clip = act->GetMotion(0, 0)->GetClip(0);
    EXPECT_EQ(clip.sprIndex, 2);
    EXPECT_EQ(clip.zoomx, 1.0f);
    EXPECT_EQ(clip.zoomy, 1.0f);
    EXPECT_EQ(clip.clipType, 0);
    EXPECT_EQ(clip.r + clip.g + clip.b + clip.a, 4 * 255);
    EXPECT_EQ(act->GetMotion(0, 0)->eventId, -1);
    EXPECT_EQ(act->GetDelay(0), 4.0f);
}

// Offsets are measured on the image as it was before halving: a 7 x 8 image stored as
// 3 x 4 counts as 6 x 8.
TEST_F(ActTest, HalvedImagesUseTheirDoubledSize) {
    // Mode 0 yields the halved image: width 6 gives 10 - 3 = 7. Modes 1 and 2 use the full width
    // of 7, giving 10 - 4 = 6. The height is 8 either way, so y does not change.
    struct Case {
        int mode;
        int32_t x, y;
    } cases[] = {{0, 7, 16}, {1, 6, 16}, {2, 6, 16}};
    WriteSprite();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Must come before Load, which brings in the sprite whose size depends on the mode.
        SetSpriteMode(c.mode);
        CActRes* act = Load(OneMotion(0x204, {Clip(10, 20)}));
        ASSERT_TRUE(act);
        EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).x, c.x);
        EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).y, c.y);
        // Drops the act and its sprite so the next mode starts from the files again. The act
        // pointer must not be used after this.
        GetResMgr()->UnloadAll();
    }
}

TEST_F(ActTest, OffsetsFollowScaleKindAndIndex) {
    WriteSprite();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With a scale the offset is (offset - half * scale) / scale. Scale 2 gives (10 - 4 * 2) / 2 =
    // 1 and (20 - 8) / 2 = 6. In the truncation case (1 - 8) / 2 = -3.5 becomes -3, where rounding
    // down would give -4. Results too large for int32 stop at its limits.
    struct Case {
        const char* what;
        ActClip clip;
        int32_t x, y;
    } cases[] = {
        {"scale 2", Clip(10, 20, 0, 2, 2), 1, 6},
        {"truncated toward zero", Clip(1, 20, 0, 2, 1), -3, 16},
        {"scale 0 counts as 1", Clip(10, 20, 0, 0, 0), 6, 16},
        {"no number counts as 1", Clip(10, 20, 0, nan, nan), 6, 16},
        {"beyond int32", Clip(10, -20, 0, 1e-30f, 1e-30f), std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::min()},
        {"image index past the sprite", Clip(10, 20, 1), 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CActRes* act = Load(OneMotion(0x204, {c.clip}));
        ASSERT_TRUE(act);
        EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).x, c.x);
        EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).y, c.y);
        GetResMgr()->UnloadAll();
    }
    ActClip argb = Clip(10, 20);
    // Index 0 exists in both kinds, so the clip type alone picks the image: 10 - 3 = 7 and 20 - 3
    // = 17.
    argb.clip.clipType = SPR_32BIT;  // the 5 x 6 image
    CActRes* act = Load(OneMotion(0x204, {argb}));
    ASSERT_TRUE(act);
    EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).x, 7);
    EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).y, 17);
    EXPECT_TRUE(act->GetMotion(0, 0)->GetClip(0).zoomx == 1.0f);

    GetResMgr()->UnloadAll();
    ActClip scaled = Clip(10, 20, 0, 0.5f, 0.5f);
    scaled.width = 7;
    scaled.height = 8;
    act = Load(OneMotion(0x205, {scaled}));
    ASSERT_TRUE(act);
    EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).x, 16);  // (10 - 4 * 0.5) / 0.5
    EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).y, 36);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ActTest, WithoutItsSpriteTheOffsetsStay) {
    // Two clips refer to the absent sprite, so asking per clip would double the messages expected
    // below.
    CActRes* act = Load(OneMotion(0x204, {Clip(10, 20), Clip(1, 2)}), "lonely");
    ASSERT_TRUE(act);
    EXPECT_EQ(act->GetMotion(0, 0)->GetClip(0).x, 10);
    EXPECT_EQ(act->GetMotion(0, 0)->GetClip(1).y, 2);
    // The sprite is asked for once, not once per clip.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Spr :: Cannot find File : sprite\\lonely.spr",
                                               "Error: ResourceError : Can't find file sprite\\lonely.spr\n"}));
}

TEST_F(ActTest, AMotionHoldsAtMost1000Clips) {
    ActMotion big;
    big.clips.assign(1001, Clip(1, 1, -1));
    // Marks the last clip that is kept, index 999; the one at index 1000 is dropped.
    big.clips[999] = Clip(999, 0, -1);
    ActMotion next;
    next.clips = {Clip(42, 43, -1)};
    CActRes* act = Load(ActFile{0x101, {{{big, next}, 4, {}}}, {}, {}});
    ASSERT_TRUE(act);
    const CMotion* m = act->GetMotion(0, 0);
    EXPECT_EQ(m->sprClips.size(), 1000u);
    // numClips and the per-motion maximum hold the count from the file, not the number kept, so
    // numClips is no bound for indexing sprClips.
    EXPECT_EQ(m->numClips, 1001);
    EXPECT_EQ(m->GetClip(999).x, 999);
    EXPECT_EQ(act->m_numMaxClipPerMotion, 1001);
    EXPECT_EQ(act->GetMotion(0, 1)->GetClip(0).x, 42) << "the clips past 1000 are read past";
}

TEST_F(ActTest, LookupsOutOfRange) {
    ActFile file = OneMotion(0x205, {Clip(1, 2, -1)});
    file.actions.push_back(ActAction{{}, 3.0f, {}});
    CActRes* act = Load(file);
    ASSERT_TRUE(act);
    EXPECT_EQ(act->GetActionCount(), 2);
    EXPECT_EQ(act->GetMotionCount(0), 1);
    EXPECT_EQ(act->GetMotionCount(1), 1) << "an action without motions";
    EXPECT_EQ(act->GetMotionCount(9), 1);
    EXPECT_EQ(act->GetDelay(1), 3.0f);
    EXPECT_EQ(act->GetDelay(2), 4.0f);
    EXPECT_EQ(act->GetDelay(-1), 4.0f);
    EXPECT_TRUE(act->GetAction(5).empty());
    const CMotion* empty = act->GetMotion(1, 0);
    EXPECT_TRUE(empty->sprClips.empty());
    EXPECT_TRUE(empty->attachInfo.empty());
    // Failed motion lookups return one shared empty motion rather than null, so the pointers
    // compare equal.
    EXPECT_EQ(act->GetMotion(0, 1), empty);
    const CSprClip& clip = act->GetMotion(0, 0)->GetClip(1);
    EXPECT_EQ(clip.sprIndex, 0);
    EXPECT_EQ(clip.zoomy, 1.0f);
    EXPECT_EQ(clip.a, 255);
    EXPECT_STREQ(act->GetEventName(0), "");

    // Reset keeps the delays; a new action count keeps those that stay.
    act->SetActionCount(3);
    EXPECT_EQ(act->GetActionCount(), 3);
    EXPECT_EQ(act->GetDelay(0), 2.5f);
    EXPECT_EQ(act->GetDelay(2), 4.0f);

    // A null sprite makes the call report an error and empty the whole act, which is why it comes
    // last.
    act->AdjustClipOffset(nullptr, 7, 8, 0, 0);
    EXPECT_EQ(act->GetActionCount(), 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Error While Load Act"}));
}

TEST_F(ActTest, BadFilesFailCleanly) {
    // Starts each case from the same valid file, applies one change and serialises it. The attach
    // point and event name give every section some content to damage.
    auto with = [this](auto change) {
        ActFile file = OneMotion(0x205, {Clip(1, 2, -1)});
        file.actions[0].motions[0].attach = {{1, 2, 3}};
        file.events = {"a.wav"};
        change(file);
        return WriteAct(file);
    };
    // Takes bytes off the end, so cutting good.size() - 15 leaves exactly the first 15 bytes.
    auto cut = [](std::vector<uint8_t> bytes, size_t n) {
        bytes.resize(bytes.size() - n);
        return bytes;
    };
    const std::vector<uint8_t> good = with([](ActFile&) {});
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[1] = 'X';
    // The second message contains the name passed to ExpectRefused below; change both together.
    const std::vector<std::string> illegal = {"Error: Illegal file format", "Error: sprite\\bad.act"};
    // The declared counts override what the writer stores without adding data, so the count and
    // the content disagree. A count of 3 with one clip written runs into the bytes that follow it,
    // while 0x7FFFFFFF times any clip size above one byte no longer fits in int32. An unknown
    // version has its own single message.
    const std::vector<RefusedCase> cases = {
        {"wrong magic", wrongMagic, illegal},
        {"version 0x206",
         with([](ActFile& f) { f.version = 0x206; }),
         {"Error: Unsupported Version. Content may be corrupted"}},
        {"shorter than the header", cut(good, good.size() - 15), illegal},
        {"actions past the end", cut(good, good.size() - 16), illegal},
        {"motions beyond the file", with([](ActFile& f) { f.actions[0].declaredMotions = 1000000; }), illegal},
        {"negative motions", with([](ActFile& f) { f.actions[0].declaredMotions = -1; }), illegal},
        {"clips beyond the file", with([](ActFile& f) { f.actions[0].motions[0].declaredClips = 0x7FFFFFFF; }),
         illegal},
        {"a clip too many", with([](ActFile& f) { f.actions[0].motions[0].declaredClips = 3; }), illegal},
        {"attach points beyond the file", with([](ActFile& f) { f.actions[0].motions[0].declaredAttach = 1 << 28; }),
         illegal},
        {"events beyond the file", with([](ActFile& f) { f.declaredEvents = 1000; }), illegal},
        {"negative events", with([](ActFile& f) { f.declaredEvents = -5; }), illegal},
        {"delays cut short", cut(good, 2), illegal},
        {"event names cut short", cut(good, 30), illegal},
    };
    ExpectRefused("bad.act", cases, good, "Error: Cannot find File : sprite\\missing.act");
}

}  // namespace
