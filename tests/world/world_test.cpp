// The world container, the loading of a generated map and its model loader thread.
#include "tests/world/world_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/mode.h"
#include "tools/bitmap_writer.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/ground.h"
#include "world/model.h"

namespace {

using namespace tol::test;
using tol::tools::RswFile;

// The mode as the world asks it: its world file name.
class NamedMode : public CMode {
public:
    explicit NamedMode(std::string name) : m_name(std::move(name)) {}
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        // Every other message goes to the base mode. For this one, a carries the address of the
        // caller's const char*, which is pointed at the text inside m_name. No copy is made, so
        // the mode must outlive the use of that pointer and m_name must not change meanwhile.
        if (msg != MM_GETWORLDNAME) return CMode::SendMsg(msg, a, b, c);
        *reinterpret_cast<const char**>(a) = m_name.c_str();
        return 1;
    }
    std::string m_name;
};

// The loading window: what progress it was sent.
class ProgressWindow : public UIWindow {
public:
    int SendMsg(UIWindow* sender, int msg, intptr_t w, intptr_t l, intptr_t e1, intptr_t e2) override {
        // The percent arrives in w. It is recorded before the base window handles the message, so
        // the list keeps the order of sending and would show a repeated value.
        if (msg == UM_PROGRESS) progress.push_back(static_cast<int>(w));
        return UIWindow::SendMsg(sender, msg, w, l, e1, e2);
    }
    std::vector<int> progress;
};

// An actor that reports its life through counters owned by the caller; either counter may be null.
// The alive flag is what OnProcess returns, and false makes the world take the actor out and
// delete it in that same tick.
class TickActor : public CGameActor {
public:
    TickActor(uint32_t aid, int* ticks, int* deleted, bool alive = true)
        : m_ticks(ticks), m_deleted(deleted), m_alive(alive) {
        m_aid = aid;
    }
    ~TickActor() override {
        // The destructor writes through the pointer, so the counter must still exist here. The
        // tests declare their counters after the world, which means the counters go first, and so
        // they empty the world's lists before the scope ends.
        if (m_deleted) ++*m_deleted;
    }
    bool OnProcess() override {
        if (m_ticks) ++*m_ticks;
        return m_alive;
    }
    int* m_ticks;
    int* m_deleted;
    bool m_alive;
};

// The entry cell (64, 64) of a 128 x 128 attribute grid has its centre at (2.5, 2.5).
constexpr float kRefX = 2.5f, kRefZ = 2.5f;

// A model entry of the generated map. The name is what the tests look for in the built instance.
// The file is a separate argument, so that an entry can point at a model that does not exist.
WorldModelInfo Box(const std::string& name, const vector3d& pos, const std::string& file = "box.rsm") {
    WorldModelInfo m;
    m.name = name;
    m.modelName = file;
    m.nodeName = "box";
    m.pos = pos;
    m.scale = {2, 2, 2};
    m.animSpeed = 1.0f;
    return m;
}

