// The second hero: one aimed star per swing, its swing chain, and its
// combo of dashes whose stars hurt the target only when they burst.
#include <SDL.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/util/Random.h"
#include "tests/game/actors/heroes/RiderFixture.h"

using namespace tarn::test;

namespace {

class PlayerRiderTest : public RiderTest {
protected:
    // Stars live as long as their flight lasts, wherever they fly.
    PlayerRiderTest() { Camera::GetInstance().rect = {-2000, -2000, 8000, 8000}; }
    // Frames until the swing under way (and its chain) is over.
    void SwingOut() { ASSERT_GT(FramesUntil(200, [&] { return !rider->attacking && rider->chainWindow <= 0.0f; }), 0); }
};

class RiderCombo : public PlayerRiderTest {
protected:
    RiderCombo() {
        GameWide().bossChecks = false;
        Random::Seed(5);
        RiderOnFloor();
        target = Enemy(rider->box.x + 14.0f, 84.0f);
        target->comboable = true;
    }
    // The swing that opens the combo, and the opening up to the first key.
    void Open() {
        Press(kActionX);
        Frames(1);
        ASSERT_EQ(State(), 1);
        ASSERT_GT(FramesUntil(300, [&] { return State() == 5; }), 0);
    }

    TestMonster* target = nullptr;
};

}  // namespace

