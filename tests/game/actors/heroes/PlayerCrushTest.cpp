// Crushes over layouts of the level's own blocks: a piston pressing the
// hero onto a wall or a belt, and a wall reaching into the hero.
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Console.h"
#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {
std::vector<std::string>& LoggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

void KeepLine(const std::string& line) {
    LoggedLines().push_back(line);
}

class PlayerCrush : public HeroTest {
protected:
    PlayerCrush() {
        GameWide().bossChecks = false;
        MountImages("kestrun", {{"doge death.png", Sheet(1, 1, 16, 32)}});
        LoggedLines().clear();
        Console::SetLineObserver(KeepLine);
    }
    ~PlayerCrush() override {
        Console::SetLineObserver(nullptr);
        // A wall death's word waits for the next line; not one of another test.
        Console::GetInstance(true).PendingLine().clear();
    }

    // The finished lines of the log that hold the text.
    static std::vector<std::string> LinesWith(const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : LoggedLines())
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }
    // Whether the log, its finished lines or the one still being written,
    // holds the text.
    static bool Logged(const std::string& text) {
        return !LinesWith(text).empty() || Console::GetInstance(true).PendingLine().find(text) != std::string::npos;
    }
    // The death pictures on screen: the sinking remains of the hero.
    size_t DeathPictures() {
        size_t count = 0;
        for (Particle* particle : state->LiveParticles())
            if (particle->sprite.IsLoaded() && particle->acceleration.y == 0.03f)
                count += 1;
        return count;
    }
    CollisionBlock* Wall(float x, float y, float w, float h) {
        CollisionBlock wall(x, y);
        wall.box.w = w;
        wall.box.h = h;
        return Add(wall);
    }
};

enum class Floor { kWall, kBelt, kIce };

struct PistonCase {
    const char* what;
    Floor floor;
    bool immune;
    bool logged;
    bool dies;
};

class PistonCrush : public PlayerCrush, public testing::WithParamInterface<PistonCase> {};

enum class Side { kRight, kLeft, kHead };

struct WallCase {
    const char* what;
    Side side;
    float depth;  // how far the wall reaches into the hero
    bool immune;
    bool logged;
    bool dies;
};

class WallCrush : public PlayerCrush, public testing::WithParamInterface<WallCase> {};

// Names the cases in test listings instead of dumping their bytes.
void PrintTo(const PistonCase& c, std::ostream* out) {
    *out << c.what;
}
void PrintTo(const WallCase& c, std::ostream* out) {
    *out << c.what;
}
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.what;
}
}  // namespace

