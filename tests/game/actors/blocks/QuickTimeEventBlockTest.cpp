// The trigger block's own events, over the hero's test level: the ramp,
// the checkpoint, the ride onto the motorbike with its camera pan, the
// chase by the bear's figure and the walls that break.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "game/world/ActorMakers.h"
#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {
constexpr float kQteBlockFloorY = 100.0f;

class Trigger : public HeroTest {
protected:
    Trigger() { GameWide().bossChecks = false; }
    ~Trigger() override {
        GetActorMakers().missile = nullptr;
        GameWide().wallTrigger.clear();
    }

    QuickTimeEventBlock* Trig(float x, float y, const std::string& name) {
        return Add(QuickTimeEventBlock(static_cast<int32_t>(x), static_cast<int32_t>(y), name));
    }
    // The hero on foot standing on a floor that runs far to both sides.
    Player* HeroAt(float x) {
        Block(-1000.0f, kQteBlockFloorY, 8000.0f, 16.0f);
        return Hero(x, kQteBlockFloorY - 16.0f - 0.05f);
    }
    BikePlayer* BikeAt(float x) { return FormOnFloor<BikePlayer>(x); }
};
}  // namespace

TEST_F(Trigger, ANameGivesTheHandlersAndTheShape) {
    QuickTimeEventBlock* nameless = Trig(0.0f, 0.0f, "");
    EXPECT_TRUE(nameless->handlers.empty());
    EXPECT_TRUE(nameless->renderEvents.empty());
    EXPECT_FALSE(nameless->IsDead());

    struct Case {
        const char* name;
        bool solid;
        float height;
        bool picture;
    };
    const Case cases[] = {
        {"other", false, 16.0f, false}, {"wall1", true, 16.0f, true},  {"wall2", false, 16.0f, true},
        {"save", false, 32.0f, false},  {"ramp", false, 16.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickTimeEventBlock* block = Trig(32.0f, 48.0f, c.name);
        EXPECT_TRUE(SameRect(block->box, {32.0f, 48.0f, 16.0f, c.height}));
        EXPECT_EQ(block->solid, c.solid);
        EXPECT_EQ(block->handlers.size(), 3u);
        EXPECT_TRUE(block->renderEvents["lua"]);
        EXPECT_TRUE(block->renderEvents["lava1"]);
        EXPECT_EQ(block->hasPerspective(), 999);
        if (c.picture) {
            EXPECT_EQ(block->sprite.clip.w, 16.0f);
            EXPECT_EQ(block->sprite.clip.h, 32.0f);
        }
        block->Kill();
    }
    const QuickTimeEventBlock slot;
    EXPECT_TRUE(const_cast<QuickTimeEventBlock&>(slot).IsDead());
    EXPECT_EQ(slot.typeNumber, TypeId<QuickTimeEventBlock>());
}

TEST_F(Trigger, TheRampLaunchesOnlyTheBikeAndEndsAtOnce) {
    BikePlayer* bike = BikeAt(100.0f);
    Frames(5);
    QuickTimeEventBlock* ramp = Trig(bike->box.x + 4.0f, kQteBlockFloorY - 16.0f, "ramp");
    Frames(1);
    EXPECT_TRUE(ramp->IsDead());
    EXPECT_TRUE(bike->dismounting);
    EXPECT_EQ(bike->dismountState, BikePlayer::kLeaping);
    EXPECT_NEAR(bike->dismountTimer, 5.0f, kDt + 0.001f);
    EXPECT_FALSE(bike->onGround);

    // The hero on foot has no leap: the ramp waits for a bike.
    bike->Kill();
    HeroAt(400.0f);
    QuickTimeEventBlock* second = Trig(hero->box.x, kQteBlockFloorY - 16.0f, "ramp");
    Frames(3);
    EXPECT_FALSE(second->IsDead());
}

TEST_F(Trigger, TheCheckpointTakesTheBlocksPlace) {
    HeroAt(100.0f);
    Camera& camera = Camera::GetInstance();
    camera.minX = 10.5f;
    camera.minY = 20.0f;
    camera.maxX = 3000.9f;
    camera.maxY = 400.0f;
    // Limits are stored while they hold; let go, they are none.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        camera.limitsLocked = locked;
        QuickTimeEventBlock* save = Trig(96.0f, 70.0f, "save");
        Frames(1);
        EXPECT_TRUE(save->IsDead());
        const Checkpoint& checkpoint = GameWide().checkpoint;
        EXPECT_EQ(checkpoint.x, 96);
        EXPECT_EQ(checkpoint.y, 70);
        EXPECT_EQ(checkpoint.limits[0], locked ? 10 : 0);
        EXPECT_EQ(checkpoint.limits[1], locked ? 20 : 0);
        EXPECT_EQ(checkpoint.limits[2], locked ? 3000 : 0);
        EXPECT_EQ(checkpoint.limits[3], locked ? 400 : 0);
    }
    camera.limitsLocked = false;
}

