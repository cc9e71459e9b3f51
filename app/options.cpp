#include "app/options.h"

#include "app/app_seams.h"
#include "app/file/file.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/main_window.h"
#include "platform/os/game_path.h"
#include "platform/os/process.h"
#include "platform/os/window.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

float g_outdoorViewLatitude = kDefaultViewLatitude;
float g_outdoorViewDistance = kDefaultViewDistance;
float g_indoorViewLatitude = kDefaultViewLatitude;
float g_indoorViewDistance = kDefaultViewDistance;
float g_minViewDistance = 230.0f;
float g_maxOutdoorViewDistance = 400.0f;
float g_maxIndoorViewDistance = 300.0f;

namespace {

float Clamp(float value, float low, float high, float fallback) {
    // A script can hand over 0/0, which no comparison would move into the range.
    if (std::isnan(value)) return fallback;
    if (value < low) value = low;
    if (value > high) value = high;
    return value;
}

bool WriteText(CFile& file, std::string_view text) {
    return file.Write(text.data(), static_cast<uint32_t>(text.size()));
}

// The temporary file reaches the disk before it replaces the old one, so a crash
// leaves either the old file or the whole new one.
void FlushToDisk(const std::string& hostPath) {
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void FlushFolderToDisk(const std::string& hostPath) {
    const size_t slash = hostPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void DropTemp() {
    if (const auto host = tol::os::ResolveGamePathForWrite(kOptionFileTemp)) tol::os::DeleteFile(*host);
}

}  // namespace

std::string QuoteLuaString(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (b < 0x20 || b == 0x7F) {
                // Always three digits, so a digit that follows is not read into it.
                char esc[5];
                esc[0] = '\\';
                esc[1] = static_cast<char>('0' + b / 100);
                esc[2] = static_cast<char>('0' + b / 10 % 10);
                esc[3] = static_cast<char>('0' + b % 10);
                esc[4] = 0;
                out += esc;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

namespace {

// The table the option scripts read and the saved lines write into.
constexpr const char* kOptionList = "OptionInfoList";

std::string OptionLine(const char* name, const std::string& valueText) {
    return std::string(kOptionList) + "[" + QuoteLuaString(name ? name : "") + "] = " + valueText + "\r\n";
}

}  // namespace

// Every line is whole, however long the name or text: a line cut at a buffer's end
// would leave an open string in a file that is read back as code.
std::string OptionLineInt(const char* name, int value) { return OptionLine(name, std::to_string(value)); }

std::string OptionLineFloat(const char* name, float value) {
    std::string number = "-1";
    // No Lua literal spells nan or inf; -1 reads back as "no value", so the default applies.
    if (std::isfinite(value)) {
        char digits[64];
        const auto r =
            std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 6);
        if (r.ec == std::errc()) number.assign(digits, r.ptr);
    }
    return OptionLine(name, number);
}

std::string OptionLineString(const char* name, std::string_view text) { return OptionLine(name, QuoteLuaString(text)); }

int SessionOptions::GetOptionInt(const char* name, int defaultValue) {
    int result = -1;
    if (g_luaBridge) g_luaBridge->CallFunc("l_GetOptionValue", "s>d", name, &result);
    return result == -1 ? defaultValue : result;
}

std::string SessionOptions::GetOptionString(const char* name, const std::string& defaultValue) {
    std::string result = "-1";
    if (g_luaBridge) g_luaBridge->CallFunc("l_GetOptionValue", "s>s", name, &result);
    return result == "-1" ? defaultValue : result;
}

float SessionOptions::GetOptionFloat(const char* name, float defaultValue) {
    double result = -1.0;
    if (g_luaBridge) g_luaBridge->CallFunc("l_GetOptionValue", "s>l", name, &result);
    return result == -1.0 ? defaultValue : static_cast<float>(result);
}

bool SessionOptions::WriteOptionInt(CFile& file, const char* name, int value) {
    return WriteText(file, OptionLineInt(name, value));
}

bool SessionOptions::WriteOptionFloat(CFile& file, const char* name, float value) {
    return WriteText(file, OptionLineFloat(name, value));
}

bool SessionOptions::WriteOptionString(CFile& file, const char* name, std::string_view text) {
    return WriteText(file, OptionLineString(name, text));
}

void SessionOptions::LoadOptions() {
    // A temporary file is left only by a save that was killed before its rename.
    DropTemp();
    if (g_luaBridge) g_luaBridge->CallFunc("SetCmdOnOffList", "");

    g_trilinearFilter = static_cast<uint32_t>(GetOptionInt("Trilinear", 0));
    Bgm_Volume = GetOptionInt("Bgm_Volume", 100);
    const AppRenderSeam& sound = GetAppRenderSeam();
    CallSeam(sound.setStreamVolume, Bgm_Volume);
    const int effectVolume = GetOptionInt("Effect_Volume", 100);
    CallSeam(sound.setEffectVolume, effectVolume);
    CallSeam(sound.set3dVolume, effectVolume);
    m_isShowWhisperWnd = GetOptionInt("AutoOpen1to1Window", 1);
    m_isShowWhisperWnd_Friend = GetOptionInt("AutoOpen1to1Window_Friend", 1);
    m_isPlayWhisperOpenSound = GetOptionInt("PlaySound_Open1to1Window", 1);
    m_isSimpleSkillWnd = GetOptionInt("Simplicity_SkillList", 0);
    m_bShowSkillDescript = GetOptionInt("Show_SkillDescript", 0);
    m_bCanSetChatMode = GetOptionInt("ChangeChatMode", 1) != 0 ? 1 : 0;
    CallSeam(GetAppUISeam().setCanSetChatMode, m_bCanSetChatMode);
    m_bLockMouse = GetOptionInt("LockMouse", 0) != 0 ? 1 : 0;
    m_channelCopId = GetOptionInt("ChannelCopID", 0);
    g_outdoorViewLatitude = GetOptionFloat("Outdoor_ViewLatitude", kDefaultViewLatitude);
    g_outdoorViewDistance = GetOptionFloat("Outdoor_ViewDistance", kDefaultViewDistance);
    g_indoorViewLatitude = GetOptionFloat("Indoor_ViewLatitude", kDefaultViewLatitude);
    g_indoorViewDistance = GetOptionFloat("Indoor_ViewDistance", kDefaultViewDistance);
    m_skinName = GetOptionString("SkinName", kDefaultSkinName);
    CallSeam(GetAppUISeam().setCurSkinName, m_skinName);

    g_outdoorViewLatitude =
        Clamp(g_outdoorViewLatitude, kMinOutdoorViewLatitude, kMaxOutdoorViewLatitude, kDefaultViewLatitude);
    g_outdoorViewDistance =
        Clamp(g_outdoorViewDistance, g_minViewDistance, g_maxOutdoorViewDistance, kDefaultViewDistance);
    g_indoorViewLatitude =
        Clamp(g_indoorViewLatitude, kMinIndoorViewLatitude, kMaxIndoorViewLatitude, kDefaultViewLatitude);
    g_indoorViewDistance =
        Clamp(g_indoorViewDistance, g_minViewDistance, g_maxIndoorViewDistance, kDefaultViewDistance);

    const std::optional<int> snap = CallSeamOr(GetAppGameSeam().findCmdOnOff, std::optional<int>(), kAttackSnapCommand);
    m_monsterSnapOn_NoSkill = snap && *snap != 0 ? 1 : 0;

    m_optionsLoaded = true;
}

void SessionOptions::SaveOptions() {
    if (!m_optionsLoaded) return;
    if (g_luaBridge) g_luaBridge->CallFunc("SaveToFileCmdOnOffValue", "");

    CFile base;
    if (!base.Open(kOptionFileName, 0)) return;
    const std::string_view baseText(reinterpret_cast<const char*>(base.GetBuf()), base.GetLength());

    const AppUISeam& ui = GetAppUISeam();
    std::string block;
    block += OptionLineInt("Trilinear", static_cast<int>(g_trilinearFilter));
    block += OptionLineInt("Bgm_Volume", Bgm_Volume);
    block += OptionLineInt("Effect_Volume", CallSeamOr(GetAppRenderSeam().getEffectVolume, 100));
    block += OptionLineInt("AutoOpen1to1Window", m_isShowWhisperWnd);
    block += OptionLineInt("AutoOpen1to1Window_Friend", m_isShowWhisperWnd_Friend);
    block += OptionLineInt("PlaySound_Open1to1Window", m_isPlayWhisperOpenSound);
    block += OptionLineFloat("Outdoor_ViewLatitude", g_outdoorViewLatitude);
    block += OptionLineFloat("Outdoor_ViewDistance", g_outdoorViewDistance);
    block += OptionLineFloat("Indoor_ViewLatitude", g_indoorViewLatitude);
    block += OptionLineFloat("Indoor_ViewDistance", g_indoorViewDistance);
    block += OptionLineString("SkinName", CallSeamOr(ui.getCurSkinName, m_skinName));
    block += OptionLineInt("ChannelCopID", m_channelCopId);
    // Without a window there is no place to keep; the earlier lines of the file hold.
    int x = 0, y = 0;
    if (g_hMainWnd && tol::os::GetWindowPos(g_hMainWnd, x, y)) {
        block += OptionLineInt("Window_XPos", x);
        block += OptionLineInt("Window_YPos", y);
    }
    block += OptionLineInt("Simplicity_SkillList", m_isSimpleSkillWnd);
    block += OptionLineInt("Show_SkillDescript", m_bShowSkillDescript);
    const int chatMode = CallSeamOr(ui.getCanSetChatMode, m_bCanSetChatMode);
    block += OptionLineInt("ChangeChatMode", chatMode != 0 ? 1 : 0);
    block += OptionLineInt("LockMouse", m_bLockMouse != 0 ? 1 : 0);

    // A last line without its break (a comment, say) would swallow the first assignment.
    const std::string_view lineBreak = !baseText.empty() && baseText.back() != '\n' ? "\r\n" : "";
    // A file that does not compile ends inside a statement: the new lines would finish
    // that statement (waking earlier lines that never loaded) or join its syntax error,
    // and a file ending in a return has no room after it. Either way the options saved
    // now would not come back. Such a file is not kept: it loaded as nothing, or cannot
    // stand with the new lines, which hold every option.
    // A file that left the option list no table (it assigned the name itself) makes the
    // new lines fail when run, while what it wrote into the list before stands.
    const bool listStands = !g_luaBridge || g_luaBridge->IsGlobalTable(kOptionList);
    const bool keepBase =
        listStands && CompilesAsLua(baseText) && CompilesAsLua(std::string(baseText) + std::string(lineBreak) + block);

    CFile out;
    if (!out.Open(kOptionFileTemp, 1)) return;
    bool ok = !keepBase || (WriteText(out, baseText) && WriteText(out, lineBreak));
    ok = ok && WriteText(out, block);
    out.Close();
    base.Close();

    const auto temp = tol::os::ResolveGamePathForWrite(kOptionFileTemp);
    const auto target = tol::os::ResolveGamePathForWrite(kOptionFilePath);
    if (ok && temp && target) {
        FlushToDisk(*temp);
        if (tol::os::RenameFile(*temp, *target)) {
            // The rename itself is kept only once the folder that records it is.
            FlushFolderToDisk(*target);
            return;
        }
    }
    // The old file stays as it was; the user hears that this run's options are lost.
    DropTemp();
    ErrorMessageBox(kOptionFilePath);
}

void SessionOptions::GetHotKey(HotKeyInfo& out, int list, int index) {
    out = HotKeyInfo{};
    if (!g_luaBridge) return;
    HotKeyInfo record;
    if (g_luaBridge->CallFunc("GetHotKey", "dd>ddss", list + 1, index, &record.keyCode, &record.modifiers,
                              &record.keyText, &record.description))
        out = std::move(record);
}

int SessionOptions::CountHiddenHotKeys(int list, int size) {
    if (list != kHiddenHotKeyList) return 0;
    return (size > kHiddenHotKeyFirst ? 1 : 0) + (size > kHiddenHotKeySecond ? 1 : 0);
}

int SessionOptions::GetHotKeyCount(int list) {
    int size = 0;
    if (!g_luaBridge || !g_luaBridge->CallFunc("GetOriginalHotKeyListSize", "d>d", list + 1, &size)) return 0;
    return size - CountHiddenHotKeys(list, size);
}

int SessionOptions::GetHotKeyIndex(int list, int position) {
    if (position < 0) return -1;
    int index = position;
    // Each hidden entry at or before the position pushes it one further; testing the
    // index as it grows keeps every position on an entry of its own.
    if (list == kHiddenHotKeyList) {
        if (index >= kHiddenHotKeyFirst) ++index;
        if (index >= kHiddenHotKeySecond) ++index;
    }
    int size = 0;
    if (g_luaBridge) g_luaBridge->CallFunc("GetOriginalHotKeyListSize", "d>d", list + 1, &size);
    return index < size ? index : -1;
}

void SessionOptions::ResetHotKeys() {
    if (!g_luaBridge) return;
    g_luaBridge->CallFunc("ResetTheHotKey", "dddd", 1, 68, 192, 18);
    g_luaBridge->CallFunc("ResetTheHotKey", "dddd", 1, 71, 36, 18);
}
