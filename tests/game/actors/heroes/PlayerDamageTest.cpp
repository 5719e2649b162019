// Hits on the hero: the blinking window, immunity, the dash blow, heavy
// enemies, healing by difficulty, crushing, the death effect, shots turned
// back by the sword, and the sword's hits.
#include <ostream>
#include <string>

#include "game/actors/projectiles/Projectile.h"
#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {
class PlayerDamage : public HeroTest {
protected:
    PlayerDamage() { GameWide().bossChecks = false; }
    size_t Particles() { return state->LiveParticles().size(); }
};

// A shot in flight that records what it is given.
class TestShot : public Projectile {
public:
    static constexpr const char* kTypeName = "TestShot";
    TestShot(float x, float y) {
        OBJ_REGISTER();
        box = {x, y, 4.0f, 4.0f};
        origin = {x, y};
        dead = false;
    }
    void NotifyDamage(GameObject* source, int32_t amount) override {
        hits.push_back(amount);
        (void)source;
    }
    std::vector<int32_t> hits;
};

enum class Owner { kNone, kMainBoss, kEnemy };

struct ShotCase {
    const char* what;
    int32_t facing;  // 0 right, 1 left
    bool swinging;
    float dx;  // the shot's x less the hero's
    Owner owner;
    bool turnedBack;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.what;
}

class ShotOnHero : public PlayerDamage, public testing::WithParamInterface<ShotCase> {};
}  // namespace

// A 3-point hit on 20 health leaves 17, adds 12 to hurtTimer, knocks back at -8 for a right-facing
// hero and sets jumpSpeed to -9. Inside that window the 5-point hit is dropped, but 101 still
// lands: 17 - 101 = -84, and another 12 is added to the timer. The death effect leaves one live
// particle, and a further 1999 hit on the dead hero adds none.
TEST_F(PlayerDamage, AHitBlinksAndKnocksBackAndOnlyBigHitsPassTheBlinking) {
    HeroOnFloor();
    const float before = hero->hurtTimer;
    hero->NotifyDamage(nullptr, 3);
    EXPECT_EQ(hero->health, 17);
    EXPECT_TRUE(hero->hurtFlag);
    EXPECT_TRUE(hero->hurtSinceCheck);
    EXPECT_FLOAT_EQ(hero->hurtTimer, before + 12.0f);
    EXPECT_EQ(hero->knockSpeed, -8.0f);
    EXPECT_FALSE(hero->softKnock);
    EXPECT_EQ(hero->jumpSpeed, -9.0f);
    EXPECT_FLOAT_EQ(hero->hurtSoundCooldown, 8.0f);
    // In the window: small hits are ignored, above 100 passes.
    hero->NotifyDamage(nullptr, 5);
    EXPECT_EQ(hero->health, 17);
    hero->NotifyDamage(nullptr, 101);
    EXPECT_EQ(hero->health, -84);
    EXPECT_FLOAT_EQ(hero->hurtTimer, before + 24.0f);
    // The death effect shows once.
    EXPECT_EQ(Particles(), 1u);
    hero->NotifyDamage(nullptr, 1999);
    EXPECT_EQ(Particles(), 1u);
    EXPECT_TRUE(hero->IsDead());
}

