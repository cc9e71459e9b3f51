/*
 * Runs the client's start-up configuration against XML, text, picture and archive files written
 * into the fixture's folder, then checks the globals it fills and the message boxes it raises.
 * Most tests write their files first and then call LoadClientInfo, which turns the service type,
 * server type and connection into an address, a language, feature switches and loading screens.
 * The later tests call single steps directly, setting g_serviceType or g_serverType by hand. These
 * globals are shared by the whole process, so a test that changes one outside a load has to mind
 * what it leaves behind.
 */
#include "app/client_info.h"
#include "app/file/res_mgr.h"

#include "app/file/file_mgr.h"
#include "app/language.h"
#include "app/xml.h"
#include "tests/app/config_services.h"
#include "tools/qpak_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// kUi is the prefix the client puts before a picture's name in g_loadingImageList, while kUiHost
// is where a test writes that picture in its folder. A test of numbered screens needs both: it
// writes under one and compares with the other.
const std::string& kUi = tol::test::kUiFolder;
const std::string& kUiHost = tol::test::kUiTextureDir;

class ClientInfoTest : public tol::test::ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // Pictures another test left cached would count as present.
        GetResMgr()->UnloadAll();
    }
    // Only writes the file; nothing is parsed until the test calls LoadClientInfo. So a test can
    // lay out several configurations under different names before it loads one of them.
    void Config(const std::string& xml, const std::string& name = "clientinfo.xml") {
        folder.write("data/" + name, xml);
    }
};

