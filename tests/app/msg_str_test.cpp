/*
 * Checks how a message id becomes a text: the home service uses the texts built into the client,
 * and other services use a table file read from the game folder. A test writes its files, sets the
 * service and the language, calls LoadMsgStrings and then looks ids up. Service type, language,
 * charset flag and loaded table are shared by the whole process, so that order matters and the
 * fixture reloads the home texts at the end. The rest covers the comparison of printf formats that
 * decides whether a translation may be used, the search for interface files, and the letter
 * mirror.
 */
#include "app/msg_str.h"

#include "app/client_info.h"
#include "app/language.h"
#include "app/mode_mgr.h"
#include "game/game_mode.h"
#include "platform/text/code_page.h"
#include "tests/app/config_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ends in a separator, so file names are appended directly. The resolver test cuts that last
// character off to build a path on disk.
const std::string& kUi = tol::test::kUiFolder;

class MsgStrTest : public tol::test::ConfigTest {
protected:
    // The loaded table outlives the test. The home service is set after the base class has
    // finished, and the reload then brings back the built-in texts.
    void TearDown() override {
        ConfigTest::TearDown();
        g_serviceType = ServiceType::Korea;
        LoadMsgStrings();
    }

    // One skin, "skin\x\", selected.
    static void FakeSkin(std::function<void()> extract) {
        // The path names a skin that exists only if the test writes files under
        // data/texture/skin/x. The extract callback lets a test count how often the skin is asked
        // for.
        AppUISeam& ui = GetAppUISeam();
        ui.skinCount = [] { return 1; };
        ui.isSkinSelected = [] { return true; };
        ui.extractZipSkin = std::move(extract);
        ui.curSkinPath = [] { return std::string("skin\\x\\"); };
    }

    // A non-home service reading its table from the game folder.
    void LoadTable(int service, const std::string& table) {
        // The order matters: the file must exist and the service, language and folder must be set
        // before the load, because they decide which table is read.
        folder.write("data/msgStringTable.txt", table);
        g_serviceType = static_cast<ServiceType>(service);
        SetLanguage();
        g_language->SetLanguageFolder("english\\", 9);
        LoadMsgStrings();
    }

    // Every entry ends with "#" and a line break. The start number lets a test keep each text's
    // number equal to its id when it places special entries in between.
    static std::string Texts(int count, int from = 0) {
        std::string s;
        for (int i = from; i < from + count; ++i) s += "text" + std::to_string(i) + "#\r\n";
        return s;
    }
};

TEST_F(MsgStrTest, HomeServiceUsesTheBuiltInTexts) {
    g_serviceType = ServiceType::Korea;
    LoadMsgStrings();
    EXPECT_STREQ(MsgStr(0), "\xB5\xBF\xC0\xC7 \xC7\xCF\xBD\xCA\xB4\xCF\xB1\xEE?");  // 동의 하십니까?
    // 1862 is the last valid id. Ids outside the range get a notice with their number, while a
    // valid id without a text gets the plain "NO MSG".
    EXPECT_STREQ(MsgStr(1862), GetBuiltInMsgStr(1862));
    EXPECT_NE(std::string(MsgStr(1862)).find("%d"), std::string::npos);
    EXPECT_STREQ(MsgStr(1863), "NO MSG : 1863");
    EXPECT_STREQ(MsgStr(99999), "NO MSG : 99999");
    EXPECT_STREQ(MsgStr(-1), "NO MSG : -1");
    EXPECT_STREQ(GetMsgStrRaw(0), MsgStr(0));
    // An id the client carries no text for.
    ASSERT_EQ(GetBuiltInMsgStr(3000), nullptr);
    // Looks for the first id in range that has no built-in text and checks that one only.
    for (int id = 0; id < MSI_COUNT; ++id)
        if (!GetBuiltInMsgStr(id)) {
            EXPECT_STREQ(MsgStr(id), "NO MSG");
            break;
        }
}

