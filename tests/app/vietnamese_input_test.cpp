/*
 * Types key sequences into the Vietnamese input engine and compares the text they leave behind.
 * The engine never touches the text itself: it reports backspaces and letter values through a
 * callback, and Target applies them to a string of code page 1258 bytes. Most checks convert that
 * string to UTF-8, while others compare the raw messages, the on/off state or the letter tables.
 * Because a toned letter can take two bytes, the number of backspaces matters as much as the
 * letters.
 */
#include "app/vietnamese_input.h"

#include "platform/os/keys.h"
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A target that turns the engine's messages into text the way an edit would: a
// backspace drops one byte, a value adds its letter and then its tone mark. Keys the
// engine does not take are typed plainly.
class Target {
public:
    explicit Target(int scheme)
        : engine(
              [this](uint32_t message, uintptr_t wParam, intptr_t lParam) {
                  EXPECT_EQ(message, kVietOutputMessage);
                  EXPECT_EQ(lParam, 1);
                  messages.push_back(static_cast<uint16_t>(wParam));
                  if (wParam == kVietBackspace) {
                      // pop_back on an empty string is undefined, so a surplus backspace is
                      // ignored here.
                      if (!text.empty()) text.pop_back();
                      return;
                  }
                  // The low byte is the letter and the high byte the tone mark: 0xEC61 appends
                  // 0x61 and then 0xEC. A high byte of zero means no mark and must not add a zero
                  // byte.
                  text += static_cast<char>(wParam & 0xFF);
                  if (wParam >> 8) text += static_cast<char>(wParam >> 8);
              },
              scheme) {}

    // OnChar may send messages and still return false. An undo does so: it restores the letter
    // first, and the key is then appended after it.
    void Type(const std::string& keys) {
        for (const char k : keys)
            if (!engine.OnChar(k)) text += k;
    }
    std::string Utf8() const { return tol::text::ToUtf8(text, 1258); }

    std::string text;  // code page 1258
    std::vector<uint16_t> messages;
    // Declared last, so that text and messages exist before the engine can call back and are
    // destroyed after it.
    CVietnameseInput engine;
};

struct Sequence {
    const char* keys;
    const char* result;  // UTF-8
};

void ExpectSequences(int scheme, const std::vector<Sequence>& sequences) {
    for (const Sequence& s : sequences) {
        // A new engine for each row keeps the history of one sequence from changing the next.
        Target t(scheme);
        t.Type(s.keys);
        EXPECT_EQ(t.Utf8(), s.result) << "keys " << s.keys;
    }
}

// A second tone key replaces the first ("asf"), and the same key twice takes the change back and
// is typed ("ass"). A modifier acts on the letter directly before it, so the s in "tieengs" stays
// a letter. Case matters for tones: "AAS" keeps its S, while "OW" still gets its horn.
TEST(VietnameseInputTest, TelexSequences) {
    ExpectSequences(
        kVietSchemeTELEX,
        {
            {"as", "á"},   {"af", "à"},           {"ar", "ả"},  {"ax", "ã"},   {"aj", "ạ"},    {"aas", "ấ"},
            {"ass", "as"}, {"asf", "à"},          {"aa", "â"},  {"aaa", "aa"}, {"aw", "ă"},    {"aww", "aw"},
            {"awa", "â"},  {"aaw", "ă"},          {"awj", "ặ"}, {"ee", "ê"},   {"eer", "ể"},   {"ew", "ew"},
            {"oo", "ô"},   {"ow", "ơ"},           {"owo", "ô"}, {"oof", "ồ"},  {"owx", "ỡ"},   {"uw", "ư"},
            {"uws", "ứ"},  {"uu", "uu"},          {"ii", "ii"}, {"is", "í"},   {"yy", "yy"},   {"yx", "ỹ"},
            {"dd", "đ"},   {"ddd", "dd"},         {"ds", "ds"}, {"dw", "dw"},  {"Dd", "Đ"},    {"Aas", "Ấ"},
            {"AAS", "ÂS"}, {"Ow", "Ơ"},           {"OW", "Ơ"},  {"ba", "ba"},  {"aasa", "ấa"}, {"ae", "ae"},
            {"aes", "aé"}, {"tieengs", "tiêngs"}, {"s", "s"},   {"w", "w"},
        });
}

