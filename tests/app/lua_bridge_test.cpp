/*
 * Drives a CLuaBridge through real Lua snippets and checks what comes back on the C++ side: return
 * values, the Lua stack depth, and the message boxes caught by a log. A test first defines Lua
 * globals with Run, then reaches them through CallFunc or the lookup methods. Functions registered
 * for scripts call back into the session and game seams, which tests fill with lambdas over local
 * containers. Later tests add a temporary game folder, so that script loading from archives and
 * loose files, and the file access of scripts, can be checked too.
 */
#include "app/lua_bridge.h"

#include "app/client_info.h"
#include "app/file/file_mgr.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "tests/app/config_services.h"
#include "tests/app/file/game_folder.h"
#include "tools/lua_fixture.h"
#include "tools/qpak_writer.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using tol::test::GameFolder;
using tol::test::MessageBoxLog;

// Members are destroyed in reverse order, so the bridge goes first, while the message box log and
// the seams guard still exist. Keep the bridge last if members are added.
class LuaBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        g_serviceType = ServiceType::Korea;
        // Several tests compare script results with MsgStr(0) or MsgStr(469), so the message table
        // has to be loaded before a test body runs.
        LoadMsgStrings();
        bridge.Open();
        ASSERT_TRUE(bridge.IsOpen());
    }

    tol::test::AppSeamsGuard seams;  // the session and game entries the tests fill

    // On failure Lua leaves the error text on top of the stack, which is what the assertion
    // prints. On success every value the chunk returns stays on the stack, so sources passed here
    // should not return anything at top level, or later checks for an empty stack fail. The ASSERT
    // only leaves this helper; the calling test carries on.
    void Run(const std::string& source) {
        ASSERT_EQ(luaL_dostring(bridge.GetState(), source.c_str()), 0) << lua_tostring(bridge.GetState(), -1);
    }
    // A count of 0 means the bridge call before it popped everything it pushed. A leftover value
    // would pile up over repeated calls.
    int Top() { return lua_gettop(bridge.GetState()); }

    MessageBoxLog boxes;
    CLuaBridge bridge;
};

// One input with the result expected from each of the two conversions, which differ above the int
// range.
struct NumberCase {
    double n;
    int asInt;
    uint32_t asId;
};

TEST(LuaNumberTest, TruncatesTowardZeroAndSaturatesWithNaNAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // The two conversions agree up to 2147483647. Above that the int stays at its maximum while
    // the id goes on to 4294967295 and stops there. Negative input passes through the int range
    // first: -7.9 becomes -7, whose 32 bits are 0xFFFFFFF9, and -1e30 becomes the int minimum,
    // 0x80000000. Hence 2147483648 and -2147483648 share one id. The minimum is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    const NumberCase cases[] = {
        {0, 0, 0},
        {7.9, 7, 7},
        {-7.9, -7, 0xFFFFFFF9u},
        {2147483647.0, 2147483647, 2147483647u},
        {2147483648.0, 2147483647, 2147483648u},
        {-2147483648.0, -2147483647 - 1, 0x80000000u},
        {-2147483649.0, -2147483647 - 1, 0x80000000u},
        {4294967295.0, 2147483647, 0xFFFFFFFFu},
        {4294967296.0, 2147483647, 0xFFFFFFFFu},
        {1e30, 2147483647, 0xFFFFFFFFu},
        {-1e30, -2147483647 - 1, 0x80000000u},
        {inf, 2147483647, 0xFFFFFFFFu},
        {-inf, -2147483647 - 1, 0x80000000u},
        {nan, 0, 0},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(LuaNumberToInt(c.n), c.asInt) << c.n;
        EXPECT_EQ(LuaNumberToId(c.n), c.asId) << c.n;
    }
}

// The registered functions read their numbers the same way: a huge or NaN message id
// is no id, and no cast is undefined.
TEST_F(LuaBridgeTest, HugeAndNaNNumbersReachTheFunctionsSaturated) {
    // 1e30 saturates to 2147483647, which has no message and gives the placeholder text with that
    // number. -1e30 stays negative and gives an empty text, and 0/0 is NaN, which reads as id 0.
    Run("a = c_GetMsgString(1e30); b = c_GetMsgString(-1e30); c = c_GetMsgString(0/0)");
    lua_State* L = bridge.GetState();
    lua_getglobal(L, "c");
    EXPECT_STREQ(lua_tostring(L, -1), MsgStr(0));
    lua_getglobal(L, "b");
    EXPECT_STREQ(lua_tostring(L, -1), "");
    lua_getglobal(L, "a");
    EXPECT_STREQ(lua_tostring(L, -1), "NO MSG : 2147483647");
    // The three values stay on the stack until here because a pointer from lua_tostring is only
    // sure to be valid while its string is still referenced.
    lua_pop(L, 3);
}

