// What the login window tests share: a mode that answers the login mode's queries
// (character records, make-character values, play-time text) and records the rest,
// message boxes that record their texts and answer from a list, the login window
// classes made by window id, and a settings store of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_mgr.h"
#include "net/login_mode.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/script_mode.h"
#include "tests/ui/ui_test_support.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "windows/login/char_slot_view.h"
#include "windows/login/login_windows.h"
#include "windows/login/select_char_wnd.h"
#include "ui/window_mgr.h"

namespace tol::test {

// Stands in for the login mode. Queries return from the switch at once and so never reach
// ScriptMode::SendMsg, while other messages fall through to it. That is why a test can expect msgs
// to be empty although the windows have been asking for records all along.
class LoginTestMode : public ScriptMode {
public:
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        switch (msg) {
        // Here a is the slot and b the address of a pointer to fill, or 0 to ask only whether the
        // slot is taken. The pointer leads into the test's own vector, so windows change the real
        // records, and growing the vector while a window holds one would leave it dangling. An
        // empty slot writes null.
        case MM_GETCHARSLOT: {
            CHARACTER_INFO* found = nullptr;
            for (CHARACTER_INFO& r : *records)
                if (r.Slot() == a) {
                    found = &r;
                    break;
                }
            if (b) *reinterpret_cast<CHARACTER_INFO**>(b) = found;
            return found ? 1 : 0;
        }
        case MM_GETMAKECHARINFO:
            // Hands out the array itself, not a copy, so what a window writes there stays in the
            // mode.
            if (a) *reinterpret_cast<int32_t**>(a) = makeInfo;
            return 1;
        case MM_GETCHARNAME:
            if (a) *reinterpret_cast<char**>(a) = charName;
            return 1;
        case MM_GETPLAYTIMETEXT:
            // Copies into the caller's buffer, which must hold the whole text and its terminating
            // zero.
            if (a) std::strcpy(reinterpret_cast<char*>(a), playTime.c_str());
            return 0;
        case MM_SETPASSWORD:
        case MM_SETUSERID:
        case MM_SETCHARNAME:
        // The text is copied now, because the recorded message keeps only the address, which may
        // be gone by the time the test looks. A null text is kept as an empty string.
        case MM_SETEMAIL: texts.push_back(a ? reinterpret_cast<const char*>(a) : ""); break;
        case MM_SETMAKECHARINFO:
            // Takes all eight values, so the sender must pass an array of at least that length.
            if (a) std::memcpy(madeInfo, reinterpret_cast<const int32_t*>(a), sizeof madeInfo);
            break;
        default:
            // The windows' requests are built and sent as in play, and recorded.
            SendLoginWindowRequest(msg, a, b, c);
            break;
        }
        return ScriptMode::SendMsg(msg, a, b, c);
    }
    // The mode messages that arrived, without the queries.
    std::vector<int> Posted() const {
        std::vector<int> ids;
        for (const Msg& m : msgs) ids.push_back(m.msg);
        return ids;
    }
    // For MM_COMMAND the command itself is in a, as in HasPosted(MM_COMMAND, MM_SELECTCHAR).
    bool HasPosted(int msg, intptr_t a) const {
        for (const Msg& m : msgs)
            if (m.msg == msg && m.a == a) return true;
        return false;
    }

    // Not owned, and read without a null check: InMode points it at the fixture's records before
    // the body runs.
    std::vector<CHARACTER_INFO>* records = nullptr;
    int32_t makeInfo[8] = {5, 5, 5, 5, 5, 5, 0, 1};
    int32_t madeInfo[8] = {};
    char charName[64] = "KeptName";
    std::string playTime;
    std::vector<std::string> texts;
};