// Digits 1 to 5 set the tone, 6 to 8 the shape of the vowel and 9 the stroke of d. A new shape
// replaces the old one, so "a68" ends as ă. After a, the first 9 is taken without a visible
// change, and the second is typed.
TEST(VietnameseInputTest, VniSequences) {
    ExpectSequences(
        kVietSchemeVNI,
        {
            {"a1", "á"},   {"a2", "à"},   {"a3", "ả"},   {"a4", "ã"},  {"a5", "ạ"},  {"o71", "ớ"}, {"d9", "đ"},
            {"d99", "d9"}, {"a11", "a1"}, {"a12", "à"},  {"a6", "â"},  {"e6", "ê"},  {"o6", "ô"},  {"o7", "ơ"},
            {"u7", "ư"},   {"a8", "ă"},   {"a68", "ă"},  {"o76", "ô"}, {"a61", "ấ"}, {"A61", "Ấ"}, {"u75", "ự"},
            {"e7", "e7"},  {"i6", "i6"},  {"a7", "a7"},  {"o8", "o8"}, {"d1", "d1"}, {"d6", "d6"}, {"a9", "a"},
            {"a99", "a9"}, {"o0", "o0"},  {"aa1", "aá"}, {"1", "1"},
        });
}

TEST(VietnameseInputTest, ReplacingSendsOneBackspaceOrTwoAfterAToneMark) {
    Target t(kVietSchemeTELEX);
    t.Type("asf");
    // The first replacement removes the one byte of a, the second removes the acute mark and the
    // letter, hence two backspaces before 0xCC61.
    const std::vector<uint16_t> expected = {0x0061, 8, 0xEC61, 8, 8, 0xCC61};
    EXPECT_EQ(t.messages, expected);

    Target u(kVietSchemeTELEX);
    u.Type("ass");  // undo: back to "a", then the key typed plainly
    const std::vector<uint16_t> undo = {0x0061, 8, 0xEC61, 8, 8, 0x0061};
    EXPECT_EQ(u.messages, undo);
    EXPECT_EQ(u.text, "as");

    Target v(kVietSchemeTELEX);
    v.Type("ddx");  // cancel: đ sent again in its place
    const std::vector<uint16_t> cancel = {0x0064, 8, 0x00F0, 8, 0x00F0};
    EXPECT_EQ(v.messages, cancel);
    EXPECT_EQ(v.Utf8(), "đx");
}

TEST(VietnameseInputTest, TwelveModifiersKeepWorkingAfterTheHistoryWraps) {
    Target t(kVietSchemeTELEX);
    t.Type("a");
    // Each round sets the acute and then the grave, so twelve modifiers end on the grave. The
    // count may not grow past kHistorySize however many keys follow.
    for (int i = 0; i < 6; ++i) t.Type("sf");
    EXPECT_EQ(t.Utf8(), "à");
    EXPECT_LE(t.engine.GetHistoryCount(), CVietnameseInput::kHistorySize);
    EXPECT_EQ(t.engine.GetState(), CVietnameseInput::kComposing);
    t.Type("r");
    EXPECT_EQ(t.Utf8(), "ả");
    // Undo still finds the output two keys back.
    t.Type("r");
    EXPECT_EQ(t.Utf8(), "àr");
    // An undo ends the composition, so the r just typed is plain text.
    EXPECT_EQ(t.engine.GetState(), CVietnameseInput::kIdle);

    Target v(kVietSchemeVNI);
    v.Type("o");
    for (int i = 0; i < 6; ++i) v.Type("12");
    // The horn joins the grave already there, giving ờ. The second 7 takes back the horn alone and
    // leaves ò.
    v.Type("7");
    EXPECT_EQ(v.Utf8(), "ờ");
    v.Type("7");
    EXPECT_EQ(v.Utf8(), "ò7");
}

