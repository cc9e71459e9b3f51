// What the item and skill window tests share: the window classes of these windows with
// probes for the windows they talk to.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/windows/item_records.h"
#include "tests/windows/window_game_mode.h"
#include "tests/ui/ui_test_support.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace tol::test {

// The window classes of the fixture's own windows (by the program's wiring) and
// probes for the partner windows; everything changed is put back.
class ItemWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(GetUIWindowSeam(), g_windowMgr.m_rectInfo, g_windowMgr.m_snapRects, g_windowMgr.m_uiWidth,
                       g_windowMgr.m_uiHeight, g_session.m_inventoryList, g_session.m_cartList, g_session.m_storageList,
                       g_session.m_shopItemList, g_session.m_sellList, g_session.m_purchaseList, g_session.m_manner,
                       g_serviceType, g_session.m_shopSourceList);
        g_windowMgr.m_snapRects.clear();
        g_windowMgr.m_uiWidth = 800;
        g_windowMgr.m_uiHeight = 600;
        g_serviceType = ServiceType::Korea;
        g_session.m_inventoryList.clear();
        g_session.m_cartList.clear();
        g_session.m_storageList.clear();
        g_session.m_shopItemList.clear();
        g_session.m_sellList.clear();
        g_session.m_purchaseList.clear();
        GetUIWindowSeam().newWindow = OwnClasses();
        m_probes = std::make_unique<ProbeClasses>(ProbeIds(), &m_log);
    }
    void TearDown() override {
        g_snapMgr.Clear();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        m_probes.reset();
    }

    // The window classes the test makes for real.
    virtual std::function<UIWindow*(int)> OwnClasses() = 0;
    virtual std::initializer_list<int> ProbeIds() {
        static const std::initializer_list<int> ids = {
            WID_EXCHANGEWND,          WID_ITEMCOLLECTIONWND,   WID_ITEMPURCHASEWND,  WID_ITEMSELLWND, WID_ITEMSHOPWND,
            WID_ITEMSTOREWND,         WID_MERCHANTITEMWND,     WID_MAILLISTWND,      WID_NEWCHATWND,  WID_PCOINWND,
            WID_MAKETARGETPROCESSWND, WID_NOTIFYJOBLEVELUPWND, WID_BUTTONSOFBASICWND};
        return ids;
    }
    ProbeWindow* Probe(int id) {
        auto it = m_probes->made.find(id);
        return it == m_probes->made.end() || it->second.empty() ? nullptr : it->second.back();
    }

    RestoreGuard m_restore;
    ScreenSize m_screen{800, 600};
    std::vector<std::string> m_log;
    std::unique_ptr<ProbeClasses> m_probes;
};

}  // namespace tol::test