// A character record of the lists.
inline CHARACTER_INFO MakeRecord(uint32_t gid, int slot, const std::string& name) {
    CHARACTER_INFO c;
    charinfo::SetU32(c, charinfo::kGid, gid);
    charinfo::SetS16(c, charinfo::kSlot, slot);
    // The level tells the slots apart in the shown texts: slot 0 has level 10, slot 4 has 14.
    charinfo::SetS16(c, charinfo::kLevel, 10 + slot);
    charinfo::SetS16(c, charinfo::kHead, 2);
    // At most 24 bytes are copied; a name that fills the field has no terminating zero.
    std::memcpy(c.bytes.data() + charinfo::kName, name.data(), std::min<size_t>(name.size(), 24));
    // The six stats are 1 to 6, all different, so a window that mixes up two of them shows a wrong
    // number.
    for (int i = 0; i < 6; ++i) c.bytes[charinfo::kStats + static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    return c;
}

class LoginWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(GetUIWindowSeam(), g_serviceType, g_regPath, g_selectedSlot, g_newCharInfo, g_blockedChars,
                       g_charCount, g_charSlotCount, g_premiumSlotFirst, g_premiumSlotLast, g_unifiedCharCount,
                       g_renameCharId);
        // A plain array cannot be assigned back, so it is saved by hand and TearDown copies it
        // back.
        std::memcpy(m_savedRenameName, g_renameNewName, sizeof m_savedRenameName);
        g_serviceType = ServiceType::Korea;
        g_regPath = "Software\\tolclient-window-test";
        g_charCount = 0;
        g_charSlotCount = 9;
        // First above last makes the premium range empty.
        g_premiumSlotFirst = 9;
        g_premiumSlotLast = 8;
        g_blockedChars.clear();
        GetUIWindowSeam().newWindow = NewLoginWindow;
        // Each box leaves its text, type and caption in the three lists, then a plain probe takes
        // its place, to be answered by the frame function in InMode.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int type, int, int,
                                                 const char* caption) -> UIWindow* {
            boxes.push_back(text);
            boxTypes.push_back(type);
            boxCaptions.push_back(caption ? caption : "");
            auto* box = new ProbeWindow;
            box->Create(280, 120);
            return box;
        };
        g_windowMgr.m_modalResult = 0;
    }
    void TearDown() override {
        g_snapMgr.Clear();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        std::memcpy(g_renameNewName, m_savedRenameName, sizeof m_savedRenameName);
    }

    // Runs body inside the test mode; open boxes answer from answers (ID_OK when empty).
    void InMode(const std::function<void(LoginTestMode&)>& body) {
        g_sysQuit = 0;
        g_modeMgr.RegisterMode(MODE_LOGIN, [this, &body] {
            auto mode = std::make_unique<LoginTestMode>();
            mode->records = &records;
            LoginTestMode* m = mode.get();
            // Runs once per frame and acts only while a modal box is open. One answer is used up
            // per box, so two questions in a row need two entries; with none left the box gets
            // ID_OK.
            mode->frame = [this](ScriptMode&) {
                if (!g_windowMgr.IsModalBoxOpen()) return;
                g_windowMgr.m_modalResult = answers.empty() ? ID_OK : answers.front();
                if (!answers.empty()) answers.pop_front();
            };
            mode->body = [&body, m](ScriptMode&) { body(*m); };
            return mode;
        });
        g_modeMgr.SetRunning();
        g_modeMgr.Run(MODE_LOGIN, "test.rsw");
        g_modeMgr.SetRunning();
        // The registered factory refers to body, which lives only as long as this call, so it must
        // not stay behind.
        g_modeMgr.UnregisterAll();
    }

    // The window closed itself: it waits in the delete queue.
    static bool Queued(const UIWindow* w) {
        const auto& q = g_windowMgr.m_deleteQueue;
        return std::find(q.begin(), q.end(), w) != q.end();
    }

    template <class T>
    T* Make(int id) {
        // Null both when no window was made and when it is of another class. The window belongs to
        // the manager.
        return dynamic_cast<T*>(g_windowMgr.MakeWindow(id));
    }

    // Declared first and so destroyed last: the saved globals come back after TearDown has removed
    // the windows and after the members below are gone.
    RestoreGuard m_restore;
    ScreenSize screen{800, 600};
    FakeClock clock;
    TempDir settings;
    // Must stay below settings, since members are built in order and this one needs its path.
    ScopedConfigDir config{settings.path()};
    std::vector<CHARACTER_INFO> records;
    std::vector<std::string> boxes;
    std::vector<int> boxTypes;
    std::vector<std::string> boxCaptions;
    std::deque<int> answers;
    char m_savedRenameName[24] = {};
};

}  // namespace tol::test