// Loads a small generated map through the real loading path, with a named mode and a recording
// window in place of the program's own. A test writes the map first, perhaps swaps the thread
// factory, and then calls Load.
class WorldLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The entry cell is the point from which the load measures near and far. Its centre
        // follows from (64 - 128 / 2 + 0.5) * 5 = 2.5 on both axes.
        g_startCellX = g_startCellY = 64;
        // The window manager gets the address of a fixture member, so TearDown has to erase the
        // entry before the fixture is destroyed.
        g_windowMgr.m_idMap[WID_LOADINGWND] = &m_loading;
        m_world.m_mode = &m_mode;
    }
    void TearDown() override {
        // This comes before the base TearDown, which unloads the resources the models are built
        // from. Exit also waits for the loader thread, which may still be building models. Some
        // tests have called Exit already, so a second call must do no harm.
        m_world.Exit();
        g_windowMgr.m_idMap.erase(WID_LOADINGWND);
        WorldTest::TearDown();
    }

    // A flat ground of 32 x 32 cells of 20 (x and z from -320 to 319), its attributes,
    // the box model and a world file over them.
    void WriteMap(const std::vector<WorldModelInfo>& models, const std::string& attrFile = "m.gat") {
        tol::tools::GndFile gnd;
        gnd.width = gnd.height = 32;
        gnd.zoom = 20.0f;
        gnd.textures = {"g.bmp"};
        gnd.lightmaps = {tol::tools::Lightmap{}};
        // Each cell gets a surface of its own: cell i uses surface i, 1024 in all.
        for (int i = 0; i < 32 * 32; ++i) {
            gnd.surfaces.push_back(GndSurface{});
            GndCell cell;
            cell.topSurface = i;
            gnd.cells.push_back(cell);
        }
        game.write("data/m.gnd", tol::tools::WriteGnd(gnd));
        // 128 attribute cells of 5 span the same 640 units as the 32 ground cells of 20.
        game.write("data/m.gat", tol::tools::WriteGat(FlatAttr(128, 128)));
        game.write("data/model/box.rsm", tol::tools::WriteRsm(tol::tools::DemoBoxModel()));
        game.write("data/texture/demo_box.bmp",
                   tol::tools::WriteBmp24(tol::tools::ArgbImage{2, 2, std::vector<uint32_t>(4, 0xFF808080u)}));
        RswFile rsw;
        rsw.major = 2;
        rsw.minor = 0;
        rsw.gndFile = "m.gnd";
        rsw.attrFile = attrFile;
        // Four different values, so that a mix-up in their order shows. The world keeps the two
        // pairs the other way round: -1, 2, -3, 4 in the file become -3, 4, -1, 2 in m_modeBounds.
        rsw.groundBounds[0] = -1, rsw.groundBounds[1] = 2, rsw.groundBounds[2] = -3, rsw.groundBounds[3] = 4;
        for (const WorldModelInfo& m : models) rsw.objects.push_back(tol::tools::ModelObject(m));
        // One effect and one sound source besides the models. With the player they make the three
        // world objects the load test counts, or two when sound is off.
        WorldEffectInfo fx;
        fx.name = "fx";
        fx.pos = {1, 2, 3};
        rsw.objects.push_back(tol::tools::EffectObject(fx));
        WorldSoundInfo sound;
        sound.name = "sound";
        sound.waveName = "a.wav";
        rsw.objects.push_back(tol::tools::SoundObject(sound));
        game.write("data/m.rsw", tol::tools::WriteRsw(rsw));
    }

    // Models at 250, 100, 200.01, 200.0 and a missing one, in that order.
    std::vector<WorldModelInfo> FourDistances() {
        // 200.0 and 200.01 lie on either side of the limit, and 200.0 itself still counts as near.
        // The entries are not sorted by distance, so a sorted result must come from the loader.
        // The missing model stands at distance 0, so that its file alone can be why it is absent.
        return {Box("far250", {kRefX - 250.0f, 0, kRefZ}), Box("near100", {kRefX + 100.0f, 0, kRefZ}),
                Box("far200.01", {kRefX + 200.01f, 0, kRefZ}), Box("near200", {kRefX, 0, kRefZ + 200.0f}),
                Box("missing", {kRefX, 0, kRefZ}, "nope.rsm")};
    }

    // In some leaf of the world's tree.
    static bool InTree(const CQuadTreeNode& n, const C3dModelInstance* m) {
        // Models are looked up in the leaves alone. An inner node is expected to have all its
        // children, as they are dereferenced without a check.
        if (n.IsLeaf()) return std::find(n.m_models.begin(), n.m_models.end(), m) != n.m_models.end();
        for (const CQuadTreeNode* c : n.m_child)
            if (InTree(*c, m)) return true;
        return false;
    }
    static bool InTree(const CWorld& w, const C3dModelInstance* m) { return InTree(w.m_quadTree, m); }

    // Waits (at most two seconds) until the loader has handed over n models.
    bool WaitForHandOver(int n) {
        // 400 waits of 5 ms make the two seconds. The loop polls the atomic count and not the
        // vector the loader is filling. Process must not run before this returns, since it takes
        // the pending models in and brings the count back to 0.
        for (int i = 0; i < 400 && m_world.m_pendingModelCount.load() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_world.m_pendingModelCount.load() >= n;
    }

    NamedMode m_mode{"m.rsw"};
    ProgressWindow m_loading;
    // Declared last and so destroyed first, while the mode it points to still exists.
    CWorld m_world;
};