// Texts the client's code quotes by id: they compare typed commands with them,
// take short-cut defaults from them, or show them as they are.
TEST_F(MsgStrTest, QuotedBuiltInTexts) {
    struct Quoted {
        int id;
        const char* utf8;
    };
    const Quoted quoted[] = {
        {0, "동의 하십니까?"},
        {1, "서버 연결 실패"},
        {2, "서버와 연결이 끊어졌습니다."},
        {5, "같은 계정으로 다른 사용자가 로그인 하였습니다."},
        {100, "정보"},
        {1862, "약 %d 초 후에 사용할 수 있습니다"},
        {178, "현재 접속자 %d명"},
        {367, "길드해체사유 : %s"},
        {485, "길드멤버 %s님이 접속하셨습니다."},
        {486, "길드멤버 %s님이 종료하셨습니다."},
        {544, "/!"},
        {545, "/?"},
        {546, "/기쁨"},
        {547, "/하트"},
        {548, "/왕하트"},
        {549, "/땀"},
        {554, "/..."},
        {573, "/응"},
        {687, "이펙트 간략화 On"},
        {688, "이펙트 간략화 Off"},
        {698, "/최소화"},
        {772, "/찌릿"},
        {783, "/피탐"},
        {945, "/번쩍"},
        {951, "/주사위"},
        {1038, "메일 삭제가 성공하였습니다."},
        {1039, "메일 삭제가 실패하였습니다."},
        {1337, "%s 대기중"},
        {1338, "%s 입장 가능"},
        {1339, "%s 진행중"},
        {1707, "설정한 내용은 정상 종료 시 [%s\\%s]에 저장됩니다."},
        {1827, "검색된 조건의 리스트가 없습니다."},
    };
    g_serviceType = ServiceType::Korea;
    LoadMsgStrings();
    // The table above is written in UTF-8 while the client's texts are in code page 949, so each
    // is converted before the comparison.
    for (const Quoted& q : quoted) EXPECT_EQ(MsgStr(q.id), tol::text::FromUtf8(q.utf8, 949)) << q.id << " " << q.utf8;
}

TEST_F(MsgStrTest, TableFileForOtherServices) {
    // The line starting with "//" takes no id even though it contains "#" signs, so text0 keeps id
    // 0. The tail has no closing "#" and is not loaded, which leaves id 10 empty.
    LoadTable(1, "// a comment#line#\r\n" + Texts(10) + "tail without end");
    EXPECT_STREQ(MsgStr(0), "text0");
    EXPECT_STREQ(MsgStr(9), "text9");
    EXPECT_STREQ(MsgStr(10), "NO MSG");
    EXPECT_STREQ(GetLoadedMsgStr(9), "text9");
    EXPECT_STREQ(GetLoadedMsgStr(10), "NO MSG");
    EXPECT_STREQ(GetLoadedMsgStr(-2), "NO MSG");
}

TEST_F(MsgStrTest, TableUnderTheLanguageFolder) {
    folder.write("data/english/msgStringTable.txt", "localized#\r\n");
    // Both tables exist now, and the one in the language folder wins over the plain one.
    LoadTable(1, "plain#\r\n");
    EXPECT_EQ(g_language->GetLocalizedPath("msgStringTable.txt"), "english\\msgStringTable.txt");
    EXPECT_STREQ(MsgStr(0), "localized");
    g_serviceType = ServiceType::Japan;  // Japan reads its files without a language folder
    EXPECT_EQ(g_language->GetLocalizedPath("msgStringTable.txt"), "msgStringTable.txt");
}

TEST_F(MsgStrTest, MissingTableGivesNoMsg) {
    // No table file is written here. The built-in texts must not step in, not even for an id that
    // has one.
    g_serviceType = ServiceType::America;
    SetLanguage();
    LoadMsgStrings();
    EXPECT_STREQ(MsgStr(0), "NO MSG");
    EXPECT_STREQ(MsgStr(1862), "NO MSG");
}

