// The windows that read a settings hive or a game file as they open: the book window
// (a book's file and the bookmark of its title), the character choice window's
// remembered slot and the detail window's snap checks. Input: [flags][snap][hive,
// after its length][book file]. The flags pick the book (bits 0-1), whether its pages
// are shown or read aloud (bit 2), the page asked for (bits 3-7, 0 asks for the
// bookmark); the snap byte gives the session's four snap switches and the number of
// character slots. The program's wiring is used whole, so the windows are the real ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/globals.h"
#include "app/file/file_mgr.h"
#include "fuzz_support.h"
#include "platform/os/game_path.h"
#include "platform/os/registry.h"
#include "render/math/trig_table.h"
#include "session/session.h"
#include "tools/demo_folder.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/items/book_wnd.h"
#include "windows/login/select_char_wnd.h"
#include "wiring.h"

namespace {

std::string g_hives[2];
std::string g_folder;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string config = ScratchFolder("window-settings-config");
    setenv("TOLCLIENT_CONFIG_DIR", config.c_str(), 1);
    g_hives[0] = tol::os::SettingsFolder() + "/hklm.reg";
    g_hives[1] = tol::os::SettingsFolder() + "/hkcu.reg";
    InitTrigTables();
    WireClient();
    // The demo's game folder gives the item table the book's title comes from and the
    // sprites of the windows' buttons.
    g_folder = ScratchFolder("window-settings");
    if (!tol::tools::WriteDemoFolder(g_folder, "")) return false;
    tol::os::SetGameFolder(g_folder);
    g_session.InitTables();
    g_regPath = tol::tools::kClientRegPath;
    // The input's book file, a loose one, is read before the demo's archived one.
    g_readFolderFirst = true;
    g_session.m_serverName = "Server";
    g_session.SetPlayerName("Me");
    std::error_code ec;
    std::filesystem::create_directories(g_folder + "/data/book", ec);
    return !ec;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void ReadRememberedSlot(uint8_t snap) {
    const int savedSlots = g_charSlotCount, savedChars = g_charCount;
    g_charSlotCount = 3 * (snap >> 4);
    g_charCount = snap & 8 ? g_charSlotCount + 1 : 0;
    {
        UISelectCharWnd select;
        select.LoadCurSlot();
        Check(select.m_slot >= 0 && select.m_slot < 3);
        Check(select.m_page >= 0 && (select.m_page == 0 || select.m_page < select.m_pageCount));
    }
    g_charSlotCount = savedSlots;
    g_charCount = savedChars;
}

void ReadSnapChecks(uint8_t snap) {
    // Any number the session holds is a switch: the checks show it as on or off.
    static constexpr int32_t kValues[4] = {0, 1, -1, 2};
    g_session.m_monsterSnapOn_NoSkill = kValues[snap & 3];
    g_session.m_monsterSnapOn_Skill = kValues[(snap >> 2) & 3];
    g_session.m_isItemSnap = kValues[(snap >> 4) & 3];
    g_session.m_isNoCtrl = kValues[(snap >> 6) & 3];
    if (UIWindow* detail = g_windowMgr.MakeWindow(WID_DETAILLEVELWND)) detail->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    g_windowMgr.DeleteWindow(WID_DETAILLEVELWND);
    g_session.m_monsterSnapOn_NoSkill = g_session.m_monsterSnapOn_Skill = 0;
    g_session.m_isItemSnap = g_session.m_isNoCtrl = 0;
}

void ReadBook(uint8_t flags, std::string_view file) {
    static const char* const kIds[4] = {"7101", "501", "7101", "0"};
    const char* id = kIds[flags & 3];
    const std::string path = g_folder + "/data/book/" + id + ".txt";
    WriteWholeFile(path, file);
    auto* book = static_cast<UIBookWnd*>(g_windowMgr.MakeWindow(WID_BOOKWND));
    if (book) {
        const intptr_t mode = flags & 4 ? UIBookWnd::kPageMode : 0;
        book->SendMsg(nullptr, UM_OPENBOOK, reinterpret_cast<intptr_t>(id), mode, flags >> 3, 0);
        // A window the reading ended has gone; the pages are checked while it stands.
        if (g_windowMgr.GetWindow(WID_BOOKWND) == book) {
            Check(book->m_lineCount == static_cast<int32_t>(book->m_lines.size()));
            Check(book->m_pageCount * UIBookWnd::kLinesPerPage >= book->m_lineCount);
            for (const int command : {UIBookWnd::ID_NEXTPAGE, UIBookWnd::ID_PREVPAGE, UIBookWnd::ID_BOOKMARK})
                book->SendMsg(nullptr, UM_COMMAND, command, 0, 0, 0);
            book->OnProcess();
        }
    }
    g_windowMgr.DeleteWindow(WID_BOOKWND);
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// The windows read the font configuration, whose one-time set-up the font library
// never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    if (!ready) std::abort();
    if (size < 2) return 0;
    const uint8_t flags = data[0], snap = data[1];
    const std::vector<std::string_view> parts = SplitInput(data + 2, size - 2, 2);
    for (const std::string& hive : g_hives) WriteWholeFile(hive, parts[0]);
    tol::os::ReloadRegistry();
    ReadRememberedSlot(snap);
    ReadSnapChecks(snap);
    ReadBook(flags, parts[1]);
    g_windowMgr.RemoveAllWindows();
    return 0;
}
