/*
 * Builds .rma texts with the writer or by hand, loads them as CRmaRes and checks the action table,
 * the model names and the interior and shadow values. Action lines fill a table indexed by action
 * number, and each takes the model line last read before it. A bad line shows boxes while the rest
 * of the text still loads, so the tests check boxes and values together.
 */
#include "resource/rma_res.h"

#include "format_fixture.h"
#include "tools/format_writer.h"

#include <string>
#include <vector>

namespace {

using tol::tools::RmaAction;
using tol::tools::RmaLine;
using tol::tools::RmaModel;
using tol::tools::WriteRma;

// "중복되는 액션이 있음" in code page 949.
const std::string kDuplicateBox = "Error: \xC1\xDF\xBA\xB9\xB5\xC7\xB4\xC2 \xBE\xD7\xBC\xC7\xC0\xCC \xC0\xD6\xC0\xBD";
const std::string kSyntaxBox = "Error: Syntax Error in Rma";

class RmaTest : public tol::test::FormatTest<CRmaRes> {
protected:
    RmaTest() : FormatTest("data/model/", "rma") {}
    CRmaRes* Load(const std::string& text) { return LoadText(text); }
};

TEST_F(RmaTest, ReadsEveryKey) {
    // RmaAction takes the action number, the third value, then the first and second: RmaAction(0,
    // 7, 1, 2) gives first 1, second 2, third 7. The actions are out of order and one precedes the
    // model lines, so binding by place in the text shows.
    CRmaRes* rma = Load(WriteRma({
        RmaAction(0, 7, 1, 2),
        RmaModel("walk model.rsx"),
        RmaAction(2, 5, 11, 12, {30, 31}),
        RmaModel("b.rsx"),
        RmaAction(1, 6, 21, 22, {40}),
        {"#interiorzoom", {"1.5"}},
        {"#shadowzoom", {"0.25"}},
        {"#interioroffsetx", {"-12"}},
        {"#interioroffsety", {"34"}},
        {"#interiorframes", {"3", "9"}},
    }));
    ASSERT_TRUE(rma);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(rma->GetName(), "model\\x.rma");
    EXPECT_EQ(rma->m_rsxNames, (std::vector<std::string>{"walk model.rsx", "b.rsx"}));
    // Indexed by action, holding positions in m_rsxNames: action 1 followed b.rsx, name 1, and
    // action 2 followed walk model.rsx, name 0.
    EXPECT_EQ(rma->m_rsxIndex, (std::vector<int32_t>{-1, 1, 0}));
    EXPECT_STREQ(rma->GetRsxName(0), "") << "no model name came before action 0";
    EXPECT_STREQ(rma->GetRsxName(1), "b.rsx");
    EXPECT_STREQ(rma->GetRsxName(2), "walk model.rsx");
    struct Expect {
        int action, first, second, third, further;
    } expected[] = {{0, 1, 2, 7, -1}, {1, 21, 22, 6, 40}, {2, 11, 12, 5, 30}, {3, -1, -1, 4, -1}, {-1, -1, -1, 4, -1}};
    // Actions 3 and -1 lie outside the table and answer -1, with 4 as the third value. The further
    // value of action 2 is the first of its list, 30.
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.action);
        EXPECT_EQ(rma->GetFirstValue(e.action), e.first);
        EXPECT_EQ(rma->GetSecondValue(e.action), e.second);
        EXPECT_EQ(rma->GetThirdValue(e.action), e.third);
        EXPECT_EQ(rma->GetFurtherValue(e.action), e.further);
        EXPECT_EQ(rma->IsActionDefined(e.action), e.first != -1);
    }
    EXPECT_TRUE(rma->HasFurtherValue(2, 31));
    EXPECT_FALSE(rma->HasFurtherValue(2, 12));
    EXPECT_FALSE(rma->HasFurtherValue(9, 30));
    EXPECT_FLOAT_EQ(rma->m_interiorZoom, 1.5f);
    EXPECT_FLOAT_EQ(rma->m_shadowZoom, 0.25f);
    EXPECT_EQ(rma->m_interiorOffsetX, -12);
    EXPECT_EQ(rma->m_interiorOffsetY, 34);
    EXPECT_EQ(rma->m_interiorFrames[0], 3);
    EXPECT_EQ(rma->m_interiorFrames[1], 9);
}

