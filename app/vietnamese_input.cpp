/*
 * Composes one Vietnamese letter at a time, holding it as a table index whose shape and tone can
 * be changed separately. OnChar starts a letter or hands the key to Compose, which asks the
 * current input mode for a new index and sends its table value in place of the previous output.
 * The mode remembers the last modifier key and the composer keeps a history of indexes, which
 * together make undo possible, so End clears both. When OnChar returns false, the caller still has
 * to type the key.
 */
#include "app/vietnamese_input.h"

#include "platform/os/events.h"
#include "platform/os/keys.h"

namespace {

// Code page 1258: letters with their shape, and the combining tone marks.
constexpr uint8_t kLowerLetters[12] = {'a', 0xE2, 0xE3, 'e', 0xEA, 'i', 'o', 0xF4, 0xF5, 'u', 0xFD, 'y'};
constexpr uint8_t kUpperLetters[12] = {'A', 0xC2, 0xC3, 'E', 0xCA, 'I', 'O', 0xD4, 0xD5, 'U', 0xDD, 'Y'};
// The order follows VietTone, as the letter rows follow VietGroup, because MakeTable uses those
// values as positions. The final 0 leaves the high byte empty for VT_NONE.
constexpr uint8_t kToneMarks[kVietToneCount] = {0xEC, 0xCC, 0xD2, 0xDE, 0xF2, 0};

// Fills indexes 0 to 71 from 12 shapes times 6 tones; in the lower table group 1 with tone 0 gives
// t[6] = 0xE2 | 0xEC << 8 = 0xECE2. The two d entries follow and carry no tone.
constexpr std::array<uint16_t, kVietTableSize> MakeTable(const uint8_t (&letters)[12], uint8_t d, uint8_t dStroke) {
    std::array<uint16_t, kVietTableSize> t{};
    for (int g = 0; g < 12; ++g)
        for (int tone = 0; tone < kVietToneCount; ++tone)
            t[static_cast<size_t>(g * kVietToneCount + tone)] =
                static_cast<uint16_t>(letters[g] | (kToneMarks[tone] << 8));
    t[kVietIndexD] = d;
    t[kVietIndexDStroke] = dStroke;
    return t;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int GroupOf(int index) { return index / kVietToneCount; }
int ToneOf(int index) { return index % kVietToneCount; }
bool IsFamilyA(int g) { return g == VG_A || g == VG_A_CIRCUMFLEX || g == VG_A_BREVE; }
bool IsFamilyE(int g) { return g == VG_E || g == VG_E_CIRCUMFLEX; }
bool IsFamilyO(int g) { return g == VG_O || g == VG_O_CIRCUMFLEX || g == VG_O_HORN; }
bool IsFamilyU(int g) { return g == VG_U || g == VG_U_HORN; }

// The letter in another shape with its tone kept; a shape it already has changes
// nothing, so the key is typed plainly.
int Reshape(int index, int group) {
    if (GroupOf(index) == group) return kVietCancel;
    return group * kVietToneCount + ToneOf(index);
}

// Replaces any earlier tone and keeps the shape: index 6 with tone 1 becomes 1 * 6 + 1 = 7. Both d
// indexes are refused, since 72 with tone 1 would come out as 73, the other d.
int ApplyTone(int index, int tone) {
    if (index >= kVietIndexD) return kVietCancel;
    return GroupOf(index) * kVietToneCount + tone;
}

}  // namespace

const std::array<uint16_t, kVietTableSize> kVietUpperTable = MakeTable(kUpperLetters, 'D', 0xD0);
const std::array<uint16_t, kVietTableSize> kVietLowerTable = MakeTable(kLowerLetters, 'd', 0xF0);

// The base letter alone decides the case, so a capital A modified by a small a stays a capital. An
// index outside the table gives 0.
uint16_t VietOutputValue(char baseLetter, int index) {
    if (index < 0 || index >= kVietTableSize) return 0;
    return static_cast<unsigned char>(baseLetter) < 'a' ? kVietUpperTable[index] : kVietLowerTable[index];
}

int VietStartIndex(char letter) {
    switch (Lower(letter)) {
    case 'a': return VG_A * kVietToneCount + VT_NONE;
    case 'e': return VG_E * kVietToneCount + VT_NONE;
    case 'i': return VG_I * kVietToneCount + VT_NONE;
    case 'o': return VG_O * kVietToneCount + VT_NONE;
    case 'u': return VG_U * kVietToneCount + VT_NONE;
    case 'y': return VG_Y * kVietToneCount + VT_NONE;
    case 'd': return kVietIndexD;
    default: return -1;
    }
}

int CInputMode::Reset() {
    m_lastKey = kNoKey;
    m_lastTone = -1;
    m_lastShape = -1;
    return -1;
}

// TELEX

namespace {

int TelexTone(char key) {
    switch (key) {
    case 's': return VT_ACUTE;
    case 'f': return VT_GRAVE;
    case 'r': return VT_HOOK;
    case 'x': return VT_TILDE;
    case 'j': return VT_DOT;
    default: return -1;
    }
}

}  // namespace

bool TELEXInputMode::IsModifierKey(char key, int, char baseLetter) {
    return Lower(key) == Lower(baseLetter) || key == 'w' || key == 'W' || TelexTone(key) >= 0;
}

int TELEXInputMode::ApplyModifier(char key, char baseLetter, int currentIndex) {
    const char k = Lower(key);
    // A modifier repeated directly means undo. The base letter is not stored in m_lastKey, so in a
    // a a the second a is still a shape key and the third one undoes it.
    if (k == m_lastKey) return kVietUndo;
    m_lastKey = k;

    const int tone = TelexTone(key);
    if (tone >= 0) {
        const int r = ApplyTone(currentIndex, tone);
        if (r >= 0) m_lastTone = tone + 1;
        return r;
    }

    const int g = GroupOf(currentIndex);
    int r = kVietCancel;
    if (k == Lower(baseLetter)) {
        switch (k) {
        case 'a': r = Reshape(currentIndex, VG_A_CIRCUMFLEX); break;
        case 'e': r = Reshape(currentIndex, VG_E_CIRCUMFLEX); break;
        case 'o': r = Reshape(currentIndex, VG_O_CIRCUMFLEX); break;
        case 'd': r = currentIndex == kVietIndexD ? kVietIndexDStroke : kVietCancel; break;
        default: break;  // i, u, y have no doubled form
        }
    } else if (k == 'w' && currentIndex < kVietIndexD) {
        if (IsFamilyA(g))
            r = Reshape(currentIndex, VG_A_BREVE);
        else if (IsFamilyO(g))
            r = Reshape(currentIndex, VG_O_HORN);
        else if (IsFamilyU(g))
            r = Reshape(currentIndex, VG_U_HORN);
    }
    // Both d indexes divide to group 12, which is no VietGroup, so the index itself is stored for
    // them.
    if (r >= 0) m_lastShape = r < kVietIndexD ? GroupOf(r) : r;
    return r;
}

// VNI

bool VNIInputMode::IsModifierKey(char key, int, char) { return key >= '1' && key <= '9'; }

int VNIInputMode::ApplyModifier(char key, char, int currentIndex) {
    if (key == m_lastKey) return kVietUndo;
    m_lastKey = key;

    const int digit = key - '0';
    if (digit >= 1 && digit <= 5) {
        const int r = ApplyTone(currentIndex, digit - 1);
        if (r >= 0) m_lastTone = digit;
        return r;
    }

    const int g = GroupOf(currentIndex);
    const bool letter = currentIndex < kVietIndexD;
    int r = kVietCancel;
    switch (digit) {
    case 6:
        if (letter && IsFamilyA(g))
            r = Reshape(currentIndex, VG_A_CIRCUMFLEX);
        else if (letter && IsFamilyE(g))
            r = Reshape(currentIndex, VG_E_CIRCUMFLEX);
        else if (letter && IsFamilyO(g))
            r = Reshape(currentIndex, VG_O_CIRCUMFLEX);
        break;
    case 7:
        if (letter && IsFamilyO(g))
            r = Reshape(currentIndex, VG_O_HORN);
        else if (letter && IsFamilyU(g))
            r = Reshape(currentIndex, VG_U_HORN);
        break;
    case 8:
        if (letter && IsFamilyA(g)) r = Reshape(currentIndex, VG_A_BREVE);
        break;
    // An unchanged index still counts as a result, so Compose takes the digit and sends the letter
    // again, whereas 7 on an a is cancelled and typed.
    case 9:
        // Only d has a stroke; on every other letter the digit changes nothing.
        r = currentIndex == kVietIndexD ? kVietIndexDStroke : currentIndex;
        break;
    default: break;
    }
    if (r >= 0) m_lastShape = r < kVietIndexD ? GroupOf(r) : r;
    return r;
}

// Composer

namespace {

std::unique_ptr<CInputMode> MakeMode(int scheme) {
    if (scheme == kVietSchemeVNI) return std::make_unique<VNIInputMode>();
    return std::make_unique<TELEXInputMode>();
}

}  // namespace

CVietnameseInput::CVietnameseInput(tol::os::Window* target, int scheme)
    : CVietnameseInput([target](uint32_t message, uintptr_t wParam,
                                intptr_t lParam) { tol::os::SendMessage(target, message, wParam, lParam); },
                       scheme) {}

// Any scheme but VNI becomes TELEX here, while SetScheme ignores unknown numbers. The mode must
// exist from the start, as OnChar and End use it without a null test.
CVietnameseInput::CVietnameseInput(Sender sender, int scheme) : m_send(std::move(sender)) {
    m_scheme = scheme == kVietSchemeVNI ? kVietSchemeVNI : kVietSchemeTELEX;
    m_mode = MakeMode(m_scheme);
}

void CVietnameseInput::SetScheme(int scheme) {
    if (scheme != kVietSchemeVNI && scheme != kVietSchemeTELEX) return;
    m_scheme = scheme;
    m_mode = MakeMode(scheme);
    End();
}

bool CVietnameseInput::OnChar(char key) {
    if (!m_on) return false;
    if (m_state == kComposing && m_mode->IsModifierKey(key, m_historyCount, m_baseLetter)) return Compose(key);
    // A key that does not modify the letter finishes it; the output already sent stays. The same
    // key may then start a letter of its own.
    End();
    if (VietStartIndex(key) < 0) return false;
    m_state = kBaseSeen;
    StartLetter(key);
    return true;
}

void CVietnameseInput::StartLetter(char key) {
    m_baseLetter = key;
    m_index = VietStartIndex(key);
    m_state = kComposing;
    Record(key, m_index);
    Send(VietOutputValue(key, m_index));
}

// Undo traced for TELEX a s s: the history holds indexes 5 and 0, so the second s goes back to 5.
// Two backspaces remove the letter and its mark, a plain a is sent, and the caller types the s.
bool CVietnameseInput::Compose(char key) {
    const int r = m_mode->ApplyModifier(key, m_baseLetter, m_index);
    if (r >= 0 && r < kVietTableSize) {
        Replace(VietOutputValue(m_baseLetter, r));
        m_index = r;
        Record(key, r);
        return true;
    }
    if (r == kVietUndo && m_historyCount >= 2) {
        Replace(VietOutputValue(m_baseLetter, m_history[m_historyCount - 2].index));
    } else {
        // A cancelled key sends the current letter again, so the text is unchanged when the caller
        // types the key.
        Replace(VietOutputValue(m_baseLetter, m_index));
    }
    End();
    return false;
}

// With ten records stored, the base letter stays in slot 0, the last two move to slots 1 and 2,
// and the new key goes to slot 3. Undo reads only the record before the last, so it does not need
// the dropped ones.
void CVietnameseInput::Record(char key, int index) {
    if (m_historyCount == kHistorySize) {
        m_history[1] = m_history[kHistorySize - 2];
        m_history[2] = m_history[kHistorySize - 1];
        m_historyCount = 3;
    }
    m_history[m_historyCount++] = KeyRecord{key, index};
}

void CVietnameseInput::Send(uint16_t value) {
    if (m_send) m_send(kVietOutputMessage, value, 1);
    m_lastSent = value;
}

void CVietnameseInput::Replace(uint16_t value) {
    // Worked out from the previous output, before Send overwrites m_lastSent: 0xEC61 takes two
    // backspaces, 0x0061 takes one.
    const int erase = (m_lastSent >> 8) != 0 ? 2 : 1;
    for (int i = 0; i < erase; ++i)
        if (m_send) m_send(kVietOutputMessage, kVietBackspace, 1);
    Send(value);
}

void CVietnameseInput::End() {
    m_historyCount = 0;
    m_state = kIdle;
    m_mode->Reset();
}

void CVietnameseInput::OnKeyDown(int virtualKey) {
    if (virtualKey == tol::os::VK_CONTROL) m_ctrlDown = true;
    if (virtualKey == tol::os::VK_MENU) m_altDown = true;
}

void CVietnameseInput::OnKeyUp(int virtualKey) {
    if (virtualKey != tol::os::VK_CONTROL && virtualKey != tol::os::VK_MENU) return;
    // The first release of the pair toggles and then clears its own flag below, so releasing the
    // other key does not toggle back.
    if (m_ctrlDown && m_altDown) {
        m_on = !m_on;
        End();
    }
    if (virtualKey == tol::os::VK_CONTROL)
        m_ctrlDown = false;
    else
        m_altDown = false;
}
