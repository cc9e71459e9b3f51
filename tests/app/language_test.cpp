/*
 * Checks text editing, input-method composition, code page selection and Zhuyin key handling in
 * CLanguage and CLanguageTC. No real keyboard or input method is needed: the tests set the key
 * state, clipboard and text-input state of the os layer, then call the handlers directly or pass
 * them the messages that layer produces. These states and the service globals are shared by the
 * whole process, so the fixture sets them before each test and a test changes them before
 * constructing its object. Positions in the text are byte offsets, so a Korean character in code
 * page 949 moves the caret by 2.
 */
#include "app/language.h"

#include "app/client_info.h"
#include "platform/os/clipboard.h"
#include "platform/os/keys.h"
#include "platform/os/text_input.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace os = tol::os;

using os::VK_DELETE;
using os::VK_END;
using os::VK_HOME;
using os::VK_INSERT;
using os::VK_LEFT;
using os::VK_RIGHT;

// The handlers read Shift and Ctrl from the key state and not from their arguments, so a test has
// to set them before the call.
void SetModifiers(bool shift, bool ctrl) {
    os::keystate::SetSync(os::VK_SHIFT, shift, false);
    os::keystate::SetSync(os::VK_CONTROL, ctrl, false);
}

const std::string kGa = "\xB0\xA1";   // 가 in code page 949
const std::string kHan = "\xC7\xD1";  // 한

class LanguageTest : public testing::Test {
protected:
    // Runs before the test body constructs its CLanguage, which takes its code page from these
    // globals. The clipboard is overwritten so that text left by an earlier test cannot satisfy a
    // check.
    void SetUp() override {
        g_serviceType = ServiceType::Korea;
        g_codePage = 949;
        g_useCharsetTag = 0;
        os::ResetTextInput();
        os::keystate::ResetAll();
        os::SetClipboardText("", 949);
    }
    void TearDown() override {
        os::keystate::ResetAll();
        g_useCharsetTag = 0;
    }

    // Holds the modifiers for this one key and releases them afterwards, so the next step of a
    // test starts without Shift or Ctrl.
    static void Keys(CLanguage& lang, bool shift, bool ctrl, int key) {
        SetModifiers(shift, ctrl);
        lang.OnKeyDown(key, 0);
        SetModifiers(false, false);
    }

    static std::string Clipboard() { return os::GetClipboardText(949).value_or(""); }

    // Passes the messages on in the order given, as a composition depends on it. handled starts at
    // 0 for each one, so a message that is not taken cannot pass on the strength of the one
    // before.
    static void Deliver(CLanguage& lang, const std::vector<os::ImeMessage>& messages) {
        for (const os::ImeMessage& m : messages) {
            int handled = 0;
            lang.OnImeMessage(nullptr, m.message, m.wParam, m.lParam, handled);
            EXPECT_EQ(handled, 1);
        }
    }
};

// One action of an edit case. Key uses shift, ctrl and value, Char uses value as a byte, and
// Insert uses text alone; the other fields keep neutral values.
struct EditStep {
    enum Kind { Key, Char, Insert } kind;
    bool shift = false;
    bool ctrl = false;
    int value = 0;
    std::string text;
};

// The anchor is the fixed end of the selection and the cursor the moving end, so the anchor may be
// the larger of the two. Equal values mean a plain caret with nothing selected.
struct EditCase {
    const char* what;
    std::string text;
    int anchor;
    int cursor;
    std::vector<EditStep> steps;
    std::string wantText;
    int wantAnchor;
    int wantCursor;
    const char* wantClipboard;  // null: not checked
    bool password = false;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Failures then show the label instead of a dump of the object.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.what; }

EditStep Key(int key, bool shift = false, bool ctrl = false) { return {EditStep::Key, shift, ctrl, key, ""}; }
EditStep Char(int c) { return {EditStep::Char, false, false, c, ""}; }
EditStep Insert(const std::string& s) { return {EditStep::Insert, false, false, 0, s}; }

class EditTableTest : public LanguageTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditTableTest, Edits) {
    const EditCase& c = GetParam();
    CLanguage lang;
    ASSERT_EQ(lang.GetInputCodePage(), 949);
    // The text has to be set before the selection, which is clamped to the length of the current
    // text.
    lang.SetInputText(c.text);
    lang.SetSelection(c.anchor, c.cursor);
    lang.SetPasswordMode(c.password);
    for (const EditStep& s : c.steps) {
        if (s.kind == EditStep::Key)
            Keys(lang, s.shift, s.ctrl, s.value);
        else if (s.kind == EditStep::Char)
            lang.OnChar(s.value, 0);
        else
            lang.InsertText(s.text);
    }
    EXPECT_EQ(lang.GetInputText(), c.wantText) << c.what;
    // No case expects -1, so a GetSelection that failed to write its results would be noticed.
    int anchor = -1, cursor = -1;
    lang.GetSelection(anchor, cursor);
    EXPECT_EQ(anchor, c.wantAnchor) << c.what;
    EXPECT_EQ(cursor, c.wantCursor) << c.what;
    if (c.wantClipboard) {
        EXPECT_EQ(Clipboard(), c.wantClipboard) << c.what;
    }
}

