#include "engine/util/XmlNode.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/io/FileReader.h"
#include "engine/util/StringUtil.h"

namespace {
bool StartsComment(const std::string& text) {
    return text.size() >= 2 && text[0] == '!' && text[1] == '-';
}

// Moves past the next "<", skipping comments. A comment that never closes,
// or no further "<", ends the text: nothing more can be read from it.
void SkipToElement(std::string& text) {
    while (true) {
        if (text.find('<') == std::string::npos) {
            text.clear();
            return;
        }
        TakeUntil("<", text);
        if (!StartsComment(text))
            return;
        if (text.find("-->") == std::string::npos) {
            text.clear();
            return;
        }
        TakeUntil("-->", text);
    }
}

// The tag up to ">"; without one the rest of the text is the tag.
std::string TakeTag(std::string& text) {
    if (text.find('>') == std::string::npos) {
        std::string tag;
        tag.swap(text);
        return tag;
    }
    return TakeUntil(">", text);
}
}  // namespace

std::unique_ptr<XmlNode> XmlNode::LoadFile(const std::string& path) {
    FileReader reader;
    if (!reader.Open(path, false, true) || !reader.LoadToMemory())
        return nullptr;
    return Parse(std::string(reinterpret_cast<const char*>(reader.GetMemory())));
}

std::unique_ptr<XmlNode> XmlNode::Parse(std::string text) {
    TakeUntil("<?", text);
    if (text.empty())
        return nullptr;
    std::string declaration = TakeUntil("?>", text);
    SkipToElement(text);
    if (text.empty())
        return nullptr;
    std::string tag = TakeTag(text);
    auto root = std::make_unique<XmlNode>();
    root->name = TakeWord(tag);
    root->declaration = std::move(declaration);
    root->ReadAttributes(tag, true);
    root->ParseContent(TakeUntil("</" + root->name + ">", text));
    return root;
}

XmlNode* XmlNode::FindChild(const std::string& childName) const {
    for (const auto& child : children) {
        if (child->name == childName)
            return child.get();
    }
    return nullptr;
}

void XmlNode::ReadAttributes(std::string tag, bool keepEmpty) {
    while (!tag.empty()) {
        std::string key = TakeUntilChar(tag, '=');
        RemoveSpaces(key);
        TakeUntilChar(tag, '"');
        std::string value = TakeUntilChar(tag, '"');
        TakeUntilChar(tag, ' ');
        if (keepEmpty || !value.empty())
            attributes[key] = value;
    }
}

void XmlNode::ParseContent(std::string content) {
    while (!content.empty()) {
        auto child = std::make_unique<XmlNode>();
        SkipToElement(content);
        const std::string childName = TakeWord(content);
        std::string tag = TakeTag(content);
        const bool selfClosing = (!tag.empty() && tag.back() == '/') || childName.empty();
        child->ReadAttributes(tag, false);
        if (!selfClosing) {
            const std::string closing = "</" + childName + ">";
            std::string inner;
            if (content.find(closing) == std::string::npos) {
                // Unclosed: the element takes the rest of its parent's
                // content, which is then used up. Reading that rest again as
                // its siblings would grow exponentially with nesting.
                inner.swap(content);
            } else {
                inner = TakeUntil(closing, content);
            }
            const size_t first = std::find_if(inner.begin(), inner.end(), [](char c) {
                                     return c == '<' || std::isalnum(static_cast<unsigned char>(c));
                                 }) - inner.begin();
            const bool hasElements = first < inner.size() && inner[first] == '<' &&
                                     (first + 1 >= inner.size() || inner[first + 1] != '!');
            if (hasElements)
                child->ParseContent(inner);
            else
                child->text = inner;
        }
        if (childName.empty())
            return;
        child->name = childName;
        child->index = childCount;
        children.push_back(std::move(child));
        ++childCount;
    }
}
