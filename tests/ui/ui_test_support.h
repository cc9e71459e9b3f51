// Shared pieces of the window tests: a screen of a chosen size, a window that records
// what reaches it, a session with plain fields and a test window class for window ids.
// Each puts back what it changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "render/renderer.h"
#include "tests/support/restore_guard.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

namespace tol::test {

// The renderer's screen size while it lives.
class ScreenSize {
public:
    // The guard takes note of g_renderer before the body repoints it at the renderer held here.
    ScreenSize(int width, int height) : m_restore(g_renderer) {
        m_renderer.m_width = width;
        m_renderer.m_height = height;
        g_renderer = &m_renderer;
    }
    // g_renderer points into this very object, so a copy would leave it aimed at the wrong one.
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    CRenderer m_renderer;
    // Declared after m_renderer so that it is destroyed first: g_renderer leaves m_renderer before
    // that goes away.
    RestoreGuard m_restore;
};

// Holds no earlier clock to put back, so use one at a time.
class FakeClock {
public:
    explicit FakeClock(uint32_t now = 100000) { tol::os::SetFakeClock(now); }
    ~FakeClock() { tol::os::ClearFakeClock(); }
    void Advance(uint32_t ms) { tol::os::AdvanceFakeClock(ms); }
};

// A window that writes what happens to it into a shared log.
class ProbeWindow : public UIWindow {
public:
    // One received message. The e1 and e2 arguments are not kept.
    struct Msg {
        UIWindow* sender;
        int msg;
        intptr_t wparam, lparam;
    };

    // The log is borrowed and may be null. It must outlive the window, because the destructor
    // still writes to it.
    explicit ProbeWindow(std::vector<std::string>* log = nullptr, std::string name = "w")
        : m_log(log), m_name(std::move(name)) {}
    // onDelete runs after the log entry and while the members still exist, so the callback can
    // read msgs and the counters.
    ~ProbeWindow() override {
        Note("deleted");
        if (onDelete) onDelete(this);
    }

    void OnCreate(int w, int h) override { Note("create " + std::to_string(w) + "x" + std::to_string(h)); }
    void OnDraw() override {
        ++draws;
        Note("draw");
        if (fill) ClearDC(fillColour);
    }
    // Counted but not logged, so tests that compare the whole log are not disturbed by processing.
    void OnProcess() override {
        ++processes;
        if (onProcess) onProcess(this);
    }
    void StoreInfo() override {
        ++stores;
        Note("store");
    }
    uint32_t GetColor() override {
        ++colours;
        return UIWindow::GetColor();
    }
    // Logs the value asked for, then lets the base class act on it.
    void SetShow(int shown) override {
        Note("show " + std::to_string(shown));
        UIWindow::SetShow(shown);
    }
    void Move(int x, int y) override {
        Note("move " + std::to_string(x) + "," + std::to_string(y));
        UIWindow::Move(x, y);
    }
    bool CanGetFocus() override { return focusable; }
    bool IsHitTestable() override { return hitTestable; }
    bool IsPlayerDataWnd() override { return playerData; }
    void OnInvalidateAll() override { ++invalidateAlls; }
    // The message is recorded before a handler runs, so onMsg can find the lparam it is not given
    // in msgs.back(). A set onMsg replaces the base class's handling, and its result is what the
    // sender gets.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t e1, intptr_t e2) override {
        msgs.push_back({sender, msg, wparam, lparam});
        Note("msg " + std::to_string(msg));
        if (onMsg) return onMsg(this, msg, wparam);
        return UIWindow::SendMsg(sender, msg, wparam, lparam, e1, e2);
    }

    // Puts the window's name in front, so a window named 8 that is told to show logs "8 show 1".
    void Note(const std::string& what) {
        if (m_log) m_log->push_back(m_name + " " + what);
    }

    bool focusable = false;
    bool hitTestable = true;
    bool playerData = false;
    bool fill = false;
    uint32_t fillColour = 0;
    int draws = 0, processes = 0, stores = 0, colours = 0, invalidateAlls = 0;
    std::vector<Msg> msgs;
    // Optional hooks; an empty one is skipped.
    std::function<int(ProbeWindow*, int msg, intptr_t wparam)> onMsg;
    std::function<void(ProbeWindow*)> onProcess;
    std::function<void(ProbeWindow*)> onDelete;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// ProbeWindow is the class of window ids while it lives (the window seam's newWindow);
// other ids go to the class that was there before.
class ProbeClasses {
public:
    // The guard saves newWindow before the body replaces it, and the lambda keeps its own copy in
    // before to pass other ids on. The lambda holds this, so the object must stay where it was
    // built.
    explicit ProbeClasses(std::initializer_list<int> ids, std::vector<std::string>* log = nullptr)
        : m_ids(ids), m_restore(GetUIWindowSeam().newWindow) {
        GetUIWindowSeam().newWindow = [this, log, before = GetUIWindowSeam().newWindow](int id) -> UIWindow* {
            if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end()) return before ? before(id) : nullptr;
            auto* w = new ProbeWindow(log, std::to_string(id));
            made[id].push_back(w);
            return w;
        };
    }
    ProbeClasses(const ProbeClasses&) = delete;
    ProbeClasses& operator=(const ProbeClasses&) = delete;

