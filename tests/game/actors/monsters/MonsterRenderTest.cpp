// What a monster and the placeholder boss draw: the hit flash in the
// palette's lightest colour, the box outline and the combo sign over a
// hero close enough.
#include <gtest/gtest.h>

#include <functional>

#include "game/actors/blocks/BlockSupport.h"
#include "game/world/GameShaders.h"
#include "game/world/Palette.h"
#include "tests/game/actors/monsters/MonsterWorld.h"
#include "tests/support/DemoPackages.h"
#include "tests/support/DrawingState.h"

using namespace tarn::test;

namespace {

constexpr uint8_t kLight[3] = {200, 10, 30};

// A level with the window up, the game package mounted, the flash program
// loaded and a palette whose lightest colour is kLight.
struct DrawingWorld : MonsterWorld {
    DrawingWorld() : MonsterWorld(kStartSDL | kStartScreen) {
        EXPECT_TRUE(MountDemoPackage("data.kelp", "kestrun"));
        EXPECT_TRUE(mobBlinkShader.Load(shaders::kVertex, shaders::kMobBlink));
        for (int i = 0; i < 3; ++i)
            CurrentPalette().lightColor[i] = kLight[i];
    }
    ~DrawingWorld() { mobBlinkShader = Shader(); }
};

struct Painted {
    int count = 0;
    int light = 0;  // in the flash colour
};

Painted Count(const tarn::Picture& picture, int x0, int y0, int x1, int y1) {
    Painted painted;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = picture.At(x, y);
            if (p[3] == 0)
                continue;
            ++painted.count;
            painted.light += p[0] == kLight[0] && p[1] == kLight[1] && p[2] == kLight[2];
        }
    return painted;
}

}  // namespace

TEST(MonsterDrawing, AHitFlashesTheBodyInTheLightestColour) {
    DrawingWorld world;
    // The body sheet is the 8 x 8 sign, drawn with its corner at (20, 12).
    Walker* walker = world.Add(Walker(20.0f, 36.0f));
    walker->sprite = blocks::LevelSprite(Monster::kWarningSheet);
    walker->sprSizeX = 8;
    walker->sprSizeY = 8;
    walker->blinkDuration = -1.0f;
    const Painted plain = Count(DrawIntoTarget([&] { walker->Render(); }), 20, 12, 28, 20);
    EXPECT_GT(plain.count, 10);
    EXPECT_EQ(plain.light, 0);
    walker->NotifyDamage(nullptr, 1);
    const Painted flashed = Count(DrawIntoTarget([&] { walker->Render(); }), 20, 12, 28, 20);
    EXPECT_EQ(flashed.count, plain.count);
    EXPECT_EQ(flashed.light, flashed.count);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
}

TEST(MonsterDrawing, TheBoxOutlineAndTheComboSign) {
    DrawingWorld world;
    Walker* walker = world.Add(Walker(20.0f, 36.0f));  // box (20, 20, 12, 24)
    walker->showCB = true;
    const tarn::Picture outlined = DrawIntoTarget([&] { walker->Render(); });
    // The left edge runs along x 20, whichever of the two columns beside
    // that line it fills; the middle stays empty.
    const uint8_t* edge = outlined.At(19, 30)[3] != 0 ? outlined.At(19, 30) : outlined.At(20, 30);
    EXPECT_NE(edge[3], 0);
    EXPECT_GT(edge[2], edge[0]);
    EXPECT_EQ(Count(outlined, 22, 22, 30, 42).count, 0);
    walker->showCB = false;

    // The sign stands over a hero within 54 pixels, centre to centre, while
    // the enemy can be comboed.
    Creature* hero = world.Hero({44.0f, 40.0f, 8.0f, 16.0f});
    struct Case {
        const char* what;
        float heroX;
        bool canCombo;
        bool shown;
    };
    const Case cases[] = {
        {"near", 44.0f, true, true},
        {"near, not comboable", 44.0f, false, false},
        {"too far", 90.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->box.x = c.heroX;
        walker->canCombo = c.canCombo;
        const tarn::Picture picture = DrawIntoTarget([&] { walker->Render(); });
        // Over the hero: x from its centre less half the sign (plus 4 for
        // a hero facing right), y 19 above it.
        const int left = static_cast<int>(c.heroX) + 4;
        EXPECT_EQ(Count(picture, left, 21, left + 8, 29).count > 0, c.shown);
    }
}

TEST(EmptyBossDrawing, TheComboSignOverAHeroNearby) {
    DrawingWorld world;
    EmptyBoss* boss = world.Add(EmptyBoss(20.0f, 30.0f));
    Creature* hero = world.Hero({30.0f, 40.0f, 8.0f, 16.0f});
    EXPECT_EQ(Count(DrawIntoTarget([&] { boss->Render(); }), 0, 0, 64, 64).count, 0);
    boss->canCombo = true;
    EXPECT_GT(Count(DrawIntoTarget([&] { boss->Render(); }), 30, 24, 38, 32).count, 0);
    hero->box.x = 100.0f;
    EXPECT_EQ(Count(DrawIntoTarget([&] { boss->Render(); }), 0, 0, 64, 64).count, 0);
}
