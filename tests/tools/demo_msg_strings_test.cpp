// The demo's message table: every message the client's sources can show has an English
// text there that the client takes (the format check of the loaded table), so that the
// demo never draws an empty line or the home service's Korean text in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "game/zc_item_common.h"
#include "tests/tools/shown_msg_ids.h"
#include "tools/session_tables.h"

namespace {

// The demo's "msgStringTable.txt" as the client reads it: one '#'-ended text per id.
std::vector<std::string> DemoTableTexts() {
    for (const auto& [name, bytes] : tol::tools::DemoSessionTables()) {
        if (name != "msgStringTable.txt") continue;
        std::vector<std::string> texts;
        size_t start = 0;
        for (size_t end; (end = bytes.find("#\r\n", start)) != std::string::npos; start = end + 3)
            texts.push_back(bytes.substr(start, end - start));
        return texts;
    }
    return {};
}

// Why a demo text cannot stand for the id; empty when it can.
std::string Refusal(const std::string& text, int id) {
    if (text.empty()) return "empty";
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return "not in the demo's Latin letters";
    const char* builtIn = GetBuiltInMsgStr(id);
    if (builtIn && !SameFormatArguments(builtIn, text.c_str()))
        return "its conversions differ from the built-in text's (the client shows the Korean text)";
    return {};
}

// The printf conversions of a text (not counting "%%").
int Conversions(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') {
            if (text[i + 1] != '%') ++n;
            ++i;
        }
    return n;
}

const std::map<int, tol::test::MsgIdSite>& Shown() {
    static const auto ids = tol::test::ShownMsgIds(TOL_SOURCE_DIR);
    return ids;
}

TEST(DemoMsgStrings, TheScanFindsTheIdsOfEveryKindOfCall) {
    const auto& ids = Shown();
    // A number (the purchase refused for the amount), a named constant (the tab that is
    // too wide), a table of ids (the emotion shortcuts), a table's column (the mail
    // results), a loop over a range (the emotion help lines), a base with a loop counter
    // (the guild window's tabs), a function's return (the pet's fullness words) and a
    // parameter through its callers (the guild's lines).
    for (const int id : {240, 1577, 544, 554, 1038, 560, 340, 343, 667, 671, 485}) EXPECT_TRUE(ids.count(id)) << id;
    // Numbers that are compared, masked or added are not ids.
    EXPECT_FALSE(ids.count(1319));
    EXPECT_GT(ids.size(), 500u);
}

TEST(DemoMsgStrings, EveryIdTheClientCanShowHasATextTheClientTakes) {
    const std::vector<std::string> texts = DemoTableTexts();
    ASSERT_EQ(texts.size(), static_cast<size_t>(MSI_COUNT));
    for (const auto& [id, site] : Shown()) {
        if (id >= MSI_COUNT) continue;
        const std::string why = Refusal(texts[static_cast<size_t>(id)], id);
        EXPECT_TRUE(why.empty()) << "message " << id << " (" << site.file << ":" << site.line << "): " << why;
    }
}

TEST(DemoMsgStrings, EveryTextInTheTableIsOneTheClientTakes) {
    const std::vector<std::string> texts = DemoTableTexts();
    ASSERT_EQ(texts.size(), static_cast<size_t>(MSI_COUNT));
    for (int id = 0; id < MSI_COUNT; ++id) {
        const std::string& text = texts[static_cast<size_t>(id)];
        if (text.empty()) continue;
        EXPECT_EQ(Refusal(text, id), "") << "message " << id << ": " << text;
    }
}

// A text that its callers fill takes what they pass: the kinds a checked format call
// names (else the client shows the bare format), and no more conversions than a
// printf-like call passes arguments (else printf reads past them). One local can carry
// ids to calls with different counts that the scan cannot tell apart (a hit line for
// one name or for two): the most any call passes is the bound.
TEST(DemoMsgStrings, EveryFilledTextTakesWhatItsCallersPass) {
    const std::vector<std::string> texts = DemoTableTexts();
    ASSERT_EQ(texts.size(), static_cast<size_t>(MSI_COUNT));
    const auto uses = tol::test::MsgFormatUses(TOL_SOURCE_DIR);
    // The guild's leaving lines, a shop's refusal and a character's rename question.
    for (const int id : {364, 240, 1213}) EXPECT_TRUE(uses.count(id)) << id;
    std::map<int, int> mostArguments;
    for (const auto& [id, use] : uses) {
        if (id < 0 || id >= MSI_COUNT) continue;
        const std::string& text = texts[static_cast<size_t>(id)];
        if (!use.kinds.empty()) {
            // The client's checked formatter takes the text when it reads just these.
            std::string asked;
            for (const char kind : use.kinds) asked += std::string("%") + kind;
            EXPECT_TRUE(SameFormatArguments(asked.c_str(), text.c_str()))
                << "message " << id << " (" << use.file << ":" << use.line << ") passes " << use.kinds << ": " << text;
        }
        if (use.arguments >= 0) mostArguments[id] = std::max(mostArguments[id], use.arguments);
    }
    for (const auto& [id, most] : mostArguments) {
        const std::string& text = texts[static_cast<size_t>(id)];
        EXPECT_LE(Conversions(text), most) << "message " << id << ": " << text;
    }
}

}  // namespace