// Every row makes a fresh Player at (50, 50) with 20 health. The rows show that immune blocks
// damage but still allows knockback. Freezee, a missing main boss and comboState 12 each block
// both damage and knockback. comboState 13 lets damage through even when immune, but without
// knockback.
TEST_F(PlayerDamage, TheDamageTable) {
    struct Case {
        const char* what;
        bool immune;
        bool freezee;
        bool noBoss;
        int32_t comboState;
        int32_t amount;
        int32_t health;  // afterwards, from 20
        bool knocked;
    };
    const Case cases[] = {
        {"plain", false, false, false, 0, 2, 18, true},
        {"immune", true, false, false, 0, 2, 20, true},
        {"immune crush", true, false, false, 0, 1999, 20, true},
        {"frozen", false, true, false, 0, 2, 20, false},
        {"no boss", false, false, true, 0, 2, 20, false},
        {"rising combo", false, false, false, 12, 2, 20, false},
        {"scripted combo", true, false, false, 13, 2, 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Create can return null, so the ASSERT below ends the test before a null pointer is used.
        Player* subject = static_cast<Player*>(state->poolManager.Create<Player>(Player(50.0f, 50.0f)));
        ASSERT_NE(subject, nullptr);
        subject->immune = c.immune;
        subject->freezee = c.freezee;
        GameWide().mainBoss = c.noBoss ? nullptr : boss;
        GameWide().comboState = c.comboState;
        subject->NotifyDamage(nullptr, c.amount);
        EXPECT_EQ(subject->health, c.health);
        EXPECT_EQ(subject->knockSpeed != 0.0f, c.knocked);
        // Setting health to 0 leaves this subject dead. Restoring comboState and mainBoss keeps
        // one row's settings from reaching the next row.
        subject->health = 0;
        GameWide().comboState = 0;
        GameWide().mainBoss = boss;
    }
}

// One frame of B starts the dash. An enemy that touches a dashing hero receives Player::kDashBlow.
// The hero loses no health, gets a hurtTimer of 1, a soft -3 knockback, and the dash ends.
TEST_F(PlayerDamage, ADashingHeroDestroysWhatRunsIntoIt) {
    HeroOnFloor();
    TestMonster* enemy = Enemy(300.0f, 84.0f);
    Press(kActionB);
    Frames(1);
    ASSERT_TRUE(hero->onDash);
    hero->NotifyDamage(enemy, 2);
    EXPECT_EQ(enemy->hits, (std::vector<int32_t>{Player::kDashBlow}));
    EXPECT_EQ(hero->health, 20);
    EXPECT_EQ(hero->hurtTimer, 1.0f);
    EXPECT_TRUE(hero->softKnock);
    EXPECT_EQ(hero->knockSpeed, -3.0f);
    EXPECT_FALSE(hero->onDash);

    // A hit without a source still hurts a dashing hero.
    hero->hurtTimer = 0.0f;
    FramesUntil(200, [&] { return hero->onGround && hero->knockSpeed == 0.0f; });
    Press(kActionB);
    Frames(1);
    ASSERT_TRUE(hero->onDash);
    hero->NotifyDamage(nullptr, 2);
    EXPECT_EQ(hero->health, 18);
}

TEST_F(PlayerDamage, UnderALowCeilingADashingHeroTakesOnlyItsOwnCrush) {
    HeroOnFloor(20.0f);
    // The block spans x 60 to 260 and y 70 to 91, a ceiling too low to stand under. The dash
    // therefore goes on under it.
    Block(60.0f, 70.0f, 200.0f, 21.0f);
    Press(kActionB);
    Frames(1);
    ASSERT_TRUE(hero->onDash);
    FramesUntil(60, [&] { return hero->box.x > 80.0f; });
    ASSERT_TRUE(hero->onDash);
    TestMonster* enemy = Enemy(300.0f, 84.0f);
    // Under the ceiling, hits from an enemy or from no source are dropped, and the enemy gets
    // nothing back. Only a hit whose source is the hero itself lands: 20 - 5 = 15, with no
    // knockback and the dash still going.
    hero->NotifyDamage(enemy, 3);
    hero->NotifyDamage(nullptr, 3);
    EXPECT_EQ(hero->health, 20);
    EXPECT_TRUE(enemy->hits.empty());
    hero->NotifyDamage(hero, 5);
    EXPECT_EQ(hero->health, 15);
    EXPECT_EQ(hero->knockSpeed, 0.0f);
    EXPECT_TRUE(hero->onDash);
}

TEST_F(PlayerDamage, AHeavyEnemyBouncesTheHeroOffUnharmed) {
    HeroOnFloor();
    TestMonster* heavy = Enemy(300.0f, 84.0f);
    // A monster on kHeavyRow receives 0 from the hero. The hero's health and hurt window stay the
    // same, but it is still knocked back at -8.
    heavy->deadMobRow = Monster::kHeavyRow;
    const float before = hero->hurtTimer;
    hero->NotifyDamage(heavy, 4);
    EXPECT_EQ(hero->health, 20);
    EXPECT_EQ(heavy->hits, (std::vector<int32_t>{0}));
    EXPECT_EQ(hero->hurtTimer, before);
    EXPECT_EQ(hero->knockSpeed, -8.0f);
}

TEST_F(PlayerDamage, HealingComesAPointAtATimeAndLivesByDifficulty) {
    HeroOnFloor();
    hero->health = 10;
    hero->healTime = 0.0f;
    // A negative amount queues healing instead of applying it. On the next frame comboState
    // becomes 10 and one point is restored (10 to 11). After ten more frames health is 12, and
    // when comboState is back at 0 all 5 points are in, giving 15.
    hero->NotifyDamage(nullptr, -5);
    EXPECT_EQ(hero->pendingHeal, 5);
    Frames(1);
    EXPECT_EQ(GameWide().comboState, 10);
    EXPECT_EQ(hero->health, 11);
    // One point per time unit.
    Frames(10);
    EXPECT_EQ(hero->health, 12);
    EXPECT_GT(FramesUntil(100, [&] { return GameWide().comboState == 0; }), 0);
    EXPECT_EQ(hero->health, 15);

    struct Case {
        int32_t difficulty;
        int32_t lives;
        int32_t pending;
        int32_t livesAfter;
    };
    // With -9999, difficulty 0 queues 20 points and leaves lives unchanged. Difficulty 1 queues
    // nothing and adds a life (6 to 7). Difficulty 2 with 9 lives queues nothing and adds no life.
    for (const Case& c : {Case{0, 6, 20, 6}, Case{1, 6, 0, 7}, Case{2, 9, 0, 9}}) {
        GameWide().difficulty = c.difficulty;
        GameWide().lives = c.lives;
        hero->pendingHeal = 0;
        hero->NotifyDamage(nullptr, -9999);
        EXPECT_EQ(hero->pendingHeal, c.pending);
        EXPECT_EQ(GameWide().lives, c.livesAfter);
    }
    // A refill stops at the maximum.
    hero->health = 18;
    hero->pendingHeal = 0;
    hero->NotifyDamage(nullptr, -5);
    EXPECT_GT(FramesUntil(200, [&] { return GameWide().comboState == 0; }), 0);
    EXPECT_EQ(hero->health, 20);
    EXPECT_EQ(hero->pendingHeal, 0);
}

TEST_F(PlayerDamage, TheSwordHitsEnemiesAndStartsCombosOnThoseThatOfferThem) {
    HeroOnFloor();
    // The enemy stands 12 to the right. The slash box starts 6 right of the hero and 3 above it,
    // and is 22 wide and 19 high, so it covers the enemy, which records a hit of 1.
    TestMonster* enemy = Enemy(hero->box.x + 12.0f, hero->box.y);
    Press(kActionX);
    FramesUntil(20, [&] { return hero->slashBoxSet; });
    EXPECT_TRUE(SameRect(hero->slash, {hero->box.x + 6.0f, hero->box.y - 3.0f, 22.0f, 19.0f}));
    EXPECT_EQ(enemy->hits, (std::vector<int32_t>{1}));

    // Once the enemy is comboable, the next swing starts a combo aimed at it: comboState 1,
    // animRow 10, and the swing itself ends.
    enemy->comboable = true;
    FramesUntil(50, [&] { return !hero->attacking; });
    Frames(25);
    Press(kActionX);
    FramesUntil(20, [&] { return hero->slashBoxSet; });
    EXPECT_EQ(GameWide().comboState, 1);
    EXPECT_EQ(GameWide().comboStatus.target, enemy);
    EXPECT_EQ(hero->animRow, 10);
    EXPECT_FALSE(hero->attacking);
}

TEST_F(PlayerDamage, ASpikyEnemyHurtsOnTouch) {
    HeroOnFloor();
    // The spiky enemy overlaps the hero and is not solid, so the contact alone does 3 damage in
    // one frame. The five frames after that take nothing more, since the first hit opened the
    // blinking window.
    TestMonster* spiky = Enemy(hero->box.x + 8.0f, hero->box.y);
    spiky->spiky = true;
    spiky->dmg = 3;
    spiky->solid = false;
    Frames(1);
    EXPECT_EQ(hero->health, 17);
    Frames(5);
    EXPECT_EQ(hero->health, 17);
}

TEST_P(ShotOnHero, ASwingTurnsBackShotsFromTheFrontOnly) {
    const ShotCase& c = GetParam();
    HeroOnFloor();
    // Turning left takes the press plus two frames, and a swing takes one frame. The ASSERTs below
    // stop the case if either setup did not take hold.
    if (c.facing == 1) {
        Press(kActionLeft);
        Frames(2);
    }
    if (c.swinging) {
        Press(kActionX);
        Frames(1);
    }
    ASSERT_EQ(hero->lookDir, c.facing);
    ASSERT_EQ(hero->attacking, c.swinging);
    // The shot is placed dx from the hero's x and 4 below its top.
    TestShot shot(hero->box.x + c.dx, hero->box.y + 4.0f);
    if (c.owner == Owner::kMainBoss)
        shot.owner = boss;
    else if (c.owner == Owner::kEnemy)
        shot.owner = Enemy(300.0f, 84.0f);

    hero->NotifyDamage(&shot, 2);
    // A shot turned back receives 1, the hero keeps its 20 health with no knockback, and the swing
    // goes on. Otherwise the shot gets nothing, the hero drops to 18, is knocked away from its
    // facing (-8 facing right, +8 facing left) and stops swinging.
    if (c.turnedBack) {
        EXPECT_EQ(shot.hits, (std::vector<int32_t>{1}));
        EXPECT_EQ(hero->health, 20);
        EXPECT_EQ(hero->knockSpeed, 0.0f);
        EXPECT_TRUE(hero->attacking);
    } else {
        EXPECT_TRUE(shot.hits.empty());
        EXPECT_EQ(hero->health, 18);
        EXPECT_EQ(hero->knockSpeed, c.facing == 0 ? -8.0f : 8.0f);
        EXPECT_FALSE(hero->attacking);
    }
}

// A dx of 0 counts as in front whichever way the hero faces. One unit behind is never turned back.
// A shot owned by an enemy is turned back, but one owned by the main boss is not, even from the
// front. The case's what string becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Shots, ShotOnHero,
    testing::Values(ShotCase{"FrontFacingRight", 0, true, 6.0f, Owner::kNone, true},
                    ShotCase{"SameXFacingRight", 0, true, 0.0f, Owner::kNone, true},
                    ShotCase{"BehindFacingRight", 0, true, -1.0f, Owner::kNone, false},
                    ShotCase{"FrontFacingLeft", 1, true, -6.0f, Owner::kNone, true},
                    ShotCase{"SameXFacingLeft", 1, true, 0.0f, Owner::kNone, true},
                    ShotCase{"BehindFacingLeft", 1, true, 1.0f, Owner::kNone, false},
                    ShotCase{"FrontNotSwinging", 0, false, 6.0f, Owner::kNone, false},
                    ShotCase{"FrontFromAnEnemy", 0, true, 6.0f, Owner::kEnemy, true},
                    ShotCase{"FrontFromTheMainBoss", 0, true, 6.0f, Owner::kMainBoss, false}),
    [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.what); });