TEST_F(Trigger, TheBikeEventPansOverAndStartsTheRide) {
    HeroAt(3200.0f);
    hero->health = 9;
    Camera& camera = Camera::GetInstance();
    camera.rect.x = 3230;
    camera.rect.y = 170;
    QuickTimeEventBlock* trigger = Trig(3200.0f, kQteBlockFloorY - 16.0f, "bike");
    Frames(1);
    auto* bike = dynamic_cast<BikePlayer*>(GetCurrentPlayer());
    ASSERT_NE(bike, nullptr);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(bike->health, 9);
    EXPECT_TRUE(bike->freezee);
    EXPECT_TRUE(SameRect(bike->box, {3200.0f, kQteBlockFloorY - 28.0f, 16.0f, 24.0f}));
    EXPECT_EQ(trigger->stateId, 1);
    EXPECT_TRUE(trigger->canForceUpdate());
    EXPECT_EQ(camera.GetFollowObject(), nullptr);

    // The camera pans right at 6 a unit and rises toward 152.
    Frames(11);
    EXPECT_EQ(camera.rect.x, 3230 + 6);
    EXPECT_EQ(camera.rect.y, 169);
    EXPECT_EQ(GameWide().wallTrigger, "wall2");
    EXPECT_TRUE(bike->freezee);
    ASSERT_GT(FramesUntil(100, [&] { return trigger->stateId == 2; }), 0);
    EXPECT_EQ(camera.rect.x, 3264);
    EXPECT_EQ(camera.rect.y, 152);

    // After 10 units the bike rides in on its own...
    const int waited = FramesUntil(200, [&] { return trigger->stateId == 3; });
    EXPECT_NEAR(static_cast<float>(waited) * kDt, 10.0f, 2 * kDt);
    EXPECT_FALSE(bike->freezee);
    EXPECT_EQ(bike->autoDrive, 1);
    // ...until it reaches the start of the ride, where the camera takes it.
    ASSERT_GT(FramesUntil(200, [&] { return trigger->stateId == 4; }), 0);
    // Set there in the trigger's turn, then ridden on in the bike's.
    EXPECT_NEAR(bike->box.x, 3328.0f + 14.0f * kDt, 0.01f);
    EXPECT_EQ(bike->autoDrive, 2);
    EXPECT_EQ(camera.rect.x, 3328);
    EXPECT_EQ(camera.GetFollowObject(), &bike->box);
    const float x = bike->box.x;
    Frames(10);
    EXPECT_GT(bike->box.x, x);
}

