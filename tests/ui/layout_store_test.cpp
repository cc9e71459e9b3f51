/*
 * Checks that window layout, shortcut slots and skill levels survive a trip through the registry,
 * and what a load does when values are missing or odd. The fixture points the registry at a
 * temporary folder and swaps two globals, so a test starts without stored keys and leaves the
 * globals as they were. Tests usually save through a UIWindowMgr, then inspect raw values or load
 * again into changed state. Shortcut and skill data sit in a FakeSession rather than in the
 * manager. A file watcher on the same folder counts how often a save replaces the hive file.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/globals.h"
#include "platform/os/registry.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/window_mgr.h"

namespace {

using tol::os::Hive;
using tol::os::RegKey;
using tol::test::FakeSession;
using tol::test::ScreenSize;

class LayoutStore : public ::testing::Test {
protected:
    LayoutStore() : config(dir.path()) {}
    // The constructor has already set up the temporary config folder by the time this runs, so the
    // reload happens with that folder in place. The globals must be saved before they are
    // overwritten, or TearDown would restore the test values.
    void SetUp() override {
        tol::os::ReloadRegistry();
        restore.Save(g_regPath, g_serviceType);
        g_regPath = "Software\\Test Soft\\Client";
        g_serviceType = ServiceType::Taiwan;
    }
    // Members are destroyed only after TearDown, so the temporary folder and its config override
    // still exist during this reload.
    void TearDown() override {
        restore.RestoreNow();
        tol::os::ReloadRegistry();
    }
    // Creates the key if it is absent, so a successful call does not show that a save made it;
    // only the values inside do. The argument starts with a backslash because it is appended
    // straight to g_regPath.
    RegKey Key(const std::string& sub) {
        RegKey key;
        EXPECT_TRUE(key.Create(Hive::LocalMachine, g_regPath + sub));
        return key;
    }

    ScreenSize screen{1024, 768};
    // Must stay above config: members are built in declaration order and config takes its path
    // from dir. Destruction runs in reverse, so the override ends before the folder goes.
    tol::test::TempDir dir;
    tol::test::ScopedConfigDir config;
    tol::test::RestoreGuard restore;
};

TEST_F(LayoutStore, FirstRunTakesTheDefaults) {
    UIWindowMgr mgr;
    mgr.LoadUIRectInfo();
    EXPECT_EQ(mgr.m_rectInfo.basicInfo.w, 220);
    EXPECT_EQ(mgr.m_rectInfo.item.y, 120);
    EXPECT_EQ(mgr.m_minimapColor, 0xAAFFFFFFu);
    EXPECT_EQ(mgr.m_isDragAll, 0);  // no key: the options keep their start values
    EXPECT_EQ(mgr.m_isDrawCompass, 1);
    EXPECT_FLOAT_EQ(mgr.m_minimapZoom, 4.0f);
}

TEST_F(LayoutStore, RoundTrip) {
    {
        UIWindowMgr mgr;
        // Fields not touched below keep their defaults, which is why the loaded item.w is 280 and
        // quickSlot.x is 900.
        mgr.m_rectInfo.SetDefaults();
        mgr.m_rectInfo.item.x = 17;
        mgr.m_rectInfo.item.curRadio2 = 2;
        mgr.m_rectInfo.item.show = 1;
        mgr.m_rectInfo.quest.orgHeight = 210;
        mgr.m_rectInfo.itemStoreSub[4].y = 444;
        mgr.m_rectInfo.itemStore.subWnd = 1;
        mgr.m_rectInfo.itemStore.findWnd = 1;
        mgr.m_rectInfo.messengerGroup.radio = 0;
        mgr.m_rectInfo.buyingStoreMirrorSellList.h = 333;
        mgr.m_rectInfo.subChatBt.x = -12;
        mgr.m_rectInfo.guild.x = 55;  // not kept between runs
        mgr.m_minimapZoom = 2.5f;
        mgr.m_isDragAll = 1;
        mgr.m_isDrawCompass = 0;
        mgr.m_minimapColor = 0xFFFFFFFF;
        mgr.m_chatWndHeight = 150;
        mgr.m_chatWndX = 9;
        mgr.m_onBtSubChat = 1;
        mgr.m_chatWndStickOn = 0;
        mgr.m_memorialDunX = 321;
        mgr.SaveUIRectInfo();
    }
    // The saving manager is gone by now, so what the second one holds can only have come through
    // the registry.
    tol::os::ReloadRegistry();
    UIWindowMgr mgr;
    mgr.LoadUIRectInfo();
    const WindowInfoRecords& r = mgr.m_rectInfo;
    EXPECT_EQ(r.item.x, 17);
    EXPECT_EQ(r.item.w, 280);
    EXPECT_EQ(r.item.curRadio2, 2);
    EXPECT_EQ(r.item.show, 1);
    EXPECT_EQ(r.quest.orgHeight, 210);
    EXPECT_EQ(r.itemStoreSub[4].y, 444);
    EXPECT_EQ(r.itemStore.subWnd, 1);
    EXPECT_EQ(r.itemStore.findWnd, 1);
    EXPECT_EQ(r.messengerGroup.radio, 0);
    EXPECT_EQ(r.buyingStoreMirrorSellList.h, 333);
    EXPECT_EQ(r.subChatBt.x, -12);
    EXPECT_EQ(r.quickSlot.x, 900);
    EXPECT_EQ(r.guild.x, 0);
    EXPECT_FLOAT_EQ(mgr.m_minimapZoom, 2.5f);
    EXPECT_EQ(mgr.m_isDragAll, 1);
    EXPECT_EQ(mgr.m_isDrawCompass, 0);
    EXPECT_EQ(mgr.m_minimapColor, 0xFFFFFFFFu);
    EXPECT_EQ(mgr.m_chatWndHeight, 150);
    EXPECT_EQ(mgr.m_chatWndX, 9);
    EXPECT_EQ(mgr.m_onBtSubChat, 1);
    EXPECT_EQ(mgr.m_chatWndStickOn, 0);
    EXPECT_EQ(mgr.m_memorialDunX, 321);

    uint32_t v = 0;
    RegKey key = Key("\\UIRectInfo");
    EXPECT_TRUE(key.QueryDword("ITEMSTOREWNDINFO_4.Y", v));
    EXPECT_EQ(v, 444u);
    EXPECT_TRUE(key.QueryDword("m_minimapZoomWnd", v));
    float zoom;
    // The zoom is stored as the raw bits of the float, not as a rounded number: 2.5f is the DWORD
    // 0x40200000.
    std::memcpy(&zoom, &v, 4);
    EXPECT_FLOAT_EQ(zoom, 2.5f);
    EXPECT_FALSE(key.QueryDword("GUILDWNDINFO.X", v));
    EXPECT_FALSE(key.QueryDword("SHORTENITEMWNDINFO2.X", v));
}

// Counts the rewrites of the machine hive: each one renames its temporary file over it.
class HiveRewrites {
public:
    // Non-blocking mode lets Count drain the queue and return instead of waiting for another
    // event. Only renames that happen after construction are seen.
    explicit HiveRewrites(const std::string& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0) inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO);
    }
    ~HiveRewrites() {
        if (m_fd >= 0) close(m_fd);
    }
    // Returns the running total since construction, not the number since the last call. The loop
    // ends when read gives -1 on an empty queue; a failed inotify_init1 also ends it at once,
    // leaving 0.
    int Count() {
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; (n = read(m_fd, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // Other files renamed into the folder raise events too, so the name decides what
                // counts.
                if (e->len && std::strcmp(e->name, "hklm.reg") == 0) ++m_count;
                // Events vary in size: len covers the name and its padding, so both parts are
                // needed to reach the next header.
                p += sizeof(inotify_event) + e->len;
            }
        }
        return m_count;
    }

private:
    int m_fd;
    int m_count = 0;
};

// A save writes the hive once, whatever number of its values changed.
TEST_F(LayoutStore, EachSaveRewritesTheHiveOnce) {
    FakeSession session;
    session.serverName = "Alpha";
    UIWindowMgr mgr;
    mgr.m_rectInfo.SetDefaults();
    struct Save {
        const char* what;
        void (UIWindowMgr::*save)();
        std::function<void()> change;
    };
    const Save saves[] = {
        {"layout", &UIWindowMgr::SaveUIRectInfo,
         [&] {
             mgr.m_rectInfo.item.x += 3;
             mgr.m_rectInfo.quest.orgHeight += 5;
             mgr.m_chatWndHeight += 7;
             mgr.m_minimapZoom += 1.0f;
         }},
        {"short-cuts", &UIWindowMgr::SaveShortcutItem,
         [&] {
             for (size_t i = 0; i < session.names.size(); ++i) session.names[i] += "x";
             for (int& level : session.levels) ++level;
         }},
    };
    for (const Save& s : saves) {
        (mgr.*s.save)();  // the key made once
        s.change();
        // Created after the first save, so making the key is not counted. Because Count is
        // cumulative, the second check expecting 1 again means the unchanged save added no
        // rewrite.
        HiveRewrites rewrites(dir.path());
        (mgr.*s.save)();
        EXPECT_EQ(rewrites.Count(), 1) << s.what;
        (mgr.*s.save)();
        EXPECT_EQ(rewrites.Count(), 1) << s.what << ": nothing changed, nothing written";
    }
}

TEST_F(LayoutStore, ReadRules) {
    // The key exists but holds four values. That differs from a first run, where no key at all
    // leaves the defaults: here the missing basicInfo.w loads as 0, not 220.
    RegKey key = Key("\\UIRectInfo");
    key.SetDword("M_MINIMAPARGB", 0x12345678);
    key.SetDword("M_ISDRAGALL", 5);
    key.SetDword("ITEMSTOREWNDINFO.subWnd", 0x1234);
    key.SetDword("EQUIPWNDINFO.X", 40);
    UIWindowMgr mgr;
    // These start values are chosen against the expected results, so a field that is reset can be
    // told from one that is left alone.
    mgr.m_rectInfo.equip.show = 1;
    mgr.m_rectInfo.messengerGroup.radio = 0;
    mgr.m_rectInfo.item.show = 1;
    mgr.LoadUIRectInfo();
    EXPECT_EQ(mgr.m_minimapColor, 0xAAFFFFFFu);
    EXPECT_EQ(mgr.m_isDragAll, 1);
    EXPECT_EQ(mgr.m_isDrawCompass, 0);  // missing
    // Only the low byte is kept: 0x1234 becomes 0x34.
    EXPECT_EQ(mgr.m_rectInfo.itemStore.subWnd, 0x34);
    EXPECT_EQ(mgr.m_rectInfo.equip.x, 40);
    EXPECT_EQ(mgr.m_rectInfo.equip.show, 0);            // missing .SHOW -> 0
    EXPECT_EQ(mgr.m_rectInfo.messengerGroup.radio, 1);  // missing .RADIO -> 1
    EXPECT_EQ(mgr.m_rectInfo.item.show, 1);             // missing: kept
    EXPECT_EQ(mgr.m_rectInfo.basicInfo.w, 0);           // a missing record value stays 0

    // Missing M_ISDRAGALL reads as 1; 0 stays 0.
    key.DeleteValue("M_ISDRAGALL");
    mgr.m_isDragAll = 0;
    mgr.LoadUIRectInfo();
    EXPECT_EQ(mgr.m_isDragAll, 1);
    key.SetDword("M_ISDRAGALL", 0);
    mgr.LoadUIRectInfo();
    EXPECT_EQ(mgr.m_isDragAll, 0);
}

TEST_F(LayoutStore, ShortcutSlotsRoundTrip) {
    FakeSession session;
    session.names[0] = "Red Potion";
    session.names[10] = "#Heal";
    session.levels[10] = 7;
    session.names[35] = "Apple";
    session.serverName = "Alpha";
    UIWindowMgr mgr;
    mgr.SaveShortcutItem();

    RegKey key = Key("\\ShortcutItem\\Alpha");
    const auto value = key.Query("SITEM1042");  // slot 10, service 4, character slot 2
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, tol::os::RegType::String);
    // The text is stored at a fixed width, so the five characters of "#Heal" still take 32 bytes.
    EXPECT_EQ(value->data.size(), 32u);
    uint32_t level = 0;
    EXPECT_TRUE(key.QueryDword("S_SKILL_USE_LEVEL1042", level));
    EXPECT_EQ(level, 7u);
    key.DeleteValue("SITEM3542");  // a missing slot becomes "nothing"

    // Junk in all 36 slots ensures that a correct name or level below was put there by the load.
    session.names.assign(36, "junk");
    session.levels.assign(36, 3);
    session.page = 3;
    mgr.LoadShortcutItem();
    EXPECT_EQ(session.names[0], "Red Potion");
    EXPECT_EQ(session.names[10], "#Heal");
    EXPECT_EQ(session.levels[10], 7);
    EXPECT_EQ(session.levels[0], 0);
    EXPECT_EQ(session.names[35], "nothing");
    EXPECT_EQ(session.page, 0);

    // Nothing changes when the server has no key.
    session.serverName = "Beta";
    session.names[0] = "kept";
    mgr.LoadShortcutItem();
    EXPECT_EQ(session.names[0], "kept");
}

TEST_F(LayoutStore, TestServersShareOneShortcutKey) {
    FakeSession session;
    // Only the four escaped bytes name the key; "abc" before them and " 7" after them are dropped.
    session.serverName = "abc\xB3\x90\xBA\xF1 7";
    session.names[3] = "Fly Wing";
    UIWindowMgr mgr;
    mgr.SaveShortcutItem();
    RegKey key;
    // Open is used instead of the Key helper, which would create the key and hide a save to the
    // wrong place.
    ASSERT_TRUE(key.Open(Hive::LocalMachine, g_regPath + "\\ShortcutItem\\\xB3\x90\xBA\xF1"));
    std::string name;
    EXPECT_TRUE(key.QueryString("SITEM342", name, 33));
    EXPECT_EQ(name, "Fly Wing");
}

TEST_F(LayoutStore, SkillUseLevels) {
    FakeSession session;
    session.levelUseSkills[28] = true;
    session.levelUseSkills[8010] = true;
    session.skillLevels[28] = 5;
    session.skillLevels[29] = 4;
    session.skillLevels[8010] = 3;
    session.skillLevels[8442] = 2;
    UIWindowMgr mgr;
    mgr.SaveSkillUseLevelInfo();
    RegKey key = Key("\\SkillUseLevelInfo");
    uint32_t v = 0;
    EXPECT_TRUE(key.QueryDword("SK_28_2", v));
    EXPECT_EQ(v, 5u);
    // Skill 8442 is written although it is not in levelUseSkills, yet it loads as 0 below: that
    // set filters the load, not this write.
    EXPECT_TRUE(key.QueryDword("SK_8442_2", v));
    EXPECT_FALSE(key.QueryDword("SK_2539_2", v));

    session.skillLevels.clear();
    mgr.LoadSkillUseLevelInfo();
    EXPECT_EQ(session.Level(28), 5);
    EXPECT_EQ(session.Level(29), 0);  // the player does not pick this one's level
    EXPECT_EQ(session.Level(8010), 3);
    EXPECT_EQ(session.Level(8442), 0);
    // The map was cleared first, so these 2826 entries come from the load, which also records
    // skills whose level is 0.
    EXPECT_EQ(session.skillLevels.size(), 2538u + 45u + 243u);
}

}  // namespace
