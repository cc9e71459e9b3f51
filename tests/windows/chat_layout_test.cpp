// The chat layout file: the blocks of tabs and detached windows byte for byte, read
// back by the bridge as a user file into the same records, the record limit, and names
// that cannot close their strings or run code.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app_seams.h"
#include "app/lua_bridge.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/restore_guard.h"
#include "windows/chat/chat_layout.h"

namespace {

// Kinds count from zero and index the options unchecked, so they must stay within 0 to 20. The
// rectangle is x, y, width, height, and a tab leaves it at zero.
SubChatWndEntry Entry(const std::string& name, std::initializer_list<int> kinds, std::array<int32_t, 4> rect = {}) {
    SubChatWndEntry e;
    e.name = name;
    for (int k : kinds) e.options[static_cast<size_t>(k)] = 1;
    e.values = rect;
    return e;
}

// What the game's own layout script does with the blocks: one record per block, then
// its 21 options.
constexpr const char* kReadBack = R"(
for n = 1, 12 do
    local t = _G["ChatSubWnd_" .. n]
    if type(t) == "table" then
        local index = SetSubChatWndList(t.TabState, t.TabName, t.XPos, t.YPos, t.Width, t.Height)
        for k = 1, 21 do SetSubChatWndOption(t.TabState, index, k, t["option" .. k] or 0) end
    end
end
)";

// Holds the two lists that the bridge fills while a layout is read back, so a test can compare
// them with the records it wrote.
class ChatLayoutTest : public ::testing::Test {
protected:
    // The seam is saved before it is changed. Its functions hand out the addresses of this
    // fixture's lists, so what the script registers lands in readTabs and readWindows, not in the
    // session.
    void SetUp() override {
        m_restore.Save(GetAppSessionSeam());
        GetAppSessionSeam().subChatWndOn = [this] { return &readTabs; };
        GetAppSessionSeam().subChatWndOther = [this] { return &readWindows; };
        bridge.Open();
    }
    void TearDown() override { bridge.Close(); }

    // Works in two steps on one Lua state: the text runs as a user file and leaves its tables as
    // globals, then the trusted-side script turns those into records. A failed assertion leaves
    // only this helper, and the calling test goes on.
    void ReadBack(const std::string& text) {
        ASSERT_TRUE(bridge.RunUserChunk(text, "ChatWndInfo_U")) << (boxes.boxes.empty() ? "" : boxes.boxes.back());
        ASSERT_EQ(luaL_dostring(bridge.GetState(), kReadBack), 0) << lua_tostring(bridge.GetState(), -1);
    }

    tol::test::GameFolder game;
    tol::test::BoxRecorder boxes;
    CLuaBridge bridge;
    SubChatWndList readTabs, readWindows;
    // Declared last and therefore destroyed first: the seam functions that point into this object
    // are replaced before the lists go away.
    tol::test::RestoreGuard m_restore;
};