TEST_F(WorldLoadTest, NearModelsAtOnceFarOnesAfterTheNextTickNearestFirst) {
    WriteMap(FourDistances());
    ASSERT_TRUE(m_world.Load());
    // Five entries make 20 percent each. The far models and the missing one count as well, so 100
    // is reached although only two models are in place.
    EXPECT_EQ(m_loading.progress, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_EQ(m_world.m_modeBounds[0], -3);
    EXPECT_EQ(m_world.m_modeBounds[1], 4);
    EXPECT_EQ(m_world.m_modeBounds[2], -1);
    EXPECT_EQ(m_world.m_modeBounds[3], 2);
    ASSERT_NE(m_world.m_ground, nullptr);
    ASSERT_NE(m_world.m_player, nullptr);
    // The 640 units of the ground over 128 attribute cells give 5 per cell.
    EXPECT_EQ(m_world.m_attr->m_zoom, 5);
    // Room is reserved for all five entries, the missing one included. The loader thread can then
    // append without moving the array while the main thread reads it.
    EXPECT_EQ(m_world.m_modelInstances.capacity(), 5u);
    // Stops the test before the indexing below could run past the end.
    ASSERT_GE(m_world.m_insertedModelCount, 2);
    EXPECT_EQ(m_world.m_insertedModelCount, 2);
    EXPECT_EQ(m_world.m_modelInstances[0]->m_name, "near100");
    EXPECT_EQ(m_world.m_modelInstances[1]->m_name, "near200");
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(InTree(m_world, m_world.m_modelInstances[static_cast<size_t>(i)]));
    // The sources and the player are the world's objects.
    EXPECT_EQ(m_world.m_gameObjectList.size(), g_soundOn ? 3u : 2u);
    EXPECT_EQ(m_world.m_gameObjectList.back(), m_world.m_player);

    // Two far models are due, as the missing one is never handed over. They come nearest first,
    // although far250 is listed before far200.01. They are in the instance list now, but stay out
    // of the tree until the next Process.
    ASSERT_TRUE(WaitForHandOver(2));
    ASSERT_EQ(m_world.m_modelInstances.size(), 4u);
    EXPECT_EQ(m_world.m_modelInstances[2]->m_name, "far200.01");
    EXPECT_EQ(m_world.m_modelInstances[3]->m_name, "far250");
    EXPECT_FALSE(InTree(m_world, m_world.m_modelInstances[2]));
    m_world.Process();
    EXPECT_EQ(m_world.m_insertedModelCount, 4);
    EXPECT_EQ(m_world.m_pendingModelCount.load(), 0);
    EXPECT_TRUE(InTree(m_world, m_world.m_modelInstances[2]));
    EXPECT_TRUE(InTree(m_world, m_world.m_modelInstances[3]));
    // Each was built as the entry says, and lit.
    const C3dModelInstance& far = *m_world.m_modelInstances[3];
    EXPECT_FLOAT_EQ(far.m_pos.x, kRefX - 250.0f);
    // The entry says 1.0, and the instance holds a third of it.
    EXPECT_FLOAT_EQ(far.m_animSpeed, 1.0f / 3.0f);
    EXPECT_EQ(far.m_volumeBoxes.size(), 1u);
    // A face colour other than 0 shows that the light was worked out for this model too.
    EXPECT_NE(far.m_root->m_faceRecords[0].color[0], 0u);

    m_world.Exit();
    EXPECT_EQ(g_lazyLoadThread, nullptr);
    EXPECT_TRUE(g_deferredModels.empty());
    EXPECT_TRUE(m_world.m_modelInstances.empty());
    EXPECT_EQ(m_world.m_ground, nullptr);
    EXPECT_EQ(m_world.m_player, nullptr);
    EXPECT_TRUE(m_world.m_gameObjectList.empty());
    EXPECT_TRUE(m_world.m_quadTree.IsLeaf());
}

TEST_F(WorldLoadTest, WithoutAThreadTheLoadBuildsTheFarModelsItself) {
    // A factory that returns no thread makes Load build the far models before it returns. They
    // still take the hand-over path: two are inserted and three are pending until Process. The
    // fixture's saved globals put the factory back.
    g_loaderThreadFactory = [](CWorld*) -> std::unique_ptr<std::thread> { return nullptr; };
    // Height counts in the distance: 250 straight down is far.
    std::vector<WorldModelInfo> models = FourDistances();
    models.push_back(Box("deep", {kRefX, 250.0f, kRefZ}));
    WriteMap(models);
    ASSERT_TRUE(m_world.Load());
    EXPECT_EQ(g_lazyLoadThread, nullptr);
    EXPECT_TRUE(g_deferredModels.empty());
    ASSERT_EQ(m_world.m_modelInstances.size(), 5u);
    EXPECT_EQ(m_world.m_insertedModelCount, 2);
    EXPECT_EQ(m_world.m_pendingModelCount.load(), 3);
    EXPECT_EQ(m_world.m_modelInstances[2]->m_name, "far200.01");
    m_world.Process();
    EXPECT_EQ(m_world.m_insertedModelCount, 5);
}

TEST_F(WorldLoadTest, ProgressIsSentOnlyWhenThePercentChanges) {
    g_loaderThreadFactory = [](CWorld*) -> std::unique_ptr<std::thread> { return nullptr; };
    std::vector<WorldModelInfo> models;
    // None of these can be loaded, which keeps 250 entries cheap, yet each counts as progress. 2
    // of 250 is still 0 percent and sends nothing, while 3 of 250 is 1 percent and does. That
    // leaves the 101 values from 0 to 100.
    for (int i = 0; i < 250; ++i) models.push_back(Box("m", {kRefX, 0, kRefZ}, "nope.rsm"));
    WriteMap(models);
    ASSERT_TRUE(m_world.Load());
    // 1 of 250 is 0 %: that is a change from nothing sent yet.
    ASSERT_EQ(m_loading.progress.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(m_loading.progress[static_cast<size_t>(i)], i);

    m_world.Exit();
    GetResMgr()->UnloadAll();  // the cached world file would answer again
    m_loading.progress.clear();
    WriteMap({});
    CWorld empty;
    empty.m_mode = &m_mode;
    ASSERT_TRUE(empty.Load());
    // Without models there is no percent to report, so not even a 100 is sent.
    EXPECT_TRUE(m_loading.progress.empty());
    empty.Exit();
}

TEST_F(WorldLoadTest, ExitWaitsForTheLoaderThread) {
    // Static, so that the thread's lambda can set it without capturing it. It is cleared by hand
    // because it would keep its value if the test ran again in the same process.
    static std::atomic<bool> finished;
    finished = false;
    g_loaderThreadFactory = [](CWorld* w) {
        return std::make_unique<std::thread>([w] {
            // The delay lets Exit begin while the loader still has its work ahead. The flag is set
            // after LazyModelLoad returns, so an Exit that did not wait would find it false.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            CWorld::LazyModelLoad(w);
            finished = true;
        });
    };
    WriteMap(FourDistances());
    ASSERT_TRUE(m_world.Load());
    m_world.Exit();
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(g_lazyLoadThread, nullptr);
    EXPECT_TRUE(m_world.m_modelInstances.empty());
}

TEST_F(WorldLoadTest, MissingAttributeFileNameStopsAfterTheLight) {
    WriteMap(FourDistances(), "");
    // A marker value: it must be gone after the failed Load, which shows that the light was set
    // before the missing name stopped the loading.
    g_worldLightDir = {9, 9, 9};
    ClearBoxes();
    EXPECT_FALSE(m_world.Load());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0],
              "Error: attr \xC6\xC4\xC0\xCF\xC0\xCC rsw \xB3\xBB\xBF\xA1 \xC1\xF6\xC1\xA4\xB5\xC7\xBE\xEE "
              "\xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9");
    EXPECT_FALSE(Near(g_worldLightDir, {9, 9, 9}));
    EXPECT_EQ(m_world.m_ground, nullptr);
    EXPECT_EQ(m_world.m_player, nullptr);
    EXPECT_TRUE(m_world.m_modelInstances.empty());
    // The camera's next tick and frame find neither a player nor a ground.
    CView view(&m_world);
    view.OnProcess();
    g_cursorCellHidden = 0;
    view.Render();
    m_world.Process();
}