TEST_F(ClientInfoTest, VietnamService) {
    Config(
        "<clientinfo><servicetype>vietnam</servicetype><servertype>primary</servertype>"
        "<connection><address>10.0.0.1</address><port>6901</port><version>7</version></connection></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(g_serviceType, ServiceType::Vietnam);
    EXPECT_EQ(g_codePage, 1258);
    EXPECT_EQ(g_languageType, 7);
    EXPECT_EQ(g_useCharsetTag, 0);
    ASSERT_NE(g_language, nullptr);
    EXPECT_EQ(g_serverAddr, "10.0.0.1");
    EXPECT_EQ(g_serverPort, "6901");
    EXPECT_EQ(g_clientVersion, 7);
    // The 12 and the 0 come with this service type: the same two globals are 13 and 1 when the
    // defaults for Korea apply.
    EXPECT_EQ(g_nameFontHeight, 12);
    EXPECT_EQ(g_showPartyName, 0);
}

TEST_F(ClientInfoTest, UnknownLanguageType) {
    // The connection's langtype overrides the servicetype element, so america gives way to 16, a
    // number with no language of its own.
    Config(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<connection><langtype>16</langtype></connection></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    // Once when the connection is applied and once more when the language is set after it.
    EXPECT_EQ(boxes.boxes, (std::vector<std::pair<std::string, std::string>>(2, {"no language setting !!!", "Error"})));
    // The unknown number is kept as the service type even though no language matches it; the
    // language falls back to code page 0 and type 1.
    EXPECT_EQ(g_serviceType, static_cast<ServiceType>(16));
    EXPECT_EQ(g_codePage, 0);
    EXPECT_EQ(g_languageType, 1);
}

TEST_F(ClientInfoTest, ConfigurationErrors) {
    Config("<clientinfo><servicetype>atlantis</servicetype><servertype>moon</servertype></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    // Both names are checked, and one bad name does not stop the check of the other. Each leaves
    // its value at the default, Korea and 0, and the load goes on.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"ServiceType Error !!", "ServerType Error !!"}));
    EXPECT_EQ(g_serviceType, ServiceType::Korea);
    EXPECT_EQ(g_serverType, 0);
}

// A service type without a connection rule or a language reports both; one with a
// rule applies its first connection.
TEST_F(ClientInfoTest, ServiceTypesWithoutARule) {
    Config("<clientinfo><connection><address>first.example</address></connection></clientinfo>");
    // The document is parsed by hand instead of through LoadClientInfo, so that
    // InitLanguageByServiceType can be run again and again on one parsed file. That function takes
    // the first connection from g_xmlDocument, which therefore has to stay filled through both
    // loops.
    g_xmlDocument.Clear();
    std::string text;
    ASSERT_TRUE(ReadClientFile("clientinfo.xml", text));
    ASSERT_TRUE(g_xmlDocument.Parse(text.data(), text.data() + text.size()));
    ReadClientInfoKeys(GetClientInfoNode());  // the top-level keys, read once as at start
    // 16 is the gap between Vietnam (15) and Chile (17), 20 is one past the last service type, and
    // -1 is what ServiceTypeByName returns for an unknown name.
    for (int service : {16, 20, -1}) {
        SCOPED_TRACE(service);
        boxes.boxes.clear();
        g_serverAddr.clear();
        // Emptied on each pass, so that an address left by an earlier one cannot be taken for the
        // result of this one.
        g_serviceType = static_cast<ServiceType>(service);
        InitLanguageByServiceType();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unknown ServiceType !!!", "no language setting !!!"}));
        EXPECT_TRUE(g_serverAddr.empty());
        EXPECT_EQ(g_codePage, 0);
        EXPECT_EQ(g_languageType, 1);
    }
    // These are the numbers on both sides of the gap at 16 and the last one, 19, where a wrong
    // range check would show first.
    for (int service : {1, 15, 17, 19}) {
        SCOPED_TRACE(service);
        boxes.boxes.clear();
        g_serverAddr.clear();
        g_serviceType = static_cast<ServiceType>(service);
        InitLanguageByServiceType();
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(g_serverAddr, "first.example");
    }
    g_serviceType = ServiceType::Korea;
}

TEST_F(ClientInfoTest, MissingConfigurationUsesTheBuiltInDefaults) {
    // No configuration was written here, so both types are reported missing and what follows is
    // the built-in set for Korea and server type 0.
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"No ServiceType !!", "No ServerType !!"}));
    EXPECT_EQ(g_serviceType, ServiceType::Korea);
    EXPECT_EQ(g_codePage, 949);
    EXPECT_EQ(g_languageType, 0);
    EXPECT_EQ(g_serverPort, "6900");
    EXPECT_EQ(g_clientVersion, 19);
    EXPECT_EQ(g_serverAddr, GetClientDeployment().firstAddress);
    EXPECT_EQ(g_registrationWeb, GetClientDeployment().homeWebSite);
    EXPECT_EQ(g_extendedSlot, 1);
    EXPECT_EQ(g_showPartyName, 1);
    EXPECT_EQ(g_boldNameFont, 1);
    EXPECT_EQ(g_nameFontHeight, 13);
    // The login background has no single expected value, only the range 0 to 3, so the test checks
    // the bounds.
    EXPECT_GE(g_loginBackground, 0);
    EXPECT_LE(g_loginBackground, 3);
    EXPECT_EQ(g_regPath, "Software\\Brenvik Soft\\Tolvanir");
    EXPECT_EQ(g_windowTitle, "Tolvanir");
    EXPECT_EQ(g_eulaFile, "..\\licence.txt");
    EXPECT_EQ(g_patcherFile, "Tolvanir.exe");
    EXPECT_EQ(g_patcherUpdateFile, "Patchup.exe");
    EXPECT_EQ(g_pleaseRunMessage, "Please run Tolvanir.exe");
    // The message gives the bare file name, without the leading folder step that g_eulaFile holds.
    EXPECT_EQ(GetEulaText(), "No EULA text file. (licence.txt)");
}

TEST_F(ClientInfoTest, EulaTextIsReadOnceAndKept) {
    folder.write("licence.txt", "terms");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(GetEulaText(), "terms");
    // The file is changed after the first GetEulaText, so a second read from disk would return the
    // new text.
    folder.write("licence.txt", "changed");
    EXPECT_EQ(GetEulaText(), "terms");
}

