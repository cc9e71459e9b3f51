/*
 * Checks how the table reader cuts bytes into tokens in its three modes, and how it reads files
 * through replaceable access functions. Tokens are pointers into buffers that the reader owns, so
 * they are valid only until those buffers are freed. The file tests serve their contents from a
 * map in memory.
 */
#include "session/table_reader.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Tokens as texts; a null token shows as "<null>".
std::vector<std::string> Texts(const std::vector<const char*>& tokens) {
    std::vector<std::string> out;
    for (const char* t : tokens) out.push_back(t ? t : "<null>");
    return out;
}

// The texts are copied out before returning, because the tokens point into buffers that go away
// with the local reader.
std::vector<std::string> Tokenize(const std::string& bytes, int mode) {
    CTableReader r;
    std::vector<const char*> tokens;
    r.ReadBytes(tokens, bytes.data(), bytes.size(), mode);
    return Texts(tokens);
}

using V = std::vector<std::string>;

// Mode 0 yields only tokens closed by '#'. Mode 1 adds text closed by a CR LF line end, and mode 2
// also puts a null after each '#'. So "/#x" with a line end gives "/", then "/" and "x", then "/",
// null and "x".
TEST(TableReader, TokenizingTable) {
    struct Row {
        std::string bytes;
        V mode0, mode1, mode2;
    } rows[] = {
        {"1#a#\r\n2#b#\r\n",
         {"1", "a", "2", "b"},
         {"1", "a", "2", "b"},
         {"1", "<null>", "a", "<null>", "2", "<null>", "b", "<null>"}},
        {"x\r\n", {}, {"x"}, {"x"}},
        {"//1#2#\r\n", {}, {}, {}},
        {"5#//c#d\r\n", {"5"}, {"5"}, {"5", "<null>"}},
        {"#\r\n", {""}, {""}, {"", "<null>"}},
        {"a#b\nc#\n", {"a", "c"}, {"a", "c"}, {"a", "<null>", "c", "<null>"}},  // LF only: no line tokens
        {"a#b#rest", {"a", "b"}, {"a", "b"}, {"a", "<null>", "b", "<null>"}},   // last line without an end
        {"/#x\r\n", {"/"}, {"/", "x"}, {"/", "<null>", "x"}},                   // one slash is no comment
        {"\r\n\r\n", {}, {}, {}},
        {"", {}, {}, {}},
        {"/", {}, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bytes);
        EXPECT_EQ(Tokenize(r.bytes, 0), r.mode0);
        EXPECT_EQ(Tokenize(r.bytes, 1), r.mode1);
        EXPECT_EQ(Tokenize(r.bytes, 2), r.mode2);
    }
}

class TableReaderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        SetTableFileAccess({[](const std::string& n) { return "lang\\" + n; },
                            [this](const std::string& n) -> std::optional<std::vector<uint8_t>> {
                                // The name is recorded before the lookup, so requests for absent
                                // files are listed too.
                                m_asked.push_back(n);
                                auto it = m_files.find(n);
                                if (it == m_files.end()) return std::nullopt;
                                return std::vector<uint8_t>(it->second.begin(), it->second.end());
                            }});
    }
    // The second function captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { SetTableFileAccess({}); }
    std::map<std::string, std::string> m_files;
    std::vector<std::string> m_asked;
};

TEST_F(TableReaderFiles, ReadsThroughTheLocalizedNameAndKeepsBuffers) {
    m_files["lang\\etcinfo.txt"] = "loadingscreen#3#\r\nevent#1#\r\n";
    m_files["lang\\msgStringTable.txt"] = "first#\r\nsecond#\r\n";
    CTableReader r;
    std::vector<const char*> a, b;
    ASSERT_TRUE(r.Read(a, "etcinfo.txt", 0));
    ASSERT_TRUE(r.Read(b, "msgStringTable.txt", 0));
    EXPECT_EQ(m_asked, (V{"lang\\etcinfo.txt", "lang\\msgStringTable.txt"}));
    EXPECT_EQ(r.BufferCount(), 2u);
    // Tokens of the first file stay valid after the second read.
    EXPECT_EQ(Texts(a), (V{"loadingscreen", "3", "event", "1"}));
    EXPECT_EQ(Texts(b), (V{"first", "second"}));
    // The reader reserves room well beyond the four tokens found here.
    EXPECT_GE(a.capacity(), 4096u);
    // From here on the pointers in a and b dangle, which is why their texts are compared first.
    r.FreeBuffers();
    EXPECT_EQ(r.BufferCount(), 0u);
}

TEST_F(TableReaderFiles, MissingFileGivesFalseAndNoTokens) {
    CTableReader r;
    // The old token shows that a failed read still empties the caller's vector.
    std::vector<const char*> tokens = {"stale"};
    EXPECT_FALSE(r.Read(tokens, "none.txt", 1));
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(r.BufferCount(), 0u);

    // With no access functions set, a read fails in the same way as for a missing file.
    SetTableFileAccess({});
    tokens = {"stale"};
    EXPECT_FALSE(r.Read(tokens, "none.txt", 1));
    EXPECT_TRUE(tokens.empty());
}

}  // namespace
