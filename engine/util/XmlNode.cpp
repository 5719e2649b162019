#include "engine/util/XmlNode.h"

#include <algorithm>
#include <cctype>

#include "engine/io/FileReader.h"
#include "engine/log/Console.h"
#include "engine/util/StringUtil.h"

// The document is read through views of the one text it came in: each level
// of the tree looks at its part of that text without copying it, so reading
// stays linear in the document's size however deep it nests.

namespace {
bool StartsComment(std::string_view text) {
    return text.size() >= 2 && text[0] == '!' && text[1] == '-';
}

// Moves past the next "<", skipping comments. A comment that never closes,
// or no further "<", ends the text: nothing more can be read from it.
void SkipToElement(std::string_view& text) {
    while (true) {
        if (text.find('<') == std::string_view::npos) {
            text = {};
            return;
        }
        TakeUntil("<", text);
        if (!StartsComment(text))
            return;
        if (text.find("-->") == std::string_view::npos) {
            text = {};
            return;
        }
        TakeUntil("-->", text);
    }
}

// The tag up to ">"; without one the rest of the text is the tag.
std::string_view TakeTag(std::string_view& text) {
    if (text.find('>') == std::string_view::npos) {
        const std::string_view tag = text;
        text = {};
        return tag;
    }
    return TakeUntil(">", text);
}

// True when the content holds child elements rather than text: its first
// "<" or ASCII letter or digit is a "<" that does not open a comment.
bool HasElements(std::string_view inner) {
    const auto first = std::find_if(inner.begin(), inner.end(), [](char c) {
        return c == '<' || std::isalnum(static_cast<unsigned char>(c));
    });
    return first != inner.end() && *first == '<' && (first + 1 == inner.end() || first[1] != '!');
}
}  // namespace

std::unique_ptr<XmlNode> XmlNode::LoadFile(const std::string& path) {
    FileReader reader;
    if (!reader.Open(path, false, true) || !reader.LoadToMemory())
        return nullptr;
    return Parse(std::string(reinterpret_cast<const char*>(reader.GetMemory())));
}

std::unique_ptr<XmlNode> XmlNode::Parse(std::string document) {
    std::string_view text(document);
    TakeUntil("<?", text);
    if (text.empty())
        return nullptr;
    const std::string_view declaration = TakeUntil("?>", text);
    SkipToElement(text);
    if (text.empty())
        return nullptr;
    std::string_view tag = TakeTag(text);
    auto root = std::make_unique<XmlNode>();
    root->name = TakeWord(tag);
    root->declaration = declaration;
    root->ReadAttributes(tag, true);
    const std::string closing = "</" + root->name + ">";
    if (root->ParseContent(TakeUntil(closing, text), 1))
        PrintTaggedF("XmlNode::Parse", "Elements nested deeper than %d levels in <%s> are kept as text", kMaxDepth,
                     root->name);
    return root;
}

XmlNode* XmlNode::FindChild(const std::string& childName) const {
    for (const auto& child : children) {
        if (child->name == childName)
            return child.get();
    }
    return nullptr;
}

void XmlNode::ReadAttributes(std::string_view tag, bool keepEmpty) {
    while (!tag.empty()) {
        std::string key(TakeUntilChar(tag, '='));
        RemoveSpaces(key);
        TakeUntilChar(tag, '"');
        const std::string_view value = TakeUntilChar(tag, '"');
        TakeUntilChar(tag, ' ');
        if (keepEmpty || !value.empty())
            attributes[key] = value;
    }
}

bool XmlNode::ParseContent(std::string_view content, int depth) {
    bool cutShort = false;
    while (!content.empty()) {
        SkipToElement(content);
        const std::string_view childName = TakeWord(content);
        const std::string_view tag = TakeTag(content);
        // An element whose name does not start with a letter ends this level.
        if (childName.empty())
            break;
        auto child = std::make_unique<XmlNode>();
        child->ReadAttributes(tag, false);
        if (tag.empty() || tag.back() != '/') {
            const std::string closing = "</" + std::string(childName) + ">";
            std::string_view inner;
            if (content.find(closing) == std::string_view::npos) {
                // Unclosed: the element takes the rest of its parent's
                // content, which is then used up. Reading that rest again as
                // its siblings would grow exponentially with nesting.
                inner = content;
                content = {};
            } else {
                inner = TakeUntil(closing, content);
            }
            if (!HasElements(inner)) {
                child->text = inner;
            } else if (depth >= kMaxDepth) {
                child->text = inner;
                cutShort = true;
            } else {
                cutShort = child->ParseContent(inner, depth + 1) || cutShort;
            }
        }
        child->name = childName;
        child->index = childCount;
        children.push_back(std::move(child));
        ++childCount;
    }
    return cutShort;
}
