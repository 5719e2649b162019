// The fire boss's fight against a stand-in hero with a fixed seed: the
// strip that wakes it, the rise and fill, the choice of attacks, attacks 2
// and 4 waiting for a wall bounce, the ring sequence down to the stun and
// the rise, and the hits it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/actors/bosses/BossWorld.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

// Its box is (420, 64, 18, 32), standing on the floor; it hovers at y 28.
constexpr float kFlamingoMapX = 420.0f;
// With the boss's top at 64 and its height 32, its bottom meets the floor at 96.
constexpr float kFlamingoMapY = 64.0f;

// Fixture helpers that skip the wake, rise and fill by setting fields directly.
struct FlamingoArena : BossWorld {
    FlamingFlamingo* Flamingo() { return Add(FlamingFlamingo(kFlamingoMapX, kFlamingoMapY)); }
    // Hovering at its spawn x, the fight begun, idle with no cooldown.
    FlamingFlamingo* Fighting() {
        FlamingFlamingo* bird = Flamingo();
        bird->box.y = kFlamingoMapY - FlamingFlamingo::kHoverHeight;
        bird->masterBehaviorId = Boss::kPhaseFight;
        bird->health = Boss::kFullHealth;
        Idle(bird);
        return bird;
    }
    // Sets looping idle animation row 3 with no cooldown. The choice test uses it to send the boss
    // back after each choice.
    static void Idle(FlamingFlamingo* bird) {
        bird->behaviorId = FlamingFlamingo::kIdle;
        bird->cooldown = 0.0f;
        bird->hovering = true;
        bird->animation.SetAnimation(3, 1, 1.8f);
        bird->animation.canRepeat = true;
    }
};

}  // namespace

// The hero's box is 8 × 16. Its x wakes the boss from 284 through 420, but not at 283.5 or 420.5.
// With feet at 64 it touches the strip's top and wakes it; at 63.5 it does not.
TEST(FlamingFlamingo, WakesOnlyForAHeroInTheStripToItsLeft) {
    struct Case {
        const char* what;
        float x, feet;  // the hero's box: 8 × 16 with its bottom at feet
        bool wakes;
    };
    const Case cases[] = {
        {"on the floor in the strip", 300.0f, 96.0f, true},
        {"touching its left end", 284.0f, 96.0f, true},
        {"left of it", 283.5f, 96.0f, false},
        {"touching the boss's x", 420.0f, 96.0f, true},
        {"right of the boss's x", 420.5f, 96.0f, false},
        {"touching its top from above", 300.0f, 64.0f, true},
        {"above it", 300.0f, 63.5f, false},
    };
    FlamingoArena arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The camera lock is cleared by hand because Clear leaves it alone, and a woken case would
        // lock it for the next.
        arena.Clear();
        Camera::GetInstance().limitsLocked = false;
        FlamingFlamingo* bird = arena.Flamingo();
        StandInHero* hero = arena.HeroAt(c.x, c.feet);
        // Setting this flag lets the wake be seen clearing it.
        hero->offsetOnDash = true;
        LogCapture log;
        bird->Update(BossLevel::kDt);
        const std::string lines = log.Take();
        EXPECT_EQ(bird->behaviorId, c.wakes ? FlamingFlamingo::kRising : FlamingFlamingo::kWaiting);
        EXPECT_EQ(bird->masterBehaviorId, c.wakes ? Boss::kPhaseAwake : 0);
        EXPECT_EQ(hero->freezee, c.wakes);
        EXPECT_EQ(hero->offsetOnDash, !c.wakes);
        EXPECT_EQ(lines.find("Activated flaming flamingo\n") != std::string::npos, c.wakes);
        EXPECT_EQ(lines.find("Locked\n") != std::string::npos, c.wakes);
        EXPECT_EQ(GameWide().activeBoss == bird, c.wakes);
        const Camera& camera = Camera::GetInstance();
        EXPECT_EQ(camera.limitsLocked, c.wakes);
        if (c.wakes) {
            // The lock bounds come from the spawn point: maxX is 420 + 80 = 500 and maxY is 64 −
            // 80 = −16.
            EXPECT_EQ(camera.maxX, kFlamingoMapX + 80.0f);
            EXPECT_EQ(camera.maxY, kFlamingoMapY - 80.0f);
        }
    }
}