// In a format, letters before '>' take arguments and letters after it take result pointers, both
// in order. The cases show d for int, s for string, b for bool and l for double. Without '>' no
// results are fetched, as in the call of four.
TEST_F(LuaBridgeTest, CallsWithFormats) {
    Run("function inc(n) return n + 1 end\n"
        "function pair(a, b) return a .. '-' .. b, a * b, true, 0.5 end\n"
        "function four(a, b, c, d) total = a + b + c + d end\n"
        "function name(flag, s) if flag then return 'yes:' .. s end return 'no:' .. s end");
    int result = 0;
    EXPECT_TRUE(bridge.CallFunc("inc", "d>d", 5, &result));
    EXPECT_EQ(result, 6);
    EXPECT_EQ(Top(), 0);

    std::string text;
    int product = 0;
    bool flag = false;
    double half = 0;
    // pair(3, 4) returns '3-4', 12, true and 0.5, one for each letter of sdbl, so this also proves
    // that several results land in the right pointers and not in reverse.
    EXPECT_TRUE(bridge.CallFunc("pair", "dd>sdbl", 3, 4, &text, &product, &flag, &half));
    EXPECT_EQ(text, "3-4");
    EXPECT_EQ(product, 12);
    EXPECT_TRUE(flag);
    EXPECT_DOUBLE_EQ(half, 0.5);

    EXPECT_TRUE(bridge.CallFunc("four", "dddd", 1, 2, 3, 4));
    EXPECT_EQ(bridge.GetGlobalNumber("total"), 10);

    EXPECT_TRUE(bridge.CallFunc("name", "bs>s", 1, "x", &text));
    EXPECT_EQ(text, "yes:x");
    // 256 is 0x100, so its low byte is 0 and the flag arrives as false, giving 'no:y'. The
    // argument is a std::string here and a literal above; both go with the letter s.
    EXPECT_TRUE(bridge.CallFunc("name", "bs>s", 256, std::string("y"), &text));  // only the low byte counts
    EXPECT_EQ(text, "no:y");
    EXPECT_EQ(Top(), 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Scripts that guard their globals (and tables) with lookups that raise errors: every
// lookup of the client fails alone, with its box where a call fails, and the process
// goes on (an error outside a protected call would end it).
TEST_F(LuaBridgeTest, LookupsThatRaiseErrorsFailAlone) {
    // __index runs only for keys that are absent, so inc and Options, defined before the guard is
    // set on _G, are still found normally. The error is raised only by lookups such as 'missing'.
    Run("function inc(n) return n + 1 end\n"
        "Options = setmetatable({}, {__index = function(t, k) error('no option ' .. tostring(k)) end})\n"
        "setmetatable(_G, {__index = function(t, k) error('no global ' .. k) end})");
    int result = 0;
    EXPECT_TRUE(bridge.CallFunc("inc", "d>d", 1, &result));
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(boxes.boxes.empty());

    EXPECT_FALSE(bridge.CallFunc("missing", "d", 1));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].first.find("no global missing"), std::string::npos);
    EXPECT_EQ(boxes.boxes[0].second, "missing");
    EXPECT_EQ(Top(), 0);

    // The plain lookups swallow the raised error and return their normal "not there" value: -1,
    // false or an empty string. The box count checked at the end is still 1, so none of them
    // reports anything.
    EXPECT_EQ(bridge.GetGlobalNumber("missing"), -1);
    EXPECT_FALSE(bridge.IsGlobalTable("missing"));
    EXPECT_EQ(bridge.GetGlobalText("missing"), "");
    EXPECT_TRUE(bridge.IsGlobalTable("Options"));
    EXPECT_EQ(bridge.GetTableNumber("Options", "Bgm_Volume", 1), -1);
    EXPECT_EQ(bridge.GetTableString("Options", 3, 0), "");
    EXPECT_EQ(bridge.GetTableNumber("missing", 1, 0), -1);
    // IsFieldTable takes no table name, so the table is pushed by hand first. It remains on the
    // stack afterwards, which is why ClearStack is needed before the depth is checked.
    lua_getglobal(bridge.GetState(), "Options");
    EXPECT_FALSE(bridge.IsFieldTable("x"));
    bridge.ClearStack();
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Lua may free a string once nothing in the state refers to it. The results must therefore be
// copies owned by the std::string objects, which the garbage loop and the forced full collection
// put to the test.
TEST_F(LuaBridgeTest, StringResultsSurviveACollection) {
    Run("function make(n) return string.rep('abc', n) .. n end");
    std::string a, b;
    ASSERT_TRUE(bridge.CallFunc("make", "d>s", 100, &a));
    ASSERT_TRUE(bridge.CallFunc("make", "d>s", 3, &b));
    Run("for i = 1, 1000 do local t = {} t[i] = string.rep('z', i) end");
    lua_gc(bridge.GetState(), LUA_GCCOLLECT, 0);
    // 'abc' repeated 100 times is 300 characters and the appended number '100' adds 3, so the tail
    // starts at index 300.
    EXPECT_EQ(a.size(), 303u);
    EXPECT_EQ(a.substr(0, 6), "abcabc");
    EXPECT_EQ(a.substr(300), "100");
    EXPECT_EQ(b, "abcabcabc3");
}

TEST_F(LuaBridgeTest, ErrorsAndBadFormats) {
    Run("calls = 0 function f(n) calls = calls + 1 return n end function boom() error('broken') end");
    int result = -7;
    // The unknown letter takes no argument: 9 goes to the d after it, not to the x. The box has
    // the complaint as its text and the function name as its caption.
    EXPECT_TRUE(bridge.CallFunc("f", "xd>d", 9, &result));  // 'x' is reported, the call still happens
    EXPECT_EQ(result, 9);
    EXPECT_EQ(bridge.GetGlobalNumber("calls"), 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first, "invalid option (x)");
    EXPECT_EQ(boxes.boxes[0].second, "f");

    boxes.boxes.clear();
    // An unknown result letter is also only reported; no result pointer is passed for it and the
    // call counts as successful.
    EXPECT_TRUE(bridge.CallFunc("f", "d>q", 1));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"invalid option (q)"}));

    boxes.boxes.clear();
    // Without a guard on the globals the name simply reads as nil, so the failure comes from
    // calling it, unlike the lookup error in LookupsThatRaiseErrorsFailAlone.
    EXPECT_FALSE(bridge.CallFunc("missing", "d", 1));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].first.find("attempt to call"), std::string::npos);
    EXPECT_EQ(boxes.boxes[0].second, "missing");
    EXPECT_EQ(Top(), 0);

    boxes.boxes.clear();
    EXPECT_FALSE(bridge.CallFunc("boom", ""));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].first.find("broken"), std::string::npos);
    EXPECT_EQ(Top(), 0);

    // A result pointer of the wrong kind is reported and left alone.
    boxes.boxes.clear();
    std::string text = "kept";
    EXPECT_TRUE(bridge.CallFunc("f", "d>d", 4, &text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"invalid option (d)"}));

    // A bridge that was never opened answers quietly. Note that its number lookups give 0, while
    // an open bridge gives -1 for a value that is missing or not a number.
    CLuaBridge closed;
    EXPECT_FALSE(closed.CallFunc("f", "d", 1));
    EXPECT_FALSE(closed.LoadScript("x"));
    EXPECT_EQ(closed.GetGlobalNumber("calls"), 0);
    EXPECT_FALSE(closed.IsGlobalTable("t"));
    EXPECT_EQ(closed.GetTableNumber("t", 1, 0), 0);
    EXPECT_EQ(closed.GetTableString("t", 1, 0), "");
}

