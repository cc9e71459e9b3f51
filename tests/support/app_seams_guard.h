// Every seam of the shell (app/app_seams.h) saved for the life of the guard and put
// back after, so a test may fill entries with recorders. WiredAppSeams fills them the
// way the program does first (wiring.cpp), for tests that check the real callees.
#pragma once

#include "app/app_seams.h"
#include "tests/support/restore_guard.h"
#include "wiring.h"

namespace tol::test {

class AppSeamsGuard {
public:
    AppSeamsGuard() {
        m_restore.Save(GetAppRenderSeam(), GetAppResourceSeam(), GetAppUISeam(), GetAppNetSeam(), GetAppSessionSeam(),
                       GetAppWorldSeam(), GetAppActorSeam(), GetAppGameSeam());
    }
    AppSeamsGuard(const AppSeamsGuard&) = delete;
    AppSeamsGuard& operator=(const AppSeamsGuard&) = delete;

private:
    RestoreGuard m_restore;
};

class WiredAppSeams : public AppSeamsGuard {
public:
    WiredAppSeams() { WireAppSeams(); }
};

}  // namespace tol::test
