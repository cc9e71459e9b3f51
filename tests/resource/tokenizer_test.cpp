/*
 * Checks how CTokenizer cuts text into tokens, both from a string given to Parse and from a stream
 * read by ReadLine. Single tokenizers are reused for several lines, so a token left over from an
 * earlier line would show as a mismatch. The last test covers indexes outside the list, which give
 * an empty string and raise message boxes that a BoxRecorder collects.
 */
#include "resource/tokenizer.h"

#include "tests/support/box_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

Tokens TokensOf(const CTokenizer& tok) {
    Tokens out;
    // Stays below GetNumToken, because an index outside the list raises boxes.
    for (int i = 0; i < tok.GetNumToken(); ++i) out.push_back(tok[i]);
    return out;
}

TEST(Tokenizer, ParseSplitsLines) {
    struct Case {
        const char* what;
        std::string line;
        Tokens tokens;
    } cases[] = {
        {"quotes group, a comment ends the line", "a \"b c\" d // note", {"a", "b c", "d"}},
        {"leading blanks make no empty token", "   x  y", {"x", "y"}},
        {"tabs and a carriage return separate", "a\tb\r", {"a", "b"}},
        {"an empty pair of quotes is a token", "a \"\" b", {"a", "", "b"}},
        {"an empty line is one empty token", "", {""}},
        {"a blank line has none", "   ", {}},
        {"a comment line has none", "// all of it", {}},
        {"a comment drops the token it cuts", "a//b", {}},
        {"no comment inside quotes", "\"a//b\" c", {"a//b", "c"}},
        {"a quote drops what was built before it", "x\"y z\"", {"y z"}},
        {"an open quote runs to the end", "a \"b c", {"a", "b c"}},
        {"one slash is text", "a/b /", {"a/b", "/"}},
        {"bytes from 0x80 are text", "\xC0\xAF\xA0\x85 \xBD\xBA", {"\xC0\xAF\xA0\x85", "\xBD\xBA"}},
    };
    CTokenizer tok;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tok.Parse(c.line);
        EXPECT_EQ(TokensOf(tok), c.tokens);
    }
}

TEST(Tokenizer, TokensStopAtTheLineLimit) {
    CTokenizer tok;
    // The x run is cut at kLineMax, but parsing goes on to the blank, so "y" is still found as
    // token 1.
    tok.Parse(std::string(3000, 'x') + " y");
    ASSERT_EQ(tok.GetNumToken(), 2);
    EXPECT_EQ(tok[0].size(), CTokenizer::kLineMax);
    EXPECT_EQ(tok[1], "y");
}

TEST(Tokenizer, ReadLineCutsLongLinesAndGoesOn) {
    // The middle line passes the limit inside its run of a's, so " tail" is lost with the excess.
    // The last line has no line end and must still be read.
    std::istringstream in("first line\r\n" + std::string(1500, 'a') + " tail\r\nlast");
    CTokenizer tok;
    ASSERT_TRUE(tok.ReadLine(in));
    EXPECT_EQ(TokensOf(tok), (Tokens{"first", "line"}));
    ASSERT_TRUE(tok.ReadLine(in));
    ASSERT_EQ(tok.GetNumToken(), 1) << "the part past the limit is dropped";
    EXPECT_EQ(tok[0], std::string(CTokenizer::kLineMax, 'a'));
    ASSERT_TRUE(tok.ReadLine(in));
    EXPECT_EQ(TokensOf(tok), Tokens{"last"});
    EXPECT_FALSE(tok.ReadLine(in));
}

TEST(Tokenizer, IndexOutsideShowsTheLine) {
    tol::test::BoxRecorder rec;
    CTokenizer tok;
    tok.Parse("#action 3");
    EXPECT_EQ(tok[1], "3");
    EXPECT_TRUE(rec.boxes.empty());
    // Each bad index raises three boxes, the heading and one for each of the two tokens, so
    // indexes 2 and -1 give six.
    EXPECT_EQ(tok[2], "");
    EXPECT_EQ(tok[-1], "");
    EXPECT_EQ(rec.boxes,
              (std::vector<std::string>{"Error: Error in CTokenizer :: operator []", "Error: #action", "Error: 3",
                                        "Error: Error in CTokenizer :: operator []", "Error: #action", "Error: 3"}));
}

}  // namespace
