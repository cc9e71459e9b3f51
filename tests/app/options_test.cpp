/*
 * Runs the session options and hot keys against a game folder and a real Lua state that each test
 * gets afresh. Values travel in a loop: the option scripts and then the user's file run in the Lua
 * state, LoadOptions copies the results into g_options, the view globals and the sound manager,
 * and SaveOptions writes assignments to data/OptionInfo.lua for the next start to run. Order
 * matters: files are written first, scripts loaded next, options read last, and a save writes
 * nothing while the record isn't marked as loaded. Restart plays a new process, so whatever
 * survives it came from disk. Reports land in the box recorder, which lets a test demand either
 * silence or a message.
 */
#include "app/options.h"

#include "app/file/file_mgr.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/main_window.h"
#include "platform/os/events.h"
#include "platform/os/window.h"
#include "render/sound_mgr.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/app_seams_guard.h"
#include "tests/support/box_recorder.h"
#include "tools/option_scripts.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using tol::test::BoxRecorder;
using tol::test::GameFolder;

// The record these tests load and save, as the session loads and saves its own.
SessionOptions g_options;
void LoadOptions() { g_options.LoadOptions(); }
void SaveOptions() { g_options.SaveOptions(); }

// Counts matches that may overlap, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Everything the options touch, back to the state a fresh process has.
void ResetOptionState() {
    // Replacing the whole record also clears m_optionsLoaded, so a save after this writes nothing
    // until options are loaded or the flag is set by hand.
    g_options = SessionOptions{};
    g_trilinearFilter = 0;
    g_outdoorViewLatitude = g_indoorViewLatitude = kDefaultViewLatitude;
    g_outdoorViewDistance = g_indoorViewDistance = kDefaultViewDistance;
    g_soundMgr.SetStreamVolume(100);
    g_soundMgr.SetEffectVolume(100);
    g_soundMgr.Set3dVolume(100);
}

// Shared fixture. m_bridge owns the Lua state and g_luaBridge only points at it, so a test can set
// the global to null to play a missing bridge and later point it back at the same state.
class OptionsTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the next line and before OpenFreshBridge, which change these two
        // globals; otherwise the guard would hold the test's values instead of the earlier ones.
        m_restore.Save(g_luaBridge, g_readFolderFirst);
        g_readFolderFirst = true;
        // The sound manager and the saved window place as the program wires them; the
        // interface's skin and chat-mode switch only where a test records them.
        AppUISeam& ui = GetAppUISeam();
        // While these four are null, the skin and the chat mode are loaded into and saved from the
        // record itself, which is what Apply and ExpectLoaded rely on.
        ui.setCurSkinName = nullptr;
        ui.getCurSkinName = nullptr;
        ui.setCanSetChatMode = nullptr;
        ui.getCanSetChatMode = nullptr;
        ResetOptionState();
        OpenFreshBridge();
    }
    void TearDown() override {
        // A failed ASSERT leaves the test body early but TearDown still runs, so a window the body
        // didn't get to close is destroyed here. Tests that close it themselves set the handle to
        // null to avoid a second destroy.
        if (g_hMainWnd) tol::os::DestroyWindow(g_hMainWnd);
        g_hMainWnd = nullptr;
        ResetOptionState();
    }

    // A new Lua state as a new process has it: the option scripts of the session's
    // list, then the user's file.
    void OpenFreshBridge() {
        // The assignment destroys the previous bridge, so g_luaBridge must be pointed at the new
        // one before anything uses it again.
        m_bridge = std::make_unique<CLuaBridge>();
        m_bridge->Open();
        g_luaBridge = m_bridge.get();
    }
    // The order decides which value wins: each user file runs after the script whose tables it
    // changes, so its assignments replace the defaults. User files go through LoadUserScript, the
    // program's own scripts through LoadScript.
    void LoadSessionScripts() {
        m_bridge->LoadScript(tol::tools::kHotKeyScript);
        m_bridge->LoadUserScript(tol::tools::kUserKeysScript);
        m_bridge->LoadScript(tol::tools::kOptionInfoScript);
        m_bridge->LoadScript(tol::tools::kOptionInfoFunctionsScript);
        m_bridge->LoadUserScript(tol::tools::kUserOptionScript);
    }
    // A fresh process that starts up and reads its options.
    void Restart() {
        // Memory is cleared before anything is read, so values seen afterwards can't be leftovers.
        // LoadOptions comes last because it asks the Lua state for values the scripts must already
        // have put there.
        ResetOptionState();
        OpenFreshBridge();
        LoadSessionScripts();
        LoadOptions();
    }
    // Runs Lua source in the current state and fails the test with Lua's own message, which a
    // failed run leaves on top of the stack. The ASSERT only leaves this helper; the calling test
    // goes on to its next line.
    void Run(const std::string& source) {
        ASSERT_EQ(luaL_dostring(m_bridge->GetState(), source.c_str()), 0) << lua_tostring(m_bridge->GetState(), -1);
    }

    // Members are destroyed in reverse order: the bridge closes first, while the guard, the seams,
    // the recorder and the folder still exist.
    GameFolder folder;
    BoxRecorder boxes;
    tol::test::WiredAppSeams m_seams;
    tol::test::RestoreGuard m_restore;
    std::unique_ptr<CLuaBridge> m_bridge;
};

// Every value the options carry, with the defaults of a new user.
struct Values {
    int trilinear = 0, bgm = 100, effect = 100;
    int whisper = 1, whisperFriend = 1, whisperSound = 1, simpleSkills = 0, skillDescript = 0;
    int chatMode = 1, lockMouse = 0, channel = 0;
    std::string skin = "<Basic Skin>";
    float outLat = -45.0f, outDist = 300.0f, inLat = -45.0f, inDist = 300.0f;
};

