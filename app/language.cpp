/*
 * Edits a piece of text held as bytes in the input code page, with an anchor and a cursor as byte
 * offsets into it. Characters, keys, the clipboard and input-method results reach the text through
 * EraseSelection and InsertText, which leave anchor and cursor together. OnImeMessage keeps the
 * unfinished composition and the candidate list apart from the text until a result arrives. The
 * class also maps languages to charsets and code pages, and picks translated files from a language
 * folder. CLanguageTC adds a list of the phonetic keys pressed, and CLanguageTH loads the Thai
 * lexicon.
 */
#include "app/language.h"

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/file/res_mgr.h"
#include "app/thai.h"
#include "platform/os/clipboard.h"
#include "platform/os/keys.h"
#include "platform/os/text_input.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <cstdio>

namespace {

namespace os = tol::os;
namespace text = tol::text;

constexpr int kKeyC = 'C';
constexpr int kKeyV = 'V';
constexpr int kKeyX = 'X';
constexpr int kBackspace = 0x08;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kRight = 0x27;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;

// The input method hands out at most this many bytes of converted text.
constexpr size_t kImeTextMax = 256;
constexpr int kCandidatePageMax = 9;

// Converts input-method text (UTF-8) to a code page, cut on a character boundary.
std::string ImeText(const std::string& utf8, int codePage) {
    std::string bytes = text::FromUtf8(utf8, codePage);
    if (bytes.size() > kImeTextMax) {
        size_t pos = 0;
        // Whole characters are stepped over until the next one would cross the limit. One
        // single-byte character followed by two-byte ones stops at 255, since the next would end
        // at 257. A length of 0 ends the loop, so it cannot hang.
        while (pos < bytes.size()) {
            const size_t n = text::CharLength(bytes, pos, codePage);
            if (n == 0 || pos + n > kImeTextMax) break;
            pos += n;
        }
        bytes.resize(pos);
    }
    return bytes;
}

// GetKeyState sets the sign bit while a key is held, hence the test for a negative value.
bool ShiftHeld() { return os::GetKeyState(os::VK_SHIFT) < 0; }
bool CtrlHeld() { return os::GetKeyState(os::VK_CONTROL) < 0; }

// Case-sensitive, and the match may fall anywhere in the name.
bool HasExtension(const std::string& name, const char* ext) { return name.find(ext) != std::string::npos; }

}  // namespace

CLanguage::CLanguage() {
    m_inputLanguage = os::GetKeyboardLayout();
    m_inputCodePage = g_useCharsetTag ? CharsetToCodePage(LangIdToCharset(m_inputLanguage)) : g_codePage;
    // Comes after the general choice so that it overrides it, whatever the keyboard layout.
    if (g_serviceType == ServiceType::Vietnam) m_inputCodePage = 1258;
    // The low ten bits are the primary language, so regional variants share a case: Austrian
    // German, 0x0C07, gives 7. Languages not listed fall back to English.
    switch (os::GetUserDefaultLangID() & 0x3FF) {
    case 7:
        m_userLanguage = 7;
        m_languageFolder = "german\\";
        break;
    case 16:
        m_userLanguage = 16;
        m_languageFolder = "italian\\";
        break;
    case 22:
        m_userLanguage = 22;
        m_languageFolder = "portuguese\\";
        break;
    case 31:
        m_userLanguage = 31;
        m_languageFolder = "turkish\\";
        break;
    default:
        m_userLanguage = 9;
        m_languageFolder = "english\\";
        break;
    }
}

CLanguage::~CLanguage() = default;

std::string CLanguage::GetReadingText() { return m_reading; }
int CLanguage::GetReadingLength() { return static_cast<int>(m_reading.size()); }
// The base class tracks no keys, so these do nothing. CLanguageTC has its own versions of
// OnImeKey, OnEndComposition and OnCompositionChanged.
void CLanguage::OnImeKey(int) {}
void CLanguage::OnStartComposition() {}
void CLanguage::OnEndComposition() {}
void CLanguage::OnCompositionChanged() {}