TEST_F(ClientInfoTest, AccountFileNamesTheConfiguration) {
    // The default file names another country and server type, so reading it by mistake would give
    // code page 949 and server type 0 instead of 932 and 1.
    Config("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype></clientinfo>");
    Config(
        "<clientinfo><servicetype>japan</servicetype><servertype>quenby</servertype>"
        "<connection><address>j</address></connection></clientinfo>",
        "other.xml");
    LoadClientInfo("other.xml");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(g_serviceType, ServiceType::Japan);
    EXPECT_EQ(g_codePage, 932);
    EXPECT_EQ(g_serverType, 1);
    EXPECT_EQ(g_serverAddr, "j");
    EXPECT_EQ(g_patcherFile, "quenby.exe");
    EXPECT_EQ(g_patcherUpdateFile, "Qenup.exe");
    EXPECT_EQ(g_pleaseRunMessage, "Please run quenby.exe");
    // Peeking takes the server type from the file named in the call, whatever was loaded before:
    // other.xml was the last one loaded, yet clientinfo.xml still answers 0. A missing file also
    // answers 0, so a caller cannot tell it from a primary server.
    EXPECT_EQ(PeekConfiguredServerType("other.xml"), 1);
    EXPECT_EQ(PeekConfiguredServerType("clientinfo.xml"), 0);
    EXPECT_EQ(PeekConfiguredServerType("missing.xml"), 0);
}

