// What a level leaves in the screen target: objects in draw-key order
// between the tile layers, and the HUD's health dots and lives digit.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/Primitives.h"
#include "game/actors/heroes/Player.h"
#include "game/world/GameWideState.h"
#include "objects/pool/StateObjects.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/game/actors/heroes/HeroFixture.h"
#include "tests/game/flow/level/LevelFixture.h"

using namespace tarn::test;
using tarn::Picture;

namespace {
using LevelRender = LevelTest;

// A filled square in one colour at its box.
class Painter : public GameObject {
public:
    Painter(GenericRect<float> r, uint32_t colour) : colour(colour) { box = r; }
    void Render() override {
        const GenericRect<int>& camera = Camera::GetInstance().rect;
        DrawSquareColor({box.x - static_cast<float>(camera.x), box.y - static_cast<float>(camera.y), box.w, box.h},
                        GetR(colour), GetG(colour), GetB(colour), 255, false, 0.0f);
    }
    uint32_t colour;
};


// The colour at a logical pixel of a target drawn at any scale.
uint32_t At(const Picture& picture, int x, int y) {
    const int scale = picture.width / 160;
    return PixelAt(picture, x * scale + scale / 2, y * scale + scale / 2);
}

bool IsWhite(const Picture& picture, int x, int y) {
    return (At(picture, x, y) & 0xFFFFFFu) == 0xFFFFFFu;
}

// Tile 1 in layer 0 at cell (1, 1) and in layer 2 at cell (5, 1).
constexpr const char* kLayeredMap =
    "size 10 9\n"
    "tiles\n"
    "0 0 0 0 0 0 0 0 0 0\n0 1 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\n"
    "tiles\n"
    "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\n"
    "tiles\n"
    "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 1 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\n";
}  // namespace

// The higher key is drawn over the lower; INT_MIN never; INT_MIN + 1 and
// + 2 under the back tile layers; ordinary keys under the front layer and
// INT_MAX over it.
TEST_F(LevelRender, ObjectsInDrawKeyOrderBetweenTheTileLayers) {
    WriteLevel("", kLayeredMap);
    auto level = std::make_unique<GameLevel>("lvl.xml", false, -1);
    level->startDelay = 0.0f;
    DepthMap& drawn = ObjectsOf(*level).depthMap;
    const Picture base = DrawFrame([&] { level->Render(); });

    constexpr uint32_t kRed = Rgba(250, 10, 10), kGreen = Rgba(10, 250, 10), kBlue = Rgba(10, 10, 250),
                       kYellow = Rgba(250, 250, 10), kPink = Rgba(250, 10, 250), kCyan = Rgba(10, 250, 250);
    Painter low({40, 40, 20, 20}, kRed), high({50, 50, 20, 20}, kGreen), hidden({100, 40, 10, 10}, kBlue),
        underBack({16, 16, 16, 16}, kYellow), backVisible({0, 60, 10, 10}, kYellow),
        underFront({80, 16, 16, 8}, kPink), overFront({80, 24, 16, 8}, kCyan);
    // Inserted high key first: the map, not the order of insertion, decides.
    drawn[20].push_back(&high);
    drawn[10].push_back(&low);
    drawn[INT_MIN].push_back(&hidden);
    drawn[INT_MIN + 1].push_back(&underBack);
    drawn[INT_MIN + 2].push_back(&backVisible);
    drawn[30].push_back(&underFront);
    drawn[INT_MAX].push_back(&overFront);
    const Picture shot = DrawFrame([&] { level->Render(); });

    EXPECT_EQ(At(shot, 42, 42), kRed);
    EXPECT_EQ(At(shot, 55, 55), kGreen);  // the overlap
    EXPECT_EQ(At(shot, 68, 68), kGreen);
    EXPECT_EQ(At(shot, 105, 45), At(base, 105, 45));  // INT_MIN: not drawn
    EXPECT_NE(At(base, 24, 24), kYellow);
    EXPECT_EQ(At(shot, 24, 24), At(base, 24, 24));  // under the back tile
    EXPECT_EQ(At(shot, 5, 65), kYellow);
    EXPECT_EQ(At(shot, 88, 20), At(base, 88, 20));  // under the front tile
    EXPECT_EQ(At(shot, 88, 28), kCyan);             // over it
    drawn.clear();
}

