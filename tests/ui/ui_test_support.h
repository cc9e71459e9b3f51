// Shared pieces of the window tests: a screen of a chosen size, a window that records
// what reaches it, a session with plain fields, and registrations of a test window
// class for window ids.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "render/renderer.h"
#include "ui/ui_services.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

namespace tol::test {

// The renderer's screen size while it lives.
class ScreenSize {
public:
    ScreenSize(int width, int height) : m_saved(g_renderer) {
        m_renderer.m_width = width;
        m_renderer.m_height = height;
        g_renderer = &m_renderer;
    }
    ~ScreenSize() { g_renderer = m_saved; }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    CRenderer m_renderer;
    CRenderer* m_saved;
};

class FakeClock {
public:
    explicit FakeClock(uint32_t now = 100000) { tol::os::SetFakeClock(now); }
    ~FakeClock() { tol::os::ClearFakeClock(); }
    void Advance(uint32_t ms) { tol::os::AdvanceFakeClock(ms); }
};

// A window that writes what happens to it into a shared log.
class ProbeWindow : public UIWindow {
public:
    struct Msg {
        UIWindow* sender;
        int msg;
        intptr_t wparam, lparam;
    };

    explicit ProbeWindow(std::vector<std::string>* log = nullptr, std::string name = "w")
        : m_log(log), m_name(std::move(name)) {}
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
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t e1, intptr_t e2) override {
        msgs.push_back({sender, msg, wparam, lparam});
        Note("msg " + std::to_string(msg));
        if (onMsg) return onMsg(this, msg, wparam);
        return UIWindow::SendMsg(sender, msg, wparam, lparam, e1, e2);
    }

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
    std::function<int(ProbeWindow*, int msg, intptr_t wparam)> onMsg;
    std::function<void(ProbeWindow*)> onProcess;
    std::function<void(ProbeWindow*)> onDelete;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Registers ProbeWindow as the class of window ids while it lives.
class ProbeClasses {
public:
    explicit ProbeClasses(std::initializer_list<int> ids, std::vector<std::string>* log = nullptr) : m_ids(ids) {
        for (int id : m_ids)
            UIWindowMgr::SetWindowCreator(id, [this, log](int forId) {
                auto* w = new ProbeWindow(log, std::to_string(forId));
                made[forId].push_back(w);
                return w;
            });
    }
    ~ProbeClasses() {
        for (int id : m_ids) UIWindowMgr::SetWindowCreator(id, nullptr);
    }
    ProbeClasses(const ProbeClasses&) = delete;
    ProbeClasses& operator=(const ProbeClasses&) = delete;

    std::map<int, std::vector<ProbeWindow*>> made;

private:
    std::vector<int> m_ids;
};

// A session of plain fields.
class FakeSession : public UISessionLink {
public:
    FakeSession() {
        names.assign(36, "nothing");
        levels.assign(36, 0);
        SetUISessionLink(this);
    }
    ~FakeSession() override { SetUISessionLink(nullptr); }

    void ResetShortcutNames() override {
        for (int i = 0; i < 9; ++i) names[static_cast<size_t>(i)] = "nothing";
    }
    void ClearShortcutSkillLevels() override { levels.assign(36, 0); }
    void SetShortcutPage(int p) override { page = p; }
    void SetShortcutName(const std::string& name, int slot) override {
        names[static_cast<size_t>(slot)] = name.empty() ? "nothing" : name;
    }
    void SetShortcutSlot(const std::string& name, int level, int slot) override {
        names[static_cast<size_t>(slot)] = name.empty() ? "nothing" : name;
        levels[static_cast<size_t>(slot)] = name.empty() ? 0 : level;
    }
    void SetShortcutSkillLevel(int level, int slot) override { levels[static_cast<size_t>(slot)] = level; }
    std::string GetShortcutName(int slot) override { return names[static_cast<size_t>(slot)]; }
    int GetShortcutSkillLevel(int slot) override { return levels[static_cast<size_t>(slot)]; }
    std::string GetServerName() override { return serverName; }
    int GetCharSlot() override { return charSlot; }

    void SetSkillUseLevel(int id, int level) override { skillLevels[id] = level; }
    void SetHomunSkillUseLevel(int id, int level) override { skillLevels[id] = level; }
    void SetMercSkillUseLevel(int id, int level) override { skillLevels[id] = level; }
    int GetSkillUseLevel(int id) override { return Level(id); }
    int GetHomunSkillUseLevel(int id) override { return Level(id); }
    int GetMercSkillUseLevel(int id) override { return Level(id); }
    std::string GetSkillIdName(int id) override { return "SK_" + std::to_string(id) + "_"; }
    bool IsLevelUseSkill(int id) override { return levelUseSkills.count(id) != 0; }

    bool HasPet() override { return pet; }
    bool HasHomun() override { return homun; }
    bool HasMerc() override { return merc; }
    std::string GetMemorialDunName() override { return memorialDunName; }
    int GetOtherServerCharCount() override { return otherServerChars; }
    int GetPartyMemberCount() override { return partyMembers; }
    void ClearStoreSearchResults() override { ++storeSearchClears; }
    bool IsFriend(const std::string& name) override { return friends.count(name) != 0; }
    std::string GetIdentifiedItemName(int itemId) override {
        auto it = itemNames.find(itemId);
        return it != itemNames.end() ? it->second : " ";
    }

    int Level(int id) const {
        auto it = skillLevels.find(id);
        return it != skillLevels.end() ? it->second : 0;
    }

    std::vector<std::string> names;
    std::vector<int> levels;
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
};

}  // namespace tol::test
