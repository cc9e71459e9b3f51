// The chat-input recogniser and its slash-command table. Texts are code page 949
// bytes; the Korean jamo entries are Latin commands typed with the Korean layout.
#include "session/chat_commands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/client_info.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "render/sound_mgr.h"
#include "resource/tokenizer.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "ui/window_mgr.h"

namespace {

// When msgId is 0 or more the word comes from the message table at the time InitChatCommandTable
// runs, and text is not looked at.
struct TableRow {
    const char* text;
    int msgId;  // the message's text at build time stands for the command; -1: text
    int code;
};

constexpr TableRow kTableRows[] = {
#include "session/chat_command_table.inc"
};

struct ListRow {
    const char* text;
    int code;
};

constexpr ListRow kHelpRows[] = {
    {"/taekwon", 151},  {"/hi", 150},       {"/blacksmith", 145}, {"/alchemist", 146}, {"/help", 14},
    {"/who", 6},        {"/sit", 22},       {"/stand", 21},       {"/q", 24},          {"/leave", 27},
    {"/where", 9},      {"/memo", 43},      {"/chat", 23},        {"/savechat", 51},   {"/doridori", 109},
    {"/bangbang", 111}, {"/bingbing", 110}, {"/ex", 15},          {"/inall", 17},      {"/exall", 16},
};

// In each row code is the ASCII value of the letter in label: 67 is C, as in "Alt + C". A change
// to one needs the same change to the other.
struct WindowRow {
    int code;
    const char* english;
    const char* portuguese;  // stored with '?' where three names lost a letter
    const char* label;
};

constexpr WindowRow kWindowRows[] = {
    {67, "Chat", "Sala de Chat", "Alt + C"},        {65, "Status", "Atributos", "Alt + A"},
    {68, "DetailLevel", "Detalhes", "Alt + D"},     {79, "Option", "Configura\xE7\xE3o", "Alt + O"},  // Windows-1252
    {69, "Items", "Invent?io", "Alt + E"},          {87, "Merchant", "Carrinho", "Alt + W"},
    {83, "Skill", "Habilidades", "Alt + S"},        {81, "Equipment", "Equipamentos", "Alt + Q"},
    {86, "BasicInfo", "Inf. B?icas", "Alt + V"},    {71, "Guild", "Cl?", "Alt + G"},
    {80, "PartySetting", "Conf. Grupo", "Alt + P"}, {73, "FriendOption", "Conf. Contatos", "Alt + I"},
    {90, "Messenger", "Grupo", "Alt + Z"},          {72, "WhisperList", "Contatos", "Alt + H"},
    {77, "Emotion", "Atalhos", "Alt + M"},          {76, "EmotionList", "Lista Emoticons", "Alt + L"},
    {74, "PetInfo", "Bicho de Est.", "Alt + J"},
};

// Commands that carry text: the message begins after the command word.
struct TextCommand {
    const char* word;
    int code;
};

// Compared with the whole first word, so "/b" does not catch "/bb" and the order of the rows is
// free.
constexpr TextCommand kTextCommands[] = {
    {"/\244\320", CHATCMD_B},  // /ㅠ
    {"/b", CHATCMD_B},
    {"/lb", CHATCMD_LB},
    {"/\244\323\244\320", CHATCMD_LB},  // /ㅣㅠ
    {"/nb", CHATCMD_NB},
    {"/\306\304\266\365\270\273", CHATCMD_BB},  // /파란말
    {"/\244\314\244\320", CHATCMD_NB},          // /ㅜㅠ
    {"/nlb", CHATCMD_NLB},
    {"/\244\317\244\320", CHATCMD_NLB},  // /ㅟㅠ
    {"/bb", CHATCMD_BB},
    {"/\301\366\277\252\306\304\266\365\270\273", CHATCMD_MB},  // /지역파란말
    {"/mb", CHATCMD_MB},
    {"/kill", CHATCMD_KILL},
};

bool IsAnyOf(const std::string& word, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (word == t) return true;
    return false;
}

// Bytes are compared as unsigned, which puts code page 949 text after ASCII. The sort and the
// search of the command table must both use this order, or the binary search would miss entries.
bool ByteLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// The line from a byte on; a command word glued to a quote can leave less than that.
std::string RestFrom(const std::string& line, size_t from) {
    // substr throws when the start lies past the end, hence the test.
    return from < line.size() ? line.substr(from) : std::string();
}

// Index of a stat in the pending raise counts (STR, AGI, LUK, INT, VIT, DEX).
int StatRaiseIndex(const std::string& word) {
    // The position in this array is the index handed on with the raise, so "/agi+" must stay
    // second and give 1.
    static constexpr const char* kWords[] = {"/str+", "/agi+", "/luk+", "/int+", "/vit+", "/dex+"};
    for (int i = 0; i < 6; ++i)
        if (word == kWords[i]) return i;
    return -1;
}

}  // namespace