TEST_F(Trigger, TheWallAheadBreaksOnceThePanIsOver) {
    HeroAt(3200.0f);
    Camera::GetInstance().rect.x = 3230;
    // The wall ahead of the ride, earlier in the pool than the trigger.
    QuickTimeEventBlock* wall = Trig(3392.0f, kQteBlockFloorY - 32.0f, "wall2");
    QuickTimeEventBlock* trigger = Trig(3200.0f, kQteBlockFloorY - 16.0f, "bike");
    // The pan names the wall in every frame: the wall starts over each time.
    int panFrames = 0;
    int heldFrames = 0;
    ASSERT_GT(FramesUntil(100, [&] {
                  ++panFrames;
                  heldFrames += wall->stateId == 1 && wall->storeInt == 4 ? 1 : 0;
                  return trigger->stateId == 2;
              }),
              0);
    // Not yet named in the ride's first frame and the pan's first.
    EXPECT_EQ(heldFrames, panFrames - 2);
    EXPECT_GT(static_cast<float>(panFrames) * kDt, 5.0f);
    // From the pan's end it breaks as any wall: 1 unit, then 3 more blasts 3 apart.
    const int frames = FramesUntil(200, [&] { return wall->stateId == 2; });
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 10.0f, 6 * kDt);
    EXPECT_TRUE(GameWide().wallTrigger.empty());
}

TEST_F(Trigger, WithoutRoomForTheBikeTheHeroStays) {
    Add(BikePlayer(-500.0f, 0.0f));
    HeroAt(100.0f);
    hero->health = 9;
    QuickTimeEventBlock* trigger = Trig(100.0f, kQteBlockFloorY - 16.0f, "bike");
    Frames(3);
    EXPECT_EQ(GetCurrentPlayer(), hero);
    EXPECT_EQ(hero->health, 9);
    EXPECT_EQ(trigger->stateId, 0);
}

TEST_F(Trigger, TheRideGoesOnOnlyWithTheBike) {
    HeroAt(100.0f);
    QuickTimeEventBlock* trigger = Trig(-200.0f, kQteBlockFloorY - 16.0f, "bike");
    for (const int stateId : {2, 3}) {
        SCOPED_TRACE(stateId);
        trigger->stateId = stateId;
        Frames(2);
        EXPECT_EQ(trigger->stateId, stateId);
    }
}

TEST_F(Trigger, TheChaseRunsAfterTheHeroAndFires) {
    HeroAt(100.0f);
    hero->SetFreezee(true);
    std::vector<MissileLaunch> launches;
    std::vector<int> launchFrames;
    int frames = 0;
    GetActorMakers().missile = [&](const MissileLaunch& launch) -> GameObject* {
        launches.push_back(launch);
        launchFrames.push_back(frames);
        return nullptr;
    };
    QuickTimeEventBlock* chase = Trig(100.0f, kQteBlockFloorY - 16.0f, "blastbear");
    Frames(1);
    EXPECT_TRUE(hero->hidden);
    EXPECT_EQ(chase->stateId, 1);
    EXPECT_EQ(chase->box.y, kQteBlockFloorY - 16.0f - 74.0f);
    EXPECT_EQ(chase->sprite.clip.y, 288.0f);
    EXPECT_EQ(chase->box.x, hero->box.x - 64.0f);

    // The hero runs on; the figure keeps 64 behind him, climbs, and fires
    // once it is 32 ahead of where it began.
    std::vector<float> clipsX;
    while (!chase->IsDead() && frames < 2000) {
        hero->box.x += 1.0f;
        Frames(1);
        ++frames;
        if (!chase->IsDead()) {
            EXPECT_EQ(chase->box.x, hero->box.x - 64.0f);
            clipsX.push_back(chase->sprite.clip.x);
        }
    }
    ASSERT_TRUE(chase->IsDead());
    EXPECT_GE(chase->ExtraX, 256);
    ASSERT_GE(launches.size(), 2u);
    EXPECT_EQ(launches[0].launcher, chase);
    EXPECT_EQ(launches[0].target, hero);
    EXPECT_EQ(launches[0].turnRate, 13.0f);
    EXPECT_EQ(launches[0].speed, 23.0f);
    EXPECT_EQ(launches[0].delay, 5.0f);
    EXPECT_EQ(launches[0].homingTime, 30.0f);
    EXPECT_FALSE(launches[0].throughBlocks);
    EXPECT_FALSE(launches[0].large);
    EXPECT_EQ(launches[0].at.y, kQteBlockFloorY - 16.0f - 74.0f - 16.0f);
    // One launch every 2 units.
    for (size_t i = 1; i < launchFrames.size(); ++i)
        EXPECT_NEAR(static_cast<float>(launchFrames[i] - launchFrames[i - 1]) * kDt, 2.0f, 2 * kDt);
    // It keeps its first frame all the way.
    EXPECT_EQ(std::count(clipsX.begin(), clipsX.end(), 0.0f), static_cast<long>(clipsX.size()));
}

