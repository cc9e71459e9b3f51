// The program mode base: loop flag, sub-state machine and mode messages. The login
// mode and the game mode derive from it; the mode manager runs one at a time.
#pragma once

#include <cstdint>
#include <string>

#include "app/mode_msg.h"

class CActRes;
class CGameMode;
class CSprRes;
class CTexture;
class UITransBalloonText;

class CMode {
public:
    CMode();
    virtual ~CMode();

    // The mode's loop; the base returns at once.
    virtual int OnRun();
    virtual void OnInit(const char* name);
    virtual void OnExit();
    // What the mode keeps in the settings store when it ends; its OnExit saves it, and
    // so does an end that cannot run OnExit (the display lost). Reads the mode and
    // writes the store only; the base keeps nothing.
    virtual void SaveSettings();
    // One frame.
    virtual void OnUpdate();
    // One frame run from outside the loop while a blocking step waits; poll asks the
    // derived modes to poll the connection first.
    virtual void OnFrameInWait(bool poll);
    // The mode message handler; a, b, c may carry pointers (MM_SETTEXT passes a text).
    virtual int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
    virtual void OnChangeState(int subState);
    // The game mode when this is one (GetGameMode asks it for every actor of a tick
    // several times); nothing for every other mode.
    virtual CGameMode* AsGameMode() { return nullptr; }

    int GetSubState() const { return m_subState; }
    int GetSubStateFrames() const { return m_subStateFrames; }
    int GetNextSubState() const { return m_nextSubState; }
    void SetNextSubState(int subState) { m_nextSubState = subState; }
    bool IsLooping() const { return m_loopCond != 0; }
    void StopLoop() { m_loopCond = 0; }
    int GetFadeInPending() const { return m_fadeInPending; }
    void SetFadeInPending() { m_fadeInPending = 1; }
    void ClearFadeInPending() { m_fadeInPending = 0; }
    int GetScreenShotRequest() const { return m_screenShotRequest; }
    void ClearScreenShotRequest() { m_screenShotRequest = 0; }
    const std::string& GetText() const { return m_text; }

    // ---- Overlays of every mode's frame (defined in app/mode_overlay.cpp) ----
    // A quad over an integer screen rectangle (left, top, right, bottom); the angle
    // turns it about its centre, in degrees.
    void DrawTexture(int left, int top, int right, int bottom, float angle, float rhw, uint32_t colour,
                     CTexture* texture, float s0, float t0, float s1, float t1);
    // All clips of one motion at (x, y); the number of clips drawn.
    int DrawSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int motion, float zoom, float angle,
                   uint32_t colour);
    void DrawMouseCursor();
    void SetCursor(int action);
    int GetCursorAction() const { return m_cursorAction; }
    int GetCursorFrame() const { return m_cursorFrame; }
    void SetCursorOffset(float x, float y) {
        m_cursorOffsetX = x;
        m_cursorOffsetY = y;
    }
    // colour: 0x00RRGGBB. The result of the balloon's Move, 0 when none is shown.
    int ShowBalloon(const char* text, int x, int y, uint32_t colour);
    void UpdateBalloon();
    void HideBalloon();
    UITransBalloonText* GetBalloon() const { return m_balloon; }
    void UpdateFadeIn();
    void FadeOut(bool withLogo);
    void ScreenShot();
    void DrawShortCutModeMark();
    void UpdateHook() {}
    // ---- end of the overlays ----

protected:
    // Step 1 of every mode loop pass: a pending sub-state is entered only while no
    // modal box is open, so it waits until the box is answered.
    void EnterPendingSubState();

    int m_subState = 0;
    int m_subStateFrames = 0;
    int m_nextSubState = -1;
    int m_fadeInPending = 0;
    int m_loopCond = 1;
    int m_modeFlagA = 1;
    UITransBalloonText* m_balloon = nullptr;
    uint32_t m_balloonTime = 0;
    uint32_t m_cursorTime = 0;
    int m_modeFlagB = 0;
    int m_screenShotRequest = 0;
    float m_cursorOffsetX = 0.0f;
    float m_cursorOffsetY = 0.0f;
    std::string m_text;
    int m_cursorAction = 0;
    int m_cursorFrame = 0;
};

// Whether the window manager has a modal message box open (none without one).
bool IsModalBoxOpen();

// Path position of a cell and its sixteenths: offset / 16 for cells at or below 0,
// else offset / 16 + cell - 0.5.
float CellToWorld(int cell, int offset);

// Distance estimate between two cells, 10 x (|dx| + |dy|).
int CellDistanceEstimate(int x1, int y1, int x2, int y2);

// Sort order of records by a 32-bit key, larger first.
inline bool KeyGreater(int32_t a, int32_t b) { return a > b; }