TEST_F(WorldLoadTest, MissingWorldFileShowsItsBox) {
    NamedMode other("none.rsw");
    CWorld w;
    w.m_mode = &other;
    ClearBoxes();
    EXPECT_FALSE(w.Load());
    ASSERT_FALSE(Boxes().empty());
    // Compares the last box, so others may have been shown before it.
    EXPECT_EQ(Boxes().back(),
              "Error: world\xBF\xA1 NULL\xB0\xAA\xC0\xCC \xB5\xE9\xBE\xEE\xBF\xD4\xBD\xC0\xB4\xCF\xB4\xD9");
    w.Exit();
}

// ---- The container ----------------------------------------------------------------

class WorldListTest : public WorldTest {};

TEST_F(WorldListTest, LookupsFindTheFirstOfAnIdAndNeverThePlayer) {
    CWorld w;
    w.MakePlayer();
    w.GetPlayer()->m_aid = 7;
    auto* a = new TickActor(5, nullptr, nullptr);
    auto* b = new TickActor(5, nullptr, nullptr);
    for (TickActor* t : {a, b}) {
        w.m_gameObjectList.push_back(t);
        w.m_actorList.push_back(t);
    }
    EXPECT_EQ(w.GetActorByAid(7), nullptr);
    EXPECT_EQ(w.GetActorByAid(5), a);
    EXPECT_EQ(w.GetActorByAid(6), nullptr);
    // Takes out the first of the two actors with id 5, after which the lookup finds the second.
    // The object list then holds two entries, the player and b.
    EXPECT_TRUE(w.RemoveActorByAid(5));
    EXPECT_EQ(w.GetActorByAid(5), b);
    EXPECT_FALSE(w.RemoveActorByAid(6));
    EXPECT_EQ(w.m_gameObjectList.size(), 2u);
    w.Exit();
}

