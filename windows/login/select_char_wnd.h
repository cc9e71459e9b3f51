// The character select window (window 5): the account's slots three at a time with a
// preview of each character and the selected one's numbers, and the commands play,
// make, delete, reserve and cancel a deletion, rename and play time. The records are
// the login mode's (MM_GETCHARSLOT); the selected slot number goes to g_selectedSlot,
// which the mode's select, make and delete requests read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/login/char_slot_view.h"

class UIBitmapButton;
class UISlotBitmap;
class UIStaticText;

// What the character list told about the account's slots, and its counts.
extern int g_charCount;         // characters in the list
extern int g_charSlotCount;     // slots of the account
extern int g_premiumSlotFirst;  // slots first .. last are drawn as premium;
extern int g_premiumSlotLast;   // slots above last are not available
extern int g_unifiedCharCount;  // characters of a merged servers' list (window 127)
// The list's three slot numbers (NetUIWindowSeam::setSlotInfo) and its count
// (setCharCount); an open window is redrawn.
void SetCharListSlots(UIWindow* select, int slotCount, int premiumFirst, int premiumLast);
void SetCharListCount(UIWindow* window, int count);

// The character record of a slot number, from the current mode; null when none.
CHARACTER_INFO* GetCharSlotRecord(int slot);

class UISelectCharWnd : public UIFrameWnd {
public:
    enum : int {
        ID_SLOTBOX = 145,
        ID_MAKE = 144,
        ID_DELETE = 152,
        ID_PAGERIGHT = 157,
        ID_PAGELEFT = 158,
        ID_PLAYTIME = 225,
        ID_PLAYTIME2 = 227,
        ID_RENAME = 292,
        ID_RENAMEDONE = 293,
        ID_RESERVEDELETE = 346,
        ID_CANCELRESERVE = 347,
    };

    UISelectCharWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void LoadCurSlot();
    void SaveCurSlot();
    void ShowButtons(int id);
    void HideButton(int id);
    void UpdateDeleteButtons();
    void UpdateInfoTexts();

    int GetSelectedSlot() const { return m_page * 3 + m_slot; }
    CHARACTER_INFO* GetSelectedRecord() const;
    bool IsSlotEmpty(int slot) const;
    const CharSlotView& GetPreview(int slot) const { return m_previews[static_cast<size_t>(slot)]; }
    UIBitmapButton* GetButton(int id) const;

    std::vector<CharSlotView> m_previews;
    std::vector<uint8_t> m_emptyFlags;
    std::vector<int16_t> m_headTops;
    uint32_t m_startTime = 0;
    uint8_t m_busy = 0;
    int m_page = 0;
    int m_slot = 0;
    int m_pageCount = 0;
    int m_cells = 0;
    int m_slotCount = 0;
    uint8_t m_overLimit = 0;
    std::array<UISlotBitmap*, 3> m_slotBoxes{};
    std::array<UIStaticText*, 12> m_infoTexts{};
    std::map<int, uint32_t> m_slotIds;

private:
    void Play();
    void Delete();
    void SelectBox(UIWindow* box);
    void StepSlot(int delta);
    void ShowOverLimitBox();
    bool ShowIfBlocked(uint32_t gid);
    void Place(int id, int x, int y, bool shown);
    void SelectedToLoginMode();
    void DrawSlot(int position);

    std::map<int, UIBitmapButton*> m_buttons;
};