// Rows with several keys are easiest to read one step at a time. In "Shift+Insert pastes over the
// selection", Ctrl+C copies "x" from 0..1, Right puts the caret at 2, Shift+Right selects "z" as
// 2..3, and the paste replaces it, giving "xyx" with the caret at 3. In password mode the copy
// yields one asterisk for each selected letter, "**" for "bc". After an insertion or deletion both
// ends meet at the caret, even if the selection was made backwards, as with 3, 1.
INSTANTIATE_TEST_SUITE_P(
    CodePage949, EditTableTest,
    testing::Values(
        EditCase{"Shift+End selects to the end", "abc", 1, 1, {Key(VK_END, true)}, "abc", 1, 3, nullptr},
        EditCase{
            "Ctrl+C copies the selection", "abc", 1, 1, {Key(VK_END, true), Key('C', false, true)}, "abc", 1, 3, "bc"},
        EditCase{"Ctrl+C in password mode",
                 "abc",
                 1,
                 1,
                 {Key(VK_END, true), Key('C', false, true)},
                 "abc",
                 1,
                 3,
                 "**",
                 true},
        EditCase{"Ctrl+C with nothing selected", "abc", 1, 1, {Key('C', false, true)}, "abc", 1, 1, ""},
        EditCase{"backspace at 0 changes nothing", "abc", 0, 0, {Char(8)}, "abc", 0, 0, nullptr},
        EditCase{"backspace deletes a double-byte character", "a" + kGa, 3, 3, {Char(8)}, "a", 1, 1, nullptr},
        EditCase{"backspace deletes the selection", "abcd", 1, 3, {Char(8)}, "ad", 1, 1, nullptr},
        EditCase{"typing over a selection", "abcd", 1, 3, {Insert(kGa)}, "a" + kGa + "d", 3, 3, nullptr},
        EditCase{"a typed byte replaces the selection", "abcd", 3, 1, {Char('x')}, "axd", 2, 2, nullptr},
        EditCase{"control characters are ignored",
                 "ab",
                 2,
                 2,
                 {Char(9), Char(10), Char(13), Char(27), Char(1)},
                 "ab",
                 2,
                 2,
                 nullptr},
        EditCase{"Left steps over a double-byte character", "a" + kGa, 3, 3, {Key(VK_LEFT)}, "a" + kGa, 1, 1, nullptr},
        EditCase{
            "Right steps over a double-byte character", kGa + "b", 0, 0, {Key(VK_RIGHT)}, kGa + "b", 2, 2, nullptr},
        EditCase{"Right stops at the end", "ab", 2, 2, {Key(VK_RIGHT)}, "ab", 2, 2, nullptr},
        EditCase{"Shift+Left extends the selection",
                 kHan + kGa,
                 4,
                 4,
                 {Key(VK_LEFT, true), Key(VK_LEFT, true)},
                 kHan + kGa,
                 4,
                 0,
                 nullptr},
        EditCase{"Home and End move both ends", "abc", 1, 2, {Key(VK_HOME), Key(VK_END)}, "abc", 3, 3, nullptr},
        EditCase{"Shift+Home", "abc", 2, 2, {Key(VK_HOME, true)}, "abc", 2, 0, nullptr},
        EditCase{"Delete removes the next character", kGa + kHan, 0, 0, {Key(VK_DELETE)}, kHan, 0, 0, nullptr},
        EditCase{"Delete removes the selection", "abcd", 1, 3, {Key(VK_DELETE)}, "ad", 1, 1, nullptr},
        EditCase{"Ctrl+X cuts", "abcd", 0, 2, {Key('X', false, true)}, "cd", 0, 0, "ab"},
        EditCase{"Shift+Delete cuts", "abcd", 2, 4, {Key(VK_DELETE, true)}, "ab", 2, 2, "cd"},
        EditCase{"Ctrl+C then Ctrl+V pastes at the caret",
                 "ab",
                 0,
                 1,
                 {Key('C', false, true), Key(VK_END), Key('V', false, true)},
                 "aba",
                 3,
                 3,
                 "a"},
        EditCase{"Shift+Insert pastes over the selection",
                 "xyz",
                 0,
                 1,
                 {Key('C', false, true), Key(VK_RIGHT), Key(VK_RIGHT, true), Key(VK_INSERT, true)},
                 "xyx",
                 3,
                 3,
                 "x"},
        EditCase{"Shift wins over Ctrl", "abc", 0, 0, {Key(VK_END, true, true)}, "abc", 0, 3, nullptr},
        EditCase{"Ctrl+End does nothing", "abc", 1, 1, {Key(VK_END, false, true)}, "abc", 1, 1, nullptr}),
    tol::test::NameFromLabel(&EditCase::what));