TEST_F(RmaTest, ActionGrowsTheTable) {
    CRmaRes* rma = Load(WriteRma({RmaModel("a.rsx"), RmaAction(3, 4, 10, 20)}));
    ASSERT_TRUE(rma);
    // Action 3 needs entries 0 to 3, so the table grows to four. The gap entries stay undefined
    // and without a model, even though a model line came first.
    ASSERT_EQ(rma->m_actions.size(), 4u);
    ASSERT_EQ(rma->m_rsxIndex.size(), 4u);
    EXPECT_EQ(rma->GetFirstValue(3), 10);
    EXPECT_EQ(rma->GetSecondValue(3), 20);
    EXPECT_EQ(rma->GetThirdValue(3), 4);
    EXPECT_TRUE(rma->m_actions[3].further.empty());
    for (int a = 0; a < 3; ++a) {
        EXPECT_FALSE(rma->IsActionDefined(a));
        EXPECT_EQ(rma->m_rsxIndex[a], -1);
        EXPECT_EQ(rma->GetThirdValue(a), 4);
    }
    EXPECT_FALSE(rma->IsActionDefined(4));
}

TEST_F(RmaTest, DefaultsWithoutKeys) {
    CRmaRes* rma = Load("\r\n   \r\n// nothing here\r\n");
    ASSERT_TRUE(rma);
    EXPECT_TRUE(boxes.empty()) << "blank and comment lines are skipped";
    EXPECT_TRUE(rma->m_actions.empty());
    EXPECT_EQ(rma->m_interiorZoom, 1.0f);
    EXPECT_EQ(rma->m_shadowZoom, 1.0f);
    EXPECT_EQ(rma->m_interiorOffsetX, 0);
    EXPECT_EQ(rma->m_interiorFrames[1], 0);
}

TEST_F(RmaTest, BadLinesShowTheirBoxes) {
    // The last case lacks arguments 3 and 4. Each miss shows the tokenizer's box and then the
    // line's three tokens, so four boxes twice over, and the missing first value counts as 0.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> boxes;
        int first3;  // first value of action 3 afterwards
    } cases[] = {
        {"unknown keys, each line", "#nothing 1\r\nmodel a.rsx\r\n#action 3 4 10 20\r\n", {kSyntaxBox, kSyntaxBox}, 10},
        {"the later duplicate wins", "#action 3 4 10 20\r\n#action 3 4 50 60\r\n", {kDuplicateBox}, 50},
        {"a negative action number", "#action -1 4 10 20\r\n", {kSyntaxBox}, -1},
        {"an action number past the table", "#action 1024 4 10 20\r\n", {kSyntaxBox}, -1},
        {"an action number past int32", "#action 99999999999 4 10 20\r\n", {kSyntaxBox}, -1},
        {"too few arguments",
         "#action 3 4\r\n",
         {"Error: Error in CTokenizer :: operator []", "Error: #action", "Error: 3", "Error: 4",
          "Error: Error in CTokenizer :: operator []", "Error: #action", "Error: 3", "Error: 4"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        CRmaRes* rma = Load(c.text);
        ASSERT_TRUE(rma) << "the reader takes what it can";
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(rma->GetFirstValue(3), c.first3);
        // A refused action number must not grow the table; action 3 alone accounts for four
        // entries.
        EXPECT_LE(rma->m_actions.size(), 4u);
        // Every text loads under the same name, x.rma, so the cached one has to go before the next
        // case can be read.
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RmaTest, TextEndsAtAZeroByte) {
    std::string text = WriteRma({RmaAction(0, 1, 2, 3)});
    // Had the reader gone past the zero byte, there would be two actions and a syntax box.
    text += '\0';
    text += WriteRma({RmaAction(1, 1, 2, 3), {"#bad", {}}});
    CRmaRes* rma = Load(text);
    ASSERT_TRUE(rma);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(rma->m_actions.size(), 1u);
}

TEST_F(RmaTest, ResetEmptiesTheTables) {
    CRmaRes* rma = Load(WriteRma({RmaModel("a.rsx"), RmaAction(1, 2, 3, 4), {"#shadowzoom", {"2"}}}));
    ASSERT_TRUE(rma);
    rma->Reset();
    EXPECT_TRUE(rma->m_actions.empty());
    EXPECT_TRUE(rma->m_rsxNames.empty());
    EXPECT_TRUE(rma->m_rsxIndex.empty());
    EXPECT_STREQ(rma->GetRsxName(1), "");
    // Reset leaves the zoom as it was read from the file.
    EXPECT_EQ(rma->m_shadowZoom, 2.0f);
}

TEST_F(RmaTest, MissingFileIsNotCached) {
    EXPECT_EQ(Get<CRmaRes>("missing.rma"), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{ResourceError("missing")});
}

}  // namespace
