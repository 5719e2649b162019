#pragma once
// What a level description says, read out of its XML tree without acting
// on any of it: the level loads what this names, in the loader's order.
// Reading is separate from loading so that any file's tree can be read
// (and fuzzed) without a window, sound or scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class XmlNode;

namespace level {

// An integer attribute as level files are read: its leading decimal digits
// only. Empty, non-numeric and negative texts ("-1") read as 0; a value
// past the int range stops growing at its maximum.
int32_t ReadInt(const std::string& text);

// The attribute of the first child of that name; none when the child is
// missing, an empty text when only the attribute is.
std::optional<std::string> ChildAttribute(const XmlNode& root, const char* child, const char* attribute);

struct LevelDescription {
    std::string script;
    std::optional<std::string> palletScenario;
    std::optional<std::string> presenceText;  // "rpc" "desc"
    std::string tileset;
    std::string background;
    int32_t parallax = 0;
    std::optional<std::string> cylinder;
    std::optional<std::string> pallet;
    std::optional<std::string> bossType;
    std::optional<std::string> instances;
    std::optional<std::string> sprites;
    std::optional<std::string> fancyEffect;
    std::optional<int32_t> saveLocation;
    std::optional<std::string> sounds;  // "sfx"
    std::string bgm;
    std::string bossMusic;  // "bossfight"
    std::string animation;
    std::string map;
    // The required elements ("script", "tileset", "background", "bgm",
    // "bossfight", "animation", "map") that the file lacks.
    std::vector<std::string> missing;
};

LevelDescription ReadLevelDescription(const XmlNode& root);

// Which of the level's pool lists a class of the instance list joins.
enum class PoolList { kNone, kCreatures, kCollision };

struct InstanceEntry {
    int32_t type = 0;
    std::string name;
    int32_t count = 0;
};

// No pool of the instance list holds more: a mistyped count must not make
// the level ask for gigabytes.
constexpr int32_t kMaxInstanceCount = 2048;

// Each child of the root with its "type", "name" and "count"; a count above
// the maximum is lowered to it, with a log line.
std::vector<InstanceEntry> ReadInstanceList(const XmlNode& root);
// The list a class name of that type joins: type 1 creatures and type 2
// blocks, each from its fixed list of names; kNone for any other name.
PoolList InstanceListOf(int32_t type, const std::string& name);

// The "name" of each child of the root, in order (the sprite and sound
// lists).
std::vector<std::string> ReadNameList(const XmlNode& root);

// The pools and pictures a boss type brings.
struct BossPool {
    const char* name;
    int32_t capacity;
};
struct BossAssets {
    const char* type;
    std::vector<BossPool> pools;
    std::vector<std::string> pictures;
    bool picturesFirst;
};
// Every boss type's row, in the order they are tested; "free" takes all.
const std::vector<BossAssets>& BossTable();
bool BossRowApplies(const BossAssets& row, const std::string& type);

}  // namespace level
