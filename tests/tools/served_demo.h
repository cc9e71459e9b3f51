// The demo game folder, the demo server serving it, and the client started in it, for
// the e2e tests that run the client as a player does.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/registry_text.h"
#include "platform/os/registry_text.h"
#include "tests/support/bmp_picture.h"
#include "tests/tools/xinput.h"
#include "tools/demo_folder.h"
#include "tools/demo_server.h"
#include "tools/frame_probe/frame_probe.h"

extern char** environ;

namespace tol::test {

// A client's exit: its code, or -1 when a signal ended it, or nothing when it still ran
// after limit.
inline std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    do {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

// What no demo run may print: a missing picture ("Can't find"), a missing sound or
// sprite ("Cannot find"), a missing script function, or a window the factory lists
// that nothing made.
inline void ExpectNoMissingFileLine(const std::string& errors) {
    for (const char* bad : {"Cannot find", "Can't find", "attempt to call a nil value", "Failed!", "made no window"})
        EXPECT_EQ(errors.find(bad), std::string::npos) << bad << " in:\n" << errors;
}

// How many times text holds what (a packet of a trace, say), not overlapping.
inline size_t CountIn(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The settings the client saved in a demo folder's own store.
inline tol::os::hive::KeyMap SavedSettings(const std::filesystem::path& folder) {
    return tol::os::hive::Parse(ReadText(folder / ".config" / "hklm.reg"));
}

// A dword of those settings under the client's key (subKey below it).
inline std::optional<uint32_t> SavedDword(const tol::os::hive::KeyMap& keys, const std::string& subKey,
                                          const std::string& name) {
    const auto key = keys.find(tol::os::hive::Fold(std::string(tol::tools::kClientRegPath) + "\\" + subKey));
    if (key == keys.end()) return std::nullopt;
    const auto value = key->second.values.find(tol::os::hive::Fold(name));
    if (value == key->second.values.end() || value->second.value.data.size() != 4) return std::nullopt;
    const auto& d = value->second.value.data;
    return static_cast<uint32_t>(d[0] | d[1] << 8 | d[2] << 16 | static_cast<uint32_t>(d[3]) << 24);
}

// A fresh demo folder in the temporary folder; empty when the writer failed.
inline std::filesystem::path MakeDemo(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(getpid()));
    fs::remove_all(folder);
    const std::string make = "TOLCLIENT_CONFIG_DIR='" + folder.string() + "/.config' '" + TOL_BINARY_DIR +
                             "/tools/make_demo' '" + folder.string() + "'";
    return std::system(make.c_str()) == 0 ? folder : fs::path();
}

// Starts the client in folder with the launch keyword and args, on the headless GL
// device with no sound and its boxes on stderr; extraEnv goes before the caller's own
// environment, whose TOLCLIENT_ and SDL_ settings are left out, and replaces those
// defaults it names. stderrPath: where the client's error
// output goes (empty: inherited). The process id, or 0 when it did not start.
inline pid_t SpawnClient(const std::string& folder, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv, const std::string& stderrPath) {
    const std::string client = std::string(TOL_BINARY_DIR) + "/tolclient";
    std::vector<std::string> env;
    // A setting of the caller's replaces the default of the same name.
    for (std::string v : {"TOLCLIENT_CONFIG_DIR=" + folder + "/.config", std::string("SDL_AUDIODRIVER=dummy"),
                          std::string("TOLCLIENT_GFX=gl"), std::string("TOLCLIENT_HEADLESS=1")}) {
        const std::string name = v.substr(0, v.find('=') + 1);
        bool replaced = false;
        for (const std::string& e : extraEnv) replaced = replaced || e.rfind(name, 0) == 0;
        if (!replaced) env.push_back(v);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("TOLCLIENT_", 0) != 0 && v.rfind("SDL_", 0) != 0) env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = {client, "1tol1"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, client.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// The frames a client presents, told by the frame probe (tools/frame_probe) it is started
// with: a test waits for the client to have drawn what it was sent, however slow the
// machine, instead of sleeping a fixed time. Env() goes into the client's environment;
// Spawned() after the start lets the client's end of the pipe go.
class FrameProbe {
public:
    FrameProbe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
        m_read = fds[0];
        m_child = fcntl(fds[1], F_DUPFD, 3);  // inherited across exec; the client never waits on it
        close(fds[1]);
    }
    ~FrameProbe() {
        Spawned();
        if (m_read >= 0) close(m_read);
    }
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    std::vector<std::string> Env() const {
        if (m_child < 0) return {};
        return {"LD_PRELOAD=" + std::string(TOL_BINARY_DIR) + "/tools/libtol_frame_probe.so",
                "TOL_FRAME_PROBE_FD=" + std::to_string(m_child)};
    }
    void Spawned() {
        if (m_child >= 0) close(m_child);
        m_child = -1;
    }
    // The frames presented so far, and whether the game mode has run on the map.
    size_t Frames() {
        Drain();
        return m_frames;
    }
    bool OnTheMap() {
        Drain();
        return m_onTheMap;
    }
    // The CLOCK_MONOTONIC time of the last frame presented, in nanoseconds (0: none yet).
    uint64_t LastFrameTime() {
        Drain();
        return m_lastTime;
    }
    // Until something more comes, or wait is out.
    void Poll(std::chrono::milliseconds wait) {
        if (m_read < 0) return;
        pollfd p{m_read, POLLIN, 0};
        poll(&p, 1, static_cast<int>(wait.count()));
    }

private:
    void Drain() {
        if (m_read < 0) return;
        uint8_t buffer[4096];
        for (ssize_t n; (n = read(m_read, buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                m_partial[m_have++] = buffer[i];
                if (m_have < sizeof m_partial) continue;
                uint64_t value = 0;
                std::memcpy(&value, m_partial, sizeof value);
                if (value & tol::tools::kGameModeMark) {
                    m_onTheMap = true;
                } else {
                    ++m_frames;
                    m_lastTime = value;
                }
                m_have = 0;
            }
        }
    }

    int m_read = -1;
    int m_child = -1;
    size_t m_frames = 0;
    uint64_t m_lastTime = 0;
    bool m_onTheMap = false;
    uint8_t m_partial[8] = {};
    size_t m_have = 0;
};

// Whether the process runs; an ended one is left to be reaped by whoever waits for it.
inline bool ProcessRuns(pid_t pid) {
    if (pid <= 0) return false;
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Until the client pid has presented frames more frames; false when it ended first or
// the generous limit (a hang guard, not a bound of speed) is out.
inline bool WaitFrames(FrameProbe& probe, pid_t pid, int frames,
                       std::chrono::seconds limit = std::chrono::seconds(120)) {
    const size_t until = probe.Frames() + static_cast<size_t>(frames);
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (probe.Frames() < until) {
        if (!ProcessRuns(pid) || std::chrono::steady_clock::now() > giveUp) return false;
        probe.Poll(std::chrono::milliseconds(100));
    }
    return true;
}

// The demo folder with the demo server on a free port, serving from a thread of its own
// until Stop(); its packet log ("zone -> 0x0073", ...) is the folder's demo_server.log.
class ServedDemo {
public:
    // tune: changes the server's options before it listens (a flood, say).
    explicit ServedDemo(const std::string& prefix, const std::function<void(tol::tools::DemoServerOptions&)>& tune = {})
        : m_folder(MakeDemo(prefix)) {
        if (m_folder.empty()) return;
        m_log = std::fopen((m_folder / "demo_server.log").string().c_str(), "w");
        if (!m_log) return;
        std::setvbuf(m_log, nullptr, _IONBF, 0);
        tol::tools::DemoServerOptions options;
        options.accountPort = 0;
        options.log = m_log;
        if (tune) tune(options);
        m_server = std::make_unique<tol::tools::DemoServer>(options);
        if (!m_server->Listen()) return;
        std::ofstream xml(m_folder / "data" / "clientinfo.xml", std::ios::binary | std::ios::trunc);
        xml << tol::tools::DemoClientInfoXml(m_server->Port(tol::tools::DemoRole::Account));
        if (!xml) return;
        m_serving = std::thread([this] {
            while (!m_stop) m_server->Step(10);
        });
    }
    ~ServedDemo() {
        Stop();
        if (m_log) std::fclose(m_log);
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }
    ServedDemo(const ServedDemo&) = delete;
    ServedDemo& operator=(const ServedDemo&) = delete;

    bool Ready() const { return m_serving.joinable(); }
    const std::filesystem::path& Folder() const { return m_folder; }
    std::string Trace() const { return ReadText(m_folder / "demo_server.log"); }
    void Stop() {
        m_stop = true;
        if (m_serving.joinable()) m_serving.join();
    }

private:
    std::filesystem::path m_folder;
    FILE* m_log = nullptr;
    std::unique_ptr<tol::tools::DemoServer> m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_serving;
};

// Korean letters in code page 949 (a lead byte of its Hangul rows, 0xA4 or 0xB0 ..
// 0xC8, before a trail byte 0xA1 .. 0xFE) or in UTF-8 (0xEA .. 0xED before a
// continuation byte).
inline bool HasKoreanLetters(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]), trail = static_cast<unsigned char>(text[i + 1]);
        if ((lead == 0xA4 || (lead >= 0xB0 && lead <= 0xC8)) && trail >= 0xA1 && trail <= 0xFE) return true;
        if (lead >= 0xEA && lead <= 0xED && trail >= 0x80 && trail <= 0xBF) return true;
    }
    return false;
}

// Whether the chat window saved its log ("/savechat" writes each tab to
// "Chat\Chat_<tab>_NNN.txt" in the game folder).
inline bool ChatSaved(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Chat", ec) && !std::filesystem::is_empty(folder / "Chat", ec);
}

// The saved chat of a demo run holds no empty line and no Korean letters: the demo runs
// a Latin service type, so every line it showed must be readable in it.
inline void ExpectSavedChatReadable(const std::filesystem::path& folder) {
    ASSERT_TRUE(ChatSaved(folder)) << "the chat was not saved";
    size_t lines = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder / "Chat")) {
        std::istringstream in(ReadText(file.path()));
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            ++lines;
            EXPECT_FALSE(line.empty()) << file.path().filename() << " line " << number << " is empty";
            EXPECT_FALSE(HasKoreanLetters(line)) << file.path().filename() << " line " << number << ": " << line;
        }
    }
    EXPECT_GT(lines, 0u) << "the saved chat holds no line";
}

