// Combo boxes: a drop-down list that shows the choices and reports the one released
// on, and a closed control that shows the current choice beside a drop button.
// - UIComboBox (a list box) fills the drop-down window, window id 26, which windows
//   open for a choice; the list reports to its owner window and closes window 26.
// - UIComboBoxEx (a coloured list box) is the list of UIComboBoxDefWnd.
// - UIComboBoxDefWnd is the combo control placed inside windows: it opens its own
//   list by growing downwards and reports the choice to its parent.
// - UINewComboBoxCtrl looks the same but would open window 26 instead; no window
//   creates one.
//
// Takes: the window manager (windows by id), the skin's colour chips, the interface
// pictures, the buttons and labels of the controls, and UIComboBoxWnd::SetOwner of
// window 26 (UIWindowSeam::setComboBoxOwner).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/image_menu.h"  // MenuItemInfo, kNoOwnerWindow
#include "ui/controls/list_box.h"

class UIBitmapButton;
class UIStaticText;

// The control id of the drop button; UM_COMMAND with it opens and closes the list.
inline constexpr int kComboDropButtonId = 214;

// The drop-down behaviour over either kind of list.
template <typename List>
class UIComboListT : public List {
public:
    void Resize(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    // The list's, and while scrollable the selection is kept in view.
    void UpdateScroll() override;

    int32_t m_ownerWndId = kNoOwnerWindow;  // a choice then goes to the parent

protected:
    // UM_COMBOBOX_SELECTED with the selection to the owner window, or (when
    // toParent) to the parent when the owner is not open.
    void ReportChoice(bool toParent);
    void AfterSelection();
};

extern template class UIComboListT<UIListBox>;
extern template class UIComboListT<UIListBoxEx>;

class UIComboBox : public UIComboListT<UIListBox> {};
class UIComboBoxEx : public UIComboListT<UIListBoxEx> {};

class UIComboBoxDefWnd : public UIWindow {
public:
    UIComboBoxDefWnd() = default;
    ~UIComboBoxDefWnd() override = default;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The entry's value is the line's colour (the windows pass 0, black).
    void AddItem(const MenuItemInfo& entry);
    void ClearItems();
    // An index that is no line leaves the shown text as it is.
    void SetSelect(int index);
    std::string GetSelectText() const;

    UIBitmapButton* m_button = nullptr;
    UIComboBoxEx* m_list = nullptr;
    UIStaticText* m_text = nullptr;
    uint8_t m_noFrame = 0;
    uint8_t m_isOpen = 0;
    int32_t m_fillR = 255, m_fillG = 255, m_fillB = 255;
    int32_t m_frameR = 0, m_frameG = 0, m_frameB = 0;
    int32_t m_listHeight = 40;

protected:
    void Toggle();
};

class UINewComboBoxCtrl : public UIWindow {
public:
    UINewComboBoxCtrl() = default;
    ~UINewComboBoxCtrl() override = default;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void AddItem(const char* text);
    void ClearItems();

    UIBitmapButton* m_button = nullptr;
    UIStaticText* m_text = nullptr;
    uint8_t m_noFrame = 0;
    uint8_t m_isOpen = 0;
    int32_t m_fillR = 255, m_fillG = 255, m_fillB = 255;
    int32_t m_frameR = 0, m_frameG = 0, m_frameB = 0;
    int32_t m_curItem = 0;
    std::vector<std::string> m_items;

protected:
    void Toggle();
};
