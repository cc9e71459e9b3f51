/*
 * Exercises the resource cache: fetching by name and extension, aliases, purges by idle time, lock
 * counts, remembered failures and access from two threads. Small CRes types are registered as
 * prototypes; the manager clones one for a fetch and calls Load with the full path, and static
 * counters show how often that happened. GameFolder supplies the files, BoxRecorder collects the
 * message boxes and a fake clock drives the time stamps. The counters outlive a test, so the
 * fixture zeroes them, sets the clock and registers the types before each one.
 */
#include "app/file/res_mgr.h"

#include "app/file/file.h"
#include "game_folder.h"
#include "platform/os/clock.h"
#include "resource/res.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace {

using tol::test::BoxRecorder;
using tol::test::GameFolder;

// A resource that holds its file's text and counts what happens to it.
class CTextRes : public CRes {
public:
    // s_loadCalls counts attempts, s_loaded successes and s_resets dropped resources. CLoudRes
    // shares them, being derived from this class. They are atomic because loads may run on a
    // thread other than the test's.
    static inline std::atomic<int> s_loadCalls{0};
    static inline std::atomic<int> s_loaded{0};
    static inline std::atomic<int> s_resets{0};

    // A clone starts empty; the prototype's text is not carried over.
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CTextRes>(); }
    bool Load(const char* path) override {
        ++s_loadCalls;
        CFile f;
        // The attempt has been counted by now, so a missing file raises s_loadCalls but not
        // s_loaded.
        if (!f.Open(path, 0)) return false;
        text = tol::test::AsText(f.GetBuf(), f.GetLength());
        ++s_loaded;
        return true;
    }
    void Reset() override {
        ++s_resets;
        text.clear();
    }
    std::string text;
};

// A resource whose own load says when its file is missing, as the sprite readers do.
class CLoudRes : public CTextRes {
public:
    // Without this override the manager would clone a plain CTextRes, and the box raised in Load
    // below would never appear.
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CLoudRes>(); }
    bool Load(const char* path) override {
        if (CTextRes::Load(path)) return true;
        tol::os::MessageBox(true, std::string("Cannot find File : ") + path, "Error", tol::os::MB_OK);
        return false;
    }
};

// Its load waits for the test and fetches another resource through the manager.
class CSlowRes : public CRes {
public:
    // These are static because the manager makes the object through Clone and the test cannot
    // reach it before Load runs. The test owns what the pointers refer to and must set them before
    // fetching a .blk name.
    static inline CResMgr* s_mgr = nullptr;
    static inline std::promise<void>* s_entered = nullptr;
    static inline std::shared_future<void> s_release;
    static inline std::atomic<int> s_loads{0};

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CSlowRes>(); }
    bool Load(const char*) override {
        ++s_loads;
        // A promise can be set only once, so a second load in the same test would throw here.
        s_entered->set_value();
        s_release.wait();
        // Calls Get from inside a Get on the same thread, so the manager's lock has to allow being
        // taken again by the thread that holds it.
        inner = s_mgr->Get("inner.spr");
        return inner != nullptr;
    }
    CCachedRes* inner = nullptr;
};

class ResMgrTest : public ::testing::Test {
protected:
    ResMgrTest() {
        CTextRes::s_loadCalls = 0;
        CTextRes::s_loaded = 0;
        CTextRes::s_resets = 0;
        // The order of these calls fixes the type indexes: act is 0, spr is 1, and the tests rely
        // on that.
        mgr.RegisterType("act", "sprite\\", &textProto);
        mgr.RegisterType("spr", "sprite\\", &textProto);
        mgr.RegisterType("gat", "", &textProto);
        mgr.RegisterType("ebm", "..\\_tmpEmblem\\", &textProto);
        mgr.RegisterType("blk", "", &slowProto);
        mgr.RegisterType("pal", "palette\\", &loudProto);
        // Time stands still from here until a test advances it, so idle times are exact.
        tol::os::SetFakeClock(1000000);
    }
    ~ResMgrTest() override { tol::os::ClearFakeClock(); }

    // The cast is unchecked, so only resources of the text types may be passed. Null becomes a
    // readable string and fails the comparison instead of crashing.
    static std::string Text(CCachedRes* r) { return r ? static_cast<CTextRes*>(r)->text : "(null)"; }

    GameFolder game;
    BoxRecorder boxes;
    CTextRes textProto;
    CSlowRes slowProto;
    CLoudRes loudProto;
    // Declared last and so destroyed first, while the prototypes whose addresses it was given
    // still exist.
    CResMgr mgr;
};