// Puts the values where a running session holds them, which is where saving takes them from. The
// music volume goes into the record only, while the effect volume goes into the sound manager
// only, so a round trip shows that each is saved from its own place.
void Apply(const Values& v) {
    SessionOptions& o = g_options;
    g_trilinearFilter = static_cast<uint32_t>(v.trilinear);
    o.Bgm_Volume = v.bgm;
    g_soundMgr.SetEffectVolume(v.effect);
    o.m_isShowWhisperWnd = v.whisper;
    o.m_isShowWhisperWnd_Friend = v.whisperFriend;
    o.m_isPlayWhisperOpenSound = v.whisperSound;
    o.m_isSimpleSkillWnd = v.simpleSkills;
    o.m_bShowSkillDescript = v.skillDescript;
    o.m_bCanSetChatMode = v.chatMode;
    o.m_bLockMouse = static_cast<uint8_t>(v.lockMouse);
    o.m_channelCopId = v.channel;
    o.m_skinName = v.skin;
    g_outdoorViewLatitude = v.outLat;
    g_outdoorViewDistance = v.outDist;
    g_indoorViewLatitude = v.inLat;
    g_indoorViewDistance = v.inDist;
}

// What loading leaves: the record, the globals and the sound manager's volumes.
void ExpectLoaded(const Values& v) {
    const SessionOptions& o = g_options;
    EXPECT_EQ(g_trilinearFilter, static_cast<uint32_t>(v.trilinear));
    EXPECT_EQ(o.Bgm_Volume, v.bgm);
    // Apply never touches the stream volume, so a value such as 55 can only arrive here if loading
    // passed the record's music volume on to the sound manager.
    EXPECT_EQ(g_soundMgr.GetStreamVolume(), v.bgm);
    EXPECT_EQ(g_soundMgr.GetEffectVolume(), v.effect);
    // There is one stored effect volume, and loading applies it to the 3D sounds as well.
    EXPECT_EQ(g_soundMgr.Get3dVolume(), v.effect);
    EXPECT_EQ(o.m_isShowWhisperWnd, v.whisper);
    EXPECT_EQ(o.m_isShowWhisperWnd_Friend, v.whisperFriend);
    EXPECT_EQ(o.m_isPlayWhisperOpenSound, v.whisperSound);
    EXPECT_EQ(o.m_isSimpleSkillWnd, v.simpleSkills);
    EXPECT_EQ(o.m_bShowSkillDescript, v.skillDescript);
    EXPECT_EQ(o.m_bCanSetChatMode, v.chatMode);
    EXPECT_EQ(o.m_bLockMouse, v.lockMouse);
    EXPECT_EQ(o.m_channelCopId, v.channel);
    EXPECT_EQ(o.m_skinName, v.skin);
    EXPECT_FLOAT_EQ(g_outdoorViewLatitude, v.outLat);
    EXPECT_FLOAT_EQ(g_outdoorViewDistance, v.outDist);
    EXPECT_FLOAT_EQ(g_indoorViewLatitude, v.inLat);
    EXPECT_FLOAT_EQ(g_indoorViewDistance, v.inDist);
}

void ExpectDefaults() { ExpectLoaded(Values{}); }

// A value other than the default for every option.
Values Changed() {
    Values changed;
    changed.trilinear = 1;
    changed.bgm = 55;
    changed.effect = 77;
    changed.whisper = changed.whisperFriend = changed.whisperSound = 0;
    changed.simpleSkills = changed.skillDescript = 1;
    changed.chatMode = 0;
    changed.lockMouse = 1;
    changed.channel = 7;
    // Quotes and a backslash make the round trip depend on correct escaping in the saved line.
    changed.skin = "Night \"Blue\" \\ skin";
    // The four camera values lie inside the ranges that loading clamps to, so they must come back
    // unchanged. The outdoor distance of 350.25 would not survive as an indoor one, where the
    // upper limit is 300.
    changed.outLat = -30.5f;
    changed.outDist = 350.25f;
    changed.inLat = -40.0f;
    changed.inDist = 250.0f;
    return changed;
}

