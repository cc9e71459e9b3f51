// A duration input: two two-character number fields for minutes and seconds with "m"
// and "s" beside them. A number above 60 becomes 60 when its field is confirmed.
//
// The two fields are edit controls of class UIEditCtrlVarId; they are made and read
// through TimeEditLink until that class is linked in here [no fields].
#pragma once

#include <functional>
#include <string>

#include "ui/window.h"

// How the control wants each of its fields made.
struct TimeEditSpec {
    int x = 0, y = 0;
    int width = 20, height = 18;
    int bgRed = 232, bgGreen = 232, bgBlue = 232;
    int frameRed = 192, frameGreen = 192, frameBlue = 192;
    int filled = 0;  // 0: a one-pixel frame around the background
    int maxLength = 2;
    const char* text = "0";
    int controlId = ID_OK;  // Enter in a field reports this id
};

struct TimeEditLink {
    // A created edit with the spec applied, not yet a child [null].
    std::function<UIWindow*(const TimeEditSpec& spec)> make;
    std::function<void(UIWindow* edit, const char* text)> setText;
    std::function<std::string(UIWindow* edit)> getText;
};
TimeEditLink& GetTimeEditLink();

// What a confirmed field shows for the text typed in it ("%d" of atoi, at most 60).
std::string ConfirmTimeField(const std::string& typed);

class UIShowAndEditTimeCtrl : public UIWindow {
public:
    ~UIShowAndEditTimeCtrl() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                intptr_t extra2) override;

    void Create();
    void SetMinutes(int n);
    void SetSeconds(int n);

    UIWindow* m_minutesEdit = nullptr;
    UIWindow* m_secondsEdit = nullptr;
    int m_minutes = 0;
    int m_seconds = 0;

private:
    static void SetFieldText(UIWindow* edit, int n);
};