    // The windows made for each id, oldest first. They are not owned here and stay listed after
    // deletion, so follow a pointer only while its window lives.
    std::map<int, std::vector<ProbeWindow*>> made;

private:
    std::vector<int> m_ids;
    RestoreGuard m_restore;
};

// The session's data as plain fields.
struct SessionFields {
    // names and levels run side by side over slots 0 to 35; "nothing" marks an empty slot.
    std::vector<std::string> names = std::vector<std::string>(36, "nothing");
    std::vector<int> levels = std::vector<int>(36, 0);
    int page = 0;
    std::string serverName = "Alpha";
    int charSlot = 2;
    std::map<int, int> skillLevels;
    std::map<int, bool> levelUseSkills;
    bool pet = false, homun = false, merc = false;
    std::string memorialDunName;
    int otherServerChars = 0, partyMembers = 0, storeSearchClears = 0;
    std::map<std::string, bool> friends;
    std::map<int, std::string> itemNames;

    // Uses find so that asking for an unknown skill gives 0 without adding an entry.
    int Level(int id) const {
        auto it = skillLevels.find(id);
        return it != skillLevels.end() ? it->second : 0;
    }
};

// A session of plain fields in the session seam while it lives. Reset starts the
// fields over; the entries it does not fill stay as they were.
class FakeSession : public SessionFields {
public:
    // The seam is saved before its entries are replaced. Each lambda that needs the fields reads
    // them through this, so tests may change them at any time and the code under test sees the new
    // value.
    FakeSession() : m_restore(GetUISessionSeam()) {
        UISessionSeam& s = GetUISessionSeam();
        // Clears slots 0 to 8 and leaves the other names, and every level, as they are.
        s.resetShortcutNames = [this] {
            for (int i = 0; i < 9; ++i) names[static_cast<size_t>(i)] = "nothing";
        };
        s.clearShortcutSkillLevels = [this] { levels.assign(36, 0); };
        s.setShortcutPage = [this](int p) { page = p; };
        // An empty name frees the slot but leaves its level alone, unlike setShortcutSlot.
        s.setShortcutName = [this](const std::string& name, int slot) {
            names[static_cast<size_t>(slot)] = name.empty() ? "nothing" : name;
        };
        // An empty name also drops the level: name "", level 5, slot 3 leaves "nothing" and 0 in
        // slot 3. The slot is not range-checked, so it must be 0 to 35.
        s.setShortcutSlot = [this](const std::string& name, int level, int slot) {
            names[static_cast<size_t>(slot)] = name.empty() ? "nothing" : name;
            levels[static_cast<size_t>(slot)] = name.empty() ? 0 : level;
        };
        s.setShortcutSkillLevel = [this](int level, int slot) { levels[static_cast<size_t>(slot)] = level; };
        s.shortcutName = [this](int slot) { return names[static_cast<size_t>(slot)]; };
        s.shortcutSkillLevel = [this](int slot) { return levels[static_cast<size_t>(slot)]; };
        s.serverName = [this] { return serverName; };
        s.charSlot = [this] { return charSlot; };

        const auto setLevel = [this](int id, int level) { skillLevels[id] = level; };
        const auto getLevel = [this](int id) { return Level(id); };
        // The three kinds of skill share one map, so a level set through one setter is read back
        // through all three getters.
        s.setSkillUseLevel = s.setHomunSkillUseLevel = s.setMercSkillUseLevel = setLevel;
        s.skillUseLevel = s.homunSkillUseLevel = s.mercSkillUseLevel = getLevel;
        s.skillIdName = [](int id) { return "SK_" + std::to_string(id) + "_"; };
        // The key's presence decides, not the stored bool: an entry holding false still counts.
        // isFriend works the same way.
        s.isLevelUseSkill = [this](int id) { return levelUseSkills.count(id) != 0; };

        s.hasPet = [this] { return pet; };
        s.hasHomun = [this] { return homun; };
        s.hasMerc = [this] { return merc; };
        s.memorialDunName = [this] { return memorialDunName; };
        s.otherServerCharCount = [this] { return otherServerChars; };
        s.partyMemberCount = [this] { return partyMembers; };
        s.clearStoreSearchResults = [this] { ++storeSearchClears; };
        s.isFriend = [this](const std::string& name) { return friends.count(name) != 0; };
        // An item without an entry is named by a single space, not by an empty string.
        s.identifiedItemName = [this](int itemId) {
            auto it = itemNames.find(itemId);
            return it != itemNames.end() ? it->second : std::string(" ");
        };
    }
    FakeSession(const FakeSession&) = delete;
    FakeSession& operator=(const FakeSession&) = delete;

    // Assigns just the SessionFields part, so the seam's lambdas stay in place and see the fresh
    // fields.
    void Reset() { static_cast<SessionFields&>(*this) = SessionFields{}; }

private:
    RestoreGuard m_restore;
};

}  // namespace tol::test
