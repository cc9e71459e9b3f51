// Vietnamese typing: Latin key strokes become Vietnamese letters with their marks, in
// the schemes TELEX (letters modify the letter being typed) and VNI (digits do). The
// composer sends each output to its target window as a 16-bit value, the letter in the
// low byte and the tone mark in the high byte, both in code page 1258; replacing the
// last output first sends a backspace (two when that output carried a tone mark,
// which follows its letter as a character of its own).
//
// The client takes Vietnamese text through the system input method; nothing in the
// client feeds this engine keys.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace tol::os {
class Window;
}

// ApplyModifier answers an output index, or one of these.
inline constexpr int kVietUndo = 1000;  // back to the output of two keys before, key typed plainly
inline constexpr int kVietCancel = -1;  // the last output stays, key typed plainly

// Output indexes: group * 6 + tone, then d and đ.
inline constexpr int kVietToneCount = 6;
enum VietTone : int { VT_ACUTE = 0, VT_GRAVE = 1, VT_HOOK = 2, VT_TILDE = 3, VT_DOT = 4, VT_NONE = 5 };
enum VietGroup : int {
    VG_A = 0,
    VG_A_CIRCUMFLEX = 1,
    VG_A_BREVE = 2,
    VG_E = 3,
    VG_E_CIRCUMFLEX = 4,
    VG_I = 5,
    VG_O = 6,
    VG_O_CIRCUMFLEX = 7,
    VG_O_HORN = 8,
    VG_U = 9,
    VG_U_HORN = 10,
    VG_Y = 11,
};
inline constexpr int kVietIndexD = 72;
inline constexpr int kVietIndexDStroke = 73;
inline constexpr int kVietTableSize = 74;

// Code page 1258 entries; the upper table serves base letters below 'a'.
extern const std::array<uint16_t, kVietTableSize> kVietUpperTable;
extern const std::array<uint16_t, kVietTableSize> kVietLowerTable;
uint16_t VietOutputValue(char baseLetter, int index);
// Start index of a base letter (a 5, e 23, i 35, o 41, u 59, y 71, d 72); -1 for others.
int VietStartIndex(char letter);

class CInputMode {
public:
    virtual ~CInputMode() = default;
    // Whether the key modifies the letter being composed; count is the number of keys
    // composed on it so far.
    virtual bool IsModifierKey(char key, int count, char baseLetter) = 0;
    // The new output index, kVietUndo or kVietCancel.
    virtual int ApplyModifier(char key, char baseLetter, int currentIndex) = 0;
    // Forgets the last modifier key, tone and shape; answers -1.
    virtual int Reset();

    char LastKey() const { return m_lastKey; }
    int LastTone() const { return m_lastTone; }
    int LastShape() const { return m_lastShape; }

protected:
    static constexpr char kNoKey = 127;
    char m_lastKey = kNoKey;
    int m_lastTone = -1;   // tone + 1
    int m_lastShape = -1;  // the group a shape key moved to
};

class TELEXInputMode : public CInputMode {
public:
    bool IsModifierKey(char key, int count, char baseLetter) override;
    int ApplyModifier(char key, char baseLetter, int currentIndex) override;
};

class VNIInputMode : public CInputMode {
public:
    bool IsModifierKey(char key, int count, char baseLetter) override;
    int ApplyModifier(char key, char baseLetter, int currentIndex) override;
};

inline constexpr int kVietSchemeVNI = 0;
inline constexpr int kVietSchemeTELEX = 1;
// WM_USER + 100: wParam the output value (or 8, backspace), lParam 1.
inline constexpr uint32_t kVietOutputMessage = 0x0400 + 100;
inline constexpr uintptr_t kVietBackspace = 8;

// One composer per input target.
class CVietnameseInput {
public:
    enum State : int { kIdle = 1001, kBaseSeen = 1002, kComposing = 1003 };
    static constexpr int kHistorySize = 10;

    // Sends the outputs to target with SendMessage.
    explicit CVietnameseInput(tol::os::Window* target, int scheme = kVietSchemeTELEX);
    using Sender = std::function<void(uint32_t message, uintptr_t wParam, intptr_t lParam)>;
    // Sends the outputs through sender instead.
    CVietnameseInput(Sender sender, int scheme);

    // 0 VNI, 1 TELEX; other numbers change nothing. The letter being composed is left.
    void SetScheme(int scheme);
    int GetScheme() const { return m_scheme; }

    // A typed character. True when the engine took it (its output has been sent);
    // false when the caller types it plainly.
    bool OnChar(char key);
    // Ctrl and Alt held together and one of them released switch the engine on or off.
    void OnKeyDown(int virtualKey);
    void OnKeyUp(int virtualKey);
    bool IsOn() const { return m_on; }

    int GetState() const { return m_state; }
    int GetHistoryCount() const { return m_historyCount; }

private:
    struct KeyRecord {
        char key = 0;
        int index = 0;
    };

    // State kBaseSeen: the key is the letter to compose on.
    void StartLetter(char key);
    bool Compose(char key);
    void Record(char key, int index);
    void Send(uint16_t value);
    void Replace(uint16_t value);
    void End();

    Sender m_send;
    std::unique_ptr<CInputMode> m_mode;
    int m_scheme = kVietSchemeTELEX;
    int m_state = kIdle;
    char m_baseLetter = 0;
    int m_index = 0;
    KeyRecord m_history[kHistorySize];
    int m_historyCount = 0;
    uint16_t m_lastSent = 0;
    bool m_on = true;
    bool m_ctrlDown = false;
    bool m_altDown = false;
};
