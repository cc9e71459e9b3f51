// The ten emotion short-cut texts and the emotion phrase test of typed lines.
#include "session/session.h"

#include "app/globals.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "platform/os/registry.h"
#include "resource/tokenizer.h"

namespace {

constexpr int kShortcutMsgIds[10] = {544, 545, 546, 547, 549, 550, 551, 552, 553, 554};
// The home service's texts of those messages: a short-cut saved with one of them
// follows the message table's translation.
constexpr const char* kHomeDefaults[10] = {
    "/!",
    "/?",
    "/\261\342\273\335",
    "/\307\317\306\256",
    "/\266\241",
    "/\276\306\307\317",
    "/\302\245\301\365",
    "/\310\255",
    "/\265\267",
    "/...",
};
// A saved value is read with a buffer of this size.
constexpr size_t kShortcutValueMax = 50;

}  // namespace

void CSession::InitEmotionShortcuts() {
    for (size_t n = 0; n < m_emotionShortcuts.size(); ++n) m_emotionShortcuts[n] = MsgStr(kShortcutMsgIds[n]);
    tol::os::RegKey key;
    if (key.Open(tol::os::Hive::LocalMachine, g_regPath + "\\ShortCutList\\")) {
        for (size_t n = 0; n < m_emotionShortcuts.size(); ++n) {
            std::string value;
            if (key.QueryString(std::to_string(n), value, kShortcutValueMax) && !value.empty())
                m_emotionShortcuts[n] = value;
        }
        key.Close();
    }
    for (size_t n = 0; n < m_emotionShortcuts.size(); ++n)
        if (m_emotionShortcuts[n] == kHomeDefaults[n]) m_emotionShortcuts[n] = MsgStr(kShortcutMsgIds[n]);
}

int CSession::IsEmotionText(const char* text) {
    if (!text || !g_luaBridge) return 0;
    CTokenizer tokens;
    tokens.Parse(text);
    if (tokens.GetNumToken() == 0) return 0;
    std::string first = tokens[0];
    MakeLowerString(first);
    int result = -1;
    if (!g_luaBridge->CallFunc("ReqEmotionByMsgStr", "s>d", first, &result)) return 0;
    return result >= 0 ? 1 : 0;
}
