/*
 * Exercises XmlNode, a small tree reader. Parse takes a whole document, keeps its declaration, and
 * skips comments. It builds one node per element with its name, attributes, children and child
 * index, plus inner text for elements that have no child elements. LoadFile reads a plain file, or
 * a file inside a package mounted under an alias, and parses it. On broken input the reader must
 * still return and keep what it read before the break. It also stops at kMaxDepth levels, keeping
 * anything deeper as text and logging a message.
 */
#include <gtest/gtest.h>

#include "engine/io/ResourceManager.h"
#include "engine/util/XmlNode.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

namespace {
// Collects the direct children's names in document order so a whole child list can be compared at
// once.
std::vector<std::string> ChildNames(const XmlNode& node) {
    std::vector<std::string> names;
    for (const auto& child : node.children)
        names.push_back(child->name);
    return names;
}
}  // namespace

TEST(XmlNode, DeclarationRootAttributesAndLeaves) {
    auto root = XmlNode::Parse(
        "<?xml version=\"1.0\"?>\n<!-- before root -->\n<level a=\"1\" b=\"\" name =\"x\">\n"
        "  <!-- before first child -->\n  <script>Hello</script>\n"
        "  <pools>\n    <pool a=\"1\" b=\"\"/>\n  <!-- between -->\n    <pool a=\"2\"/>\n  </pools>\n"
        "  <note><!-- c --> raw <b>x</b></note>\n"
        "  trailing text\n</level>");
    ASSERT_TRUE(root);
    // The declaration keeps the text between <? and ?>, without the markers.
    EXPECT_EQ(root->declaration, "xml version=\"1.0\"");
    EXPECT_EQ(root->name, "level");
    // A space before = is accepted, and an empty value is stored as an empty string.
    EXPECT_EQ(root->attributes, (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}, {"name", "x"}}));
    // Comments and the trailing loose text do not become children.
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"script", "pools", "note"}));
    EXPECT_EQ(root->FindChild("script")->text, "Hello");
    const XmlNode* pools = root->FindChild("pools");
    // An element that has child elements gets no text.
    EXPECT_EQ(pools->text, "");
    ASSERT_EQ(pools->childCount, 2);
    EXPECT_EQ(pools->children[0]->attributes, (std::map<std::string, std::string>{{"a", "1"}}));
    // index is the position among the parent's children, counting from 0.
    EXPECT_EQ(pools->children[1]->index, 1);
    // FindChild returns the first child with the given name.
    EXPECT_EQ(pools->FindChild("pool"), pools->children[0].get());
    // A content that starts with a comment is a leaf, markup and all.
    EXPECT_EQ(root->FindChild("note")->text, "<!-- c --> raw <b>x</b>");
    EXPECT_EQ(root->FindChild("missing"), nullptr);
}

TEST(XmlNode, DocumentsWithoutDeclarationOrElements) {
    auto plain = XmlNode::Parse("<a><b>1</b></a>");
    ASSERT_TRUE(plain);
    // With no <?...?>, the declaration holds the whole input, yet elements are still read from the
    // start.
    EXPECT_EQ(plain->declaration, "<a><b>1</b></a>");
    EXPECT_EQ(plain->FindChild("b")->text, "1");
    // Empty input, a declaration alone, or a declaration followed by text without any element all
    // give no root.
    EXPECT_FALSE(XmlNode::Parse(""));
    EXPECT_FALSE(XmlNode::Parse("<?xml?>"));
    EXPECT_FALSE(XmlNode::Parse("<?xml?> just text"));
}

// Each input breaks off in the middle of a structure. The loop only requires that Parse returns
// and that any root it yields is the outer a.
TEST(XmlNode, MalformedInputEndsInsteadOfLooping) {
    const std::string cases[] = {
        "<?xml?><!-- never closed <a></a>",
        "<?xml?><a><!-- never closed </a>",
        "<?xml?><a>text without elements",
        "<?xml?><a><b attr=\"1\"",
        "<?xml?><a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p><q><r><s><t><u><v><w><x><y><z></a>",
        "<?xml?><a><1bad/><b/></a>",
        "<?xml?><a>\n<b>1</b>text\n<c",
    };
    for (const std::string& text : cases) {
        auto root = XmlNode::Parse(text);  // must return at all
        if (root) {
            EXPECT_EQ(root->name, "a") << text;
        }
    }
    // The unclosed b still becomes a's only child and holds the c inside it.
    auto unclosed = XmlNode::Parse("<?xml?><a><b><c>1</c></a>");
    ASSERT_TRUE(unclosed);
    ASSERT_EQ(unclosed->childCount, 1);
    EXPECT_EQ(unclosed->children[0]->FindChild("c")->text, "1");
    // A name starting with a digit ends the reading of siblings: b is kept, while 9 and everything
    // after it are not.
    auto stopped = XmlNode::Parse("<?xml?><a><b/><9/><c/></a>");
    EXPECT_EQ(ChildNames(*stopped), (std::vector<std::string>{"b"}));
}