// The last argument of the table getters picks how the key is read: 0 as a number, 1 as text. Any
// other value tried here fails like a missing entry. Since failure is -1 for numbers and "" for
// strings, callers cannot tell it from a stored -1 or an empty string.
TEST_F(LuaBridgeTest, GlobalsAndTables) {
    Run("n = 42.9 s = 'text' t = { [1] = 5, [2] = 'two', key = 7, name = 'named', ['3'] = 'text three' }");
    // 42.9 is cut to 42, by the same truncation as in the conversion table at the top.
    EXPECT_EQ(bridge.GetGlobalNumber("n"), 42);
    EXPECT_EQ(bridge.GetGlobalNumber("s"), -1);
    EXPECT_EQ(bridge.GetGlobalNumber("nothing"), -1);
    EXPECT_TRUE(bridge.IsGlobalTable("t"));
    EXPECT_FALSE(bridge.IsGlobalTable("n"));
    EXPECT_EQ(bridge.GetTableNumber("t", 1, 0), 5);
    EXPECT_EQ(bridge.GetTableNumber("t", 2, 0), -1);
    EXPECT_EQ(bridge.GetTableNumber("t", "key", 1), 7);
    EXPECT_EQ(bridge.GetTableNumber("t", 1, 2), -1);
    EXPECT_EQ(bridge.GetTableNumber("n", 1, 0), -1);
    EXPECT_EQ(bridge.GetTableString("t", 2, 0), "two");
    EXPECT_EQ(bridge.GetTableString("t", "name", 1), "named");
    // Key 3 read as text finds the entry ['3'], which Lua keeps apart from a numeric key 3.
    EXPECT_EQ(bridge.GetTableString("t", 3, 1), "text three");
    // Entry 1 holds the number 5. It is not turned into the text '5'; a non-string value gives an
    // empty string.
    EXPECT_EQ(bridge.GetTableString("t", 1, 0), "");
    EXPECT_EQ(bridge.GetTableString("t", "name", 2), "");
    EXPECT_EQ(bridge.GetGlobalText("s"), "text");
    EXPECT_EQ(Top(), 0);
    Run("big = 1e300 nan = 0/0");
    EXPECT_EQ(bridge.GetGlobalNumber("big"), 2147483647);
    EXPECT_EQ(bridge.GetGlobalNumber("nan"), 0);
}

