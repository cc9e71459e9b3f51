/*
 * Builds two small edit fields as children and keeps them in step with the minutes and seconds set
 * by the caller. Enter in a field arrives in SendMsg as a command, which rewrites that field's
 * text through ConfirmTimeField.
 */
#include "ui/controls/time_ctrl.h"

#include <cstdlib>

#include "ui/controls/edit_ctrl.h"

namespace {

UIEditCtrlVarId* MakeField(UIWindow* parent, int x) {
    auto* edit = new UIEditCtrlVarId;
    edit->Create(20, 18);
    edit->Move(x, 0);
    edit->SetBackColor(232, 232, 232);
    edit->SetFrameColor(192, 192, 192);
    edit->m_isSingleColorFrame = 0;  // a one-pixel frame around the background
    edit->SetMaxLength(2);
    edit->SetText("0");
    edit->SetId(ID_OK);  // Enter in a field reports this id
    parent->AddChild(edit);
    return edit;
}

}  // namespace

// "75" becomes "60", "07" becomes "7", and empty text becomes "0" because atoi finds no digits.
std::string ConfirmTimeField(const std::string& typed) {
    const int n = std::atoi(typed.c_str());
    return std::to_string(n > 60 ? 60 : n);
}

UIShowAndEditTimeCtrl::~UIShowAndEditTimeCtrl() = default;

void UIShowAndEditTimeCtrl::Create() {
    UIWindow::Create(70, 18);  // with OnCreate and OnPostCreate
}

void UIShowAndEditTimeCtrl::OnCreate(int, int) {
    m_minutesEdit = MakeField(this, 0);
    m_secondsEdit = MakeField(this, 38);
}

void UIShowAndEditTimeCtrl::OnDraw() {
    ClearDC(0xFFFF00FF);
    // Each label starts 2 pixels after its 20-pixel field: 0 + 20 + 2 = 22 and 38 + 20 + 2 = 60.
    TextOut(22, 3, "m", 0, 0, 12, 0);
    TextOut(60, 3, "s", 0, 0, 12, 0);
}

void UIShowAndEditTimeCtrl::SetMinutes(int n) {
    m_minutes = n;
    // Before OnCreate there is no field, so just the number is stored.
    if (m_minutesEdit) m_minutesEdit->SetText(std::to_string(n).c_str());
}

void UIShowAndEditTimeCtrl::SetSeconds(int n) {
    m_seconds = n;
    if (m_secondsEdit) m_secondsEdit->SetText(std::to_string(n).c_str());
}

int UIShowAndEditTimeCtrl::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg != UM_COMMAND || wparam != ID_OK || !sender) return 0;
    // Both fields report the same id, so the sender's address tells them apart.
    UIEditCtrlVarId* edit = sender == m_minutesEdit ? m_minutesEdit : sender == m_secondsEdit ? m_secondsEdit : nullptr;
    // The stored minutes and seconds stay as they were set.
    if (edit) edit->SetText(ConfirmTimeField(edit->GetText()).c_str());
    return 0;
}