TEST_F(MsgStrTest, TranslationsWithOtherConversionsAreRefused) {
    // 713 takes one int, 1041 one text, 1066 is a date format.
    ASSERT_NE(GetBuiltInMsgStr(713), nullptr);
    ASSERT_NE(GetBuiltInMsgStr(1041), nullptr);
    ASSERT_NE(GetBuiltInMsgStr(1066), nullptr);
    // The table has no ids of its own, only positions, so the fill has to be exact. Texts(713)
    // covers 0 to 712, the next 327 texts cover 714 to 1040, and 23 more cover 1043 to 1065, which
    // puts the three special kinds of entry at their ids.
    std::string table = Texts(713);
    table += "%s times#\r\n";  // 713
    table += Texts(1041 - 714, 714);
    table += "%s logged in#\r\n";      // 1041
    table += "%s logged out %d#\r\n";  // 1042 takes one text only
    table += Texts(1066 - 1043, 1043);
    table += "%d/%m %H#\r\n";  // 1066: the date fields reordered
    LoadTable(1, table);
    // The built-in text takes an int, and "%s" would read that int as a pointer. The built-in text
    // is used in place of the translation.
    EXPECT_STREQ(MsgStr(713), GetBuiltInMsgStr(713));
    EXPECT_STREQ(MsgStr(1041), "%s logged in");
    EXPECT_STREQ(MsgStr(1042), GetBuiltInMsgStr(1042));
    EXPECT_STREQ(MsgStr(1066), "%d/%m %H");
    // A refused entry doesn't shift or spoil its neighbours.
    EXPECT_STREQ(MsgStr(714), "text714");
}

// A wide conversion in a translation of a text that takes a char* would make the C
// library read that text as wchar_t, past its end.
TEST_F(MsgStrTest, WideTextInPlaceOfATextIsRefused) {
    ASSERT_NE(GetBuiltInMsgStr(1041), nullptr);
    for (const char* wide : {"%S logged in", "%ls logged in"}) {
        LoadTable(1, Texts(1041) + wide + "#\r\n");
        EXPECT_STREQ(MsgStr(1041), GetBuiltInMsgStr(1041)) << wide;
    }
}

// One pair of formats. "same" tells whether the loaded text reads exactly the arguments that
// callers pass for the built-in one.
struct FormatCase {
    const char* builtIn;
    const char* loaded;
    bool same;
};

