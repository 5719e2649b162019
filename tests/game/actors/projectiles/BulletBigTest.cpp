// The turret's heavy bullet: its flight, what stops it and what cannot.
#include "game/actors/projectiles/BulletBig.h"
#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {

class BulletBigTest : public HeroTest {
protected:
    BulletBigTest() {
        state->poolManager.AddPool<BulletBig>(8);
        stand = Enemy(600.0f, 600.0f);
        GameWide().currentPlayer = stand;
    }
    ~BulletBigTest() override { GameWide().currentPlayer = nullptr; }

    TestMonster* stand = nullptr;
};

}  // namespace

TEST_F(BulletBigTest, ItFliesStraightAndIsDrawnMirroredWhenFlyingLeft) {
    auto* right = Add(BulletBig(40, 20, {5.0f, 1.0f}, boss));
    auto* left = Add(BulletBig(40, 20, {-5.0f, 0.0f}, boss));
    EXPECT_EQ(right->box.x, 40.0f);
    // The bullet is built at y 20 but its box and origin sit 3 lower, at 23.
    EXPECT_EQ(right->box.y, 23.0f);
    EXPECT_EQ(right->box.w, 16.0f);
    EXPECT_EQ(right->box.h, 10.0f);
    EXPECT_EQ(right->origin.y, 23.0f);
    EXPECT_EQ(right->maxDistance, 800.0f);
    EXPECT_TRUE(right->dieOffScreen);
    EXPECT_EQ(right->sprite.flip, SDL_FLIP_NONE);
    EXPECT_EQ(left->sprite.flip, SDL_FLIP_HORIZONTAL);
    Frames(10);
    // After ten frames each box has moved by exactly its velocity: (40, 23) plus (5, 1) is (45,
    // 24).
    EXPECT_NEAR(right->box.x, 45.0f, 1e-4f);
    EXPECT_NEAR(right->box.y, 24.0f, 1e-4f);
    EXPECT_NEAR(left->box.x, 35.0f, 1e-4f);
    // A default-built bullet is already dead.
    EXPECT_TRUE(BulletBig().IsDead());
}

TEST_F(BulletBigTest, TheHeroAndAnyBlockStopIt) {
    TestMonster* turret = Enemy(0.0f, 0.0f);
    stand->box = {80.0f, 20.0f, 16.0f, 16.0f};
    auto* atHero = Add(BulletBig(40, 20, {50.0f, 0.0f}, turret));
    ASSERT_GT(FramesUntil(10, [&] { return atHero->IsDead(); }), 0);
    EXPECT_EQ(stand->hits, std::vector<int32_t>{BulletBig::kHeroDamage});
    EXPECT_EQ(state->LiveParticles().size(), 1u);

    TestBlock* loose = Block(100.0f, 200.0f, 8.0f, 20.0f);
    // Even a block that is not solid stops the bullet before it gets past the block's left edge at
    // 100.
    loose->solid = false;
    auto* atBlock = Add(BulletBig(40, 200, {50.0f, 0.0f}, turret));
    ASSERT_GT(FramesUntil(10, [&] { return atBlock->IsDead(); }), 0);
    EXPECT_LT(atBlock->box.x, 100.0f);
}

TEST_F(BulletBigTest, TheHerosSwordCannotCutIt) {
    TestMonster* turret = Enemy(0.0f, 0.0f);
    struct Case {
        const char* what;
        GameObject* turret;
        GameObject* striker;
        bool bursts;
    } cases[] = {
        {"the hero", turret, stand, false},
        {"someone else, a monster's bullet", turret, boss, true},
        {"someone else, a boss's bullet", boss, turret, false},
        {"itself", boss, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* bullet = Add(BulletBig(40, 20, {5.0f, 0.0f}, c.turret));
        // Whether the bullet bursts depends on the pair of thrower and striker, as the four cases
        // show; a null striker always bursts it.
        bullet->NotifyDamage(c.striker, 1);
        EXPECT_EQ(bullet->IsDead(), c.bursts);
        // Each bullet is removed so the cases do not pile up in the pool of 8.
        bullet->Kill();
    }
}