TEST_F(OptionsTest, DefaultsWithoutAUserFileAndNothingWrittenWithoutOne) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    // WriteOptionScripts creates the user's file along with the scripts, so it has to be taken
    // away again for this case.
    std::filesystem::remove(folder.host("data/OptionInfo.lua"));
    // The file was removed directly on the host, so remembered path lookups have to be dropped or
    // they could still name it.
    tol::os::InvalidateGamePathCache();
    LoadSessionScripts();
    // Every option is moved off its default first; without this the check below would pass even if
    // LoadOptions did nothing.
    Apply(Changed());
    LoadOptions();
    ExpectDefaults();
    EXPECT_TRUE(boxes.boxes.empty());

    // With no option file to copy, nothing is written.
    SaveOptions();
    EXPECT_FALSE(folder.exists("data/OptionInfo.lua"));
    EXPECT_FALSE(folder.exists("data/OptionInfo.lua.tmp"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(OptionsTest, DefaultsWithoutScriptsOrBridge) {
    // Without a bridge every option is its default, quietly.
    g_luaBridge = nullptr;
    Apply(Changed());
    LoadOptions();
    ExpectDefaults();
    EXPECT_TRUE(boxes.boxes.empty());

    // A state without the option scripts: each failed call is reported and gives the default.
    Apply(Changed());
    // The state that SetUp opened is still owned by m_bridge and has had no script loaded, so the
    // functions LoadOptions calls don't exist in it.
    g_luaBridge = m_bridge.get();
    LoadOptions();
    ExpectDefaults();
    EXPECT_FALSE(boxes.boxes.empty());
}

TEST_F(OptionsTest, EveryOptionRoundTripsThroughTheFile) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    Restart();
    ExpectDefaults();

    const Values changed = Changed();
    Apply(changed);
    SaveOptions();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(folder.exists("data/OptionInfo.lua.tmp"));

    // The reset inside Restart wipes what Apply set, so the values checked below can only come
    // from the saved file.
    Restart();
    EXPECT_TRUE(boxes.boxes.empty());
    ExpectLoaded(changed);
}

// Pins the exact text of a save. No bridge is needed to write, but since LoadOptions never ran,
// the loaded flag is set by hand. Apart from the skin name the numbers are the defaults from
// ResetOptionState, and with no main window there are no window position lines.
TEST_F(OptionsTest, AppendedBlockHasTheLinesInOrder) {
    folder.write("data/OptionInfo.lua", "OptionInfoList = OptionInfoList or {}\r\n");
    g_luaBridge = nullptr;
    g_options.m_optionsLoaded = true;
    g_options.m_skinName = "Basic";
    SaveOptions();
    // The old content stays in front and the block follows it. Lines end in a carriage return and
    // line feed, floats carry six decimals, and text is quoted.
    EXPECT_EQ(folder.read("data/OptionInfo.lua"),
              "OptionInfoList = OptionInfoList or {}\r\n"
              "OptionInfoList[\"Trilinear\"] = 0\r\n"
              "OptionInfoList[\"Bgm_Volume\"] = 100\r\n"
              "OptionInfoList[\"Effect_Volume\"] = 100\r\n"
              "OptionInfoList[\"AutoOpen1to1Window\"] = 1\r\n"
              "OptionInfoList[\"AutoOpen1to1Window_Friend\"] = 1\r\n"
              "OptionInfoList[\"PlaySound_Open1to1Window\"] = 1\r\n"
              "OptionInfoList[\"Outdoor_ViewLatitude\"] = -45.000000\r\n"
              "OptionInfoList[\"Outdoor_ViewDistance\"] = 300.000000\r\n"
              "OptionInfoList[\"Indoor_ViewLatitude\"] = -45.000000\r\n"
              "OptionInfoList[\"Indoor_ViewDistance\"] = 300.000000\r\n"
              "OptionInfoList[\"SkinName\"] = \"Basic\"\r\n"
              "OptionInfoList[\"ChannelCopID\"] = 0\r\n"
              "OptionInfoList[\"Simplicity_SkillList\"] = 0\r\n"
              "OptionInfoList[\"Show_SkillDescript\"] = 0\r\n"
              "OptionInfoList[\"ChangeChatMode\"] = 1\r\n"
              "OptionInfoList[\"LockMouse\"] = 0\r\n");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(OptionsTest, TextThatTriesToLeaveItsStringStaysText) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    Restart();
    // Several of these would close the quoted string or break the line and then assign Injected a
    // number from 1 to 4. The name with a zero byte gives its length of 8, because a plain literal
    // would be cut at that byte.
    const std::vector<std::string> names = {
        "\"] = 1 Injected = 1 --",
        "line one\nInjected = 2\n",
        "cr\r\nInjected = 3 --[[",
        "back\\\"slash\\",
        "]] Injected = 4 --[==[",
        std::string("nul\0byte", 8),
        "\x1b\x7f\t end with backslash \\",
        "\xb1\xe2\xba\xbb \xbd\xba\xc5\xb2",  // code-page text passes as it is
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        g_options.m_skinName = name;
        SaveOptions();
        // The name must survive a full trip through the file, as each round clears the record
        // before reading.
        Restart();
        EXPECT_EQ(g_options.m_skinName, name);
        // The global is never set, and reading it gives -1; a 1, 2, 3 or 4 here would tell which
        // name ran as code.
        EXPECT_EQ(m_bridge->GetGlobalNumber("Injected"), -1);
        // The lines after the text still count.
        EXPECT_EQ(g_options.m_channelCopId, 0);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// Checks QuoteLuaString by letting Lua itself read the result: the quoted text is compiled as the
// operand of a return, run, and compared byte for byte with the input.
TEST_F(OptionsTest, QuotedStringsReadBackAsTheSameBytes) {
    std::string every;
    // Holds each byte value once, from 0 to 255, so control characters, quotes and high bytes are
    // all covered. Doubling it also puts byte 255 next to byte 0.
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    const std::vector<std::string> texts = {"", "plain", "\"", "\\", "\\\"", "\n\r", "\0001", every, every + every};
    lua_State* L = m_bridge->GetState();
    for (const std::string& text : texts) {
        const std::string chunk = "return " + QuoteLuaString(text);
        // The length is passed explicitly, so the chunk isn't cut at a zero byte, and mode "t"
        // accepts source text only, not precompiled chunks.
        ASSERT_EQ(luaL_loadbuffer(L, chunk.data(), chunk.size(), "t"), 0) << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
        size_t len = 0;
        // The length has to come from Lua because the text may contain zero bytes. The bytes are
        // copied into a std::string before the stack is cleared, since the pointer is only good
        // while the value is held there.
        const char* s = lua_tolstring(L, -1, &len);
        EXPECT_EQ(std::string(s, len), text);
        lua_settop(L, 0);
        // No line break of its own: the assignment stays one line.
        EXPECT_EQ(QuoteLuaString(text).find_first_of("\r\n"), std::string::npos);
    }
}

// The ranges these cases pin are -65 to -25 for the outdoor latitude, -55 to -35 indoors, 230 to
// 400 for the outdoor distance and 230 to 300 indoors. A stored 1000 thus becomes -25 and -35 for
// the latitudes and 400 and 300 for the distances, while -30 is kept as the outdoor latitude but
// becomes -35 indoors. Lua evaluates 0/0 to NaN, which no clamp can place, so the defaults apply.
TEST_F(OptionsTest, CameraValuesAreClamped) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    struct Case {
        const char* value;
        float outLat, outDist, inLat, inDist;
    } cases[] = {
        {"-80", -65.0f, 300.0f, -55.0f, 300.0f}, {"1000", -25.0f, 400.0f, -35.0f, 300.0f},
        {"100", -25.0f, 230.0f, -35.0f, 230.0f}, {"-30", -30.0f, 230.0f, -35.0f, 230.0f},
        {"0/0", -45.0f, 300.0f, -45.0f, 300.0f},  // not a number: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Latitudes of -80 alone; distances take the value except in the first case.
        const std::string v = c.value;
        // 300 lies within both distance ranges, so the first case shows the lower latitude limits
        // without moving the distances.
        const std::string dist = v == "-80" ? "300" : v;
        // The lines can index OptionInfoList without creating it because the option script that
        // runs earlier has already made the table.
        folder.write("data/OptionInfo.lua", "OptionInfoList[\"Outdoor_ViewLatitude\"] = " + v + "\r\n" +
                                                "OptionInfoList[\"Indoor_ViewLatitude\"] = " + v + "\r\n" +
                                                "OptionInfoList[\"Outdoor_ViewDistance\"] = " + dist + "\r\n" +
                                                "OptionInfoList[\"Indoor_ViewDistance\"] = " + dist + "\r\n");
        Restart();
        EXPECT_FLOAT_EQ(g_outdoorViewLatitude, c.outLat);
        EXPECT_FLOAT_EQ(g_outdoorViewDistance, c.outDist);
        EXPECT_FLOAT_EQ(g_indoorViewLatitude, c.inLat);
        EXPECT_FLOAT_EQ(g_indoorViewDistance, c.inDist);
    }
}

// A stored -1 counts as no value, for numbers and for the text "-1" alike, and gives the default.
// Flags become 0 or 1, so 5 and 3 both read as 1.
TEST_F(OptionsTest, StoredMinusOneAndFlagsAsZeroOrOne) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    folder.write("data/OptionInfo.lua",
                 "OptionInfoList[\"Bgm_Volume\"] = -1\r\n"
                 "OptionInfoList[\"SkinName\"] = \"-1\"\r\n"
                 "OptionInfoList[\"Outdoor_ViewDistance\"] = -1\r\n"
                 "OptionInfoList[\"ChangeChatMode\"] = 5\r\n"
                 "OptionInfoList[\"LockMouse\"] = 3\r\n"
                 "OptionInfoList[\"Effect_Volume\"] = 300\r\n"
                 "OptionInfoList[\"Trilinear\"] = 1\r\n");
    Restart();
    EXPECT_EQ(g_options.Bgm_Volume, 100);
    EXPECT_EQ(g_options.m_skinName, "<Basic Skin>");
    // Shows that -1 is recognised before clamping: as an ordinary distance it would have become
    // 230, the lower limit.
    EXPECT_FLOAT_EQ(g_outdoorViewDistance, 300.0f);
    EXPECT_EQ(g_options.m_bCanSetChatMode, 1);
    EXPECT_EQ(g_options.m_bLockMouse, 1);
    // Volumes above the range are cut to 127, so the stored 300 arrives as 127 here and in the 3D
    // volume.
    EXPECT_EQ(g_soundMgr.GetEffectVolume(), 127);
    EXPECT_EQ(g_soundMgr.Get3dVolume(), 127);
    EXPECT_EQ(g_trilinearFilter, 1u);
}

// Each save adds a further block behind what the file holds. Lua runs the file from top to bottom,
// so of the two music volumes, 40 and then 60, the later one stands after a restart.
TEST_F(OptionsTest, SavingTwiceFromTheLooseFileGrowsAndTheLastValuesWin) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    g_readFolderFirst = true;
    Restart();
    g_options.Bgm_Volume = 40;
    SaveOptions();
    const size_t once = folder.read("data/OptionInfo.lua").size();
    g_options.Bgm_Volume = 60;
    SaveOptions();
    const std::string twice = folder.read("data/OptionInfo.lua");
    EXPECT_GT(twice.size(), once);
    EXPECT_EQ(Count(twice, "OptionInfoList[\"Bgm_Volume\"]"), 2u);
    Restart();
    EXPECT_EQ(g_options.Bgm_Volume, 60);
}