// Null and the terminator come back unchanged, so a scan stops there. A lead byte directly before
// the terminator counts as one byte, which keeps the step from jumping over the end.
const char* CLanguage::CharNext(const char* p) {
    if (!p || !*p) return p;
    if (static_cast<uint8_t>(*p) < 0x80) return p + 1;  // never a lead byte: no locale look-up
    const int cp = text::ResolveCodePage(g_codePage);
    if (text::IsLeadByte(cp, static_cast<uint8_t>(*p)) && p[1]) return p + 2;
    return p + 1;
}

void CLanguage::UpdateComposition() { m_composition = ImeText(os::GetCompositionString(), m_inputCodePage); }

void CLanguage::UpdateCompositionCursor() {
    // The input method counts characters; the edited text counts bytes.
    const std::string utf8 = os::GetCompositionString();
    int chars = os::GetCompositionCursor();
    size_t pos = 0;
    // Each round passes one UTF-8 character: its first byte, then the continuation bytes of the
    // form 10xxxxxx. The prefix is then converted and its size is the cursor. After one Korean
    // syllable, pos is 3 and the cursor in code page 949 is 2.
    while (chars > 0 && pos < utf8.size()) {
        ++pos;
        while (pos < utf8.size() && (static_cast<uint8_t>(utf8[pos]) & 0xC0) == 0x80) ++pos;
        --chars;
    }
    const std::string prefix = ImeText(utf8.substr(0, pos), m_inputCodePage);
    // Limited to the stored composition, which may have been cut to kImeTextMax.
    m_compositionCursor = static_cast<int>(std::min(prefix.size(), m_composition.size()));
}

void CLanguage::InsertResultString() { InsertText(ImeText(os::GetResultString(), m_inputCodePage)); }

void CLanguage::UpdateCandidateList() {
    const os::CandidateList list = os::GetCandidateList();
    m_candidates = list.items;
    // The reported count may exceed the items actually handed over; the smaller number keeps every
    // index valid.
    m_candidateCount = std::min<int>(list.count, static_cast<int>(list.items.size()));
    if (m_candidateCount <= 0) {
        m_candidateCount = 0;
        m_candidateSelection = 0;
        m_candidatePageSize = 0;
        return;
    }
    // Needs the return above: with a count of 0 the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    m_candidateSelection = std::clamp(list.selection, 0, m_candidateCount - 1);
    m_candidatePageSize = std::min(list.pageSize, kCandidatePageMax);
}

// The items are kept as UTF-8 and converted on each call, so a changed input code page takes
// effect at once. Closing the list only zeroes the count, after which every index gives an empty
// string.
std::string CLanguage::GetCandidateText(int i) const {
    if (i < 0 || i >= m_candidateCount || static_cast<size_t>(i) >= m_candidates.size()) return "";
    return ImeText(m_candidates[static_cast<size_t>(i)], m_inputCodePage);
}

intptr_t CLanguage::OnImeMessage(void*, uint32_t message, uintptr_t wParam, intptr_t lParam, int& handled) {
    // Assumed handled; only the default case takes it back.
    handled = 1;
    switch (message) {
    case os::WM_INPUTLANGCHANGE:
        // The parameter is a keyboard layout handle with the language in its low word.
        // LangIdToCharset masks off the rest, so it can be stored whole.
        m_inputLanguage = static_cast<uint32_t>(lParam);
        m_inputCodePage = g_useCharsetTag ? CharsetToCodePage(LangIdToCharset(m_inputLanguage)) : g_codePage;
        // The character code page is shared, so only the language object in use may change it.
        if (g_language == this) os::SetCharCodePage(m_inputCodePage);
        break;
    case os::WM_IME_STARTCOMPOSITION:
        OnStartComposition();
        // The composition takes the place of the selection, as typed text would, and is shown at
        // the cursor left by the erase.
        EraseSelection();
        break;
    case os::WM_IME_ENDCOMPOSITION:
        OnEndComposition();
        m_composition.clear();
        m_compositionCursor = 0;
        break;
    case os::WM_IME_COMPOSITION:
        // One message can carry several flags, and their order matters: the cursor is limited to
        // m_composition, so the composition must be refreshed first.
        if (lParam & os::GCS_COMPSTR) {
            UpdateComposition();
            OnCompositionChanged();
        }
        if (lParam & os::GCS_CURSORPOS) UpdateCompositionCursor();
        if (lParam & os::GCS_RESULTSTR) InsertResultString();
        break;
    case os::WM_IME_NOTIFY:
        if (wParam == os::IMN_OPENCANDIDATE || wParam == os::IMN_CHANGECANDIDATE)
            UpdateCandidateList();
        else if (wParam == os::IMN_CLOSECANDIDATE)
            m_candidateCount = 0;
        break;
    default: handled = 0; break;
    }
    return 0;
}

