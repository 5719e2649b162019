/*
 * Turns a level description's XML tree into plain values without loading anything.
 * ReadLevelDescription copies each element's attribute into a LevelDescription. ReadInstanceList
 * and ReadNameList walk the children of a list file. InstanceListOf says which pool list a class
 * name joins, and BossTable says what each boss type brings. Optional elements stay empty when
 * absent; required ones come back as empty strings and are named in missing.
 */
#include "game/flow/level/LevelDescription.h"

#include <algorithm>
#include <climits>

#include "engine/log/Console.h"
#include "engine/util/XmlNode.h"

namespace level {

namespace {

// InstanceListOf matches these exactly, case included; a name in neither list joins no pool list.
constexpr const char* kCreatureNames[] = {
    "Ranged",      "Caterpilar",   "StillRanged", "HeavyRanged",  "MeleeBot",     "CopterBot",   "CopterDork",
    "DashBird",    "BlobbyMaker",  "BlobbyTube",  "Blobby",       "BlobbyHead",   "RotateTurret", "Arapaima",
    "BikePlayer",  "DogRobot",     "Missile",     "BulletBig",    "DeathBlock",   "Turret",      "Shuriken",
    "Blobbest",    "BlobbestHead", "BlobbestBlob", "PyroBot",     "StillBomber",  "Bomb",        "Succinator",
    "TitanBot",    "TitanHand",    "NastyEye",    "LuaObject",    "LuaMonster"};
constexpr const char* kCollisionNames[] = {"CollisionBlock", "FadingBlock",         "MovingBlock",
                                           "ConveyourBelt",  "BrittleBlock",        "QuickTimeEventBlock",
                                           "PlataformBlock", "PistonBlock",         "SlipperyBlock"};

template <size_t N>
bool Listed(const char* const (&names)[N], const std::string& name) {
    // A linear search comparing the std::string with each C string.
    return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return name == n; }) !=
           std::end(names);
}

std::string Attribute(const XmlNode& node, const char* name) {
    const auto found = node.attributes.find(name);
    // A missing attribute and an empty one both give an empty string.
    return found == node.attributes.end() ? std::string() : found->second;
}

// A required element's attribute; the element is recorded as missing when
// the file lacks it.
std::string Required(const XmlNode& root, const char* child, const char* attribute, LevelDescription& out) {
    std::optional<std::string> value = ChildAttribute(root, child, attribute);
    // Only a missing element is recorded; an element without the attribute gives an empty string
    // and is not listed.
    if (!value) {
        out.missing.emplace_back(child);
        return {};
    }
    return *value;
}

std::vector<std::string> Numbered(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(prefix + std::to_string(i) + ".png");
    return names;
}

}  // namespace

