// The XML reader over any text: the tree it builds is consistent and no
// deeper than its bound.
#include <string>

#include "engine/util/XmlNode.h"
#include "fuzz/FuzzHarness.h"

namespace {
// Walks the tree depth-first with the root at depth 0. Name and declaration are checked only on
// children, so the root may have an empty name and carry a declaration.
void CheckNode(const XmlNode& node, int depth) {
    tarn::fuzz::Check(depth <= XmlNode::kMaxDepth, "no element lies deeper than the bound");
    tarn::fuzz::Check(node.childCount == static_cast<int32_t>(node.children.size()), "child count = children");
    for (size_t i = 0; i < node.children.size(); ++i) {
        const XmlNode& child = *node.children[i];
        tarn::fuzz::Check(child.index == static_cast<int32_t>(i), "a child's index is its position");
        tarn::fuzz::Check(!child.name.empty(), "every child element has a name");
        tarn::fuzz::Check(child.declaration.empty(), "only the root has a declaration");
        CheckNode(child, depth + 1);
    }
}
}  // namespace

int FuzzXml(const uint8_t* data, size_t size) {
    // The length is passed explicitly, so zero bytes inside the input stay in the text rather than
    // ending it.
    const auto root = XmlNode::Parse(std::string(reinterpret_cast<const char*>(data), size));
    // A refused input gives no root, and nothing is checked.
    if (root)
        CheckNode(*root, 0);
    return 0;
}

TARN_FUZZ_HARNESS("xml", FuzzXml)