void CLanguage::GetSelection(int& anchor, int& cursor) const {
    anchor = m_anchor;
    cursor = m_cursor;
}

// Both ends are byte offsets. Either may be the larger one; GetSelectionRange puts them in order.
void CLanguage::SetSelection(int anchor, int cursor) {
    const int len = static_cast<int>(m_text.size());
    m_anchor = std::clamp(anchor, 0, len);
    m_cursor = std::clamp(cursor, 0, len);
}

void CLanguage::GetSelectionRange(int& start, int& end) const {
    start = std::min(m_cursor, m_anchor);
    end = std::max(m_cursor, m_anchor);
}

// Moves by n bytes, not characters. A move that would pass the start is not made at all: from 1
// with n = 2 the cursor stays at 1. Without Shift the anchor follows, which drops the selection.
void CLanguage::MoveCursorLeft(int n) {
    if (m_cursor == 0) return;
    if (m_cursor < 0)
        m_cursor = 0;
    else if (m_cursor - n >= 0)
        m_cursor -= n;
    if (!ShiftHeld()) m_anchor = m_cursor;
}

void CLanguage::MoveCursorRight(int n) {
    const int len = static_cast<int>(m_text.size());
    if (m_cursor == len) return;
    if (m_cursor > len)
        m_cursor = len;
    else if (m_cursor + n <= len)
        m_cursor += n;
    if (!ShiftHeld()) m_anchor = m_cursor;
}

// Moves back one whole character and leaves the anchor alone. The callers decide: they let it stay
// to extend a selection, or set it to the cursor to drop one.
void CLanguage::StepLeft() {
    if (m_cursor <= 0) {
        m_cursor = 0;
        return;
    }
    const int len = static_cast<int>(m_text.size());
    const size_t from = static_cast<size_t>(std::min(m_cursor, len));
    m_cursor = static_cast<int>(text::PrevCharStart(m_text, from, text::ResolveCodePage(m_inputCodePage)));
}

void CLanguage::StepRight() {
    const int len = static_cast<int>(m_text.size());
    if (m_cursor < 0) m_cursor = 0;
    if (m_cursor >= len) {
        m_cursor = len;
        return;
    }
    const size_t n = text::CharLength(m_text, static_cast<size_t>(m_cursor), text::ResolveCodePage(m_inputCodePage));
    // A length of 0 still moves one byte, so the cursor always advances, and the limit keeps a
    // cut-off character from carrying it past the end.
    m_cursor = std::min(len, m_cursor + static_cast<int>(n ? n : 1));
}

// Both ends are clamped, so offsets left over from a longer text cannot make erase throw. Without
// a selection nothing is removed, but cursor and anchor still end up inside the text, which
// InsertText relies on.
void CLanguage::EraseSelection() {
    const int len = static_cast<int>(m_text.size());
    const int start = std::clamp(std::min(m_cursor, m_anchor), 0, len);
    const int end = std::clamp(std::max(m_cursor, m_anchor), 0, len);
    m_text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    m_cursor = m_anchor = start;
}

void CLanguage::InsertText(std::string_view s) {
    EraseSelection();
    m_text.insert(static_cast<size_t>(m_cursor), s);
    m_cursor += static_cast<int>(s.size());
    m_anchor = m_cursor;
}

void CLanguage::ClearInput() {
    // The input method drops its composition before the fields are cleared, so neither side keeps
    // a part of the old input.
    os::CancelComposition();
    m_text.clear();
    m_reading.clear();
    m_composition.clear();
    m_compositionCursor = 0;
    m_cursor = m_anchor = 0;
    m_candidateCount = 0;
}

void CLanguage::SetInputText(std::string_view s) {
    ClearInput();
    InsertText(s);
}

void CLanguage::AddInputText(std::string_view s) { InsertText(s); }