// How an e2e walk on the map opens (DemoClient::OpenOnTheMap): the packets it waits for
// on the way in, where beside the test program its shots are kept (not kept when
// empty), the name of its first shot, and whether the pointer then goes out of the way.
struct MapOpening {
    std::vector<std::string> packets = {"zone -> 0x0073"};
    std::string keptAs;
    std::string shot = "first";
    bool pointerAside = false;

    MapOpening& WaitingFor(std::vector<std::string> list) {
        packets = std::move(list);
        return *this;
    }
    MapOpening& KeepingShotsAs(std::string prefix) {
        keptAs = std::move(prefix);
        return *this;
    }
    MapOpening& FirstShot(std::string name) {
        shot = std::move(name);
        return *this;
    }
    MapOpening& PointerAside() {
        pointerAside = true;
        return *this;
    }
};

// The client started in a served demo folder with the token login, as a player starts
// it; everything goes with the object, the client first.
class DemoClient {
public:
    explicit DemoClient(const std::string& prefix, const std::function<void(tol::tools::DemoServerOptions&)>& tune = {})
        : m_demo(prefix, tune) {}
    ~DemoClient() { StopClient(); }
    DemoClient(const DemoClient&) = delete;
    DemoClient& operator=(const DemoClient&) = delete;

    bool Ready() const { return m_demo.Ready(); }
    const std::filesystem::path& Folder() const { return m_demo.Folder(); }
    std::string Trace() const { return m_demo.Trace(); }