TEST_F(OptionsTest, BaseWithoutALastLineBreakKeepsTheAssignments) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    // The base ends in a Lua comment with no line break. Text put directly behind it would become
    // part of that comment.
    folder.write("data/OptionInfo.lua", "OptionInfoList = OptionInfoList or {}\r\n-- kept by hand");
    Restart();
    g_options.Bgm_Volume = 12;
    SaveOptions();
    const std::string text = folder.read("data/OptionInfo.lua");
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // file still begins with the old text.
    EXPECT_EQ(text.rfind("OptionInfoList = OptionInfoList or {}\r\n-- kept by hand", 0), 0u);
    Restart();
    EXPECT_EQ(g_options.Bgm_Volume, 12);
}

// A file that writes into the option list and then gives the name another value: the
// lines saved after it would fail when run, and what it wrote into the list would stand
// at the next start instead of the options saved.
TEST_F(OptionsTest, BaseThatReplacesTheOptionListIsNotKept) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    // A number, nil and a string all refuse an indexed assignment in Lua, so lines placed after
    // such a replacement would stop with an error at the first one.
    for (const char* replacement : {"1", "nil", "\"list\""}) {
        SCOPED_TRACE(replacement);
        folder.write("data/OptionInfo.lua",
                     std::string("OptionInfoList[\"LockMouse\"] = -2\r\nOptionInfoList = ") + replacement + "\r\n");
        Restart();
        // Read after the load, so the test doesn't fix how -2 reads beside a replaced list; it
        // only demands that the next start gives the same answer as this one.
        const int saved = g_options.m_bLockMouse;
        g_options.Bgm_Volume = 12;
        SaveOptions();
        Restart();
        EXPECT_EQ(g_options.m_bLockMouse, saved);
        EXPECT_EQ(g_options.Bgm_Volume, 12);
    }
}