TEST_F(WorldListTest, FinishedObjectsLeaveBothListsInTheirTick) {
    CWorld w;
    int ticks = 0, deleted = 0;
    auto* first = new TickActor(1, &ticks, &deleted);
    // The ending actor stands between two living ones. Three ticks in all show that taking it out
    // does not make the loop skip the one behind it.
    auto* done = new TickActor(2, &ticks, &deleted, false);
    auto* last = new TickActor(3, &ticks, &deleted);
    for (TickActor* t : {first, done, last}) {
        w.m_gameObjectList.push_back(t);
        w.m_actorList.push_back(t);
    }
    w.Process();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(w.GetActorByAid(2), nullptr);
    EXPECT_EQ(w.m_gameObjectList.size(), 2u);
    EXPECT_EQ(w.m_actorList.size(), 2u);
    w.ClearLists();
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(w.m_actorList.empty());
}

// A busy tick: many objects end, some of them actors, one of them while another
// object's tick takes an actor out of the list itself. Every ended actor leaves the
// actor list, the others stay in their order.
TEST_F(WorldListTest, ABusyTickUnlinksEveryEndedActorAndKeepsTheRestInOrder) {
    // Takes the actor of an id out of the actor list, as a packet handler would.
    class Unlinking : public CGameObject {
    public:
        Unlinking(CWorld& w, uint32_t aid) : m_world(w), m_aid(aid) {}
        bool OnProcess() override {
            // Actor 31 was pushed right after this object, so it has not been ticked yet. The list
            // therefore loses an entry ahead of the running loop. Returning false then ends this
            // object in the same tick.
            m_world.RemoveActorByAid(m_aid);
            return false;
        }
        CWorld& m_world;
        uint32_t m_aid;
    };
    CWorld w;
    int deleted = 0;
    std::vector<uint32_t> kept;
    for (uint32_t aid = 1; aid <= 60; ++aid) {
        // Every third actor ends, 20 of the 60. Of the other 40, number 31 is unlinked, so 39 are
        // kept.
        const bool ends = aid % 3 == 0;
        auto* actor = new TickActor(aid, nullptr, &deleted, !ends);
        w.m_gameObjectList.push_back(actor);
        w.m_actorList.push_back(actor);
        // Objects outside the actor list end between them (the effects of a frame).
        for (int n = 0; n < 3; ++n) w.m_gameObjectList.push_back(new TickActor(1000 + aid, nullptr, &deleted, false));
        if (aid == 30) w.m_gameObjectList.push_back(new Unlinking(w, 31));
        if (!ends && aid != 31) kept.push_back(aid);
    }
    w.Process();
    std::vector<uint32_t> left;
    for (CGameObject* o : w.m_actorList) left.push_back(static_cast<CGameActor*>(o)->m_aid);
    EXPECT_EQ(left, kept);
    EXPECT_EQ(deleted, 20 + 180 + 1);  // the ended actors, the other objects, the one removed
    w.ClearLists();
}