// Builds a copy for display and leaves m_text alone: "abcd" with the cursor at 2 and the
// composition "XY" gives "abXYcd".
void CLanguage::GetTextWithComposition(std::string& out) const {
    out = m_text;
    const size_t at = static_cast<size_t>(std::clamp(m_cursor, 0, static_cast<int>(m_text.size())));
    out.insert(at, m_composition);
}

void CLanguage::OnChar(int character, intptr_t) {
    if (character == kBackspace) {
        // With nothing selected, stepping only the cursor selects the character before it, and the
        // erase below removes it.
        if (m_cursor == m_anchor) StepLeft();
        EraseSelection();
        return;
    }
    const int byte = character & 0xFF;
    // Control codes are dropped here; Ctrl+C, for one, arrives as character 3, while its action is
    // carried out in OnKeyDown.
    if (byte < 32) return;
    const char c = static_cast<char>(byte);
    // One byte per call, so a double-byte character sent byte by byte is complete only after the
    // second call.
    InsertText(std::string_view(&c, 1));
}

void CLanguage::OnKeyDown(int key, intptr_t) {
    const int len = static_cast<int>(m_text.size());
    // Shift is tested first and returns, so Ctrl+Shift+C copies nothing. The movement keys leave
    // the anchor in place, which is what extends the selection.
    if (ShiftHeld()) {
        switch (key) {
        case kEnd: m_cursor = len; break;
        case kHome: m_cursor = 0; break;
        case kLeft: StepLeft(); break;
        case kRight: StepRight(); break;
        case kDelete: CutToClipboard(); break;
        case kInsert: PasteFromClipboard(); break;
        default: break;
        }
        return;
    }
    if (CtrlHeld()) {
        switch (key) {
        case kKeyC: CopyToClipboard(); break;
        case kKeyV: PasteFromClipboard(); break;
        case kKeyX: CutToClipboard(); break;
        default: break;
        }
        return;
    }
    switch (key) {
    case kEnd: m_cursor = m_anchor = len; break;
    case kHome: m_cursor = m_anchor = 0; break;
    case kLeft:
        StepLeft();
        m_anchor = m_cursor;
        break;
    case kRight:
        StepRight();
        m_anchor = m_cursor;
        break;
    case kDelete:
        // As with backspace, stepping only the cursor selects the character to be erased, here the
        // one after it.
        if (m_cursor == m_anchor) StepRight();
        EraseSelection();
        break;
    default: break;
    }
}

void CLanguage::CopyToClipboard() {
    int start = 0, end = 0;
    GetSelectionRange(start, end);
    const int len = static_cast<int>(m_text.size());
    start = std::clamp(start, 0, len);
    end = std::clamp(end, 0, len);
    // An empty selection leaves the clipboard as it is.
    if (start == end) return;
    // In password mode the clipboard gets one star for each selected byte, never the text itself.
    // Cutting goes through here too.
    std::string bytes = m_passwordMode ? std::string(static_cast<size_t>(end - start), '*')
                                       : m_text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    os::SetClipboardText(bytes, text::ResolveCodePage(m_inputCodePage));
}

void CLanguage::PasteFromClipboard() {
    const std::optional<std::string> clip = os::GetClipboardText(text::ResolveCodePage(m_inputCodePage));
    // Without clipboard text nothing changes and the selection survives; otherwise the text
    // replaces it.
    if (clip) InsertText(*clip);
}

void CLanguage::CutToClipboard() {
    CopyToClipboard();
    EraseSelection();
}

// The low ten bits choose the language, and the six above them the regional form, which matters
// only for Chinese: 0x0404 has form 1 and gives 136, 0x0804 has form 2 and gives 134. Unlisted
// languages give 0, which CharsetToCodePage turns into 1252.
int CLanguage::LangIdToCharset(uint32_t language) {
    switch (language & 0x3FF) {
    case 0x01: return 178;
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23: return 204;
    case 0x04: {
        // Sub-languages 3 (Hong Kong) and 5 (Macau) write traditional characters,
        // 4 (Singapore) simplified ones.
        const uint32_t sub = (language >> 10) & 0x3F;
        return (sub == 1 || sub == 3 || sub == 5) ? 136 : 134;
    }
    case 0x08: return 161;
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1A:
    case 0x1B:
    case 0x24:
    case 0x2F: return 238;
    case 0x0D: return 177;
    case 0x11: return 128;
    case 0x12: return 129;
    case 0x1E: return 222;
    case 0x1F: return 162;
    case 0x25:
    case 0x26:
    case 0x27: return 186;
    case 0x2A: return 163;
    default: return 0;
    }
}