TEST(FlamingFlamingo, RisesHoversAndFillsItsHealthThenPatrols) {
    FlamingoArena arena;
    FlamingFlamingo* bird = arena.Flamingo();
    StandInHero* hero = arena.HeroAt(300.0f);
    ASSERT_GT(arena.FramesUntil(bird, 200, [&] { return bird->behaviorId == FlamingFlamingo::kFilling; }), 0);
    // At its hover height, bobbing from this frame on.
    EXPECT_NEAR(bird->box.y, kFlamingoMapY - 36.0f, 0.2f);
    EXPECT_TRUE(bird->hovering);
    int steps = 0;
    // The init-captured health is mutable, so each call compares against the previous frame and
    // counts every change once.
    const int frames = arena.FramesUntil(bird, 400, [&, last = bird->health]() mutable {
        steps += bird->health != last;
        last = bird->health;
        return bird->behaviorId != FlamingFlamingo::kFilling;
    });
    // Nineteen health steps: one at once, then 18 more 14 frames apart. The fill therefore ends
    // near frame 18 × 14 + 1 = 253, give or take one frame.
    EXPECT_NEAR(frames, 18 * 14 + 1, 1);
    EXPECT_EQ(steps, 19);
    EXPECT_EQ(bird->health, Boss::kFullHealth);
    EXPECT_EQ(bird->masterBehaviorId, Boss::kPhaseFight);
    EXPECT_EQ(bird->behaviorId, FlamingFlamingo::kIdle);
    EXPECT_FALSE(hero->freezee);
    // It bobs up to 2 pixels about its hover height while idle.
    float furthest = 0.0f;
    ASSERT_GT(arena.FramesUntil(bird, 200, [&] {
                  furthest = std::max(furthest, std::fabs(bird->box.y - (kFlamingoMapY - 36.0f)));
                  return bird->behaviorId == FlamingFlamingo::kPatrol;
              }),
              0);
    EXPECT_GT(furthest, 1.5f);
    EXPECT_LE(furthest, 2.0f + 1e-3f);
    // The patrol time is drawn as Int(0, 200) / 10 + 5, that is 5 to 25. One frame of 0.1 has
    // already passed when patrol is seen.
    EXPECT_GE(bird->attackTimer, 5.0f - BossLevel::kDt);
    EXPECT_LE(bird->attackTimer, 25.0f);
}

// With the fixed seed: two attacks from the bag, then the ring sequence,
// and again; each choice also draws the patrol's time.
TEST(FlamingFlamingo, ChoosesTwoAttacksFromItsBagThenTheRing) {
    FlamingoArena arena;
    arena.HeroAt(300.0f);
    FlamingFlamingo* bird = arena.Fighting();
    // The same seed lets a separate bag of 3 replay the boss's draws in its order: a pick, then a
    // time. Every third choice is the ring, which draws only the time. The generator is then
    // reseeded, so the boss makes the same draws.
    Random::Seed(BossLevel::kSeed);
    RandomBag bag(3);
    std::vector<int32_t> expected;
    std::vector<float> times;
    for (int i = 0; i < 6; ++i) {
        expected.push_back(i % 3 == 2 ? FlamingFlamingo::kRing : bag.Pick() + 1);
        times.push_back(static_cast<float>(Random::Int(0, 200)) / 10.0f + 5.0f);
    }
    Random::Seed(BossLevel::kSeed);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(arena.FramesUntil(bird, 200, [&] { return bird->behaviorId == FlamingFlamingo::kPatrol; }), 0);
        EXPECT_EQ(bird->attackId, expected[i]);
        // The timer has already run one frame of 0.1 when patrol is first seen.
        EXPECT_NEAR(bird->attackTimer, times[i] - BossLevel::kDt, 1e-4f);
        // Going back to idle makes the boss choose again for the next round.
        FlamingoArena::Idle(bird);
    }
}

