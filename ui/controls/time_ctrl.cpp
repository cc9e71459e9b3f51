#include "ui/controls/time_ctrl.h"

#include <cstdlib>

TimeEditLink& GetTimeEditLink() {
    static TimeEditLink link;
    return link;
}

std::string ConfirmTimeField(const std::string& typed) {
    const int n = std::atoi(typed.c_str());
    return std::to_string(n > 60 ? 60 : n);
}

UIShowAndEditTimeCtrl::~UIShowAndEditTimeCtrl() = default;

void UIShowAndEditTimeCtrl::Create() {
    UIWindow::Create(70, 18);  // with OnCreate and OnPostCreate
}

void UIShowAndEditTimeCtrl::OnCreate(int, int) {
    const TimeEditLink& link = GetTimeEditLink();
    if (!link.make) return;
    TimeEditSpec spec;
    spec.x = 0;
    m_minutesEdit = link.make(spec);
    spec.x = 38;
    m_secondsEdit = link.make(spec);
    for (UIWindow* edit : {m_minutesEdit, m_secondsEdit})
        if (edit) AddChild(edit);
}

void UIShowAndEditTimeCtrl::OnDraw() {
    ClearDC(0xFFFF00FF);
    TextOut(22, 3, "m", 0, 0, 12, 0);
    TextOut(60, 3, "s", 0, 0, 12, 0);
}

void UIShowAndEditTimeCtrl::SetFieldText(UIWindow* edit, int n) {
    const TimeEditLink& link = GetTimeEditLink();
    if (edit && link.setText) link.setText(edit, std::to_string(n).c_str());
}

void UIShowAndEditTimeCtrl::SetMinutes(int n) {
    m_minutes = n;
    SetFieldText(m_minutesEdit, n);
}

void UIShowAndEditTimeCtrl::SetSeconds(int n) {
    m_seconds = n;
    SetFieldText(m_secondsEdit, n);
}

int UIShowAndEditTimeCtrl::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg != UM_COMMAND || wparam != ID_OK || !sender) return 0;
    if (sender != m_minutesEdit && sender != m_secondsEdit) return 0;
    // The stored minutes and seconds stay as they were set.
    const TimeEditLink& link = GetTimeEditLink();
    if (link.getText && link.setText) link.setText(sender, ConfirmTimeField(link.getText(sender)).c_str());
    return 0;
}