int CLanguage::CharsetToCodePage(int charset) {
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
    }
}

// For Korean, 0x0412, the primary language 0x12 gives charset 129 and that gives code page 949.
int CLanguage::LangIdToCodePage(uint32_t language) { return CharsetToCodePage(LangIdToCharset(language)); }

std::string CLanguage::GetCharsetTag(bool ofUserLanguage) const {
    if (!g_useCharsetTag) return "";
    const uint32_t language = ofUserLanguage ? static_cast<uint32_t>(m_userLanguage) : m_inputLanguage;
    char tag[8];
    // Charset 129 becomes "|81". The mask keeps the number to two hex digits, so the tag fits the
    // buffer.
    std::snprintf(tag, sizeof tag, "|%02x", LangIdToCharset(language) & 0xFF);
    return tag;
}

std::string CLanguage::GetLocalizedPath(const std::string& name) const {
    if (g_serviceType == ServiceType::Korea || g_serviceType == ServiceType::Japan) return name;
    const std::string localized = m_languageFolder + name;
    // Text and XML files are looked up directly as files. Other names go to the resource manager,
    // which puts the folder of their type in front, so the returned name must stay without that
    // folder.
    const bool exists = (HasExtension(name, ".txt") || HasExtension(name, ".xml"))
                            ? CFile::IsExist(localized.c_str())
                            : GetResMgr()->IsExist(localized.c_str());
    return exists ? localized : name;
}

// The folder must end in a backslash, because GetLocalizedPath joins it to the name as it is.
void CLanguage::SetLanguageFolder(const std::string& folder, int userLanguage) {
    m_languageFolder = folder;
    m_userLanguage = userLanguage;
}

// Zhuyin on the Dai-Chien layout: class and Big5 symbol of each key.
namespace {

// Class 4 lies outside the four phonetic classes 0 to 3 and marks keys without a symbol.
constexpr CLanguageTC::PhoneticKey kNotPhonetic{4, {0, 0}};

struct PhoneticAssignment {
    uint8_t key;
    uint8_t keyClass;
    uint8_t lo;  // second Big5 byte; the first is 0xA3
};

// Class 0 holds the initial consonants, 1 the medials, 2 the finals and 3 the tone marks. The
// numbers are also the order in which a syllable is written, and GetReadingText uses them as slot
// indexes.
constexpr PhoneticAssignment kZhuyin[] = {
    {'1', 0, 0x74},  {'Q', 0, 0x75}, {'A', 0, 0x76},  {'Z', 0, 0x77},   // ㄅ ㄆ ㄇ ㄈ
    {'2', 0, 0x78},  {'W', 0, 0x79}, {'S', 0, 0x7A},  {'X', 0, 0x7B},   // ㄉ ㄊ ㄋ ㄌ
    {'E', 0, 0x7C},  {'D', 0, 0x7D}, {'C', 0, 0x7E},                    // ㄍ ㄎ ㄏ
    {'R', 0, 0xA1},  {'F', 0, 0xA2}, {'V', 0, 0xA3},                    // ㄐ ㄑ ㄒ
    {'5', 0, 0xA4},  {'T', 0, 0xA5}, {'G', 0, 0xA6},  {'B', 0, 0xA7},   // ㄓ ㄔ ㄕ ㄖ
    {'Y', 0, 0xA8},  {'H', 0, 0xA9}, {'N', 0, 0xAA},                    // ㄗ ㄘ ㄙ
    {'U', 1, 0xB8},  {'J', 1, 0xB9}, {'M', 1, 0xBA},                    // ㄧ ㄨ ㄩ
    {'8', 2, 0xAB},  {'I', 2, 0xAC}, {'K', 2, 0xAD},  {0xBC, 2, 0xAE},  // ㄚ ㄛ ㄜ ㄝ
    {'9', 2, 0xAF},  {'O', 2, 0xB0}, {'L', 2, 0xB1},  {0xBE, 2, 0xB2},  // ㄞ ㄟ ㄠ ㄡ
    {'0', 2, 0xB3},  {'P', 2, 0xB4}, {0xBA, 2, 0xB5}, {0xBF, 2, 0xB6},  // ㄢ ㄣ ㄤ ㄥ
    {0xBD, 2, 0xB7},                                                    // ㄦ
    {'7', 3, 0xBB},  {'6', 3, 0xBD}, {'3', 3, 0xBE},  {'4', 3, 0xBF},   // ˙ ˊ ˇ ˋ
};

struct PhoneticTable {
    CLanguageTC::PhoneticKey keys[256];
    PhoneticTable() {
        // Every entry is filled first, so any byte is a valid index and unassigned keys read as
        // not phonetic.
        for (auto& k : keys) k = kNotPhonetic;
        for (const PhoneticAssignment& a : kZhuyin) keys[a.key] = {a.keyClass, {0xA3, a.lo}};
    }
};

const PhoneticTable& Phonetics() {
    // Built on the first call and kept for the whole run, so the key table that each CLanguageTC
    // refers to stays valid.
    static const PhoneticTable table;
    return table;
}

}  // namespace

