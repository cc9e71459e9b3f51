/*
 * Runs program modes one after another. Run creates a mode, takes it through OnInit, OnRun and
 * OnExit, destroys it and picks up the type and name that Switch left in the next-mode fields.
 * Switch and Quit don't destroy anything themselves: they ask the current mode to stop, and Run
 * acts once OnRun has returned.
 */
#include "app/mode_mgr.h"

#include <cstring>

#include "app/globals.h"
#include "app/main_window.h"

volatile std::sig_atomic_t g_sysQuit = 0;
CModeMgr g_modeMgr;

namespace {
// World names are cut to the field with its terminator; callers pass short file names.
void CopyName(char (&dst)[CModeMgr::kNameSize], const char* src) {
    if (!src) src = "";
    size_t n = std::strlen(src);
    if (n > CModeMgr::kNameSize - 1) n = CModeMgr::kNameSize - 1;
    // memmove allows src to be the destination itself, as when a caller passes GetNextModeName()
    // to Switch.
    std::memmove(dst, src, n);
    dst[n] = '\0';
}
}  // namespace

void CModeMgr::RegisterMode(int type, Creator creator) { m_creators[type] = std::move(creator); }

void CModeMgr::UnregisterAll() { m_creators.clear(); }

void CModeMgr::Run(int type, const char* name) {
    m_curModeType = m_nextModeType = type;
    CopyName(m_curModeName, name);
    CopyName(m_nextModeName, name);
    while (m_loopCond && !g_sysQuit) {
        // Without a Switch the next fields keep their values, so the same mode is created afresh.
        m_curModeType = m_nextModeType;
        std::memcpy(m_curModeName, m_nextModeName, kNameSize);
        auto it = m_creators.find(m_curModeType);
        std::unique_ptr<CMode> mode = it != m_creators.end() && it->second ? it->second() : nullptr;
        if (!mode) break;  // no mode of that type: the program ends as after a quit
        m_curMode = std::move(mode);
        m_curMode->OnInit(m_curModeName);
        m_curModeReady = true;
        m_curMode->OnRun();
        if ((!m_loopCond || g_sysQuit) && m_beforeLastExit) m_beforeLastExit();
        m_curMode->OnExit();
        m_curModeReady = false;
        m_curMode.reset();
    }
}

void CModeMgr::Switch(int type, const char* name) {
    if (m_curMode) m_curMode->StopLoop();
    CopyName(m_nextModeName, name);
    m_nextModeType = type;
}

void CModeMgr::Quit() {
    if (m_curMode) m_curMode->StopLoop();
    if (g_serviceType == ServiceType::India) OpenServiceHomepage();
    m_loopCond = 0;
}