// A file that the new lines would complete or follow a return in: the options saved
// come back at the next start (kept after the file, they would join its syntax error,
// or wake earlier lines of it that never loaded).
TEST_F(OptionsTest, BaseThatEndsInsideAStatementDoesNotSwallowTheAssignments) {
    struct Case {
        const char* label;
        const char* base;
    };
    // Lua compiles a whole file before running any of it, so one syntax error keeps every line
    // from taking effect. An open function body or long string would take in the new lines, and a
    // return must be the last statement. In the first case the dot would join the next line's
    // OptionInfoList into one valid statement: the file would then compile, set the volume to 55
    // and fail at run time on the missing table.
    const Case cases[] = {
        {"dangling field", "OptionInfoList[\"Bgm_Volume\"] = 55\r\nOpionInfoList.--x\r\n"},
        {"open block", "OptionInfoList = OptionInfoList or {}\r\nfunction f()\r\n"},
        {"return at the end", "OptionInfoList = OptionInfoList or {}\r\nreturn\r\n"},
        {"open long string", "OptionInfoList.SkinName = [[\r\n"},
    };
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        folder.write("data/OptionInfo.lua", c.base);
        Restart();
        // 12 differs from both the default of 100 and the 55 in the first base, so neither of
        // those can pass for the saved value.
        g_options.Bgm_Volume = 12;
        g_options.m_skinName = "kept";
        SaveOptions();
        Restart();
        EXPECT_EQ(g_options.Bgm_Volume, 12);
        EXPECT_EQ(g_options.m_skinName, "kept");
    }
    // A whole file stays in front of the lines.
    folder.write("data/OptionInfo.lua", "OptionInfoList = OptionInfoList or {}\r\n-- mine\r\n");
    Restart();
    SaveOptions();
    EXPECT_EQ(folder.read("data/OptionInfo.lua").rfind("OptionInfoList = OptionInfoList or {}\r\n-- mine\r\n", 0), 0u);
}

// Saving writes a temporary file first, so when that can't be created the old file is untouched
// and the user gets one message naming the file.
TEST_F(OptionsTest, FailedWriteLeavesTheOldFile) {
    const std::string old = "OptionInfoList = OptionInfoList or {}\r\n";
    folder.write("data/OptionInfo.lua", old);
    g_luaBridge = nullptr;
    g_options.m_optionsLoaded = true;
    // The temporary file can't be created where a folder of its name stands.
    std::filesystem::create_directories(folder.host("data/OptionInfo.lua.tmp"));
    // The folder was made directly on the host, so remembered path lookups must be dropped before
    // the save looks for that name.
    tol::os::InvalidateGamePathCache();
    SaveOptions();
    EXPECT_EQ(folder.read("data/OptionInfo.lua"), old);
    // Has to stop the test when it fails, because the next line reads the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u) << testing::PrintToString(boxes.boxes);
    EXPECT_NE(boxes.boxes[0].find("data\\OptionInfo.lua"), std::string::npos);
}

TEST_F(OptionsTest, ATemporaryFileLeftByAKilledSaveIsRemovedAtStart) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    // The text breaks off in the middle of a key, as an interrupted write would leave it. The next
    // start must delete it while the real option file stays.
    folder.write("data/OptionInfo.lua.tmp", "OptionInfoList[\"Bgm_Vol");
    tol::os::InvalidateGamePathCache();
    Restart();
    EXPECT_FALSE(folder.exists("data/OptionInfo.lua.tmp"));
    EXPECT_TRUE(folder.exists("data/OptionInfo.lua"));
}

// LoadOptions hasn't run, so the record holds defaults rather than the user's choices. Appending
// them would put a music volume of 100 after the stored 5, and the later line would win.
TEST_F(OptionsTest, OptionsNeverReadAreNotWrittenOverTheFile) {
    const std::string old = "OptionInfoList = OptionInfoList or {}\r\nOptionInfoList[\"Bgm_Volume\"] = 5\r\n";
    folder.write("data/OptionInfo.lua", old);
    SaveOptions();
    EXPECT_EQ(folder.read("data/OptionInfo.lua"), old);
}