TEST_F(ChatLayoutTest, ThreeTabsAndOneWindowWriteTheirBlocks) {
    // Kinds 0, 1 and 20 are the first two and the last, so the file must show option1, option2 and
    // option21 as set.
    const SubChatWndList tabs = {
        {0, Entry("General", {0, 1, 20})}, {1, Entry("Party", {3})}, {2, Entry("NewTab_3", {})}};
    const SubChatWndList windows = {{0, Entry("Whispers", {2}, {10, 20, 300, 120})}};
    auto block = [](int n, const char* rect, const char* state, const char* name, std::initializer_list<int> on) {
        std::string b = "ChatSubWnd_" + std::to_string(n) + " = {\r\n" + rect + "\tTabState = \"" + state +
                        "\",\r\n\tTabName = " + name + ",\r\n";
        // Options in the file count from one and kinds from zero: option21 stands for kind 20,
        // hence the k - 1.
        for (int k = 1; k <= 21; ++k) {
            const bool set = std::find(on.begin(), on.end(), k - 1) != on.end();
            b += "\toption" + std::to_string(k) + " = " + (set ? "1" : "0") + ",\r\n";
        }
        return b + "}\r\n\r\n";
    };
    const char* zero = "\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n";
    // Windows go on with the numbers after the tabs, so the only window is block 4. TabState tells
    // the two apart on reading, and tab names are written in long brackets while window names are
    // quoted.
    const std::string expected =
        "CanDragWnd = 1\r\n\r\n" + block(1, zero, "On", "[[General]]", {0, 1, 20}) +
        block(2, zero, "On", "[[Party]]", {3}) + block(3, zero, "On", "[[NewTab_3]]", {}) +
        block(4, "\tXPos = 10,\r\n\tYPos = 20,\r\n\tWidth = 300,\r\n\tHeight = 120,\r\n", "Off", "\"Whispers\"", {2});
    EXPECT_EQ(FormatChatLayout(true, tabs, windows), expected);

    std::filesystem::create_directories(game.host("data"));
    ASSERT_TRUE(WriteChatLayoutFile(true, tabs, windows));
    // Binary mode keeps each \r\n as it is. Text mode on Windows would turn it into \n and the
    // comparison would fail.
    std::ifstream in(game.host("data/ChatWndInfo_U.lua"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);

    ReadBack(expected);
    EXPECT_EQ(bridge.GetGlobalNumber("CanDragWnd"), 1);
    ASSERT_EQ(readTabs.size(), 3u);
    ASSERT_EQ(readWindows.size(), 1u);
    // Indexing adds an empty record for a missing key, so the sizes are checked first.
    for (const auto& [key, entry] : tabs) {
        EXPECT_EQ(readTabs[key].name, entry.name);
        EXPECT_EQ(readTabs[key].options, entry.options);
    }
    EXPECT_EQ(readWindows[0].name, "Whispers");
    EXPECT_EQ(readWindows[0].values, windows.at(0).values);
    EXPECT_EQ(readWindows[0].options, windows.at(0).options);
}

TEST_F(ChatLayoutTest, AnEleventhRecordIsNotRead) {
    SubChatWndList tabs;
    // Eleven tabs, T0 to T10. The read-back script looks at blocks 1 to 12, so the limit of ten
    // comes from the registering call and not from the script's loop.
    for (int i = 0; i < 11; ++i) tabs[i] = Entry("T" + std::to_string(i), {1});
    ReadBack(FormatChatLayout(false, tabs, {}));
    EXPECT_EQ(readTabs.size(), 10u);
    EXPECT_EQ(readTabs[9].name, "T9");
}

TEST_F(ChatLayoutTest, NamesThatWouldCloseTheirStringsReadBackAsText) {
    // The ]] would end a long-bracket string and let os.exit run. The quotes and the backslash
    // test the quoted form as well.
    const std::string evil = "a]] os.exit(1) --[[\"\\'";
    // A plain [[end]]] would end at the first ]], losing the name's own bracket and leaving a
    // stray one behind.
    const std::string trailing = "end]";
    // The quote would end the string, the assignment would create a ninth block, and -- would hide
    // the rest of the line.
    const std::string quoted = "x\" ChatSubWnd_9 = 1 --";
    const SubChatWndList tabs = {{0, Entry(evil, {1})}, {1, Entry(trailing, {})}};
    const SubChatWndList windows = {{0, Entry(quoted, {}, {1, 2, 3, 4})}};
    ReadBack(FormatChatLayout(false, tabs, windows));
    EXPECT_EQ(readTabs[0].name, evil);
    EXPECT_EQ(readTabs[1].name, trailing);
    EXPECT_EQ(readWindows[0].name, quoted);
    // -1 is the result for a global that was not set. Had the name run as code, this would be 1.
    EXPECT_EQ(bridge.GetGlobalNumber("ChatSubWnd_9"), -1);
    EXPECT_EQ(ChatLayoutLongName("Plain"), "[[Plain]]");
}

TEST_F(ChatLayoutTest, AUserFileReachesNoLibraryAndNoFunction) {
    // Each of these would reach outside the file's own data.
    for (const char* chunk :
         {"x = io.open('f', 'w')", "x = os.time()", "loadfile('y')", "dofile('y')", "x = ('a'):rep(3)",
          "x = string.rep('a', 3)", "SetSubChatWndList('On', 'n', 0, 0, 0, 0)", "while true do end"}) {
        SCOPED_TRACE(chunk);
        // The string method calls name no library but would reach one through the strings'
        // metatable. The endless loop has to end in a refusal too, or the test would hang here.
        EXPECT_FALSE(bridge.RunUserChunk(chunk, "ChatWndInfo_U"));
    }
    EXPECT_TRUE(readTabs.empty());
    // A compiled chunk is refused before it runs.
    EXPECT_FALSE(bridge.RunUserChunk("\033Lua", "ChatWndInfo_U"));
    // Data assignments still land, but never over a function or a library.
    EXPECT_TRUE(bridge.RunUserChunk("io = 5\nSetSubChatWndList = 1\nplain = 7\n", "ChatWndInfo_U"));
    // The run counts as a success although two of its three assignments were dropped. The
    // read-back below proves it: with SetSubChatWndList replaced by 1, the script's call would
    // fail.
    EXPECT_EQ(bridge.GetGlobalNumber("plain"), 7);
    ReadBack("ChatSubWnd_1 = { TabState = \"On\", TabName = [[Ok]], XPos = 0, YPos = 0, Width = 0, Height = 0 }");
    EXPECT_EQ(readTabs[0].name, "Ok");
    // String methods are back after a user file ran.
    ASSERT_EQ(luaL_dostring(bridge.GetState(), "probe = ('ab'):upper()"), 0);
    // The metatable is shared by all strings of the state, so a block left in place would break
    // the game's own scripts later.
    EXPECT_EQ(bridge.GetGlobalText("probe"), "AB");
}

}  // namespace