TEST_F(LanguageTest, SelectionIsClamped) {
    CLanguage lang;
    lang.SetInputText("abc");
    // Each end is clamped on its own, -5 to 0 and 99 to the length 3. SetSelection keeps a
    // backwards selection as given, and GetSelectionRange is what puts the ends in order, turning
    // 3, 1 into 1, 3.
    lang.SetSelection(-5, 99);
    int anchor = 0, cursor = 0, start = 0, end = 0;
    lang.GetSelection(anchor, cursor);
    EXPECT_EQ(anchor, 0);
    EXPECT_EQ(cursor, 3);
    lang.SetSelection(3, 1);
    lang.GetSelectionRange(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
}

// A move that would leave the text is refused as a whole, not shortened: from 1, three to the left
// would be -2, and from 5, four to the right would be 9 in a text of 6, so the cursor stays. While
// Shift is down the anchor remains at 1.
TEST_F(LanguageTest, MoveCursorByBytes) {
    CLanguage lang;
    lang.SetInputText("abcdef");
    lang.SetSelection(4, 4);
    lang.MoveCursorLeft(3);
    EXPECT_EQ(lang.GetCursor(), 1);
    EXPECT_EQ(lang.GetAnchor(), 1);
    lang.MoveCursorLeft(3);  // would leave the text: stays
    EXPECT_EQ(lang.GetCursor(), 1);
    SetModifiers(true, false);
    lang.MoveCursorRight(4);
    EXPECT_EQ(lang.GetCursor(), 5);
    EXPECT_EQ(lang.GetAnchor(), 1);
    lang.MoveCursorRight(4);
    EXPECT_EQ(lang.GetCursor(), 5);
}

TEST_F(LanguageTest, CompositionAndResult) {
    CLanguage lang;
    lang.SetInputText("ab");
    lang.SetSelection(0, 1);
    // The position 1 counts characters of the UTF-8 text, while GetCompositionCursor counts bytes
    // after conversion to code page 949, hence 2.
    Deliver(lang, os::OnTextEditing("\xED\x95\x9C", 1));  // 한 in UTF-8
    EXPECT_TRUE(os::IsComposing());
    EXPECT_EQ(lang.GetInputText(), "b");  // the selection is erased when composing starts
    EXPECT_EQ(lang.GetComposition(), kHan);
    EXPECT_EQ(lang.GetCompositionCursor(), 2);
    std::string shown;
    // The composition is kept apart from the input text until it is finished. This call joins the
    // two for display, placing the composition at the caret, here 0.
    lang.GetTextWithComposition(shown);
    EXPECT_EQ(shown, kHan + "b");

    // The finished text goes in at the caret, which moves behind its two bytes, and the
    // composition is emptied; otherwise the character would be shown twice.
    Deliver(lang, os::OnTextInput("\xED\x95\x9C"));
    EXPECT_FALSE(os::IsComposing());
    EXPECT_EQ(lang.GetInputText(), kHan + "b");
    EXPECT_EQ(lang.GetCursor(), 2);
    EXPECT_TRUE(lang.GetComposition().empty());

    // Plain typing outside a composition gives no input-method message.
    EXPECT_TRUE(os::OnTextInput("x").empty());
    // An emptied composition ends it.
    Deliver(lang, os::OnTextEditing("\xEA\xB0\x80", 1));
    Deliver(lang, os::OnTextEditing("", 0));
    EXPECT_TRUE(lang.GetComposition().empty());
    EXPECT_EQ(lang.GetInputText(), kHan + "b");
}

TEST_F(LanguageTest, CandidatesAndOtherMessages) {
    CLanguage lang;
    int handled = 0;
    // The message is taken even though there is no candidate list to show. The count is then 0,
    // and any index, a negative one included, gives an empty text instead of an error.
    lang.OnImeMessage(nullptr, os::WM_IME_NOTIFY, os::IMN_OPENCANDIDATE, 0, handled);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(lang.GetCandidateCount(), 0);
    EXPECT_EQ(lang.GetCandidateText(0), "");
    EXPECT_EQ(lang.GetCandidateText(-1), "");
    lang.OnImeMessage(nullptr, os::WM_IME_NOTIFY, 0x000E, 0, handled);
    EXPECT_EQ(handled, 1);
    lang.OnImeMessage(nullptr, 0x0100, 0, 0, handled);  // a key message is not the input method's
    // handled was still 1 from the call before, so the handler has to write 0 itself for a message
    // it does not take.
    EXPECT_EQ(handled, 0);
}

TEST_F(LanguageTest, InputLanguageChange) {
    CLanguage lang;
    int handled = 0;
    g_useCharsetTag = 1;
    // The low word of the last parameter is the language id: 0x0411 selects code page 932 and
    // charset 128. The tag is a bar and the charset in hexadecimal, so 128 gives "|80" and 129
    // gives "|81".
    lang.OnImeMessage(nullptr, os::WM_INPUTLANGCHANGE, 0, 0x04110411, handled);
    EXPECT_EQ(lang.GetInputCodePage(), 932);
    EXPECT_EQ(lang.GetCharsetTag(false), "|80");
    lang.OnImeMessage(nullptr, os::WM_INPUTLANGCHANGE, 0, 0x04120412, handled);
    EXPECT_EQ(lang.GetInputCodePage(), 949);
    EXPECT_EQ(lang.GetCharsetTag(false), "|81");
    g_useCharsetTag = 0;
    EXPECT_EQ(lang.GetCharsetTag(false), "");
    lang.OnImeMessage(nullptr, os::WM_INPUTLANGCHANGE, 0, 0x04110411, handled);
    EXPECT_EQ(lang.GetInputCodePage(), 949);  // without tags the service's page stays
}

TEST_F(LanguageTest, ServiceFifteenForcesVietnamese) {
    // Must be set before the constructor runs, since the page is read straight after it.
    // g_codePage is still 949 from the fixture, so the 1258 comes from the service type.
    g_serviceType = ServiceType::Vietnam;
    CLanguage lang;
    EXPECT_EQ(lang.GetInputCodePage(), 1258);
}

// At the terminating zero CharNext returns the same pointer, so a loop over the text cannot step
// past its end. The two-byte character moves it by 2 and the plain letter by 1.
TEST_F(LanguageTest, CharNextStepsByServiceCodePage) {
    CLanguage lang;
    const std::string text = kGa + "a";
    const char* p = text.c_str();
    EXPECT_EQ(lang.CharNext(p), p + 2);
    EXPECT_EQ(lang.CharNext(p + 2), p + 3);
    EXPECT_EQ(lang.CharNext(p + 3), p + 3);
    const std::string cut = "\xB0";  // a lead byte before the end stays one byte
    EXPECT_EQ(lang.CharNext(cut.c_str()), cut.c_str() + 1);
}

struct CharsetCase {
    uint32_t language;
    int charset;
    int codePage;
};

TEST(LanguageCharsetTest, LanguageIdsToCharsetsAndCodePages) {
    // The Chinese ids share the low byte 0x04 and still differ in charset, 136 or 134, so the
    // lookup cannot go by the primary language alone. The last row carries a second id in its high
    // word, which has to be ignored.
    const CharsetCase cases[] = {
        {0x0412, 129, 949},  {0x0411, 128, 932},  {0x0404, 136, 950},  {0x0804, 134, 936},  {0x0C04, 136, 950},
        {0x1004, 134, 936},  {0x0401, 178, 1256}, {0x0419, 204, 1251}, {0x0402, 204, 1251}, {0x0408, 161, 1253},
        {0x0405, 238, 1250}, {0x0415, 238, 1250}, {0x040D, 177, 1255}, {0x041E, 222, 874},  {0x041F, 162, 1254},
        {0x0425, 186, 1257}, {0x042A, 163, 1258}, {0x0409, 0, 1252},   {0x0407, 0, 1252},   {0x04120412, 129, 949},
    };
    for (const CharsetCase& c : cases) {
        EXPECT_EQ(CLanguage::LangIdToCharset(c.language), c.charset) << std::hex << c.language;
        EXPECT_EQ(CLanguage::LangIdToCodePage(c.language), c.codePage) << std::hex << c.language;
    }
    // A charset that is not known falls back to the Western page 1252.
    EXPECT_EQ(CLanguage::CharsetToCodePage(12345), 1252);
}

// The encoding after a dot and the modifier after an at sign play no part in the lookup. A locale
// that names no language, such as "C", gives US English, 0x0409.
TEST(LanguageLocaleTest, UserLanguageFromLocale) {
    EXPECT_EQ(os::LangIdFromLocale("ko_KR.UTF-8"), 0x0412);
    EXPECT_EQ(os::LangIdFromLocale("zh_TW.Big5"), 0x0404);
    EXPECT_EQ(os::LangIdFromLocale("zh_CN"), 0x0804);
    EXPECT_EQ(os::LangIdFromLocale("de_DE@euro"), 0x0407);
    EXPECT_EQ(os::LangIdFromLocale("pt_BR.UTF-8"), 0x0416);
    EXPECT_EQ(os::LangIdFromLocale("C"), 0x0409);
    EXPECT_EQ(os::LangIdFromLocale(""), 0x0409);
}

class ZhuyinTest : public LanguageTest {
protected:
    static std::string Reading(const char* symbols) { return symbols; }
};

// A reading has four slots: initial, medial, final and tone. Keys fill them by their class,
// whatever the order of typing, and GetReadingText joins the slots up to the first empty one. The
// length of 3 still counts the tone that the text leaves out.
TEST_F(ZhuyinTest, KeysGiveTheReading) {
    CLanguageTC lang;
    lang.OnImeKey('1');
    lang.OnImeKey('U');
    lang.OnImeKey('3');
    // ㄅ ㄧ, then the empty final slot ends the text (the tone ˇ is not reached).
    EXPECT_EQ(lang.GetReadingText(), "\xA3\x74\xA3\xB8");
    EXPECT_EQ(lang.GetReadingLength(), 3);

    lang.OnImeKey('Q');  // another initial replaces ㄅ
    EXPECT_EQ(lang.GetReadingText(), "\xA3\x75\xA3\xB8");
    // The list keeps the order of typing: the replaced '1' is taken out and 'Q' goes to the end,
    // although its symbol comes first in the reading.
    EXPECT_EQ(lang.GetKeyList(), (std::vector<uint8_t>{'U', '3', 'Q'}));

    lang.OnImeKey('8');  // a final: ㄆ ㄧ ㄚ ˇ
    EXPECT_EQ(lang.GetReadingText(), "\xA3\x75\xA3\xB8\xA3\xAB\xA3\xBE");

    // The two steps remove '8' and then 'Q'. The '1' that 'Q' replaced does not come back, so the
    // initial slot is empty.
    lang.OnImeKey(0x08);  // backspace drops the last key
    lang.OnImeKey(0x08);
    EXPECT_EQ(lang.GetKeyList(), (std::vector<uint8_t>{'U', '3'}));
    EXPECT_EQ(lang.GetReadingText(), "");  // no initial: the first slot is empty

    lang.OnEndComposition();
    EXPECT_TRUE(lang.GetKeyList().empty());
    EXPECT_EQ(lang.GetReadingLength(), 0);
}

TEST_F(ZhuyinTest, NonPhoneticKeys) {
    CLanguageTC lang;
    // The key is put in the list, yet it adds nothing to the reading length. It stays there until
    // OnCompositionChanged looks at the last key.
    lang.OnImeKey(0x20);
    EXPECT_EQ(lang.GetReadingLength(), 0);  // only a non-phonetic key
    lang.OnCompositionChanged();            // a non-phonetic last key is dropped
    EXPECT_TRUE(lang.GetKeyList().empty());
    lang.OnImeKey('5');
    lang.OnCompositionChanged();  // a phonetic one stays
    EXPECT_EQ(lang.GetKeyList(), (std::vector<uint8_t>{'5'}));
    EXPECT_EQ(lang.GetReadingText(), "\xA3\xA4");  // ㄓ

    // Classes 0 to 3 are the four slots of a reading and 4 marks a key without a symbol. The loop
    // covers every one-byte key code, so a key added to or lost from the table changes the count.
    int phonetic = 0;
    for (int k = 0; k < 256; ++k)
        if (CLanguageTC::KeyInfo(k).keyClass < 4) ++phonetic;
    EXPECT_EQ(phonetic, 41);
    EXPECT_EQ(CLanguageTC::KeyInfo(0xBF).symbol[1], 0xB6);  // ㄥ
    EXPECT_EQ(CLanguageTC::KeyInfo('M').keyClass, 1);
    EXPECT_EQ(CLanguageTC::KeyInfo('7').keyClass, 3);
    // A code outside the table gives the non-phonetic class, so callers need no range check of
    // their own.
    EXPECT_EQ(CLanguageTC::KeyInfo(-1).keyClass, 4);
}

}  // namespace
