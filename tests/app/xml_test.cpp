/*
 * Checks the XML parser by parsing small texts and comparing the tree of nodes they leave: names,
 * child and sibling links, text, and start and end positions. Two tables carry most of the cases,
 * one for the text of a node reached by path, one for broken markup and the tree that remains of
 * it. The single tests cover what a table row can't show, such as parsing twice into one document,
 * very deep or wide input and the global document behind the client info. Parsing comes first in
 * each test, since the lookups walk the tree it builds.
 */
#include "app/xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// The end pointer comes from the string's size, so a zero byte inside the text doesn't cut the
// input short.
bool ParseText(XMLDocument& doc, const std::string& text) { return doc.Parse(text.data(), text.data() + text.size()); }

// Follows a path of child names ("a/b/c") from the document.
XMLNode* Find(XMLDocument& doc, const std::string& path) {
    XMLNode* n = &doc;
    size_t pos = 0;
    // The last name sets pos to path.size() + 1, which ends the loop: for "a/b" pos goes 0, 2, 4.
    // A name that isn't found makes n null, so the whole path gives null.
    while (n && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        n = n->FindChild(path.substr(pos, slash - pos).c_str());
        pos = slash + 1;
    }
    return n;
}

// One row: parse xml, go to path, expect exactly text. The label also goes to NameFromLabel for
// the test's name, and GoogleTest needs those names to be unique within the suite.
struct TextCase {
    const char* what;
    const char* xml;
    const char* path;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase; without it a failure would print the struct as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

class XmlTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(XmlTextTest, GivesText) {
    const TextCase& c = GetParam();
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, c.xml)) << c.what;
    XMLNode* n = Find(doc, c.path);
    // Stops here on a wrong path, because the next lines dereference n.
    ASSERT_NE(n, nullptr) << c.what;
    EXPECT_EQ(n->GetText(), c.text) << c.what;
    // The cache answers the same a second time.
    EXPECT_EQ(n->GetText(), c.text) << c.what;
}

// The rows separate two kinds of children. One with an end tag is skipped and the text goes on
// after it, so "p<b>x</b>q" gives "pq"; an empty element or a comment ends the text, so "x<br/>y"
// gives only "x". Only registrationweb keeps its entities encoded, as its row expects "&amp;" back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTextTest,
    testing::Values(TextCase{"child skipped in the parent's text", "<a><b>x</b>y</a>", "a", "y"},
                    TextCase{"the child's own text", "<a><b>x</b>y</a>", "a/b", "x"},
                    TextCase{"text before and after a child", "<a>p<b>x</b>q</a>", "a", "pq"},
                    TextCase{"three entities", "<a>1&lt;2&gt;3&amp;4</a>", "a", "1<2>3&4"},
                    TextCase{"an unknown entity gives nothing", "<a>x&quot;y&#65;z</a>", "a", "xyz"},
                    TextCase{"registrationweb is kept verbatim",
                             "<c><registrationweb>http://h/?a=1&amp;b=2&lt;</registrationweb></c>", "c/registrationweb",
                             "http://h/?a=1&amp;b=2&lt;"},
                    TextCase{"line breaks are dropped, blanks kept", "<a>one\r\ntwo \tthree\n</a>", "a",
                             "onetwo \tthree"},
                    TextCase{"attributes are ignored", "<a x=\"1\" y='2'>text</a>", "a", "text"},
                    TextCase{"a tab ends the name", "<a\tx=\"1\">t</a>", "a", "t"},
                    TextCase{"an empty element has no text", "<r><e/><f>z</f></r>", "r/e", ""},
                    TextCase{"empty element with a blank", "<r><e /><f>z</f></r>", "r/f", "z"},
                    TextCase{"an empty child ends the parent's text", "<r>x<br/>y</r>", "r", "x"},
                    TextCase{"a comment ends the text", "<r>x<!-- c -->y</r>", "r", "x"},
                    TextCase{"declaration before the root", "<?xml version=\"1.0\"?>\n<r>v</r>", "r", "v"},
                    TextCase{"an end tag that closes nothing is ignored", "<a><b>x</c>y</b>z</a>", "a", "z"},
                    TextCase{"unclosed element runs to the first markup", "<a>text<b>", "a", "text"},
                    TextCase{"nested with same names", "<a><a>in</a>out</a>", "a", "out"},
                    TextCase{"text of a deep child", "<a><b><c>deep</c></b></a>", "a/b/c", "deep"},
                    TextCase{"entity without a semicolon runs to the end", "<a>x&lt</a>", "a", "x"}),
    tol::test::NameFromLabel(&TextCase::what));