TEST_F(ResMgrTest, NamesThatMeanOnePathGiveOneObject) {
    game.write("data/sprite/foo.spr", "foo");
    CCachedRes* a = mgr.Get("Sprite\\Foo.SPR");
    ASSERT_TRUE(a);
    EXPECT_EQ(Text(a), "foo");
    EXPECT_EQ(std::string(a->GetName()), "sprite\\foo.spr");
    // Get does not lock what it returns; a caller that wants to keep the resource through purges
    // has to call AddRef.
    EXPECT_EQ(a->GetLockCnt(), 0);
    EXPECT_EQ(a->GetTypeIndex(), 1);
    // The type's folder is put in front when the name lacks it, so foo.spr and sprite\foo.spr
    // become the same key.
    EXPECT_EQ(mgr.Get("foo.spr"), a);
    EXPECT_EQ(mgr.Get("SPRITE\\foo.spr"), a);
    EXPECT_EQ(CTextRes::s_loadCalls, 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ResMgrTest, UnknownOrMissingTypesGiveNullSilently) {
    game.write("data/a.xyz", "x");
    // The dot in sprite.spr\x belongs to the folder part, so that name has no extension. The null
    // name must be refused as quietly as the others.
    for (const char* name : {"a.xyz", "noextension", "sprite.spr\\x", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(mgr.Get(name), nullptr);
        EXPECT_FALSE(mgr.IsExist(name));
    }
    // 124 letters and the 4 of .spr make 128 characters, one more than is accepted.
    EXPECT_EQ(mgr.Get(std::string(124, 'a').append(".spr").c_str()), nullptr) << "longer than 127";
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(CTextRes::s_loadCalls, 0);
}

// A missing picture asked for in every frame raises its box once, not once a frame,
// nor once a purge: once for the whole run.
TEST_F(ResMgrTest, FailedLoadReportsOncePerRun) {
    for (int round = 1; round <= 3; ++round) {
        EXPECT_EQ(mgr.Get(round == 2 ? "sprite\\missing.spr" : "Missing.SPR"), nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes.back(), "Error: ResourceError : Can't find file missing.spr\n");
        // Once under its path; its (absent) alias is the name itself, not read again.
        EXPECT_EQ(CTextRes::s_loadCalls, 1);
    }
    game.write("data/sprite/missing.spr", "now here");
    // The file exists by now, but the earlier failure still answers. The purge on the next line is
    // what makes the manager look again.
    EXPECT_EQ(mgr.Get("missing.spr"), nullptr) << "still remembered as failed";
    mgr.UnloadUnused();
    EXPECT_EQ(Text(mgr.Get("missing.spr")), "now here");

    // Every purge forgets the failures, so the name is tried again, but its box has
    // been shown: a second failure is silent.
    EXPECT_EQ(mgr.Get("gone.act"), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    const int loads = CTextRes::s_loadCalls;
    for (int purge = 0; purge < 3; ++purge) {
        mgr.UnloadAllUnlocked();
        EXPECT_EQ(mgr.Get("gone.act"), nullptr);
    }
    // Each of the three purges leads to exactly one new attempt, so the failure is remembered
    // again in between.
    EXPECT_EQ(CTextRes::s_loadCalls, loads + 3) << "tried again after each purge";
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

// A file whose reader reports it missing raises the boxes of its first fetch (the
// reader's once: its alias is the name itself and is not tried again; then the
// manager's) and none in later fetches, purges between them; UnloadAll, as at
// shutdown, forgets that it was reported.
TEST_F(ResMgrTest, AMissingFileRaisesTheBoxesOfItsFirstFetchOnly) {
    const std::vector<std::string> first = {"Error: Cannot find File : palette\\cursors.pal",
                                            "Error: ResourceError : Can't find file cursors.pal\n"};
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(mgr.Get("cursors.pal"), nullptr);
        // The purge makes the next Get read the file again. That no further box follows shows that
        // the record of reported files outlasts a purge.
        mgr.UnloadUnused();
    }
    EXPECT_EQ(boxes.boxes, first);
    mgr.UnloadAll();
    boxes.boxes.clear();
    EXPECT_EQ(mgr.Get("cursors.pal"), nullptr);
    EXPECT_EQ(boxes.boxes, first);
}

TEST_F(ResMgrTest, AliasLoadsItsTargetOnceAndCachesItUnderTheTargetPath) {
    game.write("data/ResNameTable.txt", "a.spr#b.spr#\r\n");
    game.write("data/sprite/b.spr", "bee");
    mgr.LoadResNameTable();
    CCachedRes* a = mgr.Get("a.spr");
    ASSERT_TRUE(a);
    EXPECT_EQ(Text(a), "bee");
    EXPECT_EQ(std::string(a->GetName()), "sprite\\b.spr");
    // Successes are counted here because a.spr is first tried under its own path and fails, which
    // adds to s_loadCalls but not to s_loaded.
    EXPECT_EQ(CTextRes::s_loaded, 1);
    EXPECT_EQ(mgr.Get("A.spr"), a);
    EXPECT_EQ(mgr.Get("b.spr"), a);
    EXPECT_EQ(CTextRes::s_loaded, 1) << "the alias target is not loaded again";
    EXPECT_TRUE(boxes.boxes.empty());

    // A file under the asked name itself wins over the alias.
    game.write("data/sprite/a.spr", "own");
    // Until the cache is emptied, a.spr would still lead to the resource loaded from b.spr.
    mgr.UnloadAll();
    EXPECT_EQ(Text(mgr.Get("a.spr")), "own");
}

TEST_F(ResMgrTest, AliasTableParsing) {
    game.write("data/ResNameTable.txt",
               "first.spr#one.spr#ignored\n"
               "first.spr#two.spr#\n"
               "split.spr#\r\nacross.spr#\n"
               "Upper.spr#never.spr#\n"
               "xyz1@foo.spr#at.spr#\n"
               "1@x.spr#short.spr#\n");
    mgr.LoadResNameTable();
    const std::pair<const char*, const char*> cases[] = {
        {"first.spr", "one.spr"},    {"split.spr", "across.spr"},   {"upper.spr", "upper.spr"},
        {"Upper.spr", "never.spr"},  {"xyzabc1@foo.spr", "at.spr"}, {"xyz1@foo.spr", "at.spr"},
        {"abc1@x.spr", "short.spr"}, {"ab1@x.spr", "ab1@x.spr"},    {"none.spr", "none.spr"},
        {"ignored", "ignored"},
    };
    for (const auto& [name, alias] : cases) EXPECT_EQ(mgr.ResolveResName(name), alias) << name;

    game.write("data/ResNameTable.txt", "other.spr#x.spr#");
    mgr.LoadResNameTable();
    EXPECT_EQ(mgr.ResolveResName("first.spr"), "first.spr") << "reloading empties the table";
}

TEST_F(ResMgrTest, IdlePurgeLocksAndUnloadByType) {
    for (const char* f : {"a", "b", "c", "d"}) game.write(std::string("data/sprite/") + f + ".spr", f);
    game.write("data/x.gat", "gat");
    CCachedRes* a = mgr.Get("a.spr");
    CCachedRes* b = mgr.Get("b.spr");
    CCachedRes* c = mgr.Get("c.spr");
    CCachedRes* g = mgr.Get("x.gat");
    ASSERT_TRUE(a && b && c && g);
    EXPECT_EQ(b->AddRef(), 1);
    EXPECT_EQ(b->AddRef(), 2);
    EXPECT_EQ(b->Release(), 1);

    tol::os::AdvanceFakeClock(10000);
    // This hit at 10 s is what saves c at 16 s, when a and g have been idle for the whole time.
    EXPECT_EQ(mgr.Get("c.spr"), c) << "a hit refreshes the stamp";
    tol::os::AdvanceFakeClock(4000);
    // Nothing goes at 14 s and the idle ones go at 16 s, so the idle limit lies between the two.
    mgr.UnloadUnused();  // a idle 14 s
    EXPECT_EQ(CTextRes::s_resets, 0);
    tol::os::AdvanceFakeClock(2000);
    mgr.UnloadUnused();  // a and g idle 16 s, c 6 s, b locked
    EXPECT_EQ(CTextRes::s_resets, 2);
    EXPECT_TRUE(mgr.IsExist("c.spr"));
    const int loads = CTextRes::s_loaded;
    EXPECT_NE(mgr.Get("a.spr"), nullptr);
    EXPECT_EQ(CTextRes::s_loaded, loads + 1) << "a purged name loads anew";

    mgr.UnloadType("SPR");  // taken as given: no such extension
    mgr.UnloadType("xyz");
    EXPECT_EQ(CTextRes::s_resets, 2);
    // a counts here because it was fetched again above; with c that takes the resets from 2 to 4.
    // The lock on b holds against this call as well.
    mgr.UnloadType("spr");  // a and c go, b stays
    EXPECT_EQ(CTextRes::s_resets, 4);
    // Even 100 s of idling does not remove b while its count is 1.
    tol::os::AdvanceFakeClock(100000);
    mgr.UnloadUnused();
    mgr.UnloadAllUnlocked();
    EXPECT_EQ(CTextRes::s_resets, 4);
    EXPECT_EQ(mgr.Get("b.spr"), b);

    // Released below zero: still not purged until the count is 0 again.
    EXPECT_EQ(b->Release(), 0);
    EXPECT_EQ(b->Release(), -1);
    EXPECT_EQ(b->GetTimeStamp(), tol::os::timeGetTime());
    mgr.UnloadAllUnlocked();
    EXPECT_EQ(mgr.Get("b.spr"), b);
    // From -1 a single AddRef brings the count back to 0, and the next purge takes b.
    EXPECT_EQ(b->AddRef(), 0);
    mgr.UnloadAllUnlocked();
    EXPECT_EQ(CTextRes::s_resets, 5);
}

TEST_F(ResMgrTest, UnloadRemovesEvenLockedResources) {
    game.write("data/sprite/a.spr", "a");
    game.write("data/sprite/b.spr", "b");
    CCachedRes* a = mgr.Get("a.spr");
    a->AddRef();
    // Unload ignores the lock count, so a pointer held elsewhere must not be used after it.
    mgr.Unload(a);
    EXPECT_EQ(CTextRes::s_resets, 1);
    CCachedRes* b = mgr.Get("b.spr");
    b->AddRef();
    mgr.UnloadAll();
    EXPECT_EQ(CTextRes::s_resets, 2);
    EXPECT_EQ(CTextRes::s_loaded, 2);
    EXPECT_TRUE(mgr.Get("a.spr"));
    EXPECT_EQ(CTextRes::s_loaded, 3);
}

TEST_F(ResMgrTest, IsExistAsksTheCacheThenTheFilesWithoutAlias) {
    game.write("data/ResNameTable.txt", "alias.spr#real.spr#");
    game.write("data/sprite/real.spr", "r");
    game.write("data/sprite/disk.spr", "d");
    mgr.LoadResNameTable();
    CCachedRes* r = mgr.Get("real.spr");
    // Time moves on so that a stamp left over from Get would differ from the one IsExist must set
    // on a cached resource.
    tol::os::AdvanceFakeClock(5000);
    EXPECT_TRUE(mgr.IsExist("Real.SPR"));
    EXPECT_EQ(r->GetTimeStamp(), tol::os::timeGetTime());
    EXPECT_TRUE(mgr.IsExist("disk.spr"));
    // Get would reach real.spr through the alias, but IsExist looks only for a file under the
    // asked name.
    EXPECT_FALSE(mgr.IsExist("alias.spr"));
    EXPECT_FALSE(mgr.IsExist("none.spr"));
    EXPECT_EQ(CTextRes::s_loaded, 1);

    ASSERT_TRUE(mgr.Get("disk.spr"));
    ASSERT_TRUE(mgr.WriteResNames("names.txt"));
    // The list has disk before real although real was loaded first, so it does not follow the
    // order of loading.
    EXPECT_EQ(game.read("names.txt"), "sprite\\disk.spr\nsprite\\real.spr\n");
}

// A missing path is remembered: a file that turns up unannounced is not seen until
// the resolver is told the folder changed, the game folder changes, or a purge runs.
TEST_F(ResMgrTest, IsExistRemembersAMissingPathUntilTheFilesMayHaveChanged) {
    struct Case {
        const char* label;
        std::function<void(CResMgr&, GameFolder&)> change;
    };
    const Case cases[] = {
        {"a write the resolver is told of", [](CResMgr&, GameFolder&) { tol::os::InvalidateGamePathCache(); }},
        {"the game folder set again", [](CResMgr&, GameFolder& g) { tol::os::SetGameFolder(g.path()); }},
        {"a purge", [](CResMgr& m, GameFolder&) { m.UnloadAllUnlocked(); }},
    };
    int n = 0;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.label);
        // Each case gets its own name, so a miss remembered in one cannot affect the next.
        const std::string name = "late" + std::to_string(n++) + ".spr";
        EXPECT_FALSE(mgr.IsExist(name.c_str()));
        // Written past the resolver, which would otherwise read the folder again on a miss.
        std::filesystem::create_directories(game.host("data/sprite"));
        // The unnamed stream is destroyed at the end of the statement, so the file is complete and
        // closed before the checks below.
        std::ofstream(game.host("data/sprite/" + name), std::ios::binary) << "x";
        // The file layer already sees the file, so the false on the next line can come only from
        // the manager's memory of the miss.
        ASSERT_TRUE(CFile::IsExist(("sprite\\" + name).c_str()));
        EXPECT_FALSE(mgr.IsExist(name.c_str())) << "the miss was looked up again";
        tc.change(mgr, game);
        EXPECT_TRUE(mgr.IsExist(name.c_str()));
    }
}

TEST_F(ResMgrTest, EmblemFolderClimbsOutOfDataButStaysInTheGameFolder) {
    game.write("_tmpEmblem/guild.ebm", "emblem");
    game.write("../escape.spr", "outside");
    EXPECT_EQ(Text(mgr.Get("guild.ebm")), "emblem");
    // From data\sprite three steps up lead just outside the game folder, where escape.spr really
    // exists. The null is therefore a refusal and not a missing file.
    EXPECT_EQ(mgr.Get("..\\..\\..\\escape.spr"), nullptr);
}

TEST_F(ResMgrTest, SecondThreadWaitsWhileTheFirstIsInsideALoad) {
    game.write("data/sprite/inner.spr", "inner");
    std::promise<void> entered;
    std::promise<void> release;
    CSlowRes::s_mgr = &mgr;
    CSlowRes::s_entered = &entered;
    // Shared so that the static member can hold a copy of the future that Load waits on.
    CSlowRes::s_release = release.get_future().share();
    CSlowRes::s_loads = 0;

    std::promise<void> secondStarted;
    CCachedRes* first = nullptr;
    CCachedRes* second = nullptr;
    std::thread a([&] { first = mgr.Get("x.blk"); });
    // Once this returns, the first thread is inside Load and holds the manager's lock, so the
    // second thread cannot win the race to load x.blk.
    entered.get_future().wait();
    std::thread b([&] {
        secondStarted.set_value();
        second = mgr.Get("X.BLK");
    });
    secondStarted.get_future().wait();
    // Give the second thread time to reach the lock; correctness does not depend on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
    a.join();
    b.join();
    ASSERT_TRUE(first);
    // The second Get uses another spelling and must wait, then receive the object the first one
    // loaded. Had it entered Load too, the load count would be 2.
    EXPECT_EQ(second, first);
    EXPECT_EQ(CSlowRes::s_loads, 1);
    EXPECT_EQ(Text(static_cast<CSlowRes*>(first)->inner), "inner") << "a load fetches through the lock it holds";
}

TEST_F(ResMgrTest, AnExtensionRegisteredAgainKeepsItsFirstType) {
    // Both the new folder and the new prototype are ignored, and no second entry is added, so the
    // type indexes handed out earlier keep their meaning.
    mgr.RegisterType("spr", "other\\", &loudProto);
    const std::vector<std::pair<std::string, std::string>> types = {
        {"act", "sprite\\"},         {"spr", "sprite\\"}, {"gat", ""},
        {"ebm", "..\\_tmpEmblem\\"}, {"blk", ""},         {"pal", "palette\\"},
    };
    EXPECT_EQ(mgr.Types(), types);
    game.write("data/sprite/x.spr", "first");
    CCachedRes* res = mgr.Get("x.spr");
    EXPECT_EQ(Text(res), "first");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->GetTypeIndex(), 1);
}