int32_t ReadInt(const std::string& text) {
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Clamping at every digit keeps value at most INT32_MAX, so value * 10 + 9 always fits in
        // 64 bits: "12ab" reads 12 and "99999999999" reads 2147483647.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

std::optional<std::string> ChildAttribute(const XmlNode& root, const char* child, const char* attribute) {
    const XmlNode* node = root.FindChild(child);
    if (!node)
        return std::nullopt;
    return Attribute(*node, attribute);
}

LevelDescription ReadLevelDescription(const XmlNode& root) {
    LevelDescription out;
    // The Required calls run in this order, and that is the order of the names in missing.
    out.script = Required(root, "script", "lua", out);
    out.palletScenario = ChildAttribute(root, "palletscenario", "file");
    out.presenceText = ChildAttribute(root, "rpc", "desc");
    out.tileset = Required(root, "tileset", "file", out);
    out.background = Required(root, "background", "file", out);
    // Without the element, parallax keeps 0.
    if (std::optional<std::string> size = ChildAttribute(root, "parallax", "size"))
        out.parallax = ReadInt(*size);
    out.cylinder = ChildAttribute(root, "cylinder", "file");
    out.pallet = ChildAttribute(root, "pallet", "file");
    out.bossType = ChildAttribute(root, "boss", "type");
    out.instances = ChildAttribute(root, "instances", "file");
    out.sprites = ChildAttribute(root, "sprites", "file");
    out.fancyEffect = ChildAttribute(root, "fancyeffect", "file");
    // Without the element, saveLocation stays empty; an element with no usable location reads 0.
    if (std::optional<std::string> location = ChildAttribute(root, "save", "location"))
        out.saveLocation = ReadInt(*location);
    out.sounds = ChildAttribute(root, "sfx", "file");
    out.bgm = Required(root, "bgm", "file", out);
    out.bossMusic = Required(root, "bossfight", "file", out);
    out.animation = Required(root, "animation", "file", out);
    out.map = Required(root, "map", "file", out);
    return out;
}

std::vector<InstanceEntry> ReadInstanceList(const XmlNode& root) {
    std::vector<InstanceEntry> entries;
    // Every child counts whatever its tag; a missing type, name or count reads as 0 or an empty
    // string.
    for (const auto& child : root.children) {
        InstanceEntry entry{ReadInt(Attribute(*child, "type")), Attribute(*child, "name"),
                            ReadInt(Attribute(*child, "count"))};
        // ReadInt never returns a negative value, so only the top needs a bound: "5000" becomes
        // 2048 and is logged.
        if (entry.count > kMaxInstanceCount) {
            PrintTaggedF("ReadInstanceList", "The pool of %s asks for %d objects; it gets %d", entry.name,
                         entry.count, kMaxInstanceCount);
            entry.count = kMaxInstanceCount;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

PoolList InstanceListOf(int32_t type, const std::string& name) {
    // The type must match the list: type 2 with "Ranged" gives kNone.
    if (type == 1 && Listed(kCreatureNames, name))
        return PoolList::kCreatures;
    if (type == 2 && Listed(kCollisionNames, name))
        return PoolList::kCollision;
    return PoolList::kNone;
}

std::vector<std::string> ReadNameList(const XmlNode& root) {
    std::vector<std::string> names;
    // A child without a name still adds an empty entry, so positions stay in step with the
    // children.
    for (const auto& child : root.children)
        names.push_back(Attribute(*child, "name"));
    return names;
}

const std::vector<BossAssets>& BossTable() {
    // Built on the first call and shared after that. Each row gives a type, pools as name and
    // capacity, pictures and picturesFirst; wolfang, for example, brings one Wolfang, 22
    // Chakramwolf and four pictures.
    static const std::vector<BossAssets> table = {
        {"mole ninja", {{"MoleNinja", 1}}, {"kestrun:moleninja.png"}, false},
        {"wolfang",
         {{"Wolfang", 1}, {"Chakramwolf", 22}},
         {"kestrun:cold/wolfang.png", "kestrun:cold/fx wolfang 1.png", "kestrun:cold/fx wolfang 2.png",
          "kestrun:cold/fx wolfang 3.png"},
         false},
        {"thundeer",
         {{"ThunderDurr", 1}, {"DurrBullet", 22}, {"DurrWave", 4}, {"DurrDummy", 8}},
         {"kestrun:aqua/thundeer.png", "kestrun:aqua/fx thundeer 1.png", "kestrun:aqua/fx thundeer 2.png",
          "kestrun:aqua/fx thundeer 3.png"},
         true},
        {"flaming flamingo",
         {{"FlamingFlamingo", 1}, {"FlamingoBall", 16}, {"FlamingoHuricane", 16}},
         {"kestrun:fogo/flaming flamingo.png", "kestrun:fogo/fx flamingo 1.png", "kestrun:fogo/fx flamingo 2.png",
          "kestrun:fogo/fx flamingo 3.png"},
         true},
        {"rival", {{"Rival", 1}}, {"kestrun:final1/fx rival.png"}, true},
        {"blast vezi",
         {{"BlastVezi", 1}, {"Lazor", 2}, {"BlastBomb", 10}},
         Numbered("kestrun:blastbear/fx blastbear", 10),
         false},
    };
    return table;
}

bool BossRowApplies(const BossAssets& row, const std::string& type) {
    // "free" applies to every row; any other type must equal a row's type exactly.
    return type == "free" || type == row.type;
}

}  // namespace level