TEST_F(Trigger, TheChaseNeedsTheHeroOnFoot) {
    BikePlayer* bike = BikeAt(100.0f);
    QuickTimeEventBlock* chase = Trig(100.0f, kQteBlockFloorY - 16.0f, "blastbear");
    Frames(2);
    EXPECT_EQ(chase->stateId, 0);
    EXPECT_FALSE(bike->noRender);
}

TEST_F(Trigger, WallsBreakOnceWhenTheirTriggerComes) {
    HeroAt(1000.0f);
    struct Case {
        const char* name;
        bool solidBefore;
        float breaksAfter;  // time units
        int32_t blasts;
    };
    const Case cases[] = {{"wall1", true, 9.0f, 3}, {"wall2", false, 10.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickTimeEventBlock* wall = Trig(200.0f, kQteBlockFloorY - 32.0f, c.name);
        QuickTimeEventBlock* other = Trig(300.0f, kQteBlockFloorY - 32.0f, c.name);
        Frames(5);
        EXPECT_EQ(wall->stateId, 0) << "nothing happens before the trigger";
        EXPECT_EQ(wall->solid, c.solidBefore);
        GameWide().wallTrigger = c.name;
        Frames(1);
        EXPECT_EQ(wall->stateId, 1);
        EXPECT_EQ(other->stateId, 0) << "the first wall takes the trigger";
        EXPECT_TRUE(GameWide().wallTrigger.empty());
        // Named again while it breaks, it starts its count over.
        Frames(35);
        ASSERT_EQ(wall->stateId, 1);
        EXPECT_EQ(wall->storeInt, c.blasts - 1);
        GameWide().wallTrigger = c.name;
        Frames(1);
        EXPECT_TRUE(GameWide().wallTrigger.empty());
        EXPECT_EQ(other->stateId, 0) << "the breaking wall takes the trigger";
        EXPECT_EQ(wall->storeInt, c.blasts);
        const int frames = FramesUntil(200, [&] { return wall->stateId == 2; });
        // Each wait of 3.0 ends a frame late (a tenth never sums to 3.0).
        EXPECT_NEAR(static_cast<float>(frames + 1) * kDt, c.breaksAfter, 6 * kDt);
        EXPECT_FALSE(wall->solid);
        EXPECT_EQ(wall->sprite.clip.x, 16.0f);
        EXPECT_FALSE(wall->IsDead()) << "the broken wall stays to be seen";
        // A second trigger goes to the wall still standing, not the broken one.
        GameWide().wallTrigger = c.name;
        Frames(1);
        EXPECT_EQ(wall->stateId, 2);
        EXPECT_EQ(other->stateId, 1);
        wall->Kill();
        other->Kill();
        Frames(1);
    }
}

TEST_F(Trigger, NothingRunsWithoutAHero) {
    QuickTimeEventBlock* wall = Trig(200.0f, 0.0f, "wall2");
    GameWide().wallTrigger = "wall2";
    Frames(3);
    EXPECT_EQ(wall->stateId, 0);
    EXPECT_EQ(GameWide().wallTrigger, "wall2");
}