TEST(FlamingFlamingo, AttacksTwoAndFourWaitForAWallBounce) {
    struct Case {
        int32_t attack;
        bool atOnce;
        int32_t row;
    };
    FlamingoArena arena;
    // The fan and whirls attacks start on the first frame. The charge and ring wait until the
    // boss, patrolling right from x 240, bounces off the right wall.
    for (const Case& c : {Case{FlamingFlamingo::kFan, true, 5}, Case{FlamingFlamingo::kCharge, false, 7},
                          Case{FlamingFlamingo::kWhirls, true, 7}, Case{FlamingFlamingo::kRing, false, 7}}) {
        SCOPED_TRACE(c.attack);
        arena.Clear();
        arena.HeroAt(100.0f);
        FlamingFlamingo* bird = arena.Fighting();
        bird->box.x = 240.0f;
        bird->behaviorId = FlamingFlamingo::kPatrol;
        bird->attackId = c.attack;
        bird->attackTimer = 0.0f;
        bird->dirFlag = true;
        bool turnedOnStart = false;
        const int frames = arena.FramesUntil(bird, 400, [&] {
            // Saves turned on every frame, so after the loop it holds the value from the frame the
            // attack began.
            turnedOnStart = bird->turned;
            return bird->behaviorId == FlamingFlamingo::kAttack;
        });
        ASSERT_GT(frames, 0);
        if (c.atOnce) {
            EXPECT_EQ(frames, 1);
        } else {
            // It patrolled to the right wall and turned on that frame.
            EXPECT_GT(frames, 100);
            EXPECT_TRUE(turnedOnStart);
            EXPECT_FALSE(bird->dirFlag);
            // The boss's right side must be within 9 × 0.1 × 2 = 1.8 pixels of the wall's face at
            // 464.
            EXPECT_GE(bird->box.x + bird->box.w, 464.0f - 9.0f * BossLevel::kDt * 2.0f);
        }
        EXPECT_EQ(bird->animation.sprY, c.row);
    }
}

TEST(FlamingFlamingo, TheRingSequenceEndsStunnedAndRisesAgain) {
    FlamingoArena arena;
    StandInHero* hero = arena.HeroAt(100.0f);
    FlamingFlamingo* bird = arena.Fighting();
    bird->behaviorId = FlamingFlamingo::kAttack;
    bird->attackId = FlamingFlamingo::kRing;
    bird->animation.SetAnimation(7, 2, 1.8f);
    bird->animation.canRepeat = false;
    // Six balls circle it, 22 from a point beside its centre, until it lets
    // the ring go.
    ASSERT_GT(arena.FramesUntil(bird, 200, [&] { return arena.Live<FlamingoBall>().size() == 6u; }), 0);
    // A test that never holds runs exactly 80 more frames, letting the six balls settle into
    // orbit.
    arena.FramesUntil(bird, 80, [] { return false; });
    for (FlamingoBall* ball : arena.Live<FlamingoBall>()) {
        ASSERT_TRUE(ball->orbiting);
        // The orbit centre is the boss's centre offset by 6 left and 8 up. Each ball sits at the
        // orbit radius from it, within 0.01.
        const float dx = ball->box.x - (bird->box.x + bird->box.w * 0.5f - 6.0f);
        const float dy = ball->box.y - (bird->box.y + bird->box.h * 0.5f - 8.0f);
        EXPECT_NEAR(std::hypot(dx, dy), FlamingoBall::kOrbitRadius, 0.01f);
    }
    // Drop, hop back, landing, the ring let go and the stun.
    const int stunned = arena.FramesUntil(bird, 5000, [&] { return bird->canCombo; });
    ASSERT_GT(stunned, 0);
    EXPECT_TRUE(bird->ringRelease);
    EXPECT_EQ(bird->attackId, FlamingFlamingo::kLanding);
    EXPECT_EQ(bird->animation.sprY, 12);
    EXPECT_LE(bird->box.y + bird->box.h, BossLevel::kFloor);
    EXPECT_GE(bird->box.y + bird->box.h, BossLevel::kFloor - 1.0f);
    for (FlamingoBall* ball : arena.Live<FlamingoBall>()) {
        EXPECT_FALSE(ball->orbiting);
        EXPECT_TRUE(ball->dieOffScreen);
        EXPECT_NEAR(std::hypot(ball->velocity.x, ball->velocity.y), 12.0f, 0.01f);
    }
    // Three hits end the stun at the next update; it rises to hover again.
    for (int i = 0; i < 3; ++i)
        bird->NotifyDamage(hero, 1);
    EXPECT_EQ(bird->health, Boss::kFullHealth - 3);
    // A count of 1 with a test that always holds runs exactly one frame. That frame ends the stun.
    arena.FramesUntil(bird, 1, [] { return true; });
    EXPECT_EQ(bird->attackId, FlamingFlamingo::kRise);
    EXPECT_FALSE(bird->canCombo);
    ASSERT_GT(arena.FramesUntil(bird, 200, [&] { return bird->behaviorId == FlamingFlamingo::kIdle; }), 0);
    // The 2-pixel tolerance is the idle bob's range about the hover height.
    EXPECT_NEAR(bird->box.y, kFlamingoMapY - FlamingFlamingo::kHoverHeight, 2.0f);
    EXPECT_TRUE(bird->hovering);
}