    // Starts the client with its frame probe; env as SpawnClient takes it. Input sent
    // from here on waits for the client's frames (tests/tools/xinput.h).
    bool StartClient(const std::vector<std::string>& env = {"TOLCLIENT_ENTER_AFTER_FRAMES=15"}) {
        m_probe = std::make_unique<FrameProbe>();
        std::vector<std::string> all = env;
        for (const std::string& v : m_probe->Env()) all.push_back(v);
        m_pid = SpawnClient(Folder().string(), {"-t:demo demo 0"}, all, (Folder() / "stderr.txt").string());
        m_probe->Spawned();
        if (m_pid <= 0) return false;
        ClientFrameWait() = [this](int frames) { return WaitFrames(frames); };
        return true;
    }
    pid_t Pid() const { return m_pid; }
    bool ClientRuns() { return ProcessRuns(m_pid); }
    // The client was reaped by the test: nothing of it is left to stop.
    void ClientEnded() {
        m_pid = 0;
        ClientFrameWait() = nullptr;
    }
    // Until the client has presented frames more frames (WaitFrames above).
    bool WaitFrames(int frames, std::chrono::seconds limit = std::chrono::seconds(120)) {
        return m_probe && tol::test::WaitFrames(*m_probe, m_pid, frames, limit);
    }
    // Until the client has presented a frame span after now, and two more: what runs on
    // the client's clock (a fade-in of a quarter second, say) is over in what it shows.
    bool WaitFramesAfter(std::chrono::milliseconds span, std::chrono::seconds limit = std::chrono::seconds(120)) {
        if (!m_probe) return false;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const uint64_t target = static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec) +
                                static_cast<uint64_t>(span.count()) * 1000000u;
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (m_probe->LastFrameTime() < target) {
            if (!ClientRuns() || std::chrono::steady_clock::now() > giveUp) return false;
            m_probe->Poll(std::chrono::milliseconds(100));
        }
        return WaitFrames(2, limit);
    }
    // Until the game mode has run on the map and then drawn frames frames.
    bool WaitOnTheMap(int frames, std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!m_probe || !m_probe->OnTheMap()) {
            if (!m_probe || !ClientRuns() || std::chrono::steady_clock::now() > giveUp) return false;
            m_probe->Poll(std::chrono::milliseconds(100));
        }
        return WaitFrames(frames, limit);
    }
    // Until the trace holds what (count times), or the time is out, while the client runs.
    // A line of what the server sent ("zone -> ...") is waited for until the client has
    // also drawn frames after it: it has read the packet and opened what it asks for, so a
    // key or click that answers it reaches that window.
    bool WaitFor(const std::string& what, std::chrono::seconds limit, size_t count = 1) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (CountIn(Trace(), what) >= count) return !IsServerSend(what) || WaitFrames(kReadFrames);
            if (!ClientRuns()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Starts the client and waits for each packet in turn (the map entered, then what the
    // test needs), lets the game mode draw its first frames on the map, with the map's
    // windows, and finds the client's window for shots and input.
    bool EnterMap(const std::vector<std::string>& packets = {"zone -> 0x0073"}) {
        if (!StartClient()) return false;
        for (const std::string& packet : packets)
            if (!WaitFor(packet, std::chrono::seconds(60))) return false;
        return WaitOnTheMap(kSettleFrames) && FindWindow();
    }
    // The opening of a walk on the map: the client on it with the packets the walk
    // waits for (EnterMap), its shots kept from then on, the first shot taken and, when
    // asked, the pointer moved to the top middle of the window (which gives it the
    // keyboard, and where no name shows over the windows) and 18 frames let pass. The
    // first shot; nothing when a step failed (the trace shows how far it came).
    std::optional<Picture> OpenOnTheMap(const MapOpening& opening) {
        if (!Ready() || !EnterMap(opening.packets)) return std::nullopt;
        if (!opening.keptAs.empty()) KeepShotsAs(std::string(TOL_BINARY_DIR) + "/" + opening.keptAs);
        std::optional<Picture> first = Shot(opening.shot);
        if (!first || !opening.pointerAside) return first;
        if (!RunXdotool("mousemove --sync --window " + m_window + " " + std::to_string(first->width / 2) + " 40"))
            return std::nullopt;
        LetFramesPass(18);
        return first;
    }
    // Finds the client's window, for shots and input (EnterMap does it on the map).
    bool FindWindow() {
        const std::optional<std::string> window = FindClientWindow(m_pid, std::chrono::seconds(60));
        if (!window) return false;
        m_window = *window;
        return true;
    }
    // Whether a trace line is one of what the server sent to the client.
    static bool IsServerSend(const std::string& line) { return line.find(" -> ") != std::string::npos; }
    // The frames after a packet's send by which the client has read it and acted on it.
    static constexpr int kReadFrames = 3;
    // The frames a test lets pass for the client to show what it was sent (a window
    // opened, a line echoed) before it looks.
    static constexpr int kSettleFrames = 30;
    const std::string& Window() const { return m_window; }
    // Shots are also copied beside the test program under this prefix, for a person to
    // look at after a failure.
    void KeepShotsAs(std::string prefix) { m_keptPrefix = std::move(prefix); }
    // The client's window now, as Folder()/name.bmp.
    std::optional<Picture> Shot(const std::string& name) {
        const std::filesystem::path path = Folder() / (name + ".bmp");
        if (!CaptureWindow(m_window, path.string())) return std::nullopt;
        if (!m_keptPrefix.empty()) {
            std::error_code ec;
            std::filesystem::copy_file(path, m_keptPrefix + name + ".bmp",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return ReadBmp24(path.string());
    }
    // The client still runs, and nothing it needed was missing.
    void ExpectRunningWithNothingMissing() {
        const std::string errors = ReadText(Folder() / "stderr.txt");
        EXPECT_TRUE(ClientRuns()) << errors;
        ExpectNoMissingFileLine(errors);
    }
    // Every chat line the client showed is readable in the demo's Latin code page
    // (ExpectSavedChatReadable). The chat line along the bottom of the screen takes the
    // "/savechat" command when it is open; else Return opens it first.
    void ExpectEveryChatLineReadable() {
        const std::optional<Picture> screen = Shot("before_savechat");
        ASSERT_TRUE(screen.has_value());
        for (int attempt = 0; attempt < 2 && !ChatSaved(Folder()); ++attempt) {
            if (attempt == 0) {
                ASSERT_TRUE(ClickAt(m_window, 340, screen->height - 12));
            }
            ASSERT_TRUE(LetFramesPass(20));
            ASSERT_TRUE(TypeText("/savechat"));
            ASSERT_TRUE(PressKeys("Return"));
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!ChatSaved(Folder()) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ExpectSavedChatReadable(Folder());
    }
    void StopClient() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (waitpid(m_pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        ClientEnded();
    }

private:
    ServedDemo m_demo;
    std::unique_ptr<FrameProbe> m_probe;
    pid_t m_pid = 0;
    std::string m_window;
    std::string m_keptPrefix;
};

}  // namespace tol::test