// The switch happens when the first of the two keys is released while both are down. Either key
// may be pressed or released first.
TEST(VietnameseInputTest, CtrlAndAltTogetherSwitchTheEngine) {
    Target t(kVietSchemeTELEX);
    EXPECT_TRUE(t.engine.IsOn());
    t.engine.OnKeyDown(tol::os::VK_CONTROL);
    t.engine.OnKeyUp(tol::os::VK_CONTROL);
    EXPECT_TRUE(t.engine.IsOn());  // Ctrl alone

    t.engine.OnKeyDown(tol::os::VK_CONTROL);
    t.engine.OnKeyDown(tol::os::VK_MENU);
    t.engine.OnKeyUp(tol::os::VK_MENU);
    EXPECT_FALSE(t.engine.IsOn());
    t.engine.OnKeyUp(tol::os::VK_CONTROL);  // the second release does not switch back
    EXPECT_FALSE(t.engine.IsOn());
    // While off, the engine takes no key, so the letters arrive unchanged and no message is sent.
    t.Type("aas");
    EXPECT_EQ(t.text, "aas");
    EXPECT_TRUE(t.messages.empty());

    t.engine.OnKeyDown(tol::os::VK_MENU);
    t.engine.OnKeyDown(tol::os::VK_CONTROL);
    t.engine.OnKeyUp(tol::os::VK_CONTROL);
    EXPECT_TRUE(t.engine.IsOn());
    t.engine.OnKeyUp(tol::os::VK_MENU);
    // The plain "aas" typed while the engine was off is still in the text.
    t.text.clear();
    t.Type("aas");
    EXPECT_EQ(t.Utf8(), "ấ");
}

TEST(VietnameseInputTest, SchemesAndTables) {
    Target t(kVietSchemeVNI);
    EXPECT_EQ(t.engine.GetScheme(), kVietSchemeVNI);
    t.Type("a1");
    // Changing the scheme leaves the finished á alone and applies to the keys that follow.
    t.engine.SetScheme(kVietSchemeTELEX);
    t.engine.SetScheme(7);  // unknown numbers change nothing
    EXPECT_EQ(t.engine.GetScheme(), kVietSchemeTELEX);
    t.Type("os");
    EXPECT_EQ(t.Utf8(), "áó");

    // Start indexes and a few entries of both tables.
    EXPECT_EQ(VietStartIndex('a'), 5);
    // Each vowel group has six entries, five tones and then the plain letter, and the start index
    // is that last one. E is group 3, so 3 * 6 + 5 = 23, the same for both cases. The twelve
    // groups fill 0 to 71, which puts đ at 72.
    EXPECT_EQ(VietStartIndex('E'), 23);
    EXPECT_EQ(VietStartIndex('i'), 35);
    EXPECT_EQ(VietStartIndex('o'), 41);
    EXPECT_EQ(VietStartIndex('u'), 59);
    EXPECT_EQ(VietStartIndex('y'), 71);
    EXPECT_EQ(VietStartIndex('D'), 72);
    EXPECT_EQ(VietStartIndex('b'), -1);
    // 0xE2 is â in code page 1258 and 0xEC the acute mark that follows it.
    EXPECT_EQ(kVietLowerTable[VG_A_CIRCUMFLEX * 6 + VT_ACUTE], 0xECE2);
    EXPECT_EQ(kVietUpperTable[VG_U_HORN * 6 + VT_DOT], 0xF2DD);
    EXPECT_EQ(kVietLowerTable[kVietIndexDStroke], 0x00F0);
    EXPECT_EQ(kVietUpperTable[kVietIndexDStroke], 0x00D0);
    // Every entry of the lower table reads as one Vietnamese letter.
    const std::u32string letters = U"áàảãạaấầẩẫậâắằẳẵặăéèẻẽẹeếềểễệêíìỉĩịióòỏõọoốồổỗộôớờởỡợơúùủũụuứừửữựưýỳỷỹỵy";
    // The letters are listed in table order, so index i is the same entry in both.
    for (int i = 0; i < 72; ++i) {
        const uint16_t v = kVietLowerTable[i];
        std::string bytes(1, static_cast<char>(v & 0xFF));
        if (v >> 8) bytes += static_cast<char>(v >> 8);
        const std::u32string got = tol::text::ToUtf32(bytes, 1258);
        // A mark that did not join its letter would give two characters. The assert also guards
        // the read of got[0] below.
        ASSERT_EQ(got.size(), 1u) << i;
        EXPECT_EQ(got[0], letters[static_cast<size_t>(i)]) << i;
    }
}

}  // namespace