// Health as dots two pixels apart from (20, 9), at most twenty; the boss's
// from (95, 9) while it is awake; the lives digit at (13, 9) unless the
// difficulty is 0.
TEST_F(LevelRender, TheHudsHealthDotsAndLives) {
    WriteLevel("");
    auto level = std::make_unique<GameLevel>("lvl.xml", false, -1);
    level->startDelay = 0.0f;
    level->background = Sprite();  // its sky is white
    auto* hero =
        static_cast<Player*>(ObjectsOf(*level).poolManager.Create<Player>(Player(32.0f, 96.0f)));
    ASSERT_NE(hero, nullptr);
    GameWide().currentPlayer = hero;
    TestBoss boss;
    GameWide().activeBoss = &boss;
    struct Case {
        int32_t difficulty;
        int32_t heroHealth;
        int32_t bossPhase;
        int32_t bossHealth;
    };
    const Case cases[] = {
        {1, 5, 0, 30},
        {0, 20, 1, 30},
        {2, 25, 3, 7},
        {1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.heroHealth << " " << c.bossHealth);
        GameWide().difficulty = c.difficulty;
        GameWide().lives = 3;
        hero->health = c.heroHealth;
        boss.masterBehaviorId = c.bossPhase;
        boss.health = c.bossHealth;
        const Picture shot = DrawFrame([&] { level->Render(); });
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(IsWhite(shot, 20 + 2 * i, 10), i < c.heroHealth) << "hero dot " << i;
            EXPECT_FALSE(IsWhite(shot, 21 + 2 * i, 10)) << "gap " << i;
            EXPECT_EQ(IsWhite(shot, 95 + 2 * i, 10), c.bossPhase != 0 && i < c.bossHealth) << "boss dot " << i;
        }
        EXPECT_FALSE(IsWhite(shot, 60, 10));
        EXPECT_FALSE(IsWhite(shot, 135, 10));
        bool digit = false;
        for (int y = 9; y < 14; ++y)
            for (int x = 13; x < 17; ++x)
                digit = digit || IsWhite(shot, x, y);
        EXPECT_EQ(digit, c.difficulty != 0);
    }
    GameWide().activeBoss = nullptr;
}

// Each count of lives shows its own cell of the digits picture; a count the
// picture has no cell for (a script may set any) shows the nearest one.
TEST_F(LevelRender, TheLivesDigitOfAnyCount) {
    WriteLevel("");
    auto level = std::make_unique<GameLevel>("lvl.xml", false, -1);
    level->startDelay = 0.0f;
    level->background = Sprite();
    GameWide().currentPlayer = ObjectsOf(*level).poolManager.Create<Player>(Player(32.0f, 96.0f));
    ASSERT_NE(GameWide().currentPlayer, nullptr);
    GameWide().difficulty = 1;
    auto cellFor = [&](int32_t lives) {
        GameWide().lives = lives;
        const Picture shot = DrawFrame([&] { level->Render(); });
        std::string cell;
        for (int y = 9; y < 14; ++y)
            for (int x = 13; x < 17; ++x)
                cell += IsWhite(shot, x, y) ? '#' : '.';
        return cell;
    };
    const std::string zero = cellFor(0);
    const std::string nine = cellFor(9);
    EXPECT_NE(zero, nine);
    EXPECT_NE(cellFor(3), nine);
    for (const int32_t lives : {10, 1000, INT_MAX})
        EXPECT_EQ(cellFor(lives), nine) << lives;
    for (const int32_t lives : {-1, INT_MIN})
        EXPECT_EQ(cellFor(lives), zero) << lives;
}