TEST_F(WorldListTest, RemovingAnItemOutsideTheObjectListOnlyUnlinksIt) {
    CWorld w;
    CItem loose;
    loose.m_objectId = 4;
    // The item is on the stack and in the item list alone. The removal must not delete it, as the
    // world deletes what is in its object list.
    w.m_itemList.push_back(&loose);
    EXPECT_TRUE(w.RemoveItemByAid(4));
    EXPECT_TRUE(w.m_itemList.empty());
    EXPECT_FALSE(w.RemoveItemByAid(4));

    auto* owned = new CSkill;
    // This one is in both lists and belongs to the world, so the removal deletes it and the test
    // must not.
    owned->m_aid = 9;
    w.m_gameObjectList.push_back(owned);
    w.m_skillList.push_back(owned);
    EXPECT_EQ(w.GetSkillByAid(9), owned);
    EXPECT_TRUE(w.RemoveSkillByAid(9));
    EXPECT_TRUE(w.m_gameObjectList.empty());

    CGameObject stranger;
    w.RemoveGameObject(&stranger);  // not the world's: neither deleted nor unlinked
    w.Exit();
}

// Objects are taken out by their place, which must follow every way the list changes:
// pushes after a removal, a tick ending some, the list emptied and filled again.
TEST_F(WorldListTest, RemovingObjectsTakesOutEachOnceAndKeepsTheOthersInOrder) {
    CWorld w;
    int deleted = 0;
    // Indices never shift: made[k] is the object with id k + 1. Entries stay after their object is
    // deleted, so ids() reads the world's list and not this one.
    std::vector<TickActor*> made;
    const auto push = [&](uint32_t aid, bool alive = true) {
        made.push_back(new TickActor(aid, nullptr, &deleted, alive));
        w.m_gameObjectList.push_back(made.back());
    };
    const auto ids = [&] {
        std::vector<uint32_t> out;
        for (CGameObject* o : w.m_gameObjectList) out.push_back(static_cast<CGameActor*>(o)->m_aid);
        return out;
    };
    for (uint32_t aid = 1; aid <= 6; ++aid) push(aid, aid != 4);
    w.RemoveGameObject(made[2]);
    w.RemoveGameObject(made[0]);
    push(7);
    push(8);
    w.RemoveGameObject(made[7]);
    // Ids 3, 1 and 8 have been taken out of 1 to 8, the last of them an object pushed after the
    // first removals.
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 4, 5, 6, 7}));
    w.Process();  // 4 ends
    w.RemoveGameObject(made[5]);
    push(9);
    w.RemoveGameObject(made[1]);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{5, 7, 9}));
    // The six are 3, 1, 8, 4, 6 and 2, with 4 ended by the tick and the others removed by hand.
    EXPECT_EQ(deleted, 6);
    w.ClearLists();
    EXPECT_EQ(deleted, 9);
    push(10);
    push(11);
    // The list was emptied in between, so id 10 now has the first place. A place remembered from
    // before would take out the wrong object.
    w.RemoveGameObject(made[9]);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{11}));
    EXPECT_EQ(deleted, 10);
    w.ClearLists();
}