TEST(CResMgrWithoutTypes, SaysSoOnceAtItsFirstFetch) {
    CResMgr mgr;
    // The capture has to start before the first fetch, since the message is written only then. The
    // calls after it must add nothing, which the exact comparison checks.
    testing::internal::CaptureStderr();
    EXPECT_EQ(mgr.Get("a.spr"), nullptr);
    EXPECT_FALSE(mgr.IsExist("b.act"));
    EXPECT_EQ(mgr.Get("c.bmp"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CResMgr: no resource type is registered, so no resource can be fetched\n");
}

TEST(CRes, FreshObjectState) {
    class CNone : public CRes {
    public:
        std::unique_ptr<CRes> Clone() const override { return std::make_unique<CNone>(); }
        bool Load(const char*) override { return false; }
    } res;
    EXPECT_EQ(res.GetLockCnt(), 0);
    EXPECT_EQ(std::string(res.GetName()), "");
    // An object without a name carries the hash of the empty name, which is the start value of the
    // hash.
    EXPECT_EQ(res.GetPakName().hash, 5381u);
    EXPECT_FALSE(res.LoadFromBuffer("x", nullptr, 0));
    // SetName takes the time stamp from the clock, so the clock is set first. The call also
    // lower-cases the name and stores the type index.
    tol::os::SetFakeClock(777);
    res.SetName("Sprite\\A.spr", 3);
    EXPECT_EQ(std::string(res.GetName()), "sprite\\a.spr");
    EXPECT_EQ(res.GetTypeIndex(), 3);
    EXPECT_EQ(res.GetTimeStamp(), 777u);
    // No fixture does this here; a clock left at 777 would carry over into later tests in the same
    // process.
    tol::os::ClearFakeClock();
}

}  // namespace
