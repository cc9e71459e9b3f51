// "ProhibitionLog.gd": the first ban makes the file, later bans keep its bytes, a
// damaged file is read up to its damaged record, a failed write keeps the old file;
// shortening a ban removes the last record of the actor.
#include "tests/session/session_fixture.h"

#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "platform/text/code_page.h"
#include "session/chat_ban_log.h"
#include "tests/ui/script_mode.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using tol::ByteWriter;

class ChatBanLogTest : public tol::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        tol::os::SetFakeClock(0);
        // An actor for each id below 100, its account id 1000 + id.
        GetSessionWorldSeam().getActorByAid = [](int32_t id) {
            return id < 100 ? reinterpret_cast<CGameActor*>(static_cast<intptr_t>(0x1000 + id)) : nullptr;
        };
        GetSessionActorSeam().getAccountId = [](const CGameActor* a) {
            return static_cast<int32_t>(reinterpret_cast<intptr_t>(a) - 0x1000 + 1000);
        };
        GetSessionGameSeam().getActorName = [](int32_t id) { return "Name" + std::to_string(id); };
        session->m_serverName = "Server";
        kDate = PackedDate(0);
        kTime = PackedTime(0);
    }
    void TearDown() override {
        tol::os::ClearFakeClock();
        SessionTest::TearDown();
    }

    // The actors are asked of the world only while the game mode runs.
    static void InGame(const std::function<void()>& body) {
        tol::test::RunInMode(MODE_GAME, [&](tol::test::ScriptMode&) { body(); });
    }

    std::string ReadLog() const {
        std::ifstream in(game.host(kChatBanLogName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The file's form of one record, written field by field.
    static std::string Record(const std::string& name, const std::string& server, int actor, int aid, int minutes,
                              int date, int time) {
        ByteWriter w;
        w.i32(static_cast<int32_t>(name.size() + 1)).cString(name);
        w.i32(static_cast<int32_t>(server.size() + 1)).cString(server);
        w.i32(actor).i32(aid).i32(minutes).i32(date).i32(time);
        return w.str();
    }
    static std::string Count(int n) { return ByteWriter().i32(n).str(); }

    // The local date and time of a second, packed as the records hold them.
    static int PackedDate(time_t at) {
        tm t{};
        localtime_r(&at, &t);
        return (t.tm_year + 1900) << 16 | (t.tm_mon + 1) << 8 | t.tm_mday;
    }
    static int PackedTime(time_t at) {
        tm t{};
        localtime_r(&at, &t);
        return t.tm_hour << 16 | t.tm_min << 8 | t.tm_sec;
    }

    int kDate = 0;
    int kTime = 0;
};

TEST_F(ChatBanLogTest, TheFirstBanCreatesTheFileAndLaterBansKeepItsBytes) {
    InGame([&] {
        session->AddChatBanRecord(7, 30);
        const std::string first = Record("Name7", "Server", 7, 1007, 30, kDate, kTime);
        EXPECT_EQ(ReadLog(), Count(1) + first);

        tol::os::SetFakeClock(3723000);
        session->AddChatBanRecord(8, 10);
        EXPECT_EQ(ReadLog(),
                  Count(2) + first + Record("Name8", "Server", 8, 1008, 10, PackedDate(3723), PackedTime(3723)));
        EXPECT_EQ(session->m_chatBanRecords.size(), 2u);

        // An actor out of view is not recorded.
        session->AddChatBanRecord(500, 10);
        EXPECT_EQ(session->m_chatBanRecords.size(), 2u);

        CSession again;
        again.LoadChatBanLog();
        ASSERT_EQ(again.m_chatBanRecords.size(), 2u);
        EXPECT_STREQ(again.m_chatBanRecords[1].name, "Name8");
        EXPECT_EQ(again.m_chatBanRecords[1].aid, 1008);
    });
}

TEST_F(ChatBanLogTest, ADamagedFileIsReadUpToItsDamagedRecord) {
    InGame([&] {
        const std::string good = Record("Good", "S", 1, 2, 3, 4, 5);
        const std::string tooLong = Count(40) + std::string(40, 'x');
        struct Damage {
            const char* what;
            std::string bytes;
            size_t records;
        };
        const Damage cases[] = {
            {"count above the records", Count(1000000) + good, 1},
            {"text over 32 bytes", Count(2) + good + tooLong, 1},
            {"text without its zero", Count(2) + good + Count(2) + "ab", 1},
            {"negative length", Count(2) + good + Count(-5), 1},
            {"cut inside the numbers", Count(2) + good + good.substr(0, good.size() - 3), 1},
            {"shorter than the count", "\x01\x00", 0},
        };
        for (const Damage& d : cases) {
            SCOPED_TRACE(d.what);
            ChatBanLogImage image;
            ReadChatBanLog(reinterpret_cast<const uint8_t*>(d.bytes.data()), d.bytes.size(), image);
            EXPECT_EQ(image.records.size(), d.records);
            game.write(kChatBanLogName, d.bytes);
            CSession reader;
            reader.LoadChatBanLog();
            EXPECT_EQ(reader.m_chatBanRecords.size(), d.records);
        }

        // A ban added to a damaged file keeps the whole records and drops the damage.
        game.write(kChatBanLogName, Count(2) + good + tooLong);
        session->AddChatBanRecord(9, 5);
        EXPECT_EQ(ReadLog(), Count(2) + good + Record("Name9", "Server", 9, 1009, 5, kDate, kTime));
    });
}

TEST_F(ChatBanLogTest, AFailedWriteLeavesTheOldFileWhole) {
    InGame([&] {
        session->AddChatBanRecord(7, 30);
        const std::string before = ReadLog();
        // A folder where the new file would be written beside the old one.
        std::filesystem::create_directory(game.host(std::string(kChatBanLogName) + ".new"));
        std::filesystem::create_directory(game.host(std::string(kChatBanLogName) + ".new/x"));
        session->AddChatBanRecord(8, 30);
        EXPECT_EQ(ReadLog(), before);
        EXPECT_EQ(session->m_chatBanRecords.size(), 2u);
        EXPECT_EQ(boxes.boxes.size(), 1u);
    });
}

TEST_F(ChatBanLogTest, ShorteningRemovesTheLastRecordOfTheActorWhenItCoversIt) {
    InGame([&] {
        session->AddChatBanRecord(7, 30);
        session->AddChatBanRecord(7, 60);
        std::vector<std::string> shown;
        EXPECT_EQ(session->CountChatBanRecords(7), 2);
        session->DeleteChatBanRecord(7, 59);  // shorter than the later ban: kept
        EXPECT_EQ(session->CountChatBanRecords(7), 2);
        session->DeleteChatBanRecord(7, 60);
        EXPECT_EQ(session->CountChatBanRecords(7), 1);
        EXPECT_EQ(session->m_chatBanRecords[0].minutes, 30);
        session->DeleteChatBanRecord(8, 60);  // no record
        EXPECT_EQ(session->m_chatBanRecords.size(), 1u);
        // The file keeps both records.
        CSession reader;
        reader.LoadChatBanLog();
        EXPECT_EQ(reader.m_chatBanRecords.size(), 2u);
        // A record of another server is kept but not counted here.
        session->m_serverName = "Other";
        EXPECT_EQ(session->CountChatBanRecords(7), 0);
    });
}

TEST_F(ChatBanLogTest, TheExportWritesBothFiles) {
    InGame([&] {
        session->AddChatBanRecord(7, 30);
        session->SaveChatBanLog();
        std::ifstream in(game.host(kChatBanTextName), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        char when[128];
        std::snprintf(when, sizeof when, "30분채금\t%d년 %d월 %d일\t%d시 %d분 %d초", kDate >> 16, (kDate >> 8) & 0xFF,
                      kDate & 0xFF, kTime >> 16, (kTime >> 8) & 0xFF, kTime & 0xFF);
        const std::string expected = "Name7 - Server - 7 - 1007 - " + tol::text::FromUtf8(when, 949) + "\r\n";
        EXPECT_EQ(text, expected);
        EXPECT_EQ(ReadLog(), Count(1) + Record("Name7", "Server", 7, 1007, 30, kDate, kTime));
    });
}

}  // namespace
