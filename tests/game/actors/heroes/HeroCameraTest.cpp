// How the hero aims the camera: through the running level's camera while a
// level runs, else the engine camera directly.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "game/actors/heroes/HeroCamera.h"
#include "objects/GameObject.h"
#include "tests/game/actors/FakeLevelContext.h"

using tarn::test::FakeLevelContext;

namespace {

struct HeroCameraTarget final : GameObject {
    void Update(float) override {}
    void Render() override {}
};

}  // namespace

TEST(HeroCamera, OutsideALevelTheEngineCameraFollowsTheBox) {
    Camera& camera = Camera::GetInstance();
    HeroCameraTarget hero;
    herocamera::Follow(&hero);
    EXPECT_EQ(camera.GetFollowObject(), &hero.box);
    herocamera::Follow(nullptr);
    EXPECT_EQ(camera.GetFollowObject(), nullptr);
}

TEST(HeroCamera, InALevelTheLevelCameraTakesTheTargetWithTheCamerasSmoothing) {
    FakeLevelContext level;
    Camera& camera = Camera::GetInstance();
    camera.smoothing = true;
    HeroCameraTarget hero;
    herocamera::Follow(&hero);
    ASSERT_EQ(level.aims.size(), 1u);
    EXPECT_EQ(level.aims[0].target, &hero);
    EXPECT_TRUE(level.aims[0].follow);
    EXPECT_FALSE(level.aims[0].wait);
    // The level camera hands its own rectangle to the engine camera.
    EXPECT_EQ(camera.GetFollowObject(), nullptr);
}

TEST(HeroCamera, HoldingDropsTheLevelsTargetAndStopsTheCamera) {
    FakeLevelContext level;
    Camera& camera = Camera::GetInstance();
    camera.speed = 12.0f;
    herocamera::Hold();
    ASSERT_EQ(level.aims.size(), 1u);
    EXPECT_EQ(level.aims[0].target, nullptr);
    EXPECT_TRUE(level.aims[0].follow);
    EXPECT_EQ(camera.speed, 0.0f);
    EXPECT_TRUE(camera.smoothing);
}