TEST(XmlNode, LoadFileFromFilesAndPackages) {
    // The explicit length writes the embedded NUL and the junk after the closing tag into the
    // file, and the reader still finds map.
    tarn::test::WriteText("lvl.xml", std::string("<?xml?><level><map>m.tem</map></level>\0junk", 44));
    auto fromFile = XmlNode::LoadFile("lvl.xml");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->FindChild("map")->text, "m.tem");

    kelp::PackageWriter writer;
    writer.Add("1.xml", {'<', '?', '?', '>', '<', 'r', '/', '>', '<', '/', 'r', '>'});
    tarn::test::WriteFile("levels.kelp", writer.Build());
    ASSERT_TRUE(ResourceManager::GetInstance().Load("levels.kelp", "levels"));
    // A name of the form alias:file reads the entry from the package mounted under that alias by
    // Load.
    auto fromPackage = XmlNode::LoadFile("levels:1.xml");
    ASSERT_TRUE(fromPackage);
    EXPECT_EQ(fromPackage->name, "r");

    testing::internal::CaptureStdout();
    EXPECT_FALSE(XmlNode::LoadFile("missing.xml"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no message for a missing file
}

TEST(XmlNode, NestingBeyondTheBoundIsKeptAsTextAndLogged) {
    const auto repeat = [](const std::string& piece, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += piece;
        return out;
    };
    // Every case is a single chain of elements, so the walk below expects exactly kMaxDepth levels
    // under r, whatever the input depth.
    const int bound = XmlNode::kMaxDepth;
    struct Case {
        const char* what;
        std::string text;
        std::string deepestText;  // the element at the bound keeps this text
        bool logged;
    };
    // Tens of thousands of levels once overflowed the reader's stack, and
    // unclosed ones copied the rest of the file once per level.
    const Case cases[] = {
        {"exactly at the bound", "<?xml?><r>" + repeat("<a>", bound) + "x" + repeat("</a>", bound) + "</r>", "x", false},
        {"one level more", "<?xml?><r>" + repeat("<a>", bound + 1) + "x" + repeat("</a>", bound + 1) + "</r>",
         "<a>x", true},
        // An element's content ends at the first closing tag of its name, so
        // every inner level of same-named elements reads as unclosed.
        {"closed, 100000 levels", "<?xml?><r>" + repeat("<a>", 100000) + repeat("</a>", 100000) + "</r>",
         repeat("<a>", 100000 - bound), true},
        {"unclosed, 100000 levels", "<?xml?><r>" + repeat("<a>", 100000), repeat("<a>", 100000 - bound), true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<XmlNode> root;
        // Output is captured so that the case exactly at the bound can be required to log nothing.
        const std::string log = tarn::test::CapturedStdout([&] { root = XmlNode::Parse(c.text); });
        ASSERT_TRUE(root) << c.what;
        const XmlNode* node = root.get();
        int depth = 0;
        // Each level must have exactly one child; depth counts the steps down to the innermost
        // element.
        while (!node->children.empty()) {
            ASSERT_EQ(node->childCount, 1) << c.what;
            node = node->children[0].get();
            ++depth;
        }
        EXPECT_EQ(depth, bound) << c.what;
        EXPECT_EQ(node->name, "a") << c.what;
        // The message names the bound and the root element r.
        if (c.logged) {
            EXPECT_NE(log.find("Elements nested deeper than " + std::to_string(bound) +
                               " levels in <r> are kept as text"),
                      std::string::npos)
                << c.what << ": " << log;
        } else {
            EXPECT_EQ(log, "") << c.what;
        }
        EXPECT_EQ(node->text, c.deepestText) << c.what;
    }
}