// Has to run before the first FindChatCommand. Message texts are copied here, so the message table
// must be loaded by then, and a later change to it does not reach the commands.
void CSession::InitChatCommandTable() {
    m_chatCommandTable.clear();
    for (const TableRow& row : kTableRows) {
        const char* text = row.msgId >= 0 ? MsgStr(row.msgId) : row.text;
        m_chatCommandTable.push_back({text ? text : "", row.code});
    }
    // A stable sort keeps equal words in the order of the table, and the search finds the first of
    // them. When a word occurs twice, the earlier row therefore wins.
    std::stable_sort(m_chatCommandTable.begin(), m_chatCommandTable.end(),
                     [](const ChatCommandEntry& a, const ChatCommandEntry& b) { return ByteLess(a.text, b.text); });
    for (const ListRow& row : kHelpRows) m_helpCommandList.push_back({row.text, row.code});
    for (const WindowRow& row : kWindowRows) {
        // Name and label are added in the same pass, so both lists share the order of kWindowRows.
        m_windowNameList.push_back({g_serviceType == ServiceType::Brazil ? row.portuguese : row.english, row.code});
        m_shortcutLabelList.push_back(row.label);
    }
}

// The search gives the first entry not below word, which may be a different one, so equality is
// tested after it. The match is exact; ParseChatInput lowers the case beforehand.
int CSession::FindChatCommand(const std::string& word) const {
    const auto it =
        std::lower_bound(m_chatCommandTable.begin(), m_chatCommandTable.end(), word,
                         [](const ChatCommandEntry& e, const std::string& w) { return ByteLess(e.text, w); });
    if (it != m_chatCommandTable.end() && it->text == word) return it->code;
    return CHATCMD_UNKNOWN;
}

