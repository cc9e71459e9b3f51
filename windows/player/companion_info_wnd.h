// The homunculus card (window 113) and the mercenary card (window 125): one layout on
// one background, the companion's name, level, stats, HP and SP, with the homunculus's
// experience, fullness, intimacy and accessory, or the mercenary's contract, trust,
// summons and kills. The factory makes each only while its companion is out.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UIBitmapButton;
class UIEditCtrl2;

class UICompanionInfoWnd : public UIFrameWnd {
public:
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    WndRect* m_info = nullptr;

protected:
    UICompanionInfoWnd();
    virtual bool IsValidRecord() const = 0;
    virtual void SetDefaultRecord() = 0;
    virtual void OnCommand(int id) = 0;
    // The shared part of the drawing: background, title, labels, stats, name, level
    // and the HP and SP numbers; false when the companion's job is not known.
    bool DrawCard(const std::string& title, const int32_t (&stats)[8], int job, int level, int hp, int maxHp, int sp,
                  int maxSp);
    UIBitmapButton* Button(const char* base, int id, int x, int y);
    void AddBars(const int32_t* hp, const int32_t* maxHp, const int32_t* sp, const int32_t* maxSp);
};

class UIHomunInfoWnd : public UICompanionInfoWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    static int IntimacyText(int intimacy);

    UIEditCtrl2* m_nameEdit = nullptr;
    UIBitmapButton* m_renameButton = nullptr;

private:
    bool IsValidRecord() const override;
    void SetDefaultRecord() override;
    void OnCommand(int id) override;
    void Rename();
};

class UIMerInfoWnd : public UICompanionInfoWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    static int TitleText(int job);

private:
    bool IsValidRecord() const override;
    void SetDefaultRecord() override;
    void OnCommand(int id) override;
};