TEST(MsgStrFormatTest, ArgumentKinds) {
    // What counts is the type each conversion reads, not its letter: "%u" and "%X" read an int
    // like "%d", and "%c" receives a promoted int. "%%" reads nothing, a star reads an extra int,
    // and "%n" writes through a pointer and is refused. Date formats read no arguments one by one,
    // so their fields may change places, but they don't mix with ordinary formats.
    const FormatCase cases[] = {
        {"%d", "%i", true},
        {"%d", "%u", true},
        {"%d %s", "%d %s", true},
        {"%d %s", "%s %d", false},
        {"%s", "%d", false},
        {"%d", "", false},
        {"", "%d", false},
        {"100%%", "50%%", true},
        {"%5.2f", "%f", true},
        {"%ld", "%d", false},
        {"%*d", "%d", false},
        {"%s", "%n", false},
        {"x", "x%n", false},
        {"%m/%d", "%d.%m", true},
        {"%m/%d", "%s", false},
        {"%m/%d", "%d", false},
        {"%-10s", "%s", true},
        {"%c", "%d", true},
        {"%d", "%", false},
        {"%x", "%X", true},
        // Wide texts and characters take other arguments than their narrow letters.
        {"%s", "%S", false},
        {"%s", "%ls", false},
        {"%S", "%ls", true},
        {"%c", "%lc", false},
        {"%c", "%C", false},
        {"%C", "%lc", true},
        {"%d", "%lc", false},
        {"%d %s", "%d %S", false},
        // Every length modifier changes what is read: a 64-bit number or a pointer
        // where the callers pass an int.
        {"%d", "%jd", false},
        {"%d", "%zd", false},
        {"%d", "%td", false},
        {"%d", "%lld", false},
        {"%d", "%qd", false},
        {"%d", "%Ld", false},
        {"%d", "%hd", false},
        {"%d", "%hhd", false},
        {"%c", "%tc", false},
        {"%c", "%zc", false},
        {"%s", "%zs", false},
        {"%s", "%js", false},
        {"%s", "%hs", false},
        {"%d %s", "%d %zs", false},
        {"%ld", "%zd", false},
        {"%lld", "%qd", true},
        {"%zu", "%zd", true},
        {"%f", "%lf", true},
        {"%f", "%Lf", false},
        {"%p", "%zp", false},
        {"%d", "%lhd", false},
        {"%m/%d", "%d.%m", true},
        {"%m/%d", "%jd.%m", false},
        {"%H:%M", "%M:%H", true},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(SameFormatArguments(c.builtIn, c.loaded), c.same) << c.builtIn << " / " << c.loaded;
}

// "kinds" has one letter for each argument passed after it, in order: d for an int, s for a text.
struct FormatTextCase {
    const char* name;
    const char* format;
    const char* kinds;
    std::string expected;
};

// The one formatter of message texts: the text is used only when it reads exactly
// the arguments passed ("ds": 7 and "Ann"); else it is shown as it stands.
TEST(MsgStrFormatTest, FormatMsgTextUsesOnlyTextsReadingWhatIsPassed) {
    // In "Flags", 7 is padded on the right to three places and Ann on the left to five, which
    // gives "100% 7  |  Ann". Rejected formats come back unchanged with their percent signs, and
    // the arguments are not touched.
    const FormatTextCase cases[] = {
        {"Plain", "%d of %s", "ds", "7 of Ann"},
        {"Flags", "100%% %-3d|%5s", "ds", "100% 7  |  Ann"},
        {"UnsignedForInt", "%u %s", "ds", "7 Ann"},
        {"Swapped", "%s of %d", "ds", "%s of %d"},
        {"TooFew", "%d", "ds", "%d"},
        {"TooMany", "%d %s %d", "ds", "%d %s %d"},
        {"Intmax", "%jd %s", "ds", "%jd %s"},
        {"SizeT", "%zd %s", "ds", "%zd %s"},
        {"Ptrdiff", "%td %s", "ds", "%td %s"},
        {"SizedText", "%d %zs", "ds", "%d %zs"},
        {"Long", "%ld %s", "ds", "%ld %s"},
        {"Write", "%d %s%n", "ds", "%d %s%n"},
        {"StarWidth", "%*d %s", "ds", "%*d %s"},
        {"WideText", "%d %S", "ds", "%d %S"},
        {"Unfinished", "%d %s %", "ds", "%d %s %"},
    };
    for (const FormatTextCase& c : cases) EXPECT_EQ(FormatMsgText(c.format, c.kinds, 7, "Ann"), c.expected) << c.name;
    EXPECT_EQ(FormatMsgText(nullptr, "d", 7), "");
    EXPECT_EQ(FormatMsgText("%c", "c", 'x'), "x");
    // A text longer than any small fixed buffer must come back whole.
    EXPECT_EQ(FormatMsgText(std::string(3000, 'a').c_str(), "").size(), 3000u);
}

TEST_F(MsgStrTest, CharsetTags) {
    LoadTable(10, "/slash text#\r\nplain#\r\n");
    ASSERT_EQ(g_useCharsetTag, 1);  // service type 10 turns the tags on
    // Set before the first tagged lookup, because the tag is chosen then.
    g_language->SetLanguageFolder("turkish\\", 31);
    // A text that starts with a slash stays untagged, and so does the notice for a missing entry.
    EXPECT_STREQ(MsgStr(0), "/slash text");
    EXPECT_STREQ(MsgStr(2), "NO MSG");
    EXPECT_STREQ(MsgStr(1), "|a2plain");
    g_language->SetLanguageFolder("english\\", 9);
    EXPECT_STREQ(MsgStr(1), "|a2plain");  // fixed at the first lookup
    g_useCharsetTag = 0;
    // Turning the flag off gives the bare text again, so the tag isn't a lasting part of the
    // message.
    EXPECT_STREQ(MsgStr(1), "plain");
}

TEST_F(MsgStrTest, ServiceNineteenRetagsEveryLookup) {
    LoadTable(19, "plain#\r\n");
    g_useCharsetTag = 1;
    g_language->SetLanguageFolder("turkish\\", 31);
    EXPECT_STREQ(MsgStr(0), "|a2plain");
    g_language->SetLanguageFolder("english\\", 9);
    // For this service the tag follows the current language: the same id changes from "|a2" to
    // "|00" as soon as the folder does.
    EXPECT_STREQ(MsgStr(0), "|00plain");
}

TEST_F(MsgStrTest, ResolveUIResNameOutsideTheGameMode) {
    const std::string name = kUi + "btn.bmp";
    const std::string kUiDir = kUi.substr(0, kUi.size() - 1);
    EXPECT_EQ(ResolveUIResName(""), "");

    g_serviceType = ServiceType::Korea;
    // A file for the language folder is present, and the home service must ignore it. The America
    // case below then finds this same file.
    folder.write("data/texture/english/" + kUiDir + "/btn.bmp", "x");
    EXPECT_EQ(ResolveUIResName(name), name);  // the home service takes the name

    g_serviceType = ServiceType::America;
    SetLanguage();
    g_language->SetLanguageFolder("english\\", 9);
    EXPECT_EQ(ResolveUIResName(name), "english\\" + name);

    folder.write("data/texture/ui/only_ui.bmp", "x");
    // The file isn't in the language folder but in the common "ui" folder, so the resolver falls
    // back to that. If no candidate exists, the name comes back unchanged.
    EXPECT_EQ(ResolveUIResName(kUi + "only_ui.bmp"), "UI\\only_ui.bmp");
    EXPECT_EQ(ResolveUIResName(kUi + "nowhere.bmp"), kUi + "nowhere.bmp");

    // A skin is never asked outside the game mode.
    folder.write("data/texture/skin/x/btn.bmp", "x");
    FakeSkin([] {});
    EXPECT_EQ(ResolveUIResName(name), "english\\" + name);
}

// A game mode that answers the resolver's questions from inside its loop.
class ResolverGameMode : public CGameMode {
public:
    // Static because the manager creates and destroys the mode itself: the test fills the names
    // before Run and reads the results after it.
    static inline std::vector<std::string> results;
    static inline std::vector<std::string> names;
    // The names are resolved here because the mode is current only while the manager runs it. The
    // quit then ends Run after one pass.
    int OnRun() override {
        for (const std::string& n : names) results.push_back(ResolveUIResName(n));
        g_modeMgr.Quit();
        return 1;
    }
};

TEST_F(MsgStrTest, ResolveUIResNameTakesTheSkinInTheGameMode) {
    g_serviceType = ServiceType::Korea;
    folder.write("data/texture/skin/x/btn.bmp", "x");
    int extracted = 0;
    FakeSkin([&] { ++extracted; });
    ResolverGameMode::names = {kUi + "btn.bmp", kUi + "other.bmp"};
    ResolverGameMode::results.clear();
    g_modeMgr.RegisterMode(MODE_GAME, [] { return std::make_unique<ResolverGameMode>(); });
    g_sysQuit = 0;  // another test may have closed a window
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    // The quit has left the shared manager stopped, and the factory is still registered; both are
    // undone for later tests.
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
    // The skin has only btn.bmp, so the other name falls through unchanged.
    EXPECT_EQ(ResolverGameMode::results, (std::vector<std::string>{"skin\\x\\btn.bmp", kUi + "other.bmp"}));
    // The skin is extracted at each lookup, including the one for a file it doesn't hold.
    EXPECT_EQ(extracted, 2);
}

TEST_F(MsgStrTest, MirrorLettersIsItsOwnInverse) {
    g_serviceType = ServiceType::Korea;
    std::string text = "PoringAZaz\xB0\xA1\xBF\xB7!09";
    const std::string original = text;
    MirrorLetters(text);
    // Letters swap ends within their case: P, the 16th, becomes K, the 11th. Among the other bytes
    // B0, BF and B7 become BF, B0 and B8, while A1, the punctuation and the digits stay.
    EXPECT_EQ(text, "KlirmtZAza\xBF\xA1\xB0\xB8!09");
    MirrorLetters(text);
    EXPECT_EQ(text, original);

    char buffer[] = "abcxyz";
    EXPECT_STREQ(MirrorLetters(buffer), "zyxcba");
    // The cast selects the overload for char pointers, which hands a null pointer back.
    EXPECT_EQ(MirrorLetters(static_cast<char*>(nullptr)), nullptr);

    // Outside the home service the text passes through unmirrored.
    g_serviceType = ServiceType::America;
    EXPECT_EQ(MirrorLetters(text), original);
}

}  // namespace