TEST_F(PlayerRiderTest, TheRidersPicturesAndSoundsAreInTheDemoContent) {
    MountDemoPackages();
    RiderOnFloor();
    // The sheets' cells: 16 × 32 in six columns and 24 rows for the rider,
    // 32 × 32 in three columns and six rows for its effects.
    struct Case {
        const Sprite& sprite;
        const char* sheet;
        int width, height;
    } cases[] = {
        {rider->sheet, PlayerRider::kRiderSheet, 96, 768},
        {rider->fx, PlayerRider::kRiderFxSheet, 96, 192},
        {rider->star, PlayerRider::kStarSprite, 24, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        EXPECT_EQ(c.sprite.name, c.sheet);
        EXPECT_EQ(c.sprite.GetWidth(), c.width);
        EXPECT_EQ(c.sprite.GetHeight(), c.height);
    }
    EXPECT_EQ(rider->star.GetFrameCount(), 3);
    EXPECT_EQ(rider->star.GetFrameWidth(), 8);
    for (const char* name : {Player::kRiderDeathImage, PlayerRider::kStarBurst, Shuriken::kCutHalves}) {
        Sprite picture = state->assetManager.MakeSprite(name);
        EXPECT_TRUE(picture.IsLoaded()) << name;
    }
    for (const char* sound : {Shuriken::kCutSound, Shuriken::kBoomSound, Shuriken::kPelletSound, Player::kSwordMissSound}) {
        SDL_RWops* file = ResourceManager::GetInstance().GetFile(sound);
        ASSERT_NE(file, nullptr) << sound;
        EXPECT_GT(SDL_RWsize(file), 44) << sound;
        SDL_RWclose(file);
    }
}

TEST_F(PlayerRiderTest, EachSwingThrowsOneStarAimedByFacingAndUpOrDown) {
    RiderOnFloor();
    struct Case {
        int32_t facing;
        int hold;  // -1: nothing held
        float degrees;
    } cases[] = {{0, -1, 0.0f},  {0, kActionUp, -45.0f},  {0, kActionDown, 45.0f},
                 {1, -1, 180.0f}, {1, kActionUp, 225.0f}, {1, kActionDown, 135.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        rider->wantDir = c.facing;
        rider->lookDir = c.facing;
        if (c.hold >= 0)
            Press(c.hold, 1.0f);
        Press(kActionX);
        Frames(1);
        const std::vector<Shuriken*> stars = Stars();
        ASSERT_EQ(stars.size(), 1u);
        const float radians = c.degrees * 3.14159265f / 180.0f;
        EXPECT_NEAR(stars[0]->launchSpeed.x, 18.0f * std::cos(radians), 1e-3);
        EXPECT_NEAR(stars[0]->launchSpeed.y, 18.0f * std::sin(radians), 1e-3);
        EXPECT_EQ(stars[0]->thrower, rider);
        EXPECT_EQ(stars[0]->box.w, 12.0f);
        EXPECT_EQ(stars[0]->origin.x, rider->slash.x);
        EXPECT_EQ(rider->slash.x, c.facing == 0 ? rider->box.x + rider->box.w : rider->box.x - 16.0f);
        EXPECT_EQ(rider->slash.y, rider->box.y - 4.0f);
        EXPECT_EQ(rider->animRow, 6);
        Release();
        SwingOut();
        EXPECT_EQ(Stars().size(), 1u) << "one star per swing row";
        stars[0]->Kill();
    }
}

TEST_F(PlayerRiderTest, TheSwingItselfHurtsNothing) {
    RiderOnFloor();
    TestMonster* near = Enemy(rider->box.x + 10.0f, 84.0f);
    near->canBeDamaged = false;  // the star flies through it
    Press(kActionX);
    SwingOut();
    EXPECT_TRUE(near->hits.empty());
    EXPECT_EQ(State(), 0);
}

TEST_F(PlayerRiderTest, SwingsChainByTwoWithAWindowOfOnePointNine) {
    RiderOnFloor();
    // A queued swing follows at once and ends the chain.
    Press(kActionX);
    Frames(2);
    Press(kActionX);
    Frames(1);
    EXPECT_EQ(rider->queuedSlashes, 1);
    ASSERT_GT(FramesUntil(100, [&] { return rider->animRow == 7; }), 0);
    ASSERT_GT(FramesUntil(100, [&] { return !rider->attacking; }), 0);
    EXPECT_EQ(rider->chainWindow, 0.0f);
    EXPECT_EQ(rider->slashChain, 0);
    EXPECT_EQ(rider->slashCooldown, 0.0f);
    EXPECT_EQ(Stars().size(), 2u);

    // One swing leaves a window in which the next one continues the chain.
    Frames(1);
    Press(kActionX);
    ASSERT_GT(FramesUntil(100, [&] { return !rider->attacking; }), 0);
    EXPECT_FLOAT_EQ(rider->chainWindow, 1.9f);
    Frames(5);
    Press(kActionX);
    Frames(1);
    EXPECT_EQ(rider->animRow, 7);
    SwingOut();

    // In the air the first swing is row 8.
    Press(kActionA, 0.5f);
    ASSERT_GT(FramesUntil(20, [&] { return !rider->onGround; }), 0);
    Press(kActionX);
    Frames(1);
    EXPECT_EQ(rider->animRow, 8);
}

TEST_F(RiderCombo, TheStrikesLeaveStarsAndTheTargetIsHurtOnlyWhenTheLastHasBurst) {
    Open();
    EXPECT_TRUE(Stars().empty()) << "a swing that opens a combo throws nothing";
    // The camera's close-in laid four bursts and took the first dash.
    EXPECT_EQ(rider->burstLines.size(), 23u);
    EXPECT_FLOAT_EQ(rider->comboFocus.x, target->box.x + 8.0f);
    for (int i = 0; i < 3; ++i)
        Strike();
    ASSERT_EQ(rider->stars.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(rider->stars[i].delay, 0.3f * static_cast<float>(i + 1));
    EXPECT_EQ(rider->burstLines.size(), 20u);
    EXPECT_TRUE(target->hits.empty());
    Key((Combo().randomKey + 1) % 4);
    EXPECT_EQ(State(), 7);
    bool hidden = false;
    const int frames = FramesUntil(300, [&] {
        EXPECT_TRUE(State() == 9 || target->hits.empty());
        hidden = hidden || (State() == 8 && rider->noRender);
        return State() == 9;
    });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(target->hits, (std::vector<int32_t>{1, 1, 1}));
    // The timer ran out before the last star burst: the rider waited unseen.
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(rider->noRender);
    EXPECT_TRUE(rider->stars.empty());
    EXPECT_EQ(rider->box.x, static_cast<float>(Combo().originalX));
    ASSERT_GT(FramesUntil(200, [&] { return State() == 0; }), 0);
    EXPECT_EQ(rider->animRow, 0);
    EXPECT_EQ(target->hits.size(), 3u);
}

TEST_F(RiderCombo, InAFreeComboEachStarHurtsAsItBurstsAndBurstsKeepComing) {
    Combo().isFreeCombo = true;
    Open();
    for (int i = 1; i <= 5; ++i) {
        Strike();
        ASSERT_GT(FramesUntil(100, [&] { return target->hits.size() == static_cast<size_t>(i); }), 0) << i;
        EXPECT_TRUE(State() == 5 || State() == 6);
    }
    EXPECT_EQ(Combo().comboHits, 0) << "the hit count wraps at five";
    rider->burstLines.clear();
    Strike();
    EXPECT_EQ(rider->burstLines.size(), 5u);
}

TEST_F(RiderCombo, TheRiderTurnsToItsTarget) {
    TestMonster* behind = Enemy(rider->box.x - 40.0f, 84.0f);
    rider->lookDir = 0;
    rider->StartCombo(behind);
    EXPECT_EQ(rider->lookDir, 1);
    EXPECT_EQ(Combo().dir, 0);
    ASSERT_GT(FramesUntil(100, [&] { return State() == 2; }), 0);
    EXPECT_EQ(rider->lookDir, 1) << "the opening does not turn the rider right";
}
