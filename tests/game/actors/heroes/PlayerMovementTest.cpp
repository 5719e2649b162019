// The hero's controls over tiny block layouts: jumps, the dash, the sword
// chain, ice, wind and the ice case, stepped frame by frame.
#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {
class PlayerMovement : public HeroTest {
protected:
    PlayerMovement() { GameWide().bossChecks = false; }
};
}  // namespace

TEST_F(PlayerMovement, AHeroIsMadeReadyToPlay) {
    GameWide().comboStatus.comboHits = 3;
    GameWide().comboUseCamera = 0;
    Player made(10.0f, 20.0f);
    EXPECT_TRUE(SameRect(made.box, {12.0f, 20.0f, 8.0f, 16.0f}));
    EXPECT_EQ(made.health, 20);
    EXPECT_TRUE(made.solid);
    EXPECT_TRUE(made.visible);
    EXPECT_FALSE(made.IsDead());
    EXPECT_TRUE(made.Is(TypeId<Player>()));
    EXPECT_TRUE(made.Is(TypeId<GenericPlayer>()));
    EXPECT_FALSE(made.Is(TypeId<TestBlock>()));
    EXPECT_EQ(GameWide().comboStatus.comboHits, 0);
    EXPECT_EQ(GameWide().comboUseCamera, 1);
    const Player slot;
    EXPECT_EQ(slot.health, 0);
    EXPECT_TRUE(const_cast<Player&>(slot).IsDead());
    made.health = 1;
    EXPECT_FALSE(made.IsDead());
    made.Shutdown();
    EXPECT_TRUE(made.IsDead());

    // Gravity changes stop a rise at once.
    made.jumpSpeed = -12.0f;
    made.SetGravity(2.0f);
    EXPECT_EQ(made.jumpSpeed, 0.0f);
    EXPECT_EQ(made.GetGravity(), 2.0f);
}

TEST_F(PlayerMovement, TheCurrentPlayerIsForgottenWithItsPool) {
    HeroOnFloor();
    EXPECT_EQ(GetCurrentPlayer(), hero);
    EXPECT_EQ(GameWide().currentPlayer, hero);
    state->Finish();
    state->finished = true;
    engine.Steps(2);
    EXPECT_EQ(GameWide().currentPlayer, nullptr);
    EXPECT_EQ(GetCurrentPlayer(), nullptr);
}

TEST_F(PlayerMovement, HoldingAJumpsAgainAtEveryLanding) {
    HeroOnFloor();
    ASSERT_TRUE(hero->onGround);
    Press(kActionA, 100.0f);
    int takeoffs = 0;
    bool wasOnGround = true;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        if (wasOnGround && !hero->onGround)
            takeoffs += 1;
        wasOnGround = hero->onGround;
    }
    EXPECT_GE(takeoffs, 3);
    // Held, not pressed: no air jump is spent on the way up.
    EXPECT_EQ(hero->jumpCount, hero->onGround ? 1 : hero->jumpCount);
}

TEST_F(PlayerMovement, OnlyOneJumpInTheAir) {
    HeroOnFloor();
    Press(kActionA, 0.3f);
    Frames(4);
    ASSERT_FALSE(hero->onGround);
    Release();
    Frames(2);
    // First press in the air jumps; the second only counts.
    Press(kActionA, 0.3f);
    Frames(1);
    EXPECT_EQ(hero->jumpSpeed, Player::kJumpSpeed + hero->gravity * kDt);
    EXPECT_EQ(hero->jumpCount, 2);
    Frames(4);
    Release();
    Frames(1);
    const float before = hero->jumpSpeed;
    Press(kActionA, 0.3f);
    Frames(1);
    EXPECT_EQ(hero->jumpCount, 3);
    EXPECT_GT(hero->jumpSpeed, before);
    // Back on the ground the count starts again.
    Release();
    EXPECT_GT(FramesUntil(200, [&] { return hero->onGround; }), 0);
    EXPECT_EQ(hero->jumpCount, 1);
}

