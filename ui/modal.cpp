// The window manager's ways of talking to the player: modal boxes that run the
// current mode's frames until they are answered, the typed manager messages that
// reach the chat, loading, candidate and whisper windows, and the routing of
// incoming whispers.
#include <cstring>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/message_box.h"
#include "render/3d_device.h"
#include "resource/wave.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_text.h"

namespace {

// Chat lines wait in pieces of at most this many bytes while there is no chat window.
constexpr int kPendingLineBytes = 94;
// What a missing message string reads; such lines never reach the chat.
constexpr const char* kMissingTexts[] = {"No Msg", "NO MSG"};
constexpr int kWhisperWidth = 280, kWhisperHeight = 120;
constexpr int kWhisperCascade = 17;
constexpr int kEmailWidth = 280, kEmailHeight = 48;
constexpr uint32_t kWarningColour = 0x00FFFF;

constexpr const char kNewMessageSound[] = "..\\..\\BGM\\Msg_NewMsg.wav";
// "버튼소리.wav" in code page 949: the button click.
constexpr const char kButtonSound[] = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";

bool IsListed(const UIWindowMgr& mgr, const UIWindow* window) {
    for (const UIWindow* w : mgr.m_windows)
        if (w == window) return true;
    return false;
}

bool IsMissingText(const char* text) {
    for (const char* missing : kMissingTexts)
        if (std::strcmp(text, missing) == 0) return true;
    return false;
}

// Where the message boxes and the e-mail window sit: (185, 180) of the 640 x 480
// layout centred on the screen.
void MoveToBoxPlace(UIWindow* w) { w->Move((UIScreenWidth() - 640) / 2 + 185, (UIScreenHeight() - 480) / 2 + 180); }

}  // namespace

// ---- Modal boxes ----

namespace {

// Shows a box on top as the one modal window, waits for its answer and gives the
// focus back. endFocus: the focus control finishes its edit and is let go first.
int RunAsModalBox(UIWindowMgr& mgr, UIWindow* box, bool endFocus) {
    mgr.AddWindow(box);
    mgr.m_captureWnd = nullptr;
    if (endFocus) {
        if (mgr.m_focusEdit) mgr.m_focusEdit->OnFinishEdit();
        mgr.m_focusEdit = nullptr;
    }
    mgr.m_modalBox = box;
    const int answer = mgr.RunModal(box);
    mgr.m_modalBox = nullptr;
    mgr.FocusFirstEdit();
    return answer;
}

// What a box shows, also a line on stderr as for the system's boxes: the client's own
// Korean caption read in the Korean page, as the box draws it.
void PrintShownBox(const char* text, const char* caption) {
    const std::string title = caption ? caption : "";
    if (IsKoreanCaption(title))
        tol::os::PrintBoxLine(text, title, 949);
    else
        tol::os::PrintBoxLine(text, title);
}

}  // namespace

bool IsKoreanCaption(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        const auto lead = static_cast<unsigned char>(caption[i]), trail = static_cast<unsigned char>(caption[i + 1]);
        if (lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1) return true;
    }
    return false;
}

int UIWindowMgr::ErrorMsg(const char* text, int type, int flag, bool appendToOpenBox, int timeOut,
                          const char* caption) {
    if (!text) text = "";
    DebugTrace("windowMgr.ErrorMsg==%s", text);
    if (IsModalBoxOpen()) {
        if (appendToOpenBox) {
            PrintShownBox(text, caption);
            m_modalBox->SendMsg(nullptr, UM_ADDMSGBOXTEXT, reinterpret_cast<intptr_t>(text), 0, 0, 0);
        }
        return ID_CANCEL;
    }
    UIWindow* box = CallSeamOr(GetUIWindowSeam().newMessageBox, static_cast<UIWindow*>(nullptr), text, type, flag,
                               timeOut, caption ? caption : "");
    if (!box) return ID_CANCEL;
    PrintShownBox(text, caption);
    return RunAsModalBox(*this, box, true);
}

int UIWindowMgr::RunModal(UIWindow* box) {
    m_modalResult = 0;
    if (g_sysQuit) return ID_OK;
    // The window whose handler opened the box is still on the stack below: whatever
    // the nested frames close is freed only once the outermost frame starts again.
    const UINestedScope nesting(*this);
    while (m_modalResult == 0) {
        // Read again each time: a frame may switch modes.
        CMode* mode = g_modeMgr.GetCurMode();
        // Without a mode nothing would ever draw the box or answer it.
        if (!mode) return ID_CANCEL;
        mode->OnUpdate();
        // The program is ending: the box is left to the shutdown.
        if (g_sysQuit) return ID_OK;
        // A frame that emptied the window lists took the box with it; nothing can
        // answer it any more.
        if (m_modalResult == 0 && !IsListed(*this, box)) return ID_CANCEL;
    }
    RemoveWindow(box);
    return m_modalResult;
}