// For a command that carries text the result is the byte offset of its message. It is 0 for plain
// chat and for a few commands such as "/showname", and -1 for the rest, where code and args say
// what was typed. args must come in empty: they are not cleared here, and "/red" adds to what is
// there.
int CSession::ParseChatInput(const char* line, int& code, std::array<std::string, 3>& args) {
    if (!line) {
        code = CHATCMD_UNKNOWN;
        return -1;
    }
    const std::string text(line);
    CTokenizer tokens;
    tokens.Parse(text);
    // A line of blanks, or one that starts with "//", gives no tokens at all and ends as an
    // unknown command.
    const int count = tokens.GetNumToken();
    // The tokenizer makes one empty word of an empty line.
    if (count == 0 || text.empty()) {
        code = CHATCMD_UNKNOWN;
        return -1;
    }
    std::string first = tokens[0];
    // Only the command word is lowered; names and messages keep their case.
    MakeLowerString(first);
    // Looks at the raw line, not the first token: with a blank or a quote in front of the slash
    // the line is plain chat.
    if (text[0] != '/') {
        code = CHATCMD_NONE;
        return 0;
    }

    for (const TextCommand& command : kTextCommands) {
        if (first != command.word) continue;
        code = command.code;
        // Counted in the raw line, so the message keeps its spacing and quotes. "/b  hello" gives
        // 4; a bare "/b" gives 2, the end of the line.
        size_t at = std::strlen(command.word);
        while (at < text.size() && text[at] == ' ') ++at;
        return static_cast<int>(at);
    }

    // Gives an empty text past the last token, where the tokenizer's own index operator would open
    // error boxes.
    auto word = [&](int n) -> std::string { return n < count ? tokens[n] : std::string(); };
    // Lets a branch set its code and leave in one return; in the comma forms below, args is filled
    // first.
    auto result = [&](int c) {
        code = c;
        return -1;
    };

    if (IsAnyOf(first, {"/v", "/\244\275"})) {  // /ㅍ
        // Without a number the present volume is filled in, so args[0] holds a value either way.
        args[0] = count > 1 ? word(1) : std::to_string(g_soundMgr.GetEffectVolume());
        return result(CHATCMD_V);
    }
    if (IsAnyOf(first, {"/bv", "/\244\320\244\275"})) {  // /ㅠㅍ
        args[0] = count > 1 ? word(1) : std::to_string(g_soundMgr.GetStreamVolume());
        return result(CHATCMD_BV);
    }
    // These take the rest of the line as typed, from one byte past the command word: "/ex Big Bob"
    // gives "Big Bob". A bare "/ex" fails the count and goes on to the table lookup at the end.
    if (count >= 2) {
        if (first == "/gc") return args[0] = RestFrom(text, 4), result(CHATCMD_GUILDCHAT);
        if (first == "/guildchat") return args[0] = RestFrom(text, 11), result(CHATCMD_GUILDCHAT);
        if (first == "/ex") return args[0] = RestFrom(text, 4), result(CHATCMD_EX);
        if (first == "/\302\367\264\334") return args[0] = RestFrom(text, 6), result(CHATCMD_EX);  // /차단
        if (first == "/in") return args[0] = RestFrom(text, 4), result(CHATCMD_IN);
        if (first == "/\307\330\301\246") return args[0] = RestFrom(text, 6), result(CHATCMD_IN);  // /해제
    }
    if (first == "/red") {
        // Rebuilt from tokens with a blank after each, so "/red a b" gives "a b " and runs of
        // blanks shrink to one.
        for (int i = 1; i < count; ++i) args[0] += word(i) + " ";
        return result(CHATCMD_RED);
    }
    // Exactly one argument is wanted; a name with spaces has to be quoted to count as one token.
    // With another count the word goes on to the table lookup.
    if (count == 2) {
        // /거래, /교환, /ㅇㄷ미
        if (IsAnyOf(first, {"/\260\305\267\241", "/rjfo", "/\261\263\310\257", "/ryghks", "/deal",
                            "/\244\267\244\247\271\314"}))
            return args[0] = word(1), result(CHATCMD_DEAL);
        if (IsAnyOf(first, {"/\261\346\265\345", "/rlfem", "/guild"}))  // /길드
            return args[0] = word(1), result(CHATCMD_GUILD);
        if (IsAnyOf(first, {"/\307\330\303\274", "/gocp", "/breakguild"}))  // /해체
            return args[0] = word(1), result(CHATCMD_BREAKGUILD);
        if (IsAnyOf(first, {"/\260\341\274\272", "/ruftjd", "/organize"}))  // /결성
            return args[0] = word(1), result(CHATCMD_ORGANIZE);
    }
    if (count == 1) {
        if (IsAnyOf(first, {"/\306\304\306\274\270\360\301\375", "/recruit", "/vkxlahwlq"}))  // /파티모집
            return result(CHATCMD_RECRUIT);
        if (IsAnyOf(first, {"/\270\360\301\375\270\256\275\272\306\256", "/booking", "/ahwlqfltmxm"}))  // /모집리스트
            return result(CHATCMD_BOOKING);
    }
    // /몬스터, /아이템
    if (count >= 2 && IsAnyOf(first, {"/\270\363\275\272\305\315", "/\276\306\300\314\305\333", "/item", "/monster"})) {
        // Two words are joined again, so "/item red potion" passes "red potion".
        args[0] = count == 3 ? word(1) + " " + word(2) : word(1);
        return result(CHATCMD_ITEM_MONSTER);
    }
    if (count >= 2 && IsAnyOf(first, {"/\270\312\300\314\265\277", "/mapmove", "/mm"})) {  // /맵이동
        args[0] = word(1);
        // The coordinates count only as a pair: "/mm town 150 180" passes both, "/mm town 150"
        // passes 0 and 0.
        args[1] = count == 4 ? word(2) : "0";
        args[2] = count == 4 ? word(3) : "0";
        return result(CHATCMD_MAPMOVE);
    }
    if (count == 2 && IsAnyOf(first, {"/\301\246\270\355", "/wpaud", "/expel"}))  // /제명
        return args[0] = word(1), result(CHATCMD_EXPEL);
    if (count == 2 && first == "/sm") return args[0] = word(1), result(CHATCMD_SM);
    if (first == "/resetstate") return result(CHATCMD_RESETSTATE);
    if (first == "/resetskill") return result(CHATCMD_RESETSKILL);
    if (count == 4 && IsAnyOf(first, {"/changemaptype", "/cmt"})) {
        args = {word(1), word(2), word(3)};
        return result(CHATCMD_CHANGEMAPTYPE);
    }
    // /엠블렘, /앰블렘
    if (IsAnyOf(first,
                {"/emblem", "/\277\245\272\355\267\275", "/\276\332\272\355\267\275", "/dpaqmffpa", "/doaqmffpa"}))
        return result(CHATCMD_EMBLEM);
    if (first == "/hide") return result(CHATCMD_HIDE);
    if (IsAnyOf(first, {"/\306\371\306\256", "/font"})) return result(CHATCMD_FONT);  // /폰트
    // Message 698 is a second word for this command. It is compared with the lowered input, so it
    // matches only if its own Latin letters are lower case.
    const char* minEffectWord = MsgStr(698);
    if (first == "/mineffect" || (minEffectWord && first == minEffectWord)) {
        // Flips between 0 and 1. The command is carried out right here: both settings change and
        // message 687 (on) or 688 (off) goes to the chat window.
        const int value = 1 - m_isMinEffect;
        m_isMinEffect = value;
        m_userMinEffect = value;
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(value == 1 ? 687 : 688), 0x64FFFF);
        // The same code as "/red", but told apart from it by the result: 0 here, -1 there.
        code = CHATCMD_RED;
        return 0;
    }
    if (count == 2 && first == "/remove") return args[0] = word(1), result(CHATCMD_REMOVE);
    if (count == 2 && first == "/summon") return args[0] = word(1), result(CHATCMD_SUMMON);
    if (first == "/shift") {
        // Words that were not typed become empty texts: "/shift 10 20" leaves args[2] empty.
        for (int i = 0; i < 3; ++i) args[static_cast<size_t>(i)] = word(i + 1);
        return result(CHATCMD_SHIFT);
    }
    if (count == 2 && first == "/recall") return args[0] = word(1), result(CHATCMD_RECALL);
    if (count == 2 && first == "/check") return args[0] = word(1), result(CHATCMD_CHECK);
    if (count == 2 && first == "/rc") return args[0] = word(1), result(CHATCMD_RC);
    if (first == "/\277\344\261\335") return result(CHATCMD_FEE);              // /요금
    if (IsAnyOf(first, {"/\300\314\270\247\307\245\275\303", "/showname"})) {  // /이름표시
        code = CHATCMD_SHOWNAME;
        return 0;
    }
    if (count >= 2) {
        const int stat = StatRaiseIndex(first);
        if (stat >= 0) {
            // Text that does not begin with a number gives 0, and only the low eight bits are
            // kept, so 300 becomes 44.
            const uint8_t raise = static_cast<uint8_t>(std::strtol(word(1).c_str(), nullptr, 10));
            CallSeam(GetSessionGameSeam().setPendingStatRaise, stat, raise);
            code = CHATCMD_STAT_RAISE;
            return 0;
        }
    }
    if (first == "/hi") {
        if (count >= 2) {
            args[0] = word(1);
            std::string greeting;
            // The window manager gets every word, args[0] only the first: "/hi all good" gives
            // "all good " and "all". A bare "/hi" leaves the stored chat text alone.
            for (int i = 1; i < count; ++i) greeting += word(i) + " ";
            g_windowMgr.m_chatText = greeting;
        }
        return result(CHATCMD_HI);
    }
    if (count == 2 && IsAnyOf(first, {"/\303\312\264\353", "/cheo", "/invite"}))  // /초대
        return args[0] = word(1), result(CHATCMD_INVITE);

    // Reached by words with no branch above and by those whose argument count fitted none. A table
    // row for a word handled above therefore takes effect only for the remaining counts.
    return result(FindChatCommand(first));
}
