// Reading level descriptions and their side lists, without loading.
#include <gtest/gtest.h>

#include "engine/util/XmlNode.h"
#include "game/flow/level/LevelDescription.h"

namespace {
// Prepends the XML declaration to the body and parses the whole text.
std::unique_ptr<XmlNode> Xml(const std::string& body) {
    return XmlNode::Parse("<?xml version=\"1.0\"?>\n" + body);
}
}  // namespace

TEST(LevelDescription, IntegersAreTheirLeadingDigits) {
    // Only leading digits count: "-1" and " 5" read 0 because their first character is not a
    // digit, "007" reads 7, and a number past the int32_t range stops at 2147483647.
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12}, {"12abc", 12}, {"", 0}, {"abc", 0}, {"-1", 0}, {" 5", 0}, {"007", 7},
        {"99999999999999999999", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(level::ReadInt(text), value) << text;
}

TEST(LevelDescription, ReadsEveryElementAndNamesTheMissingRequiredOnes) {
    // Every element the reader knows, so nothing is missing.
    const auto full = Xml(R"(<level><script lua="s.lua"/><palletscenario file="p1"/><rpc desc="Cave"/>
        <tileset file="t.png"/><background file="b.png"/><parallax size="3"/><cylinder file="c.png"/>
        <pallet file="p2"/><boss type="wolfang"/><instances file="i.xml"/><sprites file="s.xml"/>
        <fancyeffect file="f.png"/><save location="2"/><sfx file="x.xml"/><bgm file="m.ogg"/>
        <bossfight file="n.ogg"/><animation file="a.anim"/><map file="m.tem"/></level>)");
    ASSERT_TRUE(full);
    const level::LevelDescription d = level::ReadLevelDescription(*full);
    EXPECT_TRUE(d.missing.empty());
    EXPECT_EQ(d.script, "s.lua");
    EXPECT_EQ(d.palletScenario.value_or("-"), "p1");
    EXPECT_EQ(d.presenceText.value_or("-"), "Cave");
    EXPECT_EQ(d.parallax, 3);
    EXPECT_EQ(d.cylinder.value_or("-"), "c.png");
    EXPECT_EQ(d.bossType.value_or("-"), "wolfang");
    EXPECT_EQ(d.saveLocation.value_or(-5), 2);
    EXPECT_EQ(d.sounds.value_or("-"), "x.xml");
    EXPECT_EQ(d.bossMusic, "n.ogg");
    EXPECT_EQ(d.map, "m.tem");

    // Optional elements stay absent; "-1" reads as 0; an element without its
    // attribute reads an empty text.
    const auto sparse = Xml(R"(<level><script/><save location="-1"/><map file="m"/></level>)");
    // script and map are present even though script has no attribute, so only the other required
    // elements are listed, in the order they are checked.
    const level::LevelDescription s = level::ReadLevelDescription(*sparse);
    EXPECT_EQ(s.missing, (std::vector<std::string>{"tileset", "background", "bgm", "bossfight", "animation"}));
    EXPECT_EQ(s.script, "");
    EXPECT_EQ(s.saveLocation.value_or(-5), 0);
    EXPECT_EQ(s.parallax, 0);
    EXPECT_FALSE(s.cylinder);
    EXPECT_FALSE(s.bossType);
}

TEST(LevelDescription, InstanceListsAreCappedAndSortedByType) {
    // 4000000000 is past int32_t and is cut to kMaxInstanceCount. The entry with no type reads
    // type 0.
    const auto list = Xml(R"(<i><a type="1" name="Ranged" count="3"/><b type="2" name="CollisionBlock"
        count="4000000000"/><c type="3" name="Ranged" count="1"/><d name="x"/></i>)");
    const std::vector<level::InstanceEntry> entries = level::ReadInstanceList(*list);
    // The entries keep the list's order, with the untyped one last.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].count, 3);
    EXPECT_EQ(entries[1].count, level::kMaxInstanceCount);
    EXPECT_EQ(entries[2].type, 3);
    EXPECT_EQ(entries[3].type, 0);

    using level::PoolList;
    // Type 1 names go to the creatures and type 2 names to the collision list. Names are matched
    // case by case, so "ranged" matches nothing, and any other type matches nothing.
    const std::tuple<int32_t, const char*, PoolList> cases[] = {
        {1, "Ranged", PoolList::kCreatures},         {1, "LuaMonster", PoolList::kCreatures},
        {1, "DeathBlock", PoolList::kCreatures},     {2, "CollisionBlock", PoolList::kCollision},
        {2, "SlipperyBlock", PoolList::kCollision},  {2, "Ranged", PoolList::kNone},
        {1, "CollisionBlock", PoolList::kNone},      {1, "ranged", PoolList::kNone},
        {3, "Ranged", PoolList::kNone},
    };
    for (const auto& [type, name, expected] : cases)
        EXPECT_EQ(level::InstanceListOf(type, name), expected) << type << " " << name;
}

TEST(LevelDescription, FreeTakesEveryBossRow) {
    int free = 0;
    int wolfang = 0;
    // "free" applies to every boss row, while a boss name applies only to its own row and only
    // when the case matches.
    for (const level::BossAssets& row : level::BossTable()) {
        free += level::BossRowApplies(row, "free");
        wolfang += level::BossRowApplies(row, "wolfang");
        EXPECT_FALSE(level::BossRowApplies(row, "Wolfang"));
    }
    EXPECT_EQ(free, 6);
    EXPECT_EQ(wolfang, 1);
    // The last picture of the last row.
    EXPECT_EQ(level::BossTable().back().pictures.back(), "kestrun:blastbear/fx blastbear10.png");
}