int UIWindowMgr::ErrorMsgAutoReturn(const char* text, int timeOut) {
    if (IsModalBoxOpen()) return ID_CANCEL;
    UIWindow* box =
        CallSeamOr(GetUIWindowSeam().newAutoReturnBox, static_cast<UIWindow*>(nullptr), text ? text : "", timeOut);
    if (!box) return ID_CANCEL;
    tol::os::PrintBoxLine(text ? text : "", "");
    return RunAsModalBox(*this, box, true);
}

int UIWindowMgr::AskEmailAddress() {
    if (IsModalBoxOpen()) return ID_CANCEL;
    UIWindow* window = CallSeamOr(GetUIWindowSeam().newEmailAddressWnd, static_cast<UIWindow*>(nullptr));
    if (!window) return ID_CANCEL;
    window->Create(kEmailWidth, kEmailHeight);
    MoveToBoxPlace(window);
    // The e-mail edit keeps whatever focus there is.
    return RunAsModalBox(*this, window, false);
}

// ---- Manager messages ----

int UIWindowMgr::SendMsg(int type, const char* text, intptr_t colour, intptr_t a, intptr_t b) {
    const UIWindowSeam& classes = GetUIWindowSeam();
    UIWindow* chat = GetWindow(WID_NEWCHATWND);
    const auto textArg = reinterpret_cast<intptr_t>(text);
    switch (type) {
    case UIWM_CHAT_ADD:
    case UIWM_CHAT_ADD2: {
        if (!text) return 0;
        if (colour == 0) colour = 0xFFFFFF;
        if (chat) {
            const int msg = type == UIWM_CHAT_ADD ? int{UM_ADDCHAT} : int{UM_ADDCHAT2};
            if (!IsMissingText(text)) chat->SendMsg(nullptr, msg, textArg, colour, a, b);
        } else {
            std::vector<std::string> lines;
            WrapTextByLength(text, lines, kPendingLineBytes);
            for (std::string& line : lines)
                m_pendingChat.push_back(PendingChatLine{std::move(line), static_cast<int>(colour)});
        }
        return 0;
    }
    case UIWM_CHAT_SETLINES:
        if (chat) chat->SendMsg(nullptr, UM_SETCHATLINES, textArg, 0, 0, 0);
        return 0;
    case UIWM_CHAT_OPEN:
        m_chatWndShow = 1;
        if (!chat) chat = MakeWindow(WID_NEWCHATWND);
        if (!chat) return 0;
        chat->SetShow(1);
        MoveToTop(chat);
        chat->SendMsg(nullptr, UM_OPENCHAT, 0, 0, 0, 0);
        return 0;
    case UIWM_LOADING_PROGRESS:
        if (UIWindow* loading = GetWindow(WID_LOADINGWND)) loading->SendMsg(nullptr, UM_PROGRESS, textArg, 0, 0, 0);
        return 0;
    case UIWM_CHATROOM_ADD:
        if (UIWindow* room = GetWindow(WID_CHATROOMWND)) room->SendMsg(nullptr, UM_ADDCHAT, textArg, colour, 0, 0);
        return 0;
    case UIWM_CHAT_SAVELOG:
        if (chat) CallSeam(classes.saveChatLog, chat);
        return 0;
    case UIWM_CHATROOM_SAVELOG:
        if (UIWindow* room = GetWindow(WID_CHATROOMWND)) CallSeam(classes.chatRoomSaveLog, room);
        return 0;
    case UIWM_CANDIDATE_SET:
    case UIWM_CANDIDATE_SET2:
        if (UIWindow* candidates = MakeWindow(WID_CANDIDATEWND))
            candidates->SendMsg(nullptr, UM_SETCANDIDATE, textArg, colour, 0, 0);
        return 0;
    case UIWM_CANDIDATE_CLOSE: DeleteWindow(WID_CANDIDATEWND); return 0;
    case UIWM_WHISPER_OPEN: {
        if (!text || m_whisperMap.count(text)) return 0;
        UIWindow* whisper = CallSeamOr(classes.newWhisperWnd, static_cast<UIWindow*>(nullptr));
        if (!whisper) return 0;
        const std::string name = text;
        whisper->Create(kWhisperWidth, kWhisperHeight);
        AddWindow(whisper);
        const WHISPERWNDINFO& place = m_rectInfo.whisper;
        whisper->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&place), 0, 0, 0);
        whisper->SetShow(1);
        const auto* nick = reinterpret_cast<const char*>(colour);
        const std::string title = nick ? name + "  (" + nick + ")  *^_^*" : name;
        CallSeam(classes.setWhisperPartner, whisper, name, title);

        // Each further window one step down and right of the saved place, or of
        // the screen corner when that would leave the screen.
        const int d = kWhisperCascade * static_cast<int>(m_whisperMap.size());
        const int width = UIScreenWidth(), height = UIScreenHeight();
        if (d > 0) {
            const int x = place.x + d, y = place.y + d;
            if (x > 0 && x + place.w < width - kWhisperCascade && y > 0 && y + place.h < height - kWhisperCascade)
                whisper->Move(x, y);
            else if (d + place.w < width - kWhisperCascade && d + place.h < height - kWhisperCascade)
                whisper->Move(d, d);
        }
        AddWhisperWnd(name, whisper);
        AddWhisperName(name);
        return 1;
    }
    default:
        // Among them 15, which the modes send when they change the cursor.
        return 0;
    }
}

