// The main loop: one program mode at a time, created by type, run until it ends its
// loop, destroyed, then the next mode asked for, until the program quits.
#pragma once

#include <csignal>
#include <functional>
#include <map>
#include <memory>

#include "app/mode.h"

enum : int { MODE_LOGIN = 0, MODE_GAME = 1 };

// Set when the user closes the main window; every mode loop and the manager end.
extern volatile std::sig_atomic_t g_sysQuit;

class CModeMgr {
public:
    using Creator = std::function<std::unique_ptr<CMode>()>;
    static constexpr size_t kNameSize = 40;

    // The mode types are filled in by the layers that own the modes; a type without
    // a creator ends the loop.
    void RegisterMode(int type, Creator creator);
    void UnregisterAll();

    void Run(int type, const char* name);
    // Ends the current mode's loop at the end of its pass and names the next mode.
    void Switch(int type, const char* name);
    void Quit();

    CMode* GetCurMode() const { return m_curMode.get(); }
    // The current mode once its OnInit returned and until its OnExit returned: the one
    // whose settings may be saved (before, they are not all read).
    CMode* GetReadyMode() const { return m_curModeReady ? m_curMode.get() : nullptr; }
    int GetModeType() const { return m_curModeType; }
    int GetNextModeType() const { return m_nextModeType; }
    const char* GetModeName() const { return m_curModeName; }
    const char* GetNextModeName() const { return m_nextModeName; }
    bool IsRunning() const { return m_loopCond != 0; }
    void SetRunning() { m_loopCond = 1; }
    // Called once the program is to end, before the last mode's OnExit (the program's
    // exit saves begin there).
    std::function<void()> m_beforeLastExit;

private:
    int m_loopCond = 1;
    std::unique_ptr<CMode> m_curMode;
    bool m_curModeReady = false;
    char m_curModeName[kNameSize] = {};
    char m_nextModeName[kNameSize] = {};
    int m_curModeType = 0;
    int m_nextModeType = 0;
    std::map<int, Creator> m_creators;
};

extern CModeMgr g_modeMgr;
