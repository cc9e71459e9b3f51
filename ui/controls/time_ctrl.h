// A duration input: two two-character number fields for minutes and seconds with "m"
// and "s" beside them. A number above 60 becomes 60 when its field is confirmed.
#pragma once

#include <string>

#include "ui/window.h"

class UIEditCtrlVarId;

// What a confirmed field shows for the text typed in it ("%d" of atoi, at most 60).
std::string ConfirmTimeField(const std::string& typed);

class UIShowAndEditTimeCtrl : public UIWindow {
public:
    ~UIShowAndEditTimeCtrl() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void Create();
    void SetMinutes(int n);
    void SetSeconds(int n);

    UIEditCtrlVarId* m_minutesEdit = nullptr;
    UIEditCtrlVarId* m_secondsEdit = nullptr;
    int m_minutes = 0;
    int m_seconds = 0;
};
