#pragma once
// A minimal reader for the level descriptions: a declaration, comments,
// elements with double-quoted attributes, leaf texts. Not validating:
// anything else is text or ends the current level of the tree.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlNode {
public:
    // The root of the file's tree, or none when the file cannot be opened or
    // holds no element. A missing file is not logged.
    static std::unique_ptr<XmlNode> LoadFile(const std::string& path);
    // Parses a document held in memory, as LoadFile does with a file's text.
    static std::unique_ptr<XmlNode> Parse(std::string text);

    // Elements below this many levels under the root are not taken apart:
    // the deepest level keeps its content as text. Level files are a few
    // levels deep; the bound keeps the reader's stack and the tree's
    // destruction shallow whatever a file holds.
    static constexpr int kMaxDepth = 128;

    // The first child of that name, in document order, or none.
    XmlNode* FindChild(const std::string& childName) const;

    std::map<std::string, std::string> attributes;
    std::string name;
    std::string text;          // raw content of a leaf element
    std::string declaration;   // the root's "<? ... ?>" settings
    std::vector<std::unique_ptr<XmlNode>> children;
    int32_t index = 0;         // position among the parent's children
    int32_t childCount = 0;

private:
    void ReadAttributes(std::string_view tag, bool keepEmpty);
    // Reads the elements of a content that lies depth levels below the
    // root; says whether an element had to be kept as text for its depth.
    bool ParseContent(std::string_view content, int depth);
};