TEST(XmlTest, EmptyElementsAreSiblings) {
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<r><e/><f>z</f></r>"));
    XMLNode* e = Find(doc, "r/e");
    ASSERT_NE(e, nullptr);
    // An empty element has no start position, and the f after it must be its sibling, not its
    // child.
    EXPECT_EQ(e->GetStart(), nullptr);
    EXPECT_EQ(e->GetFirstChild(), nullptr);
    ASSERT_NE(e->GetNextSibling(), nullptr);
    EXPECT_STREQ(e->GetNextSibling()->GetName(), "f");
    EXPECT_EQ(e->FindNextSibling("f"), e->GetNextSibling());
    // The search begins after the node itself, so e doesn't find itself.
    EXPECT_EQ(e->FindNextSibling("e"), nullptr);
}

TEST(XmlTest, CommentMakesNoNode) {
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<r><!-- note --><e/></r>"));
    XMLNode* r = Find(doc, "r");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->GetFirstChild(), nullptr);
    EXPECT_STREQ(r->GetFirstChild()->GetName(), "e");
    EXPECT_EQ(r->GetFirstChild()->GetNextSibling(), nullptr);
}

TEST(XmlTest, RepeatedElementsAndNames) {
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<c><connection><n>0</n></connection><other/><connection><n>1</n></connection></c>"));
    XMLNode* first = Find(doc, "c/connection");
    ASSERT_NE(first, nullptr);
    // The search passes over the "other" element in between; the n values 0 and 1 tell the two
    // connections apart.
    XMLNode* second = first->FindNextSibling("connection");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FindChild("n")->GetText(), "1");
    EXPECT_EQ(second->FindNextSibling("connection"), nullptr);
    // Names compare case-sensitively.
    EXPECT_EQ(Find(doc, "C"), nullptr);
    EXPECT_EQ(Find(doc, "c/Connection"), nullptr);
}

TEST(XmlTest, EndPositions) {
    XMLDocument doc;
    const std::string text = "<a>x</a>tail<b>open";
    ASSERT_TRUE(ParseText(doc, text));
    XMLNode* a = Find(doc, "a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetEnd(), nullptr);
    // Both tags count towards the span: 3 for "<a>", 1 for "x" and 4 for "</a>".
    EXPECT_EQ(a->GetEnd() - a->GetStart(), 8);
    XMLNode* b = Find(doc, "b");
    ASSERT_NE(b, nullptr);
    // An element that is never closed has a null end, yet its text still runs to the end of the
    // input.
    EXPECT_EQ(b->GetEnd(), nullptr);
    EXPECT_EQ(b->GetText(), "open");
}

TEST(XmlTest, ReparseClearsTheTree) {
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<first><x>1</x></first>"));
    ASSERT_NE(Find(doc, "first"), nullptr);
    ASSERT_TRUE(ParseText(doc, "<second>2</second>"));
    EXPECT_EQ(Find(doc, "first"), nullptr);
    ASSERT_NE(Find(doc, "second"), nullptr);
    EXPECT_EQ(Find(doc, "second")->GetText(), "2");
    // The new root stands alone, so nothing of the first parse is still linked beside it.
    EXPECT_EQ(doc.GetFirstChild()->GetNextSibling(), nullptr);
}

TEST(XmlTest, DocumentWithoutElementsFails) {
    XMLDocument doc;
    EXPECT_FALSE(ParseText(doc, ""));
    EXPECT_FALSE(ParseText(doc, "just text & more"));
    EXPECT_FALSE(ParseText(doc, "<?xml?><!-- only -->"));
    EXPECT_FALSE(doc.Parse(nullptr, nullptr));
    // The document's own name survives failed parses. It matters to the parser too: the broken
    // case "</XMLDocument><a/>" ends at that tag and never reaches a.
    EXPECT_STREQ(doc.GetName(), "XMLDocument");
}

// The tree as names, children in brackets: "a[b c]" is an a holding a b and a c; an
// element without a name shows as "?".
std::string Outline(const XMLNode* first) {
    std::string out;
    for (const XMLNode* n = first; n; n = n->GetNextSibling()) {
        if (!out.empty()) out += ' ';
        out += *n->GetName() ? n->GetName() : "?";
        // Recurses once per level, so it suits only shallow trees; the test with 200000 nested
        // elements checks text instead.
        if (n->GetFirstChild()) out += '[' + Outline(n->GetFirstChild()) + ']';
    }
    return out;
}

// Broken markup is skipped, never an error: what is left of it is the tree below.
struct BrokenCase {
    const char* what;
    // A std::string with an explicit length, unlike the pointer in TextCase, so the row with a
    // zero byte keeps all 10 bytes of its markup.
    std::string xml;
    bool found;           // a top-level element was found
    const char* outline;  // the elements, as Outline writes them
    std::string text;     // the first top-level element's text
};
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.what; }

class XmlBrokenTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(XmlBrokenTest, KeepsWhatTheMarkupStillSays) {
    const BrokenCase& c = GetParam();
    XMLDocument doc;
    EXPECT_EQ(ParseText(doc, c.xml), c.found);
    EXPECT_EQ(Outline(doc.GetFirstChild()), c.outline);
    // Rows with found false leave no top-level node to ask for text.
    if (doc.GetFirstChild()) {
        EXPECT_EQ(doc.GetFirstChild()->GetText(), c.text);
    }
}

// A name runs to the first closing bracket, so "<<<<>>>>" is an element "<<<" with the text ">>>".
// In "<a/ >" the slash isn't right before the bracket, so a stays open and takes b as its child.
INSTANTIATE_TEST_SUITE_P(Cases, XmlBrokenTest,
                         testing::Values(BrokenCase{"a lone open bracket", "<", true, "?", ""},
                                         BrokenCase{"a lone end tag opening", "</", false, "", ""},
                                         BrokenCase{"a start tag cut before its bracket", "<a", true, "a", ""},
                                         BrokenCase{"an empty element cut before its bracket", "<a/", true, "a", ""},
                                         BrokenCase{"an end tag alone", "</a>", false, "", ""},
                                         BrokenCase{"an empty tag", "<>", true, "?", ""},
                                         BrokenCase{"an empty end tag", "</>", false, "", ""},
                                         BrokenCase{"a tag cut inside an element", "<a><", true, "a[?]", ""},
                                         BrokenCase{"an entity cut at the end", "<a>&", true, "a", ""},
                                         BrokenCase{"an entity without its semicolon", "<a>&amp", true, "a", "&"},
                                         BrokenCase{"an attribute cut at the end", "<a b", true, "a", ""},
                                         BrokenCase{"a comment opening alone", "<!", false, "", ""},
                                         BrokenCase{"a declaration opening alone", "<?", false, "", ""},
                                         BrokenCase{"end tags that close nothing", "<a></a></a></a>", true, "a", ""},
                                         BrokenCase{"a zero byte is kept in the text", std::string("<a>x\0y</a>", 10),
                                                    true, "a", std::string("x\0y", 3)},
                                         BrokenCase{"brackets in a name", "<<<<>>>>", true, "<<<", ">>>"},
                                         BrokenCase{"a blank behind the slash opens the element", "<a/ ><b/></b>", true,
                                                    "a[b]", ""},
                                         BrokenCase{"an end tag with the document's name ends the parse",
                                                    "</XMLDocument><a/>", false, "", ""}),
                         tol::test::NameFromLabel(&BrokenCase::what));

TEST(XmlTest, DeepAndWideDocuments) {
    std::string deep;
    // No tag is closed, so each element nests in the one before. Parsing, reading or freeing this
    // tree with one call per level could exhaust the stack.
    for (int i = 0; i < 200000; ++i) deep += "<d>";
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, deep));
    EXPECT_EQ(doc.GetFirstChild()->GetText(), "");

    std::string wide = "<r>";
    for (int i = 0; i < 200000; ++i) wide += "<e/>";
    wide += "x</r>";
    ASSERT_TRUE(ParseText(doc, wide));
    // The first empty child already ends the text, so the x behind all 200000 of them isn't part
    // of it.
    EXPECT_EQ(Find(doc, "r")->GetText(), "");
    doc.Clear();
    EXPECT_EQ(doc.GetFirstChild(), nullptr);
}

TEST(XmlTest, ClientInfoNode) {
    const std::string text = "<clientinfo><servicetype>korea</servicetype></clientinfo>";
    ASSERT_TRUE(g_xmlDocument.Parse(text.data(), text.data() + text.size()));
    ASSERT_NE(GetClientInfoNode(), nullptr);
    EXPECT_EQ(GetClientInfoNode()->FindChild("servicetype")->GetText(), "korea");
    // The document is global and would otherwise carry this tree into later tests; clearing it
    // also makes the lookup give null again.
    g_xmlDocument.Clear();
    EXPECT_EQ(GetClientInfoNode(), nullptr);
}

}  // namespace