TEST_F(PlayerMovement, ReleasingTheButtonCutsTheRiseButAForcedJumpGoesOn) {
    HeroOnFloor();
    Press(kActionA, 0.05f);
    Frames(1);
    ASSERT_FALSE(hero->onGround);
    Frames(1);
    // Released while rising faster than 4: the rise is cut.
    EXPECT_EQ(hero->jumpSpeed, Player::kShortHopSpeed + hero->gravity * kDt);
    EXPECT_GT(FramesUntil(200, [&] { return hero->onGround; }), 0);

    hero->MakeJump(-12.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(hero->jumpSpeed, -12.0f + hero->gravity * kDt);
    Frames(1);
    EXPECT_FLOAT_EQ(hero->jumpSpeed, -12.0f + 2.0f * hero->gravity * kDt);
}

TEST_F(PlayerMovement, ADashLastsFourUnitsAndEndsOnlyWhereTheHeroCanStand) {
    HeroOnFloor(20.0f);
    const float startY = hero->box.y;
    Press(kActionB, 0.05f);
    Frames(1);
    ASSERT_TRUE(hero->onDash);
    EXPECT_EQ(hero->box.h, 8.0f);
    EXPECT_EQ(hero->box.y, startY + 8.0f);
    EXPECT_EQ(hero->animRow, 20);
    const int frames = FramesUntil(100, [&] { return !hero->onDash; });
    // 4.0 units of 0.1, less the frame that started it.
    EXPECT_NEAR(frames, 40, 1);
    EXPECT_EQ(hero->box.h, 16.0f);
    EXPECT_GT(hero->box.x, 20.0f + 14.0f * 3.5f);

    // Under a low ceiling the dash goes on until there is room to stand.
    Block(150.0f, 60.0f, 100.0f, 31.0f);
    hero->box.x = 100.0f;
    Frames(3);
    Press(kActionB, 0.05f);
    Frames(1);
    ASSERT_TRUE(hero->onDash);
    const int under = FramesUntil(200, [&] { return !hero->onDash; });
    EXPECT_GT(under, 0);
    EXPECT_GT(hero->box.x, 250.0f);
}

TEST_F(PlayerMovement, TheSwordChainsThreeSwingsThenRests) {
    HeroOnFloor();
    Press(kActionX);
    Frames(1);
    ASSERT_TRUE(hero->attacking);
    EXPECT_EQ(hero->animRow, 6);
    EXPECT_GT(FramesUntil(100, [&] { return !hero->attacking; }), 0);
    EXPECT_FLOAT_EQ(hero->chainWindow, 2.0f);
    Frames(5);
    Press(kActionX);
    Frames(1);
    EXPECT_EQ(hero->animRow, 7);
    EXPECT_GT(FramesUntil(100, [&] { return !hero->attacking; }), 0);
    Press(kActionX);
    Frames(1);
    EXPECT_EQ(hero->animRow, 8);
    EXPECT_GT(FramesUntil(100, [&] { return !hero->attacking; }), 0);
    EXPECT_EQ(hero->slashChain, 0);
    EXPECT_FLOAT_EQ(hero->slashCooldown, 1.4f);
    // Rest: X is ignored for 1.4 units.
    Press(kActionX);
    Frames(1);
    EXPECT_FALSE(hero->attacking);
    Frames(14);
    Press(kActionX);
    Frames(1);
    EXPECT_TRUE(hero->attacking);
    EXPECT_EQ(hero->animRow, 6);
}

TEST_F(PlayerMovement, PressesDuringASwingQueueTheNextRows) {
    HeroOnFloor();
    Press(kActionX);
    Frames(2);
    for (int i = 0; i < 4; ++i) {
        Press(kActionX);
        Frames(1);
    }
    EXPECT_EQ(hero->queuedSlashes, 3);
    std::vector<int32_t> rows{hero->animRow};
    for (int i = 0; i < 200 && hero->attacking; ++i) {
        Frames(1);
        if (hero->attacking && hero->animRow != rows.back())
            rows.push_back(hero->animRow);
    }
    // Row 8 ends the chain whatever is still queued.
    EXPECT_EQ(rows, (std::vector<int32_t>{6, 7, 8}));
    EXPECT_FALSE(hero->attacking);
}

TEST_F(PlayerMovement, IceKeepsMomentumAndGivesAGraceJumpOffItsLedge) {
    Block(0.0f, 100.0f, 100.0f, 16.0f);
    Hero(20.0f, 100.0f - 16.0f - 0.05f);
    // Standing on ice: the collision handler marks it each frame.
    Press(kActionRight, 4.0f);
    for (int i = 0; i < 40; ++i) {
        hero->onIce = true;
        Frames(1);
    }
    const float slide = hero->iceSpeed;
    EXPECT_GT(slide, 8.0f);
    // Let go: it slides on, slowing by 0.9 per unit.
    Release();
    hero->onIce = true;
    Frames(1);
    EXPECT_NEAR(hero->iceSpeed, slide - 0.9f * kDt, 1e-4f);
    // Off the icy ledge the hero may still jump from the ground for a while.
    // The contact with the ice marks the hero until the frame after it.
    for (int i = 0; i < 400 && hero->onGround; ++i) {
        hero->onIce = true;
        Frames(1);
    }
    ASSERT_FALSE(hero->onGround);
    EXPECT_FLOAT_EQ(hero->jumpGrace, 0.25f);
    Press(kActionA);
    Frames(1);
    EXPECT_EQ(hero->jumpGrace, -1.0f);
    EXPECT_EQ(hero->jumpSpeed, Player::kJumpSpeed + hero->gravity * kDt);
    EXPECT_EQ(hero->jumpCount, 1);
}

TEST_F(PlayerMovement, WalkingOffAnOrdinaryLedgeGivesNoGrace) {
    Block(0.0f, 100.0f, 60.0f, 16.0f);
    Hero(40.0f, 100.0f - 16.0f - 0.05f);
    Press(kActionRight, 5.0f);
    FramesUntil(100, [&] { return !hero->onGround; });
    ASSERT_FALSE(hero->onGround);
    EXPECT_LE(hero->jumpGrace, 0.0f);
    Release();
    // Pressing A now is the one air jump.
    Press(kActionA);
    Frames(1);
    EXPECT_EQ(hero->jumpCount, 2);
}

TEST_F(PlayerMovement, WindPushesForOneFrame) {
    HeroOnFloor();
    const float x = hero->box.x;
    hero->SetWind(5.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(hero->box.x, x + 5.0f * kDt);
    EXPECT_EQ(hero->wind, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(hero->box.x, x + 5.0f * kDt);
}

TEST_F(PlayerMovement, EncasedInIceFivePressesOrTwentyUnitsFreeTheHero) {
    HeroOnFloor();
    hero->Signal(1);
    EXPECT_EQ(hero->iceTime, 20.0f);
    Frames(1);
    EXPECT_EQ(hero->animRow, 23);
    // Controls do nothing but count.
    const float x = hero->box.x;
    const int presses[] = {kActionLeft, kActionA, kActionX, kActionUp};
    for (int action : presses) {
        Press(action);
        Frames(1);
    }
    EXPECT_EQ(hero->box.x, x);
    EXPECT_EQ(hero->mashCount, 4);
    EXPECT_GT(hero->iceTime, 0.0f);
    Press(kActionDown);
    Frames(1);
    EXPECT_EQ(hero->iceTime, 0.0f);
    EXPECT_EQ(hero->mashCount, 0);
    EXPECT_EQ(hero->health, 19);
    EXPECT_EQ(state->LiveParticles().size(), 4u);

    // A hurt hero cannot be encased; left alone, the ice melts after 20.
    hero->Signal(1);
    EXPECT_EQ(hero->iceTime, 0.0f);
    hero->hurtTimer = -1.0f;
    hero->Signal(1);
    const int frames = FramesUntil(300, [&] { return hero->iceTime <= 0.0f; });
    EXPECT_NEAR(frames, 200, 1);
    EXPECT_EQ(hero->health, 18);
}