TEST_F(OptionsTest, WindowPlaceIsSavedAndReopensOnTheScreen) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    Restart();
    tol::os::WindowDesc desc;
    desc.x = -5;
    desc.y = 20;
    desc.opengl = false;
    desc.proc = tol::os::DefWindowProc;
    g_hMainWnd = tol::os::CreateWindow(desc);
    ASSERT_NE(g_hMainWnd, nullptr);
    // The position is taken from the open window, so the save has to happen before the window is
    // destroyed.
    SaveOptions();
    tol::os::DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    const std::string text = folder.read("data/OptionInfo.lua");
    // The position is stored as it is, even when it lies off the screen; the correction happens
    // when the window is opened again.
    EXPECT_NE(text.find("OptionInfoList[\"Window_XPos\"] = -5\r\nOptionInfoList[\"Window_YPos\"] = 20\r\n"),
              std::string::npos);

    Restart();
    // The fallback of 99 tells a stored -5 apart from a missing entry.
    EXPECT_EQ(g_options.GetOptionInt("Window_XPos", 99), -5);
    ASSERT_EQ(CreateMainWindow(nullptr), 1);
    int x = -1, y = -1;
    tol::os::GetWindowPos(g_hMainWnd, x, y);
    // The stored x of -5 is moved to the screen's edge, while y at 20 needs no change.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 20);
    CloseMainWindow();
    g_hMainWnd = nullptr;
}

TEST_F(OptionsTest, CommandSwitchesAndTheAttackSnap) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    // Plays the game mode's list of switches. The lambdas refer to this local map, so they can
    // only be called while the test body runs.
    std::map<std::string, int> commands;
    GetAppGameSeam().setCmdOnOff = [&](const std::string& name, int value) { commands[name] = value; };
    GetAppGameSeam().findCmdOnOff = [&](const std::string& name) -> std::optional<int> {
        const auto it = commands.find(name);
        if (it == commands.end()) return std::nullopt;
        return it->second;
    };
    folder.write("data/OptionInfo.lua", "OptionInfoList[\"/snap\"] = 1\r\n");
    Restart();
    EXPECT_EQ(commands["/snap"], 1);
    // The user's file names only /snap, so this switch comes from the script's own defaults.
    EXPECT_EQ(commands["/bgm"], 1);
    EXPECT_EQ(g_options.m_monsterSnapOn_NoSkill, 1);

    // Changes the switch without telling the script, whose table still holds 1; the next load
    // therefore overwrites this 0.
    commands["/snap"] = 0;
    LoadOptions();
    EXPECT_EQ(g_options.m_monsterSnapOn_NoSkill, 1);  // the script set it again from its table

    // Saving takes the switches as they stand into the script's table.
    commands["/snap"] = 0;
    SaveOptions();
    // The fallback of 9 shows that the 0 was really found in the table.
    EXPECT_EQ(g_options.GetOptionInt("/snap", 9), 0);
    LoadOptions();
    EXPECT_EQ(g_options.m_monsterSnapOn_NoSkill, 0);

    // Without the game mode's list the snap flag is clear.
    GetAppGameSeam().findCmdOnOff = nullptr;
    commands["/snap"] = 1;
    LoadOptions();
    EXPECT_EQ(g_options.m_monsterSnapOn_NoSkill, 0);
}

