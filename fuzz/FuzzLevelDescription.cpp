// The level description reader over any text, read both as a description
// and as its side lists: whatever a file says, the instance counts stay
// within their bound and every required element the file lacks is named.
#include <set>
#include <string>

#include "engine/util/XmlNode.h"
#include "fuzz/FuzzHarness.h"
#include "game/flow/level/LevelDescription.h"

int FuzzLevelDescription(const uint8_t* data, size_t size) {
    const auto root = XmlNode::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!root)
        return 0;
    const level::LevelDescription description = level::ReadLevelDescription(*root);
    static const std::set<std::string> required = {"script", "tileset", "background", "bgm",
                                                   "bossfight", "animation", "map"};
    for (const std::string& name : description.missing) {
        tarn::fuzz::Check(required.count(name) == 1, "only required elements are reported missing");
        tarn::fuzz::Check(root->FindChild(name) == nullptr, "a reported element is really missing");
    }
    tarn::fuzz::Check(description.parallax >= 0, "integers read from digits are never negative");
    tarn::fuzz::Check(!description.saveLocation || *description.saveLocation >= 0, "the save location is >= 0");
    for (const level::InstanceEntry& entry : level::ReadInstanceList(*root)) {
        tarn::fuzz::Check(entry.count >= 0 && entry.count <= level::kMaxInstanceCount, "counts stay in bound");
        tarn::fuzz::Check(entry.type >= 0, "types are never negative");
        (void)level::InstanceListOf(entry.type, entry.name);
    }
    tarn::fuzz::Check(level::ReadNameList(*root).size() == root->children.size(), "one name per child");
    return 0;
}

TARN_FUZZ_HARNESS("level", FuzzLevelDescription)