TEST_P(PistonCrush, APistonPressingTheHeroOntoAWallOrABeltKillsHimOnce) {
    const PistonCase& c = GetParam();
    // The floor's top at 100 from x 64 to 160; the hero stands on it under a
    // wide piston that grows down from 60 at once.
    switch (c.floor) {
    case Floor::kWall: Wall(64.0f, 100.0f, 96.0f, 16.0f); break;
    case Floor::kBelt: Add(ConveyourBelt(64.0f, 100.0f, 5, true)); break;
    case Floor::kIce:
        for (float x = 64.0f; x < 160.0f; x += 16.0f)
            Add(SlipperyBlock(x, 100.0f));
        break;
    }
    Hero(100.0f, 100.0f - 16.0f - 0.05f);
    ASSERT_TRUE(hero->onGround);
    hero->immune = c.immune;
    PistonBlock* piston = Add(PistonBlock(88.0f, 60.0f, 0, 100, "big"));
    ASSERT_NE(piston, nullptr);

    // It reaches the hero's head after about eight frames.
    const int reached = FramesUntil(60, [&] { return Logged("Piston death.") || piston->state != 0; });
    if (c.logged) {
        EXPECT_NEAR(reached, 9, 1);
        EXPECT_EQ(piston->state, 0);
        // The numbers it was judged by: the piston's top, its height, its
        // bottom, and the hero's top below that bottom.
        const std::vector<std::string> lines = LinesWith("Piston death.");
        ASSERT_EQ(lines.size(), 1u);
        const float h = piston->box.h;
        EXPECT_EQ(lines[0], Format("Piston death.%f:%f(%f) = %f", 60.0f, h, 60.0f + h, hero->box.y));
    }
    EXPECT_EQ(hero->IsDead(), c.dies);
    EXPECT_EQ(DeathPictures(), c.dies ? 1u : 0u);
    // The piston goes on pressing (and the belt crushing) the dead hero:
    // the picture stays the one.
    Frames(60);
    EXPECT_EQ(hero->IsDead(), c.dies);
    EXPECT_EQ(DeathPictures(), c.dies ? 1u : 0u);
    // Told once for the one death; never when nothing crushed him.
    if (c.dies || !c.logged) {
        EXPECT_EQ(LinesWith("Piston death.").size(), c.logged ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, PistonCrush,
                         testing::Values(PistonCase{"OntoAWall", Floor::kWall, false, true, true},
                                         PistonCase{"OntoABelt", Floor::kBelt, false, true, true},
                                         // Immunity spares him; the crush is still told.
                                         PistonCase{"ImmuneOntoAWall", Floor::kWall, true, true, false},
                                         // A piston alone is no crush: ice is neither wall nor belt.
                                         PistonCase{"OntoIce", Floor::kIce, false, false, false}),
                         CaseName<PistonCase>);

TEST_P(WallCrush, AWallThreePixelsDeepInTheHeroKillsHim) {
    const WallCase& c = GetParam();
    // In the open air, a wall made where the hero is reaches into him.
    Hero(100.0f, 40.0f);
    hero->immune = c.immune;
    const GenericRect<float> at = hero->box;
    switch (c.side) {
    case Side::kRight: Wall(at.x + at.w - c.depth, at.y, 16.0f, 16.0f); break;
    case Side::kLeft: Wall(at.x - 16.0f + c.depth, at.y, 16.0f, 16.0f); break;
    case Side::kHead: Wall(at.x - 4.0f, at.y - 16.0f + c.depth, 16.0f, 16.0f); break;
    }
    // The contact of one frame is judged at the start of the next.
    Frames(1);
    EXPECT_EQ(hero->health, 20);
    Frames(1);
    EXPECT_EQ(hero->IsDead(), c.dies);
    Frames(5);
    EXPECT_EQ(DeathPictures(), c.dies ? 1u : 0u);
    // The word only begins the console's next line.
    EXPECT_EQ(Logged("Wall death"), c.logged);
    EXPECT_TRUE(LinesWith("Wall death").empty());
    if (c.dies) {
        EXPECT_EQ(Console::GetInstance(true).PendingLine(), "Wall death");
    }
}

// The depth is cut to whole pixels: 2.9 is 2.
INSTANTIATE_TEST_SUITE_P(Depths, WallCrush,
                         testing::Values(WallCase{"Right2_9", Side::kRight, 2.9f, false, false, false},
                                         WallCase{"Right3", Side::kRight, 3.0f, false, true, true},
                                         WallCase{"Left3", Side::kLeft, 3.0f, false, true, true},
                                         WallCase{"Head2", Side::kHead, 2.0f, false, false, false},
                                         WallCase{"Head3", Side::kHead, 3.0f, false, true, true},
                                         WallCase{"ImmuneRight6", Side::kRight, 6.0f, true, true, false}),
                         CaseName<WallCase>);

// The long blocks the map merges from runs of solid cells: a hero standing
// on one anywhere along it is on it, not in it.
TEST_F(PlayerCrush, StandingAnywhereOnALongFloorBlockIsNoWallDeath) {
    Wall(32.0f, 256.0f, 416.0f, 16.0f);
    for (const float x : {34.0f, 236.0f, 438.0f}) {
        Hero(x, 240.0f);
        Frames(60);
        EXPECT_FALSE(hero->IsDead()) << "at x " << x;
        EXPECT_FALSE(Logged("death")) << "at x " << x;
        hero->Kill();
    }
}

// The piston crushes only a hero whose top is below its bottom: one whose
// top is level with it is pressed, not crushed.
TEST_F(PlayerCrush, APistonCrushesOnlyAHeroWhoseTopIsBelowItsBottom) {
    struct Row {
        float below;  // the hero's top under the piston's bottom
        bool dies;
    };
    for (const Row& row : {Row{0.0f, false}, Row{0.5f, true}}) {
        CollisionBlock* floor = Wall(64.0f, 100.0f, 96.0f, 16.0f);
        PistonBlock* piston = Add(PistonBlock(88.0f, 60.0f, 0, 100, "big"));
        Hero(100.0f, 84.0f - 0.05f);
        // Judged from the contacts the hero kept, before anything moves.
        hero->box.y = piston->box.y + piston->box.h + row.below;
        hero->contacts[0] = piston;
        hero->contacts[1] = floor;
        hero->contactCount = 2;
        hero->Update(0.0f);
        EXPECT_EQ(hero->IsDead(), row.dies) << "top " << row.below << " below";
        EXPECT_EQ(Logged("Piston death."), row.dies) << "top " << row.below << " below";
        hero->Kill();
        piston->Kill();
        floor->Kill();
        LoggedLines().clear();
    }
}
