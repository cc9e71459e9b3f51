// What the tests of the player's windows share: item tables of the test's own rows,
// a name cache, text measured by fixed glyphs and a recorded balloon.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "session/tables/item_tables.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "tests/windows/item_records.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/balloon_text.h"
#include "ui/snap_mgr.h"
#include "ui/text_metrics.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

namespace tol::test {

// One row of the test's item table.
struct ItemRow {
    int id = 0;
    const char* name = nullptr;
    // May stay null: AddItems then uses the plain name for the unidentified state too, so a row
    // that doesn't care about identification gives one name.
    const char* unidentifiedName = nullptr;
    // Serves both the identified and the unidentified resource name, unlike the display name,
    // which can differ between the two.
    const char* resName = nullptr;
    int slots = 0;
    int location = 0;
    std::vector<int32_t> params{};
    std::vector<const char*> desc{};
};

class PlayerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals are saved before anything below overwrites them, and TearDown's RestoreNow
        // puts them back. A test that changes a further global has to add it to this guard first,
        // or the change leaks into the next test.
        m_restore.Save(g_itemTable, g_cardTable, g_bookItemTable, GetSessionGameSeam(), GetAppUISeam(),
                       GetUIWindowSeam(), GetUISessionSeam(), g_serviceType, g_codePage, g_useCharsetTag, g_language,
                       g_windowMgr.m_rectInfo, g_windowMgr.m_snapRects, g_windowMgr.m_uiWidth, g_windowMgr.m_uiHeight,
                       g_windowMgr.m_redrawLater);
        m_restore.Save(g_session.m_equipSlots, g_session.m_extraEquipSlots, g_session.m_otherEquipSlots,
                       g_session.m_inventoryList, g_session.m_arrowIndex, g_session.m_option, g_session.m_equipOpen,
                       g_session.m_statusPoint, g_session.m_stats, g_session.m_statRaiseCosts, g_session.m_statBonuses);
        // Has to come before LoadMsgStrings, which refills this table.
        m_restore.Save(g_msgStrTable);
        g_itemTable.clear();
        g_cardTable.clear();
        g_bookItemTable.clear();
        g_serviceType = ServiceType::Korea;
        LoadMsgStrings();  // the home service's own texts
        g_codePage = 949;
        g_useCharsetTag = 0;
        language = std::make_unique<CLanguage>();
        // g_language only borrows the object that the fixture owns. RestoreNow puts the earlier
        // pointer back before the member is destroyed.
        g_language = language.get();
        g_windowMgr.m_snapRects.clear();
        g_windowMgr.m_redrawLater.clear();
        g_windowMgr.m_uiWidth = 800;
        g_windowMgr.m_uiHeight = 600;
        SetUITextMetrics(&metrics);
        // The lambda captures the fixture, so it must not outlive it; restoring the seam in
        // TearDown ends its use. An id missing from names gives an empty string.
        GetSessionGameSeam().getCharName = [this](int32_t id) {
            const auto it = names.find(id);
            return it != names.end() ? it->second : std::string();
        };
        GetAppUISeam().makeBalloon = [this] { return &m_balloon; };
        // Records the text and colour at position 0, 0. The position is filled in by a later
        // moveBalloon, so a balloon still at 0, 0 may never have been moved.
        GetAppUISeam().setBalloonText = [this](UITransBalloonText*, const std::string& text, int, uint32_t colour,
                                               uint32_t) {
            balloons.push_back({text, colour, 0, 0});
        };
        GetAppUISeam().moveBalloon = [this](UITransBalloonText*, int x, int y) {
            // A move belongs to the balloon recorded last; one that comes before any text is
            // dropped, because back() of an empty vector is undefined.
            if (!balloons.empty()) {
                balloons.back().x = x;
                balloons.back().y = y;
            }
            return 1;
        };
    }
    void TearDown() override {
        g_snapMgr.Clear();
        // The windows go while the test's tables, seams and text metrics are still in place, so
        // their destructors don't meet restored globals. RestoreNow therefore comes last.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        g_windowMgr.ReleaseCapture();
        // The metrics object is a member of the fixture, so the pointer given out in SetUp would
        // dangle after the test.
        SetUITextMetrics(nullptr);
        GetResMgr()->UnloadAll();
        m_restore.RestoreNow();
    }

    void AddItems(const std::vector<ItemRow>& rows) {
        for (const ItemRow& r : rows) {
            // Finds or creates the entry. A repeated id overwrites the fields set here, so the
            // last row wins.
            ItemTableEntry& e = g_itemTable[r.id];
            e.m_identifiedName = r.name;
            e.m_unidentifiedName = r.unidentifiedName ? r.unidentifiedName : r.name;
            e.m_identifiedResName = e.m_unidentifiedResName = r.resName;
            e.m_slotCount = r.slots;
            e.m_wearLocation = r.location;
            e.m_params = r.params;
            e.m_identifiedDesc = e.m_unidentifiedDesc = r.desc;
        }
    }
    void AddCard(int id, const char* prefix, const char* postfix) { g_cardTable[id] = {nullptr, prefix, postfix}; }

public:
    // Takes the id first, whereas MakeItem takes the index first. Being public and static, it can
    // also be called from helpers outside the fixture.
    static ITEM_INFO Item(int id, int type, int index = 1, int num = 1) { return MakeItem(index, id, type, num); }

protected:
    struct Balloon {
        std::string text;
        uint32_t colour;
        int x, y;
    };

    RestoreGuard m_restore;
    ScreenSize screen{800, 600};
    FixedTextMetrics metrics{6};
    std::unique_ptr<CLanguage> language;
    std::map<int32_t, std::string> names;
    std::vector<Balloon> balloons;

private:
    UITransBalloonText m_balloon;
};

}  // namespace tol::test