// A failed assert in the chunk makes Run fail, so the Lua code does the checking itself. Scripts
// get file access through io, but neither io.popen nor the os, package and debug tables.
TEST_F(LuaBridgeTest, LibrariesOfTheState) {
    Run("assert(io and io.write and string.format and math.floor and print)\n"
        "assert(io.popen == nil)\n"
        "assert(os == nil and package == nil and debug == nil)");
}

TEST_F(LuaBridgeTest, ShowErrorIsBounded) {
    // The 2000 characters are cut to 500, so an overlong script error still yields one box of
    // limited length. The caption is unaffected.
    bridge.ShowError("cap", "%s", std::string(2000, 'a').c_str());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first.size(), 500u);
    EXPECT_EQ(boxes.boxes[0].second, "cap");
}

// The registered C functions, called from scripts with good and bad arguments.

struct BadCall {
    const char* call;
    const char* why;
};

TEST_F(LuaBridgeTest, RegisteredFunctionsCheckTheirArguments) {
    const BadCall bad[] = {
        {"TraceValue({})", "string expected"},
        {"DrawTitleBar(1, 2, 'a', 'b')", "string expected"},
        {"DrawTitleBar('x', 2, 'a', 'b', 'c')", "number expected"},
        {"c_GetMsgString('abc')", "number expected"},
        {"SetSubChatWndList('On', 'w', 1, 2, 3)", "number expected"},
        {"SetSubChatWndOption('On', 0, 1)", "number expected"},
        {"c_ReqEmotion()", "number expected"},
        {"c_GetEFSTMsg({})", "number expected"},
        {"c_SetCmdOnOffList('name')", "number expected"},
        {"c_GetCmdOnOffValue()", "string expected"},
        {"c_AddSkillList(0, 1, 'n', 1, 1)", "number expected"},
        // A name longer than a short string's own room, then a bad argument: nothing
        // may be left allocated (the leak checker of the sanitizer build sees it).
        {"c_AddSkillList(0, 1, string.rep('n', 100), 'x', 1, 1)", "number expected"},
        {"c_AddNeedSkillList(1, 2)", "number expected"},
    };
    for (const BadCall& b : bad) {
        boxes.boxes.clear();
        // CallFunc finds functions by global name, so each call is wrapped in a fresh function
        // bad() that replaces the previous one. This way the argument error passes through the
        // bridge's own error path and ends up in a box.
        Run(std::string("function bad() return ") + b.call + " end");
        EXPECT_FALSE(bridge.CallFunc("bad", "")) << b.call;
        ASSERT_EQ(boxes.boxes.size(), 1u) << b.call;
        EXPECT_NE(boxes.boxes[0].first.find(b.why), std::string::npos) << b.call << ": " << boxes.boxes[0].first;
        EXPECT_EQ(Top(), 0);
    }
}