// Each case starts from a boss at full health of 20. Only the phase, the attack, the animation row
// and the blow differ.
TEST(FlamingFlamingo, HitsItTakes) {
    struct Case {
        const char* what;
        int32_t phase;
        int32_t attack;
        int32_t row;
        int32_t amount;
        int32_t health;  // after the hit, from 20
    };
    const Case cases[] = {
        {"a hit", Boss::kPhaseFight, FlamingFlamingo::kFan, 5, 2, 18},
        {"the dash blow", Boss::kPhaseFight, FlamingFlamingo::kFan, 5, 9999, 20},
        {"before the fight", Boss::kPhaseAwake, FlamingFlamingo::kFan, 5, 2, 20},
        {"behind its whirls", Boss::kPhaseFight, FlamingFlamingo::kWhirls, 10, 2, 20},
        {"the last blow", Boss::kPhaseFight, FlamingFlamingo::kFan, 5, 20, 0},
    };
    FlamingoArena arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arena.Clear();
        arena.HeroAt(100.0f);
        FlamingFlamingo* bird = arena.Fighting();
        bird->masterBehaviorId = c.phase;
        bird->behaviorId = FlamingFlamingo::kAttack;
        bird->attackId = c.attack;
        bird->animation.SetAnimation(c.row, 1, 1.0f);
        bird->NotifyDamage(arena.hero, c.amount);
        EXPECT_EQ(bird->health, c.health);
        // A flash is expected exactly when the health changed. The ignored blows leave both health
        // and flash untouched.
        EXPECT_EQ(bird->flashTimer > 0.0f, c.health != 20);
        EXPECT_EQ(arena.Live<HalfDead>().size(), c.health == 0 ? 2u : 0u);
    }
}

// The main boss is cleared and the camera locked first, so the killing blow of 20 shows both being
// undone: the view unlocked and the hero's offsetOnDash set again.
TEST(FlamingFlamingo, ADeadFlamingoThatIsNotTheMainBossGivesTheViewBack) {
    FlamingoArena arena;
    StandInHero* hero = arena.HeroAt(100.0f);
    FlamingFlamingo* bird = arena.Fighting();
    Camera::GetInstance().limitsLocked = true;
    GameWide().mainBoss = nullptr;
    bird->NotifyDamage(hero, 20);
    EXPECT_FALSE(Camera::GetInstance().limitsLocked);
    EXPECT_TRUE(hero->offsetOnDash);
}