TEST_F(ClientInfoTest, SwitchesAndHomepage) {
    // A switch is turned on by the presence of its element, not by its text: the empty
    // passwordencrypt2 counts, and so does readfolder with "no" in it.
    Config(
        "<clientinfo><servicetype>korea</servicetype><servertype>local</servertype>"
        "<hideaccountlist/><passwordencrypt2></passwordencrypt2><readfolder>no</readfolder>"
        "<memorialdungeon/><storesearch/>"
        "<viewhomepage>http://home/</viewhomepage>"
        "<loading><image>a.jpg</image><image>b.jpg</image></loading></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_hideAccountList, 1);
    // Only passwordencrypt2 is in the file, yet the plain switch is on as well: the second kind
    // implies the first.
    EXPECT_EQ(g_passwordEncrypt, 1);
    EXPECT_EQ(g_passwordEncrypt2, 1);
    EXPECT_TRUE(g_readFolderFirst);
    EXPECT_EQ(g_memorialDunFeature, 1);
    EXPECT_EQ(g_partyBookingFeature, 0);
    EXPECT_EQ(g_storeSearchFeature, 1);
    EXPECT_EQ(g_homepageUrl, "http://home/");
    // Pictures listed by name are taken in file order and get the folder prefix. They need not
    // exist: this test writes neither of them, unlike the numbered screens, which are listed only
    // when found.
    EXPECT_EQ(g_loadingImageList, (std::vector<std::string>{kUi + "a.jpg", kUi + "b.jpg"}));
    // Server type 2: the test server, no administrator lists.
    EXPECT_EQ(g_clientVersion, 14);
    EXPECT_EQ(g_serverAddr, GetClientDeployment().testAddress);
    EXPECT_EQ(g_patcherFile, "TolIndoor.exe");
    EXPECT_EQ(g_pleaseRunMessage, "Please run TolIndoor.exe");
}

TEST_F(ClientInfoTest, CipherKeysReplaceTheFrontOfTheBuiltInOnes) {
    // A default-constructed CipherKeySettings holds the built-in keys, which gives the test
    // something to compare with without repeating their bytes.
    const CipherKeySettings builtIn;
    Config(
        "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
        "<aesfixedkey>00112233 44556677 8899AABB CCDDEEFF</aesfixedkey>"
        "<aesfixedchain>0g</aesfixedchain>"
        "<wordcipherkey>0102030405060708</wordcipherkey></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    // 16 bytes replace the first 16 of 32.
    EXPECT_EQ(g_cipherKeys.aesFixedKey[0], 0x00);
    EXPECT_EQ(g_cipherKeys.aesFixedKey[15], 0xFF);
    EXPECT_EQ(g_cipherKeys.aesFixedKey[16], builtIn.aesFixedKey[16]);
    EXPECT_EQ(g_cipherKeys.aesFixedChain, builtIn.aesFixedChain) << "not hexadecimal: ignored";
    // Four bytes make one word with the first byte highest, so 01 02 03 04 becomes 0x01020304. The
    // eight bytes given fill two words, and the third keeps its built-in value.
    EXPECT_EQ(g_cipherKeys.wordCipherKey[0], 0x01020304u);
    EXPECT_EQ(g_cipherKeys.wordCipherKey[1], 0x05060708u);
    EXPECT_EQ(g_cipherKeys.wordCipherKey[2], builtIn.wordCipherKey[2]);

    // Too long, or an odd digit count: ignored. A reset brings the built-in ones back.
    ResetClientInfo();
    EXPECT_EQ(g_cipherKeys.aesFixedKey, builtIn.aesFixedKey);
    // 66 digits are 33 bytes, one more than the 32 the key holds, and three digits leave half a
    // byte over. Either value is dropped whole; nothing is cut to fit.
    Config("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype><aesfixedkey>" +
           std::string(66, 'a') + "</aesfixedkey><aesfixedchain>abc</aesfixedchain></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_cipherKeys.aesFixedKey, builtIn.aesFixedKey);
    EXPECT_EQ(g_cipherKeys.aesFixedChain, builtIn.aesFixedChain);
}

TEST_F(ClientInfoTest, ConnectionsAndSubConnections) {
    Config(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<connection><display>One</display><address>a1</address><port>1</port><version>11</version>"
        "<registrationweb>http://r/?a=1&amp;b=2</registrationweb>"
        "<aid><admin>30</admin><admin>10</admin><admin>20</admin></aid></connection>"
        "<connection><address>a2</address><langtype>14</langtype><extendedslot/>"
        "<aid><admin>5</admin></aid><yellow><admin>9</admin><admin>7</admin></yellow>"
        "<subconnection><address>s0</address><port>100</port></subconnection>"
        "<subconnection><address>s1</address><passwordencrypt/></subconnection></connection>"
        "</clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_serviceType, ServiceType::America);
    EXPECT_EQ(g_serverAddr, "a1");
    EXPECT_EQ(g_serverPort, "1");
    EXPECT_EQ(g_clientVersion, 11);
    // The address is kept as written in the XML: the entity for the ampersand is not decoded, so
    // whoever uses this string gets it in its escaped form.
    EXPECT_EQ(g_registrationWeb, "http://r/?a=1&amp;b=2");
    // Without a "yellow" list both lists are the sorted administrator list.
    EXPECT_EQ(g_adminAidList, (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(g_yellowAidList, g_adminAidList);
    EXPECT_TRUE(IsAdminAid(20));
    EXPECT_FALSE(IsAdminAid(21));
    EXPECT_TRUE(IsYellowAdmin(30));

    // Connections are counted from 0, so this is the second one. Its langtype of 14 changes the
    // service type to Russia, and the language follows with code page 1251.
    SelectConnection(1);
    EXPECT_EQ(g_serverAddr, "a2");
    EXPECT_EQ(g_serviceType, ServiceType::Russia);
    EXPECT_EQ(g_codePage, 1251);
    EXPECT_EQ(g_extendedSlot, 1);
    EXPECT_EQ(g_adminAidList, (std::vector<uint32_t>{5}));
    EXPECT_EQ(g_yellowAidList, (std::vector<uint32_t>{7, 9}));
    // Once a connection has a yellow list of its own, its administrators are no longer yellow by
    // default: 5 is in the aid list only.
    EXPECT_FALSE(IsYellowAdmin(5));

    // The first number picks the connection and the second its sub-connection, both counted from
    // 0.
    ReadSubConnections(1, 1);
    EXPECT_EQ(g_serverAddr, "s1");
    EXPECT_EQ(g_passwordEncrypt, 1);
    EXPECT_EQ(g_adminAidList, (std::vector<uint32_t>{}));  // the sub-connection has no "aid"
    ReadSubConnections(1, 0);
    EXPECT_EQ(g_serverAddr, "s0");
    EXPECT_EQ(g_serverPort, "100");
    ReadSubConnections(1, 5);  // fewer sub-connections: only the language is set again
    EXPECT_EQ(g_serverAddr, "s0");
    ReadSubConnections(0, 3);  // no sub-connection: the connection itself
    EXPECT_EQ(g_serverAddr, "a1");
    SelectConnection(7);  // no such connection: nothing changes
    EXPECT_EQ(g_serverAddr, "a1");
    EXPECT_EQ(g_passwordEncrypt, 1);  // switches once set stay set
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ClientInfoTest, EtcInfo) {
    Config(
        "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
        "<loading><image>from_config.jpg</image></loading></clientinfo>");
    // Fields end with a hash sign. The count of 3 asks for loading00 to loading02 and replaces the
    // picture named in the configuration, and event 0 leaves the event archive out.
    folder.write("data/etcinfo.txt", "loadingscreen#3#\r\nweather#Prontera.RSW#SNOW#\r\nevent#0#\r\n");
    for (int i = 0; i < 3; ++i) folder.write(kUiHost + "loading0" + std::to_string(i) + ".jpg", "jpg");
    std::vector<std::pair<std::string, std::string>> weather;
    // The callback has to be in place before the load, which is when the weather lines are passed
    // on. Map and weather names arrive in lower case, Prontera.RSW as prontera.rsw.
    GetAppWorldSeam().addMapWeather = [&](const std::string& m, const std::string& w) { weather.emplace_back(m, w); };
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_loadingImageList,
              (std::vector<std::string>{kUi + "loading00.jpg", kUi + "loading01.jpg", kUi + "loading02.jpg"}));
    EXPECT_EQ(weather, (std::vector<std::pair<std::string, std::string>>{{"prontera.rsw", "snow"}}));
}

TEST_F(ClientInfoTest, DefaultLoadingScreensExistingOnly) {
    // The numbers have gaps on purpose: a missing picture is skipped and the search goes on, so
    // loading05 is found although 01 to 04 are not there.
    folder.write(kUiHost + "loading00.jpg", "jpg");
    folder.write(kUiHost + "loading05.jpg", "jpg");
    folder.write(kUiHost + "loading07.jpg", "jpg");  // beyond the seven of service type 0
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_loadingImageList, (std::vector<std::string>{kUi + "loading00.jpg", kUi + "loading05.jpg"}));
}

// Without a count the service type chooses how many numbered screens are looked for.
TEST_F(ClientInfoTest, DefaultLoadingScreenCountByServiceType) {
    // Fourteen pictures are more than the largest count in the table, 12, so the service type sets
    // the limit and not the files.
    for (int i = 0; i < 14; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "loading%02d.jpg", i);
        folder.write(kUiHost + name, "jpg");
    }
    struct Row {
        int serviceType;
        size_t count;
    } rows[] = {{0, 7}, {1, 12}, {2, 1}, {3, 4}, {4, 1}, {5, 8}, {6, 9}, {7, 6}, {8, 1}, {15, 1}, {19, 1}};
    for (const Row& r : rows) {
        g_serviceType = static_cast<ServiceType>(r.serviceType);
        g_loadingImageList.clear();
        // A count of 0 means that none was given. Found names are added to the list, which is why
        // it is emptied before each row.
        LoadLoadingScreens(0);
        ASSERT_EQ(g_loadingImageList.size(), r.count) << "service type " << r.serviceType;
        // The last number is one less than the count: 12 screens end at loading11, while 9 end at
        // loading08 and need the extra zero.
        EXPECT_EQ(g_loadingImageList.back(),
                  kUi + (r.count > 10 ? "loading" : "loading0") + std::to_string(r.count - 1) + ".jpg");
    }
    g_serviceType = ServiceType::Korea;
}

// A count past every name there can be is cut to the names there can be; the last
// possible name is still looked for.
TEST_F(ClientInfoTest, HugeLoadingScreenCountStopsAtTheLastName) {
    // Taken literally, this count would mean two thousand million file lookups. The numbering
    // stops at 999, so the load still ends quickly and finds both pictures.
    folder.write("data/etcinfo.txt", "loadingscreen#2000000000#\r\n");
    folder.write(kUiHost + "loading01.jpg", "jpg");
    folder.write(kUiHost + "loading999.jpg", "jpg");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_loadingImageList, (std::vector<std::string>{kUi + "loading01.jpg", kUi + "loading999.jpg"}));
}

TEST_F(ClientInfoTest, EventArchiveIsSearchedFirst) {
    tol::tools::QPakWriter data;
    data.Add("data\\eventtest_both.txt", std::string_view("from data"));
    tol::tools::QPakWriter event;
    event.Add("data\\eventtest_both.txt", std::string_view("from event"));
    ASSERT_TRUE(data.WriteFile(folder.host("eventtest_data.qxf")));
    ASSERT_TRUE(event.WriteFile(folder.host("event.qxf")));
    // Only the data archive is added by hand. The event line in etcinfo.txt makes the load add
    // event.qxf, and it has to go in front of this one. Both archives hold the same file name, so
    // the text read back tells which was searched first.
    g_fileMgr.AddPak("eventtest_data.qxf");
    folder.write("data/etcinfo.txt", "event#1#\r\n");
    LoadClientInfo("clientinfo.xml");
    std::string text;
    ASSERT_TRUE(ReadClientFile("eventtest_both.txt", text));
    EXPECT_EQ(text, "from event");
}

struct LanguageCase {
    int service;
    int codePage;
    int languageType;
    int charsetTag;  // -1: left as it was
    const char* object;
};

TEST_F(ClientInfoTest, LanguageByServiceType) {
    const LanguageCase cases[] = {
        {0, 949, 0, -1, "CLanguage"},   {2, 932, 2, -1, "CLanguage"},   {3, 936, 3, -1, "CLanguageTC"},
        {4, 950, 4, -1, "CLanguageTC"}, {5, 874, 5, -1, "CLanguageTH"}, {1, 0, 1, -1, "CLanguage"},
        {13, 0, 1, -1, "CLanguage"},    {10, 0, 1, 1, "CLanguage"},     {11, 0, 1, 0, "CLanguage"},
        {12, 1252, 6, 0, "CLanguage"},  {18, 1252, 6, 0, "CLanguage"},  {14, 1251, 1, 0, "CLanguage"},
        {15, 1258, 7, 0, "CLanguage"},  {17, 1252, 1, 0, "CLanguage"},  {19, 1256, 11, -1, "CLanguageARB"},
    };
    for (const LanguageCase& c : cases) {
        // Each service type runs with the tag off and on beforehand; with one starting value,
        // "left as it was" could not be told from being set to that value.
        for (const uint8_t before : {0, 1}) {
            g_serviceType = static_cast<ServiceType>(c.service);
            g_useCharsetTag = before;
            SetLanguage();
            EXPECT_EQ(g_codePage, c.codePage) << c.service;
            EXPECT_EQ(g_languageType, c.languageType) << c.service;
            EXPECT_EQ(g_useCharsetTag, c.charsetTag < 0 ? before : c.charsetTag) << c.service;
            // A plain CLanguage fails all three casts and ends up as the last name. A new derived
            // language would be reported as CLanguage too until it gets a cast of its own here.
            const char* kind = dynamic_cast<CLanguageTC*>(g_language)    ? "CLanguageTC"
                               : dynamic_cast<CLanguageTH*>(g_language)  ? "CLanguageTH"
                               : dynamic_cast<CLanguageARB*>(g_language) ? "CLanguageARB"
                                                                         : "CLanguage";
            EXPECT_STREQ(kind, c.object) << c.service;
        }
    }
    EXPECT_TRUE(boxes.boxes.empty());
    // Server type 3 turns the tags on for every service type.
    g_serviceType = ServiceType::China;
    // The row for China above leaves the tag alone, so the 1 expected here can only come from the
    // server type.
    g_serverType = 3;
    g_useCharsetTag = 0;
    SetLanguage();
    EXPECT_EQ(g_useCharsetTag, 1);
    for (const int unknown : {16, 20, -1}) {
        g_serviceType = static_cast<ServiceType>(unknown);
        SetLanguage();
        EXPECT_EQ(g_codePage, 0);
    }
    // One box for each of the three unknown numbers; the known service types before them raised
    // none.
    EXPECT_EQ(boxes.boxes.size(), 3u);
}

// Every configuration name reads as the service type of the same name, with the number
// a connection's "langtype" gives for it.
TEST(ServiceTypeNames, EachNameReadsAsItsServiceType) {
    // The numbers are written out beside the enumerators because configuration files carry them as
    // langtype, so renumbering the enum would break existing files. There is no entry for 16,
    // which no name stands for.
    const struct {
        const char* name;
        ServiceType type;
        int number;
    } cases[] = {
        {"korea", ServiceType::Korea, 0},
        {"america", ServiceType::America, 1},
        {"japan", ServiceType::Japan, 2},
        {"china", ServiceType::China, 3},
        {"taiwan", ServiceType::Taiwan, 4},
        {"thai", ServiceType::Thai, 5},
        {"indonesia", ServiceType::Indonesia, 6},
        {"philippine", ServiceType::Philippine, 7},
        {"malaysia", ServiceType::Malaysia, 8},
        {"singapore", ServiceType::Singapore, 9},
        {"germany", ServiceType::Germany, 10},
        {"india", ServiceType::India, 11},
        {"brazil", ServiceType::Brazil, 12},
        {"australia", ServiceType::Australia, 13},
        {"russia", ServiceType::Russia, 14},
        {"vietnam", ServiceType::Vietnam, 15},
        {"chile", ServiceType::Chile, 17},
        {"france", ServiceType::France, 18},
        {"uae", ServiceType::Uae, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServiceNumber(c.type), c.number);
        EXPECT_EQ(ServiceTypeByName(c.name), c.number);
    }
}

TEST_F(ClientInfoTest, NamesAndAdminLists) {
    EXPECT_EQ(ServiceTypeByName("uae"), 19);
    EXPECT_EQ(ServiceTypeByName("chile"), 17);
    // Names are matched with their case, so a capital letter makes a known country unknown, and
    // unknown names give -1.
    EXPECT_EQ(ServiceTypeByName("Korea"), -1);
    EXPECT_EQ(ServerTypeByName("pk"), 5);
    EXPECT_EQ(ServerTypeByName("guild"), -1);
    EXPECT_EQ(PleaseRunMessageFor(3), "Please run TolGuild.exe");
    EXPECT_EQ(PleaseRunMessageFor(5), "Please run Tolvanir.exe");

    ClientDeployment& d = GetClientDeployment();
    // GetClientDeployment hands out the one shared object, so the changes below would reach later
    // tests. The copy is put back on the last line, and the checks between are EXPECT and not
    // ASSERT because a failed ASSERT would leave before that.
    const ClientDeployment saved = d;
    d.specialChatAids = {1001, 1002};
    g_serviceType = ServiceType::Indonesia;
    EXPECT_EQ(GetSpecialChatColor(1002), 255u);
    EXPECT_EQ(GetSpecialChatColor(1003), 0u);
    // Being on the list is not enough: the same account has the colour 255 under Indonesia and 0
    // under America.
    g_serviceType = ServiceType::America;
    EXPECT_EQ(GetSpecialChatColor(1002), 0u);

    SetNameDisplayFlags(1, 1);  // service type 1 does not take them
    EXPECT_EQ(g_showPartyName, 0);
    g_serviceType = ServiceType::Brazil;
    // Any nonzero flag is stored as 1, so 5 turns the party name on as 1.
    SetNameDisplayFlags(5, 0);
    EXPECT_EQ(g_showPartyName, 1);
    EXPECT_EQ(g_boldNameFont, 0);

    d.adminAids = {3, 4};
    d.yellowAids = {8};
    g_serviceType = ServiceType::Korea;
    // Under Korea the server type picks the deployment's address and version: type 3 takes the
    // third address and version 29, where type 0 has 19 and type 2 has 14. The administrator lists
    // are copied from the deployment, so they have to be set before the call.
    g_serverType = 3;
    SetDefaultClientInfo();
    EXPECT_EQ(g_serverAddr, d.thirdAddress);
    EXPECT_EQ(g_clientVersion, 29);
    EXPECT_EQ(g_adminAidList, (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(g_yellowAidList, (std::vector<uint32_t>{8}));
    d = saved;
}

}  // namespace