CLanguageTC::CLanguageTC() : m_keyTable(Phonetics().keys) {}

const CLanguageTC::PhoneticKey& CLanguageTC::KeyInfo(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return kNotPhonetic;
    return Phonetics().keys[virtualKey];
}

void CLanguageTC::OnImeKey(int virtualKey) {
    if (virtualKey == kBackspace) {
        if (!m_keyList.empty()) m_keyList.pop_back();
        return;
    }
    const uint8_t key = static_cast<uint8_t>(virtualKey & 0xFF);
    const uint8_t keyClass = m_keyTable[key].keyClass;
    // A syllable has one key of each class, so a new key replaces the earlier one of its class and
    // moves to the end: '1' then 'Q' leaves only 'Q'. Keys of class 4 replace each other in the
    // same way.
    const auto same =
        std::find_if(m_keyList.begin(), m_keyList.end(), [&](uint8_t k) { return m_keyTable[k].keyClass == keyClass; });
    if (same != m_keyList.end()) m_keyList.erase(same);
    m_keyList.push_back(key);
}

void CLanguageTC::UpdateComposition() { CLanguage::UpdateComposition(); }

void CLanguageTC::OnEndComposition() { m_keyList.clear(); }

// Called after the composition text was refreshed. A last key that is not phonetic is removed from
// the list; a phonetic one goes back.
void CLanguageTC::OnCompositionChanged() {
    if (m_keyList.empty()) return;
    const uint8_t last = m_keyList.back();
    m_keyList.pop_back();
    if (m_keyTable[last].keyClass < 4) m_keyList.push_back(last);
}

std::string CLanguageTC::GetReadingText() {
    // Symbols are placed by class, not by the order of the key presses: 'U' then '1' still puts
    // the symbol of '1' first.
    uint8_t slots[4][2] = {};
    for (uint8_t k : m_keyList) {
        const PhoneticKey& info = m_keyTable[k];
        if (info.keyClass >= 4) continue;
        slots[info.keyClass][0] = info.symbol[0];
        slots[info.keyClass][1] = info.symbol[1];
    }
    std::string out;
    for (const auto& slot : slots) {
        if (slot[0] == 0) break;
        out.push_back(static_cast<char>(slot[0]));
        out.push_back(static_cast<char>(slot[1]));
    }
    return out;
}

// Counts keys, not bytes as the base class does: two phonetic keys give 2, though their symbols
// take four bytes. A lone key without a symbol counts as nothing.
int CLanguageTC::GetReadingLength() {
    if (m_keyList.size() == 1 && m_keyTable[m_keyList[0]].keyClass >= 4) return 0;
    return static_cast<int>(m_keyList.size());
}

// The lexicon is one global object; the result of loading it is kept in this object.
CLanguageTH::CLanguageTH() { m_lexiconLoaded = g_thaiLexicon.Load(); }

const char* CLanguageTH::CharNext(const char* p) { return CLanguage::CharNext(p); }