TEST_F(WorldListTest, ATickTakesInOnlyTheModelsHandedOverBeforeIt) {
    CWorld w;
    w.m_quadTree.m_minX = w.m_quadTree.m_minZ = -100;
    w.m_quadTree.m_maxX = w.m_quadTree.m_maxZ = 99;
    w.m_quadTree.Build(0);
    w.m_modelInstances.reserve(5);
    const auto make = [] {
        // No model resource is read here, so the box that places the instance in the tree is
        // filled in by hand: a cube from 9 to 11 on x and z, with unit axes.
        auto* m = new C3dModelInstance;
        m->m_obb.center = {10, 0, 10};
        m->m_obb.extent[0] = m->m_obb.extent[1] = m->m_obb.extent[2] = 1;
        m->m_obb.axis[0] = {1, 0, 0}, m->m_obb.axis[1] = {0, 1, 0}, m->m_obb.axis[2] = {0, 0, 1};
        return m;
    };
    for (int i = 0; i < 3; ++i) w.HandOverModel(make());
    w.Process();
    EXPECT_EQ(w.m_insertedModelCount, 3);
    // Handing over raises the pending count and nothing else that the tree shows: the leaf stays
    // at 3 models until the next Process makes it 4.
    w.HandOverModel(make());
    EXPECT_EQ(w.m_insertedModelCount, 3);
    EXPECT_EQ(w.m_pendingModelCount.load(), 1);
    EXPECT_EQ(w.m_quadTree.FindLeaf(10, 10, 0)->size(), 3u);
    w.Process();
    EXPECT_EQ(w.m_quadTree.FindLeaf(10, 10, 0)->size(), 4u);
    w.Exit();
}

// A far model handed over later widens the height range of the leaves it reaches, so
// that a tall model is not culled with its ground; a tree the world file brought keeps
// its own boxes.
TEST_F(WorldListTest, AHandedOverModelWidensItsLeafsHeights) {
    for (const bool prebuilt : {false, true}) {
        CWorld w;
        w.m_ground = new C3dGround15;
        w.m_ground->SetSize(20, 20);
        w.m_ground->m_zoom = 10.0f;  // the root box: -100 .. 99
        C3dAttr attr;                // flat, at height 0
        attr.m_width = attr.m_height = 40;
        attr.m_cells.resize(40 * 40);
        w.m_attr = &attr;
        CQuadTreeNode stored;
        // An empty node is enough, since a set pointer alone marks the tree as one that came with
        // the world file.
        if (prebuilt) w.m_resQuadTree = &stored;
        w.BuildQuadTree();
        w.m_modelInstances.reserve(1);
        auto* m = new C3dModelInstance;
        // A centre of -25 and a half height of 25 reach from -50 to 0, the same range as the world
        // box below. Smaller y is higher, so the model stands 50 above the flat ground.
        m->m_obb.center = {10, -25, 10};
        m->m_obb.extent[0] = m->m_obb.extent[2] = 1;
        m->m_obb.extent[1] = 25;
        m->m_obb.axis[0] = {1, 0, 0}, m->m_obb.axis[1] = {0, 1, 0}, m->m_obb.axis[2] = {0, 0, 1};
        m->m_worldMin = {9, -50, 9};
        m->m_worldMax = {11, 0, 11};
        w.HandOverModel(m);
        w.Process();
        // Walks down to the leaf at (10, 10). The child index gains 1 when x is at or past the
        // node's centre and 2 when z is, so the first step from a root of -100 to 99 goes to child
        // 3.
        const CQuadTreeNode* leaf = &w.m_quadTree;
        while (!leaf->IsLeaf()) leaf = leaf->m_child[(10 >= leaf->m_centerX ? 1 : 0) + (10 >= leaf->m_centerZ ? 2 : 0)];
        ASSERT_EQ(leaf->m_models.size(), 1u);
        if (prebuilt) {
            EXPECT_EQ(leaf->m_dirty, 1) << "the file's boxes stay";
        } else {
            EXPECT_EQ(leaf->m_minY, -50.0f);
            // The flag is down again, so the centre and half height used below already include the
            // widened range.
            EXPECT_EQ(leaf->m_dirty, 0);
            EXPECT_LE(leaf->m_centerY - leaf->m_halfY, -50.0f);
        }
        // The stored tree and the attributes are locals declared after the world, so they are
        // destroyed before it. Both pointers are cleared so that the world's destructor does not
        // meet them.
        w.m_resQuadTree = nullptr;
        w.Exit();
        w.m_attr = nullptr;
    }
}

TEST_F(WorldListTest, ConstructionHidesTheTeamScores) {
    // Any value other than -1 would do: it shows that the constructor itself writes both scores.
    g_teamScoreA = g_teamScoreB = 3;
    CWorld w;
    EXPECT_EQ(g_teamScoreA, -1);
    EXPECT_EQ(g_teamScoreB, -1);
}

}  // namespace