TEST_F(LuaBridgeTest, TraceValueDrawTitleBarAndMessages) {
    std::string text;
    Run("function f() return TraceValue('hello') end function g() return DrawTitleBar(1, 2, 'a', 'b', 'last') end");
    EXPECT_TRUE(bridge.CallFunc("f", ">s", &text));
    EXPECT_EQ(text, "hello");
    // TraceValue shows its argument in a box with a fixed caption and also returns it.
    // DrawTitleBar returns its last argument, here 'last'.
    EXPECT_EQ(boxes.boxes, (std::vector<std::pair<std::string, std::string>>{{"hello", "Lua error"}}));
    EXPECT_TRUE(bridge.CallFunc("g", ">s", &text));
    EXPECT_EQ(text, "last");

    Run("function m(id) return c_GetMsgString(id) end");
    EXPECT_TRUE(bridge.CallFunc("m", "d>s", 0, &text));
    EXPECT_EQ(text, MsgStr(0));
    // A negative id gives an empty text, whereas a non-negative id without a message, such as
    // 1863, gives the placeholder with the number.
    EXPECT_TRUE(bridge.CallFunc("m", "d>s", -1, &text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(bridge.CallFunc("m", "d>s", 1863, &text));
    EXPECT_EQ(text, "NO MSG : 1863");
}

TEST_F(LuaBridgeTest, SubChatWindowLists) {
    SubChatWndList on, other;
    // The seams keep references to these two locals, so they may be used only while this test body
    // runs.
    GetAppSessionSeam().subChatWndOn = [&] { return &on; };
    GetAppSessionSeam().subChatWndOther = [&] { return &other; };
    Run("function add(flag, name) return SetSubChatWndList(flag, name, 1, 2, 3, 99) end\n"
        "function opt(flag, i, n, v) return SetSubChatWndOption(flag, i, n, v) end");
    int index = -1;
    EXPECT_TRUE(bridge.CallFunc("add", "ss>d", "On", "first", &index));
    EXPECT_EQ(index, 0);
    // The returned index is the position within the chosen list. "on" in lower case goes to the
    // other list and gets 0 there, so "third" becomes entry 1 of the first list.
    EXPECT_TRUE(bridge.CallFunc("add", "ss>d", "on", "second", &index));  // only "On" exactly
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(bridge.CallFunc("add", "ss>d", "On", "third", &index));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[1].name, "third");
    EXPECT_EQ(on[1].values, (std::array<int32_t, 4>{1, 2, 3, 99}));
    EXPECT_EQ(other[0].name, "second");

    int one = 0;
    // Entries count from 0 but options count from 1: option 24 is stored in options[23]. Any
    // nonzero value is stored as 1, so the 5 passed here reads back as 1.
    EXPECT_TRUE(bridge.CallFunc("opt", "sddd>d", "On", 1, 24, 5, &one));
    EXPECT_EQ(one, 1);
    EXPECT_EQ(on[1].options[23], 1);
    EXPECT_TRUE(bridge.CallFunc("opt", "sddd>d", "On", 1, 24, 0, &one));
    EXPECT_EQ(on[1].options[23], 0);
    EXPECT_TRUE(bridge.CallFunc("opt", "sddd>d", "On", 1, 25, 1, &one));  // no option 25
    EXPECT_TRUE(bridge.CallFunc("opt", "sddd>d", "On", 1, 0, 1, &one));
    EXPECT_TRUE(bridge.CallFunc("opt", "sddd>d", "On", 7, 1, 1, &one));  // no entry 7
    // After option 24 was cleared, the three calls with a bad option or entry must have written
    // nothing, so the whole array is zero. They still return 1, so a script cannot see that they
    // were ignored.
    EXPECT_EQ(on[1].options, (std::array<uint8_t, 24>{}));
    EXPECT_EQ(one, 1);

    // The limit of 10 covers both lists together: 3 entries exist, and 7 more go to the other list
    // because "x" is not "On". The next add is dropped even though the first list holds only 2.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(bridge.CallFunc("add", "ss>d", "x", "more", &index));
    EXPECT_EQ(on.size() + other.size(), 10u);
    EXPECT_TRUE(bridge.CallFunc("add", "ss>d", "On", "full", &index));
    EXPECT_EQ(index, 99);  // the last argument comes back
    EXPECT_EQ(on.size() + other.size(), 10u);
}

TEST_F(LuaBridgeTest, StatusMessages) {
    // The icons sit in different groups, 2 for status 250 and 0 for status 6, so the lookup has to
    // try more than one group. A null answer for each group turns into an empty icon name.
    GetAppSessionSeam().getStateIconTexture = [](int status, int group) -> const char* {
        if (status == 250 && group == 2) return "icon250.tga";
        if (status == 6 && group == 0) return "icon6.tga";
        return nullptr;
    };
    Run("function st(id) return c_GetEFSTMsg(id) end");
    std::string icon, text;
    EXPECT_TRUE(bridge.CallFunc("st", "d>ss", 250, &icon, &text));
    EXPECT_EQ(icon, "icon250.tga");
    EXPECT_EQ(text, "");
    EXPECT_TRUE(bridge.CallFunc("st", "d>ss", 6, &icon, &text));
    EXPECT_EQ(icon, "icon6.tga");
    // Icon and text are independent: status 6 has both, 250 has an icon only, because EfstMsgId
    // gives -1 for it, and 9999 has neither.
    EXPECT_EQ(text, MsgStr(469));
    EXPECT_TRUE(bridge.CallFunc("st", "d>ss", 9999, &icon, &text));
    EXPECT_EQ(icon, "");
    EXPECT_EQ(text, "");
    EXPECT_EQ(EfstMsgId(271), 1231);
    EXPECT_EQ(EfstMsgId(312), 1383);
    EXPECT_EQ(EfstMsgId(250), -1);
}

TEST_F(LuaBridgeTest, CommandSwitches) {
    std::map<std::string, int> commands{{"/effect", 1}};
    GetAppGameSeam().setCmdOnOff = [&](const std::string& n, int v) { commands[n] = v; };
    // An empty optional marks an unknown command and reaches the script as -1. A command that is
    // switched off is found and gives its value 0.
    GetAppGameSeam().findCmdOnOff = [&](const std::string& n) -> std::optional<int> {
        const auto it = commands.find(n);
        if (it == commands.end()) return std::nullopt;
        return it->second;
    };
    Run("function set(n, v) c_SetCmdOnOffList(n, v) end function get(n) return c_GetCmdOnOffValue(n) end");
    int value = 0;
    EXPECT_TRUE(bridge.CallFunc("set", "sd", "/sound", 0));
    EXPECT_EQ(commands["/sound"], 0);
    EXPECT_TRUE(bridge.CallFunc("get", "s>d", "/effect", &value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(bridge.CallFunc("get", "s>d", "/unknown", &value));
    EXPECT_EQ(value, -1);
    // Assigning an empty seam drops the lambdas. Reading then gives -1 even for "/effect", which
    // the map still holds, and setting remains a successful call without effect.
    GetAppGameSeam() = {};  // without the game mode nothing is found
    EXPECT_TRUE(bridge.CallFunc("get", "s>d", "/effect", &value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(bridge.CallFunc("set", "sd", "/effect", 0));
}

TEST_F(LuaBridgeTest, SkillTrees) {
    std::vector<std::pair<int, SkillTreeEntry>> entries;
    std::vector<std::vector<int>> needs;
    GetAppSessionSeam().addSkillTreeEntry = [&](int kind, const SkillTreeEntry& e) { entries.emplace_back(kind, e); };
    // Returning false plays the part of a skill that is not in the tree; only skill 5 is known
    // here.
    GetAppSessionSeam().addNeedSkill = [&](int skill, int need, int level) {
        if (skill != 5) return false;
        needs.push_back({skill, need, level});
        return true;
    };
    Run("function add(k, id, n, x, y, m) return c_AddSkillList(k, id, n, x, y, m) end\n"
        "function need(a, b, c) return c_AddNeedSkillList(a, b, c) end");
    int last = 0;
    EXPECT_TRUE(bridge.CallFunc("add", "ddsddd>d", 0, 5, "SM_SWORD", 1, 2, 10, &last));
    EXPECT_EQ(last, 10);
    // The script passes kind 1, but the entry for id 2010 is recorded under kind 2, as checked by
    // entries[1].first below.
    EXPECT_TRUE(bridge.CallFunc("add", "ddsddd>d", 1, 2010, "RK_X", 3, 4, 5, &last));  // always kind 2
    EXPECT_TRUE(bridge.CallFunc("add", "ddsddd>d", 1, 6, "", 3, 4, 5, &last));         // no name
    EXPECT_TRUE(bridge.CallFunc("add", "ddsddd>d", 1, 6, "A", -1, 4, 5, &last));       // no place
    EXPECT_TRUE(bridge.CallFunc("add", "ddsddd>d", 1, 6, "A", 4, -1, 5, &last));
    EXPECT_TRUE(bridge.CallFunc("add", "ddsddd>d", 7, 6, "A", 4, 4, 5, &last));  // no such kind
    EXPECT_TRUE(bridge.CallFunc("add", "ddsddd>d", -1, 6, "A", 4, 4, 5, &last));
    // Seven calls were made and two entries arrived. The five with an empty name, a negative x or
    // y, or kind 7 or -1 are dropped before the seam, yet the script call itself succeeds.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, 0);
    EXPECT_EQ(entries[0].second.valid, 1);
    EXPECT_EQ(entries[0].second.skillId, 5);
    EXPECT_EQ(entries[0].second.name, "SM_SWORD");
    EXPECT_EQ(entries[0].second.x, 1);
    EXPECT_EQ(entries[0].second.y, 2);
    EXPECT_EQ(entries[0].second.maxLevel, 10);
    EXPECT_EQ(entries[1].first, 2);

    EXPECT_TRUE(bridge.CallFunc("need", "ddd>d", 5, 3, 4, &last));
    EXPECT_EQ(last, 4);
    EXPECT_TRUE(bridge.CallFunc("need", "ddd>d", 6, 3, 4, &last));  // unknown skill
    EXPECT_TRUE(bridge.CallFunc("need", "ddd>d", 5, -1, 4, &last));
    // The lambda would have recorded need -1 for skill 5 if it had been called, so its absence
    // shows that the bridge rejects a negative needed skill itself.
    EXPECT_EQ(needs, (std::vector<std::vector<int>>{{5, 3, 4}}));
}

// A mode that records the messages the emotion function posts.
class RecordingMode : public CMode {
public:
    // These are static because the mode manager creates the mode through a factory and the test
    // has no access to the object. They keep their contents between runs, so they have to be
    // cleared before one.
    static inline std::vector<std::pair<int, intptr_t>> messages;
    static inline std::vector<int> returned;
    static inline CLuaBridge* bridge = nullptr;
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        messages.emplace_back(msg, a);
        // The message is only noted, with its first argument, and then handled by the base class
        // as usual.
        return CMode::SendMsg(msg, a, b, c);
    }
    // The script calls are made from inside the running mode, since the emotion function needs a
    // current mode to post to. Starting each time from -100 makes a call that delivers no result
    // visible.
    int OnRun() override {
        for (const int emotion : {58, 58, 81, 5, -1, 0}) {
            int sent = -100;
            bridge->CallFunc("emote", "d>d", emotion, &sent);
            returned.push_back(sent);
        }
        // Asks the manager to stop, so that Run can return to the test after this single pass.
        g_modeMgr.Quit();
        return 1;
    }
};

TEST_F(LuaBridgeTest, EmotionsGoToTheCurrentMode) {
    Run("function emote(n) return c_ReqEmotion(n) end");
    int sent = 0;
    EXPECT_TRUE(bridge.CallFunc("emote", "d>d", 3, &sent));  // no mode: returned, nothing to send to
    EXPECT_EQ(sent, 3);

    RecordingMode::messages.clear();
    RecordingMode::returned.clear();
    // The pointer refers to this fixture's bridge and is valid only for this test. Unregistering
    // the factory below keeps a later run from creating a mode that would use it.
    RecordingMode::bridge = &bridge;
    g_modeMgr.RegisterMode(MODE_LOGIN, [] { return std::make_unique<RecordingMode>(); });
    g_sysQuit = 0;  // another test may have closed a window
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();

    const std::vector<int>& r = RecordingMode::returned;
    ASSERT_EQ(r.size(), 6u);
    // Emotions 58 and 81 stand for a range and give a number from 58 to 63 or from 81 to 87. The
    // exact choice is not fixed, so only the bounds are checked; 5, -1 and 0 come back unchanged.
    for (int i : {0, 1}) {
        EXPECT_GE(r[static_cast<size_t>(i)], 58);
        EXPECT_LE(r[static_cast<size_t>(i)], 63);
    }
    EXPECT_GE(r[2], 81);
    EXPECT_LE(r[2], 87);
    EXPECT_EQ(r[3], 5);
    EXPECT_EQ(r[4], -1);
    EXPECT_EQ(r[5], 0);
    ASSERT_EQ(RecordingMode::messages.size(), 5u);  // -1 sends nothing
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(RecordingMode::messages[i].first, 31);
    // The posted message has to carry the number that was chosen and returned, not the 58 the
    // script asked for. With -1 skipped, the six calls give five messages, and the last one
    // belongs to emotion 0.
    EXPECT_EQ(RecordingMode::messages[0].second, r[0]);
    EXPECT_EQ(RecordingMode::messages[3].second, 5);
    EXPECT_EQ(RecordingMode::messages[4].second, 0);
}

// Scripts from files.

class LuaScriptTest : public LuaBridgeTest {
protected:
    static std::string Compiled(const std::string& source) {
        std::string why;
        const std::optional<std::string> chunk = tol::tools::CompileLua(source, &why);
        // ADD_FAILURE is used because ASSERT macros cannot be used in a function that returns a
        // value. The test goes on with an empty chunk and is marked as failed.
        if (!chunk) ADD_FAILURE() << "cannot compile a test chunk: " << why;
        return chunk.value_or("");
    }
    GameFolder folder;
};

// Each chunk writes its own label into the global which, so the label read back tells which file
// ran. With both forms in the archive the compiled one wins.
TEST_F(LuaScriptTest, CompiledBeforeSourceFromTheArchive) {
    tol::tools::QPakWriter pak;
    pak.Add("data\\luatest_both.lub", Compiled("which = 'lub'"));
    pak.Add("data\\luatest_both.lua", std::string_view("which = 'lua'"));
    pak.Add("data\\luatest_lubonly.lub", Compiled("which = 'only lub'"));
    ASSERT_TRUE(pak.WriteFile(folder.host("luatest.qxf")));
    g_fileMgr.AddPak("luatest.qxf");

    EXPECT_TRUE(bridge.LoadScript("luatest_both"));
    EXPECT_EQ(bridge.GetGlobalText("which"), "lub");
    EXPECT_TRUE(bridge.LoadScript("luatest_lubonly"));
    EXPECT_EQ(bridge.GetGlobalText("which"), "only lub");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LuaScriptTest, LooseFolderGivesSourcesOnly) {
    folder.write("data/loose.lua", "which = 'loose source'");
    folder.write("data/loose.lub", Compiled("which = 'loose chunk'"));
    EXPECT_TRUE(bridge.LoadScript("loose"));
    EXPECT_EQ(bridge.GetGlobalText("which"), "loose source");

    folder.write("data/chunkonly.lub", Compiled("which = 'chunk only'"));
    // A compiled file alone in the loose folder counts as no script at all, so loading fails
    // silently. Compiled data under a .lua name is found but refused, and that does raise a box.
    EXPECT_FALSE(bridge.LoadScript("chunkonly"));  // nothing to load, no message
    EXPECT_TRUE(boxes.boxes.empty());

    folder.write("data/disguised.lua", Compiled("which = 'disguised'"));
    EXPECT_FALSE(bridge.LoadScript("disguised"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].second, "disguised");
    // The label is still the one from the first script, so the refused chunk did not run at all.
    EXPECT_EQ(bridge.GetGlobalText("which"), "loose source");
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaScriptTest, ScriptsCannotLoadChunksThemselves) {
    const std::string chunk = Compiled("which = 'smuggled'");
    lua_State* L = bridge.GetState();
    // The length is passed explicitly because compiled chunks contain zero bytes, at which a plain
    // C string would end.
    lua_pushlstring(L, chunk.data(), chunk.size());
    lua_setglobal(L, "chunk");
    folder.write("chunk.lub", chunk);
    folder.write("source.lua", "which = 'from dofile'");
    const std::string dir = folder.path();
    // loadstring, load and loadfile report a refusal as nil plus a message, while dofile raises an
    // error and so needs pcall. The first load reader hands out the chunk once and then nil, which
    // ends the input. The last lines show that source text still loads, also in pieces: 'return '
    // and '3' join into a chunk that gives 3.
    Run("local f, e = loadstring(chunk) assert(f == nil and e:find('archives'))\n"
        "local given = false\n"
        "local g, e2 = load(function() if given then return nil end given = true return chunk end)\n"
        "assert(g == nil and e2:find('archives'))\n"
        "local h, e3 = loadfile('" +
        dir +
        "/chunk.lub') assert(h == nil and e3:find('archives'))\n"
        "assert(not pcall(dofile, '" +
        dir +
        "/chunk.lub'))\n"
        "dofile('" +
        dir +
        "/source.lua')\n"
        "assert(loadstring('return 1 + 1')() == 2)\n"
        "local parts, i = { 'return ', '3' }, 0\n"
        "assert(load(function() i = i + 1 return parts[i] end)() == 3)");
    EXPECT_EQ(bridge.GetGlobalText("which"), "from dofile");
}

TEST_F(LuaScriptTest, ScriptFilesAreGamePathsInsideTheGameFolder) {
    folder.write("data/Kept.txt", "kept");
    // Four backslashes here become two in the Lua source and one in the path, so the script opens
    // data\UserFile.lua. Separators and letter case follow game rules: DATA\kept.txt finds
    // data/Kept.txt. A path leading out of the folder is refused with a message, even for writing.
    Run("local f = assert(io.open('data\\\\UserFile.lua', 'wb')) f:write('x = 1') f:close()\n"
        "local g = assert(io.open('DATA\\\\kept.txt')) assert(g:read('*a') == 'kept') g:close()\n"
        "local h, e = io.open('..\\\\outside.txt', 'w') assert(h == nil and e:find('game folder'))\n"
        "assert(io.open('/etc/hostname') == nil)\n"
        "assert(io.open('data\\\\missing.txt') == nil)");
    EXPECT_EQ(folder.read("data/UserFile.lua"), "x = 1");
    EXPECT_FALSE(folder.exists("../outside.txt"));
}

TEST_F(LuaScriptTest, SyntaxAndRunErrorsWhileLoading) {
    folder.write("data/broken.lua", "this is not lua");
    EXPECT_FALSE(bridge.LoadScript("broken"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].second, "broken");
    // The text of a syntax error box ends with a line break.
    EXPECT_EQ(boxes.boxes[0].first.back(), '\n');

    boxes.boxes.clear();
    folder.write("data/fails.lua", "error('at run time')");
    EXPECT_FALSE(bridge.LoadScript("fails"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].first.find("at run time"), std::string::npos);
    EXPECT_FALSE(bridge.LoadScript("absent"));
    // A script that does not exist makes LoadScript return false without a box, so the only box is
    // still the one from the failing script.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaScriptTest, ReopenReplacesTheState) {
    folder.write("data/state.lua", "marker = 1");
    ASSERT_TRUE(bridge.LoadScript("state"));
    EXPECT_EQ(bridge.GetGlobalNumber("marker"), 1);
    bridge.Open();
    // -1 rather than 0 shows that the bridge is open again and merely lacks the global: Open
    // starts a new state, and globals set by earlier scripts are lost.
    EXPECT_EQ(bridge.GetGlobalNumber("marker"), -1);
    bridge.Close();
    EXPECT_FALSE(bridge.IsOpen());
    // Repeated calls give the same shared bridge, and g_luaBridge points to it as well. It is
    // separate from the fixture's own bridge closed above.
    EXPECT_EQ(GetLuaBridge(), GetLuaBridge());
    EXPECT_EQ(g_luaBridge, GetLuaBridge());
}

}  // namespace