// ---- Whispers ----

bool UIWindowMgr::AddWhisperChat(const char* sender, const char* text, int colour) {
    if (!sender) return false;
    const UISessionSeam& session = GetUISessionSeam();
    const std::string name = sender;
    const bool isFriend = CallSeamOr(session.isFriend, false, name);
    const bool whisperWindows = CallSeamOr(session.whisperWndOption, 0) != 0;
    int opened = 0;
    if (whisperWindows && !isFriend) {
        const char* nick = nullptr;
        if (CallSeamOr(session.isGuildMember, false, name)) {
            nick = "GuildMember";
        } else if (CallSeamOr(session.isFriendName, false, name)) {
            // The name looks like a friend's without being one.
            SendMsg(UIWM_CHAT_ADD, MsgStr(917), kWarningColour);
        } else if (CallSeamOr(session.isLookalikeGuildMember, false, name)) {
            SendMsg(UIWM_CHAT_ADD, MsgStr(919), kWarningColour);
        }
        opened = SendMsg(UIWM_WHISPER_OPEN, sender, reinterpret_cast<intptr_t>(nick));
    } else if (CallSeamOr(session.friendWhisperWndOption, 0) && isFriend) {
        opened = SendMsg(UIWM_WHISPER_OPEN, sender, reinterpret_cast<intptr_t>(MsgStr(102)));
    }
    if (opened) {
        if (GetResMgr()->IsExist(kNewMessageSound))
            PlayWave(kNewMessageSound, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
        else if (CallSeamOr(session.whisperSoundOption, 0))
            PlayWave(kButtonSound, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    }
    if (session.playerName && name == session.playerName()) return false;
    if (whisperWindows && opened) AddWhisperName(name);
    auto it = m_whisperMap.find(name);
    if (it == m_whisperMap.end() || !it->second) return false;
    it->second->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>(text ? text : ""), colour, 2, 0);
    MoveToTop(it->second);
    return true;
}

void UIWindowMgr::AddWhisperWnd(const std::string& name, UIWindow* window) { m_whisperMap.emplace(name, window); }

void UIWindowMgr::RemoveWhisperWnd(const std::string& name) { m_whisperMap.erase(name); }

void UIWindowMgr::NotifyWhisperWnd(const std::string& name) {
    auto it = m_whisperMap.find(name);
    if (it != m_whisperMap.end() && it->second) it->second->SendMsg(nullptr, UM_MENUCOMMAND, 0, 0, 0, 0);
}

namespace {

struct WhisperNameList {
    std::vector<std::string>* names = nullptr;
    int* selection = nullptr;
};

WhisperNameList GetWhisperNameList(UIWindow* chat) {
    const UIWindowSeam& parts = GetUIWindowSeam();
    if (!chat || !parts.whisperNames || !parts.whisperSelection) return {};
    WhisperNameList list{parts.whisperNames(chat), parts.whisperSelection(chat)};
    if (!list.names || !list.selection) return {};
    return list;
}

}  // namespace

void UIWindowMgr::AddWhisperName(const std::string& name) {
    WhisperNameList list = GetWhisperNameList(GetWindow(WID_NEWCHATWND));
    if (!list.names) return;
    std::vector<std::string>& names = *list.names;
    for (const std::string& listed : names)
        if (listed == name) return;
    const int oldCount = static_cast<int>(names.size());
    names.push_back(name);
    if (*list.selection >= oldCount) *list.selection = static_cast<int>(names.size());
}

void UIWindowMgr::SetWhisperTarget(const std::string& name) {
    UIWindow* chat = GetWindow(WID_NEWCHATWND);
    WhisperNameList list = GetWhisperNameList(chat);
    if (!list.names) return;
    std::vector<std::string>& names = *list.names;
    size_t index = 0;
    while (index < names.size() && names[index] != name) ++index;
    if (index == names.size()) names.push_back(name);
    *list.selection = static_cast<int>(index);
    UIWindow* listControl = CallSeamOr(GetUIWindowSeam().whisperList, static_cast<UIWindow*>(nullptr), chat);
    chat->SendMsg(listControl, UM_COMBOBOX_SELECTED, static_cast<intptr_t>(index), 0, 0, 0);
}