TEST_F(OptionsTest, SkinAndChatModeGoToTheirOwners) {
    ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    folder.write("data/OptionInfo.lua",
                 "OptionInfoList[\"SkinName\"] = \"Wood\"\r\nOptionInfoList[\"ChangeChatMode\"] = 0\r\n");
    // Starting values that the file doesn't contain, so the checks prove that loading called both
    // setters.
    std::string skin = "none";
    int chatMode = -1;
    AppUISeam& ui = GetAppUISeam();
    ui.setCurSkinName = [&](const std::string& name) { skin = name; };
    // The getters answer differently from the file, which shows that saving asks the owners and
    // not the record: Stone is written instead of Wood, and the 7 is stored as 1.
    ui.getCurSkinName = [&] { return std::string("Stone"); };
    ui.setCanSetChatMode = [&](int on) { chatMode = on; };
    ui.getCanSetChatMode = [&] { return 7; };
    Restart();
    EXPECT_EQ(skin, "Wood");
    EXPECT_EQ(chatMode, 0);
    SaveOptions();
    const std::string text = folder.read("data/OptionInfo.lua");
    EXPECT_NE(text.find("OptionInfoList[\"SkinName\"] = \"Stone\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("OptionInfoList[\"ChangeChatMode\"] = 1\r\n"), std::string::npos);
}

TEST_F(OptionsTest, FloatLinesWithoutANumberReadAsNoValue) {
    // Printed as they are, these values would give words that Lua takes for variable names. The
    // line carries -1 instead, which loading treats as no value.
    EXPECT_EQ(OptionLineFloat("X", NAN), "OptionInfoList[\"X\"] = -1\r\n");
    EXPECT_EQ(OptionLineFloat("X", INFINITY), "OptionInfoList[\"X\"] = -1\r\n");
    EXPECT_EQ(OptionLineFloat("X", -47.5f), "OptionInfoList[\"X\"] = -47.500000\r\n");
    // The key is quoted like any other text, so a quotation mark in it is escaped.
    EXPECT_EQ(OptionLineInt("A\"B", -3), "OptionInfoList[\"A\\\"B\"] = -3\r\n");
}

// Hot keys.

class HotKeyTest : public OptionsTest {
protected:
    // Only writes the scripts; each test loads them itself, which leaves room to put a user key
    // file in place first. A fatal failure here keeps the test body from running.
    void SetUp() override {
        OptionsTest::SetUp();
        ASSERT_TRUE(tol::tools::WriteOptionScripts(folder.path()));
    }
};

TEST_F(HotKeyTest, CountsLessTheHiddenEntries) {
    LoadSessionScripts();
    EXPECT_EQ(g_options.GetHotKeyCount(0), 36);
    EXPECT_EQ(g_options.GetHotKeyCount(1), 36);  // 38 in the script, two hidden
    EXPECT_EQ(g_options.GetHotKeyCount(2), 20);
    EXPECT_EQ(g_options.GetHotKeyCount(3), 0);
    EXPECT_TRUE(boxes.boxes.empty());

    // Only list 1 hides entries, at indexes 30 and 36. A size of 30 covers indexes 0 to 29 and
    // hides none, 31 reaches the first hidden entry and 37 the second.
    struct Case {
        int list, size, hidden;
    } cases[] = {{1, 30, 0}, {1, 31, 1}, {1, 36, 1}, {1, 37, 2}, {1, 50, 2}, {0, 50, 0}, {2, 50, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SessionOptions::CountHiddenHotKeys(c.list, c.size), c.hidden) << c.list << " " << c.size;

    g_luaBridge = nullptr;
    EXPECT_EQ(g_options.GetHotKeyCount(1), 0);
}

TEST_F(HotKeyTest, DisplayedPositionsMapOntoEntriesOfTheirOwn) {
    // Replaces the script's size function so that all lists report 50 entries; the mapping needs
    // nothing else from the scripts, which aren't loaded here.
    Run("function GetOriginalHotKeyListSize(list) return 50 end");
    struct Case {
        int list, position, index;
    } cases[] = {
        {0, 5, 5},   {0, 49, 49}, {0, 50, -1}, {0, -1, -1}, {1, 29, 29}, {1, 30, 31},
        {1, 34, 35}, {1, 35, 37}, {1, 36, 38}, {1, 47, 49}, {1, 48, -1},
    };
    // List 1 skips its hidden entries: position 30 gives index 31, and position 35 gives 37
    // because both 30 and 36 have been passed. With 50 entries 48 positions remain, so 47 gives 49
    // and 48 gives -1. Other lists map straight through, with -1 outside their range.
    for (const Case& c : cases)
        EXPECT_EQ(g_options.GetHotKeyIndex(c.list, c.position), c.index) << c.list << " " << c.position;

    // Every displayed position of list 1 is a different, visible entry.
    std::set<int> seen;
    const int count = g_options.GetHotKeyCount(1);
    EXPECT_EQ(count, 48);
    for (int p = 0; p < count; ++p) {
        const int index = g_options.GetHotKeyIndex(1, p);
        EXPECT_GE(index, 0);
        EXPECT_NE(index, 30);
        EXPECT_NE(index, 36);
        EXPECT_TRUE(seen.insert(index).second) << p;
    }

    g_luaBridge = nullptr;
    EXPECT_EQ(g_options.GetHotKeyIndex(0, 0), -1);
}

TEST_F(HotKeyTest, RecordsFromTheScriptAndTheUserKeys) {
    // The script numbers its lists from 1 but their entries from 0, so entry 1 of list 2 here is
    // list 1, index 1 in GetHotKey. Entries the user file doesn't mention keep the script's
    // binding.
    folder.write("data/UserKeys.lua", "UserHotKeyList[2] = { [1] = { 73, 18 } }\r\n");
    LoadSessionScripts();
    struct Case {
        int list, index, key, modifiers;
        const char* text;
        const char* description;
    } cases[] = {
        {0, 0, 112, 0, "F1", "Short-cut 1-1"},
        {0, 35, 0, 0, "", "Short-cut 4-9"},
        {1, 0, 86, 18, "Alt+V", "Basic window view"},
        {1, 1, 73, 18, "Alt+I", "Equipment"},  // the user's binding
        {1, 9, 69, 18, "Alt+E", "Inventory"},
        {1, 31, 13, 0, "Enter", "Chat mode on/off"},
        {1, 21, 44, 0, "Print Screen", "Screenshot"},
        {2, 9, 48, 18, "Alt+0", "Chat macro 10"},
        {2, 10, 0, 0, "", "Emotion 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        HotKeyInfo info;
        g_options.GetHotKey(info, c.list, c.index);
        EXPECT_EQ(info.keyCode, c.key);
        EXPECT_EQ(info.modifiers, c.modifiers);
        EXPECT_EQ(info.keyText, c.text);
        EXPECT_EQ(info.description, c.description);
    }
    EXPECT_TRUE(boxes.boxes.empty());

    // A failed call leaves the record empty.
    HotKeyInfo info{5, 6, "x", "y"};
    g_luaBridge = nullptr;
    // The record was filled with other values beforehand, so this shows that GetHotKey clears it
    // even when it can't ask the script.
    g_options.GetHotKey(info, 0, 0);
    EXPECT_EQ(info.keyCode, 0);
    EXPECT_EQ(info.modifiers, 0);
    EXPECT_TRUE(info.keyText.empty());
    EXPECT_TRUE(info.description.empty());
}

TEST_F(HotKeyTest, ResetRestoresTheTwoFixedBindings) {
    LoadSessionScripts();
    // Alt+` held by another entry gives it up.
    Run("UserHotKeyList[2] = { [3] = { 192, 18 } }");
    g_options.ResetHotKeys();
    HotKeyInfo info;
    // Actions are numbered through all lists in a row. List 0 takes 0 to 35, so index 32 of list 1
    // is 36 + 32 = 68, and index 35 is 71.
    g_options.GetHotKey(info, 1, 32);  // action 68
    EXPECT_EQ(info.keyText, "Alt+`");
    g_options.GetHotKey(info, 1, 35);  // action 71
    EXPECT_EQ(info.keyCode, 36);
    EXPECT_EQ(info.modifiers, 18);
    EXPECT_EQ(info.keyText, "Alt+Home");
    // This entry held the key that the reset gave to action 68. It loses the binding but keeps its
    // description.
    g_options.GetHotKey(info, 1, 3);
    EXPECT_EQ(info.keyCode, 0);
    EXPECT_EQ(info.description, "Quests");

    // The calls and their arguments, in order.
    Run("calls = '' function ResetTheHotKey(a, b, c, d) calls = calls .. a .. ',' .. b .. ',' .. c .. ',' .. d .. ';' end");
    g_options.ResetHotKeys();
    // Each recorded call ends in a semicolon, so the comparison covers the number and order of
    // calls too. On failure the assert hands the recorded text to Run's message.
    Run("assert(calls == '1,68,192,18;1,71,36,18;', calls)");
    EXPECT_TRUE(boxes.boxes.empty());
}

// The key the window manager classified answers the action of the entry bound to it.
struct BehaviorCase {
    // Also serves as the test's name suffix, so labels must be unique and free of spaces and
    // punctuation.
    const char* label;
    int key, modifier, action;
};
// GoogleTest finds this overload by the argument's type and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const BehaviorCase& c, std::ostream* out) { *out << c.label; }

class HotKeyBehaviorTest : public HotKeyTest, public testing::WithParamInterface<BehaviorCase> {};

TEST_P(HotKeyBehaviorTest, AnswersTheBoundAction) {
    LoadSessionScripts();
    const BehaviorCase& c = GetParam();
    // Neither a real action nor the -1 for an unbound key, so a call that leaves the output alone
    // is noticed.
    int action = -2;
    // The format lists the arguments before the > and the results after it: two numbers go in and
    // one comes back through the pointer.
    ASSERT_TRUE(g_luaBridge->CallFunc("GetBehaviorOfHotKey", "dd>d", c.key, c.modifier, &action));
    EXPECT_EQ(action, c.action);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Hidden entries count in the action numbers: list 1 has 38 entries, so list 2 starts at 36 + 38 =
// 74, the first macro. Key and modifier must both match, so Enter with modifier 16 answers -1. Key
// 0 answers -1 as well, although unbound entries store 0 for both values.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyBehaviorTest,
    testing::Values(BehaviorCase{"EnterSwitchesTheChatMode", 13, 0, 67}, BehaviorCase{"AltEInventory", 69, 18, 45},
                    BehaviorCase{"AltQEquipment", 81, 18, 37}, BehaviorCase{"AltSSkills", 83, 18, 38},
                    BehaviorCase{"AltVBasicView", 86, 18, 36}, BehaviorCase{"AltCChatRoom", 67, 18, 42},
                    BehaviorCase{"AltYCommandList", 89, 18, 51}, BehaviorCase{"F1FirstShortCut", 112, 0, 0},
                    BehaviorCase{"AltOneFirstMacro", 49, 18, 74}, BehaviorCase{"PlainLetterNone", 69, 0, -1},
                    BehaviorCase{"ShiftEnterNone", 13, 16, -1}, BehaviorCase{"NoKeyNone", 0, 0, -1}),
    [](const testing::TestParamInfo<BehaviorCase>& info) { return std::string(info.param.label); });

TEST_F(HotKeyTest, ChangedBindingsAreSavedAsDataAndReadBack) {
    LoadSessionScripts();
    // Alt+K for the inventory; the old key no longer answers it.
    Run("ChangeUserHotKey(2, 9, 'Inventory', 75, 18)");
    Run("ChangeUserHotKey(9, 0, 'Nothing', 65, 18)");  // no such list: ignored
    int action = 0;
    ASSERT_TRUE(g_luaBridge->CallFunc("GetBehaviorOfHotKey", "dd>d", 75, 18, &action));
    EXPECT_EQ(action, 45);
    ASSERT_TRUE(g_luaBridge->CallFunc("GetBehaviorOfHotKey", "dd>d", 69, 18, &action));
    EXPECT_EQ(action, -1);
    ASSERT_TRUE(g_luaBridge->CallFunc("SaveUserHotKeys", "s", "data\\UserKeys.lua"));

    const std::string saved = folder.read("data/UserKeys.lua");
    // The script's own numbering is used in the file: its list 2, entry 9 is what GetHotKey reads
    // below as list 1, index 9.
    EXPECT_NE(saved.find("UserHotKeyList[2][9] = { 75, 18 }\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("UserHotKeyList[9]"), std::string::npos) << saved;

    // A new process reads them back through the loader for user files.
    OpenFreshBridge();
    LoadSessionScripts();
    HotKeyInfo info;
    g_options.GetHotKey(info, 1, 9);
    EXPECT_EQ(info.keyText, "Alt+K");
    // Asks the script for its built-in binding, which the user's change must not have altered:
    // Alt+E is still known while Alt+K is in force.
    ASSERT_TRUE(g_luaBridge->CallFunc("GetOriginalHotKeyInfo", "dd>ddss", 2, 9, &info.keyCode, &info.modifiers,
                                      &info.keyText, &info.description));
    EXPECT_EQ(info.keyText, "Alt+E");
    EXPECT_EQ(info.description, "Inventory");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(HotKeyTest, AUserKeysFileThatRunsCodeIsRefused) {
    folder.write("data/UserKeys.lua", "io.open('owned.txt', 'w')\r\n");
    LoadSessionScripts();
    // Opening a file for writing would create it, so its absence shows that the line didn't run;
    // the refusal itself appears as a recorded box.
    EXPECT_FALSE(folder.exists("owned.txt"));
    EXPECT_FALSE(boxes.boxes.empty());
}

}  // namespace
